// The home screen's news ticker: last week's big results, this week's big races, the pointer to
// the newspaper's young-horse preview and the win milestone, one short line each.
#pragma once

#include <cstdint>

#include "newspaper/newspaper.h"

// Fills up to nine lines (each at most 54 bytes and the end) and returns their number.
int32_t BuildNewsTicker(char (*lines)[kNewsLineSize]);
// The line of a result of last week and of a race of this week (by the race, else its conditions).
int32_t SelectTickerResultLine(uint16_t code);
int32_t SelectTickerPreviewLine(uint16_t code);
// 1 when the feature page carries a young-horse preview; n is the week index + 1.
int HasYoungHorsePreview(uint32_t n);
