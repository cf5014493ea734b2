// The rotation plan record: its edits as tables of plans before and after, the gaps and the
// crowding, the rests' reach, the crossings between races at home and abroad, a property over
// random edit sequences, and, on a new game's world, loading, committing, the newcomer rules and
// the saved plans' bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "events/new_game.h"
#include "management/rotation_plan.h"

namespace {

// A race at home (Kanto, Saturday race 10) or abroad (America, race 0) in week w of the year, run
// at age 4 (age 5 from week 52 on).
uint16_t PlanHomeRace(uint32_t w, uint32_t number = 10)
{
    // Weeks count in periods of four: w = 10 gives period 2, week 2 at age 4, and w = 60 gives
    // period 2, week 0 at age 5. The difference between two w values is therefore the number of
    // weeks between the races, also across the year's end, and the tables below rely on that.
    return MakeRaceCode((w % 52) / 4, w % 4, 0, kRaceKindKanto, number, 4 + w / 52);
}
// Uses the same week arithmetic as PlanHomeRace, so a race at home and one abroad with equal w
// fall in the same week.
uint16_t PlanAbroadRace(uint32_t w) { return MakeRaceCode((w % 52) / 4, w % 4, 0, kRaceKindAmerican, 0, 4 + w / 52); }
uint16_t PlanRest(uint32_t weeks) { return MakeRestRaceCode(weeks); }

// Writes the steps straight into the array, past AddRace and InsertStep, so a table can start from
// a plan in any shape, such as one with a leading rest. Nothing is sorted, merged or bounded here:
// the list must hold at most RotationPlan::kSteps codes.
RotationPlan PlanOf(std::vector<uint16_t> steps)
{
    RotationPlan plan;
    for (uint16_t s : steps) plan.steps[plan.count++] = s;
    return plan;
}

// Copies only the steps below the count, so a comparison through it says nothing about the entries
// after them; tests that care about those check them for 0xFFFF on their own.
std::vector<uint16_t> StepsOf(const RotationPlan& plan)
{
    return std::vector<uint16_t>(plan.steps, plan.steps + plan.count);
}

}  // namespace

TEST(RotationPlanEdits, AddingARace)
{
    // The rest of 8 weeks after the race in week 10 is replaced by a race in week 11 but kept
    // before one in week 12, although week 12 still lies within the rest. AddRace therefore does
    // not clear every rest that covers the new race; RemoveRestsCoveringRace does that as a
    // separate step.
    const uint16_t a = PlanHomeRace(10), b = PlanHomeRace(20);
    struct Case {
        const char* name;
        std::vector<uint16_t> before;
        uint16_t added;
        std::vector<uint16_t> after;
    } cases[] = {
        {"into an empty plan", {}, a, {a}},
        {"before the first later step", {b}, a, {a, b}},
        {"at the end", {a}, b, {a, b}},
        {"the same week replaces the race", {a, b}, PlanHomeRace(10, 9), {PlanHomeRace(10, 9), b}},
        {"the week after a race with a rest replaces the rest", {a, PlanRest(8), b}, PlanHomeRace(11), {a, PlanHomeRace(11), b}},
        {"two weeks after a race with a rest goes after the rest", {a, PlanRest(8), b}, PlanHomeRace(12),
         {a, PlanRest(8), PlanHomeRace(12), b}},
    };
    for (const Case& c : cases) {
        RotationPlan plan = PlanOf(c.before);
        plan.AddRace(c.added);
        EXPECT_EQ(StepsOf(plan), c.after) << c.name;
    }
}

TEST(RotationPlanEdits, RemovingSteps)
{
    // Removing a race can leave a rest at step 0 or two rests side by side, and RemoveStep repairs
    // both. In the merge cases the rests of 8 and 4 weeks become one of 8, not one of 12. A rest
    // that already led the plan is removed by itself, and the race after it stays.
    const uint16_t a = PlanHomeRace(10), b = PlanHomeRace(30), c = PlanHomeRace(40);
    struct Case {
        const char* name;
        std::vector<uint16_t> before;
        int32_t removed;
        std::vector<uint16_t> after;
    } cases[] = {
        {"the first race takes the rest left at step 0", {a, PlanRest(8), b}, 0, {b}},
        {"rests made neighbours merge", {a, PlanRest(8), b, PlanRest(4)}, 2, {a, PlanRest(8)}},
        {"a rest alone", {a, PlanRest(8), b}, 1, {a, b}},
        {"a race between two rests", {a, PlanRest(8), b, PlanRest(4), c}, 2, {a, PlanRest(8), c}},
        {"beyond the count nothing", {a, b}, 5, {a, b}},
        {"a leading rest as a step of its own", {PlanRest(4), b}, 0, {b}},
    };
    for (const Case& t : cases) {
        RotationPlan plan = PlanOf(t.before);
        plan.RemoveStep(t.removed);
        EXPECT_EQ(StepsOf(plan), t.after) << t.name;
        // Steps past the count must go back to 0xFFFF, because loading a plan stops at the first
        // such code; a stale one left there could come back as a step.
        for (uint32_t k = plan.count; k < RotationPlan::kSteps; ++k) EXPECT_EQ(plan.steps[k], 0xFFFF) << t.name;
    }
}

// Inserting into a full plan drops its last step and keeps the count at ten.
TEST(RotationPlanEdits, AFullPlanStaysAtTen)
{
    RotationPlan plan;
    // Fills the plan with the weeks 2, 6, 10 and so on up to 38, each inserted at the current end.
    for (uint32_t k = 0; k < RotationPlan::kSteps; ++k) plan.InsertStep(int32_t(k), PlanHomeRace(2 + 4 * k));
    ASSERT_EQ(plan.count, 10u);
    // Week 0 goes in front and pushes the other races back by one. Week 38 falls off the end, so
    // step 9 then holds week 2 + 4 * 8 = 34.
    plan.InsertStep(0, PlanHomeRace(0));
    EXPECT_EQ(plan.count, 10u);
    EXPECT_EQ(plan.GetStep(0), PlanHomeRace(0));
    EXPECT_EQ(plan.GetStep(9), PlanHomeRace(2 + 4 * 8));
    // Index 10 is one past the last place, and an insertion there must not raise the count.
    plan.InsertStep(10, PlanHomeRace(50));
    EXPECT_EQ(plan.count, 10u);
    // Reading outside the plan, on either side, gives the empty code instead of touching memory
    // beyond the array.
    EXPECT_EQ(plan.GetStep(-1), 0xFFFF);
    EXPECT_EQ(plan.GetStep(10), 0xFFFF);
}

TEST(RotationPlanGaps, CrowdingByTheWeeksBetween)
{
    // A gap of fewer than three weeks is crowded. A rest has no date of its own: it runs from the
    // race before it, so 4 weeks after week 10 end in week 14, which makes week 16 crowded (gap 2)
    // and week 17 not (gap 3). A race directly followed by a rest counts as crowded itself. A
    // leading rest has no race to count from, so neither it nor the step after it is crowded.
    struct Case {
        const char* name;
        std::vector<uint16_t> steps;
        int32_t k;
        bool crowded;
    } cases[] = {
        {"two weeks after a race", {PlanHomeRace(10), PlanHomeRace(12)}, 1, true},
        {"three weeks after a race", {PlanHomeRace(10), PlanHomeRace(13)}, 1, false},
        {"a race with one two weeks later", {PlanHomeRace(10), PlanHomeRace(12)}, 0, true},
        {"a race with one three weeks later", {PlanHomeRace(10), PlanHomeRace(13)}, 0, false},
        {"two weeks after a rest of 4 ends", {PlanHomeRace(10), PlanRest(4), PlanHomeRace(16)}, 2, true},
        {"three weeks after a rest of 4 ends", {PlanHomeRace(10), PlanRest(4), PlanHomeRace(17)}, 2, false},
        {"a race with a rest after it", {PlanHomeRace(10), PlanRest(4), PlanHomeRace(30)}, 0, true},
        {"a rest followed closely", {PlanHomeRace(10), PlanRest(4), PlanHomeRace(16)}, 1, true},
        {"a rest with room after it", {PlanHomeRace(10), PlanRest(4), PlanHomeRace(17)}, 1, false},
        {"after a leading rest", {PlanRest(4), PlanHomeRace(5)}, 1, false},
        {"a leading rest", {PlanRest(4), PlanHomeRace(5)}, 0, false},
        {"past the count", {PlanHomeRace(10)}, 1, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PlanOf(c.steps).IsStepCrowded(c.k), c.crowded) << c.name;

    // A leading rest is no race before the step after it, and no step -1 is read.
    const RotationPlan leading = PlanOf({PlanRest(4), PlanHomeRace(5)});
    EXPECT_EQ(leading.GetGapBefore(1), RotationPlan::kNoRaceBefore);
    EXPECT_EQ(leading.GetGapAfter(0), RotationPlan::kNoRaceAfter);
    // With no date to compare by, a leading rest sorts before the race, which the result 1 stands
    // for.
    EXPECT_EQ(leading.CompareRaceWithStep(0, PlanHomeRace(3)), 1);
    EXPECT_EQ(leading.GetGapBefore(0), RotationPlan::kNoRaceBefore);
    // A step past the count gives 0, not kNoRaceBefore, so the two cases can be told apart.
    EXPECT_EQ(leading.GetGapBefore(10), 0);
}

TEST(RotationPlanGaps, RestsAndTheRacesInsideThem)
{
    const uint16_t a = PlanHomeRace(10);
    // The rest starts at week 10 and lasts 8 weeks, so with one week added it covers races up to
    // week 19, and week 20 is free.
    const RotationPlan plan = PlanOf({a, PlanRest(8), PlanHomeRace(40)});
    EXPECT_EQ(plan.FindRestCoveringRace(PlanHomeRace(10 + 9)), 1);
    EXPECT_EQ(plan.FindRestCoveringRace(PlanHomeRace(10 + 10)), -1);
    // The race that the rest follows counts as covered here, while IsRaceInsideRest below leaves
    // it out. The two are not interchangeable for that race.
    EXPECT_EQ(plan.FindRestCoveringRace(a), 1);
    // A race at home inside up to w + 1 weeks, one abroad up to w + 4.
    EXPECT_TRUE(plan.IsRaceInsideRest(PlanHomeRace(10 + 9)));
    EXPECT_FALSE(plan.IsRaceInsideRest(PlanHomeRace(10 + 10)));
    // Abroad the reach is 8 + 4 = 12 weeks, so week 22 is inside and week 23 is not, three weeks
    // more than for a race at home.
    EXPECT_TRUE(plan.IsRaceInsideRest(PlanAbroadRace(10 + 12)));
    EXPECT_FALSE(plan.IsRaceInsideRest(PlanAbroadRace(10 + 13)));
    EXPECT_FALSE(plan.IsRaceInsideRest(a));
    RotationPlan edited = plan;
    // Only the rest goes; the races on both sides of it stay.
    edited.RemoveRestsCoveringRace(PlanHomeRace(15));
    EXPECT_EQ(StepsOf(edited), (std::vector<uint16_t>{a, PlanHomeRace(40)}));
}

TEST(RotationPlanGaps, CrossingBetweenHomeAndAbroad)
{
    // Races on different sides cross when they are at most three weeks apart in either direction:
    // around week 20 that is weeks 17 to 23, with 16 and 24 free. Two races abroad never cross,
    // however close they are.
    const uint16_t abroad = PlanAbroadRace(20);
    const RotationPlan plan = PlanOf({abroad});
    EXPECT_FALSE(plan.HasCrossingRaceNear(PlanHomeRace(24)));
    EXPECT_TRUE(plan.HasCrossingRaceNear(PlanHomeRace(23)));
    EXPECT_TRUE(plan.HasCrossingRaceNear(PlanHomeRace(17)));
    EXPECT_FALSE(plan.HasCrossingRaceNear(PlanHomeRace(16)));
    EXPECT_FALSE(plan.HasCrossingRaceNear(PlanAbroadRace(21)));
    EXPECT_TRUE(plan.HasCrossingRaceAhead(PlanHomeRace(17)));
    EXPECT_FALSE(plan.HasCrossingRaceAhead(PlanHomeRace(16)));
    RotationPlan edited = PlanOf({abroad, PlanHomeRace(40)});
    // Week 22 is two weeks from the race abroad in week 20, which goes; the race in week 40 is at
    // home too and stays.
    edited.RemoveCrossingRacesNear(PlanHomeRace(22));
    EXPECT_EQ(StepsOf(edited), (std::vector<uint16_t>{PlanHomeRace(40)}));
    // The last race abroad before the race; none for the first step.
    const RotationPlan two = PlanOf({PlanAbroadRace(20), PlanHomeRace(30), PlanAbroadRace(35)});
    // The race asked about does not count as its own predecessor, and the race at home in between
    // is skipped.
    EXPECT_EQ(two.FindOverseasRaceBefore(PlanAbroadRace(35)), PlanAbroadRace(20));
    EXPECT_EQ(two.FindOverseasRaceBefore(PlanAbroadRace(20)), 0xFFFF);
    // The race asked about need not be in the plan: the search goes by date, so week 45 finds week
    // 35.
    EXPECT_EQ(two.FindOverseasRaceBefore(PlanHomeRace(45)), PlanAbroadRace(35));
}

TEST(RotationPlanGaps, RestsAfterARace)
{
    const uint16_t a = PlanHomeRace(10), b = PlanHomeRace(34), c = PlanHomeRace(40);
    RotationPlan plan = PlanOf({a, b, c});
    // From week 10 to week 34 are 24 weeks, so 25 reaches the next step and 23 does not. The last
    // step has no next one and answers false for any span.
    EXPECT_TRUE(plan.IsNextStepWithinWeeks(0, 25));
    EXPECT_FALSE(plan.IsNextStepWithinWeeks(0, 23));
    EXPECT_FALSE(plan.IsNextStepWithinWeeks(2, 52));
    // The count starts at the given race, which itself stays. Week 34 is 24 weeks on and goes;
    // week 40 is 30 weeks on and stays.
    plan.RemoveRacesWithinWeeksAfter(a, 25);
    EXPECT_EQ(StepsOf(plan), (std::vector<uint16_t>{a, c}));
    plan.InsertRestAfterRace(a, 24);
    EXPECT_EQ(StepsOf(plan), (std::vector<uint16_t>{a, PlanRest(24), c}));
    // A new rest after a race that has one takes its place.
    plan.InsertRestAfterRace(a, 4);
    EXPECT_EQ(StepsOf(plan), (std::vector<uint16_t>{a, PlanRest(4), c}));

    RotationPlan abroad = PlanOf({a, PlanAbroadRace(24), PlanAbroadRace(30)});
    // The limit is inclusive: week 24 is exactly 14 weeks after week 10.
    EXPECT_TRUE(abroad.HasOverseasRaceWithinWeeksAfter(a, 14));
    EXPECT_FALSE(abroad.HasOverseasRaceWithinWeeksAfter(a, 13));
    abroad.RemoveOverseasRacesWithinWeeksAfter(a, 15);
    EXPECT_EQ(StepsOf(abroad), (std::vector<uint16_t>{a, PlanAbroadRace(30)}));
}

// Random plans under random edits keep their shape: at most ten steps and none after them, no
// two rests side by side, no rest first once a race was removed, races in date order.
TEST(RotationPlanEdits, RandomEditsKeepThePlansShape)
{
    // A fixed seed gives the same sequence on each run, so the run/edit pair printed by a failed
    // check leads back to the same plan.
    std::mt19937 random(92);
    for (int run = 0; run < 300; ++run) {
        RotationPlan plan;
        for (int edit = 0; edit < 40; ++edit) {
            const uint32_t op = random() % 6;
            // Weeks up to 79 pass week 52, so the date order is also tried across the change of
            // age from 4 to 5.
            const uint32_t w = random() % 80;
            // One race in four is abroad. Those at home take number 9 or 10, so two different
            // races can meet in the same week.
            const uint16_t race = random() % 4 == 0 ? PlanAbroadRace(w) : PlanHomeRace(w, 9 + random() % 2);
            bool removedRace = false;
            // A full plan is skipped here and for rests, since an insertion would push its last
            // step off the end; AFullPlanStaysAtTen covers that.
            if (op <= 1 && plan.count < RotationPlan::kSteps) {
                plan.AddRace(race);
            } else if (op == 2 && plan.count > 0) {
                const int32_t k = int32_t(random() % plan.count);
                // Must be read before the removal, because afterwards k names a different step.
                removedRace = plan.IsRaceStep(k);
                plan.RemoveStep(k);
            } else if (op == 3 && plan.count > 0 && plan.count < RotationPlan::kSteps) {
                const int32_t k = int32_t(random() % plan.count);
                // Rests of 4, 8 or 12 weeks.
                if (plan.IsRaceStep(k)) plan.InsertRestAfterRace(plan.GetStep(k), 4u * (1 + random() % 3));
            } else if (op == 4 && plan.count > 0) {
                const int32_t k = int32_t(random() % plan.count);
                if (plan.IsRaceStep(k)) {
                    plan.RemoveRacesWithinWeeksAfter(plan.GetStep(k), int32_t(random() % 12));
                    // Set even when no race was in reach. The check below still holds then,
                    // because in this test a rest is only ever inserted behind a race.
                    removedRace = true;
                }
            } else if (op == 5) {
                plan.RemoveCrossingRacesNear(race);
                removedRace = true;
            }
            ASSERT_LE(plan.count, RotationPlan::kSteps);
            for (uint32_t k = plan.count; k < RotationPlan::kSteps; ++k) ASSERT_EQ(plan.steps[k], 0xFFFF);
            int32_t lastRace = -1;
            for (int32_t k = 0; k < int32_t(plan.count); ++k) {
                ASSERT_TRUE(plan.IsRaceStep(k) || plan.IsRestStep(k)) << run << "/" << edit;
                // For the last step this asks about k + 1, past the end, which must not count as a
                // rest.
                ASSERT_FALSE(plan.IsRestStep(k) && plan.IsRestStep(k + 1)) << run << "/" << edit;
                if (!plan.IsRaceStep(k)) continue;
                if (lastRace >= 0) {
                    // Rests carry no date, so each race is compared with the race before it, over
                    // any rest between them. A span of 0 passes.
                    ASSERT_GE(RaceCodeWeekSpan(plan.GetStep(lastRace), plan.GetStep(k)), 0);
                }
                lastRace = k;
            }
            if (removedRace) {
                ASSERT_FALSE(plan.IsRestStep(0)) << run << "/" << edit;
            }
        }
    }
}

// ---- On a new game's world ---------------------------------------------------------------------------

namespace {

class RotationPlanWorld : public NewGame {
protected:
    void SetUp() override
    {
        // The base class builds the new game first; there are no horses to take over before that.
        NewGame::SetUp();
        for (uint16_t h : TakeOverPlayerHorses(2)) horses.push_back(h);
        ASSERT_FALSE(horses.empty());
        horse = horses[0];
        slot = ManagedHorseSlot(horse);
        // The tests write planned races by this slot, so a horse without a managed slot must stop
        // the test here, before its body runs.
        ASSERT_LT(slot, kManagedHorseCount);
    }
    // A race of the calendar at home in the week that is `ahead` weeks from now, at the horse's age.
    uint16_t HomeRaceAhead(uint32_t ahead, bool (*wanted)(uint16_t race) = nullptr) const
    {
        // Wraps at the year's end: period 12, week 2 and 3 weeks ahead give 53 % 52 = 1, which is
        // period 0, week 1.
        const uint32_t w = (GetCurrentPeriod() * 4 + GetCurrentWeek() + ahead) % 52;
        for (uint32_t kind = 0; kind < 2; ++kind)
            for (uint32_t day = 0; day < 2; ++day)
                for (uint32_t number = 0; number <= 10; ++number) {
                    // The age of 3 only completes the code for the calendar lookup; the horse's
                    // own age replaces it before the code is returned.
                    uint16_t code = MakeRaceCode(w / 4, w % 4, day, kind, number, 3);
                    const uint16_t race = RaceCodeToIndex(code);
                    // An index of kRaceCount or more means that the calendar has no such race. The
                    // filter gets this calendar index, not the race code.
                    if (race >= kRaceCount || (wanted && !wanted(race))) continue;
                    // A week that has already passed this year can only mean next year's race,
                    // when the horse is one year older.
                    SetRaceCodeAge(code, GetRaceHorseAge(horse) + (IsRaceCodeBeforeNow(code) ? 1 : 0));
                    return code;
                }
        // No race fits that week; 0xFFFF is also the empty step, so a test should check for it
        // before it plans the race.
        return 0xFFFF;
    }
    std::vector<uint16_t> horses;
    // Out-of-range values that stand for no horse and no slot until SetUp fills them in.
    uint32_t horse = 10000, slot = 36;
};

}  // namespace

// Loading stops at the first code that is neither a race nor a rest.
TEST_F(RotationPlanWorld, LoadingStopsAtTheFirstCodeNeitherRaceNorRest)
{
    const uint16_t next = HomeRaceAhead(3), later = HomeRaceAhead(20);
    ASSERT_NE(next, 0xFFFF);
    ASSERT_NE(later, 0xFFFF);
    SetManagedHorsePlannedRace(slot, 0, next);
    SetManagedHorsePlannedRace(slot, 1, MakeRestRaceCode(8));
    // The hole at entry 2 ends the plan: the valid race behind it at entry 3 must not be loaded,
    // so the count is 2.
    SetManagedHorsePlannedRace(slot, 2, 0xFFFF);
    SetManagedHorsePlannedRace(slot, 3, later);
    const RotationPlan plan(slot);
    ASSERT_EQ(plan.count, 2u);
    EXPECT_TRUE(IsSameRace(plan.GetStep(0), next));
    EXPECT_EQ(plan.GetStep(1), MakeRestRaceCode(8));
    EXPECT_EQ(plan.GetStep(2), 0xFFFF);
    EXPECT_EQ(plan.place, int32_t(GetRaceHorsePlace(horse)));
    RotationPlan none;
    // Slot 36 belongs to no managed horse, and loading from it gives an empty plan.
    none.LoadFromSlot(36);
    EXPECT_EQ(none.count, 0u);
}

// The commit writes the next race and the nine planned races; this week's race stays the next race;
// an empty plan clears them all.
TEST_F(RotationPlanWorld, CommittingAPlan)
{
    const uint16_t thisWeek = HomeRaceAhead(0), later = HomeRaceAhead(6), last = HomeRaceAhead(12);
    ASSERT_NE(thisWeek, 0xFFFF);
    RotationPlan plan;
    plan.AddRace(thisWeek);
    plan.AddRace(later);
    // The rest goes in behind the race six weeks ahead, so the steps end up as race, race, rest,
    // race, and the last race lands in planned entry 3.
    plan.InsertRestAfterRace(later, 4);
    plan.AddRace(last);
    plan.Commit(horse);
    // Step 0 becomes the horse's next race, and step k after it goes to planned entry k.
    EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(horse)), thisWeek));
    EXPECT_TRUE(IsSameRace(uint16_t(GetManagedHorsePlannedRace(slot, 1)), later));
    EXPECT_EQ(GetManagedHorsePlannedRace(slot, 2), MakeRestRaceCode(4));
    EXPECT_TRUE(IsSameRace(uint16_t(GetManagedHorsePlannedRace(slot, 3)), last));
    EXPECT_EQ(GetManagedHorsePlannedRace(slot, 4), 0xFFFF);
    // Loading the slot again gives all four steps back, the next race included.
    EXPECT_EQ(RotationPlan(slot).count, 4u);

    RotationPlan().Commit(horse);
    EXPECT_EQ(GetRaceHorseNextRace(horse), 0xFFFF);
    for (uint32_t k = 1; k < 10; ++k) EXPECT_EQ(GetManagedHorsePlannedRace(slot, k), 0xFFFF) << k;
}

// More races abroad raise the player's liking for them by two a race, fewer lower it.
TEST_F(RotationPlanWorld, CommittingRacesAbroadMovesTheLiking)
{
    // The commit moves the score by the change in the number of races abroad, so the horse starts
    // from a plan with none.
    RotationPlan().Commit(horse);
    const uint32_t before = GetPlayerPreferenceScore(33);
    RotationPlan plan;
    for (uint32_t ahead : {8u, 16u}) {
        const uint32_t w = (GetCurrentPeriod() * 4 + GetCurrentWeek() + ahead) % 52;
        uint16_t code = MakeRaceCode(w / 4, w % 4, 1, kRaceKindEuropean, 0, 3);
        SetRaceCodeAge(code, GetRaceHorseAge(horse) + (IsRaceCodeBeforeNow(code) ? 1 : 0));
        plan.AddRace(code);
    }
    ASSERT_EQ(plan.count, 2u);
    plan.Commit(horse);
    // Two races at two points each add 4, and the score is capped at 100: from 98 it goes to 100,
    // not 102.
    const uint32_t raised = std::min(before + 4, 100u);
    EXPECT_EQ(GetPlayerPreferenceScore(33), raised);
    RotationPlan().Commit(horse);
    // The way down takes 4 from the capped value and stops at 0, so a score that met the cap does
    // not return to where it began: 98 goes to 100 and then to 96.
    EXPECT_EQ(GetPlayerPreferenceScore(33), raised >= 4 ? raised - 4 : 0);
}

// Races within the next weeks, counted from today, and their removal (the pasture's question).
TEST_F(RotationPlanWorld, RacesWithinTheNextWeeks)
{
    const uint16_t soon = HomeRaceAhead(5), later = HomeRaceAhead(15);
    RotationPlan plan;
    plan.AddRace(soon);
    plan.InsertRestAfterRace(soon, 4);
    plan.AddRace(later);
    EXPECT_TRUE(plan.HasRaceWithinWeeks(5));
    EXPECT_FALSE(plan.HasRaceWithinWeeks(4));
    // The race 5 weeks ahead goes, and its rest goes with it, since it would otherwise lead the
    // plan. The race 15 weeks ahead is beyond the 12 and stays.
    plan.RemoveRacesWithinWeeks(12);
    EXPECT_EQ(StepsOf(plan), (std::vector<uint16_t>{later}));
    // A race abroad counts three weeks early, as the rest that the pasture makes counts it.
    const uint32_t w = (GetCurrentPeriod() * 4 + GetCurrentWeek() + 14) % 52;
    uint16_t abroad = MakeRaceCode(w / 4, w % 4, 0, kRaceKindAmerican, 0, 3);
    SetRaceCodeAge(abroad, GetRaceHorseAge(horse));
    const RotationPlan away = PlanOf({abroad});
    // The race is 14 weeks away and counts as 14 - 3 = 11, so 11 weeks reach it and 10 do not.
    EXPECT_TRUE(away.HasRaceWithinWeeks(11));
    EXPECT_FALSE(away.HasRaceWithinWeeks(10));
}

namespace {
// Grade 0 marks a newcomer race. Both helpers take a calendar index, as the filter of
// HomeRaceAhead passes it.
bool IsNewcomerRaceId(uint16_t race) { return GetRaceGrade(race) == 0; }
bool IsAboveNewcomerRaceId(uint16_t race) { return GetRaceGrade(race) > 0; }
}  // namespace

TEST_F(RotationPlanWorld, TheNewcomerRules)
{
    uint16_t newcomer = 0xFFFF, other = 0xFFFF, graded = 0xFFFF;
    // Looks for two newcomer races that differ in meeting or in kind; a second race of the same
    // meeting would not conflict and is passed over.
    for (uint32_t ahead = 2; ahead < 50 && (newcomer == 0xFFFF || other == 0xFFFF); ++ahead) {
        const uint16_t n = HomeRaceAhead(ahead, IsNewcomerRaceId);
        if (n == 0xFFFF) continue;
        if (newcomer == 0xFFFF)
            newcomer = n;
        else if (GetMeetingOrdinal(0, GetRaceCodePeriod(n), GetRaceCodeWeek(n)) !=
                     GetMeetingOrdinal(0, GetRaceCodePeriod(newcomer), GetRaceCodeWeek(newcomer)) ||
                 GetRaceCodeKind(n) != GetRaceCodeKind(newcomer))
            other = n;
    }
    // Whether two such meetings exist depends on the calendar's data, so without them the test is
    // skipped, not failed.
    if (newcomer == 0xFFFF || other == 0xFFFF) GTEST_SKIP() << "no two newcomer meetings in the calendar";
    for (uint32_t ahead = 1; ahead < 50 && graded == 0xFFFF; ++ahead) {
        const uint16_t g = HomeRaceAhead(ahead, IsAboveNewcomerRaceId);
        // A positive span from g to the newcomer race means that g is run in an earlier week,
        // which the order checks below need.
        if (g != 0xFFFF && RaceCodeWeekSpan(g, newcomer) > 0) graded = g;
    }
    ASSERT_NE(graded, 0xFFFF);
    // Only a newcomer race of another meeting conflicts: the same race does not, nor does a graded
    // race in the plan.
    EXPECT_TRUE(PlanOf({newcomer}).HasNewcomerMeetingConflict(other));
    EXPECT_FALSE(PlanOf({newcomer}).HasNewcomerMeetingConflict(newcomer));
    EXPECT_FALSE(PlanOf({graded}).HasNewcomerMeetingConflict(newcomer));
    // Asks whether the plan already holds a race before the newcomer race to be added. For a race
    // that is no newcomer race the answer is false.
    EXPECT_TRUE(PlanOf({graded}).HasRaceBeforeNewcomer(newcomer));
    EXPECT_FALSE(PlanOf({graded}).HasRaceBeforeNewcomer(graded));
    // The same rule from the other side: the plan holds the newcomer race, and the race to be
    // added would come before it. Adding a newcomer race does not trigger it.
    EXPECT_TRUE(PlanOf({newcomer}).HasNewcomerAfter(graded));
    EXPECT_FALSE(PlanOf({newcomer}).HasNewcomerAfter(newcomer));
}

// Plan 30 does not exist: an empty name and no steps; a name of 27 bytes is refused.
TEST_F(RotationPlanWorld, SavedPlanBounds)
{
    // Plans run from 0 to 29 and their steps from 0 to 9; the first index past either end reads as
    // empty.
    EXPECT_STREQ(GetRotationPlanName(30), "");
    EXPECT_EQ(GetRotationPlanStep(30, 0), 0xFFFFu);
    EXPECT_EQ(GetRotationPlanStep(0, 10), 0xFFFFu);
    // Kept as a copy, so the comparison after the refused call does not rest on a pointer into the
    // stored name.
    const std::string before = GetRotationPlanName(0);
    EXPECT_EQ(SetRotationPlanName(0, std::string(27, 'a').c_str()), 0);
    EXPECT_EQ(before, GetRotationPlanName(0));
    // 26 bytes is the longest name accepted, one fewer than the refused one above.
    EXPECT_EQ(SetRotationPlanName(0, std::string(26, 'a').c_str()), 1);
}
