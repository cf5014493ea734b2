/*
 * Marks every pedigree entry within three generations of a stallion or broodmare in use, resets
 * the unmarked ones, then cuts links to them. The marks don't change during either sweep, so the
 * second can still tell which entries were dropped.
 */
#include "year_end/pedigree_garbage.h"

#include <vector>

#include "database/broodmares.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/stallions.h"

namespace {

void MarkWithAncestors(std::vector<uint8_t>& marks, uint32_t p)
{
    if (p >= kPedigreeNone) return;
    marks[p] = 1;
    uint16_t a[kAncestors3];
    const uint32_t n = PedigreeAncestors(GetPedigreeSire(p), GetPedigreeDam(p), a, 0);
    for (uint32_t k = 0; k < n; ++k)
        if (a[k] < kPedigreeNone) marks[a[k]] = 1;
}

}  // namespace

void CollectPedigreeGarbage()
{
    std::vector<uint8_t> marks(kPedigreeCount, 0);
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s)) MarkWithAncestors(marks, GetStallionPedigree(s));
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m)) MarkWithAncestors(marks, GetBroodmarePedigree(m));
    for (uint32_t p = 0; p < kPedigreeCount; ++p) {
        if (IsPedigreeFree(p) || marks[p]) continue;
        // The career index is read from the entry, so this must precede its reset.
        if (GetPedigreeCareer(p) < kCareerNone) ResetCareer(GetPedigreeCareer(p));
        ResetPedigree(p);
    }
    for (uint32_t p = 0; p < kPedigreeCount; ++p) {
        if (IsPedigreeFree(p)) continue;
        // The oldest kept ancestors can name parents outside the marked generations.
        if (GetPedigreeSire(p) < kPedigreeNone && !marks[GetPedigreeSire(p)]) SetPedigreeSire(p, kPedigreeNone);
        if (GetPedigreeDam(p) < kPedigreeNone && !marks[GetPedigreeDam(p)]) SetPedigreeDam(p, kPedigreeNone);
    }
}
