// What the database's tables reach of the framework, which their readers never call, for fuzzing
// those readers alone: the window, the audio, the message pump and the fatal exits, the custom
// faces' arena, and message texts (the empty text).
#include <cstdlib>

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
int Application::PumpMessageAfterDataWork(uint64_t&) { return 0; }
plat::WindowHandle g_MainWindowHandle = nullptr;
int WaitButtonsReleased(plat::WindowHandle) { return 0; }
void ShowErrorBox(const char*, ...) {}
void FatalOutOfMemory() { std::abort(); }
void FatalFileOpenError() { std::abort(); }
const char* GetMessageText(MessageId) { return ""; }
