#pragma once

#include <cstdint>
#include <optional>

namespace fenwix::app {

/// A bar on standard error, shown only when that is a terminal and the total is known. It leaves
/// nothing behind.
class ProgressBar {
public:
    explicit ProgressBar(std::optional<std::int64_t> total);
    ~ProgressBar();

    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void advance(std::int64_t amount);

private:
    std::int64_t total;  ///< 0 when there is no bar.
    std::int64_t done = 0;
    int shownPercent = -1;
};

}  // namespace fenwix::app
