#include <gmock/gmock.h>

#include <cmath>
#include <typeindex>
#include <vector>

#include "editor/EQGraph.h"
#include "gui/BitmapCache.h"
#include "gui/CBandButton.h"
#include "gui/CEQKnob.h"
#include "gui/CEQSlider.h"
#include "gui/TOptionMenu.h"
#include "gui/nCGViewContainer.h"
#include "gui/nHighlightSheet.h"
#include "support/EditorFixture.h"

namespace fenwix::test {
namespace {

using namespace std::chrono_literals;

/// The console's button comes after its page and its shadow.
constexpr int kConsoleButton = 2;

class EditorWindow : public EditorFixture {
protected:
    CRect rectOf(int tag, int skipped = 0) { return control(tag, skipped).getViewSize(); }

    EQGraph& graph() { return control<EQGraph>(kGUIEQGraph); }

    /// Where the handle of a band with its default settings is.
    POINT handleOfFirstBand() { return {static_cast<LONG>(graph().getPlot().freqToX(80)), 228}; }

    int tagAt(POINT point) {
        int tag = -2;
        editor.getTagAtPoint(point.x, point.y, &tag);
        return tag;
    }

    void play(float left, float right) {
        std::vector<float> channels[] = {std::vector(4096, left), std::vector(4096, right)};
        float* buffers[] = {channels[0].data(), channels[1].data()};
        plug.processReplacing(buffers, buffers, 4096);
    }

    const std::string& readout() { return control<CEQText>(kGUIMeterReadout).getText(); }

    void expectLayout(int graphWidth, int width, int height) {
        SCOPED_TRACE(width);
        const win32::Picture picture = window.picture();
        EXPECT_EQ(CPoint(picture.width, picture.height), CPoint(width, height));
        EXPECT_EQ(editor.getFrame()->getSize(), CRect(0, 0, width, height));
        EXPECT_EQ(rectOf(kGUIEQGraph), CRect(0, 25, graphWidth, height));
        EXPECT_EQ(rectOf(kGUIBox1), CRect(152, 0, width - 362, 25));
        EXPECT_EQ(rectOf(kGUIBox2), CRect(width - 362, 0, width, 25));
        EXPECT_EQ(rectOf(kGUIBox3), CRect(0, 25, width, 32));
        EXPECT_EQ(rectOf(kGUIBox4), CRect(graphWidth, 25, width, height));
        EXPECT_EQ(rectOf(kGUIConsole).top, (height - 25 - 276) / 2);
        EXPECT_EQ(rectOf(kGUIConsole, 1).topLeft(),
                  CPoint(graphWidth - 3, 25 + rectOf(kGUIConsole).top));
        EXPECT_EQ(rectOf(kGUISetup, 1).topLeft(), CPoint((width - 514) / 2, (height - 307) / 2));
        EXPECT_EQ(rectOf(kGUIPresetBox).left, (graphWidth - 295) / 2);
    }

    /// Every row of each control, down its middle, must lie in the window and answer to the mouse.
    void expectReachable(std::initializer_list<int> tags) {
        for (const int tag : tags) {
            const CRect rect = control(tag).getFrameRect();
            EXPECT_EQ(rect.intersection(editor.getFrame()->getSize()), rect) << tag;
            for (int y = rect.top + 1; y < rect.bottom; ++y) {
                ASSERT_EQ(tagAt({rect.centre().x, y}), tag) << y;
            }
        }
    }
};

TEST_F(EditorWindow, TakesEachSizeWithAndWithoutTheConsoleAndKeepsEveryControlInReach) {
    expectLayout(800, 901, 450);
    click(kGUIPresetPage);
    tick(2);

    const CPoint sizes[] = {{522, 293}, {620, 348}, {800, 450}, {1100, 618}, {1300, 731}};
    for (int entry = 0; entry < 5; ++entry) {
        const auto [width, height] = sizes[entry];
        choose(kGUISize, entry);
        expectLayout(width, width + 101, height);
        expectReachable({kGain, kWidth, kGUIProcessMode, kGUISize, kGUIMinRange});

        click(kGUIConsole, kConsoleButton);
        expectLayout(width, width, height);
        expectReachable({kGUIAbout, kGUIPresetPage, kGUIUndo, kGUIRedo, kGUIABMenu, kGUICopyTo,
                         kGUIStereoMode, kGUISetup, kGUIAnalyser, kBypass, kGUIPresetPrev,
                         kGUIPresetMenu, kGUIPresetNext, kGUISave, kGUILoad});
        click(kGUIConsole, kConsoleButton);
    }
    EXPECT_EQ(sizeReports, 16);
}

TEST_F(EditorWindow, ResizingLeavesNoTraceOfTheSizesBefore) {
    click(kGUIConsole, kConsoleButton);
    click(kGUIConsole, kConsoleButton);
    choose(kGUISize, 4);
    choose(kGUISize, 0);
    window.moveAway();
    tick();
    const win32::Picture resized = window.picture();

    open();
    EXPECT_TRUE(window.picture().pixels == resized.pixels);
}

TEST_F(EditorWindow, BandAtTheTopOfTheGraphCanBeGrabbedThroughTheShadow) {
    const int gain = bandParameter(0, kFieldGain);
    setReal(bandParameter(0, kFieldState), kStateOn);
    setReal(gain, 18);
    tick();

    const LONG x = handleOfFirstBand().x;
    window.drag({x, 28}, {x, 128});
    EXPECT_LT(real(gain), 10);
}

TEST_F(EditorWindow, BandAnswersToARestingPointerUnlessTheSetupPageHidesIt) {
    click(kGUISetup);
    window.moveTo(handleOfFirstBand());
    setReal(bandParameter(0, kFieldState), kStateOn);
    tick(2);
    EXPECT_EQ(graph().getSelectedBand(), -1);

    editor.setParameter(kGUISetup, 0);
    tick();
    EXPECT_EQ(graph().getSelectedBand(), 0);
}

TEST_F(EditorWindow, EveryTextOfTheLayoutFitsItsControl) {
    const BitmapFont font(getCachedBitmap(101));
    // The spacing after a text's last glyph leaves no ink.
    const auto expectFit = [&](const CControl& field, std::string_view text, int border = 0) {
        EXPECT_LE(font.getStringWidth(text) - 1, field.getWidth() - 2 * border) << text;
    };

    for (const int tag : {kGUIProcessMode, kGUISize, kGUIMinRange}) {
        const auto& menu = control<TOptionMenu>(tag);
        for (int at = 0; at < menu.getNbEntries(); ++at) expectFit(menu, menu.getEntry(at)->title);
    }

    setReal(kWidth, 200);
    expectFit(control(kWidth), control<CEQText>(kWidth).getText());
    expectFit(control(kGain, 1), "-36.00", 1);
    expectFit(control(kGUIPresetMenu), "020 - Twenty-three characters", 1);

    play(0.00398f, 0.00398f);
    tick();
    ASSERT_EQ(readout(), "-48.0  -48.0");
    expectFit(control(kGUIMeterReadout), readout());
}

TEST_F(EditorWindow, MeterReadsTheEffectsOutputOnEachTickAndNotBetween) {
    EXPECT_EQ(readout(), "-inf  -inf");
    play(0.5f, 0.25f);
    editor.idle();
    EXPECT_EQ(readout(), "-inf  -inf");
    tick();
    EXPECT_EQ(readout(), "-6.0  -12.0");

    setReal(kOpMode, StereoMode::kMid);
    tick();
    EXPECT_EQ(readout(), "-6.0");
}

TEST_F(EditorWindow, PresetBoxSlidesOutAndBackTenPixelsATick) {
    window.moveAway();
    const win32::Picture before = window.picture();

    std::vector<int> tops;
    for (int turn = 0; turn < 2; ++turn) {
        window.click(centreOf(kGUIPresetPage));
        for (int step = 0; step < 4; ++step) {
            tick();
            tops.push_back(rectOf(kGUIPresetBox).top);
        }
    }
    EXPECT_THAT(tops, testing::ElementsAre(5, 15, 25, 25, 15, 5, -5, -5));
    EXPECT_TRUE(window.picture().pixels == before.pixels);
}

TEST_F(EditorWindow, GraphFollowsTheHostsAutomationOnTheNextTick) {
    const Plot& plot = graph().getPlot();
    setReal(bandParameter(0, kFieldState), kStateOn);
    setReal(bandParameter(0, kFieldGain), 28);
    EXPECT_EQ(plot.displayRange, 18);
    tick();
    EXPECT_EQ(plot.displayRange, 30);
}

TEST_F(EditorWindow, BareGraphIsNoControlToTheHost) {
    EXPECT_EQ(tagAt({400, 200}), -1);
}

TEST_F(EditorWindow, ReopensLookingExactlyAsItWasLeft) {
    setReal(bandParameter(0, kFieldState), kStateOn);
    setReal(bandParameter(0, kFieldChannels), kChannelsFirst);
    setReal(bandParameter(0, kFieldGain), 4);
    choose(kGUICopyTo, 2);
    choose(kGUIABMenu, 2);
    choose(kGUISize, 3);
    choose(kGUIMinRange, 1);
    choose(kGUIProcessMode, 1);
    choose(kGUIStereoMode, StereoMode::kSide);
    for (const int button : std::array<int, 4>{kGUIAnalyser, kBypass, kGUIPresetPage, kGUISetup}) {
        click(button);
    }
    window.moveAway();
    tick(3);
    const win32::Picture left = window.picture();

    editor.close();
    tick();
    open();
    EXPECT_TRUE(window.picture().pixels == left.pixels);

    click(kGUISetup);
    click(kGUIPresetPage);
    tick(2);
    EXPECT_EQ(editor.getValueByTag(kGUISetup), 0.0f);
    EXPECT_EQ(rectOf(kGUIPresetBox).top, -5);
}

TEST_F(EditorWindow, ClosingInMidGestureEndsItAndTheEditorOpensAgain) {
    setPreference("Hide Mouse", 1);
    setReal(bandParameter(0, kFieldState), kStateOn);
    tick();

    const std::function<void()> gestures[] = {
        [&] { window.press(centreOf(kGain)); },        [&] { window.press(centreOf(kWidth)); },
        [&] { window.press(centreOf(kBypass)); },      [&] { window.press(centreOf(kGUIUndo)); },
        [&] { window.doubleClick(centreOf(kWidth)); }, [&] { window.press(handleOfFirstBand()); },
    };
    for (const auto& begin : gestures) {
        begin();
        EXPECT_GT(host.openGestures(), 0);
        editor.close();
        EXPECT_EQ(host.openGestures(), 0);
        EXPECT_TRUE(win32::isCursorVisible());

        open();
        host.calls.clear();
        window.moveTo({300, 100});
        window.release();
        EXPECT_THAT(host.callsOf(kHostEndEdit), testing::IsEmpty());
    }
}

TEST_F(EditorWindow, EffectMayGoWhileAButtonOfItsOpenWindowIsHeld) {
    {
        TestEditor doomed;
        doomed.window.press(doomed.centreOf(kGUIUndo));
        host.calls.clear();
    }
    EXPECT_THAT(host.calls, testing::ElementsAre(HostCall::end(kGUIUndo)));
}

TEST_F(EditorWindow, TwoEditorsKeepToTheirOwnEffects) {
    {
        TestEditor other;
        other.choose(kGUISize, 0);
        other.click(kBypass);
        window.wheel(centreOf(kWidth), WHEEL_DELTA);
        tick();

        EXPECT_EQ(other.real(kBypass), 1);
        EXPECT_EQ(other.real(kWidth), 100);
        EXPECT_EQ(real(kBypass), 0);
        EXPECT_FLOAT_EQ(real(kWidth), 108);
    }
    const win32::Picture before = window.picture();
    open();
    EXPECT_TRUE(window.picture().pixels == before.pixels);
}

TEST_F(EditorWindow, BuildsTheWidgetsThatOnlyOtherLayoutsUse) {
    editor.buildFromXml(R"(<ui>
      <ncgviewcontainer x=0 y=40 width=50 height=50 hide=true/>
      <TextLabel x=60 y=40 width=50 height=14 txt="Band"/>
      <nHighlightSheet x=0 y=100 width=200 height=40 tag=kGUISelectedBand band=4 num=0>
        <CEQKnob x=0 y=0 width=30 height=30 tag=kBand5Q band=4/>
        <CEQText x=40 y=0 width=60 height=12 tag=kBand5Gain band=4/>
      </nHighlightSheet>
      <CEQHSlider x=0 y=150 width=100 height=11 tag=kBand5Shift handle=400 rangehandle=100 style=8/>
      <BandButton x=0 y=170 width=20 height=20 tag=kGUIFlat alttag=kGUIPageChange background=800/>
      <Unknown x=0 y=0 width=9 height=9/>
    </ui>)");
    const CFrame& frame = *editor.getFrame();
    std::vector<std::type_index> types;
    for (int at = 0; const CView* view = frame.getView(at); ++at) types.emplace_back(typeid(*view));
    const std::vector<std::type_index> expected{
        typeid(nPage),      typeid(nCGViewContainer), typeid(CTextLabel),  typeid(nHighlightSheet),
        typeid(CEQHSlider), typeid(CEQText),          typeid(CBandButton), typeid(CMovieButton)};
    EXPECT_EQ(types, expected);
    EXPECT_FALSE(frame.getView(1)->isVisible());
    EXPECT_EQ(control(kGUIPageChange).getViewSize(), rectOf(kGUIFlat));

    const auto& sheet = dynamic_cast<const nHighlightSheet&>(*frame.getView(3));
    for (const int field : {kFieldQ, kFieldGain}) {
        window.moveTo(centreOf(bandParameter(4, field)));
        EXPECT_TRUE(sheet.isActive());
        EXPECT_EQ(graph().getSelectedBand(), 4);
        window.moveAway();
        EXPECT_FALSE(sheet.isActive());
    }

    const int shift = bandParameter(4, kFieldShift);
    setReal(shift, 0);
    window.drag(centreOf(shift), {200, centreOf(shift).y});
    EXPECT_EQ(real(shift), 100);
}

}  // namespace
}  // namespace fenwix::test
