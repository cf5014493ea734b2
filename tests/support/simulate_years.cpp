#include "support/simulate_years.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include <vector>

#include "breeding/sales.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/trainers.h"
#include "database/game_state.h"
#include "database/initial_world.h"
#include "database/race_entries.h"
#include "database/save_slots.h"
#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/file.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "game/monthly_turn.h"
#include "game/title_flow.h"
#include "game/weekly_entries.h"
#include "game/weekly_turn.h"
#include "support/registration_player.h"
#include "platform/headless/headless.h"
#include "race/next_race.h"
#include "support/framework_fixture.h"
#include "support/dialogue_recorder.h"
#include "support/kept_new_game.h"
#include "support/live_checks.h"
#include "support/season_checks.h"
#include "support/year_change_order.h"
#include "events/event_manager.h"
#include "year_end/year_change.h"

namespace {

// Seconds of this thread's CPU time (<chrono> has a character this game's code page lacks): on a
// machine shared with other work the wall clock counts their time too.
double Now()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

const char* const kWeekPhaseNames[3] = {"weekdays", "Saturday", "Sunday"};

// The events' bodies and the year change, timed inside the phases that run them.
PhaseFigures g_EventFigures, g_YearChangeFigures;
uint32_t g_EventDepth = 0;
double g_EventStarted = 0, g_YearChangeStarted = -1;

void TimeEventBody(bool starts)
{
    if (starts) {
        if (g_EventDepth++ == 0) g_EventStarted = Now();
    } else if (g_EventDepth > 0 && --g_EventDepth == 0) {
        ++g_EventFigures.calls;
        g_EventFigures.seconds += Now() - g_EventStarted;
    }
}

void NoteYearChangeStart() { g_YearChangeStarted = Now(); }

// The week's races with a result: after its Sunday every held race was run or cancelled.
uint32_t CountRacesRun()
{
    uint32_t n = 0;
    for (uint32_t slot = 0; slot < kRaceEntrySlots; ++slot) {
        const uint16_t code = GetEntrySlotRaceCode(slot);
        if (IsRaceCodeValid(code) && RaceCodeToIndex(code) < kRaceCount && !IsResultEmpty(code, 0)) ++n;
    }
    return n;
}

uint32_t CountPastPlans()
{
    uint32_t n = 0;
    for (uint32_t h = 0; h < kRaceHorseNone; ++h) {
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        if (IsRaceCodeRegular(next) && WeeksUntilRaceForHorse(next, h) < 0) ++n;
    }
    return n;
}

// The year change's steps as they ran, for the check of their order.
std::vector<std::string> g_YearChangeSteps;

void RecordYearChangeStep(uint32_t, const char* name) { g_YearChangeSteps.push_back(name); }

// The 42 steps once each in their order, and the year one higher (the last year only counts).
std::vector<std::string> CheckYearChangeSteps(uint32_t yearBefore)
{
    std::vector<std::string> failures;
    const std::vector<std::string> expected(std::begin(kYearChangeOrder), std::end(kYearChangeOrder));
    if (g_YearChangeSteps != expected && !g_YearChangeSteps.empty())
        failures.push_back("year change: " + std::to_string(g_YearChangeSteps.size()) + " steps ran, not the 42 in their order");
    if (g_YearChangeSteps.empty() && yearBefore % 10000 < 9999)
        failures.push_back("year change: no step ran");
    const uint32_t expectedYear = yearBefore < 65535 ? yearBefore + 1 : 65535;
    if (GetGameYearCounter() != expectedYear)
        failures.push_back("year change: year " + std::to_string(GetGameYearCounter()) + " after " + std::to_string(yearBefore));
    return failures;
}

class SimulationObserver : public TurnLoopObserver {
public:
    SimulationObserver(const SimulationOptions& options, SimulationResult& result) : options_(options), result_(result) {}

    PhaseFigures phases[kTurnPhases];

    void BeginPhase(TurnPhase phase) override
    {
        if (phase == kPhaseWeeklyTurn) {
            StartWeek();
            SetAutoPurchaseObserver(RecordAutoPurchase);
            // The lots the week's sale will offer, consigned before it.
            if (GetCurrentWeekIndex() == kAugustSaleWeek) figures_.augustLots = CountConsignedYoungHorses(false);
            if (GetCurrentWeekIndex() == kTrainingSaleWeek) figures_.trainingLots = CountConsignedYoungHorses(true);
            // A running automatic advance topped back to a full year before each weekly turn, so
            // that what the player set once runs on for good however many years the run lasts.
            if (IsAutoAdvanceActive()) SetAutoAdvanceWeeks(52);
        }
        if (phase == kPhaseYearEnd) {
            const uint32_t august = figures_.augustLots, training = figures_.trainingLots;
            figures_ = TakeYearFigures();
            figures_.augustLots = august;
            figures_.trainingLots = training;
            yearBefore_ = GetGameYearCounter();
            g_YearChangeSteps.clear();
            SetYearChangeStepObserver(RecordYearChangeStep);
        }
        started_[phase] = Now();
        drawsAt_[phase] = RandomDrawCount();
    }
    void EndPhase(TurnPhase phase) override
    {
        ++phases[phase].calls;
        phases[phase].seconds += Now() - started_[phase];
        if (phase == kPhaseYearEnd && g_YearChangeStarted >= 0) {
            // The year change runs to the end of the phase.
            ++g_YearChangeFigures.calls;
            g_YearChangeFigures.seconds += Now() - g_YearChangeStarted;
            g_YearChangeStarted = -1;
        }
        if (phase == kPhaseYearEnd) {
            SetYearChangeStepObserver(nullptr);
            ++yearChanges_;
            result_.years.push_back(ReportYear(census_, GetGameYearCounter() - 1));
            result_.years.back().figures = figures_;
            figures_ = YearFigures{};
            if (options_.yearHashes) result_.years.back().hash = HashSavePayloads();
            census_ = WorldCensus::Take();
        }
        if (result_.weeks.empty()) StartWeek();  // a loaded game's week, whose turn ran before the save
        WeekReport& week = result_.weeks.back();
        week.draws[phase] += RandomDrawCount() - drawsAt_[phase];
        if (phase == kPhaseWeeklyTurn) week.candidates = GetLastEntryCandidateCount();
        if (phase == kPhaseRaceDay && GetWeekPhase() == 2) {
            week.racesRun = CountRacesRun();
            week.pastPlans = CountPastPlans();
        }
        if (options_.checks && (phase == kPhaseHooks || phase == kPhaseRaceDay)) {
            char date[64];
            std::snprintf(date, sizeof date, "year %u week %u %s: ", GetGameYearCounter(), GetCurrentWeekIndex(), kWeekPhaseNames[GetWeekPhase() % 3]);
            for (const std::string& f : RunSeasonChecks(phase == kPhaseHooks)) result_.failures.push_back(date + f);
        }
        if (options_.checks && phase == kPhaseWeeklyTurn) {
            char date[64];
            std::snprintf(date, sizeof date, "year %u week %u turn: ", GetGameYearCounter(), GetCurrentWeekIndex());
            for (const std::string& f : RunWeeklyTurnChecks()) result_.failures.push_back(date + f);
        }
        if (options_.checks && phase == kPhaseYearEnd) {
            char date[64];
            // The year change has counted the new year; the checks belong to the end of the old.
            std::snprintf(date, sizeof date, "year %u end: ", GetGameYearCounter() - 1);
            for (const std::string& f : RunYearEndChecks()) result_.failures.push_back(date + f);
            for (const std::string& f : CheckYearChangeSteps(yearBefore_)) result_.failures.push_back(date + f);
        }
        if (options_.checks && phase == kPhaseMonthEnd) {
            char date[64];
            std::snprintf(date, sizeof date, "year %u week %u month end: ", GetGameYearCounter(), GetCurrentWeekIndex());
            for (const std::string& f : RunMonthEndChecks()) result_.failures.push_back(date + f);
        }
        if (options_.afterPhase) options_.afterPhase(phase);
    }
    void AfterAdvanceCalendar() override
    {
        if (GetWeekPhase() == 0) ++weeks_;
        const bool done = options_.weeks ? weeks_ >= options_.weeks : yearChanges_ >= options_.years;
        if (done) SetQuitRequested(1);
    }
    // The last week's choices once the run has ended.
    void Finish() { CloseWeek(); }

private:
    void CloseWeek()
    {
        if (!result_.weeks.empty()) result_.weeks.back().choices = GetNextRaceChoiceCount() - choicesAt_;
    }
    void StartWeek()
    {
        plat::headless::KeepWatchdogAlive();
        CloseWeek();
        WeekReport week;
        week.year = GetGameYearCounter();
        week.weekIndex = GetCurrentWeekIndex();
        result_.weeks.push_back(week);
        choicesAt_ = GetNextRaceChoiceCount();
    }

    SimulationOptions options_;
    SimulationResult& result_;
    double started_[kTurnPhases] = {};
    uint64_t drawsAt_[kTurnPhases] = {};
    uint64_t choicesAt_ = 0;
    uint32_t yearChanges_ = 0;
    uint32_t yearBefore_ = 0;
    uint32_t weeks_ = 0;
    WorldCensus census_ = WorldCensus::Take();
    YearFigures figures_;  // the year's so far
    static constexpr uint32_t kAugustSaleWeek = 30, kTrainingSaleWeek = 50;
};

// The money a player who never plays keeps: topped up at each month end, and counted.
uint32_t g_MoneyFloor = 0;
uint32_t g_MoneyTopUps = 0;

void TopUpMoney()
{
    if (GetMoney() >= g_MoneyFloor) return;
    SetMoney(g_MoneyFloor);
    ++g_MoneyTopUps;
}

// The player's farm and fame as the options ask.
void SetUpPlayerFarm(const SimulationOptions& options)
{
    if (options.farmScale >= 0) SetFarmScale(kPlayerFarm, uint32_t(options.farmScale));
    if (options.stallionBarn >= 0) SetFarmStallionBarnLevel(kPlayerFarm, uint32_t(options.stallionBarn));
    if (options.playerFame >= 0) SetOwnerFame(kPlayerOwner, uint32_t(options.playerFame));
}

// While the run lasts nobody watches most of its frames: the windows are composited into the
// screen only when something reads it (a test's frame, a pixel read, the program itself).
struct CompositionOnDemand {
    CompositionOnDemand()
    {
        g_Screen.SetCompositionOnDemand(true);
        plat::headless::SetFrontBufferReadHook([] { g_Screen.Settle(); });
    }
    ~CompositionOnDemand()
    {
        g_Screen.SetCompositionOnDemand(false);
        // A run that ended with the headless backend replaced leaves no hook to take back.
        if (plat::IsHeadless()) plat::headless::SetFrontBufferReadHook(nullptr);
    }
};

// When StartSimulationWorld last started the framework: its virtual time and the random draws
// made by then. Only on a world just started, on which nothing has run since (the clock and the
// draws have not moved), is a kept new game the same as one registered there.
struct WorldStart {
    bool started = false;
    uint32_t time = 0;
    uint64_t draws = 0;
};
WorldStart g_WorldStart;

bool IsWorldJustStarted()
{
    return g_WorldStart.started && plat::headless::Now() == g_WorldStart.time &&
           RandomDrawCount() == g_WorldStart.draws && !DialogueRecorder::Current();
}

// A new game with the fixed player: the kept one on a world just started, else the registration
// played (and kept when it ran on a world just started).
int StartFixedNewGame()
{
    const bool justStarted = IsWorldJustStarted();
    g_WorldStart.started = false;
    if (justStarted && kept_new_game::Restore()) return 1;
    const uint32_t started = plat::headless::Now();
    const int result = StartNewGameAsFixedPlayer();
    if (result == 1 && justStarted && !kept_new_game::Kept()) kept_new_game::Keep(started);
    return result;
}

constexpr uint64_t kFnvPrime = 0x100000001B3ull;

constexpr uint64_t FnvPrimePower(uint32_t n)
{
    uint64_t p = 1;
    for (uint32_t k = 0; k < n; ++k) p *= kFnvPrime;
    return p;
}

// FNV-1a over the bytes. A zero byte only multiplies the hash by the prime, so a block of 64 zero
// bytes multiplies it by the prime's 64th power (arithmetic modulo 2^64 is associative): the save
// payloads, the work pool's 18 MB among them, are mostly zeros, and a year's hash took longer
// than a tenth of its simulation byte by byte.
uint64_t Fnv1a(uint64_t hash, const uint8_t* p, size_t n)
{
    constexpr size_t kBlock = 64;
    constexpr uint64_t kBlockPower = FnvPrimePower(kBlock);
    size_t k = 0;
    while (k < n) {
        if (n - k >= kBlock) {
            uint64_t words[kBlock / 8];
            std::memcpy(words, p + k, kBlock);
            uint64_t any = 0;
            for (uint64_t w : words) any |= w;
            if (any == 0) {
                hash *= kBlockPower;
                k += kBlock;
                continue;
            }
        }
        const size_t end = k + std::min(kBlock, n - k);
        for (; k < end; ++k) hash = (hash ^ p[k]) * kFnvPrime;
    }
    return hash;
}

}  // namespace

bool StartSimulationWorld(bool watchdog)
{
    if (g_MainWindowHandle && plat::headless::Window().shown) return true;
    g_WorldStart.started = false;
    plat::headless::Config config;
    config.programDirectory = PrivateGameFolder();
    if (!watchdog) config.watchdogMs = 0xFFFFFFFFu;
    StartHeadlessFramework(config);
    if (!g_MainWindowHandle) return false;
    if (ExitCodeOf([] {
            RunStartupSequence();
            LoadInitialPersons();
        }) != -1)
        return false;
    if (!plat::headless::Window().shown) return false;
    g_WorldStart = {true, plat::headless::Now(), RandomDrawCount()};
    return true;
}

bool StartNewGameWorld()
{
    if (!StartSimulationWorld() || StartFixedNewGame() != 1) return false;
    ResetGameStart();
    return true;
}

int StartNewGameToLoadOver()
{
    if (kept_new_game::Restore()) return 1;
    return StartNewGameAsFixedPlayer();
}

namespace {

// The save files of the plain runs of so many weeks made in this process, part by part.
std::map<uint32_t, std::vector<std::vector<uint8_t>>> g_SavedRuns;

bool ReadSlotFiles(uint32_t slot, std::vector<std::vector<uint8_t>>& files)
{
    files.assign(kSaveParts, {});
    for (uint32_t part = 0; part < kSaveParts; ++part) {
        File f;
        if (!f.bOpen(GetSavePartFileName(slot, part).c_str(), File::kModeRead)) return false;
        files[part].resize(f.GetSize());
        if (f.Read(files[part].data(), uint32_t(files[part].size())) != files[part].size()) return false;
    }
    return true;
}

bool WriteSlotFiles(uint32_t slot, const std::vector<std::vector<uint8_t>>& files)
{
    if (!SettleSaveSlot(slot)) return false;
    for (uint32_t part = 0; part < kSaveParts; ++part) {
        // The save folder, as a save makes it in a program folder that has none yet.
        const std::string name = GetSavePartFileName(slot, part);
        const size_t folder = name.find_last_of('\\');
        if (folder != std::string::npos && !MakeFolder(name.substr(0, folder).c_str())) return false;
        File f;
        if (!f.bCreate(name.c_str()) ||
            f.Write(files[part].data(), uint32_t(files[part].size())) != files[part].size() || f.Close() != 1)
            return false;
    }
    return true;
}

}  // namespace

bool SaveWeeksOfNewGame(uint32_t weeks, uint32_t slot)
{
    const auto kept = g_SavedRuns.find(weeks);
    if (kept != g_SavedRuns.end()) return StartSimulationWorld() && WriteSlotFiles(slot, kept->second);
    SimulationOptions options;
    options.weeks = weeks;
    // The longest shorter run kept is loaded and played on, as the title's load plays on: the
    // weeks it holds are not played again.
    const auto shorter = g_SavedRuns.lower_bound(weeks);
    if (shorter != g_SavedRuns.begin()) {
        const auto& [playedWeeks, played] = *std::prev(shorter);
        if (!StartSimulationWorld() || !WriteSlotFiles(slot, played)) return false;
        options.slot = int(slot);
        options.weeks = weeks - playedWeeks;
    }
    if (!Simulate(options).ran || SaveGame(slot) != 1) return false;
    std::vector<std::vector<uint8_t>> files;
    if (ReadSlotFiles(slot, files)) g_SavedRuns[weeks] = std::move(files);
    return true;
}

uint64_t HashSavePayloads()
{
    uint64_t hash = 0xCBF29CE484222325ull;
    std::vector<uint8_t> payload;
    for (int part = 0; part < 9; ++part) {
        payload.assign(GetSavePartPayloadSize(part), 0);
        WriteSavePartPayload(part, payload.data());
        hash = Fnv1a(hash, payload.data(), payload.size());
    }
    return hash;
}

SimulationResult SimulateYears(uint32_t years)
{
    SimulationOptions options;
    options.years = years;
    return Simulate(options);
}

SimulationResult Simulate(const SimulationOptions& options)
{
    SimulationResult result;
    ForgetCheckpoints();
    if (!StartSimulationWorld()) return result;
    if (options.slot >= 0) {
        if (!LoadGame(uint32_t(options.slot))) return result;
        SetJustLoaded(1);
    } else {
        if (!StartFixedNewGame()) return result;
    }
    HideBackdropWindow();
    ResetGameStart();
    if (options.slot < 0) {
        result.playerHorses = TakeOverPlayerHorses(options.playerHorses);
        result.playerMares = MoveMaresToPlayerFarm(options.playerMares);
        SetUpPlayerFarm(options);
    }
    g_MoneyFloor = options.moneyFloor;
    g_MoneyTopUps = 0;
    if (g_MoneyFloor) SetMonthEndHook(TopUpMoney);
    if (options.atStart) options.atStart();
    SimulationObserver observer(options, result);
    SetTurnLoopObserver(&observer);
    g_EventFigures = g_YearChangeFigures = PhaseFigures{};
    g_EventDepth = 0;
    g_YearChangeStarted = -1;
    SetEventBodyObserver(TimeEventBody);
    SetYearChangeStartObserver(NoteYearChangeStart);
    // Past the opening weeks (a game loaded, or set up so) the automatic advance runs as the
    // player set it; before them he plays the weeks, as the game allows no automatic advance yet.
    if (!options.playsOpeningWeeks || g_EventManager.IsEventDone(1, 14)) SetAutoAdvanceWeeks(52);
    {
        CompositionOnDemand composition;
        // The opening weeks played as the game lets them be (their dialogues answered, the weeks
        // ended, the automatic advance set once the game allows it and held from then on), and
        // anything that shows after them recorded.
        DialogueRecorder responder(DialogueRecorder::Mode::Default);
        responder.playsOpeningWeeks = options.playsOpeningWeeks;
        try {
            RunTurnLoop();
        } catch (const plat::headless::WatchdogExpired& e) {
            // Something waited for the player, and nobody came: the screens seen name it.
            responder.unexpected.push_back(std::string("the run stopped: ") + e.what());
        }
        result.screens = responder.unexpected;
    }
    observer.Finish();
    SetMonthEndHook(nullptr);
    result.moneyTopUps = g_MoneyTopUps;
    SetTurnLoopObserver(nullptr);
    SetEventBodyObserver(nullptr);
    SetYearChangeStartObserver(nullptr);
    result.events = g_EventFigures;
    result.yearChange = g_YearChangeFigures;
    result.ran = true;
    result.year = GetGameYearCounter();
    result.period = GetCurrentPeriod();
    result.week = GetCurrentWeek();
    result.phase = GetWeekPhase();
    result.randomState = RandomGetSeed();
    result.hash = HashSavePayloads();
    for (uint32_t k = 0; k < kTurnPhases; ++k) result.phases[k] = observer.phases[k];
    return result;
}

std::vector<uint16_t> TakeOverPlayerHorses(uint32_t n)
{
    std::vector<uint16_t> byAge[2];
    for (uint32_t h = 0; h < 2900; ++h) {  // the domestic horses of the detailed table
        const uint32_t age = GetRaceHorseAge(h);
        if ((age != 3 && age != 4) || !IsRaceHorseActive(h) || GetRaceHorseOwner(h) >= kPlayerOwner ||
            GetRaceHorsePlace(h) != 0 || GetRaceHorseTrainer(h) >= kTrainerNone || IsRaceHorseAiling(h))
            continue;
        byAge[age - 3].push_back(uint16_t(h));
    }
    std::vector<uint16_t> taken;
    for (uint32_t k = 0; taken.size() < n && k < 2 * kManagedHorseCount; ++k) {
        std::vector<uint16_t>& from = byAge[k % 2];
        const uint32_t i = k / 2;
        if (i >= from.size()) continue;
        SetRaceHorseOwner(from[i], kPlayerOwner);
        const uint32_t slot = AcquireManagedHorseSlot(from[i]);
        if (slot >= kManagedHorseCount) break;
        // Its plan is empty: the race-plan rules choose its first race, as after any race.
        AdvanceManagedHorsePlan(slot, 0);
        taken.push_back(from[i]);
    }
    return taken;
}

std::vector<uint16_t> MoveMaresToPlayerFarm(uint32_t n)
{
    std::vector<uint16_t> moved;
    uint16_t mares[kBroodmareCount + 1];
    const uint32_t listed = ListBroodmares(1u << 31, mares);  // active, at the domestic farms
    for (uint32_t i = 0; i < listed && moved.size() < n; ++i) {
        const uint32_t m = mares[i];
        if (GetBroodmareFarm(m) == kPlayerFarm || GetBroodmareAge(m) > 16) continue;
        SetBroodmareFarm(m, kPlayerFarm);
        SetBroodmareYearsWithOwner(m, 0);
        moved.push_back(uint16_t(m));
    }
    return moved;
}

void PassTrainingSaleWeeks()
{
    // In automatic advance with no money to attend: nothing asks, and the player buys nothing.
    const uint32_t money = GetMoney(), weeks = GetAutoAdvanceWeeks();
    SetAutoAdvanceWeeks(1);
    SetMoney(0);
    ConsignTrainingSaleYearlings();
    RunTrainingSale();
    SetMoney(money);
    SetAutoAdvanceWeeks(weeks);
}

std::string DescribeSimulation(const SimulationResult& r)
{
    char text[160];
    std::string all;
    // Each year change's, then the end's.
    for (const YearReport& y : r.years) {
        std::snprintf(text, sizeof text, "year %u end save hash 0x%016llX\n", y.year, static_cast<unsigned long long>(y.hash));
        all += text;
    }
    std::snprintf(text, sizeof text, "date year %u period %u week %u phase %u\nrandom state 0x%08X\nsave hash 0x%016llX\n", r.year,
                  r.period, r.week, r.phase, r.randomState, static_cast<unsigned long long>(r.hash));
    return all + text;
}

const char* TurnPhaseName(TurnPhase phase)
{
    static const char* const kNames[kTurnPhases] = {"weekly turn", "race days", "hooks", "month end", "year end"};
    return phase < kTurnPhases ? kNames[phase] : "?";
}

namespace {

// The slot loaded over another world as the title loads it.
bool LoadThroughSlot(uint32_t slot)
{
    if (StartNewGameAsFixedPlayer() != 1 || LoadGame(slot) != 1) return false;
    SetJustLoaded(1);
    HideBackdropWindow();
    ResetGameStart();
    return true;
}

// The save files of the reloaded runs made in this process, by weeks and horses taken over.
std::map<std::pair<uint32_t, uint32_t>, std::vector<std::vector<uint8_t>>> g_ReloadedRuns;

}  // namespace

bool ReloadThroughSlot(uint32_t slot) { return SaveGame(slot) == 1 && LoadThroughSlot(slot); }

bool ReloadWeeksOfNewGame(uint32_t weeks, uint32_t playerHorses, uint32_t slot)
{
    const auto kept = g_ReloadedRuns.find({weeks, playerHorses});
    if (kept != g_ReloadedRuns.end()) return StartSimulationWorld() && WriteSlotFiles(slot, kept->second) && LoadThroughSlot(slot);
    SimulationOptions options;
    options.weeks = weeks;
    options.playerHorses = playerHorses;
    if (!Simulate(options).ran || !ReloadThroughSlot(slot)) return false;
    std::vector<std::vector<uint8_t>> files;
    if (ReadSlotFiles(slot, files)) g_ReloadedRuns[{weeks, playerHorses}] = std::move(files);
    return true;
}
