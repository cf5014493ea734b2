// Text speed: glyphs fetched from the glyph cache, glyphs rasterised through FreeType, lines
// drawn by the text renderer, and the time to build the glyph cache on a first start.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/canvas.h"
#include "framework/glyphs.h"
#include "framework/screen_surface.h"
#include "framework/text_renderer.h"
#include "framework/utility.h"
#include "platform/headless/headless.h"
#include "ui/font_table.h"

namespace fs = std::filesystem;

namespace {

// The program started headless once, in a folder of its own.
void StartOnce()
{
    // The flag is set before the work, so the start-up runs once per process however many
    // benchmarks call this, and all of them share the one framework.
    static bool started = false;
    if (started) return;
    started = true;
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("furlonga_bench_text_" + std::to_string(getpid()));
    fs::create_directories(dir);
    plat::headless::Config config;
    config.programDirectory = dir.string();
    plat::headless::Install(config);
    // Static, so the address handed to RunAppInit stays valid after this function returns.
    static const int instance = 0;
    RunAppInit(&instance, nullptr);
    FontTable();
}

// Kana and level-1 kanji: all of them in the cache.
std::vector<uint32_t> CachedCodes()
{
    std::vector<uint32_t> codes;
    // Group 0 is left out and the others are sampled at every seventh entry: a group of 20 gives
    // entries 0, 7 and 14, less those whose code is zero.
    for (int g = 1; g < kGlyphGroupCount; ++g)
        for (uint32_t i = 0; i < GlyphCodeList[g].count; i += 7)
            if (GlyphCodeList[g].codes[i]) codes.push_back(GlyphCodeList[g].codes[i]);
    return codes;
}

void BM_FetchGlyphFromCache(benchmark::State& state)
{
    StartOnce();
    UseDefaultFontState();
    const std::vector<uint32_t> codes = CachedCodes();
    uint8_t glyph[32];
    size_t i = 0;
    for (auto _ : state) {
        FetchGlyph16(codes[i], glyph);
        benchmark::DoNotOptimize(glyph);
        // Wrapping by comparison keeps a division out of the timed loop. The code is read before
        // this test, so the list must not be empty.
        if (++i == codes.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FetchGlyphFromCache);

void BM_RasteriseGlyphFreeType(benchmark::State& state)
{
    StartOnce();
    // A negative argument stands for the default font state; others go to SelectFont as they are.
    const int font = int(state.range(0));
    if (font < 0) {
        UseDefaultFontState();
    } else {
        SelectFont(font);
    }
    const std::vector<uint32_t> codes = CachedCodes();
    std::vector<uint8_t> glyph(FullGlyphBytes());
    size_t i = 0;
    for (auto _ : state) {
        RenderGlyphGdi(codes[i], glyph.data());
        benchmark::DoNotOptimize(glyph.data());
        if (++i == codes.size()) i = 0;
    }
    RestoreDefaultFont();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(font < 0 ? "default 16px" : "font " + std::to_string(font));
}
BENCHMARK(BM_RasteriseGlyphFreeType)->Arg(-1)->Arg(9)->Arg(12)->Arg(3);

void BM_DrawTextLine(benchmark::State& state)
{
    StartOnce();
    UseDefaultFontState();
    Canvas canvas;
    canvas.Attach(g_MainWindowHandle, nullptr);
    canvas.SetTextColour(4, 0x7FFF, 0);
    const char* line = "東京優駿（日本ダービー）　芝２４００ｍ　出走馬１８頭の発走です。Furlonga 2024";
    uint32_t characters = 0;
    // Counts characters, not bytes: a lead byte and its trail byte are one step, so a kanji
    // followed by "A" is 3 bytes but 2 characters. The test of p[1] keeps a lone lead byte at the
    // end from stepping over the terminator.
    for (const char* p = line; *p; p += IsSjisLeadByte(uint8_t(*p)) && p[1] ? 2 : 1) ++characters;
    for (auto _ : state) canvas.PrintText(8, 100, line, 0xFFFF);
    // Items are characters, so the rate does not depend on the line's length in bytes.
    state.SetItemsProcessed(state.iterations() * characters);
}
BENCHMARK(BM_DrawTextLine);

void BM_BuildGlyphCache(benchmark::State& state)
{
    StartOnce();
    UseDefaultFontState();
    // fs::remove needs the real path, while the cache functions take the bare name.
    const std::string path = plat::ResolvePath(kGlyphCacheName);
    for (auto _ : state) {
        // Removing the file makes each pass build from nothing; a file already absent is no error.
        // Removal, build and load are all timed.
        fs::remove(path);
        BuildGlyphCache(kGlyphCacheName);
        LoadGlyphCache(kGlyphCacheName);
    }
    state.SetItemsProcessed(state.iterations() * (kHalfCachedGlyphs + kFullCachedGlyphs));
}
BENCHMARK(BM_BuildGlyphCache)->Unit(benchmark::kMillisecond);

}  // namespace
