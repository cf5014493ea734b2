// The newspaper's picture cards of horses and persons (a picture scaled into a rectangle of the
// page with an optional caption under it), and the score by which its stories rank the runners
// of a coming race.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

class Canvas;

// Each draws the subject's picture scaled into (x, y, w, h) and, with the caption flag, its
// caption in the small font. The race-horse card adds its owner line with the owner flag.
void DrawRaceHorseCard(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t horse, int caption,
                       int owner);
void DrawStallionCard(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t stallion, int caption);
void DrawMareCard(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t mare, int caption);
void DrawYoungHorseCard(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t foal, int caption);
void DrawOwnerCard(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t owner, int caption);
void DrawFarmCard(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t farm, int caption);
void DrawJockeyCard(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t jockey, int caption);
void DrawTrainerCard(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t trainer, int caption);

// The same drawers under the names the story pages use.
void DrawRaceHorseCardAt(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t horse, int caption,
                         int owner);
void DrawStallionCardAt(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t stallion, int caption);
void DrawMareCardAt(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t mare, int caption);
void DrawYoungHorseCardAt(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t foal, int caption);
void DrawOwnerCardAt(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t owner, int caption);
void DrawFarmCardAt(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t farm, int caption);
void DrawJockeyCardAt(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t jockey, int caption);
void DrawTrainerCardAt(Canvas* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t trainer, int caption);
void DrawFeatureHorseCard(Canvas* canvas, const Rect& r, uint32_t horse, int caption, int owner);
void DrawFeatureStallionCard(Canvas* canvas, const Rect& r, uint32_t stallion, int caption);
void DrawFeatureMareCard(Canvas* canvas, const Rect& r, uint32_t mare, int caption);
void DrawFeatureFoalCard(Canvas* canvas, const Rect& r, uint32_t foal, int caption);
void DrawFeatureOwnerCard(Canvas* canvas, const Rect& r, uint32_t owner, int caption);
void DrawFeatureFarmCard(Canvas* canvas, const Rect& r, uint32_t farm, int caption);
void DrawFeatureJockeyCard(Canvas* canvas, const Rect& r, uint32_t jockey, int caption);
void DrawFeatureTrainerCard(Canvas* canvas, const Rect& r, uint32_t trainer, int caption);

// The race horse's prospects in a race of the distance (metres): its class earnings, a good
// last run, reputation, speed, development and how well the distance suits it. Higher is better.
uint32_t GetRacePredictionScore(uint32_t horse, uint32_t distance);

// What the score is made of, for a horse read from the tables or made up by a test.
struct PredictionInputs {
    uint32_t classEarnings = 0;   // units of 10,000 yen
    bool hasLastRun = false;      // the last race a regular code with a place found
    uint32_t lastPlace = 0;       // 0-based
    uint32_t lastPrize = 0;       // its first prize
    bool lastAbroad = false;
    bool detailed = false;        // the detailed table: reputation and development count
    uint32_t reputation = 0;
    uint32_t speed = 0;
    uint32_t development = 0;
    uint32_t centre = 0, halfWidth = 0;  // the distance range, metres
};
uint32_t ComputeRacePredictionScore(const PredictionInputs& in, uint32_t distance);
