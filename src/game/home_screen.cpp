#include "game/home_screen.h"

#include "database/calendar.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/window_pictures.h"
#include "game/auto_advance.h"
#include "game/farm_horse_icons.h"
#include "game/home_panels.h"
#include "game/horse_schedule_panel.h"
#include "game/title_flow.h"
#include "screens/info/command_icons.h"
#include "ui/ambient_sounds.h"
#include "ui/farm_scene.h"
#include "ui/panel.h"
#include "ui/screen_update.h"

HomeScreen g_HomeScreen;

namespace {

constexpr uint16_t kHomeScreenStyle = 0xB000;
constexpr int32_t kMatingIcon = 1, kMatingIconX = 486;
// The mating months, May and June: the breeding icon calls for attention.
constexpr uint32_t kMatingMonths[2] = {4, 5};

// The weekly notices' decorations over the farm.
constexpr uint32_t kNoticeFlag = 2, kPaddockNoticeA = 3, kPaddockNoticeB = 4, kCornerNotice = 5;
constexpr int32_t kFlagDecoration = 679;  // + the scenery, at (520, 0)
constexpr int32_t kPaddockDecorationsA[2] = {728, 729};
constexpr int32_t kPaddockDecorationsB[2] = {730, 731};
constexpr int32_t kCornerDecoration = 678;
// Which of the two paddock pictures each scenery takes.
constexpr uint8_t kDecorationKind[kFarmHorseSceneries] = {0, 0, 1, 1, 1, 0, 0, 0};

// The screen is built twice a week and its farm scene changes only with the season and what is
// built: the scene last drawn is kept whole.
FarmSceneKeep g_HomeScene;
// Set by each build, whose new picture is left uncleared, until the first Draw.
bool g_PictureUndefined = false;

}  // namespace

void HomeScreen::Build(int slideIn, int eventIndex)
{
    if (IsOnScreen()) return;
    {
        // The farm scene covers the new picture whole, or Draw clears it first.
        UnclearedWindowPictures uncleared;
        Create(g_MainWindowHandle, kHomeScreenId, kHomeScreenStyle, 0, 0, 800, 600, 0);
    }
    g_PictureUndefined = true;
    datePanel = new DateMoneyPanel;
    AddChild(datePanel);
    commandPanel = new CommandPanel(eventIndex);
    AddChild(commandPanel);
    horseLists = new HorseListPanel;
    AddChild(horseLists);
    personLists = new PersonListPanel;
    AddChild(personLists);
    endWeek = new EndWeekPanel;
    AddChild(endWeek);
    schedule = new HorseSchedulePanel;
    scheduleShown = IsPastFirstYearDate(0, 3);
    if (scheduleShown) AddChild(schedule);
    systemPanel = new SystemPanel;
    AddChild(systemPanel);
    ticker = new NewsTickerPanel;
    AddChild(ticker);
    matingIcon = new CommandIconButton(kMatingIcon, kMatingIconX, 1);
    AddChild(matingIcon);
    const uint32_t month = GetCurrentMonth();
    if (month == kMatingMonths[0] || month == kMatingMonths[1]) matingIcon->SetAttention(1);
    SelectedFarm = 98;
    SelectedTrainer = 222;
    SelectedOwner = 238;
    PlaceFarmHorses();
    Show();
    if (slideIn) Panel::ShowAllChildPanels(*this, 1, 1);
}

void HomeScreen::DeletePanel(Panel*& panel, bool added)
{
    if (!panel) return;
    if (added) RemoveChild(panel);
    if (panel->dib.linked || panel->dib.pixels) g_Screen.ReleaseWindowDib(panel->dib);
    delete panel;
    panel = nullptr;
}

void HomeScreen::CloseAndClear(int instant)
{
    if (!IsOnScreen()) return;
    CloseAnimated(*this, instant);
    // The panels go in the order they were built; each takes its own children with it.
    Panel* panels[] = {datePanel, commandPanel, horseLists, personLists, endWeek};
    for (Panel*& p : panels) DeletePanel(p);
    Panel* scheduleDrawer = schedule;
    DeletePanel(scheduleDrawer, scheduleShown != 0);
    Panel* system = systemPanel;
    DeletePanel(system);
    if (ticker) {
        RemoveChild(ticker);
        ticker->ReleaseWindows();
        delete ticker;
    }
    Panel* icon = matingIcon;
    DeletePanel(icon);
    datePanel = nullptr;
    commandPanel = nullptr;
    horseLists = nullptr;
    personLists = nullptr;
    endWeek = nullptr;
    schedule = nullptr;
    scheduleShown = 0;
    systemPanel = nullptr;
    ticker = nullptr;
    matingIcon = nullptr;
    const auto dropIcon = [this](auto*& icon) {
        if (!icon) return;
        RemoveChild(icon);
        delete icon;
        icon = nullptr;
    };
    for (uint32_t k = 0; k < kFarmHorseIconSlots; ++k) {
        dropIcon(mareIcons[k]);
        dropIcon(foalIcons[k]);
    }
}

void HomeScreen::PinMoneyPanel()
{
    if (datePanel) datePanel->state = kPanelHiddenB;
}

void HomeScreen::RedrawMoneyBar()
{
    if (!IsOnScreen() || !datePanel) return;
    ScreenUpdate update;
    datePanel->Draw();
    datePanel->AddDirty(Rect(0, 0, datePanel->w, datePanel->h));
}

void HomeScreen::Draw()
{
    const uint32_t s = GetFarmScenery(kPlayerFarm);
    DrawFarmSceneWhole(this, kPlayerFarm, g_HomeScene, g_PictureUndefined);
    g_PictureUndefined = false;
    if (s >= kFarmHorseSceneries) return;
    if (GetWeeklyNoticeFlag(kNoticeFlag)) g_ImageCache.DrawImage(kFlagDecoration + int32_t(s), 520, 0, 4, this, 0);
    const Rect paddock = GetFarmStableRect(s);
    const Point spot = FarmHorseSpot(s, 0);
    const int32_t px = paddock.x + spot.x, py = paddock.y + spot.y;
    if (GetWeeklyNoticeFlag(kPaddockNoticeA)) g_ImageCache.DrawImage(kPaddockDecorationsA[kDecorationKind[s]], px, py, 4, this, 0);
    if (GetWeeklyNoticeFlag(kPaddockNoticeB)) g_ImageCache.DrawImage(kPaddockDecorationsB[kDecorationKind[s]], px, py, 4, this, 0);
    if (GetWeeklyNoticeFlag(kCornerNotice)) {
        if (s == 3) g_ImageCache.DrawImage(kCornerDecoration, 552, 40, 4, this, 0);
        if (s == 5) g_ImageCache.DrawImage(kCornerDecoration, 268, 72, 4, this, 0);
    }
}

void HomeScreen::OnTick(Event& e)
{
    // Money paid or received in an event or a screen over the home screen shows on the bar at
    // once, whichever path moved it.
    if (datePanel && datePanel->drawnMoney != GetMoney() && !IsAutoAdvanceActive()) RedrawMoneyBar();
    TickChildPanels(*this, e);
    if (ticker) ticker->OnTick(e);
    PlayAmbientSounds(1);
}

void ShowHomeScreen(int slideIn, int eventIndex)
{
    const bool autoAdvance = IsAutoAdvanceActive();
    if (autoAdvance) g_Screen.BeginEndUpdate(0);
    HideBackdropWindow();
    if (!g_HomeScreen.IsOnScreen()) {
        g_HomeScreen.Build(slideIn, eventIndex);
        RaiseAutoAdvancePanel();
    }
    if (autoAdvance) g_Screen.BeginEndUpdate(1);
}

void RedrawHomeScreen(int repaint, int)
{
    if (!g_HomeScreen.IsOnScreen()) return;
    ScreenUpdate update;
    if (repaint) {
        g_HomeScreen.Redraw();
        return;
    }
    for (uint32_t k = 0; k < kFarmHorseIconSlots; ++k) {
        if (g_HomeScreen.mareIcons[k]) g_HomeScreen.mareIcons[k]->Redraw();
        if (g_HomeScreen.foalIcons[k]) g_HomeScreen.foalIcons[k]->Redraw();
    }
}

void CloseHomeScreenToBackdrop(int keepPicture, int animate)
{
    if (!g_HomeScreen.IsOnScreen()) return;
    if (keepPicture) {
        {
            ScreenUpdate update;
            // During auto-advance the screen may not show what the home screen holds: the
            // backdrop is copied from its picture, which covers the backdrop's new picture whole.
            const bool fromHome = IsAutoAdvanceActive();
            const WindowDib& home = g_HomeScreen.dib;
            if (fromHome && home.pixels && home.width == 800 && home.height == 600 && g_HomeScreen.w == 800 &&
                g_HomeScreen.h == 600) {
                UnclearedWindowPictures uncleared;
                ShowBackdropWindow();
            } else {
                ShowBackdropWindow();
            }
            const Rect all(0, 0, 800, 600);
            BlitWindowRect(fromHome ? &g_HomeScreen : nullptr, all, &g_BackdropWindow, all, 1);
        }
        // Outside the update, so that the panel's date panel is seen sliding in.
        if (IsAutoAdvanceActive()) {
            OpenAutoAdvancePanel();
            RaiseAutoAdvancePanel();
        }
    }
    g_HomeScreen.CloseAndClear(!animate);
}
