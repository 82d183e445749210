#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "win32/Paths.h"
#include "win32/impl/Descriptor.h"
#include "win32/impl/System.h"

using namespace win32;
namespace fs = std::filesystem;

namespace {

LONG errorFromErrno() {
    switch (errno) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR: return ERROR_PATH_NOT_FOUND;
        case EEXIST: return ERROR_FILE_EXISTS;
        case ENOSPC:
        case EDQUOT: return ERROR_DISK_FULL;
        case EACCES:
        case EBADF:
        case EISDIR:
        case EPERM:
        case EROFS: return ERROR_ACCESS_DENIED;
        default: return ERROR_GEN_FAILURE;
    }
}

BOOL report(bool succeeded) {
    return succeeded ? TRUE : fail(errorFromErrno());
}

int openFlags(DWORD access, DWORD disposition) {
    // Without O_NONBLOCK, a pipe that the user picked by mistake would hang the caller.
    int flags = O_NONBLOCK;
    if (access & GENERIC_WRITE) flags |= access & GENERIC_READ ? O_RDWR : O_WRONLY;
    if (disposition == CREATE_NEW) flags |= O_CREAT | O_EXCL;
    if (disposition == CREATE_ALWAYS) flags |= O_CREAT | O_TRUNC;
    return flags;
}

/// On Windows an installer has made the install folder; here the first file to go there does.
void prepareFolderOf(const fs::path& file) {
    std::error_code ignored;
    if (file.parent_path() == installFolder()) fs::create_directories(file.parent_path(), ignored);
}

HANDLE failToOpen(LONG error) {
    fail(error);
    return INVALID_HANDLE_VALUE;
}

Descriptor* descriptorOf(HANDLE file) {
    if (!file || file == INVALID_HANDLE_VALUE) return fail<Descriptor*>(ERROR_INVALID_HANDLE);
    return static_cast<Descriptor*>(file);
}

}  // namespace

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, SECURITY_ATTRIBUTES*, DWORD disposition, DWORD,
                   HANDLE) {
    const fs::path native = nativePath(path);
    if (disposition != OPEN_EXISTING) prepareFolderOf(native);

    auto file = std::make_unique<Descriptor>(native, openFlags(access, disposition));
    struct stat status {};
    if (!*file || fstat(file->get(), &status) != 0) return failToOpen(errorFromErrno());
    if (!S_ISREG(status.st_mode)) return failToOpen(ERROR_ACCESS_DENIED);
    return file.release();
}

BOOL ReadFile(HANDLE file, void* data, DWORD size, DWORD* done, OVERLAPPED*) {
    *done = 0;
    const Descriptor* descriptor = descriptorOf(file);
    if (!descriptor) return FALSE;
    const auto count = descriptor->read(static_cast<char*>(data), size);
    *done = static_cast<DWORD>(count.value_or(0));
    return report(count.has_value());
}

BOOL WriteFile(HANDLE file, const void* data, DWORD size, DWORD* done, OVERLAPPED*) {
    *done = 0;
    const Descriptor* descriptor = descriptorOf(file);
    if (!descriptor || !report(descriptor->writeAll({static_cast<const char*>(data), size}))) {
        return FALSE;
    }
    *done = size;
    return TRUE;
}

BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size) {
    const Descriptor* descriptor = descriptorOf(file);
    struct stat status {};
    if (!descriptor || !report(fstat(descriptor->get(), &status) == 0)) return FALSE;
    size->QuadPart = status.st_size;
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE file) {
    const Descriptor* descriptor = descriptorOf(file);
    return descriptor && report(descriptor->flush());
}

BOOL CloseHandle(HANDLE file) {
    const std::unique_ptr<Descriptor> descriptor(descriptorOf(file));
    return descriptor && report(descriptor->close());
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
    const fs::path source = nativePath(from);
    const fs::path target = nativePath(to);
    const unsigned mode = flags & MOVEFILE_REPLACE_EXISTING ? 0 : RENAME_NOREPLACE;
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), mode) != 0) {
        return fail(errno == EEXIST ? ERROR_ALREADY_EXISTS : errorFromErrno());
    }
    // The move has happened, so a folder that cannot be flushed is no reason to report failure.
    if (flags & MOVEFILE_WRITE_THROUGH) Descriptor(target.parent_path(), O_RDONLY).flush();
    return TRUE;
}

BOOL DeleteFileA(LPCSTR path) {
    const fs::path native = nativePath(path);
    return report(unlink(native.c_str()) == 0);
}

DWORD GetFullPathNameA(LPCSTR path, DWORD capacity, LPSTR buffer, LPSTR* filePart) {
    const fs::path native = nativePath(path);
    std::error_code error;
    const fs::path absolute = native.empty() ? native : fs::absolute(native, error);
    if (absolute.empty() || error) return fail<DWORD>(ERROR_PATH_NOT_FOUND);

    const std::string full = absolute.lexically_normal().string();
    const auto length = static_cast<DWORD>(full.size());
    if (length >= capacity) return length + 1;

    std::memcpy(buffer, full.c_str(), full.size() + 1);
    if (filePart) {
        const std::size_t nameStart = full.rfind('/') + 1;
        *filePart = nameStart == full.size() ? nullptr : buffer + nameStart;
    }
    return length;
}
