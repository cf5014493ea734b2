// The program's colour tables of the race graphics, the silks recolouring and the composing of
// pieces onto frames.
#include <array>

#include "management/owner_colours.h"
#include "race_view/race_graphics.h"
#include "race_week/bracket_colours.h"

namespace {

// Spreads each 5-bit channel over 0 to 255: 31 becomes 255 and 16 becomes 131. Bit 15 of the word
// is ignored.
uint32_t ToRgb(uint16_t c)
{
    auto ch = [&](int shift) { return uint32_t((c >> shift & 31) * 255 / 31); };
    return ch(10) << 16 | ch(5) << 8 | ch(0);
}

uint32_t Mix(uint32_t a, uint32_t b, uint32_t t, uint32_t n) { return RampRgb(a, b, t, n + 1); }

// A colour word a 16-bit frame can carry: never 0 nor a key colour of the keyed copy.
uint16_t Drawable(uint16_t c)
{
    // Each replacement differs from the reserved word by one step in a channel: 0 becomes 1 in
    // red, green and blue, 0x03E0 gains one blue, 0x7C1F loses one.
    if (c == 0) return 0x0421;
    if (c == 0x03E0) return 0x03E1;
    if (c == 0x7C1F) return 0x7C1E;
    return c;
}

// A slot's ramp of n steps, dark to light, through the slot's colour: shadows at a third of it,
// the colour itself at two thirds of the way, highlights towards white. The black slot's colour
// is the highlight of a ramp that starts at black.
uint32_t SlotRampRgb(uint32_t slot, uint32_t k, uint32_t n)
{
    const uint32_t c = ToRgb(GetColourSlotColour(slot));
    if (slot == 1) return Ramp3Rgb(0x08080A, 0x2E2E34, c, k, n);
    auto scale = [](uint32_t rgb, uint32_t num, uint32_t den) {
        auto ch = [&](int shift) { return (rgb >> shift & 255) * num / den; };
        return ch(16) << 16 | ch(8) << 8 | ch(0);
    };
    // The dark end keeps two fifths of each channel, so 255 becomes 102, and the light end lies
    // two fifths of the way to white.
    return Ramp3Rgb(scale(c, 2, 5), c, Mix(c, 0xFFFFFF, 2, 5), k, n);
}

struct Tables {
    std::array<ColourTable, kCoatGroups> coats;
    ColourTable rider, smallRider, gear, marking;
};

// Starts from the base tables, writes the slot ramps over them and only then passes the words
// through Drawable, so that the ramps' words are covered too. Entry 0 stays as built.
Tables MakeTables()
{
    Tables t;
    for (uint32_t g = 0; g < kCoatGroups; ++g) t.coats[g] = MakeCoatTable(g);
    t.rider = MakeRiderTableBase(false);
    t.smallRider = MakeRiderTableBase(true);
    t.gear = t.marking = MakePieceTableBase();
    for (uint32_t slot = 0; slot < 14; ++slot) {
        for (uint32_t k = 0; k < kNineSteps; ++k) t.rider.c[kNineStepBase[slot] + k] = Rgb555(SlotRampRgb(slot, k, kNineSteps));
        for (uint32_t k = 0; k < kSixSteps; ++k) t.smallRider.c[kSixStepBase[slot] + k] = Rgb555(SlotRampRgb(slot, k, kSixSteps));
        // Gear carries only the slots 0 to 7, whose colours come straight from GetBracketColour;
        // the marking table gets no slot ramps at all.
        if (slot < 8)
            for (uint32_t k = 0; k < kGearSteps; ++k) t.gear.c[kGearStepBase[slot] + k] = Rgb555(SlotRampRgb(slot, k, kGearSteps));
    }
    for (ColourTable* table : {&t.rider, &t.smallRider, &t.gear, &t.marking})
        for (uint32_t i = 1; i < 256; ++i) table->c[i] = Drawable(table->c[i]);
    for (ColourTable& table : t.coats)
        for (uint32_t i = 1; i < 256; ++i) table.c[i] = Drawable(table.c[i]);
    return t;
}

const Tables& GetTables()
{
    // Built on the first call and kept until the program ends, so the pointers the getters hand
    // out stay valid.
    static const Tables tables = MakeTables();
    return tables;
}

template <uint32_t Steps>
void Recolour(uint8_t* pixels, uint32_t count, uint32_t firstA, uint32_t firstB, uint32_t firstBracket, const uint8_t (&bases)[14],
              uint32_t a, uint32_t b, uint32_t bracket)
{
    // The two silks colours go through SilksColourSlot, while the bracket is itself a slot number;
    // 14 or more falls back to slot 0.
    const uint32_t ta = bases[SilksColourSlot(a)], tb = bases[SilksColourSlot(b)], tc = bases[bracket < 14 ? bracket : 0];
    for (uint32_t i = 0; i < count; ++i) {
        // All tests use the value read here, so a pixel moves at most once per call. Its step
        // within the ramp is kept: firstA + 4 becomes ta + 4. Values outside the three ranges stay
        // as they are.
        const uint32_t v = pixels[i];
        if (v >= firstA && v < firstA + Steps) pixels[i] = uint8_t(v - firstA + ta);
        else if (v >= firstB && v < firstB + Steps) pixels[i] = uint8_t(v - firstB + tb);
        else if (v >= firstBracket && v < firstBracket + Steps) pixels[i] = uint8_t(v - firstBracket + tc);
    }
}

}  // namespace

uint16_t GetColourSlotColour(uint32_t slot)
{
    if (slot < 8) return GetBracketColour(slot);
    // The slots from 8 up are found by searching the silks colours backwards; the first colour
    // that uses the slot wins, and a slot without one gets bracket colour 0.
    for (uint32_t colour = 0; colour < 13; ++colour)
        if (kSilksColourSlot[colour] == slot) return GetSilksPaletteColour(colour);
    return GetBracketColour(0);
}

const uint16_t* GetCoatColourTable(uint32_t coatGroup) { return GetTables().coats[coatGroup < kCoatGroups ? coatGroup : 0].c; }
const uint16_t* GetRiderColourTable() { return GetTables().rider.c; }
const uint16_t* GetSmallRiderColourTable() { return GetTables().smallRider.c; }
const uint16_t* GetGearColourTable() { return GetTables().gear.c; }
const uint16_t* GetMarkingColourTable() { return GetTables().marking.c; }

// Rewrites the pixels in place to the indices where MakeTables put the nine-step ramps, so the
// result is to be read through GetRiderColourTable.
void RecolourNineStep(uint8_t* pixels, uint32_t count, uint32_t a, uint32_t b, uint32_t bracket)
{
    Recolour<kNineSteps>(pixels, count, kRiderBody, kRiderSleeves, kRiderCap, kNineStepBase, a, b, bracket);
}

// The six-step counterpart, whose indices belong to GetSmallRiderColourTable.
void RecolourSixStep(uint8_t* pixels, uint32_t count, uint32_t a, uint32_t b, uint32_t bracket)
{
    Recolour<kSixSteps>(pixels, count, kSmallBody, kSmallSleeves, kSmallCap, kSixStepBase, a, b, bracket);
}

void ComposeFrames(int32_t width, int32_t height, uint32_t count, uint8_t* frames, int32_t x, int32_t y, int32_t pieceWidth,
                   int32_t pieceHeight, const uint8_t* pieces, const ColourRamp& ramp, const uint16_t* table)
{
    const uint32_t pixelBytes = table ? 2 : 1;
    // Pieces hold one byte per pixel in either case; only the frames grow to two bytes when a
    // table is given.
    const uint32_t frameBytes = uint32_t(width * height) * pixelBytes, pieceBytes = uint32_t(pieceWidth * pieceHeight);
    // The part of the piece that lies on the frame.
    const int32_t left = x < 0 ? -x : 0, top = y < 0 ? -y : 0;
    // On a frame 100 wide, a piece 20 wide at x = 90 has right = 10, and one at x = -3 starts from
    // column 3. A piece wholly outside leaves an empty range.
    const int32_t right = x + pieceWidth > width ? width - x : pieceWidth, bottom = y + pieceHeight > height ? height - y : pieceHeight;
    for (uint32_t k = 0; k < count; ++k) {
        uint8_t* frame = frames + k * frameBytes;
        const uint8_t* piece = pieces + k * pieceBytes;
        for (int32_t row = top; row < bottom; ++row) {
            const uint8_t* src = piece + row * pieceWidth;
            // With x = -3 on frame row 0 this wraps to 0xFFFFFFFD, and adding column 3 wraps it
            // back to 0. The sum therefore has to stay 32-bit unsigned.
            const uint32_t at = uint32_t((y + row) * width + x);
            for (int32_t col = left; col < right; ++col) {
                const uint8_t v = src[col];
                // Piece value 0 is transparent and is tested before the ramp maps it, so the
                // frame's pixel shows through.
                if (!v) continue;
                const uint8_t index = ramp.Map(v);
                if (table) {
                    const uint16_t c = table[index];
                    // The colour word is stored low byte first.
                    frame[(at + col) * 2] = uint8_t(c);
                    frame[(at + col) * 2 + 1] = uint8_t(c >> 8);
                } else {
                    frame[at + col] = index;
                }
            }
        }
    }
}
