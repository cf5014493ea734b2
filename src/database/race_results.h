// The results archive: the full result of every race of the current year and the five years
// before, in g_ResultMem: 6 year slots of 5,044 RaceResultRecords of 200 bytes. A race's record
// within a slot is its occurrence index of the year (ResultIndex); the slot of the results of k
// years ago at game year Y is (k - Y) mod 6, so that a year change finds last year's results
// where this year's were and reuses the slot of six years ago.
//
// Each finisher's previous-race link chains a horse's races: the archive is every horse's race
// history, walked from the horse's last race (race_history.h).
//
// The record's layout and the rules of its values are declared here once, as inline functions
// over a record's bytes: the accessors of the block use them, and so does the world generator
// that writes FRLDATA4.FRL. A race code that names no race reads a static cleared record, and
// writes to it change nothing.
#pragma once

#include <cstdint>

#include "database/table.h"

inline constexpr const char* kResultFileName = "FRLDATA4.FRL";

inline constexpr uint32_t kResultYears = 6;
inline constexpr uint32_t kResultRecords = 5044;  // occurrences of a year
inline constexpr uint32_t kResultRecordSize = 200;
inline constexpr uint32_t kResultSlotSize = kResultRecords * kResultRecordSize;
inline constexpr uint32_t kResultFileSize = kResultYears * kResultSlotSize;
inline constexpr uint32_t kResultPlaces = 18;
inline constexpr uint32_t kResultNoPlace = kResultPlaces;
inline constexpr uint32_t kResultHorseNone = 10000;
inline constexpr uint32_t kResultJockeyNone = 400;
inline constexpr uint32_t kResultTimeNone = 255;  // offset of a runner without a time
inline constexpr uint32_t kResultMaxTimeOffset = 254;
inline constexpr uint32_t kResultMinRunners = 5;
inline constexpr uint32_t kResultMaxMargin = 19;
inline constexpr uint32_t kResultMinBodyWeight = 370, kResultMaxBodyWeight = 610;
inline constexpr uint32_t kResultMinCarriedWeight = 48, kResultMaxCarriedWeight = 79;
static_assert(kResultSlotSize == 1'008'800 && kResultFileSize == 6'052'800);

// ---- RaceResultRecord ---------------------------------------------------------------------------

constexpr Field ResultHorseField(uint32_t i) { return FieldAt(WordField(0, 2), 2, i); }
constexpr Field ResultPrevRaceField(uint32_t i) { return FieldAt(WordField(36, 2), 2, i); }
constexpr Field ResultJockeyField(uint32_t i) { return FieldAt(WordField(72, 2), 2, i); }
// The runner word of finisher i.
constexpr Field ResultBodyWeightField(uint32_t i) { return FieldAt(BitField(108, 4, 0, 7), 4, i); }     // (kg - 370) / 2
constexpr Field ResultCarriedWeightField(uint32_t i) { return FieldAt(BitField(108, 4, 7, 5), 4, i); }  // kg - 48
constexpr Field ResultPositionGroupField(uint32_t i) { return FieldAt(BitField(108, 4, 12, 2), 4, i); }
constexpr Field ResultHorseNumberField(uint32_t i) { return FieldAt(BitField(108, 4, 15, 5), 4, i); }
constexpr Field ResultPopularityField(uint32_t i) { return FieldAt(BitField(108, 4, 20, 5), 4, i); }
constexpr Field ResultTimeOffsetField(uint32_t i) { return FieldAt(WordField(180, 1), 1, i); }
// The race word.
inline constexpr Field kResultGoing = BitField(198, 2, 0, 2);
inline constexpr Field kResultRunnerCode = BitField(198, 2, 2, 4);  // runners - 4; 0 no result
inline constexpr Field kResultMargin = BitField(198, 2, 6, 5);
inline constexpr Field kResultWeather = BitField(198, 2, 11, 3);

// The occurrence of a slot of the opening table within the year: kinds 0..2 week x 66 + day x
// 33 + kind x 11 + number, kinds 3..4 3432 + week x 30 + (kind - 3) x 15 + number, kind 5
// 4992 + week.
constexpr uint32_t SlotResultIndex(uint32_t kind, uint32_t weekOfYear, uint32_t day, uint32_t number)
{
    if (kind <= 2) return weekOfYear * 66 + day * 33 + kind * 11 + number;
    if (kind <= 4) return 3432 + weekOfYear * 30 + (kind - 3) * 15 + number;
    return 4992 + weekOfYear;
}

// The bracket 0..7 of horse number b (from 0) among a runners; 1 for a number above the runners.
constexpr uint32_t BracketOfHorseNumber(uint32_t a, uint32_t b)
{
    if (b > a) return 1;
    if (a <= 8) return b;
    const uint32_t c = (a + 7) / 8, d = (8 - a % 8) % 8, e = (c - 1) * d;
    return b < e ? b / (c - 1) : d + (b - e) / c;
}

// ---- The record's values and their rules, over its bytes -----------------------------------------

// Every finisher none, every time missing, the race word 0.
inline void ClearResultRecordBytes(uint8_t* r)
{
    std::memset(r, 0, kResultRecordSize);
    for (uint32_t i = 0; i < kResultPlaces; ++i) {
        WriteField(r, ResultHorseField(i), kResultHorseNone);
        WriteField(r, ResultPrevRaceField(i), 0xFFFF);
        WriteField(r, ResultJockeyField(i), kResultJockeyNone);
        WriteField(r, ResultTimeOffsetField(i), kResultTimeNone);
    }
}

namespace result_record {

inline uint32_t Horse(const uint8_t* r, uint32_t i) { return i < kResultPlaces ? ReadField(r, ResultHorseField(i)) : kResultHorseNone; }
inline void SetHorse(uint8_t* r, uint32_t i, uint32_t v)
{
    if (i < kResultPlaces) WriteField(r, ResultHorseField(i), v);
}
inline uint32_t PrevRace(const uint8_t* r, uint32_t i) { return i < kResultPlaces ? ReadField(r, ResultPrevRaceField(i)) : 0xFFFF; }
inline void SetPrevRace(uint8_t* r, uint32_t i, uint32_t v)
{
    if (i < kResultPlaces) WriteField(r, ResultPrevRaceField(i), v);
}
inline uint32_t Jockey(const uint8_t* r, uint32_t i) { return i < kResultPlaces ? ReadField(r, ResultJockeyField(i)) : kResultJockeyNone; }
inline void SetJockey(uint8_t* r, uint32_t i, uint32_t v)
{
    if (i < kResultPlaces) WriteField(r, ResultJockeyField(i), v);
}
inline int32_t TimeOffset(const uint8_t* r, uint32_t i)
{
    return i < kResultPlaces ? int32_t(ReadField(r, ResultTimeOffsetField(i))) : -1;
}
// A time faster than the standard stores 0, a slower one at most 254: 255 stays the mark of a
// runner without a time, which only a cleared record holds.
inline void SetTimeOffset(uint8_t* r, uint32_t i, int32_t v)
{
    if (i < kResultPlaces) WriteField(r, ResultTimeOffsetField(i), v < 0 ? 0 : uint32_t(v) > kResultMaxTimeOffset ? kResultMaxTimeOffset : uint32_t(v));
}
inline uint32_t BodyWeight(const uint8_t* r, uint32_t i)
{
    return i < kResultPlaces ? ReadField(r, ResultBodyWeightField(i)) * 2 + kResultMinBodyWeight : kResultMinBodyWeight;
}
// 370 kg for an odd weight and one outside 370..610.
inline void SetBodyWeight(uint8_t* r, uint32_t i, uint32_t kg)
{
    const bool fits = kg % 2 == 0 && kg >= kResultMinBodyWeight && kg <= kResultMaxBodyWeight;
    if (i < kResultPlaces) WriteField(r, ResultBodyWeightField(i), fits ? (kg - kResultMinBodyWeight) / 2 : 0);
}
inline uint32_t CarriedWeight(const uint8_t* r, uint32_t i)
{
    return i < kResultPlaces ? ReadField(r, ResultCarriedWeightField(i)) + kResultMinCarriedWeight : kResultMinCarriedWeight;
}
inline void SetCarriedWeight(uint8_t* r, uint32_t i, uint32_t kg)
{
    const bool fits = kg >= kResultMinCarriedWeight && kg <= kResultMaxCarriedWeight;
    if (i < kResultPlaces) WriteField(r, ResultCarriedWeightField(i), fits ? kg - kResultMinCarriedWeight : 0);
}
inline uint32_t PositionGroup(const uint8_t* r, uint32_t i) { return i < kResultPlaces ? ReadField(r, ResultPositionGroupField(i)) : 0; }
inline void SetPositionGroup(uint8_t* r, uint32_t i, uint32_t v)
{
    if (i < kResultPlaces) WriteField(r, ResultPositionGroupField(i), v <= 3 ? v : 0);
}
inline uint32_t HorseNumber(const uint8_t* r, uint32_t i) { return i < kResultPlaces ? ReadField(r, ResultHorseNumberField(i)) : 17; }
inline void SetHorseNumber(uint8_t* r, uint32_t i, uint32_t v)
{
    if (i < kResultPlaces) WriteField(r, ResultHorseNumberField(i), v < 17 ? v : 17);
}
inline uint32_t Popularity(const uint8_t* r, uint32_t i) { return i < kResultPlaces ? ReadField(r, ResultPopularityField(i)) : 17; }
inline void SetPopularity(uint8_t* r, uint32_t i, uint32_t v)
{
    if (i < kResultPlaces) WriteField(r, ResultPopularityField(i), v < 17 ? v : 17);
}
inline uint32_t Going(const uint8_t* r) { return ReadField(r, kResultGoing); }
inline void SetGoing(uint8_t* r, uint32_t v) { WriteField(r, kResultGoing, v <= 3 ? v : 0); }
inline uint32_t Runners(const uint8_t* r)
{
    const uint32_t code = ReadField(r, kResultRunnerCode);
    return code ? code + 4 : 0;
}
// 5..18 runners; anything else leaves the race without a result.
inline void SetRunners(uint8_t* r, uint32_t n) { WriteField(r, kResultRunnerCode, n >= kResultMinRunners && n <= kResultPlaces ? n - 4 : 0); }
inline uint32_t Margin(const uint8_t* r) { return ReadField(r, kResultMargin); }
inline void SetMargin(uint8_t* r, uint32_t v) { WriteField(r, kResultMargin, v < kResultMaxMargin ? v : kResultMaxMargin); }
inline uint32_t Weather(const uint8_t* r) { return ReadField(r, kResultWeather); }
inline void SetWeather(uint8_t* r, uint32_t v) { WriteField(r, kResultWeather, v <= 4 ? v : 0); }
// The place 0..17 of the horse, 18 when it did not run (or is no horse).
inline uint32_t PlaceOf(const uint8_t* r, uint32_t horse)
{
    if (horse >= kResultHorseNone) return kResultNoPlace;
    for (uint32_t i = 0; i < kResultPlaces; ++i)
        if (ReadField(r, ResultHorseField(i)) == horse) return i;
    return kResultNoPlace;
}

}  // namespace result_record

// ---- Standard times ---------------------------------------------------------------------------------

inline constexpr uint16_t kStandardTimeNone = 0xFFFF;
inline constexpr uint32_t kStandardTimeAreas = 3;  // Japan, North America, every other country
// [area][surface][distance index 0..27], tenths of a second.
// clang-format off
inline constexpr uint16_t kStandardTimes[kStandardTimeAreas][2][28] = {
    // Distances: 1000 1100 1200 1300 1400 1450 1500 1600 1700 1800 1850 1900 1950 2000
    //            2100 2200 2300 2400 2500 2600 2700 2800 3000 3100 3200 3300 3600 4000
    {{535, 0xFFFF, 648, 0xFFFF, 763, 0xFFFF, 824, 884, 939, 999, 0xFFFF, 0xFFFF, 0xFFFF, 1120,
      0xFFFF, 1243, 1305, 1368, 1431, 1495, 0xFFFF, 0xFFFF, 1755, 0xFFFF, 1888, 0xFFFF, 2160, 0xFFFF},
     {560, 0xFFFF, 678, 0xFFFF, 798, 0xFFFF, 859, 920, 982, 1044, 0xFFFF, 1107, 0xFFFF, 1170,
      1234, 0xFFFF, 1363, 1428, 1514, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
    {{0xFFFF, 0xFFFF, 0xFFFF, 744, 805, 0xFFFF, 0xFFFF, 928, 990, 1053, 0xFFFF, 1116, 0xFFFF, 1180,
      0xFFFF, 1309, 0xFFFF, 1440, 0xFFFF, 1573, 0xFFFF, 1708, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
     {0xFFFF, 618, 678, 737, 798, 0xFFFF, 858, 920, 981, 1044, 0xFFFF, 1106, 0xFFFF, 1170,
      0xFFFF, 1298, 0xFFFF, 1428, 0xFFFF, 1560, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
    {{575, 0xFFFF, 696, 757, 819, 850, 0xFFFF, 944, 1007, 1071, 1103, 1135, 1167, 1208,
      1265, 1331, 1397, 1464, 1531, 1599, 1667, 1736, 1875, 1945, 2016, 2087, 2304, 2600},
     {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 1170,
      0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}},
};
// clang-format on


// The margin code of the gap between two finishers, in milliseconds.
constexpr uint32_t MarginCodeOfGap(uint32_t ms)
{
    if (ms >= 1800) return 19;
    if (ms >= 720) return ms / 180 + 9;
    constexpr uint32_t kSteps[14] = {14, 28, 42, 90, 135, 180, 225, 270, 315, 360, 450, 540, 630, 720};
    uint32_t n = 0;
    for (uint32_t s : kSteps) n += ms >= s;
    return n;
}

// ---- The block ------------------------------------------------------------------------------------------

// The slot of the results of k years ago (k above 5 counts as 5) at the current game year.
uint32_t GetResultYearSlot(uint32_t yearsAgo);
// FRLDATA4.FRL into g_ResultMem at every new game. A file that is missing or not exactly the
// archive's size ends the program through FatalFileOpenError: the last game's results never
// pass for the new one's.
void ReadResultFile();
// The game year set to `year` with the archive turned along, so that each year's results stay the
// same number of years ago: FRLDATA4.FRL is written for a new game's year 0 (k years ago in slot
// k), and a world read from it but played from another year (the race tools and tests) would
// otherwise read every horse's past races from another year's results.
void SetGameYearKeepingResults(uint32_t year);

// The record of the race k years ago; an invalid code reads a static cleared record.
const uint8_t* GetResultRecord(uint16_t code, uint32_t yearsAgo);
// The same for writing: null for an invalid code (and while there is no block).
uint8_t* GetResultRecordForWrite(uint16_t code, uint32_t yearsAgo);
void ClearResultRecord(uint16_t code, uint32_t yearsAgo);

// Finisher i's values (i 0..17): above 17 the getters give the cleared values (horse 10000,
// race 0xFFFF, jockey 400, time offset -1, body weight 370, carried weight 48, group 0, number
// and popularity 17, bracket 1) and the setters do nothing.
uint32_t GetResultHorse(uint16_t code, uint32_t i, uint32_t yearsAgo);
void SetResultHorse(uint16_t code, uint32_t i, uint32_t yearsAgo, uint32_t horse);
uint32_t GetResultPrevRace(uint16_t code, uint32_t i, uint32_t yearsAgo);
void SetResultPrevRace(uint16_t code, uint32_t i, uint32_t yearsAgo, uint32_t prev);
uint32_t GetResultJockey(uint16_t code, uint32_t i, uint32_t yearsAgo);
void SetResultJockey(uint16_t code, uint32_t i, uint32_t yearsAgo, uint32_t jockey);
int32_t GetResultTimeOffset(uint16_t code, uint32_t i, uint32_t yearsAgo);
// Negative offsets store 0, offsets above 254 store 254.
void SetResultTimeOffset(uint16_t code, uint32_t i, uint32_t yearsAgo, int32_t offset);
// The standard time of the race plus the offset; -1 without a time or without a standard time.
int32_t GetResultTime(uint16_t code, uint32_t i, uint32_t yearsAgo);
int IsResultTimeMissing(uint16_t code, uint32_t i, uint32_t yearsAgo);
uint32_t GetResultBodyWeight(uint16_t code, uint32_t i, uint32_t yearsAgo);
void SetResultBodyWeight(uint16_t code, uint32_t i, uint32_t yearsAgo, uint32_t kg);
uint32_t GetResultCarriedWeight(uint16_t code, uint32_t i, uint32_t yearsAgo);
void SetResultCarriedWeight(uint16_t code, uint32_t i, uint32_t yearsAgo, uint32_t kg);
uint32_t GetResultPositionGroup(uint16_t code, uint32_t i, uint32_t yearsAgo);
void SetResultPositionGroup(uint16_t code, uint32_t i, uint32_t yearsAgo, uint32_t group);
uint32_t GetResultHorseNumber(uint16_t code, uint32_t i, uint32_t yearsAgo);
void SetResultHorseNumber(uint16_t code, uint32_t i, uint32_t yearsAgo, uint32_t number);
uint32_t GetResultBracket(uint16_t code, uint32_t i, uint32_t yearsAgo);
uint32_t GetResultPopularity(uint16_t code, uint32_t i, uint32_t yearsAgo);
void SetResultPopularity(uint16_t code, uint32_t i, uint32_t yearsAgo, uint32_t popularity);
uint32_t GetResultGoing(uint16_t code, uint32_t yearsAgo);
void SetResultGoing(uint16_t code, uint32_t yearsAgo, uint32_t going);
uint32_t GetResultRunnerCount(uint16_t code, uint32_t yearsAgo);  // 5..18, 0 when empty
void SetResultRunnerCount(uint16_t code, uint32_t yearsAgo, uint32_t runners);
uint32_t GetResultMargin(uint16_t code, uint32_t yearsAgo);
void SetResultMargin(uint16_t code, uint32_t yearsAgo, uint32_t margin);
uint32_t GetResultWeather(uint16_t code, uint32_t yearsAgo);
void SetResultWeather(uint16_t code, uint32_t yearsAgo, uint32_t weather);
// The place 0..17 of the horse in the race, 18 when it is not among the finishers.
uint32_t FindResultPlace(uint16_t code, uint32_t horse, uint32_t yearsAgo);
int IsResultEmpty(uint16_t code, uint32_t yearsAgo);

// ---- Standard times ------------------------------------------------------------------------------------

// The table's entry (0xFFFF where it has none); an area above 2, a surface above 1 or a
// distance index above 27 reads the first entry. With out, also minutes, seconds and tenths.
uint32_t GetStandardTime(uint32_t area, uint32_t surface, uint32_t distanceIndex, uint8_t* out = nullptr);
// Area min(area of the track's country, 2).
uint32_t GetTrackStandardTime(uint32_t track, uint32_t surface, uint32_t distanceIndex, uint8_t* out = nullptr);
// -1 for an invalid code (or one whose slot holds no race); else the standard time of the
// race's track, surface and distance.
int32_t GetRaceCodeStandardTime(uint16_t code, uint8_t* out = nullptr);
