// The pedigree registry: one entry for every stallion, every broodmare and every ancestor that a
// living breeding horse still needs within three generations. An entry names its sire and dam by
// PedigreeId (0..19999, 20000 none), carries the horse's two name words, its sire line, a growth
// mark, the inheritable factor levels, its branch and a link to its career record. An entry is
// free while its first name part is none.
//
// Above the table: the ancestor arrays of a pairing (entry 0 the sire, 1 the dam, entry 2k + 2
// the sire and 2k + 3 the dam of entry k; 14 entries for three generations, 30 for four) and the
// inbreeding computations the breeding screens, the mating and the foal birth use.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kPedigreeCount = 20000;
inline constexpr uint32_t kPedigreeRecordSize = 16;
inline constexpr uint16_t kPedigreeNone = kPedigreeCount;
inline constexpr uint32_t kAncestors3 = 14;  // three generations: parents .. great-grandparents
inline constexpr uint32_t kAncestors4 = 30;  // and the sixteen of the fourth

// ---- PedigreeRecord (16 bytes) ---------------------------------------------------------------------

inline constexpr Field kPedigreeCareer = BitField(0, 4, 0, 10, 1000);
inline constexpr Field kPedigreeLine = BitField(0, 4, 10, 7, 100);
inline constexpr Field kPedigreeGrowthMark = BitField(0, 4, 17, 2, 2);  // 0 early, 1 none, 2 late
inline constexpr Field kPedigreeShortFactor = BitField(0, 4, 19, 2, 2);
inline constexpr Field kPedigreeLongFactor = BitField(0, 4, 21, 2, 2);
inline constexpr Field kPedigreeHealthFactor = BitField(0, 4, 23, 2, 2);
inline constexpr Field kPedigreeFlexFactor = BitField(0, 4, 25, 2, 2);
inline constexpr Field kPedigreeGutsFactor = BitField(0, 4, 27, 2, 2);
inline constexpr Field kPedigreeDirtFactor = BitField(0, 4, 29, 2, 2);
inline constexpr Field kPedigreeBranchHeir = BitField(0, 4, 31, 1);
inline constexpr Field kPedigreeTemperFactor = BitField(4, 4, 0, 1);
inline constexpr Field kPedigreeFactorKnown = BitField(4, 4, 1, 1);
inline constexpr Field kPedigreeForeignName = BitField(4, 4, 2, 1);
inline constexpr Field kPedigreeBranch = BitField(4, 4, 3, 10, 1023);
inline constexpr Field kPedigreeNamePart = WordField(8, 2);  // x 2; part 0 none: the entry is free
inline constexpr Field kPedigreeSire = WordField(12, 2, 20000);
inline constexpr Field kPedigreeDam = WordField(14, 2, 20000);

// ResetPedigree's values, and the none record's.
inline constexpr FieldValue kPedigreeResetValues[] = {
    {kPedigreeCareer, 1000}, {kPedigreeLine, 100}, {kPedigreeGrowthMark, 1}, {kPedigreeNamePart, 0xFFFF},
    {FieldAt(kPedigreeNamePart, 2, 1), 0xFFFF}, {kPedigreeSire, 20000}, {kPedigreeDam, 20000},
};
inline constexpr TableLayout kPedigreeLayout{"pedigree entries", kPedigreeCount, kPedigreeRecordSize, kPedigreeResetValues};
static_assert(kPedigreeLayout.ImageSize() == 320'016);
inline constexpr Field kPedigreeFields[] = {
    kPedigreeCareer,       kPedigreeLine,        kPedigreeGrowthMark, kPedigreeShortFactor, kPedigreeLongFactor,
    kPedigreeHealthFactor, kPedigreeFlexFactor,  kPedigreeGutsFactor, kPedigreeDirtFactor,  kPedigreeBranchHeir,
    kPedigreeTemperFactor, kPedigreeFactorKnown, kPedigreeForeignName, kPedigreeBranch,
    FieldAt(kPedigreeNamePart, 2, 1), kPedigreeSire, kPedigreeDam};
static_assert(AllFieldsFit(kPedigreeLayout, kPedigreeFields));

// The seven factors in the order of a factor vector: short, long, guts, flexibility, health,
// temperament, dirt.
inline constexpr Field kPedigreeFactorVector[7] = {kPedigreeShortFactor, kPedigreeLongFactor,  kPedigreeGutsFactor,
                                                   kPedigreeFlexFactor,  kPedigreeHealthFactor, kPedigreeTemperFactor,
                                                   kPedigreeDirtFactor};

extern MemoryBlock g_PedigreeMem;
extern WorldTable g_PedigreeTable;

void AllocPedigreeTable();
void FreePedigreeTable();
// The 320,016-byte image, none record included.
void LoadPedigreeTable(const void* source);
void* SavePedigreeTable(void* destination);
uint8_t* GetPedigreeRecord(uint32_t id);

// Every field to its reset value (the entry is free); nothing for ids above 19999.
void ResetPedigree(uint32_t id);
bool IsPedigreeFree(uint32_t id);
// The lowest free id; 20000 when every entry is used.
uint32_t FindFreePedigreeId();

// ---- Fields -----------------------------------------------------------------------------------------
// Getters of ids above 19999 read the none record; setters ignore them and refuse values out of
// range (1 stored, 0 refused).

uint32_t GetPedigreeNamePart(uint32_t id, uint32_t k);  // k above 1 reads none
int SetPedigreeNamePart(uint32_t id, uint32_t k, uint32_t nameId);  // valid words and none only
// The two words composed in form 0 or 1; the entry's own form (1 when its foreign-name flag is
// set); the empty name for ids above 19999.
const char* GetPedigreeNameForm(uint32_t id, uint32_t form);
const char* GetPedigreeName(uint32_t id);

uint32_t GetPedigreeCareer(uint32_t id);
int SetPedigreeCareer(uint32_t id, uint32_t v);
uint32_t GetPedigreeLine(uint32_t id);
int SetPedigreeLine(uint32_t id, uint32_t v);
uint32_t GetPedigreeGrowthMark(uint32_t id);
int SetPedigreeGrowthMark(uint32_t id, uint32_t v);
uint32_t GetPedigreeShortDistFactor(uint32_t id);
int SetPedigreeShortDistFactor(uint32_t id, uint32_t v);
uint32_t SubPedigreeShortDistFactor(uint32_t id, uint32_t n);
uint32_t GetPedigreeLongDistFactor(uint32_t id);
int SetPedigreeLongDistFactor(uint32_t id, uint32_t v);
uint32_t SubPedigreeLongDistFactor(uint32_t id, uint32_t n);
uint32_t GetPedigreeHealthFactor(uint32_t id);
int SetPedigreeHealthFactor(uint32_t id, uint32_t v);
uint32_t SubPedigreeHealthFactor(uint32_t id, uint32_t n);
uint32_t GetPedigreeFlexibilityFactor(uint32_t id);
int SetPedigreeFlexibilityFactor(uint32_t id, uint32_t v);
uint32_t SubPedigreeFlexibilityFactor(uint32_t id, uint32_t n);
uint32_t GetPedigreeGutsFactor(uint32_t id);
int SetPedigreeGutsFactor(uint32_t id, uint32_t v);
uint32_t SubPedigreeGutsFactor(uint32_t id, uint32_t n);
uint32_t GetPedigreeDirtFactor(uint32_t id);
int SetPedigreeDirtFactor(uint32_t id, uint32_t v);
uint32_t GetPedigreeTemperFactor(uint32_t id);
int SetPedigreeTemperFactor(uint32_t id, uint32_t v);
uint32_t IsPedigreeBranchHeir(uint32_t id);
int SetPedigreeBranchHeir(uint32_t id, uint32_t flag);
uint32_t IsPedigreeFactorKnown(uint32_t id);
int SetPedigreeFactorKnown(uint32_t id, uint32_t flag);  // any non-zero flag stores 1
uint32_t IsPedigreeForeignName(uint32_t id);
int SetPedigreeForeignName(uint32_t id, uint32_t flag);  // any non-zero flag stores 1
uint32_t GetPedigreeBranch(uint32_t id);
int SetPedigreeBranch(uint32_t id, uint32_t v);
uint32_t GetPedigreeSire(uint32_t id);
int SetPedigreeSire(uint32_t id, uint32_t v);  // 0..20000
uint32_t GetPedigreeDam(uint32_t id);
int SetPedigreeDam(uint32_t id, uint32_t v);

// ---- Ancestors and inbreeding --------------------------------------------------------------------------

// The ancestor array of a pairing: 14 entries (flag 0) or 30 (flag 1), and that count; 0 with
// nothing written for a flag above 1 or a parent above 19999. A missing ancestor further back
// gives 20000 for its own parents.
uint32_t PedigreeAncestors(uint32_t sire, uint32_t dam, uint16_t* out, uint32_t fourGenerations);
// In hundredths of a percent: each occurrence of x among the entries of the sex (0 males, the
// even entries; 1 females, the odd ones) in generation g adds 10000 / 2^g; the sum when x occurs
// at least twice, else 0. 20000 never counts.
uint32_t InbreedingValue(const uint16_t* ancestors, uint32_t x, uint32_t sex, uint32_t fourGenerations);
// The largest InbreedingValue of an ancestor that the sire's and the dam's sides (each the parent
// and its 14 ancestors) share, over a 30-entry array; 0 when they share none.
uint32_t GetMaxInbreeding(const uint16_t* ancestors30);
// Whether the stallion's and the broodmare's sides share an ancestor of the same sex.
bool HasCommonAncestor(uint32_t stallion, uint32_t broodmare);
// The first ancestor of a 3x4 cross (1875) of the pairing's foal, by the scan order of
// grandparents against great-grandparents; 20000 when none. FindCross37: parents against
// grandparents, 3750.
uint32_t FindCross18(uint32_t stallion, uint32_t broodmare);
uint32_t FindCross37(uint32_t stallion, uint32_t broodmare);
// The same over two pedigree entries (the foal's parents).
uint32_t FindPedigreeCross(uint32_t sire, uint32_t dam, uint32_t value);

// ---- Factor scores ---------------------------------------------------------------------------------------

void FillFactorVector(uint32_t vector[7], uint32_t id, uint32_t weight);
uint32_t SumFactorVector(const uint32_t vector[7]);
constexpr uint32_t FactorWeight(uint32_t g) { return 5 - g; }
// The seven factor values of the entry added.
uint32_t GetPedigreeFactorSum(uint32_t id);
// (5 - g) x the factor sum.
uint32_t GetPedigreeFactorScore(uint32_t id, uint32_t g);
// out[0]: 4, 3, 2 and 2 times the factor sums of entries 0, 2, 6, 7; out[1] those of 1, 4, 10, 11.
void SumLineFactorScores(const uint16_t* ancestors, uint32_t out[2]);
// The number of distinct root lines among the eight great-grandparents (entries 6..13).
uint32_t CountAncestorRootLines(const uint16_t* ancestors14);
// The great-grandparents' pattern (1 the sire's sire's sire strong, 2 the dam's sire's sire
// strong, 0 too weak, 3 balanced), when at least six root lines meet there; else false.
bool ClassifyPedigreeFactors(uint32_t id, uint32_t* out);
bool ClassifyAncestorFactors(const uint16_t* ancestors14, uint32_t* out);
// The dam's sire has guts, long-distance or flexibility, and a generation-2 score below 19.
bool IsDamSireFactorMatch(uint32_t id);
bool IsBroodmareSireFactorMatch(uint32_t damSire);
