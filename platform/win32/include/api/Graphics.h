#pragma once

// Bitmaps and text. Every surface is 32 bits per pixel (blue, green, red, alpha) and
// top-down, and all drawing is clipped to it. As on Windows, brushes and text leave an alpha
// of 0. UI thread.

#include "Types.h"

using HGDIOBJ = void*;
using HBITMAP = struct OpaqueBitmap*;
using HFONT = struct OpaqueFont*;
using HRGN = struct OpaqueRegion*;

/// 0x00BBGGRR.
using COLORREF = DWORD;

constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;

constexpr int BLACK_BRUSH = 4;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr int FW_NORMAL = 400;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr int LF_FACESIZE = 32;

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
};

/// A negative height is that of the em square, a positive one that of a line.
struct LOGFONTA {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
};

extern "C" {

/// Draws straight into a window. The screen's context (a null window) has nothing to draw on.
WIN32_EXPORT HDC GetDC(HWND window);
WIN32_EXPORT int ReleaseDC(HWND window, HDC context);

/// Draws into whichever bitmap is selected into it.
WIN32_EXPORT HDC CreateCompatibleDC(HDC model);
WIN32_EXPORT BOOL DeleteDC(HDC context);

/// Returns the object of the same kind that was selected before.
WIN32_EXPORT HGDIOBJ SelectObject(HDC context, HGDIOBJ object);
WIN32_EXPORT BOOL DeleteObject(HGDIOBJ object);
WIN32_EXPORT HGDIOBJ GetStockObject(int which);

/// The clip is one rectangle. `region` must be null, which lifts it.
WIN32_EXPORT int IntersectClipRect(HDC context, int left, int top, int right, int bottom);
WIN32_EXPORT int SelectClipRgn(HDC context, HRGN region);

/// Makes a zeroed bitmap. The header must say 32 bits, BI_RGB and a negative height; as on Windows,
/// an empty bitmap cannot be made.
WIN32_EXPORT HBITMAP CreateDIBSection(HDC context, const BITMAPINFO* info, UINT usage, void** bits,
                                      HANDLE section, DWORD offset);

/// Drawing is never deferred here, but portable code must flush before it touches a bitmap's bits.
WIN32_EXPORT BOOL GdiFlush();

/// `operation` must be SRCCOPY. Source and target may overlap.
WIN32_EXPORT BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                         int sourceY, DWORD operation);

WIN32_EXPORT HBRUSH CreateSolidBrush(COLORREF colour);
WIN32_EXPORT int FillRect(HDC context, const RECT* rect, HBRUSH brush);

/// Heeds the face name and the height. The text is always anti-aliased.
WIN32_EXPORT HFONT CreateFontIndirectA(const LOGFONTA* description);
WIN32_EXPORT COLORREF SetTextColor(HDC context, COLORREF colour);

/// In OPAQUE mode, the default, text is drawn on white.
WIN32_EXPORT int SetBkMode(HDC context, int mode);

/// (x, y) is the top left corner of the line.
WIN32_EXPORT BOOL TextOutA(HDC context, int x, int y, LPCSTR text, int length);
WIN32_EXPORT BOOL GetTextExtentPoint32A(HDC context, LPCSTR text, int length, SIZE* size);
WIN32_EXPORT BOOL GetTextMetricsA(HDC context, TEXTMETRICA* metrics);
}
