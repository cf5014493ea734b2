// The month end on the generated world: the entry fees and the farm's upkeep, the settlement
// of the cash items only, the bankruptcy with its one rescue, the report screen and its
// comment only in the player's turn, the guest licences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "events/event_manager.h"
#include "framework/random.h"
#include "game/entry_world.h"
#include "game/monthly_turn.h"
#include "game/turn_loop.h"
#include "ui/message_window.h"

namespace {

constexpr uint16_t kBalanceScreenId = 0x700, kPlayDataId = 0x701;

class MonthlyTurn : public GameWorldTest {
protected:
    static std::string FramePath(const char* name) { return std::string(FURLONGA_TEST_OUTPUT_DIR "/month_") + name + ".png"; }
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetAutoAdvanceWeeks(0);
        SetWeekIndex(3);  // January's last week
        ClearMonthlyAccumulators();
    }
    static uint32_t Item(uint32_t k) { return GetMonthlyReport().items[k]; }
    // What the settlement pays: the tourism income less the five cash expenses.
    static int64_t CashBalance()
    {
        return int64_t(Item(kReportTourism)) - Item(kReportFacilityUpkeep) - Item(kReportFarmUpkeep) -
               Item(kReportStableFees) - Item(kReportEntryFees) - Item(kReportTravelCosts);
    }
};

}  // namespace

TEST_F(MonthlyTurn, EntryFeeByClassAndAge)
{
    // Class, age condition, fee; -1 any age condition.
    const struct {
        uint32_t raceClass;
        int32_t age;
        uint32_t fee;
    } table[] = {{0, -1, 1}, {1, -1, 1}, {2, -1, 1}, {3, -1, 3}, {4, -1, 1}, {5, -1, 3}, {6, -1, 1}, {7, -1, 3},
                 {8, -1, 5}, {9, 0, 5},  {9, 1, 10}, {9, 2, 10}, {9, 3, 10}, {10, 0, 10}, {10, 1, 40}, {10, 2, 30},
                 {10, 3, 30}};
    uint32_t checked = 0;
    for (uint32_t race = 0; race < kRaceCount; ++race) {
        if (!IsRaceRecordUsed(race)) continue;
        const uint32_t cls = GetRaceClass(race), age = GetRaceAgeCondition(race);
        for (const auto& t : table) {
            if (t.raceClass != cls || (t.age >= 0 && uint32_t(t.age) != age)) continue;
            const uint32_t fee = race == 975 || race == 725 ? 30 : t.fee;
            EXPECT_EQ(GetEntryFee(race), fee) << "race " << race << " class " << cls << " age " << age;
            ++checked;
        }
    }
    EXPECT_GT(checked, 1000u);
    // The two races of class 10 for four-year-olds that cost 30, not 40.
    for (uint32_t race : {975u, 725u}) {
        EXPECT_EQ(GetRaceClass(race), 10u);
        EXPECT_EQ(GetRaceAgeCondition(race), 1u);
        EXPECT_EQ(GetEntryFee(race), 30u);
    }
}

TEST_F(MonthlyTurn, UpkeepByScaleAndLevels)
{
    const struct {
        uint32_t scale, slope, track, nursery, barn, tourism, vet, spa, stallions, upkeep;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 120},
        {3, 0, 0, 0, 0, 0, 0, 0, 0, 1920},
        {1, 2, 0, 0, 0, 0, 0, 1, 0, 480 + 200 + 100},
        {3, 2, 2, 2, 2, 2, 2, 2, 2, 1920 + 4 * 200 + 4 * 400},
        {2, 1, 1, 1, 1, 1, 1, 1, 1, 1080 + 4 * 50 + 4 * 100},
    };
    const uint32_t f = kPlayerFarm;
    for (const auto& c : cases) {
        SetFarmScale(f, c.scale);
        SetFarmSlopeLevel(f, c.slope);
        SetFarmTrackLevel(f, c.track);
        SetFarmNurseryLevel(f, c.nursery);
        SetFarmRestBarnLevel(f, c.barn);
        SetFarmTourismLevel(f, c.tourism);
        SetFarmVetLevel(f, c.vet);
        SetFarmSpaLevel(f, c.spa);
        SetFarmStallionBarnLevel(f, c.stallions);
        EXPECT_EQ(GetFacilityUpkeep(), c.upkeep) << "scale " << c.scale;
    }
}

// Only tourism income and the five cash expenses move the money; sales, purchases, prizes, stud
// fees and building costs were paid when they happened. Every item is clamped at 999,999.
TEST_F(MonthlyTurn, SettlesTheCashItemsOnly)
{
    SetMoney(500000);
    AddMonthlyYoungHorseSales(7000);
    AddMonthlyMarePurchases(3000);
    AddMonthlyBuildingCost(1500000);
    AddMonthlyOtherIncome(4000);
    AddMonthlyTravelCost(2000);
    SetFarmTourismLevel(kPlayerFarm, 2);
    SetAutoAdvanceWeeks(5);
    MonthlyBalance();
    EXPECT_EQ(Item(kReportYoungHorseSales), 7000u);
    EXPECT_EQ(Item(kReportMarePurchases), 3000u);
    EXPECT_EQ(Item(kReportBuildingCosts), 999999u);
    EXPECT_EQ(Item(kReportTravelCosts), 2000u);
    EXPECT_GE(Item(kReportPrizes), 4000u);
    EXPECT_EQ(Item(kReportFacilityUpkeep), GetFacilityUpkeep());
    EXPECT_EQ(Item(kReportExpenses), 999999u);
    for (uint32_t k = 0; k < kMonthlyReportItems; ++k) EXPECT_LE(Item(k), 999999u) << k;
    EXPECT_EQ(int64_t(GetMoney()), 500000 + CashBalance());
    // The accumulators start the next month at 0.
    EXPECT_EQ(GetMonthlyYoungHorseSales(), 0u);
    EXPECT_EQ(GetMonthlyBuildingCost(), 0u);
    EXPECT_EQ(GetMonthlyTravelCost(), 0u);
}

// A retired managed horse pays neither stable fee nor farm upkeep, but its starts of the month
// count, with their entry fees and prizes.
TEST_F(MonthlyTurn, RetiredHorsePaysNothingAndItsStartsCount)
{
    const auto horses = PickHorses(0, 2899, 2, [](uint32_t x) { return GetRaceHorseAge(x) >= 4 && !IsPlayerHorse(x); });
    // The first retires; the second races on from its stable.
    const uint32_t retired = horses[0];
    for (uint32_t h : horses) {
        GivePlayerHorse(h);
        MakeRaceReady(h);
    }
    // Two races this January for the retired horse: a win and a fourth place.
    const std::vector<uint16_t> races = WeekRaces(0, 2, {kRaceKindKanto});
    uint16_t first = races.at(0), second = WeekRaces(0, 3, {kRaceKindKanto}).at(0);
    SetRaceCodeAge(first, GetRaceHorseAge(retired));
    SetRaceCodeAge(second, GetRaceHorseAge(retired));
    SetResultRunnerCount(first, 0, 8);
    SetResultRunnerCount(second, 0, 8);
    SetResultHorse(first, 0, 0, retired);
    SetResultPrevRace(first, 0, 0, kRaceCodeNone);
    SetResultHorse(second, 3, 0, retired);
    SetResultPrevRace(second, 3, 0, first);
    SetRaceHorseLastRace(retired, second);
    SetRaceHorseRetireState(retired, 1);
    SetAutoAdvanceWeeks(5);
    MonthlyBalance();
    EXPECT_EQ(Item(kReportHorsesRun), 1u);
    EXPECT_EQ(Item(kReportStarts), 2u);
    EXPECT_EQ(Item(kReportWins), 1u);
    EXPECT_EQ(Item(kReportOthers), 1u);
    EXPECT_EQ(Item(kReportEntryFees),
              GetEntryFee(RaceCodeToIndex(first)) + GetEntryFee(RaceCodeToIndex(second)));
    // Only the racing horse, in its stable, pays.
    EXPECT_EQ(Item(kReportStableFees), 50u);
}

// Expenses above the money leave 0, and the check that follows rescues the player once in the
// first five years; the second time, or from year 5 on, the game ends on the play-data pages.
TEST_F(MonthlyTurn, BankruptcyRescueOnceInTheFirstFiveYears)
{
    SetMoney(10);
    AddMonthlyTravelCost(5000);
    SetAutoAdvanceWeeks(5);
    MonthlyBalance();
    EXPECT_EQ(GetMoney(), 0u);

    const struct {
        uint32_t year;
        bool rescued;
    } cases[] = {{4, true}, {4, false}, {5, false}};
    g_EventManager.SetEventDone(10, 17, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "year " << c.year << (c.rescued ? " rescued" : ""));
        SetMoney(0);
        SetGameYearCounter(c.year);
        SetQuitRequested(0);
        SetAutoAdvanceWeeks(5);
        if (c.year == 5) g_EventManager.SetEventDone(10, 17, 0);
        DialogueRecorder recorder;
        recorder.rightClickWindows = {kPlayDataId};
        recorder.onScreen = [&](const std::string& text, Shown what) {
            if (what == Shown::Prompt && text.find("３億円") != std::string::npos) recorder.SaveFrameSoon(FramePath("rescue"));
        };
        CheckBankruptcy();
        // Auto-advance stops for it.
        EXPECT_EQ(GetAutoAdvanceWeeks(), 0u);
        EXPECT_TRUE(recorder.Saw("資金が底をついて")) << recorder.All();
        EXPECT_EQ(recorder.Saw("３億円を用立てて"), c.rescued) << recorder.All();
        EXPECT_EQ(GetMoney(), c.rescued ? 30000u : 0u);
        EXPECT_EQ(IsQuitRequested() != 0, !c.rescued);
        EXPECT_EQ(recorder.Saw("長い間、本当にお疲れさまでした"), !c.rescued) << recorder.All();
        EXPECT_TRUE(g_EventManager.IsEventDone(10, 17) || c.year == 5);
    }
    SetQuitRequested(0);
}

// The report screen and the secretary's comment only in the player's turn with the option on;
// the settlement happens every time.
TEST_F(MonthlyTurn, ReportScreenOnlyInThePlayersTurnWithTheOptionOn)
{
    const struct {
        bool autoAdvance, option, shown;
        const char* frame;
    } cases[] = {{true, true, false, nullptr}, {false, false, false, nullptr}, {false, true, true, "balance"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "auto " << c.autoAdvance << " option " << c.option);
        SetMoney(900);
        AddMonthlyTravelCost(100);
        SetAutoAdvanceWeeks(c.autoAdvance ? 5 : 0);
        SetMonthlyReportOn(c.option);
        DialogueRecorder recorder;
        recorder.rightClickWindows = {kBalanceScreenId};
        if (c.frame) recorder.closedFrame = FramePath(c.frame);
        recorder.onScreen = [&](const std::string& text, Shown what) {
            if (c.frame && what == Shown::Prompt && text.find("資金が残り少なく") != std::string::npos)
                recorder.SaveFrameSoon(FramePath("balance_comment"));
        };
        MonthlyBalance();
        EXPECT_EQ(recorder.Saw("今月の収支報告"), c.shown) << recorder.All();
        // Money above 0 and below 1000 after a month that spent more than it earned.
        EXPECT_EQ(recorder.Saw("資金が残り少なく"), c.shown) << recorder.All();
        EXPECT_EQ(recorder.rightClicked, c.shown ? 1 : 0);
        EXPECT_LT(GetMoney(), 900u);
    }
}

// Half of the Octobers and Novembers grant no licence: the first draw decides. The jockeys with
// the faces 1023 and 343 are never chosen; the licence ends for the lowest licensed id.
TEST_F(MonthlyTurn, GuestLicencesComeAndGo)
{
    uint16_t europe[kJockeyNone + 1];
    const uint32_t n = ListJockeys(1u << 30 | kGuestRegionsEurope, europe);
    ASSERT_GE(n, 3u);
    for (uint32_t i = 0; i < n; ++i) SetJockeyGuestLicensed(europe[i], 0);
    // Every jockey of the group but the last two withheld by its face.
    for (uint32_t i = 0; i + 2 < n; ++i) SetJockeyFaceId(europe[i], i % 2 ? 1023 : 343);
    const uint32_t a = europe[n - 2], b = europe[n - 1];
    uint32_t granted = 0;
    for (int trial = 0; trial < 40; ++trial) {
        SetJockeyGuestLicensed(a, 0);
        SetJockeyGuestLicensed(b, 0);
        const uint32_t state = RandomGetSeed();
        const bool none = RandomBelow(100) < 50;
        RandomSeed(state);
        SetAutoAdvanceWeeks(5);
        GrantGuestJockeyLicence(kGuestRegionsEurope);
        uint32_t licensed = 0;
        for (uint32_t i = 0; i < n; ++i) licensed += IsJockeyGuestLicensed(europe[i]);
        EXPECT_EQ(licensed, none ? 0u : 1u);
        EXPECT_EQ(IsJockeyGuestLicensed(a) + IsJockeyGuestLicensed(b), licensed);
        granted += licensed;
    }
    EXPECT_GT(granted, 0u);

    SetJockeyGuestLicensed(a, 1);
    SetJockeyGuestLicensed(b, 1);
    SetAutoAdvanceWeeks(0);
    DialogueRecorder recorder;
    EndGuestJockeyLicence(kGuestRegionsEurope);
    EXPECT_EQ(IsJockeyGuestLicensed(a), 0u);
    EXPECT_EQ(IsJockeyGuestLicensed(b), 1u);
    EXPECT_TRUE(recorder.Saw("短期免許の期間が終わり")) << recorder.All();
    EndGuestJockeyLicence(kGuestRegionsEurope);
    EXPECT_EQ(IsJockeyGuestLicensed(b), 0u);
}

// A bankruptcy from year 5 on at January's month end, in the real turn loop: the race day runs
// in auto-advance, the month end stops it, the pages of the player's record show, and the loop
// ends before the calendar moves on, back to the title.
TEST_F(MonthlyTurn, BankruptcyEndsTheGameOnThePlayDataPages)
{
    SetGameYearCounter(6);
    SetCurrentPeriod(0);
    SetCurrentWeek(3);
    SetWeekPhase(2);
    SetMoney(0);
    SetAutoAdvanceWeeks(5);
    DialogueRecorder recorder;
    recorder.rightClickWindows = {kPlayDataId};
    recorder.closedFrame = FramePath("play_data");
    recorder.closedFrameAfter = 4500;  // the third page
    RunTurnLoop();
    EXPECT_TRUE(IsQuitRequested());
    EXPECT_EQ(GetAutoAdvanceWeeks(), 0u);
    EXPECT_EQ(recorder.rightClicked, 1);
    EXPECT_TRUE(recorder.Saw("長い間、本当にお疲れさまでした")) << recorder.All();
    EXPECT_EQ(GetCurrentWeekIndex(), 3u);
    EXPECT_EQ(GetWeekPhase(), 2u);
    SetQuitRequested(0);
}
