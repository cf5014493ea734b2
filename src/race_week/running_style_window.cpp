/*
 * Lets the player choose a running style 0..3 for each of their own runners in a modal window,
 * with a mark for how well the jockey suits the style and a bar of the styles across the whole
 * field. Show copies the field's styles into styles_ and lists the player's runners in runners_,
 * which maps a row to a runner index. Clicks change only the copy and redraw the row and the bar;
 * OK writes the listed runners back to RunnerField, and cancel leaves it as it was.
 * RunRunningStyleWindow drives it all: an optional explanation, the modal loop, then the closing.
 */
#include "race_week/running_style_window.h"

#include <algorithm>

#include "database/jockeys.h"
#include "database/race_horses.h"
#include "events/event_manager.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "framework/text_renderer.h"
#include "ui/buttons.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kRswStyle = 0xA000;
constexpr int32_t kRswWidth = 416, kRswRowStep = 24, kRswFirstRowY = 40;
constexpr int32_t kRswButtonsX = 192, kRswButtonStep = 16, kRswJockeyX = 288, kRswMarkX = 360, kRswNameX = 32;
constexpr int32_t kRswBarX = 88, kRswBarWidth = 288, kRswBarTile = 16, kRswInk = 1057, kRswHighlight = 0x6800;
constexpr int32_t kRswEventGroup = 10, kRswEventIndex = 4, kRswYesNo = 5;

uint32_t RswHorse(uint32_t runner) { return g_GameRunnerField.GetHorseId(runner); }

}  // namespace

// The first row is part of the 144 pixels, so 0 and 1 runners give 144 and 3 give 192. The test
// for fewer than 2 also keeps listed - 1 from wrapping at 0.
int32_t RunningStyleWindowHeight(uint32_t listed) { return (listed < 2 ? 0 : 24 * int32_t(listed - 1)) + 144; }

// Each style weighs the three jockey abilities with weights that add up to 4, and the sum falls
// into grade 0 to 3. Abilities 60, 40, 90 give 180 + 40 = 220 for style 0, grade 1, but 60 + 120 =
// 180 for style 1, grade 0.
uint32_t RunningStyleFitGrade(uint32_t style, uint32_t a0, uint32_t a1, uint32_t a2)
{
    static constexpr uint32_t kWeights[4][3] = {{3, 1, 0}, {1, 3, 0}, {0, 3, 1}, {0, 1, 3}};
    const uint32_t* w = kWeights[style & 3];
    const uint32_t s = w[0] * a0 + w[1] * a1 + w[2] * a2;
    return s <= 203 ? 0 : s <= 403 ? 1 : s <= 763 ? 2 : 3;
}

// Finds the row and style under a point; *row and *style are untouched on a miss. Point (230, 70)
// lies in row 1 (64 to 80) and gives style (230 - 192) / 16 = 2. Rows are 24 apart but answer over
// 17 pixels, so y 57 to 63 hits nothing.
bool RunningStyleHit(int32_t x, int32_t y, uint32_t listed, uint32_t* row, uint32_t* style)
{
    if (x < kRswButtonsX || x > kRswButtonsX + 4 * kRswButtonStep - 1) return false;
    for (uint32_t j = 0; j < listed; ++j) {
        const int32_t top = kRswFirstRowY + kRswRowStep * int32_t(j);
        if (y < top || y > top + 16) continue;
        *row = j;
        *style = uint32_t(x - kRswButtonsX) / kRswButtonStep;
        return true;
    }
    return false;
}

// Whole pixels per runner, so the bar may end short of 288: 13 runners get 22 each, 286 in all. An
// empty field gives 0 instead of a division by zero.
int32_t RunningStyleBarUnit(uint32_t runners) { return runners ? kRswBarWidth / int32_t(runners) : 0; }

RunningStyleWindow::~RunningStyleWindow() { Close(); }

void RunningStyleWindow::Show()
{
    const RunnerFieldData& d = RunnerField::data;
    const uint32_t n = std::min<uint32_t>(d.RunnerCount, kMaxRunners);
    count_ = 0;
    // The whole field is copied, not just the player's runners, because the bar counts every
    // runner. The mask keeps each style a valid index into the four pictures and counts.
    for (uint32_t i = 0; i < kMaxRunners; ++i) styles_[i] = uint8_t(d.RunningStyles[i] & 3);
    for (uint32_t i = 0; i < n; ++i)
        if (RswHorse(i) < 10000 && IsPlayerHorse(RswHorse(i))) runners_[count_++] = uint8_t(i);
    // The extra height a moves the buttons down with the added rows, and the window stays centred
    // on y 300: 3 runners give h = 192, a = 48, a top of 204 and buttons at 148.
    const int32_t h = RunningStyleWindowHeight(count_), a = h - 144;
    Create(g_MainWindowHandle, kRunningStyleWindowId, kRswStyle, 192, 300 - h / 2, kRswWidth, h, 0xFFFF);
    SetTextColour(4, kRswInk, 0);
    ok_ = new PictureButton(kRunningStyleOkId, Rect(264, a + 100, 64, 32), 415, 416, 0xFFFF);
    cancel_ = new PictureButton(kRunningStyleCancelId, Rect(336, a + 100, 64, 32), 333, 334, 0xFFFF);
    AddChild(ok_);
    AddChild(cancel_);
    Window::Show();
}

// Runs both from RunRunningStyleWindow and from the destructor; the cleared pointers and the
// IsCreated test allow the second call.
void RunningStyleWindow::Close()
{
    for (PictureButton** b : {&ok_, &cancel_}) {
        if (!*b) continue;
        // The button leaves the child list before it is deleted, so that the window keeps no
        // pointer to freed memory.
        RemoveChild(*b);
        delete *b;
        *b = nullptr;
    }
    if (IsCreated()) Window::Close();
}

void RunningStyleWindow::DrawRow(uint32_t j)
{
    const uint32_t i = runners_[j];
    const int32_t y = kRswFirstRowY + kRswRowStep * int32_t(j);
    // All four plain buttons are drawn first to wipe out the former choice, then the chosen
    // style's picture goes on top.
    for (int32_t k = 0; k < 4; ++k) g_ImageCache.DrawImage(1175, kRswButtonsX + kRswButtonStep * k, y - 4, 0, this, 1);
    g_ImageCache.DrawImage(1171 + styles_[i], kRswButtonsX + kRswButtonStep * styles_[i], y - 4, 0, this, 1);
    const uint32_t jockey = RunnerField::data.JockeyIds[i];
    const uint32_t grade = RunningStyleFitGrade(styles_[i], GetJockeyAbility0(jockey), GetJockeyAbility1(jockey), GetJockeyAbility2(jockey));
    // The pictures run against the grade: grade 0 is 1170 and grade 3 is 1167. The mark is drawn
    // here because a new style can change the grade.
    g_ImageCache.DrawImage(int32_t(1170 - grade), kRswMarkX, y - 2, 4, this, 1);
    AddDirty(Rect(kRswButtonsX, y - 4, kRswWidth - kRswButtonsX, kRswRowStep));
}

void RunningStyleWindow::DrawFieldBar()
{
    const uint32_t n = std::min<uint32_t>(RunnerField::data.RunnerCount, kMaxRunners);
    const int32_t b = RunningStyleBarUnit(n), y = h - 74;
    uint32_t counts[4] = {};
    for (uint32_t i = 0; i < n; ++i) ++counts[styles_[i] & 3];
    const Rect saved = clip;
    int32_t start = kRswBarX;
    for (uint32_t s = 0; s < 4; ++s) {
        // With 16 runners b is 18, so a style with 4 of them gets 72 pixels; a style nobody has
        // gets neither segment nor label.
        const int32_t width = b * int32_t(counts[s]);
        if (width > 0) {
            // Tiles every 16 pixels, the last cut at the segment's end.
            SetClipRect(Rect(start, y, width, 8));
            for (int32_t x = start; x < start + width; x += kRswBarTile) g_ImageCache.DrawImage(int32_t(1801 + 2 * s), x, y, 0, this, 1);
            // The clip must be restored before the label, which sits 10 pixels down, outside the
            // 8-pixel strip.
            SetClipRect(saved);
            g_ImageCache.DrawImage(int32_t(1800 + 2 * s), start + width / 2 - 8, y + 10, 4, this, 1);
        }
        start += width;
    }
    AddDirty(Rect(kRswBarX - 8, y, kRswBarWidth + 16, 20));
}

void RunningStyleWindow::Draw()
{
    g_ImageCache.DrawImage(1797, 0, 0, 0, this, 1);
    g_ImageCache.DrawImage(1799, 0, h - 88, 0, this, 1);
    // One middle strip for each row after the first. With 3 runners they lie at 56 and 80 and meet
    // the bottom part at 192 - 88 = 104. Writing i + 1 < count_ keeps an empty list from wrapping.
    for (uint32_t i = 0; i + 1 < count_; ++i) g_ImageCache.DrawImage(1798, 0, 56 + 24 * int32_t(i), 0, this, 1);
    SetTextColour(4, kRswInk, 0);
    for (uint32_t j = 0; j < count_; ++j) {
        const uint32_t i = runners_[j];
        const int32_t y = kRswFirstRowY + kRswRowStep * int32_t(j);
        PrintAt(this, kRswNameX, y, "%s", RunnerField::Card(i).HorseName);
        PrintAt(this, kRswJockeyX, y, "%s", GetJockeyShortName(RunnerField::data.JockeyIds[i]));
        DrawRow(j);
    }
    DrawFieldBar();
}

void RunningStyleWindow::Highlight(const Rect* r)
{
    ScreenUpdate update;
    // Everything is drawn again to remove the previous frame, and the buttons follow because the
    // background goes over their area.
    Draw();
    if (ok_) ok_->Redraw();
    if (cancel_) cancel_->Redraw();
    if (r) {
        // Three one-pixel frames, each one pixel further out, make a thick border around the part:
        // the outermost of a 386 by 26 rectangle is 390 by 30.
        for (int32_t k = 0; k < 3; ++k) {
            const Rect o(r->x - k, r->y - k, r->w + 2 * k, r->h + 2 * k);
            FillRect(o.x, o.y, o.w, 1, 0, 0, kRswHighlight);
            FillRect(o.x, o.y + o.h - 1, o.w, 1, 0, 0, kRswHighlight);
            FillRect(o.x, o.y, 1, o.h, 0, 0, kRswHighlight);
            FillRect(o.x + o.w - 1, o.y, 1, o.h, 0, 0, kRswHighlight);
        }
    }
    AddDirty(Rect(0, 0, w, h));
}

void RunningStyleWindow::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    uint32_t row = 0, style = 0;
    if (RunningStyleHit(e.x, e.y, count_, &row, &style)) {
        WaitButtonsReleased(osWindow);
        ScreenUpdate update;
        // Only the window's copy changes here, which is why cancel has nothing to undo.
        styles_[runners_[row]] = uint8_t(style);
        DrawRow(row);
        DrawFieldBar();
        return;
    }
    switch (uint32_t(e.result & 0x0FFF)) {
        case kRunningStyleOkId:
            // Only the listed runners are written back; the other styles in the copy served the
            // bar alone.
            for (uint32_t j = 0; j < count_; ++j) RunnerField::data.RunningStyles[runners_[j]] = styles_[runners_[j]];
            g_ModalResult = kRunningStyleOkResult;
            return;
        case kRunningStyleCancelId: g_ModalCancel = 1; return;
        // A press on neither a style nor one of the two buttons drags the window.
        default: DragMove(); return;
    }
}

void RunRunningStyleWindow()
{
    bool explain = false;
    if (!g_EventManager.IsEventDone(kRswEventGroup, kRswEventIndex)) {
        g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, g_MainWindowHandle);
        explain = g_MessageWindow.Ask(GetMessageText(msg::kRunningStyleExplainAsk), kRswYesNo, 1) == 1;
        if (!explain) {
            // Declining also marks the event as done, so the question is not asked the next time.
            g_EventManager.SetEventDone(kRswEventGroup, kRswEventIndex, 1);
            g_MessageWindow.Close();
        }
    }
    RunningStyleWindow window;
    {
        // The inner block ends this update before the explanation and the modal loop begin.
        ScreenUpdate update;
        window.Show();
    }
    if (explain) {
        const int32_t h = window.h;
        // The last two parts are measured from the window's height, since the bar and the buttons
        // move down with the number of rows; the first three frame the first row.
        const struct {
            Rect r;
            uint32_t message;
        } parts[] = {{Rect(16, 36, 386, 26), msg::kRunningStyleExplainRows}, {Rect(190, 36, 68, 26), msg::kRunningStyleExplainStyles},
                     {Rect(286, 36, 100, 26), msg::kRunningStyleExplainJockey}, {Rect(36, h - 80, 346, 30), msg::kRunningStyleExplainBar},
                     {Rect(260, h - 50, 144, 40), msg::kRunningStyleExplainButtons}};
        do {
            window.Highlight(nullptr);
            g_MessageWindow.Say(GetMessageText(msg::kRunningStyleExplainWindow), 1, 1);
            for (const auto& p : parts) {
                window.Highlight(&p.r);
                g_MessageWindow.Say(GetMessageText(p.message), 1, 1);
            }
            window.Highlight(nullptr);
        } while (g_MessageWindow.Ask(GetMessageText(msg::kRunningStyleExplainAgainAsk), kRswYesNo, 1) == 1);
        g_MessageWindow.Close();
        // The event is marked only after the player stops asking for a repeat; on this path the
        // message window stayed open since the first question.
        g_EventManager.SetEventDone(kRswEventGroup, kRswEventIndex, 1);
    }
    ModalLoop::Run(g_MainWindowHandle);
    ScreenUpdate update;
    window.Close();
}
