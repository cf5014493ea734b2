// The trophy room of the records menu: a spot for each of seven honours, three conquest awards
// and 42 big races, the earned trophies standing in theirs; a label on hover, a card with the
// large picture on a click, the big race's film from the card, and the conquest rates.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

inline constexpr int32_t kTrophySpots = 52;
inline constexpr int32_t kFirstBigRaceSpot = 10;
inline constexpr uint16_t kTrophyNoSpot = 0xFFFF;

Rect TrophySpotRect(int32_t spot);
// The first spot holding the point, kTrophyNoSpot when none.
uint16_t TrophySpotAt(const Point& p);
bool IsTrophySpotEarned(int32_t spot);
int32_t TrophySmallPicture(int32_t spot);
inline int32_t TrophyLargePicture(int32_t spot) { return TrophySmallPicture(spot) - 1; }
// The hover label and its x: centred on the spot by 8 pixels a byte, kept right of x 0.
const char* TrophySpotLabel(int32_t spot);
int32_t TrophyLabelX(int32_t spot, int32_t labelBytes);
// A card's top-left corner at the mouse, kept on the screen.
Point TrophyCardCorner(const Point& mouse);
inline bool IsConquestAwardSpot(int32_t spot) { return spot >= 7 && spot <= 9; }
// The picture behind a big race's film: 13 for the races of the special set, else 12.
int32_t TrophyMoviePicture(uint32_t bigRace);

void ShowTrophyRoomCard(int32_t spot);
void PlayTrophyMovie(uint32_t bigRace);
void RunTrophyRoom();
