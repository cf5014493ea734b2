/*
 * Moves the race horses through their week, either in training or at pasture, and decides who goes
 * out to rest. RunHorseCarePass hands each horse to CareForHorse, which picks TrainInStable or
 * RestAtPasture. In training a trend is settled first, and condition and fatigue then follow it.
 * Player's horses whose rest ends are gathered in g_Returned, which the quirk report reads once
 * the pass is through. ReportAilingHorses and ApplyPlannedRests are separate steps that send
 * horses to pasture, where RestAtPasture counts their weeks down.
 */
#include "game/horse_care.h"

#include <algorithm>

#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/merge_sorter.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "race/next_race.h"
#include "race/race_choice.h"
#include "screens/info/info_windows.h"
#include "screens/info/race_horse_window.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t kPlaceStable = 0, kPlacePasture = 1;
constexpr uint32_t kTrendFalling = 0, kTrendSteady = 1, kTrendRising = 2, kTrendPeak = 3;
// The computer's value equals neither light nor hard, so the extra point either way in the
// training steps does not apply to its horses.
constexpr uint32_t kIntensityLight = 1, kIntensityHard = 3, kComputerIntensity = 4;
constexpr uint32_t kAilmentRest = 1;
constexpr uint32_t kConditionCap = 100, kConditionMin = 55;
constexpr uint32_t kWeightLimit = 30;  // kg above and below the base weight that training keeps
constexpr uint32_t kQuirkHorseAge = 4, kQuirkDevelopment = 50;
constexpr int32_t kLeaveWindow = 5, kAnswerYes = 3, kAnswerNo = 4;
constexpr uint32_t kFarRaceWeeks = 11, kRestBeforeRace = 6, kMaxRestWeeks = 52;

// One element longer than the number of managed horses, so that the end mark kRaceHorseNone still
// fits behind a full list.
uint16_t g_Returned[kManagedHorseCount + 1];
uint32_t g_ReturnedCount = 0;

// The trainer's skill levels 2..4 for the horse's rules, and its training intensity.
struct CareContext {
    uint32_t horse;
    uint32_t s2, s3, s4;
    uint32_t intensity;
    bool hard() const { return intensity == kIntensityHard; }
    bool light() const { return intensity == kIntensityLight; }
};

// A slot of kManagedHorseCount or more means the horse is not a managed one; it then gets the
// computer's intensity, and no slot data is read.
CareContext ContextOf(uint32_t h)
{
    const uint32_t t = GetRaceHorseTrainer(h);
    const uint32_t slot = ManagedHorseSlot(h);
    return {h, GetTrainerSkill2Level(t), GetTrainerSkill3Level(t), GetTrainerSkill4Level(t),
            slot < kManagedHorseCount ? GetManagedHorseIntensity(slot) : kComputerIntensity};
}

// RandomChance of a percentage that may have gone negative: such a chance always succeeds.
int Chance(int32_t p) { return RandomChance(uint32_t(p)); }

// Raise by a positive amount, lower by a negative one.
void MoveCondition(uint32_t h, int32_t d)
{
    if (d > 0) AddRaceHorseCondition(h, uint32_t(d));
    // The sign is turned before the cast, so d = -3 subtracts 3. Zero does nothing in either
    // direction.
    if (d < 0) SubRaceHorseCondition(h, uint32_t(-d));
}

void MoveExperienceLevel(uint32_t h, int32_t d)
{
    if (d > 0) AddRaceHorseExperienceLevel(h, uint32_t(d));
    if (d < 0) SubRaceHorseExperienceLevel(h, uint32_t(-d));
}

// Subtracts one draw from another, which gives -(n-1) to n-1, centred on 0 and favouring small
// moves. With n = 3 the range is -2 to 2, and three of the nine possible pairs give 0.
int32_t DrawDifference(uint16_t n)
{
    const int32_t a = RandomBelow(n);
    const int32_t b = RandomBelow(n);
    return a - b;
}

// The rules are tried from top to bottom and the first that holds decides; if none does, the old
// trend m stays. The order matters twice: earlier rules override later ones, and the chances are
// drawn only when the tests before them pass, so moving a rule also changes the sequence of random
// draws.
uint32_t NewTrend(const CareContext& c, uint32_t cond, uint32_t fat, uint32_t m, bool raceThisWeek, bool ranLastWeek)
{
    const int32_t s2 = int32_t(c.s2);
    // A better trainer makes falls rarer and rises likelier. With s2 = 2 the fall chances are 65
    // after a race and 20 otherwise, and rise is 144, used below as 14 or 7 percent.
    const int32_t fallAfterRace = 75 - 5 * s2, fallOtherwise = 24 - 2 * s2;
    const int32_t rise = (s2 + 10) * (s2 + 10);
    // A peak needs a race this very week, high condition and moderate fatigue, and is rare even
    // then: s2 = 3 gives 9 / 2 = 4 percent.
    if (cond >= 95 && fat < 60 && raceThisWeek && Chance(s2 * s2 / 2)) return kTrendPeak;
    if (fat >= 80) return kTrendFalling;
    if (m == kTrendSteady && (ranLastWeek ? Chance(fallAfterRace) : Chance(fallOtherwise))) return kTrendFalling;
    // Condition above 100 comes from a peak week. The horse turns steady here, and TrainCondition
    // then brings it back to the cap.
    if (cond > 100) return kTrendSteady;
    if (m == kTrendRising && ((fat >= 60 && ranLastWeek && Chance(fallAfterRace)) ||
                              (cond >= 90 && (ranLastWeek ? Chance(fallAfterRace) : Chance(fallOtherwise)))))
        return kTrendSteady;
    // A horse in low condition with no fatigue at all turns upward for certain. With fatigue up to
    // 20 it has a chance, and a falling horse gets a further one whatever its fatigue below 80.
    if (cond <= 65 && (fat == 0 || (fat <= 20 && Chance(rise / 10)) ||
                       (m == kTrendFalling && (ranLastWeek ? Chance(rise / 10) : Chance(rise / 20)))))
        return kTrendRising;
    return m;
}

// Takes the trend just chosen by NewTrend and the condition as it stood before this week's
// changes; the thresholds below test that old value, not the running one.
void TrainCondition(const CareContext& c, uint32_t cond, uint32_t m)
{
    const uint32_t h = c.horse;
    const int32_t s2 = int32_t(c.s2);
    switch (m) {
    case kTrendFalling:
        // Costs 1 to 4 points, and one more below 80, so a horse already low sinks faster.
        SubRaceHorseCondition(h, RandomBelow(4) + 1 + (cond < 80 ? 1 : 0));
        if (c.hard()) SubRaceHorseCondition(h, 1);
        if (c.light()) AddRaceHorseCondition(h, 1);
        if (Chance(s2 * s2 / 2)) SubRaceHorseCondition(h, 1);
        break;
    case kTrendSteady:
        if (cond > kConditionCap) SetRaceHorseCondition(h, kConditionCap);
        else MoveCondition(h, DrawDifference(3));
        break;
    case kTrendRising: {
        // With the next race ten weeks off or more, condition only drifts by -3 to 3 and is not
        // built up yet. A player's horse in hard training is the exception and goes on to the
        // branches below.
        const bool far = WeeksUntilRaceForHorse(uint16_t(GetRaceHorseNextRace(h)), h) >= 10;
        if (far && !(IsPlayerHorse(h) && c.hard())) {
            MoveCondition(h, DrawDifference(4));
        } else if (cond >= 80) {
            AddRaceHorseCondition(h, RandomBelow(4));
            if (c.hard()) AddRaceHorseCondition(h, 1);
            if (c.light()) SubRaceHorseCondition(h, 1);
        } else {
            const int32_t t = int32_t(GetRaceHorseTemperament2(h));
            const int32_t down = RandomBelow(2);
            // The result runs from t - 1 to 4: for t = 1 it is 0 to 4, for t = 3 it is 2 to 4. A
            // higher t lifts the floor and leaves the top alone. It must stay below 5, or the
            // width of the second draw reaches zero or wraps.
            const int32_t d = t - down + RandomBelow(uint16_t(5 - t));
            MoveCondition(h, d);
            if (c.hard()) AddRaceHorseCondition(h, 1);
            if (c.light()) SubRaceHorseCondition(h, 1);
            if (Chance(s2 * s2 / 2)) SubRaceHorseCondition(h, 1);
        }
        break;
    }
    default:
        // A peak sets the condition outright to 101 to 105, past the normal cap. NewTrend and the
        // steady case undo this in a later week.
        SetRaceHorseCondition(h, 101 + RandomBelow(5));
        break;
    }
}

void TrainFatigue(const CareContext& c, uint32_t m)
{
    const uint32_t h = c.horse;
    if (m == kTrendPeak) return;
    // A week of training takes fatigue away: 5 to 9 points when falling, 4 to 8 when steady, 4 to
    // 7 when rising. Hard training then gives one back and light training takes one more.
    if (m == kTrendFalling) SubRaceHorseFatigue(h, RandomBelow(5) + 5);
    else if (m == kTrendSteady) SubRaceHorseFatigue(h, RandomBelow(5) + 4);
    else SubRaceHorseFatigue(h, RandomBelow(4) + 4);
    if (c.hard()) AddRaceHorseFatigue(h, 1);
    if (c.light()) SubRaceHorseFatigue(h, 1);
}

void TrainWeight(const CareContext& c, bool raceSoon)
{
    const uint32_t h = c.horse;
    const int32_t w0 = int32_t(GetRaceHorseWeight(h)), b = int32_t(GetRaceHorseBaseWeight(h));
    // With a race near, the aim is the base weight itself. Otherwise it lies 24 - 2 * s3 above it,
    // so s3 = 2 aims 20 kg over the base.
    int32_t w = raceSoon ? b - w0 : b - w0 - 2 * int32_t(c.s3) + 24;
    // Limits the pull toward the aim before the random part is added: a horse 10 kg too light is
    // pulled by 6, not 10.
    w = std::clamp(w, -6, 6);
    // Better trainers scatter less: s3 = 2 gives n = 11 and a spread of -10 to 10.
    const uint16_t n = uint16_t(13 - int32_t(c.s3));
    w += DrawDifference(n);
    if (c.hard()) w -= 1;
    if (c.light()) w += 1;
    if (w >= 1 && w0 + w / 2 <= b + int32_t(kWeightLimit)) AddRaceHorseWeightCode(h, uint32_t(w / 2));
    if (w < 0 && w0 - (-w) / 2 >= b - int32_t(kWeightLimit)) SubRaceHorseWeightCode(h, uint32_t((-w) / 2));
}

void TrainExperience(const CareContext& c, uint16_t last)
{
    const uint32_t h = c.horse;
    const uint32_t level = GetRaceHorseExperienceLevel(h), x = GetRaceHorseExperience(h);
    // The level aimed at is a share of the horse's experience that grows with the trainer's skill.
    // With s4 = 2 the share is 35 percent, so experience 100 gives t = 35.
    const uint32_t t = x * (5 * c.s4 + 25) / 100;
    if (level < t) {
        // Above 70 the raise has no random part.
        const uint32_t random = t < 70 ? RandomBelow(uint16_t(70 - t)) : 0;
        // Continuing that example, a level under 35 rises by 0 to 34 at random plus a fixed (2 +
        // 2) / 2 = 2.
        AddRaceHorseExperienceLevel(h, random + (c.s4 + 2) / 2);
    } else if (IsRaceCodeValid(last) && -WeeksUntilRaceForHorse(last, h) > 8) {
        // Weeks until a past race are negative, hence the minus sign in the test above. More than
        // eight weeks without a race costs 3 to 6 levels for s4 = 2.
        SubRaceHorseExperienceLevel(h, RandomBelow(uint16_t(5 - c.s4 / 2)) + 3);
    } else {
        MoveExperienceLevel(h, DrawDifference(3));
    }
}

// The farm manager's report of a returning horse, in one window for the whole pass.
void SayReturn(uint32_t h, uint32_t ailment)
{
    const PersonId manager = GetPlayerFarmManagerPersonId();
    g_MessageEngine.SetRaceHorseSubject(h, 0);
    g_MessageEngine.SetFarmManagerSubject(uint32_t(manager - kFirstFarmManagerPerson), 0);
    // The window is opened by the first report and left open for those that follow, including the
    // quirk report. RunHorseCarePass closes it.
    if (!g_MessageWindow.IsShown()) g_MessageWindow.Open(manager, nullptr, g_MainWindowHandle);
    MessageId message = msg::kCareReturnHealed;
    // The ailment comes in as a parameter because RestAtPasture has already cleared the horse's
    // own field. After a plain rest, fatigue below 10 decides between the rested and the tired
    // message.
    if (ailment == kAilmentRest) message = GetRaceHorseFatigue(h) < 10 ? msg::kCareReturnRested : msg::kCareReturnTired;
    g_MessageWindow.SayAs(manager, GetMessageText(message), 1, 1);
}

void ReportQuirkOvercome()
{
    // At least two horses must have come back in the same pass, otherwise there is no report and
    // no quirk changes.
    if (g_ReturnedCount < 2) return;
    uint32_t keys[kManagedHorseCount + 1];
    for (uint32_t i = 0; i < g_ReturnedCount; ++i) keys[i] = GetRaceHorseSpeed(g_Returned[i]);
    // Sorts g_Returned itself, so GetReturnedHorses hands out this order afterwards. The end mark
    // lies behind the sorted count and stays in place.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, g_Returned, nullptr, g_ReturnedCount, 0, CompareUnsigned);
    const uint32_t h = g_Returned[0];
    uint32_t quirks[3], n = 0;
    // A quirk value of 2 makes it a candidate; overcoming it stores 1. The numbers 1 to 3 remember
    // which quirk each entry means.
    if (GetRaceHorseQuirk1(h) == 2) quirks[n++] = 1;
    if (GetRaceHorseQuirk2(h) == 2) quirks[n++] = 2;
    if (GetRaceHorseQuirk3(h) == 2) quirks[n++] = 3;
    const uint16_t last = uint16_t(GetRaceHorseLastRace(h));
    if (n == 0 || GetRaceHorseDevelopment(h) < kQuirkDevelopment || GetRaceHorseAge(h) > kQuirkHorseAge ||
        !IsRaceCodeValid(last))
        return;
    // A past race gives negative weeks, which the sign turns into weeks since. If the race is not
    // past, the clamp below makes it 0, for which the chance is 0.
    const int32_t weeks = -WeeksUntilRaceForHorse(last, h);
    if (!RandomChance(QuirkOvercomeChance(weeks < 0 ? 0 : uint32_t(weeks)))) return;
    const uint32_t quirk = quirks[RandomBelow(uint16_t(n))];
    // Nobody could click the report away while auto-advance runs: the quirk is overcome quietly.
    if (!IsAutoAdvanceActive()) {
        const PersonId manager = GetPlayerFarmManagerPersonId();
        static constexpr MessageId kQuirkMessages[3] = {msg::kCareQuirkOvercome1, msg::kCareQuirkOvercome2,
                                                        msg::kCareQuirkOvercome3};
        g_MessageEngine.SetRaceHorseSubject(h, 0);
        if (!g_MessageWindow.IsShown()) g_MessageWindow.Open(manager, nullptr, g_MainWindowHandle);
        g_MessageWindow.SayAs(manager, GetMessageText(kQuirkMessages[quirk - 1]), 1, 1);
    }
    if (quirk == 1) SetRaceHorseQuirk1(h, 1);
    if (quirk == 2) SetRaceHorseQuirk2(h, 1);
    if (quirk == 3) SetRaceHorseQuirk3(h, 1);
}

int32_t AskPlannedRest(uint32_t h)
{
    const uint32_t trainer = GetRaceHorseTrainer(h);
    const PersonId speaker = TrainerToPersonId(trainer);
    g_MessageEngine.SetRaceHorseSubject(h, 0);
    g_MessageEngine.SetTrainerSubject(trainer, 0);
    g_MessageEngine.SetNumber(GetRaceCodeSpecialNumber(uint16_t(GetRaceHorseNextRace(h))), 0);
    g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
    const int yes = g_MessageWindow.SayAsAndAsk(speaker, GetMessageText(msg::kPlannedRestAsk), kYesNoStyle, 1);
    if (!yes) g_MessageWindow.SayAs(speaker, GetMessageText(msg::kPlannedRestDeclined), 1, 1);
    g_MessageWindow.Close();
    // Both answers are plain numbers because AskOverRaceHorseWindow carries them back to
    // ApplyPlannedRests, which compares with kAnswerYes.
    return yes ? kAnswerYes : kAnswerNo;
}

}  // namespace

// Returns a percentage for RandomChance, stepped by the longest span reached: 10 weeks give 5, 13
// give 10, and fewer than 9 rule it out.
uint32_t QuirkOvercomeChance(uint32_t weeks)
{
    if (weeks >= 26) return 20;
    if (weeks >= 13) return 10;
    if (weeks >= 9) return 5;
    return 0;
}

// Hands out the shared array itself, so its contents hold only until the next RunHorseCarePass
// empties it. A caller that relies on the end mark may pass null for the count.
const uint16_t* GetReturnedHorses(uint32_t* count)
{
    if (count) *count = g_ReturnedCount;
    return g_Returned;
}

void RunHorseCarePass()
{
    g_ReturnedCount = 0;
    // Sets the end mark at once, so the list reads as empty if no player's horse returns.
    g_Returned[0] = uint16_t(kRaceHorseNone);
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h)
        if (!IsRaceHorseSlotFree(h) && !IsRaceHorseRetired(h)) CareForHorse(h);
    // Must wait for the whole loop, because it picks one horse from everyone who came back.
    ReportQuirkOvercome();
    if (g_MessageWindow.IsShown()) g_MessageWindow.Close();
}

void CareForHorse(uint32_t horse)
{
    const uint32_t slot = ManagedHorseSlot(horse);
    // The history shifts before training or rest changes the horse's values for this week.
    if (slot < kManagedHorseCount) ShiftHistory(slot);
    // A horse at pasture that has not yet entered a stable gets nothing here; its growth comes
    // from GrowRaceHorseMonthly.
    if (GetRaceHorsePlace(horse) != kPlacePasture) TrainInStable(horse);
    else if (!IsRaceHorseBeforeStableEntry(horse)) RestAtPasture(horse);
}

void TrainInStable(uint32_t horse)
{
    const CareContext c = ContextOf(horse);
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse)), last = uint16_t(GetRaceHorseLastRace(horse));
    // The next race's distance in weeks, asked once for this week and the next.
    const int32_t weeksToNext = WeeksUntilRaceForHorse(next, horse);
    const bool raceThisWeek = weeksToNext == 0;
    const bool ranLastWeek = IsRaceLastWeekForHorse(last, horse) != 0;
    // Both are read before the steps below change them, so the trend is judged on the values the
    // week began with.
    const uint32_t cond = GetRaceHorseCondition(horse), fat = GetRaceHorseFatigue(horse);
    const uint32_t m = NewTrend(c, cond, fat, GetRaceHorseConditionTrend(horse), raceThisWeek, ranLastWeek);
    SetRaceHorseConditionTrend(horse, m);
    TrainCondition(c, cond, m);
    // A horse that ran last week gets no relief from its fatigue this week.
    if (!ranLastWeek) TrainFatigue(c, m);
    // Next week's race counts as near too, so the weight has two weeks to come down to the base.
    TrainWeight(c, raceThisWeek || weeksToNext == 1);
    TrainExperience(c, last);
}

void RestAtPasture(uint32_t horse)
{
    const uint32_t farm = GetRaceHorseFarm(horse);
    const uint32_t barn = GetFarmRestBarnLevel(farm), track = GetFarmTrackLevel(farm);
    const uint32_t slope = GetFarmSlopeLevel(farm), vet = GetFarmVetLevel(farm);

    // A rest week takes far more fatigue off than training does. With guts 2 and a level 2 barn
    // the total is 12 to 16: 2 + 9 plus 0 to 2, then 1 to 3 for the barn.
    uint32_t fatigue = GetRaceHorseGuts2(horse) + RandomBelow(3) + 9;
    if (barn >= 1) fatigue += RandomBelow(3) + (barn == 2 ? 1 : 0);
    SubRaceHorseFatigue(horse, fatigue);

    // Rest costs 6 to 8 points of condition; a track gives back 0 or 1 at level 1 and 1 or 2 at
    // level 2.
    SubRaceHorseCondition(horse, RandomBelow(3) + 6);
    if (track >= 1) AddRaceHorseCondition(horse, RandomBelow(2) + (track == 2 ? 1 : 0));

    const uint32_t w = GetRaceHorseWeight(horse), b = GetRaceHorseBaseWeight(horse);
    int32_t o;
    // A light horse gains quickly, one more than 16 kg over its base only drifts by -3 to 3, and
    // those between gain slowly.
    if (w < b) o = RandomBelow(5) + 4;
    else if (w > b + 16) o = int32_t(RandomBelow(4)) - int32_t(RandomBelow(4));
    else o = RandomBelow(3) + 2;
    // The gain is rounded up to steps of 2 kg, so o = 5 adds 6. The ceiling of base plus 24 also
    // pulls down a horse that was already heavier.
    if (o > 0) SetRaceHorseWeight(horse, std::min(w + 2 * uint32_t((o + 1) / 2), b + 24));
    if (o < 0) SubRaceHorseWeightCode(horse, uint32_t((-o + 1) / 2));

    // With temperament 2 the level falls by 6 to 10 before the slope gives a little back.
    const int32_t down = int32_t(RandomBelow(5)) - int32_t(GetRaceHorseTemperament2(horse)) + 8;
    MoveExperienceLevel(horse, -down);
    if (slope >= 1) AddRaceHorseExperienceLevel(horse, RandomBelow(3) + (slope == 2 ? 1 : 0));

    DecRaceHorseRestWeeks(horse);
    // Kept in a local because the field is cleared below, before SayReturn needs it.
    const uint32_t ailment = GetRaceHorseAilment(horse);
    if (ailment != kAilmentRest) {
        // Barn and vet can each shorten an ailment by one more week, so one week of rest may count
        // as three. A planned rest gets no such help and runs its full length.
        if (barn >= 1 && RandomChance(barn == 2 ? 20 : 10)) DecRaceHorseRestWeeks(horse);
        if (vet >= 1 && RandomChance(vet == 2 ? 20 : 10)) DecRaceHorseRestWeeks(horse);
    }
    if (GetRaceHorseRestWeeks(horse) > 0) return;

    // The horse comes back on a rising trend, which lets TrainCondition rebuild what the pasture
    // cost.
    SetRaceHorseConditionTrend(horse, kTrendRising);
    SetRaceHorseAilment(horse, 0);
    SetRaceHorsePlace(horse, kPlaceStable);
    const uint32_t slot = ManagedHorseSlot(horse);
    if (slot < kManagedHorseCount) {
        if (!IsAutoAdvanceActive()) SayReturn(horse, ailment);
        // The finished rest gives way to the next entry of the player's plan. The return below
        // keeps ChooseNextRace from overriding that plan.
        AdvanceManagedHorsePlan(slot, 0);
        SetManagedHorseIntensity(slot, 0);
        if (g_ReturnedCount < kManagedHorseCount) {
            g_Returned[g_ReturnedCount++] = uint16_t(horse);
            g_Returned[g_ReturnedCount] = uint16_t(kRaceHorseNone);
        }
        return;
    }
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    // The computer's horse keeps a regular race that is still to come; otherwise it needs a new
    // one now.
    if (!IsRaceCodeRegular(next) || WeeksUntilRaceForHorse(next, horse) < 0) ChooseNextRace(horse, 0);
}

void ReportAilingHorses()
{
    uint16_t horses[kRaceHorseNone + 1];
    const uint32_t n = QueryRaceHorses(kQueryDetailedHorses | 1u << 29 | 1u << 28, nullptr, horses);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        const uint32_t kind = GetRaceHorseAilment(h);
        if (kind == 0 || GetRaceHorsePlace(h) != kPlaceStable) continue;
        const uint32_t slot = ManagedHorseSlot(h);
        // The report comes before the changes below, since ShowAilmentReport reads the ailment and
        // rest weeks still stored on the horse.
        if (slot < kManagedHorseCount && !IsAutoAdvanceActive()) AskOverRaceHorseWindow(h, kHorseViewFlags, ShowAilmentReport);
        // This kind is only told to the player: the mark is removed and the horse stays in
        // training.
        if (kind == kAilmentRest) {
            SetRaceHorseAilment(h, 0);
            ClearRaceHorseRestWeeks(h);
            continue;
        }
        // The plan goes together with the next race below, so no race stays set for a horse about
        // to leave for pasture.
        if (slot < kManagedHorseCount) ClearPlannedRaces(slot);
        ClearRaceHorseNextRace(h);
        // An ailment always keeps the horse out for a week at least.
        SendRaceHorseToPasture(h, std::max(GetRaceHorseRestWeeks(h), 1u), kind);
    }
}

int32_t ShowAilmentReport(uint32_t horse)
{
    const uint32_t trainer = GetRaceHorseTrainer(horse);
    const PersonId speaker = TrainerToPersonId(trainer);
    const uint32_t kind = GetRaceHorseAilment(horse);
    g_MessageEngine.SetTrainerSubject(trainer, 0);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    // Divides the weeks by 4.5 and rounds down: 9 weeks give 2, while 4 give 0.
    g_MessageEngine.SetNumber(GetRaceHorseRestWeeks(horse) * 10 / 45, 0);
    g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
    g_MessageWindow.SayAs(speaker, GetMessageText(msg::kAilmentReportOpen), 1, 1);
    static constexpr MessageId kByKind[6] = {msg::kAilmentRest,   msg::kAilmentRest,  msg::kAilmentFatigue,
                                             msg::kAilmentShins,  msg::kAilmentTendon, msg::kAilmentFracture};
    // Kinds 0 and 1 share the rest message, and those above 5 use the last entry, which keeps the
    // index inside the table.
    g_MessageWindow.SayAs(speaker, GetMessageText(kByKind[std::min(kind, 5u)]), 1, 1);
    MessageId outlook = msg::kAilmentOutlookRest;
    if (kind == 2 || kind == 3) {
        outlook = msg::kAilmentOutlookMinor;
    } else if (kind >= 4) {
        const bool spent = GetRaceHorseGrowthReserve(horse) == 0;
        // The higher honour is tested first, so a G1 winner gets its own message even if the
        // graded test would hold as well.
        if (IsRaceHorseG1Winner(horse)) outlook = spent ? msg::kAilmentOutlookG1Spent : msg::kAilmentOutlookG1;
        else if (IsRaceHorseGradedWinner(horse)) outlook = spent ? msg::kAilmentOutlookGradedSpent : msg::kAilmentOutlookGraded;
        else outlook = spent ? msg::kAilmentOutlookOtherSpent : msg::kAilmentOutlookOther;
    }
    g_MessageWindow.SayAs(speaker, GetMessageText(outlook), 1, 1);
    g_MessageWindow.Close();
    return kLeaveWindow;
}

void ApplyPlannedRests()
{
    uint16_t horses[kRaceHorseNone + 1];
    uint32_t n = ListManagedHorses(0, horses);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        // A special code in place of a race stands for a planned rest, and its number is the
        // length in weeks.
        if (GetRaceHorsePlace(h) == kPlacePasture || !IsRaceCodeSpecial(next)) continue;
        const uint32_t weeks = GetRaceCodeSpecialNumber(next);
        // Auto-advance has nobody to ask and takes the plan as agreed.
        const int32_t answer = IsAutoAdvanceActive() ? kAnswerYes : AskOverRaceHorseWindow(h, kHorseViewFlags, AskPlannedRest);
        if (answer == kAnswerYes) SendRaceHorseToPasture(h, weeks, kAilmentRest);
        else AdvanceManagedHorsePlan(ManagedHorseSlot(h), 1);
    }

    n = QueryRaceHorses(kQueryDetailedHorses | 1u << 29 | 1u << 28, nullptr, horses);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        // The player's horses rest by plan in the loop above; this second list serves the
        // computer's.
        if (IsPlayerHorse(h) || GetRaceHorsePlace(h) == kPlacePasture) continue;
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        if (!IsRaceCodeRegular(next)) continue;
        const int32_t weeks = WeeksUntilRaceForHorse(next, h);
        // The signed comparison also skips races already past, whose weeks are negative.
        if (weeks < int32_t(kFarRaceWeeks)) continue;
        if (LoadChoiceHorse(h, 0) <= kChoiceClassicFilly)
            SendRaceHorseToPasture(h, std::min(uint32_t(weeks) - kRestBeforeRace, kMaxRestWeeks), kAilmentRest);
    }
}
