/*
 * Connects host, editor and preferences to the audio path. Control-side changes are made under
 * holdControls: they update the parameters or the settings member, hand the result to the audio
 * path, and then tell the editor if there is one. Rendering and the meter levels go straight to
 * the audio path without that lock. Auto-listen spans beginEdit and endEdit, which share
 * listenBand.
 */
#include "core/Plug.h"

#include <cmath>
#include <exception>
#include <string_view>

#include "core/BankFile.h"
#include "core/IdleTimer.h"
#include "core/Resources.h"
#include "core/SettingsStore.h"
#include "core/Text.h"
#include "core/ValueText.h"
#include "vst/AEffEditor.h"

namespace fenwix {

namespace {

// Outside simple mode only Hz gets special treatment: the frequency field is shown without
// decimals at any size, while another value in Hz would lose its decimal only beyond 1000 either
// way.
std::string continuousText(float value, std::string_view unit, int field, bool simple) {
    if (simple) return unit == "dB" ? fixedText(value, 1) + " dB" : unitText(value, unit);
    if (unit != "Hz") return unitText(value, unit);

    const bool isWhole = field == kFieldFrequency || std::abs(value) > 1000.0f;
    return fixedText(value, isWhole ? 0 : 1) + " Hz";
}

}  // namespace

Plug::Plug(audioMasterCallback audioMaster, EditorFactory makeEditor) : PlugBaseJSON(audioMaster) {
    setABParameterIndex(kABBank);
    try {
        if (makeEditor) makeEditor(*this);
    } catch (const std::exception&) {
        // The project must still play, with or without an editor.
    }

    // The store needs its schema before applyPreferences reads from it. Registering for idle ticks
    // comes last, so that none reaches an effect still being set up.
    settingsStore()->initSchema(loadResourceData("defaults", "json").value_or(""));
    applyPreferences();
    loadDefaultBank(*settingsStore(), defaultBankPath, *this);
    resume();
    registerIdleInstance(this);
}

Plug::~Plug() {
    // Comes first, so that no idle tick finds the effect half taken down.
    unregisterIdleInstance(this);

    // An editor that is still open ends its gestures as it closes, and needs the whole effect.
    setEditor(nullptr);
}

// Null without an editor, and also for an editor that is not an EffectEditor, so callers have to
// test the result.
EffectEditor* Plug::effectEditor() const {
    return dynamic_cast<EffectEditor*>(getEditor());
}

void Plug::resume() {
    const auto held = holdControls();
    applyPreferences();
    // Drops a listen whose endEdit never came, before updateDSP works out the bands again. The
    // bank likewise gets its sample rate before that forced update.
    listenBand = -1;
    audio.getBank().setSampleRate(getSampleRate());
    audio.reset();
    callHost(kHostWantEvents, 0, 1);
    updateDSP(true);
}

// resume calls this with the controls already held, which works because the mutex is recursive.
void Plug::applyPreferences() {
    const auto held = holdControls();
    using Tap = EffectPreferences::AnalyserTap;

    preferences = EffectPreferences::read(*settingsStore());
    abAutomation = preferences.abAutomation;

    // WithMeter makes the analyser follow the meter's tap, BeforeFilters gives true and any other
    // choice false. meterPre itself is not a preference, so it survives a new reading of the
    // store.
    settings.analyserPre = preferences.analyserTap == Tap::WithMeter
                               ? settings.meterPre
                               : preferences.analyserTap == Tap::BeforeFilters;
    settings.clipThreshold = preferences.clipThreshold;
    settings.attackCoefficient = meterCoefficient(preferences.meterType, true, getSampleRate());
    settings.releaseCoefficient = meterCoefficient(preferences.meterType, false, getSampleRate());
    settings.soloMute = preferences.soloMute;
    audio.setSettings(settings);
    audio.getBank().setFftSize(FFTEQBank2::kDefaultFftSize);

    // Told last, so that the editor finds the new preferences already in force.
    if (EffectEditor* view = effectEditor()) view->preferencesChanged();
}

void Plug::setMeterPrePost(bool pre) {
    const auto held = holdControls();
    settings.meterPre = pre;
    // With a fixed tap the analyser stays where the preferences put it, and only the meter moves.
    if (preferences.analyserTap == EffectPreferences::AnalyserTap::WithMeter) {
        settings.analyserPre = pre;
    }
    audio.setSettings(settings);
}

void Plug::setProgram(int program) {
    const auto held = holdControls();
    // The base class ignores a bad program silently, so without this check the editor would be
    // told of a change to, say, program 20 that never happened.
    if (!isProgram(program)) return;

    PlugBaseJSON::setProgram(program);
    if (EffectEditor* view = effectEditor()) view->programChanged(program);
}

bool Plug::setBypass(bool onOff) {
    setParameter(kBypass, onOff ? 1.0f : 0.0f);
    return true;
}

// Global parameters and GUI tags have field -1, so they match neither case.
bool Plug::startsListening(int index) const {
    const int field = getParameterBandField(index);
    return field == kFieldFrequency || (field == kFieldQ && !preferences.listenIgnoresQ);
}

bool Plug::beginEdit(int index) {
    const auto held = holdControls();
    // The first band held keeps the listen: grabbing band 5's frequency while band 3 is heard
    // leaves listenBand on band 3.
    if (autoListenEnabled && !isAutoListening()) {
        if (startsListening(index)) listenBand = getParameterBand(index);
        updateDSP(false);
    }
    return PlugBaseJSON::beginEdit(index);
}

bool Plug::endEdit(int index) {
    const auto held = holdControls();
    // Letting go of another band does not end the listen. With no listen running, listenBand is
    // -1, which cannot equal the band of a frequency or Q.
    if (startsListening(index) && getParameterBand(index) == listenBand) {
        listenBand = -1;
        tellEditor(index, getParameter(index));
    }
    return PlugBaseJSON::endEdit(index);
}

JsonPtr Plug::buildStateJson(bool isPreset) {
    const auto held = holdControls();
    JsonPtr root = PlugBaseJSON::buildStateJson(isPreset);
    // The editor adds its part to the tree that the base class built, under the same lock, so both
    // describe one moment.
    if (EffectEditor* view = effectEditor()) view->writeEditorState(root.get(), isPreset);
    return root;
}

JsonPtr Plug::applyStateJson(const char* text, bool isPreset) {
    const auto held = holdControls();
    JsonPtr root;
    loadState([&] {
        root = PlugBaseJSON::applyStateJson(text, isPreset);
        const ParameterValues reported = currentValues();
        if (EffectEditor* view = effectEditor()) view->readEditorState(root.get(), isPreset);
        // Leaves only the lambda. With A/B automation on, the slot switch has itself automated the
        // parameters, so nothing is left to report.
        if (abAutomation) return;

        // The editor has gone back to the saved A/B slot without automation, which would leave the
        // host's controls on the values of a program that was only passed through.
        for (int index = 0; index < kNumParams; ++index) {
            // Sends just the parameters that the editor's step moved, each with the value it
            // already has.
            if (getParameter(index) != reported[index]) setAsGesture(index, getParameter(index));
        }
    });
    return root;
}

// `asNote` counts only for a parameter labelled "Hz". Stepped parameters and switches leave here
// early, so continuousText never sees them.
void Plug::formatParameterValue(int index, float normalised, char* text, bool asNote) const {
    const auto held = holdControls();
    if (!isParameter(index)) return;

    const ValueCurve curve = params[index].curve;
    if (curve == kCurveStepped || curve == kCurveStepped6 || curve == kCurveSwitch) {
        return PlugBaseJSON::formatParameterValue(index, normalised, text, false);
    }

    const float value = normalisedToReal(index, normalised);
    const std::string_view unit = params[index].label;
    const int field = getParameterBandField(index);
    copyText(text, kVstTextCapacity,
             asNote && unit == "Hz"
                 ? noteText(value)
                 : continuousText(value, unit, field, preferences.simpleNumbers));
}

bool Plug::isParameterSwitch(int index) const {
    // The range check must come first, because GUI tags start at 500, far beyond the end of
    // params.
    return isParameter(index) && params[index].curve == kCurveSwitch;
}

// Runs on the audio thread, so it must not take holdControls.
void Plug::processDouble(double** inputs, double** outputs, int frames, float) {
    audio.processAudioDouble(inputs, outputs, frames);
}

void Plug::processFloat(float** inputs, float** outputs, int frames, float) {
    audio.processAudioFloat(inputs, outputs, frames);
}

EQ* Plug::getBandFilter(int band, int channel) {
    return audio.getBank().getFilter(band, channel);
}

EQ Plug::copyBandFilter(int band, int channel) {
    // Held until the copy is complete, so that the other control thread cannot change the filter
    // halfway through.
    const auto held = holdControls();
    const EQ* filter = getBandFilter(band, channel);
    return filter ? *filter : EQ();
}

float Plug::getMeterLevel(int channel) const {
    return audio.getMeterLevel(channel);
}

int Plug::getMeterChannelCount() const {
    const auto held = holdControls();
    // Reads the mode last given to the audio path, not the parameter.
    return settings.outputMode == kOutputStereo ? 2 : 1;
}

bool Plug::getClipFlag() const {
    return audio.getClipFlag();
}

void Plug::setClipFlag(bool flag) {
    audio.setClipFlag(flag);
}

void Plug::getAnalyserSnapshot(double* left, double* right, int count) const {
    audio.getAnalyserSnapshot(left, right, count);
}

bool Plug::getProductString(char* text) const {
    copyText(text, kVstTextCapacity, "Fenwix");
    return true;
}

int Plug::canDo(const char* feature) const {
    return feature && std::string_view(feature) == "bypass" ? 1 : 0;
}

std::unique_ptr<Plug> createEffectInstance(audioMasterCallback audioMaster,
                                           EditorFactory makeEditor) {
    return std::make_unique<Plug>(audioMaster, makeEditor);
}

}  // namespace fenwix
