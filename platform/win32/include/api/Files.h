#pragma once

// Files. Every path goes through win32::nativePath (win32/Paths.h). Any thread may call.

#include "Types.h"

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(LONG_PTR{-1}))

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 1;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 1;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 8;

struct OVERLAPPED;

struct LARGE_INTEGER {
    LONGLONG QuadPart;
};

extern "C" {

/// Opens a regular file; nothing is locked, whatever the share mode.
WIN32_EXPORT HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode,
                                SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD attributes,
                                HANDLE model);

/// Reads `size` bytes, or fewer at the end of the file.
WIN32_EXPORT BOOL ReadFile(HANDLE file, void* data, DWORD size, DWORD* done, OVERLAPPED* async);

/// Succeeds only when every byte was written.
WIN32_EXPORT BOOL WriteFile(HANDLE file, const void* data, DWORD size, DWORD* done,
                            OVERLAPPED* async);
WIN32_EXPORT BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
WIN32_EXPORT BOOL FlushFileBuffers(HANDLE file);
WIN32_EXPORT BOOL CloseHandle(HANDLE file);

/// Renames atomically, within one file system.
WIN32_EXPORT BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);
WIN32_EXPORT BOOL DeleteFileA(LPCSTR path);

/// The absolute form of `path`, as this system names it, with "." and ".." taken out. Answers its
/// length; when it needs more than `capacity` characters, the capacity it needs, NUL included, and
/// `buffer` is untouched; 0 when the path leads nowhere. `filePart`, when given, points at the last
/// name in `buffer`, or is null when the path ends in a separator.
WIN32_EXPORT DWORD GetFullPathNameA(LPCSTR path, DWORD capacity, LPSTR buffer, LPSTR* filePart);
}
