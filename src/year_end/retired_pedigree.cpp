#include "year_end/retired_pedigree.h"

#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/broodmares.h"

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
