#pragma once

// Files. Every path goes through win32::nativePath (win32/Paths.h). Any thread may call.

#include "Types.h"

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(LONG_PTR{-1}))

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 1;
constexpr DWORD FILE_SHARE_WRITE = 2;
constexpr DWORD FILE_SHARE_DELETE = 4;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

constexpr DWORD CREATE_NEW = 1;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;

constexpr DWORD MOVEFILE_REPLACE_EXISTING = 1;
constexpr DWORD MOVEFILE_WRITE_THROUGH = 8;

constexpr DWORD LOCKFILE_EXCLUSIVE_LOCK = 2;

/// Only what a lock on a whole file needs.
struct OVERLAPPED {
    ULONG_PTR Internal;
    ULONG_PTR InternalHigh;
    DWORD Offset;
    DWORD OffsetHigh;
    HANDLE hEvent;
};

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct BY_HANDLE_FILE_INFORMATION {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD dwVolumeSerialNumber;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD nNumberOfLinks;
    DWORD nFileIndexHigh;
    DWORD nFileIndexLow;
};

struct LARGE_INTEGER {
    LONGLONG QuadPart;
};

extern "C" {

/// Opens a regular file; nothing is locked, whatever the share mode. A file that this creates takes
/// the permissions of `model`, when one is given.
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

/// Cuts the file off at its current position.
WIN32_EXPORT BOOL SetEndOfFile(HANDLE file);

/// Only the volume, the index and the number of links are filled in.
WIN32_EXPORT BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* information);

/// The path of the file itself, with every link on the way resolved. Answers the length of the path
/// without its NUL, the size needed when `size` is too small, and 0 on failure.
WIN32_EXPORT DWORD GetFinalPathNameByHandleA(HANDLE file, LPSTR path, DWORD size, DWORD flags);

/// Waits for a lock on the whole file, which lasts until it is closed; other processes that ask
/// for one wait in turn. Only a whole file can be locked, so the range is not looked at.
WIN32_EXPORT BOOL LockFileEx(HANDLE file, DWORD flags, DWORD reserved, DWORD lowBytes,
                             DWORD highBytes, OVERLAPPED* range);

/// Renames atomically, within one file system.
WIN32_EXPORT BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);

/// Moves `replacement` over the existing file `replaced`, which lends it its permissions first.
/// Fails with ERROR_FILE_NOT_FOUND when there is no such file to replace. No backup is made.
WIN32_EXPORT BOOL ReplaceFileA(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags,
                               LPVOID exclude, LPVOID reserved);
WIN32_EXPORT BOOL DeleteFileA(LPCSTR path);

/// The absolute form of `path`, as this system names it, with "." and ".." taken out. Answers its
/// length; when it needs more than `capacity` characters, the capacity it needs, NUL included, and
/// `buffer` is untouched; 0 when the path leads nowhere. `filePart`, when given, points at the last
/// name in `buffer`, or is null when the path ends in a separator.
WIN32_EXPORT DWORD GetFullPathNameA(LPCSTR path, DWORD capacity, LPSTR buffer, LPSTR* filePart);
}
