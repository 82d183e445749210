#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

#include "gui/ControlFactory.h"
#include "gui/ParameterTextSource.h"
#include "gui/iCGinterface.h"
#include "gui/iControlWrapper.h"
#include "gui/iVSTFrameCallbackInterface.h"
#include "vstgui/AEffGUIEditor.h"
#include "vstgui/CControl.h"

namespace fenwix {

/// An editor that builds its window from an XML layout and then looks after the controls by their
/// tags: a value from the effect goes to every control that bears its tag, and a change to a
/// control goes to the effect. UI thread; every call is valid while the window is closed.
///
/// The one exception is setParameter, which the effect also makes on the host's automation thread.
/// Such a call touches no view: it only notes which parameter changed, and the next idle shows the
/// effect's value of it.
class VGEditor : public AEffGUIEditor,
                 public CControlListener,
                 public iVSTFrameCallbackInterface,
                 public ControlFactory,
                 public ParameterTextSource {
public:
    /// What the searches answer when there is no such control, and where they start.
    static constexpr int kNoControl = -1;

    /// `effect`, which must not be null, owns the editor from here on.
    explicit VGEditor(AudioEffect* effect);

    /// Closes the window if it is open. The last editor takes the cached bitmaps with it.
    ~VGEditor() override;

    /// Opens the window with the layout in the "xml" resource of that name. A missing or damaged
    /// layout leaves it with whatever could be built. Always true.
    virtual bool openFromXml(void* parentWindow, const char* resourceName);

    /// Opens the window with a name, a dial and a value text for each parameter, twelve to a row.
    /// Without a glyph strip (`fontResource` 0) only the dials show.
    virtual void openGeneric(void* parentWindow, int fontResource);

    /// Ends whatever the user is in the middle of, and drops the window with its controls.
    void close() override;

    /// These add a layout's views to the open window and register them.
    virtual void loadXmlResource(const char* resourceName);
    virtual void buildFromXml(std::string_view text);

    /// Registers every control in the window in document order, a page before its children.
    virtual void registerControls();
    virtual void collectControls(const iCGinterface* container);
    virtual void clearControls();

    /// Reads the registered controls' tags again; they are otherwise those of the registration.
    virtual void rebuildTagList();

    virtual int getControlCount() const { return static_cast<int>(controlList.size()); }

    /// The registered control at `index`; beyond the last one, the frame's own child at that index
    /// if it is a control. Otherwise null.
    virtual CControl* getControl(int index) const;

    /// -1 when there is no such control.
    virtual int getControlTag(int index) const;

    /// The index of the next control with `tag` that comes later than index `after`.
    virtual int findControlWithTag(int tag, int after = kNoControl) const;

    /// The value of the first control with `tag`, or -1.
    virtual float getValueByTag(int tag) const;

    /// Sets every control that bears the tag `index`. Any thread; see above.
    void setParameter(int index, float value) override;

    /// Shows what other threads have changed, then has the frame draw what is dirty.
    void idle() override;

    /// Has the effect take the control's value under the control's tag, with automation.
    void valueChanged(CControl* control) override;

    void getParameterDisplay(int index, char* text, bool asNote) override;
    float getParameterValue(int index) override;
    void getParameterName(int index, char* text) override;
    virtual void getParameterLabel(int index, char* text);

    /// Takes the text as a normalised value.
    bool setParameterFromText(int index, const char* text, bool asNote) override;

    /// Outlines the controls with `tag`: in black for `state` -1, then red, blue, green and yellow,
    /// and round again. A highlight outlasts the window. Answers -1.
    virtual int setControlHighlight(int tag, bool on, std::int16_t state);

    /// The heavier outline, cyan for an even `which` and magenta for an odd one. It goes with the
    /// window. Answers -1.
    virtual int setControlSelected(int tag, bool on, int which);
    virtual void reapplyHighlights();

    /// The host's view, which hears the frame's events. It is not owned; null for none.
    void setFrameCallback(iVSTFrameCallbackInterface* callback) { frameCallback = callback; }

    /// Leaves `*tag` as it is where there is no control.
    void getTagAtPoint(int x, int y, int* tag) override;
    int frameEvent(int event, int value) override;

    /// Tab is left to the host, which uses it to move about its own windows.
    bool onKeyDown(VstKeyCode& key) override;
    bool onKeyUp(VstKeyCode& key) override;

    /// A question that a subclass may give a meaning to.
    virtual int reservedQuery(int /*query*/) { return 0; }

protected:
    /// Runs when the controls have been built, before they are registered.
    virtual void controlsCreated() {}

    /// The registered controls, which the frame or this editor owns.
    const std::vector<CControl*>& controls() const { return controlList; }

    /// The control with `tag` that has `skipped` such controls before it, or null.
    CControl* controlWithTag(int tag, int skipped = 0) const;

    /// Whether the caller is on the thread that made the editor, the host's UI thread. Any thread.
    bool onEditorThread() const { return std::this_thread::get_id() == editorThread; }

    /// Runs setParameter, on this thread, with the effect's value of every parameter that another
    /// thread has changed since the last time.
    void takeUpChangesElsewhere();

private:
    void createFrame(void* parentWindow, iVSTFrameCallbackInterface* callback);
    void addControl(CControl* control);
    void forEachWithTag(int tag, const auto& action);

    std::map<int, std::int16_t> highlightMap;
    std::vector<CControl*> controlList;
    std::vector<int> tagList;
    std::vector<std::unique_ptr<iControlWrapper>> wrapperList;
    iVSTFrameCallbackInterface* frameCallback = nullptr;

    std::thread::id editorThread = std::this_thread::get_id();

    /// One flag for each of the effect's parameters, and one for all: only these cross threads.
    std::vector<std::atomic<bool>> changedElsewhere;
    std::atomic<bool> anyChangedElsewhere{false};
};

}  // namespace fenwix
