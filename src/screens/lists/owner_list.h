// The owner list: racehorse owners (ids below 238) as a sortable table of six columns under the
// header, name, record and fame panels of the owner window. A click on a row chooses the owner
// (run) or opens the owner window on it with previous and next over the list (browse); the
// marks are g_ListMarks, one per position. The farm list shares its window's drawing and close.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screens/info/info_window.h"
#include "screens/lists/list_family.h"

class PersonHeaderPanel;

inline constexpr uint16_t kOwnerListEnd = 238;
inline constexpr uint16_t kPersonListRowColour = 0x0CF1;

// The state that survives between openings (top row, sort and marks).
extern ListViewState g_OwnerListState;

// The owner and farm lists' view: one page of six columns on the second background, sorted by
// the name on a fresh opening. Without the caller's colours the player's own unmarked rows stand
// in their colour.
class PersonListView : public FamilyListView {
public:
    void Init(const ListSetup& setup, uint16_t* idList, int32_t count, ListRowColourCallback rowColour);
    uint16_t RowColour(uint16_t mark, int32_t row) override;

protected:
    template <size_t N>
    PersonListView(const ListColumn (&columnTable)[N], uint16_t end, const ListPage& page, ListViewState& kept)
        : FamilyListView(columnTable, end, 1), kept_(kept)
    {
        pages = &page;
    }
    // The player's own row: the player and the club among the owners, the player's farm.
    virtual bool IsPlayersRow(uint16_t id) const = 0;

private:
    ListViewState& kept_;
};

class OwnerListView : public PersonListView {
public:
    OwnerListView();

    const char* Text(int32_t column, uint16_t id) override;
    const char* KeyText(int32_t column, uint16_t id) override;
    uint32_t Key(int32_t column, uint16_t id) override;
    bool SecondPassKey(int32_t column, uint16_t id, uint32_t& key) override;

protected:
    bool IsPlayersRow(uint16_t id) const override;
};

// The owner and farm lists' window: the list under four panels of the entity's window, the
// header without arrows; a kept opening shows the kept top row's entity with its mark.
class PersonListWindow : public FamilyListWindow {
public:
    // The header's stamp: the mark of the position.
    int32_t MarkAt(int32_t position) const { return list && list->GetMark(position) ? 1 : 0; }

protected:
    // The header (stamped with the mark of the opening row) and the three panels below it, all
    // showing the entity at that row.
    void OpenPersonList(FamilyListView* view, const ListSetup& setup, uint16_t none, PersonHeaderPanel* header,
                        InfoPanel* const (&below)[3]);
};

class OwnerListWindow : public PersonListWindow {
public:
    void Open(uint16_t* ids, const ListSetup& setup, int32_t count, ListRowColourCallback colour);
    void ShowRow(int32_t position) override;
};

int32_t RunOwnerList(uint16_t* ids, ListSetup& setup, ListRowColourCallback colour);
int32_t RunOwnerListWindow(uint16_t* ids, const ListSetup& setup, int32_t count, ListRowColourCallback colour);
// A clicked row opens the owner window over the list from that row (the browse flags with 7,
// the window's choose mode unless the list has its cancel button 0xA01); the number of marked
// rows when done, -1 when cancelled. Single: the cancel button 0xA01 and one mark.
int32_t BrowseOwnerList(uint16_t* ids, int32_t browseFlags, ListSetup& setup, ListRowColourCallback colour,
                        BrowseHook hook);
int32_t BrowseOwnerListSingle(uint16_t* ids, int32_t browseFlags, ListSetup& setup, ListRowColourCallback colour,
                              BrowseHook hook);
