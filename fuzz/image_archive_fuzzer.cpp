// libFuzzer target: any bytes as an image archive and as a strip archive, read through the
// program's readers as the caches and the picture archives use them: an image archive's
// index is checked at open and its images read into buffers of the sizes it reports; a
// strip index is read and its pictures' strips read into buffers of their records' sizes.
// Nothing may be read or written outside those buffers.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/image_archive.h"
#include "framework/picture_archive.h"
#include "fuzz_support.h"

namespace {

constexpr uint32_t kLimit = 64;

void ReadImages(const char* path)
{
    ImageArchive images;
    if (!images.Open(path)) return;
    const uint32_t count = images.Count() < kLimit ? images.Count() : kLimit;
    for (uint32_t i = 0; i <= count; ++i) {
        int32_t w = -1, h = -1;
        const uint32_t size = images.GetImageInfo(i, &w, &h);
        if (w < 0 || h < 0 || uint64_t(w) * uint64_t(h) * 2 != size) __builtin_trap();
        std::vector<uint8_t> pixels(size);  // exactly the image: any overrun is caught
        if (images.ReadImage(i, pixels.data()) > size) __builtin_trap();
    }
}

void ReadStrips(const char* path)
{
    PackedArchive archive;
    if (!archive.bOpen(path)) return;
    const std::vector<StripIndexEntry> index = ReadStripIndex(archive);
    if (!index.empty() && index.size() >= size_t(archive.GetEntryCount())) __builtin_trap();  // a strip a record
    uint32_t pictures = 0;
    for (size_t k = 0; k < index.size() && pictures < kLimit; ++k) {
        if (k > 0 && index[k - 1].key == index[k].key) continue;
        ++pictures;
        if (FindStrip(index, index[k].key) > int32_t(k)) __builtin_trap();
        // The picture's run, read strip by strip as a picture is drawn.
        for (size_t s = k; s < index.size() && index[s].key == index[k].key; ++s) {
            const uint64_t bytes = uint64_t(index[s].width) * index[s].height * 2;
            if (bytes > PictureArchive::kStripBufferSize || archive.GetEntrySize(int(s + 1)) != bytes) continue;
            std::vector<uint8_t> strip(bytes);
            archive.ReadEntry(int(s + 1), strip.data());
        }
    }
    (void)FindStrip(index, 0xFFFFFFFFu);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = WriteScratchFile(data, size);
    if (path.empty()) return 0;
    ReadImages(path.c_str());
    ReadStrips(path.c_str());
    RemoveScratchFile();
    return 0;
}
