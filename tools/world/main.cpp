// frlworld: writes the initial world's data files from the sources in data/world, the face plan
// of data/assets and the committed world seed. The same sources and seed give the same bytes.
//
//   frlworld DATA_DIR ASSET_DIR OUT_DIR
#include <cstdio>
#include <exception>

#include "stages.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: frlworld DATA_DIR ASSET_DIR OUT_DIR\n");
        return 2;
    }
    try {
        const std::filesystem::path data = argv[1], assets = argv[2], out = argv[3];
        const uint64_t seed = world::ReadWorldSeed(data / "seed.txt");
        for (const world::OutputFile& f : world::GenerateWorld(data, assets, seed)) world::WriteOutput(out, f);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frlworld: %s\n", e.what());
        return 1;
    }
    return 0;
}
