/*
 * Feeds arbitrary text to the number parsers and then types it into a set of parameters, as a user
 * would in the editor. The parsers are checked alone first, so a bad result shows up before it
 * reaches the effect. After all the typing, the parameters and the rendered output are checked
 * once for the combined settings.
 */
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include "Checks.h"
#include "editor/TypedValue.h"
#include "support/EditorFixture.h"

using namespace fenwix;
using namespace fenwix::fuzz;

namespace {

/// Between them these have every curve that a number can be typed into.
constexpr std::array kParameters{
    kGain,
    kWidth,
    bandParameter(0, kFieldType),
    bandParameter(0, kFieldGain),
    bandParameter(0, kFieldFrequency),
    bandParameter(0, kFieldQ),
    bandParameter(0, kFieldShift),
    bandParameter(0, kFieldSlope),
};

void typeInto(test::TestEditor& effect, int index, const std::string& text, bool asNote) {
    const float before = effect.plug.getParameter(index);
    const bool wasRead = effect.editor.setParameterFromText(index, text.c_str(), asNote);
    // Exact equality is meant: a refusal must leave the very same value, not a rounded one.
    require(wasRead || effect.plug.getParameter(index) == before, "a refused text changes nothing");

    char shown[kParameterTextCapacity] = "";
    effect.editor.getParameterDisplay(index, shown, asNote);
    require(shown[0] != '\0', "the value has a text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    require(std::isfinite(parseDecimal({data, size})), "a decimal is finite");
    // A refused text has no value, and the 0 in its place passes the check.
    require(std::isfinite(parseNumber({data, size}).value_or(0)), "a number is finite");
    require(std::isfinite(parseNote({data, size}).value_or(0)), "a note is finite");

    // One effect serves every input, since each overwrites all that the last one set.
    static test::TestEditor effect;
    // Typed text cannot switch the band on, as its state is not among the parameters tried, so
    // this is set for each input.
    effect.setReal(bandParameter(0, kFieldState), kStateOn);

    const std::string text(data, size);
    for (const int index : kParameters) typeInto(effect, index, text, false);
    // The frequency is typed a second time, now read and shown as a note.
    typeInto(effect, bandParameter(0, kFieldFrequency), text, true);

    requireSoundParameters(effect.plug);
    requireFiniteOutput(effect.plug);
    return 0;
}
