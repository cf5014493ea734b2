// Standing in, each recording its call, until the year change and the awards are built: the
// year change only counts the year (the horses age once it exists).
#include "year_end/year_change.h"

#include "database/game_state.h"
#include "database/stand_ins.h"

uint16_t GetYearChangeNameWord(uint32_t) { return 0xFFFF; }

void RunAwardsCeremony() { RecordStandInCall("RunAwardsCeremony"); }

void RunYearChange()
{
    RecordStandInCall("RunYearChange");
    IncGameYearCounter();
}

void ClearYearEndSlots() { RecordStandInCall("ClearYearEndSlots"); }
