// PENDING-I24: the save-slot branch brings the real header.
#pragma once

#include <cstdint>

int RunLoadScreen(int32_t speaker);
// PENDING-I24
int LoadGame(int slot);
uint32_t GetSavePartPayloadSize(int part);
void WriteSavePartPayload(int part, uint8_t* payload);
int SaveGame(int slot);
