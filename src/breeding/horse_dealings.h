// The player's private dealings with the farms: selling the player's stallions, broodmares and
// young horses, buying broodmares and unowned young horses. Each is a short talk in the message
// window that warns before something valuable goes, names one price and, on a yes, moves the
// horse, the money and the month's accounts. Each returns 1 when the dealing was concluded.
#pragma once

#include <cstdint>

int SellStallion(uint32_t stallion);
int SellBroodmare(uint32_t mare);
int BuyBroodmare(uint32_t mare);
int SellYoungHorse(uint32_t foal);
int BuyYoungHorse(uint32_t foal);

// ---- The rules, for the dealings and their tests -------------------------------------------------

// How much a selling farm is willing to deal with the player.
uint32_t DealAcceptanceScore(uint32_t farm);
// Whether the farm sells at the price (kind 0 a broodmare, 1 a young horse).
bool AcceptsDeal(uint32_t score, uint32_t price, uint32_t kind);
// The rating a farm gains when the player buys from it at the price.
uint32_t DealRatingGain(uint32_t rating, uint32_t price);
// Whether a mare may still change hands (the player's sale, or a farm's sale to the player).
bool IsMareSellable(uint32_t mare);
// Whether the stallion is past selling age.
bool IsStallionTooOldToSell(uint32_t stallion);
// The first refusal of a purchase (its message), 0 when the dealing goes on to the offer.
uint32_t BroodmarePurchaseRefusal(uint32_t mare, uint32_t farm, uint32_t price);
uint32_t YoungHorsePurchaseRefusal(uint32_t foal, uint32_t farm, uint32_t price);
// The warning before a sale (its question), 0 for none.
uint32_t StallionSaleWarning(uint32_t stallion);
uint32_t BroodmareSaleWarning(uint32_t mare);
uint32_t YoungHorseSaleWarning(uint32_t foal);
// The farm a purchase is made from: the one picked in the home screen's farm list, else the
// horse's own.
uint32_t DealingFarm(uint32_t horseFarm);
// What a concluded dealing moves: the horse, the money, the month's accounts, the learning and,
// on a purchase, the seller's rating (and a dear mare's chronology entry).
void ConcludeStallionSale(uint32_t stallion, uint32_t farm, uint32_t price);
void ConcludeBroodmareSale(uint32_t mare, uint32_t farm, uint32_t price);
void ConcludeBroodmarePurchase(uint32_t mare, uint32_t farm, uint32_t price);
void ConcludeYoungHorseSale(uint32_t foal, uint32_t buyer, uint32_t farm, uint32_t price);
void ConcludeYoungHorsePurchase(uint32_t foal, uint32_t farm, uint32_t price);
