/*
 * Expands two small tables of definitions into the full default table: six global parameters, then
 * the same eight fields for each of 32 bands. It is built once during static initialisation, and
 * each effect starts from a copy of it.
 */
#include "core/ParameterTable.h"

#include <string>

#include "core/Text.h"

namespace fenwix {

namespace {

struct ParameterDefinition {
    const char* name;
    const char* label;
    float defaultValue;
    float min;
    float max;
    ValueCurve curve;
};

constexpr ParameterDefinition kGlobalParameters[kFirstBandParameter] = {
    {"Bypass", "On/Off", 0, 0, 1, kCurveSwitch},
    {"Gain", "dB", 0, -36, 36, kCurveLinear},
    {"Mode", "Fast/LinPhase", 0, 0, 1, kCurveStepped},
    {"Width", "%", 100, 0, 200, kCurveLinear},
    {"Output", "Stereo,Mid,Side", 0, 0, 4, kCurveStepped},
    {"A/B", "", 0, 0, kNumABSlots - 1, kCurveStepped},
};

// The rows must stand in the order of BandField, which indexes them. Their names also end up in
// the symbolic names, where a blank would cut the name short, and Plug picks its number format by
// comparing the labels with "Hz" and "dB".
constexpr ParameterDefinition kBandFields[kFieldsPerBand] = {
    {"State", "Off/Byp/On", 0, 0, 2, kCurveStepped},
    {"Channels", "1/2/1&2", 3, 1, 3, kCurveStepped},
    {"Type", "Peak/HPF/LSh/HSh/LPF/Notch", 1, 1, 6, kCurveStepped},
    {"Gain", "dB", 0, -36, 36, kCurveLinear},
    {"Frequency", "Hz", 80, 10, 22000, kCurveLog},
    {"Q", "Q", 0.707f, 0.1f, 50, kCurveLog},
    {"Shift", "%", 0, -100, 100, kCurveLinear},
    {"Slope", "dB", 18, 6, 48, kCurveStepped6},
};

ParameterRecord makeRecord(const std::string& namePrefix, const ParameterDefinition& definition) {
    ParameterRecord record{};
    copyText(record.name, sizeof record.name, namePrefix + definition.name);
    copyText(record.label, sizeof record.label, definition.label);
    record.value = definition.defaultValue;
    record.min = definition.min;
    record.max = definition.max;
    record.curve = definition.curve;
    // Has to come last, because toNormalised reads the curve and the range from the record itself.
    record.normalised = record.toNormalised(record.value);
    return record;
}

ParameterTable makeDefaultTable() {
    ParameterTable table{};
    for (int index = 0; index < kFirstBandParameter; ++index) {
        table[index] = makeRecord("", kGlobalParameters[index]);
    }
    for (int band = 0; band < kNumBands; ++band) {
        const std::string prefix = "Band" + std::to_string(band + 1) + " ";
        for (int field = 0; field < kFieldsPerBand; ++field) {
            // Band 2's Gain, for example, is band 1 and field 3 here, so it goes to 6 + 1 * 8 + 3
            // = 17 under the name "Band2 Gain".
            table[bandParameter(band, field)] = makeRecord(prefix, kBandFields[field]);
        }
    }
    return table;
}

}  // namespace

const ParameterTable gDefaultParameterTable = makeDefaultTable();

const char* bandFieldWord(int field) {
    return kBandFields[field].name;
}

}  // namespace fenwix
