#include "vstgui/COptionMenu.h"

#include "vstgui/CFrame.h"
#include "vstgui/PopupMenu.h"

COptionMenu::COptionMenu(const CRect& size, CControlListener* listener, int tag,
                         CBitmap* background, CBitmap* openBackground, int style)
    : CParamDisplay(size, background, style), openBackground(openBackground) {
    setListener(listener);
    CControl::setTag(tag);
}

COptionMenu::~COptionMenu() = default;

bool COptionMenu::isTypeOf(std::string_view className) const {
    return className == "COptionMenu" || CParamDisplay::isTypeOf(className);
}

void COptionMenu::addEntry(std::string_view title, int index, int flags) {
    const auto place = getEntry(index) ? entries.begin() + index : entries.end();
    entries.insert(place, {std::string(title), (flags & CMenuItem::kChecked) != 0});
    setDirty();
}

void COptionMenu::removeAllEntry() {
    entries.clear();
    setDirty();
}

const CMenuItem* COptionMenu::getEntry(int index) const {
    if (index < 0 || index >= getNbEntries()) return nullptr;
    return &entries[static_cast<std::size_t>(index)];
}

int COptionMenu::getCurrentIndex() const {
    return value >= 0 && value < static_cast<float>(entries.size()) ? static_cast<int>(value) : -1;
}

std::string_view COptionMenu::getCurrentTitle() const {
    const CMenuItem* entry = getEntry(getCurrentIndex());
    return entry ? entry->title : std::string_view();
}

void COptionMenu::checkEntry(int index, bool checked) {
    if (getEntry(index)) entries[static_cast<std::size_t>(index)].checked = checked;
}

void COptionMenu::checkEntryAlone(int index) {
    for (int i = 0; i < getNbEntries(); ++i) checkEntry(i, i == index);
}

std::vector<CMenuItem> COptionMenu::entriesAsShown() const {
    std::vector<CMenuItem> shown = entries;
    if ((getStyle() & kMultipleCheckStyle) == kMultipleCheckStyle) return shown;

    const int ticked = getStyle() & kCheckStyle ? getCurrentIndex() : -1;
    int index = 0;
    for (CMenuItem& entry : shown) entry.checked = index++ == ticked;
    return shown;
}

void COptionMenu::draw(CDrawContext* context) {
    drawWithText(context, getCurrentTitle(), popup ? openBackground.get() : nullptr);
}

CMouseEventResult COptionMenu::onMouseDown(CPoint /*where*/, int buttons) {
    if (!(buttons & (kLButton | kRButton))) return kMouseEventNotHandled;
    takeFocus();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int COptionMenu::onKeyDown(const VstKeyCode& key) {
    return popup ? popup->onKeyDown(key) : kKeyNotHandled;
}

void COptionMenu::takeFocus() {
    if (popup || entries.empty() || !claimFocus()) return;
    CFrame* frame = getFrame();

    // A menu that ticks nothing is a list of commands, none of which is more current than another.
    const int current = getStyle() & kCheckStyle ? getCurrentIndex() : PopupMenu::kNoEntry;
    popup = std::make_unique<PopupMenu>(entriesAsShown(), current, getFrameRect(), *frame);
    frame->setModalView(popup.get());
    invalid();
}

void COptionMenu::looseFocus() {
    if (!popup) return;
    const int choice = popup->getChoice();
    popup.reset();
    invalid();

    // The entries may have been replaced while the menu was open.
    if (!getEntry(choice)) return;
    beginEdit();
    setValue(static_cast<float>(choice));
    notifyListener();
    endEdit();
}

void COptionMenu::removed() {
    popup.reset();
    CParamDisplay::removed();
}
