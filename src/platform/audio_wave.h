// Inside the platform layer: reading wave files into the one sample format the mixer works
// in (mono, signed 16-bit, kMixRate samples a second).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

inline constexpr int kMixRate = 22050;

// What the header of a wave file says, before any conversion.
struct WaveFormat {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    size_t frames = 0;
};

// Reads a RIFF WAVE image of PCM samples (8 or 16 bits, mono or stereo, 4,000..96,000 Hz)
// and converts it to the mixer's format. Anything else, or a header that claims more than
// the image holds, gives false with `out` empty: a damaged file plays nothing.
bool DecodeWave(const uint8_t* data, size_t size, std::vector<int16_t>& out, WaveFormat* format = nullptr);

// The same for a file of this machine (a path, not a game file name).
bool LoadWaveFile(const std::string& path, std::vector<int16_t>& out, WaveFormat* format = nullptr);

}  // namespace plat
