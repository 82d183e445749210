/*
 * Paints one band's tooltip from finished rectangles, blending every part with the same opacity. A
 * list gets one box behind all its fields, a scattered tooltip a box for each value and one for
 * the button row. Boxes paint over what is beneath them, so they come before the text and dividers
 * that they carry.
 */
#include "editor/graph/TooltipPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Plug.h"
#include "editor/graph/Labels.h"
#include "gui/ParameterTextSource.h"

namespace fenwix {
namespace {

// Indexed by the band's channel value less the first one, as kTypeNames is by its type, so the
// order of both must follow those enumerations.
constexpr std::array kChannelNames = {"M", "S", "M+S"};
constexpr std::array kTypeNames = {"Peak", "HPF", "LSh", "HSh", "LPF", "Ntch"};

constexpr Rgb kOutlineColour = Rgb::grey(128);
constexpr Rgb kUnitColour{90, 131, 162};
constexpr double kBoxTint = 0.075;
constexpr int kCornerRadius = 8;
constexpr float kCrosshairGap = 9;
constexpr int kValueRise = 4;

/// The row of buttons is drawn this much higher (scattered) or shorter (list) than its fields.
constexpr int kButtonRowRise = 3;

/// The middle of a pixel.
float centreOf(int pixel) {
    return static_cast<float>(pixel) + 0.5F;
}

/// How far the rounded corners cut into a row of a box.
float insetOf(int row, const CRect& box) {
    // Rows run from 0 to the box's height. The nearer edge counts, up to 8 rows away: row 0 is cut
    // by 8 pixels, row 4 by 8 - sqrt(48), about 1.07, and rows at least 8 from both edges by
    // nothing.
    const int depth = kCornerRadius - std::min({row, box.height() - row, kCornerRadius});
    return kCornerRadius -
           std::sqrt(static_cast<float>(kCornerRadius * kCornerRadius - depth * depth));
}

}  // namespace

void TooltipPainter::drawCrosshairs(const Plot& plot) const {
    const Pen pen{band.paleIfBypassed(colour), opacity};
    const auto x = static_cast<float>(layout.anchor.x);
    const auto y = static_cast<float>(layout.anchor.y);
    const auto width = static_cast<float>(plot.columnCount);
    const auto height = static_cast<float>(plot.plotHeight);
    canvas.drawHorizontalLineAA(0, x - kCrosshairGap, y + 0.5F, pen);
    canvas.drawVerticalLineAA(x + 0.5F, 0, y - kCrosshairGap, pen);
    canvas.drawHorizontalLineAA(x + kCrosshairGap, width, y + 0.5F, pen);
    canvas.drawVerticalLineAA(x + 0.5F, y + kCrosshairGap, height, pen);
}

void TooltipPainter::drawTooltip() const {
    if (layout.style == TooltipStyle::None) return;

    if (isList()) {
        drawRoundedBox(layout.bounds());
        // Covers rows 1 to 12 of the box; drawDividers puts its horizontal line on row 12.
        fillRoundedBox(layout.bounds(), TooltipLayout::kListRowHeight - kButtonRowRise);
    }
    for (const TooltipField field : {kTipFrequency, kTipGain, kTipQ, kTipShift}) {
        if (layout.has(field)) drawTooltipField(field);
    }
    if (!isList()) {
        const CRect row = layout.fields[kTipState]
                              .unitedWith(layout.fields[kTipOff])
                              .movedBy({0, -kButtonRowRise});
        drawRoundedBox(row);
        fillRoundedBox(row, TooltipLayout::kScatteredRowHeight);
    }
    drawName(kTipChannels, kChannelNames[band.channels - kChannelsFirst]);
    drawName(kTipType, kTypeNames[band.type - kTypePeak]);
    drawName(kTipOff, "X");
    drawDividers();
}

/// The outline runs through the pixels of the box's four edges, right and bottom included.
void TooltipPainter::drawRoundedBox(const CRect& box) const {
    const Pen outline{kOutlineColour, opacity};
    const Pen inside{colour.map([](int channel) { return static_cast<int>(channel * kBoxTint); }),
                     opacity};
    const float left = centreOf(box.left);
    const float right = centreOf(box.right);
    const int height = box.height();
    for (int row = 0; row <= height; ++row) {
        const float y = centreOf(box.top + row);
        const float inset = insetOf(row, box);
        const bool isEdge = row == 0 || row == height;
        canvas.drawHorizontalLineAA(left + inset, right - inset, y, isEdge ? outline : inside);
        if (row == 0) continue;
        // Joining the ends of this row to those of the row above closes the curve: from row 0 to
        // row 1 the left end moves from 8 to about 4.1 pixels in. Drawn after the row, the outline
        // stays on top of its fill.
        const float insetAbove = insetOf(row - 1, box);
        canvas.drawLineAA(left + insetAbove, y - 1, left + inset, y, outline);
        canvas.drawLineAA(right - insetAbove, y - 1, right - inset, y, outline);
    }
}

/// The patch in the box's top-left corner that shows whether the band is on.
void TooltipPainter::fillRoundedBox(const CRect& box, int rows) const {
    const Rgb dimmed = colour.map([](int channel) { return channel / 2; });
    const Pen pen{band.isBypassed() ? dimmed : colour, opacity};
    const auto right = static_cast<float>(layout.fields[kTipState].right);
    // Starts at row 1 and half a pixel inside the curve, which keeps the outline visible, and ends
    // at the right of the state field.
    for (int row = 1; row < rows; ++row) {
        const float left = centreOf(box.left) + insetOf(row, box) + 0.5F;
        canvas.drawHorizontalLineAA(left, right, centreOf(box.top + row), pen);
    }
}

void TooltipPainter::drawTooltipField(TooltipField field) const {
    const CRect& box = layout.fields[field];
    if (!isList()) drawRoundedBox(box);

    char buffer[kParameterTextCapacity] = "";
    effect.getParameterText(TooltipLayout::parameterOf(field, band), buffer, false);
    const std::string_view text = buffer;
    // The unit starts at the first space: "250 Hz" gives a white "250" and a tinted " Hz". Without
    // a space find returns npos, so the whole text counts as the number and the unit is empty.
    const std::string_view number = text.substr(0, text.find(' '));

    const int x = box.centre().x - largeFont.getStringWidth(text) / 2;
    const int y = box.centre().y - kValueRise;
    largeFont.drawString(kWhiteText, number, canvas, x, y, opacity);
    largeFont.drawString(kUnitColour.packed(), text.substr(number.size()), canvas,
                         x + largeFont.getStringWidth(number), y, opacity);
}

void TooltipPainter::drawName(TooltipField field, std::string_view name) const {
    const CRect& box = layout.fields[field];
    const BitmapFont& font = isList() ? smallFont : largeFont;
    const CPoint nudge = isList() ? CPoint(1, 3) : CPoint(0, 2);
    const int x = (box.left + box.right - font.getStringWidth(name)) / 2;
    // Scattered names are placed by the field, not by the raised box: a field at row 28 has its
    // box at 25 and its text at 30.
    font.drawString(kWhiteText, name, canvas, x + nudge.x, box.top + nudge.y, opacity);
}

void TooltipPainter::drawDividers() const {
    const Pen pen{kOutlineColour, opacity};
    const CRect& state = layout.fields[kTipState];
    const float top =
        isList() ? static_cast<float>(state.top) : centreOf(state.top - kButtonRowRise);
    // For a list that starts at row 0, this is 12.5, the middle of the patch's last row. Scattered
    // dividers run between the middles of the raised box's top and bottom edges.
    const float bottom = centreOf(state.bottom - kButtonRowRise - (isList() ? 1 : 0));
    for (const TooltipField field : {kTipChannels, kTipType, kTipOff}) {
        canvas.drawVerticalLineAA(centreOf(layout.fields[field].left), top, bottom, pen);
    }
    if (isList()) {
        canvas.drawHorizontalLineAA(centreOf(state.left), centreOf(layout.fields[kTipOff].right),
                                    bottom, pen);
    }
}

}  // namespace fenwix
