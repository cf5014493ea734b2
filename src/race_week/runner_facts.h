// What the paddock remarks and the paper's preview articles know of a runner of the current
// race: its record (first start, unbeaten, a run of wins, a recent win), its chances of a crown,
// whether it won last year's running of this big race, its weight against the field and whether
// another runner of the field holds one of these. One implementation for both, so that a remark
// and an article never disagree about a horse.
#pragma once

#include <cstdint>
#include <functional>

inline constexpr uint32_t kUnlimitedWeeks = 0xFFFFFFFF;

// The race code of a big race's previous running (the race list of GetFeatureRaceIndex), where a
// defending champion is found; 0xFFFF for a race outside the list.
uint16_t GetBigRaceLastYearCode(uint32_t raceId);

// The current race (of the race descriptor) as a RaceId, 0xFFFF outside the calendar.
uint32_t CurrentRaceId();

int IsFirstStart(uint32_t horse);                // no valid previous race
int IsUnbeatenAfterThreeStarts(uint32_t horse);  // unbeaten with more than two starts
// Wins in a row back from the last race above 1, and not every start won; the run in *count.
int HasWinStreak(uint32_t horse, uint32_t* count);
// Won its last race, at most 12 weeks before this one; that race (a RaceId) in *race.
int WonLastRaceRecently(uint32_t horse, uint32_t* race);
// Weeks from the last race to this one (by the horse's age); unlimited without a last race.
uint32_t GetWeeksSinceLastRace(uint32_t horse);
// This is the race of a crown's last leg (1009, 975) and the horse won both earlier legs this
// season; the middle leg (751, 742) and the first won.
int HasTripleCrownChance(uint32_t horse);
int HasDoubleCrownChance(uint32_t horse);
// A GI of the big-race table, the horse older than three and the winner of last year's running.
int IsDefendingChampion(uint32_t horse);

// The runner (index) is not the field's top-rated runner, both ran last in the same race and
// this one finished ahead; that race (a RaceId) in *race.
int BeatTopRatedLastTime(uint32_t runner, uint32_t* race);
// At least 60 kg for a colt or horse, 58 for a filly or gelding.
int IsHeavyWeight(uint32_t runner);
// Fillies counted 2 kg heavier: at least 4 kg under the field's heaviest, and at most 52 kg.
int IsLightWeight(uint32_t runner);
// Another runner of the field whose horse satisfies the test: the last such runner in *other.
int FindOtherRunner(uint32_t runner, const std::function<int(uint32_t horse)>& test, uint32_t* other);
