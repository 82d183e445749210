#include "support/TemporaryFolder.h"

/// libFuzzer calls this before the first input, so no fuzzer ever meets the user's own settings.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    static const fenwix::test::TemporarySettings settings;
    return 0;
}
