#pragma once

namespace fenwix {

/// The parameters that belong to no band.
inline constexpr int kBypass = 0;
inline constexpr int kGain = 1;
inline constexpr int kMode = 2;
inline constexpr int kWidth = 3;
inline constexpr int kOpMode = 4;
inline constexpr int kABBank = 5;

/// The parameters of one band, in index order.
enum BandField : int {
    kFieldState,
    kFieldChannels,
    kFieldType,
    kFieldGain,
    kFieldFrequency,
    kFieldQ,
    kFieldShift,
    kFieldSlope,
};

inline constexpr int kFirstBandParameter = 6;
inline constexpr int kFieldsPerBand = 8;
inline constexpr int kNumBands = 32;
inline constexpr int kNumParams = kFirstBandParameter + kNumBands * kFieldsPerBand;
inline constexpr int kNumPrograms = 20;
inline constexpr int kNumABSlots = 8;

/// The real values of a band's State, Channels and Type.
enum BandState : int { kStateOff, kStateBypassed, kStateOn };
enum BandChannels : int { kChannelsFirst = 1, kChannelsSecond, kChannelsBoth };
enum BandType : int {
    kTypePeak = 1,
    kTypeHighPass,
    kTypeLowShelf,
    kTypeHighShelf,
    kTypeLowPass,
    kTypeNotch,
};

constexpr bool isParameter(int index) {
    return index >= 0 && index < kNumParams;
}

constexpr bool isProgram(int program) {
    return program >= 0 && program < kNumPrograms;
}

/// The index of a field of `band`, which counts from 0.
constexpr int bandParameter(int band, int field) {
    return kFirstBandParameter + band * kFieldsPerBand + field;
}

/// The band that a parameter belongs to, or -1.
constexpr int bandOfParameter(int index) {
    if (index < kFirstBandParameter || index >= kNumParams) return -1;
    return (index - kFirstBandParameter) / kFieldsPerBand;
}

/// The BandField of a band's parameter, or -1.
constexpr int fieldOfParameter(int index) {
    return bandOfParameter(index) < 0 ? -1 : (index - kFirstBandParameter) % kFieldsPerBand;
}

/// The tags of the editor's controls that stand for no parameter.
enum GuiTag : int {
    kGUIEQGraph = 500,
    kGUIPresetMenu,
    kGUIProcessMode,
    kGUIStereoMode,
    kGUIAnalyser,
    kGUIConsole,
    kGUIVU,
    kGUISetup,
    kGUIPageChange,
    kGUISelectedBand,
    kGUISize,
    kGUIMinRange,
    kGUIPresetPage,
    kGUISave,
    kGUILoad,
    kGUIUndo,
    kGUIRedo,
    kGUIPresetPrev,
    kGUIPresetNext,
    kGUIPresetName,
    kGUIABMenu,
    kGUIABMenuAlt,
    kGUICopyTo,
    kGUIMeterPrePost,
    kGUIFlat,
    kGUIPrefsChange,
    kGUIClip,
    kGUIMeterReadout,
    kGUIBox1 = 529,
    kGUIBox2,
    kGUIBox3,
    kGUIBox4,
    kGUIPresetBox,
    kGUIAbout,
};

}  // namespace fenwix
