#pragma once

class AudioEffect;

namespace fenwix {

/// Saving and loading on the user's behalf. A failure changes neither the file nor the effect; it
/// answers false and writes one line to standard error, which names the file where this system
/// keeps it.
bool saveBankOrReport(AudioEffect& effect, const char* path);
bool loadBankOrReport(AudioEffect& effect, const char* path);

}  // namespace fenwix
