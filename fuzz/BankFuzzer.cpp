/*
 * Passes libFuzzer's inputs and its requests for mutations to the shared chunk code with the
 * preset flag off, so this fuzzer tries banks.
 */
#include <cstddef>

#include "Chunks.h"

using namespace fenwix::fuzz;

constexpr bool kIsPreset = false;

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    tryChunk({data, size}, kIsPreset);
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    return mutateChunk({data, size}, kIsPreset, maxSize, seed).copy(data, maxSize);
}
