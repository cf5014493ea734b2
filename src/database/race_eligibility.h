// Whether a race horse may be entered in a race: the race's age and sex conditions, the class
// the horse will have on the race date, the designated races of foreign-bred domestic horses,
// the race's openness to foreign and regional horses and the selected-entrant rule; the fixed
// sets of races that screens and the race engine single out; and the big race a foreign or
// foreign-bred horse is sent on to after a trial.
//
// Horse classes: 0 newcomer, 1 raced newcomer, 2 maiden, 3 500万下, 4 900万下, 5 1600万下,
// 6 open; 7 stands for an age outside 3..8.
#pragma once

#include <cstdint>
#include <span>

// Ages 3..8 only; condition 0 age 3, 1 age 4, 2 age 4 or more, 3 age 5 or more.
int RaceAllowsAge(uint32_t race, uint32_t age);
// Condition 0 any sex; 1 sex 0 only; 2 sex 1 only: geldings run only races without one.
int RaceAllowsSex(uint32_t race, uint32_t sex);
// The class the horse will have on the race date (a date before today's is next year's): for
// the local circuit (kind 2) the meeting blocks stand in for the periods.
uint32_t GetHorseClassAtRaceDate(uint32_t horse, uint32_t kind, uint32_t period, uint32_t week);
// 0 not eligible, 1 eligible at its own class, 2 eligible in a race above its class. With the
// newcomer flag a newcomer runs maiden races too.
uint32_t CheckRaceClassEligibility(uint32_t horse, uint16_t code, uint32_t newcomer);
// Its answer from the race's class level, the horse's class on the race date, the newcomer flag
// and whether a domestic horse without class earnings meets a graded race.
uint32_t RaceClassFit(uint32_t level, uint32_t horseClass, uint32_t newcomer, bool unearnedInGraded);
// A foreign-bred domestic horse (ids below 2900) qualified by its wins for the paired older
// races (0x4668, 0xAE60) or for a classic; every other race and horse: 0.
int IsForeignBredQualifiedForPairedRace(uint16_t code, uint32_t horse);
int IsForeignBredQualifiedForClassic(uint16_t code, uint32_t horse);
// In the two weeks before a race of selected entrants and its own week, only they pass.
int PassesSelectedEntrantRule(uint16_t code, uint32_t horse);
// The whole test: 0 when the horse may not run, else the class eligibility (1 or 2). Without
// the this-week flag a race of the current week is closed.
uint32_t IsHorseEligibleForRace(uint16_t code, uint32_t horse, uint32_t thisWeek);

// Fixed RaceId sets.
// 0, 1 or 2 for particular big races, 3 for the races whose field is the selected entrants,
// 5 for every other race.
uint32_t GetSpecialEntryClass(uint32_t race);
int IsRaceChartPlacedA(uint32_t race);
int IsRaceChartPlacedB(uint32_t race);
// Races run in the alternate scenery (as is every race at track 50).
int IsRaceAlternateScene(uint32_t race);

// The next big race (a canonical code) after a central race of open class or above, for a
// foreign horse or a foreign-bred domestic one that finished in the place (0..17); 0xFFFF when
// none. Every foreign horse draws its chance; a foreign-bred domestic horse draws nothing.
uint16_t ChooseForeignNextBigRace(uint32_t race, uint32_t horse, uint32_t place);
// The race in Japan a foreign horse goes on to after an overseas GI, by a chance drawn for
// every race; 0xFFFF when none.
uint16_t ChooseOverseasNextBigRace(uint32_t race, uint32_t place);

// ---- The fixed tables the rules read (the world checker holds the calendar to them) -----------

// Canonical codes of the trials that qualify foreign-bred domestic horses for the designated
// races, every list's codes one after another.
std::span<const uint16_t> GetQualificationTrialCodes();

// A race that sends a horse on to a big race (a canonical code).
struct NextBigRace {
    uint16_t race;  // RaceId
    uint16_t next;
};
// The central races after which foreign and foreign-bred horses go on, and the overseas GIs
// after which foreign horses come to Japan.
std::span<const NextBigRace> GetCentralNextBigRaces();
std::span<const NextBigRace> GetOverseasNextBigRaces();
