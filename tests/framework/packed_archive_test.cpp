// Packed archives: the writer's archives read back through the game's reader, the decoder's
// codes bit by bit, the entry count, and damaged archives and streams, which must fail
// cleanly without writing outside the caller's buffer.
#include "framework/packed_archive.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>
#include <thread>

#include "archive_fixture.h"
#include "archive_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes RandomBytes(size_t n, uint32_t seed, int alphabet = 256)
{
    std::mt19937 rng(seed);
    Bytes b(n);
    for (auto& x : b) x = uint8_t(rng() % unsigned(alphabet));
    return b;
}

// 16-bit pixels of a smooth picture with a few edges: what the art generator writes.
Bytes PictureLike(int w, int h)
{
    Bytes b;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint16_t px = uint16_t(((y / 4) & 31) << 10 | ((x / 8) & 31) << 5 | (((x + y) / 16) & 31));
            b.push_back(uint8_t(px));
            b.push_back(uint8_t(px >> 8));
        }
    return b;
}

Bytes TextBytes()
{
    Bytes text;
    for (int i = 0; i < 300; ++i) {
        const std::string line = "Furlonga " + std::to_string(i * 37 % 101) + " horses;\n";
        text.insert(text.end(), line.begin(), line.end());
    }
    return text;
}

class PackedArchiveTest : public ArchiveFolderTest {
protected:
    // Writes the archive, opens it and reads every entry back into a buffer of exactly its
    // size, so that AddressSanitizer sees any write past it.
    void ExpectRoundTrip(const std::vector<Bytes>& entries)
    {
        const Bytes file = archive::PackArchive(entries);
        Put("ROUND.FRL", file);
        PackedArchive a;
        ASSERT_EQ(a.bOpen("ROUND.FRL"), 1);
        ASSERT_EQ(a.GetEntryCount(), int(entries.size()));
        const auto listed = archive::ListArchive(file);
        for (size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE("entry " + std::to_string(i) + " of " + std::to_string(entries[i].size()) + " bytes");
            // Compressed only when strictly smaller.
            EXPECT_LE(listed[i].packedSize, entries[i].size());
            ASSERT_EQ(a.GetEntrySize(int(i)), entries[i].size());
            std::vector<uint8_t> out(entries[i].size());
            EXPECT_EQ(a.ReadEntry(int(i), out.data()), entries[i].size());
            EXPECT_TRUE(out == entries[i]);
            EXPECT_TRUE(archive::UnpackEntry(file, listed[i]) == entries[i]);
        }
    }
};

TEST_F(PackedArchiveTest, WriterRoundTrips)
{
    struct Case {
        const char* name;
        std::vector<Bytes> entries;
    };
    const Bytes text = TextBytes();
    const Case cases[] = {
        {"all zeros", {Bytes(1, 0), Bytes(2, 0), Bytes(1000, 0), Bytes(100000, 0)}},
        {"incompressible", {RandomBytes(5000, 1), RandomBytes(70000, 2)}},
        {"one byte each", {Bytes{0}, Bytes{0xFF}, Bytes{0x41}}},
        {"empty entries between", {Bytes{}, Bytes{1, 2, 3}, Bytes{}, Bytes(7, 9)}},
        {"small alphabets", {RandomBytes(3000, 3, 2), RandomBytes(3000, 4, 5), RandomBytes(40000, 5, 17)}},
        {"text", {text}},
        {"picture", {PictureLike(800, 40), PictureLike(240, 80), PictureLike(33, 7)}},
        {"long runs", {[] {
             Bytes b;
             for (int r = 0; r < 50; ++r) b.insert(b.end(), size_t(r * 97 % 700 + 1), uint8_t(r * 31));
             return b;
         }()}},
        {"many entries", [] {
             std::vector<Bytes> v;
             for (int i = 0; i < 300; ++i) v.push_back(RandomBytes(size_t(i % 13), uint32_t(i), 4));
             return v;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRoundTrip(c.entries);
    }
}

TEST_F(PackedArchiveTest, CompressesWhatRepeatsAndStoresTheRestRaw)
{
    const std::vector<Bytes> entries = {Bytes(100000, 0), RandomBytes(4096, 7), PictureLike(800, 40), Bytes{42}};
    const auto list = archive::ListArchive(archive::PackArchive(entries));
    EXPECT_FALSE(list[0].raw());
    EXPECT_LT(list[0].packedSize, 100u);
    EXPECT_TRUE(list[1].raw());
    EXPECT_FALSE(list[2].raw());
    EXPECT_LT(list[2].packedSize, 64000u / 4);
    // One byte compresses to one byte at best: equal sizes read as raw, so it is stored raw.
    EXPECT_TRUE(list[3].raw());
    EXPECT_EQ(list[3].packedSize, 1u);
}

TEST_F(PackedArchiveTest, WriterOutputIsDeterministic)
{
    // Raw and compressed entries side by side, written by workers at the same time: the
    // choices of neighbouring entries must not disturb each other.
    std::vector<Bytes> entries;
    for (int i = 0; i < 400; ++i)
        entries.push_back(i % 2 ? RandomBytes(300, uint32_t(i)) : PictureLike(40 + i % 7, 10));
    entries.push_back(TextBytes());
    archive::PackOptions one;
    one.threads = 1;
    archive::PackOptions many;
    many.threads = 8;
    const Bytes expected = archive::PackArchive(entries, one);
    for (int run = 0; run < 5; ++run) EXPECT_TRUE(archive::PackArchive(entries, many) == expected) << run;
    const auto list = archive::ListArchive(expected);
    for (size_t i = 0; i + 1 < entries.size(); ++i) EXPECT_EQ(list[i].raw(), i % 2 == 1) << i;
}

TEST_F(PackedArchiveTest, EntryCountComesFromEntryZerosOffset)
{
    std::vector<RawEntry> entries;
    for (int i = 0; i < 5; ++i) entries.push_back(RawEntry{2, 2, {uint8_t(i), uint8_t(10 + i)}});
    Put("FIVE.FRL", HandMadeArchive(entries));
    PackedArchive a;
    ASSERT_EQ(a.bOpen("FIVE.FRL"), 1);
    EXPECT_EQ(a.GetEntryCount(), 5);
    EXPECT_TRUE(a.IsValidIndex(4));
    EXPECT_FALSE(a.IsValidIndex(5));
    EXPECT_FALSE(a.IsValidIndex(-1));
    uint8_t buf[2] = {0xEE, 0xEE};
    EXPECT_EQ(a.GetEntrySize(5), 0u);
    EXPECT_EQ(a.ReadEntry(5, buf), 0u);
    EXPECT_EQ(a.ReadEntry(-1, buf), 0u);
    EXPECT_EQ(buf[0], 0xEE);  // untouched
    // A raw entry is copied byte for byte.
    EXPECT_EQ(a.ReadEntry(3, buf), 2u);
    EXPECT_EQ(buf[0], 3);
    EXPECT_EQ(buf[1], 13);
    // A second open of an open object fails and keeps the archive.
    EXPECT_EQ(a.bOpen("FIVE.FRL"), 0);
    EXPECT_EQ(a.GetEntryCount(), 5);
    a.Close();
    EXPECT_EQ(a.GetEntryCount(), 0);
    EXPECT_EQ(a.ReadEntry(0, buf), 0u);
}

TEST_F(PackedArchiveTest, RawEntryOfSizeZeroWritesNothing)
{
    Put("ZERO.FRL", HandMadeArchive({RawEntry{0, 0, {}}, RawEntry{1, 1, {7}}}));
    PackedArchive a;
    ASSERT_EQ(a.bOpen("ZERO.FRL"), 1);
    uint8_t buf[1] = {0xEE};
    EXPECT_EQ(a.ReadEntry(0, buf), 0u);
    EXPECT_EQ(buf[0], 0xEE);
    EXPECT_EQ(a.ReadEntry(1, buf), 1u);
    EXPECT_EQ(buf[0], 7);
}

// Streams given as bits over the literal table c -> c ^ 0xA5.
TEST_F(PackedArchiveTest, DecodesTheCodesBitByBit)
{
    struct Case {
        const char* name;
        std::string bits;
        Bytes expected;
    };
    const Case cases[] = {
        // 0 1 is code 1; 1 0 1 1 is 2 + 3 = 5; 1 1 0 0 0 0 is 6; 0 0 is 0.
        {"prefix 0", "01" "00", {TestLiteral(1), TestLiteral(0)}},
        {"prefix 10", "1011" "01", {TestLiteral(5), TestLiteral(1)}},
        {"prefix 110", "110000" "1000" "00", {TestLiteral(6), TestLiteral(2), TestLiteral(0)}},
        {"largest literal", "11111110" "00000001" "00", {TestLiteral(255), TestLiteral(0)}},
        // Literal, then copy code 257 (distance 1) with length code 0: three repeats.
        {"copy 257 length 3", "00" "1111111000000011" "00", {TestLiteral(0), TestLiteral(0), TestLiteral(0), TestLiteral(0)}},
        // Overlapping copy: two literals, distance 2, length code 2 (length 5).
        {"overlapping copy", "01" "1011" "1111111000000100" "1000",
         {TestLiteral(1), TestLiteral(5), TestLiteral(1), TestLiteral(5), TestLiteral(1), TestLiteral(5), TestLiteral(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream = BitString(c.bits);
        ASSERT_NE(stream.size(), c.expected.size()) << "the case would read as raw";
        Put("BITS.FRL", HandMadeArchive({RawEntry{uint32_t(stream.size()), uint32_t(c.expected.size()), stream}}));
        PackedArchive a;
        ASSERT_EQ(a.bOpen("BITS.FRL"), 1);
        std::vector<uint8_t> out(c.expected.size());
        EXPECT_EQ(a.ReadEntry(0, out.data()), c.expected.size());
        EXPECT_TRUE(out == c.expected);
    }
}

TEST_F(PackedArchiveTest, DamagedStreamsFailWithoutWritingOutside)
{
    struct Case {
        const char* name;
        std::string bits;
        uint32_t unpacked;
        uint32_t result;     // what ReadEntry returns
        Bytes expected;      // the buffer afterwards
    };
    const uint8_t a0 = TestLiteral(0), a1 = TestLiteral(1);
    const Case cases[] = {
        {"ends early", "00" "01" "1111", 6, 0, {a0, a1, 0, 0, 0, 0}},
        {"distance 0", "00" "1111111000000010" "00", 4, 0, {a0, 0, 0, 0}},
        {"reaches before the start", "00" "1111111000000100" "00", 4, 0, {a0, 0, 0, 0}},
        {"copy first", "1111111000000011" "00", 3, 0, {0, 0, 0}},
        // A copy past the entry's end is cut at it.
        {"copy past the end", "00" "1111111000000011" "110000", 4, 4, {a0, a0, a0, a0}},
        {"endless prefix", std::string(300, '1'), 2, 0, {0, 0}},
        {"huge distance", "00" + std::string(31, '1') + "0" + std::string(32, '1') + "00", 3, 0, {a0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream = BitString(c.bits);
        if (stream.size() == c.unpacked) stream.push_back(0);  // keep it compressed
        Put("BAD.FRL", HandMadeArchive({RawEntry{uint32_t(stream.size()), c.unpacked, stream}}));
        PackedArchive a;
        ASSERT_EQ(a.bOpen("BAD.FRL"), 1);
        std::vector<uint8_t> out(c.unpacked, 0xEE);
        EXPECT_EQ(a.ReadEntry(0, out.data()), c.result);
        EXPECT_TRUE(out == c.expected);
    }
}

TEST_F(PackedArchiveTest, DamagedArchivesAreRefusedAndClosed)
{
    const Bytes good = HandMadeArchive({RawEntry{3, 3, {1, 2, 3}}, RawEntry{2, 2, {4, 5}}});
    auto withOffset0 = [&](uint32_t offset) {
        Bytes b = good;
        b[272 + 8] = uint8_t(offset >> 24);
        b[272 + 9] = uint8_t(offset >> 16);
        b[272 + 10] = uint8_t(offset >> 8);
        b[272 + 11] = uint8_t(offset);
        return b;
    };
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"empty file", {}},
        {"short header", Bytes(good.begin(), good.begin() + 271)},
        {"no directory", Bytes(good.begin(), good.begin() + 272)},
        {"entry 0 inside the header", withOffset0(100)},
        {"entry 0 between entries", withOffset0(272 + 13)},
        {"entry 0 past the end", withOffset0(272 + 12 * 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Put("DAMAGED.FRL", c.file);
        PackedArchive a;
        EXPECT_EQ(a.bOpen("DAMAGED.FRL"), 0);
        EXPECT_FALSE(a.IsOpen());
        EXPECT_EQ(a.GetEntryCount(), 0);
    }
    PackedArchive missing;
    EXPECT_EQ(missing.bOpen("NOSUCH.FRL"), 0);

    // An entry whose data lies past the end reads as a failure, its buffer cleared.
    Bytes truncated = good;
    truncated.pop_back();
    Put("SHORT.FRL", truncated);
    PackedArchive a;
    ASSERT_EQ(a.bOpen("SHORT.FRL"), 1);
    uint8_t buf[2] = {0xEE, 0xEE};
    EXPECT_EQ(a.ReadEntry(1, buf), 0u);
    EXPECT_EQ(buf[0], 4);
    EXPECT_EQ(buf[1], 0);
}

// The race-graphics loader reads its own archive on a second thread while the
// user-interface thread reads another; each archive has its own input buffer.
TEST_F(PackedArchiveTest, TwoThreadsReadTwoArchives)
{
    std::vector<Bytes> first, second;
    for (int i = 0; i < 12; ++i) {
        first.push_back(PictureLike(200 + i, 30));
        second.push_back(RandomBytes(20000 + size_t(i) * 100, uint32_t(i), 3 + i));
    }
    Put("FRLDATAC.FRL", archive::PackArchive(first));
    Put("FRLDATAV.FRL", archive::PackArchive(second));

    std::atomic<int> loaderErrors{0};
    std::thread loader([&] {
        PackedArchive a;
        if (!a.bOpen("FRLDATAC.FRL")) {
            loaderErrors = 1000;
            return;
        }
        for (int pass = 0; pass < 20; ++pass)
            for (int i = 0; i < 12; ++i) {
                std::vector<uint8_t> out(a.GetEntrySize(i));
                if (a.ReadEntry(i, out.data()) != out.size() || out != first[size_t(i)]) ++loaderErrors;
            }
    });
    PackedArchive b;
    ASSERT_EQ(b.bOpen("FRLDATAV.FRL"), 1);
    for (int pass = 0; pass < 20; ++pass)
        for (int i = 0; i < 12; ++i) {
            std::vector<uint8_t> out(b.GetEntrySize(i));
            ASSERT_EQ(b.ReadEntry(i, out.data()), out.size());
            ASSERT_TRUE(out == second[size_t(i)]);
        }
    loader.join();
    EXPECT_EQ(loaderErrors.load(), 0);
}

}  // namespace
