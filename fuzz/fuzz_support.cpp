// What the readers need of the platform and the display context, for fuzzing them alone:
// file names are paths as given, and there are no messages to pump.
#include <string>
#include <string_view>

#include "framework/display_context.h"
#include "platform/platform.h"

namespace plat {
std::string ResolvePath(std::string_view name) { return std::string(name); }
}  // namespace plat

void DrainMessages() {}
