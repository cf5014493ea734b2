/*
 * Prepares repeatable races for the tests by two routes and turns the simulated result into a hash
 * or a text. Hall races need LoadFixtureRaceWorld first, then SetUpFixtureRace with a fixed or
 * random race; races of the built world need ReadWorldForRaces first, then SetUpWorldRace, with
 * PickWorldRace and FillRaceDay working on the current week. Both routes leave the race in the
 * shared descriptor and runner field. HashRace and DumpRace read that field together with the
 * engine and its outcome, so they belong after the simulation and before the next set-up.
 */
#include "support/race_fixtures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "database/abilities.h"
#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/japan_records.h"
#include "database/jockeys.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/random.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/runner_field.h"
#include "race_calendar_writer.h"
#include "support/framework_fixture.h"
#include "support/race_calendar_fixture.h"

namespace {

// The fixtures' own generator (splitmix64): the cards never depend on the game's draws.
class Draws {
public:
    explicit Draws(uint64_t seed) : state_(seed) {}
    // One call moves the state one step and mixes a copy of it, so a seed fixes the whole
    // sequence. An extra draw anywhere shifts every later value taken from the same generator.
    uint64_t Next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Zero gives 0 without using up a draw; any other n costs one draw and gives 0 to n - 1.
    uint32_t Below(uint32_t n) { return n ? uint32_t(Next() % n) : 0; }
    // Both ends are included: Between(3, 8) is 3 + Below(6), so 3 to 8. hi must not be less than
    // lo, as the difference is unsigned.
    uint32_t Between(uint32_t lo, uint32_t hi) { return lo + Below(hi - lo + 1); }
    // Chance(25) holds for the draws 0 to 24 of 0 to 99, and costs one draw whatever the result.
    bool Chance(uint32_t percent) { return Below(100) < percent; }

private:
    uint64_t state_;
};

// One course's values serve both of its surfaces; turf and dirt only say which of the two are
// filled in.
struct FixtureCourse {
    uint32_t track;
    bool turf, dirt;
    uint32_t orientation;  // 1 the normal direction
    bool bend, healthStraight, quirk;
    uint32_t straight;  // metres
};

// The fixture races may name only these tracks, and only a surface the track has here.
// RandomFixtureRace picks a row with Below(4), so a change in the number of rows must be made
// there too.
constexpr FixtureCourse kCourses[] = {
    {4, true, true, 1, true, false, false, 520},
    {0, true, true, 0, false, true, true, 360},
    {30, true, false, 0, false, false, true, 600},
    {40, true, false, 1, true, true, false, 300},
};

// Ids 0 to 17 are given abilities and the cards draw their jockeys from the same range; a larger
// number has to stay within the jockey table.
constexpr uint32_t kFixtureJockeys = 18;

}  // namespace

void SetFixtureTracks(world::RaceCalendar& calendar)
{
    // Every track gets its kind, but only the four of kCourses get a name and course data.
    for (uint32_t t = 0; t < kTrackCount; ++t) calendar.tracks.Set(t, kTrackKind, KindOfTrackId(t));
    for (const FixtureCourse& c : kCourses) {
        calendar.tracks.SetText(c.track, kTrackName, "T" + std::to_string(c.track));
        calendar.tracks.Set(c.track, kTrackCourseFlag4, c.quirk);
        for (uint32_t surface = 0; surface < 2; ++surface) {
            // Surface 0 is turf and 1 is dirt, the same numbers the fixture races use; a surface
            // the course lacks keeps its fields as they were.
            if (!(surface ? c.dirt : c.turf)) continue;
            calendar.tracks.Set(c.track, FieldAt(kTrackCourseOrientation, 2, surface), c.orientation);
            calendar.tracks.Set(c.track, FieldAt(kTrackCourseFlag1, 2, surface), c.bend);
            calendar.tracks.Set(c.track, FieldAt(kTrackCourseFlag2, 2, surface), c.healthStraight);
            // The record holds the straight in tens of metres: 520 is stored as 52, and a last
            // digit other than 0 would be lost.
            calendar.tracks.Set(c.track, FieldAt(kTrackStraight, 2, surface), c.straight / 10);
        }
    }
}

void SetFixtureJockeys()
{
    // A fixed seed of its own gives the same jockeys in every run, whatever races are set up
    // afterwards.
    Draws d(0x4A0C4E75ull);
    for (uint32_t j = 0; j < kFixtureJockeys; ++j) {
        for (uint32_t k = 0; k < kJockeyAbilities; ++k) SetJockeyAbility(j, k, d.Between(20, 200));
        // About a quarter of the skills stand at the maximum and the others at 0 to 149. Below is
        // drawn only when Chance fails, so a skill takes one draw or two.
        for (uint32_t k = 0; k < kJockeySkills; ++k) SetJockeySkillValue(j, k, d.Chance(25) ? kJockeyAbilityMax : d.Below(150));
    }
}

bool LoadFixtureRaceWorld()
{
    const std::string folder = FreshTestFolder("race_fixture_world");
    plat::headless::Config config;
    config.programDirectory = folder;
    config.watchdogMs = 0xFFFFFFFFu;
    StartHeadlessFramework(config);
    AllocAbilityTable();
    AllocRaceHorseTable();
    AllocRaceHorseSubTable();
    AllocJockeyTable();
    AllocJockeySubTable();
    SetFixtureJockeys();
    world::RaceCalendar calendar;
    SetFixtureTracks(calendar);
    calendar.ListGradedRacesInPlanOrder(kRaceCount - 1);
    const world::Bytes bytes = calendar.Write();
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before AllocRaceTables reads it.
    std::ofstream(std::filesystem::path(folder) / kRaceCalendarFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A loader that ends the program shows up here as a ProcessExit, which the caller gets as
    // false instead of the test run being ended.
    try {
        AllocRaceTables();
    } catch (const plat::ProcessExit&) {
        return false;
    }
    return true;
}

// ---- Races of the race hall ----------------------------------------------------------------------

const FixtureRace kFixtureRaces[kFixtureRaceCount] = {
    // name             track surface distance going weather runners watched seed
    {"sprint-turf", 4, 0, 0, 0, 0, 18, true, 1001},
    {"sprint-dirt", 0, 1, 0, 3, 2, 8, true, 1002},
    {"mile-abroad", 40, 0, 5, 1, 1, 12, true, 1003},
    {"classic", 4, 0, 17, 2, 3, 16, true, 1004},
    {"classic-dirt", 0, 1, 17, 1, 4, 9, true, 1005},
    {"stayers", 0, 0, 26, 0, 0, 5, true, 1006},
    {"marathon", 30, 0, 27, 2, 4, 18, true, 1007},
    {"stayers-abroad", 40, 0, 26, 3, 2, 16, true, 1008},
    {"quick-sprint", 4, 0, 0, 1, 1, 12, false, 1009},
    {"quick-classic", 0, 1, 17, 3, 2, 18, false, 1010},
    {"quick-marathon", 40, 0, 27, 0, 0, 9, false, 1011},
};

// The name must match exactly. The pointer is into the constant table, so it stays valid; an
// unknown name gives null.
const FixtureRace* FindFixtureRace(const std::string& name)
{
    for (const FixtureRace& r : kFixtureRaces)
        if (name == r.name) return &r;
    return nullptr;
}

namespace {

// A horse of the race hall: abilities over their whole ranges, a body near its base weight, a
// best distance around the race's.
void DrawCard(Draws& d, RunnerCard& c, uint32_t index, uint32_t distance)
{
    // The card is emptied first, so fields not set below hold their defaults. One generator serves
    // the whole field: adding, removing or moving a draw changes the rest of this card and all the
    // cards after it.
    c = RunnerCard{};
    char name[16];
    std::snprintf(name, sizeof name, "H%02u", index + 1);
    c.SetHorseName(name);
    c.SetAge(d.Between(3, 8));
    c.SetSex(d.Below(3));
    c.SetSpeed(d.Between(30, 100));
    c.SetStamina(d.Between(10, 100));
    c.SetTemperament(d.Below(4));
    c.SetHealth(d.Below(4));
    c.SetFlexibility(d.Below(4));
    c.SetFlexibility2(d.Below(4));
    c.SetGuts(d.Below(4));
    c.SetTemperament2(d.Below(4));
    c.SetSurfaceAptitude(d.Below(3));
    c.SetGuts2(d.Below(4));
    c.SetCourseQuirk(d.Chance(20));
    c.SetDevelopment(d.Between(40, 100));
    c.SetCondition(d.Between(60, 105));
    c.SetExperience(d.Below(101));
    c.SetFatigue(d.Below(60));
    c.SetBuildType(d.Below(3));
    c.SetQuirk1(d.Below(3));
    c.SetQuirk2(d.Below(3));
    c.SetQuirk3(d.Below(3));
    c.SetReputation(d.Below(101));
    c.SetRunnerFlag(kDislikesDirectionSet, d.Chance(15));
    c.SetRunnerFlag(kDislikesDirectionClear, d.Chance(15));
    c.SetBuildGrade(d.Below(4));
    // Not a detailed trainer: no trainer's policy applies.
    c.SetTrainer(150 + index);
    // Up to 500 m either side of the race's distance: 1200 gives 700 to 1700. The sum is unsigned,
    // so the distance must be at least 500.
    c.SetBestDistance(distance + d.Below(1001) - 500);
    c.SetDistanceSpread(d.Below(5) * 100);
    const uint32_t base = d.Between(400, 540);
    c.SetBaseBodyWeight(base);
    // Within 10 of the base weight: a base of 400 gives 390 to 410.
    c.SetBodyWeight(base + d.Below(21) - 10);
    c.SetStartCount(d.Below(40));
}

}  // namespace

void SetUpFixtureRace(const FixtureRace& race, uint64_t cardSeed)
{
    RaceDescriptor::SetName(race.name);
    RaceDescriptor::SetRaceIndex(0xFFFF);
    RaceDescriptor::SetTrack(race.track);
    RaceDescriptor::SetSurface(race.surface);
    RaceDescriptor::SetDistanceIndex(race.distanceIndex);
    RaceDescriptor::SetGoing(race.going);
    RaceDescriptor::SetWeather(race.weather);
    RaceDescriptor::SetRaceNumber(0);
    // The conditions are shared static data. Track, surface and distance are set before the cards
    // are drawn, because DrawCard takes c.Distance for the best distances.
    RaceConditions& c = RaceDescriptor::conditions;
    c.Mode = kRaceModeHall;
    c.Seed = race.seed;
    c.AilingPlayerHorseCount = c.AilingOtherHorseCount = 0;
    g_CustomRaceDescriptor.ComputeCourseFlags(race.watched);

    // A card seed of 0 means the race's own seed; another value gives a different field under the
    // same conditions and race seed.
    Draws d(cardSeed ? cardSeed : race.seed);
    g_CustomRunnerField.SetRunnerCount(race.runners);
    RunnerFieldData& f = RunnerField::data;
    for (uint32_t i = 0; i < race.runners; ++i) {
        DrawCard(d, f.Cards[i], i, c.Distance);
        // One runner in ten or so has no jockey. The others are drawn independently, so two
        // runners may share one.
        f.JockeyIds[i] = uint16_t(d.Chance(10) ? kRunnerJockeyNone : d.Below(kFixtureJockeys));
        f.CarriedWeights[i] = uint8_t(d.Between(50, 60));
        f.SpriteKinds[i] = kSpriteOther;
    }
    // The cards come from Draws, so the game's generator is seeded only now, and the preparation
    // below starts from the same state whatever was drawn earlier.
    RandomSeed(c.Seed);
    g_CustomRunnerField.PrepareRunnerField(g_CustomRaceDescriptor);
    g_CustomRunnerField.AdjustAbilityByJockey(g_CustomRaceDescriptor);
}

FixtureRace RandomFixtureRace(uint64_t seed)
{
    // The multiplier spreads neighbouring seeds far apart, and the 7 keeps seed 0 from starting at
    // state 0. The whole race follows from the seed, so a failing case can be repeated from that
    // number alone.
    Draws d(seed * 0x2545F4914F6CDD1Dull + 7);
    const FixtureCourse& course = kCourses[d.Below(4)];
    FixtureRace r{};
    r.name = "random";
    r.track = course.track;
    // A course without dirt stays on turf and skips the draw, so the later draws fall one place
    // earlier for it.
    r.surface = course.dirt && d.Chance(40) ? 1 : 0;
    r.distanceIndex = d.Below(28);
    r.going = d.Below(4);
    r.weather = d.Below(5);
    r.runners = d.Between(5, 18);
    r.watched = d.Chance(75);
    r.seed = uint32_t(d.Next());
    return r;
}

// ---- Races of the built world -----------------------------------------------------------------------

namespace {

// The horses that may run the race (those that planned it first, the ids in a stride that mixes
// both horse tables) entered with their jockeys up to its field size, none of those taken.
void EnterEligibleHorses(uint16_t code, std::vector<bool>& taken)
{
    // The slot is emptied first, so entries from an earlier call do not stay. Two passes follow:
    // with planned 1 only horses whose next race is this one, with 0 the others. The caller's
    // taken list carries over between races and keeps a horse out of a second one.
    const uint32_t slot = GetRaceEntrySlot(code, 1);
    ClearRaceEntrySlot(slot);
    for (int planned = 1; planned >= 0; --planned)
        for (uint32_t k = 0; k < kRaceHorseNone; ++k) {
            // Since 7919 is prime, the stride meets every id exactly once unless kRaceHorseNone is
            // a multiple of it.
            const uint32_t h = k * 7919 % kRaceHorseNone;
            if (taken[h] || !IsHorseEligibleForRace(code, h, 1) || IsSameRace(uint16_t(GetRaceHorseNextRace(h)), code) != planned) continue;
            // A refusal ends both passes at once, and the refused horse stays free for another
            // race.
            if (AddRaceEntryHorse(slot, h, GetRaceHorseJockey(h)) == kRaceEntryRefused) return;
            taken[h] = true;
        }
}

}  // namespace

bool ReadWorldForRaces()
{
    if (!LoadInitialHorses()) return false;
    ReadResultFile();
    ReadJapanRecordFile();
    ResetGameState();
    // The tests' races are run in the third year.
    SetGameYearKeepingResults(2);
    // Entries are cleared last, so the races set up afterwards start with none.
    ClearRaceEntries();
    return true;
}

uint32_t SetUpWorldRace(uint16_t code, uint32_t year, uint32_t seed, int watched)
{
    // A code that is invalid or has no race gives 0 before the date or any entry is touched.
    if (!IsRaceCodeValid(code) || RaceCodeToIndex(code) == kRaceIdNone) return 0;
    SetGameYearKeepingResults(year);
    SetCurrentPeriod(GetRaceCodePeriod(code));
    SetCurrentWeek(GetRaceCodeWeek(code));
    // Phases run one ahead of days: day 1 is phase 2, which FillRaceDay turns back into day 1.
    SetWeekPhase(GetRaceCodeDay(code) + 1);
    std::vector<bool> taken(kRaceHorseNone, false);
    EnterEligibleHorses(code, taken);
    CountAilingHorses();
    // Seed 0 leaves the whole set-up to the game's own week routine. With a given seed the same
    // steps are taken singly, so that the seed is in place before BuildField runs.
    if (seed == 0) {
        SetupWeekRace(GetRaceCodeKind(code), GetRaceCodeNumber(code), watched);
    } else {
        g_GameRaceDescriptor.SetupGameRace(code, watched);
        RaceDescriptor::conditions.Seed = seed;
        g_GameRunnerField.BuildField(g_GameRaceDescriptor);
    }
    return RunnerField::data.RunnerCount;
}

uint16_t PickWorldRace(uint32_t kind, uint32_t field)
{
    // Day 1 is searched first, and day 0 only when day 1 has no race with enough places and at
    // least one eligible horse.
    for (uint32_t day : {1u, 0u}) {
        uint16_t best = kRaceCodeNone;
        uint32_t bestCount = 0;
        for (uint32_t number = 0; number < 15; ++number) {
            const uint16_t code = MakeOpenRaceCode(kind, GetCurrentPeriod(), GetCurrentWeek(), day, number);
            if (code == kRaceCodeNone || GetRaceFieldSize(RaceCodeToIndex(code)) < field) continue;
            uint32_t count = 0;
            for (uint32_t h = 0; h < kRaceHorseNone; ++h) count += IsHorseEligibleForRace(code, h, 1) != 0;
            // Only a larger count replaces the best, so ties keep the lower number: counts of 12,
            // 20 and 20 pick the second race.
            if (count > bestCount) best = code, bestCount = count;
        }
        if (best != kRaceCodeNone) return best;
    }
    return kRaceCodeNone;
}

std::vector<uint16_t> FillRaceDay()
{
    const uint32_t period = GetCurrentPeriod(), week = GetCurrentWeek(), day = GetWeekPhase() == 2 ? 1 : 0;
    // One list serves the whole day, so a horse is entered once at most, and races of earlier
    // kinds and lower numbers choose first.
    std::vector<bool> taken(kRaceHorseNone, false);
    std::vector<uint16_t> races;
    for (uint32_t kind = 0; kind < kRaceKinds; ++kind)
        for (uint32_t number = 0; number < (kind <= kRaceKindLocal ? 11u : kind < kRaceKindRegional ? 15u : 1u); ++number) {
            if (day == 1 && kind > kRaceKindLocal) continue;
            const uint16_t code = MakeOpenRaceCode(kind, period, week, day, number);
            if (code == kRaceCodeNone) continue;
            EnterEligibleHorses(code, taken);
            // The race is listed even when no horse could be entered in it.
            races.push_back(code);
        }
    return races;
}

// ---- The race just simulated ---------------------------------------------------------------------

namespace {

// FNV-1a over 64 bits. Values are taken low byte first by shifting, so the byte order of the
// machine does not matter: 0x1234 in 2 bytes adds 0x34, then 0x12. Bits above the given width are
// dropped.
class Fnv {
public:
    void Add(uint64_t value, uint32_t bytes)
    {
        for (uint32_t k = 0; k < bytes; ++k) {
            hash_ ^= (value >> (8 * k)) & 0xFF;
            hash_ *= 0x100000001B3ull;
        }
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ull;
};

}  // namespace

uint64_t HashRace()
{
    const RaceEngine& e = g_RaceEngine;
    const RaceOutcome& o = g_RaceOutcome;
    const uint32_t n = RunnerField::data.RunnerCount;
    Fnv h;
    // The order and widths of the values are part of the hash: changing either gives another
    // number for the same race, and any stored hashes would have to be taken again.
    h.Add(n, 1);
    h.Add(e.KeyframeCount, 4);
    for (uint32_t k = 0; k < e.KeyframeCount; ++k) {
        const RaceKeyframe& f = e.Keyframes[k];
        h.Add(f.FrameDistance, 4);
        // Signed values go through uint32_t, so a negative one adds its four two's complement
        // bytes: -1 adds 0xFF four times.
        h.Add(uint32_t(f.LeaderSpeed), 4);
        h.Add(f.StepTime, 4);
        for (uint32_t i = 0; i < n; ++i) {
            h.Add(uint32_t(f.SpeedOffsets[i]), 4);
            h.Add(uint32_t(f.DistancesBehind[i]), 4);
            h.Add(uint32_t(f.Staminas[i]), 4);
            h.Add(f.States[i], 1);
            h.Add(f.Lanes[i], 1);
            h.Add(f.Order[i], 1);
            h.Add(f.Places[i], 1);
        }
    }
    h.Add(o.OutcomePaceClass, 4);
    for (uint32_t i = 0; i < n; ++i) {
        h.Add(o.OutcomeOrder[i], 1);
        h.Add(o.OutcomePlaces[i], 1);
        h.Add(o.OutcomeTimes[i], 4);
        h.Add(o.OutcomeMargins[i], 4);
        h.Add(e.RunnerEvents[i], 2);
        h.Add(e.PositionGroups[i], 1);
        // Without keyframes the crossing speeds are left out, just as DumpRace prints 0 for them.
        if (e.KeyframeCount) h.Add(uint32_t(e.CrossingSpeeds[i]), 4);
    }
    h.Add(o.RecordFlags, 1);
    return h.Value();
}

std::string DumpRace()
{
    const RaceEngine& e = g_RaceEngine;
    const RaceOutcome& o = g_RaceOutcome;
    const RaceConditions& c = RaceDescriptor::conditions;
    const uint32_t n = RunnerField::data.RunnerCount;
    std::string s;
    // The buffer is reused for each piece and snprintf cuts a longer one at 159 characters;
    // runners are added one by one, so a large field does not run into that limit.
    char line[160];
    std::snprintf(line, sizeof line, "track %u surface %u %u m going %u weather %u flags 0x%02X level %u pace level %u seed %u runners %u\n",
                  c.Track, c.TrackSurface, c.Distance, c.Going, c.Weather, c.CourseFlags, c.Level, c.PaceLevel, c.Seed, n);
    s += line;
    for (uint32_t k = 0; k < e.KeyframeCount; ++k) {
        const RaceKeyframe& f = e.Keyframes[k];
        std::snprintf(line, sizeof line, "%5u dm  speed %3d  step %4u |", f.FrameDistance, f.LeaderSpeed, f.StepTime);
        s += line;
        // By position: runner, lane, distance behind, offset, state.
        for (uint32_t p = 0; p < n; ++p) {
            const uint32_t r = f.Order[p];
            std::snprintf(line, sizeof line, " %u/%u/%d/%+d/%u", r + 1, f.Lanes[r], f.DistancesBehind[r], f.SpeedOffsets[r], f.States[r]);
            s += line;
        }
        s += '\n';
    }
    std::snprintf(line, sizeof line, "pace class %u  records %u\n", o.OutcomePaceClass, o.RecordFlags);
    s += line;
    for (uint32_t p = 0; p < n; ++p) {
        // Times and margins are indexed by finishing position, events, groups and crossing speeds
        // by runner. If runner index 4 wins, the first line shows runner 5 with OutcomeTimes[0]
        // and RunnerEvents[4].
        const uint32_t r = o.OutcomeOrder[p];
        std::snprintf(line, sizeof line, "%2u. runner %2u  time %4u  margin %2u  events 0x%04X  group %u  crossing %d\n", p + 1, r + 1,
                      o.OutcomeTimes[p], o.OutcomeMargins[p], e.RunnerEvents[r], e.PositionGroups[r], e.KeyframeCount ? e.CrossingSpeeds[r] : 0);
        s += line;
    }
    return s;
}
