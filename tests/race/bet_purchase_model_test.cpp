// The ticket purchase's rules without the window: each mode's press test, the combinations and
// their cost, the purchase's checks in their order, and the odds page's preset.
#include <gtest/gtest.h>

#include <vector>

#include "race/race_odds.h"
#include "race_week/bet_purchase.h"
#include "race_week/bet_tickets.h"

namespace {

// A field of n runners in the brackets of a race card (the surplus over eight in the last
// brackets); a bracket pair is offered when both brackets are in use and a bracket paired with
// itself holds two runners or more.
BetPurchaseModel PurchaseOn(uint32_t n, uint32_t mode = kBetModeNormal, uint32_t money = 1000, uint32_t limit = 100)
{
    BetPurchaseModel m;
    m.RunnerCount = n;
    uint32_t counts[8] = {};
    // Up to eight runners stand one to a bracket and the brackets after them stay empty. Beyond
    // eight, each bracket gets n / 8 runners and the last n % 8 brackets one more: 12 runners give
    // 1,1,1,1,2,2,2,2, 10 give two runners to brackets 7 and 8 only, and 18 give those two
    // brackets three and the others two. The expected results below depend on these sizes.
    for (uint32_t b = 0; b < 8; ++b) counts[b] = n <= 8 ? (b < n ? 1 : 0) : n / 8 + (b >= 8 - n % 8 ? 1 : 0);
    uint32_t r = 0;
    for (uint32_t b = 0; b < 8; ++b)
        for (uint32_t k = 0; k < counts[b]; ++k) m.Brackets[r++] = uint8_t(b);
    // Only pairs with a <= b are filled, as a bracket pair has no order; the diagonal a == b is
    // the same-bracket ticket.
    for (uint32_t a = 0; a < 8; ++a)
        for (uint32_t b = a; b < 8; ++b) m.BracketPairOffered[BracketPairIndex(a, b)] = counts[a] && counts[b] && (a != b || counts[a] >= 2);
    m.Mode = mode;
    m.Money = money;
    m.Limit = limit;
    // The model holds a pointer to its tickets, so the table must outlive this call. All models
    // share this one table: the next PurchaseOn empties it for earlier models too, so a test has
    // to be done with one model's stakes before it makes another.
    static BetTicketTable tickets;
    tickets = BetTicketTable{};
    m.Tickets = &tickets;
    m.Reset();
    return m;
}

// Button of number k (1..18), of the wheel's partner k, of the amount worth v, of the x10 unit.
uint32_t Num(const BetPurchaseModel& m, uint32_t k) { return GetBetModeLayout(m.Mode).firstNumber + k - 1; }
uint32_t Partner(const BetPurchaseModel& m, uint32_t k) { return GetBetModeLayout(m.Mode).firstPartner + k - 1; }
// Gives the button for an amount by its place in the row, which runs from the largest value to the
// smallest: 30 is firstAmount and 1 is firstAmount + 7.
uint32_t Amount(const BetPurchaseModel& m, uint32_t value)
{
    const uint32_t values[8] = {30, 20, 10, 5, 4, 3, 2, 1};
    for (uint32_t k = 0; k < 8; ++k)
        if (values[k] == value) return GetBetModeLayout(m.Mode).firstAmount + k;
    // No amount button has this value; 99 lies past the last button of every mode, the largest
    // having 50, so it must not be used as an index.
    return 99;
}
uint32_t TimesTen(const BetPurchaseModel& m) { return GetBetModeLayout(m.Mode).firstUnit; }
// The normal slip's type buttons start at win, so the type is its own button index. The box and
// wheel slips start at the bracket quinella, so win and place have no button there and must not be
// passed with those modes.
uint32_t TypeButton(uint32_t mode, uint32_t type) { return mode == kBetModeNormal ? type : type - kBetBracketQuinella; }

// One press on a fresh slip: the type is chosen, the numbers of before are pressed, then one
// button is tested and pressed. Modes are 0 normal, 1 box and 2 wheel. A press of 999 stands for
// the type's own button, and partner counts only when press is a plain number.
struct PressCase {
    const char* what;
    uint32_t runners, mode, type;     // type 9: none chosen
    std::vector<uint32_t> before;     // numbers pressed first (their button index via Num)
    int32_t press;                    // number to press (negative: -1 same bracket, -2 amount 1, -3 all)
    bool partner;                     // the wheel's partner row
    int32_t expected;                 // BetPurchaseModel::kAllowed, kRefusedSilently or a notice
};

TEST(BetPurchaseModel, EachModesPressTest)
{
    const int32_t ok = BetPurchaseModel::kAllowed, silent = BetPurchaseModel::kRefusedSilently;
    // The field sizes place each case at an edge of a rule: a quinella is refused at eight runners
    // while a wide is open at nine, a same-bracket ticket needs two runners in the bracket, and a
    // box takes five numbers but not six.
    const PressCase cases[] = {
        {"normal: a number without a bet type", 12, 0, 9, {}, 3, false, kBetNoticeChooseType},
        {"normal: an amount without a bet type", 12, 0, 9, {}, -2, false, kBetNoticeChooseType},
        {"normal: win, an existing runner", 12, 0, kBetWin, {}, 12, false, ok},
        {"normal: win, a runner that does not exist", 12, 0, kBetWin, {}, 13, false, silent},
        {"normal: win, complete after one number", 12, 0, kBetWin, {3}, 4, false, silent},
        {"normal: an amount before the numbers are complete", 12, 0, kBetQuinella, {3}, -2, false, kBetNoticeIncomplete},
        {"normal: an amount once complete", 12, 0, kBetQuinella, {3, 4}, -2, false, ok},
        {"normal: quinella with eight runners", 8, 0, kBetQuinella, {}, 999, false, silent},
        {"normal: wide with nine runners", 9, 0, kBetWide, {}, 999, false, ok},
        {"normal: a bracket in use", 12, 0, kBetBracketQuinella, {}, 8, false, ok},
        {"normal: a bracket out of use with six runners", 6, 0, kBetBracketQuinella, {}, 7, false, silent},
        {"normal: same bracket, two runners in bracket 8", 10, 0, kBetBracketQuinella, {8}, -1, false, ok},
        {"normal: same bracket, three runners in bracket 8", 18, 0, kBetBracketQuinella, {8}, -1, false, ok},
        {"normal: same bracket, one runner in bracket 1", 10, 0, kBetBracketQuinella, {1}, -1, false, silent},
        {"normal: same bracket with eight runners", 8, 0, kBetBracketQuinella, {}, -1, false, silent},
        {"normal: same bracket for a quinella", 12, 0, kBetQuinella, {}, -1, false, silent},
        {"box: a sixth number", 12, 1, kBetQuinella, {1, 2, 3, 4, 5}, 6, false, kBetNoticeBoxFull},
        {"box: a fifth number", 12, 1, kBetQuinella, {1, 2, 3, 4}, 6, false, ok},
        {"box: an amount with one number", 12, 1, kBetWide, {1}, -2, false, kBetNoticeIncomplete},
        {"box: a runner that does not exist", 12, 1, kBetWide, {}, 13, false, silent},
        {"box: a bracket out of use", 5, 1, kBetBracketQuinella, {}, 6, false, silent},
        {"wheel: a partner without an axis", 12, 2, kBetQuinella, {}, 2, true, kBetNoticeChooseAxis},
        {"wheel: a second axis", 12, 2, kBetQuinella, {1}, 2, false, silent},
        {"wheel: the axis as its own partner", 12, 2, kBetQuinella, {1}, 1, true, silent},
        {"wheel: a bracket of two as its own partner", 10, 2, kBetBracketQuinella, {8}, 8, true, ok},
        {"wheel: a bracket of one as its own partner", 10, 2, kBetBracketQuinella, {1}, 1, true, silent},
        {"wheel: all partners needs only a type", 12, 2, kBetWide, {}, -3, false, ok},
        {"wheel: an amount without partners", 12, 2, kBetWide, {1}, -2, false, kBetNoticeChoosePartners},
        {"wheel: an amount without an axis", 12, 2, kBetWide, {}, -2, false, kBetNoticeChooseAxis},
    };
    for (const PressCase& c : cases) {
        BetPurchaseModel m = PurchaseOn(c.runners, c.mode);
        const BetModeLayout& l = GetBetModeLayout(c.mode);
        // The type button is itself under test here, so it is asked about before anything is
        // pressed. Test is needed because Press returns kBetNoticeNone for a silent refusal just
        // as for an accepted press.
        if (c.press == 999) {
            EXPECT_EQ(m.Test(TypeButton(c.mode, c.type)), c.expected) << c.what;
            continue;
        }
        if (c.type != 9) {
            ASSERT_EQ(m.Press(TypeButton(c.mode, c.type)), kBetNoticeNone) << c.what;
        }
        // These go through the number row, so in wheel mode the number pressed first is the axis.
        for (uint32_t k : c.before) ASSERT_EQ(m.Press(Num(m, k)), kBetNoticeNone) << c.what << " " << k;
        // The special button is "same bracket" on the normal slip and "all partners" on the wheel,
        // which is why -1 and -3 lead to the same index.
        const uint32_t button = c.press == -1 ? l.special : c.press == -2 ? Amount(m, 1) : c.press == -3 ? l.special
                                : c.partner ? Partner(m, uint32_t(c.press)) : Num(m, uint32_t(c.press));
        // Test has to come before Press, since an accepted press changes the state the answer
        // depends on.
        EXPECT_EQ(m.Test(button), c.expected) << c.what;
        // A refused press leaves the button off and says its notice.
        const int32_t said = m.Press(button);
        EXPECT_EQ(m.Selected[button] != 0, c.expected == ok) << c.what;
        // Notices count from 0 up, while kAllowed and kRefusedSilently have to be negative for
        // this to hold; both of those say nothing.
        EXPECT_EQ(said, c.expected >= 0 ? c.expected : kBetNoticeNone) << c.what;
    }
}

TEST(BetPurchaseModel, ASwitchOfTheBetTypeClearsNumbersAndAmountsAndTheUnitsAreOneGroup)
{
    BetPurchaseModel m = PurchaseOn(12);
    m.Press(kBetQuinella);
    m.Press(Num(m, 2));
    m.Press(Num(m, 5));
    m.Press(Amount(m, 5));
    m.Press(TimesTen(m));
    // The amount 5 times the x10 unit.
    EXPECT_EQ(m.GetStakeUnit(), 50u);
    EXPECT_EQ(m.Selected[TimesTen(m) + 1], 0);
    m.Press(kBetWide);
    EXPECT_EQ(m.BetType(), int32_t(kBetWide));
    EXPECT_EQ(m.NumbersOn(), 0u);
    EXPECT_EQ(m.GetStakeUnit(), 0u);
    EXPECT_EQ(m.Selected[TimesTen(m)], 0);
    // The button after x10 is the x1 unit, which a change of type turns back on. The stake above
    // is still 0 because no amount is on.
    EXPECT_EQ(m.Selected[TimesTen(m) + 1], 1);
    // Pressed again, the type goes off and the numbers with it.
    m.Press(Num(m, 1));
    m.Press(kBetWide);
    EXPECT_EQ(m.BetType(), -1);
    EXPECT_EQ(m.NumbersOn(), 0u);
    // The wheel: a new axis clears the partners.
    BetPurchaseModel w = PurchaseOn(12, kBetModeWheel);
    w.Press(TypeButton(kBetModeWheel, kBetQuinella));
    w.Press(Num(w, 3));
    w.Press(Partner(w, 4));
    // Pressing the axis again turns it off. A second axis is refused while one is on, so this is
    // the way to change it, and the partners chosen for the old axis go with it.
    w.Press(Num(w, 3));
    EXPECT_EQ(w.PartnersOn(), 0u);
    EXPECT_EQ(w.Axis(), -1);
}

TEST(BetPurchaseModel, CombinationsAndTheirCost)
{
    struct Case {
        const char* what;
        uint32_t runners, mode, type;
        std::vector<uint32_t> numbers, partners;
        bool all;
        uint32_t combinations;
    };
    // A box of n numbers makes n * (n - 1) / 2 pairs, so 5 give 10. A wheel with all pairs the
    // axis with every other runner or bracket in use: 12 runners give 11, and 10 runners fill 8
    // brackets and give 7. Bracket 8 holds two of those 10 runners, so as axis it also pairs with
    // itself and gives 8.
    const Case cases[] = {
        {"box of two", 12, 1, kBetQuinella, {1, 2}, {}, false, 1},
        {"box of four", 12, 1, kBetQuinella, {1, 2, 3, 4}, {}, false, 6},
        {"box of five", 12, 1, kBetWide, {1, 3, 5, 7, 9}, {}, false, 10},
        {"bracket box of three brackets", 12, 1, kBetBracketQuinella, {2, 5, 8}, {}, false, 3},
        {"wheel with three partners", 12, 2, kBetQuinella, {4}, {1, 2, 12}, false, 3},
        {"wheel with all: the axis left out", 12, 2, kBetQuinella, {4}, {}, true, 11},
        {"bracket wheel with all, a bracket of one as axis", 10, 2, kBetBracketQuinella, {1}, {}, true, 7},
        {"bracket wheel with all, a bracket of two as axis", 10, 2, kBetBracketQuinella, {8}, {}, true, 8},
        {"bracket wheel with all, six runners", 6, 2, kBetBracketQuinella, {3}, {}, true, 5},
    };
    for (const Case& c : cases) {
        BetPurchaseModel m = PurchaseOn(c.runners, c.mode);
        m.Press(TypeButton(c.mode, c.type));
        for (uint32_t k : c.numbers) m.Press(Num(m, k));
        for (uint32_t k : c.partners) m.Press(Partner(m, k));
        if (c.all) m.Press(GetBetModeLayout(c.mode).special);
        // Amounts add up, so 3 and 2 together stake 5 on each combination; a box of four then
        // costs 5 * 6 = 30.
        m.Press(Amount(m, 3));
        m.Press(Amount(m, 2));
        // Room for every pair of 18 runners: 18 * 17 / 2 = 153.
        BetCombination combos[153];
        EXPECT_EQ(m.Combinations(combos), c.combinations) << c.what;
        EXPECT_EQ(m.GetTicketCost(), 5 * c.combinations) << c.what;
        // With a null buffer the combinations are only counted.
        for (uint32_t i = 0; i < m.Combinations(nullptr); ++i) {
            // The smaller number comes first even when the wheel's partner is below its axis, so
            // axis 4 with partner 1 is the pair 1-4. Equal numbers are possible only for a
            // same-bracket ticket.
            EXPECT_LE(combos[i].first, combos[i].second) << c.what;
            if (c.type != kBetBracketQuinella) {
                EXPECT_LT(combos[i].first, combos[i].second) << c.what;
            }
        }
    }
}

TEST(BetPurchaseModel, TheBuyChecksInTheirOrderAndARefusalChangesNothing)
{
    struct Case {
        const char* what;
        uint32_t mode, type;  // type 9: none
        std::vector<uint32_t> numbers, partners;
        std::vector<uint32_t> amounts;
        bool noUnit, timesTen;
        uint32_t money, limit;
        int32_t notice;
    };
    // The first five cases have no amount either, so their notices show that type and numbers are
    // checked before the amount; likewise the wheel without an axis also lacks partners, and the
    // axis is asked for first. The last two cases differ by one unit of money: 29 does not pay for
    // a stake of 30, and exactly 30 does.
    const Case cases[] = {
        {"no bet type", 0, 9, {}, {}, {}, false, false, 1000, 100, kBetNoticeBuyType},
        {"numbers incomplete", 0, kBetQuinella, {1}, {}, {}, false, false, 1000, 100, kBetNoticeBuyIncomplete},
        {"box with one number", 1, kBetQuinella, {1}, {}, {}, false, false, 1000, 100, kBetNoticeBuyIncomplete},
        {"wheel without an axis", 2, kBetQuinella, {}, {}, {}, false, false, 1000, 100, kBetNoticeBuyAxis},
        {"wheel without partners", 2, kBetQuinella, {1}, {}, {}, false, false, 1000, 100, kBetNoticeBuyPartners},
        {"no amount", 0, kBetWin, {1}, {}, {}, false, false, 1000, 100, kBetNoticeAmount},
        {"no unit", 0, kBetWin, {1}, {}, {1}, true, false, 1000, 100, kBetNoticeUnit},
        {"30 x 10 over a limit of 10", 0, kBetWin, {1}, {}, {30}, false, true, 1000, 10, kBetNoticeOverLimit},
        {"not enough money", 0, kBetWin, {1}, {}, {30}, false, false, 29, 100, kBetNoticeNoMoney},
        {"bought", 0, kBetWin, {1}, {}, {30}, false, false, 30, 100, kBetNoticeBought},
    };
    for (const Case& c : cases) {
        BetPurchaseModel m = PurchaseOn(12, c.mode, c.money, c.limit);
        m.Tickets->Stakes[0] = 0;
        if (c.type != 9) m.Press(TypeButton(c.mode, c.type));
        for (uint32_t k : c.numbers) m.Press(Num(m, k));
        for (uint32_t k : c.partners) m.Press(Partner(m, k));
        // Amounts and units come after the type, because pressing a type resets both.
        for (uint32_t v : c.amounts) m.Press(Amount(m, v));
        if (c.timesTen) m.Press(TimesTen(m));
        // The x1 unit is on by default, so this press turns it off and leaves no unit at all.
        if (c.noUnit) m.Press(TimesTen(m) + 1);
        const BetTicketTable before = *m.Tickets;
        // Starts at a value that is neither 0 nor the price, so a refused purchase must itself
        // write 0 for the check below to pass.
        uint32_t cost = 99;
        EXPECT_EQ(m.Buy(&cost), c.notice) << c.what;
        if (c.notice == kBetNoticeBought) {
            EXPECT_EQ(cost, 30u);
            EXPECT_EQ(m.Money, c.money - 30);
            EXPECT_EQ(m.Tickets->Stakes[kBetWinFirst + 0], 30u);
            EXPECT_EQ(m.BetType(), -1);  // reset after a purchase
            continue;
        }
        EXPECT_EQ(cost, 0u) << c.what;
        EXPECT_EQ(m.Money, c.money) << c.what;
        for (uint32_t e = 0; e < kBetEntries; ++e) ASSERT_EQ(m.Tickets->Stakes[e], before.Stakes[e]) << c.what << " " << e;
    }
    // The limit counts what is already staked on the race.
    BetPurchaseModel m = PurchaseOn(12, kBetModeBox, 1000, 40);
    // With 25 already on a win ticket, a box of three at 5 costs 15 and brings the race to exactly
    // the limit of 40, which is allowed. One more unit would make 41 and is refused, though there
    // is money enough.
    m.Tickets->Stakes[kBetWinFirst + 3] = 25;
    m.Press(TypeButton(kBetModeBox, kBetQuinella));
    for (uint32_t k : {1u, 2u, 3u}) m.Press(Num(m, k));
    m.Press(Amount(m, 5));
    EXPECT_EQ(m.GetTicketCost(), 15u);
    EXPECT_EQ(m.Buy(), kBetNoticeBought);
    // Stakes are indexed from 0, so the pair (0, 2) is numbers 1 and 3. Each pair of the box holds
    // its own 5, not the whole 15.
    EXPECT_EQ(m.Tickets->Stakes[kBetQuinellaFirst + RunnerPairIndex(0, 2)], 5u);
    // The purchase has cleared the slip, so the type has to be chosen again before the numbers.
    m.Press(TypeButton(kBetModeBox, kBetQuinella));
    m.Press(Num(m, 1));
    m.Press(Num(m, 2));
    m.Press(Amount(m, 1));
    EXPECT_EQ(m.Buy(), kBetNoticeOverLimit);
}

TEST(BetPurchaseModel, ThePresetOfEachBetTypeAndASameBracketTicketBought)
{
    // Preset takes runners or brackets from 0, while numbers lists the buttons from 1: first 3 and
    // second 11 light 4 and 12. Win and place repeat first as second.
    struct Case {
        uint32_t type, first, second;
        std::vector<uint32_t> numbers;
        bool same;
    };
    const Case cases[] = {
        {kBetWin, 4, 4, {5}, false},         {kBetPlace, 0, 0, {1}, false},       {kBetBracketQuinella, 2, 6, {3, 7}, false},
        {kBetBracketQuinella, 7, 7, {8}, true}, {kBetQuinella, 3, 11, {4, 12}, false}, {kBetWide, 0, 17, {1, 18}, false},
    };
    for (const Case& c : cases) {
        // The slip starts as a wheel so that the preset has to bring it back to the normal mode
        // itself.
        BetPurchaseModel m = PurchaseOn(18, kBetModeWheel);
        m.Preset(c.type, c.first, c.second);
        EXPECT_EQ(m.Mode, kBetModeNormal);
        EXPECT_EQ(m.BetType(), int32_t(c.type));
        EXPECT_EQ(m.NumbersOn(), uint32_t(c.numbers.size())) << c.type;
        for (uint32_t k : c.numbers) EXPECT_EQ(m.Selected[Num(m, k)], 1) << c.type << " " << k;
        // A bracket paired with itself lights one number and the same-bracket button, and that
        // alone makes the numbers complete.
        EXPECT_EQ(m.Selected[GetBetModeLayout(kBetModeNormal).special] != 0, c.same);
        EXPECT_TRUE(m.NumbersComplete());
        m.Press(Amount(m, 2));
        EXPECT_EQ(m.Buy(), kBetNoticeBought) << c.type;
    }
    // The preset same-bracket ticket is entry 36 + the pair (8, 8).
    BetPurchaseModel m = PurchaseOn(18);
    m.Preset(kBetBracketQuinella, 2, 2);
    m.Press(Amount(m, 1));
    ASSERT_EQ(m.Buy(), kBetNoticeBought);
    // The preset's 2, 2 is bracket 3 with itself. Eight pairs begin with bracket 1 and seven with
    // bracket 2, so this pair has index 15, and 36 + 15 = 51.
    EXPECT_EQ(m.Tickets->Stakes[51], 1u);
}

TEST(BetPurchaseModel, TheMarksHitAreasAndNotices)
{
    // Number 1 of the normal slip at (148, 79): its mark 8 x 24 at (164, 127).
    EXPECT_EQ(BetButtonAt(kBetModeNormal, Point(164, 127)), 5);
    // The last pixel inside: 8 x 24 from (164, 127) covers x 164 to 171 and y 127 to 150, so x 172
    // is already outside.
    EXPECT_EQ(BetButtonAt(kBetModeNormal, Point(171, 150)), 5);
    EXPECT_EQ(BetButtonAt(kBetModeNormal, Point(172, 127)), -1);
    // The wheel's all button at (302, 188), offset 12.
    EXPECT_EQ(BetButtonAt(kBetModeWheel, Point(318, 200)), 39);
    // The normal slip has 5 types, 18 numbers, the same-bracket button, 8 amounts and 2 units. The
    // box has 3 types and no special button. The wheel adds 18 partners and the all button, which
    // follows 3 + 18 + 18 buttons and so is 39.
    EXPECT_EQ(GetBetModeLayout(kBetModeNormal).count, 34u);
    EXPECT_EQ(GetBetModeLayout(kBetModeBox).count, 31u);
    EXPECT_EQ(GetBetModeLayout(kBetModeWheel).count, 50u);
    // Notices 0 to 3 and 4 to 7 share their four messages, so the notice number, not the message,
    // tells them apart.
    const uint32_t messages[14] = {15023, 15024, 15025, 15026, 15023, 15024, 15025, 15026, 15027, 15028, 15029, 15030, 15031, 15032};
    for (int32_t k = 0; k < 14; ++k) EXPECT_EQ(BetNoticeMessage(k), messages[k]) << k;
    EXPECT_EQ(BetNoticeMessage(kBetNoticeNone), 0u);
}

}  // namespace
