// Standing in, recording its call, until the after-race news exist: a race that was run goes
// straight to the betting payout, with the advisor's window closed after it when it was opened.
#include "database/stand_ins.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_news.h"
#include "race/runner_field.h"
#include "race_week/bet_payout.h"
#include "ui/screen_base.h"

void ShowRaceNews()
{
    RecordStandInCall("ShowRaceNews", g_GameRaceDescriptor.GetRaceCode());
    if (RunnerField::data.RunnerCount < kMinRunnersToRun) return;
    ShowBetPayout(OpenAdvisorMessage);
    if (GetAdvisorMessageState() != 2) CloseAdvisorMessage(1);
}
