/*
 * Drives an AEffGUIEditor through a real parent window and checks what a host sees of it: which
 * keys and wheel turns it takes, when it paints and what remains once it is gone. The GuiEditor
 * tests add a control to the editor's frame, send input through the test window or the editor's
 * host calls, and read the outcome from return values, the log or pixels. The file selector test
 * needs no window, because a chooser that answers from a local variable takes the place of the
 * dialog.
 */
#include <array>

#include "FrameFixture.h"
#include "support/TemporaryFolder.h"
#include "vstgui/AEffGUIEditor.h"
#include "vstgui/CFileSelector.h"
#include "vstgui/CKickButton.h"
#include "vstgui/CKnob.h"
#include "vstgui/CTextEdit.h"
#include "win32/FileChooser.h"

namespace fenwix::test {
namespace {

class PlainEditor : public AEffGUIEditor {
public:
    explicit PlainEditor(HWND parent) : AEffGUIEditor(nullptr) {
        setFrame(
            std::make_unique<CFrame>(CRect(0, 0, 100, 100), parent, this, plainFrameWindows()));
    }

    template <typename View, typename... Arguments>
    View* add(Arguments... arguments) {
        return getFrame()->addView(std::make_unique<View>(CRect(0, 0, 80, 20), arguments...));
    }
};

class GuiEditor : public ::testing::Test {
protected:
    EditLog log;
    TestWindow window{100, 100};
    // Counted before the editor exists, since members are initialised in the order of declaration.
    // Declared below the editor, the baseline would include the editor's own objects.
    const win32::LiveObjects objectsBefore = win32::liveObjects();
    std::unique_ptr<PlainEditor> editor = std::make_unique<PlainEditor>(window.handle());
};

TEST_F(GuiEditor, TakesTheHostsKeysOnlyWhileSomethingIsOpen) {
    auto* edit = editor->add<CTextEdit>(&log, 7);
    VstKeyCode letter{'x'};
    VstKeyCode enter{0, kKeyReturn};
    EXPECT_FALSE(editor->onKeyDown(letter));

    window.click({10, 10});
    EXPECT_TRUE(editor->onKeyDown(letter));
    EXPECT_TRUE(editor->onKeyUp(letter));
    EXPECT_TRUE(editor->onKeyDown(enter));
    EXPECT_EQ(edit->getText(), "x");
    EXPECT_FALSE(editor->onKeyDown(enter));
}

TEST_F(GuiEditor, HostsWheelGoesToTheControlUnderThePointer) {
    editor->add<CKnob>(&log, 7, nullptr, nullptr);
    // The knob ends at y 20, so at y 50 the pointer is over the bare frame and the wheel is left
    // to the host.
    window.moveTo({10, 50});
    EXPECT_FALSE(editor->onWheel(2));
    window.moveTo({10, 10});
    EXPECT_TRUE(editor->onWheel(2));
    EXPECT_EQ(log.take(), "7=0.2");
}

TEST_F(GuiEditor, DrawsInIdleButNotFromWithinIdleStuff) {
    auto* edit = editor->add<CTextEdit>(&log, 7);
    window.pump();
    edit->setBackColor(kBlueCColor);
    editor->getFrame()->doIdleStuff();
    EXPECT_EQ(window.pixel({5, 5}), 0u);
    editor->idle();
    EXPECT_EQ(window.pixel({5, 5}), 0x0000FFu);
}

TEST_F(GuiEditor, MayBeDestroyedInTheMiddleOfAClickAndLeavesNothingBehind) {
    struct Closer : CControlListener {
        // Destroys the editor, its frame and the button from inside the button's own callback,
        // while the handling of the click is still on the stack.
        void valueChanged(CControl*) override { editor->reset(); }
        std::unique_ptr<PlainEditor>* editor = nullptr;
    } closer;
    closer.editor = &editor;
    editor->add<CKickButton>(&closer, 7, nullptr);
    EXPECT_EQ(win32::liveObjects().dropTargets, objectsBefore.dropTargets + 1);

    window.click({10, 10});
    EXPECT_EQ(editor, nullptr);
    EXPECT_EQ(win32::liveObjects(), objectsBefore);
}

TEST(FileSelector, ProposesTheNameAddsTheExtensionAndWritesNothingOnCancel) {
    const TemporaryFolder folder;
    std::optional<std::filesystem::path> answer;
    win32::FileRequest asked;
    // Captures by reference, so assigning answer later changes what the next run gets. While it is
    // empty, the chooser acts as a cancelled dialog.
    const win32::FileChooser chooser([&](const win32::FileRequest& request) {
        asked = request;
        return answer;
    });
    const VstFileType type{"Bank", "fnx"};
    std::array<char, kVstPathCapacity> path{"untouched"};
    const VstFileSelect request{
        kVstFileSave, kVstFileType, &type, 1, "Save", (folder.path() / "My bank.fnx").string(),
        path.data()};

    EXPECT_EQ(CFileSelector(nullptr).run(&request), 0);
    EXPECT_STREQ(path.data(), "untouched");
    EXPECT_TRUE(asked.isSave);
    EXPECT_EQ(asked.folder / asked.name, folder.path() / "My bank.fnx");
    ASSERT_EQ(asked.filters.size(), 1u);
    EXPECT_THAT(asked.filters[0].patterns, ::testing::ElementsAre("*.fnx"));

    // Has no extension, so the one of the file type is appended and Mix comes back as Mix.fnx.
    answer = folder.path() / "Mix";
    EXPECT_EQ(CFileSelector(nullptr).run(&request), 1);
    EXPECT_EQ(path.data(), folder.path() / "Mix.fnx");
}

}  // namespace
}  // namespace fenwix::test
