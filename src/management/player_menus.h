// The screens of the home screen's system and records menus that belong to the player's
// management: owner data, settings, quitting and the ending viewer.
#pragma once

void RunOwnerDataScreen();
void RunSettingsScreen();
// Asks whether to quit and sets the quit request on yes.
void ConfirmQuit();
void RunEndingViewer();
