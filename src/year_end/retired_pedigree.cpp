/*
 * Gathers a retiring horse's abilities and its sire's pedigree entry into plain facts, turns them
 * into heritable factors and writes those into the horse's own entry. The calculation touches no
 * table, so it can be used for horses that are not in the race horse table. Registration reads the
 * sire's factors, so the sire's entry must be complete before its offspring is registered.
 */
#include "year_end/retired_pedigree.h"

#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/broodmares.h"

PedigreeFactors ComputeRetiredHorseFactors(const RetiredHorseFacts& h)
{
    PedigreeFactors f;
    const bool colt = h.sex == 0, fast = h.speed >= 72;
    // t is the level earned without help and u the raised one. Only a filly below speed 80 starts
    // from 0: at speed 75 she needs a strong line or a sire with the factor to reach 1, where a
    // colt has 1 and rises to 2.
    const uint32_t t = h.sex == 1 && h.speed < 80 ? 0 : 1, u = t + 1;
    const bool conditions[5] = {
        h.bestDistance <= 1400 + h.spread,       // short: best distance - spread at most 1400 m
        h.spread + h.bestDistance >= 2600,       // long
        h.health == 3, h.flexibility2 == 3, h.guts == 3,
    };
    for (uint32_t k = 0; k < 5; ++k)
        f.levels[k] = !fast || !conditions[k] ? 0 : h.strongLine ? u : h.sireFactors[k] > 0 ? t + 1 : t;
    f.dirt = colt && fast && h.surface == 2 ? 1 : 0;
    // Slow horses, fillies and geldings skip this block and keep the defaults, temper 0 and growth
    // mark 1. So do colts of other growth types as regards the mark.
    if (colt && fast) {
        f.temper = h.temperament == 0 || (h.temperament == 1 && (h.strongLine || h.sireTemper)) ? 1 : 0;
        if (h.growthType == 0) f.growthMark = h.growthTrait != 0 && !h.strongLine && h.sireGrowthMark != 0 ? 1 : 0;
        else if (h.growthType == 3) f.growthMark = h.strongLine || h.sireGrowthMark == 2 ? 2 : 1;
    }
    f.known = h.sex == 0 ? 1 : 0;
    return f;
}

void WritePedigreeFactors(uint32_t p, const PedigreeFactors& f)
{
    SetPedigreeShortDistFactor(p, f.levels[0]);
    SetPedigreeLongDistFactor(p, f.levels[1]);
    SetPedigreeHealthFactor(p, f.levels[2]);
    SetPedigreeFlexibilityFactor(p, f.levels[3]);
    SetPedigreeGutsFactor(p, f.levels[4]);
    SetPedigreeDirtFactor(p, f.dirt);
    SetPedigreeTemperFactor(p, f.temper);
    SetPedigreeGrowthMark(p, f.growthMark);
    SetPedigreeFactorKnown(p, f.known);
}

void RegisterRetiredHorsePedigree(uint32_t p, uint32_t h)
{
    const uint32_t sire = GetStallionPedigree(GetRaceHorseSire(h));
    for (uint32_t k = 0; k < 2; ++k) SetPedigreeNamePart(p, k, GetRaceHorseNamePart(h, k));
    const uint32_t line = GetRaceHorseSireLine(h);
    SetPedigreeLine(p, line);
    SetPedigreeForeignName(p, !IsDomesticHorseId(h));
    SetPedigreeSire(p, sire);
    SetPedigreeDam(p, GetBroodmarePedigree(GetRaceHorseDam(h)));

    RetiredHorseFacts facts;
    facts.sex = GetRaceHorseSex(h);
    facts.speed = GetRaceHorseSpeed(h);
    facts.bestDistance = GetRaceHorseBestDistance(h);
    // The code counts steps of 200 m: code 2 becomes 400, which lets a best distance of 1800 still
    // qualify as short.
    facts.spread = 200 * GetRaceHorseSpreadCode(h);
    facts.health = GetRaceHorseHealth(h);
    facts.flexibility2 = GetRaceHorseFlexibility2(h);
    facts.guts = GetRaceHorseGuts(h);
    facts.surface = GetRaceHorseSurfaceAptitude(h);
    facts.temperament = GetRaceHorseTemperament(h);
    facts.growthType = GetRaceHorseGrowthType(h);
    facts.growthTrait = GetRaceHorseGrowthTrait(h);
    facts.strongLine = GetSireLineFlag1(line) != 0;
    facts.sireFactors[0] = GetPedigreeShortDistFactor(sire);
    facts.sireFactors[1] = GetPedigreeLongDistFactor(sire);
    facts.sireFactors[2] = GetPedigreeHealthFactor(sire);
    facts.sireFactors[3] = GetPedigreeFlexibilityFactor(sire);
    facts.sireFactors[4] = GetPedigreeGutsFactor(sire);
    facts.sireTemper = GetPedigreeTemperFactor(sire);
    facts.sireGrowthMark = GetPedigreeGrowthMark(sire);
    WritePedigreeFactors(p, ComputeRetiredHorseFactors(facts));
}
