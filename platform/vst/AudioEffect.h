#pragma once

#include <cstdint>

#include "vst/AEffect.h"

class AEffEditor;

/// The least size of any text buffer handed to an effect, its terminator included.
inline constexpr int kVstTextCapacity = 32;

/// The base of an effect: parameters, programs, state and audio, as a host drives them.
/// The three process calls run on the audio thread, everything else on the control thread.
/// Parameter values are normalised; text buffers hold kVstTextCapacity characters.
class AudioEffect {
public:
    /// `audioMaster` may be null, and the effect then runs without a host.
    AudioEffect(audioMasterCallback audioMaster, int numPrograms, int numParams);
    virtual ~AudioEffect();

    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    AEffect* getAeffect() { return &record; }
    const AEffect* getAeffect() const { return &record; }

    /// Carries out an EffectOpcode. Answers 0, also for one that it does not know.
    std::intptr_t dispatcher(int opcode, int index, std::intptr_t value, void* pointer, float opt);

    /// Called before audio starts, and again after the sample rate has changed.
    virtual void resume() {}
    virtual void setSampleRate(float rate) { sampleRate = rate; }
    float getSampleRate() const { return sampleRate; }
    int getBlockSize() const { return kBlockSize; }

    /// `inputs` and `outputs` hold one buffer for each channel, or null for an absent channel.
    virtual void processReplacing(float** /*inputs*/, float** /*outputs*/, int /*frames*/) {}
    virtual void processDoubleReplacing(double** /*inputs*/, double** /*outputs*/, int /*frames*/) {
    }
    virtual void process(float** /*inputs*/, float** /*outputs*/, int /*frames*/) {}

    virtual void setParameter(int /*index*/, float /*value*/) {}
    virtual float getParameter(int /*index*/) const { return 0.0f; }

    /// Sets the parameter and has the host record the change.
    virtual void setParameterAutomated(int index, float value);

    virtual void getParameterLabel(int /*index*/, char* /*text*/) const {}
    virtual void getParameterDisplay(int /*index*/, char* /*text*/) const {}
    virtual void getParameterName(int /*index*/, char* /*text*/) const {}

    int getProgram() const { return currentProgram; }
    virtual void setProgram(int program) { currentProgram = program; }
    virtual void setProgramName(const char* /*name*/) {}
    virtual void getProgramName(char* /*text*/) const {}

    /// Points `*data` at the effect's state, which the effect owns, and answers its size in bytes.
    virtual int getChunk(void** /*data*/, bool /*isPreset*/) { return 0; }

    /// Restores a state from getChunk. Answers 0 when it cannot be read.
    virtual int setChunk(const void* /*data*/, int /*size*/, bool /*isPreset*/) { return 0; }

    AEffEditor* getEditor() const { return editor; }

    /// Takes ownership of `newEditor`, which may be null, and destroys the editor it replaces.
    void setEditor(AEffEditor* newEditor);

protected:
    /// Sends a HostOpcode. Answers 0 without a host.
    std::intptr_t callHost(int opcode, int index = 0, std::intptr_t value = 0,
                           void* pointer = nullptr, float opt = 0.0f);

    AEffect record;
    int currentProgram = 0;

private:
    friend class AEffEditor;

    static constexpr int kBlockSize = 1024;

    /// Lets go of the editor without destroying it.
    AEffEditor* releaseEditor();

    audioMasterCallback audioMaster;
    AEffEditor* editor = nullptr;
    float sampleRate = 44100.0f;
};
