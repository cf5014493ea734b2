// The checks of the world's racing past the game has loaded: the results archive of
// FRLDATA4.FRL and the record times of FRLDATAU.FRL, against the race calendar, the race horses
// of FRLDATA1.FRL and the jockeys of FRLDATA2.FRL. A broken rule is a fault that names the check
// and the record, horse, jockey or entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct HistoryFault {
    std::string check;
    std::string who;
    std::string detail;

    std::string Text() const;
};

// What each year of the archive holds: races with a result, runners, and runners that are not
// today's horses (ghosts).
struct HistoryYear {
    uint32_t races = 0, runners = 0, ghosts = 0;
};

// The sizes of the two files in the program folder, then everything the tables hold. `years`
// (when given) receives years 0..5.
std::vector<HistoryFault> CheckHistoryFiles(std::vector<HistoryYear>* years = nullptr);
