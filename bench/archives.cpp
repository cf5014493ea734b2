// Unpacking speed of the generated packed archives (MB/s of unpacked bytes), drawing images
// from the cache once they are loaded, and drawing a full-screen picture from its strips.
// Reads the archives the build wrote beside the game.
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "framework/window.h"
#include "game_window.h"
#include "platform/headless/headless.h"

namespace {

using Setup = GameWindow;

Setup& Ready(benchmark::State& state) { return ReadyGameWindow(state, g_PictureArchive6, "DAVARUV6.FRL"); }

void Unpack(benchmark::State& state, const char* name)
{
    Ready(state);
    PackedArchive archive;
    if (!archive.bOpen(name)) {
        state.SkipWithError("archive missing");
        return;
    }
    std::vector<uint8_t> buffer;
    int64_t bytes = 0;
    for (auto _ : state) {
        for (int i = 1; i < archive.GetEntryCount(); ++i) {
            buffer.resize(archive.GetEntrySize(i));
            bytes += archive.ReadEntry(i, buffer.data());
        }
    }
    state.SetBytesProcessed(bytes);
}

void BM_UnpackPictures(benchmark::State& state) { Unpack(state, "DAVARUV6.FRL"); }
BENCHMARK(BM_UnpackPictures)->Unit(benchmark::kMillisecond);

void BM_UnpackFaces(benchmark::State& state) { Unpack(state, "FRLDATA8.FRL"); }
BENCHMARK(BM_UnpackFaces)->Unit(benchmark::kMillisecond);

void BM_UnpackHorseHeads(benchmark::State& state) { Unpack(state, "FRLDATAY.FRL"); }
BENCHMARK(BM_UnpackHorseHeads)->Unit(benchmark::kMillisecond);

// A 64 x 72 command icon, already in the cache, drawn again and again.
void BM_DrawCachedImage(benchmark::State& state)
{
    Setup& s = Ready(state);
    g_ImageCache.DrawImage(3412, 0, 0, 0, &s.window, 0);
    int x = 0;
    for (auto _ : state) {
        g_ImageCache.DrawImage(3412, x, 100, int(state.range(0)), &s.window, 0);
        x = (x + 8) % 700;
    }
    state.counters["draws_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawCachedImage)->Arg(0)->Arg(4);

// A mix of ids that fits the cache: lookups that move nodes to the head.
void BM_DrawCachedImageMix(benchmark::State& state)
{
    Setup& s = Ready(state);
    const int ids[] = {13, 1209, 2008, 3412, 4603, 5724, 744, 1161};
    for (int id : ids) g_ImageCache.DrawImage(id, 0, 0, 0, &s.window, 0);
    size_t k = 0;
    for (auto _ : state) {
        g_ImageCache.DrawImage(ids[k], 10, 10, 0, &s.window, 0);
        k = (k + 1) % std::size(ids);
    }
    state.counters["draws_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawCachedImageMix);

// A full-screen picture: fifteen strips unpacked and drawn.
void BM_DrawFullScreenPicture(benchmark::State& state)
{
    Setup& s = Ready(state);
    for (auto _ : state) g_PictureArchive6.DrawPicture(15, 0, 0, 0, &s.window);
    state.counters["pictures_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawFullScreenPicture)->Unit(benchmark::kMillisecond);

}  // namespace
