// The person tables of FRLDATA2.FRL in the making, and the writers of their stage (persons.cpp):
// each module's writer fills its tables from the person sources and a stream of its own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "person_sources.h"
#include "world_writer.h"

namespace world {

struct PersonImages {
    TableImage owners{kOwnerLayout};
    TableImage shortOwners{kOwnerSubLayout};
    TableImage prefs{kOwnerPrefLayout};
    TableImage organisations{kOrganizationLayout};
    TableImage specialPersons{kSpecialPersonLayout};
};

// A crown word of names/words.tsv: its NameId (the row) and its language.
struct CrownWord {
    uint16_t id = 0;
    std::string lang;
};
std::vector<CrownWord> ReadCrownWords(const std::filesystem::path& wordsTsv);

// Owners 0..237 and the preferences of owners 0..57 (owners.cpp).
void WriteOwners(StageStream& stream, PersonSources& names, const std::vector<CrownWord>& crowns, PersonImages& images);
// Organisations 0..5 with their preferences (58..63), special persons 0..2 (organizations.cpp).
void WriteOrganizations(StageStream& stream, const PersonSources& names, PersonImages& images);

}  // namespace world
