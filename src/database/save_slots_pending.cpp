// PENDING-I24: removed when the save-slot branch merges.
#include "database/save_slots.h"

#include "database/game_state.h"

int RunLoadScreen(int32_t) { return 1; }
int LoadGame(int) { return 0; }
int SaveGame(int) { return 0; }
uint32_t GetSavePartPayloadSize(int part) { return part == 0 ? kGameStateSize : 0; }
void WriteSavePartPayload(int part, uint8_t* payload)
{
    // For any other part the buffer stays untouched, which matches the payload size of 0 reported
    // for it.
    if (part == 0) SaveGameStateImage(payload);
}
