# Toolchain for compiling against the real 32-bit Win32 headers.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Debian has no libpng for Windows. Its headers are portable and nothing is linked, so the native
# headers serve.
set(PNG_PNG_INCLUDE_DIR /usr/include/libpng16 CACHE PATH "")
# FindPNG insists on a library file that exists, though nothing will open it.
set(PNG_LIBRARY "${PNG_PNG_INCLUDE_DIR}/png.h")
