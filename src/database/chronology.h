// The chronology log: the dated history of the player's career, its one-time milestone flags,
// and the slots of persons and horses it has mentioned. One block, saved whole.
#pragma once

#include "database/table.h"

inline constexpr uint32_t kChronologySize = 57628;
inline constexpr uint32_t kChronologyMilestoneOffset = 57624;  // 16 flags, bit k milestone k
inline constexpr uint32_t kChronologyMilestones = 16;
inline constexpr uint32_t kChronologyOwnerSlotOffset = 56000;  // 48 x 20 bytes, owners 0..47
inline constexpr uint32_t kChronologyOwnerSlots = 48;

extern MemoryBlock g_ChronologyMem;
extern TableBlock g_Chronology;

void AllocChronology();
void FreeChronology();

// Milestones 0..15; a larger k reads as not done and is never set.
int IsChronologyMilestoneDone(uint32_t k);
void SetChronologyMilestoneDone(uint32_t k);

// The entries of the game state's milestones: the 100th win (34003), each 1,000th win with the
// thousands (34004), the money passing 1,000,000 (34030). They stand in, recording their calls,
// until the log's writers exist.
void AddChronologyHundredthWin();
void AddChronologyThousandthWin(uint32_t thousands);
void AddChronologyMoneyMilestone();

// The owners' slots (owners 0..47; others are ignored): filled at the first acquaintance with
// the owner's id and full name, then marked when the friendship reached 50 and 100. Kept here,
// with each call recorded, until the log's own module is built.
void ClearOwnerSlot(uint32_t owner);
// Fills the slot (bit 0), else sets the first of bits 1 and 2 not yet set.
void RecordOwnerAcquaintance(uint32_t owner);
int IsOwnerAcquainted(uint32_t owner);
int IsOwnerFriendship50Recorded(uint32_t owner);
int IsOwnerFriendship100Recorded(uint32_t owner);

// The entries of the player's fame passing 5,000, 10,000 and 30,000 (34032..34034) and of an
// owner's friendship becoming non-zero, reaching 50 and 100 (34036..34038, with the owner's
// name). They stand in, recording their calls, until the log's writers exist.
void AddChronologyFameAbove5000();
void AddChronologyFameAbove10000();
void AddChronologyFameAbove30000();
void AddChronologyAcquaintance(uint32_t owner);
void AddChronologyFriendship50(uint32_t owner);
void AddChronologyFriendship100(uint32_t owner);
