#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "AudioSource.h"
#include "FileError.h"
#include "MutedErrors.h"

namespace fenwix::app {
namespace {

constexpr int kLogCapacity = 16384;

/// What libsndfile's log calls the size that covers the audio in WAV, AIFF, AU, W64 and RF64.
constexpr std::string_view kSizeLabels[] = {"data ", "SSND ", "Data Size ", "riff ", "Riff size "};

/// Programs that write to a pipe cannot know the size, and give one near a power of two instead.
bool isPlaceholder(std::int64_t size) {
    constexpr std::int64_t kMargin = 1 << 24;
    const auto isNear = [&](int bits) { return std::abs(size - (1LL << bits)) <= kMargin; };
    return size > 1LL << 62 || isNear(31) || isNear(32);
}

/// What the header says of the size of the audio, as libsndfile's log tells it.
struct HeaderSize {
    /// Less is there than the header promises. libsndfile plays whatever is left of such a file,
    /// and says so only in its log.
    bool isCutShort = false;

    /// The header promises no size at all, as when its writer could not know it.
    bool isPlaceholder = false;
};

HeaderSize readHeaderSize(SNDFILE* file) {
    std::string log(kLogCapacity, '\0');
    log.resize(sf_command(file, SFC_GET_LOG_INFO, log.data(), kLogCapacity));
    std::istringstream lines(log);
    HeaderSize size;
    for (std::string line; std::getline(lines >> std::ws, line);) {
        const auto isLabel = [&](std::string_view label) { return line.starts_with(label); };
        std::int64_t promised = 0;
        std::int64_t present = 0;
        if (!std::ranges::any_of(kSizeLabels, isLabel)) continue;
        const int count = std::sscanf(line.c_str(), "%*[^:]: %" SCNd64 " (should be %" SCNd64,
                                      &promised, &present);
        if (count >= 1 && isPlaceholder(promised)) {
            size.isPlaceholder = true;
        } else if (count == 2 && present < promised) {
            size.isCutShort = true;
        }
    }
    return size;
}

class AudioFileReader : public AudioSource {
public:
    explicit AudioFileReader(const std::filesystem::path& path) : path(path) {
        if (access(path.c_str(), R_OK) != 0) throw FileError("read", path, errno);
        if (std::filesystem::is_directory(path)) throw FileError("read", path, EISDIR);
        {
            const MutedErrors muted;
            file.reset(sf_open(path.c_str(), SFM_READ, &info));
        }
        if (!file) throw FileError("read", path, "not an audio file, or a damaged one");
        const HeaderSize size = readHeaderSize(file.get());
        if (size.isCutShort) throw FileError("read", path, "the file is cut short");
        // From a pipe, libsndfile cannot see the end of the file: the header alone tells where the
        // audio should stop.
        if (info.frames != SF_COUNT_MAX && !size.isPlaceholder) promisedFrames = info.frames;
        if (info.channels > 2) {
            throw FileError("use", path,
                            "it has " + std::to_string(info.channels) + " channels, not 1 or 2");
        }
    }

    AudioFormat format() const override { return {info.samplerate, info.channels}; }

    std::optional<std::int64_t> length() const override {
        if (!info.seekable || info.frames == SF_COUNT_MAX) return std::nullopt;
        return info.frames;
    }

    int read(float* samples, int frames) override {
        const auto count = static_cast<int>(sf_readf_float(file.get(), samples, frames));
        if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
            throw FileError("read", path, "the audio is damaged or cut short");
        }
        position += count;
        if (count == 0 && endedEarly()) throw FileError("read", path, "the file is cut short");
        return count;
    }

    void rewind() override {
        if (sf_seek(file.get(), 0, SEEK_SET) != 0) throw FileError("loop", path, ESPIPE);
        position = 0;
    }

private:
    bool endedEarly() const {
        switch (info.format & SF_FORMAT_TYPEMASK) {
            // The length of an MPEG file is only an estimate.
            case SF_FORMAT_MPEG: return false;
            // That of an Ogg file stands on its last page.
            case SF_FORMAT_OGG: return info.seekable && position < info.frames;
            default: return position < promisedFrames;
        }
    }

    std::filesystem::path path;
    SF_INFO info{};
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file{nullptr, sf_close};
    std::int64_t position = 0;
    std::int64_t promisedFrames = 0;
};

}  // namespace

std::unique_ptr<AudioSource> openAudioFile(const std::filesystem::path& file) {
    return std::make_unique<AudioFileReader>(file);
}

}  // namespace fenwix::app
