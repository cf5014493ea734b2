// Standing in until the paddock page, the running-style window and the day's results board
// exist: the paddock shows the race on its day picture and its runners say their remarks; the
// others record their calls with the race code.
#include "race_week/race_day_pages_stand_in.h"

#include <algorithm>

#include "database/race_calendar.h"
#include "database/race_horses.h"
#include "database/stand_ins.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/screen_surface.h"
#include "framework/text_renderer.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_week/paddock_comments.h"
#include "race_week/race_day_state.h"
#include "ui/font_table.h"
#include "ui/screen_update.h"

namespace {

constexpr int32_t kStandInInk = 1057, kStandInPaper = 0x7FFF;

void RecordRace(const char* name) { RecordStandInCall(name, g_GameRaceDescriptor.GetRaceCode()); }

void DrawStandInPage(RaceDayPage& page, const char* name)
{
    // The qualified call reaches the base drawing directly; a plain Draw() would dispatch to
    // PaddockPage::Draw, which calls this function again.
    page.RaceDayPage::Draw();
    page.SetTextColour(4, kStandInInk, 0);
    PrintAt(&page, 48, 120, "%s　%s", name, GetRaceName(RaceDescriptor::conditions.RaceIndex));
}


}  // namespace

// Drawing and hit testing share this rectangle, so they cannot drift apart. Runner 2, the third
// row, starts at y 130.
Rect PaddockRunnerRow(uint32_t runner) { return Rect(648, 98 + 16 * int32_t(runner), 50, 16); }

void PaddockPage::Draw()
{
    DrawStandInPage(*this, "パドック");
    const RunnerFieldData& d = RunnerField::data;
    for (uint32_t i = 0; i < d.RunnerCount && i < kMaxRunners; ++i) {
        const Rect r = PaddockRunnerRow(i);
        // The paper goes down before the ink pass and the number, or it would cover them.
        FillRect(r.x, r.y, r.w, r.h, 0, 0, kStandInPaper);
        FillRect(r.x, r.y, r.w, r.h, 1, 0, kStandInInk);
        SetTextColour(4, RunnerField::Card(i).HasFlag(kIsPlayerRunner) ? 0x6800 : kStandInInk, 0);
        PrintAt(this, r.x + 4, r.y, "%2d", i + 1);
        // The name starts at x 416, left of the row rectangle, so a click on it does not select
        // the runner.
        PrintAt(this, r.x - 232, r.y, "%-28s", g_GameRunnerField.GetRunnerName(i));
    }
}

void PaddockPage::OnNotify(Event& e)
{
    // Only clicks on the page window itself are tested against the rows, and none while a nested
    // window is open; the rest goes to the base handler.
    if (e.type == EventButton1 && uint32_t(e.result & 0x0FFF) == kRaceDayPageId && !Busy) {
        for (uint32_t i = 0; i < RunnerField::data.RunnerCount && i < kMaxRunners; ++i) {
            if (!PointInRect(Point(e.x, e.y), PaddockRunnerRow(i))) continue;
            WaitButtonsReleased(osWindow);
            SayPaddockComment(i);
            // Returning here keeps a click that made a runner speak away from the base handler.
            return;
        }
    }
    RaceDayPage::OnNotify(e);
}

void RunRunningStyleWindow() { RecordRace("RunRunningStyleWindow"); }
// The base page calls this from its commands on every page, not just the paddock, so a call may
// come with no paddock shown.
void StopPaddockSounds() { RecordRace("StopPaddockSounds"); }
void ShowResultsBoard() { RecordRace("ShowResultsBoard"); }
void RedrawResultsBoard() { RecordRace("RedrawResultsBoard"); }
void CloseResultsBoard() { RecordRace("CloseResultsBoard"); }
