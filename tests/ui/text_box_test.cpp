// The wrap rules that the dialogue window, the hover hints and other pages share, as one table
// of texts laid out character by character; the measured sizes and the line limits.
#include "ui/text_box.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Records "line:column" of each character that takes columns, and how many lines the text
// opened.
class Layout : public WrapSink {
public:
    // Stays empty when the text places nothing; otherwise the entries are parted by one space with
    // none at the ends, the exact format Places and Join must build for the comparison to hold.
    std::string places;
    // Counts NewLine calls, so it is both the zero-based line of the next character and the number
    // of new lines made.
    int line = 0;

    // The character's bytes are ignored: the table checks where characters land, not which ones
    // were passed.
    void Put(const char*, int32_t, int32_t column, int32_t width) override {
        // An escape reaches the sink with no width or not at all; either way it must leave no
        // entry.
        if (!width) return;
        if (!places.empty()) places += ' ';
        places += std::to_string(line) + ':' + std::to_string(column);
    }
    void NewLine() override { ++line; }
};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The places of n characters on one line from column `from`, `width` columns each.
std::string Places(int line, int from, int n, int width) {
    // Places(1, 0, 2, 2) gives "1:0 1:2": the second full-width character starts two columns after
    // the first.
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (!out.empty()) out += ' ';
        out += std::to_string(line) + ':' + std::to_string(from + i * width);
    }
    return out;
}

std::string Join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts) {
        // Skipping empty parts avoids a doubled space, which would fail the string comparison.
        if (p.empty()) continue;
        if (!out.empty()) out += ' ';
        out += p;
    }
    return out;
}

}  // namespace

TEST(WrapText, PlacesEveryCharacterByTheRules) {
    const std::string full32 = Repeat("あ", 32);  // a full line of 64 columns
    struct Case {
        const char* name;
        int32_t columns, start;
        std::string text, places;
        int lines;  // new lines made
    };
    const Case cases[] = {
        {"the 33rd full-width character starts a line", 64, 0, Repeat("あ", 33), Join({Places(0, 0, 32, 2), "1:0"}), 1},
        {"。 stays past the last column", 64, 0, full32 + "。い", Join({Places(0, 0, 32, 2), "0:64 1:0"}), 1},
        {"、 stays", 64, 0, full32 + "、", Join({Places(0, 0, 32, 2), "0:64"}), 0},
        {"！ stays", 64, 0, full32 + "！", Join({Places(0, 0, 32, 2), "0:64"}), 0},
        {"」 stays", 64, 0, full32 + "」", Join({Places(0, 0, 32, 2), "0:64"}), 0},
        {"】 stays", 64, 0, full32 + "】", Join({Places(0, 0, 32, 2), "0:64"}), 0},
        {"the voicing mark stays", 4, 0, "ABCD\xDE", "0:0 0:1 0:2 0:3 0:4", 0},
        {"「 does not hang", 64, 0, full32 + "「", Join({Places(0, 0, 32, 2), "1:0"}), 1},
        {"ー does not hang", 64, 0, full32 + "ー", Join({Places(0, 0, 32, 2), "1:0"}), 1},
        {"a line feed starts one line", 64, 0, "ABC\nDEF", "0:0 0:1 0:2 1:0 1:1 1:2", 1},
        {"a line feed at a line's start is skipped", 64, 0, "A\n\nB", "0:0 1:0", 1},
        {"a text ending in a line feed ends on the next line", 64, 0, "AB\n", "0:0 0:1", 1},
        {"a line feed first of all is skipped", 64, 0, "\nA", "0:0", 0},
        {"a line feed right after a wrap", 64, 0, Repeat("A", 64) + "\nB", Join({Places(0, 0, 64, 1), "1:0"}), 1},
        {"a digit run that fits stays", 10, 0, "ABCDEF1234", Places(0, 0, 10, 1), 0},
        {"a digit run that does not fit moves", 10, 0, "ABCDEFGH123", Join({Places(0, 0, 8, 1), Places(1, 0, 3, 1)}), 1},
        {"a full-width run moves", 10, 0, "ABCDEFG１２", Join({Places(0, 0, 7, 1), Places(1, 0, 2, 2)}), 1},
        {"a run longer than a line breaks", 10, 0, "AB123456789012",
         Join({"0:0 0:1", Places(1, 0, 10, 1), Places(2, 0, 2, 1)}), 2},
        {"a run at a line's start is not moved", 10, 0, "123456789012", Join({Places(0, 0, 10, 1), Places(1, 0, 2, 1)}), 1},
        {"digits within a run do not move again", 10, 0, "ABCDEFGH1 23", Join({Places(0, 0, 9, 1), "0:9 1:0 1:1"}), 1},
        {"an escape takes no columns", 10, 0, "ABCD\x1b" "C3EFGHIJK", Join({Places(0, 0, 10, 1), "1:0"}), 1},
        {"half-width kana take one column", 4, 0, "\xB1\xB2\xB3\xB4\xB5", "0:0 0:1 0:2 0:3 1:0", 1},
        {"from a start column", 64, 60, "あいう", "0:60 0:62 1:0", 1},
        {"a lead byte before the end ends the text", 64, 0, "AB\x82", "0:0 0:1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sink for each case, as its places and line count only ever grow.
        Layout layout;
        WrapText(c.text.c_str(), c.columns, c.start, layout);
        EXPECT_EQ(layout.places, c.places);
        // Checked apart from the places because "AB\n" opens a line that holds no character, which
        // only the count shows.
        EXPECT_EQ(layout.line, c.lines);
    }
}

TEST(WrapText, ColumnsAndLineLimitsOfAnArea) {
    // 528 is 64 x 8 + 16 and 96 is 10 x 8 + 16, the same relation of columns to pixels that the
    // measured widths below follow.
    EXPECT_EQ(WrapColumns(528), 64);
    EXPECT_EQ(WrapColumns(96), 10);
    struct Case {
        int32_t height, step, limit;
    };
    // Each limit is the height plus 4, rounded down to a multiple of the step: 116 gives 120, but
    // 115 gives only 100.
    const Case cases[] = {{120, 20, 120}, {116, 20, 120}, {115, 20, 100}, {20, 20, 20}, {15, 20, 0}, {36, 20, 40}, {40, 16, 32}};
    for (const Case& c : cases) EXPECT_EQ(LineLimit(c.height, c.step), c.limit) << c.height << " / " << c.step;
}

// The width is the widest line x 8 + 16, plus 10 when a mark stood past a full line; the height
// the last line's y plus the step.
TEST(TextBoxMeasure, WidthsAndHeights) {
    struct Case {
        std::string text;
        int32_t columns, step, width, height;
    };
    // "ABC" is 3 x 8 + 16 = 40 wide; 32 full-width characters and a hanging mark make 528 + 10 =
    // 538, still one line high. Empty text measures 16 by one step.
    const Case cases[] = {
        {"ABC", 64, 20, 40, 20},
        {"ABC\nABCDEF", 64, 20, 64, 40},
        {Repeat("あ", 33), 64, 20, 528, 40},
        {Repeat("あ", 32) + "。", 64, 20, 538, 20},
        {"AB\x1b" "C3CD", 64, 16, 48, 16},
        {"", 64, 20, 16, 20},
    };
    // One box serves all the cases, so a width of 48 after one of 538 also shows that no earlier
    // maximum is carried over.
    TextBox box;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // No case expects 0, so a size left unwritten fails.
        int32_t w = 0, h = 0;
        box.MeasureWrapped(c.text.c_str(), c.columns, c.step, w, h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}
