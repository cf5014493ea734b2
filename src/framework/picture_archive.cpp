#include "framework/picture_archive.h"

#include "framework/draw_trace.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/canvas.h"
#include "framework/screen_surface.h"

MemoryPool g_StripPool;

PictureArchive g_PictureArchive6;
PictureArchive g_PictureArchiveK;
PictureArchive g_PictureArchiveL;
PictureArchive g_PictureArchiveM;
PictureArchive g_PictureArchiveN;
PictureArchive g_PictureArchiveO;
PictureArchive g_PictureArchiveP;
PictureArchive g_PictureArchiveQ;
PictureArchive g_PictureArchiveR;
PictureArchive g_PictureArchiveS;
PictureArchive g_PictureArchiveT;
PictureArchive g_PictureArchiveY;

int PictureArchive::Open(const char* name)
{
    ++opening_;
    if (!bOpen(name)) return 0;
    index_ = ReadStripIndex(*this);
    return 1;
}

int PictureArchive::Close()
{
    ++opening_;
    index_.clear();
    index_.shrink_to_fit();
    return PackedArchive::Close();
}

void PictureArchive::DrawPicture(uint32_t key, int32_t x, int32_t y, int32_t mode, Canvas* canvas)
{
    const StripRun run = FindStripRun(index_, key);
    if (canvas) TraceImage(canvas, DrawTraceKind::Picture, x, y, int32_t(key));
    if (run.first == run.end || !canvas) return;
    void* buffer = g_StripPool.Alloc(kStripBufferSize);
    if (!buffer) return;
    std::vector<uint16_t> spare;
    g_Screen.BeginEndUpdate(0);
    int64_t offset = 0;
    for (size_t k = run.first; k < run.end; ++k) {
        const StripIndexEntry& s = index_[k];
        const uint64_t bytes = uint64_t(s.width) * s.height * 2;
        // Only a strip that fills exactly its records' pixels and fits the buffer is drawn;
        // the pictures below it keep their places. The sum is taken in 64 bits, since y may be
        // negative and strips may be tall.
        if (bytes <= kStripBufferSize && GetEntrySize(int(k + 1)) == bytes &&
            ReadEntry(int(k + 1), buffer) == bytes && int64_t(y) + offset <= INT32_MAX)
            canvas->DrawImage16(x, int32_t(y + offset), int32_t(s.width), int32_t(s.height), mode,
                                ChunkArray<uint16_t>(buffer, uint32_t(bytes / 2), spare), 1);
        offset += s.height;
    }
    g_StripPool.Free(buffer);
    g_Screen.BeginEndUpdate(1);
}

bool PictureArchive::Keep(uint32_t key, KeptPicture& keep)
{
    // The keep's vectors are emptied, not given up: a keep read again and again (the farm scene's
    // season by season) reuses what it had, and the picture's pixels are reserved once instead of
    // growing strip by strip.
    keep.archive = nullptr;
    keep.opening = 0;
    keep.key = 0;
    keep.strips.clear();
    keep.pixels.clear();
    const StripRun run = FindStripRun(index_, key);
    void* buffer = nullptr;
    if (run.first != run.end) {
        buffer = g_StripPool.Alloc(kStripBufferSize);
        if (!buffer) return false;
    }
    size_t most = 0;
    for (size_t k = run.first; k < run.end; ++k) {
        const uint64_t bytes = uint64_t(index_[k].width) * index_[k].height * 2;
        if (bytes <= kStripBufferSize) most += size_t(bytes / 2);
    }
    keep.strips.reserve(run.end - run.first);
    keep.pixels.reserve(most);
    for (size_t k = run.first; k < run.end; ++k) {
        const StripIndexEntry& s = index_[k];
        KeptPicture::Strip strip;
        strip.width = int32_t(s.width);
        strip.height = int32_t(s.height);
        strip.at = keep.pixels.size();
        // As DrawPicture takes a strip: one that fills exactly its records' pixels and fits the
        // buffer.
        const uint64_t bytes = uint64_t(s.width) * s.height * 2;
        if (bytes <= kStripBufferSize && GetEntrySize(int(k + 1)) == bytes && ReadEntry(int(k + 1), buffer) == bytes) {
            strip.readable = true;
            const uint16_t* read = static_cast<const uint16_t*>(buffer);
            keep.pixels.insert(keep.pixels.end(), read, read + bytes / 2);
        }
        keep.strips.push_back(strip);
    }
    if (buffer) g_StripPool.Free(buffer);
    keep.archive = this;
    keep.opening = opening_;
    keep.key = key;
    return true;
}

void PictureArchive::DrawPicture(uint32_t key, int32_t x, int32_t y, int32_t mode, Canvas* canvas, KeptPicture& keep)
{
    if (canvas) TraceImage(canvas, DrawTraceKind::Picture, x, y, int32_t(key));
    if (!canvas) return;
    if (!ReadIntoKeep(key, keep)) return;
    if (keep.strips.empty()) return;
    g_Screen.BeginEndUpdate(0);
    int64_t offset = 0;
    for (const KeptPicture::Strip& s : keep.strips) {
        if (s.readable && int64_t(y) + offset <= INT32_MAX)
            canvas->DrawImage16(x, int32_t(y + offset), s.width, s.height, mode, keep.pixels.data() + s.at, 1);
        offset += s.height;
    }
    g_Screen.BeginEndUpdate(1);
}

bool PictureArchive::ReadIntoKeep(uint32_t key, KeptPicture& keep)
{
    return (keep.archive == this && keep.opening == opening_ && keep.key == key) || Keep(key, keep);
}
