// The featured-race preview shown at the start of every week.
#pragma once

#include <cstdint>

// Shown or skipped, it ends the screen update the weekly turn opened before it.
void ShowWeeklyRacePreview();

// The stand-in preview's draws while it is shown (a message script may draw), for the tests of
// the weekly turn until the preview exists.
void SetRacePreviewStandInDraws(int draws);

// The overseas races the preview features, canonical codes (age field cleared) in the order
// they are examined; the travel notices name them too.
inline constexpr uint32_t kPreviewOverseasRaceCount = 8;
extern const uint16_t g_PreviewOverseasRaces[kPreviewOverseasRaceCount];
// Whether the code, its age field cleared, is one of them.
int IsPreviewOverseasRaceCode(uint16_t code);
