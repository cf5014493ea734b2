/*
 * Draws the day's results as a window with one 224-pixel column per meeting and one line per race.
 * ShowResultsBoard creates the window or finds it still open, RedrawResultsBoard then adds the
 * line of the race just run, and CloseResultsBoard waits for the player and takes the window down.
 * The two fields of the board carry what is already drawn: bit 0 of BoardFlags asks the next
 * redraw to catch up on earlier races, and HeadedMeetings counts the columns that have a header.
 * Draw paints only the background and the headers, so result lines come from RedrawResultsBoard
 * alone.
 */
#include "race_week/results_board.h"

#include <algorithm>

#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/text_renderer.h"
#include "race_week/race_day_state.h"
#include "ui/font_table.h"
#include "ui/frames.h"
#include "ui/message_window.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

ResultsBoard g_ResultsBoard;

namespace {

constexpr uint16_t kResultsBoardStyle = 0x8000;
constexpr int32_t kBoardX = 40, kBoardY = 56, kBoardWidth = 720, kBoardHeight = 528, kBoardColumn = 224;
constexpr uint32_t kBoardPicture = 82;
constexpr int32_t kBoardInk = 1057, kBoardPlayerInk = 0x6800, kBoardWhite = 0x7FFF;
constexpr uint32_t kBoardMainRace = 9, kBoardLastRace = 10, kBoardNameBytes = 26;
constexpr int kBoardWaitFrames = 6;
constexpr uint32_t kBoardLineBytes = 64;

bool BoardSuppressed() { return GetNewspaperMode() == 1 || IsAutoAdvanceActive(); }
uint32_t BoardMeetings() { return g_RaceDayState.HasThirdMeeting() ? 3 : 2; }
int32_t BoardNameInk(uint32_t horse) { return IsPlayerHorse(horse) ? kBoardPlayerInk : kBoardInk; }

}  // namespace

// The gaps follow what DrawResultLine prints: 32 pixels for a winner alone, 56 for races 7 and 8
// with jockey and time, and 92 from race 9 (388) to race 10 (480) to fit the second and third. A
// change to the line's contents needs a change here too.
int32_t ResultsBoardRowY(uint32_t r)
{
    if (r <= 6) return 32 * int32_t(r) + 48;
    if (r <= 8) return 56 * int32_t(r) - 120;
    if (r == 9) return 96 * 9 - 476;
    return 96 * int32_t(r) - 480;
}

// The pictures do not run in track order (track 0 is 5681, track 4 is 5679), hence the table.
// DrawMeetingHeaders takes the 0 as "draw no header".
int32_t ResultsBoardTrackPicture(uint32_t track)
{
    static constexpr int32_t kPictures[10] = {5681, 5683, 5685, 5684, 5679, 5680, 5687, 5686, 5682, 5688};
    return track < 10 ? kPictures[track] : 0;
}

void ResultsBoard::Draw()
{
    if (GetNewspaperMode() == 1) return;
    g_PictureArchive6.DrawPicture(kBoardPicture, 0, 0, 4, this);
    // The background has just covered the headers, so the count must go back to 0; otherwise
    // DrawMeetingHeaders would start after the old ones and leave them out.
    HeadedMeetings = 0;
    DrawMeetingHeaders();
}

void ResultsBoard::DrawMeetingHeaders()
{
    const RaceDayState& s = g_RaceDayState;
    // Starts at the first column without a header: with HeadedMeetings 2 and a third meeting now
    // known, only m = 2 is drawn, at x = 2 * 224 + 139 = 587.
    for (uint32_t m = HeadedMeetings; m < BoardMeetings(); ++m) {
        const int32_t picture = ResultsBoardTrackPicture(GetMeetingTrack(m, s.Period, s.Week, s.DayIndex, 0));
        if (picture) g_ImageCache.DrawImage(picture, kBoardColumn * int32_t(m) + 139, 8, 4, this, 1);
        AddDirty(Rect(kBoardColumn * int32_t(m), 0, kBoardColumn, ResultsBoardRowY(0)));
    }
    HeadedMeetings = std::max(HeadedMeetings, BoardMeetings());
}

void ResultsBoard::DrawResultLine(uint32_t m, uint32_t r)
{
    if (m > 2 || r > kBoardLastRace) return;
    g_App.PumpMessage();
    const RaceDayState& s = g_RaceDayState;
    const uint16_t code = MakeRaceCode(s.Period, s.Week, s.DayIndex, m, r, 3);
    const int32_t x = kBoardColumn * int32_t(m), y = ResultsBoardRowY(r);
    // An empty result is printed as a cancelled race, so a caller must not ask for a race that has
    // yet to run.
    if (IsResultEmpty(code, 0)) {
        SetTextColour(4, kBoardPlayerInk, 0);
        PrintText(x + 144, y, "中止", kBoardLineBytes);
        SetTextColour(4, kBoardInk, 0);
        AddDirty(Rect(x, y, kBoardColumn, 16));
        return;
    }
    const uint32_t winner = GetResultHorse(code, 0, 0);
    if (r == kBoardMainRace) {
        DrawOutlinedTextFit(this, x + 56, y, GetRaceHorseName(winner, 0), kBoardNameBytes, kBoardWhite, BoardNameInk(winner));
    } else {
        SetTextColour(4, BoardNameInk(winner), 0);
        PrintTextFit(x + 56, y, GetRaceHorseName(winner, 0), kBoardNameBytes);
    }
    if (r > 6) {
        SetTextColour(4, kBoardInk, 0);
        PrintText(x + 72, y + 24, GetJockeyFullName(GetResultJockey(code, 0, 0)), kBoardLineBytes);
        // The time is in tenths of a second: 943 gives 943 / 600 = 1, 94 % 60 = 34 and 943 % 10 =
        // 3, printed as 1.34.3. A negative time is formatted too but not printed.
        const int32_t t = GetResultTime(code, 0, 0);
        char time[16];
        FormatToBuffer(time, "%d.%02d.%d", t / 600, t / 10 % 60, t % 10);
        if (t >= 0) PrintText(x + 200, y + 24, time, kBoardLineBytes);
    }
    if (r == kBoardMainRace) {
        SelectFont(2);
        // Places count from 0, so 1 and 2 are the second and third; their lines stand 48 and 64
        // pixels below the winner's.
        for (uint32_t place = 1; place <= 2; ++place) {
            const uint32_t horse = GetResultHorse(code, place, 0);
            SetTextColour(4, BoardNameInk(horse), 0);
            char line[64];
            FormatToBuffer(line, place == 1 ? "２着 %s" : "３着 %s", GetRaceHorseName(horse, 0));
            PrintText(x + 64, y + 48 + 16 * int32_t(place - 1), line, kBoardLineBytes);
        }
        // The small font must not stay selected, since the next line drawn relies on the default
        // one.
        RestoreDefaultFont();
    }
    SetTextColour(4, kBoardInk, 0);
    // The height covers the lowest text of each kind of row: the third horse starts 64 pixels
    // down, the jockey 24.
    AddDirty(Rect(x, y, kBoardColumn, r == kBoardMainRace ? 88 : r > 6 ? 48 : 24));
}

void ShowResultsBoard()
{
    if (BoardSuppressed()) return;
    ResultsBoard& b = g_ResultsBoard;
    if (b.IsOnScreen()) {
        // The board still holds the earlier lines, so the next redraw adds just the newest one.
        b.BoardFlags &= ~1u;
        return;
    }
    b.BoardFlags |= 1u;
    ScreenUpdate update;
    b.Create(g_MainWindowHandle, kResultsBoardId, kResultsBoardStyle, kBoardX, kBoardY, kBoardWidth, kBoardHeight, 0xFFFF);
    b.SetTextColour(4, kBoardInk, 0);
    b.Show();
}

void RedrawResultsBoard()
{
    if (BoardSuppressed()) return;
    ResultsBoard& b = g_ResultsBoard;
    if (!b.IsOnScreen()) return;
    const RaceDayState& s = g_RaceDayState;
    const uint32_t kind = s.GetKind(), number = s.GetRaceNumber();
    // A race abroad or at the regional track has no line, and while they run on Saturday the
    // day's meetings have run nothing yet: their races would all read as cancelled.
    if (kind > 2) return;
    ScreenUpdate update;
    b.DrawMeetingHeaders();
    b.SetTextColour(4, kBoardInk, 0);
    if (b.BoardFlags & 1u) {
        // Catches up in running order, where a race number goes through meetings 0, 1, 2 before
        // the next number. With kind 1 and number 4, races 0 to 3 are listed for each meeting and
        // race 4 for meeting 0 only; meeting 1's follows below, and meeting 2's has not run and
        // would read as cancelled.
        for (uint32_t m = 0; m < BoardMeetings(); ++m)
            for (uint32_t r = 0; r <= number && r <= kBoardLastRace; ++r)
                if (!(r == number && m >= kind)) b.DrawResultLine(m, r);
    }
    b.DrawResultLine(kind, number);
}

void CloseResultsBoard()
{
    ResultsBoard& b = g_ResultsBoard;
    const uint32_t mode = GetNewspaperMode();
    const bool automatic = IsAutoAdvanceActive() != 0;
    if (mode != 1 && !automatic) {
        if (!b.IsOnScreen()) return;
        // The wait comes before Close so that the last line can be read: a click in mode 2, a
        // short wait of 6 frames otherwise.
        if (mode == 2) WaitClickWithPromptCursor(g_MainWindowHandle);
        else WaitInputFrames(kBoardWaitFrames, g_MainWindowHandle);
        ScreenUpdate update;
        b.Close();
        return;
    }
    // Reached in newspaper mode 1 or automatic advance, where no board is shown and only a message
    // window may need closing.
    if (g_MessageWindow.IsShown()) g_MessageWindow.Close();
}
