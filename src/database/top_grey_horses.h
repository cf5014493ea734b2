// The top grey horse of each of the two home regions of domestic race horses (record 0 Kanto,
// record 1 Kansai and every other region): its name in the name code, its owner's display name,
// the region flag and up to four of its main wins. The race commentary quotes it; the year end
// rewrites one record a year.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kTopGreyHorseCount = 2;
inline constexpr uint32_t kTopGreyHorseRecordSize = 68;
inline constexpr uint32_t kTopGreyHorseWins = 4;
inline constexpr uint32_t kTopGreyHorseNameCodes = 9;   // codes of the name, a terminator after
inline constexpr uint32_t kTopGreyHorseNameSize = 19;   // a decoded name with its terminator

// ---- TopGreyHorseRecord (68 bytes) -------------------------------------------------------------------

inline constexpr Field kTopGreyHorseWin = WordField(0, 2);        // x 4: RaceIds, 0xFFFF none
inline constexpr RecordText kTopGreyHorseName{8, 10};             // the name code, zero-terminated
inline constexpr RecordText kTopGreyHorseOwnerName{18, 17};       // Shift-JIS, zero-terminated
inline constexpr Field kTopGreyHorseRegion = BitField(65, 1, 0, 1);

// A record without a horse: no wins, no names; the none record the same.
inline constexpr FieldValue kTopGreyHorseResetValues[] = {
    {kTopGreyHorseWin, 0xFFFF}, {FieldAt(kTopGreyHorseWin, 2, 1), 0xFFFF},
    {FieldAt(kTopGreyHorseWin, 2, 2), 0xFFFF}, {FieldAt(kTopGreyHorseWin, 2, 3), 0xFFFF},
};
inline constexpr TableLayout kTopGreyHorseLayout{"top grey horses", kTopGreyHorseCount, kTopGreyHorseRecordSize,
                                                 kTopGreyHorseResetValues};
static_assert(kTopGreyHorseLayout.ImageSize() == 204);
inline constexpr Field kTopGreyHorseFields[] = {FieldAt(kTopGreyHorseWin, 2, 3), kTopGreyHorseRegion};
static_assert(AllFieldsFit(kTopGreyHorseLayout, kTopGreyHorseFields) && TextFits(kTopGreyHorseLayout, kTopGreyHorseName) &&
              TextFits(kTopGreyHorseLayout, kTopGreyHorseOwnerName));

extern MemoryBlock g_TopGreyHorseMem;
extern WorldTable g_TopGreyHorseTable;

void AllocTopGreyHorses();
void FreeTopGreyHorses();
// The 204-byte image, none record included.
void LoadTopGreyHorsesImage(const void* source);
void* SaveTopGreyHorsesImage(void* destination);

// Record i; i above 1 gives the none record.
uint8_t* TopGreyHorseRecord(uint32_t i);
// For i 0..1 the name decoded from at most its 9 codes into the next of five rotating 19-byte
// buffers; the empty text for other i.
const char* GetTopGreyHorseName(uint32_t i);
// For i 0..1, encodes the text into the name field; refused (0) when the text is longer than 18
// bytes or its code with the terminator does not fit the field's 10 bytes.
int SetTopGreyHorseName(uint32_t i, const char* text);
// The owner's display name, at most its 16 bytes, into one buffer; the empty text for i above 1.
const char* GetTopGreyHorseOwnerName(uint32_t i);
// For i 0..1 and a text of at most 16 bytes; else refused.
int SetTopGreyHorseOwnerName(uint32_t i, const char* text);
// 0 for i above 1; the setter refuses i above 1 and a flag above 1.
uint32_t GetTopGreyHorseRegion(uint32_t i);
int SetTopGreyHorseRegion(uint32_t i, uint32_t flag);
// Main win k (0..3) of record i (0..1): 0xFFFF for other i or k, which the setter refuses.
uint32_t GetTopGreyHorseWin(uint32_t i, uint32_t k);
int SetTopGreyHorseWin(uint32_t i, uint32_t k, uint32_t race);
