// The young horses at the year change: every two-year-old leaves the young-horse table and
// enters training as a three-year-old race horse with a trainer and a name, and every yearling
// becomes two. Before that the player keeps at most six of the player's two-year-olds (the
// others are sold) and names each kept one and picks its trainer; those choices wait in the
// six-slot table until the horses enter training.
#pragma once

#include <cstdint>

inline constexpr uint32_t kSixSlots = 6;
inline constexpr uint16_t kSixSlotNoFoal = 2400;
inline constexpr uint16_t kSixSlotNoTrainer = 222;
inline constexpr uint16_t kSixSlotNoName = 0xFFFF;
// The most two-year-olds the player keeps.
inline constexpr uint32_t kMaxKeptYoungHorses = 6;

// ---- The six-slot table (its clear and indexed name are ClearYearEndSlots and
// GetYearChangeNameWord of year_change.h) ---------------------------------------------------------

// The young horse in the first free entry; nothing when all six are used or it already has one.
void AddToSixSlots(uint32_t foal);
// The entry 0..5 of the young horse, -1 when it has none.
int32_t FindSixSlot(uint32_t foal);
void SetSixSlotTrainer(uint32_t foal, uint32_t trainer);
uint32_t GetSixSlotTrainer(uint32_t foal);  // 222 when it has no entry
void SetSixSlotName(uint32_t foal, uint32_t word);
uint32_t GetSixSlotName(uint32_t foal);  // 0xFFFF when it has no entry

// ---- The steps ---------------------------------------------------------------------------------------

// The horse card's year-change choice for one of the player's kept two-year-olds: its name
// (typed once) and then its trainer, stored in its six-slot entry.
void ChooseTrainerAndName(uint32_t foal);
// The released horses (ended by 2400) sold: to the buyer ChooseFoalBuyer finds, or to the
// player's club when the player has one. A horse nobody buys is paid for by nobody and enters
// training unowned.
void SellReleasedYoungHorses(const uint16_t* released);
// A rival owner's (40..47) young horse that fits one of the owner's prepared horses: the record
// index it takes the form of, or -1. The first match is remembered for PromoteYoungHorse.
int32_t MatchRivalHorseTemplate(uint32_t foal, uint32_t owner);
// The young horse as a three-year-old race horse with the trainer: the race-horse id it got, or
// 10000 when it got none (it then leaves the world, and the lost promotion is counted).
uint32_t PromoteYoungHorse(uint32_t foal, uint32_t trainer);

// How many of the player's horses the step may keep: six, or fewer when the managed-horse slots
// free once the year's retired horses have gone cannot take six.
uint32_t KeepableYoungHorses();
// The remembered template match (its foal 2400 and record -1 when none): for tests.
void ForgetRivalHorseTemplate();
