/*
 * Runs the paddock page: a column of runner buttons with hints, the animated view of the current
 * runner, and two sound channels. Showing the page opens the view and builds the list before the
 * base puts the window up; closing lets the base take the window down first and then releases
 * both. Ticks advance the animation, track the hint and restart the state sound once it has ended.
 * A click on a button changes the current runner, redraws the view and brings up the remark. The
 * selection byte and the animation counter are the state these paths share.
 */
#include "race_week/paddock_page.h"

#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "race/runner_field.h"
#include "race_view/race_scene.h"
#include "race_week/paddock_comments.h"
#include "race_week/race_day_state.h"
#include "ui/screen_update.h"

namespace {

constexpr int kStateChannel = 3, kHorseSoundChannel = 4;
constexpr int kFadeMs = 500;
constexpr int32_t kListX = 648, kListY = 98, kRowWidth = 50, kRowHeight = 16;
constexpr int32_t kPlayerHintColour = 0x6800, kHintColour = 1057;
constexpr uint32_t kTicksPerFrame = 3, kTickWrap = 400;

// The buttons and hint texts are arrays of 18, so loops over them must be bounded by this clamped
// count and not by RunnerCount.
uint32_t PaddockRunnerCount() { return RunnerField::data.RunnerCount < kPaddockListRows ? RunnerField::data.RunnerCount : kPaddockListRows; }

// Fades the channels out and closes them once silent (or when the player presses the right
// button to hurry on).
void FadeOutPaddockChannels(std::initializer_list<int> channels)
{
    for (int c : channels) g_AudioSystem.StopSound(c, kFadeMs, 0);
    // The caller waits here, so a change of runner or the rest of a Show or Close is held back
    // until the fade has ended.
    for (;;) {
        bool playing = false;
        for (int c : channels) playing = playing || g_AudioSystem.IsSoundPlaying(c);
        if (!playing || IsRightButtonDown()) break;
    }
    for (int c : channels) g_AudioSystem.StopSound(c, 0, 1);
}

}  // namespace

void StopPaddockSounds() { FadeOutPaddockChannels({kHorseSoundChannel, kStateChannel}); }

void PlayPaddockStateSound(uint32_t runner)
{
    FadeOutPaddockChannels({kStateChannel});
    const uint32_t state = RunnerField::data.GateClasses[ClampRunnerIndex(runner)];
    // States 0 and 4 both fall through to 96, and so would a value out of range.
    const int wave = state == 1 ? 94 : (state == 2 || state == 3) ? 95 : 96;
    g_AudioSystem.PlaySound(wave, 0, kStateChannel, 1);
}

// ---- The runner buttons ------------------------------------------------------------------------------

RunnerButton::RunnerButton(uint32_t runner, uint32_t bracket)
    : PictureButton(uint16_t(kRunnerButtonFirstId + runner), PaddockPage::RunnerRow(runner), 1772 + int32_t(bracket & 7),
                    1783 + int32_t(bracket & 7), 0xFFFF),
      numberPicture(5661 + int32_t(runner))
{
}

void RunnerButton::DrawState(int pressed)
{
    // A disabled button paints nothing, not even its bracket picture.
    if (!(flags & kControlEnabled)) return;
    PictureButton::DrawState(pressed);
    const int32_t shift = pressed ? 1 : 0;
    // The number starts (50 - 16) / 2 = 17 pixels in, or at 18 and one pixel lower while pressed.
    g_ImageCache.DrawImage(numberPicture, (kRowWidth - 16) / 2 + shift, shift, 4, this, 0);
}

// ---- The page ---------------------------------------------------------------------------------------

PaddockPage::~PaddockPage()
{
    DeleteRunnerList();
    view_.Close();
}

Rect PaddockPage::RunnerRow(uint32_t runner) { return Rect(kListX, kListY + kRowHeight * int32_t(runner), kRowWidth, kRowHeight); }

void PaddockPage::SetCurrentRunner(uint32_t runner)
{
    if (runner >= PaddockRunnerCount()) runner = 0;
    // Bit 0 is the clicked flag and must survive; the runner sits in the bits above it. Runner 5
    // after a click gives 5 << 1 | 1 = 11, and the highest row, 17, still fits the byte as 35.
    selection_ = uint8_t((selection_ & 1) | runner << 1);
}

void PaddockPage::CreateRunnerList()
{
    const RunnerFieldData& d = RunnerField::data;
    for (uint32_t i = 0; i < PaddockRunnerCount(); ++i) {
        // The slot is overwritten without a look at what it held, so the old list has to be
        // deleted first, as Show does.
        buttons_[i] = new RunnerButton(i, d.Brackets[i]);
        AddChild(buttons_[i]);
        FormatToBuffer(hintTexts_[i], "%-18s", g_GameRunnerField.GetRunnerName(i));
        const Rect r = RunnerRow(i);
        HintItemSource item;
        item.x = r.x, item.y = r.y, item.w = r.w, item.h = r.h;
        item.text = hintTexts_[i];
        item.colour = RunnerField::Card(i).HasFlag(kIsPlayerRunner) ? kPlayerHintColour : kHintColour;
        hint_.AddItem(item);
    }
    if (PaddockRunnerCount() > 0) {
        hint_.Attach(this);
        hintAttached_ = true;
    }
}

void PaddockPage::DeleteRunnerList()
{
    for (RunnerButton*& b : buttons_) {
        if (!b) continue;
        // The button leaves the page's children before it is deleted, and its slot is nulled, so
        // Show, Close and the destructor can each run this without deleting a button twice.
        RemoveChild(b);
        delete b;
        b = nullptr;
    }
    if (hintAttached_) hint_.Detach();
    hintAttached_ = false;
}

void PaddockPage::Show()
{
    // The page base puts the window on screen through this same operation.
    if (showing_) return RaceDayPage::Show();
    if (IsOnScreen()) return;
    showing_ = true;
    // The view has to be open before the base shows the window, because Draw leaves out a view
    // that is not open.
    view_.Open();
    Busy = 0;
    animation_ = tick_ = 0;
    selection_ = 0;
    DeleteRunnerList();
    CreateRunnerList();
    RaceDayPage::Show();
    showing_ = false;
    StopPaddockSounds();
    PlayPaddockStateSound(CurrentRunner());
}

void PaddockPage::Close()
{
    // A Close arriving while the base is closing goes straight to the base, so the teardown below
    // runs once.
    if (closing_) return RaceDayPage::Close();
    if (!IsOnScreen() && !IsCreated()) return;
    closing_ = true;
    if (hintAttached_) hint_.Hide();
    RaceDayPage::Close();
    closing_ = false;
    StopPaddockSounds();
    DeleteRunnerList();
    view_.Close();
}

void PaddockPage::DrawView(int soundsAllowed) { view_.DrawFrame(this, CurrentRunner(), animation_, soundsAllowed); }

void PaddockPage::Draw()
{
    ScreenUpdate update;
    g_PictureArchive6.DrawPicture(GetPaddockDayPicture(), 0, 0, 0, this);
    g_ImageCache.DrawImage(1770, 321, 0, 4, this, 1);
    g_ImageCache.DrawImage(1770, 586, 0, 4, this, 1);
    const int32_t n = int32_t(PaddockRunnerCount());
    g_ImageCache.DrawImage(1780, 641, 82, 0, this, 1);
    // The frame's top piece is at 82, one 16-pixel piece follows per runner, and the bottom closes
    // it: with 18 runners the rows run from 98 to 370 and the bottom is at 386.
    for (int32_t k = 1; k <= n; ++k) g_ImageCache.DrawImage(1781, 641, 82 + 16 * k, 0, this, 1);
    g_ImageCache.DrawImage(1782, 641, 98 + 16 * n, 0, this, 1);
    DrawRaceDayRaceLine(this);
    DrawRaceDayDateLine(this);
    // A repaint shows the current frame again without advancing the animation or starting a horse
    // sound.
    if (view_.IsOpen()) DrawView(0);
}

void PaddockPage::OnTick(Event& e)
{
    if (Busy) return;
    if (!g_AudioSystem.IsSoundPlaying(kStateChannel)) PlayPaddockStateSound(CurrentRunner());
    RaceDayPage::OnTick(e);
    if (tick_ % kTicksPerFrame == 0) {
        ++animation_;
        DrawView(1);
    }
    if (hintAttached_) {
        if (DisplayContext* dc = g_App.FindDisplayContext(osWindow)) {
            Point cursor;
            dc->GetMousePoint(cursor);
            // The hint's items were given in page coordinates, so the window's origin is taken off
            // the cursor.
            hint_.Track(Point(cursor.x - x, cursor.y - y));
        }
    }
    tick_ = (tick_ + 1) % kTickWrap;
}

void PaddockPage::OnNotify(Event& e)
{
    if (e.type == EventButton1) {
        if (hintAttached_) hint_.Hide();
        const uint32_t id = uint32_t(e.result & 0x0FFF);
        if (id >= kRunnerButtonFirstId && id < kRunnerButtonFirstId + PaddockRunnerCount()) {
            const uint32_t runner = id - kRunnerButtonFirstId;
            selection_ |= 1;
            StopPaddockSounds();
            // A click on the runner already shown leaves its walk uninterrupted. For another one
            // the view is redrawn at once, so the new horse is on the page before its remark is
            // said.
            if (runner != CurrentRunner()) {
                SetCurrentRunner(runner);
                animation_ = tick_ = 0;
                DrawView(0);
            }
            SayPaddockComment(runner);
            PlayPaddockStateSound(runner);
        }
    } else if (e.type == EventButton2) {
        if (hintAttached_) hint_.Hide();
    }
    RaceDayPage::OnNotify(e);
}
