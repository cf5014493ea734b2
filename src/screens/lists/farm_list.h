// The farm list: farms (ids below 98) as a sortable table of six columns under the header,
// name, record and stock panels of the farm window, in the owner list's window. A click on a row
// chooses the farm; the caller opens the farm window on it.
#pragma once

#include <cstdint>

#include "screens/lists/owner_list.h"

inline constexpr uint16_t kFarmListEnd = 98;

extern ListViewState g_FarmListState;

class FarmListView : public PersonListView {
public:
    FarmListView();

    const char* Text(int32_t column, uint16_t id) override;
    const char* KeyText(int32_t column, uint16_t id) override;
    uint32_t Key(int32_t column, uint16_t id) override;
    bool SecondPassKey(int32_t column, uint16_t id, uint32_t& key) override;

protected:
    bool IsPlayersRow(uint16_t id) const override;
};

class FarmListWindow : public PersonListWindow {
public:
    void Open(uint16_t* ids, const ListSetup& setup, int32_t count, ListRowColourCallback colour);
    void ShowRow(int32_t position) override;
};

int32_t RunFarmList(uint16_t* ids, ListSetup& setup, ListRowColourCallback colour);
int32_t RunFarmListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, ListRowColourCallback colour);
