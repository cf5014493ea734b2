/*
 * Keeps the farm managers in two tables of different record layout and hides the split behind
 * accessors keyed by one id. What both layouts share goes through s_managers, which picks table
 * and field by id; experience, talents and standing go straight to the detailed table. The
 * skill-named accessors merely fix the skill for the general ones. A slot counts as used once it
 * has a family name, and on this the search for free slots, the reset and the takeover of an owner
 * file's manager all depend.
 */
#include "database/farm_managers.h"

#include <cstring>

#include "database/horse_names.h"
#include "database/person_names.h"
#include "framework/utility.h"

// Each block stands before the table built on it, because globals of one file are constructed in
// the order they are defined.
MemoryBlock g_FarmManagerMem;
WorldTable g_FarmManagerTable(g_FarmManagerMem, kFarmManagerLayout);
MemoryBlock g_FarmManagerSubMem;
WorldTable g_FarmManagerSubTable(g_FarmManagerSubMem, kFarmManagerSubLayout);

void AllocFarmManagerTable() { g_FarmManagerTable.Alloc(); }
void FreeFarmManagerTable() { g_FarmManagerTable.Free(); }
void AllocFarmManagerSubTable() { g_FarmManagerSubTable.Alloc(); }
void FreeFarmManagerSubTable() { g_FarmManagerSubTable.Free(); }
// The image holds the none record too: (5 + 1) x 44 = 264 bytes, and for the short table (97 + 1)
// x 40 = 3,920. A buffer sized for the managers alone would be one record too small.
void LoadFarmManagerImage(const void* source) { g_FarmManagerTable.LoadImage(source); }
void* SaveFarmManagerImage(void* destination) { return g_FarmManagerTable.SaveImage(destination); }
void LoadFarmManagerSubImage(const void* source) { g_FarmManagerSubTable.LoadImage(source); }
void* SaveFarmManagerSubImage(void* destination) { return g_FarmManagerSubTable.SaveImage(destination); }

namespace {

constexpr uint32_t kStandingMax = 100;
// Experience that brings one level; also the highest value an experience field is declared to
// hold.
constexpr uint32_t kExpPerLevel = 100;

// The managers whose farms the rival players take over get these names in place of their
// owner files' (manager 78 + k takes entry k).
struct BuiltInName {
    const char* family;
    const char* given;
    const char* reading;
};
// Each of the eight rival ids needs its entry: a shorter list would still compile and leave null
// names. The texts must fit the fields as well, names in 8 bytes and readings in 32 bytes of
// Shift-JIS.
constexpr BuiltInName kRivalManagerNames[kFarmManagerBlock] = {
    {"木下", "浩一", "キノシタコウイチ"}, {"藤井", "健", "フジイケン"},       {"中川", "誠", "ナカガワマコト"},
    {"小野寺", "勇", "オノデライサム"},   {"桑原", "茂", "クワバラシゲル"},   {"大友", "聡", "オオトモサトシ"},
    {"片岡", "修", "カタオカオサム"},     {"柴田", "武", "シバタタケシ"},
};

// Ids below kFirstShortFarmManager use the first table with its fields, the others the second. A
// field is named by its member of FarmManagerSharedFields, so one call serves both layouts
// although the bits lie elsewhere: the policy is at bit 12 of the second word in one and at bit 16
// of the first word in the other.
const SplitTable<FarmManagerSharedFields> s_managers(g_FarmManagerTable, kFarmManagerShared, g_FarmManagerSubTable,
                                                     kFarmManagerSubShared, kFirstShortFarmManager);

// The fields of the detailed managers alone. Every other manager reads 0 and writes nothing:
// their records have no such fields, and the detailed none record is no place to keep them.
uint32_t Detailed(uint32_t id, const Field& f) { return g_FarmManagerTable.Get(id, f); }
int SetDetailed(uint32_t id, const Field& f, uint32_t v) { return g_FarmManagerTable.Set(id, f, v); }

// Takes the lowest free id of a block of eight. Finding a slot reserves nothing: until the manager
// gets a family name, the next search returns the same id.
uint32_t FirstFree(uint32_t first)
{
    for (uint32_t id = first; id < first + kFarmManagerBlock; ++id)
        if (IsFarmManagerSlotFree(id)) return id;
    return kFarmManagerNone;
}

// Both ends belong to the range.
bool InRange(uint32_t id, uint32_t first, uint32_t last) { return id >= first && id <= last; }

}  // namespace

// ---- Id classes ------------------------------------------------------------------------------------------

bool IsDetailedFarmManagerId(uint32_t id) { return id < kFirstShortFarmManager; }
bool IsShortFarmManagerId(uint32_t id) { return InRange(id, kFirstShortFarmManager, kFarmManagerNone - 1); }
bool IsRivalFarmManagerId(uint32_t id) { return InRange(id, kFirstRivalFarmManager, kFirstRivalFarmManager + 7); }
bool IsOwnerFileFarmManagerId(uint32_t id) { return InRange(id, kFirstOwnerFileFarmManager, kFirstOwnerFileFarmManager + 7); }
// The family name alone decides; a given name or levels left in the record do not make it used. An
// id above 101 reads the empty name of the none record and so counts as free too, which means the
// id must be checked separately.
bool IsFarmManagerSlotFree(uint32_t id) { return GetFarmManagerFamilyName(id)[0] == 0; }

// ---- Names ----------------------------------------------------------------------------------------------

const char* GetFarmManagerFamilyName(uint32_t id) { return s_managers.GetText(id, &FarmManagerSharedFields::family); }
// Also takes or frees the slot: a text marks it used, the empty text marks it free.
int SetFarmManagerFamilyName(uint32_t id, const char* text) { return s_managers.SetText(id, &FarmManagerSharedFields::family, text); }
const char* GetFarmManagerGivenName(uint32_t id) { return s_managers.GetText(id, &FarmManagerSharedFields::given); }
int SetFarmManagerGivenName(uint32_t id, const char* text) { return s_managers.SetText(id, &FarmManagerSharedFields::given, text); }
const char* GetFarmManagerName(uint32_t id) { return JoinPersonName(GetFarmManagerFamilyName(id), GetFarmManagerGivenName(id)); }
const char* GetFarmManagerReadingField(uint32_t id) { return s_managers.GetText(id, &FarmManagerSharedFields::reading); }

int SetFarmManagerReadingField(uint32_t id, const char* packed)
{
    // The reading field is 17 bytes wide in both layouts, at offset 26 or 22, so one copy routine
    // serves either record.
    uint8_t* field = s_managers.TextBytes(id, &FarmManagerSharedFields::reading);
    if (!packed || !field) return 0;
    CopyTextField17(reinterpret_cast<char*>(field), packed);
    return 1;
}

int SetFarmManagerReading(uint32_t id, const char* text)
{
    // The packed field takes up to two text bytes per byte, less one byte at the end: 2 x 16 = 32.
    // A longer text is refused whole rather than cut.
    constexpr uint32_t kMaxReading = 2 * (kPackedReadingFieldSize - 1);
    if (!text || StrLen(text) > kMaxReading) return 0;
    uint8_t code[kMaxReading + 1];
    EncodeNameText(text, code, sizeof code);
    return SetFarmManagerReadingField(id, reinterpret_cast<const char*>(code));
}

const char* GetFarmManagerReading(uint32_t id) { return UnpackPersonReading(GetFarmManagerReadingField(id)); }

// ---- Skills ------------------------------------------------------------------------------------------------

uint32_t GetFarmManagerLevel(uint32_t id, uint32_t skill)
{
    // Yields the table, the index within it and the matching set of fields; for id 90 these are
    // the short table, record 85 and the short layout.
    const auto p = s_managers.At(id);
    // The skill is tested before it indexes level[], which has four entries; a bad skill reads 0,
    // just as an unskilled manager does.
    return skill < kFarmManagerSkills ? p.table.Get(p.index, p.f.level[skill]) : 0;
}

int SetFarmManagerLevel(uint32_t id, uint32_t skill, uint32_t level)
{
    const auto p = s_managers.At(id);
    return skill < kFarmManagerSkills ? p.table.Set(p.index, p.f.level[skill], level) : 0;
}

uint32_t GetFarmManagerClass(uint32_t id, uint32_t skill) { return PersonLevelClass(GetFarmManagerLevel(id, skill)); }

uint32_t GetFarmManagerExp(uint32_t id, uint32_t skill)
{
    // The array goes by FarmManagerSkill, not by place in the record: breeding comes before
    // pedigree in the enum, but pedigree lies at bit 7 and breeding at bit 14.
    return skill < kFarmManagerSkills ? Detailed(id, kFarmManagerExp[skill]) : 0;
}

int SetFarmManagerExp(uint32_t id, uint32_t skill, uint32_t exp)
{
    // Stores the value without touching the level, even at 100; the next call of AddFarmManagerExp
    // then raises it.
    return skill < kFarmManagerSkills ? SetDetailed(id, kFarmManagerExp[skill], exp) : 0;
}

// Returns the experience left in the field, not the level; 0 may also mean a refused id or skill.
uint32_t AddFarmManagerExp(uint32_t id, uint32_t skill, uint32_t amount)
{
    // The lines below write through the record pointer, and for ids from 5 on that is the shared
    // none record, so they must be turned away first.
    if (!IsDetailedFarmManagerId(id) || skill >= kFarmManagerSkills) return 0;
    uint8_t* record = FarmManagerRecord(id);
    const Field& f = kFarmManagerExp[skill];
    // Summed in 64 bits, as a very large amount would wrap in 32 and look like little experience.
    const uint64_t sum = uint64_t(ReadField(record, f)) + amount;
    if (sum < kExpPerLevel) {
        WriteField(record, f, uint32_t(sum));
        return uint32_t(sum);
    }
    const Field& level = kFarmManagerShared.level[skill];
    // One level per call however large the amount. At level 10 the level stays, but the experience
    // still drops by 100.
    WriteField(record, level, MinUInt(ReadField(record, level) + 1, kFarmManagerLevelMax));
    // More than a level's worth at once keeps no more than the field holds.
    const uint32_t rest = uint32_t(sum - kExpPerLevel < f.max ? sum - kExpPerLevel : f.max);
    // 80 + 50 = 130 gives one level and leaves 30. 90 + 250 = 340 also gives one level, and of the
    // 240 over, 100 are kept; the next addition, even of 0, then brings another level.
    WriteField(record, f, rest);
    return rest;
}

uint32_t HasFarmManagerTalent(uint32_t id, uint32_t skill)
{
    // A one-bit field, so the answer is 0 or 1.
    return skill < kFarmManagerSkills ? Detailed(id, kFarmManagerTalent[skill]) : 0;
}

int SetFarmManagerTalent(uint32_t id, uint32_t skill, uint32_t v)
{
    return skill < kFarmManagerSkills ? SetDetailed(id, kFarmManagerTalent[skill], v) : 0;
}

// Experience by skill name, for the detailed managers; the setters leave the level alone, the
// adders may raise it.
uint32_t GetFarmManagerAppraisalExp(uint32_t id) { return GetFarmManagerExp(id, kSkillAppraisal); }
int SetFarmManagerAppraisalExp(uint32_t id, uint32_t v) { return SetFarmManagerExp(id, kSkillAppraisal, v); }
uint32_t AddFarmManagerAppraisalExp(uint32_t id, uint32_t amount) { return AddFarmManagerExp(id, kSkillAppraisal, amount); }
uint32_t GetFarmManagerPedigreeExp(uint32_t id) { return GetFarmManagerExp(id, kSkillPedigree); }
int SetFarmManagerPedigreeExp(uint32_t id, uint32_t v) { return SetFarmManagerExp(id, kSkillPedigree, v); }
uint32_t AddFarmManagerPedigreeExp(uint32_t id, uint32_t amount) { return AddFarmManagerExp(id, kSkillPedigree, amount); }
uint32_t GetFarmManagerBreedingExp(uint32_t id) { return GetFarmManagerExp(id, kSkillBreeding); }
int SetFarmManagerBreedingExp(uint32_t id, uint32_t v) { return SetFarmManagerExp(id, kSkillBreeding, v); }
uint32_t AddFarmManagerBreedingExp(uint32_t id, uint32_t amount) { return AddFarmManagerExp(id, kSkillBreeding, amount); }
uint32_t GetFarmManagerRearingExp(uint32_t id) { return GetFarmManagerExp(id, kSkillRearing); }
int SetFarmManagerRearingExp(uint32_t id, uint32_t v) { return SetFarmManagerExp(id, kSkillRearing, v); }
uint32_t AddFarmManagerRearingExp(uint32_t id, uint32_t amount) { return AddFarmManagerExp(id, kSkillRearing, amount); }

// Levels and classes by skill name, which exist for detailed and short managers alike.
uint32_t GetFarmManagerAppraisalLevel(uint32_t id) { return GetFarmManagerLevel(id, kSkillAppraisal); }
int SetFarmManagerAppraisalLevel(uint32_t id, uint32_t level) { return SetFarmManagerLevel(id, kSkillAppraisal, level); }
uint32_t GetFarmManagerBreedingLevel(uint32_t id) { return GetFarmManagerLevel(id, kSkillBreeding); }
int SetFarmManagerBreedingLevel(uint32_t id, uint32_t level) { return SetFarmManagerLevel(id, kSkillBreeding, level); }
uint32_t GetFarmManagerPedigreeLevel(uint32_t id) { return GetFarmManagerLevel(id, kSkillPedigree); }
int SetFarmManagerPedigreeLevel(uint32_t id, uint32_t level) { return SetFarmManagerLevel(id, kSkillPedigree, level); }
uint32_t GetFarmManagerRearingLevel(uint32_t id) { return GetFarmManagerLevel(id, kSkillRearing); }
int SetFarmManagerRearingLevel(uint32_t id, uint32_t level) { return SetFarmManagerLevel(id, kSkillRearing, level); }
uint32_t GetFarmManagerAppraisalClass(uint32_t id) { return GetFarmManagerClass(id, kSkillAppraisal); }
uint32_t GetFarmManagerBreedingClass(uint32_t id) { return GetFarmManagerClass(id, kSkillBreeding); }
uint32_t GetFarmManagerPedigreeClass(uint32_t id) { return GetFarmManagerClass(id, kSkillPedigree); }
uint32_t GetFarmManagerRearingClass(uint32_t id) { return GetFarmManagerClass(id, kSkillRearing); }

// Talent flags by skill name; like experience they lie in the detailed records alone.
uint32_t HasFarmManagerAppraisalTalent(uint32_t id) { return HasFarmManagerTalent(id, kSkillAppraisal); }
int SetFarmManagerAppraisalTalent(uint32_t id, uint32_t v) { return SetFarmManagerTalent(id, kSkillAppraisal, v); }
uint32_t HasFarmManagerBreedingTalent(uint32_t id) { return HasFarmManagerTalent(id, kSkillBreeding); }
int SetFarmManagerBreedingTalent(uint32_t id, uint32_t v) { return SetFarmManagerTalent(id, kSkillBreeding, v); }
uint32_t HasFarmManagerPedigreeTalent(uint32_t id) { return HasFarmManagerTalent(id, kSkillPedigree); }
int SetFarmManagerPedigreeTalent(uint32_t id, uint32_t v) { return SetFarmManagerTalent(id, kSkillPedigree, v); }
uint32_t HasFarmManagerRearingTalent(uint32_t id) { return HasFarmManagerTalent(id, kSkillRearing); }
int SetFarmManagerRearingTalent(uint32_t id, uint32_t v) { return SetFarmManagerTalent(id, kSkillRearing, v); }

// ---- Person ----------------------------------------------------------------------------------------------

uint32_t GetFarmManagerPolicy(uint32_t id) { return s_managers.Get(id, &FarmManagerSharedFields::policy); }
int SetFarmManagerPolicy(uint32_t id, uint32_t policy) { return s_managers.Set(id, &FarmManagerSharedFields::policy, policy); }
uint32_t IsFarmManagerFemale(uint32_t id) { return s_managers.Get(id, &FarmManagerSharedFields::female); }
int SetFarmManagerFemale(uint32_t id, uint32_t female) { return s_managers.Set(id, &FarmManagerSharedFields::female, female); }
// The field has ten bits, and a manager without a face has them all set, 1023, rather than 0.
uint32_t GetFarmManagerFaceId(uint32_t id) { return s_managers.Get(id, &FarmManagerSharedFields::face); }
int SetFarmManagerFaceId(uint32_t id, uint32_t face) { return s_managers.Set(id, &FarmManagerSharedFields::face, face); }
uint32_t GetFarmManagerStanding(uint32_t id) { return Detailed(id, kFarmManagerStanding); }
// Does not apply the limit of 100; that is the work of AddFarmManagerStanding.
int SetFarmManagerStanding(uint32_t id, uint32_t v) { return SetDetailed(id, kFarmManagerStanding, v); }

uint32_t AddFarmManagerStanding(uint32_t id, uint32_t amount)
{
    if (!IsDetailedFarmManagerId(id)) return 0;
    // The amount is cut to 100 before the addition, so a huge one cannot wrap the sum. 70 with 50
    // more ends at 100.
    const uint32_t v = AddClamp(GetFarmManagerStanding(id), MinUInt(amount, kStandingMax), kStandingMax);
    WriteField(FarmManagerRecord(id), kFarmManagerStanding, v);
    return v;
}

// ---- Records and slots -------------------------------------------------------------------------------------

uint8_t* FarmManagerRecord(uint32_t id) { return g_FarmManagerTable.Record(id); }

uint32_t ShortFarmManagerIndex(uint32_t id)
{
    // 5 gives 0 and 101 gives 96. Other ids give 97, the index of the short table's none record,
    // which may be read but is no entry to write to.
    return IsShortFarmManagerId(id) ? id - kFirstShortFarmManager : kFarmManagerSubCount;
}

void ResetFarmManager(uint32_t id)
{
    // Ids from 102 on have no record of their own to clear.
    if (id >= kFarmManagerNone) return;
    // Runs over the three text members by pointer to member. Emptying the family name is what
    // frees the slot for FirstFree.
    for (RecordText FarmManagerSharedFields::*text :
         {&FarmManagerSharedFields::family, &FarmManagerSharedFields::given, &FarmManagerSharedFields::reading})
        s_managers.SetText(id, text, "");
    for (uint32_t skill = 0; skill < kFarmManagerSkills; ++skill) SetFarmManagerLevel(id, skill, 0);
    SetFarmManagerPolicy(id, 0);
    SetFarmManagerFemale(id, 0);
    SetFarmManagerFaceId(id, kFarmManagerFaceNone);
    // The short records end here: they have no experience, talents or standing.
    if (!IsDetailedFarmManagerId(id)) return;
    for (uint32_t skill = 0; skill < kFarmManagerSkills; ++skill) {
        SetFarmManagerExp(id, skill, 0);
        SetFarmManagerTalent(id, skill, 0);
    }
    SetFarmManagerStanding(id, 0);
}

uint32_t FindFreeRivalFarmManager() { return FirstFree(kFirstRivalFarmManager); }
uint32_t FindFreeOwnerFileFarmManager() { return FirstFree(kFirstOwnerFileFarmManager); }

void TakeOverFarmManager(uint32_t a, uint32_t b)
{
    // Besides keeping other managers untouched, the test holds a - 78 within 0..7, which the name
    // table below relies on.
    if (!IsRivalFarmManagerId(a) || !IsOwnerFileFarmManagerId(b)) return;
    uint8_t record[kFarmManagerSubRecordSize];
    // The whole short record moves over, so a gets b's levels and policy. b itself is not cleared
    // and its slot stays used until the caller resets it.
    CopyFarmManagerOut(ShortFarmManagerIndex(b), record);
    CopyFarmManagerIn(ShortFarmManagerIndex(a), record);
    // From here on parts of the copy are replaced, so these lines must follow it. For a = 80 the
    // face is 2 + 38 = 40 and the name is entry 2.
    SetFarmManagerFaceId(a, a - kFirstRivalFarmManager + kRivalFarmManagerFaceBase);
    const BuiltInName& name = kRivalManagerNames[a - kFirstRivalFarmManager];
    SetFarmManagerFamilyName(a, name.family);
    SetFarmManagerGivenName(a, name.given);
    SetFarmManagerReading(a, name.reading);
    // The flag came along with b's record and would otherwise stay set after a female manager.
    SetFarmManagerFemale(a, 0);
}

void CopyFarmManagerOut(uint32_t index, void* buffer)
{
    // The buffer must have room for 40 bytes. Index 97 is allowed here and yields the none record.
    if (buffer) std::memcpy(buffer, g_FarmManagerSubTable.Record(index), kFarmManagerSubRecordSize);
}

void CopyFarmManagerIn(uint32_t index, const void* buffer)
{
    // Unlike reading, writing needs a real entry: index 97 is refused, since overwriting the none
    // record would change what ids without a record read.
    if (buffer && g_FarmManagerSubTable.IsEntry(index))
        std::memcpy(g_FarmManagerSubTable.Record(index), buffer, kFarmManagerSubRecordSize);
}
