// The screens of the home screen's system and records menus that belong to the player's
// management: owner data, settings, quitting and the ending viewer.
#pragma once

void RunOwnerDataScreen();
void RunSettingsScreen();
// The secretary asks whether to quit and whether to save first; the quit request is set on yes,
// after the save screen when the player wants to save, but not after a save that failed.
void ConfirmQuit();
void RunEndingViewer();
