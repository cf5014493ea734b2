#include "events/event_conditions.h"

#include "breeding/foal_inheritance.h"
#include "database/broodmares.h"
#include "database/foals.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "framework/utility.h"
#include "newspaper/newspaper.h"
#include "ui/special_scenes.h"

int IsRaceHorseGreyOrWhite(uint32_t horse) { return IsGreyOrWhite(GetRaceHorseCoatColour(horse)); }
int IsStallionGreyOrWhite(uint32_t stallion) { return IsGreyOrWhite(GetStallionCoatColour(stallion)); }
int IsFoalGreyOrWhite(uint32_t foal) { return IsGreyOrWhite(GetFoalCoatColour(foal)); }
int IsBroodmareGreyOrWhite(uint32_t mare) { return IsGreyOrWhite(GetBroodmareCoatColour(mare)); }

int IsFoalDarkCoat(uint32_t foal)
{
    const uint32_t coat = GetFoalCoatColour(foal);
    return coat == 1 || coat == 4 || coat == 5;
}

int IsFoalChestnut(uint32_t foal)
{
    const uint32_t coat = GetFoalCoatColour(foal);
    return coat == 2 || coat == 3;
}

namespace {

// The owner's race horses of ids 0..2899, not retired, whose best graded win is a G1.
constexpr uint32_t kDomesticG1Winners = 1u << 31 | 1u << 29 | 1u << 28 | 1u << 16;
constexpr uint32_t kMostPairs = 16;

}  // namespace

int FindOwnerG1WinnerOfLastWeek(uint32_t owner, int overseasOnly, uint16_t* outHorse)
{
    uint16_t horses[kRaceHorseNone + 1];
    const uint32_t n = ListRaceHorsesOfOwner(kDomesticG1Winners, owner, horses);
    // In January's first week last week's results are last year's.
    const uint32_t yearsAgo = IsFirstWeekOfYear();
    uint32_t codes[kMostPairs];
    uint16_t kept[kMostPairs];
    uint32_t count = 0;
    for (uint32_t i = 0; i < n && count < kMostPairs; ++i) {
        const uint16_t code = uint16_t(GetRaceHorseLastRace(horses[i]));
        if (!IsRaceCodeValid(code) || !IsRaceLastWeekForHorse(code, horses[i])) continue;
        if (overseasOnly && !IsRaceCodeOverseas(code)) continue;
        const uint32_t race = RaceCodeToIndex(code);
        if (race >= kRaceCount || !IsRaceG1(race) || FindResultPlace(code, horses[i], yearsAgo) != 0) continue;
        codes[count] = code;
        kept[count++] = horses[i];
    }
    if (count == 0) return 0;
    MergeSortArray<uint32_t, uint16_t, uint16_t>(codes, kept, nullptr, count, 1, CompareUnsigned);
    if (outHorse) *outHorse = kept[0];
    return 1;
}

void PlayGoalScene(int32_t k, int asEvent)
{
    static void (*const kScenes[3])(int) = {PlayScene1, PlayScene2, PlayScene3};
    if (k >= 0 && k < 3) kScenes[k](asEvent);
}

void ReplayGoalScene(int32_t k) { PlayGoalScene(k, 0); }
