#pragma once

#include <string>
#include <string_view>

#include "core/Json.h"

namespace fenwix {

/// Reads a value of at most `size` bytes under HKEY_CURRENT_USER into `buffer`, which is always
/// left terminated. False when the value is missing, empty or too long.
bool readRegistryString(int size, const char* keyPath, const char* valueName, char* buffer);

/// Stores `text` as the key's value "globals", creating the key if need be. Failure is silent.
void writeRegistryGlobals(const char* keyPath, const char* text);

/// The user's preferences: named integers kept in the registry, and the schema that gives their
/// defaults, pages and choices. Names ignore letter case. Control thread.
class SettingsStore {
public:
    /// What get answers when it has no value to give.
    static constexpr int kNoSettings = -1;
    static constexpr int kUnknownName = -2;
    static constexpr int kNoDefault = -3;

    /// Reads the stored preferences.
    SettingsStore();

    const char* getKeyPath() const { return keyPath.c_str(); }

    /// Forgets the preferences held and reads the registry again.
    void loadGlobals();
    void saveGlobals() const;

    /// Takes the schema, unless there is one already. If nothing usable is stored, its defaults
    /// become the stored preferences.
    void initSchema(std::string_view defaultsText);

    /// The stored value, else the schema's default; 0 when there is no schema to ask. A stored
    /// value can be any integer, so check it before it indexes anything.
    int get(const char* name) const;

    /// Changes or adds a preference and writes the registry at once.
    void set(const char* name, int value);

    /// The schema's entries, in display order. What is missing answers 0 or null.
    int count() const;
    const char* nameAt(int entry) const;
    int valueCountAt(int entry) const;
    const char* valueLabelAt(int entry, int choice) const;
    int pageAt(int entry) const;

    /// Forgets both the preferences and the schema, leaving the registry as it is.
    void release();

private:
    const JsonNode* schemaField(int entry, const char* field) const;

    std::string keyPath;
    JsonPtr globals;
    JsonPtr schema;
};

/// The store that every effect of the process shares. Never null.
SettingsStore* settingsStore();

}  // namespace fenwix
