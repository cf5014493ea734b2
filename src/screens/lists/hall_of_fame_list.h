// The hall-of-fame list: the thirty slots (ids 0..29, lists ended by 30) as a one-page sortable
// list of name, title, statue, career and G1 wins. A clicked row opens the slot's record card,
// where the slot can be selected; the year change lets the player choose through it the slot a
// new horse replaces when the hall is full.
#pragma once

#include <cstdint>

#include "ui/list_view.h"

// The caller's record for one opening: the list flags (cancel buttons, done button, keep the
// previous state), how many rows may be marked, the value handed to the record card's browse
// (kept as given), whether the window shows without sliding over a dimmed screen, and the
// column sorted on a fresh opening (-1 the name).
struct HallOfFameListSetup {
    int32_t flags = 0;
    int32_t maximumMarks = 1;
    int32_t windowArgument = 0;
    int32_t instant = 0;
    int32_t initialSortColumn = -1;
};

inline constexpr int32_t kHallOfFameNameColumn = 0;
inline constexpr int32_t kHallOfFameTitleColumn = 1;
inline constexpr int32_t kHallOfFameStatueColumn = 2;
inline constexpr int32_t kHallOfFameCareerColumn = 3;
inline constexpr int32_t kHallOfFameG1Column = 4;
inline constexpr uint16_t kHallOfFameListWindowId = 240;
// The card's option flags when a row is opened from the list: close and select icons.
inline constexpr uint32_t kHallOfFameListCardFlags = 9;

extern ListViewState g_HallOfFameListState;

class HallOfFameListView : public ListView {
public:
    uint16_t* ids;

    // Opened over the slot ids with the setup: a fresh state, sorted by the setup's column,
    // unless flag 0x08 keeps the previous one.
    HallOfFameListView(uint16_t* slotIds, int32_t count, const HallOfFameListSetup& setup);
    ~HallOfFameListView() override;

    int32_t ColumnCount(int32_t page) override;
    int32_t ColumnAt(int32_t page, int32_t position) override;
    void CellOrigin(Point& out, int32_t page, int32_t column, int32_t visibleRow) override;
    int32_t HeaderPicture(int32_t page, int32_t column, Rect& out, int32_t hovered) override;
    const char* CellText(int32_t column, int32_t row, int32_t& fitWidth) override;
    uint32_t SortKey(int32_t column, int32_t row) override;
    void SeparatorOrigin(Point& out, int32_t page, int32_t index) override;
    void Sort(int32_t column) override;
};

// The full-screen window that holds the list, without header panels; with the instant flag it
// shows at once over a dimmed screen.
class HallOfFameListWindow : public Window {
public:
    HallOfFameListView* list = nullptr;
    int32_t instant = 0;

    ~HallOfFameListWindow() override;
    void Open(uint16_t* ids, const HallOfFameListSetup& setup, int32_t count);
    void Close() override;
    void Draw() override;
    void OnTick(Event& e) override;
    int OnButton1(Event& e) override;
    int OnButton2(Event& e) override;
};

// The statue's text of the list: "%sの像" with the material; empty for kinds without one.
const char* HallOfFameStatueText(uint32_t kind);

// The list window run once: a row position (its row was marked by the click), -2 done, -1
// cancelled.
int32_t RunHallOfFameListWindow(uint16_t* slotIds, HallOfFameListSetup& setup, int32_t count);
// Rows are opened as record cards until the list is done or cancelled: the number of marked
// rows, -1 when cancelled. A card's select marks its row and ends the browse.
int32_t BrowseHallOfFameList(uint16_t* slotIds, HallOfFameListSetup& setup);
int32_t CountMarkedHallOfFameRows(const uint16_t* slotIds);
// The slot at the first marked position; 30 when none is marked.
uint32_t FindFirstMarkedHallOfFameSlot(const uint16_t* slotIds);
// One slot chosen through the list and its cards; 30 when none was.
uint32_t ChooseHallOfFameSlot(uint16_t* slotIds, HallOfFameListSetup& setup);
