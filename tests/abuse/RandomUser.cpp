/*
 * Simulates a user by sending random pointer, button, wheel and key events to the test window. An
 * act picks a move, most moves pick a target from what the editor currently shows, and each press
 * is first classified by what lies under the pointer. Held buttons and modifiers persist between
 * acts, so one act may begin a drag that later ones continue. The editor can vanish between acts,
 * so code that needs its frame checks for it first.
 */
#include "abuse/RandomUser.h"

#include <utility>

#include "gui/iControl.h"
#include "vstgui/EntryField.h"

namespace fenwix::test {
namespace {

// Includes text that is hard to parse: 1e38 still fits a float, -1e999 overflows even a double,
// and \xE9 on its own is not valid UTF-8.
constexpr const char* kTexts[] = {"0",   "-3.5", "1k",  "12000", "1e38", "-1e999", "nan",
                                  "inf", "A4",   "C#9", "Bb-2",  "",     " ",      "%s%n",
                                  ".",   "--",   "\"",  "\\",    "\xE9", "1,5 dB"};

// Return and Down are listed twice to double their odds.
constexpr int kKeys[] = {VK_RETURN, VK_RETURN, VK_ESCAPE, VK_TAB, VK_BACK, VK_DELETE, VK_HOME,
                         VK_END,    VK_LEFT,   VK_RIGHT,  VK_UP,  VK_DOWN, VK_DOWN,   'A'};

/// The pages of the layout, by what they hold.
const std::map<int, std::string> kPageNames = {{kGUIBox2, "top bar"},
                                               {kGUIConsole, "console"},
                                               {kGUIPresetBox, "preset box"},
                                               {kGUISetup, "setup page"}};

CPoint toPoint(PlotPoint point) {
    return {static_cast<int>(point.x), static_cast<int>(point.y)};
}

}  // namespace

std::vector<Move> RandomUser::makeMoves() {
    // Runs while the members are being initialised, before the held buttons and modifiers exist.
    // The lambdas may therefore only be stored here, not called.
    return {
        {10, [this] { moveTo(target()); }},
        {10,
         [this] {
             moveTo(pointNear(pointer(), chance.among({2, 30, 300})));
         }},
        {24, [this] { aimAndClick(1); }},
        {9, [this] { aimAndClick(2); }},
        {12, [this] { drag(); }},
        {3, [this] { openEntry(); }},
        {3, [this] { closeSetupPage(); }},
        {3, [this] { press(randomButton()); }},
        {10, [this] { releaseButtons(); }},
        {10, [this] { turnWheel(); }},
        {8, [this] { changeModifiers(); }},
        {4, [this] { pressKey(chance.among(kKeys)); }},
        {1, [this] { typeText(); }},
    };
}

void RandomUser::act() {
    const CFrame* frame = shown.editor.getFrame();
    // The frame is null while the editor is closed. With no modal view the cast yields null, so
    // typing gets its extra share only while an entry is open.
    const bool canType = frame && dynamic_cast<const EntryField*>(frame->getModalView());
    if (canType && chance.oneIn(3)) return typeText();
    chance.makeOneOf(moves);
}

void RandomUser::letGo() {
    // Buttons and modifiers go first, so that Escape arrives as a plain key with no drag under
    // way.
    releaseButtons();
    modifiers.reset();
    pressKey(VK_ESCAPE);
    shown.window.moveAway();
}

CPoint RandomUser::pointer() const {
    const POINT point = shown.window.pointer();
    return {point.x, point.y};
}

CPoint RandomUser::pointIn(const CRect& rect) {
    return {chance.between(rect.left, rect.right), chance.between(rect.top, rect.bottom)};
}

CPoint RandomUser::pointNear(CPoint point, int reach) {
    // A reach of 30 around x = 100 gives a point between 70 and 130.
    return pointIn({point.x - reach, point.y - reach, point.x + reach, point.y + reach});
}

CPoint RandomUser::target() {
    const CFrame* frame = shown.editor.getFrame();
    // Reaches to negative coordinates, so some points lie outside the window. With the editor
    // closed, this is the sole kind of target.
    if (!frame || chance.oneIn(40)) return pointIn({-300, -300, 1700, 1000});
    if (const CView* modal = frame->getModalView(); modal && !chance.oneIn(5)) {
        return pointIn(modal->getViewSize());
    }

    CPoint point;
    chance.makeOneOf({{5, [&] { point = handleTarget(); }},
                      {6, [&] { point = tooltipTarget(); }},
                      {7, [&] { point = controlTarget(); }},
                      {2, [&] { point = pointIn(frame->getSize()); }}});
    return point;
}

CPoint RandomUser::handleTarget() {
    const int first = chance.below(kNumBands);
    // Starts at a random band and wraps round, stopping at the first that exists. If none does,
    // aimedBand ends up just before the starting one, and its position is used all the same.
    for (int step = 0; step < kNumBands; ++step) {
        aimedBand = (first + step) % kNumBands;
        if (Band::read(shown.plug, aimedBand).exists()) break;
    }
    const Band band = Band::read(shown.plug, aimedBand);
    const PlotPoint handle = band.getBandPosition(shown.plug, graph().getPlot()).handle;
    // The handle's position is relative to the graph, so the graph's corner is added. The few
    // pixels of scatter make some aims a little off centre.
    return pointNear(graph().getFrameRect().topLeft() + toPoint(handle), 4);
}

CPoint RandomUser::tooltipTarget() {
    // A tooltip comes up when the pointer touches its handle.
    if (chance.oneIn(2)) moveTo(handleTarget());

    const Plot& plot = graph().getPlot();
    const Band band = Band::read(shown.plug, aimedBand);
    const TooltipLayout layout =
        TooltipLayout::layoutTooltip(band, band.getBandPosition(shown.plug, plot).handle,
                                     graph().getPreferences().tooltipStyle(), plot);
    return graph().getFrameRect().topLeft() + pointIn(chance.among(layout.fields));
}

CPoint RandomUser::controlTarget() {
    // Pages are in the list too, but without a place in the frame.
    const CControl* control = nullptr;
    // Ends only if some control has a frame, so callers need an open editor. target() sees to
    // that.
    while (!control || !control->getFrame()) {
        control = shown.editor.getControl(chance.below(shown.editor.getControlCount()));
    }
    return pointIn(control->getFrameRect());
}

std::string RandomUser::kindAt(CPoint point) {
    CFrame* frame = shown.editor.getFrame();
    // While a drag is on, a further press belongs to the drag and not to what lies under it.
    if (!frame || frame->isDragging()) return "other";
    if (const CView* modal = frame->getModalView()) {
        if (!modal->getViewSize().contains(point)) return "other";
        return dynamic_cast<const EntryField*>(modal) ? "entry" : "menu";
    }

    CView* view = frame->getViewAt(point, true);
    if (view == &graph()) {
        // The order decides overlaps: a tooltip field counts as such even where it covers the
        // overview or a handle.
        if (graph().getParameterAtPoint(point.x, point.y) >= 0) return "tooltip field";
        if (point.y >= graph().getFrameRect().top + graph().getPlot().plotHeight) return "overview";
        return graph().getSelectedBand() == kNoBand ? "plot" : "handle";
    }
    // Climbs from the innermost view to its parents until one is a known page, so a press on a
    // knob inside the console counts as console.
    for (; view; view = view->getParentView()) {
        const auto* page = dynamic_cast<const iControl*>(view);
        if (page && kPageNames.contains(page->getTag())) return kPageNames.at(page->getTag());
    }
    return "other";
}

MouseButton RandomUser::randomButton() {
    // Three quarters of the presses are left, a quarter times four fifths, or 20 percent, are
    // right, and the other 5 percent are split among the rest.
    if (!chance.oneIn(4)) return MouseButton::Left;
    if (!chance.oneIn(5)) return MouseButton::Right;
    return chance.among({MouseButton::Middle, MouseButton::Back, MouseButton::Forward});
}

void RandomUser::moveTo(CPoint point) {
    shown.window.moveTo({point.x, point.y});
    ++events;
}

void RandomUser::press(MouseButton button, int clickCount) {
    // A button that is already down cannot go down again, so this does nothing and counts no
    // event.
    if (!heldButtons.insert(button).second) return;
    // The kind is taken before the press, which may itself open a menu or start a drag and so
    // change the answer.
    ++presses[kindAt(pointer())];
    win32::pressButton(button, clickCount);
    shown.window.pump();
    ++events;
}

void RandomUser::releaseButtons() {
    // The set is emptied before the first release is sent, and the loop runs over the old content.
    // Each release counts as an event.
    for (const MouseButton button : std::exchange(heldButtons, {})) {
        shown.window.release(button);
        ++events;
    }
}

void RandomUser::aimAndClick(int clicks) {
    // Now and then buttons stay down, so that the click comes in the middle of a drag.
    if (!chance.oneIn(8)) releaseButtons();
    if (!chance.oneIn(8)) moveTo(target());
    click(randomButton(), clicks);
}

void RandomUser::click(MouseButton button, int clicks) {
    for (int count = 1; count <= clicks; ++count) {
        // The count tells the window which click of a double click this is. The release in between
        // is needed, or press would ignore the second one.
        press(button, count);
        releaseButtons();
    }
}

/// Entries are the hardest to open by luck.
void RandomUser::openEntry() {
    if (!shown.editor.getFrame()) return;
    releaseButtons();
    modifiers.reset();
    const CRect control = shown.control(chance.among<int>({kWidth, kGUIPresetMenu})).getFrameRect();
    // Aims at the width control or the preset menu, or else at a tooltip field. tooltipTarget may
    // move the pointer to a handle on the way.
    moveTo(chance.oneIn(3) ? pointIn(control) : tooltipTarget());
    click(chance.oneIn(6) ? MouseButton::Right : MouseButton::Left, 2);
}

/// The page covers most of the graph, and would otherwise get half of all the presses.
void RandomUser::closeSetupPage() {
    if (!shown.editor.getFrame() || shown.control(kGUISetup).getValue() == 0) return;
    moveTo(pointIn(shown.control(kGUISetup).getFrameRect()));
    click(MouseButton::Left, 1);
}

/// The button stays down, so that whatever comes next happens in the middle of the drag.
void RandomUser::drag() {
    releaseButtons();
    moveTo(target());
    press(randomButton());
    const int reach = chance.among({3, 40, 40, 900});
    // Each move starts from where the last one ended, so the steps add up: three with a reach of
    // 900 can go up to 2700 pixels along an axis.
    for (int left = chance.between(1, 3); left > 0; --left) moveTo(pointNear(pointer(), reach));
}

void RandomUser::turnWheel() {
    if (chance.oneIn(2)) moveTo(target());
    // Besides whole notches of 120 there are a tiny step, none at all, and 32767, the largest that
    // fits a signed 16-bit number in either direction.
    const int delta = chance.among({WHEEL_DELTA, WHEEL_DELTA, 1, 0, 10 * WHEEL_DELTA, 32767});
    const int direction = chance.among({-1, 1});
    for (int left = chance.between(1, 3); left > 0; --left) {
        win32::turnWheel(direction * delta);
        shown.window.pump();
        ++events;
    }
}

void RandomUser::changeModifiers() {
    // The old keys are let go before new ones are pressed, and half the time none follow.
    modifiers.reset();
    ++events;
    if (chance.oneIn(2)) return;
    const int first = chance.among({VK_SHIFT, VK_CONTROL, VK_MENU, VK_LWIN});
    // When both are the same, one key is named twice, so HeldKeys has to accept duplicates.
    const int second = chance.among({first, first, int{VK_CONTROL}, int{VK_SHIFT}});
    modifiers.emplace(std::initializer_list<int>{first, second});
}

void RandomUser::pressKey(int key) {
    shown.window.key(key);
    ++events;
}

void RandomUser::typeText() {
    // More than any entry holds.
    constexpr int kOverlong = 300;
    shown.window.type(chance.oneIn(30) ? std::string(kOverlong, '9') : chance.among(kTexts));
    ++events;
    // Otherwise the text stays unconfirmed, and the next act meets an entry that is still open.
    if (!chance.oneIn(3)) pressKey(VK_RETURN);
}

}  // namespace fenwix::test
