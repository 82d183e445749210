#include "core/PlugBaseJSON.h"

#include <cmath>
#include <cstddef>

#include "core/ParamNameTable.h"
#include "core/StateChunk.h"

namespace fenwix {

namespace {

/// A saved value is a whole number of millionths.
constexpr double kSavedResolution = 1e6;

/// The number to save for a value. Where rounding it would cross into another step, and so turn an
/// almost closed switch on, it is rounded the other way.
double numberToSave(const ParameterRecord& parameter, float value) {
    if (parameter.curve < kCurveStepped) return value;

    const double scaled = value * kSavedResolution;
    const double nearest = std::nearbyint(scaled);
    const float restored = static_cast<float>(nearest / kSavedResolution);
    if (parameter.toReal(restored) == parameter.toReal(value)) return value;
    return (nearest > scaled ? nearest - 1.0 : nearest + 1.0) / kSavedResolution;
}

void writeValues(JsonNode* node, const ParameterValues& values) {
    JsonNode* parameters = jsonAddMember(node, "parameters", jsonNewObject());
    for (int index = 0; index < kNumParams; ++index) {
        const double number = numberToSave(gDefaultParameterTable[index], values[index]);
        jsonAddMember(parameters, paramNameOf(index), jsonNewNumber(number));
    }
}

/// The parameter that `key` names, or -1. A document in our own order needs no search, since each
/// key is the `expected` one.
int parameterNamed(const std::string& key, int expected) {
    if (isParameter(expected) && key == paramNameAt(expected)) return expected;

    // The number alone does not tell, because "kNumPrograms" shares its number with a parameter.
    const int index = paramIdOf(key.c_str());
    return isParameter(index) && key == paramNameOf(index) ? index : -1;
}

const JsonNode* arrayNamed(const JsonNode& root, const char* key) {
    const JsonNode* member = jsonMember(&root, key);
    return member && member->type == kJsonArray ? member : nullptr;
}

const JsonNode* settingsOf(const JsonNode& root) {
    const JsonNode* settings = jsonMember(&root, "settings");
    return settings && settings->type == kJsonObject ? settings : nullptr;
}

/// An object without programs, slots or editor settings is some other document, and loading it
/// would only overwrite the slots.
bool isBank(const JsonNode& root) {
    return arrayNamed(root, "presets") || arrayNamed(root, "ab") || settingsOf(root);
}

/// The program that a bank's settings make current once it is loaded, or `otherwise`.
int savedCurrentProgram(const JsonNode& root, int otherwise) {
    const JsonNode* program = jsonMember(settingsOf(root), "currentPreset");
    if (!program || program->type != kJsonNumber || !isProgram(program->intValue)) return otherwise;
    return program->intValue;
}

/// Calls `read` with each of the first `limit` items of `list`, and its position.
template <typename Read>
void readItems(const JsonNode* list, int limit, Read read) {
    JsonNode* item = list->child.get();
    for (int position = 0; item && position < limit; ++position, item = item->next.get()) {
        read(item, position);
    }
}

}  // namespace

PlugBaseJSON::PlugBaseJSON(audioMasterCallback audioMaster) : PlugBase(audioMaster) {
    record.flags |= kEffectProgramsAreChunks;
    parseParamNames();
}

void PlugBaseJSON::resume() {
    chunkText.clear();
    chunkText.shrink_to_fit();
    PlugBase::resume();
}

int PlugBaseJSON::getChunk(void** data, bool isPreset) {
    chunkText = zipStateChunk(jsonPrintFormatted(buildStateJson(isPreset).get()), compressionLevel);
    *data = chunkText.data();
    return static_cast<int>(chunkText.size());
}

int PlugBaseJSON::setChunk(const void* data, int size, bool isPreset) {
    if (!data) return 0;

    const std::size_t length = size > 0 ? size : 0;
    const std::string text = unzipStateChunk({static_cast<const char*>(data), length}).value_or("");

    bool wasRead = false;
    loadState([&] { wasRead = applyStateJson(text.c_str(), isPreset) != nullptr; });
    return wasRead ? size : 0;
}

JsonPtr PlugBaseJSON::buildStateJson(bool isPreset) {
    JsonPtr root = jsonNewObject();
    if (isPreset) {
        writeProgram(root.get(), currentProgram);
        return root;
    }

    JsonNode* presets = jsonAddMember(root.get(), "presets", jsonNewArray());
    for (int program = 0; program < kNumPrograms; ++program) {
        writeProgram(jsonAppend(presets, jsonNewObject()), program);
    }
    JsonNode* slots = jsonAddMember(root.get(), "ab", jsonNewArray());
    for (int slot = 0; slot < kNumABSlots; ++slot) {
        writeABSlotParameters(jsonAppend(slots, jsonNewObject()), slot);
    }
    return root;
}

JsonPtr PlugBaseJSON::applyStateJson(const char* text, bool isPreset) {
    JsonPtr root = text ? jsonParse(text) : nullptr;
    if (!root || root->type != kJsonObject) return nullptr;
    if (!isPreset && !isBank(*root)) return nullptr;

    stateJsonParsed(root.get());
    if (isPreset) {
        readProgram(root.get(), currentProgram);
        setProgram(currentProgram);
    } else {
        readBank(root.get());
    }
    return root;
}

void PlugBaseJSON::readBank(JsonNode* root) {
    const JsonNode* presets = arrayNamed(*root, "presets");
    if (presets) {
        readItems(presets, kNumPrograms, [&](JsonNode* item, int i) { readProgram(item, i); });
        setProgram(currentProgram);
    }

    // The slots come second, because loading a program overwrites the current one.
    if (const JsonNode* slots = arrayNamed(*root, "ab")) {
        readItems(slots, kNumABSlots,
                  [&](JsonNode* item, int i) { readABSlotParameters(item, i); });
    } else if (presets) {
        // A bank without slots starts them all on its own current program. The sound from before
        // the load would not do: going back to the saved slot copies the slot into that program.
        const ParameterValues& values = programs[savedCurrentProgram(*root, currentProgram)].values;
        for (ProgramRecord& slot : abSlots) slot.values = values;
    }
}

void PlugBaseJSON::writeProgram(JsonNode* node, int program) {
    writeProgramParameters(node, program);
    jsonAddMember(node, "name", jsonNewString(programs[program].name));
}

void PlugBaseJSON::readProgram(JsonNode* node, int program) {
    const JsonNode* name = jsonMember(node, "name");
    if (name && name->type == kJsonString) {
        setProgramNameIndexed(name->stringValue.c_str(), program);
    }
    readProgramParameters(node, program);
}

void PlugBaseJSON::writeProgramParameters(JsonNode* node, int program) {
    writeValues(node, programs[program].values);
}

void PlugBaseJSON::writeABSlotParameters(JsonNode* node, int slot) {
    writeValues(node, abSlots[slot].values);
}

void PlugBaseJSON::readProgramParameters(JsonNode* node, int program) {
    readValues(node, programs[program].values);
}

void PlugBaseJSON::readABSlotParameters(JsonNode* node, int slot) {
    readValues(node, abSlots[slot].values);
}

void PlugBaseJSON::readValues(const JsonNode* node, ParameterValues& values) {
    const JsonNode* parameters = jsonMember(node, "parameters");

    int index = -1;
    for (const JsonNode* member = jsonItemAt(parameters, 0); member; member = member->next.get()) {
        index = parameterNamed(member->key, index + 1);
        if (index < 0) continue;

        const float value = jsonToStoredValue(index, member->numberValue);
        if (std::isfinite(value)) values[index] = value;
    }
}

float PlugBaseJSON::jsonToStoredValue(int, double value) {
    return static_cast<float>(value);
}

}  // namespace fenwix
