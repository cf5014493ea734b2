// Large pictures (backdrops, scenes, horse bodies and heads) drawn by key straight from a
// strip archive, one strip at a time through one strip buffer, without caching. Entry 0 of
// the archive is the strip index; a picture is the run of consecutive records with its key,
// stacked top to bottom.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/image_archive.h"
#include "framework/memory_block.h"
#include "framework/packed_archive.h"

class Canvas;

class PictureArchive : public PackedArchive {
public:
    static constexpr uint32_t kStripBufferSize = 65552;

    PictureArchive() = default;
    // Opens the archive and reads its strip index; an archive that cannot be opened stays
    // empty, and every key then draws nothing. 1 when opened.
    int Open(const char* name);
    // Frees the index and closes the file.
    int Close();
    // Draws the picture with its top-left at (x, y) inside one screen update; nothing for a
    // key that is not in the index. A strip that would not fit the strip buffer is skipped,
    // and nothing is drawn when the strip buffer cannot be had.
    void DrawPicture(uint32_t key, int32_t x, int32_t y, int32_t mode, Canvas* canvas);

    int32_t StripCount() const { return int32_t(index_.size()); }
    const std::vector<StripIndexEntry>& Index() const { return index_; }

private:
    std::vector<StripIndexEntry> index_;
};

// The strip buffer and other short-lived buffers, set up at start-up.
inline constexpr uint32_t kStripPoolSize = 65568;
extern MemoryPool g_StripPool;

extern PictureArchive g_PictureArchive6;
extern PictureArchive g_PictureArchiveK;
extern PictureArchive g_PictureArchiveL;
extern PictureArchive g_PictureArchiveM;
extern PictureArchive g_PictureArchiveN;
extern PictureArchive g_PictureArchiveO;
extern PictureArchive g_PictureArchiveP;
extern PictureArchive g_PictureArchiveQ;
extern PictureArchive g_PictureArchiveR;
extern PictureArchive g_PictureArchiveS;
extern PictureArchive g_PictureArchiveT;
extern PictureArchive g_PictureArchiveY;
