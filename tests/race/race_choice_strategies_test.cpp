// The strategies of the next-race choice on small calendars: which step yields, by the trainer's
// type, the last place and class and the draws of the steps' chances; the trial rights; the
// raced newcomers and the short table by the week of their meeting; the overseas groups and their
// flags; and the choice after a run.
#include <gtest/gtest.h>

#include "choice_fixture.h"
#include "database/managed_horses.h"
#include "race/next_race.h"
#include "race/race_choice_strategies.h"

namespace {

using Strategies = ChoiceTest;

// The horse chooses (without storing): the race and the strategy step that gave it.
struct Chosen {
    // The race code as the choice returned it. Most checks pass it through Canon before comparing
    // it with a calendar race, while right C's fixed code and kRaceCodeNone are compared as they
    // are.
    uint16_t race;
    uint32_t step;
};
// Picks the domestic or the foreign chooser by the horse's id and reads the step from g_RaceChoice
// straight after the call, because the next choice writes over that shared context.
Chosen ChooseFor(uint32_t horse)
{
    const uint16_t race = IsDomesticHorseId(horse) ? ChooseDomesticNextRace(horse, 0) : ChooseForeignNextRace(horse);
    // When no race is found the step is reported as 0, so a yieldedStep left in the context can't
    // pass for an answer. The short table's cases without a race rely on this.
    return {race, race == kRaceCodeNone ? 0 : g_RaceChoice.yieldedStep};
}

// One row of a table-driven test: the trainer, the last result, the random outcomes wanted, and
// the step that must yield under them.
struct StepCase {
    const char* what;
    uint32_t trainer;  // its type
    // Places count from zero, so 4 is a fifth place and 0 a win. Values below 18 are stored as a
    // last run.
    uint32_t place;    // of the last race, 18 none
    // Each pair is a chance in percent and whether it succeeds, in the order the steps draw them.
    // An empty list means the choice must reach its race without drawing at all.
    std::vector<std::pair<uint32_t, bool>> draws;
    uint32_t step;
};

TEST_F(Strategies, AnOlderGradedHorseAimsByItsTrainerAndLastPlace)
{
    // The race already run, in week 15. The two candidates share week 24, so the week can't decide
    // between them and the result depends on the class that the yielding step asks for.
    const uint16_t last = Race(300, {.week = 15, .day = 1, .raceClass = 8});
    const uint16_t g1 = Race(200, {.week = 24, .raceClass = 10});
    const uint16_t open = Race(201, {.kind = kRaceKindKansai, .week = 24, .number = 5, .raceClass = 7});
    Reload();
    const StepCase cases[] = {
        {"type 2 aims at the GI", 2, 10, {}, 1},
        {"type 1 after a fifth place", 1, 4, {}, 1},
        {"type 1 after a sixth, an open race a quarter of the time", 1, 5, {{25, true}}, 2},
        {"and the graded races the rest", 1, 5, {{25, false}}, 3},
        {"type 0 after a second place", 0, 1, {}, 1},
        {"type 0 after a third, an open race half the time", 0, 2, {{50, true}}, 2},
        {"and the graded races the rest", 0, 2, {{50, false}}, 3},
        {"type 3 starts at step 3", 3, 0, {}, 3},
        {"no last place counts as a poor one", 0, 18, {{50, false}}, 3},
    };
    // Steps 1 and 3 both end at the same GI, so the race alone can't tell them apart. After a type
    // 1 trainer's sixth place, a failed 25% draw must give step 3, while a fifth place gives step
    // 1 with no draw.
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        Runner(kHorse, {.earnings = 5000, .trainer = c.trainer});
        if (c.place < 18) LastRan(kHorse, last, 5, c.place);
        else ClearRaceHorseLastRace(kHorse);
        // The seed is chosen to give the wanted outcomes and is kept to count the draws
        // afterwards. A step that draws once too often or too seldom fails the count even if the
        // right race comes out.
        const uint32_t seed = SeedFor(c.draws);
        const Chosen chosen = ChooseFor(kHorse);
        EXPECT_EQ(g_RaceChoice.category, 7u);
        EXPECT_EQ(chosen.step, c.step);
        EXPECT_EQ(Canon(chosen.race), c.step == 2 ? open : g1);
        EXPECT_EQ(DrawsSince(seed), c.draws.size());
    }
}

// Steps 2 and 3 each make their own draw for the GI, and step 4 falls back to the open race. For
// type 0, 25% failing and then 25% succeeding gives step 3; two failures give step 4. Types 2 and
// 3 settle it without a draw.
TEST_F(Strategies, AnAge4OpenHorseOfATypeZeroTrainerDrawsAQuarterTwice)
{
    const uint16_t g1 = Race(200, {.week = 23, .raceClass = 10, .ageCondition = 1});
    const uint16_t open = Race(201, {.week = 23, .day = 1, .number = 5, .raceClass = 7, .ageCondition = 1});
    Reload();
    const StepCase cases[] = {
        {"type 0, the first draw", 0, 18, {{25, true}}, 2},
        {"the second, drawn anew", 0, 18, {{25, false}, {25, true}}, 3},
        {"neither", 0, 18, {{25, false}, {25, false}}, 4},
        {"type 1, half the time", 1, 18, {{50, false}, {50, true}}, 3},
        {"type 2 always", 2, 18, {}, 2},
        {"type 3 never", 3, 18, {}, 4},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        Runner(kHorse, {.age = 4, .earnings = 2000, .trainer = c.trainer});
        const uint32_t seed = SeedFor(c.draws);
        const Chosen chosen = ChooseFor(kHorse);
        EXPECT_EQ(g_RaceChoice.category, 11u);
        EXPECT_EQ(chosen.step, c.step);
        // The GI is the answer of both step 2 and step 3, so only step 4 changes the expected
        // race. The step check above is what separates the first draw from the second.
        EXPECT_EQ(Canon(chosen.race), c.step == 4 ? open : g1);
        EXPECT_EQ(DrawsSince(seed), c.draws.size());
        EXPECT_FALSE(g_RaceChoice.strict) << "no first-hit search ran";
    }
}

// Whether step 1 may aim at the graded race depends here on the trainer's type, the last place and
// the class of the last race together. When the condition fails, step 2 gives the open race, and
// no case draws a chance.
TEST_F(Strategies, TheOtherCategoriesByTheirConditions)
{
    // One race for every filter of the steps asked about, a week after another.
    const uint16_t last = Race(300, {.week = 15, .day = 1, .raceClass = 8});
    // This and the next race differ from the graded one mainly in class, 7 and 5 against 8. With
    // the same type 1 trainer and the same fifth place, class 7 lets step 1 yield and class 5 does
    // not.
    const uint16_t lastOpen = Race(301, {.week = 15, .day = 1, .number = 8, .raceClass = 7});
    const uint16_t lastPlain = Race(302, {.week = 15, .day = 1, .number = 7, .raceClass = 5});
    const uint16_t graded = Race(200, {.week = 22, .raceClass = 9});
    const uint16_t open = Race(201, {.week = 22, .day = 1, .number = 5, .raceClass = 7});
    Reload();
    struct Case {
        const char* what;
        ChoiceTest::HorseSetup horse;
        uint16_t lastRace;
        uint32_t place;
        std::vector<std::pair<uint32_t, bool>> draws;
        uint32_t category, step;
        uint16_t race;
    };
    const Case cases[] = {
        {"open: type 1 after a fifth in an open race aims at the graded", {.trainer = 1}, lastOpen, 4, {}, 8, 1, graded},
        {"but not after a lower race", {.trainer = 1}, lastPlain, 4, {}, 8, 2, open},
        {"type 0 after a second in a graded race", {.trainer = 0}, last, 1, {}, 8, 1, graded},
        {"but not after a third", {.trainer = 0}, last, 2, {}, 8, 2, open},
        {"type 3 never", {.trainer = 3}, last, 0, {}, 8, 2, open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runner(kHorse, c.horse);
        // The run is stored with the horse's present age, so it counts as a run of this year and
        // not of an earlier one.
        LastRan(kHorse, c.lastRace, c.horse.age, c.place);
        const uint32_t seed = SeedFor(c.draws);
        const Chosen chosen = ChooseFor(kHorse);
        EXPECT_EQ(g_RaceChoice.category, c.category);
        EXPECT_EQ(chosen.step, c.step);
        EXPECT_EQ(Canon(chosen.race), c.race);
        EXPECT_EQ(DrawsSince(seed), c.draws.size());
    }
}

// A trial right comes before the ordinary steps as step 1. The same horse is asked again under
// different weeks and phases, so each block has to set both the week and the phase it depends on.
TEST_F(Strategies, TheTrialRights)
{
    // Right B's races (entry right kind 1): 742 this week, 975 three weeks on; right C's 0x4A60.
    const uint16_t thisWeek = Race(742, {.week = kToday, .ageCondition = 1});
    const uint16_t later = Race(975, {.week = kToday + 3, .day = 1, .ageCondition = 1});
    const uint16_t g1 = Race(200, {.week = 24, .raceClass = 10, .ageCondition = 1});
    Reload();
    // Trainer type 2 aims at the GI without a draw, so no seed is needed: once the right gives
    // nothing, step 2 must yield the GI.
    Runner(kHorse, {.age = 4, .earnings = 2000, .sex = 1, .trainer = 2});
    AddTrialRightB(kHorse);
    // On a weekday a race of the right this week gives the right no race: the horse goes on.
    SetWeekPhase(0);
    // Race 975 is three weeks off and also belongs to the right, yet it isn't taken: this week's
    // race 742 makes step 1 give up altogether instead of looking further ahead.
    Chosen chosen = ChooseFor(kHorse);
    EXPECT_EQ(chosen.step, 2u);
    EXPECT_EQ(Canon(chosen.race), g1);
    EXPECT_TRUE(g_RaceChoice.strict) << "the right's first-hit searches ran";
    // On a race day it looks from next week on.
    SetWeekPhase(1);
    // On a race day 742 lies in the current week and is passed over, so the search reaches 975.
    chosen = ChooseFor(kHorse);
    EXPECT_EQ(chosen.step, 1u);
    EXPECT_EQ(Canon(chosen.race), later);
    // On a weekday without this week's race, the same.
    At(kToday - 1);
    SetWeekPhase(0);
    // Seen from a week earlier, 742 is one week ahead and 975 four, and the nearer one is taken.
    chosen = ChooseFor(kHorse);
    EXPECT_EQ(Canon(chosen.race), thisWeek);
    EXPECT_EQ(chosen.step, 1u);

    // Right C: 0x4A60, but on a weekday of its own week none.
    ClearAllRaceRights();
    AddTrialRightC(kHorse);
    At(17);
    SetWeekPhase(0);
    chosen = ChooseFor(kHorse);
    EXPECT_EQ(chosen.race, kRightCRace);
    EXPECT_EQ(chosen.step, 1u);
    // The flag was true earlier in this test, so false here also shows that it doesn't carry over
    // from one choice to the next.
    EXPECT_FALSE(g_RaceChoice.strict) << "right C searches nothing";
    At(18);
    chosen = ChooseFor(kHorse);
    // Only step 1 is ruled out. Which later step yields, or whether one does, is left open.
    EXPECT_NE(chosen.step, 1u);
}

// The weeks of the meeting count from 0, so a horse that ran in week 20 + m is in meeting week m.
// That number decides which newcomer races it may still enter before it falls back to the maiden
// race.
TEST_F(Strategies, ARacedNewcomerByTheWeekOfItsMeeting)
{
    // The meeting of period 5 (weeks 20..23) at Kanto: newcomer races at weeks 22 and 23, a
    // maiden race the next period.
    uint16_t lastRaces[4];
    for (uint32_t m = 0; m < 4; ++m) lastRaces[m] = Race(300 + m, {.week = 20 + m, .number = 6, .raceClass = 0, .ageCondition = 0});
    const uint16_t week22 = Race(200, {.week = 22, .number = 1, .raceClass = 0, .ageCondition = 0});
    const uint16_t week23 = Race(201, {.week = 23, .number = 1, .raceClass = 0, .ageCondition = 0});
    const uint16_t maiden = Race(202, {.week = 25, .number = 3, .raceClass = 1, .ageCondition = 0});
    const uint16_t earlier = Race(304, {.week = 16, .number = 6, .raceClass = 0, .ageCondition = 0});
    Reload();
    struct Case {
        const char* what;
        uint16_t lastRace;
        uint32_t now;
        uint32_t week22Declared, distanceCode;
        uint32_t step;
        uint16_t race;
    };
    // Distance code 10 fails step 1 but not step 2, which ignores the distance. Five declared in
    // week 22 close both, so step 3 looks at 20 + 3 = 23. In meeting week 2 the newcomer race of
    // week 23 is still ahead, yet the maiden race is taken.
    const Case cases[] = {
        {"week 0: two weeks on", lastRaces[0], 20, 0, 3, 1, week22},
        {"week 0: two weeks on at any distance", lastRaces[0], 20, 0, 10, 2, week22},
        {"week 0: three weeks on when two weeks on has 5", lastRaces[0], 20, 5, 3, 3, week23},
        {"week 1: two weeks on, the room plus one", lastRaces[1], 21, 5, 3, 4, week23},
        {"week 2: the maiden races", lastRaces[2], 22, 0, 3, 6, maiden},
        {"another meeting's race", earlier, 22, 0, 3, 6, maiden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(c.now);
        Runner(kHorse, {.age = 3, .horseClass = 1, .earnings = 0, .distanceCode = c.distanceCode});
        LastRan(kHorse, c.lastRace, 3, 5);
        // Written for each case, zero included, so that the 5 of one case doesn't remain for the
        // next.
        SetRaceDeclaredCount(week22, c.week22Declared);
        const Chosen chosen = ChooseFor(kHorse);
        EXPECT_EQ(g_RaceChoice.category, 15u);
        EXPECT_EQ(chosen.step, c.step);
        EXPECT_EQ(Canon(chosen.race), c.race);
    }
}

// Horses of the short table have their own steps and no maiden fallback: when the newcomer races
// of the meeting are closed or past, they get no race. Unlike the raced newcomers above, they do
// take the race a week on in meeting week 2.
TEST_F(Strategies, AShortTableHorseByTheWeekOfItsMeeting)
{
    constexpr uint32_t kShort = 5000;
    uint16_t lastRaces[4];
    for (uint32_t m = 0; m < 4; ++m) lastRaces[m] = Race(300 + m, {.week = 20 + m, .number = 6, .raceClass = 0, .ageCondition = 0});
    const uint16_t week22 = Race(200, {.week = 22, .number = 1, .raceClass = 0, .ageCondition = 0});
    const uint16_t week23 = Race(201, {.week = 23, .number = 1, .raceClass = 0, .ageCondition = 0});
    const uint16_t week21 = Race(202, {.week = 21, .number = 1, .raceClass = 0, .ageCondition = 0});
    Reload();
    struct Case {
        const char* what;
        uint32_t m;
        uint32_t declared;  // in the race the first step looks at
        uint32_t step;
        uint16_t race;
    };
    // Four declared still leave the race open and five close it. In week 0 with 5 declared in week
    // 22, step 2 compares weeks 22 and 23 and takes week 23, which has none.
    const Case cases[] = {
        {"week 0: two weeks on, at most 4 declared", 0, 4, 1, week22},
        {"two weeks on for two weeks, the fewest", 0, 5, 2, week23},
        {"week 1: a week on", 1, 0, 3, week22},
        {"a week on for two weeks", 1, 5, 4, week23},
        {"week 2: a week on", 2, 0, 5, week23},
        {"but not with 5 declared", 2, 5, 0, kRaceCodeNone},
        {"week 3: none", 3, 0, 0, kRaceCodeNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(20 + c.m);
        MakeHorse(kShort, 3);
        SetRaceHorseClass(kShort, 1);
        LastRan(kShort, lastRaces[c.m], 3, 5);
        for (uint16_t race : {week21, week22, week23}) SetRaceDeclaredCount(race, 0);
        // Puts the count into the race looked at first: 20 + 2 and 21 + 1 both give week 22, and
        // 22 + 1 gives week 23.
        SetRaceDeclaredCount(c.m == 0 ? week22 : c.m == 1 ? week22 : week23, c.declared);
        const Chosen chosen = ChooseFor(kShort);
        EXPECT_EQ(g_RaceChoice.category, 18u);
        EXPECT_EQ(chosen.step, c.step);
        EXPECT_EQ(Canon(chosen.race), c.race);
    }
    // Stored through ChooseNextRace; a short-table horse that is no raced newcomer plans none.
    At(20);
    for (uint16_t race : {week21, week22, week23}) SetRaceDeclaredCount(race, 0);
    LastRan(kShort, lastRaces[0], 3, 5);
    // ChooseFor only returns a race, so the storing path needs its own check through
    // ChooseNextRace.
    ChooseNextRace(kShort, 0);
    EXPECT_EQ(Canon(GetRaceHorseNextRace(kShort)), week22);
    SetRaceHorseClass(kShort, 2);
    // The horse still holds the week 22 race from the call before, so ending with none shows that
    // an old plan is removed, not merely left unfilled.
    ChooseNextRace(kShort, 0);
    EXPECT_EQ(GetRaceHorseNextRace(kShort), kRaceCodeNone);
}

// ---- The overseas groups ------------------------------------------------------------------------------

TEST_F(Strategies, TheOverseasGroupsAndTheirFlags)
{
    constexpr uint32_t kEuropean = 4000, kAmerican = 3000;
    // In this test the trainer value of a setup is a row of g_TrainerTable, not a type. The region
    // set on that row decides which country counts as the horse's own.
    g_TrainerTable.Set(10, kTrainerRegion, 3);  // the UK
    g_TrainerTable.Set(11, kTrainerRegion, 2);  // the USA
    const uint16_t france = Race(200, {.kind = kRaceKindEuropean, .week = 24, .number = 0, .raceClass = 10});
    // The track is what sets the two European GIs of week 24 apart by country: 44 for France, 40
    // for the UK.
    calendar.races.Set(200, kRaceTrack, 44);
    const uint16_t uk = Race(201, {.kind = kRaceKindEuropean, .week = 24, .number = 1, .raceClass = 10});
    calendar.races.Set(201, kRaceTrack, 40);
    const uint16_t fillies = Race(202, {.kind = kRaceKindEuropean, .week = 25, .number = 0, .raceClass = 10, .sexCondition = 2});
    calendar.races.Set(202, kRaceTrack, 44);
    const uint16_t fours = Race(203, {.kind = kRaceKindAmerican, .week = 14, .number = 0, .raceClass = 10, .ageCondition = 1});
    const uint16_t allAges = Race(204, {.kind = kRaceKindAmerican, .week = 14, .number = 1, .raceClass = 10});
    Race(153, {.kind = kRaceKindAmerican, .week = 25, .number = 0, .raceClass = 10});  // never sent to
    const uint16_t openUsa = Race(205, {.kind = kRaceKindAmerican, .week = 26, .number = 0, .raceClass = 7});
    Reload();
    struct Case {
        const char* what;
        uint32_t horse;
        ChoiceTest::HorseSetup setup;
        uint32_t now;
        std::vector<std::pair<uint16_t, uint32_t>> declared;
        uint32_t group, step;
        uint16_t race;
    };
    // With 16 declared the UK race is full and step 2 turns to France. A filly in the same
    // position takes the fillies' race, although it is a week later and already has 15. In the
    // last case week 14 is past in week 20, so the race found is next year's.
    const Case cases[] = {
        {"group 0 (European, rich): its own country's GI", kEuropean, {.earnings = 3000, .trainer = 10}, 20, {}, 0, 1, uk},
        {"with that full, any country's", kEuropean, {.earnings = 3000, .trainer = 10}, 20, {{uk, 16}}, 0, 2, france},
        {"a filly: a GI for fillies first, however little room it has", kEuropean,
         {.earnings = 3000, .sex = 1, .trainer = 10}, 20, {{uk, 16}, {fillies, 15}}, 0, 2, fillies},
        {"group 3 (American, a rich four-year-old): the four-year-olds' races in the spring", kAmerican,
         {.age = 4, .earnings = 1200, .trainer = 11}, 10, {}, 3, 1, fours},
        {"steps 1 and 2 take only those", kAmerican, {.age = 4, .earnings = 1200, .trainer = 11}, 10, {{fours, 12}}, 3, 3, allAges},
        {"group 5 (poor): an open race allowed", kAmerican, {.age = 5, .earnings = 100, .trainer = 11}, 20, {}, 5, 2, openUsa},
        {"group 3, older: never RaceId 153, nor an open race; next year's in the tail", kAmerican,
         {.age = 5, .earnings = 20000, .trainer = 11}, 20, {}, 3, 4, allAges},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(c.now);
        // Counts belong to the races and not to the horse, so they are emptied before each case
        // sets its own.
        ClearRaceDeclaredCounts();
        for (auto [code, n] : c.declared) SetRaceDeclaredCount(code, n);
        Runner(c.horse, c.setup);
        const Chosen chosen = ChooseFor(c.horse);
        EXPECT_EQ(g_RaceChoice.group, c.group);
        EXPECT_EQ(chosen.step, c.step);
        EXPECT_EQ(Canon(chosen.race), c.race);
    }

    // Later in the year the four-year-olds' flag is dropped: the race with more room wins.
    At(22);
    // Both new races fall in week 27 and differ in their age condition. In week 10 the
    // four-year-olds' race won at step 1; now the race for all ages must win at that same step.
    Race(206, {.kind = kRaceKindAmerican, .week = 27, .number = 0, .raceClass = 10, .ageCondition = 1});
    const uint16_t later = Race(207, {.kind = kRaceKindAmerican, .week = 27, .number = 1, .raceClass = 10});
    Reload();
    Runner(kAmerican, {.age = 4, .earnings = 1200, .trainer = 11});
    const Chosen chosen = ChooseFor(kAmerican);
    EXPECT_EQ(g_RaceChoice.group, 3u);
    EXPECT_EQ(chosen.step, 1u);
    EXPECT_EQ(Canon(chosen.race), later);
}

// ---- After a run ----------------------------------------------------------------------------------------

TEST_F(Strategies, TheChoiceAfterARun)
{
    Race(577, {.week = 12, .raceClass = 8, .ageCondition = 1});  // a trial of 0x3E60
    const uint16_t classic = Race(210, {.week = 15, .day = 1, .raceClass = 10, .ageCondition = 1});
    // The choice after a trial leads to this fixed code. If the calendar fields above stopped
    // producing it, the checks below would mean nothing, so the test ends here.
    ASSERT_EQ(classic, 0x3E60);
    const uint16_t overseasG1 = Race(253, {.kind = kRaceKindAmerican, .week = 12, .number = 0, .raceClass = 10});
    const uint16_t next = Race(211, {.kind = kRaceKindAmerican, .week = 19, .number = 2, .raceClass = 10});
    ASSERT_EQ(next, 0x4C98);
    const uint16_t other = Race(212, {.week = 16, .raceClass = 8, .ageCondition = 2});
    Reload();
    At(12);

    // A foreign-bred colt that won the trial goes on to its classic.
    Runner(kHorse, {.age = 4, .earnings = 1000});
    SetAbilityBirthCountry(kHorse, 2);
    // The race run is passed by its number in the calendar, while the next race is stored as a
    // code.
    ChooseRaceAfterRun(577, kHorse, 0);
    EXPECT_EQ(Canon(GetRaceHorseNextRace(kHorse)), classic);
    // The stored code also carries an age, which must be the horse's own, 4.
    EXPECT_EQ(GetRaceCodeAge(uint16_t(GetRaceHorseNextRace(kHorse))), 4u);
    // A home-bred one chooses by the rules.
    SetAbilityBirthCountry(kHorse, 0);
    // Emptied so that finding the horse in the context afterwards proves that this call went
    // through the general choice.
    g_RaceChoice = RaceChoiceContext{};
    ChooseRaceAfterRun(577, kHorse, 0);
    EXPECT_EQ(g_RaceChoice.horse, kHorse);

    // A foreign horse after an overseas GI: 95% for the winner.
    constexpr uint32_t kForeign = 3000;
    // Race 253 is the overseas GI, and place 0 in the call below makes this horse its winner.
    Runner(kForeign, {.earnings = 5000});
    RandomSeed(SeedFor({{95, true}}));
    ChooseRaceAfterRun(253, kForeign, 0);
    EXPECT_EQ(Canon(GetRaceHorseNextRace(kForeign)), next);
    // The horse, race and place stay the same and the owner changes, which is enough to stop the
    // horse from being sent on.
    SetRaceHorseOwner(kForeign, kPlayerOwner);
    ClearRaceHorseNextRace(kForeign);
    g_RaceChoice = RaceChoiceContext{};
    SeedFor({{95, true}});
    ChooseRaceAfterRun(253, kForeign, 0);
    EXPECT_EQ(g_RaceChoice.horse, kForeign) << "the player's horse is not sent on: it chooses";

    // A horse of the short table chooses anew.
    constexpr uint32_t kShort = 5000;
    MakeHorse(kShort, 4);
    SetRaceHorseClass(kShort, 2);
    // A plan is stored first, so that the empty result shows it was dropped. A class 2 horse of
    // this table gets no new race.
    SetRaceHorseNextRace(kShort, other, 0);
    ChooseRaceAfterRun(577, kShort, 0);
    EXPECT_EQ(GetRaceHorseNextRace(kShort), kRaceCodeNone);

    // The player's horse whose next race is still the race run moves on in its plan.
    constexpr uint32_t kMine = 20;
    Runner(kMine, {.age = 4});
    SetRaceHorseOwner(kMine, kPlayerOwner);
    const uint32_t slot = AcquireManagedHorseSlot(kMine);
    // The next race must be the race just run, here number 253 under its code, for the plan to
    // move on. The following entry of the plan then becomes the next race.
    SetRaceHorseNextRace(kMine, overseasG1, 1);
    SetManagedHorsePlannedRace(slot, 1, other);
    g_RaceChoice = RaceChoiceContext{};
    ChooseRaceAfterRun(253, kMine, 3);
    EXPECT_EQ(Canon(GetRaceHorseNextRace(kMine)), other);
    // The context was emptied just before the call, so a horse still unset means the race came
    // from the plan and not from a search.
    EXPECT_EQ(g_RaceChoice.horse, kRaceHorseNone) << "nothing chosen";
}

}  // namespace
