/*
 * Stores and serves owner data held in two tables, one of detailed records for ids below
 * kFirstShortOwner and one of smaller records for the ids from there up to kOwnerNone. Fields that
 * both kinds have go through s_owners, which picks table, index and field position from the id;
 * the rest go through Detailed and SetDetailed or straight to the detailed table. On top of these
 * sit the fame and friendship changes that also write chronology entries, the resets, and the move
 * of an owner-file slot into a rival player's slot. A slot counts as used when its family name
 * isn't empty, so clearing the names is also what frees it.
 */
#include "database/owners.h"

#include <cstring>

#include "database/chronology.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/organizations.h"
#include "database/custom_faces.h"
#include "database/person_names.h"
#include "framework/utility.h"

MemoryBlock g_OwnerMem;
WorldTable g_OwnerTable(g_OwnerMem, kOwnerLayout);
MemoryBlock g_OwnerSubMem;
WorldTable g_OwnerSubTable(g_OwnerSubMem, kOwnerSubLayout);

void AllocOwnerTable() { g_OwnerTable.Alloc(); }
void FreeOwnerTable() { g_OwnerTable.Free(); }
void AllocOwnerSubTable() { g_OwnerSubTable.Alloc(); }
void FreeOwnerSubTable() { g_OwnerSubTable.Free(); }
// Detailed and short owners have separate images, so a full load or save of the owners takes both
// this pair and the OwnerSub pair.
void LoadOwnerImage(const void* source) { g_OwnerTable.LoadImage(source); }
void* SaveOwnerImage(void* destination) { return g_OwnerTable.SaveImage(destination); }
void LoadOwnerSubImage(const void* source) { g_OwnerSubTable.LoadImage(source); }
void* SaveOwnerSubImage(void* destination) { return g_OwnerSubTable.SaveImage(destination); }

namespace {

constexpr uint32_t kCrownTextSize = 11;  // 10 bytes and the terminator
constexpr uint32_t kCrownTextRing = 8;

// The id decides the table: below kFirstShortOwner the detailed one with the positions in
// kOwnerShared, from there on the short one with those in kOwnerSubShared. Code that uses At must
// take table, index and field set from the same result, as the same field can lie elsewhere in the
// other record.
const SplitTable<OwnerSharedFields> s_owners(g_OwnerTable, kOwnerShared, g_OwnerSubTable, kOwnerSubShared,
                                             kFirstShortOwner);
// Built on the detailed table alone, so rank history exists only for detailed owners.
const RankHistory s_ranks(g_OwnerTable, kOwnerRankHistory, kOwnerRankYears);

// Fields k = 0, 1 of a pair (trainers, crown names, crown-name positions); k above 1 reads
// `none` and writes nothing.
using FieldPair = Field[2];

// The member pointer names which pair to read, so one function serves trainers, crown names and
// their positions. The caller supplies what an invalid k should read as, because "nothing" is a
// different value for each of them.
uint32_t SharedOfPair(uint32_t id, FieldPair OwnerSharedFields::*pair, uint32_t k, uint32_t none)
{
    if (k > 1) return none;
    const auto p = s_owners.At(id);
    // The parentheses are needed: [] binds tighter than .*, and without them k would be applied to
    // the member pointer.
    return p.table.Get(p.index, (p.f.*pair)[k]);
}

int SetSharedOfPair(uint32_t id, FieldPair OwnerSharedFields::*pair, uint32_t k, uint32_t v)
{
    if (k > 1) return 0;
    const auto p = s_owners.At(id);
    return p.table.Set(p.index, (p.f.*pair)[k], v);
}

uint32_t Silks(uint32_t id, Field SilksFields::*field)
{
    const auto p = s_owners.At(id);
    return p.table.Get(p.index, p.f.silks.*field);
}

int SetSilks(uint32_t id, Field SilksFields::*field, uint32_t v)
{
    const auto p = s_owners.At(id);
    return p.table.Set(p.index, p.f.silks.*field, v);
}

// k indexes the colour array unchecked; the callers below pass the constants 0 to 3.
uint32_t SilksColour(uint32_t id, uint32_t k)
{
    const auto p = s_owners.At(id);
    return p.table.Get(p.index, p.f.silks.colour[k]);
}

int SetSilksColour(uint32_t id, uint32_t k, uint32_t v)
{
    const auto p = s_owners.At(id);
    return p.table.Set(p.index, p.f.silks.colour[k], v);
}

// Fields of the detailed record only: a short id reads the none record and writes nothing.
uint32_t Detailed(uint32_t id, const Field& f) { return g_OwnerTable.Get(id, f); }
int SetDetailed(uint32_t id, const Field& f, uint32_t v) { return g_OwnerTable.Set(id, f, v); }

// Shifts the first big-race field on by k places. There is no range check here, so each caller
// compares k with kOwnerBigRaces before calling.
Field BigRaceField(uint32_t k) { return FieldAt(kOwnerBigRaceWins, 1, k); }

// Both ends belong to the range, which is why callers pass the last valid id and not the count.
bool InRange(uint32_t id, uint32_t first, uint32_t last) { return id >= first && id <= last; }

// The chronology's friendship entries are kept for the computer and rival-player owners.
bool HasChronologySlot(uint32_t id) { return id < kFirstOwnerFileSlot; }

}  // namespace

// ---- Id classes ----------------------------------------------------------------------------------

bool IsDetailedOwnerId(uint32_t id) { return id < kFirstShortOwner; }
bool IsShortOwnerId(uint32_t id) { return InRange(id, kFirstShortOwner, kOwnerNone - 1); }
// The short ids up to 107 are the tallied ones; the two groups of 40 ids that follow, 108..147 and
// 148..187, are not.
bool IsShortTalliedOwnerId(uint32_t id) { return InRange(id, kFirstShortOwner, 107); }
bool IsTalliedOwnerId(uint32_t id) { return IsDetailedOwnerId(id) || IsShortTalliedOwnerId(id); }
bool IsOwnerGroup1Id(uint32_t id) { return InRange(id, 108, 147); }
bool IsOwnerGroup2Id(uint32_t id) { return InRange(id, 148, 187); }
bool IsRivalPlayerOwnerId(uint32_t id) { return InRange(id, kFirstRivalOwner, kFirstOwnerFileSlot - 1); }
bool IsRivalOwnerFileSlot(uint32_t id)
{
    return InRange(id, kFirstOwnerFileSlot, kFirstOwnerFileSlot + kOwnerFileSlots - 1);
}
bool IsPlayerOwner(uint32_t id) { return id == kPlayerOwner; }
bool IsPlayerClubOwner(uint32_t id) { return id == kPlayerClubOwner; }
bool IsSaleConsignmentOwner(uint32_t id) { return id == kSaleConsignmentOwner; }
// The family name alone decides. An owner with only a given or company name still counts as free.
bool IsOwnerSlotUsed(uint32_t id) { return id < kOwnerNone && GetOwnerFamilyName(id)[0] != 0; }
// Also true for kOwnerNone and above, so a true result doesn't by itself mean that the id can be
// filled.
bool IsOwnerSlotFree(uint32_t id) { return !IsOwnerSlotUsed(id); }

// ---- Career ------------------------------------------------------------------------------------

uint32_t GetOwnerG1Wins(uint32_t id) { return Detailed(id, kOwnerG1Wins); }
int SetOwnerG1Wins(uint32_t id, uint32_t v) { return SetDetailed(id, kOwnerG1Wins, v); }
uint32_t IncOwnerG1Wins(uint32_t id) { return g_OwnerTable.Add(id, kOwnerG1Wins, 1); }
uint32_t GetOwnerOverseasG1Wins(uint32_t id) { return Detailed(id, kOwnerOverseasG1Wins); }
int SetOwnerOverseasG1Wins(uint32_t id, uint32_t v) { return SetDetailed(id, kOwnerOverseasG1Wins, v); }
uint32_t IncOwnerOverseasG1Wins(uint32_t id) { return g_OwnerTable.Add(id, kOwnerOverseasG1Wins, 1); }

// This year's prize money is kept for short owners too, while last year's and the win counts below
// exist in detailed records only.
uint32_t GetOwnerPrizeMoney(uint32_t id) { return s_owners.Get(id, &OwnerSharedFields::prizeMoney); }
int SetOwnerPrizeMoney(uint32_t id, uint32_t v) { return s_owners.Set(id, &OwnerSharedFields::prizeMoney, v); }
uint32_t AddOwnerPrizeMoney(uint32_t id, uint32_t amount) { return s_owners.Add(id, &OwnerSharedFields::prizeMoney, amount); }
uint32_t GetOwnerLastYearPrizeMoney(uint32_t id) { return Detailed(id, kOwnerLastYearPrizeMoney); }
int SetOwnerLastYearPrizeMoney(uint32_t id, uint32_t v) { return SetDetailed(id, kOwnerLastYearPrizeMoney, v); }
uint32_t GetOwnerWins(uint32_t id) { return Detailed(id, kOwnerWins); }
int SetOwnerWins(uint32_t id, uint32_t v) { return SetDetailed(id, kOwnerWins, v); }
uint32_t IncOwnerWins(uint32_t id) { return g_OwnerTable.Add(id, kOwnerWins, 1); }

uint32_t GetOwnerFame(uint32_t id) { return Detailed(id, kOwnerFame); }
int SetOwnerFame(uint32_t id, uint32_t v) { return SetDetailed(id, kOwnerFame, v); }

// Adds to the fame of an owner; for the player it may also write a chronology entry. Other owners
// return before the milestones are looked at.
uint32_t AddOwnerFame(uint32_t id, uint32_t amount)
{
    const uint32_t fame = g_OwnerTable.Add(id, kOwnerFame, amount);
    if (id != kPlayerOwner) return fame;
    // At most one milestone a call, the lowest not yet written first.
    struct Milestone {
        uint32_t above, flag;
        void (*write)();
    };
    // The order from low to high matters, since the loop stops at the first threshold passed and
    // not yet done. If fame comes back as 12000 with no milestone done, this call writes the entry
    // for 5000 and the one for 10000 waits for the next call.
    static const Milestone kMilestones[] = {
        {5000, 9, AddChronologyFameAbove5000},
        {10000, 10, AddChronologyFameAbove10000},
        {30000, 11, AddChronologyFameAbove30000},
    };
    for (const Milestone& m : kMilestones)
        if (fame > m.above && !IsChronologyMilestoneDone(m.flag)) {
            m.write();
            // Without this mark every later call above the threshold would write the same entry
            // again and keep the higher ones from their turn.
            SetChronologyMilestoneDone(m.flag);
            break;
        }
    return fame;
}

// Milestone marks are left alone, so fame that falls below a threshold and climbs back writes no
// second entry.
uint32_t SubOwnerFame(uint32_t id, uint32_t amount) { return g_OwnerTable.Sub(id, kOwnerFame, amount); }

void AddFameToDetailedOwner(uint32_t id, uint32_t amount)
{
    if (IsDetailedOwnerId(id)) AddOwnerFame(id, amount);
}

uint32_t GetOwnerRankHistory(uint32_t id, uint32_t k) { return s_ranks.Get(id, k); }
int SetOwnerRankHistory(uint32_t id, uint32_t k, uint32_t v) { return s_ranks.Set(id, k, v); }
void ClearOwnerRankHistory(uint32_t id) { s_ranks.Clear(id); }
void PushOwnerRankHistory(uint32_t id, uint32_t v) { s_ranks.Push(id, v); }

// k is tested before the field is built, as a larger k would describe bits beyond the big-race
// counters.
uint32_t GetOwnerBigRaceWins(uint32_t id, uint32_t k) { return k < kOwnerBigRaces ? Detailed(id, BigRaceField(k)) : 0; }

int SetOwnerBigRaceWins(uint32_t id, uint32_t k, uint32_t v)
{
    return k < kOwnerBigRaces ? SetDetailed(id, BigRaceField(k), v) : 0;
}

uint32_t IncOwnerBigRaceWins(uint32_t id, uint32_t k)
{
    return k < kOwnerBigRaces ? g_OwnerTable.Add(id, BigRaceField(k), 1) : 0;
}

// ---- Farm, region, scale, sex, face, trainers ---------------------------------------------------

uint32_t GetOwnerFarm(uint32_t id) { return s_owners.Get(id, &OwnerSharedFields::farm); }
int SetOwnerFarm(uint32_t id, uint32_t farm) { return s_owners.Set(id, &OwnerSharedFields::farm, farm); }
// kOwnerFarmNone and any value above it count as no farm.
bool HasOwnerFarm(uint32_t id) { return GetOwnerFarm(id) < kOwnerFarmNone; }
// The farm number is passed on only once it is known to be real; an owner without a farm yields
// kFarmManagerNone.
uint32_t GetOwnerFarmManager(uint32_t id) { return HasOwnerFarm(id) ? GetFarmManager(GetOwnerFarm(id)) : kFarmManagerNone; }
uint32_t GetOwnerRegion(uint32_t id) { return s_owners.Get(id, &OwnerSharedFields::region); }
int SetOwnerRegion(uint32_t id, uint32_t region) { return s_owners.Set(id, &OwnerSharedFields::region, region); }
uint32_t GetOwnerScale(uint32_t id) { return Detailed(id, kOwnerScale); }
int SetOwnerScale(uint32_t id, uint32_t v) { return SetDetailed(id, kOwnerScale, v); }
uint32_t IsOwnerFemale(uint32_t id) { return s_owners.Get(id, &OwnerSharedFields::female); }
int SetOwnerFemale(uint32_t id, uint32_t v) { return s_owners.Set(id, &OwnerSharedFields::female, v); }

uint32_t GetOwnerFaceId(uint32_t id)
{
    // The club shows the face of the organisation it belongs to. A face stored for the club with
    // SetOwnerFaceId is therefore not what this returns.
    if (id == kPlayerClubOwner) return GetOrganizationFaceId(GetClubOrganization());
    return s_owners.Get(id, &OwnerSharedFields::face);
}
int SetOwnerFaceId(uint32_t id, uint32_t face) { return s_owners.Set(id, &OwnerSharedFields::face, face); }

uint32_t GetOwnerTrainer(uint32_t id, uint32_t k) { return SharedOfPair(id, &OwnerSharedFields::trainer, k, kOwnerTrainerNone); }
int SetOwnerTrainer(uint32_t id, uint32_t k, uint32_t trainer) { return SetSharedOfPair(id, &OwnerSharedFields::trainer, k, trainer); }

// ---- Friendship -----------------------------------------------------------------------------------

uint32_t GetOwnerFriendship(uint32_t id) { return Detailed(id, kOwnerFriendship); }

int SetOwnerFriendship(uint32_t id, uint32_t v)
{
    // The player has no friendship with himself: only 0 is accepted, and any other value is
    // refused with 0 as the result.
    if (id == kPlayerOwner && v != 0) return 0;
    return SetDetailed(id, kOwnerFriendship, v);
}

// Raises friendship and, for owners with a chronology slot, writes at most one entry for the step
// reached. Owner-file slots, the player and the club get the new value but no entry.
uint32_t AddOwnerFriendship(uint32_t id, uint32_t amount)
{
    if (!IsDetailedOwnerId(id)) return 0;
    const uint32_t friendship = g_OwnerTable.Add(id, kOwnerFriendship, amount);
    if (!HasChronologySlot(id)) return friendship;
    // The first applicable entry only; the log's slot then moves one step on.
    bool written = true;
    // The order of the tests sets the order of the log. An owner not yet acquainted who jumps to
    // 60 gets the acquaintance entry now, and the entry for 50 only on a later call. The same
    // holds for 100, which is looked at once the one for 50 is recorded.
    if (friendship > 0 && !IsOwnerAcquainted(id))
        AddChronologyAcquaintance(id);
    else if (friendship >= 50 && !IsOwnerFriendship50Recorded(id))
        AddChronologyFriendship50(id);
    else if (friendship >= 100 && !IsOwnerFriendship100Recorded(id))
        AddChronologyFriendship100(id);
    else
        written = false;
    // Called for whichever of the three entries was written, not just the first; without it the
    // same entry would be chosen again next time.
    if (written) RecordOwnerAcquaintance(id);
    return friendship;
}

uint32_t SubOwnerFriendship(uint32_t id, uint32_t amount)
{
    // This check protects the direct write below. OwnerRecord gives the none record for a short
    // id, and WriteField would change it.
    if (!IsDetailedOwnerId(id)) return 0;
    const uint32_t v = SubClamp(Detailed(id, kOwnerFriendship), amount, 1);
    WriteField(OwnerRecord(id), kOwnerFriendship, v);
    return v;
}

// ---- Crown names ----------------------------------------------------------------------------------

uint32_t GetOwnerCrownName(uint32_t id, uint32_t k)
{
    if (IsDetailedOwnerId(id) && GetOwnerCrownNamePosition(id, k) == 0) return kNoNameId;
    return SharedOfPair(id, &OwnerSharedFields::crownName, k, kNoNameId);
}

int SetOwnerCrownName(uint32_t id, uint32_t k, uint32_t name)
{
    // Ids that are neither a valid name nor kNoNameId are refused, and the old name stays.
    return IsValidOrNoNameId(name) ? SetSharedOfPair(id, &OwnerSharedFields::crownName, k, name) : 0;
}

// Returns the text of a crown name, empty-handed callers included: the result is never null for
// the owners composed here, and it lives in a static ring. A caller that keeps it past further
// calls must copy it.
const char* GetOwnerCrownNameText(uint32_t id, uint32_t k)
{
    // Owner-file slots take their crown names from the imported texts and not from the name id in
    // the record.
    if (IsRivalOwnerFileSlot(id)) return GetImportedOwnerCrownName(id, k);
    // A short owner's getter does not look at the position, a detailed owner's does.
    static TextRing<kCrownTextRing, kCrownTextSize> detailedRing, shortRing;
    char* text = (IsShortOwnerId(id) ? shortRing : detailedRing).Next();
    // Composed whole, then cut on a character boundary to the buffer.
    char composed[kComposedNameSize];
    ComposeNameText(GetOwnerCrownName(id, k), kNoNameId, composed, 0);
    StrCopyN(text, composed, kCrownTextSize - 1);
    return text;
}

const char* GetOwnerCrownName1Text(uint32_t id) { return GetOwnerCrownNameText(id, 0); }
const char* GetOwnerCrownName2Text(uint32_t id) { return GetOwnerCrownNameText(id, 1); }

uint32_t GetOwnerCrownNamePosition(uint32_t id, uint32_t k) { return SharedOfPair(id, &OwnerSharedFields::crownPosition, k, 0); }
int SetOwnerCrownNamePosition(uint32_t id, uint32_t k, uint32_t v)
{
    return SetSharedOfPair(id, &OwnerSharedFields::crownPosition, k, v);
}

// The mask comes from the detailed record's layout, whichever kind of owner the caller has in
// mind.
uint32_t CrownNamePositionMask(uint32_t k) { return k > 1 ? 0 : kOwnerShared.crownPosition[k].mask; }
uint32_t GetOwnerCrownNameRule(uint32_t id) { return s_owners.Get(id, &OwnerSharedFields::crownRule); }
int SetOwnerCrownNameRule(uint32_t id, uint32_t v) { return s_owners.Set(id, &OwnerSharedFields::crownRule, v); }

// Goes by positions, not by name ids. The first position rules: if it is 0 the count is 0 even
// when the second is set.
uint32_t CountOwnerCrownNames(uint32_t id)
{
    if (GetOwnerCrownNamePosition(id, 0) == 0) return 0;
    return GetOwnerCrownNamePosition(id, 1) != 0 ? 2 : 1;
}

// ---- Silks ----------------------------------------------------------------------------------------

uint32_t GetOwnerSilksPattern0(uint32_t id) { return Silks(id, &SilksFields::pattern0); }
int SetOwnerSilksPattern0(uint32_t id, uint32_t v) { return SetSilks(id, &SilksFields::pattern0, v); }
uint32_t GetOwnerSilksPattern1(uint32_t id) { return Silks(id, &SilksFields::pattern1); }
int SetOwnerSilksPattern1(uint32_t id, uint32_t v) { return SetSilks(id, &SilksFields::pattern1, v); }
uint32_t GetOwnerSilksColour0(uint32_t id) { return SilksColour(id, 0); }
int SetOwnerSilksColour0(uint32_t id, uint32_t v) { return SetSilksColour(id, 0, v); }
uint32_t GetOwnerSilksColour1(uint32_t id) { return SilksColour(id, 1); }
int SetOwnerSilksColour1(uint32_t id, uint32_t v) { return SetSilksColour(id, 1, v); }
uint32_t GetOwnerSilksColour2(uint32_t id) { return SilksColour(id, 2); }
int SetOwnerSilksColour2(uint32_t id, uint32_t v) { return SetSilksColour(id, 2, v); }
uint32_t GetOwnerSilksColour3(uint32_t id) { return SilksColour(id, 3); }
int SetOwnerSilksColour3(uint32_t id, uint32_t v) { return SetSilksColour(id, 3, v); }
uint32_t GetOwnerSilksWord(uint32_t id) { return Silks(id, &SilksFields::word); }
int SetOwnerSilksWord(uint32_t id, uint32_t word) { return SetSilks(id, &SilksFields::word, word); }

// ---- Flags ------------------------------------------------------------------------------------------

uint32_t IsOwnerTalkedThisWeek(uint32_t id) { return Detailed(id, kOwnerTalkedThisWeek); }
int SetOwnerTalkedThisWeek(uint32_t id, uint32_t v) { return SetDetailed(id, kOwnerTalkedThisWeek, v); }
void ClearOwnerTalkedThisWeek(uint32_t id) { SetOwnerTalkedThisWeek(id, 0); }
void MarkOwnerTalkedThisWeek(uint32_t id) { SetOwnerTalkedThisWeek(id, 1); }

// Sets or clears the talk flag of every used owner in regions 0 and 1, leaving out the owner-file
// slots, the player and the club. Any non-zero flag is stored as 1.
void SetAllOwnerTalkFlags(uint32_t flag)
{
    for (uint32_t id = 0; id < kOwnerCount; ++id)
        if (IsOwnerSlotUsed(id) && GetOwnerRegion(id) <= 1 && !IsRivalOwnerFileSlot(id) && id != kPlayerOwner &&
            id != kPlayerClubOwner)
            SetOwnerTalkedThisWeek(id, flag ? 1 : 0);
    // The record of the last talk is dropped in both cases, so a repeat count can't run on from
    // before the change.
    SetLastTalkOwner(kOwnerNone);
    SetLastTalkTopic(0);
    SetTalkRepeatCount(0);
}

uint32_t HasOwnerWinMilestone(uint32_t id) { return Detailed(id, kOwnerWinMilestone); }
int SetOwnerWinMilestone(uint32_t id, uint32_t v) { return SetDetailed(id, kOwnerWinMilestone, v); }
void ClearOwnerWinMilestone(uint32_t id) { SetOwnerWinMilestone(id, 0); }
uint32_t IsRivalOwnerLeaving(uint32_t id) { return Detailed(id, kOwnerLeaving); }
// Only rival-player ids can be marked; for any other id nothing is written and the result is 0.
int SetRivalOwnerLeaving(uint32_t id, uint32_t v) { return IsRivalPlayerOwnerId(id) ? SetDetailed(id, kOwnerLeaving, v) : 0; }

// ---- Names ----------------------------------------------------------------------------------------

const char* GetOwnerFamilyName(uint32_t id) { return s_owners.GetText(id, &OwnerSharedFields::family); }
int SetOwnerFamilyName(uint32_t id, const char* text) { return s_owners.SetText(id, &OwnerSharedFields::family, text); }
const char* GetOwnerGivenName(uint32_t id) { return s_owners.GetText(id, &OwnerSharedFields::given); }
int SetOwnerGivenName(uint32_t id, const char* text) { return s_owners.SetText(id, &OwnerSharedFields::given, text); }
const char* GetOwnerFullName(uint32_t id) { return JoinPersonName(GetOwnerFamilyName(id), GetOwnerGivenName(id)); }
const char* GetOwnerReadingField(uint32_t id) { return s_owners.GetText(id, &OwnerSharedFields::reading); }

// Takes a reading that is already packed; plain text has to come through SetOwnerReading. The
// bytes are copied straight into the field, bypassing SetText.
int SetOwnerReadingField(uint32_t id, const char* packed)
{
    uint8_t* field = s_owners.TextBytes(id, &OwnerSharedFields::reading);
    // Tested before the copy, so a null source or an id without a field changes nothing.
    if (!packed || !field) return 0;
    CopyTextField17(reinterpret_cast<char*>(field), packed);
    return 1;
}

// Packs plain text and stores it. The limit counts two bytes of text for each byte of the field
// except one, and a longer text is refused whole, not cut, so the old reading stays.
int SetOwnerReading(uint32_t id, const char* text)
{
    constexpr uint32_t kMaxReading = 2 * (kPackedReadingFieldSize - 1);
    if (!text || StrLen(text) > kMaxReading) return 0;
    uint8_t code[kMaxReading + 1];
    EncodeNameText(text, code, sizeof code);
    return SetOwnerReadingField(id, reinterpret_cast<const char*>(code));
}

// The way back from SetOwnerReading: the stored bytes are packed and must be unpacked before they
// can be shown.
const char* GetOwnerReading(uint32_t id) { return UnpackPersonReading(GetOwnerReadingField(id)); }
const char* GetOwnerCompanyName(uint32_t id) { return s_owners.GetText(id, &OwnerSharedFields::company); }
int SetOwnerCompanyName(uint32_t id, const char* text) { return s_owners.SetText(id, &OwnerSharedFields::company, text); }
bool HasOwnerCompanyName(uint32_t id) { return GetOwnerCompanyName(id)[0] != 0; }
// A company name, when there is one, takes the place of the person's name.
const char* GetOwnerDisplayName(uint32_t id) { return HasOwnerCompanyName(id) ? GetOwnerCompanyName(id) : GetOwnerFullName(id); }

// ---- Records and slots ------------------------------------------------------------------------------

uint8_t* OwnerRecord(uint32_t id) { return g_OwnerTable.Record(id); }
// Gives the position in the short table, 0 for kFirstShortOwner. Every other id yields
// kOwnerSubCount, which callers must take as no entry.
uint32_t ShortOwnerIndex(uint32_t id) { return IsShortOwnerId(id) ? id - kFirstShortOwner : kOwnerSubCount; }

void CopyOwnerRecordOut(uint32_t id, void* buffer)
{
    // Reading needs no id check, as an id without a detailed record yields the none record.
    if (buffer) std::memcpy(buffer, OwnerRecord(id), kOwnerRecordSize);
}

void CopyOwnerRecordIn(uint32_t id, const void* buffer)
{
    // Writing does need the check, or a short id would overwrite the none record. The bytes go in
    // as they are, without the checks of the single setters.
    if (buffer && IsDetailedOwnerId(id)) std::memcpy(OwnerRecord(id), buffer, kOwnerRecordSize);
}

// Empties the four texts through their member pointers. With the family name gone, IsOwnerSlotFree
// is true for the slot.
void ClearOwnerNames(uint32_t id)
{
    for (RecordText OwnerSharedFields::*text :
         {&OwnerSharedFields::family, &OwnerSharedFields::given, &OwnerSharedFields::reading, &OwnerSharedFields::company})
        s_owners.SetText(id, text, "");
}

// Returns a slot to its empty state: names gone, links set to their none values and career figures
// to 0. Silks, big-race wins and the win-milestone and leaving flags are not touched here, so they
// keep their values.
void ResetOwner(uint32_t id)
{
    // The setters below each find their own record, so ids without one are turned away once at the
    // start.
    if (id >= kOwnerNone) return;
    ClearOwnerNames(id);
    SetOwnerFarm(id, kOwnerFarmNone);
    SetOwnerRegion(id, 0);
    SetOwnerPrizeMoney(id, 0);
    for (uint32_t k = 0; k < 2; ++k) {
        SetOwnerTrainer(id, k, kOwnerTrainerNone);
        // Both position and name are reset, because short owners show the name without regard to
        // the position.
        SetOwnerCrownNamePosition(id, k, 0);
        SetOwnerCrownName(id, k, kNoNameId);
    }
    SetOwnerCrownNameRule(id, 0);
    SetOwnerFemale(id, 0);
    SetOwnerFaceId(id, kOwnerFaceNone);
    if (IsDetailedOwnerId(id)) {
        for (const Field& f : {kOwnerG1Wins, kOwnerOverseasG1Wins, kOwnerFriendship, kOwnerScale, kOwnerWins, kOwnerFame,
                               kOwnerLastYearPrizeMoney, kOwnerTalkedThisWeek})
            SetDetailed(id, f, 0);
        // The empty value of this field is 255, not 0, so it can't join the list above;
        // TakeOverRivalOwner sets the same value.
        SetDetailed(id, kOwnerReserved, 255);
        ClearOwnerRankHistory(id);
    }
    // The acquaintance steps belong to the previous holder of the id. If they stayed, a new owner
    // in this slot would get no entries for steps already recorded.
    if (HasChronologySlot(id)) ClearOwnerSlot(id);
}

void ResetPlayerOwner()
{
    ClearPlayerOwnerNames();
    ResetOwner(kPlayerOwner);
}

void ResetClubOwner()
{
    ClearClubOwnerNames();
    ResetOwner(kPlayerClubOwner);
}

void ClearPlayerOwnerNames() { ClearOwnerNames(kPlayerOwner); }
void ClearClubOwnerNames() { ClearOwnerNames(kPlayerClubOwner); }

// Clears the name ids but not the positions, so CountOwnerCrownNames gives the same number as
// before.
void ClearPlayerCrownNames()
{
    SetOwnerCrownName(kPlayerOwner, 0, kNoNameId);
    SetOwnerCrownName(kPlayerOwner, 1, kNoNameId);
}

void ClearClubCrownNames()
{
    SetOwnerCrownName(kPlayerClubOwner, 0, kNoNameId);
    SetOwnerCrownName(kPlayerClubOwner, 1, kNoNameId);
}

// Points the player's crown names at the first user names: a count of 1 gives kUserNameIdBase and
// none, 2 gives kUserNameIdBase and the id after it, 0 gives none twice. A count above 2 changes
// nothing. The positions are not set here, and GetOwnerCrownName shows a name only where its
// position is non-zero.
void SetPlayerCrownNames(uint32_t count)
{
    if (count > 2) return;
    SetOwnerCrownName(kPlayerOwner, 0, count >= 1 ? kUserNameIdBase : kNoNameId);
    SetOwnerCrownName(kPlayerOwner, 1, count == 2 ? kUserNameIdBase + 1 : kNoNameId);
}

namespace {
// Returns the lowest free id, both ends included, or kOwnerNone when all are used.
uint32_t FirstFreeOwner(uint32_t first, uint32_t last)
{
    for (uint32_t id = first; id <= last; ++id)
        if (IsOwnerSlotFree(id)) return id;
    return kOwnerNone;
}
}  // namespace

// Searches the rival players and then the owner-file slots that follow them, so a file slot is
// returned only when no rival slot is free.
uint32_t FindFreeRivalOwner() { return FirstFreeOwner(kFirstRivalOwner, kFirstOwnerFileSlot + kOwnerFileSlots - 1); }
uint32_t FindFreeRivalOwnerFileSlot() { return FirstFreeOwner(kFirstOwnerFileSlot, kFirstOwnerFileSlot + kOwnerFileSlots - 1); }

// Turns the owner in file slot b into rival player a. The whole record is copied first and the
// parts that must not carry over are then corrected in a. Slot b keeps its record, and the
// preferences are not part of this: TakeOverOwnerPref copies them.
void TakeOverRivalOwner(uint32_t a, uint32_t b)
{
    if (!IsRivalPlayerOwnerId(a) || !IsRivalOwnerFileSlot(b)) return;
    std::memcpy(OwnerRecord(a), OwnerRecord(b), kOwnerRecordSize);
    const uint32_t face = GetOwnerFaceId(b);
    // Asks whether the face is a custom one tied to a file slot. For a face below
    // kOwnerCustomFaceBase the unsigned subtraction wraps to a huge number and fails the test, so
    // ordinary faces stay as copied.
    if (IsRivalOwnerFileSlot(face - kOwnerCustomFaceBase)) {
        // The picture moves to the place that belongs to a, so that a doesn't depend on slot b.
        // For a = 41 and b = 49, the picture at base + 49 is copied to base + 41 and a's face
        // becomes base + 41.
        CopyCustomFacePicture(kOwnerCustomFaceBase + a, face);
        SetOwnerFaceId(a, kOwnerCustomFaceBase + a);
    }
    for (uint32_t k = 0; k < 2; ++k) {
        // The text has to be read from b, whose crown names are imported texts. It is registered
        // as a user name to get an id that a's record can hold, and an empty text becomes
        // kNoNameId.
        const char* text = GetOwnerCrownNameText(b, k);
        SetOwnerCrownName(a, k, text[0] ? AddUserName(text) : kNoNameId);
    }
    // The owner starts a new career as a rival, so the totals, friendship and talk flag that came
    // with the copy are cleared. This must follow the memcpy, which would bring them back.
    for (const Field& f : {kOwnerPrizeMoney, kOwnerG1Wins, kOwnerOverseasG1Wins, kOwnerFriendship, kOwnerWins, kOwnerFame,
                           kOwnerLastYearPrizeMoney, kOwnerTalkedThisWeek})
        SetDetailed(a, f, 0);
    SetDetailed(a, kOwnerReserved, 255);
    ClearOwnerRankHistory(a);
}
