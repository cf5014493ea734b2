// Buying a young horse from the owner who holds it: 1 when the horse changed hands.
#pragma once

#include <cstdint>

int BuyYoungHorseFromOwner(uint32_t foal);
