// The sale floor's screens: the catalogue the player picks a lot in, the auction of the lot and
// the lists of the horses the player sold. For now the catalogue gives the lots queued for it and
// then none, an auction settles at once and the lists open and close.
#pragma once

#include <cstdint>

// The lot the player picks, or the none id (2310, 2400) when the player leaves the floor.
uint32_t ChooseSaleMare();
uint32_t ChooseSaleYoungHorse();
uint32_t ChooseTrainingSaleLot();
// The lot's auction, run until the lot is sold.
void RunMareAuction(uint32_t mare);
void RunYoungHorseAuction(uint32_t foal);
void RunTrainingSaleAuction(uint32_t foal);
// The player's consigned horses with what each fetched (mares ended by 2310, young horses by 2400).
void SoldMareList(const uint16_t* mares);
void YoungHorseSaleList(const uint16_t* foals);

// The lots the catalogue gives, in order, before it gives none.
void QueueSaleFloorChoice(uint32_t lot);
void ClearSaleFloorChoices();
