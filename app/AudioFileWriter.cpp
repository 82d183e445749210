#include "AudioFileWriter.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "UsageError.h"

namespace fenwix::app {
namespace {

struct FileType {
    const char* extension;
    int format;
};

constexpr FileType kFileTypes[] = {
    {".wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT},   {".w64", SF_FORMAT_W64 | SF_FORMAT_FLOAT},
    {".aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_24}, {".aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24},
    {".caf", SF_FORMAT_CAF | SF_FORMAT_FLOAT},   {".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
};

/// The most that the 32-bit sizes of WAV and AIFF can count, less room for the header.
constexpr std::int64_t kMaxClassicBytes = 0xFFFF0000;

int formatNamedBy(const std::filesystem::path& file) {
    std::string known;
    for (const FileType& type : kFileTypes) {
        if (strcasecmp(file.extension().c_str(), type.extension) == 0) return type.format;
        known += std::string(" ") + type.extension;
    }
    throw UsageError(FileError("write", file, "its name must end in one of" + known));
}

PendingFile& pending(void* file) {
    return *static_cast<PendingFile*>(file);
}

// libsndfile overlooks some failed writes, above all while it closes; the pending file does not.
constexpr SF_VIRTUAL_IO kPendingFileIO{
    .get_filelen = [](void* file) -> sf_count_t { return pending(file).size(); },
    .seek = [](sf_count_t offset, int whence, void* file) -> sf_count_t {
        return pending(file).seek(offset, whence);
    },
    .read = [](void*, sf_count_t, void*) -> sf_count_t { return 0; },
    .write = [](const void* data, sf_count_t size, void* file) -> sf_count_t {
        return pending(file).write(data, size) ? size : 0;
    },
    .tell = [](void* file) -> sf_count_t { return pending(file).seek(0, SEEK_CUR); },
};

}  // namespace

AudioFileWriter::AudioFileWriter(PendingFile& destination, AudioFormat format,
                                 std::optional<std::int64_t> length)
    : destination(destination), channels(format.channels) {
    SF_INFO info{};
    info.samplerate = format.sampleRate;
    info.channels = format.channels;
    info.format = formatNamedBy(destination.path());

    const std::int64_t frameBytes = format.channels * std::int64_t{sizeof(float)};
    const bool mayBeHuge = !length || *length > kMaxClassicBytes / frameBytes;
    const int container = info.format & SF_FORMAT_TYPEMASK;
    if (mayBeHuge && container == SF_FORMAT_WAV) info.format = SF_FORMAT_RF64 | SF_FORMAT_FLOAT;
    if (mayBeHuge && length && container == SF_FORMAT_AIFF) fail("too long for an AIFF file");

    SF_VIRTUAL_IO io = kPendingFileIO;
    file.reset(sf_open_virtual(&io, SFM_WRITE, &info, &destination));
    if (!file) fail(sf_strerror(nullptr));
    sf_command(file.get(), SFC_RF64_AUTO_DOWNGRADE, nullptr, SF_TRUE);
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

    // That chunk holds the time of day, and the same bounce should give the same bytes.
    sf_command(file.get(), SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
}

void AudioFileWriter::write(const float* samples, int frames) {
    if (sf_writef_float(file.get(), samples, frames) == frames) return;
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) fail(sf_strerror(file.get()));

    // The FLAC encoder refuses a sample that is not a number without telling libsndfile why.
    const float* end = samples + std::ptrdiff_t{frames} * channels;
    const bool areNumbers =
        std::all_of(samples, end, [](float sample) { return !std::isnan(sample); });
    fail(areNumbers
             ? "the encoder refused the audio"
             : "the audio holds samples that are not numbers, which this format cannot hold");
}

void AudioFileWriter::finish() {
    // A FLAC file without a single frame would otherwise get no header.
    if (destination.size() == 0) sf_command(file.get(), SFC_UPDATE_HEADER_NOW, nullptr, 0);
    if (const int error = sf_close(file.release())) fail(sf_error_number(error));
    destination.check();
}

void AudioFileWriter::fail(const char* reason) const {
    destination.check();
    throw FileError("write", destination.path(), reason);
}

}  // namespace fenwix::app
