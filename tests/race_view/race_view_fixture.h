// The race display's tests on the generated world: the game's data, the start-up sequence (tables,
// image cache, picture archives, fonts, the window), the world's persons, horses, results and
// records, a new game's state on a Sunday of May in the third year; races of the calendar set up
// as a race day sets them up; the board's wait answered with a click; PNG frames under
// test-output/race/.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "support/framework_fixture.h"

// The sound channel operations and the commentary's events as the probes saw them, in order,
// since the last clear.
struct RaceProbeCall {
    std::string name;
    int64_t argument = 0;
};
inline std::vector<RaceProbeCall> g_raceProbeCalls;
inline void RecordRaceProbeCall(const char* name, int64_t argument) { g_raceProbeCalls.push_back({name, argument}); }

class RaceViewTest : public GameFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // This weekend's race of the kind for at least `field` runners (Sunday's before Saturday's) with
    // the most horses that may run it.
    static uint16_t PickRace(uint32_t kind = 0, uint32_t field = 0);
    // The race set up as a race day sets it up, watched or not; cut to `runners` (prepared again)
    // when that is not 0. The runner count.
    static uint32_t SetUpRace(uint16_t code, int watched = 1, uint32_t runners = 0);
    // Runs f with the pump hook: `each` at every pump, a click whenever a board waits for one
    // (after `atBoard`), and the key `boxKey` on every yes/no box (Escape: no).
    static void RunWithHook(const std::function<void()>& f, const std::function<void()>& each,
                            const std::function<void()>& atBoard = nullptr);
    // The front buffer as test-output/race/<name>.png.
    static void SavePng(const std::string& name);
    // The arguments of the probes' calls of that name.
    static std::vector<int64_t> CallsOf(const char* name);

    static inline int boxKey = 0;
};
