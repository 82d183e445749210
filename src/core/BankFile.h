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

/// Writes a draft beside the file, flushes it, and puts it in the file's place in one step, with
/// the old file's permissions. Through a link, the file that it leads to is replaced. On failure it
/// answers false, an existing file is untouched, and nothing is left behind. A save that is killed
/// leaves at most its draft, "<file>.tmp", which the next save of that file takes over. Saves of
/// one file from several processes follow each other.
[[nodiscard]] bool writeBankFile(const std::string& path, std::string_view bytes);

/// Loads a bank file into `effect`. False, with nothing changed, for a missing or damaged file.
[[nodiscard]] bool loadBank(AudioEffect& effect, const std::string& path);

/// Saves the whole state of `effect` through writeBankFile.
[[nodiscard]] bool saveBank(AudioEffect& effect, const std::string& path);

/// Loads the user's default bank from the install folder or, if there is none, the factory bank.
/// `path` receives the place of the default bank, whether or not the file exists.
void loadDefaultBank(const SettingsStore& store, std::string& path, AudioEffectX& effect);

}  // namespace fenwix
