// How the owners judge young horses and what young horses cost: the owner's appraisal score of
// a young horse, its price when bought or sold, the money that purchases made on the player's
// behalf leave to the player, and how many young horses the player aims to take in a year.
// Pure functions over the world tables; none draws a random number.
#pragma once

#include <cstdint>

// The owner's score of the young horse, 0 or more: owners 0..57 weigh its abilities by their
// own buying preferences, every other owner by the defaults.
uint32_t AppraiseFoal(uint32_t owner, uint32_t foal);
// The owner's score of the stallion, 0 or more, by the owner's stallion preferences (none for
// owners 64 and above); a share of -1 takes the share of its line in its stud region.
uint32_t AppraiseStallion(uint32_t owner, uint32_t stallion, int32_t share);
// The price in money units, a multiple of 100 in 100..999,900: with the buying flag 1 what the
// owner pays for the horse, with 0 what it receives for it.
uint32_t GetFoalPrice(uint32_t foal, uint32_t buying, uint32_t owner);
// Any amount cut to a multiple of 100, at most 999,900 and at least 100.
uint32_t RoundHorsePrice(uint32_t amount);
// The money that purchases made on the player's behalf must leave to the player.
uint32_t GetPlayerFundsReserve();
// 8 x (young-horse-sale interest + 1) / (the four purchase interests + 1) of the player.
uint32_t PlayerYoungHorseTarget();
// The sum of an owner's four purchase interests (the two sales and the two kinds of private
// deals), 0..8.
uint32_t GetOwnerPurchaseInterest(uint32_t owner);
