/*
 * Answers for trainers behind one id space split over two tables, detailed records for ids below
 * kFirstShortTrainer and short ones from there on. Fields that both records have go through
 * s_trainers, which picks the table and the record. Fields that only detailed records have go
 * straight to g_TrainerTable, where an id past its entries reads the none record and is refused by
 * the setters. Both tables must be allocated before any lookup, and a full load or save takes both
 * images.
 */
#include "database/trainers.h"

#include "database/person_names.h"
#include "framework/utility.h"

MemoryBlock g_TrainerMem;
WorldTable g_TrainerTable(g_TrainerMem, kTrainerLayout);
MemoryBlock g_TrainerSubMem;
WorldTable g_TrainerSubTable(g_TrainerSubMem, kTrainerSubLayout);

void AllocTrainerTable() { g_TrainerTable.Alloc(); }
void FreeTrainerTable() { g_TrainerTable.Free(); }
void AllocTrainerSubTable() { g_TrainerSubTable.Alloc(); }
void FreeTrainerSubTable() { g_TrainerSubTable.Free(); }
void LoadTrainerImage(const void* source) { g_TrainerTable.LoadImage(source); }
void* SaveTrainerImage(void* destination) { return g_TrainerTable.SaveImage(destination); }
void LoadTrainerSubImage(const void* source) { g_TrainerSubTable.LoadImage(source); }
void* SaveTrainerSubImage(void* destination) { return g_TrainerSubTable.SaveImage(destination); }

namespace {

// No end is given for the short part, so ids past the short records also go to the short table and
// read its none record, not the detailed one's.
const SplitTable<TrainerSharedFields> s_trainers(g_TrainerTable, kTrainerShared, g_TrainerSubTable, kTrainerSubShared,
                                                 kFirstShortTrainer);
const RankHistory s_ranks(g_TrainerTable, kTrainerRankHistory, kTrainerRankYears);

Field SubJockeyField(uint32_t k) { return k == 0 ? kTrainerSubJockey0 : kTrainerSubJockey1; }

bool InRange(uint32_t id, uint32_t first, uint32_t last) { return id >= first && id <= last; }

}  // namespace

// ---- Id classes --------------------------------------------------------------------------------------

bool IsDetailedTrainerId(uint32_t id) { return id < kFirstShortTrainer; }
bool IsShortTrainerId(uint32_t id) { return InRange(id, kFirstShortTrainer, kTrainerNone - 1); }
bool IsShortRankedTrainerId(uint32_t id) { return InRange(id, kFirstShortTrainer, 199); }
bool IsRankedTrainerId(uint32_t id) { return IsDetailedTrainerId(id) || IsShortRankedTrainerId(id); }
bool IsTrainerGroup1Id(uint32_t id) { return InRange(id, 200, 202); }
bool IsTrainerGroup2Id(uint32_t id) { return InRange(id, 203, 205); }
// An empty family name is the only mark of a free slot. The id itself is not checked: one that
// names no entry is judged by the none record's name, so test the range before using the slot.
bool IsTrainerSlotFree(uint32_t id) { return GetTrainerFamilyName(id)[0] == 0; }

// ---- Names ------------------------------------------------------------------------------------------

const char* GetTrainerFamilyName(uint32_t id) { return s_trainers.GetText(id, &TrainerSharedFields::family); }
const char* GetTrainerGivenName(uint32_t id) { return s_trainers.GetText(id, &TrainerSharedFields::given); }
const char* GetTrainerFullName(uint32_t id) { return JoinPersonName(GetTrainerFamilyName(id), GetTrainerGivenName(id)); }
const char* GetTrainerShortName(uint32_t id)
{
    return JoinPersonShortName(GetTrainerFamilyName(id), GetTrainerGivenName(id), int(HasTrainerGivenInitial(id)));
}
const char* GetTrainerReadingKey(uint32_t id) { return s_trainers.GetText(id, &TrainerSharedFields::readingKey); }
uint32_t HasTrainerGivenInitial(uint32_t id) { return s_trainers.Get(id, &TrainerSharedFields::givenInitial); }

// ---- Money and finishes -------------------------------------------------------------------------------

uint32_t GetTrainerPrizeMoney(uint32_t id) { return s_trainers.Get(id, &TrainerSharedFields::prizeMoney); }

int SetTrainerPrizeMoney(uint32_t id, uint32_t v) { return s_trainers.Set(id, &TrainerSharedFields::prizeMoney, v); }
uint32_t AddTrainerPrizeMoney(uint32_t id, uint32_t amount) { return s_trainers.Add(id, &TrainerSharedFields::prizeMoney, amount); }

uint32_t GetTrainerFinishCount(uint32_t id, uint32_t k)
{
    return s_trainers.GetAt(id, &TrainerSharedFields::finish, 2, k, kTrainerFinishKinds);
}
int SetTrainerFinishCount(uint32_t id, uint32_t k, uint32_t v)
{
    return s_trainers.SetAt(id, &TrainerSharedFields::finish, 2, k, kTrainerFinishKinds, v);
}
uint32_t IncTrainerFinishCount(uint32_t id, uint32_t k)
{
    return s_trainers.AddAt(id, &TrainerSharedFields::finish, 2, k, kTrainerFinishKinds, 1);
}
uint32_t GetTrainerLastYearFinishCount(uint32_t id, uint32_t k)
{
    return s_trainers.GetAt(id, &TrainerSharedFields::lastYearFinish, 2, k, kTrainerFinishKinds);
}
int SetTrainerLastYearFinishCount(uint32_t id, uint32_t k, uint32_t v)
{
    return s_trainers.SetAt(id, &TrainerSharedFields::lastYearFinish, 2, k, kTrainerFinishKinds, v);
}

// Copies this year's counts over last year's and leaves this year's as they are, so it has to run
// before they are reset for a new year. An id without an entry changes nothing, as each set is
// refused.
void ArchiveTrainerFinishCounts(uint32_t id)
{
    for (uint32_t k = 0; k < kTrainerFinishKinds; ++k) SetTrainerLastYearFinishCount(id, k, GetTrainerFinishCount(id, k));
}

uint32_t GetTrainerTotalStarts(uint32_t id)
{
    uint32_t starts = 0;
    for (uint32_t k = 0; k < kTrainerFinishKinds; ++k) starts += GetTrainerFinishCount(id, k);
    return starts;
}

uint32_t GetTrainerWinRate(uint32_t id)
{
    const uint32_t starts = GetTrainerTotalStarts(id);
    // The rate is in thousandths, rounded down: 7 wins in 45 starts give 7000 / 45 = 155.
    // Multiplying first matters, since 7 / 45 is 0 in integers, and no starts give 0 rather than a
    // division by zero.
    return starts ? GetTrainerFinishCount(id, 0) * 1000 / starts : 0;
}

// ---- Person ----------------------------------------------------------------------------------------------

uint32_t GetTrainerFaceId(uint32_t id) { return s_trainers.Get(id, &TrainerSharedFields::face); }
uint32_t GetTrainerFriendship(uint32_t id) { return g_TrainerTable.Get(id, kTrainerFriendship); }
int SetTrainerFriendship(uint32_t id, uint32_t v) { return g_TrainerTable.Set(id, kTrainerFriendship, v); }
uint32_t AddTrainerFriendship(uint32_t id, uint32_t amount) { return g_TrainerTable.Add(id, kTrainerFriendship, amount); }

uint32_t SubTrainerFriendship(uint32_t id, uint32_t amount)
{
    // This test is needed because WriteField below checks no id: one past the table would
    // overwrite the none record that failed lookups read.
    if (!IsDetailedTrainerId(id)) return 0;
    const uint32_t old = GetTrainerFriendship(id);
    // The floor is 2, where the table's own Sub would go down to 0. A value already under 2 is its
    // own floor, so a loss never raises it: 10 less 9 gives 2, and 1 less 5 stays 1.
    const uint32_t v = SubClamp(old, amount, MinUInt(2, old));
    WriteField(TrainerRecord(id), kTrainerFriendship, v);
    return v;
}

uint32_t IsTrainerFemale(uint32_t id) { return s_trainers.Get(id, &TrainerSharedFields::female); }
uint32_t GetTrainerRegion(uint32_t id) { return s_trainers.Get(id, &TrainerSharedFields::region); }
uint32_t GetTrainerConditionType(uint32_t id) { return s_trainers.Get(id, &TrainerSharedFields::conditionType); }
uint32_t GetTrainerPolicy(uint32_t id) { return g_TrainerTable.Get(id, kTrainerPolicy); }

// ---- Jockeys ----------------------------------------------------------------------------------------------

uint32_t GetTrainerStableJockey(uint32_t id) { return g_TrainerTable.Get(id, kTrainerStableJockey); }
int SetTrainerStableJockey(uint32_t id, uint32_t jockey) { return g_TrainerTable.Set(id, kTrainerStableJockey, jockey); }

uint32_t GetTrainerSubJockey(uint32_t id, uint32_t k)
{
    // Without this bound SubJockeyField, which treats every k but 0 as the second slot, would
    // answer k = 2 with that slot's jockey.
    return k > 1 ? kTrainerJockeyNone : g_TrainerTable.Get(id, SubJockeyField(k));
}

int SetTrainerSubJockey(uint32_t id, uint32_t k, uint32_t jockey)
{
    return k > 1 ? 0 : g_TrainerTable.Set(id, SubJockeyField(k), jockey);
}

uint32_t TrainerSubJockeyMask(uint32_t k) { return k > 1 ? 0 : SubJockeyField(k).mask; }

// ---- Skills ------------------------------------------------------------------------------------------------

uint32_t GetTrainerSkillLevel(uint32_t id, uint32_t k)
{
    // Comes before the group test, so an unknown skill reads 0 for group trainers too.
    if (k >= kTrainerSkills) return 0;
    // The special groups first: their trainers have no detailed record.
    if (IsTrainerGroup1Id(id) || IsTrainerGroup2Id(id)) return kTrainerGroupSkill;
    // Other ids past the detailed entries reach the none record here and get its skill value.
    return g_TrainerTable.Get(id, TrainerSkillField(k));
}

uint32_t GetTrainerSkill0Level(uint32_t id) { return GetTrainerSkillLevel(id, 0); }
uint32_t GetTrainerSkill1Level(uint32_t id) { return GetTrainerSkillLevel(id, 1); }
uint32_t GetTrainerSkill2Level(uint32_t id) { return GetTrainerSkillLevel(id, 2); }
uint32_t GetTrainerSkill3Level(uint32_t id) { return GetTrainerSkillLevel(id, 3); }
uint32_t GetTrainerSkill4Level(uint32_t id) { return GetTrainerSkillLevel(id, 4); }
// Classes are worked out from the level getter, not the raw field, so group trainers are classed
// by kTrainerGroupSkill.
uint32_t GetTrainerSkill0Class(uint32_t id) { return PersonLevelClass(GetTrainerSkill0Level(id)); }
uint32_t GetTrainerSkill1Class(uint32_t id) { return PersonLevelClass(GetTrainerSkill1Level(id)); }
uint32_t GetTrainerSkill4Class(uint32_t id) { return PersonLevelClass(GetTrainerSkill4Level(id)); }

// ---- Rank history --------------------------------------------------------------------------------------------

uint32_t GetTrainerRankHistory(uint32_t id, uint32_t k) { return s_ranks.Get(id, k); }
int SetTrainerRankHistory(uint32_t id, uint32_t k, uint32_t v) { return s_ranks.Set(id, k, v); }
// Entry 0 is the newest, so one call a year keeps k in step with the years. With three years kept,
// 3, 7, 12 become 1, 3, 7 after pushing 1. A value above 255 moves nothing.
void PushTrainerRankHistory(uint32_t id, uint32_t v) { s_ranks.Push(id, v); }

// ---- Records ----------------------------------------------------------------------------------------------------

uint8_t* TrainerRecord(uint32_t id) { return g_TrainerTable.Record(id); }
// The first short id gives 0, the next 1. Other ids give kTrainerSubCount, because the subtraction
// would wrap to a huge unsigned number for a detailed id.
uint32_t ShortTrainerIndex(uint32_t id) { return IsShortTrainerId(id) ? id - kFirstShortTrainer : kTrainerSubCount; }
