#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace win32 {

/// Owns a file descriptor. After a failure, errno tells why.
class Descriptor {
public:
    explicit Descriptor(int number) : number(number) {}

    /// Opens a file that child processes do not inherit.
    Descriptor(const std::filesystem::path& path, int flags);
    ~Descriptor() { close(); }

    Descriptor(Descriptor&& other) noexcept : number(std::exchange(other.number, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;

    explicit operator bool() const { return number >= 0; }
    int get() const { return number; }

    /// Fills `data` unless the file ends first, and gives the number of bytes read.
    std::optional<std::size_t> read(char* data, std::size_t size) const;
    std::optional<std::string> readAll() const;
    bool writeAll(std::string_view data) const;
    bool flush() const;
    bool close();

private:
    int number;
};

}  // namespace win32
