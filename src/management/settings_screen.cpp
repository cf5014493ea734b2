/*
 * Shows the game's options as rows of click boxes and puts each click into effect at once. Opening
 * fills two copies from ReadSettings: shown follows the clicks and decides where the marks are
 * drawn, while saved stays untouched. A press is turned into a region number, the region into a
 * value in shown, and shown is then written to the game and redrawn. OK has nothing left to store
 * and just ends the modal loop; cancel and the right button first write saved back through
 * Restore.
 */
#include "management/settings_screen.h"

#include "database/calendar.h"
#include "database/game_state.h"
#include "events/help_messages.h"
#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "management/dim_backdrop.h"
#include "management/player_menus.h"
#include "ui/buttons.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kSettingsId = 2002, kSettingsBackdropId = 2003;
constexpr int32_t kSettingsBackground = 1736, kSettingsMark = 743, kSettingsClick = 34;
const Rect kSettingsArea{180, 164, 440, 356};
constexpr int32_t kSettingsOkFrames[] = {4258, 4259, 4260, 4261, 4262, 4263, 4264, 4265, 4266, 4267, 4257, -1};
constexpr int32_t kSettingsCancelFrames[] = {4269, 4270, 4271, 4272, 4273, 4274, 4275, 4276, 4277, 4278, 4268, -1};
// The first region of each row and its box y; rows 0..4 have two boxes (on, off).
constexpr int32_t kRowFirst[kSettingsOptions + 1] = {0, 2, 4, 6, 8, 10, 13, 17, 21};
constexpr int32_t kRowY[kSettingsOptions] = {16, 48, 80, 112, 144, 176, 228, 260};

// Regions are numbered through the rows without gaps, so the first row whose successor starts
// beyond the region holds it: region 11 is not below kRowFirst[5] = 10 but is below kRowFirst[6] =
// 13, which gives row 5. Numbers from 21 up give -1. A negative number would land in row 0, which
// is why SettingsRegionRect tests for it first.
int32_t RowOfRegion(int32_t region)
{
    for (int32_t row = 0; row < int32_t(kSettingsOptions); ++row)
        if (region < kRowFirst[row + 1]) return row;
    return -1;
}

void PlaySeasonMusic() { g_AudioSystem.PlayBgm(int(GetCurrentSeason()), 1, 0); }

// Every option but the music stored.
void StoreOtherOptions(const SettingsValues& s)
{
    // The music is left to the callers, because changing it also means starting or stopping the
    // tune, and that depends on what was on before.
    SetSoundEffectsOn(int(s.v[1]));
    SetWindowAnimationOn(int(s.v[2]));
    SetRacePreviewOn(int(s.v[3]));
    SetMonthlyReportOn(int(s.v[4]));
    SetNewspaperMode(s.v[5]);
    SetOwnRaceCoverage(s.v[6]);
    SetOtherRaceCoverage(s.v[7]);
}

// The box region showing a row's value: on is the first box, off the second.
int32_t RegionOfValue(int32_t row, uint32_t value)
{
    // An on/off row counts backwards, with 1 in its first box: row 3 holding 0 gives region 6 + 1
    // = 7. The other rows add the value itself.
    if (row < 5) return kRowFirst[row] + (value ? 0 : 1);
    return kRowFirst[row] + int32_t(value);
}

}  // namespace

SettingsValues ReadSettings()
{
    SettingsValues s;
    s.v[0] = IsMusicOn() ? 1 : 0;
    s.v[1] = IsSoundEffectsOn() ? 1 : 0;
    s.v[2] = IsWindowAnimationOn() ? 1 : 0;
    s.v[3] = IsRacePreviewOn() ? 1 : 0;
    s.v[4] = IsMonthlyReportOn() ? 1 : 0;
    s.v[5] = GetNewspaperMode();
    s.v[6] = GetOwnRaceCoverage();
    s.v[7] = GetOtherRaceCoverage();
    return s;
}

Rect SettingsRegionRect(int32_t region)
{
    const int32_t row = region >= 0 ? RowOfRegion(region) : -1;
    if (row < 0) return Rect();
    // Boxes in a row are 80 pixels apart: region 14 is the second box of row 6, so x = 112 + 80 =
    // 192 and y = 228.
    return Rect(112 + 80 * (region - kRowFirst[row]), kRowY[row], 68, 16);
}

int32_t SettingsRegionAt(const Point& p)
{
    for (int32_t r = 0; r < kSettingsRegions; ++r)
        if (PointInRect(p, SettingsRegionRect(r))) return r;
    return -1;
}

void ApplySettingsRegion(SettingsValues& s, int32_t region)
{
    const int32_t row = RowOfRegion(region);
    if (row < 0) return;
    const uint32_t index = uint32_t(region - kRowFirst[row]);
    // Must stay the inverse of RegionOfValue, or the mark would miss the clicked box. Region 7
    // stores 0 in row 3; region 12 stores 2 in row 5.
    s.v[row] = row < 5 ? (index == 0 ? 1u : 0u) : index;
}

// ---- The window ------------------------------------------------------------------------------------------

SettingsWindow::~SettingsWindow() { SettingsWindow::Close(); }

void SettingsWindow::Open()
{
    if (style & kStyleShown) return;
    Create(g_MainWindowHandle, kSettingsId, 0xA088, kSettingsArea.x, kSettingsArea.y, kSettingsArea.w, kSettingsArea.h,
           0xFFFF);
    okButton = new AnimatedButton(kSettingsOk, Rect(280, 279, 64, 64), Rect(0, 0, 64, 64), 0xFFFF, 1, kSettingsOkFrames, -1);
    cancelButton =
        new AnimatedButton(kSettingsCancel, Rect(360, 279, 64, 64), Rect(0, 0, 64, 64), 0xFFFF, 1, kSettingsCancelFrames, -1);
    AddChild(okButton);
    AddChild(cancelButton);
    saved = shown = ReadSettings();
    Window::Show();
}

void SettingsWindow::Close()
{
    // The buttons are released even if the window is not shown, and their pointers cleared, so the
    // destructor can call this again after RunSettingsScreen has closed the window.
    if (style & kStyleShown) Window::Close();
    for (AnimatedButton** b : {&okButton, &cancelButton}) {
        if (!*b) continue;
        RemoveChild(*b);
        delete *b;
        *b = nullptr;
    }
}

void SettingsWindow::DrawMarks()
{
    g_ImageCache.DrawImage(kSettingsBackground, 0, 0, 4, this, 1);
    for (int32_t row = 0; row < int32_t(kSettingsOptions); ++row) {
        const Rect box = SettingsRegionRect(RegionOfValue(row, shown.v[row]));
        g_ImageCache.DrawImage(kSettingsMark, box.x, box.y, 4, this, 1);
    }
}

void SettingsWindow::Draw()
{
    ScreenUpdate update;
    DrawMarks();
    CaptureButtonBackgrounds(*this);
}

void SettingsWindow::OnTick(Event& e) { TickButtons(*this, e); }

void SettingsWindow::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    if (e.result == kSettingsOk) {
        g_ModalCancel = 1;
        return;
    }
    if (e.result == kSettingsCancel) {
        Restore();
        g_ModalCancel = 1;
        return;
    }
    const int32_t region = SettingsRegionAt(Point(e.x, e.y));
    if (region >= 0) {
        const bool musicWasOn = shown.v[0] != 0;
        ApplySettingsRegion(shown, region);
        // Each option stored at once; switching the music on starts the season's music.
        SetMusicOn(int(shown.v[0]));
        if (region == 0) PlaySeasonMusic();
        else if (region == 1 && musicWasOn) g_AudioSystem.StopBgm(0);
        StoreOtherOptions(shown);
        {
            ScreenUpdate update;
            // The background is repainted only down to y 280, which covers the last row of boxes
            // (260 + 16 = 276) but stays off the buttons below. The clip is then widened again to
            // take in the whole window.
            SetClipRect(Rect(0, 0, 440, 280));
            DrawMarks();
            SetClipRect(Rect(0, 0, 440, 358));
        }
        // Asked after the options are stored, so the click that turns sound effects on is heard
        // and the one that turns them off is silent.
        if (IsSoundEffectsOn()) PlaySoundEffect(kSettingsClick, 0);
    }
    // A press anywhere but on the buttons may move the window.
    DragMove();
}

int SettingsWindow::OnButton2(Event&)
{
    Restore();
    g_ModalCancel = 1;
    return 1;
}

void SettingsWindow::Restore()
{
    // The music as it was: started again when it was on and nothing plays, stopped when off.
    SetMusicOn(int(saved.v[0]));
    if (saved.v[0]) {
        // A tune that is still playing is left to run on instead of being started over.
        if (!g_AudioSystem.IsBgmPlaying()) PlaySeasonMusic();
    } else {
        g_AudioSystem.StopBgm(0);
    }
    StoreOtherOptions(saved);
    shown = saved;
}

void RunSettingsScreen()
{
    ShowSettingsFirstVisitHelp();
    DimBackdrop backdrop;
    backdrop.Open(kSettingsBackdropId);
    SettingsWindow window;
    window.Open();
    // Returns once a handler has set g_ModalCancel; the result is already in the game's options,
    // so nothing is read back from the window.
    ModalLoop::Run(g_MainWindowHandle);
    window.Close();
    backdrop.Close();
}
