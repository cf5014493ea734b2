// The player buys a broodmare from the farm that keeps her.
#pragma once

#include <cstdint>

// 1 when the mare was bought.
int BuyBroodmare(uint32_t mare);
