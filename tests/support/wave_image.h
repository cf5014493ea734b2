// Wave files' images written by hand, also with the faults a reader must refuse: a format
// chunk of any length, a wrong block size, an odd-sized chunk before the samples.
#pragma once

#include <cstdint>
#include <vector>

struct WaveParams {
    uint16_t tag = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    int16_t align = -1;  // -1: the right one
    uint32_t fmtLength = 16;
    std::vector<uint8_t> samples;
    bool extraChunk = false;  // an odd-sized chunk before the data
};

std::vector<uint8_t> WaveImage(const WaveParams& wave);
// 16-bit samples as the bytes of a data chunk.
std::vector<uint8_t> Samples16(const std::vector<int16_t>& samples);
