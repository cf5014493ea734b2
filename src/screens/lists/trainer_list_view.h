// The list family of trainers that the selection screen shows: for now a one-page list of the
// trainers' names and regions, sorted by name, and the closing of the selection screen. The
// trainer list screen gives the whole family (its state, all six columns and their sorts).
#pragma once

#include <cstdint>

#include "ui/list_view.h"

// The colour of a row of a trainer: (mark, trainer id).
using TrainerRowColourCallback = uint16_t (*)(uint16_t mark, uint32_t trainer);
// Installed by the screens that colour their trainers; null gives the list view's colours.
extern TrainerRowColourCallback g_TrainerRowColourCallback;
uint16_t TrainerListRowColour(uint16_t mark, uint32_t trainer);

inline constexpr int32_t kTrainerNameColumn = 0;
inline constexpr int32_t kTrainerRegionColumn = 2;

class TrainerListView : public ListView {
public:
    uint16_t* ids;
    int32_t familyValue;
    int32_t pageValue;

    // Opened over the ids with the flags and the maximum of marks; the order and the top row of
    // the previous run are kept with flag 0x08.
    TrainerListView(int32_t flags, uint16_t* idList, int32_t count, int32_t maximumMarks, int32_t family, int32_t page,
                    int mostDerived);
    ~TrainerListView() override;

    int32_t ColumnCount(int32_t page) override;
    int32_t ColumnAt(int32_t page, int32_t position) override;
    void CellOrigin(Point& out, int32_t page, int32_t column, int32_t visibleRow) override;
    int32_t HeaderPicture(int32_t page, int32_t column, Rect& out, int32_t hovered) override;
    const char* CellText(int32_t column, int32_t row, int32_t& fitWidth) override;
    uint32_t SortKey(int32_t column, int32_t row) override;
    void SeparatorOrigin(Point& out, int32_t page, int32_t index) override;
    void Sort(int32_t column) override;
    uint16_t RowColour(uint16_t mark, int32_t row) override;
};
