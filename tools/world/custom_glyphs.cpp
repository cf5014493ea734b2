// The stage of the custom glyphs, FRLDATAG.FRL: the glyphs of the codes no font has, 39 of
// 16 x 16 for JIS
// 0x7621..0x7647, then 0x7635..0x7638 again at 24 x 24, 32 x 32 and 12 x 12 (2,144 bytes).
//
//   0x7621..0x7634  the numbers 1..20 in rounded squares (horse numbers)
//   0x7635..0x7638  the Roman numerals I, II, III and VI (the grades of "ＧⅠ", "ＧⅡ", "ＧⅢ")
//   0x763E..0x7640  the origin marks: 外 in a circle, 外 in a box, 地 in a box
//   the others      a small neutral square
//
// Glyphs are 1 bit a pixel, rows top to bottom, ceil(size / 8) bytes a row, most significant
// bit leftmost. The 16-pixel glyphs are drawn with one-pixel strokes: the text renderer
// widens default-font glyphs by one pixel to the left, and the gaps here leave room for that.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "database/custom_glyphs.h"
#include "stages.h"

namespace world {

namespace {

class Glyph {
public:
    explicit Glyph(int size) : size_(size), rowBytes_((size + 7) / 8), bits_(size_t(rowBytes_) * size, 0) {}

    void Set(int x, int y) {
        if (x < 0 || y < 0 || x >= size_ || y >= size_) return;
        bits_[size_t(y) * rowBytes_ + x / 8] |= uint8_t(0x80 >> (x % 8));
    }
    void Fill(int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) Set(x, y);
    }
    // A line t pixels thick (the brush's top-left follows the line).
    void Line(int x0, int y0, int x1, int y1, int t) {
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        int err = dx + dy;
        for (;;) {
            Fill(x0, y0, x0 + t - 1, y0 + t - 1);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x0 += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y0 += sy;
            }
        }
    }
    // The outline of a circle through the pixel centres at distance r from (cx, cy).
    void Circle(double cx, double cy, double r) {
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                if (std::fabs(d - r) < 0.5) Set(x, y);
            }
    }
    void Frame(int x0, int y0, int x1, int y1) {
        Fill(x0, y0, x1, y0);
        Fill(x0, y1, x1, y1);
        Fill(x0, y0, x0, y1);
        Fill(x1, y0, x1, y1);
    }
    // Rows of '#' and '.' at (x, y).
    void Picture(int x, int y, const char* const* rows, int count) {
        for (int r = 0; r < count; ++r)
            for (int c = 0; rows[r][c]; ++c)
                if (rows[r][c] == '#') Set(x + c, y + r);
    }
    const std::vector<uint8_t>& Bytes() const { return bits_; }

private:
    int size_;
    int rowBytes_;
    std::vector<uint8_t> bits_;
};

// Digits of 4 x 7 with one-pixel strokes and two-pixel counters.
const char* const kDigits[10][7] = {
    {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."},
    {"..#.", ".##.", "..#.", "..#.", "..#.", "..#.", ".###"},
    {".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"},
    {"####", "...#", "..#.", ".##.", "...#", "#..#", ".##."},
    {"..#.", ".##.", "#.#.", "#.#.", "####", "..#.", "..#."},
    {"####", "#...", "###.", "...#", "...#", "#..#", ".##."},
    {".##.", "#...", "###.", "#..#", "#..#", "#..#", ".##."},
    {"####", "...#", "..#.", "..#.", ".#..", ".#..", ".#.."},
    {".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."},
    {".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."},
};

// 外 and 地 in 8 x 9.
const char* const kSoto[9] = {
    ".#....#.", ".###..#.", ".#.#..#.", "#..#..##", ".#.#..#.", "..#...#.", ".#....#.", "#.....#.", "......#.",
};
const char* const kChi[9] = {
    ".#....#.", ".#..#.#.", ".#..####", "###.#.##", ".#..#.##", ".#..#.#.", ".#.##...", "###.#..#", "....####",
};

// A rounded square over the whole cell: its sides are straight where the two digits of 10..20
// need the room.
Glyph NumberGlyph(int n) {
    Glyph g(16);
    g.Fill(3, 1, 12, 1);
    g.Fill(3, 14, 12, 14);
    g.Fill(0, 4, 0, 11);
    g.Fill(15, 4, 15, 11);
    g.Line(1, 3, 2, 2, 1);
    g.Line(13, 2, 14, 3, 1);
    g.Line(1, 12, 2, 13, 1);
    g.Line(13, 13, 14, 12, 1);
    if (n < 10) {
        g.Picture(6, 4, kDigits[n], 7);
    } else {
        g.Picture(3, 4, kDigits[n / 10], 7);
        g.Picture(9, 4, kDigits[n % 10], 7);
    }
    return g;
}

// I, II, III (stems 1..3) or VI (stems 0) at any size; strokes t pixels thick.
Glyph RomanGlyph(int size, int stems, int t) {
    Glyph g(size);
    const int top = size / 8, bottom = size - 1 - size / 8 - (t - 1);
    auto numeral = [&](int x0, int x1, int count) {
        g.Fill(x0, top, x1 + t - 1, top + t - 1);
        g.Fill(x0, bottom, x1 + t - 1, bottom + t - 1);
        // The bars reach past the outer stems like serifs.
        const int inset = (x1 - x0) / 5;
        for (int k = 0; k < count; ++k) {
            const int x = count == 1 ? (x0 + x1) / 2 : x0 + inset + (x1 - x0 - 2 * inset) * k / (count - 1);
            g.Fill(x, top, x + t - 1, bottom + t - 1);
        }
    };
    if (stems == 1) {
        numeral(size * 5 / 16, size * 10 / 16, 1);
    } else if (stems == 2) {
        numeral(size * 3 / 16, size * 12 / 16, 2);
    } else if (stems == 3) {
        numeral(size * 2 / 16, size * 13 / 16, 3);
    } else {
        const int vLeft = size * 1 / 16 + 1, vRight = size * 9 / 16, vMid = (vLeft + vRight) / 2;
        g.Line(vLeft, top, vMid, bottom, t);
        g.Line(vRight, top, vMid, bottom, t);
        numeral(size * 11 / 16, size * 14 / 16, 1);
    }
    return g;
}

Glyph MarkGlyph(int kind) {
    Glyph g(16);
    if (kind == 0) {
        g.Circle(7.5, 7.5, 6.5);
        g.Picture(4, 3, kSoto, 9);
    } else {
        g.Frame(1, 1, 14, 14);
        g.Picture(4, 3, kind == 1 ? kSoto : kChi, 9);
    }
    return g;
}

Glyph NeutralGlyph() {
    Glyph g(16);
    g.Frame(6, 6, 9, 9);
    return g;
}

void Append(std::vector<uint8_t>& out, const Glyph& g) {
    out.insert(out.end(), g.Bytes().begin(), g.Bytes().end());
}

}  // namespace

// Drawn, not drawn from the stream: the glyphs are the same in every world.
std::vector<OutputFile> MakeCustomGlyphs(StageContext&) {
    Bytes out;
    const int romanStems[4] = {1, 2, 3, 0};  // 0x7635 I, 0x7636 II, 0x7637 III, 0x7638 VI
    for (int code = 0x7621; code <= 0x7647; ++code) {
        const int i = code - 0x7621;
        if (i < 20) {
            Append(out, NumberGlyph(i + 1));
        } else if (code >= 0x7635 && code <= 0x7638) {
            Append(out, RomanGlyph(16, romanStems[code - 0x7635], 1));
        } else if (code >= 0x763E && code <= 0x7640) {
            Append(out, MarkGlyph(code - 0x763E));
        } else {
            Append(out, NeutralGlyph());
        }
    }
    const int sizes[3] = {24, 32, 12};
    const int thickness[3] = {2, 3, 1};
    for (int s = 0; s < 3; ++s)
        for (int k = 0; k < 4; ++k) Append(out, RomanGlyph(sizes[s], romanStems[k], thickness[s]));
    if (out.size() != kCustomGlyphFileSize)
        throw GenerationError("custom glyphs: " + std::to_string(out.size()) + " bytes instead of " +
                              std::to_string(kCustomGlyphFileSize));
    return {OutputFile{kCustomGlyphFileName, out}};
}

}  // namespace world
