// Race eligibility: the whole test over a small calendar (ages, sexes, classes, class earnings,
// openness for foreign and regional horses, overseas and regional races, the this-week flag and
// the selected entrants), the class on the race date by age, the qualification of foreign-bred
// domestic horses, the fixed race sets and the next big race after a trial with its draws.
#include "database/race_eligibility.h"

#include <gtest/gtest.h>

#include <map>

#include "database/calendar.h"
#include "database/japan_records.h"
#include "database/race_calendar.h"
#include "edge_cases.h"
#include "framework/random.h"
#include "result_archive_fixture.h"

namespace {

// Fixture for the eligibility tests. AddRaces builds the small calendar and keeps each race's code
// under its id in codes_, SetUp then fixes the date and creates four open horses, and the helpers
// turn a race id and a horse into an answer. Tests change the horses, the date and the game year
// freely, so those that loop over cases restore that state before each one.
class Eligibility : public ResultArchiveTest {
protected:
    // The ids 828 and 907 are not free choices: the selected-entrants case and the case admitting
    // foreign and regional horses depend on these exact races. Renumbering them would take the
    // races out of those rules.
    enum : uint32_t {
        kNewcomer = 200,  // Kanto week 30, age 3
        kFive = 201,      // 500万下, Kanto week 30, age 3
        kGraded = 202,    // GIII turf, Kanto week 30, age 4 and up
        kGradedDirt = 203,
        kOpenness0 = 210,  // open races of openness 0..4, Kanto week 31, age 4 and up
        kColts = 220,
        kFillies = 221,
        kRegional = 230,  // week 32
        kEuropean = 231,
        kThisWeek = 232,  // week 20, today's week
        kMixed = 233,
        kEveryone = 907,
        kSelected = 828,  // a race of selected entrants, Kansai week 34
    };
    // The id itself decides which group a horse belongs to, so these values must stay in their
    // ranges. 9360 lies within 9350..9399, which is refused abroad, unlike the foreign horse 3000.
    static constexpr uint32_t kDomestic = 10, kForeign = 3000, kLocal = 9500, kFarForeign = 9360;

    void AddRaces() override
    {
        // Adds a race and then sets its age condition to 2, so that the 4-year-olds made by SetUp
        // can run it. The newcomer and 500万下 races are added without it, since their cases use
        // 3-year-olds.
        auto older = [&](uint32_t id, uint32_t kind, uint32_t week, uint32_t day, uint32_t number, uint32_t c) {
            const uint16_t code = AddRace(id, kind, week, day, number, c);
            calendar.races.Set(id, kRaceAgeCondition, 2);
            return code;
        };
        codes_[kNewcomer] = AddRace(kNewcomer, kRaceKindKanto, 30, 0, 1, 0);
        codes_[kFive] = AddRace(kFive, kRaceKindKanto, 30, 0, 2, 2);
        codes_[kGraded] = older(kGraded, kRaceKindKanto, 30, 1, 9, 8);
        // Shares week, day and number with kGraded; only the kind differs, and that keeps the two
        // race codes apart.
        codes_[kGradedDirt] = older(kGradedDirt, kRaceKindKansai, 30, 1, 9, 8);
        calendar.races.Set(kGradedDirt, kRaceSurface, 1);
        for (uint32_t o = 0; o <= 4; ++o) {
            // The openness doubles as the race number, which gives the five races of one day
            // distinct codes. kMixed takes number 6 on the same day, clear of 0 to 4.
            codes_[kOpenness0 + o] = older(kOpenness0 + o, kRaceKindKanto, 31, 0, o, 7);
            calendar.races.Set(kOpenness0 + o, kRaceOpenness, o);
        }
        codes_[kColts] = older(kColts, kRaceKindKanto, 31, 1, 0, 7);
        calendar.races.Set(kColts, kRaceSexCondition, 1);
        codes_[kFillies] = older(kFillies, kRaceKindKanto, 31, 1, 1, 7);
        calendar.races.Set(kFillies, kRaceSexCondition, 2);
        codes_[kRegional] = older(kRegional, kRaceKindRegional, 32, 0, 0, 7);
        codes_[kEuropean] = older(kEuropean, kRaceKindEuropean, 32, 0, 0, 7);
        codes_[kThisWeek] = older(kThisWeek, kRaceKindKanto, 20, 0, 3, 7);
        codes_[kMixed] = older(kMixed, kRaceKindKanto, 31, 0, 6, 7);
        calendar.races.Set(kMixed, kRaceMixed, 1);
        codes_[kEveryone] = older(kEveryone, kRaceKindKanto, 33, 0, 0, 7);
        codes_[kSelected] = older(kSelected, kRaceKindKansai, 34, 1, 9, 10);
    }

    void SetUp() override
    {
        // The base set-up has to come first, because the lines after it overwrite the date and
        // create horses in the state it prepares.
        ResultArchiveTest::SetUp();
        // Year 1 rather than 0, because in game year 0 some rules answer differently: the fillies'
        // classics qualify nobody and race 572 leads to no next race.
        SetGameYearCounter(1);
        At(20);
        for (uint32_t h : {kDomestic, kForeign, kLocal, kFarForeign}) Open(h, 4, 2000);
    }

    // Splits a week of the year into the period of four weeks and the week within it: 20 becomes
    // period 5 week 0, and 35 becomes period 8 week 3.
    static void At(uint32_t weekOfYear)
    {
        SetCurrentPeriod(weekOfYear / 4);
        SetCurrentWeek(weekOfYear % 4);
    }
    // A colt of the age and class with the class earnings.
    static void Horse(uint32_t h, uint32_t age, uint32_t cls, uint32_t earnings)
    {
        MakeHorse(h, age);
        SetRaceHorseClass(h, cls);
        SetRaceHorseClassEarnings(h, earnings);
        // Set explicitly so that calling Horse again on the same id undoes a sex changed by an
        // earlier case.
        SetRaceHorseSex(h, 0);
    }
    static void Open(uint32_t h, uint32_t age, uint32_t earnings) { Horse(h, age, 6, earnings); }

    // at() throws for an id that AddRaces did not register, where operator[] would quietly insert
    // a code of 0, and it also works in a const method.
    uint16_t Code(uint32_t race) const { return codes_.at(race); }
    // The answer is a number, not a plain yes or no: 0 refuses, 1 admits, and 2 also occurs, as
    // for a maiden or a newcomer in the 500万下 race. With the default flag of 0 a race of the
    // current week is refused.
    uint32_t Eligible(uint32_t race, uint32_t horse, uint32_t thisWeek = 0) const
    {
        return IsHorseEligibleForRace(Code(race), horse, thisWeek);
    }

    // The horse's eligibility for the races of openness 0..4 as five digits.
    int64_t OpennessDigits(uint32_t horse) const
    {
        // Openness 0 is the leading digit and vanishes when it is 0. The foreign horse's answers
        // 0, 1, 1, 0, 1 therefore read as 1101, and the regional horse's 0, 0, 1, 1, 1 as 111.
        int64_t digits = 0;
        for (uint32_t o = 0; o <= 4; ++o) digits = digits * 10 + Eligible(kOpenness0 + o, horse);
        return digits;
    }

    std::map<uint32_t, uint16_t> codes_;
};

TEST_F(Eligibility, EdgeCasesOfTheWholeTest)
{
    // Most cases pack several answers into one number by giving each its own decimal place, so a
    // failure shows which answer changed. For the newcomer, 2, 1, 1 and 2 become 2000 + 100 + 10 +
    // 2 = 2112.
    const EdgeCase cases[] = {
        {"ages 9 and 10 never run",
         [&] {
             SetRaceHorseAgeField(kDomestic, 6);
             return Sum({RaceAllowsAge(kOpenness0, 9), RaceAllowsAge(kOpenness0, 10), Eligible(kOpenness0, kDomestic),
                         RaceAllowsAge(kOpenness0, 8)});
         },
         1},
        {"a gelding is refused by sex conditions 1 and 2 only",
         [&] {
             SetRaceHorseSex(kDomestic, 2);
             return Sum({Eligible(kColts, kDomestic), Eligible(kFillies, kDomestic), Eligible(kOpenness0, kDomestic)});
         },
         1},
        {"a colt runs colts' races, a filly fillies' races",
         [&] {
             // The colt's two answers must be taken before the sex is changed, as both halves use
             // the same horse. The colt gives 10 and the filly 01, so the result is 10 * 100 + 1 =
             // 1001.
             const int64_t colt = Eligible(kColts, kDomestic) * 10 + Eligible(kFillies, kDomestic);
             SetRaceHorseSex(kDomestic, 1);
             return colt * 100 + Eligible(kColts, kDomestic) * 10 + Eligible(kFillies, kDomestic);
         },
         1001},
        {"a maiden is refused from newcomer races",
         [&] {
             Horse(11, 3, 2, 0);
             return Sum({Eligible(kNewcomer, 11) * 10, Eligible(kFive, 11)});
         },
         2},
        {"a newcomer: 500万下 gives 2, newcomer 1, maiden 1 with the flag and 2 without",
         [&] {
             Horse(12, 3, 0, 0);
             return Sum({Eligible(kFive, 12) * 1000, Eligible(kNewcomer, 12) * 100,
                         CheckRaceClassEligibility(12, maiden, 1) * 10, CheckRaceClassEligibility(12, maiden, 0)});
         },
         2112},
        {"class earnings 0 keep a domestic open horse out of graded races",
         [&] {
             const int64_t with = Eligible(kGraded, kDomestic);
             SetRaceHorseClassEarnings(kDomestic, 0);
             return with * 10 + Eligible(kGraded, kDomestic);
         },
         10},
        {"a regional horse runs a graded dirt race, not a race of openness 1",
         [&] { return Sum({Eligible(kGradedDirt, kLocal) * 100, Eligible(kGraded, kLocal) * 10, Eligible(kOpenness0 + 1, kLocal)}); },
         100},
        {"openness 0..4 for a foreign horse: 1, 2 and 4 admit it", [&] { return OpennessDigits(kForeign); }, 1101},
        {"openness 0..4 for a regional horse: 2, 3 and 4 admit it", [&] { return OpennessDigits(kLocal); }, 111},
        {"RaceId 907 admits foreign and regional horses",
         [&] { return Sum({Eligible(kEveryone, kForeign) * 10, Eligible(kEveryone, kLocal)}); }, 11},
        {"abroad and at the regional tracks: regional horses only at home, 9350..9399 nowhere",
         [&] {
             // Read from the left, 101101 means: regional horse at a regional track yes, in Europe
             // no; foreign horse in Europe yes, at a regional track yes; horse 9360 in Europe no;
             // domestic horse in Europe yes.
             return Sum({Eligible(kRegional, kLocal) * 100000, Eligible(kEuropean, kLocal) * 10000,
                         Eligible(kEuropean, kForeign) * 1000, Eligible(kRegional, kForeign) * 100,
                         Eligible(kEuropean, kFarForeign) * 10, Eligible(kEuropean, kDomestic)});
         },
         101101},
        {"this week's race only with the this-week flag",
         [&] { return Sum({Eligible(kThisWeek, kDomestic, 0) * 10, Eligible(kThisWeek, kDomestic, 1)}); }, 1},
        {"selected entrants only from two weeks before the race",
         [&] {
             const int64_t early = Eligible(kSelected, kDomestic);
             // The race is in week 34, so week 32 opens the window. The same horse is admitted in
             // week 20, refused in week 32, and admitted again once it is a selected entrant: 100
             // + 0 + 1 = 101.
             At(32);
             const int64_t window = Eligible(kSelected, kDomestic);
             AddSelectedEntrant(kDomestic);
             return Sum({early * 100, window * 10, Eligible(kSelected, kDomestic)});
         },
         101},
        {"a foreign-bred domestic horse runs only mixed races and its designated ones",
         [&] {
             // The birth country is stored under the ability id, not the horse id, so the loop
             // below resets it separately from the horses.
             SetAbilityBirthCountry(GetRaceHorseAbilityId(kDomestic), 1);
             return Sum({Eligible(kOpenness0, kDomestic) * 10, Eligible(kMixed, kDomestic)});
         },
         1},
        {"a horse id of 10000 and an invalid code",
         [&] { return Sum({IsHorseEligibleForRace(Code(kOpenness0), 10000, 1), IsHorseEligibleForRace(0xFFFF, kDomestic, 1)}); },
         0},
    };
    // Each case starts from the same state whatever the one before it changed: open 4-year-olds, a
    // home-bred domestic horse, no selected entrants and week 20. Without this the results would
    // depend on the order of the table.
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (uint32_t h : {kDomestic, kForeign, kLocal, kFarForeign}) Open(h, 4, 2000);
        SetAbilityBirthCountry(GetRaceHorseAbilityId(kDomestic), 0);
        ClearSelectedEntrants();
        At(20);
        EXPECT_EQ(c.run(), c.expected);
    }
}

TEST_F(Eligibility, ClassOnTheRaceDateByAge)
{
    // lastKind is the kind of the horse's last race and kind that of the race being asked about.
    // Cases on either side of a limit show that the earnings limits are inclusive: at age 5 in
    // week 30, 3200 gives class 5 while 3201 keeps class 6.
    struct Case {
        const char* what;
        uint32_t age, cls, earnings, lastKind, kind, weekOfYear, expected;
    };
    // Today is week 20 (period 5 week 0, local meeting block 6); weeks before 20 are next year's.
    const Case cases[] = {
        {"3: raced newcomer, same period, last race of the kind", 3, 1, 0, 0, 0, 22, 1},
        {"3: raced newcomer, last race of another kind", 3, 1, 0, 1, 0, 22, 2},
        {"3: raced newcomer, another period", 3, 1, 0, 0, 0, 24, 2},
        {"3: local circuit, same meeting block", 3, 1, 0, 2, 2, 22, 1},
        {"3: local circuit, the next meeting block of the same period", 3, 1, 0, 2, 2, 23, 2},
        {"3: open with 500 from week 35", 3, 6, 500, 0, 0, 35, 3},
        {"3: open with 500 in week 34", 3, 6, 500, 0, 0, 34, 6},
        {"3: open with 501 in week 40", 3, 6, 501, 0, 0, 40, 6},
        {"4: newcomer before week 13 (next year: age 5 keeps it)", 4, 0, 0, 0, 0, 12, 0},
        {"4: newcomer from week 13", 4, 0, 0, 0, 0, 30, 2},
        {"4: maiden before week 47", 4, 2, 0, 0, 0, 46, 2},
        {"4: maiden from week 47", 4, 2, 0, 0, 0, 47, 3},
        {"4: open with 900 from week 20", 4, 6, 900, 0, 0, 20, 4},
        {"4: open with 1000 until week 23", 4, 6, 1000, 0, 0, 23, 6},
        {"4: open with 1000 from week 24", 4, 6, 1000, 0, 0, 24, 5},
        {"4: open with 1601 stays open", 4, 6, 1601, 0, 0, 40, 6},
        {"4: raced newcomer of another kind", 4, 1, 0, 1, 0, 22, 2},
        {"4: maiden next year counts as age 5's 500万下", 4, 2, 0, 0, 0, 4, 3},
        {"5: from week 28 by earnings of 1000", 5, 6, 1000, 0, 0, 28, 3},
        {"5: earnings 1800", 5, 6, 1800, 0, 0, 30, 4},
        {"5: earnings 3200", 5, 6, 3200, 0, 0, 30, 5},
        {"5: earnings above 3200 keep the class", 5, 6, 3201, 0, 0, 30, 6},
        {"5: before week 28 the class stays", 5, 6, 100, 0, 0, 27, 6},
        {"8: the stored class", 8, 4, 0, 0, 0, 30, 4},
        {"8: next year is age 9", 8, 4, 0, 0, 0, 10, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Horse(kDomestic, c.age, c.cls, c.earnings);
        // The last race is placed in period 4 week 0, which is week 16 and so before today's week
        // 20. Only its kind and age vary between cases.
        SetRaceHorseLastRace(kDomestic, MakeRaceCode(4, 0, 0, c.lastKind, 1, c.age));
        EXPECT_EQ(GetHorseClassAtRaceDate(kDomestic, c.kind, c.weekOfYear / 4, c.weekOfYear % 4), c.expected);
    }
}

TEST_F(Eligibility, ForeignBredQualification)
{
    MakeHorse(kDomestic, 3);
    SetAbilityBirthCountry(GetRaceHorseAbilityId(kDomestic), 1);
    // The first colts' classic (week 15) after a win of its trial of week 9, before its date.
    At(10);
    // The last argument is the place counted from 0, so 0 is a win and 1 a second. The top six
    // bits of these race codes hold the week: 0x2660 is week 9 and 0x3E60 week 15.
    Ran(kDomestic, 0x2660, 3, 0);
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x3E60, kDomestic), 1);
    At(16);
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x3E60, kDomestic), 0) << "the race has been run";
    At(10);
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x3A68, kDomestic), 0);

    // A place listed for a trial still to come this year is not looked at.
    const uint32_t other = 23;
    MakeHorse(other, 3);
    SetAbilityBirthCountry(GetRaceHorseAbilityId(other), 1);
    Ran(other, 0x2E60, 3, 0);  // week 11
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x3E60, other), 0);
    // Week 12 lies after the trial of week 11 and before the classic of week 15, so the same
    // stored win now counts.
    At(12);
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x3E60, other), 1);

    // The fillies' classics: none in game year 0; the second after a top-two in the first.
    SetRaceHorseSex(other, 1);
    Ran(other, 0x2648, 3, 0);  // week 9
    SetGameYearCounter(0);
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x3A68, other), 0);
    SetGameYearCounter(1);
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x3A68, other), 1);
    // Week 16 is past the first fillies' classic but before the second in week 20. The trial win
    // alone does not open the second one; the second place recorded next does.
    At(16);
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x5260, other), 0);
    Ran(other, 0x3A68, 3, 1);  // week 14, second
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x5260, other), 1);
    SetGameYearCounter(0);
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x5260, other), 0);
    SetGameYearCounter(1);

    // A win of 0xC660 as a 3-year-old qualifies for both colts' classics whenever they lie.
    MakeHorse(20, 4);
    SetAbilityBirthCountry(GetRaceHorseAbilityId(20), 1);
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x3E60, 20), 0);
    // The horse is 4 now and the win is entered at age 3, so it belongs to the previous year. In
    // week 30 both colts' classics, weeks 15 and 21, are already past, yet the horse still
    // qualifies.
    Ran(20, 0xC660, 3, 0);
    At(30);
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x3E60, 20), 1);
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x5660, 20), 1);
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0xAA68, 20), 0);
    EXPECT_EQ(IsForeignBredQualifiedForClassic(0x1234, 20), 0) << "not a classic";

    // The paired older race of spring (week 17): a spring trial won before it, or an older G1.
    MakeHorse(21, 5);
    SetAbilityBirthCountry(GetRaceHorseAbilityId(21), 1);
    At(13);
    Ran(21, 0x3260, 5, 0);  // week 12
    EXPECT_EQ(IsForeignBredQualifiedForPairedRace(0x4668, 21), 1);
    EXPECT_EQ(IsForeignBredQualifiedForPairedRace(0xAE60, 21), 0);
    // Week 18 is after the race of week 17, so the trial win no longer helps. The best class of 3
    // set next qualifies the horse regardless of the date.
    At(18);
    EXPECT_EQ(IsForeignBredQualifiedForPairedRace(0x4668, 21), 0);
    SetRaceHorseBestClassOlder(21, 3);
    EXPECT_EQ(IsForeignBredQualifiedForPairedRace(0x4668, 21), 1);
    EXPECT_EQ(IsForeignBredQualifiedForPairedRace(0x4668, 4500), 0) << "ids from 2900 on never qualify";
}

TEST_F(Eligibility, NextBigRaceTables)
{
    SetAbilityBirthCountry(GetRaceHorseAbilityId(kDomestic), 1);
    Horse(kDomestic, 3, 6, 2000);
    // The last argument of each call is the place counted from 0, and 0xFFFF means that no next
    // race was chosen. Any other result is the code of the next race.
    const EdgeCase cases[] = {
        {"572 in game year 0", [&] { SetGameYearCounter(0); return ChooseForeignNextBigRace(572, kDomestic, 0); }, 0xFFFF},
        {"572 in game year 1", [&] { return ChooseForeignNextBigRace(572, kDomestic, 0); }, 0x3A68},
        {"577 won", [&] { return ChooseForeignNextBigRace(577, kDomestic, 0); }, 0x3E60},
        {"577 second", [&] { return ChooseForeignNextBigRace(577, kDomestic, 1); }, 0xFFFF},
        {"643 second", [&] { return ChooseForeignNextBigRace(643, kDomestic, 1); }, 0x5260},
        {"654 second, a colt", [&] { return ChooseForeignNextBigRace(654, kDomestic, 1); }, 0x5660},
        {"654 won by a filly", [&] { SetRaceHorseSex(kDomestic, 1); return ChooseForeignNextBigRace(654, kDomestic, 0); }, 0xFFFF},
        {"696 third", [&] { return ChooseForeignNextBigRace(696, kDomestic, 2); }, 0xFFFF},
        {"611 fifth by an older G1 winner",
         [&] { SetRaceHorseBestClassOlder(kDomestic, 3); return ChooseForeignNextBigRace(611, kDomestic, 4); }, 0x4668},
        {"910 third", [&] { return ChooseForeignNextBigRace(910, kDomestic, 2); }, 0xFFFF},
        {"910 third after a second in 0x3E60 this year",
         [&] { At(30); Ran(kDomestic, 0x3E60, 3, 1); return ChooseForeignNextBigRace(910, kDomestic, 2); }, 0xAA68},
        {"944 won", [&] { return ChooseForeignNextBigRace(944, kDomestic, 0); }, 0xAE60},
        {"a race of no table", [&] { return ChooseForeignNextBigRace(100, kDomestic, 0); }, 0xFFFF},
        {"a domestic horse bred in Japan",
         [&] { SetAbilityBirthCountry(GetRaceHorseAbilityId(kDomestic), 0); return ChooseForeignNextBigRace(577, kDomestic, 0); },
         0xFFFF},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetGameYearCounter(1);
        At(20);
        Horse(kDomestic, 3, 6, 2000);
        SetAbilityBirthCountry(GetRaceHorseAbilityId(kDomestic), 1);
        SetRaceHorseLastRace(kDomestic, kRaceCodeNone);
        // No draw for a domestic horse.
        RandomSeed(77);
        EXPECT_EQ(c.run(), c.expected);
        // An unchanged seed shows that the call drew no random number, which would otherwise shift
        // every later draw.
        EXPECT_EQ(RandomGetSeed(), 77u);
    }

    // A previous-year win of 0xC660 sends a 4-year-old on from 577 whatever its place.
    Horse(22, 4, 6, 2000);
    SetAbilityBirthCountry(GetRaceHorseAbilityId(22), 1);
    // A win at age 3 seen from age 4 is last year's. Place 9 is a tenth, far below the second
    // place that gives nothing in the table above.
    Ran(22, 0xC660, 3, 0);
    EXPECT_EQ(ChooseForeignNextBigRace(577, 22, 9), 0x3E60);
}

TEST_F(Eligibility, NextBigRaceDrawsWithASeed)
{
    // The chance falls by 5 percent a place: the foreign horse's draw decides, with its seed.
    for (uint32_t place : {0u, 5u, 17u})
        for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
            RandomSeed(seed);
            // Repeats the expected draw outside the function: place 0 gives 95 percent, place 5
            // gives 70 and place 17 gives 10. Seeding again before each call makes all three start
            // from the same number, so they must agree.
            const bool on = RandomChance(100 - 5 * (place + 1));
            RandomSeed(seed);
            EXPECT_EQ(ChooseForeignNextBigRace(714, kForeign, place), on ? 0x5A60 : 0xFFFF);
            RandomSeed(seed);
            EXPECT_EQ(ChooseOverseasNextBigRace(253, place), on ? 0x4C98 : 0xFFFF);
        }
    RandomSeed(9);
    uint32_t winners = 0, last = 0;
    for (int i = 0; i < 1000; ++i) {
        winners += ChooseForeignNextBigRace(1108, kForeign, 0) == 0xBA68;
        last += ChooseOverseasNextBigRace(11, 17) == 0x5538;
    }
    // 1000 tries at 95 percent give about 950, and at 10 percent about 100. The margins are
    // several standard deviations wide, and the fixed seed makes the counts repeatable.
    EXPECT_NEAR(winners, 950, 30);
    EXPECT_NEAR(last, 100, 35);
    // A foreign horse draws even after a race of no pair, and gets none.
    RandomSeed(9);
    EXPECT_EQ(ChooseForeignNextBigRace(100, kForeign, 0), 0xFFFF);
    EXPECT_NE(RandomGetSeed(), 9u);
}

TEST_F(Eligibility, FixedRaceSets)
{
    // Race 1124 directly follows 1123 but gives 5 instead of 3, so the class goes by the exact
    // race id.
    const std::pair<uint32_t, uint32_t> special[] = {{654, 0}, {751, 0}, {1009, 0}, {643, 1}, {742, 1}, {975, 1},
                                                     {725, 2}, {828, 3}, {1123, 3}, {0, 5},   {1124, 5}};
    for (auto [race, cls] : special) EXPECT_EQ(GetSpecialEntryClass(race), cls) << race;
    uint32_t a = 0, b = 0, scene = 0;
    // Going through all the race ids fixes the size of each set, so an id added or dropped by
    // mistake shows up in the counts. The final check then names one member of each set.
    for (uint32_t race = 0; race < kRaceCount; ++race) {
        a += IsRaceChartPlacedA(race);
        b += IsRaceChartPlacedB(race);
        scene += IsRaceAlternateScene(race);
    }
    EXPECT_EQ(a, 4u);
    EXPECT_EQ(b, 1u);
    EXPECT_EQ(scene, 9u);
    EXPECT_TRUE(IsRaceChartPlacedA(1490) && IsRaceChartPlacedB(1380) && IsRaceAlternateScene(2203));
}

}  // namespace
