#include "win32/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "win32/impl/System.h"

namespace win32 {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kWindowsInstallFolder = "C:/Program Files/Talmiron/Fenwix";
constexpr std::size_t kAccountTextCapacity = 4096;

fs::path homeFolder() {
    if (const std::string_view home = environmentValue("HOME"); !home.empty()) return home;

    passwd account{};
    passwd* found = nullptr;
    std::array<char, kAccountTextCapacity> text{};
    getpwuid_r(getuid(), &account, text.data(), text.size(), &found);
    return found ? account.pw_dir : "/";
}

/// By the XDG convention, a variable that is empty or relative counts as not set.
fs::path productFolder(const char* variable, const char* defaultUnderHome) {
    const fs::path base = environmentValue(variable);
    return (base.is_absolute() ? base : homeFolder() / defaultUnderHome) / "fenwix";
}

/// The rest of `path` below `folder`, with its leading slash, if it is that folder or lies in it.
std::optional<std::string_view> below(std::string_view folder, std::string_view path) {
    if (!isSameName(path.substr(0, folder.size()), folder)) return std::nullopt;
    path.remove_prefix(folder.size());
    if (!path.empty() && path.front() != '/') return std::nullopt;
    return path;
}

}  // namespace

fs::path configFolder() {
    return productFolder("XDG_CONFIG_HOME", ".config");
}

fs::path installFolder() {
    return productFolder("XDG_DATA_HOME", ".local/share");
}

fs::path nativePath(std::string_view path) {
    std::string slashed(path);
    std::ranges::replace(slashed, '\\', '/');

    if (const auto rest = below(kWindowsInstallFolder, slashed)) return installFolder() += *rest;
    if (const auto rest = below("~", slashed)) return homeFolder() += *rest;
    const bool hasDrive = slashed.find(":/") == 1;
    return hasDrive ? fs::path() : fs::path(slashed);
}

}  // namespace win32
