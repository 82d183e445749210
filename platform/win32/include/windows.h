#pragma once

// The part of Win32 that Fenwix uses, under its real names and signatures. Text is in the "A"
// form: paths are passed to the file system byte for byte, and drawn or typed text is Latin-1.

#include "api/Files.h"
#include "api/Graphics.h"
#include "api/Input.h"
#include "api/Messages.h"
#include "api/Registry.h"
#include "api/System.h"
#include "api/Types.h"
#include "api/Windowing.h"
