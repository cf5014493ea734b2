// The player's stud farm at the year change: the year's stud changes shown in report lists, the
// broodmares and the imported stallion offered at the holding farm (48) bought by the player or
// placed at computer farms, and the farm thinned to its capacity. During automatic advance every
// choice is made by rule.
#pragma once

#include <cstdint>

inline constexpr uint32_t kOfferFarm = 48;
// The money a mark must leave after every marked purchase.
inline constexpr uint32_t kOfferMoneyFloor = 3000;

// Step 15.
void ShowYearEndStudLists();
// Steps 20 and 21.
void OfferBroodmaresToPlayer();
void OfferStallionsToPlayer();
// The stallions offered this year into `out` (room for 451, ended by 450): those already waiting
// at the holding farm or without a farm, and at most one imported from abroad; the count.
uint32_t SelectImportStallion(uint16_t* out);
// The computer farm that takes an offered horse the player did not buy; the horse moves there.
uint32_t PlaceOfferedMare(uint32_t mare);
uint32_t PlaceOfferedStallion(uint32_t stallion);
// Whether a mark of a horse of `value` is allowed with `sum` already marked: the money must stay
// at kOfferMoneyFloor or more after every marked purchase.
bool CanMarkOffer(uint32_t money, uint32_t sum, uint32_t value);
// Steps 22 and 23.
void ThinPlayerMares();
void ThinPlayerStallions();
