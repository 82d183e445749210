/*
 * Gives the Win32 scalar types exact widths, so LONG and DWORD stay at 32 bits even where long has
 * 64. Handles such as HWND and HDC point to distinct incomplete structs, so the compiler rejects
 * one in place of the other. The helpers pack two 16-bit halves into a message parameter and take
 * them out again.
 */
#pragma once

#include <cstddef>
#include <cstdint>

/// Marks what the shared library exports.
#define WIN32_EXPORT __attribute__((visibility("default")))

// Calling conventions matter only on 32-bit Windows.
#define CALLBACK

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using SHORT = std::int16_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

using HANDLE = void*;
using HINSTANCE = struct OpaqueModule*;
using HMODULE = HINSTANCE;
using HWND = struct OpaqueWindow*;
using HDC = struct OpaqueDeviceContext*;
using HBRUSH = struct OpaqueBrush*;

struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

/// The right and bottom edges lie outside the rectangle.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct SECURITY_ATTRIBUTES;

constexpr WORD LOWORD(ULONG_PTR value) {
    return static_cast<WORD>(value);
}

constexpr WORD HIWORD(ULONG_PTR value) {
    return static_cast<WORD>(value >> 16);
}

// Cutting each half to 16 bits first keeps a negative `low` out of the high half: (-1, 2) gives
// 0x2FFFF.
constexpr WPARAM MAKEWPARAM(int low, int high) {
    return DWORD{static_cast<WORD>(low)} | DWORD{static_cast<WORD>(high)} << 16;
}

// The halves lose their sign: -1 comes back from LOWORD as 65535 until it is cast to SHORT.
constexpr LPARAM MAKELPARAM(int low, int high) {
    return static_cast<LPARAM>(MAKEWPARAM(low, high));
}

/// Passes a number where a resource name is expected.
inline LPSTR MAKEINTRESOURCEA(int number) {
    return reinterpret_cast<LPSTR>(ULONG_PTR{static_cast<WORD>(number)});
}

// Null counts as the number 0. A name that passes must not be read as text.
inline bool IS_INTRESOURCE(LPCSTR name) {
    return reinterpret_cast<ULONG_PTR>(name) >> 16 == 0;
}
