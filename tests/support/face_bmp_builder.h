// BMP files made by the tests (and the face-picture fuzz seeds): a 24-bit picture of 240 x 240
// by default, every header field and the pixel bytes open to change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct FaceBmp {
    int32_t width = 240;
    int32_t height = 240;  // negative: rows stored top-down
    uint16_t bitCount = 24;
    uint32_t infoSize = 40;
    uint32_t compression = 0;
    uint16_t type = 0x4D42;
    // The pixel at (x, y), y counted from the top: blue, green, red.
    std::function<void(int32_t x, int32_t y, uint8_t bgr[3])> colour = [](int32_t x, int32_t y, uint8_t bgr[3]) {
        bgr[0] = uint8_t(x);
        bgr[1] = uint8_t(y);
        bgr[2] = uint8_t(x + y);
    };

    // The file: both headers, any header bytes beyond 40 (zero), then the rows (bottom row
    // first when the height is positive), each 4-byte aligned.
    std::vector<uint8_t> Bytes() const
    {
        const int32_t rows = height < 0 ? -height : height;
        const uint32_t bytesPerPixel = bitCount / 8 ? bitCount / 8 : 1;
        const uint32_t rowBytes = (uint32_t(width) * bytesPerPixel + 3) & ~3u;
        const uint32_t offset = 14 + infoSize;
        std::vector<uint8_t> b(offset + rowBytes * uint32_t(rows));
        const auto put16 = [&](size_t at, uint32_t v) {
            b[at] = uint8_t(v);
            b[at + 1] = uint8_t(v >> 8);
        };
        const auto put32 = [&](size_t at, uint32_t v) {
            put16(at, v & 0xFFFF);
            put16(at + 2, v >> 16);
        };
        put16(0, type);
        put32(2, uint32_t(b.size()));
        put32(10, offset);
        put32(14, infoSize);
        put32(18, uint32_t(width));
        put32(22, uint32_t(height));
        put16(26, 1);
        put16(28, bitCount);
        put32(30, compression);
        put32(34, rowBytes * uint32_t(rows));
        for (int32_t y = 0; y < rows; ++y) {
            const int32_t fileRow = height < 0 ? y : rows - 1 - y;
            for (int32_t x = 0; x < width; ++x) {
                uint8_t bgr[3];
                colour(x, y, bgr);
                uint8_t* p = b.data() + offset + size_t(fileRow) * rowBytes + size_t(x) * bytesPerPixel;
                for (uint32_t k = 0; k < bytesPerPixel && k < 3; ++k) p[k] = bgr[k];
            }
        }
        return b;
    }
};
