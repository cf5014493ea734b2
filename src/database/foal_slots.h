// The player's foal slots: each of the player's young horses (before it becomes a race horse)
// gets one, holding the name the player gave it and its memo card. Slots 0..39; record 40 is the
// none record every other slot lands on.
#pragma once

#include "database/memo_card.h"
#include "database/table.h"

inline constexpr uint16_t kFoalSlotCount = 40;
inline constexpr uint32_t kFoalSlotNone = 40;
inline constexpr uint32_t kFoalSlotRecordSize = 132;
inline constexpr Field kFoalSlotFoal = WordField(0, 2, 2400);  // 2400: a free slot
// The name takes 40 bytes from byte 2; a name of 40 bytes has its terminator in byte 42.
inline constexpr uint32_t kFoalSlotNameOffset = 2;
inline constexpr uint32_t kFoalSlotNameSize = 40;
inline constexpr uint32_t kFoalSlotMemoOffset = 44;
inline constexpr TableLayout kFoalSlotLayout{"foal slots", kFoalSlotCount, kFoalSlotRecordSize, {}};
static_assert(kFoalSlotLayout.ImageSize() == 5'412);
static_assert(FieldFits(kFoalSlotLayout, kFoalSlotFoal));
static_assert(kFoalSlotNameOffset + kFoalSlotNameSize + 1 < kFoalSlotMemoOffset);
static_assert(kFoalSlotMemoOffset + kMemoCardSize == kFoalSlotRecordSize);

extern MemoryBlock g_FoalSlotMem;
extern WorldTable g_FoalSlotTable;

void AllocFoalSlots();
void FreeFoalSlots();
void LoadFoalSlotsImage(const void* source);
void* SaveFoalSlotsImage(void* destination);
// A new game: the table zeroed, then every slot reset.
void ResetFoalSlots();

// Slots 0..39; every other slot gives record 40.
uint8_t* FoalSlotRecord(uint32_t slot);
// Foal 2400, the name's 40 bytes zeroed, the memo reset.
void ResetFoalSlot(uint32_t slot);
uint32_t GetFoalSlotFoal(uint32_t slot);  // 2400 for slots above 39
int SetFoalSlotFoal(uint32_t slot, uint32_t foal);  // foals up to 2400
int IsFoalSlotFree(uint32_t slot);
// Whether a young horse of the player's could still be given a slot, and how many could.
bool HasFreeFoalSlot();
uint32_t CountFreeFoalSlots();
// The slot of the player's young horse; 40 for another owner's or when none holds it.
uint32_t FindFoalSlot(uint32_t foal);
// The slot holding the young horse, whoever owns it; 40 when none.
uint32_t FindFoalSlotAny(uint32_t foal);
// Its slot, or the first free one reset, given the provisional name and the horse; 40 when full.
uint32_t AcquireFoalSlot(uint32_t foal);

// The given name; empty for slots above 39. A stored name without a terminator reads as its
// 40 bytes.
const char* GetFoalSlotName(uint32_t slot);
// A text of at most 40 bytes; a longer one is refused (0) and the name stays.
int SetFoalSlotName(uint32_t slot, const char* text);
void ClearFoalSlotName(uint32_t slot);

MemoCard* GetFoalSlotMemo(uint32_t slot);  // slots above 39 use slot 0
// The ratings and the 81 comment bytes of the memo.
void SetFoalSlotMemo(uint32_t slot, const MemoCard* memo);
void ResetFoalSlotMemo(uint32_t slot);
