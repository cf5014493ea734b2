#include "game/declarations.h"

#include <algorithm>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/world_tables.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "race/race_choice.h"

namespace {

constexpr uint32_t Bit(uint32_t b) { return 1u << b; }
// Race-horse query groups: the short table's foreign groups and the local tracks, the domestic
// short horses.
constexpr uint32_t kShortForeign = Bit(30) | Bit(27) | Bit(26) | Bit(25) | Bit(24);
constexpr uint32_t kLocalTrack = Bit(30) | Bit(23);
constexpr uint32_t kShortDomestic = Bit(30) | Bit(29) | Bit(28);

constexpr uint32_t kSpareHorses = 8100 - 4500;
// The spare list's keys: home region (22) by class (7).
constexpr uint32_t kRegions = 22, kClasses = 7, kKeyRoom = kRegions * kClasses;
constexpr uint32_t kMinimumField = 5;
constexpr uint32_t kMainRaceNumber = 9;
constexpr uint32_t kG1 = 10;
constexpr uint16_t kSkippedOverseasRace = 153;
constexpr uint16_t kJuvenileG1 = 725;
constexpr uint32_t kFirstHomeTrack = 43;

// What the overseas relation reads of a race.
struct OverseasRaceFacts {
    bool graded = false;
    uint16_t code = kRaceCodeNone;
    uint32_t trackCountry = 0;
};

OverseasRaceFacts OverseasFactsOf(uint32_t race)
{
    return {IsRaceGraded(race) != 0, uint16_t(GetRaceCode(race)), GetTrackCountry(GetRaceTrack(race))};
}

// The context race of the declarations and scores, with its overseas facts and the ages (at
// the race: one more for a race of next year) and sexes its conditions admit.
struct DeclarationRace {
    uint16_t code = kRaceCodeNone;
    uint16_t id = kRaceIdNone;
    OverseasRaceFacts facts;
    uint32_t ageAhead = 0;
    uint16_t ages = 0;  // bit a: age a at the race, a < 16
    uint8_t sexes = 0;  // bit s: sex s, s < 3
};
DeclarationRace g_Race;

// Whether a horse has won a graded race, asked of the same horses for race after race: within a
// round of declarations (which changes no results) each horse's answer is kept, marked with the
// round.
uint32_t g_Round = 0;
bool g_InRound = false;
uint32_t g_GradedStamp[kRaceHorseNone];
bool g_GradedWinner[kRaceHorseNone];

bool IsGradedWinner(uint32_t horse)
{
    if (!g_InRound || horse >= kRaceHorseNone) return IsRaceHorseGradedWinner(horse) != 0;
    if (g_GradedStamp[horse] != g_Round) {
        g_GradedWinner[horse] = IsRaceHorseGradedWinner(horse) != 0;
        g_GradedStamp[horse] = g_Round;
    }
    return g_GradedWinner[horse];
}

// One round of declarations: the kept answers of the round before are forgotten.
class DeclarationRound {
public:
    DeclarationRound() : outer_(g_InRound)
    {
        if (outer_) return;
        if (++g_Round == 0) {
            std::fill(std::begin(g_GradedStamp), std::end(g_GradedStamp), 0u);
            g_Round = 1;
        }
        g_InRound = true;
    }
    ~DeclarationRound()
    {
        if (!outer_) g_InRound = false;
    }
    DeclarationRound(const DeclarationRound&) = delete;
    DeclarationRound& operator=(const DeclarationRound&) = delete;

private:
    bool outer_;
};

// An id list of a query, taken once per call when first needed.
class HorseList {
public:
    explicit HorseList(uint32_t flags) : flags_(flags) {}
    const uint16_t* Ids()
    {
        if (!taken_) {
            count_ = QueryRaceHorses(flags_, nullptr, ids_);
            taken_ = true;
        }
        return ids_;
    }
    uint32_t Count()
    {
        Ids();
        return count_;
    }

private:
    uint32_t flags_;
    bool taken_ = false;
    uint32_t count_ = 0;
    uint16_t ids_[kRaceHorseNone + 1];
};

void Declare(uint32_t horse) { SetRaceHorseNextRace(horse, g_Race.code, 1); }

bool IsExcludedDomesticRace(uint16_t race) { return race == 828 || race == 1123; }

// ---- The common tests ------------------------------------------------------------------------------

bool HasNoPlan(uint32_t horse) { return IsRaceCodeNone(uint16_t(GetRaceHorseNextRace(horse))); }

bool RaceLastWeek(uint32_t horse) { return IsRaceLastWeekForHorse(uint16_t(GetRaceHorseLastRace(horse)), horse) != 0; }

bool RestedWeeks(uint32_t horse, int32_t n)
{
    const uint16_t last = uint16_t(GetRaceHorseLastRace(horse));
    return !IsRaceCodeValidWithAge(last) || -WeeksUntilRaceForHorse(last, horse) > n;
}

// The full test asks the race's age and sex conditions first, and most horses fail there: they
// are asked of the context's masks before it.
bool IsEligible(uint32_t horse)
{
    if (horse < kRaceHorseNone) {
        const uint32_t age = GetRaceHorseAge(horse) + g_Race.ageAhead, sex = GetRaceHorseSex(horse);
        if ((age < 16 && !(g_Race.ages >> age & 1)) || (sex < 3 && !(g_Race.sexes >> sex & 1))) return false;
    }
    return IsHorseEligibleForRace(g_Race.code, horse, 1) != 0;
}

// A graded winner runs only races whose id has the parity of its own.
bool PassesParity(uint32_t horse) { return ((horse ^ g_Race.id) & 1) == 0 || !IsGradedWinner(horse); }

uint32_t FitDistance(uint32_t horse)
{
    const ChoiceDistanceRange range = GetRaceHorseDistanceRange(horse);
    const uint32_t d = GetRaceDistance(g_Race.id);
    return d >= range.low && d <= range.high ? 2 : 1;
}

bool SurfaceSuits(uint32_t horse)
{
    const uint32_t aptitude = GetRaceHorseSurfaceAptitude(horse);
    return aptitude == 1 || (IsRaceTurf(g_Race.id) && aptitude == 0) || (IsRaceDirt(g_Race.id) && aptitude == 2);
}

uint32_t AtLeastOne(uint32_t v) { return v > 0 ? v : 1; }

// The most a score of earnings times factors of at most `most` altogether can give (no bound when
// the product would not fit).
uint32_t ScoreBound(uint32_t earnings, uint32_t most)
{
    const uint64_t b = uint64_t(earnings) * most;
    return b > 0xFFFFFFFFu ? 0xFFFFFFFFu : AtLeastOne(uint32_t(b));
}
// The main races' score: class earnings times at most 3 x 4; the overseas scores: total earnings
// times at most 2 x 2 x 2.
uint32_t BoundMainRaceRunner(uint32_t horse) { return ScoreBound(GetRaceHorseCurrentClassEarnings(horse), 12); }
uint32_t BoundOverseasRunner(uint32_t horse) { return ScoreBound(GetRaceHorseTotalEarnings(horse), 8); }

uint32_t ScoreRegional(uint32_t horse, const uint32_t (&weights)[3])
{
    return AtLeastOne(weights[GetTrackRelation(horse, g_Race.id)] * GetRaceHorseClassEarnings(horse) * FitDistance(horse));
}

uint32_t ScoreOverseas(uint32_t horse, uint32_t relation)
{
    return AtLeastOne(GetRaceHorseTotalEarnings(horse) * (relation == 0 ? 2 : 1) * (SurfaceSuits(horse) ? 2 : 1) *
                      FitDistance(horse));
}

// The player's horses whose next race is the context race, at most four.
uint32_t PlayerHorsesDeclared()
{
    uint32_t n = 0;
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t h = GetManagedHorseId(slot);
        if (h < kRaceHorseNone && IsPlayerHorse(h) && IsSameRace(uint16_t(GetRaceHorseNextRace(h)), g_Race.code)) ++n;
    }
    return std::min(n, 4u);
}

// The context race from a slot of the opening table; false when the slot holds none.
bool SetSlotRace(uint32_t kind, uint32_t period, uint32_t week, uint32_t day, uint32_t number)
{
    const uint16_t code = MakeOpenRaceCode(kind, period, week, day, number);
    if (code == kRaceCodeNone) return false;
    SetDeclarationRace(code);
    return g_Race.id != kRaceIdNone;
}

}  // namespace

void SetDeclarationRace(uint16_t code)
{
    g_Race.code = code;
    g_Race.id = RaceCodeToIndex(code);
    // Without a race the masks admit everyone: the full test decides.
    g_Race.facts = {};
    g_Race.ages = 0xFFFF;
    g_Race.sexes = 0x7;
    g_Race.ageAhead = IsRaceCodeBeforeNow(code) ? 1 : 0;
    if (g_Race.id >= kRaceCount) return;
    g_Race.facts = OverseasFactsOf(g_Race.id);
    g_Race.ages = 0;
    g_Race.sexes = 0;
    for (uint32_t age = 0; age < 16; ++age)
        if (RaceAllowsAge(g_Race.id, age)) g_Race.ages = uint16_t(g_Race.ages | 1u << age);
    for (uint32_t sex = 0; sex < 3; ++sex)
        if (RaceAllowsSex(g_Race.id, sex)) g_Race.sexes = uint8_t(g_Race.sexes | 1u << sex);
}

// ---- Declaring ----------------------------------------------------------------------------------------

void DeclareBestCandidates(uint32_t count, const uint16_t* ids, DeclarationScore score, uint32_t n)
{
    DeclareBestCandidatesWithin(count, ids, score, nullptr, n);
}

void DeclareBestCandidatesWithin(uint32_t count, const uint16_t* ids, DeclarationScore score, DeclarationScore bound,
                                 uint32_t n)
{
    // Only the first n of the scores sorted descending (equal scores in list order) are declared:
    // they are kept as they come, without sorting all of them.
    constexpr uint32_t kMostDeclared = 32;
    uint16_t best[kMostDeclared];
    uint32_t scores[kMostDeclared];
    uint32_t kept = 0;
    n = std::min(n, kMostDeclared);
    const bool past = IsRaceCodeBeforeNow(g_Race.code) != 0;
    for (uint32_t i = 0; i < count && ids[i] < kRaceHorseNone && n > 0; ++i) {
        const uint32_t h = ids[i];
        if (past && GetRaceHorseAge(h) == 8) continue;
        // A horse whose best possible score cannot pass the last kept one is not scored.
        if (bound && kept == n && bound(h) <= scores[n - 1]) continue;
        const uint32_t s = score(h);
        if (s == 0 || (kept == n && s <= scores[n - 1])) continue;
        uint32_t at = kept < n ? kept++ : n - 1;
        for (; at > 0 && scores[at - 1] < s; --at) {
            scores[at] = scores[at - 1];
            best[at] = best[at - 1];
        }
        scores[at] = s;
        best[at] = uint16_t(h);
    }
    for (uint32_t i = 0; i < kept; ++i) Declare(best[i]);
}

void DeclareFromList(uint32_t count, uint16_t* list, uint32_t n)
{
    const uint32_t grade = GetRaceGrade(g_Race.id);
    const bool past = IsRaceCodeBeforeNow(g_Race.code) != 0;
    uint32_t declared = 0;
    for (uint32_t i = 0; i < count && declared < n; ++i) {
        const uint32_t h = list[i];
        if (h >= kRaceHorseNone || GetRaceHorseClass(h) > grade + 1 || (past && GetRaceHorseAge(h) == 8)) continue;
        if (!IsEligible(h)) continue;
        Declare(h);
        list[i] = uint16_t(kRaceHorseNone);
        ++declared;
    }
}

namespace {

// The short-table domestic horses of class 2 and above in query order, with what the spare
// lists' order reads of them. Declaring sets only next races, so within one round of
// declarations the pool stays as it was taken and a spare list need only ask for the plans.
struct SparePool {
    uint32_t count = 0;
    uint16_t ids[kSpareHorses];
    uint8_t classes[kSpareHorses];
    uint8_t regions[kSpareHorses];
};

// The pool's horses' bounds of the main races' score, read once a week when the pool is taken: the
// main races of every kind ask them of the whole list, and declaring changes no earnings.
uint32_t g_SpareMainBound[kRaceHorseNone];
uint32_t BoundSpareMainRaceRunner(uint32_t horse) { return g_SpareMainBound[horse]; }

void TakeSparePool(SparePool& pool)
{
    uint16_t all[kSpareHorses + 1];
    const uint32_t total = QueryRaceHorses(kShortDomestic, nullptr, all);
    pool.count = 0;
    for (uint32_t i = 0; i < total; ++i) {
        const uint32_t h = all[i], horseClass = GetRaceHorseClass(h);
        if (horseClass < 2) continue;
        pool.ids[pool.count] = uint16_t(h);
        pool.classes[pool.count] = uint8_t(horseClass);
        pool.regions[pool.count] = uint8_t(std::min(GetRaceHorseRegion(h), kRegions - 1));
        g_SpareMainBound[h] = BoundMainRaceRunner(h);
        ++pool.count;
    }
}

// The pool's horses without a next race, shuffled, then by class (kinds 0 and 1: home region
// first); their count.
uint32_t ListSpareHorses(const SparePool& pool, uint16_t* list, uint32_t kind)
{
    // The horses' places in the pool are shuffled: the shuffle's swaps depend only on the count.
    uint16_t at[kSpareHorses];
    uint32_t n = 0;
    for (uint32_t i = 0; i < pool.count; ++i)
        if (HasNoPlan(pool.ids[i])) at[n++] = uint16_t(i);
    ShuffleArray16(at, n, n);
    // By key, descending, equal keys in their shuffled order: the keys are few, so the horses are
    // counted into their keys' places (the order a stable sort gives).
    uint32_t keys[kSpareHorses];
    uint32_t places[kKeyRoom + 1] = {};
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t region = kind == kRaceKindLocal ? 0 : pool.regions[at[i]];
        keys[i] = kKeyRoom - 1 - (region * kClasses + pool.classes[at[i]]);
        ++places[keys[i] + 1];
    }
    for (uint32_t k = 0; k < kKeyRoom; ++k) places[k + 1] += places[k];
    for (uint32_t i = 0; i < n; ++i) list[places[keys[i]]++] = pool.ids[at[i]];
    list[n] = uint16_t(kRaceHorseNone);
    return n;
}

}  // namespace

uint32_t ListSpareDomesticHorses(uint16_t* list, uint32_t kind)
{
    static SparePool pool;
    TakeSparePool(pool);
    return ListSpareHorses(pool, list, kind);
}

// ---- The three kinds of fields --------------------------------------------------------------------

void DeclareOverseasFields(uint32_t period, uint32_t week)
{
    DeclarationRound round;
    HorseList foreign(kShortForeign);
    for (uint32_t kind = kRaceKindAmerican; kind <= kRaceKindEuropean; ++kind) {
        for (uint32_t number = 0; number < 15; ++number) {
            const uint16_t id = GetOpenRaceId(kind, period, week, 2, number);
            if (id == kRaceIdNone || id == kSkippedOverseasRace) continue;
            SetDeclarationRace(MakeOpenRaceCode(kind, period, week, 0, number));
            uint32_t d = GetRaceDeclaredCount(g_Race.code);
            if (d == 0 && !IsRaceGraded(id)) continue;
            uint32_t target = GetRaceFieldSize(id);
            DeclarationScore score = ScoreOverseasRunner;
            if (IsRaceG1(id)) {
                d += RandomBelow(3);
                score = ScoreOverseasG1Runner;
            } else if (IsRaceGraded(id)) {
                d += RandomBelow(5);
                score = ScoreOverseasGradedRunner;
            } else {
                target = RandomBelow(3) + 7;
            }
            if (target > d)
                DeclareBestCandidatesWithin(foreign.Count(), foreign.Ids(), score, BoundOverseasRunner, target - d);
        }
    }
}

void DeclareRegionalFields(uint32_t period, uint32_t week)
{
    DeclarationRound round;
    HorseList local(kLocalTrack);
    if (SetSlotRace(kRaceKindRegional, period, week, 0, 0)) {
        const uint32_t d = GetRaceDeclaredCount(g_Race.code);
        const bool g1 = IsRaceG1(g_Race.id);
        const uint32_t spare = RandomBelow(g1 ? 3 : 5);
        const uint32_t size = GetRaceFieldSize(g_Race.id);
        if (size > d + spare)
            DeclareBestCandidates(local.Count(), local.Ids(), g1 ? ScoreRegionalG1Runner : ScoreRegionalRunner,
                                  size - d - spare);
    }
    // The exchange races: the central races open to local-track horses.
    for (uint32_t kind = kRaceKindKanto; kind <= kRaceKindLocal; ++kind) {
        if (!HasRacesOfKind(kind, period, week)) continue;
        for (uint32_t day = 0; day < 2; ++day)
            for (uint32_t number = 0; number <= 10; ++number) {
                if (!SetSlotRace(kind, period, week, day, number)) continue;
                const uint16_t id = g_Race.id;
                if (id == 828 || id == 1059 || id == 1123 || id == 2010) continue;
                const uint32_t category = GetRaceOpenness(id);
                if (category != 3 && category != 4) continue;
                const uint32_t f = RandomBelow(5);
                if (f > 0) DeclareBestCandidates(local.Count(), local.Ids(), ScoreExchangeRaceRunner, f);
            }
    }
}

void DeclareDomesticFields(uint32_t period, uint32_t week)
{
    DeclarationRound round;
    WorkPoolArray<uint16_t> work(kSpareHorses + 1);
    uint16_t* spare = work.Data();
    if (!spare) return;
    static SparePool pool;
    bool poolTaken = false;
    for (uint32_t kind = kRaceKindKanto; kind <= kRaceKindLocal; ++kind) {
        if (!HasRacesOfKind(kind, period, week)) continue;
        // Minimum fields: five and a few more where fewer are declared, the player's horses
        // counting for at most four.
        if (!poolTaken) TakeSparePool(pool);
        poolTaken = true;
        uint32_t n = ListSpareHorses(pool, spare, kind);
        for (uint32_t day = 0; day < 2; ++day)
            for (uint32_t number = 0; number <= 10; ++number) {
                if (!SetSlotRace(kind, period, week, day, number)) continue;
                if (GetRaceClass(g_Race.id) == 0 || IsExcludedDomesticRace(g_Race.id)) continue;
                const uint32_t d = GetRaceDeclaredCount(g_Race.code), p = PlayerHorsesDeclared();
                const uint32_t m = d > p ? d - p : 0;
                if (m < kMinimumField) DeclareFromList(n, spare, kMinimumField + RandomBelow(3) - m);
            }
        // The main races: toward a field of their standing.
        n = ListSpareHorses(pool, spare, kind);
        for (uint32_t day = 0; day < 2; ++day) {
            if (!SetSlotRace(kind, period, week, day, kMainRaceNumber)) continue;
            const uint16_t id = g_Race.id;
            const uint32_t raceClass = GetRaceClass(id);
            if (raceClass < 6 || IsExcludedDomesticRace(id)) continue;
            const uint32_t g = GetRaceDeclaredCount(g_Race.code), s = GetRaceFieldSize(id);
            const uint32_t age = GetRaceAgeCondition(id);
            uint32_t target = 0;
            if (raceClass == kG1) {
                if (age != 1 || id == kJuvenileG1) {
                    if (g > 11) continue;
                    target = 12;
                } else {
                    if (g >= s) continue;
                    target = 18;
                }
            } else if (age != 0) {
                if (g > 9) continue;
                target = 10;
            } else {
                if (g > 7) continue;
                target = 8;
            }
            const uint32_t want = RandomBelow(3) + target;
            if (want > g) DeclareBestCandidatesWithin(n, spare, ScoreMainRaceRunner, BoundSpareMainRaceRunner, want - g);
        }
    }
}

void PrefillYearStartRaces()
{
    if (GetCurrentWeekIndex() != 0) return;
    DeclareDomesticFields(GetCurrentPeriod(), GetCurrentWeek());
    DeclareOverseasFields(GetCurrentPeriod(), GetCurrentWeek());
}

void DeclareNextWeekFields()
{
    uint32_t period = 0, week = 0;
    AddWeeksToCurrentDate(1, &period, &week);
    DeclareRegionalFields(period, week);
    DeclareOverseasFields(period, week);
    DeclareDomesticFields(period, week);
}

// ---- Relations and scores ------------------------------------------------------------------------------

uint32_t GetRaceTrackGroup(uint32_t track)
{
    switch (track) {
    case 2: case 51: case 62: case 63: case 64: case 66: return 0;
    case 52: case 53: case 56: case 59: case 61: return 1;
    case 54: case 55: case 60: case 65: return 2;
    case 57: case 58: return 3;
    default: return 4;
    }
}

uint32_t GetHomeTrackGroup(uint32_t track)
{
    if (track < 51 || track > 64) return 4;
    switch (track) {
    case 51: case 62: case 63: case 64: return 0;
    case 54: case 55: case 60: return 2;
    case 57: case 58: return 3;
    default: return 1;
    }
}

uint32_t GetTrackRelation(uint32_t horse, uint32_t race)
{
    const uint32_t track = GetRaceTrack(race), home = GetRaceHorseRegion(horse) + kFirstHomeTrack;
    if (track == home) return 0;
    return GetRaceTrackGroup(track) == GetHomeTrackGroup(home) ? 1 : 2;
}

namespace {

uint32_t OverseasRelation(uint32_t horse, const OverseasRaceFacts& race)
{
    const bool american = horse >= 8100 && horse <= 8699, european = horse >= 8700 && horse <= 9299;
    if (!race.graded) {
        if (IsRaceCodeAmerican(race.code)) return american ? 1 : 2;
        if (IsRaceCodeEuropean(race.code)) return european ? 1 : 2;
        return 2;
    }
    const uint32_t region = GetRaceHorseRegion(horse);
    bool home = false;
    switch (race.trackCountry) {
    case 1: return american ? 0 : 2;
    case 3: home = region == 4; break;
    case 4: home = region == 3; break;
    case 7: home = region == 5; break;
    case 8: home = horse >= 9350 && horse <= 9399; break;
    case 10: home = horse >= 9300 && horse <= 9349; break;
    case 6: break;
    default: return 2;
    }
    if (home) return 0;
    return european ? 1 : 2;
}

// The context race's relation: its facts were read with it.
uint32_t ContextRelation(uint32_t horse) { return OverseasRelation(horse, g_Race.facts); }

}  // namespace

uint32_t GetOverseasRelation(uint32_t horse, uint32_t race) { return OverseasRelation(horse, OverseasFactsOf(race)); }

uint32_t ScoreRegionalG1Runner(uint32_t horse)
{
    if (!HasNoPlan(horse) || RaceLastWeek(horse) || !IsEligible(horse)) return 0;
    return ScoreRegional(horse, {3, 2, 1});
}

uint32_t ScoreRegionalRunner(uint32_t horse)
{
    if (!HasNoPlan(horse) || !PassesParity(horse) || !RestedWeeks(horse, 2) || !IsEligible(horse)) return 0;
    return ScoreRegional(horse, {5, 3, 1});
}

uint32_t ScoreExchangeRaceRunner(uint32_t horse)
{
    if (!HasNoPlan(horse) || !RestedWeeks(horse, 2) || !IsEligible(horse)) return 0;
    static constexpr uint8_t kTrackGroups[10] = {2, 3, 0, 2, 1, 1, 1, 0, 2, 1};
    const uint32_t track = GetRaceTrack(g_Race.id);
    if (track > 9 || kTrackGroups[track] != GetHomeTrackGroup(GetRaceHorseRegion(horse) + kFirstHomeTrack)) return 0;
    return AtLeastOne(GetRaceHorseClassEarnings(horse) * FitDistance(horse));
}

// The scores' tests ask nothing of the world but read it: the cheap ones come first.
uint32_t ScoreOverseasG1Runner(uint32_t horse)
{
    if (!HasNoPlan(horse)) return 0;
    const uint32_t relation = ContextRelation(horse);
    if (relation == 2 || RaceLastWeek(horse) || !IsEligible(horse)) return 0;
    return ScoreOverseas(horse, relation);
}

uint32_t ScoreOverseasGradedRunner(uint32_t horse)
{
    if (!HasNoPlan(horse) || !PassesParity(horse)) return 0;
    const uint32_t relation = ContextRelation(horse);
    if (relation == 2 || !RestedWeeks(horse, 2) || !IsEligible(horse)) return 0;
    return ScoreOverseas(horse, relation);
}

uint32_t ScoreOverseasRunner(uint32_t horse)
{
    if (!HasNoPlan(horse) || !PassesParity(horse)) return 0;
    const uint32_t relation = ContextRelation(horse);
    if (relation == 2 || RaceLastWeek(horse) || !IsEligible(horse)) return 0;
    return ScoreOverseas(horse, relation);
}

uint32_t ScoreMainRaceRunner(uint32_t horse)
{
    if (!HasNoPlan(horse) || !IsEligible(horse)) return 0;
    return AtLeastOne(GetRaceHorseCurrentClassEarnings(horse) * (SurfaceSuits(horse) ? 3 : 2) *
                      (FitDistance(horse) == 2 ? 4 : 2));
}
