// What the adapter never passes on: values outside 0 to 1, indices that name nothing, programs,
// presets and a changing sample rate, all given straight to the effect while it renders.

#include <gtest/gtest.h>

#include "abuse/HostileAudio.h"
#include "support/EditorFixture.h"

namespace fenwix::test {
namespace {

constexpr int kUsualCalls = 1600;
// A round that starts is run in full: 1600 calls make four rounds, and 500 would make two, or 800
// calls.
constexpr int kCallsPerRound = 400;
constexpr int kChannels = 2;

// Holds `plug` by reference, so the effect must outlive the renderer.
Renderer rendererOf(Plug& plug) {
    return [&plug](float** inputs, float** outputs, int frames) {
        plug.processReplacing(inputs, outputs, frames);
    };
}

class HostileCallerThreads : public EditorFixture {
protected:
    void setParameter(int index) {
        const float value = chance.normalisedOrStray();
        // Half of the changes go straight in. The others form a whole gesture, from beginEdit to
        // endEdit, with auto-listen switched at random.
        if (chance.oneIn(2)) return plug.setParameter(index, value);

        plug.setAutoListenEnabled(chance.oneIn(2));
        plug.beginEdit(index);
        plug.setParameterAutomated(index, value);
        plug.endEdit(index);
    }

    void askAboutParameter() {
        const int index = chance.indexOrStray(kNumParams);
        const float value = chance.normalisedOrStray();
        // Heap memory of exactly this capacity lets AddressSanitizer notice a text that runs past
        // it.
        std::vector<char> text(kVstTextCapacity);
        plug.formatParameterValue(index, value, text.data(), chance.oneIn(2));
        plug.getParameterName(index, text.data());
        plug.getParameterDisplay(index, text.data());
        plug.getProgramNameIndexed(0, chance.indexOrStray(kNumPrograms), text.data());
        plug.setParameter(index, plug.realToNormalised(index, value));
    }

    void reloadOwnState() {
        const bool isPreset = !chance.oneIn(4);
        const std::string state = chunk(isPreset);
        const int size = static_cast<int>(state.size());
        EXPECT_EQ(plug.setChunk(state.data(), size, isPreset), size);
    }

    void changeSampleRate() {
        plug.setSampleRate(static_cast<float>(randomSampleRate(chance)));
        plug.resume();
    }

    // Both effects load the same bank, so they start from one state; the fresh one reloads its own
    // to go through the same step. Call this only after the audio thread has ended, because it
    // renders on the calling thread.
    void expectRecovery() {
        TestEditor fresh;
        fresh.plug.setSampleRate(plug.getSampleRate());
        fresh.plug.resume();
        dialModerateSound(chance, [&](int index, float real) { fresh.setReal(index, real); });
        const std::string bank = fresh.chunk();
        fresh.loadChunk(bank);
        loadChunk(bank);
        expectSameSound(rendererOf(plug), rendererOf(fresh.plug), kChannels, plug.getSampleRate());
    }

    Chance chance{chosenSeed()};
    // The seed comes from `chance`, which must therefore be declared first. After that the audio
    // thread draws from its own generator and never touches the one used by the moves.
    HostileAudio audio{chance.bits(), kChannels, rendererOf(plug)};
    // The weights add up to 155, of which the first three moves, which only set parameters, hold
    // 125.
    const std::vector<Move> moves{
        {90, [this] { setParameter(chance.indexOrStray(kNumParams)); }},
        {20, [this] { setParameter(bandParameter(chance.below(kNumBands), kFieldState)); }},
        {15, [this] { setParameter(chance.below(kFirstBandParameter)); }},
        {10, [this] { askAboutParameter(); }},
        {1, [this] { plug.setProgram(chance.indexOrStray(3)); }},
        {1, [this] { plug.switchABSlot(chance.indexOrStray(kNumABSlots)); }},
        {4, [this] { plug.copyToABSlot(chance.indexOrStray(kNumABSlots)); }},
        {4, [this] { plug.undo(); }},
        {2, [this] { plug.redo(); }},
        {1, [this] { reloadOwnState(); }},
        {2, [this] { changeSampleRate(); }},
        {4, [this] { tick(); }},
        {1, [this] { editor.getFrame() ? editor.close() : open(); }},
    };
};

TEST_F(HostileCallerThreads, EffectRecoversFromAnyValueAndIndex) {
    SCOPED_TRACE("seed " + std::to_string(chosenSeed()));
    const int calls = chosenSteps(kUsualCalls);
    for (int done = 0; done < calls && !HasFailure(); done += kCallsPerRound) {
        SCOPED_TRACE("in the round from call " + std::to_string(done));
        // The flag is set while no audio thread runs, and stays set. With 1600 calls, the rounds
        // from 800 and 1200 send garbage.
        if (done >= calls / 2) audio.startSendingGarbage();
        host.echoes = chance.oneIn(2);
        loadChunk(R"({"settings": {"analyserState": true}})");
        {
            // Leaving this block joins the thread, so the checks after it have the effect to
            // themselves.
            const AudioThread thread([this] { audio.renderBlock(); });
            for (int call = 0; call < kCallsPerRound; ++call) chance.makeOneOf(moves);
        }
        // Each gesture has reached its endEdit by now, so no listening may be left on.
        EXPECT_FALSE(plug.isAutoListening());
        expectRecovery();
        host.calls.clear();
    }
}

}  // namespace
}  // namespace fenwix::test
