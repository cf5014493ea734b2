// The owner and farm lists over the built world's persons and farms: the name and farm columns'
// two passes (the player, the club or the player's farm first, reversed on the second click),
// the friendship and rating columns' dashes and keys, the short owners' zero keys, the row
// colours, and the header's mark on a kept opening and after scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "database/farms.h"
#include "database/owners.h"
#include "screens/info/owner_window.h"
#include "screens/lists/farm_list.h"
#include "screens/lists/owner_list.h"
#include "ui/list_fixture.h"
#include "ui/multi_select.h"

namespace {

class OwnerFarmListTest : public ListWorldTest {
protected:
    void SetUp() override
    {
        ListWorldTest::SetUp();
        std::fill(std::begin(g_ListMarks), std::end(g_ListMarks), uint16_t(0));
        g_OwnerListState = ListViewState{};
        g_FarmListState = ListViewState{};
    }
    static ListSetup Setup(int32_t column, uint32_t flags = kListShowCancel)
    {
        ListSetup setup;
        setup.flags = flags;
        setup.maximumMarks = 3;
        setup.initialSortColumn = column;
        return setup;
    }
};

std::vector<uint16_t> OwnerListIdsOf(std::initializer_list<uint16_t> ids)
{
    std::vector<uint16_t> v(ids);
    v.push_back(kOwnerListEnd);
    return v;
}

TEST_F(OwnerFarmListTest, TheOwnerNameColumnsTwoPassesReverseTogether)
{
    std::vector<uint16_t> ids = OwnerListIdsOf({3, kPlayerClubOwner, 10, 7, kPlayerOwner, 20, 2, 100});
    const int32_t n = int32_t(ids.size()) - 1;
    OwnerListView view;
    view.Init(Setup(0), ids.data(), n, nullptr);
    EXPECT_EQ(ids[0], kPlayerOwner);
    EXPECT_EQ(ids[1], kPlayerClubOwner);
    auto reading = [](uint16_t o) { return std::string(GetOwnerReading(o)); };
    for (int32_t i = 3; i < n; ++i) EXPECT_LE(reading(ids[i - 1]), reading(ids[i])) << i;
    view.SortBy(0);
    EXPECT_EQ(ids[n - 1], kPlayerOwner);
    EXPECT_EQ(ids[n - 2], kPlayerClubOwner);
    for (int32_t i = 1; i < n - 2; ++i) EXPECT_GE(reading(ids[i - 1]), reading(ids[i])) << i;
    // Friendship: the dashes for the two, first on the first click by their keys -1 and -2.
    SetOwnerFriendship(3, 70);
    view.SortBy(1);
    EXPECT_EQ(ids[0], kPlayerOwner);
    EXPECT_EQ(ids[1], kPlayerClubOwner);
    EXPECT_EQ(ids[2], 3);
    EXPECT_STREQ(view.Text(1, kPlayerOwner), "－－－");
    EXPECT_STREQ(view.Text(1, kPlayerClubOwner), "－－－");
    EXPECT_STREQ(view.Text(1, 3), "  ７０");
    // The short owners have keys of 0 in the friendship, fame and G1 columns.
    for (int32_t column : {1, 4, 5}) EXPECT_EQ(view.Key(column, 100), 0u) << column;
    EXPECT_STREQ(view.Text(4, 100), "     0");
}

TEST_F(OwnerFarmListTest, TheFarmColumnAndTheRowColours)
{
    // An owner without a farm shows the dashes and sorts by an empty reading; the owners of the
    // player's farm come first.
    SetOwnerFarm(3, kFarmNone);
    const uint32_t playerFarmOwner = 10;
    SetOwnerFarm(playerFarmOwner, kPlayerFarm);
    std::vector<uint16_t> ids = OwnerListIdsOf({7, 3, 20, uint16_t(playerFarmOwner)});
    OwnerListView view;
    view.Init(Setup(2), ids.data(), 4, nullptr);
    EXPECT_EQ(ids[0], playerFarmOwner);
    EXPECT_EQ(ids[1], 3);
    EXPECT_STREQ(view.Text(2, 3), "－－－－－－－－－－");
    EXPECT_STREQ(view.KeyText(2, 3), "");
    // Rows: the player's and the club's in their own colour unless marked or given colours.
    std::vector<uint16_t> rows = OwnerListIdsOf({kPlayerOwner, kPlayerClubOwner, 3});
    OwnerListView plain;
    plain.Init(Setup(-1, kListShowCancel), rows.data(), 3, nullptr);
    const int32_t player = int32_t(std::find(rows.begin(), rows.end(), kPlayerOwner) - rows.begin());
    const int32_t other = int32_t(std::find(rows.begin(), rows.end(), 3) - rows.begin());
    EXPECT_EQ(plain.RowColour(0, player), kPersonListRowColour);
    EXPECT_EQ(plain.RowColour(1, player), 0x6800);
    EXPECT_EQ(plain.RowColour(0, other), 0x0421);
    OwnerListView coloured;
    coloured.Init(Setup(-1, kListShowCancel), rows.data(), 3, [](uint16_t, uint32_t) -> uint16_t { return 0x1234; });
    EXPECT_EQ(coloured.RowColour(0, player), 0x1234);
}

TEST_F(OwnerFarmListTest, ThePlayersFarmFirstInThreeColumns)
{
    std::vector<uint16_t> ids = {5, 48, kPlayerFarm, 2, 42, 96, kFarmListEnd};
    const int32_t n = int32_t(ids.size()) - 1;
    for (int32_t column : {0, 1, 2}) {
        g_FarmListState = ListViewState{};
        FarmListView byColumn;
        byColumn.Init(Setup(column), ids.data(), n, nullptr);
        EXPECT_EQ(ids[0], kPlayerFarm) << column;
        EXPECT_EQ(byColumn.RowColour(0, 0), kPersonListRowColour) << column;
        EXPECT_EQ(byColumn.RowColour(1, 0), 0x6800) << column;
    }
    g_FarmListState = ListViewState{};
    FarmListView view;
    view.Init(Setup(2), ids.data(), n, nullptr);
    EXPECT_STREQ(view.Text(2, kPlayerFarm), "－－－");
    EXPECT_EQ(view.Key(2, 48), 0u);
    // A foreign farm lists its location like any other.
    EXPECT_STRNE(view.Text(3, 42), "");
}

TEST_F(OwnerFarmListTest, TheHeaderShowsTheMarkOfItsOwnRow)
{
    std::vector<uint16_t> ids;
    for (uint16_t o = 0; o < 30; ++o) ids.push_back(o);
    ids.push_back(kOwnerListEnd);
    // A kept opening on a scrolled list: the panels show the kept top row's owner and its mark.
    g_OwnerListState.flags = kListShowCancel;
    g_OwnerListState.rowCount = 30;
    g_OwnerListState.pageCount = 1;
    g_OwnerListState.topRow = 12;
    g_OwnerListState.maximumMarks = 3;
    g_OwnerListState.sortColumn = 0;
    g_OwnerListState.marks = g_ListMarks;
    g_OwnerListState.skin = 1;
    g_ListMarks[12] = 1;
    OwnerListWindow window;
    ListSetup setup = Setup(-1, kListShowCancel | kListKeepMarks);
    window.Open(ids.data(), setup, 30, nullptr);
    auto* header = static_cast<PersonHeaderPanel*>(window.panels[0]);
    EXPECT_EQ(header->entity, ids[12]);
    EXPECT_EQ(header->stamp, 1);
    // A row of another list position shows that position's mark.
    window.ShowRow(13);
    EXPECT_EQ(header->entity, ids[13]);
    EXPECT_EQ(header->stamp, 0);
    window.ShowRow(12);
    EXPECT_EQ(header->stamp, 1);
    window.Close();
}

}  // namespace
