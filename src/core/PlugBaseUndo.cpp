/*
 * Records the value a parameter had before each gesture, and lets undo and redo swap it with the
 * present one. beginEdit adds the entry and endEdit removes it again if the value ended where it
 * began.
 */
#include <algorithm>
#include <iterator>

#include "core/PlugBase.h"

namespace fenwix {

bool PlugBase::beginEdit(int index) {
    const auto held = holdControls();
    if (isParameter(index)) undoStack.push_back({index, getParameter(index)});
    return AudioEffectX::beginEdit(index);
}

bool PlugBase::endEdit(int index) {
    const auto held = holdControls();
    // The search runs from the newest entry, since gestures on different parameters may overlap.
    const auto latest = std::find_if(undoStack.rbegin(), undoStack.rend(),
                                     [&](const UndoEntry& entry) { return entry.index == index; });
    if (latest != undoStack.rend() && latest->value == getParameter(index)) {
        // base() points one past the entry found, hence the step back.
        undoStack.erase(std::prev(latest.base()));
    }
    updateDSP(true);
    return AudioEffectX::endEdit(index);
}

void PlugBase::undo() {
    stepHistory(undoStack, redoStack);
}

void PlugBase::redo() {
    stepHistory(redoStack, undoStack);
}

bool PlugBase::canUndo() const {
    const auto held = holdControls();
    return !undoStack.empty();
}

bool PlugBase::canRedo() const {
    const auto held = holdControls();
    return !redoStack.empty();
}

void PlugBase::clearUndoHistory() {
    const auto held = holdControls();
    undoStack.clear();
    redoStack.clear();
}

void PlugBase::stepHistory(std::vector<UndoEntry>& from, std::vector<UndoEntry>& to) {
    const auto held = holdControls();
    if (from.empty()) return;

    const UndoEntry entry = from.back();
    // Undoing an entry of 0.5 while the parameter is at 0.7 leaves 0.7 for redo.
    to.push_back({entry.index, getParameter(entry.index)});
    from.pop_back();
    setAsGesture(entry.index, entry.value);
}

}  // namespace fenwix
