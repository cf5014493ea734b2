// The race programme and the race detail on a new game: the entries page of a race that every
// horse of the world plans (all ids through their keys, the sorts and the standings), and the
// meeting view drawn again and again.
#include <benchmark/benchmark.h>

#include <vector>

#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "game/title_flow.h"
#include "screens/lists/race_entry_order.h"
#include "screens/lists/race_programme.h"
#include "screens/lists/race_programme_layout.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"

namespace {

// A refused start marks the benchmark as skipped and gives false, so a caller only has to return.
// The world is set up before the game is started on it, and the window slides are switched off so
// that they don't add to the timings.
bool StartProgrammeWorld(benchmark::State& state)
{
    if (!StartSimulationWorld(false) || !StartNewGameAsFixedPlayer()) {
        state.SkipWithError("the game could not start: build the default target first");
        return false;
    }
    ResetGameStart();
    HideBackdropWindow();
    SetWindowAnimationOn(0);
    return true;
}

// An open central race of a later week.
uint16_t LaterOpenRace()
{
    // The first match wins, searching periods 6 to 12 in order and numbers 0 to 10 within each, at
    // week 0 and day 1; kRaceCodeNone if nothing fits.
    for (uint32_t period = 6; period < 13; ++period)
        for (uint32_t number = 0; number <= 10; ++number) {
            // 0xFFFF means no race in the slot, so it is ruled out before the id is used for the
            // class and grade lookups.
            const uint16_t race = GetOpenRaceId(0, period, 0, 1, number);
            if (race != 0xFFFF && IsRaceOpenClass(race) && !IsRaceGraded(race)) return MakeOpenRaceCode(0, period, 0, 1, number);
        }
    return kRaceCodeNone;
}

void EntriesPageEveryHorsePlans(benchmark::State& state)
{
    if (!StartProgrammeWorld(state)) return;
    const uint16_t code = LaterOpenRace();
    uint32_t planned = 0;
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        if (IsRaceHorseSlotFree(h)) continue;
        // Each horse's own age goes into a copy, so the shared code stays as it was for the next
        // horse and for the list built below.
        uint16_t c = code;
        SetRaceCodeAge(c, GetRaceHorseAge(h));
        planned += SetRaceHorseNextRace(h, c, 1) ? 1 : 0;
    }
    std::vector<uint16_t> horses(kEntryListCapacity + 1), jockeys(kEntryListCapacity + 1);
    std::vector<uint32_t> keys(kEntryListCapacity + 1), standings(kEntryListCapacity + 1);
    uint32_t rows = 0;
    for (auto _ : state) {
        // The list starts afresh in every iteration over the same four buffers, which are
        // allocated outside the timed loop.
        EntryOrderList list{horses.data(), jockeys.data(), keys.data(), standings.data(), 0};
        rows = BuildEntryCandidates(code, 0, list);
        benchmark::DoNotOptimize(standings.data());
    }
    state.counters["planned"] = planned;
    state.counters["rows"] = rows;
    ResetFramework();
}
BENCHMARK(EntriesPageEveryHorsePlans)->Unit(benchmark::kMillisecond);

void MeetingViewRedrawn(benchmark::State& state)
{
    if (!StartProgrammeWorld(state)) return;
    auto* screen = new RaceProgrammeScreen;
    screen->Build(10000, 5, 0, 0);
    int32_t meeting = 0;
    for (auto _ : state) {
        screen->selectedMeeting = meeting;
        // Steps of 7 wrap within 0 to kMeetingIndexCount - 1, and reach every meeting unless the
        // count is a multiple of 7.
        meeting = (meeting + 7) % kMeetingIndexCount;
        screen->RedrawView();
    }
    // Read while the screen still exists; it is deleted below.
    state.counters["cards"] = screen->cardCount;
    screen->Close();
    delete screen;
    ResetFramework();
}
BENCHMARK(MeetingViewRedrawn)->Unit(benchmark::kMillisecond);

}  // namespace
