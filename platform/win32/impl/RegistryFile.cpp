#include "win32/impl/RegistryFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <sstream>

#include "win32/Paths.h"
#include "win32/impl/Descriptor.h"
#include "win32/impl/System.h"

namespace win32 {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "registry";
constexpr const char* kDraftSuffix = ".new";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

/// Characters that would make a value's name look like a key or like its own end.
constexpr std::string_view kReservedInNames = "[=";

std::string escape(std::string_view bytes, std::string_view reserved = {}) {
    std::string text;
    for (const char character : bytes) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < ' ' || byte == '%' || reserved.find(character) != std::string_view::npos) {
            text += {'%', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
        } else {
            text += character;
        }
    }
    return text;
}

std::optional<DWORD> parseNumber(std::string_view digits, int base) {
    DWORD number = 0;
    const char* end = digits.data() + digits.size();
    const std::from_chars_result result = std::from_chars(digits.data(), end, number, base);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return number;
}

std::string unescape(std::string_view text) {
    std::string bytes;
    while (!text.empty()) {
        const bool mayBeCode = text.front() == '%' && text.size() >= 3;
        const auto code = mayBeCode ? parseNumber(text.substr(1, 2), 16) : std::nullopt;
        bytes += code ? static_cast<char>(*code) : text.front();
        text.remove_prefix(code ? 3 : 1);
    }
    return bytes;
}

std::optional<RegistryValue> parseValue(std::string_view line) {
    const std::size_t equals = line.find('=');
    const std::size_t colon = line.find(':', equals);
    if (colon == std::string_view::npos) return std::nullopt;
    const auto type = parseNumber(line.substr(equals + 1, colon - equals - 1), 10);
    if (!type) return std::nullopt;
    return RegistryValue{unescape(line.substr(0, equals)), *type, unescape(line.substr(colon + 1))};
}

template <typename Items, typename Member>
auto findByName(Items& items, Member member, std::string_view name) {
    const auto found = std::ranges::find_if(
        items, [&](const auto& item) { return isSameName(item.*member, name); });
    return found == items.end() ? nullptr : &*found;
}

/// The file behind any links, so that a link to a registry kept elsewhere stays a link.
fs::path fileBehindLinks(const fs::path& file) {
    std::error_code error;
    const fs::path target = fs::canonical(file, error);
    return error ? file : target;
}

/// Those of the file being replaced, or those that a new file gets.
std::optional<mode_t> permissionsOf(const fs::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return std::nullopt;
    return status.st_mode & ACCESSPERMS;
}

/// The caller holds the lock, so one draft name serves every writer, and a write that was killed
/// leaves only that draft, which the next write takes over.
bool replaceFile(const fs::path& file, std::string_view text) {
    const fs::path target = fileBehindLinks(file);
    const fs::path draftPath = target.string() + kDraftSuffix;
    const std::optional<mode_t> permissions = permissionsOf(target);
    Descriptor draft(draftPath, O_WRONLY | O_CREAT | O_TRUNC);
    const bool replaced = draft && (!permissions || fchmod(draft.get(), *permissions) == 0) &&
                          draft.writeAll(text) && draft.flush() && draft.close() &&
                          rename(draftPath.c_str(), target.c_str()) == 0;
    if (!replaced) unlink(draftPath.c_str());
    return replaced;
}

}  // namespace

const RegistryValue* RegistryKey::find(std::string_view name) const {
    return findByName(values, &RegistryValue::name, name);
}

void RegistryKey::set(const RegistryValue& value) {
    if (RegistryValue* existing = findByName(values, &RegistryValue::name, value.name)) {
        *existing = value;
    } else {
        values.push_back(value);
    }
}

std::optional<RegistryFile> RegistryFile::load() {
    const fs::path path = configFolder() / kFileName;
    const Descriptor file(path, O_RDONLY);
    if (!file) return errno == ENOENT ? std::optional(RegistryFile()) : std::nullopt;

    const auto text = file.readAll();
    if (!text) return std::nullopt;
    RegistryFile registry;
    registry.parse(*text);
    return registry;
}

bool RegistryFile::update(const std::function<void(RegistryFile&)>& change) {
    const fs::path folder = configFolder();
    std::error_code ignored;
    fs::create_directories(folder, ignored);

    // The lock is on the folder because the file itself is replaced. Some network file systems have
    // no such locks; the setting is still worth saving there.
    const Descriptor lock(folder, O_RDONLY | O_DIRECTORY);
    if (!lock) return false;
    TEMP_FAILURE_RETRY(flock(lock.get(), LOCK_EX));

    auto registry = load();
    if (!registry) return false;
    const std::string before = registry->print();
    change(*registry);
    const std::string after = registry->print();
    return after == before || replaceFile(folder / kFileName, after);
}

const RegistryKey* RegistryFile::find(std::string_view path) const {
    return findByName(keys, &RegistryKey::path, path);
}

RegistryKey& RegistryFile::findOrAdd(std::string_view path) {
    if (RegistryKey* key = findByName(keys, &RegistryKey::path, path)) return *key;
    return keys.emplace_back(RegistryKey{std::string(path), {}});
}

void RegistryFile::parse(const std::string& text) {
    std::istringstream lines(text);
    RegistryKey* key = nullptr;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with('[') && line.ends_with(']')) {
            key = &findOrAdd(unescape(line.substr(1, line.size() - 2)));
        } else if (const auto value = parseValue(line); value && key) {
            key->set(*value);
        }
    }
}

std::string RegistryFile::print() const {
    std::string text;
    for (const RegistryKey& key : keys) {
        text += '[' + escape(key.path) + "]\n";
        for (const RegistryValue& value : key.values) {
            text += escape(value.name, kReservedInNames) + '=' + std::to_string(value.type) + ':' +
                    escape(value.data) + '\n';
        }
    }
    return text;
}

}  // namespace win32
