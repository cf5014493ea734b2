// The distribution of the year's young horses that still have no owner to the owners of the
// central racing world: each owner takes a quota proportional to its weight, choosing by its
// own appraisal. The player takes part only while auto-advance runs, buying within the money
// reserve.
#pragma once

#include <cstdint>
#include <vector>

// May, week 1, after the matings: this spring's foals, first kept by the owners of the farms
// that bred them, then bought (or consigned to the sale).
void DistributeFoals();
// September, week 1: the unowned yearlings bought, then every one left given out.
void DistributeYoungHorses();

// One owner's walk over the ranked candidates within its quota: horses with an owner and those
// bred at the owner's own farm are passed over; the sale's consignment owner takes a horse for
// the sale, the player buys within the money reserve (a horse too dear, or one for which no
// young-horse slot is left, is passed over without using quota), owner 13 refuses a horse that
// is not grey or white at the cost of a unit. The quota left.
uint32_t TakeYoungHorses(const std::vector<uint16_t>& candidates, uint32_t owner, uint32_t quota, uint32_t reserve);
// The last pass of September: every unowned yearling at a domestic farm given to the owner with
// the most room (the player never), even with none left.
void GiveOutYoungHorses();
// The sale's consignment owner put into the purchase order right after its last owner of scale
// class 2 or 3, or at the end when there is none.
void InsertSaleConsignmentOwner(std::vector<uint16_t>& order);
// floor(pool x weight / total), 0xFFFFFFFF when the total is 0.
uint32_t ShareQuota(uint32_t pool, uint32_t weight, uint32_t total);
