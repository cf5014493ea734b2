// The player's race entry screen: the player's horses that are candidates for this week's races,
// one row each, kept entered or withdrawn before the week's fields are filled.
#pragma once

#include <cstdint>

// At most one row per managed-horse slot.
inline constexpr uint32_t kRaceEntryScreenRows = 36;

// The rows' horses, their row keys (bits 0-7 the entry slot) and the index in the week's
// candidate list of the first candidate of each row's slot. Every entered flag is set on
// opening and read afterwards (0 withdrawn); the number of rows that stay entered. While the
// auto-advance runs nothing is shown and every row stays entered. Stands in, recording its
// call with the number of rows, until the screen exists: it withdraws only the rows a test
// asked for (SetRaceEntryStandInWithdrawals), as if the player had.
int32_t RaceEntryScreen(uint32_t rows, const uint16_t* horses, uint32_t* entered, const uint32_t* info,
                        const uint32_t* groupStart);

// The horses the stand-in screen withdraws when their rows are shown (at most 36; none after
// a call with n 0).
void SetRaceEntryStandInWithdrawals(const uint16_t* horses, uint32_t n);
