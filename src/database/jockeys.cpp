/*
 * Stores jockeys in two tables of packed records and offers accessors by jockey id. Ids below
 * kFirstShortJockey have a detailed record, and those from there up to kJockeyNone a short one.
 * Fields that both kinds have go through s_jockeys, which picks the table and the field for the
 * id; fields that one kind alone has go straight to its table. A slot counts as used while its
 * family name is not empty, so setting that name takes the slot and ResetJockey frees it. The
 * ranks, skills and guest rules further down are worked out from these accessors on each call.
 */
#include "database/jockeys.h"

#include <cstring>

#include "database/enum_texts.h"
#include "database/game_state.h"
#include "database/person_names.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/trainers.h"
#include "framework/utility.h"

// Each table is built over the block defined just above it, and s_jockeys and s_ranks further down
// are built over the tables. Objects of one source file are constructed in the order of their
// definitions, so keep this order.
MemoryBlock g_JockeyMem;
WorldTable g_JockeyTable(g_JockeyMem, kJockeyLayout);
MemoryBlock g_JockeySubMem;
WorldTable g_JockeySubTable(g_JockeySubMem, kJockeySubLayout);

void AllocJockeyTable() { g_JockeyTable.Alloc(); }
void FreeJockeyTable() { g_JockeyTable.Free(); }
void AllocJockeySubTable() { g_JockeySubTable.Alloc(); }
void FreeJockeySubTable() { g_JockeySubTable.Free(); }
// The source carries no length, so it must point at a complete image for this table. For a new
// game LoadContainer passes a pointer into the decoded payload of the persons' file.
void LoadJockeyImage(const void* source) { g_JockeyTable.LoadImage(source); }
void* SaveJockeyImage(void* destination) { return g_JockeyTable.SaveImage(destination); }
void LoadJockeySubImage(const void* source) { g_JockeySubTable.LoadImage(source); }
void* SaveJockeySubImage(void* destination) { return g_JockeySubTable.SaveImage(destination); }

namespace {

// Ids above 399 read the detailed none record, as the detailed-only fields of every id do.
const SplitTable<JockeySharedFields> s_jockeys(g_JockeyTable, kJockeyShared, g_JockeySubTable, kJockeySubShared,
                                               kFirstShortJockey, kJockeyNone);
// Bound to the detailed table alone: short jockeys have no rank history of their own.
const RankHistory s_ranks(g_JockeyTable, kJockeyRankHistory, kJockeyRankYears);

// These two bypass the choice s_jockeys makes. They fit fields that exist in the detailed record
// alone; for a field that both kinds have, a short jockey's own value would be missed.
uint32_t Detailed(uint32_t id, const Field& f) { return g_JockeyTable.Get(id, f); }
int SetDetailed(uint32_t id, const Field& f, uint32_t v) { return g_JockeyTable.Set(id, f, v); }

// The three helpers below step through arrays of equal fields, two bytes apart for the finish
// counts and one byte for the skills. They do not test k, so the callers bound it first.
Field FinishField(uint32_t k) { return FieldAt(kJockeyFinish, 2, k); }
Field LastYearField(uint32_t k) { return FieldAt(kJockeyLastYearFinish, 2, k); }
Field SkillField(uint32_t k) { return FieldAt(kJockeySkillValue, 1, k); }

// The upper bounds are inclusive: 50 gives 0, 51 and 100 give 1, 101 and 190 give 2, and 191 gives
// 3.
uint32_t AbilityMark(uint32_t v) { return v <= 50 ? 0 : v <= 100 ? 1 : v <= 190 ? 2 : 3; }

bool InRange(uint32_t id, uint32_t first, uint32_t last) { return id >= first && id <= last; }

// The rank among the used detailed jockeys of Kanto and Kansai by a career figure.
uint32_t RankBy(uint32_t id, uint32_t (*figure)(uint32_t))
{
    // A short jockey has no career figures to compare and gets 0, the same number as the leader,
    // so a caller must tell the two apart by id.
    if (!IsDetailedJockeyId(id)) return 0;
    const uint32_t mine = figure(id);
    uint32_t above = 0;
    // The rank is the number of jockeys with a strictly higher figure, so it starts at 0 and ties
    // share it: wins of 30, 20, 20 and 10 rank 0, 1, 1 and 3. The region filter applies to the
    // others, not to the jockey asked about.
    for (uint32_t other = 0; other < kJockeyCount; ++other)
        if (!IsJockeySlotFree(other) && GetJockeyRegion(other) <= 1 && figure(other) > mine) ++above;
    return above;
}

}  // namespace

// ---- Id classes ------------------------------------------------------------------------------------------

bool IsDetailedJockeyId(uint32_t id) { return id < kFirstShortJockey; }
// Ids from kJockeyNone up are neither detailed nor short.
bool IsShortJockeyId(uint32_t id) { return id >= kFirstShortJockey && id < kJockeyNone; }
// The fixed ranges here and below split the ids 0 to 399 without a gap: domestic to 299, foreign
// 300 to 369 in three groups, regional 370 to 399.
bool IsDomesticJockeyId(uint32_t id) { return id < 300; }
bool IsForeignJockeyId(uint32_t id) { return InRange(id, 300, 369); }
bool IsForeignJockeyGroup1Id(uint32_t id) { return InRange(id, 300, 329); }
bool IsForeignJockeyGroup2Id(uint32_t id) { return InRange(id, 330, 359); }
bool IsForeignJockeyGroup3Id(uint32_t id) { return InRange(id, 360, 369); }
bool IsRegionalJockeyId(uint32_t id) { return InRange(id, 370, 399); }
// There is no separate flag for a used slot. Code that fills a record must therefore set the
// family name, or the jockey stays invisible to loops such as the one in RankBy.
bool IsJockeySlotFree(uint32_t id) { return GetJockeyFamilyName(id)[0] == 0; }

// ---- Names ----------------------------------------------------------------------------------------------

const char* GetJockeyFamilyName(uint32_t id) { return s_jockeys.GetText(id, &JockeySharedFields::family); }
int SetJockeyFamilyName(uint32_t id, const char* text) { return s_jockeys.SetText(id, &JockeySharedFields::family, text); }
const char* GetJockeyGivenName(uint32_t id) { return s_jockeys.GetText(id, &JockeySharedFields::given); }
int SetJockeyGivenName(uint32_t id, const char* text) { return s_jockeys.SetText(id, &JockeySharedFields::given, text); }
const char* GetJockeyReadingKey(uint32_t id) { return s_jockeys.GetText(id, &JockeySharedFields::readingKey); }
const char* GetJockeyFullName(uint32_t id) { return JoinPersonName(GetJockeyFamilyName(id), GetJockeyGivenName(id)); }
const char* GetJockeyShortName(uint32_t id)
{
    // The initial flag comes from the jockey's own record, so changing it through
    // SetJockeyGivenInitial changes the short name from the next call on.
    return JoinPersonShortName(GetJockeyFamilyName(id), GetJockeyGivenName(id), int(HasJockeyGivenInitial(id)));
}
uint32_t HasJockeyGivenInitial(uint32_t id) { return s_jockeys.Get(id, &JockeySharedFields::givenInitial); }
int SetJockeyGivenInitial(uint32_t id, uint32_t v) { return s_jockeys.Set(id, &JockeySharedFields::givenInitial, v); }

// ---- Career, money and finishes -------------------------------------------------------------------------

uint32_t GetJockeyCareerWins(uint32_t id) { return Detailed(id, kJockeyCareerWins); }
int SetJockeyCareerWins(uint32_t id, uint32_t v) { return SetDetailed(id, kJockeyCareerWins, v); }
uint32_t IncJockeyCareerWins(uint32_t id) { return g_JockeyTable.Add(id, kJockeyCareerWins, 1); }
uint32_t GetJockeyG1Wins(uint32_t id) { return Detailed(id, kJockeyG1Wins); }
int SetJockeyG1Wins(uint32_t id, uint32_t v) { return SetDetailed(id, kJockeyG1Wins, v); }
uint32_t IncJockeyG1Wins(uint32_t id) { return g_JockeyTable.Add(id, kJockeyG1Wins, 1); }
// Prize money exists in both kinds of record and goes through s_jockeys, unlike the career and G1
// wins above, which are kept for detailed jockeys alone.
uint32_t GetJockeyPrizeMoney(uint32_t id) { return s_jockeys.Get(id, &JockeySharedFields::prizeMoney); }
int SetJockeyPrizeMoney(uint32_t id, uint32_t v) { return s_jockeys.Set(id, &JockeySharedFields::prizeMoney, v); }
uint32_t AddJockeyPrizeMoney(uint32_t id, uint32_t amount) { return s_jockeys.Add(id, &JockeySharedFields::prizeMoney, amount); }

uint32_t GetJockeyFinishCount(uint32_t id, uint32_t k)
{
    // The step of 2 must agree with FinishField, which reaches the same counts in the detailed
    // record when ArchiveJockeyFinishCounts copies them. The limit goes along with k so that the
    // bound is applied in one place for both tables.
    return s_jockeys.GetAt(id, &JockeySharedFields::finish, 2, k, kJockeyFinishKinds);
}

// Both tables refuse 1000 and above: a count the rest of the game reads as at most 999.
int SetJockeyFinishCount(uint32_t id, uint32_t k, uint32_t v)
{
    return s_jockeys.SetAt(id, &JockeySharedFields::finish, 2, k, kJockeyFinishKinds, v);
}

uint32_t IncJockeyFinishCount(uint32_t id, uint32_t k)
{
    return s_jockeys.AddAt(id, &JockeySharedFields::finish, 2, k, kJockeyFinishKinds, 1);
}

int SetJockeyLastYearFinishCount(uint32_t id, uint32_t k, uint32_t v)
{
    // Last year's counts exist in the detailed record alone, and LastYearField does not check k. A
    // k out of range gives 0 and writes nothing.
    return k < kJockeyFinishKinds ? SetDetailed(id, LastYearField(k), v) : 0;
}

// Copies this year's counts over last year's and leaves this year's as they are. A caller that
// starts a new year has to clear them afterwards; clearing first would archive zeros.
void ArchiveJockeyFinishCounts(uint32_t id)
{
    if (!IsDetailedJockeyId(id)) return;
    for (uint32_t k = 0; k < kJockeyFinishKinds; ++k) SetDetailed(id, LastYearField(k), Detailed(id, FinishField(k)));
}

uint32_t GetJockeyTotalRides(uint32_t id)
{
    // Rides are not stored but summed over the finish kinds, so a ride counts here once one of its
    // finish counts is raised.
    uint32_t rides = 0;
    for (uint32_t k = 0; k < kJockeyFinishKinds; ++k) rides += GetJockeyFinishCount(id, k);
    return rides;
}

uint32_t GetJockeyWinRate(uint32_t id)
{
    const uint32_t rides = GetJockeyTotalRides(id);
    // The rate is in thousandths and cut off, not rounded: 7 wins in 45 rides give 7000 / 45 =
    // 155, or 15.5 percent. Finish kind 0 is the win, and a jockey without rides gets 0 instead of
    // a division by zero.
    return rides ? GetJockeyFinishCount(id, 0) * 1000 / rides : 0;
}

// ---- Person ----------------------------------------------------------------------------------------------

uint32_t GetJockeyFaceId(uint32_t id) { return s_jockeys.Get(id, &JockeySharedFields::face); }
int SetJockeyFaceId(uint32_t id, uint32_t face) { return s_jockeys.Set(id, &JockeySharedFields::face, face); }
uint32_t GetJockeyFriendship(uint32_t id) { return Detailed(id, kJockeyFriendship); }
int SetJockeyFriendship(uint32_t id, uint32_t v) { return SetDetailed(id, kJockeyFriendship, v); }
uint32_t AddJockeyFriendship(uint32_t id, uint32_t amount) { return g_JockeyTable.Add(id, kJockeyFriendship, amount); }

uint32_t SubJockeyFriendship(uint32_t id, uint32_t amount)
{
    // This test is needed because the write below goes to the raw record and not through
    // SetDetailed. Short jockeys have no friendship and get 0.
    if (!IsDetailedJockeyId(id)) return 0;
    const uint32_t v = SubClamp(Detailed(id, kJockeyFriendship), amount, 1);
    WriteField(JockeyRecord(id), kJockeyFriendship, v);
    return v;
}

uint32_t IsJockeyFemale(uint32_t id) { return s_jockeys.Get(id, &JockeySharedFields::female); }
int SetJockeyFemale(uint32_t id, uint32_t v) { return s_jockeys.Set(id, &JockeySharedFields::female, v); }
// The record holds the years above kJockeyBaseAge, not the age. SetJockeyAgeOffset takes that
// difference too, so an age must have the base subtracted first; GetJockeyAge adds it back.
uint32_t GetJockeyAgeOffset(uint32_t id) { return Detailed(id, kJockeyAgeOffset); }
int SetJockeyAgeOffset(uint32_t id, uint32_t v) { return SetDetailed(id, kJockeyAgeOffset, v); }
uint32_t IncJockeyAge(uint32_t id) { return g_JockeyTable.Add(id, kJockeyAgeOffset, 1); }
uint32_t GetJockeyAge(uint32_t id) { return GetJockeyAgeOffset(id) + kJockeyBaseAge; }
uint32_t GetJockeyRegion(uint32_t id) { return s_jockeys.Get(id, &JockeySharedFields::region); }
int SetJockeyRegion(uint32_t id, uint32_t region) { return s_jockeys.Set(id, &JockeySharedFields::region, region); }

// ---- Venues --------------------------------------------------------------------------------------------

uint32_t GetJockeyVenue(uint32_t id, uint32_t k)
{
    // At gives the table, the index in it and the set of fields for the id. The day's field comes
    // from a function of that set instead of a fixed step, so each kind of record can place its
    // days in its own way. k is tested before that function is asked.
    const auto p = s_jockeys.At(id);
    return k < kJockeyDays ? p.table.Get(p.index, p.f.venue(k)) : 0;
}

int SetJockeyVenue(uint32_t id, uint32_t k, uint32_t venue)
{
    const auto p = s_jockeys.At(id);
    return k < kJockeyDays ? p.table.Set(p.index, p.f.venue(k), venue) : 0;
}

// The mask is that of the detailed record's field for the day, and 0 for a day out of range.
uint32_t JockeyVenueMask(uint32_t k) { return k < kJockeyDays ? JockeyVenueField(k).mask : 0; }
uint32_t GetJockeyCurrentVenue(uint32_t id) { return s_jockeys.Get(id, &JockeySharedFields::currentVenue); }
int SetJockeyCurrentVenue(uint32_t id, uint32_t venue) { return s_jockeys.Set(id, &JockeySharedFields::currentVenue, venue); }

const char* GetJockeyCurrentVenueText(uint32_t id)
{
    const uint32_t venue = GetJockeyCurrentVenue(id);
    // Values above 2 have a fixed name. The values 0 to 2 stand for a meeting of the current week,
    // so the same stored number can name another track once the period or week moves on.
    if (venue > 2) return GetVenueName(int32_t(venue));
    return GetTrackName(GetMeetingTrack(venue, GetCurrentPeriod(), GetCurrentWeek(), 0, 0));
}

// ---- Retirement, growth, abilities and skills -----------------------------------------------------------

uint32_t IsJockeyRetired(uint32_t id) { return IsShortJockeyId(id) ? 0 : Detailed(id, kJockeyRetired); }
// The flag is kept for detailed jockeys; the getter above answers 0 for a short id without looking
// at a record.
int SetJockeyRetired(uint32_t id, uint32_t v) { return SetDetailed(id, kJockeyRetired, v); }

// Growth is kept for detailed jockeys alone, one field for each ability. The numbered forms below
// fix k at 0, 1 or 2 and so always pass its range test.
uint32_t GetJockeyGrowth(uint32_t id, uint32_t k) { return k < kJockeyAbilities ? Detailed(id, JockeyGrowthField(k)) : 0; }
int SetJockeyGrowth(uint32_t id, uint32_t k, uint32_t v) { return k < kJockeyAbilities ? SetDetailed(id, JockeyGrowthField(k), v) : 0; }
uint32_t GetJockeyGrowth0(uint32_t id) { return GetJockeyGrowth(id, 0); }
uint32_t GetJockeyGrowth1(uint32_t id) { return GetJockeyGrowth(id, 1); }
uint32_t GetJockeyGrowth2(uint32_t id) { return GetJockeyGrowth(id, 2); }
int SetJockeyGrowth0(uint32_t id, uint32_t v) { return SetJockeyGrowth(id, 0, v); }
int SetJockeyGrowth1(uint32_t id, uint32_t v) { return SetJockeyGrowth(id, 1, v); }
int SetJockeyGrowth2(uint32_t id, uint32_t v) { return SetJockeyGrowth(id, 2, v); }

uint32_t GetJockeyAbility(uint32_t id, uint32_t k)
{
    // Abilities lie one byte apart in both kinds of record, so the step is 1 here and in the three
    // functions below, against 2 for the finish counts.
    return s_jockeys.GetAt(id, &JockeySharedFields::ability, 1, k, kJockeyAbilities);
}
int SetJockeyAbility(uint32_t id, uint32_t k, uint32_t v)
{
    return s_jockeys.SetAt(id, &JockeySharedFields::ability, 1, k, kJockeyAbilities, v);
}
uint32_t AddJockeyAbility(uint32_t id, uint32_t k, uint32_t amount)
{
    return s_jockeys.AddAt(id, &JockeySharedFields::ability, 1, k, kJockeyAbilities, amount);
}
uint32_t SubJockeyAbility(uint32_t id, uint32_t k, uint32_t amount)
{
    return s_jockeys.SubAt(id, &JockeySharedFields::ability, 1, k, kJockeyAbilities, amount);
}

uint32_t GetJockeyAbility0(uint32_t id) { return GetJockeyAbility(id, 0); }
uint32_t GetJockeyAbility1(uint32_t id) { return GetJockeyAbility(id, 1); }
uint32_t GetJockeyAbility2(uint32_t id) { return GetJockeyAbility(id, 2); }
int SetJockeyAbility0(uint32_t id, uint32_t v) { return SetJockeyAbility(id, 0, v); }
int SetJockeyAbility1(uint32_t id, uint32_t v) { return SetJockeyAbility(id, 1, v); }
int SetJockeyAbility2(uint32_t id, uint32_t v) { return SetJockeyAbility(id, 2, v); }
uint32_t AddJockeyAbility0(uint32_t id, uint32_t amount) { return AddJockeyAbility(id, 0, amount); }
uint32_t AddJockeyAbility1(uint32_t id, uint32_t amount) { return AddJockeyAbility(id, 1, amount); }
uint32_t AddJockeyAbility2(uint32_t id, uint32_t amount) { return AddJockeyAbility(id, 2, amount); }
uint32_t SubJockeyAbility0(uint32_t id, uint32_t amount) { return SubJockeyAbility(id, 0, amount); }
uint32_t SubJockeyAbility1(uint32_t id, uint32_t amount) { return SubJockeyAbility(id, 1, amount); }
uint32_t SubJockeyAbility2(uint32_t id, uint32_t amount) { return SubJockeyAbility(id, 2, amount); }

uint32_t GetJockeyAbilitySum(uint32_t id)
{
    // The sum is of the raw values, not of the marks, and works for detailed and short jockeys
    // alike.
    uint32_t sum = 0;
    for (uint32_t k = 0; k < kJockeyAbilities; ++k) sum += GetJockeyAbility(id, k);
    return sum;
}

// The mark is derived from the ability on each call, so it cannot fall out of step with it:
// raising an ability from 100 to 101 lifts the mark from 1 to 2.
uint32_t GetJockeyAbilityMark(uint32_t id, uint32_t k) { return k < kJockeyAbilities ? AbilityMark(GetJockeyAbility(id, k)) : 0; }

const char* GetJockeyAbilityMarkText(uint32_t id, uint32_t k)
{
    static const char* const kMarks[] = {"×", "△", "○", "◎"};
    // k is tested here as well, because GetJockeyAbilityMark answers 0 for a bad k and that would
    // show as the lowest mark instead of an empty text. Its results run from 0 to 3, which the
    // four strings cover.
    return k < kJockeyAbilities ? kMarks[GetJockeyAbilityMark(id, k)] : "";
}

uint32_t GetJockeyAbility0Mark(uint32_t id) { return GetJockeyAbilityMark(id, 0); }
uint32_t GetJockeyAbility1Mark(uint32_t id) { return GetJockeyAbilityMark(id, 1); }
uint32_t GetJockeyAbility2Mark(uint32_t id) { return GetJockeyAbilityMark(id, 2); }
const char* GetJockeyAbility0MarkText(uint32_t id) { return GetJockeyAbilityMarkText(id, 0); }
const char* GetJockeyAbility1MarkText(uint32_t id) { return GetJockeyAbilityMarkText(id, 1); }
const char* GetJockeyAbility2MarkText(uint32_t id) { return GetJockeyAbilityMarkText(id, 2); }

uint32_t GetJockeySkillValue(uint32_t id, uint32_t k) { return k < kJockeySkills ? Detailed(id, SkillField(k)) : 0; }
int SetJockeySkillValue(uint32_t id, uint32_t k, uint32_t v) { return k < kJockeySkills ? SetDetailed(id, SkillField(k), v) : 0; }
uint32_t AddJockeySkillValue(uint32_t id, uint32_t k, uint32_t amount)
{
    // Points added here can turn into a skill: HasJockeySkill reports it once the value reaches
    // kJockeyAbilityMax.
    return k < kJockeySkills ? g_JockeyTable.Add(id, SkillField(k), amount) : 0;
}

bool HasJockeySkill(uint32_t id, uint32_t k)
{
    if (k >= kJockeySkills || id >= kJockeyNone) return false;
    // A short record keeps a plain flag for each skill, while a detailed one keeps points that
    // must reach kJockeyAbilityMax. Without this branch a short jockey would be judged by a
    // detailed field that is not his.
    if (IsShortJockeyId(id)) return g_JockeySubTable.Get(id - kFirstShortJockey, JockeySubSkillField(k)) != 0;
    return GetJockeySkillValue(id, k) >= kJockeyAbilityMax;
}

// The talent flag is separate from the skill itself: HasJockeySkill does not look at it, so a
// jockey can have the talent and not yet the skill.
uint32_t HasJockeySkillTalent(uint32_t id, uint32_t k) { return k < kJockeySkills ? Detailed(id, JockeyTalentField(k)) : 0; }
int SetJockeySkillTalent(uint32_t id, uint32_t k, uint32_t v)
{
    return k < kJockeySkills ? SetDetailed(id, JockeyTalentField(k), v) : 0;
}

// ---- Flags and marks -------------------------------------------------------------------------------------

uint32_t IsJockeyGuestLicensed(uint32_t id)
{
    // The licence exists in the short record alone, whose table is indexed from 0, hence the
    // subtraction. Detailed jockeys read as unlicensed, and the setter refuses them with 0.
    return IsShortJockeyId(id) ? g_JockeySubTable.Get(id - kFirstShortJockey, kJockeySubGuestLicence) : 0;
}

int SetJockeyGuestLicensed(uint32_t id, uint32_t v)
{
    return IsShortJockeyId(id) ? g_JockeySubTable.Set(id - kFirstShortJockey, kJockeySubGuestLicence, v) : 0;
}

uint32_t HasJockeyWinMilestone(uint32_t id) { return Detailed(id, kJockeyWinMilestone); }
int SetJockeyWinMilestone(uint32_t id, uint32_t v) { return SetDetailed(id, kJockeyWinMilestone, v); }
void ClearJockeyWinMilestone(uint32_t id) { SetJockeyWinMilestone(id, 0); }
uint32_t GetJockeyYearChange(uint32_t id) { return Detailed(id, kJockeyYearChange); }
int SetJockeyYearChange(uint32_t id, uint32_t v) { return SetDetailed(id, kJockeyYearChange, v); }
// The stored number is used as a status index, so a value written by SetJockeyYearChange must be
// one that GetJockeyStatusName knows.
const char* GetJockeyYearChangeText(uint32_t id) { return GetJockeyStatusName(int32_t(GetJockeyYearChange(id))); }

// ---- Rank history ------------------------------------------------------------------------------------------

uint32_t GetJockeyRankHistory(uint32_t id, uint32_t k) { return s_ranks.Get(id, k); }
int SetJockeyRankHistory(uint32_t id, uint32_t k, uint32_t v) { return s_ranks.Set(id, k, v); }
void ClearJockeyRankHistory(uint32_t id) { s_ranks.Clear(id); }
void PushJockeyRankHistory(uint32_t id, uint32_t v) { s_ranks.Push(id, v); }

// ---- Records and lookups ------------------------------------------------------------------------------------

uint8_t* JockeyRecord(uint32_t id) { return g_JockeyTable.Record(id); }
// Gives the index into the short table, and kJockeySubCount for an id that has no short record.
// The result must be compared with that count before it is used as an index.
uint32_t ShortJockeyIndex(uint32_t id) { return IsShortJockeyId(id) ? id - kFirstShortJockey : kJockeySubCount; }

void ResetJockey(uint32_t id)
{
    if (id >= kJockeyNone) return;
    // The loop runs over pointers to members, so each name is cleared in whichever table the id
    // belongs to. Emptying the family name is what makes the slot free again.
    for (RecordText JockeySharedFields::*text :
         {&JockeySharedFields::family, &JockeySharedFields::given, &JockeySharedFields::readingKey})
        s_jockeys.SetText(id, text, "");
    SetJockeyGivenInitial(id, 0);
    SetJockeyFaceId(id, kJockeyFaceNone);
    SetJockeyFemale(id, 0);
    SetJockeyRegion(id, 0);
    for (uint32_t k = 0; k < kJockeyAbilities; ++k) SetJockeyAbility(id, k, 0);
    for (uint32_t k = 0; k < kJockeyFinishKinds; ++k) SetJockeyFinishCount(id, k, 0);
    for (uint32_t k = 0; k < kJockeyDays; ++k) SetJockeyVenue(id, k, kVenueUndecided);
    // Short jockeys end here. The fields cleared further down belong to the detailed record, and
    // their skills are flags in the short table, so both kinds need their own steps from this
    // point.
    if (IsShortJockeyId(id)) {
        const uint32_t index = id - kFirstShortJockey;
        for (uint32_t k = 0; k < kJockeySkills; ++k) g_JockeySubTable.Set(index, JockeySubSkillField(k), 0);
        g_JockeySubTable.Set(index, kJockeySubGuestLicence, 0);
        return;
    }
    for (const Field& f : {kJockeyG1Wins, kJockeyCareerWins, kJockeyPrizeMoney, kJockeyFriendship, kJockeyAgeOffset,
                           kJockeyRetired, kJockeyUnread})
        SetDetailed(id, f, 0);
    for (uint32_t k = 0; k < kJockeyFinishKinds; ++k) SetDetailed(id, LastYearField(k), 0);
    for (uint32_t k = 0; k < kJockeyAbilities; ++k) SetDetailed(id, JockeyGrowthField(k), 0);
    for (uint32_t k = 0; k < kJockeySkills; ++k) {
        SetDetailed(id, JockeyTalentField(k), 0);
        SetDetailed(id, SkillField(k), 0);
    }
    // This field is filled with 255 and not zero, so it cannot join the list of zeroed fields
    // above.
    SetDetailed(id, kJockeyReserved, 255);
    ClearJockeyRankHistory(id);
}

uint32_t GetJockeyStableTrainer(uint32_t id)
{
    // An id of kJockeyNone or more is turned away first, since it could otherwise match a trainer
    // whose stable jockey entry holds such a value.
    if (id >= kJockeyNone) return kTrainerNone;
    // The link is read from the trainers' side, so finding it the other way round takes a search.
    // If several trainers name the same jockey, the lowest trainer id wins.
    for (uint32_t t = 0; t < kTrainerCount; ++t)
        if (GetTrainerStableJockey(t) == id) return t;
    return kTrainerNone;
}

uint32_t GetJockeyWinRank(uint32_t id) { return RankBy(id, GetJockeyCareerWins); }
uint32_t GetJockeyG1WinRank(uint32_t id) { return RankBy(id, GetJockeyG1Wins); }

bool IsYearRotationJockey(uint32_t id)
{
    // Four neighbouring ids are chosen by the year counter, and the group moves on by four each
    // year: counter 0 gives 116 to 119, counter 1 gives 120 to 123. The remainder by kJockeyCount
    // brings the start back to the low ids, and the one by 10000 keeps the product small.
    const uint32_t start = (GetGameYearCounter() % 10000 * 4 + 116) % kJockeyCount;
    return id >= start && id <= start + 3;
}

bool IsJockeyGuestSeason(uint32_t id, uint32_t period, uint32_t week)
{
    // The season wraps around the turn of the year, with a closed stretch of 40 weeks before d.
    // With d = 44 it is open in weeks 0 to 3 and from 44 on, with d = 48 in weeks 0 to 7 and from
    // 48 on. Period 1, week 2 is week 6: open for group 1, closed for the others.
    const uint32_t w = period * 4 + week;
    const uint32_t d = IsForeignJockeyGroup1Id(id) ? 48 : 44;
    return w >= d || w < d - 40;
}

bool IsJockeyGuestSeasonForRace(uint32_t id, uint32_t raceCode)
{
    // A race code carries its own period and week, so the answer is for the date of the race and
    // not for the current week.
    return IsJockeyGuestSeason(id, GetRaceCodePeriod(uint16_t(raceCode)), GetRaceCodeWeek(uint16_t(raceCode)));
}

bool IsGuestLicensedForWeek(uint32_t id, uint32_t period, uint32_t week)
{
    // Licence and season must both hold. The licence flag is stored for short jockeys alone, so a
    // detailed id fails at the first test whatever the week.
    return IsJockeyGuestLicensed(id) && IsJockeyGuestSeason(id, period, week);
}

bool IsGuestLicensedForRace(uint32_t id, uint32_t raceCode)
{
    return IsGuestLicensedForWeek(id, GetRaceCodePeriod(uint16_t(raceCode)), GetRaceCodeWeek(uint16_t(raceCode)));
}
