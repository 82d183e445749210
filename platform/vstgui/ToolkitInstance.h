#pragma once

#include <windows.h>

/// The module that holds the toolkit's image resources and owns its windows. Until it is set, that
/// is the module into which the toolkit is linked. UI thread.
HINSTANCE getToolkitInstance();
void setToolkitInstance(HINSTANCE instance);
