/*
 * Saves the editor's view in a chunk's JSON tree and takes it back from there. writeEditorState
 * and readEditorState share the keys below, and a bank carries the program and the A/B slots on
 * top of what a preset holds. Reading looks at each member by itself, so a missing one does not
 * stop the rest. The layout is only requested here; PlugEd::idle arranges the controls for it.
 */
#include "core/Json.h"
#include "core/Plug.h"
#include "editor/PlugEd.h"
#include "gui/MenuEntries.h"

namespace fenwix {
namespace {

constexpr const char* kSettingsKey = "settings";
constexpr const char* kCurrentABKey = "currentAB";
constexpr const char* kLastABKey = "lastAB";
constexpr const char* kCurrentPresetKey = "currentPreset";
// The stored text says page, but the value is the code of the whole layout.
constexpr const char* kLayoutKey = "currentPage";
constexpr const char* kAnalyserKey = "analyserState";
constexpr const char* kPrePostKey = "prePost";
constexpr const char* kMinRangeKey = "minRange";

constexpr int kRangeCount = 6;

std::optional<int> readNumber(const JsonNode& settings, const char* key) {
    const JsonNode* member = jsonMember(&settings, key);
    if (!member || member->type != kJsonNumber) return std::nullopt;
    return member->intValue;
}

/// The number under `key`, if it is one of the first `count` indices.
std::optional<int> readIndex(const JsonNode& settings, const char* key, int count) {
    const std::optional<int> index = readNumber(settings, key);
    if (!index || *index < 0 || *index >= count) return std::nullopt;
    return index;
}

/// Anything but false counts as on.
std::optional<bool> readFlag(const JsonNode& settings, const char* key) {
    const JsonNode* member = jsonMember(&settings, key);
    if (!member) return std::nullopt;
    // Even the number 0 reads as on, since its type is not kJsonFalse.
    return member->type != kJsonFalse;
}

}  // namespace

void PlugEd::writeEditorState(JsonNode* root, bool isPreset) {
    if (!root) return;
    JsonNode* settings = jsonAddMember(root, kSettingsKey, jsonNewObject());
    if (!isPreset) {
        jsonAddMember(settings, kCurrentABKey, jsonNewNumber(plug.getABSlot()));
        jsonAddMember(settings, kLastABKey, jsonNewNumber(lastAB));
        jsonAddMember(settings, kCurrentPresetKey, jsonNewNumber(plug.getProgram()));
    }
    // The requested layout is saved, not the applied one, so a change that idle has yet to carry
    // out is kept.
    jsonAddMember(settings, kLayoutKey, jsonNewNumber(requestedLayout.code()));
    jsonAddMember(settings, kAnalyserKey, jsonNewBool(analyserOn));
    jsonAddMember(settings, kPrePostKey, jsonNewBool(prePost));
    jsonAddMember(settings, kMinRangeKey, jsonNewNumber(minRange));
}

// The menu is filled before readBankSettings selects an entry in it, and even when root holds no
// settings.
void PlugEd::readEditorState(JsonNode* root, bool isPreset) {
    // Any chunk may have renamed the programs, whoever loaded it.
    fillPresetMenu(views.presetMenu, plug);

    const JsonNode* settings = jsonMember(root, kSettingsKey);
    if (!settings) return;
    if (!isPreset) readBankSettings(*settings);
    readViewSettings(*settings);
}

void PlugEd::readBankSettings(const JsonNode& settings) {
    if (const auto program = readIndex(settings, kCurrentPresetKey, kNumPrograms)) {
        plug.setProgramIndex(*program);
        show(kGUIPresetMenu, *program);
    }
    if (const auto slot = readIndex(settings, kCurrentABKey, kNumABSlots)) {
        plug.switchABSlot(*slot);
        show(kGUIABMenu, *slot);
    }
    // A missing or out-of-range number leaves lastAB as it was.
    lastAB = readIndex(settings, kLastABKey, kNumABSlots).value_or(lastAB);
}

void PlugEd::readViewSettings(const JsonNode& settings) {
    if (const auto layout = LayoutCode::fromCode(readNumber(settings, kLayoutKey).value_or(-1))) {
        requestedLayout = *layout;
        // The host may ask for the size before the window opens, or before its next idle.
        updateEditorRect();
    }
    if (const auto on = readFlag(settings, kAnalyserKey)) setAnalyserOn(*on);
    if (const auto pre = readFlag(settings, kPrePostKey)) setMeterPrePost(*pre);
    // Larger numbers wrap round: 8 becomes 8 % 6 = 2. Negative ones are dropped, since % would
    // keep their sign.
    if (const auto range = readNumber(settings, kMinRangeKey); range && *range >= 0) {
        setMinRange(*range % kRangeCount);
    }
    // Shown even if no layout was read, so both controls agree with requestedLayout.
    show(kGUIConsole, requestedLayout.consoleShown());
    show(kGUISize, requestedLayout.sizeIndex());
}

}  // namespace fenwix
