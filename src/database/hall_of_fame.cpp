/*
 * Keeps retired race horses as fixed-size records in one flat table, so that a record can be read
 * without the live horse, its parents, its farm or its jockey. StoreHallOfFameHorse pulls values
 * out of the other world tables into a slot, StoreCareerEntry adds one race at a time to the same
 * record, and the getters decode what was stored. Reads of an invalid slot land on the spare
 * record 30, while writes are refused, so that record stays empty. Most access goes through
 * bit-field descriptors, and names and whole records are copied as bytes. The name getters return
 * static buffers, so a result lasts only until the same getter runs again.
 */
#include "database/hall_of_fame.h"

#include <cstring>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/horse_names.h"
#include "database/jockeys.h"
#include "database/layer_hooks.h"
#include "database/name_index.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "framework/formatted_print.h"

// Defined before the table that is built on it, because globals in one source file are initialised
// in order of definition.
MemoryBlock g_HallOfFameMem;
WorldTable g_HallOfFameTable(g_HallOfFameMem, kHallOfFameLayout);

void AllocHallOfFame() { g_HallOfFameTable.Alloc(); }
void FreeHallOfFame() { g_HallOfFameTable.Free(); }
void LoadHallOfFameImage(const void* source) { g_HallOfFameTable.LoadImage(source); }
void* SaveHallOfFameImage(void* destination) { return g_HallOfFameTable.SaveImage(destination); }

void ClearHallOfFame()
{
    // The image size covers 31 records (31 x 7,612 = 235,972 bytes), so the none record is zeroed
    // as well. Reads of invalid slots depend on that record being zero.
    if (g_HallOfFameTable.Data()) std::memset(g_HallOfFameTable.Data(), 0, kHallOfFameLayout.ImageSize());
}

namespace {

// The enumerator is used directly as an index into the descriptor array, so both lists must keep
// the same order. The static assertion in the header compares only their lengths and would not
// notice two swapped entries.
const Field& FieldOf(HallOfFameField f) { return kHallOfFameFields[uint32_t(f)]; }
// Falls back to 0 while the table has no memory. The field is not range-checked here; the public
// GetHallOfFameField does that for values that come from outside.
uint32_t Get(uint32_t slot, HallOfFameField f) { return g_HallOfFameTable.Data() ? g_HallOfFameTable.Get(slot, FieldOf(f)) : 0; }
int Set(uint32_t slot, HallOfFameField f, uint32_t v) { return g_HallOfFameTable.Data() ? g_HallOfFameTable.Set(slot, FieldOf(f), v) : 0; }

// The name code at `offset` of `size` bytes decoded into a buffer of 30 bytes.
const char* DecodeStoredName(char (&buffer)[30], uint32_t slot, uint32_t offset, uint32_t size)
{
    // Terminated first, so that the caller gets an empty text when the table has no memory and
    // nothing is decoded.
    buffer[0] = 0;
    if (g_HallOfFameTable.Data()) DecodeNameCode(GetHallOfFameRecord(slot) + offset, size, buffer, sizeof buffer);
    return buffer;
}

// A text into `size` bytes of name code, zero-padded; nothing for an invalid slot.
void StoreNameCode(uint32_t slot, uint32_t offset, uint32_t size, const char* text)
{
    // The slot has to be tested here because GetHallOfFameRecord turns an invalid slot into record
    // 30, and the copy below would then write into the none record.
    if (slot >= kHallOfFameCount || !g_HallOfFameTable.Data()) return;
    uint8_t code[kHallOfFamePedigreeNameSize + 1] = {};
    // The encoder is given one byte more than the field holds, and only the first `size` bytes go
    // into the record. That keeps the extra byte off the neighbouring field: the sire's name fills
    // bytes 16 to 30 and the dam's name starts at 31.
    EncodeNameText(text ? text : "", code, size + 1);
    std::memcpy(GetHallOfFameRecord(slot) + offset, code, size);
}

// A stored text within its field, terminated.
const char* BoundedText(char (&buffer)[18], const uint8_t* record, const RecordText& t)
{
    // The stored text may fill its field without a terminator, so the whole field is copied and a
    // zero is put after it. The 18-byte buffer fits the 17-byte texts used here; a longer
    // RecordText would overrun it.
    std::memcpy(buffer, record + t.offset, t.size);
    buffer[t.size] = 0;
    return buffer;
}

// Career entry i's fields.
constexpr Field kCareerYear = BitField(kHallOfFameCareerOffset, 2, 0, 7, 99);
constexpr Field kCareerPopularity = BitField(kHallOfFameCareerOffset, 2, 7, 5, 17);
// Shares the entry's first word with the year (bits 0-6) and the popularity (bits 7-11), so the
// setters of these three change different bits of the same two bytes.
constexpr Field kCareerUsed = BitField(kHallOfFameCareerOffset, 2, 15, 1);
constexpr Field kCareerRaceCode = WordField(kHallOfFameCareerOffset + 2, 2);
constexpr Field kCareerTimeOffset = WordField(kHallOfFameCareerOffset + 4, 1);
constexpr RecordText kCareerJockeyName{kHallOfFameCareerOffset + 5, 17};
// The name occupies bytes 5 to 21 of the entry, which puts the place at byte 22. Byte 23 completes
// the 24-byte entry and has no descriptor.
constexpr Field kCareerPlace = BitField(kHallOfFameCareerOffset + 22, 1, 0, 5, 17);
// Entries end at 120 + 312 x 24 = 7,608, and four more bytes complete the 7,612-byte record.
// Changing the entry count or size without the record size stops the build here.
static_assert(kHallOfFameCareerOffset + kHallOfFameCareerEntries * kHallOfFameCareerEntrySize + 4 == kHallOfFameRecordSize);

// Moves a descriptor written for entry 0 to entry i. The race code, at byte 122 for entry 0, is at
// 122 + 2 x 24 = 170 for entry 2.
Field EntryField(const Field& f, uint32_t i) { return FieldAt(f, kHallOfFameCareerEntrySize, i); }

uint32_t GetEntry(uint32_t slot, uint32_t i, const Field& f)
{
    // The entry index must be checked before the offset is formed: entry 312 would start at byte
    // 7,608, in the tail of the record, and later ones would reach beyond it.
    return i < kHallOfFameCareerEntries && g_HallOfFameTable.Data() ? g_HallOfFameTable.Get(slot, EntryField(f, i)) : 0;
}

int SetEntry(uint32_t slot, uint32_t i, const Field& f, uint32_t v)
{
    return i < kHallOfFameCareerEntries && g_HallOfFameTable.Data() ? g_HallOfFameTable.Set(slot, EntryField(f, i), v) : 0;
}

}  // namespace

// ---- The table ------------------------------------------------------------------------------------------

uint8_t* GetHallOfFameRecord(uint32_t slot) { return g_HallOfFameTable.Record(slot); }
uint32_t ValidHallOfFameSlot(uint32_t n) { return n < kHallOfFameCount ? n : kHallOfFameNone; }

void CopyHallOfFameSlotOut(void* destination, uint32_t slot)
{
    // No slot check is needed for reading, since an invalid slot yields the none record.
    if (destination && g_HallOfFameTable.Data()) std::memcpy(destination, GetHallOfFameRecord(slot), kHallOfFameRecordSize);
}

void CopyHallOfFameSlotIn(const void* source, uint32_t slot) { StoreHallOfFameSlot(source, slot); }

void StoreHallOfFameSlot(const void* source, uint32_t slot)
{
    // Unlike the copy out, this rejects invalid slots itself, because the record lookup would
    // redirect them to the none record. The source must supply a full 7,612 bytes, which replace
    // everything in the slot, the in-use bits included.
    if (source && slot < kHallOfFameCount && g_HallOfFameTable.Data())
        std::memcpy(GetHallOfFameRecord(slot), source, kHallOfFameRecordSize);
}

void ClearHallOfFameSlot(uint32_t slot)
{
    if (slot < kHallOfFameCount && g_HallOfFameTable.Data()) std::memset(GetHallOfFameRecord(slot), 0, kHallOfFameRecordSize);
}

int IsHallOfFameSlotUsed(uint32_t slot) { return Get(slot, HallOfFameField::InUse) ? 1 : 0; }

void SetHallOfFameSlotUsed(uint32_t slot, uint32_t flag)
{
    // Both bits are written together to keep them in step. IsHallOfFameSlotUsed reads only the
    // first, so setting InUse alone through SetHallOfFameField would leave the copy behind
    // unnoticed.
    Set(slot, HallOfFameField::InUse, flag ? 1 : 0);
    Set(slot, HallOfFameField::InUseCopy, flag ? 1 : 0);
}

uint32_t CountHallOfFameSlots()
{
    uint32_t n = 0;
    for (uint32_t slot = 0; slot < kHallOfFameCount; ++slot) n += uint32_t(IsHallOfFameSlotUsed(slot));
    return n;
}

uint32_t GetHallOfFameField(uint32_t slot, HallOfFameField field)
{
    // The field test keeps a bad enumerator from indexing past the descriptor array.
    return field < HallOfFameField::Count && g_HallOfFameTable.Data() ? Get(slot, field) : 0;
}

int SetHallOfFameField(uint32_t slot, HallOfFameField field, uint32_t v)
{
    return field < HallOfFameField::Count && g_HallOfFameTable.Data() ? Set(slot, field, v) : 0;
}

// ---- The snapshot -----------------------------------------------------------------------------------------

namespace {

// The copied fields and the race horse's getters they come from.
struct CopiedField {
    HallOfFameField field;
    // A plain function pointer, so a getter can be listed only if it takes just the horse id and
    // returns uint32_t.
    uint32_t (*get)(uint32_t horse);
};

// To snapshot another value, add its pair here; StoreHallOfFameHorse walks the whole list. Values
// that need conversion or a second lookup, such as leg markings and names, are handled there
// instead.
constexpr CopiedField kCopiedFields[] = {
    {HallOfFameField::GrowthType, GetRaceHorseGrowthType},
    {HallOfFameField::GrowthTrait, GetRaceHorseGrowthTrait},
    {HallOfFameField::Temperament, GetRaceHorseTemperament},
    {HallOfFameField::Health2, GetRaceHorseHealth2},
    {HallOfFameField::Health, GetRaceHorseHealth},
    {HallOfFameField::Flexibility, GetRaceHorseFlexibility},
    {HallOfFameField::Flexibility2, GetRaceHorseFlexibility2},
    {HallOfFameField::Guts, GetRaceHorseGuts},
    {HallOfFameField::Guts2, GetRaceHorseGuts2},
    {HallOfFameField::Temperament2, GetRaceHorseTemperament2},
    {HallOfFameField::SurfaceAptitude, GetRaceHorseSurfaceAptitude},
    {HallOfFameField::SpreadCode, GetRaceHorseSpreadCode},
    {HallOfFameField::Quirk1, GetRaceHorseQuirk1},
    {HallOfFameField::Quirk2, GetRaceHorseQuirk2},
    {HallOfFameField::Quirk3, GetRaceHorseQuirk3},
    {HallOfFameField::BuildType, GetRaceHorseBuildType},
    {HallOfFameField::DistanceCode, GetRaceHorseDistanceCode},
    {HallOfFameField::BirthCountry, GetRaceHorseBirthCountry},
    {HallOfFameField::Sex, GetRaceHorseSex},
    {HallOfFameField::BodyLength, GetRaceHorseBodyLength},
    {HallOfFameField::BodySize, GetRaceHorseBodySize},
    {HallOfFameField::HeritableFlag, GetRaceHorseHeritableFlag},
    {HallOfFameField::SpecialFlag1, GetRaceHorseSpecialFlag1},
    {HallOfFameField::SpecialFlag2, GetRaceHorseSpecialFlag2},
    {HallOfFameField::Speed, GetRaceHorseSpeed},
    {HallOfFameField::Stamina, GetRaceHorseStamina},
    {HallOfFameField::HeadVariant, GetRaceHorseHeadVariant},
    {HallOfFameField::FaceMarking, GetRaceHorseFaceMarking},
    {HallOfFameField::Trainer, GetRaceHorseTrainer},
    {HallOfFameField::G1Wins, GetRaceHorseG1Wins},
    {HallOfFameField::CoatColour, GetRaceHorseCoatColour},
    {HallOfFameField::Earnings, GetRaceHorseTotalEarnings},
};

}  // namespace

// Overwrites only the fields it names and does not clear the slot first. Title, medal, crown, the
// four place counts and the career entries keep what the slot held, so they have to be set or
// cleared separately.
void StoreHallOfFameHorse(uint32_t slot, uint32_t horse)
{
    if (slot >= kHallOfFameCount || horse >= kRaceHorseNone || !g_HallOfFameTable.Data()) return;
    SetHallOfFameHorseName(slot, GetRaceHorseName(horse, 0));
    // A value above the descriptor's maximum is refused, not clipped, and the result is ignored
    // here, so such a field keeps its earlier content.
    for (const CopiedField& c : kCopiedFields) Set(slot, c.field, c.get(horse));
    uint32_t legs = 0;
    // Packs four yes/no answers into one value, leg 0 in the lowest bit: markings on legs 0 and 2
    // give 1 + 4 = 5.
    for (uint32_t leg = 0; leg < 4; ++leg) legs |= (HasRaceHorseLegMarking(horse, leg) ? 1u : 0u) << leg;
    Set(slot, HallOfFameField::LegMarkings, legs);
    SetHallOfFameSireName(slot, GetStallionNameInForm(GetRaceHorseSire(horse), 0));
    SetHallOfFameDamName(slot, GetBroodmareNameForm(GetRaceHorseDam(horse), 0));
    // The sire line already holds its name in coded form, so the bytes are copied without passing
    // through the encoder.
    SetHallOfFameSireLineCode(slot, GetSireLineCodedName(GetRaceHorseSireLine(horse)));
    const uint32_t farm = GetRaceHorseBreeder(horse);
    SetHallOfFameFarmName(slot, GetFarmName(farm));
    Set(slot, HallOfFameField::FarmSuffixKind, GetFarmSuffixKind(farm));
    const uint32_t jockey = GetRaceHorseJockey(horse);
    // Id and name are written as a pair or not at all, since an id from kJockeyNone up has no
    // jockey whose name could be stored.
    if (jockey < kJockeyNone) {
        Set(slot, HallOfFameField::Jockey, jockey);
        SetHallOfFameJockeyName(slot, GetJockeyFullName(jockey));
    }
    SetHallOfFameSlotUsed(slot, 1);
    Set(slot, HallOfFameField::Year, GetGameYearMod10000());
    Set(slot, HallOfFameField::Age, GetRaceHorseAge(horse));
}

const char* GetHallOfFameHorseName(uint32_t slot)
{
    // One buffer serves every slot, so copy the text before asking for another horse's name. The
    // sire, dam and sire line getters have buffers of their own and do not disturb it.
    static char name[30];
    return DecodeStoredName(name, slot, kHallOfFameHorseNameOffset, kHallOfFameHorseNameSize);
}

const char* GetHallOfFameSireName(uint32_t slot)
{
    static char name[30];
    return DecodeStoredName(name, slot, kHallOfFameSireNameOffset, kHallOfFamePedigreeNameSize);
}

const char* GetHallOfFameDamName(uint32_t slot)
{
    static char name[30];
    return DecodeStoredName(name, slot, kHallOfFameDamNameOffset, kHallOfFamePedigreeNameSize);
}

const char* GetHallOfFameSireLineName(uint32_t slot)
{
    static char name[30];
    return DecodeStoredName(name, slot, kHallOfFameSireLineNameOffset, kHallOfFamePedigreeNameSize);
}

const char* GetHallOfFameFarmName(uint32_t slot)
{
    static char name[18];
    if (!g_HallOfFameTable.Data()) return "";
    return BoundedText(name, GetHallOfFameRecord(slot), kHallOfFameFarmName);
}

const char* GetHallOfFameJockeyName(uint32_t slot)
{
    static char name[18];
    if (!g_HallOfFameTable.Data()) return "";
    return BoundedText(name, GetHallOfFameRecord(slot), kHallOfFameJockeyName);
}

void SetHallOfFameHorseName(uint32_t slot, const char* text)
{
    StoreNameCode(slot, kHallOfFameHorseNameOffset, kHallOfFameHorseNameSize, text);
}
void SetHallOfFameSireName(uint32_t slot, const char* text)
{
    StoreNameCode(slot, kHallOfFameSireNameOffset, kHallOfFamePedigreeNameSize, text);
}
void SetHallOfFameDamName(uint32_t slot, const char* text)
{
    StoreNameCode(slot, kHallOfFameDamNameOffset, kHallOfFamePedigreeNameSize, text);
}

void SetHallOfFameSireLineCode(uint32_t slot, const uint8_t* code)
{
    if (slot >= kHallOfFameCount || !g_HallOfFameTable.Data() || !code) return;
    // Always reads 15 bytes from the source, whatever the length of the name, so the caller must
    // provide that many.
    std::memcpy(GetHallOfFameRecord(slot) + kHallOfFameSireLineNameOffset, code, kHallOfFamePedigreeNameSize);
}

int SetHallOfFameFarmName(uint32_t slot, const char* text)
{
    // A null text is refused with 0 and leaves the old name in place; an empty text is passed on
    // to the table.
    return text ? g_HallOfFameTable.SetText(slot, kHallOfFameFarmName, text) : 0;
}

int SetHallOfFameJockeyName(uint32_t slot, const char* text)
{
    return text ? g_HallOfFameTable.SetText(slot, kHallOfFameJockeyName, text) : 0;
}

uint32_t GetHallOfFameTitleIndex(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::Title); }
int SetHallOfFameTitleIndex(uint32_t slot, uint32_t title) { return SetHallOfFameField(slot, HallOfFameField::Title, title); }
// Having no title is stored as 130. Index 0 is a real title, message 51000, so a zeroed field does
// not mean the horse has none.
int HasHallOfFameTitle(uint32_t slot) { return GetHallOfFameTitleIndex(slot) < kHallOfFameNoTitle ? 1 : 0; }

const char* GetHallOfFameTitle(uint32_t slot)
{
    static char title[29];
    const uint32_t n = GetHallOfFameTitleIndex(slot);
    // Indexes from 130 up must not reach the message lookup, as they would fetch messages outside
    // the title range. The fixed text is returned directly and leaves the static buffer alone.
    if (n >= kHallOfFameNoTitle) return "失われし者";
    FormatToBuffer(title, "%s", GetMessageText(kHallOfFameFirstTitleMessage + n));
    return title;
}

uint32_t GetHallOfFameMedal(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::Medal); }
int SetHallOfFameMedal(uint32_t slot, uint32_t medal) { return SetHallOfFameField(slot, HallOfFameField::Medal, medal); }

const char* GetMedalName(uint32_t index)
{
    static constexpr const char* kMedals[kHallOfFameMedals] = {"金", "銀", "銅", "青銅", "真鍮"};
    return index < kHallOfFameMedals ? kMedals[index] : "";
}

uint32_t GetHallOfFameG1Wins(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::G1Wins); }
uint32_t GetHallOfFameCoatColour(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::CoatColour); }
uint32_t GetHallOfFameFarmSuffixKind(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::FarmSuffixKind); }
uint32_t GetHallOfFameEarnings(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::Earnings); }
uint32_t GetHallOfFameWins(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::Wins); }
uint32_t GetHallOfFameSeconds(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::Seconds); }
uint32_t GetHallOfFameThirds(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::Thirds); }
uint32_t GetHallOfFameOthers(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::Others); }
uint32_t GetHallOfFameStarts(uint32_t slot)
{
    // Each count is a single byte, so the total is at most 4 x 255 = 1,020. It is computed on
    // every call and not stored.
    return GetHallOfFameWins(slot) + GetHallOfFameSeconds(slot) + GetHallOfFameThirds(slot) + GetHallOfFameOthers(slot);
}
uint32_t GetHallOfFameSex(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::Sex); }
uint32_t GetHallOfFameBodyLength(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::BodyLength); }
uint32_t GetHallOfFameBodySize(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::BodySize); }
uint32_t GetHallOfFameHeadVariant(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::HeadVariant); }
uint32_t GetHallOfFameFaceMarking(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::FaceMarking); }
uint32_t HasHallOfFameLegMarking(uint32_t slot, uint32_t leg)
{
    // Reverses the packing done in StoreHallOfFameHorse: with 5 stored, leg 2 gives 5 >> 2 & 1 = 1
    // and leg 1 gives 0. The shift binds tighter than the mask.
    return leg < 4 ? GetHallOfFameField(slot, HallOfFameField::LegMarkings) >> leg & 1 : 0;
}
uint32_t GetHallOfFameTrainer(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::Trainer); }
int IsHallOfFameCrown(uint32_t slot) { return GetHallOfFameField(slot, HallOfFameField::Crown) ? 1 : 0; }
void SetHallOfFameCrown(uint32_t slot, uint32_t flag) { SetHallOfFameField(slot, HallOfFameField::Crown, flag ? 1 : 0); }

// ---- Career entries ----------------------------------------------------------------------------------------

void StoreCareerEntry(uint32_t slot, uint32_t i, uint32_t place, uint32_t yearsAgo, uint16_t code, uint32_t jockey,
                      uint32_t popularity)
{
    if (slot >= kHallOfFameCount || i >= kHallOfFameCareerEntries || !g_HallOfFameTable.Data()) return;
    // Adding 100 and reducing yearsAgo first keeps the unsigned subtraction from wrapping below
    // zero. Game year 3 with 5 years ago gives (3 + 100 - 5) % 100 = 98; game year 2003 gives 2098
    // % 100 = 98 too.
    SetCareerYear(slot, i, (GetGameYearMod10000() + 100 - yearsAgo % 100) % 100);
    SetCareerRaceCode(slot, i, code);
    SetCareerPopularity(slot, i, popularity);
    SetCareerPlace(slot, i, place);
    SetCareerJockeyName(slot, i, GetJockeyFullName(jockey));
    // The lookup takes the same 0-based place and the unreduced yearsAgo. The field is one byte,
    // so the result is masked to its low eight bits; a negative offset would otherwise become a
    // huge unsigned value, and -1 is stored as 255.
    SetCareerTimeOffset(slot, i, uint32_t(GetResultTimeOffset(code, place, yearsAgo)) & 0xFF);
    SetCareerEntryUsed(slot, i, 1);
}

int IsCareerEntryUsed(uint32_t slot, uint32_t i) { return GetEntry(slot, i, kCareerUsed) ? 1 : 0; }
uint32_t GetCareerYear(uint32_t slot, uint32_t i) { return GetEntry(slot, i, kCareerYear); }
uint16_t GetCareerRaceCode(uint32_t slot, uint32_t i)
{
    // An entry index out of range gives 0xFFFF, so that it can't be taken for race code 0. An
    // unused entry in a zeroed record still reads 0, so check IsCareerEntryUsed first.
    return i < kHallOfFameCareerEntries ? uint16_t(GetEntry(slot, i, kCareerRaceCode)) : 0xFFFF;
}
// Stored 0-based and returned 1-based, and the same holds for the place. An empty or invalid entry
// therefore reads as 1, not 0, and a value read here must be reduced by one before it goes back to
// the setter.
uint32_t GetCareerPopularity(uint32_t slot, uint32_t i) { return GetEntry(slot, i, kCareerPopularity) + 1; }
uint32_t GetCareerPlace(uint32_t slot, uint32_t i) { return GetEntry(slot, i, kCareerPlace) + 1; }
uint32_t GetCareerTimeOffset(uint32_t slot, uint32_t i) { return i < kHallOfFameCareerEntries ? GetEntry(slot, i, kCareerTimeOffset) : 255; }

const char* GetCareerJockeyName(uint32_t slot, uint32_t i)
{
    static char name[18];
    if (!g_HallOfFameTable.Data() || i >= kHallOfFameCareerEntries) return "";
    // The text descriptor is shifted by hand, as EntryField handles only Field values. For the
    // last entry the offset is 125 + 311 x 24 = 7,589, which fits the 16-bit cast.
    const RecordText t{uint16_t(kCareerJockeyName.offset + i * kHallOfFameCareerEntrySize), kCareerJockeyName.size};
    return BoundedText(name, GetHallOfFameRecord(slot), t);
}

int SetCareerYear(uint32_t slot, uint32_t i, uint32_t year) { return SetEntry(slot, i, kCareerYear, year); }
int SetCareerRaceCode(uint32_t slot, uint32_t i, uint16_t code) { return SetEntry(slot, i, kCareerRaceCode, code); }
int SetCareerPopularity(uint32_t slot, uint32_t i, uint32_t popularity)
{
    return SetEntry(slot, i, kCareerPopularity, popularity);
}
int SetCareerPlace(uint32_t slot, uint32_t i, uint32_t place) { return SetEntry(slot, i, kCareerPlace, place); }
int SetCareerTimeOffset(uint32_t slot, uint32_t i, uint32_t offset) { return SetEntry(slot, i, kCareerTimeOffset, offset); }
int SetCareerEntryUsed(uint32_t slot, uint32_t i, uint32_t flag) { return SetEntry(slot, i, kCareerUsed, flag ? 1 : 0); }

int SetCareerJockeyName(uint32_t slot, uint32_t i, const char* text)
{
    // The index is checked before the shifted descriptor is built, so a name can't be written
    // outside the entry area.
    if (!text || i >= kHallOfFameCareerEntries) return 0;
    const RecordText t{uint16_t(kCareerJockeyName.offset + i * kHallOfFameCareerEntrySize), kCareerJockeyName.size};
    return g_HallOfFameTable.SetText(slot, t, text);
}

// ---- The duplicate-name index -------------------------------------------------------------------------------

void AddHallOfFameNamesToIndex(TakenNameSink add)
{
    for (uint32_t slot = 0; slot < kHallOfFameCount; ++slot)
        if (IsHallOfFameSlotUsed(slot)) add(GetHallOfFameHorseName(slot));
}
