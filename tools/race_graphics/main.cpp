// frlracegfx: paints the race graphics archive FRLDATAC.FRL and writes the course file
// FRLDATAE.FRL into the folder given, from the tracks of the race calendar's sources. With
// --fixture it writes the tests' fixture archive (an entry of one colour each) in place of the
// painted one, for the ThreadSanitizer build's loader tests, which would otherwise make it in
// every process at many times the cost.
//
//   frlracegfx [--fixture] <data/world/races> <folder>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "race_graphics_writer.h"

int main(int argc, char** argv)
{
    const bool fixture = argc == 4 && std::strcmp(argv[1], "--fixture") == 0;
    if (argc != 3 && !fixture) {
        std::fprintf(stderr, "usage: frlracegfx [--fixture] <races folder> <folder>\n");
        return 2;
    }
    try {
        const std::vector<race_graphics::TrackSource> tracks = race_graphics::ReadTracks(argv[argc - 2]);
        const std::string folder = argv[argc - 1];
        archive::WriteWholeFile(folder + "/FRLDATAE.FRL", race_graphics::BuildCourseFile(tracks));
        archive::WriteWholeFile(folder + "/FRLDATAC.FRL",
                                fixture ? race_graphics::FixtureArchive() : race_graphics::BuildGraphicsArchive(tracks));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frlracegfx: %s\n", e.what());
        return 1;
    }
    return 0;
}
