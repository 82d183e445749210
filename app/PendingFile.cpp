/*
 * Collects output in a temporary file and renames it over the destination on commit. Write and
 * seek failures are remembered in firstError, which check turns into an exception. Without a
 * successful commit, the destructor removes the temporary file.
 */
#include "PendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "FileError.h"

namespace fenwix::app {
namespace {

/// Those of the file being replaced, or those that a new file would get.
mode_t permissionsFor(const std::filesystem::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) {
        if (errno != ENOENT) throw FileError("write", file, errno);
        // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives
        // a new file 0644.
        const mode_t mask = umask(0);
        umask(mask);
        return DEFFILEMODE & ~mask;
    }
    if (!S_ISREG(status.st_mode)) throw FileError("write", file, "not an ordinary file");
    if (access(file.c_str(), W_OK) != 0) throw FileError("write", file, errno);
    return status.st_mode & ACCESSPERMS;
}

}  // namespace

PendingFile::PendingFile(std::filesystem::path destination) : name(std::move(destination)) {
    const mode_t permissions = permissionsFor(name);

    // It is the file behind a link that is replaced, not the link.
    target = std::filesystem::weakly_canonical(name);
    // In the destination's own directory, because rename cannot cross file systems.
    std::string pattern = (target.parent_path() / ".fenwix-XXXXXX").string();
    descriptor = mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) throw FileError("write", name, errno);
    temporary = pattern;
    // mkostemp creates the file for its owner alone, whatever the destination allows.
    fchmod(descriptor, permissions);
}

PendingFile::~PendingFile() {
    close(descriptor);
    if (!temporary.empty()) unlink(temporary.c_str());
}

void PendingFile::noteFailure() noexcept {
    // The first error is kept, since later ones may merely follow from it.
    if (firstError == 0) firstError = errno;
}

bool PendingFile::write(const void* data, std::size_t size) noexcept {
    const auto* next = static_cast<const char*>(data);
    // A write may take only part of the data, so the rest is tried again. After any failure
    // nothing more is written.
    while (size > 0 && firstError == 0) {
        const ssize_t written = ::write(descriptor, next, size);
        if (written >= 0) {
            next += written;
            size -= written;
        } else if (errno != EINTR) {
            noteFailure();
        }
    }
    return firstError == 0;
}

std::int64_t PendingFile::seek(std::int64_t offset, int whence) noexcept {
    const off_t position = lseek(descriptor, offset, whence);
    if (position < 0) noteFailure();
    return position;
}

std::int64_t PendingFile::size() const noexcept {
    struct stat status {};
    return fstat(descriptor, &status) == 0 ? status.st_size : -1;
}

void PendingFile::check() const {
    if (firstError != 0) throw FileError("write", name, firstError);
}

void PendingFile::flush() {
    if (fsync(descriptor) != 0) noteFailure();
    check();
}

void PendingFile::commit() {
    // The content must reach the disk before the rename, or a crash could leave the destination
    // with incomplete data.
    flush();
    if (std::rename(temporary.c_str(), target.c_str()) != 0) throw FileError("write", name, errno);
    // An empty name tells the destructor that there is nothing left to remove.
    temporary.clear();
}

}  // namespace fenwix::app
