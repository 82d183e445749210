#include "editor/VGEditor.h"

#include <gmock/gmock.h>

#include <vector>

#include "gui/BitmapCache.h"
#include "gui/CDIB.h"
#include "gui/CEQText.h"
#include "support/EditorFixture.h"
#include "vstgui/CTextEdit.h"

namespace fenwix::test {
namespace {

using testing::ElementsAre;

constexpr const char* kLayout = R"(<ui>
  <COnOffButton x=0 y=0 width=20 height=20 tag=kBypass/>
  <CGViewContainer x=100 y=0 width=200 height=100>
    <CKnob x=10 y=10 width=40 height=40 tag=kGain/>
    <Outlined x=60 y=10 width=40 height=12 tag=kGain/>
  </CGViewContainer>
  <CTextEdit x=0 y=50 width=80 height=16 tag=kGUIFlat/>
</ui>)";

/// The top-left pixel of the layout's one control that can be highlighted.
constexpr POINT kOutlineCorner{160, 10};
constexpr POINT kKnob{130, 30};

class LayoutEditor : public VGEditor {
public:
    using VGEditor::VGEditor;

    std::unique_ptr<CView> createCustomControl(const LayoutElement& element) override {
        if (!element.isNamed("Outlined")) return nullptr;
        return std::make_unique<CEQText>(element.size, element.listener, element.tag,
                                         getCachedBitmap(101), this);
    }
};

class EditorBase : public testing::Test, public FreshHost {
protected:
    void open(std::string_view layout = kLayout) {
        EXPECT_TRUE(editor->openFromXml(window.handle(), "no such layout"));
        editor->buildFromXml(layout);
        editor->idle();
    }

    std::vector<int> tags() const {
        std::vector<int> all;
        for (int at = 0; at < editor->getControlCount(); ++at) {
            all.push_back(editor->getControlTag(at));
        }
        return all;
    }

    std::uint32_t outline() {
        editor->idle();
        return window.pixel(kOutlineCorner);
    }

    TestWindow window{760, 472};
    Plug plug{RecordingHost::callback, nullptr};
    VGEditor* editor = new LayoutEditor(&plug);
};

TEST_F(EditorBase, RegistersControlsInDocumentOrderAndFindsThemByTag) {
    open();
    EXPECT_THAT(tags(), ElementsAre(kBypass, kGain, kGain, kGUIFlat));
    EXPECT_EQ(editor->findControlWithTag(kGain), 1);
    EXPECT_EQ(editor->findControlWithTag(kGain, 1), 2);
    EXPECT_EQ(editor->findControlWithTag(kGain, 2), -1);
    EXPECT_EQ(editor->getControl(4), nullptr);
    EXPECT_EQ(editor->getControlTag(4), -1);
    EXPECT_EQ(editor->getValueByTag(kWidth), -1.0f);

    editor->getControl(0)->setTag(kWidth);
    EXPECT_EQ(editor->findControlWithTag(kWidth), -1);
    editor->rebuildTagList();
    EXPECT_EQ(editor->findControlWithTag(kWidth), 0);

    editor->close();
    EXPECT_EQ(editor->getControlCount(), 0);
    EXPECT_EQ(editor->getControl(0), nullptr);
}

TEST_F(EditorBase, DamagedLayoutIsBuiltAsFarAsItWasRead) {
    open("<ui><CKnob width=9 height=9 tag=kGain/><CKnob tag=kWidth/><<CKnob tag=kMode/></ui>");
    EXPECT_THAT(tags(), ElementsAre(kGain, kWidth));
}

TEST_F(EditorBase, OneControlsChangeReachesTheHostAndEveryControlWithItsTag) {
    open();
    plug.setParameter(kGain, 0.5f);
    host.calls.clear();
    window.drag(kKnob, {kKnob.x, kKnob.y - 100}, MouseButton::Left, 1);

    EXPECT_THAT(host.calls, ElementsAre(HostCall::begin(kGain), HostCall::automate(kGain, 0.75f),
                                        HostCall::end(kGain)));
    EXPECT_EQ(dynamic_cast<CEQText&>(*editor->getControl(2)).getText(), "18.00 dB");
    EXPECT_EQ(editor->getValueByTag(kBypass), 0.0f);
}

TEST_F(EditorBase, HighlightsOutlastTheWindowButSelectionsDoNot) {
    editor->setControlHighlight(kGain, true, 0);
    open();
    EXPECT_EQ(outline(), 0xFF0000u);

    const std::pair<std::int16_t, std::uint32_t> colours[] = {
        {1, 0x0000FF}, {2, 0x00FF00}, {-1, 0x000000}, {3, 0xFFFF00}, {4, 0x000000}, {-3, 0x00FF00}};
    for (const auto& [state, colour] : colours) {
        editor->setControlHighlight(kGain, true, state);
        EXPECT_EQ(outline(), colour) << state;
    }

    editor->setControlHighlight(kGain, false, 0);
    editor->setControlSelected(kGain, true, 2);
    EXPECT_EQ(outline(), 0x00FFFFu);
    editor->setControlSelected(kGain, true, 1);
    EXPECT_EQ(outline(), 0xFF00FFu);

    open();
    EXPECT_EQ(outline(), 0x000000u);
}

TEST_F(EditorBase, TagAtPointIsLeftAloneWhereThereIsNoControl) {
    int tag = 77;
    editor->getTagAtPoint(kKnob.x, kKnob.y, &tag);
    open();
    editor->getTagAtPoint(250, 80, &tag);
    EXPECT_EQ(tag, 77);
    editor->getTagAtPoint(kKnob.x, kKnob.y, &tag);
    EXPECT_EQ(tag, kGain);
}

TEST_F(EditorBase, KeysFromTheHostReachAnOpenEntryExceptTab) {
    VstKeyCode tab{.virt = kKeyTab};
    VstKeyCode escape{.virt = kKeyEscape};
    EXPECT_FALSE(editor->onKeyDown(escape));

    open();
    window.click({40, 58});
    const auto& entry = dynamic_cast<CTextEdit&>(*editor->getControl(3));
    EXPECT_FALSE(editor->onKeyDown(tab));
    EXPECT_TRUE(entry.isEntryOpen());
    EXPECT_TRUE(editor->onKeyDown(escape));
    EXPECT_FALSE(entry.isEntryOpen());
}

TEST_F(EditorBase, DestroyingAnOpenEditorEndsItsGestureAndTakesItsWindowAway) {
    const win32::LiveObjects closed = win32::liveObjects();
    open("<ui><CKickButton width=20 height=20 tag=kBypass/></ui>");
    window.press({10, 10});
    host.calls.clear();

    plug.setEditor(nullptr);
    EXPECT_THAT(host.calls, ElementsAre(HostCall::automate(kBypass, 0.0f), HostCall::end(kBypass)));
    EXPECT_EQ(win32::liveObjects().windows, closed.windows);
    EXPECT_EQ(win32::liveObjects().hooks, closed.hooks);
    window.release();
}

TEST_F(EditorBase, ViewsOfTheLastEditorGoBeforeTheBitmapsThatTheyDrawFrom) {
    struct LastView : CView {
        explicit LastView(bool& result) : CView({}), foundItCached(result) {}
        ~LastView() override { foundItCached = getCachedBitmap(101) == font.get(); }

        const Ref<CDIB> font{getCachedBitmap(101)};
        bool& foundItCached;
    };
    bool foundItCached = false;
    open();
    editor->getFrame()->addView(std::make_unique<LastView>(foundItCached));

    plug.setEditor(nullptr);
    EXPECT_TRUE(foundItCached);
}

TEST_F(EditorBase, CachedBitmapsGoWithTheLastEditor) {
    const Ref<CDIB> font(getCachedBitmap(101));
    {
        Plug second(nullptr, nullptr);
        new VGEditor(&second);
    }
    EXPECT_EQ(getCachedBitmap(101), font.get());

    plug.setEditor(nullptr);
    EXPECT_EQ(font->getReferenceCount(), 1);
}

}  // namespace
}  // namespace fenwix::test
