// The weekly opening table of the race calendar and the meetings that follow from it.
#include <array>

#include "database/calendar.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"

namespace {

// Fills the unused places of kMeetingStarts, whose real entries are weeks of the year counted from
// 0.
constexpr uint32_t kNoMeeting = 255;

// The local circuit's meeting block of each week of the year.
constexpr uint8_t kLocalMeetingBlocks[kOpenWeeks] = {0,  0,  0,  0,  1,  1,  1,  1,  2,  3,  3,  3,  3,
                                                     4,  4,  4,  5,  5,  5,  5,  6,  6,  6,  7,  7,  7,
                                                     7,  8,  8,  8,  8,  9,  9,  9,  9,  10, 10, 10, 10,
                                                     11, 11, 11, 11, 12, 12, 12, 12, 13, 13, 13, 13, 14};

// The start weeks of the year's meetings of each central track.
constexpr uint8_t kMeetingStarts[10][5] = {
    {0, 4, 16, 40, 44},   {4, 28, 32, 255, 255}, {31, 35, 255, 255, 255}, {9, 20, 47, 255, 255},
    {4, 16, 20, 40, 44},  {0, 8, 12, 36, 48},    {16, 28, 32, 255, 255},  {23, 27, 255, 255, 255},
    {8, 12, 24, 36, 48},  {24, 39, 43, 255, 255},
};

// Thirteen periods of four weeks: period * 4 + week then runs from 0 to 51.
bool IsDate(uint32_t period, uint32_t week) { return period <= 12 && week <= 3; }

// What a week reads before the tables are there: no races.
const uint8_t* EmptyWeekRecord()
{
    // Built once on the first call and kept for the whole run, so the pointer stays valid. Each
    // 2-byte entry reads 0xFFFF.
    static const std::array<uint8_t, kOpenRecordSize> record = [] {
        std::array<uint8_t, kOpenRecordSize> r;
        r.fill(0xFF);
        return r;
    }();
    return record.data();
}

uint16_t OpenEntry(uint32_t weekOfYear, uint32_t entry)
{
    return uint16_t(ReadField(GetOpenWeekRecord(weekOfYear), FieldAt(kOpenEntry, 2, entry)));
}

// An entry at or above kRaceCount means an empty slot.
bool HoldsRace(uint32_t weekOfYear, uint32_t entry) { return OpenEntry(weekOfYear, entry) < kRaceCount; }

}  // namespace

int IsOpenSlotValid(uint32_t kind, uint32_t period, uint32_t week, uint32_t day, uint32_t number)
{
    if (kind >= kRaceKinds || !IsDate(period, week)) return 0;
    // The comparisons rely on the order of the kinds: those up to local have two days and numbers
    // 0..10, those after it up to European have numbers 0..14 and ignore the day.
    if (kind <= kRaceKindLocal) return day < 2 && number <= 10;
    if (kind <= kRaceKindEuropean) return number < 15;
    return 1;
}

const uint8_t* GetOpenWeekRecord(uint32_t weekOfYear)
{
    if (!g_RaceOpen.Data()) return EmptyWeekRecord();
    // A week past the end reads week 0, not an empty week, so callers check the date first.
    return g_RaceOpen.Data() + (weekOfYear < kOpenWeeks ? weekOfYear : 0) * kOpenRecordSize;
}

uint16_t GetOpenRaceId(uint32_t kind, uint32_t period, uint32_t week, uint32_t day, uint32_t number)
{
    if (!IsOpenSlotValid(kind, period, week, day, number)) return kRaceIdNone;
    // The slot may be empty, so a result other than kRaceIdNone still has to be compared with
    // kRaceCount.
    return OpenEntry(period * 4 + week, OpenEntryIndex(kind, day, number));
}

uint16_t MakeOpenRaceCode(uint32_t kind, uint32_t period, uint32_t week, uint32_t day, uint32_t number)
{
    if (GetOpenRaceId(kind, period, week, day, number) >= kRaceCount) return kRaceCodeNone;
    return MakeRaceCode(period, week, day, kind, number, 3);
}

uint32_t GetVenueTrack(uint32_t index)
{
    if (!g_RaceOpen.Data()) return kTrackNone;
    // The venue bytes lie in the same block as the week records, one row of kOpenWeeks per kind:
    // kind 1 in period 3, week 1 is at kOpenWeeks + 13. An index past the end reads byte 0.
    return g_RaceOpen.Data()[kVenueOffset + (index < kVenueBytes ? index : 0)];
}

uint32_t GetMeetingTrack(uint32_t kind, uint32_t period, uint32_t week, uint32_t day, uint32_t number)
{
    if (!IsOpenSlotValid(kind, period, week, day, number)) return kTrackNone;
    // For these kinds the track belongs to the whole week; day and number only have to be valid,
    // and the slot may be empty.
    if (kind <= kRaceKindLocal) return GetVenueTrack(kind * kOpenWeeks + period * 4 + week);
    // An empty slot reads the unused record, whose track is none.
    return GetRaceTrack(GetOpenRaceId(kind, period, week, day, number));
}

uint32_t GetRaceCodeTrack(uint16_t code)
{
    // The decoded parts pass the slot test again, so a code that describes no valid slot gives
    // kTrackNone.
    return GetMeetingTrack(GetRaceCodeKind(code), GetRaceCodePeriod(code), GetRaceCodeWeek(code),
                           GetRaceCodeDay(code), GetRaceCodeNumber(code));
}

int HasRacesOfKind(uint32_t kind, uint32_t period, uint32_t week)
{
    if (kind >= kRaceKinds || !IsDate(period, week)) return 0;
    const uint32_t w = period * 4 + week;
    switch (kind) {
    case kRaceKindKanto:
    // Answered from the date alone, so this holds even before the tables are loaded.
    case kRaceKindKansai: return 1;
    // The local circuit races when its first Saturday slot holds a race.
    case kRaceKindLocal:
    case kRaceKindRegional: return HoldsRace(w, OpenEntryIndex(kind, 0, 0));
    default:
        // Looks at all 15 numbers because a race may stand in any slot; the first one found ends
        // the search.
        for (uint32_t number = 0; number < 15; ++number)
            if (HoldsRace(w, OpenEntryIndex(kind, 0, number))) return 1;
        return 0;
    }
}

uint32_t GetMeetingOrdinal(uint32_t kind, uint32_t period, uint32_t week)
{
    if (kind > kRaceKindLocal || !IsDate(period, week)) return 0;
    const uint32_t track = GetVenueTrack(kind * kOpenWeeks + period * 4 + week);
    // Counts the earlier periods in which one of the kinds up to local had this track in the same
    // week of the period. For period 3, week 1 the track of week 13 is compared with weeks 1, 5
    // and 9. The first meeting gives 0.
    uint32_t count = 0;
    for (uint32_t p = 0; p < period; ++p)
        for (uint32_t k = 0; k <= kRaceKindLocal; ++k)
            count += GetVenueTrack(k * kOpenWeeks + p * 4 + week) == track;
    return count;
}

uint32_t GetLocalMeetingBlock(uint32_t period, uint32_t week)
{
    // An invalid date gives 0, which is also the number of the first block.
    return IsDate(period, week) ? kLocalMeetingBlocks[period * 4 + week] : 0;
}

uint32_t GetMeetingWeek(uint32_t kind, uint32_t period, uint32_t week)
{
    if (kind != kRaceKindLocal || !IsDate(period, week)) return week;
    const uint32_t w = period * 4 + week;
    // Counts the weeks left in the block, this one included. Week 9 opens a block of four, so same
    // = 4 and the result is 0. Week 13 opens a block of three and gives 1, and the single week 8
    // gives 3: shorter blocks start late but still end on 3.
    uint32_t same = 0;
    while (same < 4 && w + same < kOpenWeeks && kLocalMeetingBlocks[w + same] == kLocalMeetingBlocks[w]) ++same;
    return 4 - same;
}

int GetTrackMeetingStart(uint32_t track, uint32_t meeting, uint32_t offset, uint32_t* period, uint32_t* week)
{
    if (track >= std::size(kMeetingStarts) || meeting >= std::size(kMeetingStarts[0]) ||
        kMeetingStarts[track][meeting] == kNoMeeting)
        return 0;
    // The outputs are written only on success; after a 0 they keep their old values. Track 0,
    // meeting 2 starts in week 16, so offset 3 converts week 19.
    WeekIndexToPeriodWeek(kMeetingStarts[track][meeting] + offset, period, week);
    return 1;
}
