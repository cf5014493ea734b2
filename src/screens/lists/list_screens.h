// The list screens that other screens open: the sortable lists of each kind of horse and
// person, the horse list with marks, the jockey chooser, the race programme, the race detail
// and the record screens. For now each list is a plain list of the ids' names and the other
// screens open and close; the list screens give the real columns, sorts and pages.
#pragma once

#include <cstdint>

#include "ui/list_view.h"

// Each runs the kind's list over the first `count` ids with the caller's list state (flag 8
// from the second run of a command on): the position of the chosen row, -1 when cancelled.
int32_t RunStallionList(uint16_t* ids, int32_t count, ListViewState& state);
int32_t RunBroodmareList(uint16_t* ids, int32_t count, ListViewState& state);
int32_t RunFoalList(uint16_t* ids, int32_t count, ListViewState& state);
int32_t RunRaceHorseList(uint16_t* ids, int32_t count, ListViewState& state);
int32_t RunJockeyList(uint16_t* ids, int32_t count, ListViewState& state);
int32_t RunOwnerList(uint16_t* ids, int32_t count, ListViewState& state);
int32_t RunFarmList(uint16_t* ids, int32_t count, ListViewState& state);

// What a chosen row of the horse list does instead of being marked, with the row's horse; the
// list is shown again afterwards.
using HorseListRowHook = int32_t (*)(uint32_t horse);
// The horses (ended by 10000) with up to `markLimit` marks: the number marked when done, -1
// when cancelled. The marks stay in g_ListMarks, one per position. With a hook a chosen row is
// not marked: the hook acts on its horse and the list opens again until done or cancelled.
int32_t BrowseHorseList(uint16_t* horses, int32_t options, int32_t markLimit, HorseListRowHook hook);

// The colour of a jockey's row: (selected flag, jockey).
using JockeyRowColour = uint16_t (*)(uint16_t selected, uint32_t jockey);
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

// The weekly race calendar from the selection (10000 none); mode 0 starts at the current week.
void RunRaceProgramme(uint32_t selection, int32_t mode);
void ShowRaceDetail(uint16_t code, int32_t mode, uint32_t horse);
void RunRecordsScreen();
void RunHallOfFameScreen();
void RunTrophyRoom();
void RunChronologyScreen();
void RunSireLineScreen();

// A screen standing in for one that is not built yet: it opens with its title and closes.
void OpenAndCloseStandInScreen(const char* title);
