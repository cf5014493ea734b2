// The rival-horse table: thirty prepared horses for each imported owner 40..55, from the owner
// files; record (owner - 40) x 30 + k is slot k of the owner, 480 the none record (all 0) on
// which every index of 480 or more lands. Records arrive whole; the fields have getters only.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kRivalHorseCount = 480;
inline constexpr uint32_t kRivalHorseRecordSize = 24;
inline constexpr uint32_t kRivalHorsesPerOwner = 30;
inline constexpr uint32_t kRivalHorseFirstOwner = 40;
inline constexpr uint32_t kRivalHorseNameSize = 12;  // name code: 11 codes and the terminator

inline constexpr Field kRivalGrowthType = BitField(0, 4, 0, 2);
inline constexpr Field kRivalGrowthTrait = BitField(0, 4, 2, 2);
inline constexpr Field kRivalTemperament = BitField(0, 4, 4, 2);
inline constexpr Field kRivalHealth2 = BitField(0, 4, 6, 2);
inline constexpr Field kRivalHealth = BitField(0, 4, 8, 2);
inline constexpr Field kRivalFlexibility = BitField(0, 4, 10, 2);
inline constexpr Field kRivalFlexibility2 = BitField(0, 4, 12, 2);
inline constexpr Field kRivalGuts = BitField(0, 4, 14, 2);
inline constexpr Field kRivalGuts2 = BitField(0, 4, 16, 2);
inline constexpr Field kRivalTemperament2 = BitField(0, 4, 18, 2);
inline constexpr Field kRivalSurfaceAptitude = BitField(0, 4, 20, 2);
inline constexpr Field kRivalQuirk1 = BitField(0, 4, 24, 2);
inline constexpr Field kRivalQuirk2 = BitField(0, 4, 26, 2);
inline constexpr Field kRivalQuirk3 = BitField(0, 4, 28, 2);
inline constexpr Field kRivalSex = BitField(4, 4, 8, 2);
inline constexpr Field kRivalBodyLength = BitField(4, 4, 10, 2);
inline constexpr Field kRivalBodySize = BitField(4, 4, 12, 2);
inline constexpr Field kRivalHeritable = BitField(4, 4, 14, 1);
inline constexpr Field kRivalSpecial1 = BitField(4, 4, 15, 1);
inline constexpr Field kRivalSpecial2 = BitField(4, 4, 16, 1);
inline constexpr Field kRivalInUse = BitField(4, 4, 17, 1);
inline constexpr Field kRivalSpeed = BitField(4, 4, 18, 7, 100);
inline constexpr Field kRivalStamina = BitField(4, 4, 25, 7, 100);
inline constexpr Field kRivalHeadVariant = BitField(8, 2, 0, 7, 15);  // the race horse's range
inline constexpr Field kRivalFaceMarking = BitField(8, 2, 7, 5, 20);
inline constexpr Field kRivalLegMarking0 = BitField(8, 2, 12, 1);
inline constexpr Field kRivalLegMarking1 = BitField(8, 2, 13, 1);
inline constexpr Field kRivalLegMarking2 = BitField(8, 2, 14, 1);
inline constexpr Field kRivalLegMarking3 = BitField(8, 2, 15, 1);
inline constexpr Field kRivalTrainer = WordField(10, 2, 222);
inline constexpr uint32_t kRivalNameOffset = 12;

inline constexpr TableLayout kRivalHorseLayout{"rival horses", kRivalHorseCount, kRivalHorseRecordSize, {}};
static_assert(kRivalHorseLayout.ImageSize() == 11'544);
inline constexpr Field kRivalHorseFields[] = {
    kRivalGrowthType,  kRivalGrowthTrait,  kRivalTemperament, kRivalHealth2,     kRivalHealth,
    kRivalFlexibility, kRivalFlexibility2, kRivalGuts,        kRivalGuts2,       kRivalTemperament2,
    kRivalSurfaceAptitude, kRivalQuirk1,   kRivalQuirk2,      kRivalQuirk3,      kRivalSex,
    kRivalBodyLength,  kRivalBodySize,     kRivalHeritable,   kRivalSpecial1,    kRivalSpecial2,
    kRivalInUse,       kRivalSpeed,        kRivalStamina,     kRivalHeadVariant, kRivalFaceMarking,
    kRivalLegMarking0, kRivalLegMarking1,  kRivalLegMarking2, kRivalLegMarking3, kRivalTrainer,
};
static_assert(AllFieldsFit(kRivalHorseLayout, kRivalHorseFields));
static_assert(kRivalNameOffset + kRivalHorseNameSize == kRivalHorseRecordSize);

extern MemoryBlock g_RivalHorseMem;
extern WorldTable g_RivalHorseTable;

void AllocRivalHorses();
void FreeRivalHorses();
// The 11,544-byte image from or into a caller's buffer.
void LoadRivalHorseImage(const void* source);
void* SaveRivalHorseImage(void* destination);

// The record of slot k of owner 40..55: (owner - 40) x 30 + k.
constexpr uint32_t RivalHorseIndex(uint32_t owner, uint32_t k)
{
    return (owner - kRivalHorseFirstOwner) * kRivalHorsesPerOwner + k;
}

uint8_t* RivalHorseRecord(uint32_t index);
// Every record zero (a new game).
void ClearRivalHorseTable();
void CopyRivalHorseOut(uint32_t index, void* buffer);
void CopyRivalHorseIn(uint32_t index, const void* buffer);
// The record as an owner file may hold it, brought into the table's ranges: speed and stamina at
// most 100, head variant at most 15, face marking at most 20, trainer 222 when above, the name
// ended within its field and zero behind its end.
void BringRivalHorseIntoRange(uint8_t* record);

// The name decoded into one 30-byte buffer, valid until the next call.
const char* GetRivalHorseName(uint32_t index);
uint32_t IsRivalHorseInUse(uint32_t index);
int SetRivalHorseInUse(uint32_t index, uint32_t flag);

uint32_t GetRivalHorseGrowthType(uint32_t index);
uint32_t GetRivalHorseGrowthTrait(uint32_t index);
uint32_t GetRivalHorseTemperament(uint32_t index);
uint32_t GetRivalHorseHealth2(uint32_t index);
uint32_t GetRivalHorseHealth(uint32_t index);
uint32_t GetRivalHorseFlexibility(uint32_t index);
uint32_t GetRivalHorseFlexibility2(uint32_t index);
uint32_t GetRivalHorseGuts(uint32_t index);
uint32_t GetRivalHorseGuts2(uint32_t index);
uint32_t GetRivalHorseTemperament2(uint32_t index);
uint32_t GetRivalHorseSurfaceAptitude(uint32_t index);
uint32_t GetRivalHorseQuirk1(uint32_t index);
uint32_t GetRivalHorseQuirk2(uint32_t index);
uint32_t GetRivalHorseQuirk3(uint32_t index);
uint32_t GetRivalHorseSex(uint32_t index);
uint32_t GetRivalHorseBodyLength(uint32_t index);
uint32_t GetRivalHorseBodySize(uint32_t index);
uint32_t GetRivalHorseHeritableFlag(uint32_t index);
uint32_t GetRivalHorseSpecialFlag1(uint32_t index);
uint32_t GetRivalHorseSpecialFlag2(uint32_t index);
uint32_t GetRivalHorseSpeed(uint32_t index);
uint32_t GetRivalHorseStamina(uint32_t index);
uint32_t GetRivalHorseHeadVariant(uint32_t index);
uint32_t GetRivalHorseFaceMarking(uint32_t index);
uint32_t GetRivalHorseLegMarking0(uint32_t index);
uint32_t GetRivalHorseLegMarking1(uint32_t index);
uint32_t GetRivalHorseLegMarking2(uint32_t index);
uint32_t GetRivalHorseLegMarking3(uint32_t index);
uint32_t GetRivalHorseTrainer(uint32_t index);
