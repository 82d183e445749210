#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "vst/AudioEffect.h"

namespace fenwix::test {

/// One call of the host callback.
struct HostCall {
    int opcode;
    int index = 0;
    float value = 0.0f;  ///< The normalised value of an automation.

    static HostCall begin(int index) { return {kHostBeginEdit, index}; }
    static HostCall automate(int index, float value) { return {kHostAutomate, index, value}; }
    static HostCall end(int index) { return {kHostEndEdit, index}; }

    bool operator==(const HostCall&) const = default;

    friend std::ostream& operator<<(std::ostream& out, const HostCall& call) {
        return out << "{opcode " << call.opcode << ", " << call.index << ", " << call.value << "}";
    }
};

/// A host that records what effects tell it. Give an effect RecordingHost::callback; the calls go
/// to the newest RecordingHost alive, so declare the host before the effect.
class RecordingHost {
public:
    RecordingHost() : previous(newest) { newest = this; }
    ~RecordingHost() { newest = previous; }

    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    static std::intptr_t callback(AEffect* effect, int opcode, int index, std::intptr_t,
                                  void* pointer, float opt) {
        if (!newest) return 0;
        newest->calls.push_back({opcode, index, opt});
        if (opcode == kHostGetVendorString) {
            std::snprintf(static_cast<char*>(pointer), kHostVendorCapacity, "%s",
                          newest->vendor.c_str());
        }
        if (opcode == kHostAutomate && newest->echoes && index >= 0 && index < effect->numParams) {
            effect->object->setParameter(index, opt);
        }
        return 0;
    }

    /// The calls with this opcode, oldest first.
    std::vector<HostCall> callsOf(int opcode) const {
        std::vector<HostCall> matching;
        for (const HostCall& call : calls) {
            if (call.opcode == opcode) matching.push_back(call);
        }
        return matching;
    }

    int count(int opcode) const { return static_cast<int>(callsOf(opcode).size()); }

    /// The gestures begun and not ended yet.
    int openGestures() const { return count(kHostBeginEdit) - count(kHostEndEdit); }

    std::vector<HostCall> calls;
    std::string vendor;

    /// Answers every automation by setting that parameter, as a host's own control does.
    bool echoes = false;

private:
    static inline RecordingHost* newest = nullptr;
    RecordingHost* previous;
};

}  // namespace fenwix::test
