// The race-day driver: one race of the weekly game set up from the week's entries and run, and
// the small services the race screens share.
#pragma once

#include <cstdint>

class RaceDescriptor;
class RunnerField;

// The race of today's race day (Saturday in phase 1, Sunday in phase 2) of the kind 0..5 and
// race number: its conditions, the newspaper's racecourse and its field from the entries.
// Returns 1; a slot that holds no race this week sets nothing up and returns 0.
int SetupWeekRace(uint32_t kind, uint32_t number, int watched);
// Runs a race that has been set up: with 5 or more runners the jockeys' skills, the race screen
// (which always simulates it) and the result board; then, for a race of the weekly game, the
// settlement (also of a field too small to run) and the flags of the player's graded runs.
void RunRace(const RaceDescriptor& descriptor, RunnerField& field);
// The position 0..20 of the race in the list of big races that the result and honours screens
// and the commentary present their own way; 21 for any other race.
uint32_t GetFeatureRaceIndex(uint32_t raceId);
// The race code of the big race's previous running; 0xFFFF for any other race.
uint16_t GetFeatureRaceLastYearCode(uint32_t raceId);
// The advisor's message window: 2 closed, 1 opened for the advisor, 0 it was open already and
// only the speaker changed.
int32_t GetAdvisorMessageState();
// The backdrop window shown and the whole of it put on the screen, in one screen update.
void RefreshBackdrop();
