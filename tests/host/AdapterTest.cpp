// What cannot be reached through the built module.

#include <gmock/gmock.h>

#include <cmath>

#include "host/CTemplateNoUIProcessAS.h"
#include "host/CTemplateNoUIProcessRTAS.h"
#include "host/ControlValue.h"

namespace fenwix {
namespace {

// As the factory returns null, the processes below run without a Plug.
std::unique_ptr<Plug> noEffect(audioMasterCallback) {
    return nullptr;
}

TEST(ControlValue, SpansTheWholeIntegerAndNeverOverflows) {
    const struct {
        float value, lo, hi;
        std::int32_t expected;
    } cases[] = {{0, 0, 1, INT32_MIN},   {0.5f, 0, 1, 0},          {1, 0, 1, INT32_MAX},
                 {-7, 0, 1, INT32_MIN},  {1e30f, 0, 1, INT32_MAX}, {NAN, 0, 1, INT32_MIN},
                 {-9, 4, -4, INT32_MAX}, {2, 4, -4, -(1 << 30)},   {3, 3, 3, INT32_MIN}};
    // The range from lo to hi is spread over the 32-bit integers, also when lo is the larger: 2
    // lies a quarter of the way from 4 to -4, and INT32_MIN + 2^32 / 4 is -(1 << 30). Values
    // outside are clamped to the nearer end. NaN and a range of no width give INT32_MIN.
    for (const auto& row : cases) {
        EXPECT_EQ(floatToControlValue(row.value, row.lo, row.hi), row.expected) << row.value;
    }
    EXPECT_EQ(controlValueToNormalised(INT32_MIN), 0.0f);
    EXPECT_EQ(controlValueToNormalised(INT32_MAX), 1.0f);
    EXPECT_EQ(controlValueToFloat(-(1 << 30), 4, -4), 2.0f);
}

TEST(ProcessWithoutAnEffect, PassesLiveAudioThroughAndSavesNothing) {
    const CEffectTypeRTAS type(MakeCode("RTMN"), 0);
    CTemplateNoUIProcessRTAS process(noEffect);
    process.Initialize({.type = &type, .sampleRate = 48000});

    float input[] = {0.25f, -0.5f};
    // The 9s differ from the input, so a render that wrote nothing would show.
    float output[] = {9, 9};
    float* const inputs[] = {input};
    float* const outputs[] = {output};
    EXPECT_EQ(process.RenderRealTime(inputs, outputs, 2), kHostOk);
    EXPECT_THAT(output, testing::ElementsAreArray(input));

    // Starting at -1 proves that GetLatency writes its 0.
    std::int32_t answer = -1;
    EXPECT_EQ(process.GetChunkSize(MakeCode("Fnwx"), &answer), kHostErrorUnknownChunk);
    EXPECT_EQ(process.ResetMeters(), kHostOk);
    EXPECT_EQ(process.GetLatency(&answer), kHostOk);
    EXPECT_EQ(answer, 0);
}

TEST(ProcessWithoutAnEffect, PassesOfflineAudioThrough) {
    const CEffectTypeAS type(MakeCode("ASMN"), 0);
    CTemplateNoUIProcessAS process(noEffect);
    process.Initialize({.type = &type, .sampleRate = 48000});

    // The offline process is given a single sample, and the count of frames that it reports must
    // be 1 and no longer the initial -1.
    float source = 0.25f;
    float result = 9;
    AudioPort input{&source, 1};
    AudioPort output{&result, 0};
    int frames = -1;
    EXPECT_EQ(process.HostStateChanged(), kHostOk);
    EXPECT_EQ(process.RenderOffline(&input, &output, &frames), kHostOk);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(result, source);
}

}  // namespace
}  // namespace fenwix
