#include "database/organizations.h"

MemoryBlock g_OrganizationMem;
WorldTable g_OrganizationTable(g_OrganizationMem, kOrganizationLayout);
MemoryBlock g_SpecialPersonMem;
WorldTable g_SpecialPersonTable(g_SpecialPersonMem, kSpecialPersonLayout);

void AllocOrganizationTable() { g_OrganizationTable.Alloc(); }
void FreeOrganizationTable() { g_OrganizationTable.Free(); }
void AllocSpecialPersonTable() { g_SpecialPersonTable.Alloc(); }
void FreeSpecialPersonTable() { g_SpecialPersonTable.Free(); }
