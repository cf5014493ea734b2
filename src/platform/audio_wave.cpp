/*
 * Turns a wave file into the mixer's samples in stages: the header is checked, the chunks are
 * walked to find the format and the data, stereo is averaged to mono, and the result is resampled
 * when its rate differs from kMixRate. LoadWaveFile reads the whole file into memory and hands it
 * to DecodeWave. Both clear their outputs first, so an early return leaves no samples or format
 * from a previous call.
 */
#include "platform/audio_wave.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace plat {

namespace {

// Larger files are not sound effects or music of this program; refusing them keeps a damaged
// size field from asking for gigabytes.
constexpr size_t kMaxFileBytes = 64u << 20;

// Built byte by byte, so the address needs no alignment and the host's byte order doesn't matter.
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// One sample of one frame as a signed 16-bit value.
int SampleAt(const uint8_t* frame, int channel, int bits) {
    // 8-bit samples are unsigned around 128: 0 becomes -32,768, 128 becomes 0 and 255 becomes
    // 32,512.
    if (bits == 8) return (static_cast<int>(frame[channel]) - 128) * 256;
    return static_cast<int16_t>(Le16(frame + 2 * channel));
}

}  // namespace

bool DecodeWave(const uint8_t* data, size_t size, std::vector<int16_t>& out, WaveFormat* format) {
    out.clear();
    if (format) *format = WaveFormat{};
    if (!data || size < 12 || size > kMaxFileBytes) return false;
    if (std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return false;

    // The RIFF size may be larger than the file (a cut-off copy); only what is there is read.
    size_t end = static_cast<size_t>(Le32(data + 4)) + 8;
    if (end > size) end = size;

    WaveFormat f;
    bool haveFormat = false;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    size_t at = 12;
    while (at + 8 <= end) {
        const uint8_t* chunk = data + at;
        size_t length = Le32(chunk + 4);
        size_t body = at + 8;
        // The loop condition keeps body within end, so the subtraction can't wrap, while adding a
        // huge length to body could on a 32-bit size_t.
        if (length > end - body) return false;  // a chunk that runs past the file
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16) return false;
            uint16_t tag = Le16(data + body);
            f.channels = Le16(data + body + 2);
            f.rate = static_cast<int>(Le32(data + body + 4));
            uint16_t align = Le16(data + body + 12);
            f.bits = Le16(data + body + 14);
            // The sub-format starts 24 bytes in, so 26 are needed to read its first two. A shorter
            // chunk keeps 0xFFFE and is refused below.
            if (tag == 0xFFFE && length >= 26) tag = Le16(data + body + 24);  // extensible: sub-format
            if (tag != 1) return false;
            if (f.channels < 1 || f.channels > 2) return false;
            if (f.bits != 8 && f.bits != 16) return false;
            if (f.rate < 4000 || f.rate > 96000) return false;
            if (align != f.channels * f.bits / 8) return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = data + body;
            sampleBytes = length;
        }
        // RIFF pads chunks to an even length: after a 5-byte body the next header starts 6 bytes
        // on.
        at = body + length + (length & 1);
    }
    if (!haveFormat || !samples) return false;

    const size_t frameBytes = static_cast<size_t>(f.channels * f.bits / 8);
    // An incomplete last frame is dropped: 10 bytes of 4-byte frames give 2 frames.
    f.frames = sampleBytes / frameBytes;
    if (f.frames == 0) return false;

    // Mono at the source rate first, then to the mixing rate by linear interpolation.
    std::vector<int16_t> mono(f.frames);
    for (size_t i = 0; i < f.frames; ++i) {
        const uint8_t* frame = samples + i * frameBytes;
        int v = SampleAt(frame, 0, f.bits);
        if (f.channels == 2) v = (v + SampleAt(frame, 1, f.bits)) / 2;
        mono[i] = static_cast<int16_t>(v);
    }
    if (f.rate == kMixRate) {
        out = std::move(mono);
    } else {
        // 1,000 frames at 44,100 Hz become 500. A single frame at 96,000 Hz would round to 0, so
        // one sample is kept.
        uint64_t n = static_cast<uint64_t>(f.frames) * kMixRate / static_cast<uint64_t>(f.rate);
        if (n == 0) n = 1;
        out.resize(static_cast<size_t>(n));
        for (uint64_t i = 0; i < n; ++i) {
            // Source position in 1/65536ths of a frame.
            uint64_t pos = (i * static_cast<uint64_t>(f.rate) << 16) / kMixRate;
            // From 11,025 Hz, output sample 3 has pos 98,304: k is 1 and frac 32,768, halfway
            // between source frames 1 and 2. Past the last frame there is no neighbour, so its own
            // value is used.
            size_t k = static_cast<size_t>(pos >> 16);
            int64_t frac = static_cast<int64_t>(pos & 0xFFFF);
            int a = mono[k];
            int b = k + 1 < mono.size() ? mono[k + 1] : a;
            out[static_cast<size_t>(i)] = static_cast<int16_t>(a + ((b - a) * frac >> 16));
        }
    }
    if (format) *format = f;
    return true;
}

bool LoadWaveFile(const std::string& path, std::vector<int16_t>& out, WaveFormat* format) {
    out.clear();
    if (format) *format = WaveFormat{};
    std::FILE* file = OpenRegularFileForReading(path);
    if (!file) return false;
    std::vector<uint8_t> bytes;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(file) : -1;
    // The size is checked before the buffer is allocated; ftell's -1 on failure is refused here
    // too.
    ok = ok && size > 0 && static_cast<size_t>(size) <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    }
    std::fclose(file);
    return ok && DecodeWave(bytes.data(), bytes.size(), out, format);
}

}  // namespace plat
