// The checks of a new game's world as the program builds it: after the start-up loads and
// LoadInitialWorld, every table's none record is intact, the new game's resets are done, the
// chronology marks exactly the used sire lines that have no horse as extinct, and every stallion
// and broodmare has a head variant 0..14.
#pragma once

#include <string>
#include <vector>

struct LoadedWorldFault {
    std::string check;
    std::string detail;

    std::string Text() const { return check + ": " + detail; }
};

std::vector<LoadedWorldFault> CheckLoadedWorld();
