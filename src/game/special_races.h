// The special races' entrants: the race-record invitation, the international invitations and
// the two fan votes, which fill the race-right lists.
#pragma once

#include <cstdint>

#include "database/race_horses.h"

// March, week 1.
void SelectPointsInvitee();
// November, week 2.
void SelectOverseasInvitees();
// June, week 2 and December, week 2.
void RunFanVoteA();
void RunFanVoteB();

inline constexpr uint16_t kPointsInviteRace = 0x3238;
inline constexpr uint16_t kFanVoteRaceA = 0x6668, kFanVoteRaceB = 0xCE60;
inline constexpr uint16_t kInternationalRace = 0xBE60, kInternationalDirtRace = 0xBE40;

// The horse no longer plans the race: the player's horse loses it from its plan, any other
// horse has its next race chosen anew when that was the race.
void WithdrawFromRace(uint32_t horse, uint16_t code);

// ---- The race-record invitation ----------------------------------------------------------------

// Points of the big dirt races over the horse's last 52 weeks, first and second places; those of
// one finish (place 0 the winner, years ago 0 or 1).
uint32_t GetDirtRacePoints(uint32_t horse);
uint32_t DirtRacePoints(uint16_t code, uint32_t place, uint32_t yearsAgo);
// The player's answer to the invitation of the horse (the settings' answer in auto-advance).
bool AskPlayerInvitation(uint32_t horse);
void InviteDomesticByPoints();
// The foreign horses of one group (ids first..last) for the race: 20 places by earnings, the
// first `base` + RandomBelow(3) of them after a shuffle.
void InviteForeignGroup(uint32_t first, uint32_t last, uint32_t base);

// ---- The fan votes ---------------------------------------------------------------------------------

inline constexpr uint32_t kFanVoteShown = 50;

// The votes of a race horse in the vote for the race.
uint32_t GetFanVotes(uint32_t horse, uint16_t race);
bool IsUnavailableForVote(uint32_t horse);
// The vote list (horses and votes, most votes first) and the vote states (0 unavailable, 1
// within the places, 2 beyond or the player's).
struct FanVoteList {
    uint16_t ids[kDetailedDomesticHorseEnd] = {};
    uint32_t votes[kDetailedDomesticHorseEnd] = {};
    uint8_t states[kDetailedDomesticHorseEnd] = {};
    uint32_t count = 0;
};
void BuildFanVoteList(uint16_t race, uint32_t places, FanVoteList& list);
// The field size of the race less the foreign horses planning it, at least 0.
uint32_t FanVotePlaces(uint16_t race, uint32_t preEntered);
void RunFanVote(uint16_t race, uint32_t preEntered);
// The chance that the player's horse enters in auto-advance, by its condition (55..105), its
// trend (0 falling, 1 rising slightly, 2 rising) and its trainer's condition type.
uint32_t FanVoteEntryChance(uint32_t condition, uint32_t trend, uint32_t type);
// Whether the horse enters the race; the count of the player's entering horses so far.
bool DecideVotedEntry(uint32_t horse, uint16_t race, uint32_t state, uint32_t playerEntering);
void SayFanVoteComment(uint16_t race, const FanVoteList& list, uint32_t places);
// The ranking for the newspaper and the talks: mode 0 the interim count (votes x 60 / 100 with
// the vote states), mode 1 the final result (the states whether the horse entered; the top three
// are the entered ones, votes x 10). Missing entries read 10000, 0, 0 and 0xFFFF.
void GetFanVoteLeaders(uint16_t race, uint16_t topIds[3], uint32_t topVotes[3], uint32_t topPositions[3],
                       uint16_t firstIds[10], uint32_t firstVotes[10], uint8_t firstStates[10], uint16_t firstWins[10],
                       uint32_t mode);
// The foreign horses of the four groups whose next race is the race; added to list 3 when asked.
uint32_t CountPreEnteredForeign(uint16_t race, bool addToList);
