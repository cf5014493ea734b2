// The weight rules: the age weight over the effective age, the week of the year, the kind and the
// sex; the fixed weight with the allowance lists and its clamp; each penalty rule just at and
// past its threshold, the local-track horse and the cap; the handicap of a field worked by hand,
// its bounds, the last-race bonus, and a single horse against a slot it is not in.
#include "race/weight_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "race_fixture.h"

namespace {

class WeightRules : public RaceTest {
protected:
    enum : uint32_t {
        kOpenHandicap = 600,  // Kanto, this week's Saturday race 0: open handicap
        kHandicap = 601,      // race 1: a 1600万下 handicap
        kAgeRule = 602,       // Kanto, week 10 Saturday race 0: age weight (next year's race)
        kFixed = 603,         // this week's race 2: fixed weight 57
    };

    void AddRaces() override
    {
        openHandicap = AddTodayRace(kOpenHandicap, kRaceKindKanto, 0, 7);
        calendar.races.Set(kOpenHandicap, kRaceWeightRule, kWeightRuleHandicap);
        handicap = AddTodayRace(kHandicap, kRaceKindKanto, 1, 6);
        calendar.races.Set(kHandicap, kRaceWeightRule, kWeightRuleHandicap);
        ageRule = AddRace(kAgeRule, kRaceKindKanto, 10, 0, 0, 7);
        calendar.races.Set(kAgeRule, kRaceWeightRule, kWeightRuleAge);
        fixed = AddTodayRace(kFixed, kRaceKindKanto, 2, 7);
        calendar.races.Set(kFixed, kRaceBaseWeight, 57 - 48);
    }

    // A race of the rule for the tables: base weight 55, week 30, kind 0, no age condition.
    static RaceWeightTerms Terms(uint32_t wi, uint32_t kind, uint32_t rule = 0, int open = 1)
    {
        RaceWeightTerms t;
        t.race = 0;
        t.rule = rule;
        t.baseWeight = 55;
        t.wi = wi;
        t.kind = kind;
        t.open = open;
        t.grade = open ? 5 : 4;
        return t;
    }

    uint16_t openHandicap = 0, handicap = 0, ageRule = 0, fixed = 0;
};

TEST_F(WeightRules, TheAgeWeightByAgeWeekKindAndSex)
{
    struct Case {
        uint32_t age;
        int female;
        uint32_t wi, kind, weight;
    } cases[] = {
        {3, 0, 43, 0, 53}, {3, 0, 44, 0, 54}, {3, 0, 44, 1, 54}, {3, 0, 44, 2, 53}, {3, 0, 46, 2, 53},
        {3, 0, 47, 2, 54}, {3, 0, 47, 4, 54}, {3, 1, 47, 0, 53}, {4, 0, 0, 0, 55},  {4, 1, 0, 0, 53},
        {5, 0, 22, 2, 56}, {5, 0, 23, 2, 57}, {5, 0, 23, 0, 56}, {5, 0, 24, 0, 57}, {5, 1, 24, 0, 55},
        {5, 1, 22, 0, 54}, {6, 0, 34, 2, 57}, {6, 0, 35, 2, 56}, {6, 0, 35, 1, 57}, {6, 0, 36, 1, 56},
        {6, 1, 36, 1, 54}, {7, 0, 10, 0, 56}, {7, 1, 10, 0, 54}, {9, 0, 10, 0, 56}, {9, 1, 10, 0, 54},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgeWeight(Terms(c.wi, c.kind), c.age, c.female), c.weight) << c.age << " " << c.female << " wi " << c.wi << " kind " << c.kind;
    // The effective age: a three-year-old in a race already run this year runs it at four.
    Horse(10, 3);
    EXPECT_EQ(ComputeRaceWeight(97, ageRule, 10, nullptr, 0), 55u);
    At(5);
    EXPECT_EQ(ComputeRaceWeight(97, ageRule, 10, nullptr, 0), 53u);
}

TEST_F(WeightRules, TheFixedWeightWithItsAllowances)
{
    struct Case {
        uint32_t race, age;
        int female, ageFive;
        uint32_t wi, kind, ageCondition, base;
        int open;
        uint32_t weight;
    } cases[] = {
        // A filly of three from wi 44 in kinds 0 and 1, from wi 47 in any; a colt never.
        {0, 3, 1, 1, 43, 0, 0, 55, 1, 55}, {0, 3, 1, 1, 44, 0, 0, 55, 1, 54}, {0, 3, 1, 1, 44, 2, 0, 55, 1, 55},
        {0, 3, 1, 1, 47, 2, 0, 55, 1, 54}, {0, 3, 0, 1, 50, 0, 0, 55, 1, 55},
        // Four-year-olds: the three lists, else 2 less for four and older from wi 20.
        {739, 4, 0, 1, 10, 0, 0, 55, 1, 50}, {828, 4, 0, 1, 10, 0, 0, 55, 1, 50}, {762, 4, 0, 1, 10, 0, 0, 55, 1, 51},
        {1099, 4, 0, 1, 10, 0, 0, 55, 1, 51}, {791, 4, 0, 1, 10, 0, 0, 55, 1, 52}, {857, 4, 0, 1, 10, 0, 0, 55, 1, 52},
        {0, 4, 0, 1, 20, 0, 2, 55, 1, 53}, {0, 4, 0, 1, 19, 0, 2, 55, 1, 55}, {0, 4, 0, 1, 30, 0, 1, 55, 1, 55},
        {739, 4, 1, 1, 10, 0, 0, 55, 1, 48},
        // Five-year-olds only without the age-five flag: up to wi 23 in kinds 0 and 1, 19 in any.
        {0, 5, 0, 1, 10, 0, 0, 55, 1, 55}, {0, 5, 0, 0, 23, 0, 0, 55, 1, 54}, {0, 5, 0, 0, 24, 0, 0, 55, 1, 55},
        {0, 5, 0, 0, 19, 2, 0, 55, 1, 54}, {0, 5, 0, 0, 20, 2, 0, 55, 1, 55}, {0, 5, 1, 0, 20, 2, 0, 55, 1, 53},
        // Six: nothing; seven and older: 1 less outside open races.
        {0, 6, 0, 1, 10, 0, 0, 55, 0, 55}, {0, 7, 0, 1, 10, 0, 0, 55, 1, 55}, {0, 7, 0, 1, 10, 0, 0, 55, 0, 54},
        {0, 8, 1, 1, 10, 0, 0, 55, 0, 52},
        // The clamp: never below 48.
        {739, 4, 1, 1, 10, 0, 0, 49, 1, 48}, {0, 7, 1, 1, 10, 0, 0, 48, 0, 48}, {0, 3, 0, 1, 10, 0, 0, 63, 1, 63},
    };
    for (const Case& c : cases) {
        RaceWeightTerms t = Terms(c.wi, c.kind, 0, c.open);
        t.race = c.race;
        t.ageCondition = c.ageCondition;
        t.baseWeight = c.base;
        EXPECT_EQ(FixedWeight(t, c.age, c.female, c.ageFive), c.weight) << "race " << c.race << " age " << c.age << " wi " << c.wi;
    }
    // Rule 0 of a race of the calendar: its base weight, the age-five flag set.
    Horse(11, 5);
    Horse(12, 4, 1);
    EXPECT_EQ(ComputeRaceWeight(97, fixed, 11, nullptr, 0), 57u);
    EXPECT_EQ(ComputeRaceWeight(97, fixed, 12, nullptr, 0), 55u);
}

TEST_F(WeightRules, EachPenaltyRuleAtItsThreshold)
{
    struct Case {
        uint32_t rule, age, earnings, added;
    } cases[] = {
        {6, 6, 799, 0},   {6, 6, 800, 1},   {7, 6, 1199, 0},  {7, 6, 1200, 1},  {8, 6, 1600, 1},  {8, 6, 3199, 1},
        {9, 5, 1100, 1},  {9, 6, 1399, 0},  {9, 6, 1400, 1},  {9, 7, 1700, 1},  {10, 5, 1600, 1}, {10, 6, 1900, 1},
        {10, 8, 2199, 0}, {10, 8, 2200, 1}, {11, 5, 1100, 0}, {11, 5, 1101, 0}, {11, 5, 2200, 1}, {11, 6, 3300, 1},
        {11, 7, 4400, 1}, {12, 5, 3000, 0}, {12, 5, 3001, 0}, {12, 5, 6000, 1}, {12, 6, 7000, 1}, {12, 8, 8000, 1},
        {13, 5, 7999, 0}, {13, 5, 8000, 1}, {13, 6, 9000, 1}, {14, 4, 1600, 1}, {14, 5, 1899, 0}, {14, 5, 1900, 1},
        {14, 6, 2200, 1}, {15, 4, 1100, 0}, {15, 4, 2200, 1}, {15, 5, 3300, 1}, {15, 6, 4400, 1}, {16, 4, 6000, 1},
        {16, 5, 10000, 2}, {16, 7, 7999, 0}, {17, 4, 8000, 1}, {17, 5, 9000, 1}, {17, 6, 9999, 0}, {18, 4, 1100, 1},
        {18, 5, 1400, 1}, {18, 6, 1699, 0}, {18, 6, 3400, 2},
    };
    for (const Case& c : cases) {
        Horse(20, c.age);
        SetRaceHorseClassEarnings(20, c.earnings);
        EXPECT_EQ(PenaltyWeight(Terms(30, 0, c.rule), 20), 55 + c.added) << "rule " << c.rule << " age " << c.age << " E " << c.earnings;
    }
}

TEST_F(WeightRules, GradedWinsLocalTrackHorsesTheCapAndRacesThatAreNotOpen)
{
    Horse(21, 6);
    Horse(3000, 6);  // foreign
    Horse(9500, 6);  // local track
    struct Case {
        uint32_t rule, horse, best, earnings;
        int open;
        uint32_t weight;
    } cases[] = {
        {4, 21, 3, 0, 1, 57},      {4, 21, 2, 0, 1, 56},     {4, 21, 1, 0, 1, 55},     {4, 3000, 3, 0, 1, 55},
        {5, 21, 1, 0, 1, 56},      {5, 21, 3, 0, 1, 58},     {5, 3000, 3, 0, 1, 55},   {6, 9500, 0, 99999, 1, 55},
        {6, 21, 0, 999999, 1, 79}, {6, 21, 0, 8000, 0, 57},  {3, 21, 0, 8000, 1, 57},  {3, 21, 0, 8000, 0, 57},
    };
    for (const Case& c : cases) {
        SetRaceHorseBestClassOlder(c.horse, c.best);
        SetRaceHorseClassEarnings(c.horse, c.earnings);
        EXPECT_EQ(PenaltyWeight(Terms(30, 0, c.rule, c.open), c.horse), c.weight) << "rule " << c.rule << " horse " << c.horse;
    }
}

TEST_F(WeightRules, AHandicapFieldWorkedByHand)
{
    // Ratings: class earnings / 100 (at most 300) + (stamina 50 + 2 x speed) / 3.
    //   30: 300 + 83 = 383 (five, colt)    31: 50 + 70 = 120 (four, filly)    32: 50 (five)
    //   33: 30 (five)    34: 17 (five): the sum 600, the average 120.
    struct Runner {
        uint32_t horse, age, sex, speed, earnings;
    } runners[] = {{30, 5, 0, 100, 30000}, {31, 4, 1, 80, 5000}, {32, 5, 0, 50, 0}, {33, 5, 0, 20, 0}, {34, 5, 0, 1, 0}};
    std::vector<uint16_t> field;
    for (const Runner& r : runners) {
        Horse(r.horse, r.age, r.sex, r.speed);
        SetRaceHorseClassEarnings(r.horse, r.earnings);
        field.push_back(uint16_t(r.horse));
    }
    field.push_back(10000);  // not a horse: left out of the sum, but counted
    uint8_t weights[6];
    // Open: a step of 120 / 9 = 13: 55 + 263 / 13 = 75 capped at 64; 55 less 1 (four) and 2
    // (filly); 55 - 70 / 13; 55 - 90 / 13; 55 - 103 / 13. Over six the average is 100, the step 11.
    ComputeRaceWeights(openHandicap, field.data(), 5, weights);
    EXPECT_EQ(std::vector<uint32_t>(weights, weights + 5), (std::vector<uint32_t>{64, 52, 50, 49, 48}));
    ComputeRaceWeights(openHandicap, field.data(), 6, weights);
    EXPECT_EQ(std::vector<uint32_t>(weights, weights + 5), (std::vector<uint32_t>{64, 53, 51, 49, 48}));
    // Not open: a step of 8, at most 59, 1 less again, never below 48.
    ComputeRaceWeights(handicap, field.data(), 5, weights);
    EXPECT_EQ(std::vector<uint32_t>(weights, weights + 5), (std::vector<uint32_t>{58, 51, 48, 48, 48}));
    for (uint32_t k = 0; k < 5; ++k)
        EXPECT_EQ(ComputeRaceWeight(97, handicap, field[k], field.data(), 5), weights[k]);

    // A single horse against this week's slot, which it is not in: the slot's five, the horse's
    // own rating 50.
    const uint32_t slot = GetRaceEntrySlot(openHandicap, 1);
    for (uint32_t k = 0; k < 5; ++k) AddRaceEntryHorse(slot, field[k], 400);
    Horse(35, 5, 0, 50);
    EXPECT_EQ(ComputeRaceWeight(slot, openHandicap, 35, nullptr, 0), 50u);
    EXPECT_EQ(ComputeRaceWeight(slot, openHandicap, 30, nullptr, 0), 64u);
    // An empty slot: the average of nothing is 0, the step 1.
    EXPECT_EQ(ComputeRaceWeight(97, openHandicap, 35, nullptr, 0), 64u);
}

TEST_F(WeightRules, TheLastRaceBonusByPlaceAndGrade)
{
    // This week's open handicap (grade 5) after a GI win (lower: 100), a second place in an open
    // race (equal: 20), a third place in a GI (lower: 25), a win in a maiden race (higher: 20), a
    // fifth place in an open race (equal, worse: 0).
    struct Case {
        uint16_t race;
        uint32_t place, bonus;
    } cases[] = {{g1, 0, 100}, {open, 1, 20}, {g1, 2, 25}, {maiden, 0, 20}, {open, 4, 0}};
    const RaceWeightTerms terms = WeightTermsOf(openHandicap);
    uint32_t horse = 40;
    for (const Case& c : cases) {
        Horse(horse, 5, 0, 50);
        const uint32_t before = HandicapRating(terms, horse);
        Ran(horse, c.race, 5, c.place);
        EXPECT_EQ(HandicapRating(terms, horse), before + c.bonus) << c.race << " " << c.place;
        ++horse;
    }
}

TEST_F(WeightRules, AStandardWeightAndACodeWithoutARace)
{
    EXPECT_EQ(GetStandardWeight(4, 0), 55u);
    EXPECT_EQ(GetStandardWeight(5, 0), 57u);
    EXPECT_EQ(GetStandardWeight(3, 0), 56u);
    EXPECT_EQ(GetStandardWeight(5, 1), 55u);
    EXPECT_EQ(GetStandardWeight(4, 2), 55u);  // a gelding carries the colt's weight
    Horse(50, 4);
    const uint16_t noRace = MakeRaceCode(7, 0, 0, kRaceKindKanto, 9, 3);
    EXPECT_EQ(ComputeRaceWeight(97, noRace, 50, nullptr, 0), 0u);
    uint8_t weights[2] = {9, 9};
    const uint16_t horses[2] = {50, 50};
    ComputeRaceWeights(noRace, horses, 2, weights);
    EXPECT_EQ(weights[0] + weights[1], 0);
}

}  // namespace
