// frlracegfx: writes the race graphics archive FRLDATAC.FRL into the folder given.
//
//   frlracegfx <folder>
#include <cstdio>
#include <exception>
#include <string>

#include "race_graphics_writer.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: frlracegfx <folder>\n");
        return 2;
    }
    try {
        archive::WriteWholeFile(std::string(argv[1]) + "/FRLDATAC.FRL", race_graphics::BuildStandInArchive());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frlracegfx: %s\n", e.what());
        return 1;
    }
    return 0;
}
