// libFuzzer target: any bytes as a face picture's BMP file, through the decoder the face import
// reads the chosen file with. It must refuse or decode cleanly, never reading outside the file.
#include <cstdint>
#include <vector>

#include "management/face_bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input in a buffer of its own size, so that a read past its end is seen.
    std::vector<uint8_t> file(data, data + size);
    std::vector<uint16_t> pixels(kFacePicturePixels);
    bool black = false;
    if (DecodeFacePictureBmp(file.data(), file.size(), pixels.data(), &black) == kFaceBmpLoaded && black)
        MakeBlackVisible(pixels.data());
    return 0;
}
