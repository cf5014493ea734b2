// What the player's choices teach the player's buying preferences: each learning step moves one
// of the 34 preference scores (0..100) by a small random step; nothing is learned while the game
// plays itself in automatic advance. The year change and the sales learn through these.
#pragma once

#include <cstdint>

// The scores learned here.
inline constexpr uint32_t kPreferenceValueLevel = 30;     // the price level of the player's horses
inline constexpr uint32_t kPreferenceWeanlingDeals = 31;  // yearlings bought at the farm gate
inline constexpr uint32_t kPreferenceTwoYearOldDeals = 32;

// The steps of a score, r(n) a RandomBelow(n): up2 + (1 + r(2)), up1 + r(2), down2 - (1 + r(2)),
// down1 - r(2); clamped to 0..100. While automatic advance runs nothing is drawn or changed.
enum class PreferenceStep { Up2, Up1, Down2, Down1 };
void StepPlayerPreference(uint32_t score, PreferenceStep step);
// A fixed change (+n or -n), with the same clamps and the same silence in automatic advance.
void AddPlayerPreference(uint32_t score, int32_t n);

// A retired race horse of the player: much growth left lowers the value level (the player gives
// up on horses early), none left with a modest development raises it.
void LearnFromRetirement(uint32_t horse);
// The player buys a young horse of age 1 or 2: its age's deal score rises by 3..5, the other's
// falls by 0..1. Given no young horse (an id of 2400 or more, at the year change): each deal
// score falls by 15 when none of the player's young horses of its age was bought at a farm gate.
void UpdatePlayerFoalAgePreference(uint32_t foal);

// The player buys or sells a young horse: its speed, stamina, soundness, spirit, development and
// value move the young-horse weights (scores 5..10); a sale moves them the other way.
void LearnFromFoalBought(uint32_t foal);
void LearnFromFoalSold(uint32_t foal);
// The same for a broodmare (scores 11..14): her speed, stamina, price and quality, and how
// rare her sire line is where she stands.
void LearnFromBroodmareBought(uint32_t mare);
void LearnFromBroodmareSold(uint32_t mare);
// After each sale, with the number of horses the player bought there: the sale's interest rises
// with every purchase and falls when there was none.
void LearnFromFoalSale(uint32_t bought);
void LearnFromBroodmareSale(uint32_t bought);
void LearnFromTrainingSale(uint32_t bought);

// Whether the player's people go to a sale on the player's behalf (automatic advance): a draw
// by the player's interest in the sale and what the player holds; never without the money.
int WillPlayerJoinFoalSale();
int WillPlayerJoinBroodmareSale();
int WillPlayerJoinTrainingSale();
// The broodmares bought on the player's behalf at the broodmare sale.
uint32_t GetPlayerBroodmarePurchaseCount();
// The player's young horses of the age, and the broodmares at the player's farm.
uint32_t CountPlayerFoalsOfAge(uint32_t age);
uint32_t CountPlayerBroodmares();

// The player places a young horse with a trainer: whether it fits the trainer's way (score 25)
// and how good the trainer is (score 26).
void LearnFromTrainerChoice(uint32_t foal, uint32_t trainer);
// The player books or buys a stallion (scores 15..18: speed, stamina, fee and fame, and how rare
// his line is in his region); selling one moves them the other way.
void LearnFromStallionChosen(uint32_t stallion);
void LearnFromStallionSold(uint32_t stallion);
// The player books a mating: how close the pairing's inbreeding is (score 19), how well it nicks
// (20), how varied its blood (21), how rare the stallion's line is in his region (22) and
// whether he stands abroad (29).
void LearnFromMatingChoice(uint32_t stallion, uint32_t mare);
// The active stallions of the line in the region as a percentage of the region's active stallions.
uint32_t ActiveLineStallionPercent(uint32_t line, uint32_t region);
