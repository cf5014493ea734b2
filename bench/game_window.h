// A benchmark's screen: the headless framework on the built data files, one full-screen window,
// the image cache and one picture archive open.
#pragma once

#include <benchmark/benchmark.h>

#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/window.h"
#include "platform/headless/headless.h"

struct GameWindow {
    Window window;
    bool ok = false;

    GameWindow(PictureArchive& archive, const char* name)
    {
        plat::headless::Config c;
        c.programDirectory = FURLONGA_GAME_DIR;
        plat::headless::Install(c);
        static const int instance = 0;
        RunAppInit(&instance, nullptr);
        window.Create(g_MainWindowHandle, 1, 0, 0, 0, 800, 600, 0xFFFF);
        ok = g_ImageCacheMem.bAlloc(MainImageCache::kBufferSize) && g_StripPool.bAlloc(kStripPoolSize) &&
             g_ImageCache.SetBuffer(g_ImageCacheMem.Data(), g_ImageCacheMem.Size()) && archive.Open(name);
    }
};

// The one screen of the benchmark program; a run without the built data is skipped.
inline GameWindow& ReadyGameWindow(benchmark::State& state, PictureArchive& archive, const char* name)
{
    static GameWindow setup(archive, name);
    if (!setup.ok) state.SkipWithError("the generated archives are missing: build the default target first");
    return setup;
}
