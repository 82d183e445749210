#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <utility>

#include "win32/FileChooser.h"
#include "win32/Paths.h"
#include "win32/impl/InputQueue.h"
#include "win32/impl/System.h"
#include "win32/impl/Zenity.h"

using namespace win32;
namespace fs = std::filesystem;

namespace {

const FileChooser* gChooser = nullptr;

std::string_view orEmpty(LPCSTR text) {
    return text ? text : "";
}

fs::file_type typeOf(const fs::path& path) {
    std::error_code ignored;
    return fs::status(path, ignored).type();
}

std::vector<FileFilter> parseFilters(LPCSTR list) {
    const auto takeText = [&list] {
        const std::string text = list;
        list += text.size() + 1;
        return text;
    };
    std::vector<FileFilter> filters;
    while (list && *list) {
        FileFilter filter{takeText(), {}};
        std::istringstream patterns(takeText());
        for (std::string pattern; std::getline(patterns, pattern, ';');) {
            // On Windows this also matches a name without a dot.
            filter.patterns.push_back(pattern == "*.*" ? "*" : pattern);
        }
        filters.push_back(std::move(filter));
    }
    return filters;
}

/// Starts at `path`, be it a folder or a file. A folder that does not exist, as "~/Desktop" need
/// not, gives way to the nearest one above it.
void startAt(FileRequest& request, const fs::path& path) {
    request.folder = path;
    if (typeOf(path) != fs::file_type::directory) {
        if (request.isSave || typeOf(path) == fs::file_type::regular) {
            request.name = path.filename();
        }
        request.folder = path.parent_path();
    }
    while (request.folder.has_relative_path() &&
           typeOf(request.folder) != fs::file_type::directory) {
        request.folder = request.folder.parent_path();
    }
    if (request.folder.empty()) request.folder = nativePath("~");
}

FileRequest requestFor(const OPENFILENAMEA& dialog, bool isSave) {
    FileRequest request;
    request.isSave = isSave;
    request.title = dialog.lpstrTitle ? dialog.lpstrTitle : isSave ? "Save As" : "Open";
    request.filters = parseFilters(dialog.lpstrFilter);

    const fs::path folder = nativePath(orEmpty(dialog.lpstrInitialDir));
    const fs::path file = nativePath(dialog.lpstrFile);
    startAt(request, file.empty() ? folder : folder / file);
    return request;
}

fs::path withExtension(fs::path file, std::string_view extension) {
    const std::string ending = '.' + std::string(extension);
    if (!extension.empty() && !isSameName(file.extension().native(), ending)) file += ending;
    return file;
}

bool mayReplace(const fs::path& file) {
    return gChooser ? gChooser->mayReplace(file) : zenity::mayReplace(file);
}

/// The question about replacing is ours to ask: the chooser does not know of the extension that is
/// added to the name, and so would ask about the wrong file.
std::optional<fs::path> askForFile(const OPENFILENAMEA& dialog, bool isSave) {
    FileRequest request = requestFor(dialog, isSave);
    while (true) {
        auto file = gChooser ? gChooser->chooseFile(request) : zenity::chooseFile(request);
        if (!file || !isSave) return file;

        *file = withExtension(*file, orEmpty(dialog.lpstrDefExt));
        const bool needsConsent =
            (dialog.Flags & OFN_OVERWRITEPROMPT) && typeOf(*file) != fs::file_type::not_found;
        if (!needsConsent || mayReplace(*file)) return file;
        startAt(request, *file);
    }
}

BOOL runDialog(OPENFILENAMEA& dialog, bool isSave) {
    if (dialog.lStructSize != sizeof(OPENFILENAMEA) || !dialog.lpstrFile || isInputBlocked()) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    ReleaseCapture();
    const InputBlock block;
    const auto file = askForFile(dialog, isSave);
    if (!file) return FALSE;

    // A backslash would later be read as a separator, and so lead to some other file.
    const std::string& path = file->native();
    if (path.size() >= dialog.nMaxFile || path.find('\\') != std::string::npos) {
        std::fprintf(stderr, "Fenwix: this path is too long or has a backslash in it: %s\n",
                     path.c_str());
        return FALSE;
    }
    std::copy_n(path.c_str(), path.size() + 1, dialog.lpstrFile);
    return TRUE;
}

}  // namespace

FileChooser::FileChooser(Choose choose, Confirm confirm)
    : choose(std::move(choose)),
      confirm(std::move(confirm)),
      previous(std::exchange(gChooser, this)) {}

FileChooser::~FileChooser() {
    gChooser = previous;
}

BOOL GetOpenFileNameA(OPENFILENAMEA* dialog) {
    return runDialog(*dialog, false);
}

BOOL GetSaveFileNameA(OPENFILENAMEA* dialog) {
    return runDialog(*dialog, true);
}
