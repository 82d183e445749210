/*
 * Turns the graph's parameter changes into host edits and listener calls. A count for each
 * parameter lets overlapping gestures share one edit, and the stepping and setting calls pass a
 * value on to the listener only while that count is above zero.
 */
#include "editor/graph/BandEdits.h"

#include <algorithm>

#include "core/Plug.h"
#include "vstgui/CFrame.h"

namespace fenwix {

// Without a frame nothing is counted, so from a count of 0 the steps and the end that follow do
// nothing. Only the call that opens the edit decides whether it is an audition.
void BandEdits::begin(int parameter, bool audition) {
    CFrame* frame = control.getFrame();
    if (!frame || openCounts[parameter]++ > 0) return;
    // The effect looks at the switch when an edit begins. Left on, it would make the next edit by
    // any other control an audition too.
    effect.setAutoListenEnabled(audition);
    frame->beginEdit(parameter);
    effect.setAutoListenEnabled(false);
}

void BandEdits::end(int parameter) {
    if (openCounts[parameter] == 0 || --openCounts[parameter] > 0) return;
    if (CFrame* frame = control.getFrame()) frame->endEdit(parameter);
}

void BandEdits::step(int parameter, double normalised) {
    if (openCounts[parameter] == 0) return;
    report(parameter, static_cast<float>(std::clamp(normalised, 0.0, 1.0)));
}

// Starts from the effect's present value, not the gesture's first: 0.95 plus 0.1 is sent as 1.
void BandEdits::stepBy(int parameter, double change) {
    step(parameter, effect.getParameter(parameter) + change);
}

void BandEdits::stepToReal(int parameter, double real) {
    step(parameter, effect.realToNormalised(parameter, static_cast<float>(real)));
}

void BandEdits::set(int parameter, double normalised) {
    begin(parameter);
    step(parameter, normalised);
    end(parameter);
}

void BandEdits::setReal(int parameter, double real) {
    set(parameter, effect.realToNormalised(parameter, static_cast<float>(real)));
}

void BandEdits::choose(int parameter, int entry) {
    begin(parameter);
    // Bypasses step, whose clamp would turn entry 3 into 1.
    if (openCounts[parameter] > 0) report(parameter, static_cast<float>(entry));
    end(parameter);
}

void BandEdits::toggleBypass(const Band& band) {
    setReal(band.parameter(kFieldState), band.isBypassed() ? kStateOn : kStateBypassed);
}

void BandEdits::report(int tag, float value) {
    const int ownTag = control.getTag();
    control.setTag(tag);
    control.setValue(value);
    if (CControlListener* listener = control.getListener()) listener->valueChanged(&control);
    control.setTag(ownTag);
}

}  // namespace fenwix
