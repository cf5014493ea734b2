// The rules by which a race or a rest joins a horse's plan in the planner, with the trainer's
// remarks and questions, and the copying of a saved plan into the horse's plan.
#include <cstring>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/world_tables.h"
#include "events/help_messages.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "management/rotation_planner.h"
#include "race/weight_rules.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t kPlanPlaceStable = 0, kPlanPlaceAbroad = 2;
constexpr uint32_t kPlanOpenClass = 6;
constexpr uint32_t kPlanHeavyWeight = 59;
// The one race that cannot be planned in the third month: its entries close before.
constexpr uint16_t kLateEntryRace = 0x3238;
constexpr uint32_t kLateEntryMonth = 2;
constexpr uint32_t kPlanSharedLimit = 4;
// Goes by the same index as kPlanRestChoices, a month counting as 4 weeks: choice 2 is three
// months, 12 weeks.
constexpr uint32_t kPlanRestWeeks[4] = {4, 8, 12, 24};
const char* const kPlanRestChoices[4] = {"１カ月", "２カ月", "３カ月", "６カ月"};
// Room for every race horse and the end mark: the entered horses of a race, then the horse asked about.
constexpr uint32_t kEnteredListBytes = (10000 + 2) * 2;

PersonId PlanTrainerOf(uint32_t horse) { return TrainerToPersonId(GetRaceHorseTrainer(horse)); }

bool IsManagedPlayerSlot(uint32_t slot)
{
    const uint32_t horse = GetManagedHorseId(slot);
    return horse < 10000 && IsPlayerHorse(horse);
}

// The last of the player's horses, in slot order, with the race among its ten steps; 10000 none.
uint32_t LastHorsePlanning(uint16_t race)
{
    uint32_t found = 10000;
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot)
        if (IsManagedPlayerSlot(slot) && IsRaceInManagedHorsePlan(slot, race)) found = GetManagedHorseId(slot);
    return found;
}

// How many of the player's horses have the race as their next race or the one after.
uint32_t CountHorsesRunningNext(uint16_t race)
{
    uint32_t n = 0;
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        if (!IsManagedPlayerSlot(slot)) continue;
        // One test for both steps, so a horse with the race in each still counts once.
        if (IsSameRace(uint16_t(GetManagedHorsePlannedRace(slot, 0)), race) ||
            IsSameRace(uint16_t(GetManagedHorsePlannedRace(slot, 1)), race))
            ++n;
    }
    return n;
}

// A race abroad for the youngest wants a win; any other one a graded win.
bool HasWinsForAbroad(uint32_t horse, uint16_t race)
{
    if (GetRaceAgeCondition(RaceCodeToIndex(race)) == 0) return GetRaceHorseWinCount(horse) > 0;
    return GetRaceHorseBestGradedClass(horse) > 0;
}

uint32_t CountOverseasWins(uint32_t horse)
{
    return CountHorseHistory(
        horse, [](uint32_t, uint16_t code, uint32_t place, uint32_t) { return IsRaceCodeOverseas(code) && place == 0 ? 1 : 0; },
        -1);
}

bool IsLateEntryBlocked(uint16_t race) { return IsSameRace(race, kLateEntryRace) && GetCurrentMonth() == kLateEntryMonth; }

// The query calls its test with a horse id alone, so the race is handed over through this
// variable. It must be set before the query starts and stay unchanged until the query ends.
uint16_t g_CollectedRace = 0xFFFF;
uint32_t IsNextRaceCollected(uint32_t horse)
{
    return ClearRaceCodeAge(uint16_t(GetRaceHorseNextRace(horse))) == ClearRaceCodeAge(g_CollectedRace) ? 1 : 0;
}

// The age the horse has at the race: a race earlier in the year than today is next year's.
uint16_t WithHorseAge(uint16_t code, uint32_t age)
{
    // Age 4 and a race already past this year give age 5. A code that is no race, such as 0xFFFF,
    // comes back as it was.
    if (IsRaceCodeValid(code)) SetRaceCodeAge(code, age + (IsRaceCodeBeforeNow(code) ? 1 : 0));
    return code;
}

}  // namespace

uint32_t CollectHorsesEnteredForRace(uint16_t code, uint16_t* list)
{
    g_CollectedRace = code;
    if (!IsRaceCodeValid(code)) {
        list[0] = 10000;
        return 0;
    }
    return QueryRaceHorses(0, IsNextRaceCollected, list);
}

// The silent counterpart of ValidateRace, used for saved plans: where the panel would ask or
// explain, this just says no. It does not look at crossing races or rests in the plan.
bool IsRaceAcceptableForPlan(uint32_t horse, uint16_t code)
{
    if (!IsHorseEligibleForRace(code, horse, 0) || !CheckRaceClassEligibility(horse, code, 0)) return false;
    if (IsRaceCodeOverseas(code)) {
        if (IsLateEntryBlocked(code) || !HasWinsForAbroad(horse, code)) return false;
        if (LastHorsePlanning(code) < 10000) return false;
    } else if (IsRaceCodeRegional(code)) {
        if (GetRaceHorseClass(horse) < kPlanOpenClass || LastHorsePlanning(code) < 10000) return false;
    } else if (WeeksUntilRaceCode(code) == 1 && CountHorsesRunningNext(code) >= kPlanSharedLimit) {
        return false;
    }
    // Arriving in the race's own week is enough: with 3 weeks of travel a race 3 weeks off passes,
    // one 2 weeks off fails.
    const uint32_t travel = GetRaceHorseTravelWeeks(horse);
    return travel == 0 || WeeksUntilRaceCode(code) >= travel;
}

// ---- Talking ----------------------------------------------------------------------------------------

void PlanPanel::Subjects(uint16_t race)
{
    // Sets what the message texts refer to, so it has to run before Say or Ask. Without a valid
    // race the race subject is left as it was.
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(horse), 0);
    if (IsRaceCodeValid(race)) g_MessageEngine.SetRaceSubject(RaceCodeToIndex(race), 0);
}

void PlanPanel::Say(uint32_t message) { g_MessageWindow.Say(GetMessageText(message), 1, 1); }
bool PlanPanel::Ask(uint32_t message) { return g_MessageWindow.Ask(GetMessageText(message), kYesNoStyle, 1) != 0; }
int PlanPanel::Refuse(uint32_t message)
{
    Say(message);
    return 0;
}

// working is the draft and current the plan that counts: adding a race or a rest changes working,
// and this makes the changes stand. Restore goes the other way.
void PlanPanel::Accept()
{
    current.CopyFrom(working);
    changed = 1;
}

void PlanPanel::Restore() { working.CopyFrom(current); }

// ---- Adding a race ----------------------------------------------------------------------------------

int PlanPanel::AddRace(uint16_t code)
{
    added = 0;
    working.CopyFrom(current);
    crowded_ = 0;
    const uint16_t p = WithHorseAge(code, GetRaceHorseAge(horse));
    Subjects(p);
    g_MessageWindow.Open(PlanTrainerOf(horse), nullptr, g_MainWindowHandle);
    int ok = ValidateRace(p, horse);
    if (ok) {
        if (IsRaceCodeOverseas(p))
            ok = AddOverseasRace(p, horse);
        else if (IsRaceCodeRegional(p))
            ok = CheckRegionalRace(p);
        else
            ok = CheckCentralRace(p, horse);
    }
    // Questions answered yes may have removed steps from working before a later check failed;
    // Restore brings them back.
    if (!ok) {
        Restore();
        g_MessageWindow.Close();
        return 0;
    }
    // AddOverseasRace has added its race already, ahead of its remarks; doing it here too would
    // add the race a second time.
    if (!IsRaceCodeOverseas(p)) {
        crowded_ = working.AddRace(p) ? 1 : 0;
        Say(msg::kPlanRaceAdded);
    }
    if (crowded_) Say(msg::kPlanRaceCrowded);
    Accept();
    added = 1;
    g_MessageWindow.Close();
    return 1;
}

// Returns 1 to go on, 0 after a refusal or a no. Flat refusals come first; the questions after
// them may take steps out of working as they are answered, which AddRace undoes on 0.
int PlanPanel::ValidateRace(uint16_t p, uint32_t h)
{
    if (working.ContainsRace(p)) return Refuse(msg::kPlanAlreadyIn);
    if (IsRaceCodeOverseas(p)) {
        if (!HasWinsForAbroad(h, p))
            return Refuse(GetRaceAgeCondition(RaceCodeToIndex(p)) == 0 ? msg::kPlanAbroadNeedsWin : msg::kPlanAbroadNeedsGraded);
        const uint32_t other = LastHorsePlanning(p);
        if (other < 10000 && other != h) {
            g_MessageEngine.SetRaceHorseSubject(other, 0);
            return Refuse(msg::kPlanAbroadOtherHorse);
        }
    }
    if (IsRaceCodeRegional(p)) {
        if (GetRaceHorseClass(h) != kPlanOpenClass) return Refuse(msg::kPlanRegionalNeedsOpen);
        const uint32_t other = LastHorsePlanning(p);
        if (other < 10000) {
            g_MessageEngine.SetRaceHorseSubject(other, 0);
            return Refuse(msg::kPlanRegionalOtherHorse);
        }
    }
    const uint32_t ahead = WeeksUntilRaceCode(p);
    if (ahead == 1 && CountHorsesRunningNext(p) >= kPlanSharedLimit) return Refuse(msg::kPlanTooManyOwn);
    const bool abroad = IsRaceCodeOverseas(p) != 0;
    // Three weeks or less are too few to change between stable and abroad: from the stable, a race
    // abroad in 3 weeks is refused, while one in 4 goes on to the next test.
    if (ahead <= 3 && ((working.place == int32_t(kPlanPlaceStable) && abroad) ||
                       (working.place == int32_t(kPlanPlaceAbroad) && !abroad)))
        return Refuse(msg::kPlanNoTimeToTravel);
    if (working.travelWeeks >= 1 && int32_t(ahead) < working.travelWeeks) {
        g_MessageEngine.SetNumber(uint32_t(working.travelWeeks), 0);
        return Refuse(msg::kPlanTravelling);
    }
    if (IsLateEntryBlocked(p)) return Refuse(msg::kPlanNotThisMonth);
    if (working.count == 0) return 1;
    // The comparison with step 0 decides which searches apply: crossing races near p and rests
    // over it, or crossing races ahead of p. Each yes removes steps at once, so later searches see
    // the shortened plan.
    if (working.CompareRaceWithStep(0, p) <= 0) {
        if (working.HasCrossingRaceNear(p)) {
            if (!Ask(msg::kPlanCrossingNearAsk)) return 0;
            working.RemoveCrossingRacesNear(p);
        }
        if (working.IsRaceInsideRest(p)) {
            if (!Ask(msg::kPlanInsideRestAsk)) return 0;
            working.RemoveRestsCoveringRace(p);
        }
    } else if (working.HasCrossingRaceAhead(p)) {
        if (!Ask(msg::kPlanCrossingAheadAsk)) return 0;
        working.RemoveCrossingRacesAhead(p);
    }
    // Searched after the removals, since they shift positions. A rest in that week is no race step
    // and is left to ConfirmRestOverlap. The subject names the planned race for the question and
    // then goes back to p for the messages that follow.
    const int32_t same = working.FindStepInSameWeek(p);
    if (working.IsRaceStep(same)) {
        const uint16_t planned = working.GetStep(same);
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(planned), 0);
        if (!Ask(msg::kPlanSameWeekAsk)) return 0;
        working.RemoveRace(planned);
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(p), 0);
    }
    return ConfirmRestOverlap(p);
}

int PlanPanel::ConfirmRestOverlap(uint16_t p)
{
    const int32_t k = working.FindRestCoveringRace(p);
    if (k < 0 || k >= int32_t(working.count)) return 1;
    if (!Ask(msg::kPlanInsideRestAsk)) return 0;
    working.RemoveStep(k);
    return 1;
}

int PlanPanel::AskHandicapWeight(uint16_t p, uint32_t h)
{
    // Without room for the field the weight cannot be told: the race is taken as if light.
    auto* list = static_cast<uint16_t*>(g_WorkPool.Alloc(kEnteredListBytes));
    if (!list) return 1;
    int answer = 1;
    const uint32_t n = CollectHorsesEnteredForRace(p, list);
    // With three or fewer entered horses nothing is asked. The horse takes the place of the end
    // mark and the mark moves on one: with n = 5, list[5] is the horse, list[6] is 10000 and the
    // field counts 6.
    if (n > 3) {
        list[n] = uint16_t(h);
        list[n + 1] = 10000;
        const uint32_t weight = ComputeRaceWeight(0, p, h, list, n + 1);
        if (weight > kPlanHeavyWeight) {
            g_MessageEngine.SetNumber(weight, 0);
            answer = Ask(msg::kPlanHandicapWeightAsk) ? 1 : 0;
        }
    }
    g_WorkPool.Free(list);
    return answer;
}

int PlanPanel::AddOverseasRace(uint16_t p, uint32_t h)
{
    if (GetRaceWeightRuleKind(RaceCodeToIndex(p)) == kWeightRuleHandicap && !AskHandicapWeight(p, h)) return 0;
    crowded_ = working.AddRace(p) ? 1 : 0;
    const uint16_t prev = working.FindOverseasRaceBefore(p);
    const int32_t span = IsRaceCodeValid(prev) ? RaceCodeWeekSpan(p, prev) : 0;
    if (IsRaceCodeValid(prev)) g_MessageEngine.SetRaceSubject(RaceCodeToIndex(prev), 1);
    if (span == -1) {
        Say(msg::kPlanAbroadNextWeek);
    } else if (span == -2 || span == -3) {
        Say(msg::kPlanAbroadStayOn);
    } else {
        const uint32_t starts = CountHorseOverseasStarts(h);
        // The first-time remark needs span >= 0. A horse with no starts abroad but a race there
        // planned 5 weeks before has span -5 and gets the no-win remark instead.
        if (span >= 0 && starts == 0) {
            Say(msg::kPlanAbroadFirstTime);
        } else if (CountOverseasWins(h) == 0) {
            Say(msg::kPlanAbroadNoWinYet);
        } else if (working.place == int32_t(kPlanPlaceAbroad)) {
            // Abroad already: the race it ran there last is the one it stays on from.
            if (!IsRaceCodeValid(prev)) g_MessageEngine.SetRaceSubject(RaceCodeToIndex(uint16_t(GetRaceHorseLastRace(h))), 1);
            Say(msg::kPlanAbroadStayOn);
        } else {
            Say(msg::kPlanAbroadAgain);
        }
    }
    return 1;
}

int PlanPanel::CheckRegionalRace(uint16_t p)
{
    if (working.IsRaceStep(0) && working.CompareRaceWithStep(0, p) < 0) return 1;
    if (working.place == int32_t(kPlanPlaceAbroad)) {
        if (!Ask(msg::kPlanBringHomeAsk)) return 0;
        Say(msg::kPlanBroughtHome);
    }
    return 1;
}

int PlanPanel::CheckCentralRace(uint16_t p, uint32_t h)
{
    const uint16_t race = RaceCodeToIndex(p);
    if (!working.IsRaceStep(0) || working.CompareRaceWithStep(0, p) >= 0) {
        if (working.place == int32_t(kPlanPlaceAbroad)) {
            if (!Ask(msg::kPlanBringHomeAsk)) return 0;
            Say(msg::kPlanBroughtHome);
        }
        // The limits themselves count: 3 weeks and condition 65 ask, condition 66 does not. Ask
        // stands last in the chain, so the question is put when both tests hold.
        if (WeeksFromDateToRaceCode(GetCurrentPeriod(), GetCurrentWeek(), p) <= 3 && GetRaceHorseCondition(h) <= 65 &&
            !Ask(msg::kPlanLowConditionAsk))
            return 0;
    }
    if (IsRaceAboveHorseClass(h, race) && !Ask(msg::kPlanAboveClassAsk)) return 0;
    const uint32_t rule = GetRaceWeightRuleKind(race);
    if (rule == kFirstPenaltyRule) {
        const uint16_t alone[2] = {uint16_t(h), 10000};
        const uint32_t weight = ComputeRaceWeight(0, p, h, alone, 1);
        if (weight > kPlanHeavyWeight) {
            g_MessageEngine.SetNumber(weight, 0);
            if (!Ask(msg::kPlanPenaltyWeightAsk)) return 0;
        }
    } else if (rule == kWeightRuleHandicap && !AskHandicapWeight(p, h)) {
        return 0;
    }
    // Clashes with a newcomer race are refusals, not questions: no step is offered for removal,
    // and the race stays out of the plan.
    if (working.HasNewcomerMeetingConflict(p)) return Refuse(msg::kPlanNewcomerOtherMeeting);
    if (working.HasRaceBeforeNewcomer(p)) return Refuse(msg::kPlanNewcomerAfterRace);
    if (working.HasNewcomerAfter(p)) return Refuse(msg::kPlanNewcomerStillAhead);
    return 1;
}

// ---- Adding a rest ----------------------------------------------------------------------------------

namespace {

// The race after which the rest goes: its position, or -1.
int32_t ChooseRaceForRest(uint32_t count, const RotationPlan& plan, PersonId speaker)
{
    if (count == 0) return ShowMessage(speaker, GetMessageText(msg::kRestNoPlan), g_MainWindowHandle), -1;
    if (count >= RotationPlan::kSteps) return ShowMessage(speaker, GetMessageText(msg::kRestPlanFull), g_MainWindowHandle), -1;
    int32_t positions[RotationPlan::kSteps];
    const char* names[RotationPlan::kSteps];
    int32_t n = 0;
    // k stops one short because step k + 1 is looked at, so a race in the last step is not
    // offered. A race, its rest and another race leave positions[0] = 2: the row in the popup is
    // not the step number.
    for (int32_t k = 0; k + 1 < int32_t(RotationPlan::kSteps); ++k)
        if (plan.IsRaceStep(k) && !plan.IsRestStep(k + 1)) {
            positions[n] = k;
            names[n++] = GetRaceShortName(RaceCodeToIndex(plan.GetStep(k)));
        }
    if (n == 0) return ShowMessage(speaker, GetMessageText(msg::kRestNoRace), g_MainWindowHandle), -1;
    g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
    g_MessageWindow.Say(GetMessageText(msg::kRestChooseRace), 1, 0);
    const int32_t chosen = RunListPopup(-1, -1, n, names, nullptr, 1, 0, g_MainWindowHandle, 0, n, 0);
    g_MessageWindow.Close();
    return chosen >= 0 && chosen < n ? positions[chosen] : -1;
}

}  // namespace

void PlanPanel::OnAddRest()
{
    ShowPlannerRestHelp();
    working.CopyFrom(current);
    Subjects(0xFFFF);
    const PersonId speaker = PlanTrainerOf(horse);
    const int32_t k = ChooseRaceForRest(working.count, working, speaker);
    if (k < 0) return;
    g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
    g_MessageWindow.Say(GetMessageText(msg::kRestChooseLength), 1, 0);
    const int32_t choice = RunListPopup(-1, -1, 4, kPlanRestChoices, nullptr, 1, 0, g_MainWindowHandle, 0, 4, 0);
    g_MessageWindow.Close();
    if (choice < 0 || choice > 3) return;
    const uint32_t weeks = kPlanRestWeeks[choice];
    // The race is kept by its code and not by its position, since dropping steps below can move
    // it.
    const uint16_t race = working.GetStep(k);
    Subjects(race);
    g_MessageWindow.Open(speaker, nullptr, g_MainWindowHandle);
    // The span checked is one week longer than the rest: 5 weeks for a rest of 4.
    if (working.IsNextStepWithinWeeks(k, int32_t(weeks) + 1)) {
        if (!Ask(msg::kRestOverNextAsk)) {
            g_MessageWindow.Close();
            return Restore();
        }
        Say(msg::kRestRacesDropped);
        working.RemoveRacesWithinWeeksAfter(race, int32_t(weeks) + 1);
    }
    // Races abroad need more room: 7 weeks for a rest of 4. This comes second, so it sees what the
    // first question left; a no here brings back the races dropped there too, since Restore copies
    // the whole of current.
    if (working.HasOverseasRaceWithinWeeksAfter(race, int32_t(weeks) + 3)) {
        if (!Ask(msg::kRestBeforeAbroadAsk)) {
            g_MessageWindow.Close();
            return Restore();
        }
        Say(msg::kRestAbroadDropped);
        working.RemoveOverseasRacesWithinWeeksAfter(race, int32_t(weeks) + 3);
    }
    Say(msg::kRestAdded);
    working.InsertRestAfterRace(race, weeks);
    g_MessageWindow.Close();
    Accept();
    UpdateRemoveButtons();
    ClearBackground();
}

// ---- Saved plans --------------------------------------------------------------------------------------

void PlanPanel::LoadSavedPlan(uint32_t k)
{
    Subjects(0xFFFF);
    char question[256] = {};
    FormatToBuffer(question, GetMessageText(msg::kSavedPlanLoadAsk), GetRotationPlanName(k));
    if (!AskMessage(PlanTrainerOf(horse), question, kYesNoStyle, g_MainWindowHandle)) return;
    // From here on the old plan is gone: the steps are filled straight into current, without
    // working, which AddRace and OnAddRest copy afresh before they use it. changed is set even if
    // no saved step is taken.
    current.Clear(0);
    FillFromSavedPlan(horse, k);
    changed = 1;
    UpdateRemoveButtons();
    ClearBackground();
}

void PlanPanel::FillFromSavedPlan(uint32_t h, uint32_t k)
{
    const uint32_t a = GetRaceHorseAge(h);
    const uint32_t now = GetCurrentPeriod() * 4 + GetCurrentWeek();
    const uint16_t first0 = uint16_t(GetRotationPlanStep(k, 0));
    int32_t start = 0, end = 0;
    if (IsRaceCodeValid(first0)) {
        // With saved age 4, a first race still to come and now = 20, start is 52 * 4 + 21 = 229
        // and end is 279. A first race already past this year counts with age 3 and gives 177 to
        // 227. The ages are those of the saved plan, not the horse's.
        start = int32_t(52 * (GetRaceCodeAge(first0) - (IsRaceCodeBeforeNow(first0) ? 1 : 0)) + now + 1);
        end = start + 50;
    }
    uint32_t first = RotationPlan::kSteps;
    // Finds the first saved race still ahead of today at its own saved age. With none, first stays
    // kSteps: the first pass below is empty and the second goes over the whole plan.
    for (uint32_t i = 0; i < RotationPlan::kSteps && first == RotationPlan::kSteps; ++i) {
        const uint16_t s = uint16_t(GetRotationPlanStep(k, i));
        if (IsRaceCodeValid(s) &&
            WeeksFromHorseDateToRaceCode(GetCurrentPeriod(), GetCurrentWeek(), GetRaceCodeAge(s), s) > 0)
            first = i;
    }
    enum { kNothing, kRace, kRest } last = kNothing;
    uint16_t lastRace = 0xFFFF;
    const auto take = [&](uint16_t s, uint32_t age) {
        // 1 goes on, 0 ends the pass.
        if (IsRaceCodeValid(s)) {
            // Until a first race is taken, races abroad that the horse cannot reach in time are
            // passed over without ending the pass.
            if (last == kNothing && IsRaceCodeOverseas(s)) {
                const int32_t ahead = int32_t(WeeksUntilRaceCode(s));
                if ((current.travelWeeks > 0 && ahead < current.travelWeeks) ||
                    (ahead <= 3 && current.place == int32_t(kPlanPlaceStable)))
                    return 1;
            }
            const int32_t week = int32_t(RaceCodeAbsoluteWeek(s));
            // Tested with the saved age, before WithHorseAge gives the race the horse's own. A
            // race outside the window ends the pass instead of being skipped.
            if (week < start || week > end) return 0;
            const uint16_t race = WithHorseAge(s, age);
            if (IsRaceAcceptableForPlan(h, race)) {
                current.AddRace(race);
                last = kRace;
                lastRace = race;
            }
            return 1;
        }
        // A rest needs a taken race before it. A refused race leaves lastRace alone: with race A
        // taken and race B refused, a rest that follows goes after A. Of two rests in a row the
        // second is dropped.
        if (IsRaceCodeSpecial(s) && last == kRace) {
            // Right after the race it follows: a race replaced or skipped on the way would
            // leave a position counted from the start pointing elsewhere.
            current.InsertRestAfterRace(lastRace, GetRaceCodeSpecialNumber(s));
            last = kRest;
        }
        return 1;
    };
    for (uint32_t i = first; i < RotationPlan::kSteps; ++i)
        if (!take(uint16_t(GetRotationPlanStep(k, i)), a)) break;
    // A rest at the start of the saved plan must not hang on the last race of the first pass, and
    // the reach test for races abroad applies afresh.
    last = kNothing;
    for (uint32_t i = 0; i < first; ++i) {
        const uint16_t s = uint16_t(GetRotationPlanStep(k, i));
        // The second pass takes the steps that stand before first. A horse of 8 stops at the first
        // race among them, a horse of 7 goes on. take gets a and not a + 1, because WithHorseAge
        // adds the year for races already past.
        if (IsRaceCodeValid(s) && a + 1 >= 9) break;
        if (!take(s, a)) break;
    }
}
