#pragma once

// The open and save dialogs, shown by the desktop's chooser (zenity) unless a win32::FileChooser
// is installed. UI thread.

#include <windows.h>

constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_NOCHANGEDIR = 0x8;
constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
constexpr DWORD OFN_EXPLORER = 0x80000;
constexpr DWORD OFN_ENABLESIZING = 0x800000;

struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    /// Pairs of a label and its patterns ("*.a;*.b"), each ending in a NUL, and then another NUL.
    LPCSTR lpstrFilter;
    DWORD nFilterIndex;
    /// The file to propose, if any; receives the chosen path.
    LPSTR lpstrFile;
    DWORD nMaxFile;
    /// Where to start when `lpstrFile` names no folder.
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    /// Without its dot. A name typed into the save dialog gets it unless it ends in it already.
    LPCSTR lpstrDefExt;
};

extern "C" {

/// False when the user cancels or the path does not fit. While the dialog is open, timers and
/// painting go on, so the caller's other code may run, but no window gets a press or a key.
WIN32_EXPORT BOOL GetOpenFileNameA(OPENFILENAMEA* dialog);
WIN32_EXPORT BOOL GetSaveFileNameA(OPENFILENAMEA* dialog);
}
