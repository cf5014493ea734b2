// The program's start from its entry to the end of the start-up sequence, headless: the
// application and window, every world table and arena, the custom glyphs, the caches, the
// picture archives and the fonts. Reads the data the build wrote beside the game, in a folder
// of its own where the first start writes the glyph cache that the measured ones find.
#include <benchmark/benchmark.h>

#include <time.h>

#include "support/framework_fixture.h"

namespace {

// Seconds of the monotonic clock (<chrono> has a character this game's code page lacks).
double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Seconds from the entry to the end of the sequence (the window is shown then, and a close
// request ends the run); a negative time when the program did not get there.
double TimeToEndOfStartup(const plat::headless::Config& config)
{
    bool done = false;
    double shown = 0;
    const double start = Now();
    RunProgramFromEntry(plat::headless::Script(), [&] {
        if (done || !plat::headless::Window().shown) return;
        done = true;
        shown = Now();
        plat::headless::Inject(plat::headless::Script().CloseRequest());
    }, config);
    ResetFramework();
    return done ? shown - start : -1;
}

void Startup(benchmark::State& state)
{
    plat::headless::Config config;
    config.programDirectory = PrivateGameFolder();
    if (TimeToEndOfStartup(config) < 0) {
        state.SkipWithError("the program did not start: build the default target first");
        return;
    }
    for (auto _ : state) state.SetIterationTime(TimeToEndOfStartup(config));
}
BENCHMARK(Startup)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
