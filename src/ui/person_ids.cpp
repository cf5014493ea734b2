/*
 * Puts the ids of several person tables into one number space by adding the first number of each
 * kind, and turns such a number back into a name. GetSpeakerDisplayName finds the kind by
 * comparing with the limits in rising order, subtracts the kind's first number and asks that table
 * for the name.
 */
#include "ui/person_ids.h"

#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/trainers.h"
#include "framework/formatted_print.h"

namespace {

// Trainer 5 becomes 340 + 5 = 345. The id is unsigned, so a negative value passed in arrives as a
// huge one and also falls back to index 0.
PersonId Convert(uint32_t id, uint32_t count, PersonId first) { return first + PersonId(id < count ? id : 0); }

}  // namespace

PersonId OwnerToPersonId(uint32_t owner) { return Convert(owner, kOwnerNone, 0); }
PersonId FarmManagerToPersonId(uint32_t manager) { return Convert(manager, kFarmManagerNone, kFirstFarmManagerPerson); }
PersonId TrainerToPersonId(uint32_t trainer) { return Convert(trainer, kTrainerNone, kFirstTrainerPerson); }
PersonId JockeyToPersonId(uint32_t jockey) { return Convert(jockey, kJockeyNone, kFirstJockeyPerson); }
PersonId OrganizationToPersonId(uint32_t k) { return Convert(k, kOrganizationCount, kFirstOrganizationPerson); }
PersonId SpecialPersonToPersonId(uint32_t k) { return Convert(k, kSpecialPersonCount, kFirstSpecialPerson); }

PersonId GetPlayerFarmManagerPersonId() { return FarmManagerToPersonId(GetPlayerFarmManager()); }
PersonId GetSelectedSpecialPersonId() { return SpecialPersonToPersonId(GetSelectedSpecialPerson()); }
// Call this before asking for a name: GetSpeakerDisplayName has no branch for kAdvisorPerson and
// gives "" for it.
PersonId ResolveSpeaker(PersonId speaker) { return speaker == kAdvisorPerson ? GetSelectedSpecialPersonId() : speaker; }

uint32_t FindFarmOfManager(uint32_t manager)
{
    // kFarmNone is both the end of the search and the answer for a manager without a farm.
    for (uint32_t farm = 0; farm < kFarmNone; ++farm)
        if (GetFarmManager(farm) == manager) return farm;
    return kFarmNone;
}

const char* GetSpeakerDisplayName(PersonId person)
{
    static char name[96];
    // Cleared first, so an id that matches no branch below returns an empty line and not the name
    // from the previous call.
    name[0] = 0;
    if (person < 0) return name;
    // Each branch tests only its upper limit and relies on the ones before it, so the order of the
    // branches must follow the order of the number ranges.
    if (person < kFirstFarmManagerPerson) {
        const uint32_t owner = uint32_t(person);
        if (HasOwnerCompanyName(owner))
            FormatToBuffer(name, "%s代表：%s", GetOwnerCompanyName(owner), GetOwnerFullName(owner));
        else
            FormatToBuffer(name, "%s", GetOwnerFullName(owner));
    } else if (person < kFirstTrainerPerson) {
        const uint32_t manager = uint32_t(person - kFirstFarmManagerPerson);
        const uint32_t farm = FindFarmOfManager(manager);
        if (farm < kFarmNone)
            FormatToBuffer(name, "%s牧場長：%s", GetFarmNameWithSuffix(farm), GetFarmManagerName(manager));
        else
            FormatToBuffer(name, "%s", GetFarmManagerName(manager));
    } else if (person < kFirstJockeyPerson) {
        FormatToBuffer(name, "%s", GetTrainerFullName(uint32_t(person - kFirstTrainerPerson)));
    } else if (person < kFirstOrganizationPerson) {
        FormatToBuffer(name, "%s", GetJockeyFullName(uint32_t(person - kFirstJockeyPerson)));
    } else if (person < kFirstSpecialPerson) {
        FormatToBuffer(name, "%s", GetOrganizationPersonName(uint32_t(person - kFirstOrganizationPerson)));
    } else if (person < kFirstAuctioneerPerson) {
        FormatToBuffer(name, "%s", GetSpecialPersonFullName(uint32_t(person - kFirstSpecialPerson)));
    } else if (person <= kSecondAuctioneerPerson) {
        FormatToBuffer(name, "競売人");
    } else if (person == kUnclePerson) {
        FormatToBuffer(name, "叔父");
    }
    return name;
}
