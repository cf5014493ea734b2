#include "database/chronology.h"

#include <cstring>

#include "database/owners.h"
#include "database/person_names.h"
#include "database/stand_ins.h"

MemoryBlock g_ChronologyMem;
TableBlock g_Chronology(g_ChronologyMem, kChronologySize);

void AllocChronology() { g_Chronology.Alloc(); }
void FreeChronology() { g_Chronology.Free(); }

int IsChronologyMilestoneDone(uint32_t k)
{
    if (k >= kChronologyMilestones || !g_Chronology.Data()) return 0;
    return (ReadUnaligned<uint16_t>(g_Chronology.Data(), kChronologyMilestoneOffset) >> k) & 1;
}

void SetChronologyMilestoneDone(uint32_t k)
{
    if (k >= kChronologyMilestones || !g_Chronology.Data()) return;
    const uint16_t flags = ReadUnaligned<uint16_t>(g_Chronology.Data(), kChronologyMilestoneOffset);
    WriteUnaligned<uint16_t>(g_Chronology.Data(), kChronologyMilestoneOffset, uint16_t(flags | (1u << k)));
}

void AddChronologyHundredthWin() { RecordStandInCall("AddChronologyHundredthWin"); }
void AddChronologyThousandthWin(uint32_t thousands) { RecordStandInCall("AddChronologyThousandthWin", thousands); }
void AddChronologyMoneyMilestone() { RecordStandInCall("AddChronologyMoneyMilestone"); }

namespace {

// An owner slot: the owner's id (238 empty), the full name, and the flag byte.
constexpr uint32_t kOwnerSlotSize = 20;
constexpr uint32_t kOwnerSlotName = 2;
constexpr uint32_t kOwnerSlotFlags = 19;
constexpr uint8_t kAcquainted = 1 << 0, kFriendship50 = 1 << 1, kFriendship100 = 1 << 2, kSlotFilled = 1 << 3;

uint8_t* OwnerSlot(uint32_t owner)
{
    if (owner >= kChronologyOwnerSlots || !g_Chronology.Data()) return nullptr;
    return g_Chronology.Data() + kChronologyOwnerSlotOffset + owner * kOwnerSlotSize;
}

int OwnerSlotFlag(uint32_t owner, uint8_t flag)
{
    const uint8_t* slot = OwnerSlot(owner);
    return slot && (slot[kOwnerSlotFlags] & flag) ? 1 : 0;
}

}  // namespace

void ClearOwnerSlot(uint32_t owner)
{
    RecordStandInCall("ClearOwnerSlot", owner);
    uint8_t* slot = OwnerSlot(owner);
    if (!slot) return;
    std::memset(slot, 0, kOwnerSlotSize);
    WriteUnaligned<uint16_t>(slot, 0, kOwnerNone);
}

void RecordOwnerAcquaintance(uint32_t owner)
{
    RecordStandInCall("RecordOwnerAcquaintance", owner);
    uint8_t* slot = OwnerSlot(owner);
    if (!slot) return;
    uint8_t& flags = slot[kOwnerSlotFlags];
    if (!(flags & kSlotFilled)) {
        WriteUnaligned<uint16_t>(slot, 0, uint16_t(owner));
        const char* name = GetOwnerFullName(owner);
        std::memset(slot + kOwnerSlotName, 0, kPackedReadingFieldSize);
        if (StrLen(name) < kPackedReadingFieldSize) std::memcpy(slot + kOwnerSlotName, name, StrLen(name));
        flags = kSlotFilled | kAcquainted;
    } else if ((flags & kAcquainted) && !(flags & kFriendship50)) {
        flags |= kFriendship50;
    } else if ((flags & kFriendship50) && !(flags & kFriendship100)) {
        flags |= kFriendship100;
    }
}

int IsOwnerAcquainted(uint32_t owner) { return OwnerSlotFlag(owner, kAcquainted); }
int IsOwnerFriendship50Recorded(uint32_t owner) { return OwnerSlotFlag(owner, kFriendship50); }
int IsOwnerFriendship100Recorded(uint32_t owner) { return OwnerSlotFlag(owner, kFriendship100); }

void AddChronologyFameAbove5000() { RecordStandInCall("AddChronologyFameAbove5000"); }
void AddChronologyFameAbove10000() { RecordStandInCall("AddChronologyFameAbove10000"); }
void AddChronologyFameAbove30000() { RecordStandInCall("AddChronologyFameAbove30000"); }
void AddChronologyAcquaintance(uint32_t owner) { RecordStandInCall("AddChronologyAcquaintance", owner); }
void AddChronologyFriendship50(uint32_t owner) { RecordStandInCall("AddChronologyFriendship50", owner); }
void AddChronologyFriendship100(uint32_t owner) { RecordStandInCall("AddChronologyFriendship100", owner); }
