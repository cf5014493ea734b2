/*
 * Keeps a growing list of named calls, each with one number, and adds to it only while recording
 * is on.
 */
#include "database/stand_ins.h"

namespace {
bool g_recording = false;
}

std::vector<StandInCall>& StandInCalls()
{
    static std::vector<StandInCall> calls;
    return calls;
}

void RecordStandInCall(const char* name, int64_t argument)
{
    if (g_recording) StandInCalls().push_back(StandInCall{name, argument});
}

void SetStandInRecording(bool on) { g_recording = on; }
bool IsStandInRecording() { return g_recording; }
