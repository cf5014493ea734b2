// The texts that list families show and sort by: an entity id in, its name out. Names are
// decoded into one of three shared 24-byte buffers, so a text lives until the third call
// after it; an id out of range gives a fixed text of fourteen 0xFF bytes, which sorts after
// every name. And the comparators that sort a table of names for MergeSorter.
#pragma once

#include <cstdint>

inline constexpr uint32_t kListTextSize = 24;
inline constexpr uint32_t kListTextBuffers = 3;
// Fourteen 0xFF bytes.
extern const char kListOutOfRangeText[15];

// A two-word name in name style (form) 0 katakana or 1 Latin letters.
const char* ListNameFromWords(uint32_t first, uint32_t second, uint32_t style);
const char* ListRaceHorseName(uint32_t id);
const char* ListRaceHorseSireLineName(uint32_t id);
const char* ListStallionName(uint32_t id);
const char* ListStallionSireLineName(uint32_t id);
const char* ListBroodmareName(uint32_t id);
const char* ListBroodmareSireLineName(uint32_t id);
// Her mate's name while she is in foal or not yet confirmed (pregnancy 1 or 3); else empty.
const char* ListBroodmareMateName(uint32_t id);
const char* ListFoalName(uint32_t id);
const char* ListFoalSireName(uint32_t id);
const char* ListFoalSireLineName(uint32_t id);
// The pedigree entry's name; the id is not checked (the none entry has no words).
const char* ListPedigreeName(uint32_t pedigree);
const char* ListRaceHorseSire(uint32_t id);
const char* ListRaceHorseDam(uint32_t id);
const char* ListStallionSire(uint32_t id);
const char* ListBroodmareSire(uint32_t id);
const char* ListFoalDam(uint32_t id);
const char* ListHallOfFameName(uint32_t slot);

// The table the comparators read: entries of 21 or 33 bytes, each a NUL-terminated text.
void SetNameCompareTable(const uint8_t* table);
void ClearNameCompareTable();
// MergeSorter callbacks over keys that are entry numbers: bytes compared unsigned up to the
// first difference. With flag 0, 1 when entry i's byte is below entry j's; with flag 1, when
// entry j's is below entry i's. Equal entries give 0, so the sort keeps their order.
int CompareNames21(int flag, uint32_t i, uint32_t j);
int CompareNames33(int flag, uint32_t i, uint32_t j);
