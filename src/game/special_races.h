// The special races' entrants: the race-record invitation, the international invitations and
// the two fan votes, which fill the race-right lists.
#pragma once

// March, week 1.
void SelectPointsInvitee();
// November, week 2.
void SelectOverseasInvitees();
// June, week 2 and December, week 2.
void RunFanVoteA();
void RunFanVoteB();
