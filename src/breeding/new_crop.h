// The passes over the spring's new crop (the young horses just born, in the order they were
// made): each region pulled to its averages and its traits evened, top speeds capped and stars
// guaranteed, growth types balanced, development and sexes set; then the season's matings
// cleared, the player's farm manager learning from the player's newborns, and the player shown
// them.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/list_view.h"

using NewCrop = std::vector<uint16_t>;

// 1. Speed moved by the region's target less its mean, stamina towards it by a draw; the traits
// nudged towards a mean of 1.5.
void PullCropToAverages(const NewCrop& crop);
// 2. Other owners' speeds capped (75 at home, 79 abroad); at least six stars at home, eight in
// each foreign region.
void CapCropSpeeds(const NewCrop& crop);
// 3. The distance codes again; growth types moved where one type is too common.
void BalanceCropGrowthTypes(const NewCrop& crop);
// 4. Development, then the sexes alternately along each region's speeds.
void SetCropDevelopmentAndSexes(const NewCrop& crop);
// 6 and 7. The player's farm manager learns from the player's young horses of age 1; those at
// the player's farm raise their dams' quality. Returns those at the player's farm.
NewCrop TeachPlayersFarmManager();
// 7. The farm's scene with the manager's word on the newborns, their list and cards.
void ShowPlayersNewborns(NewCrop& newborns);

// Every pass in order, after the last birth.
void RunNewCropPasses(const NewCrop& crop);

