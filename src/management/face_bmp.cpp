#include "management/face_bmp.h"

#include <cstring>

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;
constexpr size_t kRowBytes = 720;  // 240 pixels of 3 bytes: already a multiple of 4
constexpr uint16_t kBmpType = 0x4D42;

uint32_t Word16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Word32(const uint8_t* p) { return Word16(p) | Word16(p + 2) << 16; }

}  // namespace

int DecodeFacePictureBmp(const uint8_t* data, size_t size, uint16_t* pixels, bool* holdsBlack)
{
    if (holdsBlack) *holdsBlack = false;
    // Both headers must be there whole before a field of them counts.
    if (!data || size < kFileHeaderBytes + kInfoHeaderBytes) return kFaceBmpNot24Bit;
    const uint8_t* info = data + kFileHeaderBytes;
    const uint32_t bitCount = Word16(info + 14);
    if (bitCount == 8) return kFaceBmp8Bit;
    if (bitCount != 24) return kFaceBmpNot24Bit;
    // A negative height (top-down rows) is no height of 240.
    if (int32_t(Word32(info + 8)) != kFacePictureSide) return kFaceBmpBadHeight;
    if (int32_t(Word32(info + 4)) != kFacePictureSide) return kFaceBmpBadWidth;
    if (Word16(data) != kBmpType) return kFaceBmpNot24Bit;
    // The pixels lie where the header says, uncompressed, and all of them in the file.
    const uint32_t infoSize = Word32(info);
    const uint32_t compression = Word32(info + 16);
    const uint64_t offset = Word32(data + 10);
    if (infoSize < kInfoHeaderBytes || compression != 0) return kFaceBmpNot24Bit;
    // The pixels start after the header the file declares, however long it is.
    if (offset < kFileHeaderBytes + uint64_t(infoSize) || offset + kRowBytes * kFacePictureSide > size)
        return kFaceBmpNot24Bit;

    bool black = false;
    for (int32_t row = 0; row < kFacePictureSide; ++row) {
        // The file keeps the bottom row first.
        const uint8_t* in = data + offset + size_t(kFacePictureSide - 1 - row) * kRowBytes;
        uint16_t* out = pixels + size_t(row) * kFacePictureSide;
        for (int32_t x = 0; x < kFacePictureSide; ++x, in += 3) {
            const uint8_t blue = in[0], green = in[1], red = in[2];
            uint16_t p = uint16_t((red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3));
            if (red == 0 && green == 0 && blue == 0) black = true;
            else if (p == 0) p = kDarkestGrey;
            out[x] = p;
        }
    }
    if (holdsBlack) *holdsBlack = black;
    return kFaceBmpLoaded;
}

void MakeBlackVisible(uint16_t* pixels)
{
    for (size_t i = 0; i < kFacePicturePixels; ++i)
        if (pixels[i] == 0) pixels[i] = kDarkestGrey;
}
