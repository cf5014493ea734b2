// The trial races' generated opponents: a name of one of 26 prefixes and a word of the name
// dictionary, and a card that follows from that name, the level and the race alone (the
// generator is seeded with the name's bytes), in the silks of the prefix's owner.
#pragma once

#include <cstdint>

#include "race_hall/hall_entrants.h"

inline constexpr uint32_t kOpponentPrefixes = 26;
inline constexpr uint32_t kOpponentNameBytes = 18;
// The dictionary word flags that keep a word out of an opponent's name (bits 0-6, 8 and 10).
inline constexpr uint16_t kOpponentWordFlags = 0x57F;
// Draws of a name before the fallback name is taken.
inline constexpr uint32_t kOpponentNameTries = 1000;

const char* GetOpponentPrefix(uint32_t prefix);
uint32_t GetOpponentPrefixOwner(uint32_t prefix);
// The strength tier of a level index: 0..4 for the first five, 5 at 9 and 14, 3 for the other
// levels to 18, 6 at 19, 7 from 20.
uint32_t OpponentLevelTier(uint32_t level);

// 1 when the word is flagged as unfit (an id outside the dictionary counts as flagged).
int IsNameWordFlagged(uint32_t word);
// A word without those flags; 0xFFFF when none came in 1,000 draws.
uint32_t DrawNameWord();
// The prefix and a drawn word, unlike entrant 0's name and at most 18 bytes. When no word fits
// in 1,000 draws: the prefix and the slot number in full-width digits.
void MakeOpponentName(char* out, uint32_t prefix, const HallEntrantList& list, uint32_t slot);
// The card of the record from its name, the level and the race set up (distance, surface).
void GenerateOpponentCard(HallEntrantRecord& record, uint32_t level, uint32_t prefix);
// Into slot (not 0) of a list not full: a name, the card, the count one more.
void AddGeneratedOpponent(HallEntrantList& list, uint32_t slot, uint32_t prefix, uint32_t level);
// Slots 1..17 from a drawn first prefix on.
void GenerateOpponentField(HallEntrantList& list, uint32_t level);
