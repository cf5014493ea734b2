/*
 * Turns the caller's six inputs and the pairing's ancestors into a finished forecast. The parents
 * are read with weights taken from the inputs, the birth's first step gives the starting means,
 * and the effect chain then works on the same record without a newborn.
 */
#include "breeding/foal_forecast.h"

#include <algorithm>
#include <iterator>

#include "breeding/foal_birth.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/stallions.h"

uint32_t& ForecastFoalCalls()
{
    static uint32_t calls = 0;
    return calls;
}

void ForecastFoal(MatingForecast& forecast, uint32_t stallion, uint32_t mare, const uint16_t* foal30,
                  const CommonAncestorList* crosses)
{
    ++ForecastFoalCalls();
    // The inputs are saved across the reset, so results of an earlier forecast cannot leak into
    // this one.
    const MatingForecast given = forecast;
    forecast = MatingForecast{};
    std::copy(std::begin(given.inputs), std::end(given.inputs), forecast.inputs);
    const int32_t* in = forecast.inputs;
    // A negative sum counts as 0, so the weight is at least 1 and the weighted means never divide
    // by zero.
    forecast.sideWeights[0] = uint32_t(std::max(in[0], 0)) + 1;
    forecast.sideWeights[1] = uint32_t(std::max(in[1], 0)) + 1;
    const InheritanceParent S = ReadBirthParent(GetStallionAbilityIndex(stallion), foal30[0], forecast.sideWeights[0]);
    const InheritanceParent D = ReadBirthParent(GetBroodmareAbilityId(mare), foal30[1], forecast.sideWeights[1]);
    // The birth's first step on a scratch foal: its draws, and the means the forecast starts from.
    const InheritedSpeed first = InheritSpeedAndStamina(S, D, GetFarmPastureLevel(GetBroodmareFarm(mare)));
    ExpectFromMeans(forecast, first);
    EffectPairing pairing;
    pairing.stallion = stallion;
    pairing.mare = mare;
    pairing.ancestors = foal30;
    pairing.crosses = crosses;
    pairing.specialCombinations = true;
    pairing.strongSire = in[3];
    pairing.strongDamSire = in[4];
    // in[5] already contains both strong scores: 10 in all with 3 and 2 leaves 5 for the other
    // six.
    pairing.otherGreatGrandparents = in[5] - in[3] - in[4];
    FoalEffectChain(nullptr, forecast, pairing).Run();
}
