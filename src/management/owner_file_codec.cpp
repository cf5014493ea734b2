// The owner file's seal and keystream. Kept apart from the building and the file dialogs so
// that the fuzz target of the file path links it with the database alone.
#include <cstring>

#include "framework/random.h"
#include "management/owner_file.h"

namespace {

constexpr uint32_t kChecksumBits = 0x1FFF'FFFFu;
constexpr uint32_t kPart1Mask = 0x3FFu << 22;  // checksum bits 0-9
constexpr uint32_t kPart2Mask = 0x7FFu << 21;  // checksum bits 10-20

uint32_t CodecWord32(const uint8_t* at)
{
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

void PutWord32(uint8_t* at, uint32_t v) { std::memcpy(at, &v, 4); }

// The three parts taken out of the image (left cleared) and put together.
uint32_t TakeOutChecksum(uint8_t* image)
{
    const uint32_t flags = CodecWord32(image + kOwnerImageFlags), skills = CodecWord32(image + kOwnerImageSkills);
    const uint32_t stored = (flags & kPart1Mask) >> 22 | (skills & kPart2Mask) >> 21 << 10 |
                            uint32_t(image[kOwnerImageChecksum3]) << 21;
    PutWord32(image + kOwnerImageFlags, flags & ~kPart1Mask);
    PutWord32(image + kOwnerImageSkills, skills & ~kPart2Mask);
    image[kOwnerImageChecksum3] = 0;
    return stored;
}

uint32_t XorOfWords(const uint8_t* image, size_t n)
{
    uint32_t x = 0;
    for (size_t i = 0; i + 4 <= n; i += 4) x ^= CodecWord32(image + i);
    return x & kChecksumBits;
}

void ApplyKeystream(uint8_t* image, size_t n)
{
    for (size_t i = 0; i + 2 <= n; i += 2) {
        const uint16_t key = uint16_t(RandomNext());
        uint16_t w;
        std::memcpy(&w, image + i, 2);
        w ^= key;
        std::memcpy(image + i, &w, 2);
    }
}

}  // namespace

void SealOwnerFile(uint8_t* image, size_t n)
{
    if (n != kOwnerImageSize) return;
    TakeOutChecksum(image);
    const uint32_t c = XorOfWords(image, n);
    PutWord32(image + kOwnerImageFlags, CodecWord32(image + kOwnerImageFlags) | (c & 0x3FF) << 22);
    PutWord32(image + kOwnerImageSkills, CodecWord32(image + kOwnerImageSkills) | (c >> 10 & 0x7FF) << 21);
    image[kOwnerImageChecksum3] = uint8_t(c >> 21);
}

int VerifyOwnerFileChecksum(uint8_t* image, size_t n)
{
    if (n != kOwnerImageSize) return 0;
    const uint32_t stored = TakeOutChecksum(image);
    return stored == XorOfWords(image, n) ? 1 : 0;
}

void ScrambleOwnerFile(uint8_t* image, size_t n)
{
    if (n != kOwnerImageSize) return;
    const uint16_t seed = uint16_t(RandomNext());
    RandomSeed(seed);
    ApplyKeystream(image, n);
    std::memcpy(image + kOwnerImageSeed, &seed, 2);
}

void UnscrambleOwnerFile(uint8_t* image, size_t n)
{
    if (n != kOwnerImageSize) return;
    uint16_t seed;
    std::memcpy(&seed, image + kOwnerImageSeed, 2);
    RandomSeed(seed);
    ApplyKeystream(image, n);
    std::memset(image + kOwnerImageSeed, 0, 2);
}

void EncodeOwnerFile(uint8_t* image, size_t n)
{
    SealOwnerFile(image, n);
    ScrambleOwnerFile(image, n);
}

int DecodeOwnerFile(uint8_t* image, size_t n)
{
    // Another size is no owner file: refused before its bytes or the generator are touched.
    if (n != kOwnerImageSize) return 0;
    UnscrambleOwnerFile(image, n);
    return VerifyOwnerFileChecksum(image, n);
}
