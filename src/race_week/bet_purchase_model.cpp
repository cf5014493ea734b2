// The rules of the ticket purchase, apart from the window.
#include <algorithm>

#include "database/game_state.h"
#include "race/race_odds.h"
#include "race/runner_field.h"
#include "race_week/bet_purchase.h"
#include "race_week/race_day_state.h"

namespace {

// Holds the button tables of the three entry modes and turns presses on them into tickets and a
// purchase. Selected carries one flag per button, and an index has a meaning only through the
// layout of the current Mode. Press asks Test before it sets a flag, Combinations reads the flags
// back as tickets, and Buy checks those against the limit and the money before it writes to the
// ticket table. LoadCurrentRace has to run first, since the field, the offered bracket pairs, the
// limit and the money are copies taken there.
constexpr BetButton B(int x, int y, int picture) { return BetButton{int16_t(x), int16_t(y), int16_t(picture)}; }

// Numbers 1..8 in the row at y1, 9..18 in the row at y2, from x 148 in steps of 15.
#define BET_NUMBERS(y1, y2)                                                                                              \
    B(148, y1, 426), B(163, y1, 427), B(178, y1, 428), B(193, y1, 429), B(208, y1, 430), B(223, y1, 431),             \
        B(238, y1, 432), B(253, y1, 433), B(148, y2, 434), B(163, y2, 435), B(178, y2, 436), B(193, y2, 437),          \
        B(208, y2, 438), B(223, y2, 439), B(238, y2, 440), B(253, y2, 441), B(268, y2, 442), B(283, y2, 443)
// The amounts worth 30, 20, 10, 5 and 4, 3, 2, 1, then the units x10 and x1.
#define BET_AMOUNTS_AND_UNITS                                                                                            \
    B(309, 79, 445), B(324, 79, 444), B(339, 79, 435), B(354, 79, 430), B(309, 114, 429), B(324, 114, 428),            \
        B(339, 114, 427), B(354, 114, 426), B(380, 114, 425), B(395, 114, 425)

// The order is the index order that kLayouts describes: five types, eighteen numbers, the
// same-bracket button, eight amounts, two units. Moving an entry shifts each index after it, so
// the table and its layout row must change together.
constexpr BetButton kNormalButtons[34] = {
    B(17, 114, 446), B(39, 114, 446), B(61, 114, 446), B(84, 114, 446), B(106, 114, 446),
    BET_NUMBERS(79, 114),
    B(283, 79, 425),
    BET_AMOUNTS_AND_UNITS,
};
// Three types, numbers from 3, amounts from 21, units 29 and 30. There is no same-bracket button
// because a box pairs different numbers.
constexpr BetButton kBoxButtons[31] = {
    B(22, 114, 446), B(52, 114, 446), B(80, 114, 446),
    BET_NUMBERS(79, 114),
    BET_AMOUNTS_AND_UNITS,
};
// The number block appears twice: the axis at 3 to 20, the partners at 21 to 38. All partners is
// 39, and the table fills kMaxBetButtons exactly.
constexpr BetButton kWheelButtons[50] = {
    B(22, 124, 446), B(52, 124, 446), B(80, 124, 446),
    BET_NUMBERS(79, 114),
    BET_NUMBERS(151, 188),
    B(302, 188, 425),
    BET_AMOUNTS_AND_UNITS,
};
#undef BET_NUMBERS
#undef BET_AMOUNTS_AND_UNITS

// A group that a mode lacks starts at count. In the box, special is 31, a flag that Press refuses
// to set and Reset clears, so reading it gives 0.
constexpr BetModeLayout kLayouts[kBetModes] = {
    {34, 5, 5, 34, 23, 24, 32, 48, kNormalButtons},
    {31, 3, 3, 31, 31, 21, 29, 48, kBoxButtons},
    {50, 3, 3, 21, 39, 40, 48, 12, kWheelButtons},
};
constexpr uint32_t kAmountValues[8] = {30, 20, 10, 5, 4, 3, 2, 1};
constexpr uint32_t kFirstBetMessage = 15023;

}  // namespace

uint32_t BetNoticeMessage(int32_t notice)
{
    // Negative values, kBetNoticeNone among them, have no message.
    if (notice < 0 || notice > kBetNoticeBought) return 0;
    if (notice < 4) return kFirstBetMessage + uint32_t(notice);
    // The purchase notices 4 to 7 reuse the texts of the press notices 0 to 3: notice 6 gives
    // 15025, just as notice 2 does.
    if (notice < 8) return kFirstBetMessage + uint32_t(notice - 4);
    // The shared four are skipped from here on: notice 8 gives 15027 and notice 13 gives 15032.
    return kFirstBetMessage + uint32_t(notice - 4);
}

// An unknown mode falls back to the normal slip, so the result can be used without a check.
const BetModeLayout& GetBetModeLayout(uint32_t mode) { return kLayouts[mode < kBetModes ? mode : 0]; }

// The box and the wheel have no win or place, so their button 0 is the bracket quinella.
uint32_t BetTypeOfButton(uint32_t mode, uint32_t button) { return mode == kBetModeNormal ? button : button + kBetBracketQuinella; }

// For number 1 in the normal mode this is 148 + 16 and 79 + 48, an area of 8 x 24 at (164, 127).
// An index past the mode's buttons gives an empty area.
Rect BetButtonHitArea(uint32_t mode, uint32_t button)
{
    const BetModeLayout& l = GetBetModeLayout(mode);
    if (button >= l.count) return Rect(0, 0, 0, 0);
    return Rect(l.buttons[button].x + 16, l.buttons[button].y + l.d, 8, 24);
}

int32_t BetButtonAt(uint32_t mode, const Point& p)
{
    // Number marks stand 15 apart and are 8 wide, so a press in the 7 pixels between two of them
    // hits neither.
    const BetModeLayout& l = GetBetModeLayout(mode);
    for (uint32_t b = 0; b < l.count; ++b)
        if (PointInRect(p, BetButtonHitArea(mode, b))) return int32_t(b);
    return -1;
}

// ---- The model ---------------------------------------------------------------------------------

void BetPurchaseModel::LoadCurrentRace()
{
    const RunnerFieldData& field = RunnerField::data;
    RunnerCount = std::min<uint32_t>(field.RunnerCount, 18);
    // The mask keeps a bracket within 0..7, and the slots past the field are set to 0 so that
    // nothing stays from an earlier load.
    for (uint32_t i = 0; i < 18; ++i) Brackets[i] = uint8_t(i < RunnerCount ? field.Brackets[i] & 7 : 0);
    // Eight brackets make 36 pairs when a bracket paired with itself counts: 8 x 9 / 2.
    for (uint32_t k = 0; k < 36; ++k) {
        uint32_t a = 0, b = 0;
        BracketPairFromIndex(k, &a, &b);
        BracketPairOffered[k] = g_RaceOdds.GetBracketQuinellaOdds(a, b) != 0;
    }
    Limit = g_RaceDayState.BetLimit;
    Money = GetMoney();
    Tickets = &g_BetTickets;
}

// Relies on brackets not falling from one runner to the next, so that the last runner has the
// highest. A last bracket of 7 gives 8; an empty field gives 0 and avoids reading before the
// array.
uint32_t BetPurchaseModel::BracketsInUse() const { return RunnerCount == 0 ? 0 : uint32_t(Brackets[RunnerCount - 1]) + 1; }

bool BetPurchaseModel::Offered(uint32_t a, uint32_t b) const
{
    // A bracket beyond the field is refused before the pair index is formed from it.
    if (a >= BracketsInUse() || b >= BracketsInUse()) return false;
    return BracketPairOffered[BracketPairIndex(a, b)] != 0;
}

bool BetPurchaseModel::Exists(uint32_t type, uint32_t k) const
{
    return type == kBetBracketQuinella ? k < BracketsInUse() : k < RunnerCount;
}

void BetPurchaseModel::ClearFrom(uint32_t first)
{
    for (uint32_t b = first; b < kMaxBetButtons; ++b) Selected[b] = 0;
}

void BetPurchaseModel::Reset()
{
    ClearFrom(0);
    // The second unit button is x1, so a fresh slip has a unit but no amount.
    Selected[layout().firstUnit + 1] = 1;
}

void BetPurchaseModel::NextMode()
{
    Mode = (Mode + 1) % kBetModes;
    // The flags cannot be carried over, since an index changes its meaning with the mode: 23 is
    // the same-bracket button in normal, the amount 10 in the box and partner 3 in the wheel.
    Reset();
}

int32_t BetPurchaseModel::BetType() const
{
    for (uint32_t b = 0; b < layout().types; ++b)
        if (Selected[b]) return int32_t(BetTypeOfButton(Mode, b));
    return -1;
}

uint32_t BetPurchaseModel::NumbersOn() const
{
    uint32_t n = 0;
    // In the wheel this block is the axis, so the partners are not counted here.
    for (uint32_t k = 0; k < 18; ++k) n += Selected[layout().firstNumber + k];
    return n;
}

int32_t BetPurchaseModel::Axis() const
{
    if (Mode != kBetModeWheel) return -1;
    for (uint32_t k = 0; k < 18; ++k)
        if (Selected[layout().firstNumber + k]) return int32_t(k);
    return -1;
}

uint32_t BetPurchaseModel::PartnersOn() const
{
    if (Mode != kBetModeWheel) return 0;
    uint32_t n = 0;
    for (uint32_t k = 0; k < 18; ++k) n += Selected[layout().firstPartner + k];
    return n;
}

bool BetPurchaseModel::NumbersComplete() const
{
    const int32_t type = BetType();
    if (type < 0) return false;
    // The same-bracket button stands for the second number: bracket 3 with that button on counts
    // as two.
    const uint32_t n = NumbersOn() + (Mode == kBetModeNormal ? Selected[layout().special] : 0);
    return n >= (type <= kBetPlace ? 1u : 2u);
}

// Expects a button that is off; Press switches a lit one off without asking. The answer also
// depends on the order of entry, as numbers need a type, partners need an axis and amounts need
// finished numbers.
int32_t BetPurchaseModel::Test(uint32_t button) const
{
    const BetModeLayout& l = layout();
    if (button >= l.count) return kRefusedSilently;
    const int32_t type = BetType();
    if (IsType(button)) {
        const uint32_t t = BetTypeOfButton(Mode, button);
        // With eight runners or fewer the quinella and the wide are refused, while the bracket
        // quinella stays open.
        return RunnerCount <= 8 && (t == kBetQuinella || t == kBetWide) ? kRefusedSilently : kAllowed;
    }
    if (type < 0) return kBetNoticeChooseType;
    const uint32_t t = uint32_t(type);
    if (IsAmountOrUnit(button)) {
        if (Mode == kBetModeNormal) return NumbersComplete() ? kAllowed : kBetNoticeIncomplete;
        if (Mode == kBetModeBox) return NumbersOn() >= 2 ? kAllowed : kBetNoticeIncomplete;
        if (Axis() < 0) return kBetNoticeChooseAxis;
        return PartnersOn() > 0 || Selected[l.special] ? kAllowed : kBetNoticeChoosePartners;
    }
    if (Mode == kBetModeNormal) {
        // One number finishes a win or place slip and two finish a pair. A further number is
        // refused until one is switched off.
        if (NumbersComplete()) return kRefusedSilently;
        // The first number chosen, when there is one.
        int32_t chosen = -1;
        for (uint32_t k = 0; k < 18 && chosen < 0; ++k)
            if (Selected[l.firstNumber + k]) chosen = int32_t(k);
        if (button == l.special) {
            // Pairing a bracket with itself needs at least nine runners.
            if (t != kBetBracketQuinella || RunnerCount < 9) return kRefusedSilently;
            // The button may come before its number. The number is then tested against its own
            // pair below, so either order ends in an offered pair.
            return chosen < 0 || Offered(uint32_t(chosen), uint32_t(chosen)) ? kAllowed : kRefusedSilently;
        }
        const uint32_t k = button - l.firstNumber;
        if (!Exists(t, k)) return kRefusedSilently;
        if (t == kBetBracketQuinella) {
            if (Selected[l.special] && !Offered(k, k)) return kRefusedSilently;
            // The second bracket must form a pair with odds together with the first.
            if (chosen >= 0 && !Offered(uint32_t(chosen), k)) return kRefusedSilently;
        }
        return kAllowed;
    }
    if (Mode == kBetModeBox) {
        // Tested before the number's existence, so a sixth press gives the notice even for a
        // number outside the field. Five numbers make at most ten pairs.
        if (NumbersOn() >= 5) return kBetNoticeBoxFull;
        return Exists(t, button - l.firstNumber) ? kAllowed : kRefusedSilently;
    }
    // The wheel.
    if (button == l.special) return kAllowed;
    if (IsNumber(button)) {
        if (!Exists(t, button - l.firstNumber)) return kRefusedSilently;
        // A new axis is taken only after the old one has been switched off.
        return Axis() >= 0 ? kRefusedSilently : kAllowed;
    }
    if (Axis() < 0) return kBetNoticeChooseAxis;
    const uint32_t k = button - l.firstPartner;
    if (!Exists(t, k)) return kRefusedSilently;
    // The axis may be its own partner only as a bracket, and only when that same-bracket pair has
    // odds.
    if (k == uint32_t(Axis())) return t == kBetBracketQuinella && Offered(k, k) ? kAllowed : kRefusedSilently;
    return kAllowed;
}

int32_t BetPurchaseModel::Press(uint32_t button)
{
    const BetModeLayout& l = layout();
    if (button >= l.count) return kBetNoticeNone;
    const bool on = Selected[button] != 0;
    if (!on) {
        const int32_t test = Test(button);
        if (test != kAllowed) {
            // A refused bet-type press still starts the numbers over, as any type press does.
            if (IsType(button)) {
                // The type marks lie before firstNumber, so the type chosen earlier stays on.
                ClearFrom(l.firstNumber);
                Selected[l.firstUnit + 1] = 1;
            }
            // A silent refusal is -2, kept apart from -1 for allowed; the caller sees both as
            // nothing to say.
            return test >= 0 ? test : kBetNoticeNone;
        }
    }
    if (IsType(button)) {
        for (uint32_t b = 0; b < l.types; ++b) Selected[b] = 0;
        // Numbers, partners and amounts go as well, even when the press switches the type off,
        // because they were tested against the old type.
        ClearFrom(l.firstNumber);
        Selected[l.firstUnit + 1] = 1;
        Selected[button] = on ? 0 : 1;
        return kBetNoticeNone;
    }
    // Partners were tested against the old axis. The all-partners flag lies outside this block and
    // stays as it was.
    if (Mode == kBetModeWheel && IsNumber(button))
        for (uint32_t k = 0; k < 18; ++k) Selected[l.firstPartner + k] = 0;
    // The units are the last two buttons in each layout. Pressing the lit unit leaves none on,
    // which Buy answers with kBetNoticeUnit.
    if (button >= l.firstUnit && !on) Selected[l.firstUnit] = Selected[l.firstUnit + 1] = 0;
    Selected[button] = on ? 0 : 1;
    return kBetNoticeNone;
}

// Lit amounts add up: 30, 5 and 2 give 37, or 370 with x10. The highest is 75, or 750 with x10.
uint32_t BetPurchaseModel::GetStakeUnit() const
{
    const BetModeLayout& l = layout();
    uint32_t sum = 0;
    for (uint32_t k = 0; k < 8; ++k)
        if (Selected[l.firstAmount + k]) sum += kAmountValues[k];
    return Selected[l.firstUnit] ? sum * 10 : sum;
}

// With a null out the tickets are only counted, which is how GetTicketCost uses it. No bound is
// checked while writing, so out needs room for 153, the pairs of 18 runners (18 x 17 / 2).
uint32_t BetPurchaseModel::Combinations(BetCombination* out) const
{
    const int32_t type = BetType();
    if (type < 0) return 0;
    const uint32_t t = uint32_t(type);
    const BetModeLayout& l = layout();
    uint32_t n = 0;
    auto add = [&](uint32_t a, uint32_t b) {
        // Lower key first, so that a wheel with axis 7 and partner 2 names the same ticket as the
        // pair 2 and 7.
        if (a > b) std::swap(a, b);
        // A bracket pair counts when it has odds, even with itself; a quinella or wide needs two
        // different runners. A box can therefore yield fewer tickets than its numbers suggest.
        if (t == kBetBracketQuinella ? !Offered(a, b) : (t >= kBetQuinella && a == b)) return;
        if (out) out[n] = BetCombination{t, a, b};
        ++n;
    };
    if (Mode == kBetModeNormal) {
        if (!NumbersComplete()) return 0;
        uint32_t keys[2] = {0, 0}, k = 0;
        for (uint32_t i = 0; i < 18 && k < 2; ++i)
            if (Selected[l.firstNumber + i]) keys[k++] = i;
        if (t <= kBetPlace) {
            // A single-runner ticket carries its key twice.
            if (out) out[0] = BetCombination{t, keys[0], keys[0]};
            return 1;
        }
        if (Selected[l.special]) keys[1] = keys[0];
        add(keys[0], keys[1]);
        return n;
    }
    if (Mode == kBetModeBox) {
        for (uint32_t i = 0; i < 18; ++i)
            for (uint32_t j = i + 1; j < 18; ++j)
                if (Selected[l.firstNumber + i] && Selected[l.firstNumber + j]) add(i, j);
        return n;
    }
    const int32_t axis = Axis();
    if (axis < 0) return 0;
    const uint32_t keys = t == kBetBracketQuinella ? BracketsInUse() : RunnerCount;
    // The bound drops partners outside the field, which matters when all partners is on. With 12
    // runners, a quinella axis and all partners make 11 tickets.
    for (uint32_t k = 0; k < 18 && k < keys; ++k) {
        if (!Selected[l.special] && !Selected[l.firstPartner + k]) continue;
        if (k == uint32_t(axis) && !(t == kBetBracketQuinella && Offered(k, k))) continue;
        add(k, uint32_t(axis));
    }
    return n;
}

uint32_t BetPurchaseModel::GetTicketCost() const { return GetStakeUnit() * Combinations(nullptr); }

// Flags, money and tickets change only after the last check has passed, so a refused purchase
// leaves the slip as it was and reports a cost of 0.
int32_t BetPurchaseModel::Buy(uint32_t* cost)
{
    if (cost) *cost = 0;
    const BetModeLayout& l = layout();
    if (BetType() < 0) return kBetNoticeBuyType;
    if (Mode == kBetModeNormal && !NumbersComplete()) return kBetNoticeBuyIncomplete;
    if (Mode == kBetModeBox && NumbersOn() < 2) return kBetNoticeBuyIncomplete;
    if (Mode == kBetModeWheel) {
        if (Axis() < 0) return kBetNoticeBuyAxis;
        if (PartnersOn() == 0 && !Selected[l.special]) return kBetNoticeBuyPartners;
    }
    bool amount = false;
    for (uint32_t k = 0; k < 8; ++k) amount = amount || Selected[l.firstAmount + k];
    if (!amount) return kBetNoticeAmount;
    if (!Selected[l.firstUnit] && !Selected[l.firstUnit + 1]) return kBetNoticeUnit;
    BetCombination combos[153];
    const uint32_t n = Combinations(combos);
    // Partners that make no ticket (only the axis itself, unpaired) are no partners.
    if (n == 0) return Mode == kBetModeWheel ? kBetNoticeBuyPartners : kBetNoticeBuyIncomplete;
    const uint32_t unit = GetStakeUnit(), total = unit * n;
    uint32_t staked = 0;
    if (Tickets)
        for (uint16_t s : Tickets->Stakes) staked += s;
    // The limit covers the stakes already held. With a limit of 500 and 300 staked, 200 more is
    // accepted and 201 is not.
    if (Limit < total + staked) return kBetNoticeOverLimit;
    if (Money < total) return kBetNoticeNoMoney;
    if (Tickets)
        for (uint32_t i = 0; i < n; ++i) {
            const BetCombination& c = combos[i];
            uint32_t entry = 0;
            switch (c.type) {
            case kBetWin: entry = kBetWinFirst + c.first; break;
            case kBetPlace: entry = kBetPlaceFirst + c.first; break;
            case kBetBracketQuinella: entry = kBetBracketFirst + BracketPairIndex(c.first, c.second); break;
            case kBetQuinella: entry = kBetQuinellaFirst + RunnerPairIndex(c.first, c.second); break;
            default: entry = kBetWideFirst + RunnerPairIndex(c.first, c.second); break;
            }
            // Added to what is there, so buying the same ticket twice raises one stake.
            Tickets->Stakes[entry] = uint16_t(Tickets->Stakes[entry] + unit);
        }
    // This is the model's own copy; the caller takes the player's money by the reported cost.
    Money -= total;
    if (cost) *cost = total;
    Reset();
    return kBetNoticeBought;
}

void BetPurchaseModel::Preset(uint32_t type, uint32_t first, uint32_t second)
{
    Mode = kBetModeNormal;
    Reset();
    const BetModeLayout& l = layout();
    // Out-of-range input leaves an empty normal slip. The second key is checked even for win and
    // place, which do not use it.
    if (type > kBetWide || first >= 18 || second >= 18) return;
    Selected[type] = 1;
    Selected[l.firstNumber + first] = 1;
    // One number flag cannot show a pair of equal brackets, so the same-bracket button stands in
    // for the second.
    if (type == kBetBracketQuinella && first == second) Selected[l.special] = 1;
    else if (type >= kBetBracketQuinella) Selected[l.firstNumber + second] = 1;
}
