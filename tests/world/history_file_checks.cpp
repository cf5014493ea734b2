#include "world/history_file_checks.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "database/big_races.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/jockeys.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/owners.h"
#include "database/race_entries.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/file.h"
#include "race/quick_run_times.h"
#include "world/check_texts.h"
#include "world/world_figures.h"

std::string HistoryFault::Text() const { return check + (who.empty() ? "" : " (" + who + ")") + ": " + detail; }

namespace {

using HistoryFaults = std::vector<HistoryFault>;
std::string Result(uint32_t k, uint32_t index) { return "result " + N(index) + " of " + N(k) + " years ago"; }

constexpr uint32_t kNoHorse = 10000;

// A race of the opening table: its code (age 3) and RaceId.
struct OpenRace {
    uint16_t code;
    uint32_t id, week;
};

constexpr uint32_t kNotToday = 0;

bool AgeAdmitted(uint32_t race, uint32_t age)
{
    static constexpr uint8_t kLow[4] = {3, 4, 4, 5}, kHigh[4] = {3, 4, 8, 8};
    const uint32_t rule = GetRaceAgeCondition(race);
    return age >= kLow[rule] && age <= kHigh[rule];
}

bool HorseGroupFits(uint32_t kind, uint32_t id)
{
    if (kind <= kRaceKindLocal) return IsDomesticHorseId(id);
    if (kind == kRaceKindRegional) return IsLocalTrackHorseId(id);
    if (IsDomesticHorseId(id)) return true;  // a horse from home abroad
    const bool american = (id >= 2900 && id < 3700) || (id >= 8100 && id < 8700);
    return kind == kRaceKindAmerican ? american : IsForeignHorseId(id) && !american;
}

bool JockeyFits(uint32_t kind, uint32_t j)
{
    if (j >= kJockeyNone) return false;
    const uint32_t region = GetJockeyRegion(j);
    if (kind <= kRaceKindLocal) return region <= 1;
    if (j < kJockeyCount) return false;
    return kind == kRaceKindRegional ? region >= 8 : region >= 2 && region <= 7;
}

// A step of a horse's walk back through its results.
struct WalkStep {
    uint16_t code;
    uint32_t place, k;
};

// A run of a horse gone since: its id, years ago, week, result index, place, race code and race.
struct GhostRun {
    uint32_t id, k, week, index, place;
    uint16_t code;
    uint32_t race;
};

// The runs' large working lists, emptied and kept from one run of the checks to the next rather
// than given up: the checks run some forty times a test, and in the sanitized build each list of
// a megabyte or more was mapped and faulted in afresh, and copied byte by byte as it grew.
struct HistoryScratch {
    std::vector<WalkStep> steps;
    std::vector<GhostRun> found, runs;
    std::vector<size_t> fits;  // the stud horses' candidate careers, one stretch each
    std::vector<std::array<uint32_t, 3>> appearances;    // today's horses' runs: horse, years ago, index
    std::vector<std::pair<uint32_t, uint32_t>> named;  // the same by horse: years ago, index
    std::vector<std::pair<uint32_t, uint32_t>> chain;  // a horse's walk: years ago, index
};
HistoryScratch& Scratch()
{
    static HistoryScratch scratch;
    return scratch;
}

class HistoryChecker {
public:
    HistoryFaults Run(std::vector<HistoryYear>* years);

private:
    void Fault(const std::string& check, const std::string& who, const std::string& detail) { faults_.push_back({check, who, detail}); }
    // Today's horse when the id held it k years ago (it was 3 or older then).
    bool IsTodaysHorse(uint32_t id, uint32_t k) const { return id < kNoHorse && todayAge_[id] != kNotToday && todayAge_[id] >= k + 3; }
    void TodaysHorses();
    // The game's walk of the horse's history, replayed from the run's record of it.
    template <typename Visit>
    int Walk(uint32_t id, Visit&& visit, uint32_t* visited = nullptr) const;
    void Files();
    void Results();
    void CheckResult(const OpenRace& r, uint32_t k, std::vector<bool>& week);
    void Horses();
    void Jockeys();
    void Records();
    void SeriesRecords();
    void Offspring();
    void OwnersAndTrainers();
    void StudCareers();
    void RightWindows();

    HistoryFaults faults_;
    // Today's horses' ages, kNotToday for a free slot, read from the horse table at the start of
    // each run: every runner of the archive is asked after several times.
    std::vector<uint32_t> todayAge_;
    // Each of today's horses' walk back through its results as the game walks it, recorded once a
    // run (after the faults are planted): four checks walk every horse, and the walk searches
    // each result for the horse.
    std::vector<WalkStep>& steps_ = Scratch().steps;
    std::vector<uint32_t> walkStart_;  // horse -> its first step; kNoHorse + 1 entries
    // The calendar's races by result index, in index order, and where each index's race is among
    // them (or none): the archive is read index by index.
    std::vector<std::pair<uint32_t, OpenRace>> races_;
    std::vector<const OpenRace*> raceAt_;
    HistoryYear years_[kResultYears];
};

void HistoryChecker::Files()
{
    for (auto [name, size] : {std::pair{kResultFileName, kResultFileSize}, std::pair{kJapanRecordFileName, kJapanRecordDataSize}}) {
        File f;
        if (!f.bOpen(name, File::kModeRead) || f.GetSize() != size) Fault("sizes", name, "not " + N(size) + " bytes");
    }
}

void HistoryChecker::TodaysHorses()
{
    todayAge_.assign(kNoHorse, kNotToday);
    walkStart_.assign(kNoHorse + 1, 0);
    steps_.clear();
    for (uint32_t id = 0; id < kNoHorse; ++id) {
        walkStart_[id] = uint32_t(steps_.size());
        if (IsRaceHorseSlotFree(id)) continue;
        todayAge_[id] = GetRaceHorseAge(id);
        WalkHorseHistory(id, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
            steps_.push_back({code, place, k});
            return 0;
        });
    }
    walkStart_[kNoHorse] = uint32_t(steps_.size());
}

// As WalkHorseHistory: each race until the visit gives non-zero or the horse is not in the
// result; `visited` receives the races visited.
template <typename Visit>
int HistoryChecker::Walk(uint32_t id, Visit&& visit, uint32_t* visited) const
{
    uint32_t n = 0;
    int answer = 0;
    for (uint32_t s = walkStart_[id]; s < walkStart_[id + 1]; ++s) {
        const WalkStep& step = steps_[s];
        ++n;
        answer = visit(id, step.code, step.place, step.k);
        if (answer != 0 || step.place >= kResultPlaces) break;
    }
    if (visited) *visited = n;
    return answer;
}

void HistoryChecker::Results()
{
    // Read from the calendar on each run (a planted fault may change it); a later race of the
    // same index replaces an earlier one.
    std::vector<OpenRace> at(kResultRecords + 1);
    std::vector<bool> held(at.size());
    for (uint32_t week = 0; week < 52; ++week)
        for (uint32_t kind = 0; kind < kRaceKinds; ++kind)
            for (uint32_t day = 0; day < (kind <= kRaceKindLocal ? 2u : 1u); ++day)
                for (uint32_t number = 0; number < (kind <= kRaceKindLocal ? 11u : kind == kRaceKindRegional ? 1u : 15u); ++number) {
                    const uint16_t code = MakeOpenRaceCode(kind, week / 4, week % 4, day, number);
                    if (code == kRaceCodeNone) continue;
                    const uint32_t index = ResultIndex(code);
                    if (index >= at.size()) at.resize(index + 1), held.resize(index + 1);
                    at[index] = {code, RaceCodeToIndex(code), week};
                    held[index] = true;
                }
    for (uint32_t index = 0; index < at.size(); ++index)
        if (held[index]) races_.push_back({index, at[index]});
    raceAt_.assign(kResultRecords, nullptr);
    for (const auto& [index, r] : races_)
        if (index < kResultRecords) raceAt_[index] = &r;
    uint8_t cleared[kResultRecordSize];
    ClearResultRecordBytes(cleared);
    for (uint32_t k = 0; k < kResultYears; ++k) {
        // The horses of each week, a bit per id: the sanitized tests run this check some forty
        // times, and a tree node per runner was most of its cost.
        std::vector<std::vector<bool>> weeks(52);
        for (uint32_t index = 0; index < kResultRecords; ++index) {
            const uint8_t* rec = g_Results.Data() + GetResultYearSlot(k) * kResultSlotSize + index * kResultRecordSize;
            const OpenRace* race = raceAt_[index];
            if (k == 0 || !race || result_record::Runners(rec) == 0) {
                if (std::memcmp(rec, cleared, kResultRecordSize) != 0)
                    Fault(k == 0 ? "slot 0 cleared" : "results where races run", Result(k, index), "not a cleared record");
                continue;
            }
            std::vector<bool>& week = weeks[race->week];
            if (week.empty()) week.resize(size_t(1) << 16);
            CheckResult(*race, k, week);
        }
    }
}

void HistoryChecker::CheckResult(const OpenRace& r, uint32_t k, std::vector<bool>& week)
{
    const uint32_t index = ResultIndex(r.code), n = GetResultRunnerCount(r.code, k);
    // Named only for a fault: the check reads every result of the archive on each run.
    const auto who = [&] { return Result(k, index); };
    const uint32_t kind = GetRaceCodeKind(r.code);
    ++years_[k].races;
    years_[k].runners += n;
    if (n < kResultMinRunners || n > GetRaceFieldSize(r.id)) Fault("runners", who(), N(n) + " runners");
    // At most a field's horses and jockeys: a short list on the stack.
    struct Seen {
        uint32_t values[kResultPlaces];
        uint32_t count = 0;
    } horses, jockeys;
    auto insert = [](Seen& seen, uint32_t v) {
        if (std::find(seen.values, seen.values + seen.count, v) != seen.values + seen.count) return false;
        seen.values[seen.count++] = v;
        return true;
    };
    int32_t before = -1;
    for (uint32_t i = 0; i < kResultPlaces; ++i) {
        const uint32_t h = GetResultHorse(r.code, i, k), j = GetResultJockey(r.code, i, k);
        if (i >= n) {
            if (h != kNoHorse || j != kJockeyNone || GetResultPrevRace(r.code, i, k) != 0xFFFF || GetResultTimeOffset(r.code, i, k) != 255)
                Fault("cleared places", who(), "place " + N(i) + " beyond the runners holds a runner");
            continue;
        }
        if (h >= kNoHorse || !insert(horses, h) || !HorseGroupFits(kind, h))
            Fault("finishers", who(), "place " + N(i) + " holds horse " + N(h));
        if (week[h]) Fault("one race a week", who(), Horse(h) + " runs twice in the week");
        week[h] = true;
        if (IsTodaysHorse(h, k)) {
            if (!AgeAdmitted(r.id, todayAge_[h] - k)) Fault("ages", who(), Horse(h) + " of age " + N(GetRaceHorseAge(h) - k));
        } else {
            ++years_[k].ghosts;
        }
        if (!JockeyFits(kind, j) || !insert(jockeys, j)) Fault("jockeys", who(), "place " + N(i) + " ridden by jockey " + N(j));
        const int32_t t = GetResultTime(r.code, i, k);
        if (t < 0 || t < before) Fault("times", who(), "place " + N(i) + " in " + N(uint32_t(t)));
        before = t;
    }
    const int32_t t0 = GetResultTime(r.code, 0, k), t1 = GetResultTime(r.code, 1, k);
    if (t1 >= t0 && GetResultMargin(r.code, k) != MarginCodeOfGap(uint32_t(t1 - t0) * 100))
        Fault("margin", who(), "code " + N(GetResultMargin(r.code, k)) + " for a gap of " + N(uint32_t(t1 - t0)) + " tenths");
}

void HistoryChecker::Horses()
{
    // Where each of today's horses appears from its age 3 on, in (years ago, index) order: one
    // kept list by horse (a counting pass), each horse's stretch sorted, where a list of its own
    // for each of ten thousand ids grew from the heap on every run (the check runs some forty
    // times a test).
    std::vector<std::array<uint32_t, 3>>& appearances = Scratch().appearances;
    appearances.clear();
    std::vector<uint32_t> start(kNoHorse + 1, 0), end(kNoHorse, 0);
    for (const auto& [index, r] : races_)
        for (uint32_t k = 1; k < kResultYears; ++k)
            for (uint32_t i = 0; i < GetResultRunnerCount(r.code, k); ++i) {
                const uint32_t h = GetResultHorse(r.code, i, k);
                if (h < kNoHorse && IsTodaysHorse(h, k)) {
                    appearances.push_back({h, k, index});
                    ++start[h + 1];
                }
            }
    for (uint32_t h = 0; h < kNoHorse; ++h) start[h + 1] += start[h];
    std::vector<std::pair<uint32_t, uint32_t>>& named = Scratch().named;
    named.resize(appearances.size());
    std::copy(start.begin(), start.end() - 1, end.begin());
    for (const auto& [h, k, index] : appearances) named[end[h]++] = {k, index};
    for (uint32_t h = 0; h < kNoHorse; ++h) {
        std::sort(named.begin() + start[h], named.begin() + end[h]);
        end[h] = uint32_t(std::unique(named.begin() + start[h], named.begin() + end[h]) - named.begin());
    }
    std::vector<std::pair<uint32_t, uint32_t>>& chain = Scratch().chain;
    for (uint32_t id = 0; id < kNoHorse; ++id) {
        if (IsRaceHorseSlotFree(id)) continue;
        uint32_t turf[4] = {}, dirt[4] = {}, total = 0, credit = 0, g1 = 0, g1Abroad = 0, best[3] = {}, visited = 0;
        uint32_t lastGraded = kRaceCodeNone;
        bool holds = true, abroad = false;
        chain.clear();
        Walk(id, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
            if (place >= kResultPlaces) return holds = false, 2;
            chain.push_back({k, ResultIndex(code)});
            const uint16_t race = RaceCodeToIndex(code);
            const bool overseas = IsRaceCodeOverseas(code);
            uint32_t* finishes = IsRaceDirt(race) ? dirt : turf;
            ++finishes[std::min<uint32_t>(place, 3)];
            total += GetRacePrize(race, place);
            credit += GetRaceEarningsCredit(race, place);
            abroad = abroad || overseas;
            if (place == 0 && IsRaceGraded(race)) {
                // The settlement's rule: a central win raises the best class of its age, another
                // (abroad or at a regional track) only a detailed horse's best class abroad.
                const bool central = GetRaceCodeKind(code) <= kRaceKindLocal;
                uint32_t none = 0;
                uint32_t& b = central ? best[GetRaceCodeAge(code) == 3 ? 0 : 1] : IsDetailedHorseId(id) ? best[2] : none;
                b = std::max(b, GetRaceClass(race) - 7);
                if (lastGraded == kRaceCodeNone) lastGraded = code;
                if (IsRaceG1(race)) ++g1, g1Abroad += overseas;
            }
            return 0;
        }, &visited);
        const std::string who = Horse(id);
        uint16_t next = uint16_t(GetRaceHorseLastRace(id));
        if (!holds || visited >= kMaxHistoryRaces) Fault("walks", who, "a walk that does not end on the horse's own results");
        std::string differ;
        auto expect = [&](const char* what, uint32_t stored, uint32_t walked) {
            if (stored != walked) differ += std::string(" ") + what + " " + N(stored) + " where the walk gives " + N(walked);
        };
        expect("class earnings", GetRaceHorseClassEarnings(id), credit);
        expect("total earnings", GetRaceHorseTotalEarnings(id), total);
        expect("G1 wins", GetRaceHorseG1Wins(id), g1);
        expect("overseas G1 wins", GetRaceHorseOverseasG1Wins(id), g1Abroad);
        expect("best class older", GetRaceHorseBestClassOlder(id), best[1]);
        expect("best class abroad", GetRaceHorseBestClassAbroad(id), best[2]);
        expect("last graded win", GetRaceHorseLastGradedWin(id), lastGraded);
        if (IsDetailedHorseId(id)) {
            expect("best class at 3", GetRaceHorseBestClass3(id), best[0]);
            expect("raced abroad", HasRaceHorseRacedAbroad(id), abroad);
        }
        for (uint32_t f = 0; f < 4; ++f) {
            expect("turf finishes", GetRaceHorseTurfFinishes(id, f), turf[f]);
            expect("dirt finishes", GetRaceHorseDirtFinishes(id, f), dirt[f]);
        }
        if (!differ.empty()) Fault("careers", who, "of its walk of " + N(visited) + " races:" + differ);
        if (next != kRaceCodeNone && visited == 0) Fault("walks", who, "a last race that is no result of it");
        std::sort(chain.begin(), chain.end());
        for (uint32_t n = start[id]; n < end[id]; ++n)
            if (!std::binary_search(chain.begin(), chain.end(), named[n])) Fault("chains", who, Result(named[n].first, named[n].second) + " is not on its chain");
    }
}

void HistoryChecker::Jockeys()
{
    std::vector<std::array<uint32_t, 4>> counts[kResultYears];
    for (auto& c : counts) c.assign(kJockeyCount, {0, 0, 0, 0});
    std::vector<uint32_t> wins(kJockeyCount, 0), g1(kJockeyCount, 0);
    for (const auto& [index, r] : races_)
        for (uint32_t k = 1; k < kResultYears; ++k)
            for (uint32_t i = 0; i < GetResultRunnerCount(r.code, k); ++i) {
                const uint32_t j = GetResultJockey(r.code, i, k);
                if (j >= kJockeyCount) continue;
                ++counts[k][j][std::min<uint32_t>(i, 3)];
                wins[j] += i == 0;
                g1[j] += i == 0 && IsRaceG1(r.id);
            }
    // The careers hold the archive's wins and G1 wins, and before the archive's seasons (jockey j
    // rides its (30 - j / 4)th season) at most its pace in the archive.
    for (uint32_t j = 0; j < kJockeyCount; ++j) {
        const std::string who = "jockey " + N(j);
        if (GetJockeyCareerWins(j) < wins[j] || GetJockeyG1Wins(j) < g1[j])
            Fault("jockeys' careers", who, N(GetJockeyCareerWins(j)) + " wins and " + N(GetJockeyG1Wins(j)) + " G1 wins below the archive's " + N(wins[j]) +
                                               " and " + N(g1[j]));
        uint32_t seasons = 0;
        for (uint32_t k = 1; k < kResultYears; ++k) seasons += GetJockeyRankHistory(j, k - 1) != kJockeyRankNone;
        if (j >= 120 || seasons == 0) continue;
        const uint32_t before = 30 - j / 4 - 1 - seasons, pace = (wins[j] + seasons - 1) / seasons + 2;
        if (GetJockeyCareerWins(j) > wins[j] + before * pace)
            Fault("jockeys' careers", who, N(GetJockeyCareerWins(j)) + " wins, " + N(wins[j]) + " of them in " + N(seasons) + " seasons of the archive and " +
                                               N(before) + " seasons before");
    }
    // Each year's ranking of those who rode then is by that year's finishes; last year's
    // finishes are the archive's.
    for (uint32_t k = 1; k < kResultYears; ++k) {
        std::vector<uint32_t> ids, keys;
        for (uint32_t j = 0; j < kJockeyCount; ++j)
            if (GetJockeyRankHistory(j, k - 1) != kJockeyRankNone) {
                ids.push_back(j);
                keys.push_back(counts[k][j][0] << 20 | counts[k][j][1] << 10 | counts[k][j][2]);
            }
        std::vector<uint32_t> ranks(keys.size(), 0);
        for (size_t a = 0; a < keys.size(); ++a)
            for (size_t b = 0; b < keys.size(); ++b) ranks[a] += keys[b] > keys[a];
        for (size_t i = 0; i < ids.size(); ++i)
            if (GetJockeyRankHistory(ids[i], k - 1) != ranks[i])
                Fault("jockey ranks", "jockey " + N(ids[i]), "rank " + N(GetJockeyRankHistory(ids[i], k - 1)) + " of " + N(k) + " years ago where its finishes give " + N(ranks[i]));
    }
    for (uint32_t j = 0; j < kJockeyCount; ++j) {
        if (GetJockeyRankHistory(j, 0) == kJockeyRankNone) continue;
        for (uint32_t f = 0; f < 4; ++f)
            if (g_JockeyTable.Get(j, FieldAt(kJockeyLastYearFinish, 2, f)) != counts[1][j][f])
                Fault("jockeys' last year", "jockey " + N(j), "finish " + N(f) + " is " + N(g_JockeyTable.Get(j, FieldAt(kJockeyLastYearFinish, 2, f))) +
                                                                  ", last year's results give " + N(counts[1][j][f]));
    }
    // The main jockeys as the settlement keeps them: one that rode neither of a horse's last two
    // races has lapsed, unless the horse has won a graded race.
    for (uint32_t id = 0; id < kNoHorse; ++id) {
        const uint32_t main = IsRaceHorseSlotFree(id) ? kJockeyNone : GetRaceHorseJockey(id);
        if (main >= kJockeyNone) continue;
        bool rode = false, graded = false;
        uint32_t n = 0;
        Walk(id, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
            if (place >= kResultPlaces) return 1;
            rode = rode || (n++ < 2 && GetResultJockey(code, place, k) == main);
            graded = graded || (place == 0 && IsRaceGraded(RaceCodeToIndex(code)));
            return 0;
        });
        if (!rode && !graded) Fault("main jockey", Horse(id), "jockey " + N(main) + " rode neither of its last two races");
    }
    const RiderFigures f = MeasureRiderFigures();
    if (f.sameRiderShare < 0.5) Fault("riders", "horses' runs", std::to_string(f.sameRiderShare) + " ridden by the jockey of the run before, not half or more");
    if (f.abilityWins < 0.4) Fault("riders", "jockeys", "a correlation of " + std::to_string(f.abilityWins) + " of abilities and wins, not 0.4 or more");
    if (f.abilityAge < 0.4)
        Fault("jockeys' seasons", "jockeys", "a correlation of " + std::to_string(f.abilityAge) + " of abilities and age, not 0.4 or more");
}

void HistoryChecker::Records()
{
    // Where the calendar runs a race: (group, slot) of the central tracks; the fastest archived
    // winner there, as the race engine offers a winner to the records (its time above the
    // standard time of its race's distance), and the fastest the quick run can give there at
    // all (the best going, no luck against it).
    std::set<uint32_t> run;
    std::map<uint32_t, uint32_t> fastest, reach;
    for (const auto& [index, r] : races_) {
        if (GetRaceCodeKind(r.code) > kRaceKindLocal) continue;
        const uint32_t track = GetRaceCodeTrack(r.code), surface = GetRaceSurface(r.id), di = GetRaceDistanceIndex(r.id);
        const uint32_t e = FindTrackRecordIndex(track, GetRaceDistance(r.id), surface);
        if (e == kRecordIndexNone) continue;
        run.insert(e);
        const uint32_t standard = GetTrackStandardTime(track, surface, di), age = GetRaceAgeCondition(r.id);
        uint32_t low = 0xFFFF;
        for (uint32_t going = 0; going < 4; ++going)
            low = std::min(low, QuickRunBaseTime(di, surface, false) + QuickRunAddition(surface, going, age == 0, age == 1) +
                                    (IsRaceOpenClass(r.id) ? 0 : kQuickRunClassLuck));
        const uint32_t m = std::max(low, standard) - standard;
        reach[e] = reach.count(e) ? std::min(reach[e], m) : m;
        for (uint32_t k = 1; k < kResultYears; ++k)
            if (!IsResultEmpty(r.code, k)) {
                const uint32_t m = uint32_t(GetResultTimeOffset(r.code, 0, k));
                fastest[e] = fastest.count(e) ? std::min(fastest[e], m) : m;
            }
    }
    for (uint32_t e = 0; e <= kRecordEntries; ++e) {
        const uint8_t* rec = GetJapanRecordRecord(e);
        if (e == kRecordEntries) rec = g_JapanRecordData.Data() + e * kRecordSize;
        const bool held = ReadField(rec, kRecordTimeOffset) != kRecordNoTime;
        bool expected = run.count(e) != 0;
        if (e < kRecordSlots) {
            expected = false;
            uint32_t best = 0xFFFF;
            for (uint32_t g = 1; g < kRecordGroups; ++g)
                if (run.count(g * kRecordSlots + e)) expected = true, best = std::min(best, GetJapanRecordTime(g * kRecordSlots + e));
            if (GetJapanRecordTime(e) != best) Fault("Japan records", "record " + N(e), "not the fastest course record");
        }
        if (e == kRecordEntries) expected = false;
        const bool named = rec[0] != 0 && (!held || ReadField(rec, kRecordHolderKind) == kRecordHolderOther);
        if (held != expected || named != expected) Fault("record entries", "record " + N(e), held ? "a record where no race runs" : "no record where a race runs");
        // A course record is no slower than the archive's fastest winner there (the seasons before
        // it may have run faster), and within what the engine can run there, so that a season can
        // break it.
        const uint32_t offset = ReadField(rec, kRecordTimeOffset);
        if (e >= kRecordSlots && held && fastest.count(e) && offset > fastest[e])
            Fault("records", "record " + N(e), "offset " + N(offset) + " where the archive's fastest winner ran " + N(fastest[e]));
        if (e >= kRecordSlots && held && reach.count(e) && offset < reach[e])
            Fault("records", "record " + N(e), "offset " + N(offset) + " where the quick run reaches " + N(reach[e]) + " at best");
    }
    // The winners' times are the engine's quick run's: the run's base time, the going and the
    // youngest ages, its draws (and below the open class the more), never below the standard.
    for (const auto& [index, r] : races_)
        for (uint32_t k = 1; k < kResultYears; ++k) {
            if (IsResultEmpty(r.code, k)) continue;
            const uint32_t track = GetRaceCodeTrack(r.code), surface = GetRaceSurface(r.id), di = GetRaceDistanceIndex(r.id);
            const uint32_t standard = GetTrackStandardTime(track, surface, di);
            const bool abroad = CountryToArea(GetTrackCountry(track)) != 0;
            const uint32_t age = GetRaceAgeCondition(r.id), open = IsRaceOpenClass(r.id);
            const uint32_t low = QuickRunBaseTime(di, surface, abroad) + QuickRunAddition(surface, GetResultGoing(r.code, k), age == 0, age == 1) +
                                 (open ? 0 : kQuickRunClassLuck);
            const uint32_t high = low + kQuickRunLuck - 1 + (open ? 0 : kQuickRunClassLuck - 1);
            const uint32_t t = uint32_t(GetResultTime(r.code, 0, k));
            if (t < std::max(low, standard) || t > std::max(high, standard))
                Fault("winners' times", Result(k, index), "a time of " + N(t) + " where the quick run gives " + N(std::max(low, standard)) + ".." + N(std::max(high, standard)));
        }
}

// The area a race's prize counts in for the sire ranking: 0 at home (central and regional),
// 1 America, 2 Europe.
uint32_t SireArea(uint16_t code)
{
    const uint32_t kind = GetRaceCodeKind(code);
    return kind == kRaceKindAmerican ? 1 : kind == kRaceKindEuropean ? 2 : 0;
}

void HistoryChecker::Offspring()
{
    // What today's offspring won: each stallion's graded and G1 wins, the horses that won graded
    // races and their races, last year's prize money by area; each mare's best progeny class.
    std::vector<uint32_t> graded(kStallionCount, 0), g1(kStallionCount, 0), best(kBroodmareCount, 0);
    std::vector<std::array<uint32_t, 3>> money(kStallionCount, {0, 0, 0});
    std::vector<std::map<std::pair<uint32_t, uint32_t>, std::set<uint32_t>>> winners(kStallionCount);  // name -> races
    for (uint32_t id = 0; id < kNoHorse; ++id) {
        if (IsRaceHorseSlotFree(id)) continue;
        const uint32_t sire = GetRaceHorseSire(id), dam = GetRaceHorseDam(id);
        Walk(id, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
            const uint16_t race = RaceCodeToIndex(code);
            if (sire < kStallionCount && k == 1) money[sire][SireArea(code)] = std::min(kStallionMaxEarnings, money[sire][SireArea(code)] + GetRacePrize(race, place));
            if (place != 0) return 0;
            if (dam < kBroodmareCount) best[dam] = std::max(best[dam], IsRaceG1(race) ? 3u : IsRaceGraded(race) ? 2u : IsRaceOpenClass(race) ? 1u : 0u);
            if (sire < kStallionCount && IsRaceGraded(race)) {
                ++graded[sire];
                g1[sire] += IsRaceG1(race) != 0;
                winners[sire][{GetRaceHorseNamePart(id, 0), GetRaceHorseNamePart(id, 1)}].insert(race);
            }
            return 0;
        });
    }
    for (uint32_t st = 0; st < kStallionCount; ++st) {
        if (IsStallionSlotFree(st)) continue;
        const std::string who = "stallion " + N(st);
        if (GetStallionProgenyGradedWins(st) != graded[st] || GetStallionProgenyG1Wins(st) != g1[st])
            Fault("progeny wins", who, N(GetStallionProgenyGradedWins(st)) + " graded and " + N(GetStallionProgenyG1Wins(st)) + " G1 wins where its offspring have " +
                                           N(graded[st]) + " and " + N(g1[st]));
        if (GetStallionRankingEarnings(st) != money[st][GetStallionRegion(st)])
            Fault("sire earnings", who, "ranking earnings " + N(GetStallionRankingEarnings(st)) + " where last year's results give " + N(money[st][GetStallionRegion(st)]));
        // The notable offspring: offspring that won the race, in race-code order, as many as there are.
        uint32_t used = 0, lastCode = 0;
        for (uint32_t k = 0; k < kStallionNotables; ++k) {
            const uint32_t race = GetStallionNotableOffspringRace(st, k);
            if (race >= kRaceCount) continue;
            ++used;
            const auto won = winners[st].find({GetStallionNotableOffspringNameWord(st, k, 0), GetStallionNotableOffspringNameWord(st, k, 1)});
            if (won == winners[st].end() || !won->second.count(race) || GetRaceCode(race) < lastCode || used != k + 1)
                Fault("notable offspring", who, "entry " + N(k) + " of race " + N(race) + " is no graded win of its offspring in order");
            lastCode = GetRaceCode(race);
        }
        if (used != std::min<size_t>(kStallionNotables, winners[st].size()))
            Fault("notable offspring", who, N(used) + " entries for " + N(winners[st].size()) + " graded winners");
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m)
        if (!IsBroodmareSlotFree(m) && GetBroodmareBestProgenyClass(m) != best[m])
            Fault("best progeny class", "broodmare " + N(m), N(GetBroodmareBestProgenyClass(m)) + " where her offspring give " + N(best[m]));
}

void HistoryChecker::OwnersAndTrainers()
{
    // Last year's prize money of the computer owners and finishes of the trainers are those of
    // the horses they have today; the owners' careers hold at least those horses' wins.
    constexpr uint32_t kRankedOwners = 40;
    std::vector<uint32_t> money(kRankedOwners, 0), finishes(kTrainerNone * 4, 0);
    struct Wins {
        uint32_t wins = 0, g1 = 0, overseasG1 = 0, big[kDomesticBigRaces] = {};
    };
    std::vector<Wins> wins(kRankedOwners);
    std::vector<std::array<uint32_t, kDomesticBigRaces>> counters(kRankedOwners);
    for (uint32_t o = 0; o < kRankedOwners; ++o)
        for (uint32_t k = 0; k < kDomesticBigRaces; ++k) counters[o][k] = GetOwnerBigRaceWins(o, k);
    for (uint32_t id = 0; id < kNoHorse; ++id) {
        if (IsRaceHorseSlotFree(id)) continue;
        const uint32_t owner = GetRaceHorseOwner(id), trainer = GetRaceHorseTrainer(id);
        Walk(id, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
            const uint16_t race = RaceCodeToIndex(code);
            if (owner < kRankedOwners && place == 0) {
                ++wins[owner].wins;
                wins[owner].g1 += IsRaceG1(race) != 0;
                wins[owner].overseasG1 += IsRaceG1(race) && IsRaceCodeOverseas(code);
                if (GetBigRaceIndex(race) < kDomesticBigRaces) ++wins[owner].big[GetBigRaceIndex(race)];
            }
            if (k > 1) return 0;
            if (k == 1 && owner < kRankedOwners) money[owner] += GetRacePrize(race, place);
            if (k == 1 && trainer < kTrainerNone) ++finishes[trainer * 4 + std::min<uint32_t>(place, 3)];
            return 0;
        });
    }
    for (uint32_t o = 0; o < kRankedOwners; ++o)
        if (GetOwnerWins(o) < wins[o].wins || GetOwnerG1Wins(o) < wins[o].g1 || GetOwnerOverseasG1Wins(o) < wins[o].overseasG1 ||
            !std::equal(wins[o].big, wins[o].big + kDomesticBigRaces, counters[o].begin(), [](uint32_t a, uint32_t b) { return a <= b; }))
            Fault("owners' careers", "owner " + N(o), "wins, G1 wins or big-race wins below its horses' in the archive");
    for (uint32_t o = 0; o < kRankedOwners; ++o)
        if (GetOwnerLastYearPrizeMoney(o) != money[o])
            Fault("owners' last year", "owner " + N(o), "prize money " + N(GetOwnerLastYearPrizeMoney(o)) + " where its horses won " + N(money[o]));
    for (uint32_t t = 0; t < kTrainerNone; ++t)
        for (uint32_t f = 0; f < 4; ++f)
            if (GetTrainerLastYearFinishCount(t, f) != finishes[t * 4 + f])
                Fault("trainers' last year", "trainer " + N(t), "finish " + N(f) + " is " + N(GetTrainerLastYearFinishCount(t, f)) + ", its horses' results give " + N(finishes[t * 4 + f]));
}

void HistoryChecker::StudCareers()
{
    // The careers of the horses gone since, as the archive chains them: each id's runs in time
    // order, a run whose previous race is none starting a new career.
    struct Career {
        uint32_t id = 0, lastYear = 0, starts = 0, wins = 0, g1 = 0;
        std::vector<GhostRun> graded = {};  // the graded wins, oldest first
        bool matched = false;
    };
    std::vector<Career> careers;
    // Last year's runs only: (result index << 32 | horse) to its career.
    std::unordered_map<uint64_t, size_t> careerOfRun;
    {
        std::vector<GhostRun>& found = Scratch().found;
        found.clear();
        std::vector<uint32_t> start(kNoHorse + 1, 0);
        for (const auto& [index, r] : races_)
            for (uint32_t k = 1; k < kResultYears; ++k)
                for (uint32_t i = 0; i < GetResultRunnerCount(r.code, k); ++i) {
                    const uint32_t h = GetResultHorse(r.code, i, k);
                    if (h < kNoHorse && !IsTodaysHorse(h, k)) {
                        found.push_back({h, k, r.week, index, i, r.code, r.id});
                        ++start[h + 1];
                    }
                }
        // By horse (a stable counting pass), then each horse's few runs by time: the order a
        // stable sort of them all gives, without sorting every run of the archive as one list.
        for (uint32_t h = 0; h < kNoHorse; ++h) start[h + 1] += start[h];
        std::vector<GhostRun>& runs = Scratch().runs;
        runs.assign(found.size(), GhostRun{});
        {
            std::vector<uint32_t> next(start.begin(), start.end() - 1);
            for (const GhostRun& g : found) runs[next[g.id]++] = g;
        }
        // A stable insertion sort of each horse's few runs: a stable sort took a buffer from the
        // heap for each horse.
        for (uint32_t h = 0; h < kNoHorse; ++h)
            for (uint32_t j = start[h] + 1; j < start[h + 1]; ++j) {
                const GhostRun g = runs[j];
                uint32_t at = j;
                for (; at > start[h] && (g.k != runs[at - 1].k ? g.k > runs[at - 1].k : g.week < runs[at - 1].week); --at) runs[at] = runs[at - 1];
                runs[at] = g;
            }
        for (size_t i = 0; i < runs.size(); ++i) {
            const GhostRun& g = runs[i];
            const uint16_t code = g.code;
            const uint32_t prev = GetResultPrevRace(code, g.place, g.k);
            const bool continues = i > 0 && runs[i - 1].id == g.id && prev != 0xFFFF && ResultIndex(uint16_t(prev)) == runs[i - 1].index;
            if (!continues) {
                careers.emplace_back();
                careers.back().id = g.id;
            }
            Career& c = careers.back();
            c.lastYear = g.k;
            ++c.starts;
            const uint16_t race = g.race;
            c.wins += g.place == 0;
            c.g1 += g.place == 0 && IsRaceG1(race);
            if (g.place == 0 && IsRaceGraded(race)) c.graded.push_back(g);
            // Only last year's runs are looked up (the big races' winners below).
            if (g.k == 1) careerOfRun[uint64_t(g.index) << 32 | g.id] = careers.size() - 1;
        }
    }
    // Each active stallion and mare that raced in the archive's years has a career of its own
    // there, the whole of it when it ran at 3 within them, else its part; it ends in the year
    // before it went to stud or, when it ran no more then, before.
    // A horse's candidates, the careers that may be its own, are a stretch of one kept list: a
    // list of its own grew from the heap for each of the two thousand and more horses on every run.
    std::vector<size_t>& fits = Scratch().fits;
    fits.clear();
    struct StudHorse {
        std::string who;
        size_t firstFit, endFit;  // its stretch of fits
    };
    std::vector<StudHorse> studs;
    // The careers in order of G1 wins, last year and starts: a stud horse's candidates are a few
    // stretches of that order (one a last year its age allows), each career there held to the
    // whole rule. The order of a horse's fits may change which career the matching below gives
    // it, never whether it finds one (each step keeps a largest matching) nor which careers count
    // as a stud horse's (every one that fits).
    struct CareerKey {
        uint32_t g1, lastYear, starts;
        size_t index;
    };
    std::vector<CareerKey> byFigures(careers.size());
    for (size_t i = 0; i < careers.size(); ++i) byFigures[i] = {careers[i].g1, careers[i].lastYear, careers[i].starts, i};
    std::sort(byFigures.begin(), byFigures.end(), [](const CareerKey& a, const CareerKey& b) {
        return std::tie(a.g1, a.lastYear, a.starts, a.index) < std::tie(b.g1, b.lastYear, b.starts, b.index);
    });
    using Figures = std::tuple<uint32_t, uint32_t, uint32_t>;
    // The main wins the game's rule keeps of a career, for a horse now of the age.
    auto mainWins = [](const Career& c, uint32_t age, uint32_t n) {
        std::vector<GradedWinFacts> newestFirst;
        for (auto g = c.graded.rbegin(); g != c.graded.rend(); ++g) {
            uint16_t code = g->code;
            SetRaceCodeAge(code, age - g->k);
            newestFirst.push_back({uint16_t(g->race), code, GetRaceClass(g->race), GetRacePrize(g->race, 0)});
        }
        std::vector<uint16_t> out(n);
        out.resize(ChooseMainWins(newestFirst.data(), uint32_t(newestFirst.size()), c.g1 > 0, out.data(), n));
        return std::vector<uint32_t>(out.begin(), out.end());
    };
    auto add = [&](const std::string& who, uint32_t age, uint32_t years, uint32_t starts, uint32_t wins, uint32_t g1, const std::vector<uint32_t>& main,
                   uint32_t kept) {
        if (years + 1 >= kResultYears || years + 1 + 3 > age || age - (years + 1) > 8) return;
        const bool whole = age - 3 < kResultYears;
        StudHorse h{who, fits.size(), 0};
        for (uint32_t last = years + 1; last < kResultYears && last + 3 <= age; ++last) {
            const auto first = std::lower_bound(byFigures.begin(), byFigures.end(), Figures{g1, last, whole ? starts : 0},
                                                [](const CareerKey& k, const Figures& f) { return std::tie(k.g1, k.lastYear, k.starts) < f; });
            const auto end = std::upper_bound(first, byFigures.end(), Figures{g1, last, starts},
                                              [](const Figures& f, const CareerKey& k) { return f < std::tie(k.g1, k.lastYear, k.starts); });
            for (auto at = first; at != end; ++at) {
                const size_t i = at->index;
                const Career& c = careers[i];
                if (c.lastYear < years + 1 || c.lastYear + 3 > age || c.g1 != g1 || (whole ? c.starts != starts || c.wins != wins : c.starts > starts || c.wins > wins))
                    continue;
                // Its main wins are the ones the game's rule keeps of the career, in its order.
                if (mainWins(c, age, kept) == main) fits.push_back(i);
            }
        }
        h.endFit = fits.size();
        studs.push_back(std::move(h));
    };
    for (uint32_t st = 0; st < kStallionCount; ++st) {
        if (IsStallionSlotFree(st) || GetStallionStudStatus(st) != 0) continue;
        std::vector<uint32_t> main;
        for (uint32_t k = 0; k < kStallionBigWins; ++k)
            if (GetStallionBigWin(st, k) < kRaceCount) main.push_back(GetStallionBigWin(st, k));
        add("stallion " + N(st), GetStallionAge(st), GetStallionStudYears(st), GetStallionStarts(st), GetStallionWins(st), GetStallionG1Wins(st), main,
            kStallionBigWins);
    }
    for (uint32_t m = 0; m < kBroodmareCount; ++m) {
        if (IsBroodmareSlotFree(m) || GetBroodmareRetirement(m) != 0) continue;
        std::vector<uint32_t> main;
        if (GetBroodmareBestWin(m) < kRaceCount) main.push_back(GetBroodmareBestWin(m));
        add("broodmare " + N(m), GetBroodmareAge(m), GetBroodmareStudYears(m), GetBroodmareStarts(m), GetBroodmareWins(m), GetBroodmareG1Wins(m), main, 1);
    }
    // Each its own career: a matching of horses to careers, by augmenting paths.
    std::vector<size_t> ownerOf(careers.size(), SIZE_MAX), seen(careers.size(), SIZE_MAX);
    std::function<bool(size_t, size_t)> augment = [&](size_t h, size_t round) {
        for (size_t f = studs[h].firstFit; f < studs[h].endFit; ++f) {
            const size_t c = fits[f];
            if (seen[c] == round) continue;
            seen[c] = round;
            if (ownerOf[c] == SIZE_MAX || augment(ownerOf[c], round)) {
                ownerOf[c] = h;
                return true;
            }
        }
        return false;
    };
    for (size_t h = 0; h < studs.size(); ++h)
        if (!augment(h, h))
            Fault("stud careers", studs[h].who, "no career of its own in the archive fits its starts, wins, G1 wins and main wins (the biggest, in the game's order)");
    // A career is a stud horse's when the matching gave it one, or when it fits one (another
    // career of the same figures may have taken its place in the matching).
    for (size_t c = 0; c < careers.size(); ++c) careers[c].matched = ownerOf[c] != SIZE_MAX;
    for (size_t c : fits) careers[c].matched = true;
    // Last year's central big races: a winner gone since went to stud.
    for (uint32_t position = 0; position < kDomesticBigRaces; ++position) {
        const uint16_t code = GetRaceCode(kBigRaceIds[position]);
        if (code == kRaceCodeNone || IsResultEmpty(code, 1)) continue;
        const uint32_t winner = GetResultHorse(code, 0, 1);
        if (IsTodaysHorse(winner, 1)) continue;
        const auto c = careerOfRun.find(uint64_t(ResultIndex(code)) << 32 | winner);
        if (c == careerOfRun.end() || !careers[c->second].matched)
            Fault("big-race winners", "race " + N(kBigRaceIds[position]), "last year's winner " + N(winner) + " neither races today nor went to stud");
    }
}

void HistoryChecker::SeriesRecords()
{
    for (uint32_t id = 1307; id <= 1311; ++id) {
        bool listed = false;
        for (uint32_t p = 0; p < kGradedRaceCount; ++p) listed = listed || GetGradedRaceId(p) == id;
        for (const auto& [index, r] : races_) listed = listed || r.id == id;
        if (!IsRaceRecordUsed(id) || !GetRaceName(id)[0] || listed) Fault("series records", "race " + N(id), "unused, unnamed or run");
    }
}

void HistoryChecker::RightWindows()
{
    std::map<uint32_t, uint32_t> lastWeek;  // the last week each race is served
    for (uint32_t list = 0; list < kRaceRightLists; ++list)
        for (uint32_t week = 0; week < 52; ++week) {
            SetCurrentPeriod(week / 4);
            SetCurrentWeek(week % 4);
            const uint16_t race = GetRaceRightListRace(list);
            if (race != kRaceIdNone) lastWeek[race] = week;
        }
    SetCurrentPeriod(0);
    SetCurrentWeek(0);
    for (const auto& [race, week] : lastWeek) {
        const uint16_t code = GetRaceCode(race);
        if (GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code) != week)
            Fault("race rights", "race " + N(race), "its window ends in week " + N(week));
    }
}

HistoryFaults HistoryChecker::Run(std::vector<HistoryYear>* years)
{
    TodaysHorses();
    Files();
    Results();
    Horses();
    Jockeys();
    Records();
    SeriesRecords();
    RightWindows();
    Offspring();
    StudCareers();
    OwnersAndTrainers();
    if (years) years->assign(years_, years_ + kResultYears);
    return std::move(faults_);
}

}  // namespace

std::vector<HistoryFault> CheckHistoryFiles(std::vector<HistoryYear>* years) { return HistoryChecker().Run(years); }
