// What the tests of the week's entries, bookings, declarations and travel share on the
// generated world of a new game: the date, horses picked by a rule and prepared for a case,
// the races of a week; the scripted responder of the dialogues with them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "game/game_world.h"
#include "support/dialogue_recorder.h"

class RaceEntryPanel;

// WeekIndex w, the weekdays' phase.
void SetWeekIndex(uint32_t w);
// The first `n` horses of the id range (first..last) that pass the test, not retired.
std::vector<uint16_t> PickHorses(uint32_t first, uint32_t last, uint32_t n,
                                 const std::function<bool(uint32_t)>& test = nullptr);
// The horse fit for any race: in its stable, without rest, ailment or travel, condition 80 on a
// rising trend, no next race; the race plan of the horse made the code (age set by the horse).
void MakeRaceReady(uint32_t horse);
void PlanRace(uint32_t horse, uint16_t code);
// The race codes (age 3) of the week held for the kinds given, in slot order.
std::vector<uint16_t> WeekRaces(uint32_t period, uint32_t week, std::vector<uint32_t> kinds);
// A race of this week held for the kind with at least `field` places; 0xFFFF when none.
uint16_t FindRaceThisWeek(uint32_t kind, uint32_t field = 0, const std::function<bool(uint16_t race)>& test = nullptr);
// Gives the player the horse in a managed-horse slot; the slot.
uint32_t GivePlayerHorse(uint32_t horse);
// n domestic horses of the age (not foreign-bred, not the player's), ready to race, the first
// `players` of them given to the player.
std::vector<uint32_t> ReadyRunners(uint32_t n, uint32_t players, uint32_t age = 4);
// The race's week and day made the date, the horses planned for it and entered with their
// jockeys, the ailing counted and the race set up (watched or not): SetupWeekRace's answer.
int EnterAndSetUpRace(uint16_t code, const std::vector<uint32_t>& horses, int watched);
// The code of the race of the calendar; 0xFFFF when its code names another race.
uint16_t CodeOfRace(uint32_t race);
// The horse ready and rich enough for a G1 abroad, this year's only winner of 0x5A60 (its last
// race, which is all its season): the one invitation 0x8198 asks for.
void MakeUnbeatenWinner(uint32_t horse);
