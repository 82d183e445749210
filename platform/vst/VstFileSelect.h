#pragma once

#include <string>

/// The size of the buffer that receives a chosen path, its terminator included.
inline constexpr int kVstPathCapacity = 1024;

/// A kind of file that a file dialog offers.
struct VstFileType {
    std::string name;
    std::string extension;  ///< Without the point.
};

enum VstFileSelectCommand : int { kVstFileLoad, kVstFileSave };

/// What the dialog lets the user choose.
enum VstFileSelectType : int { kVstFileType };

/// A request for a file dialog. Everything it points to stays the caller's.
struct VstFileSelect {
    VstFileSelectCommand command = kVstFileLoad;
    VstFileSelectType type = kVstFileType;
    const VstFileType* fileTypes = nullptr;
    int fileTypeCount = 0;
    std::string title;
    std::string initialPath;
    char* returnPath = nullptr;  ///< Receives the chosen path; kVstPathCapacity characters.
};
