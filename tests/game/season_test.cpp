// The first simulated season: a raced week as it shows in the world; a whole year from a new
// game with the player's horses that keeps every season check, shows no screen and leaves no
// horse planned for a past race; eight weeks against their committed golden; and each check of
// the season failing on a world broken for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/save_slots.h"
#include "database/trainers.h"
#include "events/event_manager.h"
#include "game/monthly_turn.h"
#include "game/special_races.h"
#include "game/game_world.h"
#include "management/registration.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "support/season_checks.h"
#include "support/seed_search.h"
#include "support/simulate_years.h"

namespace {

class Season : public GameWorldTest {};

// The options of the golden's run; scripts/regenerate-goldens writes its file with the same.
SimulationOptions GoldenRun()
{
    SimulationOptions options;
    options.weeks = 8;
    options.playerHorses = 6;
    return options;
}

bool PlansRaceForTest(uint32_t h)
{
    const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
    return IsRaceCodeValid(next) && ClearRaceCodeAge(next) == kPointsInviteRace;
}

std::string Joined(const std::vector<std::string>& lines, size_t most = 20)
{
    std::string all;
    for (size_t i = 0; i < lines.size() && i < most; ++i) all += lines[i] + "\n";
    return all;
}

// A new game whose player takes over six horses, run for the weeks (or a year) under the
// season's checks; `afterPhase` sees each phase end.
SimulationResult CheckedRun(uint32_t weeks, std::function<void(TurnPhase)> afterPhase = nullptr)
{
    SimulationOptions options;
    options.years = 1;
    options.weeks = weeks;
    options.playerHorses = 6;
    options.checks = true;
    options.afterPhase = std::move(afterPhase);
    return Simulate(options);
}

}  // namespace

TEST_F(Season, ARacedWeekShowsInTheWorld)
{
    // Four weeks: the horses of the detailed table planned in the first week run from its third.
    const SimulationResult r = CheckedRun(4);
    ASSERT_TRUE(r.ran);
    EXPECT_TRUE(r.failures.empty()) << Joined(r.failures);
    ASSERT_EQ(r.weeks.size(), 5u);
    EXPECT_GT(r.weeks[3].racesRun, 20u);

    // Every race of the fourth week: run with 5 or more runners and its horses' next races after
    // it, or cancelled.
    uint32_t run = 0, prized = 0, jockeys = 0, trainers = 0, detailed = 0;
    uint16_t list[kYearRaceSlots + 1];
    const uint32_t n = ListRaces(0, list);
    for (uint32_t i = 0; i < n; ++i) {
        const uint16_t code = list[i];
        if (GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code) != 3) continue;
        const uint32_t runners = GetResultRunnerCount(code, 0);
        if (runners == 0) continue;
        ++run;
        EXPECT_GE(runners, kResultMinRunners);
        for (uint32_t place = 0; place < runners; ++place) {
            const uint32_t h = GetResultHorse(code, place, 0);
            SCOPED_TRACE(::testing::Message() << "race 0x" << std::hex << code << std::dec << " place " << place << " horse " << h);
            EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseLastRace(h)), code));
            EXPECT_FALSE(IsSameRace(uint16_t(GetRaceHorseNextRace(h)), code));
            EXPECT_GE(GetRaceHorseStartCount(h), 1u);
            if (h < 2900) ++detailed;
            if (place < 5 && GetRacePrize(RaceCodeToIndex(code), place) > 0) {
                EXPECT_GE(GetRaceHorseTotalEarnings(h), GetRacePrize(RaceCodeToIndex(code), place));
                ++prized;
            }
            const uint32_t jockey = GetResultJockey(code, place, 0);
            if (jockey < kJockeyNone && GetJockeyFinishCount(jockey, MinUInt(place, 3)) > 0) ++jockeys;
            const uint32_t trainer = GetRaceHorseTrainer(h);
            if (trainer < kTrainerNone && GetTrainerFinishCount(trainer, MinUInt(place, 3)) > 0) ++trainers;
        }
    }
    EXPECT_EQ(run, r.weeks[3].racesRun);
    EXPECT_GT(detailed, 0u);
    EXPECT_GT(prized, 0u);
    EXPECT_GT(jockeys, 0u);
    EXPECT_GT(trainers, 0u);
    // The play records hold the week's best figures.
    EXPECT_GE(GetHorseRecordValue(kMostStarts), 1u);
    EXPECT_GE(GetHorseRecordValue(kMostWins), 1u);
}

TEST_F(Season, AYearFromANewGameWithThePlayersHorsesKeepsEveryCheck)
{
    // What the race days paid the player (his money's rise over each), and the money after the
    // phase before; the first week whose turn ran in automatic advance.
    int64_t paid = 0, before = 0;
    uint32_t automaticFrom = 52;
    const SimulationResult r = CheckedRun(0, [&](TurnPhase phase) {
        if (phase == kPhaseRaceDay) paid += int64_t(GetMoney()) - before;
        before = GetMoney();
        if (phase == kPhaseWeeklyTurn && IsAutoAdvanceActive() && automaticFrom == 52) automaticFrom = GetCurrentWeekIndex();
    });
    ASSERT_TRUE(r.ran);
    ASSERT_EQ(r.playerHorses.size(), 6u);
    EXPECT_TRUE(r.failures.empty()) << r.failures.size() << " failures:\n" << Joined(r.failures);
    // Nothing waited for the player: no modal loop ran and no dialogue window opened.
    EXPECT_TRUE(r.screens.empty()) << Joined(r.screens);
    // The player played the opening weeks as the game has him (May's first week's talk among
    // them) and set the automatic advance in July's first week, the first the game allows: the
    // weeks from the second ran in it.
    EXPECT_EQ(automaticFrom, MonthWeekToWeekIndex(6, 1));
    EXPECT_TRUE(g_EventManager.IsEventDone(1, 16));
    ASSERT_EQ(r.weeks.size(), 53u);
    uint64_t races = 0, choices = 0;
    for (size_t w = 0; w + 1 < r.weeks.size(); ++w) {
        const WeekReport& week = r.weeks[w];
        SCOPED_TRACE(week.weekIndex);
        EXPECT_EQ(week.year, 0u);
        EXPECT_EQ(week.weekIndex, w);
        EXPECT_GT(week.candidates, 0u);
        EXPECT_GT(week.racesRun, 0u);
        EXPECT_EQ(week.pastPlans, 0u);
        EXPECT_GT(week.draws[kPhaseWeeklyTurn], 0u);
        races += week.racesRun;
        choices += week.choices;
    }
    EXPECT_GT(races, 2000u);
    EXPECT_GT(choices, races);
    // The player's horses ran, and the race days paid him his share of their prize money
    // (what he spent in the opening weeks he played, on his stud among it, aside).
    EXPECT_GT(SumPlayerFinishCount(), 6u);
    const uint64_t prize = uint64_t(GetPrizeTotalJapan()) + GetPrizeTotalUsa() + GetPrizeTotalEurope();
    EXPECT_GT(prize, 0u);
    EXPECT_GT(paid, int64_t(prize / 2));
}

TEST_F(Season, EightWeeksGiveTheirCommittedGolden)
{
    const SimulationResult r = Simulate(GoldenRun());
    ASSERT_TRUE(r.ran);
    std::ifstream in(FURLONGA_GAME_GOLDENS "/eight_weeks.txt", std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(DescribeSimulation(r), golden.str()) << "a rule of the world changed: scripts/regenerate-goldens writes the golden anew";
}

// A year of the horses' lives: they train, rest and come back, the injured go to pasture and
// return, computer horses rest before far races; each month end settles the money; guest
// licences come and go; the three-year-olds enter their stables through newcomer races from
// February's month end to November's, the foreign juveniles in June; the yearlings are shared
// out at week 35.
TEST_F(Season, AYearMovesTheHorsesAlongTheirLives)
{
    std::vector<uint32_t> place(kDetailedRaceHorseCount), ailment(kDetailedRaceHorseCount);
    uint32_t injured = 0, rests = 0, returns = 0, monthEnds = 0, settled = 0, licensedMonths = 0, licenceChanges = 0;
    uint32_t lastLicensed = 0;
    std::vector<uint32_t> entered;  // domestic three-year-olds in their stables, month by month
    uint32_t foreignEntered = 0;
    const auto countEntered = [](uint32_t flags) {
        uint16_t list[kRaceHorseNone + 1];
        const uint32_t n = ListRaceHorses(flags | 1u << 19, list);
        uint32_t in = 0;
        for (uint32_t i = 0; i < n; ++i) in += !IsRaceHorseBeforeStableEntry(list[i]);
        return in;
    };
    SimulationOptions options;
    options.years = 1;
    options.playerHorses = 6;
    options.afterPhase = [&](TurnPhase phase) {
        // A guest licence is a coin's toss at October's and November's month ends, the month
        // end's first draw: toss it heads, so that the year does not hang on the draws of every
        // rule before it.
        if (phase == kPhaseRaceDay && GetWeekPhase() == 2 && (GetCurrentMonth() == 9 || GetCurrentMonth() == 10))
            RandomSeed(SeedFor({{100, 75}}));
        if (phase == kPhaseHooks && GetGameYearCounter() == 0) {
            for (uint32_t h = 0; h < 2900; ++h) {
                if (!IsRaceHorseActive(h)) continue;
                const uint32_t p = GetRaceHorsePlace(h), a = GetRaceHorseAilment(h);
                if (p == 1 && place[h] != 1) (a >= 2 ? injured : rests) += 1;
                if (p == 0 && place[h] == 1 && !IsRaceHorseBeforeStableEntry(h)) ++returns;
                place[h] = p, ailment[h] = a;
            }
        }
        if (phase == kPhaseMonthEnd) {
            ++monthEnds;
            settled += GetMonthlyReport().items[kReportFacilityUpkeep] > 0;
            uint16_t jockeys[kJockeyNone + 1];
            const uint32_t licensed = QueryJockeys(1u << 20 | 1u << 27 | 1u << 26, nullptr, jockeys);
            licensedMonths += licensed > 0;
            licenceChanges += licensed != lastLicensed;
            lastLicensed = licensed;
            entered.push_back(countEntered(kQueryDetailedHorses | 1u << 29 | 1u << 28));
            if (GetCurrentMonth() == 5) foreignEntered = countEntered(kQueryDetailedHorses | 1u << 27 | 1u << 26);
        }
    };
    const SimulationResult r = Simulate(options);
    ASSERT_TRUE(r.ran);
    EXPECT_GT(injured, 0u);
    EXPECT_GT(rests, 0u);
    EXPECT_GT(returns, 0u);
    EXPECT_EQ(monthEnds, 12u);
    EXPECT_EQ(settled, 12u);
    EXPECT_GT(licensedMonths, 0u);
    EXPECT_GT(licenceChanges, 0u);
    ASSERT_EQ(entered.size(), 12u);
    // January places nobody; February's month end on, the stables fill month by month.
    EXPECT_LT(entered[0], entered[1]);
    for (size_t m = 1; m + 1 < 11; ++m) EXPECT_LE(entered[m], entered[m + 1]) << m;
    EXPECT_GT(entered[10], entered[5]);
    EXPECT_GT(foreignEntered, 0u);
}

TEST_F(Season, EachCheckFailsOnAWorldBrokenForIt)
{
    // One week run: the world as the checks see it after a week's hooks is sound; each case breaks
    // it and the save made here mends it.
    SimulationOptions options;
    options.weeks = 1;
    ASSERT_TRUE(Simulate(options).ran);

    // A held race of this week with its runners and room for more, and one without runners (when
    // every race has some, another race's runners are planned elsewhere); a race of a later week.
    uint16_t entered = kRaceCodeNone, empty = kRaceCodeNone, other = kRaceCodeNone;
    uint32_t enteredSlot = kRaceEntrySlotNone, otherSlot = kRaceEntrySlotNone;
    for (uint32_t slot = 0; slot < kRaceEntrySlots; ++slot) {
        const uint16_t code = GetEntrySlotRaceCode(slot);
        if (RaceCodeToIndex(code) == kRaceIdNone) continue;
        const uint32_t n = GetRaceEntryList(slot, nullptr, nullptr);
        if (n >= 5 && n < GetRaceEntryCapacity(slot) && entered == kRaceCodeNone)
            entered = code, enteredSlot = slot;
        else if (n > 0 && other == kRaceCodeNone)
            other = code, otherSlot = slot;
        if (n == 0 && empty == kRaceCodeNone) empty = code;
    }
    ASSERT_NE(entered, kRaceCodeNone);
    if (empty == kRaceCodeNone && other != kRaceCodeNone) {
        uint16_t runnersOfOther[kRaceEntryPlaces];
        const uint32_t n = GetRaceEntryList(otherSlot, runnersOfOther, nullptr);
        for (uint32_t i = 0; i < n; ++i) ClearRaceHorseNextRace(runnersOfOther[i]);
        if (GetRaceEntryList(otherSlot, nullptr, nullptr) == 0) empty = other;
    }
    ASSERT_NE(empty, kRaceCodeNone);
    ASSERT_TRUE(RunSeasonChecks(false).empty()) << Joined(RunSeasonChecks(false));
    ASSERT_EQ(SaveGame(0), 1);
    uint16_t horses[kRaceEntryPlaces];
    const uint32_t runners = GetRaceEntryList(enteredSlot, horses, nullptr);
    const uint16_t later = MakeOpenRaceCode(kRaceKindKanto, 10, 0, 1, 9);
    ASSERT_NE(later, kRaceCodeNone);
    const uint32_t detailed = 3000;  // a horse of the detailed table

    // A runner's next race written past its setter (which would take it out of the slot).
    auto writeNextRace = [](uint32_t h, uint16_t code) {
        if (IsDetailedHorseId(h))
            WriteField(GetRaceHorseRecord(h), kRaceHorseNextRace, code);
        else
            WriteField(GetRaceHorseSubRecord(GetRaceHorseSubIndex(h)), kRaceHorseSubNextRace, code);
    };
    auto entryHorse = [&](uint32_t place) { return FieldAt(WordField(0, 2), 2, place); };
    // A horse of the detailed table for the care checks, and a yearling at a domestic farm.
    uint32_t cared = 0;
    while (IsRaceHorseSlotFree(cared) || !IsRaceHorseActive(cared)) ++cared;
    const std::string caredSaid = "care: horse " + std::to_string(cared);
    const std::string conditionSaid = caredSaid + " has condition 115", fatigueSaid = caredSaid + " has fatigue 120";
    const std::string weightSaid = caredSaid + " weighs", pastureSaid = caredSaid + " is at pasture with 0 rest weeks";
    uint16_t yearlings[kFoalCount + 1];
    ASSERT_GT(ListFoals(1u << 31 | 1u << 25, yearlings), 0u);
    const uint32_t yearling = yearlings[0];
    // A domestic three-year-old before its stable: when the newcomer races admit it (unplaced).
    const auto stayedOut = [](uint32_t h) {
        ClearRaceHorseNextRace(h);
        ClearRaceHorseLastRace(h);
        SetRaceHorseEnteredStable(h, 0);
    };
    // A domestic mare of the mating pass.
    uint16_t mares[kBroodmareCount + 1];
    const uint32_t mareCount = ListBroodmares(1u << 31, mares);
    uint32_t openMare = kBroodmareCount;
    for (uint32_t i = 0; i < mareCount && openMare == kBroodmareCount; ++i)
        if (GetBroodmareAge(mares[i]) <= 16 && !IsBroodmareOnPlayerFarm(mares[i])) openMare = mares[i];
    ASSERT_LT(openMare, kBroodmareCount);
    uint16_t young[kRaceHorseNone + 1];
    ASSERT_GT(ListRaceHorses(kQueryDetailedHorses | 1u << 29 | 1u << 28 | 1u << 19, young), 0u);

    // What is broken, whether the checks run as after the hooks (or as after a month end), and
    // the check that must say so.
    const struct {
        const char* name;
        std::function<void()> breakIt;
        bool afterHooks;
        const char* said;
        bool monthEnd = false;
    } cases[] = {
        {"a declared count", [&] { SetRaceDeclaredCount(later, GetRaceDeclaredCount(later) + 1); }, false, "declared count: race"},
        // The week under way, whose occurrence holds next year's plans once its races are run.
        {"a declared count of this week", [&] { SetRaceDeclaredCount(entered, GetRaceDeclaredCount(entered) + 1); }, false,
         "declared count: race"},
        {"a slot over its room",
         [&] {
             uint8_t* entry = g_RaceEntries.Data() + enteredSlot * kRaceEntryRecordSize;
             for (uint32_t place = runners; place <= GetRaceEntryCapacity(enteredSlot); ++place) WriteField(entry, entryHorse(place), 4500 + place);
         },
         false, "room for"},
        {"a horse in two slots", [&] { AddRaceEntryHorse(GetRaceEntrySlot(empty, 1), horses[0], kJockeyNone); }, false, "is in slots"},
        {"an entered horse planned elsewhere", [&] { writeNextRace(horses[1], later); }, false,
         "has next race"},
        {"an underfilled race after the hooks",
         [&] {
             for (uint32_t i = 0; i < 3; ++i) {
                 RemoveRaceEntryHorse(enteredSlot, horses[i]);
                 writeNextRace(horses[i], empty);
                 AddRaceEntryHorse(GetRaceEntrySlot(empty, 1), horses[i], kJockeyNone);
             }
         },
         true, "runners after the hooks"},
        // A stored runner count of 15 stands for 19 runners, more than any field.
        {"a result of nineteen", [&] { WriteField(GetResultRecordForWrite(later, 0), kResultRunnerCode, 15); }, false, "runners, field"},
        {"money past its limit", [&] { WriteField(const_cast<uint8_t*>(GameStateBytes()), WordField(0, 4), kMoneyMax + 1); }, false, "money"},
        {"a right twice in a list",
         [&] {
             AddTrialRightA(horses[0]);
             WriteField(g_RaceRights.Data(), WordField(2, 2), horses[0]);
         },
         false, "twice"},
        {"a right of no horse", [&] { WriteField(g_RaceRights.Data(), WordField(2 * 40, 2), 12000); }, false, "holds 12000"},
        // Period 14: neither a race nor a rest.
        {"a next race of no code", [&] { writeNextRace(detailed, 0xE000); }, false, "next races: horse 3000"},
        // The care's bounds, each written past its setter.
        {"a condition of 115", [&] { WriteField(GetRaceHorseRecord(cared), kRaceHorseConditionField, 60); }, false,
         conditionSaid.c_str()},
        {"a fatigue of 120", [&] { WriteField(GetRaceHorseRecord(cared), kRaceHorseFatigue, 120); }, false,
         fatigueSaid.c_str()},
        {"a weight 60 kg over",
         [&] { WriteField(GetRaceHorseRecord(cared), kRaceHorseWeightCode, MinUInt(GetRaceHorseBaseWeightCode(cared) + 30, 120)); },
         false, weightSaid.c_str()},
        {"a level above the experience",
         [&] {
             SetRaceHorseExperience(cared, 30);
             WriteField(GetRaceHorseRecord(cared), kRaceHorseExperienceLevel, 31);
         },
         false, "above its experience"},
        {"at pasture with no rest left",
         [&] {
             SetRaceHorseEnteredStable(cared, 1);
             SetRaceHorsePlace(cared, 1);
             ClearRaceHorseRestWeeks(cared);
         },
         false, pastureSaid.c_str()},
        {"an unowned yearling after week 35",
         [&] {
             SetCurrentPeriod(8);
             SetCurrentWeek(3);
             SetFoalOwner(yearling, kOwnerNone);
         },
         true, "young horses: yearling"},
        {"an unbooked mare after week 17",
         [&] {
             SetCurrentPeriod(4);
             SetCurrentWeek(1);
             SetBroodmarePregnancy(openMare, 0);
         },
         true, "matings: mare"},
        {"a three-year-old left out in November",
         [&] {
             SetCurrentPeriod(11);
             SetCurrentWeek(3);
             stayedOut(young[0]);
         },
         false, "debuts: horse", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        const std::vector<std::string> failures = c.monthEnd ? RunMonthEndChecks() : RunSeasonChecks(c.afterHooks);
        bool said = false;
        for (const std::string& f : failures) said = said || f.find(c.said) != std::string::npos;
        EXPECT_TRUE(said) << Joined(failures);
        ASSERT_EQ(LoadGame(0), 1);
        RecountRaceDeclaredCounts();
        EXPECT_TRUE(RunSeasonChecks(c.afterHooks).empty()) << Joined(RunSeasonChecks(c.afterHooks));
        EXPECT_TRUE(RunMonthEndChecks().empty());
    }
}

// The vote check of the weekly turn: every runner of the two vote races holds a vote. A horse
// without one put into each race's field must be named.
TEST_F(Season, TheVoteCheckNamesARunnerWithoutAVote)
{
    SimulationOptions options;
    options.weeks = 1;
    ASSERT_TRUE(Simulate(options).ran);
    uint32_t unvoted = 0;
    while (IsRaceHorseSlotFree(unvoted) || !IsRaceHorseActive(unvoted) || IsSelectedEntrant(unvoted)) ++unvoted;
    for (uint16_t race : {kFanVoteRaceA, kFanVoteRaceB}) {
        SCOPED_TRACE(race);
        SetCurrentPeriod(GetRaceCodePeriod(race));
        SetCurrentWeek(GetRaceCodeWeek(race));
        ASSERT_TRUE(GetCurrentWeekIndex() == 25 || GetCurrentWeekIndex() == 51) << GetCurrentWeekIndex();
        const uint32_t slot = GetRaceEntrySlot(race, 1);
        ASSERT_LT(slot, kRaceEntrySlots);
        ASSERT_GT(GetRaceEntryCapacity(slot), 0u);
        ClearRaceEntrySlot(slot);
        EXPECT_TRUE(RunWeeklyTurnChecks().empty()) << Joined(RunWeeklyTurnChecks());
        ASSERT_LT(AddRaceEntryHorse(slot, unvoted, kJockeyNone), kRaceEntryRefused);
        const std::vector<std::string> failures = RunWeeklyTurnChecks();
        ASSERT_EQ(failures.size(), 1u) << Joined(failures);
        EXPECT_NE(failures[0].find("votes: horse " + std::to_string(unvoted)), std::string::npos) << failures[0];
        ClearRaceEntrySlot(slot);
    }
}

// The invitation check: one domestic horse at most, 6..8 of the second foreign group and 5..7 of
// the first, drawn from the group's 20 places; a count outside its bounds is named, and so is a
// foreign horse planning the race from outside the places. A horse of 9 among the places, which
// can plan no race, lowers the least count by one.
TEST_F(Season, TheInvitationCheckNamesACountOutOfBounds)
{
    SimulationOptions options;
    options.weeks = 1;
    ASSERT_TRUE(Simulate(options).ran);
    // The places all of 8 or younger, so that the bounds are the full ones.
    for (uint32_t first : {2900u, 3700u})
        for (uint16_t h : InvitationPlaces(first, first + 799))
            if (GetRaceHorseAge(h) > 8) SetRaceHorseAgeField(h, 5);
    auto plan = [](uint32_t first, uint32_t last, uint32_t n) {
        const std::vector<uint16_t> places = first > 0 ? InvitationPlaces(first, last) : std::vector<uint16_t>{};
        for (uint32_t h = first; h <= last; ++h) {
            if (IsRaceHorseSlotFree(h) || IsRaceHorseRetired(h)) continue;
            if (first > 0 && std::find(places.begin(), places.end(), h) == places.end()) continue;
            if (n > 0) SetRaceHorseNextRace(h, kPointsInviteRace, 1);
            const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
            if (!IsRaceCodeValid(next) || ClearRaceCodeAge(next) != kPointsInviteRace) continue;
            if (n > 0)
                --n;
            else
                ClearRaceHorseNextRace(h);
        }
    };
    const struct {
        uint32_t domestic, b, a;
        const char* named;  // nullptr: nothing named
    } cases[] = {
        {1, 6, 5, nullptr},
        {0, 8, 7, nullptr},
        {2, 7, 6, "2 horses of 0..2899"},
        {1, 5, 6, "5 horses of 3700..4499"},
        {1, 9, 6, "9 horses of 3700..4499"},
        {1, 7, 4, "4 horses of 2900..3699"},
        {1, 7, 8, "8 horses of 2900..3699"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.domestic << " " << c.b << " " << c.a);
        plan(0, 2899, c.domestic);
        plan(3700, 4499, c.b);
        plan(2900, 3699, c.a);
        const std::vector<std::string> failures = CheckPointsInvitation();
        if (!c.named) {
            EXPECT_TRUE(failures.empty()) << Joined(failures);
            continue;
        }
        ASSERT_EQ(failures.size(), 1u) << Joined(failures);
        EXPECT_NE(failures[0].find(c.named), std::string::npos) << failures[0];
    }

    plan(0, 2899, 1);
    plan(3700, 4499, 6);
    plan(2900, 3699, 5);
    const std::vector<uint16_t> places = InvitationPlaces(3700, 4499);
    ASSERT_EQ(places.size(), 20u);
    // A horse of the group outside its places that plans the race is named.
    uint32_t outside = 3700;
    while (IsRaceHorseSlotFree(outside) || IsRaceHorseRetired(outside) || IsRaceHorseAtPasture(outside) ||
           std::find(places.begin(), places.end(), outside) != places.end())
        ++outside;
    ASSERT_LT(SetRaceHorseNextRace(outside, kPointsInviteRace, 1), 100u);
    std::vector<std::string> failures = CheckPointsInvitation();
    ASSERT_EQ(failures.size(), 1u) << Joined(failures);
    EXPECT_NE(failures[0].find("horse " + std::to_string(outside) + " plans"), std::string::npos) << failures[0];
    ClearRaceHorseNextRace(outside);
    // One invitee of 9 loses its race: five are enough then, four are not.
    uint32_t invitee = 0;
    for (uint16_t h : places)
        if (PlansRaceForTest(h)) invitee = h;
    ASSERT_GT(invitee, 0u);
    SetRaceHorseAgeField(invitee, 6);
    ClearRaceHorseNextRace(invitee);
    EXPECT_TRUE(CheckPointsInvitation().empty()) << Joined(CheckPointsInvitation());
    plan(3700, 4499, 4);
    failures = CheckPointsInvitation();
    ASSERT_EQ(failures.size(), 1u) << Joined(failures);
    EXPECT_NE(failures[0].find("4 horses of 3700..4499"), std::string::npos) << failures[0];
}

// The special entrants' check after the international invitations and a vote: sound as made, it
// names an invitee that plans another race, a domestic horse planning a vote race without a
// vote, and an empty list.
TEST_F(Season, TheSpecialEntrantsCheckNamesWhatIsAmiss)
{
    SimulationOptions options;
    options.weeks = 1;
    ASSERT_TRUE(Simulate(options).ran);
    SetAutoAdvanceWeeks(10);
    auto setWeek = [](uint32_t w) {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
    };

    setWeek(45);
    SelectOverseasInvitees();
    EXPECT_TRUE(CheckSpecialEntrants(kInternationalRace).empty()) << Joined(CheckSpecialEntrants(kInternationalRace));
    EXPECT_TRUE(CheckSpecialEntrants(kInternationalDirtRace).empty()) << Joined(CheckSpecialEntrants(kInternationalDirtRace));
    uint32_t invitee = 0;
    while (!IsSelectedEntrantB(invitee) || IsRaceHorseAtPasture(invitee)) ++invitee;
    ClearRaceHorseNextRace(invitee);
    std::vector<std::string> failures = CheckSpecialEntrants(kInternationalDirtRace);
    ASSERT_EQ(failures.size(), 1u) << Joined(failures);
    EXPECT_NE(failures[0].find("horse " + std::to_string(invitee) + " is invited"), std::string::npos) << failures[0];
    // A Sunday invitee that the Saturday race's fillers took plans the Saturday race; one that
    // plans any other race is named.
    uint32_t sunday = 0;
    while (!IsSelectedEntrant(sunday) || IsSelectedEntrantB(sunday) || IsRaceHorseAtPasture(sunday)) ++sunday;
    AddSelectedEntrantB(sunday);
    SetRaceHorseNextRace(sunday, kInternationalDirtRace, 1);
    EXPECT_TRUE(CheckSpecialEntrants(kInternationalRace).empty()) << Joined(CheckSpecialEntrants(kInternationalRace));
    SetRaceHorseNextRace(sunday, uint16_t(kInternationalDirtRace + (1u << 6)), 1);  // the next race of that Saturday
    failures = CheckSpecialEntrants(kInternationalRace);
    ASSERT_EQ(failures.size(), 1u) << Joined(failures);
    EXPECT_NE(failures[0].find("horse " + std::to_string(sunday) + " is invited"), std::string::npos) << failures[0];

    setWeek(23);
    RunFanVoteA();
    EXPECT_TRUE(CheckSpecialEntrants(kFanVoteRaceA).empty()) << Joined(CheckSpecialEntrants(kFanVoteRaceA));
    uint32_t unvoted = 0;
    while (IsRaceHorseSlotFree(unvoted) || IsRaceHorseRetired(unvoted) || IsSelectedEntrant(unvoted) ||
           IsRaceHorseAtPasture(unvoted))
        ++unvoted;
    SetRaceHorseNextRace(unvoted, kFanVoteRaceA, 1);
    ASSERT_EQ(ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(unvoted))), kFanVoteRaceA);
    failures = CheckSpecialEntrants(kFanVoteRaceA);
    ASSERT_EQ(failures.size(), 1u) << Joined(failures);
    EXPECT_NE(failures[0].find("horse " + std::to_string(unvoted) + " plans race"), std::string::npos) << failures[0];

    ClearSelectedEntrantsB();
    failures = CheckSpecialEntrants(kInternationalDirtRace);
    ASSERT_EQ(failures.size(), 1u) << Joined(failures);
    EXPECT_NE(failures[0].find("nobody is listed"), std::string::npos) << failures[0];
}
