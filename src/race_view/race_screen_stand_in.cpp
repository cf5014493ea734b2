// Standing in, recording its calls, until the race display and the result board exist: every
// race is simulated, none is shown and no board is put up.
#include "database/stand_ins.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race_view/race_screen.h"

void ShowRaceScreen(const RaceDescriptor& descriptor, RunnerField& field)
{
    RecordStandInCall("ShowRaceScreen", descriptor.GetRaceCode());
    RunRaceSimulation(descriptor, field);
}

void ShowResultBoard(const RaceDescriptor& descriptor, RunnerField&) { RecordStandInCall("ShowResultBoard", descriptor.GetRaceCode()); }
