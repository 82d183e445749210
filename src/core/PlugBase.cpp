/*
 * Sets up an effect with two inputs and two outputs and answers the host's questions about its
 * pins and vendor. The three render calls differ only in sample type and in the accumulate value
 * they pass to the subclass, and each then counts its frames. Changes of sample rate and resuming
 * end in updateDSP, which a subclass fills in.
 */
#include "core/PlugBase.h"

#include <cmath>
#include <string>

#include "core/Text.h"
#include "core/WheelHook.h"
#include "vst/AEffEditor.h"

namespace fenwix {

namespace {

constexpr int kChannelsPerSide = 2;

/// `side` is "Input" or "Output".
void describePin(VstPinProperties& pin, const std::string& side, int index, int channels) {
    // Hosts count from 0 and the label from 1, so index 0 reads "Input 1".
    copyText(pin.label, sizeof pin.label, side + " " + std::to_string(index + 1));
    pin.flags = kPinActive | kPinUseSpeaker | (channels == 2 ? kPinStereo : 0);
    pin.arrangement = channels == 1 ? kSpeakersMono : kSpeakersStereo;
}

}  // namespace

PlugBase::PlugBase(audioMasterCallback audioMaster)
    : AudioEffectX(audioMaster, kNumPrograms, kNumParams) {
    record.numInputs = kChannelsPerSide;
    record.numOutputs = kChannelsPerSide;
    record.flags |= kEffectCanReplacing | kEffectCanDoubleReplacing;
    record.uniqueID = vstCode("Fnwx");

    const ProgramRecord initial{.values = currentValues()};
    // All 20 programs and 8 slots start as the same defaults, so switching between untouched ones
    // changes no value.
    programs.fill(initial);
    abSlots.fill(initial);

    // That host sends the wheel as a vendor-specific message, so a hook would deliver it twice.
    if (getHostVendorString() == "Steinberg") useWheelHook = false;
}

void PlugBase::setSampleRate(float rate) {
    // No filter can be designed for such a rate, so the last one that can stays.
    if (!std::isfinite(rate) || rate <= 0.0f) return;
    const auto held = holdControls();
    // The rate is stored before updateDSP, which may ask for it.
    AudioEffectX::setSampleRate(rate);
    updateDSP(false);
}

// Plug overrides this without calling it and repeats both steps, so a change here does not reach
// Plug.
void PlugBase::resume() {
    const auto held = holdControls();
    callHost(kHostWantEvents, 0, 1);
    updateDSP(true);
}

void PlugBase::processReplacing(float** inputs, float** outputs, int frames) {
    processFloat(inputs, outputs, frames, 0.0f);
    countFrames(frames);
}

void PlugBase::processDoubleReplacing(double** inputs, double** outputs, int frames) {
    processDouble(inputs, outputs, frames, 0.0f);
    countFrames(frames);
}

void PlugBase::process(float** inputs, float** outputs, int frames) {
    processFloat(inputs, outputs, frames, 1.0f);
    countFrames(frames);
}

void PlugBase::countFrames(int frames) {
    static_assert(decltype(processedSamples)::is_always_lock_free);
    // Relaxed order is enough for a plain count that publishes no other data. A negative count
    // would be converted to a huge unsigned number and turn the counter back.
    if (frames > 0) processedSamples.fetch_add(frames, std::memory_order_relaxed);
}

bool PlugBase::getVendorString(char* text) const {
    copyText(text, kVstTextCapacity, "Talmiron");
    return true;
}

bool PlugBase::getInputProperties(int index, VstPinProperties* pin) {
    if (index < 0 || index >= record.numInputs) return false;

    describePin(*pin, "Input", index, record.numInputs);
    // These corrections must follow describePin, which writes the flags and the arrangement afresh
    // and knows only mono and stereo.
    if (record.numInputs == 3) pin->arrangement = kSpeakersLeftRightSurround;
    if (record.numInputs == 4) pin->arrangement = kSpeakersQuadro;
    if (getHostVendorString() == "Ableton") pin->flags &= ~kPinUseSpeaker;
    return true;
}

bool PlugBase::getOutputProperties(int index, VstPinProperties* pin) {
    if (index < 0 || index >= record.numOutputs) return false;

    describePin(*pin, "Output", index, record.numOutputs);
    return true;
}

int PlugBase::vendorSpecific(int sender, std::intptr_t message, void*, float opt) {
    // The sender code is accepted in two spellings. The answer is 1 only if an editor exists and
    // its onWheel reports the wheel as used.
    const bool isWheel =
        (sender == vstCode("stCA") || sender == vstCode("stCa")) && message == vstCode("Whee");
    return isWheel && getEditor() && getEditor()->onWheel(opt) ? 1 : 0;
}

}  // namespace fenwix
