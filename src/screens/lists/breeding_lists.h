// The lists of the breeding horses: stallions (ids ended by 450), broodmares (ended by 2310) and
// young horses (ended by 2400), each a sortable table under panels of its information window.
// A click on a row chooses it (run) or opens the horse's window over the list in its order
// (browse); the marks are g_ListMarks, one per position, as in the race-horse list.
//
// Stallions: mode 0 the general list, mode 1 the choice of a stallion for a mare (nick and
// inbreeding columns, a full book grey), mode 2 the valuation at the year change. Broodmares:
// mode 0 general, mode 1 the valuation, mode 2 the choice for mating (mares in foal grey).
// Young horses: mode 0 three pages, mode 1 two with the time figure on the first.
#pragma once

#include <cstdint>

#include "screens/lists/race_horse_list.h"

inline constexpr uint16_t kStallionListEnd = 450;
inline constexpr uint16_t kBroodmareListEnd = 2310;
inline constexpr uint16_t kFoalListEnd = 2400;

// The states that survive between openings.
extern ListViewState g_StallionListState;
extern ListViewState g_BroodmareListState;
extern ListViewState g_FoalListState;

// The farm or owner texts the lists sort by: the reading of the farm or owner, the empty text
// when there is none. A stallion without a farm sorts by the dash text it shows.
const char* GetStallionFarmSortText(uint32_t stallion);
const char* GetBroodmareFarmSortText(uint32_t mare);
const char* GetFoalOwnerSortText(uint32_t foal);
const char* GetFoalBreederSortText(uint32_t foal);
const char* GetFoalFarmSortText(uint32_t foal);

class StallionListView : public FamilyListView {
public:
    uint16_t broodmare = kBroodmareListEnd;  // whose nick and inbreeding mode 1 shows

    StallionListView();
    ~StallionListView() override;
    void Init(const ListSetup& setup, uint16_t* idList, int32_t count, int32_t listMode,
              ListRowColourCallback rowColour, uint16_t mare);
    const char* Text(int32_t column, uint16_t id) override;
    const char* KeyText(int32_t column, uint16_t id) override;
    uint32_t Key(int32_t column, uint16_t id) override;
    bool SecondPassKey(int32_t column, uint16_t id, uint32_t& key) override;
    uint16_t RowColour(uint16_t mark, int32_t row) override;
};

class BroodmareListView : public FamilyListView {
public:
    BroodmareListView();
    ~BroodmareListView() override;
    void Init(const ListSetup& setup, uint16_t* idList, int32_t count, int32_t listMode,
              ListRowColourCallback rowColour);
    const char* Text(int32_t column, uint16_t id) override;
    const char* KeyText(int32_t column, uint16_t id) override;
    uint32_t Key(int32_t column, uint16_t id) override;
    bool SecondPassKey(int32_t column, uint16_t id, uint32_t& key) override;
    uint16_t RowColour(uint16_t mark, int32_t row) override;
};

class FoalListView : public FamilyListView {
public:
    FoalListView();
    ~FoalListView() override;
    void Init(const ListSetup& setup, uint16_t* idList, int32_t count, int32_t listMode,
              ListRowColourCallback rowColour);
    const char* Text(int32_t column, uint16_t id) override;
    const char* KeyText(int32_t column, uint16_t id) override;
    uint32_t Key(int32_t column, uint16_t id) override;
    bool SecondPassKey(int32_t column, uint16_t id, uint32_t& key) override;
};

class StallionListWindow : public FamilyListWindow {
public:
    void Open(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode, ListRowColourCallback colour,
              uint16_t broodmare);
    void ShowRow(int32_t position) override;
};

class BroodmareListWindow : public FamilyListWindow {
public:
    void Open(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode, ListRowColourCallback colour);
    void ShowRow(int32_t position) override;
};

class FoalListWindow : public FamilyListWindow {
public:
    void Open(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode, ListRowColourCallback colour);
    void ShowRow(int32_t position) override;
};

// ---- Stallions ------------------------------------------------------------------------------------

// The position of the first marked row once the list closes; -1 when cancelled or none.
int32_t RunStallionList(uint16_t* ids, ListSetup& setup, int32_t mode, ListRowColourCallback colour,
                        uint16_t broodmare = kBroodmareListEnd);
// The modal result: a row position, kListDoneResult or -1 when cancelled.
int32_t RunStallionListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                              ListRowColourCallback colour, uint16_t broodmare);
// A clicked row opens the stallion window over the list from that row (browse flags plus 7);
// the number of marked rows when done, -1 when cancelled.
int32_t BrowseStallionList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                           ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark,
                           uint16_t broodmare = kBroodmareListEnd);

// ---- Broodmares -----------------------------------------------------------------------------------

int32_t RunBroodmareList(uint16_t* ids, ListSetup& setup, int32_t mode, ListRowColourCallback colour);
int32_t RunBroodmareListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                               ListRowColourCallback colour);
// A clicked row opens the broodmare window (browse flags plus 0x107).
int32_t BrowseBroodmareList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                            ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark);
// One mare: 2310 when cancelled, even with a row marked before.
uint16_t ChooseBroodmareFromList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                                 ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark);

// ---- Young horses ---------------------------------------------------------------------------------

int32_t RunFoalList(uint16_t* ids, ListSetup& setup, int32_t mode, ListRowColourCallback colour);
int32_t RunFoalListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, int32_t mode,
                          ListRowColourCallback colour);
// A clicked row opens the young horse's card (browse flags plus 0x407).
int32_t BrowseFoalList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                       ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark);
// One young horse: 2400 when cancelled.
uint16_t ChooseFoalFromList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, int32_t mode,
                            ListRowColourCallback colour, BrowseCanMark canMark, BrowseUnmarkNotice unmark);
