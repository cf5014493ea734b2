// PENDING-I24: removed when the save-slot branch merges.
#include "database/game_state.h"
#include "database/initial_world.h"

void LoadInitialWorld()
{
    ResetGameState();
    LoadInitialHorses();
}
