// The invitations of the big international races: one domestic champion for each of seven
// overseas races (the player is asked when it is his horse), foreign horses for eight domestic
// races, and the foreign finishers of one overseas race for another. An invitation of a
// computer horse only declares its next race; the player's horse gets the race in its plan.
#pragma once

#include <cstdint>

inline constexpr uint32_t kInvitationRaceCount = 7;
inline constexpr uint32_t kForeignRunnerRaceCount = 8;

// The invitations of the week: to the overseas races four weeks ahead, the foreign runners two
// weeks ahead, the prep race's finishers two weeks ahead of their race.
void RunInvitations();
void InviteToOverseasRaces();
void InviteForeignRunners();
void InviteForeignPrepFinishers();

// A detailed horse in its stable, without a rest or ailment, not planned this week, for this
// race or (a domestic horse) abroad already, in form for its trend, and eligible for the race.
bool IsReadyForInvitation(uint32_t horse, uint16_t code);
// The player's answer for his horse to the invitation being asked: yes puts the race into its
// plan with the jockey chosen for it. The hook's result: 3 yes, 4 no.
int32_t AnswerInvitation(uint32_t horse, int yes);

// The candidates of invitation race k (0..6) as the rules find them before the readiness test,
// unsorted; their count. And those of foreign-runner race k (0..7).
uint32_t ListInvitationCandidates(uint32_t k, uint16_t* out);
uint32_t ListForeignRunnerCandidates(uint32_t k, uint16_t* out);
