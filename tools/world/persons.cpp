// The stage of FRLDATA2.FRL, the persons and farms of the initial world, from data/world/persons,
// the crown words of names/words.tsv and the face plan of data/assets/faces.tsv: the owners with
// their preferences, the organisations and special persons, the trainers, the jockeys, the farm
// managers and the farms, each module from a stream of its own drawn in a fixed order from the
// stage's stream. The images follow one another as database/person_file.h lays them out.
#include <algorithm>
#include <map>
#include <memory>

#include "database/file_body.h"
#include "database/person_file.h"
#include "database/person_names.h"
#include "framework/utility.h"
#include "persons.h"
#include "stages.h"

namespace world {

// Advances a whole character at a time and stops before the one that would pass 16 bytes. Eight
// two-byte characters fill the key exactly; after one single-byte character, seven two-byte ones
// reach 15 and the next is dropped, leaving 15 bytes.
std::string ReadingKey(const std::string& readingText)
{
    constexpr uint32_t kKeyBytes = kPackedReadingFieldSize - 1;
    uint32_t n = 0;
    while (n < readingText.size()) {
        const uint32_t step = IsSjisLeadByte(uint8_t(readingText[n])) ? 2 : 1;
        if (n + step > kKeyBytes) break;
        n += step;
    }
    return readingText.substr(0, n);
}

// Counts all names first and flags them in a second pass, so the first bearer of a shared name is
// flagged too. The result is in the order of the input.
std::vector<bool> SharedFamilyNames(const std::vector<std::string>& families)
{
    std::map<std::string, uint32_t> count;
    for (const std::string& f : families) ++count[f];
    std::vector<bool> shared;
    for (const std::string& f : families) shared.push_back(count[f] > 1);
    return shared;
}

// Sorts indexes instead of values, then writes each place back to its owner. The values 5, 9, 5
// give the positions 1, 0, 1, and 9, 9, 5 give 0, 0, 2: a tie leaves a gap after it.
std::vector<uint32_t> CompetitionRanks(const std::vector<uint32_t>& values)
{
    std::vector<uint32_t> order(values.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return values[a] > values[b]; });
    std::vector<uint32_t> position(values.size());
    for (uint32_t p = 0; p < order.size(); ++p)
        position[order[p]] = p > 0 && values[order[p]] == values[order[p - 1]] ? position[order[p - 1]] : p;
    return position;
}

namespace {
// Owns the images of the latest run. The next MakePersons replaces them, which ends any reference
// taken through MadePersons.
std::unique_ptr<PersonImages> s_madePersons;
}  // namespace

const PersonImages& MadePersons()
{
    if (!s_madePersons) throw GenerationError("the persons are not made yet");
    return *s_madePersons;
}

std::vector<OutputFile> MakePersons(StageContext& context)
{
    const std::filesystem::path dir = context.data / "persons";
    // The order of these six calls fixes which seed each module gets. A new module's stream
    // belongs after them, or the ones behind it change. The modules are not fully independent,
    // though: they still share the name and face pools.
    StageStream owners(context.stream.Next(), "owners");
    StageStream organisations(context.stream.Next(), "organisations");
    StageStream trainers(context.stream.Next(), "trainers");
    StageStream jockeys(context.stream.Next(), "jockeys");
    StageStream managers(context.stream.Next(), "farm_managers");
    StageStream farms(context.stream.Next(), "farms");

    // FacePool keeps a reference to the plan, so the plan must be declared before the pool and
    // live as long.
    const faces::FacePlan plan(context.assets / "faces.tsv");
    FacePool faces(plan);
    PersonSources names(dir);
    s_madePersons = std::make_unique<PersonImages>();
    PersonImages& images = *s_madePersons;
    // The writers take from the same names and faces, so changing the order of these calls changes
    // who gets which.
    WriteOwners(owners, names, ReadCrownWords(context.data / "names" / "words.tsv"), faces, images);
    WriteOrganizations(organisations, names, faces, images);
    WriteTrainers(trainers, names, faces, images);
    WriteJockeys(jockeys, names, faces, images);
    WriteFarmManagers(managers, names, faces, images);
    WriteFarms(farms, names, images);

    // The order of the file, which is not the order of writing above.
    const TableImage* inOrder[] = {&images.owners,   &images.shortOwners,   &images.farms,         &images.shortFarms,
                                   &images.managers, &images.shortManagers, &images.trainers,      &images.shortTrainers,
                                   &images.jockeys,  &images.shortJockeys,  &images.organisations, &images.specialPersons,
                                   &images.prefs};
    static_assert(std::size(inOrder) == kPersonFileImages);
    Bytes payload;
    for (uint32_t k = 0; k < kPersonFileImages; ++k) {
        // Compares layouts by address, so two images in swapped places are caught even when their
        // sizes would hide it.
        if (&inOrder[k]->Layout() != kPersonFileTables[k])
            throw GenerationError(std::string(kPersonFileName) + ": image " + std::to_string(k) + " is not " + kPersonFileTables[k]->name);
        payload.insert(payload.end(), inOrder[k]->Data().begin(), inOrder[k]->Data().end());
    }
    if (payload.size() != kPersonFilePayloadSize) throw GenerationError(std::string(kPersonFileName) + ": a payload of the wrong size");
    return {OutputFile{kPersonFileName, EncodeContainer(context.stream, payload)}};
}

}  // namespace world
