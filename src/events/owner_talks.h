// The owner visit's talks: the partner owner's club proposal, and the ordinary talk of every other
// visit, a greeting and one topic chosen from the calendar, the friendship, both sides' horses and
// tastes. Chain topics carry a mark and a count through the week's talks, so that a second and a
// third owner can follow up what the one before said.
#pragma once

#include <cstdint>

// The owner visit's two events: the partner owner's club proposal (once; 1 when the player chose
// the organisation) and the talk (every other visit; 0).
int32_t IsClubProposalDue();
int32_t RunClubProposal();
int32_t IsOwnerTalkDue();
int32_t RunOwnerTalkEvent();

// Friendship + gain; the topic mark becomes the mark; the chain count restarts at 0 with reset,
// else advances (stopping at 3).
void ApplyTalkOutcome(uint32_t owner, uint32_t gain, uint32_t mark, int reset);
// A chain topic's step: the first message at count 0, the second and the third when the count is
// 1 or 2 and the stored mark is this one; the outcome applied. -1 (nothing changed) when the
// chain does not continue.
int32_t TalkChainStep(uint32_t owner, uint32_t mark, const uint32_t messages[3], const uint32_t gains[3]);

// The topics: a message id (subjects set, outcome applied), or -1 when the topic has nothing to say.
int32_t ChooseMonthTopic(uint32_t owner);
int32_t TalkFanVote(uint16_t race, uint32_t owner, uint32_t friendship);
int32_t TalkOverseasRace(uint32_t owner, uint32_t friendship);
int32_t TalkYoungHorseSale(uint32_t owner, uint32_t friendship);
int32_t TalkSaleWeanlings(uint32_t owner, uint32_t friendship);
int32_t TalkFarmYoungHorses(uint32_t owner);
int32_t TalkYearG1Winners(uint32_t owner);
int32_t TalkSeriesLeader(uint32_t owner);
int32_t TalkRaceWeek(uint32_t owner, uint32_t friendship);
int32_t TalkSameRace(uint32_t owner, uint32_t friendship, uint32_t playerRunner, uint32_t ownerRunner, uint16_t code);
int32_t TalkOwnerHorseResult(uint32_t owner, uint32_t friendship, uint32_t horse, uint16_t code);
int32_t TalkPlayerHorseResult(uint32_t owner, uint32_t friendship, uint32_t horse, uint16_t code, uint32_t ownerWinners);
int32_t TalkSharedPreference(uint32_t owner);
int32_t TalkSmallTalk(uint32_t owner);

// The support functions of the topics.
// The six appraisal weights of owner and player, close enough (their score 15 or more).
int IsOwnerTasteLikePlayer(uint32_t owner);
// The sum behind it: per weight +4, +2, 0, -1, -2, -3 for differences 0..5.
int32_t TasteLikenessScore(uint32_t owner);
using OwnerPrefAccessor = uint32_t (*)(uint32_t index);
// 2 when owner and player both hold level 2 of the preference, 0 when both hold 0, else -1.
int32_t SharedPreferenceLevel(uint32_t owner, OwnerPrefAccessor accessor);
int HasTwoPlayerWinnersLastWeek();
int HasOwnerRunnersWithoutWin(uint32_t owner);
// 0 the owner has won one of this week's domestic G1 races before, 1 the player has, 2 neither, 3
// no such race this week; the race it speaks of in outRaceId.
int32_t FindOwnBigRaceOfWeek(uint32_t owner, uint16_t* outRaceId);
uint32_t PickRunnerThisWeek(uint32_t owner);
uint32_t PickHallOfFameSlot();
uint32_t FindHallOfFameFirstWin(uint32_t slot);
uint32_t PickOwnerFavouriteFoal(uint32_t owner);

// The whole talk with the owner: greeting, topic, the week's talk state.
void RunPersonTalk(uint32_t owner);
// The hall-of-fame horse and race of the last 58078 chosen (for its format).
uint32_t LastTalkHallOfFameSlot();
uint32_t LastTalkHallOfFameRace();
