// The top of the game's control flow: the running game from the entry to the orderly end.
#pragma once

class Window;

void RunGame();
void ShutdownGame();
void FreeAllTables();
// An OS box over the main window, caption "Furlonga", for the fatal exits.
void ShowFatalMessageBox(const char* text);
void ShowBackdropWindow();
void HideBackdropWindow();

// The plain 800 x 600 backdrop behind the title menu and other screens.
extern Window g_BackdropWindow;
