/*
 * Turns a horse's table records into the card a race runs on, and keeps the card's values in range
 * and its packed words consistent. FillFromHorse reads the tables and passes what it finds through
 * the setters, which share four small range helpers and answer whether the value fitted. It
 * ignores those answers, so a bad table value is corrected silently. Order matters there: the age
 * is set before the youth allowance is worked out, and health and the first quirk before the one
 * is lowered for the other. The readers at the end only derive text, a style or sprite groups from
 * a filled card.
 */
#include "race/runner_card.h"

#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "framework/utility.h"

namespace {

// A value within low..high stored as it is, any other clamped to the nearer end.
template <typename T>
bool Clamped(T& field, uint32_t v, uint32_t low, uint32_t high)
{
    // The choice is made on all 32 bits before the cast narrows the value: 300 for a limit of 100
    // is stored as 100, not as its low byte 44. A negative number passed in arrives as a huge one
    // and so ends at the high limit.
    field = T(v < low ? low : v > high ? high : v);
    return v >= low && v <= high;
}
// A value up to max stored as it is, any other replaced by 0.
template <typename T>
bool OrZero(T& field, uint32_t v, uint32_t max)
{
    // Compared before narrowing, so 257 with a maximum of 3 gives 0 and not its low byte 1.
    field = T(v <= max ? v : 0);
    return v <= max;
}
// The low byte of any value, fitting when it is at most max.
bool LowByte(uint8_t& field, uint32_t v, uint32_t max)
{
    // Nothing is corrected here, so a field set this way may hold more than max: with a maximum of
    // 222, 223 is stored as 223 and 256 as 0, both answered false.
    field = uint8_t(v);
    return v <= max;
}
// A body weight clamped to 370..610 and made even.
bool EvenWeight(uint16_t& field, uint32_t v)
{
    const bool fits = Clamped(field, v, 370, 610);
    // Both limits are even, so clearing the lowest bit cannot leave the range. The answer was
    // taken before this step: 455 is stored as 454 and still counts as fitting.
    field &= uint16_t(~1u);
    return fits;
}
// Sets one field of a packed word. A value above max clears the field instead of leaving the old
// one, and max itself must fit in the mask's bits, as 12 does in four.
bool CardWord(uint32_t& word, uint32_t mask, uint32_t v, uint32_t max)
{
    SetBits(&word, v <= max ? v : 0, mask);
    return v <= max;
}

}  // namespace

uint32_t MapSilksPattern0(uint32_t design)
{
    // Several designs share a pattern, so the design cannot be read back from the card. The
    // entries must stay within 0..10, since SetSilksPattern stores anything larger as 0.
    static constexpr uint8_t kMap[21] = {0, 2, 8, 8, 3, 3, 3, 5, 9, 10, 2, 6, 7, 4, 4, 4, 1, 1, 1, 1, 1};
    return design < 21 ? kMap[design] : 0;
}

uint32_t MapSilksPattern1(uint32_t design)
{
    // Not the first table less one entry: design 5 gives 9 here and 3 there, so the two cannot be
    // merged.
    static constexpr uint8_t kMap[20] = {0, 2, 8, 8, 3, 9, 10, 5, 2, 8, 6, 7, 4, 4, 4, 1, 1, 1, 1, 1};
    return design < 20 ? kMap[design] : 0;
}

// ---- Setters ------------------------------------------------------------------------------------

bool RunnerCard::SetHorseName(const char* name)
{
    const uint32_t n = StrLen(name);
    // The length is tested first because the copy is given no size: 28 bytes and the closing zero
    // just fill the array. A longer name is dropped, not cut, and the earlier name goes with it.
    if (n == 0 || n > kRunnerNameBytes) {
        HorseName[0] = '\0';
        return false;
    }
    StrCopy(HorseName, name);
    return true;
}

// Clamped fields move to the nearer limit and the others fall back to 0: speed 120 becomes 100,
// but temperament 4 becomes 0, not 3.
bool RunnerCard::SetAge(uint32_t v) { return Clamped(Age, v, 3, 8); }
bool RunnerCard::SetSex(uint32_t v) { return OrZero(Sex, v, 2); }
bool RunnerCard::SetSpeed(uint32_t v) { return Clamped(Speed, v, 1, 100); }
bool RunnerCard::SetStamina(uint32_t v) { return Clamped(Stamina, v, 0, 100); }
bool RunnerCard::SetTemperament(uint32_t v) { return OrZero(Temperament, v, 3); }
bool RunnerCard::SetHealth(uint32_t v) { return OrZero(Health, v, 3); }
bool RunnerCard::SetFlexibility(uint32_t v) { return OrZero(Flexibility, v, 3); }
bool RunnerCard::SetFlexibility2(uint32_t v) { return OrZero(Flexibility2, v, 3); }
bool RunnerCard::SetGuts(uint32_t v) { return OrZero(Guts, v, 3); }
bool RunnerCard::SetTemperament2(uint32_t v) { return OrZero(Temperament2, v, 3); }
bool RunnerCard::SetSurfaceAptitude(uint32_t v) { return OrZero(SurfaceAptitude, v, 2); }
bool RunnerCard::SetCoatGroup(uint32_t v) { return OrZero(CoatGroup, v, 4); }
bool RunnerCard::SetOriginMark(uint32_t v) { return OrZero(OriginMark, v, 3); }
bool RunnerCard::SetGuts2(uint32_t v) { return OrZero(Guts2, v, 3); }

bool RunnerCard::SetCourseQuirk(uint32_t v)
{
    CourseQuirk = v != 0;
    // A value of 2 is stored as 1 yet answered false.
    return v <= 1;
}

bool RunnerCard::SetDevelopment(uint32_t v) { return Clamped(Development, v, 0, 100); }
bool RunnerCard::SetCondition(uint32_t v) { return Clamped(Condition, v, 55, 105); }
bool RunnerCard::SetExperience(uint32_t v) { return Clamped(Experience, v, 0, 100); }
bool RunnerCard::SetFatigue(uint32_t v) { return Clamped(Fatigue, v, 0, 100); }
bool RunnerCard::SetBuildType(uint32_t v) { return OrZero(BuildType, v, 2); }
bool RunnerCard::SetQuirk1(uint32_t v) { return OrZero(Quirk1, v, 2); }
bool RunnerCard::SetQuirk2(uint32_t v) { return OrZero(Quirk2, v, 2); }
bool RunnerCard::SetQuirk3(uint32_t v) { return OrZero(Quirk3, v, 2); }
bool RunnerCard::SetReputation(uint32_t v) { return Clamped(Reputation, v, 0, 100); }

bool RunnerCard::SetRunnerFlag(uint8_t flag, uint32_t on)
{
    // Only the bits of flag change. Any non-zero value of on sets them.
    RunnerFlags = uint8_t(on ? RunnerFlags | flag : RunnerFlags & ~flag);
    return true;
}

bool RunnerCard::SetBuildGrade(uint32_t v) { return LowByte(BuildGrade, v, 3); }
bool RunnerCard::SetTrainer(uint32_t v) { return LowByte(Trainer, v, 222); }
bool RunnerCard::SetClassEarningsRating(uint32_t v) { return LowByte(ClassEarningsRating, v, 200); }
bool RunnerCard::SetLastPrizeRating(uint32_t v) { return LowByte(LastPrizeRating, v, 200); }

bool RunnerCard::SetBestDistance(uint32_t v) { return Clamped(BestDistance, v, 1000, 3000); }
bool RunnerCard::SetDistanceSpread(uint32_t v) { return Clamped(DistanceSpread, v, 0, 600); }

bool RunnerCard::SetBodyWeight(uint32_t v) { return EvenWeight(BodyWeight, v); }
bool RunnerCard::SetBaseBodyWeight(uint32_t v) { return EvenWeight(BaseBodyWeight, v); }

// A wrong k stops before the word is touched, while a wrong colour for a valid k clears that
// colour. Both answer false.
bool RunnerCard::SetGearColour(uint32_t k, uint32_t v) { return k >= 1 && k <= 3 && CardWord(GearWord, kGearColourMasks[k - 1], v, 8); }
bool RunnerCard::SetGearOn(uint32_t on) { return CardWord(GearWord, kGearOnMask, on != 0, 1); }
bool RunnerCard::SetLegMarking(uint32_t leg, uint32_t on) { return leg < 4 && CardWord(GearWord, kLegMarkingMasks[leg], on != 0, 1); }
bool RunnerCard::SetFaceMarkingGroup(uint32_t v) { return CardWord(GearWord, kFaceMarkingGroupMask, v, 4); }

bool RunnerCard::SetStartCount(uint32_t v)
{
    // Capped instead of going through CardWord, which would turn 300 starts into 0. Here they
    // become 255, the most the eight bits hold.
    SetBits(&GearWord, MinUInt(v, 255), kStartCountMask);
    return v <= 255;
}

bool RunnerCard::SetAiling(uint32_t on) { return CardWord(GearWord, kAilingMask, on != 0, 1); }
bool RunnerCard::SetSilksColour(uint32_t k, uint32_t v) { return k < 4 && CardWord(SilksWord, kSilksColourMasks[k], v, 12); }
bool RunnerCard::SetSilksPattern(uint32_t k, uint32_t v) { return k < 2 && CardWord(SilksWord, kSilksPatternMasks[k], v, 10); }

// 0 is the answer both for a colour not set and for a k outside 1..3.
uint32_t RunnerCard::GetGearColour(uint32_t k) const { return k >= 1 && k <= 3 ? GetBits(GearWord, kGearColourMasks[k - 1]) : 0; }
uint32_t RunnerCard::IsGearOn() const { return GetBits(GearWord, kGearOnMask); }
uint32_t RunnerCard::HasLegMarking(uint32_t leg) const { return leg < 4 ? GetBits(GearWord, kLegMarkingMasks[leg]) : 0; }
uint32_t RunnerCard::GetFaceMarkingGroup() const { return GetBits(GearWord, kFaceMarkingGroupMask); }
uint32_t RunnerCard::GetStartCount() const { return GetBits(GearWord, kStartCountMask); }
uint32_t RunnerCard::IsAiling() const { return GetBits(GearWord, kAilingMask); }
uint32_t RunnerCard::GetSilksColour(uint32_t k) const { return k < 4 ? GetBits(SilksWord, kSilksColourMasks[k]) : 0; }
uint32_t RunnerCard::GetSilksPattern(uint32_t k) const { return k < 2 ? GetBits(SilksWord, kSilksPatternMasks[k]) : 0; }

// ---- From the horse tables ------------------------------------------------------------------------

uint32_t YouthAllowance(uint32_t age, uint32_t month)
{
    if (age >= 5) return 0;
    // Multiplying before halving keeps the precision: in month 4 a four-year-old loses 3 * 7 / 2 =
    // 10 and a three-year-old 28.
    return 3 * SubToZero(11, month) / 2 + (age == 3 ? 18 : 0);
}

uint32_t ClassEarningsRatingOf(uint32_t horse)
{
    const uint32_t earnings = GetRaceHorseCurrentClassEarnings(horse);
    // These ids reach the top rating at half the earnings: 5000 gives 100 here and 50 below. Both
    // caps lead to at most 200.
    if (horse >= 2900 && horse < kFirstShortRaceHorse) return MinUInt(earnings, 10000) / 50;
    return MinUInt(earnings, 20000) / 100;
}

uint32_t LastPrizeRatingOf(uint32_t horse)
{
    const uint16_t last = uint16_t(GetRaceHorseLastRace(horse));
    if (!IsRaceCodeValid(last)) return 0;
    const uint32_t place = FindResultPlace(last, horse, SubToZero(GetRaceHorseAge(horse), GetRaceCodeAge(last)));
    // Places count from 0, so the first five earn a rating. The test also protects the unsigned 5
    // - place, which would wrap from place 6 on.
    if (place > 4) return 0;
    const uint16_t id = RaceCodeToIndex(last);
    // The prize at index 0 is used whatever the place, which only sets the weight: 4000 at place 1
    // gives 4000 * 4 / 500 = 32, or 64 overseas. The most is 100, or 200 overseas.
    return MinUInt(GetRacePrize(id, 0), 10000) * (5 - place) / (IsRaceOverseas(id) ? 250 : 500);
}

// Both branches write the same fields, so a card filled again keeps nothing of its former horse. A
// new field needs a value in each branch.
void RunnerCard::FillFromHorse(uint32_t horse)
{
    if (horse >= kRaceHorseNone) return;
    SetAge(GetRaceHorseAge(horse));
    SetHorseName(GetRaceHorseName(horse, 0));
    SetSex(GetRaceHorseSex(horse));
    SetSpeed(GetRaceHorseSpeed(horse));
    SetStamina(GetRaceHorseStamina(horse));
    SetBestDistance(GetRaceHorseBestDistance(horse));
    SetDistanceSpread(GetRaceHorseDistanceSpread(horse));
    SetTemperament(GetRaceHorseTemperament(horse));
    SetHealth(GetRaceHorseHealth(horse));
    SetFlexibility(GetRaceHorseFlexibility(horse));
    SetFlexibility2(GetRaceHorseFlexibility2(horse));
    SetGuts(GetRaceHorseGuts(horse));
    SetTemperament2(GetRaceHorseTemperament2(horse));
    SetGuts2(GetRaceHorseGuts2(horse));
    SetSurfaceAptitude(GetRaceHorseSurfaceAptitude(horse));
    SetCoatGroup(GetRaceHorseCoatGroup(horse));
    SetOriginMark(GetRaceHorseOriginMark(horse));
    // The numbers cross over: special flag 2 feeds the first direction bit and special flag 1 the
    // second.
    SetRunnerFlag(kDislikesDirectionSet, GetRaceHorseSpecialFlag2(horse));
    SetRunnerFlag(kDislikesDirectionClear, GetRaceHorseSpecialFlag1(horse));
    SetCourseQuirk(GetRaceHorseHeritableFlag(horse));
    SetRunnerFlag(kIsPlayerRunner, IsPlayerHorse(horse));
    SetStartCount(GetRaceHorseStartCount(horse));

    // Uses the card's age, already clamped: a horse of 2 counts as 3 and gets the extra 18.
    const uint32_t youth = YouthAllowance(Age, GetCurrentMonth());
    if (IsDetailedHorseId(horse)) {
        // The difference has to stop at 0. Below that an unsigned value would wrap and be clamped
        // to 100, making the least developed horse a complete one.
        SetDevelopment(SubToZero(GetRaceHorseDevelopment(horse), youth));
        SetBodyWeight(GetRaceHorseWeight(horse));
        SetBaseBodyWeight(GetRaceHorseBaseWeight(horse));
        SetExperience(GetRaceHorseExperienceLevel(horse));
        SetCondition(GetRaceHorseCondition(horse));
        SetFatigue(GetRaceHorseFatigue(horse));
        SetRunnerFlag(kTravelHardy, HasRaceHorseRacedAbroad(horse));
        SetBuildType(GetRaceHorseBuildType(horse));
        SetQuirk1(GetRaceHorseQuirk1(horse));
        SetQuirk2(GetRaceHorseQuirk2(horse));
        SetQuirk3(GetRaceHorseQuirk3(horse));
        SetReputation(GetRaceHorseReputation(horse));
        SetAiling(IsRaceHorseAiling(horse));
        // Works on the card's copy, so filling again does not lower it twice. Without the test on
        // Health, 0 would wrap to 255.
        if (Quirk1 == 2 && Health > 0) --Health;
    } else {
        // A short-table horse keeps none of these: they are drawn, in this order.
        const uint32_t w = GetRaceHorseWeight(horse) + 8 - 2 * RandomBelow(9);
        // The draw shifts the table weight by -8 to +8 in steps of 2. One draw serves both
        // weights, so the runner starts at its base weight.
        SetBodyWeight(w);
        SetBaseBodyWeight(w);
        // 70..94 before the allowance; for a three-year-old in month 4 that leaves 42..66.
        SetDevelopment(SubToZero(RandomBelow(25) + 70u, youth));
        // The ranges drawn here and below, experience 30..79, condition 80..99 and fatigue 5..34,
        // lie inside the setters' limits, so clamping does not distort them.
        SetExperience(RandomBelow(50) + 30u);
        SetCondition(RandomBelow(20) + 80u);
        SetFatigue(RandomBelow(30) + 5u);
        SetRunnerFlag(kTravelHardy, 0);
        SetBuildType(RandomBelow(3));
        SetQuirk1(0);
        SetQuirk2(0);
        SetQuirk3(0);
        SetReputation(0);
        SetAiling(0);
    }

    SetFaceMarkingGroup(GetRaceHorseFaceMarkingGroup(horse));
    for (uint32_t leg = 0; leg < 4; ++leg) SetLegMarking(leg, HasRaceHorseLegMarking(horse, leg));
    SetGearColour(1, GetRaceHorseGearColour1(horse));
    SetGearColour(2, GetRaceHorseGearColour2(horse));
    SetGearColour(3, GetRaceHorseGearColour3(horse));
    SetGearOn(GetRaceHorseGearFlag(horse));
    const uint32_t owner = GetRaceHorseOwner(horse);
    SetSilksColour(2, GetOwnerSilksColour2(owner));
    SetSilksColour(3, GetOwnerSilksColour3(owner));
    SetSilksColour(0, GetOwnerSilksColour0(owner));
    SetSilksColour(1, GetOwnerSilksColour1(owner));
    // The design must be mapped first: a raw design of 15 would exceed the card's limit of 10 and
    // be stored as 0.
    SetSilksPattern(0, MapSilksPattern0(GetOwnerSilksPattern0(owner)));
    SetSilksPattern(1, MapSilksPattern1(GetOwnerSilksPattern1(owner)));
    // The setters for the two ratings do not clamp, so the limit of 200 rests on the caps inside
    // these functions.
    SetClassEarningsRating(ClassEarningsRatingOf(horse));
    SetLastPrizeRating(LastPrizeRatingOf(horse));
    SetBuildGrade(GetRaceHorseBuildGrade(horse));
    SetTrainer(GetRaceHorseTrainer(horse));
}

// ---- Readers ------------------------------------------------------------------------------------------

const char* RunnerCard::GetMarkedName() const
{
    // Room for two bytes of glyph, the longest name and the closing zero. The next call on any
    // card overwrites the text, so copy it before asking for another.
    static char buffer[2 + kRunnerNameBytes + 1];
    FormatToBuffer(buffer, sizeof buffer, "%s%s", GetConditionMarkGlyph(int32_t(OriginMark)), HorseName);
    return buffer;
}

// BuildType is drawn anew for a short-table horse, so its style can change from one fill to the
// next.
uint32_t RunnerCard::GetDefaultStyle() const { return RunningStyleOf(Temperament, Flexibility2, Guts, BuildType); }

uint32_t RunnerCard::GetPattern0SpriteGroup() const
{
    static constexpr uint8_t kGroups[11] = {0, 1, 2, 2, 4, 3, 5, 4, 2, 4, 4};
    const uint32_t p = GetSilksPattern(0);
    // The pattern's four bits can hold up to 15, beyond the table's end, if the word is written
    // without the setter.
    return p < 11 ? kGroups[p] : 0;
}

uint32_t RunnerCard::GetPattern1SpriteGroup() const
{
    // Differs from the first table only for patterns 9 and 10, which are in group 2 here and 4
    // there.
    static constexpr uint8_t kGroups[11] = {0, 1, 2, 2, 4, 3, 5, 4, 2, 2, 2};
    const uint32_t p = GetSilksPattern(1);
    return p < 11 ? kGroups[p] : 0;
}
