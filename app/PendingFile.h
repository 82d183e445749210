#pragma once

#include <cstdint>
#include <filesystem>

namespace fenwix::app {

/// A file that is written under a temporary name beside its destination, and takes its place only
/// when it is whole. Until commit, the destination is untouched; without it, nothing remains.
class PendingFile {
public:
    /// Throws FileError when the destination cannot be written or is not an ordinary file.
    explicit PendingFile(std::filesystem::path destination);
    ~PendingFile();

    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    /// The destination as the user gave it.
    const std::filesystem::path& path() const { return name; }

    /// These two are for C libraries to call, so they only remember a failure.
    bool write(const void* data, std::size_t size) noexcept;
    std::int64_t seek(std::int64_t offset, int whence) noexcept;

    std::int64_t size() const noexcept;

    /// Throws FileError for the first failure so far.
    void check() const;

    /// Brings the content safely onto the disk, or throws FileError.
    void flush();

    /// Flushes, then replaces the destination.
    void commit();

private:
    void noteFailure() noexcept;

    std::filesystem::path name;
    std::filesystem::path target;
    std::filesystem::path temporary;
    int descriptor = -1;
    int firstError = 0;
};

}  // namespace fenwix::app
