// Standing in, recording its call, until the settlement exists: nothing of the world changes.
// The call's argument is the race code in its low 16 bits and the winner's horse above them
// (10000 when the race was not run).
#include "database/stand_ins.h"
#include "race/race_descriptor.h"
#include "race/race_outcome.h"
#include "race/race_settlement.h"
#include "race/runner_field.h"

void SettleRace()
{
    const bool run = RunnerField::data.RunnerCount >= kMinRunnersToRun;
    const int64_t winner = run ? g_GameRunnerField.GetHorseId(g_RaceOutcome.OutcomeOrder[0]) : kRunnerHorseNone;
    RecordStandInCall("SettleRace", int64_t(g_GameRaceDescriptor.GetRaceCode()) | winner << 16);
}
