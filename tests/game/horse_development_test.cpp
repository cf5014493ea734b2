// The monthly development on the generated world: the debut quotas and weeks, the debut race
// choice's scores and ties, the November sweep, the foreign juveniles' records, the growth draws
// per type, the development floor, and the rules of the monthly growth one by one: the hot
// spring, the trainer's policy and the farm's courses.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/abilities.h"
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/table.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "framework/random.h"
#include "game/entry_world.h"
#include "game/horse_development.h"
#include "race/race_choice.h"
#include "support/season_checks.h"

namespace {

class Development : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetAutoAdvanceWeeks(5);
        SetWeekIndex(7);  // February's last week
    }
    // A domestic three-year-old before its stable: no next or last race, not entered.
    static uint32_t Newcomer(uint32_t skip = 0, uint32_t sex = 0)
    {
        const auto h = PickHorses(0, 2899, skip + 1, [sex](uint32_t x) {
            return GetRaceHorseAge(x) == 3 && !IsPlayerHorse(x) && GetRaceHorseSex(x) == sex && !IsForeignBredDomesticHorse(x);
        });
        const uint32_t horse = h.back();
        ClearRaceHorseNextRace(horse);
        ClearRaceHorseLastRace(horse);
        SetRaceHorseEnteredStable(horse, 0);
        SetRaceHorsePlace(horse, 1);
        return horse;
    }
};

}  // namespace

// Quotas in tenths: the east divides by 97, the west by 100, the local races add half of their
// weight to both; a tenths digit of 5 or more rounds up.
TEST_F(Development, DebutQuotasInTenths)
{
    const struct {
        uint32_t k0, k1, k2, east, west, eastQuota, westQuota;
    } cases[] = {
        {1, 0, 0, 146, 0, 2, 0},   // 1460 / 97 = 15 tenths
        {1, 0, 0, 145, 0, 1, 0},   // 14 tenths
        {0, 1, 0, 0, 50, 0, 1},    // 5 tenths
        {0, 1, 0, 0, 49, 0, 0},    // 4 tenths
        {0, 0, 2, 97, 100, 1, 1},  // 20 tenths halved
        {0, 0, 1, 97, 100, 1, 1},  // 10 halved to 5
        {3, 2, 4, 200, 300, 10, 12},
    };
    for (const auto& c : cases) {
        NewcomerRaces races;
        races.count[0] = c.k0, races.count[1] = c.k1, races.count[2] = c.k2;
        uint32_t east = 99, west = 99;
        DebutQuotas(races, c.east, c.west, &east, &west);
        EXPECT_EQ(east, c.eastQuota) << c.k0 << " " << c.k1 << " " << c.k2 << " " << c.east;
        EXPECT_EQ(west, c.westQuota) << c.k0 << " " << c.k1 << " " << c.k2 << " " << c.west;
    }
}

// February offers the local circuit's newcomer races only, of WeekIndex 23 and 24; every row's
// races are newcomer races of its two weeks, numbers 1..5, a meeting whose first week has no
// races of its kind giving those of its second.
TEST_F(Development, NewcomerRacesOfTheRows)
{
    const NewcomerRaces february = CollectNewcomerRaces(0);
    EXPECT_EQ(february.count[0], 0u);
    EXPECT_EQ(february.count[1], 0u);
    EXPECT_GT(february.count[2], 0u);
    for (uint16_t code : february.codes) {
        EXPECT_EQ(GetRaceCodeKind(code), uint32_t(kRaceKindLocal));
        const uint32_t w = GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code);
        EXPECT_TRUE(w == 23 || w == 24) << w;
    }
    for (uint32_t row = 0; row < 10; ++row) {
        const NewcomerRaces races = CollectNewcomerRaces(row);
        uint32_t perKind[3] = {};
        for (uint16_t code : races.codes) {
            const uint32_t kind = GetRaceCodeKind(code);
            ASSERT_LE(kind, 2u);
            ++perKind[kind];
            const int32_t first = DebutWeek(row, kind);
            const uint32_t w = GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code);
            EXPECT_TRUE(first >= 0 && (w == uint32_t(first) || w == uint32_t(first) + 1)) << row << " " << w;
            EXPECT_EQ(GetRaceClass(RaceCodeToIndex(code)), 0u);
            const uint32_t number = GetRaceCodeNumber(code);
            EXPECT_TRUE(number >= 1 && number <= 5);
        }
        for (uint32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(perKind[k], races.count[k]);
            // A first week without races of the kind still gives the second week's.
            const int32_t first = DebutWeek(row, k);
            if (first < 0) continue;
            const uint32_t w = uint32_t(first) + 1;
            if (!HasRacesOfKind(k, uint32_t(first) / 4, uint32_t(first) % 4) && HasRacesOfKind(k, w / 4, w % 4)) {
                EXPECT_GT(races.count[k], 0u) << "row " << row << " kind " << k;
            }
        }
    }
    EXPECT_EQ(DebutWeek(7, 2), -1);
    EXPECT_EQ(DebutWeek(10, 0), -1);
}

// A local meeting whose first week holds no races (its first Saturday slot empty) still gives
// the newcomer races of its second week.
TEST_F(Development, EmptyFirstWeekOfAMeeting)
{
    const NewcomerRaces before = CollectNewcomerRaces(0);  // February: the local weeks 23 and 24
    uint32_t second = 0;
    for (uint16_t code : before.codes) second += GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code) == 24;
    ASSERT_GT(second, 0u);
    ASSERT_LT(second, before.count[2]);
    // The calendar lives for the whole run: the week is put back at the end.
    uint8_t* week23 = g_RaceOpen.Data() + 23 * kOpenRecordSize;
    std::vector<uint8_t> kept(week23, week23 + kOpenRecordSize);
    for (uint32_t day = 0; day < 2; ++day)
        for (uint32_t number = 0; number <= 10; ++number)
            WriteField(week23, FieldAt(kOpenEntry, 2, OpenEntryIndex(kRaceKindLocal, day, number)), 0xFFFF);
    ASSERT_FALSE(HasRacesOfKind(kRaceKindLocal, 5, 3));
    const NewcomerRaces after = CollectNewcomerRaces(0);
    EXPECT_EQ(after.count[2], second);
    for (uint16_t code : after.codes) EXPECT_EQ(GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code), 24u);
    std::copy(kept.begin(), kept.end(), week23);
    EXPECT_EQ(CollectNewcomerRaces(0).codes, before.codes);
}

// The score: distance, surface, home kind, the room by the declared count and a filly's race;
// an equal score goes to the later race when RandomBelow (2) is not 0; a race with 5 declared
// is closed, and with every race closed the least declared one is taken.
TEST_F(Development, DebutRaceScoresAndTies)
{
    const NewcomerRaces all = CollectNewcomerRaces(4);  // June: weeks 40, 41 and the local 39, 40
    std::vector<uint16_t> local;
    for (uint16_t code : all.codes)
        if (GetRaceCodeKind(code) == kRaceKindLocal && GetRaceSexCondition(RaceCodeToIndex(code)) == 0) local.push_back(code);
    // Two races alike for any horse: the same distance and surface.
    std::vector<uint16_t> same;
    for (size_t i = 0; i < local.size() && same.empty(); ++i)
        for (size_t j = i + 1; j < local.size() && same.empty(); ++j) {
            const uint16_t a = RaceCodeToIndex(local[i]), b = RaceCodeToIndex(local[j]);
            if (GetRaceDistance(a) == GetRaceDistance(b) && GetRaceSurface(a) == GetRaceSurface(b)) same = {local[i], local[j]};
        }
    ASSERT_EQ(same.size(), 2u);
    NewcomerRaces two;
    two.codes = same;

    // The emptier race scores more.
    const uint32_t h = Newcomer();
    SetRaceDeclaredCount(same[0], 3);
    SetRaceDeclaredCount(same[1], 0);
    ASSERT_TRUE(ChooseDebutRace(h, 0, two));
    EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(h)), same[1]));
    EXPECT_EQ(GetRaceHorsePlace(h), 0u);
    EXPECT_EQ(HasRaceHorseEnteredStable(h), 1u);
    EXPECT_EQ(GetRaceDeclaredCount(same[1]), 1u);

    // A race with 5 declared is closed to the scored choice; with both closed the least declared.
    const uint32_t h2 = Newcomer(1);
    SetRaceDeclaredCount(same[0], 5);
    SetRaceDeclaredCount(same[1], 9);
    ASSERT_TRUE(ChooseDebutRace(h2, 0, two));
    EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(h2)), same[0]));

    // Equal scores: the draw (made only on the tie) decides.
    for (int trial = 0; trial < 6; ++trial) {
        const uint32_t x = Newcomer(2 + uint32_t(trial));
        for (uint16_t code : same) SetRaceDeclaredCount(code, 1);
        const uint32_t state = RandomGetSeed();
        const bool later = RandomBelow(2) != 0;
        RandomSeed(state);
        ASSERT_TRUE(ChooseDebutRace(x, 0, two));
        EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(x)), later ? same[1] : same[0]));
    }

    // Home kind 1 (west) is never given an east race, and a colt never a fillies' race.
    NewcomerRaces east;
    for (uint16_t code : all.codes)
        if (GetRaceCodeKind(code) == kRaceKindKanto) east.codes.push_back(code);
    if (!east.codes.empty()) {
        EXPECT_FALSE(ChooseDebutRace(Newcomer(9), 1, east));
    }
}

// The short table's room term: 15 below 5 declared, 1 at 6, 0 at 5 and 7; closed at 8.
TEST_F(Development, ShortDebutRaceByRoom)
{
    const NewcomerRaces all = CollectNewcomerRaces(4);
    std::vector<uint16_t> local;
    for (uint16_t code : all.codes)
        if (GetRaceCodeKind(code) == kRaceKindLocal && GetRaceSexCondition(RaceCodeToIndex(code)) == 0) local.push_back(code);
    ASSERT_GE(local.size(), 2u);
    const auto shorts = PickHorses(4500, 8099, 4, [](uint32_t x) { return GetRaceHorseAge(x) == 3; });
    ASSERT_EQ(shorts.size(), 4u);
    NewcomerRaces two;
    two.codes = {local[0], local[1]};
    const struct {
        uint32_t a, b;
        size_t taken;
    } cases[] = {{4, 6, 0}, {6, 5, 0}, {7, 6, 1}, {8, 7, 1}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& c = cases[i];
        // Only the room may differ: both races alike for the horse, or the test is moot.
        SetRaceDeclaredCount(local[0], c.a);
        SetRaceDeclaredCount(local[1], c.b);
        ClearRaceHorseNextRace(shorts[i]);
        SetRaceDeclaredCount(local[0], c.a);
        SetRaceDeclaredCount(local[1], c.b);
        ASSERT_TRUE(ChooseDebutRaceShort(shorts[i], 0, two));
        const uint16_t a = RaceCodeToIndex(local[0]), b = RaceCodeToIndex(local[1]);
        if (GetRaceDistance(a) == GetRaceDistance(b) && GetRaceSurface(a) == GetRaceSurface(b)) {
            EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(shorts[i])), local[c.taken])) << c.a << " " << c.b;
        }
    }
}

// November places every three-year-old left before its stable that a race admits.
TEST_F(Development, NovemberSweepsTheRest)
{
    SetWeekIndex(47);
    PlaceDebutHorses(9);
    const std::vector<std::string> failures = CheckDebutsAfterNovember();
    EXPECT_TRUE(failures.empty()) << failures.size() << " " << (failures.empty() ? "" : failures[0]);
}

// Starts by development rank, 4 down to none from rank 200; the fastest wins every start.
TEST_F(Development, ForeignJuvenileStartsByRank)
{
    const auto horses = PickHorses(2900, 3699, 5, [](uint32_t x) { return GetRaceHorseAge(x) == 3; });
    ASSERT_EQ(horses.size(), 5u);
    const struct {
        uint32_t rank, starts;
    } cases[] = {{0, 4}, {49, 4}, {50, 3}, {199, 1}, {200, 0}};
    for (size_t i = 0; i < 5; ++i) {
        const uint32_t h = horses[i];
        ClearRaceHorseTurfFinishes(h);
        ClearRaceHorseDirtFinishes(h);
        SetRaceHorseTotalEarnings(h, 0);
        SetRaceHorseClassEarnings(h, 0);
        GiveForeignJuvenileRecord(h, cases[i].rank, 0, 0);
        EXPECT_EQ(GetRaceHorseFinishCounts(h), cases[i].starts) << cases[i].rank;
        // The fastest horse's win chance is 100: every start a win, 300 each in the first group.
        uint32_t counts[4] = {};
        GetRaceHorseFinishCounts(h, counts);
        EXPECT_EQ(counts[0], cases[i].starts);
        EXPECT_EQ(GetRaceHorseTotalEarnings(h), 300 * cases[i].starts);
        EXPECT_EQ(HasRaceHorseEnteredStable(h), 1u);
        EXPECT_EQ(GetRaceHorsePlace(h), 0u);
    }
    // Speed rank 300 or more never wins: three failed draws, unplaced.
    const uint32_t slow = horses[0];
    ClearRaceHorseTurfFinishes(slow);
    ClearRaceHorseDirtFinishes(slow);
    GiveForeignJuvenileRecord(slow, 0, 300, 1);
    uint32_t counts[4] = {};
    GetRaceHorseFinishCounts(slow, counts);
    EXPECT_EQ(counts[3], 4u);
}

// The growth draws by type in their order, read off the generator beforehand: the reserve used
// and the development gained below 80 and in 80..89.
TEST_F(Development, GrowthDrawsPerType)
{
    const auto horses = PickHorses(0, 2899, 1, [](uint32_t x) { return GetRaceHorseAge(x) >= 4 && !IsPlayerHorse(x); });
    const uint32_t h = horses[0];
    MakeRaceReady(h);
    SetRaceHorseEnteredStable(h, 1);
    WriteField(TrainerRecord(GetRaceHorseTrainer(h)), kTrainerPolicy, 0);
    for (uint32_t type = 0; type < 4; ++type)
        for (uint32_t development : {50u, 85u}) {
            SCOPED_TRACE(::testing::Message() << "type " << type << " development " << development);
            SetRaceHorseGrowthType(h, type);
            SetRaceHorseGrowthReserve(h, 50);
            SetRaceHorseDevelopment(h, development);
            // What the draws will be: o and l by type, in the type's order.
            const uint32_t state = RandomGetSeed();
            uint32_t o = 0, l = 0;
            switch (type) {
            case 0: o = 2, l = 3; break;
            case 1: o = 1 + RandomBelow(2), l = 2 + RandomBelow(2); break;
            case 2: o = 1, l = 1 + RandomBelow(2); break;
            default: o = RandomBelow(2), l = 1 + RandomBelow(2); break;
            }
            RandomSeed(state);
            GrowRaceHorseMonthly(h);
            EXPECT_EQ(GetRaceHorseGrowthReserve(h), 50 - o);
            EXPECT_EQ(GetRaceHorseDevelopment(h), development + (development >= 80 ? l : o));
        }
}

// Without growth reserve the development falls each month, to 40 and no lower.
TEST_F(Development, DevelopmentFloorForty)
{
    const auto horses = PickHorses(0, 2899, 1, [](uint32_t x) { return GetRaceHorseAge(x) >= 4 && !IsPlayerHorse(x); });
    const uint32_t h = horses[0];
    MakeRaceReady(h);
    SetRaceHorseEnteredStable(h, 1);
    SetRaceHorseGrowthType(h, 0);  // early: falls 1 or 2 a month
    SetRaceHorseGrowthReserve(h, 0);
    SetRaceHorseDevelopment(h, 45);
    uint32_t last = 45;
    for (int month = 0; month < 12; ++month) {
        GrowRaceHorseMonthly(h);
        const uint32_t d = GetRaceHorseDevelopment(h);
        EXPECT_LE(d, last);
        EXPECT_GE(d, 40u);
        last = d;
    }
    EXPECT_EQ(last, 40u);
}

// The player's horses placed this month are listed after the secretary's word, unless
// auto-advance runs.
TEST_F(Development, PlayersDebutsListed)
{
    SetWeekIndex(47);
    const uint32_t mine = Newcomer(0);
    GivePlayerHorse(mine);
    for (bool autoAdvance : {true, false}) {
        SCOPED_TRACE(autoAdvance ? "auto-advance" : "the player's turn");
        SetAutoAdvanceWeeks(autoAdvance ? 5 : 0);
        SetRaceHorseEnteredStable(mine, 0);
        SetRaceHorsePlace(mine, 1);
        ClearRaceHorseNextRace(mine);
        DialogueRecorder recorder;
        recorder.onScreen = [&](const std::string&, Shown what) {
            if (what == Shown::List) recorder.SaveFrameSoon(std::string(FURLONGA_TEST_OUTPUT_DIR "/development_debut_list.png"), 1400);
        };
        PlaceDebutHorses(9);
        const std::vector<uint16_t>& placed = GetPlacedPlayerHorses();
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_EQ(placed[0], mine);
        EXPECT_TRUE(IsRaceCodeRegular(uint16_t(GetRaceHorseNextRace(mine))));
        EXPECT_EQ(recorder.Saw("今月デビューが決まった馬"), !autoAdvance) << recorder.All();
        EXPECT_EQ(recorder.shownLists, autoAdvance ? 0 : 1);
    }
}

namespace {

// One draw of RandomBelow(n) and the range it must fall in.
struct Draw {
    uint16_t n, low, high;
};
Draw Any(uint16_t n) { return {n, 0, uint16_t(n - 1)}; }
Draw Hit(uint32_t percent) { return {100, 0, uint16_t(percent - 1)}; }  // RandomChance(percent) succeeds
Draw Miss(uint32_t percent) { return {100, uint16_t(percent), 99}; }    // and fails
Draw Drawn(uint16_t value) { return {100, value, value}; }

// The first seed whose draws come out as listed; the state after them beside it.
std::pair<uint32_t, uint32_t> SeedFor(const std::vector<Draw>& draws)
{
    for (uint32_t seed = 1;; ++seed) {
        RandomSeed(seed);
        bool fits = true;
        for (const Draw& d : draws) {
            const uint16_t v = RandomBelow(d.n);
            if (v < d.low || v > d.high) {
                fits = false;
                break;
            }
        }
        if (fits) return {seed, RandomGetSeed()};
    }
}

constexpr uint32_t kStable = 0, kPasture = 1;

}  // namespace

// The monthly growth of a horse in training, rule by rule: its draws, in their order, made to
// come out as each case needs (the generator's state afterwards shows that no other draw was
// made). A normal-late horse below development 80: reserve use o = 1, development gain o = 1.
TEST_F(Development, MonthlyGrowthRulesOfAHorseInTraining)
{
    const auto horses = PickHorses(0, 2899, 40, [](uint32_t x) {
        return GetRaceHorseAge(x) >= 4 && !IsPlayerHorse(x) && GetTrainerSkill4Level(GetRaceHorseTrainer(x)) < 12;
    });
    const uint32_t h = horses.back();
    const uint32_t ability = GetRaceHorseAbilityId(h), trainer = GetRaceHorseTrainer(h), farm = GetRaceHorseFarm(h);
    MakeRaceReady(h);
    SetRaceHorseEnteredStable(h, 1);
    SetRaceHorseGrowthType(h, 2);
    SetAbilityTemperament2(ability, 1);  // experience chance (1 + 15) x 5 = 80
    SetAbilityDistanceCode(ability, 2);  // best distance 1400: a sprinter
    const uint32_t temper = 80, skill = (GetTrainerSkill4Level(trainer) + 8) * 5;

    struct Case {
        const char* rule;
        uint32_t place, spa, policy, health2, guts2;
        std::vector<Draw> draws;  // after l (RandomBelow 2) and m (RandomChance 75)
        uint32_t reserve, development, experience;  // from 50, 60, 10
    };
    const Case cases[] = {
        {"at pasture without a hot spring the reserve and the development lose o more", kPasture, 0, 0, 1, 1,
         {Any(100)}, 48, 60, 10},
        {"a hot spring of level 1 takes o from each when its draw succeeds", kPasture, 1, 0, 1, 1,
         {Any(100), Hit(50), Hit(50)}, 48, 60, 10},
        {"... and not when it fails", kPasture, 1, 0, 1, 1, {Any(100), Miss(50), Miss(50)}, 49, 61, 10},
        {"a hot spring of level 2 never takes", kPasture, 2, 0, 1, 1, {Any(100)}, 49, 61, 10},
        {"in the stable the hot spring takes nothing", kStable, 0, 0, 1, 1, {Any(100), Miss(temper), Miss(skill), Any(100)},
         49, 61, 10},
        {"a spartan trainer uses one more of a frail domestic horse's reserve", kStable, 0, 6, 1, 1,
         {Hit(50), Miss(temper), Miss(skill), Any(100)}, 48, 61, 10},
        {"... not when the draw fails", kStable, 0, 6, 1, 1, {Miss(50), Miss(temper), Miss(skill), Any(100)}, 49, 61, 10},
        {"... nor of a sturdy horse, who fits the spartan policy", kStable, 0, 6, 2, 2,
         {Hit(50), Miss(temper), Miss(skill), Hit(50)}, 49, 61, 11},
        {"experience by temperament, by the trainer's skill and by the policy a sprinter fits", kStable, 0, 2, 1, 1,
         {Any(100), Hit(temper), Hit(skill), Hit(50)}, 49, 61, 13},
        {"a policy the horse does not fit gives nothing", kStable, 0, 4, 1, 1,
         {Any(100), Miss(temper), Miss(skill), Hit(50)}, 49, 61, 10},
        {"a fitting policy gives nothing when its draw fails", kStable, 0, 2, 1, 1,
         {Any(100), Miss(temper), Miss(skill), Miss(50)}, 49, 61, 10},
        {"the fillies' policy wants a filly", kStable, 0, 1, 1, 1, {Any(100), Miss(temper), Miss(skill), Hit(50)},
         49, 61, GetRaceHorseSex(h) == 1 ? 11u : 10u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        SetRaceHorsePlace(h, c.place);
        WriteField(FarmRecord(farm), kFarmSpaLevel, c.spa);
        WriteField(TrainerRecord(trainer), kTrainerPolicy, c.policy);
        SetAbilityHealth2(ability, c.health2);
        SetAbilityGuts2(ability, c.guts2);
        SetRaceHorseGrowthReserve(h, 50);
        SetRaceHorseDevelopment(h, 60);
        SetRaceHorseExperience(h, 10);
        std::vector<Draw> draws = {Any(2), Any(100)};
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        const auto [seed, after] = SeedFor(draws);
        RandomSeed(seed);
        GrowRaceHorseMonthly(h);
        EXPECT_EQ(GetRaceHorseGrowthReserve(h), c.reserve);
        EXPECT_EQ(GetRaceHorseDevelopment(h), c.development);
        EXPECT_EQ(GetRaceHorseExperience(h), c.experience);
        EXPECT_EQ(RandomGetSeed(), after) << "the draws made";
    }
}

// A young horse's monthly experience: one point each by temperament and by the farm manager's
// rearing, and one from the farm's course: the track for a yearling and for a two-year-old up
// to October, the slope course after; level 1 gives 20 percent, level 2 40, level 0 no draw.
TEST_F(Development, MonthlyExperienceFromTheFarmsCourses)
{
    const auto horses = PickHorses(0, 2899, 1, [](uint32_t x) { return !IsPlayerHorse(x); });
    const uint32_t ability = GetRaceHorseAbilityId(horses[0]);
    const uint32_t farm = 8;
    SetAbilityFarm(ability, farm);
    SetAbilityTemperament2(ability, 1);                   // (1 + 15) x 5 = 80 percent
    SetFarmManagerRearingLevel(GetFarmManager(farm), 2);  // (2 + 8) x 5 = 50 percent
    struct Case {
        const char* rule;
        uint32_t age, week, track, slope;
        std::vector<Draw> draws;
        uint32_t gain;
    };
    const Case cases[] = {
        {"temperament and rearing, without a course", 1, 7, 0, 2, {Hit(80), Hit(50)}, 2},
        {"a yearling's track course of level 1: 20 percent", 1, 7, 1, 0, {Miss(80), Miss(50), Drawn(19)}, 1},
        {"... and no more", 1, 7, 1, 0, {Miss(80), Miss(50), Drawn(20)}, 0},
        {"a two-year-old's in October, of level 2: 40 percent", 2, 40, 2, 0, {Miss(80), Miss(50), Drawn(39)}, 1},
        {"... and no more", 2, 40, 2, 0, {Miss(80), Miss(50), Drawn(40)}, 0},
        {"a two-year-old in November works on the slope course", 2, 45, 0, 1, {Miss(80), Hit(50), Drawn(19)}, 2},
        {"... whatever the track", 2, 45, 2, 0, {Hit(80), Miss(50)}, 1},
        {"a three-year-old on the slope course", 3, 7, 2, 2, {Miss(80), Miss(50), Drawn(39)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        SetWeekIndex(c.week);
        SetFarmTrackLevel(farm, c.track);
        SetFarmSlopeLevel(farm, c.slope);
        const auto [seed, after] = SeedFor(c.draws);
        RandomSeed(seed);
        EXPECT_EQ(GetMonthlyExperienceGain(ability, c.age), c.gain);
        EXPECT_EQ(RandomGetSeed(), after) << "the draws made";
    }
}
