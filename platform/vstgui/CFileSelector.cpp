#include "vstgui/CFileSelector.h"

#include <windows.h>

#include <commdlg.h>
#include <array>
#include <cstring>
#include <span>
#include <string>

#include "vstgui/CFrame.h"

namespace {

/// Labels and patterns in turn, each ending in a NUL; the string's own terminator ends the list.
std::string filterFor(std::span<const VstFileType> types) {
    std::string filter;
    for (const VstFileType& type : types) {
        const std::string pattern = "*." + type.extension;
        filter += type.name + " (" + pattern + ")" + '\0' + pattern + '\0';
    }
    return filter;
}

struct StartingPoint {
    std::string folder;
    std::string name;
};

/// The dialog refuses to open on a file name with a folder that it cannot read, whereas it merely
/// ignores such a starting folder.
StartingPoint startingPointOf(const VstFileSelect& request) {
    const std::string& path = request.initialPath;
    if (request.command == kVstFileLoad) return {path, {}};
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return {{}, path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

}  // namespace

int CFileSelector::run(const VstFileSelect* request) const {
    if (!request || !request->returnPath) return 0;

    const std::span types(request->fileTypes, static_cast<std::size_t>(request->fileTypeCount));
    const std::string filter = filterFor(types);
    const StartingPoint start = startingPointOf(*request);
    std::array<char, kVstPathCapacity> path{};
    start.name.copy(path.data(), path.size() - 1);

    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = frame ? frame->getSystemWindow() : nullptr;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kVstPathCapacity;
    dialog.lpstrInitialDir = start.folder.empty() ? nullptr : start.folder.c_str();
    dialog.lpstrTitle = request->title.c_str();
    if (!types.empty()) {
        dialog.lpstrFilter = filter.c_str();
        dialog.nFilterIndex = 1;
        dialog.lpstrDefExt = types.front().extension.c_str();
    }

    // The current folder is the host's, not ours to change.
    const bool isLoad = request->command == kVstFileLoad;
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                   OFN_PATHMUSTEXIST | (isLoad ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT);
    if (!(isLoad ? GetOpenFileNameA(&dialog) : GetSaveFileNameA(&dialog))) return 0;

    std::memcpy(request->returnPath, path.data(), std::strlen(path.data()) + 1);
    return 1;
}
