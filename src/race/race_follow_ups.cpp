// What follows a race for the player's runners: their plans against the races they have
// outgrown, the invitations to a trial right's big race, to the next leg of a triple crown
// abroad and to an autumn race abroad, and the room such a race needs in the plan.
#include "database/big_races.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "race/next_race.h"
#include "race/race_descriptor.h"
#include "race/race_news.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/screen_base.h"

namespace {

// Plan indexes run below this, so callers test k < kNotInPlan before they read or remove entry k.
constexpr uint32_t kNotInPlan = kManagedHorsePlanSize;
constexpr uint32_t kOverseasWindow = 4;  // weeks either side of an overseas race
// The big races of the trial rights 1..7 (canonical codes).
constexpr uint16_t kTrialTargets[7] = {0x3E60, 0x5660, 0xAA68, 0x3A68, 0x5260, 0xA668, 0x4A60};
// The European triple crown's last leg, and the autumn races abroad its winner is invited to.
constexpr uint32_t kEuropeanCrownFinal = 52;
// These are codes as they go into a plan; a local copy gets the horse's age before it is inserted.
// The race indexes below serve the messages and the history count instead.
constexpr uint16_t kAutumnTurf = 0xB058, kAutumnClassic = 0xB018;
constexpr uint32_t kAutumnTurfRace = 396, kAutumnClassicRace = 395;
constexpr uint32_t kEuropeanCrownHonour = 2, kUsCrownHonour = 3;

const RaceConditions& Conditions() { return RaceDescriptor::conditions; }

void Say(MessageId id) { g_MessageWindow.Say(GetMessageText(id), 1, 1); }
void SayFormatted(MessageId id, const char* argument)
{
    char text[512];
    FormatToBuffer(text, GetMessageText(id), argument);
    g_MessageWindow.Say(text, 1, 1);
}
// Nonzero means yes.
int Ask(MessageId id) { return g_MessageWindow.Ask(GetMessageText(id), kYesNoStyle, 1); }

void TrainerSpeaks(uint32_t horse)
{
    g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(horse), 0);
    OpenAdvisorMessage(TrainerToPersonId(GetRaceHorseTrainer(horse)));
}

// The planned entries 1..9 as they stand, each with the weeks (from now) it takes: a race its
// own week, a rest the weeks after the entry before it.
struct PlanEntry {
    uint16_t code;
    uint32_t start, end;  // [start, end)
};
// Entry i of the result is plan slot i + 1, which holds because reading stops at the first slot
// that is neither a rest nor a regular race. Slot 0, the next race, is not returned but sets where
// a leading rest begins. With the next race 3 weeks away, then a rest of 2 and a race 6 weeks
// away, the rest is [4, 6) and the race [6, 7).
uint32_t ReadPlanEntries(uint32_t slot, PlanEntry* entries)
{
    const uint16_t next = uint16_t(GetManagedHorsePlannedRace(slot, 0));
    // Without a regular race in slot 0, a rest in slot 1 starts at week 1.
    uint32_t last = IsRaceCodeRegular(next) ? WeeksUntilRaceCode(next) : 0, n = 0;
    for (uint32_t k = 1; k < kManagedHorsePlanSize; ++k) {
        const uint16_t p = uint16_t(GetManagedHorsePlannedRace(slot, k));
        if (IsRaceCodeSpecial(p)) {
            entries[n] = {p, last + 1, last + 1 + GetRaceCodeSpecialNumber(p)};
        } else if (IsRaceCodeRegular(p)) {
            const uint32_t at = WeeksUntilRaceCode(p);
            entries[n] = {p, at, at + 1};
        } else {
            break;
        }
        // The last week taken, not the exclusive end: the next rest adds the 1 itself.
        last = entries[n++].end - 1;
    }
    return n;
}

// How often the horse ran the race this season.
uint32_t RunsThisSeason(uint32_t horse, uint32_t race)
{
    // The callback answers 1 for a run of this race, 0 for a run of another and 2 for a run of an
    // earlier season.
    return CountHorseHistory(
        horse,
        [&](uint32_t, uint16_t code, uint32_t, uint32_t yearsAgo) { return yearsAgo > 0 ? 2 : RaceCodeToIndex(code) == race ? 1 : 0; },
        -1);
}

// The overseas race goes into the plan: the other horse that holds it gives it up, the travelling
// jockey is named and the plan makes room around it.
bool TakeOverseasRace(const RaceNewsContext& c, uint32_t runner, uint16_t race, MessageId agreed)
{
    const uint32_t horse = c.field.GetHorseId(runner), slot = ManagedHorseSlot(horse);
    // Asked before anything is changed for this horse: if the player keeps the race with the other
    // one, this plan stays as it was.
    if (!ReleaseSharedPlannedRace(horse, race)) return false;
    TrainerSpeaks(horse);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(race), 1);
    Say(agreed);
    AnnounceTravelJockey(c, runner);
    // Room is made before the race goes in, so the clearing judges only the entries that were
    // there already.
    ClearPlanAroundRace(slot, race);
    InsertManagedHorsePlannedRace(slot, race);
    return true;
}

}  // namespace

// Takes out each valid race for which the class check returns 0, then tells the player what comes
// next. A horse without a managed slot has no plan to look at.
void DropOutgrownPlannedRaces(uint32_t horse, uint32_t slot)
{
    if (slot >= kManagedHorseCount) return;
    bool removed = false, withRest = false;
    for (uint32_t k = 1; k < kManagedHorsePlanSize;) {
        const uint16_t planned = uint16_t(GetManagedHorsePlannedRace(slot, k));
        // An entry that is no valid race is stepped over rather than ending the loop, so races
        // behind a rest are still checked.
        if (!IsRaceCodeValid(planned) || CheckRaceClassEligibility(horse, planned, 1) != 0) {
            ++k;
            continue;
        }
        withRest = withRest || IsRaceCodeSpecial(uint16_t(GetManagedHorsePlannedRace(slot, k + 1)));
        // k stays put after a removal, so whatever now stands in this slot is checked too;
        // advancing here could skip the second of two outgrown races in a row.
        RemovePlannedRaceWithRest(slot, k);
        removed = true;
    }
    // During auto advance the races still leave the plan; just the messages are left out.
    if (!removed || IsAutoAdvanceActive()) return;
    OpenAdvisorMessage(kAdvisorPerson);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    Say(withRest ? msg::kPlanOutgrownWithRest : msg::kPlanOutgrown);
    // The first valid race still planned is named and ends the report. Only a plan without one
    // reaches the message that it is empty.
    for (uint32_t k = 1; k < kManagedHorsePlanSize; ++k) {
        const uint16_t planned = uint16_t(GetManagedHorsePlannedRace(slot, k));
        if (!IsRaceCodeValid(planned)) continue;
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(planned), 0);
        Say(msg::kPlanNextRace);
        return;
    }
    Say(msg::kPlanEmpty);
}

// The place counts from 0, hence the + 1 for the message. Without a trial right the usual choice
// of a next race follows; with one, the target is either brought forward in the plan or added to
// it, and both need the player's yes.
void OfferTrialTargetRace(uint32_t place, uint32_t horse)
{
    const uint32_t race = Conditions().RaceIndex, right = GetTrialRight(race, place, horse);
    if (right == 0) {
        ChooseRaceAfterRun(race, horse, place);
        return;
    }
    const uint32_t slot = ManagedHorseSlot(horse);
    // Rights count from 1, so right 1 reads entry 0. The copy is needed because the age is written
    // into the code.
    uint16_t target = kTrialTargets[right - 1];
    SetRaceCodeAge(target, GetRaceHorseAge(horse));
    OpenAdvisorMessage(kAdvisorPerson);
    g_MessageEngine.SetRaceSubject(race, 0);
    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(target), 1);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetNumber(place + 1, 0);
    Say(msg::kTrialRightEarned);

    if (IsRaceInManagedHorsePlan(slot, target)) {
        // Planned already: the races before it may go, so that it comes next.
        const uint16_t first = uint16_t(GetManagedHorsePlannedRace(slot, 1));
        // There is something to ask only when slot 1 holds a valid race other than the target;
        // otherwise the plan is left alone.
        if (!IsRaceCodeValid(first) || IsSameRace(first, target)) return;
        const int yes = Ask(msg::kTrialTargetAskEarlier);
        Say(yes ? msg::kTrialTargetEarlierYes : msg::kTrialTargetEarlierNo);
        if (!yes) return;
        DropPlanBeforeRace(slot, target);
        // Inserted again because the dropping before it is given a bound one week past the
        // target's own.
        InsertManagedHorsePlannedRace(slot, target);
        return;
    }
    // k is a plan slot, kept for the removal below; the code read from it only picks the question.
    // With no conflict the plain question stands.
    const uint32_t k = FindPlanConflict(slot, target);
    const uint16_t conflict = k < kNotInPlan ? uint16_t(GetManagedHorsePlannedRace(slot, k)) : kRaceCodeNone;
    MessageId question = msg::kTrialTargetAsk;
    if (IsRaceCodeSpecial(conflict)) {
        question = msg::kTrialTargetAskOverRest;
    } else if (IsRaceCodeRegular(conflict)) {
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(conflict), 2);
        question = IsRaceCodeOverseas(conflict) ? msg::kTrialTargetAskOverOverseas : msg::kTrialTargetAskOverRace;
    }
    const int yes = Ask(question);
    Say(yes ? msg::kTrialTargetYes : msg::kTrialTargetNo);
    // Nothing has been removed so far, so a no leaves the plan whole.
    if (!yes) return;
    // A rest in the way goes by itself, while a race goes through the removal that also deals with
    // its rest. With no conflict neither runs. The slot must be cleared before the target is
    // inserted.
    if (IsRaceCodeSpecial(conflict))
        RemovePlannedRace(slot, k);
    else if (k < kNotInPlan)
        RemovePlannedRaceWithRest(slot, k);
    InsertManagedHorsePlannedRace(slot, target);
}

// Only a win in a watched race leads anywhere. The last European leg turns to the autumn races
// before age and grade are looked at; otherwise a 4-year-old that won one of the first two legs is
// offered the following one.
void OfferTripleCrownLeg(const RaceNewsContext& c, uint32_t place)
{
    const RaceDescriptor& d = c.descriptor;
    if (place != 0 || !(Conditions().CourseFlags & kCourseWatched)) return;
    const uint32_t runner = c.RunnerAt(0), horse = c.HorseAt(0), slot = ManagedHorseSlot(horse);
    if (Conditions().RaceIndex == kEuropeanCrownFinal) {
        OfferAutumnInvitation(c, horse);
        return;
    }
    const uint32_t kind = d.GetKind();
    if (RunnerField::Card(runner).Age != 4 || !d.IsTopGrade() || (kind != kRaceKindAmerican && kind != kRaceKindEuropean)) return;
    const bool european = kind == kRaceKindEuropean;
    const uint16_t* legs = european ? kEuropeanTripleCrownLegs : kUsTripleCrownLegs;
    // The search covers the first two legs only, as the third has no successor. A win in legs[1]
    // gives j = 1 and offers legs[2]; j = 2 means the race is neither, and returning first keeps
    // legs[j + 1] within the three.
    uint32_t j = 0;
    while (j < 2 && !IsSameRace(d.GetRaceCode(), legs[j])) ++j;
    if (j == 2 || IsRaceInManagedHorsePlan(slot, legs[j + 1])) return;
    uint16_t leg = legs[j + 1];
    SetRaceCodeAge(leg, GetRaceHorseAge(horse));

    const char* crown = GetHonourName(european ? kEuropeanCrownHonour : kUsCrownHonour);
    TrainerSpeaks(horse);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetRaceSubject(Conditions().RaceIndex, 0);
    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(leg), 1);
    SayFormatted(j == 0 ? msg::kCrownLegAfterFirst : msg::kCrownLegAfterSecond, crown);
    if (!Ask(j == 0 ? msg::kCrownLegAskSecond : msg::kCrownLegAskThird)) {
        SayFormatted(msg::kCrownLegNo, crown);
        return;
    }
    // The result can be dropped: if another horse keeps the race, the player has already been told
    // so.
    TakeOverseasRace(c, runner, leg, msg::kCrownLegYes);
}

// The horse has to be the winner, since the race is later taken for the runner in place 0. If
// either autumn race is already planned, no invitation comes.
void OfferAutumnInvitation(const RaceNewsContext& c, uint32_t horse)
{
    const uint32_t slot = ManagedHorseSlot(horse);
    if (IsRaceInManagedHorsePlan(slot, kAutumnClassic) || IsRaceInManagedHorsePlan(slot, kAutumnTurf)) return;
    // Called for the invitation and again before the refusal message, which so does not depend on
    // what the question and the list left set.
    auto subjects = [&] {
        g_MessageEngine.SetTrainerSubject(GetRaceHorseTrainer(horse), 0);
        g_MessageEngine.SetRaceHorseSubject(horse, 0);
        g_MessageEngine.SetRaceSubject(Conditions().RaceIndex, 0);
        g_MessageEngine.SetRaceSubject(kAutumnTurfRace, 1);
        g_MessageEngine.SetRaceSubject(kAutumnClassicRace, 2);
        g_MessageEngine.SetNumber(RunsThisSeason(horse, kAutumnTurfRace), 0);
        g_MessageEngine.SetNumber(RunsThisSeason(horse, kAutumnClassicRace), 1);
    };
    TrainerSpeaks(horse);
    subjects();
    Say(msg::kAutumnInvitation);
    // Stays -1 when the question is answered no, so that answer and a list left without a valid
    // row end in the same refusal.
    int32_t row = -1;
    if (Ask(msg::kAutumnInvitationAsk)) {
        Say(msg::kAutumnInvitationChoose);
        // The order counts: row 0 is taken as kAutumnTurf and row 1 as kAutumnClassic below.
        static const char* const kRows[2] = {"ＢＣターフ", "ＢＣクラシック"};
        row = RunListPopup(-1, -1, 2, kRows, nullptr, 1, 0, g_MainWindowHandle, 0, 2, 0);
    }
    if (row == 0 || row == 1) {
        uint16_t race = row == 0 ? kAutumnTurf : kAutumnClassic;
        SetRaceCodeAge(race, GetRaceHorseAge(horse));
        TakeOverseasRace(c, c.RunnerAt(0), race, row == 0 ? msg::kAutumnInvitationTurf : msg::kAutumnInvitationClassic);
    } else {
        subjects();
        Say(msg::kAutumnInvitationDeclined);
    }
    CloseAdvisorMessage(1);
}

// Returns 1 when no other managed horse holds the race or each holder gives it up, and 0 at the
// first refusal. The search goes on after a release, so a second holder is asked as well.
int ReleaseSharedPlannedRace(uint32_t horse, uint16_t race)
{
    for (uint32_t slot = 0; slot < kManagedHorseCount; ++slot) {
        const uint32_t other = GetManagedHorseId(slot);
        // Passes over the horse itself and slots that hold no horse.
        if (other == horse || other >= kRaceHorseNone) continue;
        const uint32_t k = FindManagedHorsePlannedRace(slot, race);
        if (k >= kNotInPlan) continue;
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(race), 0);
        g_MessageEngine.SetRaceHorseSubject(horse, 0);
        g_MessageEngine.SetRaceHorseSubject(other, 1);
        if (!Ask(msg::kSharedRaceAsk)) {
            Say(msg::kSharedRaceNo);
            return 0;
        }
        RemovePlannedRace(slot, k);
        Say(msg::kSharedRaceYes);
    }
    return 1;
}

void AnnounceTravelJockey(const RaceNewsContext& c, uint32_t runner)
{
    const uint32_t horse = c.field.GetHorseId(runner), main = GetRaceHorseJockey(horse);
    // A horse without a regular jockey falls back on the one recorded for this runner in the race
    // just run.
    const uint32_t jockey = main < kJockeyNone ? main : RunnerField::data.JockeyIds[ClampRunnerIndex(runner)];
    TrainerSpeaks(horse);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetJockeySubject(jockey, 0);
    Say(msg::kTravelJockey);
}

// Returns the plan slot of the first entry in the way, or kNotInPlan. For a race 10 weeks away, a
// domestic race clashes only in week 10, an overseas one from week 6 to 14, and a rest only if it
// covers week 10: [8, 10) does not. The next race in slot 0 is not considered.
uint32_t FindPlanConflict(uint32_t slot, uint16_t race)
{
    const uint32_t w = WeeksUntilRaceCode(race);
    PlanEntry entries[kManagedHorsePlanSize];
    const uint32_t n = ReadPlanEntries(slot, entries);
    for (uint32_t i = 0; i < n; ++i) {
        const PlanEntry& e = entries[i];
        // The window is added on both sides instead of subtracted, because the weeks are unsigned:
        // for w = 2, w - 4 would wrap to a huge number and the test would fail.
        const bool conflict = IsRaceCodeSpecial(e.code) ? e.start <= w && w < e.end
                              : IsRaceCodeOverseas(e.code) ? e.start + kOverseasWindow >= w && e.start <= w + kOverseasWindow
                                                          : e.start == w;
        if (conflict) return i + 1;
    }
    return kNotInPlan;
}

void ClearPlanAroundRace(uint32_t slot, uint16_t race)
{
    const uint32_t w = WeeksUntilRaceCode(race);
    // Held at 0 for a race fewer than 4 weeks away, where the unsigned difference would wrap. A
    // race 10 weeks away gives lo = 6 and hi = 14.
    const uint32_t lo = w > kOverseasWindow ? w - kOverseasWindow : 0, hi = w + kOverseasWindow;
    // What goes is decided on the plan as it stood; then it leaves, the last first.
    PlanEntry entries[kManagedHorsePlanSize];
    const uint32_t n = ReadPlanEntries(slot, entries);
    bool drop[kManagedHorsePlanSize] = {};
    // Stops at the first entry that starts after the window, so everything behind it stays; this
    // counts on the plan being in order of weeks.
    for (uint32_t i = 0; i < n && entries[i].start <= hi; ++i) {
        const PlanEntry& e = entries[i];
        // A rest goes when it covers either edge of the window: with 6 and 14, [5, 7) goes and [8,
        // 10) stays. A race inside the window goes only if its kind differs from the new race's.
        if (IsRaceCodeSpecial(e.code))
            drop[i] = (e.start <= lo && lo < e.end) || (e.start <= hi && hi < e.end);
        else
            drop[i] = e.start >= lo && GetRaceCodeKind(e.code) != GetRaceCodeKind(race);
    }
    // Going backwards keeps the remaining indexes valid: with slots 2 and 4 to drop, removing 4
    // first leaves slot 2 where it was.
    for (uint32_t i = n; i-- > 0;)
        if (drop[i]) RemovePlannedRace(slot, i + 1);
}

// The bound is the week after the race's own: for a race 5 weeks away it is 6.
void DropPlanBeforeRace(uint32_t slot, uint16_t race) { DropPlanBeforeWeeks(slot, WeeksUntilRaceCode(race) + 1); }
