// Two small saved tables of the race side of the world.
//
// The record table (g_JapanRecordDataMem, 4,416 bytes) holds the fastest time at each distance
// and surface: 11 groups of 25 distance slots, group 0 the Japan records and groups 1..10 the
// course records of the ten central tracks, and one trailing record that no lookup reaches.
// A record is the holder's name in the name code, the time as an offset above the slot's base
// time (255: no record, which can never be set), and the holder kind (3 the player's horse).
//
// The race rights (g_RaceRightMem, 114 bytes) are 57 horse ids in five lists: the horses with a
// priority entry into the big races of trial targets 1..3, 4..6 and 7, and the two lists of
// selected entrants of the invitation and fan-vote races. 10000 and above is an empty entry.
#pragma once

#include <cstdint>
#include <cstring>

#include "database/table.h"

inline constexpr const char* kJapanRecordFileName = "FRLDATAU.FRL";

inline constexpr uint32_t kRecordGroups = 11;
inline constexpr uint32_t kRecordSlots = 25;
inline constexpr uint32_t kRecordEntries = kRecordGroups * kRecordSlots;  // 275; 275 the trailing record
inline constexpr uint32_t kRecordSize = 16;
inline constexpr uint32_t kRecordNameBytes = 14;
inline constexpr uint32_t kRecordNoTime = 255;
inline constexpr uint32_t kRecordHolderOther = 2, kRecordHolderPlayer = 3;
inline constexpr uint16_t kRecordIndexNone = 0xFFFF;
inline constexpr uint32_t kRecordGroupNone = 11;
static_assert((kRecordEntries + 1) * kRecordSize == 4416);

inline constexpr Field kRecordTimeOffset = WordField(14, 1);
inline constexpr Field kRecordHolderKind = WordField(15, 1);

// The slots' distances (metres) and base times (tenths): 0..15 turf, 16..24 dirt.
inline constexpr uint16_t kRecordSlotMetres[kRecordSlots] = {1000, 1200, 1400, 1500, 1600, 1700, 1800, 2000, 2200,
                                                             2300, 2400, 2500, 2600, 3000, 3200, 3600, 1000, 1200,
                                                             1400, 1600, 1700, 1800, 2100, 2300, 2400};
inline constexpr uint16_t kRecordBaseTimes[kRecordSlots] = {535, 648, 763, 824, 884, 939,  999,  1120, 1243,
                                                            1305, 1368, 1431, 1495, 1755, 1888, 2160, 560, 678,
                                                            798, 920, 982, 1044, 1234, 1363, 1428};
inline constexpr uint32_t kFirstDirtRecordSlot = 16;

// The slot of a distance on a surface, matched by its hundreds of metres; 0xFFFF below 1000 m
// or for a distance the surface has no slot of.
constexpr uint32_t RecordSlotOfDistance(uint32_t metres, uint32_t surface)
{
    if (metres < 1000 || surface > 1) return kRecordIndexNone;
    const uint32_t first = surface ? kFirstDirtRecordSlot : 0, end = surface ? kRecordSlots : kFirstDirtRecordSlot;
    for (uint32_t s = first; s < end; ++s)
        if (kRecordSlotMetres[s] / 100 == metres / 100) return s;
    return kRecordIndexNone;
}

// The course-record group of a central track 0..9; 11 for any other track.
constexpr uint32_t RecordGroupOfTrack(uint32_t track)
{
    constexpr uint8_t kGroups[10] = {3, 10, 5, 9, 1, 2, 7, 6, 4, 8};
    return track < 10 ? kGroups[track] : kRecordGroupNone;
}

// A record's entry over its bytes, for the table and the world generator: the name (name code,
// at most 14 bytes, the rest zero), the holder kind and the offset.
inline void PutRecordEntry(uint8_t* r, const uint8_t* nameCode, uint32_t kind, uint32_t offset)
{
    std::memset(r, 0, kRecordNameBytes);
    for (uint32_t i = 0; i < kRecordNameBytes && nameCode[i]; ++i) r[i] = nameCode[i];
    WriteField(r, kRecordHolderKind, kind);
    WriteField(r, kRecordTimeOffset, offset);
}
// An entry without a record: no name, offset 255.
inline void PutNoRecordEntry(uint8_t* r)
{
    std::memset(r, 0, kRecordSize);
    WriteField(r, kRecordTimeOffset, kRecordNoTime);
}

// ---- Records ---------------------------------------------------------------------------------------

// FRLDATAU.FRL into the table at every new game. A file that is missing or not exactly the
// table's size ends the program through FatalFileOpenError.
void ReadJapanRecordFile();
// Index 275 and above give record 0.
const uint8_t* GetJapanRecordRecord(uint32_t index);
// The holder's name in one static buffer; empty when no record was ever stored.
const char* GetJapanRecordHolderName(uint32_t index);
// The slot's base time plus the offset (index mod 25; above 274 slot 24); 0xFFFF without a record.
uint32_t GetJapanRecordTime(uint32_t index);
int IsJapanRecordPlayers(uint32_t index);
// slot + group x 25; 275 when the distance has no slot.
uint32_t RecordIndexOf(uint32_t group, uint32_t metres, uint32_t surface);
// That index for a distance of at least 1000 m, a group up to 10 and an index below 275;
// otherwise 0xFFFF.
uint32_t FindRecordIndex(uint32_t group, uint32_t metres, uint32_t surface);
uint32_t FindTrackRecordIndex(uint32_t track, uint32_t metres, uint32_t surface);
// The Japan record of the distance exists and its offset is at least the given one (an entry
// without a record counts as reached).
int IsJapanRecordTimeReached(uint32_t metres, uint32_t surface, uint32_t timeOffset);
// Refused (0) for an index of 275 or more, a horse id of 10000 or more, an entry without a
// record and an offset not strictly below the stored one; else stores the horse's name, the
// holder kind and the offset (1).
int UpdateRecordEntry(uint32_t index, uint32_t horse, uint32_t timeOffset);
int UpdateJapanRecord(uint32_t metres, uint32_t surface, uint32_t horse, uint32_t timeOffset);
int UpdateTrackRecord(uint32_t track, uint32_t metres, uint32_t surface, uint32_t horse, uint32_t timeOffset);
// Slots 0..2 and 16..18: 1000 to 1400 metres on either surface.
int IsShortRecordSlot(uint32_t index);

// ---- Race rights ------------------------------------------------------------------------------------

inline constexpr uint32_t kRaceRightEntries = 57;
inline constexpr uint32_t kRaceRightLists = 5;
inline constexpr uint32_t kRaceRightEmpty = 10000;

uint32_t GetRaceRightEntry(uint32_t i);  // i of 57 or more: entry 0
void ClearTrialRightsA();
void ClearTrialRightsB();
void ClearTrialRightsC();
void ClearSelectedEntrants();
void ClearSelectedEntrantsB();
void ClearAllRaceRights();
// Ids above 9999 and horses already listed are not added; a full list takes nothing.
void AddTrialRightA(uint32_t horse);
void AddTrialRightB(uint32_t horse);
void AddTrialRightC(uint32_t horse);
void AddSelectedEntrant(uint32_t horse);
void AddSelectedEntrantB(uint32_t horse);
int HasTrialRightA(uint32_t horse);
int HasTrialRightB(uint32_t horse);
int HasTrialRightC(uint32_t horse);
int IsSelectedEntrant(uint32_t horse);
int IsSelectedEntrantB(uint32_t horse);
// The RaceId the list serves in the current week; 0xFFFF outside its weeks and above list 4.
uint16_t GetRaceRightListRace(uint32_t list);
// The trial target 1..7 the horse earns by finishing in the place of the race, else 0.
uint32_t GetTrialRight(uint32_t raceId, uint32_t place, uint32_t horse);
