/*
 * Implements the Windows file calls on top of POSIX ones. Paths go through nativePath first, and a
 * file handle is a pointer to a heap Descriptor, which CreateFileA makes and CloseHandle destroys.
 * Calls in between turn the handle back with descriptorOf. Failed system calls become Windows
 * errors through errorFromErrno, which must run before anything else changes errno.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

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
    // O_RDONLY is 0 on Linux, so access without GENERIC_WRITE needs no flag. CREATE_NEW fails on
    // an existing file, CREATE_ALWAYS empties it and OPEN_ALWAYS keeps it; OPEN_EXISTING adds
    // nothing, and so never creates.
    if (access & GENERIC_WRITE) flags |= access & GENERIC_READ ? O_RDWR : O_WRONLY;
    if (disposition == CREATE_NEW) flags |= O_CREAT | O_EXCL;
    if (disposition == CREATE_ALWAYS) flags |= O_CREAT | O_TRUNC;
    if (disposition == OPEN_ALWAYS) flags |= O_CREAT;
    return flags;
}

/// On Windows an installer has made the install folder; here the first file to go there does.
void prepareFolderOf(const fs::path& file) {
    // A failure here is not reported, since opening the file then fails and gives the reason.
    std::error_code ignored;
    if (file.parent_path() == installFolder()) fs::create_directories(file.parent_path(), ignored);
}

HANDLE failToOpen(LONG error) {
    fail(error);
    return INVALID_HANDLE_VALUE;
}

Descriptor* descriptorOf(HANDLE file) {
    // Both values that mean no file are refused. Any other value is taken as a live Descriptor, so
    // a closed handle must not be passed.
    if (!file || file == INVALID_HANDLE_VALUE) return fail<Descriptor*>(ERROR_INVALID_HANDLE);
    return static_cast<Descriptor*>(file);
}

/// Opens `native`, and tells whether this call made it. Trying to create it first is the only way
/// to know that, with no other process coming between.
std::unique_ptr<Descriptor> openFile(const fs::path& native, int flags, bool& isNew) {
    isNew = false;
    if ((flags & O_CREAT) && !(flags & O_EXCL)) {
        // Making the file and opening the one that is there are two steps here, and another process
        // may move or remove the file between them. Opening or making it is one step on Windows,
        // which never fails for that, so both are tried again.
        constexpr int kAttempts = 100;
        for (int attempt = 1;; ++attempt) {
            auto created = std::make_unique<Descriptor>(native, flags | O_EXCL);
            // Only EEXIST means that there is a file to open; any other error is final.
            if (*created || errno != EEXIST) {
                isNew = static_cast<bool>(*created);
                return created;
            }
            // O_TRUNC stays in the flags, so CREATE_ALWAYS empties the file here.
            auto existing = std::make_unique<Descriptor>(native, flags & ~O_CREAT);
            // ENOENT means that the file has gone since the first step. A symbolic link to a
            // missing file gives EEXIST and then ENOENT each time, so the attempts must have a
            // limit.
            if (*existing || errno != ENOENT || attempt == kAttempts) return existing;
        }
    }
    auto file = std::make_unique<Descriptor>(native, flags);
    isNew = *file && (flags & O_EXCL);
    return file;
}

/// Gives a file that was just created the permissions of `model`, before anything is in it.
bool takePermissions(const Descriptor& file, HANDLE model) {
    const Descriptor* pattern = descriptorOf(model);
    struct stat status {};
    // fchmod is not subject to the umask, which has narrowed the mode the file was created with.
    return pattern && fstat(pattern->get(), &status) == 0 &&
           fchmod(file.get(), status.st_mode & ACCESSPERMS) == 0;
}

}  // namespace

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD, SECURITY_ATTRIBUTES*, DWORD disposition, DWORD,
                   HANDLE model) {
    const fs::path native = nativePath(path);
    if (disposition != OPEN_EXISTING) prepareFolderOf(native);

    bool isNew = false;
    std::unique_ptr<Descriptor> file = openFile(native, openFlags(access, disposition), isNew);
    struct stat status {};
    if (!*file || fstat(file->get(), &status) != 0) return failToOpen(errorFromErrno());
    // Opening can succeed on a folder, pipe or device as well, and these are turned down here.
    if (!S_ISREG(status.st_mode)) return failToOpen(ERROR_ACCESS_DENIED);
    if (isNew && model && !takePermissions(*file, model)) return failToOpen(errorFromErrno());
    // Each return above closes the descriptor through the unique_ptr; from here the caller owns it
    // until CloseHandle.
    return file.release();
}

BOOL ReadFile(HANDLE file, void* data, DWORD size, DWORD* done, OVERLAPPED*) {
    *done = 0;
    const Descriptor* descriptor = descriptorOf(file);
    if (!descriptor) return FALSE;
    const auto count = descriptor->read(static_cast<char*>(data), size);
    *done = static_cast<DWORD>(count.value_or(0));
    // Reaching the end is a success with fewer bytes, or 0. After an error the count is 0 even if
    // some bytes were read.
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
    // report reads errno before the unique_ptr frees the descriptor, which is freed even if
    // closing failed.
    return descriptor && report(descriptor->close());
}

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
    const fs::path source = nativePath(from);
    const fs::path target = nativePath(to);
    // RENAME_NOREPLACE makes the check for an existing target and the move one step, so no file
    // that appears in between is overwritten.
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
    // When the buffer is too small, the answer is the size needed with the final zero:
    // "/tmp/a.fnx" has 10 characters, so a capacity of 10 gives 11 and leaves the buffer alone,
    // while 11 is enough and gives 10.
    if (length >= capacity) return length + 1;

    std::memcpy(buffer, full.c_str(), full.size() + 1);
    if (filePart) {
        const std::size_t nameStart = full.rfind('/') + 1;
        *filePart = nameStart == full.size() ? nullptr : buffer + nameStart;
    }
    return length;
}

BOOL SetEndOfFile(HANDLE file) {
    const Descriptor* descriptor = descriptorOf(file);
    if (!descriptor) return FALSE;
    // Reads and writes move this position, so writing 100 bytes at the start of a longer file and
    // then calling this leaves 100 bytes.
    const off_t position = lseek(descriptor->get(), 0, SEEK_CUR);
    return report(position >= 0 && ftruncate(descriptor->get(), position) == 0);
}

BOOL GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* information) {
    const Descriptor* descriptor = descriptorOf(file);
    struct stat status {};
    if (!descriptor || !report(fstat(descriptor->get(), &status) == 0)) return FALSE;
    *information = {};
    information->dwVolumeSerialNumber = static_cast<DWORD>(status.st_dev);
    information->nNumberOfLinks = static_cast<DWORD>(status.st_nlink);
    // Device and inode number together identify a file; the 64-bit inode number is split, so
    // 0x100000002 gives 1 here and 2 below.
    information->nFileIndexHigh =
        static_cast<DWORD>(static_cast<std::uint64_t>(status.st_ino) >> 32);
    information->nFileIndexLow = static_cast<DWORD>(status.st_ino);
    return TRUE;
}

DWORD GetFinalPathNameByHandleA(HANDLE file, LPSTR path, DWORD size, DWORD) {
    const Descriptor* descriptor = descriptorOf(file);
    if (!descriptor) return 0;
    std::error_code error;
    std::string found =
        fs::read_symlink("/proc/self/fd/" + std::to_string(descriptor->get()), error);
    if (error) return fail<DWORD>(ERROR_GEN_FAILURE);

    // A file that another process has replaced since it was opened still has the name it had,
    // as on Windows, not the one that the kernel marks it with.
    constexpr std::string_view kReplaced = " (deleted)";
    if (found.ends_with(kReplaced)) found.resize(found.size() - kReplaced.size());
    const auto length = static_cast<DWORD>(found.size());
    if (length >= size) return length + 1;
    std::memcpy(path, found.c_str(), found.size() + 1);
    return length;
}

BOOL LockFileEx(HANDLE file, DWORD flags, DWORD, DWORD, DWORD, OVERLAPPED*) {
    const Descriptor* descriptor = descriptorOf(file);
    const int operation = flags & LOCKFILE_EXCLUSIVE_LOCK ? LOCK_EX : LOCK_SH;
    // flock covers the whole file and waits until the lock is free; a wait that a signal cuts
    // short starts again.
    return descriptor && report(TEMP_FAILURE_RETRY(flock(descriptor->get(), operation)) == 0);
}

BOOL ReplaceFileA(LPCSTR replaced, LPCSTR replacement, LPCSTR, DWORD, LPVOID, LPVOID) {
    const fs::path target = nativePath(replaced);
    const fs::path source = nativePath(replacement);
    struct stat status {};
    if (stat(target.c_str(), &status) != 0) return fail(errorFromErrno());
    // The permissions are set before the move, so the new file does not stand under the target's
    // name with different ones.
    if (chmod(source.c_str(), status.st_mode & ACCESSPERMS) != 0) return fail(errorFromErrno());
    return MoveFileExA(replacement, replaced, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}
