/*
 * Gives file failures a uniform one-line text, from a reason in words or an errno value.
 */
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fenwix::app {

/// "cannot read take.wav: No such file or directory"
class FileError : public std::runtime_error {
public:
    FileError(const std::string& verb, const std::filesystem::path& file, const std::string& reason)
        : std::runtime_error("cannot " + verb + " " + file.string() + ": " + reason) {}

    // The generic category supplies the system's wording, so ENOENT becomes "No such file or
    // directory".
    FileError(const std::string& verb, const std::filesystem::path& file, int errorNumber)
        : FileError(verb, file, std::generic_category().message(errorNumber)) {}
};

}  // namespace fenwix::app
