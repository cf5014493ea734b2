// The list screens that other screens open: the sortable lists of each kind of horse and
// person, the horse list with marks, the jockey chooser, the race programme, the race detail
// and the record screens.
#pragma once

#include <cstdint>

#include "screens/lists/breeding_lists.h"
#include "screens/lists/jockey_list.h"
#include "screens/lists/race_horse_list.h"
#include "screens/lists/trainer_list_view.h"
#include "ui/list_view.h"
#include "ui/multi_select.h"

// The colour of a row by its mark and its id.
using ListRowColour = uint16_t (*)(uint16_t mark, uint32_t id);

// The weekly race calendar for a horse (10000 none); mode 0 starts at the current week, mode 1
// (the race hall) at the year's first. The code of the race picked, 0xFFFF when none was.
inline constexpr uint32_t kRaceProgrammeNoSelection = 10000;
inline constexpr uint16_t kRaceProgrammeNoPick = 0xFFFF;
uint16_t RunRaceProgramme(uint32_t selection, int32_t mode);
// The race's detail: 1 when the race was added to the open rotation planner's plan.
int32_t ShowRaceDetail(uint16_t code, int32_t mode, uint32_t horse);
