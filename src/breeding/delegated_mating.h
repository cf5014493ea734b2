// The mating of the player's open broodmares by the farm manager or the secretary, offered in
// May (kind 4) and June (kind 5, the season's last chance; during automatic advance the
// secretary decides without asking).
#pragma once

#include <cstdint>

inline constexpr uint32_t kDelegationMay = 4, kDelegationJune = 5;
inline constexpr uint32_t kDelegateManager = 0, kDelegateSecretary = 1, kDelegateNobody = 2;

void DelegatePlayerMatings(uint32_t kind);

// The steps behind it, for the tests.
// Whether the player's farm holds a mare that may be mated: empty or not in foal, 16 or younger.
bool HasMareToDelegate();
// Asks who decides; kDelegateNobody when the player declines or cancels.
uint32_t AskMatingDelegate(uint32_t kind);
// Books the player's eligible mares by the delegate's choosers and the last resort, paying the
// fees. Returns the number of mares booked.
uint32_t BookDelegatedMatings(uint32_t delegate);
// One chooser (0 or 1) of the delegate for one mare over the candidates: up to five passing
// stallions collected from the top, one of them drawn; 450 when none passes. The mating
// workspace must hold the candidates.
uint32_t ChooseDelegatedStallion(uint32_t delegate, uint32_t chooser, uint32_t mare, const uint16_t* candidates, uint32_t n);
// The last resort: the first of the candidates in random order that is active, at home for a
// mare at home, has room, is affordable and not too close in blood; 450 when none.
uint32_t ChooseLastResortStallion(uint32_t mare, const uint16_t* candidates, uint32_t n);
// Books the mare to the stallion: its counts, the mare's mate and state 3; for a stallion of
// another farm its book-full flag when the player can book no more and its fee paid (money not
// below 0); when the farm manager chose, his two chances to learn.
void BookDelegatedMating(uint32_t mare, uint32_t stallion, bool byManager);
// The tests every chooser shares: room in the book for the player, a fee the player can pay with
// 3000 to spare, a farm abroad only of rating 50 or more.
bool PassesDelegationTests(uint32_t stallion);
