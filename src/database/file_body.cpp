#include "database/file_body.h"

#include <cstring>

#include "framework/random.h"

namespace {

// XORs length bytes from `in` into `out` (they may be the same buffer) with the two keystreams.
void ApplyKeystream(const uint8_t* in, uint8_t* out, uint32_t length, uint16_t seed)
{
    uint32_t k = seed;
    const uint32_t dwords = length / 4;
    for (uint32_t i = 0; i < dwords; ++i) {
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
    const auto* p = static_cast<const uint8_t*>(data);
    uint32_t sum = 0;
    for (uint32_t i = 0; i + 1 < length; i += 2) sum += uint32_t(p[i]) | uint32_t(p[i + 1]) << 8;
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
