#include "sire_line_tree_writer.h"

#include <algorithm>
#include <cstring>

namespace world {

namespace {

// One family's layout: the rows each node's subtree takes, and whether it fits its trees.
class FamilyLayout {
public:
    FamilyLayout(const TreeFamily& f) : f_(f), in_(f.horses.size(), false), children_(f.horses.size())
    {
        for (uint32_t i = 0; i < f.horses.size(); ++i) {
            const uint32_t p = f.horses[i].parent;
            if (p != kFounderChild && p >= f.horses.size()) throw GenerationError("sire-line tree: a parent out of the family");
            (p == kFounderChild ? top_ : children_[p]).push_back(i);
        }
    }

    // Takes in the horse and every node above it; false (nothing taken) when that does not fit.
    bool Take(uint32_t i)
    {
        std::vector<uint32_t> added;
        for (uint32_t k = i; k != kFounderChild && !in_[k]; k = f_.horses[k].parent) {
            in_[k] = true;
            added.push_back(k);
        }
        if (Fits()) return true;
        for (uint32_t k : added) in_[k] = false;
        return false;
    }

    // The founder's sons of each tree, each tree's sons in their order; empty when they do not fit.
    std::vector<std::vector<uint32_t>> Split() const
    {
        std::vector<uint32_t> sons, rows;
        for (uint32_t i : top_)
            if (in_[i]) {
                sons.push_back(i);
                rows.push_back(Rows(i));
            }
        const std::vector<uint32_t> tree = SplitSonsIntoTrees(rows, f_.trees);
        if (tree.size() != sons.size()) return {};
        std::vector<std::vector<uint32_t>> trees(f_.trees);
        for (uint32_t k = 0; k < sons.size(); ++k) trees[tree[k]].push_back(sons[k]);
        for (std::vector<uint32_t>& t : trees) std::sort(t.begin(), t.end());
        return trees;
    }

    uint32_t Rows(uint32_t i) const
    {
        uint32_t rows = 0;
        for (uint32_t c : children_[i])
            if (in_[c]) rows += Rows(c);
        return std::max<uint32_t>(rows, 1);
    }
    uint32_t Depth(uint32_t i) const
    {
        uint32_t d = 0;
        for (uint32_t c : children_[i])
            if (in_[c]) d = std::max(d, Depth(c));
        return d + 1;
    }
    const std::vector<uint32_t>& Children(uint32_t i) const { return children_[i]; }
    bool In(uint32_t i) const { return in_[i]; }

private:
    bool Fits() const
    {
        for (uint32_t i : top_)
            if (in_[i] && Depth(i) >= kSireLineTreeColumns) return false;
        return !Split().empty();
    }

    const TreeFamily& f_;
    std::vector<bool> in_;
    std::vector<std::vector<uint32_t>> children_;
    std::vector<uint32_t> top_;
};

class TreeDrawer {
public:
    TreeDrawer(TableImage& image, const TreeFamily& f, const FamilyLayout& layout) : image_(image), f_(f), layout_(layout) {}

    // A node and its subtree from (row, column); the node's children stand below it.
    void Draw(uint32_t tree, uint32_t row, uint32_t column, const std::string& code, uint32_t state,
              const std::vector<uint32_t>& children)
    {
        const uint32_t e = SireLineTreeEntry(tree, row, column);
        image_.SetText(e, kSireLineTreeName, code.substr(0, kSireLineTreeNameCodes));
        image_.Set(e, kSireLineTreeState, state);
        std::vector<uint32_t> shown;
        for (uint32_t c : children)
            if (layout_.In(c)) shown.push_back(c);
        uint32_t r = row;
        for (uint32_t k = 0; k < shown.size(); ++k) {
            const bool first = k == 0, last = k + 1 == shown.size();
            // The connectors of this node's column: its own cell, the tees, the corner and the passes down.
            const uint32_t connector = first ? (last ? 1 : 5) : last ? 3 : 4;
            image_.Set(SireLineTreeEntry(tree, r, column), kSireLineTreeConnector, connector);
            const TreeHorse& h = f_.horses[shown[k]];
            Draw(tree, r, column + 1, h.code, h.state, layout_.Children(shown[k]));
            const uint32_t rows = layout_.Rows(shown[k]);
            if (!last)
                for (uint32_t pass = r + 1; pass < r + rows; ++pass) image_.Set(SireLineTreeEntry(tree, pass, column), kSireLineTreeConnector, 2);
            r += rows;
        }
    }

private:
    TableImage& image_;
    const TreeFamily& f_;
    const FamilyLayout& layout_;
};

}  // namespace

std::vector<uint32_t> SplitSonsIntoTrees(const std::vector<uint32_t>& rows, uint32_t trees)
{
    if (trees == 0) return {};
    // The largest sons first into the emptiest tree.
    std::vector<uint32_t> order(rows.size());
    for (uint32_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return rows[a] > rows[b]; });
    std::vector<uint32_t> tree(rows.size()), used(trees, 0);
    bool greedy = true;
    for (uint32_t k : order) {
        const uint32_t t = uint32_t(std::min_element(used.begin(), used.end()) - used.begin());
        if (used[t] + rows[k] > kSireLineTreeRows) {
            greedy = false;
            break;
        }
        used[t] += rows[k];
        tree[k] = t;
    }
    if (greedy) return tree;
    if (trees != 2) return {};
    // Where that leaves a tree short, the exact split of two: sons for the first tree whose rows
    // leave at most 64 to the second.
    uint32_t total = 0;
    for (uint32_t r : rows) total += r;
    if (total > 2 * kSireLineTreeRows) return {};
    // reach[k][s]: the first k sons can give the first tree s rows.
    std::vector<std::vector<bool>> reach(rows.size() + 1, std::vector<bool>(kSireLineTreeRows + 1, false));
    reach[0][0] = true;
    for (uint32_t k = 0; k < rows.size(); ++k)
        for (uint32_t s = 0; s <= kSireLineTreeRows; ++s)
            reach[k + 1][s] = reach[k][s] || (s >= rows[k] && reach[k][s - rows[k]]);
    for (uint32_t s = total - std::min(total, kSireLineTreeRows); s <= kSireLineTreeRows; ++s) {
        if (!reach[rows.size()][s]) continue;
        for (uint32_t k = uint32_t(rows.size()), left = s; k-- > 0;) {
            const bool first = !reach[k][left];  // this son must stand in the first tree
            tree[k] = first ? 0 : 1;
            if (first) left -= rows[k];
        }
        return tree;
    }
    return {};
}

TableImage DrawSireLineTrees(const std::vector<TreeFamily>& families)
{
    TableImage image(kSireLineTreeLayout);
    for (const TreeFamily& f : families) {
        if (f.trees == 0 || f.firstTree + f.trees > kSireLineTreeGroups) throw GenerationError("sire-line tree: a family outside the trees");
        FamilyLayout layout(f);
        for (uint32_t i = 0; i < f.horses.size(); ++i)
            if (f.horses[i].required && !layout.Take(i))
                throw GenerationError("sire-line tree: no room for a stallion's line under " + std::to_string(f.firstTree));
        // Departed ancestors without a stallion below them while there is room.
        for (uint32_t i = 0; i < f.horses.size(); ++i)
            if (!layout.In(i)) layout.Take(i);
        const std::vector<std::vector<uint32_t>> trees = layout.Split();
        TreeDrawer drawer(image, f, layout);
        for (uint32_t t = 0; t < f.trees; ++t) drawer.Draw(f.firstTree + t, 0, 0, f.founderCode, 3, trees.empty() ? std::vector<uint32_t>{} : trees[t]);
    }
    return image;
}

std::vector<TreeCellRead> ReadSireLineTrees(const Bytes& image)
{
    auto cell = [&](uint32_t t, uint32_t r, uint32_t c) { return image.data() + size_t(SireLineTreeEntry(t, r, c)) * kSireLineTreeRecordSize; };
    auto connector = [&](uint32_t t, uint32_t r, uint32_t c) { return ReadField(cell(t, r, c), kSireLineTreeConnector); };
    std::vector<TreeCellRead> cells;
    for (uint32_t t = 0; t < kSireLineTreeGroups; ++t)
        for (uint32_t r = 0; r < kSireLineTreeRows; ++r)
            for (uint32_t c = 0; c < kSireLineTreeColumns; ++c) {
                const char* name = reinterpret_cast<const char*>(cell(t, r, c));
                if (!*name) continue;
                int32_t parent = c == 0 ? -1 : -2;
                // Up the column to the left: a corner or tee leads up over passes to the parent's
                // tee of the first child; a single child's line or a first tee is the parent itself.
                for (int32_t up = int32_t(r); c > 0 && up >= 0; --up) {
                    const uint32_t k = connector(t, uint32_t(up), c - 1);
                    if (k == 1 || k == 5) {
                        if (uint32_t(up) == r || k == 5) parent = up;
                        break;
                    }
                    if (uint32_t(up) == r ? (k != 3 && k != 4) : (k != 2 && k != 4)) break;
                }
                if (parent >= 0 && !*reinterpret_cast<const char*>(cell(t, uint32_t(parent), c - 1))) parent = -2;
                cells.push_back({t, r, c, std::string(name, strnlen(name, kSireLineTreeNameCodes)), parent});
            }
    return cells;
}

}  // namespace world
