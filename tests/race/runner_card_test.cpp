// The runner card: every setter's rule and answer in one table, the packed gear and silks words,
// the owner's two design maps and the sprite groups, the default running style, the card filled
// from a detailed horse (the youth allowance, the quirk on health, the ratings) and from a
// short-table horse with its draws in their order.
#include "race/runner_card.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "database/abilities.h"
#include "database/enum_texts.h"
#include "database/owners.h"
#include "framework/random.h"
#include "race_fixture.h"

namespace {

// Checks how a runner card limits, packs and hands back its values, first through single setters
// and then when filled from the horse tables. The early tests work on a bare RunnerCard. The later
// ones set up a horse with the fixture's Horse call, overwrite single values in the shared tables,
// and only then call FillFromHorse, which converts codes and applies allowances on the way in. The
// short-table test also depends on the global random generator, so it replays the same seed to
// predict what the fill will draw.
class Card : public RaceTest {};

TEST_F(Card, EachSetterClampsOrReplacesAndSaysWhetherTheValueFitted)
{
    // False does not mean the value was dropped. Some setters clamp (age 2 becomes 3), some
    // substitute a default (sex 3 becomes 0, course quirk 5 becomes 1), and build grade 5 and
    // class rating 201 are stored as given although the answer is false. Trainer 300 reads back as
    // 300 - 256 = 44. Body weights are kept even: 371 becomes 370 and still counts as fitting,
    // while 611 is over the limit of 610 and does not.
    struct Case {
        const char* what;
        std::function<bool(RunnerCard&)> set;
        std::function<uint32_t(const RunnerCard&)> read;
        uint32_t stored;
        bool fitted;
    } cases[] = {
        {"age 2", [](RunnerCard& c) { return c.SetAge(2); }, [](const RunnerCard& c) { return uint32_t(c.Age); }, 3, false},
        {"age 9", [](RunnerCard& c) { return c.SetAge(9); }, [](const RunnerCard& c) { return uint32_t(c.Age); }, 8, false},
        {"age 5", [](RunnerCard& c) { return c.SetAge(5); }, [](const RunnerCard& c) { return uint32_t(c.Age); }, 5, true},
        {"sex 3", [](RunnerCard& c) { return c.SetSex(3); }, [](const RunnerCard& c) { return uint32_t(c.Sex); }, 0, false},
        {"sex 2", [](RunnerCard& c) { return c.SetSex(2); }, [](const RunnerCard& c) { return uint32_t(c.Sex); }, 2, true},
        {"speed 0", [](RunnerCard& c) { return c.SetSpeed(0); }, [](const RunnerCard& c) { return uint32_t(c.Speed); }, 1, false},
        {"speed 101", [](RunnerCard& c) { return c.SetSpeed(101); }, [](const RunnerCard& c) { return uint32_t(c.Speed); }, 100, false},
        {"stamina 101", [](RunnerCard& c) { return c.SetStamina(101); }, [](const RunnerCard& c) { return uint32_t(c.Stamina); }, 100, false},
        {"temperament 4", [](RunnerCard& c) { return c.SetTemperament(4); }, [](const RunnerCard& c) { return uint32_t(c.Temperament); }, 0, false},
        {"guts 2 3", [](RunnerCard& c) { return c.SetGuts2(3); }, [](const RunnerCard& c) { return uint32_t(c.Guts2); }, 3, true},
        {"surface 3", [](RunnerCard& c) { return c.SetSurfaceAptitude(3); }, [](const RunnerCard& c) { return uint32_t(c.SurfaceAptitude); }, 0, false},
        {"coat group 5", [](RunnerCard& c) { return c.SetCoatGroup(5); }, [](const RunnerCard& c) { return uint32_t(c.CoatGroup); }, 0, false},
        {"origin 3", [](RunnerCard& c) { return c.SetOriginMark(3); }, [](const RunnerCard& c) { return uint32_t(c.OriginMark); }, 3, true},
        {"quirk 5", [](RunnerCard& c) { return c.SetCourseQuirk(5); }, [](const RunnerCard& c) { return uint32_t(c.CourseQuirk); }, 1, false},
        {"development 120", [](RunnerCard& c) { return c.SetDevelopment(120); }, [](const RunnerCard& c) { return uint32_t(c.Development); }, 100, false},
        {"condition 54", [](RunnerCard& c) { return c.SetCondition(54); }, [](const RunnerCard& c) { return uint32_t(c.Condition); }, 55, false},
        {"condition 106", [](RunnerCard& c) { return c.SetCondition(106); }, [](const RunnerCard& c) { return uint32_t(c.Condition); }, 105, false},
        {"build 3", [](RunnerCard& c) { return c.SetBuildType(3); }, [](const RunnerCard& c) { return uint32_t(c.BuildType); }, 0, false},
        {"quirk 3 3", [](RunnerCard& c) { return c.SetQuirk3(3); }, [](const RunnerCard& c) { return uint32_t(c.Quirk3); }, 0, false},
        {"build grade 5", [](RunnerCard& c) { return c.SetBuildGrade(5); }, [](const RunnerCard& c) { return uint32_t(c.BuildGrade); }, 5, false},
        {"trainer 222", [](RunnerCard& c) { return c.SetTrainer(222); }, [](const RunnerCard& c) { return uint32_t(c.Trainer); }, 222, true},
        {"trainer 300", [](RunnerCard& c) { return c.SetTrainer(300); }, [](const RunnerCard& c) { return uint32_t(c.Trainer); }, 44, false},
        {"class rating 201", [](RunnerCard& c) { return c.SetClassEarningsRating(201); }, [](const RunnerCard& c) { return uint32_t(c.ClassEarningsRating); }, 201, false},
        {"best distance 900", [](RunnerCard& c) { return c.SetBestDistance(900); }, [](const RunnerCard& c) { return uint32_t(c.BestDistance); }, 1000, false},
        {"spread 700", [](RunnerCard& c) { return c.SetDistanceSpread(700); }, [](const RunnerCard& c) { return uint32_t(c.DistanceSpread); }, 600, false},
        {"weight 611", [](RunnerCard& c) { return c.SetBodyWeight(611); }, [](const RunnerCard& c) { return uint32_t(c.BodyWeight); }, 610, false},
        {"weight 371", [](RunnerCard& c) { return c.SetBodyWeight(371); }, [](const RunnerCard& c) { return uint32_t(c.BodyWeight); }, 370, true},
        {"weight 459", [](RunnerCard& c) { return c.SetBodyWeight(459); }, [](const RunnerCard& c) { return uint32_t(c.BodyWeight); }, 458, true},
        {"base weight 369", [](RunnerCard& c) { return c.SetBaseBodyWeight(369); }, [](const RunnerCard& c) { return uint32_t(c.BaseBodyWeight); }, 370, false},
        {"starts 300", [](RunnerCard& c) { return c.SetStartCount(300); }, [](const RunnerCard& c) { return c.GetStartCount(); }, 255, false},
        {"starts 255", [](RunnerCard& c) { return c.SetStartCount(255); }, [](const RunnerCard& c) { return c.GetStartCount(); }, 255, true},
        {"gear colour 9", [](RunnerCard& c) { return c.SetGearColour(2, 9); }, [](const RunnerCard& c) { return c.GetGearColour(2); }, 0, false},
        {"face group 5", [](RunnerCard& c) { return c.SetFaceMarkingGroup(5); }, [](const RunnerCard& c) { return c.GetFaceMarkingGroup(); }, 0, false},
        {"silks colour 13", [](RunnerCard& c) { return c.SetSilksColour(1, 13); }, [](const RunnerCard& c) { return c.GetSilksColour(1); }, 0, false},
        {"pattern 11", [](RunnerCard& c) { return c.SetSilksPattern(0, 11); }, [](const RunnerCard& c) { return c.GetSilksPattern(0); }, 0, false},
        {"pattern 10", [](RunnerCard& c) { return c.SetSilksPattern(1, 10); }, [](const RunnerCard& c) { return c.GetSilksPattern(1); }, 10, true},
    };
    for (const Case& c : cases) {
        RunnerCard card;
        // The packed fields start with values other than 0, so a setter that merely ignored a bad
        // value would be caught: gear colour 9 must read back as 0, not as the earlier 4.
        card.SetStartCount(7);
        card.SetGearColour(2, 4);
        card.SetFaceMarkingGroup(3);
        card.SetSilksColour(1, 5);
        card.SetSilksPattern(0, 2);
        // The setter under test runs inside this check, so it has to stay ahead of the read below.
        EXPECT_EQ(c.set(card), c.fitted) << c.what;
        EXPECT_EQ(c.read(card), c.stored) << c.what;
    }

    RunnerCard card;
    EXPECT_TRUE(card.SetHorseName("ABCDEFGHIJKLMNOPQRSTUVWXYZ01"));  // 28 bytes
    EXPECT_STREQ(card.HorseName, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01");
    // One byte over the limit empties the name instead of cutting it to 28 bytes.
    EXPECT_FALSE(card.SetHorseName("ABCDEFGHIJKLMNOPQRSTUVWXYZ012"));  // 29 bytes
    EXPECT_STREQ(card.HorseName, "");
    // The name is filled again before each refused call; otherwise the empty result could be left
    // over from the step before.
    card.SetHorseName("A");
    EXPECT_FALSE(card.SetHorseName(""));
    EXPECT_STREQ(card.HorseName, "");
    card.SetHorseName("A");
    // A null pointer is valid input here: it answers false and clears the name, as an empty string
    // does.
    EXPECT_FALSE(card.SetHorseName(nullptr));
    EXPECT_STREQ(card.HorseName, "");
}

TEST_F(Card, TheGearAndSilksWordsPackTheirFields)
{
    RunnerCard card;
    card.SetGearColour(1, 3);
    card.SetGearColour(2, 5);
    card.SetGearColour(3, 8);
    // Any nonzero value counts as on: 7 is stored as the single bit 12 and does not spill into the
    // leg markings from bit 13.
    card.SetGearOn(7);
    card.SetLegMarking(0, 1);
    card.SetLegMarking(3, 1);
    card.SetFaceMarkingGroup(4);
    card.SetStartCount(200);
    card.SetAiling(1);
    // Comparing the whole word also catches stray bits. The gear colours start at bits 0, 4 and 8,
    // the four leg markings take bits 13 to 16, the face group starts at 17, the start count at
    // 22, and ailing is bit 31.
    EXPECT_EQ(card.GearWord, 3u | 5u << 4 | 8u << 8 | 1u << 12 | 1u << 13 | 1u << 16 | 4u << 17 | 200u << 22 | 1u << 31);
    EXPECT_EQ(std::vector<uint32_t>({card.GetGearColour(1), card.GetGearColour(2), card.GetGearColour(3), card.IsGearOn(),
                                     card.HasLegMarking(0), card.HasLegMarking(1), card.HasLegMarking(3), card.GetFaceMarkingGroup(),
                                     card.GetStartCount(), card.IsAiling()}),
              std::vector<uint32_t>({3, 5, 8, 1, 1, 0, 1, 4, 200, 1}));
    card.SetLegMarking(3, 0);
    card.SetAiling(0);
    // 1000 needs ten bits and would reach from bit 22 up to the ailing bit 31; the cap of 255
    // keeps the count to eight.
    card.SetStartCount(1000);
    EXPECT_EQ(card.GearWord, 3u | 5u << 4 | 8u << 8 | 1u << 12 | 1u << 13 | 4u << 17 | 255u << 22);
    // Leg 4 would fall on bit 17, the lowest bit of the face marking group, so the setter refuses
    // it and the reader answers 0.
    EXPECT_FALSE(card.SetLegMarking(4, 1));
    EXPECT_EQ(card.HasLegMarking(4), 0u);

    card.SetSilksColour(0, 1);
    card.SetSilksColour(1, 2);
    card.SetSilksColour(2, 3);
    card.SetSilksColour(3, 12);
    card.SetSilksPattern(0, 10);
    card.SetSilksPattern(1, 7);
    // The colours are not packed in index order: colours 2 and 3 take the low eight bits, colours
    // 0 and 1 the next eight, and the two patterns start at bits 16 and 20.
    EXPECT_EQ(card.SilksWord, 3u | 12u << 4 | 1u << 8 | 2u << 12 | 10u << 16 | 7u << 20);
    EXPECT_EQ(std::vector<uint32_t>({card.GetSilksColour(0), card.GetSilksColour(1), card.GetSilksColour(2), card.GetSilksColour(3),
                                     card.GetSilksPattern(0), card.GetSilksPattern(1)}),
              std::vector<uint32_t>({1, 2, 3, 12, 10, 7}));
}

TEST_F(Card, TheOwnersDesignsMapToPatternsAndThePatternsToSpriteGroups)
{
    // The two maps are not interchangeable: design 8 becomes pattern 9 in the first and pattern 2
    // in the second, and the second has one design fewer. Both yield only 0 to 10, the range
    // SetSilksPattern accepts.
    const uint32_t pattern0[22] = {0, 2, 8, 8, 3, 3, 3, 5, 9, 10, 2, 6, 7, 4, 4, 4, 1, 1, 1, 1, 1, 0};
    const uint32_t pattern1[21] = {0, 2, 8, 8, 3, 9, 10, 5, 2, 8, 6, 7, 4, 4, 4, 1, 1, 1, 1, 1, 0};
    for (uint32_t v = 0; v < 22; ++v) EXPECT_EQ(MapSilksPattern0(v), pattern0[v]) << v;
    for (uint32_t v = 0; v < 21; ++v) EXPECT_EQ(MapSilksPattern1(v), pattern1[v]) << v;
    // The groups differ only for patterns 9 and 10, which belong to group 4 in slot 0 but to group
    // 2 in slot 1.
    const uint32_t group0[11] = {0, 1, 2, 2, 4, 3, 5, 4, 2, 4, 4}, group1[11] = {0, 1, 2, 2, 4, 3, 5, 4, 2, 2, 2};
    RunnerCard card;
    for (uint32_t p = 0; p < 11; ++p) {
        card.SetSilksPattern(0, p);
        card.SetSilksPattern(1, p);
        EXPECT_EQ(card.GetPattern0SpriteGroup(), group0[p]) << p;
        EXPECT_EQ(card.GetPattern1SpriteGroup(), group1[p]) << p;
    }
}

TEST_F(Card, TheDefaultStyleFromBuildFlexibilityGutsAndTemperament)
{
    // In these rows temperament 0 leads to style 0 or 3 and any other temperament to 1 or 2. The
    // remaining inputs choose between the pairs: with build 0 and flexibility 2, guts 2 gives
    // style 0 but guts 1 gives 3. Build 2 ends in 3 or 2 even with guts at 3.
    struct Case {
        uint32_t build, flexibility2, guts, temperament, style;
    } cases[] = {
        {0, 1, 0, 0, 0}, {0, 1, 0, 2, 1}, {0, 2, 2, 0, 0}, {1, 3, 3, 1, 1}, {0, 2, 1, 0, 3},
        {0, 3, 2, 3, 2}, {2, 0, 3, 0, 3}, {2, 0, 3, 1, 2},
    };
    for (const Case& c : cases) {
        RunnerCard card;
        card.SetBuildType(c.build);
        card.SetFlexibility2(c.flexibility2);
        card.SetGuts(c.guts);
        card.SetTemperament(c.temperament);
        // The four inputs are printed without separators, so 0210 in a failure means build 0,
        // flexibility 2, guts 1, temperament 0.
        EXPECT_EQ(card.GetDefaultStyle(), c.style) << c.build << c.flexibility2 << c.guts << c.temperament;
    }
}

TEST_F(Card, ADetailedHorsesCard)
{
    // A filly of three in May (month 4): the youth allowance 3 x 7 / 2 + 18 = 28.
    Horse(7, 3, 1, 77);
    // This horse's abilities are addressed by the same number as the horse itself.
    const uint32_t a = 7;
    SetAbilityTemperament(a, 1);
    // The card is expected to show 1, not this 2: the fill lowers health because of the quirk set
    // further down.
    SetAbilityHealth(a, 2);
    SetAbilityGuts2(a, 3);
    SetAbilitySurfaceAptitude(a, 2);
    SetAbilityDistanceCode(a, 4);
    SetAbilitySpreadCode(a, 1);
    SetAbilityHeritableFlag(a, 1);
    SetAbilityLegMarking(a, 2, 1);
    SetAbilityCoatColour(a, 2);  // coat group 4
    // The card shows 80 - 28 = 52 once the youth allowance is taken off.
    SetRaceHorseDevelopment(7, 80);
    // Weight codes count in steps of 2 from 370: code 50 is 370 + 100 = 470 and code 52 is 474.
    SetRaceHorseBaseWeightCode(7, 50);
    SetRaceHorseWeightCode(7, 52);
    SetRaceHorseExperience(7, 60);
    // The two experience values differ on purpose: the card must show this 40 and not the 60
    // above.
    SetRaceHorseExperienceLevel(7, 40);
    SetRaceHorseCondition(7, 99);
    SetRaceHorseFatigue(7, 12);
    SetRaceHorseRacedAbroad(7, 1);
    SetRaceHorseBuildType(7, 2);
    SetRaceHorseQuirk1(7, 2);
    SetRaceHorseReputation(7, 66);
    SetRaceHorseSpecialFlag2(7, 1);
    SetRaceHorseAilment(7, 4);
    SetRaceHorseRestWeeks(7, 3);
    // For this horse the rating is the earnings divided by 100 and rounded down, so 1234 becomes
    // 12.
    SetRaceHorseClassEarnings(7, 1234);
    // Design 8 goes through the first design map and arrives on the card as pattern 9. The silks
    // belong to the owner, so they must be in place before the card is filled.
    SetOwnerSilksPattern0(100, 8);
    SetOwnerSilksColour2(100, 11);

    RunnerCard card;
    card.FillFromHorse(7);
    // Gathering the fields in one vector lets a single failure print the expected and actual card
    // side by side, in the same order as the list below.
    EXPECT_EQ(std::vector<uint32_t>({card.Age, card.Sex, card.Speed, card.Stamina, card.BestDistance, card.DistanceSpread,
                                     card.Temperament, card.Health, card.Guts2, card.SurfaceAptitude, card.CoatGroup,
                                     card.OriginMark, card.CourseQuirk, card.Development, card.BodyWeight, card.BaseBodyWeight,
                                     card.Experience, card.Condition, card.Fatigue, card.BuildType, card.Quirk1,
                                     card.Reputation, card.RunnerFlags, card.IsAiling(), card.HasLegMarking(2),
                                     card.GetStartCount(), card.GetSilksPattern(0), card.GetSilksColour(2), card.Trainer,
                                     card.ClassEarningsRating, card.BuildGrade}),
              std::vector<uint32_t>({3, 1, 77, 50, 1800, 200, 1, 1, 3, 2, 4, 0, 1, 52, 474, 470, 40, 99, 12, 2, 2, 66,
                                     kDislikesDirectionSet | kTravelHardy, 1, 1, 0, 9, 11, 150, 12, 1}));
    EXPECT_STREQ(card.HorseName, GetRaceHorseName(7, 0));
    EXPECT_STREQ(card.GetMarkedName(), (std::string(GetConditionMarkGlyph(0)) + card.HorseName).c_str());
    // An id past the tables leaves the card as it was.
    const RunnerCard before = card;
    card.FillFromHorse(10000);
    // Comparing the whole object also notices a change in a field that the long list above does
    // not read.
    EXPECT_EQ(std::memcmp(&before, &card, sizeof card), 0);
}

TEST_F(Card, TheRatingsOfClassEarningsAndTheLastPrize)
{
    // Horse 8 gets earnings / 100 and horse 3001 earnings / 50, both capped at 200: 15000 gives
    // 150 for the one, and 300 cut to 200 for the other. At age 6 horse 8's rating is halved, from
    // 150 to 75.
    struct Case {
        uint32_t horse, age, earnings, rating;
    } cases[] = {{8, 4, 15000, 150}, {8, 4, 30000, 200}, {3001, 4, 5000, 100}, {3001, 4, 15000, 200}, {8, 6, 15000, 75}};
    for (const Case& c : cases) {
        // Horse 8 appears in three rows, so it is set up anew each time to give it that row's age.
        Horse(c.horse, c.age);
        SetRaceHorseClassEarnings(c.horse, c.earnings);
        EXPECT_EQ(ClassEarningsRatingOf(c.horse), c.rating) << c.horse << " " << c.earnings;
    }
    // The GI's winner's prize index 0 is 500: second place 500 x 4 / 500 = 4; abroad 500 x 5 / 250.
    Horse(9, 4);
    // A horse that has not run yet has no last prize and rates 0.
    EXPECT_EQ(LastPrizeRatingOf(9), 0u);
    Ran(9, g1, 4, 1);
    EXPECT_EQ(LastPrizeRatingOf(9), 4u);
    Ran(9, overseas, 4, 0);
    EXPECT_EQ(LastPrizeRatingOf(9), 10u);
    // Finishing positions count from 0, so 5 is sixth place, which earns no rating. The 10 from
    // the race before must not linger, because only the latest race counts.
    Ran(9, g2, 4, 5);
    EXPECT_EQ(LastPrizeRatingOf(9), 0u);
}

TEST_F(Card, AShortTableHorseDrawsItsValuesInOrder)
{
    // A four-year-old in May: the youth allowance 3 x 7 / 2 = 10.
    Horse(5000, 4);
    // Short-table horses have their own weight table, indexed from the first of them. Code 60 is
    // 370 + 120 = 490.
    SetRaceHorseSubWeightCode(5000 - kFirstShortRaceHorse, 60);  // 490 kg
    RandomSeed(777);
    // The initialisers run from left to right, so the order of the names is the order of the draws
    // and must match the fill's. The weight is even and lies between 482 and 498; development is
    // 70 to 94 less the allowance of 10, thus 60 to 84.
    const uint32_t w = 490 + 8 - 2 * RandomBelow(9), development = RandomBelow(25) + 70u - 10u, experience = RandomBelow(50) + 30u,
                   condition = RandomBelow(20) + 80u, fatigue = RandomBelow(30) + 5u, build = RandomBelow(3);
    const uint32_t after = RandomGetSeed();
    // The generator goes back to the same start, so the fill meets the numbers just used for the
    // prediction.
    RandomSeed(777);
    RunnerCard card;
    card.FillFromHorse(5000);
    EXPECT_EQ(RandomGetSeed(), after);  // those six draws and no others
    // Both weights equal the single drawn value, since one draw serves for the current and the
    // base weight. Quirk, reputation, ailing and the travel flag are not drawn and stay 0.
    EXPECT_EQ(std::vector<uint32_t>({card.BodyWeight, card.BaseBodyWeight, card.Development, card.Experience, card.Condition,
                                     card.Fatigue, card.BuildType, card.Quirk1, card.Reputation, card.IsAiling(),
                                     card.HasFlag(kTravelHardy)}),
              std::vector<uint32_t>({w, w, development, experience, condition, fatigue, build, 0, 0, 0, 0}));
}

}  // namespace
