// A retiring race horse's entry in the pedigree registry: the factor levels, flags and growth mark
// it passes on, from its abilities and its sire's entry. The new broodmares and stallions of the
// year change register their horses with RegisterRetiredHorsePedigree; the world generator gives
// the initial world's breeding horses and their ancestors their factors by the same rule.
#pragma once

#include <cstdint>

// What the rule reads of the horse, its sire line and its sire's entry.
struct RetiredHorseFacts {
    uint32_t sex = 0;  // 0 colt, 1 filly, 2 gelding
    uint32_t speed = 0;
    uint32_t bestDistance = 0, spread = 0;  // metres
    uint32_t health = 0, flexibility2 = 0, guts = 0;  // the first health, second flexibility, first guts
    uint32_t surface = 0, temperament = 0, growthType = 0, growthTrait = 0;
    bool strongLine = false;  // the sire line's flag 1
    // The sire's entry: its short, long, health, flexibility and guts factors, temperament flag and
    // growth mark.
    uint32_t sireFactors[5] = {};
    uint32_t sireTemper = 0, sireGrowthMark = 1;
};

struct PedigreeFactors {
    uint32_t levels[5] = {};  // short, long, health, flexibility, guts
    uint32_t dirt = 0, temper = 0, growthMark = 1, known = 0;
};

PedigreeFactors ComputeRetiredHorseFactors(const RetiredHorseFacts& h);

// Fills the fresh entry p from race horse h: its name, its sire's line, the foreign-name flag
// (unless its id is domestic), its sire's and dam's entries and the factors above.
void RegisterRetiredHorsePedigree(uint32_t p, uint32_t h);
// The factors into the entry.
void WritePedigreeFactors(uint32_t p, const PedigreeFactors& f);
