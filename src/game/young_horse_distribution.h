// The distribution of the year's young horses to the owners.
#pragma once

// May, week 1, after the matings.
void DistributeFoals();
// September, week 1.
void DistributeYoungHorses();
