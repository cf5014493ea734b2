#include "game/game_world.h"

#include <algorithm>

#include "game/title_flow.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"

void GameWorldTest::SetUp()
{
    ASSERT_TRUE(StartSimulationWorld());
    ASSERT_EQ(StartNewGameAsFixedPlayer(), 1);
    ResetGameStart();
    StandInCalls().clear();
}

std::vector<std::string> CallNames()
{
    std::vector<std::string> names;
    for (const StandInCall& c : StandInCalls()) names.push_back(c.name);
    return names;
}

std::vector<std::string> CallsAmong(const std::vector<std::string>& names)
{
    std::vector<std::string> out;
    for (const StandInCall& c : StandInCalls())
        if (std::find(names.begin(), names.end(), c.name) != names.end()) out.push_back(c.name);
    return out;
}
