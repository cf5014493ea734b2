/*
 * Takes the memory of the whole run in one pass, builds the cache, archives, message engine and
 * window on top of it, and gives it back at the end. Start-up goes tables, then arenas, then their
 * users, since the image cache is handed a block allocated just before. A failed arena leaves
 * through FatalOutOfMemory, which reaches FreeAllTables with the allocation only partly done. Both
 * fatal exits stop the loader before they free anything.
 */
#include "database/world_tables.h"

#include <cstring>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/custom_glyphs.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/hall_of_fame.h"
#include "database/layer_hooks.h"
#include "database/horse_names.h"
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
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "framework/window.h"

MemoryPool g_WorkPool;
MemoryPool g_SmallPool;
MemoryBlock g_CustomFaceMem;

namespace {

// Ends the program when the block cannot be had, so the code after it uses the arenas without
// testing for null.
void AllocArena(MemoryBlock& block, uint32_t size)
{
    if (!block.bAlloc(size)) FatalOutOfMemory();
}

// A key or button still held, or a key still waiting, from the time of loading. The machine's
// own key state is asked too: a button pressed before the window was shown is not in the
// window's mouse state, and a key held without repeats sends nothing more.
bool InputHeld(plat::WindowHandle window)
{
    // The window's own state is asked first; the scan below runs when it shows neither a button
    // nor a waiting key.
    if (AnyButtonDown(window) || KeyWaiting(window)) return true;
    // Virtual key codes begin with the mouse buttons, so one loop covers mouse and keyboard. A
    // negative result has the top bit set, which means the key is down now.
    for (int key = plat::vk::LButton; key <= 0xFE; ++key)
        if (plat::GetAsyncKeyState(key) < 0) return true;
    return false;
}

}  // namespace

void AllocateAllTables()
{
    AllocAbilityTable();
    AllocRaceHorseTable();
    AllocRaceHorseSubTable();
    AllocStallionTable();
    AllocBroodmareTable();
    AllocFoalTable();
    AllocPedigreeTable();
    AllocCareerTable();
    AllocSireLines();
    AllocTopGreyHorses();
    AllocHallOfFame();
    AllocRivalHorses();
    AllocManagedHorses();
    AllocFoalSlots();
    AllocSireLineTree();
    LoadNameDictionary();
    AllocUserNamePool();
    AllocOwnerTable();
    AllocOwnerSubTable();
    AllocFarmTable();
    AllocFarmSubTable();
    AllocFarmManagerTable();
    AllocFarmManagerSubTable();
    AllocTrainerTable();
    AllocTrainerSubTable();
    AllocJockeyTable();
    AllocJockeySubTable();
    AllocOrganizationTable();
    AllocSpecialPersonTable();
    AllocOwnerPrefTable();
    AllocChronology();
    AllocRaceTables();

    AllocArena(g_WorkPool, kWorkPoolSize);
    AllocArena(g_ImageCacheMem, MainImageCache::kBufferSize);
    AllocArena(g_StripPool, kStripPoolSize);
    AllocArena(g_SmallPool, kSmallPoolSize);
    AllocArena(g_GlyphBackupMem, kCustomGlyph16Count * 32);
    // 67 slots of 115,200 bytes make 7,718,400.
    AllocArena(g_CustomFaceMem, kCustomFaceMemSize);
    // The face slots are saved whole, used or not: empty ones must save the same bytes each time.
    std::memset(g_CustomFaceMem.Data(), 0, g_CustomFaceMem.Size());
}

void RunStartupSequence()
{
    IdleRandomFlag(1);
    AllocateAllTables();
    LoadCustomGlyphs();
    // The cache works inside this block, so AllocateAllTables has to come before this line.
    g_ImageCache.SetBuffer(g_ImageCacheMem.Data(), g_ImageCacheMem.Size());
    g_ImageCacheMem.Lock();
    g_FaceCache.Init();
    // The first entry spells out std::pair and so fixes the element type; the bare braces after it
    // convert to that type.
    for (auto [archive, name] : {std::pair{&g_PictureArchive6, "DAVARUV6.FRL"}, {&g_PictureArchiveK, "FRLDATAK.FRL"},
                                 {&g_PictureArchiveL, "FRLDATAL.FRL"}, {&g_PictureArchiveM, "FRLDATAM.FRL"},
                                 {&g_PictureArchiveN, "FRLDATAN.FRL"}, {&g_PictureArchiveO, "FRLDATAO.FRL"},
                                 {&g_PictureArchiveP, "FRLDATAP.FRL"}, {&g_PictureArchiveQ, "FRLDATAQ.FRL"},
                                 {&g_PictureArchiveR, "FRLDATAR.FRL"}, {&g_PictureArchiveS, "FRLDATAS.FRL"},
                                 {&g_PictureArchiveT, "FRLDATAT.FRL"}, {&g_PictureArchiveY, "FRLDATAY.FRL"}})
        archive->Open(name);
    OpenMessageEngine(kMessageBlockBufferSize);
    FontTable();
    SetUpEventManager();
    ShowMainWindow();
    ClearBackdrop();
    DrainMessages();

    // Input made while everything loaded is not a command: the rings are emptied, and the
    // keys and buttons still held are waited out (a held key would go on repeating).
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    if (dc) dc->ClearInput();
    while (InputHeld(g_MainWindowHandle)) {}
    // Keys pressed or let go during the wait may have left input of their own, hence the second
    // clearing.
    if (dc) dc->ClearInput();
}

// Can run halfway through AllocateAllTables, by way of FatalOutOfMemory. A table added to the
// allocation needs its release here too.
void FreeAllTables()
{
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

// The loader must be gone before the tables are, or it could use freed memory. The tables go
// before the box opens, so the box appears with that memory released. The closing ExitProcess
// keeps the promise not to return, whatever Exit does.
void FatalOutOfMemory()
{
    StopLoaderBeforeFatalEnd();
    FreeAllTables();
    ShowWarningBox("必要なメモリを確保できません。ゲームを終了します。");
    g_App.Exit(0);
    plat::ExitProcess(0);
}

// Memory is not what ran short here: the box opens first and the tables are freed after it.
void FatalFileOpenError()
{
    StopLoaderBeforeFatalEnd();
    ShowWarningBox("ファイルをオープンできません。ゲームを終了します。");
    FreeAllTables();
    g_App.Exit(0);
    plat::ExitProcess(0);
}
