/*
 * Gives the core tests effects that need neither a real host nor a window, and short ways to set,
 * save, load and play them. A test either uses a SilentEffect, which runs no audio, or lets the
 * fixture make a whole equaliser whose editor is a FakeEditor. Both report to the recording host,
 * and both keep lists of the calls they get, which a test reads afterwards. The helpers for chunks
 * and audio go through the same calls that a host would make.
 */
#pragma once

#include <gmock/gmock.h>

#include <cstddef>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/Plug.h"
#include "core/SettingsStore.h"
#include "support/RecordingHost.h"
#include "vst/AEffEditor.h"
#include "win32/Clock.h"

namespace fenwix::test {

/// An effect without sound, which records how it is asked to update.
class SilentEffect : public PlugBaseJSON {
public:
    SilentEffect() : PlugBaseJSON(RecordingHost::callback) { setABParameterIndex(kABBank); }

    void updateDSP(bool force) override { updates.push_back(force); }

    using PlugBaseJSON::abAutomation;
    using PlugBaseJSON::abSlots;
    using PlugBaseJSON::currentValues;
    using PlugBaseJSON::programs;

    /// Whether each update was forced.
    std::vector<bool> updates;

private:
    // Leaves the buffers as they are.
    void processDouble(double**, double**, int, float) override {}
    void processFloat(float**, float**, int, float) override {}
};

/// An editor without a window. It records what it is told and, like the real one, keeps the
/// current program and A/B slot in a bank's "settings".
class FakeEditor : public AEffEditor, public EffectEditor {
public:
    // Registers itself with the effect, so a test can get it back through editorOf.
    explicit FakeEditor(PlugBase& owner) : AEffEditor(&owner), owner(owner) {
        owner.setEditor(this);
    }
    ~FakeEditor() override {
        // Lets a test see when, or whether, the editor is destroyed.
        if (onDestruction) onDestruction();
    }

    static EffectEditor* make(Plug& effect) { return new FakeEditor(effect); }

    void setParameter(int index, float value) override { values.emplace_back(index, value); }
    // Claims the wheel for positive distances only, so a test can have it both taken and declined.
    bool onWheel(float distance) override { return distance > 0.0f; }
    void preferencesChanged() override { ++preferenceChanges; }
    void programChanged(int program) override { programs.push_back(program); }

    void writeEditorState(JsonNode* root, bool) override {
        JsonNode* settings = jsonAddMember(root, "settings", jsonNewObject());
        jsonAddMember(settings, "currentAB", jsonNewNumber(owner.getABSlot()));
        jsonAddMember(settings, "currentPreset", jsonNewNumber(owner.getProgram()));
    }

    void readEditorState(JsonNode* root, bool isPreset) override {
        const JsonNode* settings = jsonMember(root, "settings");
        // A single preset must not move the current program or slot, and a bank without settings
        // leaves them alone.
        if (!settings || isPreset) return;
        owner.setProgramIndex(jsonMember(settings, "currentPreset")->intValue);
        owner.switchABSlot(jsonMember(settings, "currentAB")->intValue);
    }

    std::vector<std::pair<int, float>> values;
    std::vector<int> programs;
    int preferenceChanges = 0;
    std::function<void()> onDestruction;

private:
    // A plain reference, so the effect has to outlive its editor.
    PlugBase& owner;
};

/// For tests of the whole equaliser: fresh preferences, a recording host and a clock that stands.
class EqualiserTest : public testing::Test {
protected:
    // The clock and the host below are members, so both are in place before the preferences are
    // loaded.
    EqualiserTest() { settingsStore()->loadGlobals(); }

    static std::unique_ptr<Plug> makePlug() {
        return createEffectInstance(RecordingHost::callback, FakeEditor::make);
    }

    win32::FrozenClock clock;
    RecordingHost host;
};

inline FakeEditor& editorOf(PlugBase& effect) {
    // The cast is to a reference, so an editor of another kind throws std::bad_cast.
    return dynamic_cast<FakeEditor&>(*effect.getEditor());
}

inline void setReal(PlugBase& effect, int index, float real) {
    // The effect takes values in its normalised range, so the real one, in hertz or decibels for
    // example, is converted by the scale of that parameter first.
    effect.setParameter(index, effect.realToNormalised(index, real));
}

inline void switchOnBand(PlugBase& effect, int band, BandType type, float hertz, float decibels,
                         BandChannels channels = kChannelsBoth) {
    setReal(effect, bandParameter(band, kFieldChannels), static_cast<float>(channels));
    setReal(effect, bandParameter(band, kFieldType), static_cast<float>(type));
    setReal(effect, bandParameter(band, kFieldFrequency), hertz);
    setReal(effect, bandParameter(band, kFieldGain), decibels);
    // Comes last, so the band is on only once its other values are set.
    setReal(effect, bandParameter(band, kFieldState), kStateOn);
}

inline std::string chunkOf(AudioEffect& effect, bool isPreset = false) {
    void* data = nullptr;
    const int size = effect.getChunk(&data, isPreset);
    // Copies the bytes, so the result does not depend on what the effect later does with its own
    // block.
    return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

/// The bytes go in a block of exactly their size, so that a sanitizer sees any read past them.
inline int loadChunk(AudioEffect& effect, const std::string& chunk, bool isPreset = false) {
    const std::vector<char> bytes(chunk.begin(), chunk.end());
    return effect.setChunk(bytes.data(), static_cast<int>(bytes.size()), isPreset);
}

inline std::string programName(const PlugBase& effect, int program) {
    // Starts out as zeros, so the result is an empty string if no name is written.
    char name[kVstTextCapacity] = {};
    effect.getProgramNameIndexed(0, program, name);
    return name;
}

struct Stereo {
    std::vector<float> left;
    std::vector<float> right;

    // Compares sample by sample with no tolerance, for results that must be identical.
    bool operator==(const Stereo&) const = default;
};

/// The same quiet noise at every call, different on the two channels.
inline Stereo noise(int frames) {
    // Has its default seed each time, which makes the noise repeatable. The channels take turns at
    // it, so a longer signal begins with the same frames as a shorter one.
    std::minstd_rand random;
    std::uniform_real_distribution<float> sample(-0.1f, 0.1f);
    Stereo signal;
    for (int i = 0; i < frames; ++i) {
        signal.left.push_back(sample(random));
        signal.right.push_back(sample(random));
    }
    return signal;
}

inline Stereo render(AudioEffect& effect, Stereo signal) {
    float* buffers[] = {signal.left.data(), signal.right.data()};
    // Input and output are the same buffers, so the effect works in place on the copy taken by
    // value. The length comes from the left channel, and the right must be no shorter.
    effect.processReplacing(buffers, buffers, static_cast<int>(signal.left.size()));
    return signal;
}

}  // namespace fenwix::test
