#include "game/title_flow.h"

#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/screen_surface.h"
#include "framework/window.h"

Window g_BackdropWindow;

void ShowBackdropWindow() {
    if (!(g_BackdropWindow.style & kStyleShown)) g_BackdropWindow.Create(g_MainWindowHandle, 240, 0, 0, 0, 800, 600, 0xFFFF);
    g_BackdropWindow.Show();
}

void HideBackdropWindow() {
    if (g_BackdropWindow.style & kStyleShown) g_BackdropWindow.Close();
}

void ShowFatalMessageBox(const char* text) {
    plat::ShowMessageBox(g_MainWindowHandle, text ? text : "", "Furlonga",
                         plat::kBoxOk | plat::kBoxIconWarning | plat::kBoxTaskModal);
}

// Every world table is freed here, in the order of its allocation, once the tables exist.
void FreeAllTables() {}

void RunGame() {
    // Until the start-up sequence and the title menu exist, the game is its backdrop: the
    // window is shown, and events are dispatched until the close request ends the program.
    ShowMainWindow();
    // The opening movie, as the title loop plays it: not looped, skippable, over the whole
    // window.
    g_AudioSystem.PlayMovie(0, 0, 1, nullptr);
    ShowBackdropWindow();
    for (;;) g_App.DispatchEvents();
}

void ShutdownGame() {
    g_ShuttingDown = 1;
    HideBackdropWindow();
    g_Screen.ReleaseAllWindowDibs();
    FreeAllTables();
    g_App.Exit(1);
}
