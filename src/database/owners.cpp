#include "database/owners.h"

#include "database/stand_ins.h"

MemoryBlock g_OwnerMem;
WorldTable g_OwnerTable(g_OwnerMem, kOwnerLayout);
MemoryBlock g_OwnerSubMem;
WorldTable g_OwnerSubTable(g_OwnerSubMem, kOwnerSubLayout);

void AllocOwnerTable() { g_OwnerTable.Alloc(); }
void FreeOwnerTable() { g_OwnerTable.Free(); }
void AllocOwnerSubTable() { g_OwnerSubTable.Alloc(); }
void FreeOwnerSubTable() { g_OwnerSubTable.Free(); }

void ResetPlayerOwner() { RecordStandInCall("ResetPlayerOwner"); }
void ResetClubOwner() { RecordStandInCall("ResetClubOwner"); }
void ClearPlayerCrownNames() { RecordStandInCall("ClearPlayerCrownNames"); }
void ClearClubCrownNames() { RecordStandInCall("ClearClubCrownNames"); }
