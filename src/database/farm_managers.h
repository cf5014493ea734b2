// Farm managers: the 102 managers who run the farms, behind one set of accessors keyed by
// FarmManagerId (0..101, 102 none; PersonId 238 + id). Ids 0..4 have detailed records, the
// candidates for the player's farm, who also gather experience, have a talent flag per skill and
// a standing with the player; 5..101 have short records (record = id - 5):
//
//   5..77    managers of the world's farms        78..85  of the rival players' farms 25..32
//   86..93   of the owner files' farms 33..40     94..101 of the world's farms
//
// Experience, talents and standing belong to the detailed managers alone: for every other id
// they read 0 and their setters do nothing. An id above 101 reads the none records of either
// table (face 1023, the rest 0 and empty).
#pragma once

#include "database/table.h"

inline constexpr uint16_t kFarmManagerCount = 5;
inline constexpr uint32_t kFarmManagerRecordSize = 44;
inline constexpr uint16_t kFarmManagerSubCount = 97;
inline constexpr uint32_t kFarmManagerSubRecordSize = 40;
inline constexpr uint16_t kFarmManagerNone = 102;
inline constexpr uint32_t kFirstShortFarmManager = kFarmManagerCount;
inline constexpr uint32_t kFarmManagerFaceNone = 1023;
inline constexpr uint32_t kFirstRivalFarmManager = 78;      // 78..85
inline constexpr uint32_t kFirstOwnerFileFarmManager = 86;  // 86..93
inline constexpr uint32_t kFarmManagerBlock = 8;
// Rival farm manager 78 + k shows face 38 + k.
inline constexpr uint32_t kRivalFarmManagerFaceBase = 38;
inline constexpr uint32_t kFarmManagerLevelMax = 10;
inline constexpr uint32_t kFarmManagerPolicyMax = 3;

// The four skills, in the order the accessors below name them.
enum FarmManagerSkill : uint32_t { kSkillAppraisal, kSkillBreeding, kSkillPedigree, kSkillRearing, kFarmManagerSkills };

// ---- FarmManagerRecord (detailed, 44 bytes) --------------------------------------------------------

inline constexpr Field kFarmManagerAppraisalExp = BitField(0, 4, 0, 7, 100);
inline constexpr Field kFarmManagerPedigreeExp = BitField(0, 4, 7, 7, 100);
inline constexpr Field kFarmManagerBreedingExp = BitField(0, 4, 14, 7, 100);
inline constexpr Field kFarmManagerRearingExp = BitField(0, 4, 21, 7, 100);
inline constexpr Field kFarmManagerAppraisalLevel = BitField(0, 4, 28, 4, kFarmManagerLevelMax);
inline constexpr Field kFarmManagerBreedingLevel = BitField(4, 4, 0, 4, kFarmManagerLevelMax);
inline constexpr Field kFarmManagerPedigreeLevel = BitField(4, 4, 4, 4, kFarmManagerLevelMax);
inline constexpr Field kFarmManagerRearingLevel = BitField(4, 4, 8, 4, kFarmManagerLevelMax);
inline constexpr Field kFarmManagerPolicy = BitField(4, 4, 12, 2, kFarmManagerPolicyMax);
inline constexpr Field kFarmManagerAppraisalTalent = BitField(4, 4, 14, 1);
inline constexpr Field kFarmManagerBreedingTalent = BitField(4, 4, 15, 1);
inline constexpr Field kFarmManagerPedigreeTalent = BitField(4, 4, 16, 1);
inline constexpr Field kFarmManagerRearingTalent = BitField(4, 4, 17, 1);
inline constexpr Field kFarmManagerFemale = BitField(4, 4, 18, 1);
inline constexpr Field kFarmManagerFace = BitField(4, 4, 19, 10);
inline constexpr RecordText kFarmManagerFamilyName{8, 9};
inline constexpr RecordText kFarmManagerGivenName{17, 9};
inline constexpr RecordText kFarmManagerReading{26, 17};  // packed
inline constexpr Field kFarmManagerStanding = WordField(43, 1);

inline constexpr FieldValue kFarmManagerNoneValues[] = {{kFarmManagerFace, kFarmManagerFaceNone}};
inline constexpr TableLayout kFarmManagerLayout{"farm managers", kFarmManagerCount, kFarmManagerRecordSize,
                                                kFarmManagerNoneValues};
static_assert(kFarmManagerLayout.ImageSize() == 264);

inline constexpr Field kFarmManagerFields[] = {
    kFarmManagerAppraisalExp,  kFarmManagerPedigreeExp,     kFarmManagerBreedingExp,    kFarmManagerRearingExp,
    kFarmManagerAppraisalLevel, kFarmManagerBreedingLevel,  kFarmManagerPedigreeLevel,  kFarmManagerRearingLevel,
    kFarmManagerPolicy,        kFarmManagerAppraisalTalent, kFarmManagerBreedingTalent, kFarmManagerPedigreeTalent,
    kFarmManagerRearingTalent, kFarmManagerFemale,          kFarmManagerFace,           kFarmManagerStanding,
};
static_assert(AllFieldsFit(kFarmManagerLayout, kFarmManagerFields) && TextFits(kFarmManagerLayout, kFarmManagerReading));

// ---- FarmManagerSubRecord (short, 40 bytes) ---------------------------------------------------------

inline constexpr Field kFarmManagerSubAppraisalLevel = BitField(0, 4, 0, 4, kFarmManagerLevelMax);
inline constexpr Field kFarmManagerSubBreedingLevel = BitField(0, 4, 4, 4, kFarmManagerLevelMax);
inline constexpr Field kFarmManagerSubPedigreeLevel = BitField(0, 4, 8, 4, kFarmManagerLevelMax);
inline constexpr Field kFarmManagerSubRearingLevel = BitField(0, 4, 12, 4, kFarmManagerLevelMax);
inline constexpr Field kFarmManagerSubPolicy = BitField(0, 4, 16, 2, kFarmManagerPolicyMax);
inline constexpr Field kFarmManagerSubFemale = BitField(0, 4, 18, 1);
inline constexpr Field kFarmManagerSubFace = BitField(0, 4, 19, 10);
inline constexpr RecordText kFarmManagerSubFamilyName{4, 9};
inline constexpr RecordText kFarmManagerSubGivenName{13, 9};
inline constexpr RecordText kFarmManagerSubReading{22, 17};

inline constexpr FieldValue kFarmManagerSubNoneValues[] = {{kFarmManagerSubFace, kFarmManagerFaceNone}};
inline constexpr TableLayout kFarmManagerSubLayout{"short farm managers", kFarmManagerSubCount, kFarmManagerSubRecordSize,
                                                   kFarmManagerSubNoneValues};
static_assert(kFarmManagerSubLayout.ImageSize() == 3'920);

inline constexpr Field kFarmManagerSubFields[] = {
    kFarmManagerSubAppraisalLevel, kFarmManagerSubBreedingLevel, kFarmManagerSubPedigreeLevel, kFarmManagerSubRearingLevel,
    kFarmManagerSubPolicy,         kFarmManagerSubFemale,        kFarmManagerSubFace,
};
static_assert(AllFieldsFit(kFarmManagerSubLayout, kFarmManagerSubFields) &&
              TextFits(kFarmManagerSubLayout, kFarmManagerSubReading));

// The fields both records have, by record; levels by FarmManagerSkill.
struct FarmManagerSharedFields {
    Field level[kFarmManagerSkills], policy, female, face;
    RecordText family, given, reading;
};
inline constexpr FarmManagerSharedFields kFarmManagerShared{
    {kFarmManagerAppraisalLevel, kFarmManagerBreedingLevel, kFarmManagerPedigreeLevel, kFarmManagerRearingLevel},
    kFarmManagerPolicy, kFarmManagerFemale, kFarmManagerFace,
    kFarmManagerFamilyName, kFarmManagerGivenName, kFarmManagerReading};
inline constexpr FarmManagerSharedFields kFarmManagerSubShared{
    {kFarmManagerSubAppraisalLevel, kFarmManagerSubBreedingLevel, kFarmManagerSubPedigreeLevel, kFarmManagerSubRearingLevel},
    kFarmManagerSubPolicy, kFarmManagerSubFemale, kFarmManagerSubFace,
    kFarmManagerSubFamilyName, kFarmManagerSubGivenName, kFarmManagerSubReading};
// The detailed managers' experience and talent of each skill.
inline constexpr Field kFarmManagerExp[kFarmManagerSkills] = {kFarmManagerAppraisalExp, kFarmManagerBreedingExp,
                                                              kFarmManagerPedigreeExp, kFarmManagerRearingExp};
inline constexpr Field kFarmManagerTalent[kFarmManagerSkills] = {kFarmManagerAppraisalTalent, kFarmManagerBreedingTalent,
                                                                 kFarmManagerPedigreeTalent, kFarmManagerRearingTalent};

extern MemoryBlock g_FarmManagerMem;
extern WorldTable g_FarmManagerTable;
extern MemoryBlock g_FarmManagerSubMem;
extern WorldTable g_FarmManagerSubTable;

void AllocFarmManagerTable();
void FreeFarmManagerTable();
void AllocFarmManagerSubTable();
void FreeFarmManagerSubTable();
// The images (264 and 3,920 bytes) from or into a caller's buffer.
void LoadFarmManagerImage(const void* source);
void* SaveFarmManagerImage(void* destination);
void LoadFarmManagerSubImage(const void* source);
void* SaveFarmManagerSubImage(void* destination);

// ---- Id classes ------------------------------------------------------------------------------------------

// The detailed manager who comes to the player's farm at location 0..6 (0 and 2: 0, 1 and 4: 1,
// 3: 2, 5 and 6: 4); 102 for other locations.
constexpr uint32_t PlayerFarmManagerOfLocation(uint32_t location)
{
    constexpr uint8_t kManagers[7] = {0, 1, 0, 2, 1, 4, 4};
    return location < 7 ? kManagers[location] : kFarmManagerNone;
}
bool IsDetailedFarmManagerId(uint32_t id);
bool IsShortFarmManagerId(uint32_t id);
bool IsRivalFarmManagerId(uint32_t id);      // 78..85
bool IsOwnerFileFarmManagerId(uint32_t id);  // 86..93
bool IsFarmManagerSlotFree(uint32_t id);

// ---- Names ----------------------------------------------------------------------------------------------
// Names of at most 8 bytes and readings of at most 32 bytes of Shift-JIS; a longer or null text
// leaves the field as it was.

const char* GetFarmManagerFamilyName(uint32_t id);
int SetFarmManagerFamilyName(uint32_t id, const char* text);
const char* GetFarmManagerGivenName(uint32_t id);
int SetFarmManagerGivenName(uint32_t id, const char* text);
const char* GetFarmManagerName(uint32_t id);
// The packed reading field (name code), and the reading in Shift-JIS.
const char* GetFarmManagerReadingField(uint32_t id);
int SetFarmManagerReadingField(uint32_t id, const char* packed);
int SetFarmManagerReading(uint32_t id, const char* text);
const char* GetFarmManagerReading(uint32_t id);

// ---- Skills ------------------------------------------------------------------------------------------------
// Levels 0..10 and their classes in every record; experience 0..100 and talents of the detailed
// managers. Adding experience that reaches 100 raises the level by one (at most 10) and keeps
// what is above 100.

uint32_t GetFarmManagerLevel(uint32_t id, uint32_t skill);
int SetFarmManagerLevel(uint32_t id, uint32_t skill, uint32_t level);
uint32_t GetFarmManagerClass(uint32_t id, uint32_t skill);
uint32_t GetFarmManagerExp(uint32_t id, uint32_t skill);
int SetFarmManagerExp(uint32_t id, uint32_t skill, uint32_t exp);
uint32_t AddFarmManagerExp(uint32_t id, uint32_t skill, uint32_t amount);
uint32_t HasFarmManagerTalent(uint32_t id, uint32_t skill);
int SetFarmManagerTalent(uint32_t id, uint32_t skill, uint32_t v);

uint32_t GetFarmManagerAppraisalExp(uint32_t id);
int SetFarmManagerAppraisalExp(uint32_t id, uint32_t v);
uint32_t AddFarmManagerAppraisalExp(uint32_t id, uint32_t amount);
uint32_t GetFarmManagerPedigreeExp(uint32_t id);
int SetFarmManagerPedigreeExp(uint32_t id, uint32_t v);
uint32_t AddFarmManagerPedigreeExp(uint32_t id, uint32_t amount);
uint32_t GetFarmManagerBreedingExp(uint32_t id);
int SetFarmManagerBreedingExp(uint32_t id, uint32_t v);
uint32_t AddFarmManagerBreedingExp(uint32_t id, uint32_t amount);
uint32_t GetFarmManagerRearingExp(uint32_t id);
int SetFarmManagerRearingExp(uint32_t id, uint32_t v);
uint32_t AddFarmManagerRearingExp(uint32_t id, uint32_t amount);

uint32_t GetFarmManagerAppraisalLevel(uint32_t id);
int SetFarmManagerAppraisalLevel(uint32_t id, uint32_t level);
uint32_t GetFarmManagerBreedingLevel(uint32_t id);
int SetFarmManagerBreedingLevel(uint32_t id, uint32_t level);
uint32_t GetFarmManagerPedigreeLevel(uint32_t id);
int SetFarmManagerPedigreeLevel(uint32_t id, uint32_t level);
uint32_t GetFarmManagerRearingLevel(uint32_t id);
int SetFarmManagerRearingLevel(uint32_t id, uint32_t level);
uint32_t GetFarmManagerAppraisalClass(uint32_t id);
uint32_t GetFarmManagerBreedingClass(uint32_t id);
uint32_t GetFarmManagerPedigreeClass(uint32_t id);
uint32_t GetFarmManagerRearingClass(uint32_t id);

uint32_t HasFarmManagerAppraisalTalent(uint32_t id);
int SetFarmManagerAppraisalTalent(uint32_t id, uint32_t v);
uint32_t HasFarmManagerBreedingTalent(uint32_t id);
int SetFarmManagerBreedingTalent(uint32_t id, uint32_t v);
uint32_t HasFarmManagerPedigreeTalent(uint32_t id);
int SetFarmManagerPedigreeTalent(uint32_t id, uint32_t v);
uint32_t HasFarmManagerRearingTalent(uint32_t id);
int SetFarmManagerRearingTalent(uint32_t id, uint32_t v);

// ---- Person ----------------------------------------------------------------------------------------------

// 0 none; which mates the manager proposes.
uint32_t GetFarmManagerPolicy(uint32_t id);
int SetFarmManagerPolicy(uint32_t id, uint32_t policy);
uint32_t IsFarmManagerFemale(uint32_t id);
int SetFarmManagerFemale(uint32_t id, uint32_t female);
uint32_t GetFarmManagerFaceId(uint32_t id);
int SetFarmManagerFaceId(uint32_t id, uint32_t face);
// The standing with the player (detailed managers; 0..100 through the adder).
uint32_t GetFarmManagerStanding(uint32_t id);
int SetFarmManagerStanding(uint32_t id, uint32_t v);
uint32_t AddFarmManagerStanding(uint32_t id, uint32_t amount);

// ---- Records and slots -------------------------------------------------------------------------------------

// The detailed record, the none record for ids 5 and above.
uint8_t* FarmManagerRecord(uint32_t id);
// id - 5 for 5..101, else 97.
uint32_t ShortFarmManagerIndex(uint32_t id);
// Names and reading cleared, levels and policy 0, male, face 1023; a detailed manager's
// experience, talents and standing 0.
void ResetFarmManager(uint32_t id);
// The first free manager of 78..85 (86..93); 102 when all are used.
uint32_t FindFreeRivalFarmManager();
uint32_t FindFreeOwnerFileFarmManager();
// The manager b (86..93) of an owner file becomes a (78..85): b's record with face a - 40 and
// the built-in name a - 78 of the rival players' managers.
void TakeOverFarmManager(uint32_t a, uint32_t b);
// The 40 bytes of short record `index` (0..97) to or from a buffer.
void CopyFarmManagerOut(uint32_t index, void* buffer);
void CopyFarmManagerIn(uint32_t index, const void* buffer);
