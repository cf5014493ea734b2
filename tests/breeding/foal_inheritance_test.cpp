// What a foal inherits before its pedigree's effects, on scripted draws: the coat of every kind of
// pairing at its thresholds, the growth table's rows and the marks, speed and stamina by the
// pasture and the factors' random terms.
#include <gtest/gtest.h>

#include <vector>

#include "breeding/foal_birth.h"
#include "breeding/foal_inheritance.h"
#include "framework/random.h"

namespace {

// The result of f on exactly the draws given (each below its n, none left over).
template <typename F>
uint32_t OnDraws(std::vector<uint16_t> draws, F f)
{
    UseTestDraws(draws.data(), uint32_t(draws.size()));
    const uint32_t result = f();
    EXPECT_TRUE(EndTestDraws()) << "the draws were not used exactly";
    return result;
}

constexpr uint32_t kBay = 0, kDarkBay = 1, kChestnut = 2, kLiverChestnut = 3, kBrown = 4, kBlack = 5;
constexpr uint32_t kGreyDark = 6, kGreyMid = 7, kGreyLight = 8, kWhite = 9;

}  // namespace

TEST(FoalCoat, EveryPairingAtItsThresholds)
{
    struct Case {
        const char* what;
        uint32_t sire, dam, growthType;
        std::vector<uint16_t> draws;
        uint32_t coat;
    };
    const Case cases[] = {
        {"chestnut x chestnut draws nothing", kChestnut, kChestnut, 0, {}, kChestnut},
        {"white x white at 79", kWhite, kWhite, 0, {79}, kWhite},
        {"white x white at 80", kWhite, kWhite, 0, {80}, kGreyDark},
        {"one white at g 2999", kWhite, kBay, 0, {2999}, kWhite},
        {"one white at g 3000: a shade", kBay, kWhite, 0, {3000, 0}, kGreyLight},
        {"one white at g 7999: a shade", kWhite, kBay, 3, {7999, 40}, kGreyDark},
        {"one white at g 8000: plain", kWhite, kBay, 0, {8000, 0}, kBay},
        {"two greys at g 9", kGreyDark, kGreyMid, 0, {9}, kWhite},
        {"two greys at g 10", kGreyLight, kGreyMid, 0, {10, 60}, kGreyMid},
        {"two greys at g 7509", kGreyDark, kGreyDark, 0, {7509, 90}, kGreyDark},
        {"two greys at g 7510: plain", kGreyDark, kGreyDark, 0, {7510, 99}, kBlack},
        {"grey x plain, both draws below 1: white", kGreyDark, kBay, 0, {9000, 0, 0}, kWhite},
        {"grey x plain, the second draw misses", kBay, kGreyDark, 0, {4999, 0, 1, 59}, kGreyLight},
        {"grey x plain, the first misses: both drawn", kGreyMid, kBay, 0, {5000, 1, 0, 50}, kDarkBay},
        {"plain at 49", kBay, kBay, 0, {0, 49}, kBay},
        {"plain at 50", kBay, kBay, 0, {0, 50}, kDarkBay},
        {"plain at 67", kBay, kChestnut, 0, {0, 67}, kChestnut},
        {"plain at 91", kBay, kBay, 0, {0, 91}, kLiverChestnut},
        {"plain at 94", kBay, kBay, 0, {0, 94}, kBrown},
        {"plain at 98", kBay, kBay, 0, {0, 98}, kBlack},
        {"two blacks never bay", kBlack, kBlack, 0, {0, 0}, kDarkBay},
        {"two blacks at 49", kBlack, kBlack, 0, {0, 49}, kDarkBay},
        {"early shade at 59", kWhite, kBay, 0, {5000, 59}, kGreyLight},
        {"early shade at 60", kWhite, kBay, 0, {5000, 60}, kGreyMid},
        {"early shade at 90", kWhite, kBay, 0, {5000, 90}, kGreyDark},
        {"normal-early shade at 30", kWhite, kBay, 1, {5000, 30}, kGreyMid},
        {"normal-late shade at 19", kWhite, kBay, 2, {5000, 19}, kGreyLight},
        {"normal-late shade at 70", kWhite, kBay, 2, {5000, 70}, kGreyDark},
        {"late shade at 9", kWhite, kBay, 3, {5000, 9}, kGreyLight},
        {"late shade at 10", kWhite, kBay, 3, {5000, 10}, kGreyMid},
        {"late shade at 39", kWhite, kBay, 3, {5000, 39}, kGreyMid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both parents plain draw g first, for nothing.
        EXPECT_EQ(OnDraws(c.draws, [&] { return InheritCoatColour(c.sire, c.dam, c.growthType); }), c.coat);
    }
}

TEST(FoalGrowth, TheTableAtItsThresholdsAndTheMarks)
{
    constexpr uint32_t kNone = 1, kEarly = 0, kLate = 2;
    struct Case {
        uint32_t sire, dam, sireMark, damMark;
        std::vector<uint16_t> draws;
        uint32_t type;
    };
    const Case cases[] = {
        {0, 0, kNone, kNone, {7}, 0},  {0, 0, kNone, kNone, {8}, 1},  {1, 0, kNone, kNone, {5}, 0},
        {0, 1, kNone, kNone, {6}, 1},  {2, 0, kNone, kNone, {2}, 0},  {0, 2, kNone, kNone, {3}, 1},
        {0, 2, kNone, kNone, {8}, 2},  {3, 0, kNone, kNone, {1}, 0},  {0, 3, kNone, kNone, {4}, 1},
        {0, 3, kNone, kNone, {7}, 2},  {0, 3, kNone, kNone, {8}, 3},  {1, 1, kNone, kNone, {0}, 0},
        {1, 1, kNone, kNone, {8}, 1},  {1, 1, kNone, kNone, {9}, 2},  {2, 1, kNone, kNone, {4}, 1},
        {1, 2, kNone, kNone, {9}, 3},  {3, 1, kNone, kNone, {1}, 1},  {1, 3, kNone, kNone, {7}, 3},
        {2, 3, kNone, kNone, {0}, 1},  {3, 2, kNone, kNone, {1}, 2},  {3, 2, kNone, kNone, {9}, 3},
        {2, 2, kNone, kNone, {3}, 2},  {2, 2, kNone, kNone, {4}, 3},  {3, 3, kNone, kNone, {1}, 2},
        {3, 3, kNone, kNone, {2}, 3},
        // Both early marks: minus r(2), not below 0; both late: plus r(2), at most 3; one alone
        // draws nothing.
        {1, 1, kEarly, kEarly, {5, 1}, 0}, {0, 0, kEarly, kEarly, {0, 1}, 0}, {1, 1, kLate, kLate, {5, 1}, 2},
        {3, 3, kLate, kLate, {9, 1}, 3},   {1, 1, kEarly, kLate, {5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sire << " x " << c.dam << " marks " << c.sireMark << c.damMark << " at " << c.draws[0]);
        EXPECT_EQ(OnDraws(c.draws, [&] { return InheritGrowthType(c.sire, c.dam, c.sireMark, c.damMark); }), c.type);
    }
}

TEST(FoalSpeed, MeansByWeightAndPastureAndAStaminaTermNeverBelowZero)
{
    InheritanceParent sire, dam;
    sire.speed = 80, dam.speed = 40, sire.stamina = 20, dam.stamina = 60;
    sire.weight = 3, dam.weight = 1;
    // ms = (1 x 40 + 3 x 80) / 4 = 70, mt = (3 x 20 + 1 x 60) / 4 = 30; by the pasture.
    struct Case {
        uint32_t pasture, S, L;
        std::vector<uint16_t> draws;
        uint32_t speed, stamina;
    };
    const Case cases[] = {
        {0, 0, 0, {}, 70 * 15 / 20, 30 * 18 / 20},
        {2, 0, 0, {}, 70 * 17 / 20, 30 * 20 / 20},
        {2, 2, 0, {2}, 59 + 2, 30 + 10},   // a = 2
        {0, 0, 6, {6}, 52 + 6, 0},         // b = 6: 27 - 30, not below 0
        {0, 1, 4, {0, 4}, 52 + 4, 7},      // 27 - 20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasture);
        sire.factors[0] = c.S;
        sire.factors[1] = c.L;
        InheritedSpeed v;
        OnDraws(c.draws, [&] {
            v = InheritSpeedAndStamina(sire, dam, c.pasture);
            return 0u;
        });
        EXPECT_EQ(v.speed, c.speed);
        EXPECT_EQ(v.stamina, c.stamina);
    }
    // A stamina term far below 0 gives 0, never a wrapped 100.
    dam.stamina = sire.stamina = 0;
    sire.factors[0] = 0, sire.factors[1] = 2, dam.factors[1] = 2;
    InheritedSpeed v;
    OnDraws({4}, [&] {
        v = InheritSpeedAndStamina(sire, dam, 0);
        return 0u;
    });
    EXPECT_EQ(v.stamina, 0u);
}


// The birth's body, weaknesses, reputation and value on scripted draws.
TEST(FoalBirthSteps, BodyWeaknessesReputationAndValue)
{
    struct Body {
        uint32_t sire, dam;
        std::vector<uint16_t> draws;
        uint32_t body;
    };
    // A large sire: 1, +1 with chance 90; a small one: 1 with chance 10; a middling one: the
    // dam's when Wd + r(Wd + 1) (drawn first) > Ws + r(Ws + 1), else 1.
    const Body bodies[] = {{2, 0, {89}, 2}, {2, 0, {90}, 1}, {0, 2, {9}, 1}, {0, 2, {10}, 0},
                           {1, 2, {1, 0}, 2}, {1, 0, {0, 1}, 1}, {1, 0, {1, 0}, 0}, {1, 2, {0, 0}, 1}};
    for (const Body& b : bodies) {
        SCOPED_TRACE(testing::Message() << b.sire << " " << b.dam << " " << b.draws[0]);
        EXPECT_EQ(OnDraws(b.draws, [&] { return InheritBodyVariant(b.sire, b.dam, 1, 1); }), b.body);
    }
    // Weaknesses: chances 10 - 2 x (soundness + vet), drawn even at 0 or below.
    NewbornRecord n;
    n.health = 0, n.health2 = 3, n.temperament2 = 2;
    OnDraws({6, 0, 1}, [&] {
        InheritWeaknesses(n, 2);  // chances 6, 0 and 2
        return 0u;
    });
    EXPECT_EQ(n.weakness[0], 0);
    EXPECT_EQ(n.weakness[1], 0);
    EXPECT_EQ(n.weakness[2], 2);
    // Reputation: (60 + 40) / 4 = 25, less 5 x (one weakness + a small body + r(2)), then +
    // (r(11) + 10) x tourism.
    n.bodyVariant = 0;
    EXPECT_EQ(OnDraws({1, 10}, [&] { return NewbornReputation(60, 40, n, 0); }), 10u);
    EXPECT_EQ(OnDraws({0, 3}, [&] { return NewbornReputation(60, 40, n, 2); }), 15u + 26);
    n.bodyVariant = 1;
    EXPECT_EQ(OnDraws({1, 0}, [&] { return NewbornReputation(20, 0, n, 0); }), 0u) << "not below 0";
    EXPECT_EQ(OnDraws({0, 10}, [&] { return NewbornReputation(400, 0, n, 2); }), 100u) << "at most 100";
    // Value: d = (3 x fee level + 2 x price field) / 2, r(d / 5) + 4d / 5 + reputation / 4, at most 999.
    EXPECT_EQ(OnDraws({7}, [&] { return NewbornValueCode(20, 50, 40); }), 7u + 64 + 10);
    EXPECT_EQ(OnDraws({100}, [&] { return NewbornValueCode(100, 999, 100); }), 999u);
    EXPECT_EQ(OnDraws({}, [&] { return NewbornValueCode(0, 2, 3); }), 1u + 0);
}
