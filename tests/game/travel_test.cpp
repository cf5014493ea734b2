// Overseas travel week by week, and the player's runners in one race during the auto-advance:
// departures three weeks ahead, the journey counted down, the return, the travel costs; the
// fifth and later horses withdrawn without a question, four kept.
#include <gtest/gtest.h>

#include "screens/lists/race_horse_list.h"

#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "game/entry_world.h"
#include "game/next_week_checks.h"
#include "game/travel.h"

namespace {

class Travel : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetAutoAdvanceWeeks(52);
        ClearRaceEntries();
        ClearMonthlyTravelCost();
    }
};

struct TravelState {
    uint32_t place, direction, weeks;
    bool operator==(const TravelState&) const = default;
};
std::ostream& operator<<(std::ostream& os, const TravelState& s)
{
    return os << "{" << s.place << ", " << s.direction << ", " << s.weeks << "}";
}
TravelState StateOf(uint32_t h) { return {GetRaceHorsePlace(h), GetRaceHorseTravelDirection(h), GetRaceHorseTravelWeeks(h)}; }

// An overseas race `ahead` weeks from WeekIndex w.
uint16_t OverseasRaceAhead(uint32_t w, uint32_t ahead)
{
    const uint32_t t = w + ahead;
    const auto races = WeekRaces(t / 4, t % 4, {kRaceKindAmerican, kRaceKindEuropean});
    return races.empty() ? kRaceCodeNone : races[0];
}

}  // namespace

// The player's horse whose race is four weeks ahead leaves a week later; the computer's horse
// whose race is two weeks ahead never leaves; the journey counts down; after the race the
// horse comes home; 1000 a journey for the player's horse, in auto-advance too.
TEST_F(Travel, DeparturesAndReturnsWeekByWeek)
{
    const uint32_t w0 = 20;
    const uint16_t far = OverseasRaceAhead(w0, 4), near = OverseasRaceAhead(w0, 2);
    ASSERT_NE(far, kRaceCodeNone);
    ASSERT_NE(near, kRaceCodeNone);
    const auto h = PickHorses(0, 2899, 2, [](uint32_t x) { return GetRaceHorseAge(x) >= 4 && !IsPlayerHorse(x); });
    const uint16_t mine = h[0], theirs = h[1];
    GivePlayerHorse(mine);
    SetWeekIndex(w0);
    for (uint16_t x : h) MakeRaceReady(x);
    PlanRace(mine, far);
    PlanRace(theirs, near);

    const struct {
        uint32_t week;
        TravelState mine, theirs;
        uint32_t cost;
    } weeks[] = {
        {w0, {0, 0, 0}, {0, 0, 0}, 0},
        {w0 + 1, {2, 1, 3}, {0, 0, 0}, 1000},
        {w0 + 2, {2, 1, 2}, {0, 0, 0}, 1000},
        {w0 + 3, {2, 1, 1}, {0, 0, 0}, 1000},
        {w0 + 4, {2, 0, 0}, {0, 0, 0}, 1000},
    };
    for (const auto& s : weeks) {
        SCOPED_TRACE(s.week);
        SetWeekIndex(s.week);
        MoveTravellingHorses();
        EXPECT_EQ(StateOf(mine), s.mine);
        EXPECT_EQ(StateOf(theirs), s.theirs);
        EXPECT_EQ(GetMonthlyTravelCost(), s.cost);
    }
    // The race run, no overseas race planned: home again, the way back counted down.
    ClearRaceHorseNextRace(mine);
    const struct {
        uint32_t week;
        TravelState mine;
        uint32_t cost;
    } back[] = {{w0 + 5, {0, 2, 3}, 2000}, {w0 + 6, {0, 2, 2}, 2000}, {w0 + 7, {0, 2, 1}, 2000}, {w0 + 8, {0, 0, 0}, 2000}};
    for (const auto& s : back) {
        SCOPED_TRACE(s.week);
        SetWeekIndex(s.week);
        MoveTravellingHorses();
        EXPECT_EQ(StateOf(mine), s.mine);
        EXPECT_EQ(GetMonthlyTravelCost(), s.cost);
    }
    // A computer horse's journeys cost the player nothing.
    SetWeekIndex(w0);
    PlanRace(theirs, OverseasRaceAhead(w0, 3));
    MoveTravellingHorses();
    EXPECT_EQ(StateOf(theirs), (TravelState{2, 1, 3}));
    EXPECT_EQ(GetMonthlyTravelCost(), 2000u);
}

// During the auto-advance the fifth and later of the player's horses in one race of next week,
// those with the most starts, move on in their plans without a question; four keep the race.
TEST_F(Travel, ThePlayersRunnersInOneRace)
{
    SetWeekIndex(30);
    uint32_t p = 0, w = 0;
    AddWeeksToCurrentDate(1, &p, &w);
    const uint16_t race = WeekRaces(p, w, {kRaceKindKanto})[5];
    for (uint32_t count : {6u, 4u}) {
        SCOPED_TRACE(count);
        const auto horses = PickHorses(0, 2899, count, [](uint32_t x) { return GetRaceHorseAge(x) >= 4 && !IsPlayerHorse(x); });
        ASSERT_EQ(horses.size(), count);
        std::vector<uint32_t> slots;
        for (uint32_t k = 0; k < count; ++k) {
            MakeRaceReady(horses[k]);
            slots.push_back(GivePlayerHorse(horses[k]));
            ClearPlannedRaces(slots.back());
            // Starts: the first horse the most, so it and the second leave.
            for (uint32_t f = 0; f < 4; ++f) {
                SetRaceHorseTurfFinishes(horses[k], f, count - k);
                SetRaceHorseDirtFinishes(horses[k], f, 0);
            }
            PlanRace(horses[k], race);
        }
        g_RaceHorseListState = ListViewState{};
        CheckPlayerNextWeek();
        for (uint32_t k = 0; k < count; ++k)
            EXPECT_EQ(IsSameRace(uint16_t(GetRaceHorseNextRace(horses[k])), race), k >= count - 4) << k;
        EXPECT_EQ(g_RaceHorseListState.pageCount, 1) << "no race-horse list opened";
        for (uint16_t x : horses) {
            ClearRaceHorseNextRace(x);
            SetRaceHorseOwner(x, 0);
        }
        for (uint32_t s : slots) ResetManagedHorseSlot(s);
    }
}
