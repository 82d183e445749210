#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/EffectEditor.h"
#include "core/EffectPreferences.h"
#include "core/PlugBaseJSON.h"
#include "dsp/AudioPath.h"
#include "dsp/EQ.h"

namespace fenwix {

/// The equaliser: it turns the parameters and preferences into the settings of the audio path, and
/// gives host and editor its meters, latency and texts. Control thread, except where noted.
class Plug : public PlugBaseJSON {
public:
    /// Loads the preferences and the default bank, and is ready to render. A null `makeEditor`
    /// means no editor.
    Plug(audioMasterCallback audioMaster, EditorFactory makeEditor);
    ~Plug() override;

    /// Takes up the sample rate and forgets all the audio heard so far.
    void resume() override;

    void setProgram(int program) override;
    bool setBypass(bool onOff) override;

    /// With auto-listen enabled, only a band is heard while its frequency or Q is held.
    bool beginEdit(int index) override;
    bool endEdit(int index) override;

    void formatParameterValue(int index, float normalised, char* text, bool asNote) const override;
    bool isParameterSwitch(int index) const override;

    /// Reports a changed latency, and makes up for a redesign that was put off.
    void idleTick() override;

    /// Any thread.
    float getMeterLevel(int channel) const override;
    bool getClipFlag() const override;
    void setClipFlag(bool flag) override;

    /// Gain, width, output and bypass take effect at once, and the band filters hold their new
    /// settings at once. Their redesign is throttled, and left to idleTick when it comes too soon.
    void updateDSP(bool force) override;

    // The operations that the effect adds, in the order of its virtual table.

    /// One band's filter on channel 0 or 1; null outside the bank.
    virtual EQ* getBandFilter(int band, int channel);

    /// A copy of what that filter is set to, which the editor draws from and reads as it likes:
    /// the filter itself belongs to whichever control thread sets the band. Outside the bank, a
    /// flat band.
    virtual EQ copyBandFilter(int band, int channel);

    /// Copies the last `count` samples, at most 8192, that the analyser was fed, oldest first.
    virtual void getAnalyserSnapshot(double* left, double* right, int count) const;

    /// 2 while the output is stereo, else 1.
    virtual int getMeterChannelCount() const;

    /// Reads the settings store again, then tells the editor.
    virtual void applyPreferences();

    /// Taps the meter before the filters, or after them.
    virtual void setMeterPrePost(bool pre);

    /// Where "Default Bank.fnx" belongs, as a Windows path.
    virtual const char* getDefaultBankPath() const { return defaultBankPath.c_str(); }

    virtual void setAutoListenEnabled(bool enabled) { autoListenEnabled = enabled; }
    virtual bool isAutoListening() const { return listenBand >= 0; }

    /// The BandField of a band's parameter, and the band, from 0; -1 for any other index.
    virtual int getParameterBandField(int index) const { return fieldOfParameter(index); }
    virtual int getParameterBand(int index) const { return bandOfParameter(index); }

    /// Resizes the audio path's working buffer, which starts large enough. Not while audio runs.
    virtual void ensureScratchSize(int frames) { audio.ensureScratchSize(frames); }

    /// Tells the host when the latency of the bank has changed.
    virtual void updateLatency();

    JsonPtr buildStateJson(bool isPreset) override;
    JsonPtr applyStateJson(const char* text, bool isPreset) override;

    bool getProductString(char* text) const override;
    int getVendorVersion() const override { return 1; }
    int canDo(const char* feature) const override;

protected:
    void processDouble(double** inputs, double** outputs, int frames, float accumulate) override;
    void processFloat(float** inputs, float** outputs, int frames, float accumulate) override;

private:
    EffectEditor* effectEditor() const;

    bool startsListening(int index) const;
    bool bandRuns(int band) const;
    int channelOfBand(int band) const;
    void storeBands(bool force);
    void storeBand(int band, bool force);
    bool bandsAreLinked() const;
    bool rebuildIsDue(bool force);
    void rebuild();
    void storeOutputSettings();

    int wholeValue(int index) const { return static_cast<int>(params[index].value); }

    AudioPath audio;
    EffectPreferences preferences;
    std::string defaultBankPath;

    /// What the audio thread was last given.
    AudioSettings settings;

    bool autoListenEnabled = false;
    int listenBand = -1;

    /// What the bank was last given for a band, as storeBand works it out.
    struct StoredBand {
        FilterType filter;
        float gain, q, frequency, shift;
        int order, channel;
        bool runs;

        bool operator==(const StoredBand&) const = default;
    };
    std::array<std::optional<StoredBand>, kNumBands> storedBands;

    /// What auto-listen made of every band when they were all last stored.
    struct ListenState {
        int band;
        std::optional<float> gain, q;

        bool operator==(const ListenState&) const = default;
    };
    std::optional<ListenState> storedListen;

    std::uint64_t lastRebuildQuantum = 0;
    bool rebuildDeferred = false;
};

std::unique_ptr<Plug> createEffectInstance(audioMasterCallback audioMaster,
                                           EditorFactory makeEditor);

}  // namespace fenwix
