/*
 * Lays out a window without a layout resource: a grid with a name, a dial and a value text for
 * each parameter, all three bearing the parameter's index as their tag. The frame takes the
 * widgets over, and the shared registration then makes them reachable by tag.
 */
#include "editor/VGEditor.h"
#include "editor/generic/CLineDial.h"
#include "editor/generic/CParamName.h"
#include "editor/generic/CText.h"
#include "gui/BitmapCache.h"
#include "vst/AudioEffect.h"

namespace fenwix {
namespace {

constexpr int kColumns = 12;
constexpr int kLeftMargin = 10;
constexpr int kColumnPitch = 50;
constexpr int kRowPitch = 100;

// Where a parameter's three widgets lie within its cell.
constexpr CRect kNameRect(0, 10, 40, 20);
constexpr CRect kDialRect(0, 20, 40, 60);
constexpr CRect kTextRect(0, 70, 40, 80);

}  // namespace

void VGEditor::openGeneric(void* parentWindow, int fontResource) {
    createFrame(parentWindow, nullptr);
    CFrame& grid = *getFrame();
    CDIB* font = fontResource != 0 ? getCachedBitmap(fontResource) : nullptr;

    const int parameterCount = effect->getAeffect()->numParams;
    for (int tag = 0; tag < parameterCount; ++tag) {
        // Tag 14 lands in column 2 of row 1, so its cell starts at x = 10 + 2 * 50 = 110 and y =
        // 100.
        const CPoint cell(kLeftMargin + tag % kColumns * kColumnPitch, tag / kColumns * kRowPitch);
        const float value = effect->getParameter(tag);
        grid.addView(std::make_unique<CParamName>(this, kNameRect.movedBy(cell), tag, font, *this));
        grid.addView(std::make_unique<CLineDial>(this, kDialRect.movedBy(cell), tag))
            ->setDefaultValue(value);
        grid.addView(std::make_unique<CText>(kTextRect.movedBy(cell), this, tag, font, *this))
            ->setDefaultValue(value);
    }

    controlsCreated();
    registerControls();
    // Comes after the registration, since setParameter finds its controls through the registered
    // tags.
    for (int tag = 0; tag < parameterCount; ++tag) setParameter(tag, effect->getParameter(tag));
}

}  // namespace fenwix
