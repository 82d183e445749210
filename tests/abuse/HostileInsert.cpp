/*
 * Puts one plug-in instance through random host calls and then checks that loading an ordinary
 * bank makes it behave like a new instance. The table of moves mixes parameter changes, queries,
 * chunks, passing time and editor use, which all act on the same instance, window and clock.
 * Chunks saved by one insert go into a list shared with others. The recovery check ends any
 * gesture first, then compares sound, control values and, for real-time types, latency.
 */
#include "abuse/HostileInsert.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/ParameterIds.h"

namespace fenwix::test {
namespace {

using protools::PlugInInstance;
using namespace std::chrono_literals;

constexpr std::size_t kBanksKept = 6;

// Controls count from 1 and parameters from 0, so parameter 0 is control 1 and the last control is
// kNumParams.
constexpr int controlOf(int parameter) {
    return parameter + 1;
}

// The lambda refers to the optional itself and not to its content, so the optional must outlive it
// and must hold an instance whenever it is called.
Renderer rendererOf(std::optional<PlugInInstance>& instance) {
    return [&instance](float** inputs, float** outputs, int frames) {
        EXPECT_TRUE(instance->render(inputs, outputs, frames));
    };
}

/// A bank that only selects a program, a slot and a view, as far as these exist.
std::string selectionBank(Chance& chance) {
    std::string members = R"("analyserState": true)";
    for (const char* key : {"currentPreset", "currentAB", "lastAB", "currentPage", "minRange"}) {
        members += ", \"" + std::string(key) + "\": " + std::to_string(chance.indexOrStray(12));
    }
    return R"({"presets": [], "settings": {)" + members + "}}";
}

}  // namespace

// Members are initialised in the order of the header, which matters here: the instance takes the
// rate and the ledger, and the audio asks the instance for its channel count.
HostileInsert::HostileInsert(const protools::PlugInLibrary& library, FourCharCode type,
                             Chance& chance, std::vector<std::string>& banks)
    : library(library),
      chance(chance),
      banks(banks),
      instance(std::in_place, library, type, rate, &touches),
      audio(chance.bits(), instance->channelCount(), rendererOf(instance)) {
    if (chance.oneIn(2)) audio.startSendingGarbage();
}

HostileInsert::~HostileInsert() {
    // Reset by hand, so that releases reported during destruction reach the ledger before it is
    // checked.
    instance.reset();
    touches.expectAllReleased();
}

std::vector<Move> HostileInsert::makeMoves() {
    // The moves outlive this function, so they capture this lambda by copy.
    const auto set = [this](int control) {
        const HostResult result =
            instance->call(&PlugInRoutines::setControlValue, control, randomValue());
        // Both sides are truth values: controls 1 to kNumParams have to be accepted, and 0 or a
        // stray number has to be refused.
        EXPECT_EQ(result == kHostOk, control >= 1 && control <= kNumParams) << control;
    };
    return {
        {50, [=, this] { set(randomControl()); }},
        {20, [=, this] { set(controlOf(chance.below(kFirstBandParameter))); }},
        {2, [this] { setEveryBand(); }},
        {6, [this] { askAboutControl(); }},
        {1, [this] { saveChunk(); }},
        {3, [this] { loadChunk(); }},
        {6, [this] { passTime(); }},
        {3, [this] { instance->readMeters(); }},
        {1, [this] { instance->call(&PlugInRoutines::resetMeters); }},
        {2, [this] { instance->latency(); }},
        {1, [this] { instance->call(&PlugInRoutines::setKeyInput, chance.oneIn(2), 1); }},
        {2, [this] { instance->call(&PlugInRoutines::hostStateChanged); }},
        {1, [this] { openEditor(); }},
        {1, [this] { closeEditor(); }},
        {3, [this] { pointAtEditor(); }},
        {10, [this] { useEditor(); }},
    };
}

int HostileInsert::randomControl() {
    // The bound is one higher than the number of parameters so that the last control, kNumParams,
    // is in range. Control 0 is in range too, though it is not a valid control.
    return chance.indexOrStray(kNumParams + 1);
}

std::int32_t HostileInsert::randomValue() {
    using Limits = std::numeric_limits<std::int32_t>;
    if (!chance.oneIn(3)) return static_cast<std::int32_t>(chance.bits());
    return chance.among({Limits::min(), Limits::min() + 1, -1, 0, Limits::max()});
}

/// Single calls alone would seldom have many bands on at once.
void HostileInsert::setEveryBand() {
    // One field is picked for all bands, with the state field given extra weight.
    const int field = chance.among({int{kFieldState}, chance.below(kFieldsPerBand)});
    const std::optional<std::int32_t> common =
        chance.oneIn(2) ? std::optional(randomValue()) : std::nullopt;
    for (int band = 0; band < kNumBands; ++band) {
        // The argument of value_or is evaluated even if there is a common value, so random numbers
        // are drawn for each band either way. Changing that would change what a seed replays.
        instance->setValue(controlOf(bandParameter(band, field)), common.value_or(randomValue()));
    }
}

void HostileInsert::askAboutControl() {
    const int control = randomControl();
    std::int32_t value = randomValue();
    std::vector<char> text(chance.between(1, 40));
    // The limit passed is one less than the buffer, so a buffer of one byte comes with a limit of
    // 0.
    instance->call(&PlugInRoutines::getValueText, control, value, text.data(),
                   static_cast<int>(text.size()) - 1);
    std::int32_t answer = 0;
    instance->call(&PlugInRoutines::getValueInfo, control, value, chance.below(3), &answer);
    // Starts at 0 so that the conversion back has a defined input even if the call refuses a stray
    // control and writes nothing.
    double real = 0;
    instance->call(&PlugInRoutines::valueToReal, control, value, &real);
    instance->call(&PlugInRoutines::realToValue, control, real * chance.normalisedOrStray(),
                   &value);
    ControlInfo info{};
    instance->call(&PlugInRoutines::getControlInfo, control, &info);
}

void HostileInsert::saveChunk() {
    controlSettings = instance->chunk(kControlSettingsChunkID);
    // The oldest bank goes first: with six kept, the seventh save drops the first.
    if (banks.size() == kBanksKept) banks.erase(banks.begin());
    banks.push_back(instance->chunk(instance->stateChunkID()));
}

void HostileInsert::loadChunk() {
    const FourCharCode id = instance->stateChunkID();
    // Until the first saveChunk these settings are empty, so an empty chunk may be loaded here.
    if (chance.oneIn(4)) return instance->setChunk(kControlSettingsChunkID, controlSettings);
    if (banks.empty() || chance.oneIn(3)) return instance->setChunk(id, selectionBank(chance));

    const std::string& bank = chance.among(banks);
    if (!chance.oneIn(4)) return instance->setChunk(id, bank);
    // Keeps less than half of the bank, which has to be refused: 100 bytes are cut to between 0
    // and 49. The bank must have at least two bytes, or the remainder would divide by zero.
    EXPECT_THROW(instance->setChunk(id, bank.substr(0, chance.bits() % (bank.size() / 2))),
                 protools::PlugInError);
}

void HostileInsert::passTime() {
    clock.run(std::chrono::milliseconds(chance.below(120)));
    instance->idle();
    window.pump();
}

void HostileInsert::openEditor() {
    instance->openEditor(window.handle(), {.v = static_cast<std::int16_t>(-chance.below(40))});
}

void HostileInsert::closeEditor() {
    instance->closeEditor();
    // The editor may be closed in the middle of a drag, and must still have let go of its controls
    // by now.
    touches.expectAllReleased();
}

void HostileInsert::pointAtEditor() {
    const auto coordinate = [this] { return static_cast<std::int16_t>(chance.indexOrStray(900)); };
    int control = 0;
    instance->call(&PlugInRoutines::getControlAtPoint, HostPoint{coordinate(), coordinate()},
                   &control);
    const bool on = chance.oneIn(2);
    const auto colour = static_cast<std::int16_t>(chance.indexOrStray(4));
    // Highlights either the control found at the point or a random one. The former is 0 if the
    // query wrote nothing.
    instance->call(&PlugInRoutines::setControlHighlight, chance.among({control, randomControl()}),
                   on, colour);
    instance->call(&PlugInRoutines::drawView,
                   HostRect{coordinate(), coordinate(), coordinate(), coordinate()});
}

/// Just enough of a user to have the host's calls arrive in the middle of drags and menus.
void HostileInsert::useEditor() {
    const HostRect size = instance->editorRect();
    const POINT point{chance.below(size.right), chance.below(chance.oneIn(3) ? 60 : size.bottom)};
    if (chance.oneIn(3)) return window.moveTo(point);
    // Ends the press of an earlier call. The new press below is left down on purpose, so the moves
    // that follow arrive while it is held.
    window.release();
    const HeldKeys held{chance.among({VK_CONTROL, VK_SHIFT})};
    window.press(point);
}

void HostileInsert::expectRecovery() {
    std::optional<PlugInInstance> fresh(std::in_place, library, instance->type().typeID, rate);
    dialModerateSound(chance, [&](int parameter, float real) {
        fresh->setValue(controlOf(parameter), fresh->toValue(controlOf(parameter), real));
    });

    // A drag or menu left over from useEditor is ended before the bank is loaded, so that it
    // cannot change the values afterwards.
    window.release();
    window.key(VK_ESCAPE);
    const std::string bank = fresh->chunk(fresh->stateChunkID());
    // The new instance loads its own bank as well, so both get their state by the same path and
    // any rounding in the chunk affects them alike.
    for (PlugInInstance* each : {&*instance, &*fresh}) each->setChunk(each->stateChunkID(), bank);
    clock.run(250ms);

    SCOPED_TRACE(instance->type().name);
    expectSameSound(rendererOf(instance), rendererOf(fresh), instance->channelCount(), rate);
    for (int control = 1; control <= kNumParams; ++control) {
        EXPECT_EQ(instance->value(control), fresh->value(control)) << control;
    }
    if (!instance->type().isRealTime) return;

    // The answer lags one query behind.
    instance->latency();
    fresh->latency();
    EXPECT_EQ(instance->latency(), fresh->latency());
}

}  // namespace fenwix::test
