// The race plan: the graded races of the year in twelve lists of fixed length, by grade (GI,
// GII, GIII) and within a grade by region (domestic, American, European, regional), each list in
// calendar order. Built once from the calendar; the category queries and the awards read it.
#include <vector>

#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "framework/memory_block.h"
#include "race/race_choice_index.h"

namespace {

uint32_t IsGradedRaceCode(uint32_t code) { return IsRaceGraded(RaceCodeToIndex(uint16_t(code))); }

// 0 domestic, 1 American, 2 European, 3 regional.
uint32_t RegionOfCode(uint16_t code)
{
    switch (GetRaceCodeKind(code)) {
    case kRaceKindAmerican: return 1;
    case kRaceKindEuropean: return 2;
    case kRaceKindRegional: return 3;
    default: return 0;
    }
}

}  // namespace

void BuildRacePlan()
{
    // The next-race choice reads the same calendar through its own index.
    BuildRaceChoiceIndex();
    uint8_t* plan = g_RacePlan.Data();
    if (!plan) return;
    std::vector<uint16_t> codes(kYearRaceSlots + 1);
    QueryRaces(0, IsGradedRaceCode, codes.data());

    // Positions a calendar leaves empty hold none, like the position after the last list.
    for (uint32_t position = 0; position < kRacePlanSize; ++position)
        WriteUnaligned<uint16_t>(plan, position * 2, kRaceCodeNone);
    uint32_t next[kRacePlanLists];
    for (uint32_t list = 0; list < kRacePlanLists; ++list) next[list] = kRacePlanListStart[list];
    for (const uint16_t* code = codes.data(); IsRaceCodeValid(*code); ++code) {
        const uint32_t grade = GetRaceGrade(RaceCodeToIndex(*code));
        if (grade < 6 || grade > 8) continue;
        const uint32_t list = (8 - grade) * 4 + RegionOfCode(*code);
        // A race beyond its list's length is left out rather than spill into the next list.
        if (next[list] < kRacePlanListStart[list + 1]) WriteUnaligned<uint16_t>(plan, next[list]++ * 2, *code);
    }
}
