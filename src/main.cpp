// The program's entry: the SDL backend, then the framework's entry.
#include <cstdio>
#include <string>

#include "framework/application.h"
#include "platform/platform.h"

int main() {
    std::string error;
    if (!plat::UseSdlBackend(&error)) {
        std::fprintf(stderr, "Furlonga: no display can be opened (%s)\n", error.c_str());
        return 0;
    }
    static const int instance = 0;  // the program's one instance; only its presence counts
    return WinMainEntry(&instance, nullptr, "", 0);
}
