// The after-race news of a race day and the player's follow-ups: the advisor on the player's
// placings, records and home-bred winners, the standings of the world series, and what follows
// for the player's runners (planned races outgrown, invitations to the big race of a trial right,
// to the next leg of a triple crown abroad or to an autumn race abroad, injuries and the return
// home, the plans moved on), then the betting payout.
#pragma once

#include <cstdint>

#include "race/race_settlement.h"

// The race and the places (0-based, in finishing order) of the player's runners.
struct RaceNewsContext : RaceJustRun {
    using RaceJustRun::RaceJustRun;
    uint8_t playerPlaces[kMaxRunners] = {};
    uint32_t playerCount = 0;
    uint32_t firstRunner = kNoRunner, firstPlace = kNoRunner;
};

// After each race of a race day: the news of a race of 5 or more runners, ending with the
// betting payout.
void ShowRaceNews();

// ---- The steps --------------------------------------------------------------------------------------

// Lists the player's finishers; 0 (nothing to say) for a race of fewer than 5 runners.
int PrepareRaceNews(RaceNewsContext& context);
// The advisor on a race not watched, outside the auto-advance: the player's placing, a record,
// a winner bred on the player's farm.
void ShowRaceResultNews(const RaceNewsContext& context);
// The standings of the world series after one of its legs, for the player's horses among its
// first six.
void ShowSeriesStandings(const RaceNewsContext& context);
void RunPlayerFollowUps(const RaceNewsContext& context);

// ---- The follow-ups (race_follow_ups.cpp) -----------------------------------------------------------

// The planned races 1..9 of the slot the horse's class no longer runs in leave the plan with the
// rest after them.
void DropOutgrownPlannedRaces(uint32_t horse, uint32_t slot);
// The invitation to the big race of the trial right the place earned.
void OfferTrialTargetRace(uint32_t place, uint32_t horse);
// The next leg of a triple crown abroad for the winner of a leg (after the last European leg, the
// autumn invitation).
void OfferTripleCrownLeg(const RaceNewsContext& context, uint32_t place);
void OfferAutumnInvitation(const RaceNewsContext& context, uint32_t horse);
// Another of the player's horses planned for the race gives it up when the player agrees; 1 when
// the race is free for the horse.
int ReleaseSharedPlannedRace(uint32_t horse, uint16_t race);
// The trainer names the jockey who travels with the runner: its main jockey, else the one who
// rode it.
void AnnounceTravelJockey(const RaceNewsContext& context, uint32_t runner);

// The position 1..9 of the slot's first planned race that stands in the way of the race: a
// regular race in its very week, an overseas race within four weeks of it, a rest over it;
// 10 when none does.
uint32_t FindPlanConflict(uint32_t slot, uint16_t race);
// Makes room around an overseas race: the planned races of another kind within four weeks of it,
// and the rests reaching into that window, leave the plan.
void ClearPlanAroundRace(uint32_t slot, uint16_t race);
// The planned races up to the race's week, the race among them, leave the plan.
void DropPlanBeforeRace(uint32_t slot, uint16_t race);
