#include "gui/BitmapFont.h"

#include <gtest/gtest.h>

#include "gui/CDIB.h"

namespace fenwix::test {
namespace {

/// A small font of the digits 0 to 2: a dot in the third column, a full cell and an empty one.
class TinyFont : public testing::Test {
protected:
    TinyFont() {
        strip.setPixel(2, 8, 255, 0, 51);
        for (int row = 0; row < 9; ++row) strip.drawPixelLine(7, row, 13, row, 0xFFFFFF);
    }

    CDIB strip{21, 9};
};

TEST_F(TinyFont, MeasuresEachGlyphUpToItsLastColumnWithInk) {
    BitmapFont font(&strip);
    EXPECT_EQ(font.getStringWidth("0"), 4);
    EXPECT_EQ(font.getStringWidth("1"), 8);
    EXPECT_EQ(font.getStringWidth("2"), 2);
    EXPECT_EQ(font.getStringWidth("0 1"), 16);
    EXPECT_EQ(font.getStringWidth("3/_\xC3\xA9"), 0);
    font.setSpaceWidth(0);
    EXPECT_EQ(font.getStringWidth("0 1"), 13);
    EXPECT_EQ(BitmapFont(nullptr).getStringWidth("01"), 0);
}

TEST_F(TinyFont, BlendsEachChannelByItsOwnCoverage) {
    CDIB target(12, 9);
    target.setPixel(7, 8, 100, 100, 100);
    BitmapFont(&strip).drawString(0x0000C8,
                                  " \xFF"
                                  "0",
                                  target, 1, 0, 0.5f);
    EXPECT_EQ(target.colourAt(7, 8), (Rgb{150, 100, 90}));
}

TEST_F(TinyFont, IsCutAtEveryEdgeWithoutLosingItsPlace) {
    const BitmapFont font(&strip);
    CDIB target(10, 4);
    font.drawString(0xFFFFFF, "111", target, -3, -2);
    for (int column = 0; column < 10; ++column) {
        for (const int row : {0, 3}) {
            EXPECT_EQ(target.colourAt(column, row).red, column == 4 ? 0 : 255);
        }
    }
    EXPECT_EQ(font.drawChar(0xFFFFFF, '1', target, 50, 50), 8);
}

TEST(ShippedFonts, AreNarrowEnoughForTheLayout) {
    const CDIB smallStrip(101);
    const CDIB largeStrip(102);
    const BitmapFont smallFont(&smallStrip);
    const BitmapFont largeFont(&largeStrip);
    EXPECT_EQ(smallFont.getStringWidth("0123456789"), 50);
    for (const char* readout : {"-88.8  -88.8", "-888  -888", "-inf  -inf"}) {
        EXPECT_LE(smallFont.getStringWidth(readout), 54) << readout;
    }
    for (const char* setting : {"Digital", "Linear", "Medium", "Large", "+36", "-100 %"}) {
        EXPECT_LE(smallFont.getStringWidth(setting), 36) << setting;
    }
    EXPECT_EQ(smallFont.getStringWidth(":/"), 0);
    EXPECT_GT(largeFont.getStringWidth(":"), 0);
    for (const char* longest : {"22000 Hz", "-36.00 dB"}) {
        EXPECT_LE(largeFont.getStringWidth(longest), 68) << "in a tooltip's field";
    }
}

}  // namespace
}  // namespace fenwix::test
