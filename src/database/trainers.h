// Trainers: the 222 trainers who keep the racehorses, behind one set of accessors keyed by
// TrainerId (0..221, 222 none; PersonId 340 + id). Ids 0..99 have detailed records, 100..221
// short records (record = id - 100) without friendship, policy, skills, jockeys and rank history:
//
//   0..49    Kanto            50..99   Kansai           100..199  further domestic trainers
//   200..202 the United States (the young horses of owners 108..147 go to them)
//   203..205 the United Kingdom, Ireland and France (those of owners 148..187)
//   206 Hong Kong, 207 Oceania, 208..221 the regional tracks 8..21
//
// There is no reset: every field comes from the initial world. A short trainer's getter of a
// detailed-only field reads the detailed none record (jockeys 400, the rest 0) and its setter
// does nothing, except that every skill of 200..205 reads 8; an id above 221 reads the none
// records of either table.
#pragma once

#include "database/table.h"

inline constexpr uint16_t kTrainerCount = 100;
inline constexpr uint32_t kTrainerRecordSize = 76;
inline constexpr uint16_t kTrainerSubCount = 122;
inline constexpr uint32_t kTrainerSubRecordSize = 60;
inline constexpr uint16_t kTrainerNone = 222;
inline constexpr uint32_t kFirstShortTrainer = kTrainerCount;
inline constexpr uint32_t kTrainerJockeyNone = 400;
inline constexpr uint32_t kTrainerFaceNone = 1023;
inline constexpr uint32_t kTrainerSkills = 5;
inline constexpr uint32_t kTrainerRankYears = 5;
inline constexpr uint32_t kTrainerFinishKinds = 4;  // wins, seconds, thirds, unplaced
inline constexpr uint32_t kTrainerPolicyMax = 6;
inline constexpr uint32_t kTrainerGroupSkill = 8;

// ---- TrainerRecord (detailed, 76 bytes) -----------------------------------------------------------

inline constexpr Field kTrainerStableJockey = BitField(0, 4, 0, 9, kTrainerJockeyNone);
inline constexpr Field kTrainerSubJockey0 = BitField(0, 4, 9, 9, kTrainerJockeyNone);
inline constexpr Field kTrainerSubJockey1 = BitField(0, 4, 18, 9, kTrainerJockeyNone);
inline constexpr Field kTrainerPolicy = BitField(0, 4, 27, 3, kTrainerPolicyMax);
inline constexpr Field kTrainerFemale = BitField(0, 4, 30, 1);
inline constexpr Field kTrainerGivenInitial = BitField(0, 4, 31, 1);
inline constexpr Field kTrainerFriendship = BitField(4, 4, 0, 7, 100);
inline constexpr Field kTrainerRegion = BitField(4, 4, 7, 5, 21);
inline constexpr Field kTrainerConditionType = BitField(8, 4, 0, 2);
inline constexpr Field kTrainerFace = BitField(8, 4, 2, 14);
inline constexpr Field kTrainerPrizeMoney = WordField(12, 4, 9'999'999);
inline constexpr Field kTrainerFinish = WordField(16, 2, 999);          // x 4
inline constexpr Field kTrainerLastYearFinish = WordField(24, 2, 999);  // x 4
inline constexpr RecordText kTrainerFamilyName{32, 9};
inline constexpr RecordText kTrainerGivenName{41, 9};
inline constexpr RecordText kTrainerReadingKey{50, 17};  // plain text, the sort key of person columns
inline constexpr Field kTrainerRankHistory = WordField(68, 1);  // x 5, entry k k + 1 years ago

// Skill k (0..4) at bits 12 + 4k of word 1.
constexpr Field TrainerSkillField(uint32_t k)
{
    return BitField(4, 4, 12 + 4 * int(k), 4, 10);
}

inline constexpr FieldValue kTrainerNoneValues[] = {
    {kTrainerStableJockey, kTrainerJockeyNone},
    {kTrainerSubJockey0, kTrainerJockeyNone},
    {kTrainerSubJockey1, kTrainerJockeyNone},
    {kTrainerFace, kTrainerFaceNone},
};
inline constexpr TableLayout kTrainerLayout{"trainers", kTrainerCount, kTrainerRecordSize, kTrainerNoneValues};
static_assert(kTrainerLayout.ImageSize() == 7'676);

inline constexpr Field kTrainerFields[] = {
    kTrainerStableJockey, kTrainerSubJockey0, kTrainerSubJockey1, kTrainerPolicy,       kTrainerFemale,
    kTrainerGivenInitial, kTrainerFriendship, kTrainerRegion,     TrainerSkillField(4), kTrainerConditionType,
    kTrainerFace,         kTrainerPrizeMoney, FieldAt(kTrainerFinish, 2, 3), FieldAt(kTrainerLastYearFinish, 2, 3),
    FieldAt(kTrainerRankHistory, 1, kTrainerRankYears - 1),
};
static_assert(AllFieldsFit(kTrainerLayout, kTrainerFields) && TextFits(kTrainerLayout, kTrainerReadingKey));

// ---- TrainerSubRecord (short, 60 bytes) ----------------------------------------------------------

inline constexpr Field kTrainerSubRegion = BitField(0, 4, 0, 5, 21);
inline constexpr Field kTrainerSubFemale = BitField(0, 4, 5, 1);
inline constexpr Field kTrainerSubGivenInitial = BitField(0, 4, 6, 1);
inline constexpr Field kTrainerSubConditionType = BitField(0, 4, 7, 2);
inline constexpr Field kTrainerSubFace = BitField(0, 4, 9, 10);
inline constexpr Field kTrainerSubPrizeMoney = WordField(4, 4, 9'999'999);
inline constexpr Field kTrainerSubFinish = WordField(8, 2, 999);
inline constexpr Field kTrainerSubLastYearFinish = WordField(16, 2, 999);
inline constexpr RecordText kTrainerSubFamilyName{24, 9};
inline constexpr RecordText kTrainerSubGivenName{33, 9};
inline constexpr RecordText kTrainerSubReadingKey{42, 17};

inline constexpr FieldValue kTrainerSubNoneValues[] = {{kTrainerSubFace, kTrainerFaceNone}};
inline constexpr TableLayout kTrainerSubLayout{"short trainers", kTrainerSubCount, kTrainerSubRecordSize,
                                               kTrainerSubNoneValues};
static_assert(kTrainerSubLayout.ImageSize() == 7'380);

inline constexpr Field kTrainerSubFields[] = {
    kTrainerSubRegion, kTrainerSubFemale, kTrainerSubGivenInitial,          kTrainerSubConditionType,
    kTrainerSubFace,   kTrainerSubPrizeMoney, FieldAt(kTrainerSubFinish, 2, 3), FieldAt(kTrainerSubLastYearFinish, 2, 3),
};
static_assert(AllFieldsFit(kTrainerSubLayout, kTrainerSubFields) && TextFits(kTrainerSubLayout, kTrainerSubReadingKey));

// The fields both records have, by record.
struct TrainerSharedFields {
    Field region, female, givenInitial, conditionType, face, prizeMoney, finish, lastYearFinish;
    RecordText family, given, readingKey;
};
inline constexpr TrainerSharedFields kTrainerShared{
    kTrainerRegion,     kTrainerFemale, kTrainerGivenInitial,   kTrainerConditionType, kTrainerFace,
    kTrainerPrizeMoney, kTrainerFinish, kTrainerLastYearFinish, kTrainerFamilyName,    kTrainerGivenName,
    kTrainerReadingKey};
inline constexpr TrainerSharedFields kTrainerSubShared{
    kTrainerSubRegion,     kTrainerSubFemale, kTrainerSubGivenInitial,   kTrainerSubConditionType, kTrainerSubFace,
    kTrainerSubPrizeMoney, kTrainerSubFinish, kTrainerSubLastYearFinish, kTrainerSubFamilyName,    kTrainerSubGivenName,
    kTrainerSubReadingKey};

extern MemoryBlock g_TrainerMem;
extern WorldTable g_TrainerTable;
extern MemoryBlock g_TrainerSubMem;
extern WorldTable g_TrainerSubTable;

void AllocTrainerTable();
void FreeTrainerTable();
void AllocTrainerSubTable();
void FreeTrainerSubTable();
// The images (7,676 and 7,380 bytes) from or into a caller's buffer.
void LoadTrainerImage(const void* source);
void* SaveTrainerImage(void* destination);
void LoadTrainerSubImage(const void* source);
void* SaveTrainerSubImage(void* destination);

// ---- Id classes ----------------------------------------------------------------------------------------

bool IsDetailedTrainerId(uint32_t id);
bool IsShortTrainerId(uint32_t id);
bool IsRankedTrainerId(uint32_t id);       // 0..199: the person window shows their rank
bool IsShortRankedTrainerId(uint32_t id);  // 100..199
bool IsTrainerGroup1Id(uint32_t id);       // 200..202
bool IsTrainerGroup2Id(uint32_t id);       // 203..205
bool IsTrainerSlotFree(uint32_t id);

// ---- Fields -------------------------------------------------------------------------------------------
// Setters return 1 when they stored; the Add, Sub, Inc variants return the new value.

const char* GetTrainerFamilyName(uint32_t id);
const char* GetTrainerGivenName(uint32_t id);
const char* GetTrainerFullName(uint32_t id);
// The family name, with the first character of the given name when the trainer's given-initial
// flag is set (the trainers of one family name are told apart by it).
const char* GetTrainerShortName(uint32_t id);
const char* GetTrainerReadingKey(uint32_t id);
uint32_t HasTrainerGivenInitial(uint32_t id);

uint32_t GetTrainerPrizeMoney(uint32_t id);
int SetTrainerPrizeMoney(uint32_t id, uint32_t v);
uint32_t AddTrainerPrizeMoney(uint32_t id, uint32_t amount);
// This year's and last year's finishes k: 0 wins, 1 seconds, 2 thirds, 3 unplaced; 0..999.
uint32_t GetTrainerFinishCount(uint32_t id, uint32_t k);
int SetTrainerFinishCount(uint32_t id, uint32_t k, uint32_t v);
uint32_t IncTrainerFinishCount(uint32_t id, uint32_t k);
uint32_t GetTrainerLastYearFinishCount(uint32_t id, uint32_t k);
int SetTrainerLastYearFinishCount(uint32_t id, uint32_t k, uint32_t v);
void ArchiveTrainerFinishCounts(uint32_t id);
uint32_t GetTrainerTotalStarts(uint32_t id);
// Wins x 1000 / starts; 0 without starts.
uint32_t GetTrainerWinRate(uint32_t id);

uint32_t GetTrainerFaceId(uint32_t id);
uint32_t GetTrainerFriendship(uint32_t id);
int SetTrainerFriendship(uint32_t id, uint32_t v);
uint32_t AddTrainerFriendship(uint32_t id, uint32_t amount);
// old - amount when old is above amount + min(2, old), else min(2, old): 0 and 1 stay, no
// other value drops below 2.
uint32_t SubTrainerFriendship(uint32_t id, uint32_t amount);
uint32_t IsTrainerFemale(uint32_t id);
uint32_t GetTrainerRegion(uint32_t id);
// 0..3: which threshold triple grades the condition of the trainer's horses.
uint32_t GetTrainerConditionType(uint32_t id);
// 0 none, 1 fillies, 2 sprints, 3 classics, 4 long distances, 5 three-year-olds, 6 hard training.
uint32_t GetTrainerPolicy(uint32_t id);

// The stable jockey and the two further jockeys (JockeyIds, 400 none).
uint32_t GetTrainerStableJockey(uint32_t id);
int SetTrainerStableJockey(uint32_t id, uint32_t jockey);
uint32_t GetTrainerSubJockey(uint32_t id, uint32_t k);
int SetTrainerSubJockey(uint32_t id, uint32_t k, uint32_t jockey);
// The bits of further jockey k in word 0 of the detailed record; 0 for k above 1.
uint32_t TrainerSubJockeyMask(uint32_t k);

// Skill levels 0..10 (8 for every skill of 200..205) and their classes.
uint32_t GetTrainerSkillLevel(uint32_t id, uint32_t k);
uint32_t GetTrainerSkill0Level(uint32_t id);
uint32_t GetTrainerSkill1Level(uint32_t id);
uint32_t GetTrainerSkill2Level(uint32_t id);
uint32_t GetTrainerSkill3Level(uint32_t id);
uint32_t GetTrainerSkill4Level(uint32_t id);
uint32_t GetTrainerSkill0Class(uint32_t id);
uint32_t GetTrainerSkill1Class(uint32_t id);
uint32_t GetTrainerSkill4Class(uint32_t id);

// Rank history: entry k (0..4) is the 0-based position k + 1 years ago.
uint32_t GetTrainerRankHistory(uint32_t id, uint32_t k);
int SetTrainerRankHistory(uint32_t id, uint32_t k, uint32_t v);
void PushTrainerRankHistory(uint32_t id, uint32_t v);

// ---- Records --------------------------------------------------------------------------------------------

// The detailed record, the none record for ids 100 and above.
uint8_t* TrainerRecord(uint32_t id);
// id - 100 for 100..221, else 122.
uint32_t ShortTrainerIndex(uint32_t id);
