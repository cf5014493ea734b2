// Standing in until the player's race entry screen exists: every row stays entered unless a
// test withdraws it.
#include "race/race_entry_screen.h"

#include "database/game_state.h"
#include "database/stand_ins.h"

namespace {
uint16_t g_Withdrawals[kRaceEntryScreenRows];
uint32_t g_WithdrawalCount = 0;
}  // namespace

void SetRaceEntryStandInWithdrawals(const uint16_t* horses, uint32_t n)
{
    g_WithdrawalCount = 0;
    for (uint32_t i = 0; i < n && i < kRaceEntryScreenRows; ++i) g_Withdrawals[g_WithdrawalCount++] = horses[i];
}

int32_t RaceEntryScreen(uint32_t rows, const uint16_t* horses, uint32_t* entered, const uint32_t*, const uint32_t*)
{
    RecordStandInCall("RaceEntryScreen", rows);
    if (IsAutoAdvanceActive()) return int32_t(rows);
    int32_t staying = 0;
    for (uint32_t r = 0; r < rows; ++r) {
        entered[r] = 1;
        for (uint32_t k = 0; k < g_WithdrawalCount; ++k)
            if (g_Withdrawals[k] == horses[r]) entered[r] = 0;
        staying += int32_t(entered[r]);
    }
    return staying;
}
