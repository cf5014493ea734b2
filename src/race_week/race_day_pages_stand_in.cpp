// Standing in until the paddock and race card pages, the running-style window and the day's
// results board exist: the pages show the race on their day picture, the paddock's runners say
// their remarks, the race card shows the tipsters on a plain sheet; the others record their
// calls with the race code.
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
#include "race_week/race_outlook.h"
#include "ui/font_table.h"
#include "ui/screen_update.h"

namespace {

constexpr int32_t kStandInInk = 1057, kStandInPaper = 0x7FFF;
constexpr uint16_t kStandInSheetId = 242;

void RecordRace(const char* name) { RecordStandInCall(name, g_GameRaceDescriptor.GetRaceCode()); }

void DrawStandInPage(RaceDayPage& page, const char* name)
{
    page.RaceDayPage::Draw();
    page.SetTextColour(4, kStandInInk, 0);
    PrintAt(&page, 48, 120, "%s　%s", name, GetRaceName(RaceDescriptor::conditions.RaceIndex));
}

bool StandInRaceIsGraded() { return GetRaceGrade(RaceDescriptor::conditions.RaceIndex) > 5; }

}  // namespace

class PlainRaceCardSheet : public Window {
public:
    const RaceCardData* data = nullptr;
    void Draw() override { DrawPlainRaceCardSheet(this, *data); }
};

Rect PaddockRunnerRow(uint32_t runner) { return Rect(648, 98 + 16 * int32_t(runner), 50, 16); }

void PaddockPage::Draw()
{
    DrawStandInPage(*this, "パドック");
    const RunnerFieldData& d = RunnerField::data;
    for (uint32_t i = 0; i < d.RunnerCount && i < kMaxRunners; ++i) {
        const Rect r = PaddockRunnerRow(i);
        FillRect(r.x, r.y, r.w, r.h, 0, 0, kStandInPaper);
        FillRect(r.x, r.y, r.w, r.h, 1, 0, kStandInInk);
        SetTextColour(4, RunnerField::Card(i).HasFlag(kIsPlayerRunner) ? 0x6800 : kStandInInk, 0);
        PrintAt(this, r.x + 4, r.y, "%2d", i + 1);
        PrintAt(this, r.x - 232, r.y, "%-28s", g_GameRunnerField.GetRunnerName(i));
    }
}

void PaddockPage::OnNotify(Event& e)
{
    if (e.type == EventButton1 && uint32_t(e.result & 0x0FFF) == kRaceDayPageId && !Busy) {
        for (uint32_t i = 0; i < RunnerField::data.RunnerCount && i < kMaxRunners; ++i) {
            if (!PointInRect(Point(e.x, e.y), PaddockRunnerRow(i))) continue;
            WaitButtonsReleased(osWindow);
            SayPaddockComment(i);
            return;
        }
    }
    RaceDayPage::OnNotify(e);
}

void PrepareRaceCardData(RaceCardData& data)
{
    if (g_RaceDayState.IsRaceCardMarked()) return;
    BuildTipsterPicks(data.Picks, StandInRaceIsGraded());
    data.Outlook = ClassifyRaceOutlook(data.Picks);
    g_RaceDayState.SetRaceCardMarked(1);
}

void DrawPlainRaceCardSheet(Canvas* sheet, const RaceCardData& data)
{
    const int32_t n = int32_t(std::min<uint32_t>(RunnerField::data.RunnerCount, kMaxRunners));
    sheet->FillRect(0, 0, sheet->w, sheet->h, 0, 0, kStandInPaper);
    // The columns' lines of the rows drawn here.
    for (int32_t y : {8, 88, 680, 696}) sheet->FillRect(8, y, 40 * n + 1, 1, 0, 0, kStandInInk);
    for (int32_t j = 0; j <= n; ++j) {
        sheet->FillRect(8 + 40 * j, 8, 1, 81, 0, 0, kStandInInk);
        sheet->FillRect(8 + 40 * j, 680, 1, 17, 0, 0, kStandInInk);
    }
    sheet->FillRect(40 * n + 8, 680, 41, 17, 1, 0, kStandInInk);
    sheet->SetTextColour(4, kStandInInk, 0);
    SelectFont(2);
    PrintAt(sheet, 40 * n + 10, 682, "短  評");
    RestoreDefaultFont();
    DrawTipsterMarks(sheet, data.Picks);
    DrawPaperBox(sheet, data.Picks, data.Outlook);
    DrawVerdictRow(sheet, data.Picks);
}

RaceCardPage::~RaceCardPage() { delete sheet_; }

void RaceCardPage::Show()
{
    // The base shows the window through this same operation: the sheet is built once.
    if (IsOnScreen() || showing_) return RaceDayPage::Show();
    showing_ = true;
    PrepareRaceCardData(data_);
    const RaceCardSheetParameters p = GetRaceCardSheetParameters(RunnerField::data.RunnerCount, StandInRaceIsGraded());
    scroller_.Setup(p.frame, p.sheetW, p.sheetH, Point(kRaceCardMapX, kRaceCardMapY), p.sx, -p.frame.y);
    delete sheet_;
    sheet_ = new PlainRaceCardSheet;
    sheet_->data = &data_;
    sheet_->Create(g_MainWindowHandle, kStandInSheetId, 0, p.frame.x, p.frame.y, p.sheetW, p.sheetH, 0xFFFF);
    sheet_->Redraw();
    RaceDayPage::Show();
    showing_ = false;
}

void RaceCardPage::Close()
{
    if (sheet_) {
        g_Screen.ReleaseWindowDib(sheet_->dib);
        delete sheet_;
        sheet_ = nullptr;
    }
    RaceDayPage::Close();
}

void RaceCardPage::Present()
{
    if (!sheet_) return;
    ScreenUpdate update;
    const Point origin = scroller_.VisibleOrigin();
    BlitCanvasRect(sheet_, Rect(origin.x, origin.y, scroller_.Frame.w, scroller_.Frame.h), this, scroller_.Frame, 0);
    AddDirty(scroller_.Frame);
}

void RaceCardPage::Draw()
{
    ScreenUpdate update;
    RaceDayPage::Draw();
    Present();
}

void RaceCardPage::OnNotify(Event& e)
{
    if (e.type == EventButton1 && uint32_t(e.result & 0x0FFF) == kRaceDayPageId && !Busy && PointInRect(Point(e.x, e.y), scroller_.Frame)) {
        if (scroller_.DragSheet(Point(e.x, e.y))) Present();
        return;
    }
    RaceDayPage::OnNotify(e);
}

void RaceCardPage::OnTick(Event& e)
{
    RaceDayPage::OnTick(e);
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    if (!dc || !IsOnScreen()) return;
    Point mouse;
    int32_t b1 = 0, b2 = 0;
    dc->GetMouseState(mouse, b1, b2);
    if (!b1 && (scroller_.AnchorSet || scroller_.Pressed)) scroller_.Release(mouse);
}

void RunRunningStyleWindow() { RecordRace("RunRunningStyleWindow"); }
void StopPaddockSounds() { RecordRace("StopPaddockSounds"); }
void ShowResultsBoard() { RecordRace("ShowResultsBoard"); }
void RedrawResultsBoard() { RecordRace("RedrawResultsBoard"); }
void CloseResultsBoard() { RecordRace("CloseResultsBoard"); }
