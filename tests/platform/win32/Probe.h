#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace fenwix::test {

/// A visible child window, of a class of its own, that is filled with one colour and notes the
/// messages it gets.
class Probe {
public:
    Probe(HWND parent, const RECT& bounds, COLORREF colour = 0, UINT classStyle = 0);
    ~Probe();

    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    HWND handle() const { return window; }

    /// The messages of these kinds since the last call; the others are forgotten.
    std::vector<MSG> take(std::initializer_list<UINT> kinds);
    std::vector<UINT> takeKinds(std::initializer_list<UINT> kinds);

    /// Runs before the default handling.
    std::function<void(UINT message)> onMessage;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    std::string className;
    std::vector<MSG> messages;
    HWND window = nullptr;
};

}  // namespace fenwix::test
