// A new game on the generated world, started the way the title starts one, with the headless
// framework and the start-up sequence behind it; the stand-ins' calls cleared.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/stand_ins.h"
#include "support/framework_fixture.h"

class GameWorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { ResetFramework(); }
};

// The names of the recorded calls that are among `names`, in order.
std::vector<std::string> CallsAmong(const std::vector<std::string>& names);
std::vector<std::string> CallNames();
