// The settlement of a race of the weekly game: its result written into this year's slot of the
// results archive, and what it means for the world. Prize money for places 1 to 5, the runners'
// condition, body, growth, experience and fatigue, the statistics of jockeys, trainers, breeders
// and owners and the player's money, trial rights, the main jockeys of the computer's horses,
// at most one injury, reputations, every runner's next race, then the play records and the
// player's honours (race_records.h), and last the debriefs of the player's runners.
#pragma once

#include <cstdint>

#include "race/runner_field.h"

class RaceDescriptor;
struct RaceOutcome;

// The race just run, as the settlement and the news read it: its descriptor, field and outcome,
// and the runner and the horse at each finishing place.
struct RaceJustRun {
    const RaceDescriptor& descriptor;
    RunnerField& field;
    const RaceOutcome& outcome;

    RaceJustRun(const RaceDescriptor& d, RunnerField& f, const RaceOutcome& o) : descriptor(d), field(f), outcome(o) {}
    uint32_t RunnerAt(uint32_t place) const;
    uint32_t HorseAt(uint32_t place) const;
};

// What the settlement works on: the race, and per runner the growth reserve it had before the
// race (for the debriefs).
struct SettlementContext : RaceJustRun {
    using RaceJustRun::RaceJustRun;
    uint8_t growthReserves[kMaxRunners] = {};
};

// Works on the weekly race descriptor, runner field and outcome of the race just run: the
// results, then the winner's and the other runners' debriefs.
void SettleRace();
// Everything but the debriefs. A race of fewer than 5 runners only has its record cleared.
void SettleRaceResults(SettlementContext& context);

// ---- The steps, in their order -----------------------------------------------------------------

// The running-style class of a position group: 0 the lead, 1 groups 1..2, 2 groups 3..4, 3 groups
// 5..6; anything else 0.
uint32_t GetRunnerStyleClass(uint32_t positionGroup);
// The winner's sire and dam: graded winners' counts, the sire's notable offspring, the best
// classes won, the G1 counts and the last graded win, the dam's best offspring class.
void RecordWinnerPedigree(const SettlementContext& context, uint32_t winner);
// Place i into the result; the race (with the horse's age) becomes the horse's last race.
void WriteResultPlace(const SettlementContext& context, uint32_t place);
// The prize of places 0..4 (returned): main and total prize money, the sire's earnings of the
// race's region and the line's of the track's area, the earnings record.
uint32_t PayRacePrize(const SettlementContext& context, uint32_t place);
// A newcomer's class after its first race, then the class its main prize money gives.
void UpdateClassAfterRun(uint32_t horse, uint32_t grade);
// The main jockey of a horse the player does not own, after the place.
void UpdateMainJockey(const SettlementContext& context, uint32_t place);
// The main jockey exists, the horse never won a graded race and the main jockey rode neither
// of its last two races.
int HasMainJockeyLapsed(uint32_t horse);
// The jockey's riding abilities weighed for a running style 0..3.
uint32_t GetJockeyStyleScore(uint32_t jockey, uint32_t style);
// The runner at the place with its class k (0 won, 1 second, 2 third, 3 unplaced): finishes,
// condition, travel, body weight, growth (its reserve before the race kept in the context),
// experience and fatigue.
void ApplyRaceToHorse(SettlementContext& context, uint32_t place, uint32_t k);
// The trial right the place earns (lists A, B, C).
void GiveTrialRight(const SettlementContext& context, uint32_t place);
void ApplyRaceToJockey(const SettlementContext& context, uint32_t place, uint32_t k, uint32_t prize);
void ApplyRaceToTrainer(const SettlementContext& context, uint32_t place, uint32_t k, uint32_t prize);
void ApplyRaceToBreeder(const SettlementContext& context, uint32_t place, uint32_t prize);
void ApplyRaceToOwner(const SettlementContext& context, uint32_t place, uint32_t k, uint32_t prize);
// At most one injury among the runners in gate order, then every detailed finisher's reputation.
void ApplyInjuriesAndReputation(const SettlementContext& context);
