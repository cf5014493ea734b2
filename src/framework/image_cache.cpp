/*
 * Turns an image id into pixels ready to draw, going to disk on a miss. Lookup searches the node
 * list and on a miss calls Load, which asks the derived class for the size, takes room with
 * Reserve and lets the derived LoadImage fill it. Reserve, Evict and Load share one piece of
 * bookkeeping: the used bytes are the first bufferSize_ - freeBytes_ of the buffer, without gaps.
 * SetBuffer must come before any lookup, since it supplies the memory and opens the archives. The
 * two derived classes differ in how an id maps to archive entries: by number range, or by a run of
 * strips sharing a key.
 */
#include "framework/image_cache.h"

#include "framework/draw_trace.h"

#include <algorithm>
#include <cstring>

#include "framework/canvas.h"

MemoryBlock g_ImageCacheMem;
MainImageCache g_ImageCache;
FaceCache g_FaceCache;

// ---- ImageCache -----------------------------------------------------------------------------

ImageCache::~ImageCache() { FreeAllNodes(); }

// Leaves freeBytes_ alone, so a caller that goes on using the cache must reset it, as SetBuffer
// and Clear do.
void ImageCache::FreeAllNodes()
{
    CacheNode* n = head_;
    while (n) {
        CacheNode* next = n->next;
        delete n;
        n = next;
    }
    head_ = tail_ = nullptr;
    nodeCount_ = 0;
}

// The buffer stays the caller's and must outlive its use here. A null buffer counts as size 0, so
// Reserve then refuses every image.
int ImageCache::SetBuffer(void* buffer, uint32_t size)
{
    FreeAllNodes();
    lentFlag_ = 0;
    buffer_ = static_cast<uint8_t*>(buffer);
    bufferSize_ = buffer ? size : 0;
    freeBytes_ = bufferSize_;
    return Open();
}

// The buffer and its size are kept; the archives must be opened again before images can be loaded.
void ImageCache::Clear()
{
    FreeAllNodes();
    freeBytes_ = bufferSize_;
    Close();
}

uint32_t ImageCache::CopyImagePixels(int32_t id, void* destination)
{
    CacheNode* node = Lookup(id);
    if (!node || !destination) return 0;
    const uint32_t n = node->ByteSize();
    if (n) std::memcpy(destination, node->pixels, n);
    return n;
}

void ImageCache::DrawImage(int32_t id, int32_t x, int32_t y, int32_t mode, Canvas* canvas, int32_t level)
{
    if (!canvas) return;
    // Traced before the lookup, so a request for an unavailable image is recorded too.
    TraceImage(canvas, DrawTraceKind::Image, x, y, id);
    CacheNode* node = Lookup(id);
    if (!node || !node->ByteSize()) return;
    canvas->DrawImage16(x, y, node->width, node->height, mode, node->pixels, level);
}

void ImageCache::DrawImageStretched(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode,
                                    Canvas* canvas)
{
    if (!canvas) return;
    CacheNode* node = Lookup(id);
    if (!node || !node->ByteSize()) return;
    canvas->StretchImage(x, y, w, h, mode, node->pixels, node->width, node->height);
}

// Works at either end of the list by moving head_ or tail_. The count is untouched, because Lookup
// also uses this just to reorder.
void ImageCache::Unlink(CacheNode* node)
{
    if (node->previous) node->previous->next = node->next;
    else head_ = node->next;
    if (node->next) node->next->previous = node->previous;
    else tail_ = node->previous;
    node->previous = node->next = nullptr;
}

void ImageCache::LinkAtHead(CacheNode* node)
{
    node->previous = nullptr;
    node->next = head_;
    if (head_) head_->previous = node;
    head_ = node;
    if (!tail_) tail_ = node;
}

CacheNode* ImageCache::Lookup(int32_t id)
{
    // Checked before the search, so even images still in the list are withheld while the buffer is
    // lent.
    if (lentFlag_ || !IsValidId(id)) return nullptr;
    for (CacheNode* n = head_; n; n = n->next) {
        if (n->id != id) continue;
        if (n != head_) {
            Unlink(n);
            LinkAtHead(n);
        }
        // The node and its pixel pointer hold only until a later load or eviction, which may
        // delete the node or move its pixels.
        return n;
    }
    return Load(id);
}

CacheNode* ImageCache::Load(int32_t id)
{
    int32_t w = 0, h = 0;
    const uint32_t n = GetImageSize(id, &w, &h);
    // The node's byte size (width x height x 2) is what compaction moves, so an image whose
    // stored size says otherwise is not taken.
    if (w < 0 || h < 0 || uint64_t(w) * uint64_t(h) * 2 != n) return nullptr;
    uint8_t* p = Reserve(n);
    if (!p) return nullptr;
    auto* node = new CacheNode;
    LinkAtHead(node);
    node->width = w;
    node->height = h;
    node->pixels = reinterpret_cast<uint16_t*>(p);
    // Must be set before LoadImage: ByteSize returns 0 while the id is -1, and the loaders take
    // their room from it.
    node->id = id;
    // An image of zero size still gets a node, so later lookups find it without asking the
    // archive.
    if (n) LoadImage(id, node);
    ++nodeCount_;
    return node;
}

// An n larger than the whole buffer empties the cache and then returns null.
uint8_t* ImageCache::Reserve(uint32_t n)
{
    while (freeBytes_ < n && tail_) Evict(tail_);
    if (!buffer_ || freeBytes_ < n) return nullptr;
    uint8_t* p = buffer_ + (bufferSize_ - freeBytes_);
    freeBytes_ -= n;
    return p;
}

// For example, evicting 40 bytes with 100 used bytes behind them copies pieces of 40, 40 and 20,
// and each later image's pointer drops by 40 bytes.
void ImageCache::Evict(CacheNode* node)
{
    const uint32_t size = node->ByteSize();
    if (size) {
        // Compact: everything loaded after the node moves down over it.
        uint8_t* gap = reinterpret_cast<uint8_t*>(node->pixels);
        // Taken before freeBytes_ grows, as it marks the end of the data still to be moved.
        uint8_t* used = buffer_ + (bufferSize_ - freeBytes_);
        // In pieces no longer than the gap, each source lies wholly past its destination, so
        // plain copies never overlap (memmove is far slower under the address sanitizer).
        for (uint8_t* from = gap + size; from < used; from += size) {
            const size_t piece = std::min(size_t(size), size_t(used - from));
            std::memcpy(from - size, from, piece);
        }
        freeBytes_ += size;
        // Pixels are 16-bit, so the pointer steps back size / 2 elements to move size bytes.
        // Images before the gap stay where they are.
        for (CacheNode* n = head_; n; n = n->next)
            if (n != node && reinterpret_cast<uint8_t*>(n->pixels) > gap) n->pixels -= size / 2;
    }
    Unlink(node);
    --nodeCount_;
    delete node;
}

void ImageCache::EvictAll()
{
    while (tail_) Evict(tail_);
    freeBytes_ = bufferSize_;
}

// ---- MainImageCache -------------------------------------------------------------------------

const char* const MainImageCache::kArchiveNames[kArchiveCount] = {"FRLDATA7.FRL", "FRLDATAW.FRL", "FRLDATAF.FRL",
                                                                  "FRLDATAI.FRL", "FRLDATAJ.FRL"};

// Id 2007 passes 733 but not 2008, giving archive 1, index 1274; id 2008 gives archive 2, index 0.
// The range check guarantees that the last bound, 5771, ends the loop.
bool MainImageCache::Locate(int32_t id, int& archive, uint32_t& index)
{
    if (id < 0 || id >= kImageCount) return false;
    archive = 0;
    while (id >= kRangeStart[archive + 1]) ++archive;
    index = uint32_t(id - kRangeStart[archive]);
    return true;
}

int MainImageCache::IsValidId(int32_t id) { return id >= 0 && id < kImageCount; }

void MainImageCache::LoadImage(int32_t id, CacheNode* node)
{
    int k;
    uint32_t i;
    if (!Locate(id, k, i)) return;
    int32_t w, h;
    // Read only what the node was given room for.
    if (archives_[k].GetImageInfo(i, &w, &h) != node->ByteSize()) return;
    archives_[k].ReadImage(i, node->pixels);
}

// Stops at the first failure, leaving the archives opened before it open until Close. An archive
// that is already open also counts as a failure.
int MainImageCache::Open()
{
    for (int k = 0; k < kArchiveCount; ++k)
        if (!archives_[k].Open(kArchiveNames[k])) return 0;
    return 1;
}

void MainImageCache::Close()
{
    for (ImageArchive& a : archives_) a.Close();
}

uint32_t MainImageCache::GetImageSize(int32_t id, int32_t* width, int32_t* height)
{
    int k;
    uint32_t i;
    if (!Locate(id, k, i)) {
        if (width) *width = 0;
        if (height) *height = 0;
        return 0;
    }
    return archives_[k].GetImageInfo(i, width, height);
}

// ---- The face cache -------------------------------------------------------------------------

int FaceCache::IsValidId(int32_t key) { return FindStrip(index_, uint32_t(key)) >= 0; }

// Strips are joined top to bottom. Since at never exceeds room, room - at cannot wrap, and a strip
// that would not fit ends the loop.
void FaceCache::LoadImage(int32_t key, CacheNode* node)
{
    const StripRun run = FindStripRun(index_, uint32_t(key));
    auto* out = reinterpret_cast<uint8_t*>(node->pixels);
    const uint32_t room = node->ByteSize();
    uint32_t at = 0;
    for (size_t k = run.first; k < run.end; ++k) {
        // Entry 0 is the index itself, hence k + 1.
        const uint32_t n = archive_.GetEntrySize(int(k + 1));
        if (n > room - at) break;
        archive_.ReadEntry(int(k + 1), out + at);
        at += n;
    }
}

int FaceCache::Open() { return archive_.bOpen("FRLDATA8.FRL"); }

void FaceCache::Close() { archive_.Close(); }

// The height is the sum of the strips' rows and the width is the first strip's. Load then accepts
// the face only if width x height x 2 equals the summed entry sizes. Sums are 64-bit so they
// cannot wrap before the limits are tested.
uint32_t FaceCache::GetImageSize(int32_t key, int32_t* width, int32_t* height)
{
    const StripRun run = FindStripRun(index_, uint32_t(key));
    uint64_t bytes = 0, rows = 0;
    for (size_t k = run.first; k < run.end; ++k) {
        bytes += archive_.GetEntrySize(int(k + 1));
        rows += index_[k].height;
    }
    // Sizes beyond 32 bits describe no face; they read as unavailable.
    const bool ok = run.first < run.end && bytes <= 0xFFFFFFFFu && rows <= 0x7FFFFFFF &&
                    index_[run.first].width <= 0x7FFFFFFF;
    if (!ok) bytes = rows = 0;
    if (width) *width = ok ? int32_t(index_[run.first].width) : 0;
    if (height) *height = ok ? int32_t(rows) : 0;
    return uint32_t(bytes);
}

void FaceCache::Init()
{
    if (!block_.bAlloc(kBufferSize)) return;
    SetBuffer(block_.Data(), kBufferSize);
    // Must follow SetBuffer, which opens the archive this reads from. Until then no key is valid.
    index_ = ReadStripIndex(archive_);
}

void FaceCache::Release()
{
    block_.Free();
    // Clear deletes nodes without touching their pixels, so the block may already be gone.
    ImageCache::Clear();
    buffer_ = nullptr;
    bufferSize_ = freeBytes_ = 0;
    index_.clear();
    index_.shrink_to_fit();
}

// Bypasses the cache: nothing is evicted or reordered, and the lent flag has no effect.
uint32_t FaceCache::CopyFace(int32_t key, void* destination)
{
    if (!destination) return 0;
    auto* out = static_cast<uint8_t*>(destination);
    uint32_t at = 0;
    const StripRun run = FindStripRun(index_, uint32_t(key));
    for (size_t k = run.first; k < run.end; ++k) {
        const uint32_t n = archive_.GetEntrySize(int(k + 1));
        if (n > kFaceBytes - at) break;  // never past the face's buffer
        if (archive_.ReadEntry(int(k + 1), out + at) != n) break;
        at += n;
    }
    // Blackens the rest of the face, including the place of a strip whose read came up short, as
    // at does not count it.
    std::memset(out + at, 0, kFaceBytes - at);
    return at;
}
