#pragma once

#include <optional>
#include <string>
#include <string_view>

class AudioEffect;
class AudioEffectX;

namespace fenwix {

class SettingsStore;

/// The bytes of a bank file; nothing when it cannot be read or is far too large to be one.
std::optional<std::string> readBankFile(const std::string& path);

/// Writes beside `path`, flushes, and replaces the file in one step. On failure it answers false,
/// an existing file is untouched, and nothing is left behind.
[[nodiscard]] bool writeBankFile(const std::string& path, std::string_view bytes);

/// Loads a bank file into `effect`. False, with nothing changed, for a missing or damaged file.
[[nodiscard]] bool loadBank(AudioEffect& effect, const std::string& path);

/// Saves the whole state of `effect` through writeBankFile.
[[nodiscard]] bool saveBank(AudioEffect& effect, const std::string& path);

/// Loads the user's default bank from the install folder or, if there is none, the factory bank.
/// `path` receives the place of the default bank, whether or not the file exists.
void loadDefaultBank(const SettingsStore& store, std::string& path, AudioEffectX& effect);

}  // namespace fenwix
