// The last two steps of a race's settlement: the game's play records (the best figures any
// domestic horse has reached: earnings, starts, wins, weights, layoffs, and the payouts of the
// central races), and, when the player's horse won, the player's honours: the race-win flags,
// the groups of graded races won whole, the four triple crowns and the one-time milestones of
// the chronology.
#pragma once

#include <cstdint>

struct SettlementContext;

// The event group whose one-shot flags the races set: the player's horse ran a graded race, a GI;
// the nine groups of graded races won whole: central, overseas and regional by GI, GII, GIII.
inline constexpr int32_t kRaceFlagGroup = 10;
inline constexpr int32_t kPlayerRanGraded = 0, kPlayerRanTopGrade = 1;
inline constexpr int32_t kCentralG1Flag = 5, kCentralG2Flag = 6, kCentralG3Flag = 7;
inline constexpr int32_t kRegionalG1Flag = 14, kRegionalG2Flag = 15, kRegionalG3Flag = 16;
inline constexpr int32_t kOverseasG1Flag = 19, kOverseasG2Flag = 20, kOverseasG3Flag = 21;

// After every place of the race is settled, so that the counts read include it. A record takes
// a figure only above its own (the lightest winner: below) and only with its holder's name: a
// name too long for the record's field leaves the record as it was.
void UpdateGameRecords(const SettlementContext& context);
void UpdatePlayerHonours(const SettlementContext& context);
