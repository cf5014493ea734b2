// The program's entry: the SDL backend, then the framework's entry, whose end becomes the
// process status.
#include <cstdio>
#include <string>

#include "framework/application.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

int main() {
    plat::EndOnTerminationSignals();
    std::string error;
    if (!plat::UseSdlBackend(&error)) {
        std::fprintf(stderr, "Furlonga: no display can be opened (%s)\n", error.c_str());
        return kStatusStartFailed;
    }
    const int status = RunProgramProcess();
    plat::sdl::Shutdown();
    return status;
}
