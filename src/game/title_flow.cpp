#include "game/title_flow.h"

#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/cursor_manager.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "framework/window.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"
#include "ui/world_script_data.h"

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

// The world tables are freed here too, in the order of their allocation, once they exist;
// then the shared work blocks and pools.
void FreeAllTables() {
    g_ImageCacheMem.Free();
    g_StripPool.Free();
}

void RunGame() {
    // The message file, as the start-up sequence will open it.
    OpenMessageFile();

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
    g_AudioSystem.StopBgm(0);
    HideBackdropWindow();
    g_Screen.ReleaseAllWindowDibs();
    g_Cursor.Reset();
    g_MessageEngine.Close();
    g_ImageCache.Clear();
    g_FaceCache.Release();
    for (PictureArchive* a : {&g_PictureArchiveK, &g_PictureArchiveL, &g_PictureArchiveM, &g_PictureArchiveN,
                              &g_PictureArchiveO, &g_PictureArchiveP, &g_PictureArchiveQ, &g_PictureArchiveR,
                              &g_PictureArchiveS, &g_PictureArchiveT, &g_PictureArchiveY, &g_PictureArchive6})
        a->Close();
    ReleaseFonts();
    g_AudioSystem.Shutdown();
    FreeAllTables();
    g_App.Exit(1);
}
