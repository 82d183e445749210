#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32 {

struct RegistryValue {
    std::string name;
    DWORD type = REG_SZ;
    std::string data;
};

struct RegistryKey {
    std::string path;
    std::vector<RegistryValue> values;

    const RegistryValue* find(std::string_view name) const;
    void set(const RegistryValue& value);
};

/// The whole registry as it stands in its file, which is text that a user can edit:
///
///     [SOFTWARE\Talmiron\Fenwix]
///     Path=1:/home/me/banks%00
///
/// The number is the value's type, and "%" with two hexadecimal digits stands for any byte that is
/// not plain text. Lines of any other form are skipped.
class RegistryFile {
public:
    /// A missing file is an empty registry; one that cannot be read gives nothing.
    static std::optional<RegistryFile> load();

    /// Loads, changes and atomically replaces the file while every other writer, in any process,
    /// waits. False when it could not be read or written, and then it is as it was.
    static bool update(const std::function<void(RegistryFile&)>& change);

    const RegistryKey* find(std::string_view path) const;
    RegistryKey& findOrAdd(std::string_view path);

private:
    void parse(const std::string& text);
    std::string print() const;

    std::vector<RegistryKey> keys;
};

}  // namespace win32
