#pragma once

#include "vst/VstFileSelect.h"
#include "vstgui/CFrame.h"

namespace fenwix {

/// Shows the system's dialog for loading or saving one kind of file, and waits for the answer.
/// Not 0 when a file was chosen; `returnPath`, of kVstPathCapacity characters, then holds its path.
/// The editor may have been closed by the time this returns. UI thread.
int runFileSelector(const char* title, const VstFileType& fileType, const char* initialPath,
                    CFrame* frame, bool load, char* returnPath);

/// The same for the files with `extension`, which is given without its point.
int selectFile(const char* initialPath, char* returnPath, CFrame* frame, bool load,
               const char* title, const char* extension);

}  // namespace fenwix
