// The race graphics' buffers and their builders. For each watched race the user-interface thread
// takes the buffers (the main image cache's pixel buffer for the scenery, 17,369,156 bytes of
// g_WorkPool for the runner frames, g_StripPool's buffer for the commentary's phrases) before the
// loader starts, and gives them back after the race; the loader's builders only fill them.
#pragma once

#include <cstdint>

class PackedArchive;

inline constexpr uint32_t kSpriteBufferSize = 17369156;
inline constexpr uint32_t kPhraseBufferSize = 65552;

struct RaceGraphicsBuffers {
    uint8_t* Scenery = nullptr;  // the main image cache's buffer while it is suspended
    uint32_t ScenerySize = 0;
    uint8_t* Sprites = nullptr;  // from g_WorkPool
    uint8_t* Phrases = nullptr;  // from g_StripPool
};

extern RaceGraphicsBuffers g_RaceGraphics;

// The sprite buffer (not again after a parade kept it) and the phrase buffer, the image cache
// suspended and its buffer taken, the commentary created, the commentary's background and the
// hover label's surfaces made, no runner under the mouse. A buffer that cannot be had ends the
// program through FatalOutOfMemory.
void PrepareRaceGraphics();
// The surfaces released, the commentary's window released and the commentary deleted, the sprite
// buffer freed when asked, the phrase buffer freed, and the image cache's buffer given back (the
// cache empty, refilling on demand). What is not held is passed over.
void ReleaseRaceGraphics(int withSpriteBuffer);

// The builders, run by the loader's steps. Each tests the loader's Stop at its points and then
// acknowledges and returns at once.
void BuildRaceScenery(PackedArchive& archive);
void BuildWalkingSprites(PackedArchive& archive, int parade);
void BuildGallopSprites(PackedArchive& archive);
void BuildTurnViewPanorama(PackedArchive& archive);
