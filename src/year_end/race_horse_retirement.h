// The race horses at the year change: the player's retirements, the yearly retirement quotas of
// the detailed table, and the aging of every race horse with the renewal of the short table's
// oldest horses as new young racers in the same ids.
#pragma once

#include <cstdint>

// Retirement categories: by id range, sex and age (a gelding shares its number with a colt a
// year older); 30 for none (younger than 4, a short-table horse, or past the range's numbers).
inline constexpr uint32_t kRetirementCategories = 30;
inline constexpr uint32_t kNoRetirementCategory = 30;
uint32_t GetRetirementCategory(uint32_t horse);
// Categories 0..5 take 100 a year, 6..9 50, 10..29 20; none for 30 and above.
uint32_t GetRetirementQuota(uint32_t category);
// The retirements counted into the category by this year's quota pass (0 above 29).
uint32_t GetRetirementQuotaCount(uint32_t category);

// The player's horses of 8 retire; then, unless automatic advance runs, the player may retire
// more of those of 4 or older in the retirement dialogue over the horse list.
void RetirePlayerHorses();
// Clears the counters and counts the player's retired horses first; then the racing detailed
// horses of 4 or more (not the player's, unless automatic advance runs), least promising first,
// retire while their category has room; a European horse still racing at 10 retires without
// quota. Fills the list (room for 10,001) with every detailed horse that no longer races,
// grouped by category in category order, each group in id order, ended by 10000.
void RetireRaceHorsesByQuota(uint16_t* list);
// Counts the horse into its category when the category has room: a racing horse then retires
// (state 1), and its sire has one racing offspring fewer. A full category, or none, changes
// nothing.
void TakeRetirementQuota(uint32_t horse);

// Every race horse a year older: a racing detailed horse loses 5 % of its reputation and, fully
// developed, a grey coat lightens; a short-table horse of 8 is renewed (RefreshRaceHorse) with a
// sire of its area and new names, given through the name index so that none is given twice.
void AgeRaceHorses();
void RefreshRaceHorse(uint32_t horse);
// The sires a renewed horse may get: the active stallions more than 3 years at stud in their
// region, in id order. AgeRaceHorses builds and frees it; PickRegionSire reads it.
void BuildRegionSireList();
void FreeRegionSireList();
// From a drawn start, the first listed stallion whose stud region is the area (0 Japan, 1
// America, 2 Europe), wrapping round the list; 450 when none is.
uint32_t PickRegionSire(uint32_t area);
