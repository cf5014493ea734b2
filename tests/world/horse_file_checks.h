// The checks of the ability records, race horses and breeding tables the game has loaded from
// FRLDATA1.FRL (with the persons of FRLDATA2.FRL and the name dictionary): the none records and
// free slots byte for byte, every used horse's record, persons, breeder and name, and the bands
// the initial world is drawn in. A broken rule is a fault that names the check and the horse or
// table; a band that fails names the band and the value.
#pragma once

#include <string>
#include <vector>

struct HorseFault {
    std::string check;
    std::string who;  // "horse 5", "ability 12", "stallions"; empty for a band of the world
    std::string detail;

    std::string Text() const;
};

// Every check below, those of the breeding world included.
std::vector<HorseFault> CheckHorseFile();
// The breeding world (breeding_checks.cpp): sire lines, the pedigree registry and its careers,
// stallions, broodmares, young horses and the race horses' parents.
std::vector<HorseFault> CheckBreedingWorld();
// The stallions' career remarks (remark_checks.cpp): those the year change's remark run gives
// the loaded world, on the build's texts.
std::vector<HorseFault> CheckInitialRemarks();
// The cross references and counts (cross_reference_checks.cpp): ids at live records, RaceIds, race
// codes and name words, the first year's room, the names over the duplicate-name index's sources,
// the sire-line tree and the top grey horses. Needs the race calendar loaded too.
std::vector<HorseFault> CheckCrossReferences();
