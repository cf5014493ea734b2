// The special races' entrants on the generated world in auto-advance: the race-record
// invitation's points, its domestic invitee and foreign groups, the withdrawal; the fan votes'
// steps, places and entries, the entry chances and the leaders; the international invitees.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/calendar.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/trainers.h"
#include "framework/random.h"
#include "game/entry_world.h"
#include "game/special_race_screens.h"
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
    // The points list led by a horse of the player (120 points) and a computer owner's horse (65
    // points), both aged 6, graded winners in their stables; every other candidate has fewer.
    void MakePointsLeaders(uint16_t& player, uint16_t& rival);
    // The group's candidates for the points invitation made `dirtCount` horses of dirt (the first
    // of both surfaces) and `turfCount` turf horses with earnings rising in their order, all in
    // their stables and staying 2000 metres; the group's other horses aged 5 or more are at
    // pasture, and no horse of the group plans the race.
    void ArrangeForeignCandidates(uint32_t flags, uint32_t dirtCount, uint32_t turfCount, std::vector<uint16_t>& dirt,
                                  std::vector<uint16_t>& turf);
};

constexpr uint32_t kDomesticFlags = 1u << 31 | 1u << 29 | 1u << 28;
constexpr uint32_t kGroupA = kQueryDetailedHorses | 1u << 27, kGroupB = kQueryDetailedHorses | 1u << 26;
constexpr uint32_t kAge4Up = 1u << 18 | 1u << 17, kAge5Up = 1u << 17;
constexpr uint32_t kNoHorse = 10000;
constexpr uint32_t kTurf = 0, kBoth = 1, kDirt = 2;
// The big dirt races of the points and a graded central dirt race besides them (WeekIndex 24).
constexpr uint32_t kDirtA = 395, kDirtB = 2010, kDirtC = 1590, kGradedDirt = 663;

// One finish of a horse: the race (a RaceId), the place and how many racing ages ago.
struct Finish {
    uint32_t race, place, yearsAgo;
};

// The horse's history made the finishes, newest first: each result holds the horse at its
// place and links to the next finish.
void GiveFinishes(uint32_t horse, const std::vector<Finish>& finishes)
{
    const uint32_t age = GetRaceHorseAge(horse);
    uint16_t newer = kRaceCodeNone;
    const Finish* newerFinish = nullptr;
    for (const Finish& f : finishes) {
        uint16_t code = GetRaceCode(f.race);
        SetRaceCodeAge(code, age - f.yearsAgo);
        SetResultHorse(code, f.place, f.yearsAgo, horse);
        if (newerFinish)
            SetResultPrevRace(newer, newerFinish->place, newerFinish->yearsAgo, code);
        else
            SetRaceHorseLastRace(horse, code);
        newer = code;
        newerFinish = &f;
    }
    if (newerFinish)
        SetResultPrevRace(newer, newerFinish->place, newerFinish->yearsAgo, kRaceCodeNone);
    else
        ClearRaceHorseLastRace(horse);
}

// The first n horses of the id range aged minAge..maxAge, not the player's, made ready to race.
std::vector<uint16_t> ComputerHorses(uint32_t first, uint32_t last, uint32_t n, uint32_t minAge, uint32_t maxAge = 10)
{
    auto horses = PickHorses(first, last, n, [minAge, maxAge](uint32_t h) {
        return GetRaceHorseAge(h) >= minAge && GetRaceHorseAge(h) <= maxAge && !IsPlayerHorse(h);
    });
    for (uint16_t h : horses) MakeRaceReady(h);
    return horses;
}

void SetSurface(uint32_t horse, uint32_t surface) { SetAbilitySurfaceAptitude(GetRaceHorseAbilityId(horse), surface); }

// Best distance 1000 + 200 x code, spread 200 x spread.
void SetDistance(uint32_t horse, uint32_t code, uint32_t spread)
{
    SetAbilityDistanceCode(GetRaceHorseAbilityId(horse), code);
    SetAbilitySpreadCode(GetRaceHorseAbilityId(horse), spread);
}

void SetTrainer(uint32_t trainer, uint32_t conditionType, uint32_t skill1)
{
    g_TrainerTable.Set(trainer, kTrainerConditionType, conditionType);
    g_TrainerTable.Set(trainer, TrainerSkillField(1), skill1);
}

// Who the points invitation goes to.
enum class Invitee { Player, Rival, Nobody };

constexpr uint16_t kSourceRaces[] = {0xB018, 0xB058, 0x8198, 0x9DB8, 0x7438};

// This year's result of the race: the horses in order.
void SetResult(uint16_t race, const std::vector<uint16_t>& horses)
{
    ClearResultRecord(race, 0);
    for (uint32_t i = 0; i < horses.size(); ++i) SetResultHorse(race, i, 0, horses[i]);
    SetResultRunnerCount(race, 0, uint32_t(horses.size()));
}

// An open-class horse of turf or both surfaces aged 4 or more that stays 2000 metres.
bool IsSundayFiller(uint32_t h)
{
    return GetRaceHorseClass(h) == 6 && GetRaceHorseSurfaceAptitude(h) != kDirt && GetRaceHorseAge(h) >= 4 &&
           GetRaceHorseBestDistance(h) + GetRaceHorseDistanceSpread(h) >= 2000;
}

enum class Source { Run, NotRun, Away, OtherGroup };

void SpecialRaces::MakePointsLeaders(uint16_t& player, uint16_t& rival)
{
    const auto two = PickHorses(0, 2899, 2, [](uint32_t h) {
        return GetRaceHorseAge(h) >= 5 && GetRaceHorseOwner(h) < kOwnerNone && !IsPlayerHorse(h);
    });
    ASSERT_EQ(two.size(), 2u);
    player = two[0];
    rival = two[1];
    for (uint16_t h : two) {
        MakeRaceReady(h);
        SetRaceHorseAgeField(h, 3);
        SetRaceHorseBestClassOlder(h, 3);
    }
    GiveFinishes(player, {{kDirtC, 0, 0}, {kGradedDirt, 0, 0}, {kDirtA, 2, 0}, {kDirtA, 0, 1}, {kDirtB, 1, 1}, {kDirtC, 0, 1},
                         {kDirtB, 0, 2}});
    GiveFinishes(rival, {{kDirtC, 1, 0}, {kDirtA, 1, 1}, {kDirtB, 0, 1}});
    ASSERT_EQ(GetDirtRacePoints(player), 120u);
    ASSERT_EQ(GetDirtRacePoints(rival), 65u);
    GivePlayerHorse(player);
    for (uint16_t h : Horses(kDomesticFlags | kAge5Up))
        if (h != player && h != rival && IsRaceHorseGradedWinner2(h) && GetRaceHorsePlace(h) == 0) {
            ASSERT_LT(GetDirtRacePoints(h), 65u) << h;
        }
}

void SpecialRaces::ArrangeForeignCandidates(uint32_t flags, uint32_t dirtCount, uint32_t turfCount,
                                            std::vector<uint16_t>& dirt, std::vector<uint16_t>& turf)
{
    for (uint16_t h : Horses(flags))
        if (Plans(h, kPointsInviteRace)) ClearRaceHorseNextRace(h);
    const auto older = Horses(flags | kAge5Up);
    ASSERT_GE(older.size(), dirtCount + turfCount);
    for (size_t i = 0; i < older.size(); ++i) {
        const uint16_t h = older[i];
        if (i >= dirtCount + turfCount) {
            SetRaceHorsePlace(h, 1);
            continue;
        }
        MakeRaceReady(h);
        SetDistance(h, 5, 0);
        if (i < dirtCount) {
            SetSurface(h, i == 0 ? kBoth : kDirt);
            dirt.push_back(h);
        } else {
            SetSurface(h, kTurf);
            SetRaceHorseTotalEarnings(h, 1000 + 100 * uint32_t(turf.size()));
            turf.push_back(h);
        }
    }
}

}  // namespace

// First and second places of the three big dirt races, the graded dirt bonus, the 52 weeks.
TEST_F(SpecialRaces, DirtRacePoints)
{
    struct Case {
        uint32_t id, place, points;
    };
    const Case cases[] = {{395, 0, 45}, {395, 1, 20}, {2010, 0, 35}, {2010, 1, 15},
                          {1590, 0, 55}, {1590, 1, 10}, {1590, 2, 0},  {395, 2, 0},
                          {kGradedDirt, 0, 5}, {kGradedDirt, 1, 0}, {828, 0, 0}};  // 828: a turf G1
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
    for (uint16_t h : Horses(kDomesticFlags))
        if (Plans(h, kPointsInviteRace)) ChooseNextRace(h, 1);
    SelectPointsInvitee();
    for (uint16_t h : Horses(kDomesticFlags))
        if (Plans(h, kPointsInviteRace)) {
            EXPECT_GE(GetRaceHorseOwner(h), kOwnerNone) << h;
        }
}

// A computer horse that planned the race gets another; one that planned another keeps it.
TEST_F(SpecialRaces, WithdrawFromRace)
{
    for (uint16_t h : Horses(kDomesticFlags)) {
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

// The points of a horse's own finishes: this year's races and last year's from WeekIndex 8 on,
// first and second places; races two racing ages ago never count.
TEST_F(SpecialRaces, DirtRacePointsOfAHistory)
{
    struct Case {
        Finish finish;
        uint32_t points;
    };
    const Case cases[] = {
        {{kDirtC, 0, 0}, 55},      {{kDirtC, 1, 0}, 10},      {{kDirtC, 0, 1}, 0},  // last year's in WeekIndex 7
        {{kDirtA, 0, 1}, 45},      {{kDirtA, 2, 1}, 0},       {{kDirtB, 1, 1}, 15},
        {{kDirtB, 0, 2}, 0},       {{kGradedDirt, 0, 0}, 5},  {{kGradedDirt, 1, 0}, 0},
    };
    const auto horses = ComputerHorses(0, 2899, uint32_t(std::size(cases)), 5);
    ASSERT_EQ(horses.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SetRaceHorseAgeField(horses[i], 3);
        GiveFinishes(horses[i], {c.finish});
        EXPECT_EQ(GetDirtRacePoints(horses[i]), c.points) << c.finish.race << " " << c.finish.place << " " << c.finish.yearsAgo;
    }
}

// In auto-advance the settings answer the invitation: willingness 2 yes; 1 when the trainer
// grades condition (type not 0) and speed x 10 / skill reaches 50; a skill of 0 and
// willingness 0 no.
TEST_F(SpecialRaces, PlayerInvitationAnsweredBySettings)
{
    const auto horses = ComputerHorses(0, 2899, 1, 4);
    ASSERT_EQ(horses.size(), 1u);
    const uint16_t h = horses[0];
    GivePlayerHorse(h);
    constexpr uint32_t kTrainer = 5;
    SetRaceHorseTrainer(h, kTrainer);
    struct Case {
        uint32_t willing, type, skill, speed;
        bool yes;
    };
    const Case cases[] = {
        {2, 0, 0, 10, true},   {1, 1, 8, 40, true},    {1, 2, 10, 50, true}, {1, 3, 8, 39, false},
        {1, 0, 10, 100, false}, {1, 1, 0, 100, false}, {0, 2, 1, 100, false},
    };
    for (const Case& c : cases) {
        SetOwnerPrefOverseasRacing(kPlayerOwner, c.willing);
        SetTrainer(kTrainer, c.type, c.skill);
        SetRaceHorseSpeed(h, c.speed);
        EXPECT_EQ(AskPlayerInvitation(h), c.yes) << c.willing << " " << c.type << " " << c.skill << " " << c.speed;
    }
}

// The player's horse leading the points list is asked first; declined, the rival behind it is
// invited unless its owner will not travel: then it keeps the race it had planned, or loses
// the invitation race when that was it. Every other domestic horse is withdrawn, and in
// auto-advance nothing is said.
TEST_F(SpecialRaces, PointsInvitationOfTheLeaders)
{
    SetWeekIndex(8);
    uint16_t player = 0, rival = 0;
    MakePointsLeaders(player, rival);
    if (HasFatalFailure()) return;
    const uint32_t slot = ManagedHorseSlot(player), owner = GetRaceHorseOwner(rival);
    const auto others = ComputerHorses(0, 2899, 3, 4, 4);
    constexpr uint16_t kOther = kFanVoteRaceA;
    struct Case {
        const char* what;
        uint32_t playerWilling, ownerWilling;
        uint16_t rivalPlanned;
        Invitee invitee;
    };
    const Case cases[] = {
        {"player accepts", 2, 1, kOther, Invitee::Player},
        {"player declines", 0, 2, kOther, Invitee::Rival},
        {"owner declines", 0, 0, kOther, Invitee::Nobody},
        {"owner declines the planned race", 0, 0, kPointsInviteRace, Invitee::Nobody},
    };
    for (const Case& c : cases) {
        SetOwnerPrefOverseasRacing(kPlayerOwner, c.playerWilling);
        SetOwnerPrefOverseasRacing(owner, c.ownerWilling);
        // A declining player had planned the race.
        if (c.invitee != Invitee::Player) InsertManagedHorsePlannedRace(slot, kPointsInviteRace);
        PlanRace(rival, c.rivalPlanned);
        for (uint16_t h : others) PlanRace(h, kPointsInviteRace);
        DialogueRecorder recorder;
        SelectPointsInvitee();
        EXPECT_TRUE(recorder.texts.empty()) << c.what << recorder.All();
        EXPECT_EQ(IsRaceInManagedHorsePlan(slot, kPointsInviteRace) != 0, c.invitee == Invitee::Player) << c.what;
        EXPECT_EQ(Plans(rival, kPointsInviteRace), c.invitee == Invitee::Rival) << c.what;
        if (c.invitee != Invitee::Rival && c.rivalPlanned == kOther) {
            EXPECT_TRUE(Plans(rival, kOther)) << c.what;
        }
        uint32_t planning = 0;
        for (uint16_t h : Horses(kDomesticFlags)) planning += !IsPlayerHorse(h) && Plans(h, kPointsInviteRace);
        EXPECT_EQ(planning, c.invitee == Invitee::Rival ? 1u : 0u) << c.what;
    }
}

// Only the player's horse is listed and the player declines: nobody domestic is invited, and
// every domestic horse that had planned the race is withdrawn from it.
TEST_F(SpecialRaces, PointsInvitationWithoutQualifiedHorse)
{
    SetWeekIndex(8);
    uint16_t player = 0, rival = 0;
    MakePointsLeaders(player, rival);
    if (HasFatalFailure()) return;
    for (uint16_t h : Horses(kDomesticFlags | kAge5Up))
        if (h != player) SetRaceHorsePlace(h, 1);
    const auto others = ComputerHorses(0, 2899, 3, 4, 4);
    for (uint16_t h : others) PlanRace(h, kPointsInviteRace);
    SetOwnerPrefOverseasRacing(kPlayerOwner, 0);
    InsertManagedHorsePlannedRace(ManagedHorseSlot(player), kPointsInviteRace);
    SelectPointsInvitee();
    EXPECT_FALSE(IsRaceInManagedHorsePlan(ManagedHorseSlot(player), kPointsInviteRace));
    EXPECT_EQ(CountPlanning(0, 2899, kPointsInviteRace), 0u);
}

// The foreign groups: fewer than 20 horses of dirt are topped up with the richest turf horses
// (the poorer never go); with fewer candidates in all than a group sends (6 of the second
// group, 5 of the first) exactly those go.
TEST_F(SpecialRaces, PointsInvitationForeignGroups)
{
    SetWeekIndex(8);
    struct Group {
        uint32_t first, last, flags, base, dirt, turf;
    };
    struct Case {
        Group b, a;
    };
    const Case cases[] = {
        {{3700, 4499, kGroupB, 6, 3, 20}, {2900, 3699, kGroupA, 5, 2, 2}},
        {{3700, 4499, kGroupB, 6, 4, 1}, {2900, 3699, kGroupA, 5, 3, 20}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<uint16_t>> dirt, turf;
        for (const Group& g : {c.b, c.a}) {
            dirt.emplace_back();
            turf.emplace_back();
            ArrangeForeignCandidates(g.flags, g.dirt, g.turf, dirt.back(), turf.back());
            if (HasFatalFailure()) return;
        }
        SelectPointsInvitee();
        size_t k = 0;
        for (const Group& g : {c.b, c.a}) {
            const auto& d = dirt[k];
            const auto& t = turf[k++];
            const size_t taken = std::min<size_t>(t.size(), 20 - d.size());  // the richest, last in t
            std::vector<uint16_t> places(d);
            places.insert(places.end(), t.end() - taken, t.end());
            uint32_t invited = 0, turfInvited = 0;
            for (uint32_t h = g.first; h <= g.last; ++h) {
                if (!Plans(h, kPointsInviteRace)) continue;
                ++invited;
                EXPECT_NE(std::find(places.begin(), places.end(), h), places.end()) << h;
                turfInvited += std::find(t.begin(), t.end(), h) != t.end();
            }
            if (places.size() <= g.base) {
                EXPECT_EQ(invited, places.size()) << g.first;
            } else {
                EXPECT_GE(invited, g.base) << g.first;
                EXPECT_LE(invited, g.base + 2) << g.first;
                EXPECT_GT(turfInvited, 0u) << g.first;
            }
        }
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
        {105, 1, 2, 100}, {65, 1, 0, 0}, {55, 1, 1, 0}, {60, 2, 2, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FanVoteEntryChance(c.condition, c.trend, c.type), c.chance) << c.condition << " " << c.trend << " " << c.type;
}

// A four-year-old loses a fifth of its votes in the first vote only.
TEST_F(SpecialRaces, FanVotesOfAFourYearOld)
{
    for (uint16_t h : Horses(kDomesticFlags | 1u << 18)) {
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
    for (uint16_t h : Horses(kDomesticFlags)) {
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

// Foreign pre-entries that fill the field leave no place to the vote: they are in list 3, no
// domestic horse is, and the domestic horses that planned the race are withdrawn.
TEST_F(SpecialRaces, ForeignPreEntriesFillTheField)
{
    const uint32_t field = GetRaceFieldSize(RaceCodeToIndex(kFanVoteRaceB));
    EXPECT_EQ(FanVotePlaces(kFanVoteRaceB, field), 0u);
    EXPECT_EQ(FanVotePlaces(kFanVoteRaceB, field + 3), 0u);
    EXPECT_EQ(FanVotePlaces(kFanVoteRaceB, 2), field - 2);
    SetWeekIndex(49);
    for (uint16_t h : Horses(1u << 27 | 1u << 26 | 1u << 25 | 1u << 24))
        if (Plans(h, kFanVoteRaceB)) ClearRaceHorseNextRace(h);
    const auto foreign = ComputerHorses(2900, 4499, field, 4);
    ASSERT_EQ(foreign.size(), field);
    for (uint16_t h : foreign) PlanRace(h, kFanVoteRaceB);
    const auto domestic = ComputerHorses(0, 2899, 3, 4);
    for (uint16_t h : domestic) PlanRace(h, kFanVoteRaceB);
    RunFanVoteB();
    for (uint16_t h : foreign) EXPECT_TRUE(IsSelectedEntrant(h)) << h;
    for (uint16_t h : Horses(kDomesticFlags)) EXPECT_FALSE(IsSelectedEntrant(h)) << h;
    for (uint16_t h : domestic) EXPECT_FALSE(Plans(h, kFanVoteRaceB)) << h;
}

// The votes step by step, each step rounded down: (class earnings / 2 + this year's earnings)
// x reputation / 20, then a fifth off for dirt, for a longest distance below 1800, for age 4
// in the first vote only and for an ailing horse.
TEST_F(SpecialRaces, FanVotesStepByStep)
{
    const auto horses = ComputerHorses(0, 2899, 1, 4);
    ASSERT_EQ(horses.size(), 1u);
    const uint16_t h = horses[0];
    GiveFinishes(h, {});
    ASSERT_EQ(GetRaceHorseYearEarnings(h), 0u);
    SetRaceHorseClassEarnings(h, 123457);
    SetRaceHorseReputation(h, 77);
    struct Case {
        uint32_t surface, distance, spread, age;
        uint16_t race;
        bool ailing;
        uint32_t votes;
    };
    // 61728 x 77 / 20 = 237652, then 190121, 152096, 121676, 97340.
    const Case cases[] = {
        {kTurf, 5, 0, 5, kFanVoteRaceA, false, 237652}, {kBoth, 5, 0, 5, kFanVoteRaceA, false, 237652},
        {kDirt, 5, 0, 5, kFanVoteRaceA, false, 190121}, {kTurf, 3, 1, 5, kFanVoteRaceA, false, 237652},
        {kTurf, 3, 0, 5, kFanVoteRaceA, false, 190121}, {kTurf, 5, 0, 4, kFanVoteRaceA, false, 190121},
        {kTurf, 5, 0, 4, kFanVoteRaceB, false, 237652}, {kTurf, 5, 0, 5, kFanVoteRaceA, true, 190121},
        {kDirt, 5, 0, 5, kFanVoteRaceB, true, 152096},  {kDirt, 3, 0, 4, kFanVoteRaceB, true, 121676},
        {kDirt, 3, 0, 4, kFanVoteRaceA, true, 97340},
    };
    for (const Case& c : cases) {
        SetSurface(h, c.surface);
        SetDistance(h, c.distance, c.spread);
        SetRaceHorseAgeField(h, c.age - 3);
        SetRaceHorseAilment(h, c.ailing ? 2 : 0);
        SetRaceHorseRestWeeks(h, c.ailing ? 3 : 0);
        EXPECT_EQ(GetFanVotes(h, c.race), c.votes) << c.surface << " " << c.distance << " " << c.spread << " " << c.age
                                                   << " " << c.race << " " << c.ailing;
    }
    // This year's prize money counts whole.
    SetRaceHorseAgeField(h, 2);
    SetRaceHorseAilment(h, 0);
    SetSurface(h, kTurf);
    SetDistance(h, 5, 0);
    GiveFinishes(h, {{kGradedDirt, 0, 0}});
    const uint32_t year = GetRaceHorseYearEarnings(h);
    ASSERT_GT(year, 0u);
    EXPECT_EQ(GetFanVotes(h, kFanVoteRaceA), (61728 + year) * 77 / 20);
}

// With 50 open-class horses aged 4 or more only they are listed; with 49 every domestic horse of
// that age is. Most votes first, equal votes in ascending ids.
TEST_F(SpecialRaces, FanVoteListByOpenClassCount)
{
    SetWeekIndex(23);
    const auto older = Horses(kDomesticFlags | kAge4Up);
    ASSERT_GT(older.size(), 60u);
    auto list = std::make_unique<FanVoteList>();
    for (uint32_t open : {50u, 49u}) {
        for (size_t i = 0; i < older.size(); ++i) SetRaceHorseClass(older[i], i < open ? 6 : 5);
        BuildFanVoteList(kFanVoteRaceA, 10, *list);
        EXPECT_EQ(list->count, open >= kFanVoteShown ? open : older.size()) << open;
        uint32_t listedOpen = 0;
        for (uint32_t i = 0; i < list->count; ++i) {
            listedOpen += GetRaceHorseClass(list->ids[i]) == 6;
            if (i == 0) continue;
            EXPECT_TRUE(list->votes[i - 1] > list->votes[i] ||
                        (list->votes[i - 1] == list->votes[i] && list->ids[i - 1] < list->ids[i]))
                << i;
        }
        EXPECT_EQ(listedOpen, open);
    }
}

// A computer horse enters unless unavailable (state 0), also beyond the places; its next race
// becomes the vote's race unless it plans an earlier G1, which it keeps.
TEST_F(SpecialRaces, VotedEntryOfAComputerHorse)
{
    SetWeekIndex(23);
    constexpr uint16_t kEarlierG1 = 0x6018, kLaterG1 = 0x7018;
    ASSERT_TRUE(IsRaceG1(RaceCodeToIndex(kEarlierG1)));
    ASSERT_TRUE(IsRaceG1(RaceCodeToIndex(kLaterG1)));
    const auto horses = ComputerHorses(0, 2899, 1, 4);
    ASSERT_EQ(horses.size(), 1u);
    const uint16_t h = horses[0];
    struct Case {
        uint32_t state;
        uint16_t planned;
        bool enters;
        uint16_t after;
    };
    const Case cases[] = {
        {0, kLaterG1, false, kLaterG1},      {1, kRaceCodeNone, true, kFanVoteRaceA}, {2, kLaterG1, true, kFanVoteRaceA},
        {1, kEarlierG1, true, kEarlierG1},   {1, kLaterG1, true, kFanVoteRaceA},
    };
    for (const Case& c : cases) {
        PlanRace(h, c.planned);
        EXPECT_EQ(DecideVotedEntry(h, kFanVoteRaceA, c.state, 0), c.enters) << c.state << " " << c.planned;
        EXPECT_EQ(ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(h))), c.after) << c.state << " " << c.planned;
    }
}

// In auto-advance the player's horse enters by the settings, its plan unchanged: never at
// pasture, abroad, with an overseas next race or coming home within 2 weeks, nor as the fifth;
// always with the race in its plan; otherwise by the entry chance of its condition.
TEST_F(SpecialRaces, VotedEntryOfAPlayersHorse)
{
    SetWeekIndex(23);
    const auto horses = ComputerHorses(0, 2899, 1, 4);
    ASSERT_EQ(horses.size(), 1u);
    const uint16_t h = horses[0];
    const uint32_t slot = GivePlayerHorse(h);
    constexpr uint32_t kTrainer = 5;
    SetRaceHorseTrainer(h, kTrainer);
    constexpr uint16_t kOverseas = 0x7018;
    struct Case {
        const char* what;
        uint32_t place, travelWeeks;
        bool overseasNext, inPlan;
        uint32_t type, entering;
        bool enters;
    };
    const Case cases[] = {
        {"planned", 0, 0, false, true, 3, 0, true},
        {"at pasture", 1, 0, false, true, 2, 0, false},
        {"abroad", 2, 0, false, true, 2, 0, false},
        {"overseas next race", 0, 0, true, false, 2, 0, false},
        {"home in 2 weeks", 0, 2, false, true, 2, 0, false},
        {"home in 3 weeks", 0, 3, false, true, 3, 0, true},
        {"unplanned, never", 0, 0, false, false, 3, 0, false},
        {"unplanned, sure", 0, 0, false, false, 2, 0, true},
        {"fifth", 0, 0, false, true, 2, 4, false},
    };
    for (const Case& c : cases) {
        MakeRaceReady(h);
        SetRaceHorseCondition(h, 100);
        SetTrainer(kTrainer, c.type, 5);
        ClearPlannedRaces(slot);
        if (c.inPlan) InsertManagedHorsePlannedRace(slot, kFanVoteRaceA);
        if (c.overseasNext) PlanRace(h, kOverseas);
        SetRaceHorsePlace(h, c.place);
        SetRaceHorseTravelDirection(h, c.travelWeeks ? 2 : 0);
        SetRaceHorseTravelWeeks(h, c.travelWeeks);
        ASSERT_EQ(IsRaceInManagedHorsePlan(slot, kFanVoteRaceA) != 0, c.inPlan) << c.what;
        EXPECT_EQ(DecideVotedEntry(h, kFanVoteRaceA, 2, c.entering), c.enters) << c.what;
        EXPECT_EQ(IsRaceInManagedHorsePlan(slot, kFanVoteRaceA) != 0, c.inPlan) << c.what;
    }
}

// Three places: the leader, unavailable, is passed over and the player's second, at pasture,
// declines; the next three in vote order take the places, two of them beyond the first three
// positions, and nothing is said.
TEST_F(SpecialRaces, FanVotePassesOverTheUnavailableAndTheDeclined)
{
    SetWeekIndex(23);
    const uint32_t field = GetRaceFieldSize(RaceCodeToIndex(kFanVoteRaceA));
    auto list = std::make_unique<FanVoteList>();
    BuildFanVoteList(kFanVoteRaceA, 3, *list);
    ASSERT_GE(list->count, 6u);
    const std::vector<uint16_t> top(list->ids, list->ids + 6);
    for (uint16_t h : top) ASSERT_FALSE(IsPlayerHorse(h));
    SetRaceHorsePlace(top[0], 1);
    GivePlayerHorse(top[1]);
    SetRaceHorsePlace(top[1], 1);
    for (size_t i = 2; i < top.size(); ++i) {
        SetRaceHorsePlace(top[i], 0);
        SetRaceHorseTravelWeeks(top[i], 0);
        ClearRaceHorseNextRace(top[i]);
    }
    BuildFanVoteList(kFanVoteRaceA, 3, *list);
    ASSERT_TRUE(std::equal(top.begin(), top.end(), list->ids));
    const uint8_t states[] = {0, 2, 1, 1, 1, 2};
    ASSERT_TRUE(std::equal(std::begin(states), std::end(states), list->states));

    ClearSelectedEntrants();
    DialogueRecorder recorder;
    RunFanVote(kFanVoteRaceA, field - 3);
    EXPECT_TRUE(recorder.texts.empty()) << recorder.All();
    for (size_t i = 0; i < top.size(); ++i) {
        const bool enters = i >= 2 && i <= 4;
        EXPECT_EQ(IsSelectedEntrant(top[i]) != 0, enters) << i;
        EXPECT_EQ(Plans(top[i], kFanVoteRaceA), enters) << i;
    }
    uint32_t entered = 0;
    for (uint16_t h : Horses(kDomesticFlags)) entered += IsSelectedEntrant(h);
    EXPECT_EQ(entered, 3u);
}

// The player's five best-voted horses all plan the race: the first four enter, the fifth is
// withdrawn from its plan and the next horse in vote order takes its place.
TEST_F(SpecialRaces, FanVoteEntersFourOfThePlayersHorses)
{
    SetWeekIndex(23);
    auto list = std::make_unique<FanVoteList>();
    BuildFanVoteList(kFanVoteRaceA, 10, *list);
    ASSERT_GE(list->count, 6u);
    const std::vector<uint16_t> top(list->ids, list->ids + 6);
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < 5; ++i) {
        const uint16_t h = top[i];
        ASSERT_FALSE(IsPlayerHorse(h));
        slots.push_back(GivePlayerHorse(h));
        SetRaceHorsePlace(h, 0);
        SetRaceHorseTravelDirection(h, 0);
        SetRaceHorseTravelWeeks(h, 0);
        ClearRaceHorseNextRace(h);
        InsertManagedHorsePlannedRace(slots.back(), kFanVoteRaceA);
        ASSERT_TRUE(IsRaceInManagedHorsePlan(slots.back(), kFanVoteRaceA));
    }
    ASSERT_GE(FanVotePlaces(kFanVoteRaceA, CountPreEnteredForeign(kFanVoteRaceA, false)), 6u);
    BuildFanVoteList(kFanVoteRaceA, 10, *list);
    ASSERT_NE(list->states[5], 0);
    RunFanVoteA();
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(IsSelectedEntrant(top[i]) != 0, i < 4) << i;
        EXPECT_EQ(IsRaceInManagedHorsePlan(slots[i], kFanVoteRaceA) != 0, i < 4) << i;
    }
    EXPECT_TRUE(IsSelectedEntrant(top[5]));
}

// The leaders before the vote: the first ten with votes x 60 / 100 and their vote states, the
// top three the first three, each named with its main win, its biggest (of the highest grade it
// won). After it: the raw votes with the states whether in list 3, and the top three only horses
// of list 3 among the first 50, with votes x 10.
TEST_F(SpecialRaces, FanVoteLeadersInterimAndFinal)
{
    SetWeekIndex(21);
    ClearSelectedEntrants();
    auto list = std::make_unique<FanVoteList>();
    BuildFanVoteList(kFanVoteRaceA, FanVotePlaces(kFanVoteRaceA, CountPreEnteredForeign(kFanVoteRaceA, false)), *list);
    ASSERT_GT(list->count, 55u);
    uint16_t topIds[3], firstIds[10], wins[10];
    uint32_t topVotes[3], topPositions[3], firstVotes[10];
    uint8_t states[10];
    GetFanVoteLeaders(kFanVoteRaceA, topIds, topVotes, topPositions, firstIds, firstVotes, states, wins, 0);
    for (uint32_t k = 0; k < 10; ++k) {
        EXPECT_EQ(firstIds[k], list->ids[k]) << k;
        EXPECT_EQ(firstVotes[k], uint32_t(uint64_t(list->votes[k]) * 60 / 100)) << k;
        EXPECT_EQ(states[k], list->states[k]) << k;
        EXPECT_EQ(wins[k], GetRaceHorseMainWin(list->ids[k])) << k;
        uint16_t all[16];
        BuildRaceHorseMainWins(list->ids[k], 16, all, nullptr, nullptr, nullptr, 0);
        for (uint16_t race : all) {
            if (race != 0xFFFF && wins[k] != 0xFFFF) {
                EXPECT_GE(GetRaceClass(wins[k]), GetRaceClass(race)) << k;
            }
        }
    }
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(topIds[k], list->ids[k]) << k;
        EXPECT_EQ(topVotes[k], firstVotes[k]) << k;
        EXPECT_EQ(topPositions[k], k);
    }

    for (uint32_t i : {1u, 4u, 55u}) AddSelectedEntrant(list->ids[i]);
    GetFanVoteLeaders(kFanVoteRaceA, topIds, topVotes, topPositions, firstIds, firstVotes, states, wins, 1);
    for (uint32_t k = 0; k < 10; ++k) {
        EXPECT_EQ(firstVotes[k], list->votes[k]) << k;
        EXPECT_EQ(states[k], k == 1 || k == 4 ? 1 : 0) << k;
    }
    const uint16_t expectIds[3] = {list->ids[1], list->ids[4], uint16_t(kNoHorse)};
    const uint32_t expectVotes[3] = {list->votes[1] * 10, list->votes[4] * 10, 0};
    const uint32_t expectPositions[3] = {1, 4, 0};
    for (uint32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(topIds[k], expectIds[k]) << k;
        EXPECT_EQ(topVotes[k], expectVotes[k]) << k;
        EXPECT_EQ(topPositions[k], expectPositions[k]) << k;
    }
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

// A source race gives one of its first three qualifying finishers (and with the pair rule one
// of the others) to its group's Sunday slots; not run this year, with its finishers away from
// their stables or all of the other group, it gives nobody and the open-class fillers supply
// the slots.
TEST_F(SpecialRaces, InternationalSourceRaces)
{
    SetWeekIndex(45);
    struct Case {
        uint16_t race;
        bool second;
        Source source;
        uint32_t fromTop, fromRest;
    };
    const Case cases[] = {
        {0x9DB8, true, Source::Run, 1, 1},         {0x7438, true, Source::Run, 1, 1},
        {0x9DB8, true, Source::NotRun, 0, 0},      {0x7438, true, Source::Away, 0, 0},
        {0x9DB8, true, Source::OtherGroup, 0, 0},  {0xB058, false, Source::Run, 1, 1},
        {0x8198, false, Source::Run, 1, 0},        {0xB058, false, Source::Away, 0, 0},
        {0x8198, false, Source::NotRun, 0, 0},     {0x8198, false, Source::OtherGroup, 0, 0},
    };
    for (const Case& c : cases) {
        for (uint16_t race : kSourceRaces) ClearResultRecord(race, 0);
        const uint32_t first = c.second ? 3700 : 2900, last = first + 799, slots = c.second ? 4 : 3;
        const bool other = c.source == Source::OtherGroup;
        const uint32_t from = other ? 6600 - first : first;  // the other group's first id
        const auto finishers = PickHorses(from, from + 799, 8, [](uint32_t h) { return GetRaceHorseAge(h) >= 4; });
        ASSERT_EQ(finishers.size(), 8u);
        for (uint16_t h : finishers) {
            SetRaceHorseClass(h, 5);  // never a filler
            SetRaceHorsePlace(h, c.source == Source::Away ? 2 : 0);
        }
        if (c.source != Source::NotRun) SetResult(c.race, finishers);
        SelectOverseasInvitees();
        uint32_t fromTop = 0, fromRest = 0, group = 0;
        for (size_t i = 0; i < finishers.size(); ++i) (i < 3 ? fromTop : fromRest) += IsSelectedEntrant(finishers[i]);
        for (uint32_t h = first; h <= last; ++h) {
            if (!IsSelectedEntrant(h)) continue;
            ++group;
            if (std::find(finishers.begin(), finishers.end(), h) == finishers.end()) {
                EXPECT_TRUE(IsSundayFiller(h)) << h;
            }
        }
        const std::string what = std::to_string(c.race) + " " + std::to_string(int(c.source));
        EXPECT_EQ(fromTop, c.fromTop) << what;
        EXPECT_EQ(fromRest, c.fromRest) << what;
        EXPECT_EQ(group, slots) << what;
    }
}

// A horse invited to the Sunday race is passed over in race 0xB018's result and among the
// dirt G1 winners for the Saturday race; the player's horse among them is never invited; in
// auto-advance no screen and no message shows.
TEST_F(SpecialRaces, InternationalSundayInviteeNotTakenForSaturday)
{
    SetWeekIndex(45);
    for (uint16_t race : kSourceRaces) ClearResultRecord(race, 0);
    std::vector<uint16_t> dirtG1(kYearRaceSlots + 1);
    dirtG1.resize(QueryRaces(1u << 27, nullptr, dirtG1.data()));
    for (uint16_t race : dirtG1)
        if (IsRaceDirt(RaceCodeToIndex(race)) && IsRaceG1(RaceCodeToIndex(race))) ClearResultRecord(race, 0);

    const auto group = ComputerHorses(2900, 3699, 4, 4);
    ASSERT_EQ(group.size(), 4u);
    const uint16_t sunday = group[0], top = group[1], rest = group[2], winner = group[3];
    for (uint16_t h : group) SetRaceHorseClass(h, 5);  // never a filler
    const auto domestic = ComputerHorses(0, 2899, 5, 4);
    ASSERT_EQ(domestic.size(), 5u);
    const uint16_t player = domestic[0];
    GivePlayerHorse(player);
    PlanRace(player, kFanVoteRaceB);
    const uint16_t playerNext = uint16_t(GetRaceHorseNextRace(player));

    SetResult(0xB058, {sunday, domestic[1], domestic[2], domestic[3], domestic[4]});
    SetResult(0xB018, {sunday, top, player, rest, domestic[1]});
    struct Won {
        uint16_t race, horse;
    };
    for (const Won& w : {Won{0x9C18, sunday}, Won{0xA018, winner}, Won{0xA418, player}})
        SetResult(w.race, {w.horse, domestic[1], domestic[2], domestic[3], domestic[4]});

    DialogueRecorder recorder;
    recorder.rightClickWindows = {kInviteeScreenId};
    SelectOverseasInvitees();
    EXPECT_TRUE(recorder.texts.empty()) << recorder.All();
    EXPECT_EQ(recorder.rightClicked, 0);

    EXPECT_TRUE(IsSelectedEntrant(sunday));
    EXPECT_TRUE(Plans(sunday, kInternationalRace));
    EXPECT_FALSE(IsSelectedEntrantB(sunday));
    for (uint16_t h : {top, rest, winner}) {
        EXPECT_TRUE(IsSelectedEntrantB(h)) << h;
        EXPECT_TRUE(Plans(h, kInternationalDirtRace)) << h;
    }
    EXPECT_FALSE(IsSelectedEntrant(player));
    EXPECT_FALSE(IsSelectedEntrantB(player));
    EXPECT_EQ(GetRaceHorseNextRace(player), playerNext);
}
