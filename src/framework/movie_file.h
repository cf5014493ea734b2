// Our movie files: a small subset of AVI that the movie tool writes and the movie player reads.
//
//   RIFF 'AVI '
//     LIST 'hdrl'
//       'avih'  main header (56 bytes): microseconds a frame, ..., width, height
//       LIST 'strl'  'strh' (56 bytes, 'vids')  'strf' (BITMAPINFOHEADER, 40 bytes)
//       LIST 'strl'  'strh' (56 bytes, 'auds')  'strf' (PCM WAVEFORMATEX, 16 or 18 bytes)
//     LIST 'movi'   'NNdb' / 'NNdc' video frames and 'NNwb' sound, NN the stream's number
//                   (possibly grouped in LIST 'rec ' lists, one level deep)
//     'idx1'        index (written for other players; this reader walks 'movi' instead)
//
// Video is 16-bit X1R5G5B5 in bottom-up rows (a positive height), either uncompressed
// (compression 0, rows padded to four bytes, chunk 'NNdb') or run-length coded (compression
// 'RL16', chunk 'NNdc'). A coded frame is a series of runs over the pixels in stored order
// (bottom row first, no padding), applied to the picture the frame before left:
//
//   one byte: bits 6-7 the kind, bits 0-5 the count; a count of 0 is followed by the count
//   in 16 bits (1..65535);
//   kind 0: skip count pixels (keep them); kind 1: fill count pixels with the 16-bit pixel
//   that follows; kind 2: count 16-bit pixels follow; kind 3 is not used.
//
// A frame that ends early keeps the rest of the picture. Playing starts from a black picture.
// Sound, when there is any, is PCM of 8 or 16 bits, mono or stereo; its chunks in 'movi'
// are joined in order.
//
// Anything else, or a chunk that claims more than its container holds, makes the file
// unreadable: Parse fails with a reason and decoding never reads outside the file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MovieFile {
public:
    static constexpr uint32_t kCodedCompression = 0x36314C52;  // 'RL16'
    static constexpr int32_t kMaxSide = 2048;

    struct SoundFormat {
        int32_t channels = 0;
        int32_t rate = 0;
        int32_t bits = 0;
    };

    // Takes the file's bytes and checks their whole structure. False, with `error` set, when
    // they are not a movie of ours.
    bool Parse(std::vector<uint8_t> bytes, std::string* error = nullptr);
    bool IsOpen() const { return open_; }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    uint32_t MicrosecondsPerFrame() const { return microsecondsPerFrame_; }
    uint32_t FrameCount() const { return static_cast<uint32_t>(frames_.size()); }
    // The time the last frame ends.
    uint32_t DurationMs() const;
    // The frame shown at a moment of the film (the last one from its end on).
    uint32_t FrameAt(uint32_t ms) const;

    // Back to a black picture before the first frame.
    void Rewind();
    // Decodes the next frame over the picture; false at the end or when the frame is damaged
    // (the picture then holds what could be decoded).
    bool DecodeNext();
    // Decodes on up to the frame (decoded frames are not decoded again; an earlier frame
    // rewinds first). False when a frame on the way is damaged or the frame does not exist.
    bool DecodeTo(uint32_t frame);
    // Frames decoded so far since the last rewind.
    uint32_t DecodedFrames() const { return next_; }
    // The picture: bottom-up rows of Width() pixels, pixel (x, y) at (Height() - 1 - y) x
    // Width() + x.
    const std::vector<uint16_t>& Picture() const { return picture_; }

    bool HasSound() const { return !sound_.empty(); }
    const SoundFormat& Sound() const { return soundFormat_; }
    // The sound's PCM bytes, all chunks joined; whole sample frames only.
    const std::vector<uint8_t>& SoundData() const { return sound_; }

private:
    struct Frame {
        size_t offset = 0;
        uint32_t size = 0;
        bool coded = false;
    };
    bool Fail(std::string* error, const std::string& why);
    bool ParseHeaders(size_t begin, size_t end, std::string* error);
    bool ParseStream(size_t begin, size_t end, int32_t number, std::string* error);
    // inRecord: the chunks of a 'rec ' list, which may not hold another.
    bool ParseMovi(size_t begin, size_t end, std::string* error, bool inRecord = false);
    // Bytes of a row of an uncoded frame: two a pixel, padded to four.
    size_t RawRowBytes() const { return (size_t(width_) * 2 + 3) & ~size_t(3); }
    bool DecodeRaw(const Frame& f);
    bool DecodeCoded(const Frame& f);

    std::vector<uint8_t> bytes_;
    bool open_ = false;
    int32_t width_ = 0;
    int32_t height_ = 0;
    uint32_t microsecondsPerFrame_ = 0;
    uint32_t compression_ = 0;
    int32_t videoStream_ = -1;
    int32_t soundStream_ = -1;
    SoundFormat soundFormat_;
    std::vector<Frame> frames_;
    std::vector<uint8_t> sound_;
    std::vector<uint16_t> picture_;
    uint32_t next_ = 0;
};
