// The custom glyph file: our tool's FRLDATAG.FRL read back through the game's loader, its
// glyphs installed at every size, the backup of the glyphs it replaces, and what a missing or
// short file leaves.
#include "support/file_bytes.h"
#include "support/framework_fixture.h"
#include "database/custom_glyphs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/glyphs.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/test_font.h"

namespace fs = std::filesystem;

namespace {

bool GlyphInk(const std::vector<uint8_t>& g, int size, int x, int y)
{
    const int rowBytes = (size + 7) / 8;
    return g[size_t(y) * rowBytes + x / 8] & (0x80 >> (x % 8));
}

class CustomGlyphsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFramework();
        dir_ = FreshTestFolder("custom_glyphs");
        plat::headless::Config config;
        config.programDirectory = dir_.string();
        plat::headless::Install(config);
        InitFont();
    }
    void TearDown() override
    {
        ResetFramework();
        fs::remove_all(dir_);
    }
    static std::vector<uint8_t> ToolFile()
    {
        return ReadFileBytes(fs::path(FURLONGA_GAME_DIR) / "FRLDATAG.FRL");
    }
    void Install(const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(dir_ / "FRLDATAG.FRL", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static std::vector<uint8_t> Glyph(uint32_t jis)
    {
        std::vector<uint8_t> g(32);
        GetGlyphByJis(jis, g.data());
        return g;
    }
    static std::vector<uint8_t> Sized(int size, uint32_t code)
    {
        FontState state{0, size, size, plat::GetFontRasteriser().OpenFace("ＭＳ ゴシック", size, size / 2)};
        SetFontState(state, 0);
        std::vector<uint8_t> g(size_t((size + 7) / 8) * size);
        GetCustomGlyph(code, g.data());
        UseDefaultFontState();
        return g;
    }

    plat::ScopedTestFont font_;
    fs::path dir_;
};

TEST_F(CustomGlyphsTest, ToolFileIsInstalledAtEverySize)
{
    const std::vector<uint8_t> file = ToolFile();
    ASSERT_EQ(file.size(), kCustomGlyphFileSize);
    Install(file);
    LoadCustomGlyphs();

    for (uint32_t i = 0; i < 39; ++i)
        EXPECT_EQ(Glyph(0x7621 + i), std::vector<uint8_t>(file.begin() + 32 * i, file.begin() + 32 * i + 32)) << i;
    // Shift-JIS 0xEB9F is the first of them.
    std::vector<uint8_t> viaSjis(32);
    FetchGlyph16(0xEB9F, viaSjis.data());
    EXPECT_EQ(viaSjis, Glyph(0x7621));
    // The rest of the row stays empty.
    EXPECT_EQ(Glyph(0x7648), std::vector<uint8_t>(32, 0));

    size_t at = 1248;
    for (int size : {24, 32, 12}) {
        const size_t bytes = size_t((size + 7) / 8) * size;
        for (uint32_t k = 0; k < 4; ++k, at += bytes)
            EXPECT_EQ(Sized(size, 0x7635 + k), std::vector<uint8_t>(file.begin() + at, file.begin() + at + bytes))
                << size << " " << k;
    }
    EXPECT_EQ(at, file.size());
}

TEST_F(CustomGlyphsTest, ToolDrawsNumbersNumeralsAndMarks)
{
    Install(ToolFile());
    LoadCustomGlyphs();
    auto inkCount = [](const std::vector<uint8_t>& g) {
        int n = 0;
        for (uint8_t b : g) n += __builtin_popcount(b);
        return n;
    };
    // Twenty different numbers, each framed.
    for (uint32_t i = 0; i < 20; ++i) {
        const std::vector<uint8_t> g = Glyph(0x7621 + i);
        EXPECT_TRUE(GlyphInk(g, 16, 7, 1) && GlyphInk(g, 16, 7, 14) && GlyphInk(g, 16, 0, 7) && GlyphInk(g, 16, 15, 7)) << i;
        for (uint32_t j = 0; j < i; ++j) EXPECT_NE(g, Glyph(0x7621 + j)) << i << " " << j;
    }
    // I, II, III: one, two, three stems between two bars; VI has a slanted stroke.
    for (int size : {16, 24, 32, 12}) {
        for (uint32_t k = 0; k < 3; ++k) {
            const std::vector<uint8_t> g = size == 16 ? Glyph(0x7635 + k) : Sized(size, 0x7635 + k);
            int stems = 0;
            const int middle = size / 2;
            for (int x = 0; x < size; ++x)
                if (GlyphInk(g, size, x, middle) && (x == 0 || !GlyphInk(g, size, x - 1, middle))) ++stems;
            EXPECT_EQ(stems, int(k) + 1) << "size " << size << " numeral " << k + 1;
        }
        const std::vector<uint8_t> six = size == 16 ? Glyph(0x7638) : Sized(size, 0x7638);
        EXPECT_GT(inkCount(six), size) << size;
    }
    // Origin marks: a circle, then two boxes; the boxed ones differ by their character.
    const std::vector<uint8_t> circled = Glyph(0x763E), boxed = Glyph(0x763F), local = Glyph(0x7640);
    EXPECT_FALSE(GlyphInk(circled, 16, 1, 1));
    EXPECT_TRUE(GlyphInk(boxed, 16, 1, 1) && GlyphInk(boxed, 16, 14, 14));
    EXPECT_TRUE(GlyphInk(local, 16, 1, 1) && GlyphInk(local, 16, 14, 14));
    EXPECT_NE(boxed, local);
    EXPECT_GT(inkCount(circled), 40);
    // The glyphs between stay small neutral marks.
    EXPECT_LT(inkCount(Glyph(0x7639)), 20);
    EXPECT_GT(inkCount(Glyph(0x7639)), 0);
}

TEST_F(CustomGlyphsTest, BackupAndMissingOrShortFile)
{
    std::vector<uint8_t> before(32);
    for (int i = 0; i < 32; ++i) before[i] = uint8_t(0x80 | i);
    SetCustomGlyph16(0x7623, before.data());

    // No file: nothing is installed and the glyphs stay; the backup holds them.
    LoadCustomGlyphs();
    EXPECT_EQ(Glyph(0x7623), before);
    ASSERT_NE(g_GlyphBackupMem.Data(), nullptr);
    EXPECT_EQ(std::vector<uint8_t>(g_GlyphBackupMem.Data() + 64, g_GlyphBackupMem.Data() + 96), before);

    // A short file installs nothing either.
    std::vector<uint8_t> file = ToolFile();
    file.resize(2000);
    Install(file);
    LoadCustomGlyphs();
    EXPECT_EQ(Glyph(0x7623), before);

    // A whole file replaces the glyph; the backup keeps the one it replaced.
    Install(ToolFile());
    LoadCustomGlyphs();
    EXPECT_NE(Glyph(0x7623), before);
    EXPECT_EQ(std::vector<uint8_t>(g_GlyphBackupMem.Data() + 64, g_GlyphBackupMem.Data() + 96), before);
}

}  // namespace
