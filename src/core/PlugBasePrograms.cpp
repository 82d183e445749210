/*
 * Makes a program or an A/B slot current by replaying its stored values through the ordinary
 * parameter path. loadState brackets the replay, so the DSP is updated once, after the last value.
 * The program and the slot share the live values: loading either one also overwrites the current
 * other.
 */
#include <utility>

#include "core/PlugBase.h"
#include "core/Text.h"

namespace fenwix {

namespace {

bool isABSlot(int slot) {
    return slot >= 0 && slot < kNumABSlots;
}

/// Sets a flag for as long as it lives, then puts back what it found.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag(flag), before(std::exchange(flag, true)) {}
    ~RaisedFlag() { flag = before; }

    // A copy would put the flag back a second time, when it too is destroyed.
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& flag;
    bool before;
};

}  // namespace

void PlugBase::loadState(const std::function<void()>& load) {
    const auto held = holdControls();
    {
        const RaisedFlag loading(stateLoading);
        load();
    }
    // The inner block has ended, so the flag is back to what it was. When setChunk's load calls
    // setProgram, the inner loadState still finds it set and leaves the update to the outer one.
    if (!stateLoading) updateDSP(true);
}

void PlugBase::setProgram(int program) {
    const auto held = holdControls();
    if (!isProgram(program)) return;

    loadState([&] {
        // This has to come before the loop, because storeParameter writes into the current program
        // and would otherwise overwrite the one being left.
        currentProgram = program;
        for (int index = 0; index < kNumParams; ++index) {
            setAsGesture(index, programs[program].values[index]);
        }
    });

    // Controls that depend on several parameters see the finished state only now.
    for (int index = 0; index < kNumParams; ++index) tellEditor(index, getParameter(index));
}

void PlugBase::setProgramIndex(int program) {
    const auto held = holdControls();
    // Only the index moves. The live values stay, and the next stored parameter goes into the new
    // program.
    if (isProgram(program)) currentProgram = program;
}

void PlugBase::setProgramName(const char* name) {
    const auto held = holdControls();
    setProgramNameIndexed(name, currentProgram);
}

void PlugBase::setProgramNameIndexed(const char* name, int index) {
    const auto held = holdControls();
    if (!name || !isProgram(index)) return;
    copyText(programs[index].name, ProgramRecord::kNameCapacity, name);
}

void PlugBase::getProgramName(char* text) const {
    const auto held = holdControls();
    getProgramNameIndexed(0, currentProgram, text);
}

bool PlugBase::getProgramNameIndexed(int, int index, char* text) const {
    const auto held = holdControls();
    if (!isProgram(index)) return false;
    copyText(text, ProgramRecord::kNameCapacity, programs[index].name);
    return true;
}

void PlugBase::switchABSlot(int slot) {
    const auto held = holdControls();
    if (!isABSlot(slot)) return;

    loadState([&] {
        // Set first for the same reason as currentProgram: each value is stored into the current
        // slot.
        currentABSlot = slot;
        for (int index = 0; index < kNumParams; ++index) {
            const float value = abSlots[slot].values[index];
            if (abAutomation) {
                setAsGesture(index, value);
            } else {
                setParameter(index, value);
            }
        }
    });

    for (int index = 0; index < kNumParams; ++index) {
        // The selector is left out, because the value stored for it in the slot need not name that
        // slot.
        if (index != abParameterIndex) tellEditor(index, getParameter(index));
    }
}

int PlugBase::getABSlot() const {
    const auto held = holdControls();
    return currentABSlot;
}

void PlugBase::copyToABSlot(int slot) {
    const auto held = holdControls();
    if (isABSlot(slot)) abSlots[slot].values = currentValues();
}

}  // namespace fenwix
