#include "year_end/retired_pedigree.h"

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"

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

RetiredHorseFacts GatherRetiredHorseFacts(uint32_t ability, uint32_t sex, uint32_t line, uint32_t sire)
{
    RetiredHorseFacts f;
    f.sex = sex;
    f.speed = GetAbilitySpeed(ability);
    f.bestDistance = GetAbilityBestDistance(ability);
    f.spread = GetAbilityDistanceSpread(ability);
    f.health = GetAbilityHealth(ability);
    f.flexibility2 = GetAbilityFlexibility2(ability);
    f.guts = GetAbilityGuts(ability);
    f.surface = GetAbilitySurfaceAptitude(ability);
    f.temperament = GetAbilityTemperament(ability);
    f.growthType = GetAbilityGrowthType(ability);
    f.growthTrait = GetAbilityGrowthTrait(ability);
    f.strongLine = GetSireLineFlag1(line) != 0;
    f.sireFactors[0] = GetPedigreeShortDistFactor(sire);
    f.sireFactors[1] = GetPedigreeLongDistFactor(sire);
    f.sireFactors[2] = GetPedigreeHealthFactor(sire);
    f.sireFactors[3] = GetPedigreeFlexibilityFactor(sire);
    f.sireFactors[4] = GetPedigreeGutsFactor(sire);
    f.sireTemper = GetPedigreeTemperFactor(sire);
    f.sireGrowthMark = GetPedigreeGrowthMark(sire);
    return f;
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

    WritePedigreeFactors(p, ComputeRetiredHorseFactors(GatherRetiredHorseFacts(GetRaceHorseAbilityId(h), GetRaceHorseSex(h), line, sire)));
}
