#pragma once

#include "vst/VstFileSelect.h"

class CFrame;

/// The system's open and save dialogs. UI thread.
class CFileSelector {
public:
    /// The dialog belongs to the window of `frame`, which may be null.
    explicit CFileSelector(CFrame* frame) : frame(frame) {}

    /// Answers how many files were chosen, 1 or 0, and writes `returnPath` only for 1. For a load
    /// the initial path is the folder to start in; for a save it is the file to propose. The host's
    /// timers run meanwhile, so the editor may have been closed by the time this returns.
    int run(const VstFileSelect* request) const;

private:
    CFrame* frame;
};
