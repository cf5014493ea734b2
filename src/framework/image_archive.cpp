#include "framework/image_archive.h"

#include <cstddef>
#include <utility>

int ImageArchive::Open(const char* name)
{
    if (!file_.bOpen(name, File::kModeRead)) return 0;
    // The index must be read whole, each image's size must be width x height x 2 and its
    // pixels must lie inside the file: then every read stays inside the buffer its size
    // reserved. Dimensions are handed out as signed 32-bit numbers, so they must fit them
    // even for an image without pixels.
    const uint64_t fileSize = file_.GetSize();
    uint8_t countBytes[4];
    bool ok = file_.ReadAt(0, countBytes, 4) == 4;
    const uint32_t count = ok ? ReadLittleEndian32(countBytes) : 0;
    const uint64_t dataStart = 4 + uint64_t(count) * sizeof(IndexEntry);
    ok = ok && dataStart <= fileSize;
    std::vector<IndexEntry> index;
    if (ok) {
        std::vector<uint8_t> raw(size_t(count) * sizeof(IndexEntry));
        ok = file_.Read(raw.data(), uint32_t(raw.size())) == raw.size();
        index.resize(count);
        for (uint32_t i = 0; ok && i < count; ++i) {
            const uint8_t* p = raw.data() + size_t(i) * sizeof(IndexEntry);
            IndexEntry& e = index[i];
            e = IndexEntry{ReadLittleEndian32(p), ReadLittleEndian32(p + 4), ReadLittleEndian32(p + 8), ReadLittleEndian32(p + 12)};
            ok = e.width <= uint32_t(INT32_MAX) && e.height <= uint32_t(INT32_MAX) &&
                 uint64_t(e.width) * e.height * 2 == e.size && dataStart + e.offset + e.size <= fileSize;
        }
    }
    if (!ok) {
        file_.Close();
        return 0;
    }
    index_ = std::move(index);
    return 1;
}

uint32_t ImageArchive::ReadImage(uint32_t i, void* destination)
{
    if (i >= Count() || !destination) return 0;
    const IndexEntry& e = index_[i];
    return file_.ReadAt(uint32_t(4 + uint64_t(Count()) * sizeof(IndexEntry) + e.offset), destination, e.size);
}

uint32_t ImageArchive::GetImageInfo(uint32_t i, int32_t* width, int32_t* height) const
{
    const bool known = i < Count();
    if (width) *width = known ? int32_t(index_[i].width) : 0;
    if (height) *height = known ? int32_t(index_[i].height) : 0;
    return known ? index_[i].size : 0;
}

void ImageArchive::Close()
{
    file_.Close();
    index_.clear();
    index_.shrink_to_fit();
}

// ---- Strip indexes --------------------------------------------------------------------------

std::vector<StripIndexEntry> ReadStripIndex(PackedArchive& archive)
{
    std::vector<StripIndexEntry> index;
    const uint32_t size = archive.GetEntrySize(0);
    // Record k describes entry k + 1, so an index with more records than the archive has
    // strips is damaged; checking first keeps its size claim from sizing the buffer.
    const uint32_t strips = archive.GetEntryCount() > 0 ? uint32_t(archive.GetEntryCount() - 1) : 0;
    if (size < sizeof(StripIndexEntry) || size / sizeof(StripIndexEntry) > strips) return index;
    std::vector<uint8_t> raw(size);
    if (archive.ReadEntry(0, raw.data()) != size) return index;
    index.resize(size / sizeof(StripIndexEntry));
    for (size_t k = 0; k < index.size(); ++k) {
        const uint8_t* p = raw.data() + k * sizeof(StripIndexEntry);
        index[k] = StripIndexEntry{ReadLittleEndian32(p), ReadLittleEndian32(p + 4), ReadLittleEndian32(p + 8)};
    }
    return index;
}

int32_t FindStrip(const std::vector<StripIndexEntry>& index, uint32_t key)
{
    for (size_t k = 0; k < index.size(); ++k)
        if (index[k].key == key) return int32_t(k);
    return -1;
}

StripRun FindStripRun(const std::vector<StripIndexEntry>& index, uint32_t key)
{
    const int32_t first = FindStrip(index, key);
    if (first < 0) return {};
    StripRun run{size_t(first), size_t(first)};
    while (run.end < index.size() && index[run.end].key == key) ++run.end;
    return run;
}
