// The font table: its eighteen descriptors, the faces made from them, switching to a font and
// back, and (with the real fonts) large and vertical text drawn as the captions need it.
#include "ui/font_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "framework/glyphs.h"
#include "framework/text_renderer.h"
#include "platform/font_rasteriser.h"
#include "platform/test_font.h"
#include "ui/font_table_fixture.h"

namespace {

// A plain TEST with no fixture: it reads only the constant descriptor table, so the framework need
// not be started.
TEST(FontDescriptorTest, TheEighteenFonts)
{
    // Rows stand in font index order, the index SelectFont takes. The face names with a leading @
    // are exactly the rows whose vertical value is 1, so the two columns must change together.
    struct {
        const char* face;
        int32_t size;
        int32_t vertical;
    } const expected[kFontCount] = {
        {"@ＭＳ ゴシック", 16, 1}, {"@ＭＳ ゴシック", 12, 1}, {"ＭＳ ゴシック", 12, 0}, {"@ＭＳ ゴシック", 32, 1},
        {"ＭＳ ゴシック", 32, 0},  {"@ＭＳ ゴシック", 8, 1},  {"ＭＳ ゴシック", 8, 0},  {"ＭＳ ゴシック", 48, 0},
        {"ＭＳ ゴシック", 36, 0},  {"ＭＳ ゴシック", 24, 0},  {"ＭＳ ゴシック", 10, 0}, {"ＭＳ ゴシック", 64, 0},
        {"ＭＳ ゴシック", 80, 0},  {"ＭＳ 明朝", 16, 0},      {"ＭＳ 明朝", 32, 0},     {"ＭＳ 明朝", 48, 0},
        {"ＭＳ 明朝", 64, 0},      {"ＭＳ 明朝", 80, 0},
    };
    static_assert(sizeof(FontDescriptor) == 80, "68-byte name and three 32-bit values");
    for (int i = 0; i < kFontCount; ++i) {
        EXPECT_STREQ(kFontDescriptors[i].faceName, expected[i].face) << i;
        EXPECT_EQ(kFontDescriptors[i].size, expected[i].size) << i;
        EXPECT_EQ(kFontDescriptors[i].vertical, expected[i].vertical) << i;
        EXPECT_EQ(kFontDescriptors[i].weight, 0) << i;
    }
}

class FontTableTest : public FontTableFixture {
protected:
    // Hides the fixture's Start, which is not virtual, and calls it first because the window needs
    // the main window handle. The window is filled with black so that Ink can take every non-zero
    // pixel as text.
    void Start(const char* name)
    {
        FontTableFixture::Start(name);
        win.Create(g_MainWindowHandle, 1, 0, 0, 0, 400, 200, 0xFFFF);
        win.FillRect(0, 0, 400, 200, 0, 0, 0);
        win.SetTextColour(4, 0x7FFF, 0);
    }
    // The window is closed while the framework it was created in still stands; the base class then
    // resets it.
    void TearDown() override
    {
        win.Close();
        FontTableFixture::TearDown();
    }
    // The bounding box of the ink in the window.
    Rect Ink()
    {
        // The limits start inside out, so the first ink pixel sets all four, and x1 stays -1 only
        // when the window is blank.
        int x0 = 400, y0 = 200, x1 = -1, y1 = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 400; ++x)
                if (win.dib.At(x, y)[0]) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        // Both ends are inclusive, hence the 1: ink from x = 10 to x = 25 is 16 wide. A blank
        // window gives an empty rectangle.
        return x1 < 0 ? Rect(0, 0, 0, 0) : Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    }

    Window win;
};

TEST_F(FontTableTest, SelectingAFontAndComingBack)
{
    // Made before Start, so that the table's faces are opened by this rasteriser and counted by
    // its FaceCount.
    testFont_ = std::make_unique<plat::ScopedTestFont>();
    plat::TestFontRasteriser& font = testFont_->font();
    Start("font_table");
    for (int i = 0; i < kFontCount; ++i) {
        EXPECT_EQ(g_FontTable[i].glyphWidth, kFontDescriptors[i].size) << i;
        EXPECT_EQ(g_FontTable[i].glyphHeight, kFontDescriptors[i].size) << i;
        EXPECT_EQ(g_FontTable[i].vertical, kFontDescriptors[i].vertical) << i;
        // Opening the same name, size and half-size width again must give back the same face, so
        // these calls add nothing to the count checked below.
        EXPECT_EQ(g_FontTable[i].font, plat::GetFontRasteriser().OpenFace(kFontDescriptors[i].faceName,
                                                                           kFontDescriptors[i].size,
                                                                           kFontDescriptors[i].size / 2))
            << i;
    }
    // One face for each name and size: the eighteen fonts and the default 16-pixel gothic (the
    // 12-pixel gothic of the half-width kana is font 2).
    EXPECT_EQ(font.FaceCount(), 19);

    SelectFont(12);
    EXPECT_EQ(GetGlyphWidth(), 80);
    EXPECT_EQ(GetGlyphHeight(), 80);
    EXPECT_EQ(g_CurrentFont.boldAllowed, 0);
    EXPECT_EQ(g_CurrentFont.state.font, g_FontTable[12].font);
    // Font 3 is vertical, so the restore below has a vertical flag to clear as well as a size.
    SelectFont(3);
    EXPECT_EQ(IsVerticalFont(), 1);
    RestoreDefaultFont();
    EXPECT_EQ(GetGlyphWidth(), 16);
    EXPECT_EQ(IsVerticalFont(), 0);
    EXPECT_EQ(g_CurrentFont.boldAllowed, 1);
    EXPECT_EQ(g_CurrentFont.state.font, g_DefaultFontState.font);

    // Out-of-range indexes change nothing.
    SelectFont(18);
    SelectFont(-1);
    EXPECT_EQ(g_CurrentFont.state.font, g_DefaultFontState.font);

    // The default font is current again here, so no table font is in use when the table's pointers
    // become null.
    ReleaseFonts();
    for (const FontState& f : g_FontTable) EXPECT_EQ(f.font, nullptr);
}

TEST_F(FontTableTest, LargeAndVerticalTextWithTheRealFonts)
{
    // No testFont_ is made here, so the glyph shapes are real and the checks below use ranges, not
    // exact sizes.
    Start("font_table_real");
    // 80 pixels high in the gothic.
    SelectFont(12);
    win.PrintText(0, 0, "馬", 0xFFFF);
    Rect ink = Ink();
    EXPECT_GT(ink.h, 60);
    EXPECT_LE(ink.h, 80);
    EXPECT_GT(ink.w, 60);
    // Ink measures the whole window, so the 80-pixel glyph must be wiped before the 16-pixel one
    // is drawn.
    win.FillRect(0, 0, 400, 200, 0, 0, 0);
    RestoreDefaultFont();
    win.PrintText(0, 0, "馬", 0xFFFF);
    ink = Ink();
    EXPECT_LE(ink.h, 16);
    EXPECT_GT(ink.h, 10);

    // The long-vowel mark: a horizontal stroke in font 4, a vertical one in font 3.
    for (int f : {4, 3, 0, 1}) {
        win.FillRect(0, 0, 400, 200, 0, 0, 0);
        SelectFont(f);
        win.PrintText(0, 0, "ー", 0xFFFF);
        ink = Ink();
        // The stroke must be more than twice as long as it is thick. Missing text fails too, since
        // 0 is not greater than 0.
        if (kFontDescriptors[f].vertical) {
            EXPECT_GT(ink.h, 2 * ink.w) << f;
        } else {
            EXPECT_GT(ink.w, 2 * ink.h) << f;
        }
    }
}

}  // namespace
