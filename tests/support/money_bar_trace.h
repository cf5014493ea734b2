// What the home screen's money bar last printed, read from a draw trace: the pieces of the last
// drawing of its money line, to compare with the money the bar should show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/draw_trace.h"

// The texts of the last money line drawn in `drawn`, in order; empty when none was.
std::vector<std::string> LastMoneyBarDrawn(const std::vector<DrawTraceEntry>& drawn);
// The texts the bar shows for `money` (units of 10,000 yen).
std::vector<std::string> MoneyBarTexts(uint32_t money);
