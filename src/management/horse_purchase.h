// Buying a young horse from the owner who holds it: whether the owner parts with it at all,
// whether the player can pay and take it on, whether the price suits the owner's regard for the
// player, the owner's price and the secretary's advice, and the transfer.
#pragma once

#include <cstdint>

// 1 when the horse changed hands.
int BuyYoungHorseFromOwner(uint32_t foal);
// 1 when the seller would part with the horse; else 0 after the seller said why.
int IsOwnerWillingToSellFoal(uint32_t seller, uint32_t foal);
// Whether 60 % of the seller's share of young horses of the foal's age reaches the number of
// domestic young horses of that age (the seller keeps what he has).
bool IsOwnerQuotaAboveMarket(uint32_t seller, uint32_t foal);
// Whether the seller's regard (the player's fame / 50 + friendship x 30) is above what the
// price needs.
bool IsFoalPriceAcceptable(uint32_t price, uint32_t friendship, uint32_t fame);
// What a price needs of the regard.
uint32_t FoalPriceRegardNeeded(uint32_t price);
// The age flag of the young-horse queries for age 1 or 2.
uint32_t FoalAgeQueryFlag(uint32_t age);
// The price from which a purchase goes into the chronology; the entry of a purchase at that
// price or more (1 when written).
inline constexpr uint32_t kFoalPurchaseNewsPrice = 20000;
int NoteFoalPurchase(uint32_t foal, uint32_t seller, uint32_t price);
