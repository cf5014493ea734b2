// The drawing of the sire-line tree from the male lines: each root line's family under its
// founder in cell (0, 0) of its trees, a child in the next column, the first in its parent's row
// and each further one lower, with the connectors the year change keeps drawing (1 a single
// child, 5 the first of several, 4 a middle one, 3 the last, 2 a vertical pass).
#pragma once

#include <string>
#include <vector>

#include "database/sire_line_tree.h"
#include "world_writer.h"

namespace world {

inline constexpr uint32_t kFounderChild = 0xFFFFFFFF;

// A horse of a root line's family: its name code (cut to 18 codes), the node above it (another
// horse's index, or kFounderChild), its state, and whether it must stand in the tree (a stallion
// or a male-line ancestor of one). Children stand in the order of their indexes.
struct TreeHorse {
    std::string code;
    uint32_t parent = kFounderChild;
    uint32_t state = 3;
    bool required = false;
};

// A root line's family: its founder's name code and the trees it is drawn in (one, or two that
// share the founder's sons).
struct TreeFamily {
    std::string founderCode;
    uint32_t firstTree = 0, trees = 1;
    std::vector<TreeHorse> horses;
};

// The trees (0 .. trees - 1) that take the founder's sons of the given rows, each tree at most
// 64 rows; empty when they cannot. Exact for one and two trees (the families have no more).
std::vector<uint32_t> SplitSonsIntoTrees(const std::vector<uint32_t>& rows, uint32_t trees);

// The tree image of the families. Horses that are not required are drawn while the rows and
// columns allow, each with the nodes above it; a required horse that does not fit ends the
// generation.
TableImage DrawSireLineTrees(const std::vector<TreeFamily>& families);

// A cell of a drawn tree read back: its name code and the row of its parent node in the column
// to the left (-1 for the founder's cell; -2 when the connectors lead nowhere).
struct TreeCellRead {
    uint32_t tree, row, column;
    std::string code;
    int32_t parentRow;
};
// Every named cell of the image, by tree, row and column, with the parent its connectors give.
std::vector<TreeCellRead> ReadSireLineTrees(const Bytes& image);

}  // namespace world
