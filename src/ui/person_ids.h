// Speakers of the dialogue window: one PersonId space for every kind of person, its
// conversions from the ids of the person tables, and the speaker's name line.
//
//   0..237 owners            238..339 farm managers   340..561 trainers   562..961 jockeys
//   962..967 the six organisations' representatives   968..970 the three special persons
//   971, 972 the two auctioneers                      973 the player's uncle
#pragma once

#include <cstdint>

using PersonId = int32_t;

inline constexpr PersonId kFirstFarmManagerPerson = 238;
inline constexpr PersonId kFirstTrainerPerson = 340;
inline constexpr PersonId kFirstJockeyPerson = 562;
inline constexpr PersonId kFirstOrganizationPerson = 962;
inline constexpr PersonId kFirstSpecialPerson = 968;
inline constexpr PersonId kFirstAuctioneerPerson = 971;
inline constexpr PersonId kSecondAuctioneerPerson = 972;
inline constexpr PersonId kUnclePerson = 973;
// Not a person: the advisor-message calls read it as the selected special person.
inline constexpr PersonId kAdvisorPerson = 974;

// An id outside its table gives the first id of the kind.
PersonId OwnerToPersonId(uint32_t owner);
PersonId FarmManagerToPersonId(uint32_t manager);
PersonId TrainerToPersonId(uint32_t trainer);
PersonId JockeyToPersonId(uint32_t jockey);
PersonId OrganizationToPersonId(uint32_t k);
PersonId SpecialPersonToPersonId(uint32_t k);
// The manager of the player's farm 41, and the special person the game state selects.
PersonId GetPlayerFarmManagerPersonId();
PersonId GetSelectedSpecialPersonId();
// The person who speaks for a speaker id: kAdvisorPerson is the selected special person.
PersonId ResolveSpeaker(PersonId speaker);

// The first farm 0..97 that the manager runs; 98 when none.
uint32_t FindFarmOfManager(uint32_t manager);
// The speaker's name line: an owner with a company as "company代表：name", a manager with a
// farm as "farm牧場長：name", the auctioneers and the uncle by their roles; "" for other ids.
// One static buffer, valid until the next call.
const char* GetSpeakerDisplayName(PersonId person);
