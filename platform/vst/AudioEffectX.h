#pragma once

#include <cstdint>
#include <string>

#include "vst/AudioEffect.h"

/// A block of MIDI events. No effect of ours looks inside one.
struct VstEvents;

/// The bits of VstPinProperties::flags.
inline constexpr int kPinActive = 1;
inline constexpr int kPinStereo = 2;
inline constexpr int kPinUseSpeaker = 4;

enum SpeakerArrangement : int {
    kSpeakersMono = 0,
    kSpeakersStereo = 1,
    kSpeakersLeftRightSurround = 7,
    kSpeakersQuadro = 11,
};

/// Describes one input or output channel.
struct VstPinProperties {
    char label[kVstTextCapacity] = {};
    int flags = 0;
    SpeakerArrangement arrangement = kSpeakersMono;
};

enum PlugCategory : int { kCategoryUnknown = 0, kCategoryEffect = 1 };

/// An effect that also reports edit gestures and describes itself. Control thread.
class AudioEffectX : public AudioEffect {
public:
    using AudioEffect::AudioEffect;

    /// Tell the host that the user has taken hold of, or let go of, a parameter. They answer
    /// whether the host took notice.
    virtual bool beginEdit(int index);
    virtual bool endEdit(int index);

    /// Tells the host to read the AEffect record again.
    bool ioChanged();

    /// The name of the host's maker; empty when the host gives none.
    std::string getHostVendorString();

    /// The calls that answer a bool say whether the effect did what was asked.
    virtual bool setBypass(bool /*onOff*/) { return false; }
    virtual bool getProgramNameIndexed(int /*category*/, int /*index*/, char* /*text*/) const {
        return false;
    }
    virtual bool getInputProperties(int /*index*/, VstPinProperties* /*pin*/) { return false; }
    virtual bool getOutputProperties(int /*index*/, VstPinProperties* /*pin*/) { return false; }
    virtual bool getVendorString(char* /*text*/) const { return false; }
    virtual bool getProductString(char* /*text*/) const { return false; }

    virtual int getVendorVersion() const { return 0; }
    virtual PlugCategory getPlugCategory() const { return kCategoryUnknown; }
    virtual int canDo(const char* /*feature*/) const { return 0; }
    virtual int processEvents(VstEvents* /*events*/) { return 0; }

    /// A message that only some hosts send, named by two four-character codes.
    virtual int vendorSpecific(int /*sender*/, std::intptr_t /*message*/, void* /*pointer*/,
                               float /*opt*/) {
        return 0;
    }
};
