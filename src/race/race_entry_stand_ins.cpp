// Standing in until the entry table's own module is built: the clear and the recount record
// their calls; the two read-backs answer from the table as it stands.
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/stand_ins.h"
#include "framework/utility.h"
#include "race/race_entries.h"

void ClearRaceEntries() { RecordStandInCall("ClearRaceEntries"); }
void RecountRaceDeclaredCounts() { RecordStandInCall("RecountRaceDeclaredCounts"); }

uint32_t GetRaceEntryList(uint32_t slot, uint16_t* horses, uint16_t* jockeys)
{
    const uint8_t* block = g_RaceEntries.Data();
    if (slot >= kRaceEntrySlots || !block) return kRaceEntryPlaces;
    const uint8_t* r = block + slot * kRaceEntryRecordSize;
    uint32_t n = 0;
    for (uint32_t k = 0; k < kRaceEntryPlaces; ++k) {
        const uint16_t horse = ReadUnaligned<uint16_t>(r, 2 * k);
        if (horses) horses[k] = horse;
        if (jockeys) jockeys[k] = ReadUnaligned<uint16_t>(r, 2 * (kRaceEntryPlaces + k));
        if (horse >= kRaceEntryHorseEnd) break;
        ++n;
    }
    return n;
}

uint32_t GetEntrySlotRaceId(uint32_t slot)
{
    if (slot >= kRaceEntrySlots) return 0xFFFF;
    const uint32_t kind = slot < 66 ? slot / 22 : slot < 96 ? 3 + (slot - 66) / 15 : 5;
    const uint32_t day = slot < 66 ? (slot % 22) / 11 : 0;
    const uint32_t number = slot < 66 ? slot % 11 : slot < 96 ? (slot - 66) % 15 : 0;
    return GetOpenRaceId(kind, GetCurrentPeriod(), GetCurrentWeek(), day, number);
}
