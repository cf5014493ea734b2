// The race-horse list: the detailed race horses (ids below 4,500) as a sortable table of two or
// three pages of columns under the picture, name and career panels of the highlighted horse. A
// click on a row chooses it (run) or opens the race-horse window on it with previous and next
// over the whole list in its order (browse); the marks are g_ListMarks, one per position.
#pragma once

#include <cstdint>

#include "screens/lists/list_family.h"

// The browse callbacks of the information windows (the same types as theirs).
using BrowseHook = int32_t (*)(uint32_t id);
using BrowseCanMark = int32_t (*)(uint32_t id);
using BrowseUnmarkNotice = void (*)(uint32_t id);

inline constexpr uint32_t kRaceHorseListIdLimit = 4500;
inline constexpr uint16_t kRaceHorseListEnd = 10000;

// The state that survives between openings (page, top row, sort and marks).
extern ListViewState g_RaceHorseListState;

class RaceHorseListView : public FamilyListView {
public:
    RaceHorseListView();
    ~RaceHorseListView() override;
    // Mode 0: three pages; mode 1: two.
    void Init(const ListSetup& setup, uint16_t* idList, int32_t count, int32_t listMode,
              ListRowColourCallback rowColour);

    // The same on another family's state (the candidates' list keeps its own).
    void InitOn(ListViewState& state, const ListSetup& setup, uint16_t* idList, int32_t count, int32_t listMode,
                ListRowColourCallback rowColour);

    const char* Text(int32_t column, uint16_t id) override;
    const char* KeyText(int32_t column, uint16_t id) override;
    uint32_t Key(int32_t column, uint16_t id) override;
    bool SecondPassKey(int32_t column, uint16_t id, uint32_t& key) override;
};

class RaceHorseListWindow : public FamilyListWindow {
public:
    void Open(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode, ListRowColourCallback colour);
    void ShowRow(int32_t position) override;
};

// The column 5 text of a horse: before its stable entry, at pasture, or its next race.
const char* RaceHorseNextRaceText(uint32_t horse);
// The column 5 key: pasture gives the ailment - 7, no next race -1, a race of next year its
// code + 65535, any other race its code.
uint32_t RaceHorseNextRaceKey(uint32_t horse);

// The position of the first marked row once the list closes; -1 when cancelled or none.
int32_t RunRaceHorseList(uint16_t* ids, ListSetup& setup, int32_t mode, ListRowColourCallback colour);
// The list's modal result: a row position, kListDoneResult or -1 when cancelled.
int32_t RunRaceHorseListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                               ListRowColourCallback colour);
// Browsing: a clicked row opens the race-horse window over the list from that row (the browse
// flags with 0x5B, the hook and the marks handed on); the number of marked rows when done, -1
// when cancelled. Single: the cancel button 0xA01 and one mark.
int32_t BrowseHorseList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                        ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark,
                        BrowseHook hook);
int32_t BrowseHorseListSingle(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                              ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark,
                              BrowseHook hook);
