// The winner's commemorative picture and the big races' title pictures of FRLDATAV.FRL.
#pragma once

#include <cstdint>

// The title picture of a big race (664 x 256, 8-bit with its colour table after the pixels) read
// into the buffer: 1 when the race has one, else 0 and nothing is read.
inline constexpr int32_t kTitlePictureWidth = 664, kTitlePictureHeight = 256;
int LoadRaceTitlePicture(uint32_t raceId, uint8_t* buffer);
