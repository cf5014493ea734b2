#include "database/race_codes.h"

uint16_t ClearRaceCodeAge(uint16_t code) { return uint16_t(code & ~0x0007u); }
