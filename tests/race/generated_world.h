// The world files the build wrote, read as a new game reads them: every table, the persons, the
// horses, the results and the record times, with a fresh game state of the third year.
#pragma once

#include <gtest/gtest.h>

#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/japan_records.h"
#include "database/race_entries.h"
#include "database/race_results.h"
#include "database/world_tables.h"
#include "support/framework_fixture.h"
#include "support/race_fixtures.h"

class GeneratedWorldTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        AllocateAllTables();
        LoadInitialPersons();
        ASSERT_TRUE(ReadWorldForRaces());
    }
};
