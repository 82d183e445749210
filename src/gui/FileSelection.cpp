#include "gui/FileSelection.h"

#include "vstgui/CFileSelector.h"

namespace fenwix {

int runFileSelector(const char* title, const VstFileType& fileType, const char* initialPath,
                    CFrame* frame, bool load, char* returnPath) {
    const VstFileSelect request{.command = load ? kVstFileLoad : kVstFileSave,
                                .type = kVstFileType,
                                .fileTypes = &fileType,
                                .fileTypeCount = 1,
                                .title = title,
                                .initialPath = initialPath,
                                .returnPath = returnPath};
    return CFileSelector(frame).run(&request);
}

int selectFile(const char* initialPath, char* returnPath, CFrame* frame, bool load,
               const char* title, const char* extension) {
    return runFileSelector(title, {extension, extension}, initialPath, frame, load, returnPath);
}

}  // namespace fenwix
