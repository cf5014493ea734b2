// The home screen standing in until its panels and commands are built: a full-screen window
// with farm 41's scene, the date and the money. A click ends the week with 0.
#include "game/home_screen.h"

#include "database/calendar.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/stand_ins.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "game/auto_advance.h"
#include "game/title_flow.h"
#include "ui/ambient_sounds.h"
#include "ui/farm_scene.h"
#include "ui/modal_loop.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

// The one shared instance: ShowHomeScreen builds it, CloseHomeScreenToBackdrop closes it, and
// RunHomeTurn reads its selections after the modal loop ends.
HomeScreen g_HomeScreen;

namespace {
constexpr int32_t kDateX = 16, kDateY = 12, kMoneyY = 34;
constexpr int32_t kBarWidth = 260, kBarHeight = 48;
constexpr int32_t kTextColour = 0x7FFF, kShadowColour = 0x0000, kBarColour = 0x0842;
}  // namespace

// An existing window is left alone, so a second call neither creates it again nor resets the three
// selections below to their defaults.
void HomeScreen::Build(int, int eventIndex)
{
    if (IsOnScreen()) return;
    RecordStandInCall("HomeScreen::Build", eventIndex);
    Create(g_MainWindowHandle, kHomeScreenId, 0xB000, 0, 0, 800, 600, 0);
    SelectedFarm = 98;
    SelectedTrainer = 222;
    SelectedOwner = 238;
    Show();
}

void HomeScreen::CloseAndClear(int)
{
    if (IsOnScreen()) Close();
}

void HomeScreen::PinMoneyPanel() { RecordStandInCall("HomeScreen::PinMoneyPanel"); }

void HomeScreen::RedrawMoneyBar()
{
    if (!IsOnScreen()) return;
    ScreenUpdate update;
    DrawDateAndMoney();
}

void HomeScreen::DrawDateAndMoney()
{
    char text[64];
    // The bar spans x 8 to 268 and y 6 to 54, which takes in both text lines at y 12 and 34. It is
    // blended before the text, or it would tint the letters.
    BlendFill(kDateX - 8, kDateY - 6, kBarWidth, kBarHeight, kBarColour, 10);
    // Year, month and week are counted from zero, so one is added to each for display: month 0
    // reads as 1.
    FormatToBuffer(text, "%u年目　%u月　第%u週", GetGameYear() + 1, GetCurrentMonth() + 1, GetCurrentWeekOfMonth() + 1);
    DrawShadowedText(this, kDateX, kDateY, text, kTextColour, kShadowColour);
    FormatToBuffer(text, "所持金　%u万円", GetMoney());
    DrawShadowedText(this, kDateX, kMoneyY, text, kTextColour, kShadowColour);
}

void HomeScreen::Draw()
{
    ScreenUpdate update;
    // The scene comes first, because the bar blends with what is already drawn beneath it.
    DrawFarmScene(this, kPlayerFarm);
    DrawDateAndMoney();
}

void HomeScreen::OnNotify(Event& e)
{
    if (e.type == EventButton1) g_ModalResult = 0;
}

void HomeScreen::OnTick(Event&) { PlayAmbientSounds(1); }

void ShowHomeScreen(int slideIn, int eventIndex)
{
    if (IsAutoAdvanceActive()) g_Screen.BeginEndUpdate(0);
    HideBackdropWindow();
    if (!g_HomeScreen.IsOnScreen()) {
        g_HomeScreen.Build(slideIn, eventIndex);
        // The new window fills the screen, so the auto-advance panel is raised after it is built.
        RaiseAutoAdvancePanel();
    }
    if (IsAutoAdvanceActive()) g_Screen.BeginEndUpdate(1);
}

void CloseHomeScreenToBackdrop(int keepPicture, int animate)
{
    if (!g_HomeScreen.IsOnScreen()) return;
    // The picture is copied to the backdrop while the home screen still exists, which is why the
    // close comes last.
    if (keepPicture) {
        ScreenUpdate update;
        ShowBackdropWindow();
        const Rect all(0, 0, 800, 600);
        // During auto-advance the screen may not show what the home screen holds.
        BlitWindowRect(IsAutoAdvanceActive() ? &g_HomeScreen : nullptr, all, &g_BackdropWindow, all, 1);
        if (IsAutoAdvanceActive()) RaiseAutoAdvancePanel();
    }
    g_HomeScreen.CloseAndClear(!animate);
}
