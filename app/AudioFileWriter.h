#pragma once

#include <sndfile.h>

#include "AudioSource.h"
#include "PendingFile.h"

namespace fenwix::app {

/// Encodes audio into a pending file, in the lossless format that its extension names. Every
/// failure is a FileError.
class AudioFileWriter {
public:
    /// `length`, in frames, decides whether a WAV file needs the form for more than 4 GB.
    AudioFileWriter(PendingFile& destination, AudioFormat format,
                    std::optional<std::int64_t> length);

    /// Takes interleaved frames.
    void write(const float* samples, int frames);

    /// Completes the file, which can then be committed.
    void finish();

private:
    [[noreturn]] void fail(const char* reason) const;

    PendingFile& destination;
    int channels;
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file{nullptr, sf_close};
};

}  // namespace fenwix::app
