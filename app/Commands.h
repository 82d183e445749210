#pragma once

// The commands of fenwix-host. Each throws an exception whose text is one line for the user: a
// UsageError for a mistake in the command line, Interrupted when the user stopped it.

#include "Options.h"

namespace fenwix::app {

/// Bounces the input file through the plug-in.
void render(const Options& options);

/// Loops the input through the plug-in with its editor on screen, until the user ends it.
void play(const Options& options);

/// Plays the input through the plug-in and writes a picture of its editor. Needs no display.
void snapshot(const Options& options);

/// Writes the test signal to a file, untouched.
void writeTestSignal(const Options& options);

}  // namespace fenwix::app
