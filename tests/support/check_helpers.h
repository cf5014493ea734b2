// Small helpers the live checks and the breeding-stock checks share.
#pragma once

#include <cstdint>
#include <string>

#include "database/sire_lines.h"

// A number in a fault's text.
inline std::string N(uint64_t v) { return std::to_string(v); }
// A sire line in use: in range and not an unused slot.
inline bool UsedLine(uint32_t l) { return l < kSireLineCount && !IsSireLineUnused(l); }
