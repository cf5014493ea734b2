// The story lines that follow the player over weeks and years (owner 11's horse, owner 23's
// rivalry, the partner jockey) keep their horses, jockey and farm in the story slots of the game
// state, so that they survive saving; and they let go of them when the world does.
#pragma once

#include <cstdint>

inline constexpr uint16_t kStoryHorseEmpty = 10000, kStoryJockeyEmpty = 400, kStoryFarmEmpty = 98;
// The slots the lines use: owner 11's horse; the player's and owner 23's horses of the rivalry;
// the neighbour farm of the rivalry; the partner jockey.
inline constexpr uint32_t kOwner11StoryHorse = 0, kRivalryPlayerHorse = 1, kRivalryRivalHorse = 2;
inline constexpr uint32_t kRivalryFarm = 0, kPartnerJockeySlot = 0;

// Slots 0..4 of each kind; an index above 4 reads empty and is not stored.
uint32_t GetStoryHorse(uint32_t k);
void SetStoryHorse(uint32_t k, uint32_t horse);
int IsStoryHorseEmpty(uint32_t k);
void ClearStoryHorse(uint32_t k);
uint32_t GetStoryJockey(uint32_t k);
void SetStoryJockey(uint32_t k, uint32_t jockey);
int IsStoryJockeyEmpty(uint32_t k);
void ClearStoryJockey(uint32_t k);
uint32_t GetStoryFarm(uint32_t k);
void SetStoryFarm(uint32_t k, uint32_t farm);
int IsStoryFarmEmpty(uint32_t k);
void ClearStoryFarm(uint32_t k);

// Whether the horse is one a story line follows.
int IsStoryHorse(uint32_t horse);

// The ends of the lines, as their last events end them: owner 11's horse leaves the line; the
// rivalry ends without a verdict; the partnership ends and may start again next January.
void EndOwner11Line();
void EndRivalry();
void EndPartnership();

// The race horse leaves the world (the year change frees its id): a story line that follows it
// ends, so that no story slot names the next horse given that id.
void ReleaseStoryHorse(uint32_t horse);
// The jockey retires at the year change: a partnership with him ends.
void ReleaseStoryJockey(uint32_t jockey);

// The rival for the player's unraced horse of the speed (owner 23's challenge): an unraced
// three-year-old of owner 23 within five of it, the one whose race comes soonest; else one of
// another stable two to nine weeks from its race, taken into owner 23's stable and renamed with
// his crown name; 10000 when the world holds no horse to take.
uint32_t FindRivalHorse(uint32_t speed);
