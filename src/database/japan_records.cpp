/*
 * Keeps the record table and the race-right lists, both held as raw bytes in memory blocks. Record
 * lookups turn a distance, a surface and a group into one index, which then serves the readers and
 * UpdateRecordEntry; a failed lookup travels on as an index that is refused there. The race rights
 * are five stretches of one array of horse ids, handled by shared list helpers behind the named
 * functions. Without an allocated block the readers answer with empty values and the writers do
 * nothing.
 */
#include "database/japan_records.h"

#include "database/calendar.h"
#include "database/horse_names.h"
#include "database/name_index.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/world_tables.h"
#include "framework/file.h"

static_assert((kRecordEntries + 1) * kRecordSize == kJapanRecordDataSize);
static_assert(kRaceRightEntries * 2 == kRaceRightSize);

namespace {

// An index past the last group falls back to record 0, so readers need no range test of their own.
// A writer must test the index first, or it would overwrite record 0.
uint8_t* Entry(uint32_t index)
{
    uint8_t* block = g_JapanRecordData.Data();
    return block ? block + (index < kRecordEntries ? index : 0) * kRecordSize : nullptr;
}

uint32_t Offset(uint32_t index)
{
    const uint8_t* r = Entry(index);
    return r ? ReadField(r, kRecordTimeOffset) : kRecordNoTime;
}

}  // namespace

// ---- Records ------------------------------------------------------------------------------------------

void ReadJapanRecordFile()
{
    uint8_t* block = g_JapanRecordData.Data();
    if (!block) return;
    File file;
    // The size is compared before the read because the bytes go straight into the live table. A
    // read that still comes up short ends the program, so no game runs on half a table.
    if (!file.bOpen(kJapanRecordFileName, File::kModeRead) || file.GetSize() != kJapanRecordDataSize ||
        file.Read(block, kJapanRecordDataSize) != kJapanRecordDataSize)
        FatalFileOpenError();
}

const uint8_t* GetJapanRecordRecord(uint32_t index)
{
    // Without a block this zeroed record is returned, so callers can read fields with no null
    // test.
    static const uint8_t kNoBlock[kRecordSize] = {};
    const uint8_t* r = Entry(index);
    return r ? r : kNoBlock;
}

const char* GetJapanRecordHolderName(uint32_t index)
{
    // Each name code reads as at most two bytes of Shift-JIS.
    static char name[2 * kRecordNameBytes + 1];
    // Successive calls share the buffer, so a name must be used or copied before the next one is
    // asked for.
    DecodeNameCode(GetJapanRecordRecord(index), kRecordNameBytes, name, sizeof name);
    return name;
}

uint32_t GetJapanRecordTime(uint32_t index)
{
    const uint32_t offset = Offset(index);
    if (offset == kRecordNoTime) return 0xFFFF;
    // Index 30 is slot 5 of group 1, 1700 m on turf: base 939 plus a stored offset of 12 gives 951
    // tenths, or 95.1 seconds. The base depends on the slot alone, so the groups differ in their
    // offsets.
    return kRecordBaseTimes[index < kRecordEntries ? index % kRecordSlots : kRecordSlots - 1] + offset;
}

int IsJapanRecordPlayers(uint32_t index) { return ReadField(GetJapanRecordRecord(index), kRecordHolderKind) == kRecordHolderPlayer; }

uint32_t RecordIndexOf(uint32_t group, uint32_t metres, uint32_t surface)
{
    // For 1600 m on turf in group 2 the slot is 4 and the index 4 + 2 * 25 = 54. A distance
    // without a slot gives kRecordEntries, one past the last index, which FindRecordIndex turns
    // into kRecordIndexNone.
    const uint32_t slot = RecordSlotOfDistance(metres, surface);
    return slot == kRecordIndexNone ? kRecordEntries : slot + group * kRecordSlots;
}

uint32_t FindRecordIndex(uint32_t group, uint32_t metres, uint32_t surface)
{
    if (metres < 1000 || group >= kRecordGroups) return kRecordIndexNone;
    const uint32_t index = RecordIndexOf(group, metres, surface);
    return index < kRecordEntries ? index : kRecordIndexNone;
}

uint32_t FindTrackRecordIndex(uint32_t track, uint32_t metres, uint32_t surface)
{
    // Track 0 at 1200 m on dirt is group 3 and slot 17, so index 92. A track outside the central
    // ten arrives as group 11 and is refused by the group test.
    return FindRecordIndex(RecordGroupOfTrack(track), metres, surface);
}

int IsJapanRecordTimeReached(uint32_t metres, uint32_t surface, uint32_t timeOffset)
{
    const uint32_t index = FindRecordIndex(0, metres, surface);
    // An equal time counts as reached, while UpdateRecordEntry wants a strictly lower offset: a
    // horse that ties the record passes here and still does not replace the holder.
    return index != kRecordIndexNone && Offset(index) >= timeOffset;
}

int UpdateRecordEntry(uint32_t index, uint32_t horse, uint32_t timeOffset)
{
    // The index is tested before Entry can turn it into record 0. This also absorbs the
    // kRecordIndexNone that the two callers below may pass on unchecked.
    uint8_t* r = index < kRecordEntries ? Entry(index) : nullptr;
    if (!r || horse >= kRaceHorseNone) return 0;
    const uint32_t stored = ReadField(r, kRecordTimeOffset);
    if (stored == kRecordNoTime || timeOffset >= stored) return 0;
    // One byte longer than a stored name, which leaves room for a closing zero, the mark at which
    // PutRecordEntry stops copying.
    uint8_t code[kRecordNameBytes + 1];
    EncodeNameText(GetRaceHorseName(horse, 0), code, sizeof code);
    PutRecordEntry(r, code, IsPlayerHorse(horse) ? kRecordHolderPlayer : kRecordHolderOther, timeOffset);
    return 1;
}

int UpdateJapanRecord(uint32_t metres, uint32_t surface, uint32_t horse, uint32_t timeOffset)
{
    return UpdateRecordEntry(FindRecordIndex(0, metres, surface), horse, timeOffset);
}

int UpdateTrackRecord(uint32_t track, uint32_t metres, uint32_t surface, uint32_t horse, uint32_t timeOffset)
{
    return UpdateRecordEntry(FindTrackRecordIndex(track, metres, surface), horse, timeOffset);
}

int IsShortRecordSlot(uint32_t index)
{
    // The remainder drops the group, so index 41 (group 1, slot 16) counts as short just as index
    // 16 does.
    const uint32_t slot = index % kRecordSlots;
    return slot <= 2 || (slot >= kFirstDirtRecordSlot && slot <= kFirstDirtRecordSlot + 2);
}

void AddRecordHolderNamesToIndex(TakenNameSink add)
{
    // An entry with a time but an empty name is skipped as well. The name given to add lies in the
    // shared static buffer and is overwritten by the next one.
    for (uint32_t index = 0; index < kRecordEntries; ++index)
        if (Offset(index) != kRecordNoTime && GetJapanRecordRecord(index)[0]) add(GetJapanRecordHolderName(index));
}

// ---- Race rights ---------------------------------------------------------------------------------------

namespace {

struct RightList {
    uint32_t first, count;
};
// Each list starts where the one before it ends, and the last ends at 39 + 18 = 57,
// kRaceRightEntries. Changing one length moves the starts after it.
constexpr RightList kRightLists[kRaceRightLists] = {{0, 9}, {9, 9}, {18, 3}, {21, 18}, {39, 18}};

uint8_t* Rights() { return g_RaceRights.Data(); }

void SetRight(uint32_t i, uint32_t horse)
{
    if (uint8_t* r = Rights()) WriteUnaligned<uint16_t>(r, 2 * i, uint16_t(horse));
}

void ClearList(uint32_t list)
{
    for (uint32_t i = 0; i < kRightLists[list].count; ++i) SetRight(kRightLists[list].first + i, kRaceRightEmpty);
}

int InList(uint32_t list, uint32_t horse)
{
    // An emptied entry holds kRaceRightEmpty, so without this test a search for that value would
    // find a match.
    if (horse >= kRaceRightEmpty) return 0;
    for (uint32_t i = 0; i < kRightLists[list].count; ++i)
        if (GetRaceRightEntry(kRightLists[list].first + i) == horse) return 1;
    return 0;
}

void AddToList(uint32_t list, uint32_t horse)
{
    if (horse >= kRaceRightEmpty || InList(list, horse)) return;
    for (uint32_t i = 0; i < kRightLists[list].count; ++i) {
        const uint32_t entry = kRightLists[list].first + i;
        // The first empty entry is taken, so the order within a list is the order of adding. In a
        // full list the loop ends and the horse is dropped without a signal to the caller.
        if (GetRaceRightEntry(entry) >= kRaceRightEmpty) return SetRight(entry, horse);
    }
}

}  // namespace

uint32_t GetRaceRightEntry(uint32_t i)
{
    const uint8_t* r = Rights();
    // Without a block each entry reads as empty, so the list searches above find nothing.
    return r ? ReadUnaligned<uint16_t>(r, 2 * (i < kRaceRightEntries ? i : 0)) : kRaceRightEmpty;
}

void ClearTrialRightsA() { ClearList(0); }
void ClearTrialRightsB() { ClearList(1); }
void ClearTrialRightsC() { ClearList(2); }
void ClearSelectedEntrants() { ClearList(3); }
void ClearSelectedEntrantsB() { ClearList(4); }

void ClearAllRaceRights()
{
    ClearTrialRightsA();
    ClearTrialRightsB();
    ClearTrialRightsC();
    ClearSelectedEntrants();
    ClearSelectedEntrantsB();
}

void AddTrialRightA(uint32_t horse) { AddToList(0, horse); }
void AddTrialRightB(uint32_t horse) { AddToList(1, horse); }
void AddTrialRightC(uint32_t horse) { AddToList(2, horse); }
void AddSelectedEntrant(uint32_t horse) { AddToList(3, horse); }
void AddSelectedEntrantB(uint32_t horse) { AddToList(4, horse); }
int HasTrialRightA(uint32_t horse) { return InList(0, horse); }
int HasTrialRightB(uint32_t horse) { return InList(1, horse); }
int HasTrialRightC(uint32_t horse) { return InList(2, horse); }
int IsSelectedEntrant(uint32_t horse) { return InList(3, horse); }
int IsSelectedEntrantB(uint32_t horse) { return InList(4, horse); }

uint16_t GetRaceRightListRace(uint32_t list)
{
    struct Served {
        uint8_t list, firstWeek, lastWeek;
        uint16_t race;
    };
    static constexpr Served kServed[] = {
        {0, 10, 15, 654}, {0, 16, 21, 751}, {0, 38, 42, 1009}, {1, 10, 14, 643}, {1, 15, 20, 742}, {1, 37, 41, 975},
        {2, 15, 18, 725}, {3, 23, 25, 828}, {3, 45, 47, 1059}, {3, 49, 51, 1123}, {4, 45, 47, 2010},
    };
    // Both ends of a window count, and the windows of one list do not overlap, so the order of the
    // rows is free. List 0 serves race 654 in week 15, race 751 in week 16 and none in week 30.
    const uint32_t week = GetCurrentWeekIndex();
    for (const Served& s : kServed)
        if (s.list == list && week >= s.firstWeek && week <= s.lastWeek) return s.race;
    return kRaceIdNone;
}

uint32_t GetTrialRight(uint32_t raceId, uint32_t place, uint32_t horse)
{
    if (raceId >= kRaceCount) return 0;
    const uint32_t target = GetRaceTrialTarget(raceId);
    if (target == 0) return 0;
    if (IsForeignBredDomesticHorse(horse) && target < 6) return 0;
    if (GetRaceHorseClassEarnings(horse) == 0) return 0;
    const uint32_t raceClass = GetRaceClass(raceId);
    // The comparison below is strict and place starts at 0: in class 8 the places 0, 1 and 2 earn
    // the target and place 3 does not, while class 10 lets place 3 in too. Classes below 7 give
    // nothing.
    const uint32_t places = raceClass == 10 ? 4 : raceClass >= 8 ? 3 : raceClass == 7 ? 2 : 0;
    return place < places ? target : 0;
}
