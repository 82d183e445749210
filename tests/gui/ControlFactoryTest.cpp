/*
 * Checks that layout elements written as XML turn into the right views, with their attributes read
 * properly, and that the bitmap cache and the file dialog behave. The Factory fixture is at once
 * the test's window setup and the control factory itself, so tests can call the factory's own
 * methods directly. Its build() parses a piece of layout, fills the emptied frame from it and
 * hands back the first view for inspection. The Helpers tests use the plain widget fixture, since
 * they build no layout.
 */
#include "gui/ControlFactory.h"

#include <typeindex>

#include "WidgetFixture.h"
#include "core/ParamNameTable.h"
#include "core/ParameterIds.h"
#include "gui/CGViewContainer.h"
#include "gui/FileSelection.h"
#include "gui/XmlReader.h"
#include "support/TemporaryFolder.h"
#include "vstgui/CAnimKnob.h"
#include "vstgui/CAutoAnimation.h"
#include "vstgui/CKickButton.h"
#include "vstgui/CMovieBitmap.h"
#include "vstgui/CMovieButton.h"
#include "vstgui/COnOffButton.h"
#include "vstgui/COptionMenu.h"
#include "vstgui/CRockerSwitch.h"
#include "vstgui/CSlider.h"
#include "vstgui/CSplashScreen.h"
#include "vstgui/CSwitch.h"
#include "vstgui/CTextEdit.h"
#include "vstgui/CVuMeter.h"
#include "win32/FileChooser.h"

namespace fenwix::test {
namespace {

/// Adds one element of its own to the standard ones.
class Factory : public WidgetFixture, public ControlFactory {
protected:
    // Returning null means the element is not one of this factory's own; the tree test uses that
    // to have an unknown element left out. The offset is added to the element's rectangle here, so
    // xoff and yoff show in the view's size.
    std::unique_ptr<CView> createCustomControl(const LayoutElement& element) override {
        if (!element.isNamed("Custom")) return nullptr;
        return std::make_unique<CControl>(element.size.movedBy(element.offset), element.listener,
                                          element.tag);
    }

    /// Builds the elements in an emptied frame, and answers the first view.
    template <typename View = CView>
    View* build(const std::string& elements) {
        // The parameter names are parsed before the elements, whose tags may be names such as
        // kGain.
        parseParamNames();
        // Emptying the frame makes view 0 the first one built now. Views from an earlier build()
        // must not be used after this.
        frame->removeAll();
        // The wrapper gives several elements one root, and building starts at its first child. The
        // parsed tree is a temporary that lives until this call ends.
        createControls(xmlParse("<ui>" + elements + "</ui>")->firstChild, frame.get(), frame.get(),
                       &editor);
        // Gives null when nothing was built or the view is of another type, so callers that expect
        // a type find out here.
        return dynamic_cast<View*>(frame->getView(0));
    }
};

// Attribute names match in any case, as X and TXT show. Text that is no number reads as 0, a
// number too large for an int stops at INT_MAX, and an absent attribute gives null or false.
TEST_F(Factory, ReadsAttributesQuotedOrNot) {
    const auto node = xmlParse(R"(<a X=-3 name=y txt="a b" y="5" colour=ff8000 big=99999999999
                                    yes=TRUE no=false one=1 zero=0 font=101/>)");
    EXPECT_EQ(getIntAttribute(*node, "x"), -3);
    EXPECT_EQ(getIntAttribute(*node, "y"), 5);
    EXPECT_EQ(getIntAttribute(*node, "txt"), 0);
    EXPECT_EQ(getIntAttribute(*node, "big"), INT_MAX);
    EXPECT_EQ(getHexAttribute(*node, "colour"), 0xFF8000);
    EXPECT_STREQ(getStringAttribute(*node, "TXT"), "a b");
    // 101 appears only as a value, and values must not be taken for names.
    EXPECT_EQ(getStringAttribute(*node, "101"), nullptr);
    EXPECT_EQ(getDIBAttribute(*node, "font"), font());
    EXPECT_EQ(getBitmapAttribute(*node, "missing"), nullptr);
    for (const char* name : {"yes", "one"}) EXPECT_TRUE(getBoolAttribute(*node, name));
    for (const char* name : {"no", "zero", "missing"}) EXPECT_FALSE(getBoolAttribute(*node, name));
}

TEST_F(Factory, BuildsTheTreeInOrderAndSkipsWhatItDoesNotKnow) {
    // The unknown element is dropped together with the child inside it, which leaves two views.
    // Element and attribute names ignore case, but parameter names do not: KGAIN finds nothing and
    // gives the tag -1.
    auto* panel = build<CGViewContainer>(R"(
        <cgviewcontainer x=10 y=20 width=30 height=40 hide=true>
            <Unknown><Custom/></Unknown>
            <CUSTOM width=5 height=6 xoff=1 yoff=2 Tag=kGain/>
            <Custom tag=KGAIN/>
        </cgviewcontainer>)");
    ASSERT_TRUE(panel);
    // The layout gives a width and a height while the rectangle holds edges, hence 10 + 30 = 40
    // and 20 + 40 = 60.
    EXPECT_EQ(panel->getViewSize(), CRect(10, 20, 40, 60));
    EXPECT_TRUE(panel->isHidden());
    ASSERT_EQ(panel->getNbViews(), 2);

    const auto* first = static_cast<CControl*>(panel->getView(0));
    EXPECT_EQ(first->getViewSize(), CRect(1, 2, 6, 8));
    EXPECT_EQ(first->getTag(), kGain);
    EXPECT_EQ(first->getListener(), &editor);
    EXPECT_EQ(static_cast<CControl*>(panel->getView(1))->getTag(), -1);
}

TEST_F(Factory, ComplainsOfViewsThatHaveNowhereToGo) {
    // Capturing covers both calls, so the comparison also proves their order and that nothing else
    // was printed.
    testing::internal::CaptureStderr();
    build("<Custom><CKnob/></Custom>");
    // With neither a parent nor a frame the view cannot be placed; it is reported and the frame
    // keeps its single view.
    createControls(xmlParse("<Custom tag=kGain/>").get(), nullptr, nullptr, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "XML is wrong! Trying to add child controls to a non ViewContainer class. Did you "
              "forget a /?\nSomething very odd happened. name=Custom, tag=1\n");
    EXPECT_EQ(frame->getNbViews(), 1);
}

// Each control is built twice, first with a size alone and then with bitmaps and image settings.
// Names that share a row must produce the same class.
TEST_F(Factory, BuildsEveryStandardControlWithOrWithoutItsAttributes) {
    const std::pair<std::vector<std::string>, std::type_index> kinds[] = {
        {{"COnOffButton"}, typeid(COnOffButton)},
        {{"CParamDisplay"}, typeid(CParamDisplay)},
        {{"CTextLabel"}, typeid(CTextLabel)},
        {{"CTextEdit"}, typeid(CTextEdit)},
        {{"COptionMenu"}, typeid(COptionMenu)},
        {{"CKnob"}, typeid(CKnob)},
        {{"CAnimKnob", "CAnimKnob2"}, typeid(CAnimKnob)},
        {{"CVerticalSwitch", "CVerticalSwitch2"}, typeid(CVerticalSwitch)},
        {{"CHorizontalSwitch", "CHorizontalSwitch2"}, typeid(CHorizontalSwitch)},
        {{"CRockerSwitch", "CRockerSwitch2"}, typeid(CRockerSwitch)},
        {{"CMovieBitmap", "CMovieBitmap2"}, typeid(CMovieBitmap)},
        {{"CMovieButton", "CMovieButton2"}, typeid(CMovieButton)},
        {{"CAutoAnimation", "CAutoAnimation2"}, typeid(CAutoAnimation)},
        {{"CSlider", "CSlider2"}, typeid(CSlider)},
        {{"CVerticalSlider", "CVerticalSlider2"}, typeid(CVerticalSlider)},
        {{"CHorizontalSlider", "CHorizontalSlider2"}, typeid(CHorizontalSlider)},
        {{"CKickButton", "CKickButton2"}, typeid(CKickButton)},
        {{"CSplashScreen"}, typeid(CSplashScreen)},
        {{"CVuMeter"}, typeid(CVuMeter)},
    };
    for (const auto& [names, type] : kinds) {
        for (const std::string& name : names) {
            CView* bare = build("<" + name + " width=24 height=16/>");
            // typeid compares the exact class, so a view of a derived class would fail where a
            // dynamic_cast would pass.
            ASSERT_TRUE(bare && type == typeid(*bare)) << name;
            // A click and an idle turn make the control react while it has no bitmaps, which it
            // must survive.
            window.click({5, 5});
            frame->idle();

            const CView* view = build("<" + name + " width=24 height=16 background=501 on=501 " +
                                      "subpixmaps=2 heightofoneimage=27/>");
            EXPECT_EQ(view->getBackground(), getCachedBitmap(501)) << name;
            const auto* images = dynamic_cast<const IMultiBitmapControl*>(view);
            if (images) {
                // Only the names ending in 2 take the image height from the attribute; for the
                // others the height must come out as something other than 27.
                EXPECT_EQ(images->getHeightOfOneImage() == 27, name.ends_with('2')) << name;
            }
        }
    }
}

TEST_F(Factory, HandsSlidersAndSplashScreensTheirGeometry) {
    // Positions are given in the parent's coordinates, so the handle starts 15 - 10 = 5 into the
    // slider and travels 75 - 15 = 60.
    const auto* byEnds = build<CSlider>("<CHorizontalSlider x=10 width=99 minpos=15 maxpos=75/>");
    EXPECT_TRUE(byEnds->isHorizontal());
    EXPECT_EQ(byEnds->getHandleOffset().x, 5);
    EXPECT_EQ(byEnds->getHandleTravel(), 60);

    // This slider has a handle and a range instead of end positions, and its travel comes out at
    // 50 from a range of 61.
    const auto* byRange = build<CSlider>("<CVerticalSlider2 handle=400 rangehandle=61 offsety=4/>");
    EXPECT_FALSE(byRange->isHorizontal());
    EXPECT_EQ(byRange->getHandleOffset().y, 4);
    EXPECT_EQ(byRange->getHandleTravel(), 50);

    // Left and right are swapped here, and so are top and bottom. The view that opens on the click
    // must still have its edges in order.
    build("<CSplashScreen width=9 height=9 dleft=90 dright=20 dtop=70 dbottom=30/>");
    window.click({5, 5});
    ASSERT_TRUE(frame->getModalView());
    EXPECT_EQ(frame->getModalView()->getViewSize(), CRect(20, 30, 90, 70));
}

using Helpers = WidgetFixture;

TEST_F(Helpers, CacheSharesEachBitmapUntilItIsFreed) {
    // The reference held here keeps the bitmap alive after the cache lets go, which is why its
    // count can still be read and must then be 1.
    const Ref<CDIB> first(getCachedBitmap(900));
    EXPECT_EQ(getCachedBitmap(900), first.get());

    freeBitmapCache();
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_EQ(getCachedBitmap(900)->getHeight(), 25);
}

TEST_F(Helpers, FileDialogOffersOneExtensionAndAnswersTheChoice) {
    const TemporaryFolder folder;
    win32::FileRequest asked;
    // Stands in for the user: it picks a file when saving and cancels when loading. Each request
    // overwrites the last, so the checks at the end see the save request only.
    const win32::FileChooser user([&](const win32::FileRequest& request) {
        asked = request;
        return request.isSave ? std::optional(folder.path() / "mine.fnx") : std::nullopt;
    });

    char path[kVstPathCapacity] = {};
    // A cancelled dialog answers 0 and a choice gives another value.
    EXPECT_EQ(selectFile("~/Desktop", path, frame.get(), true, "Load", "fnx"), 0);
    EXPECT_NE(selectFile("~/Desktop/bank.fnx", path, frame.get(), false, "Save", "fnx"), 0);
    EXPECT_THAT(path, testing::EndsWith("mine.fnx"));
    EXPECT_EQ(asked.title, "Save");
    // The last part of the starting path is offered as the file name.
    EXPECT_EQ(asked.name, "bank.fnx");
    EXPECT_THAT(asked.filters.at(0).patterns, testing::ElementsAre("*.fnx"));
}

}  // namespace
}  // namespace fenwix::test
