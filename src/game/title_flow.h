// The top of the game's control flow: the running game from the entry to the orderly end.
#pragma once

class Window;

void RunGame();
void ShutdownGame();
// Every world table in the order of its allocation, then the work pools and blocks (the glyph
// backup is left to the process exit); what was never allocated is skipped.
void FreeAllTables();
// An OS box over the main window, caption "Furlonga", for the fatal exits.
void ShowWarningBox(const char* text);
void ShowBackdropWindow();
void HideBackdropWindow();

// The plain 800 x 600 backdrop behind the title menu and other screens.
extern Window g_BackdropWindow;
