// The screens of the home screen's system and records menus that belong to the player's
// management: owner data, settings, quitting and the ending viewer.
#pragma once

#include <cstdint>

void RunOwnerDataScreen();
void RunSettingsScreen();
// The secretary asks whether to quit and whether to save first; the quit request is set on yes,
// after the save screen when the player wants to save, but not after a save that failed.
void ConfirmQuit();
// The endings the player has earned, one list item per achieved goal (国内ＧⅠ全制覇,
// 主要海外ＧⅠ全制覇, 牧場拡張完了); an item replays its ending. -1 when the list is left.
int32_t RunEndingViewer();
// The label of the position-th achieved goal.
const char* EndingListItemText(int32_t position);
