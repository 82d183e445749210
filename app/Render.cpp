#include <algorithm>

#include "AudioFileWriter.h"
#include "Commands.h"
#include "Interruption.h"
#include "ProgressBar.h"
#include "Track.h"

namespace fenwix::app {
namespace {

/// Files are read and written in pieces of at least this many frames, however small the blocks.
constexpr int kMinPieceFrames = 8192;

/// Sends audio through a track into a file, in line with its source: the track's delay is dropped
/// from the beginning and flushed out at the end.
class Bounce {
public:
    Bounce(Track& track, AudioFileWriter& writer, int channels)
        : track(track), writer(writer), channels(channels), framesToDrop(track.latency()) {}

    void feed(float* samples, int frames) {
        if (!track.process(samples, frames)) throw std::runtime_error("the plug-in did not render");
        const int dropped = std::min(frames, framesToDrop);
        framesToDrop -= dropped;
        writer.write(samples + dropped * channels, frames - dropped);
    }

    void finish() {
        std::vector<float> silence(static_cast<std::size_t>(track.latency()) * channels);
        feed(silence.data(), track.latency());
        writer.finish();
    }

private:
    Track& track;
    AudioFileWriter& writer;
    int channels;
    int framesToDrop;
};

/// Hands the whole source to `consume`, in pieces of `pieceFrames`.
template <class Consumer>
void stream(AudioSource& source, int pieceFrames, Consumer consume) {
    std::vector<float> piece(static_cast<std::size_t>(pieceFrames) * source.format().channels);
    ProgressBar progress(source.length());
    while (const int frames = source.read(piece.data(), pieceFrames)) {
        consume(piece.data(), frames);
        progress.advance(frames);
        if (isInterrupted()) break;
    }
    throwIfInterrupted();
}

}  // namespace

void render(const Options& options) {
    const auto source = openAudioFile(options.input);
    Track track(options, source->format());
    PendingFile output(options.output);
    AudioFileWriter writer(output, source->format(), source->length());

    Bounce bounce(track, writer, source->format().channels);
    const int blocksPerPiece = (kMinPieceFrames + options.blockFrames - 1) / options.blockFrames;
    stream(*source, blocksPerPiece * options.blockFrames,
           [&](float* samples, int frames) { bounce.feed(samples, frames); });
    bounce.finish();
    track.commit(&output);
}

void writeTestSignal(const Options& options) {
    const auto source = makeTestSignal();
    PendingFile output(options.output);
    AudioFileWriter writer(output, source->format(), source->length());
    stream(*source, kMinPieceFrames,
           [&](float* samples, int frames) { writer.write(samples, frames); });
    writer.finish();
    output.commit();
}

}  // namespace fenwix::app
