// Sire lines: up to 100 lines (SireLineId 0..99, 100 none), each the horses descending in the
// male line from a founding stallion. A line is used while its coded name is not empty; it names
// its root line (a root line holds its own id), its distance leaning, two flags, the nick relations
// with every other line and which of them the player knows, and an accumulated value per region.
// The line statistics are their own module's.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kSireLineCount = 100;
inline constexpr uint16_t kSireLineNone = kSireLineCount;
inline constexpr uint32_t kSireLineRecordSize = 64;
inline constexpr uint32_t kSireLineNameCodes = 14;   // codes of a line's name, a terminator after
inline constexpr uint32_t kSireLineNameSize = 29;    // a decoded name with its terminator
inline constexpr uint32_t kSireLineRegions = 3;

// ---- SireLineRecord (64 bytes) ---------------------------------------------------------------------------

inline constexpr Field kSireLineRoot = BitField(0, 4, 0, 7, 100);
inline constexpr Field kSireLineLeaning = BitField(0, 4, 7, 2);  // 0 none, 1 short, 2 long
inline constexpr Field kSireLineFlag1 = BitField(0, 4, 9, 1);
inline constexpr Field kSireLineFlag2 = BitField(0, 4, 10, 1);   // tolerates close inbreeding
inline constexpr Field kSireLineNickWord = WordField(4, 4);      // x 4: bit b of word b / 32
inline constexpr Field kSireLineKnownWord = WordField(20, 4);    // x 4
inline constexpr TextField kSireLineName{36, 15};                // the name code, zero-terminated
inline constexpr Field kSireLineValue = WordField(52, 4);         // x 3: regions 0..2

// An unused line (an empty name) belongs to no root line; so does the none record.
inline constexpr FieldValue kSireLineResetValues[] = {{kSireLineRoot, 100}};
inline constexpr TableLayout kSireLineLayout{"sire lines", kSireLineCount, kSireLineRecordSize, kSireLineResetValues};
static_assert(kSireLineLayout.ImageSize() == 6'464);
inline constexpr Field kSireLineFields[] = {kSireLineRoot, kSireLineLeaning, kSireLineFlag1, kSireLineFlag2,
                                            FieldAt(kSireLineNickWord, 4, 3), FieldAt(kSireLineKnownWord, 4, 3),
                                            FieldAt(kSireLineValue, 4, 2)};
static_assert(AllFieldsFit(kSireLineLayout, kSireLineFields) && TextFits(kSireLineLayout, kSireLineName));

extern MemoryBlock g_SireLineMem;
extern WorldTable g_SireLineTable;

void AllocSireLines();
void FreeSireLines();
// The 6,464-byte image, none record included.
void LoadSireLinesImage(const void* source);
void* SaveSireLinesImage(void* destination);
uint8_t* GetSireLineRecord(uint32_t line);  // record 100 for any line above 99

bool IsSireLineUnused(uint32_t line);  // true for 100 and above
uint32_t FindFreeSireLine();           // the first unused line, 100 when all are used

// Getters of lines above 99 give 100 (root) or 0; setters ignore them and values beyond the field.
uint32_t GetSireLineRoot(uint32_t line);
int SetSireLineRoot(uint32_t line, uint32_t root);
uint32_t GetSireLineLeaning(uint32_t line);
int SetSireLineLeaning(uint32_t line, uint32_t v);
uint32_t GetSireLineFlag1(uint32_t line);
int SetSireLineFlag1(uint32_t line, uint32_t v);
uint32_t GetSireLineFlag2(uint32_t line);
int SetSireLineFlag2(uint32_t line, uint32_t v);

// Bit b of line a's nick set; false and ignored for a or b above 99.
bool IsSireLineNick(uint32_t a, uint32_t b);
void SetSireLineNick(uint32_t a, uint32_t b, uint32_t flag);
uint32_t CountSireLineNicks(uint32_t line);
bool IsSireLineNickKnown(uint32_t a, uint32_t b);
void SetSireLineNickKnown(uint32_t a, uint32_t b, uint32_t flag);
// Both known bits of the pair.
void RevealSireLineNick(uint32_t a, uint32_t b);

// The stored code (empty for 100 and above); the setter copies at most 14 codes and a terminator.
const uint8_t* GetSireLineCodedName(uint32_t line);
void SetSireLineCodedName(uint32_t line, const uint8_t* coded);
// The name decoded from at most its 14 codes into the next of five rotating 29-byte buffers;
// empty for 100 and above.
const char* GetSireLineName(uint32_t line);
// The Shift-JIS name encoded and stored.
void SetSireLineName(uint32_t line, const char* text);

// The accumulated value of a region (0..2): 0 for an unused line, a line above 99 or a region
// above 2.
uint32_t GetSireLineValue(uint32_t line, uint32_t region);
int SetSireLineValue(uint32_t line, uint32_t region, uint32_t v);
void ClearSireLineValue(uint32_t line, uint32_t region);
void ClearAllSireLineValues();
// Adds with the sum capped at 0xFFFFFFFF and gives the new value; 0 (refused) for unused lines
// and regions above 2.
uint32_t AddSireLineValue(uint32_t line, uint32_t region, uint32_t amount);
uint32_t SumSireLineValues(uint32_t region);
