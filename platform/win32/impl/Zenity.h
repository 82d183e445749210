#pragma once

// The desktop's dialogs. Each call returns when the user has answered, and keeps the message loop
// running until then. It gives up, as if cancelled, when the program is asked to close.

#include <filesystem>
#include <optional>

#include "win32/FileChooser.h"

namespace win32::zenity {

std::optional<std::filesystem::path> chooseFile(const FileRequest& request);
bool mayReplace(const std::filesystem::path& file);

}  // namespace win32::zenity
