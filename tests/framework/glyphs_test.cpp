// Glyphs and the glyph cache: the cache's code list and index arithmetic, JIS to Shift-JIS,
// the cache file written on the first start and reused on the next, rebuilt when its size is
// wrong, kept in memory where no file can be written; fetching from the cache, from the
// custom rows and from the rasteriser; the 16-pixel shift rule.
#include "support/file_bytes.h"
#include "support/framework_fixture.h"
#include "framework/glyphs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/utility.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/test_font.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadAll(const fs::path& p)
{
    return ReadFileBytes(p);
}

std::string CodesAsText(const GlyphCodeGroup& g)
{
    std::string s;
    for (uint32_t i = 0; i < g.count; ++i) {
        s += char(g.codes[i] >> 8);
        s += char(g.codes[i] & 0xFF);
    }
    return s;
}

TEST(GlyphCodeListTest, GroupsAndTheirCodes)
{
    EXPECT_EQ(CodesAsText(GlyphCodeList[0]), "　、。，．・：；？！々〆ー～…’“”（）「」『』＋－×￥％＆☆★○◎△▲※〒");
    EXPECT_EQ(CodesAsText(GlyphCodeList[21]), "國嶽旛檜樅欅澤稍笏籟苺蛯螢靹頌騙鯱麒");
    // Groups 4..19 are the lead bytes 0x88..0x97, group 20 is 0x98.
    const uint16_t counts[22] = {38,  146, 86,  26,  94,  188, 188, 188, 188, 188, 188,
                                 188, 188, 188, 188, 188, 188, 188, 188, 188, 51,  18};
    uint32_t first = 0;
    for (int g = 0; g < kGlyphGroupCount; ++g) {
        EXPECT_EQ(GlyphCodeList[g].count, counts[g]) << "group " << g;
        EXPECT_EQ(GlyphCodeList[g].firstIndex, first) << "group " << g;
        first += GlyphCodeList[g].count;
    }
    EXPECT_EQ(first, kFullCachedGlyphs);
    // Level-1 kanji: 2,965 codes from 0x889F to 0x9872.
    uint32_t kanji = 0;
    for (int g = 4; g <= 20; ++g) kanji += GlyphCodeList[g].count;
    EXPECT_EQ(kanji, 2965u);
    EXPECT_EQ(GlyphCodeList[4].codes[0], 0x889F);
    EXPECT_EQ(GlyphCodeList[20].codes[50], 0x9872);
}

TEST(GlyphCodeListTest, FindCachedGlyph)
{
    struct {
        uint32_t code;
        int32_t index;
    } const cases[] = {
        {0x8140, 0},   {0x81A7, 37},  {0x824F, 38},   {0x82A0, 101}, {0x82F1, 182}, {0x8340, 184},
        {0x8380, 247}, {0x8396, 269}, {0x8740, 270},  {0x875D, 295}, {0x889F, 296}, {0x8940, 390},
        {0x9872, 3260}, {0x9AA0, 3261}, {0xEA69, 3278},
        // not cached
        {0x9873, -1}, {0x837F, -1}, {0x8150, -1}, {0x82F2, -1}, {0x8200, -1}, {0x8750, -1},
        {0x889E, -1}, {0x9940, -1}, {0x0041, -1}, {0xEBA0, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(FindCachedGlyph(c.code), c.index) << std::hex << c.code;

    // Every listed code is found at its own slot, also next to the 0 closing group 1.
    for (int g = 0; g < kGlyphGroupCount; ++g)
        for (uint32_t i = 0; i < GlyphCodeList[g].count; ++i) {
            const uint16_t code = GlyphCodeList[g].codes[i];
            if (code) {
                EXPECT_EQ(FindCachedGlyph(code), int32_t(GlyphCodeList[g].firstIndex + i)) << std::hex << code;
            }
        }
    EXPECT_EQ(SearchGlyphGroup(0x8140, 22), -1);
}

TEST(GlyphCodeListTest, JisToSjisIsTheInverseOfSjisToJis)
{
    // Even rows never add one: the odd-row rule applied there would give 0x81DF here.
    EXPECT_EQ(JisToSjis(0x2260), 0x81DE);
    EXPECT_EQ(JisToSjis(0x2160), 0x8180);
    EXPECT_EQ(JisToSjis(0x215F), 0x817E);
    EXPECT_EQ(JisToSjis(0x2422), 0x82A0);
    EXPECT_EQ(JisToSjis(0x7622), 0xEBA0);
    EXPECT_EQ(JisToSjis(0x7721), 0xEC40);
    for (uint32_t lead = 0x81; lead <= 0xEF; ++lead) {
        if (lead > 0x9F && lead < 0xE0) continue;
        for (uint32_t trail = 0x40; trail <= 0xFC; ++trail) {
            if (trail == 0x7F) continue;
            const uint16_t code = uint16_t(lead << 8 | trail);
            ASSERT_EQ(JisToSjis(SjisToJis(code)), code) << std::hex << code;
        }
    }
}

// A face with chosen metrics whose every row carries its row number.
class RowNumberFace : public plat::FontFace {
public:
    plat::FontMetrics metrics;
    const plat::FontMetrics& Metrics() const override { return metrics; }
    void DrawCharacter(uint16_t, int, int height, uint8_t* rows, int rowBytes) override
    {
        for (int r = 0; r < height; ++r)
            for (int b = 0; b < rowBytes; ++b) rows[r * rowBytes + b] = uint8_t(r + 1);
    }
};

TEST(GlyphRasterTest, SixteenPixelShiftRule)
{
    RowNumberFace face;
    FontState state{0, 16, 16, &face};
    struct {
        int32_t height, descent, externalLeading;
        int32_t shift;
    } const cases[] = {
        {16, 2, 0, 0},  // the usual gothic: no shift
        {18, 3, 1, 0},  // taller cells lose nothing at the top
        {16, 3, 4, 3},  // shift 3: rows 1..13 get image rows 0..12
        {14, 2, 4, 4},
        {8, 8, 8, 16},  // nothing left
    };
    for (const auto& c : cases) {
        face.metrics.height = c.height;
        face.metrics.descent = c.descent;
        face.metrics.externalLeading = c.externalLeading;
        SetFontState(state, 1);
        uint8_t full[32], half[16];
        RenderGlyphGdi(0x82A0, full);
        RenderHalfGlyphGdi('A', half);
        for (int r = 0; r < 16; ++r) {
            const int image = r - c.shift / 2;
            const uint8_t want = (c.shift < 16 && image >= 0 && image <= 15 - c.shift) ? uint8_t(image + 1) : 0;
            EXPECT_EQ(full[2 * r], want) << "shift " << c.shift << " row " << r;
            EXPECT_EQ(full[2 * r + 1], want) << "shift " << c.shift << " row " << r;
            EXPECT_EQ(half[r], want) << "shift " << c.shift << " row " << r;
        }
    }
    // The full-width space and the half-width space stay blank.
    face.metrics = plat::FontMetrics{16, 14, 2, 0, 0, 8, 16};
    SetFontState(state, 1);
    uint8_t blank[32];
    RenderGlyphGdi(0x8140, blank);
    EXPECT_EQ(std::vector<uint8_t>(blank, blank + 32), std::vector<uint8_t>(32, 0));
    RenderHalfGlyphGdi(' ', blank);
    EXPECT_EQ(std::vector<uint8_t>(blank, blank + 16), std::vector<uint8_t>(16, 0));
    g_CurrentFont = CurrentFontState{};
}

class GlyphCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = FreshTestFolder("glyph_cache");
        plat::headless::Config config;
        config.programDirectory = (dir_ / "program").string();
        config.userDirectory = (dir_ / "user").string();
        fs::create_directories(config.programDirectory);
        plat::headless::Install(config);
    }
    void TearDown() override
    {
        // The test font goes with the fixture: no font state may keep its faces. The reset
        // also clears the custom glyphs the tests set.
        ResetFramework();
        fs::remove_all(dir_);
    }

    // The cache is the program's own file: it lies in the user's cache folder.
    fs::path CacheFolder() const { return dir_ / "user" / "cache"; }
    fs::path CacheFile() const { return CacheFolder() / "FRLDATAH.FRL"; }
    // What the default font draws for a code, without the cache.
    std::vector<uint8_t> Rendered(uint32_t code)
    {
        std::vector<uint8_t> g(32);
        GetGlyphByJis(SjisToJis(uint16_t(code)), g.data());
        return g;
    }

    plat::ScopedTestFont font_;
    fs::path dir_;
};

TEST_F(GlyphCacheTest, FirstStartWritesTheCacheAndTheSecondReusesIt)
{
    InitFont();
    ASSERT_TRUE(fs::exists(CacheFile()));
    EXPECT_EQ(fs::file_size(CacheFile()), kGlyphCacheSize);
    const std::vector<uint8_t> file = ReadAll(CacheFile());

    // Half-width glyphs first, then the full-width ones in list order.
    uint8_t half[16];
    RenderHalfGlyphGdi('A', half);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 16 * ('A' - 32), file.begin() + 16 * ('A' - 32) + 16),
              std::vector<uint8_t>(half, half + 16));
    const size_t slot = kFullGlyphOffset + 32 * 101;
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + slot, file.begin() + slot + 32), Rendered(0x82A0));
    const size_t last = kFullGlyphOffset + 32 * 3278;
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + last, file.begin() + last + 32), Rendered(0xEA69));

    // The second start draws none of the 3,370 glyphs again and leaves the file as it was.
    const auto written = fs::last_write_time(CacheFile());
    const int before = font_.font().DrawCount();
    InitFont();
    EXPECT_LT(font_.font().DrawCount() - before, 300);
    EXPECT_EQ(fs::last_write_time(CacheFile()), written);
    EXPECT_EQ(ReadAll(CacheFile()), file);
}

TEST_F(GlyphCacheTest, CacheOfAnotherSizeOrOtherGlyphsIsRebuilt)
{
    InitFont();
    const std::vector<uint8_t> good = ReadAll(CacheFile());
    for (size_t size : {size_t(0), size_t(1000), size_t(kGlyphCacheSize - 1), size_t(200000)}) {
        std::ofstream(CacheFile(), std::ios::binary | std::ios::trunc) << std::string(size, '\x5A');
        InitFont();
        EXPECT_EQ(ReadAll(CacheFile()), good) << "from a file of " << size << " bytes";
    }
    // The right size, but glyphs of another font or damaged ones: one sampled glyph differs.
    for (size_t at : {size_t(16 * ('A' - 32) + 3), size_t(kFullGlyphOffset + 32 * 3278 + 5)}) {
        std::vector<uint8_t> damaged = good;
        damaged[at] ^= 0x10;
        std::ofstream(CacheFile(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(damaged.data()), std::streamsize(damaged.size()));
        InitFont();
        EXPECT_EQ(ReadAll(CacheFile()), good) << "from a file damaged at " << at;
    }
    // The cache was written under a name of its own and moved into place: nothing else is left.
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(CacheFolder())) files += entry.path().filename() != "FRLDATAH.FRL";
    EXPECT_EQ(files, 0u);
    // The program's own folder is never written.
    EXPECT_TRUE(fs::is_empty(dir_ / "program"));
}

TEST_F(GlyphCacheTest, WithoutAWritableFolderTheCacheIsMadeInMemory)
{
    // A cache folder below a plain file can never be made.
    std::ofstream(dir_ / "plain") << "x";
    plat::SetUserFolderBase((dir_ / "plain" / "user").string());
    const int start = font_.font().DrawCount();
    InitFont();
    EXPECT_TRUE(fs::is_regular_file(dir_ / "plain"));
    EXPECT_TRUE(fs::is_empty(dir_ / "program"));
    // The 3,370 glyphs are drawn once, for memory, and not first for a file that cannot be made.
    EXPECT_LT(font_.font().DrawCount() - start, int(kHalfCachedGlyphs + kFullCachedGlyphs) + 300);
    ASSERT_NE(g_GlyphCacheMem.Data(), nullptr);
    uint8_t glyph[32];
    FetchGlyph16(0x82A0, glyph);
    EXPECT_EQ(std::vector<uint8_t>(glyph, glyph + 32), Rendered(0x82A0));
    // Served from memory: no rasterising per fetch.
    const int before = font_.font().DrawCount();
    FetchGlyph16(0x88A0, glyph);
    EXPECT_EQ(font_.font().DrawCount(), before);
}

TEST_F(GlyphCacheTest, FetchingFromTheCacheTheCustomRowsAndTheRasteriser)
{
    InitFont();
    uint8_t* cache = g_GlyphCacheMem.Data();
    ASSERT_NE(cache, nullptr);
    // Mark cache slots so that a fetch shows where its glyph came from.
    std::memset(cache + kFullGlyphOffset + 32 * 101, 0xA5, 32);
    std::memset(cache + 16 * (122 - 32), 0x3C, 16);

    uint8_t glyph[32];
    FetchGlyph16(0x8140, glyph);
    EXPECT_EQ(std::vector<uint8_t>(glyph, glyph + 32), std::vector<uint8_t>(32, 0));
    FetchGlyph16(0x82A0, glyph);
    EXPECT_EQ(std::vector<uint8_t>(glyph, glyph + 32), std::vector<uint8_t>(32, 0xA5));

    uint8_t half[32];  // a vertical font's single bytes take the full cell
    FetchHalfGlyph16(122, half);
    EXPECT_EQ(std::vector<uint8_t>(half, half + 16), std::vector<uint8_t>(16, 0x3C));
    const int before = font_.font().DrawCount();
    FetchHalfGlyph16(123, half);
    EXPECT_EQ(font_.font().DrawCount(), before + 1);
    EXPECT_NE(std::vector<uint8_t>(half, half + 16), std::vector<uint8_t>(16, 0x3C));

    // A code not in the cache is rasterised, as it is: also the code page's extension kanji,
    // which have no JIS row to pass through.
    FetchGlyph16(0x9873, glyph);
    EXPECT_EQ(font_.font().DrawCount(), before + 2);
    for (uint32_t code : {0x9873u, 0xFAB1u, 0xFBFCu, 0xED40u}) {
        uint8_t direct[32];
        RenderGlyphGdi(code, direct);
        FetchGlyph16(code, glyph);
        EXPECT_EQ(std::vector<uint8_t>(glyph, glyph + 32), std::vector<uint8_t>(direct, direct + 32)) << std::hex << code;
    }

    // Shift-JIS 0xEBA0 is JIS 0x7622 of the custom rows.
    uint8_t custom[32];
    for (int i = 0; i < 32; ++i) custom[i] = uint8_t(i * 7 + 1);
    SetCustomGlyph16(0x7622, custom);
    FetchGlyph16(0xEBA0, glyph);
    EXPECT_EQ(std::vector<uint8_t>(glyph, glyph + 32), std::vector<uint8_t>(custom, custom + 32));
    FetchGlyph16(0x7622, glyph);
    EXPECT_EQ(std::vector<uint8_t>(glyph, glyph + 32), std::vector<uint8_t>(custom, custom + 32));

    // Another face of the same size draws its own glyphs.
    FontState mincho{0, 16, 16, plat::GetFontRasteriser().OpenFace("ＭＳ 明朝", 16, 8)};
    SetFontState(mincho, 0);
    FetchGlyph16(0x82A0, glyph);
    EXPECT_NE(std::vector<uint8_t>(glyph, glyph + 32), std::vector<uint8_t>(32, 0xA5));
    FetchHalfGlyph16(122, half);
    EXPECT_NE(std::vector<uint8_t>(half, half + 16), std::vector<uint8_t>(16, 0x3C));

    // A vertical font of the same size bypasses the cache.
    FontState vertical{1, 16, 16, plat::GetFontRasteriser().OpenFace("@ＭＳ ゴシック", 16, 8)};
    SetFontState(vertical, 0);
    FetchGlyph16(0x82A0, glyph);
    EXPECT_NE(std::vector<uint8_t>(glyph, glyph + 32), std::vector<uint8_t>(32, 0xA5));
    FetchHalfGlyph16(122, half);
    EXPECT_NE(std::vector<uint8_t>(half, half + 16), std::vector<uint8_t>(16, 0x3C));
}

TEST_F(GlyphCacheTest, CustomGlyphsBySize)
{
    InitFont();
    std::vector<uint8_t> g12(24, 0x12), g16(32, 0x16), g24(72, 0x24), g32(128, 0x32);
    SetCustomGlyph12(0x7636, g12.data());
    SetCustomGlyph16(0x7636, g16.data());
    SetCustomGlyph24(0x7636, g24.data());
    SetCustomGlyph32(0x7636, g32.data());
    // Codes outside the rows are ignored.
    SetCustomGlyph16(0x7521, g16.data());
    SetCustomGlyph24(0x7634, g24.data());

    struct {
        int32_t size;
        const std::vector<uint8_t>* expected;
    } const cases[] = {{12, &g12}, {16, &g16}, {24, &g24}, {32, &g32}, {48, nullptr}, {8, nullptr}};
    for (const auto& c : cases) {
        FontState state{0, c.size, c.size, plat::GetFontRasteriser().OpenFace("ＭＳ ゴシック", c.size, c.size / 2)};
        SetFontState(state, 0);
        std::vector<uint8_t> out(512, 0xEE);
        GetCustomGlyph(0x7636, out.data());
        if (c.expected) {
            EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + c.expected->size()), *c.expected) << c.size;
            EXPECT_EQ(out[c.expected->size()], 0xEE) << c.size;
        } else {
            EXPECT_EQ(out, std::vector<uint8_t>(512, 0xEE)) << c.size;
        }
        // The sized tables serve only 0x7635..0x7638; at 16 pixels all of row 0x76.
        std::fill(out.begin(), out.end(), 0xEE);
        GetCustomGlyph(0x7634, out.data());
        EXPECT_EQ(out[0], c.size == 16 ? 0 : 0xEE) << c.size;
    }

    // A row-0x76 glyph fetched in a larger cell keeps its picture in the cell's top-left.
    FontState big{0, 32, 32, plat::GetFontRasteriser().OpenFace("ＭＳ ゴシック", 32, 16)};
    SetFontState(big, 0);
    std::vector<uint8_t> out(128, 0xEE);
    GetGlyphByJis(0x7636, out.data());
    for (int r = 0; r < 32; ++r) {
        EXPECT_EQ(out[4 * r], r < 16 ? 0x16 : 0) << r;
        EXPECT_EQ(out[4 * r + 1], r < 16 ? 0x16 : 0) << r;
        EXPECT_EQ(out[4 * r + 2], 0) << r;
        EXPECT_EQ(out[4 * r + 3], 0) << r;
    }
}

TEST_F(GlyphCacheTest, BoldDirectionAndHalfKana)
{
    InitFont();
    // The test font's digit 0 leaves its cell's left column empty.
    EXPECT_EQ(BoldDirection, 0);
    EXPECT_EQ(g_CurrentFont.boldAllowed, 1);
    EXPECT_EQ(GetGlyphWidth(), 16);
    // Half-width katakana are drawn from the font's half-width forms; voiced ones carry a mark.
    uint8_t ka[16];
    RenderHalfGlyphGdi(0xB6, ka);  // ｶ
    EXPECT_EQ(std::vector<uint8_t>(HalfKanaGlyphs16[10], HalfKanaGlyphs16[10] + 16), std::vector<uint8_t>(ka, ka + 16));
    EXPECT_NE(std::memcmp(HalfKanaGlyphs16[11], HalfKanaGlyphs16[10], 16), 0);  // ガ
    for (int i = 0; i < kHalfKanaCount; ++i)
        for (int r = 0; r < 12; ++r)
            EXPECT_EQ(HalfKanaGlyphs12[1][i][r], uint8_t(HalfKanaGlyphs12[0][i][r] | HalfKanaGlyphs12[0][i][r] >> 1));
}

}  // namespace
