/*
 * Draws text, marks, gauges and numbers on a canvas, by printing through the canvas or by placing
 * numbered pictures from the image cache. Text drawn as pictures is walked one Shift-JIS character
 * at a time: the code is turned into a picture number and an advance, and the pen moves on by that
 * advance. Marks look their picture up in a table by index. Where pixels must change first, as for
 * outlines, gradients and tints, they are read into a memory block, edited there and stamped with
 * DrawImage16. Functions that draw in several steps hold a ScreenUpdate for their scope, and the
 * text effects leave their last text colour set on the canvas.
 */
#include "ui/panel_drawing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "framework/canvas.h"
#include "framework/draw_trace.h"
#include "framework/glyphs.h"
#include "framework/image_cache.h"
#include "framework/memory_block.h"
#include "framework/utility.h"
#include "platform/platform.h"
#include "ui/font_table.h"
#include "ui/offscreen_window.h"
#include "ui/screen_update.h"

namespace {

// One character of a Shift-JIS text: the code (lead << 8 | trail for a double-byte one) and
// where the next begins. A lead byte at the end stands alone.
struct SjisChar {
    uint32_t code;
    bool wide;
};

// Moves p past the character it returns. It takes the first byte without testing for the end, so
// callers must check *p before each call.
SjisChar NextChar(const char*& p)
{
    // The cast matters where char is signed: a lead byte such as 0x89 would otherwise become
    // negative and spoil both the test and the shift.
    const uint8_t b = uint8_t(*p++);
    // The test of *p keeps a lead byte at the end of the text from swallowing the terminator,
    // which would send the caller's loop past the end.
    if (IsSjisLeadByte(b) && *p) return {uint32_t(b) << 8 | uint8_t(*p++), true};
    return {b, false};
}

// The image at (x, y) in draw mode 4 with blend level 1, as the helpers draw their images.
void Image(Canvas* canvas, int32_t id, int32_t x, int32_t y) { g_ImageCache.DrawImage(id, x, y, 4, canvas, 1); }

// The image of a table entry; nothing for an index outside it.
template <size_t N>
void TableImage(Canvas* canvas, int32_t x, int32_t y, const int32_t (&table)[N], int32_t index)
{
    // N comes from the table itself, so adding an entry to a table widens the accepted range
    // without a change here.
    if (canvas && index >= 0 && size_t(index) < N) Image(canvas, table[index], x, y);
}

// The image into a work buffer of `bytes` bytes: its pixels, or null when it is unavailable or
// larger.
uint16_t* CopyImage(uint8_t* buffer, uint32_t bytes, int32_t id, int32_t& w, int32_t& h)
{
    // Cleared first, so the caller reads 0 x 0 and not stale values when the size query fails.
    w = h = 0;
    const uint32_t size = g_ImageCache.GetImageSize(id, &w, &h);
    // CopyImagePixels is given no buffer length, so the size must be compared with the buffer
    // before the copy. A copy of any other length than the announced one counts as a failure.
    if (!size || size > bytes || g_ImageCache.CopyImagePixels(id, buffer) != size) return nullptr;
    return reinterpret_cast<uint16_t*>(buffer);
}

// ---- Outlined text -------------------------------------------------------------------------

constexpr uint32_t kNoBudget = 0xFFFFFFFFu;

int Print(Canvas* canvas, int32_t x, int32_t y, const char* text, uint32_t budget)
{
    return budget == kNoBudget ? canvas->PrintText(x, y, text, 0xFFFF) : canvas->PrintTextFit(x, y, text, budget);
}

// Works in two passes: the text is printed once into an off-screen window and read back as 16-bit
// pixels, then that picture is stamped around (x, y) and the real letters are printed over it.
// Text without width, or a block that can't be had, ends it before anything reaches the canvas.
void DrawOutlined(Canvas* canvas, int32_t x, int32_t y, const char* text, uint32_t budget, int32_t colour,
                  int32_t outline, bool shadow)
{
    int32_t columns = 0, lines = 0;
    if (!canvas || !text || !MeasureTextBlock(text, &columns, &lines)) return;
    // A half-width column is half a glyph wide, and lines after the first add one line step each:
    // with a glyph height of 16 and a line step of 20, three lines give 16 + 40 = 56 rows. The
    // measure is of the text as passed, before any fitting to the budget.
    const int32_t w = columns * (GetGlyphWidth() / 2), h = GetGlyphHeight() + canvas->lineStep * (lines - 1);
    if (w <= 0 || h <= 0) return;
    MemoryBlock block;
    if (!block.bAlloc(uint32_t(w) * uint32_t(h) * 2)) return;
    auto* image = reinterpret_cast<uint16_t*>(block.Data());
    {
        // The text once, in the outline colour on 0, off the screen.
        OffscreenWindow work(canvas, 800, 0, w, h);
        // Cleared to 0 so that the pixels around the letters have a known value when they are read
        // back.
        work.FillRect(0, 0, w, h, 0, 0, 0);
        // The off-screen lines must have the canvas's spacing, or the outline of the second and
        // later lines would drift away from their letters.
        work.lineStep = canvas->lineStep;
        work.SetTextColour(0, outline, 0);
        Print(&work, 0, 0, text, budget);
        // Read back before the window's scope ends. The pixels live in the memory block, which
        // outlasts the window and serves all the stamps below.
        work.ReadPixels(0, 0, w, h, image);
    }
    // The centre (0, 0) is left out because the letters themselves are printed there at the end.
    static const Point kRing[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    // The ring reaches one pixel down and right. These three stamps extend it to two pixels on the
    // lower right only, which makes the shadow.
    static const Point kShadow[] = {{0, 2}, {1, 2}, {2, 2}};
    ScreenUpdate update;
    for (const Point& d : kRing) canvas->DrawImage16(x + d.x, y + d.y, w, h, 4, image, 1);
    if (shadow)
        for (const Point& d : kShadow) canvas->DrawImage16(x + d.x, y + d.y, w, h, 4, image, 1);
    // Set only after the stamps, so the letters land on top of their outline. The canvas keeps
    // this colour on return.
    canvas->SetTextColour(4, colour, canvas->textBackground);
    Print(canvas, x, y, text, budget);
}

// ---- Glyph numbers -------------------------------------------------------------------------

// A character with an image of its own in a glyph family.
struct GlyphEntry {
    // In the same form as SjisChar::code, so the two compare directly.
    uint32_t code;
    int32_t image;  // -1: the pen only moves
    int32_t advance;
};

// A family of picture glyphs: ASCII digits from a base, the listed characters, and the
// image and advance of every other single-byte and double-byte character.
struct GlyphFamily {
    // The picture of 0, with those of 1 to 9 following in order: from base 5724 the digit 7 is
    // 5731.
    int32_t digitBase;
    // In pixels, for digits and also for single-byte characters without a picture, so that padding
    // spaces keep columns aligned.
    int32_t singleAdvance;
    int32_t otherDouble;  // -1: none
    int32_t doubleAdvance;
    // May be null when entryCount is 0, as the lookup then reads no entry.
    const GlyphEntry* entries;
    size_t entryCount;
};

// Shift-JIS codes in the lead << 8 | trail form that NextChar returns, so they can stand in the
// entry lists as they are.
constexpr uint32_t kYen = 0x897E, kOku = 0x89AD, kMan = 0x969C, kI = 0x88CA, kWin = 0x8F9F, kRace = 0x90ED;

constexpr GlyphEntry kMoneyEntries[] = {{kYen, 5738, 16}, {kOku, 5737, 16}};
// The three double-byte signs advance 8 pixels like a digit, not the 16 of a full-width character.
constexpr GlyphEntry kSignedEntries[] = {
    {'(', 5734, 8}, {')', 5735, 8}, {0x817B, 5743, 8}, {0x817C, 5742, 8}, {0x817D, 5744, 8}};
constexpr GlyphEntry kRankEntries[] = {{'(', 5734, 8}, {')', 5735, 8}, {kI, 5739, 16}, {kWin, 5741, 32}};
constexpr GlyphEntry kRecordEntries[] = {{kWin, 5758, 24}, {kRace, 5757, 24}};

// kMan is not in the money list, so 万 takes the family's picture for other double-byte characters,
// 5736. The same goes for any unlisted double-byte character.
constexpr GlyphFamily kMoneyGlyphs{5724, 8, 5736, 16, kMoneyEntries, std::size(kMoneyEntries)};
constexpr GlyphFamily kSignedGlyphs{5724, 8, -1, 8, kSignedEntries, std::size(kSignedEntries)};
constexpr GlyphFamily kRankGlyphs{5724, 8, 5736, 16, kRankEntries, std::size(kRankEntries)};
constexpr GlyphFamily kRecordGlyphs{5747, 16, 5736, 24, kRecordEntries, std::size(kRecordEntries)};
constexpr GlyphFamily kSmallGlyphs{5759, 8, -1, 8, nullptr, 0};
constexpr GlyphFamily kMediumGlyphs{5071, 12, -1, 12, nullptr, 0};
constexpr GlyphFamily kCountGlyphs{5360, 16, 5370, 40, nullptr, 0};

// Listed characters come first and so override the general rules. With the money family, 7 gives
// picture 5731 and advance 8, kYen gives 5738 and 16, and a space gives no picture but still 8
// pixels.
GlyphEntry GlyphOf(const GlyphFamily& family, const SjisChar& c)
{
    for (size_t i = 0; i < family.entryCount; ++i)
        if (family.entries[i].code == c.code) return family.entries[i];
    if (!c.wide && c.code >= '0' && c.code <= '9') return {c.code, family.digitBase + int32_t(c.code - '0'), family.singleAdvance};
    if (c.wide) return {c.code, family.otherDouble, family.doubleAdvance};
    return {c.code, -1, family.singleAdvance};
}

// Prints on one line only: a newline has no special meaning and moves the pen like any other
// single-byte character without a picture.
void DrawGlyphs(Canvas* canvas, int32_t x, int32_t y, const char* text, const GlyphFamily& family)
{
    if (!canvas || !text) return;
    ScreenUpdate update;
    for (const char* p = text; *p;) {
        const GlyphEntry g = GlyphOf(family, NextChar(p));
        if (g.image >= 0) Image(canvas, g.image, x, y);
        x += g.advance;
    }
}

// An image through the work block with every pixel of the key colour (or every non-zero
// pixel) in a colour.
void DrawRecoloured(Canvas* canvas, int32_t x, int32_t y, int32_t id, MemoryBlock& work, bool keyOnly, uint16_t colour)
{
    int32_t w, h;
    // CopyImage sets w and h before anything else, so they need no values here. The block's own
    // size is the limit: a picture larger than the block is not drawn.
    uint16_t* pixels = CopyImage(work.Data(), work.Size(), id, w, h);
    if (!pixels) return;
    // The edit is made in the work block, which is filled afresh on each call, so one block can
    // serve a whole row of pictures.
    for (int32_t i = 0; i < w * h; ++i)
        if (keyOnly ? pixels[i] == kKeyColour : pixels[i] != 0) pixels[i] = colour;
    canvas->DrawImage16(x, y, w, h, 4, pixels, 1);
}

}  // namespace

// ---- Text effects ----------------------------------------------------------------------------

void PrintTextFitAt(Canvas* canvas, int32_t x, int32_t y, const char* text, uint32_t budget)
{
    if (canvas && text) canvas->PrintTextFit(x, y, text, budget);
}

// The shadow is printed first so that the letters cover it where the two overlap. Both calls pass
// the canvas's current text background through, and the letter colour stays set afterwards.
void DrawShadowedText(Canvas* canvas, int32_t x, int32_t y, const char* text, int32_t colour, int32_t shadow)
{
    if (!canvas || !text) return;
    ScreenUpdate update;
    canvas->SetTextColour(4, shadow, canvas->textBackground);
    canvas->PrintText(x + 1, y + 1, text, 0xFFFF);
    canvas->SetTextColour(4, colour, canvas->textBackground);
    canvas->PrintText(x, y, text, 0xFFFF);
}

void DrawOutlinedText(Canvas* canvas, int32_t x, int32_t y, const char* text, int32_t colour, int32_t outline)
{
    DrawOutlined(canvas, x, y, text, kNoBudget, colour, outline, false);
}

void DrawOutlinedShadowText(Canvas* canvas, int32_t x, int32_t y, const char* text, int32_t colour, int32_t outline)
{
    DrawOutlined(canvas, x, y, text, kNoBudget, colour, outline, true);
}

// A budget of 0xFFFFFFFF equals kNoBudget and prints the text without fitting it.
void DrawOutlinedTextFit(Canvas* canvas, int32_t x, int32_t y, const char* text, uint32_t budget, int32_t colour,
                         int32_t outline)
{
    DrawOutlined(canvas, x, y, text, budget, colour, outline, false);
}

void DrawOutlinedShadowTextFit(Canvas* canvas, int32_t x, int32_t y, const char* text, uint32_t budget,
                               int32_t colour, int32_t outline)
{
    DrawOutlined(canvas, x, y, text, budget, colour, outline, true);
}

// The font must be selected before the call, since the outline both measures and prints with it.
// Afterwards the default font is set, not whichever font was in use before.
void DrawTitleText(Canvas* canvas, int32_t x, int32_t y, const char* text, int32_t font)
{
    SelectFont(font);
    DrawOutlinedShadowText(canvas, x, y, text, 0x7FFF, 0x0421);
    RestoreDefaultFont();
}

// For "AB", a newline and 万円C the lines are 2 and 5 columns wide, so it gives 5 columns, 2 lines
// and returns 1. A newline at the end opens one more line. Null or empty text gives 0 columns, 1
// line and returns 0, which DrawOutlined takes as nothing to draw.
int MeasureTextBlock(const char* text, int32_t* columns, int32_t* lines)
{
    int32_t widest = 0, width = 0, count = 1;
    if (text) {
        for (const char* p = text; *p;) {
            if (*p == '\n') {
                ++p;
                ++count;
                width = 0;
                continue;
            }
            width += NextChar(p).wide ? 2 : 1;
            // Updated after each character, so the last line needs no closing step when the text
            // ends without a newline.
            widest = std::max(widest, width);
        }
    }
    // Either output may be null when the caller needs only the other.
    if (columns) *columns = widest;
    if (lines) *lines = count;
    return widest != 0;
}

// ---- Gradient glyph text -----------------------------------------------------------------------

GradientGlyph GradientGlyphOf(uint32_t code)
{
    // Katakana come in two runs because Shift-JIS has no trail byte 0x7F. The second offset is one
    // larger to close that gap: 0x837E gives 5213 and 0x8380 gives 5214.
    if (code >= 0x8340 && code <= 0x837E) return {int32_t(code) - 28449, 24};
    if (code >= 0x8380 && code <= 0x8396) return {int32_t(code) - 28450, 24};
    // The full-width digits 0 to 9, pictures 5089 to 5098. ASCII digits match none of these ranges
    // and come out as unknown.
    if (code >= 0x824F && code <= 0x8258) return {5089 + int32_t(code - 0x824F), 16};
    if (code == 0x815B) return {5086, 24};
    if (code >= 0xEBBC && code <= 0xEBBE) return {5082 + int32_t(code - 0xEBBC), 24};
    // Capitals take 5099 to 5124 and small letters go on from 5125. Narrow letters have smaller
    // advances, so the pen steps are not uniform.
    if (code >= 'A' && code <= 'Z') return {5099 + int32_t(code - 'A'), code == 'I' ? 10 : 16};
    if (code >= 'a' && code <= 'z') {
        const int32_t width = code == 'i' || code == 'l' ? 10 : std::strchr("fjrt", int(code)) ? 14 : 16;
        return {5125 + int32_t(code - 'a'), width};
    }
    if (code == '\'') return {5088, 10};
    if (code == '.') return {5085, 10};
    if (code == '-') return {5087, 16};
    // Both cases have no picture, but the width tells them apart: a space moves 16 pixels, while
    // -1 marks an unknown character whose width must not be used as an advance.
    return {-1, code == ' ' ? 16 : -1};
}

void DrawGradientGlyphText(Canvas* canvas, int32_t x, int32_t y, const char* text)
{
    if (!canvas || !text) return;
    // The texture as it really is, then one glyph buffer: the texture's rows are never read
    // past, and glyph rows below its last take that last row.
    int32_t tw = 0, th = 0;
    const uint32_t textureBytes = g_ImageCache.GetImageSize(kGradientTexture, &tw, &th);
    if (!textureBytes || tw <= 0 || th <= 0) return;
    // 24 x 28 pixels of two bytes, 1344 bytes: the largest glyph picture the loop below accepts.
    constexpr uint32_t kGlyphBytes = kGradientGlyphMaxWidth * kGradientGlyphRows * 2;
    MemoryBlock block;
    // One block holds both pictures, the texture first and the glyph buffer right behind it at
    // textureBytes.
    if (!block.bAlloc(textureBytes + kGlyphBytes)) return;
    auto* texture = reinterpret_cast<uint16_t*>(block.Data());
    auto* glyph = reinterpret_cast<uint16_t*>(block.Data() + textureBytes);
    if (g_ImageCache.CopyImagePixels(kGradientTexture, texture) != textureBytes) return;

    TraceText(canvas, x, y, text, 0xFFFFFFFFu);
    // The texture column under the pen. With a width of 672 and a tick count of 1000 it is 672 -
    // 200 = 472. It shrinks as time passes, so the gradient runs to the right, and it stays within
    // 1..tw, so the index below is never negative.
    int32_t e = tw - int32_t((plat::GetTickCount() / 5) % uint32_t(tw));
    // With no picture and no width, unknown characters at the start of the text draw nothing and
    // leave the pen where it is.
    GradientGlyph previous{-1, 0};
    ScreenUpdate update;
    for (const char* p = text; *p;) {
        const uint32_t code = NextChar(p).code;
        GradientGlyph g = GradientGlyphOf(code);
        // A space is kept as it is and becomes the previous character, so an unknown one after it
        // acts as another space. This also keeps the width of -1 from reaching the pen.
        if (g.image < 0 && code != ' ') g = previous;  // an unknown character repeats the previous
        previous = g;
        int32_t gw = 0, gh = 0;
        const uint32_t bytes = g.image < 0 ? 0 : g_ImageCache.GetImageSize(g.image, &gw, &gh);
        if (bytes && bytes <= kGlyphBytes && g_ImageCache.CopyImagePixels(g.image, glyph) == bytes) {
            for (int32_t r = 0; r < gh; ++r) {
                const uint16_t* row = texture + size_t(std::min(r, th - 1)) * size_t(tw);
                for (int32_t i = 0; i < gw; ++i) {
                    uint16_t& px = glyph[r * gw + i];
                    // Only key-coloured pixels take the texture; the rest of the glyph keeps its
                    // own colours. The remainder wraps the texture round at its right edge.
                    if (px == kKeyColour) px = row[(i + e) % tw];
                }
            }
            canvas->DrawImage16(x, y, gw, gh, 4, glyph, 1);
        }
        // Moves on by the same advance as the pen, so the gradient runs unbroken from letter to
        // letter. With a width of 672, column 660 and an advance of 24 lead to 684 % 672 = 12.
        e = (e + g.width) % tw;
        x += g.width;
    }
}

// ---- Marks ---------------------------------------------------------------------------------------

namespace {
// The images of the marks by index.
const int32_t kCoatColourMarks[] = {5237, 5238, 5239, 5240, 5241, 5242, 5243, 5243, 5243, 5244};
// Pictures run against the index: style 0 is the highest number, 5248, and style 3 the lowest.
// kConditionMarks and kTemperamentMarks are reversed in the same way.
const int32_t kStyleMarks[] = {5248, 5247, 5246, 5245};
// Classes 0..6; the images after them are the fan vote's rank pictures.
const int32_t kRaceClassMarks[] = {4961, 4962, 4963, 4964, 4965, 4966, 4967};
const int32_t kConditionMarks[] = {5339, 5338, 5337, 5336};
// Not a plain run: index 5 jumps to 5346 and index 8 comes back to 5345, so a base plus the index
// can't replace the table.
const int32_t kDistanceAptitudeMarks[] = {5340, 5341, 5342, 5343, 5344, 5346, 5347, 5348, 5345};
const int32_t kSurfaceAptitudeMarks[] = {5349, 5351, 5350};
const int32_t kTemperamentMarks[] = {5355, 5354, 5353, 5352};
const int32_t kGrowthTypeMarks[] = {5356, 5357, 5358, 5359};
const int32_t kBirthCountryMarks[] = {5710, 5703, 5704, 5705, 5706, 5709, 5711, 5707, 5708};
}  // namespace

// Coats 6, 7 and 8 share picture 5243.
void DrawCoatColourMark(Canvas* canvas, int32_t x, int32_t y, int32_t coat) { TableImage(canvas, x, y, kCoatColourMarks, coat); }
void DrawStyleMark(Canvas* canvas, int32_t x, int32_t y, int32_t style) { TableImage(canvas, x, y, kStyleMarks, style); }
void DrawRaceClassMark(Canvas* canvas, int32_t x, int32_t y, int32_t raceClass) { TableImage(canvas, x, y, kRaceClassMarks, raceClass); }
void DrawConditionMark(Canvas* canvas, int32_t x, int32_t y, int32_t grade) { TableImage(canvas, x, y, kConditionMarks, grade); }
void DrawDistanceAptitudeMark(Canvas* canvas, int32_t x, int32_t y, int32_t aptitude) { TableImage(canvas, x, y, kDistanceAptitudeMarks, aptitude); }
void DrawSurfaceAptitudeMark(Canvas* canvas, int32_t x, int32_t y, int32_t aptitude) { TableImage(canvas, x, y, kSurfaceAptitudeMarks, aptitude); }
void DrawTemperamentMark(Canvas* canvas, int32_t x, int32_t y, int32_t temperament) { TableImage(canvas, x, y, kTemperamentMarks, temperament); }
void DrawGrowthTypeMark(Canvas* canvas, int32_t x, int32_t y, int32_t type) { TableImage(canvas, x, y, kGrowthTypeMarks, type); }
void DrawBirthCountryMark(Canvas* canvas, int32_t x, int32_t y, int32_t country) { TableImage(canvas, x, y, kBirthCountryMarks, country); }

// ---- Age and sex marks ------------------------------------------------------------------------

namespace {
constexpr int32_t kAgeImageBase = 5551;  // + age 1..99
// The upper limit matters because the pictures after age 99 (5650) are the sex marks: age 100
// would show 5651.
bool HasAgeImage(int32_t age) { return age >= 1 && age <= 99; }
}  // namespace

// Age 1 has a single picture that stands for age and sex together. For an age without a picture
// the age is left out, but the sex mark still stands 24 pixels to the right.
void DrawHorseAgeSexMark(Canvas* canvas, int32_t x, int32_t y, int32_t age, int32_t sex)
{
    if (!canvas) return;
    ScreenUpdate update;
    if (age == 1) {
        // Here a sex other than 0 gives 5658, while the mark of the other ages is drawn for 0 and
        // 1 only.
        Image(canvas, 5657 + (sex != 0 ? 1 : 0), x + 8, y);
        return;
    }
    if (age == 2) Image(canvas, kAgeImageBase + age, x + 8, y - 1);
    else if (HasAgeImage(age)) Image(canvas, kAgeImageBase + age, x, y);
    if (sex == 0 || sex == 1) Image(canvas, 5651 + sex, x + (age == 2 ? 26 : 24), y);
}

void DrawPersonAgeSexMark(Canvas* canvas, int32_t x, int32_t y, int32_t age, int32_t sexFlag, int32_t styleFlag)
{
    if (!canvas) return;
    ScreenUpdate update;
    if (HasAgeImage(age)) {
        Image(canvas, kAgeImageBase + age, x, y);
        // The pen moves only when an age was drawn, so without one the sex mark stands at x
        // itself.
        x += 24;
    }
    // Four pictures from two flags: style 0 gives 5655 for sex 0 and 5656 otherwise; any other
    // style gives 5653 and 5654.
    Image(canvas, 5654 + 2 * (styleFlag == 0 ? 1 : 0) - (sexFlag == 0 ? 1 : 0), x, y);
}

// ---- Gauges and icon rows -------------------------------------------------------------------------

int32_t StarImage(int32_t value, int32_t k)
{
    if (value < 0 || value > 100 || k < 0 || k > 4) return -1;
    // Each star has four pictures, 811 + 4k to 814 + 4k, the last being the full one. For value
    // 47, star 0 gives 814, star 1 gives 818, star 2 gives 811 + 8 + 7 / 5 = 820, and stars 3 and
    // 4 give -1.
    if (value >= 20 * k + 20) return 814 + 4 * k;
    // The strict comparison leaves out a star whose share is 0: value 40 stops after star 1. A
    // remainder of 1 to 4 already shows the first quarter picture, and 15 to 19 shows the full
    // one.
    if (value > 20 * k) return 811 + 4 * k + (value % 20) / 5;
    return -1;
}

void DrawStarRating(Canvas* canvas, int32_t x, int32_t y, int32_t value)
{
    if (!canvas || value < 0 || value > 100) return;
    ScreenUpdate update;
    Image(canvas, 36, x, y + 8);
    // Drawn through the cache directly because it needs draw mode 6, where the Image helper uses
    // 4.
    g_ImageCache.DrawImage(37, x + 57, y, 6, canvas, 1);
    for (int32_t k = 0; k < 5; ++k) {
        const int32_t image = StarImage(value, k);
        // The threshold rises with k, so after the first missing star there can be no later one.
        if (image < 0) break;
        Image(canvas, image, x + 57 + 32 * k, y);
    }
}

namespace {
// A row of n images from the first, `step` pixels apart, at most `most` of them.
void DrawIconRow(Canvas* canvas, int32_t x, int32_t y, int32_t first, int32_t n, int32_t most, int32_t step)
{
    if (!canvas) return;
    ScreenUpdate update;
    // A count of 0 or less draws nothing. The caps also keep the rows apart: trophies end at 854,
    // manager skills run from 855 to 859 and skills start at 860.
    for (int32_t i = 0; i < std::min(n, most); ++i) Image(canvas, first + i, x + step * i, y);
}
}  // namespace

void DrawSkillIcons(Canvas* canvas, int32_t x, int32_t y, int32_t n) { DrawIconRow(canvas, x, y, 860, n, 5, 32); }
void DrawManagerSkillIcons(Canvas* canvas, int32_t x, int32_t y, int32_t n) { DrawIconRow(canvas, x, y, 855, n, 5, 32); }
void DrawTrophyIcons(Canvas* canvas, int32_t x, int32_t y, int32_t value)
{
    // One icon for each full 2500: a value of 12000 gives 4, and the cap of 20 is reached at
    // 50000.
    DrawIconRow(canvas, x, y, 835, value / 2500, 20, 16);
}

// ---- Numbers in picture glyphs ----------------------------------------------------------------------

void DrawMoneyGlyphText(Canvas* canvas, int32_t x, int32_t y, const char* text) { DrawGlyphs(canvas, x, y, text, kMoneyGlyphs); }
void DrawSignedDigitGlyphs(Canvas* canvas, int32_t x, int32_t y, const char* text) { DrawGlyphs(canvas, x, y, text, kSignedGlyphs); }
void DrawRankGlyphText(Canvas* canvas, int32_t x, int32_t y, const char* text) { DrawGlyphs(canvas, x, y, text, kRankGlyphs); }
void DrawRecordGlyphText(Canvas* canvas, int32_t x, int32_t y, const char* text) { DrawGlyphs(canvas, x, y, text, kRecordGlyphs); }
void DrawSmallDigitGlyphs(Canvas* canvas, int32_t x, int32_t y, const char* text) { DrawGlyphs(canvas, x, y, text, kSmallGlyphs); }
void DrawMediumDigitGlyphs(Canvas* canvas, int32_t x, int32_t y, const char* text) { DrawGlyphs(canvas, x, y, text, kMediumGlyphs); }
// A double-byte character of whatever code draws picture 5370 and moves the pen 40 pixels.
void DrawCountGlyphText(Canvas* canvas, int32_t x, int32_t y, const char* text) { DrawGlyphs(canvas, x, y, text, kCountGlyphs); }

void DrawTintedDigitGlyphs(Canvas* canvas, int32_t x, int32_t y, const char* text)
{
    if (!canvas || !text) return;
    MemoryBlock work;
    if (!work.bAlloc(896)) return;  // one 16 x 28 glyph
    ScreenUpdate update;
    for (const char* p = text; *p;) {
        const SjisChar c = NextChar(p);
        // ASCII digits take the pictures that GradientGlyphOf gives to full-width digits. Other
        // characters, double-byte ones included, draw nothing but still move the pen 16 pixels.
        const int32_t image = c.wide ? -1 : c.code >= '0' && c.code <= '9' ? 5089 + int32_t(c.code - '0') : c.code == '-' ? 5087 : -1;
        if (image >= 0) DrawRecoloured(canvas, x, y, image, work, true, 0x7025);
        x += 16;
    }
}

// The parts stand in fixed columns: 億 at x, 万 at x + 48 and 円 at x + 96, since four 8-pixel digits
// and a 16-pixel unit fill 48. An amount of 123456 prints 12億, 3456万 and 円.
void DrawMoneyGlyphs(Canvas* canvas, int32_t x, int32_t y, int32_t amount)
{
    if (!canvas) return;
    ScreenUpdate update;
    if (amount == 0) {
        // 72 is 48 + 3 * 8, the place of the last digit in the 万 column, so a lone zero lines up
        // with other amounts.
        DrawMoneyGlyphText(canvas, x + 72, y, "0万円");
        return;
    }
    char text[32];
    if (amount >= 10000) {
        std::snprintf(text, sizeof text, "%4d億", amount / 10000);
        DrawMoneyGlyphText(canvas, x, y, text);
    }
    // For whole multiples of 10000 the 万 column stays empty and 円 keeps its place: 20000 shows 2億,
    // a gap and 円.
    if (amount % 10000 != 0) {
        std::snprintf(text, sizeof text, "%4d万", amount % 10000);
        DrawMoneyGlyphText(canvas, x + 48, y, text);
    }
    DrawMoneyGlyphText(canvas, x + 96, y, "円");
}

void DrawAgeGlyphs(Canvas* canvas, int32_t x, int32_t y, int32_t n)
{
    if (!canvas) return;
    char text[16];
    // The padding fills three 8-pixel cells, so numbers of up to three digits end just before the
    // unit picture at x + 24.
    std::snprintf(text, sizeof text, "%3d", n);
    ScreenUpdate update;
    DrawSmallDigitGlyphs(canvas, x, y, text);
    Image(canvas, 5770, x + 24, y);
}

void DrawTintedIcon(Canvas* canvas, int32_t x, int32_t y, int32_t set, int32_t icon)
{
    // The sets lie 18 pictures apart, so the limit of 17 on icon keeps an index from running into
    // the next set.
    static const int32_t kBases[4] = {5264, 5282, 5300, 5318};
    static const uint16_t kColours[4] = {0x4843, 0x5980, 0x4620, 0x0421};
    MemoryBlock work;
    // The allocation comes last in the condition, so bad arguments are turned away before any
    // memory is taken.
    if (!canvas || set < 0 || set > 3 || icon < 0 || icon > 17 || !work.bAlloc(16 * 16 * 2)) return;
    // Icons 0, 1 and 2 have a colour each, and 3 to 17 share the fourth. Without keyOnly every
    // non-zero pixel is painted, so the icon becomes a shape in one colour.
    DrawRecoloured(canvas, x, y, kBases[set] + icon, work, false, kColours[std::min(icon, 3)]);
}
