// The debriefs after a watched race in which the player had a runner: the winner's (the jockey
// and the trainer on the win, then the winner's commemorative picture) and the other runners'
// (why they lost and what comes next, with the memo card).
#pragma once

struct SettlementContext;

void ShowWinnerDebrief(const SettlementContext& context);
void ShowRunnerDebrief(const SettlementContext& context);
