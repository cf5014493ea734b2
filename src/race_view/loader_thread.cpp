#include "race_view/loader_thread.h"

#include <system_error>

#include "database/layer_hooks.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/packed_archive.h"
#include "framework/utility.h"
#include "platform/platform.h"
#include "race_view/course_data.h"
#include "race_view/race_graphics.h"
#include "race_view/race_scene.h"

LoaderThreadState g_LoaderThread;

namespace {

constexpr const char* kGraphicsArchive = "FRLDATAC.FRL";
constexpr uint32_t kTitleCardMinimumMs = 3000;
constexpr uint16_t kLoaderBits = kSceneryLoaded | kRunnerSpritesLoaded | kTurnViewLoaded;
// How long a wait that pumps lets the loader work between two pumps.
constexpr int kProgressWaitMs = 5;

bool g_creationFails = false;
std::atomic<void (*)(uint32_t)> g_stopProbe{nullptr};
// Set on the loader thread only: a step that cannot open its archive there leaves the ending of
// the program to the user-interface thread.
thread_local bool t_onLoaderThread = false;

// A step: its own archive, the builders, the archive closed and the step's bit set (also after
// a stop); 0 without its bit when the archive cannot be opened or holds a damaged entry.
template <typename Build>
uint32_t LoadStep(uint16_t bit, Build build)
{
    PackedArchive archive;
    if (!OpenRaceGraphicsArchive(archive)) return 0;
    build(archive);
    archive.Close();
    if (g_LoaderThread.FileError.load(std::memory_order_acquire)) return 0;
    g_RaceScene.SceneFlags.Set(bit);
    return 1;
}

}  // namespace

bool OpenRaceGraphicsArchive(PackedArchive& archive)
{
    if (archive.bOpen(kGraphicsArchive)) return true;
    ReportGraphicsFileError();
    return false;
}

void ReportGraphicsFileError()
{
    if (!t_onLoaderThread) FatalFileOpenError();
    g_LoaderThread.FileError.store(1, std::memory_order_release);
}

void ResetLoaderThreadState()
{
    if (g_LoaderThread.Handle.joinable()) g_LoaderThread.Handle.join();
    g_LoaderThread.Handle = std::thread();
    g_LoaderThread.Done.store(1);
    g_LoaderThread.Stop.store(0);
    g_LoaderThread.Ended.store(0);
    g_LoaderThread.FileError.store(0);
}

bool StartLoaderThread(LoaderEntry entry)
{
    ResetLoaderThreadState();
    if (g_creationFails) return false;
    try {
        g_LoaderThread.Handle = std::thread([entry] {
            t_onLoaderThread = true;
            entry();
            g_LoaderThread.Ended.store(1, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

uint32_t RaceLoaderThreadMain()
{
    // Stop is left as the user-interface thread set it: a stop asked for before this thread ran
    // its first statement still counts.
    g_LoaderThread.Done.store(0, std::memory_order_release);
    if (LoadRaceScenery() && LoadRaceRunnerSprites()) LoadRaceTurnView();
    g_LoaderThread.Done.store(1, std::memory_order_release);
    return 0;
}

uint32_t LoadRaceScenery() { return LoadStep(kSceneryLoaded, BuildRaceScenery); }

uint32_t LoadRaceRunnerSprites()
{
    return LoadStep(kRunnerSpritesLoaded, [](PackedArchive& archive) {
        if (!g_RaceScene.SceneFlags.Has(kParadeSpritesReady)) BuildWalkingSprites(archive, 0);
        BuildGallopSprites(archive);
    });
}

uint32_t LoadRaceTurnView() { return LoadStep(kTurnViewLoaded, BuildTurnViewPanorama); }

int IsLoaderThreadEnded()
{
    if (!g_LoaderThread.Handle.joinable()) return 1;
    g_App.PumpMessage();
    return g_LoaderThread.Ended.load(std::memory_order_acquire) ? 1 : 0;
}

void TerminateLoaderThread()
{
    if (g_LoaderThread.Handle.joinable()) g_LoaderThread.Handle.join();
    g_LoaderThread.Handle = std::thread();
}

void JoinLoaderThread()
{
    while (!IsLoaderThreadEnded()) AwaitLoaderProgress();
    TerminateLoaderThread();
}

void AwaitLoaderProgress()
{
    if (!g_LoaderThread.Handle.joinable()) return;
    const uint16_t bits = g_RaceScene.SceneFlags.Value() & kLoaderBits;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kProgressWaitMs);
    while (std::chrono::steady_clock::now() < until && !g_LoaderThread.Ended.load(std::memory_order_acquire) &&
           (g_RaceScene.SceneFlags.Value() & kLoaderBits) == bits)
        std::this_thread::yield();
}

void RequestLoaderStop() { g_LoaderThread.Stop.store(1, std::memory_order_release); }

void StopLoaderBeforeFatalEnd()
{
    // A thread cannot join itself; the loader never ends the program itself (it reports).
    if (t_onLoaderThread || !g_LoaderThread.Handle.joinable()) return;
    RequestLoaderStop();
    TerminateLoaderThread();
}

void StopLoaderThread()
{
    if (!g_LoaderThread.Handle.joinable()) return;
    RequestLoaderStop();
    while (g_LoaderThread.Done.load(std::memory_order_acquire) == 0) std::this_thread::yield();
    JoinLoaderThread();
}

bool LoaderStopRequested(uint32_t point)
{
    if (auto probe = g_stopProbe.load(std::memory_order_acquire)) probe(point);
    if (!g_LoaderThread.Stop.load(std::memory_order_acquire)) return false;
    g_LoaderThread.Done.store(1, std::memory_order_release);
    return true;
}

uint32_t StartRaceLoader()
{
    const uint32_t t0 = plat::GetTickCount();
    if (!StartLoaderThread(RaceLoaderThreadMain)) RaceLoaderThreadMain();
    LoadRaceCourseData();
    return t0;
}

void StartLoaderAndWaitForScenery() { WaitForScenery(StartRaceLoader()); }

void WaitForScenery(uint32_t t0)
{
    for (;;) {
        // The scenery first, without pumping: the title card stays until it is there.
        while (!g_RaceScene.SceneFlags.Has(kSceneryLoaded)) {
            EndOnLoaderFileError();
            std::this_thread::yield();
        }
        if (!TickBefore(plat::GetTickCount(), t0 + kTitleCardMinimumMs)) break;
        plat::WakeAt(t0 + kTitleCardMinimumMs);
        if (IsRightButtonDown()) break;
    }
}

void EndOnLoaderFileError()
{
    if (!g_LoaderThread.FileError.load(std::memory_order_acquire)) return;
    JoinLoaderThread();
    FatalFileOpenError();
}

void SetLoaderThreadCreationFails(bool fails) { g_creationFails = fails; }

void SetLoaderStopProbe(void (*probe)(uint32_t point)) { g_stopProbe.store(probe, std::memory_order_release); }
