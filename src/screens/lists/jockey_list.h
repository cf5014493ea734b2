// The jockey list: jockeys (ids below 400, lists ended by 400) as a sortable one-page table of
// nine columns under the header, name and career panels of the highlighted jockey. Mode 0 is
// the general list, mode 1 the choice of a rider (where each jockey rides this week instead of
// the friendship), mode 2 the jockeys' year-change news (their change of status instead). A
// click on a row chooses it (run) or opens the jockey window over the list from that row
// (browse); the marks are g_ListMarks, one per position.
#pragma once

#include <cstdint>

#include "screens/info/info_window.h"
#include "screens/lists/list_family.h"

inline constexpr uint16_t kJockeyListEnd = 400;
// The jockey window's close icon and arrows, as the choosers pass them.
inline constexpr int32_t kJockeyBrowseFlags = 0x07;
inline constexpr int32_t kJockeyListGeneral = 0, kJockeyListRider = 1, kJockeyListNews = 2;

// The state that survives between openings (top row, sort and marks).
extern ListViewState g_JockeyListState;

class JockeyListView : public FamilyListView {
public:
    JockeyListView();
    ~JockeyListView() override;
    void Init(const ListSetup& setup, uint16_t* idList, int32_t count, int32_t listMode,
              ListRowColourCallback rowColour);

    const char* Text(int32_t column, uint16_t id) override;
    const char* KeyText(int32_t column, uint16_t id) override;
    uint32_t Key(int32_t column, uint16_t id) override;
};

class JockeyListWindow : public FamilyListWindow {
public:
    int32_t mode = 0;
    void Open(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t listMode, ListRowColourCallback colour);
    void ShowRow(int32_t position) override;
    // The header's stamp of the jockey at a list position: in mode 2 its year-change mark, else
    // 3 when the position is marked, else 4.
    int32_t StampAt(int32_t position) const;
};

// The colours of a jockey offered for a horse's race: a marked line, a jockey flagged
// unavailable (grey; 400 flags), the one asked for so far, the others.
inline uint16_t JockeyChoiceRowColour(uint16_t selected, uint32_t jockey, const uint8_t* unavailable, uint32_t current)
{
    if (selected) return 0x4843;
    if (jockey < 400 && unavailable[jockey]) return 0x5AD6;
    return jockey == current ? 0x6AE6 : 0x0421;
}

// The position of the first marked row once the list closes; -1 when cancelled or none.
int32_t RunJockeyList(uint16_t* ids, ListSetup& setup, int32_t mode, ListRowColourCallback colour);
// The list's modal result: a row position, kListDoneResult or -1 when cancelled.
int32_t RunJockeyListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                            ListRowColourCallback colour);
// Browsing: a clicked row opens the jockey window over the list from that row (the browse flags
// with 7, the choose mode unless the list shows its cancel button 0xA01, the hook and the marks
// handed on); the number of marked rows when done, -1 when cancelled.
int32_t BrowseJockeyList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                         ListRowColourCallback colour, BrowseHook hook);
// One jockey chosen in its window: its id, 400 when the list is cancelled (whatever was marked)
// or nothing is marked.
uint16_t ChooseJockeyFromList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                              ListRowColourCallback colour, BrowseHook hook);
// Looking only: the cancel button 0xA01 and one mark.
int32_t BrowseJockeyListSingle(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                               ListRowColourCallback colour, BrowseHook hook);
