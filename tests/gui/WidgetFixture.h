#pragma once

#include <gmock/gmock.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/BitmapCache.h"
#include "gui/CGFrame.h"
#include "gui/ParameterTextSource.h"
#include "support/TestWindow.h"
#include "vstgui/CControl.h"

namespace fenwix::test {

/// The tag of the control under test.
constexpr int kTag = 3;

/// Plays the editor. It holds a value for each tag, shows it as "25.0 Hz" for 0.25 (or as "A4"),
/// and writes down what it hears as "begin 3", "3=0.25" and "end 3".
class RecordingEditor : public VSTGUIEditorInterface,
                        public CControlListener,
                        public ParameterTextSource,
                        public iVSTFrameCallbackInterface {
public:
    /// What was heard since the last call, separated by commas.
    std::string takeLog() { return std::exchange(log, {}); }

    void beginEdit(int tag) override { note("begin " + std::to_string(tag)); }
    void endEdit(int tag) override { note("end " + std::to_string(tag)); }
    int getKnobMode() const override { return kLinearMode; }
    void valueChanged(CControl* control) override;

    void getParameterDisplay(int parameter, char* text, bool asNote) override;
    float getParameterValue(int parameter) override { return values[parameter]; }
    void getParameterName(int, char*) override {}
    bool setParameterFromText(int parameter, const char* text, bool asNote) override;

    void getTagAtPoint(int, int, int* tag) override { *tag = tagUnderPointer; }
    int frameEvent(int event, int value) override;

    std::map<int, float> values;
    /// What the last CTextEdit to report was showing.
    std::string reportedText;
    int tagUnderPointer = -1;
    bool hostTakesClicks = false;

private:
    void note(const std::string& event) { log += (log.empty() ? "" : ", ") + event; }

    std::string log;
};

/// An empty frame in a window. Colours are 0xRRGGBB.
class WidgetFixture : public testing::Test {
protected:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 240;

    ~WidgetFixture() override;

    template <typename View, typename... Arguments>
    View* add(CViewContainer& parent, Arguments&&... arguments) {
        return parent.addView(std::make_unique<View>(std::forward<Arguments>(arguments)...));
    }

    static CDIB* font() { return getCachedBitmap(101); }

    /// A bitmap of plain cells, each in its own cellColour. It lives as long as the fixture.
    CDIB* grid(int columns, int rows, int cellWidth, int cellHeight);
    static std::uint32_t cellColour(int column, int row);

    /// What the window shows once everything dirty has been drawn.
    std::uint32_t pixel(int x, int y);

    /// The smallest rectangle around the pixels of `colour`; empty when there are none.
    CRect extentOf(std::uint32_t colour);

    /// The extent that `text` has in font() when it is drawn at `corner`.
    static CRect inkOf(const std::string& text, CPoint corner);

    RecordingEditor editor;
    std::vector<Ref<CDIB>> bitmaps;
    TestWindow window{kWidth, kHeight};
    std::unique_ptr<CGFrame> frame =
        std::make_unique<CGFrame>(CRect(0, 0, kWidth, kHeight), window.handle(), &editor, &editor);
};

}  // namespace fenwix::test

inline void PrintTo(const CRect& rect, std::ostream* out) {
    *out << rect.left << ',' << rect.top << " to " << rect.right << ',' << rect.bottom;
}
