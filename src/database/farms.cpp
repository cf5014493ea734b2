/*
 * Keeps the game's farm data in two tables, detailed records for low ids and short ones for the
 * rest, and reads or changes it by farm id. Values that both record kinds hold go through s_farms,
 * which picks the table from the id. Values only the detailed record has go through Detailed and
 * SetDetailed, with an extra index check in SpotField for map spots. The Alloc functions come
 * before loads and accessors, the Free functions last. No flag marks a free slot: it is derived
 * from name and manager, so ResetFarm frees a farm and the FindFree functions then find it.
 */
#include "database/farms.h"

#include <cstring>

#include "database/enum_texts.h"
#include "database/horse_names.h"
#include "database/owners.h"
#include "database/person_names.h"
#include "database/race_horses.h"
#include "framework/utility.h"

// Objects in one source file are constructed in the order they are defined, so each block stands
// before the table built on it, and the tables stand before s_farms and s_ranks, which refer to
// them.
MemoryBlock g_FarmMem;
WorldTable g_FarmTable(g_FarmMem, kFarmLayout);
MemoryBlock g_FarmSubMem;
WorldTable g_FarmSubTable(g_FarmSubMem, kFarmSubLayout);

void AllocFarmTable() { g_FarmTable.Alloc(); }
void FreeFarmTable() { g_FarmTable.Free(); }
void AllocFarmSubTable() { g_FarmSubTable.Alloc(); }
void FreeFarmSubTable() { g_FarmSubTable.Free(); }
void LoadFarmImage(const void* source) { g_FarmTable.LoadImage(source); }
void* SaveFarmImage(void* destination) { return g_FarmTable.SaveImage(destination); }
void LoadFarmSubImage(const void* source) { g_FarmSubTable.LoadImage(source); }
void* SaveFarmSubImage(void* destination) { return g_FarmSubTable.SaveImage(destination); }

namespace {

// Each is one past the highest real value (kinds end at 12, variants at 7), so a caller can tell a
// missing spot from an empty one, which reads 0.
constexpr uint32_t kMissingSpotKind = 13, kMissingSpotVariant = 8;
// 9 - 1 = 8: the field's last byte is kept for the end of the text.
constexpr uint32_t kPackedNameBytes = kPackedFarmReadingFieldSize - 1;

const SplitTable<FarmSharedFields> s_farms(g_FarmTable, kFarmShared, g_FarmSubTable, kFarmSubShared, kFirstShortFarm);
const RankHistory s_ranks(g_FarmTable, kFarmRankHistory, kFarmRankYears);

// Fields of the detailed record only: a short id reads the none record and writes nothing.
uint32_t Detailed(uint32_t id, const Field& f) { return g_FarmTable.Get(id, f); }
int SetDetailed(uint32_t id, const Field& f, uint32_t v) { return g_FarmTable.Set(id, f, v); }

// Spot k's field of a detailed farm; false for short and missing farms and spots above 10.
bool SpotField(uint32_t id, uint32_t k, const Field& f, Field* out)
{
    // On false, out is left unset, so callers must test the result before they use the field. Spot
    // words lie 2 bytes apart from byte 48, which puts spot 10 at byte 68.
    if (!IsDetailedFarmId(id) || k >= kFarmSpots) return false;
    *out = FieldAt(f, 2, k);
    return true;
}

uint32_t GetSpot(uint32_t id, uint32_t k, const Field& f, uint32_t missing)
{
    Field spot;
    return SpotField(id, k, f, &spot) ? Detailed(id, spot) : missing;
}

// Returns 0 and stores nothing when the farm or the spot does not exist.
int SetSpot(uint32_t id, uint32_t k, const Field& f, uint32_t v)
{
    Field spot;
    return SpotField(id, k, f, &spot) ? SetDetailed(id, spot, v) : 0;
}

bool InRange(uint32_t id, uint32_t first, uint32_t last) { return id >= first && id <= last; }

// Looks at the kFarmBlock ids from first on, lowest first: first = 25 covers 25..32. When all are
// in use the result is kFarmNone, which callers must check before they use it as an id.
uint32_t FirstFree(uint32_t first)
{
    for (uint32_t id = first; id < first + kFarmBlock; ++id)
        if (IsFarmSlotFree(id)) return id;
    return kFarmNone;
}

// A Shift-JIS text of a field that came from outside, ended within the field: cut before its
// last byte, and a lead byte left without its trail byte dropped; the rest of the field zero.
void EndTextField(uint8_t* field, uint32_t size)
{
    uint32_t n = 0, end = 0;
    // end moves only past whole characters. In a 17-byte field, eight two-byte characters fill
    // bytes 0..15 and all stay, with byte 16 as the end.
    while (n + 1 < size && field[n]) {
        const uint32_t step = IsSjisLeadByte(field[n]) ? 2 : 1;
        // With one single-byte and seven two-byte characters n is 15; another lead byte there
        // would need byte 16 for its trail, so 15 + 2 >= 17 stops the loop and the text ends at
        // 15.
        if (n + step >= size || (step == 2 && !field[n + 1])) break;
        n += step;
        end = n;
    }
    // Since end is at most size - 1, at least one zero byte is written, and no leftover bytes stay
    // behind the text.
    std::memset(field + end, 0, size - end);
}

// The record of an owner file's farm with every value in its field's range: what a game
// exports is a player's farm of Hokkaido, a breeding farm with levels 0..2.
void BringFarmRecordIntoRange(uint8_t* r)
{
    EndTextField(r + kFarmName.offset, kFarmName.size);
    // The packed reading holds name codes, any byte but its end.
    r[kFarmPackedName.offset + kFarmPackedName.size - 1] = 0;
    // Location and scenery are codes, not amounts, so a value that is too high becomes 0 instead
    // of the nearest valid one. Their 4 bits can hold 15, while the highest codes are 12 and 13.
    if (ReadField(r, kFarmLocation) > kFarmLocation.max) WriteField(r, kFarmLocation, 0);
    if (ReadField(r, kFarmScenery) > kFarmScenery.max) WriteField(r, kFarmScenery, 0);
    // Compared with kFarmRatingMax because the 7 bits of the field can hold up to 127.
    if (ReadField(r, kFarmRating) > kFarmRatingMax) WriteField(r, kFarmRating, kFarmRatingMax);
    const uint32_t suffix = ReadField(r, kFarmSuffixKind);
    // Only the two breeding farm kinds may stay. Kind 3 or 4 would make the farm a stallion
    // station, and GetFarmOwner would then report no owner for it.
    if (suffix != 1 && suffix != 2) WriteField(r, kFarmSuffixKind, 1);
    // Exactly the codes for which FarmFacilityField gives a field, so the pointer is not null
    // here. A level has 2 bits, and a stored 3 becomes 2.
    for (uint32_t code = 4; code <= 11; ++code) {
        const Field& f = *FarmFacilityField(code);
        WriteField(r, f, MinUInt(ReadField(r, f), f.max));
    }
    // The pasture has no construction code, so the loop above does not reach it.
    WriteField(r, kFarmPastureLevel, MinUInt(ReadField(r, kFarmPastureLevel), kFarmPastureLevel.max));
    for (const Field& money : {kFarmPrizeMoney, kFarmLastYearPrizeMoney})
        WriteField(r, money, MinUInt(ReadField(r, money), money.max));
    for (uint32_t k = 0; k < kFarmSpots; ++k) {
        // All three values are read before the word is cleared, since they share its 16 bits.
        const uint32_t kind = ReadField(r, FieldAt(kFarmSpotFacility, 2, k));
        const uint32_t variant = ReadField(r, FieldAt(kFarmSpotVariant, 2, k));
        const uint32_t level = ReadField(r, FieldAt(kFarmSpotLevel, 2, k));
        // The spot's word anew: its reserved bits clear.
        WriteWord(r + kFarmSpotFacility.offset + 2 * k, 2, 0);
        WriteField(r, FieldAt(kFarmSpotFacility, 2, k), kind < kSpotKinds ? kind : 0);
        // Needs no limit: 3 bits hold just the valid variants 0..7.
        WriteField(r, FieldAt(kFarmSpotVariant, 2, k), variant);
        WriteField(r, FieldAt(kFarmSpotLevel, 2, k), MinUInt(level, kFarmFacilityMax));
    }
    // Reserved bits and bytes as the game keeps them.
    WriteWord(r + 4, 4, ReadWord(r + 4, 4) & 0x1FFFu);
    // The spots end at byte 48 + 2 * 11 = 70, so bytes 70 and 71 belong to no field.
    r[kFarmRecordSize - 2] = r[kFarmRecordSize - 1] = 0;
}

}  // namespace

// ---- Id classes ------------------------------------------------------------------------------------------

bool IsDetailedFarmId(uint32_t id) { return id < kFirstShortFarm; }
bool IsShortFarmId(uint32_t id) { return InRange(id, kFirstShortFarm, kFarmNone - 1); }
// Takes in the blocks of the rival players and the owner files as well as the player's own farm,
// 41.
bool IsDomesticDetailedFarmId(uint32_t id) { return id <= 41; }
bool IsDomesticShortFarmId(uint32_t id) { return InRange(id, 48, 95); }
bool IsDomesticFarmId(uint32_t id) { return IsDomesticDetailedFarmId(id) || IsDomesticShortFarmId(id); }
bool IsForeignDetailedFarmId(uint32_t id) { return InRange(id, 42, 47); }
bool IsForeignShortFarmId(uint32_t id) { return InRange(id, 96, 97); }
bool IsForeignFarmId(uint32_t id) { return IsForeignDetailedFarmId(id) || IsForeignShortFarmId(id); }
bool IsForeignFarmGroup1Id(uint32_t id) { return InRange(id, 42, 44); }
bool IsForeignFarmGroup2Id(uint32_t id) { return InRange(id, 45, 47); }
bool IsRivalOwnerFarmId(uint32_t id) { return InRange(id, kFirstRivalOwnerFarm, kFirstRivalOwnerFarm + kFarmBlock - 1); }
bool IsOwnerFileFarmId(uint32_t id) { return InRange(id, kFirstOwnerFileFarm, kFirstOwnerFileFarm + kFarmBlock - 1); }
bool IsPlayerFarm(uint32_t id) { return id == kPlayerFarm; }
// An id above 97 reads suffix kind 0 and so is no station.
bool IsStallionStation(uint32_t id) { return GetFarmSuffixKind(id) > 2; }
// Either condition is enough. An id above 97 also counts as free, because its name reads empty, so
// a caller must check the range itself.
bool IsFarmSlotFree(uint32_t id) { return GetFarmName(id)[0] == 0 || GetFarmManager(id) >= kFarmManagerNone; }

// ---- Names ----------------------------------------------------------------------------------------------

const char* GetFarmName(uint32_t id) { return s_farms.GetText(id, &FarmSharedFields::name); }

int SetFarmName(uint32_t id, const char* text) { return s_farms.SetText(id, &FarmSharedFields::name, text); }

// This and the next two differ only in the last argument, which picks the form of the suffix: 0
// full-width, 1 half-width, 2 one-letter.
const char* GetFarmNameWithSuffix(uint32_t id) { return FormatFarmNameWithSuffix(GetFarmName(id), GetFarmSuffixKind(id), 0); }
const char* GetFarmNameWithShortSuffix(uint32_t id) { return FormatFarmNameWithSuffix(GetFarmName(id), GetFarmSuffixKind(id), 1); }
const char* GetFarmNameWithAbbrevSuffix(uint32_t id) { return FormatFarmNameWithSuffix(GetFarmName(id), GetFarmSuffixKind(id), 2); }
const char* GetFarmPackedName(uint32_t id) { return s_farms.GetText(id, &FarmSharedFields::packedName); }

// Takes bytes that are already packed and does not encode them; plain text belongs in
// SetFarmPackedName. Returns 0 with the record unchanged when packed is null or the id has no
// field to write.
int SetFarmPackedNameField(uint32_t id, const char* packed)
{
    uint8_t* field = s_farms.TextBytes(id, &FarmSharedFields::packedName);
    if (!packed || !field) return 0;
    CopyTextField9(reinterpret_cast<char*>(field), packed);
    return 1;
}

int SetFarmPackedName(uint32_t id, const char* text)
{
    // A reading that is too long is refused, not cut: 9 bytes return 0 and the old reading stays.
    // The null test must come before StrLen.
    if (!text || StrLen(text) > kPackedNameBytes) return 0;
    // Room for 8 codes and the end byte, the same 9 bytes as the record's field.
    uint8_t code[kPackedNameBytes + 1];
    EncodeNameText(text, code, sizeof code);
    return SetFarmPackedNameField(id, reinterpret_cast<const char*>(code));
}

// ---- Money, manager, rating, location, scale, suffix, scenery ----------------------------------------------

uint32_t GetFarmPrizeMoney(uint32_t id) { return s_farms.Get(id, &FarmSharedFields::prizeMoney); }
int SetFarmPrizeMoney(uint32_t id, uint32_t v) { return s_farms.Set(id, &FarmSharedFields::prizeMoney, v); }

uint32_t AddFarmPrizeMoney(uint32_t id, uint32_t amount) { return s_farms.Add(id, &FarmSharedFields::prizeMoney, amount); }

uint32_t GetFarmLastYearPrizeMoney(uint32_t id) { return Detailed(id, kFarmLastYearPrizeMoney); }
int SetFarmLastYearPrizeMoney(uint32_t id, uint32_t v) { return SetDetailed(id, kFarmLastYearPrizeMoney, v); }
uint32_t GetFarmManager(uint32_t id) { return s_farms.Get(id, &FarmSharedFields::manager); }
int SetFarmManager(uint32_t id, uint32_t manager) { return s_farms.Set(id, &FarmSharedFields::manager, manager); }
uint32_t GetFarmRating(uint32_t id) { return Detailed(id, kFarmRating); }
int SetFarmRating(uint32_t id, uint32_t v) { return SetDetailed(id, kFarmRating, v); }

uint32_t AddFarmRating(uint32_t id, uint32_t amount)
{
    // The write below goes straight to the record and not through the table's setter. FarmRecord
    // gives the shared none record for ids from 48 on, so without this test a short farm's call
    // would change what every missing farm reads.
    if (!IsDetailedFarmId(id)) return 0;
    // Limiting the amount first keeps the sum small, so a huge amount cannot wrap around. A rating
    // of 95 plus 10 gives 100.
    const uint32_t v = AddClamp(GetFarmRating(id), MinUInt(amount, kFarmRatingMax), kFarmRatingMax);
    WriteField(FarmRecord(id), kFarmRating, v);
    return v;
}

uint32_t SubFarmRating(uint32_t id, uint32_t amount)
{
    if (!IsDetailedFarmId(id)) return 0;
    // The floor is 1, not 0: 5 - 3 gives 2, but 3 - 3 gives 1. A farm at 0 therefore comes out at
    // 1, even for an amount of 0.
    const uint32_t v = SubClamp(GetFarmRating(id), amount, 1);
    WriteField(FarmRecord(id), kFarmRating, v);
    return v;
}

uint32_t GetFarmLocation(uint32_t id) { return s_farms.Get(id, &FarmSharedFields::location); }
int SetFarmLocation(uint32_t id, uint32_t location) { return s_farms.Set(id, &FarmSharedFields::location, location); }
const char* GetFarmLocationName(uint32_t id) { return GetLocationName(int32_t(GetFarmLocation(id))); }
uint32_t GetFarmScale(uint32_t id) { return Detailed(id, kFarmScale); }
int SetFarmScale(uint32_t id, uint32_t scale) { return SetDetailed(id, kFarmScale, scale); }
uint32_t GetFarmSuffixKind(uint32_t id) { return s_farms.Get(id, &FarmSharedFields::suffixKind); }
int SetFarmSuffixKind(uint32_t id, uint32_t kind) { return s_farms.Set(id, &FarmSharedFields::suffixKind, kind); }
uint32_t GetFarmScenery(uint32_t id) { return Detailed(id, kFarmScenery); }
int SetFarmScenery(uint32_t id, uint32_t scenery) { return SetDetailed(id, kFarmScenery, scenery); }

// ---- Facilities ------------------------------------------------------------------------------------------

uint32_t GetFarmPastureLevel(uint32_t id) { return Detailed(id, kFarmPastureLevel); }
int SetFarmPastureLevel(uint32_t id, uint32_t v) { return SetDetailed(id, kFarmPastureLevel, v); }
uint32_t GetFarmSlopeLevel(uint32_t id) { return Detailed(id, kFarmSlopeLevel); }
int SetFarmSlopeLevel(uint32_t id, uint32_t v) { return SetDetailed(id, kFarmSlopeLevel, v); }
uint32_t GetFarmTrackLevel(uint32_t id) { return Detailed(id, kFarmTrackLevel); }
int SetFarmTrackLevel(uint32_t id, uint32_t v) { return SetDetailed(id, kFarmTrackLevel, v); }
uint32_t GetFarmNurseryLevel(uint32_t id) { return Detailed(id, kFarmNurseryLevel); }
int SetFarmNurseryLevel(uint32_t id, uint32_t v) { return SetDetailed(id, kFarmNurseryLevel, v); }
uint32_t GetFarmStallionBarnLevel(uint32_t id) { return Detailed(id, kFarmStallionBarnLevel); }
int SetFarmStallionBarnLevel(uint32_t id, uint32_t v) { return SetDetailed(id, kFarmStallionBarnLevel, v); }
uint32_t GetFarmRestBarnLevel(uint32_t id) { return Detailed(id, kFarmRestBarnLevel); }
int SetFarmRestBarnLevel(uint32_t id, uint32_t v) { return SetDetailed(id, kFarmRestBarnLevel, v); }
uint32_t GetFarmTourismLevel(uint32_t id) { return Detailed(id, kFarmTourismLevel); }
int SetFarmTourismLevel(uint32_t id, uint32_t v) { return SetDetailed(id, kFarmTourismLevel, v); }
uint32_t GetFarmVetLevel(uint32_t id) { return Detailed(id, kFarmVetLevel); }
int SetFarmVetLevel(uint32_t id, uint32_t v) { return SetDetailed(id, kFarmVetLevel, v); }
uint32_t GetFarmSpaLevel(uint32_t id) { return Detailed(id, kFarmSpaLevel); }
int SetFarmSpaLevel(uint32_t id, uint32_t v) { return SetDetailed(id, kFarmSpaLevel, v); }

// Code 9 picks entry 9 - 4 = 5, the tourism level. A short farm has none of these fields and reads
// 0 through the none record.
uint32_t GetFarmFacilityLevel(uint32_t id, uint32_t code)
{
    const Field* f = FarmFacilityField(code);
    return f ? Detailed(id, *f) : 0;
}

// ---- Rank history ----------------------------------------------------------------------------------------

uint32_t GetFarmRankHistory(uint32_t id, uint32_t k) { return s_ranks.Get(id, k); }
int SetFarmRankHistory(uint32_t id, uint32_t k, uint32_t v) { return s_ranks.Set(id, k, v); }
void ClearFarmRankHistory(uint32_t id) { s_ranks.Clear(id); }
void PushFarmRankHistory(uint32_t id, uint32_t v) { s_ranks.Push(id, v); }

// ---- Map spots -------------------------------------------------------------------------------------------

uint32_t GetFarmSpotFacility(uint32_t id, uint32_t k) { return GetSpot(id, k, kFarmSpotFacility, kMissingSpotKind); }
int SetFarmSpotFacility(uint32_t id, uint32_t k, uint32_t kind) { return SetSpot(id, k, kFarmSpotFacility, kind); }
uint32_t GetFarmSpotVariant(uint32_t id, uint32_t k) { return GetSpot(id, k, kFarmSpotVariant, kMissingSpotVariant); }
int SetFarmSpotVariant(uint32_t id, uint32_t k, uint32_t v) { return SetSpot(id, k, kFarmSpotVariant, v); }
uint32_t GetFarmSpotLevel(uint32_t id, uint32_t k) { return GetSpot(id, k, kFarmSpotLevel, 0); }
int SetFarmSpotLevel(uint32_t id, uint32_t k, uint32_t v) { return SetSpot(id, k, kFarmSpotLevel, v); }

// Leaves an empty spot of kind 0, which still differs from the 13 of a missing one. For a short
// farm or an index above 10 each setter does nothing.
void ClearFarmSpot(uint32_t id, uint32_t k)
{
    SetFarmSpotFacility(id, k, 0);
    SetFarmSpotVariant(id, k, 0);
    SetFarmSpotLevel(id, k, 0);
}

void ClearFarmSpots(uint32_t id)
{
    for (uint32_t k = 0; k < kFarmSpots; ++k) ClearFarmSpot(id, k);
}

// ---- Records and lookups -----------------------------------------------------------------------------------

uint8_t* FarmRecord(uint32_t id) { return g_FarmTable.Record(id); }
// Valid results are 0..49; kFarmSubCount is one past them and must not be used as an index.
uint32_t ShortFarmIndex(uint32_t id) { return IsShortFarmId(id) ? id - kFirstShortFarm : kFarmSubCount; }

void ResetFarm(uint32_t id)
{
    // The texts below are cleared through raw pointers with no setter to refuse the id, so an id
    // without a record has to leave here.
    if (id >= kFarmNone) return;
    // Goes through both texts by member pointer. At(id).f holds the field set of the record this
    // id uses, so place and size fit either kind.
    for (RecordText FarmSharedFields::*text : {&FarmSharedFields::name, &FarmSharedFields::packedName})
        std::memset(s_farms.TextBytes(id, text), 0, (s_farms.At(id).f.*text).size);
    // With the name already empty, this makes the slot free on both counts of IsFarmSlotFree.
    SetFarmManager(id, kFarmManagerNone);
    SetFarmLocation(id, 0);
    SetFarmSuffixKind(id, 0);
    SetFarmPrizeMoney(id, 0);
    // Everything so far exists in both records; what follows exists only in the detailed one.
    if (!IsDetailedFarmId(id)) return;
    for (const Field& f : {kFarmScale, kFarmRating, kFarmPastureLevel, kFarmSlopeLevel, kFarmTrackLevel, kFarmNurseryLevel,
                           kFarmStallionBarnLevel, kFarmRestBarnLevel, kFarmTourismLevel, kFarmVetLevel, kFarmSpaLevel,
                           kFarmLastYearPrizeMoney, kFarmScenery})
        SetDetailed(id, f, 0);
    // This byte resets to 255 and not to 0, as it does in TakeOverFarm.
    SetDetailed(id, kFarmReserved, 255);
    ClearFarmRankHistory(id);
    ClearFarmSpots(id);
}

uint32_t FindFreeRivalOwnerFarm() { return FirstFree(kFirstRivalOwnerFarm); }
uint32_t FindFreeOwnerFileFarm() { return FirstFree(kFirstOwnerFileFarm); }

// The link is stored on the owner's side only, so the answer takes a search through the owners. If
// two used owners name the same farm, the lower id wins.
uint32_t GetFarmOwner(uint32_t id)
{
    if (id >= kFarmNone || IsStallionStation(id)) return kOwnerNone;
    // The slot test comes first so that a farm id left in an unused owner slot does not count.
    for (uint32_t owner = 0; owner < kOwnerNone; ++owner)
        if (IsOwnerSlotUsed(owner) && GetOwnerFarm(owner) == id) return owner;
    return kOwnerNone;
}

// With a null list it only counts, which lets a caller learn the size first. The list needs room
// for the count plus one entry.
uint32_t ListRestingHorsesAtFarm(uint32_t id, uint16_t* list)
{
    uint32_t n = 0;
    // Short horses never rest (their rest weeks read 0): the domestic detailed ids are enough.
    for (uint32_t horse = 0; horse < kDetailedRaceHorseCount; ++horse) {
        if (!IsDomesticHorseId(horse) || GetRaceHorseFarm(horse) != id || GetRaceHorseRestWeeks(horse) == 0) continue;
        if (list) list[n] = uint16_t(horse);
        ++n;
    }
    // Written even when no horse was found, so a list that was passed in always has its end mark.
    if (list) list[n] = uint16_t(kRaceHorseNone);
    return n;
}

// The buffer must hold kFarmRecordSize bytes. With no farm to copy it stays as it was, and nothing
// tells the caller so.
void CopyOwnerFarmOut(uint32_t owner, void* buffer)
{
    if (buffer && HasOwnerFarm(owner)) std::memcpy(buffer, FarmRecord(GetOwnerFarm(owner)), kFarmRecordSize);
}

// The owner must already be linked to a farm in 33..40, since the target comes from that link;
// otherwise nothing happens.
void ImportOwnerFarm(uint32_t owner, const void* record)
{
    const uint32_t farm = GetOwnerFarm(owner);
    if (!record || !IsOwnerFileFarmId(farm)) return;
    // The work is done on a local copy, so the caller's bytes stay unchanged and the table
    // receives the record only after its values are in range.
    uint8_t r[kFarmRecordSize];
    std::memcpy(r, record, kFarmRecordSize);
    BringFarmRecordIntoRange(r);
    // Must come before the final copy, while the table still holds the farm's own manager.
    WriteField(r, kFarmManager, GetFarmManager(farm));
    std::memcpy(FarmRecord(farm), r, kFarmRecordSize);
}

// Farm b itself is not changed or freed. Farm a takes over its manager as well as name, location,
// suffix, facilities and spots.
void TakeOverFarm(uint32_t a, uint32_t b)
{
    if (!IsRivalOwnerFarmId(a) || !IsOwnerFileFarmId(b)) return;
    std::memcpy(FarmRecord(a), FarmRecord(b), kFarmRecordSize);
    // These resets must follow the copy, which would otherwise bring b's values back.
    for (const Field& f : {kFarmPrizeMoney, kFarmRating, kFarmLastYearPrizeMoney}) SetDetailed(a, f, 0);
    SetDetailed(a, kFarmReserved, 255);
    ClearFarmRankHistory(a);
}
