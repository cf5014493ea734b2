// The face picture of a BMP file: exactly 240 x 240 pixels at 24 bits, uncompressed, turned
// into the program's 16-bit pixels. The decoder reads only the bytes it is given, so that any
// file, damaged or of another kind, is refused with its reason.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int32_t kFacePictureSide = 240;
inline constexpr size_t kFacePicturePixels = size_t(kFacePictureSide) * kFacePictureSide;
// The darkest grey that is not transparent: pure black is pixel 0, which faces skip.
inline constexpr uint16_t kDarkestGrey = 1057;

// The results of loading a face picture, in their order.
enum FaceBmpResult : int {
    kFaceBmpCancelled = 0,   // the dialog was cancelled
    kFaceBmpUnreadable = 1,  // the file cannot be opened or read
    kFaceBmp8Bit = 2,
    kFaceBmpNot24Bit = 3,    // or no BMP picture, or a damaged one
    kFaceBmpBadHeight = 4,   // also a picture stored top-down
    kFaceBmpBadWidth = 5,
    kFaceBmpLoaded = 6,
};

// The picture of a whole BMP file into `pixels` (kFacePicturePixels, top row first), its pure
// black pixels 0 (then *holdsBlack is set) and other pixels that would come out 0 the darkest
// grey. Results 2..6; `pixels` is written only on 6.
int DecodeFacePictureBmp(const uint8_t* data, size_t size, uint16_t* pixels, bool* holdsBlack);
// Every 0 pixel (the pure black) turned into the darkest grey.
void MakeBlackVisible(uint16_t* pixels);
