// What the game's message engine needs of the platform inside the compiler: file names are
// paths as given, there is no message queue to pump and no window to wait on.
#include <string>
#include <string_view>

#include "framework/application.h"
#include "framework/display_context.h"
#include "platform/platform.h"

namespace plat {
std::string ResolvePath(std::string_view name) { return std::string(name); }
}  // namespace plat

plat::WindowHandle g_MainWindowHandle{};

void DrainMessages() {}

int WaitInputFrames(int, plat::WindowHandle) { return 0; }
