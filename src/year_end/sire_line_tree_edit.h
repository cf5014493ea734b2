// Keeping the sire-line tree up to date: a new stallion drawn under its sire, the grid shifted or
// pruned when it is full, the pensioned marked and an imported stallion's name made domestic.
#pragma once

#include <cstdint>

// Adds entry p under its sire's node (state 0 for the player's stallion, 2 otherwise). A sire in
// the last column shifts the tree one column left first; a full tree is pruned by MakeRoom. False
// when the sire is in no tree or no room can be made.
bool AddToSireLineTree(uint32_t p, bool player);
// Opens row i of tree t: an empty row as it is, else the rows from i down move one lower (row 63
// must be empty) and the vertical lines crossing row i are drawn through it. False when row 63
// is in use (or i is no row).
bool InsertSireLineTreeRow(uint32_t t, uint32_t i);
// Frees row 63 of tree t by deleting the first empty row, else by pruning leaves (pensioned ones
// and the left columns first). False when nothing more can be pruned.
bool MakeRoom(uint32_t t);
// The stallion's node marked pensioned (state 0 to 1, 2 to 3).
void MarkPensionedInTree(uint32_t stallion);
// The node under entry p's foreign name takes its domestic name (an imported stallion taken in).
void RenameTreeNode(uint32_t p);
