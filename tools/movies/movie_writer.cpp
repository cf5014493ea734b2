/*
 * Builds a movie in memory and hands back its bytes. Each added picture is flipped, coded against
 * the one before it and kept in a list, while sound is kept whole until the end. Finish then works
 * out the sizes and sound split the headers need, writes the nested chunks with sizes patched in
 * afterwards, and ends with an index of the chunk positions noted on the way. Frames must be added
 * in playing order, since a coded frame only makes sense on top of its predecessor; sound may be
 * set at any time before Finish.
 */
#include "movie_writer.h"

#include "archive_writer.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace movies {

namespace {

constexpr uint32_t kCoded = 0x36314C52;  // 'RL16'

void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }
// Overwrites four bytes already in the buffer, so at + 4 must not pass its end.
void Patch32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// Starts a chunk; returns where its size goes.
size_t Open(Bytes& b, const char* id) {
    PutId(b, id);
    size_t at = b.size();
    Put32(b, 0);
    return at;
}
// The size leaves out the id, the size field and the pad byte: a 3-byte payload records 3 and is
// followed by one zero. Padding keeps each chunk at an even offset. Close inner chunks before
// outer ones, or the outer size misses bytes.
void Close(Bytes& b, size_t sizeAt) {
    Patch32(b, sizeAt, static_cast<uint32_t>(b.size() - sizeAt - 4));
    if (b.size() & 1) b.push_back(0);
}
size_t OpenList(Bytes& b, const char* type) {
    size_t at = Open(b, "LIST");
    PutId(b, type);
    return at;
}

// The top two bits hold the kind and the low six the count; a low part of zero says that a 16-bit
// count follows. A fill (kind 1) of 5 is 0x45, and a skip (kind 0) of 300 is 00 2C 01. The count
// must be 1 to 65,535, as 0 would read as the long form.
void PutRun(Bytes& out, int kind, uint32_t count) {
    if (count < 64) {
        out.push_back(uint8_t(kind << 6 | count));
    } else {
        out.push_back(uint8_t(kind << 6));
        Put16(out, count);
    }
}

// A run of n pixels as parts of at most 65,535, each part's header followed by what
// payload(first, count) writes for the part's pixels.
template <typename Payload>
void PutRunParts(Bytes& out, int kind, size_t n, Payload payload) {
    for (size_t first = 0; first < n;) {
        uint32_t part = uint32_t(std::min<size_t>(n - first, 0xFFFF));
        PutRun(out, kind, part);
        payload(first, part);
        first += part;
    }
}

// Rows are padded to a multiple of four bytes: width 3 needs 6 bytes and takes 8.
size_t RowBytes(int width) { return (size_t(width) * 2 + 3) & ~size_t(3); }

}  // namespace

// Chooses between skipping unchanged pixels, filling with one value and listing values, in that
// order. With previous 0 0 0 0 0 0 and next 0 7 7 7 0 0 the result is 01 43 07 00: skip 1, fill 3
// with 7, and nothing for the tail. Identical frames give an empty result.
Bytes EncodeRuns(const uint16_t* previous, const uint16_t* next, size_t count) {
    Bytes out;
    auto same = [&](size_t i) { return next[i] == previous[i]; };
    auto fillLength = [&](size_t i) {
        size_t j = i + 1;
        while (j < count && next[j] == next[i]) ++j;
        return j - i;
    };
    size_t i = 0;
    while (i < count) {
        size_t n;
        if (same(i)) {
            size_t j = i + 1;
            while (j < count && same(j)) ++j;
            n = j - i;
            // A skip at the very end costs nothing: a frame that ends early keeps the rest.
            if (j == count) break;
            PutRunParts(out, 0, n, [](size_t, uint32_t) {});
        } else if ((n = fillLength(i)) >= 3) {
            PutRunParts(out, 1, n, [&](size_t, uint32_t) { Put16(out, next[i]); });
        } else {
            size_t j = i + 1;
            while (j < count) {
                // One unchanged pixel amid changed ones stays in the list, since its two bytes
                // cost no more than a skip header plus a new list header. Two in a row end the
                // list, as does an unchanged last pixel, which then falls into the free tail.
                if (same(j) && (j + 1 == count || same(j + 1))) break;
                // Three equal values are worth a fill: three bytes instead of six.
                if (j + 2 < count && next[j] == next[j + 1] && next[j] == next[j + 2]) break;
                ++j;
            }
            n = j - i;
            PutRunParts(out, 2, n, [&](size_t first, uint32_t part) {
                for (uint32_t k = 0; k < part; ++k) Put16(out, next[i + first + k]);
            });
        }
        i += n;
    }
    return out;
}

MovieWriter::MovieWriter(int width, int height, uint32_t microsecondsPerFrame, bool coded)
    : width_(width), height_(height), microsecondsPerFrame_(microsecondsPerFrame), coded_(coded) {
    // These limits also keep a raw frame within 8 MiB, and the lower bound on frame time keeps
    // Finish from dividing by zero.
    if (width < 1 || height < 1 || width > 2048 || height > 2048) throw std::invalid_argument("movie size");
    if (microsecondsPerFrame < 1000) throw std::invalid_argument("frame time");
    // The first frame is coded against all-zero pixels, so it depends on no other frame.
    previous_.assign(size_t(width) * size_t(height), 0);
}

void MovieWriter::AddFrame(const uint16_t* pixels) {
    // Stored order is bottom row first.
    std::vector<uint16_t> stored(previous_.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels + size_t(height_ - 1 - y) * size_t(width_), width_, stored.begin() + size_t(y) * size_t(width_));
    Frame f{false, {}};
    const size_t rawSize = RowBytes(width_) * size_t(height_);
    if (coded_) {
        f.data = EncodeRuns(previous_.data(), stored.data(), stored.size());
        // On a tie the raw form is kept.
        f.coded = f.data.size() < rawSize;
    }
    if (!f.coded) {
        // Replaces any runs tried above; the zeros remain as row padding.
        f.data.assign(rawSize, 0);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                uint16_t v = stored[size_t(y) * size_t(width_) + size_t(x)];
                f.data[size_t(y) * RowBytes(width_) + size_t(x) * 2] = uint8_t(v);
                f.data[size_t(y) * RowBytes(width_) + size_t(x) * 2 + 1] = uint8_t(v >> 8);
            }
    }
    frames_.push_back(std::move(f));
    // Done for raw frames too, because the next coded frame builds on whatever picture was shown
    // last.
    previous_.swap(stored);
}

// Checks come before the move, so a rejected format leaves earlier sound in place. A second call
// replaces the first.
void MovieWriter::SetSound(Sound sound) {
    if (sound.channels < 1 || sound.channels > 2 || (sound.bits != 8 && sound.bits != 16) || sound.rate < 4000 ||
        sound.rate > 96000)
        throw std::invalid_argument("sound format");
    sound_ = std::move(sound);
    hasSound_ = true;
}

Bytes MovieWriter::Finish() const {
    const uint32_t frames = static_cast<uint32_t>(frames_.size());
    const uint32_t align = hasSound_ ? uint32_t(sound_.channels * sound_.bits / 8) : 0;
    // Whole blocks only: a trailing partial block of PCM is dropped.
    const uint64_t soundBlocks = hasSound_ ? sound_.pcm.size() / align : 0;
    // Sound block where frame i starts.
    auto soundAt = [&](uint64_t i) {
        // Counted from the start of the movie, so rounding never adds up. At 100,000 microseconds
        // and 11,025 Hz, frames start at blocks 0, 1102 and 2205. Sound that runs out early is
        // clamped to its end.
        return std::min<uint64_t>(soundBlocks, i * microsecondsPerFrame_ * uint64_t(hasSound_ ? sound_.rate : 0) / 1000000);
    };
    uint32_t largestVideo = 0, largestSound = 0;
    for (const Frame& f : frames_) largestVideo = std::max<uint32_t>(largestVideo, uint32_t(f.data.size()));
    for (uint32_t i = 0; i < frames; ++i) {
        // The last frame takes all the remaining sound, however long. The writing loop below must
        // split the same way, or the largest size in the headers is wrong.
        uint64_t to = i + 1 == frames ? soundBlocks : soundAt(i + 1);
        largestSound = std::max<uint32_t>(largestSound, uint32_t((to - soundAt(i)) * align));
    }
    // Sound without one whole block is treated as none, so no second stream is declared.
    const bool sound = hasSound_ && soundBlocks > 0;

    Bytes b;
    size_t riff = Open(b, "RIFF");
    PutId(b, "AVI ");

    size_t hdrl = OpenList(b, "hdrl");
    size_t avih = Open(b, "avih");
    Put32(b, microsecondsPerFrame_);
    Put32(b, static_cast<uint32_t>(uint64_t(largestVideo + largestSound) * 1000000 / microsecondsPerFrame_));
    Put32(b, 0);                               // padding granularity
    Put32(b, 0x10 | (sound ? 0x100 : 0));      // has an index; interleaved
    Put32(b, frames);
    Put32(b, 0);                               // initial frames
    Put32(b, sound ? 2 : 1);
    Put32(b, std::max(largestVideo, largestSound));
    Put32(b, uint32_t(width_));
    Put32(b, uint32_t(height_));
    for (int i = 0; i < 4; ++i) Put32(b, 0);
    Close(b, avih);

    size_t strl = OpenList(b, "strl");
    size_t strh = Open(b, "strh");
    PutId(b, "vids");
    Put32(b, coded_ ? kCoded : 0);
    Put32(b, 0);            // flags
    Put16(b, 0);            // priority
    Put16(b, 0);            // language
    Put32(b, 0);            // initial frames
    // Scale, then rate: their quotient is frames per second, so 40,000 gives 25.
    Put32(b, microsecondsPerFrame_);
    Put32(b, 1000000);
    Put32(b, 0);            // start
    Put32(b, frames);
    Put32(b, largestVideo);
    Put32(b, 0xFFFFFFFF);   // quality
    Put32(b, 0);            // sample size
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, uint32_t(width_));
    Put16(b, uint32_t(height_));
    Close(b, strh);
    size_t strf = Open(b, "strf");
    Put32(b, 40);
    Put32(b, uint32_t(width_));
    Put32(b, uint32_t(height_));  // positive: bottom-up rows
    Put16(b, 1);
    Put16(b, 16);
    Put32(b, coded_ ? kCoded : 0);
    Put32(b, static_cast<uint32_t>(RowBytes(width_) * size_t(height_)));
    for (int i = 0; i < 4; ++i) Put32(b, 0);
    Close(b, strf);
    Close(b, strl);

    if (sound) {
        strl = OpenList(b, "strl");
        strh = Open(b, "strh");
        PutId(b, "auds");
        Put32(b, 0);
        Put32(b, 0);
        Put16(b, 0);
        Put16(b, 0);
        Put32(b, 0);
        // For sound the unit is a block: bytes per second over block size gives blocks per second,
        // matching the length below.
        Put32(b, align);
        Put32(b, uint32_t(sound_.rate) * align);
        Put32(b, 0);
        Put32(b, static_cast<uint32_t>(soundBlocks));
        Put32(b, largestSound);
        Put32(b, 0xFFFFFFFF);
        Put32(b, align);
        for (int i = 0; i < 4; ++i) Put16(b, 0);
        Close(b, strh);
        strf = Open(b, "strf");
        Put16(b, 1);  // PCM
        Put16(b, uint32_t(sound_.channels));
        Put32(b, uint32_t(sound_.rate));
        Put32(b, uint32_t(sound_.rate) * align);
        Put16(b, align);
        Put16(b, uint32_t(sound_.bits));
        Put16(b, 0);
        Close(b, strf);
        Close(b, strl);
    }
    Close(b, hdrl);

    struct IndexEntry {
        const char* id;
        uint32_t flags;
        uint32_t offset;
        uint32_t size;
    };
    std::vector<IndexEntry> index;
    size_t movi = OpenList(b, "movi");
    // Index offsets count from the list's type tag, so the first chunk is at 4.
    const size_t moviType = movi + 4;
    auto putChunk = [&](const char* id, uint32_t flags, const uint8_t* data, size_t size) {
        // Must be noted before Open, while the buffer's end is still where the chunk's id will go.
        index.push_back({id, flags, static_cast<uint32_t>(b.size() - moviType), static_cast<uint32_t>(size)});
        size_t at = Open(b, id);
        b.insert(b.end(), data, data + size);
        Close(b, at);
    };
    for (uint32_t i = 0; i < frames; ++i) {
        if (sound) {
            uint64_t from = soundAt(i), to = i + 1 == frames ? soundBlocks : soundAt(i + 1);
            // Each frame's sound goes just ahead of its picture; a frame with no sound left gets
            // no sound chunk.
            if (to > from) putChunk("01wb", 0x10, sound_.pcm.data() + from * align, size_t((to - from) * align));
        }
        const Frame& f = frames_[i];
        // Flag 0x10 marks frames that can be shown without earlier ones: the first and the raw
        // ones. An unchanged frame still gets its chunk, with size 0, so the count and timing
        // hold.
        putChunk(f.coded ? "00dc" : "00db", (i == 0 || !f.coded) ? 0x10 : 0, f.data.data(), f.data.size());
    }
    Close(b, movi);

    size_t idx1 = Open(b, "idx1");
    for (const IndexEntry& e : index) {
        PutId(b, e.id);
        Put32(b, e.flags);
        Put32(b, e.offset);
        Put32(b, e.size);
    }
    Close(b, idx1);
    Close(b, riff);
    return b;
}

// Only archive::FormatError turns into false; other exceptions reach the caller.
bool WriteFile(const std::string& path, const Bytes& bytes) {
    try {
        archive::WriteWholeFile(path, bytes);
    } catch (const archive::FormatError&) {
        return false;
    }
    return true;
}

}  // namespace movies
