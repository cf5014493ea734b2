// Numbered images of the user interface and the person faces, kept in a bounded cache.
//
// An ImageCache keeps recently used images packed from the start of one buffer, in the order
// they were loaded, with the free bytes at its end. A lookup moves the image to the head of
// a most-recently-used list; loading evicts from the tail until the image fits, and each
// eviction compacts the buffer so that the free space stays one block.
//
// g_ImageCache serves ids 0..5770 from the five image archives; g_FaceCache serves the
// 240 x 240 faces of the face archive, each assembled from strips. The race display may
// borrow the main cache's buffer: while the lent flag is set no image is found.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/geometry.h"
#include "framework/image_archive.h"
#include "framework/memory_block.h"
#include "framework/packed_archive.h"

class Canvas;

struct CacheNode {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t* pixels = nullptr;  // inside the cache's buffer
    int32_t id = -1;
    CacheNode* previous = nullptr;
    CacheNode* next = nullptr;

    // width x height x 2; 0 when the node holds no image.
    uint32_t ByteSize() const
    {
        if (id == -1 || !pixels || width <= 0 || height <= 0) return 0;
        return uint32_t(width) * uint32_t(height) * 2;
    }
};

class ImageCache {
public:
    ImageCache() = default;
    virtual ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    virtual int IsValidId(int32_t id) = 0;
    // Reads the image into the node's pixels (node->ByteSize() bytes at most).
    virtual void LoadImage(int32_t id, CacheNode* node) = 0;
    // Takes the buffer (the cache starts empty), then opens the archives; Open's result.
    virtual int SetBuffer(void* buffer, uint32_t size);
    virtual int Open() = 0;
    virtual void Close() = 0;
    // The image's byte size, and its width and height when asked; 0 when unavailable.
    virtual uint32_t GetImageSize(int32_t id, int32_t* width, int32_t* height) = 0;
    // Forgets every image (no compaction) and closes the archives.
    virtual void Clear();
    // Copies the image's width x height x 2 bytes; the byte count, 0 when unavailable.
    virtual uint32_t CopyImagePixels(int32_t id, void* destination);

    // Draws the image with its top-left at (x, y); nothing when it is unavailable.
    void DrawImage(int32_t id, int32_t x, int32_t y, int32_t mode, Canvas* canvas, int32_t level);
    void DrawImageAt(Canvas* canvas, int32_t id, const Point& at, int32_t mode, int32_t level)
    {
        DrawImage(id, at.x, at.y, mode, canvas, level);
    }
    void DrawImageStretched(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode, Canvas* canvas);

    // The cached image, loading it when needed; null when unavailable or while lent.
    CacheNode* Lookup(int32_t id);
    // Evicts from the least recently used end until the whole buffer is free.
    void EvictAll();

    // Lending: the borrower sets the flag, evicts everything and uses the whole buffer,
    // then clears the flag.
    void SetLentFlag(int lent) { lentFlag_ = lent ? 1 : 0; }
    int GetLentFlag() const { return lentFlag_; }

    uint8_t* Buffer() const { return buffer_; }
    uint32_t BufferSize() const { return bufferSize_; }
    uint32_t FreeBytes() const { return freeBytes_; }
    int32_t NodeCount() const { return nodeCount_; }
    const CacheNode* Head() const { return head_; }
    const CacheNode* Tail() const { return tail_; }

protected:
    CacheNode* Load(int32_t id);
    // n bytes at the end of the used part, evicting from the tail until they fit.
    uint8_t* Reserve(uint32_t n);
    void Evict(CacheNode* node);
    void LinkAtHead(CacheNode* node);
    void Unlink(CacheNode* node);
    void FreeAllNodes();

    CacheNode* head_ = nullptr;  // most recently used
    CacheNode* tail_ = nullptr;  // least recently used
    int32_t nodeCount_ = 0;
    int lentFlag_ = 0;
    uint8_t* buffer_ = nullptr;
    uint32_t bufferSize_ = 0;
    uint32_t freeBytes_ = 0;
};

class MainImageCache : public ImageCache {
public:
    static constexpr int kArchiveCount = 5;
    static constexpr int32_t kImageCount = 5771;
    static constexpr uint32_t kBufferSize = 5017600;
    // First id of each archive, and one past the last.
    static constexpr int32_t kRangeStart[kArchiveCount + 1] = {0, 733, 2008, 3226, 4488, 5771};
    static const char* const kArchiveNames[kArchiveCount];

    int IsValidId(int32_t id) override;
    void LoadImage(int32_t id, CacheNode* node) override;
    int Open() override;
    void Close() override;
    uint32_t GetImageSize(int32_t id, int32_t* width, int32_t* height) override;

    const ImageArchive& Archive(int k) const { return archives_[k]; }

private:
    // The archive of the id and the id's index in it; false for ids outside every range.
    static bool Locate(int32_t id, int& archive, uint32_t& index);
    ImageArchive archives_[kArchiveCount];
};

class FaceCache : public ImageCache {
public:
    static constexpr int32_t kFaceSize = 240;
    static constexpr uint32_t kFaceBytes = 115200;
    static constexpr uint32_t kBufferSize = 345600;  // three faces

    int IsValidId(int32_t key) override;
    void LoadImage(int32_t key, CacheNode* node) override;
    int Open() override;
    void Close() override;
    uint32_t GetImageSize(int32_t key, int32_t* width, int32_t* height) override;
    // The face's strips straight from the archive into the destination of kFaceBytes bytes,
    // which is never written past; a missing key gives a black face. The bytes of strips.
    uint32_t CopyImagePixels(int32_t key, void* destination) override { return CopyFace(key, destination); }

    // Takes its own buffer, opens the face archive and reads its strip index. Nothing
    // happens when the buffer cannot be had.
    void Init();
    // Frees the buffer, the cached faces and the index, and closes the archive.
    void Release();
    uint32_t CopyFace(int32_t key, void* destination);

    int32_t StripCount() const { return int32_t(index_.size()); }

private:
    std::vector<StripIndexEntry> index_;
    MemoryBlock block_;
    PackedArchive archive_;
};

// The pixel buffer of the main image cache, given to it at start-up.
extern MemoryBlock g_ImageCacheMem;
extern MainImageCache g_ImageCache;
extern FaceCache g_FaceCache;
