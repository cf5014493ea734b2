#include "breeding/preference_learning.h"

#include "database/foals.h"
#include "database/game_state.h"
#include "database/race_horses.h"
#include "framework/random.h"

namespace {

constexpr uint32_t kFarmGateDeal = 2;  // a young horse's acquisition: bought at the farm gate

}  // namespace

void AddPlayerPreference(uint32_t score, int32_t n)
{
    if (IsAutoAdvanceActive()) return;
    if (n >= 0) AddPlayerPreferenceScore(score, uint32_t(n));
    else SubPlayerPreferenceScore(score, uint32_t(-n));
}

void StepPlayerPreference(uint32_t score, PreferenceStep step)
{
    if (IsAutoAdvanceActive()) return;
    switch (step) {
    case PreferenceStep::Up2: AddPlayerPreferenceScore(score, 1 + RandomBelow(2)); break;
    case PreferenceStep::Up1: AddPlayerPreferenceScore(score, RandomBelow(2)); break;
    case PreferenceStep::Down2: SubPlayerPreferenceScore(score, 1 + RandomBelow(2)); break;
    case PreferenceStep::Down1: SubPlayerPreferenceScore(score, RandomBelow(2)); break;
    }
}

void LearnFromRetirement(uint32_t horse)
{
    const uint32_t growth = GetRaceHorseGrowthReserve(horse), development = GetRaceHorseDevelopment(horse);
    if (growth >= 20) StepPlayerPreference(kPreferenceValueLevel, PreferenceStep::Down2);
    else if (growth >= 10) StepPlayerPreference(kPreferenceValueLevel, PreferenceStep::Down1);
    else if (growth == 0 && development <= 70) StepPlayerPreference(kPreferenceValueLevel, PreferenceStep::Up2);
    else if (growth == 0 && development <= 90) StepPlayerPreference(kPreferenceValueLevel, PreferenceStep::Up1);
}

void UpdatePlayerFoalAgePreference(uint32_t foal)
{
    if (IsAutoAdvanceActive()) return;
    if (foal < kFoalNone) {
        const uint32_t age = GetFoalAge(foal);
        if (age != 1 && age != 2) return;
        const uint32_t own = age == 1 ? kPreferenceWeanlingDeals : kPreferenceTwoYearOldDeals;
        const uint32_t other = age == 1 ? kPreferenceTwoYearOldDeals : kPreferenceWeanlingDeals;
        AddPlayerPreference(own, int32_t(3 + RandomBelow(3)));
        StepPlayerPreference(other, PreferenceStep::Down1);
        return;
    }
    bool bought[3] = {};
    for (uint32_t f = 0; f < kFoalCount; ++f) {
        if (IsFoalIdFree(f) || !IsFoalOwnedByPlayer(f) || GetFoalAcquisition(f) != kFarmGateDeal) continue;
        const uint32_t age = GetFoalAge(f);
        if (age == 1 || age == 2) bought[age] = true;
    }
    if (!bought[1]) AddPlayerPreference(kPreferenceWeanlingDeals, -15);
    if (!bought[2]) AddPlayerPreference(kPreferenceTwoYearOldDeals, -15);
}
