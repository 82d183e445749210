#pragma once

// Bitmaps, lines and text. Every surface is 32 bits per pixel (blue, green, red, alpha) and
// top-down, and all drawing is clipped to it. As on Windows, pens, brushes and text leave an alpha
// of 0. User-interface thread only.

#include "Types.h"

using HGDIOBJ = void*;
using HBITMAP = struct OpaqueBitmap*;
using HFONT = struct OpaqueFont*;
using HPEN = struct OpaquePen*;
using HRGN = struct OpaqueRegion*;

/// 0x00BBGGRR.
using COLORREF = DWORD;

constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr BYTE AC_SRC_OVER = 0;
constexpr BYTE AC_SRC_ALPHA = 1;

constexpr int PS_SOLID = 0;
constexpr int PS_DOT = 2;

constexpr int BLACK_BRUSH = 4;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr int LF_FACESIZE = 32;

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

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

struct BLENDFUNCTION {
    BYTE BlendOp;
    BYTE BlendFlags;
    BYTE SourceConstantAlpha;
    BYTE AlphaFormat;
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

/// Keeps and brings back the selected objects, colours and clip. `level` -1 is the last one kept.
WIN32_EXPORT int SaveDC(HDC context);
WIN32_EXPORT BOOL RestoreDC(HDC context, int level);

/// The clip is one rectangle. `region` must be null, which lifts it.
WIN32_EXPORT int IntersectClipRect(HDC context, int left, int top, int right, int bottom);
WIN32_EXPORT int SelectClipRgn(HDC context, HRGN region);

/// Makes a zeroed bitmap. The header must say 32 bits, BI_RGB and a negative height; as on Windows,
/// an empty bitmap cannot be made.
WIN32_EXPORT HBITMAP CreateDIBSection(HDC context, const BITMAPINFO* info, UINT usage, void** bits,
                                      HANDLE section, DWORD offset);

/// Describes a bitmap in a BITMAP.
WIN32_EXPORT int GetObjectA(HANDLE object, int size, LPVOID description);

/// Copies rows out in the same format, at the bitmap's own width and from row 0; returns how many.
WIN32_EXPORT int GetDIBits(HDC context, HBITMAP bitmap, UINT firstRow, UINT rowCount, LPVOID bits,
                           BITMAPINFO* info, UINT usage);

/// Drawing is never deferred here, but portable code must flush before it touches a bitmap's bits.
WIN32_EXPORT BOOL GdiFlush();

/// `operation` must be SRCCOPY. Source and target may overlap.
WIN32_EXPORT BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                         int sourceY, DWORD operation);

/// Blends premultiplied pixels without stretching. As on Windows, it fails when the source
/// rectangle does not lie wholly inside its bitmap.
WIN32_EXPORT BOOL AlphaBlend(HDC target, int x, int y, int width, int height, HDC source,
                             int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                             BLENDFUNCTION blend);

WIN32_EXPORT HBRUSH CreateSolidBrush(COLORREF colour);
WIN32_EXPORT int FillRect(HDC context, const RECT* rect, HBRUSH brush);

WIN32_EXPORT HPEN CreatePen(int style, int width, COLORREF colour);
WIN32_EXPORT BOOL MoveToEx(HDC context, int x, int y, POINT* previous);

/// Draws up to, but not including, the end point, and moves there.
WIN32_EXPORT BOOL LineTo(HDC context, int x, int y);

/// Heeds the face name, height, weight, italic and underline. The text is always anti-aliased.
WIN32_EXPORT HFONT CreateFontIndirectA(const LOGFONTA* description);
WIN32_EXPORT COLORREF SetTextColor(HDC context, COLORREF colour);

/// In OPAQUE mode, the default, text is drawn on white.
WIN32_EXPORT int SetBkMode(HDC context, int mode);

/// (x, y) is the top left corner of the line.
WIN32_EXPORT BOOL TextOutA(HDC context, int x, int y, LPCSTR text, int length);
WIN32_EXPORT BOOL GetTextExtentPoint32A(HDC context, LPCSTR text, int length, SIZE* size);
WIN32_EXPORT BOOL GetTextMetricsA(HDC context, TEXTMETRICA* metrics);
}
