// The checks of the races the next-race choice names by code, on the calendar the game has
// loaded: every race of a big-race rotation (and trial right C's race) is held, of open class or
// above, and open by its age condition to every horse of the category at that date; and each
// rotation's key race is held where the category's horses can have run it, with every target less
// than 25 weeks after it. A broken rule would leave a row dead; the fault names the category and
// the key race.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ChoiceFault {
    std::string check;
    uint32_t category = 0;
    uint32_t key = 0xFFFF;   // the RaceId of the key race, 0xFFFF for a strategy's race
    uint32_t code = 0xFFFF;  // the race code named, 0xFFFF for a fault of the key race
    std::string detail;

    std::string Text() const;
};

// The ages (3..8) a horse of the category can have in the week of the year (empty for
// categories that are not of big-race horses or of four-year-olds).
std::vector<uint32_t> ChoiceCategoryAges(uint32_t category, uint32_t weekOfYear);

std::vector<ChoiceFault> CheckRaceChoiceRaces();
