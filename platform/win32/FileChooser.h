#pragma once

#include <windows.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace win32 {

struct FileFilter {
    std::string label;
    /// Such as "*.fnx".
    std::vector<std::string> patterns;
};

/// What an open or save dialog asks of the user.
struct FileRequest {
    bool isSave = false;
    std::string title;
    /// Where the dialog starts, as a native path.
    std::filesystem::path folder;
    /// The proposed file name; may be empty.
    std::string name;
    std::vector<FileFilter> filters;
};

/// While one of these lives, it answers GetOpenFileNameA and GetSaveFileNameA in place of the user.
/// UI thread.
class WIN32_EXPORT FileChooser {
public:
    /// Gives the chosen file, or nothing to cancel.
    using Choose = std::function<std::optional<std::filesystem::path>(const FileRequest&)>;

    /// Says whether an existing file may be replaced; after a no, the dialog is shown again.
    using Confirm = std::function<bool(const std::filesystem::path&)>;

    /// Without `confirm`, the answer is always yes.
    explicit FileChooser(Choose choose, Confirm confirm = nullptr);
    ~FileChooser();

    FileChooser(const FileChooser&) = delete;
    FileChooser& operator=(const FileChooser&) = delete;

    std::optional<std::filesystem::path> chooseFile(const FileRequest& request) const {
        return choose(request);
    }
    bool mayReplace(const std::filesystem::path& file) const { return !confirm || confirm(file); }

private:
    Choose choose;
    Confirm confirm;
    const FileChooser* previous;
};

}  // namespace win32
