/*
 * Redraws one terminal line as work advances, and blanks it on destruction if anything was drawn.
 */
#include "ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace fenwix::app {
namespace {

constexpr int kBarWidth = 40;
// sizeof counts the terminating null too: 40 + 8 = 48, one more than the 47 characters drawn.
constexpr int kLineWidth = kBarWidth + sizeof "[] 100%";

}  // namespace

ProgressBar::ProgressBar(std::optional<std::int64_t> total)
    : total(isatty(STDERR_FILENO) ? total.value_or(0) : 0) {}

ProgressBar::~ProgressBar() {
    if (shownPercent >= 0) std::fprintf(stderr, "\r%*s\r", kLineWidth, "");
}

void ProgressBar::advance(std::int64_t amount) {
    if (total <= 0) return;
    done = std::min(done + amount, total);
    const auto percent = static_cast<int>(done * 100 / total);
    // Limits the output to one redraw per whole percent.
    if (percent == shownPercent) return;

    shownPercent = percent;
    std::string bar(percent * kBarWidth / 100, '#');
    bar.resize(kBarWidth, '.');
    std::fprintf(stderr, "\r[%s] %3d%%", bar.c_str(), percent);
}

}  // namespace fenwix::app
