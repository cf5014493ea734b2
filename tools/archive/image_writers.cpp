// Strip archives, image archives and the byte helpers of the writers.
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "archive_writer.h"

namespace archive {

// Lays out pixels and their indexes byte by byte, the same on machines of either byte order. A
// picture goes through Cut, which checks it and splits it into strips of rows, then Add, which
// appends to the builder's records_ and strips_, then Entries, which puts the index in front for
// PackArchive. Image archives bypass the builder: one pass checks sizes, a second writes the index
// and a third the pixels.
void PutLE32(Bytes& out, uint32_t v)
{
    for (int k = 0; k < 4; ++k) out.push_back(uint8_t(v >> (8 * k)));
}

void PutBE32(Bytes& out, uint32_t v)
{
    for (int k = 3; k >= 0; --k) out.push_back(uint8_t(v >> (8 * k)));
}

uint32_t GetLE32(const uint8_t* p)
{
    // Each byte is widened before its shift: as a promoted int, a high byte of 0x80 or more would
    // reach the sign bit.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t GetBE32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

namespace {
// Each word low byte first: a plain copy where the machine keeps words that way.
void PutPixels(Bytes& out, const uint16_t* p, size_t n)
{
    const size_t at = out.size();
    out.resize(at + 2 * n);
    uint8_t* q = out.data() + at;
    if constexpr (std::endian::native == std::endian::little) {
        // An empty vector's data() may be null, which memcpy must not be given even for zero
        // bytes.
        if (n) std::memcpy(q, p, 2 * n);
    } else {
        for (size_t i = 0; i < n; ++i) {
            q[2 * i] = uint8_t(p[i]);
            q[2 * i + 1] = uint8_t(p[i] >> 8);
        }
    }
}
}  // namespace

uint32_t MaxStripRows(uint32_t width)
{
    // Rounds down to whole rows: width 640 takes 1280 bytes a row, so 65552 / 1280 gives 51. Width
    // 32777 gives 0, which Cut refuses.
    return width == 0 ? 0 : kMaxStripBytes / (2 * width);
}

void StripArchiveBuilder::AddPicture(uint32_t key, uint32_t width, uint32_t height,
                                     const std::vector<uint16_t>& pixels, uint32_t maxRows)
{
    Add(Cut(key, width, height, pixels, maxRows));
}

CutPicture StripArchiveBuilder::Cut(uint32_t key, uint32_t width, uint32_t height, const std::vector<uint16_t>& pixels,
                                    uint32_t maxRows)
{
    if (width == 0 || height == 0) throw FormatError("picture " + std::to_string(key) + " is empty");
    if (pixels.size() != size_t(width) * height)
        throw FormatError("picture " + std::to_string(key) + " does not hold width x height pixels");
    const uint32_t rows = std::min(maxRows, MaxStripRows(width));
    // Also reached when maxRows is 0; a step of 0 would keep the loop below from ever advancing.
    if (rows == 0) throw FormatError("picture " + std::to_string(key) + " is too wide for one strip row");
    CutPicture cut;
    // The last strip takes what is left: 120 rows at 51 a strip become 51, 51 and 18, all under
    // the same key.
    for (uint32_t y = 0; y < height; y += rows) {
        const uint32_t h = std::min(rows, height - y);
        cut.records.push_back(StripRecord{key, width, h});
        Bytes strip;
        strip.reserve(size_t(width) * h * 2);
        PutPixels(strip, pixels.data() + size_t(y) * width, size_t(width) * h);
        cut.strips.push_back(std::move(strip));
    }
    return cut;
}

void StripArchiveBuilder::Add(CutPicture&& picture)
{
    // Records and strips grow in step, so record k describes entry k + 1 of the archive.
    records_.insert(records_.end(), picture.records.begin(), picture.records.end());
    std::move(picture.strips.begin(), picture.strips.end(), std::back_inserter(strips_));
    picture.records.clear();
    picture.strips.clear();
}

namespace {
Bytes StripIndex(const std::vector<StripRecord>& records)
{
    Bytes index;
    for (const StripRecord& r : records) {
        PutLE32(index, r.key);
        PutLE32(index, r.width);
        PutLE32(index, r.height);
    }
    return index;
}
}  // namespace

std::vector<Bytes> StripArchiveBuilder::Entries() const&
{
    std::vector<Bytes> entries;
    entries.reserve(strips_.size() + 1);
    entries.push_back(StripIndex(records_));
    entries.insert(entries.end(), strips_.begin(), strips_.end());
    return entries;
}

std::vector<Bytes> StripArchiveBuilder::Entries() &&
{
    std::vector<Bytes> entries;
    entries.reserve(strips_.size() + 1);
    entries.push_back(StripIndex(records_));
    // Moving leaves emptied elements behind, so both vectors are cleared to keep records and
    // strips matched.
    std::move(strips_.begin(), strips_.end(), std::back_inserter(entries));
    strips_.clear();
    records_.clear();
    return entries;
}

Bytes BuildImageArchive(const std::vector<Image>& images)
{
    Bytes out;
    uint64_t dataSize = 0;
    for (const Image& im : images) {
        if (im.pixels.size() != size_t(im.width) * im.height) throw FormatError("an image does not hold width x height pixels");
        dataSize += uint64_t(im.width) * im.height * 2;
    }
    const uint64_t total = 4 + uint64_t(kImageIndexEntrySize) * images.size() + dataSize;
    // Summed in 64 bits first, so that the 32-bit sizes and offsets below cannot wrap.
    if (total > 0xFFFFFFFFull) throw FormatError("an image archive must stay below 4 GiB");
    out.reserve(size_t(total));
    PutLE32(out, uint32_t(images.size()));
    // Offsets count from the first pixel byte, not from the file's start: images of 4x2 and 3x3
    // get offsets 0 and 16, while the pixels begin at byte 36.
    uint32_t offset = 0;
    for (const Image& im : images) {
        const uint32_t size = im.width * im.height * 2;
        PutLE32(out, offset);
        PutLE32(out, size);
        PutLE32(out, im.width);
        PutLE32(out, im.height);
        offset += size;
    }
    for (const Image& im : images) PutPixels(out, im.pixels.data(), im.pixels.size());
    return out;
}

Bytes ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FormatError("cannot open " + path);
    // Stream buffer iterators take every byte as it is, without skipping whitespace.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const Bytes& bytes)
{
    // The temporary file sits beside its target, so the rename stays within one directory; the
    // process id keeps concurrent tools apart.
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    {
        // The inner block closes the stream, flushing its buffer, before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw FormatError("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        throw FormatError("cannot write " + path);
    }
}

}  // namespace archive
