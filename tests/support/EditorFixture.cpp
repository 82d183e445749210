/*
 * Drives a real effect and its editor through a test window, with mouse clicks and host calls in
 * place of a user and a host. Actions with the mouse find a control by its tag, click on its
 * middle and then let a tick pass, so that the editor has caught up when they return. Size reports
 * from the editor come back through the frame callback and resize the window.
 */
#include "support/EditorFixture.h"

#include <stdexcept>
#include <vector>

#include "core/SettingsStore.h"
#include "editor/PlugEdFactory.h"
#include "vstgui/COptionMenu.h"
#include "vstgui/MenuLayout.h"

namespace fenwix::test {

FreshHost::FreshHost() {
    // As the first base of EditorFixture, this runs before the effect is made, which therefore
    // sees the reloaded preferences.
    settingsStore()->loadGlobals();
}

TestEditor::TestEditor()
    : plug(RecordingHost::callback, createPlugEd),
      editor(dynamic_cast<PlugEd&>(*plug.getEditor())) {
    // The callback has to be set before the editor opens, since the window starts at 1 by 1 and
    // grows only on a size report.
    editor.setFrameCallback(this);
    open();
}

void TestEditor::open() {
    editor.open(window.handle());
    tick();
}

void TestEditor::tick(int count) {
    // Read at each call, so a changed rate counts from the next tick on. It must not be zero.
    const int refreshRate = EditorPreferences::read(*settingsStore()).refreshRate;
    for (int done = 0; done < count; ++done) {
        // Rounded up so that a whole refresh period passes: 60 Hz gives 1059 / 60 = 17 ms, where
        // plain division would give 16 and fall short.
        window.wait(std::chrono::milliseconds((1000 + refreshRate - 1) / refreshRate));
        editor.idle();
        window.pump();
    }
}

CControl& TestEditor::findControl(int tag, int skipped) {
    // Each search resumes after the last match, so controls that share a tag are met in the
    // editor's order, and a skipped count of 0 answers the first.
    for (int at = editor.findControlWithTag(tag); at != VGEditor::kNoControl;
         at = editor.findControlWithTag(tag, at)) {
        if (skipped-- == 0) return *editor.getControl(at);
    }
    throw std::out_of_range("no such control with the tag " + std::to_string(tag));
}

POINT TestEditor::centreOf(int tag, int skipped) {
    const CPoint centre = control(tag, skipped).getFrameRect().centre();
    return {centre.x, centre.y};
}

void TestEditor::click(int tag, int skipped) {
    window.click(centreOf(tag, skipped));
    tick();
}

void TestEditor::choose(int menuTag, int entry) {
    window.click(centreOf(menuTag));
    // The cast in control throws if the tag belongs to something other than a menu.
    chooseFrom(control<COptionMenu>(menuTag), entry);
}

void TestEditor::chooseFrom(const COptionMenu& menu, int entry) {
    if (!menu.isOpen()) throw std::logic_error("the menu is not open");
    std::vector<CMenuItem> entries;
    for (int index = 0; index < menu.getNbEntries(); ++index) {
        entries.push_back(*menu.getEntry(index));
    }
    // The layout is worked out anew from the entries, the menu's place and the frame's size, which
    // tells where the row to click is.
    const MenuLayout layout(entries, menu.getFrameRect(), editor.getFrame()->getSize());
    // An entry out of range throws here instead of clicking beside the menu.
    const CPoint centre = layout.rows.at(entry).centre();
    window.click({centre.x, centre.y});
    tick();
}

void TestEditor::setReal(int index, float real) {
    // The effect takes normalised values, so the real one is converted by the parameter's own
    // scale first.
    plug.setParameter(index, plug.realToNormalised(index, real));
}

std::string TestEditor::chunk(bool isPreset) {
    void* data = nullptr;
    const int size = plug.getChunk(&data, isPreset);
    // The bytes are copied by their size, so zeros inside them survive and the string doesn't
    // depend on the effect's buffer.
    return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

void TestEditor::loadChunk(std::string_view bytes, bool isPreset) {
    plug.setChunk(bytes.data(), static_cast<int>(bytes.size()), isPreset);
}

void TestEditor::setPreference(const char* name, int value) {
    settingsStore()->set(name, value);
    // Storing alone doesn't reach the running effect; it has to be told to apply the preferences.
    plug.applyPreferences();
}

int TestEditor::frameEvent(int event, int /*value*/) {
    if (event == kFrameEventSizeChanged) {
        ERect* rect = nullptr;
        editor.getRect(&rect);
        window.resize(rect->right, rect->bottom);
        ++sizeReports;
    }
    return 0;
}

}  // namespace fenwix::test
