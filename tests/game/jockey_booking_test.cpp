// The jockey booking on small fixtures of the generated world: the venue and race rules of one
// try as a table, the quotas, abroad, the guests' licences and preference draws, the friendship
// that keeps a jockey for the player's horse, the last resort's cyclic search, and next week's
// trial booking.
#include <gtest/gtest.h>

#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "framework/random.h"
#include "game/entry_candidates.h"
#include "game/entry_world.h"
#include "game/jockey_booking.h"
#include "game/next_week_checks.h"

namespace {

constexpr uint32_t kBookingWeek = 32;

class JockeyBooking : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetWeekIndex(kBookingWeek);
        ClearRaceEntries();
    }
};

// Detailed jockeys of Kanto and Kansai, riding and not retired.
std::vector<uint16_t> DetailedJockeys(uint32_t n)
{
    std::vector<uint16_t> out;
    for (uint32_t j = 0; j < kFirstShortJockey && out.size() < n; ++j)
        if (!IsJockeyRetired(j) && GetJockeyRegion(j) <= 1 && !IsJockeySlotFree(j)) out.push_back(uint16_t(j));
    return out;
}

// Candidates of the running run, each planned for its race.
uint32_t Candidate(uint32_t horse, uint16_t code)
{
    PlanRace(horse, code);
    const uint32_t slot = GetRaceEntrySlot(code, 0);
    AddEntryCandidate(horse, RaceCodeToIndex(code), MakeEntryKey(0, slot, 100), slot);
    return GetEntryCandidates()->count - 1;
}

int Try(uint32_t jockey, uint32_t horse)
{
    SetBookingContext(horse);
    return TryBookJockey(jockey);
}

}  // namespace

// One try by one: Kansai on Saturday, Kanto refused that Saturday, a second Kansai race taken,
// never twice in one race; abroad takes all three days and excludes any booking at home; a
// guest never rides abroad.
TEST_F(JockeyBooking, VenueAndRaceRulesOfATry)
{
    EntryCandidatesRun run;
    ASSERT_TRUE(run.Ready());
    run->quota = 40;
    const auto kansai = WeekRaces(GetCurrentPeriod(), GetCurrentWeek(), {kRaceKindKansai});
    const uint16_t kantoSat = FindRaceThisWeek(kRaceKindKanto), overseas = FindRaceThisWeek(kRaceKindAmerican);
    const uint16_t regional = FindRaceThisWeek(kRaceKindRegional);
    ASSERT_GE(kansai.size(), 2u);
    ASSERT_EQ(GetRaceCodeDayNumber(kansai[1]), 1u);
    const auto horses = PickHorses(0, 2899, 8, [](uint32_t h) { return !IsPlayerHorse(h); });
    const auto jockeys = DetailedJockeys(3);
    const uint32_t j = jockeys[0], k = jockeys[1];
    uint16_t guest = 310;
    SetJockeyGuestLicensed(guest, 1);
    for (size_t i = 0; i < horses.size(); ++i) MakeRaceReady(horses[i]);
    Candidate(horses[0], kansai[0]);
    Candidate(horses[1], kansai[0]);
    Candidate(horses[2], kansai[1]);
    Candidate(horses[3], kantoSat);
    Candidate(horses[4], overseas);
    Candidate(horses[5], regional);
    Candidate(horses[6], overseas);

    const struct {
        const char* name;
        uint32_t jockey, horse;
        int booked;
    } steps[] = {
        {"Kansai on Saturday", j, horses[0], 1},
        {"Kanto that Saturday", j, horses[3], 0},
        {"a second Kansai race", j, horses[2], 1},
        {"twice in one race", j, horses[1], 0},
        {"abroad after a booking at home", j, horses[4], 0},
        {"abroad", k, horses[4], 1},
        {"at home after abroad", k, horses[3], 0},
        {"the regional race after abroad", k, horses[5], 0},
        {"a guest abroad", guest, horses[6], 0},
        {"the regional race", j, horses[5], 1},
    };
    for (const auto& s : steps) EXPECT_EQ(Try(s.jockey, s.horse), s.booked) << s.name;
    EXPECT_EQ(GetBookingVenue(j, 1), kRaceKindKansai);
    EXPECT_EQ(GetBookingVenue(j, 0), 7u);
    for (uint32_t day = 0; day < 3; ++day) EXPECT_EQ(GetBookingVenue(k, day), GetRaceCodeLocation(overseas));
    EXPECT_EQ(run->booked[horses[0]], j);
    EXPECT_EQ(run->booked[horses[1]], kJockeyNone);
    EXPECT_TRUE(IsJockeyBookedInRace(j, GetRaceEntrySlot(kansai[0], 1)));
    // The jockey records keep their venues until the booking writes them back.
    EXPECT_EQ(GetJockeyVenue(j, 1), kVenueUndecided);
}

// The 41st detailed jockey at Kanto on a day with the local circuit racing is refused; a short
// jockey is not counted.
TEST_F(JockeyBooking, TheDayQuotaOfDetailedJockeys)
{
    EntryCandidatesRun run;
    run->quota = HasRacesOfKind(kRaceKindLocal, GetCurrentPeriod(), GetCurrentWeek()) ? 40 : 60;
    ASSERT_EQ(run->quota, 40u);
    const auto races = WeekRaces(GetCurrentPeriod(), GetCurrentWeek(), {kRaceKindKanto});
    const auto jockeys = DetailedJockeys(41);
    ASSERT_EQ(jockeys.size(), 41u);
    const auto horses = PickHorses(4500, 8099, 42);
    uint32_t booked = 0;
    for (uint32_t i = 0; i < 41; ++i) {
        // Sunday's races, three runners a race.
        const uint16_t code = races[11 + i / 4];
        Candidate(horses[i], code);
        booked += Try(jockeys[i], horses[i]);
    }
    EXPECT_EQ(booked, 40u);
    EXPECT_EQ(run->booked[horses[40]], kJockeyNone);
    EXPECT_EQ(run->dayCounts[2][kRaceKindKanto], 40u);
    Candidate(horses[41], races[20]);
    EXPECT_EQ(Try(250, horses[41]), 1);
    EXPECT_EQ(run->dayCounts[2][kRaceKindKanto], 40u);
}

// A foreign guest's licence holds in weeks 48..7 (300..329) or 44..3 (the others).
TEST_F(JockeyBooking, GuestLicencesByWeek)
{
    SetJockeyGuestLicensed(310, 1);
    SetJockeyGuestLicensed(340, 1);
    SetJockeyGuestLicensed(311, 0);
    const struct {
        uint32_t jockey, week;
        bool licensed;
    } cases[] = {
        {310, 7, true},  {310, 8, false}, {310, 47, false}, {310, 48, true}, {340, 3, true},
        {340, 4, false}, {340, 43, false}, {340, 44, true}, {311, 7, false}, {100, 7, false},
    };
    for (const auto& c : cases) {
        const uint16_t code = MakeRaceCode(c.week / 4, c.week % 4, 0, 0, 0, 3);
        EXPECT_EQ(IsGuestLicensedForRace(c.jockey, code) != 0, c.licensed) << c.jockey << " week " << c.week;
        EXPECT_EQ(IsGuestLicensedForWeek(c.jockey, c.week / 4, c.week % 4), c.licensed);
    }
}

// A guest asks a computer horse that does not list him by a 25 percent draw; the player's horse
// and the other jockeys draw nothing.
TEST_F(JockeyBooking, TheGuestsPreferenceDraw)
{
    EntryCandidatesRun run;
    SetJockeyGuestLicensed(320, 1);
    const auto horses = PickHorses(0, 2899, 2, [](uint32_t h) { return !IsPlayerHorse(h); });
    GivePlayerHorse(horses[1]);
    const uint16_t code = FindRaceThisWeek(kRaceKindKanto);
    Candidate(horses[0], code);
    Candidate(horses[1], code);
    const uint32_t detailed = DetailedJockeys(1)[0];
    const struct {
        uint32_t jockey, horse;
        int draws;
    } cases[] = {{320, horses[0], 1}, {320, horses[1], 0}, {detailed, horses[0], 0}};
    for (const auto& c : cases) {
        RandomSeed(99);
        for (int k = 0; k < c.draws; ++k) RandomNext();
        const uint32_t expected = RandomGetSeed();
        RandomSeed(99);
        IsPreferredJockey(c.jockey, c.horse);
        EXPECT_EQ(RandomGetSeed(), expected) << c.jockey << " " << c.horse;
    }
}

// A jockey with friendship 40 (b = 500) rides the player's horse instead of a rival of the same
// race whose score is at most 500 more; at friendship 39 he rides the rival.
TEST_F(JockeyBooking, TheFriendshipKeepsAJockeyForThePlayer)
{
    const uint16_t code = FindRaceThisWeek(kRaceKindKanto, 16);
    const auto horses = PickHorses(0, 2899, 2, [](uint32_t h) { return !IsPlayerHorse(h); });
    const uint16_t rival = horses[0], mine = horses[1];
    const uint32_t j = DetailedJockeys(1)[0];
    const uint32_t slot = GivePlayerHorse(mine);
    MakeRaceReady(rival);
    MakeRaceReady(mine);
    for (const auto& [friendship, toPlayer] : {std::pair{40u, true}, std::pair{39u, false}}) {
        SCOPED_TRACE(friendship);
        EntryCandidatesRun run;
        SetJockeyFriendship(j, friendship);
        SetRaceHorseJockey(rival, j);
        ClearRaceHorseTrainer(rival);
        ClearRaceHorseLastRace(rival);
        SetManagedHorseJockey(slot, j);
        const uint32_t r = Candidate(rival, code), m = Candidate(mine, code);
        run->scores[r] = 100'000;
        run->scores[m] = 100'000 - 500;
        AssignWeekJockeys(GetCurrentPeriod(), GetCurrentWeek());
        EXPECT_EQ(run->booked[mine] == j, toPlayer);
        EXPECT_EQ(run->booked[rival] == j, !toPlayer);
    }
}

// A candidate nobody asks for waits for the last resort: the ranked jockeys shuffled, a start
// drawn, then the first from there round the list that may ride there.
TEST_F(JockeyBooking, TheLastResortSearchesFromADrawnStart)
{
    EntryCandidatesRun run;
    const uint16_t code = FindRaceThisWeek(kRaceKindKanto);
    const uint16_t h = PickHorses(4500, 8099, 1)[0];
    SetRaceHorseJockey(h, kJockeyNone);
    ClearRaceHorseTrainer(h);
    ClearRaceHorseLastRace(h);
    Candidate(h, code);
    RandomSeed(4242);
    AssignWeekJockeys(GetCurrentPeriod(), GetCurrentWeek());
    const uint32_t n = run->rankedCount;
    ASSERT_GT(n, 10u);
    std::vector<uint16_t> dummy(n);
    RandomSeed(4242);
    ShuffleArray16(dummy.data(), n, n);
    const uint32_t start = RandomBelow(n);
    uint32_t expected = kJockeyNone;
    for (uint32_t t = 0; t < n && expected == kJockeyNone; ++t) {
        const uint32_t j = run->ranked[(start + t) % n];
        if (GetBookingVenue(j, 1) == kRaceKindKanto && CanJockeyRideHorse(h, j)) expected = j;
    }
    EXPECT_EQ(run->booked[h], expected);
    EXPECT_NE(expected, kJockeyNone);
}

// Next week's trial: the rides on next week's slots, so nobody rides twice in one race; the
// jockey records and their shown venues as they were.
TEST_F(JockeyBooking, TheTrialBookingOfNextWeek)
{
    uint32_t p = 0, w = 0;
    AddWeeksToCurrentDate(1, &p, &w);
    const uint16_t next = WeekRaces(p, w, {kRaceKindKanto})[4];
    const auto horses = PickHorses(0, 2899, 2, [](uint32_t h) { return !IsPlayerHorse(h) && GetRaceHorseAge(h) >= 4; });
    const uint32_t j = DetailedJockeys(1)[0];
    for (uint16_t h : horses) {
        MakeRaceReady(h);
        // Their own jockey is the one they ask for (no last rider, no trainer's jockeys).
        SetRaceHorseJockey(h, j);
        ClearRaceHorseTrainer(h);
        ClearRaceHorseLastRace(h);
        PlanRace(h, next);
    }
    for (uint32_t k = 0; k < kJockeyNone; ++k) {
        for (uint32_t day = 0; day < 3; ++day) SetJockeyVenue(k, day, (k + day) % 9);
        SetJockeyCurrentVenue(k, k % 9);
    }
    {
        EntryCandidatesRun trial;
        RunTrialBooking(p, w);
        const uint32_t slot = GetRaceEntrySlot(next, 0);
        ASSERT_LT(slot, kRaceEntrySlots);
        EXPECT_TRUE(IsJockeyBookedInRace(j, slot));
        EXPECT_NE(trial->booked[horses[0]] == j, trial->booked[horses[1]] == j);
    }
    for (uint32_t k = 0; k < kJockeyNone; ++k) {
        for (uint32_t day = 0; day < 3; ++day) EXPECT_EQ(GetJockeyVenue(k, day), (k + day) % 9) << k;
        EXPECT_EQ(GetJockeyCurrentVenue(k), k % 9);
    }
}
