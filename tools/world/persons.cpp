// The stage of FRLDATA2.FRL, the persons of the initial world, from data/world/persons and the
// crown words of names/words.tsv: the owners with their preferences, the organisations and the
// special persons, each module from a stream of its own drawn in a fixed order from the stage's
// stream; the farms, farm managers, trainers and jockeys are their tables' none records until
// their modules are made. The images follow one another as database/person_file.h lays them out.
#include "database/file_body.h"
#include "database/person_file.h"
#include "persons.h"
#include "stages.h"

namespace world {

std::vector<OutputFile> MakePersons(StageContext& context)
{
    const std::filesystem::path dir = context.data / "persons";
    StageStream owners(context.stream.Next(), "owners");
    StageStream organisations(context.stream.Next(), "organisations");

    PersonSources names(dir);
    PersonImages images;
    WriteOwners(owners, names, ReadCrownWords(context.data / "names" / "words.tsv"), images);
    WriteOrganizations(organisations, names, images);

    const TableImage farms(kFarmLayout), shortFarms(kFarmSubLayout), managers(kFarmManagerLayout),
        shortManagers(kFarmManagerSubLayout), trainers(kTrainerLayout), shortTrainers(kTrainerSubLayout),
        jockeys(kJockeyLayout), shortJockeys(kJockeySubLayout);
    const TableImage* inOrder[] = {&images.owners,   &images.shortOwners, &farms,         &shortFarms,
                                   &managers,        &shortManagers,      &trainers,      &shortTrainers,
                                   &jockeys,         &shortJockeys,       &images.organisations, &images.specialPersons,
                                   &images.prefs};
    static_assert(std::size(inOrder) == kPersonFileImages);
    Bytes payload;
    for (uint32_t k = 0; k < kPersonFileImages; ++k) {
        if (&inOrder[k]->Layout() != kPersonFileTables[k])
            throw GenerationError(std::string(kPersonFileName) + ": image " + std::to_string(k) + " is not " + kPersonFileTables[k]->name);
        payload.insert(payload.end(), inOrder[k]->Data().begin(), inOrder[k]->Data().end());
    }
    if (payload.size() != kPersonFilePayloadSize) throw GenerationError(std::string(kPersonFileName) + ": a payload of the wrong size");
    return {OutputFile{kPersonFileName, EncodeContainer(context.stream, payload)}};
}

}  // namespace world
