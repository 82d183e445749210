/*
 * Tries chunks on one long-lived effect and makes new chunks out of old ones. Both jobs share the
 * Subject: tryChunk loads into its effect and afterwards restores its initial chunk, while
 * mutateChunk takes its initial state as the model of what a document may contain.
 */
#include "Chunks.h"

#include "Checks.h"
#include "JsonMutator.h"
#include "core/StateChunk.h"
#include "support/EditorFixture.h"

namespace fenwix::fuzz {

namespace {

constexpr int kFastestCompression = 1;

bool load(Plug& plug, std::string_view chunk, bool isPreset) {
    return plug.setChunk(chunk.data(), static_cast<int>(chunk.size()), isPreset) != 0;
}

/// Opening an editor takes far longer than trying a chunk, so one effect serves every input.
struct Subject {
    explicit Subject(bool isPreset) {
        // The smallest window is the quickest to draw.
        effect.loadChunk(R"({"settings": {"currentPage": 1}})", true);
        initialState = effect.plug.buildStateJson(isPreset);
        initialChunk = jsonPrintCompact(initialState.get());
    }

    test::TestEditor effect;
    JsonPtr initialState;
    std::string initialChunk;
};

// The static is built once, with the form that the first call names; later calls get that same
// instance whatever they pass.
Subject& subject(bool isPreset) {
    static Subject instance(isPreset);
    return instance;
}

}  // namespace

void tryChunk(std::string_view chunk, bool isPreset) {
    test::TestEditor& effect = subject(isPreset).effect;
    const test::RecordingHost host;

    // A refused chunk does not end the run, as the effect must still pass every check below.
    if (!load(effect.plug, chunk, isPreset)) {
        require(host.count(kHostAutomate) == 0, "a refused chunk changes nothing");
    }
    require(host.openGestures() == 0, "every gesture has ended");
    requireSoundParameters(effect.plug);
    requireFiniteOutput(effect.plug);
    effect.tick();

    const std::string saved = effect.chunk(isPreset);
    require(load(effect.plug, saved, isPreset), "the effect reads the chunk that it saved");

    // A finding must not depend on the inputs that came before it.
    effect.loadChunk(subject(isPreset).initialChunk, isPreset);
    effect.plug.resume();
}

std::string mutateChunk(std::string_view chunk, bool isPreset, std::size_t maxSize, unsigned seed) {
    JsonMutator mutator(*subject(isPreset).initialState, seed);

    // Bytes that do not unpack become an empty text, from which the mutator can still build a
    // document.
    const std::string text = unzipStateChunk(chunk).value_or("");
    // Here the damage is done after compression, so it hits the stream itself and not the JSON
    // inside.
    if (mutator.oneIn(10)) return mutateBytes(zipStateChunk(text, kFastestCompression), maxSize);

    const std::string mutated = mutator.mutate(text, maxSize);
    if (mutator.oneIn(2)) return mutated;
    // The cut keeps to the limit, though a stream that exceeds it loses its end.
    return zipStateChunk(mutated, kFastestCompression).substr(0, maxSize);
}

}  // namespace fenwix::fuzz
