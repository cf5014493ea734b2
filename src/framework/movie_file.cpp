/*
 * Turns the bytes of a film into a table of frames and one run of PCM sound, then decodes the
 * frames into a single picture. Parse walks the nested chunks: ParseHeaders hands each stream to
 * ParseStream, and ParseMovi notes where the frames lie and joins the sound. The headers must come
 * first, because frames are matched and measured against the values found there. Frames stay in
 * the file's bytes until they are decoded. A coded frame changes the picture left by the one
 * before, so DecodeTo works through the frames between and starts again from black to go back.
 */
#include "framework/movie_file.h"

#include "framework/file.h"

#include <algorithm>
#include <cstring>

namespace {

// Packs the four letters with the first in the lowest byte, the value ReadLittleEndian32 gives for
// the same letters in the file: "RIFF" becomes 0x46464952.
constexpr uint32_t FourCc(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}

constexpr uint32_t kRiff = FourCc("RIFF");
constexpr uint32_t kAvi = FourCc("AVI ");
constexpr uint32_t kList = FourCc("LIST");
constexpr uint32_t kHdrl = FourCc("hdrl");
constexpr uint32_t kAvih = FourCc("avih");
constexpr uint32_t kStrl = FourCc("strl");
constexpr uint32_t kStrh = FourCc("strh");
constexpr uint32_t kStrf = FourCc("strf");
constexpr uint32_t kMovi = FourCc("movi");
constexpr uint32_t kRec = FourCc("rec ");
constexpr uint32_t kVids = FourCc("vids");
constexpr uint32_t kAuds = FourCc("auds");

// One chunk inside [begin, end): its id, its body and where the next one starts.
struct Chunk {
    uint32_t id = 0;
    size_t body = 0;
    uint32_t size = 0;
    size_t next = 0;
};

// False when the chunk's header or body does not fit its container.
bool ReadChunk(const std::vector<uint8_t>& bytes, size_t at, size_t end, Chunk& c) {
    // The caller must pass at <= end, as the subtraction is unsigned. Sizes are compared with the
    // room left instead of being added to a position, so a huge size cannot wrap round and pass.
    if (end - at < 8) return false;
    c.id = ReadLittleEndian32(&bytes[at]);
    c.size = ReadLittleEndian32(&bytes[at + 4]);
    c.body = at + 8;
    if (c.size > end - c.body) return false;
    // A body of odd size is followed by a pad byte that the size leaves out: 5 bytes at 20 put the
    // next chunk at 26.
    c.next = c.body + c.size + (c.size & 1);
    if (c.next > end) c.next = end;  // the pad byte of the last chunk may be missing
    return true;
}

// The first two characters of the id are decimal digits and sit in its low two bytes: "01wb" gives
// 1. Other ids give -1, which must be ruled out before comparing, since -1 also marks a stream
// that was not found.
int StreamNumber(uint32_t id) {
    int hi = int(id & 0xFF) - '0', lo = int((id >> 8) & 0xFF) - '0';
    if (hi < 0 || hi > 9 || lo < 0 || lo > 9) return -1;
    return hi * 10 + lo;
}

uint32_t StreamKind(uint32_t id) { return id >> 16; }
constexpr uint32_t kKindDb = 'd' | 'b' << 8;
constexpr uint32_t kKindDc = 'd' | 'c' << 8;
constexpr uint32_t kKindWb = 'w' | 'b' << 8;

}  // namespace

// Returns false so that a parser can end with `return Fail(...)`. The frames go together with the
// bytes they point into.
bool MovieFile::Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    open_ = false;
    frames_.clear();
    sound_.clear();
    picture_.clear();
    bytes_.clear();
    return false;
}

bool MovieFile::Parse(std::vector<uint8_t> bytes, std::string* error) {
    *this = MovieFile{};
    bytes_ = std::move(bytes);
    if (bytes_.size() < 12 || ReadLittleEndian32(&bytes_[0]) != kRiff || ReadLittleEndian32(&bytes_[8]) != kAvi)
        return Fail(error, "not an AVI file");
    uint32_t riffSize = ReadLittleEndian32(&bytes_[4]);
    // The RIFF size counts from byte 8, so it includes the four bytes of 'AVI ' and cannot be less
    // than 4. Bytes after the counted part are ignored.
    if (riffSize < 4 || riffSize > bytes_.size() - 8) return Fail(error, "the file is shorter than its header says");
    const size_t end = 8 + size_t(riffSize);
    bool headers = false, movi = false;
    for (size_t at = 12; at < end;) {
        Chunk c;
        if (!ReadChunk(bytes_, at, end, c)) return Fail(error, "a chunk runs past the end of the file");
        if (c.id == kList && c.size >= 4) {
            uint32_t type = ReadLittleEndian32(&bytes_[c.body]);
            if (type == kHdrl) {
                if (headers) return Fail(error, "two header lists");
                if (!ParseHeaders(c.body + 4, c.body + c.size, error)) return false;
                headers = true;
            } else if (type == kMovi) {
                if (!headers) return Fail(error, "the frames come before the headers");
                if (movi) return Fail(error, "two frame lists");
                if (!ParseMovi(c.body + 4, c.body + c.size, error)) return false;
                movi = true;
            }
        }
        at = c.next;
    }
    if (!headers || videoStream_ < 0) return Fail(error, "no video stream");
    if (frames_.empty()) return Fail(error, "no frames");
    if (soundStream_ >= 0) {
        // Cuts off an incomplete last sample frame: in 16-bit stereo a block is 4 bytes, and 4099
        // bytes become 4096. ParseStream accepts 1 or 2 channels of 8 or 16 bits, so the divisor
        // is not 0.
        size_t block = size_t(soundFormat_.channels) * size_t(soundFormat_.bits / 8);
        sound_.resize(sound_.size() / block * block);
    }
    // Must be set before Rewind, which gives a closed film an empty picture.
    open_ = true;
    Rewind();
    return true;
}

bool MovieFile::ParseHeaders(size_t begin, size_t end, std::string* error) {
    bool mainHeader = false;
    int32_t streams = 0;
    for (size_t at = begin; at < end;) {
        Chunk c;
        if (!ReadChunk(bytes_, at, end, c)) return Fail(error, "a header chunk runs past its list");
        if (c.id == kAvih) {
            if (c.size < 56) return Fail(error, "short main header");
            microsecondsPerFrame_ = ReadLittleEndian32(&bytes_[c.body]);
            // One millisecond to ten seconds a frame; the lower bound also keeps FrameAt from
            // dividing by zero.
            if (microsecondsPerFrame_ < 1000 || microsecondsPerFrame_ > 10'000'000)
                return Fail(error, "frame time out of range");
            mainHeader = true;
        } else if (c.id == kList && c.size >= 4 && ReadLittleEndian32(&bytes_[c.body]) == kStrl) {
            // Each stream list is counted, also one of a type that ParseStream passes over,
            // because the digits in the frame ids number the streams in this order.
            if (!ParseStream(c.body + 4, c.body + c.size, streams++, error)) return false;
        }
        at = c.next;
    }
    if (!mainHeader) return Fail(error, "no main header");
    return true;
}

bool MovieFile::ParseStream(size_t begin, size_t end, int32_t number, std::string* error) {
    const uint8_t* strh = nullptr;
    const uint8_t* strf = nullptr;
    uint32_t strfSize = 0;
    for (size_t at = begin; at < end;) {
        Chunk c;
        if (!ReadChunk(bytes_, at, end, c)) return Fail(error, "a stream chunk runs past its list");
        if (c.id == kStrh) {
            if (c.size < 48) return Fail(error, "short stream header");
            strh = &bytes_[c.body];
        } else if (c.id == kStrf) {
            strf = &bytes_[c.body];
            strfSize = c.size;
        }
        at = c.next;
    }
    if (!strh || !strf) return Fail(error, "a stream without header or format");
    uint32_t type = ReadLittleEndian32(strh);
    if (type == kVids) {
        if (videoStream_ >= 0) return Fail(error, "two video streams");
        if (strfSize < 40) return Fail(error, "short picture format");
        int32_t w = static_cast<int32_t>(ReadLittleEndian32(strf + 4));
        int32_t h = static_cast<int32_t>(ReadLittleEndian32(strf + 8));
        uint16_t bits = ReadLittleEndian16(strf + 14);
        uint32_t compression = ReadLittleEndian32(strf + 16);
        // Width and height are read as signed, so a negative height, which means top-down rows,
        // fails here.
        if (w < 1 || w > kMaxSide || h < 1 || h > kMaxSide) return Fail(error, "picture size out of range");
        if (bits != 16) return Fail(error, "not 16 bits a pixel");
        if (compression != 0 && compression != kCodedCompression) return Fail(error, "unknown compression");
        width_ = w;
        height_ = h;
        compression_ = compression;
        videoStream_ = number;
    } else if (type == kAuds) {
        if (soundStream_ >= 0) return Fail(error, "two sound streams");
        if (strfSize < 16) return Fail(error, "short sound format");
        uint16_t tag = ReadLittleEndian16(strf), channels = ReadLittleEndian16(strf + 2), align = ReadLittleEndian16(strf + 12), bits = ReadLittleEndian16(strf + 14);
        uint32_t rate = ReadLittleEndian32(strf + 4);
        if (tag != 1) return Fail(error, "sound is not PCM");
        if (channels < 1 || channels > 2 || (bits != 8 && bits != 16) || rate < 4000 || rate > 96000 ||
            align != channels * bits / 8)
            return Fail(error, "unsupported sound format");
        soundFormat_.channels = channels;
        soundFormat_.rate = static_cast<int32_t>(rate);
        soundFormat_.bits = bits;
        soundStream_ = number;
    }
    return true;
}

bool MovieFile::ParseMovi(size_t begin, size_t end, std::string* error, bool inRecord) {
    const size_t rowBytes = RawRowBytes();
    for (size_t at = begin; at < end;) {
        Chunk c;
        if (!ReadChunk(bytes_, at, end, c)) return Fail(error, "a frame chunk runs past its list");
        if (c.id == kList && c.size >= 4 && ReadLittleEndian32(&bytes_[c.body]) == kRec) {
            // Lists nested without end would take the reader as deep as the file is long.
            if (inRecord) return Fail(error, "a record list inside a record list");
            if (!ParseMovi(c.body + 4, c.body + c.size, error, true)) return false;
        } else {
            int stream = StreamNumber(c.id);
            uint32_t kind = StreamKind(c.id);
            if (stream >= 0 && stream == videoStream_ && (kind == kKindDb || kind == kKindDc)) {
                bool coded = kind == kKindDc;
                if (coded && compression_ != kCodedCompression) return Fail(error, "a coded frame in an uncoded film");
                // DecodeRaw reads the full picture without checking, so the length is settled
                // here. A row of 3 pixels takes 6 bytes, padded to 8. Coded frames are not
                // measured, as DecodeCoded checks each run.
                if (!coded && c.size < rowBytes * size_t(height_)) return Fail(error, "short frame");
                frames_.push_back(Frame{c.body, c.size, coded});
            } else if (stream >= 0 && stream == soundStream_ && kind == kKindWb) {
                sound_.insert(sound_.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(c.body),
                              bytes_.begin() + static_cast<std::ptrdiff_t>(c.body + c.size));
            }
        }
        at = c.next;
    }
    return true;
}

uint32_t MovieFile::DurationMs() const {
    // The product in microseconds would pass 32 bits after about 71 minutes, so it is made in 64.
    // 150 frames of 66,667 give 10,000 ms, rounded down.
    return static_cast<uint32_t>(uint64_t(frames_.size()) * microsecondsPerFrame_ / 1000);
}

uint32_t MovieFile::FrameAt(uint32_t ms) const {
    if (frames_.empty()) return 0;
    // Rounds down: at 66,667 microseconds a frame, 200 ms is still frame 2 and 201 ms is frame 3.
    uint64_t frame = uint64_t(ms) * 1000 / microsecondsPerFrame_;
    return static_cast<uint32_t>(std::min<uint64_t>(frame, frames_.size() - 1));
}

void MovieFile::Rewind() {
    picture_.assign(open_ ? size_t(width_) * size_t(height_) : 0, 0);
    next_ = 0;
}

bool MovieFile::DecodeNext() {
    if (!open_ || next_ >= frames_.size()) return false;
    // The position moves on before decoding, so a damaged frame counts as passed and the next call
    // takes the one after it.
    const Frame& f = frames_[next_++];
    return f.coded ? DecodeCoded(f) : DecodeRaw(f);
}

bool MovieFile::DecodeTo(uint32_t frame) {
    if (!open_ || frame >= frames_.size()) return false;
    // next_ is one past the frame in the picture. With next_ at 6, asking for frame 5 decodes
    // nothing, while frame 4 rewinds and decodes 0 to 4.
    if (frame + 1 < next_) Rewind();
    while (next_ <= frame)
        if (!DecodeNext()) return false;
    return true;
}

bool MovieFile::DecodeRaw(const Frame& f) {
    const size_t rowBytes = RawRowBytes();
    const uint8_t* src = &bytes_[f.offset];
    uint16_t* dst = picture_.data();
    for (int32_t row = 0; row < height_; ++row, src += rowBytes)
        for (int32_t x = 0; x < width_; ++x) *dst++ = ReadLittleEndian16(src + 2 * x);
    return true;
}

bool MovieFile::DecodeCoded(const Frame& f) {
    const uint8_t* p = bytes_.data() + f.offset;
    const uint8_t* const end = p + f.size;
    const size_t total = picture_.size();
    size_t at = 0;
    while (p < end) {
        // 0x45 is kind 1 with count 5: fill five pixels. In 0x80 0x2C 0x01 the kind is 2 and the
        // count in the byte is 0, so the next 16 bits give it: 300 pixels.
        uint8_t op = *p++;
        uint32_t count = op & 0x3F;
        if (count == 0) {
            if (end - p < 2) return false;
            count = ReadLittleEndian16(p);
            p += 2;
            if (count == 0) return false;
        }
        // at does not pass total, so the difference cannot wrap. Runs before a failing one stay in
        // the picture.
        if (count > total - at) return false;
        switch (op >> 6) {
            case 0:
                break;
            case 1: {
                if (end - p < 2) return false;
                std::fill_n(picture_.begin() + static_cast<std::ptrdiff_t>(at), count, ReadLittleEndian16(p));
                p += 2;
                break;
            }
            case 2: {
                if (static_cast<size_t>(end - p) < size_t(count) * 2) return false;
                for (uint32_t i = 0; i < count; ++i, p += 2) picture_[at + i] = ReadLittleEndian16(p);
                break;
            }
            default:
                return false;
        }
        at += count;
    }
    return true;
}
