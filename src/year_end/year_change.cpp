#include "year_end/year_change.h"

uint16_t GetYearChangeNameWord(uint32_t) { return 0xFFFF; }
