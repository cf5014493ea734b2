/*
 * Starts a new game before each test, failing if it can't.
 */
#include "game/game_world.h"

#include "support/simulate_years.h"

void GameWorldTest::SetUp() { ASSERT_TRUE(StartNewGameWorld()); }
