// Jockey booking: a jockey for every candidate of an entry run (entry_candidates.h). Jockeys
// have a venue per race day and ride at most once in a race; Kanto, Kansai and the local
// circuit take only so many detailed jockeys a day; foreign guest jockeys hold a seasonal
// licence; a jockey who likes the player keeps himself free for the player's horse. The
// candidates are sorted by strength and booked in a fixed sequence of passes.
//
// Every venue test of a booking reads the run's copy of the venues, never the jockey records:
// the weekly entries clear the records with the copy and write the copy back afterwards, next
// week's trial booking leaves the records alone.
#pragma once

#include <cstdint>

#include "database/race_horses.h"
#include "game/entry_candidates.h"

// The jockey groups by the horse's id group: 0..2899 the detailed jockeys 0..239 and the guests
// (`guest` is the jockey's guest licence); 4500..8099 the domestic jockeys 0..299; 2900..3699 and
// 8100..8699 the American 300..329; 3700..4499 and 8700..9349 the European 330..359; 9350..9399
// the Oceanian 360..369; 9400..9999 the local tracks' 370..399.
constexpr bool JockeyGroupMayRide(uint32_t horse, uint32_t jockey, bool guest)
{
    auto in = [](uint32_t v, uint32_t first, uint32_t last) { return v >= first && v <= last; };
    if (IsDetailedDomesticHorseId(horse)) return jockey < 240 || (jockey < 400 && guest);
    if (in(horse, 4500, 8099)) return jockey < 300;
    if (in(horse, 2900, 3699) || in(horse, 8100, 8699)) return in(jockey, 300, 329);
    if (in(horse, 3700, 4499) || in(horse, 8700, 9349)) return in(jockey, 330, 359);
    if (in(horse, 9350, 9399)) return in(jockey, 360, 369);
    if (in(horse, 9400, 9999)) return in(jockey, 370, 399);
    return false;
}

// JockeyGroupMayRide with the jockey's own guest licence.
bool CanJockeyRideHorse(uint32_t horse, uint32_t jockey);
// The player's horse: the requested jockey of its managed-horse slot; any other horse: the
// jockey who rode it in its last race (results archive), 400 without a valid last race.
uint32_t GetRaceHorseLastRaceJockey(uint32_t horse);

// Every candidate of the running run booked that can be, for the races of the period and week.
// Candidates left without a jockey keep 400.
void AssignWeekJockeys(uint32_t period, uint32_t week);

// The run's copy of every jockey's three venues made free, respectively written into the
// jockey records.
void ResetJockeyVenues();
void RestoreJockeyVenues();
// The copy's venue of the jockey on the day slot (8 free; 8 outside a run).
uint32_t GetBookingVenue(uint32_t jockey, uint32_t day);
// Whether the run has the jockey riding in the race of the entry slot.
bool IsJockeyBookedInRace(uint32_t jockey, uint32_t slot);

// The try's context from the horse's next race: its code with the age field cleared, that
// code's entry slot (whatever week it falls in), its location and its day slot.
void SetBookingContext(uint32_t horse);
const BookingContext& GetBookingContext();
// 1 when the jockey was booked for the context's horse: a free day takes the jockey there
// (abroad all three days; a detailed jockey at home within the day's quota), a day already at
// the race's venue takes a second race there; else 0.
int TryBookJockey(uint32_t jockey);
// The context from candidate `index`, then TryBookJockey.
int TryBookJockeyForCandidate(uint32_t jockey, uint32_t index);
// A flagged candidate: the player's horse abroad its requested jockey; another domestic horse
// abroad its main jockey, then the free jockeys by their ability for its riding type; a foreign
// or local-track horse its main jockey, then its group's free jockeys, its home region's first.
void BookPriorityCandidateJockey(uint32_t index);
// Whether the jockey is one the horse asks for; a guest is, by a 25 percent chance, for a
// computer horse that does not list him.
bool IsPreferredJockey(uint32_t jockey, uint32_t horse);
// For the candidates after `index` whose score is at least its score less b: the first of the
// player's horses asking first for the jockey that gets him. 1 when one did.
int TryKeepJockeyForPlayer(uint32_t jockey, uint32_t index, uint32_t b);

// With the context set from one horse: each jockey of the list (ended by an id of 400 or more)
// shows its venue of the race's day and is marked unavailable (flags by jockey id) when that
// venue is abroad, another venue, or the race's venue with a ride in this race already.
void MarkJockeysUnavailableForRace(const uint16_t* jockeys, uint8_t* unavailable);
