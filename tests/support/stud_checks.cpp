#include "support/stud_checks.h"

#include <algorithm>
#include <map>
#include <string>

#include "database/broodmares.h"
#include "database/farms.h"
#include "database/horse_names.h"
#include "database/pedigrees.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "support/check_helpers.h"
#include "year_end/sire_line_founders.h"

bool IsUsedStallion(uint32_t s) { return s < kStallionCount && !IsStallionSlotFree(s); }

namespace {

// A name as the tree keeps it: its code, at most 18 codes.
std::string Key(const char* text)
{
    uint8_t code[kSireLineTreeName.size] = {};
    EncodeNameText(text, code, sizeof code);
    return reinterpret_cast<const char*>(code);
}

// The row of the node whose tee of a first child stands above row r in column c, over passes
// and tees of middle children; -1 when there is none.
int32_t FirstTeeAbove(uint32_t t, uint32_t r, uint32_t c)
{
    for (int32_t up = int32_t(r) - 1; up >= 0; --up) {
        const uint32_t k = GetSireLineTreeConnector(t, uint32_t(up), c);
        if (k == 5) return GetSireLineTreeCell(t, uint32_t(up), c)[0] ? up : -1;
        if (k != 2 && k != 4) return -1;
    }
    return -1;
}

// The parent row of a named cell by the connectors of the column to its left; -1 when they lead
// nowhere.
int32_t ParentRow(uint32_t t, uint32_t r, uint32_t c)
{
    const uint32_t k = GetSireLineTreeConnector(t, r, c - 1);
    if (k == 1 || k == 5) return GetSireLineTreeCell(t, r, c - 1)[0] ? int32_t(r) : -1;
    return k == 3 || k == 4 ? FirstTeeAbove(t, r, c - 1) : -1;
}

}  // namespace

void CheckSireLineTree(std::vector<LiveFault>& out)
{
    auto fault = [&](const char* check, uint32_t t, uint32_t r, uint32_t c, const std::string& detail) {
        out.push_back({check, "tree " + N(t) + " row " + N(r) + " column " + N(c), detail});
    };
    std::map<std::string, uint32_t> entryOf;
    for (uint32_t p = 0; p < kPedigreeCount; ++p)
        if (!IsPedigreeFree(p)) entryOf.emplace(Key(GetPedigreeName(p)), p);
    std::map<uint32_t, uint32_t> stallionOf;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (IsUsedStallion(s)) stallionOf.emplace(GetStallionPedigree(s), s);
    for (uint32_t t = 0; t < kSireLineTreeGroups; ++t) {
        // Its founder names exactly one used root line.
        uint32_t roots = 0;
        for (uint32_t l = 0; l < kSireLineCount; ++l)
            roots += UsedLine(l) && GetSireLineRoot(l) == l && SireLineFounderMatch(GetSireLineName(l), t);
        if (roots != 1) fault("founder", t, 0, 0, N(roots) + " root lines of its founder");
        for (uint32_t r = 0; r < kSireLineTreeRows; ++r)
            for (uint32_t c = 0; c < kSireLineTreeColumns; ++c) {
                const bool named = GetSireLineTreeCell(t, r, c)[0] != 0;
                const uint32_t k = GetSireLineTreeConnector(t, r, c);
                const bool childNamed = c + 1 < kSireLineTreeColumns && GetSireLineTreeCell(t, r, c + 1)[0] != 0;
                // A node's own connector leads to its first child; the connectors below it to the others.
                const bool wellFormed = named ? (k == 0 ? !childNamed && IsSireLineTreeCellEmpty(t, r, c + 1) : (k == 1 || k == 5) && childNamed)
                                              : k == 0 || (k == 2 ? !childNamed : (k == 3 || k == 4) && childNamed);
                // A tee or a pass leads down to more children; a pass, a tee and a corner hang below a first tee.
                const uint32_t below = r + 1 < kSireLineTreeRows ? GetSireLineTreeConnector(t, r + 1, c) : 0;
                const bool leadsDown = (k != 5 && (named || (k != 2 && k != 4))) ||
                                       ((below == 2 || below == 3 || below == 4) && !GetSireLineTreeCell(t, r + 1, c)[0]);
                if (!wellFormed || !leadsDown || (named && c > 0 && ParentRow(t, r, c) < 0) || (!named && k >= 2 && FirstTeeAbove(t, r, c) < 0))
                    fault("connectors", t, r, c, "connector " + N(k) + (named ? " of a node" : " of an empty cell"));
                // Each node's parent is its sire wherever the pedigree knows the sire.
                if (!named || c == 0) continue;
                const auto entry = entryOf.find(Key(GetSireLineTreeName(t, r, c)));
                const int32_t parent = ParentRow(t, r, c);
                if (entry == entryOf.end() || parent < 0) continue;
                const uint32_t sire = GetPedigreeSire(entry->second);
                if (sire < kPedigreeNone && Key(GetPedigreeName(sire)) != Key(GetSireLineTreeName(t, uint32_t(parent), c - 1)))
                    fault("tree parent", t, r, c, "under another node than its sire, pedigree " + N(sire));
                // The pensioned mark; whether the stallion was the player's stays as it was drawn.
                const uint32_t state = GetSireLineTreeState(t, r, c);
                const auto stallion = stallionOf.find(entry->second);
                const bool activeStallion = stallion != stallionOf.end() && GetStallionStudStatus(stallion->second) == 0;
                if ((state & 1) != (activeStallion ? 0u : 1u)) fault("tree state", t, r, c, "state " + N(state));
            }
    }
}

void CheckInitialSireLineTree(std::vector<LiveFault>& out)
{
    for (uint32_t t = 0; t < kSireLineTreeGroups; ++t)
        if (!SireLineFounderMatch(GetSireLineTreeName(t, 0, 0), t))
            out.push_back({"founder", "tree " + N(t) + " row 0 column 0", "not its founder"});
    // Every stallion stands in a tree of its root line (later a sire in no tree or pruning may
    // leave one out).
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        const uint32_t p = GetStallionPedigree(s);
        SireLineTreeNode node;
        if (!FindSireLine(GetPedigreeName(p), GetPedigreeLine(p), &node)) out.push_back({"stallion in tree", "stallion " + N(s), "not found under its line's founders"});
    }
}


void CheckBreedingStock(std::vector<LiveFault>& out)
{
    // Each stallion and broodmare has a used pedigree entry of its own.
    std::map<uint32_t, std::string> holder;
    auto own = [&](const std::string& who, uint32_t p) {
        if (p >= kPedigreeNone || IsPedigreeFree(p)) out.push_back({"own pedigree entry", who, "entry " + N(p) + " is not used"});
        else if (!holder.emplace(p, who).second) out.push_back({"own pedigree entry", who, "entry " + N(p) + " is " + holder[p] + "'s too"});
    };
    // A rank counts the stallions ranked before it in one region: below the largest region's count.
    uint32_t regionCount[3] = {};
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (IsUsedStallion(s)) ++regionCount[GetStallionRegion(s)];
    const uint32_t rankLimit = std::max({regionCount[0], regionCount[1], regionCount[2]});
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (!IsUsedStallion(s)) continue;
        const std::string who = "stallion " + N(s);
        const uint32_t p = GetStallionPedigree(s);
        own(who, p);
        // Only an import taken in from abroad may stand nowhere.
        if (GetStallionFarm(s) >= kFarmNone && !IsPedigreeForeignName(p)) out.push_back({"stud farm", who, "at no farm"});
        if (GetStallionFeeLevel(s) > 100 || GetStallionReputation(s) > 100)
            out.push_back({"fee and reputation", who, N(GetStallionFeeLevel(s)) + ", " + N(GetStallionReputation(s))});
        for (uint32_t k = 0; k < 5; ++k) {
            const uint32_t rank = GetStallionRankHistory(s, k);
            if (rank != 255 && rank >= rankLimit) out.push_back({"sire rank", who, "entry " + N(k) + " is " + N(rank)});
        }
        if (GetStallionStudStatus(s) != 0) continue;
        const uint32_t branch = GetPedigreeBranch(p), sire = GetPedigreeSire(p);
        const uint32_t sireBranch = sire < kPedigreeNone ? GetPedigreeBranch(sire) : 0;
        const bool founder = Key(GetSireLineName(GetPedigreeLine(p))) == Key(GetPedigreeName(p));
        if (sireBranch != 0 ? branch != sireBranch : branch == 0 && !founder && sire < kPedigreeNone)
            out.push_back({"branch", who, "branch " + N(branch) + " under its sire's " + N(sireBranch)});
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m)) continue;
        const std::string who = "broodmare " + N(m);
        own(who, GetBroodmarePedigree(m));
        if (GetBroodmareFarm(m) >= kFarmNone) out.push_back({"stud farm", who, "at no farm"});
    }
    for (uint32_t l = 0; l < kSireLineCount; ++l) {
        if (!UsedLine(l)) continue;
        if (!UsedLine(GetSireLineRoot(l))) out.push_back({"sire line root", "line " + N(l), "root " + N(GetSireLineRoot(l)) + " unused"});
        for (uint32_t k = 0; k < kSireLineCount; ++k)
            if (IsSireLineNick(l, k) != IsSireLineNick(k, l)) out.push_back({"nicks", "line " + N(l), "with line " + N(k) + " one way"});
    }
}
