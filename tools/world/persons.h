// The person tables of FRLDATA2.FRL in the making, and the writers of their stage (persons.cpp):
// each module's writer fills its tables from the person sources and a stream of its own, and
// takes its persons' faces from the face plan.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/jockeys.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/trainers.h"
#include "face_plan.h"
#include "person_sources.h"
#include "world_writer.h"

namespace world {

struct PersonImages {
    TableImage owners{kOwnerLayout};
    TableImage shortOwners{kOwnerSubLayout};
    TableImage farms{kFarmLayout};
    TableImage shortFarms{kFarmSubLayout};
    TableImage managers{kFarmManagerLayout};
    TableImage shortManagers{kFarmManagerSubLayout};
    TableImage trainers{kTrainerLayout};
    TableImage shortTrainers{kTrainerSubLayout};
    TableImage jockeys{kJockeyLayout};
    TableImage shortJockeys{kJockeySubLayout};
    TableImage organisations{kOrganizationLayout};
    TableImage specialPersons{kSpecialPersonLayout};
    TableImage prefs{kOwnerPrefLayout};
};

// The faces of the plan still to give. A key of the role "abroad" serves one person of each of
// the owner, trainer and jockey tables; any other key one person.
class FacePool {
public:
    enum Table : uint32_t { kOwners, kTrainers, kJockeys, kOtherTables };
    static constexpr int kAnySex = -1;

    explicit FacePool(const faces::FacePlan& plan) : plan_(plan) {}

    // A face of the role for a person of about the age (0..3), of the sex asked (0 male, 1
    // female) or of any: among the free keys of the role nearest the age, one at random (the
    // person then takes the key's sex). An abroad key not yet given to anybody comes before one
    // that another table has.
    const faces::PlannedFace& Take(StageStream& s, const std::string& role, uint32_t age, int sex = kAnySex,
                                   Table table = kOtherTables);
    // Special person k's sixteen faces, which must show the person's sex: the first of them.
    uint32_t SpecialPersonBase(uint32_t k, bool female) const;

private:
    const faces::FacePlan& plan_;
    std::map<uint32_t, uint32_t> given_;  // key, the tables it was given to (bit per table)
};

// A crown word of names/words.tsv: its NameId (the row) and its language.
struct CrownWord {
    uint16_t id = 0;
    std::string lang;
};
std::vector<CrownWord> ReadCrownWords(const std::filesystem::path& wordsTsv);

// The reading key of trainers and jockeys: the Shift-JIS reading cut to 16 bytes on a character
// boundary.
std::string ReadingKey(const std::string& readingText);
// 0-based positions of the values in descending order, equal values sharing the first's place:
// the rankings of the year end.
std::vector<uint32_t> CompetitionRanks(const std::vector<uint32_t>& values);
// A computer owner's fame from its career: more of every figure, never less fame.
constexpr uint32_t OwnerFameOf(uint32_t wins, uint32_t g1, uint32_t overseasG1)
{
    const uint64_t fame = uint64_t(wins) * 12 + uint64_t(g1) * 400 + uint64_t(overseasG1) * 800;
    return fame < 50'000 ? uint32_t(fame) : 50'000;
}
// The given-initial flag of the persons of one table: set on those whose family name another
// person of the table has.
std::vector<bool> SharedFamilyNames(const std::vector<std::string>& families);

// A trainer's or jockey's names, reading key, face, sex (the face's) and home region.
template <typename Fields>
void WriteKeyedPerson(const SharedRecord<Fields>& r, const PersonName& name, const faces::PlannedFace& face, uint32_t region)
{
    r.SetText(r.f.family, name.family);
    r.SetText(r.f.given, name.given);
    r.SetText(r.f.readingKey, ReadingKey(name.readingText));
    r.Set(r.f.female, face.female ? 1 : 0);
    r.Set(r.f.face, face.key);
    r.Set(r.f.region, region);
}

// The detailed jockeys 0..119 ride: the year change's thirty-year rotation puts jockey j in its
// (30 - j / 4)th season, 116..119 this year's debutants; the others wait as rookies (0).
inline constexpr uint32_t kRidingJockeys = 120, kJockeySeasons = 30;
constexpr uint32_t RidingJockeySeasons(uint32_t id) { return id < kRidingJockeys ? kJockeySeasons - id / 4 : 0; }

// The person tables the persons stage made last, for the stages that follow (the race horses
// take their owners, trainers, jockeys and breeders from them); none made stops the generation.
const PersonImages& MadePersons();

// Owners 0..237 and the preferences of owners 0..57 (owners.cpp).
void WriteOwners(StageStream& stream, PersonSources& names, const std::vector<CrownWord>& crowns, FacePool& faces,
                 PersonImages& images);
// Organisations 0..5 with their preferences (58..63), special persons 0..2 (organizations.cpp).
void WriteOrganizations(StageStream& stream, const PersonSources& names, FacePool& faces, PersonImages& images);
// Trainers 0..221 (trainers.cpp).
void WriteTrainers(StageStream& stream, PersonSources& names, FacePool& faces, PersonImages& images);
// Jockeys 0..399, and the stable and further jockeys of trainers 0..99 (jockeys.cpp).
void WriteJockeys(StageStream& stream, PersonSources& names, FacePool& faces, PersonImages& images);
// Farm managers 0..77 and 94..101 (farm_managers.cpp).
void WriteFarmManagers(StageStream& stream, PersonSources& names, FacePool& faces, PersonImages& images);
// Farms 0..24, 42..97 with their managers and owners (farms.cpp).
void WriteFarms(StageStream& stream, PersonSources& names, PersonImages& images);

}  // namespace world
