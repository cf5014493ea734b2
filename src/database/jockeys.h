// Jockeys: the 400 jockeys who ride the world's races, behind one set of accessors keyed by
// JockeyId (0..399, 400 none; PersonId 562 + id). Ids 0..239 have detailed records, 240..399
// short records (record = id - 240) without career counts, friendship, age, growth types and
// skill values (a short record keeps each skill as a flag):
//
//   0..239    the central circuit's detailed jockeys of Kanto and Kansai: 0..119 riding, 120..239
//             retired and waiting as the rookies of the next thirty years (four a year)
//   240..299  further domestic jockeys
//   300..329, 330..359, 360..369  the three foreign groups (the United States, Europe, Oceania)
//   370..399  the regional tracks
//
// A short jockey's getter of a detailed-only field gives that field's value in the table of
// accessors (0, never retired) and its setter does nothing; an id above 399 reads the detailed
// none record (retired, face 1023, the rest 0 and empty).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kJockeyCount = 240;
inline constexpr uint32_t kJockeyRecordSize = 88;
inline constexpr uint16_t kJockeySubCount = 160;
inline constexpr uint32_t kJockeySubRecordSize = 56;
inline constexpr uint16_t kJockeyNone = 400;
inline constexpr uint32_t kFirstShortJockey = kJockeyCount;
inline constexpr uint32_t kJockeyFaceNone = 1023;
inline constexpr uint32_t kJockeyAbilities = 3;
inline constexpr uint32_t kJockeySkills = 12;
inline constexpr uint32_t kJockeyDays = 3;  // race day 0 overseas and regional races, 1 Saturday, 2 Sunday
inline constexpr uint32_t kJockeyRankYears = 5;
inline constexpr uint32_t kJockeyFinishKinds = 4;  // wins, seconds, thirds, unplaced
inline constexpr uint8_t kJockeyRankNone = 255;
inline constexpr uint32_t kJockeyAbilityMax = 200;
inline constexpr uint32_t kJockeyBaseAge = 18;
// A rookie's age when his first season starts, before the year change ages him: 18..20.
inline constexpr uint32_t kJockeyDebutAge = 18, kJockeyDebutAges = 3;

// Venues: 0, 1, 2 this week's meeting of kind 0, 1, 2 (Kanto, Kansai, the local circuit), 3 the
// United States, 4 Europe, 5 Hong Kong, 6 Oceania, 7 a regional track, 8 undecided.
inline constexpr uint32_t kVenueUndecided = 8;
// Year-change marks: 0 freelance, 1 retired, 2 rookie.
inline constexpr uint32_t kJockeyMarkFreelance = 0, kJockeyMarkRetired = 1, kJockeyMarkRookie = 2;

// ---- JockeyRecord (detailed, 88 bytes) -----------------------------------------------------------

inline constexpr Field kJockeyPrizeMoney = WordField(0, 4, 9'999'999);
inline constexpr Field kJockeyFace = BitField(4, 4, 0, 10);
inline constexpr Field kJockeyG1Wins = BitField(4, 4, 10, 10, 999);
inline constexpr Field kJockeyFriendship = BitField(4, 4, 20, 7, 100);
inline constexpr Field kJockeyFemale = BitField(4, 4, 27, 1);
inline constexpr Field kJockeyAgeOffset = BitField(8, 4, 0, 6);
inline constexpr Field kJockeyRegion = BitField(8, 4, 6, 5);
inline constexpr Field kJockeyUnread = BitField(8, 4, 23, 2);
inline constexpr Field kJockeyGivenInitial = BitField(8, 4, 31, 1);
inline constexpr Field kJockeyRetired = BitField(12, 2, 0, 1);
inline constexpr Field kJockeyWinMilestone = BitField(12, 2, 9, 1);
inline constexpr Field kJockeyCurrentVenue = BitField(12, 2, 10, 4, kVenueUndecided);
inline constexpr Field kJockeyYearChange = BitField(12, 2, 14, 2, 2);
inline constexpr Field kJockeyCareerWins = WordField(14, 2, 65'535);
inline constexpr Field kJockeyFinish = WordField(16, 2, 999);          // x 4
inline constexpr Field kJockeyLastYearFinish = WordField(24, 2, 999);  // x 4
inline constexpr Field kJockeyAbility = WordField(32, 1, kJockeyAbilityMax);  // x 3
inline constexpr Field kJockeySkillValue = WordField(35, 1, 200);             // x 12
inline constexpr Field kJockeyReserved = WordField(47, 1);
inline constexpr RecordText kJockeyFamilyName{48, 9};
inline constexpr RecordText kJockeyGivenName{57, 9};
inline constexpr RecordText kJockeyReadingKey{66, 17};  // plain text, the sort key of person columns
inline constexpr Field kJockeyRankHistory = WordField(83, 1);  // x 5, entry k k + 1 years ago

// The planned venue of race day k (0..2) and the growth type of ability k (0..2).
constexpr Field JockeyVenueField(uint32_t k) { return BitField(8, 4, 11 + 4 * int(k), 4, kVenueUndecided); }
constexpr Field JockeyGrowthField(uint32_t k) { return BitField(8, 4, 25 + 2 * int(k), 2); }
// The talent flag of skill k (0..11): skills 0..7 in the 16-bit word at 12, 8..11 in word 1.
constexpr Field JockeyTalentField(uint32_t k) { return k < 8 ? BitField(12, 2, 1 + int(k), 1) : BitField(4, 4, 20 + int(k), 1); }

inline constexpr FieldValue kJockeyNoneValues[] = {{kJockeyFace, kJockeyFaceNone}, {kJockeyRetired, 1}};
inline constexpr TableLayout kJockeyLayout{"jockeys", kJockeyCount, kJockeyRecordSize, kJockeyNoneValues};
static_assert(kJockeyLayout.ImageSize() == 21'208);

inline constexpr Field kJockeyFields[] = {
    kJockeyPrizeMoney,    kJockeyFace,          kJockeyG1Wins,          kJockeyFriendship,  kJockeyFemale,
    kJockeyAgeOffset,     kJockeyRegion,        kJockeyUnread,          kJockeyGivenInitial, kJockeyRetired,
    kJockeyWinMilestone,  kJockeyCurrentVenue,  kJockeyYearChange,      kJockeyCareerWins,  JockeyVenueField(2),
    JockeyGrowthField(2), JockeyTalentField(7), JockeyTalentField(11),  FieldAt(kJockeyFinish, 2, 3),
    FieldAt(kJockeyLastYearFinish, 2, 3),       FieldAt(kJockeyAbility, 1, 2), FieldAt(kJockeySkillValue, 1, 11),
    FieldAt(kJockeyRankHistory, 1, kJockeyRankYears - 1),
};
static_assert(AllFieldsFit(kJockeyLayout, kJockeyFields) && TextFits(kJockeyLayout, kJockeyReadingKey));

// ---- JockeySubRecord (short, 56 bytes) ----------------------------------------------------------

inline constexpr Field kJockeySubPrizeMoney = WordField(0, 4, 9'999'999);
inline constexpr Field kJockeySubFinish = WordField(4, 2, 999);  // x 4
inline constexpr Field kJockeySubFace = BitField(12, 4, 0, 10);
inline constexpr Field kJockeySubRegion = BitField(12, 4, 10, 5);
inline constexpr Field kJockeySubFemale = BitField(12, 4, 27, 1);
inline constexpr Field kJockeySubGivenInitial = BitField(12, 4, 28, 1);
inline constexpr Field kJockeySubGuestLicence = BitField(12, 4, 29, 1);
inline constexpr Field kJockeySubCurrentVenue = BitField(16, 2, 10, 4, kVenueUndecided);
inline constexpr Field kJockeySubAbility = WordField(18, 1, kJockeyAbilityMax);  // x 3
inline constexpr RecordText kJockeySubFamilyName{21, 9};
inline constexpr RecordText kJockeySubGivenName{30, 9};
inline constexpr RecordText kJockeySubReadingKey{39, 17};

constexpr Field JockeySubVenueField(uint32_t k) { return BitField(12, 4, 15 + 4 * int(k), 4, kVenueUndecided); }
// The flag of skill k (0..11): skills 0 and 1 at bits 30, 31 of the word at 12, 2..11 in the
// 16-bit word at 16.
constexpr Field JockeySubSkillField(uint32_t k) { return k < 2 ? BitField(12, 4, 30 + int(k), 1) : BitField(16, 2, int(k) - 2, 1); }

inline constexpr FieldValue kJockeySubNoneValues[] = {{kJockeySubFace, kJockeyFaceNone}};
inline constexpr TableLayout kJockeySubLayout{"short jockeys", kJockeySubCount, kJockeySubRecordSize, kJockeySubNoneValues};
static_assert(kJockeySubLayout.ImageSize() == 9'016);

inline constexpr Field kJockeySubFields[] = {
    kJockeySubPrizeMoney,  FieldAt(kJockeySubFinish, 2, 3), kJockeySubFace,           kJockeySubRegion,
    kJockeySubFemale,      kJockeySubGivenInitial,          kJockeySubGuestLicence,   kJockeySubCurrentVenue,
    JockeySubVenueField(2), JockeySubSkillField(1),         JockeySubSkillField(11),  FieldAt(kJockeySubAbility, 1, 2),
};
static_assert(AllFieldsFit(kJockeySubLayout, kJockeySubFields) && TextFits(kJockeySubLayout, kJockeySubReadingKey));

// The fields both records have, by record (the venues by JockeyVenueField and JockeySubVenueField).
struct JockeySharedFields {
    Field prizeMoney, finish, face, region, female, givenInitial, currentVenue, ability;
    RecordText family, given, readingKey;
    Field (*venue)(uint32_t k);
};
inline constexpr JockeySharedFields kJockeyShared{
    kJockeyPrizeMoney, kJockeyFinish,       kJockeyFace,         kJockeyRegion,     kJockeyFemale,    kJockeyGivenInitial,
    kJockeyCurrentVenue, kJockeyAbility,    kJockeyFamilyName,   kJockeyGivenName,  kJockeyReadingKey, JockeyVenueField};
inline constexpr JockeySharedFields kJockeySubShared{
    kJockeySubPrizeMoney,   kJockeySubFinish,  kJockeySubFace,       kJockeySubRegion,     kJockeySubFemale,
    kJockeySubGivenInitial, kJockeySubCurrentVenue, kJockeySubAbility, kJockeySubFamilyName, kJockeySubGivenName,
    kJockeySubReadingKey,   JockeySubVenueField};

extern MemoryBlock g_JockeyMem;
extern WorldTable g_JockeyTable;
extern MemoryBlock g_JockeySubMem;
extern WorldTable g_JockeySubTable;

void AllocJockeyTable();
void FreeJockeyTable();
void AllocJockeySubTable();
void FreeJockeySubTable();
// The images (21,208 and 9,016 bytes) from or into a caller's buffer.
void LoadJockeyImage(const void* source);
void* SaveJockeyImage(void* destination);
void LoadJockeySubImage(const void* source);
void* SaveJockeySubImage(void* destination);

// ---- Id classes ----------------------------------------------------------------------------------------

bool IsDetailedJockeyId(uint32_t id);
bool IsShortJockeyId(uint32_t id);
bool IsDomesticJockeyId(uint32_t id);       // 0..299
bool IsForeignJockeyId(uint32_t id);        // 300..369
bool IsForeignJockeyGroup1Id(uint32_t id);  // 300..329
bool IsForeignJockeyGroup2Id(uint32_t id);  // 330..359
bool IsForeignJockeyGroup3Id(uint32_t id);  // 360..369
bool IsRegionalJockeyId(uint32_t id);       // 370..399
bool IsJockeySlotFree(uint32_t id);

// ---- Fields ----------------------------------------------------------------------------------------------
// Setters return 1 when they stored; the Add, Sub, Inc variants return the new value. Texts of
// more than 8 bytes and null texts leave a name as it was.

const char* GetJockeyFamilyName(uint32_t id);
int SetJockeyFamilyName(uint32_t id, const char* text);
const char* GetJockeyGivenName(uint32_t id);
int SetJockeyGivenName(uint32_t id, const char* text);
const char* GetJockeyReadingKey(uint32_t id);
const char* GetJockeyFullName(uint32_t id);
// The family name, with the first character of the given name when the given-initial flag is set.
const char* GetJockeyShortName(uint32_t id);
uint32_t HasJockeyGivenInitial(uint32_t id);
int SetJockeyGivenInitial(uint32_t id, uint32_t v);

uint32_t GetJockeyCareerWins(uint32_t id);
int SetJockeyCareerWins(uint32_t id, uint32_t v);
uint32_t IncJockeyCareerWins(uint32_t id);
uint32_t GetJockeyG1Wins(uint32_t id);
int SetJockeyG1Wins(uint32_t id, uint32_t v);
uint32_t IncJockeyG1Wins(uint32_t id);
uint32_t GetJockeyPrizeMoney(uint32_t id);
int SetJockeyPrizeMoney(uint32_t id, uint32_t v);
uint32_t AddJockeyPrizeMoney(uint32_t id, uint32_t amount);

// This year's finishes k: 0 wins, 1 seconds, 2 thirds, 3 unplaced; 0..999 in both tables.
uint32_t GetJockeyFinishCount(uint32_t id, uint32_t k);
int SetJockeyFinishCount(uint32_t id, uint32_t k, uint32_t v);
uint32_t IncJockeyFinishCount(uint32_t id, uint32_t k);
// Last year's, detailed jockeys only.
int SetJockeyLastYearFinishCount(uint32_t id, uint32_t k, uint32_t v);
void ArchiveJockeyFinishCounts(uint32_t id);
uint32_t GetJockeyTotalRides(uint32_t id);
// Wins x 1000 / rides; 0 without rides.
uint32_t GetJockeyWinRate(uint32_t id);

uint32_t GetJockeyFaceId(uint32_t id);
int SetJockeyFaceId(uint32_t id, uint32_t face);
uint32_t GetJockeyFriendship(uint32_t id);
int SetJockeyFriendship(uint32_t id, uint32_t v);
uint32_t AddJockeyFriendship(uint32_t id, uint32_t amount);
// old - amount when old is above amount + 1, else 1 (so 0 becomes 1 as well).
uint32_t SubJockeyFriendship(uint32_t id, uint32_t amount);
uint32_t IsJockeyFemale(uint32_t id);
int SetJockeyFemale(uint32_t id, uint32_t v);
// Age = offset + 18; short jockeys are 18.
uint32_t GetJockeyAgeOffset(uint32_t id);
int SetJockeyAgeOffset(uint32_t id, uint32_t v);
uint32_t IncJockeyAge(uint32_t id);
uint32_t GetJockeyAge(uint32_t id);
uint32_t GetJockeyRegion(uint32_t id);
int SetJockeyRegion(uint32_t id, uint32_t region);

// Where the jockey rides on race day k (0..2), and on the race day being run.
uint32_t GetJockeyVenue(uint32_t id, uint32_t k);
int SetJockeyVenue(uint32_t id, uint32_t k, uint32_t venue);
// The bits of the venue of race day k in the detailed record's word at 8; 0 for k above 2.
uint32_t JockeyVenueMask(uint32_t k);
uint32_t GetJockeyCurrentVenue(uint32_t id);
int SetJockeyCurrentVenue(uint32_t id, uint32_t venue);
// Venues 3..8 by their text; 0..2 by the track of this week's meeting of that kind.
const char* GetJockeyCurrentVenueText(uint32_t id);

// Short jockeys are never retired; an id above 399 is.
uint32_t IsJockeyRetired(uint32_t id);
int SetJockeyRetired(uint32_t id, uint32_t v);

// Growth types 0..3 of abilities 0..2: each year after 39 an ability loses below 11 - 2 x type.
uint32_t GetJockeyGrowth(uint32_t id, uint32_t k);
int SetJockeyGrowth(uint32_t id, uint32_t k, uint32_t v);
uint32_t GetJockeyGrowth0(uint32_t id);
uint32_t GetJockeyGrowth1(uint32_t id);
uint32_t GetJockeyGrowth2(uint32_t id);
int SetJockeyGrowth0(uint32_t id, uint32_t v);
int SetJockeyGrowth1(uint32_t id, uint32_t v);
int SetJockeyGrowth2(uint32_t id, uint32_t v);

// Riding abilities 0..2 (0..200) and their marks: 0 up to 50, 1 up to 100, 2 up to 190, 3 above.
uint32_t GetJockeyAbility(uint32_t id, uint32_t k);
int SetJockeyAbility(uint32_t id, uint32_t k, uint32_t v);
uint32_t AddJockeyAbility(uint32_t id, uint32_t k, uint32_t amount);
uint32_t SubJockeyAbility(uint32_t id, uint32_t k, uint32_t amount);
uint32_t GetJockeyAbility0(uint32_t id);
uint32_t GetJockeyAbility1(uint32_t id);
uint32_t GetJockeyAbility2(uint32_t id);
int SetJockeyAbility0(uint32_t id, uint32_t v);
int SetJockeyAbility1(uint32_t id, uint32_t v);
int SetJockeyAbility2(uint32_t id, uint32_t v);
uint32_t AddJockeyAbility0(uint32_t id, uint32_t amount);
uint32_t AddJockeyAbility1(uint32_t id, uint32_t amount);
uint32_t AddJockeyAbility2(uint32_t id, uint32_t amount);
uint32_t SubJockeyAbility0(uint32_t id, uint32_t amount);
uint32_t SubJockeyAbility1(uint32_t id, uint32_t amount);
uint32_t SubJockeyAbility2(uint32_t id, uint32_t amount);
uint32_t GetJockeyAbilitySum(uint32_t id);
uint32_t GetJockeyAbilityMark(uint32_t id, uint32_t k);
const char* GetJockeyAbilityMarkText(uint32_t id, uint32_t k);
uint32_t GetJockeyAbility0Mark(uint32_t id);
uint32_t GetJockeyAbility1Mark(uint32_t id);
uint32_t GetJockeyAbility2Mark(uint32_t id);
const char* GetJockeyAbility0MarkText(uint32_t id);
const char* GetJockeyAbility1MarkText(uint32_t id);
const char* GetJockeyAbility2MarkText(uint32_t id);

// Special skills 0..11: a detailed jockey's value (0..200; the skill is held at 200) and talent
// flag (faster growth), a short jockey's flag.
uint32_t GetJockeySkillValue(uint32_t id, uint32_t k);
int SetJockeySkillValue(uint32_t id, uint32_t k, uint32_t v);
uint32_t AddJockeySkillValue(uint32_t id, uint32_t k, uint32_t amount);
bool HasJockeySkill(uint32_t id, uint32_t k);
uint32_t HasJockeySkillTalent(uint32_t id, uint32_t k);
int SetJockeySkillTalent(uint32_t id, uint32_t k, uint32_t v);

// The guest licence of a foreign short jockey (detailed jockeys read 0 and ignore the setter).
uint32_t IsJockeyGuestLicensed(uint32_t id);
int SetJockeyGuestLicensed(uint32_t id, uint32_t v);
uint32_t HasJockeyWinMilestone(uint32_t id);
int SetJockeyWinMilestone(uint32_t id, uint32_t v);
void ClearJockeyWinMilestone(uint32_t id);
uint32_t GetJockeyYearChange(uint32_t id);
int SetJockeyYearChange(uint32_t id, uint32_t v);
const char* GetJockeyYearChangeText(uint32_t id);

// Rank history: entry k (0..4) is the leading-jockey rank k + 1 years ago, 255 none.
uint32_t GetJockeyRankHistory(uint32_t id, uint32_t k);
int SetJockeyRankHistory(uint32_t id, uint32_t k, uint32_t v);
void ClearJockeyRankHistory(uint32_t id);
void PushJockeyRankHistory(uint32_t id, uint32_t v);

// ---- Records and lookups ----------------------------------------------------------------------------------

// The detailed record, the none record for ids 240 and above.
uint8_t* JockeyRecord(uint32_t id);
// id - 240 for 240..399, else 160.
uint32_t ShortJockeyIndex(uint32_t id);
// Names, sex, face, region, abilities and this year's finishes cleared, venues undecided; a
// detailed jockey also loses its career, friendship, age, growth, talents and skills. The
// current venue, the year-change mark and the win milestone stay, and so does a short jockey's
// prize money.
void ResetJockey(uint32_t id);
// The first trainer 0..99 whose stable jockey this is; 222 (freelance) when none.
uint32_t GetJockeyStableTrainer(uint32_t id);
// For a detailed jockey the number of used detailed jockeys of Kanto and Kansai with strictly
// more career wins (G1 wins): the 0-based rank, tied jockeys sharing it; 0 for other ids.
uint32_t GetJockeyWinRank(uint32_t id);
uint32_t GetJockeyG1WinRank(uint32_t id);
// The four detailed jockeys of the game year's yearly events: from (year x 4 + 116) mod 240.
bool IsYearRotationJockey(uint32_t id);
// A foreign jockey's guest season: weeks 48..51 and 0..7 for 300..329, 44..51 and 0..3 for the
// others.
bool IsJockeyGuestSeason(uint32_t id, uint32_t period, uint32_t week);
bool IsJockeyGuestSeasonForRace(uint32_t id, uint32_t raceCode);
// A guest-licensed jockey whose guest season holds the week, respectively the race's week:
// who may be booked for domestic rides then.
bool IsGuestLicensedForWeek(uint32_t id, uint32_t period, uint32_t week);
bool IsGuestLicensedForRace(uint32_t id, uint32_t raceCode);
