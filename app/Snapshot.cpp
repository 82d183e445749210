#include <png.h>
#include <strings.h>

#include <algorithm>

#include "Commands.h"
#include "EditorWindow.h"
#include "FileError.h"
#include "Interruption.h"
#include "ProgressBar.h"
#include "Track.h"
#include "UsageError.h"
#include "win32/Clock.h"
#include "win32/Desktop.h"

namespace fenwix::app {
namespace {

/// The editor's shortest refresh period, so that meters and analyser move as they do on screen.
constexpr std::chrono::milliseconds kStepTime{20};
constexpr int kStepsPerSecond = std::chrono::seconds(1) / kStepTime;

/// The editor shows nothing older than this, so a long file need not be drawn from its start.
constexpr std::int64_t kWatchedSeconds = 6;

/// Plays the source as fast as it will go, on a clock that keeps step with the audio.
void playThrough(AudioSource& source, Track& track, win32::FrozenClock& clock) {
    const AudioFormat format = source.format();
    const int stepFrames = std::max(1, format.sampleRate / kStepsPerSecond);
    std::int64_t unwatchedFrames =
        source.length().value_or(0) - kWatchedSeconds * format.sampleRate;

    std::vector<float> samples(static_cast<std::size_t>(stepFrames) * format.channels);
    ProgressBar progress(source.length());
    while (const int frames = source.read(samples.data(), stepFrames)) {
        throwIfInterrupted();
        track.process(samples.data(), frames);
        progress.advance(frames);
        unwatchedFrames -= frames;
        if (unwatchedFrames > 0) continue;
        clock.advance(kStepTime);
        win32::dispatchMessages();
    }

    // This paints what the last refresh changed, and an editor that heard nothing at all.
    win32::dispatchMessages();
}

void writePng(const win32::Picture& picture, PendingFile& file) {
    std::vector<png_byte> rgb;
    rgb.reserve(picture.pixels.size() * 3);
    for (const std::uint32_t pixel : picture.pixels) {
        for (const int shift : {16, 8, 0}) rgb.push_back(static_cast<png_byte>(pixel >> shift));
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<png_byte> encoded(size);
    if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgb.data(), 0, nullptr)) {
        throw FileError("write", file.path(), image.message);
    }
    file.write(encoded.data(), size);
}

}  // namespace

void snapshot(const Options& options) {
    if (strcasecmp(options.output.extension().c_str(), ".png") != 0) {
        throw UsageError(FileError("write", options.output, "its name must end in .png"));
    }
    const auto source = openFileOrTestSignal(options.input);
    Track track(options, source->format());
    PendingFile output(options.output);
    {
        win32::FrozenClock clock;
        const EditorWindow window(track.plugIn());
        playThrough(*source, track, clock);
        writePng(win32::capture(window.handle()), output);
    }
    track.commit(&output);
}

}  // namespace fenwix::app
