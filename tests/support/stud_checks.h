// The checks of the breeding stock and the male lines: the sire-line tree against the pedigree
// (any week), and what the year change leaves of stallions, broodmares, branches and lines.
#pragma once

#include <vector>

#include "support/live_checks.h"

// A stallion id naming a stallion that is there (not a free slot nor the none id).
bool IsUsedStallion(uint32_t s);

// The tree: connectors well formed, each node under its sire, pensioned marks, a founder per tree.
void CheckSireLineTree(std::vector<LiveFault>& out);
// A new game's tree in full: every founder at the top left and every stallion in a tree.
void CheckInitialSireLineTree(std::vector<LiveFault>& out);
// After a year change: own pedigree entries, farms, fees and reputations, ranks, branches, lines.
void CheckBreedingStock(std::vector<LiveFault>& out);
