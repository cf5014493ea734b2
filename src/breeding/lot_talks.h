// The talks of the sale floors about a lot, which the horse talks hand over to while a sale is on.
#pragma once

#include <cstdint>

void AdviseOnSaleMare(uint32_t mare);
void AdviseOnSaleYoungHorse(uint32_t foal);
void AdviseOnTrainingSaleLot(uint32_t foal);
