#include "database/stand_ins.h"

std::vector<StandInCall>& StandInCalls()
{
    static std::vector<StandInCall> calls;
    return calls;
}

void RecordStandInCall(const char* name, int64_t argument)
{
    StandInCalls().push_back(StandInCall{name, argument});
}
