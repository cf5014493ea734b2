// The machinery of the next-race choice on small calendars: the categories, the distance range,
// the window, the week walk of the searches with their flags and tie draws, the eligibility with
// its class fit, the room score and the least-declared pick.
#include <gtest/gtest.h>

#include "choice_fixture.h"
#include "database/japan_records.h"
#include "database/managed_horses.h"
#include "database/race_eligibility.h"

namespace {

using Choice = ChoiceTest;

// ---- The categories -------------------------------------------------------------------------------

struct CategoryCase {
    const char* what;
    uint32_t week;
    ChoiceTest::HorseSetup horse;
    uint32_t olderBest = 0;  // the best graded class won at four and older (3 a GI)
    bool foreignBred = false;
    // What LoadChoiceHorse must return; the rows with limits come in pairs that differ by one week
    // or one unit of earnings, so moving a limit breaks a row on one side of it.
    uint32_t category;
};

// Several horses would fit more than one category, so the rows also fix the order of the tests.
// The four-year-old with 3000 is a classic contender (5) at the default distance, but with a
// sprinter's distance or foreign breeding the same earnings drop it to the age-4 graded category
// (10).
TEST_F(Choice, EachHorseFallsIntoItsCategory)
{
    // Maximum distances at four and older: code 1 (best 1200 m) with spread 0 1600 m; code 3
    // (1600 m) with spread 1 2300 m, with spread 0 2100 m; code 5 (2000 m) 3200 m.
    const CategoryCase cases[] = {
        {"a four-year-old of week 43 is young", 43, {.age = 4, .horseClass = 6, .earnings = 2000}, 0, false, 11},
        {"and of week 44 older", 44, {.age = 4, .horseClass = 6, .earnings = 2000}, 0, false, 8},
        {"turf miler by 7500", 20, {.earnings = 7500, .distanceCode = 1, .spread = 0}, 0, false, 0},
        {"but not by 7499", 20, {.earnings = 7499, .distanceCode = 1, .spread = 0}, 0, false, 7},
        {"a turf miler by an older GI", 20, {.earnings = 100, .distanceCode = 1, .spread = 0}, 3, false, 0},
        {"a middle-distance horse needs 10000", 20, {.earnings = 7500, .distanceCode = 3, .spread = 0}, 0, false, 7},
        {"turf middle", 20, {.earnings = 10000, .distanceCode = 3, .spread = 0}, 0, false, 1},
        {"turf stayer", 20, {.earnings = 10000, .distanceCode = 5}, 0, false, 2},
        {"a both-surfaces stayer is a turf one", 20, {.earnings = 10000, .distanceCode = 5, .surface = 1}, 0, false, 2},
        {"dirt sprinter by 7500", 20, {.earnings = 7500, .distanceCode = 1, .spread = 0, .surface = 2}, 0, false, 3},
        {"dirt router", 20, {.earnings = 7500, .distanceCode = 3, .surface = 2}, 0, false, 4},
        {"older graded by 5000", 20, {.earnings = 5000}, 0, false, 7},
        {"older graded by a GIII won at four", 20, {.earnings = 100}, 1, false, 7},
        {"older open", 20, {.horseClass = 6, .earnings = 4999}, 0, false, 8},
        {"older 1600万下", 20, {.horseClass = 5, .earnings = 3000}, 0, false, 9},
        {"older maiden", 20, {.horseClass = 2, .earnings = 0}, 0, false, 16},
        {"older 900万下", 20, {.horseClass = 4, .earnings = 1500}, 0, false, 17},
        {"classic colt by 3000", 20, {.age = 4, .earnings = 3000}, 0, false, 5},
        {"classic filly", 20, {.age = 4, .earnings = 3000, .sex = 1}, 0, false, 6},
        {"a gelding counts with the fillies", 20, {.age = 4, .earnings = 3000, .sex = 2}, 0, false, 6},
        {"a three-year-old contender from week 48", 48, {.age = 3, .earnings = 3000}, 0, false, 5},
        {"but not before", 47, {.age = 3, .earnings = 3000}, 0, false, 13},
        {"a sprinter is no contender", 20, {.age = 4, .earnings = 3000, .distanceCode = 1, .spread = 0}, 0, false, 10},
        {"nor a foreign-bred horse", 20, {.age = 4, .earnings = 3000}, 0, true, 10},
        {"age-4 graded by 3000", 20, {.age = 4, .earnings = 3000, .distanceCode = 0}, 0, false, 10},
        {"age-4 open", 20, {.age = 4, .horseClass = 6, .earnings = 2999}, 0, false, 11},
        {"age-4 500万下 before week 20", 19, {.age = 4, .horseClass = 3, .earnings = 400}, 0, false, 12},
        {"but not from week 20", 20, {.age = 4, .horseClass = 3, .earnings = 400}, 0, false, 17},
        {"age-4 900万下 in weeks 20..37", 37, {.age = 4, .horseClass = 4, .earnings = 800}, 0, false, 12},
        {"but not in week 38", 38, {.age = 4, .horseClass = 4, .earnings = 800}, 0, false, 17},
        {"age-3 open", 30, {.age = 3, .horseClass = 6, .earnings = 600}, 0, false, 13},
        {"age-3 500万下", 30, {.age = 3, .horseClass = 3, .earnings = 400}, 0, false, 14},
        {"raced newcomer", 30, {.age = 3, .horseClass = 1, .earnings = 0}, 0, false, 15},
        {"maiden", 30, {.age = 3, .horseClass = 2, .earnings = 0}, 0, false, 16},
        {"newcomer", 30, {.age = 3, .horseClass = 0, .earnings = 0}, 0, false, 17},
    };
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The week comes first because the category depends on it: the same four-year-old of class
        // 6 with 2000 is category 11 in week 43 and 8 in week 44.
        At(c.week);
        Runner(kHorse, c.horse);
        // Written for every row, zeros included, so that a GI or a foreign birth set for one row
        // cannot reach the next.
        SetRaceHorseBestClassOlder(kHorse, c.olderBest);
        SetAbilityBirthCountry(kHorse, c.foreignBred ? 1 : 0);
        EXPECT_EQ(LoadChoiceHorse(kHorse, 0), c.category);
    }
    // A horse of the short table, whatever it is.
    MakeHorse(5000, 4);
    // The category is fixed by the table the horse is in, so no class, earnings or distance is set
    // up for it.
    EXPECT_EQ(LoadChoiceHorse(5000, 0), uint32_t(kChoiceShortTable));
}

// The range is worked out from best distance, age and tolerance alone, then rounded and clamped;
// the second half checks that a horse's own record feeds the same computation.
TEST_F(Choice, TheDistanceRange)
{
    struct Case {
        uint32_t best, age, tolerance, low, high;
    };
    // The rows fit percentages of the best distance: spread 10 gives 70 and 130 percent, spread 20
    // gives 60 and 140. For 1450 m at spread 10 that is 1015 and 1885; the low goes down to a full
    // hundred and the high up to one. The low is held within 1000..2400, and a high above 2500
    // jumps to 3200, above 3200 to 4000. Fractions are dropped before these limits: 1786 m at 140
    // percent is 2500.4 and still counts as 2500.
    const Case cases[] = {
        {1000, 3, 0, 1000, 1400},  // age 3 spreads 20 whatever the tolerance; the least low 1000
        {2000, 3, 0, 1200, 3200},
        {2000, 4, 0, 1400, 3200},  // tolerance 0 spreads 10
        {2000, 4, 1, 1200, 3200},
        {2000, 4, 7, 1200, 3200},  // the spread is at most 20
        {1786, 3, 0, 1000, 2500},  // a high of 2500 stays
        {1924, 4, 0, 1300, 3200},  // 2501 becomes 3200
        {2462, 4, 0, 1700, 3200},  // 3200 stays
        {2300, 4, 1, 1300, 4000},  // above 3200: 4000
        {1450, 4, 0, 1000, 1900},  // 1015 cut to 1000; 1885 up to 1900
        {3600, 4, 0, 2400, 4000},  // the greatest low 2400
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.best << " at " << c.age << ", tolerance " << c.tolerance);
        const ChoiceDistanceRange r = ChoiceDistanceRangeOf(c.best, c.age, c.tolerance);
        EXPECT_EQ(r.low, c.low);
        EXPECT_EQ(r.high, c.high);
        EXPECT_EQ(r.best, c.best);
    }
    // The horse's own: its best distance and distance tolerance.
    Runner(kHorse, {.age = 4, .distanceCode = 5, .spread = 0});
    // A low of 1400 is 70 percent of 2000, which shows that the horse's spread of 0 arrived as
    // tolerance 0; spread 20 would have given 1200.
    const ChoiceDistanceRange r = GetRaceHorseDistanceRange(kHorse);
    EXPECT_EQ(r.best, 2000u);
    EXPECT_EQ(r.low, 1400u);
}

// The window is a start, in weeks ahead of the current one, and a span in weeks. LoadChoiceHorse
// leaves both in g_RaceChoice, where the test reads them.
TEST_F(Choice, TheWindowBySoonFlagCategoryWeekPlaceAndFatigue)
{
    struct Case {
        const char* what;
        uint32_t week;
        ChoiceTest::HorseSetup horse;
        // Soon is the second argument of LoadChoiceHorse, place and fatigue are written to the
        // horse's record.
        uint32_t soon, place, fatigue;
        int32_t start, span;
    };
    // The first two rows use the same horse, so the soon flag alone widens the span from 2 to 5.
    // Categories 0, 7 and 10 start a week later than 8, 12 and 13. The short span of 3 ends for
    // category 13 after week 38 but still holds for category 16 in week 39. Fatigue lengthens the
    // span and leaves the start alone: 5 becomes 7 at 60 and 9 at 80.
    const Case cases[] = {
        {"soon", 20, {.horseClass = 4, .earnings = 1500}, 1, 0, 0, 2, 5},
        {"category 17", 20, {.horseClass = 4, .earnings = 1500}, 0, 0, 0, 2, 2},
        {"category 7", 20, {.earnings = 5000}, 0, 0, 0, 3, 5},
        {"category 0", 20, {.earnings = 7500, .distanceCode = 1, .spread = 0}, 0, 0, 0, 3, 5},
        {"category 8", 20, {}, 0, 0, 0, 2, 5},
        {"category 10", 20, {.age = 4, .earnings = 3000, .distanceCode = 0}, 0, 0, 0, 3, 5},
        {"category 12", 19, {.age = 4, .horseClass = 3, .earnings = 400}, 0, 0, 0, 2, 5},
        {"category 13 in week 38", 38, {.age = 3, .horseClass = 6, .earnings = 600}, 0, 0, 0, 2, 3},
        {"and in week 39", 39, {.age = 3, .horseClass = 6, .earnings = 600}, 0, 0, 0, 2, 5},
        {"category 16 in week 39", 39, {.age = 3, .horseClass = 2, .earnings = 0}, 0, 0, 0, 2, 3},
        {"abroad", 20, {}, 0, 2, 0, 4, 5},
        {"fatigue 59", 20, {}, 0, 0, 59, 2, 5},
        {"fatigue 60", 20, {}, 0, 0, 60, 2, 7},
        {"fatigue 80", 20, {}, 0, 0, 80, 2, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        At(c.week);
        Runner(kHorse, c.horse);
        // Place and fatigue must be in the record before LoadChoiceHorse, which computes the
        // window from them.
        SetRaceHorsePlace(kHorse, c.place);
        SetRaceHorseFatigue(kHorse, c.fatigue);
        LoadChoiceHorse(kHorse, c.soon);
        EXPECT_EQ(g_RaceChoice.start, c.start);
        EXPECT_EQ(g_RaceChoice.span, c.span);
        // Loading leaves the strict flag off, so a caller that wants the stricter room targets has
        // to set it afterwards.
        EXPECT_FALSE(g_RaceChoice.strict);
    }
}

// A foreign horse gets its start from condition and trend, while span, class and trainer type come
// out the same for all five horses tried. Its group depends on the id, the age, the week and the
// earnings.
TEST_F(Choice, AForeignHorsesWindowAndGroup)
{
    struct Case {
        uint32_t condition, trend;
        int32_t start;
    };
    // The condition needed for the early start of 3 weeks depends on the trend: 75 with trend 0,
    // 60 with trend 2, while 50 is enough with trend 1. One point short costs 6 weeks at trend 0
    // and 3 weeks at trend 2.
    for (const Case& c : {Case{74, 0, 9}, Case{75, 0, 3}, Case{59, 2, 6}, Case{60, 2, 3}, Case{50, 1, 3}}) {
        Runner(3000, {.condition = c.condition, .trend = c.trend});
        LoadForeignChoiceHorse(3000);
        EXPECT_EQ(g_RaceChoice.start, c.start) << c.condition << " " << c.trend;
        EXPECT_EQ(g_RaceChoice.span, 5);
        EXPECT_EQ(g_RaceChoice.horseClass, 6u);
        EXPECT_EQ(g_RaceChoice.trainerType, 3u);
        EXPECT_FALSE(g_RaceChoice.isForeignBred);
    }
    struct Group {
        uint32_t horse, age, week, earnings, group;
    };
    // Horse 3000 falls into groups 3..5 and horse 4000 into 0..2, the lower number going to the
    // higher earnings within each band. The limits rise with age: 5000 is enough for group 3 at
    // five, but 10000 is needed at six. At four they also change by week 30: 1200 gives group 3 in
    // week 29, while 1499 gives only group 5 in week 30.
    const Group groups[] = {
        {3000, 3, 20, 800, 3},   {3000, 3, 20, 799, 4},   {3000, 3, 20, 399, 5},   {3000, 4, 30, 3500, 3},
        {3000, 4, 29, 1200, 3},  {3000, 4, 30, 1499, 5},  {3000, 5, 20, 4999, 4},  {3000, 5, 20, 5000, 3},
        {3000, 6, 20, 9999, 4},  {3000, 6, 20, 10000, 3}, {3000, 6, 20, 4999, 5},  {4000, 3, 20, 600, 0},
        {4000, 3, 20, 350, 1},   {4000, 4, 30, 599, 2},   {4000, 4, 29, 400, 1},   {4000, 5, 20, 2500, 0},
        {4000, 6, 20, 1500, 1},  {4000, 8, 20, 4000, 0},
    };
    for (const Group& g : groups)
        EXPECT_EQ(GetForeignChoiceGroup(g.horse, g.age, g.week, g.earnings), g.group)
            << g.horse << " aged " << g.age << " in week " << g.week << " with " << g.earnings;
}

// ---- The search ---------------------------------------------------------------------------------------

const ChoiceScorer kAnyRace{{}, ChoiceScore::kRoom};

// The year has weeks 0..51, so a walk from week 50 crosses into the next year after two weeks.
// Beyond that point the horse is a year older, and one aged eight would be past its last racing
// year.
TEST_F(Choice, TheWalkWrapsIntoNextYearAndStopsPastTheEighthYear)
{
    // One race in each of the weeks 49..3, for four and older.
    uint16_t codes[7];
    // The codes run over weeks 49, 50, 51, 0, 1, 2 and 3, one week more on each side than the
    // window tested below.
    for (uint32_t k = 0; k < 7; ++k) codes[k] = Race(200 + k, {.week = (49 + k) % 52});
    Reload();
    At(50);
    struct Case {
        uint32_t age, week;
        bool found;
    };
    for (uint32_t age : {5u, 8u})
        for (uint32_t k = 0; k < 7; ++k) {
            const uint32_t week = (49 + k) % 52;
            SCOPED_TRACE(testing::Message() << "age " << age << ", week " << week);
            // Only this week's race has room.
            for (uint32_t j = 0; j < 7; ++j) SetRaceDeclaredCount(codes[j], j == k ? 0 : 100);
            Runner(kHorse, {.age = age});
            LoadChoiceHorse(kHorse, 0);
            // Start 0 and span 5 from week 50 cover weeks 50, 51, 0, 1 and 2; weeks 49 and 3 lie
            // just outside.
            const uint16_t found = FindDomesticRace(0, 5, kAnyRace, 0);
            const bool inWindow = week >= 50 || week <= 2, nextYear = week <= 2;
            if (!inWindow || (age == 8 && nextYear)) {
                EXPECT_EQ(found, kRaceCodeNone);
            } else {
                // The code returned carries the horse's age on the race day, so it goes through
                // Canon before it is compared with the calendar's code.
                EXPECT_EQ(Canon(found), codes[k]);
                // A five-year-old found a race in week 0, 1 or 2 of the next year must come back
                // as a six-year-old.
                EXPECT_EQ(GetRaceCodeAge(found), age + (nextYear ? 1 : 0));
            }
        }
    // A window passing 52 weeks ahead ends 51 weeks ahead; one starting past it finds nothing.
    for (uint32_t j = 0; j < 7; ++j) SetRaceDeclaredCount(codes[j], j == 0 ? 0 : 100);
    Runner(kHorse, {});
    LoadChoiceHorse(kHorse, 0);
    EXPECT_EQ(Canon(FindDomesticRace(40, 40, kAnyRace, 0)), codes[0]);
    EXPECT_EQ(FindDomesticRace(52, 5, kAnyRace, 0), kRaceCodeNone);
    // A negative span does not empty the search: the starting week is still looked at.
    EXPECT_EQ(Canon(FindDomesticRace(51, -1, kAnyRace, 0)), codes[0]);
}

// The flags do not add up: the graded flag overrides the other two and the open flag overrides the
// newcomer flag. With none of them set, the race number does not limit the search.
TEST_F(Choice, TheSearchFlagsTakeTheirRacesGradedOverOpenOverNewcomer)
{
    const uint16_t graded = Race(200, {.number = 9, .raceClass = 8});
    const uint16_t open = Race(201, {.number = 5, .raceClass = 7});
    const uint16_t mainG2 = Race(203, {.number = 10, .raceClass = 9});  // graded, but not the main race
    const uint16_t early = Race(204, {.number = 0, .raceClass = 7});    // open, but before number 5
    const uint16_t newcomer = Race(202, {.number = 1, .raceClass = 0, .ageCondition = 0});
    Race(205, {.number = 6, .raceClass = 0, .ageCondition = 0});  // a newcomer race past number 5
    Reload();
    // Every race a search takes, in search order: each found first once those before it are full.
    auto taken = [&](uint32_t horse, uint32_t flags) {
        // The counts left at 100 by the previous call would hide these races, so each call starts
        // from empty fields.
        for (uint16_t race : {graded, open, mainG2, early, newcomer}) SetRaceDeclaredCount(race, 0);
        std::vector<uint16_t> races;
        for (;;) {
            LoadChoiceHorse(horse, 0);
            // With kChoiceFirst the search returns the first race that suits instead of weighing
            // scores, so filling each race found brings up the next one in search order.
            const uint16_t race = FindDomesticRace(3, 1, kAnyRace, flags | kChoiceFirst);
            // The size limit ends the loop if the search ever kept returning a race that is
            // already full.
            if (race == kRaceCodeNone || races.size() > 8) return races;
            races.push_back(Canon(race));
            SetRaceDeclaredCount(race, 100);
        }
    };
    Runner(kHorse, {});
    Runner(kHorse + 1, {.age = 3, .horseClass = 0, .earnings = 0});
    using Races = std::vector<uint16_t>;
    EXPECT_EQ(taken(kHorse, kChoiceGraded | kChoiceOpen | kChoiceNewcomer), (Races{graded}));
    // The open flag takes the open race at number 5 and the graded one at number 9, but neither
    // number 0 nor number 10.
    EXPECT_EQ(taken(kHorse, kChoiceOpen | kChoiceNewcomer), (Races{open, graded}));
    // The results come in order of race number: 0, 5, 9, 10. The two newcomer races are missing
    // because this horse is no newcomer.
    EXPECT_EQ(taken(kHorse, 0), (Races{early, open, graded, mainG2}));
    EXPECT_EQ(taken(kHorse + 1, kChoiceNewcomer), (Races{newcomer}));
    // The graded flag wins here, so even the newcomer race that suits this horse is no longer
    // searched.
    EXPECT_EQ(taken(kHorse + 1, kChoiceGraded | kChoiceNewcomer), Races{});
}

TEST_F(Choice, AFillyNeverGetsAColtsPreferredRace)
{
    const uint16_t colts = Race(200, {});
    // Set in the calendar before Reload, like the races themselves, so that the search sees the
    // mark.
    calendar.races.Set(200, kRaceColtPlanOnly, 1);
    Reload();
    for (uint32_t sex : {0u, 1u, 2u}) {
        Runner(kHorse, {.sex = sex});
        LoadChoiceHorse(kHorse, 0);
        // Sex 2, the gelding, is turned away just like the filly; the race itself has no sex
        // condition, so the mark alone decides.
        EXPECT_EQ(Canon(FindDomesticRace(0, 10, kAnyRace, 0)), sex == 0 ? colts : kRaceCodeNone) << sex;
    }
}

TEST_F(Choice, RegionalRacesOnlyForTheirCategories)
{
    const uint16_t regional = Race(200, {.kind = kRaceKindRegional, .number = 0});
    Reload();
    Runner(kHorse, {});
    for (uint32_t category = 0; category < kChoiceCategories; ++category) {
        LoadChoiceHorse(kHorse, 0);
        // The category is overwritten after loading, which would otherwise derive it again. The
        // horse thus stays the same through the loop, and a missing result can only come from the
        // category.
        g_RaceChoice.category = category;
        const bool searched = category == 7 || category == 8 || category == 10 || category == 11 || category == 13;
        EXPECT_EQ(Canon(FindDomesticRace(0, 10, kAnyRace, 0)), searched ? regional : kRaceCodeNone) << category;
    }
}

// The first race is held without a draw; each later one of equal score then takes its place on an
// even draw. With three equal races the first two are chosen a quarter of the time each and the
// last one half of the time.
TEST_F(Choice, EqualScoresReplaceHalfTheTimeWithOneDrawEach)
{
    // Three races of the same room, one after another in search order.
    const uint16_t a = Race(200, {.day = 0}), b = Race(201, {.day = 1}), c = Race(202, {.week = kToday + 4});
    Reload();
    Runner(kHorse, {});
    struct Case {
        bool second, third;
        uint16_t chosen;
    };
    // The flags say whether the second and the third race win their draws. In the last row b
    // replaces a and is then itself replaced by c.
    for (const Case& k : {Case{false, false, a}, Case{true, false, b}, Case{false, true, c}, Case{true, true, c}}) {
        LoadChoiceHorse(kHorse, 0);
        // The seed is searched for so that the two draws come out as the row wants them.
        const uint32_t seed = SeedFor({{50, k.second}, {50, k.third}});
        EXPECT_EQ(Canon(FindDomesticRace(0, 10, kAnyRace, 0)), k.chosen);
        // The third race costs a draw whether or not the second one won its own, so the number of
        // draws does not depend on the outcome.
        EXPECT_EQ(DrawsSince(seed), 2u);
    }
    // A better score wins without a draw.
    SetRaceDeclaredCount(a, 3);
    SetRaceDeclaredCount(c, 3);
    LoadChoiceHorse(kHorse, 0);
    const uint32_t seed = SeedFor({});
    EXPECT_EQ(Canon(FindDomesticRace(0, 10, kAnyRace, 0)), b);
    EXPECT_EQ(DrawsSince(seed), 0u);
}

// ---- Eligibility --------------------------------------------------------------------------------------

TEST_F(Choice, TheClassFitOfHorseAndRace)
{
    // H the horse's class on the race date, R the race's level.
    struct Case {
        const char* what;
        uint32_t age, horseClass, earnings, raceClass;
        // The class fit: 0 refuses the horse, 1 is a race at its class and 2 a race above it. Code
        // that only asks whether the horse may run has to accept both 1 and 2.
        uint32_t eligible;
    };
    const Case cases[] = {
        {"a newcomer in a newcomer race", 3, 0, 0, 0, 1},
        {"a newcomer in a maiden race", 3, 0, 0, 1, 1},
        {"a newcomer in a 500万下 race", 3, 0, 0, 2, 2},
        {"a maiden in a newcomer race", 3, 2, 0, 0, 0},
        {"a maiden in a maiden race", 3, 2, 0, 1, 1},
        {"a maiden in a 500万下 race", 3, 2, 0, 3, 2},
        {"a 900万下 horse in a 500万下 race", 5, 4, 1500, 2, 0},
        {"an open horse in an open race", 5, 6, 4000, 7, 1},
        {"an open horse in a graded race", 5, 6, 4000, 9, 1},
        {"a horse without main prize money in a graded race", 6, 6, 0, 8, 0},
        {"but in an open race", 6, 6, 0, 7, 1},
    };
    At(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The age condition follows the horse, 0 for the three-year-olds and 2 for the older ones,
        // so that the class alone decides each row.
        const uint16_t code = Race(200, {.week = 33, .raceClass = c.raceClass, .ageCondition = c.age == 3 ? 0u : 2u});
        Reload();
        Runner(kHorse, {.age = c.age, .horseClass = c.horseClass, .earnings = c.earnings});
        LoadChoiceHorse(kHorse, 0);
        // IsChoiceEligible takes no arguments: it judges the horse last loaded against the
        // candidate last set, so both calls must come first and in this order.
        ASSERT_TRUE(SetChoiceCandidate(code));
        EXPECT_EQ(IsChoiceEligible(), c.eligible);
        // The class check used outside the choice has to give the same three-valued answer; a
        // change to one of them must be made in the other.
        EXPECT_EQ(IsChoiceEligible(), CheckRaceClassEligibility(kHorse, code, 1));
        // At class only: a race above the horse's class is refused.
        EXPECT_EQ(Canon(FindDomesticRace(0, 10, kAnyRace, kChoiceAtClass)), c.eligible == 1 ? code : kRaceCodeNone);
        // Without the flag a fit of 2 is accepted too, so the newcomer can be given the 500万下 race
        // that the search above refuses.
        EXPECT_EQ(Canon(FindDomesticRace(0, 10, kAnyRace, 0)), c.eligible ? code : kRaceCodeNone);
    }
}

TEST_F(Choice, AgeSexAndBreedingConditions)
{
    const uint16_t fourOnly = Race(200, {.ageCondition = 1});
    const uint16_t fillies = Race(201, {.number = 8, .sexCondition = 2});
    const uint16_t colts = Race(202, {.number = 7, .sexCondition = 1});
    const uint16_t mixed = Race(203, {.number = 6});
    calendar.races.Set(203, kRaceMixed, 1);
    const uint16_t overseasRace = Race(204, {.kind = kRaceKindEuropean, .number = 0});
    const uint16_t plain = Race(205, {.week = 25});
    const uint16_t pairedOlder = Race(206, {.kind = kRaceKindKansai, .week = 17, .day = 1, .raceClass = 10});
    // The row for the paired race rests on this code, so a change in how the fixture places races
    // stops the test here instead of testing some other race.
    ASSERT_EQ(pairedOlder, 0x4668);
    Reload();
    At(10);
    struct Case {
        const char* what;
        uint16_t race;
        uint32_t age, sex;
        bool foreignBred;
        bool eligible;
    };
    const Case cases[] = {
        {"a five-year-old in a four-year-olds' race", fourOnly, 5, 0, false, false},
        {"a four-year-old", fourOnly, 4, 0, false, true},
        {"a colt in a fillies' race", fillies, 5, 0, false, false},
        {"a mare", fillies, 5, 1, false, true},
        {"a gelding in a colts' race", colts, 5, 2, false, false},
        {"a colt", colts, 5, 0, false, true},
        {"a foreign-bred horse in an unmixed race", plain, 5, 0, true, false},
        {"in a mixed one", mixed, 5, 0, true, true},
        {"in an overseas one", overseasRace, 5, 0, true, true},
        {"in a paired older race without a GI won at four or older", pairedOlder, 5, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Runner(kHorse, {.age = c.age, .sex = c.sex});
        SetAbilityBirthCountry(kHorse, c.foreignBred ? 1 : 0);
        LoadChoiceHorse(kHorse, 0);
        ASSERT_TRUE(SetChoiceCandidate(c.race));
        // These rows ask only whether the horse may run, not whether the race is at or above its
        // class.
        EXPECT_EQ(IsChoiceEligible() != 0, c.eligible);
    }
    // With one, the foreign-bred horse is qualified for it.
    SetRaceHorseBestClassOlder(kHorse, 3);
    LoadChoiceHorse(kHorse, 0);
    ASSERT_TRUE(SetChoiceCandidate(pairedOlder));
    EXPECT_EQ(IsChoiceEligible(), 1u);
    // Past the eighth year nothing.
    Runner(kHorse, {.age = 9});
    LoadChoiceHorse(kHorse, 0);
    SetChoiceCandidate(mixed);
    EXPECT_EQ(IsChoiceEligible(), 0u);
}

TEST_F(Choice, AFanVoteRaceTakesOnlyTheSelectedFromTwoWeeksBefore)
{
    const uint16_t vote = Race(828, {.week = 30});
    Reload();
    Runner(kHorse, {});
    Runner(kHorse + 1, {});
    AddSelectedEntrant(kHorse + 1);
    // The race is in week 30, so the limit falls on week 28. In weeks 26 and 27 both horses are
    // accepted, in 28 and 30 only the one on the selected list.
    for (uint32_t now : {26u, 27u, 28u, 30u}) {
        At(now);
        for (uint32_t h : {kHorse, kHorse + 1}) {
            LoadChoiceHorse(h, 0);
            ASSERT_TRUE(SetChoiceCandidate(vote));
            EXPECT_EQ(IsChoiceEligible() != 0, now < 28 || h == kHorse + 1) << "week " << now << ", horse " << h;
        }
    }
}

// ---- Scores -------------------------------------------------------------------------------------------

TEST_F(Choice, TheFieldTargetsByKindClassAndSize)
{
    const uint16_t g1 = Race(200, {.raceClass = 10, .fieldSizeCode = 3});
    const uint16_t g3 = Race(201, {.number = 8, .raceClass = 8, .fieldSizeCode = 1});
    const uint16_t c5 = Race(202, {.number = 7, .raceClass = 6, .fieldSizeCode = 0});
    const uint16_t fours = Race(203, {.kind = kRaceKindAmerican, .number = 0, .ageCondition = 1});
    const uint16_t older = Race(204, {.kind = kRaceKindAmerican, .number = 1});
    const uint16_t regional = Race(205, {.kind = kRaceKindRegional, .number = 0});
    Reload();
    Runner(kHorse, {});
    struct Case {
        uint16_t race;
        uint32_t target;
    };
    // The field size codes 3, 1 and 0 give targets of 18, 14 and 16 here. Abroad the target is 12
    // for a race of four-year-olds and 16 for the older one, and a regional race gets 4.
    for (const Case& c : {Case{g1, 18}, Case{g3, 14}, Case{c5, 16}, Case{fours, 12}, Case{older, 16}, Case{regional, 4}}) {
        LoadChoiceHorse(kHorse, 0);
        SetChoiceCandidate(c.race);
        EXPECT_EQ(GetChoiceFieldTarget(), c.target) << c.race;
    }
    // The player's horse: none in a regional race that one of the player's horses plans.
    SetRaceHorseOwner(kHorse, kPlayerOwner);
    const uint32_t slot = AcquireManagedHorseSlot(kHorse + 1);
    Runner(kHorse + 1, {});
    LoadChoiceHorse(kHorse, 0);
    SetChoiceCandidate(regional);
    // Having a managed horse is not enough to close the race to the player's other horses; the
    // plan entered next is what does it.
    EXPECT_EQ(GetChoiceFieldTarget(), 4u);
    SetManagedHorsePlannedRace(slot, 3, regional);
    // The plan counts at once, without loading the horse or setting the candidate again.
    EXPECT_EQ(GetChoiceFieldTarget(), 0u);
    EXPECT_EQ(ScoreChoiceRoom(), 0u);
}

TEST_F(Choice, TheRoomScoreByCategoryAndStrictFlag)
{
    const uint16_t g1 = Race(200, {.raceClass = 10, .fieldSizeCode = 2});            // 16
    const uint16_t g2 = Race(201, {.number = 8, .raceClass = 9, .fieldSizeCode = 2});
    const uint16_t open = Race(202, {.number = 7, .raceClass = 7, .fieldSizeCode = 2});
    const uint16_t trial = Race(203, {.number = 6, .raceClass = 8, .fieldSizeCode = 2});
    calendar.races.Set(203, kRaceTrialTarget, 2);
    const uint16_t r429 = Race(429, {.number = 5, .raceClass = 8, .fieldSizeCode = 2});
    const uint16_t r432 = Race(432, {.number = 4, .raceClass = 10, .fieldSizeCode = 2});
    Reload();
    // With the best distance equal to that of the races there is no distance penalty, so the
    // scores below show the target alone.
    Runner(kHorse, {});  // best 1600 m, as every race here
    struct Case {
        uint16_t race;
        uint32_t category;
        bool strict;
        uint32_t score;  // target + 1 with none declared
    };
    // The strict flag lowers the target by 4 or 5: 12 to 8, 16 to 11, 19 to 14 and 9 to 4. Race
    // 429 keeps its 25 in category 7 even when strict.
    const Case cases[] = {
        {g1, 7, false, 12 + 1},   {g1, 7, true, 8 + 1},     {g2, 8, false, 16 + 1},  {g2, 8, true, 11 + 1},
        {open, 9, false, 19 + 1}, {open, 9, true, 14 + 1},  {trial, 10, false, 9 + 1}, {trial, 10, true, 4 + 1},
        {g1, 0, false, 25 + 1},   {g2, 5, false, 22 + 1},   {open, 6, false, 19 + 1}, {trial, 3, false, 16 + 1},
        {r429, 7, true, 25 + 1},  {r432, 0, false, 25 + 1},
    };
    for (const Case& c : cases) {
        LoadChoiceHorse(kHorse, 0);
        // Category and strict flag are set after loading, because LoadChoiceHorse writes both.
        g_RaceChoice.category = c.category;
        g_RaceChoice.strict = c.strict;
        SetChoiceCandidate(c.race);
        EXPECT_EQ(ScoreChoiceRoom(), c.score) << c.race << " category " << c.category << (c.strict ? " strict" : "");
    }
    // The declared runners count against it; at the target the score is 0.
    LoadChoiceHorse(kHorse, 0);
    g_RaceChoice.category = 7;
    SetChoiceCandidate(g1);
    SetRaceDeclaredCount(g1, 11);
    // The target is 12 here, so 11 declared runners give 12 - 11 + 1 = 2. One more runner fills
    // the field and the score drops straight to 0, not to 1.
    EXPECT_EQ(ScoreChoiceRoom(), 2u);
    SetRaceDeclaredCount(g1, 12);
    EXPECT_EQ(ScoreChoiceRoom(), 0u);
}

TEST_F(Choice, TheDistancePenalty)
{
    // Best 2000 m: u = 250. 2250 (g = u) and 2300 (g just above u: 50 / 250... g / u = 1) add
    // nothing; 2500 (g = 2u) adds 1; 3000 (g = 4u) adds 3.
    struct Case {
        uint32_t distanceIndex, penalty;
    };
    // The penalty is the whole number of units in the gap, less one, and a shorter race counts
    // like a longer one: 1200 m is 800 m off, 800 / 250 gives 3, so the penalty is 2.
    const Case cases[] = {{13, 0}, {16, 0}, {18, 1}, {22, 3}, {7, 0}, {2, 2}};  // 2000, 2300, 2500, 3000, 1600, 1200
    for (const Case& c : cases) {
        const uint16_t code = Race(200, {.raceClass = 7, .distanceIndex = c.distanceIndex, .fieldSizeCode = 2});
        Reload();
        Runner(kHorse, {.distanceCode = 5});
        LoadChoiceHorse(kHorse, 0);
        g_RaceChoice.category = 8;
        SetChoiceCandidate(code);
        SetRaceDeclaredCount(code, 2);
        // The target is 19 for an open race in category 8. At 3000 m this makes 19 - 2 - 3 + 1 =
        // 15.
        EXPECT_EQ(ScoreChoiceRoom(), 19 - 2 - c.penalty + 1) << kRaceDistances[c.distanceIndex];
    }
    // A penalty past the target leaves 1: the race still counts.
    const uint16_t far = Race(200, {.raceClass = 7, .distanceIndex = 27, .fieldSizeCode = 2});
    Reload();
    Runner(kHorse, {.distanceCode = 0});
    LoadChoiceHorse(kHorse, 0);
    g_RaceChoice.category = 8;
    SetChoiceCandidate(far);
    // A score of 0 means a full race that the search passes over, so the penalty must not push an
    // open race down to it.
    EXPECT_EQ(ScoreChoiceRoom(), 1u);
}

TEST_F(Choice, TheOverseasRoomPutsAFilliesRaceFirst)
{
    const uint16_t open = Race(200, {.kind = kRaceKindEuropean, .number = 0});
    const uint16_t fillies = Race(201, {.kind = kRaceKindEuropean, .number = 1, .sexCondition = 2});
    Reload();
    Runner(kHorse, {.sex = 1});
    LoadChoiceHorse(kHorse, 0);
    SetChoiceCandidate(open);
    // Unlike the domestic score this one has no 1 added: it is the target of 16 less the declared
    // runners.
    EXPECT_EQ(ScoreOverseasRoom(), 16u);
    SetChoiceCandidate(fillies);
    SetRaceDeclaredCount(fillies, 15);
    // The bonus is far larger than any count of free places, so a fillies' race with one place
    // left still beats an open race with all 16. A full one gets no bonus and scores 0.
    EXPECT_EQ(ScoreOverseasRoom(), 1u + 0x8000000);
    SetRaceDeclaredCount(fillies, 16);
    EXPECT_EQ(ScoreOverseasRoom(), 0u);
}

TEST_F(Choice, TheLeastDeclaredPick)
{
    const uint16_t a = Race(200, {}), b = Race(201, {.number = 8}), c = Race(202, {.number = 7});
    Reload();
    const uint16_t two[] = {a, b}, three[] = {a, b, c};
    SetRaceDeclaredCount(a, 3);
    SetRaceDeclaredCount(b, 1);
    uint32_t seed = SeedFor({});
    EXPECT_EQ(PickLeastDeclaredRace(two), b);
    EXPECT_EQ(DrawsSince(seed), 0u) << "no draw without a tie";
    // Equal counts: one draw among the tied, in list order.
    SetRaceDeclaredCount(a, 1);
    SetRaceDeclaredCount(c, 4);
    // Race c has 4 declared and stays out of the draw, so the draw is among two, where 0 stands
    // for a and 1 for b.
    for (uint32_t pick : {0u, 1u}) {
        for (seed = 1;; ++seed) {
            RandomSeed(seed);
            if (RandomBelow(2) == pick) break;
        }
        // Trying the seed used up its first number, so it is set again for the pick to draw the
        // same one.
        RandomSeed(seed);
        EXPECT_EQ(PickLeastDeclaredRace(three), pick ? b : a);
        EXPECT_EQ(DrawsSince(seed), 1u);
    }
}

}  // namespace
