// What the readers need of the platform and the display context, for fuzzing them alone:
// file names are paths as given, and there are no messages to pump.
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "framework/display_context.h"
#include "platform/platform.h"

namespace plat {
std::string ResolvePath(std::string_view name) { return std::string(name); }
}  // namespace plat

void DrainMessages() {}

namespace {
const std::string& ScratchPath()
{
    static const std::string path = [] {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(dir) + "/furlonga_fuzz_" + std::to_string(getpid()) + ".FRL";
    }();
    return path;
}
}  // namespace

const std::string& WriteScratchFile(const uint8_t* data, size_t size)
{
    static const std::string none;
    const std::string& path = ScratchPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return none;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok ? path : none;
}

void RemoveScratchFile() { std::remove(ScratchPath().c_str()); }
