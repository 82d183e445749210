#pragma once

#include <array>
#include <optional>

namespace fenwix {

/// One of the five window sizes, with or without the console strip. Lengths are in pixels.
class LayoutCode {
public:
    static constexpr int kConsoleWidth = 101;

    /// Medium, with the console.
    constexpr LayoutCode() = default;

    /// Reads the stored form: the console in bit 0 and the size index above it. Size indices
    /// beyond the last wrap round; a negative code means nothing.
    static constexpr std::optional<LayoutCode> fromCode(int code) {
        if (code < 0) return std::nullopt;
        return LayoutCode(code / 2 % static_cast<int>(kGraphWidths.size()), code % 2 != 0);
    }

    /// The stored form, 0 to 9.
    constexpr int code() const { return 2 * size + (console ? 1 : 0); }

    /// 0 for "Tiny" to 4 for "Huge".
    constexpr int sizeIndex() const { return size; }
    constexpr bool consoleShown() const { return console; }

    /// This layout in another size; unchanged when `index` names none.
    constexpr LayoutCode withSize(int index) const {
        const bool exists = index >= 0 && index < static_cast<int>(kGraphWidths.size());
        return {exists ? index : size, console};
    }
    constexpr LayoutCode withConsole(bool shown) const { return {size, shown}; }

    constexpr int graphWidth() const { return kGraphWidths[size]; }
    constexpr int windowWidth() const { return graphWidth() + (console ? kConsoleWidth : 0); }
    constexpr int windowHeight() const { return graphWidth() * 9 / 16; }

    friend constexpr bool operator==(LayoutCode, LayoutCode) = default;

private:
    static constexpr std::array kGraphWidths{522, 620, 800, 1100, 1300};

    constexpr LayoutCode(int size, bool console) : size(size), console(console) {}

    int size = 2;
    bool console = true;
};

}  // namespace fenwix
