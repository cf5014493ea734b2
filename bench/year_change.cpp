// The year change on a new game's generated world in automatic advance: the whole change
// (YearChange) and a line of its own for each of its 42 steps (YearChange/<step>), each the CPU
// time the step took. Each change runs on a new game's world, made again between iterations; the
// steps' lines read the same changes. The goal is under 100 ms for the whole change on one core
// once every step is built. Beside it the two honours that read a whole year or career: the
// season's records over a simulated year (SeasonRecords) and the title of a horse with a career
// of 312 starts (HorseTitle312, under 1 ms). SireLineTree/AddToFullTree: one stallion drawn into a
// tree whose 64 rows are all in use, so that a leaf is pruned first. AwardSelection and
// AwardCeremonyAuto: the year's awards on the simulated year.
#include <benchmark/benchmark.h>

#include <time.h>

#include <string>
#include <vector>

#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/list_queries.h"
#include "database/pedigrees.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/sire_line_tree.h"
#include "database/stallions.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "year_end/award_ceremony.h"
#include "year_end/horse_titles.h"
#include "year_end/sire_line_founders.h"
#include "year_end/sire_line_tree_edit.h"
#include "year_end/year_change.h"
#include "year_end/year_change_steps.h"

namespace {

constexpr int kChanges = 5;

double CpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Changes {
    bool ran = false;
    // Seconds of each step, per change.
    std::vector<std::vector<double>> steps;
};

double g_StepStart = 0;
std::vector<double>* g_StepTimes = nullptr;

void TimeStep(uint32_t, const char*)
{
    const double now = CpuNow();
    g_StepTimes->push_back(now - g_StepStart);
    g_StepStart = now;
}

const Changes& RunChanges()
{
    static Changes c = [] {
        Changes r;
        if (!StartSimulationWorld(false)) return r;
        for (int k = 0; k < kChanges; ++k) {
            if (!StartNewGameWorld()) return r;
            SetAutoAdvanceWeeks(52);
            std::vector<double> times;
            g_StepTimes = &times;
            SetYearChangeStepObserver(TimeStep);
            g_StepStart = CpuNow();
            RunYearChange();
            SetYearChangeStepObserver(nullptr);
            r.steps.push_back(std::move(times));
        }
        ResetFramework();
        r.ran = true;
        return r;
    }();
    return c;
}

void YearChange(benchmark::State& state)
{
    const Changes& c = RunChanges();
    if (!c.ran) return state.SkipWithError("the game could not start: build the default target first");
    size_t k = 0;
    for (auto _ : state) {
        double seconds = 0;
        for (double s : c.steps[k++ % c.steps.size()]) seconds += s;
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(YearChange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kChanges);

// A world of 51 simulated weeks: this year's results archive is full.
bool StartSimulatedYear()
{
    static bool ran = false;
    if (ran) return true;
    if (!StartSimulationWorld(false)) return false;
    SimulationOptions options;
    options.weeks = 51;
    Simulate(options);
    ran = true;
    return true;
}

void SeasonRecords(benchmark::State& state)
{
    if (!StartSimulatedYear()) return state.SkipWithError("the game could not start: build the default target first");
    for (auto _ : state) UpdateSeasonRecords();
}
BENCHMARK(SeasonRecords)->Unit(benchmark::kMillisecond);

// The year's awards on a simulated year: the plan's winners collected and the eighteen chosen
// (goal well under 10 ms), and the whole ceremony as automatic advance runs it (selection,
// chronology and effects, nothing shown).
void AwardSelection(benchmark::State& state)
{
    if (!StartSimulatedYear()) return state.SkipWithError("the game could not start: build the default target first");
    uint16_t winners[kPlanRaces], seconds[kPlanRaces];
    const PlanRaceWinners plan{winners, seconds};
    AwardWinners w;
    for (auto _ : state) {
        CollectPlanRaceWinners(plan);
        SelectAwardWinners(plan, w);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(AwardSelection)->Unit(benchmark::kMillisecond);

void AwardCeremonyAuto(benchmark::State& state)
{
    if (!StartSimulatedYear()) return state.SkipWithError("the game could not start: build the default target first");
    SetAutoAdvanceWeeks(52);
    for (auto _ : state) RunAwardsCeremony();
}
BENCHMARK(AwardCeremonyAuto)->Unit(benchmark::kMillisecond);

// Horse 0 made eight and given 52 starts at each age 3..8, chained newest back to oldest.
void GiveLongCareer(uint32_t horse)
{
    std::vector<uint16_t> codes(kYearRaceSlots + 1);
    const uint32_t n = ListRaces(0, codes.data());
    SetRaceHorseAgeField(horse, 5);
    uint16_t last = 0xFFFF;
    for (uint32_t age = 3; age <= 8; ++age)
        for (uint32_t i = 0; i < 52 && i < n; ++i) {
            uint16_t code = codes[i];
            SetRaceCodeAge(code, age);
            const uint32_t k = 8 - age, place = (i * 7 + age) % 18;
            if (GetResultRunnerCount(code, k) == 0) SetResultRunnerCount(code, k, 18);
            SetResultHorse(code, place, k, horse);
            SetResultPrevRace(code, place, k, last);
            last = code;
        }
    SetRaceHorseLastRace(horse, last);
}

void HorseTitle312(benchmark::State& state)
{
    if (!StartSimulatedYear()) return state.SkipWithError("the game could not start: build the default target first");
    GiveLongCareer(0);
    StoreHallOfFameHorse(0, 0);
    for (auto _ : state) benchmark::DoNotOptimize(ChooseHorseTitle(0, 0, kHorseTitleNone, 1));
    state.counters["starts"] = double(GetHallOfFameStarts(0));
}
BENCHMARK(HorseTitle312)->Unit(benchmark::kMicrosecond);

void Step(benchmark::State& state, uint32_t step)
{
    const Changes& c = RunChanges();
    if (!c.ran) return state.SkipWithError("the game could not start: build the default target first");
    size_t k = 0;
    for (auto _ : state) state.SetIterationTime(c.steps[k++ % c.steps.size()][step]);
}

void RegisterSteps()
{
    for (uint32_t k = 0; k < kYearChangeSteps; ++k) {
        const std::string name = std::string("YearChange/") + std::to_string(k + 1) + "_" + YearChangeSteps()[k].name;
        benchmark::RegisterBenchmark(name.c_str(), [k](benchmark::State& s) { Step(s, k); })
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kChanges);
    }
}
const int g_registered = (RegisterSteps(), 0);

// A stallion with sons drawn in a tree, and a used entry drawn nowhere made its new son.
bool PrepareFullTree(uint32_t* son, std::vector<uint8_t>* image)
{
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        const uint32_t sire = GetStallionPedigree(s);
        SireLineTreeNode at;
        if (!FindSireLine(GetPedigreeName(sire), GetPedigreeLine(sire), &at) || at.column >= 10 ||
            GetSireLineTreeConnector(at.founder, at.row, at.column) == 0)
            continue;
        for (uint32_t p = 0; p < kPedigreeCount; ++p) {
            SireLineTreeNode other;
            if (IsPedigreeFree(p) || p == sire || !*GetPedigreeName(p)) continue;
            if (FindSireLine(GetPedigreeName(p), GetPedigreeLine(sire), &other)) continue;
            SetPedigreeLine(p, GetPedigreeLine(sire));
            SetPedigreeSire(p, sire);
            *son = p;
            // Every empty row of the tree holds a line passing down, so only pruning makes room.
            for (uint32_t r = 0; r < kSireLineTreeRows; ++r) {
                bool empty = true;
                for (uint32_t c = 0; c < kSireLineTreeColumns; ++c) empty = empty && IsSireLineTreeCellEmpty(at.founder, r, c);
                if (empty) SetSireLineTreeConnector(at.founder, r, kSireLineTreeColumns - 1, 2);
            }
            image->resize(kSireLineTreeLayout.ImageSize());
            SaveSireLineTreeImage(image->data());
            return true;
        }
    }
    return false;
}

void AddToFullTree(benchmark::State& state)
{
    if (!StartSimulationWorld(false) || !StartNewGameWorld()) return state.SkipWithError("the game could not start");
    uint32_t son = 0;
    std::vector<uint8_t> image;
    if (!PrepareFullTree(&son, &image)) return state.SkipWithError("no stallion with sons in a tree");
    for (auto _ : state) {
        state.PauseTiming();
        LoadSireLineTreeImage(image.data());
        state.ResumeTiming();
        benchmark::DoNotOptimize(AddToSireLineTree(son, false));
    }
    ResetFramework();
}
BENCHMARK(AddToFullTree)->Name("SireLineTree/AddToFullTree")->Unit(benchmark::kMicrosecond);

}  // namespace
