/*
 * Keeps the table of packed 12-byte preference records and moves values in and out of it in two
 * ways. Single fields go by number through GetOwnerPrefField and SetOwnerPrefField, which take bit
 * position and maximum from kOwnerPrefFields; the named accessors and SetPlayerPrefField build on
 * these two. Whole records are copied as raw bytes with no check of field maxima, so the copy
 * functions guard the target index themselves.
 */
#include "database/owner_prefs.h"

#include <cstring>

#include "database/game_state.h"

MemoryBlock g_OwnerPrefMem;
WorldTable g_OwnerPrefTable(g_OwnerPrefMem, kOwnerPrefLayout);

void AllocOwnerPrefTable() { g_OwnerPrefTable.Alloc(); }
void FreeOwnerPrefTable() { g_OwnerPrefTable.Free(); }
void LoadOwnerPrefImage(const void* source) { g_OwnerPrefTable.LoadImage(source); }
void* SaveOwnerPrefImage(void* destination) { return g_OwnerPrefTable.SaveImage(destination); }

namespace {

constexpr uint32_t kPlayer = 56;
constexpr uint32_t kPlayerClub = 57;
constexpr uint32_t kFirstRival = 40, kFirstFileSlot = 48, kFileSlots = 8;

bool IsFileSlot(uint32_t index) { return index >= kFirstFileSlot && index < kFirstFileSlot + kFileSlots; }

// The target must be a real entry, or OwnerPrefRecord would hand back the none record and the copy
// would overwrite it. Equal indexes are skipped because memcpy must not be given overlapping
// memory.
void CopyRecord(uint32_t to, uint32_t from)
{
    if (g_OwnerPrefTable.IsEntry(to) && to != from)
        std::memcpy(OwnerPrefRecord(to), OwnerPrefRecord(from), kOwnerPrefRecordSize);
}

}  // namespace

uint32_t GetOwnerPrefField(uint32_t index, uint32_t n)
{
    // Only n is tested here, since it indexes a plain array; the index is left to the table.
    return n < kOwnerPrefFieldCount ? g_OwnerPrefTable.Get(index, kOwnerPrefFields[n]) : 0;
}

int SetOwnerPrefField(uint32_t index, uint32_t n, uint32_t v)
{
    return n < kOwnerPrefFieldCount ? g_OwnerPrefTable.Set(index, kOwnerPrefFields[n], v) : 0;
}

// Each use defines one getter and one setter bound to field number n, which has to agree with the
// order of kOwnerPrefFields: StaminaType with 6 reads the seventh entry.
#define OWNER_PREF_ACCESSORS(name, n)                                                                   \
    uint32_t GetOwnerPref##name(uint32_t index) { return GetOwnerPrefField(index, n); }                 \
    int SetOwnerPref##name(uint32_t index, uint32_t v) { return SetOwnerPrefField(index, n, v); }

OWNER_PREF_ACCESSORS(FoalSale, 0)
OWNER_PREF_ACCESSORS(TrainingSale, 1)
OWNER_PREF_ACCESSORS(BroodmareSale, 2)
OWNER_PREF_ACCESSORS(Weight3, 3)
OWNER_PREF_ACCESSORS(Weight4, 4)
OWNER_PREF_ACCESSORS(SpeedWeight, 5)
OWNER_PREF_ACCESSORS(StaminaType, 6)
OWNER_PREF_ACCESSORS(HealthFlexWeight, 7)
OWNER_PREF_ACCESSORS(GutsTemperWeight, 8)
OWNER_PREF_ACCESSORS(PedigreeWeight, 9)
OWNER_PREF_ACCESSORS(ValueWeight, 10)
OWNER_PREF_ACCESSORS(DamQualityWeight, 11)
OWNER_PREF_ACCESSORS(DamSpeedWeight, 12)
OWNER_PREF_ACCESSORS(DamStaminaType, 13)
OWNER_PREF_ACCESSORS(DamLineWeight, 14)
OWNER_PREF_ACCESSORS(SireFeeWeight, 15)
OWNER_PREF_ACCESSORS(SireSpeedWeight, 16)
OWNER_PREF_ACCESSORS(SireStaminaType, 17)
OWNER_PREF_ACCESSORS(SireLineWeight, 18)
OWNER_PREF_ACCESSORS(Inbreeding, 19)
OWNER_PREF_ACCESSORS(Nick, 20)
OWNER_PREF_ACCESSORS(LineVariety, 21)
OWNER_PREF_ACCESSORS(RareLine, 22)
OWNER_PREF_ACCESSORS(Field23, 23)
OWNER_PREF_ACCESSORS(Field24, 24)
OWNER_PREF_ACCESSORS(TrainerWeight, 25)
OWNER_PREF_ACCESSORS(TalkField, 26)
OWNER_PREF_ACCESSORS(TrainerSpread, 27)
OWNER_PREF_ACCESSORS(Field28, 28)
OWNER_PREF_ACCESSORS(OverseasStallion, 29)
OWNER_PREF_ACCESSORS(ValueLevel, 30)
OWNER_PREF_ACCESSORS(WeanlingDeals, 31)
OWNER_PREF_ACCESSORS(TwoYearOldDeals, 32)
OWNER_PREF_ACCESSORS(OverseasRacing, 33)

#undef OWNER_PREF_ACCESSORS

void ResetOwnerPref(uint32_t index)
{
    if (!g_OwnerPrefTable.IsEntry(index)) return;
    // The clearing comes first, as it would otherwise wipe the field that starts at 1.
    std::memset(OwnerPrefRecord(index), 0, kOwnerPrefRecordSize);
    SetOwnerPrefField(index, kOwnerPrefDefaultOnField, 1);
}

uint8_t* OwnerPrefRecord(uint32_t index) { return g_OwnerPrefTable.Record(index); }

void CopyOwnerPrefOut(uint32_t index, void* buffer)
{
    // No index check is needed for reading: an index above 63 copies the none record's bytes.
    if (buffer) std::memcpy(buffer, OwnerPrefRecord(index), kOwnerPrefRecordSize);
}

void CopyOwnerPrefIn(uint32_t index, const void* buffer)
{
    if (buffer && g_OwnerPrefTable.IsEntry(index)) std::memcpy(OwnerPrefRecord(index), buffer, kOwnerPrefRecordSize);
}

void ImportOwnerPref(uint32_t index, const void* buffer)
{
    if (IsFileSlot(index)) CopyOwnerPrefIn(index, buffer);
}

void TakeOverOwnerPref(uint32_t a, uint32_t b)
{
    // The two ranges, 40..47 and 48..55, don't overlap, so source and target always differ.
    if (a >= kFirstRival && a < kFirstFileSlot && IsFileSlot(b)) CopyRecord(a, b);
}

void CopyOrganizationPrefToClub(uint32_t k)
{
    // With 64 records and the first organisation at 58, k may be 0..5; 6 would reach the none
    // record.
    if (k < kOwnerPrefCount - kFirstOrganizationPref) CopyRecord(kPlayerClub, kFirstOrganizationPref + k);
}

void SetPlayerPrefField(uint32_t field)
{
    if (field >= kOwnerPrefFieldCount) return;
    const uint32_t s = GetPlayerPreferenceScore(field);
    // The field's maximum tells its kind: 5 is a weight, 1 a flag, anything else a level. A score
    // of 84 gives weight 4 and 85 gives 5; 50 gives flag 0 and 51 gives 1; 20, 21 and 81 give
    // levels 0, 1 and 2. From 102 up a weight or flag would pass its maximum, and the setter
    // refuses it, leaving the old value.
    const uint32_t max = kOwnerPrefFields[field].max;
    uint32_t level;
    if (max == 5)
        level = s / 17;
    else if (max == 1)
        level = s / 51;
    else
        level = s <= 20 ? 0 : s > 80 ? 2 : 1;
    SetOwnerPrefField(kPlayer, field, level);
}
