/*
 * Draws glyphs from the character code alone. OpenFace finds or makes the face for a name, height
 * and width, and the face's DrawCharacter clears the caller's rows and plots the pattern into them
 * through Set, which clips. The rasteriser's map owns the faces, and each face holds a reference
 * back to it for the shared drawing count, so a face must not be used after its rasteriser is
 * gone.
 */
#include "platform/test_font.h"

#include <cstring>
#include <vector>

namespace plat {

class TestFontFace : public FontFace {
public:
    TestFontFace(TestFontRasteriser& owner, int height, int width, bool vertical)
        : owner_(owner), vertical_(vertical) {
        metrics_.height = height;
        metrics_.descent = height / 8;
        metrics_.ascent = height - metrics_.descent;
        metrics_.averageWidth = width;
        metrics_.maxWidth = 2 * width;
    }

    const FontMetrics& Metrics() const override { return metrics_; }

    void DrawCharacter(uint16_t code, int width, int height, uint8_t* rows, int rowBytes) override {
        if (width <= 0 || height <= 0 || rowBytes <= 0) return;
        // Clearing and counting come before the test for blanks, so a space still gives zeroed
        // rows and adds one to the count.
        std::memset(rows, 0, size_t(rowBytes) * height);
        ++owner_.drawCount_;
        if (code == 0 || code == 0x20 || code == 0x8140) return;
        const bool wide = code >= 0x100;
        const int cw = wide ? width : width / 2;
        if (!(vertical_ && wide)) {
            Pattern(code, cw, height, [&](int x, int y) { Set(rows, rowBytes, width, height, x, y); });
            return;
        }
        // Upright pattern turned a quarter anticlockwise: cell (x, y) shows upright (w-1-y, x).
        Pattern(code, cw, height, [&](int ux, int uy) { Set(rows, rowBytes, width, height, uy, width - 1 - ux); });
    }

private:
    // One bit per pixel, leftmost in the high bit: x = 10 sets 0x20 in byte 1 of the row. A row
    // too short for the cell loses its right-hand pixels instead of spilling into the next row.
    static void Set(uint8_t* rows, int rowBytes, int width, int height, int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height || x >= rowBytes * 8) return;
        rows[size_t(y) * rowBytes + (x >> 3)] |= uint8_t(0x80 >> (x & 7));
    }

    // A frame one pixel inside the cell, a 2x2 mark in its top-left corner and the code's
    // bits (16 for a double-byte code, 8 for a byte) row by row inside, from the most
    // significant.
    template <typename Plot>
    static void Pattern(uint16_t code, int w, int h, Plot plot) {
        if (w < 3 || h < 3) {
            plot(0, 0);
            return;
        }
        for (int x = 1; x <= w - 2; ++x) {
            plot(x, 1);
            plot(x, h - 2);
        }
        for (int y = 1; y <= h - 2; ++y) {
            plot(1, y);
            plot(w - 2, y);
        }
        plot(3, 3);
        plot(4, 3);
        plot(3, 4);
        plot(4, 4);
        const int bits = code >= 0x100 ? 16 : 8;
        // At least 1, since it divides below. With w = 16 it is 10, so bit 12 lands at x = 5, y =
        // 7.
        const int across = w - 6 > 1 ? w - 6 : 1;
        for (int i = 0; i < bits; ++i) {
            if (!(code & (1u << (bits - 1 - i)))) continue;
            const int x = 3 + i % across, y = 6 + i / across;
            if (x <= w - 3 && y <= h - 3) plot(x, y);
        }
    }

    TestFontRasteriser& owner_;
    bool vertical_;
    FontMetrics metrics_;
};

FontFace* TestFontRasteriser::OpenFace(std::string_view nameSjis, int height, int width) {
    const bool vertical = !nameSjis.empty() && nameSjis[0] == '@';
    auto key = std::make_tuple(std::string(nameSjis), height, width);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    auto face = std::make_unique<TestFontFace>(*this, height, width, vertical);
    // Taken before the move empties `face`; the map's entry keeps the object at this address.
    FontFace* result = face.get();
    faces_.emplace(key, std::move(face));
    return result;
}

}  // namespace plat
