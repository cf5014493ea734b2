/*
 * Runs the year change as one table of steps and holds the work lists that several of them share.
 * RunYearChange goes through the table in order, telling the observers. A list is allocated by the
 * step that fills it, read by later steps and given back by the step that frees the records it
 * names. The rest are short steps that cut links to leaving horses, free unused names, add a year
 * to the breeding stock and clear jockeys and trainer counts.
 */
#include "year_end/year_change.h"

#include <cstring>
#include <vector>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/sire_line_stats.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "events/story_lines.h"
#include "framework/audio_system.h"
#include "game/home_screen.h"
#include "year_end/pedigree_garbage.h"
#include "year_end/race_horse_retirement.h"
#include "year_end/year_change_steps.h"

namespace {

constexpr int kYearChangeMusic = 11;

// Each list is valid only between the step that allocates it and the one that frees it, and null
// outside that span. The getters return these pointers as they are, so a caller must allow for
// null.
uint16_t* g_RetiringHorses = nullptr;
uint16_t* g_DepartingMares = nullptr;
uint16_t* g_DepartingStallions = nullptr;
YearChangeStepObserver g_StepObserver = nullptr;
void (*g_StartObserver)() = nullptr;

// ---- The steps as the table runs them -------------------------------------------------------------------

void ShowYearChangeScreen()
{
    ShowHomeScreen(0, -1);
    // Automatic advance leaves the music alone here, and CloseYearChangeScreen makes the same test
    // before stopping it.
    if (!IsAutoAdvanceActive()) g_AudioSystem.ChangeBgm(kYearChangeMusic, 1, 0);
}

void RetireByQuotaStep()
{
    g_RetiringHorses = AllocWorkIdList(kRetiringHorseListSize);
    RetireRaceHorsesByQuota(g_RetiringHorses);
}

void AgeBroodmaresStep()
{
    g_DepartingMares = AllocWorkIdList(kDepartingMareListSize);
    AgeBroodmares(g_DepartingMares);
}

void AgeStallionsStep()
{
    g_DepartingStallions = AllocWorkIdList(kDepartingStallionListSize);
    AgeStallions(g_DepartingStallions);
}

void MakeNewBroodmaresStep() { MakeNewBroodmares(g_RetiringHorses); }
void MakeNewStallionsStep() { MakeNewStallions(g_RetiringHorses); }

void ReleaseRetiredStep()
{
    // The records are released while the list still exists, and the pointer is cleared so that the
    // getter does not hand out freed memory.
    ReleaseRetiredRaceHorses(g_RetiringHorses);
    FreeWorkIdList(g_RetiringHorses);
    g_RetiringHorses = nullptr;
}

void FreeDepartedStep()
{
    FreeDepartedStallionsAndMares(g_DepartingStallions, g_DepartingMares);
    FreeWorkIdList(g_DepartingMares);
    FreeWorkIdList(g_DepartingStallions);
    g_DepartingMares = g_DepartingStallions = nullptr;
}

// Steps before this one still read the old year's counter, among them the jockey rotation of
// RunYearChangePersons. Moving the step ahead of that one would retire and start the wrong groups
// of jockeys.
void CountYearStep() { IncGameYearCounter(); }

void ClearTrainersStep()
{
    // RunTrainerYear must have archived the finishing counts by now, since this wipes them.
    for (uint32_t t = 0; t < kTrainerNone; ++t) ClearTrainerYearCounts(t);
}

// Takes back the talk context that RunJockeyYear sets for its news.
void ClearTalkContextStep() { SetAnnualEventContext(0); }

void CloseYearChangeScreen()
{
    RedrawHomeScreen(0, 0);
    if (!IsAutoAdvanceActive()) g_AudioSystem.StopBgm(0);
}

// The order carries dependencies. Steps 10 and 11 need the retiring list of step 7, and step 19
// frees it. Step 31 follows the steps that release records, so that their names no longer hold
// pool words. Step 36 follows step 25, which retires the jockeys. ClearYearEndSlots stands at both
// 4 and 39, so the slots are cleared before they are used and again afterwards. A new step also
// needs kYearChangeSteps raised and the numbers here and in the header moved.
constexpr YearChangeStep kSteps[kYearChangeSteps] = {
    {"RecomputeSireLineStats", RecomputeSireLineStats},          // 1
    {"TryFoundSireLine", TryFoundSireLine},                      // 2
    {"ShowHomeScreen", ShowYearChangeScreen},                    // 3
    {"ClearYearEndSlots", ClearYearEndSlots},                    // 4
    {"UpdateSeasonRecords", UpdateSeasonRecords},                // 5
    {"RetirePlayerHorses", RetirePlayerHorses},                  // 6
    {"RetireRaceHorsesByQuota", RetireByQuotaStep},              // 7
    {"AgeBroodmares", AgeBroodmaresStep},                        // 8
    {"AgeStallions", AgeStallionsStep},                          // 9
    {"MakeNewBroodmares", MakeNewBroodmaresStep},                // 10
    {"MakeNewStallions", MakeNewStallionsStep},                  // 11
    {"CheckChronologySireLines", CheckChronologySireLines},      // 12
    {"InductHallOfFameHorses", InductHallOfFameHorses},          // 13
    {"ChooseLeadPony", ChooseLeadPony},                          // 14
    {"ShowYearEndStudLists", ShowYearEndStudLists},              // 15
    {"ChooseYoungHorsesToKeep", ChooseYoungHorsesToKeep},        // 16
    {"UpdateStallionYear", UpdateStallionYear},                  // 17
    {"UpdateBroodmarePrices", UpdateBroodmarePrices},            // 18
    {"ReleaseRetiredRaceHorses", ReleaseRetiredStep},            // 19
    {"OfferBroodmaresToPlayer", OfferBroodmaresToPlayer},        // 20
    {"OfferStallionsToPlayer", OfferStallionsToPlayer},          // 21
    {"ThinPlayerMares", ThinPlayerMares},                        // 22
    {"ThinPlayerStallions", ThinPlayerStallions},                // 23
    {"AgeRaceHorses", AgeRaceHorses},                            // 24
    {"RunYearChangePersons", RunYearChangePersons},              // 25
    {"ChoosePlayerTrainers", ChoosePlayerTrainers},              // 26
    {"AssignYoungHorseTrainers", AssignYoungHorseTrainers},      // 27
    {"RetireRivalOwners", RetireRivalOwners},                    // 28
    {"FreeDepartedStallionsAndMares", FreeDepartedStep},         // 29
    {"CollectPedigreeGarbage", CollectPedigreeGarbage},          // 30
    {"CleanNamePool", CleanNamePool},                            // 31
    {"AgeStallionsAndMares", AgeStallionsAndMares},              // 32
    {"ClearSireLineStats", ClearSireLineStats},                  // 33
    {"ChooseCareerRemarks", ChooseCareerRemarks},                // 34
    {"IncGameYearCounter", CountYearStep},                       // 35
    {"ClearJockeysOfRetired", ClearJockeysOfRetired},            // 36
    {"GainRearingExperience", GainRearingExperience},            // 37
    {"ClearAllSireLineValues", ClearAllSireLineValues},          // 38
    {"ClearYearEndSlots", ClearYearEndSlots},                    // 39
    {"ClearTrainerYearCounts", ClearTrainersStep},               // 40
    {"SetAnnualEventContext", ClearTalkContextStep},             // 41
    {"RedrawHomeScreen", CloseYearChangeScreen},                 // 42
};

// ---- The name pool's marks ------------------------------------------------------------------------------

void MarkUserWord(uint8_t* marks, uint32_t word)
{
    // Words outside the user pool are ignored, so callers may pass any name word. The word
    // kUserNameIdBase + 5 marks slot 5.
    if (IsUserNameId(word)) marks[word - kUserNameIdBase] = 1;
}

}  // namespace

std::span<const YearChangeStep> YearChangeSteps() { return kSteps; }

void SetYearChangeStepObserver(YearChangeStepObserver observer) { g_StepObserver = observer; }

void SetYearChangeStartObserver(void (*observer)()) { g_StartObserver = observer; }

void RunYearChange()
{
    if (g_StartObserver) g_StartObserver();
    for (uint32_t k = 0; k < kYearChangeSteps; ++k) {
        kSteps[k].run();
        // The observer hears of a step only after it has run, numbered from 1 while the table is
        // indexed from 0.
        if (g_StepObserver) g_StepObserver(k + 1, kSteps[k].name);
    }
}

uint16_t* GetRetiringHorseList() { return g_RetiringHorses; }
uint16_t* GetDepartingMareList() { return g_DepartingMares; }
uint16_t* GetDepartingStallionList() { return g_DepartingStallions; }

// Room for the end mark must be part of count, and no end mark is written here: the step that
// fills the list has to set it.
uint16_t* AllocWorkIdList(uint32_t count)
{
    // Pool chunks follow one another without alignment: one spare byte lets the list start on an
    // even address, and the byte before it says how far the chunk's start lies back.
    uint8_t* chunk = static_cast<uint8_t*>(g_WorkPool.Alloc(count * 2 + 2));
    if (!chunk) FatalOutOfMemory();
    // The skip is 1 or 2, never 0, so there is always a byte in front of the list to hold it. A
    // chunk at 1001 gives skip 1 and one at 1000 gives skip 2; both lists start at 1002. The two
    // extra bytes asked for cover the larger skip.
    const uint32_t skip = 2 - reinterpret_cast<uintptr_t>(chunk) % 2;
    chunk[skip - 1] = uint8_t(skip);
    return reinterpret_cast<uint16_t*>(chunk + skip);
}

void FreeWorkIdList(uint16_t* list)
{
    if (!list) return;
    uint8_t* p = reinterpret_cast<uint8_t*>(list);
    // Steps back by the stored skip to the address the pool gave out. Only pointers from
    // AllocWorkIdList have that byte, and a list that was moved along while reading must not be
    // passed.
    g_WorkPool.Free(p - p[-1]);
}

// ---- The short steps ------------------------------------------------------------------------------------

void ReleaseRetiredRaceHorses(const uint16_t* retiring)
{
    for (const uint16_t* p = retiring; *p < kRaceHorseNone; ++p) {
        const uint32_t horse = *p;
        // The career goes on record first, because the reset at the end of the loop clears what it
        // is read from.
        KeepRaceHorseCareerOnRecords(horse);
        // In state 2 the new breeding record has taken over the ability record, so resetting it
        // here would wipe a stallion or broodmare.
        if (GetRaceHorseRetireState(horse) != 2) ResetAbility(GetRaceHorseAbilityId(horse));
        if (IsPlayerHorse(horse)) {
            const uint32_t slot = ManagedHorseSlot(horse);
            // A player's horse may have no managed slot, and the lookup then gives a number
            // outside the table.
            if (slot < kManagedHorseCount) ResetManagedHorseSlot(slot);
        }
        ReleaseStoryHorse(horse);
        ResetRaceHorse(horse);
    }
}

void FreeDepartedStallionsAndMares(const uint16_t* stallions, const uint16_t* mares)
{
    // A sire pensioned at 24 leaves at 32, while its last crop may race until 10: its racing and
    // young offspring get the none sire, not an id the next new stallion takes (whose earnings,
    // line and name they would then carry).
    std::vector<uint8_t> leavingSires(kStallionNone, 0);
    bool anySire = false;
    // One flag for each id lets a single pass over the horses serve all the leaving sires, however
    // many there are.
    for (const uint16_t* p = stallions; *p < kStallionNone; ++p) leavingSires[*p] = 1, anySire = true;
    if (anySire) {
        for (uint32_t h = 0; h < kRaceHorseNone; ++h)
            if (!IsRaceHorseSlotFree(h) && GetRaceHorseSire(h) < kStallionNone && leavingSires[GetRaceHorseSire(h)])
                SetRaceHorseSire(h, kStallionNone);
        for (uint32_t y = 0; y < kFoalCount; ++y)
            if (!IsFoalIdFree(y) && GetFoalSire(y) < kStallionNone && leavingSires[GetFoalSire(y)]) SetFoalSire(y, kStallionNone);
    }
    // Resetting frees the ids, so it waits until no offspring points at them.
    for (const uint16_t* p = stallions; *p < kStallionNone; ++p) {
        ResetAbility(GetStallionAbilityIndex(*p));
        ResetStallion(*p);
    }
    // A race horse of ten may outlive its dam's years at the farm: its dam becomes none rather than
    // an id the next new broodmare takes.
    std::vector<uint8_t> leaving(kBroodmareNone, 0);
    bool any = false;
    for (const uint16_t* p = mares; *p < kBroodmareNone; ++p) leaving[*p] = 1, any = true;
    if (any) {
        // Only the detailed race horses are looked through for dams, whereas the sire pass above
        // covers them all.
        for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h)
            if (!IsRaceHorseSlotFree(h) && GetRaceHorseDam(h) < kBroodmareNone && leaving[GetRaceHorseDam(h)])
                SetRaceHorseDam(h, kBroodmareNone);
        for (uint32_t y = 0; y < kFoalCount; ++y)
            if (!IsFoalIdFree(y) && GetFoalDam(y) < kBroodmareNone && leaving[GetFoalDam(y)]) SetFoalDam(y, kBroodmareNone);
    }
    for (const uint16_t* p = mares; *p < kBroodmareNone; ++p) {
        ResetAbility(GetBroodmareAbilityId(*p));
        ResetBroodmare(*p);
    }
}

void CleanNamePool()
{
    // Works by mark and sweep: every word still named by a record is marked, then the filled slots
    // without a mark are cleared. A new kind of record that stores user words must be marked here
    // too, or its names vanish at the next year change.
    uint8_t marks[kUserNameSlots] = {};
    for (uint32_t p = 0; p < kPedigreeCount; ++p) {
        if (IsPedigreeFree(p)) continue;
        for (uint32_t k = 0; k < 2; ++k) MarkUserWord(marks, GetPedigreeNamePart(p, k));
    }
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        for (uint32_t k = 0; k < 2; ++k) MarkUserWord(marks, GetStallionNameWord(s, k));
        for (uint32_t k = 0; k < 4; ++k)
            for (uint32_t j = 0; j < 2; ++j) MarkUserWord(marks, GetStallionNotableOffspringNameWord(s, k, j));
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m)) continue;
        for (uint32_t k = 0; k < 2; ++k) MarkUserWord(marks, GetBroodmareNameWord(m, k));
    }
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h) {
        if (IsRaceHorseSlotFree(h)) continue;
        for (uint32_t k = 0; k < 2; ++k) MarkUserWord(marks, GetRaceHorseNamePart(h, k));
    }
    // The stored words, whatever their positions: a word kept without a position is still held.
    auto markCrowns = [&](uint32_t owner) {
        MarkUserWord(marks, g_OwnerTable.Get(owner, kOwnerCrownName0));
        MarkUserWord(marks, g_OwnerTable.Get(owner, kOwnerCrownName1));
    };
    for (uint32_t o = kFirstRivalOwner; o < kFirstRivalOwner + 8; ++o)
        if (IsOwnerSlotUsed(o)) markCrowns(o);
    markCrowns(kPlayerOwner);
    if (IsOwnerSlotUsed(kPlayerClubOwner)) markCrowns(kPlayerClubOwner);
    // A slot whose first byte is zero is already empty and is left alone.
    for (uint32_t slot = 0; slot < kUserNameSlots; ++slot)
        if (!marks[slot] && g_UserNamePool.Data()[slot * kUserNameSlotSize]) ClearUserNameSlot(slot);
}

void AgeStallionsAndMares()
{
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s)) IncStallionAgeField(s);
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m)) IncBroodmareAgeField(m);
}

void ClearJockeysOfRetired()
{
    // The range test comes first, so the none id is never looked up as a jockey.
    auto retired = [](uint32_t jockey) { return jockey < kJockeyNone && IsJockeyRetired(jockey); };
    for (uint32_t h = 0; h < kRaceHorseNone; ++h)
        if (!IsRaceHorseSlotFree(h) && retired(GetRaceHorseJockey(h))) ClearRaceHorseJockey(h);
    // Managed slots keep a jockey of their own, apart from the one in the race horse record, and
    // so need this second pass.
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot)
        if (!IsManagedHorseSlotFree(slot) && retired(GetManagedHorseJockey(slot))) UpdateManagedHorseJockey(slot);
}

void ClearTrainerYearCounts(uint32_t trainer)
{
    SetTrainerPrizeMoney(trainer, 0);
    for (uint32_t k = 0; k < kTrainerFinishKinds; ++k) SetTrainerFinishCount(trainer, k, 0);
}
