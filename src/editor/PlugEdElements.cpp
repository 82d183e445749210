/*
 * Builds the view for each custom element of the window's layout. createCustomControl() looks up
 * the element's name in kElementKinds and calls the builder in that row with an Element, which
 * joins the layout's data to the editor and the effect. The builder reads its attributes by key
 * and returns a view that the caller owns. PlugEd later finds the views it needs by tag and class,
 * so the class built here must suit the casts in findViews().
 */
#include "core/ParamNameTable.h"
#include "core/Plug.h"
#include "editor/EQGraph.h"
#include "editor/PlugEd.h"
#include "editor/SetupWindow.h"
#include "gui/BitmapCache.h"
#include "gui/CBandButton.h"
#include "gui/CEQKnob.h"
#include "gui/CEQSlider.h"
#include "gui/CEQText.h"
#include "gui/CMovieButton3.h"
#include "gui/CMovieButton4.h"
#include "gui/CPresetMenu.h"
#include "gui/CopyToMenu.h"
#include "gui/MenuEntries.h"
#include "gui/SOptionMenu.h"
#include "gui/TOptionMenu.h"
#include "gui/nCGViewContainer.h"
#include "gui/nDraggablePage.h"
#include "gui/nFaded.h"
#include "gui/nHighlightSheet.h"
#include "gui/nPage.h"
#include "gui/nPageSelect.h"
#include "gui/nTiled.h"
#include "gui/nVU.h"
#include "vstgui/CTextLabel.h"

namespace fenwix {
namespace {

constexpr int kSmallFontResource = 101;
constexpr int kKnobStripResource = 700;
constexpr std::uint32_t kConsoleTextColour = 0x999999;
constexpr std::uint32_t kReadoutColour = 0xC0C0C0;

using View = std::unique_ptr<CView>;

/// A layout element together with the means to read its attributes.
struct Element : LayoutElement {
    const char* text(const char* key) const { return editor.getStringAttribute(attributes, key); }
    int number(const char* key) const { return editor.getIntAttribute(attributes, key); }
    bool flag(const char* key) const { return editor.getBoolAttribute(attributes, key); }
    CDIB* image(const char* key) const { return editor.getDIBAttribute(attributes, key); }
    CDIB* background() const { return image("background"); }
    // The attribute holds a name, which the name table turns into a tag.
    int alternativeTag() const { return paramIdOf(text("alttag")); }

    // Bound for the length of one build. A builder may hand these on to its view but must not keep
    // the Element itself, which is a temporary.
    VGEditor& editor;
    Plug& effect;
};

CDIB* smallFont() {
    return getCachedBitmap(kSmallFontResource);
}

// Fills the menu from the "txt" attribute while it is still held as a COptionMenu, then gives it
// up as a plain view.
View withEntries(std::unique_ptr<COptionMenu> menu, const Element& e) {
    fillOptionMenu(e.text("txt"), menu.get());
    return menu;
}

View container(const Element& e) {
    return std::make_unique<nCGViewContainer>(e.size, e.flag("hide"));
}

View page(const Element& e) {
    return std::make_unique<nPage>(e.size, e.tag, e.number("pagenumber"), e.background());
}

// Constructors differ in the order of their arguments: this one takes the page number first, while
// nPage takes the size first. Check the class before adding a builder.
View draggablePage(const Element& e) {
    return std::make_unique<nDraggablePage>(e.number("pagenumber"), e.tag, e.size, e.background());
}

View fadedPage(const Element& e) {
    return std::make_unique<nFaded>(e.size, e.tag);
}

View highlightSheet(const Element& e) {
    return std::make_unique<nHighlightSheet>(e.size, e.tag, e.number("num"), e.number("band"),
                                             e.image("highlight"));
}

View pageSelect(const Element& e) {
    return std::make_unique<nPageSelect>(e.size, e.listener, e.tag, e.number("val"));
}

View tiledStrip(const Element& e) {
    return std::make_unique<nTiled>(e.size, e.tag, e.background());
}

View graph(const Element& e) {
    return std::make_unique<EQGraph>(e.size, e.listener, e.tag, e.effect, e.image("font"),
                                     e.image("font2"), &e.editor);
}

// No tag is passed on from the layout; showCredits() looks for the panel under kGUIPrefsChange.
View setupPanel(const Element& e) {
    return std::make_unique<SetupWindow>(e.listener, e.size, e.effect);
}

View meter(const Element& e) {
    return std::make_unique<nVU>(e.listener, e.size, e.tag, e.image("font"));
}

// Fixed text, which gets neither a tag nor a listener and so stands for no parameter.
View label(const Element& e) {
    auto view = std::make_unique<CTextLabel>(e.size, e.text("txt"));
    view->setFontColor(kWhiteCColor);
    view->setFont(kNormalFontSmall);
    view->setTransparency(true);
    return view;
}

// Passes kGUISelectedBand where consoleText() passes 0; the two also differ in colour.
View bandText(const Element& e) {
    return std::make_unique<CEQText>(e.size, e.listener, e.tag, smallFont(), &e.editor,
                                     kGUISelectedBand, e.number("band"),
                                     CEQText::Mode::NumberAndUnit);
}

View consoleText(const Element& e) {
    auto view = std::make_unique<CEQText>(e.size, e.listener, e.tag, smallFont(), &e.editor, 0,
                                          e.number("band"), CEQText::Mode::NumberAndUnit);
    view->setTextColour(kConsoleTextColour);
    view->setOption(0);
    return view;
}

// For display only: the mouse is switched off and no editor is passed.
View readout(const Element& e) {
    auto view = std::make_unique<CEQText>(e.size, e.listener, e.tag, smallFont(), nullptr);
    view->setMouseEnabled(false);
    view->setTextColour(kReadoutColour);
    return view;
}

View knob(const Element& e) {
    return std::make_unique<CEQKnob>(e.listener, e.size, e.tag, e.number("band"),
                                     getCachedBitmap(kKnobStripResource));
}

// One template serves both directions. The direction is joined to the layout's style with OR, so
// the element's name settles it and the style attribute need not repeat it.
template <typename Slider, int direction>
View slider(const Element& e) {
    return std::make_unique<Slider>(
        e.size, e.listener, e.tag, e.handleOffset, e.number("rangehandle"), e.image("handle"),
        e.background(), e.offset, e.number("style") | direction, smallFont(), &e.editor);
}

template <typename Button>
View twoStateButton(const Element& e) {
    return std::make_unique<Button>(e.tag, e.size, e.listener, e.background());
}

// Takes two tags, its own and the one that "alttag" names.
View bandButton(const Element& e) {
    return std::make_unique<CBandButton>(e.tag, e.size, e.alternativeTag(), e.listener,
                                         e.number("num"), e.background());
}

View imageMenu(const Element& e) {
    return withEntries(std::make_unique<SOptionMenu>(e.size, e.listener, e.tag, e.background(),
                                                     e.alternativeTag()),
                       e);
}

View textMenu(const Element& e) {
    return withEntries(std::make_unique<TOptionMenu>(e.listener, e.size, e.tag, smallFont()), e);
}

View copyToMenu(const Element& e) {
    return withEntries(std::make_unique<CopyToMenu>(e.size, e.listener, e.tag, e.background()), e);
}

// Gets no entries here, unlike the other menus. They come from the effect, and syncControls()
// fills them in once the window is built.
View presetMenu(const Element& e) {
    return std::make_unique<CPresetMenu>(e.tag, e.size, e.listener, e.image("font"),
                                         e.background());
}

struct ElementKind {
    const char* name;
    View (*build)(const Element& element);
};

// Names need not match classes: "CEQText", "CEQTextG" and "TextDisplay" all build a CEQText, each
// set up differently. A new kind needs a builder and a row here, and the first row that matches
// wins.
constexpr ElementKind kElementKinds[] = {
    {"nCGViewContainer", container},
    {"nPage", page},
    {"nDraggablePage", draggablePage},
    {"nFaded", fadedPage},
    {"nHighlightSheet", highlightSheet},
    {"nPageSelect", pageSelect},
    {"nTiled", tiledStrip},
    {"EQGraph", graph},
    {"SetupWindow", setupPanel},
    {"nVU", meter},
    {"TextLabel", label},
    {"CEQText", bandText},
    {"CEQTextG", consoleText},
    {"TextDisplay", readout},
    {"CEQKnob", knob},
    {"CEQVSlider", slider<CEQVSlider, kVertical>},
    {"CEQHSlider", slider<CEQHSlider, kHorizontal>},
    {"CMovieButton3", twoStateButton<CMovieButton3>},
    {"CMovieButton4", twoStateButton<CMovieButton4>},
    {"BandButton", bandButton},
    {"SOptionMenu", imageMenu},
    {"TOptionMenu", textMenu},
    {"CopyToMenu", copyToMenu},
    {"CPresetMenu", presetMenu},
};

}  // namespace

std::unique_ptr<CView> PlugEd::createCustomControl(const LayoutElement& element) {
    for (const ElementKind& kind : kElementKinds) {
        // The braces fill the LayoutElement base first and then the editor and the effect, in the
        // order in which Element declares them.
        if (element.isNamed(kind.name)) return kind.build({element, *this, plug});
    }
    // Null means that the table has no row for this name.
    return nullptr;
}

}  // namespace fenwix
