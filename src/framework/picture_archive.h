// Large pictures (backdrops, scenes, horse bodies and heads) drawn by key straight from a
// strip archive, one strip at a time through one strip buffer, without caching; a caller that
// draws the same picture again and again (the farm scene, every week) keeps it unpacked in a
// KeptPicture. Entry 0 of the archive is the strip index; a picture is the run of consecutive
// records with its key, stacked top to bottom.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/image_archive.h"
#include "framework/memory_block.h"
#include "framework/packed_archive.h"

class Canvas;
class PictureArchive;

// One picture of an archive kept unpacked by its caller between draws: its strips as they were
// read, each with whether it could be drawn. It is read anew when another picture or archive is
// asked of it, or when its archive was opened again since.
struct KeptPicture {
    struct Strip {
        int32_t width = 0, height = 0;
        bool readable = false;
        size_t at = 0;  // its first pixel in `pixels`
    };
    const PictureArchive* archive = nullptr;
    uint32_t opening = 0;
    uint32_t key = 0;
    std::vector<Strip> strips;
    std::vector<uint16_t> pixels;
};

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
    // The same drawing from the caller's keep, which is read first unless it holds this
    // picture of this archive already. A keep that cannot be read (no strip buffer) draws
    // nothing and is read again next time.
    void DrawPicture(uint32_t key, int32_t x, int32_t y, int32_t mode, Canvas* canvas, KeptPicture& keep);
    // The reading of that drawing alone: the keep is read unless it holds the picture already;
    // false when it cannot be read.
    bool ReadIntoKeep(uint32_t key, KeptPicture& keep);
    // Counts the openings and closings: what was drawn from the archive before may differ once
    // it changes.
    uint32_t Opening() const { return opening_; }

    int32_t StripCount() const { return int32_t(index_.size()); }
    const std::vector<StripIndexEntry>& Index() const { return index_; }

private:
    // Reads the picture into the keep; false when the strip buffer cannot be had.
    bool Keep(uint32_t key, KeptPicture& keep);

    std::vector<StripIndexEntry> index_;
    // Counts the openings, so that a keep read before the archive was opened again is not used.
    uint32_t opening_ = 0;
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
