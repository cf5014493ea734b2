// A new game on the generated world, started as the title starts one, for the tests of the
// events.
#pragma once

#include <gtest/gtest.h>

#include "support/framework_fixture.h"
#include "support/simulate_years.h"

class NewGame : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartNewGameWorld()); }
    void TearDown() override { ResetFramework(); }
};
