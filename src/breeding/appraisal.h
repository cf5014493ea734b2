// How the owners, farm managers and trainers judge horses, what horses cost, who buys a young
// horse put up for private sale and where an owner without a farm stables a new broodmare or
// stallion. Pure functions over the world tables; only ChooseFoalBuyer draws a random number
// (one, for the farm of a buyer without a farm).
#pragma once

#include <cstdint>

// The owner's score of the young horse, 0 or more: owners 0..57 weigh its abilities by their
// own buying preferences, every other owner by the defaults.
uint32_t AppraiseFoal(uint32_t owner, uint32_t foal);
// The owner's score of the broodmare, 0 or more (owners 58 and above by the defaults); a share of
// -1 takes the share of her sire line in the area of her farm.
uint32_t AppraiseBroodmare(uint32_t owner, uint32_t mare, int32_t share);
// The owner's score of the stallion, 0 or more, by the owner's stallion preferences (none for
// owners 64 and above); a share of -1 takes the share of its line in its stud region.
uint32_t AppraiseStallion(uint32_t owner, uint32_t stallion, int32_t share);
// 1 when the stallion passes the owner's stallion filters (owner 13 takes every grey one).
uint32_t IsStallionToOwnerTaste(uint32_t owner, uint32_t stallion, int32_t share);

// A farm manager's rating of a young horse: a skilled manager weighs the abilities more and the
// horse's name less.
uint32_t RateFoalByFarmManager(uint32_t manager, uint32_t foal);
// A trainer's fit for a young horse by its policy and the owner's trainer weight; 0 for the
// trainers and owners of the short tables.
uint32_t RateTrainerForFoal(uint32_t trainer, uint32_t foal);
// 1 when the trainer takes the young horse: it fits the policy and its speed as the trainer
// judges it is 60 or more.
uint32_t IsFoalToTrainerTaste(uint32_t trainer, uint32_t foal);
// How promising a race horse still is (the year change orders the horses by it); 0 for the
// local-track horses.
uint32_t GetRaceHorseProspectScore(uint32_t horse);

// The price in money units, a multiple of 100 in 100..999,900: with the buying flag 1 what the
// owner pays for the horse, with 0 what it receives for it.
uint32_t GetFoalPrice(uint32_t foal, uint32_t buying, uint32_t owner);
uint32_t GetBroodmareDealPrice(uint32_t mare, uint32_t buying, uint32_t owner);
// One price for buying and selling.
uint32_t GetStallionDealPrice(uint32_t stallion, uint32_t owner);
// Any amount cut to a multiple of 100, at most 999,900 and at least 100.
uint32_t RoundHorsePrice(uint32_t amount);
// The money that purchases made on the player's behalf must leave to the player.
uint32_t GetPlayerFundsReserve();
// 8 x (young-horse-sale interest + 1) / (the four purchase interests + 1) of the player.
uint32_t PlayerYoungHorseTarget();
// The sum of an owner's four purchase interests (the two sales and the two kinds of private
// deals), 0..8.
uint32_t GetOwnerPurchaseInterest(uint32_t owner);

// No buyer, no farm: what ChooseFoalBuyer gives when nobody may buy; the horse is not sold.
inline constexpr uint32_t kNoFoalBuyer = 239;
inline constexpr uint32_t kNoFoalBuyerFarm = 98;
// The buyer of a young horse put up for private sale among the befriended detailed owners of
// Kanto and Kansai, and the farm it goes to: the buyer's own, else a breeding farm of its scale
// class or of class 0 drawn at random (any breeding farm when there is none of those; the farm
// it stands at when there is no breeding farm at all).
void ChooseFoalBuyer(uint32_t foal, uint32_t* buyer, uint32_t* farm);
// The young horses of the age (1, or 2 for older ones) an owner may keep: the domestic detailed
// owners' share of them by scale class.
uint32_t GetOwnerFoalQuota(uint32_t owner, uint32_t age);

// No farm at all: the caller leaves the horse where it is and counts it.
inline constexpr uint32_t kNoFarmFound = 99;
// The breeding farm that stables a broodmare bought by an owner without a farm: the most room
// under its quota, else the least crowded (owner 13's farm only for a grey mare).
uint32_t ChooseFarmForBroodmare(uint32_t mare);
uint32_t GetFarmBroodmareQuota(uint32_t farm);
// The farm with a stallion barn that stands a stallion bought by an owner without a farm: the
// most room under its quota, else the least crowded.
uint32_t ChooseFarmForStallion();
uint32_t GetFarmStallionQuota(uint32_t farm);
