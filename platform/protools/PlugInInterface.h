#pragma once

// All that a host and a plug-in module know of each other: two tables of plain functions. Every
// call is made on the control thread unless its comment says otherwise. Controls count from 1,
// types, meters and chunks from 0. Texts belong to the object that they describe.

#include <cstdint>

#include "protools/HostTypes.h"

class CProcess;

/// Names of the maker and the product are a long name, a newline and a short name.
struct GroupInfo {
    const char* manufacturerName;
    FourCharCode manufacturerID;
    const char* productName;
    const char* baseName;
    std::uint64_t gestalts;  ///< One bit per selector.
    int typeCount;
};

struct TypeInfo {
    FourCharCode typeID;
    FourCharCode productID;
    FourCharCode secondProductID;
    const char* name;
    bool isRealTime;
    int category;
    int inputCount;
    int outputCount;
    std::uint64_t gestalts;  ///< One bit per selector.
};

struct ProcessInfo {
    int controlCount;
    int masterBypassControl;  ///< 0 without one.
    int meterCount;
    int chunkCount;
};

struct ControlInfo {
    FourCharCode id;
    const char* name;
    bool isDiscrete;
    bool isAutomatable;
    int stepCount;
    double minimum;  ///< In the control's own units.
    double maximum;
    std::int32_t defaultValue;
};

struct MeterInfo {
    const char* name;
    EMeterType type;
    EMeterOrientation orientation;
};

struct ChunkInfo {
    FourCharCode id;
    const char* name;
};

/// What the host does for a plug-in. `instance` is the number that it gave to createProcess.
struct HostServices {
    void (*touchControl)(std::int32_t instance, int control);
    void (*controlChanged)(std::int32_t instance, int control, std::int32_t value);
    void (*releaseControl)(std::int32_t instance, int control);
    void (*idle)(std::int32_t instance);
    HostResult (*dispatchToken)(const SDSToken* token);
    HostPoint (*portOrigin)(const HostPort* port);
    void* (*portWindow)(const HostPort* port);
    bool (*isKeyDown)(int keyCode);
};

/// What a plug-in does for the host. CProcess and its descendants document each call.
struct PlugInRoutines {
    HostResult (*getGroupInfo)(GroupInfo* info);
    HostResult (*getTypeInfo)(int type, TypeInfo* info);
    HostResult (*createProcess)(FourCharCode typeID, std::int32_t instance, double sampleRate,
                                CProcess** process);
    void (*destroyProcess)(CProcess* process);
    HostResult (*getProcessInfo)(CProcess*, ProcessInfo* info);
    HostResult (*idle)(CProcess*);

    HostResult (*getControlInfo)(CProcess*, int control, ControlInfo* info);
    HostResult (*getControlValue)(CProcess*, int control, std::int32_t* value);
    HostResult (*setControlValue)(CProcess*, int control, std::int32_t value);
    HostResult (*getValueText)(CProcess*, int control, std::int32_t value, char* text,
                               int maxLength);
    HostResult (*getValueInfo)(CProcess*, int control, std::int32_t value, std::int32_t selector,
                               std::int32_t* answer);
    HostResult (*realToValue)(CProcess*, int control, double real, std::int32_t* value);
    HostResult (*valueToReal)(CProcess*, int control, std::int32_t value, double* real);

    HostResult (*getChunkInfo)(CProcess*, int chunk, ChunkInfo* info);
    HostResult (*getChunkSize)(CProcess*, FourCharCode id, std::int32_t* size);
    HostResult (*getChunk)(CProcess*, FourCharCode id, SFicPlugInChunk* chunk);
    HostResult (*setChunk)(CProcess*, FourCharCode id, const SFicPlugInChunk* chunk);

    HostResult (*getMeterInfo)(CProcess*, int meter, MeterInfo* info);
    HostResult (*readMeters)(CProcess*, std::int32_t* values, bool* clips, bool* hasClipped);
    HostResult (*resetMeters)(CProcess*);
    HostResult (*getLatency)(CProcess*, std::int32_t* samples);
    HostResult (*setKeyInput)(CProcess*, bool enabled, std::int32_t source);
    HostResult (*hostStateChanged)(CProcess*);
    /// Audio thread.
    HostResult (*renderRealTime)(CProcess*, float* const* inputs, float* const* outputs,
                                 int frames);
    HostResult (*renderOffline)(CProcess*, AudioPort* inputs, AudioPort* outputs, int* frames);

    HostResult (*getViewRect)(CProcess*, HostRect* rect);
    HostResult (*setViewPort)(CProcess*, HostPort* port);
    HostResult (*drawView)(CProcess*, HostRect area);
    HostResult (*setControlHighlight)(CProcess*, int control, bool on, std::int16_t state);
    HostResult (*getControlAtPoint)(CProcess*, HostPoint point, int* control);
};

extern "C" {

/// Opens the module. The first open calls NewPlugIn; each one that succeeds is matched by a close.
/// `services` must stay valid until then.
HostResult WinPlugInOpen(const HostServices* services);

/// The last close deletes the group. The host destroys its processes first.
HostResult WinPlugInClose();

const PlugInRoutines* _PI_GetRoutineDescriptor();
}
