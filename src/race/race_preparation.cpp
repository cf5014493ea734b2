// The preparation of a field before its race: brackets, carried weights, travel states, the
// speed after the day's handicaps, the start composure, the start-behaviour class, the running
// style, the pre-race rating and predicted order (from which the odds follow) and the ability
// score; then, just before the race, the jockeys' skills on the ability scores. All arithmetic is
// unsigned with truncating division unless said otherwise; the draws of the start composure and
// the start class come runner by runner, continuing the sequence the field's building left.
#include <cstdlib>

#include "database/jockeys.h"
#include "database/race_results.h"
#include "database/trainers.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "race/race_descriptor.h"
#include "race/race_odds.h"
#include "race/runner_field.h"
#include "race/weight_rules.h"

namespace {

RunnerFieldData& D() { return RunnerField::data; }
const RaceConditions& PreparedConditions() { return RaceDescriptor::conditions; }

// Both weights are cast to signed before subtracting, so a runner below its base weight gives a
// plain gap instead of wrapping round.
uint32_t WeightGap(const RunnerCard& card) { return uint32_t(std::abs(int32_t(card.BodyWeight) - int32_t(card.BaseBodyWeight))); }

// The start composure raised or lowered by the player's racing gear.
uint32_t Raise(uint32_t c)
{
    // RandomBelow(3) / 2 is 1 for the draw 2 alone, so 0 rises to 1 or 2 and 1 rises to 2 or 3.
    if (c < 2) return MinUInt(c + 1 + RandomBelow(3) / 2u, 3);
    // A composure of 2 becomes 3, but a runner already at 3 may drop to 2.
    return c == 2 ? 3 : 3 - RandomBelow(2);
}
// Acts on 3 alone, taking it to 2, or to 1 when the draw is 3; lower values pass through without a
// draw.
uint32_t Lower(uint32_t c) { return c == 3 ? 3 - (1 + RandomBelow(4) / 3u) : c; }

// Raises, lowers or keeps the composure by the two gear colours, whether the gear is on, and the
// second guts measured against 2. Some branches draw nothing, so changing a condition also shifts
// the random sequence for the runners that follow.
uint32_t GearComposure(const RunnerCard& card, uint32_t c)
{
    const bool a = card.GetGearColour(1) != 0, b = card.GetGearColour(3) != 0, gear = card.IsGearOn() != 0;
    const uint32_t g = card.Guts2;
    if (!a && !b) return c;
    if (a && !b) {
        if (!gear) return c < 2 ? MinUInt(c + RandomBelow(2), 3) : c;
        return g >= 2 ? Raise(c) : Lower(c);
    }
    // Past the branch above, colour 1 implies colour 3 as well.
    if (a && !gear) return g < 2 ? Raise(c) : Lower(c);
    if (gear) {
        if (c < 2) return c + 1;
        return c == 3 ? 3 - (1 + RandomBelow(2)) : c;
    }
    // Colour 3 alone, without the gear.
    if (g >= 2) return c == 3 ? 3 - RandomBelow(2) : c;
    if (c < 2) return c + 1;
    return c == 2 ? 2 + RandomBelow(2) : c;
}

// The travel penalty of a runner that has travelled, per missing guts point.
uint32_t TravelTerm(const RunnerCard& card, uint32_t state, uint32_t near, uint32_t far)
{
    // Ranges from 1 to 4, so guts of 3 or more still pay one share. With guts 1 and a near rate of
    // 4, a travelled runner pays 3 * 4 = 12.
    const uint32_t missing = 4 - MinUInt(card.Guts2, 3);
    return state == kTravelled ? missing * near : state == kTravelledFar ? missing * far : 0;
}

// The rating's distance term: 100 at the best distance, 80 within the spread, one less for every
// full 5 m beyond it.
uint32_t DistanceTerm(uint32_t distance, uint32_t best, uint32_t spread)
{
    if (distance == best) return 100;
    // With best 1600 and spread 200, distances from 1400 to 1800 give 80, 2000 gives 80 - 200 / 5
    // = 40, and from 2200 on the term is 0.
    const uint32_t low = SubToZero(best, spread), high = best + spread;
    const uint32_t beyond = distance < low ? low - distance : distance > high ? distance - high : 0;
    return SubToZero(80, beyond / 5);
}

}  // namespace

// Fills the arrays runner by runner, then ranks, prices and scores the whole field. A field below
// kMinRunnersToRun returns its count with nothing prepared. The order inside the loop matters: the
// gate class reads the start quality and the rating reads the effective speed.
uint32_t RunnerField::PrepareRunnerField(const RaceDescriptor& descriptor)
{
    RunnerFieldData& d = D();
    if (d.RunnerCount < kMinRunnersToRun) return d.RunnerCount;
    AssignBrackets();
    AssignCarriedWeights(descriptor);
    // The gate class and the rating both read TravelStates, so the states have to be settled
    // before the loop.
    PrepareStates(descriptor);
    d.PlayerRunner = kNoRunner;
    uint32_t players = 0;
    for (uint32_t i = 0; i < d.RunnerCount; ++i) {
        d.EffectiveSpeeds[i] = uint8_t(ComputeEffectiveSpeed(i));
        d.DefaultStyles[i] = uint8_t(d.Cards[i].GetDefaultStyle());
        d.RunningStyles[i] = uint8_t(GetRunningStyle(i));
        d.StartQualities[i] = uint8_t(ComputeStartQuality(i));
        d.GateClasses[i] = uint8_t(ComputeGateClass(i));
        d.Ratings[i] = uint16_t(ComputeRating(i));
        if (d.Cards[i].HasFlag(kIsPlayerRunner)) {
            d.PlayerRunner = uint8_t(i);
            ++players;
        }
    }
    SortPredictedOrder();
    // Two of the player's horses: the better rated one is the player's runner.
    if (players > 1)
        for (uint32_t p = 0; p < d.RunnerCount; ++p)
            if (d.Cards[d.PredictedOrder[p]].HasFlag(kIsPlayerRunner)) {
                d.PlayerRunner = d.PredictedOrder[p];
                break;
            }
    // AdjustAbilityByJockey reads the win odds again later, so it depends on this step having run.
    g_RaceOdds.Bind(descriptor, *this);
    g_RaceOdds.ComputeSupports();
    ComputeAbilityScores(descriptor);
    return d.RunnerCount;
}

void RunnerField::AssignBrackets()
{
    // Eight brackets from the gate order, the brackets with one runner fewer first: the same
    // rule by which the results archive reads a finisher's bracket from its horse number.
    RunnerFieldData& d = D();
    for (uint32_t i = 0; i < d.RunnerCount; ++i) d.Brackets[i] = uint8_t(BracketOfHorseNumber(d.RunnerCount, i));
}

// Each percentage is truncated before the next applies, so the order of the steps affects the
// result. Speed 70, sex 1, over 2400 m: 1400 / 300 takes off 4, leaving 66; ailing makes it 59;
// experience 60 gives 98 percent, so 57.
uint32_t RunnerField::ComputeEffectiveSpeed(uint32_t runner)
{
    const RunnerCard& card = Card(runner);
    const RaceConditions& c = PreparedConditions();
    uint32_t v = card.Speed;
    if (card.Sex == 1) v = SubToZero(v, SubToZero(c.Distance, 1000) / 300);
    if (card.IsAiling()) v = v * 90 / 100;
    if ((c.CourseFlags & kCourseQuirk) && card.CourseQuirk) v = v * 95 / 100;
    // The course's direction bit selects which of the two dislike flags counts against the runner.
    if (card.HasFlag(c.CourseFlags & kCourseDirection ? kDislikesDirectionSet : kDislikesDirectionClear)) v = v * 95 / 100;
    return MaxUInt(v * (card.Experience / 20u + 95) / 100, 1);
}

// The second temperament raises the first with racing: a value of 2 after 15 starts adds 2, capped
// at 3. Gear is considered for the player's runners alone, and the jockey's adjustment comes last.
uint32_t RunnerField::ComputeStartQuality(uint32_t runner)
{
    const RunnerCard& card = Card(runner);
    uint32_t c = card.Temperament;
    if (card.Temperament2 > 0) c = MinUInt(c + card.Temperament2 * card.GetStartCount() / 15, 3);
    if (card.HasFlag(kIsPlayerRunner)) c = GearComposure(card, c);
    return AdjustByJockey(runner, c);
}

// Condenses experience, weight gap, fatigue, condition and travel into f, where higher is worse,
// then picks the class from the bands up to 16, up to 33 and above, mostly by a draw against the
// start quality.
uint32_t RunnerField::ComputeGateClass(uint32_t runner)
{
    const uint32_t i = ClampRunnerIndex(runner);
    const RunnerCard& card = D().Cards[i];
    const int32_t q = D().StartQualities[i];
    // Experience 50, a gap of 3, fatigue 30 and condition 90 give 5 + 6 + 10 - 90 + 105 = 36.
    int32_t f = int32_t((20 - card.Experience / 5u) / 2 + 2 * WeightGap(card) + card.Fatigue / 3u) - int32_t(card.Condition) + 105;
    // The floor at 0 comes before the travel term, so top condition cannot cancel the journey.
    f = MaxInt(f, 0) + int32_t(TravelTerm(card, D().TravelStates[i], 4, card.HasFlag(kTravelHardy) ? 7 : 12));
    const bool heavy = card.BodyWeight >= card.BaseBodyWeight + 6u;
    uint32_t cls;
    // Start quality 0 leads to class 4 on draws 0 to 8; quality 3 makes the bound 0, so class 3
    // results.
    if (f <= 16) cls = int32_t(RandomBelow(uint16_t(f))) < 9 - 3 * q ? 4 : 3;
    else if (f <= 33) cls = heavy ? 2 : int32_t(RandomBelow(6)) < 3 - q ? 0 : 2;
    else cls = heavy ? 1 : int32_t(RandomBelow(3)) < 3 - q ? 0 : 1;
    // Class 4 is excluded before the draw and so uses no random number. With a second temperament
    // of 1 and 10 starts, 30 draws in 100 move class 2 or 3 to 4, and class 0 or 1 to 2.
    if (card.Temperament2 > 0 && cls != 4 && RandomBelow(100) < card.Temperament2 * card.GetStartCount() * 3)
        cls = cls >= 2 ? 4 : 2;
    return cls;
}

uint32_t RunnerField::ComputeRating(uint32_t runner)
{
    static constexpr uint32_t kTurfTerm[3] = {30, 18, 0}, kDirtTerm[3] = {0, 18, 30};
    const uint32_t i = ClampRunnerIndex(runner);
    const RunnerCard& card = D().Cards[i];
    const RaceConditions& c = PreparedConditions();
    const uint32_t jockey = D().JockeyIds[i], aptitude = MinUInt(card.SurfaceAptitude, 2);
    uint32_t sum = DistanceTerm(c.Distance, card.BestDistance, card.DistanceSpread);
    sum += (c.TrackSurface ? kDirtTerm : kTurfTerm)[aptitude];
    sum += (GetJockeyAbility(jockey, 0) + GetJockeyAbility(jockey, 1) + GetJockeyAbility(jockey, 2)) / 3;
    // Adds nothing at condition 55 and 100 at condition 105.
    sum += 2 * card.Condition - 110;
    // Development counts above 40 only: 50 adds 3 * 20 = 60.
    sum += 3 * SubToZero(2 * card.Development, 80);
    sum += 4 * c.Going * card.BuildGrade;
    sum += 5 * D().EffectiveSpeeds[i];
    sum += card.Reputation + card.LastPrizeRating + card.ClassEarningsRating;
    const uint32_t penalty = 2 * WeightGap(card) + TravelTerm(card, D().TravelStates[i], 3, 8);
    return penalty < sum ? sum - penalty : sum;
}

// Sorts runner indices by falling rating with an exchange sort. Ties need not stay in runner
// order: ratings 5, 5, 9 give the order 2, 1, 0.
void RunnerField::SortPredictedOrder()
{
    RunnerFieldData& d = D();
    const uint32_t n = d.RunnerCount;
    for (uint32_t i = 0; i < n; ++i) d.PredictedOrder[i] = uint8_t(i);
    for (uint32_t i = 0; i + 1 < n; ++i)
        for (uint32_t j = i + 1; j < n; ++j)
            if (d.Ratings[d.PredictedOrder[i]] < d.Ratings[d.PredictedOrder[j]]) std::swap(d.PredictedOrder[i], d.PredictedOrder[j]);
    // The inverse of PredictedOrder: the rank of each runner, 0 for the favourite.
    for (uint32_t i = 0; i < n; ++i) d.PopularityRanks[d.PredictedOrder[i]] = uint8_t(i);
}

void RunnerField::ComputeAbilityScores(const RaceDescriptor& descriptor)
{
    static constexpr uint32_t kBuild[3] = {2, 1, 4}, kTurfLoss[3] = {0, 10, 30}, kDirtLoss[3] = {50, 15, 0};
    RunnerFieldData& d = D();
    const RaceConditions& c = PreparedConditions();
    for (uint32_t i = 0; i < d.RunnerCount; ++i) {
        const RunnerCard& card = d.Cards[i];
        // From 1 for health of 3 or more up to 4 for health 0; it multiplies the cost of extra
        // weight and of the going.
        const uint32_t weak = 4 - MinUInt(card.Health, 3);
        // Condition 100, development 50 and speed 65 give 10000 / 65 = 153; a weight gap of 5 then
        // takes off 4.
        uint32_t e = SubToZero((35 * card.Condition + 2 * card.Development * d.EffectiveSpeeds[i]) / 65, 4 * WeightGap(card) / 5);
        const uint32_t w0 = GetStandardWeight(card.Age, card.Sex), w = d.CarriedWeights[i];
        // Weight over the standard costs the health factor for each unit, while weight under it
        // gives back just 1.
        if (w > w0) e = SubToZero(e, (w - w0) * weak);
        else if (w < w0) e = MinUInt(e + w0 - w, kMaxAbilityScore);
        // Skill 6 softens the going: build type 2, health factor 2 and going 2 cost 64 / 3 = 21
        // without it and 48 / 3 = 16 with it.
        const uint32_t m = HasJockeySkill(d.JockeyIds[i], 6) ? 3 : 4;
        e = SubToZero(e, m * kBuild[MinUInt(card.BuildType, 2)] * weak * c.Going / 3);
        e = SubToZero(e, (c.TrackSurface ? kDirtLoss : kTurfLoss)[MinUInt(card.SurfaceAptitude, 2)]);
        const uint32_t state = d.TravelStates[i];
        e = SubToZero(e, state == kTravelled ? 3 : state == kTravelledFar ? (card.HasFlag(kTravelHardy) ? 6 : 10) : 0);
        e = ApplyTrainerPolicyBonus(i, e);
        e = ApplyShortRacePenalty(descriptor, i, e);
        d.AbilityScores[i] = uint16_t(MinUInt(e, kMaxAbilityScore));
    }
}

uint32_t RunnerField::ApplyTrainerPolicyBonus(uint32_t runner, uint32_t e)
{
    const RunnerCard& card = Card(runner);
    if (card.Trainer >= kTrainerCount) return e;
    const uint32_t distance = PreparedConditions().Distance;
    switch (GetTrainerPolicy(card.Trainer)) {
    case 1: return card.Sex == 1 ? e + 10 : e;
    case 2: return distance <= 1600 ? e + 10 : e;
    case 3: return card.Age == 4 ? e + 10 : e;
    case 4: return distance >= 2300 ? e + 10 : e;
    default: return e;
    }
}

uint32_t RunnerField::ApplyShortRacePenalty(const RaceDescriptor& descriptor, uint32_t runner, uint32_t e)
{
    const RunnerCard& card = Card(runner);
    const uint32_t distance = PreparedConditions().Distance;
    // Flexibility 2 and stamina 100 give 14 * 100 + 1000 = 2400. At 1600 m the shortfall is 800 /
    // 40 = 20, so a score of 200 loses 40 in open class and 50 below it.
    const uint32_t d = (20 - SubToZero(4 * card.Flexibility2, 2)) * card.Stamina + 1000;
    if (d <= distance) return e;
    return SubToZero(e, e * ((d - distance) / 40) / (descriptor.IsOpenClass() ? 100 : 80));
}

// Rewrites AbilityScores in place, so a second call would apply the bonuses and the riding factor
// twice. Each bonus point is worth 10.
void RunnerField::AdjustAbilityByJockey(const RaceDescriptor& descriptor)
{
    RunnerFieldData& d = D();
    const RaceConditions& c = PreparedConditions();
    for (uint32_t i = 0; i < d.RunnerCount; ++i) {
        const RunnerCard& card = d.Cards[i];
        const uint32_t jockey = d.JockeyIds[i];
        uint32_t bonus = 0;
        bonus += HasJockeySkill(jockey, 0) && card.Sex == 1;
        bonus += (HasJockeySkill(jockey, 1) && c.TrackSurface == 0) || (HasJockeySkill(jockey, 2) && c.TrackSurface == 1);
        if (c.Mode == kRaceModeGame) {
            bonus += HasJockeySkill(jockey, 3) && descriptor.IsTopGrade();
            bonus += HasJockeySkill(jockey, 4) && descriptor.IsTripleCrownLeg();
            bonus += HasJockeySkill(jockey, 5) && g_RaceOdds.GetWinOdds(i) >= 500;
        }
        bonus += HasJockeySkill(jockey, 11) && c.Distance >= 2300;
        uint32_t g = d.AbilityScores[i] + 10 * bonus;
        // The riding factor of the abilities the running style asks for.
        static constexpr uint8_t kMain[4] = {0, 1, 1, 2}, kOther[4] = {0, 0, 2, 2};
        const uint32_t style = d.RunningStyles[i] & 3;
        // The percentage lost to imperfect riding: both abilities at 100 give 400 / 50 = 8, so 8
        // percent is lost; at 200 each nothing is.
        const uint32_t f = SubToZero(16, (3 * GetJockeyAbility(jockey, kMain[style]) + GetJockeyAbility(jockey, kOther[style])) / 50);
        if (f > 0) g = SubToZero(g, g * f / 100);
        d.AbilityScores[i] = uint16_t(g);
    }
}
