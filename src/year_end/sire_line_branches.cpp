/*
 * Keeps the branch numbers of the pedigree entries and measures how much a branch weighs in an
 * area. The numbering leans on two work-pool tables, the used marks and the stallion behind each
 * entry, which a caller builds before renumbering and frees afterwards. A propagation walks the
 * male line depth first over temporary son lists and asks the tables for new numbers. Without the
 * tables it still runs but starts no new branch.
 */
#include "year_end/sire_line_branches.h"

#include <cstring>
#include <vector>

#include "database/pedigrees.h"
#include "database/stallions.h"
#include "database/sire_line_stats.h"
#include "database/world_tables.h"

namespace {


uint8_t* g_BranchUsed = nullptr;
uint16_t* g_PedigreeStallion = nullptr;  // 0xFFFF: no stallion

template <typename T>
T* TakeFromWorkPool(uint32_t count)
{
    void* p = g_WorkPool.Alloc(count * sizeof(T));
    if (!p) FatalOutOfMemory();
    return static_cast<T*>(p);
}

// Without the tables, or for an entry with no stallion, the lookup gives 0xFFFF, which fails the
// range check before any stallion is read.
bool IsActiveStallionEntry(uint32_t p)
{
    const uint32_t s = g_PedigreeStallion ? g_PedigreeStallion[p] : 0xFFFF;
    return s < kStallionCount && GetStallionStudStatus(s) == 0;
}

}  // namespace

uint32_t GetBranchShare(uint32_t area, uint32_t allMoney, uint32_t stallions, uint32_t raceHorses,
                        uint32_t branchMoney, uint32_t branchStallions, uint32_t branchRaceHorses)
{
    const uint32_t a = area < 3 ? area : 2;
    // Prize money of a strong branch times 1000 passes 32 bits.
    const uint64_t num = uint64_t(branchMoney) + uint64_t(branchStallions) * kStudFeeWeight[a] +
                         uint64_t(branchRaceHorses) * kRaceHorseWeight[a];
    const uint64_t den = uint64_t(allMoney) + uint64_t(stallions) * kStudFeeWeight[a] +
                         uint64_t(raceHorses) * kRaceHorseWeight[a];
    if (den == 0) return 0;
    const uint64_t v = num * 1000 / den;
    // Rounds half up on the per mille: 125 becomes 135 and gives 13, while 124 gives 12.
    return uint32_t((v % 10 >= 5 ? v + 10 : v) / 10);
}

void BuildBranchTables()
{
    // Frees the tables of an earlier build first, since their pointers are overwritten below.
    FreeBranchTables();
    g_BranchUsed = TakeFromWorkPool<uint8_t>(kBranchIds);
    g_PedigreeStallion = TakeFromWorkPool<uint16_t>(kPedigreeCount);
    std::memset(g_BranchUsed, 0, kBranchIds);
    // Bytes of 0xFF make each 16-bit element 0xFFFF, the mark for no stallion.
    std::memset(g_PedigreeStallion, 0xFF, kPedigreeCount * sizeof(uint16_t));
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        const uint32_t p = GetStallionPedigree(s);
        if (p >= kPedigreeNone) continue;
        g_PedigreeStallion[p] = uint16_t(s);
        // A stallion without a branch marks index 0, which does no harm because the search for a
        // free id starts at 1.
        g_BranchUsed[GetPedigreeBranch(p)] = 1;
    }
}

void FreeBranchTables()
{
    if (g_PedigreeStallion) g_WorkPool.Free(g_PedigreeStallion);
    if (g_BranchUsed) g_WorkPool.Free(g_BranchUsed);
    g_PedigreeStallion = nullptr;
    g_BranchUsed = nullptr;
}

uint32_t FindFreeBranchId()
{
    if (!g_BranchUsed) return 0;
    for (uint32_t b = 1; b < kBranchIds; ++b)
        if (!g_BranchUsed[b]) return b;
    return 0;
}

void MarkBranchUsed(uint32_t branch)
{
    if (g_BranchUsed && branch < kBranchIds) g_BranchUsed[branch] = 1;
}

void ResetBranchFrom(uint32_t p)
{
    if (p >= kPedigreeNone) return;
    SetPedigreeBranch(p, 0);
    PropagateBranch(p);
}

namespace {

// The sons of each entry in id order while a propagation runs (first son, next brother; none
// 0xFFFF): one pass over the table for the whole male line instead of one per son.
std::vector<uint16_t> g_FirstSon, g_NextBrother;

void PropagateThroughSons(uint32_t p)
{
    const uint32_t branch = GetPedigreeBranch(p);
    for (uint32_t child = g_FirstSon[p]; child != 0xFFFF; child = g_NextBrother[child]) {
        uint32_t b = branch;
        // The new number is marked at once so that the next brother cannot get it too. When no
        // number is left, b stays 0 and the son's own active sons are tried in turn by the
        // recursion.
        if (b == 0 && IsActiveStallionEntry(child)) {
            b = FindFreeBranchId();
            MarkBranchUsed(b);
        }
        SetPedigreeBranch(child, b);
        PropagateThroughSons(child);
    }
}

}  // namespace

void PropagateBranch(uint32_t p)
{
    if (p >= kPedigreeNone) return;
    // Only branch ids change below, never a sire link, so the sons found now stay the sons.
    g_FirstSon.assign(kPedigreeCount, 0xFFFF);
    g_NextBrother.assign(kPedigreeCount, 0xFFFF);
    std::vector<uint16_t> lastSon(kPedigreeCount, 0xFFFF);
    for (uint32_t child = 0; child < kPedigreeCount; ++child) {
        const uint32_t sire = GetPedigreeSire(child);
        if (sire >= kPedigreeCount || sire == child || IsPedigreeFree(child)) continue;
        // Appending behind the last son keeps the id order: sons 5 and 9 of entry 3 give first son
        // 5 with next brother 9.
        if (lastSon[sire] == 0xFFFF) g_FirstSon[sire] = uint16_t(child);
        else g_NextBrother[lastSon[sire]] = uint16_t(child);
        lastSon[sire] = uint16_t(child);
    }
    PropagateThroughSons(p);
    g_FirstSon.clear();
    g_NextBrother.clear();
}
