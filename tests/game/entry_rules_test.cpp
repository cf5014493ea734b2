// The week's entries by their rules, on small fixtures of the generated world: the entry key by
// the race's organiser and the horse's group, the entry score's terms and flags, the special
// orderings, and the fill with its draw at the cut-off, its refusals and its replanning.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_entries.h"
#include "database/race_history.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/random.h"
#include "game/entry_candidates.h"
#include "game/entry_orderings.h"
#include "game/entry_world.h"
#include "game/weekly_entries.h"

namespace {

constexpr uint32_t kEntryRulesWeek = 32;

class EntryRules : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetWeekIndex(kEntryRulesWeek);
        SetAutoAdvanceWeeks(52);  // nothing asks the player here
        ClearRaceEntries();
    }
};

uint32_t Key(uint32_t horse, uint16_t code)
{
    return MakeCandidateEntryKey(horse, RaceCodeToIndex(code), GetRaceEntrySlot(code, 1));
}

// A horse of the group aged 4, its class earnings (and its class) set.
uint16_t HorseOf(uint32_t first, uint32_t last, uint32_t earnings, uint32_t raceClass = 6, uint32_t age = 4)
{
    static std::vector<uint16_t> used;
    const auto picked = PickHorses(first, last, 1, [age](uint32_t h) {
        return GetRaceHorseAge(h) == age && !IsPlayerHorse(h) && std::find(used.begin(), used.end(), h) == used.end();
    });
    EXPECT_FALSE(picked.empty()) << first;
    if (picked.empty()) return 0;
    used.push_back(picked[0]);
    SetRaceHorseClassEarnings(picked[0], earnings);
    SetRaceHorseClass(picked[0], raceClass);
    return picked[0];
}

}  // namespace

// ---- Keys ------------------------------------------------------------------------------------------

TEST_F(EntryRules, KeysByOrganiserAndHorseGroup)
{
    const uint16_t open = FindRaceThisWeek(0, 0, [](uint16_t r) { return GetRaceClass(r) >= 7; });
    const uint16_t plain = FindRaceThisWeek(0, 0, [](uint16_t r) { return GetRaceClass(r) < 7 && GetRaceClass(r) > 0; });
    const uint16_t overseas = FindRaceThisWeek(3);
    const uint16_t regional = FindRaceThisWeek(5);
    ASSERT_NE(open, kRaceCodeNone);
    ASSERT_NE(plain, kRaceCodeNone);
    ASSERT_NE(overseas, kRaceCodeNone);
    ASSERT_NE(regional, kRaceCodeNone);

    const uint16_t domestic = HorseOf(0, 2899, 1234, 5), rich = HorseOf(0, 2899, 999'999, 6), poor = HorseOf(0, 2899, 0, 0);
    const uint16_t shortDomestic = HorseOf(4500, 8099, 700, 3);
    const uint16_t foreign = HorseOf(2900, 3699, 2500), shortForeign = HorseOf(8100, 9399, 0), local = HorseOf(9400, 9999, 640);
    const struct {
        const char* name;
        uint16_t horse;
        uint16_t race;
        uint32_t priority;
    } cases[] = {
        {"central open, domestic", domestic, open, 1234},
        {"central open, earnings capped", rich, open, 0x7FFFF},
        {"central open, no earnings", poor, open, 1},
        {"central, by class", domestic, plain, 5},
        {"central, class at least 2", poor, plain, 2},
        {"central, short domestic", shortDomestic, plain, 3},
        {"central, foreign first", foreign, plain, 0xFFFFF},
        {"central, local first", local, open, 0xFFFFF},
        {"overseas, domestic first", poor, overseas, 0xFFFFF},
        {"overseas, foreign by earnings", foreign, overseas, 2500},
        {"overseas, foreign at least 1", shortForeign, overseas, 1},
        {"regional, domestic right", domestic, regional, 0x80000 | 1234},
        {"regional, domestic right without earnings", poor, regional, 0x80000},
        {"regional, domestic capped", rich, regional, 0xFFFFF},
        {"regional, local by earnings", local, regional, 640},
        {"regional, foreign at least 1", shortForeign, regional, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t key = Key(c.horse, c.race);
        EXPECT_EQ(EntryKeyPriority(key), c.priority);
        EXPECT_EQ(key >> 28, GetRaceClass(RaceCodeToIndex(c.race)));
        EXPECT_EQ(EntryKeySlot(key), GetRaceEntrySlot(c.race, 1));
    }
}

// Bit 19 from each race-right list, only for the list's race in the weeks it serves.
TEST_F(EntryRules, ThePriorityRightOfEachList)
{
    const uint16_t h = HorseOf(0, 2899, 3000, 6);
    const struct {
        const char* name;
        void (*add)(uint32_t);
        uint32_t week;
        uint16_t race;
    } lists[] = {
        {"list 0", AddTrialRightA, 12, 654},
        {"list 1", AddTrialRightB, 12, 643},
        {"list 2", AddTrialRightC, 16, 725},
        {"list 3", AddSelectedEntrant, 24, 828},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.name);
        ClearAllRaceRights();
        SetWeekIndex(l.week);
        const uint32_t slot = GetRaceEntrySlot(GetRaceCode(l.race), 0);
        EXPECT_EQ(MakeCandidateEntryKey(h, l.race, slot) & kEntryPriorityRight, 0u);
        l.add(h);
        EXPECT_EQ(MakeCandidateEntryKey(h, l.race, slot) & kEntryPriorityMask, kEntryPriorityRight | 3000);
        // Another race, or the list's race outside its weeks, gives nothing.
        EXPECT_EQ(MakeCandidateEntryKey(h, l.race == 654 ? 643 : 654, slot) & kEntryPriorityRight, 0u);
        SetWeekIndex(30);
        EXPECT_EQ(MakeCandidateEntryKey(h, l.race, slot) & kEntryPriorityRight, 0u);
    }
}

// ---- Scores ---------------------------------------------------------------------------------------

TEST_F(EntryRules, ScoreTermsAtTheirEdges)
{
    const struct {
        uint32_t m, best, spread, fit;
    } distances[] = {
        {2000, 2000, 200, 100}, {1800, 2000, 200, 80}, {2200, 2000, 200, 80}, {1795, 2000, 200, 79},
        {2205, 2000, 200, 79},  {1400, 2000, 200, 0},  {1401, 2000, 200, 1},  {1396, 2000, 200, 0},
        {100, 200, 400, 80},    {3000, 2000, 0, 0},
    };
    for (const auto& d : distances) EXPECT_EQ(EntryDistanceFit(d.m, d.best, d.spread), d.fit) << d.m << " " << d.best;
    const uint32_t surfaces[2][3] = {{30, 18, 0}, {0, 18, 30}};
    for (uint32_t s = 0; s < 2; ++s)
        for (uint32_t a = 0; a < 3; ++a) EXPECT_EQ(EntrySurfaceFit(s, a), surfaces[s][a]);

    // A detailed domestic horse: each term moved at its edge moves the score by its weight.
    const uint16_t race = RaceCodeToIndex(FindRaceThisWeek(0, 0, [](uint16_t r) { return GetRaceClass(r) >= 7; }));
    const uint16_t h = HorseOf(0, 2899, 20000);
    ClearRaceHorseLastRace(h);
    SetRaceHorseDevelopment(h, 40);
    const uint32_t base = GetEntryScore(h, race);
    SetRaceHorseClassEarnings(h, 30000);  // the earnings count up to 20000
    EXPECT_EQ(GetEntryScore(h, race), base);
    SetRaceHorseClassEarnings(h, 19900);
    EXPECT_EQ(GetEntryScore(h, race), base - 1);
    SetRaceHorseClassEarnings(h, 20000);
    SetRaceHorseDevelopment(h, 41);  // 2 x 41 - 80 = 2, three times
    EXPECT_EQ(GetEntryScore(h, race), base + 6);
    SetRaceHorseDevelopment(h, 40);
    SetRaceHorseReputation(h, GetRaceHorseReputation(h) + 1);
    EXPECT_EQ(GetEntryScore(h, race), base + 1);
    SetRaceHorseSpeed(h, GetRaceHorseSpeed(h) + 1);
    EXPECT_EQ(GetEntryScore(h, race), base + 6);
    const uint32_t before = GetEntryScore(h, race);
    // A third place last week in a central race: min(prize, 10000) x (5 - 2) / 500.
    uint32_t lp = 0, lw = 0;
    AddWeeksToCurrentDate(-1, &lp, &lw);
    const uint16_t last = MakeRaceCode(lp, lw, 0, 0, 9, GetRaceHorseAge(h));
    ASSERT_NE(RaceCodeToIndex(last), kRaceIdNone);
    SetRaceHorseLastRace(h, last);
    SetResultHorse(last, 2, 0, h);
    EXPECT_EQ(GetEntryScore(h, race), before + std::min(GetRacePrize(RaceCodeToIndex(last), 0), 10000u) * 3 / 500);
    SetResultHorse(last, 2, 0, 10000);
    SetResultHorse(last, 5, 0, h);  // sixth gives nothing
    EXPECT_EQ(GetEntryScore(h, race), before);

    // The short domestic horse has only the prize term, the others their total earnings too;
    // the strength stops below the flags.
    const uint16_t shortDomestic = HorseOf(4500, 8099, 500);
    EXPECT_EQ(GetEntryScore(shortDomestic, race), GetRacePrize(race, 0) / 20);
    const uint16_t foreign = HorseOf(2900, 3699, 0);
    SetRaceHorseTotalEarnings(foreign, 777);
    EXPECT_EQ(GetEntryScore(foreign, race) & kEntryScoreMax, 777 + GetRacePrize(race, 0) / 20);
}

// The flag bits by the race's organiser, its track group and the horse's group.
TEST_F(EntryRules, ScoreFlagsByTrackGroup)
{
    std::vector<uint16_t> trackA, trackB;
    for (uint16_t code : WeekRaces(GetCurrentPeriod(), GetCurrentWeek(), {3, 4})) {
        const uint16_t race = RaceCodeToIndex(code);
        if (IsRaceOverseasTrackGroupA(race)) trackA.push_back(race);
        if (IsRaceOverseasTrackGroupB(race)) trackB.push_back(race);
    }
    ASSERT_FALSE(trackA.empty());
    ASSERT_FALSE(trackB.empty());
    const uint16_t central = RaceCodeToIndex(FindRaceThisWeek(0)), regional = RaceCodeToIndex(FindRaceThisWeek(5));
    const uint16_t player = HorseOf(0, 2899, 100), computer = HorseOf(0, 2899, 100), shortDomestic = HorseOf(4500, 8099, 100);
    GivePlayerHorse(player);
    const uint16_t american = HorseOf(2900, 3699, 0), shortAmerican = HorseOf(8100, 8699, 0);
    const uint16_t european = HorseOf(3700, 4499, 0), shortEuropean = HorseOf(8700, 9299, 0);
    const uint16_t asian = HorseOf(9300, 9399, 0), local = HorseOf(9400, 9999, 0);
    const uint32_t P = kEntryFlagPlayerAbroad, H = kEntryFlagHome, O = kEntryFlagOther;
    const struct {
        uint16_t horse;
        uint32_t central, regional, trackA, trackB;
    } cases[] = {
        {player, 0, 0, P, P},         {computer, 0, 0, H, H},      {shortDomestic, 0, 0, H, H},
        {american, H, O, O, H},       {shortAmerican, H, O, O, H}, {european, H, O, H, O},
        {shortEuropean, H, O, H, O},  {asian, H, O, O, O},         {local, H, O, O, O},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.horse);
        EXPECT_EQ(GetEntryScore(c.horse, central) & kEntryScoreFlags, c.central);
        EXPECT_EQ(GetEntryScore(c.horse, regional) & kEntryScoreFlags, c.regional);
        EXPECT_EQ(GetEntryScore(c.horse, trackA[0]) & kEntryScoreFlags, c.trackA);
        EXPECT_EQ(GetEntryScore(c.horse, trackB[0]) & kEntryScoreFlags, c.trackB);
    }
}

// ---- Orderings ----------------------------------------------------------------------------------------

namespace {

struct Entrants {
    std::vector<uint16_t> ids;
    std::vector<uint32_t> keys;
    void Add(uint32_t horse, uint32_t priority, uint32_t slot = 5)
    {
        ids.push_back(uint16_t(horse));
        keys.push_back(MakeEntryKey(10, slot, priority));
    }
    // Ordered through the race's orderings (or the one given); the horses and priorities in
    // their new order.
    std::vector<std::pair<uint16_t, uint32_t>> Order(uint16_t code, uint32_t slot = 5,
                                                     void (*ordering)(uint32_t, uint16_t, uint16_t*, uint32_t*) = OrderRaceEntrants)
    {
        ids.push_back(uint16_t(kRaceHorseNone));
        keys.push_back(0);
        ordering(slot, code, ids.data(), keys.data());
        std::vector<std::pair<uint16_t, uint32_t>> out;
        for (size_t i = 0; i + 1 < ids.size(); ++i) out.push_back({ids[i], EntryKeyPriority(keys[i])});
        return out;
    }
};

using Ordered = std::vector<std::pair<uint16_t, uint32_t>>;

}  // namespace

TEST_F(EntryRules, TheOlderG1AndDirtG1Orderings)
{
    SetWeekIndex(12);
    const uint16_t olderG1 = 0x3270, dirtG1 = 0x1E60;
    const uint16_t foreign = HorseOf(2900, 3699, 0), titled = HorseOf(0, 2899, 0), earner = HorseOf(0, 2899, 1500);
    const uint16_t nothing = HorseOf(0, 2899, 0), rich = HorseOf(0, 2899, 999'999);
    SetRaceHorseBestClassOlder(titled, 3);
    // A G1 win at four in the history, without the title: the dirt ordering counts it.
    const uint16_t historic = HorseOf(0, 2899, 800, 6, 5);
    uint16_t won = GetRaceCode(1059);
    SetRaceCodeAge(won, 4);
    SetRaceHorseLastRace(historic, won);
    SetResultHorse(won, 0, 1, historic);
    SetResultPrevRace(won, 0, 1, kRaceCodeNone);
    SetRaceHorseBestClassOlder(historic, 0);
    for (uint16_t h : {titled, earner, nothing, rich, historic}) ClearRaceHorseLastGradedWin(h);
    ASSERT_TRUE(HasOlderG1Win(historic));
    ASSERT_FALSE(IsRaceHorseOlderG1Winner(historic));

    auto runOf = [&] {
        Entrants r;
        for (uint16_t h : {nothing, earner, historic, rich, titled}) r.Add(h, 3);
        r.Add(foreign, 0xFFFFF);
        return r;
    };
    // The expected order: by the priorities, the run's order among equals.
    auto sorted = [](Ordered o) {
        std::stable_sort(o.begin(), o.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        return o;
    };
    auto credit = [](uint16_t h, uint16_t race) { return 0x80000 | GetRaceHorseRecentGradedCredit(h, race); };
    EXPECT_EQ(runOf().Order(olderG1), sorted({{nothing, 1}, {earner, 1500}, {historic, 800}, {rich, 0x7FFFF},
                                              {titled, credit(titled, olderG1)}, {foreign, 0xFFFFF}}));
    EXPECT_EQ(runOf().Order(dirtG1), sorted({{nothing, 1}, {earner, 1500}, {historic, credit(historic, dirtG1)},
                                             {rich, 0x7FFFF}, {titled, credit(titled, dirtG1)}, {foreign, 0xFFFFF}}));
}

TEST_F(EntryRules, TheGradedWinnersCupOrdering)
{
    SetWeekIndex(47);
    const uint16_t cup = 0xBE60;
    const uint16_t graded = HorseOf(0, 2899, 0), right = HorseOf(0, 2899, 2200), plain = HorseOf(0, 2899, 5000);
    const uint16_t foreign = HorseOf(3700, 4499, 0);
    SetRaceHorseBestClassOlder(graded, 1);
    for (uint16_t h : {right, plain, foreign})
        SetRaceHorseBestClassOlder(h, 0), SetRaceHorseBestClass3(h, 0), SetRaceHorseBestClassAbroad(h, 0);
    ASSERT_FALSE(HasRecentOlderG1Place(foreign, cup));
    Entrants r;
    r.Add(plain, 5000);
    r.Add(right, 0x80000 | 2200);
    r.Add(graded, 0x80000 | 10);
    r.Add(foreign, 0xFFFFF);
    // Only the candidates with the right are ranked again; the foreign horse's first priority
    // holds it too, so it counts by its class earnings as well.
    EXPECT_EQ(r.Order(cup), (Ordered{{graded, 0x80000 | GetRaceHorseRecentGradedCredit(graded, cup)},
                                     {plain, 5000},
                                     {right, 2200},
                                     {foreign, 1}}));
}

TEST_F(EntryRules, TheRegionalOrderingLeavesFourDomesticHorses)
{
    const uint16_t regional = FindRaceThisWeek(5);
    const uint32_t slot = GetRaceEntrySlot(regional, 1);
    Entrants r;
    std::vector<uint16_t> domestic;
    for (uint32_t k = 0; k < 6; ++k) domestic.push_back(HorseOf(0, 2899, 900 - 100 * k));
    const uint16_t local1 = HorseOf(9400, 9999, 300), local2 = HorseOf(9400, 9999, 200);
    r.Add(local1, 300, slot);
    for (uint16_t h : domestic) r.Add(h, EntryKeyPriority(Key(h, regional)), slot);
    r.Add(local2, 200, slot);
    const Ordered o = r.Order(regional, slot);
    EXPECT_EQ(o, (Ordered{{domestic[0], 0x80000 | 900}, {domestic[1], 0x80000 | 800}, {domestic[2], 0x80000 | 700},
                          {domestic[3], 0x80000 | 600}, {local1, 300}, {local2, 200}, {domestic[4], 0}, {domestic[5], 0}}));
}

// At most two qualified foreign-bred horses in a paired older race, three in 0xAA68.
TEST_F(EntryRules, ForeignBredHorsesInThePairedRacesAndTheClassics)
{
    const auto foreignBred = PickHorses(0, 2899, 5, [](uint32_t h) { return IsForeignBredDomesticHorse(h) && !IsPlayerHorse(h); });
    ASSERT_EQ(foreignBred.size(), 5u);
    const uint16_t native = PickHorses(0, 2899, 1, [](uint32_t h) { return !IsForeignBredDomesticHorse(h); })[0];

    // The paired race: the older G1 winners qualify.
    SetWeekIndex(17);
    for (size_t k = 0; k < 4; ++k) SetRaceHorseBestClassOlder(foreignBred[k], 3);
    SetRaceHorseBestClassOlder(foreignBred[4], 0);
    Entrants paired;
    for (size_t k = 0; k < 5; ++k) paired.Add(foreignBred[k], 500 - uint32_t(k));
    paired.Add(native, 100);
    EXPECT_EQ(paired.Order(0x4668, 5, OrderTennoShoEntrants), (Ordered{{foreignBred[0], 500}, {foreignBred[1], 499}, {native, 100},
                                             {foreignBred[2], 0}, {foreignBred[3], 0}, {foreignBred[4], 0}}));

    // The third colts' classic: this year's trial winners and the first two of its place races.
    SetWeekIndex(42);
    const uint16_t trials[4][2] = {{0x9660, 0}, {0x9A68, 0}, {0x3E60, 0}, {0x3E60, 1}};
    for (size_t k = 0; k < 4; ++k) {
        SetResultHorse(trials[k][0], trials[k][1], 0, foreignBred[k]);
        EXPECT_TRUE(IsForeignBredQualifiedForClassic(0xAA68, foreignBred[k])) << k;
    }
    Entrants classic;
    for (size_t k = 0; k < 5; ++k) classic.Add(foreignBred[k], 500 - uint32_t(k));
    EXPECT_EQ(classic.Order(0xAA68, 5, OrderClassicEntrants), (Ordered{{foreignBred[0], 500}, {foreignBred[1], 499}, {foreignBred[2], 498},
                                              {foreignBred[3], 0}, {foreignBred[4], 0}}));
}

// ---- The fill -------------------------------------------------------------------------------------------

namespace {

// A race of this week and its slot with the candidates given (horse, priority) entered by the
// week's fill, the slot pre-filled with `already` other runners.
struct FillCase {
    uint16_t code;
    uint32_t slot;
    std::vector<std::pair<uint16_t, uint32_t>> candidates;

    void Fill(const std::vector<uint16_t>& already = {})
    {
        for (uint16_t h : already) AddRaceEntryHorse(slot, h, kJockeyNone);
        EntryCandidatesRun run;
        ASSERT_TRUE(run.Ready());
        const uint16_t race = RaceCodeToIndex(code);
        for (const auto& [h, priority] : candidates) {
            PlanRace(h, code);
            AddEntryCandidate(h, race, MakeEntryKey(GetRaceClass(race), slot, priority), slot);
        }
        FillWeekRaceEntries();
    }
    std::vector<uint16_t> Entered() const
    {
        uint16_t h[kRaceEntryPlaces];
        const uint32_t n = GetRaceEntryList(slot, h, nullptr);
        return std::vector<uint16_t>(h, h + n);
    }
    bool IsIn(uint16_t h) const
    {
        const auto e = Entered();
        return std::find(e.begin(), e.end(), h) != e.end();
    }
};

}  // namespace

// Seven tied for the last three places: the seven drawn with seven swaps, the first three in,
// the four others replanned (the player's moving on in their plans).
TEST_F(EntryRules, SevenTiedForThreePlaces)
{
    const uint16_t code = FindRaceThisWeek(0, 16);
    FillCase f{code, GetRaceEntrySlot(code, 1), {}};
    const uint32_t cap = GetRaceFieldSize(RaceCodeToIndex(code));
    const auto others = PickHorses(4500, 8099, cap - 3);
    const auto tied = PickHorses(0, 2899, 7, [](uint32_t h) { return GetRaceHorseAge(h) >= 4 && !IsPlayerHorse(h); });
    ASSERT_EQ(tied.size(), 7u);
    for (uint16_t h : tied) {
        MakeRaceReady(h);
        f.candidates.push_back({h, 1000});
    }
    // Two of them the player's, each with a planned race after this one.
    const uint16_t later = MakeRaceCode(GetCurrentPeriod() + 2, 0, 0, 0, 9, 3);
    for (uint16_t h : {tied[5], tied[6]}) {
        const uint32_t slot = GivePlayerHorse(h);
        SetManagedHorsePlannedRace(slot, 1, later);
    }
    RandomSeed(777);
    f.Fill(others);
    std::vector<uint16_t> expected = tied;
    RandomSeed(777);
    ShuffleArray16(expected.data(), 7, 7);
    for (size_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        const uint16_t h = expected[k];
        EXPECT_EQ(f.IsIn(h), k < 3);
        if (k < 3) continue;
        EXPECT_FALSE(IsSameRace(uint16_t(GetRaceHorseNextRace(h)), code));
        if (IsPlayerHorse(h)) {
            EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(h)), later));
        }
    }
    EXPECT_EQ(f.Entered().size(), cap);
}

// Priority 0 never enters, even with room; the others all do.
TEST_F(EntryRules, PriorityZeroNeverEnters)
{
    const uint16_t code = FindRaceThisWeek(1, 14);
    FillCase f{code, GetRaceEntrySlot(code, 1), {}};
    const auto horses = PickHorses(4500, 8099, 4);
    f.candidates = {{horses[0], 5}, {horses[1], 0}, {horses[2], 3}, {horses[3], 0}};
    f.Fill();
    EXPECT_EQ(f.Entered(), (std::vector<uint16_t>{horses[0], horses[2]}));
    EXPECT_FALSE(IsSameRace(uint16_t(GetRaceHorseNextRace(horses[1])), code));
    EXPECT_FALSE(IsSameRace(uint16_t(GetRaceHorseNextRace(horses[3])), code));
}

// A slot without room (its race is not held this week) refuses: the candidate is replanned like
// one past the cut.
TEST_F(EntryRules, ASlotWithoutRoomIsNoPlace)
{
    // A regional race code of a week without one, planned by hand into this week's slot 96.
    SetWeekIndex(34);
    ASSERT_EQ(GetOpenRaceId(5, 8, 2, 0, 0), kRaceIdNone);
    const uint16_t code = MakeRaceCode(8, 2, 0, kRaceKindRegional, 0, 3);
    const uint16_t h = PickHorses(9400, 9999, 1)[0];
    EntryCandidatesRun run;
    SetRaceHorseNextRace(h, code, 1);
    ASSERT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(h)), code));
    AddEntryCandidate(h, RaceCodeToIndex(code), MakeEntryKey(0, 96, 500), 96);
    FillWeekRaceEntries();
    EXPECT_EQ(GetRaceEntryList(96, nullptr, nullptr), 0u);
    EXPECT_FALSE(IsSameRace(uint16_t(GetRaceHorseNextRace(h)), code));
}

// The fifth and sixth domestic horses of a regional race get no place even with room.
TEST_F(EntryRules, TheRegionalRaceTakesFourDomesticHorses)
{
    const uint16_t code = FindRaceThisWeek(5);
    FillCase f{code, GetRaceEntrySlot(code, 1), {}};
    std::vector<uint16_t> domestic;
    for (uint32_t k = 0; k < 6; ++k) {
        domestic.push_back(HorseOf(0, 2899, 600 - 50 * k));
        MakeRaceReady(domestic.back());
        f.candidates.push_back({domestic.back(), EntryKeyPriority(Key(domestic.back(), code))});
    }
    const uint16_t local = HorseOf(9400, 9999, 100);
    f.candidates.push_back({local, 100});
    f.Fill();
    EXPECT_EQ(f.Entered(), (std::vector<uint16_t>{domestic[0], domestic[1], domestic[2], domestic[3], local}));
}

TEST_F(EntryRules, RowOrderOfTheEntryScreen)
{
    const uint16_t h = HorseOf(0, 2899, 0);
    MakeRaceReady(h);  // in its stable, where a plan holds
    const struct {
        uint32_t kind, day, number;
        uint32_t key;
    } cases[] = {
        {3, 0, 0, 0x80000000u + (14u << 20)},
        {3, 0, 14, 0x80000000u},
        {4, 0, 2, 0x40000000u + (12u << 20)},
        {5, 0, 0, 0x20000000u},
        {0, 0, 0, 0x10000000u + (1u << 27) + (14u << 20) + (2u << 16)},
        {1, 1, 10, 0x10000000u + (4u << 20) + (1u << 16)},
        {2, 1, 3, 0x10000000u + (11u << 20)},
    };
    for (const auto& c : cases) {
        const uint16_t code = MakeRaceCode(GetCurrentPeriod() + 1, 0, c.day, c.kind, c.number, GetRaceHorseAge(h));
        SetRaceHorseNextRace(h, code, 1);
        ASSERT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(h)), code));
        EXPECT_EQ(GetEntryRowOrderKey(h), c.key) << c.kind << " " << c.number;
    }
}
