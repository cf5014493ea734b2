// The hall-of-fame list: the thirty slots (ids 0..29, lists ended by 30) as a one-page sortable
// list of name, title, statue, career and G1 wins. A clicked row opens the slot's record card,
// where the slot can be selected; the year change lets the player choose through it the slot a
// new horse replaces when the hall is full.
#pragma once

#include <cstdint>

#include "screens/lists/list_family.h"

// The caller's record for one opening, as every list has it; a fresh opening sorts by the name
// unless it names another column.
using HallOfFameListSetup = ListSetup;

inline constexpr int32_t kHallOfFameNameColumn = 0;
inline constexpr int32_t kHallOfFameTitleColumn = 1;
inline constexpr int32_t kHallOfFameStatueColumn = 2;
inline constexpr int32_t kHallOfFameCareerColumn = 3;
inline constexpr int32_t kHallOfFameG1Column = 4;
inline constexpr uint16_t kHallOfFameListWindowId = 240;
// The card's option flags when a row is opened from the list: close and select icons.
inline constexpr uint32_t kHallOfFameListCardFlags = 9;

extern ListViewState g_HallOfFameListState;

class HallOfFameListView : public FamilyListView {
public:
    // Opened over the slot ids with the setup: a fresh state, sorted by the setup's column,
    // unless flag 0x08 keeps the previous one.
    HallOfFameListView(uint16_t* slotIds, int32_t count, const HallOfFameListSetup& setup);
    ~HallOfFameListView() override;

    const char* Text(int32_t column, uint16_t slot) override;
    uint32_t Key(int32_t column, uint16_t slot) override;
    // The name column sorts by the names' own code bytes; the others as every list does.
    void Sort(int32_t column) override;
};

// The full-screen window that holds the list, without header panels; with the instant flag it
// shows at once over a dimmed screen.
class HallOfFameListWindow : public FamilyListWindow {
public:
    void Open(uint16_t* ids, const HallOfFameListSetup& setup, int32_t count);
    void ShowRow(int32_t) override {}
    // Without the instant flag the list's backdrop is colour 0.
    void Draw() override;
};

// The statue's text of the list: "%sの像" with the material; empty for kinds without one.
const char* HallOfFameStatueText(uint32_t kind);

// The list window run once: a row position (its row was marked by the click), -2 done, -1
// cancelled.
int32_t RunHallOfFameListWindow(uint16_t* slotIds, HallOfFameListSetup& setup, int32_t count);
// Rows are opened as record cards until the list is done or cancelled: the number of marked
// rows, -1 when cancelled. A card's select marks its row and ends the browse.
int32_t BrowseHallOfFameList(uint16_t* slotIds, HallOfFameListSetup& setup);
// One slot chosen through the list and its cards; 30 when none was.
uint32_t ChooseHallOfFameSlot(uint16_t* slotIds, HallOfFameListSetup& setup);
