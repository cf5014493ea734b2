// The checks of the persons and farms the game has loaded from FRLDATA2.FRL: every rule the rest
// of the game relies on, asserted through the tables' own accessors, and the sources the world
// is held to (the crown words, the farm names and the face plan). A broken rule is a fault that
// names the check and the person or farm.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "face_plan.h"

struct PersonFault {
    std::string check;
    std::string who;  // "owner 5", "farm 8", ...; empty for a rule of a whole table
    std::string detail;

    std::string Text() const;
};

// What data/world and data/assets say of the persons and farms.
struct PersonFacts {
    std::map<uint32_t, std::string> crownWords;      // NameId: language
    std::map<std::string, std::string> farmReadings;  // Shift-JIS farm name: its reading
    faces::FacePlan plan;
};

PersonFacts ReadPersonFacts(const std::string& worldData, const std::string& assetData);

// The thirteen tables of FRLDATA2.FRL, allocated for its loader.
void AllocPersonFileTables();

// Every fault of the loaded person tables; none when they keep every rule. The free slots are
// tested by resetting them, so the tables may change where a free slot was not as a reset leaves
// it.
std::vector<PersonFault> CheckPersonFile(const PersonFacts& facts);
