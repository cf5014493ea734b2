/*
 * Answers questions about a runner's record, chances and weight from stored race codes, race
 * history and the current field. The current race and RunnerField must be set up before a call,
 * since nearly all answers are relative to them. Some functions take a horse id and others a
 * runner index; FieldHorse turns an index into an id. Race codes carry the horse's age at the
 * time, and comparing it with the present age tells how many years ago a race was run.
 */
#include "race_week/runner_facts.h"

#include <algorithm>

#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_week/win_streak.h"

namespace {

// These crown values are race ids, compared with CurrentRaceId; the uint16_t values below are race
// codes for HasWonRaceInHistory. The two kinds cannot be swapped.
constexpr uint32_t kRecentWeeks = 12, kTripleCrown = 1009, kFillyTripleCrown = 975, kSecondLeg = 751, kFillySecondLeg = 742;
constexpr uint16_t kFirstLeg = 15968, kFillyFirstLeg = 14952, kSecondLegCode = 22112, kFillySecondLegCode = 21088;

// This race's code with the horse's age, to measure from its own races.
uint16_t CurrentCodeFor(uint32_t horse)
{
    uint16_t now = g_GameRaceDescriptor.GetRaceCode();
    SetRaceCodeAge(now, GetRaceHorseAge(horse));
    return now;
}

// Returns the place counted from 0 (0 is a win), or kResultPlaces when there is no usable last
// race; *code is written either way.
uint32_t LastRacePlace(uint32_t horse, uint16_t* code)
{
    *code = uint16_t(GetRaceHorseLastRace(horse));
    // A code age above the horse's present age is refused because the unsigned subtraction below
    // would wrap. A horse now 5 whose last race was at 4 gives 1, so last year's result is
    // searched.
    if (!IsRaceCodeValidWithAge(*code) || GetRaceCodeAge(*code) > GetRaceHorseAge(horse)) return kResultPlaces;
    return FindResultPlace(*code, horse, GetRaceHorseAge(horse) - GetRaceCodeAge(*code));
}

uint32_t FieldHorse(uint32_t runner) { return g_GameRunnerField.GetHorseId(runner); }

// Fillies count 2 kg heavier against the field.
uint32_t CountedWeight(uint32_t runner)
{
    return RunnerField::data.CarriedWeights[ClampRunnerIndex(runner)] + (RunnerField::Card(runner).Sex == 1 ? 2u : 0u);
}

}  // namespace

uint16_t GetBigRaceLastYearCode(uint32_t raceId) { return GetFeatureRaceLastYearCode(raceId); }

uint32_t CurrentRaceId() { return RaceDescriptor::conditions.RaceIndex; }

int IsFirstStart(uint32_t horse) { return !IsRaceCodeValidWithAge(uint16_t(GetRaceHorseLastRace(horse))); }

int IsUnbeatenAfterThreeStarts(uint32_t horse)
{
    return IsRaceHorseUnbeaten(horse) && GetRaceHorseStartCount(horse) > 2;
}

int HasWinStreak(uint32_t horse, uint32_t* count)
{
    uint32_t streak = 0;
    GetWinStreak(horse, &streak);
    *count = streak;
    // A horse that won every start is left out: 3 wins in 5 starts with the last two won passes, 4
    // in 4 does not. *count is set even when the answer is 0.
    return streak > 1 && GetRaceHorseWinCount(horse) < GetRaceHorseStartCount(horse);
}

uint32_t GetWeeksSinceLastRace(uint32_t horse)
{
    const uint16_t last = uint16_t(GetRaceHorseLastRace(horse));
    // The value for no last race is the largest uint32_t, so a test such as "at most 12 weeks"
    // fails without a special case.
    if (!IsRaceCodeValidWithAge(last)) return kUnlimitedWeeks;
    const int32_t span = RaceCodeWeekSpan(last, CurrentCodeFor(horse));
    return span < 0 ? 0 : uint32_t(span);
}

int WonLastRaceRecently(uint32_t horse, uint32_t* race)
{
    uint16_t code = kRaceCodeNone;
    // Place 0 is the win, and exactly 12 weeks still counts as recent. *race is left untouched
    // when the answer is 0.
    if (LastRacePlace(horse, &code) != 0 || GetWeeksSinceLastRace(horse) > kRecentWeeks) return 0;
    *race = RaceCodeToIndex(code);
    return 1;
}

int HasTripleCrownChance(uint32_t horse)
{
    const uint32_t race = CurrentRaceId();
    if (race == kTripleCrown) return HasWonRaceInHistory(horse, kFirstLeg, -1) && HasWonRaceInHistory(horse, kSecondLegCode, -1);
    if (race == kFillyTripleCrown)
        return HasWonRaceInHistory(horse, kFillyFirstLeg, -1) && HasWonRaceInHistory(horse, kFillySecondLegCode, -1);
    return 0;
}

int HasDoubleCrownChance(uint32_t horse)
{
    const uint32_t race = CurrentRaceId();
    if (race == kSecondLeg) return HasWonRaceInHistory(horse, kFirstLeg, -1);
    if (race == kFillySecondLeg) return HasWonRaceInHistory(horse, kFillyFirstLeg, -1);
    return 0;
}

int IsDefendingChampion(uint32_t horse)
{
    const uint32_t race = CurrentRaceId();
    const uint16_t code = GetBigRaceLastYearCode(race);
    // A race outside the big-race list has no code to look up, and a three-year-old was only two
    // at last year's running.
    if (code == kRaceCodeNone || !IsRaceG1(race) || GetRaceHorseAge(horse) == 3) return 0;
    return IsRaceWinner(horse, code, 1);
}

int BeatTopRatedLastTime(uint32_t runner, uint32_t* race)
{
    const uint32_t top = RunnerField::data.PredictedOrder[0];
    if (runner == top) return 0;
    uint16_t mine = kRaceCodeNone, theirs = kRaceCodeNone;
    const uint32_t place = LastRacePlace(FieldHorse(runner), &mine);
    const uint32_t topPlace = LastRacePlace(FieldHorse(top), &theirs);
    // The same running: the same race as many years ago for both.
    const uint32_t yearsAgo = GetRaceHorseAge(FieldHorse(runner)) - GetRaceCodeAge(mine);
    const uint32_t topYearsAgo = GetRaceHorseAge(FieldHorse(top)) - GetRaceCodeAge(theirs);
    // The place tests must stay in this condition: without a valid last race the years above are
    // meaningless, and kResultPlaces rejects that case. Two horses out of the same race in
    // different years are also rejected, for example years ago 0 against 1. A smaller place is
    // better, so 2 against the top runner's 5 passes.
    if (place >= kResultPlaces || topPlace >= kResultPlaces || !IsSameRace(mine, theirs) || yearsAgo != topYearsAgo ||
        place >= topPlace)
        return 0;
    *race = RaceCodeToIndex(mine);
    return 1;
}

int IsHeavyWeight(uint32_t runner)
{
    // This is the weight as carried, without the 2 kg that CountedWeight adds.
    const uint32_t w = RunnerField::data.CarriedWeights[ClampRunnerIndex(runner)];
    return w >= (RunnerField::Card(runner).Sex == 0 ? 60u : 58u);
}

int IsLightWeight(uint32_t runner)
{
    uint32_t heaviest = 0;
    for (uint32_t j = 0; j < RunnerField::data.RunnerCount; ++j) heaviest = std::max(heaviest, CountedWeight(j));
    const uint32_t mine = CountedWeight(runner);
    // Both limits use the counted weight: a filly carrying 50 counts as 52 and needs a heaviest of
    // at least 56, while one carrying 51 counts as 53 and fails. Adding 4 to this side avoids an
    // unsigned subtraction.
    return heaviest >= mine + 4 && mine <= 52;
}

int FindOtherRunner(uint32_t runner, const std::function<int(uint32_t horse)>& test, uint32_t* other)
{
    int found = 0;
    for (uint32_t j = 0; j < RunnerField::data.RunnerCount; ++j) {
        // The test gets a horse id, but *other receives a runner index. The loop goes on after a
        // match, so a value the test stores through a capture may come from a later horse than the
        // one in *other.
        if (j == runner || !test(FieldHorse(j))) continue;
        *other = j;
        found = 1;
    }
    return found;
}
