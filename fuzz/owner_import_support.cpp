// What the owner tables reach of the race horses and the breeding stock, for fuzzing the
// owner-file import alone (the framework's part is in database_stubs.cpp): the horses' names
// and farms, the breeding stock of the player's farm, and the auto-advance panel that the game
// state's stop closes.
#include "database/broodmares.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "game/auto_advance.h"

uint16_t ClearRaceCodeAge(uint16_t code) { return code; }
const char* GetRaceHorseName(uint32_t, uint32_t) { return ""; }
uint32_t GetRaceHorseFarm(uint32_t) { return 98; }
uint32_t GetRaceHorseRestWeeks(uint32_t) { return 0; }
// The player's farm's lists of the game state: no stallion or broodmare.
bool IsStallionSlotFree(uint32_t) { return true; }
uint32_t GetStallionFarm(uint32_t) { return 98; }
bool IsBroodmareSlotFree(uint32_t) { return true; }
uint32_t GetBroodmareFarm(uint32_t) { return 98; }
void CloseAutoAdvancePanel() {}
