// The farm scene of a fully built farm: the background and eleven spots, in milliseconds a scene.
// The scene keeps its pictures unpacked after the first draw, as it does for the home screen each
// week: what is measured is the drawing of the kept pictures.
#include <benchmark/benchmark.h>

#include "database/farms.h"
#include "database/game_state.h"
#include "game_window.h"
#include "ui/farm_scene.h"

namespace {

void BM_FarmScene(benchmark::State& state)
{
    GameWindow& s = ReadyGameWindow(state, g_PictureArchiveS, "FRLDATAS.FRL");
    static const bool opened = [] {
        bool ok = true;
        for (auto [archive, name] : {std::pair{&g_PictureArchiveK, "FRLDATAK.FRL"}, {&g_PictureArchiveL, "FRLDATAL.FRL"},
                                     {&g_PictureArchiveM, "FRLDATAM.FRL"}, {&g_PictureArchiveN, "FRLDATAN.FRL"},
                                     {&g_PictureArchiveO, "FRLDATAO.FRL"}, {&g_PictureArchiveP, "FRLDATAP.FRL"},
                                     {&g_PictureArchiveQ, "FRLDATAQ.FRL"}, {&g_PictureArchiveR, "FRLDATAR.FRL"}})
            ok = archive->Open(name) && ok;
        AllocFarmTable();
        AllocFarmSubTable();
        return ok;
    }();
    if (!opened) state.SkipWithError("the generated farm archives are missing");
    // Place 0 with every spot built: the basic buildings, the courses and six facilities.
    const uint32_t farm = 3;
    SetFarmScenery(farm, 0);
    AssignDefaultFarmSpots(farm, -1);
    SetFarmSlopeLevel(farm, 1);
    SetFarmTrackLevel(farm, 1);
    const uint32_t freeSpots[6] = {2, 3, 5, 7, 8, 9};
    for (uint32_t i = 0; i < 6; ++i) {
        SetFarmSpotFacility(farm, freeSpots[i], 6 + i);
        SetFarmSpotLevel(farm, freeSpots[i], 1 + i % 2);
        SetFarmSpotVariant(farm, freeSpots[i], i);
    }
    SetGameYearCounter(2);
    for (auto _ : state) DrawFarmScene(&s.window, farm);
}
BENCHMARK(BM_FarmScene)->Unit(benchmark::kMillisecond);

}  // namespace
