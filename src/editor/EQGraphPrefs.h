/*
 * Packs the graph's preferences into two 32-bit words and answers what each one means to the
 * drawing and editing code. A table gives every preference its word, first bit and width; pack
 * writes the words by it and get reads them back by it. The named queries then turn the small
 * stored number into a bool, an amount or an enum. The table is indexed by GraphPref, so both must
 * keep the same order.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace fenwix {

/// The user's preferences for the graph travel from the editor to the graph in two packed words.
using EQGraphPrefs = std::uint32_t;
using EQGraphPrefs2 = std::uint32_t;

/// The preferences in those words, in the order of kGraphPrefFields.
enum class GraphPref {
    AnalyserHidesEQ,
    Display,
    FilledBands,
    Handles,
    Readout,
    AnalyserOpacity,
    AnalyserRange,
    FrequencyLabels,
    InvertedQ,
    AnalyserTilt,
    AnalyserSmoothing,
    AnalyserColour,
    Background,
    Scrollbar,
    Tooltips,
    Crosshairs,
    SwapAltRight,
    AnalyserDisplay,
    FilterDrags,
    AnalyserTop,
    BandNumbers,
    NewBandTypes,
    AnalyserCurves,
    BandColours,
    WheelZoom,
    NewBandQFollowsZoom,
    RightClick,
    StickySelection,
    WheelCtrl,
    // Has to stay last, because the check below the table takes the number of preferences from it.
    LargerDots,
};

/// Where one preference lies.
struct GraphPrefField {
    const char* name;  ///< Its key in the settings store.
    int word;          ///< 0 for EQGraphPrefs, 1 for EQGraphPrefs2.
    // Together with the width, this must stay within 32 bits and clear of the other fields in the
    // same word.
    int firstBit;
    int width;

    // The mask is not shifted into place: width 2 gives 3, to be applied before shifting up or
    // after shifting down. The width must be below 32 for the shift to be defined.
    constexpr std::uint32_t mask() const { return (1U << width) - 1; }
};

// Word 0 is filled up to bit 30 and word 1 up to bit 11, so the next free bits are 31 and 12.
// Moving a field changes what words packed earlier mean.
constexpr auto kGraphPrefFields = std::to_array<GraphPrefField>({
    {"Analyser Hides EQ", 0, 0, 1},
    {"Graph Display", 0, 1, 2},
    {"Graph Filled Bands", 0, 3, 1},
    {"Graph Handles", 0, 4, 1},
    {"Graph Readout", 0, 5, 2},
    {"Analyser Opacity", 0, 7, 2},
    {"Analyser Range", 0, 9, 2},
    {"Frequency Labels", 0, 11, 1},
    {"Inverted Q", 0, 12, 1},
    {"Analyser Tilt", 0, 13, 2},
    {"Analyser Smoothing", 0, 15, 2},
    {"Analyser Colour", 0, 17, 1},
    {"Graph Background", 0, 18, 2},
    {"Graph Scrollbar", 0, 20, 1},
    {"Graph Tooltips", 0, 21, 2},
    {"Graph Crosshairs", 0, 23, 1},
    {"Swap Alt/Right", 0, 24, 1},
    {"Analyser Display", 0, 25, 2},
    {"Graph Filter Drags", 0, 27, 1},
    {"Analyser Top", 0, 28, 2},
    {"Graph Band Numbers", 0, 30, 1},
    {"New Band Types", 1, 0, 2},
    {"Analyser Curves", 1, 2, 2},
    {"Graph Band Colours", 1, 4, 1},
    {"Graph Mousewheel Zoom", 1, 5, 1},
    {"New Band Q Follows Zoom", 1, 6, 1},
    {"Graph Right-Click", 1, 7, 2},
    {"Graph Sticky Selection", 1, 9, 1},
    {"Graph MouseWheel Ctrl", 1, 10, 1},
    {"Graph Larger Dots", 1, 11, 1},
});
// Catches a row or an enumerator that was added alone, but not two rows in the wrong order.
static_assert(kGraphPrefFields.size() == static_cast<std::size_t>(GraphPref::LargerDots) + 1);

// The stored number is translated by tooltipStyle, so the order of these names is not part of the
// packed form.
enum class TooltipStyle { None, Scattered, List };
enum class RightClickAction { None, Invert, Bypass };

/// The two words, and what they mean. Every bit pattern is valid.
struct GraphPreferences {
    EQGraphPrefs prefs = 0;
    EQGraphPrefs2 prefs2 = 0;

    /// Packs what `valueOf(name)` answers for each preference, masked to the width of its field.
    static GraphPreferences pack(const auto& valueOf) {
        // Both words start at zero, so each field can simply be ORed in.
        GraphPreferences packed;
        for (const GraphPrefField& field : kGraphPrefFields) {
            const std::uint32_t value = static_cast<std::uint32_t>(valueOf(field.name));
            std::uint32_t& word = field.word == 0 ? packed.prefs : packed.prefs2;
            // Masking keeps an oversized value out of its neighbours: in a two-bit field 5 is
            // stored as 1, and -1 as 3. An analyser range choice of 2 adds 2 << 9, which is 1024.
            word |= (value & field.mask()) << field.firstBit;
        }
        return packed;
    }

    /// The number of the chosen value: 0 to 3.
    int get(GraphPref preference) const {
        const GraphPrefField& field = kGraphPrefFields[static_cast<std::size_t>(preference)];
        const std::uint32_t word = field.word == 0 ? prefs : prefs2;
        // Undoes pack: 1024 >> 9 is 2, and the mask removes the fields above it.
        return static_cast<int>((word >> field.firstBit) & field.mask());
    }

    // The two display bits each hide something: 0 shows band and total curves, 1 only the total, 2
    // only the bands, 3 neither.
    bool showsBandCurves() const { return (get(GraphPref::Display) & 1) == 0; }
    bool showsTotalCurves() const { return (get(GraphPref::Display) & 2) == 0; }
    // Stored as a negative, like the handles and the wheel zoom, so that words of zero leave it
    // on.
    bool fillsBands() const { return !isOn(GraphPref::FilledBands); }
    bool showsHandles() const { return !isOn(GraphPref::Handles); }
    bool showsBandNumbers() const { return isOn(GraphPref::BandNumbers); }
    bool coloursByNumber() const { return isOn(GraphPref::BandColours); }
    int dotRadius() const { return isOn(GraphPref::LargerDots) ? 8 : 6; }
    // Here, unlike in the display field, a set bit shows something: 0 is no readout, 1 the
    // analyser's, 2 the graph's, 3 both.
    bool showsAnalyserReadout() const { return (get(GraphPref::Readout) & 1) != 0; }
    bool showsGraphReadout() const { return (get(GraphPref::Readout) & 2) != 0; }
    bool labelsOneTwoFive() const { return isOn(GraphPref::FrequencyLabels); }
    int gridGrey() const { return choose(GraphPref::Background, 0, 48, 64, 96); }
    // Choices 1 to 3 are opaque and differ only in grey; choice 0 makes the grid fully
    // transparent.
    float gridOpacity() const { return isOn(GraphPref::Background) ? 1 : 0; }
    bool showsCrosshairs() const { return isOn(GraphPref::Crosshairs); }
    TooltipStyle tooltipStyle() const {
        using enum TooltipStyle;
        // Two bits can also hold 3, which has no style of its own and falls back to None.
        return choose(GraphPref::Tooltips, None, Scattered, List, None);
    }

    bool analyserHidesEQ() const { return isOn(GraphPref::AnalyserHidesEQ); }
    float analyserOpacity() const {
        return choose(GraphPref::AnalyserOpacity, 1.0F, 0.5F, 0.2F, 0.1F);
    }
    /// In dB.
    double analyserRange() const { return choose(GraphPref::AnalyserRange, 96, 80, 64, 48); }
    // The level at the top edge, in dB. The scale runs down from it by analyserRange: a top of -12
    // with a range of 80 ends at -92.
    double analyserTop() const { return choose(GraphPref::AnalyserTop, 0, -12, -24, -36); }
    /// In dB per octave.
    double analyserTilt() const { return choose(GraphPref::AnalyserTilt, 0.0, 3.0, 4.5, 6.0); }
    /// The half-width of the moving average, in columns; 1 is none.
    int analyserSmoothing() const { return choose(GraphPref::AnalyserSmoothing, 1, 2, 4, 8); }
    bool analyserIsRed() const { return isOn(GraphPref::AnalyserColour); }
    // Adding one makes stored 0 mean filled. The choices 0 to 3 become 1 to 4, whose low two bits
    // give filled, outlined, both and neither.
    bool analyserIsFilled() const { return ((get(GraphPref::AnalyserDisplay) + 1) & 1) != 0; }
    bool analyserIsOutlined() const { return ((get(GraphPref::AnalyserDisplay) + 1) & 2) != 0; }
    bool analyserIsSummed() const { return isOn(GraphPref::AnalyserCurves); }

    bool invertsQ() const { return isOn(GraphPref::InvertedQ); }
    bool swapsAltAndRight() const { return isOn(GraphPref::SwapAltRight); }
    bool filterDragsQ() const { return isOn(GraphPref::FilterDrags); }
    bool wheelZooms() const { return !isOn(GraphPref::WheelZoom); }
    bool controlWheelSetsGain() const { return isOn(GraphPref::WheelCtrl); }
    bool selectionIsSticky() const { return isOn(GraphPref::StickySelection); }
    // Bit 0 is for frequency and bit 1 for gain, so 3 lets the new band's type follow both.
    bool newTypeFollowsFrequency() const { return (get(GraphPref::NewBandTypes) & 1) != 0; }
    bool newTypeFollowsGain() const { return (get(GraphPref::NewBandTypes) & 2) != 0; }
    bool newQFollowsZoom() const { return isOn(GraphPref::NewBandQFollowsZoom); }
    RightClickAction rightClickAction() const {
        using enum RightClickAction;
        return choose(GraphPref::RightClick, None, Invert, Bypass, None);
    }

    // Compares the raw words, so choices with the same meaning, such as tooltip styles 0 and 3,
    // still count as different.
    bool operator==(const GraphPreferences&) const = default;

private:
    // True for any nonzero choice, so it also serves a two-bit field such as Background.
    bool isOn(GraphPref preference) const { return get(preference) != 0; }

    // The four values must have one type, hence the matching literals at the calls. The index
    // stays in range because no field is wider than two bits; a one-bit field reaches only the
    // first two values.
    template <typename Value>
    Value choose(GraphPref preference, Value first, Value second, Value third, Value fourth) const {
        return std::array{first, second, third, fourth}[static_cast<std::size_t>(get(preference))];
    }
};

}  // namespace fenwix
