#pragma once

#include <cstdint>

#include "vst/VstKeyCode.h"

class AudioEffect;

/// A rectangle in the editor's window, in pixels.
struct ERect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;
};

/// The base of an effect's editor. It exists as long as its effect; its window comes and goes.
/// Control thread.
class AEffEditor {
public:
    /// `effect` may be null. The editor becomes the effect's with AudioEffect::setEditor.
    explicit AEffEditor(AudioEffect* effect) : effect(effect) {}

    /// An editor that its effect did not destroy, as when its constructor throws, withdraws here.
    virtual ~AEffEditor();

    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    AudioEffect* getEffect() const { return effect; }

    /// Points `*rect` at the editor's own rectangle, or at null and answers false.
    virtual bool getRect(ERect** rect);

    /// Remembers the native parent window. Answers whether a window was opened in it.
    virtual bool open(void* parentWindow);
    virtual void close() { systemWindow = nullptr; }

    virtual void idle() {}
    virtual void draw(ERect* /*area*/) {}

    /// The effect's parameter, or the GUI tag, `index` has a new value.
    virtual void setParameter(int /*index*/, float /*value*/) {}

    /// These answer whether the editor used the input. `distance` counts notches of the wheel.
    virtual bool onKeyDown(VstKeyCode& /*key*/) { return false; }
    virtual bool onKeyUp(VstKeyCode& /*key*/) { return false; }
    virtual bool onWheel(float /*distance*/) { return false; }

protected:
    AudioEffect* effect;
    void* systemWindow = nullptr;
};
