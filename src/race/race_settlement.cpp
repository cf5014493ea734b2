/*
 * Carries a finished race into the lasting game data. The finishing order in the context leads
 * from a place to its runner and from there to the horse, and each place is settled in turn:
 * result entry, prize, class, horse, jockey, trainer, breeder and owner. Injuries, reputations,
 * records and honours follow once the whole field is done, because they read what the places have
 * changed. Several steps walk a horse's history and expect this race to be in it already, so the
 * result entry is written first. The random draws come in a fixed order, so moving a step changes
 * the outcomes after it.
 */
#include "race/race_settlement.h"

#include "database/big_races.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/jockeys.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "race/next_race.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_odds.h"
#include "race/race_outcome.h"
#include "race/race_records.h"
#include "race_view/race_debriefs.h"

namespace {

// Race grades.
constexpr uint32_t kGradeNewcomer = 0, kGradeMaiden = 1, kGradeOpen = 5;
// Horse classes.
constexpr uint32_t kClassNewcomer = 0, kClassRacedNewcomer = 1, kClassMaiden = 2;

const RaceConditions& Conditions() { return RaceDescriptor::conditions; }
uint16_t RaceId() { return Conditions().RaceIndex; }

// The races of the horse newest first, this one included (its result is written): the jockey
// who rode the second one, 400 when there is none.
uint32_t PreviousRideJockey(uint32_t horse)
{
    // Stays at kResultJockeyNone for a horse on its first start. That differs from the rider's own
    // number, so TrainJockeySkills counts a first start as a change of jockey.
    uint32_t jockey = kResultJockeyNone, seen = 0;
    WalkHorseHistory(horse, 2, [&](uint32_t, uint16_t code, uint32_t place, uint32_t yearsAgo) {
        if (seen++ == 1) jockey = GetResultJockey(code, place, yearsAgo);
        return 0;
    });
    return jockey;
}

uint32_t RaiseTo(uint32_t value, uint32_t at_least) { return value > at_least ? value : at_least; }

// ---- The horse ---------------------------------------------------------------------------------------

// Condition 55..105 by its trend: falling, steady, rising, at its peak.
void ApplyCondition(uint32_t horse)
{
    const uint32_t c = GetRaceHorseCondition(horse);
    // A horse above 100 may climb to 105, while one at 100 or below stops at 100 in this race: 98
    // with a gain of 4 ends at 100, 101 with the same gain at 105.
    const uint32_t cap = c > 100 ? 105 : 100;
    uint32_t gain = 0;
    switch (GetRaceHorseConditionTrend(horse)) {
    case 0: {
        // Loses 1 to 4, or 2 to 5 below condition 75.
        const uint32_t loss = RandomBelow(4) + 1u + (c < 75 ? 1u : 0u);
        // Compares before subtracting so the result cannot fall below 55: condition 57 with a loss
        // of 3 fails the test and becomes 55.
        SetRaceHorseCondition(horse, c > 55 + loss ? c - loss : 55);
        return;
    }
    case 1: {
        // The sum of two draws gives 0 to 4, with 2 the likeliest.
        const uint32_t a = RandomBelow(3);
        gain = a + RandomBelow(3);
        break;
    }
    case 2: {
        const uint32_t t = GetRaceHorseTemperament2(horse);
        // Below 75 the second temperament widens the draw downwards: 0 gives a gain of 3 or 4, 3
        // gives 0 to 4. From 75 on the gain is 0 to 3.
        gain = c < 75 ? RandomBelow(uint16_t(t + 2)) + 3u - t : RandomBelow(4);
        break;
    }
    default:
        return;
    }
    SetRaceHorseCondition(horse, MinUInt(c + gain, cap));
}

// Weight codes of 2 kg: the lighter the horse already is against its base, the less it loses.
void ApplyBodyWeight(uint32_t horse, uint32_t grade)
{
    // Positive when the horse is lighter than its base; signed, because a heavier horse gives a
    // negative value and then takes the larger losses.
    const int32_t below = int32_t(GetRaceHorseBaseWeightCode(horse)) - int32_t(GetRaceHorseWeightCode(horse));
    if (below >= 40) return;
    uint32_t loss;
    if (below < 30)
        loss = grade == kGradeMaiden ? RandomBelow(2) + 2u : RandomBelow(4) + 4u;
    else
        loss = RandomBelow(2);
    // Halves the loss, rounding up, to get weight codes: a loss of 5 takes off 3 codes and a loss
    // of 1 still takes off one.
    SubRaceHorseWeightCode(horse, (loss + 1) / 2);
}

// The growth reserve before the race, returned; development up while reserve was left, else down.
uint32_t ApplyGrowth(uint32_t horse)
{
    // Read before the subtraction below, so a race that uses up the last of the reserve still
    // raises development; the decline begins with the next one.
    const uint32_t reserve = GetRaceHorseGrowthReserve(horse);
    const uint32_t type = GetRaceHorseGrowthType(horse);
    uint32_t amount = type == 1 ? 2u : type == 0 ? RandomBelow(2) + 3u : RandomBelow(2) + 1u;
    SubRaceHorseGrowthReserve(horse, amount);
    // Growth type 1 may develop by 3 while paying just 2 from the reserve, since this extra point
    // is drawn after the reserve has been charged.
    if (type == 1) amount += RandomBelow(2);
    if (reserve > 0)
        AddRaceHorseDevelopment(horse, amount);
    else
        SubRaceHorseDevelopment(horse, amount);
    return reserve;
}

// Experience gain and level step by the second temperament (rows) for a win, a second or third
// place and any other place.
constexpr uint8_t kExperienceGain[4][3] = {{6, 5, 5}, {7, 6, 5}, {8, 7, 6}, {8, 8, 7}};
// Each step is larger than the matching gain, so a level that lags behind the experience catches
// up with racing.
constexpr uint8_t kExperienceStep[4][3] = {{10, 9, 8}, {9, 8, 7}, {8, 7, 6}, {7, 6, 5}};

// Here k is the place capped at 3, so 0 is a win, 1 and 2 the next places and 3 the rest.
void ApplyExperience(uint32_t horse, uint32_t k, const RunnerCard& card)
{
    const uint32_t t = MinUInt(GetRaceHorseTemperament2(horse), 3), column = k == 0 ? 0 : k <= 2 ? 1 : 2;
    uint32_t gain = kExperienceGain[t][column], step = kExperienceStep[t][column];
    // Blinkers and hoods (gear colours 1 and 3, or the gear on) take some of it; a bandage alone
    // (gear colour 2) does not.
    if (card.GetGearColour(1) != 0 || card.GetGearColour(3) != 0 || card.IsGearOn()) --gain, --step;
    // The experience after the gain caps the level. For a win with second temperament 0 and no
    // gear, experience 50 becomes 56: a level of 44 rises to 54, while a level of 50 stops at 56
    // instead of 60.
    const uint32_t experience = AddRaceHorseExperience(horse, gain);
    SetRaceHorseExperienceLevel(horse, MinUInt(GetRaceHorseExperienceLevel(horse) + step, experience));
}

// Fatigue by the race's weight: young or low races tire least, the older horses' open and graded
// races most; the second guts narrows and lowers the draw.
void ApplyFatigue(uint32_t horse, const RaceDescriptor& d)
{
    // The clamp to 3 keeps the spread below at 2 or more, so the draw always has a range.
    const uint32_t g2 = MinUInt(GetRaceHorseGuts2(horse), 3), grade = d.GetGrade();
    const bool young = d.IsYoungestAge() != 0;
    uint32_t spread, base;
    if (grade <= 2 || (grade == kGradeOpen && young))
        spread = 8, base = 15;
    else if (grade <= 4 || (d.IsGraded() && young))
        spread = 10, base = 19;
    else
        spread = 12, base = 21;
    // For an older horse in a graded race, second guts 0 gives 21 to 32 and second guts 3 gives 18
    // to 23.
    AddRaceHorseFatigue(horse, RandomBelow(uint16_t(spread - 2 * g2)) + base - g2);
}

// ---- The persons ---------------------------------------------------------------------------------------

// What a race adds to the friendship of the player's jockey or trainer: a little for a place, more
// for a win the higher its grade; twice abroad.
uint32_t FriendshipGain(const RaceDescriptor& d, uint32_t place)
{
    // A win brings 5 to 8 in a top grade race, 3 or 4 in another graded race and 1 otherwise; a
    // place brings 0 or 1. The doubling comes last, so a top grade win abroad brings 10 to 16.
    uint32_t f;
    if (place > 0)
        f = RandomBelow(2);
    else if (d.IsTopGrade())
        f = RandomBelow(4) + 5u;
    else if (d.IsGraded())
        f = RandomBelow(2) + 3u;
    else
        f = 1;
    return f * (d.IsOverseas() ? 2 : 1);
}

// The ability the running-style class grows: 0 the start, 1 the middle, 2 the finish.
uint32_t GrownAbility(uint32_t styleClass)
{
    // Classes 1 and 2 lie between two abilities and draw for one of them; the others use no random
    // number.
    switch (styleClass) {
    case 0: return 0;
    case 1: return RandomChance(40) ? 0 : 1;
    case 2: return RandomChance(50) ? 1 : 2;
    default: return 2;
    }
}

// The gain of an ability at level L with growth type g after the place: the higher the level,
// the less; a win counts the more the higher its grade.
uint32_t AbilityGain(const RaceDescriptor& d, uint32_t place, uint32_t level, uint32_t g)
{
    // From level 50 on, riding without winning teaches nothing and draws nothing; below that it
    // gives 0 to g + 1.
    if (place > 0) return level >= 50 ? 0 : RandomBelow(uint16_t(g + 2));
    // Below level 190 a top grade win brings at least g + 1 and at most g + 4.
    if (d.IsTopGrade()) return level >= 190 ? RandomBelow(uint16_t(g + 2)) : g + RandomBelow(4) + 1u;
    if (d.IsGraded()) {
        // Halving after the draw thins the gain: with g = 2 the draws 0 to 4 give 0 to 2.
        if (level >= 190) return RandomBelow(uint16_t(g + 3)) / 2u;
        return level >= 100 ? RandomBelow(uint16_t(g + 2)) : g + RandomBelow(3);
    }
    if (level >= 190) return 0;
    // With g = 2 the draws 0 to 5 give 0 or 1.
    if (level >= 100) return RandomBelow(uint16_t(g + 4)) / 3u;
    return level >= 50 ? RandomBelow(uint16_t(g + 2)) : RandomBelow(uint16_t(g + 3));
}

constexpr uint32_t kSkillSureBy200 = 9;  // from skill 9 on the value of 200 is what counts

// The special skills a ride may train, in their order: the talent (or, from skill 9, the skill
// itself) makes the draw kinder.
void TrainJockeySkills(const SettlementContext& c, uint32_t place, uint32_t jockey, uint32_t styleClass)
{
    const RaceDescriptor& d = c.descriptor;
    const RaceConditions& r = Conditions();
    const uint32_t runner = c.RunnerAt(place), horse = c.HorseAt(place);
    // Tells whether the jockey counts as gifted in skill k: by the talent flag below skill 9, by
    // having reached the maximum value from there on.
    auto has = [&](uint32_t k) {
        return k >= kSkillSureBy200 ? GetJockeySkillValue(jockey, k) >= kJockeyAbilityMax : HasJockeySkillTalent(jockey, k) != 0;
    };
    // Gains 1 on one draw in three for a gifted jockey and on one in six otherwise.
    auto standard = [&](uint32_t k) { return has(k) ? RandomBelow(3) / 2u : RandomBelow(6) / 5u; };
    enum Gain { kStandard, kTopGrade, kCrownLeg, kStaying };
    // The conditions are worked out while the table is built, before any skill draw. The row order
    // is the draw order, which is why skill 10 has to stay ahead of 8 and 9 unless the random
    // sequence may change.
    const struct {
        uint32_t skill;
        bool when;
        Gain gain;
    } rows[] = {
        {0, GetRaceHorseSex(horse) == 1, kStandard},
        {1, r.TrackSurface == 0, kStandard},
        {2, r.TrackSurface == 1, kStandard},
        {3, d.IsTopGrade() != 0, kTopGrade},
        {4, d.IsTripleCrownLeg() != 0, kCrownLeg},
        {5, g_RaceOdds.GetWinOdds(runner) >= 500, kStandard},
        {6, r.Going >= 2, kStandard},
        {7, PreviousRideJockey(horse) != jockey, kStandard},
        {10, styleClass <= 1, kStandard},
        {8, styleClass >= 2, kStandard},
        {9, GetRaceHorseTemperament(horse) <= 1, kStandard},
        {11, r.Distance >= 2300, kStaying},
    };
    for (const auto& row : rows) {
        if (!row.when) continue;
        uint32_t gain = 0;
        switch (row.gain) {
        case kStandard: gain = standard(row.skill); break;
        // A top grade ride always trains the skill: by 1 to 3, or by 3 to 5 for a gifted jockey.
        case kTopGrade: gain = RandomBelow(3) + (has(row.skill) ? 3u : 1u); break;
        // A triple crown leg brings 2 to 4, or 5 to 7 when gifted.
        case kCrownLeg: gain = RandomBelow(3) + (has(row.skill) ? 5u : 2u); break;
        case kStaying: gain = has(row.skill) ? RandomBelow(2) : RandomBelow(4) / 3u; break;
        }
        if (gain > 0) AddJockeySkillValue(jockey, row.skill, gain);
    }
}

// ---- Injuries and reputation ---------------------------------------------------------------------------

constexpr uint32_t kAilingPlayerLimit = 20, kAilingOtherLimit = 70;
enum Ailment : uint32_t { kNoAilment = 0, kAilmentFatigue = 2, kAilmentSoreShins = 3, kAilmentTendinitis = 4, kAilmentFracture = 5 };

// The injury the race gives the horse, with its weeks of rest: the draws first, then the
// thresholds of its fatigue against its second health and second quirk.
Ailment DrawInjury(uint32_t horse, uint32_t* weeks)
{
    const int32_t f = int32_t(GetRaceHorseFatigue(horse)), h = int32_t(GetRaceHorseHealth2(horse));
    const int32_t q = int32_t(GetRaceHorseQuirk2(horse));
    // The draw comes first in the condition, so it is used even when the fatigue is too low. With
    // second health 1, fatigue has to reach 85 for this ailment.
    if (RandomBelow(100) < f && f >= 5 * h + 80) {
        *weeks = 4;
        return kAilmentFatigue;
    }
    // Second health lowers the risk and the second quirk raises it: fatigue 80, health 2 and quirk
    // 1 give 80 / 9 = 8, so 8 draws in 100 go on to the thresholds.
    if (RandomBelow(100) >= f / (h - q + 8)) return kNoAilment;
    // The highest threshold is tested first, as the lower ones would otherwise catch its cases.
    // With second health 2 the limits are 80, 70 and 60. Rest here is 12 to 48 weeks in steps of
    // 4.
    if (f >= 10 * h + 60) {
        *weeks = 4 * (RandomBelow(10) + 3u);
        return kAilmentFracture;
    }
    if (f >= 10 * h + 50) {
        *weeks = 4 * (RandomBelow(9) + 4u);
        return kAilmentTendinitis;
    }
    // Sore shins need more than fatigue: a turf race, a horse of 4 or younger and a month number
    // of at most 2.
    if (f >= 10 * h + 40 && Conditions().TrackSurface == 0 && GetRaceHorseAge(horse) <= 4 && GetCurrentMonth() <= 2) {
        *weeks = 4 * (RandomBelow(3) + 1u);
        return kAilmentSoreShins;
    }
    // A horse that failed the draw above but stayed under the thresholds comes away unhurt.
    return kNoAilment;
}

// The reputation a place gains by the race's grade: the winner's, then that of the first places.
constexpr uint8_t kWinnerReputation[4] = {3, 6, 8, 12};
constexpr uint8_t kPlacedReputation[4] = {1, 3, 4, 6};
// Maps grades 0 to 4, then 5, then 6 and 7, then anything higher to the columns of both tables.
uint32_t ReputationColumn(uint32_t grade) { return grade <= 4 ? 0 : grade == 5 ? 1 : grade <= 7 ? 2 : 3; }

}  // namespace

// ---- The context --------------------------------------------------------------------------------------

uint32_t RaceJustRun::RunnerAt(uint32_t place) const { return outcome.OutcomeOrder[MinUInt(place, kMaxRunners - 1)]; }
// Goes through RunnerAt, so a place beyond the last slot reads the last slot instead of running
// past the array.
uint32_t RaceJustRun::HorseAt(uint32_t place) const { return field.GetHorseId(RunnerAt(place)); }

// ---- The settlement -------------------------------------------------------------------------------------

void SettleRace()
{
    SettlementContext context(g_GameRaceDescriptor, g_GameRunnerField, g_RaceOutcome);
    SettleRaceResults(context);
    ShowWinnerDebrief(context);
    ShowRunnerDebrief(context);
}

// Settles the race in the order the later steps rely on. The old result is cleared before the
// field size is checked, so a race with too few runners ends with an empty record and changes no
// horse or person.
void SettleRaceResults(SettlementContext& c)
{
    const RaceConditions& r = Conditions();
    const uint16_t code = c.descriptor.GetRaceCode();
    ClearResultRecord(code, 0);
    const uint32_t n = MinUInt(RunnerField::data.RunnerCount, kMaxRunners);
    if (n < kMinRunnersToRun) return;
    SetResultRunnerCount(code, 0, n);
    SetResultGoing(code, 0, r.Going);
    SetResultWeather(code, 0, r.Weather);
    // Margins are stored by place and place 0 holds 0, so the winning margin is the entry of the
    // second horse.
    SetResultMargin(code, 0, c.outcome.OutcomeMargins[1]);
    // Comes before the records and honours, which read the stallion's G1 wins and the dam's best
    // progeny class updated here.
    RecordWinnerPedigree(c, c.HorseAt(0));

    const uint32_t grade = c.descriptor.GetGrade();
    for (uint32_t place = 0; place < n; ++place) {
        const uint32_t horse = c.HorseAt(place);
        // Has to come first for each place: the main jockey check and the skill training both walk
        // the horse's history and count this race as its newest entry.
        WriteResultPlace(c, place);
        // Places from the sixth on are paid nothing; the amount is passed on to jockey, trainer,
        // breeder and owner.
        const uint32_t prize = place < 5 ? PayRacePrize(c, place) : 0;
        if (IsDomesticHorseId(horse)) UpdateClassAfterRun(horse, grade);
        if (!IsPlayerHorse(horse)) UpdateMainJockey(c, place);
        // The finish counters have four slots: first, second, third and all other places.
        const uint32_t k = MinUInt(place, 3);
        ApplyRaceToHorse(c, place, k);
        GiveTrialRight(c, place);
        ApplyRaceToJockey(c, place, k, prize);
        ApplyRaceToTrainer(c, place, k, prize);
        ApplyRaceToBreeder(c, place, prize);
        ApplyRaceToOwner(c, place, k, prize);
        if (!RunnerField::Card(c.RunnerAt(place)).HasFlag(kIsPlayerRunner)) ChooseRaceAfterRun(RaceId(), horse, place);
    }
    // Injuries are drawn from the fatigue that ApplyRaceToHorse has just added, so this has to
    // follow the loop.
    ApplyInjuriesAndReputation(c);
    UpdateGameRecords(c);
    UpdatePlayerHonours(c);
}

// Pairs the position groups: 1 and 2 give class 1, 3 and 4 class 2, 5 and 6 class 3. Group 0 and
// anything above 6 give class 0.
uint32_t GetRunnerStyleClass(uint32_t positionGroup)
{
    if (positionGroup == 0 || positionGroup > 6) return 0;
    return (positionGroup + 1) / 2;
}

void WriteResultPlace(const SettlementContext& c, uint32_t place)
{
    const RaceConditions& r = Conditions();
    const RunnerFieldData& d = RunnerField::data;
    const uint16_t code = c.descriptor.GetRaceCode();
    const uint32_t runner = c.RunnerAt(place), horse = c.HorseAt(place);
    const uint32_t standard = GetTrackStandardTime(r.Track, r.TrackSurface, r.DistanceIndex);
    SetResultHorse(code, place, 0, horse);
    // Stores the horse's previous race before the end of this method replaces it. This link ties
    // the horse's races together, so reversing the two steps would make the race point to itself.
    SetResultPrevRace(code, place, 0, GetRaceHorseLastRace(horse));
    SetResultJockey(code, place, 0, d.JockeyIds[runner]);
    // Signed tenths against the track's standard: 945 on a standard of 950 is stored as -5.
    SetResultTimeOffset(code, place, 0, int32_t(c.outcome.OutcomeTimes[place]) - int32_t(standard));
    SetResultBodyWeight(code, place, 0, RunnerField::Card(runner).BodyWeight);
    SetResultCarriedWeight(code, place, 0, d.CarriedWeights[runner]);
    SetResultPositionGroup(code, place, 0, GetRunnerStyleClass(g_RaceEngine.PositionGroups[runner]));
    SetResultHorseNumber(code, place, 0, runner);
    SetResultPopularity(code, place, 0, d.PopularityRanks[runner]);
    uint16_t last = code;
    // The age goes into a copy of the code, so the result entries above keep using the plain code.
    SetRaceCodeAge(last, GetRaceHorseAge(horse));
    SetRaceHorseLastRace(horse, last);
}

// Pays one place and returns the amount for the other parties to share in. A prize of 0 returns
// early and leaves every earnings figure alone. The class earnings grow by their own credit
// figure, while the total, the sire and the sire line take the full prize.
uint32_t PayRacePrize(const SettlementContext& c, uint32_t place)
{
    const uint32_t prize = GetRacePrize(RaceId(), place);
    if (prize == 0) return 0;
    const uint32_t horse = c.HorseAt(place);
    AddRaceHorseClassEarnings(horse, GetRaceEarningsCredit(RaceId(), place));
    AddRaceHorseTotalEarnings(horse, prize);
    // A horse without a sire adds to no stallion's or line's earnings.
    const uint32_t sire = GetRaceHorseSire(horse);
    if (sire < kStallionNone) {
        switch (c.descriptor.GetKind()) {
        case kRaceKindAmerican: AddStallionAmericaEarnings(sire, prize); break;
        case kRaceKindEuropean: AddStallionEuropeEarnings(sire, prize); break;
        case kRaceKindRegional: AddStallionRegionalEarnings(sire, prize); break;
        default: AddStallionDomesticEarnings(sire, prize); break;
        }
        if (IsDetailedHorseId(horse))
            AddSireLineValue(GetRaceHorseSireLine(horse), MinUInt(CountryToArea(GetTrackCountry(Conditions().Track)), 2), prize);
    }
    UpdateChronologyEarningsRecord(horse);
    return prize;
}

// Takes a horse out of the newcomer class at its first run: a newcomer race makes it a raced
// newcomer, any other race a maiden. The general class update then starts from that new class.
void UpdateClassAfterRun(uint32_t horse, uint32_t grade)
{
    if (GetRaceHorseClass(horse) == kClassNewcomer) SetRaceHorseClass(horse, grade == kGradeNewcomer ? kClassRacedNewcomer : kClassMaiden);
    UpdateRaceHorseClass(horse);
}

// Credits a win to the horse, its sire and its dam. The sire and the horse's best classes gain
// from graded wins alone, while the dam may gain from any win through the level from 0 to 3.
void RecordWinnerPedigree(const SettlementContext& c, uint32_t winner)
{
    const RaceDescriptor& d = c.descriptor;
    const uint32_t sire = GetRaceHorseSire(winner);
    uint32_t level;
    if (d.IsGraded()) {
        if (sire < kStallionNone) {
            IncStallionProgenyGradedWins(sire);
            if (d.IsTopGrade()) IncStallionProgenyG1Wins(sire);
            UpdateStallionNotableOffspring(sire, winner, RaceId());
        }
        const uint32_t e = d.GetGrade() - kGradeOpen;  // 1 GIII, 2 GII, 3 GI
        if (d.IsCentral()) {
            if (GetRaceHorseAge(winner) == 3)
                SetRaceHorseBestClass3(winner, RaiseTo(GetRaceHorseBestClass3(winner), e));
            else
                SetRaceHorseBestClassOlder(winner, RaiseTo(GetRaceHorseBestClassOlder(winner), e));
        } else if (IsDetailedHorseId(winner)) {
            SetRaceHorseBestClassAbroad(winner, RaiseTo(GetRaceHorseBestClassAbroad(winner), e));
        }
        if (d.IsTopGrade()) {
            IncRaceHorseG1Wins(winner);
            if (d.IsOverseas()) IncRaceHorseOverseasG1Wins(winner);
        }
        SetRaceHorseLastGradedWin(winner, d.GetRaceCode());
        // Level 3 marks a top grade winner; UpdateGreatBroodmare later looks for exactly this
        // value on the dam.
        level = d.IsTopGrade() ? 3 : 2;
    } else {
        level = d.IsOpenClass() ? 1 : 0;
    }
    if (!IsDetailedHorseId(winner)) return;
    const uint32_t dam = GetRaceHorseDam(winner);
    // The dam keeps her best figure: a lower or equal level changes nothing.
    if (dam < kBroodmareNone && GetBroodmareBestProgenyClass(dam) < level) SetBroodmareBestProgenyClass(dam, level);
}

// True when the main jockey rode none of the races the walk covers. A horse without a main jockey,
// or one that has won a graded race, never counts as lapsed.
int HasMainJockeyLapsed(uint32_t horse)
{
    const uint32_t main = GetRaceHorseJockey(horse);
    if (main >= kJockeyNone || IsRaceHorseGradedWinner(horse)) return 0;
    int rode = 0;
    WalkHorseHistory(horse, 2, [&](uint32_t, uint16_t code, uint32_t place, uint32_t yearsAgo) {
        // Returning the match ends the walk there, so an older race with another rider cannot
        // overwrite it.
        rode = GetResultJockey(code, place, yearsAgo) == main;
        return rode;
    });
    return !rode;
}

// Weights the ability the style needs most three to one against a second one. Abilities 100, 80
// and 60 give 380 for style 0, 340 for style 1, 300 for style 2 and 260 for the rest.
uint32_t GetJockeyStyleScore(uint32_t jockey, uint32_t style)
{
    const uint32_t a0 = GetJockeyAbility0(jockey), a1 = GetJockeyAbility1(jockey), a2 = GetJockeyAbility2(jockey);
    switch (style) {
    case 0: return 3 * a0 + a1;
    case 1: return 3 * a1 + a0;
    case 2: return 3 * a1 + a2;
    default: return 3 * a2 + a1;
    }
}

// Decides whether the rider of this race replaces the horse's main jockey. A lapsed jockey is
// cleared and the method ends, so even a winning rider does not take the post in the same race.
void UpdateMainJockey(const SettlementContext& c, uint32_t place)
{
    const uint32_t runner = c.RunnerAt(place), horse = c.HorseAt(place);
    const uint32_t rode = RunnerField::data.JockeyIds[runner], main = GetRaceHorseJockey(horse);
    if (rode == main) return;
    if (HasMainJockeyLapsed(horse)) {
        ClearRaceHorseJockey(horse);
        return;
    }
    // The post can pass only after a win, and only to a jockey of the horse's own region.
    if (place != 0 || GetJockeyRegion(rode) != GetRaceHorseRegion(horse)) return;
    if (main < kJockeyNone) {
        const uint32_t style = RunnerField::data.RunningStyles[runner];
        // A sitting main jockey gives way only after a graded win and to a strictly better score
        // for this style; a tie keeps him.
        if (!c.descriptor.IsGraded() || GetJockeyStyleScore(rode, style) <= GetJockeyStyleScore(main, style)) return;
    }
    SetRaceHorseJockey(horse, rode);
}

void ApplyRaceToHorse(SettlementContext& c, uint32_t place, uint32_t k)
{
    const uint32_t runner = c.RunnerAt(place), horse = c.HorseAt(place);
    if (Conditions().TrackSurface == 0)
        IncRaceHorseTurfFinishes(horse, k);
    else
        IncRaceHorseDirtFinishes(horse, k);
    // Horses outside the detailed table have their finishes counted and nothing more.
    if (!IsDetailedHorseId(horse)) return;
    ApplyCondition(horse);
    if (c.descriptor.IsOverseas()) SetRaceHorseRacedAbroad(horse, 1);
    ApplyBodyWeight(horse, c.descriptor.GetGrade());
    // Filed by runner, not by place, and holds the reserve as it stood before the race, since the
    // horse's own figure has now been reduced.
    c.growthReserves[runner] = uint8_t(ApplyGrowth(horse));
    ApplyExperience(horse, k, RunnerField::Card(runner));
    ApplyFatigue(horse, c.descriptor);
}

// The returned number picks one of three kinds of right: 1 to 3 the first, 4 to 6 the second,
// higher ones the third; 0 means the place earned none.
void GiveTrialRight(const SettlementContext& c, uint32_t place)
{
    const uint32_t horse = c.HorseAt(place), target = GetTrialRight(RaceId(), place, horse);
    if (target == 0) return;
    if (target <= 3)
        AddTrialRightA(horse);
    else if (target <= 6)
        AddTrialRightB(horse);
    else
        AddTrialRightC(horse);
}

// Finishes and prize money count for any rider, but abilities, skills, career wins and friendship
// change for domestic jockeys alone.
void ApplyRaceToJockey(const SettlementContext& c, uint32_t place, uint32_t k, uint32_t prize)
{
    const RaceDescriptor& d = c.descriptor;
    const uint32_t runner = c.RunnerAt(place), horse = c.HorseAt(place);
    const uint32_t jockey = RunnerField::data.JockeyIds[runner];
    if (IsDomesticJockeyId(jockey)) {
        const uint32_t styleClass = GetRunnerStyleClass(g_RaceEngine.PositionGroups[runner]);
        const uint32_t ability = GrownAbility(styleClass);
        // The ability that grows follows from where the horse ran during the race, and its present
        // level sets how much it can still gain.
        const uint32_t gain = AbilityGain(d, place, GetJockeyAbility(jockey, ability), GetJockeyGrowth(jockey, ability));
        if (gain > 0) AddJockeyAbility(jockey, ability, gain);
        TrainJockeySkills(c, place, jockey, styleClass);
        if (place == 0) {
            const uint32_t wins = IncJockeyCareerWins(jockey);
            // Zero is ruled out first because 0 % 100 is also 0 and would set the milestone; 100,
            // 200 and so on do set it.
            if (wins != 0 && wins % 100 == 0) SetJockeyWinMilestone(jockey, 1);
            if (d.IsTopGrade()) IncJockeyG1Wins(jockey);
        }
        if (IsPlayerHorse(horse)) AddJockeyFriendship(jockey, FriendshipGain(d, place));
    }
    IncJockeyFinishCount(jockey, k);
    AddJockeyPrizeMoney(jockey, prize);
}

void ApplyRaceToTrainer(const SettlementContext& c, uint32_t place, uint32_t k, uint32_t prize)
{
    const uint32_t horse = c.HorseAt(place), trainer = GetRaceHorseTrainer(horse);
    IncTrainerFinishCount(trainer, k);
    AddTrainerPrizeMoney(trainer, prize);
    if (IsPlayerHorse(horse) && trainer < kTrainerNone) AddTrainerFriendship(trainer, FriendshipGain(c.descriptor, place));
}

// The farm earns prize money from any of its horses, but rating comes only from a win by the
// player's horse. A horse without a breeding farm ends the method early.
void ApplyRaceToBreeder(const SettlementContext& c, uint32_t place, uint32_t prize)
{
    const uint32_t horse = c.HorseAt(place), farm = GetRaceHorseBreeder(horse);
    if (farm >= kFarmNone) return;
    AddFarmPrizeMoney(farm, prize);
    if (place != 0 || !IsPlayerHorse(horse)) return;
    const RaceDescriptor& d = c.descriptor;
    // Runs from 1 for an ungraded win at home to 10 for a top grade win abroad; the farm's manager
    // receives the same amount.
    const uint32_t rating = (d.IsTopGrade() ? 5u : d.IsGraded() ? 3u : 1u) * (d.IsOverseas() ? 2u : 1u);
    AddFarmRating(farm, rating);
    AddFarmManagerStanding(GetFarmManager(farm), rating);
}

// Wins, milestones and fame go to the owner of the winner, prize money to the owner at each place.
// The rest applies to the player, with finishes of the player's club counted separately.
void ApplyRaceToOwner(const SettlementContext& c, uint32_t place, uint32_t k, uint32_t prize)
{
    const RaceDescriptor& d = c.descriptor;
    const uint32_t owner = GetRaceHorseOwner(c.HorseAt(place));
    if (place == 0 && owner < kOwnerNone) {
        if (d.IsTopGrade()) {
            IncOwnerG1Wins(owner);
            if (d.IsOverseas()) IncOwnerOverseasG1Wins(owner);
            const uint32_t big = GetBigRaceIndex(RaceId());
            // Big-race wins of the player go to a counter of their own; those of other owners are
            // counted for central races only.
            if (big < kBigRaceCount) {
                if (owner == kPlayerOwner)
                    IncBigRaceWinCount(big);
                else if (d.IsCentral())
                    IncOwnerBigRaceWins(owner, big);
            }
        }
        const uint32_t wins = IncOwnerWins(owner);
        if (wins != 0 && wins % 100 == 0) SetOwnerWinMilestone(owner, 1);
        if (d.IsGraded()) AddFameToDetailedOwner(owner, d.IsInJapan() ? (d.IsTopGrade() ? 150 : 50) : (d.IsTopGrade() ? 200 : 75));
    }
    AddOwnerPrizeMoney(owner, prize);
    if (owner == kPlayerClubOwner) IncClubFinishCount(k);
    if (owner != kPlayerOwner) return;
    IncPlayerFinishCount(k);
    if (prize == 0) return;
    // The player's money receives 80 percent while the totals below keep the full prize: 1000 won
    // adds 800 to the money and 1000 to the total.
    AddMoney(Percent(prize, 80));
    if (d.IsInJapan())
        AddPrizeTotalJapan(prize);
    else if (GetTrackKind(Conditions().Track) == kRaceKindAmerican)
        AddPrizeTotalUsa(prize);
    else if (GetTrackKind(Conditions().Track) == kRaceKindEuropean)
        AddPrizeTotalEurope(prize);
}

// Draws at most one injury for the whole field, then moves each detailed horse's reputation by its
// place. The injury has to come first because it overrides the place.
void ApplyInjuriesAndReputation(const SettlementContext& c)
{
    const RaceConditions& r = Conditions();
    const uint32_t n = MinUInt(RunnerField::data.RunnerCount, kMaxRunners), grade = c.descriptor.GetGrade();
    // Below grade 2 nobody is hurt; above it the draws stop only when both ailing counts have
    // reached their limits.
    if ((r.AilingPlayerHorseCount < kAilingPlayerLimit || r.AilingOtherHorseCount < kAilingOtherLimit) && grade >= 2) {
        // Goes by runner number, not by place, and the first injury ends the loop, so the runners
        // after it are not drawn at all.
        for (uint32_t runner = 0; runner < n; ++runner) {
            const uint32_t horse = c.field.GetHorseId(runner);
            uint32_t weeks = 0;
            const Ailment ailment = DrawInjury(horse, &weeks);
            if (ailment == kNoAilment) continue;
            SetRaceHorseAilment(horse, ailment);
            SetRaceHorseRestWeeks(horse, weeks);
            break;
        }
    }

    // With 18 runners, gaining is 3 and middleEnd 13: places 1 to 3 behind the winner gain, 4 to
    // 13 keep 90 percent and 14 to 17 keep 70 percent.
    const uint32_t column = ReputationColumn(grade), gaining = n / 7 + 1, middleEnd = n - n / 7 - 3;
    for (uint32_t place = 0; place < n; ++place) {
        const uint32_t horse = c.HorseAt(place);
        if (!IsDetailedHorseId(horse)) continue;
        // Read before any change, so the percentages below apply to the reputation the horse
        // brought into the race.
        const uint32_t reputation = GetRaceHorseReputation(horse);
        // A horse hurt in this race keeps 80 % whatever its place.
        if (IsDetailedDomesticHorseId(horse) && !RunnerField::Card(c.RunnerAt(place)).IsAiling() && IsRaceHorseAiling(horse))
            SetRaceHorseReputation(horse, Percent(reputation, 80));
        else if (place == 0)
            AddRaceHorseReputation(horse, kWinnerReputation[column]);
        else if (place <= gaining)
            AddRaceHorseReputation(horse, kPlacedReputation[column]);
        else if (place <= middleEnd)
            SetRaceHorseReputation(horse, Percent(reputation, 90));
        else
            SetRaceHorseReputation(horse, Percent(reputation, 70));
    }
}
