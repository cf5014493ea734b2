/*
 * Lets the player pick a trial's runner and running style, then turns that pick into entrant 0.
 * The choice lives in hall.trial as runnerMode (0 none, 1 own horse, 2 substitute) with
 * substituteTitle, while hall.trialRunnerRow is just the row marked so far. A click marks a row,
 * the confirm button moves the mark into the run, and leaving the page builds the entrant. While a
 * title serves as substitute it is out of the held list, so confirm and reset have to put it back
 * when it is replaced.
 */
#include "race_hall/trial_runner_page.h"

#include <algorithm>
#include <cstring>

#include "database/enum_texts.h"
#include "database/race_calendar.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/random.h"
#include "framework/text_renderer.h"
#include "race/race_descriptor.h"
#include "race_hall/entrant_pages.h"
#include "race_hall/race_hall.h"
#include "race_hall/trial_titles.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/panel_drawing.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr const char* kNoRunnerName = "－－－－－－－－－－－－－";
constexpr int32_t kRunnerRowsX = 152, kRunnerRowsY = 168, kRunnerRowW = 176, kRunnerRowStep = 24;
constexpr int32_t kStyleMarksX = 384, kStyleMarksY = 360;

// The list row shows the own horse with its mark; the chosen runner's name goes without it, so
// that the longest name fits the chosen runner's box.
const char* OwnRunnerName()
{
    return g_HallEntrants.count ? g_HallEntrants.records[0].card.GetMarkedName() : kNoRunnerName;
}

const char* OwnChosenName() { return g_HallEntrants.count ? g_HallEntrants.records[0].card.HorseName : kNoRunnerName; }

// The enabled state is stored even before the screen exists; just the drawing waits for it.
void SetRunnerButton(RaceHallScreen& hall, uint16_t id, bool on)
{
    if (PictureButton* b = hall.FindButton(id)) {
        b->enabled = on;
        if (hall.IsCreated()) b->DrawState(0);
    }
}

// A substitute's title goes back among the held ones when the substitute is given up.
void ReturnSubstituteTitle(TrialRun& run)
{
    // Has to run while runnerMode still says 2: once the mode is changed, the title would no
    // longer be returned and would be lost.
    if (run.runnerMode == 2) run.PushHeldTitle(run.substituteTitle);
}

// After a confirm or a reset: no row marked, nothing to confirm, a reset only while a runner is
// chosen, and the runner's parts drawn again.
void SettleRunnerChoice(RaceHallScreen& hall)
{
    // The row is cleared before the drawing below, since DrawRunnerChoices reads it for the
    // highlight.
    hall.trialRunnerRow = kTrialNoRunnerRow;
    SetRunnerButton(hall, kHallConfirmRunnerButton, false);
    SetRunnerButton(hall, kHallResetRunnerButton, hall.trial.runnerMode != 0);
    DrawChosenRunner(hall);
    DrawRunnerChoices(hall);
    DrawRunningStyle(hall);
}

}  // namespace

void DecideTrialRunningStyle(TrialRun& run)
{
    // The 20 % draw is made for levels 20..48 alone; other levels use up no random number here.
    const bool locked = run.level == 14 || (run.level >= 20 && run.level <= 48 && RandomChance(20));
    if (!locked) {
        run.styleSelectable = 1;
        return;
    }
    run.styleSelectable = 0;
    // Styles 0 and 1 become 2 or 3, and 2 and 3 become 0 or 1, each with even odds, so a locked
    // style is never the one passed in.
    if (run.runningStyle <= 1) run.runningStyle = RandomChance(50) ? 2 : 3;
    else run.runningStyle = RandomChance(50) ? 0 : 1;
}

void PrepareTrialRunnerChoice(RaceHallScreen& hallScreen)
{
    RaceHallScreen* hall = &hallScreen;
    TrialRun& run = hall->trial;
    run.runnerMode = 0;
    // Taken from run.horse, since entrant 0 may still hold a substitute built for an earlier race.
    // It must be set before the next call, which may flip it.
    run.runningStyle = int32_t(run.horse.card.GetDefaultStyle());
    DecideTrialRunningStyle(run);
    hall->trialRunnerRow = kTrialNoRunnerRow;
}

// Row 0 is the own horse and held title i sits on row i + 1, so three held titles give four rows.
int32_t CountRunnerChoices(const TrialRun& run) { return run.heldCount + 1; }

// With no runner chosen this still gives the own horse's name, so the callers here test runnerMode
// first.
const char* GetChosenRunnerName(const RaceHallScreen& hall)
{
    if (hall.trial.runnerMode == 2) return GetTrialTitleText(hall.trial.substituteTitle);
    return OwnChosenName();
}

int32_t HitRunnerChoice(const RaceHallScreen& hall, const Point& at)
{
    for (int32_t k = 0; k < CountRunnerChoices(hall.trial); ++k) {
        // Rows are 16 pixels high in steps of 24, so row 2 covers y 216..231 and a click in the
        // gap below it hits nothing.
        const int32_t y = kRunnerRowsY + kRunnerRowStep * k;
        if (at.x >= kRunnerRowsX && at.x < kRunnerRowsX + kRunnerRowW && at.y >= y && at.y < y + 16) return k;
    }
    return -1;
}

uint32_t HitRunningStyle(const RaceHallScreen& hall, const Point& at)
{
    // A locked style or no runner reads as a miss, which keeps the click handler from changing the
    // style.
    if (!hall.trial.styleSelectable || hall.trial.runnerMode == 0) return kTrialNoStyleMark;
    for (uint32_t k = 0; k < 4; ++k) {
        const int32_t x = kStyleMarksX + 16 * int32_t(k);
        if (at.x >= x && at.x < x + 16 && at.y >= kStyleMarksY && at.y < kStyleMarksY + 16) return k;
    }
    return kTrialNoStyleMark;
}

void ToggleRunnerSelection(RaceHallScreen& hall, uint32_t row)
{
    if (row > 5) return;
    // A second click on the marked row takes the mark away.
    hall.trialRunnerRow = hall.trialRunnerRow == row ? kTrialNoRunnerRow : uint8_t(row);
}

void ConfirmTrialRunner(RaceHallScreen& hall)
{
    const uint32_t s = hall.trialRunnerRow;
    TrialRun& run = hall.trial;
    if (s == kTrialNoRunnerRow || int32_t(s) >= CountRunnerChoices(run)) return;
    if (run.runnerMode != 0) {
        char text[256];
        FormatToBuffer(text, GetMessageText(msg::kTrialChangeRunnerAsk), GetChosenRunnerName(hall));
        // Declining leaves the run and the marked row as they were, so the player can confirm
        // again.
        if (!AskMessage(SpecialPersonToPersonId(run.speaker), text, 5, g_MainWindowHandle)) return;
    }
    if (s == 0) {
        ReturnSubstituteTitle(run);
        run.runnerMode = 1;
    } else {
        const int32_t old = run.substituteTitle;
        const bool hadSubstitute = run.runnerMode == 2;
        // The new title leaves the held list before the old one returns, so slot s - 1 still means
        // the row the player marked and the list never needs an extra place. With 3 and 8 held and
        // 12 running, row 2 makes 8 the substitute and leaves 3 and 12 held.
        run.substituteTitle = run.GetHeldTitle(s - 1);
        run.RemoveHeldTitle(s - 1);
        if (hadSubstitute) run.PushHeldTitle(old);
        run.runnerMode = 2;
    }
    SettleRunnerChoice(hall);
}

void ResetTrialRunner(RaceHallScreen& hall)
{
    ReturnSubstituteTitle(hall.trial);
    hall.trial.runnerMode = 0;
    SettleRunnerChoice(hall);
}

void BuildTrialRunner(RaceHallScreen& hall)
{
    TrialRun& run = hall.trial;
    // Works on a copy: the title's changes below reach entrant 0 and leave run.horse as it was for
    // the next race.
    g_HallEntrants.records[0] = run.horse;
    if (run.runnerMode != 2) return;
    RunnerCard& card = g_HallEntrants.records[0].card;
    // The effect depends on the course, the going and the style, so the race must be set up and
    // the style final by now.
    ApplyTitleEffect(card, g_CustomRaceDescriptor, run.runningStyle, run.substituteTitle);
    card.SetHorseName(GetTrialTitleText(run.substituteTitle));
}

void FinishTrialRunnerPage(RaceHallScreen& hallScreen)
{
    RaceHallScreen* hall = &hallScreen;
    BuildTrialRunner(*hall);
    // Each call with a substitute counts another run, so call this once per race.
    if (hall->trial.runnerMode == 2) hall->trial.CountSubstituteRun();
}

// ---- Drawing --------------------------------------------------------------------------------

void DrawTrialRaceLine(RaceHallScreen& hall)
{
    char line[128];
    // Levels are stored from 0 and shown from 1: index 14 reads as 15.
    FormatToBuffer(line, "トライアルレース　レベル%y", hall.trial.level + 1);
    DrawOutlinedShadowText(&hall, 296, 104, line, 0x7FFF, 0);
    const RaceConditions& c = RaceDescriptor::conditions;
    char track[64];
    FormatToBuffer(track, "%s競馬場", GetTrackName(c.Track));
    hall.SetTextColour(4, 0x7FFF, 0);
    PrintAt(&hall, 184, 128, "%-30s %s %4dｍ %s・%s", track, GetSurfaceName(c.TrackSurface), int32_t(c.Distance),
            GetWeatherName(c.Weather), GetGoingName(c.Going));
}

void DrawRunnerChoices(RaceHallScreen& hall)
{
    if (!hall.IsCreated()) return;
    hall.SelectForDrawing();
    ScreenUpdate update;
    // Putting the background strip back wipes the old names and highlight, including rows that no
    // longer exist.
    hall.panelStore.Restore(hall, kStripRunnerChoices, kRunnerRowsX, kRunnerRowsY);
    for (int32_t k = 0; k < CountRunnerChoices(hall.trial) && k < 6; ++k) {
        const int32_t y = kRunnerRowsY + kRunnerRowStep * k;
        const bool chosen = hall.trialRunnerRow == k;
        if (chosen) hall.FillRect(kRunnerRowsX, y, kRunnerRowW, 16, 0, 0, 0x001F);
        // The player's horse first, then the held titles' stand-ins; light on the chosen row's blue.
        hall.SetTextColour(4, HallRowTextColour(k == 0, chosen), 0);
        if (k == 0) {
            PrintAt(&hall, 160, y, "%s", OwnRunnerName());
        } else {
            PrintAt(&hall, 176, y, "%s", GetTrialTitleText(hall.trial.GetHeldTitle(uint32_t(k - 1))));
        }
    }
}

void DrawChosenRunner(RaceHallScreen& hall)
{
    if (!hall.IsCreated()) return;
    hall.SelectForDrawing();
    ScreenUpdate update;
    hall.panelStore.Restore(hall, kStripChosenRunner, 488, 236);
    if (hall.trial.runnerMode == 0) return;
    const char* name = GetChosenRunnerName(hall);
    // Centres the name in 144 pixels at 8 pixels a byte: 10 bytes give x 520. A name over 18 bytes
    // starts at the left edge instead of moving out of it.
    const int32_t x = 488 + std::max(0, (144 - 8 * int32_t(std::strlen(name))) / 2);
    hall.SetTextColour(4, 0x0421, 0);
    PrintAt(&hall, x, 236, "%s", name);
}

void DrawRunningStyle(RaceHallScreen& hall)
{
    if (!hall.IsCreated()) return;
    hall.SelectForDrawing();
    ScreenUpdate update;
    hall.panelStore.Restore(hall, kStripRunningStyle, 216, 352);
    const TrialRun& run = hall.trial;
    if (run.runnerMode == 0) return;
    if (!run.styleSelectable) g_ImageCache.DrawImage(356, 522, 323, 0, &hall, 0);
    hall.SetTextColour(4, 0x0421, 0);
    PrintAt(&hall, 216, 360, "%s", GetChosenRunnerName(hall));
    // All four marks are drawn plain first, then the chosen one is painted over its place: style 2
    // puts image 1173 at x 416. The x positions must match HitRunningStyle.
    for (int32_t k = 0; k < 4; ++k) g_ImageCache.DrawImage(1175, kStyleMarksX + 16 * k, 356, 4, &hall, 0);
    g_ImageCache.DrawImage(1171 + (run.runningStyle & 3), kStyleMarksX + 16 * (run.runningStyle & 3), 356, 4, &hall, 0);
    PrintAt(&hall, 476, 360, "万能君");
    g_ImageCache.DrawImage(1167, 544, 356, 4, &hall, 0);
}

// ---- Clicks ---------------------------------------------------------------------------------

void HandleTrialRunnerClick(RaceHallScreen& hall, const Point& at)
{
    const int32_t row = HitRunnerChoice(hall, at);
    if (row >= 0) {
        ToggleRunnerSelection(hall, uint32_t(row));
        // The button follows the mark, so taking the mark away disables it again.
        SetRunnerButton(hall, kHallConfirmRunnerButton, hall.trialRunnerRow != kTrialNoRunnerRow);
        DrawRunnerChoices(hall);
        return;
    }
    const uint32_t style = HitRunningStyle(hall, at);
    if (style < kTrialNoStyleMark) {
        // Unlike the runner, a style takes effect at once, without the confirm button.
        hall.trial.runningStyle = int32_t(style);
        DrawRunningStyle(hall);
    }
}

void HandleTrialRunnerButton(RaceHallScreen& hall, uint16_t id)
{
    if (id == kHallConfirmRunnerButton) ConfirmTrialRunner(hall);
    else if (id == kHallResetRunnerButton) ResetTrialRunner(hall);
}
