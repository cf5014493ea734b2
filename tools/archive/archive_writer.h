// Writers of the game's archive formats, shared by every tool that makes data files:
//
//  - packed archives: a 272-byte header (16 free bytes, then the 256-byte literal table),
//    a big-endian directory of {packed size, unpacked size, offset} with entry 0's data
//    right after it (the reader takes the entry count from that offset), then the entries,
//    each an LZ bit stream or, when that would not be strictly smaller, the raw bytes;
//  - strip archives (faces and pictures): a packed archive whose entry 0 is a little-endian
//    index of {key, width, height} strips and whose entries 1.. are the strips' pixels;
//  - image archives: a little-endian count, an index of {offset, size, width, height} and
//    the raw 16-bit pixels, uncompressed.
//
// The same input always gives the same bytes.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace archive {

using Bytes = std::vector<uint8_t>;

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- Packed archives --------------------------------------------------------------------
inline constexpr uint32_t kHeaderSize = 272;
inline constexpr uint32_t kLiteralTableOffset = 16;
inline constexpr uint32_t kDirectoryEntrySize = 12;

struct PackOptions {
    // Compress at all; off stores every entry raw.
    bool compress = true;
    // Hash-chain candidates tried per position, and the match length that ends a search.
    int chainDepth = 48;
    int niceLength = 512;
    // How far back a copy may reach.
    uint32_t window = 1u << 16;
    // Worker threads for the entries (0: as many as the machine has); the output does not
    // depend on it.
    int threads = 0;
};

// The archive's bytes. At least one entry; the whole must stay below 4 GiB.
Bytes PackArchive(const std::vector<Bytes>& entries, const PackOptions& options = {});

// Bits of the variable-length code of a value: n one-bits, a zero-bit, n + 1 value bits.
int BitCodeLength(uint64_t value);

// A decoded view of a packed archive, for the tools and the tests.
struct PackedEntryInfo {
    uint32_t packedSize = 0;
    uint32_t unpackedSize = 0;
    uint32_t offset = 0;
    bool raw() const { return packedSize == unpackedSize; }
};
// Throws FormatError for anything the game's reader would refuse or fail on.
std::vector<PackedEntryInfo> ListArchive(const Bytes& file);
Bytes UnpackEntry(const Bytes& file, const PackedEntryInfo& entry);

// ---- Strip archives ---------------------------------------------------------------------
inline constexpr uint32_t kMaxStripBytes = 65552;
inline constexpr uint32_t kStripIndexRecordSize = 12;

struct StripRecord {
    uint32_t key = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

// A picture cut into its strips, ready for a builder.
struct CutPicture {
    std::vector<StripRecord> records;
    std::vector<Bytes> strips;
};

class StripArchiveBuilder {
public:
    // Cuts the picture (top-down rows of width pixels) into strips of at most maxRows rows
    // and at most kMaxStripBytes bytes each; its strips are consecutive in the index.
    void AddPicture(uint32_t key, uint32_t width, uint32_t height, const std::vector<uint16_t>& pixels,
                    uint32_t maxRows = 0xFFFFFFFFu);
    // AddPicture in two steps: a painter's thread can cut each picture as soon as it is painted
    // and let its pixels go, instead of holding every picture whole beside its strips.
    static CutPicture Cut(uint32_t key, uint32_t width, uint32_t height, const std::vector<uint16_t>& pixels,
                          uint32_t maxRows = 0xFFFFFFFFu);
    void Add(CutPicture&& picture);
    // Entry 0, the index, then the strips; a builder used up gives its strips without a copy.
    std::vector<Bytes> Entries() const&;
    std::vector<Bytes> Entries() &&;
    Bytes Build(const PackOptions& options = {}) const& { return PackArchive(Entries(), options); }
    Bytes Build(const PackOptions& options = {}) && { return PackArchive(std::move(*this).Entries(), options); }
    const std::vector<StripRecord>& Records() const { return records_; }

private:
    std::vector<StripRecord> records_;
    std::vector<Bytes> strips_;
};

// Rows per strip for a picture of that width when no smaller limit is asked for.
uint32_t MaxStripRows(uint32_t width);

// ---- Image archives ---------------------------------------------------------------------
inline constexpr uint32_t kImageIndexEntrySize = 16;

struct Image {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint16_t> pixels;  // top-down rows, width x height X1R5G5B5 words
};

Bytes BuildImageArchive(const std::vector<Image>& images);

// ---- Files --------------------------------------------------------------------------------
Bytes ReadWholeFile(const std::string& path);
// Writes through a temporary file and a rename, so that a reader never sees half a file.
void WriteWholeFile(const std::string& path, const Bytes& bytes);

void PutLE32(Bytes& out, uint32_t v);
void PutBE32(Bytes& out, uint32_t v);
uint32_t GetLE32(const uint8_t* p);
uint32_t GetBE32(const uint8_t* p);

}  // namespace archive
