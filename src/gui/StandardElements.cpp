#include "gui/StandardElements.h"

#include <string_view>

#include "gui/CGViewContainer.h"
#include "vstgui/CAnimKnob.h"
#include "vstgui/CAutoAnimation.h"
#include "vstgui/CKickButton.h"
#include "vstgui/CKnob.h"
#include "vstgui/CMovieBitmap.h"
#include "vstgui/CMovieButton.h"
#include "vstgui/COnOffButton.h"
#include "vstgui/COptionMenu.h"
#include "vstgui/CParamDisplay.h"
#include "vstgui/CRockerSwitch.h"
#include "vstgui/CSlider.h"
#include "vstgui/CSplashScreen.h"
#include "vstgui/CSwitch.h"
#include "vstgui/CTextEdit.h"
#include "vstgui/CTextLabel.h"
#include "vstgui/CVuMeter.h"

namespace fenwix {
namespace {

using View = std::unique_ptr<CView>;

/// An element with short names for the attributes that the toolkit's constructors take.
struct Element : LayoutElement {
    int number(std::string_view key) const { return factory.getIntAttribute(attributes, key); }
    bool flag(std::string_view key) const { return factory.getBoolAttribute(attributes, key); }

    CBitmap* image(std::string_view key) const {
        return factory.getBitmapAttribute(attributes, key);
    }

    const char* text() const { return factory.getStringAttribute(attributes, "txt"); }
    CBitmap* background() const { return image("background"); }
    int style() const { return number("style"); }
    int imageCount() const { return number("subpixmaps"); }
    int imageHeight() const { return number("heightofoneimage"); }

    /// Makes a control whose constructor begins with the size, the listener and the tag.
    template <typename Control, typename... Rest>
    View control(Rest... rest) const {
        return std::make_unique<Control>(size, listener, tag, rest...);
    }

    const ControlFactory& factory;
};

View container(const Element& e) {
    return std::make_unique<CGViewContainer>(e.size, e.background(), e.flag("hide"));
}

View onOffButton(const Element& e) {
    return e.control<COnOffButton>(e.background(), e.style());
}

View paramDisplay(const Element& e) {
    return std::make_unique<CParamDisplay>(e.size, e.background(), e.style());
}

View textLabel(const Element& e) {
    return std::make_unique<CTextLabel>(e.size, e.text(), e.background(), e.style());
}

View textEdit(const Element& e) {
    return e.control<CTextEdit>(e.text(), e.background(), e.style());
}

View optionMenu(const Element& e) {
    return e.control<COptionMenu>(e.background(), e.image("bgclicked"), e.style());
}

View knob(const Element& e) {
    return e.control<CKnob>(e.background(), e.image("handle"), e.offset);
}

/// The toolkit works the images' layout out from the view's size and the bitmap's.
template <typename Control>
View withImages(const Element& e) {
    return e.control<Control>(e.background(), e.offset);
}

template <typename Control>
View withImageHeight(const Element& e) {
    return e.control<Control>(e.imageHeight(), e.background(), e.offset);
}

template <typename Control>
View withImageCount(const Element& e) {
    return e.control<Control>(e.imageCount(), e.imageHeight(), e.background(), e.offset);
}

template <typename Switch>
View withPositions(const Element& e) {
    return e.control<Switch>(e.imageCount(), e.imageHeight(), e.number("maxpositions"),
                             e.background(), e.offset);
}

View rocker(const Element& e) {
    return e.control<CRockerSwitch>(e.background(), e.offset, e.style());
}

View rockerWithImageHeight(const Element& e) {
    return e.control<CRockerSwitch>(e.imageHeight(), e.background(), e.offset, e.style());
}

template <typename Slider, int kDirection>
View sliderByEnds(const Element& e) {
    return e.control<Slider>(e.number("minpos"), e.number("maxpos"), e.image("handle"),
                             e.background(), e.offset, e.style() | kDirection);
}

template <typename Slider, int kDirection>
View sliderByRange(const Element& e) {
    return e.control<Slider>(e.handleOffset, e.number("rangehandle"), e.image("handle"),
                             e.background(), e.offset, e.style() | kDirection);
}

View splashScreen(const Element& e) {
    const CRect display{e.number("dleft"), e.number("dtop"), e.number("dright"),
                        e.number("dbottom")};
    return e.control<CSplashScreen>(e.background(), display.normalised(), e.offset);
}

View vuMeter(const Element& e) {
    return std::make_unique<CVuMeter>(e.size, e.image("on"), e.image("off"), e.number("nbled"),
                                      e.style());
}

struct StandardElement {
    std::string_view name;
    View (*create)(const Element&);
};

constexpr StandardElement kStandardElements[] = {
    {"CGViewContainer", container},
    {"COnOffButton", onOffButton},
    {"CParamDisplay", paramDisplay},
    {"CTextLabel", textLabel},
    {"CTextEdit", textEdit},
    {"COptionMenu", optionMenu},
    {"CKnob", knob},
    {"CAnimKnob", withImages<CAnimKnob>},
    {"CAnimKnob2", withImageCount<CAnimKnob>},
    {"CVerticalSwitch", withImages<CVerticalSwitch>},
    {"CVerticalSwitch2", withPositions<CVerticalSwitch>},
    {"CHorizontalSwitch", withImages<CHorizontalSwitch>},
    {"CHorizontalSwitch2", withPositions<CHorizontalSwitch>},
    {"CRockerSwitch", rocker},
    {"CRockerSwitch2", rockerWithImageHeight},
    {"CMovieBitmap", withImages<CMovieBitmap>},
    {"CMovieBitmap2", withImageCount<CMovieBitmap>},
    {"CMovieButton", withImages<CMovieButton>},
    {"CMovieButton2", withImageHeight<CMovieButton>},
    {"CAutoAnimation", withImages<CAutoAnimation>},
    {"CAutoAnimation2", withImageCount<CAutoAnimation>},
    {"CSlider", sliderByEnds<CSlider, 0>},
    {"CSlider2", sliderByRange<CSlider, 0>},
    {"CVerticalSlider", sliderByEnds<CVerticalSlider, kVertical>},
    {"CVerticalSlider2", sliderByRange<CVerticalSlider, kVertical>},
    {"CHorizontalSlider", sliderByEnds<CHorizontalSlider, kHorizontal>},
    {"CHorizontalSlider2", sliderByRange<CHorizontalSlider, kHorizontal>},
    {"CKickButton", withImages<CKickButton>},
    {"CKickButton2", withImageHeight<CKickButton>},
    {"CSplashScreen", splashScreen},
    {"CVuMeter", vuMeter},
};

}  // namespace

std::unique_ptr<CView> createStandardElement(const ControlFactory& factory,
                                             const LayoutElement& element) {
    for (const StandardElement& standard : kStandardElements) {
        if (element.isNamed(standard.name)) return standard.create({element, factory});
    }
    return nullptr;
}

}  // namespace fenwix
