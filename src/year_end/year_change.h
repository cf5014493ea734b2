// The year change: the world's move from one racing year into the next, run by the turn loop
// right after the awards of the year's last period. It is one fixed table of 42 steps over every
// table of the world: retirements and aging, new breeding stock, the sire lines, the player's
// year-end choices, the persons, the young horses that enter training and the clean-up of names
// and pedigrees. During automatic advance every step decides by its own rule and shows nothing.
#pragma once

#include <cstdint>
#include <span>

// The first name word of entry k (0..5) of the year change's six-slot table of the player's kept
// young horses (young_horses.h), 0xFFFF for k above 5 and for an entry without a name.
uint16_t GetYearChangeNameWord(uint32_t k);

// The world's move into the new year (the year counter with it), run by the turn loop after the
// year's last period and its awards (award_ceremony.h).
void RunYearChange();
// Its six slots to (no young horse 2400, no trainer 222, 0xFFFF); the year's template match forgotten.
void ClearYearEndSlots();

struct YearChangeStep {
    const char* name;
    void (*run)();
};
inline constexpr uint32_t kYearChangeSteps = 42;
// The steps in the order RunYearChange runs them (step n at index n - 1).
std::span<const YearChangeStep> YearChangeSteps();

// Told after each step has run, with its number (1..42) and name; null for none. The headless
// years watch the order with it, the benchmark times the steps.
using YearChangeStepObserver = void (*)(uint32_t step, const char* name);
void SetYearChangeStepObserver(YearChangeStepObserver observer);
// Told as the year change starts, before its first step; null for none. The headless years time
// the year change apart from the awards before it.
void SetYearChangeStartObserver(void (*observer)());

// The three work lists while the year change holds them (from step 7, 8 and 9 to steps 19 and
// 29), null otherwise: the retiring race horses (room for 10,001 ids, ended by 10000), the
// departing broodmares (2,311, ended by 2310) and the departing stallions (451, ended by 450).
inline constexpr uint32_t kRetiringHorseListSize = 10001;
inline constexpr uint32_t kDepartingMareListSize = 2311;
inline constexpr uint32_t kDepartingStallionListSize = 451;
uint16_t* GetRetiringHorseList();
uint16_t* GetDepartingMareList();
uint16_t* GetDepartingStallionList();
// A list of `count` ids from g_WorkPool (aligned; the program ends through FatalOutOfMemory
// when the pool cannot hold it: every step relies on its lists) and its release.
uint16_t* AllocWorkIdList(uint32_t count);
void FreeWorkIdList(uint16_t* list);

// ---- The short steps ----------------------------------------------------------------------------------

// Every horse of the list (ended by 10000): its ability record freed unless it retires to stud
// (state 2: the new stallion or broodmare holds it now), the player's managed slot of it reset,
// its story slots let go, then its record reset, which frees the id.
void ReleaseRetiredRaceHorses(const uint16_t* retiring);
// The departing stallions (up to the first id of 450 or more) and then the departing broodmares
// (up to the first of 2310 or more): each one's ability record and then its record reset; a race
// horse or young horse whose dam leaves gets the none dam (2310).
void FreeDepartedStallionsAndMares(const uint16_t* stallions, const uint16_t* mares);
// Frees every word of the user-name pool that no used pedigree entry, stallion (with its four
// notable offspring), broodmare or detailed race horse names, and that is no crown name of the
// rival players 40..47 in use, of the player or of the player's club in use.
void CleanNamePool();
// A year more for every stallion, pensioned ones too, and every broodmare, retired ones too.
void AgeStallionsAndMares();
// No race horse keeps a retired jockey (400 instead); a managed slot's retired jockey is chosen
// again for the horse's next race.
void ClearJockeysOfRetired();
// The trainer's prize money and four finishing counts of the year to 0.
void ClearTrainerYearCounts(uint32_t trainer);
