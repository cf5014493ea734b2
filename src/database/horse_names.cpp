#include "database/horse_names.h"

#include "database/stand_ins.h"

MemoryBlock g_UserNamePoolMem;
TableBlock g_UserNamePool(g_UserNamePoolMem, kUserNameSlots * kUserNameSlotSize);

void AllocUserNamePool() { g_UserNamePool.Alloc(); }
void FreeUserNamePool() { g_UserNamePool.Free(); }

void LoadNameDictionary() { RecordStandInCall("LoadNameDictionary"); }
void FreeNameDictionary() { RecordStandInCall("FreeNameDictionary"); }
