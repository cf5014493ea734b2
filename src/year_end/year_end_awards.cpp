/*
 * Turns the year's results into one AwardWinners array, with the none id of its kind in an entry
 * nobody wins. SelectAwardWinners resets the array, then lets one selector after another fill its
 * own entries; the horse entries need the plan's winners and seconds from CollectPlanRaceWinners
 * first. Horses are scored and sorted once, and the category rules then search that same sorted
 * list. Selecting has lasting effects, since the owner and breeder selectors write chronology
 * entries and honour counts, and ties drawn at random may fall differently on a second run.
 * LogAwardChronology and ApplyAwardEffects work from the finished array, and a copy of it is kept
 * for later reading.
 */
#include "year_end/year_end_awards.h"

#include <algorithm>

#include "database/chronology.h"
#include "database/competition_ranking.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "framework/random.h"
#include "framework/utility.h"

namespace {

// A higher number is a higher class, so a test for at least kClassG2 takes in G1 as well.
constexpr uint32_t kClassG1 = 10, kClassG2 = 9, kClassG3 = 8;
constexpr uint32_t kOrganiserCentral = 0, kOrganiserOverseas = 1;
// Kanto or Kansai: the persons the awards consider, of the first id group of their kind.
constexpr uint32_t kHomeRegions = 1u << 29 | 1u << 28;
constexpr uint32_t kFirstIdGroup = 1u << 31;
constexpr uint32_t kDomesticLocations = 1u << 29;
constexpr uint32_t kDomesticStallions = 1u << 31;
// These minimums bind the win rate entries alone; a jockey with 139 rides can still take the wins
// and prize money entries.
constexpr uint32_t kMinRateRides = 140, kMinRateStarts = 100;
constexpr uint32_t kTopTen = 10;
constexpr uint32_t kTopTenOwnersHonour = 5, kTopTenBreedersHonour = 6;
// The streak has to exceed kStreakWins, so the bonus starts with the fifth win in a row. The bonus
// is a percentage of the horse's race points.
constexpr uint32_t kStreakWins = 4, kStreakBonus = 20;
constexpr uint32_t kNotedJockeyWins = 200;
constexpr uint32_t kAbilityBase = 300, kAbilityGainPercent = 4;

// The race here is an index as RaceOf returns it, not a race code; the crown series and the sprint
// races below hold codes instead.
struct PointsRow {
    uint16_t race;
    uint16_t points;
};
// The named central and overseas G1 races; every other G1 of either has its organiser's share.
constexpr PointsRow kNamedG1Points[] = {
    {751, 100},  {1059, 120}, {1123, 110}, {690, 90},  {990, 90},  {828, 80},  {1009, 80},  {654, 70},
    {735, 60},   {762, 60},   {1043, 60},  {1108, 60}, {1026, 50}, {742, 40},  {975, 40},   {2010, 40},
    {1590, 30},  {643, 20},   {725, 20},
    {52, 120},   {93, 120},   {117, 120},  {153, 120}, {253, 120}, {395, 120}, {396, 120},  {1316, 120},
    {36, 100},   {43, 100},   {74, 100},   {75, 100},  {89, 100},  {113, 100}, {121, 100},  {251, 100},
    {267, 100},  {284, 100},  {370, 100},  {397, 100}, {398, 100}, {399, 100}, {2009, 100},
};

// The same horse must win all three races in one year. The bonus is a percentage of its race
// points, not of a total that already holds the streak bonus.
struct CrownSeries {
    uint16_t codes[3];
    uint32_t bonus;
};
constexpr CrownSeries kCrownSeries[4] = {
    {{0x3E60, 0x5660, 0xAA68}, 50},
    {{0x3A68, 0x5260, 0xA668}, 20},
    {{0x58F8, 0x7438, 0x9DB8}, 60},
    {{0x4498, 0x4C98, 0x5818}, 40},
};

// The winners of these two races take the three-year-old entries directly, without regard to
// points.
constexpr uint16_t kColt3Race = 0xC660, kFilly3Race = 0xC268;
constexpr uint16_t kSprintRaces[4] = {0x3270, 0x5A60, 0x9E60, 0xBA68};

uint32_t RaceOf(uint16_t code) { return RaceCodeToIndex(code); }

// The winner of the race this year, 10000 when it was not run.
uint32_t ResultHorseThisYear(uint16_t code, uint32_t place)
{
    // The year argument 0 asks for this year. A race without runners is turned away before its
    // places are read.
    if (!IsRaceCodeValid(code) || GetResultRunnerCount(code, 0) == 0) return kRaceHorseNone;
    const uint32_t h = GetResultHorse(code, place, 0);
    // Ids beyond the race horses are folded into the one none id, so callers can compare results
    // with a single value.
    return h < kRaceHorseNone ? h : kRaceHorseNone;
}

// A win of this year that the test accepts, looked for from the last start back to the first
// start of an earlier year.
template <typename Test>
int WonThisYear(uint32_t horse, Test test)
{
    // The callback steers the walk: 0 goes on to the next start, 1 accepts this one and 2 ends the
    // search.
    return FindInHorseHistory(
        horse,
        [&](uint32_t, uint16_t code, uint32_t place, uint32_t yearsAgo) {
            // The walk runs backwards in time, so the first start of an earlier year means that no
            // start of this year is left.
            if (yearsAgo != 0) return 2;
            return place == 0 && test(code) ? 1 : 0;
        },
        -1);
}

bool IsCentralOrOverseas(uint16_t code) { return !IsRaceCodeRegional(code); }

int WonMajorG1(uint32_t h)
{
    return WonThisYear(h, [](uint16_t c) { return GetRaceClass(RaceOf(c)) == kClassG1 && IsCentralOrOverseas(c); });
}
int WonTopClass(uint32_t h)
{
    // Five-year-old and older mares are judged by this wider test: a G2 win is enough, where the
    // colts' and horses' entries ask for a G1.
    return WonThisYear(h, [](uint16_t c) { return GetRaceClass(RaceOf(c)) >= kClassG2 && IsCentralOrOverseas(c); });
}
int WonSprintRace(uint32_t h)
{
    return WonThisYear(h, [](uint16_t c) {
        return std::any_of(std::begin(kSprintRaces), std::end(kSprintRaces), [c](uint16_t s) { return IsSameRace(c, s); });
    });
}
int WonDirtG1(uint32_t h)
{
    // Unlike the two tests above, this one leaves the organiser out, so a regional G1 on dirt
    // counts too.
    return WonThisYear(h, [](uint16_t c) { return GetRaceClass(RaceOf(c)) == kClassG1 && IsRaceDirt(RaceOf(c)); });
}

constexpr uint32_t kColt = 0, kFilly = 1, kEitherSex = 2;
// The rules are independent, so one horse may hold several entries, such as horse of the year and
// best four-year-old colt. The three-year-old entries have no rule because a fixed race decides
// them.
struct HorseCategory {
    uint32_t entry;
    EligibleHorseRule rule;
};
// In the order the entries are chosen (each independently of the others).
constexpr HorseCategory kHorseCategories[] = {
    {kAwardColt4, {4, false, kColt, WonMajorG1}},        {kAwardFilly4, {4, false, kFilly, WonMajorG1}},
    {kAwardHorse5, {5, true, kColt, WonMajorG1}},        {kAwardMare5, {5, true, kFilly, WonTopClass}},
    {kAwardSprinter, {4, true, kEitherSex, WonSprintRace}}, {kAwardDirtHorse, {4, true, kEitherSex, WonDirtG1}},
    {kAwardHorseOfYear, {4, true, kEitherSex, WonMajorG1}},
};

// The wins in a row this year, from the last start back.
uint32_t WinStreakThisYear(uint32_t horse)
{
    uint32_t wins = 0;
    FindInHorseHistory(
        horse,
        [&](uint32_t, uint16_t, uint32_t place, uint32_t yearsAgo) {
            // The first start that was not won, or that belongs to an earlier year, ends the
            // count. Places 1, 1, 2, 1 read from the last start back give a streak of 2.
            if (yearsAgo != 0 || place != 0) return 2;
            ++wins;
            return 0;
        },
        -1);
    return wins;
}

// The horse of the owner with the highest earnings this year (retired ones too); a later one of
// equal earnings takes the place with even odds. 10000 when none earned anything.
uint32_t BestEarnerOf(uint32_t owner)
{
    WorkPoolArray<uint16_t> list(kRaceHorseNone + 1);
    // Without work memory the owner counts as having no earner; the caller then leaves out the
    // chronology's horse but still raises the honour count.
    if (!list.Data()) return kRaceHorseNone;
    const uint32_t n = QueryRaceHorsesOfOwner(kQueryRetiredToo, owner, nullptr, list.Data());
    uint32_t best = kRaceHorseNone, bestEarnings = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = list.Data()[i], e = GetRaceHorseYearEarnings(h);
        if (e == 0) continue;
        // The draw is repeated for each later equal, so three horses level on earnings end with
        // chances of 1/4, 1/4 and 1/2 in list order.
        if (best == kRaceHorseNone || e > bestEarnings || (e == bestEarnings && RandomBelow(2) == 0)) {
            best = h;
            bestEarnings = e;
        }
    }
    return best;
}

// The ids ranked by key (highest first, competition ranks); the rank of `id` among those with a
// key above 0, or 255 when it has none there.
template <typename Key>
uint32_t RankOfEarner(uint16_t* ids, uint32_t count, Key key, uint32_t id, uint16_t none, uint16_t* best)
{
    WorkPoolArray<uint32_t> keys(count + 1);
    WorkPoolArray<uint8_t> ranks(count + 1);
    *best = none;
    // When memory is short, the best stays at none and 255 fails the callers' top ten test.
    if (!keys.Data() || !ranks.Data()) return 255;
    for (uint32_t i = 0; i < count; ++i) keys.Data()[i] = key(ids[i]);
    // Keys and ids are reordered together, so the caller's list comes back ranked and the loop
    // below can still pair ids[i] with its key.
    RankByKeyDescending(keys.Data(), ids, ranks.Data(), count);
    // The first of the ranking is the best even with a key of 0; earnings are demanded only for
    // the rank returned below.
    if (count > 0) *best = ids[0];
    for (uint32_t i = 0; i < count; ++i)
        // Only earners are ranked among the best: a year without prize money ranks nobody.
        if (ids[i] == id && keys.Data()[i] > 0) return ranks.Data()[i];
    return 255;
}

}  // namespace

uint16_t AwardEntryNone(uint32_t entry)
{
    // The comparisons lean on the order of AwardEntry: horses up to 8, jockeys up to 11, trainers
    // up to 14. Moving an entry of the enum means changing these limits too.
    if (entry <= kAwardDirtHorse) return uint16_t(kRaceHorseNone);
    if (entry <= kAwardJockeyRate) return kJockeyNone;
    if (entry <= kAwardTrainerRate) return kTrainerNone;
    if (entry == kAwardLeadingSire) return kStallionNone;
    if (entry == kAwardBestOwner) return kOwnerNone;
    return kFarmNone;
}

AwardWinners NoAwardWinners()
{
    AwardWinners w;
    for (uint32_t e = 0; e < kAwardEntries; ++e) w.ids[e] = AwardEntryNone(e);
    return w;
}

uint32_t GetAwardRacePoints(uint32_t race)
{
    const uint32_t cls = GetRaceClass(race), organiser = GetRaceOrganiser(race);
    if (cls == kClassG1) {
        // The table is searched for central and overseas races alone; a G1 of another organiser is
        // worth 10 at once.
        if (organiser != kOrganiserCentral && organiser != kOrganiserOverseas) return 10;
        for (const PointsRow& r : kNamedG1Points)
            if (r.race == race) return r.points;
        // A G1 that is not in the table gives 10 points overseas and none when central.
        return organiser == kOrganiserOverseas ? 10 : 0;
    }
    if (cls == kClassG2) return organiser == kOrganiserCentral ? 10 : organiser == kOrganiserOverseas ? 0 : 5;
    if (cls == kClassG3) return organiser == kOrganiserOverseas ? 0 : 5;
    return 0;
}

void CollectPlanRaceWinners(const PlanRaceWinners& plan)
{
    bool ended = false;
    for (uint32_t i = 0; i < kPlanRaces; ++i) {
        const uint16_t code = GetRacePlanCode(i);
        // Once set, ended stays set, so a valid code after a gap is ignored. The remaining
        // positions are still written, since SortAwardCandidates reads the full length of both
        // arrays.
        ended = ended || !IsRaceCodeValid(code);
        plan.winners[i] = uint16_t(ended ? kRaceHorseNone : ResultHorseThisYear(code, 0));
        plan.seconds[i] = uint16_t(ended ? kRaceHorseNone : ResultHorseThisYear(code, 1));
    }
}

namespace {

// The candidate's tie-break with the best so far: more wins, seconds, thirds (and, for jockeys,
// unplaced rides), else the lower id, which the candidate never has in ascending order.
template <typename Finish>
bool WinsTieBreak(uint32_t candidate, uint32_t best, uint32_t kinds, Finish finish)
{
    // The first finish kind that differs decides. With equal wins, 40 seconds beat 38 whatever the
    // thirds are.
    for (uint32_t k = 0; k < kinds; ++k) {
        const uint32_t a = finish(candidate, k), b = finish(best, k);
        if (a != b) return a > b;
    }
    return candidate < best;
}

// One pass over the ids fills three neighbouring entries: most wins, most prize money, best rate.
// The pointer out must therefore be the first of such a triple in AwardEntry's order.
template <typename Finish, typename Prize, typename Rate>
void SelectPersonAwards(const uint16_t* ids, uint32_t n, uint16_t none, uint32_t kinds, uint32_t minStarts,
                        Finish finish, Prize prize, Rate rate, uint16_t* out)
{
    // Rides or starts: the four finish counts (first, second, third, unplaced) together.
    auto starts = [&](uint32_t p) {
        uint32_t s = 0;
        // All four kinds are added even for trainers, whose tie-break looks at three: unplaced
        // starts count towards the minimum but do not settle a tie.
        for (uint32_t k = 0; k < 4; ++k) s += finish(p, k);
        return s;
    };
    out[0] = out[1] = out[2] = none;
    auto better = [&](uint32_t c, uint16_t best, auto value) {
        // The first candidate is taken even with nothing to its name, so the wins and prize
        // entries stay at none only when the list is empty.
        if (best == none) return true;
        const uint32_t a = value(c), b = value(best);
        if (a != b) return a > b;
        return WinsTieBreak(c, best, kinds, finish);
    };
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t c = ids[i];
        if (better(c, out[0], [&](uint32_t p) { return finish(p, 0); })) out[0] = uint16_t(c);
        if (better(c, out[1], prize)) out[1] = uint16_t(c);
        // The minimum is tested before the rate, so a perfect rate from a handful of rides cannot
        // win. The entry stays at none when nobody has enough.
        if (starts(c) >= minStarts && better(c, out[2], rate)) out[2] = uint16_t(c);
    }
}

}  // namespace

void SelectJockeyAwards(AwardWinners& w)
{
    uint16_t ids[kJockeyNone + 1];
    const uint32_t n = QueryJockeys(kFirstIdGroup | kHomeRegions, nullptr, ids);
    SelectPersonAwards(
        ids, n, kJockeyNone, 4, kMinRateRides, [](uint32_t j, uint32_t k) { return GetJockeyFinishCount(j, k); },
        GetJockeyPrizeMoney, GetJockeyWinRate, &w.ids[kAwardJockeyWins]);
}

void SelectTrainerAwards(AwardWinners& w)
{
    uint16_t ids[kTrainerNone + 1];
    const uint32_t n = QueryTrainers(kFirstIdGroup | kHomeRegions, nullptr, ids);
    SelectPersonAwards(
        ids, n, kTrainerNone, 3, kMinRateStarts, [](uint32_t t, uint32_t k) { return GetTrainerFinishCount(t, k); },
        GetTrainerPrizeMoney, GetTrainerWinRate, &w.ids[kAwardTrainerWins]);
}

void SelectBestOwner(AwardWinners& w)
{
    uint16_t ids[kOwnerNone + 1];
    const uint32_t n = QueryOwners(kFirstIdGroup | kHomeRegions, nullptr, ids);
    uint16_t best = kOwnerNone;
    // Ranked twice over the same list: once for the player, once for the club (the sort is stable
    // and the keys the same, so the order does not change).
    const uint32_t playerRank = RankOfEarner(ids, n, GetOwnerPrizeMoney, kPlayerOwner, kOwnerNone, &best);
    const uint32_t clubRank = RankOfEarner(ids, n, GetOwnerPrizeMoney, kPlayerClubOwner, kOwnerNone, &best);
    w.ids[kAwardBestOwner] = best;
    if (playerRank < kTopTen) {
        const uint32_t horse = BestEarnerOf(kPlayerOwner);
        if (horse != kRaceHorseNone) AddChronologyTopTenHorse(horse);
        // The honour counts the place itself, so it rises even when no earning horse was found for
        // the chronology. The club's place below brings no honour.
        IncHonourCountValue(kTopTenOwnersHonour);
    }
    if (clubRank < kTopTen) {
        const uint32_t horse = BestEarnerOf(kPlayerClubOwner);
        if (horse != kRaceHorseNone) AddChronologyClubTopTenHorse(horse);
    }
}

void SelectBestBreeder(AwardWinners& w)
{
    uint16_t ids[kFarmNone + 1];
    const uint32_t n = QueryFarms(kFirstIdGroup | kDomesticLocations, nullptr, ids);
    uint16_t best = kFarmNone;
    const uint32_t rank = RankOfEarner(ids, n, GetFarmPrizeMoney, kPlayerFarm, kFarmNone, &best);
    w.ids[kAwardBestBreeder] = best;
    if (rank < kTopTen) {
        AddChronologyTopTenBreeder();
        IncHonourCountValue(kTopTenBreedersHonour);
    }
}

uint32_t FindFirstEligibleHorse(const uint16_t* sorted, uint32_t count, const EligibleHorseRule& rule)
{
    // The list is sorted best first, so the first horse that passes is the winner. The predicate,
    // which walks the horse's history, comes after the cheap age and sex tests.
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t h = sorted[i], age = GetRaceHorseAge(h), sex = GetRaceHorseSex(h);
        // With age 4 and orOlder clear a five-year-old is passed over; with age 5 and orOlder set,
        // horses of 5, 6 and more pass.
        if (rule.orOlder ? age < rule.age : age != rule.age) continue;
        if (sex > kFilly || (rule.sex != kEitherSex && sex != rule.sex)) continue;
        if (rule.predicate(h)) return h;
    }
    return kRaceHorseNone;
}

uint32_t SortAwardCandidates(const PlanRaceWinners& plan, uint16_t* ids, uint32_t* sortedTotals)
{
    WorkPoolArray<uint32_t> points(kRaceHorseNone), totals(kRaceHorseNone), keys(kRaceHorseNone);
    // Without memory there are no candidates, which leaves the entries chosen by rule at none.
    if (!points.Data() || !totals.Data() || !keys.Data()) return 0;
    std::fill_n(points.Data(), kRaceHorseNone, 0u);
    std::fill_n(totals.Data(), kRaceHorseNone, 0u);
    for (uint32_t i = 0; i < kPlanRaces; ++i) {
        const uint16_t code = GetRacePlanCode(i);
        if (!IsRaceCodeValid(code)) continue;
        const uint32_t p = GetAwardRacePoints(RaceOf(code));
        if (p == 0) continue;
        // The test also guards the index: the none id 10000 would lie one past the end of points.
        if (IsDetailedDomesticHorseId(plan.winners[i])) points.Data()[plan.winners[i]] += p;
        // The second gets a quarter, rounded down: 22 of 90 points, 2 of 10, 1 of 5.
        if (IsDetailedDomesticHorseId(plan.seconds[i])) points.Data()[plan.seconds[i]] += p / 4;
    }
    uint32_t n = 0;
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        if (!IsDomesticHorseId(h) || points.Data()[h] == 0) continue;
        const uint32_t p = points.Data()[h];
        // The streak is looked up only for horses with points. The bonus goes into totals while
        // points stays as it was, because the crown bonus below is also taken from the bare
        // points.
        totals.Data()[h] = p + (WinStreakThisYear(h) > kStreakWins ? Percent(p, kStreakBonus) : 0);
        ids[n++] = uint16_t(h);
    }
    for (const CrownSeries& s : kCrownSeries) {
        const uint32_t h = ResultHorseThisYear(s.codes[0], 0);
        // This must come before the comparison: three races that were not run would agree with
        // each other, all at 10000.
        if (!IsDetailedDomesticHorseId(h)) continue;
        if (ResultHorseThisYear(s.codes[1], 0) != h || ResultHorseThisYear(s.codes[2], 0) != h) continue;
        // The bonuses add up and do not compound: 200 points with a streak and a 50 percent series
        // give 200 + 40 + 100 = 340.
        totals.Data()[h] += Percent(points.Data()[h], s.bonus);
    }
    // Reputation decides between equal totals as long as it stays below 256: 150 points with
    // reputation 90 give 38490, ahead of 149 points with reputation 255 at 38399.
    for (uint32_t i = 0; i < n; ++i) keys.Data()[i] = totals.Data()[ids[i]] * 256 + GetRaceHorseReputation(ids[i]);
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.Data(), ids, nullptr, n, 0, CompareUnsigned);
    if (sortedTotals)
        for (uint32_t i = 0; i < n; ++i) sortedTotals[i] = totals.Data()[ids[i]];
    return n;
}

namespace {

void SelectHorseAwards(const PlanRaceWinners& plan, AwardWinners& w)
{
    WorkPoolArray<uint16_t> ids(kRaceHorseNone);
    WorkPoolArray<uint32_t> totals(kRaceHorseNone);
    // This return comes before the three-year-old entries, so they too stay at none when memory is
    // short.
    if (!ids.Data() || !totals.Data()) return;
    const uint32_t n = SortAwardCandidates(plan, ids.Data(), totals.Data());
    w.ids[kAwardColt3] = uint16_t(ResultHorseThisYear(kColt3Race, 0));
    w.ids[kAwardFilly3] = uint16_t(ResultHorseThisYear(kFilly3Race, 0));
    for (const HorseCategory& c : kHorseCategories) w.ids[c.entry] = uint16_t(FindFirstEligibleHorse(ids.Data(), n, c.rule));
}

uint32_t LeadingSire()
{
    uint16_t ids[kStallionNone + 1];
    const uint32_t n = QueryStallions(kDomesticStallions, nullptr, ids);
    uint32_t best = kStallionNone, bestSum = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t s = ids[i], sum = GetStallionDomesticEarnings(s) + GetStallionRegionalEarnings(s);
        // A sire without earnings is never chosen. Equal sums reach the draw below, where a later
        // sire replaces the earlier one with even odds.
        if (sum == 0 || sum < bestSum) continue;
        if (sum > bestSum || RandomBelow(2) == 0) {
            best = s;
            bestSum = sum;
        }
    }
    return best;
}

AwardWinners g_LastAwardWinners = NoAwardWinners();

}  // namespace

void SelectAwardWinners(const PlanRaceWinners& plan, AwardWinners& w)
{
    // The reset comes first because several selectors return or skip without writing when they
    // find nobody.
    w = NoAwardWinners();
    SelectJockeyAwards(w);
    SelectTrainerAwards(w);
    SelectBestOwner(w);
    SelectBestBreeder(w);
    SelectHorseAwards(plan, w);
    w.ids[kAwardLeadingSire] = uint16_t(LeadingSire());
}

void LogAwardChronology(const AwardWinners& w)
{
    const uint32_t sire = w.ids[kAwardLeadingSire];
    // The none id is tested before the farm is looked up, and the horse and jockey below are
    // guarded in the same way.
    if (sire < kStallionNone && GetStallionFarm(sire) == kPlayerFarm) AddChronologyAwardStallion(sire);
    const uint32_t horse = w.ids[kAwardHorseOfYear];
    if (horse < kRaceHorseNone && GetRaceHorseOwner(horse) == kPlayerOwner) AddChronologyAwardHorse(horse);
    const uint32_t jockey = w.ids[kAwardJockeyWins];
    if (jockey < kJockeyNone && GetJockeyFinishCount(jockey, 0) >= kNotedJockeyWins)
        AddChronologyJockeyWins(jockey, GetJockeyFinishCount(jockey, 0));
}

void ApplyAwardEffects(const AwardWinners& w)
{
    struct Effect {
        uint32_t reputation, fame;
    };
    // The row number is the award entry. The additions stack for a horse with several entries:
    // horse of the year and best four-year-old colt ask for 20 + 15 reputation and 40 + 30 fame.
    // Applying the same winners twice would add it all twice.
    static constexpr Effect kEffects[kAwardDirtHorse + 1] = {{20, 40}, {10, 20}, {10, 20}, {15, 30}, {15, 30},
                                                             {15, 30}, {15, 30}, {15, 30}, {10, 20}};
    for (uint32_t e = 0; e <= kAwardDirtHorse; ++e) {
        const uint32_t h = w.ids[e];
        // The three-year-old winners come straight from the race results, so an id here need not
        // be a detailed horse; such a one is skipped along with the none id.
        if (!IsDetailedHorseId(h)) continue;
        AddRaceHorseReputation(h, kEffects[e].reputation);
        AddFameToDetailedOwner(GetRaceHorseOwner(h), kEffects[e].fame);
    }
    for (uint32_t e = kAwardJockeyWins; e <= kAwardJockeyRate; ++e) {
        const uint32_t j = w.ids[e];
        if (j >= kJockeyNone) continue;
        for (uint32_t k = 0; k < 3; ++k) {
            const uint32_t a = GetJockeyAbility(j, k);
            // The gain is 4 percent of the distance to 300, so an ability of 200 gains 4. From 300
            // on there is none, and the test also keeps the unsigned subtraction from wrapping. A
            // jockey with several entries gains again from the raised value.
            const uint32_t gain = a < kAbilityBase ? Percent(kAbilityBase - a, kAbilityGainPercent) : 0;
            SetJockeyAbility(j, k, std::min(a + gain, kJockeyAbilityMax));
        }
    }
}

const AwardWinners& LastAwardWinners() { return g_LastAwardWinners; }
void RememberAwardWinners(const AwardWinners& w) { g_LastAwardWinners = w; }
