// The race-graphics loader thread, the one thread beside the user interface's. While the title
// card and the introduction pages are shown it decodes the race's graphics from FRLDATAC.FRL in
// three steps (scenery, runner sprites, turn view), each reporting through its loaded bit of the
// scene's flag word; the user-interface thread waits for the bits, joins the thread before the
// race starts and, at shutdown, stops and joins it before anything is released.
//
// The record's Done and Stop are atomics: the user-interface thread spins on Done and the
// builders poll Stop. No thread is ever killed: joining waits for the thread's end. When no
// thread can be created the load runs on the user-interface thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

struct LoaderThreadState {
    std::thread Handle;  // not joinable while no loader thread exists
    // 1 when no load is in progress, when the loader has finished or has acknowledged a stop.
    std::atomic<uint32_t> Done{1};
    // 1 while the user-interface thread asks the loader to stop.
    std::atomic<uint32_t> Stop{0};
    // 1 once the thread has returned from its entry (the exit status of the thread).
    std::atomic<uint32_t> Ended{0};
    // 1 when a step on the thread could not open FRLDATAC.FRL.
    std::atomic<uint32_t> FileError{0};
};

extern LoaderThreadState g_LoaderThread;

using LoaderEntry = uint32_t (*)();

// Idle: no thread, Done 1, Stop 0 (a thread left over is joined first).
void ResetLoaderThreadState();
// Resets the record and starts a thread on the entry; false when no thread could be created.
bool StartLoaderThread(LoaderEntry entry);
// The thread's entry: Done 0, the three steps in order, Done 1; returns 0.
uint32_t RaceLoaderThreadMain();
// The steps. Each opens its own archive; when FRLDATAC.FRL cannot be opened or holds a damaged
// entry the program ends through FatalFileOpenError (from the loader thread by way of the
// user-interface thread's waits) and the step returns 0 without its bit. Otherwise 1, with the bit
// set, also after a stop.
uint32_t LoadRaceScenery();
uint32_t LoadRaceRunnerSprites();
uint32_t LoadRaceTurnView();

// FRLDATAC.FRL cannot be opened or holds a damaged entry: on the user-interface thread the program
// ends through FatalFileOpenError; on the loader thread the failure is noted for the
// user-interface thread's waits, which end the program after the join.
void ReportGraphicsFileError();
// FRLDATAC.FRL opened; false after its failure was reported as above.
class PackedArchive;
bool OpenRaceGraphicsArchive(PackedArchive& archive);

// 1 when no thread exists or it has ended; pumps one message of the user-interface thread first.
int IsLoaderThreadEnded();
// The ended thread's record is cleared (its join returns at once).
void TerminateLoaderThread();
// Waits, pumping, until the thread has ended, then clears the record.
void JoinLoaderThread();
void RequestLoaderStop();
// For the waits that pump while the loader works: yields the processor until the loader sets
// another loaded bit or ends, or 5 ms have passed; nothing without a loader thread.
void AwaitLoaderProgress();
// At shutdown: nothing without a thread; otherwise asks it to stop, waits for the acknowledgement
// and joins it.
void StopLoaderThread();

// The builders' test points: true when a stop is asked for, which is then acknowledged (Done 1).
enum LoaderStopPoint : uint32_t {
    kStopSceneryStart = 0,
    kStopSceneryEnd = 1,
    kStopWalkingRunner = 100,  // + runner
    kStopWalkingStage = 150,   // + stage
    kStopGallopRunner = 200,
    kStopGallopStage = 250,
    kStopTurnViewRunner = 300,
    kStopTurnViewStage = 350,
};
bool LoaderStopRequested(uint32_t point);

// The user-interface thread's side while the title card stands: the loader started (or the load
// run here when no thread can be had), the course data read, then the wait until the scenery is
// loaded and at least 3,000 ms have passed, cut short only while the right button is held.
void StartLoaderAndWaitForScenery();
// Its two halves: the start (the tick count of the start returned) and the wait.
uint32_t StartRaceLoader();
void WaitForScenery(uint32_t t0);
// When the loader could not open its archive: joins it and ends the program.
void EndOnLoaderFileError();

// ---- Test seams ----
// Every thread creation fails while set.
void SetLoaderThreadCreationFails(bool fails);
// Called at every stop test of the builders with the point (on the thread that loads).
void SetLoaderStopProbe(void (*probe)(uint32_t point));
