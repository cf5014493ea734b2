// The list screens that other screens open: the sortable lists of each kind of horse and
// person, the horse list with marks, the jockey chooser, the race programme, the race detail
// and the record screens. For now each list is a plain list of the ids' names and the other
// screens open and close; the list screens give the real columns, sorts and pages.
#pragma once

#include <cstdint>

#include "screens/lists/breeding_lists.h"
#include "screens/lists/race_horse_list.h"
#include "ui/list_view.h"
#include "ui/multi_select.h"

// Each runs the kind's list over the first `count` ids with the caller's list state (flag 8
// from the second run of a command on): the position of the chosen row, -1 when cancelled.
int32_t RunJockeyList(uint16_t* ids, int32_t count, ListViewState& state);
int32_t RunOwnerList(uint16_t* ids, int32_t count, ListViewState& state);
int32_t RunFarmList(uint16_t* ids, int32_t count, ListViewState& state);

// The colour of a row by its mark and its id; of a jockey's row: (selected flag, jockey).
using ListRowColour = uint16_t (*)(uint16_t mark, uint32_t id);
using JockeyRowColour = ListRowColour;
// The colours of a jockey chosen for a horse's race: a marked line, a jockey flagged unavailable
// (grey; 400 flags), the one asked for so far, the others.
inline uint16_t JockeyChoiceRowColour(uint16_t selected, uint32_t jockey, const uint8_t* unavailable, uint32_t current)
{
    if (selected) return 0x4843;
    if (jockey < 400 && unavailable[jockey]) return 0x5AD6;
    return jockey == current ? 0x6AE6 : 0x0421;
}
// The jockeys (ended by 400): the chosen jockey, 400 when cancelled.
uint32_t ChooseJockeyFromList(uint16_t* jockeys, int32_t start, int32_t modeFlags, int32_t selectionCount,
                              JockeyRowColour colour, int32_t start2);

// One trainer chosen from the trainers (ended by 222) in the trainer list: 222 when cancelled.
uint32_t ChooseTrainerFromList(uint16_t* trainers, MultiSelectOptions& options);

// The jockeys (ended by 400) and owners (ended by 238) of the year's news: a chosen row runs the
// callback with its id, and the list shows again until it is closed.
using NewsListCallback = void (*)(uint32_t id);
void RunJockeyNewsList(uint16_t* ids, NewsListCallback callback);
void RunOwnerNewsList(uint16_t* ids, NewsListCallback callback);

// The weekly race calendar for a horse (10000 none); mode 0 starts at the current week, mode 1
// (the race hall) at the year's first. The code of the race picked, 0xFFFF when none was.
inline constexpr uint32_t kRaceProgrammeNoSelection = 10000;
inline constexpr uint16_t kRaceProgrammeNoPick = 0xFFFF;
uint16_t RunRaceProgramme(uint32_t selection, int32_t mode);
// The race's detail: 1 when the race was added to the open rotation planner's plan.
int32_t ShowRaceDetail(uint16_t code, int32_t mode, uint32_t horse);

// A screen standing in for one that is not built yet: it opens with its title and closes.
void OpenAndCloseStandInScreen(const char* title);
