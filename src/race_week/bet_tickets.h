// The player's stakes on the current race: one 16-bit amount (10,000 yen units) for every single
// bet of the five bet types. Cleared when a race is prepared; never saved.
#pragma once

#include <cstdint>

class Canvas;

enum BetType : int32_t { kBetWin = 0, kBetPlace = 1, kBetBracketQuinella = 2, kBetQuinella = 3, kBetWide = 4 };

// Entries 0..17 win, 18..35 place by runner; 36..71 bracket quinella by bracket-pair index;
// 72..224 quinella and 225..377 wide by runner-pair index.
inline constexpr uint32_t kBetWinFirst = 0, kBetPlaceFirst = 18, kBetBracketFirst = 36, kBetQuinellaFirst = 72,
                          kBetWideFirst = 225, kBetEntries = 378;

struct BetTicketTable {
    uint16_t Stakes[kBetEntries] = {};
};

extern BetTicketTable g_BetTickets;

void ClearBetTickets();
// The amount added to one entry; an index out of its block is ignored.
void AddWinBet(uint32_t runner, uint32_t amount);
void AddPlaceBet(uint32_t runner, uint32_t amount);
void AddBracketQuinellaBet(uint32_t pair, uint32_t amount);
void AddQuinellaBet(uint32_t pair, uint32_t amount);
void AddWideBet(uint32_t pair, uint32_t amount);

uint32_t CountWinBets();
uint32_t CountPlaceBets();
uint32_t CountBracketQuinellaBets();
uint32_t CountQuinellaBets();
uint32_t CountWideBets();
uint32_t CountBetTickets();
uint32_t SumWinBets();
uint32_t SumPlaceBets();
uint32_t SumBracketQuinellaBets();
uint32_t SumQuinellaBets();
uint32_t SumWideBets();
uint32_t SumBetStakes();

// The stakes of single entries (0 out of range).
uint32_t GetWinStake(uint32_t runner);
uint32_t GetPlaceStake(uint32_t runner);
uint32_t GetBracketQuinellaStake(uint32_t pair);
uint32_t GetQuinellaStake(uint32_t pair);
uint32_t GetWideStake(uint32_t pair);

// The k-th ticket (0-based) in table order: its bet type, its keys (runner or bracket, the pair's
// two lower first; second is the first for win and place) and stake. A k past the tickets answers
// -1 and writes nothing.
int32_t GetBetTicket(uint32_t k, uint32_t* first, uint32_t* second, uint32_t* stake);
// The ticket's line as printed ("単勝   1 " ...), with keys shown from 1; empty past the tickets.
void FormatBetTicket(uint32_t k, char* text, uint32_t size);
// Ticket k at (192, y) and its stake "%4d万円" at (424, y).
void BetTicketText(Canvas* canvas, int32_t y, uint32_t k);
