/*
 * Builds a wave file in memory, byte by byte and little-endian. WaveImage writes the header fields
 * as the parameters give them, unchecked, so a test can ask for a malformed file; Samples16 makes
 * the bytes for its data chunk.
 */
#include "support/wave_image.h"

namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutId(std::vector<uint8_t>& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(id[i]));
}

}  // namespace

std::vector<uint8_t> WaveImage(const WaveParams& s) {
    std::vector<uint8_t> b;
    PutId(b, "RIFF");
    Put32(b, 0);  // the RIFF size, below
    PutId(b, "WAVE");
    PutId(b, "fmt ");
    Put32(b, s.fmtLength);
    Put16(b, s.tag);
    Put16(b, s.channels);
    Put32(b, s.rate);
    Put32(b, s.rate * s.channels * s.bits / 8);
    Put16(b, s.align >= 0 ? static_cast<uint32_t>(s.align) : static_cast<uint32_t>(s.channels * s.bits / 8));
    Put16(b, s.bits);
    // Sixteen bytes of the chunk are already written: a length of 18 adds two zeros, one below 16
    // adds nothing.
    for (uint32_t i = 16; i < s.fmtLength; ++i) b.push_back(0);
    if (s.extraChunk) {
        PutId(b, "LIST");
        Put32(b, 3);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // padded to even
    }
    PutId(b, "data");
    Put32(b, static_cast<uint32_t>(s.samples.size()));
    b.insert(b.end(), s.samples.begin(), s.samples.end());
    // The size leaves out the RIFF id and itself: four sample bytes after the plain 44-byte header
    // give 48 - 8 = 40.
    const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return b;
}

std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    for (int16_t s : samples) Put16(b, static_cast<uint16_t>(s));
    return b;
}
