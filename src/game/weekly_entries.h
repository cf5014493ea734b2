// The week's race entries: who runs in every race of the week. Every race horse whose declared
// next race falls this week is a candidate with an entry key and score (entry_candidates.h);
// jockeys are booked in score order (jockey_booking.h); the player keeps or withdraws his own
// candidates on the race entry screen; the special races reorder theirs (entry_orderings.h);
// then every race is filled up to its field size in key order, a tie at the cut-off settled by a
// draw. A candidate without a place is given a new plan.
#pragma once

#include <cstdint>

// The whole weekly entry into the race entry table.
void EnterWeekRaces();
// The candidates of the last weekly entry (what the headless runs report).
uint32_t GetLastEntryCandidateCount();
// The predicate of the candidate query: a horse whose next race falls this week becomes a
// candidate (a detailed computer horse aged 4 from March to 7 without any plan chooses one
// instead and waits); 0.
uint32_t AddEntryCandidateIfDue(uint32_t horse);
// The entry key of the horse for its next race (a RaceId, its entry slot): by the race's
// organiser and the horse's id group.
uint32_t MakeCandidateEntryKey(uint32_t horse, uint32_t race, uint32_t slot);
// Sort by key, the player's confirmation, the special orderings and the fill, race by race.
void FillWeekRaceEntries();
// Non-zero when at least one of the player's candidates stays entered; the withdrawn ones move
// on in their plans and leave the candidates.
int ConfirmPlayerEntries();
// The row order of the player's entry screen: American races, European, the regional race, then
// the domestic meetings (Saturday first, lower race numbers first).
uint32_t GetEntryRowOrderKey(uint32_t horse);
// A player's horse without a place: the trainer tells (unless the auto-advance runs) and its
// plan moves on, past a rest too.
void NotifyEntryRefused(uint32_t horse, uint32_t race);
