/*
 * Checks the graph by its pixels: a test sets bands and preferences, ticks the editor so that it
 * draws, and looks in a picture of the window for curves, blended colours or text. Expected places
 * and levels are worked out from the axes, logarithmic in frequency from 10 Hz and linear in dB.
 * One scripted scene also runs on two editors, one of them set to draw whole frames, and the
 * results must match frame by frame. The analyser's levels are mainly tested without the window,
 * on an Analyser that a fixture of its own holds and feeds from the plug.
 */
#include <algorithm>
#include <array>
#include <random>
#include <set>

#include "dsp/Dispatch.h"
#include "dsp/KaiserWindow.h"
#include "editor/GraphFixture.h"
#include "editor/graph/Analyser.h"
#include "editor/graph/Curves.h"

namespace fenwix::test {
namespace {

constexpr Rgb kWhite = Rgb::grey(255);

class GraphDrawing : public GraphFixture {
protected:
    // Both take the editor as an argument instead of using the fixture's own, so that the same
    // scene can run on a second one.
    static std::vector<std::uint32_t> graphPixels(TestEditor& editor);
    static std::vector<std::vector<std::uint32_t>> playScene(TestEditor& editor);

    /// The middle of the pixels in a column that a 2-pixel line of `colour` has mostly covered, in
    /// dB; not a number when there are none.
    double levelOfCurve(int x, Rgb colour = kWhite) {
        const win32::Picture picture = window.picture();
        double sum = 0;
        int count = 0;
        // Stops above the frequency labels, whose text starts at row kHeight - 11 and could be
        // taken for the curve.
        for (int row = 10; row < kHeight - 12; ++row) {
            const Rgb pixel = Rgb::unpack(picture.pixels[(kTop + row) * picture.width + x]);
            if (std::abs(pixel.red - colour.blue) + std::abs(pixel.blue - colour.red) > 120) {
                continue;
            }
            sum += row + 0.5;
            ++count;
        }
        // Row 0 stands for 18 dB and the bottom for -18 dB, so a mean row of kHeight / 4 gives 9
        // dB. This holds only while the graph shows that range. Without a matching pixel the
        // division is 0.0 / 0, which gives the NaN that tests look for with std::isnan.
        return 18 - 36 * sum / count / kHeight;
    }

    /// Whether the white pixels somewhere along a row of the plot spell exactly this text.
    bool showsText(int row, std::string_view text, int fontResource = 101) {
        const CDIB strip(fontResource);
        const BitmapFont font(&strip);
        // The text is drawn at x = 2 in a bitmap 3 pixels wider than itself, which leaves an empty
        // margin on both sides. The margin is compared too, so a word does not match where other
        // bright pixels touch it.
        CDIB word(font.getStringWidth(text) + 3, 7);
        font.drawString(0xFFFFFF, text, word, 2, 0);
        const win32::Picture picture = window.picture();
        const auto matchesAt = [&](int left) {
            for (int y = 0; y < word.rows(); ++y) {
                for (int x = 0; x < word.columns(); ++x) {
                    const auto pixel = picture.pixels[(kTop + row + y) * picture.width + left + x];
                    // Compares both ways: a pixel must be bright where the text has one and dark
                    // where it has none. Otherwise a plain white area would match any text.
                    if ((Rgb::unpack(pixel).red > 180) != (word.colourAt(x, y) == kWhite)) {
                        return false;
                    }
                }
            }
            return true;
        };
        for (int left = 0; left + word.columns() <= kWidth; ++left) {
            if (matchesAt(left)) return true;
        }
        return false;
    }
};

TEST_F(GraphDrawing, TotalCurveShowsWhatIsHeard) {
    addBand(0, 40, 0, kTypeHighPass);
    addBand(1, 200, -7, kTypeLowShelf);
    // The bypassed band would lift the curve by up to 15 dB around 3000 Hz if it were counted,
    // which the check at 2000 Hz would notice.
    addBand(2, 1500, 11);
    addBand(3, 3000, 15);
    set(3, kFieldState, kStateBypassed);
    tick();
    for (const double frequency : {70, 300, 900, 2000, 9000}) {
        // The expected value is not computed from the curve's formulas: play runs the same
        // frequency through the plug.
        EXPECT_NEAR(levelOfCurve(at(frequency).x), play(frequency), 0.2) << frequency;
    }
}

TEST_F(GraphDrawing, EachChannelHasItsOwnTotalAndReadout) {
    addBand(0, 1000, 9);
    set(0, kFieldChannels, kChannelsSecond);
    setPreference("Graph Display", 1);
    tick();
    // Beside the band's centre, where its 9 dB have fallen to about 8.1, so the curve's shape is
    // tested and not just its peak.
    const int x = at(800).x;
    const double side = levelOfCurve(x, {0, 0, 255});
    EXPECT_NEAR(levelOfCurve(x), 0, 0.1);
    EXPECT_NEAR(side, 8.1, 0.2);
    EXPECT_NEAR(Curves(plug, graph().getPlot(), ChannelView::Both, {}).totalDbAt(x), 0, 1e-3);
    EXPECT_NEAR(Curves(plug, graph().getPlot(), ChannelView::Second, {}).totalDbAt(x), side, 0.1);

    choose(kGUIStereoMode, 2);
    // In this mode the white curve must be gone, so levelOfCurve finds no pixel in the column.
    EXPECT_TRUE(std::isnan(levelOfCurve(x)));
}

TEST_F(GraphDrawing, CurveIsUnbrokenWhereTheMagnitudeIsZero) {
    // The first column lies exactly on the notch, and the second is back near 0 dB.
    addBand(0, 10, 0, kTypeNotch);
    set(0, kFieldQ, 50);
    tick();
    // Makes sure the case is the intended one: a magnitude of exactly 0 has no finite level in dB,
    // and a curve that took it as it is would have a hole here.
    ASSERT_EQ(plug.getBandFilter(0, 0)->analogMagnitudeAt(10, false), 0);
    // Follows column 1 from 5 dB below the middle to just above the labels, in steps of 10 rows.
    // Each spot must be bright, so the line runs down unbroken.
    for (int y = at(10, -5).y; y < kTop + kHeight - 12; y += 10) {
        EXPECT_GT(colourAt({1, y}).green, 200) << y;
    }
}

TEST_F(GraphDrawing, PreferencesChooseTheLayersOfABand) {
    const POINT handle = addBand(0, 1000, 12);
    // Lies under the band's curve but away from its handle and from the total curve, so the colour
    // there is that of the fill over the background.
    const POINT inFill = at(1100, 3);
    setPreference("Graph Band Colours", 1);
    tick();
    EXPECT_NEAR(colourAt(handle).red, 127, 20);
    EXPECT_GT(colourAt(handle).blue, 240);
    const Rgb filled = colourAt(inFill);

    setPreference("Graph Filled Bands", 1);
    tick();
    const Rgb bare = colourAt(inFill);
    EXPECT_EQ(bare, Rgb::grey(bare.red));
    // The fill mixes in a quarter of full blue: a background of 55 becomes 55 + 200 / 4 = 105.
    // Value 1 of the preference is the one without the fill.
    EXPECT_EQ(filled.blue, bare.blue + (255 - bare.blue) / 4);

    setPreference("Graph Display", 2);
    tick();
    EXPECT_TRUE(std::isnan(levelOfCurve(at(300).x)));

    setPreference("Analyser Hides EQ", 1);
    click(kGUIAnalyser);
    EXPECT_LT(colourAt(handle).blue, 100);
    // With the handles hidden, a drag that starts where the handle was must not reach the band;
    // its gain stays at 12 dB.
    window.drag(handle, at(100, 0));
    EXPECT_NEAR(get(0, kFieldGain), 12, 1e-4);
}

TEST_F(GraphDrawing, EveryChoiceOfALookGivesAPictureOfItsOwn) {
    const POINT handle = addBand(0, 1000, 6);
    // Without decay the analyser does not go on falling from frame to frame, which would alter the
    // picture by itself.
    setPreference("Analyser Decay", 0);
    click(kGUIAnalyser);
    hover(handle);
    play(3000, 0.5, 0.1);

    // The meter beside the graph is left out.
    const auto plotPixels = [this] {
        tick();
        const win32::Picture picture = window.picture();
        std::vector<std::uint32_t> pixels;
        for (int y = kTop; y < kTop + kHeight; ++y) {
            const auto row = picture.pixels.begin() + std::ptrdiff_t{y} * picture.width;
            pixels.insert(pixels.end(), row, row + kWidth);
        }
        return pixels;
    };
    // Two frames without a change must be equal. If the scene still moved, the pictures counted
    // below would differ whatever the preferences did.
    ASSERT_TRUE(plotPixels() == plotPixels());

    for (const auto& [name, choices] : {std::pair{"Graph Background", 4},
                                        {"Graph Band Numbers", 2},
                                        {"Graph Larger Dots", 2},
                                        {"Analyser Opacity", 4},
                                        {"Analyser Display", 3}}) {
        // A set drops duplicates, so it reaches the number of choices only if no two pictures are
        // equal. Each preference keeps its last choice while the following ones are tried.
        std::set<std::vector<std::uint32_t>> pictures;
        for (int choice = 0; choice < choices; ++choice) {
            setPreference(name, choice);
            pictures.insert(plotPixels());
        }
        EXPECT_EQ(std::ssize(pictures), choices) << name;
    }
}

TEST_F(GraphDrawing, TooltipListsTheValuesOfItsBand) {
    const POINT handle = addBand(0, 1250, -8);
    hover(handle);
    // Relative to the plot, as showsText expects, while the handle is a window point. The three
    // values stand 16 rows apart.
    const int firstRow = handle.y - kTop + 34;
    EXPECT_TRUE(showsText(firstRow, "1250", 102));
    EXPECT_TRUE(showsText(firstRow + 16, "-8.00", 102));
    EXPECT_TRUE(showsText(firstRow + 32, "0.71", 102));
}

TEST_F(GraphDrawing, RubberBandVeilsThePlotUntilItIsReleased) {
    const POINT inside{150, kTop + 100};
    const Rgb bare = colourAt(inside);
    // Pressed at one corner and moved to the opposite one, so the point under test is in the
    // middle of the rectangle.
    window.press(moved(inside, 40, 40));
    hover(moved(inside, -40, -40));
    // The veil is half white: a red of 55 becomes (55 + 255) / 2 = 155. One step of rounding is
    // allowed.
    EXPECT_NEAR(colourAt(inside).red, (bare.red + 255) / 2, 1);
    window.release();
    tick();
    EXPECT_EQ(colourAt(inside), bare);
}

TEST_F(GraphDrawing, StripMarksThePartThatIsInView) {
    const auto isMarked = [this](double frequency) {
        // Nine rows below the plot, which is inside the strip.
        return colourAt({at(frequency).x, kTop + kHeight + 9}) == Rgb{76, 160, 223};
    };
    EXPECT_TRUE(isMarked(30) && isMarked(500) && isMarked(10000));
    // The pointer is in the middle of the axis, at about 470 Hz, and the zoom goes in around it.
    // So 500 Hz stays in view while the two ends leave it.
    window.wheel({kWidth / 2, kTop + 50}, 5 * WHEEL_DELTA);
    tick();
    EXPECT_TRUE(isMarked(500));
    EXPECT_FALSE(isMarked(30) || isMarked(10000));
}

TEST_F(GraphDrawing, ScalesAreLabelledAsPreferredAndMoreFinelyWhenZoomedIn) {
    constexpr int kLabelRow = kHeight - 11;
    const auto expectLabels = [this](std::initializer_list<const char*> shown,
                                     const char* missing) {
        // The tick draws the preference or the zoom that was changed just before the call.
        tick();
        for (const char* label : shown) EXPECT_TRUE(showsText(kLabelRow, label)) << label;
        EXPECT_FALSE(showsText(kLabelRow, missing)) << missing;
    };
    expectLabels({"10", "60", "400", "1k", "8k", "20k"}, "500");
    // On a scale from 18 to -18 dB, 12 dB lies a sixth of the way down. The text is 7 rows high,
    // so it starts 4 rows above that line.
    EXPECT_TRUE(showsText(kHeight / 6 - 4, "12dB"));
    setPreference("Frequency Labels", 1);
    expectLabels({"10", "50", "200", "5k", "20k"}, "400");

    window.wheel({kWidth / 2, kTop + 50}, 5 * WHEEL_DELTA);
    expectLabels({"300", "360", "1.6k"}, "340");
    // Adds to the five notches before, so this view is twelve notches in.
    window.wheel({kWidth / 2, kTop + 50}, 7 * WHEEL_DELTA);
    expectLabels({"300", "340", "410"}, "1k");
}

TEST_F(GraphDrawing, ReadoutFollowsThePointer) {
    addBand(0, 100, -4.5F, kTypeHighShelf);
    setPreference("Graph Readout", 3);
    // Half the width is the geometric mean of the axis ends: 10 Hz times the square root of 2205
    // is 469.6 Hz.
    hover({kWidth / 2, kTop + kHeight / 4});
    EXPECT_TRUE(showsText(4, "Cursor: 469.6Hz"));
    hover({kWidth - 10, kTop + kHeight / 4});
    EXPECT_TRUE(showsText(4, "Graph: -4.50 dB"));

    click(kGUIAnalyser);
    hover({kWidth / 2, kTop + kHeight / 4});
    // With the analyser on, the level is read on its scale, from 0 to -96 dB. A quarter of the way
    // down is -24 dB there, where the scale of the curves would give 9 dB.
    EXPECT_TRUE(showsText(4, "Cursor: 469.6Hz, -24dB"));
    EXPECT_TRUE(showsText(4, "Analyser: -96dB, -96dB"));
}

TEST_F(GraphDrawing, AxesFollowTheGainsAndTheSampleRate) {
    addBand(0, 1000, 20);
    // 20 dB do not fit into the usual 18, so the axis widens without being asked to.
    EXPECT_EQ(graph().getPlot().displayRange, 24);
    set(0, kFieldGain, 0);
    // The indices 6 and -4 lie beyond the ends of the list and must wrap round: 6 follows the
    // widest range, 36, and gives 3, and -4 gives 12.
    for (const auto& [index, range] : {std::pair{5, 36}, {6, 3}, {-4, 12}}) {
        graph().setMinRange(index);
        tick();
        EXPECT_EQ(graph().getPlot().displayRange, range);
    }

    // The handle of a flat band is the only thing above the middle row.
    plug.setSampleRate(96000);
    tick();
    // At 96000 Hz the axis ends at 48000 Hz, 4800 times its start, and 1000 Hz is 100 times the
    // start. The handle must have moved to this new column.
    const int x = static_cast<int>(kWidth * std::log(100) / std::log(4800));
    EXPECT_GT(colourAt({x, at(1000).y - 3}).green, 180);
}

/// What a window shows of the graph, the strip included.
std::vector<std::uint32_t> GraphDrawing::graphPixels(TestEditor& editor) {
    constexpr int kStripHeight = 19;
    const win32::Picture picture = editor.window.picture();
    std::vector<std::uint32_t> pixels;
    for (int y = kTop; y < kTop + kHeight + kStripHeight; ++y) {
        const auto row = picture.pixels.begin() + std::ptrdiff_t{y} * picture.width;
        // Takes kWidth pixels of each row, which leaves out the meter beside the graph.
        pixels.insert(pixels.end(), row, row + kWidth);
    }
    return pixels;
}

/// Plays the same sounds and gestures on an editor, and answers what each frame showed of the
/// graph: bands that move, come and go, an analyser that rises and falls, a handle hovered, a
/// tooltip that fades.
std::vector<std::vector<std::uint32_t>> GraphDrawing::playScene(TestEditor& editor) {
    std::vector<std::vector<std::uint32_t>> frames;
    const auto frame = [&] {
        editor.tick();
        frames.push_back(graphPixels(editor));
    };
    // Hides the fixture's function of the same name, which would change the fixture's own editor
    // whichever one was passed in. The same goes for play below.
    const auto set = [&](int band, BandField field, float value) {
        editor.setReal(bandParameter(band, field), value);
    };
    const auto handleOf = [&](int band) {
        // Asks the graph for its present plot on each call, so the point is right after drags and
        // changes of the axes too.
        const EQGraph& graph = editor.control<EQGraph>(kGUIEQGraph);
        const PlotPoint handle =
            Band::read(editor.plug, band).getBandPosition(editor.plug, graph.getPlot()).handle;
        return POINT{static_cast<int>(handle.x), kTop + static_cast<int>(handle.y)};
    };
    // A fixed seed, and one generator for the whole scene: each call of play goes on where the
    // last one stopped, and a second run hears exactly the same samples.
    std::mt19937 random(7);
    const auto play = [&](float level) {
        std::uniform_real_distribution<float> sample(-level, level);
        std::vector<float> channels[] = {std::vector<float>(4096), std::vector<float>(4096)};
        for (auto& channel : channels)
            std::ranges::generate(channel, [&] { return sample(random); });
        float* buffers[] = {channels[0].data(), channels[1].data()};
        editor.plug.processReplacing(buffers, buffers, 4096);
    };

    const std::array<std::array<float, 3>, 5> bands = {
        {{200, 9, 0.7F}, {500, -10, 1}, {1200, 6, 0.5F}, {3000, -4, 2}, {8000, 11, 0.7F}}};
    for (int band = 0; band < std::ssize(bands); ++band) {
        set(band, kFieldFrequency, bands[band][0]);
        set(band, kFieldGain, bands[band][1]);
        set(band, kFieldQ, bands[band][2]);
        set(band, kFieldState, kStateOn);
    }
    frame();
    editor.click(kGUIAnalyser);
    // Louder and softer in turn, and silent at the end, so the analyser has to rise as well as
    // fall.
    for (const float level : {0.3F, 0.05F, 0.6F, 0.0F}) {
        play(level);
        frame();
    }

    // A drag moves the band, its colour, the total curve and the tooltip.
    POINT pointer = handleOf(2);
    editor.window.press(pointer);
    for (int step = 0; step < 4; ++step) {
        pointer = {pointer.x + 9, pointer.y + 5};
        editor.window.moveTo(pointer);
        play(0.2F);
        frame();
    }
    // Automation moves a band that is drawn under the dragged one.
    set(0, kFieldGain, -3);
    frame();
    editor.window.release();
    frame();

    // A handle dragged across another goes under the later bands' handles and over the earlier.
    for (const int dragged : {1, 3}) {
        // Both points are taken before the press, since the dragged band's own handle moves with
        // the pointer.
        const POINT from = handleOf(dragged);
        const POINT to = handleOf(2);
        editor.window.press(from);
        // Reaches the other handle at the fourth step and goes on to one and a half times the way.
        // From x = 100 to 180 the steps are 120, 140, 160, 180, 200 and 220.
        for (int quarter = 1; quarter <= 6; ++quarter) {
            editor.window.moveTo(
                {from.x + (to.x - from.x) * quarter / 4, from.y + (to.y - from.y) * quarter / 4});
            frame();
        }
        editor.window.release();
        frame();
    }

    editor.window.moveTo(handleOf(4));
    frame();
    editor.window.moveAway();
    // Several frames without a gesture, so that the stages of the fading tooltip are compared and
    // not just its end.
    for (int fading = 0; fading < 10; ++fading) frame();

    set(1, kFieldState, kStateOff);
    frame();
    set(3, kFieldState, kStateBypassed);
    set(0, kFieldChannels, kChannelsSecond);
    frame();
    // Once nothing is selected, the wheel zooms, which moves the whole picture and the strip.
    editor.tick(60);
    editor.window.wheel({kWidth / 2, kTop + 50}, 2 * WHEEL_DELTA);
    frame();
    editor.click(kGUIAnalyser);
    frame();
    return frames;
}

TEST_F(GraphDrawing, FramesThatRedrawOnlyWhatChangedShowWhatWholeFramesShow) {
    TestEditor whole;
    whole.control<EQGraph>(kGUIEQGraph).setRendersWhole(true);

    const DWORD start = GetTickCount();
    const auto quick = playScene(*this);
    // The tooltip keeps time in whole seconds, so the second scene starts at the same point of one.
    constexpr DWORD kSecond = 1000;
    // Waits for the rest of the current second: after a scene of 2300 ms it waits 700 ms, so the
    // second one starts 3000 ms after the first. The unsigned difference stays right even if the
    // tick count wraps in between.
    window.wait(std::chrono::milliseconds(kSecond - (GetTickCount() - start) % kSecond));
    // The whole frames are drawn without AVX, so that the two builds of the drawing are held
    // against each other as well.
    gUseAvx = false;
    const auto reference = playScene(whole);
    // The flag is global, so it is set back here, ahead of the assertion that may leave the test
    // early.
    gUseAvx = true;

    ASSERT_EQ(quick.size(), reference.size());
    for (std::size_t frame = 0; frame < quick.size(); ++frame) {
        EXPECT_TRUE(quick[frame] == reference[frame]) << "frame " << frame;
    }
    std::set<std::vector<std::uint32_t>> different(quick.begin(), quick.end());
    // Guards against an empty success: if the scene hardly changed the picture, equal frames would
    // prove little.
    EXPECT_GT(std::ssize(different), std::ssize(quick) / 2);
}

/// The analyser on its own, fed through the effect with a sine in the middle of a bin.
class AnalyserLevels : public GraphFixture {
protected:
    // The frequency of bin 743 of 8192. A whole number of cycles fits the window, so the peak is
    // at the bin itself and not between two.
    static constexpr double kSine = 743 * kRate / 8192;

    /// What a full-scale sine reads: half of it is in the bin, times the mean of the window.
    static double fullScaleDb() {
        double sum = 0;
        for (int i = 0; i < 8192; ++i) sum += kaiserWindowValue(i, 8192, 12);
        // A window of all ones would give 20 log10(0.5), about -6 dB; the tapered one reads lower.
        // The length 8192 and the parameter 12 have to be those of the analyser's window for the
        // levels to agree.
        return 20 * std::log10(sum / 8192 / 2);
    }

    /// Takes one more frame, with one preference away from its first value.
    void analyse(std::string_view name = "", int value = 0) {
        // Packs all preferences anew, so the one given to an earlier call is back at 0 and the
        // settings do not add up. Each call also counts as a frame for the decay.
        preferences =
            GraphPreferences::pack([&](const char* key) { return key == name ? value : 0; });
        analyser.computeAnalyserColumns(plug, graph().getPlot(), preferences);
    }

    double db(int channel, int offset = 0) const {
        // Uses the preferences of the last analyse, so that call has to come first.
        return analyser.dbAt(channel, column + offset, preferences);
    }

    void SetUp() override {
        analyser.resize(kWidth);
        // With no decay a single frame shows the full level, and one analyse is enough.
        analyser.setDecay(0);
        // The second channel gets a tenth of the first one's amplitude, so it reads 20 dB less.
        play(kSine, 0.5, 0.05);
    }

    // The sine's place on a logarithmic axis from 10 Hz to 2205 times that. A sine near 4000 Hz
    // lies at about 0.78 of the width.
    const int column = static_cast<int>(kWidth * std::log(kSine / 10) / std::log(2205));
    GraphPreferences preferences;
    Analyser analyser;
};

TEST_F(AnalyserLevels, ShowASineAtItsLevelTiltedAndLimitedToTheScale) {
    const double level = fullScaleDb() + 20 * std::log10(0.5);
    analyse();
    EXPECT_NEAR(db(0), level, 0.01);
    EXPECT_NEAR(db(1), level - 20, 0.01);
    // Thirty columns away there is nothing of the sine, so the reading is the bottom of the scale.
    EXPECT_EQ(db(0, -30), -96);
    analyse("Analyser Tilt", 2);
    // The tilt is 4.5 dB per octave around 1000 Hz; near 4000 Hz, two octaves up, it adds about 9
    // dB.
    EXPECT_NEAR(db(0), level + 4.5 * std::log2(kSine / 1000), 0.01);
    analyse("Analyser Top", 3);
    // The sine is louder than the top chosen here, so it is held at that top.
    EXPECT_EQ(db(0), -36);
    analyse("Analyser Range", 3);
    EXPECT_NEAR(db(1), level - 20, 0.01);
    // The shorter range raises the bottom from -96 to -48 dB, while the softer channel, which lies
    // above it, keeps its level.
    EXPECT_EQ(db(0, -30), -48);
}

TEST_F(AnalyserLevels, AreSmoothedOverNeighboursAndFallByTheDecay) {
    analyse();
    double mean = 0;
    // Seven columns with the sine in the middle, averaged in dB and not as amplitudes.
    for (int offset = -3; offset <= 3; ++offset) mean += db(0, offset) / 7;
    analyse("Analyser Smoothing", 2);
    EXPECT_NEAR(db(0), mean, 1e-9);

    play(kSine, 0, 0);
    analyser.setDecay(0.9);
    analyse();
    // What decays is the height above the bottom: a level of -36 dB is 60 above it, falls to 54
    // and then reads -42 dB. It starts from the smoothed mean although this frame is not smoothed,
    // so the fall goes on from what the last frame gave.
    EXPECT_NEAR(db(0) + 96, 0.9 * (mean + 96), 1e-9);
}

TEST_F(AnalyserLevels, AreDrawnInTheWindowInEachChannelsColour) {
    setPreference("Analyser Opacity", 0);
    setPreference("Analyser Colour", 1);
    setPreference("Analyser Display", 0);
    setPreference("Graph Display", 3);
    click(kGUIAnalyser);
    const auto colourAtDb = [this](double level) {
        // The analyser's scale, 0 dB at the top and -96 dB at the bottom, not that of the curves.
        return colourAt({column, kTop + static_cast<int>(-level / 96 * kHeight)});
    };
    // Half of full scale is about 6 dB less. The second channel's level lies another 20 dB below,
    // at left - 20.
    const double left = fullScaleDb() - 6;
    EXPECT_LT(colourAtDb(left + 1).red, 100);
    EXPECT_EQ(colourAtDb(left - 1), kWhite);
    EXPECT_EQ(colourAtDb(left - 19), kWhite);
    // Below both levels the second channel's fill covers the first one's, so its own colour shows.
    EXPECT_EQ(colourAtDb(left - 21), (Rgb{255, 0, 0}));

    setPreference("Analyser Curves", 1);
    tick();
    // Between the two levels there is now no fill, so the dark background shows.
    EXPECT_LT(colourAtDb(left - 9).red, 100);
    EXPECT_EQ(colourAtDb(left - 21), kWhite);
}

}  // namespace
}  // namespace fenwix::test
