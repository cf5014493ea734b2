// The list screens that other screens open: the sortable lists of each kind of horse and
// person, the horse list with marks, the jockey chooser, the race programme, the race detail
// and the record screens. For now each list is a plain list of the ids' names and the other
// screens open and close; the list screens give the real columns, sorts and pages.
#pragma once

#include <cstdint>

#include "screens/lists/jockey_list.h"
#include "screens/lists/race_horse_list.h"
#include "screens/lists/trainer_list_view.h"
#include "ui/list_view.h"
#include "ui/multi_select.h"

// Each runs the kind's list over the first `count` ids with the caller's list state (flag 8
// from the second run of a command on): the position of the chosen row, -1 when cancelled.
int32_t RunStallionList(uint16_t* ids, int32_t count, ListViewState& state);
int32_t RunBroodmareList(uint16_t* ids, int32_t count, ListViewState& state);
int32_t RunFoalList(uint16_t* ids, int32_t count, ListViewState& state);

// The colour of a row by its mark and its id.
using ListRowColour = uint16_t (*)(uint16_t mark, uint32_t id);

// The marking lists of the breeding horses: broodmares (ids ended by 2310), young horses (ended
// by 2400) and stallions (ended by 450). A chosen row is marked when the caller's canMark allows
// it (none: always) and unmarked again otherwise; a mark taken off is told to unmark. The number
// of rows marked when done (the one marked at once when the state allows one mark), -1 when
// cancelled; the marks stay in g_ListMarks, one per position, and state flag 8 keeps them for the
// next run. The mode is the caller's.
using ListCanMark = int32_t (*)(uint32_t id);
using ListUnmark = void (*)(uint32_t id);
int32_t BrowseBroodmareList(uint16_t* ids, int32_t mode, ListViewState& state, ListCanMark canMark = nullptr,
                            ListUnmark unmark = nullptr);
int32_t BrowseFoalList(uint16_t* ids, int32_t mode, ListViewState& state, ListCanMark canMark = nullptr,
                       ListUnmark unmark = nullptr);
int32_t BrowseStallionList(uint16_t* ids, int32_t mode, ListViewState& state, ListCanMark canMark = nullptr,
                           ListUnmark unmark = nullptr);


// A list view over broodmares (ended by 2310) or young horses (ended by 2400) with a colour per
// row: the id of the row chosen that the caller's callback accepts (nonzero; none: every row), the
// kind's none id when cancelled.
using ListRowChoice = int32_t (*)(uint32_t id);
uint32_t ShowBroodmareListView(uint16_t* ids, ListRowColour colour, ListRowChoice accept);
uint32_t ShowFoalListView(uint16_t* ids, ListRowColour colour, ListRowChoice accept);

// The weekly race calendar for a horse (10000 none); mode 0 starts at the current week, mode 1
// (the race hall) at the year's first. The code of the race picked, 0xFFFF when none was.
inline constexpr uint32_t kRaceProgrammeNoSelection = 10000;
inline constexpr uint16_t kRaceProgrammeNoPick = 0xFFFF;
uint16_t RunRaceProgramme(uint32_t selection, int32_t mode);
// The race's detail: 1 when the race was added to the open rotation planner's plan.
int32_t ShowRaceDetail(uint16_t code, int32_t mode, uint32_t horse);

// A screen standing in for one that is not built yet: it opens with its title and closes.
void OpenAndCloseStandInScreen(const char* title);
