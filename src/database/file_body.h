// The container of the initial world files, the save parts and the trial progress file: the
// 16-bit sum of the plain payload's 16-bit words, a 16-bit seed, then the payload XORed with a
// keystream made from the seed. It keeps casual editors out and finds damage.
//
//   offset 0  checksum   sum of floor(L / 2) little-endian words, mod 65536 (an odd last
//                        byte is not summed)
//   offset 2  seed s     the low 16 bits of one draw of the game's random generator
//   offset 4  dwords     dword i XORed with k(i+1), k0 = s, k = k x 1812433253 + 12345
//   then      L mod 4    tail byte j XORed with b(j+1), b0 = s mod 256, b = b x 101 + 57
#pragma once

#include <cstdint>

inline constexpr uint32_t kFileBodyHeader = 4;

uint32_t NextKey32(uint32_t k);
uint8_t NextKey8(uint8_t b);
uint16_t CheckSum16(const void* data, uint32_t length);

// Writes the length + 4 container bytes; the seed advances the game's random sequence by one.
void EncodeFileBody(const void* payload, void* destination, uint32_t length);
// Writes the length plain bytes; 1 when their checksum is the stored one, else 0 (the
// destination then holds the decoded, damaged bytes).
int DecodeFileBody(const void* container, void* destination, uint32_t length);
