/*
 * Maps a race code and a number of years ago to one record of the results block, and reads or
 * writes that record's fields. Reads go through GetResultRecord and fall back to a cleared record,
 * while writes go through RecordAt and are dropped when there is no record. The year slot depends
 * on the current game year, so changing the year changes which results every accessor sees.
 * Finishing times are stored as offsets and become full times only with the standard times looked
 * up at the end.
 */
#include "database/race_results.h"

#include <cstring>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/world_tables.h"
#include "framework/file.h"

// Stops the build when the calendar's occurrence count or kResultSize drifts from the archive's
// layout, since the record offsets and the whole-file read below rest on these numbers.
static_assert(kResultRecords == kRaceOccurrences && kResultFileSize == kResultSize);


namespace {

// What an invalid code reads: a cleared record that no write reaches.
const uint8_t* ClearedRecord()
{
    // Built once, on the first call. The constructor is needed because zeroed bytes would read as
    // horse 0 and jockey 0, not as none.
    static const struct Cleared {
        uint8_t bytes[kResultRecordSize];
        Cleared() { ClearResultRecordBytes(bytes); }
    } cleared;
    return cleared.bytes;
}

uint8_t* RecordAt(uint16_t code, uint32_t yearsAgo)
{
    const uint32_t index = ResultIndex(code);
    uint8_t* block = g_Results.Data();
    // Null stands for both a code without an occurrence and a block not yet there; Read and Write
    // each handle it in their own way.
    if (index >= kResultRecords || !block) return nullptr;
    // Slot 2 and index 100 give 2 x 1,008,800 + 100 x 200 = byte 2,037,600.
    return block + GetResultYearSlot(yearsAgo) * kResultSlotSize + index * kResultRecordSize;
}

// A finisher's or the race's value read, or written, through the record's own rules.
template <typename Get>
auto Read(uint16_t code, uint32_t k, Get get)
{
    return get(GetResultRecord(code, k));
}
template <typename Put>
void Write(uint16_t code, uint32_t k, Put put)
{
    // For a null record put is not called at all, which keeps the shared cleared record unchanged.
    if (uint8_t* r = RecordAt(code, k)) put(r);
}

}  // namespace

uint32_t GetResultYearSlot(uint32_t yearsAgo)
{
    const uint32_t k = yearsAgo < kResultYears - 1 ? yearsAgo : kResultYears - 1;
    // kResultYears is added before subtracting so that the unsigned value cannot wrap below 0. In
    // year 8 this year's results are in slot (0 + 6 - 2) % 6 = 4; in year 9 the same slot is found
    // for one year ago, (1 + 6 - 3) % 6 = 4.
    return (k + kResultYears - GetGameYear() % kResultYears) % kResultYears;
}

void SetGameYearKeepingResults(uint32_t year)
{
    uint32_t from[kResultYears];
    // The old slots must be noted before the counter changes, because GetResultYearSlot reads the
    // current game year.
    for (uint32_t k = 0; k < kResultYears; ++k) from[k] = GetResultYearSlot(k);
    SetGameYearCounter(year);
    uint8_t* block = g_Results.Data();
    bool same = true;
    for (uint32_t k = 0; k < kResultYears; ++k) same = same && from[k] == GetResultYearSlot(k);
    // The new year is already set here; only the move is skipped, as when the years differ by a
    // multiple of 6.
    if (!block || same) return;
    // The slots trade places, so copying within the block would overwrite years still to be moved.
    // From year 0 to year 1, this year's results go from slot 0 to slot 5 and last year's from
    // slot 1 to slot 0.
    const std::vector<uint8_t> before(block, block + kResultFileSize);
    for (uint32_t k = 0; k < kResultYears; ++k)
        std::memcpy(block + size_t(GetResultYearSlot(k)) * kResultSlotSize, before.data() + size_t(from[k]) * kResultSlotSize,
                    kResultSlotSize);
}

void ReadResultFile()
{
    uint8_t* block = g_Results.Data();
    if (!block) return;
    File file;
    // The size is checked before the read, so a file of another size never overwrites the block.
    if (!file.bOpen(kResultFileName, File::kModeRead) || file.GetSize() != kResultFileSize ||
        file.Read(block, kResultFileSize) != kResultFileSize)
        FatalFileOpenError();
}

const uint8_t* GetResultRecord(uint16_t code, uint32_t yearsAgo)
{
    const uint8_t* r = RecordAt(code, yearsAgo);
    return r ? r : ClearedRecord();
}

uint8_t* GetResultRecordForWrite(uint16_t code, uint32_t yearsAgo) { return RecordAt(code, yearsAgo); }

void ClearResultRecord(uint16_t code, uint32_t yearsAgo)
{
    Write(code, yearsAgo, [](uint8_t* r) { ClearResultRecordBytes(r); });
}

namespace rr = result_record;

// The finisher accessors leave the range of i and the limits of a value to the rr functions; here
// only the record is chosen.
uint32_t GetResultHorse(uint16_t code, uint32_t i, uint32_t k) { return Read(code, k, [i](const uint8_t* r) { return rr::Horse(r, i); }); }
void SetResultHorse(uint16_t code, uint32_t i, uint32_t k, uint32_t v) { Write(code, k, [=](uint8_t* r) { rr::SetHorse(r, i, v); }); }
uint32_t GetResultPrevRace(uint16_t code, uint32_t i, uint32_t k) { return Read(code, k, [i](const uint8_t* r) { return rr::PrevRace(r, i); }); }
void SetResultPrevRace(uint16_t code, uint32_t i, uint32_t k, uint32_t v) { Write(code, k, [=](uint8_t* r) { rr::SetPrevRace(r, i, v); }); }
uint32_t GetResultJockey(uint16_t code, uint32_t i, uint32_t k) { return Read(code, k, [i](const uint8_t* r) { return rr::Jockey(r, i); }); }
void SetResultJockey(uint16_t code, uint32_t i, uint32_t k, uint32_t v) { Write(code, k, [=](uint8_t* r) { rr::SetJockey(r, i, v); }); }
int32_t GetResultTimeOffset(uint16_t code, uint32_t i, uint32_t k) { return Read(code, k, [i](const uint8_t* r) { return rr::TimeOffset(r, i); }); }
void SetResultTimeOffset(uint16_t code, uint32_t i, uint32_t k, int32_t v) { Write(code, k, [=](uint8_t* r) { rr::SetTimeOffset(r, i, v); }); }

int32_t GetResultTime(uint16_t code, uint32_t i, uint32_t k)
{
    const int32_t offset = GetResultTimeOffset(code, i, k);
    // Both marks of a missing time are caught before adding: -1 for a place above 17 and 255 from
    // a cleared record. Otherwise a standard of 884 with offset 15 gives 899, or 1:29.9.
    if (offset < 0 || uint32_t(offset) == kResultTimeNone) return -1;
    const int32_t standard = GetRaceCodeStandardTime(code);
    return standard < 0 ? -1 : standard + offset;
}

// Also true when the runner has an offset but the race has no standard time.
int IsResultTimeMissing(uint16_t code, uint32_t i, uint32_t k) { return GetResultTime(code, i, k) == -1; }

uint32_t GetResultBodyWeight(uint16_t code, uint32_t i, uint32_t k) { return Read(code, k, [i](const uint8_t* r) { return rr::BodyWeight(r, i); }); }
void SetResultBodyWeight(uint16_t code, uint32_t i, uint32_t k, uint32_t v) { Write(code, k, [=](uint8_t* r) { rr::SetBodyWeight(r, i, v); }); }
uint32_t GetResultCarriedWeight(uint16_t code, uint32_t i, uint32_t k) { return Read(code, k, [i](const uint8_t* r) { return rr::CarriedWeight(r, i); }); }
void SetResultCarriedWeight(uint16_t code, uint32_t i, uint32_t k, uint32_t v) { Write(code, k, [=](uint8_t* r) { rr::SetCarriedWeight(r, i, v); }); }
uint32_t GetResultPositionGroup(uint16_t code, uint32_t i, uint32_t k) { return Read(code, k, [i](const uint8_t* r) { return rr::PositionGroup(r, i); }); }
void SetResultPositionGroup(uint16_t code, uint32_t i, uint32_t k, uint32_t v) { Write(code, k, [=](uint8_t* r) { rr::SetPositionGroup(r, i, v); }); }
uint32_t GetResultHorseNumber(uint16_t code, uint32_t i, uint32_t k) { return Read(code, k, [i](const uint8_t* r) { return rr::HorseNumber(r, i); }); }
void SetResultHorseNumber(uint16_t code, uint32_t i, uint32_t k, uint32_t v) { Write(code, k, [=](uint8_t* r) { rr::SetHorseNumber(r, i, v); }); }
uint32_t GetResultPopularity(uint16_t code, uint32_t i, uint32_t k) { return Read(code, k, [i](const uint8_t* r) { return rr::Popularity(r, i); }); }
void SetResultPopularity(uint16_t code, uint32_t i, uint32_t k, uint32_t v) { Write(code, k, [=](uint8_t* r) { rr::SetPopularity(r, i, v); }); }

uint32_t GetResultBracket(uint16_t code, uint32_t i, uint32_t k)
{
    // Needed because HorseNumber gives 17 for a place out of range, which in a field of 18 would
    // come out as bracket 7.
    if (i >= kResultPlaces) return 1;
    const uint8_t* r = GetResultRecord(code, k);
    // Among 13 runners, horse number 2 falls in bracket 2 and number 5 in bracket 3 + (5 - 3) / 2
    // = 4.
    return BracketOfHorseNumber(rr::Runners(r), rr::HorseNumber(r, i));
}

uint32_t GetResultGoing(uint16_t code, uint32_t k) { return Read(code, k, rr::Going); }
void SetResultGoing(uint16_t code, uint32_t k, uint32_t v) { Write(code, k, [v](uint8_t* r) { rr::SetGoing(r, v); }); }
uint32_t GetResultRunnerCount(uint16_t code, uint32_t k) { return Read(code, k, rr::Runners); }
// A count outside 5..18 is stored as 0, which makes IsResultEmpty true for the race.
void SetResultRunnerCount(uint16_t code, uint32_t k, uint32_t v) { Write(code, k, [v](uint8_t* r) { rr::SetRunners(r, v); }); }
uint32_t GetResultMargin(uint16_t code, uint32_t k) { return Read(code, k, rr::Margin); }
void SetResultMargin(uint16_t code, uint32_t k, uint32_t v) { Write(code, k, [v](uint8_t* r) { rr::SetMargin(r, v); }); }
uint32_t GetResultWeather(uint16_t code, uint32_t k) { return Read(code, k, rr::Weather); }
void SetResultWeather(uint16_t code, uint32_t k, uint32_t v) { Write(code, k, [v](uint8_t* r) { rr::SetWeather(r, v); }); }

// A horse of 10000 or more gives 18 without a search; it would otherwise match the first unfilled
// place.
uint32_t FindResultPlace(uint16_t code, uint32_t horse, uint32_t k)
{
    return Read(code, k, [horse](const uint8_t* r) { return rr::PlaceOf(r, horse); });
}

// Only the runner count decides, so a record with horses written but no count set still reads as
// empty.
int IsResultEmpty(uint16_t code, uint32_t k) { return GetResultRunnerCount(code, k) == 0; }

// ---- Standard times ---------------------------------------------------------------------------------

uint32_t GetStandardTime(uint32_t area, uint32_t surface, uint32_t distanceIndex, uint8_t* out)
{
    const bool inTable = area < kStandardTimeAreas && surface <= 1 && distanceIndex < 28;
    const uint32_t t = inTable ? kStandardTimes[area][surface][distanceIndex] : kStandardTimes[0][0][0];
    // An entry of 884 splits into 1, 28 and 4. The digits are written for a 0xFFFF entry too, so
    // the return value must be tested before out is used.
    if (out) {
        out[0] = uint8_t(t / 600);
        out[1] = uint8_t(t % 600 / 10);
        out[2] = uint8_t(t % 10);
    }
    return t;
}

uint32_t GetTrackStandardTime(uint32_t track, uint32_t surface, uint32_t distanceIndex, uint8_t* out)
{
    const uint32_t area = CountryToArea(GetTrackCountry(track));
    return GetStandardTime(area < 2 ? area : 2, surface, distanceIndex, out);
}

int32_t GetRaceCodeStandardTime(uint16_t code, uint8_t* out)
{
    const uint16_t id = RaceCodeToIndex(code);
    if (!IsRaceCodeValid(code) || id >= kRaceCount) return -1;
    const uint32_t t = GetTrackStandardTime(GetRaceCodeTrack(code), GetRaceSurface(id), GetRaceDistanceIndex(id), out);
    // Turns the table's 0xFFFF into -1 so that callers need only a sign test. In this case out has
    // been written, while the return above leaves it untouched.
    return t == kStandardTimeNone ? -1 : int32_t(t);
}
