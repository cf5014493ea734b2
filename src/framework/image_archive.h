// The readers of the image files: image archives (a little-endian index of raw 16-bit
// images) and the strip index of the face and picture archives. They read and check the
// files only; the caches and the picture archives draw what they read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/file.h"
#include "framework/packed_archive.h"

// One image archive: a little-endian count, 16-byte index entries {offset from the pixel
// area, size, width, height}, then the raw pixels, uncompressed.
class ImageArchive {
public:
    struct IndexEntry {
        uint32_t offset;
        uint32_t size;
        uint32_t width;
        uint32_t height;
    };
    static_assert(sizeof(IndexEntry) == 16);

    // 0 when the file cannot be opened, when this archive is already open (it keeps what it
    // has), or when its index does not describe images inside the file.
    int Open(const char* name);
    // Reads image i's bytes into the destination, which must hold its size; the bytes read,
    // 0 for an index past the count.
    uint32_t ReadImage(uint32_t i, void* destination);
    // Image i's size, width and height (the pair when given); all 0 past the count.
    uint32_t GetImageInfo(uint32_t i, int32_t* width, int32_t* height) const;
    void Close();
    uint32_t Count() const { return uint32_t(index_.size()); }
    bool IsOpen() const { return file_.IsOpen(); }

private:
    std::vector<IndexEntry> index_;
    File file_;
};

// One record of a strip index: a face or picture is the run of consecutive records with
// its key, stacked top to bottom; record k describes archive entry k + 1.
struct StripIndexEntry {
    uint32_t key;
    uint32_t width;
    uint32_t height;
};
static_assert(sizeof(StripIndexEntry) == 12);

// Reads entry 0 of a strip archive as its index; empty when it cannot be read or has more
// records than the archive has strips.
std::vector<StripIndexEntry> ReadStripIndex(PackedArchive& archive);
// The position of the first record with the key; -1 when there is none.
int32_t FindStrip(const std::vector<StripIndexEntry>& index, uint32_t key);
// The records [first, end) of the key's first run; first == end when there is none.
struct StripRun {
    size_t first = 0;
    size_t end = 0;
};
StripRun FindStripRun(const std::vector<StripIndexEntry>& index, uint32_t key);
