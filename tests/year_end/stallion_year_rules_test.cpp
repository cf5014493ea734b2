// The stallion year's rules on a new game's world: the pension of old cheap stallions, the
// choice of a stud farm by its stallions, how many of a line may enter stud, and how the ranking
// moves fees, reputations and the domestic records.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/farms.h"
#include "database/game_state.h"
#include "database/pedigrees.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "year_end/stud_year.h"
#include "year_end/year_change.h"
#include "year_end/year_change_steps.h"

namespace {

// Fixture that keeps the new game's world as it is and only lists the active stallions standing in
// Japan, in slot order. Tests write over the fields their rule reads.
class StallionYearRules : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        for (uint32_t s = 0; s < kStallionCount; ++s)
            if (!IsStallionSlotFree(s) && GetStallionStudStatus(s) == 0 && IsStallionDomestic(s)) domestic.push_back(s);
        // Enough stallions to fill a line with 21 members and still leave others outside it.
        ASSERT_GE(domestic.size(), 40u);
    }
    std::vector<uint32_t> domestic;  // active domestic stallions
};

// A list of retiring horses ends with kRaceHorseNone, so this one is empty. Passing it runs the
// yearly counting of MakeNewStallions without creating a stallion.
constexpr uint16_t kNoRetiringHorses[] = {kRaceHorseNone};

TEST_F(StallionYearRules, AnOldCheapStallionIsPensionedOnlyForAYoungerLineMateOfItsRegion)
{
    const uint32_t x = domestic[0], y = domestic[1];
    const uint32_t line = GetStallionSireLine(x);
    uint32_t other = 0;
    while (other < 100 && (other == line || IsSireLineUnused(other))) ++other;
    // Nobody else of x's line in any region.
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && s != x && GetStallionSireLine(s) == line) SetPedigreeLine(GetStallionPedigree(s), other);
    // Read before the cases start moving stallions about. Since y is a domestic stallion, this is
    // a farm in Japan.
    const uint32_t homeFarm = GetStallionFarm(y);
    // The fields up to farm describe x, the stallion under test, and the mate fields describe y.
    // status is what x must have afterwards: 2 when pensioned, 0 when still active.
    struct Case {
        const char* what;
        uint32_t age, feeLevel, matings, farm;
        bool mate;
        uint32_t mateAge, mateFarm;
        uint32_t status;
    };
    // The first row meets the whole rule, and the next five change one condition each. A fee level
    // is worth 50, so level 2 is 100 and level 3 is 150. Farms 42 and 43 are American, which makes
    // the last two rows a test of region and not of farm.
    const Case cases[] = {
        {"18, fee 100, 2 matings, a younger mate", 18, 2, 2, homeFarm, true, 10, homeFarm, 2},
        {"without a mate", 18, 2, 2, homeFarm, false, 10, homeFarm, 0},
        {"a fee of 150", 18, 3, 2, homeFarm, true, 10, homeFarm, 0},
        {"3 matings", 18, 2, 3, homeFarm, true, 10, homeFarm, 0},
        {"17", 17, 2, 2, homeFarm, true, 10, homeFarm, 0},
        {"a mate no younger", 18, 2, 2, homeFarm, true, 18, homeFarm, 0},
        {"an American stallion with a younger mate in Japan", 18, 2, 2, 42, true, 10, homeFarm, 0},
        {"both in America", 18, 2, 2, 42, true, 10, 43, 2},
    };
    std::vector<uint16_t> departing(kDepartingStallionListSize);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Both stallions are made active again, because an earlier case may have pensioned them.
        // The other fields the rule reads are also rewritten, so the order of the rows does not
        // matter.
        SetStallionStudStatus(x, 0);
        SetStallionStudStatus(y, 0);
        SetStallionAge(x, k.age);
        SetStallionFarm(x, k.farm);
        SetStallionFeeLevel(x, k.feeLevel);
        SetStallionMatingsThisSeason(x, k.matings);
        SetStallionAge(y, k.mateAge);
        SetStallionFarm(y, k.mateFarm);
        // Without a mate y moves to the other line and stays an active stallion of the region, so
        // only the line differs from the first row.
        SetPedigreeLine(GetStallionPedigree(y), k.mate ? line : other);
        AgeStallions(departing.data());
        EXPECT_EQ(GetStallionStudStatus(x), k.status);
    }
}

TEST_F(StallionYearRules, AStudFarmOfTheRegionTakesAStallionUpToItsTenth)
{
    // The American farms, each with a barn; stallions moved there by count.
    for (uint32_t f = 42; f < 45; ++f) {
        ASSERT_FALSE(IsFarmSlotFree(f));
        // The barn is given to all three farms, so the number of stallions alone decides between
        // them.
        SetFarmStallionBarnLevel(f, 1);
    }
    // Stallions standing outside the three farms at the start. The fullest cases, such as 9, 9 and
    // 12, take 30 of them.
    std::vector<uint32_t> movable;
    for (uint32_t s = 0; s < kStallionCount; ++s)
        if (!IsStallionSlotFree(s) && GetStallionFarm(s) != 42 && GetStallionFarm(s) != 43 && GetStallionFarm(s) != 44)
            movable.push_back(s);
    struct Case {
        uint32_t counts[3];
        std::vector<uint32_t> expected;
    };
    // The farm with the fewest stallions is taken as long as it has fewer than ten. With 5, 9 and
    // 10 only farm 42 comes up although 43 also has room, with 9, 9 and 12 the first two tie and
    // both are drawn, and with ten everywhere the result is kFarmNone.
    const Case cases[] = {
        {{10, 9, 10}, {43}},
        {{10, 10, 10}, {kFarmNone}},
        {{9, 9, 12}, {42, 43}},
        {{0, 10, 11}, {42}},
        {{5, 9, 10}, {42}},
    };
    for (const Case& k : cases) {
        uint32_t next = 0;
        // Empties the three farms by sending their stallions to farm 45, outside the region, so
        // the counts start from zero in each case.
        for (uint32_t s = 0; s < kStallionCount; ++s)
            if (!IsStallionSlotFree(s) && GetStallionFarm(s) >= 42 && GetStallionFarm(s) < 45) SetStallionFarm(s, 45);
        for (uint32_t i = 0; i < 3; ++i)
            for (uint32_t n = 0; n < k.counts[i]; ++n) SetStallionFarm(movable[next++], 42 + i);
        // The year's counts, taken with no horse retiring.
        MakeNewStallions(kNoRetiringHorses);
        std::vector<uint32_t> got;
        // A tie is settled by a draw, so the choice is repeated to let both tied farms turn up.
        // The answers are sorted afterwards because their order is random.
        for (uint32_t draw = 0; draw < 16; ++draw) {
            const uint32_t f = ChooseStudFarmInRegion(1);
            if (std::find(got.begin(), got.end(), f) == got.end()) got.push_back(f);
        }
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, k.expected) << k.counts[0] << " " << k.counts[1] << " " << k.counts[2];
    }
}

TEST_F(StallionYearRules, AColtEntersStudWithAKeyAbove99WhileItsLineHasAtMost20)
{
    // A domestic colt of 4, the only retiring horse.
    uint32_t h = 0;
    while (IsRaceHorseSlotFree(h)) ++h;
    // Wins, reputation and earnings are cleared so that the colt's key starts low and can be
    // raised in small steps. An age field of 1 reads back as an age of 4.
    SetRaceHorseSex(h, 0);
    SetRaceHorseAgeField(h, 1);
    SetRaceHorseG1Wins(h, 0);
    SetRaceHorseReputation(h, 0);
    SetRaceHorseClassEarnings(h, 0);
    SetRaceHorseOwner(h, 1);
    ASSERT_EQ(GetRaceHorseAge(h), 4u);
    const uint32_t line = GetRaceHorseSireLine(h), sire = GetRaceHorseSire(h);
    ASSERT_LT(line, 100u);
    uint32_t other = 0;
    while (other < 100 && (other == line || IsSireLineUnused(other))) ++other;
    // Exactly `count` active domestic stallions of the colt's line (its sire among them).
    const bool sireCounts = std::find(domestic.begin(), domestic.end(), sire) != domestic.end();
    // Sets the line of the domestic stallions until count of them share the colt's, and sends the
    // rest to another line. The sire is left where he is and counted first if active: for a count
    // of 20 he and 19 others make up the line.
    const auto lineOf = [&](uint32_t count) {
        uint32_t n = sireCounts ? 1 : 0;
        for (uint32_t s : domestic) {
            if (s == sire) continue;
            SetPedigreeLine(GetStallionPedigree(s), n < count ? line : other);
            // Adds one only while the count is not reached, using the same comparison that chose
            // the line just above.
            n += n < count;
        }
    };
    // The region must have a place for a new stallion, or the colt would be turned away for lack
    // of room and the cases would prove nothing.
    ASSERT_GT(NewStallionCount(0, uint32_t(domestic.size())), 0u);
    const uint16_t list[] = {uint16_t(h), kRaceHorseNone};
    const auto usedStallions = [] {
        uint32_t n = 0;
        for (uint32_t s = 0; s < kStallionCount; ++s) n += !IsStallionSlotFree(s);
        return n;
    };
    // The key to 99 by prize money, with 20 of its line counted.
    lineOf(20);
    // Lets the yearly counts take in the line of 20 before the key is read below.
    MakeNewStallions(kNoRetiringHorses);
    uint32_t earnings = 0;
    while (GetNewStallionScore(h) < 99 && earnings < 1'000'000) SetRaceHorseClassEarnings(h, earnings += 100);
    // Earnings rise by 100 at a time. The key has to stop at exactly 99, since the cases rest on
    // being one point short.
    ASSERT_EQ(GetNewStallionScore(h), 99u);
    struct Case {
        const char* what;
        uint32_t lineCount, reputation;
        bool chosen;
    };
    // Reputation 10 adds the one point from 99 to 100. The first row fails on the key and the
    // second on the size of the line. The accepted colt comes last, because he fills a stallion
    // slot and would change the counts of a later case.
    for (const Case& k : {Case{"key 99", 20, 0, false}, Case{"key 100, a line of 21", 21, 10, false},
                          Case{"key 100, a line of 20", 20, 10, true}}) {
        SCOPED_TRACE(k.what);
        // Back to retiring. A colt who enters stud goes from 1 to 2, and one who is refused stays
        // at 1.
        SetRaceHorseRetireState(h, 1);
        SetRaceHorseReputation(h, k.reputation);
        lineOf(k.lineCount);
        const uint32_t before = usedStallions();
        MakeNewStallions(list);
        EXPECT_EQ(GetRaceHorseRetireState(h), k.chosen ? 2u : 1u);
        EXPECT_EQ(usedStallions(), before + (k.chosen ? 1 : 0));
    }
}

TEST_F(StallionYearRules, FeesAndReputationsFollowTheRankFromTheThirdYear)
{
    // t's progeny earned 1,000 in Japan; `ahead` stallions earned more; the rest nothing.
    uint32_t t = kStallionNone;
    // Looks for a stallion with no horse in training, so that his figures come from the cases and
    // not from the world's own runners.
    for (uint32_t s : domestic) {
        bool sired = false;
        for (uint32_t h = 0; h < kRaceHorseNone && !sired; ++h) sired = !IsRaceHorseSlotFree(h) && GetRaceHorseSire(h) == s;
        if (!sired) {
            t = s;
            break;
        }
    }
    ASSERT_LT(t, kStallionNone);
    // The low and high bounds differ where the change is not one fixed amount. Ranks count from 0,
    // and 255 stands for no rank.
    struct Case {
        const char* what;
        uint32_t ahead, years, feeLevel;
        uint32_t feeLow, feeHigh, repLow, repHigh, rank;
    };
    // From fee level 1 and reputation 50 the leading sire gains 20 on both, the tenth gains 1 on
    // both, and the eleventh gains nothing. At level 31, a fee of 1,550, the leading sire rises by
    // only 2 or 3 levels.
    const Case cases[] = {
        {"the leading sire", 0, 5, 1, 21, 21, 70, 70, 0},
        {"tenth", 9, 5, 1, 2, 2, 51, 51, 9},
        {"eleventh", 10, 5, 1, 1, 1, 50, 50, 10},
        {"eleventh at a fee of 600: still above 500 after the yearly loss", 10, 5, 12, 6, 9, 42, 45, 10},
        {"the leading sire at a fee of 1,500 or more", 0, 5, 31, 33, 34, 50, 51, 0},
        {"in its second year: no rank, no change", 0, 2, 13, 13, 13, 50, 50, 255},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Earnings of the whole stock are cleared per case, so exactly the stallions given 2,000
        // below stand ahead of t.
        for (uint32_t s = 0; s < kStallionCount; ++s) {
            if (IsStallionSlotFree(s)) continue;
            SetStallionDomesticEarnings(s, 0);
            SetStallionRegionalEarnings(s, 0);
        }
        // n counts the stallions placed ahead and i walks the list, so skipping t does not cost a
        // place. Five years at stud put them past the two years in which a stallion is not ranked.
        for (uint32_t i = 0, n = 0; n < k.ahead; ++i) {
            if (domestic[i] == t) continue;
            SetStallionStudYears(domestic[i], 5);
            SetStallionDomesticEarnings(domestic[i], 2000);
            ++n;
        }
        SetStallionStudYears(t, k.years);
        SetStallionDomesticEarnings(t, 1000);
        SetStallionFeeLevel(t, k.feeLevel);
        SetStallionReputation(t, 50);
        UpdateStallionYear();
        // Index 0 holds the newest rank, the one this update has just pushed.
        EXPECT_EQ(GetStallionRankHistory(t, 0), k.rank);
        EXPECT_GE(GetStallionFeeLevel(t), k.feeLow);
        EXPECT_LE(GetStallionFeeLevel(t), k.feeHigh);
        EXPECT_GE(GetStallionReputation(t), k.repLow);
        EXPECT_LE(GetStallionReputation(t), k.repHigh);
        // The yearly earnings are used up by the update, which is why each case sets them again.
        EXPECT_EQ(GetStallionDomesticEarnings(t), 0u);
    }
}

TEST_F(StallionYearRules, ADomesticRecordPassesOnlyToAGreaterValue)
{
    const uint32_t t = domestic[0];
    for (uint32_t s = 0; s < kStallionCount; ++s) {
        if (IsStallionSlotFree(s)) continue;
        SetStallionDomesticEarnings(s, 0);
        SetStallionRegionalEarnings(s, 0);
    }
    // The stallion's total is 3,000 + 2,000 = 5,000. Against a record of 5,000 it is only equal
    // and the old holder stays, while against 4,999 it is greater and both value and holder
    // change.
    for (uint32_t record : {5000u, 4999u}) {
        // Set inside the loop because the update clears domestic earnings at the end of the year.
        SetStallionDomesticEarnings(t, 3000);
        SetStallionRegionalEarnings(t, 2000);
        SetStallionRecordValue(kHighestOffspringEarnings, record);
        SetStallionRecordHolder(kHighestOffspringEarnings, "ア");
        UpdateStallionYear();
        // The value reads 5,000 in both rounds, so only the holder's name tells whether the record
        // passed.
        EXPECT_EQ(GetStallionRecordValue(kHighestOffspringEarnings), 5000u);
        EXPECT_STREQ(GetStallionRecordHolder(kHighestOffspringEarnings), record == 5000 ? "ア" : GetStallionName(t));
    }
}

}  // namespace
