// The rest of the newspaper that the viewer, the front page and the weekly switch call: the
// pages drawn by other parts of the paper and the race news.
#pragma once

#include <cstdint>

class NewspaperViewer;

// Section 3's menu slot: 0 for key 3 while the race news holds no race.
int IsRaceNewsSlotAvailable(NewspaperViewer& viewer, int32_t slot);
