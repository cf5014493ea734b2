/*
 * Keeps the young horses' records and answers questions about them by joining several tables.
 * Values such as dam, owner and price sit in the foal's own record, while speed, farm, coat and
 * the like are reached through its AbilityId in the ability table. Names come from the dam, the
 * game year and, for the player's horses, the foal slots. Ids above 2399 read the none record, so
 * most queries need no range check of their own. AllocFoalTable has to run before the records are
 * used.
 */
#include "database/foals.h"

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/horse_ability_view.h"
#include "database/owners.h"
#include "database/pedigrees.h"
#include "database/stallions.h"
#include "framework/formatted_print.h"

MemoryBlock g_FoalMem;
WorldTable g_FoalTable(g_FoalMem, kFoalLayout);

void AllocFoalTable() { g_FoalTable.Alloc(); }
void FreeFoalTable() { g_FoalTable.Free(); }
void LoadFoalTable(const void* source) { g_FoalTable.LoadImage(source); }
void* SaveFoalTable(void* destination) { return g_FoalTable.SaveImage(destination); }
uint8_t* GetFoalRecord(uint32_t id) { return g_FoalTable.Record(id); }

// The head variant is read before the record is rewritten and put back afterwards, since
// kFoalResetValues has no entry for it. AbilityId becomes 15160, which frees the id and drops the
// link to the ability record; that record itself is not touched here, so a caller that still needs
// it must read GetFoalAbilityId first.
int ResetFoal(uint32_t id)
{
    if (!g_FoalTable.IsEntry(id)) return 0;
    const uint32_t head = GetFoalHeadVariant(id);
    WriteRecordValues(g_FoalTable.Record(id), kFoalRecordSize, kFoalResetValues);
    SetFoalHeadVariant(id, head);
    return 1;
}

// Ids above 2399 also count as free, because the none record's AbilityId is 15160; a search for a
// free id must stop at kFoalCount itself.
bool IsFoalIdFree(uint32_t id) { return GetFoalAbilityId(id) >= kAbilityCount; }

bool IsFoalOnDomesticFarm(uint32_t id) { return IsDomesticFarmId(GetFoalFarm(id)); }
bool IsFoalOnForeignFarm(uint32_t id) { return !IsFoalOnDomesticFarm(id); }
bool IsFoalInAmerica(uint32_t id) { return FarmIdArea(GetFoalFarm(id)) == 1; }
bool IsFoalInEurope(uint32_t id) { return FarmIdArea(GetFoalFarm(id)) == 2; }
uint32_t FoalFarmArea(uint32_t id) { return FarmIdArea(GetFoalFarm(id)); }
bool IsFoalOwnedByPlayer(uint32_t id) { return GetFoalOwner(id) == kPlayerOwner; }
// The none record's owner is 238, so an id above 2399 counts as unowned too.
bool IsFoalUnowned(uint32_t id) { return GetFoalOwner(id) == kOwnerNone || IsSaleConsignmentOwner(GetFoalOwner(id)); }

// ---- Fields ---------------------------------------------------------------------------------------------------

#define FOAL_FIELD(GETTER, SETTER, field)                                                       \
    uint32_t GETTER(uint32_t id) { return g_FoalTable.Get(id, field); }                      \
    int SETTER(uint32_t id, uint32_t v) { return g_FoalTable.Set(id, field, v); }
#define FOAL_LEVEL(GETTER, SETTER, ADDER, SUBBER, field)                                             \
    FOAL_FIELD(GETTER, SETTER, field)                                                           \
    uint32_t ADDER(uint32_t id, uint32_t n) { return g_FoalTable.Add(id, field, n); }       \
    uint32_t SUBBER(uint32_t id, uint32_t n) { return g_FoalTable.Sub(id, field, n); }
// Any nonzero flag is stored as 1; passed on as it is, a 2 would be out of range for the one-bit
// field and be ignored.
#define FOAL_FLAG(GETTER, SETTER, field)                                                        \
    uint32_t GETTER(uint32_t id) { return g_FoalTable.Get(id, field); }                      \
    int SETTER(uint32_t id, uint32_t flag) { return g_FoalTable.Set(id, field, flag ? 1 : 0); }
// Both accessors translate the foal id to its AbilityId on each call, so a setter changes the
// ability record and leaves the foal's own record as it was.
#define FOAL_ABILITY(Name) \
    HORSE_ABILITY_GET_SET(GetFoal##Name, SetFoal##Name, GetAbility##Name, SetAbility##Name, GetFoalAbilityId)

// Setting this points all the ability accessors below at another record, and setting 15160 frees
// the foal id.
FOAL_FIELD(GetFoalAbilityId, SetFoalAbilityId, kFoalAbilityId)
FOAL_ABILITY(Speed)
FOAL_ABILITY(Stamina)
FOAL_ABILITY(Temperament)
FOAL_ABILITY(Health)
FOAL_ABILITY(Flexibility)
FOAL_ABILITY(Flexibility2)
FOAL_ABILITY(Guts)
FOAL_ABILITY(Temperament2)
FOAL_ABILITY(SurfaceAptitude)
FOAL_ABILITY(Farm)
FOAL_ABILITY(CoatColour)
FOAL_ABILITY(BirthCountry)
FOAL_ABILITY(FaceMarking)
FOAL_ABILITY(GrowthType)
FOAL_ABILITY(GrowthTrait)
FOAL_ABILITY(Health2)
FOAL_ABILITY(Guts2)
HORSE_ABILITY_GET(GetFoalBestDistance, GetAbilityBestDistance, GetFoalAbilityId)
uint32_t GetFoalHeritableFlag(uint32_t id) { return GetAbilityHeritableFlag(GetFoalAbilityId(id)); }
int SetFoalHeritableFlag(uint32_t id, uint32_t v) { return SetAbilityHeritableFlag(GetFoalAbilityId(id), v); }
uint32_t HasFoalLegMarking(uint32_t id, uint32_t k) { return HasAbilityLegMarking(GetFoalAbilityId(id), k); }
int SetFoalLegMarking(uint32_t id, uint32_t k, uint32_t flag) { return SetAbilityLegMarking(GetFoalAbilityId(id), k, flag); }

FOAL_FIELD(GetFoalPriceCode, SetFoalPriceCode, kFoalPriceCode)
uint32_t GetFoalPurchasePrice(uint32_t id) { return GetFoalPriceCode(id) * 100; }
// The division drops the last two digits: 12,345 is stored as code 123 and reads back as 12,300.
// From 1,000,000 up the code passes 9999 and the old price stays.
int SetFoalPurchasePrice(uint32_t id, uint32_t money) { return SetFoalPriceCode(id, money / 100); }
FOAL_FIELD(GetFoalDam, SetFoalDam, kFoalDam)
FOAL_FIELD(GetFoalAcquisition, SetFoalAcquisition, kFoalAcquisition)
FOAL_FIELD(GetFoalBodySize, SetFoalBodySize, kFoalBodySize)
FOAL_FIELD(GetFoalBodyLength, SetFoalBodyLength, kFoalBodyLength)
FOAL_FIELD(GetFoalHeadVariant, SetFoalHeadVariant, kFoalHeadVariant)
FOAL_FIELD(GetFoalAgeField, SetFoalAgeField, kFoalAgeField)
uint32_t IncFoalAgeField(uint32_t id) { return g_FoalTable.Add(id, kFoalAgeField, 1); }
uint32_t GetFoalAge(uint32_t id) { return GetFoalAgeField(id) + 1; }
// Age 0 is turned away before the subtraction can wrap; ages above 3 fail the field's limit of 2.
int SetFoalAge(uint32_t id, uint32_t age) { return age >= 1 ? SetFoalAgeField(id, age - 1) : 0; }
// At age 3 the field stays at 2 and the result is 3 again. An id above 2399 gets the none record's
// age, with nothing raised.
uint32_t IncFoalAge(uint32_t id) { return g_FoalTable.IsEntry(id) ? IncFoalAgeField(id) + 1 : GetFoalAge(id); }
const char* GetFoalAgeText(uint32_t id)
{
    if (!g_FoalTable.IsEntry(id)) return "";
    return GetFoalAge(id) == 1 ? "当" : "２";
}
FOAL_FIELD(GetFoalSex, SetFoalSex, kFoalSex)
FOAL_FIELD(GetFoalSire, SetFoalSire, kFoalSire)
uint32_t GetFoalSireLine(uint32_t id) { return GetPedigreeLine(GetStallionPedigree(GetFoalSire(id))); }
FOAL_FIELD(GetFoalBreederFarm, SetFoalBreederFarm, kFoalBreeder)
FOAL_FIELD(GetFoalReputation, SetFoalReputation, kFoalReputation)
FOAL_FIELD(GetFoalGrowthReserve, SetFoalGrowthReserve, kFoalGrowthReserve)
FOAL_FIELD(GetFoalQuirk1, SetFoalQuirk1, kFoalQuirk1)
FOAL_FIELD(GetFoalQuirk2, SetFoalQuirk2, kFoalQuirk2)
FOAL_FIELD(GetFoalQuirk3, SetFoalQuirk3, kFoalQuirk3)
FOAL_FIELD(GetFoalValueCode, SetFoalValueCode, kFoalValueCode)
uint32_t GetFoalValue(uint32_t id) { return GetFoalValueCode(id) * 100; }
FOAL_LEVEL(GetFoalDevelopment, SetFoalDevelopment, AddFoalDevelopment, SubFoalDevelopment, kFoalDevelopment)
FOAL_LEVEL(GetFoalExperience, SetFoalExperience, AddFoalExperience, SubFoalExperience, kFoalExperience)
FOAL_FLAG(GetFoalSpecialFlag1, SetFoalSpecialFlag1, kFoalSpecialFlag1)
FOAL_FLAG(GetFoalSpecialFlag2, SetFoalSpecialFlag2, kFoalSpecialFlag2)
FOAL_FIELD(GetFoalOwner, SetFoalOwner, kFoalOwner)

// ---- Names and rating ---------------------------------------------------------------------------------------

const char* GetFoalProvisionalName(uint32_t id, uint32_t fullWidth)
{
    static char name[40];
    // Year and age rise together, so the number stays the same for life: year 2000 at age 1 gives
    // 2103 mod 100 = 3, and 2001 at age 2 gives 3 again. Adding 104 before subtracting keeps the
    // unsigned sum from wrapping when the year is 0.
    const uint32_t n = (GetGameYearMod10000() + 104 - GetFoalAge(id)) % 100;
    FormatToBuffer(name, fullWidth ? "%s%02w" : "%s%02d", GetBroodmareName(GetFoalDam(id)), n);
    return name;
}

const char* GetFoalDisplayName(uint32_t id)
{
    // The none id (an empty subject) names no young horse.
    if (id >= kFoalNone) return "";
    // A horse without a slot needs no case of its own: FindFoalSlot gives 40, the name comes back
    // empty and the provisional one is used. Either name lies in a static buffer, so copy it
    // before asking for another.
    if (IsFoalOwnedByPlayer(id)) {
        const char* given = GetFoalSlotName(FindFoalSlot(id));
        if (*given) return given;
    }
    return GetFoalProvisionalName(id, 1);
}

uint32_t GetFoalTimeRating(uint32_t id)
{
    // Development 50 and speed 60 give 80 x 60 / 200 = 24, a rating of 116 or 11.6 seconds. The
    // comparison below keeps the unsigned subtraction from wrapping once the gain reaches 140.
    const uint32_t gain = (GetFoalDevelopment(id) + 30) * GetFoalSpeed(id) / 200;
    return gain < 140 ? 140 - gain : 0;
}
