#include "database/owner_prefs.h"

#include "database/stand_ins.h"

MemoryBlock g_OwnerPrefMem;
WorldTable g_OwnerPrefTable(g_OwnerPrefMem, kOwnerPrefLayout);

void AllocOwnerPrefTable() { g_OwnerPrefTable.Alloc(); }
void FreeOwnerPrefTable() { g_OwnerPrefTable.Free(); }

void SetPlayerPrefField(uint32_t field) { RecordStandInCall("SetPlayerPrefField", field); }
