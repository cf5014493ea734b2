/*
 * Keeps the 16-byte pedigree entries and computes kinship and factor scores from them. Entries
 * link to each other only by id, so the ancestry code walks sire and dam links through the field
 * getters, which read the none record past the table and thereby end at 20000. PedigreeAncestors
 * flattens that walk into an index-addressed array, on which the inbreeding, cross and
 * line-pattern code works. Stallion and broodmare ids are first turned into pedigree ids. The
 * table must be allocated, and loaded or filled, before the other routines are used.
 */
#include "database/pedigrees.h"

#include <algorithm>

#include "database/broodmares.h"
#include "database/horse_names.h"
#include "database/name_index.h"
#include "database/sire_lines.h"
#include "database/stallions.h"

MemoryBlock g_PedigreeMem;
WorldTable g_PedigreeTable(g_PedigreeMem, kPedigreeLayout);

void AllocPedigreeTable() { g_PedigreeTable.Alloc(); }
void FreePedigreeTable() { g_PedigreeTable.Free(); }
void LoadPedigreeTable(const void* source) { g_PedigreeTable.LoadImage(source); }
void* SavePedigreeTable(void* destination) { return g_PedigreeTable.SaveImage(destination); }
uint8_t* GetPedigreeRecord(uint32_t id) { return g_PedigreeTable.Record(id); }

void ResetPedigree(uint32_t id)
{
    // Only this entry is emptied. Entries that name the id as sire or dam keep the link, and would
    // point to whichever horse takes the id next.
    if (g_PedigreeTable.IsEntry(id)) WriteRecordValues(g_PedigreeTable.Record(id), kPedigreeRecordSize, kPedigreeResetValues);
}

// The first name part alone decides, whatever the other fields hold. An id above 19999 reads the
// none record and so counts as free too; callers must check the range themselves.
bool IsPedigreeFree(uint32_t id) { return GetPedigreeNamePart(id, 0) == kNoNameId; }

uint32_t FindFreePedigreeId()
{
    // Nothing is reserved: the same id is returned again until its first name part is set.
    for (uint32_t id = 0; id < kPedigreeCount; ++id)
        if (IsPedigreeFree(id)) return id;
    return kPedigreeNone;
}

// ---- Fields ---------------------------------------------------------------------------------------------

uint32_t GetPedigreeNamePart(uint32_t id, uint32_t k)
{
    // The bound on k matters because the words lie side by side: part 2 would be offset 8 + 2 * 2
    // = 12, the sire.
    return k < 2 ? g_PedigreeTable.Get(id, FieldAt(kPedigreeNamePart, 2, k)) : kNoNameId;
}

int SetPedigreeNamePart(uint32_t id, uint32_t k, uint32_t nameId)
{
    // Storing none in part 0 is allowed and frees the entry, while its other fields stay as they
    // are.
    if (k > 1 || !IsValidOrNoNameId(nameId)) return 0;
    return g_PedigreeTable.Set(id, FieldAt(kPedigreeNamePart, 2, k), nameId);
}

const char* GetPedigreeNameForm(uint32_t id, uint32_t form)
{
    if (!g_PedigreeTable.IsEntry(id)) return "";
    return GetComposedName(GetPedigreeNamePart(id, 0), GetPedigreeNamePart(id, 1), form);
}

const char* GetPedigreeName(uint32_t id) { return GetPedigreeNameForm(id, IsPedigreeForeignName(id) ? 1 : 0); }

#define PEDIGREE_FIELD(GETTER, SETTER, field)                                                    \
    uint32_t GETTER(uint32_t id) { return g_PedigreeTable.Get(id, field); }                   \
    int SETTER(uint32_t id, uint32_t v) { return g_PedigreeTable.Set(id, field, v); }
#define PEDIGREE_FACTOR(Name, field)                                                       \
    PEDIGREE_FIELD(GetPedigree##Name, SetPedigree##Name, field)                            \
    uint32_t SubPedigree##Name(uint32_t id, uint32_t n) { return g_PedigreeTable.Sub(id, field, n); }
// Flags are reduced to 0 or 1 before Set, so a caller may pass any non-zero value without a range
// refusal.
#define PEDIGREE_FLAG(ISER, SETTER, field)                                                      \
    uint32_t ISER(uint32_t id) { return g_PedigreeTable.Get(id, field); }                    \
    int SETTER(uint32_t id, uint32_t flag) { return g_PedigreeTable.Set(id, field, flag ? 1 : 0); }

// The branch-heir setter comes from PEDIGREE_FIELD, so its value reaches Set unreduced, unlike the
// two PEDIGREE_FLAG setters. Dirt and temperament have no Sub routine.
PEDIGREE_FIELD(GetPedigreeCareer, SetPedigreeCareer, kPedigreeCareer)
PEDIGREE_FIELD(GetPedigreeLine, SetPedigreeLine, kPedigreeLine)
PEDIGREE_FIELD(GetPedigreeGrowthMark, SetPedigreeGrowthMark, kPedigreeGrowthMark)
PEDIGREE_FACTOR(ShortDistFactor, kPedigreeShortFactor)
PEDIGREE_FACTOR(LongDistFactor, kPedigreeLongFactor)
PEDIGREE_FACTOR(HealthFactor, kPedigreeHealthFactor)
PEDIGREE_FACTOR(FlexibilityFactor, kPedigreeFlexFactor)
PEDIGREE_FACTOR(GutsFactor, kPedigreeGutsFactor)
PEDIGREE_FIELD(GetPedigreeDirtFactor, SetPedigreeDirtFactor, kPedigreeDirtFactor)
PEDIGREE_FIELD(GetPedigreeTemperFactor, SetPedigreeTemperFactor, kPedigreeTemperFactor)
PEDIGREE_FIELD(IsPedigreeBranchHeir, SetPedigreeBranchHeir, kPedigreeBranchHeir)
PEDIGREE_FLAG(IsPedigreeFactorKnown, SetPedigreeFactorKnown, kPedigreeFactorKnown)
PEDIGREE_FLAG(IsPedigreeForeignName, SetPedigreeForeignName, kPedigreeForeignName)
PEDIGREE_FIELD(GetPedigreeBranch, SetPedigreeBranch, kPedigreeBranch)
PEDIGREE_FIELD(GetPedigreeSire, SetPedigreeSire, kPedigreeSire)
PEDIGREE_FIELD(GetPedigreeDam, SetPedigreeDam, kPedigreeDam)

// ---- Ancestors and inbreeding ---------------------------------------------------------------------------------

uint32_t PedigreeAncestors(uint32_t sire, uint32_t dam, uint16_t* out, uint32_t fourGenerations)
{
    // Both parents must be known, so callers have to test for 0 before they read the array.
    if (fourGenerations > 1 || sire >= kPedigreeNone || dam >= kPedigreeNone) return 0;
    const uint32_t n = fourGenerations ? kAncestors4 : kAncestors3;
    out[0] = uint16_t(sire);
    out[1] = uint16_t(dam);
    // Entry k is written before its parents are looked up, since k < 2k + 2, so one pass fills all
    // generations. With n = 14 the last k is 5, which writes entries 12 and 13; with n = 30 it is
    // 13, writing 28 and 29.
    for (uint32_t k = 0; 2 * k + 3 < n; ++k) {
        out[2 * k + 2] = uint16_t(GetPedigreeSire(out[k]));
        out[2 * k + 3] = uint16_t(GetPedigreeDam(out[k]));
    }
    return n;
}

uint32_t InbreedingValue(const uint16_t* ancestors, uint32_t x, uint32_t sex, uint32_t fourGenerations)
{
    // Missing ancestors repeat 20000 throughout the array; without this test they would count as
    // one much inbred horse.
    if (x >= kPedigreeNone || sex > 1) return 0;
    const uint32_t generations = fourGenerations ? 4 : 3;
    uint32_t sum = 0, occurrences = 0;
    // Generation g fills entries 2^g - 2 to 2^(g+1) - 3, so g = 3 is 6..13. Each generation starts
    // at an even index, hence adding sex and stepping by 2 keeps to one sex: females of g = 2 are
    // entries 3 and 5.
    for (uint32_t g = 1; g <= generations; ++g)
        for (uint32_t e = (1u << g) - 2 + sex; e <= (1u << (g + 1)) - 3; e += 2)
            if (ancestors[e] == x) {
                // The shares are 5000, 2500, 1250 and 625. An ancestor once in generation 3 and
                // once in generation 4 gives 1250 + 625 = 1875.
                sum += 10000u >> g;
                ++occurrences;
            }
    return occurrences >= 2 ? sum : 0;
}

namespace {

// A parent and its 14 ancestors; a parent without both parents of its own has none (all 20000),
// so that nothing undefined is compared.
struct Side {
    uint16_t id[1 + kAncestors3];

    explicit Side(uint32_t parent)
    {
        // The fill must come first: PedigreeAncestors writes nothing when either of the parent's
        // own parents is missing.
        std::fill(std::begin(id), std::end(id), kPedigreeNone);
        id[0] = uint16_t(std::min<uint32_t>(parent, kPedigreeNone));
        if (parent < kPedigreeNone) PedigreeAncestors(GetPedigreeSire(parent), GetPedigreeDam(parent), id + 1, 0);
    }
    // Position 0 is the parent, of the side's sex; ancestor k stands at k + 1, a male when k is even.
    static uint32_t Sex(uint32_t position, uint32_t parentSex) { return position == 0 ? parentSex : (position + 1) & 1; }
};

// The first id of the dam side of the same sex as the sire side's entry i, 20000 when none.
uint32_t SharedEntry(const Side& sire, const Side& dam, uint32_t i)
{
    const uint32_t x = sire.id[i];
    if (x >= kPedigreeNone) return kPedigreeNone;
    const uint32_t sex = Side::Sex(i, 0);
    for (uint32_t j = 0; j < std::size(dam.id); ++j)
        if (dam.id[j] == x && Side::Sex(j, 1) == sex) return x;
    return kPedigreeNone;
}

}  // namespace

uint32_t GetMaxInbreeding(const uint16_t* ancestors30)
{
    // The sides are rebuilt from the table using only entries 0 and 1, while the values are summed
    // over the passed array, so both must describe the same pairing. An ancestor repeated on one
    // side only is not considered.
    const Side sire(ancestors30[0]), dam(ancestors30[1]);
    uint32_t best = 0;
    for (uint32_t i = 0; i < std::size(sire.id); ++i) {
        const uint32_t x = SharedEntry(sire, dam, i);
        // Parents with a common sire give 2500 + 2500 = 5000 for him and 1250 + 1250 = 2500 for
        // his own sire, if neither occurs elsewhere; the larger is kept.
        if (x < kPedigreeNone) best = std::max(best, InbreedingValue(ancestors30, x, Side::Sex(i, 0), 1));
    }
    return best;
}

bool HasCommonAncestor(uint32_t stallion, uint32_t broodmare)
{
    const Side sire(GetStallionPedigree(stallion)), dam(GetBroodmarePedigree(broodmare));
    for (uint32_t i = 0; i < std::size(sire.id); ++i)
        if (SharedEntry(sire, dam, i) < kPedigreeNone) return true;
    return false;
}

uint32_t FindPedigreeCross(uint32_t sire, uint32_t dam, uint32_t value)
{
    uint16_t a[kAncestors4];
    if (!PedigreeAncestors(sire, dam, a, 1)) return kPedigreeNone;
    // 1875: each side's grandparents (the foal's generation 3) against the other side's
    // great-grandparents (generation 4); 3750: parents (2) against grandparents (3).
    const bool cross18 = value == 1875;
    // Offsets into the 30 entries. Generation 2 holds the sire's parents at 2 and the dam's at 4;
    // generation 3 starts at 6 and 10, generation 4 at 14 and 22. Any value other than 1875 scans
    // the 2 against 3 positions.
    const uint32_t near = cross18 ? 4 : 2, far = cross18 ? 8 : 4;
    const uint32_t nearS = cross18 ? 6 : 2, nearD = cross18 ? 10 : 4, farS = cross18 ? 14 : 6, farD = cross18 ? 22 : 10;
    auto match = [&](uint32_t p, uint32_t q) {
        // The exact comparison rejects an ancestor with further occurrences: one more in
        // generation 4 lifts 1875 to 2500. The parity of p gives the sex, as males stand at even
        // entries.
        return a[p] < kPedigreeNone && a[p] == a[q] && InbreedingValue(a, a[p], p & 1, 1) == value;
    };
    for (uint32_t i = 0; i < near; ++i)
        for (uint32_t j = 0; j < far; ++j) {
            if (match(nearS + i, farD + j)) return a[nearS + i];
            if (match(nearD + i, farS + j)) return a[nearD + i];
        }
    return kPedigreeNone;
}

uint32_t FindCross18(uint32_t stallion, uint32_t broodmare)
{
    return FindPedigreeCross(GetStallionPedigree(stallion), GetBroodmarePedigree(broodmare), 1875);
}

uint32_t FindCross37(uint32_t stallion, uint32_t broodmare)
{
    return FindPedigreeCross(GetStallionPedigree(stallion), GetBroodmarePedigree(broodmare), 3750);
}

// ---- Factor scores -----------------------------------------------------------------------------------------------

void FillFactorVector(uint32_t vector[7], uint32_t id, uint32_t weight)
{
    for (uint32_t k = 0; k < 7; ++k) vector[k] = weight * g_PedigreeTable.Get(id, kPedigreeFactorVector[k]);
}

uint32_t SumFactorVector(const uint32_t vector[7])
{
    uint32_t sum = 0;
    for (uint32_t k = 0; k < 7; ++k) sum += vector[k];
    return sum;
}

uint32_t GetPedigreeFactorSum(uint32_t id)
{
    uint32_t v[7];
    FillFactorVector(v, id, 1);
    return SumFactorVector(v);
}

// The bound keeps the unsigned 5 - g from wrapping; g = 5 already weighs 0.
uint32_t GetPedigreeFactorScore(uint32_t id, uint32_t g) { return g <= 5 ? FactorWeight(g) * GetPedigreeFactorSum(id) : 0; }

void SumLineFactorScores(const uint16_t* a, uint32_t out[2])
{
    // The weights are FactorWeight for generations 1, 2, 3 and 3: a parent, its sire, and that
    // sire's two parents.
    out[0] = 4 * GetPedigreeFactorSum(a[0]) + 3 * GetPedigreeFactorSum(a[2]) + 2 * GetPedigreeFactorSum(a[6]) +
             2 * GetPedigreeFactorSum(a[7]);
    out[1] = 4 * GetPedigreeFactorSum(a[1]) + 3 * GetPedigreeFactorSum(a[4]) + 2 * GetPedigreeFactorSum(a[10]) +
             2 * GetPedigreeFactorSum(a[11]);
}

uint32_t CountAncestorRootLines(const uint16_t* a)
{
    uint32_t roots[8];
    for (uint32_t k = 0; k < 8; ++k) roots[k] = GetSireLineRoot(GetPedigreeLine(a[6 + k]));
    std::sort(std::begin(roots), std::end(roots));
    return uint32_t(std::unique(std::begin(roots), std::end(roots)) - std::begin(roots));
}

bool ClassifyAncestorFactors(const uint16_t* a, uint32_t* out)
{
    if (CountAncestorRootLines(a) < 6) return false;
    // Generation 3 weighs 2, so these scores are twice the factor sums. Entry 6 is the sire of
    // entry 2, and entry 10 the sire of entry 4.
    const uint32_t e = GetPedigreeFactorScore(a[6], 3), d = GetPedigreeFactorScore(a[10], 3);
    uint32_t r = 0;
    for (uint32_t k : {7u, 8u, 9u, 11u, 12u, 13u}) r += GetPedigreeFactorScore(a[k], 3);
    // The tests run in order and a tie goes to the earlier one. With e = 8, d = 4 and r = 8
    // neither line outweighs the rest (8 < 12, 4 < 16) and the minimums are met, giving 3; with r
    // = 6 it would be 0.
    const uint32_t pattern = e >= d + r ? 1 : d >= r + e ? 2 : (e < 4 || d < 4 || r < 8) ? 0 : 3;
    if (out) *out = pattern;
    return true;
}

bool ClassifyPedigreeFactors(uint32_t id, uint32_t* out)
{
    uint16_t a[kAncestors3];
    if (!PedigreeAncestors(GetPedigreeSire(id), GetPedigreeDam(id), a, 0)) return false;
    return ClassifyAncestorFactors(a, out);
}

bool IsBroodmareSireFactorMatch(uint32_t m)
{
    // The generation-2 weight is 3, so the limit admits factor sums up to 6 (18) and refuses 7
    // (21).
    return GetPedigreeGutsFactor(m) > 0 && (GetPedigreeLongDistFactor(m) > 0 || GetPedigreeFlexibilityFactor(m) > 0) &&
           GetPedigreeFactorScore(m, 2) < 19;
}

bool IsDamSireFactorMatch(uint32_t id) { return IsBroodmareSireFactorMatch(GetPedigreeSire(GetPedigreeDam(id))); }

void AddPedigreeNamesToIndex(TakenNameSink add)
{
    for (uint32_t id = 0; id < kPedigreeCount; ++id) {
        if (IsPedigreeFree(id)) continue;
        // Form 0 is indexed even for entries whose foreign-name flag makes GetPedigreeName show
        // form 1.
        const char* name = GetPedigreeNameForm(id, 0);
        if (*name) add(name);
    }
}
