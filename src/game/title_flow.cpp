#include "game/title_flow.h"

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/game_state.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/hall_of_fame.h"
#include "database/horse_names.h"
#include "database/initial_world.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/name_index.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/pedigree_careers.h"
#include "database/pedigrees.h"
#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/rival_horses.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"
#include "database/trainers.h"
#include "database/world_tables.h"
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

void ShowWarningBox(const char* text) {
    plat::ShowMessageBox(g_MainWindowHandle, text ? text : "", "Furlonga",
                         plat::kBoxOk | plat::kBoxIconWarning | plat::kBoxTaskModal);
}

void FreeAllTables() {
    FreeAbilityTable();
    FreeRaceHorseTable();
    FreeRaceHorseSubTable();
    FreeStallionTable();
    FreeBroodmareTable();
    FreeFoalTable();
    FreePedigreeTable();
    FreeCareerTable();
    FreeSireLines();
    FreeTopGreyHorses();
    FreeHallOfFame();
    FreeRivalHorses();
    FreeManagedHorses();
    FreeFoalSlots();
    FreeSireLineTree();
    FreeNameDictionary();
    FreeUserNamePool();
    FreeOwnerTable();
    FreeOwnerSubTable();
    FreeFarmTable();
    FreeFarmSubTable();
    FreeFarmManagerTable();
    FreeFarmManagerSubTable();
    FreeTrainerTable();
    FreeTrainerSubTable();
    FreeJockeyTable();
    FreeJockeySubTable();
    FreeOrganizationTable();
    FreeSpecialPersonTable();
    FreeOwnerPrefTable();
    FreeChronology();
    FreeRaceTables();
    FreeNameIndex();  // it lives in the work pool
    g_WorkPool.Free();
    g_ImageCacheMem.Free();
    g_StripPool.Free();
    g_SmallPool.Free();
    g_CustomFaceMem.Free();
}

void RunGame() {
    RunStartupSequence();
    // The persons of the initial world, once for the run, where the title loop will read them.
    LoadInitialPersons();
    // Until the title menu exists, the game is the opening movie (as the title loop plays it:
    // not looped, skippable, over the whole window) and then its backdrop, until the close
    // request ends the program.
    SetSoundEffectsOn(1);
    SetMusicOn(1);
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
