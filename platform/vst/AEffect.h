#pragma once

#include <cstdint>

class AudioEffect;

/// Packs a four-character code, the first character into the most significant byte.
constexpr std::int32_t vstCode(const char (&text)[5]) {
    return text[0] << 24 | text[1] << 16 | text[2] << 8 | text[3];
}

/// The bits of AEffect::flags.
inline constexpr int kEffectHasEditor = 0x1;
inline constexpr int kEffectCanReplacing = 0x10;
inline constexpr int kEffectProgramsAreChunks = 0x20;
inline constexpr int kEffectCanDoubleReplacing = 0x1000;

/// What a host knows of an effect without asking it. Control thread.
struct AEffect {
    std::int32_t magic = vstCode("VstP");
    std::int32_t uniqueID = 0;
    int version = 1;
    int flags = 0;
    int numPrograms = 0;
    int numParams = 0;
    int numInputs = 0;
    int numOutputs = 0;
    int initialDelay = 0;  ///< The latency, in samples.
    float ioRatio = 1.0f;
    AudioEffect* object = nullptr;  ///< The effect that holds this record.
    void* user = nullptr;           ///< The host's own; null while the effect is being built.
};

/// What an effect tells or asks its host.
enum HostOpcode : int {
    kHostAutomate = 0,          ///< Parameter `index` now has the normalised value `opt`.
    kHostWantEvents = 6,        ///< `value` is 1 when the effect wants to be sent events.
    kHostIOChanged = 13,        ///< The AEffect record, such as its latency, has changed.
    kHostGetVendorString = 32,  ///< `pointer` is a cleared buffer of kHostVendorCapacity bytes.
    kHostBeginEdit = 43,        ///< The user has taken hold of parameter `index`.
    kHostEndEdit = 44,          ///< The user has let go of parameter `index`.
};

inline constexpr int kHostVendorCapacity = 256;

/// What a host asks through AudioEffect::dispatcher.
enum EffectOpcode : int {
    kEffectGetParameterName = 8,  ///< Writes the name of parameter `index` to `pointer`.
};

/// The host's side of the conversation. It may call back into the effect before it returns.
using audioMasterCallback = std::intptr_t (*)(AEffect* effect, int opcode, int index,
                                              std::intptr_t value, void* pointer, float opt);
