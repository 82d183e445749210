#pragma once

#include <vector>

#include "AudioSource.h"
#include "Options.h"
#include "PendingFile.h"
#include "protools/hosting/PlugInInstance.h"

namespace fenwix::app {

/// The plug-in, inserted on one channel strip and set up as the options say. Main thread, except
/// for process.
class Track {
public:
    /// Afterwards the bank and the settings are fully in force. Whatever would keep the bank from
    /// being saved is found out here too, before there is work to lose.
    Track(const Options& options, AudioFormat format);

    protools::PlugInInstance& plugIn() { return instance; }

    /// The delay, in frames, that the plug-in reported once it was set up.
    int latency() const { return reportedLatency; }

    /// Equalises any number of interleaved frames in place, in blocks of the chosen size; false
    /// when the plug-in failed to. Audio thread; allocates nothing.
    bool process(float* samples, int frames) noexcept;

    /// Saves the bank, if that was asked for, and commits `output`, if there is one. Neither
    /// replaces a file until both are safely on the disk.
    void commit(PendingFile* output);

private:
    void loadBank(const std::filesystem::path& file);

    std::filesystem::path savedBank;
    int blockFrames;
    protools::PlugInLibrary library;
    protools::PlugInInstance instance;
    std::vector<float> channelBuffers;
    int reportedLatency = 0;
};

}  // namespace fenwix::app
