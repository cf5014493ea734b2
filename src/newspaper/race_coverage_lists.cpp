// The race page's race lists, all read from the race plan.
#include "newspaper/race_coverage_lists.h"

#include <algorithm>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_results.h"
#include "newspaper/picture_cards.h"

namespace {

// The region bits and grade bits are combined by OR into one set of flags per list, so a new list
// needs at least its regions and its grades named.
constexpr uint32_t kCoveragePlanDomestic = 0x80000000u, kCoveragePlanAmerican = 0x40000000u, kCoveragePlanEuropean = 0x20000000u,
                   kCoveragePlanRegional = 0x10000000u, kCoveragePlanG1 = 0x08000000u, kCoveragePlanG2 = 0x04000000u, kCoveragePlanG3 = 0x02000000u;
constexpr uint16_t kCoverageNoRace = 0xFFFF;

// The week the predicates match; the plan query takes a plain function.
uint32_t s_coveragePeriod = 0, s_coverageWeek = 0;

// Matches against the file's shared period and week, so CoverageLastWeek or CoverageThisWeek must
// have run before a query uses this predicate or the two built on it.
bool CoverageWeekOf(uint32_t code)
{
    return GetRaceCodePeriod(uint16_t(code)) == s_coveragePeriod && GetRaceCodeWeek(uint16_t(code)) == s_coverageWeek;
}

// Last week's results lie a year back in the first week of a year.
uint32_t s_coverageYearsAgo = 0;

// Also reads the shared years-ago value, which CoverageLastWeek sets and CoverageThisWeek leaves
// alone; it therefore belongs to last week's lists.
uint32_t CoverageHasResult(uint32_t code)
{
    return CoverageWeekOf(code) && !IsResultEmpty(uint16_t(code), s_coverageYearsAgo) ? 1 : 0;
}

uint32_t CoverageHasField(uint32_t code)
{
    if (!CoverageWeekOf(code)) return 0;
    // A race without a valid entry slot counts as having no field. With a slot, three entries pass
    // and two do not.
    const uint32_t slot = GetRaceEntrySlot(uint16_t(code), 1);
    if (!IsRaceEntrySlot(slot)) return 0;
    uint16_t horses[18];
    return GetRaceEntryList(slot, horses, nullptr) >= kCoveredMinEntries ? 1 : 0;
}

// The plan's codes of the categories that pass, ascending, the first `room` of them kept.
uint32_t CoverageList(uint32_t flags, QueryPredicate predicate, uint16_t* out, uint32_t room, bool sorted = true)
{
    // The buffer is static and shared by all the lists, so the codes are copied to the caller
    // before another query overwrites them.
    static uint16_t found[700];
    const uint32_t n = std::min<uint32_t>(QueryPlanRaces(flags, predicate, found), 699);
    // Sorting comes before the cut to `room`, so the lowest codes survive: 30, 10, 20 with room
    // for two gives 10, 20. Unsorted, the plan's first ones are kept.
    if (sorted) std::stable_sort(found, found + n);
    const uint32_t kept = std::min(n, room);
    for (uint32_t i = 0; i < kept; ++i)
        if (out) out[i] = found[i];
    return kept;
}

void CoverageLastWeek()
{
    // One call sets the week and the year together: a negative return means the step back left the
    // current year, so the results are read one year back.
    s_coverageYearsAgo = AddWeeksToCurrentDate(-1, &s_coveragePeriod, &s_coverageWeek) < 0 ? 1 : 0;
}

void CoverageThisWeek()
{
    s_coveragePeriod = GetCurrentPeriod();
    s_coverageWeek = GetCurrentWeek();
}

}  // namespace

void ListLastWeekGradedRaces(uint32_t* g1Count, uint16_t g1[kCoveredG1Results], uint32_t* gradedCount,
                             uint16_t graded[kCoveredGradedResults])
{
    CoverageLastWeek();
    // Both lists rely on the week set just above. A null array still yields the right count,
    // because the copy loop skips a null output.
    const uint32_t a = CoverageList(kCoveragePlanDomestic | kCoveragePlanG1, CoverageHasResult, g1, kCoveredG1Results);
    const uint32_t b = CoverageList(kCoveragePlanDomestic | kCoveragePlanG2 | kCoveragePlanG3, CoverageHasResult, graded, kCoveredGradedResults);
    if (g1Count) *g1Count = a;
    if (gradedCount) *gradedCount = b;
}

uint32_t ListWeekCoveredRaces(uint16_t out[kCoveredWeekRaces])
{
    CoverageThisWeek();
    return CoverageList(kCoveragePlanDomestic | kCoveragePlanG1 | kCoveragePlanG2 | kCoveragePlanG3, CoverageHasField, out, kCoveredWeekRaces);
}

uint32_t ListLastWeekTopRaces(uint16_t out[kCoveredTopRaces])
{
    CoverageLastWeek();
    return CoverageList(kCoveragePlanDomestic | kCoveragePlanG1 | kCoveragePlanG2 | kCoveragePlanG3, CoverageHasResult, out, kCoveredTopRaces);
}

uint32_t ListLastWeekRacesAbroad(uint16_t out[kCoveredRacesAbroad])
{
    CoverageLastWeek();
    return CoverageList(kCoveragePlanAmerican | kCoveragePlanEuropean | kCoveragePlanG1 | kCoveragePlanG2 | kCoveragePlanG3, CoverageHasResult, out, kCoveredRacesAbroad);
}

uint16_t FindLastWeekRegionalRace()
{
    CoverageLastWeek();
    uint16_t first = kCoverageNoRace;
    // Room for one and no sorting keep the first match in plan order; the count, not the variable,
    // decides whether a race was found.
    return CoverageList(kCoveragePlanRegional | kCoveragePlanG1 | kCoveragePlanG2 | kCoveragePlanG3, CoverageHasResult, &first, 1, false) ? first : kCoverageNoRace;
}

uint32_t RankRaceEntries(uint16_t code, uint16_t out[kCoveredMaxEntries])
{
    const uint32_t slot = GetRaceEntrySlot(code, 1);
    uint16_t horses[kCoveredMaxEntries + 1];
    const uint32_t runners = IsRaceEntrySlot(slot) ? GetRaceEntryList(slot, horses, nullptr) : 0;
    // An invalid slot gives zero runners, so the minimum is zero and nothing is scored or written.
    const uint32_t n = std::min({runners, GetRaceEntryCapacity(slot), kCoveredMaxEntries});
    const uint32_t distance = GetRaceDistance(RaceCodeToIndex(code));
    struct Ranked {
        uint16_t horse;
        uint32_t score;
    };
    Ranked ranked[kCoveredMaxEntries];
    for (uint32_t i = 0; i < n; ++i) ranked[i] = {horses[i], GetRacePredictionScore(horses[i], distance)};
    // The stable sort keeps entry order among equals: scores 50, 70, 50 for entries A, B, C give
    // B, A, C.
    std::stable_sort(ranked, ranked + n, [](const Ranked& a, const Ranked& b) { return a.score > b.score; });
    for (uint32_t i = 0; i < n; ++i) out[i] = ranked[i].horse;
    return n;
}
