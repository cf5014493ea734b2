/*
 * Carries the process from the data file check through the title screen to its exit. RunTitleLoop
 * paints g_BackdropWindow, waits in RunTitleMenu for a choice and turns that number into a new
 * game, a loaded game, the race hall or the return that leads on to ShutdownGame. The number comes
 * from TitleMenuScreen::OnNotify, which works it out from the clicked button's window id and
 * stores it in g_ModalResult. Both ways into a game hide the backdrop and call ResetGameStart
 * before RunTurnLoop, and when that loop ends the title is drawn again.
 */
#include "game/title_flow.h"

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/chronology.h"
#include "database/creation_failures.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/layer_hooks.h"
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
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_horses_short.h"
#include "database/rival_horses.h"
#include "database/sire_line_stats.h"
#include "database/sire_line_tree.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/top_grey_horses.h"
#include "database/trainers.h"
#include "database/world_tables.h"
#include "events/event_manager.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/cursor_manager.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "framework/window.h"
#include "game/data_files.h"
#include "game/turn_loop.h"
#include "management/registration.h"
#include "race_hall/race_hall.h"
#include "race_view/loader_thread.h"
#include "ui/font_table.h"
#include "ui/message_engine.h"
#include "ui/modal_loop.h"
#include "ui/save_screens.h"
#include "ui/screen_update.h"
#include "ui/text_field.h"
#include "ui/world_script_data.h"
#include "year_end/year_change.h"

Window g_BackdropWindow;

namespace {
// The load screen's speaker at the title: the first organisation.
constexpr int32_t kTitleLoadSpeaker = 962;
constexpr int kClickSound = 34;
}  // namespace

void ShowBackdropWindow() {
    // The shown flag decides whether the window has to be created, so repeated calls reuse the one
    // that is up. HideBackdropWindow tests the same flag and can be called when nothing is shown.
    if (!(g_BackdropWindow.style & kStyleShown)) g_BackdropWindow.Create(g_MainWindowHandle, 240, 0, 0, 0, 800, 600, 0xFFFF);
    g_BackdropWindow.Show();
}

void HideBackdropWindow() {
    if (g_BackdropWindow.style & kStyleShown) g_BackdropWindow.Close();
}

void ClearBackdrop() { g_BackdropWindow.Clear(); }

void InstallLayerHooks() {
    g_TextFieldMessageHook = TextFieldWindowMessage;
    g_ReapplySoundOptionsHook = ReapplySoundOptions;
}

void RunGame() {
    CheckDataFiles();
    RunStartupSequence();
    RunTitleLoop();
    ShutdownGame();
}

void RunTitleLoop() {
    // The title always starts with sound.
    SetSoundEffectsOn(1);
    SetMusicOn(1);
    g_AudioSystem.PlayMovie(0, 0, 1, nullptr);
    LoadInitialPersons();
    for (;;) {
        // Needed on every round: a finished game or the race hall has hidden the backdrop, while
        // an abandoned new game or load has left it up.
        ShowBackdropWindow();
        DrawTitleBackdrop();
        switch (RunTitleMenu()) {
        case 0:
            // This break leaves the switch and not the loop, so a new game that was not started
            // leads back to the menu.
            if (!StartNewGame()) break;
            HideBackdropWindow();
            ResetGameStart();
            RunTurnLoop();
            break;
        case 1:
            // Zero means a game was loaded; any other result returns to the menu with the backdrop
            // still up.
            if (RunLoadScreen(kTitleLoadSpeaker) != 0) break;
            // The loaded week already ran before it was saved.
            SetJustLoaded(1);
            HideBackdropWindow();
            ResetGameStart();
            RunTurnLoop();
            break;
        case 2:
            HideBackdropWindow();
            RunRaceHall();
            break;
        case 3:
            // The one way out of the loop. A quit inside a game ends RunTurnLoop and comes back to
            // the title instead.
            return;
        default:
            break;
        }
    }
}

void DrawTitleBackdrop() {
    g_BackdropWindow.UpdateNesting(1);
    g_PictureArchive6.DrawPicture(kTitlePicture, 0, 0, 0, &g_BackdropWindow);
    // Drawn after the picture so that the buttons lie on top of it. The live buttons take their
    // places from the same table, so the layout stays the same when the menu window is gone.
    for (const TitleButtonEntry& b : kTitleButtonTable)
        g_ImageCache.DrawImage(b.pictures[kTitleButtonNormal], b.x, b.y, 4, &g_BackdropWindow, 1);
    g_BackdropWindow.UpdateNesting(0);
}

int32_t RunTitleMenu() {
    TitleMenuScreen screen;
    screen.Show();
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    // Deletes the buttons and nulls their pointers, so the destructor that runs on return finds
    // nothing left to delete.
    screen.Close();
    return result;
}

// Runs once the new or loaded game's data is in place and before its first phase.
void ResetGameStart() {
    RecountRaceDeclaredCounts();
    ClearYearEndSlots();
    SetAllOwnerTalkFlags(1);
    ClearSireLineStats();
    ResetCreationFailures();
    g_EventManager.OwnerTalkWeekFlag = 0;
    // A loaded game must not inherit the week flags and visit subjects of the game before it.
    g_EventManager.ClearWeekFlags();
    g_EventManager.ResetSubjects();
    g_EventManager.BuildCandidateLists();
}

// ---- The title menu ---------------------------------------------------------------------------

TitleButton::TitleButton(uint32_t buttonIndex) : index(buttonIndex) {
    const TitleButtonEntry& b = kTitleButtonTable[index];
    // The table's id becomes the window id, from which TitleMenuScreen::OnNotify works back to the
    // button's index.
    Create(g_MainWindowHandle, b.id, 0x8080, b.x, b.y, kTitleButtonWidth, kTitleButtonHeight, 0);
}

void TitleButton::Draw() {
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    // The state doubles as the index into the pictures: for button 0, normal, hover and pressed
    // give 234, 230 and 13.
    g_ImageCache.DrawImage(kTitleButtonTable[index].pictures[state], 0, 0, 0, this, 1);
}

void TitleButton::OnTick(Event& e) {
    // The tick's point is the menu's; the button's area is its own.
    const Point p(e.x - position.x, e.y - position.y);
    const TitleButtonState now = PointInRect(p, Rect(0, 0, w, h)) ? kTitleButtonHover : kTitleButtonNormal;
    // Redraws on a change alone, not on every tick. A pressed button differs from both results, so
    // its next tick takes it back to hover or normal.
    if (now == state) return;
    state = now;
    Draw();
}

int TitleButton::OnButton1(Event& e) {
    if (!Window::OnButton1(e)) return 0;
    state = kTitleButtonPressed;
    PlaySoundEffect(kClickSound, 0);
    Draw();
    // Holds the pressed picture for five frames before the handler returns; the Draw has to come
    // first for it to be seen.
    DelayFrames(5);
    return 1;
}

void TitleMenuScreen::Show() {
    Create(g_MainWindowHandle, kTitleMenuId, 0x8000, 0, 0, 800, 600, 0);
    for (uint32_t k = 0; k < kTitleButtons; ++k) {
        // The screen owns these objects until DeleteButtons. Close has to come before another
        // Show, because the slots are overwritten here.
        buttons[k] = new TitleButton(k);
        AddChild(buttons[k]);
    }
    Window::Show();
}

void TitleMenuScreen::Close() {
    Window::Close();
    DeleteButtons();
}

// Runs from Close and again from the destructor; the null test makes the second run harmless.
void TitleMenuScreen::DeleteButtons() {
    for (TitleButton*& b : buttons) {
        if (!b) continue;
        // Unlinked before the delete, or the child list would keep a pointer to freed memory.
        RemoveChild(b);
        g_Screen.ReleaseWindowDib(b->dib);
        // Emptied so that the button's destructor does not meet the bitmap that was just released.
        b->dib = WindowDib{};
        delete b;
        b = nullptr;
    }
}

// Draws the picture alone; the buttons are child windows with their own Draw.
void TitleMenuScreen::Draw() { g_PictureArchive6.DrawPicture(kTitlePicture, 0, 0, 0, this); }

void TitleMenuScreen::OnNotify(Event& e) {
    if (e.type != EventButton1) return;
    const uint32_t id = e.result & 0x0FFF;
    // Relies on the table's ids being consecutive, 241 to 244. Id 243 gives 243 - 241 = 2, the
    // race hall case of RunTitleLoop; ids outside the range are ignored.
    if (id >= kTitleButtonTable[0].id && id < kTitleButtonTable[0].id + kTitleButtons)
        g_ModalResult = int32_t(id - kTitleButtonTable[0].id);
}

// Hands the tick on to the child windows; without this the buttons' hover state would not follow
// the pointer.
void TitleMenuScreen::OnTick(Event& e) {
    for (HotSpot* c = firstChild; c; c = c->link2)
        if (c->IsWindow()) c->AsWindow()->OnTick(e);
}

void ShutdownGame() {
    g_ShuttingDown = 1;
    g_AudioSystem.StopBgm(0);
    // Comes before the bitmaps, caches and archives are released, so that the loader is not left
    // working while they go.
    StopLoaderThread();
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
    // Has to stay last, since nothing after it would run.
    g_App.Exit(1);
}
