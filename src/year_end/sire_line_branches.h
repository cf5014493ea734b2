// Branches: the male lines below a stallion whose sire heads no branch, numbered 1..1023 in the
// pedigree entries (0 none). A branch that grows strong founds a new sire line at the year change.
#pragma once

#include <cstdint>

inline constexpr uint32_t kBranchIds = 1024;

// A branch's share of an area in percent (rounded half up from per mille): its prize money,
// stallions and race horses, the latter two weighted by the area, against all lines'.
uint32_t GetBranchShare(uint32_t area, uint32_t allMoney, uint32_t stallions, uint32_t raceHorses,
                        uint32_t branchMoney, uint32_t branchStallions, uint32_t branchRaceHorses);

// The used marks of the branch ids (from every stallion, pensioned ones included) and the stallion
// of every pedigree entry, taken from the work pool; freed again by FreeBranchTables.
void BuildBranchTables();
void FreeBranchTables();
// While the tables are built: the first id 1..1023 not in use, 0 when all are; marking an id.
uint32_t FindFreeBranchId();
void MarkBranchUsed(uint32_t branch);
// Entry p's branch to 0, then its descendants renumbered (PropagateBranch).
void ResetBranchFrom(uint32_t p);
// Every entry sired by p, in id order, takes p's branch; with p in none, an active stallion among
// them heads a new branch. Each son's own children follow before the next child (depth first).
void PropagateBranch(uint32_t p);
