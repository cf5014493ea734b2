/*
 * Works out the weight a horse carries from the rule number of its race. WeightTermsOf turns a
 * race code into the terms that the calculations share, and the two entry points at the end pick
 * the path by rule. Fixed, age and penalty weights need only the race and the horse, while a
 * handicap first rates each horse and then compares one rating with the field's mean. Ages in the
 * fixed and age weights are effective ages, but penalty increments and handicaps use the horse's
 * plain age.
 */
#include "race/weight_rules.h"

#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/utility.h"

namespace {

// The races whose four-year-olds carry 5, 4 or 3 kg less than the base weight.
constexpr uint16_t kFourYearOldLess5[] = {739, 828};
constexpr uint16_t kFourYearOldLess4[] = {762, 744, 1099, 649, 793};
constexpr uint16_t kFourYearOldLess3[] = {791, 747, 844, 928, 781, 860, 772, 911, 855, 846, 857};

template <size_t n>
bool Listed(const uint16_t (&list)[n], uint32_t race)
{
    for (uint16_t id : list)
        if (id == race) return true;
    return false;
}

// Works in signed numbers, so allowances that push a weight below zero still end at the low bound
// instead of wrapping.
uint32_t Clamp(int32_t w, uint32_t low, uint32_t high) { return uint32_t(MinInt(MaxInt(w, int32_t(low)), int32_t(high))); }

// The weight a penalty rule adds for main prize money e at age a.
uint32_t PenaltyIncrement(uint32_t rule, uint32_t horse, uint32_t e, uint32_t a)
{
    // x at age `at`, y at the age after, z at any other age.
    auto by = [a](uint32_t at, uint32_t x, uint32_t y, uint32_t z) { return a == at ? x : a == at + 1 ? y : z; };
    // Counts the whole steps of d above the threshold t. Rule 11 at age 5 has both at 1100, so
    // 3400 gives 2300 / 1100 = 2 kg, and 1100 or less gives none.
    auto over = [e](uint32_t t, uint32_t d) { return e > t ? (e - t) / d : 0; };
    const uint32_t best = GetRaceHorseBestClassOlder(horse);
    switch (rule) {
    case 4: return IsDomesticHorseId(horse) ? (best == 3 ? 2 : best == 2 ? 1 : 0) : 0;
    case 5: return IsDomesticHorseId(horse) ? best : 0;
    case 6: return e / 800;
    case 7: return e / 1200;
    case 8: return e / 1600;
    // The same earnings weigh less on an older horse: 5600 adds 5 kg at age 5, 4 kg at age 6 and 3
    // kg at any other age.
    case 9: return e / by(5, 1100, 1400, 1700);
    case 10: return e / by(5, 1600, 1900, 2200);
    case 11: return over(by(5, 1100, 2200, 3300), 1100);
    case 12: return over(by(5, 3000, 4000, 5000), 3000);
    case 13: return over(by(5, 3000, 4000, 5000), 5000);
    case 14: return e / by(4, 1600, 1900, 2200);
    case 15: return over(by(4, 1100, 2200, 3300), 1100);
    case 16: return over(by(4, 3000, 4000, 5000), 3000);
    case 17: return over(by(4, 3000, 4000, 5000), 5000);
    case 18: return e / by(4, 1100, 1400, 1700);
    default: return 0;
    }
}

uint32_t EffectiveAge(const RaceWeightTerms& race, uint32_t horse) { return GetRaceHorseAge(horse) + (race.nextYear ? 1 : 0); }
int IsFemale(uint32_t horse) { return GetRaceHorseSex(horse) != 0; }

// The sum of the ratings of the listed horses (ids below 10000).
uint32_t SumRatings(const RaceWeightTerms& race, const uint16_t* horses, uint32_t count)
{
    uint32_t sum = 0;
    for (uint32_t k = 0; k < count; ++k)
        if (horses[k] < kRaceHorseNone) sum += HandicapRating(race, horses[k]);
    return sum;
}

uint32_t RuleWeight(const RaceWeightTerms& race, uint32_t horse)
{
    if (race.rule == kWeightRuleFixed) return FixedWeight(race, EffectiveAge(race, horse), IsFemale(horse), 1);
    if (race.rule == kWeightRuleAge) return AgeWeight(race, EffectiveAge(race, horse), IsFemale(horse));
    if (race.rule >= kFirstPenaltyRule && race.rule <= kLastPenaltyRule) return PenaltyWeight(race, horse);
    // A handicap needs the whole field, so both entry points branch off before they get here with
    // that rule.
    return 0;
}

}  // namespace

RaceWeightTerms WeightTermsOf(uint16_t code)
{
    RaceWeightTerms t;
    const uint16_t id = IsRaceCodeValid(code) ? RaceCodeToIndex(code) : kRaceIdNone;
    // The untouched defaults leave race at 0xFFFF, which callers test before using any other term.
    if (id == kRaceIdNone) return t;
    t.race = id;
    t.rule = GetRaceWeightRule(id);
    t.baseWeight = GetRaceBaseWeight(id);
    // Period 5 and week 3 give 23.
    t.wi = GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code);
    t.kind = GetRaceCodeKind(code);
    t.ageCondition = GetRaceAgeCondition(id);
    t.grade = GetRaceGrade(id);
    t.open = IsRaceOpenClass(id);
    t.nextYear = IsRaceCodeBeforeNow(code);
    return t;
}

uint32_t GetStandardWeight(uint32_t age, uint32_t sex)
{
    const uint32_t w = age == 4 ? 55 : age == 5 ? 57 : 56;
    return sex == 1 ? w - 2 : w;
}

uint32_t AgeWeight(const RaceWeightTerms& race, uint32_t a, int female)
{
    const uint32_t wi = race.wi, kind = race.kind;
    // This start value stands for ages without a branch below, such as 7 and over.
    uint32_t w = 56;
    // A male three-year-old goes from 53 to 54 at week 47, or already at week 44 when the kind is
    // 0 or 1.
    if (a == 3) w = !female && ((wi >= 44 && kind <= 1) || wi >= 47) ? 54 : 53;
    else if (a == 4) w = 55;
    else if (a == 5) w = (wi >= 23 && kind == 2) || wi >= 24 ? 57 : 56;
    else if (a == 6) w = (wi >= 35 && kind == 2) || wi >= 36 ? 56 : 57;
    // Three-year-old females are left out because their 53 is already the minimum. A female of
    // five in week 24 gets 57 - 2 = 55.
    if (female && a > 3) w -= 2;
    return MaxUInt(w, 53);
}

uint32_t FixedWeight(const RaceWeightTerms& race, uint32_t a, int female, int ageFive)
{
    const uint32_t wi = race.wi, kind = race.kind;
    int32_t w = int32_t(race.baseWeight);
    if (a == 3) {
        // This is the only allowance a three-year-old female gets, as the cut of 2 further down
        // skips age 3.
        if (female && ((wi >= 44 && kind <= 1) || wi >= 47)) w -= 1;
    } else if (a == 4) {
        // The first match wins, and the allowance by age condition applies only to unlisted races.
        // A base of 58 in race 739 gives 53, or 51 for a female.
        if (Listed(kFourYearOldLess5, race.race)) w -= 5;
        else if (Listed(kFourYearOldLess4, race.race)) w -= 4;
        else if (Listed(kFourYearOldLess3, race.race)) w -= 3;
        else if (race.ageCondition == 2 && wi >= 20) w -= 2;
    } else if (a == 5) {
        // Only penalty rules pass ageFive as 0 and so give five-year-olds this kilogram, up to
        // week 23 for kinds 0 and 1 and up to week 19 for the others.
        if (!ageFive && ((wi <= 23 && kind <= 1) || wi <= 19)) w -= 1;
    } else if (a >= 7) {
        if (!race.open) w -= 1;
    }
    if (female && a != 3) w -= 2;
    return Clamp(w, kMinCarriedWeight, kMaxCarriedWeight);
}

uint32_t PenaltyWeight(const RaceWeightTerms& race, uint32_t horse)
{
    // In a race that is not open, rules 4 to 18 behave like rule 3: the age weight alone, with no
    // increment for prize money.
    if (!race.open || race.rule == kFirstPenaltyRule)
        return MinUInt(AgeWeight(race, EffectiveAge(race, horse), IsFemale(horse)), kMaxCarriedWeight);
    uint32_t w = FixedWeight(race, EffectiveAge(race, horse), IsFemale(horse), 0);
    // Horses of local tracks keep the fixed weight. For others, a six-year-old male at base 55
    // under rule 6 with earnings of 2500 carries 55 + 3 = 58.
    if (!IsLocalTrackHorseId(horse))
        w += PenaltyIncrement(race.rule, horse, GetRaceHorseClassEarnings(horse), GetRaceHorseAge(horse));
    return MinUInt(w, kMaxCarriedWeight);
}

uint32_t HandicapRating(const RaceWeightTerms& race, uint32_t horse)
{
    // The bonus by the finish in the last race (first, second, third, worse) when this race's
    // grade is lower than, equal to or higher than that race's.
    static constexpr uint32_t kBonus[3][4] = {{100, 50, 25, 10}, {40, 20, 10, 0}, {20, 10, 0, 0}};
    // Earnings give at most 300 points and ability at most 100, with speed counting double.
    // Earnings of 12000, stamina 45 and speed 60 give 120 + 55 = 175.
    uint32_t r = MinUInt(300, GetRaceHorseCurrentClassEarnings(horse) / 100) +
                 MinUInt(100, (GetRaceHorseStamina(horse) + 2 * GetRaceHorseSpeed(horse)) / 3);
    const uint16_t last = uint16_t(GetRaceHorseLastRace(horse));
    if (IsRaceCodeValid(last)) {
        const uint32_t place = FindResultPlace(last, horse, SubToZero(GetRaceHorseAge(horse), GetRaceCodeAge(last)));
        const uint32_t lastGrade = GetRaceGrade(RaceCodeToIndex(last));
        const uint32_t row = race.grade < lastGrade ? 0 : race.grade == lastGrade ? 1 : 2;
        // Places from fourth on share the last column. The horse rated 175 that won a race of
        // equal grade reaches 215.
        r += kBonus[row][MinUInt(place, 3)];
    }
    return r;
}

uint32_t HandicapWeight(const RaceWeightTerms& race, uint32_t horse, uint32_t r, uint32_t sum, uint32_t count)
{
    const uint32_t m = sum / MaxUInt(count, 1);
    // The step grows with the mean, so rating gaps count relative to the field: a mean of 180
    // gives 20 in an open race and 12 in others. The floor of 1 prevents a division by zero in
    // weak fields.
    const uint32_t step = MaxUInt(race.open ? m / 9 : m / 15, 1);
    // The ratings are unsigned, so the smaller is always taken from the larger. With 215 against
    // 180, an open race gives 55 + 35 / 20 = 56.
    int32_t w = r > m ? 55 + int32_t((r - m) / step) : 55 - int32_t((m - r) / step);
    // The top weight is applied before the allowances, so a female in an open race can carry at
    // most 62.
    w = MinInt(w, int32_t(race.open ? kOpenHandicapTopWeight : kHandicapTopWeight));
    if (GetRaceHorseAge(horse) == 4) w -= 1;
    if (IsFemale(horse)) w -= 2;
    if (!race.open) w -= 1;
    return uint32_t(MaxInt(w, int32_t(kMinCarriedWeight)));
}

uint32_t ComputeRaceWeight(uint32_t slot, uint16_t code, uint32_t horse, const uint16_t* list, uint32_t count)
{
    const RaceWeightTerms race = WeightTermsOf(code);
    if (race.race == kRaceIdNone) return 0;
    if (race.rule != kWeightRuleHandicap) return RuleWeight(race, horse);
    uint16_t entered[kRaceEntryPlaces];
    // Without a list, the field is read from the entry slot, and count is replaced to match it.
    if (!list) {
        count = GetRaceEntryList(slot, entered, nullptr);
        list = entered;
    }
    return HandicapWeight(race, horse, HandicapRating(race, horse), SumRatings(race, list, count), count);
}

void ComputeRaceWeights(uint16_t code, const uint16_t* horses, uint32_t count, uint8_t* weights)
{
    const RaceWeightTerms race = WeightTermsOf(code);
    if (race.race == kRaceIdNone || race.rule > kLastPenaltyRule) {
        for (uint32_t k = 0; k < count; ++k) weights[k] = 0;
        return;
    }
    if (race.rule != kWeightRuleHandicap) {
        // The rules cap their weights at 79 or below, so the value fits a byte.
        for (uint32_t k = 0; k < count; ++k) weights[k] = uint8_t(RuleWeight(race, horses[k]));
        return;
    }
    // Each rating once: a field's weights all stand on the same sum.
    uint32_t ratings[kRaceEntryPlaces] = {}, sum = 0;
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t r = HandicapRating(race, horses[k]);
        // Ratings past the buffer still enter the sum here; the second loop computes them again
        // instead of reading beyond the array.
        if (k < kRaceEntryPlaces) ratings[k] = r;
        if (horses[k] < kRaceHorseNone) sum += r;
    }
    for (uint32_t k = 0; k < count; ++k) {
        const uint32_t r = k < kRaceEntryPlaces ? ratings[k] : HandicapRating(race, horses[k]);
        weights[k] = uint8_t(HandicapWeight(race, horses[k], r, sum, count));
    }
}
