/*
 * Supplies the recording editor and the picture helpers that the widget tests share. The editor
 * turns the calls it receives into log text and keeps parameter values that display and text entry
 * both use. The helpers paint test images in known colours and search the window's pixels for
 * them, so a test can state a position as a rectangle.
 */
#include "WidgetFixture.h"

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "gui/BitmapFont.h"
#include "vstgui/CTextEdit.h"

namespace fenwix::test {
namespace {

// Returns the smallest rectangle around the matching pixels, with right and bottom exclusive, or
// an empty one if none match. Gaps do not show in it. The first match replaces the empty start
// value, so that the origin is not drawn into the union.
CRect extentWhere(int width, int height, const std::function<bool(int, int)>& matches) {
    CRect extent;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const CRect cell(x, y, x + 1, y + 1);
            if (matches(x, y)) extent = extent.isEmpty() ? cell : extent.unitedWith(cell);
        }
    }
    return extent;
}

}  // namespace

void RecordingEditor::valueChanged(CControl* control) {
    values[control->getTag()] = control->getValue();
    if (auto* edit = dynamic_cast<CTextEdit*>(control)) reportedText = edit->getText();

    char event[32];
    // Four significant digits hide float rounding, so 0.54f is logged as 0.54.
    std::snprintf(event, sizeof event, "%d=%.4g", control->getTag(), control->getValue());
    note(event);
}

// Values are shown times 100, so 0.5 reads "50.0 Hz"; setParameterFromText divides by 100 to
// match. As a note the answer is the same for any value.
void RecordingEditor::getParameterDisplay(int parameter, char* text, bool asNote) {
    std::snprintf(text, kParameterTextCapacity, asNote ? "A4" : "%.1f Hz", values[parameter] * 100);
}

bool RecordingEditor::setParameterFromText(int parameter, const char* text, bool asNote) {
    // Logged before parsing, so refused entries appear as well. Text behind a number is ignored:
    // "-3 dB" stores -0.03.
    note(std::string(asNote ? "note " : "typed ") + text);
    char* end = nullptr;
    const float number = std::strtof(text, &end);
    if (end != text) values[parameter] = number / 100;
    return end != text;
}

int RecordingEditor::frameEvent(int event, int value) {
    if (event == kFrameEventControlClicked) note("clicked " + std::to_string(value));
    // Every event gets this answer, though clicks alone are logged.
    return hostTakesClicks;
}

WidgetFixture::~WidgetFixture() {
    // The widgets go before the cached bitmaps that they may still be drawing from.
    frame.reset();
    freeBitmapCache();
}

CDIB* WidgetFixture::grid(int columns, int rows, int cellWidth, int cellHeight) {
    // The fixture's list keeps a reference, so the returned pointer stays usable during the test.
    CDIB& bitmap = *bitmaps.emplace_back(makeRef<CDIB>(columns * cellWidth, rows * cellHeight));
    for (int y = 0; y < bitmap.rows(); ++y) {
        for (int x = 0; x < bitmap.columns(); ++x) {
            const std::uint32_t colour = cellColour(x / cellWidth, y / cellHeight);
            bitmap.setPixel(x, y, colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF);
        }
    }
    return &bitmap;
}

std::uint32_t WidgetFixture::cellColour(int column, int row) {
    // Column 1, row 2 gives 0x410002. The 0x40 keeps cell (0, 0) from being black, and rows above
    // 255 run on into green, so they stay distinct.
    return (0x40 + column) << 16 | row;
}

std::uint32_t WidgetFixture::pixel(int x, int y) {
    // Lets pending redraws happen first; otherwise the picture could predate the last change.
    frame->idle();
    return window.pixel({x, y});
}

CRect WidgetFixture::extentOf(std::uint32_t colour) {
    frame->idle();
    const win32::Picture picture = window.picture();
    return extentWhere(picture.width, picture.height, [&](int x, int y) {
        return picture.pixels[y * picture.width + x] == colour;
    });
}

CRect WidgetFixture::inkOf(const std::string& text, CPoint corner) {
    CDIB sheet(kWidth, kHeight);
    // Drawn on a sheet as large as the window, so the result can be compared with extentOf
    // directly. White serves for any text colour, since the shape alone counts.
    BitmapFont(font()).drawString(0xFFFFFF, text, sheet, corner.x, corner.y);
    return extentWhere(kWidth, kHeight, [&](int x, int y) { return sheet.colourAt(x, y).red > 0; });
}

}  // namespace fenwix::test
