// The special races' entrants on the generated world in auto-advance: the race-record
// invitation's points, its domestic invitee and foreign groups, the withdrawal; the fan votes'
// steps, places and entries, the entry chances and the leaders; the international invitees.
#include <gtest/gtest.h>

#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/list_queries.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "framework/random.h"
#include "game/entry_world.h"
#include "game/special_races.h"
#include "race/next_race.h"

namespace {

class SpecialRaces : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetAutoAdvanceWeeks(10);
    }
    static std::vector<uint16_t> Horses(uint32_t flags)
    {
        std::vector<uint16_t> ids(kRaceHorseNone + 1);
        ids.resize(QueryRaceHorses(flags, nullptr, ids.data()));
        return ids;
    }
    static bool Plans(uint32_t h, uint16_t race)
    {
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        return IsRaceCodeValid(next) && ClearRaceCodeAge(next) == race;
    }
    static uint32_t CountPlanning(uint32_t first, uint32_t last, uint16_t race)
    {
        uint32_t n = 0;
        for (uint32_t h = first; h <= last; ++h) n += !IsRaceHorseRetired(h) && Plans(h, race);
        return n;
    }
};

constexpr uint32_t kDomestic = 1u << 31 | 1u << 29 | 1u << 28;

}  // namespace

// First and second places of the three big dirt races, the graded dirt bonus, the 52 weeks.
TEST_F(SpecialRaces, DirtRacePoints)
{
    struct Case {
        uint32_t id, place, points;
    };
    const Case cases[] = {{395, 0, 45}, {395, 1, 20}, {2010, 0, 35}, {2010, 1, 15},
                          {1590, 0, 55}, {1590, 1, 10}, {1590, 2, 0},  {395, 2, 0}};
    for (const Case& c : cases) {
        const uint16_t code = GetRaceCode(c.id);
        EXPECT_EQ(DirtRacePoints(code, c.place, 0), c.points) << c.id << " " << c.place;
        const bool inWindow = GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code) >= 8;
        EXPECT_EQ(DirtRacePoints(code, c.place, 1), inWindow ? c.points : 0u) << c.id;
        EXPECT_EQ(DirtRacePoints(code, c.place, 2), 0u);
    }
}

// The invitation in auto-advance: at most one domestic horse, 6..8 and 5..7 of the foreign
// groups; an owner unwilling to travel declines.
TEST_F(SpecialRaces, PointsInvitation)
{
    SetWeekIndex(8);
    SelectPointsInvitee();
    EXPECT_LE(CountPlanning(0, 2899, kPointsInviteRace), 1u);
    const uint32_t b = CountPlanning(3700, 4499, kPointsInviteRace), a = CountPlanning(2900, 3699, kPointsInviteRace);
    EXPECT_GE(b, 1u);
    EXPECT_LE(b, 8u);
    EXPECT_LE(a, 7u);

    for (uint32_t o = 0; o < kOwnerNone; ++o) SetOwnerPrefOverseasRacing(o, 0);
    for (uint16_t h : Horses(kDomestic))
        if (Plans(h, kPointsInviteRace)) ChooseNextRace(h, 1);
    SelectPointsInvitee();
    for (uint16_t h : Horses(kDomestic))
        if (Plans(h, kPointsInviteRace)) {
            EXPECT_GE(GetRaceHorseOwner(h), kOwnerNone) << h;
        }
}

// A computer horse that planned the race gets another; one that planned another keeps it.
TEST_F(SpecialRaces, WithdrawFromRace)
{
    for (uint16_t h : Horses(kDomestic)) {
        if (IsPlayerHorse(h)) continue;
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        if (!IsRaceCodeValid(next)) continue;
        WithdrawFromRace(h, kPointsInviteRace);
        EXPECT_EQ(GetRaceHorseNextRace(h), next);
        const uint16_t race = ClearRaceCodeAge(next);
        WithdrawFromRace(h, race);
        EXPECT_FALSE(Plans(h, race));
        break;
    }
}

// The auto-advance chances by condition, trend and trainer type.
TEST_F(SpecialRaces, FanVoteEntryChances)
{
    struct Case {
        uint32_t condition, trend, type, chance;
    };
    const Case cases[] = {
        {70, 0, 2, 70}, {70, 0, 0, 80}, {70, 0, 1, 50}, {70, 0, 3, 0},   // poor: falling below 75
        {55, 2, 2, 55}, {55, 2, 0, 95}, {59, 2, 1, 61},                   // poor: rising below 60
        {75, 0, 2, 50}, {75, 0, 0, 10}, {75, 0, 1, 30}, {105, 1, 3, 0},  // good
        {105, 1, 2, 100}, {65, 1, 0, 0}, {55, 1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FanVoteEntryChance(c.condition, c.trend, c.type), c.chance) << c.condition << " " << c.trend << " " << c.type;
}

// A four-year-old loses a fifth of its votes in the first vote only.
TEST_F(SpecialRaces, FanVotesOfAFourYearOld)
{
    for (uint16_t h : Horses(kDomestic | 1u << 18)) {
        const uint32_t b = GetFanVotes(h, kFanVoteRaceB);
        if (b < 10) continue;
        EXPECT_EQ(GetFanVotes(h, kFanVoteRaceA), b * 4 / 5);
        return;
    }
    FAIL() << "no four-year-old with votes";
}

// The vote in auto-advance: list 3 holds the entrants, no other domestic horse plans the race,
// and the leaders report the same list.
TEST_F(SpecialRaces, FanVoteFillsListThree)
{
    SetWeekIndex(23);
    RunFanVoteA();
    uint32_t listed = 0;
    for (uint16_t h : Horses(kDomestic)) {
        if (IsSelectedEntrant(h)) {
            ++listed;
        } else {
            EXPECT_FALSE(Plans(h, kFanVoteRaceA) && !IsPlayerHorse(h)) << h;
        }
    }
    EXPECT_GT(listed, 0u);
    EXPECT_LE(listed, GetRaceFieldSize(RaceCodeToIndex(kFanVoteRaceA)));

    uint16_t topIds[3], firstIds[10], wins[10];
    uint32_t topVotes[3], topPositions[3], firstVotes[10];
    uint8_t states[10];
    GetFanVoteLeaders(kFanVoteRaceA, topIds, topVotes, topPositions, firstIds, firstVotes, states, wins, 1);
    for (uint32_t k = 0; k < 3; ++k)
        if (topIds[k] < 10000) {
            EXPECT_TRUE(IsSelectedEntrant(topIds[k]));
            EXPECT_EQ(topVotes[k], GetFanVotes(topIds[k], kFanVoteRaceA) * 10);
        }
    for (uint32_t k = 0; k < 10; ++k)
        if (firstIds[k] < 10000) {
            EXPECT_EQ(states[k], IsSelectedEntrant(firstIds[k]) ? 1 : 0);
        }
    GetFanVoteLeaders(kFanVoteRaceA, topIds, topVotes, topPositions, firstIds, firstVotes, states, wins, 0);
    EXPECT_EQ(topIds[0], firstIds[0]);
    EXPECT_EQ(topVotes[0], firstVotes[0]);
    EXPECT_EQ(topPositions[1], 1u);
}

// Foreign pre-entries that fill the field leave no place to the vote.
TEST_F(SpecialRaces, ForeignPreEntriesFillTheField)
{
    const uint32_t field = GetRaceFieldSize(RaceCodeToIndex(kFanVoteRaceB));
    EXPECT_EQ(FanVotePlaces(kFanVoteRaceB, field), 0u);
    EXPECT_EQ(FanVotePlaces(kFanVoteRaceB, field + 3), 0u);
    EXPECT_EQ(FanVotePlaces(kFanVoteRaceB, 2), field - 2);
    SetWeekIndex(49);
    ClearSelectedEntrants();
    RunFanVote(kFanVoteRaceB, field);
    for (uint16_t h : Horses(kDomestic)) EXPECT_FALSE(IsSelectedEntrant(h)) << h;
}

// The international invitees: list 3 and list 4 hold foreign and local-track horses planning
// their races, never the player's.
TEST_F(SpecialRaces, InternationalInvitees)
{
    SetWeekIndex(45);
    SelectOverseasInvitees();
    uint32_t sunday = 0, saturday = 0;
    for (uint32_t i = 0; i < kRaceRightEntries; ++i) {
        const uint32_t h = GetRaceRightEntry(i);
        if (h >= 10000 || (!IsSelectedEntrant(h) && !IsSelectedEntrantB(h))) continue;
        EXPECT_GE(h, 2900u);
        EXPECT_FALSE(IsPlayerHorse(h));
        if (IsSelectedEntrant(h)) sunday += Plans(h, kInternationalRace);
        if (IsSelectedEntrantB(h)) saturday += Plans(h, kInternationalDirtRace);
    }
    EXPECT_GT(sunday, 0u);
    EXPECT_GT(saturday, 0u);
}
