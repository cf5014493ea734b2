// The week's entries, jockeys and declarations on the generated world of a new game, in its
// busiest kind of week (all three meetings, overseas races and the regional race), the year's
// first week, and the invitations and travel each at its week.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "game/declarations.h"
#include "game/entry_candidates.h"
#include "game/entry_orderings.h"
#include "game/entry_world.h"
#include "game/invitations.h"
#include "game/jockey_booking.h"
#include "game/travel.h"
#include "game/weekly_entries.h"
#include "game/weekly_turn.h"

namespace {

constexpr uint32_t kBusyWeek = 32;

class WeeklyEntriesWorld : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetAutoAdvanceWeeks(52);
    }
    // The weekly turns of the weeks before w, so that w's races are declared and chosen.
    // The new world's horses planned for the year's first weeks, which this run leaps over: those
    // plans are dropped, as the weeks run would have used them up.
    static void DropFirstPlans()
    {
        for (uint32_t h = 0; h < kRaceHorseNone; ++h)
            if (!IsRaceHorseSlotFree(h) && IsRaceCodeValid(uint16_t(GetRaceHorseNextRace(h)))) ClearRaceHorseNextRace(h);
    }
    void RunUpTo(uint32_t w)
    {
        DropFirstPlans();
        for (uint32_t k = w - 2; k < w; ++k) {
            SetWeekIndex(k);
            SetAutoAdvanceWeeks(52);  // the automatic advance runs on, as in a run of years
            RunWeeklyTurn();
        }
        SetWeekIndex(w);
    }
};

// A candidate of this week as the entries see it: its key (slot, priority) before the fill.
struct SlotCandidate {
    uint16_t horse;
    uint32_t key;
};

bool IsCandidate(uint32_t h)
{
    if (IsDetailedHorseId(h) && IsRaceHorseAtPasture(h)) return false;
    const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
    return IsRaceCodeRegular(next) && IsRaceThisWeekForHorse(next, h) && GetRaceCodeAge(next) == GetRaceHorseAge(h) &&
           !IsRaceCodeBeforeNow(next);
}

// The week's candidates by slot, each slot's run sorted by key and put in its special order.
std::map<uint32_t, std::vector<SlotCandidate>> CandidatesBySlot()
{
    std::vector<uint16_t> all(kRaceHorseNone + 1);
    all.resize(QueryRaceHorses(0, nullptr, all.data()));
    std::map<uint32_t, std::vector<SlotCandidate>> bySlot;
    for (uint16_t h : all) {
        if (!IsCandidate(h)) continue;
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        const uint32_t slot = GetRaceEntrySlot(next, 1);
        bySlot[slot].push_back({h, MakeCandidateEntryKey(h, RaceCodeToIndex(next), slot)});
    }
    for (auto& [slot, run] : bySlot) {
        std::stable_sort(run.begin(), run.end(),
                         [](const SlotCandidate& a, const SlotCandidate& b) { return a.key > b.key; });
        std::vector<uint16_t> ids;
        std::vector<uint32_t> keys;
        for (const SlotCandidate& c : run) ids.push_back(c.horse), keys.push_back(c.key);
        ids.push_back(uint16_t(kRaceHorseNone));
        keys.push_back(0);
        OrderRaceEntrants(slot, GetEntrySlotRaceCode(slot), ids.data(), keys.data());
        for (size_t i = 0; i < run.size(); ++i) run[i] = {ids[i], keys[i]};
    }
    return bySlot;
}

std::vector<uint16_t> Runners(uint32_t slot, std::vector<uint16_t>* jockeys = nullptr)
{
    uint16_t h[kRaceEntryPlaces], j[kRaceEntryPlaces];
    const uint32_t n = GetRaceEntryList(slot, h, j);
    if (jockeys) jockeys->assign(j, j + n);
    return std::vector<uint16_t>(h, h + n);
}

}  // namespace

// Every held race holds min(field size, candidates with a priority) in key order, the tie at the
// cut-off drawn; every candidate without a place is replanned; the jockeys keep every rule.
TEST_F(WeeklyEntriesWorld, TheBusiestWeekIsFilledAndBooked)
{
    RunUpTo(kBusyWeek);
    const uint32_t p = GetCurrentPeriod(), w = GetCurrentWeek();
    ASSERT_TRUE(HasRacesOfKind(0, p, w) && HasRacesOfKind(1, p, w) && HasRacesOfKind(2, p, w));
    ASSERT_FALSE(WeekRaces(p, w, {3, 4}).empty());
    ASSERT_FALSE(WeekRaces(p, w, {5}).empty());

    ClearRaceEntries();
    const auto bySlot = CandidatesBySlot();
    EnterWeekRaces();

    uint32_t races = 0, runners = 0, cut = 0;
    for (uint16_t code : WeekRaces(p, w, {0, 1, 2, 3, 4, 5})) {
        const uint32_t slot = GetRaceEntrySlot(code, 1);
        SCOPED_TRACE(slot);
        const uint32_t cap = GetRaceFieldSize(RaceCodeToIndex(code));
        const auto it = bySlot.find(slot);
        const std::vector<SlotCandidate> none;
        const std::vector<SlotCandidate>& run = it == bySlot.end() ? none : it->second;
        uint32_t withPriority = 0;
        for (const SlotCandidate& c : run) withPriority += EntryKeyPriority(c.key) != 0;
        const std::vector<uint16_t> entered = Runners(slot);
        EXPECT_EQ(entered.size(), std::min<size_t>(cap, withPriority));
        // Key order: nobody left out ranks above anybody in.
        uint32_t lowestIn = 0xFFFFFFFF, highestOut = 0;
        for (const SlotCandidate& c : run) {
            const bool in = std::find(entered.begin(), entered.end(), c.horse) != entered.end();
            if (in) lowestIn = std::min(lowestIn, EntryKeyPriority(c.key));
            else {
                highestOut = std::max(highestOut, EntryKeyPriority(c.key));
                // Replanned: its next race is no longer this one.
                EXPECT_FALSE(IsSameRace(uint16_t(GetRaceHorseNextRace(c.horse)), code)) << c.horse;
                ++cut;
            }
        }
        if (!entered.empty() && highestOut) {
            EXPECT_LE(highestOut, lowestIn);
        }
        races += !entered.empty();
        runners += uint32_t(entered.size());
    }
    EXPECT_GT(races, 60u) << runners;
    EXPECT_GT(runners, 600u);
    EXPECT_GT(cut, 0u);

    // Jockeys: allowed, once a race, one venue a day, never abroad and at home, the quotas.
    const uint32_t quota = HasRacesOfKind(kRaceKindLocal, p, w) ? 40 : 60;
    std::map<uint32_t, std::set<uint32_t>> venuesOf[3];  // day slot -> jockey -> venues
    std::map<uint32_t, uint32_t> detailed[3];             // day slot 1, 2 -> venue -> jockeys
    std::set<uint32_t> seen[3][3];
    for (uint32_t slot = 0; slot < kRaceEntrySlots; ++slot) {
        std::vector<uint16_t> jockeys;
        const std::vector<uint16_t> horses = Runners(slot, &jockeys);
        std::set<uint16_t> inRace;
        const uint16_t code = GetEntrySlotRaceCode(slot);
        const uint32_t day = GetRaceCodeDayNumber(code), venue = GetRaceCodeLocation(code);
        for (size_t i = 0; i < horses.size(); ++i) {
            const uint32_t j = jockeys[i];
            if (j == kJockeyNone) continue;
            EXPECT_TRUE(CanJockeyRideHorse(horses[i], j)) << horses[i] << " " << j;
            EXPECT_TRUE(inRace.insert(uint16_t(j)).second) << "twice in slot " << slot;
            venuesOf[day][j].insert(venue);
            EXPECT_EQ(GetJockeyVenue(j, day), venue);
            if (day > 0 && j < kFirstShortJockey && venue <= 2) seen[day][venue].insert(j);
        }
    }
    for (uint32_t day = 0; day < 3; ++day)
        for (const auto& [j, venues] : venuesOf[day]) EXPECT_EQ(venues.size(), 1u) << "jockey " << j << " day " << day;
    for (const auto& [j, venues] : venuesOf[0]) {
        if (*venues.begin() < 3 || *venues.begin() > 6) continue;
        EXPECT_FALSE(venuesOf[1].count(j) || venuesOf[2].count(j)) << "jockey " << j << " abroad and at home";
    }
    for (uint32_t day = 1; day <= 2; ++day)
        for (uint32_t venue = 0; venue <= 1; ++venue) EXPECT_LE(seen[day][venue].size(), quota);
}

// Next week's domestic races reach five declared horses where spare ones are eligible; the
// graded overseas races and the regional race are declared toward their fields.
TEST_F(WeeklyEntriesWorld, NextWeeksFieldsAreDeclared)
{
    RunUpTo(kBusyWeek - 1);
    EnterWeekRaces();
    DeclareNextWeekFields();
    uint32_t p = 0, w = 0;
    AddWeeksToCurrentDate(1, &p, &w);

    std::vector<uint16_t> spare(8100 - 4500 + 1);
    uint32_t checked = 0;
    for (uint16_t code : WeekRaces(p, w, {0, 1, 2})) {
        const uint16_t race = RaceCodeToIndex(code);
        if (GetRaceClass(race) == 0 || race == 828 || race == 1123) continue;
        const uint32_t d = GetRaceDeclaredCount(code);
        if (d >= 5) {
            ++checked;
            continue;
        }
        // Too few: no spare horse the list would take is left.
        const uint32_t n = ListSpareDomesticHorses(spare.data(), GetRaceCodeKind(code));
        for (uint32_t i = 0; i < n; ++i)
            EXPECT_FALSE(GetRaceHorseClass(spare[i]) <= GetRaceGrade(race) + 1 && IsHorseEligibleForRace(code, spare[i], 1))
                << "race " << race << " declared " << d << " horse " << spare[i];
    }
    EXPECT_GT(checked, 40u);

    uint16_t foreign[kRaceHorseNone + 1];
    const uint32_t nForeign = QueryRaceHorses(1u << 30 | 1u << 27 | 1u << 26 | 1u << 25 | 1u << 24, nullptr, foreign);
    for (uint16_t code : WeekRaces(p, w, {3, 4})) {
        const uint16_t race = RaceCodeToIndex(code);
        if (!IsRaceGraded(race) || race == 153) continue;
        SetDeclarationRace(code);
        const DeclarationScore score = IsRaceG1(race) ? ScoreOverseasG1Runner : ScoreOverseasGradedRunner;
        bool left = false;
        for (uint32_t i = 0; i < nForeign && !left; ++i) left = score(foreign[i]) != 0;
        if (left) {
            EXPECT_GE(GetRaceDeclaredCount(code) + 4, GetRaceFieldSize(race)) << "race " << race;
        }
    }
    for (uint16_t code : WeekRaces(p, w, {5})) {
        const uint16_t race = RaceCodeToIndex(code);
        SetDeclarationRace(code);
        const DeclarationScore score = IsRaceG1(race) ? ScoreRegionalG1Runner : ScoreRegionalRunner;
        bool left = false;
        for (uint32_t h = 9400; h < kRaceHorseNone && !left; ++h) left = !IsRaceHorseSlotFree(h) && score(h) != 0;
        if (left) {
            EXPECT_GE(GetRaceDeclaredCount(code) + 4, GetRaceFieldSize(race));
        }
        EXPECT_GT(GetRaceDeclaredCount(code), 0u);
        // Only local-track horses are declared for it.
        for (uint32_t h = 4500; h < 9400; ++h) {
            EXPECT_FALSE(IsSameRace(uint16_t(GetRaceHorseNextRace(h)), code)) << h;
        }
    }
}

// At WeekIndex 0 this week's domestic and overseas races are filled as well as next week's.
TEST_F(WeeklyEntriesWorld, TheYearsFirstWeekIsPrefilled)
{
    SetWeekIndex(0);
    // A new world plans its horses' first races; without those plans nothing is declared.
    DropFirstPlans();
    uint32_t before = 0;
    for (uint16_t code : WeekRaces(0, 0, {0, 1})) before += GetRaceDeclaredCount(code);
    EXPECT_EQ(before, 0u);
    PrefillYearStartRaces();
    uint32_t fives = 0, races = 0;
    for (uint16_t code : WeekRaces(0, 0, {0, 1})) {
        const uint16_t race = RaceCodeToIndex(code);
        if (GetRaceClass(race) == 0) continue;
        ++races;
        fives += GetRaceDeclaredCount(code) >= 5;
    }
    EXPECT_GT(fives, races / 2);
    uint32_t overseas = 0;
    for (uint16_t code : WeekRaces(0, 0, {3, 4})) overseas += GetRaceDeclaredCount(code);
    EXPECT_GT(overseas, 0u);
    // Another week prefills nothing.
    SetWeekIndex(1);
    const uint32_t declared = GetRaceDeclaredCount(WeekRaces(0, 1, {0})[3]);
    PrefillYearStartRaces();
    EXPECT_EQ(GetRaceDeclaredCount(WeekRaces(0, 1, {0})[3]), declared);
}
