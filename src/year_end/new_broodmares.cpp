/*
 * Carries the broodmares over the year: ages them, makes new ones from retiring race mares and
 * moves their prices by what their foals won. MakeNewBroodmares sets retire state 2 on the horses
 * it picks, then passes those in that state to CreateBroodmareFromRaceHorse. Creation fills the
 * mare's record first, chooses a farm from it, and last shifts her ability by pedigree. The
 * creations share g_MareRoom, which is counted once before them and loses a place as a mare joins
 * a farm of limited room.
 */
#include <algorithm>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/creation_failures.h"
#include "database/farms.h"
#include "database/merge_sorter.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/sire_line_stats.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "year_end/race_horse_retirement.h"
#include "year_end/retired_pedigree.h"
#include "year_end/stud_year.h"
#include "year_end/year_change_steps.h"

namespace {

struct FillyGroup {
    uint32_t category, take;
};
// Each row takes the best horses of one retirement category. The first five rows are the domestic
// ones and their takes add up to 70, the capacity of list A, so the two must change together.
constexpr FillyGroup kFillyGroups[] = {
    {1, 20},  {3, 20},  {5, 10},  {7, 10},  {9, 10},  {11, 5}, {13, 5}, {15, 5},
    {17, 5},  {19, 5},  {21, 5},  {23, 5},  {25, 5},  {27, 5}, {29, 5},
};
constexpr uint32_t kDomesticGroups = 5;
constexpr uint32_t kListACapacity = 70, kListBCapacity = 150;
constexpr uint32_t kMaxExchanges = 6, kExchangeKeyLimit = 49, kSmallLineShare = 2;
constexpr uint32_t kDepartAge = 24, kLeaveBreedingAge = 17;
constexpr uint32_t kOfferFarm = 48, kFirstAmericanFarm = 42, kFirstEuropeanFarm = 45, kGreyFarm = 8;
constexpr uint32_t kRoomByScale[4] = {15, 30, 60, 150};
constexpr uint32_t kUnlimitedRoom = 0xFFFFFFFFu;

uint32_t SubFloor(uint32_t a, uint32_t b) { return a > b ? a - b : 0; }

// Broodmare room per farm while the new mares are placed.
uint32_t g_MareRoom[kFarmNone];

bool IsGrey(uint32_t coat) { return coat >= 6; }

// Room is the capacity of the farm's scale less its active mares, never below 0: scale 1 with 12
// mares leaves 30 - 12 = 18. Outside the American farms, player farms, empty slots and suffix
// kinds other than 1 and 2 get 0.
void CountMareRoom()
{
    uint32_t active[kFarmNone] = {};
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmareRetirement(m) == 0 && GetBroodmareFarm(m) < kFarmNone)
            ++active[GetBroodmareFarm(m)];
    for (uint32_t f = 0; f < kFarmNone; ++f) {
        g_MareRoom[f] = 0;
        if (f >= kFirstAmericanFarm && f < kFirstEuropeanFarm) {
            g_MareRoom[f] = kUnlimitedRoom;
            continue;
        }
        const bool passes = f < kOfferFarm && !IsPlayerFarm(f) && (GetFarmSuffixKind(f) == 1 || GetFarmSuffixKind(f) == 2);
        if (passes && !IsFarmSlotFree(f)) g_MareRoom[f] = SubFloor(kRoomByScale[GetFarmScale(f) & 3], active[f]);
    }
}

// The best farm 0..47 in the country (0 Japan, 1 the United States) for a mare, by room; farm 8
// takes only grey mares, and them gladly. 98 when none has a score.
uint32_t BestMareFarm(uint32_t country, uint32_t coat)
{
    uint32_t best = kFarmNone;
    uint64_t bestScore = 0;
    for (uint32_t f = 0; f < kOfferFarm; ++f) {
        if (IsPlayerFarm(f) || IsFarmSlotFree(f)) continue;
        const uint32_t location = GetFarmLocation(f);
        if (country == 0 ? location > 6 : location != 7) continue;
        uint64_t score = g_MareRoom[f];
        // Doubling and adding 2 keeps this farm open to greys even when it is full: room 0 scores
        // 2 and room 5 scores 12.
        if (f == kGreyFarm) score = IsGrey(coat) ? 2 * score + 2 : 0;
        if (score == 0) continue;
        if (best == kFarmNone || score > bestScore || (score == bestScore && RandomBelow(2) == 0)) {
            best = f;
            bestScore = score;
        }
    }
    return best;
}

// The European farm of the most room, ties by a draw.
uint32_t RoomiestEuropeanFarm()
{
    uint32_t best = kFirstEuropeanFarm;
    for (uint32_t f = kFirstEuropeanFarm + 1; f < kOfferFarm; ++f)
        if (g_MareRoom[f] > g_MareRoom[best] || (g_MareRoom[f] == g_MareRoom[best] && RandomBelow(2) == 0)) best = f;
    return best;
}

uint32_t HorseRegionIndex(uint32_t h) { return h < 2900 ? 0 : h < 3700 ? 1 : 2; }

bool SuitsOwner(uint32_t owner, uint32_t mare, uint32_t regionIndex)
{
    if (GetBroodmarePriceValue(mare) < GetOwnerPrefDamQualityWeight(owner) * 2000) return false;
    if (GetBroodmareStamina(mare) < GetOwnerPrefDamStaminaType(owner) * 30) return false;
    const uint32_t lineWeight = GetOwnerPrefDamLineWeight(owner);
    // Line weights 0 to 3 give limits of 16, 9, 4 and 1. From 4 on the limit is 0, which no share
    // is below, so such an owner refuses the mare.
    const uint32_t limit = lineWeight < 4 ? (4 - lineWeight) * (4 - lineWeight) : 0;
    return SireLineShare(GetBroodmareSireLine(mare), regionIndex) < limit;
}

// The first rule that applies wins: offer farm, player farm, the owner's own farm if the mare
// suits, then the region's choice. The domestic and American searches return kFarmNone when no
// farm has a score, and the caller stores that.
uint32_t ChooseMareFarm(uint32_t h, uint32_t mare, bool onOffer)
{
    if (onOffer) return kOfferFarm;
    if (IsPlayerHorse(h) || IsClubHorse(h)) return kPlayerFarm;
    const uint32_t owner = GetRaceHorseOwner(h), regionIndex = HorseRegionIndex(h);
    const uint32_t own = HasOwnerFarm(owner) ? GetOwnerFarm(owner) : kFarmNone;
    if (own < kFarmNone && SuitsOwner(owner, mare, regionIndex)) return own;
    if (regionIndex == 0) return BestMareFarm(0, GetBroodmareCoatColour(mare));
    if (regionIndex == 1) return BestMareFarm(1, GetBroodmareCoatColour(mare));
    const uint32_t home = GetRaceHorseRegion(h);
    if (home >= 3 && home <= 5) return kFirstEuropeanFarm + home - 3;
    // An owner without a farm would leave her at none: active, never mated, never listed.
    return own < kFarmNone ? own : RoomiestEuropeanFarm();
}

// Each group's run of the list: the horses of the category, at most its quota.
struct MareRun {
    uint32_t first = 0, count = 0;
};
// The horses of a category must stand together in the list, which ends with an id of
// kRaceHorseNone or above. An absent category gives a count of 0, and horses beyond the quota are
// left out.
MareRun FindRun(const uint16_t* list, uint32_t category)
{
    MareRun run;
    uint32_t i = 0;
    while (list[i] < kRaceHorseNone && GetRetirementCategory(list[i]) != category) ++i;
    run.first = i;
    while (list[i] < kRaceHorseNone && GetRetirementCategory(list[i]) == category &&
           run.count < GetRetirementQuota(category)) {
        ++i;
        ++run.count;
    }
    return run;
}

}  // namespace

// Ages are read here, not raised. The array needs room for kBroodmareCount + 1 entries, since the
// end mark follows even if all mares depart. Departing mares keep their slots.
void AgeBroodmares(uint16_t* departing)
{
    uint32_t n = 0;
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m)) continue;
        const uint32_t age = GetBroodmareAge(m);
        if (age == kDepartAge) {
            departing[n++] = uint16_t(m);
        } else if (age == kLeaveBreedingAge) {
            // State 2 marks a mare who has just left breeding; UpdateBroodmarePrices turns it into
            // 1. An owner count of 0 with a non-zero state also makes her pedigree factors known
            // there.
            SetBroodmareRetirement(m, 2);
            SetBroodmareStudYears(m, 0);
            SetBroodmareYearsWithOwner(m, 0);
        } else {
            IncBroodmareStudYears(m);
            IncBroodmareYearsWithOwner(m);
        }
    }
    departing[n] = kBroodmareNone;
}

uint32_t GetNewBroodmareScore(uint32_t h)
{
    // Earnings of 3000, reputation 80 and a G1 win give 30 + 8 + 100 = 138; the same career in a
    // player's horse gives 638.
    uint32_t key = GetRaceHorseCurrentClassEarnings(h) / 100 + GetRaceHorseReputation(h) / 10;
    if (IsPlayerHorse(h)) key += 500;
    if (IsRaceHorseG1Winner(h)) key += 100;
    else if (IsRaceHorseGradedWinner(h)) key += 50;
    return key;
}

// Marks the best of each group with retire state 2, exchanges up to six weak domestic picks for
// overseas horses, then makes the mares. Creation waits until the end because an exchange takes a
// pick back by setting state 1.
void MakeNewBroodmares(const uint16_t* list)
{
    uint16_t listA[kListACapacity], listB[kListBCapacity];
    uint32_t keysA[kListACapacity], keysB[kListBCapacity], countA = 0, countB = 0;
    // A group is at most a category's quota (100) long.
    uint16_t ids[100];
    uint32_t keys[100];
    for (uint32_t g = 0; g < std::size(kFillyGroups); ++g) {
        const MareRun run = FindRun(list, kFillyGroups[g].category);
        for (uint32_t i = 0; i < run.count; ++i) {
            ids[i] = list[run.first + i];
            keys[i] = GetNewBroodmareScore(ids[i]);
        }
        MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, ids, nullptr, run.count, 0, CompareUnsigned);
        for (uint32_t i = 0; i < run.count; ++i) {
            const bool chosen = i < kFillyGroups[g].take;
            if (chosen) SetRaceHorseRetireState(ids[i], 2);
            // List A holds the domestic picks, which may have to give way; list B holds the
            // overseas horses that missed their group's take and may replace them.
            if (g < kDomesticGroups && chosen && countA < kListACapacity) {
                listA[countA] = ids[i];
                keysA[countA++] = keys[i];
            } else if (g >= kDomesticGroups && !chosen && countB < kListBCapacity) {
                listB[countB] = ids[i];
                keysB[countB++] = keys[i];
            }
        }
    }
    // A runs from the weakest, so the loop below can stop at the first key over the limit. B runs
    // from the strongest, so the best replacement is tried first.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keysA, listA, nullptr, countA, 1, CompareUnsigned);
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keysB, listB, nullptr, countB, 0, CompareUnsigned);

    uint32_t exchanges = 0;
    for (uint32_t i = 0; i < countA && exchanges < kMaxExchanges; ++i) {
        if (keysA[i] > kExchangeKeyLimit) break;
        const uint32_t a = listA[i];
        if (GetSireLineShare(0, GetRaceHorseSireLine(a)) <= kSmallLineShare) continue;
        for (uint32_t j = 0; j < countB; ++j) {
            const uint32_t b = listB[j];
            // The stud-pick mark set below keeps one horse from replacing two picks; at creation
            // it also sends the mare to the offer farm.
            if (GetRaceHorseAge(b) != GetRaceHorseAge(a) || IsRaceHorseStudPick(b)) continue;
            SetRaceHorseStudPick(b, 1);
            SetRaceHorseRetireState(b, 2);
            SetRaceHorseRetireState(a, 1);
            ++exchanges;
            break;
        }
    }

    CountMareRoom();
    for (const FillyGroup& group : kFillyGroups) {
        const MareRun run = FindRun(list, group.category);
        for (uint32_t i = 0; i < run.count; ++i) {
            const uint32_t h = list[run.first + i];
            if (GetRaceHorseRetireState(h) == 2) CreateBroodmareFromRaceHorse(h, IsRaceHorseStudPick(h) != 0);
        }
    }
}

void CreateBroodmareFromRaceHorse(uint32_t h, bool onOffer)
{
    const uint32_t p = FindFreePedigreeId(), mare = FindFreeBroodmare();
    // Both places are found before either is reset, so a shortage leaves no half-made mare. The
    // horse falls back to state 1.
    if (p >= kPedigreeNone || mare >= kBroodmareNone) {
        SetRaceHorseRetireState(h, 1);
        CountCreationFailure(kRecordNotMade);
        return;
    }
    ResetPedigree(p);
    ResetBroodmare(mare);
    RegisterRetiredHorsePedigree(p, h);
    SetBroodmarePedigree(mare, p);
    const uint32_t ability = GetRaceHorseAbilityId(h);
    SetBroodmareAbilityId(mare, ability);
    SetPedigreeBranch(p, GetPedigreeBranch(GetPedigreeSire(p)));

    SetBroodmareAge(mare, GetRaceHorseAge(h));
    SetBroodmareBodySize(mare, GetRaceHorseBodySize(h));
    SetBroodmareBodyLength(mare, GetRaceHorseBodyLength(h));
    SetBroodmareHeadVariant(mare, GetRaceHorseHeadVariant(h));
    uint16_t win[1];
    uint32_t starts = 0;
    const uint32_t wins = BuildRaceHorseMainWins(h, 1, win, &starts, nullptr, nullptr, 0);
    SetBroodmareBestWin(mare, win[0]);
    SetBroodmareStarts(mare, std::min<uint32_t>(starts, 255));
    SetBroodmareWins(mare, std::min<uint32_t>(wins, 255));
    const uint32_t g1 = GetRaceHorseG1Wins(h), reputation = GetRaceHorseReputation(h);
    SetBroodmareG1Wins(mare, g1);

    // With reputation 60 and two G1 wins an overseas mare starts at 12 + 20 + 25 = 57, and a
    // domestic one with earnings of 40000 at 30 + 20 + 12 + 1 = 63.
    const uint32_t price = h >= 2900 ? reputation / 5 + g1 * 10 + 25
                                     : g1 * 15 + GetRaceHorseCurrentClassEarnings(h) / 2000 + reputation / 5 + 1;
    SetBroodmarePrice(mare, std::min<uint32_t>(price, 999));
    SetBroodmareQuality(mare, reputation / 2);

    // The owner's test reads the price, stamina and sire line, so the farm is chosen after they
    // are stored, and before the pedigree shifts the ability.
    const uint32_t farm = ChooseMareFarm(h, mare, onOffer);
    SetBroodmareFarm(mare, farm);
    if (farm < kOfferFarm && g_MareRoom[farm] != kUnlimitedRoom) g_MareRoom[farm] = SubFloor(g_MareRoom[farm], 1u);
    AdjustAbilityByPedigree(p, ability);
}

void AdjustAbilityByPedigree(uint32_t p, uint32_t b)
{
    const uint32_t sire = GetPedigreeSire(p), dam = GetPedigreeDam(p);
    const uint32_t sireLine = GetPedigreeLine(sire), damLine = GetPedigreeLine(dam);
    const uint32_t ts = GetSireLineLeaning(sireLine), td = GetSireLineLeaning(damLine);
    int32_t stamina = int32_t(GetAbilityStamina(b));
    // A leaning of 1 lowers stamina and 2 raises it: by 10 when both parents' lines agree, by 5
    // when the other is neutral (0). Leanings 1 and 2 together change nothing. Two neutral lines
    // pull an extreme value 5 toward the middle, 60 to 55 or 40 to 45, and leave 41 to 59 alone.
    if (ts == td) {
        if (ts == 1) stamina -= 10;
        else if (ts == 2) stamina += 10;
        else if (ts == 0 && stamina >= 60) stamina -= 5;
        else if (ts == 0 && stamina <= 40) stamina += 5;
    } else if (ts == 0 || td == 0) {
        if (ts == 1 || td == 1) stamina -= 5;
        else if (ts == 2 || td == 2) stamina += 5;
    }
    int32_t speed = int32_t(GetAbilitySpeed(b));
    uint16_t ancestors[30];
    if (sire < kPedigreeNone && dam < kPedigreeNone && PedigreeAncestors(sire, dam, ancestors, 1) == 30) {
        if (GetMaxInbreeding(ancestors) > 1874 && (!GetSireLineFlag2(sireLine) || !GetSireLineFlag2(damLine)))
            stamina -= 5;
        uint32_t pattern = 0;
        if (ClassifyAncestorFactors(ancestors, &pattern) && pattern == 1) speed += 5;
    }
    SetAbilityStamina(b, uint32_t(std::clamp(stamina, 0, 100)));

    if (!IsBroodmareSireFactorMatch(GetPedigreeSire(dam))) {
        const uint32_t ks = GetPedigreeShortDistFactor(sire) + GetPedigreeShortDistFactor(dam);
        const uint32_t kl = GetPedigreeLongDistFactor(sire) + GetPedigreeLongDistFactor(dam);
        // Short 4 with long 0 is one-sided and costs 5 speed and a point of five factors. Short 4
        // with long 3 reaches 7 and costs a point of each distance factor. Short 3 with long 1
        // costs nothing.
        if ((ks >= 3 && kl == 0) || (ks == 0 && kl >= 3)) {
            speed = std::max(speed - 5, 1);
            SubPedigreeShortDistFactor(p, 1);
            SubPedigreeLongDistFactor(p, 1);
            SubPedigreeHealthFactor(p, 1);
            SubPedigreeFlexibilityFactor(p, 1);
            SubPedigreeGutsFactor(p, 1);
        } else if (ks + kl >= 7) {
            SubPedigreeShortDistFactor(p, 1);
            SubPedigreeLongDistFactor(p, 1);
        }
    }
    // Beyond 80 and below 20 a quarter of the distance counts: 92 becomes 83 and 8 becomes 17.
    if (speed > 80) speed = 80 + (speed - 80) / 4;
    else if (speed < 20) speed = 20 - (20 - speed) / 4;
    SetAbilitySpeed(b, uint32_t(std::clamp(speed, 1, 100)));
}

// Credits the winners of the race plan to their dams, then moves the prices. A G1 win enters both
// tallies and so adds 15. An active mare with 0 stud years is skipped and keeps her price.
void UpdateBroodmarePrices()
{
    static uint16_t wins[kBroodmareCount], g1Wins[kBroodmareCount];
    std::fill(std::begin(wins), std::end(wins), 0);
    std::fill(std::begin(g1Wins), std::end(g1Wins), 0);
    for (uint32_t i = 0; i < kRacePlanSize - 1; ++i) {
        const uint16_t code = GetRacePlanCode(i);
        if (code == 0xFFFF) break;
        if (GetResultRunnerCount(code, 0) == 0) continue;
        const uint32_t winner = GetResultHorse(code, 0, 0);
        if (!IsDetailedHorseId(winner) || IsRaceHorseSlotFree(winner)) continue;
        const uint32_t dam = GetRaceHorseDam(winner);
        if (dam >= kBroodmareNone) continue;
        ++wins[dam];
        if (IsRaceG1(RaceCodeToIndex(code))) ++g1Wins[dam];
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m)) continue;
        const uint32_t state = GetBroodmareRetirement(m);
        if (state == 0 && GetBroodmareStudYears(m) == 0) continue;
        if (state == 2) SetBroodmareRetirement(m, 1);
        const uint32_t quality = GetBroodmareQuality(m);
        uint32_t price = GetBroodmarePrice(m);
        // A price above what her quality bears sinks by 5 to 10: quality 50 bears 2500 * 3 / 100 =
        // 75, so 90 falls to between 80 and 85.
        if (GetBroodmarePriceValue(m) > 4000 && quality * quality * 3 / 100 < price)
            price = SubFloor(price, 5u + RandomBelow(6));
        price = std::min<uint32_t>(price + 10u * g1Wins[m] + 5u * wins[m], 999);
        SetBroodmarePrice(m, price);
        const uint32_t withOwner = GetBroodmareYearsWithOwner(m);
        if ((state != 0 && withOwner == 0) || (withOwner > 9 && GetBroodmareBestProgenyClass(m) > 1))
            SetPedigreeFactorKnown(GetBroodmarePedigree(m), 1);
    }
}
