/*
 * Derives the factors a horse passes on purely from the facts handed in, without reading or
 * writing any horse or pedigree table.
 */
#include "year_end/retired_pedigree.h"

PedigreeFactors ComputeRetiredHorseFactors(const RetiredHorseFacts& h)
{
    PedigreeFactors f;
    const bool colt = h.sex == 0, fast = h.speed >= 72;
    const uint32_t t = h.sex == 1 && h.speed < 80 ? 0 : 1, u = t + 1;
    const bool conditions[5] = {
        h.bestDistance <= 1400 + h.spread,       // short: best distance - spread at most 1400 m
        h.spread + h.bestDistance >= 2600,       // long
        h.health == 3, h.flexibility2 == 3, h.guts == 3,
    };
    // A strong line and a sire with the factor raise the level equally and do not add up: a colt
    // of speed 90 with health 3 gets 2 with either or both, otherwise 1.
    for (uint32_t k = 0; k < 5; ++k)
        f.levels[k] = !fast || !conditions[k] ? 0 : h.strongLine ? u : h.sireFactors[k] > 0 ? t + 1 : t;
    f.dirt = colt && fast && h.surface == 2 ? 1 : 0;
    if (colt && fast) {
        f.temper = h.temperament == 0 || (h.temperament == 1 && (h.strongLine || h.sireTemper)) ? 1 : 0;
        if (h.growthType == 0) f.growthMark = h.growthTrait != 0 && !h.strongLine && h.sireGrowthMark != 0 ? 1 : 0;
        else if (h.growthType == 3) f.growthMark = h.strongLine || h.sireGrowthMark == 2 ? 2 : 1;
    }
    f.known = h.sex == 0 ? 1 : 0;
    return f;
}
