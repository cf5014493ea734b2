// The settlement of the player's betting tickets after a race.
#pragma once

#include <cstdint>

#include "ui/person_ids.h"

inline constexpr uint32_t kPayoutNoRunner = 18;
inline constexpr uint32_t kBigHitOdds = 1000;  // tenths: odds of 100.0

// What a settlement needs of the race: the field's size, the first three finishers (runner
// indices, 18 none), the brackets of the first two and the payout odds (tenths) of the nine
// combinations that pay.
struct BetPayoutRace {
    uint32_t RunnerCount = 0;
    uint32_t Finishers[3] = {kPayoutNoRunner, kPayoutNoRunner, kPayoutNoRunner};
    uint32_t Brackets[2] = {};
    uint32_t WinOdds = 0, PlaceOdds[3] = {}, BracketOdds = 0, QuinellaOdds = 0, WideOdds[3] = {};
};

// One settlement. The nine combinations in board order: win, place 1..3, bracket quinella,
// quinella, wide (1st, 2nd), (1st, 3rd), (2nd, 3rd).
struct BetPayout {
    int32_t TotalStake = 0;
    int32_t WinPayout = 0;
    int32_t PlacePayout[3] = {};
    int32_t BracketPayout = 0;
    int32_t QuinellaPayout = 0;
    int32_t WidePayout[3] = {};
    int32_t Net = 0;
    uint32_t Placings[5] = {kPayoutNoRunner, kPayoutNoRunner, kPayoutNoRunner, 0, 0};
    // The odds and stakes that count for the nine (0 where a combination is not paid).
    uint32_t Odds[9] = {};
    uint32_t Stakes[9] = {};
    int32_t TotalPayout = 0;
    int32_t LostStake = 0;  // the stake on every other ticket
    uint32_t Message = 0;   // what the advisor says
    uint32_t LoggedOdds = 0;  // tenths; 0 when the hit is not logged
};

// The settlement of the tickets in g_BetTickets against the race.
BetPayout ComputeBetPayout(const BetPayoutRace& race);
// The race just run, as the settlement reads it (g_RaceOdds, g_RaceOutcome, the field).
BetPayoutRace CurrentBetPayoutRace();
// With tickets held: the board, the advisor's word, the money credited and a big hit logged.
// Nothing without tickets. `openMessage` opens the advisor's window.
void ShowBetPayout(void (*openMessage)(PersonId));
