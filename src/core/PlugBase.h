#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "core/AuWrappableInterface.h"
#include "core/ParameterIds.h"
#include "core/ParameterTable.h"
#include "vst/AudioEffectX.h"

namespace fenwix {

/// One normalised value for each parameter.
using ParameterValues = std::array<float, kNumParams>;

/// A program or an A/B slot.
struct ProgramRecord {
    static constexpr int kNameCapacity = 24;

    char name[kNameCapacity] = "None";
    ParameterValues values{};
};

/// The normalised value that a parameter had before an edit, or before an undo.
struct UndoEntry {
    int index;
    float value;
};

/// An effect driven by parameters, with programs, A/B slots, undo and host automation.
///
/// Given an index, program or slot out of range, getters answer 0 or write nothing, and setters do
/// nothing. Text buffers hold kVstTextCapacity characters. Control thread, except where noted. The
/// host may answer any automation by setting that parameter again before it returns.
///
/// There are two control threads: the host's UI thread, which owns the editor, and its automation
/// thread, which may set parameters, and so switch A/B slots, at any moment. Each control-side
/// operation holds off the other thread while it runs; only the UI thread tells the editor's views.
class PlugBase : public AudioEffectX, public AuWrappableInterface {
public:
    /// What a meter that does not exist reads.
    static constexpr float kNoMeter = -1.0f;

    explicit PlugBase(audioMasterCallback audioMaster);

    /// Keeps the other control thread out for as long as it lives, so that several operations
    /// make one step. The operations below take it themselves. Never the audio thread.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> holdControls() const {
        return std::unique_lock(controlMutex);
    }

    /// Stores the value, unclamped, also in the current program and A/B slot, and tells the
    /// editor, which hears of GUI tags too. A value of the A/B parameter that names another slot
    /// switches to it instead. A value that is not finite is ignored.
    void setParameter(int index, float value) override;
    void setParameterAutomated(int index, float value) override;
    float getParameter(int index) const override;
    float getParameterDefault(int index) const override;
    virtual float getParameterReal(int index) const;
    virtual float realToNormalised(int index, float real) const;
    virtual float normalisedToReal(int index, float normalised) const;

    /// The number of positions: 0 for a continuous parameter and 1 for a switch.
    virtual int getParameterStepCount(int index) const;
    virtual int getParameterStepSize(int index) const;
    virtual bool isParameterSwitch(int /*index*/) const { return false; }

    void getParameterName(int index, char* text) const override;
    void getParameterLabel(int index, char* text) const override;
    void getParameterDisplay(int index, char* text) const override;

    /// `asNote` asks for a frequency as a musical note, where the effect knows how.
    virtual void getParameterText(int index, char* text, bool asNote) const;
    virtual void formatParameterValue(int index, float normalised, char* text, bool asNote) const;

    /// Loads a program into the parameters and the current A/B slot, with automation.
    void setProgram(int program) override;

    /// Makes a program the current one without loading it.
    virtual void setProgramIndex(int program);
    void setProgramName(const char* name) override;
    virtual void setProgramNameIndexed(const char* name, int index);
    void getProgramName(char* text) const override;
    bool getProgramNameIndexed(int category, int index, char* text) const override;

    /// Loads a slot into the parameters and the current program.
    virtual void switchABSlot(int slot);
    virtual void copyToABSlot(int slot);
    virtual int getABSlot() const;

    /// Names the parameter that selects the A/B slot; -1 for none.
    virtual void setABParameterIndex(int index) { abParameterIndex = index; }

    /// A gesture is one undo step, unless it ends where it began.
    bool beginEdit(int index) override;
    bool endEdit(int index) override;
    virtual void undo();
    virtual void redo();
    virtual bool canUndo() const;
    virtual bool canRedo() const;
    virtual void clearUndoHistory();

    void setSampleRate(float rate) override;
    void resume() override;

    /// Audio thread.
    void processReplacing(float** inputs, float** outputs, int frames) override;
    void processDoubleReplacing(double** inputs, double** outputs, int frames) override;
    void process(float** inputs, float** outputs, int frames) override;

    /// Moves the parameters into the signal processing. Unless forced, the costly part may be put
    /// off until an idleTick.
    virtual void updateDSP(bool /*force*/) {}
    virtual void idleTick() {}

    /// Levels are linear, with 1 at full scale. Any thread.
    virtual float getMeterLevel(int /*channel*/) const { return kNoMeter; }
    virtual float getGainReductionLevel(int /*channel*/) const { return kNoMeter; }
    virtual bool getClipFlag() const { return false; }
    virtual void setClipFlag(bool /*flag*/) {}

    virtual bool usesHostChannelCount() const { return false; }
    virtual void setSpareIndex(int index) { spareIndex = index; }

    bool getVendorString(char* text) const override;
    PlugCategory getPlugCategory() const override { return kCategoryEffect; }
    bool getInputProperties(int index, VstPinProperties* pin) override;
    bool getOutputProperties(int index, VstPinProperties* pin) override;
    int vendorSpecific(int sender, std::intptr_t message, void* pointer, float opt) override;

protected:
    /// Audio thread. `accumulate` is 1 when the host asked for the output to be added, else 0.
    virtual void processDouble(double** inputs, double** outputs, int frames, float accumulate) = 0;
    virtual void processFloat(float** inputs, float** outputs, int frames, float accumulate) = 0;

    ParameterValues currentValues() const;

    /// Runs `load`, which changes many parameters one by one. None of the mixtures on the way may
    /// be heard, so updateDSP is held back, then forced when the outermost load ends.
    void loadState(const std::function<void()>& load);

    /// Sets a parameter as one whole gesture for the host, leaving the undo history alone.
    void setAsGesture(int index, float value);

    /// Passes a value to the editor, if there is one.
    void tellEditor(int index, float value);

    ParameterTable params = gDefaultParameterTable;
    std::array<ProgramRecord, kNumPrograms> programs;
    std::array<ProgramRecord, kNumABSlots> abSlots;

    /// Whether an A/B switch automates every parameter.
    bool abAutomation = true;

    /// Frames rendered since a subclass last reset it. The audio thread adds to it.
    std::atomic<std::uint64_t> processedSamples{0};

    /// While updateDSP runs for the new value of one parameter, that parameter; -1 while it runs
    /// for anything else.
    int changedParameter = -1;

private:
    void storeParameter(int index, float value);
    void countFrames(int frames);
    void stepHistory(std::vector<UndoEntry>& from, std::vector<UndoEntry>& to);

    mutable std::recursive_mutex controlMutex;
    std::vector<UndoEntry> undoStack;
    std::vector<UndoEntry> redoStack;
    bool stateLoading = false;
    int currentABSlot = 0;
    int abParameterIndex = -1;
    int spareIndex = -1;
};

}  // namespace fenwix
