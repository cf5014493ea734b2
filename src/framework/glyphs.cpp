#include "framework/glyphs.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "framework/file.h"
#include "framework/utility.h"
#include "platform/font_rasteriser.h"

CurrentFontState g_CurrentFont;
FontState g_DefaultFontState;
int32_t BoldDirection = 0;
MemoryBlock g_GlyphCacheMem;
uint8_t HalfKanaGlyphs16[kHalfKanaCount][16];
uint8_t HalfKanaGlyphs12[2][kHalfKanaCount][12];

namespace {

// ---- The codes of the glyph cache ----------------------------------------------------------

constexpr uint16_t kSymbolCodes[38] = {
    0x8140, 0x8141, 0x8142, 0x8143, 0x8144, 0x8145, 0x8146, 0x8147, 0x8148, 0x8149,
    0x8158, 0x8159, 0x815B, 0x8160, 0x8163, 0x8166, 0x8167, 0x8168, 0x8169, 0x816A,
    0x8175, 0x8176, 0x8177, 0x8178, 0x817B, 0x817C, 0x817E, 0x818F, 0x8193, 0x8195,
    0x8199, 0x819A, 0x819B, 0x819D, 0x81A2, 0x81A3, 0x81A6, 0x81A7,
};
// 國嶽旛檜樅欅澤稍笏籟苺蛯螢靹頌騙鯱麒
constexpr uint16_t kExtraKanjiCodes[18] = {
    0x9AA0, 0x9BD4, 0x9DD7, 0x9E77, 0x9EE0, 0x9F4F, 0xE056, 0xE263, 0xE294,
    0xE2DB, 0xE495, 0xE582, 0xE5A3, 0xE8D6, 0xE8F1, 0xE978, 0xE9CD, 0xEA69,
};

struct CodeTable {
    std::array<uint16_t, kFullCachedGlyphs> codes{};
    std::array<uint16_t, kGlyphGroupCount> first{};
    std::array<uint16_t, kGlyphGroupCount> count{};
};

constexpr CodeTable MakeCodeTable()
{
    CodeTable t;
    uint32_t n = 0;
    int group = 0;
    auto begin = [&] { t.first[group] = uint16_t(n); };
    auto end = [&] {
        t.count[group] = uint16_t(n - t.first[group]);
        ++group;
    };
    auto range = [&](uint32_t from, uint32_t to) {
        for (uint32_t c = from; c <= to; ++c) t.codes[n++] = uint16_t(c);
    };
    begin();
    for (uint16_t c : kSymbolCodes) t.codes[n++] = c;
    end();
    begin();
    range(0x824F, 0x8258);  // digits
    range(0x8260, 0x8279);  // A-Z
    range(0x8281, 0x829A);  // a-z
    range(0x829F, 0x82F1);  // hiragana
    t.codes[n++] = 0;       // never found: a search for a 0x82 code cannot end on it
    end();
    begin();
    range(0x8340, 0x837E);  // katakana
    range(0x8380, 0x8396);
    end();
    begin();
    range(0x8740, 0x874F);  // circled 1-16
    range(0x8754, 0x875D);  // Roman numerals I-X
    end();
    for (uint32_t lead = 0x88; lead <= 0x98; ++lead) {  // level-1 kanji, one group a lead byte
        begin();
        if (lead == 0x88) {
            range(0x889F, 0x88FC);
        } else if (lead == 0x98) {
            range(0x9840, 0x9872);
        } else {
            range(lead << 8 | 0x40, lead << 8 | 0x7E);
            range(lead << 8 | 0x80, lead << 8 | 0xFC);
        }
        end();
    }
    begin();
    for (uint16_t c : kExtraKanjiCodes) t.codes[n++] = c;
    end();
    return t;
}

constexpr CodeTable kCodeTable = MakeCodeTable();
static_assert(kCodeTable.first[21] == 3261 && kCodeTable.count[21] == 18, "cache code list");
static_assert(kCodeTable.first[1] == 38 && kCodeTable.count[1] == 146, "cache group 1");
static_assert(kCodeTable.first[4] == 296 && kCodeTable.first[5] == 390 && kCodeTable.first[20] == 3210,
              "cache kanji groups");
static_assert(kHalfCachedGlyphs * 16 == kFullGlyphOffset && kFullGlyphOffset + kFullCachedGlyphs * 32 == kGlyphCacheSize,
              "glyph cache layout");

// ---- Custom glyphs --------------------------------------------------------------------------

uint8_t g_CustomRow76[94][32];
uint8_t g_CustomRow77[94][32];
uint8_t g_Custom24[4][72];
uint8_t g_Custom32[4][128];
uint8_t g_Custom12[4][24];

uint8_t* CustomGlyph16(uint32_t jis)
{
    const uint32_t cell = (jis & 0xFF) - 0x21;
    return (jis >> 8) == 0x76 ? g_CustomRow76[cell] : g_CustomRow77[cell];
}

int32_t SizedCustomIndex(uint32_t code)
{
    return code >= 0x7635 && code <= 0x7638 ? int32_t(code - 0x7635) : -1;
}

// A 16 x 16 glyph in the top-left of the current cell. At 16 and 12 pixels this is the plain
// copy of its first rows; in larger cells the rows are laid out at the cell's own row length
// instead of being read as a garbled picture.
void PlaceGlyph16(const uint8_t* glyph, uint8_t* out)
{
    const int32_t h = GetGlyphHeight();
    const uint32_t rowBytes = GlyphRowBytes(GetGlyphWidth());
    if (rowBytes == 2) {
        std::memcpy(out, glyph, size_t(2) * uint32_t(h < 16 ? h : 16));
        return;
    }
    std::memset(out, 0, size_t(rowBytes) * uint32_t(h));
    const uint32_t take = rowBytes < 2 ? rowBytes : 2;
    for (int32_t r = 0; r < h && r < 16; ++r) std::memcpy(out + size_t(r) * rowBytes, glyph + 2 * r, take);
}

// ---- The cache in memory --------------------------------------------------------------------

const uint8_t* g_cacheData = nullptr;  // set once the block holds all glyphs

// The cache holds the default font's glyphs, so only the default font may use it: another
// 16-pixel font (the 16-pixel Mincho of the font table) is drawn in its own face.
bool IsDefaultCell()
{
    return g_CurrentFont.state.font == g_DefaultFontState.font && GetGlyphWidth() == 16 && GetGlyphHeight() == 16 &&
           !IsVerticalFont();
}

// The cache's glyphs in the default font, as the file holds them.
void RenderGlyphCacheImage(uint8_t* image)
{
    std::memset(image, 0, kGlyphCacheSize);
    for (uint32_t code = 32; code <= 122; ++code) RenderHalfGlyphGdi(code, image + 16 * (code - 32));
    for (uint32_t i = 0; i < kFullCachedGlyphs; ++i) {
        const uint16_t code = kCodeTable.codes[i];
        if (code) RenderGlyphGdi(code, image + kFullGlyphOffset + 32 * i);
    }
}

// The vertical shift of the 16-pixel rasteriser: fonts whose cell is taller than 16 pixels
// lose their bottom rows and are centred.
int32_t GlyphShift()
{
    const int32_t lower = g_CurrentFont.descent < g_CurrentFont.externalLeading ? g_CurrentFont.descent
                                                                               : g_CurrentFont.externalLeading;
    const int32_t s = lower + 16 - g_CurrentFont.height;
    return s < 0 ? 0 : s;
}

// ---- Half-width katakana --------------------------------------------------------------------

// For each full-width katakana 0x8340..0x8396: its half-width byte and its mark (1 voiced,
// 2 semi-voiced). Small wa, wi and we have no half-width forms and take the nearest ones.
struct HalfKana {
    uint8_t byte;
    uint8_t mark;
};
constexpr HalfKana kHalfKana[kHalfKanaCount] = {
    {0xA7, 0}, {0xB1, 0}, {0xA8, 0}, {0xB2, 0}, {0xA9, 0}, {0xB3, 0}, {0xAA, 0}, {0xB4, 0},  // ァアィイゥウェエ
    {0xAB, 0}, {0xB5, 0}, {0xB6, 0}, {0xB6, 1}, {0xB7, 0}, {0xB7, 1}, {0xB8, 0}, {0xB8, 1},  // ォオカガキギクグ
    {0xB9, 0}, {0xB9, 1}, {0xBA, 0}, {0xBA, 1}, {0xBB, 0}, {0xBB, 1}, {0xBC, 0}, {0xBC, 1},  // ケゲコゴサザシジ
    {0xBD, 0}, {0xBD, 1}, {0xBE, 0}, {0xBE, 1}, {0xBF, 0}, {0xBF, 1}, {0xC0, 0}, {0xC0, 1},  // スズセゼソゾタダ
    {0xC1, 0}, {0xC1, 1}, {0xAF, 0}, {0xC2, 0}, {0xC2, 1}, {0xC3, 0}, {0xC3, 1}, {0xC4, 0},  // チヂッツヅテデト
    {0xC4, 1}, {0xC5, 0}, {0xC6, 0}, {0xC7, 0}, {0xC8, 0}, {0xC9, 0}, {0xCA, 0}, {0xCA, 1},  // ドナニヌネノハバ
    {0xCA, 2}, {0xCB, 0}, {0xCB, 1}, {0xCB, 2}, {0xCC, 0}, {0xCC, 1}, {0xCC, 2}, {0xCD, 0},  // パヒビピフブプヘ
    {0xCD, 1}, {0xCD, 2}, {0xCE, 0}, {0xCE, 1}, {0xCE, 2}, {0xCF, 0}, {0xD0, 0}, {0xD1, 0},  // ベペホボポマミム
    {0xD2, 0}, {0xD3, 0}, {0xAC, 0}, {0xD4, 0}, {0xAD, 0}, {0xD5, 0}, {0xAE, 0}, {0xD6, 0},  // メモャヤュユョヨ
    {0xD7, 0}, {0xD8, 0}, {0xD9, 0}, {0xDA, 0}, {0xDB, 0}, {0xDC, 0}, {0xDC, 0}, {0xB2, 0},  // ラリルレロヮワヰ
    {0xB4, 0}, {0xA6, 0}, {0xDD, 0}, {0xB3, 1}, {0xB6, 0}, {0xB9, 0},                        // ヱヲンヴヵヶ
};

// The voiced mark (two short strokes) or the semi-voiced ring in the top-right corner of a
// half-width kana, above the kana itself: rows 0-2 for each mark. The 8 x 16 glyphs are drawn
// widened by one pixel, so their strokes stand two pixels apart; the 12-pixel ones show six
// columns.
struct KanaMarks {
    uint8_t voiced[3];
    uint8_t semiVoiced[3];
};
constexpr KanaMarks kKanaMarks16 = {{0x09, 0x09, 0x00}, {0x0F, 0x09, 0x0F}};
constexpr KanaMarks kKanaMarks12 = {{0x14, 0x14, 0x00}, {0x1C, 0x14, 0x1C}};

void AddKanaMark(uint8_t* rows, int mark, const KanaMarks& marks)
{
    const uint8_t* m = mark == 1 ? marks.voiced : marks.semiVoiced;
    for (int r = 0; r < 3; ++r) rows[r] = uint8_t((rows[r] & 0xE0) | m[r]);
}

// Half-width katakana drawn once from the default face at 16 and 12 pixels.
void BuildHalfKanaGlyphs(plat::FontFace* face16, plat::FontFace* face12)
{
    for (int i = 0; i < kHalfKanaCount; ++i) {
        const HalfKana k = kHalfKana[i];
        uint8_t cell[2 * 16];
        face16->DrawCharacter(k.byte, 16, 16, cell, 2);
        const int32_t s = GlyphShift();
        std::memset(HalfKanaGlyphs16[i], 0, 16);
        for (int32_t r = 0; r + s < 16; ++r) HalfKanaGlyphs16[i][s / 2 + r] = cell[2 * r];
        if (k.mark) AddKanaMark(HalfKanaGlyphs16[i], k.mark, kKanaMarks16);

        face12->DrawCharacter(k.byte, 12, 12, cell, 2);
        for (int r = 0; r < 12; ++r) HalfKanaGlyphs12[0][i][r] = cell[2 * r];
        if (k.mark) AddKanaMark(HalfKanaGlyphs12[0][i], k.mark, kKanaMarks12);
        for (int r = 0; r < 12; ++r)
            HalfKanaGlyphs12[1][i][r] = uint8_t(HalfKanaGlyphs12[0][i][r] | HalfKanaGlyphs12[0][i][r] >> 1);
    }
}

}  // namespace

const GlyphCodeGroup GlyphCodeList[kGlyphGroupCount] = {
#define GLYPH_GROUP(g) {kCodeTable.count[g], kCodeTable.first[g], &kCodeTable.codes[kCodeTable.first[g]]}
    GLYPH_GROUP(0),  GLYPH_GROUP(1),  GLYPH_GROUP(2),  GLYPH_GROUP(3),  GLYPH_GROUP(4),  GLYPH_GROUP(5),
    GLYPH_GROUP(6),  GLYPH_GROUP(7),  GLYPH_GROUP(8),  GLYPH_GROUP(9),  GLYPH_GROUP(10), GLYPH_GROUP(11),
    GLYPH_GROUP(12), GLYPH_GROUP(13), GLYPH_GROUP(14), GLYPH_GROUP(15), GLYPH_GROUP(16), GLYPH_GROUP(17),
    GLYPH_GROUP(18), GLYPH_GROUP(19), GLYPH_GROUP(20), GLYPH_GROUP(21),
#undef GLYPH_GROUP
};

// ---- Fonts ----------------------------------------------------------------------------------

void SetFontState(const FontState& state, int32_t boldAllowed)
{
    g_CurrentFont.state = state;
    g_CurrentFont.boldAllowed = boldAllowed;
    if (state.font) {
        const plat::FontMetrics& m = state.font->Metrics();
        g_CurrentFont.ascent = m.ascent;
        g_CurrentFont.descent = m.descent;
        g_CurrentFont.height = m.height;
        g_CurrentFont.externalLeading = m.externalLeading;
    } else {
        g_CurrentFont.ascent = g_CurrentFont.descent = g_CurrentFont.height = g_CurrentFont.externalLeading = 0;
    }
}

void UseDefaultFontState()
{
    SetFontState(g_DefaultFontState, 1);
}

void InitFont()
{
    plat::FontRasteriser& rasteriser = plat::GetFontRasteriser();
    g_DefaultFontState.vertical = 0;
    g_DefaultFontState.glyphWidth = 16;
    g_DefaultFontState.glyphHeight = 16;
    g_DefaultFontState.font = rasteriser.OpenFace("ＭＳ ゴシック", 16, 8);
    UseDefaultFontState();

    uint8_t zero[16];
    RenderHalfGlyphGdi('0', zero);
    BoldDirection = 0;
    for (uint8_t row : zero)
        if (row & 0x80) BoldDirection = 1;

    BuildHalfKanaGlyphs(g_DefaultFontState.font, rasteriser.OpenFace("ＭＳ ゴシック", 12, 6));
    BuildGlyphCache(kGlyphCacheName);
    LoadGlyphCache(kGlyphCacheName);
}

uint32_t FullGlyphBytes()
{
    return GlyphRowBytes(GetGlyphWidth()) * uint32_t(GetGlyphHeight() > 0 ? GetGlyphHeight() : 0);
}

// ---- Rasterising ----------------------------------------------------------------------------

uint16_t JisToSjis(uint16_t jis)
{
    const uint32_t row = jis >> 8, cell = jis & 0xFF;
    const uint32_t lead = row >= 0x5F ? (row + 0x161) / 2 : (row + 0xE1) / 2;
    uint32_t trail;
    if (row % 2 == 0) {
        trail = cell + 0x7E;
    } else {
        // Odd rows skip the trail byte 0x7F.
        trail = cell + 0x1F + (cell >= 0x60 ? 1 : 0);
    }
    return uint16_t((lead & 0xFF) << 8 | (trail & 0xFF));
}

void RenderGlyphGdi(uint32_t code, uint8_t* out)
{
    const int32_t w = GetGlyphWidth(), h = GetGlyphHeight();
    const uint32_t rowBytes = GlyphRowBytes(w);
    if (h <= 0 || rowBytes == 0) return;
    std::memset(out, 0, size_t(rowBytes) * uint32_t(h));
    plat::FontFace* face = g_CurrentFont.state.font;
    if (!face || code == 0x8140) return;
    if (w == 16 && h == 16) {
        uint8_t cell[32];
        face->DrawCharacter(uint16_t(code), 16, 16, cell, 2);
        const int32_t s = GlyphShift();
        if (s >= 16) return;
        std::memcpy(out + 2 * (s / 2), cell, size_t(2) * uint32_t(16 - s));
        return;
    }
    face->DrawCharacter(uint16_t(code), w, h, out, int(rowBytes));
}

void RenderHalfGlyphGdi(uint32_t code, uint8_t* out)
{
    const int32_t w = GetGlyphWidth(), h = GetGlyphHeight();
    plat::FontFace* face = g_CurrentFont.state.font;
    if (w == 16 && h == 16 && !IsVerticalFont()) {
        std::memset(out, 0, 16);
        if (!face || code == 32) return;
        uint8_t cell[32];
        face->DrawCharacter(uint16_t(code & 0xFF), 16, 16, cell, 2);
        const int32_t s = GlyphShift();
        for (int32_t r = 0; r + s < 16; ++r) out[s / 2 + r] = cell[2 * r];
        return;
    }
    if (h <= 0 || w <= 0) return;
    const uint32_t cellBytes = GlyphRowBytes(w);
    const uint32_t rowBytes = IsVerticalFont() ? cellBytes : GlyphRowBytes(w / 2);
    std::memset(out, 0, size_t(rowBytes) * uint32_t(h));
    if (!face || code == 32 || rowBytes == 0) return;
    std::vector<uint8_t> cell(size_t(cellBytes) * uint32_t(h));
    face->DrawCharacter(uint16_t(code & 0xFF), w, h, cell.data(), int(cellBytes));
    for (int32_t r = 0; r < h; ++r) std::memcpy(out + size_t(r) * rowBytes, cell.data() + size_t(r) * cellBytes, rowBytes);
}

void GetGlyphByJis(uint32_t jis, uint8_t* out)
{
    if (IsCustomRowCode(jis)) {
        PlaceGlyph16(CustomGlyph16(jis), out);
        return;
    }
    RenderGlyphGdi(JisToSjis(uint16_t(jis)), out);
}

// ---- Fetching -------------------------------------------------------------------------------

void FetchGlyph16(uint32_t code, uint8_t* out)
{
    if (IsCustomRowCode(code)) {
        PlaceGlyph16(CustomGlyph16(code), out);
        return;
    }
    if (g_cacheData && IsDefaultCell()) {
        const int32_t index = FindCachedGlyph(code);
        if (index >= 0 && uint32_t(index) < kFullCachedGlyphs) {
            std::memcpy(out, g_cacheData + kFullGlyphOffset + 32 * uint32_t(index), 32);
            return;
        }
    }
    const uint32_t jis = SjisToJis(uint16_t(code));
    if (IsCustomRowCode(jis)) {
        GetGlyphByJis(jis, out);
        return;
    }
    // Every other code goes to the rasteriser as it is: the way back from JIS would give the
    // same code for every JIS character, but loses the code page's extension rows (lead bytes
    // 0xED..0xFC, kanji such as 﨑 and 髙 in names), which have no JIS row.
    RenderGlyphGdi(code, out);
}

void FetchHalfGlyph16(uint32_t code, uint8_t* out)
{
    if (g_cacheData && IsDefaultCell() && code >= 32 && code <= 122) {
        std::memcpy(out, g_cacheData + 16 * (code - 32), 16);
        return;
    }
    RenderHalfGlyphGdi(code, out);
}

int32_t SearchGlyphGroup(uint32_t code, int32_t group)
{
    if (group < 0 || group >= kGlyphGroupCount) return -1;
    const GlyphCodeGroup& g = GlyphCodeList[group];
    int32_t low = 0, high = int32_t(g.count) - 1;
    while (low <= high) {
        const int32_t middle = (low + high) / 2;
        const uint32_t c = g.codes[middle];
        if (c == code) return int32_t(g.firstIndex) + middle;
        if (c < code) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return -1;
}

int32_t FindCachedGlyph(uint32_t code)
{
    const uint32_t lead = (code >> 8) & 0xFF;
    int32_t group = 21;
    if (lead >= 0x81 && lead <= 0x83) {
        group = int32_t(lead - 0x81);
    } else if (lead >= 0x87 && lead <= 0x98) {
        group = int32_t(lead - 0x84);
    }
    return SearchGlyphGroup(code, group);
}

// ---- Custom glyphs --------------------------------------------------------------------------

void GetCustomGlyph(uint32_t code, uint8_t* out)
{
    const int32_t sized = SizedCustomIndex(code);
    switch (GetGlyphWidth()) {
    case 24:
        if (sized >= 0) std::memcpy(out, g_Custom24[sized], 72);
        break;
    case 32:
        if (sized >= 0) std::memcpy(out, g_Custom32[sized], 128);
        break;
    case 16:
        if ((code >> 8) == 0x76 && IsCustomRowCode(code)) std::memcpy(out, CustomGlyph16(code), 32);
        break;
    case 12:
        if (sized >= 0) std::memcpy(out, g_Custom12[sized], 24);
        break;
    default: break;
    }
}

void SetCustomGlyph16(uint32_t code, const uint8_t* bytes)
{
    if (IsCustomRowCode(code)) std::memcpy(CustomGlyph16(code), bytes, 32);
}

void SetCustomGlyph24(uint32_t code, const uint8_t* bytes)
{
    if (SizedCustomIndex(code) >= 0) std::memcpy(g_Custom24[SizedCustomIndex(code)], bytes, 72);
}

void SetCustomGlyph32(uint32_t code, const uint8_t* bytes)
{
    if (SizedCustomIndex(code) >= 0) std::memcpy(g_Custom32[SizedCustomIndex(code)], bytes, 128);
}

void SetCustomGlyph12(uint32_t code, const uint8_t* bytes)
{
    if (SizedCustomIndex(code) >= 0) std::memcpy(g_Custom12[SizedCustomIndex(code)], bytes, 24);
}

// ---- The cache file -------------------------------------------------------------------------

namespace {

// A few glyphs of the cache, drawn afresh: a cache written with another font, or damaged, shows
// in them and is made again. Half-width '0' and 'A'; full-width "あ", "ア", "亜", "腕" and the last
// cached kanji.
constexpr uint32_t kSampleHalf[] = {'0', 'A'};
constexpr uint16_t kSampleFull[] = {0x82A0, 0x8341, 0x889F, 0x9872, 0xEA69};

bool CacheMatchesFont(File& file)
{
    uint8_t stored[32], fresh[32];
    for (uint32_t code : kSampleHalf) {
        RenderHalfGlyphGdi(code, fresh);
        if (file.ReadAt(16 * (code - 32), stored, 16) != 16 || std::memcmp(stored, fresh, 16) != 0) return false;
    }
    for (uint16_t code : kSampleFull) {
        const int32_t index = FindCachedGlyph(code);
        RenderGlyphGdi(code, fresh);
        if (index < 0 || file.ReadAt(kFullGlyphOffset + 32 * uint32_t(index), stored, 32) != 32 ||
            std::memcmp(stored, fresh, 32) != 0)
            return false;
    }
    return true;
}

}  // namespace

void BuildGlyphCache(const char* name)
{
    {
        File existing;
        if (existing.bOpen(name, File::kModeRead) && existing.GetSize() == kGlyphCacheSize &&
            CacheMatchesFont(existing))
            return;
    }
    // The cache is written whole under a name of its own and then put in place, so that no
    // reader (another copy of the program starting at the same time) sees half a file, and a
    // file of another size is replaced rather than written over. Where no file can be made
    // nothing is drawn here: the loader draws the glyphs into memory itself.
    const std::string temporary = TemporaryNameFor(name);
    File file;
    if (!file.bCreate(temporary.c_str())) return;
    std::vector<uint8_t> image(kGlyphCacheSize);
    RenderGlyphCacheImage(image.data());
    const bool written = file.Write(image.data(), kGlyphCacheSize) == kGlyphCacheSize;
    if (file.Close() != 1 || !written || !ReplaceFile(temporary.c_str(), name)) DeleteFile(temporary.c_str());
}

void LoadGlyphCache(const char* name)
{
    FreeGlyphCache();
    if (!g_GlyphCacheMem.bAlloc(kGlyphCacheSize)) return;
    uint8_t* data = g_GlyphCacheMem.Data();
    uint32_t got = 0;
    File file;
    if (file.bOpen(name, File::kModeRead)) {
        got = file.Read(data, kGlyphCacheSize);
        file.Close();
    }
    // Without a usable file (a folder that cannot be written), the same glyphs are made here.
    if (got != kGlyphCacheSize) RenderGlyphCacheImage(data);
    g_cacheData = data;
}

void FreeGlyphCache()
{
    g_cacheData = nullptr;
    g_GlyphCacheMem.Free();
}
