// frlracegfx: paints the race graphics archive FRLDATAC.FRL and writes the course file
// FRLDATAE.FRL into the folder given, from the tracks of the race calendar's sources.
//
//   frlracegfx <data/world/races> <folder>
#include <cstdio>
#include <exception>
#include <string>

#include "race_graphics_writer.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: frlracegfx <races folder> <folder>\n");
        return 2;
    }
    try {
        const std::vector<race_graphics::TrackSource> tracks = race_graphics::ReadTracks(argv[1]);
        const std::string folder = argv[2];
        archive::WriteWholeFile(folder + "/FRLDATAE.FRL", race_graphics::BuildCourseFile(tracks));
        archive::WriteWholeFile(folder + "/FRLDATAC.FRL", race_graphics::BuildGraphicsArchive(tracks));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frlracegfx: %s\n", e.what());
        return 1;
    }
    return 0;
}
