#pragma once

#include <optional>
#include <string>
#include <vector>

#include "abuse/HostileAudio.h"
#include "abuse/TouchLedger.h"
#include "support/TestWindow.h"

namespace fenwix::test {

/// One instance of the built module, at a random sample rate, in the hands of a host that calls
/// whatever it likes in whatever order. Control thread, except for renderBlock.
class HostileInsert {
public:
    /// `banks` is the state that all instances save to and load from.
    HostileInsert(const protools::PlugInLibrary& library, FourCharCode type, Chance& chance,
                  std::vector<std::string>& banks);

    /// Destroys the instance as it is, perhaps in the middle of a drag, and expects its touches to
    /// have been released by then.
    ~HostileInsert();

    void makeOneCall() { chance.makeOneOf(moves); }
    void renderBlock() { audio.renderBlock(); }

    /// Loads a moderate bank and expects the sound and the latency of a new instance with that
    /// bank. No other thread may be rendering.
    void expectRecovery();

private:
    std::vector<Move> makeMoves();
    int randomControl();
    std::int32_t randomValue();

    void setEveryBand();
    void askAboutControl();
    void saveChunk();
    void loadChunk();
    void passTime();
    void openEditor();
    void closeEditor();
    void pointAtEditor();
    void useEditor();

    const protools::PlugInLibrary& library;
    Chance& chance;
    std::vector<std::string>& banks;
    double rate = randomSampleRate(chance);

    win32::FrozenClock clock;
    TouchLedger touches;
    TestWindow window{1401, 731};
    std::optional<protools::PlugInInstance> instance;
    std::string controlSettings;
    HostileAudio audio;
    std::vector<Move> moves = makeMoves();
};

}  // namespace fenwix::test
