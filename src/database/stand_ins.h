// Services of modules that come later, standing in under their own names until their modules
// are built: each records its call here, so that the tests of its callers can see it. The game
// itself records nothing (a record kept for the whole run would only grow): tests turn the
// recording on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StandInCall {
    std::string name;
    int64_t argument = 0;

    bool operator==(const StandInCall&) const = default;
};

void RecordStandInCall(const char* name, int64_t argument = 0);
std::vector<StandInCall>& StandInCalls();
// Off until a test turns it on.
void SetStandInRecording(bool on);
bool IsStandInRecording();
