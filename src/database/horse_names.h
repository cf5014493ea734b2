// Horse names: the name dictionary read from FRLDATA3.FRL and the user-name pool.
#pragma once

#include "database/table.h"

inline constexpr uint32_t kUserNameSlots = 25000;
inline constexpr uint32_t kUserNameSlotSize = 9;

extern MemoryBlock g_UserNamePoolMem;
extern TableBlock g_UserNamePool;

void AllocUserNamePool();
void FreeUserNamePool();

// Reads the dictionary into its blocks at start-up. Stands in, recording its call, until the
// dictionary and its file exist.
void LoadNameDictionary();
void FreeNameDictionary();
