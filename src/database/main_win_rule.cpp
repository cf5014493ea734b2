#include "database/main_win_rule.h"

#include <algorithm>
#include <iterator>

#include "database/race_codes.h"

namespace {

constexpr uint16_t kNoRace = 0xFFFF;
// A complete series stands above every single race, a GI included.
constexpr uint32_t kSeriesGrade = 11;
constexpr uint32_t kOpenLeg = kMaxMainWins;

struct MainWin {
    uint16_t race;
    uint32_t week;  // of the horse's life: age x 52 + week of the year
    uint32_t grade, prize;
};

// The week of the horse's life the win came in (RaceCodeAbsoluteWeek of a valid code): the
// generator links this rule without the game's race codes.
constexpr uint32_t LifeWeekOf(uint16_t code) { return GetRaceCodeAge(code) * 52 + GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code); }

bool FindSeriesLeg(uint16_t race, uint32_t* series, uint32_t* leg)
{
    for (uint32_t s = 0; s < 5; ++s)
        for (uint32_t l = 0; l < kSeriesLegCounts[s]; ++l)
            if (kSeriesLegRaceIds[s][l] == race) {
                *series = s, *leg = l;
                return true;
            }
    return false;
}

}  // namespace

uint32_t ChooseMainWins(const GradedWinFacts* wins, uint32_t count, bool series, uint16_t* out, uint32_t n,
                        MainWinOrder order)
{
    MainWin list[kMaxMainWins];
    uint32_t listed = 0;
    uint32_t legAt[5][3];
    for (auto& legs : legAt) std::fill(std::begin(legs), std::end(legs), kOpenLeg);
    for (uint32_t i = 0; i < count && listed < kMaxMainWins; ++i) {
        const GradedWinFacts& w = wins[i];
        uint32_t s = 0, l = 0;
        if (series && FindSeriesLeg(w.race, &s, &l)) {
            if (legAt[s][l] != kOpenLeg) continue;
            if ((w.race != 117 && w.race != 52) || GetRaceCodeAge(w.code) == 4) legAt[s][l] = listed;
        }
        list[listed++] = {w.race, LifeWeekOf(w.code), w.grade, w.prize};
    }
    for (uint32_t s = 0; s < 5; ++s) {
        if (!std::all_of(legAt[s], legAt[s] + kSeriesLegCounts[s], [](uint32_t at) { return at != kOpenLeg; })) continue;
        MainWin whole{kSeriesRaceIds[s], 0, kSeriesGrade, 0};
        uint32_t first = kOpenLeg;
        for (uint32_t l = 0; l < kSeriesLegCounts[s]; ++l) {
            MainWin& leg = list[legAt[s][l]];
            whole.week = std::max(whole.week, leg.week);
            whole.prize += leg.prize;
            leg.race = kNoRace;
            first = std::min(first, legAt[s][l]);
        }
        list[first] = whole;
    }
    // Each race once, at its newest win: the first the walk met.
    uint32_t distinct = 0;
    for (uint32_t i = 0; i < listed; ++i)
        if (list[i].race != kNoRace &&
            std::none_of(list, list + distinct, [&](const MainWin& m) { return m.race == list[i].race; }))
            list[distinct++] = list[i];
    auto newer = [](const MainWin& a, const MainWin& b) { return a.week > b.week; };
    // The biggest n kept, newer first among equals; then by grade, newest first within it.
    auto bigger = [](const MainWin& a, const MainWin& b) {
        if (a.grade != b.grade) return a.grade > b.grade;
        return a.prize != b.prize ? a.prize > b.prize : a.week > b.week;
    };
    auto shown = [](const MainWin& a, const MainWin& b) { return a.grade != b.grade ? a.grade > b.grade : a.week > b.week; };
    const bool newest = order == MainWinOrder::Newest;
    if (newest) std::stable_sort(list, list + distinct, newer);
    else std::stable_sort(list, list + distinct, bigger);
    const uint32_t kept = std::min(distinct, n);
    if (!newest) std::stable_sort(list, list + kept, shown);
    for (uint32_t i = 0; i < kept; ++i) out[i] = list[i].race;
    return kept;
}
