// The one-time explanations of the home screen's features: each speaks its text once a game
// (the shown flag lives in the game state) and otherwise does nothing.
#pragma once

void ShowNewspaperHelp();
void ShowRaceProgrammeHelp();
void ShowAutoAdvanceHelp();
void ShowFacilitiesHelp();
void ShowRecordsHelp();
void ShowHallOfFameHelp();
void ShowTrophyRoomHelp();
void ShowChronologyHelp();
void ShowSireLineHelp();
void ShowEndWeekHelp();
