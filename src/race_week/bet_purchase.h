// Buying betting tickets on the current race. The rules live in BetPurchaseModel, which knows
// no pixels: the three entry modes (normal: one ticket of any bet type; box: every pair among up
// to five numbers; wheel: an axis paired with chosen partners or with all), their buttons, the
// test of a press, the combinations, the cost and the purchase with its checks. The screen
// (BetPurchaseScreen, a movable window drawn as a betting slip) drives one model; the tests drive
// it alone.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "race_week/bet_tickets.h"

inline constexpr uint32_t kBetModeNormal = 0, kBetModeBox = 1, kBetModeWheel = 2, kBetModes = 3;
inline constexpr uint32_t kMaxBetButtons = 50;

// A press or a purchase that leaves a notice says it by index: 0 and 4 choose a bet type, 1 and
// 5 the numbers are not complete, 2 and 6 choose the axis, 3 and 7 choose partners, 8 choose an
// amount, 9 a unit, 10 at most five numbers in a box, 11 over the limit, 12 not enough money,
// 13 bought. kBetNoticeNone: nothing to say (a silent refusal or a plain toggle).
inline constexpr int32_t kBetNoticeNone = -1;
inline constexpr int32_t kBetNoticeChooseType = 0, kBetNoticeIncomplete = 1, kBetNoticeChooseAxis = 2,
                         kBetNoticeChoosePartners = 3, kBetNoticeBuyType = 4, kBetNoticeBuyIncomplete = 5,
                         kBetNoticeBuyAxis = 6, kBetNoticeBuyPartners = 7, kBetNoticeAmount = 8, kBetNoticeUnit = 9,
                         kBetNoticeBoxFull = 10, kBetNoticeOverLimit = 11, kBetNoticeNoMoney = 12, kBetNoticeBought = 13;

// The message of a notice index (15023..15032); 0 for none.
uint32_t BetNoticeMessage(int32_t notice);

// One bet button: its place (the mark's hit area is 8 x 24 at (x + 16, y + d), the picture at
// (x + 12, y + d)) and its own picture.
struct BetButton {
    int16_t x, y;
    int16_t picture;
};

// The buttons of a mode in table order and where its groups begin.
struct BetModeLayout {
    uint32_t count;
    uint32_t types;           // bet-type buttons 0..types-1
    uint32_t firstNumber;     // numbers 1..18 (the axis in the wheel)
    uint32_t firstPartner;    // the wheel's partners 1..18; else count
    uint32_t special;         // the same-bracket button (normal) or all partners (wheel); else count
    uint32_t firstAmount;     // eight amounts worth 30, 20, 10, 5, 4, 3, 2, 1
    uint32_t firstUnit;       // x10, then x1
    int32_t d;                // the marks' vertical offset
    const BetButton* buttons;
};

const BetModeLayout& GetBetModeLayout(uint32_t mode);
// The bet type (0..4) of a mode's type button.
uint32_t BetTypeOfButton(uint32_t mode, uint32_t button);
// The hit area of a button on the screen's window, and the first button of the mode at a point
// (-1 none).
Rect BetButtonHitArea(uint32_t mode, uint32_t button);
int32_t BetButtonAt(uint32_t mode, const Point& p);

// One ticket of a purchase: bet type and its keys (runner or bracket; pairs lower first).
struct BetCombination {
    uint32_t type, first, second;
};

class BetPurchaseModel {
public:
    uint32_t Mode = kBetModeNormal;
    uint8_t Selected[kMaxBetButtons] = {};
    uint32_t RunnerCount = 0;
    uint8_t Brackets[18] = {};              // bracket 0..7 of each runner
    uint8_t BracketPairOffered[36] = {};   // the race's odds of the pair are not 0
    uint32_t Limit = 0;                    // the race's betting limit
    uint32_t Money = 0;
    BetTicketTable* Tickets = nullptr;

    // The field, the offered bracket pairs, the limit, the money and the tickets of the race now
    // being run.
    void LoadCurrentRace();

    // Every flag off, then the mode's second unit (x1) on.
    void Reset();
    // The next mode (0, 1, 2, 0), reset.
    void NextMode();
    // A press on a bet button: on goes off; off goes on when the test allows it. A bet-type press
    // clears everything from the first number and sets the default unit; an axis press clears
    // the partners; radio groups for the types and the units. The notice of a refused press.
    int32_t Press(uint32_t button);
    // The test of a press on a button that is off: kBetNoticeNone when allowed; a refusal with
    // its notice, or kBetRefusedSilently.
    int32_t Test(uint32_t button) const;
    static constexpr int32_t kAllowed = -1, kRefusedSilently = -2;

    // The bet type chosen (-1 none), the numbers on, the axis (-1), whether all partners.
    int32_t BetType() const;
    uint32_t NumbersOn() const;
    int32_t Axis() const;
    uint32_t PartnersOn() const;
    bool NumbersComplete() const;

    uint32_t GetStakeUnit() const;
    // The tickets this purchase would buy, at most 153; their count.
    uint32_t Combinations(BetCombination* out) const;
    uint32_t GetTicketCost() const;
    // The purchase with its checks in order; on success the stakes added, the money taken, the
    // selection reset. The notice (kBetNoticeBought on success); cost the money taken.
    int32_t Buy(uint32_t* cost = nullptr);
    // The odds page's bet: mode 0, reset, the type and its numbers on, without the press test.
    void Preset(uint32_t type, uint32_t first, uint32_t second);

    // The brackets in use: up to the last runner's bracket.
    uint32_t BracketsInUse() const;
    bool Offered(uint32_t a, uint32_t b) const;

private:
    bool IsType(uint32_t b) const { return b < layout().types; }
    bool IsNumber(uint32_t b) const { return b >= layout().firstNumber && b < layout().firstNumber + 18; }
    bool IsPartner(uint32_t b) const { return b >= layout().firstPartner && b < layout().firstPartner + 18; }
    bool IsAmountOrUnit(uint32_t b) const { return b >= layout().firstAmount && b < layout().firstUnit + 2; }
    const BetModeLayout& layout() const { return GetBetModeLayout(Mode); }
    // Whether key k (runner or bracket) exists for the bet type.
    bool Exists(uint32_t type, uint32_t k) const;
    void ClearFrom(uint32_t first);
};

// The purchase window over the newspaper: in mode 0, or with the odds page's bet preset. With
// less than a million yen the secretary says so (15021) and nothing opens; the race's limit is
// told once a race (15022).
void RunBetPurchase();
void RunBetPurchasePreset(uint32_t type, uint32_t first, uint32_t second);
