// The container of the world files and saves: the worked example byte for byte, the short and
// odd payloads, and what the checksum does and does not see.
#include "database/file_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/random.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The generator state from which the next draw gives the seed: the draw is the new state's
// bits 16-31, so the state before is (seed << 16) stepped back through the generator.
void SeedNextDraw(uint16_t seed)
{
    uint32_t inverse = 1812433253u;  // Newton's iteration for the inverse modulo 2^32
    for (int i = 0; i < 5; ++i) inverse *= 2 - 1812433253u * inverse;
    RandomSeed(((uint32_t(seed) << 16) - 12345u) * inverse);
}

Bytes EncodeBody(const Bytes& plain)
{
    Bytes out(plain.size() + kFileBodyHeader);
    EncodeFileBody(plain.data(), out.data(), uint32_t(plain.size()));
    return out;
}

TEST(FileBody, TheWorkedExampleEncodesByteForByte)
{
    SeedNextDraw(1);
    const Bytes plain = {'a', 'b', 'c', 'd', 'e', 'f', 'g'};
    EXPECT_EQ(EncodeBody(plain), (Bytes{0x29, 0x2D, 0x01, 0x00, 0xFF, 0xDB, 0x64, 0x08, 0xFB, 0xE9, 0xC3}));
    EXPECT_EQ(NextKey32(1), 1812433253u + 12345u);
    EXPECT_EQ(NextKey8(1), 0x9E);
    EXPECT_EQ(NextKey8(0x9E), 0x8F);
    EXPECT_EQ(NextKey8(0x8F), 0xA4);
    EXPECT_EQ(CheckSum16(plain.data(), 7), 0x2D29);
}

TEST(FileBody, EachEncodingDrawsOneRandomNumber)
{
    RandomSeed(77);
    RandomNext();
    const uint32_t afterOne = RandomGetSeed();
    RandomSeed(77);
    EncodeBody(Bytes(10, 1));
    EXPECT_EQ(RandomGetSeed(), afterOne);
}

TEST(FileBody, ShortPayloads)
{
    // L 0: the checksum 0 and the seed alone.
    SeedNextDraw(0x1234);
    Bytes empty = EncodeBody({});
    EXPECT_EQ(empty, (Bytes{0, 0, 0x34, 0x12}));
    EXPECT_EQ(DecodeFileBody(empty.data(), nullptr, 0), 1);

    // L 3: one word summed, no dword keyed; the three bytes take b1..b3 from the seed's low
    // byte.
    SeedNextDraw(1);
    const Bytes plain = {'x', 'y', 'z'};
    Bytes c = EncodeBody(plain);
    EXPECT_EQ(c, (Bytes{'x', 'y', 1, 0, uint8_t('x' ^ 0x9E), uint8_t('y' ^ 0x8F), uint8_t('z' ^ 0xA4)}));
    Bytes back(3);
    EXPECT_EQ(DecodeFileBody(c.data(), back.data(), 3), 1);
    EXPECT_EQ(back, plain);
}

TEST(FileBody, TheOddLastByteIsEncodedButNotSummed)
{
    const Bytes plain = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    Bytes c = EncodeBody(plain);
    EXPECT_NE(c[12], plain[8]);
    Bytes back(9);
    c[12] ^= 0x55;  // only the last byte changed: the damage is not seen
    EXPECT_EQ(DecodeFileBody(c.data(), back.data(), 9), 1);
    EXPECT_EQ(back[8], plain[8] ^ 0x55);
    c[12] ^= 0x55;
    c[5] ^= 0x01;  // a summed byte changed: refused, the damaged bytes still written
    EXPECT_EQ(DecodeFileBody(c.data(), back.data(), 9), 0);
    EXPECT_EQ(back[1], plain[1] ^ 0x01);
}

TEST(FileBody, TwoEncodingsDifferButDecodeToTheSamePayload)
{
    Bytes plain(1003);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = uint8_t(i * 31 + 7);
    RandomSeed(5);
    const Bytes a = EncodeBody(plain), b = EncodeBody(plain);
    EXPECT_EQ(Bytes(a.begin(), a.begin() + 2), Bytes(b.begin(), b.begin() + 2));  // the same checksum
    EXPECT_NE(Bytes(a.begin() + 2, a.begin() + 4), Bytes(b.begin() + 2, b.begin() + 4));
    EXPECT_NE(Bytes(a.begin() + 4, a.end()), Bytes(b.begin() + 4, b.end()));
    for (const Bytes* c : {&a, &b}) {
        Bytes back(plain.size());
        EXPECT_EQ(DecodeFileBody(c->data(), back.data(), uint32_t(back.size())), 1);
        EXPECT_EQ(back, plain);
    }
}

// The checksum and the keystream go by whole words; these lengths end on each kind of remainder,
// and the long runs of 0xFF pass the point where the word sums have to be folded.
TEST(FileBody, EveryLengthMatchesTheByteByByteDefinition)
{
    const uint32_t lengths[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17,
                                262143, 262144, 262145, 262150, 262151, 524296};
    for (const uint8_t fill : {uint8_t(0xFF), uint8_t(0)}) {
        for (const uint32_t length : lengths) {
            SCOPED_TRACE("length " + std::to_string(length) + " fill " + std::to_string(fill));
            Bytes plain(length, fill);
            if (fill == 0)
                for (uint32_t i = 0; i < length; ++i) plain[i] = uint8_t(i * 37 + (i >> 11));
            uint32_t sum = 0;
            for (uint32_t i = 0; i + 1 < length; i += 2) sum += plain[i] | plain[i + 1] << 8;
            EXPECT_EQ(CheckSum16(plain.data(), length), uint16_t(sum));

            SeedNextDraw(0xBEEF);
            const Bytes c = EncodeBody(plain);
            Bytes expected(length + kFileBodyHeader);
            expected[0] = uint8_t(sum);
            expected[1] = uint8_t(sum >> 8);
            expected[2] = 0xEF;
            expected[3] = 0xBE;
            uint32_t k = 0xBEEF;
            for (uint32_t i = 0; i + 4 <= length; i += 4) {
                k = NextKey32(k);
                for (uint32_t j = 0; j < 4; ++j) expected[4 + i + j] = uint8_t(plain[i + j] ^ k >> 8 * j);
            }
            uint8_t b = 0xEF;
            for (uint32_t i = length / 4 * 4; i < length; ++i) {
                b = NextKey8(b);
                expected[4 + i] = uint8_t(plain[i] ^ b);
            }
            EXPECT_TRUE(c == expected);
            Bytes back(length);
            EXPECT_EQ(DecodeFileBody(c.data(), back.data(), length), 1);
            EXPECT_TRUE(back == plain);
        }
    }
}

}  // namespace
