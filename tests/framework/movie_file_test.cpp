// The movie files: what the movie tool's writer makes, the game's reader reads back frame for
// frame and sample for sample; damaged files are refused or stop decoding without reading
// outside their bytes; the game's 43 movies are all there.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/movie_file.h"
#include "movie_writer.h"

namespace {

using Frames = std::vector<std::vector<uint16_t>>;  // top row first, as written

// A shift-and-xor generator whose state lives in the caller's seed, so equal seeds give equal
// frames and sounds on each run. A state of 0 would stay 0 for ever, so seeds must not be 0.
uint32_t NextRandom(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

// Frames that exercise every kind of run: noise, flat areas, unchanged frames, a changed
// band, and a frame back to black.
Frames TestFrames(int w, int h) {
    Frames frames;
    // Mixing the size into the seed gives different sizes different noise, while the same size
    // gets the same frames on each call. The test of equal bytes from equal frames relies on no
    // other randomness coming in.
    uint32_t seed = 12345u + uint32_t(w) * 31u + uint32_t(h);
    const size_t n = size_t(w) * size_t(h);
    std::vector<uint16_t> f(n);
    for (auto& v : f) v = uint16_t(NextRandom(seed) & 0x7FFF);
    frames.push_back(f);
    std::fill(f.begin(), f.end(), uint16_t(0x1234));
    frames.push_back(f);
    frames.push_back(f);  // unchanged
    // Changes every second row from a third of the way down. Each changed row alternates three
    // pixels of one colour with four differing ones, so equal and unequal stretches follow closely
    // on each other.
    for (int y = h / 3; y < h; y += 2)
        for (int x = 0; x < w; ++x) f[size_t(y) * size_t(w) + size_t(x)] = uint16_t(x % 7 < 3 ? 0x7C00 : x * 3 + y);
    frames.push_back(f);
    // Touches one pixel in five, which leaves unchanged stretches of four pixels between single
    // changes.
    for (size_t i = 0; i < n; i += 5) f[i] = uint16_t(NextRandom(seed) & 0x7FFF);
    frames.push_back(f);
    frames.push_back(std::vector<uint16_t>(n, 0));
    return frames;
}

// Runs the writer from start to finish. A null sound makes a silent film, and us is the time of
// one frame in microseconds. AddFrame gets a bare pointer, so each frame must hold w * h pixels.
movies::Bytes Write(int w, int h, const Frames& frames, bool coded, const movies::Sound* sound = nullptr,
                    uint32_t us = 100000) {
    movies::MovieWriter writer(w, h, us, coded);
    for (const auto& f : frames) writer.AddFrame(f.data());
    if (sound) writer.SetSound(*sound);
    return writer.Finish();
}

// Pixel (x, y) of the reader's bottom-up picture.
uint16_t At(const MovieFile& m, int x, int y) {
    // The reader stores the bottom row first, while the tests count rows from the top. With a
    // height of 4, y = 0 reads stored row 3 and y = 3 reads stored row 0.
    return m.Picture()[size_t(m.Height() - 1 - y) * size_t(m.Width()) + size_t(x)];
}

// Stops at the first differing pixel, so a wrong frame gives one failure and not thousands. The
// failure is not fatal: the caller goes on to its next frame.
void ExpectFrame(const MovieFile& m, const std::vector<uint16_t>& want, int frame) {
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x)
            if (At(m, x, y) != want[size_t(y) * size_t(m.Width()) + size_t(x)]) {
                ADD_FAILURE() << "frame " << frame << " differs at (" << x << ", " << y << ")";
                return;
            }
}

// Where the nth chunk with this id starts (its id), for damaging one field.
size_t FindChunk(const movies::Bytes& b, const char* id, int nth = 0) {
    // Compares at each byte offset and does not walk the chunks, so an id also matches inside
    // other data. nth drops only on a match: with nth = 1 the first match lowers it to 0 and the
    // second is returned. Writing the bound as i + 4 keeps it right for files shorter than four
    // bytes.
    for (size_t i = 0; i + 4 <= b.size(); ++i)
        if (std::memcmp(&b[i], id, 4) == 0 && nth-- == 0) return i;
    ADD_FAILURE() << "no chunk " << id;
    return 0;
}

void Put32(movies::Bytes& b, size_t at, uint32_t v) {
    // RIFF fields are little-endian, so the lowest byte goes first. The four bytes must already
    // exist, since nothing is appended.
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

}  // namespace

// Odd widths matter for raw frames, whose rows are padded to four bytes: 3 pixels take 6 bytes and
// fill 8. The 301 x 300 case has 90,300 pixels, more than one 16-bit run count can hold, so its
// flat frames need several runs.
TEST(MovieFile, FramesAndSoundComeBackAsWritten) {
    struct Case {
        int w, h;
        bool coded;
        int soundBits, soundChannels;
    } cases[] = {
        {1, 1, true, 0, 0},  {3, 2, true, 8, 1},   {3, 2, false, 16, 2}, {17, 9, true, 16, 1},
        {64, 48, true, 0, 0}, {64, 48, false, 8, 2}, {301, 300, true, 16, 1},  // runs beyond 65,535 pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.coded ? " coded" : " raw") << " sound " << c.soundBits);
        Frames frames = TestFrames(c.w, c.h);
        movies::Sound sound;
        if (c.soundBits) {
            sound.bits = c.soundBits;
            sound.channels = c.soundChannels;
            sound.rate = 8000;
            uint32_t seed = 99;
            // A length that is not a whole number of frames, plus half a sample frame that
            // the reader drops.
            for (int i = 0; i < 1234 * c.soundChannels * c.soundBits / 8; ++i) sound.pcm.push_back(uint8_t(NextRandom(seed)));
        }
        movies::Bytes bytes = Write(c.w, c.h, frames, c.coded, c.soundBits ? &sound : nullptr);
        MovieFile m;
        std::string error;
        ASSERT_TRUE(m.Parse(bytes, &error)) << error;
        EXPECT_EQ(m.Width(), c.w);
        EXPECT_EQ(m.Height(), c.h);
        EXPECT_EQ(m.FrameCount(), frames.size());
        EXPECT_EQ(m.MicrosecondsPerFrame(), 100000u);
        // Decoded strictly in order, because a coded frame holds only what changed against the
        // picture left by the frame before it.
        for (size_t i = 0; i < frames.size(); ++i) {
            ASSERT_TRUE(m.DecodeNext()) << "frame " << i;
            ExpectFrame(m, frames[i], int(i));
        }
        EXPECT_FALSE(m.DecodeNext());
        EXPECT_EQ(m.HasSound(), c.soundBits != 0);
        if (c.soundBits) {
            EXPECT_EQ(m.Sound().bits, c.soundBits);
            EXPECT_EQ(m.Sound().channels, c.soundChannels);
            EXPECT_EQ(m.Sound().rate, 8000);
            EXPECT_EQ(m.SoundData(), sound.pcm);
        }
    }
}

TEST(MovieFile, CodedFramesAreSmallWhenLittleChanges) {
    Frames frames = TestFrames(64, 48);
    movies::Bytes coded = Write(64, 48, frames, true), raw = Write(64, 48, frames, false);
    // Raw, the six frames take 64 * 48 * 2 = 6144 bytes each, 36,864 together. Noise hardly
    // shrinks, so staying below half depends on the flat, unchanged and black frames costing next
    // to nothing.
    EXPECT_LT(coded.size(), raw.size() / 2);
    // The same frames give the same bytes.
    EXPECT_EQ(coded, Write(64, 48, frames, true));
    // An unchanged frame costs nothing but its chunk header.
    EXPECT_TRUE(movies::EncodeRuns(frames[1].data(), frames[2].data(), frames[2].size()).empty());
}

TEST(MovieFile, TimeAndSeeking) {
    Frames frames = TestFrames(8, 8);
    MovieFile m;
    ASSERT_TRUE(m.Parse(Write(8, 8, frames, true, nullptr, 66667)));
    EXPECT_EQ(m.DurationMs(), 400u);  // 6 frames of 66.667 ms
    EXPECT_EQ(m.FrameAt(0), 0u);
    // Frame 1 begins at 66.667 ms, so 66 still belongs to frame 0 and 67 to frame 1. Times beyond
    // the end give the last frame, not an index outside the film.
    EXPECT_EQ(m.FrameAt(66), 0u);
    EXPECT_EQ(m.FrameAt(67), 1u);
    EXPECT_EQ(m.FrameAt(399), 5u);
    EXPECT_EQ(m.FrameAt(100000), 5u);
    // Decoding on, then back to an earlier frame, which starts again from black.
    ASSERT_TRUE(m.DecodeTo(4));
    // DecodedFrames is a count and DecodeTo takes an index, so reaching frame 4 leaves a count of
    // 5.
    EXPECT_EQ(m.DecodedFrames(), 5u);
    ExpectFrame(m, frames[4], 4);
    // Asking for the frame already reached succeeds and leaves the count alone.
    ASSERT_TRUE(m.DecodeTo(4));
    EXPECT_EQ(m.DecodedFrames(), 5u);
    ASSERT_TRUE(m.DecodeTo(1));
    EXPECT_EQ(m.DecodedFrames(), 2u);
    ExpectFrame(m, frames[1], 1);
    // The six frames have indices 0 to 5, so 6 is the first one refused.
    EXPECT_FALSE(m.DecodeTo(6));
    m.Rewind();
    EXPECT_EQ(m.DecodedFrames(), 0u);
    EXPECT_EQ(At(m, 3, 3), 0);
}

TEST(MovieFile, DamagedHeadersAreRefused) {
    const Frames frames = TestFrames(5, 4);
    movies::Sound sound;
    sound.pcm.assign(400, 0);
    // The damages below change fields at fixed offsets from a chunk's id: its size at 4 and its
    // contents from 8. In the video strf, width is at 12, height at 16, bits a pixel at 22 and
    // compression at 24. The second strf is the sound's, with the format at 8, block size at 20
    // and bits at 22. A RIFF size leaves out the first 8 bytes, so writing the whole file's size
    // there claims 8 too many.
    const movies::Bytes good = Write(5, 4, frames, true, &sound);
    struct Damage {
        const char* what;
        void (*apply)(movies::Bytes&);
    } damages[] = {
        {"empty", [](movies::Bytes& b) { b.clear(); }},
        {"not RIFF", [](movies::Bytes& b) { b[0] = 'X'; }},
        {"not AVI", [](movies::Bytes& b) { b[8] = 'W'; }},
        {"RIFF longer than the file", [](movies::Bytes& b) { Put32(b, 4, uint32_t(b.size())); }},
        {"header list longer than RIFF", [](movies::Bytes& b) { Put32(b, FindChunk(b, "LIST") + 4, 0x7FFFFFF0); }},
        {"short main header", [](movies::Bytes& b) { Put32(b, FindChunk(b, "avih") + 4, 8); }},
        {"frame time 0", [](movies::Bytes& b) { Put32(b, FindChunk(b, "avih") + 8, 0); }},
        {"width 0", [](movies::Bytes& b) { Put32(b, FindChunk(b, "strf") + 12, 0); }},
        {"height negative", [](movies::Bytes& b) { Put32(b, FindChunk(b, "strf") + 16, uint32_t(-4)); }},
        {"width too large", [](movies::Bytes& b) { Put32(b, FindChunk(b, "strf") + 12, 5000); }},
        {"8 bits a pixel", [](movies::Bytes& b) { b[FindChunk(b, "strf") + 22] = 8; }},
        {"unknown compression", [](movies::Bytes& b) { Put32(b, FindChunk(b, "strf") + 24, 0x47504A4D); }},
        {"sound not PCM", [](movies::Bytes& b) { b[FindChunk(b, "strf", 1) + 8] = 2; }},
        {"sound of 12 bits", [](movies::Bytes& b) { b[FindChunk(b, "strf", 1) + 22] = 12; }},
        {"sound block size wrong", [](movies::Bytes& b) { b[FindChunk(b, "strf", 1) + 20] = 3; }},
        {"no frames", [](movies::Bytes& b) {
             // The two digits of a chunk id are its stream number. Turning 00d into 07d leaves all
             // sizes intact but gives the video stream no frame.
             for (size_t at = FindChunk(b, "movi"); at + 4 <= b.size(); ++at)
                 if (b[at] == '0' && b[at + 1] == '0' && b[at + 2] == 'd') b[at + 1] = '7';
         }},
        {"a frame chunk past its list", [](movies::Bytes& b) { Put32(b, FindChunk(b, "00dc") + 4, 0x10000); }},
        {"no header list", [](movies::Bytes& b) { std::memcpy(&b[FindChunk(b, "hdrl")], "xxxx", 4); }},
        {"video stream type unknown", [](movies::Bytes& b) { std::memcpy(&b[FindChunk(b, "vids")], "txts", 4); }},
    };
    for (const Damage& d : damages) {
        // Each damage gets its own copy, so one never hides or causes the refusal of the next.
        movies::Bytes b = good;
        d.apply(b);
        MovieFile m;
        std::string error;
        EXPECT_FALSE(m.Parse(b, &error)) << d.what;
        // A refusal has to come with a message and leave the reader closed, in which state
        // DecodeNext must simply return false.
        EXPECT_FALSE(error.empty()) << d.what;
        EXPECT_FALSE(m.IsOpen()) << d.what;
        EXPECT_FALSE(m.DecodeNext()) << d.what;
    }
    // The undamaged file is accepted, which ties the refusals above to the damage and not to the
    // film they share.
    MovieFile m;
    EXPECT_TRUE(m.Parse(good));
}

TEST(MovieFile, DamagedFramesStopDecoding) {
    // One 10 x 10 frame coded as a literal of 20 pixels (its bottom rows) and a fill of 80
    // (41 + 5 bytes).
    std::vector<uint16_t> frame(100, 0x5555);
    // These are the last two rows from the top, so they come first in the bottom-up coding. The
    // values 1, 4, 7 and so on differ from their neighbours and from the black start, which rules
    // out fills and skips and forces a literal.
    for (int i = 0; i < 20; ++i) frame[80 + i] = uint16_t(i * 3 + 1);
    const movies::Bytes good = Write(10, 10, {frame}, true);
    // Steps over the id and size to the first run. The size sits in the four bytes before it, and
    // its two low bytes suffice for 46.
    const size_t at = FindChunk(good, "00dc") + 8;
    const uint32_t size = uint32_t(good[at - 4]) | uint32_t(good[at - 3]) << 8;
    // A literal of 20 takes 1 + 40 bytes. A fill of 80 does not fit the short count, so it takes a
    // head byte, a two-byte count and a two-byte pixel.
    ASSERT_EQ(size, 46u);
    struct Damage {
        const char* what;
        std::vector<uint8_t> runs;
    } damages[] = {
        {"kind 3", {0xC1}},
        {"a fill past the picture", {0x40, 200, 0, 0x00, 0x7C}},
        {"a skip past the picture", {0x00, 200, 0}},
        {"a long count of 0", {0x00, 0x00, 0x00}},
        {"a long count cut off", {0x40}},
        {"a fill without its pixel", {0x45, 0x00}},
        {"a literal longer than the chunk", {0x80 | 9, 1, 2, 3}},
    };
    for (const Damage& d : damages) {
        // Skips of one pixel up to the damaged runs at the chunk's end.
        movies::Bytes b = good;
        // At most 45 one-pixel skips fit before the damage, well short of the 100 pixels, so the
        // padding itself cannot run past the picture. The cut-off literal, for instance, starts
        // after 42 skips and its 9 pixels would still fit; only its missing bytes can stop it.
        std::fill(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + size), uint8_t(0x01));
        // Ending the runs exactly at the chunk's end means a missing count or pixel has no bytes
        // left in the chunk to be taken from.
        std::copy(d.runs.begin(), d.runs.end(), b.begin() + std::ptrdiff_t(at + size - d.runs.size()));
        MovieFile m;
        // Parsing still succeeds, because the chunk's size and the headers are untouched; the runs
        // are judged only when the frame is decoded.
        ASSERT_TRUE(m.Parse(b)) << d.what;
        EXPECT_FALSE(m.DecodeNext()) << d.what;
    }
    MovieFile m;
    ASSERT_TRUE(m.Parse(good));
    EXPECT_TRUE(m.DecodeNext());
}

TEST(MovieFile, RecordListsGroupFramesOneLevelDeep) {
    // A 1 x 1 film whose frame list is made here: its one raw frame, bare or in 'rec ' lists
    // nested `depth` deep.
    const movies::Bytes film = Write(1, 1, {{0x1234}}, false);
    auto withDepth = [&](uint32_t depth) {
        // FindChunk gives the place of the list's type, which follows LIST and the size, so going
        // back 8 drops the whole frame list and whatever came after it.
        movies::Bytes b(film.begin(), film.begin() + std::ptrdiff_t(FindChunk(film, "movi") - 8));
        const uint8_t frame[12] = {'0', '0', 'd', 'b', 4, 0, 0, 0, 0x34, 0x12, 0, 0};
        auto put = [&](const char* id, uint32_t size) {
            b.insert(b.end(), id, id + 4);
            for (int i = 0; i < 4; ++i) b.push_back(uint8_t(size >> (8 * i)));
        };
        // A list's size counts its four-byte type and all it holds: 12 bytes for each nested
        // list's header and 12 for the frame chunk. At depth 1 the outer size is 4 + 12 + 12 = 28
        // and the inner one 4 + 12 = 16.
        put("LIST", 4 + 12 * depth + sizeof frame);
        b.insert(b.end(), {'m', 'o', 'v', 'i'});
        for (uint32_t d = 0; d < depth; ++d) {
            put("LIST", 4 + 12 * (depth - 1 - d) + sizeof frame);
            b.insert(b.end(), {'r', 'e', 'c', ' '});
        }
        b.insert(b.end(), frame, frame + sizeof frame);
        // The file's length changed with the depth, so the RIFF size must follow, or the file
        // could be refused for that and not for its nesting.
        Put32(b, 4, uint32_t(b.size() - 8));
        return b;
    };
    struct Case {
        uint32_t depth;
        bool reads;
    } cases[] = {{0, true}, {1, true}, {2, false}, {1000000, false}};  // the last once overflowed the stack
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        MovieFile m;
        std::string error;
        ASSERT_EQ(m.Parse(withDepth(c.depth), &error), c.reads) << error;
        if (!c.reads) continue;
        EXPECT_EQ(m.FrameCount(), 1u);
        ASSERT_TRUE(m.DecodeNext());
        EXPECT_EQ(At(m, 0, 0), 0x1234);
    }
}

// Nothing is expected of Parse here, since a cut may still leave a readable film. The test passes
// when each length from 0 to one byte short of the whole gets through parsing and decoding, and
// the decoding loop ends.
TEST(MovieFile, EveryCutOfAFileFailsCleanly) {
    movies::Sound sound;
    sound.pcm.assign(300, 7);
    const movies::Bytes good = Write(7, 3, TestFrames(7, 3), true, &sound);
    for (size_t n = 0; n < good.size(); ++n) {
        MovieFile m;
        // Cut the file and make its RIFF size agree, so that the cut lands inside a chunk.
        movies::Bytes b(good.begin(), good.begin() + std::ptrdiff_t(n));
        // Cuts below 8 bytes have no complete size field to correct and go in as they are.
        if (n >= 8) Put32(b, 4, uint32_t(n - 8));
        if (m.Parse(b))
            while (m.DecodeNext()) {}
    }
}

TEST(MovieFile, TheGameHasItsFortyThreeMovies) {
    const std::string folder = std::string(FURLONGA_GAME_DIR) + "/MOVIE/";
    std::vector<std::string> names = {"FRLOP"};
    // Numbers below 10 get a leading zero, giving 01 to 42, which with FRLOP makes 43 names.
    for (int i = 1; i <= 42; ++i) names.push_back((i < 10 ? "0" : "") + std::to_string(i));
    uintmax_t total = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::ifstream in(folder + name + ".AVI", std::ios::binary | std::ios::ate);
        ASSERT_TRUE(in) << "missing";
        // Read whole in one call: the films are 25 MB, too much to take a byte at a time.
        std::vector<uint8_t> bytes(size_t(in.tellg()));
        // The file was opened at its end so that tellg gave its length; reading has to start again
        // from the front.
        in.seekg(0);
        ASSERT_TRUE(in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())));
        total += bytes.size();
        MovieFile m;
        std::string error;
        ASSERT_TRUE(m.Parse(bytes, &error)) << error;
        EXPECT_EQ(m.Width(), name == "FRLOP" ? 800 : 480);
        EXPECT_EQ(m.Height(), name == "FRLOP" ? 600 : 360);
        EXPECT_GE(m.DurationMs(), 4000u);
        EXPECT_TRUE(m.HasSound());
        // Reaching the last frame decodes all those before it, so damaged runs anywhere in the
        // film show up here.
        EXPECT_TRUE(m.DecodeTo(m.FrameCount() - 1));
    }
    EXPECT_LT(total, 25u * 1024 * 1024);
}
