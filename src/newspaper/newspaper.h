// The newspaper: the information viewer with its pages, and the lines of the home screen's
// news ticker.
#pragma once

#include <cstdint>

inline constexpr int32_t kNewsLineSize = 55;  // 54 bytes of text and the end

// Creates the viewer, runs it modally and closes it.
void RunNewspaper();
// The big race a trial designation 1..7 leads to (its RaceId); 0xFFFF for any other value.
uint32_t GetTrialTargetRace(uint32_t designation);
// 1 in the first week of January, when last week's results belong to the previous year; else 0.
int IsFirstWeekOfYear();
