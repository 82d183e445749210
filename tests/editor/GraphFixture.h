#pragma once

#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "editor/EQGraph.h"
#include "support/EditorFixture.h"

namespace fenwix::test {

/// The real editor at its default size: a plot of 800 x 406 under the top bar, from 10 Hz to
/// 22050 Hz and from +18 dB to -18 dB. Whatever a test does, the host must see every change inside
/// an edit, and every edit begun once and ended once.
class GraphFixture : public EditorFixture {
protected:
    static constexpr int kTop = 25;
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 406;
    static constexpr double kRate = 44100;

    GraphFixture() { settle(); }

    void TearDown() override {
        editor.close();
        std::map<int, bool> isOpen;
        for (const HostCall& call : host.calls) {
            if (bandOfParameter(call.index) < 0) continue;
            ASSERT_EQ(isOpen[call.index], call.opcode != kHostBeginEdit) << call;
            if (call.opcode != kHostAutomate) isOpen[call.index] = call.opcode == kHostBeginEdit;
            ASSERT_TRUE(call.value >= 0 && call.value <= 1) << call;
        }
        for (const auto& [parameter, open] : isOpen) EXPECT_FALSE(open) << parameter;
        EXPECT_FALSE(plug.isAutoListening());
    }

    EQGraph& graph() { return control<EQGraph>(kGUIEQGraph); }

    /// The window's point for a frequency and a level, with the whole range in view.
    static POINT at(double frequency, double db = 0) {
        return {static_cast<int>(std::lround(kWidth * std::log(frequency / 10) / std::log(2205))),
                kTop + static_cast<int>(std::lround(kHeight * (0.5 - db / 36)))};
    }

    static POINT moved(POINT point, int dx, int dy) { return {point.x + dx, point.y + dy}; }

    /// Switches a band on, as the host does, and answers where a peak's or shelf's handle is.
    POINT addBand(int band, float frequency, float gain, BandType type = kTypePeak) {
        set(band, kFieldType, static_cast<float>(type));
        set(band, kFieldFrequency, frequency);
        set(band, kFieldGain, gain);
        set(band, kFieldState, kStateOn);
        tick();
        return at(frequency, gain);
    }

    void set(int band, BandField field, float value) { setReal(bandParameter(band, field), value); }
    float get(int band, BandField field) const { return real(bandParameter(band, field)); }
    float normalised(int band, BandField field) const {
        return plug.getParameter(bandParameter(band, field));
    }

    void hover(POINT point) {
        window.moveTo(point);
        tick();
    }

    /// Takes the pointer away and waits until no tooltip and no highlight is left.
    void settle() {
        window.moveAway();
        tick(70);
    }

    /// Selects the bands up to a frequency with the rubber band.
    void selectUpTo(double frequency) {
        window.drag({2, kTop + 12}, {at(frequency).x, kTop + kHeight});
    }

    Rgb colourAt(POINT point) {
        const Rgb swapped = Rgb::unpack(window.pixel(point));
        return {swapped.blue, swapped.green, swapped.red};
    }

    /// Plays a sine on both channels and answers the gain in dB that the left one met.
    double play(double frequency, double left = 0.1, double right = 0.1) {
        tick();
        constexpr int kFrames = 16384;
        std::vector<float> channels[] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
        for (int frame = 0; frame < kFrames; ++frame) {
            const double sine = std::sin(2 * std::numbers::pi * frequency * frame / kRate);
            channels[0][frame] = static_cast<float>(left * sine);
            channels[1][frame] = static_cast<float>(right * sine);
        }
        float* buffers[] = {channels[0].data(), channels[1].data()};
        plug.processReplacing(buffers, buffers, kFrames);
        double power = 0;
        for (int frame = kFrames / 2; frame < kFrames; ++frame) {
            power += std::pow(buffers[0][frame], 2);
        }
        return 10 * std::log10(power / (kFrames / 4) / (left * left));
    }
};

}  // namespace fenwix::test
