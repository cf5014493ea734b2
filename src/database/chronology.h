// The chronology log: the dated history of the player's career, its one-time milestone flags,
// and the slots of persons and horses it has mentioned. One block, saved whole.
#pragma once

#include "database/table.h"

inline constexpr uint32_t kChronologySize = 57628;
inline constexpr uint32_t kChronologyMilestoneOffset = 57624;  // 16 flags, bit k milestone k
inline constexpr uint32_t kChronologyMilestones = 16;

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
