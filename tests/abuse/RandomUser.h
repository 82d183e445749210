#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "abuse/Chance.h"
#include "editor/EQGraph.h"
#include "support/EditorFixture.h"

namespace fenwix::test {

/// Someone who presses, turns and types at random, but mostly where there is something to hit. The
/// editor may be closed at any time.
class RandomUser {
public:
    RandomUser(TestEditor& shown, Chance& chance) : shown(shown), chance(chance) {}

    /// Causes one event or a short run of them.
    void act();

    /// Releases every button and key, leaves any menu or entry and takes the pointer away.
    void letGo();

    int eventCount() const { return events; }

    /// How many presses have landed on each kind of thing.
    const std::map<std::string, int>& hits() const { return presses; }

private:
    std::vector<Move> makeMoves();
    EQGraph& graph() { return shown.control<EQGraph>(kGUIEQGraph); }

    CPoint pointer() const;
    CPoint pointIn(const CRect& rect);
    CPoint pointNear(CPoint point, int reach);
    CPoint target();
    CPoint handleTarget();
    CPoint tooltipTarget();
    CPoint controlTarget();
    std::string kindAt(CPoint point);

    MouseButton randomButton();
    void moveTo(CPoint point);
    void press(MouseButton button, int clickCount = 1);
    void releaseButtons();
    void click(MouseButton button, int clicks);
    void aimAndClick(int clicks);
    void openEntry();
    void closeSetupPage();
    void drag();
    void turnWheel();
    void changeModifiers();
    void pressKey(int key);
    void typeText();

    TestEditor& shown;
    Chance& chance;
    std::vector<Move> moves = makeMoves();
    std::set<MouseButton> heldButtons;
    std::optional<HeldKeys> modifiers;

    /// The band whose handle was aimed at last, and whose tooltip may be up.
    int aimedBand = 0;

    int events = 0;
    std::map<std::string, int> presses;
};

}  // namespace fenwix::test
