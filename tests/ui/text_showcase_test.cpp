// One 800x600 frame of text: every font of the table, the formatted printing, the escapes,
// the custom glyphs and vertical captions. With the test font it is a golden picture; with
// the real fonts it is written for people to look at (test-output/text_showcase.png) and
// checked coarsely.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/custom_glyphs.h"
#include "framework/formatted_print.h"
#include "framework/glyphs.h"
#include "framework/text_renderer.h"
#include "platform/test_font.h"
#include "ui/font_table.h"
#include "ui/font_table_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kShowcasePaper = 0x739C;
constexpr uint16_t kShowcaseInk = 0x0008;
constexpr uint16_t kBlue = 0x0015;

struct FontLine {
    int font;
    int x, y;
    const char* text;
};

// Horizontal fonts on the left and in the middle, the vertical ones in columns on the right.
const FontLine kFontLines[] = {
    {6, 4, 166, "6: 8px 馬主と調教師 ABC 123"},
    {10, 4, 176, "10: 10px 馬主と調教師 ABC 123"},
    {2, 4, 188, "2: 12px 東京優駿 ＧⅢ カタカナ"},
    {13, 4, 202, "13: 16px 明朝の見出し ＧⅠ"},
    {9, 4, 220, "9: 24px ＧⅠ 競馬"},
    {4, 4, 246, "4: 32px ＧⅡ 馬券"},
    {14, 4, 280, "14: 32px 明朝体"},
    {8, 4, 314, "8: 36px 日本ダービー"},
    {7, 4, 352, "7: 48px 有馬記念"},
    {15, 4, 402, "15:48px 明朝"},
    {11, 4, 452, "11:64px 天皇賞"},
    {12, 4, 518, "12:80px 菊花"},
    {16, 380, 150, "16:明朝"},
    {17, 380, 222, "17:明朝"},
    {0, 700, 150, "0:縦書き「ダービー」、ＧⅠ。2400m"},
    {1, 722, 150, "1:縦書きの見出し、１２ｍ。"},
    {3, 740, 150, "3:縦のＧⅡ「菊花賞」。"},
    {5, 780, 150, "5:小さな縦書き、８ピクセル。"},
};

void DrawShowcase(Canvas& c)
{
    c.FillRect(0, 0, 800, 600, 0, 0, kShowcasePaper);
    c.SetTextColour(4, kShowcaseInk, 0);
    c.lineStep = 20;

    // The default font with the custom glyphs: numbers, grades and origin marks.
    std::string numbers = "馬番 ";
    for (int n = 0; n < 20; ++n) {
        numbers += char(0xEB);
        numbers += char(0x9F + n);
    }
    numbers += "  ＧⅠ ＧⅡ ＧⅢ  \xEB\xBC外国産 \xEB\xBD外国 \xEB\xBE地方";
    c.PrintText(4, 4, "Furlonga 文字の見本：全角・半角カナ・書式・エスケープ・フォント表", 0xFFFF);
    c.PrintText(4, 24, numbers.c_str(), 0xFFFF);

    // Formatted printing.
    PrintAt(&c, 4, 44, "%%k %k  %%K %K  %%k %k  %%w %w  %%y %y/%y", 123456789, 12345, -3, 2024, 7, 12);
    PrintAt(&c, 4, 64, "賞金%10k [%5d][%-5d][%05d][%=8s][%#x] %-6h| %+d %.3d %c%c", 250000, 42, 42, -42, "中央", 255,
            "カタカナ", 5, 7, 'O', 'K');

    // Escapes: shading, half-width katakana and digits, XOR, background, palette colour.
    c.SetTextColour(4, kBlue, 0);
    c.PrintText(4, 84,
                "通常 \x1bN1網掛けの文字\x1bN0 \x1bH1ハーフカナ１２３ー\x1bH0 全角カナ１２３ー "
                "\x1bM1XOR描画\x1bM4 \x1b" "C0黒に戻る",
                0xFFFF);
    c.SetTextColour(4, 0x7FE0, 0);
    c.PrintText(4, 104, "\x1b" "B5\x1bM0背景つき反転表示\x1bM4", 0xFFFF);
    c.SetTextColour(4, kShowcaseInk, 0);
    c.PrintTextFit(200, 104, "サラブレッドオークション", 16);
    c.PrintText(4, 124, "列一\t列二\t列三\n次の行\tタブ位置", 0xFFFF);

    // Every font of the table.
    for (const FontLine& line : kFontLines) {
        SelectFont(line.font);
        c.PrintText(line.x, line.y, line.text, 0xFFFF);
        RestoreDefaultFont();
    }

    // The custom numerals at their four sizes, and 12-pixel text in both text styles.
    const struct {
        int font, y;
    } numerals[] = {{4, 320}, {9, 360}, {2, 392}};
    for (const auto& n : numerals) {
        SelectFont(n.font);
        c.PrintText(470, n.y, "ⅠⅡⅢⅥ ＧⅠ", 0xFFFF);
        RestoreDefaultFont();
    }
    c.PrintText(600, 392, "ⅠⅡⅢⅥ", 0xFFFF);
    SelectFont(2);
    c.PrintText(470, 410, "\x1bH1ハーフカナ１２ー\x1bH0 通常の文字", 0xFFFF);
    g_TextStyle = 2;
    c.PrintText(470, 424, "\x1bH1ハーフカナ１２ー\x1bH0 太めの文字", 0xFFFF);
    g_TextStyle = 1;
    RestoreDefaultFont();
}

class TextShowcaseTest : public FontTableFixture {
protected:
    void Start(const char* name)
    {
        FontTableFixture::Start(name);
        // The custom glyphs from our tool's file.
        fs::copy_file(fs::path(FURLONGA_GAME_DIR) / "FRLDATAG.FRL", dir_ / "FRLDATAG.FRL");
        LoadCustomGlyphs();
        g_TextStyle = 1;
        g_HalfWidthText = 0;
        canvas.Attach(g_MainWindowHandle, nullptr);
    }
    // Ink (anything but paper) in a rectangle of the shown frame.
    static int InkIn(int x, int y, int w, int h)
    {
        const plat::PixelView v = plat::headless::FrontBuffer();
        int n = 0;
        for (int r = y; r < y + h && r < v.height; ++r)
            for (int col = x; col < x + w && col < v.width; ++col) n += v.top[r * v.stride + col] != kShowcasePaper;
        return n;
    }

    Canvas canvas;
};

TEST_F(TextShowcaseTest, GoldenFrameWithTheTestFont)
{
    testFont_ = std::make_unique<plat::ScopedTestFont>();
    Start("showcase_test_font");
    g_Screen.BeginEndUpdate(0);
    DrawShowcase(canvas);
    g_Screen.BeginEndUpdate(1);
    const std::string png = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/text_showcase_test_font.png";
    EXPECT_TRUE(plat::headless::WriteFrontBufferPng(png));
    EXPECT_EQ(plat::headless::FrameHash(), 3153306442776513091ull) << "see " << png;
}

TEST_F(TextShowcaseTest, RealFontsForPeopleToLookAt)
{
    Start("showcase_real");
    g_Screen.BeginEndUpdate(0);
    DrawShowcase(canvas);
    g_Screen.BeginEndUpdate(1);
    EXPECT_TRUE(plat::headless::WriteFrontBufferPng(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/text_showcase.png"));
    // Every line of every font left ink where it was drawn.
    for (const FontLine& line : kFontLines) {
        const int size = kFontDescriptors[line.font].size;
        const bool vertical = kFontDescriptors[line.font].vertical;
        EXPECT_GT(InkIn(line.x, line.y, vertical ? size : 4 * size, vertical ? 4 * size : size), size) << line.font;
    }
    EXPECT_GT(InkIn(4, 4, 600, 16), 500);
    // The 80-pixel line is as tall as its font.
    int top = -1, bottom = -1;
    for (int y = 420; y < 540; ++y)
        if (InkIn(100, y, 250, 1)) {
            if (top < 0) top = y;
            bottom = y;
        }
    EXPECT_GT(bottom - top, 60);
}

}  // namespace
