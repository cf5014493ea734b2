/*
 * Gives the player's young horses their slots by keeping a foal id in each record of one table.
 * Lookups scan those ids from slot 0 up; AcquireFoalSlot builds on that scan and fills the first
 * free slot only when the horse has none yet. The 40 of a failed search can go straight into
 * GetFoalSlotName, which answers with an empty text. AllocFoalSlots has to run before the records
 * are used.
 */
#include "database/foal_slots.h"

#include <cstring>

#include "database/foals.h"
#include "framework/utility.h"

MemoryBlock g_FoalSlotMem;
WorldTable g_FoalSlotTable(g_FoalSlotMem, kFoalSlotLayout);

namespace {

bool IsSlot(uint32_t slot) { return slot < kFoalSlotCount; }
char* NameOf(uint32_t slot) { return reinterpret_cast<char*>(FoalSlotRecord(slot) + kFoalSlotNameOffset); }

}  // namespace

void AllocFoalSlots() { g_FoalSlotTable.Alloc(); }
void FreeFoalSlots() { g_FoalSlotTable.Free(); }
void LoadFoalSlotsImage(const void* source) { g_FoalSlotTable.LoadImage(source); }
void* SaveFoalSlotsImage(void* destination) { return g_FoalSlotTable.SaveImage(destination); }

void ResetFoalSlots()
{
    // The 5,412 bytes take in record 40, which the loop then leaves at zero. Zero is a valid foal
    // id, so zeroing alone would leave the slots holding foal 0 instead of free.
    std::memset(g_FoalSlotTable.Data(), 0, g_FoalSlotTable.ImageSize());
    for (uint32_t slot = 0; slot < kFoalSlotCount; ++slot) ResetFoalSlot(slot);
}

uint8_t* FoalSlotRecord(uint32_t slot) { return g_FoalSlotTable.Record(slot); }

void ResetFoalSlot(uint32_t slot)
{
    // GetFoalSlotMemo turns a slot above 39 into slot 0, so without this exit the last step would
    // wipe slot 0's memo.
    if (!IsSlot(slot)) return;
    g_FoalSlotTable.Set(slot, kFoalSlotFoal, kFoalNone);
    ClearFoalSlotName(slot);
    ResetMemoCard(GetFoalSlotMemo(slot));
}

uint32_t GetFoalSlotFoal(uint32_t slot) { return IsSlot(slot) ? g_FoalSlotTable.Get(slot, kFoalSlotFoal) : kFoalNone; }
int SetFoalSlotFoal(uint32_t slot, uint32_t foal) { return g_FoalSlotTable.Set(slot, kFoalSlotFoal, foal); }
int IsFoalSlotFree(uint32_t slot) { return GetFoalSlotFoal(slot) >= kFoalNone; }

uint32_t CountFreeFoalSlots()
{
    uint32_t free = 0;
    for (uint32_t slot = 0; slot < kFoalSlotCount; ++slot)
        if (IsFoalSlotFree(slot)) ++free;
    return free;
}

bool HasFreeFoalSlot() { return CountFreeFoalSlots() > 0; }

uint32_t FindFoalSlotAny(uint32_t foal)
{
    // A free slot stores 2400, so a search for that id would return a free slot as if it held a
    // horse.
    if (foal >= kFoalNone) return kFoalSlotNone;
    for (uint32_t slot = 0; slot < kFoalSlotCount; ++slot)
        if (GetFoalSlotFoal(slot) == foal) return slot;
    return kFoalSlotNone;
}

uint32_t FindFoalSlot(uint32_t foal) { return IsFoalOwnedByPlayer(foal) ? FindFoalSlotAny(foal) : kFoalSlotNone; }

uint32_t AcquireFoalSlot(uint32_t foal)
{
    const uint32_t held = FindFoalSlotAny(foal);
    if (held != kFoalSlotNone || foal >= kFoalNone) return held;
    for (uint32_t slot = 0; slot < kFoalSlotCount; ++slot)
        if (IsFoalSlotFree(slot)) {
            // The reset comes first because it clears the name and the foal, and would undo the
            // two steps below.
            ResetFoalSlot(slot);
            SetFoalSlotName(slot, GetFoalProvisionalName(foal, 1));
            SetFoalSlotFoal(slot, foal);
            return slot;
        }
    return kFoalSlotNone;
}

const char* GetFoalSlotName(uint32_t slot)
{
    // A copy: a save may hold a name without its terminator, which must not run into the memo.
    static char name[kFoalSlotNameSize + 1];
    if (!IsSlot(slot)) return "";
    std::memcpy(name, NameOf(slot), kFoalSlotNameSize);
    name[kFoalSlotNameSize] = '\0';
    return name;
}

int SetFoalSlotName(uint32_t slot, const char* text)
{
    if (!IsSlot(slot) || StrLen(text) > kFoalSlotNameSize) return 0;
    StrCopyN(NameOf(slot), text, kFoalSlotNameSize);
    return 1;
}

void ClearFoalSlotName(uint32_t slot)
{
    if (IsSlot(slot)) std::memset(NameOf(slot), 0, kFoalSlotNameSize);
}

MemoCard* GetFoalSlotMemo(uint32_t slot)
{
    return reinterpret_cast<MemoCard*>(FoalSlotRecord(IsSlot(slot) ? slot : 0) + kFoalSlotMemoOffset);
}

void SetFoalSlotMemo(uint32_t slot, const MemoCard* memo)
{
    // The check keeps a slot above 39 from overwriting the memo of slot 0.
    if (IsSlot(slot)) CopyMemoCard(GetFoalSlotMemo(slot), memo);
}

void ResetFoalSlotMemo(uint32_t slot)
{
    if (IsSlot(slot)) ResetMemoCard(GetFoalSlotMemo(slot));
}
