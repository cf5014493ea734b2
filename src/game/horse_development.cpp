/*
 * Grows horses month by month and brings them to their first races. PlaceDebutHorses collects a
 * row's newcomer races, lists the horses still waiting, divides the races between east and west,
 * and lets each horse in turn pick by score. Detailed and short horses pass through the same steps
 * with their own keys and choosers, described by a DebutGroup. Foreign juveniles instead receive
 * an invented record drawn from their development and speed ranks. The monthly growth turns farm,
 * trainer and growth type into development and experience.
 */
#include "game/horse_development.h"

#include <algorithm>

#include "database/abilities.h"
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/home_screen.h"
#include "race/next_race.h"
#include "race/race_choice.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

// Each row holds the first of two weeks for every race kind, counted at four weeks to a period: 28
// is period 7, week 0. A value of -1 means no races of that kind.
constexpr int32_t kDebutWeeks[10][3] = {
    {-1, -1, 23}, {28, 28, 27}, {32, 32, 31}, {36, 36, 35}, {40, 40, 39},
    {44, 44, 43}, {48, 48, 47}, {0, 0, -1},   {4, 4, 4},    {8, 8, -1},
};
constexpr uint32_t kDebutRows = 10, kNovemberRow = 9;
constexpr uint32_t kNewcomerClass = 0;
// The side sits in the top two bits, above the real sort key, so a sort keeps east and west in
// separate blocks whatever the keys below are.
constexpr uint32_t kEastBit = 0x80000000, kWestBit = 0x40000000;
constexpr uint32_t kDomesticDetailed = kQueryDetailedHorses | 1u << 29 | 1u << 28;
constexpr uint32_t kDomesticShort = kQueryShortHorses | 1u << 29 | 1u << 28;
constexpr uint32_t kAgeThree = 1u << 19;
constexpr uint32_t kPlaceStable = 0, kPlacePasture = 1;
constexpr uint32_t kSpartanPolicy = 6;
constexpr uint32_t kJuvenileRankStep = 50;
constexpr uint32_t kJuvenilePrizes[2][3] = {{300, 150, 75}, {240, 120, 60}};
constexpr int32_t kDebutListMode = 91;

// The placement work of one call: the east and west counts of the listed horses.
uint32_t g_East = 0, g_West = 0;
// Rebuilt by each PlaceDebutHorses call; ChooseDebutRace adds to it as it places managed horses.
std::vector<uint16_t> g_PlacedPlayerHorses;

bool IsEast(uint32_t horse) { return GetRaceHorseRegion(horse) == 0; }

// The key must stay below 0x40000000, or it would spill into the side bits. A side bit is set in
// either case, so the result is not zero even for a horse with development 0.
uint32_t DebutKey(uint32_t horse, uint32_t key) { return key | (IsEast(horse) ? kEastBit : kWestBit); }
uint32_t DetailedDebutKey(uint32_t horse) { return DebutKey(horse, GetRaceHorseDevelopment(horse)); }
// Early growth types first.
uint32_t ShortDebutKey(uint32_t horse) { return DebutKey(horse, 4 - GetRaceHorseGrowthType(horse)); }

// Every listed horse counts for its side; only those before their stables stay listed.
uint32_t ScoreDebutCandidate(uint32_t horse)
{
    // Counting is a side effect of the query predicate, so horses already in a stable count for
    // the quotas although the 0 returned drops them from the list.
    ++(IsEast(horse) ? g_East : g_West);
    return IsRaceHorseBeforeStableEntry(horse) ? DetailedDebutKey(horse) : 0;
}
uint32_t ScoreDebutCandidateShort(uint32_t horse)
{
    ++(IsEast(horse) ? g_East : g_West);
    return IsRaceHorseBeforeStableEntry(horse) ? ShortDebutKey(horse) : 0;
}

struct Candidates {
    std::vector<uint16_t> ids;
    std::vector<uint32_t> keys;
    uint32_t east = 0, west = 0;
};

Candidates ListDebutCandidates(uint32_t flags, QueryPredicate predicate, uint32_t (*key)(uint32_t))
{
    // The predicate adds to these during the query, so they are reset before it and copied right
    // after.
    g_East = g_West = 0;
    uint16_t list[kRaceHorseNone + 1];
    const uint32_t n = QueryRaceHorses(flags | kAgeThree, predicate, list);
    Candidates c;
    c.east = g_East;
    c.west = g_West;
    c.ids.assign(list, list + n);
    // The query hands back only the ids, so the keys are worked out again for the sort.
    for (uint16_t h : c.ids) c.keys.push_back(key(h));
    MergeSortArray<uint32_t, uint16_t, uint16_t>(c.keys.data(), c.ids.data(), nullptr, uint32_t(n), 0, CompareUnsigned);
    return c;
}

using ChooseRace = bool (*)(uint32_t horse, uint32_t homeKind, const NewcomerRaces& races);

// East horses while the east quota lasts; the walk ends at the first west horse that finds the
// west quota used up. Every call uses a unit, placed or not.
void AssignDebutRacesByQuota(const Candidates& c, uint32_t eastQuota, uint32_t westQuota, ChooseRace choose,
                             const NewcomerRaces& races)
{
    for (size_t i = 0; i < c.ids.size(); ++i) {
        if (c.keys[i] & kEastBit) {
            // Skips the remaining east horses to reach the west block behind them.
            if (eastQuota == 0) continue;
            --eastQuota;
            choose(c.ids[i], 0, races);
        } else {
            // The list is sorted by side, so nothing but west horses can follow and the walk may
            // stop.
            if (westQuota == 0) return;
            --westQuota;
            choose(c.ids[i], 1, races);
        }
    }
}

struct DebutGroup {
    uint32_t flags;
    QueryPredicate predicate;
    uint32_t (*key)(uint32_t);
    ChooseRace choose;
};

// Works in up to two rounds: the first is held to the quotas, and the last row adds one without
// limits.
void PlaceGroup(uint32_t row, const DebutGroup& g, const NewcomerRaces& races)
{
    Candidates c = ListDebutCandidates(g.flags, g.predicate, g.key);
    uint32_t east = 0, west = 0;
    DebutQuotas(races, c.east, c.west, &east, &west);
    AssignDebutRacesByQuota(c, east, west, g.choose, races);
    if (row != kNovemberRow) return;
    // Lists afresh, since a detailed horse placed in the first round has entered its stable and
    // drops out. Quotas as large as the list turn no horse away.
    c = ListDebutCandidates(g.flags, g.predicate, g.key);
    AssignDebutRacesByQuota(c, uint32_t(c.ids.size()), uint32_t(c.ids.size()), g.choose, races);
}

// Aptitude 1 copes with both surfaces and earns 3 or 2, while a specialist earns 4 on its own
// surface and nothing on the other.
uint32_t SurfaceTerm(uint32_t aptitude, uint32_t race)
{
    const bool turf = IsRaceTurf(race) != 0;
    if (aptitude == 1) return turf ? 3 : 2;
    if (aptitude == 0 && turf) return 4;
    if (aptitude == 2 && !turf) return 4;
    return 0;
}

// The scored choice among the collected races, then the least declared; 0xFFFF when none.
template <typename CountTerm>
uint16_t PickDebutRace(uint32_t horse, uint32_t homeKind, const NewcomerRaces& races, uint32_t maxDeclared,
                       CountTerm countTerm)
{
    const uint32_t sex = GetRaceHorseSex(horse), aptitude = GetRaceHorseSurfaceAptitude(horse);
    const ChoiceDistanceRange range = GetRaceHorseDistanceRange(horse);
    uint16_t chosen = kRaceCodeNone;
    uint32_t best = 0;
    for (uint16_t code : races.codes) {
        const uint32_t declared = GetRaceDeclaredCount(code);
        // This pass skips races with maxDeclared horses or more, as well as those closed to this
        // horse.
        if (declared >= maxDeclared || !IsDebutRaceOpenTo(code, horse, homeKind)) continue;
        const uint16_t race = RaceCodeToIndex(code);
        const uint32_t distance = GetRaceDistance(race);
        uint32_t score = distance >= range.low && distance <= range.high ? 2 : 0;
        score += SurfaceTerm(aptitude, race);
        if (GetRaceCodeKind(code) == homeKind) score += 3;
        // For a detailed horse, a race with fitting distance, matching surface, home kind and no
        // declarations scores 2 + 4 + 3 + 4 = 13.
        score += countTerm(declared);
        if (sex == 1 && GetRaceSexCondition(race) == 2) score += 3;
        // The first open race is taken whatever its score, even 0; later ones must beat it, or win
        // a coin toss on a tie.
        if (chosen == kRaceCodeNone || score > best || (score == best && RandomBelow(2) != 0)) {
            chosen = code;
            best = score;
        }
    }
    if (chosen != kRaceCodeNone) return chosen;
    // Reached when each race open to the horse was full. The limit is dropped and the emptiest
    // race wins; best now holds a count of declarations, overwritten by the first hit.
    for (uint16_t code : races.codes) {
        if (!IsDebutRaceOpenTo(code, horse, homeKind)) continue;
        const uint32_t declared = GetRaceDeclaredCount(code);
        if (chosen == kRaceCodeNone || declared < best || (declared == best && RandomBelow(2) != 0)) {
            chosen = code;
            best = declared;
        }
    }
    return chosen;
}

// Development rank order with each horse's speed rank beside it.
void EnterJuvenileGroup(uint32_t groupFlags, uint32_t group)
{
    uint16_t list[kRaceHorseNone + 1];
    const uint32_t n = ListRaceHorses(groupFlags | kAgeThree, list);
    std::vector<uint16_t> ids(list, list + n);
    std::vector<uint32_t> keys(n), speedRank(n);
    for (uint32_t i = 0; i < n; ++i) keys[i] = GetRaceHorseSpeed(ids[i]);
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids.data(), nullptr, n, 0, CompareUnsigned);
    // Indexed by horse id, because the second sort reorders ids and would lose the speed
    // positions. Ids must lie below kRaceHorseNone.
    std::vector<uint32_t> rankOf(kRaceHorseNone, 0);
    for (uint32_t i = 0; i < n; ++i) rankOf[ids[i]] = i;
    for (uint32_t i = 0; i < n; ++i) keys[i] = GetRaceHorseDevelopment(ids[i]);
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids.data(), nullptr, n, 0, CompareUnsigned);
    for (uint32_t r = 0; r < n; ++r) GiveForeignJuvenileRecord(ids[r], r, rankOf[ids[r]], group);
}

bool FitsPolicy(uint32_t horse, uint32_t policy)
{
    const uint32_t best = GetRaceHorseBestDistance(horse), type = GetRaceHorseGrowthType(horse);
    switch (policy) {
    case 1: return GetRaceHorseSex(horse) == 1;
    case 2: return best <= 1600;
    case 3: return (type == 1 || type == 3) && best > 1600 && best <= 2400;
    case 4: return best > 2400;
    case 5: return type == 0;
    case 6: return GetRaceHorseHealth2(horse) >= 2 && GetRaceHorseGuts2(horse) >= 2;
    // Policy 0, which stands for a horse without a trainer, ends here and earns no bonus.
    default: return false;
    }
}

}  // namespace

bool IsDebutRaceOpenTo(uint16_t code, uint32_t horse, uint32_t homeKind)
{
    const uint32_t kind = GetRaceCodeKind(code);
    const uint16_t race = RaceCodeToIndex(code);
    // Local races take horses of both sides; other races take only those whose home kind matches.
    if (kind != kRaceKindLocal && kind != homeKind) return false;
    if (!RaceAllowsSex(race, GetRaceHorseSex(horse))) return false;
    // A horse bred abroad may enter only mixed races, others may enter either sort.
    return !IsForeignBredDomesticHorse(horse) || IsRaceMixed(race);
}

// Checks both indexes before the table is read; out of range gives -1, the same answer as no
// races.
int32_t DebutWeek(uint32_t row, uint32_t kind) { return row < kDebutRows && kind < 3 ? kDebutWeeks[row][kind] : -1; }

NewcomerRaces CollectNewcomerRaces(uint32_t row)
{
    NewcomerRaces races;
    for (uint32_t kind = kRaceKindKanto; kind <= kRaceKindLocal; ++kind) {
        const int32_t first = DebutWeek(row, kind);
        if (first < 0) continue;
        // Each table entry covers its own week and the one after: 27 covers period 6, week 3 and
        // period 7, week 0.
        for (uint32_t w = uint32_t(first); w <= uint32_t(first) + 1; ++w) {
            const uint32_t period = w / 4, week = w % 4;
            if (!HasRacesOfKind(kind, period, week)) continue;
            for (uint32_t day = 0; day < 2; ++day)
                for (uint32_t number = 1; number <= 5; ++number) {
                    const uint16_t race = GetOpenRaceId(kind, period, week, day, number);
                    // An id of kRaceCount or above is no race and is ruled out before its class is
                    // looked up.
                    if (race >= kRaceCount || GetRaceClass(race) != kNewcomerClass) continue;
                    races.codes.push_back(MakeRaceCode(period, week, day, kind, number, 3));
                    // The counts per kind go with the codes because DebutQuotas divides the places
                    // by them.
                    ++races.count[kind];
                }
        }
    }
    return races;
}

void DebutQuotas(const NewcomerRaces& races, uint32_t east, uint32_t west, uint32_t* eastQuota, uint32_t* westQuota)
{
    const uint32_t k0 = races.count[0], k1 = races.count[1], k2 = races.count[2];
    // Works in tenths to keep some precision without fractions, and gives each side half of the
    // local races. With 4 home races, 2 local ones and 100 east horses, e is 41 + 10 = 51, which
    // the rounding below turns into a quota of 5.
    const uint32_t e = k0 * 10 * east / 97 + k2 * 10 * east / 97 / 2;
    const uint32_t w = k1 * 10 * west / 100 + k2 * 10 * west / 100 / 2;
    *eastQuota = (e + 5) / 10;
    *westQuota = (w + 5) / 10;
}

bool ChooseDebutRace(uint32_t horse, uint32_t homeKind, const NewcomerRaces& races)
{
    const uint16_t code = PickDebutRace(horse, homeKind, races, 5, [](uint32_t declared) {
        // Spreads the horses out: an empty race earns 4 points, one with three declared earns 1,
        // and from four on nothing.
        return declared < 4 ? 4 - declared : 0;
    });
    // Nothing has been changed yet, so a horse without a race stays a candidate for a later call.
    if (code == kRaceCodeNone) return false;
    SetRaceHorsePlace(horse, kPlaceStable);
    SetRaceHorseEnteredStable(horse, 1);
    ClearRaceHorseRestWeeks(horse);
    SetRaceHorseAilment(horse, 0);
    const uint32_t slot = ManagedHorseSlot(horse);
    if (slot < kManagedHorseCount) {
        // A managed horse gets the race through its plan, not set directly, and is noted for the
        // list shown to the player.
        InsertManagedHorsePlannedRace(slot, code);
        g_PlacedPlayerHorses.push_back(uint16_t(horse));
    } else {
        SetRaceHorseNextRace(horse, code, 0);
    }
    return true;
}

bool ChooseDebutRaceShort(uint32_t horse, uint32_t homeKind, const NewcomerRaces& races)
{
    const uint16_t code = PickDebutRace(horse, homeKind, races, 8, [](uint32_t declared) -> uint32_t {
        // The other terms reach at most 2 + 4 + 3 + 3 = 12, so 15 puts each race with fewer than
        // five declared ahead of the fuller ones, however well those suit the horse.
        if (declared < 5) return 15;
        return declared == 6 ? 1 : 0;
    });
    if (code == kRaceCodeNone) return false;
    SetRaceHorseNextRace(horse, code, 0);
    return true;
}

const std::vector<uint16_t>& GetPlacedPlayerHorses() { return g_PlacedPlayerHorses; }

void PlaceDebutHorses(uint32_t row)
{
    // Comes before the row check, so a row without debuts leaves an empty list and not the last
    // one.
    g_PlacedPlayerHorses.clear();
    if (row >= kDebutRows) return;
    const NewcomerRaces races = CollectNewcomerRaces(row);
    PlaceGroup(row, {kDomesticDetailed, ScoreDebutCandidate, DetailedDebutKey, ChooseDebutRace}, races);
    PlaceGroup(row, {kDomesticShort, ScoreDebutCandidateShort, ShortDebutKey, ChooseDebutRaceShort}, races);
    if (g_PlacedPlayerHorses.empty() || IsAutoAdvanceActive()) return;
    ShowMessage(GetSelectedSpecialPersonId(), GetMessageText(msg::kDebutHorsesList), g_MainWindowHandle);
    // The list window gets a copy with the end mark added, which keeps the mark out of
    // GetPlacedPlayerHorses. The count passed on leaves it out too.
    std::vector<uint16_t> ids = g_PlacedPlayerHorses;
    ids.push_back(uint16_t(kRaceHorseNone));
    RunRaceHorseListLoop(int32_t(ids.size() - 1), ids.data(), kDebutListMode);
}

void EnterForeignJuveniles()
{
    EnterJuvenileGroup(kQueryDetailedHorses | 1u << 27, 0);
    EnterJuvenileGroup(kQueryDetailedHorses | 1u << 26, 1);
}

void GiveForeignJuvenileRecord(uint32_t horse, uint32_t developmentRank, uint32_t speedRank, uint32_t group)
{
    // Ranks 0 to 49 get four starts, 50 to 99 three, and from 200 on none. The test comes first
    // because the unsigned subtraction would wrap below zero.
    const uint32_t starts = developmentRank / kJuvenileRankStep >= 4 ? 0 : 4 - developmentRank / kJuvenileRankStep;
    // Falls with the speed rank: rank 0 gives 100 percent, rank 150 gives 50, and from rank 298 on
    // it is 0.
    const uint32_t winChance = (speedRank < 300 ? 300 - speedRank : 0) / 3;
    const bool dirt = group == 0 && GetRaceHorseSurfaceAptitude(horse) != 0;
    uint32_t placed[3] = {};
    for (uint32_t s = 0; s < starts; ++s) {
        // The same chance is tried for first, second and third in turn, and place 3 means
        // unplaced. At 50 percent a start is won half the time and ends second a quarter of the
        // time.
        uint32_t place = 0;
        while (place < 3 && !RandomChance(winChance)) ++place;
        if (dirt) IncRaceHorseDirtFinishes(horse, place);
        else IncRaceHorseTurfFinishes(horse, place);
        if (place < 3) ++placed[place];
    }
    for (uint32_t p = 0; p < 3; ++p) {
        // Two wins and a second place in group 0 make 600 + 150 = 750, added alike to both
        // earnings.
        const uint32_t earned = placed[p] * kJuvenilePrizes[group][p];
        AddRaceHorseClassEarnings(horse, earned);
        AddRaceHorseTotalEarnings(horse, earned);
    }
    SetRaceHorsePlace(horse, kPlaceStable);
    SetRaceHorseEnteredStable(horse, 1);
    // Comes last, when the horse already has its record, its earnings and its stable.
    ChooseNextRace(horse, 0);
}

uint32_t GetMonthlyDevelopmentGain(uint32_t ability, uint32_t age)
{
    const uint32_t farm = GetAbilityFarm(ability);
    uint32_t level = 0;
    if (age == 1) level = GetFarmPastureLevel(farm);
    if (age == 2) level = GetFarmNurseryLevel(farm);
    // Ages other than 1 and 2, and farms without the building, give a flat 1. Otherwise 2 is drawn
    // with 10 percent, or 20 at level 2.
    if (level == 0) return 1;
    return RandomChance(level == 2 ? 20 : 10) ? 2 : 1;
}

uint32_t GetMonthlyExperienceGain(uint32_t ability, uint32_t age)
{
    const uint32_t farm = GetAbilityFarm(ability);
    uint32_t gain = 0;
    // Three separate draws give 0 to 3 points in all. Temperament 2 makes this one (2 + 15) * 5 =
    // 85 percent.
    if (RandomChance((GetAbilityTemperament2(ability) + 15) * 5)) ++gain;
    if (RandomChance((GetFarmManagerRearingLevel(GetFarmManager(farm)) + 8) * 5)) ++gain;
    // Months count from zero, so a horse of age 2 uses the track through the tenth month and the
    // slope after that.
    const bool track = age == 1 || (age == 2 && GetCurrentMonth() <= 9);
    const uint32_t level = track ? GetFarmTrackLevel(farm) : GetFarmSlopeLevel(farm);
    if (level > 0 && RandomChance(level == 2 ? 40 : 20)) ++gain;
    return gain;
}

void RunYoungHorseGrowth()
{
    uint16_t list[kFoalCount + 1];
    const uint32_t n = ListFoals(0, list);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t f = list[i], ability = GetFoalAbilityId(f), age = GetFoalAge(f);
        AddFoalDevelopment(f, GetMonthlyDevelopmentGain(ability, age));
        AddFoalExperience(f, GetMonthlyExperienceGain(ability, age));
    }
}

void RunRaceHorseGrowth()
{
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h)) GrowRaceHorseMonthly(h);
}

void GrowRaceHorseMonthly(uint32_t horse)
{
    const uint32_t ability = GetRaceHorseAbilityId(horse);
    // Until it enters a stable, a race horse grows by the same two gains as a foal, and the
    // trainer and growth reserve play no part.
    if (IsRaceHorseBeforeStableEntry(horse)) {
        const uint32_t age = GetRaceHorseAge(horse);
        AddRaceHorseDevelopment(horse, GetMonthlyDevelopmentGain(ability, age));
        AddRaceHorseExperience(horse, GetMonthlyExperienceGain(ability, age));
        return;
    }
    const uint32_t spa = GetFarmSpaLevel(GetRaceHorseFarm(horse));
    const uint32_t trainer = GetRaceHorseTrainer(horse);
    const uint32_t policy = GetTrainerPolicy(trainer);  // 0 without a trainer
    // By growth type, o is the usual monthly step, for the reserve spent as well as the
    // development gained; l replaces it as the gain in the 80s, and m is the loss once the reserve
    // is gone.
    uint32_t o = 0, l = 0, m = 0;
    switch (GetRaceHorseGrowthType(horse)) {
    case 0:
        o = 2, l = 3;
        m = 1 + (RandomChance(75) ? 1 : 0);
        break;
    case 1:
        o = 1 + RandomBelow(2);
        l = 2 + RandomBelow(2);
        m = 1 + (RandomChance(25) ? 1 : 0);
        break;
    case 2:
        o = 1;
        l = 1 + RandomBelow(2);
        m = RandomChance(75) ? 1 : 0;
        break;
    default:
        o = RandomBelow(2);
        l = 1 + RandomBelow(2);
        m = RandomChance(75) ? 1 : 0;
        break;
    }
    // The coin is tossed before the other tests, so the draw is made for each horse in a stable or
    // at pasture whether or not the policy applies.
    const bool spartan = RandomChance(50) && IsDetailedDomesticHorseId(horse) && policy == kSpartanPolicy &&
                         GetRaceHorseHealth2(horse) <= 1 && GetRaceHorseGuts2(horse) <= 1;
    // Under this policy a frail horse spends one more of its reserve, while the development it
    // gains is still worked out from o.
    const uint32_t t = spartan ? o + 1 : o;
    const bool pasture = GetRaceHorsePlace(horse) == kPlacePasture;
    // Without a hot spring a horse at pasture spends more of its growth, and of its development.
    const auto springTakes = [spa] { return spa == 0 || (spa == 1 && RandomChance(50)); };
    if (pasture && springTakes()) SubRaceHorseGrowthReserve(horse, o);
    SubRaceHorseGrowthReserve(horse, t);
    // Tested after the spending above, so the month that empties the reserve already lowers
    // development.
    if (GetRaceHorseGrowthReserve(horse) >= 1) {
        const uint32_t development = GetRaceHorseDevelopment(horse);
        AddRaceHorseDevelopment(horse, development >= 80 && development <= 89 ? l : o);
    } else {
        SubRaceHorseDevelopment(horse, m);
    }
    if (pasture) {
        // For development outside 80 to 89, this cancels the gain of o just made. A type 0 horse
        // at 85 gets 3 and loses 2, ending at 86.
        if (springTakes()) SubRaceHorseDevelopment(horse, o);
        return;
    }
    uint32_t gain = 0;
    if (RandomChance((GetRaceHorseTemperament2(horse) + 15) * 5)) ++gain;
    // Trainer skill 2 gives (2 + 8) * 5 = 50 percent.
    if (RandomChance((GetTrainerSkill4Level(trainer) + 8) * 5)) ++gain;
    // A suitable policy helps only every other month on average, so the total gain stays between 0
    // and 3.
    if (RandomChance(50) && FitsPolicy(horse, policy)) ++gain;
    AddRaceHorseExperience(horse, gain);
}
