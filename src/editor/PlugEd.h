#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/EffectEditor.h"
#include "editor/EditorPreferences.h"
#include "editor/LayoutCode.h"
#include "editor/StereoMode.h"
#include "editor/VGEditor.h"

class COptionMenu;
class CTextEdit;

namespace fenwix {

class EQGraph;
class nVU;

/// The equaliser's editor. It lives as long as its effect and holds everything that a reopened
/// window must show again; the window itself holds no setting. UI thread.
class PlugEd : public VGEditor, public EffectEditor {
public:
    /// The effect may still be under construction; it owns the editor from here on.
    explicit PlugEd(Plug& effect);
    ~PlugEd() override;

    /// Opens at the size last asked for, in place of any window that is open.
    bool open(void* parentWindow) override;
    void close() override;

    /// Applies a change of size at once. All else, drawing included, happens at most as often as
    /// the "Refresh Rate" preference says, however often the host calls.
    void idle() override;

    void setParameter(int index, float value) override;

    /// Runs the command that the control's tag names, or else sets the parameter.
    void valueChanged(CControl* control) override;

    void getParameterDisplay(int index, char* text, bool asNote) override;

    /// Takes a real value, or with `asNote` a frequency as a note; see TypedValue.h.
    bool setParameterFromText(int index, const char* text, bool asNote) override;

    /// Over the graph the tag is the parameter of the tooltip field there, or -1.
    void getTagAtPoint(int x, int y, int* tag) override;

    std::unique_ptr<CView> createCustomControl(const LayoutElement& element) override;

    void writeEditorState(JsonNode* root, bool isPreset) override;

    /// A setting that is missing, or that names nothing, stays as it was.
    void readEditorState(JsonNode* root, bool isPreset) override;
    void preferencesChanged() override;
    void programChanged(int program) override;

private:
    struct Command;

    /// The controls that the editor talks to directly. The frame owns them; each is null while the
    /// window is closed, and when the layout lacks it.
    struct Views {
        EQGraph* eqGraph = nullptr;
        COptionMenu* presetMenu = nullptr;
        COptionMenu* stereoMenu = nullptr;
        CTextEdit* meterReadout = nullptr;
        nVU* vuMeter = nullptr;
    };

    // The preset box slides out from behind the top bar.
    static constexpr int kPresetBoxHiddenY = -5;
    static constexpr int kPresetBoxShownY = 25;

    /// Sets the controls of a GUI tag to a flag or a menu's entry.
    void show(int tag, int value) { setParameter(tag, static_cast<float>(value)); }
    void invalidateFrame();

    // PlugEd.cpp
    void findViews();
    void syncControls();
    void showStereoMode();
    void setAnalyserOn(bool on);
    void setMeterPrePost(bool pre);
    void setMinRange(int index);

    // PlugEdLayout.cpp
    void layoutAndSync();
    void updateEditorRect();
    void arrangeControls(CControl& outerPage);
    void placePresetBox();

    // PlugEdIdle.cpp
    bool isTickDue();
    void slidePresetBox();
    void tickGraph();
    void tickMeter();
    void followSelection();

    // PlugEdCommands.cpp
    static const Command* findCommand(int tag);
    void chooseProgram(CControl& menu);
    void previousProgram(CControl&);
    void nextProgram(CControl&);
    void renameProgram(CControl& title);
    void chooseABSlot(CControl& menu);
    void returnToLastABSlot(CControl&);
    void copyToABSlot(CControl& menu);
    void undo(CControl&);
    void redo(CControl&);
    void saveBankAs(CControl&);
    void loadBankFrom(CControl&);
    void chooseProcessMode(CControl& menu);
    void chooseStereoMode(CControl& menu);
    void chooseSize(CControl& menu);
    void chooseMinRange(CControl& menu);
    void switchAnalyser(CControl& button);
    void switchMeterTap(CControl& button);
    void toggleConsole(CControl& button);
    void toggleSetup(CControl& button);
    void togglePresetBox(CControl& button);
    void showCredits(CControl&);
    void selectBand(CControl& reporter);
    void applyPreferences(CControl&);
    void resetClip(CControl&);
    void selectABSlot(int slot);
    std::optional<std::string> askForBankFile(const char* title, const char* start, bool load);

    // PlugEdState.cpp
    void readBankSettings(const JsonNode& settings);
    void readViewSettings(const JsonNode& settings);

    // PlugEdPreferences.cpp
    void applyPreferencesTo(CControl& control) const;

    Plug& plug;
    Views views;
    EditorPreferences preferences;

    /// The window has the first, and takes the second at the next idle.
    LayoutCode appliedLayout;
    LayoutCode requestedLayout;

    StereoMode stereoMode;
    bool analyserOn = false;
    bool setupShown = false;
    bool presetPageShown = false;
    int presetBoxY = kPresetBoxHiddenY;

    /// The meter listens before the filters.
    bool prePost = false;

    /// An entry of the range menu.
    int minRange = 3;

    /// The slot that a right click on the A/B menu returns to.
    int lastAB = 1;

    /// A parameter has changed since the last tick.
    bool graphSyncPending = true;
    std::uint32_t lastTick = 0;

    /// Expires with the editor, which the host may destroy while a file dialog is up.
    std::shared_ptr<void> lifetime = std::make_shared<char>();
};

}  // namespace fenwix
