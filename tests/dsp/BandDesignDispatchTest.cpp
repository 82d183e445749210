#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "dsp/CorvasseEQ.h"
#include "dsp/Dispatch.h"
#include "dsp/Signals.h"

namespace fenwix::test {
namespace {

/// Bands of every kind at every common rate, each moved in small steps as automation moves it, and
/// now and then by a jump. Most of their designs are settled by estimates of the judged error,
/// which each instruction set works out in vectors of its own width.
std::vector<BiquadSections> automatedDesigns(bool useAvx) {
    gUseAvx = useAvx;
    constexpr int kTypes[] = {kFilterPeak,     kFilterLowShelf, kFilterHighShelf,
                              kFilterHighPass, kFilterLowPass,  kFilterNotch};
    constexpr float kRates[] = {22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<BiquadSections> made;
    for (int each = 0; each < 60; ++each) {
        Band band{kTypes[each % std::size(kTypes)], 20.0f * std::pow(1000.0f, unit(random)),
                  -24.0f + 48.0f * unit(random), 0.2f * std::pow(100.0f, unit(random)),
                  1 + static_cast<int>(random() % 8)};
        CorvasseEQ filter;
        filter.setSampleRate(kRates[each % std::size(kRates)]);
        for (int move = 0; move < 20; ++move) {
            const float octaves = move % 7 == 6 ? 1.0f : 0.1f;
            band.frequency *= std::exp2(octaves * (unit(random) - 0.5f));
            band.gain += unit(random) - 0.5f;
            configure(filter, band);
            filter.recalc(true);
            made.push_back(filter.getDesign().sections);
        }
    }
    gUseAvx = true;
    return made;
}

TEST(BandDesign, AutomatedBandsOfEveryKindDesignAlikeInEveryInstructionSet) {
    EXPECT_EQ(automatedDesigns(true), automatedDesigns(false));
}

}  // namespace
}  // namespace fenwix::test
