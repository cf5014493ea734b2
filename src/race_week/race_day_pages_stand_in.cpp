// Standing in until the paddock and race card pages, the running-style window and the day's
// results board exist: the pages show the race on their day picture, the others record their
// calls with the race code.
#include "race_week/race_day_pages_stand_in.h"

#include "database/race_calendar.h"
#include "database/stand_ins.h"
#include "framework/text_renderer.h"
#include "race/race_descriptor.h"

namespace {

void RecordRace(const char* name) { RecordStandInCall(name, g_GameRaceDescriptor.GetRaceCode()); }

void DrawStandInPage(RaceDayPage& page, const char* name)
{
    page.RaceDayPage::Draw();
    page.SetTextColour(4, 1057, 0);
    PrintAt(&page, 48, 120, "%s　%s", name, GetRaceName(RaceDescriptor::conditions.RaceIndex));
}

}  // namespace

void PaddockPage::Draw() { DrawStandInPage(*this, "パドック"); }
void RaceCardPage::Draw() { DrawStandInPage(*this, "出馬表"); }

void RunRunningStyleWindow() { RecordRace("RunRunningStyleWindow"); }
void StopPaddockSounds() { RecordRace("StopPaddockSounds"); }
void ShowResultsBoard() { RecordRace("ShowResultsBoard"); }
void RedrawResultsBoard() { RecordRace("RedrawResultsBoard"); }
void CloseResultsBoard() { RecordRace("CloseResultsBoard"); }
