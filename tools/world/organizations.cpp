// The six organisations, each with its representative from persons/organisations.tsv, no
// relation with the player yet and buying preferences of its own (records 58..63), and the
// three special persons of persons/special-persons.tsv; each with a face of the plan of its
// role and sex, a special person with the first of its sixteen.
#include "persons.h"

namespace world {

void WriteOrganizations(StageStream& stream, const PersonSources& names, FacePool& faces, PersonImages& images)
{
    const std::vector<PersonName>& organisations = names.Organisations();
    if (organisations.size() != kOrganizationCount)
        throw GenerationError("persons/organisations.tsv: " + std::to_string(organisations.size()) + " organisations, not 6");
    for (uint32_t k = 0; k < kOrganizationCount; ++k) {
        const PersonName& p = organisations[k];
        images.organisations.SetText(k, kOrganizationFamilyName, p.family);
        images.organisations.SetText(k, kOrganizationGivenName, p.given);
        images.organisations.SetText(k, kOrganizationReading, p.reading);
        images.organisations.Set(k, kOrganizationFemale, p.female ? 1 : 0);
        images.organisations.Set(k, kOrganizationFace, faces.Take(stream, "organisation", 2, p.female ? 1 : 0).key);
        for (uint32_t n = 0; n < kOwnerPrefFieldCount; ++n) {
            const Field& f = kOwnerPrefFields[n];
            images.prefs.Set(kFirstOrganizationPref + k, f, n == kOwnerPrefDefaultOnField ? 1 : stream.Below(f.max + 1));
        }
    }
    const std::vector<PersonName>& persons = names.SpecialPersons();
    if (persons.size() != kSpecialPersonCount)
        throw GenerationError("persons/special-persons.tsv: " + std::to_string(persons.size()) + " persons, not 3");
    for (uint32_t k = 0; k < kSpecialPersonCount; ++k) {
        images.specialPersons.SetText(k, kSpecialPersonFamilyName, persons[k].family);
        images.specialPersons.SetText(k, kSpecialPersonGivenName, persons[k].given);
        images.specialPersons.Set(k, kSpecialPersonFemale, persons[k].female ? 1 : 0);
        images.specialPersons.Set(k, kSpecialPersonFace, faces.SpecialPersonBase(k, persons[k].female));
    }
}

}  // namespace world
