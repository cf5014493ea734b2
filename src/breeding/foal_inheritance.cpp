/*
 * Builds a foal's values from two parents by weighted means, table lookups and random draws.
 * InheritFoalValues runs the whole sequence, starting with InheritSpeedAndStamina, and hands the
 * growth type it has drawn on to the coat, whose grey shades depend on it. All helpers share one
 * random generator, so moving, adding or dropping a draw changes what later steps receive.
 */
#include "breeding/foal_inheritance.h"

#include <algorithm>

#include "framework/random.h"

namespace {

// RandomBelow takes 16 bits; without the cap a bound of 65536 would be cut to 0.
uint32_t R(uint32_t n) { return RandomBelow(uint16_t(std::min<uint32_t>(n, 0xFFFF))); }
// The clamp comes before the unsigned cast, which would turn a negative percentage into a huge
// one.
bool Chance(int32_t p) { return RandomChance(uint32_t(std::clamp(p, 0, 100))) != 0; }
// A chance that draws only when it can succeed: the initial world's way.
bool ChanceSkippingZero(int32_t p) { return p > 0 && Chance(p); }

// (x ws + y wd) / (ws + wd) with ws = Ws + r(Ws + 1), wd = Wd + r(Wd + 1), at most the maximum.
uint32_t WeightedDraw(uint32_t x, uint32_t y, uint32_t Ws, uint32_t Wd, uint32_t maximum)
{
    // Each weight lands between W and 2W, the sire's drawn first. With values 3 and 1 and drawn
    // weights 4 and 1, the result is 13 / 5 = 2, rounded down.
    const uint32_t ws = Ws + R(Ws + 1), wd = Wd + R(Wd + 1);
    return std::min((x * ws + y * wd) / (ws + wd), maximum);
}

// Cumulative thresholds out of 10 of early, normal-early, normal-late (late takes the rest), by
// the pair of parents' growth types, the smaller first.
constexpr uint8_t kGrowthThresholds[4][4][3] = {
    {{8, 10, 10}, {6, 10, 10}, {3, 8, 10}, {2, 5, 8}},
    {{6, 10, 10}, {1, 9, 10}, {1, 5, 9}, {0, 2, 7}},
    {{3, 8, 10}, {1, 5, 9}, {0, 0, 4}, {0, 1, 9}},
    {{2, 5, 8}, {0, 2, 7}, {0, 1, 9}, {0, 0, 2}},
};

}  // namespace

bool DamOutweighs(uint32_t Ws, uint32_t Wd)
{
    // The dam's draw has its own statement because the operands of a comparison have no fixed
    // order of evaluation. A tie goes to the sire.
    const uint32_t dam = Wd + R(Wd + 1);
    return dam > Ws + R(Ws + 1);
}

namespace {

uint32_t GreyShade(uint32_t growthType)
{
    // Two cumulative limits per growth type: type 0 gives shade 8, 7 or 6 at 60, 30 and 10
    // percent, type 3 at 10, 30 and 60.
    static constexpr uint8_t kShades[4][2] = {{60, 90}, {30, 80}, {20, 70}, {10, 40}};
    const uint32_t r = R(100);
    return r < kShades[growthType & 3][0] ? 8 : r < kShades[growthType & 3][1] ? 7 : 6;
}

uint32_t PlainCoat(bool bothBlack)
{
    // As separate shares, colours 0 to 5 get 50, 17, 24, 3, 4 and 2 percent.
    static constexpr uint8_t kCumulative[6] = {50, 67, 91, 94, 98, 100};
    const uint32_t r = R(100);
    uint32_t c = 0;
    while (c < 5 && r >= kCumulative[c]) ++c;
    return bothBlack && c == 0 ? 1 : c;
}

}  // namespace

uint32_t InheritGrowthType(uint32_t sireType, uint32_t damType, uint32_t sireMark, uint32_t damMark)
{
    const uint32_t lo = std::min(sireType, damType) & 3, hi = std::max(sireType, damType) & 3;
    const uint32_t d = R(10);
    uint32_t type = 3;
    // The first threshold above d wins. Types 2 and 2 have 0, 0, 4, so d = 3 gives type 2 and d =
    // 4 falls through to 3.
    for (uint32_t c = 0; c < 3; ++c)
        if (d < kGrowthThresholds[lo][hi][c]) {
            type = c;
            break;
        }
    // The subtraction is limited to the type itself, since an unsigned 0 less 1 would wrap round.
    if (sireMark == 0 && damMark == 0) type -= std::min(type, R(2));
    else if (sireMark == 2 && damMark == 2) type = std::min(type + R(2), 3u);
    return type;
}

uint32_t InheritCoatColour(uint32_t s, uint32_t d, uint32_t growthType, HopelessDraws hopeless)
{
    const bool sireGrey = s >= 6 && s <= 8, damGrey = d >= 6 && d <= 8;
    if (s == 2 && d == 2) return 2;
    if (s == 9 && d == 9) return Chance(80) ? 9 : 6;
    // Drawn ahead of the remaining cases, so it is spent even when neither parent is grey or white
    // and g goes unused.
    const uint32_t g = R(10000);
    if (s == 9 || d == 9) return g < 3000 ? 9 : g < 8000 ? GreyShade(growthType) : PlainCoat(false);
    if (sireGrey && damGrey) return g < 10 ? 9 : g < 7510 ? GreyShade(growthType) : PlainCoat(false);
    if (sireGrey || damGrey) {
        // White needs two successes at 1 percent, about one foal in 10,000; after a failed first
        // draw, Made still spends the second.
        const bool first = R(100) < 1;
        const bool white = first && R(100) < 1;
        if (!first && hopeless == HopelessDraws::Made) R(100);
        if (white) return 9;
        return g < 5000 ? GreyShade(growthType) : PlainCoat(false);
    }
    return PlainCoat(s == 5 && d == 5);
}

InheritedSpeed MeanSpeedAndStamina(const InheritanceParent& S, const InheritanceParent& D, uint32_t pasture)
{
    InheritedSpeed v;
    const uint32_t Ws = S.weight, Wd = D.weight;
    // The mean is rounded down before the pasture scales it: speeds 80 and 60 with weights 3 and 1
    // give 75, and pasture 3 makes that 75 * 18 / 20 = 67. Pasture 5 leaves speed unchanged,
    // pasture 2 stamina.
    v.meanSpeed = (Wd * D.speed + Ws * S.speed) / (Ws + Wd) * (pasture + 15) / 20;
    v.meanStamina = (Ws * S.stamina + Wd * D.stamina) / (Ws + Wd) * (pasture + 18) / 20;
    v.shortFactors = S.factors[0] + D.factors[0];
    v.longFactors = S.factors[1] + D.factors[1];
    return v;
}

InheritedSpeed InheritSpeedAndStamina(const InheritanceParent& S, const InheritanceParent& D, uint32_t pasture)
{
    InheritedSpeed v = MeanSpeedAndStamina(S, D, pasture);
    const uint32_t a = R(v.shortFactors + 1);
    const uint32_t b = R(v.longFactors + 1);
    // Both random terms raise speed but pull stamina in opposite directions. Means of 70 and 50
    // with a = 2 and b = 1 give speed 73 and stamina 55.
    v.speed = std::min(a + b + v.meanSpeed, 100u);
    v.stamina = uint32_t(std::clamp(int32_t(5 * a) - int32_t(5 * b) + int32_t(v.meanStamina), 0, 100));
    return v;
}

InheritedValues InheritFoalValues(const InheritanceParent& S, const InheritanceParent& D, uint32_t pasture,
                                  uint32_t veterinary, HopelessDraws hopeless)
{
    bool (*const chance)(int32_t) = hopeless == HopelessDraws::Made ? Chance : ChanceSkippingZero;
    InheritedValues v;
    const uint32_t Ws = S.weight, Wd = D.weight;
    // 2. Speed and stamina.
    const InheritedSpeed first = InheritSpeedAndStamina(S, D, pasture);
    v.speed = first.speed;
    v.stamina = first.stamina;
    // 3. Traits by weighted draw: plain, with a factor bonus, with the temperament malus.
    v.growthTrait = WeightedDraw(S.growthTrait, D.growthTrait, Ws, Wd, 3);
    v.health2 = WeightedDraw(S.health2, D.health2, Ws, Wd, 3);
    v.flexibility = WeightedDraw(S.flexibility, D.flexibility, Ws, Wd, 3);
    v.guts2 = WeightedDraw(S.guts2, D.guts2, Ws, Wd, 3);
    v.temperament2 = WeightedDraw(S.temperament2, D.temperament2, Ws, Wd, 3);
    // Each factor point of the two parents adds 10 percent to the chance of one extra step, so 1
    // and 2 give 30 percent. The value is drawn before the chance.
    auto bonus = [&](uint32_t x, uint32_t y, uint32_t k, uint32_t maximum) {
        const uint32_t drawn = WeightedDraw(x, y, Ws, Wd, maximum);
        return std::min(drawn + (chance(int32_t(10 * (S.factors[k] + D.factors[k]))) ? 1 : 0), maximum);
    };
    v.health = bonus(S.health, D.health, 4, 3);
    v.flexibility2 = bonus(S.flexibility2, D.flexibility2, 3, 3);
    v.guts = bonus(S.guts, D.guts, 2, 3);
    v.surface = bonus(S.surface, D.surface, 6, 2);
    v.temperament = WeightedDraw(S.temperament, D.temperament, Ws, Wd, 3);
    // The chance stands before the test for 0, so its draw does not depend on the temperament.
    if (chance(int32_t(20 * (S.factors[5] + D.factors[5]))) && v.temperament > 0) --v.temperament;
    // 4. Remaining growth.
    v.remainingGrowth = std::min<uint32_t>(100, (veterinary + v.growthTrait + 4) * 10);
    // 5. The heritable flag and the rare flags.
    if (S.heritable == 0 && D.heritable == 0) v.heritable = chance(10);
    else if (S.heritable && D.heritable) v.heritable = chance(90);
    else v.heritable = DamOutweighs(Ws, Wd) ? D.heritable : S.heritable;
    v.rare[0] = chance(10);
    v.rare[1] = chance(10);
    // 6. Growth type, then the growth marks.
    v.growthType = InheritGrowthType(S.growthType, D.growthType, S.growthMark, D.growthMark);
    // 7. Coat colour.
    v.coat = InheritCoatColour(S.coat, D.coat, v.growthType, hopeless);
    // 8. Leg markings.
    for (uint32_t k = 0; k < 4; ++k) {
        const uint32_t marked = (S.legs[k] ? 1 : 0) + (D.legs[k] ? 1 : 0);
        v.legs[k] = chance(marked == 2 ? 80 : marked == 1 ? 50 : 30);
    }
    // 9. Face marking.
    const uint32_t c = R(100), fa = S.faceMarking, fb = D.faceMarking;
    // Equal markings are kept at 80 percent, lost at 15 and redrawn from 0..20 at 5. That last
    // draw is made only when needed.
    if (fa == fb) v.faceMarking = c < 80 ? fa : c < 95 ? 0 : R(21);
    else if (fa && fb) v.faceMarking = c < 50 ? fa : c < 95 ? fb : R(21);
    else v.faceMarking = c < 50 ? fa : c < 95 ? fb : 0;
    return v;
}
