// The naming entry points: the facts of a race horse, a dam or the player's horse and foal,
// gathered from the world's tables for the naming engine, tested against the duplicate-name index.
#include "database/auto_naming.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/name_index.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/stallions.h"

namespace {

bool IsTaken(const uint8_t* code) { return IsDuplicateNameCode(code); }

void SetOwnerFacts(NamingFacts& f, uint32_t owner, uint32_t breeder)
{
    f.ownerCountry = uint8_t(RegionToCountry(GetOwnerRegion(owner)));
    for (uint32_t k = 0; k < 2; ++k) {
        f.crown[k] = uint16_t(GetOwnerCrownName(owner, k));
        f.crownPosition[k] = uint8_t(GetOwnerCrownNamePosition(owner, k));
    }
    f.crownRule = uint8_t(GetOwnerCrownNameRule(owner));
    f.bredAtOwnerFarm = breeder == GetOwnerFarm(owner);
}

void SetParentWords(NamingFacts& f, uint32_t sire, uint32_t dam)
{
    // Entries 0 and 1 take the sire's words, 2 and 3 the dam's: k = 1 fills 1 and 3.
    for (uint32_t k = 0; k < 2; ++k) {
        f.parentWords[k] = uint16_t(GetStallionNameWord(sire, k));
        f.parentWords[2 + k] = uint16_t(GetBroodmareNameWord(dam, k));
    }
}

// The owner is a parameter because NamePlayerHorse asks with the player as owner, whoever
// GetRaceHorseOwner would give; the breeder is still read from the horse.
NamingFacts RaceHorseFacts(uint32_t horse, uint32_t owner)
{
    NamingFacts f;
    f.sex = GetRaceHorseSex(horse) == 1 ? 1 : 0;
    f.coat = uint8_t(GetRaceHorseCoatColour(horse));
    f.speed = uint8_t(GetRaceHorseSpeed(horse));
    SetOwnerFacts(f, owner, GetRaceHorseBreeder(horse));
    SetParentWords(f, GetRaceHorseSire(horse), GetRaceHorseDam(horse));
    f.lengthLimit = RaceHorseNameLimit(horse);
    SetPreparedPairFacts(f, horse, GetRaceHorseGuts(horse), GetRaceHorseFlexibility2(horse), GetRaceHorseGrowthReserve(horse));
    return f;
}

// Both ids are written even when no name was found, so the caller has to go by the result, which
// depends on the first id alone.
int Keep(const NamingResult& r, uint16_t ids[2])
{
    ids[0] = r.ids[0];
    ids[1] = r.ids[1];
    return r.ids[0] != kNoNameId ? 1 : 0;
}

void KeepText(const NamingResult& r, char* text)
{
    // Emptied first, so that finding no name leaves an empty string and not old content. The
    // buffer needs kComposedNameSize bytes, the room ComposeNameText counts on.
    text[0] = 0;
    if (r.ids[0] != kNoNameId) ComposeNameText(r.ids[0], r.ids[1], text, 0);
}

// The player's crown names and the rule of the player's farm.
void SetPlayerFacts(NamingFacts& f, uint32_t breeder)
{
    SetOwnerFacts(f, kPlayerOwner, breeder);
    // Replaces what SetOwnerFacts has just set from GetOwnerFarm, so the two lines must keep this
    // order.
    f.bredAtOwnerFarm = breeder == kPlayerFarm;
    f.lengthLimit = kPlayerNameLimit;
}

}  // namespace

int AutoNameRaceHorse(uint32_t horse, uint16_t ids[2])
{
    return Keep(ChooseAutoName(RaceHorseFacts(horse, GetRaceHorseOwner(horse)), IsTaken), ids);
}

int NameRaceHorse(uint32_t horse, uint16_t ids[2])
{
    return Keep(ChooseRaceHorseName(RaceHorseFacts(horse, GetRaceHorseOwner(horse)), IsTaken), ids);
}

int NameDamOfHorse(uint32_t horse, uint16_t ids[2])
{
    // Only the owner's facts and the name limit are filled in, both by way of the horse and not
    // the dam; the other facts keep their defaults.
    NamingFacts f;
    SetOwnerFacts(f, GetRaceHorseOwner(horse), GetRaceHorseBreeder(horse));
    f.lengthLimit = RaceHorseNameLimit(horse);
    return Keep(ChooseDamName(f, IsTaken), ids);
}

void NamePlayerHorse(uint32_t horse, char* text)
{
    NamingFacts f = RaceHorseFacts(horse, kPlayerOwner);
    // Has to follow RaceHorseFacts, whose length limit comes from RaceHorseNameLimit and is
    // replaced here by kPlayerNameLimit.
    SetPlayerFacts(f, GetRaceHorseBreeder(horse));
    KeepText(ChoosePlayerHorseName(f, IsTaken), text);
}

void NamePlayerFoal(uint32_t foal, char* text)
{
    // SetPreparedPairFacts is not called for a foal, so what it would set stays as NamingFacts
    // starts it.
    NamingFacts f;
    f.sex = GetFoalSex(foal) == 1 ? 1 : 0;
    f.coat = uint8_t(GetFoalCoatColour(foal));
    f.speed = uint8_t(GetFoalSpeed(foal));
    SetParentWords(f, GetFoalSire(foal), GetFoalDam(foal));
    SetPlayerFacts(f, GetFoalBreederFarm(foal));
    KeepText(ChoosePlayerHorseName(f, IsTaken), text);
}
