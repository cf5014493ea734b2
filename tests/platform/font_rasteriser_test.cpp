// The FreeType rasteriser with the IPA fonts, checked coarsely so that a new FreeType version
// does not break it: where the ink of a few characters lies, the metrics of the em-box cell,
// vertical faces whose forms come upright after a quarter turn clockwise, faces kept once made.
#include "platform/font_rasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/test_font.h"

namespace {

// Shift-JIS names and codes (this file is UTF-8).
const std::string kGothic = plat::Utf8ToCp932("ＭＳ ゴシック");
const std::string kMincho = plat::Utf8ToCp932("ＭＳ 明朝");
constexpr uint16_t kHiraganaA = 0x82A0;  // あ
constexpr uint16_t kLongVowel = 0x815B;  // ー
constexpr uint16_t kFullStop = 0x8142;   // 。
constexpr uint16_t kKanji = 0x8ABF;      // 漢

struct Cell {
    int size;
    std::vector<uint8_t> rows;
    explicit Cell(int s) : size(s), rows(size_t((s + 7) / 8) * s) {}
    int RowBytes() const { return (size + 7) / 8; }
    bool Ink(int x, int y) const { return rows[size_t(y) * RowBytes() + x / 8] & (0x80 >> (x % 8)); }
    int Count(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Ink(x, y);
        return n;
    }
    int Count() const { return Count(0, 0, size, size); }
    // Turned a quarter clockwise: row r is column r read from the bottom up.
    Cell Clockwise() const {
        Cell out(size);
        for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c)
                if (Ink(r, size - 1 - c)) out.rows[size_t(r) * RowBytes() + c / 8] |= uint8_t(0x80 >> (c % 8));
        return out;
    }
};

Cell Draw(plat::FontFace* face, uint16_t code, int size) {
    Cell c(size);
    face->DrawCharacter(code, size, size, c.rows.data(), c.RowBytes());
    return c;
}

class FreeTypeTest : public ::testing::Test {
protected:
    plat::FontRasteriser& ft = plat::GetFreeTypeRasteriser();
};

TEST_F(FreeTypeTest, GothicMetricsAndInk) {
    plat::FontFace* face = ft.OpenFace(kGothic, 16, 8);
    EXPECT_EQ(face->Metrics().height, 16);
    EXPECT_EQ(face->Metrics().ascent, 14);
    EXPECT_EQ(face->Metrics().descent, 2);

    const Cell a = Draw(face, kHiraganaA, 16);
    // あ fills its cell: ink in every quadrant, some but not most of the pixels.
    EXPECT_GT(a.Count(), 30);
    EXPECT_LT(a.Count(), 140);
    EXPECT_GT(a.Count(0, 0, 8, 8), 3);
    EXPECT_GT(a.Count(8, 0, 16, 8), 3);
    EXPECT_GT(a.Count(0, 8, 8, 16), 3);
    EXPECT_GT(a.Count(8, 8, 16, 16), 3);

    // A half-width letter keeps to the left half of the cell, on the baseline.
    const Cell letter = Draw(face, 'A', 16);
    EXPECT_GT(letter.Count(0, 0, 8, 16), 10);
    EXPECT_EQ(letter.Count(8, 0, 16, 16), 0);
    EXPECT_GT(letter.Count(0, 11, 8, 14), 0);
    EXPECT_EQ(letter.Count(0, 14, 16, 16), 0);

    // The long-vowel mark is a horizontal stroke.
    const Cell bar = Draw(face, kLongVowel, 16);
    EXPECT_GT(bar.Count(0, 6, 16, 10), bar.Count() * 3 / 4);

    // The space, bytes that are no character and characters the font lacks (the user-defined
    // area) draw nothing, not a missing-glyph box.
    EXPECT_EQ(Draw(face, 0x8140, 16).Count(), 0);
    EXPECT_EQ(Draw(face, ' ', 16).Count(), 0);
    EXPECT_EQ(Draw(face, 0x80, 16).Count(), 0);
    EXPECT_EQ(Draw(face, 0x81FF, 16).Count(), 0);
    EXPECT_EQ(Draw(face, 0xF040, 16).Count(), 0);
    EXPECT_EQ(Draw(face, 0xF9FC, 16).Count(), 0);
    EXPECT_EQ(Draw(ft.OpenFace("@" + kGothic, 16, 8), 0xF040, 16).Count(), 0);
}

TEST_F(FreeTypeTest, SizesAndFacesAreKept) {
    plat::FontFace* gothic16 = ft.OpenFace(kGothic, 16, 8);
    EXPECT_EQ(ft.OpenFace(kGothic, 16, 8), gothic16);
    plat::FontFace* gothic80 = ft.OpenFace(kGothic, 80, 40);
    EXPECT_NE(gothic80, gothic16);
    EXPECT_EQ(gothic80->Metrics().height, 80);
    const Cell big = Draw(gothic80, kHiraganaA, 80);
    EXPECT_GT(big.Count(), 16 * 30);
    // Drawing at one size leaves the other's size alone.
    EXPECT_EQ(Draw(gothic16, kHiraganaA, 16).rows, Draw(ft.OpenFace(kGothic, 16, 8), kHiraganaA, 16).rows);

    plat::FontFace* mincho = ft.OpenFace(kMincho, 32, 16);
    EXPECT_NE(Draw(mincho, kKanji, 32).rows, Draw(ft.OpenFace(kGothic, 32, 16), kKanji, 32).rows);
    EXPECT_GT(Draw(mincho, kKanji, 32).Count(), 100);
}

TEST_F(FreeTypeTest, VerticalFacesComeUprightAfterAClockwiseTurn) {
    plat::FontFace* across = ft.OpenFace(kGothic, 32, 16);
    plat::FontFace* down = ft.OpenFace("@" + kGothic, 32, 16);
    ASSERT_NE(across, down);

    // A character without a vertical form is the same glyph, turned.
    EXPECT_EQ(Draw(down, kHiraganaA, 32).Clockwise().rows, Draw(across, kHiraganaA, 32).rows);

    // The long-vowel mark stands as a vertical stroke.
    const Cell bar = Draw(down, kLongVowel, 32).Clockwise();
    EXPECT_GT(bar.Count(12, 0, 20, 32), bar.Count() * 3 / 4);

    // The full stop moves from the bottom-left to the top-right of its cell.
    const Cell stopAcross = Draw(across, kFullStop, 32);
    const Cell stopDown = Draw(down, kFullStop, 32).Clockwise();
    EXPECT_GT(stopAcross.Count(0, 16, 16, 32), stopAcross.Count() * 3 / 4);
    EXPECT_GT(stopDown.Count(16, 0, 32, 16), stopDown.Count() * 3 / 4);

    // Single bytes are drawn as in the horizontal face.
    EXPECT_EQ(Draw(down, 'A', 32).rows, Draw(across, 'A', 32).rows);
}

// A face keeps the cells it has drawn: the same character in the same cell comes back with the
// same bits over whatever the buffer held, and a cell of another width, height or row length is
// drawn for itself (the same ink where the two cells overlap).
TEST_F(FreeTypeTest, ACellDrawnAgainIsTheCellDrawnFirst) {
    struct Shape {
        int width, height, rowBytes;
    };
    // Each row's shapes are asked in turn, the first of each new to the face (a size of its own).
    const Shape shapes[][3] = {
        {{24, 24, 3}, {24, 24, 5}, {12, 24, 2}},
        {{24, 24, 4}, {24, 20, 4}, {16, 24, 4}},
    };
    const uint16_t codes[] = {kHiraganaA, kKanji, 'A', kLongVowel, 0x8140, 0x81FF};
    for (const std::string& name : {kGothic, "@" + kGothic}) {
        plat::FontFace* face = ft.OpenFace(name, 24, 12);
        for (const auto& row : shapes)
            for (uint16_t code : codes) {
                std::vector<std::vector<uint8_t>> first;
                for (const Shape& shape : row) {
                    std::vector<uint8_t> cell(size_t(shape.rowBytes) * shape.height, 0xA5);
                    face->DrawCharacter(code, shape.width, shape.height, cell.data(), shape.rowBytes);
                    std::vector<uint8_t> again(cell.size(), 0x5A);
                    face->DrawCharacter(code, shape.width, shape.height, again.data(), shape.rowBytes);
                    EXPECT_EQ(again, cell) << name.size() << " code " << code << " cell " << shape.width << "x"
                                           << shape.height << " rows of " << shape.rowBytes;
                    // Nothing lies outside the cell's width.
                    for (int y = 0; y < shape.height; ++y)
                        for (int x = shape.width; x < 8 * shape.rowBytes; ++x)
                            ASSERT_FALSE(cell[size_t(y) * shape.rowBytes + x / 8] & (0x80 >> (x % 8)))
                                << "code " << code << " at " << x << "," << y << " of a cell " << shape.width << " wide";
                    first.push_back(cell);
                }
                // Where the first cell and another overlap they hold the same ink.
                const Shape& a = row[0];
                for (size_t k = 1; k < std::size(row); ++k) {
                    const Shape& b = row[k];
                    for (int y = 0; y < std::min(a.height, b.height); ++y)
                        for (int x = 0; x < std::min(a.width, b.width); ++x) {
                            const bool inkA = first[0][size_t(y) * a.rowBytes + x / 8] & (0x80 >> (x % 8));
                            const bool inkB = first[k][size_t(y) * b.rowBytes + x / 8] & (0x80 >> (x % 8));
                            ASSERT_EQ(inkA, inkB) << "code " << code << " at " << x << "," << y;
                        }
                }
            }
    }
}

TEST(TestFontTest, InstalledInPlaceOfFreeType) {
    EXPECT_EQ(&plat::GetFontRasteriser(), &plat::GetFreeTypeRasteriser());
    {
        plat::ScopedTestFont font;
        EXPECT_EQ(&plat::GetFontRasteriser(), &font.font());
        plat::FontFace* face = plat::GetFontRasteriser().OpenFace(kGothic, 16, 8);
        EXPECT_EQ(plat::GetFontRasteriser().OpenFace(kGothic, 16, 8), face);
        // Distinct codes give distinct glyphs; spaces are blank.
        EXPECT_NE(Draw(face, 0x82A0, 16).rows, Draw(face, 0x82A2, 16).rows);
        EXPECT_EQ(Draw(face, 0x8140, 16).Count(), 0);
        EXPECT_EQ(Draw(face, 'A', 16).Count(8, 0, 16, 16), 0);
        // The vertical face turns its double-byte glyphs the same way as FreeType's.
        plat::FontFace* down = plat::GetFontRasteriser().OpenFace("@" + kGothic, 16, 8);
        EXPECT_EQ(Draw(down, 0x82A0, 16).Clockwise().rows, Draw(face, 0x82A0, 16).rows);
        EXPECT_EQ(font.font().FaceCount(), 2);
    }
    EXPECT_EQ(&plat::GetFontRasteriser(), &plat::GetFreeTypeRasteriser());
}

}  // namespace
