/*
 * Keeps whole-number settings in one JSON object, stored as a single registry string for the
 * current user. A schema, supplied through initSchema, lists the known names with their defaults
 * and choices. get looks in the stored object first and then in the schema, while set writes the
 * whole object back at once.
 */
#include "core/SettingsStore.h"

#include <windows.h>

#include <cmath>
#include <cstring>

namespace fenwix {

namespace {

constexpr const char* kKeyPath = "SOFTWARE\\Talmiron\\Fenwix";
constexpr const char* kGlobalsValue = "globals";
// A stored text that does not fit, terminator included, is not read at all.
constexpr int kGlobalsCapacity = 8192;

JsonPtr parseObject(std::string_view text) {
    JsonPtr root = jsonParse(text);
    if (root && root->type != kJsonObject) root.reset();
    return root;
}

/// A number that is not finite is no setting, and neither is the null that it is saved as.
bool holdsValue(const JsonNode* member) {
    return member && member->type != kJsonNull && std::isfinite(member->numberValue);
}

int integerOrZero(const JsonNode* node) {
    return node ? node->intValue : 0;
}

}  // namespace

// Leaves an empty string in `buffer` on failure, except for a `size` of 0 or less, where it is not
// touched. An empty stored text counts as a failure too.
bool readRegistryString(int size, const char* keyPath, const char* valueName, char* buffer) {
    if (size <= 0) return false;
    buffer[0] = '\0';

    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    const auto capacity = static_cast<DWORD>(size);
    DWORD length = capacity;
    const bool wasRead =
        RegQueryValueExA(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer),
                         &length) == ERROR_SUCCESS;
    RegCloseKey(key);

    // The registry does not promise a terminator, and a full buffer leaves no room to add one.
    const bool isText = wasRead && length > 1 && (length < capacity || buffer[size - 1] == '\0');
    if (!isText) {
        buffer[0] = '\0';
    } else if (length < capacity) {
        buffer[length] = '\0';
    }
    return isText;
}

void writeRegistryGlobals(const char* keyPath, const char* text) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    // The length of a REG_SZ value includes its terminator, hence the 1.
    RegSetValueExA(key, kGlobalsValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>(std::strlen(text) + 1));
    RegCloseKey(key);
}

SettingsStore::SettingsStore() : keyPath(kKeyPath) {
    loadGlobals();
}

void SettingsStore::loadGlobals() {
    char text[kGlobalsCapacity];
    const bool isStored = readRegistryString(kGlobalsCapacity, getKeyPath(), kGlobalsValue, text);
    globals = isStored ? parseObject(text) : nullptr;
}

void SettingsStore::saveGlobals() const {
    if (globals) writeRegistryGlobals(getKeyPath(), jsonPrintCompact(globals.get()).c_str());
}

// loadGlobals has to run before this, or the defaults would replace what the registry holds.
// Stored settings are not merged with the schema, since get falls back to it for a missing name.
void SettingsStore::initSchema(std::string_view defaultsText) {
    if (!schema) schema = parseObject(defaultsText);
    if (!schema || globals) return;

    globals = jsonNewObject();
    for (const JsonNode* entry = schema->child.get(); entry; entry = entry->next.get()) {
        const int defaultValue = integerOrZero(jsonMember(entry, "value"));
        jsonAddMember(globals.get(), entry->key, jsonNewNumber(defaultValue));
    }
    saveGlobals();
}

// The special answers tell apart no settings at all, a name the schema lacks, and a schema entry
// without a default. Without a schema, a name that is not stored gives 0.
int SettingsStore::get(const char* name) const {
    if (!globals) return kNoSettings;
    if (const JsonNode* stored = jsonMember(globals.get(), name); holdsValue(stored)) {
        return stored->intValue;
    }
    if (!schema) return 0;

    const JsonNode* entry = jsonMember(schema.get(), name);
    if (!entry) return kUnknownName;
    const JsonNode* defaultValue = jsonMember(entry, "value");
    return defaultValue ? defaultValue->intValue : kNoDefault;
}

void SettingsStore::set(const char* name, int value) {
    if (!globals) return;

    JsonNode* member = jsonMember(globals.get(), name);
    if (!member) member = jsonAddMember(globals.get(), name, jsonNewNumber(value));

    // Whatever was stored under this name, only a number takes the value into the registry.
    member->type = kJsonNumber;
    // Both fields must agree, because holdsValue tests numberValue and get answers intValue.
    member->intValue = value;
    member->numberValue = value;
    saveGlobals();
}

int SettingsStore::count() const {
    return jsonCount(schema.get());
}

// The text belongs to the schema, so the pointer is good only until release.
const char* SettingsStore::nameAt(int entry) const {
    const JsonNode* node = jsonItemAt(schema.get(), entry);
    return node ? node->key.c_str() : nullptr;
}

int SettingsStore::valueCountAt(int entry) const {
    return jsonCount(schemaField(entry, "values"));
}

const char* SettingsStore::valueLabelAt(int entry, int choice) const {
    const JsonNode* label = jsonItemAt(schemaField(entry, "values"), choice);
    return label && label->type == kJsonString ? label->stringValue.c_str() : nullptr;
}

int SettingsStore::pageAt(int entry) const {
    return integerOrZero(schemaField(entry, "page"));
}

// Only memory is cleared; the registry keeps its text. Afterwards get answers kNoSettings and set
// does nothing until the globals are loaded or made again.
void SettingsStore::release() {
    globals.reset();
    schema.reset();
}

const JsonNode* SettingsStore::schemaField(int entry, const char* field) const {
    return jsonMember(jsonItemAt(schema.get(), entry), field);
}

SettingsStore* settingsStore() {
    // Made on the first call, which is also when the registry is read.
    static SettingsStore store;
    return &store;
}

}  // namespace fenwix
