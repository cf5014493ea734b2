/*
 * Finds the cell of the sire-line trees that holds a horse's name. The name is encoded once into
 * the form cells use, then compared with the used cells of the trees whose founder matches the
 * root of the given line.
 */
#include <cstring>

#include "database/horse_names.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "year_end/sire_line_founders.h"

bool FindSireLine(const char* horseName, uint32_t line, SireLineTreeNode* node)
{
    if (!horseName) return false;
    // The name as a cell holds it: at most 18 codes.
    uint8_t code[kSireLineTreeName.size] = {};
    EncodeNameText(horseName, code, sizeof code);
    const char* root = GetSireLineName(GetSireLineRoot(line));
    for (uint32_t t = 0; t < kSireLineFounders; ++t) {
        if (!SireLineFounderMatch(root, t)) continue;
        for (uint32_t r = 0; r < kSireLineTreeRows; ++r)
            for (uint32_t c = 0; c < kSireLineTreeColumns; ++c) {
                if (IsSireLineTreeCellEmpty(t, r, c)) continue;
                const char* cell = reinterpret_cast<const char*>(GetSireLineTreeCell(t, r, c) + kSireLineTreeName.offset);
                // The compare ends at a zero code, so a name that merely begins like the cell's
                // name is no match.
                if (std::strncmp(cell, reinterpret_cast<const char*>(code), kSireLineTreeNameCodes) != 0) continue;
                // A null node turns the search into a plain test of presence.
                if (node) *node = SireLineTreeNode{t, r, c};
                return true;
            }
    }
    return false;
}
