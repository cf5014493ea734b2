// The sale catalogue the player picks the next lot in: the full lot list coloured by what the
// player may buy, and three advisers who each propose one lot with a reason (the secretary by
// pedigree, the player's farm manager by temperament and health, the trainer who came along by
// an estimate of speed or by a tip). And the lot talks, in which the three comment on a lot and
// preview who will bid on it.
#pragma once

#include <cstdint>

#include "breeding/lot_talks.h"
#include "ui/person_ids.h"

// The lot the player picks, or the none id (2310, 2400) when the player leaves the floor.
uint32_t ChooseSaleMare();
uint32_t ChooseSaleYoungHorse();
uint32_t ChooseTrainingSaleLot();


// ---- The rules the screen and the talks use --------------------------------------------------------

// The adviser's speed estimate of a lot: its speed x 90..110 % by the adviser's judgement and the
// lot's price band (exact for the best judges).
uint32_t EstimateLotSpeed(uint32_t lot);
// Whether the player's farm manager lets a lot pass one grade lower, by its id and the manager's
// appraisal class.
int IsManagerLenient(uint32_t lot);

// The three advisers of the catalogue's buttons.
enum SaleAdviserKind : uint32_t { kSecretaryPick = 0, kManagerPick = 1, kTrainerPick = 2 };
struct SalePick {
    uint32_t lot;      // the none id when nothing fits
    uint32_t message;  // the reason, or the ladder's last line
};
// The adviser's pick among the buyable lots.
SalePick PickSaleLot(SaleAdviserKind adviser);
PersonId SaleAdviserPerson(SaleAdviserKind adviser);
// The trainer's tip: the fastest buyable lot above speed 64 (the higher price on equal speed),
// only before the sale's first auction and with the tip flag; the none id otherwise.
uint32_t FindSaleTip();

// The lot list's row colour and, for a lot the player cannot buy, why (0 when it can be bought).
uint16_t SaleLotRowColour(uint16_t mark, uint32_t lot);
uint32_t SaleLotRefusal(uint32_t lot);
// The question before leaving the catalogue: whether the player bought at this sale yet.
uint32_t SaleLeaveQuestion();
// The reason of the last pick, for the horse window to repeat.
uint32_t GetSalePickMessage();
