// What the owner tables reach through the game state and the tables' allocation, for fuzzing the
// owner-file import alone: the framework's window, audio, message pump and fatal exits, which
// the import never calls, the arenas it uses, and the breeding stock of the player's farm.
#include <cstdlib>

#include "database/broodmares.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "ui/message_engine.h"

MemoryBlock g_CustomFaceMem;
AudioSystem g_AudioSystem;
void AudioSystem::SetBgmEnabled(int) {}
Application::Application() {}
Application g_App;
int Application::PumpMessage() { return 0; }
plat::WindowHandle g_MainWindowHandle = nullptr;
int WaitButtonsReleased(plat::WindowHandle) { return 0; }
void ShowErrorBox(const char*, ...) {}
void FatalOutOfMemory() { std::abort(); }
void FatalFileOpenError() { std::abort(); }
// The chronology's entries have no texts here.
const char* GetMessageText(MessageId) { return ""; }
uint16_t ClearRaceCodeAge(uint16_t code) { return code; }
const char* GetRaceHorseName(uint32_t, uint32_t) { return ""; }
uint32_t GetRaceHorseFarm(uint32_t) { return 98; }
uint32_t GetRaceHorseRestWeeks(uint32_t) { return 0; }
// The player's farm's lists of the game state: no stallion or broodmare.
bool IsStallionSlotFree(uint32_t) { return true; }
uint32_t GetStallionFarm(uint32_t) { return 98; }
bool IsBroodmareSlotFree(uint32_t) { return true; }
uint32_t GetBroodmareFarm(uint32_t) { return 98; }
