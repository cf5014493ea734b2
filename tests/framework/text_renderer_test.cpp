// The text renderer with the deterministic test font: the pen under characters, TAB, LF and
// CR in every cell width, the escapes, half-width text, state carried between calls, and the
// pixels of drawn glyphs (bold smear, shading, vertical fonts, custom glyphs).
#include "framework/text_renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/glyphs.h"
#include "platform/test_font.h"
#include "support/framework_fixture.h"
#include "ui/font_table.h"

namespace fs = std::filesystem;

namespace {

struct Drawn {
    int32_t x, y;
    uint32_t code;
    bool operator==(const Drawn& o) const { return x == o.x && y == o.y && code == o.code; }
};

std::ostream& operator<<(std::ostream& os, const Drawn& d)
{
    return os << "(" << d.x << "," << d.y << " 0x" << std::hex << d.code << std::dec << ")";
}

// A window that notes every glyph it draws.
class TextWindow : public Window {
public:
    std::vector<Drawn> drawn;
    void DrawGlyph(int32_t x, int32_t y, uint32_t code) override
    {
        drawn.push_back({x, y, code});
        Window::DrawGlyph(x, y, code);
    }
};

constexpr uint16_t kPaper = 0x7BDE;
constexpr uint16_t kInk = 0x0010;

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = FreshTestFolder("text_renderer");
        plat::headless::Config config;
        config.programDirectory = dir_.string();
        StartHeadlessFramework(config);
        FontTable();
        win.Create(g_MainWindowHandle, 1, 0, 0, 0, 400, 200, 0xFFFF);
        win.FillRect(0, 0, 400, 200, 0, 0, kPaper);
        win.SetTextColour(4, kInk, 0);
    }
    void TearDown() override
    {
        win.Close();
        // Also the fonts, the text style, half-width text and the custom glyphs the tests set.
        ResetFramework();
        fs::remove_all(dir_);
    }

    uint16_t Px(int x, int y) { return win.dib.At(x, y)[0]; }
    // The w x h box at (x, y) as rows of '#' (ink) and '.' (anything else).
    std::vector<std::string> Box(int x, int y, int w, int h)
    {
        std::vector<std::string> rows;
        for (int r = 0; r < h; ++r) {
            std::string row;
            for (int c = 0; c < w; ++c) row += Px(x + c, y + r) == kPaper ? '.' : '#';
            rows.push_back(row);
        }
        return rows;
    }
    static std::vector<std::string> Rows(const uint8_t* bits, int w, int h)
    {
        std::vector<std::string> rows;
        const int rowBytes = (w + 7) / 8;
        for (int r = 0; r < h; ++r) {
            std::string row;
            for (int c = 0; c < w; ++c) row += (bits[r * rowBytes + c / 8] & (0x80 >> (c % 8))) ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }
    // The test face's own drawing of a character, upright.
    static std::vector<uint8_t> FaceGlyph(int size, uint16_t code, int width)
    {
        std::vector<uint8_t> g(size_t((width + 7) / 8) * size);
        plat::GetFontRasteriser().OpenFace("ＭＳ ゴシック", size, size / 2)->DrawCharacter(code, width, size, g.data(),
                                                                                          (width + 7) / 8);
        return g;
    }
    static std::vector<uint8_t> Smear(std::vector<uint8_t> g, int rowBytes)
    {
        for (size_t r = 0; r < g.size() / rowBytes; ++r) {
            uint32_t v = 0;
            for (int b = 0; b < rowBytes; ++b) v = v << 8 | g[r * rowBytes + b];
            v |= v << 1;
            for (int b = rowBytes - 1; b >= 0; --b, v >>= 8) g[r * rowBytes + b] = uint8_t(v);
        }
        return g;
    }

    plat::ScopedTestFont font_;
    fs::path dir_;
    TextWindow win;
};

TEST_F(TextRendererTest, PenMovesUnderCharactersAndControlBytes)
{
    struct Case {
        int font;  // -1 the default font
        const char* text;
        int32_t x, y, margin;
        std::vector<Drawn> expected;
        int32_t endX, endY;
    };
    const Case cases[] = {
        {-1, "A\nB", 10, 20, 10, {{10, 20, 'A'}, {10, 40, 'B'}}, 18, 40},
        {-1, "AB", 0, 0, 0, {{0, 0, 'A'}, {8, 0, 'B'}}, 16, 0},
        {-1, "あA", 0, 0, 0, {{0, 0, 0x82A0}, {16, 0, 'A'}}, 24, 0},
        {-1, "\tX", 30, 0, 0, {{128, 0, 'X'}}, 136, 0},
        {-1, "\t", 128, 0, 0, {}, 256, 0},
        {-1, "\t\t", 0, 0, 0, {}, 256, 0},
        {-1, "A\rB", 50, 5, 10, {{50, 5, 'A'}, {10, 5, 'B'}}, 18, 5},
        {-1, "\n\n", 7, 0, 3, {}, 3, 40},
        // 12-pixel cells: tabs every 96 pixels
        {2, "\tA", 30, 0, 0, {{96, 0, 'A'}}, 102, 0},
        {2, "\t", 100, 0, 0, {}, 192, 0},
        {2, "馬A", 0, 0, 0, {{0, 0, 0x946E}, {12, 0, 'A'}}, 18, 0},
        // 10-pixel cells: every 80; 24: every 192
        {10, "\t", 30, 0, 0, {}, 80, 0},
        {9, "\t", 200, 0, 0, {}, 384, 0},
        // vertical: the pen moves down, half a cell for a byte
        {0, "あA", 0, 0, 0, {{0, 0, 0x82A0}, {0, 16, 'A'}}, 0, 24},
        {3, "馬", 5, 5, 5, {{5, 5, 0x946E}}, 5, 37},
    };
    for (const Case& c : cases) {
        if (c.font >= 0) {
            SelectFont(c.font);
        } else {
            RestoreDefaultFont();
        }
        win.drawn.clear();
        win.pen = Point(c.x, c.y);
        win.leftMargin = c.margin;
        win.lineStep = 20;
        win.PutText(c.text, 0xFFFF);
        EXPECT_EQ(win.drawn, c.expected) << c.text << " font " << c.font;
        EXPECT_EQ(win.pen.x, c.endX) << c.text << " font " << c.font;
        EXPECT_EQ(win.pen.y, c.endY) << c.text << " font " << c.font;
    }
}

TEST_F(TextRendererTest, PrintTextSetsPenAndMarginAndCountsTabsAsEightBytes)
{
    win.PrintText(10, 20, "AB\nC", 0xFFFF);
    EXPECT_EQ(win.drawn, (std::vector<Drawn>{{10, 20, 'A'}, {18, 20, 'B'}, {10, 40, 'C'}}));

    win.drawn.clear();
    win.PrintText(0, 0, "ABC", 2);
    EXPECT_EQ(win.drawn.size(), 2u);

    // The TAB counts up to byte 8; the next byte is the ninth.
    win.drawn.clear();
    win.PrintText(0, 0, "\tAB", 9);
    EXPECT_EQ(win.drawn, (std::vector<Drawn>{{128, 0, 'A'}}));
    win.drawn.clear();
    win.PrintText(0, 0, "A\tBC", 9);
    EXPECT_EQ(win.drawn, (std::vector<Drawn>{{0, 0, 'A'}, {128, 0, 'B'}}));
}

TEST_F(TextRendererTest, Escapes)
{
    g_TextPalette[2] = 0x1234;
    struct Case {
        const char* text;
        int32_t mode, colour, background, shading, halfWidth;
        size_t glyphs;
    };
    const Case cases[] = {
        {"\x1bM1", 1, kInk, 0, 0, 0, 0},
        {"\x1bM0A", 0, kInk, 0, 0, 0, 1},
        {"\x1b" "C2", 4, 0x1234, 0, 0, 0, 0},
        {"\x1bZC2", 4, 0x1234, 0, 0, 0, 0},    // Z is skipped: the C is the command
        {"\x1bZZZC2", 4, 0x1234, 0, 0, 0, 0},
        {"\x1b" "CG", 3, kInk, 0, 0, 0, 0},     // not a hex digit: nothing
        {"\x1b" "Cf", 4, 0, 0, 0, 0, 0},        // palette entry 15
        {"\x1b" "B9", 3, kInk, 9, 0, 0, 0},
        {"\x1b" "BA", 3, kInk, 10, 0, 0, 0},
        {"\x1bS7", 3, kInk, 0, 0, 0, 0},
        {"\x1bN1", 3, kInk, 0, 1, 0, 0},
        {"\x1bN1\x1bN0", 3, kInk, 0, 0, 0, 0},
        {"\x1bH1", 3, kInk, 0, 0, 1, 0},
        {"\x1bWA", 3, kInk, 0, 0, 0, 1},
        {"\x1bM", 3, kInk, 0, 0, 0, 0},          // left open
    };
    for (const Case& c : cases) {
        win.escapeState = 0;
        win.shading = 0;
        win.SetTextColour(3, kInk, 0);
        g_HalfWidthText = 0;
        win.drawn.clear();
        win.PrintText(0, 0, c.text, 0xFFFF);
        EXPECT_EQ(win.textMode, c.mode) << c.text;
        EXPECT_EQ(win.textColour, c.colour) << c.text;
        EXPECT_EQ(win.textBackground, c.background) << c.text;
        EXPECT_EQ(win.shading, c.shading) << c.text;
        EXPECT_EQ(g_HalfWidthText, c.halfWidth) << c.text;
        EXPECT_EQ(win.drawn.size(), c.glyphs) << c.text;
    }
    g_TextPalette[2] = 0;
    g_HalfWidthText = 0;

    // ESC V waits about half a second of input time.
    win.escapeState = 0;
    const uint32_t start = plat::GetTickCount();
    win.PrintText(0, 0, "\x1bV", 0xFFFF);
    EXPECT_GE(plat::GetTickCount() - start, 450u);
    EXPECT_EQ(win.escapeState, 0);
}

TEST_F(TextRendererTest, StateCarriesOverBetweenCalls)
{
    // A lead byte at the end of one call draws nothing; the next call's first byte ends it.
    win.PrintText(4, 0, "A\x82", 0xFFFF);
    EXPECT_EQ(win.drawn, (std::vector<Drawn>{{4, 0, 'A'}}));
    win.PutText("\xA0", 0xFFFF);
    EXPECT_EQ(win.drawn, (std::vector<Drawn>{{4, 0, 'A'}, {12, 0, 0x82A0}}));
    // So does an escape.
    win.PutText("\x1b", 0xFFFF);
    win.PutText("M1", 0xFFFF);
    EXPECT_EQ(win.textMode, 1);
    // Attaching a canvas keeps its escape state.
    Canvas plain;
    plain.Attach(g_MainWindowHandle, nullptr);
    plain.PutText("\x1bM", 0xFFFF);
    plain.Attach(g_MainWindowHandle, nullptr);
    plain.PutText("2", 0xFFFF);
    EXPECT_EQ(plain.textMode, 2);
    EXPECT_EQ(win.drawn.size(), 2u);
}

TEST_F(TextRendererTest, HalfWidthText)
{
    // Eight full-width katakana fitted into ten bytes are all drawn half width.
    const char* kana = "カタカナガギグゲ";
    win.PrintTextFit(0, 0, kana, 10);
    ASSERT_EQ(win.drawn.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(win.drawn[i].x, 8 * i);
    EXPECT_EQ(win.pen.x, 64);
    EXPECT_EQ(g_HalfWidthText, 0);
    // The half-width katakana table glyph is drawn, widened by the bold smear.
    const std::vector<uint8_t> ka = Smear(std::vector<uint8_t>(HalfKanaGlyphs16[10], HalfKanaGlyphs16[10] + 16), 1);
    EXPECT_EQ(Box(0, 0, 8, 16), Rows(ka.data(), 8, 16));

    // Texts that fit are drawn full width.
    win.drawn.clear();
    win.PrintTextFit(0, 20, kana, 16);
    EXPECT_EQ(win.pen.x, 128);

    // ESC H: digits and the long-vowel mark become their half-width characters.
    win.drawn.clear();
    win.PrintText(0, 40, "\x1bH1１ー漢\x1bH0１", 0xFFFF);
    EXPECT_EQ(win.drawn,
              (std::vector<Drawn>{{0, 40, 0x8250}, {8, 40, 0x815B}, {16, 40, 0x8ABF}, {32, 40, 0x8250}}));
    std::vector<uint8_t> one(16);
    FetchHalfGlyph16('1', one.data());
    EXPECT_EQ(Box(0, 40, 8, 16), Rows(Smear(one, 1).data(), 8, 16));

    // %s and %h end half-width text, also one that ESC H started.
    win.drawn.clear();
    PrintAt(&win, 0, 60, "\x1bH1%sア", "ア");
    EXPECT_EQ(g_HalfWidthText, 0);
    EXPECT_EQ(win.drawn, (std::vector<Drawn>{{0, 60, 0x8341}, {8, 60, 0x8341}}));
    EXPECT_EQ(win.pen.x, 24);
    win.drawn.clear();
    PrintAt(&win, 0, 80, "%hア", "アイ");
    EXPECT_EQ(win.drawn, (std::vector<Drawn>{{0, 80, 0x8341}, {8, 80, 0x8343}, {16, 80, 0x8341}}));

    // In 12-pixel cells the 12-row tables are used, the bold one for text style 2.
    SelectFont(2);
    g_HalfWidthText = 1;
    GlyphSize size;
    std::vector<uint8_t> glyph(GlyphBufferBytes());
    GetGlyphBitmap(size, 0x834A, glyph.data());
    EXPECT_EQ(size.width, 6);
    EXPECT_EQ(size.height, 12);
    EXPECT_EQ(std::vector<uint8_t>(glyph.begin(), glyph.begin() + 12),
              std::vector<uint8_t>(HalfKanaGlyphs12[0][10], HalfKanaGlyphs12[0][10] + 12));
    g_TextStyle = 2;
    std::fill(glyph.begin(), glyph.end(), 0);
    GetGlyphBitmap(size, 0x834A, glyph.data());
    EXPECT_EQ(std::vector<uint8_t>(glyph.begin(), glyph.begin() + 12),
              std::vector<uint8_t>(HalfKanaGlyphs12[1][10], HalfKanaGlyphs12[1][10] + 12));
}

TEST_F(TextRendererTest, FormattedPrintingGoesToTheCanvas)
{
    EXPECT_EQ(PrintAt(&win, 5, 7, "%k", 12345), 9);
    const std::vector<Drawn> expected = {{5, 7, '1'},     {13, 7, 0x89AD}, {29, 7, '2'}, {37, 7, '3'},
                                         {45, 7, '4'},    {53, 7, '5'},    {61, 7, 0x969C}};
    EXPECT_EQ(win.drawn, expected);
    EXPECT_EQ(g_PrintCanvas, &win);
    // CanvasPrintf goes on from the pen; a line feed returns to PrintAt's margin.
    win.drawn.clear();
    CanvasPrintf(&win, "%w\n%c", 3, 'x');
    EXPECT_EQ(win.drawn, (std::vector<Drawn>{{77, 7, 0x8252}, {5, 27, 'x'}}));
}

TEST_F(TextRendererTest, GlyphPixels)
{
    // The default font: the fetched glyph widened one pixel to the left.
    win.PrintText(0, 0, "あA", 0xFFFF);
    std::vector<uint8_t> a(32), letter(16);
    FetchGlyph16(0x82A0, a.data());
    FetchHalfGlyph16('A', letter.data());
    EXPECT_EQ(Box(0, 0, 16, 16), Rows(Smear(a, 2).data(), 16, 16));
    EXPECT_EQ(Box(16, 0, 8, 16), Rows(Smear(letter, 1).data(), 8, 16));
    EXPECT_EQ(Px(3, 3), kInk);

    // Text style 2 draws without the smear.
    g_TextStyle = 2;
    win.PrintText(0, 20, "あ", 0xFFFF);
    EXPECT_EQ(Box(0, 20, 16, 16), Rows(a.data(), 16, 16));
    g_TextStyle = 1;

    // Fonts of the table are drawn without the smear, at their own size.
    SelectFont(4);
    win.PrintText(20, 20, "あ", 0xFFFF);
    EXPECT_EQ(Box(20, 20, 32, 32), Rows(FaceGlyph(32, 0x82A0, 32).data(), 32, 32));
    RestoreDefaultFont();

    // Shaded glyphs keep every other pixel, shifted on odd rows.
    win.PrintText(60, 0, "\x1bN1あ\x1bN0", 0xFFFF);
    const std::vector<uint8_t> bold = Smear(a, 2);
    std::vector<uint8_t> shaded(bold);
    for (int i = 0; i < 32; ++i) shaded[i] &= (i / 2) % 2 ? 0x55 : 0xAA;
    EXPECT_EQ(Box(60, 0, 16, 16), Rows(shaded.data(), 16, 16));

    // In fonts whose half cells are narrower than a byte (8 and 10 pixels) shading works too.
    for (int f : {6, 10, 5}) {
        SelectFont(f);
        win.FillRect(0, 100, 400, 100, 0, 0, kPaper);
        win.PrintText(100, 100, "\x1bN1A\x1bN0", 0xFFFF);
        int ink = 0, parity = -1;
        for (int y = 100; y < 120; ++y)
            for (int x = 100; x < 120; ++x)
                if (Px(x, y) != kPaper) {
                    ++ink;
                    if (parity < 0) parity = (x + y) % 2;
                    EXPECT_EQ((x + y) % 2, parity) << "font " << f << " at " << x << "," << y;
                }
        EXPECT_GT(ink, 0) << f;
    }
    RestoreDefaultFont();
}

TEST_F(TextRendererTest, TextStyleTwoWidensTwelvePixelGlyphsToTheRight)
{
    // The glyph of the current 12-pixel face, rows of rowBytes, widened one pixel to the right.
    auto expected = [](uint16_t code, int rowBytes) {
        uint8_t cell[24];
        g_CurrentFont.state.font->DrawCharacter(code, 12, 12, cell, 2);
        std::vector<uint8_t> g(size_t(rowBytes) * 12);
        for (int r = 0; r < 12; ++r) {
            uint16_t v = uint16_t(cell[2 * r] << 8 | cell[2 * r + 1]);
            if (rowBytes == 1) v &= 0xFF00;
            v |= v >> 1;
            g[size_t(r) * rowBytes] = uint8_t(v >> 8);
            if (rowBytes == 2) g[size_t(r) * rowBytes + 1] = uint8_t(v);
        }
        return g;
    };
    struct {
        int font;
        uint16_t code;
        int rowBytes;
    } const cases[] = {
        {2, 0x82A0, 2},  // full width
        {2, 'A', 1},     // a byte in its half cell
        {1, 0x82A0, 2},  // vertical: full width
        {1, 'A', 2},     // vertical: a byte keeps the whole cell's rows
    };
    g_TextStyle = 2;
    for (const auto& c : cases) {
        SelectFont(c.font);
        GlyphSize size;
        std::vector<uint8_t> glyph(GlyphBufferBytes());
        GetGlyphBitmap(size, c.code, glyph.data());
        const std::vector<uint8_t> want = expected(c.code, c.rowBytes);
        EXPECT_EQ(Rows(glyph.data(), c.rowBytes * 8, 12), Rows(want.data(), c.rowBytes * 8, 12))
            << "font " << c.font << " code 0x" << std::hex << c.code;
    }
}

TEST_F(TextRendererTest, VerticalFontsStandCharactersUp)
{
    // A double-byte character comes out upright: the test face's own glyph.
    SelectFont(0);
    win.PrintText(0, 0, "あ", 0xFFFF);
    EXPECT_EQ(Box(0, 0, 16, 16), Rows(FaceGlyph(16, 0x82A0, 16).data(), 16, 16));

    // A byte lies on its side in a cell of 16 x 8: its upright glyph turned clockwise.
    win.PrintText(40, 0, "A", 0xFFFF);
    std::vector<std::string> turned(8, std::string(16, '.'));
    const std::vector<std::string> up = Rows(FaceGlyph(16, 'A', 16).data(), 16, 16);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 16; ++c) turned[r][c] = up[15 - c][r];
    EXPECT_EQ(Box(40, 0, 16, 8), turned);
    EXPECT_EQ(Box(40, 8, 16, 8), std::vector<std::string>(8, std::string(16, '.')));

    // Custom glyphs are upright already and are not turned.
    std::vector<uint8_t> one(32);
    for (int r = 0; r < 16; ++r) one[2 * r] = uint8_t(0x80 >> (r % 8));
    SetCustomGlyph16(0x7635, one.data());
    SetCustomGlyph16(0x7622, one.data());
    win.PrintText(80, 0, "Ⅰ\xEB\xA0", 0xFFFF);
    EXPECT_EQ(Box(80, 0, 16, 16), Rows(one.data(), 16, 16));
    EXPECT_EQ(Box(80, 16, 16, 16), Rows(one.data(), 16, 16));
    RestoreDefaultFont();

    // In the default font the numeral is the custom glyph with the smear.
    win.PrintText(120, 0, "Ⅰ", 0xFFFF);
    EXPECT_EQ(Box(120, 0, 16, 16), Rows(Smear(one, 2).data(), 16, 16));
}

}  // namespace
