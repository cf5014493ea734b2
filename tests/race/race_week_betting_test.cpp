// The race day's state (its setters, the betting limit, the race order), the coverage of a day,
// the pair indices and their inverses, the betting tickets and the payout of a race.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "race/race_odds.h"
#include "race_day_fixture.h"
#include "race_week/bet_payout.h"
#include "race_week/bet_tickets.h"
#include "race_week/race_coverage.h"
#include "race_week/race_day_state.h"

namespace {

// Drives the race-day state, the pair numbering and the bet settlement from hand-worked cases up
// to 400 generated races. Tickets live in the global g_BetTickets: the Add calls write stakes into
// it, and ComputeBetPayout settles them against the one race it is given. Each betting test
// therefore clears the table before its first bet and again at its end. The pair indices tie the
// parts together, because the bracket, quinella and wide blocks of that table are addressed by
// them. The last test walks the table entry by entry and compares its own sums with the
// settlement.
TEST(RaceWeekState, TheSettersClampAndTheReadersMaskTheFlagWord)
{
    // Captureless lambdas convert to plain function pointers, so each row can carry its own setter
    // and reader. Two rules appear: kind 7 and number 16 fall back to 0, while track 68 and
    // covered kind 9 are held at the highest values, 67 and 6.
    const struct {
        const char* what;
        void (*set)(RaceDayState&, uint32_t);
        uint32_t (*get)(const RaceDayState&);
        uint32_t given, read;
    } cases[] = {
        {"kind 6", [](RaceDayState& s, uint32_t v) { s.SetKind(v); }, [](const RaceDayState& s) { return s.GetKind(); }, 6, 6},
        {"kind 7", [](RaceDayState& s, uint32_t v) { s.SetKind(v); }, [](const RaceDayState& s) { return s.GetKind(); }, 7, 0},
        {"number 15", [](RaceDayState& s, uint32_t v) { s.SetRaceNumber(v); }, [](const RaceDayState& s) { return s.GetRaceNumber(); }, 15, 15},
        {"number 16", [](RaceDayState& s, uint32_t v) { s.SetRaceNumber(v); }, [](const RaceDayState& s) { return s.GetRaceNumber(); }, 16, 0},
        {"track 67", [](RaceDayState& s, uint32_t v) { s.SetTrack(v); }, [](const RaceDayState& s) { return s.GetTrack(); }, 67, 67},
        {"track 68", [](RaceDayState& s, uint32_t v) { s.SetTrack(v); }, [](const RaceDayState& s) { return s.GetTrack(); }, 68, 67},
        {"covered kind 2", [](RaceDayState& s, uint32_t v) { s.SetCoveredKind(v); }, [](const RaceDayState& s) { return s.GetCoveredKind(); }, 2, 2},
        {"covered kind 9", [](RaceDayState& s, uint32_t v) { s.SetCoveredKind(v); }, [](const RaceDayState& s) { return s.GetCoveredKind(); }, 9, 6},
    };
    for (const auto& c : cases) {
        RaceDayState s;
        // Starting with every flag bit set catches a setter that only ORs its value in: number 16
        // could not read back as 0 if the old bits survived.
        s.Flags = 0xFFFF;
        c.set(s, c.given);
        EXPECT_EQ(c.get(s), c.read) << c.what;
    }
    // A stored covered kind of 7 reads as none; a stored kind of 7 as 0.
    RaceDayState s;
    // Both three-bit fields, bits 0 to 2 and bits 3 to 5, hold 7 here. The word is written
    // directly because the setters above do not let a 7 through.
    s.Flags = 0x0007 | 0x0038;
    EXPECT_EQ(s.GetCoveredKind(), 6u);
    EXPECT_EQ(s.GetKind(), 0u);
    // The single bits stay apart from the fields.
    s.Flags = 0;
    // The four flags fill bits 10 to 13, which add up to 0x3C00. Clearing the bet notice takes
    // away 0x2000, so it is bit 13 and the other three must stay.
    s.SetNoCoverageDay(1), s.SetThirdMeeting(1), s.SetRaceCardMarked(1), s.SetBetNoticeShown(1);
    EXPECT_EQ(s.Flags, 0x3C00);
    s.SetBetNoticeShown(0);
    EXPECT_EQ(s.Flags, 0x1C00);
    // Coverage and attendance: kinds and numbers out of range are neither read nor written.
    s.SetCovered(5, 14);
    s.SetCovered(6, 0);
    s.SetCovered(0, 15);
    EXPECT_TRUE(s.IsCovered(5, 14));
    EXPECT_EQ(s.CoverageMasks[0], 0);
    s.SetAttended(4);
    s.SetAttended(2);
    // Attendance is kept in the same array as coverage: the first mask was 0 before the two calls
    // and is exactly 2 after them.
    EXPECT_EQ(s.CoverageMasks[0], 2);
    EXPECT_TRUE(s.IsAttended(4));
    EXPECT_FALSE(s.IsAttended(1));
}

TEST(RaceWeekState, TheBettingLimitByMoney)
{
    // The rows follow money / 20000 rounded down, raised to at least 10 from 100 upwards and 0
    // below that. So 219999 gives 10, 220000 gives 11 and 9999999 gives 499.
    const struct {
        uint32_t money, limit;
    } cases[] = {{0, 0}, {99, 0}, {100, 10}, {199999, 10}, {200000, 10}, {219999, 10}, {220000, 11}, {400000, 20}, {9999999, 499}};
    for (const auto& c : cases) EXPECT_EQ(BetLimitForMoney(c.money), c.limit) << c.money;
}

TEST(PairIndices, EveryPairAndItsInverse)
{
    uint32_t k = 0;
    // The inner loop starts at a, since two runners can share a bracket. That makes 8 + 7 + ... +
    // 1 = 36 pairs, numbered row by row.
    for (uint32_t a = 0; a < 8; ++a)
        for (uint32_t b = a; b < 8; ++b, ++k) {
            EXPECT_EQ(BracketPairIndex(a, b), k);
            EXPECT_EQ(BracketPairIndex(b, a), k);
            // 99 is no valid bracket, so an inverse that returned true without writing its outputs
            // would fail the next checks.
            uint32_t x = 99, y = 99;
            ASSERT_TRUE(BracketPairFromIndex(k, &x, &y));
            EXPECT_EQ(x, a);
            EXPECT_EQ(y, b);
        }
    EXPECT_EQ(k, kBracketPairs);
    k = 0;
    for (uint32_t a = 0; a < 18; ++a)
        for (uint32_t b = a + 1; b < 18; ++b, ++k) {
            EXPECT_EQ(RunnerPairIndex(a, b), k);
            EXPECT_EQ(RunnerPairIndex(b, a), k);
            uint32_t x = 99, y = 99;
            ASSERT_TRUE(RunnerPairFromIndex(k, &x, &y));
            EXPECT_EQ(x, a);
            EXPECT_EQ(y, b);
        }
    EXPECT_EQ(k, kRunnerPairs);
    EXPECT_EQ(BracketPairIndex(3, 1), BracketPairIndex(1, 3));
    EXPECT_EQ(BracketPairIndex(7, 7), 35u);
    EXPECT_EQ(RunnerPairIndex(0, 1), 0u);
    EXPECT_EQ(RunnerPairIndex(16, 17), 152u);
    // Out of range: the table's size, which the accessors test; the inverses write nothing.
    EXPECT_EQ(BracketPairIndex(8, 0), 36u);
    EXPECT_EQ(RunnerPairIndex(18, 0), 153u);
    EXPECT_EQ(RunnerPairIndex(4, 4), 153u);
    uint32_t x = 7, y = 7;
    EXPECT_FALSE(BracketPairFromIndex(36, &x, &y));
    EXPECT_FALSE(RunnerPairFromIndex(153, &x, &y));
    EXPECT_EQ(x + y, 14u);
}

TEST(BetTickets, BuyingCountingSummingAndListing)
{
    ClearBetTickets();
    AddWinBet(4, 10);
    AddWinBet(4, 5);  // the same ticket: one entry
    AddPlaceBet(0, 3);
    // Rows 0 and 1 hold 8 + 7 = 15 pairs, so the pair 2-2 has index 15; the bracket block starts
    // at entry 36, and 36 + 15 = 51.
    AddBracketQuinellaBet(BracketPairIndex(2, 2), 7);  // same bracket: entry 51
    AddQuinellaBet(RunnerPairIndex(16, 2), 2);
    AddWideBet(RunnerPairIndex(0, 17), 1);
    // Entry 18 is the first of the place block. Without the range check this stake of 9 would land
    // on runner 0's place ticket and spoil the sum of 28.
    AddWinBet(18, 9);  // out of its block: nothing
    EXPECT_EQ(g_BetTickets.Stakes[51], 7);
    EXPECT_EQ(CountWinBets(), 1u);
    // Tickets are counted by entry, not by call: six accepted calls leave five entries.
    EXPECT_EQ(CountBetTickets(), 5u);
    EXPECT_EQ(SumWinBets(), 15u);
    EXPECT_EQ(SumBetStakes(), 28u);
    // Runners and brackets are printed counting from 1, the lower one first, so the quinella
    // bought as 16 and 2 reads 3 - 17.
    const std::vector<std::string> lines = {"単勝   5 ", "複勝   1 ", "枠連 3  - 3 ", "馬連 3  - 17", "ﾜｲﾄﾞ 1  - 18"};
    const int32_t types[] = {kBetWin, kBetPlace, kBetBracketQuinella, kBetQuinella, kBetWide};
    const uint32_t stakes[] = {15, 3, 7, 2, 1};
    for (uint32_t k = 0; k < 5; ++k) {
        uint32_t a = 0, b = 0, stake = 0;
        EXPECT_EQ(GetBetTicket(k, &a, &b, &stake), types[k]);
        EXPECT_EQ(stake, stakes[k]);
        char text[32];
        FormatBetTicket(k, text, sizeof text);
        EXPECT_EQ(text, lines[k]) << k;
    }
    // Past the tickets: -1, the outputs untouched.
    uint32_t a = 77, b = 77, stake = 77;
    EXPECT_EQ(GetBetTicket(5, &a, &b, &stake), -1);
    EXPECT_EQ(a + b + stake, 231u);
    ClearBetTickets();
    EXPECT_EQ(CountBetTickets(), 0u);
}

// ---- The payout -------------------------------------------------------------------------------------

BetPayoutRace Race(uint32_t n, std::vector<uint32_t> order = {0, 1, 2})
{
    BetPayoutRace r;
    r.RunnerCount = n;
    for (uint32_t k = 0; k < 3; ++k) r.Finishers[k] = order[k];
    r.Brackets[0] = 0, r.Brackets[1] = 1;
    // Odds are in tenths: 35 means 3.5. The place odds become 12, 13, 14 and the wide odds 40, 50,
    // 60, all different so that a mix-up shows in the payout.
    r.WinOdds = 35, r.BracketOdds = 80, r.QuinellaOdds = 120;
    for (uint32_t k = 0; k < 3; ++k) r.PlaceOdds[k] = 12 + k, r.WideOdds[k] = 40 + 10 * k;
    return r;
}

TEST(BetPayoutSettlement, TheEdgeCases)
{
    // Everything lost: 50 says the small loss, 100 the large one; nothing paid.
    for (const auto& [stake, message] : std::vector<std::pair<uint32_t, uint32_t>>{{50, 15061}, {100, 15060}}) {
        ClearBetTickets();
        AddWinBet(9, stake);
        const BetPayout p = ComputeBetPayout(Race(12));
        EXPECT_EQ(p.TotalPayout, 0);
        // The cast comes before the minus sign, because negating an unsigned stake would wrap to a
        // huge positive number.
        EXPECT_EQ(p.Net, -int32_t(stake));
        EXPECT_EQ(p.LostStake, int32_t(stake));
        EXPECT_EQ(p.Message, message);
    }
    // Back exactly the stake: not a loss.
    ClearBetTickets();
    AddWinBet(0, 10);  // 3.5 x 10 = 35
    AddWinBet(5, 25);
    BetPayout p = ComputeBetPayout(Race(12));
    EXPECT_EQ(p.Net, 0);
    EXPECT_EQ(p.Message, 15059u);
    // Less came back than was staked.
    AddWinBet(6, 1);
    // The earlier tickets are still held, so 36 is staked now against the same 35 paid.
    EXPECT_EQ(ComputeBetPayout(Race(12)).Message, 15057u);
    // A win at 99.9 and a quinella at 120.5 that both pay: the logged odds are the quinella's.
    ClearBetTickets();
    BetPayoutRace r = Race(12);
    r.WinOdds = 999, r.QuinellaOdds = 1205;
    AddWinBet(0, 1);
    AddQuinellaBet(RunnerPairIndex(0, 1), 1);
    p = ComputeBetPayout(r);
    EXPECT_EQ(p.Message, 15058u);
    EXPECT_EQ(p.LoggedOdds / 10, 120u);
    // Each payout drops its own fraction: 999 / 10 gives 99 and 1205 / 10 gives 120.
    EXPECT_EQ(p.TotalPayout, 99 + 120);
    // Seven runners: no third place, no quinella nor wide.
    ClearBetTickets();
    AddPlaceBet(2, 10);
    AddQuinellaBet(RunnerPairIndex(0, 1), 10);
    p = ComputeBetPayout(Race(7));
    EXPECT_EQ(p.Placings[2], kPayoutNoRunner);
    EXPECT_EQ(p.PlacePayout[2], 0);
    EXPECT_EQ(p.QuinellaPayout, 0);
    EXPECT_EQ(p.TotalPayout, 0);
    // Runner 2 did finish third and 0-1 was the leading pair, yet both stakes of 10 count as lost
    // in a field this small.
    EXPECT_EQ(p.LostStake, 20);
    EXPECT_EQ(p.Message, 15061u);
    ClearBetTickets();
}

// Random fields, finishes, odds and tickets against a plain reading of the rules.
TEST(BetPayoutSettlement, AgreesWithABruteForceReference)
{
    // The fixed seed repeats the same rounds on each run with the same library, so the round
    // number printed on failure leads back to the case.
    std::mt19937 random(67);
    for (int round = 0; round < 400; ++round) {
        // Fields run from 5 to 18 runners, crossing both limits: third place pays from 8 runners,
        // quinella and wide from 9.
        const uint32_t n = 5 + random() % 14;
        std::vector<uint32_t> runners(n);
        for (uint32_t i = 0; i < n; ++i) runners[i] = i;
        std::shuffle(runners.begin(), runners.end(), random);
        BetPayoutRace r;
        r.RunnerCount = n;
        for (uint32_t k = 0; k < 3; ++k) r.Finishers[k] = runners[k];
        // Up to 8 runners each have their own bracket; beyond that they share. With 9 runners, 0
        // and 1 both fall in bracket 0 and runner 8 in 64 / 9 = 7.
        auto bracket = [&](uint32_t runner) { return n <= 8 ? runner : runner * 8 / n; };
        r.Brackets[0] = bracket(runners[0]), r.Brackets[1] = bracket(runners[1]);
        // About a quarter of the draws reach up to 20009, so odds of 1000 and more, which change
        // the message, turn up often.
        auto odds = [&] { return uint32_t(10 + random() % (random() % 4 == 0 ? 20000 : 300)); };
        r.WinOdds = odds(), r.BracketOdds = odds(), r.QuinellaOdds = odds();
        for (uint32_t k = 0; k < 3; ++k) r.PlaceOdds[k] = odds(), r.WideOdds[k] = odds();
        ClearBetTickets();
        for (int t = 0, count = int(random() % 12); t < count; ++t) {
            // The offset from a lies between 1 and n - 1, so b wraps round the field without ever
            // equalling a.
            const uint32_t a = random() % n, b = (a + 1 + random() % (n - 1)) % n, amount = 1 + random() % 300;
            switch (random() % 5) {
            case 0: AddWinBet(a, amount); break;
            case 1: AddPlaceBet(a, amount); break;
            case 2: AddBracketQuinellaBet(BracketPairIndex(bracket(a), bracket(b)), amount); break;
            case 3: AddQuinellaBet(RunnerPairIndex(a, b), amount); break;
            default: AddWideBet(RunnerPairIndex(a, b), amount); break;
            }
        }
        // The reference: every ticket on its own.
        int64_t paid = 0, stakes = 0;
        uint32_t best = 0;
        bool big = false;
        const uint32_t f0 = runners[0], f1 = runners[1], f2 = runners[2];
        for (uint32_t e = 0; e < kBetEntries; ++e) {
            const uint32_t s = g_BetTickets.Stakes[e];
            if (!s) continue;
            stakes += s;
            uint32_t o = 0;
            uint32_t a = 0, b = 0;
            // The blocks follow each other: win from 0, place from 18, bracket from 36, quinella
            // from 72 and wide from 225. Subtracting a block's start gives the runner or pair
            // index.
            if (e < 18) o = e == f0 ? r.WinOdds : 0;
            else if (e < 36) {
                const uint32_t x = e - 18;
                o = x == f0 ? r.PlaceOdds[0] : x == f1 ? r.PlaceOdds[1] : x == f2 && n >= 8 ? r.PlaceOdds[2] : 0;
            } else if (e < 72) {
                BracketPairFromIndex(e - 36, &a, &b);
                o = BracketPairIndex(a, b) == BracketPairIndex(r.Brackets[0], r.Brackets[1]) ? r.BracketOdds : 0;
            } else if (e < 225) {
                RunnerPairFromIndex(e - 72, &a, &b);
                o = n > 8 && RunnerPairIndex(a, b) == RunnerPairIndex(f0, f1) ? r.QuinellaOdds : 0;
            } else {
                RunnerPairFromIndex(e - 225, &a, &b);
                const uint32_t pair = RunnerPairIndex(a, b);
                // The wide odds are ordered first with second, first with third, second with
                // third; a ticket wins on whichever of these pairs it names.
                if (n > 8) o = pair == RunnerPairIndex(f0, f1) ? r.WideOdds[0] : pair == RunnerPairIndex(f0, f2) ? r.WideOdds[1]
                                                                                : pair == RunnerPairIndex(f1, f2) ? r.WideOdds[2] : 0;
            }
            // The fraction is dropped once per entry, after equal tickets have been added up: odds
            // of 12 on a stake of 3 pay 36 / 10 = 3.
            const int64_t pay = int64_t(o) * s / 10;
            paid += pay;
            if (pay > 0 && o >= 1000) big = true;
            // A paying win ticket counts at any odds, the others only from 1000. The result
            // matters only under message 15058, where some paying entry has at least 1000.
            if (pay > 0 && (e < 18 || o >= 1000)) best = std::max(best, o);
        }
        const BetPayout p = ComputeBetPayout(r);
        ASSERT_EQ(p.TotalStake, stakes) << round;
        ASSERT_EQ(p.TotalPayout, paid) << round;
        ASSERT_EQ(p.Net, paid - stakes) << round;
        // A round without tickets has a net of 0 and so takes the small-loss message 15061, as
        // does any total loss up to 99.
        const uint32_t message = paid > 0 ? (paid < stakes ? 15057 : big ? 15058 : 15059) : (paid - stakes >= -99 ? 15061 : 15060);
        ASSERT_EQ(p.Message, message) << round;
        ASSERT_EQ(p.LoggedOdds, message == 15058 ? best : 0) << round;
    }
    ClearBetTickets();
}

}  // namespace
