#include <iostream>

#include "Commands.h"
#include "EditorWindow.h"
#include "Interruption.h"
#include "LoopReader.h"
#include "SoundOutput.h"
#include "Track.h"
#include "win32/sdl/SdlDisplay.h"

namespace fenwix::app {
namespace {

void listenUntilClosed(Track& track, LoopReader& loop, AudioFormat format, int blockFrames) {
    const auto display = win32::openSdlDisplay();
    const EditorWindow window(track.plugIn());
    const SoundOutput output(format, blockFrames, [&](float* samples, int frames) {
        loop.take(samples, frames);
        track.process(samples, frames);
    });
    if (!output.isAudible()) {
        std::cerr << "fenwix-host: there is no sound device; playing silently\n";
    }

    // The window's idle timer keeps this loop turning.
    MSG message{};
    while (!loop.hasFailed() && GetMessageA(&message, nullptr, 0, 0)) {
        DispatchMessageA(&message);
    }
}

}  // namespace

void play(const Options& options) {
    const auto source = openFileOrTestSignal(options.input);
    const AudioFormat format = source->format();
    Track track(options, format);
    LoopReader loop(*source);
    listenUntilClosed(track, loop, format, options.blockFrames);

    // The user's edits are worth keeping even when the file gave out, or Ctrl-C ended the play.
    track.commit(nullptr);
    loop.throwIfFailed();
    if (isInterrupted()) throw Interrupted("interrupted");
}

}  // namespace fenwix::app
