/*
 * Sets up and tears down the memory and surfaces of one watched race, kept in g_RaceGraphics and
 * g_RaceScene. A buffer's pointer doubles as the mark that it is held: preparing allocates a pool
 * buffer when its pointer is null, and releasing frees and clears it, so the pair can run again
 * for the next race. The pool buffers are owned here, while the scenery pointer is borrowed from
 * the image cache.
 */
#include "race_view/race_graphics.h"

#include "database/world_tables.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "race/race_odds.h"
#include "race/race_outcome.h"
#include "race_view/race_commentary.h"
#include "race_view/race_scene.h"

RaceGraphicsBuffers g_RaceGraphics;

namespace {

constexpr int32_t kCommentaryWidth = 288, kCommentaryHeight = 120;
constexpr int32_t kHoverLabelWidth = 452, kHoverLabelHeight = 20;

}  // namespace

void PrepareRaceGraphics()
{
    RaceScene& s = g_RaceScene;
    RaceGraphicsBuffers& b = g_RaceGraphics;
    if (!s.SceneFlags.Has(kParadeSpritesReady) && !b.Sprites) {
        b.Sprites = static_cast<uint8_t*>(g_WorkPool.Alloc(kSpriteBufferSize));
        if (!b.Sprites) FatalOutOfMemory();
    }
    if (!b.Phrases) {
        b.Phrases = static_cast<uint8_t*>(g_StripPool.Alloc(kPhraseBufferSize));
        if (!b.Phrases) FatalOutOfMemory();
    }
    // The cached pictures lie in the very buffer the scenery will overwrite, so the cache is
    // marked as lent and emptied before its buffer is handed on.
    g_ImageCache.SetLentFlag(1);
    g_ImageCache.EvictAll();
    b.Scenery = g_ImageCache.Buffer();
    b.ScenerySize = g_ImageCache.BufferSize();
    if (!s.Commentary) {
        // The scene points at the commentary once it is whole (its phrase table read).
        RaceCommentary* commentary = new RaceCommentary;
        commentary->Init(s, g_RaceOutcome, g_RaceOdds, s.CommentatorIndex);
        s.Commentary = commentary;
    }
    s.CommentaryBackground.CreateOwnDib(kCommentaryWidth, kCommentaryHeight, 1);
    s.HoverLabel.CreateOwnDib(kHoverLabelWidth, kHoverLabelHeight, 1);
    s.HoverRunner = kNoRunner;
    s.HoverLabelWidth = 0;
    s.MousePoint = Point(0, 0);
}

void ReleaseRaceGraphics(int withSpriteBuffer)
{
    RaceScene& s = g_RaceScene;
    RaceGraphicsBuffers& b = g_RaceGraphics;
    s.CommentaryBackground.ReleaseOwnDib();
    s.HoverLabel.ReleaseOwnDib();
    if (s.Commentary) {
        s.Commentary->ReleaseWindow();
        delete s.Commentary;
        s.Commentary = nullptr;
    }
    if (withSpriteBuffer && b.Sprites) {
        g_WorkPool.Free(b.Sprites);
        b.Sprites = nullptr;
    }
    if (b.Phrases) {
        g_StripPool.Free(b.Phrases);
        b.Phrases = nullptr;
    }
    // Nothing is freed here, because the cache still owns the memory. The pointer is tested so
    // that the lent flag is cleared only when a race had taken the buffer.
    if (b.Scenery) {
        b.Scenery = nullptr;
        b.ScenerySize = 0;
        g_ImageCache.SetLentFlag(0);
    }
}
