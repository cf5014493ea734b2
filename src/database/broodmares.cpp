/*
 * Stores the mares in one packed table and gives the rest of the game access to them by id. A
 * mare's own record holds only part of her data: her ability id leads to a separate ability record
 * and her pedigree id to a name and parentage entry, and many getters here follow one of those two
 * links. The ability id also decides whether a slot is in use, so filling or resetting it claims
 * or frees the mare's slot. The table has to be allocated before an image is loaded or a record is
 * read or written.
 */
#include "database/broodmares.h"

#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/horse_ability_view.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/sire_lines.h"

// Defined ahead of the table that is constructed from it; globals in one source file are
// initialised in the order they are written.
MemoryBlock g_BroodmareMem;
WorldTable g_BroodmareTable(g_BroodmareMem, kBroodmareLayout);

void AllocBroodmareTable() { g_BroodmareTable.Alloc(); }
void FreeBroodmareTable() { g_BroodmareTable.Free(); }
void LoadBroodmareTable(const void* source) { g_BroodmareTable.LoadImage(source); }
void* SaveBroodmareTable(void* destination) { return g_BroodmareTable.SaveImage(destination); }
uint8_t* GetBroodmareRecord(uint32_t id) { return g_BroodmareTable.Record(id); }

int ResetBroodmare(uint32_t id)
{
    // The none record just past the last mare is not an entry, so it can't be reset by mistake;
    // such ids give 0 and nothing is written.
    if (!g_BroodmareTable.IsEntry(id)) return 0;
    // Read before the record is rewritten, because the flag is part of that record and has no
    // value of its own in kBroodmareResetValues. Moving this below the write would lose the mare's
    // sale state.
    const uint32_t onSale = IsBroodmareOnSale(id);
    // Among these values is ability id 15160, which is what makes the slot count as free
    // afterwards.
    WriteRecordValues(g_BroodmareTable.Record(id), kBroodmareRecordSize, kBroodmareResetValues);
    SetBroodmareOnSale(id, onSale);
    return 1;
}

// There is no separate in-use flag. An id past the table reads the none record and so reports free
// too, which means a true result alone does not prove that the id can be written.
bool IsBroodmareSlotFree(uint32_t id) { return GetBroodmareAbilityId(id) >= kAbilityCount; }

// Searches from id 0 upwards and reserves nothing: two calls in a row return the same id until
// SetBroodmareAbilityId stores a valid ability id in that slot. Callers must compare the result
// with kBroodmareNone before using it.
uint32_t FindFreeBroodmare()
{
    for (uint32_t id = 0; id < kBroodmareCount; ++id)
        if (IsBroodmareSlotFree(id)) return id;
    return kBroodmareNone;
}

bool IsBroodmareOnDomesticFarm(uint32_t id) { return IsDomesticFarmId(GetBroodmareFarm(id)); }
// Plain negation of the domestic test, whereas the America and Europe tests below ask FarmIdArea
// for one particular area.
bool IsBroodmareOnForeignFarm(uint32_t id) { return !IsBroodmareOnDomesticFarm(id); }
bool IsBroodmareInAmerica(uint32_t id) { return FarmIdArea(GetBroodmareFarm(id)) == 1; }
bool IsBroodmareInEurope(uint32_t id) { return FarmIdArea(GetBroodmareFarm(id)) == 2; }
bool IsBroodmareOnPlayerFarm(uint32_t id) { return GetBroodmareFarm(id) == kPlayerFarm; }
uint32_t BroodmareFarmArea(uint32_t id) { return FarmIdArea(GetBroodmareFarm(id)); }

// ---- Fields -----------------------------------------------------------------------------------------------

#define BROODMARE_FIELD(GETTER, SETTER, field)                                                  \
    uint32_t GETTER(uint32_t id) { return g_BroodmareTable.Get(id, field); }                 \
    int SETTER(uint32_t id, uint32_t v) { return g_BroodmareTable.Set(id, field, v); }
// Adds an increment to the getter and setter pair. It goes through the table's Add, which stops at
// the field's maximum instead of spilling into the neighbouring bits of the same word.
#define BROODMARE_COUNTER(GETTER, SETTER, INCER, field)                                           \
    BROODMARE_FIELD(GETTER, SETTER, field)                                                      \
    uint32_t INCER(uint32_t id) { return g_BroodmareTable.Add(id, field, 1); }

// The link for the ability getters below: mare id to ability id to ability record.
// SetBroodmareFarm takes the same path, so moving a mare changes her ability record and leaves the
// 20 bytes of her broodmare record untouched.
BROODMARE_FIELD(GetBroodmareAbilityId, SetBroodmareAbilityId, kBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareSpeed, GetAbilitySpeed, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareStamina, GetAbilityStamina, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareDistanceAptitude, GetAbilityDistanceAptitude, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareTemperament, GetAbilityTemperament, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareHealth, GetAbilityHealth, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareFlexibility, GetAbilityFlexibility, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareFlexibility2, GetAbilityFlexibility2, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareGuts, GetAbilityGuts, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareTemperament2, GetAbilityTemperament2, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareSurfaceAptitude, GetAbilitySurfaceAptitude, GetBroodmareAbilityId)
HORSE_ABILITY_GET_SET(GetBroodmareFarm, SetBroodmareFarm, GetAbilityFarm, SetAbilityFarm, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareCoatColour, GetAbilityCoatColour, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareCountry, GetAbilityBirthCountry, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareFaceMarking, GetAbilityFaceMarking, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareGrowthType, GetAbilityGrowthType, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareGrowthTrait, GetAbilityGrowthTrait, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareHealth2, GetAbilityHealth2, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareGuts2, GetAbilityGuts2, GetBroodmareAbilityId)
HORSE_ABILITY_GET(GetBroodmareHeritableFlag, GetAbilityHeritableFlag, GetBroodmareAbilityId)
uint32_t GetBroodmareLegMarking(uint32_t id, uint32_t k) { return HasAbilityLegMarking(GetBroodmareAbilityId(id), k); }
const char* GetBroodmareDistanceAptitudeText(uint32_t id)
{
    return GetDistanceAptitudeName(int32_t(GetBroodmareDistanceAptitude(id)));
}

// The link for the name, parent and line getters below. Changing it switches all of them to
// another entry at once.
BROODMARE_FIELD(GetBroodmarePedigree, SetBroodmarePedigree, kBroodmarePedigree)
uint32_t GetBroodmareSire(uint32_t id) { return GetPedigreeSire(GetBroodmarePedigree(id)); }
// Like the sire getter, this gives a pedigree entry id, not a BroodmareId; don't pass it to the
// getters of this table.
uint32_t GetBroodmareDam(uint32_t id) { return GetPedigreeDam(GetBroodmarePedigree(id)); }
// Two steps through the pedigrees: from the mare's entry to her sire's entry, then to the name
// stored there.
const char* GetBroodmareSireName(uint32_t id) { return GetPedigreeName(GetBroodmareSire(id)); }
uint32_t GetBroodmareNameWord(uint32_t id, uint32_t k) { return GetPedigreeNamePart(GetBroodmarePedigree(id), k); }
const char* GetBroodmareNameForm(uint32_t id, uint32_t form) { return GetPedigreeNameForm(GetBroodmarePedigree(id), form); }
const char* GetBroodmareName(uint32_t id) { return GetPedigreeName(GetBroodmarePedigree(id)); }
uint32_t GetBroodmareSireLine(uint32_t id) { return GetPedigreeLine(GetBroodmarePedigree(id)); }
const char* GetBroodmareSireLineName(uint32_t id) { return GetSireLineName(GetBroodmareSireLine(id)); }

// Kept in units of 100 with a maximum of 999, so the highest price the field can express is
// 99,900. AddBroodmarePrice and SubBroodmarePrice take their amount in the same units.
BROODMARE_FIELD(GetBroodmarePrice, SetBroodmarePrice, kBroodmarePrice)
uint32_t AddBroodmarePrice(uint32_t id, uint32_t n) { return g_BroodmareTable.Add(id, kBroodmarePrice, n); }
uint32_t SubBroodmarePrice(uint32_t id, uint32_t n) { return g_BroodmareTable.Sub(id, kBroodmarePrice, n); }
uint32_t GetBroodmarePriceValue(uint32_t id) { return GetBroodmarePrice(id) * 100; }
uint32_t GetBroodmareDisplayValue(uint32_t id)
{
    // Both divisions drop their remainder before the final multiplication, so the result is a
    // multiple of 100. A price field of 125 and a fame of 12,500 give 187 + 12 = 199, shown as
    // 19,900.
    return (GetBroodmarePrice(id) * 3 / 2 + GetOwnerFame(kPlayerOwner) / 1000) * 100;
}
// The reset writes 450 here, the top of the allowed range, so a fresh record does not point at
// mate 0.
BROODMARE_FIELD(GetBroodmareMate, SetBroodmareMate, kBroodmareMate)
BROODMARE_FIELD(GetBroodmareQuality, SetBroodmareQuality, kBroodmareQuality)
BROODMARE_COUNTER(GetBroodmareAgeField, SetBroodmareAgeField, IncBroodmareAgeField, kBroodmareAgeField)
uint32_t GetBroodmareAge(uint32_t id) { return GetBroodmareAgeField(id) + 4; }
// The field has five bits and holds age minus 4, so ages 4 to 35 fit. The test comes first because
// the subtraction is unsigned: age 3 would become 4,294,967,295. Age 36 gives 32, which the setter
// refuses.
int SetBroodmareAge(uint32_t id, uint32_t age) { return age >= 4 ? SetBroodmareAgeField(id, age - 4) : 0; }
// The field stops at 31, so a mare of 35 stays at 35 however often this is called.
uint32_t IncBroodmareAge(uint32_t id) { return IncBroodmareAgeField(id) + 4; }
uint32_t HasBroodmareFoaled(uint32_t id) { return g_BroodmareTable.Get(id, kBroodmareFoaled); }
// The field is a single bit. Reducing any nonzero flag to 1 keeps a value such as 2 from being
// refused as out of range.
int SetBroodmareFoaled(uint32_t id, uint32_t flag) { return g_BroodmareTable.Set(id, kBroodmareFoaled, flag ? 1 : 0); }
// Five bits wide, as is the years-with-owner counter next to it, so both stop counting at 31.
BROODMARE_COUNTER(GetBroodmareStudYears, SetBroodmareStudYears, IncBroodmareStudYears, kBroodmareStudYears)
BROODMARE_COUNTER(GetBroodmareYearsWithOwner, SetBroodmareYearsWithOwner, IncBroodmareYearsWithOwner, kBroodmareYearsWithOwner)
BROODMARE_FIELD(GetBroodmareFoalCount, SetBroodmareFoalCount, kBroodmareFoalCount)
BROODMARE_FIELD(GetBroodmarePregnancy, SetBroodmarePregnancy, kBroodmarePregnancy)
BROODMARE_FIELD(GetBroodmareBodySize, SetBroodmareBodySize, kBroodmareBodySize)
BROODMARE_FIELD(GetBroodmareBodyLength, SetBroodmareBodyLength, kBroodmareBodyLength)
BROODMARE_FIELD(GetBroodmareHeadVariant, SetBroodmareHeadVariant, kBroodmareHeadVariant)
BROODMARE_FIELD(GetBroodmareRetirement, SetBroodmareRetirement, kBroodmareRetirement)
bool IsBroodmareRetired(uint32_t id) { return GetBroodmareRetirement(id) != 0; }
// A two-bit field without a lower limit of its own, so it accepts 0 to 3.
BROODMARE_FIELD(GetBroodmareBestProgenyClass, SetBroodmareBestProgenyClass, kBroodmareBestProgeny)
uint32_t IsBroodmareOnSale(uint32_t id) { return g_BroodmareTable.Get(id, kBroodmareOnSale); }
// ResetBroodmare puts the saved flag back through this setter, so it must accept whatever
// IsBroodmareOnSale returns.
int SetBroodmareOnSale(uint32_t id, uint32_t flag) { return g_BroodmareTable.Set(id, kBroodmareOnSale, flag ? 1 : 0); }
uint32_t GetBroodmareBestWin(uint32_t id) { return g_BroodmareTable.Get(id, kBroodmareBestWin); }
int SetBroodmareBestWin(uint32_t id, uint32_t race)
{
    // The field is a full 16-bit word with no maximum in its definition, so the table would accept
    // any such number. The check belongs here: race ids below kRaceCount pass, as does 0xFFFF, the
    // value a reset record holds; anything between them returns 0 and keeps the old win.
    return race < kRaceCount || race == 0xFFFF ? g_BroodmareTable.Set(id, kBroodmareBestWin, race) : 0;
}
// Hands on the stored value as it is, including 0xFFFF for a mare whose record was just reset.
const char* GetBroodmareBestWinName(uint32_t id) { return GetRaceShortName(GetBroodmareBestWin(id)); }
// Starts, wins and G1 wins take one byte each, so 255 is the highest count. They are stored
// independently; keeping wins within starts is up to the caller.
BROODMARE_FIELD(GetBroodmareStarts, SetBroodmareStarts, kBroodmareStarts)
BROODMARE_FIELD(GetBroodmareWins, SetBroodmareWins, kBroodmareWins)
BROODMARE_FIELD(GetBroodmareG1Wins, SetBroodmareG1Wins, kBroodmareG1Wins)
