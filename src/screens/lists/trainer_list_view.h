// The trainer list: trainers (ids below 222, lists ended by 222) as a sortable one-page table of
// six columns under the header, name and stable panels of the highlighted trainer, in the
// selection screen; and the trainer chooser on it. The run functions are those of
// ui/multi_select.h.
#pragma once

#include <cstdint>

#include "screens/lists/list_family.h"
#include "ui/multi_select.h"

// The state that survives between openings (top row, sort and marks).
extern ListViewState g_TrainerListState;

class TrainerListView : public FamilyListView {
public:
    TrainerListView();
    ~TrainerListView() override;
    void Init(const ListSetup& setup, uint16_t* idList, int32_t count, TrainerRowColourCallback rowColour);

    const char* Text(int32_t column, uint16_t id) override;
    const char* KeyText(int32_t column, uint16_t id) override;
    uint32_t Key(int32_t column, uint16_t id) override;
};

// The selection screen: the trainer list window.
class SelectionScreen : public FamilyListWindow {
public:
    // Nothing when shown.
    void Open(uint16_t* ids, const MultiSelectOptions& options, int32_t count, TrainerRowColourCallback colour);
    void ShowRow(int32_t position) override;
};

// The caller's options as a list's setup.
ListSetup TrainerListSetup(const MultiSelectOptions& options);

// The number of the player's horses the trainer trains (the stable column).
uint32_t CountPlayerHorsesWithTrainer(uint32_t trainer);

// One trainer chosen in its window: its id, 222 when the list is cancelled (whatever was marked)
// or nothing is marked. Browse flags 0x10 (the choose mode) unless the options show the cancel
// button 0xA01.
uint32_t ChooseTrainerFromList(uint16_t* trainers, int32_t browseFlags, MultiSelectOptions& options,
                               TrainerRowColourCallback colour);
