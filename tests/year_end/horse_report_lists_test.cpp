// The horse report lists on a new game's world: rows and pages of 10 and 11 horses, the scroll
// bar and the wheel, clicks on and between rows, the retirement notices and destinations and the
// empty owner column; each list's frame goes to test-output/report_lists/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"
#include "database/world_tables.h"
#include "events/new_game.h"
#include "framework/display_context.h"
#include "support/dialogue_recorder.h"
#include "ui/message_ids.h"
#include "ui/scroll_bar.h"
#include "year_end/horse_report_lists.h"

namespace {

class ReportLists : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        SetAutoAdvanceWeeks(0);
        dir = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/report_lists";
        std::filesystem::create_directories(dir);
    }
    std::string dir;
};

std::vector<uint16_t> UsedFoals(uint32_t n)
{
    std::vector<uint16_t> ids;
    for (uint32_t f = 0; f < kFoalCount && ids.size() < n; ++f)
        if (!IsFoalIdFree(f)) ids.push_back(uint16_t(f));
    ids.push_back(kFoalNone);
    return ids;
}

std::vector<uint16_t> UsedRaceHorses(uint32_t n, bool (*test)(uint32_t))
{
    std::vector<uint16_t> ids;
    for (uint32_t h = 0; h < kDetailedRaceHorseCount && ids.size() < n; ++h)
        if (!IsRaceHorseSlotFree(h) && test(h)) ids.push_back(uint16_t(h));
    return ids;
}

// The list opened (its notice acknowledged by the responder) and left open for the test.
template <typename List, typename... Args>
void OpenList(List& list, int32_t x, int32_t y, int32_t w, int32_t h, Args... args)
{
    list.SetList(args...);
    list.Open(x, y, w, h);
}

}  // namespace

TEST_F(ReportLists, TenRowsHaveNoBarAndElevenScrollByOne)
{
    DialogueRecorder responder;
    std::vector<uint16_t> ten = UsedFoals(10);
    {
        YoungHorseSaleList list;
        OpenList(list, 136, 138, 528, 324, ten.data(), 0);
        EXPECT_EQ(list.count, 10u);
        EXPECT_FALSE(list.barAttached);
        for (int32_t lines : {0, -1, 3, 10}) {
            list.Wheel(-1, lines);
            EXPECT_EQ(list.first, 0u) << lines;
        }
        list.Close();
    }
    std::vector<uint16_t> eleven = UsedFoals(11);
    YoungHorseSaleList list;
    OpenList(list, 136, 138, 528, 324, eleven.data(), 0);
    ASSERT_TRUE(list.barAttached);
    EXPECT_EQ(list.bar->maximum, 11);
    EXPECT_EQ(list.bar->pageSize, 10);
    list.ScrollBy(1);
    EXPECT_EQ(list.first, 1u);  // rows 1..10
    EXPECT_EQ(list.bar->position, 1);
    list.ScrollBy(1);
    EXPECT_EQ(list.first, 1u);
    list.ScrollBy(-1);
    EXPECT_EQ(list.first, 0u);
    list.ScrollBy(-1);
    EXPECT_EQ(list.first, 0u);
    list.Close();
}

TEST_F(ReportLists, TheWheelBySystemLines)
{
    DialogueRecorder responder;
    std::vector<uint16_t> foals = UsedFoals(40);
    YoungHorseSaleList list;
    OpenList(list, 136, 138, 528, 324, foals.data(), 0);
    const struct {
        int32_t notches, lines;
        uint32_t from, to;
    } cases[] = {
        {-1, 0, 0, 0},    // no scrolling
        {-1, -1, 0, 10},  // a page a notch
        {-2, 3, 0, 6},
        {-1, 10, 0, 10},  // ten or more: a page
        {-3, 10, 5, 30},  // not past the last page
        {1, 3, 30, 27},   // up
        {4, 3, 5, 0},     // not above the top
    };
    for (const auto& c : cases) {
        list.ScrollTo(c.from, true);
        list.Wheel(c.notches, c.lines);
        EXPECT_EQ(list.first, c.to) << c.notches << " " << c.lines;
        EXPECT_EQ(list.bar->position, int32_t(c.to));
    }
    list.Close();
}

TEST_F(ReportLists, ClicksOnAndBetweenRows)
{
    DialogueRecorder responder;
    std::vector<uint16_t> foals = UsedFoals(14);
    YoungHorseSaleList list;
    OpenList(list, 136, 138, 528, 324, foals.data(), 0);
    // Rows lie at y 44 + 24 i inside the list area; outside it there is no row.
    const struct {
        int32_t x, y;
        uint32_t row;
    } points[] = {{20, 44, 0}, {20, 67, 0}, {20, 68, 1}, {100, 283, 9}, {20, 284, 0xFFFF}, {20, 43, 0xFFFF},
                  {15, 50, 0xFFFF}};
    for (const auto& p : points) EXPECT_EQ(list.RowAt(Point(p.x, p.y)), p.row) << p.y;

    // A click with no row under the pointer does nothing.
    list.MoveHighlight(0xFFFF);
    Event click;
    click.type = EventButton1;
    click.result = 0x0FFF;
    list.OnNotify(click);
    EXPECT_TRUE(responder.foalCards.empty());
    // A click on a row opens that row's horse's card, browsing the whole list; the page stays.
    list.ScrollBy(1);
    list.MoveHighlight(2);
    list.OnNotify(click);
    EXPECT_EQ(responder.foalCards, std::vector<uint16_t>{foals[3]});
    EXPECT_EQ(list.first, 1u);
    list.Close();
}

TEST_F(ReportLists, RetirementNoticesAndDestinations)
{
    const std::vector<uint16_t> males = UsedRaceHorses(2, [](uint32_t h) { return GetRaceHorseSex(h) == 0; });
    const std::vector<uint16_t> fillies = UsedRaceHorses(1, [](uint32_t h) { return GetRaceHorseSex(h) == 1; });
    ASSERT_EQ(males.size(), 2u);
    ASSERT_EQ(fillies.size(), 1u);
    for (uint16_t h : {males[0], males[1], fillies[0]}) SetRaceHorseRetireState(h, 2);
    const std::vector<uint16_t> others =
        UsedRaceHorses(2, [](uint32_t h) { return GetRaceHorseSex(h) == 0 && GetRaceHorseRetireState(h) == 0; });
    // A filly first: the notice's subject is the first male.
    std::vector<uint16_t> ids = {fillies[0], males[0], males[1], kRaceHorseNone};
    {
        DialogueRecorder responder;
        responder.closedFrame = dir + "/retirement.png";
        RetirementList::Run(ids.data());
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kReportRetiredStuds});
    }
    RetirementList list;
    list.SetList(ids.data());
    EXPECT_EQ(list.studMales, 2u);
    EXPECT_EQ(list.firstStudMale, males[0]);
    EXPECT_STREQ(RetirementDestination(males[0]), " 種牡馬");
    EXPECT_STREQ(RetirementDestination(fillies[0]), "繁殖牝馬");

    // One male to stud; none.
    std::vector<uint16_t> one = {males[1], kRaceHorseNone};
    list.SetList(one.data());
    EXPECT_EQ(list.studMales, 1u);
    ASSERT_EQ(others.size(), 2u);
    std::vector<uint16_t> none = {others[0], others[1], kRaceHorseNone};
    {
        DialogueRecorder responder;
        RetirementList::Run(none.data());
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kReportRetiredNoStud});
    }
    // Named like the top grey horse of record 1: a lead pony; else a riding horse.
    EXPECT_STREQ(RetirementDestination(others[0]), "　乗馬");
    ASSERT_EQ(SetTopGreyHorseName(1, GetRaceHorseName(others[0], 0)), 1);
    EXPECT_STREQ(RetirementDestination(others[0]), " 誘導馬");
}

TEST_F(ReportLists, EveryScreenWithItsNotice)
{
    std::vector<uint16_t> stallions, mares;
    for (uint32_t s = 0; s < kStallionCount && stallions.size() < 12; ++s)
        if (!IsStallionSlotFree(s)) stallions.push_back(uint16_t(s));
    for (uint32_t m = 0; m < kBroodmareCount && mares.size() < 6; ++m)
        if (!IsBroodmareSlotFree(m)) mares.push_back(uint16_t(m));
    stallions.push_back(kStallionNone);
    mares.push_back(kBroodmareNone);
    std::vector<uint32_t> prices(12);
    for (uint32_t k = 0; k < prices.size(); ++k) prices[k] = 1200 + 3400 * k;
    // Young horses, one of them without an owner: its owner column stays empty.
    std::vector<uint16_t> foals = UsedFoals(5);
    SetFoalOwner(foals[1], kOwnerNone);

    const struct {
        const char* name;
        std::function<void()> run;
        uint32_t notice;
    } screens[] = {
        {"stallion_fee", [&] { StallionFeeList::Run(stallions.data()); }, msg::kReportPensionedStallions},
        {"stallion_farm_fee_0", [&] { StallionFarmFeeList::Run(stallions.data(), 0); }, msg::kReportNewStallions},
        {"stallion_farm_fee_1", [&] { StallionFarmFeeList::Run(stallions.data(), 1); }, msg::kReportOfferedStallions},
        {"mare_grade", [&] { MareGradeList::Run(mares.data()); }, msg::kReportLeavingMares},
        {"young_horse_sale_0", [&] { YoungHorseSaleList::Run(foals.data(), 0); }, msg::kFoalSaleSoldNotice},
        {"young_horse_sale_1", [&] { YoungHorseSaleList::Run(foals.data(), 1); }, msg::kReportReleasedYoungHorses},
        {"sold_stallion", [&] { SoldStallionList::Run(stallions.data(), prices.data()); },
         GetPlayerStallionCapacity() > 0 ? msg::kReportSoldStallions : msg::kReportSoldStallionsNoBarn},
        {"sold_mare_0", [&] { SoldMareList::Run(mares.data(), prices.data(), 0); }, msg::kMareSaleSoldNotice},
        {"sold_mare_1", [&] { SoldMareList::Run(mares.data(), prices.data(), 1); }, msg::kReportThinnedMares},
    };
    for (const auto& s : screens) {
        DialogueRecorder responder;
        responder.closedFrame = dir + "/" + s.name + ".png";
        s.run();
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{s.notice}) << s.name;
        EXPECT_EQ(responder.Failures(), std::vector<std::string>{}) << s.name;
    }
}
