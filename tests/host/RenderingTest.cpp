/*
 * Renders test signals through hosted plug-ins and compares the sound, latency and meter readings
 * with values worked out by hand. The fixture runs the same band settings through all four types
 * in both modes, while the plain tests cover stereo image, bypass, offline ports, delay, meters
 * and threads. Parameter changes are usually followed by settle or a run of the test clock before
 * anything is measured; tests that leave this out check that a change acts at once. The last test
 * renders on a second thread while the main thread changes parameters and loads state.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "support/AllocationCounter.h"
#include "support/HostedPlugIn.h"

namespace fenwix::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

// The type holds a four-letter code and its terminator.
struct Variant {
    char type[5];
    int mode;
};

// The text, such as RTMNLinear, becomes the suffix of the test's name through
// PrintToStringParamName, so it has to be unique and made of letters, digits or underscores only.
void PrintTo(const Variant& variant, std::ostream* out) {
    *out << variant.type << (variant.mode ? "Linear" : "Fast");
}

/// Each of the four types in both modes, with a bell, a high-pass and some output gain.
class EveryVariant : public testing::TestWithParam<Variant> {
protected:
    EveryVariant() { setUp(plugIn); }

    // Static and given its target, so that a test can prepare further plug-ins exactly like the
    // fixture's own.
    static void setUp(HostedPlugIn& target) {
        target.set("Mode", GetParam().mode);
        target.set("Gain", -3);
        target.addPeak(1, 4000, 9);
        target.set("Band1 Q", 4);
        // The band is first added as a neutral peak of 0 dB, and then its type is switched to the
        // high-pass.
        target.addPeak(2, 400, 0);
        target.set("Band2 Type", 2);
        target.set("Band2 Slope", 12);
        target.settle();
    }

    HostedPlugIn plugIn{GetParam().type};
    // Reads plugIn, so it has to be declared after it.
    const int channels = plugIn.instance.channelCount();
};

INSTANTIATE_TEST_SUITE_P(Rendering, EveryVariant,
                         testing::Values(Variant{"RTMN", 0}, Variant{"RTMN", 1}, Variant{"RTST", 0},
                                         Variant{"RTST", 1}, Variant{"ASMN", 0}, Variant{"ASMN", 1},
                                         Variant{"ASST", 0}, Variant{"ASST", 1}),
                         testing::PrintToStringParamName());

TEST_P(EveryVariant, FollowsTheAnalogCurve) {
    // The level of a second-order high-pass at a multiple of its corner frequency: -3.01 dB at
    // ratio 1 and -12.30 dB at 0.5, where the power term is 16. With the output gain of -3 dB the
    // checks expect about -6.01 and -15.30 dB.
    const auto butterworth = [](double ratio) { return -10 * std::log10(1 + std::pow(ratio, -4)); };
    EXPECT_NEAR(plugIn.gainAt(4000), 9 - 3, 0.05);
    EXPECT_NEAR(plugIn.gainAt(400), butterworth(1) - 3, 0.05);
    EXPECT_NEAR(plugIn.gainAt(200), butterworth(0.5) - 3, 0.05);
}

TEST_P(EveryVariant, OutputDoesNotDependOnTheBlockSize) {
    const Audio input = noise(channels, 10000);
    const Audio expected = plugIn.render(input);
    // Blocks of 61 do not divide the input evenly: 163 full ones are followed by one of 57 frames.
    for (const int blockFrames : {1, 61, 10000}) {
        // A fresh plug-in for each size, because the filters of a used one still hold the end of
        // the previous signal.
        HostedPlugIn other(GetParam().type);
        setUp(other);
        const Audio output = other.render(input, blockFrames);
        // Front and back are the two channels of a stereo type, and the same channel twice for a
        // mono one.
        EXPECT_THAT(output.front(), Pointwise(FloatNear(1e-7f), expected.front())) << blockFrames;
        EXPECT_THAT(output.back(), Pointwise(FloatNear(1e-7f), expected.back())) << blockFrames;
    }
}

TEST_P(EveryVariant, AllocatesNothingEvenAsNewFiltersArrive) {
    // Changes the band once more and renders nothing in between, so the counted render is the
    // first after the change.
    plugIn.set("Band1 Channels", 2);
    plugIn.clock.run(std::chrono::milliseconds(250));
    // Two channels even for the mono types, so that both pointers below are valid.
    Audio input = noise(2, 10000);
    Audio output = input;
    float* const inputs[] = {input[0].data(), input[1].data()};
    float* const outputs[] = {output[0].data(), output[1].data()};

    // Counting begins here, so the buffers have to be allocated above this line.
    const AllocationCounter allocations;
    EXPECT_TRUE(plugIn.instance.render(inputs, outputs, 10000));
    EXPECT_EQ(allocations.count(), 0);

    // The counter does see into the module.
    plugIn.instance.editorRect();
    EXPECT_GT(allocations.count(), 0);
}

TEST_P(EveryVariant, RecoversFromInputThatIsNotFinite) {
    Audio input = noise(channels, 20000);
    // The two bad samples fall into different channels in stereo and into the same one in mono.
    input.front()[10] = NAN;
    input.back()[20] = INFINITY;
    plugIn.render(input);
    // A NaN left in the state of a filter would make this gain NaN too, and EXPECT_NEAR fails on
    // NaN.
    EXPECT_NEAR(plugIn.gainAt(4000), 9 - 3, 0.05);
}

TEST(Stereo, MidSideWidthAndSoloShapeTheImage) {
    using Settings = std::vector<std::pair<const char*, double>>;
    // Exactly a factor of two, about 6.02 dB, which keeps the expected values below simple.
    const double doubling = 20 * std::log10(2.0);

    // The input is 0.3 on the left and 0.1 on the right: a mid of 0.2 and a side of 0.1.
    const struct {
        int soloMode;
        Settings settings;
        double left, right;
    } cases[] = {
        {0, {{"Band1 Gain", doubling}}, 0.6, 0.2},
        {0, {{"Band1 Gain", doubling}, {"Band1 Channels", 1}}, 0.5, 0.3},
        {0, {{"Band1 Gain", doubling}, {"Band1 Channels", 2}}, 0.4, 0.0},
        {0, {{"Width", 0}}, 0.2, 0.2},
        {0, {{"Width", 150}}, 0.35, 0.05},
        {0, {{"Output", 1}}, 0.2, 0.2},
        {0, {{"Output", 2}, {"Width", 50}}, 0.1, 0.1},
        {1, {{"Output", 2}, {"Width", 50}}, 0.05, 0.05},
    };
    // Left is mid plus side, right is mid minus side. Doubling the mid gives 0.4 ± 0.1, hence 0.5
    // and 0.3; doubling the side gives 0.2 ± 0.2, hence 0.4 and 0. A width of 150 raises the side
    // to 0.15. Output 2 plays the side on both channels: 0.1 regardless of width in solo mode 0,
    // but 0.05 at width 50 in solo mode 1.
    for (const int mode : {0, 1}) {
        for (const auto& row : cases) {
            // Stored before the plug-in is built, so that the setting is in place from its first
            // moment.
            storePreferences("{\"Solo Mode\": " + std::to_string(row.soloMode) + "}");
            HostedPlugIn plugIn;
            plugIn.set("Mode", mode);
            // A band of 0 dB changes nothing until a row gives it a gain.
            plugIn.addPeak(1, 1000, 0);
            for (const auto& [name, real] : row.settings) plugIn.set(name, real);
            plugIn.settle();
            EXPECT_THAT(plugIn.respond(1000, {0.3, 0.1}),
                        ElementsAre(DoubleNear(row.left, 0.002), DoubleNear(row.right, 0.002)))
                << "mode " << mode << ", " << testing::PrintToString(row.settings);
        }
    }
}

TEST(SideChain, NeverChangesTheSound) {
    HostedPlugIn plugIn("RTMN");
    ASSERT_EQ(plugIn.instance.call(&PlugInRoutines::setKeyInput, true, 3), kHostOk);
    // If the key were taken for a right channel, a width of zero would fold the two signals into
    // one and the exact comparison below would fail.
    plugIn.set("Width", 0);
    const Audio signalAndKey = noise(2, 100);
    EXPECT_EQ(plugIn.render(signalAndKey), signalAndKey);
}

TEST(MasterBypass, CopiesAtOnceAndLeavesTheEffectAlone) {
    HostedPlugIn plugIn;
    plugIn.set("Mode", 1);
    plugIn.set("Gain", 6);
    plugIn.settle();
    const std::string before = plugIn.bank();

    // Nothing settles after this, so the very next render has to copy, without the delay of the
    // linear mode. The unchanged bank shows that this switch is not part of the saved state.
    plugIn.set("Bypass", 1);
    const Audio input = noise(2, 1000);
    EXPECT_EQ(plugIn.render(input), input);
    EXPECT_EQ(plugIn.bank(), before);
    // A latency query still answers with the value before the change, and only the next one shows
    // the new value.
    EXPECT_EQ(plugIn.instance.latency(), 4095);
    EXPECT_EQ(plugIn.instance.latency(), 0);

    plugIn.set("Bypass", 0);
    EXPECT_NEAR(plugIn.gainAt(1000), 6, 0.001);
}

TEST(Offline, IgnoresTheMasterBypassAndForgetsThePreviousPass) {
    HostedPlugIn plugIn("ASST");
    plugIn.set("Mode", 1);
    plugIn.set("Gain", 6);
    plugIn.set("Bypass", 1);
    EXPECT_EQ(plugIn.settle(), 0);
    EXPECT_NEAR(plugIn.gainAt(1000), 6, 0.001);
    EXPECT_THAT(plugIn.instance.readMeters().values, ElementsAre(0, 0));

    // The linear filter still holds the end of the last signal. After this call none of it may
    // leak into the silence, which has to come out bit for bit.
    plugIn.instance.call(&PlugInRoutines::hostStateChanged);
    const Audio silence = sine(0, {0, 0}, 5000);
    EXPECT_EQ(plugIn.render(silence), silence);
}

TEST(Offline, ConsumesEveryInputPortAndFillsEveryOutputPort) {
    HostedPlugIn plugIn("ASST");
    plugIn.set("Gain", 6);
    plugIn.settle();
    std::vector<float> left(300, 0.25f);
    std::vector<float> right(300, -0.5f);
    AudioPort inputs[] = {{left.data(), 300}, {right.data(), 300}};
    // The outputs share the buffers of the inputs, so this also renders in place. Their lengths
    // start at zero and have to be raised by the call, while those of the inputs fall to zero.
    AudioPort outputs[] = {{left.data(), 0}, {right.data(), 0}};
    int frames = 0;
    ASSERT_EQ(plugIn.instance.call(&PlugInRoutines::renderOffline, inputs, outputs, &frames),
              kHostOk);

    EXPECT_EQ(frames, 300);
    for (const AudioPort& port : inputs) EXPECT_EQ(port.length, 0);
    for (const AudioPort& port : outputs) EXPECT_EQ(port.length, 300);
    EXPECT_NEAR(left[299] / 0.25f, 2, 0.01);
    EXPECT_NEAR(right[299] / -0.5f, 2, 0.01);
}

TEST(BypassParameter, KeepsTheLinearPhaseDelay) {
    HostedPlugIn plugIn("ASMN");
    plugIn.loadBank(R"({"presets": [{"parameters": {"kBypass": 1, "kMode": 1, "kGain": 1}}]})");
    plugIn.settle();
    const Audio input = noise(1, 5000);
    // The first 904 input samples have to reappear unchanged 4096 samples later. The gain in the
    // bank would show up here if the bypass did not hold.
    EXPECT_TRUE(std::equal(input[0].begin(), input[0].end() - 4096,
                           plugIn.render(input)[0].begin() + 4096));
}

TEST(Latency, IsReportedOneQueryLateAndOneSampleShort) {
    HostedPlugIn plugIn("RTMN");
    plugIn.set("Mode", 1);
    plugIn.clock.run(std::chrono::milliseconds(250));
    EXPECT_EQ(plugIn.instance.latency(), 0);
    EXPECT_EQ(plugIn.instance.latency(), 4095);

    Audio impulse(1, std::vector<float>(5000));
    impulse[0][0] = 1;
    // The impulse comes out at sample 4096, one later than the latency reported above.
    EXPECT_NEAR(plugIn.render(impulse)[0][4096], 1, 1e-5);
}

TEST(Meters, ShowEachChannelsLevelAndHoldAClipUntilReset) {
    HostedPlugIn plugIn;
    MeterInfo info{};
    ASSERT_EQ(plugIn.instance.call(&PlugInRoutines::getMeterInfo, 1, &info), kHostOk);
    EXPECT_THAT(info, testing::FieldsAre(testing::StrEq("Meter 2\n"), 1, 0));
    const auto readings = [](std::int32_t left, std::int32_t right, bool isClipped) {
        return testing::FieldsAre(ElementsAre(left, right), ElementsAre(isClipped, isClipped),
                                  isClipped);
    };

    plugIn.render({{0.5f}, {-0.25f}});
    // Full scale is 2^31, so 0.5 reads as 2^30 and the magnitude of -0.25 as 2^29.
    EXPECT_THAT(plugIn.instance.readMeters(), readings(1 << 30, 1 << 29, false));
    plugIn.render({{0.0f, 4.0f}, {0.0f, 0.5f}});
    // Only the left channel exceeds full scale, but both channels read as clipped. Reading does
    // not clear the state, hence the repeated check.
    EXPECT_THAT(plugIn.instance.readMeters(), readings(-1, -1, true));
    EXPECT_THAT(plugIn.instance.readMeters(), readings(-1, -1, true));

    ASSERT_EQ(plugIn.instance.call(&PlugInRoutines::resetMeters), kHostOk);
    // Nothing was rendered since, so the levels are still those of the last block: 4.0 limited to
    // the largest integer, and 0.5.
    EXPECT_THAT(plugIn.instance.readMeters(), readings(INT32_MAX, 1 << 30, false));
}

TEST(HostThreads, AutomationAndStateLoadsDuringRendering) {
    HostedPlugIn plugIn;
    plugIn.addPeak(1, 1000, 6);
    const std::string bank = plugIn.bank();

    std::atomic<int> blocks{0};
    std::jthread audioThread([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            const Audio output = plugIn.render(noise(2, 256));
            EXPECT_TRUE(std::isfinite(output[0].back()) && std::isfinite(output[1].back()));
            blocks.fetch_add(1, std::memory_order_relaxed);
        }
    });
    // Each step changes parameters while the other thread renders, then waits until at least one
    // more block is finished, so no step goes by without audio. Step 47, the last, reloads the
    // saved bank and so restores the 6 dB peak that is measured at the end. The bypass, which the
    // bank does not hold, is off by then because 47 is not a multiple of 7.
    for (int step = 0; step < 48; ++step) {
        plugIn.addPeak(1 + step % 4, 100 + 200 * step, step % 12);
        plugIn.set("Band2 Channels", 1 + step % 3);
        plugIn.set("Mode", step / 3 % 2);
        plugIn.set("Output", step % 3);
        plugIn.set("Bypass", step % 7 == 0);
        if (step % 5 == 0) plugIn.set("A/B", step % 8);
        if (step % 8 == 7) plugIn.loadBank(bank);
        plugIn.clock.run(std::chrono::milliseconds(60));
        plugIn.instance.readMeters();
        plugIn.instance.latency();
        plugIn.instance.call(&PlugInRoutines::resetMeters);

        // Relaxed, so that this wait hides no race by ordering the two threads.
        const int seen = blocks.load(std::memory_order_relaxed);
        while (blocks.load(std::memory_order_relaxed) == seen) std::this_thread::yield();
    }
    // Assigning an empty thread requests the stop and joins, so the measurement below has the
    // plug-in to itself.
    audioThread = {};

    plugIn.settle();
    EXPECT_NEAR(plugIn.gainAt(1000), 6, 0.05);
}

}  // namespace
}  // namespace fenwix::test
