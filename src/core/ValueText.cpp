#include "core/ValueText.h"

#include <cmath>

#include "core/Text.h"

namespace fenwix {

namespace {

constexpr int kSemitonesPerOctave = 12;
constexpr const char* kNoteNames[kSemitonesPerOctave] = {"C",  "C#", "D",  "D#", "E",  "F",
                                                         "F#", "G",  "G#", "A",  "A#", "B"};

constexpr double kConcertPitch = 440.0;
constexpr int kConcertOctave = 4;

/// Octaves are numbered from C, and concert pitch is the A this many semitones above it.
constexpr int kConcertSemitone = 9;

}  // namespace

std::string shortFrequencyText(float hertz) {
    if (std::abs(hertz) <= 1000.0f) return fixedText(hertz, 0) + " Hz";
    return fixedText(hertz * 0.001, 1) + " kHz";
}

std::string unitText(float value, std::string_view unit) {
    if (unit == "Hz") return shortFrequencyText(value);

    const bool hasDecimals = unit == "dB" || (unit != "%" && std::abs(value) < 1000.0f);
    return fixedText(value, hasDecimals ? 2 : 0).append(" ").append(unit);
}

std::string noteText(float hertz) {
    const double semitones = std::log2(hertz / kConcertPitch) * kSemitonesPerOctave;
    const double nearest = std::floor(semitones + 0.5);
    const int cents = static_cast<int>((semitones - nearest) * 100.0);

    const double aboveC = nearest + kConcertSemitone;
    const double octaves = std::floor(aboveC / kSemitonesPerOctave);
    const int note = static_cast<int>(aboveC - octaves * kSemitonesPerOctave);

    return kNoteNames[note] + std::to_string(kConcertOctave + static_cast<int>(octaves)) +
           (cents < 0 ? "" : "+") + std::to_string(cents);
}

}  // namespace fenwix
