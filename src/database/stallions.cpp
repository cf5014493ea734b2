/*
 * Keeps the world's stallions as 80-byte records in one table and gives typed access to them by
 * id. Traits and farm are reached through the record's ability index, names and parentage through
 * its pedigree entry, while stud business, earnings and career figures sit in the record itself.
 * On top of the accessors stand a few rules: the yearly ranking figure by region, the four notable
 * offspring kept in order of race code, and a valuation. The ability index also decides whether a
 * slot is free, so it has to be set before a stallion counts as present.
 */
#include "database/stallions.h"

#include <algorithm>

#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/horse_ability_view.h"
#include "database/horse_names.h"
#include "database/name_index.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"

// Globals of one source file are initialised in order of definition, so the memory block comes
// before the table built on it, and the table before the rank history view below.
MemoryBlock g_StallionMem;
WorldTable g_StallionTable(g_StallionMem, kStallionLayout);

void AllocStallionTable() { g_StallionTable.Alloc(); }
void FreeStallionTable() { g_StallionTable.Free(); }
// The image is 451 x 80 = 36,080 bytes, the 450 stallions and the none record, so source and
// destination buffers must both be that large.
void LoadStallionTable(const void* source) { g_StallionTable.LoadImage(source); }
void* SaveStallionTable(void* destination) { return g_StallionTable.SaveImage(destination); }
uint8_t* GetStallionRecord(uint32_t id) { return g_StallionTable.Record(id); }

namespace {
// A view of the five one-byte rank years at bytes 73..77 of a record; the rank functions near the
// end of the file go through it.
const RankHistory s_ranks(g_StallionTable, kStallionRankHistory, kStallionRankYears);
}  // namespace

int ResetStallion(uint32_t id)
{
    // Id 450 is the none record that out-of-range getters answer from, so it must not be reached
    // by the write below.
    if (!g_StallionTable.IsEntry(id)) return 0;
    // The list joins the none record's values with 255 for each of the five rank years, so a reset
    // stallion has no rank rather than rank entry 0, which would mean first place.
    WriteRecordValues(g_StallionTable.Record(id), kStallionRecordSize, kStallionResetValues);
    return 1;
}

// An emptied record holds ability index 15160, one past the last ability. An id above 449 reads
// the same value and so also counts as free.
bool IsStallionSlotFree(uint32_t id) { return GetStallionAbilityIndex(id) >= kAbilityCount; }

uint32_t FindFreeStallionSlot()
{
    // The search starts from 0 each time, so a slot freed low in the table is reused before higher
    // ones.
    for (uint32_t id = 0; id < kStallionCount; ++id)
        if (IsStallionSlotFree(id)) return id;
    return kStallionNone;
}

bool IsStallionDomestic(uint32_t id) { return IsDomesticFarmId(GetStallionFarm(id)); }
// The plain opposite of the domestic test, which by itself does not say that the farm lies in area
// 1 or 2.
bool IsStallionOverseas(uint32_t id) { return !IsStallionDomestic(id); }
bool IsStallionInAmerica(uint32_t id) { return FarmIdArea(GetStallionFarm(id)) == 1; }
bool IsStallionInEurope(uint32_t id) { return FarmIdArea(GetStallionFarm(id)) == 2; }
bool IsStallionAtPlayerFarm(uint32_t id) { return GetStallionFarm(id) == kPlayerFarm; }
uint32_t GetStallionRegion(uint32_t id) { return FarmIdArea(GetStallionFarm(id)); }

// ---- Fields -------------------------------------------------------------------------------------------------

#define STALLION_FIELD(GETTER, SETTER, field)                                                   \
    uint32_t GETTER(uint32_t id) { return g_StallionTable.Get(id, field); }                  \
    int SETTER(uint32_t id, uint32_t v) { return g_StallionTable.Set(id, field, v); }
// As STALLION_FIELD, with an adder that stops at the field's maximum. It returns the value after
// the addition, on which IncStallionAge relies.
#define STALLION_ADDABLE(GETTER, SETTER, ADDER, field)                                            \
    STALLION_FIELD(GETTER, SETTER, field)                                                       \
    uint32_t ADDER(uint32_t id, uint32_t n) { return g_StallionTable.Add(id, field, n); }
#define STALLION_COUNTER(GETTER, SETTER, INCER, field)                                            \
    STALLION_FIELD(GETTER, SETTER, field)                                                       \
    uint32_t INCER(uint32_t id) { return g_StallionTable.Add(id, field, 1); }

// Key to the ability record. The traits below are read through it and not stored here, so a new
// index changes them together, and SetStallionFarm writes to the ability record.
STALLION_FIELD(GetStallionAbilityIndex, SetStallionAbilityIndex, kStallionAbilityId)
HORSE_ABILITY_GET(GetStallionSpeed, GetAbilitySpeed, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionStamina, GetAbilityStamina, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionDistanceCode, GetAbilityDistanceCode, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionBestDistance, GetAbilityBestDistance, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionDistanceAptitude, GetAbilityDistanceAptitude, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionTemperament, GetAbilityTemperament, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionHealth, GetAbilityHealth, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionFlexibility, GetAbilityFlexibility, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionFlexibility2, GetAbilityFlexibility2, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionGuts, GetAbilityGuts, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionTemperament2, GetAbilityTemperament2, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionSurfaceAptitude, GetAbilitySurfaceAptitude, GetStallionAbilityIndex)
HORSE_ABILITY_GET_SET(GetStallionFarm, SetStallionFarm, GetAbilityFarm, SetAbilityFarm, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionCoatColour, GetAbilityCoatColour, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionBirthCountry, GetAbilityBirthCountry, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionFaceMarking, GetAbilityFaceMarking, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionSpreadCode, GetAbilitySpreadCode, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionGrowthType, GetAbilityGrowthType, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionGrowthTrait, GetAbilityGrowthTrait, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionHealth2, GetAbilityHealth2, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionGuts2, GetAbilityGuts2, GetStallionAbilityIndex)
HORSE_ABILITY_GET(GetStallionHeritableFlag, GetAbilityHeritableFlag, GetStallionAbilityIndex)
uint32_t HasStallionLegMarking(uint32_t id, uint32_t k) { return HasAbilityLegMarking(GetStallionAbilityIndex(id), k); }
const char* GetStallionDistanceAptitudeText(uint32_t id)
{
    // The getter returns an unsigned number; the cast hands the same bits over as a signed one, so
    // 0xFFFFFFFF arrives as -1.
    return GetDistanceAptitudeName(int32_t(GetStallionDistanceAptitude(id)));
}

// Key to the pedigree entry, 20000 for none. Sire and dam below are pedigree entries too, not
// stallion ids, and must not be passed to the functions of this file.
STALLION_FIELD(GetStallionPedigree, SetStallionPedigree, kStallionPedigree)
uint32_t GetStallionSire(uint32_t id) { return GetPedigreeSire(GetStallionPedigree(id)); }
uint32_t GetStallionDam(uint32_t id) { return GetPedigreeDam(GetStallionPedigree(id)); }
uint32_t GetStallionNameWord(uint32_t id, uint32_t k) { return GetPedigreeNamePart(GetStallionPedigree(id), k); }
const char* GetStallionNameInForm(uint32_t id, uint32_t form) { return GetPedigreeNameForm(GetStallionPedigree(id), form); }
const char* GetStallionName(uint32_t id) { return GetPedigreeName(GetStallionPedigree(id)); }
uint32_t GetStallionSireLine(uint32_t id) { return GetPedigreeLine(GetStallionPedigree(id)); }
// Two steps: the pedigree entry gives the line, and the line gives the name.
const char* GetStallionSireLineName(uint32_t id) { return GetSireLineName(GetStallionSireLine(id)); }

STALLION_COUNTER(GetStallionProgenyGradedWins, SetStallionProgenyGradedWins, IncStallionProgenyGradedWins, kStallionProgenyGraded)
STALLION_COUNTER(GetStallionProgenyG1Wins, SetStallionProgenyG1Wins, IncStallionProgenyG1Wins, kStallionProgenyG1)
STALLION_ADDABLE(GetStallionFeeLevel, SetStallionFeeLevel, AddStallionFeeLevel, kStallionFeeLevel)
uint32_t SubStallionFeeLevel(uint32_t id, uint32_t n) { return g_StallionTable.Sub(id, kStallionFeeLevel, n); }
// Derived on each call and not stored, so the fee changes only through the level: level 30 gives
// 1500, the top level 100 gives 5000.
uint32_t GetStallionStudFee(uint32_t id) { return GetStallionFeeLevel(id) * 50; }
STALLION_COUNTER(GetStallionStudYears, SetStallionStudYears, IncStallionStudYears, kStallionStudYears)
STALLION_COUNTER(GetStallionLocalStudYears, SetStallionLocalStudYears, IncStallionLocalStudYears, kStallionLocalStudYears)
STALLION_ADDABLE(GetStallionReputation, SetStallionReputation, AddStallionReputation, kStallionReputation)
uint32_t SubStallionReputation(uint32_t id, uint32_t n) { return g_StallionTable.Sub(id, kStallionReputation, n); }
STALLION_COUNTER(GetStallionAgeField, SetStallionAgeField, IncStallionAgeField, kStallionAgeField)
uint32_t GetStallionAge(uint32_t id) { return GetStallionAgeField(id) + 4; }
// The field stores age - 4 in five bits, so ages 4..35 fit. Below 4 the unsigned subtraction would
// wrap to a huge number, hence the test first.
int SetStallionAge(uint32_t id, uint32_t age) { return age >= 4 ? SetStallionAgeField(id, age - 4) : 0; }
// At the field's limit of 31 the age stays at 35.
uint32_t IncStallionAge(uint32_t id) { return IncStallionAgeField(id) + 4; }
STALLION_FIELD(GetStallionBodySize, SetStallionBodySize, kStallionBodySize)
STALLION_FIELD(GetStallionBodyLength, SetStallionBodyLength, kStallionBodyLength)
STALLION_FIELD(GetStallionHeadVariant, SetStallionHeadVariant, kStallionHeadVariant)
STALLION_FIELD(GetStallionStudStatus, SetStallionStudStatus, kStallionStudStatus)
bool IsStallionRetiredFromStud(uint32_t id) { return GetStallionStudStatus(id) != 0; }
bool IsActiveStallion(uint32_t id)
{
    // Both pensioned states, 1 and 2, fail the status test.
    return id < kStallionCount && !IsStallionSlotFree(id) && GetStallionStudStatus(id) == 0;
}
uint32_t IsStallionBookFull(uint32_t id) { return g_StallionTable.Get(id, kStallionBookFull); }
// The field is one bit wide and setters ignore values out of range, so a flag such as 2 is turned
// into 1 first.
int SetStallionBookFull(uint32_t id, uint32_t flag) { return g_StallionTable.Set(id, kStallionBookFull, flag ? 1 : 0); }

STALLION_ADDABLE(GetStallionDomesticEarnings, SetStallionDomesticEarnings, AddStallionDomesticEarnings, kStallionDomesticEarnings)
STALLION_ADDABLE(GetStallionAmericaEarnings, SetStallionAmericaEarnings, AddStallionAmericaEarnings, kStallionAmericaEarnings)
STALLION_ADDABLE(GetStallionEuropeEarnings, SetStallionEuropeEarnings, AddStallionEuropeEarnings, kStallionEuropeEarnings)
STALLION_ADDABLE(GetStallionRegionalEarnings, SetStallionRegionalEarnings, AddStallionRegionalEarnings, kStallionRegionalEarnings)
STALLION_FIELD(GetStallionRankingEarnings, SetStallionRankingEarnings, kStallionRankingEarnings)

void UpdateStallionRankingEarnings(uint32_t id)
{
    // The sum can pass the field's maximum, and the setter would then ignore it and leave last
    // year's figure; the cap prevents that. 600,000 + 500,000 is stored as 999,999.
    if (IsStallionDomestic(id))
        SetStallionRankingEarnings(id, std::min(GetStallionDomesticEarnings(id) + GetStallionRegionalEarnings(id), kStallionMaxEarnings));
    else if (IsStallionInAmerica(id))
        SetStallionRankingEarnings(id, GetStallionAmericaEarnings(id));
    else if (IsStallionInEurope(id))
        SetStallionRankingEarnings(id, GetStallionEuropeEarnings(id));
}

uint32_t GetStallionBigWin(uint32_t id, uint32_t k)
{
    // Entry k lies 2 x k bytes after the first, so k = 2 is at byte 36. Without the bound, k = 4
    // would read byte 40, the first offspring name. The result 0xFFFF is the same as for an empty
    // entry.
    return k < kStallionBigWins ? g_StallionTable.Get(id, FieldAt(kStallionBigWin, 2, k)) : 0xFFFF;
}
int SetStallionBigWin(uint32_t id, uint32_t k, uint32_t race)
{
    return k < kStallionBigWins ? g_StallionTable.Set(id, FieldAt(kStallionBigWin, 2, k), race) : 0;
}
const char* GetStallionBigWinName(uint32_t id, uint32_t k) { return GetRaceShortName(GetStallionBigWin(id, k)); }

// ---- Notable offspring --------------------------------------------------------------------------------------

uint32_t GetStallionNotableOffspringNameWord(uint32_t id, uint32_t k, uint32_t j)
{
    // The words lie in pairs, word j of offspring k at index 2k + j: k = 3, j = 1 is index 7, byte
    // 54, the last before the race ids at 56. A larger j would run into the next offspring's pair.
    if (k >= kStallionNotables || j > 1) return kNoNameId;
    return g_StallionTable.Get(id, FieldAt(kStallionOffspringName, 2, 2 * k + j));
}
int SetStallionNotableOffspringNameWord(uint32_t id, uint32_t k, uint32_t j, uint32_t nameId)
{
    // The no-name value is accepted as well, because clearing an entry writes it.
    if (k >= kStallionNotables || j > 1 || !IsValidOrNoNameId(nameId)) return 0;
    return g_StallionTable.Set(id, FieldAt(kStallionOffspringName, 2, 2 * k + j), nameId);
}
const char* GetStallionNotableOffspringName(uint32_t id, uint32_t k, uint32_t form)
{
    return GetComposedName(GetStallionNotableOffspringNameWord(id, k, 0), GetStallionNotableOffspringNameWord(id, k, 1), form);
}
uint32_t GetStallionNotableOffspringRace(uint32_t id, uint32_t k)
{
    return k < kStallionNotables ? g_StallionTable.Get(id, FieldAt(kStallionOffspringRace, 2, k)) : 0xFFFF;
}
int SetStallionNotableOffspringRace(uint32_t id, uint32_t k, uint32_t race)
{
    return k < kStallionNotables ? g_StallionTable.Set(id, FieldAt(kStallionOffspringRace, 2, k), race) : 0;
}
const char* GetStallionNotableOffspringRaceName(uint32_t id, uint32_t k) { return GetRaceName(GetStallionNotableOffspringRace(id, k)); }
const char* GetStallionNotableOffspringRaceShortName(uint32_t id, uint32_t k)
{
    return GetRaceShortName(GetStallionNotableOffspringRace(id, k));
}

namespace {

// A working copy of one entry, its race and two name words, so that the three can be moved
// together while sorting.
struct Notable {
    uint32_t race, w0, w1;
};

// Only the first word has to be a real name; the second may be missing for a one-word name.
bool IsNotableUsed(const Notable& n) { return n.race < kRaceCount && IsValidNameId(n.w0); }
Notable ReadNotable(uint32_t id, uint32_t k)
{
    return {GetStallionNotableOffspringRace(id, k), GetStallionNotableOffspringNameWord(id, k, 0),
            GetStallionNotableOffspringNameWord(id, k, 1)};
}
void WriteNotable(uint32_t id, uint32_t k, const Notable& n)
{
    // Each part goes through its own checked setter.
    SetStallionNotableOffspringRace(id, k, n.race);
    SetStallionNotableOffspringNameWord(id, k, 0, n.w0);
    SetStallionNotableOffspringNameWord(id, k, 1, n.w1);
}

}  // namespace

void SortStallionNotableOffspring(uint32_t id)
{
    if (!g_StallionTable.IsEntry(id)) return;
    Notable all[kStallionNotables];
    uint32_t used = 0;
    for (uint32_t k = 0; k < kStallionNotables; ++k) {
        const Notable n = ReadNotable(id, k);
        // Used entries are packed to the front, closing gaps: entries empty, A, empty, B become A,
        // B.
        if (IsNotableUsed(n)) all[used++] = n;
    }
    // Stable, so entries with equal race codes keep their present order.
    std::stable_sort(all, all + used, [](const Notable& a, const Notable& b) { return GetRaceCode(a.race) < GetRaceCode(b.race); });
    // The rest of the array is still uninitialised here and is written back below, which also
    // wipes old copies of entries that moved forward.
    for (uint32_t k = used; k < kStallionNotables; ++k) all[k] = {0xFFFF, kNoNameId, kNoNameId};
    for (uint32_t k = 0; k < kStallionNotables; ++k) WriteNotable(id, k, all[k]);
}

void UpdateStallionNotableOffspringByName(uint32_t id, uint32_t w0, uint32_t w1, uint32_t race)
{
    // The id range is tested before the race is looked up, and ungraded races change nothing.
    if (!g_StallionTable.IsEntry(id) || race >= kRaceCount || !IsRaceGraded(race)) return;
    const uint32_t code = GetRaceCode(race);
    // The count, 4, stands for "not found" in all three.
    uint32_t freeEntry = kStallionNotables, highest = kStallionNotables, chosen = kStallionNotables;
    for (uint32_t k = 0; k < kStallionNotables && chosen == kStallionNotables; ++k) {
        const Notable n = ReadNotable(id, k);
        if (!IsNotableUsed(n)) {
            // Keeps the first free entry but goes on looking, since the same horse may still
            // follow in a later one.
            if (freeEntry == kStallionNotables) freeEntry = k;
        } else if (n.w0 == w0 && n.w1 == w1) {
            // The same horse keeps the earlier of its graded wins.
            if (n.race != race && GetRaceCode(n.race) < code) return;
            // Ends the loop, so the horse's entry is overwritten instead of a second one being
            // added.
            chosen = k;
        } else if (highest == kStallionNotables || GetRaceCode(n.race) >= GetRaceCode(ReadNotable(id, highest).race)) {
            // With equal codes the later entry wins, so that is the one to be replaced when the
            // list is full.
            highest = k;
        }
    }
    if (chosen == kStallionNotables) {
        if (freeEntry < kStallionNotables) {
            chosen = freeEntry;
        } else {
            const uint32_t top = ReadNotable(id, highest).race;
            // A full list gives up its highest code only to a race that is not higher. With codes
            // 10, 20, 30, 40, a win of code 25 replaces 40 and sorting gives 10, 20, 25, 30; a win
            // of code 50 is dropped.
            if (top != race && GetRaceCode(top) < code) return;
            chosen = highest;
        }
    }
    WriteNotable(id, chosen, {race, w0, w1});
    // The new entry may sit anywhere in the list, so the order is restored after each change.
    SortStallionNotableOffspring(id);
}

void UpdateStallionNotableOffspring(uint32_t id, uint32_t horse, uint32_t race)
{
    UpdateStallionNotableOffspringByName(id, GetRaceHorseNamePart(horse, 0), GetRaceHorseNamePart(horse, 1), race);
}

STALLION_FIELD(GetStallionStarts, SetStallionStarts, kStallionStarts)
STALLION_FIELD(GetStallionWins, SetStallionWins, kStallionWins)
STALLION_FIELD(GetStallionG1Wins, SetStallionG1Wins, kStallionG1Wins)
STALLION_COUNTER(GetStallionMatingsThisSeason, SetStallionMatingsThisSeason, IncStallionMatings, kStallionMatings)
STALLION_COUNTER(GetStallionFoalsThisYear, SetStallionFoalsThisYear, IncStallionFoalsThisYear, kStallionFoalsThisYear)
STALLION_FIELD(GetStallionFoalsLastYear, SetStallionFoalsLastYear, kStallionFoalsLastYear)
STALLION_COUNTER(GetStallionActiveRunners, SetStallionActiveRunners, IncStallionActiveRunners, kStallionActiveRunners)
uint32_t DecStallionActiveRunners(uint32_t id) { return g_StallionTable.Sub(id, kStallionActiveRunners, 1); }
STALLION_COUNTER(GetStallionSiresAtStud, SetStallionSiresAtStud, IncStallionSiresAtStud, kStallionSiresAtStud)
STALLION_FIELD(GetStallionRemarkId, SetStallionRemarkId, kStallionRemark)

uint32_t GetStallionRankHistory(uint32_t id, uint32_t k) { return s_ranks.Get(id, k); }
int SetStallionRankHistory(uint32_t id, uint32_t k, uint32_t v) { return s_ranks.Set(id, k, v); }
void ClearStallionRankHistory(uint32_t id) { s_ranks.Clear(id); }
void PushStallionRankHistory(uint32_t id, uint32_t v) { s_ranks.Push(id, v); }

uint32_t ComputeStallionValuation(uint32_t id)
{
    // Each matching big-win entry adds 10, so the four can give up to 40.
    uint32_t series = 0;
    for (uint32_t k = 0; k < kStallionBigWins; ++k) {
        const uint32_t race = GetStallionBigWin(id, k);
        series += race == 1309 || race == 1310 ? 10 : 0;
    }
    const uint32_t starts = GetStallionStarts(id);
    // Win percentage in whole numbers; a stallion that never started gets 0 instead of a division
    // by zero.
    const uint32_t p = starts ? GetStallionWins(id) * 100 / starts : 0;
    // Divisions round down, so the win rate adds one point per full 20 percent. No series win, fee
    // level 30, 3 G1 wins and 10 wins from 20 starts give (0 + 15 + 6 + 2) x 10,000 = 230,000.
    return (series + GetStallionFeeLevel(id) / 2 + 2 * GetStallionG1Wins(id) + p * 5 / 100) * 10000;
}

void AddNotableOffspringNamesToIndex(TakenNameSink add)
{
    for (uint32_t id = 0; id < kStallionCount; ++id) {
        // Free slots are passed over, so names left in their records are not reported as taken.
        if (IsStallionSlotFree(id)) continue;
        for (uint32_t k = 0; k < kStallionNotables; ++k) {
            const char* name = GetStallionNotableOffspringName(id, k, 0);
            // An unused entry composes to an empty string, which is no name to reserve.
            if (*name) add(name);
        }
    }
}
