// The selection screen over a list of trainer ids: a list of the trainers with three trainer
// panels above it that follow the highlighted row. RunMultiSelect lets the player pick one
// trainer or mark several: a click on a row opens the trainer's window, where the player pages
// through the list and decides or marks, and the screen comes back until the player is done.
// Ids end at the first value of 222 or more; the marks are g_ListMarks, one per position.
#pragma once

#include <cstdint>

#include "framework/window.h"

class TrainerListView;
class TrainerPanelA;
class TrainerPanelB;
class TrainerPanelC;

inline constexpr uint32_t kListMarkCount = 20000;
// One mark per position of the list being shown or browsed; every sort moves them with the ids.
extern uint16_t g_ListMarks[kListMarkCount];

inline constexpr uint16_t kTrainerIdNone = 222;

// Flags: 0x02 no done button, 0x04 the done button, 0x08 keep the marks and the order.
struct MultiSelectOptions {
    int32_t flags = 0;
    int32_t maximumMarks = 1;
    int32_t firstBrowseValue = 0;
    int32_t secondBrowseValue = 0;  // 1 also opens the screen translucent and at once
    int32_t familyValue = 0;
};

inline constexpr int32_t kSelectNoDone = 0x02;
inline constexpr int32_t kSelectDone = 0x04;
inline constexpr int32_t kSelectKeep = 0x08;
inline constexpr int32_t kBrowseChoose = 0x10;

class SelectionScreen : public Window {
public:
    TrainerListView* list = nullptr;
    TrainerPanelA* panelA = nullptr;
    TrainerPanelB* panelB = nullptr;
    TrainerPanelC* panelC = nullptr;
    int32_t firstBrowseValue = 0;
    int32_t secondBrowseValue = 0;  // the instant flag of opening and closing
    const uint16_t* ids = nullptr;

    SelectionScreen() = default;
    ~SelectionScreen() override;

    // Nothing when shown.
    void Open(uint16_t* idList, const MultiSelectOptions& options, int32_t count, int32_t familyValue);
    // Closes the screen with its slides, then closes and deletes the list and the panels.
    void Close() override;
    // The children's ticks; the panels follow the highlighted row.
    void OnTick(Event& e) override;
    void Draw() override;

private:
    bool closing_ = false;
};

// The number of ids before the terminator.
int32_t CountListIds(const uint16_t* ids);
// The number of marked ids, or -1 when cancelled.
int32_t RunMultiSelect(uint16_t* ids, int32_t browseFlags, MultiSelectOptions& options, int32_t familyValue);
// The position of the marked id, or -1 when cancelled.
int32_t RunSingleSelect(uint16_t* ids, MultiSelectOptions& options, int32_t familyValue);
// The modal result: a row position, -1 cancelled, -2 done.
int32_t RunSelectionScreen(uint16_t* ids, MultiSelectOptions& options, int32_t count, int32_t familyValue);
int32_t FirstMarkedPosition(const uint16_t* ids);
// 222 when none is marked.
uint16_t FirstMarkedId(const uint16_t* ids);
int32_t CountMarked(const uint16_t* ids);
