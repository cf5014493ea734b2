// The trainer window: one trainer after another of a caller's list on the person window frame,
// with the name, stable, ranking chart and policy-and-skill panels, and the visit icon.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"

inline constexpr uint16_t kTrainerWindowId = 245;
inline constexpr int32_t kTrainerVisit = 7;

// Shows the trainer at the position of the first `count` ids until the close (10), the visit
// (7) or a choice (2 with a mark limit below 2) ends it; with a limit of 2 or more, 2 flips the
// entry's mark in g_ListMarks and the mark count follows. Flags as the person windows' (0x01
// close, 0x02/0x04 arrows, 0x08 visit, 0x10 choose).
int32_t BrowseTrainerWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t overlay,
                             int32_t markLimit, int32_t* markCount);

// The trainer list's upper part: the window's header (without arrows), name and stable panels,
// created hidden for the list window to slide in, and another trainer shown in them (stamp 1:
// the mark).
class Panel;
class PersonHeaderPanel;
// The header alone (portrait, stamp and gauge, no arrows), for a screen that shows the trainer.
PersonHeaderPanel* MakeTrainerHeaderPanel();
void CreateTrainerListPanels(Panel* panels[3], uint16_t trainer, int32_t stamp);
void ShowTrainerInListPanels(Panel* const panels[3], uint16_t trainer, int32_t stamp);

// The number of icons in the third skill row: v = skill 3 + 2 x skill 2 - 10 (0 when the sum is
// 10 or less), then the level class of v / 2.
uint32_t TrainerThirdSkillIcons(uint32_t skill3, uint32_t skill2);
// Whether the name panel shows last year's rank (the trainers with a rank table).
bool TrainerShowsLastYearRank(uint32_t trainer);
