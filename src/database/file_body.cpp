#include "database/file_body.h"

#include <bit>
#include <cstring>

#include "framework/random.h"

namespace {

// XORs length bytes from `in` into `out` (they may be the same buffer) with the two keystreams.
// Two keystream dwords go into one 64-bit load and store (a save part runs to megabytes, and the
// sanitized tests check every access); the second comes from the same k as the first, by the
// step applied twice, so the two multiplications do not wait on each other.
void ApplyKeystream(const uint8_t* in, uint8_t* out, uint32_t length, uint16_t seed)
{
    static_assert(std::endian::native == std::endian::little, "the dwords are little-endian");
    uint32_t k = seed;
    const uint32_t dwords = length / 4;
    constexpr uint32_t kTwiceFactor = 1812433253u * 1812433253u;
    constexpr uint32_t kTwiceAdd = 1812433253u * 12345u + 12345u;
    uint32_t i = 0;
    for (; i + 2 <= dwords; i += 2) {
        const uint32_t k1 = NextKey32(k);
        k = k * kTwiceFactor + kTwiceAdd;
        uint64_t v;
        std::memcpy(&v, in + 4 * i, 8);
        v ^= uint64_t(k) << 32 | k1;
        std::memcpy(out + 4 * i, &v, 8);
    }
    if (i < dwords) {
        k = NextKey32(k);
        uint32_t v;
        std::memcpy(&v, in + 4 * i, 4);
        v ^= k;
        std::memcpy(out + 4 * i, &v, 4);
    }
    uint8_t b = uint8_t(seed);
    for (uint32_t j = 4 * dwords; j < length; ++j) {
        b = NextKey8(b);
        out[j] = uint8_t(in[j] ^ b);
    }
}

}  // namespace

uint32_t NextKey32(uint32_t k) { return k * 1812433253u + 12345u; }

uint8_t NextKey8(uint8_t b) { return uint8_t(b * 101u + 57u); }

uint16_t CheckSum16(const void* data, uint32_t length)
{
    // Four words per 64-bit load, summed in two 32-bit lanes: a lane gains two words, at most
    // 131070, a load, so 32768 loads fit in it before it is folded. Only the low 16 bits count.
    const auto* p = static_cast<const uint8_t*>(data);
    constexpr uint64_t kLanes = 0x0000FFFF0000FFFFull;
    const uint32_t quads = length / 8;
    uint32_t sum = 0;
    for (uint32_t done = 0; done < quads;) {
        const uint32_t end = quads - done > 32768u ? done + 32768u : quads;
        uint64_t lanes = 0;
        for (; done < end; ++done) {
            uint64_t v;
            std::memcpy(&v, p + 8 * size_t(done), 8);
            lanes += (v & kLanes) + (v >> 16 & kLanes);
        }
        sum += uint32_t(lanes) + uint32_t(lanes >> 32);
    }
    for (uint32_t i = 8 * quads; i + 1 < length; i += 2) sum += uint32_t(p[i]) | uint32_t(p[i + 1]) << 8;
    return uint16_t(sum);
}

void EncodeFileBody(const void* payload, void* destination, uint32_t length)
{
    auto* out = static_cast<uint8_t*>(destination);
    const uint16_t sum = CheckSum16(payload, length);
    const uint16_t seed = uint16_t(RandomNext());
    out[0] = uint8_t(sum);
    out[1] = uint8_t(sum >> 8);
    out[2] = uint8_t(seed);
    out[3] = uint8_t(seed >> 8);
    ApplyKeystream(static_cast<const uint8_t*>(payload), out + kFileBodyHeader, length, seed);
}

int DecodeFileBody(const void* container, void* destination, uint32_t length)
{
    const auto* in = static_cast<const uint8_t*>(container);
    const uint16_t stored = uint16_t(in[0] | in[1] << 8);
    const uint16_t seed = uint16_t(in[2] | in[3] << 8);
    ApplyKeystream(in + kFileBodyHeader, static_cast<uint8_t*>(destination), length, seed);
    return CheckSum16(destination, length) == stored ? 1 : 0;
}
