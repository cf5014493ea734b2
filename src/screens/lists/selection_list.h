// The list of candidate race horses that have not entered a stable yet: the race-horse list's
// columns with placeholders for the trainer, owner and jockey they do not have, under the
// candidate's picture, name and career panels; a row opens the horse selection window from it.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"
#include "screens/lists/race_horse_list.h"

// The caller's record: flags as the lists' (kListShowCancel2 browses only, kListShowDone is
// the choose mode with several marks, kListKeepMarks keeps page, sort and top row), the marks
// allowed, the selection window's pedigree mode and overlay flag, the first sort column (-1:
// the class).
struct HorseSelectionSetup {
    uint32_t flags = 0;
    uint32_t maximumMarks = 1;
    uint32_t pedigreeMode = 0;
    uint32_t overlay = 0;
    int32_t firstSortColumn = -1;
};

extern ListViewState g_SelectionListState;

class SelectionHorseListView : public RaceHorseListView {
public:
    ~SelectionHorseListView() override;
    void Init(const HorseSelectionSetup& setup, uint16_t* idList, int32_t count, int32_t pageMode,
              ListRowColourCallback rowColour);

    const char* Text(int32_t column, uint16_t id) override;
    const char* KeyText(int32_t column, uint16_t id) override;
    uint32_t Key(int32_t column, uint16_t id) override;
    bool SecondPassKey(int32_t column, uint16_t id, uint32_t& key) override;
};

// The list screen's modal result: a row position, kListDoneResult or -1 when cancelled.
int32_t RunSelectionListScreen(uint16_t* ids, const HorseSelectionSetup& setup, int32_t count, int32_t pageMode,
                               ListRowColourCallback colour);
// The list, then the selection window from the row clicked, until a horse is chosen (single
// choice), the done button or a cancel: the number of marked rows, -1 when cancelled.
int32_t RunHorseSelection(uint16_t* ids, int32_t windowFlags, HorseSelectionSetup& setup, int32_t pageMode,
                          ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark,
                          BrowseHook preview);
// One candidate chosen: its id, 10000 when the player cancelled.
uint32_t ChooseRaceHorse(uint16_t* ids, int32_t windowFlags, HorseSelectionSetup& setup, int32_t pageMode,
                         ListRowColourCallback colour, BrowseHook preview, BrowseCanMark canMark,
                         BrowseUnmarkNotice unmark);
