#include "race/race_choice.h"

#include <algorithm>
#include <array>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_entries.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/trainers.h"
#include "framework/random.h"
#include "framework/utility.h"

RaceChoiceContext g_RaceChoice;

namespace {

constexpr uint32_t kLastAge = 8;  // no horse is planned for a race past this age
constexpr uint32_t kWeeks = 52;

// ---- The class fit, from the horse's class once per week and meeting kind of a choice ----------
// The class eligibility of a race depends on the horse's class on the race's date (which depends
// on the date and the meeting kind), the race's level and whether it is graded: within one choice
// the class for a week and kind is asked for many races, so it is kept for the rest of the choice.
// A new choice starts a new generation.

constexpr uint32_t kFitKinds = kRaceKinds;
uint32_t s_fitGeneration = 1;
std::array<uint32_t, kWeeks * kFitKinds> s_classStamp{};
std::array<uint8_t, kWeeks * kFitKinds> s_class{};
// Whether the horse has no class earnings: asked once per choice, when first needed.
uint32_t s_unearnedStamp = 0;
bool s_unearned = false;

// The horse's class on the date of a race of the week and kind (the code's).
uint32_t ClassAtRace(const ChoiceRace& race, uint16_t code)
{
    const uint16_t horse = g_RaceChoice.horse;
    const uint32_t key = race.weekOfYear * kFitKinds + race.kind;
    if (s_classStamp[key] != s_fitGeneration) {
        s_class[key] = uint8_t(std::min<uint32_t>(
            IsDomesticHorseId(horse) ? GetHorseClassAtRaceDate(horse, GetRaceCodeKind(code), GetRaceCodePeriod(code),
                                                               GetRaceCodeWeek(code))
                                     : GetRaceHorseClass(horse),
            0xFF));
        s_classStamp[key] = s_fitGeneration;
    }
    return s_class[key];
}

bool IsUnearned()
{
    if (s_unearnedStamp != s_fitGeneration) {
        s_unearned = GetRaceHorseClassEarnings(g_RaceChoice.horse) == 0;
        s_unearnedStamp = s_fitGeneration;
    }
    return s_unearned;
}

uint32_t ClassFit(const ChoiceRace& race, uint16_t code)
{
    // As CheckRaceClassEligibility answers for a newcomer-friendly check (the race's level is the
    // index's record).
    const uint32_t horseClass = ClassAtRace(race, code);
    const bool unearnedInGraded = IsDomesticHorseId(g_RaceChoice.horse) && race.raceClass >= 8 && IsUnearned();
    return RaceClassFit(race.level, horseClass, 1, unearnedInGraded);
}

// Of the races of a week's domestic list, those whose class fit (ClassFit) is not 0 for the
// domestic horse of the context, or with atClass those whose fit is 1: the horse's class is read
// once per meeting kind of the races.
RaceBits ClassFitSet(const ChoiceWeek& week, RaceBits races, bool atClass)
{
    const ChoiceRaceSets& s = *week.sets;
    RaceBits fit;
    for (uint32_t kind = 0; kind < kRaceKinds; ++kind) {
        const RaceBits ofKind = races & s.kind[kind];
        if (!ofKind.Any()) continue;
        uint32_t first = 0;
        ofKind.Visit([&](uint32_t i) { return first = i, true; });
        const ChoiceRace& race = week.races[first];
        // RaceClassFit: no class, none; classes 0 and 1 take the newcomers' levels; then a level
        // at or above the horse's class, graded races only with class earnings.
        const uint32_t horseClass = ClassAtRace(race, race.code);
        if (horseClass >= 7) continue;
        // Fit 1: a level equal to the class (graded races only with class earnings), or a
        // newcomers' level for classes 0 and 1.
        RaceBits open = atClass ? s.levelFrom[horseClass] & ~s.levelFrom[horseClass + 1] : s.levelFrom[horseClass];
        if (IsUnearned()) open = open & ~(s.raceClass[8] | s.raceClass[9] | s.raceClass[10]);
        if (horseClass <= 1) open = open | s.newcomerLevels;
        fit = fit | (ofKind & open);
    }
    return fit;
}

void StartChoice()
{
    if (++s_fitGeneration == 0) {
        s_classStamp.fill(0);
        s_unearnedStamp = 0;
        s_fitGeneration = 1;
    }
    g_RaceChoice = RaceChoiceContext{};
}

// The horse fields the domestic and the foreign context share.
void LoadHorseFields(uint32_t horse)
{
    RaceChoiceContext& c = g_RaceChoice;
    c.horse = uint16_t(horse);
    c.managedSlot = uint16_t(ManagedHorseSlot(horse));
    c.age = GetRaceHorseAge(horse);
    c.sex = GetRaceHorseSex(horse);
    c.isColt = c.sex == 0;
    c.lastRace = uint16_t(GetRaceHorseLastRace(horse));
    if (IsRaceCodeValid(c.lastRace)) {
        c.lastRaceId = RaceCodeToIndex(c.lastRace);
        const uint32_t raceAge = GetRaceCodeAge(c.lastRace);
        if (c.age >= raceAge) c.lastPlace = FindResultPlace(c.lastRace, horse, c.age - raceAge);
    }
    if (IsDetailedHorseId(horse)) {
        c.condition = GetRaceHorseCondition(horse);
        c.trend = GetRaceHorseConditionTrend(horse);
        const ChoiceDistanceRange range = GetRaceHorseDistanceRange(horse);
        c.minDistance = range.low;
        c.maxDistance = range.high;
        c.bestDistance = range.best;
        c.surface = GetRaceHorseSurfaceAptitude(horse);
        c.trainer = uint16_t(GetRaceHorseTrainer(horse));
    }
    c.trainerRegion = GetRaceHorseRegion(horse);
    c.nowPeriod = GetCurrentPeriod();
    c.nowWeek = GetCurrentWeek();
    c.nowWeekIndex = c.nowPeriod * 4 + c.nowWeek;
}

// The week 0..3 within its meeting of a last race of the central meeting that runs now, at the
// horse's present age; -1 when there is none. The meeting is the same when its kind holds races
// now at the same track, under the same meeting ordinal.
int32_t LastMeetingWeek()
{
    const RaceChoiceContext& c = g_RaceChoice;
    if (!IsRaceCodeValid(c.lastRace) || GetRaceCodeAge(c.lastRace) != c.age) return -1;
    const uint32_t k = GetRaceCodeKind(c.lastRace), p = GetRaceCodePeriod(c.lastRace), w = GetRaceCodeWeek(c.lastRace);
    if (k > kRaceKindLocal || !HasRacesOfKind(k, c.nowPeriod, c.nowWeek)) return -1;
    if (GetVenueTrack(k * kOpenWeeks + p * 4 + w) != GetVenueTrack(k * kOpenWeeks + c.nowWeekIndex)) return -1;
    if (GetMeetingOrdinal(k, p, w) != GetMeetingOrdinal(k, c.nowPeriod, c.nowWeek)) return -1;
    return int32_t(GetMeetingWeek(k, p, w));
}

bool IsOlderChoiceHorse(uint32_t age, uint32_t weekOfYear) { return age >= 5 || (age == 4 && weekOfYear >= 44); }

// Prize money enough to count as a big-race horse of the young: 3000, a G2 or G1 won, or two
// graded wins.
bool HasYoungBigRaceRecord()
{
    const RaceChoiceContext& c = g_RaceChoice;
    return c.earnings >= 3000 || IsRaceHorseG2Winner(c.horse) || CountHorseGradedWins(c.horse) >= 2;
}

uint32_t ClassifyOlder()
{
    const RaceChoiceContext& c = g_RaceChoice;
    const bool olderG1 = IsRaceHorseOlderG1Winner(c.horse);
    if (c.surface == 2) {
        if (olderG1 || c.earnings >= 7500) return c.maxDistance > 1800 ? kChoiceDirtRouter : kChoiceDirtSprinter;
    } else if (c.maxDistance <= 1600) {
        if (olderG1 || c.earnings >= 7500) return kChoiceTurfMiler;
    } else if (olderG1 || c.earnings >= 10000) {
        return c.maxDistance <= 2200 ? kChoiceTurfMiddle : kChoiceTurfStayer;
    }
    if (IsRaceHorseOlderGradedWinner(c.horse) || c.earnings >= 5000) return kChoiceOlderGraded;
    switch (c.horseClass) {
    case 6: return kChoiceOlderOpen;
    case 5: return kChoiceOlderClass5;
    case 2: return kChoiceMaiden;
    default: return kChoiceOther;
    }
}

uint32_t ClassifyYounger(uint32_t weekOfYear)
{
    const RaceChoiceContext& c = g_RaceChoice;
    const bool contenderAge = (c.age == 3 && weekOfYear >= 48) || c.age == 4;
    if (!c.isForeignBred && contenderAge && c.maxDistance > 1600 && HasYoungBigRaceRecord())
        return c.isColt ? kChoiceClassicColt : kChoiceClassicFilly;
    if (c.age == 4) {
        if (HasYoungBigRaceRecord()) return kChoiceFourGraded;
        if (c.horseClass == 6) return kChoiceFourOpen;
        if (c.horseClass == 3 && weekOfYear < 20) return kChoiceFourInWindow;
        if ((c.horseClass == 4 || c.horseClass == 5) && weekOfYear >= 20 && weekOfYear <= 37) return kChoiceFourInWindow;
    } else if (c.age == 3) {
        if (c.horseClass == 6) return kChoiceThreeOpen;
        if (c.horseClass == 3) return kChoiceThreeClass3;
    }
    switch (c.horseClass) {
    case 1: return kChoiceRacedNewcomer;
    case 2: return kChoiceMaiden;
    default: return kChoiceOther;
    }
}

// ---- The searches' walk ------------------------------------------------------------------------------

// The best candidate so far: a later race of an equal score takes its place half of the time.
struct BestRace {
    uint32_t score = 0;
    uint16_t code = kRaceCodeNone;

    void Offer(uint32_t s, uint16_t code_)
    {
        if (s > score) {
            score = s;
            code = code_;
        } else if (s == score && RandomChance(50)) {
            code = code_;
        }
    }
};

// Walks the weeks of the window (a week past the horse's eighth year ends it), calling
// examine(race list week, age at the race) until it answers true.
template <typename Examine>
void WalkWeeks(int32_t a, int32_t b, Examine&& examine)
{
    const RaceChoiceContext& c = g_RaceChoice;
    if (a < 0 || a >= int32_t(kWeeks)) return;
    const int32_t count = b < 0 || a + b > int32_t(kWeeks) ? int32_t(kWeeks) - a : b;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t ahead = c.nowWeekIndex + uint32_t(a + i);
        const uint32_t ageAtRace = c.age + ahead / kWeeks;
        if (ageAtRace > kLastAge) return;
        if (examine(ahead % kWeeks, ageAtRace)) return;
    }
}

// The eligibility of the candidate past its age and sex conditions: a foreign-bred horse's
// qualification, the class fit and the fan-vote window.
// The candidate's foreign-bred and selected-entrant rules: what eligibility asks beyond age, sex
// and class (each a read-only test).
bool PassesRulesBeyondClass()
{
    const RaceChoiceContext& c = g_RaceChoice;
    const ChoiceRace& race = *c.candidate.race;
    const uint16_t code = c.candidate.code;
    if (c.isForeignBred && !race.overseas && !race.mixed &&
        !IsForeignBredQualifiedForPairedRace(code, c.horse) && !IsForeignBredQualifiedForClassic(code, c.horse))
        return false;
    return race.entryKind != 3 || PassesSelectedEntrantRule(code, c.horse);
}

uint32_t EligibilityBeyondAgeAndSex()
{
    const RaceChoiceContext& c = g_RaceChoice;
    return PassesRulesBeyondClass() ? ClassFit(*c.candidate.race, c.candidate.code) : 0;
}

// What the sets of a search read of the horse: its distance range as distance indices (none
// when lo > hi), the meeting kind of its trainer's home (-1 none) and of its last race (-1 none).
struct HorseKeys {
    int32_t distLo = 0, distHi = -1;
    int32_t homeKind = -1, lastKind = -1;
};

HorseKeys KeysOfHorse()
{
    const RaceChoiceContext& c = g_RaceChoice;
    HorseKeys k;
    k.distLo = kChoiceDistances;
    for (int32_t d = kChoiceDistances - 1; d >= 0; --d) {
        if (kRaceDistances[d] >= c.minDistance) k.distLo = d;
        if (k.distHi < 0 && kRaceDistances[d] <= c.maxDistance) k.distHi = d;
    }
    if (c.trainerRegion <= 1) k.homeKind = int32_t(c.trainerRegion);
    if (IsRaceCodeValid(c.lastRace)) k.lastKind = int32_t(GetRaceCodeKind(c.lastRace));
    return k;
}

// The races of a list the fixed tests of a filter pass, for the horse (all but the declared-count
// tests, which are the candidate's).
RaceBits FilterSet(const ChoiceRaceSets& s, const ChoiceFilter& f, const HorseKeys& k)
{
    const RaceChoiceContext& c = g_RaceChoice;
    RaceBits m = s.all;
    if (f.classes != kAllChoiceClasses) {
        RaceBits classes;
        for (uint32_t rc = 0; rc < kChoiceClasses; ++rc)
            if (f.classes >> rc & 1) classes = classes | s.raceClass[rc];
        if (f.localAbove) classes = classes | (s.kind[kRaceKindLocal] & (s.raceClass[8] | s.raceClass[9] | s.raceClass[10]));
        m = m & classes;
    }
    if (f.entryKind >= 0) m = m & (uint32_t(f.entryKind) < kChoiceEntryKinds ? s.entryKind[f.entryKind] : RaceBits{});
    if (f.bigRaceTrials) m = m & s.bigRaceTrials;
    if (f.age4) m = m & s.fourYearOlds;
    if (f.trial) m = m & s.trial;
    if (f.sameKind) m = m & (k.lastKind >= 0 ? s.kind[k.lastKind] : RaceBits{});
    switch (f.surface) {
    case ChoiceSurface::kSuited:
        if (c.surface != 1) m = m & (c.surface == 2 ? ~s.turf : s.turf);
        break;
    case ChoiceSurface::kTurf: m = m & s.turf; break;
    case ChoiceSurface::kDirt: m = m & ~s.turf; break;
    case ChoiceSurface::kAnySurface: break;
    }
    if (f.dist) {
        if (k.distLo > k.distHi) return {};
        m = m & s.distanceUpTo[k.distHi];
        if (k.distLo > 0) m = m & ~s.distanceUpTo[k.distLo - 1];
    }
    const RaceBits home = k.homeKind >= 0 ? s.kind[k.homeKind] : RaceBits{}, local = s.kind[kRaceKindLocal];
    switch (f.place) {
    case ChoicePlace::kAnyPlace: break;
    case ChoicePlace::kHome: m = m & home; break;
    case ChoicePlace::kNotLocal: m = m & ~local; break;
    case ChoicePlace::kHomeOrLocal: m = m & (home | local); break;
    case ChoicePlace::kLocalOrFillies: m = m & (local | s.fillies); break;
    case ChoicePlace::kLocalOrHomeUnnamed: m = m & (local | (home & ~s.named)); break;
    case ChoicePlace::kHomeNamed: m = m & home & s.named; break;
    case ChoicePlace::kLocalOrUnnamed: m = m & (local | ~s.named); break;
    }
    return m;
}

bool PassesDeclaredTest(ChoiceDeclared test)
{
    switch (test) {
    case ChoiceDeclared::kAnyCount: return true;
    case ChoiceDeclared::kTwoThirds: return GetChoiceDeclaredCount() < 2 * GetChoiceFieldTarget() / 3;
    case ChoiceDeclared::kTarget: return GetChoiceDeclaredCount() < GetChoiceFieldTarget();
    case ChoiceDeclared::kBelowFive: return GetChoiceDeclaredCount() < 5;
    }
    return false;
}

uint32_t ScoreOf(ChoiceScore score)
{
    switch (score) {
    case ChoiceScore::kRoom: return ScoreChoiceRoom();
    case ChoiceScore::kRoomPlusOne: return ScoreChoiceRoom() + 1;
    case ChoiceScore::kFewest: return 65536 - GetChoiceDeclaredCount();
    case ChoiceScore::kFewestStar: return 4294967295u - GetChoiceDeclaredCount();
    case ChoiceScore::kOverseasRoom: return ScoreOverseasRoom();
    case ChoiceScore::kFound: return 1;
    }
    return 0;
}

// Offers a race the sets let through as the candidate (its code with the age at the race): the
// declared-count test, the rest of the eligibility (a domestic search's) and the score; true
// when a first-hit search is done with it.
bool Consider(const ChoiceRace& race, uint32_t ageAtRace, const ChoiceScorer& scorer, uint32_t flags, BestRace& best,
              bool domestic)
{
    RaceChoiceContext& c = g_RaceChoice;
    c.candidate = {&race, uint16_t(race.code | (ageAtRace - 3)), ageAtRace};
    if (!PassesDeclaredTest(scorer.filter.declared)) return false;
    // The domestic search let through only races whose class fit is not 0, and 1 where the
    // search takes races at the horse's class alone.
    if (domestic && !PassesRulesBeyondClass()) return false;
    const uint32_t s = ScoreOf(scorer.score);
    if (s == 0) return false;
    if (flags & kChoiceFirst) {
        best.code = c.candidate.code;
        return true;
    }
    best.Offer(s, c.candidate.code);
    return false;
}

bool SearchesRegional(uint32_t category)
{
    return category == kChoiceOlderGraded || category == kChoiceOlderOpen || category == kChoiceFourGraded ||
           category == kChoiceFourOpen || category == kChoiceThreeOpen;
}

}  // namespace

// ---- Filling the context --------------------------------------------------------------------------------

ChoiceDistanceRange ChoiceDistanceRangeOf(uint32_t best, uint32_t age, uint32_t tolerance)
{
    const uint32_t c = age == 3 ? 20 : std::min(20u, 10 * tolerance + 10);
    const uint32_t low = std::clamp(Percent(best, 80 - c) / 100 * 100, 1000u, 2400u);
    const uint32_t h = Percent(best, c + 120);
    const uint32_t high = h > 3200 ? 4000 : h <= 2500 ? (h + 99) / 100 * 100 : 3200;
    return {low, high, best};
}

ChoiceDistanceRange GetRaceHorseDistanceRange(uint32_t horse)
{
    return ChoiceDistanceRangeOf(GetRaceHorseBestDistance(horse), GetRaceHorseAge(horse), GetRaceHorseSpreadCode(horse));
}

uint32_t ClassifyChoiceHorse()
{
    const RaceChoiceContext& c = g_RaceChoice;
    if (IsShortHorseId(c.horse)) return kChoiceShortTable;
    return IsOlderChoiceHorse(c.age, c.nowWeekIndex) ? ClassifyOlder() : ClassifyYounger(c.nowWeekIndex);
}

uint32_t GetForeignChoiceGroup(uint32_t horse, uint32_t age, uint32_t weekOfYear, uint32_t earnings)
{
    // The least prize money of the top group and of the middle one, by age.
    struct Bounds {
        uint32_t top, middle;
    };
    const bool american = horse >= 2900 && horse <= 3699;
    Bounds b;
    if (age <= 3) b = american ? Bounds{800, 400} : Bounds{600, 350};
    else if (age == 4 && weekOfYear > 29) b = american ? Bounds{3500, 1500} : Bounds{2000, 600};
    else if (age == 4) b = american ? Bounds{1200, 600} : Bounds{800, 400};
    else if (age == 5) b = american ? Bounds{5000, 2000} : Bounds{2500, 800};
    else b = american ? Bounds{10000, 5000} : Bounds{4000, 1500};
    const uint32_t first = american ? 3 : 0;
    return first + (earnings >= b.top ? 0 : earnings >= b.middle ? 1 : 2);
}

uint32_t LoadChoiceHorse(uint32_t horse, uint32_t soon)
{
    StartChoice();
    RaceChoiceContext& c = g_RaceChoice;
    LoadHorseFields(horse);
    c.soon = soon != 0;
    c.isPlayer = IsPlayerHorse(horse);
    c.isForeignBred = IsForeignBredDomesticHorse(horse);
    c.horseClass = GetRaceHorseClass(horse);
    c.earnings = GetRaceHorseCurrentClassEarnings(horse);
    if (IsDetailedHorseId(horse)) c.trainerType = GetTrainerConditionType(c.trainer);
    c.category = ClassifyChoiceHorse();
    c.meetingWeek = LastMeetingWeek();
    if (IsDetailedHorseId(horse)) {
        const uint32_t k = c.category;
        if (c.soon) c.start = 2, c.span = 5;
        else if (k < 5 || k == kChoiceOlderGraded || k == kChoiceFourGraded) c.start = 3, c.span = 5;
        else if (k > 12 && (c.nowWeekIndex < 39 || (k != kChoiceThreeOpen && k != kChoiceThreeClass3)))
            c.start = 2, c.span = k == kChoiceOther ? 2 : 3;
        else c.start = 2, c.span = 5;
        if (GetRaceHorsePlace(horse) == 2) c.start = 4;
        const uint32_t fatigue = GetRaceHorseFatigue(horse);
        if (fatigue >= 80) c.span += 4;
        else if (fatigue >= 60) c.span += 2;
    }
    return c.category;
}

void LoadForeignChoiceHorse(uint32_t horse)
{
    StartChoice();
    RaceChoiceContext& c = g_RaceChoice;
    LoadHorseFields(horse);
    c.horseClass = 6;
    c.earnings = GetRaceHorseTotalEarnings(horse);
    c.trainerType = 3;
    c.country = RegionToCountry(c.trainerRegion);
    c.category = kChoiceForeign;
    c.group = GetForeignChoiceGroup(horse, c.age, c.nowWeekIndex, c.earnings);
    c.start = 3;
    c.span = 5;
    if (c.trend == 0 && c.condition <= 74) c.start = 9;
    else if (c.trend == 2 && c.condition < 60) c.start = 6;
}

bool IsChoiceHorseOutOfForm()
{
    const RaceChoiceContext& c = g_RaceChoice;
    return (c.trend == 0 && c.condition <= 74) || (c.trend == 2 && c.condition < 60);
}

// ---- Filters, eligibility, scores ------------------------------------------------------------------------

bool SetChoiceCandidate(uint16_t code)
{
    RaceChoiceContext& c = g_RaceChoice;
    const ChoiceRace* race = IsRaceCodeValid(code) ? FindChoiceRace(code) : nullptr;
    if (!race) {
        c.candidate = {};
        return false;
    }
    const uint32_t age = c.age + (IsRaceCodeBeforeNow(code) ? 1 : 0);
    c.candidate = {race, uint16_t(race->code | (std::min(age, 10u) - 3)), age};
    return true;
}

int IsChoiceDistanceInRange()
{
    const RaceChoiceContext& c = g_RaceChoice;
    const uint32_t d = c.candidate.race->distance;
    return c.minDistance <= d && d <= c.maxDistance;
}

int IsChoiceSurfaceSuited()
{
    const RaceChoiceContext& c = g_RaceChoice;
    if (c.surface == 1) return 1;
    return c.candidate.race->surface == (c.surface == 2 ? 1 : 0);
}

int IsChoiceHomeMeeting()
{
    const RaceChoiceContext& c = g_RaceChoice;
    const uint32_t kind = c.candidate.race->kind;
    return (c.trainerRegion == 0 && kind == kRaceKindKanto) || (c.trainerRegion == 1 && kind == kRaceKindKansai);
}

uint32_t IsChoiceEligible()
{
    const RaceChoiceContext& c = g_RaceChoice;
    const ChoiceRace& race = *c.candidate.race;
    if (c.candidate.ageAtRace > kLastAge || !(race.ages >> c.candidate.ageAtRace & 1)) return 0;
    if (!(race.sexes >> c.sex & 1)) return 0;
    return EligibilityBeyondAgeAndSex();
}

uint32_t GetChoiceFieldTarget()
{
    const RaceChoiceContext& c = g_RaceChoice;
    const ChoiceRace& race = *c.candidate.race;
    if (race.overseas) return race.ageCondition == 1 ? 12 : 16;
    if (race.regional) {
        if (!c.isPlayer) return 4;
        for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot)
            if (IsRaceInManagedHorsePlan(slot, c.candidate.code)) return 0;
        return 4;
    }
    return race.raceClass > 6 ? race.fieldSize : 16;
}

uint32_t GetChoiceDeclaredCount() { return GetRaceDeclaredCount(g_RaceChoice.candidate.code); }

uint32_t ScoreChoiceRoom()
{
    const RaceChoiceContext& c = g_RaceChoice;
    const ChoiceRace& race = *c.candidate.race;
    uint32_t target = GetChoiceFieldTarget();
    const uint32_t k = race.raceClass;
    if (race.raceId == 429 || race.raceId == 432) target = Percent(target, 160);
    else if (c.category >= kChoiceOlderGraded) {
        if (race.trial) target = Percent(target, c.strict ? 30 : 60);
        else target = Percent(target, k < 8 ? (c.strict ? 90 : 120) : k <= 9 ? (c.strict ? 70 : 100) : (c.strict ? 50 : 80));
    } else if (!race.trial) {
        target = Percent(target, k < 8 ? 120 : k <= 9 ? 140 : 160);
    }
    uint32_t declared = GetChoiceDeclaredCount();
    if (declared >= target) return 0;
    // A distance away from the horse's best counts as runners already declared.
    const uint32_t gap = race.distance > c.bestDistance ? race.distance - c.bestDistance : c.bestDistance - race.distance;
    const uint32_t unit = c.bestDistance / 8;
    if (unit > 0 && gap > unit) declared += gap / unit - 1;
    return SubToZero(target, declared) + 1;
}

uint32_t ScoreOverseasRoom()
{
    const uint32_t target = GetChoiceFieldTarget(), declared = GetChoiceDeclaredCount();
    const uint32_t room = SubToZero(target, declared);
    // A race for fillies only wins over every other for a filly.
    return room != 0 && g_RaceChoice.candidate.race->filliesOnly ? room + 0x8000000 : room;
}

bool PassesChoiceFilter(const ChoiceFilter& f)
{
    const RaceChoiceContext& c = g_RaceChoice;
    const ChoiceRace& race = *c.candidate.race;
    const bool local = race.kind == kRaceKindLocal;
    if (!(f.classes >> race.raceClass & 1) && !(f.localAbove && local && race.raceClass > 7)) return false;
    if (f.entryKind >= 0 && race.entryKind != uint32_t(f.entryKind)) return false;
    if (f.bigRaceTrials && race.raceId != 725 && race.raceId != 975) return false;
    if (f.age4 && race.ageCondition != 1) return false;
    if (f.trial && !race.trial) return false;
    if (f.sameKind && (!IsRaceCodeValid(c.lastRace) || race.kind != GetRaceCodeKind(c.lastRace))) return false;
    switch (f.surface) {
    case ChoiceSurface::kSuited:
        if (!IsChoiceSurfaceSuited()) return false;
        break;
    case ChoiceSurface::kTurf:
        if (race.surface != 0) return false;
        break;
    case ChoiceSurface::kDirt:
        if (race.surface != 1) return false;
        break;
    case ChoiceSurface::kAnySurface: break;
    }
    if (f.dist && !IsChoiceDistanceInRange()) return false;
    switch (f.place) {
    case ChoicePlace::kAnyPlace: break;
    case ChoicePlace::kHome:
        if (!IsChoiceHomeMeeting()) return false;
        break;
    case ChoicePlace::kNotLocal:
        if (local) return false;
        break;
    case ChoicePlace::kHomeOrLocal:
        if (!local && !IsChoiceHomeMeeting()) return false;
        break;
    case ChoicePlace::kLocalOrFillies:
        if (!local && !race.filliesOnly) return false;
        break;
    case ChoicePlace::kLocalOrHomeUnnamed:
        if (!local && !(IsChoiceHomeMeeting() && !race.named)) return false;
        break;
    case ChoicePlace::kHomeNamed:
        if (!IsChoiceHomeMeeting() || !race.named) return false;
        break;
    case ChoicePlace::kLocalOrUnnamed:
        if (!local && race.named) return false;
        break;
    }
    return PassesDeclaredTest(f.declared);
}

uint32_t ScoreChoiceCandidate(const ChoiceScorer& scorer)
{
    return PassesChoiceFilter(scorer.filter) ? ScoreOf(scorer.score) : 0;
}

// ---- Searches ---------------------------------------------------------------------------------------------

uint16_t FindDomesticRace(int32_t a, int32_t b, const ChoiceScorer& scorer, uint32_t flags)
{
    RaceChoiceContext& c = g_RaceChoice;
    if ((flags & kChoiceFirst) && c.category >= kChoiceOlderGraded) c.strict = true;
    if (!IsDomesticHorseId(c.horse)) return kRaceCodeNone;
    const HorseKeys keys = KeysOfHorse();
    const bool regional = SearchesRegional(c.category);
    BestRace best;
    WalkWeeks(a, b, [&](uint32_t week, uint32_t ageAtRace) {
        const ChoiceWeek races = GetChoiceWeek(week, kChoiceListDomestic);
        const ChoiceRaceSets& s = *races.sets;
        // The flag's races (graded before open before newcomer), those the filter passes, open to
        // the horse's age and sex, and neither colts-preferred for a filly or gelding nor regional
        // where the category does not look at the regional race.
        RaceBits m = (flags & kChoiceGraded)     ? s.graded
                     : (flags & kChoiceOpen)     ? s.open
                     : (flags & kChoiceNewcomer) ? s.newcomer
                                                 : s.all;
        m = m & FilterSet(s, scorer.filter, keys) & s.age[ageAtRace] & s.sex[c.sex];
        if (!c.isColt) m = m & ~s.coltsPreferred;
        if (!regional) m = m & ~s.kind[kRaceKindRegional];
        // The races the horse's class rules out are passed by before their declared counts.
        if (m.Any()) m = m & ClassFitSet(races, m, (flags & kChoiceAtClass) != 0);
        return m.Visit([&](uint32_t i) { return Consider(races.races[i], ageAtRace, scorer, flags, best, true); });
    });
    return best.code;
}

uint16_t FindOverseasRace(int32_t a, int32_t b, const ChoiceScorer& scorer, uint32_t flags)
{
    RaceChoiceContext& c = g_RaceChoice;
    if ((flags & kChoiceFirst) && c.category >= kChoiceOlderGraded) c.strict = true;
    if (c.horse < 2900 || c.horse > 4499) return kRaceCodeNone;
    const HorseKeys keys = KeysOfHorse();
    const bool american = c.trainerRegion == 2;
    // The four-year-olds' races only in the American spring, for a four-year-old.
    const bool spring = (flags & kChoiceAmericanSpring) && american && c.age == 4 && c.nowWeekIndex < 22;
    BestRace best;
    WalkWeeks(a, b, [&](uint32_t week, uint32_t ageAtRace) {
        const ChoiceWeek races = GetChoiceWeek(week, american ? kChoiceListAmerican : kChoiceListEuropean);
        const ChoiceRaceSets& s = *races.sets;
        RaceBits m = FilterSet(s, scorer.filter, keys) & s.age[ageAtRace] & s.sex[c.sex];
        if (!(flags & kChoiceOpenAllowed)) m = m & ~s.raceClass[7];
        if ((flags & kChoiceHomeCountry) && !american)
            m = m & (c.country < kChoiceCountries ? s.country[c.country] : RaceBits{});
        if (spring) m = m & s.fourYearOlds;
        if (!c.isColt) m = m & ~s.coltsPreferred;
        return m.Visit([&](uint32_t i) { return Consider(races.races[i], ageAtRace, scorer, flags, best, false); });
    });
    return best.code;
}

uint16_t PickLeastDeclaredRace(std::span<const uint16_t> codes)
{
    if (codes.empty()) return kRaceCodeNone;
    uint32_t least = 0xFFFFFFFF, tied = 0;
    for (uint16_t code : codes) {
        const uint32_t d = GetRaceDeclaredCount(code);
        if (d < least) least = d, tied = 0;
        tied += d == least;
    }
    uint32_t pick = RandomBelow(uint16_t(tied));
    for (uint16_t code : codes)
        if (GetRaceDeclaredCount(code) == least && pick-- == 0) return code;
    return kRaceCodeNone;
}
