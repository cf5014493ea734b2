// The program's own printf: every conversion and flag in one table, the bounded buffer that
// never splits a double-byte character, and the half-width flag the conversions leave behind.
#include "framework/formatted_print.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    std::string expected;
};

std::string Format(const char* format, const std::vector<FormatArg>& args)
{
    char buffer[256];
    FormatArgs a(args.data(), uint32_t(args.size()));
    const int32_t n = FormatToBufferArgs(buffer, sizeof buffer, format, a);
    return std::string(buffer, size_t(n));
}

std::string Hex(const std::string& s)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
        out += ' ';
    }
    return out;
}

TEST(FormattedPrintTest, ConversionsAndFlags)
{
    const Case cases[] = {
        // plain text and percent signs
        {"abc", {}, "abc"},
        {"100%%", {}, "100%"},
        {"%5%", {}, "%"},
        // widths, justification, zeros and centring
        {"%5d", {42}, "   42"},
        {"%-5d", {42}, "42   "},
        {"%05d", {-42}, "-0042"},
        {"%=6d", {42}, "  42  "},
        {"%=7d", {42}, "  42   "},
        {"%-05d", {7}, "7    "},
        {"%=05d", {7}, "  7  "},
        // signs: plus wins over blank, minus over both
        {"%+d", {5}, "+5"},
        {"% d", {5}, " 5"},
        {"%+ d", {5}, "+5"},
        {"% +d", {5}, "+5"},
        {"%+d", {-5}, "-5"},
        {"%d", {int32_t(0x80000000u)}, "-2147483648"},
        {"%i", {-1}, "-1"},
        {"%u", {-1}, "4294967295"},
        {"%+u", {5}, "+5"},
        // bases and prefixes; d, i and u drop #
        {"%#x", {255}, "0xff"},
        {"%#X", {255}, "0XFF"},
        {"%x", {0xBEEF}, "beef"},
        {"%X", {0xBEEF}, "BEEF"},
        {"%#o", {8}, "010"},
        {"%o", {8}, "10"},
        {"%#d", {8}, "8"},
        {"%#6x", {255}, "  0xff"},
        {"%#06x", {255}, "0x00ff"},
        // precision
        {"%.3d", {7}, "007"},
        {"%5.3d", {7}, "  007"},
        {"%-5.3d", {-7}, "-007 "},
        {"%.3d", {12345}, "12345"},
        {"%3.1s", {"abc"}, "  a"},
        {"%.5s", {"abc"}, "abc"},
        {"%.0s", {"abc"}, ""},
        {"%-5s|", {"ab"}, "ab   |"},
        {"%05s", {"ab"}, "000ab"},
        {"%=6s|", {"ab"}, "  ab  |"},
        {"%s", {"馬"}, "馬"},
        // '*' takes width and precision from the arguments
        {"%*d", {4, 7}, "   7"},
        {"%.*d", {3, 7}, "007"},
        {"%*.*s", {4, 2, "abc"}, "  ab"},
        // size letters change nothing
        {"%ld %Fd %Nd", {1, 2, 3}, "1 2 3"},
        // characters
        {"%c%c", {'A', int8_t(-126)}, "A\x82"},
        // unknown letters are dropped and leave their argument
        {"%q%d", {9}, "9"},
        {"a%zb%d", {3}, "ab3"},
        // %h counts its width in two-byte units
        {"%6h|", {"アイ"}, "    アイ|"},
        {"%-6h|", {"アイ"}, "アイ    |"},
        // full-width digits
        {"%w", {12}, "１２"},
        {"%3w", {5}, "    ５"},
        {"%-3w|", {5}, "５    |"},
        {"%03w", {5}, "００５"},
        {"%+w", {5}, "＋５"},
        {"% w", {5}, "  ５"},
        {"%.2w", {5}, "０５"},
        {"%=3w|", {5}, "  ５  |"},
        {"%y", {7}, "７"},
        {"%y", {12}, "12"},
        {"%3y", {12}, " 12"},
        {"%2y", {3}, "  ３"},
        // amounts in units of 10,000 yen
        {"%k", {0}, "0万"},
        {"%k", {5}, "5万"},
        {"%k", {10000}, "1億"},
        {"%k", {12345}, "1億2345万"},
        {"%10k", {12345}, " 1億2345万"},
        {"%k", {-3}, " -3万"},
        {"%6k", {-3}, " -   3万"},
        {"%K", {12345}, "１億２３４５万"},
        {"%K", {-3}, "－３万"},
        {"%k", {int32_t(0x80000000u)}, " -214748億3648万"},
        {"%-8k|", {5}, "     5万|"},
        // a format that asks for more arguments than it has reads zeros
        {"%d/%s/%d", {1}, "1//0"},
        // a format ending inside a conversion stops there
        {"ab%-5", {1}, "ab"},
    };
    for (const Case& c : cases) {
        const std::string got = Format(c.format, c.args);
        EXPECT_EQ(got, c.expected) << "format " << c.format << ": got [" << Hex(got) << "] want ["
                                   << Hex(c.expected) << "]";
    }
}

TEST(FormattedPrintTest, CoreCountsEveryByteItProduces)
{
    std::string seen;
    const FormatArg list[] = {12345, "馬"};
    FormatArgs args(list, 2);
    const int32_t n = FormatCore([](void* ctx, int b) { static_cast<std::string*>(ctx)->push_back(char(b)); },
                                 &seen, "%10k%s", args);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(seen, " 1億2345万馬");
    EXPECT_EQ(args.Used(), 2u);
}

TEST(FormattedPrintTest, BufferIsBoundedAndNeverSplitsACharacter)
{
    // "あいう" is six bytes; a buffer of 6 holds five bytes and the NUL: two characters.
    char small[6];
    std::memset(small, 'x', sizeof small);
    EXPECT_EQ(FormatToBuffer(small, "%s", "あいう"), 4);
    EXPECT_EQ(std::string(small), "あい");

    // One byte of room left after "a" and a lead byte: the character is left out whole.
    char tiny[3];
    EXPECT_EQ(FormatToBuffer(tiny, "a%s", "あ"), 1);
    EXPECT_EQ(std::string(tiny), "a");

    // Single bytes fill the buffer exactly.
    char exact[4];
    EXPECT_EQ(FormatToBuffer(exact, "%d", 123456), 3);
    EXPECT_EQ(std::string(exact), "123");

    // Nothing at all fits but the NUL.
    char one[1] = {'x'};
    EXPECT_EQ(FormatToBuffer(one, "%d", 5), 0);
    EXPECT_EQ(one[0], 0);

    // Half-width bytes between double-byte ones keep the pairing: the cut falls after "１a".
    char mixed[5];
    EXPECT_EQ(FormatToBuffer(mixed, "%wa%w", 1, 2), 3);
    EXPECT_EQ(std::string(mixed), "１a");

    // Huge widths are cut and stay bounded by the buffer.
    char wide[16];
    EXPECT_EQ(FormatToBuffer(wide, "%*d", 2000000000, 1), 15);
    EXPECT_EQ(std::string(wide), std::string(15, ' '));
}

TEST(FormattedPrintTest, HalfWidthFlagAfterStringConversions)
{
    char buffer[32];
    g_HalfWidthText = 1;
    FormatToBuffer(buffer, "%s", "abc");
    EXPECT_EQ(g_HalfWidthText, 0);

    // While %h produces its bytes the flag is 1; the callback sees it.
    struct Probe {
        std::vector<int> flags;
    } probe;
    const FormatArg list[] = {"アイ", "x"};
    FormatArgs args(list, 2);
    FormatCore([](void* ctx, int) { static_cast<Probe*>(ctx)->flags.push_back(g_HalfWidthText); }, &probe,
               "%h%s", args);
    EXPECT_EQ(probe.flags, (std::vector<int>{1, 1, 1, 1, 0}));
    EXPECT_EQ(g_HalfWidthText, 0);

    // %y raises its own flag only while it runs.
    std::vector<int> small;
    const FormatArg seven[] = {7};
    FormatArgs sevenArgs(seven, 1);
    FormatCore([](void* ctx, int) { static_cast<std::vector<int>*>(ctx)->push_back(g_FormatSmallFullWidth); },
               &small, "%y.", sevenArgs);
    EXPECT_EQ(small, (std::vector<int>{1, 1, 0}));
}

}  // namespace
