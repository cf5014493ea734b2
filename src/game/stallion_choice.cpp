/*
 * Picks a stallion for a mare through a table of strategies, from the owner's full wishes down to
 * a nearly free random pick. The strategies share one workspace: PrepareMatingStallion fills a
 * stallion's entries and BuildMatingFeeList the fee list beforehand, while ViewMare loads the
 * mare's side when a strategy starts. Each strategy applies cheap tests such as book room,
 * distance and line first, then builds the foal's ancestors to measure inbreeding, and some also
 * forecast the foal and hold it against the manager's policy or the owner's preferences. The
 * result is a stallion id, or kStallionCount when none passes.
 */
#include "game/stallion_choice.h"

#include <algorithm>

#include "breeding/appraisal.h"
#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/merge_sorter.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/sire_lines.h"
#include "framework/random.h"
#include "framework/utility.h"

// Must point to a workspace before a strategy or a shared test runs, as Ws() dereferences it
// directly.
MatingWorkspace* g_MatingWorkspace = nullptr;

namespace {

// One past the last stallion id, so Valid() rejects it and it cannot be mistaken for a real
// choice.
constexpr uint32_t kMateNoStallion = kStallionCount;
// Both limits are exclusive and apply to the highest value of a single common ancestor, not to a
// sum: 2499 passes the first, 2500 does not.
constexpr uint32_t kInbreedingLimit = 2500, kLooseInbreedingLimit = 5000;
constexpr uint32_t kFarLocations = 8;  // locations 8 and above all count as one area
// Exclusive too: a line with a share of 0 or 1 is rare, one with 2 is not.
constexpr uint32_t kRareShare = 2;

MatingWorkspace& Ws() { return *g_MatingWorkspace; }

// The current mare's farm, owner, manager and line, read once per mare.
void ViewMare(uint32_t mare, const uint16_t* pedigree)
{
    MatingWorkspace& ws = Ws();
    // Only the id is compared. After a change to the same mare's pedigree, farm or manager,
    // ws.mare has to hold another value before fresh data is read.
    if (ws.mare == mare) return;
    ws.mare = mare;
    ws.mareFactors = BuildPedigreeFactorRecord(pedigree);
    const uint32_t farm = GetBroodmareFarm(mare);
    ws.owner = GetFarmOwner(farm);
    const uint32_t manager = GetFarmManager(farm);
    ws.managerLevel = GetFarmManagerBreedingLevel(manager);
    ws.managerPolicy = GetFarmManagerPolicy(manager);
    ws.mareLocation = GetFarmLocation(farm);
    ws.mareLine = GetBroodmareSireLine(mare);
    ws.mareDomestic = IsBroodmareOnDomesticFarm(mare) ? 1 : 0;
}

bool Valid(uint32_t stallion) { return stallion < kStallionCount; }

// The pairing's inbreeding with its foal array and common ancestors, for the tests that follow.
struct Cross {
    // The stallion is at 0 and the mare at 1; the parents of entry e follow at 2e + 2 and 2e + 3,
    // which puts the mare's dam at 5.
    uint16_t foal[kFoalAncestorSize];
    CommonAncestorList list;
    uint32_t highest;

    // Reads the stallion's pedigree from the workspace, so PrepareMatingStallion must have run for
    // it. The one call fills foal, list and highest together.
    Cross(const uint16_t* pedigree, uint32_t stallion) { highest = GetCrossInbreeding(pedigree, stallion, foal, &list); }
};

// Needs the stallion's factors from PrepareMatingStallion and the mare's from ViewMare. The inputs
// go in before ForecastFoal, which works on the same record.
void Forecast(MatingForecast& forecast, uint32_t stallion, uint32_t mare, const Cross& cross)
{
    FillForecastInputs(forecast, Ws().factors[stallion], Ws().mareFactors);
    ForecastFoal(forecast, stallion, mare, cross.foal, &cross.list);
}

// Sorts both arrays in place, the ids moving with their keys. An empty list has no first entry to
// return, hence the early exit.
uint32_t SortedFirst(uint16_t* ids, uint32_t* keys, uint32_t count)
{
    if (count == 0) return kMateNoStallion;
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, ids, nullptr, count, 0, CompareUnsigned);
    return ids[0];
}

// Indexes 2 and 3: the passing stallions ranked by speed + second rating, best first.
template <bool Nearby>
uint32_t MateByPolicyRanked(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree)
{
    // Has to come before the loop: the forecast reads the mare's factors, and the location and
    // policy tests use her cached values.
    ViewMare(mare, pedigree);
    MatingWorkspace& ws = Ws();
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t s = candidates[i];
        if (!Valid(s) || !HasBookRoom(s) || (Nearby && !IsStallionNearMare(s, mare))) continue;
        const Cross cross(pedigree, s);
        if (cross.highest >= kInbreedingLimit) continue;
        MatingForecast forecast;
        Forecast(forecast, s, mare, cross);
        // Nearby decides more than distance: it also selects the strict policy test, so the search
        // without it is looser on both counts.
        if (!(Nearby ? PassesManagerPolicyStrict(mare, forecast) : PassesManagerPolicy(mare, forecast))) continue;
        ws.ranked[count] = uint16_t(s);
        ws.rankedKeys[count++] = forecast.speed + forecast.rating2;
    }
    return SortedFirst(ws.ranked, ws.rankedKeys, count);
}

// Indexes 4 and 5: the fee list, dearest first.
template <bool OtherLine>
uint32_t MateByFeeWalk(uint32_t mare, uint32_t n, const uint16_t* pedigree)
{
    // The fee list must have been built already. The candidates are not consulted here; n only
    // limits how far down the list the walk goes.
    ViewMare(mare, pedigree);
    const MatingWorkspace& ws = Ws();
    for (uint32_t i = 0; i < n && i < ws.feeCount; ++i) {
        const uint32_t s = ws.feeList[i];
        if (!Valid(s) || !HasBookRoom(s) || !IsStallionNearMare(s, mare) || (OtherLine && !IsOtherSireLine(s, mare))) continue;
        // The list is already in order, so the first stallion to pass is the answer and the rest
        // need no pedigree search.
        if (Cross(pedigree, s).highest < kInbreedingLimit) return s;
    }
    return kMateNoStallion;
}

// Indexes 6..9: from a random start, the unbooked stallions first, then those booked once; never
// one booked twice or more.
template <bool Nearby, bool OtherLine, bool Rare>
uint32_t MateAtRandomWalk(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree)
{
    ViewMare(mare, pedigree);
    // Leaves before the random draw and the remainder by n, neither of which makes sense for an
    // empty list.
    if (n == 0) return kMateNoStallion;
    const MatingWorkspace& ws = Ws();
    // The clamp comes before the narrowing cast, since 65536 would otherwise turn into 0.
    const uint32_t start = RandomBelow(uint16_t(std::min<uint32_t>(n, 0xFFFF)));
    for (uint32_t booked = 0; booked < 2; ++booked)
        for (uint32_t k = 0; k < n; ++k) {
            // Wraps round so that each candidate is seen once per pass: with n = 5 and start = 3
            // the order is 3, 4, 0, 1, 2.
            const uint32_t s = candidates[(start + k) % n];
            if (!Valid(s) || !HasBookRoom(s)) continue;
            if (Nearby && !IsStallionNearMare(s, mare)) continue;
            if (OtherLine && !IsOtherSireLine(s, mare)) continue;
            // Applies on top of HasBookRoom, so even a stallion with unlimited room is passed over
            // here once it has two bookings.
            if (ws.bookings[s] != booked) continue;
            if (Rare && ws.share[s] >= kRareShare) continue;
            if (Cross(pedigree, s).highest < kInbreedingLimit) return s;
        }
    return kMateNoStallion;
}

// Indexes 10 and 11: from a random start, one pass; a mare at home takes a stallion at home.
template <bool NeedRoom>
uint32_t MateAnyWalk(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree)
{
    // NeedRoom set asks for a free place in the book and the normal inbreeding limit; without it a
    // full book is accepted and the limit doubles to 5000. A mare that is not on a domestic farm
    // may take a stallion from anywhere.
    ViewMare(mare, pedigree);
    if (n == 0) return kMateNoStallion;
    const MatingWorkspace& ws = Ws();
    const uint32_t start = RandomBelow(uint16_t(std::min<uint32_t>(n, 0xFFFF)));
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t s = candidates[(start + k) % n];
        if (!Valid(s) || (ws.mareDomestic && !ws.domestic[s])) continue;
        if (NeedRoom && !HasBookRoom(s)) continue;
        if (Cross(pedigree, s).highest < (NeedRoom ? kInbreedingLimit : kLooseInbreedingLimit)) return s;
    }
    return kMateNoStallion;
}

// One factor above zero is enough; the four are not weighed against each other.
bool HasGoodFactor(uint32_t id)
{
    return GetPedigreeShortDistFactor(id) > 0 || GetPedigreeLongDistFactor(id) > 0 || GetPedigreeFlexibilityFactor(id) > 0 ||
           GetPedigreeGutsFactor(id) > 0;
}

// Preference 0 takes domestic stallions only and draws nothing. Any other value takes overseas
// stallions only, each with the given chance. The chance is drawn before the origin is tested, so
// swapping the two would change the sequence of random numbers.
bool PassesOverseas(uint32_t owner, uint32_t stallion, uint32_t chance)
{
    if (GetOwnerPrefOverseasStallion(owner) == 0) return IsStallionDomestic(stallion);
    return RandomChance(chance) && IsStallionOverseas(stallion);
}

}  // namespace

// ---- The strategies ------------------------------------------------------------------------------

uint32_t MateByAppraisal(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree)
{
    // Ranks all candidates by the owner's appraisal, then returns the first that meets every
    // preference. The ranking stays in the workspace for MateByAppraisalLoose.
    ViewMare(mare, pedigree);
    MatingWorkspace& ws = Ws();
    const uint32_t owner = ws.owner;
    for (uint32_t i = 0; i < n; ++i) {
        ws.appraisal[i] = candidates[i];
        // An invalid id gets key 0 instead of being looked up. It stays in the list, so the walk
        // below has to test Valid() again.
        ws.appraisalKeys[i] = Valid(candidates[i]) ? AppraiseStallionForOwner(owner, candidates[i]) : 0;
    }
    if (n > 1) MergeSortArray<uint32_t, uint16_t, uint16_t>(ws.appraisalKeys, ws.appraisal, nullptr, n, 0, CompareUnsigned);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t s = ws.appraisal[i];
        // The overseas test stands last because it may draw a random number: stallions without
        // room use up no draw.
        if (!Valid(s) || !HasBookRoom(s) || !PassesOverseasPref(owner, s)) continue;
        const Cross cross(pedigree, s);
        if (cross.highest >= kInbreedingLimit || !PassesNickPref(owner, cross.foal) ||
            !PassesInbreedingPref(owner, cross.highest, cross.list))
            continue;
        MatingForecast forecast;
        Forecast(forecast, s, mare, cross);
        if (PassesForecastPref(owner, forecast)) return s;
    }
    return kMateNoStallion;
}

// Walks the ranking that MateByAppraisal left in the workspace and does not sort again, so that
// strategy must have run first for the same mare and n. Each preference is tested in its looser
// form, and the nick test compares sire lines alone, which lets it run before the foal's ancestors
// are built.
uint32_t MateByAppraisalLoose(uint32_t mare, uint32_t n, const uint16_t*, const uint16_t* pedigree)
{
    ViewMare(mare, pedigree);
    const MatingWorkspace& ws = Ws();
    const uint32_t owner = ws.owner;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t s = ws.appraisal[i];
        if (!Valid(s) || !HasBookRoom(s) || !PassesOverseasPrefLoose(owner, s) || !PassesLineNickPref(owner, s, mare)) continue;
        const Cross cross(pedigree, s);
        if (cross.highest >= kInbreedingLimit || !PassesInbreedingPrefLoose(owner, cross.highest)) continue;
        MatingForecast forecast;
        Forecast(forecast, s, mare, cross);
        if (PassesForecastPrefLoose(owner, forecast)) return s;
    }
    return kMateNoStallion;
}

uint32_t MateByPolicyNearby(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree)
{
    return MateByPolicyRanked<true>(mare, n, candidates, pedigree);
}
uint32_t MateByPolicy(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree)
{
    return MateByPolicyRanked<false>(mare, n, candidates, pedigree);
}
uint32_t MateByFeeNearbyOtherLine(uint32_t mare, uint32_t n, const uint16_t*, const uint16_t* pedigree)
{
    return MateByFeeWalk<true>(mare, n, pedigree);
}
uint32_t MateByFeeNearby(uint32_t mare, uint32_t n, const uint16_t*, const uint16_t* pedigree)
{
    return MateByFeeWalk<false>(mare, n, pedigree);
}
uint32_t MateAtRandomNearbyOtherLine(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree)
{
    return MateAtRandomWalk<true, true, false>(mare, n, candidates, pedigree);
}
uint32_t MateAtRandomNearby(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree)
{
    return MateAtRandomWalk<true, false, false>(mare, n, candidates, pedigree);
}
uint32_t MateAtRandomRareOtherLine(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree)
{
    return MateAtRandomWalk<false, true, true>(mare, n, candidates, pedigree);
}
uint32_t MateAtRandomRare(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree)
{
    return MateAtRandomWalk<false, false, true>(mare, n, candidates, pedigree);
}
uint32_t MateAnyWithRoom(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree)
{
    return MateAnyWalk<true>(mare, n, candidates, pedigree);
}
uint32_t MateAny(uint32_t mare, uint32_t n, const uint16_t* candidates, const uint16_t* pedigree)
{
    return MateAnyWalk<false>(mare, n, candidates, pedigree);
}

// The position is the strategy's index, which the comments on the shared walks refer to.
// MateByAppraisalLoose must stay behind MateByAppraisal, whose ranking it reads.
const MatingStrategy MatingStrategyTable[kMatingStrategies] = {
    MateByAppraisal,    MateByAppraisalLoose,        MateByPolicyNearby, MateByPolicy,
    MateByFeeNearbyOtherLine, MateByFeeNearby,       MateAtRandomNearbyOtherLine, MateAtRandomNearby,
    MateAtRandomRareOtherLine, MateAtRandomRare,     MateAnyWithRoom,    MateAny,
};

// ---- The workspace ----------------------------------------------------------------------------

void BuildPedigreeArray(uint32_t pedigreeId, uint16_t* out)
{
    // Filling everything first means that the ancestors of a missing horse stay missing when the
    // loop skips it.
    std::fill(out, out + kPedigreeArraySize, uint16_t(kPedigreeNone));
    if (pedigreeId >= kPedigreeNone) return;
    out[0] = uint16_t(pedigreeId);
    // Entry e's sire at 2e + 1 and dam at 2e + 2; a known parent is kept when the other is missing.
    for (uint32_t e = 0; 2 * e + 2 < kPedigreeArraySize; ++e) {
        // Parents are written further back than their child, so one forward pass is enough: entry
        // 1 gets its sire at 3 and its dam at 4 before those are reached.
        if (out[e] >= kPedigreeNone) continue;
        out[2 * e + 1] = uint16_t(std::min<uint32_t>(GetPedigreeSire(out[e]), kPedigreeNone));
        out[2 * e + 2] = uint16_t(std::min<uint32_t>(GetPedigreeDam(out[e]), kPedigreeNone));
    }
}

// The order matters: the factors are built from the pedigree just stored, and the share is looked
// up with the line just stored. Bookings and capacity are not set here.
void PrepareMatingStallion(MatingWorkspace& ws, uint32_t s)
{
    if (!Valid(s)) return;
    BuildPedigreeArray(GetStallionPedigree(s), ws.pedigree[s]);
    ws.factors[s] = BuildPedigreeFactorRecord(ws.pedigree[s]);
    ws.line[s] = uint8_t(GetStallionSireLine(s));
    // Capped before the cast to a byte; a share of 256 would otherwise become 0 and pass as a rare
    // line.
    ws.share[s] = uint8_t(std::min<uint32_t>(GetSireLineShare(GetStallionRegion(s), ws.line[s]), 255));
    ws.location[s] = uint8_t(GetFarmLocation(GetStallionFarm(s)));
    ws.domestic[s] = IsStallionDomestic(s) ? 1 : 0;
    ws.unlimited[s] = IsStallionAtPlayerFarm(s) ? 1 : 0;
}

void BuildMatingFeeList(MatingWorkspace& ws, uint32_t n, const uint16_t* candidates)
{
    // The local fee array holds kStallionCount entries, so longer input is cut off.
    n = std::min<uint32_t>(n, kStallionCount);
    uint32_t fees[kStallionCount];
    for (uint32_t i = 0; i < n; ++i) {
        ws.feeList[i] = candidates[i];
        fees[i] = GetStallionStudFee(candidates[i]);
    }
    ws.feeCount = n;
    MergeSortArray<uint32_t, uint16_t, uint16_t>(fees, ws.feeList, nullptr, n, 0, CompareUnsigned);
}

// ---- Pedigree operations ---------------------------------------------------------------------

PedigreeFactorRecord BuildPedigreeFactorRecord(const uint16_t* p)
{
    // Slot 0 weighs the generations 4, 3 and 2: with factor sums of 10 for the horse, 10 for its
    // sire and 5 for each of the sire's parents it is 40 + 30 + 10 + 10 = 90.
    PedigreeFactorRecord r;
    // The horse, its sire and its sire's parents: the dam's side does not count.
    r.slot[0] = int32_t(4 * GetPedigreeFactorSum(p[0]) + 3 * GetPedigreeFactorSum(p[1]) + 2 * GetPedigreeFactorSum(p[3]) +
                        2 * GetPedigreeFactorSum(p[4]));
    // Slot 10 adds up all four grandparents and so, unlike slot 0, includes the dam's parents.
    // Slot 11 takes the sire's sire alone.
    for (uint32_t k = 3; k <= 6; ++k) r.slot[10] += int32_t(GetPedigreeFactorScore(p[k], 3));
    r.slot[11] = int32_t(GetPedigreeFactorScore(p[3], 3));
    return r;
}

// Slots 0 and 11 are passed on separately for each parent, while slots 9 and 10 are summed over
// the pair.
void FillForecastInputs(MatingForecast& f, const PedigreeFactorRecord& stallion, const PedigreeFactorRecord& mare)
{
    f.inputs[0] = stallion.slot[0];
    f.inputs[1] = mare.slot[0];
    f.inputs[2] = stallion.slot[9] + mare.slot[9];
    f.inputs[3] = stallion.slot[11];
    f.inputs[4] = mare.slot[11];
    f.inputs[5] = stallion.slot[10] + mare.slot[10];
}

void BuildFoalAncestors(const uint16_t* s, const uint16_t* m, uint16_t* foal)
{
    // Generation by generation, the stallion's side before the mare's.
    uint32_t out = 0;
    // Generations start at 0, 1, 3 and 7 with widths 1, 2, 4 and 8. The stallion's parents at 1
    // and 2 thus land at 2 and 3, the mare's at 4 and 5.
    for (uint32_t first = 0, width = 1; first < kPedigreeArraySize; first += width, width *= 2) {
        for (uint32_t k = 0; k < width; ++k) foal[out++] = s[first + k];
        for (uint32_t k = 0; k < width; ++k) foal[out++] = m[first + k];
    }
}

// Looks up each of the stallion's entries on the mare's side and values each match once over the
// whole foal array. Returns the highest single value, or 0 without a match; list may be null.
uint32_t SearchCommonAncestors(const uint16_t* s, const uint16_t* m, const uint16_t* foal, CommonAncestorList* list)
{
    CommonAncestorList found;
    uint32_t highest = 0;
    for (uint32_t k = 0; k < kPedigreeArraySize; ++k) {
        const uint16_t a = s[k];
        // A missing ancestor is no ancestor at all.
        if (a >= kPedigreeNone) continue;
        bool listed = false;
        // An ancestor that appears several times on the stallion's side is entered once, at its
        // first position.
        for (uint32_t i = 0; i < found.count; ++i) listed |= found.entries[i].id == a;
        if (listed) continue;
        // Males at the mare's odd positions 1..13, females at the even ones (0 is the mare).
        const uint32_t sex = k == 0 || k % 2 == 1 ? 0 : 1;
        // Sex 0 starts at 1 and sex 1 at 0, so a female is also compared with the mare herself: a
        // stallion whose dam is this mare is found.
        for (uint32_t j = 1 - sex; j < kPedigreeArraySize; j += 2) {
            if (m[j] != a) continue;
            const uint32_t value = InbreedingValue(foal, a, sex, 1);
            found.entries[found.count++] = CommonAncestor{value, a};
            highest = std::max(highest, value);
            // One match is enough, because InbreedingValue receives the whole foal array and not
            // the pair of positions.
            break;
        }
    }
    if (list) *list = found;
    return highest;
}

// Builds both pedigrees from the database, so it works without a prepared workspace. Both outputs
// may be null.
uint32_t FindCommonAncestors(uint32_t mare, uint32_t stallion, uint16_t* foal30, CommonAncestorList* list)
{
    uint16_t s[kPedigreeArraySize], m[kPedigreeArraySize], foal[kFoalAncestorSize];
    BuildPedigreeArray(GetStallionPedigree(stallion), s);
    BuildPedigreeArray(GetBroodmarePedigree(mare), m);
    BuildFoalAncestors(s, m, foal);
    if (foal30) std::copy(foal, foal + kFoalAncestorSize, foal30);
    return SearchCommonAncestors(s, m, foal, list);
}

// The faster form for the strategies: the stallion's pedigree comes from the workspace and the
// mare's from the caller. Here foal30 is required, since the search reads it; only list may be
// null.
uint32_t GetCrossInbreeding(const uint16_t* marePedigree, uint32_t stallion, uint16_t* foal30, CommonAncestorList* list)
{
    const uint16_t* s = Ws().pedigree[stallion];
    BuildFoalAncestors(s, marePedigree, foal30);
    return SearchCommonAncestors(s, marePedigree, foal30, list);
}

// Looks the share up afresh instead of using the workspace's copy, which is capped at 255.
uint32_t AppraiseStallionForOwner(uint32_t owner, uint32_t stallion)
{
    return AppraiseStallion(owner, stallion, int32_t(GetSireLineShare(GetStallionRegion(stallion), GetStallionSireLine(stallion))));
}

// ---- The shared tests ----------------------------------------------------------------------------

// A stallion at the player's farm always has room: its book is never full.
bool HasBookRoom(uint32_t s) { return Ws().unlimited[s] || Ws().bookings[s] < Ws().capacity[s]; }

// Locations 9 and 12 count as near each other, 7 and 8 do not. The cached location serves the
// current mare; any other mare is looked up.
bool IsStallionNearMare(uint32_t s, uint32_t mare)
{
    const uint32_t here = Ws().mare == mare ? Ws().mareLocation : GetFarmLocation(GetBroodmareFarm(mare));
    const uint32_t there = Ws().location[s];
    return here == there || (here >= kFarLocations && there >= kFarLocations);
}

bool IsOtherSireLine(uint32_t s, uint32_t mare)
{
    return (Ws().mare == mare ? Ws().mareLine : GetBroodmareSireLine(mare)) != Ws().line[s];
}

namespace {

struct Manager {
    uint32_t level, policy;
};

// Uses the values cached by ViewMare for the current mare and looks them up for another, so the
// policy tests accept any mare.
Manager ManagerOf(uint32_t mare)
{
    if (Ws().mare == mare) return {Ws().managerLevel, Ws().managerPolicy};
    const uint32_t manager = GetFarmManager(GetBroodmareFarm(mare));
    return {GetFarmManagerBreedingLevel(manager), GetFarmManagerPolicy(manager)};
}

// Strict is the tighter bound in every branch, so a forecast that passes it passes the normal test
// too. With level 10, policy 0 wants a second rating of 15 strict or 10 normal, and policy 2 a
// speed of 60 or 50 with stamina of at most 30 or 40.
bool PassesPolicy(uint32_t mare, const MatingForecast& f, bool strict)
{
    const auto [level, policy] = ManagerOf(mare);
    const uint32_t raise = strict ? 5 : 0;
    switch (policy) {
    case 0: return f.rating2 >= level + raise;
    case 1: return f.risk <= (strict ? 2u : 3u) && f.rating1 >= level + raise;
    case 2: return f.speed >= (strict ? 6 : 5) * level && f.stamina <= (strict ? 30u : 40u);
    // Also catches any policy above 3.
    default: return f.speed >= (strict ? 6 : 5) * level && f.stamina >= (strict ? 70u : 60u);
    }
}

}  // namespace

bool PassesManagerPolicyStrict(uint32_t mare, const MatingForecast& f) { return PassesPolicy(mare, f, true); }
bool PassesManagerPolicy(uint32_t mare, const MatingForecast& f) { return PassesPolicy(mare, f, false); }

// The chance matters only when the overseas preference is not 0; the loose form uses 40 for every
// owner.
bool PassesOverseasPref(uint32_t owner, uint32_t s)
{
    return PassesOverseas(owner, s, GetOwnerPrefTrainingSale(owner) == 2 ? 40 : 20);
}
bool PassesOverseasPrefLoose(uint32_t owner, uint32_t s) { return PassesOverseas(owner, s, 40); }

bool PassesNickPref(uint32_t owner, const uint16_t* foal)
{
    const uint32_t pref = GetOwnerPrefNick(owner);
    const uint32_t line = GetPedigreeLine(foal[0]);
    const bool mareNick = IsSireLineNick(line, GetPedigreeLine(foal[1]));
    // Entry 5 is the mare's dam: preference 2 wants the stallion's line to nick with both the
    // mare's line and her dam's.
    if (pref == 2) return mareNick && IsSireLineNick(line, GetPedigreeLine(foal[5]));
    // Preference 1 accepts anything; the remaining values refuse a nick with the mare.
    return pref == 1 || !mareNick;
}

// Compares the stallion's line with the mare's only. Preference 2 is therefore easier to meet than
// in PassesNickPref, which also asks about the mare's dam.
bool PassesLineNickPref(uint32_t owner, uint32_t s, uint32_t mare)
{
    const uint32_t pref = GetOwnerPrefNick(owner);
    if (pref == 1) return true;
    const bool nick = IsSireLineNick(GetStallionSireLine(s), Ws().mare == mare ? Ws().mareLine : GetBroodmareSireLine(mare));
    return pref == 2 ? nick : !nick;
}

bool PassesInbreedingPref(uint32_t owner, uint32_t highest, const CommonAncestorList& list)
{
    const uint32_t pref = GetOwnerPrefInbreeding(owner);
    if (pref == 1) return true;
    if (pref == 0) return highest == 0;
    // One common ancestor with a good factor is enough. An empty list fails, so this preference
    // also demands some inbreeding.
    for (uint32_t i = 0; i < list.count; ++i)
        if (HasGoodFactor(list.entries[i].id)) return true;
    return false;
}

// Preference 2 is content with any inbreeding, whatever the ancestor's factors; the callers have
// applied the upper limit already.
bool PassesInbreedingPrefLoose(uint32_t owner, uint32_t highest)
{
    const uint32_t pref = GetOwnerPrefInbreeding(owner);
    return pref == 1 || (pref == 2 ? highest > 0 : highest == 0);
}

namespace {

// Preference 1 takes either result, 2 needs a variety of 1, and other values need 0.
bool PassesLineVariety(uint32_t pref, const MatingForecast& f)
{
    return pref == 1 || f.lineVariety == (pref == 2 ? 1u : 0u);
}

}  // namespace

// The line variety must fit first. An owner with rare-line preference 2 then needs standing 2; for
// others the standing matters only at variety preference 0, which needs standing 1.
bool PassesForecastPref(uint32_t owner, const MatingForecast& f)
{
    const uint32_t variety = GetOwnerPrefLineVariety(owner);
    if (!PassesLineVariety(variety, f)) return false;
    if (GetOwnerPrefRareLine(owner) == 2) return f.lineStanding == 2;
    return variety != 0 || f.lineStanding == 1;
}

// Where PassesForecastPref demands one standing, this only rules out the opposite one: a standing
// of 0 fails there under either demand but passes here.
bool PassesForecastPrefLoose(uint32_t owner, const MatingForecast& f)
{
    const uint32_t variety = GetOwnerPrefLineVariety(owner);
    if (!PassesLineVariety(variety, f)) return false;
    if (GetOwnerPrefRareLine(owner) == 2) return f.lineStanding != 1;
    return variety != 0 || f.lineStanding != 2;
}
