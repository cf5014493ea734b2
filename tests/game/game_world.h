// A new game on the generated world, started the way the title starts one, with the headless
// framework and the start-up sequence behind it.
#pragma once

#include <gtest/gtest.h>

#include "support/framework_fixture.h"

class GameWorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { ResetFramework(); }
};
