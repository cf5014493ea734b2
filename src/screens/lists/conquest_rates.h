// How much of the racing world the player has conquered: the share of the domestic and of the
// overseas graded races ever won, the small window with their two bars, and the two lists of
// those races with the won ones marked.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

// The graded positions of the two groups.
inline constexpr uint32_t kDomesticGradedRaces = 156;
inline constexpr uint32_t kOverseasGradedRaces = 522;
// The plan's lists of the two race lists: central and regional, American and European, every grade.
inline constexpr uint32_t kDomesticPlanFlags = 0x9E000000;
inline constexpr uint32_t kOverseasPlanFlags = 0x6E000000;
inline constexpr int32_t kConquestListRows = 18;

// won x 100 / size, lifted to 1 when some races are won and the division gives 0.
uint32_t ConquestRateOf(uint32_t won, uint32_t size);
uint32_t GetDomesticConquestRate();
uint32_t GetOverseasConquestRate();

// The rate window, run modally at the place it was last left.
void ShowConquestRates(uint32_t domesticRate, uint32_t overseasRate);
// Where the rate window opens next: (212, 172) until it is dragged, for the rest of the run.
Point ConquestRateWindowPosition();
void ResetConquestRateWindowPosition();
// The x of the percentage: 8 pixels further left for a three-digit rate.
inline int32_t ConquestRateTextX(uint32_t rate) { return rate == 100 ? 262 : 270; }

void ShowDomesticConquestList();
void ShowOverseasConquestList();

// The first row after a scroll event of the list (a bar's result, or 0 for the wheel with its
// steps), kept between 0 and count - 18.
int32_t ConquestListFirstAfter(int32_t first, int32_t count, int32_t event, int32_t arrowRepeat, int32_t barPosition,
                               int32_t wheelSteps, int32_t scrollLines);

// The texts of a list row: the condition ("%s牡", "%s牝" or the age text alone) and the place
// (the track for central and regional races, the country's short name otherwise).
void ConquestRowCondition(uint32_t raceId, char* out, uint32_t size);
const char* ConquestRowPlace(uint32_t raceId);
