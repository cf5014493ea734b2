#include "race/next_race.h"

#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/stand_ins.h"

void ChooseNextRace(uint32_t horse, uint32_t flag)
{
    RecordStandInCall("ChooseNextRace", int64_t(horse) * 10 + flag);
    SetRaceHorseNextRace(horse, kRaceCodeNone, 0);
}
