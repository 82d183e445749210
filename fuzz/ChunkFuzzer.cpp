#include <cstddef>
#include <string>
#include <string_view>

#include "Checks.h"
#include "JsonMutator.h"
#include "core/StateChunk.h"
#include "support/EditorFixture.h"

using namespace fenwix;
using namespace fenwix::fuzz;

namespace {

/// The build makes one fuzzer for banks and one for presets.
constexpr bool kIsPreset = FENWIX_FUZZ_PRESETS;

constexpr int kFastestCompression = 1;

bool load(Plug& plug, std::string_view chunk) {
    return plug.setChunk(chunk.data(), static_cast<int>(chunk.size()), kIsPreset) != 0;
}

/// Opening an editor takes far longer than trying a chunk, so one effect serves every input.
struct Subject {
    Subject() {
        // The smallest window is the quickest to draw.
        effect.loadChunk(R"({"settings": {"currentPage": 1}})", true);
        initialState = effect.plug.buildStateJson(kIsPreset);
        initialChunk = jsonPrintCompact(initialState.get());
    }

    test::TestEditor effect;
    JsonPtr initialState;
    std::string initialChunk;
};

Subject& subject() {
    static Subject instance;
    return instance;
}

/// Whatever the bytes, the effect must then render, draw, and save a chunk that it can read.
void tryChunk(std::string_view chunk) {
    test::TestEditor& effect = subject().effect;
    const test::RecordingHost host;

    if (!load(effect.plug, chunk)) {
        require(host.count(kHostAutomate) == 0, "a refused chunk changes nothing");
    }
    require(host.openGestures() == 0, "every gesture has ended");
    requireSoundParameters(effect.plug);
    requireFiniteOutput(effect.plug);
    effect.tick();

    const std::string saved = effect.chunk(kIsPreset);
    require(load(effect.plug, saved), "the effect reads the chunk that it saved");

    // A finding must not depend on the inputs that came before it.
    effect.loadChunk(subject().initialChunk, kIsPreset);
    effect.plug.resume();
}

/// The mutated text, plain or in a sound zlib stream, or else a damaged stream.
std::string mutateChunk(std::string_view chunk, std::size_t maxSize, unsigned seed) {
    JsonMutator mutator(*subject().initialState, seed);

    const std::string text = unzipStateChunk(chunk).value_or("");
    if (mutator.oneIn(10)) return mutateBytes(zipStateChunk(text, kFastestCompression), maxSize);

    const std::string mutated = mutator.mutate(text, maxSize);
    if (mutator.oneIn(2)) return mutated;
    return zipStateChunk(mutated, kFastestCompression).substr(0, maxSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    tryChunk({data, size});
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    return mutateChunk({data, size}, maxSize, seed).copy(data, maxSize);
}
