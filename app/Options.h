#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fenwix::app {

/// What the user asked for. A path that was not given is empty.
struct Options {
    std::filesystem::path input;
    std::filesystem::path output;
    std::filesystem::path bank;
    std::filesystem::path savedBank;

    /// Each "Control name=value", in the order in which they apply.
    std::vector<std::string> settings;

    /// Four letters; empty for the real-time type that fits the input.
    std::string type;
    int blockFrames = 512;
};

}  // namespace fenwix::app
