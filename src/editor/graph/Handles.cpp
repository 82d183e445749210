/*
 * Splits the drawing of a handle in two: one function boils the band, its position and the
 * preferences down to a plain record, and the other paints from that record and a font. Anything
 * new that affects the painting must therefore go through the record, or comparing two records
 * would miss the change. The stem is painted first, then the disc, its ring and the number, so
 * that each lies over the ones before.
 */
#include "editor/graph/Handles.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace fenwix {
namespace {

constexpr int kSelectedGrowth = 2;
constexpr float kBypassedOpacity = 0.5F;
constexpr int kRingStepsPerQuadrant = 16;
constexpr float kNumberRise = 3;

/// The corners of a quadrant of the ring on a circle of radius 1, worked out once for every dot.
struct UnitQuadrant {
    UnitQuadrant() {
        // Both ends are included, 17 corners in all, so that the mirrored quadrants meet on the
        // axes. Step 8 is at 45 degrees.
        for (int step = 0; step <= kRingStepsPerQuadrant; ++step) {
            const double angle = step * std::numbers::pi / (2 * kRingStepsPerQuadrant);
            cosines[step] = std::cos(angle);
            sines[step] = std::sin(angle);
        }
    }

    std::array<double, kRingStepsPerQuadrant + 1> cosines{};
    std::array<double, kRingStepsPerQuadrant + 1> sines{};
};

/// A disc in the band's colour inside a white ring.
void drawBandDot(Canvas& canvas, Rgb colour, float opacity, PlotPoint centre, int radius) {
    const auto [x, y] = centre;
    for (int row = 0; row < radius; ++row) {
        // Half the chord at this height, by Pythagoras: with a radius of 5, row 3 reaches 4 to
        // either side. At a row equal to the radius it would be 0, so the loop stops before.
        const float half = std::sqrt(static_cast<float>(radius * radius - row * row));
        for (const int offset : {row, -row}) {
            canvas.drawHorizontalLineAA(x - half, x + half, y + static_cast<float>(offset),
                                        {colour, opacity});
        }
    }

    const Pen ring{Rgb::grey(255), opacity, static_cast<float>(radius - 2) / 2};
    static const UnitQuadrant kQuadrant;
    const auto onRing = [radius](int step) {
        return PlotPoint{static_cast<float>(radius * kQuadrant.cosines[step]),
                         static_cast<float>(radius * kQuadrant.sines[step])};
    };
    // Each of the 16 pieces is mirrored into all four quadrants, which makes a ring of 64 straight
    // lines.
    for (int step = 0; step < kRingStepsPerQuadrant; ++step) {
        const PlotPoint from = onRing(step);
        const PlotPoint to = onRing(step + 1);
        for (const PlotPoint sign : {PlotPoint{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
            canvas.drawLineAA(x + sign.x * from.x, y + sign.y * from.y, x + sign.x * to.x,
                              y + sign.y * to.y, ring);
        }
    }
}

}  // namespace

HandleLooks looksOfHandle(const Band& band, const BandPosition& position, bool isSelected,
                          const Plot& plot, const GraphPreferences& preferences) {
    HandleLooks looks;
    looks.colour = band.paleIfBypassed(band.bandColour(plot.zoom, preferences.coloursByNumber()));
    looks.isBypassed = band.isBypassed();
    looks.x = position.handle.x;
    looks.y = position.handle.y;
    looks.curveY = position.curveY;
    looks.radius = preferences.dotRadius() + (isSelected ? kSelectedGrowth : 0);
    // Band numbers count from 0, and the added 1 keeps 0 free to mean that no number is shown.
    if (isSelected && preferences.showsBandNumbers()) looks.shownNumber = band.number + 1;
    return looks;
}

void drawHandle(Canvas& canvas, const HandleLooks& looks, const BitmapFont& font) {
    const PlotPoint centre{looks.x, looks.y};
    const Rgb colour = looks.colour;
    if (!looks.isBypassed) canvas.drawVerticalLineAA(centre.x, centre.y, looks.curveY, {colour});
    drawBandDot(canvas, colour, looks.isBypassed ? kBypassedOpacity : 1, centre, looks.radius);

    if (looks.shownNumber == 0) return;
    const std::string number = std::to_string(looks.shownNumber);
    // Inverts each channel to stand out from the disc: 76, 160, 223 becomes 179, 95, 32.
    const Rgb complement = colour.map([](int channel) { return 255 - channel; });
    // The half makes the later cast round to the nearest pixel instead of down.
    const float left = centre.x - static_cast<float>(font.getStringWidth(number)) / 2 + 0.5F;
    font.drawString(complement.packed(), number, canvas, static_cast<int>(left),
                    static_cast<int>(centre.y - kNumberRise));
}

}  // namespace fenwix
