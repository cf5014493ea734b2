// The race graphics' buffers and their builders. For each watched race the user-interface thread
// takes the buffers (the main image cache's pixel buffer for the scenery, 17,369,156 bytes of
// g_WorkPool for the runner frames, g_StripPool's buffer for the commentary's phrases) before the
// loader starts, and gives them back after the race; the loader's builders only fill them, in the
// places race_graphics_layout.h gives.
//
// Building reads entries of FRLDATAC.FRL (race_graphics_entries.h says which), turns 8-bit
// pictures into 16-bit frames through the program's colour tables, recolours the riders' silks
// ranges to a runner's colours and draws the pieces of markings, gear, saddle cloth and silks onto
// the frames.
#pragma once

#include <cstdint>

#include "race_view/race_graphics_layout.h"

class PackedArchive;

inline constexpr uint32_t kSpriteBufferSize = kSpriteBufferBytes;
inline constexpr uint32_t kPhraseBufferSize = 65552;

struct RaceGraphicsBuffers {
    uint8_t* Scenery = nullptr;  // the main image cache's buffer while it is suspended
    uint32_t ScenerySize = 0;
    uint8_t* Sprites = nullptr;  // from g_WorkPool, kSpriteBufferSize bytes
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

// The builders, run by the loader's steps (and the parade). Each tests the loader's Stop at its
// points and then acknowledges and returns at once. An entry whose size is not the one its reader
// takes is a damaged file: the program ends through FatalFileOpenError (from the loader thread by
// way of the user-interface thread) and the builder reads nothing more.
void BuildRaceScenery(PackedArchive& archive);
void BuildWalkingSprites(PackedArchive& archive, int parade);
void BuildGallopSprites(PackedArchive& archive);
void BuildTurnViewPanorama(PackedArchive& archive);
// The winner's lap rider (entry 571 or 572 by direction) into the first galloping rider's place:
// recoloured to the winner's silks and bracket, the pattern pieces composed onto every frame.
// False when FRLDATAC.FRL cannot be opened or the entry is damaged (reported as the loader's).
bool BuildWinnersLapSprites(uint32_t winner);

// The program's colour tables: the five coat groups', the riders' (nine-step ramps), the small
// riders' (six-step ramps), the gear pieces' (eight-step ramps) and the markings'.
const uint16_t* GetCoatColourTable(uint32_t coatGroup);
const uint16_t* GetRiderColourTable();
const uint16_t* GetSmallRiderColourTable();
const uint16_t* GetGearColourTable();
const uint16_t* GetMarkingColourTable();
// The colour of a colour slot 0..13: the bracket colours, then the rest of the silks palette.
uint16_t GetColourSlotColour(uint32_t slot);

// A rider's silks ranges to the runner's colours: values of the colour-a range become its
// colour's ramp, colour b's likewise, the bracket's the bracket's (silks colours through their
// slots, the bracket 0..7 as its own slot; other values are left).
void RecolourNineStep(uint8_t* pixels, uint32_t count, uint32_t a, uint32_t b, uint32_t bracket);
void RecolourSixStep(uint8_t* pixels, uint32_t count, uint32_t a, uint32_t b, uint32_t bracket);

// A piece's range moved onto a ramp before its colours are looked up: none when steps is 0.
struct ColourRamp {
    uint32_t source = 0, steps = 0, target = 0;
    uint8_t Map(uint8_t v) const { return v >= source && v < source + steps ? uint8_t(v - source + target) : v; }
};
// Draws piece k of `pieces` (each pieceWidth x pieceHeight bytes, one after another) onto frame k
// of `frames` at (x, y), for k below count; index 0 is not drawn. With a table the frames are
// 16-bit and take the table's colours; without one they are 8-bit and take the indexes.
void ComposeFrames(int32_t width, int32_t height, uint32_t count, uint8_t* frames, int32_t x, int32_t y, int32_t pieceWidth,
                   int32_t pieceHeight, const uint8_t* pieces, const ColourRamp& ramp, const uint16_t* table);

// ---- Test seam ----
// Called with every entry a builder reads and what it reads it as (on the thread that builds).
void SetGraphicsReadProbe(void (*probe)(uint32_t entry, uint32_t role));
