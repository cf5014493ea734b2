// The events of the race days: the talks on the race card before a race (group 3), the Saturday
// announcement of the player's races abroad (group 4) and the events after every race (group 5),
// with what they share about the race being run: its kind and grade, the player's runner, the
// predicted and finishing orders, the venue the race day follows and the races the player marked.
#pragma once

#include <cstdint>

#include "ui/person_ids.h"

// ---- What the race day tells the events (defined by the race day) ------------------------------

// Whether the race day's selection marks the race (kinds 0..2, numbers 0..14).
int IsRaceDayRaceMarked(uint32_t kind, uint32_t number);
// The track 0..67 whose meeting the race day follows (67 none).
uint32_t GetRaceDayTrack();
// The player goes to watch the races of the kind 3..5 today (other kinds: nothing).
void SetRaceDayAttendance(uint32_t kind);

// ---- The race being run --------------------------------------------------------------------------

inline constexpr uint32_t kNoRaceOwner = 238;
inline constexpr uint32_t kNoRaceRunner = 18;

// The race's kind 0..5 (0 Kanto, 1 Kansai, 2 local circuit, 3 America, 4 Europe, 5 regional)
// and grade 0..8 (graded above 5); the field's runners, the horse and owner of runner i (10000
// and 238 past the field), whether it is the player's, its place 0.. in the predicted order.
uint32_t RaceDayKind();
uint32_t RaceDayGrade();
uint32_t RaceDayRunnerCount();
uint32_t RaceDayRunnerHorse(uint32_t runner);
uint32_t RaceDayRunnerOwner(uint32_t runner);
int IsRaceDayPlayerRunner(uint32_t runner);
uint32_t RaceDayPredictedPosition(uint32_t runner);
// The owner has a runner in the race.
int OwnerRunsInRace(uint32_t owner);
// Kanto races are at home for owners of region 0, Kansai races for region 1; other races for none.
int IsOwnerOfRaceRegion(uint32_t owner);
// Kinds 0..2 at the track the race day follows; kinds 3..5 when watched.
int IsRaceAtFollowedVenue();
// Kinds 0..2 marked in the race day's selection; kinds 3..5 when watched.
int IsRaceMarkedByPlayer();
// The player's runner (best predicted) is in the field.
int PlayerRuns();
// The player runs and won: the winner is one of the player's runners (a race not run has none).
int IsPlayersWin();
// The runner at the finishing position (18 when the race was not run or the place is empty) and
// the winner's horse (10000 none).
uint32_t FinisherAt(uint32_t place);
uint32_t RaceWinnerHorse();

// ---- Owners ----------------------------------------------------------------------------------------

// Owner lists ended by 238.
extern const uint16_t kRivalOwnersA[];
extern const uint16_t kRivalOwnersB[];
extern const uint16_t kRivalOwnersC[];
extern const uint16_t kStoryOwners[];

// One of the owners with story lines of their own, not yet at friendship 20.
int IsStoryOwnerNotYetFriendly(uint32_t owner);
// The friendship raised by n (at most 100); the owner's detailed trainers not yet met become
// acquainted (friendship 1).
void AddOwnerFriendshipWithTrainers(uint32_t owner, uint32_t n);
// Of the listed owners not yet met: the one with a runner first, then the one of the race's home
// region, then the least famous (ties in list order); 238 when none. outHasRunner: whether any of
// them has a runner.
uint32_t PickRivalOwnerBeforeRace(const uint16_t* list, int* outHasRunner);
// The subjects of a chat before the race (owner, race, the player's runner, the owner's runner
// best predicted); the owner's person. outRunner: that runner, 18 when the owner has none.
PersonId PrepareOwnerChatSubjects(uint32_t owner, uint32_t* outRunner);

// ---- The Saturday announcement ------------------------------------------------------------------

// The player's entries in today's races of the kinds of the selector (0 America, 1 Europe, 2 the
// regional track, 3 all three), the best graded and richest first; the first two are left in the
// event manager's subject fields. The number found.
uint32_t FindPlayerEntriesAbroad(uint32_t selector);
// The advisor on the player's races of the selector's kind, and the question whether the player
// goes to watch them; nothing when there are none.
void AnnounceRacesAbroad(uint32_t selector);

// ---- After the race ----------------------------------------------------------------------------------

// Only the first event body after a race speaks: the marker is -1 (set) until a body has run.
void SetAfterRaceFirstEvent(int flag);
int IsAfterRaceFirstEvent();
// The owner who speaks after the race (238 none).
uint32_t PickAfterRaceOwner();
int IsAfterRaceOwnerCandidate(uint32_t owner);
// Subjects owner, race and the winner; the owner's best finisher behind the winner as race horse
// 1 and outRunner (18 none). The owner's person (the advisor's face for no owner).
PersonId PrepareAfterRaceSubjects(uint32_t owner, uint32_t* outRunner);
// Of the listed owners not yet met and of the race's region (Kanto and Kansai races only), the
// least famous; on a tie a draw may take the later. 238 when none.
uint32_t PickRivalOwnerAfterWin(const uint16_t* list);
// The owner's congratulation for the kind of win.
void SayOwnerWinGreeting(uint32_t owner);
// The race is of the kind, or the owner has a runner in it.
int IsOwnerInRaceOrRaceKind(uint32_t owner, uint32_t kind);
// A graded winner of the home-bred winner's family (same dam, a sire of the same line) when the
// winner's sire and dam lines nick: the one whose last graded win came first; 10000 when none.
uint32_t FindNickSiblingOfWinner(uint32_t runner, uint32_t otherRunner);

// The events after a race: every eligible event of group 5 in slot order, the first body alone
// speaking; nobody speaks during automatic advance.
void RunAfterRaceEvents();
