// The stand-ins' record of calls: kept only while a test has it on (the game never turns it on,
// so that a long game does not keep every call it made).
#include "database/stand_ins.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StandIns, CallsAreRecordedOnlyWhileTheRecordingIsOn)
{
    ASSERT_TRUE(IsStandInRecording()) << "every test program turns it on";
    StandInCalls().clear();
    SetStandInRecording(false);
    for (int i = 0; i < 1000; ++i) RecordStandInCall("RunYearChange", i);
    EXPECT_TRUE(StandInCalls().empty());
    SetStandInRecording(true);
    RecordStandInCall("RunAwardsCeremony", 3);
    EXPECT_EQ(StandInCalls(), (std::vector<StandInCall>{{"RunAwardsCeremony", 3}}));
    StandInCalls().clear();
}
