// The first-visit help: the first time the player opens one of these screens or uses one of
// these commands, the secretary offers to explain it. Each offer is made once a game, whatever
// the answer: its flag in the game state (IsHelpShown) records that it was made.
#pragma once

#include <cstdint>

// The offer behind every member: when flag k is not set, the secretary asks whether to
// explain and says the message on yes; the flag is set on every way out.
void OfferFirstVisitHelp(uint32_t flag, uint32_t message);

// The home screen and its menus.
void ShowNewspaperHelp();      // 0
void ShowEndWeekHelp();        // 1: the end-of-week drawer
void ShowRaceProgrammeHelp();  // 2
void ShowFacilitiesHelp();     // 3
void ShowAutoAdvanceHelp();    // 4
// Settings and the owner data.
void ShowSettingsFirstVisitHelp();     // 5
void ShowOwnerImportFirstVisitHelp();  // 6
void ShowOwnerExportFirstVisitHelp();  // 7
// The records menu and its screens.
void ShowRecordsHelp();         // 8
void ShowHallOfFameHelp();      // 9
void ShowTrophyRoomHelp();      // 10
void ShowConquestRatesHelp();   // 11: the trophy room's conquest rates
void ShowChronologyHelp();      // 12
void ShowSireLineHelp();        // 13
void ShowMemoCardHelp();        // 14
// The race rotation planner: the offer, then a popup of four topics read in any order until
// it is cancelled.
void ShowRotationPlannerHelp();  // 15
void ShowPlannerRaceHelp();      // 17: its add-race command
void ShowPlannerRestHelp();      // 18: its rest command
// The commands on the player's race horses.
void ShowPastureHelp();      // 23
void ShowTrainingHelp();     // 24
void ShowGearHelp();         // 25
void ShowJockeyHelp();       // 26
void ShowMainJockeyHelp();   // 27
void ShowRetirementHelp();   // 28
