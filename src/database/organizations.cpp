/*
 * Keeps two small world tables, one of organisations and one of special persons, and gives typed
 * access to their records. Nearly every accessor passes its index straight to the table object,
 * which handles the field layout and any index out of range. The one piece of real logic picks a
 * special person's portrait from the stored base face, the calendar and the scale of the player's
 * farm. A module-wide switch, kept outside both tables and their images, turns that choice off.
 */
#include "database/organizations.h"

#include "database/calendar.h"
#include "database/farms.h"
#include "database/owner_prefs.h"
#include "database/person_names.h"

MemoryBlock g_OrganizationMem;
// The block is defined before the table that refers to it, so it is constructed first and
// destroyed last.
WorldTable g_OrganizationTable(g_OrganizationMem, kOrganizationLayout);
MemoryBlock g_SpecialPersonMem;
WorldTable g_SpecialPersonTable(g_SpecialPersonMem, kSpecialPersonLayout);

void AllocOrganizationTable() { g_OrganizationTable.Alloc(); }
void FreeOrganizationTable() { g_OrganizationTable.Free(); }
void AllocSpecialPersonTable() { g_SpecialPersonTable.Alloc(); }
void FreeSpecialPersonTable() { g_SpecialPersonTable.Free(); }
// The image is 7 x 40 = 280 bytes, one record more than the six organisations; the special
// persons' is 4 x 40 = 160.
void LoadOrganizationImage(const void* source) { g_OrganizationTable.LoadImage(source); }
void* SaveOrganizationImage(void* destination) { return g_OrganizationTable.SaveImage(destination); }
void LoadSpecialPersonImage(const void* source) { g_SpecialPersonTable.LoadImage(source); }
void* SaveSpecialPersonImage(void* destination) { return g_SpecialPersonTable.SaveImage(destination); }

namespace {
int s_fixedFace = 0;
}  // namespace

// ---- Organisations ------------------------------------------------------------------------------

const char* GetOrganizationFamilyName(uint32_t k) { return g_OrganizationTable.GetText(k, kOrganizationFamilyName); }
const char* GetOrganizationGivenName(uint32_t k) { return g_OrganizationTable.GetText(k, kOrganizationGivenName); }
const char* GetOrganizationPersonName(uint32_t k) { return JoinPersonName(GetOrganizationFamilyName(k), GetOrganizationGivenName(k)); }
const char* GetOrganizationReadingField(uint32_t k) { return g_OrganizationTable.GetText(k, kOrganizationReading); }
uint32_t IsOrganizationFemale(uint32_t k) { return g_OrganizationTable.Get(k, kOrganizationFemale); }
uint32_t GetOrganizationFaceId(uint32_t k) { return g_OrganizationTable.Get(k, kOrganizationFace); }
uint32_t GetOrganizationRelation(uint32_t k) { return g_OrganizationTable.Get(k, kOrganizationRelation); }
int SetOrganizationRelation(uint32_t k, uint32_t v) { return g_OrganizationTable.Set(k, kOrganizationRelation, v); }
uint32_t AddOrganizationRelation(uint32_t k, uint32_t amount) { return g_OrganizationTable.Add(k, kOrganizationRelation, amount); }
// False for an index beyond the table too, as the none record's relation is 0.
bool HasOrganizationRelation(uint32_t k) { return GetOrganizationRelation(k) != 0; }

uint32_t OrganizationPrefIndex(uint32_t k)
{
    // Without the bound, k = 7 would give 65, past the none index 64.
    return k < kOrganizationCount ? kFirstOrganizationPref + k : kOwnerPrefCount;
}

// ---- Special persons ------------------------------------------------------------------------------

const char* GetSpecialPersonFamilyName(uint32_t k) { return g_SpecialPersonTable.GetText(k, kSpecialPersonFamilyName); }
const char* GetSpecialPersonGivenName(uint32_t k) { return g_SpecialPersonTable.GetText(k, kSpecialPersonGivenName); }
const char* GetSpecialPersonFullName(uint32_t k) { return JoinPersonName(GetSpecialPersonFamilyName(k), GetSpecialPersonGivenName(k)); }
uint32_t IsSpecialPersonFemale(uint32_t k) { return g_SpecialPersonTable.Get(k, kSpecialPersonFemale); }
uint32_t GetSpecialPersonFaceId(uint32_t k) { return g_SpecialPersonTable.Get(k, kSpecialPersonFace); }
void SetSpecialPersonFixedFace(int on) { s_fixedFace = on ? 1 : 0; }
int IsSpecialPersonFixedFace() { return s_fixedFace; }

uint32_t GetSpecialPersonSeasonFace(uint32_t k)
{
    // An index beyond the table gives 1023 here, so the test below covers it as well.
    const uint32_t base = GetSpecialPersonFaceId(k);
    // A person without a face has no season faces: none stays none.
    if (s_fixedFace || base == kPersonFaceNone) return base;
    uint32_t month = 0, weekOfMonth = 0;
    GetCurrentMonthWeek(&month, &weekOfMonth);
    if (weekOfMonth == 0 && month == 0) return base + 15;
    if (weekOfMonth == 0 && month == 6) return base + 11;
    const uint32_t season = SeasonOfMonth(month);
    const uint32_t w = GetCurrentWeekIndex();
    uint32_t face = base + 4 * season;
    // Any other scale keeps the first face of the season's group of four.
    switch (GetFarmScale(kPlayerFarm)) {
    case 1: face += w % 2; break;
    // 49 leaves 1 when divided by 4 or by 3, so the variant steps by one each week: w = 5 gives
    // 245 % 4 = 1 or 245 % 3 = 2. Seasons 2 and 3 take only three variants because their fourth
    // places, 4 x 2 + 3 = 11 and 4 x 3 + 3 = 15, are the special faces above.
    case 2: face += (49 * w) % (season <= 1 ? 4 : 3); break;
    default: break;
    }
    return face;
}
