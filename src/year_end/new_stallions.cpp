/*
 * Carries the stallions over the year: ages and pensions them, makes new ones from retiring colts,
 * and moves ranks, fees and records by the year's results. MakeNewStallions scores the candidates
 * of each region, marks its picks with retire state 2 and then creates a stallion for each male of
 * the list in that state. The picks and the farm choices both lean on g_Counts, which is filled
 * before use and kept up to date as stallions are added. UpdateStallionYear ranks the stallions
 * before it moves their fees, because the fee change reads the newest rank, and clears the year's
 * totals last.
 */
#include <algorithm>

#include "breeding/appraisal.h"
#include "database/abilities.h"
#include "database/competition_ranking.h"
#include "database/creation_failures.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/merge_sorter.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "year_end/race_horse_retirement.h"
#include "year_end/retired_pedigree.h"
#include "year_end/sire_line_branches.h"
#include "year_end/sire_line_tree_edit.h"
#include "year_end/stud_year.h"
#include "year_end/year_change_steps.h"

namespace {

constexpr uint32_t kRegions = 3, kLines = 100;
constexpr uint32_t kDepartAge = 32, kPensionAge = 24, kOldAge = 18, kCheapFee = 100, kFewMatings = 3;
// A line is closed once it has more than 20 stallions, so one standing at 20 still accepts a last
// one. A score must reach 100 to be picked.
constexpr uint32_t kMaxLineStallions = 20, kMinKey = 99;
constexpr uint32_t kOfferFarm = 48, kFirstAmericanFarm = 42, kFirstEuropeanFarm = 45, kMaxStudFarmStallions = 9;
constexpr uint32_t kFirstOwnerFileFarm = 33, kLastOwnerFileFarm = 40;

uint32_t SubFloor(uint32_t a, uint32_t b) { return a > b ? a - b : 0; }

// The working counters of MakeNewStallions.
struct StudCounts {
    uint32_t lineStallions[kRegions][kLines] = {};
    uint32_t regionStallions[kRegions] = {};
    // Counts the pensioned stallions too, as they still take up a place, whereas the line and
    // region counts hold active ones alone.
    uint32_t farmStallions[kFarmNone] = {};
    uint32_t domesticStallions = 0;
    uint32_t barnCapacity[kRegions] = {};
};
StudCounts g_Counts;

void CountActiveByLine()
{
    for (auto& region : g_Counts.lineStallions) std::fill(std::begin(region), std::end(region), 0u);
    std::fill(std::begin(g_Counts.regionStallions), std::end(g_Counts.regionStallions), 0u);
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (!IsActiveStallion(s)) continue;
        const uint32_t region = GetStallionRegion(s), line = GetStallionSireLine(s);
        ++g_Counts.regionStallions[region];
        if (line < kLines) ++g_Counts.lineStallions[region][line];
    }
}

void CountFarms()
{
    std::fill(std::begin(g_Counts.farmStallions), std::end(g_Counts.farmStallions), 0u);
    std::fill(std::begin(g_Counts.barnCapacity), std::end(g_Counts.barnCapacity), 0u);
    g_Counts.domesticStallions = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        const uint32_t farm = GetStallionFarm(s);
        if (farm >= kFarmNone) continue;
        ++g_Counts.farmStallions[farm];
        if (IsDomesticFarmId(farm)) ++g_Counts.domesticStallions;
    }
    for (uint32_t f = 0; f < kOfferFarm; ++f)
        if (f <= kPlayerFarm || f >= kFirstAmericanFarm) g_Counts.barnCapacity[FarmIdArea(f)] += GetFarmStallionBarnLevel(f);
}

uint32_t HorseRegionIndex(uint32_t h) { return h < 2900 ? 0 : h < 3700 ? 1 : 2; }

bool IsStudFarmOfRegion(uint32_t f, uint32_t region)
{
    const bool inRegion = region == 0 ? f <= kPlayerFarm : region == 1 ? f >= kFirstAmericanFarm && f < kFirstEuropeanFarm
                                                                         : f >= kFirstEuropeanFarm && f < kOfferFarm;
    return inRegion && !IsFarmSlotFree(f) && !IsPlayerFarm(f) && (f < kFirstOwnerFileFarm || f > kLastOwnerFileFarm) &&
           GetFarmStallionBarnLevel(f) > 0;
}

// The domestic stud farm with the most room for its barn's share of the domestic stallions.
uint32_t RoomiestDomesticStudFarm()
{
    uint32_t best = kFarmNone, bestRoom = 0;
    const uint32_t capacity = g_Counts.barnCapacity[0];
    for (uint32_t f = 0; f <= kPlayerFarm; ++f) {
        if (!IsStudFarmOfRegion(f, 0)) continue;
        // A farm's fair share follows its part of all barn levels: with 60 domestic stallions,
        // level 3 out of a total of 30 gives 6, and a farm already holding 4 has room for 2.
        const uint32_t share = capacity ? g_Counts.domesticStallions * GetFarmStallionBarnLevel(f) / capacity : 0;
        const uint32_t room = SubFloor(share, g_Counts.farmStallions[f]);
        // The first farm that qualifies is taken even with room 0, so kFarmNone comes back just
        // when no farm qualifies at all.
        if (best == kFarmNone || room > bestRoom || (room == bestRoom && RandomBelow(2) == 0)) {
            best = f;
            bestRoom = room;
        }
    }
    return best;
}

// Offer, player and club horses are settled first. An owner's farm with a stallion barn is then
// tried, and if it is full or the horse is not to the owner's taste, another stud farm of the
// region. The rules by region come last and may return the owner's barnless farm or kFarmNone.
uint32_t ChooseStallionFarm(uint32_t h, uint32_t s, bool onOffer)
{
    if (onOffer) return kOfferFarm;
    if (IsPlayerHorse(h) || IsClubHorse(h)) return kPlayerFarm;
    const uint32_t owner = GetRaceHorseOwner(h), region = HorseRegionIndex(h);
    const uint32_t own = HasOwnerFarm(owner) ? GetOwnerFarm(owner) : kFarmNone;
    if (own < kFarmNone && GetFarmStallionBarnLevel(own) > 0) {
        const uint32_t capacity = g_Counts.barnCapacity[region];
        // Level 2 out of a total of 30 allows 150 * 2 / 30 = 10, so a farm already holding 10
        // stallions still takes one more.
        const bool room = capacity && 150 * GetFarmStallionBarnLevel(own) / capacity >= g_Counts.farmStallions[own];
        if (room && IsStallionToOwnerTaste(owner, s, int32_t(GetSireLineShare(0, GetStallionSireLine(s))))) return own;
        const uint32_t farm = ChooseStudFarmInRegion(region);
        if (farm < kFarmNone) return farm;
    }
    if (region == 0) {
        const uint32_t farm = RoomiestDomesticStudFarm();
        return farm < kFarmNone ? farm : own;
    }
    if (region == 2) {
        const uint32_t home = GetRaceHorseRegion(h);
        return home >= 3 && home <= 5 ? kFirstEuropeanFarm + home - 3 : own;
    }
    // The American farm with the fewest stallions is taken without a test of barn or limit, so
    // this search always ends with one of 42 to 44.
    uint32_t best = kFirstAmericanFarm;
    for (uint32_t f = kFirstAmericanFarm + 1; f < kFirstEuropeanFarm; ++f)
        if (g_Counts.farmStallions[f] < g_Counts.farmStallions[best] ||
            (g_Counts.farmStallions[f] == g_Counts.farmStallions[best] && RandomBelow(2) == 0))
            best = f;
    return best;
}

// The graded races the horse won.
uint32_t GradedWins(uint32_t h)
{
    static uint16_t wins[kMaxMainWins];
    uint32_t n = 0;
    BuildRaceHorseMainWins(h, kMaxMainWins, wins, nullptr, nullptr, nullptr, 0);
    while (n < kMaxMainWins && wins[n] != kRaceIdNone) ++n;
    return n;
}

// The year's results counted for the sire of each winner.
struct ProgenyWins {
    uint16_t g1 = 0, domesticG1 = 0, graded = 0, domesticGraded = 0, domesticWins = 0;
};

// Adds to the counts it is given, so the caller clears them first. One win can raise several
// counters, and domesticWins takes in ungraded races as well.
void CountProgenyWins(ProgenyWins* out)
{
    for (uint32_t id = 0; id < kRaceCount; ++id) {
        if (!IsRaceRecordUsed(id)) continue;
        const uint16_t code = GetRaceCode(id);
        if (code == 0xFFFF || GetResultRunnerCount(code, 0) == 0) continue;
        const uint32_t winner = GetResultHorse(code, 0, 0);
        if (winner >= kRaceHorseNone || IsRaceHorseSlotFree(winner)) continue;
        const uint32_t sire = GetRaceHorseSire(winner);
        if (sire >= kStallionCount) continue;
        ProgenyWins& w = out[sire];
        const bool domestic = GetRaceOrganiser(id) != 1;
        if (IsRaceG1(id)) {
            ++w.g1;
            if (domestic) ++w.domesticG1;
        }
        if (IsRaceGraded(id)) {
            ++w.graded;
            if (domestic) ++w.domesticGraded;
        }
        if (domestic) ++w.domesticWins;
    }
}

void UpdateRecord(StallionRecord k, uint32_t value, uint32_t s)
{
    // An equal value leaves the earlier holder in place.
    if (value <= GetStallionRecordValue(k)) return;
    SetStallionRecordValue(k, value);
    SetStallionRecordHolder(k, GetStallionName(s));
}

void AddFee(uint32_t s, int32_t fee, int32_t reputation)
{
    SetStallionFeeLevel(s, uint32_t(std::clamp(int32_t(GetStallionFeeLevel(s)) + fee, 0, 100)));
    SetStallionReputation(s, uint32_t(std::clamp(int32_t(GetStallionReputation(s)) + reputation, 0, 100)));
}

// The steps add up: a ranking leader with a cheap fee can gain from the leader's bonus, the
// top-ten bonus and the wins. The divisor c is the fee level from before all steps, at least 1, so
// an expensive stallion rises more slowly: at level 25 the leader's bonus is 100 / 25 = 4, at
// level 5 it is capped at 10.
void MoveFeeAndReputation(uint32_t s, const ProgenyWins& w)
{
    const uint32_t d = GetStallionRankHistory(s, 0);
    const uint32_t c = std::max<uint32_t>(GetStallionFeeLevel(s), 1);
    if (GetStallionStudFee(s) > 50) AddFee(s, -int32_t(RandomBelow(2)), -int32_t(2 + RandomBelow(2)));
    if (d == 0) {
        const int32_t up = int32_t(std::min<uint32_t>(10, 100 / c));
        AddFee(s, up, up);
    }
    if (d > 9) {
        if (GetStallionStudFee(s) > 500) AddFee(s, -int32_t(3 + RandomBelow(3)), -int32_t(3 + RandomBelow(3)));
    } else if (GetStallionStudFee(s) < 1500) {
        // Rank 0 gains 10, rank 3 gains 10 / 4 = 2 and rank 9 gains 1; from rank 10 on, a stallion
        // loses points if his fee is above 500.
        const int32_t up = int32_t(10 / (d + 1));
        AddFee(s, up, up);
    }
    // Three G1 wins at fee level 20 add 60 / 20 = 3 to the fee level and 6 to the reputation.
    if (w.g1) AddFee(s, int32_t(std::min<uint32_t>(10, w.g1 * 20u / c)), int32_t(w.g1 * 2u));
    if (w.graded) AddFee(s, int32_t(std::min<uint32_t>(10, w.graded * 5u / c)), int32_t(w.graded));
}

}  // namespace

// The stallion keeps his slot. With his stud years back at 0, his fee and reputation stay still
// until the count has passed 2 again.
void PensionStallion(uint32_t s)
{
    SetStallionStudStatus(s, 2);
    SetStallionStudYears(s, 0);
    SetStallionLocalStudYears(s, 0);
    MarkPensionedInTree(s);
}

// The first pass goes by age alone, the second pensions cheap old stallions whose line has a
// younger one. The array needs kStallionCount + 1 entries because of the end mark.
void AgeStallions(uint16_t* departing)
{
    uint32_t n = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        const uint32_t age = GetStallionAge(s);
        if (age == kDepartAge) {
            departing[n++] = uint16_t(s);
        } else if (age == kPensionAge) {
            // One pensioned in an earlier year stays as it is.
            if (GetStallionStudStatus(s) == 0) PensionStallion(s);
        } else {
            IncStallionStudYears(s);
            IncStallionLocalStudYears(s);
        }
    }
    departing[n] = kStallionNone;

    uint16_t ids[kStallionCount];
    uint32_t keys[kStallionCount], count = 0;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (IsActiveStallion(s)) {
            ids[count] = uint16_t(s);
            // The region outweighs any age in the key, so the sort groups the regions and puts the
            // oldest first in each: region 1 at age 20 gives 65556.
            keys[count++] = GetStallionRegion(s) * 65536 + GetStallionAge(s);
        }
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, ids, nullptr, count, 0, CompareUnsigned);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t s = ids[i];
        if (GetStallionAge(s) < kOldAge || GetStallionStudFee(s) > kCheapFee || GetStallionMatingsThisSeason(s) >= kFewMatings)
            continue;
        const uint32_t region = GetStallionRegion(s), line = GetStallionSireLine(s);
        // Younger stallions stand later in the list and have not been judged yet, so the one found
        // is still active. He may be pensioned in his turn, but the youngest of a line in a region
        // is kept here, having no younger one behind him.
        for (uint32_t j = i + 1; j < count && GetStallionRegion(ids[j]) == region; ++j)
            if (GetStallionSireLine(ids[j]) == line && GetStallionAge(ids[j]) < GetStallionAge(s)) {
                PensionStallion(s);
                break;
            }
    }
}

// The fewer active stallions a region has, the more are made. Domestic: 100 gives 40 / 10 + 6 =
// 10, 180 gives 6 - 4 = 2. Overseas: 30 gives 10, 90 gives 0.
uint32_t NewStallionCount(uint32_t g, uint32_t b)
{
    if (g == 0) return b < 140 ? std::min((140 - b) / 10 + 6, 15u) : SubFloor(6, (b - 140) / 10);
    return b < 60 ? std::min((60 - b) / 6 + 5, 10u) : SubFloor(5, (b - 60) / 6);
}

uint32_t GetNewStallionScore(uint32_t h)
{
    uint32_t g = GetRaceHorseG1Wins(h) * 40 + GradedWins(h) * 10 + GetRaceHorseReputation(h) / 10;
    const uint32_t line = GetRaceHorseSireLine(h), region = HorseRegionIndex(h);
    const uint32_t c = line < kLines ? g_Counts.lineStallions[region][line] : 0;
    // A scarce sire line weighs heavily: none or one active stallion in the region gives 150,
    // three give 50, ten give 15. The line counts must therefore be ready before scoring.
    g += c > 1 ? 150 / c : 150;
    if (region == 0) g += (IsPlayerHorse(h) ? 20 : 0) + GetRaceHorseCurrentClassEarnings(h) / 200;
    return g;
}

void MakeNewStallions(const uint16_t* list)
{
    // The branch tables stay built until the end of the function, as the creations below take new
    // branch ids.
    BuildBranchTables();
    CountActiveByLine();
    uint16_t ids[kRaceHorseNone];
    static uint32_t keys[kRaceHorseNone];
    for (uint32_t g = 0; g < kRegions; ++g) {
        const uint32_t n = NewStallionCount(g, g_Counts.regionStallions[g]);
        if (n == 0) continue;
        uint32_t count = 0;
        for (uint32_t i = 0; list[i] < kRaceHorseNone; ++i) {
            const uint32_t category = GetRetirementCategory(list[i]);
            // The tens of the category are the region: category 12 belongs to region 1.
            if (category / 10 != g || category >= kRetirementCategories) continue;
            ids[count] = list[i];
            // A horse of another sex gets 0, which can never pass kMinKey.
            keys[count++] = GetRaceHorseSex(list[i]) == 0 ? GetNewStallionScore(list[i]) : 0;
        }
        MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, ids, nullptr, count, 0, CompareUnsigned);
        uint32_t chosen = 0;
        for (uint32_t i = 0; i < count && chosen < n; ++i) {
            const uint32_t line = GetRaceHorseSireLine(ids[i]);
            if (keys[i] <= kMinKey || (line < kLines && g_Counts.lineStallions[g][line] > kMaxLineStallions)) continue;
            SetRaceHorseRetireState(ids[i], 2);
            // Counting each pick at once lets the line limit hold within the same year. The scores
            // are not worked out again, so a line's scarcity bonus stays as it was.
            if (line < kLines) ++g_Counts.lineStallions[g][line];
            ++chosen;
        }
    }
    // Farm places are counted before the first creation, which adds to them itself.
    CountFarms();
    // The whole list is read, so a colt that was already in state 2 becomes a stallion too. The
    // test of sex leaves out the mares in that state.
    for (uint32_t i = 0; list[i] < kRaceHorseNone; ++i)
        if (GetRaceHorseRetireState(list[i]) == 2 && GetRaceHorseSex(list[i]) == 0)
            CreateStallionFromRaceHorse(list[i], IsRaceHorseStudPick(list[i]) != 0);
    FreeBranchTables();
}

void CreateStallionFromRaceHorse(uint32_t h, bool onOffer)
{
    const uint32_t p = FindFreePedigreeId(), s = FindFreeStallionSlot();
    // A missing pedigree or stallion slot is noticed before anything is reset, and the horse goes
    // back to state 1.
    if (p >= kPedigreeNone || s >= kStallionNone) {
        SetRaceHorseRetireState(h, 1);
        CountCreationFailure(kRecordNotMade);
        return;
    }
    ResetPedigree(p);
    ResetStallion(s);
    RegisterRetiredHorsePedigree(p, h);
    SetStallionPedigree(s, p);
    const uint32_t ability = GetRaceHorseAbilityId(h);
    SetStallionAbilityIndex(s, ability);
    IncStallionSiresAtStud(GetRaceHorseSire(h));

    uint32_t branch = GetPedigreeBranch(GetPedigreeSire(p));
    // A sire without a branch (0) makes his son the start of a new one. The id is marked at once
    // so that the next creation does not find it free again.
    if (branch == 0) {
        branch = FindFreeBranchId();
        MarkBranchUsed(branch);
    }
    SetPedigreeBranch(p, branch);

    SetStallionAge(s, GetRaceHorseAge(h));
    SetStallionBodySize(s, GetRaceHorseBodySize(h));
    SetStallionBodyLength(s, GetRaceHorseBodyLength(h));
    SetStallionHeadVariant(s, GetRaceHorseHeadVariant(h));
    uint16_t wins[4];
    uint32_t starts = 0;
    const uint32_t won = BuildRaceHorseMainWins(h, 4, wins, &starts, nullptr, nullptr, 0);
    for (uint32_t k = 0; k < 4; ++k) SetStallionBigWin(s, k, wins[k]);
    SetStallionStarts(s, std::min<uint32_t>(starts, 255));
    SetStallionWins(s, std::min<uint32_t>(won, 255));
    const uint32_t g1 = GetRaceHorseG1Wins(h), reputation = GetRaceHorseReputation(h);
    SetStallionG1Wins(s, g1);
    // Three G1 wins overseas give 6 + 10 = 16. At home, reputation 70 and earnings of 45000 with
    // the same wins give 7 + 3 + 6 + 1 = 17.
    const uint32_t fee = h >= 2900 ? std::min(40u, g1 * 2 + 10)
                                   : std::min(30u, reputation / 10 + GetRaceHorseCurrentClassEarnings(h) / 15000 + g1 * 2 + 1);
    SetStallionFeeLevel(s, fee);
    SetStallionReputation(s, reputation / 2);

    // The choice may look at the stallion's own record for the owner's taste, so it follows the
    // fields set above.
    const uint32_t farm = ChooseStallionFarm(h, s, onOffer);
    SetStallionFarm(s, farm);
    if (farm < kFarmNone) {
        ++g_Counts.farmStallions[farm];
        if (IsDomesticFarmId(farm)) ++g_Counts.domesticStallions;
    }
    AdjustAbilityByPedigree(p, ability);
    AddToSireLineTree(p, IsPlayerHorse(h) || IsClubHorse(h));
}

uint32_t ChooseStudFarmInRegion(uint32_t region)
{
    uint32_t best = kFarmNone;
    for (uint32_t f = 0; f < kFarmNone; ++f) {
        // Farms with ten or more stallions are passed over, so the result is kFarmNone when all
        // stud farms of the region are full.
        if (!IsStudFarmOfRegion(f, region) || g_Counts.farmStallions[f] > kMaxStudFarmStallions) continue;
        if (best == kFarmNone || g_Counts.farmStallions[f] < g_Counts.farmStallions[best] ||
            (g_Counts.farmStallions[f] == g_Counts.farmStallions[best] && RandomBelow(2) == 0))
            best = f;
    }
    return best;
}

void RankStallions(uint32_t count, const uint16_t* stallions)
{
    uint16_t ids[kStallionCount];
    uint32_t keys[kStallionCount];
    uint8_t ranks[kStallionCount];
    count = std::min<uint32_t>(count, kStallionCount);
    for (uint32_t i = 0; i < count; ++i) {
        ids[i] = stallions[i];
        // The ranking earnings are brought up to date before they are read as the key.
        UpdateStallionRankingEarnings(ids[i]);
        keys[i] = GetStallionRankingEarnings(ids[i]);
    }
    RankByKeyDescending(keys, ids, ranks, count);
    for (uint32_t i = 0; i < count; ++i) PushStallionRankHistory(ids[i], ranks[i]);
}

// The order matters: progeny wins first, then the ranks of all three regions, then fees and
// records, and the clearing of the earnings at the end, because ranks and records are drawn from
// them.
void UpdateStallionYear()
{
    static ProgenyWins wins[kStallionCount];
    std::fill(std::begin(wins), std::end(wins), ProgenyWins{});
    CountProgenyWins(wins);

    for (uint32_t region = 0; region < kRegions; ++region) {
        uint16_t ranked[kStallionCount];
        uint32_t count = 0;
        for (uint32_t s = 0; s < kStallionCount; ++s) {
            if (IsStallionSlotFree(s) || GetStallionRegion(s) != region) continue;
            const bool active = GetStallionStudStatus(s) == 0;
            const uint32_t years = GetStallionStudYears(s);
            if (active && years == 0) continue;
            // In the first two counted years a stallion gets 255 in his history in place of a rank
            // and does not push the others down. An active one with 0 years gets no entry; a
            // pensioned one is ranked whatever his years.
            if (active && years <= 2) {
                UpdateStallionRankingEarnings(s);
                PushStallionRankHistory(s, 255);
                continue;
            }
            ranked[count++] = uint16_t(s);
        }
        RankStallions(count, ranked);
    }

    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        const bool active = GetStallionStudStatus(s) == 0;
        const uint32_t years = GetStallionStudYears(s);
        if (!(active && years == 0) && years > 2) MoveFeeAndReputation(s, wins[s]);
        if (IsStallionDomestic(s) && GetStallionFarm(s) < kFarmNone) {
            // Comes after the fee has moved, so the record is measured against the new fee.
            UpdateRecord(kHighestStudFee, GetStallionStudFee(s), s);
            UpdateRecord(kHighestOffspringEarnings, GetStallionDomesticEarnings(s) + GetStallionRegionalEarnings(s), s);
            UpdateRecord(kMostOffspringWins, wins[s].domesticWins, s);
            UpdateRecord(kMostOffspringGradedWins, wins[s].domesticGraded, s);
            UpdateRecord(kMostOffspringDomesticG1Wins, wins[s].domesticG1, s);
        }
        SetStallionDomesticEarnings(s, 0);
        SetStallionAmericaEarnings(s, 0);
        SetStallionEuropeEarnings(s, 0);
        SetStallionRegionalEarnings(s, 0);
        // This year's foals must be carried over before the count is set to 0.
        SetStallionFoalsLastYear(s, GetStallionFoalsThisYear(s));
        SetStallionFoalsThisYear(s, 0);
    }
}
