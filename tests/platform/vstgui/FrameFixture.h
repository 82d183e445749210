#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/TestWindow.h"
#include "vstgui/CControl.h"
#include "vstgui/CFrame.h"

namespace fenwix::test {

/// Frame windows that do nothing but hand their messages to the toolkit.
FrameWindowFactory& plainFrameWindows();

/// As 0xRRGGBB.
std::uint32_t pixelOf(const CBitmap& bitmap, int x, int y);
void paint(CBitmap& bitmap, const CRect& rect, std::uint32_t rgb);

/// Writes down edits and changes as "begin 7", "7=0.5" and "end 7".
class EditLog : public VSTGUIEditorInterface, public CControlListener {
public:
    void beginEdit(int tag) override { events.push_back("begin " + std::to_string(tag)); }
    void endEdit(int tag) override { events.push_back("end " + std::to_string(tag)); }
    void valueChanged(CControl* control) override;
    int getKnobMode() const override { return knobMode; }

    /// What has happened since the last call, separated by commas.
    std::string take();

    std::vector<std::string> events;
    int knobMode = kLinearMode;
};

/// A frame as high as the editor's smallest window, with a user in front of it.
class FrameFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 293;

    template <typename View, typename... Arguments>
    View* addTo(CViewContainer* parent, const CRect& size, Arguments&&... arguments) {
        return parent->addView(std::make_unique<View>(size, std::forward<Arguments>(arguments)...));
    }

    template <typename View, typename... Arguments>
    View* add(const CRect& size, Arguments&&... arguments) {
        return addTo<View>(frame.get(), size, std::forward<Arguments>(arguments)...);
    }

    /// What the window shows after the frame's next idle.
    std::uint32_t shownAt(POINT point) {
        frame->idle();
        return window.pixel(point);
    }

    EditLog log;
    TestWindow window{kWidth, kHeight};
    std::unique_ptr<CFrame> frame = std::make_unique<CFrame>(
        CRect(0, 0, kWidth, kHeight), window.handle(), &log, plainFrameWindows());
};

}  // namespace fenwix::test
