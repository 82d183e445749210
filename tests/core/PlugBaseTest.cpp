/*
 * Drives a SilentEffect the way a host, an editor and a user do, and checks what each of them is
 * told. The fixture collects three records: calls to the host, values sent to the editor, and
 * updates requested of the effect. forgetCalls empties them after the preparation, so that a test
 * sees the results of its own step. A change lands in the current program and the current A/B slot
 * together, and a switch of either replaces the values as a whole. The undo tests use the same
 * fixture, mostly with edit() as one complete gesture.
 */
#include <cmath>
#include <vector>

#include "Effects.h"
#include "core/WheelHook.h"

namespace fenwix::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::Not;
using testing::Pair;

constexpr int kBandGain = bandParameter(0, kFieldGain);

/// The host echoes every automation, as the real one does.
class EffectBase : public testing::Test {
protected:
    // The members exist before this body runs, so whatever their construction recorded is dropped
    // here too.
    EffectBase() {
        host.echoes = true;
        forgetCalls();
    }

    void forgetCalls() {
        host.calls.clear();
        editor.values.clear();
        effect.updates.clear();
    }

    void edit(int index, float value) {
        effect.beginEdit(index);
        // The echoing host hands the value back to the effect during this call, inside the open
        // gesture.
        effect.setParameterAutomated(index, value);
        effect.endEdit(index);
    }

    // Reads the values at the moment of the call, so call it after the change whose host traffic
    // is to be compared.
    std::vector<HostCall> gestureForEveryParameter() const {
        std::vector<HostCall> calls;
        for (int i = 0; i < kNumParams; ++i) {
            calls.insert(calls.end(),
                         {HostCall::begin(i), HostCall::automate(i, effect.getParameter(i)),
                          HostCall::end(i)});
        }
        return calls;
    }

    // Members are constructed in this order: the host must be there before the effect, and the
    // editor needs the effect.
    RecordingHost host;
    SilentEffect effect;
    FakeEditor& editor = *new FakeEditor(effect);
};

using Undo = EffectBase;

TEST_F(EffectBase, ValueLandsUnclampedInTheCurrentProgramAndSlot) {
    effect.setProgram(2);
    effect.switchABSlot(4);
    forgetCalls();
    effect.setParameter(kGain, 1.5f);

    // The stored value stays at 1.5; only the conversion limits it, from -36 + 1.5 * 72 = 72 to
    // the maximum of 36.
    EXPECT_EQ(effect.getParameterReal(kGain), 36.0f);
    EXPECT_EQ(effect.programs[2].values[kGain], 1.5f);
    EXPECT_EQ(effect.abSlots[4].values[kGain], 1.5f);
    EXPECT_EQ(effect.programs[0].values[kGain], 0.5f);
    // False marks the change of a single value; loading a program or a slot records true instead.
    EXPECT_THAT(effect.updates, ElementsAre(false));
    EXPECT_THAT(editor.values, ElementsAre(Pair(kGain, 1.5f)));
    EXPECT_THAT(host.calls, IsEmpty());
}

TEST_F(EffectBase, WhatIsOutOfRangeOrNotFiniteChangesNothing) {
    effect.switchABSlot(1);
    const std::string before = chunkOf(effect);
    forgetCalls();

    // 300 lies beyond both the parameters and the 20 programs, so the same pair serves values and
    // names.
    for (const int outside : {-1, 300}) {
        effect.setParameter(outside, 0.25f);
        effect.setProgramNameIndexed("Lost", outside);
        EXPECT_EQ(effect.getParameter(outside), 0.0f);
        EXPECT_EQ(programName(effect, outside), "");
    }
    for (const int program : {-1, 20}) {
        effect.setProgram(program);
        effect.setProgramIndex(program);
    }
    for (const int slot : {-1, 8}) {
        effect.switchABSlot(slot);
        effect.copyToABSlot(slot);
    }
    for (const float value : {NAN, INFINITY, -INFINITY}) {
        // The selector must refuse such a value before deriving a slot number from it.
        effect.setParameter(kABBank, value);
        effect.setParameterAutomated(kGain, value);
    }

    EXPECT_EQ(chunkOf(effect), before);
    EXPECT_EQ(effect.getProgram(), 0);
    EXPECT_EQ(effect.getABSlot(), 1);
    EXPECT_THAT(host.calls, IsEmpty());
    // The editor is told of a parameter index even when it is out of range, but a value that is
    // not finite stops before reaching it.
    EXPECT_THAT(editor.values, ElementsAre(Pair(-1, 0.25f), Pair(300, 0.25f)));
}

TEST_F(EffectBase, ProgramLoadsAsOneChangeAndNeverSwitchesTheSlot) {
    effect.programs[3].values[kGain] = 0.25f;
    // As a live change this would select slot 7, since 0.9 * 8 is 7.2. As part of a program it is
    // only stored, and slot 0 stays current.
    effect.programs[3].values[kABBank] = 0.9f;
    effect.abAutomation = false;
    effect.setProgram(3);

    EXPECT_EQ(effect.getParameter(kGain), 0.25f);
    EXPECT_EQ(effect.getABSlot(), 0);
    EXPECT_EQ(effect.abSlots[0].values, effect.programs[3].values);
    // Turning abAutomation off silences slot switches, not program changes: the host still gets a
    // gesture for each parameter.
    EXPECT_EQ(host.calls, gestureForEveryParameter());
    EXPECT_THAT(effect.updates, ElementsAre(true));
    EXPECT_THAT(editor.values, Contains(Pair(kABBank, 0.9f)));
    EXPECT_FALSE(effect.canUndo());
}

TEST_F(EffectBase, SelectorSwitchesToTheSlotAsOneChange) {
    effect.setParameter(kGain, 0.75f);
    effect.copyToABSlot(3);
    // From here on slot 0 holds 0.1 and slot 3 the copied 0.75, so the gain tells which slot is
    // loaded.
    effect.setParameter(kGain, 0.1f);
    forgetCalls();
    // Eight slots share the range evenly: 3/8 * 8 = 3.
    effect.setParameter(kABBank, 3.0f / 8);

    EXPECT_EQ(effect.getABSlot(), 3);
    // The slot's values overwrite the current program too, which keeps the two in step.
    EXPECT_EQ(effect.programs[0].values[kGain], 0.75f);
    EXPECT_EQ(effect.getParameter(kABBank), 0.0f) << "the slot's own value for the selector";
    EXPECT_EQ(host.calls, gestureForEveryParameter());
    EXPECT_THAT(effect.updates, ElementsAre(true));
    EXPECT_THAT(editor.values, Contains(Pair(kGain, 0.75f)));
    EXPECT_THAT(editor.values, Not(Contains(Key(kABBank))));

    effect.abAutomation = false;
    forgetCalls();
    // 0.01 * 8 rounds down to slot 0. With abAutomation off, the host gets just the selector's own
    // automation and none of the loaded values.
    effect.setParameterAutomated(kABBank, 0.01f);

    EXPECT_EQ(effect.getParameter(kGain), 0.1f);
    EXPECT_THAT(host.calls, ElementsAre(HostCall::automate(kABBank, 0.01f)));
    EXPECT_EQ(effect.getParameter(kABBank), 0.01f) << "the echo names the slot now selected";
}

TEST_F(EffectBase, ProgramNamesKeep23Characters) {
    effect.setProgramIndex(19);
    effect.setProgramName("123456789012345678901234567890");
    EXPECT_EQ(programName(effect, 19), "12345678901234567890123");
    EXPECT_EQ(programName(effect, 0), "None");
}

TEST_F(EffectBase, DescribesItselfToEachHostInItsOwnWay) {
    const AEffect& record = *effect.getAeffect();
    // Hosts find the plug-in of a saved project by this ID, so a change would cut those projects
    // off from it.
    EXPECT_EQ(record.uniqueID, 0x466E7778);
    EXPECT_EQ(record.flags, 0x1031);

    VstPinProperties pin;
    EXPECT_FALSE(effect.getInputProperties(2, &pin));
    ASSERT_TRUE(effect.getInputProperties(0, &pin));
    EXPECT_STREQ(pin.label, "Input 1");
    EXPECT_EQ(pin.flags, 7);
    EXPECT_EQ(pin.arrangement, kSpeakersStereo);

    // The vendor is asked for again at each query, so the effect that already exists changes its
    // answer. Only the input pins differ; outputs keep 7.
    host.vendor = "Ableton";
    effect.getInputProperties(0, &pin);
    EXPECT_EQ(pin.flags, 3);
    effect.getOutputProperties(1, &pin);
    EXPECT_STREQ(pin.label, "Output 2");
    EXPECT_EQ(pin.flags, 7);

    // A global that constructing an effect under the other vendor turns off. The exchange below
    // reads it and sets it back to true for the tests that follow.
    EXPECT_TRUE(useWheelHook);
    host.vendor = "Steinberg";
    SilentEffect withoutEditor;
    EXPECT_FALSE(std::exchange(useWheelHook, true));
    // An effect without an editor does not handle the message. The next three calls go to the one
    // that has an editor and vary the codes and the amount.
    EXPECT_EQ(withoutEditor.vendorSpecific(vstCode("stCA"), vstCode("Whee"), nullptr, 1), 0);
    EXPECT_EQ(effect.vendorSpecific(vstCode("stCa"), vstCode("Whee"), nullptr, 1), 1);
    EXPECT_EQ(effect.vendorSpecific(vstCode("stCA"), vstCode("Whee"), nullptr, -1), 0);
    EXPECT_EQ(effect.vendorSpecific(vstCode("stCA"), 0, nullptr, 1), 0);
}

TEST_F(Undo, StepsBackAndForthAsGesturesThatTheHostRecords) {
    edit(kBandGain, 0.7f);
    forgetCalls();
    effect.undo();
    // One gesture made one step, so this second call finds nothing and must not reach the host.
    effect.undo();

    EXPECT_EQ(effect.getParameter(kBandGain), 0.5f);
    EXPECT_THAT(host.calls,
                ElementsAre(HostCall::begin(kBandGain), HostCall::automate(kBandGain, 0.5f),
                            HostCall::end(kBandGain)));

    effect.redo();
    EXPECT_EQ(effect.getParameter(kBandGain), 0.7f);
    EXPECT_TRUE(effect.canUndo());
    EXPECT_FALSE(effect.canRedo());
}

TEST_F(Undo, GestureThatEndsWhereItBeganLeavesNoStep) {
    effect.beginEdit(kBandGain);
    effect.setParameter(kBandGain, 0.9f);
    // A complete gesture inside another one, moving by the smallest step a float can make. It
    // still counts as a change, because values are compared without tolerance.
    edit(kGain, std::nextafter(0.5f, 1.0f));
    effect.setParameter(kBandGain, 0.5f);
    effect.endEdit(kBandGain);
    EXPECT_TRUE(effect.updates.back());

    // This control lies outside the parameters: its gesture goes to the host but adds no step, so
    // the undo below reverts the gain.
    edit(kGUIPresetPage, 1.0f);
    EXPECT_EQ(host.calls.back(), HostCall::end(kGUIPresetPage));

    effect.undo();
    EXPECT_EQ(effect.getParameter(kGain), 0.5f);
    EXPECT_FALSE(effect.canUndo());
}

TEST_F(Undo, SecondGestureOnOneParameterKeepsTheFirstStep) {
    // The second gesture ends on the value that the first began with, which only the older
    // entry holds.
    edit(kBandGain, 0.7f);
    edit(kBandGain, 0.5f);

    // The values ran 0.5, 0.7, 0.5, so each undo must show the value before its own gesture.
    effect.undo();
    EXPECT_EQ(effect.getParameter(kBandGain), 0.7f);
    effect.undo();
    EXPECT_EQ(effect.getParameter(kBandGain), 0.5f);
    EXPECT_FALSE(effect.canUndo());
}

TEST_F(Undo, NewEditLeavesTheRedoStepsAlone) {
    for (const float value : {0.1f, 0.2f, 0.3f}) edit(kGain, value);
    // Two steps back from 0.3 leave 0.1 current, with 0.2 and 0.3 waiting to be redone. The edit
    // to 0.9 does not discard them, so redo then jumps from 0.9 to 0.2.
    effect.undo();
    effect.undo();
    edit(kGain, 0.9f);

    effect.redo();
    EXPECT_EQ(effect.getParameter(kGain), 0.2f);
    effect.redo();
    EXPECT_EQ(effect.getParameter(kGain), 0.3f);

    // Moves one step to the redo side, so that clearing has something to remove in both
    // directions.
    effect.undo();
    effect.clearUndoHistory();
    EXPECT_FALSE(effect.canUndo() || effect.canRedo());
}

}  // namespace
}  // namespace fenwix::test
