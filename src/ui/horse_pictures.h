// Composed horse pictures and horse heads. A picture is a background of the horse's place,
// region and season, its body by coat colour and build, its white legs and its face marking,
// from the horse-picture archive (FRLDATAT); heads come from the head archive (FRLDATAY).
// The looks are plain values: each kind of horse fills a HorseLook from its own table, so
// that one composition serves race horses, stallions, broodmares, young horses and records.
// Pictures are 272 x 208, heads 128 x 160; set 0 or 1 picks one of the two picture sets.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

class Canvas;

inline constexpr int32_t kHorsePictureWidth = 272;
inline constexpr int32_t kHorsePictureHeight = 208;
inline constexpr int32_t kHorseHeadWidth = 128;
inline constexpr int32_t kHorseHeadHeight = 160;

enum class HorseFigure : int32_t {
    Adult,      // race horses, stallions, records: body by coat, size and length
    Broodmare,  // by coat; markings placed as for length 1
    Young,      // young horses: age 1, or age 2 (older ones are drawn as 2)
};

struct HorseLook {
    int32_t background = -1;  // picture key, -1 none
    HorseFigure figure = HorseFigure::Adult;
    int32_t set = 0;
    int32_t coat = 0;                // 0..9
    int32_t size = 1, length = 1;    // 0..2
    int32_t age = 2;                 // young horses
    int32_t faceMarking = 0;         // 0 none, 1..20
    uint32_t legMarkings = 0;        // bit k: leg k (0..3) is white
};

// ---- Backgrounds ------------------------------------------------------------------------------

// A race horse in its stable (place 0), at pasture (1), abroad (2) or nowhere shown (3): the
// region is its trainer's, the ailment its ailment kind, the season the current one.
int32_t RaceHorseBackground(uint32_t id, uint32_t place, uint32_t region, uint32_t ailment, uint32_t season);
int32_t StallionBackground(bool overseas, uint32_t season);
// Broodmares and young horses, by whether their farm is a foreign one.
int32_t BreedingHorseBackground(bool foreignFarm, uint32_t season);
inline constexpr int32_t kHallOfFameBackground = 223;
inline int32_t CareerRecordBackground(uint32_t record) { return int32_t(225 + record % 3); }

// ---- Picture keys of the parts (-1 outside the tables) ------------------------------------------

int32_t HorseBodyPictureId(int32_t coat, int32_t size, int32_t length, int32_t set);
int32_t BroodmareBodyPictureId(int32_t coat, int32_t set);
int32_t FoalBodyPictureId(int32_t coat, int32_t age);
// A horse's head: -1 when the young flag is above 1, the variant above 14, the coat above 9 or
// the marking above 20.
int32_t HorseHeadPictureId(int32_t young, int32_t variant, int32_t coat, int32_t marking);

// ---- The parts ------------------------------------------------------------------------------------

void DrawHorseBody(Canvas* canvas, int32_t x, int32_t y, int32_t coat, int32_t size, int32_t length, int32_t set);
void DrawBroodmareBody(Canvas* canvas, int32_t x, int32_t y, int32_t coat, int32_t set);
void DrawFoalBody(Canvas* canvas, int32_t x, int32_t y, int32_t coat, int32_t age);
// An adult's white leg (0..3) and face marking (1..20) for its body length.
void DrawHorseLegMarking(Canvas* canvas, int32_t x, int32_t y, int32_t leg, int32_t length, int32_t set);
void DrawHorseFaceMarking(Canvas* canvas, int32_t x, int32_t y, int32_t marking, int32_t length, int32_t set);

// ---- Whole pictures ---------------------------------------------------------------------------------

// Background, body, every white leg, then the face marking.
void DrawHorsePicture(Canvas* canvas, int32_t x, int32_t y, const HorseLook& look);
// Composed off the screen and stretched into the target rectangle.
void DrawHorsePictureScaled(Canvas* canvas, const Rect& target, const HorseLook& look);
void DrawHorseHead(Canvas* canvas, int32_t x, int32_t y, int32_t young, int32_t variant, int32_t coat, int32_t marking);
void DrawHorseHeadScaled(Canvas* canvas, const Rect& target, int32_t young, int32_t variant, int32_t coat,
                         int32_t marking);

// ---- Race horses ------------------------------------------------------------------------------------

// The race horse's look from its record; false for an id outside 0..9999.
bool GetRaceHorseLook(uint32_t id, int32_t set, HorseLook& look);
void DrawRaceHorsePicture(Canvas* canvas, int32_t x, int32_t y, uint32_t id, int32_t set);
void DrawRaceHorsePictureScaled(Canvas* canvas, const Rect& target, uint32_t id, int32_t set);
void DrawRaceHorseHead(Canvas* canvas, int32_t x, int32_t y, uint32_t id);
void DrawRaceHorseHeadScaled(Canvas* canvas, const Rect& target, uint32_t id);

// ---- Breeding horses and career records ----------------------------------------------------------------
// Each look getter is false for a free slot or an id out of its table, so nothing is drawn.

bool GetStallionLook(uint32_t id, int32_t set, HorseLook& look);
void DrawStallionPicture(Canvas* canvas, int32_t x, int32_t y, uint32_t id, int32_t set);
void DrawStallionPictureScaled(Canvas* canvas, const Rect& target, uint32_t id, int32_t set);
void DrawStallionHead(Canvas* canvas, int32_t x, int32_t y, uint32_t id);

bool GetBroodmareLook(uint32_t id, int32_t set, HorseLook& look);
void DrawBroodmarePicture(Canvas* canvas, int32_t x, int32_t y, uint32_t id, int32_t set);
void DrawBroodmarePictureScaled(Canvas* canvas, const Rect& target, uint32_t id, int32_t set);
void DrawBroodmareHead(Canvas* canvas, int32_t x, int32_t y, uint32_t id);

// Young horses have one picture set; their age picks the figure.
bool GetFoalLook(uint32_t id, HorseLook& look);
void DrawFoalPicture(Canvas* canvas, int32_t x, int32_t y, uint32_t id);
void DrawFoalPictureScaled(Canvas* canvas, const Rect& target, uint32_t id);
void DrawFoalHead(Canvas* canvas, int32_t x, int32_t y, uint32_t id);

bool GetCareerHorseLook(uint32_t record, int32_t set, HorseLook& look);
void DrawCareerHorsePicture(Canvas* canvas, int32_t x, int32_t y, uint32_t record, int32_t set);

// Hall-of-fame horses: slots 0..29 that are in use, from their snapshots.
bool GetHallOfFameLook(uint32_t slot, int32_t set, HorseLook& look);
void DrawHallOfFamePicture(Canvas* canvas, int32_t x, int32_t y, uint32_t slot, int32_t set);
void DrawHallOfFameHead(Canvas* canvas, int32_t x, int32_t y, uint32_t slot);
