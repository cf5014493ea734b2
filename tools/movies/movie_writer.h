// Writes the game's movie files: the AVI subset described in src/framework/movie_file.h,
// 16-bit frames coded as runs against the frame before (or stored as they are when that is
// smaller), with optional PCM sound. The same frames and sound always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace movies {

using Bytes = std::vector<uint8_t>;

struct Sound {
    int channels = 1;
    int rate = 11025;
    int bits = 16;
    Bytes pcm;  // little-endian samples, channels interleaved
};

class MovieWriter {
public:
    // coded: false stores every frame uncompressed.
    MovieWriter(int width, int height, uint32_t microsecondsPerFrame, bool coded = true);

    // One frame: width x height pixels, top row first.
    void AddFrame(const uint16_t* pixels);
    void SetSound(Sound sound);
    // The whole file.
    Bytes Finish() const;

    int width() const { return width_; }
    int height() const { return height_; }
    size_t frameCount() const { return frames_.size(); }

private:
    struct Frame {
        bool coded;
        Bytes data;
    };
    int width_;
    int height_;
    uint32_t microsecondsPerFrame_;
    bool coded_;
    std::vector<uint16_t> previous_;  // bottom-up, as stored
    std::vector<Frame> frames_;
    Sound sound_;
    bool hasSound_ = false;
};

// The runs of a coded frame: `next` over `previous` (both in stored order, same size).
Bytes EncodeRuns(const uint16_t* previous, const uint16_t* next, size_t count);

// Through a temporary file and a rename, like every data file; false when it cannot be written.
bool WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace movies
