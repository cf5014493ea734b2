/*
 * Pins down the number, text, byte and bit helpers by calling them with fixed inputs and comparing
 * exact results, often from a table of cases walked in a loop. The rows sit on the edges: a zero
 * divisor, wraps at 2^32, null or empty text, a double-byte character cut in half, a zero mask.
 * Every test works on its own locals and shares no state, so they can run in any order.
 */
#include "framework/utility.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Utility, Arithmetic)
{
    // The two differ here only for a zero divisor: MulDiv answers all ones, MulDivOrZero 0.
    // Otherwise the quotient is cut off: 7 * 9 = 63, and 63 / 4 gives 15.
    EXPECT_EQ(MulDiv(5, 3, 0), 0xFFFFFFFFu);
    EXPECT_EQ(MulDivOrZero(5, 3, 0), 0u);
    EXPECT_EQ(MulDiv(7, 9, 4), 15u);
    EXPECT_EQ(MulDivOrZero(7, 9, 4), 15u);
    EXPECT_EQ(Percent(250, 40), 100u);
    // The product wraps at 2^32.
    EXPECT_EQ(MulDiv(0x10000, 0x10001, 1), 0x10000u);

    EXPECT_EQ(AddClamp(90, 20, 100), 100u);
    EXPECT_EQ(AddClamp(30, 20, 100), 50u);
    EXPECT_EQ(SubClamp(10, 3, 5), 7u);
    // 7 - 3 = 4 lies under the floor of 5, so the floor comes back; 8 - 3 lands on it exactly.
    EXPECT_EQ(SubClamp(7, 3, 5), 5u);
    EXPECT_EQ(SubClamp(8, 3, 5), 5u);
    EXPECT_EQ(SubClamp(9, 3, 5), 6u);
    EXPECT_EQ(SubClamp(10, 0xFFFFFFFFu, 5), 5u);  // b + floor does not wrap
    EXPECT_EQ(SubToZero(3, 10), 0u);
    EXPECT_EQ(SubToZero(10, 3), 7u);
    EXPECT_EQ(SubToZero(3, 3), 0u);

    EXPECT_EQ(MinInt(-3, 2), -3);
    EXPECT_EQ(MaxInt(-3, 2), 2);
    EXPECT_EQ(MinUInt(0xFFFFFFFFu, 2), 2u);
    EXPECT_EQ(MaxUInt(0xFFFFFFFFu, 2), 0xFFFFFFFFu);
    EXPECT_EQ(AbsInt(-7), 7);
    EXPECT_EQ(AbsInt(7), 7);

    // The first argument picks the question: 0 asks whether a < b, 1 whether a > b. Equal values
    // answer 0.
    EXPECT_EQ(CompareUnsigned(0, 1, 2), 1);
    EXPECT_EQ(CompareUnsigned(0, 2, 1), 0);
    EXPECT_EQ(CompareUnsigned(0, 2, 2), 0);
    EXPECT_EQ(CompareUnsigned(1, 2, 1), 1);
    EXPECT_EQ(CompareUnsigned(1, 1, 2), 0);
    EXPECT_EQ(CompareUnsigned(0, 1, 0x80000000u), 1);  // unsigned
}

TEST(Utility, TickBeforeAcrossTheWrap)
{
    // The answer follows the sign of a - b in 32 bits, so equal ticks are not before each other.
    // 0xFFFFFFF0 - 5 is 0xFFFFFFEB, read as -21, hence before.
    EXPECT_TRUE(TickBefore(10, 11));
    EXPECT_FALSE(TickBefore(11, 11));
    EXPECT_FALSE(TickBefore(12, 11));
    EXPECT_TRUE(TickBefore(0xFFFFFFF0u, 5));   // 5 lies 21 ms after the wrap
    EXPECT_FALSE(TickBefore(5, 0xFFFFFFF0u));
    // Differences read signed: up to half the range on is after, further on is before.
    EXPECT_FALSE(TickBefore(0x7FFFFFFFu, 0));
    EXPECT_TRUE(TickBefore(0x80000001u, 0));
}

TEST(Utility, Swaps)
{
    uint8_t a = 1, b = 2;
    SwapBytes(&a, &b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    uint16_t c = 0x1234, d = 0xABCD;
    SwapU16(&c, &d);
    EXPECT_EQ(c, 0xABCD);
    EXPECT_EQ(d, 0x1234);
    uint32_t e = 0x12345678, f = 0xDEADBEEF;
    SwapU32(&e, &f);
    EXPECT_EQ(e, 0xDEADBEEFu);
    EXPECT_EQ(f, 0x12345678u);
}

TEST(Utility, ParseNumber)
{
    struct Case {
        const char* text;
        int32_t value;
    };
    // A leading 0x selects base 16 and a leading 0 base 8, so 017 is 1 * 8 + 7 = 15. After a minus
    // sign the 0 no longer selects octal: -010 is -10. The letter a counts as ten even in decimal,
    // 12a being 12 * 10 + 10 = 130, and 0xffffffff wraps to -1.
    const Case cases[] = {
        {"0x1F", 31}, {"0X1f", 31}, {"017", 15},  {"-12", -12}, {"+7", 7},
        {"12a", 130}, {"", 0},      {"0", 0},     {"8", 8},
        {"12A", 130}, {"0xffffffff", -1}, {"-010", -10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.value) << c.text;
    EXPECT_EQ(ParseNumber(nullptr), 0);
}

TEST(Utility, SjisBytes)
{
    struct Case {
        uint8_t byte;
        int lead;
    };
    // Both ends of the lead ranges 0x81-0x9F and 0xE0-0xFC, each with its neighbour just outside.
    const Case cases[] = {{0x80, 0}, {0x81, 1}, {0x9F, 1}, {0xA0, 0}, {0xDF, 0},
                          {0xE0, 1}, {0xFC, 1}, {0xFD, 0}, {'A', 0}};
    for (const Case& c : cases)
        EXPECT_EQ(IsSjisLeadByte(c.byte), c.lead) << int(c.byte);
    // A plain char holding a lead byte is recognised whatever char's signedness.
    const char lead = char(0x82);
    EXPECT_EQ(IsSjisLeadByte(lead), 1);

    struct Code {
        uint16_t sjis;
        uint16_t jis;
    };
    // Trail bytes skip 0x7F, so 0x817E and 0x8180 are neighbours in JIS. A lead byte spans two JIS
    // rows, and 0x889F opens the second of its pair.
    const Code codes[] = {{0x82A0, 0x2422}, {0x889F, 0x3021}, {0x8140, 0x2121},
                          {0x8180, 0x2160}, {0x817E, 0x215F}, {0xE040, 0x5F21}};
    for (const Code& c : codes)
        EXPECT_EQ(SjisToJis(c.sjis), c.jis) << std::hex << c.sjis;
}

TEST(Utility, StrCopyNNeverSplitsACharacter)
{
    // Two double-byte characters, then ASCII.
    const char text[] = "\x82\xA0\x82\xA2xy";
    struct Case {
        uint32_t n;
        const char* expected;
    };
    // n counts bytes without the terminator, so dest needs room for n + 1. With n = 3 the second
    // character would lose its trail byte and is dropped whole.
    const Case cases[] = {
        {0, ""},
        {1, ""},
        {2, "\x82\xA0"},
        {3, "\x82\xA0"},
        {4, "\x82\xA0\x82\xA2"},
        {5, "\x82\xA0\x82\xA2x"},
        {20, "\x82\xA0\x82\xA2xy"},
    };
    for (const Case& c : cases) {
        char dest[32];
        // The non-zero fill proves that the terminator found below was written by StrCopyN.
        std::memset(dest, 0x7E, sizeof dest);
        EXPECT_EQ(StrCopyN(dest, text, c.n), dest);
        EXPECT_STREQ(dest, c.expected) << c.n;
    }
    // A lead byte just before the end is copied alone.
    char dest[8];
    StrCopyN(dest, "a\x82", 5);
    EXPECT_STREQ(dest, "a\x82");
}

TEST(Utility, StringRoutines)
{
    EXPECT_EQ(StrLen(nullptr), 0u);
    EXPECT_EQ(StrLen(""), 0u);
    EXPECT_EQ(StrLen("abc"), 3u);

    char buf[16];
    EXPECT_EQ(StrCopy(buf, "ab"), buf);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(StrCat(buf, "cd"), buf);
    EXPECT_STREQ(buf, "abcd");

    struct Case {
        const char* a;
        const char* b;
        int result;
    };
    // Bytes compare as signed: 0x82 is -126 and sorts before 'A', the reverse of strcmp. When a
    // ends first it is less, even against 0x82.
    const Case cases[] = {
        {"A", "AB", -1},  {"AB", "A", 1},       {"AB", "AB", 0},   {"", "", 0},
        {"", "\x82", -1}, {"\x82", "A", -1},    {"A", "\x82", 1},  {"B", "A", 1},
        {"A\x82", "A", -1},  // b ends first, a's next byte is negative
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrCompare(c.a, c.b), c.result) << c.a << " / " << c.b;
}

TEST(Utility, MeasureText)
{
    struct Case {
        const char* text;
        uint32_t lines;
        uint32_t longest;
    };
    // Widths are in bytes. CR LF is one break, while CR CR is two; a break at the very end opens
    // no new line. ESC, its letter and its argument take no width, so CDE and F make 4.
    const Case cases[] = {
        {"AB\r\nCDE\x1bN1F", 2, 4},
        {"", 0, 0},
        {"ABC", 1, 3},
        {"A\n", 1, 1},
        {"A\n\nBC", 3, 2},
        {"A\r\rB", 3, 1},
        {"\x82\xA0", 1, 2},
        {"AB\x1b", 1, 2},   // an escape cut short by the end
        {"AB\x1bN", 1, 2},
    };
    for (const Case& c : cases) {
        // Starts at 99 so that the empty text must really store its 0.
        uint32_t lines = 99;
        EXPECT_EQ(MeasureText(&lines, c.text), c.longest) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(Utility, ByteRoutines)
{
    uint8_t buf[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The target starts inside the source, so a plain forward copy would repeat 1, 2 instead of
    // moving 3, 4, 5.
    CopyBytes(buf, buf + 2, 5);  // overlapping, source first
    const uint8_t moved[8] = {1, 2, 1, 2, 3, 4, 5, 8};
    EXPECT_EQ(std::memcmp(buf, moved, 8), 0);
    // The count comes before the value, unlike memset, and just the low byte of 0x1AB is stored.
    FillBytes(buf + 1, 3, 0x1AB);
    const uint8_t filled[8] = {1, 0xAB, 0xAB, 0xAB, 3, 4, 5, 8};
    EXPECT_EQ(std::memcmp(buf, filled, 8), 0);
}

TEST(Utility, BitFields)
{
    EXPECT_EQ(GetBits(0x00000F00u, 0x00000F00u), 15u);
    EXPECT_EQ(GetBits(0x12345678u, 0x00FF0000u), 0x34u);
    EXPECT_EQ(GetBits(0xFFFFFFFFu, 0), 0u);
    EXPECT_EQ(GetBits(0x80000000u, 0x80000000u), 1u);
    EXPECT_EQ(GetBits16(0xABCD, 0x0FF0), 0xBC);
    // The masked bits are shifted down to bit 0: 0xB4 & 0x3C = 0x34, and 0x34 >> 2 = 0x0D.
    EXPECT_EQ(GetBits8(0xB4, 0x3C), 0x0D);
    EXPECT_EQ(GetBits8(0xFF, 0), 0);

    uint32_t w = 0xFF;
    SetBits(&w, 3, 0x30);
    EXPECT_EQ(w, 0xFFu);
    w = 0;
    SetBits(&w, 3, 0x30);
    EXPECT_EQ(w, 0x30u);
    w = 0xFFFFFFFFu;
    SetBits(&w, 0, 0xF0000000u);
    EXPECT_EQ(w, 0x0FFFFFFFu);
    // A value too wide for its field keeps to the field.
    w = 0;
    // 7 shifted to bit 4 is 0x70; the mask cuts it to 0x30.
    SetBits(&w, 7, 0x30);
    EXPECT_EQ(w, 0x30u);

    uint16_t h = 0xFFFF;
    SetBits16(&h, 5, 0x0F00);
    EXPECT_EQ(h, 0xF5FF);
    uint8_t b = 0;
    SetBits8(&b, 2, 0xC0);
    EXPECT_EQ(b, 0x80);
    // A zero mask names no field, so the target stays as it was.
    SetBits8(&b, 9, 0);
    EXPECT_EQ(b, 0x80);
}

}  // namespace
