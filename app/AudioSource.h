#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace fenwix::app {

struct AudioFormat {
    int sampleRate = 0;
    int channels = 0;  ///< 1 or 2.
};

/// Audio that is read piece by piece. One thread at a time, and never the audio thread.
class AudioSource {
public:
    virtual ~AudioSource() = default;

    virtual AudioFormat format() const = 0;

    /// In frames; nothing for a stream that does not know.
    virtual std::optional<std::int64_t> length() const = 0;

    /// Fills `samples` with up to `frames` interleaved frames and answers how many; 0 at the end.
    /// Throws when the audio is damaged.
    virtual int read(float* samples, int frames) = 0;
    virtual void rewind() = 0;
};

/// Any mono or stereo file that libsndfile reads; throws FileError for everything else.
std::unique_ptr<AudioSource> openAudioFile(const std::filesystem::path& file);

/// A few seamlessly looping bars of synthesised stereo music that cover the whole spectrum, with
/// room for 12 dB of boost.
std::unique_ptr<AudioSource> makeTestSignal();

inline std::unique_ptr<AudioSource> openFileOrTestSignal(const std::filesystem::path& file) {
    return file.empty() ? makeTestSignal() : openAudioFile(file);
}

}  // namespace fenwix::app
