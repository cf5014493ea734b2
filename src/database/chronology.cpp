/*
 * Keeps the player's history in one memory block that is saved and loaded as a whole: a list of
 * dated text entries, a word of milestone bits, and a slot for each owner the player has come to
 * know. The writers at the end pick a message number and its arguments; the message is formatted
 * into text and appended to the list with the current month and year. Milestone bits and owner
 * slots are separate from the list: setting one adds no entry, and adding an entry sets none. The
 * block must be allocated first; until then, reads give empty results and writes do nothing.
 */
#include "database/chronology.h"

#include <cstring>

#include "database/calendar.h"
#include "database/farms.h"
#include "database/layer_hooks.h"
#include "database/owners.h"
#include "database/person_names.h"

MemoryBlock g_ChronologyMem;
TableBlock g_Chronology(g_ChronologyMem, kChronologySize);

void AllocChronology() { g_Chronology.Alloc(); }
void FreeChronology() { g_Chronology.Free(); }
void LoadChronologyImage(const void* source) { g_Chronology.LoadImage(source); }
void* SaveChronologyImage(void* destination) { return g_Chronology.SaveImage(destination); }

// ---- Entries ------------------------------------------------------------------------------------------

namespace {

// An entry starts with a two-byte date, followed by the text and then one flag byte at 69, which
// leaves 67 bytes for the text.
constexpr uint32_t kEntryText = 2;
constexpr uint32_t kEntryFlags = 69;
// Sits just above the three low bits, which hold the entry's kind.
constexpr uint8_t kEntryUsed = 1 << 3;
// Lies above the ten year bits and four month bits of the date word. It is set on every entry
// written here, and the year and month getters mask it out.
constexpr uint16_t kDateMark = 1 << 14;

ChronologyEntry* Entries()
{
    return reinterpret_cast<ChronologyEntry*>(g_Chronology.Data());
}

}  // namespace

int AddChronologyEntry(const char* text, uint32_t kind)
{
    ChronologyEntry* entries = Entries();
    const uint32_t month = GetCurrentMonth();
    // All refusals come before the list is touched, so a text that is too long never pushes out
    // the oldest entry.
    if (!entries || !text || StrLen(text) >= kChronologyTextSize || month > 11) return 0;
    uint32_t k = 0;
    while (k < kChronologyEntries && (entries[k].bytes[kEntryFlags] & kEntryUsed)) ++k;
    // Entries are filled from the front without gaps. When the list is full, the oldest one is
    // dropped and the rest move down by one, which needs memmove because source and destination
    // overlap.
    if (k == kChronologyEntries) {
        std::memmove(&entries[0], &entries[1], (kChronologyEntries - 1) * sizeof(ChronologyEntry));
        k = kChronologyEntries - 1;
    }
    ChronologyEntry& e = entries[k];
    std::memset(e.bytes, 0, sizeof e.bytes);
    // Only the last three digits of the year are kept, since they must fit in ten bits. Year 2015
    // and month 4 give 15 + 4096 + 16384 = 20495, and reading it back yields year 15.
    WriteUnaligned<uint16_t>(e.bytes, 0, uint16_t(GetGameYearMod10000() % 1000 | month << 10 | kDateMark));
    // Copies no terminator; the bytes after the text are already zero from the memset.
    std::memcpy(e.bytes + kEntryText, text, StrLen(text));
    // Only three bits of the kind survive, so a kind of 9 would be stored as 1.
    e.bytes[kEntryFlags] = uint8_t((kind & 7) | kEntryUsed);
    return 1;
}

const ChronologyEntry* GetChronologyEntry(uint32_t k)
{
    static const ChronologyEntry kEmpty{};
    const ChronologyEntry* entries = Entries();
    if (!entries) return &kEmpty;
    // An index past the end gives the first entry, not an empty one, so callers should stay within
    // the count. The pointer refers to the live list, and its content changes when a full list
    // moves down.
    return &entries[k < kChronologyEntries ? k : 0];
}

uint32_t CountChronologyEntries()
{
    // The bound has to be tested before fetching the entry, because an index past the end would be
    // answered with entry 0.
    uint32_t n = 0;
    while (n < kChronologyEntries && IsChronologyEntryUsed(GetChronologyEntry(n))) ++n;
    return n;
}

int IsChronologyEntryUsed(const ChronologyEntry* entry) { return entry->bytes[kEntryFlags] & kEntryUsed ? 1 : 0; }
uint32_t GetChronologyEntryKind(const ChronologyEntry* entry) { return entry->bytes[kEntryFlags] & 7; }
uint32_t GetChronologyEntryYear(const ChronologyEntry* entry) { return ReadUnaligned<uint16_t>(entry->bytes, 0) & 0x3FF; }
uint32_t GetChronologyEntryMonth(const ChronologyEntry* entry)
{
    return ReadUnaligned<uint16_t>(entry->bytes, 0) >> 10 & 0xF;
}

const char* GetChronologyEntryText(const ChronologyEntry* entry)
{
    // The four buffers are used in turn, so up to four returned texts can be in use together; a
    // fifth call overwrites the first. The extra byte holds a terminator even if the stored text
    // fills its whole field.
    static char buffers[4][kChronologyTextSize + 1];
    static uint32_t next = 0;
    char* text = buffers[next++ % 4];
    std::memcpy(text, entry->bytes + kEntryText, kChronologyTextSize);
    text[kChronologyTextSize] = 0;
    return text;
}

// ---- Milestones --------------------------------------------------------------------------------------

int IsChronologyMilestoneDone(uint32_t k)
{
    if (k >= kChronologyMilestones || !g_Chronology.Data()) return 0;
    // One bit per milestone in a 16-bit word: milestone 3 is the bit with value 8.
    return (ReadUnaligned<uint16_t>(g_Chronology.Data(), kChronologyMilestoneOffset) >> k) & 1;
}

void SetChronologyMilestoneDone(uint32_t k)
{
    if (k >= kChronologyMilestones || !g_Chronology.Data()) return;
    const uint16_t flags = ReadUnaligned<uint16_t>(g_Chronology.Data(), kChronologyMilestoneOffset);
    // Writes the old bits back with the new one added, so setting a milestone twice is harmless.
    WriteUnaligned<uint16_t>(g_Chronology.Data(), kChronologyMilestoneOffset, uint16_t(flags | (1u << k)));
}

// ---- Owner slots ---------------------------------------------------------------------------------------

namespace {

// An owner slot: the owner's id (238 empty), the full name, and the flag byte.
constexpr uint32_t kOwnerSlotSize = 20;
constexpr uint32_t kOwnerSlotName = 2;
constexpr uint32_t kOwnerSlotFlags = 19;
// The first three bits are reached in this order, one per recording. kSlotFilled tells a slot in
// use from a cleared one.
constexpr uint8_t kAcquainted = 1 << 0, kFriendship50 = 1 << 1, kFriendship100 = 1 << 2, kSlotFilled = 1 << 3;

uint8_t* OwnerSlot(uint32_t owner)
{
    // The owner id is the slot index, so owner 3 starts 60 bytes into the slot area. Owners
    // without a slot and an unallocated block both give null, which the callers test for.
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
    uint8_t* slot = OwnerSlot(owner);
    if (!slot) return;
    std::memset(slot, 0, kOwnerSlotSize);
    // Must follow the memset, which would otherwise leave id 0, a valid owner number. The cleared
    // flags let the next recording fill the slot afresh.
    WriteUnaligned<uint16_t>(slot, 0, kOwnerNone);
}

void RecordOwnerAcquaintance(uint32_t owner)
{
    uint8_t* slot = OwnerSlot(owner);
    if (!slot) return;
    uint8_t& flags = slot[kOwnerSlotFlags];
    // Each call advances the slot by one stage: the first stores id, name and acquaintance, the
    // second the 50 mark, the third the 100 mark, and later calls change nothing. The friendship
    // value itself is not looked at here, so the caller must call at the right moments.
    if (!(flags & kSlotFilled)) {
        WriteUnaligned<uint16_t>(slot, 0, uint16_t(owner));
        const char* name = GetOwnerFullName(owner);
        std::memset(slot + kOwnerSlotName, 0, kPackedReadingFieldSize);
        // A name that does not fit leaves the field empty instead of being cut in the middle of a
        // character. The copy is made only at the first recording and does not follow later
        // changes.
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

const char* GetOwnerSlotName(uint32_t owner)
{
    // One shared buffer: the next call overwrites the returned name. The owner's copied name is
    // returned, or an empty string if there is no slot.
    static char name[kPackedReadingFieldSize + 1];
    const uint8_t* slot = OwnerSlot(owner);
    std::memset(name, 0, sizeof name);
    if (slot) std::memcpy(name, slot + kOwnerSlotName, kPackedReadingFieldSize);
    return name;
}

// ---- Writing an entry ------------------------------------------------------------------------------------

int AddChronologyMessageArgs(uint32_t message, uint32_t kind, std::initializer_list<FormatArg> args)
{
    // The one text buffer of the writers.
    static char text[1024];
    FormatArgs list(args.begin(), uint32_t(args.size()));
    FormatToBufferArgs(text, sizeof text, GetMessageText(message), list);
    // A formatted message can be longer than an entry allows; the 0 returned in that case is
    // passed on to the caller.
    return AddChronologyEntry(text, kind);
}

const char* GetChronologyOwnerText(uint32_t owner)
{
    // Shared between calls, so use or copy the result before asking for another owner.
    static char text[40];
    if (HasOwnerCompanyName(owner))
        FormatToBuffer(text, "%s", GetOwnerCompanyName(owner));
    else
        FormatToBuffer(text, "%s氏", GetOwnerFullName(owner));
    return text;
}

// ---- The writers of the player, the club and the farm -------------------------------------------------

namespace {

const char* ClubName()
{
    // Unlike GetChronologyOwnerText, this adds no suffix to a personal name.
    return HasOwnerCompanyName(kPlayerClubOwner) ? GetOwnerCompanyName(kPlayerClubOwner)
                                                 : GetOwnerFullName(kPlayerClubOwner);
}

// With its suffix, as the founding's entry names it: "山田" alone reads as a place.
const char* PlayerFarmName() { return GetFarmNameWithShortSuffix(kPlayerFarm); }

}  // namespace

// This and the writers below ignore the result, so a refused entry goes unnoticed. They also check
// no milestone or owner flag: calling one twice adds two entries, and it is up to the caller to
// prevent that.
void AddChronologyG1Flag() { AddChronologyMessage(34000, 0); }
void AddChronologyOverseasG1Flag() { AddChronologyMessage(34001, 0); }
void AddChronologyRegionalFlags() { AddChronologyMessage(34002, 0); }
void AddChronologyHundredthWin() { AddChronologyMessage(34003, 0); }
void AddChronologyThousandthWin(uint32_t thousands) { AddChronologyMessage(34004, 0, thousands); }
void AddChronologyWhiteFoal() { AddChronologyMessage(34020, 0, PlayerFarmName()); }
void AddChronologyFirstFoal() { AddChronologyMessage(34021, 0, PlayerFarmName()); }
void AddChronologyTopTenBreeder() { AddChronologyMessage(34022, 0, PlayerFarmName()); }
void AddChronologyMoneyMilestone() { AddChronologyMessage(34030, 0); }
void AddChronologyMoneyAbove10000000() { AddChronologyMessage(34031, 0); }
void AddChronologyFameAbove5000() { AddChronologyMessage(34032, 0); }
void AddChronologyFameAbove10000() { AddChronologyMessage(34033, 0); }
void AddChronologyFameAbove30000() { AddChronologyMessage(34034, 0); }
void AddChronologyClubFounded() { AddChronologyMessage(34035, 0, ClubName()); }
// Takes the name from the owner table, as the next two do, not from the copy in the owner slot, so
// it does not depend on RecordOwnerAcquaintance having run.
void AddChronologyAcquaintance(uint32_t owner) { AddChronologyMessage(34036, 0, GetOwnerFullName(owner)); }
void AddChronologyFriendship50(uint32_t owner) { AddChronologyMessage(34037, 0, GetOwnerFullName(owner)); }
void AddChronologyFriendship100(uint32_t owner) { AddChronologyMessage(34038, 0, GetOwnerFullName(owner)); }
void AddChronologyFarmFounded()
{
    // The arguments go in the order the message uses them: first the location, then the farm's
    // name.
    AddChronologyMessage(34043, 0, GetFarmLocationName(kPlayerFarm), GetFarmNameWithShortSuffix(kPlayerFarm));
}
void AddChronologyFacilityBuilt(const char* facility) { AddChronologyMessage(34044, 0, PlayerFarmName(), facility); }
void AddChronologyFacilityExtended(const char* facility)
{
    AddChronologyMessage(34045, 0, PlayerFarmName(), facility);
}
