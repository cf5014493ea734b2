// Standing in, each recording its call, until the weekly steps of their modules are built.
#include "database/game_state.h"
#include "database/stand_ins.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "game/horse_care.h"
#include "game/monthly_turn.h"
#include "game/race_preview.h"
#include "game/special_races.h"
#include "game/young_horse_distribution.h"

void RunHorseCarePass() { RecordStandInCall("RunHorseCarePass"); }
void ReportAilingHorses() { RecordStandInCall("ReportAilingHorses"); }
void ApplyPlannedRests() { RecordStandInCall("ApplyPlannedRests"); }
void DistributeFoals() { RecordStandInCall("DistributeFoals"); }
void DistributeYoungHorses() { RecordStandInCall("DistributeYoungHorses"); }
void RunMonthlyTurn() { RecordStandInCall("RunMonthlyTurn"); }
void SelectPointsInvitee() { RecordStandInCall("SelectPointsInvitee"); }
void SelectOverseasInvitees() { RecordStandInCall("SelectOverseasInvitees"); }
void RunFanVoteA() { RecordStandInCall("RunFanVoteA"); }
void RunFanVoteB() { RecordStandInCall("RunFanVoteB"); }

namespace {
int g_PreviewDraws = 0;
}

void SetRacePreviewStandInDraws(int draws) { g_PreviewDraws = draws; }

void ShowWeeklyRacePreview()
{
    RecordStandInCall("ShowWeeklyRacePreview");
    if (IsRacePreviewOn() && !IsAutoAdvanceActive())
        for (int k = 0; k < g_PreviewDraws; ++k) RandomNext();
    g_Screen.BeginEndUpdate(1);
}
