#include <cstddef>
#include <string>

#include "Checks.h"
#include "JsonMutator.h"
#include "core/Registry.h"
#include "core/Resources.h"
#include "core/SettingsStore.h"
#include "editor/SetupWindow.h"
#include "support/EditorFixture.h"

using namespace fenwix;
using namespace fenwix::fuzz;

namespace {

/// Gives the graph's preferences something to act on: bands of two kinds, and the analyser.
constexpr const char* kPreset = R"({
    "parameters": {"kBand1State": 1, "kBand1Gain": 0.7, "kBand2State": 1, "kBand2Type": 0.2},
    "settings": {"currentPage": 1, "analyserState": true}})";

constexpr int kPreferencePages = 4;

/// Saving can make a text twelve times as long, as "1e59" is written out, and the effect reads no
/// more than 8 KB back.
constexpr std::size_t kLongestSureToFit = 640;

/// Every preference that the effect reads, also the two that the setup panel does not offer.
JsonPtr everyPreference() {
    const JsonPtr schema = jsonParse(loadResourceData("defaults", "json").value());
    JsonPtr root = jsonParse(R"({"Analyser Signal": 0, "Clip threshold": 0})");
    for (const JsonNode* entry = schema->child.get(); entry; entry = entry->next.get()) {
        jsonAddMember(root.get(), entry->key, jsonNewNumber(0));
    }
    return root;
}

/// The preferences of the mouse and of auto-listen only count during a gesture.
void useGraph(test::TestEditor& effect) {
    const POINT from = effect.centreOf(kGUIEQGraph);
    const POINT to{from.x + 30, from.y - 30};
    effect.plug.setAutoListenEnabled(true);
    effect.window.doubleClick(from);
    effect.window.press(from);
    effect.window.moveTo(to);
    requireFiniteOutput(effect.plug);
    effect.window.release();
    effect.window.wheel(to, WHEEL_DELTA);
    effect.tick();
}

void showSetupPage(test::TestEditor& effect, int page) {
    effect.control<SetupWindow>(kGUIPrefsChange).setPage(page);
    effect.click(kGUISetup);
    require(effect.control(kGUISetup).getValue() != 0, "the setup panel opens");
}

void requireThatPreferencesStillSave() {
    constexpr const char* kName = "Meter Type";
    SettingsStore& store = *settingsStore();
    const int other = store.get(kName) == 1 ? 2 : 1;
    store.set(kName, other);
    store.loadGlobals();
    require(store.get(kName) == other, "a changed preference is read back from the registry");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    test::storeInRegistry("globals", {data, size});
    const test::FreshHost fresh;
    test::TestEditor effect;
    effect.loadChunk(kPreset, true);
    effect.tick();

    useGraph(effect);
    // Drawing is most of the cost, so each input gets one of the pages.
    showSetupPage(effect, static_cast<int>(size % kPreferencePages));
    if (size <= kLongestSureToFit) requireThatPreferencesStillSave();
    return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    static const JsonPtr model = everyPreference();
    return JsonMutator(*model, seed).mutate({data, size}, maxSize).copy(data, maxSize);
}
