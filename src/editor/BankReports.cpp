#include "editor/BankReports.h"

#include <cstdio>

#include "core/BankFile.h"

namespace fenwix {

bool saveBankOrReport(AudioEffect& effect, const char* path) {
    const bool saved = saveBank(effect, path);
    if (!saved) std::fprintf(stderr, "Fenwix: cannot save the bank as %s\n", path);
    return saved;
}

bool loadBankOrReport(AudioEffect& effect, const char* path) {
    const bool loaded = loadBank(effect, path);
    if (!loaded) std::fprintf(stderr, "Fenwix: cannot load a bank from %s\n", path);
    return loaded;
}

}  // namespace fenwix
