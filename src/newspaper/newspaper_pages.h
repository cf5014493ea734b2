// The rest of the newspaper that the viewer, the front page and the weekly switch call: the
// pages drawn by other parts of the paper, the race news, the schedule and milestone stories.
#pragma once

#include <cstdint>

class NewspaperViewer;

// Section 3's menu slot: 0 for key 3 while the race news holds no race.
int IsRaceNewsSlotAvailable(NewspaperViewer& viewer, int32_t slot);

// The schedule features (headline slot 7, the schedule height).
void GatherMeetingFeature(NewspaperViewer& viewer, uint32_t track, uint32_t meeting, uint32_t a, uint32_t b, uint32_t age,
                          uint32_t m1, uint32_t m2, uint32_t m3, uint32_t layout);
void GatherDebutSeasonFeature(NewspaperViewer& viewer, uint32_t variant, uint32_t a, uint32_t b, uint32_t c, uint32_t d,
                              uint32_t age, uint32_t m1, uint32_t m2, uint32_t m3, uint32_t layout, uint32_t index);
// The win-milestone story (headline slot 8); 1 when there is one.
int GatherWinMilestoneStory(NewspaperViewer& viewer);
