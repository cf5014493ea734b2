// Reading wave files: the formats taken and converted, and damaged files refused without
// reading outside the image.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio_wave.h"
#include "support/wave_image.h"

namespace {

// Builds wave images in memory from a parameter struct, decodes them and checks the samples that
// come back. Two tests cover accepted input: one in the mixing format, and one needing channel,
// bit-depth and rate conversion. The others feed damaged images, first one named fault at a time
// and then random edits, and expect a refusal to leave the output empty. Damaged images are
// decoded from exact-size copies, so a memory checker can catch a read beyond them.
TEST(WaveReader, MixerFormatIsTakenAsItIs) {
    WaveParams s;
    s.samples = Samples16({0, 1000, -1000, 32767, -32768});
    std::vector<uint8_t> image = WaveImage(s);
    std::vector<int16_t> out;
    plat::WaveFormat f;
    ASSERT_TRUE(plat::DecodeWave(image.data(), image.size(), out, &f));
    EXPECT_EQ(out, (std::vector<int16_t>{0, 1000, -1000, 32767, -32768}));
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.rate, 22050);
    EXPECT_EQ(f.bits, 16);
    EXPECT_EQ(f.frames, 5u);
}

TEST(WaveReader, StereoEightBitAtHalfRateBecomesMonoAtTheMixingRate) {
    WaveParams s;
    s.channels = 2;
    s.bits = 8;
    s.rate = 11025;
    s.extraChunk = true;
    // Four frames: both channels at +64 (as 8-bit: 192), then one at 192 and one at 64.
    s.samples = {192, 192, 192, 64, 192, 192, 192, 192};
    std::vector<uint8_t> image = WaveImage(s);
    std::vector<int16_t> out;
    ASSERT_TRUE(plat::DecodeWave(image.data(), image.size(), out));
    ASSERT_EQ(out.size(), 8u);  // twice the frames
    // An 8-bit sample is centred on 128, so 192 gives 192 - 128 = 64, scaled by 256 to 16384.
    // Frame two mixes +64 and -64 to 0. Doubling the rate puts a midpoint after each frame, so
    // frame n lands at out[2n] and out[4] is the third frame.
    EXPECT_EQ(out[0], 64 * 256);
    EXPECT_EQ(out[1], 32 * 256);  // half way to the silent second frame
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[4], 64 * 256);
}

TEST(WaveReader, DamagedImagesAreRefused) {
    WaveParams good;
    good.samples = Samples16({1, 2, 3, 4});
    struct Case {
        const char* what;
        std::vector<uint8_t> image;
    };
    std::vector<Case> cases;
    // Each case starts from its own copy of the good parameters, so one fault never carries into
    // the next.
    auto with = [&](const char* what, auto change) {
        WaveParams s = good;
        change(s);
        cases.push_back({what, WaveImage(s)});
    };
    with("float samples", [](WaveParams& s) { s.tag = 3; });
    with("no channels", [](WaveParams& s) { s.channels = 0; });
    with("three channels", [](WaveParams& s) { s.channels = 3; });
    with("24-bit", [](WaveParams& s) { s.bits = 24; });
    with("absurd rate", [](WaveParams& s) { s.rate = 1000; });
    // Mono 16-bit has a block size of 2 bytes, so 4 contradicts the other fields.
    with("wrong block size", [](WaveParams& s) { s.align = 4; });
    with("format chunk too short", [](WaveParams& s) { s.fmtLength = 14; });
    with("no samples", [](WaveParams& s) { s.samples.clear(); });
    // One byte is half of a 16-bit mono frame.
    with("half a frame", [](WaveParams& s) { s.samples = {7}; });

    std::vector<uint8_t> image = WaveImage(good);
    // These cases patch the finished bytes, so the offsets below depend on the image having no
    // extra chunk: format chunk at 12, its length at 16, data chunk at 36, its length at 40.
    auto broken = [&](const char* what, auto change) {
        std::vector<uint8_t> b = image;
        change(b);
        cases.push_back({what, b});
    };
    broken("not RIFF", [](std::vector<uint8_t>& b) { b[0] = 'X'; });
    broken("not WAVE", [](std::vector<uint8_t>& b) { b[8] = 'X'; });
    // The low byte of the data length turns 8 into 255.
    broken("data longer than the file", [](std::vector<uint8_t>& b) { b[40] = 0xFF; });
    // The second byte of the length adds 0x7F00 to it.
    broken("format longer than the file", [](std::vector<uint8_t>& b) { b[17] = 0x7F; });
    broken("cut inside the header", [](std::vector<uint8_t>& b) { b.resize(30); });
    broken("cut inside the samples", [](std::vector<uint8_t>& b) { b.resize(b.size() - 3); });
    broken("no format chunk", [](std::vector<uint8_t>& b) { std::memcpy(b.data() + 12, "junk", 4); });
    broken("no data chunk", [](std::vector<uint8_t>& b) { std::memcpy(b.data() + 36, "junk", 4); });
    broken("only the RIFF header", [](std::vector<uint8_t>& b) { b.resize(12); });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An exact-size heap copy, so that AddressSanitizer sees any read past its end.
        std::vector<uint8_t> exact(c.image);
        // Starts non-empty so that the check below proves a refusal clears old contents.
        std::vector<int16_t> out = {1};
        EXPECT_FALSE(plat::DecodeWave(exact.data(), exact.size(), out));
        EXPECT_TRUE(out.empty());
    }
    std::vector<int16_t> out;
    EXPECT_FALSE(plat::DecodeWave(nullptr, 0, out));
}

TEST(WaveReader, RandomDamageNeverReadsOutside) {
    WaveParams s;
    s.extraChunk = true;
    s.samples = Samples16({100, 200, 300, 400, 500, 600});
    const std::vector<uint8_t> image = WaveImage(s);
    // A fixed seed repeats the same damage on every run, so a failure can be reproduced.
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // The low bits of this kind of generator repeat after short cycles, so they are dropped
        // before the small remainders are taken.
        return state >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> b = image;
        int edits = 1 + static_cast<int>(next() % 4);
        for (int e = 0; e < edits; ++e) b[next() % b.size()] = static_cast<uint8_t>(next());
        // The + 1 lets the cut length run from zero up to the full size.
        if (next() % 3 == 0) b.resize(next() % (b.size() + 1));
        // An exact-size copy: a shortened vector keeps its old capacity, where AddressSanitizer
        // would not see a read past the cut.
        const std::vector<uint8_t> exact(b.begin(), b.end());
        std::vector<int16_t> out;
        bool ok = plat::DecodeWave(exact.data(), exact.size(), out);
        // Success is allowed, since an edit may touch only sample bytes and leave a valid image.
        if (!ok) {
            EXPECT_TRUE(out.empty());
        }
    }
}

TEST(WaveReader, MissingFileIsRefused) {
    std::vector<int16_t> out;
    EXPECT_FALSE(plat::LoadWaveFile("/nonexistent/furlonga/none.wav", out));
    EXPECT_TRUE(out.empty());
}

}  // namespace
