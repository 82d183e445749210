#include "editor/BankReports.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "core/BankFile.h"

namespace fenwix {
namespace {

/// The file as the user finds it on this system. The default bank's path is written for the
/// install folder of Windows, which need not be where the file goes; a path that leads nowhere is
/// named as it was given.
std::string placeOf(const char* path) {
    std::string full(GetFullPathNameA(path, 0, nullptr, nullptr), '\0');
    const DWORD length =
        GetFullPathNameA(path, static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size()) return path;
    full.resize(length);
    return full;
}

}  // namespace

bool saveBankOrReport(AudioEffect& effect, const char* path) {
    const bool saved = saveBank(effect, path);
    if (!saved) std::fprintf(stderr, "Fenwix: cannot save the bank as %s\n", placeOf(path).c_str());
    return saved;
}

bool loadBankOrReport(AudioEffect& effect, const char* path) {
    const bool loaded = loadBank(effect, path);
    if (!loaded) {
        std::fprintf(stderr, "Fenwix: cannot load a bank from %s\n", placeOf(path).c_str());
    }
    return loaded;
}

}  // namespace fenwix
