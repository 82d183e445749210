/*
 * Shows and renames the current menu entry through a text control, title, that the menu owns. The
 * entry's name is copied into it before each draw and each rename, and the menu passes its own
 * size changes, attaching and removal on to it.
 */
#include "gui/CPresetMenu.h"

#include <cstdint>

#include "core/ParameterIds.h"

namespace fenwix {
namespace {

constexpr std::uint32_t kTitleColour = 0xC0C0C0;

/// The width of the background's border, in pixels.
constexpr int kBorder = 1;

}  // namespace

CPresetMenu::CPresetMenu(int tag, const CRect& size, CControlListener* listener, CDIB* fontStrip,
                         CDIB* background)
    : COptionMenu(size, listener, tag, background, nullptr, kCheckStyle),
      title(size, listener, kGUIPresetName, fontStrip, nullptr, 0, 0, CEQText::Mode::OneColour,
            true) {
    title.setTextColour(kTitleColour);
    title.setStripNumberOnEntry(true);
    title.setTruncateToFit(true);
    title.setInsetBackground(background, kBorder, kBorder);
}

void CPresetMenu::draw(CDrawContext* context) {
    if (const CBitmap* field = getBackground()) field->draw(context, getViewSize());
    title.setText(getCurrentTitle());
    title.draw(context);
    drawHighlight(context, getViewSize());
    setDirty(false);
}

CMouseEventResult CPresetMenu::onMouseDown(CPoint where, int buttons) {
    const bool renames = (buttons & kRButton) || ((buttons & kLButton) && (buttons & kApple));
    if (!renames) return COptionMenu::onMouseDown(where, buttons);

    // The current entry may have changed since the last draw, so the name is fetched again.
    title.setText(getCurrentTitle());
    // Sent in place of the buttons really pressed, so that both gestures open the name alike.
    return title.onMouseDown(where, kDoubleClick);
}

void CPresetMenu::setViewSize(const CRect& rect, bool invalid) {
    COptionMenu::setViewSize(rect, invalid);
    // Passes false because the menu's own call above has already dealt with `invalid`.
    title.setViewSize(rect.inset(kBorder, kBorder), false);
}

bool CPresetMenu::attached(CViewContainer* parent) {
    title.attached(parent);
    return COptionMenu::attached(parent);
}

void CPresetMenu::removed() {
    // The title goes before the menu does, and only if it is still attached.
    if (title.isAttached()) title.removed();
    COptionMenu::removed();
}

}  // namespace fenwix
