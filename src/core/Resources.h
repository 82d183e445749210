#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace fenwix {

/// Names the module that holds the plug-in's resources, before the first effect is made. Until
/// then it is null, which means the executable.
void setResourceModule(HMODULE module);
HMODULE resourceModule();

/// A copy of a resource's bytes, or nothing when the module has no such resource.
std::optional<std::string> loadResourceData(const char* name, const char* type);

}  // namespace fenwix
