// The selection screen over a list of trainer ids: the trainer list with three trainer panels
// above it that follow the highlighted row. RunMultiSelect lets the player pick one trainer or
// mark several: a click on a row opens the trainer's window, where the player pages through the
// list and decides or marks, and the screen comes back until the player is done. Ids end at the
// first value of 222 or more; the marks are g_ListMarks, one per position.
#pragma once

#include <cstdint>

inline constexpr uint32_t kListMarkCount = 20000;
// One mark per position of the list being shown or browsed; every sort moves them with the ids.
extern uint16_t g_ListMarks[kListMarkCount];

inline constexpr uint16_t kTrainerIdNone = 222;

// The caller's record of one opening, kept between openings. Flags: 0x01 the cancel button
// 0xA00, 0x02 the cancel button 0xA01, 0x04 the done button, 0x08 keep the marks and the order.
struct MultiSelectOptions {
    int32_t flags = 0;
    int32_t maximumMarks = 1;
    int32_t firstBrowseValue = 0;   // handed on to the trainer window
    int32_t secondBrowseValue = 0;  // 1: the screen and the window translucent and at once
    int32_t initialSortColumn = -1;  // -1: the list's own (the trainers' readings)
};

inline constexpr int32_t kSelectNoDone = 0x02;
inline constexpr int32_t kSelectDone = 0x04;
inline constexpr int32_t kSelectKeep = 0x08;
inline constexpr int32_t kBrowseChoose = 0x10;

// The colour of a trainer's row: (mark, trainer id); none gives the list's own colours.
using TrainerRowColourCallback = uint16_t (*)(uint16_t mark, uint32_t trainer);

// The number of ids before the terminator.
int32_t CountListIds(const uint16_t* ids);
// The number of marked ids when done, or -1 when cancelled.
int32_t RunMultiSelect(uint16_t* ids, int32_t browseFlags, MultiSelectOptions& options,
                       TrainerRowColourCallback colour = nullptr);
// The position of the first marked id, or -1 when cancelled or none.
int32_t RunSingleSelect(uint16_t* ids, MultiSelectOptions& options, TrainerRowColourCallback colour = nullptr);
// The modal result: a row position, -1 cancelled, -2 done.
int32_t RunSelectionScreen(uint16_t* ids, MultiSelectOptions& options, int32_t count,
                           TrainerRowColourCallback colour = nullptr);
int32_t FirstMarkedPosition(const uint16_t* ids);
// 222 when none is marked.
uint16_t FirstMarkedId(const uint16_t* ids);
int32_t CountMarked(const uint16_t* ids);
