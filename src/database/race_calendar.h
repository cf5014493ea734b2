// The race calendar: every race of the year with its name, conditions, class, distance, prize
// and track; the weekly opening table that places the races into the slots of each week; the
// racecourses; and the graded races in grade order. All of it is read once at start-up from
// FRLDATA5.FRL and never saved. AllocRaceTables also allocates the blocks of the results
// archive, the race rights, the entries and the Japan records, whose modules read and write
// them, and has the race engine build its race plan from these tables.
//
// The layouts below are the file's and the blocks' alike; the world generator writes the file
// through them. Unlike the world's tables, the calendar's blocks hold no none record: a RaceId
// of 2385 or more reads one static unused record, a track id of 67 or more reads track 0 or
// the accessor's own value.
#pragma once

#include <cstdint>

#include "database/table.h"

// ---- The file and its six pieces ---------------------------------------------------------------

inline constexpr const char* kRaceCalendarFileName = "FRLDATA5.FRL";

inline constexpr uint32_t kRaceNameSlots = 1711;
inline constexpr uint32_t kRaceNameSlotSize = 4;
inline constexpr uint32_t kRaceNameTextSize = 51429;
inline constexpr uint32_t kRaceCount = 2385;  // RaceIds 0..2384; 0xFFFF none
inline constexpr uint32_t kRaceRecordSize = 12;
inline constexpr uint32_t kOpenWeeks = 52;
inline constexpr uint32_t kOpenEntries = 98;
inline constexpr uint32_t kOpenRecordSize = kOpenEntries * 2;
inline constexpr uint32_t kVenueOffset = kOpenWeeks * kOpenRecordSize;  // venue byte k x 52 + week
inline constexpr uint32_t kVenueBytes = 3 * kOpenWeeks;
inline constexpr uint32_t kTrackCount = 67;  // TrackIds 0..66
inline constexpr uint32_t kTrackRecordSize = 36;
inline constexpr uint32_t kGradedRaceCount = 678;

inline constexpr uint16_t kRaceIdNone = 0xFFFF;
inline constexpr uint32_t kTrackNone = kTrackCount;

// The pieces in file order: each is read straight into its block.
enum RaceCalendarPiece : uint32_t {
    kPieceNameSlots,
    kPieceNameTexts,
    kPieceRaces,
    kPieceOpenings,
    kPieceTracks,
    kPieceGradedIds,
    kRaceCalendarPieces,
};
inline constexpr uint32_t kRaceCalendarPieceSize[kRaceCalendarPieces] = {
    kRaceNameSlots * kRaceNameSlotSize, kRaceNameTextSize,          kRaceCount * kRaceRecordSize,
    kVenueOffset + kVenueBytes,         kTrackCount * kTrackRecordSize, kGradedRaceCount * 2,
};
constexpr uint32_t RaceCalendarPieceOffset(uint32_t piece)
{
    uint32_t offset = 0;
    for (uint32_t k = 0; k < piece && k < kRaceCalendarPieces; ++k) offset += kRaceCalendarPieceSize[k];
    return offset;
}
inline constexpr uint32_t kRaceCalendarFileSize = RaceCalendarPieceOffset(kRaceCalendarPieces);

static_assert(kRaceCalendarPieceSize[kPieceNameSlots] == 6'844);
static_assert(kRaceCalendarPieceSize[kPieceRaces] == 28'620);
static_assert(kOpenRecordSize == 196 && kVenueOffset == 10'192);
static_assert(kRaceCalendarPieceSize[kPieceOpenings] == 10'348);
static_assert(kRaceCalendarPieceSize[kPieceTracks] == 2'412);
static_assert(RaceCalendarPieceOffset(kPieceRaces) == 58'273 && RaceCalendarPieceOffset(kPieceOpenings) == 86'893);
static_assert(RaceCalendarPieceOffset(kPieceTracks) == 97'241 && RaceCalendarPieceOffset(kPieceGradedIds) == 99'653);
static_assert(kRaceCalendarFileSize == 101'009);

// ---- The distance and first-prize tables the records index --------------------------------------

inline constexpr uint16_t kRaceDistances[28] = {1000, 1100, 1200, 1300, 1400, 1450, 1500, 1600, 1700, 1800,
                                                1850, 1900, 1950, 2000, 2100, 2200, 2300, 2400, 2500, 2600,
                                                2700, 2800, 3000, 3100, 3200, 3300, 3600, 4000};
// Units of 10,000 yen; index 63 is no prize.
inline constexpr uint16_t kRaceFirstPrizes[64] = {
    500,  510,  600,  700,  750,  800,  900,  990,  1000, 1050, 1060,  1400,  1450,  1500,  1600,  1800,
    1900, 2000, 2400, 2450, 2500, 3000, 3200, 3500, 3800, 3900, 4000,  4100,  4200,  4300,  4400,  4500,
    4600, 4700, 5000, 5200, 5300, 5400, 5500, 5800, 6000, 6100, 6200,  6400,  6500,  7000,  7100,  7500,
    8000, 8500, 8900, 9000, 9200, 9400, 9700, 10000, 11200, 13000, 13200, 14000, 18000, 25000, 30000, 0};

// ---- Name slots: offsets of the long and the short name into the name texts -------------------

inline constexpr TableLayout kRaceNameSlotLayout{"race name slots", kRaceNameSlots, kRaceNameSlotSize, {}};
inline constexpr Field kNameSlotLongOffset = WordField(0, 2, kRaceNameTextSize - 1);
inline constexpr Field kNameSlotShortOffset = WordField(2, 2, kRaceNameTextSize - 1);
static_assert(FieldFits(kRaceNameSlotLayout, kNameSlotLongOffset) && FieldFits(kRaceNameSlotLayout, kNameSlotShortOffset));

// ---- RaceRecord ----------------------------------------------------------------------------------

inline constexpr Field kRaceNameSlot = WordField(0, 2);             // above 1710: no name
inline constexpr Field kRaceRecordCode = WordField(2, 2);           // 0xFFFF: unused record
inline constexpr Field kRaceAgeCondition = BitField(4, 4, 0, 2);    // 3, 4, 4 and older, 5 and older
inline constexpr Field kRaceSexCondition = BitField(4, 4, 2, 2, 2); // any, colts, fillies
inline constexpr Field kRaceOpenness = BitField(4, 4, 4, 3, 4);
inline constexpr Field kRaceMixed = BitField(4, 4, 7, 1);           // foreign-bred horses run
inline constexpr Field kRaceSurface = BitField(4, 4, 8, 1);         // turf, dirt
inline constexpr Field kRaceDistanceIndex = BitField(4, 4, 9, 5, 27);
inline constexpr Field kRaceClass = BitField(4, 4, 14, 4, 10);
inline constexpr Field kRaceFieldSizeCode = BitField(4, 4, 18, 2);  // 12 + 2 x code runners
inline constexpr Field kRaceWeightRule = BitField(4, 4, 20, 5, 18);
inline constexpr Field kRacePrizeIndex = BitField(4, 4, 25, 6);
inline constexpr Field kRaceTrialTarget = BitField(8, 2, 0, 3);     // big race 1..7 of the priority
inline constexpr Field kRaceTrack = BitField(8, 2, 3, 7, kTrackNone);
inline constexpr Field kRaceBaseWeight = BitField(8, 2, 10, 4);     // kg - 48
inline constexpr Field kRaceColtPlanOnly = BitField(8, 2, 14, 1);
inline constexpr Field kRaceGradeHidden = BitField(8, 2, 15, 1);
inline constexpr Field kRaceOrganiser = BitField(10, 2, 0, 2, 2);   // central, overseas, regional

// The unused record: no name, no code, class 0, no track. Records of ids 2385 and above read it.
inline constexpr FieldValue kRaceNone[] = {{kRaceNameSlot, 0xFFFF}, {kRaceRecordCode, 0xFFFF}, {kRaceTrack, kTrackNone}};
inline constexpr TableLayout kRaceLayout{"races", uint16_t(kRaceCount), kRaceRecordSize, kRaceNone};

inline constexpr Field kRaceFields[] = {
    kRaceNameSlot,   kRaceRecordCode,   kRaceAgeCondition, kRaceSexCondition, kRaceOpenness,    kRaceMixed,
    kRaceSurface,    kRaceDistanceIndex, kRaceClass,       kRaceFieldSizeCode, kRaceWeightRule, kRacePrizeIndex,
    kRaceTrialTarget, kRaceTrack,        kRaceBaseWeight,  kRaceColtPlanOnly, kRaceGradeHidden, kRaceOrganiser,
};
static_assert(AllFieldsFit(kRaceLayout, kRaceFields));

// ---- The weekly opening records and the venue bytes ---------------------------------------------

// Entry k of a week's record: a RaceId, 0xFFFF for an empty slot.
inline constexpr Field kOpenEntry = WordField(0, 2);
inline constexpr TableLayout kOpenLayout{"race openings", uint16_t(kOpenWeeks), kOpenRecordSize, {}};
static_assert(FieldFits(kOpenLayout, FieldAt(kOpenEntry, 2, kOpenEntries - 1)));

// The entry of a slot: kinds 0..2 kind x 22 + day x 11 + number, American 66 + number, European
// 81 + number, regional 96 (97 is unused). The slot must be valid (IsOpenSlotValid).
constexpr uint32_t OpenEntryIndex(uint32_t kind, uint32_t day, uint32_t number)
{
    if (kind <= 2) return kind * 22 + day * 11 + number;
    if (kind == 3) return 66 + number;
    if (kind == 4) return 81 + number;
    return 96;
}

// ---- TrackRecord -------------------------------------------------------------------------------

inline constexpr RecordText kTrackName{0, 24};
inline constexpr Field kTrackKind = BitField(24, 4, 0, 4, 8);
inline constexpr Field kTrackCourseFlag4 = BitField(28, 4, 0, 1);
// The course word of the turf; the dirt's is the next word (FieldAt(f, 2, surface)).
inline constexpr Field kTrackCourseOrientation = BitField(32, 2, 0, 1);  // 1 normal, 0 mirrored
inline constexpr Field kTrackCourseFlag1 = BitField(32, 2, 1, 1);
inline constexpr Field kTrackCourseFlag2 = BitField(32, 2, 2, 1);
inline constexpr Field kTrackCourseFlag3 = BitField(32, 2, 3, 1);
inline constexpr Field kTrackStraight = BitField(32, 2, 4, 6);            // units of 10 m
inline constexpr TableLayout kTrackLayout{"tracks", uint16_t(kTrackCount), kTrackRecordSize, {}};
inline constexpr Field kTrackFields[] = {kTrackKind, kTrackCourseFlag4, kTrackCourseOrientation, kTrackCourseFlag1,
                                         kTrackCourseFlag2, kTrackCourseFlag3, kTrackStraight,
                                         FieldAt(kTrackStraight, 2, 1)};
static_assert(AllFieldsFit(kTrackLayout, kTrackFields) && TextFits(kTrackLayout, kTrackName));

// The track kinds.
enum TrackKind : uint32_t {
    kTrackKindKanto = 0,
    kTrackKindKansai = 1,
    kTrackKindLocal = 2,
    kTrackKindUsa = 3,
    kTrackKindEurope = 4,
    kTrackKindOceania = 5,
    kTrackKindHongKong = 6,
    kTrackKindDubai = 7,
    kTrackKindRegional = 8,
};

// ---- The graded races and the race plan ---------------------------------------------------------

// Where each grade's graded races begin: GI, GII, GIII, and the end.
inline constexpr uint16_t kGradedRangeStart[4] = {0, 189, 400, 678};
// The race plan's twelve lists (each grade by domestic, American, European and regional), and
// position 678, which holds 0xFFFF.
inline constexpr uint32_t kRacePlanLists = 12;
inline constexpr uint16_t kRacePlanListStart[kRacePlanLists + 1] = {0,   21,  117, 183, 189, 220, 342,
                                                                     392, 400, 465, 579, 653, 678};
inline constexpr uint32_t kRacePlanSize = 679;
// The plan's code at a position; 0xFFFF above 678 and while the block is not there.
uint16_t GetRacePlanCode(uint32_t position);

// ---- The blocks -----------------------------------------------------------------------------------

extern MemoryBlock g_RaceNameOffsMem;
extern MemoryBlock g_RaceNameMem;
extern MemoryBlock g_RaceDataMem;
extern MemoryBlock g_RaceOpenMem;
extern MemoryBlock g_RaceTrackDataMem;
extern MemoryBlock g_RaceRightMem;
extern MemoryBlock g_ResultMem;
extern MemoryBlock g_RaceEntryMem;
extern MemoryBlock g_JapanRecordDataMem;
extern MemoryBlock g_RacePlanMem;
extern TableBlock g_RaceNameOffs;
extern TableBlock g_RaceNames;
extern TableBlock g_RaceData;
extern TableBlock g_RaceOpen;
extern TableBlock g_RaceTrackData;
extern TableBlock g_RaceRights;
extern TableBlock g_Results;
extern TableBlock g_RaceEntries;
extern TableBlock g_JapanRecordData;
extern TableBlock g_RacePlan;
extern uint16_t g_GradedRaceIds[kGradedRaceCount];

inline constexpr uint32_t kRaceRightSize = 114;
inline constexpr uint32_t kResultSize = 6052800;
inline constexpr uint32_t kRaceEntrySize = 7056;
inline constexpr uint32_t kJapanRecordDataSize = 4416;

// The ten blocks in their order, then the file and the race plan. A block that cannot be had is
// named in a warning box and ends the program through FatalOutOfMemory.
void AllocRaceTables();
void FreeRaceTables();
// Reads FRLDATA5.FRL into the blocks. A file that is missing, of another size, or holds a name
// offset, a RaceId or a distance index outside its table, or a track name without its end, ends
// the program through FatalFileOpenError: no lookup reads outside a table.
void ReadRaceCalendarFile();
// The race engine fills g_RacePlanMem from these tables.
void BuildRacePlan();

// ---- Race records (a RaceId; 2385 and above read the unused record) ---------------------------

const uint8_t* GetRaceRecord(uint32_t id);
const char* GetRaceNameBySlot(uint32_t slot);       // empty above 1710
const char* GetRaceShortNameBySlot(uint32_t slot);
const char* GetRaceName(uint32_t id);
const char* GetRaceShortName(uint32_t id);
uint16_t GetRaceCode(uint32_t id);
int IsRaceRecordUsed(uint32_t id);
// The first RaceId whose stored code is exactly the word; 0xFFFF when none (the none code
// finds no unused record).
uint16_t FindRaceIdByCode(uint16_t code);
uint32_t GetRaceAgeCondition(uint32_t id);
const char* GetRaceAgeConditionText(uint32_t id);
const char* GetRaceAgeConditionShortText(uint32_t id);
uint32_t GetRaceSexCondition(uint32_t id);
uint32_t GetRaceOpenness(uint32_t id);
uint32_t GetRaceMixedBit(uint32_t id);
int IsRaceMixed(uint32_t id);
uint32_t GetRaceSurface(uint32_t id);
int IsRaceTurf(uint32_t id);
int IsRaceDirt(uint32_t id);
const char* GetRaceSurfaceText(uint32_t id);  // "芝" or "ダ"
uint32_t GetRaceDistanceIndex(uint32_t id);
uint32_t GetRaceDistance(uint32_t id);        // metres
uint32_t GetDistanceByIndex(uint32_t index);  // 0 above 27
uint32_t GetRaceClass(uint32_t id);           // 0..10
uint32_t GetRaceGrade(uint32_t id);           // 0..8
const char* GetRaceGradeText(uint32_t id);
const char* GetRaceGradeShortText(uint32_t id);
int IsRaceG1(uint32_t id);
int IsRaceG2(uint32_t id);
int IsRaceG3(uint32_t id);
int IsRaceGraded(uint32_t id);       // class 8 or above
int IsRaceOpenClass(uint32_t id);    // class 7 or above
int IsRaceSpecialClass(uint32_t id); // every class but 0, 1, 2 and 4
int IsRaceClassAtLeast(uint32_t id, uint32_t raceClass);
// The horse class 0..6 the race corresponds to.
uint32_t GetRaceHorseClassLevel(uint32_t id);
uint32_t GetRaceFieldSizeCode(uint32_t id);
uint32_t GetRaceFieldSize(uint32_t id);
uint32_t GetRaceWeightRule(uint32_t id);
uint32_t GetRaceWeightRuleKind(uint32_t id);  // min(rule, 3)
const char* GetRaceWeightRuleText(uint32_t id);
uint32_t GetRacePrizeIndex(uint32_t id);
// Prize money of finishing place 0..4, in units of 10,000 yen; 0 beyond.
uint32_t GetRacePrize(uint32_t id, uint32_t place);
// What the finish adds to the earnings that decide a horse's class.
uint32_t GetRaceEarningsCredit(uint32_t id, uint32_t place);
uint32_t GetRaceTrialTarget(uint32_t id);
uint32_t GetRaceTrack(uint32_t id);
uint32_t GetRaceBaseWeight(uint32_t id);  // kg
int IsRaceColtPlanOnly(uint32_t id);
int IsRaceGradeHidden(uint32_t id);
uint32_t GetRaceOrganiser(uint32_t id);
int IsRaceCentral(uint32_t id);
int IsRaceOverseas(uint32_t id);
int IsRaceRegional(uint32_t id);
int IsRaceOverseasTrackGroupA(uint32_t id);  // overseas at tracks 10..28
int IsRaceOverseasTrackGroupB(uint32_t id);  // overseas at tracks 29..50
uint16_t GetRaceNameColour(uint32_t id);

// (first prize of the index x the place's share + 50) / 100; 0 for places 5 and beyond.
constexpr uint32_t PrizeForPlace(uint32_t prizeIndex, uint32_t place)
{
    constexpr uint32_t kPlaceShares[5] = {100, 40, 25, 15, 10};
    if (place >= 5 || prizeIndex >= 64) return 0;
    return (kRaceFirstPrizes[prizeIndex] * kPlaceShares[place] + 50) / 100;
}
// The earnings credit of a prize: a win at least 400, else half the prize in tens; a graded
// race's second place the prize up to 160, 160 up to 480, then half; anything else 0.
constexpr uint32_t EarningsCreditOfPrize(uint32_t prize, uint32_t place, int graded)
{
    if (prize == 0) return 0;
    if (place == 0) return prize < 1200 ? 400 : prize / 20 * 10;
    if (place != 1 || !graded) return 0;
    if (prize <= 160) return prize / 10 * 10;
    return prize < 480 ? 160 : prize / 20 * 10;
}

// ---- The graded list -------------------------------------------------------------------------------

uint16_t GetGradedRaceId(uint32_t position);  // 0xFFFF above 677
// The position within the race's grade; 678 for a race that is not graded or not listed.
uint32_t GetGradedRacePosition(uint32_t id);

// ---- The opening table and the meetings ------------------------------------------------------------

int IsOpenSlotValid(uint32_t kind, uint32_t period, uint32_t week, uint32_t day, uint32_t number);
// The week's record; record 0 for weeks 52 and above.
const uint8_t* GetOpenWeekRecord(uint32_t weekOfYear);
// The RaceId in the slot; 0xFFFF for an invalid or empty slot. Kind 5 ignores day and number.
uint16_t GetOpenRaceId(uint32_t kind, uint32_t period, uint32_t week, uint32_t day, uint32_t number);
// The slot's race code (age 3); 0xFFFF when the slot holds no race.
uint16_t MakeOpenRaceCode(uint32_t kind, uint32_t period, uint32_t week, uint32_t day, uint32_t number);
// Venue byte kind x 52 + week of the year; 156 and above read the first.
uint32_t GetVenueTrack(uint32_t index);
// The track of the slot's meeting (kinds 0..2) or race (3..5); 67 for an invalid or empty slot.
uint32_t GetMeetingTrack(uint32_t kind, uint32_t period, uint32_t week, uint32_t day, uint32_t number);
uint32_t GetRaceCodeTrack(uint16_t code);
int HasRacesOfKind(uint32_t kind, uint32_t period, uint32_t week);
// How many meetings of the same track came before this one in the year, counted over every
// earlier period's meetings of the three kinds at the same week position; 0 when invalid.
uint32_t GetMeetingOrdinal(uint32_t kind, uint32_t period, uint32_t week);
// The local circuit's meeting block 0..14 of a week; 0 for a date outside the year.
uint32_t GetLocalMeetingBlock(uint32_t period, uint32_t week);
// The weekend 0..3 of the week within its meeting.
uint32_t GetMeetingWeek(uint32_t kind, uint32_t period, uint32_t week);
// The start week of the central track's n-th meeting of the year plus the offset. 0, with the
// outputs unchanged, for a track above 9 or a meeting the track does not hold.
int GetTrackMeetingStart(uint32_t track, uint32_t meeting, uint32_t offset, uint32_t* period, uint32_t* week);

// ---- Tracks (a TrackId) ------------------------------------------------------------------------------

int IsTrackIdValid(uint32_t id);
int IsCentralTrack(uint32_t id);
int IsOverseasTrack(uint32_t id);
int IsRegionalTrack(uint32_t id);
const uint8_t* GetTrackRecord(uint32_t id);  // record 0 for invalid ids
const char* GetTrackName(uint32_t id);       // empty for invalid ids
uint32_t GetTrackKind(uint32_t id);
uint32_t GetTrackCountry(uint32_t id);
uint32_t GetTrackWeatherArea(uint32_t id);
// The week's weather and going of the track's area from the game state; 0 for invalid ids.
uint32_t GetTrackWeather(uint32_t id, uint32_t day);
uint32_t GetTrackGoing(uint32_t id, uint32_t day, uint32_t surface);
// The course word of the surface: 1, respectively 0, for invalid ids or surfaces above 1.
uint32_t GetTrackOrientation(uint32_t id, uint32_t surface);
uint32_t GetTrackCourseFlag1(uint32_t id, uint32_t surface);
uint32_t GetTrackCourseFlag2(uint32_t id, uint32_t surface);
uint32_t GetTrackCourseFlag3(uint32_t id, uint32_t surface);
uint32_t GetTrackCourseFlag4(uint32_t id);
uint32_t GetTrackStraightLength(uint32_t id, uint32_t surface);  // metres
int IsTrackOrientation(uint32_t id, uint32_t surface);
int IsTrackCourseFlag1(uint32_t id, uint32_t surface);
int IsTrackCourseFlag2(uint32_t id, uint32_t surface);
int IsTrackCourseFlag3(uint32_t id, uint32_t surface);
int IsTrackCourseFlag4(uint32_t id);
