/*
 * Keeps one flat table of stakes and lets the five bet types share the same few helpers. A public
 * Add, Count, Sum or Get function passes its bet type to a helper, which finds that type's stretch
 * of the table in kBlocks. A ticket is not stored as such: it is an entry with a nonzero stake,
 * and GetBetTicket numbers these by scanning. FormatBetTicket and BetTicketText build on that
 * numbering, so a ticket's k can change when a bet is added before it.
 */
#include "race_week/bet_tickets.h"

#include <cstdio>

#include "framework/text_renderer.h"
#include "race/race_odds.h"

BetTicketTable g_BetTickets;

namespace {

struct Block {
    uint32_t first, count;
};
// Indexed by BetType, so the order must follow the enum. First plus count of one block is the
// first of the next, e.g. 18 + 18 = 36 for the brackets.
constexpr Block kBlocks[5] = {{kBetWinFirst, 18}, {kBetPlaceFirst, 18}, {kBetBracketFirst, kBracketPairs},
                              {kBetQuinellaFirst, kRunnerPairs}, {kBetWideFirst, kRunnerPairs}};

void Add(int32_t type, uint32_t index, uint32_t amount)
{
    // type is not checked and must be 0..4; the sum is stored in 16 bits, so an entry has to stay
    // within 65535.
    const Block& b = kBlocks[type];
    if (index < b.count) g_BetTickets.Stakes[b.first + index] = uint16_t(g_BetTickets.Stakes[b.first + index] + amount);
}

uint32_t Stake(int32_t type, uint32_t index)
{
    const Block& b = kBlocks[type];
    return index < b.count ? g_BetTickets.Stakes[b.first + index] : 0;
}

uint32_t Count(int32_t type)
{
    uint32_t n = 0;
    // Adds 1 per nonzero stake: two bets on the same runner merge into one entry and count once.
    for (uint32_t i = 0; i < kBlocks[type].count; ++i) n += Stake(type, i) != 0;
    return n;
}

uint32_t Sum(int32_t type)
{
    uint32_t n = 0;
    for (uint32_t i = 0; i < kBlocks[type].count; ++i) n += Stake(type, i);
    return n;
}

}  // namespace

void ClearBetTickets()
{
    for (uint16_t& s : g_BetTickets.Stakes) s = 0;
}

void AddWinBet(uint32_t runner, uint32_t amount) { Add(kBetWin, runner, amount); }
void AddPlaceBet(uint32_t runner, uint32_t amount) { Add(kBetPlace, runner, amount); }
void AddBracketQuinellaBet(uint32_t pair, uint32_t amount) { Add(kBetBracketQuinella, pair, amount); }
void AddQuinellaBet(uint32_t pair, uint32_t amount) { Add(kBetQuinella, pair, amount); }
void AddWideBet(uint32_t pair, uint32_t amount) { Add(kBetWide, pair, amount); }

uint32_t CountWinBets() { return Count(kBetWin); }
uint32_t CountPlaceBets() { return Count(kBetPlace); }
uint32_t CountBracketQuinellaBets() { return Count(kBetBracketQuinella); }
uint32_t CountQuinellaBets() { return Count(kBetQuinella); }
uint32_t CountWideBets() { return Count(kBetWide); }
uint32_t CountBetTickets() { return CountWinBets() + CountPlaceBets() + CountBracketQuinellaBets() + CountQuinellaBets() + CountWideBets(); }
uint32_t SumWinBets() { return Sum(kBetWin); }
uint32_t SumPlaceBets() { return Sum(kBetPlace); }
uint32_t SumBracketQuinellaBets() { return Sum(kBetBracketQuinella); }
uint32_t SumQuinellaBets() { return Sum(kBetQuinella); }
uint32_t SumWideBets() { return Sum(kBetWide); }
uint32_t SumBetStakes() { return SumWinBets() + SumPlaceBets() + SumBracketQuinellaBets() + SumQuinellaBets() + SumWideBets(); }

uint32_t GetWinStake(uint32_t runner) { return Stake(kBetWin, runner); }
uint32_t GetPlaceStake(uint32_t runner) { return Stake(kBetPlace, runner); }
uint32_t GetBracketQuinellaStake(uint32_t pair) { return Stake(kBetBracketQuinella, pair); }
uint32_t GetQuinellaStake(uint32_t pair) { return Stake(kBetQuinella, pair); }
uint32_t GetWideStake(uint32_t pair) { return Stake(kBetWide, pair); }

int32_t GetBetTicket(uint32_t k, uint32_t* first, uint32_t* second, uint32_t* stake)
{
    for (int32_t type = kBetWin; type <= kBetWide; ++type)
        for (uint32_t i = 0; i < kBlocks[type].count; ++i) {
            const uint32_t s = Stake(type, i);
            if (s == 0) continue;
            // k counts down over the nonzero entries and is tested before the decrement. With
            // stakes at win 3 and quinella 0, k = 1 passes win 3 (k becomes 0) and stops at
            // quinella 0.
            if (k-- != 0) continue;
            uint32_t a = i, b = i;
            if (type == kBetBracketQuinella) BracketPairFromIndex(i, &a, &b);
            else if (type >= kBetQuinella) RunnerPairFromIndex(i, &a, &b);
            *first = a, *second = b, *stake = s;
            return type;
        }
    return -1;
}

void FormatBetTicket(uint32_t k, char* text, uint32_t size)
{
    static const char* const kTexts[5] = {"単勝   %-2d", "複勝   %-2d", "枠連 %-2d - %-2d", "馬連 %-2d - %-2d", "ﾜｲﾄﾞ %-2d - %-2d"};
    uint32_t a = 0, b = 0, stake = 0;
    const int32_t type = GetBetTicket(k, &a, &b, &stake);
    if (size == 0) return;
    text[0] = 0;
    if (type < 0) return;
    // The win and place texts take one number; printf ignores the surplus second argument.
    std::snprintf(text, size, kTexts[type], int(a + 1), int(b + 1));
}

void BetTicketText(Canvas* canvas, int32_t y, uint32_t k)
{
    uint32_t a = 0, b = 0, stake = 0;
    if (GetBetTicket(k, &a, &b, &stake) < 0) return;
    char text[32];
    FormatBetTicket(k, text, sizeof text);
    PrintAt(canvas, 192, y, "%s", text);
    PrintAt(canvas, 424, y, "%4d万円", stake);
}
