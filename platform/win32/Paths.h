#pragma once

#include <windows.h>

#include <filesystem>
#include <string_view>

namespace win32 {

/// $XDG_CONFIG_HOME/fenwix, which holds the registry. The variable is read at each call.
WIN32_EXPORT std::filesystem::path configFolder();

/// $XDG_DATA_HOME/fenwix, which holds the default bank. It is made when a file is created in it.
WIN32_EXPORT std::filesystem::path installFolder();

/// Where a path that was meant for Windows leads here. Backslashes become slashes,
/// "C:\Program Files\Talmiron\Fenwix" is the install folder and a leading "~" the home folder. Any
/// other path with a drive letter leads nowhere and gives an empty path.
WIN32_EXPORT std::filesystem::path nativePath(std::string_view path);

}  // namespace win32
