// The founders of the sire-line tree's 15 trees and the search of a stallion's node. A tree
// belongs to the root line whose name is its founder's; trees 0 and 1 (and 2 and 3) share one
// founder and split its sons between them.
#pragma once

#include <cstdint>

inline constexpr uint32_t kSireLineFounders = 15;

// The founder's name (Shift-JIS); trees 13 and 14 have a second one (else null).
const char* GetSireLineFounderName(uint32_t founder, uint32_t k);
// Whether the root line's name (Shift-JIS) is one of the founder's names; false for a founder
// above 14.
bool SireLineFounderMatch(const char* rootLineName, uint32_t founder);

struct SireLineTreeNode {
    uint32_t founder = 0, row = 0, column = 0;
};
// The first cell, by tree, then row, then column, of a tree whose founder matches the root of the
// line, that is not empty and holds the horse's name (Shift-JIS) in its coded form; false when
// none does.
bool FindSireLine(const char* horseName, uint32_t line, SireLineTreeNode* node);
