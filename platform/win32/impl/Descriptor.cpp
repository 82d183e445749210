/*
 * Wraps the POSIX calls on one descriptor. Reads and writes loop over short transfers and start
 * again after a signal, so callers see a whole transfer, the end of the file or a failure.
 */
#include "win32/impl/Descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace win32 {
namespace {

/// The user's umask narrows this.
constexpr mode_t kNewFileMode = 0666;
constexpr std::size_t kReadSize = 4096;

}  // namespace

Descriptor::Descriptor(const std::filesystem::path& path, int flags)
    : number(open(path.c_str(), flags | O_CLOEXEC, kNewFileMode)) {}

std::optional<std::size_t> Descriptor::read(char* data, std::size_t size) const {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = TEMP_FAILURE_RETRY(::read(number, data + done, size - done));
        if (count < 0) return std::nullopt;
        if (count == 0) break;
        done += static_cast<std::size_t>(count);
    }
    return done;
}

std::optional<std::string> Descriptor::readAll() const {
    std::string all;
    std::array<char, kReadSize> piece{};
    // A piece that is not full marks the end: 5000 bytes come as 4096 and 904, and 4096 bytes as
    // 4096 and 0.
    while (const auto count = read(piece.data(), piece.size())) {
        all.append(piece.data(), *count);
        if (*count < piece.size()) return all;
    }
    return std::nullopt;
}

bool Descriptor::writeAll(std::string_view data) const {
    while (!data.empty()) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(number, data.data(), data.size()));
        if (count < 0) return false;
        data.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

bool Descriptor::flush() const {
    return fsync(number) == 0;
}

bool Descriptor::close() {
    // The number is given up first, so the destructor that follows does not close it again.
    return number < 0 || ::close(std::exchange(number, -1)) == 0;
}

}  // namespace win32
