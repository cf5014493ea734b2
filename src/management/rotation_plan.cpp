/*
 * Keeps one horse's plan as an array of race and rest codes in date order, and edits it by
 * shifting codes within that array. LoadFromSlot fills the plan from the stored horse data and
 * Commit writes it back; edits made in between touch the object alone. Races are taken out through
 * RemoveStep, which also tidies the rests left behind, and the removals by week range repeat it
 * until no race matches. Distances come from RaceCodeWeekSpan, which is positive when its second
 * race is the later one.
 */
#include "management/rotation_plan.h"

#include <algorithm>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"

namespace {

constexpr uint32_t kOverseasLikingScore = 33;

bool IsPlanRace(uint16_t code) { return IsRaceCodeValid(code) != 0; }
bool IsPlanRest(uint16_t code) { return IsRaceCodeSpecial(code) != 0; }

// Grade 0 is a newcomer race; a code that names no race has no grade.
bool IsNewcomerRace(uint16_t code)
{
    // The index is tested against kRaceCount before the grade is looked up, so a rest or an empty
    // step answers false instead of reading a grade.
    const uint16_t race = RaceCodeToIndex(code);
    return race < kRaceCount && GetRaceGrade(race) == 0;
}
bool IsGradedAboveNewcomer(uint16_t code)
{
    const uint16_t race = RaceCodeToIndex(code);
    return race < kRaceCount && GetRaceGrade(race) > 0;
}

bool IsCurrentWeek(uint16_t code)
{
    return IsPlanRace(code) && GetRaceCodePeriod(code) == GetCurrentPeriod() && GetRaceCodeWeek(code) == GetCurrentWeek();
}

}  // namespace

bool IsSameRaceSide(uint16_t a, uint16_t b) { return (IsRaceCodeOverseas(a) != 0) == (IsRaceCodeOverseas(b) != 0); }

RotationPlan::RotationPlan() { Clear(1); }

RotationPlan::RotationPlan(uint32_t slot)
{
    Clear(1);
    LoadFromSlot(slot);
}

void RotationPlan::Clear(int all)
{
    // Every slot is set to none, not just the counted ones, because Commit writes the slots after
    // the count back as well.
    std::fill(std::begin(steps), std::end(steps), kNoStep);
    count = 0;
    if (all) place = travelWeeks = 0;
}

void RotationPlan::CopyFrom(const RotationPlan& other)
{
    std::copy(std::begin(other.steps), std::end(other.steps), std::begin(steps));
    count = other.count;
    place = other.place;
    travelWeeks = other.travelWeeks;
}

void RotationPlan::LoadFromSlot(uint32_t slot)
{
    // An unknown slot returns before the clear, so a plan that was already filled keeps its
    // contents.
    if (slot >= kManagedHorseCount) return;
    // Place and travel weeks may stay for now, since both are overwritten below.
    Clear(0);
    for (uint32_t k = 0; k < kSteps; ++k) {
        const uint16_t code = uint16_t(GetManagedHorsePlannedRace(slot, k));
        if (!IsPlanRace(code) && !IsPlanRest(code)) break;
        steps[count++] = code;
    }
    const uint32_t horse = GetManagedHorseId(slot);
    place = int32_t(GetRaceHorsePlace(horse));
    travelWeeks = int32_t(GetRaceHorseTravelWeeks(horse));
}

// Writes the plan to the horse's stores. The old races have to be counted first, because the
// writes at the end replace the very codes that count reads.
void RotationPlan::Commit(uint32_t horse)
{
    const uint32_t slot = ManagedHorseSlot(horse);
    if (slot >= kManagedHorseCount) return;
    int32_t before = 0, after = 0;
    for (uint32_t k = 0; k < kSteps; ++k) {
        const uint16_t code = uint16_t(GetManagedHorsePlannedRace(slot, k));
        // Both counts end at the first step that is no race, a rest included, so a race abroad
        // behind a rest moves neither of them.
        if (!IsPlanRace(code)) break;
        before += IsRaceCodeOverseas(code) ? 1 : 0;
    }
    for (uint32_t k = 0; k < kSteps && IsPlanRace(steps[k]); ++k) after += IsRaceCodeOverseas(steps[k]) ? 1 : 0;
    // Fewer races abroad lower the liking by as much as more raise it (the score is unsigned).
    if (after > before) AddPlayerPreferenceScore(kOverseasLikingScore, uint32_t(2 * (after - before)));
    // Each race abroad gained or lost is worth two points: going from three to one takes off 2 *
    // (3 - 1) = 4.
    if (after < before) SubPlayerPreferenceScore(kOverseasLikingScore, uint32_t(2 * (before - after)));

    // The jockey is chosen again only when the next race really changes; an unchanged race keeps
    // the jockey it has.
    if (!IsSameRace(steps[0], uint16_t(GetRaceHorseNextRace(horse)))) {
        SetRaceHorseNextRace(horse, steps[0], IsCurrentWeek(steps[0]) ? 1 : 0);
        SetManagedHorseJockey(slot, ChooseManagedHorseJockey(steps[0], slot));
    }
    // Step 0 is left out because it was stored above as the horse's next race. Slots after the
    // count write none and so wipe older entries.
    for (uint32_t k = 1; k < kSteps; ++k) SetManagedHorsePlannedRace(slot, k, steps[k]);
}

// ---- Steps ------------------------------------------------------------------------------------------

uint16_t RotationPlan::GetStep(int32_t k) const { return k >= 0 && k < int32_t(kSteps) ? steps[k] : kNoStep; }

// Replaces a code without touching the count, so it cannot be used to append a step.
void RotationPlan::SetStep(int32_t k, uint16_t code)
{
    if (k >= 0 && k < int32_t(kSteps)) steps[k] = code;
}

// Expects k at or below the count; a larger k would leave an empty step inside the counted range.
void RotationPlan::InsertStep(int32_t k, uint16_t code)
{
    if (k < 0 || k >= int32_t(kSteps)) return;
    // Runs from the end down so that each code is copied before its slot is overwritten.
    for (int32_t i = int32_t(kSteps) - 1; i > k; --i) steps[i] = steps[i - 1];
    steps[k] = code;
    // In a full plan the last step has dropped out: the count stays at ten.
    count = std::min<uint32_t>(count + 1, kSteps);
}

void RotationPlan::RemoveStepAt(int32_t k)
{
    if (k < 0 || k >= int32_t(count)) return;
    for (int32_t i = k; i + 1 < int32_t(kSteps); ++i) steps[i] = steps[i + 1];
    // Refills the freed slot, which keeps the slots behind the count at none.
    steps[kSteps - 1] = kNoStep;
    --count;
}

void RotationPlan::RemoveStep(int32_t k)
{
    if (IsRaceStep(k))
        RemoveRaceStep(k);
    else
        RemoveStepAt(k);
}

// With race A, rest 4, race B, rest 8, removing B leaves the two rests side by side and the merge
// keeps rest 4. Removing A instead leaves rest 4 in front, and it is dropped because no race
// precedes it.
void RotationPlan::RemoveRaceStep(int32_t k)
{
    RemoveStepAt(k);
    if (IsRestStep(0)) RemoveStepAt(0);
    MergeAdjacentRests();
}

void RotationPlan::MergeAdjacentRests()
{
    int32_t i = 0;
    while (i + 1 < int32_t(count)) {
        // The earlier rest wins and the weeks are not added up. The index stays put after a
        // removal, so a third rest in a row is caught too.
        if (IsRestStep(i) && IsRestStep(i + 1))
            RemoveStepAt(i + 1);
        else
            ++i;
    }
}

void RotationPlan::InsertRestAt(int32_t k, uint32_t weeks) { InsertStep(k, MakeRestRaceCode(weeks)); }

// Does nothing when the race is not in the plan. If a rest already follows the race, the new one
// lands before it and the merge drops the old one.
void RotationPlan::InsertRestAfterRace(uint16_t race, uint32_t weeks)
{
    const int32_t k = IndexOfSameRace(race);
    if (k < 0) return;
    InsertRestAt(k + 1, weeks);
    MergeAdjacentRests();
}

void RotationPlan::RemoveRace(uint16_t race)
{
    const int32_t k = IndexOfSameRace(race);
    if (k >= 0) RemoveStep(k);
}

bool RotationPlan::IsRaceStep(int32_t k) const { return k >= 0 && k < int32_t(count) && IsPlanRace(steps[k]); }
bool RotationPlan::IsRestStep(int32_t k) const { return k >= 0 && k < int32_t(count) && IsPlanRest(steps[k]); }
uint32_t RotationPlan::RestWeeks(int32_t k) const { return IsRestStep(k) ? GetRaceCodeSpecialNumber(steps[k]) : 0; }

int32_t RotationPlan::IndexOfSameRace(uint16_t p) const
{
    for (int32_t k = 0; k < int32_t(count); ++k)
        if (IsSameRace(steps[k], p)) return k;
    return -1;
}

int32_t RotationPlan::FindRace(uint16_t p) const { return IndexOfSameRace(p); }

template <typename Test>
void RotationPlan::RemoveRaceStepsWhere(Test test)
{
    // Each removal may take a rest with it: look again from the start after each one.
    for (;;) {
        // The search ends because each pass removes at least one step. A test must not remember
        // positions between passes, since they shift.
        int32_t found = -1;
        for (int32_t k = 0; k < int32_t(count) && found < 0; ++k)
            if (IsRaceStep(k) && test(k)) found = k;
        if (found < 0) return;
        RemoveStep(found);
    }
}

template <typename Test>
bool RotationPlan::AnyRaceStep(Test test) const
{
    for (int32_t k = 0; k < int32_t(count); ++k)
        if (IsRaceStep(k) && test(k)) return true;
    return false;
}

// ---- Queries ------------------------------------------------------------------------------------------

bool RotationPlan::ContainsRace(uint16_t p) const { return IndexOfSameRace(p) >= 0; }

// A positive result means the step is later than p, a negative one that it is earlier. With a race
// in week 10 and a rest after it, p in week 11 gives -1 + 1 = 0, so the rest counts as being in
// p's week.
int32_t RotationPlan::CompareRaceWithStep(int32_t k, uint16_t p) const
{
    if (k < 0 || k >= int32_t(count)) return 0;
    if (IsRestStep(k)) return RaceCodeWeekSpan(p, GetStep(k - 1)) + 1;
    return RaceCodeWeekSpan(p, steps[k]);
}

int32_t RotationPlan::FindStepInSameWeek(uint16_t p) const
{
    for (int32_t k = 0; k < int32_t(count); ++k)
        if (CompareRaceWithStep(k, p) == 0) return k;
    // None is 0xFFFF here, not the -1 of IndexOfSameRace, so a caller testing for a negative
    // result would miss it.
    return kNoStep;
}

// Gaps before a step are negative: a race three weeks after the previous one gives -3. With a rest
// between them the gap is one week shorter, because a rest is placed in the week after its race.
int32_t RotationPlan::GetGapBefore(int32_t k) const
{
    if (k < 0 || k >= int32_t(kSteps)) return 0;
    if (k == 0) return kNoRaceBefore;
    if (IsRaceStep(k)) {
        if (IsRaceStep(k - 1)) return RaceCodeWeekSpan(steps[k], steps[k - 1]);
        // A rest with no race before it (a plan that has moved on past its race) is no race.
        if (IsRestStep(k - 1) && IsRaceStep(k - 2)) return RaceCodeWeekSpan(steps[k], steps[k - 2]) + 1;
        return kNoRaceBefore;
    }
    if (IsRestStep(k) && IsRaceStep(k - 1)) return -1;
    return kNoRaceBefore;
}

int32_t RotationPlan::GetGapAfter(int32_t k) const
{
    if (k < 0 || k >= int32_t(kSteps)) return 0;
    if (k == int32_t(kSteps) - 1) return kNoRaceAfter;
    if (IsRaceStep(k)) {
        if (IsRestStep(k + 1)) return 1;
        if (IsRaceStep(k + 1)) return RaceCodeWeekSpan(steps[k], steps[k + 1]);
        return kNoRaceAfter;
    }
    if (IsRestStep(k) && IsRaceStep(k + 1) && IsRaceStep(k - 1)) return RaceCodeWeekSpan(steps[k - 1], steps[k + 1]) + 1;
    return kNoRaceAfter;
}

// A race counts as crowded with two weeks or less to a neighbour.
bool RotationPlan::IsStepCrowded(int32_t k) const
{
    if (k < 0 || k >= int32_t(count)) return false;
    if (IsRaceStep(k)) {
        int32_t before = GetGapBefore(k);
        // The -1 cancels the +1 that GetGapBefore added for the rest, leaving the span plus the
        // rest's weeks. Races 6 weeks apart with a 4-week rest give -6 + 1 + 4 - 1 = -2, which is
        // crowded; 7 weeks apart give -3, which is not.
        if (k >= 2 && IsRestStep(k - 1) && before != kNoRaceBefore) before += int32_t(RestWeeks(k - 1)) - 1;
        return before >= -2 || GetGapAfter(k) <= 2;
    }
    // A rest is crowded when the next race comes two weeks or less after the rest ends; the
    // rest's weeks come off the weeks from the race before it.
    const int32_t after = GetGapAfter(k);
    if (after == kNoRaceAfter) return false;
    // Races 10 weeks apart around an 8-week rest give 11 - 1 - 8 = 2, so the rest is crowded.
    return after - 1 - int32_t(RestWeeks(k)) <= 2;
}

uint16_t RotationPlan::FindOverseasRaceBefore(uint16_t p) const
{
    const int32_t at = IndexOfSameRace(p);
    const int32_t end = at < 0 ? int32_t(count) : at;
    if (end == 0) return kNoStep;
    for (int32_t k = end - 1; k >= 0; --k)
        if (IsRaceStep(k) && IsRaceCodeOverseas(steps[k])) return steps[k];
    return kNoStep;
}

// The rest's question asks the stored plan's rule, so that what is asked about is what a rest
// drops from the plan.
bool RotationPlan::HasRaceWithinWeeks(uint32_t n) const
{
    return AnyRaceStep([&](int32_t k) { return IsPlannedRaceWithinRest(steps[k], n) != 0; });
}

void RotationPlan::RemoveRacesWithinWeeks(uint32_t n)
{
    RemoveRaceStepsWhere([&](int32_t k) { return IsPlannedRaceWithinRest(steps[k], n) != 0; });
}

bool RotationPlan::IsNextStepWithinWeeks(int32_t k, int32_t n) const
{
    if (k < 0 || k + 1 >= int32_t(count)) return false;
    return RaceCodeWeekSpan(steps[k], steps[k + 1]) <= n;
}

// The same week does not count here, and p need not be in the plan; the matching removal below
// differs on both points.
bool RotationPlan::HasOverseasRaceWithinWeeksAfter(uint16_t p, int32_t n) const
{
    return AnyRaceStep([&](int32_t k) {
        const int32_t span = RaceCodeWeekSpan(p, steps[k]);
        return IsRaceCodeOverseas(steps[k]) && span >= 1 && span <= n;
    });
}

void RotationPlan::RemoveRacesWithinWeeksAfter(uint16_t p, int32_t n)
{
    RemoveRaceStepsWhere([&](int32_t k) {
        // The position is looked up on every call because a removal can also drop a leading rest
        // and move p. If p is not in the plan, nothing is removed.
        const int32_t at = IndexOfSameRace(p);
        const int32_t span = RaceCodeWeekSpan(p, steps[k]);
        return at >= 0 && k > at && span >= 0 && span <= n;
    });
}

void RotationPlan::RemoveOverseasRacesWithinWeeksAfter(uint16_t p, int32_t n)
{
    RemoveRaceStepsWhere([&](int32_t k) {
        const int32_t at = IndexOfSameRace(p);
        const int32_t span = RaceCodeWeekSpan(p, steps[k]);
        return at >= 0 && k > at && IsRaceCodeOverseas(steps[k]) && span >= 0 && span <= n;
    });
}

// The race's own week counts as covered: a 4-week rest covers spans 0 to 5.
int32_t RotationPlan::FindRestCoveringRace(uint16_t p) const
{
    for (int32_t k = 1; k < int32_t(count); ++k) {
        if (!IsRaceStep(k - 1) || !IsRestStep(k)) continue;
        const int32_t span = RaceCodeWeekSpan(steps[k - 1], p);
        if (span >= 0 && span <= int32_t(RestWeeks(k)) + 1) return k;
    }
    return -1;
}

bool RotationPlan::IsRaceInsideRest(uint16_t p) const
{
    // A race abroad needs three more clear weeks after the rest than one at home. After a 4-week
    // rest, p is inside up to 8 weeks from the race before the rest when abroad, and up to 5 at
    // home.
    const int32_t reach = IsRaceCodeOverseas(p) ? 4 : 1;
    for (int32_t k = 1; k < int32_t(count); ++k) {
        if (!IsRaceStep(k - 1) || !IsRestStep(k)) continue;
        const int32_t g = RaceCodeWeekSpan(steps[k - 1], p);
        if (g > 0 && g <= int32_t(RestWeeks(k)) + reach) return true;
    }
    return false;
}

void RotationPlan::RemoveRestsCoveringRace(uint16_t p)
{
    const int32_t reach = IsRaceCodeOverseas(p) ? 4 : 1;
    int32_t k = 1;
    while (k < int32_t(count)) {
        // A pair that is not a race followed by a rest gets 0, which the test below never accepts.
        // After a removal k stays, because the next step has moved into its place.
        const int32_t g = IsRaceStep(k - 1) && IsRestStep(k) ? RaceCodeWeekSpan(steps[k - 1], p) : 0;
        if (g > 0 && g <= int32_t(RestWeeks(k)) + reach)
            RemoveStep(k);
        else
            ++k;
    }
}

// The span has no lower limit, so races of the other side before p count as well as those up to
// three weeks after it. HasCrossingRaceNear limits both directions.
bool RotationPlan::HasCrossingRaceAhead(uint16_t p) const
{
    return AnyRaceStep([&](int32_t k) { return !IsSameRaceSide(p, steps[k]) && RaceCodeWeekSpan(p, steps[k]) <= 3; });
}

void RotationPlan::RemoveCrossingRacesAhead(uint16_t p)
{
    RemoveRaceStepsWhere([&](int32_t k) { return !IsSameRaceSide(p, steps[k]) && RaceCodeWeekSpan(p, steps[k]) <= 3; });
}

bool RotationPlan::HasCrossingRaceNear(uint16_t p) const
{
    return AnyRaceStep([&](int32_t k) {
        const int32_t span = RaceCodeWeekSpan(p, steps[k]);
        return !IsSameRaceSide(p, steps[k]) && span >= -3 && span <= 3;
    });
}

void RotationPlan::RemoveCrossingRacesNear(uint16_t p)
{
    RemoveRaceStepsWhere([&](int32_t k) {
        const int32_t span = RaceCodeWeekSpan(p, steps[k]);
        return !IsSameRaceSide(p, steps[k]) && span >= -3 && span <= 3;
    });
}

// Several newcomer races may stand in one plan as long as they belong to the same meeting, which
// means the same kind and the same meeting ordinal.
bool RotationPlan::HasNewcomerMeetingConflict(uint16_t p) const
{
    if (!IsNewcomerRace(p)) return false;
    const uint32_t kind = GetRaceCodeKind(p);
    const uint32_t meeting = GetMeetingOrdinal(kind, GetRaceCodePeriod(p), GetRaceCodeWeek(p));
    return AnyRaceStep([&](int32_t k) {
        if (!IsNewcomerRace(steps[k])) return false;
        // The ordinal is worked out only when the kinds are equal, which is why p's kind can be
        // passed for the step.
        return GetRaceCodeKind(steps[k]) != kind ||
               GetMeetingOrdinal(kind, GetRaceCodePeriod(steps[k]), GetRaceCodeWeek(steps[k])) != meeting;
    });
}

// Together with HasNewcomerAfter this checks one rule from both ends: a newcomer race does not
// come after a graded one.
bool RotationPlan::HasRaceBeforeNewcomer(uint16_t p) const
{
    if (!IsNewcomerRace(p)) return false;
    return AnyRaceStep([&](int32_t k) { return IsGradedAboveNewcomer(steps[k]) && CompareRaceWithStep(k, p) < 0; });
}

bool RotationPlan::HasNewcomerAfter(uint16_t p) const
{
    if (!IsGradedAboveNewcomer(p)) return false;
    return AnyRaceStep([&](int32_t k) { return IsNewcomerRace(steps[k]) && CompareRaceWithStep(k, p) > 0; });
}

// Walks the steps in date order, so the first later step marks the place. In a full plan an
// insertion pushes out the last step; if all ten steps are earlier, the position is 10, InsertStep
// ignores it and the result is false.
bool RotationPlan::AddRace(uint16_t p)
{
    int32_t at = int32_t(count);
    for (int32_t k = 0; k < int32_t(count); ++k) {
        const int32_t c = CompareRaceWithStep(k, p);
        if (c > 0) {
            InsertStep(k, p);
            at = k;
            return IsStepCrowded(at);
        }
        if (c == 0) {
            // The step may be a rest: with a race in week 10 and a rest behind it, adding a race
            // in week 11 replaces the rest.
            SetStep(k, p);
            return IsStepCrowded(k);
        }
    }
    InsertStep(at, p);
    return IsStepCrowded(at);
}
