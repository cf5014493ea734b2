// The career remark table: one row per rule in priority order (rule, group, the tests that must all
// hold), read by one interpreter over the facts of the stallion under test (S), its sire at stud
// (P) and its dam among the broodmares (M). Rules with the same group are alternatives: several
// stallions meeting one test in a year each take a different text.
#include <array>
#include <cstring>

#include "database/broodmares.h"
#include "database/pedigrees.h"
#include "database/sire_line_stats.h"
#include "database/stallions.h"
#include "year_end/career_remarks.h"

namespace {

// Each fact names one number that FactValue reads about the stallion under test, and a Term
// accepts that number by range. Yes/no facts yield 1 or 0, so they are tested with the range 1..1.
// A new fact needs its own case in FactValue; without one it yields kNoValue and each row using it
// silently fails.
enum class Fact : uint8_t {
    Never,            // a disabled rule
    New,              // 1 when S entered stud in this year change
    NewHere,          // 1 when its local stud years are 0
    Age,
    Starts,
    Wins,
    G1Wins,
    Unbeaten,         // its starts when it never lost, else 0
    StartsOverWins,   // 1 when its starts are at least twice its wins
    WinRate,          // wins x 1000 / starts
    MainWin,          // main win y0 (a race id, 0xFFFF none)
    NotableRace0,     // the race of its first notable offspring
    OffspringG1,
    OffspringGraded,
    Sons,             // sons at stud
    StudYears,
    LocalStudYears,
    StoodOnlyHere,    // 1 when its stud years equal its local ones
    Rank,             // 1 when its rank in every year y0..y1 lies in lo..hi
    ReturnedToTop,
    FormerLeader,
    GreyOrWhite,
    Grey,
    Dark,
    Speed,
    BestDistance,
    Spread,
    Surface,
    Temperament,
    GrowthType,
    GrowthTrait,
    Health,
    Health2,
    Guts,
    Flexibility2,
    Temperament2,
    WeakTraits,
    TraitFlag,
    BodyVariant,
    BirthCountry,
    OwnShortFactor,
    OwnLongFactor,
    SireShortFactor,  // of S's sire's pedigree entry, at stud or not
    SireLongFactor,
    SireFlexibilityFactor,
    DamShortFactor,
    DamLongFactor,
    AloneInLine,      // 1 when S is the only domestic stallion of its line
    NotInbred,
    SireFoundedLine,  // 1 when P's name is the name of S's line
    NotableSire,      // 1 when P has 5 G1 wins, or 6 sons at stud
    DamPrice,
    SireSons,
    SireOffspringG1,
    SireStudYears,
    SireG1Wins,
    SireAge,
};

// A test: the fact lies in lo..hi; y0 and y1 name a main win or the years of a rank pattern.
struct Term {
    // The default matters: a Term left out of a row is Never, and that is how EvaluateRemarkRule
    // finds the end of the row's tests.
    Fact fact = Fact::Never;
    // Only the MainWin and Rank facts read these. MainWin uses y0 as the index of the win and
    // ignores y1; Rank uses both as an inclusive span of history indexes.
    uint8_t y0 = 0, y1 = 0;
    // Both ends are inclusive, so 0..0 accepts exactly 0. Everything compared with them has to fit
    // the 16-bit scale, which is why race ids are masked to 16 bits before the test.
    uint16_t lo = 0, hi = 0;
};
// The largest bound a Term can hold, used as an open upper end. It stays below kNoValue, so even a
// range of 0..kAny does not accept a missing fact.
constexpr uint16_t kAny = 0xFFFF;
// A fact that does not exist (no sire at stud, no dam, no start) fails every test.
constexpr uint32_t kNoValue = 0xFFFFFFFF;

// The helpers fill Term by position: fact, y0, y1, lo, hi. Changing the member order of Term
// changes what all these lists mean.
constexpr Term Is(Fact f) { return {f, 0, 0, 1, 1}; }
constexpr Term AtLeast(Fact f, uint16_t n) { return {f, 0, 0, n, kAny}; }
// The lower end is 0, so a stallion whose value is really 0 passes. A missing value is kNoValue
// and fails, which keeps "no data" apart from "a small number".
constexpr Term AtMost(Fact f, uint16_t n) { return {f, 0, 0, 0, n}; }
constexpr Term Exactly(Fact f, uint16_t n) { return {f, 0, 0, n, n}; }
// The years come first and the rank range second. The range must hold in each year of the span:
// Ranks(0, 2, 1, 4) accepts ranks 1, 4, 2 and rejects 1, 5, 2.
constexpr Term Ranks(uint8_t y0, uint8_t y1, uint16_t lo, uint16_t hi) { return {Fact::Rank, y0, y1, lo, hi}; }

// An empty Term has the fact Never. As the first test it disables the row; anywhere later it would
// end the row and the tests behind it would be ignored.
constexpr Term Off() { return {}; }
constexpr Term New() { return Is(Fact::New); }
// New looks at all stud years, NewHere only at the local ones. A stallion with 3 stud years, none
// of them local, passes NewHere but not New.
constexpr Term NewHere() { return Is(Fact::NewHere); }
constexpr Term Age(uint16_t n) { return AtLeast(Fact::Age, n); }
constexpr Term Starts(uint16_t n) { return AtLeast(Fact::Starts, n); }
constexpr Term Wins(uint16_t n) { return AtLeast(Fact::Wins, n); }
constexpr Term StartsTwiceWins() { return Is(Fact::StartsOverWins); }
constexpr Term G1(uint16_t n) { return AtLeast(Fact::G1Wins, n); }
constexpr Term G1Exactly(uint16_t n) { return Exactly(Fact::G1Wins, n); }
constexpr Term NoG1() { return Exactly(Fact::G1Wins, 0); }
// The fact is the number of starts of a horse that won them all, so n is a length of record as
// well as a condition. 12 wins in 12 starts passes Unbeaten(10) but not Unbeaten(20); 12 wins in
// 13 starts gives 0 and passes neither.
constexpr Term Unbeaten(uint16_t n) { return AtLeast(Fact::Unbeaten, n); }
// The rate is in thousandths: 300 means 30 percent. A stallion that never started has no rate and
// fails, instead of passing as a rate of 0.
constexpr Term WinRateAtMost(uint16_t n) { return AtMost(Fact::WinRate, n); }
// k picks which of the main wins is compared, and the range is the single race id. Two of these in
// a row require both wins: rule 266 needs 1123 as win 0 and 828 as win 1.
constexpr Term MainWin(uint8_t k, uint16_t race) { return {Fact::MainWin, k, 0, race, race}; }
// A real race id (series 1307..1311 included); 2385 and above, 0xFFFF too, is none.
constexpr Term HasMainWin() { return {Fact::MainWin, 0, 0, 0, 2384}; }
// Takes up exactly where HasMainWin stops, so the two split 0..65535 with no gap or overlap. Rules
// 562 to 569 use one and 570 to 572 the other, each as the only test, so some row at the end of
// the table holds for whatever stallion is under test. Moving one bound without the other breaks
// that fallback.
constexpr Term NoMainWin() { return {Fact::MainWin, 0, 0, 2385, kAny}; }
constexpr Term NotableRace0(uint16_t race) { return Exactly(Fact::NotableRace0, race); }
constexpr Term OffspringG1(uint16_t n) { return AtLeast(Fact::OffspringG1, n); }
constexpr Term OffspringGraded(uint16_t n) { return AtLeast(Fact::OffspringGraded, n); }
constexpr Term Sons(uint16_t n) { return AtLeast(Fact::Sons, n); }
constexpr Term SonsExactly(uint16_t n) { return Exactly(Fact::Sons, n); }
constexpr Term StudYearsAtMost(uint16_t n) { return AtMost(Fact::StudYears, n); }
// Together with StudYearsAtMost and StudYearsExactly this reads total stud years, not the local
// ones. Rules 190 to 194 ask for both: 5 local years and 10 in total.
constexpr Term StudYearsAtLeast(uint16_t n) { return AtLeast(Fact::StudYears, n); }
constexpr Term StudYearsExactly(uint16_t n) { return Exactly(Fact::StudYears, n); }
constexpr Term LocalStudYears(uint16_t n) { return AtLeast(Fact::LocalStudYears, n); }
// Equality also holds when both counts are 0, so a stallion that has just entered stud passes as
// well.
constexpr Term StoodOnlyHere() { return Is(Fact::StoodOnlyHere); }
// Ranks are the stallions that earned more in that year: 0 the leader(s), 1 the runner-up, 255
// no entry.
constexpr Term Leading(uint8_t a, uint8_t b) { return Ranks(a, b, 0, 0); }
// This is not the negation of Leading: it asks that the stallion led in none of the years. With
// ranks 0, 5, 0 and 7 in years 1 to 4, both Leading(1, 4) and NotLeading(1, 4) fail. Combined with
// Leading it marks the exact length of a run: Leading(0, 2) with NotLeading(3, 4) means years 0, 1
// and 2 and neither of the two beyond.
constexpr Term NotLeading(uint8_t a, uint8_t b) { return Ranks(a, b, 1, 255); }
constexpr Term RunnerUp(uint8_t a, uint8_t b) { return Ranks(a, b, 1, 1); }
// The upper end 255 lets in years without an entry, so a stallion with no earlier ranking counts
// as worse than runner-up.
constexpr Term WorseThanRunnerUp(uint8_t a, uint8_t b) { return Ranks(a, b, 2, 255); }
// Ranks count from 0, so 1..4 is second to fifth place. The leader is left out: one year at rank 0
// inside the span makes the test fail.
constexpr Term Placed(uint8_t a, uint8_t b) { return Ranks(a, b, 1, 4); }
// Unlike the other rank helpers, the rank comes before the years. A higher number is a worse
// place: 119 means at least 119 stallions earned more, and 255, no entry, passes too. The rows ask
// for 119 before 99 and 79, since a stallion meeting the strictest bound also meets the looser
// ones.
constexpr Term RankAtLeast(uint16_t v, uint8_t a, uint8_t b) { return Ranks(a, b, v, 255); }
constexpr Term ReturnedToTop() { return Is(Fact::ReturnedToTop); }
constexpr Term FormerLeader() { return Is(Fact::FormerLeader); }
constexpr Term GreyOrWhite() { return Is(Fact::GreyOrWhite); }
constexpr Term Grey() { return Is(Fact::Grey); }
constexpr Term Dark() { return Is(Fact::Dark); }
// Only a lower bound, so the speed classes come from the order of the rows. A speed of 82 fails
// the rows for 85 and meets those for 80, but it would also meet those for 75, 70, 65 and 60; a
// looser row placed earlier would take stallions from the stricter ones.
constexpr Term Speed(uint16_t n) { return AtLeast(Fact::Speed, n); }
constexpr Term SpeedAtMost(uint16_t n) { return AtMost(Fact::Speed, n); }
// Best distances move in steps of 200 from 1000: each falls into one band.
constexpr Term DistanceBetween(uint16_t lo, uint16_t hi) { return {Fact::BestDistance, 0, 0, lo, hi}; }
constexpr Term DistanceAtMost(uint16_t n) { return AtMost(Fact::BestDistance, n); }
constexpr Term DistanceAtLeast(uint16_t n) { return AtLeast(Fact::BestDistance, n); }
constexpr Term DistanceExactly(uint16_t n) { return Exactly(Fact::BestDistance, n); }
// Accepts 1000 and 1200. Together with the four helpers below it covers the distances without
// overlap, so a change to one bound must be matched in its neighbour.
constexpr Term Sprint() { return DistanceAtMost(1200); }
// Nothing lies between 1200 and 1400 only because distances move in steps of 200. A distance of
// 1300 would belong to neither Sprint nor Mile and would miss the rows of both.
constexpr Term Mile() { return DistanceBetween(1400, 1600); }
constexpr Term Middle() { return DistanceBetween(1800, 2000); }
constexpr Term Classic() { return DistanceBetween(2200, 2400); }
// Open upwards, so a stallion at 2600 or beyond is Long; 2400 still counts as Classic, though
// DistanceAtLeast(2400) in rule 342 takes in both.
constexpr Term Long() { return DistanceAtLeast(2600); }
constexpr Term Spread(uint16_t v) { return Exactly(Fact::Spread, v); }
constexpr Term Surface(uint16_t v) { return Exactly(Fact::Surface, v); }  // 0 turf, 1 both, 2 dirt
constexpr Term Temperament(uint16_t v) { return Exactly(Fact::Temperament, v); }
constexpr Term GrowthType(uint16_t v) { return Exactly(Fact::GrowthType, v); }
constexpr Term GrowthTrait(uint16_t v) { return Exactly(Fact::GrowthTrait, v); }
// Some rows want the top value alone and others a minimum. A trait of 2 fails GrowthTrait(3) in
// rule 12 but passes GrowthTraitAtLeast(2) in rule 477.
constexpr Term GrowthTraitAtLeast(uint16_t v) { return AtLeast(Fact::GrowthTrait, v); }
constexpr Term Health(uint16_t v) { return Exactly(Fact::Health, v); }
// Health2 and Health are separate facts with separate getters. They may differ for the same
// stallion, so one can't stand in for the other in a row.
constexpr Term Health2(uint16_t v) { return Exactly(Fact::Health2, v); }
constexpr Term Guts(uint16_t v) { return Exactly(Fact::Guts, v); }
constexpr Term GutsAtMost(uint16_t v) { return AtMost(Fact::Guts, v); }
constexpr Term Flexibility2(uint16_t v) { return Exactly(Fact::Flexibility2, v); }
constexpr Term Temperament2(uint16_t v) { return Exactly(Fact::Temperament2, v); }
constexpr Term Temperament2AtMost(uint16_t v) { return AtMost(Fact::Temperament2, v); }
constexpr Term WeakTraits(uint16_t n) { return AtLeast(Fact::WeakTraits, n); }
constexpr Term TraitFlag(uint16_t v) { return Exactly(Fact::TraitFlag, v); }
constexpr Term BodyVariant(uint16_t v) { return Exactly(Fact::BodyVariant, v); }
// Birth country code 0. The same value as a cleared field, so the test relies on the code being
// set for stallions born elsewhere.
constexpr Term BornInJapan() { return Exactly(Fact::BirthCountry, 0); }
constexpr Term OwnShortFactor(uint16_t v) { return Exactly(Fact::OwnShortFactor, v); }
constexpr Term OwnLongFactor(uint16_t v) { return Exactly(Fact::OwnLongFactor, v); }
constexpr Term SireShortFactor(uint16_t v) { return Exactly(Fact::SireShortFactor, v); }
constexpr Term SireLongFactor(uint16_t v) { return Exactly(Fact::SireLongFactor, v); }
// Accepts a weaker match than SireLongFactor(2): rule 391 takes 1 or more for the sire and the dam
// but still asks for exactly 2 in the stallion itself.
constexpr Term SireLongFactorAtLeast(uint16_t v) { return AtLeast(Fact::SireLongFactor, v); }
constexpr Term SireFlexibilityFactor(uint16_t v) { return Exactly(Fact::SireFlexibilityFactor, v); }
constexpr Term DamShortFactor(uint16_t v) { return Exactly(Fact::DamShortFactor, v); }
constexpr Term DamLongFactor(uint16_t v) { return Exactly(Fact::DamLongFactor, v); }
constexpr Term DamLongFactorAtLeast(uint16_t v) { return AtLeast(Fact::DamLongFactor, v); }
constexpr Term AloneInLine() { return Is(Fact::AloneInLine); }
constexpr Term NotInbred() { return Is(Fact::NotInbred); }
constexpr Term SireFoundedLine() { return Is(Fact::SireFoundedLine); }
// Passes on either of two merits of the sire, its own G1 wins or its sons at stud. The rows that
// need only one of them use SireG1 or SireSons instead.
constexpr Term NotableSire() { return Is(Fact::NotableSire); }
// Strictly above n, turned into an inclusive lower bound: DamPriceAbove(10000) accepts from 10001.
// n must stay below 65535, because n + 1 is cut to 16 bits and would wrap to 0.
constexpr Term DamPriceAbove(uint16_t n) { return AtLeast(Fact::DamPrice, uint16_t(n + 1)); }
constexpr Term SireSons(uint16_t n) { return AtLeast(Fact::SireSons, n); }
constexpr Term SireSonsExactly(uint16_t n) { return Exactly(Fact::SireSons, n); }
// Strict like DamPriceAbove: 65 in rule 240 means 66 or more, while SireSons(7) beside it already
// accepts 7.
constexpr Term SireOffspringG1Above(uint16_t n) { return AtLeast(Fact::SireOffspringG1, uint16_t(n + 1)); }
constexpr Term SireStudYears(uint16_t n) { return AtLeast(Fact::SireStudYears, n); }
constexpr Term SireG1(uint16_t n) { return AtLeast(Fact::SireG1Wins, n); }
// Needs the sire itself at stud. With no sire there the fact is missing and the row fails,
// whatever n is.
constexpr Term SireAge(uint16_t n) { return AtLeast(Fact::SireAge, n); }

// The longest rows, such as rule 78, fill all six places. A seventh test in a row does not compile
// until this is raised.
constexpr uint32_t kMaxTerms = 6;
// An aggregate, so that the whole table can be a compile-time constant. Tests not written in a row
// take Term's defaults and become end marks.
struct Rule {
    // Repeats the row's index. The functions below index the table directly with the rule number,
    // and RowsInOrder holds the two together.
    uint16_t number;
    // The number handed out through g_RemarkGroup when the row holds. Alternatives share it: rules
    // 17 and 18 have the same tests and both report 17.
    uint16_t group;
    // All of them must hold; there is no "or" inside a row. An alternative condition needs a
    // second row or a fact that combines the cases, as NotableSire does. They are tested from left
    // to right and the first failure ends the row.
    Term terms[kMaxTerms];
};

// clang-format off
constexpr Rule kRules[kCareerRemarkRules] = {
    {0, 0, {New(), Unbeaten(30), G1(10)}},
    {1, 1, {New(), Unbeaten(20), G1(10)}},
    {2, 2, {New(), Unbeaten(10), G1(5), GreyOrWhite()}},
    {3, 3, {New(), Unbeaten(10), G1(5), Dark()}},
    {4, 4, {New(), Unbeaten(10), G1(5)}},
    {5, 5, {New(), G1(25)}},
    {6, 6, {New(), G1(20), GreyOrWhite()}},
    {7, 7, {New(), G1(20), Dark()}},
    {8, 8, {New(), G1(20)}},
    {9, 9, {New(), G1(10), GreyOrWhite()}},
    {10, 10, {New(), G1(10), Dark()}},
    {11, 11, {New(), G1(10)}},
    {12, 12, {New(), G1(7), GrowthType(3), GrowthTrait(3), Temperament2(3)}},
    {13, 13, {New(), G1(7), GrowthType(3), GrowthTrait(3)}},
    {14, 14, {New(), G1(7), Flexibility2(3), GutsAtMost(2)}},
    {15, 15, {New(), G1(7), Health(3)}},
    {16, 16, {New(), G1(7), Surface(2)}},
    {17, 17, {New(), G1(7)}},
    {18, 17, {New(), G1(7)}},
    {19, 19, {New(), MainWin(0, 1310)}},
    {20, 20, {New(), MainWin(0, 1309)}},
    {21, 21, {New(), MainWin(0, 1307)}},
    {22, 22, {New(), MainWin(0, 1311)}},
    {23, 23, {New(), MainWin(0, 52)}},
    {24, 24, {New(), MainWin(0, 153)}},
    {25, 25, {New(), MainWin(0, 395)}},
    {26, 26, {New(), MainWin(0, 93)}},
    {27, 27, {New(), MainWin(0, 117)}},
    {28, 28, {New(), MainWin(0, 253)}},
    {29, 29, {New(), MainWin(0, 396)}},
    {30, 30, {New(), G1(5), GrowthType(3), GrowthTrait(3), Temperament2(3)}},
    {31, 31, {New(), G1(5), GrowthType(3), GrowthTrait(3)}},
    {32, 32, {New(), G1(5), Flexibility2(3), GutsAtMost(2)}},
    {33, 33, {New(), G1(5), Health(3)}},
    {34, 34, {New(), G1(5)}},
    {35, 34, {New(), G1(5)}},
    {36, 36, {New(), MainWin(0, 18)}},
    {37, 37, {New(), MainWin(0, 109)}},
    {38, 38, {New(), MainWin(0, 1316)}},
    {39, 39, {Off()}},
    {40, 39, {Off()}},
    {41, 41, {New(), SireSons(6)}},
    {42, 41, {New(), SireSons(6)}},
    {43, 43, {NewHere(), OffspringG1(1), DistanceAtMost(1400)}},
    {44, 44, {NewHere(), OffspringG1(1), DistanceExactly(1600)}},
    {45, 45, {NewHere(), OffspringG1(1)}},
    {46, 45, {NewHere(), OffspringG1(1)}},
    {47, 47, {NewHere(), OffspringGraded(5)}},
    {48, 47, {NewHere(), OffspringGraded(5)}},
    {49, 49, {New(), SireFoundedLine(), DamPriceAbove(10000)}},
    {50, 50, {LocalStudYears(5), Leading(0, 4), Age(22), OffspringG1(135), BornInJapan()}},
    {51, 51, {LocalStudYears(5), Leading(0, 4), Age(22), OffspringG1(100), BornInJapan()}},
    {52, 52, {LocalStudYears(5), Leading(0, 4), Age(22), OffspringG1(100), BornInJapan()}},
    {53, 53, {LocalStudYears(5), Leading(0, 4), Age(22), OffspringG1(65)}},
    {54, 54, {LocalStudYears(5), Leading(0, 4), Age(22), OffspringG1(65)}},
    {55, 55, {LocalStudYears(5), Leading(0, 4), Age(22), OffspringG1(30)}},
    {56, 55, {LocalStudYears(5), Leading(0, 4), Age(22), OffspringG1(30)}},
    {57, 57, {LocalStudYears(3), Leading(0, 2), Age(22)}},
    {58, 57, {LocalStudYears(3), Leading(0, 2), Age(22)}},
    {59, 59, {ReturnedToTop(), Age(22)}},
    {60, 59, {ReturnedToTop(), Age(22)}},
    {61, 61, {ReturnedToTop(), OffspringG1(10)}},
    {62, 61, {ReturnedToTop(), OffspringG1(10)}},
    {63, 63, {LocalStudYears(5), Leading(0, 4), StudYearsAtMost(12), Unbeaten(30)}},
    {64, 64, {LocalStudYears(5), Leading(0, 4), StudYearsAtMost(12), Unbeaten(20)}},
    {65, 65, {LocalStudYears(5), Leading(0, 4), StudYearsAtMost(12), Unbeaten(10), GreyOrWhite()}},
    {66, 65, {LocalStudYears(5), Leading(0, 4), StudYearsAtMost(12), Unbeaten(10), GreyOrWhite()}},
    {67, 67, {LocalStudYears(5), Leading(0, 4), StudYearsAtMost(12), Unbeaten(10), Dark()}},
    {68, 67, {LocalStudYears(5), Leading(0, 4), StudYearsAtMost(12), Unbeaten(10), Dark()}},
    {69, 69, {LocalStudYears(5), Leading(0, 4), StudYearsAtMost(12), Unbeaten(10)}},
    {70, 70, {LocalStudYears(5), Leading(0, 4), OffspringG1(35)}},
    {71, 71, {LocalStudYears(5), Leading(0, 4), OffspringG1(30)}},
    {72, 72, {LocalStudYears(5), Leading(0, 4), OffspringG1(20)}},
    {73, 73, {LocalStudYears(5), Leading(0, 4), OffspringG1(15)}},
    {74, 74, {LocalStudYears(5), Leading(0, 4), OffspringG1(10)}},
    {75, 74, {LocalStudYears(5), Leading(0, 4), OffspringG1(10)}},
    {76, 76, {LocalStudYears(5), Leading(0, 3), NotLeading(4, 4), StudYearsAtMost(11), Unbeaten(30)}},
    {77, 77, {LocalStudYears(5), Leading(0, 3), NotLeading(4, 4), StudYearsAtMost(11), Unbeaten(20)}},
    {78, 78, {LocalStudYears(5), Leading(0, 3), NotLeading(4, 4), StudYearsAtMost(11), Unbeaten(10), GreyOrWhite()}},
    {79, 78, {LocalStudYears(5), Leading(0, 3), NotLeading(4, 4), StudYearsAtMost(11), Unbeaten(10), GreyOrWhite()}},
    {80, 80, {LocalStudYears(5), Leading(0, 3), NotLeading(4, 4), StudYearsAtMost(11), Unbeaten(10), Dark()}},
    {81, 80, {LocalStudYears(5), Leading(0, 3), NotLeading(4, 4), StudYearsAtMost(11), Unbeaten(10), Dark()}},
    {82, 82, {LocalStudYears(5), Leading(0, 3), NotLeading(4, 4), StudYearsAtMost(11), Unbeaten(10)}},
    {83, 83, {LocalStudYears(4), Leading(0, 3), OffspringG1(35)}},
    {84, 84, {LocalStudYears(4), Leading(0, 3), OffspringG1(30)}},
    {85, 85, {LocalStudYears(4), Leading(0, 3), OffspringG1(20)}},
    {86, 85, {LocalStudYears(4), Leading(0, 3), OffspringG1(20)}},
    {87, 87, {LocalStudYears(4), Leading(0, 3), OffspringG1(15)}},
    {88, 88, {LocalStudYears(4), Leading(0, 3), OffspringG1(10), Grey()}},
    {89, 89, {LocalStudYears(4), Leading(0, 3), OffspringG1(10), Dark()}},
    {90, 90, {LocalStudYears(4), Leading(0, 3), OffspringG1(10)}},
    {91, 90, {LocalStudYears(4), Leading(0, 3), OffspringG1(10)}},
    {92, 92, {Leading(0, 2), NotLeading(3, 4), StudYearsAtMost(10), Unbeaten(30)}},
    {93, 93, {Leading(0, 2), NotLeading(3, 4), StudYearsAtMost(10), Unbeaten(20)}},
    {94, 94, {Leading(0, 2), NotLeading(3, 4), StudYearsAtMost(10), Unbeaten(10), GreyOrWhite()}},
    {95, 94, {Leading(0, 2), NotLeading(3, 4), StudYearsAtMost(10), Unbeaten(10), GreyOrWhite()}},
    {96, 96, {Leading(0, 2), NotLeading(3, 4), StudYearsAtMost(10), Unbeaten(10), Dark()}},
    {97, 96, {Leading(0, 2), NotLeading(3, 4), StudYearsAtMost(10), Unbeaten(10), Dark()}},
    {98, 98, {Leading(0, 2), NotLeading(3, 4), StudYearsAtMost(10), Unbeaten(10)}},
    {99, 99, {LocalStudYears(3), Leading(0, 2), OffspringG1(35)}},
    {100, 100, {LocalStudYears(3), Leading(0, 2), OffspringG1(30)}},
    {101, 101, {LocalStudYears(3), Leading(0, 2), OffspringG1(20)}},
    {102, 102, {LocalStudYears(3), Leading(0, 2), OffspringG1(15)}},
    {103, 103, {LocalStudYears(3), Leading(0, 2), OffspringG1(8), Grey()}},
    {104, 104, {LocalStudYears(3), Leading(0, 2), OffspringG1(8), Dark()}},
    {105, 105, {LocalStudYears(3), Leading(0, 2), OffspringG1(15)}},
    {106, 105, {LocalStudYears(3), Leading(0, 2), OffspringG1(8)}},
    {107, 105, {LocalStudYears(3), Leading(0, 2), OffspringG1(8)}},
    {108, 108, {Leading(0, 1), NotLeading(2, 4), StudYearsAtMost(9), Unbeaten(30)}},
    {109, 109, {Leading(0, 1), NotLeading(2, 4), StudYearsAtMost(9), Unbeaten(20)}},
    {110, 110, {Leading(0, 1), NotLeading(2, 4), StudYearsAtMost(9), Unbeaten(10), GreyOrWhite()}},
    {111, 110, {Leading(0, 1), NotLeading(2, 4), StudYearsAtMost(9), Unbeaten(10), GreyOrWhite()}},
    {112, 112, {Leading(0, 1), NotLeading(2, 4), StudYearsAtMost(9), Unbeaten(10), Dark()}},
    {113, 112, {Leading(0, 1), NotLeading(2, 4), StudYearsAtMost(9), Unbeaten(10), Dark()}},
    {114, 114, {Leading(0, 1), NotLeading(2, 4), StudYearsAtMost(9), Unbeaten(10)}},
    {115, 115, {Leading(0, 1), OffspringG1(30)}},
    {116, 116, {Leading(0, 1), OffspringG1(25)}},
    {117, 117, {Leading(0, 1), OffspringG1(15)}},
    {118, 118, {Leading(0, 1), OffspringG1(10)}},
    {119, 119, {Leading(0, 1), OffspringG1(5), Grey()}},
    {120, 120, {Leading(0, 1), OffspringG1(5), Dark()}},
    {121, 121, {Leading(0, 1), OffspringG1(5)}},
    {122, 121, {Leading(0, 1), OffspringG1(5)}},
    {123, 121, {Leading(0, 1), OffspringG1(5)}},
    {124, 124, {Leading(0, 0), NotLeading(1, 4), StudYearsAtMost(8), Unbeaten(30)}},
    {125, 125, {Leading(0, 0), NotLeading(1, 4), StudYearsAtMost(8), Unbeaten(20)}},
    {126, 126, {Leading(0, 0), NotLeading(1, 4), StudYearsAtMost(8), Unbeaten(10), GreyOrWhite()}},
    {127, 127, {Leading(0, 0), NotLeading(1, 4), StudYearsAtMost(8), Unbeaten(10), Dark()}},
    {128, 128, {Leading(0, 0), NotLeading(1, 4), StudYearsAtMost(8), Unbeaten(10)}},
    {129, 129, {Leading(0, 0), NotLeading(1, 4), StudYearsAtMost(5)}},
    {130, 129, {Leading(0, 0), NotLeading(1, 4), StudYearsAtMost(5)}},
    {131, 131, {Leading(0, 0), NotLeading(1, 4), StudYearsAtMost(6)}},
    {132, 131, {Leading(0, 0), NotLeading(1, 4), StudYearsAtMost(6)}},
    {133, 133, {RunnerUp(0, 0), WorseThanRunnerUp(1, 4), StudYearsAtMost(5)}},
    {134, 133, {RunnerUp(0, 0), WorseThanRunnerUp(1, 4), StudYearsAtMost(5)}},
    {135, 135, {RunnerUp(0, 0), WorseThanRunnerUp(1, 4), StudYearsAtMost(6)}},
    {136, 135, {RunnerUp(0, 0), WorseThanRunnerUp(1, 4), StudYearsAtMost(6)}},
    {137, 137, {Leading(0, 0), RunnerUp(1, 4)}},
    {138, 137, {Leading(0, 0), RunnerUp(1, 4)}},
    {139, 139, {RunnerUp(0, 4)}},
    {140, 139, {RunnerUp(0, 4)}},
    {141, 141, {Leading(0, 0), Unbeaten(30), G1(1)}},
    {142, 142, {Leading(0, 0), Unbeaten(20)}},
    {143, 143, {Leading(0, 0), G1(10)}},
    {144, 143, {Leading(0, 0), G1(10)}},
    {145, 145, {Leading(0, 0), OffspringG1(30)}},
    {146, 146, {Leading(0, 0), OffspringG1(25)}},
    {147, 147, {Leading(0, 0), OffspringG1(15)}},
    {148, 148, {Leading(0, 0), OffspringG1(10)}},
    {149, 149, {Leading(0, 0), Flexibility2(3), GutsAtMost(2), G1(1)}},
    {150, 149, {Leading(0, 0), Flexibility2(3), GutsAtMost(2), G1(1), HasMainWin()}},
    {151, 151, {Leading(0, 0)}},
    {152, 151, {Leading(0, 0)}},
    {153, 151, {Leading(0, 0)}},
    {154, 154, {Sons(10), Age(22)}},
    {155, 155, {Sons(5), Age(22)}},
    {156, 156, {Off()}},
    {157, 157, {DistanceAtLeast(2600), OwnLongFactor(2), Age(22), OffspringG1(30)}},
    {158, 158, {OffspringG1(30)}},
    {159, 158, {OffspringG1(30)}},
    {160, 160, {OffspringG1(15)}},
    {161, 160, {OffspringG1(15)}},
    {162, 162, {Placed(0, 4), Flexibility2(3), GutsAtMost(2), G1(1), HasMainWin()}},
    {163, 163, {Placed(0, 4), Flexibility2(3), GutsAtMost(2)}},
    {164, 164, {Placed(0, 4)}},
    {165, 165, {Off()}},
    {166, 166, {Off()}},
    {167, 167, {Off()}},
    {168, 168, {Off()}},
    {169, 169, {Off()}},
    {170, 169, {Off()}},
    {171, 171, {Off()}},
    {172, 172, {FormerLeader(), Age(22)}},
    {173, 173, {FormerLeader()}},
    {174, 173, {FormerLeader()}},
    {175, 175, {StudYearsExactly(5), NotableRace0(751)}},
    {176, 176, {StudYearsExactly(5), NotableRace0(1009)}},
    {177, 177, {StudYearsExactly(5), NotableRace0(654)}},
    {178, 178, {OffspringG1(1), StudYearsExactly(4)}},
    {179, 178, {OffspringG1(1), StudYearsExactly(4)}},
    {180, 178, {OffspringG1(1), StudYearsExactly(4)}},
    {181, 178, {OffspringG1(1), StudYearsExactly(4)}},
    {182, 182, {Sons(3), OffspringG1(10), SireFoundedLine()}},
    {183, 182, {Sons(3), OffspringG1(10), SireFoundedLine()}},
    {184, 184, {SonsExactly(1), Age(22)}},
    {185, 184, {SonsExactly(1), Age(22)}},
    {186, 186, {SonsExactly(0), Age(22), OffspringG1(10)}},
    {187, 186, {SonsExactly(0), Age(22), OffspringG1(10)}},
    {188, 188, {SonsExactly(0), Age(22)}},
    {189, 188, {SonsExactly(0), Age(22)}},
    {190, 190, {LocalStudYears(5), RankAtLeast(119, 0, 4), StudYearsAtLeast(10)}},
    {191, 191, {LocalStudYears(5), RankAtLeast(99, 0, 4), StudYearsAtLeast(10)}},
    {192, 191, {LocalStudYears(5), RankAtLeast(99, 0, 4), StudYearsAtLeast(10)}},
    {193, 193, {LocalStudYears(5), RankAtLeast(79, 0, 4), StudYearsAtLeast(10)}},
    {194, 193, {LocalStudYears(5), RankAtLeast(79, 0, 4), StudYearsAtLeast(10)}},
    {195, 195, {Speed(85), Sprint()}},
    {196, 196, {Speed(85), Mile()}},
    {197, 197, {Speed(85), Middle()}},
    {198, 198, {Speed(85), Classic()}},
    {199, 199, {Speed(85), Long()}},
    {200, 200, {Unbeaten(30), G1(5)}},
    {201, 201, {Unbeaten(20), G1(5)}},
    {202, 202, {Unbeaten(10), G1(5), GreyOrWhite()}},
    {203, 203, {Unbeaten(10), G1(5), Dark()}},
    {204, 204, {Unbeaten(10), G1(5)}},
    {205, 205, {G1(25)}},
    {206, 206, {G1(20), GreyOrWhite()}},
    {207, 207, {G1(20), Dark()}},
    {208, 208, {G1(20)}},
    {209, 209, {G1(10), GreyOrWhite()}},
    {210, 210, {G1(10), Dark()}},
    {211, 211, {G1(10)}},
    {212, 212, {Speed(80), Sprint(), GrowthType(3), GrowthTrait(3)}},
    {213, 213, {Speed(80), Mile(), GrowthType(3), GrowthTrait(3)}},
    {214, 214, {Speed(80), Sprint()}},
    {215, 215, {Speed(80), Mile()}},
    {216, 216, {Speed(80), Middle()}},
    {217, 217, {Speed(80), Classic()}},
    {218, 218, {Speed(80), Long()}},
    {219, 219, {Speed(75), Sprint(), GrowthType(3), GrowthTrait(3)}},
    {220, 220, {Speed(75), Mile(), GrowthType(3), GrowthTrait(3)}},
    {221, 221, {Off()}},
    {222, 222, {Speed(75), Sprint()}},
    {223, 223, {Speed(75), Mile()}},
    {224, 224, {Speed(75), Middle()}},
    {225, 225, {Speed(75), Classic()}},
    {226, 226, {Speed(75), Long()}},
    {227, 227, {MainWin(0, 1310)}},
    {228, 228, {MainWin(0, 1309)}},
    {229, 229, {MainWin(0, 1307)}},
    {230, 230, {MainWin(0, 1311)}},
    {231, 231, {MainWin(0, 52)}},
    {232, 232, {MainWin(0, 153)}},
    {233, 233, {MainWin(0, 395)}},
    {234, 234, {MainWin(0, 93)}},
    {235, 235, {MainWin(0, 117)}},
    {236, 236, {MainWin(0, 253)}},
    {237, 237, {MainWin(0, 396)}},
    {238, 238, {Off()}},
    {239, 239, {Off()}},
    {240, 240, {SireSons(7), SireOffspringG1Above(65)}},
    {241, 241, {SireSons(4), SireOffspringG1Above(30)}},
    {242, 242, {SireSonsExactly(1), SireStudYears(10), SireG1(5), G1(3)}},
    {243, 243, {SireSonsExactly(1), SireStudYears(10), SireG1(5)}},
    {244, 243, {SireSonsExactly(1), SireStudYears(10), SireG1(5)}},
    {245, 245, {SireSonsExactly(1), SireStudYears(10)}},
    {246, 245, {SireSonsExactly(1), SireStudYears(10)}},
    {247, 247, {SireG1(5), SireSonsExactly(1), NoG1()}},
    {248, 248, {NotableSire(), NoG1()}},
    {249, 248, {NotableSire(), NoG1()}},
    {250, 248, {NotableSire(), NoG1()}},
    {251, 251, {G1(3), AloneInLine()}},
    {252, 251, {G1(3), AloneInLine()}},
    {253, 251, {G1(3), AloneInLine()}},
    {254, 251, {G1(3), AloneInLine()}},
    {255, 255, {Off()}},
    {256, 256, {Speed(70), Sprint(), GreyOrWhite()}},
    {257, 257, {Speed(70), Sprint(), Dark()}},
    {258, 258, {Speed(70), Sprint(), Surface(1)}},
    {259, 259, {Speed(70), Sprint(), Surface(2)}},
    {260, 260, {Speed(70), Sprint(), Temperament(0)}},
    {261, 261, {Speed(70), Sprint()}},
    {262, 262, {Speed(70), Mile()}},
    {263, 263, {Speed(70), Middle()}},
    {264, 264, {Speed(70), Classic()}},
    {265, 265, {Speed(70), Long()}},
    {266, 266, {MainWin(0, 1123), MainWin(1, 828)}},
    {267, 267, {MainWin(0, 751), MainWin(1, 1059)}},
    {268, 268, {MainWin(0, 398)}},
    {269, 269, {MainWin(0, 397)}},
    {270, 270, {MainWin(0, 267)}},
    {271, 271, {MainWin(0, 284)}},
    {272, 272, {MainWin(0, 137), StoodOnlyHere()}},
    {273, 273, {MainWin(0, 1380)}},
    {274, 274, {MainWin(0, 1347)}},
    {275, 275, {MainWin(0, 386)}},
    {276, 276, {MainWin(0, 1379)}},
    {277, 277, {MainWin(0, 751), Surface(2)}},
    {278, 278, {MainWin(0, 751), Health(3)}},
    {279, 279, {MainWin(0, 751), G1Exactly(1)}},
    {280, 280, {Sprint(), Guts(3), GrowthType(3), G1(3)}},
    {281, 280, {Long(), Guts(3), GrowthType(3), G1(3)}},
    {282, 282, {G1(3), SireFoundedLine(), SireAge(23)}},
    {283, 282, {G1(3), SireFoundedLine(), SireAge(23)}},
    {284, 284, {G1(3), NotableSire(), SireAge(23)}},
    {285, 284, {G1(3), NotableSire(), SireAge(23)}},
    {286, 284, {G1(3), NotableSire(), SireAge(23)}},
    {287, 284, {G1(3), NotableSire(), SireAge(23)}},
    {288, 288, {Off()}},
    {289, 288, {Off()}},
    {290, 290, {Off()}},
    {291, 290, {Off()}},
    {292, 290, {Off()}},
    {293, 290, {Off()}},
    {294, 290, {Off()}},
    {295, 295, {G1(3), SireFoundedLine()}},
    {296, 295, {G1(3), SireFoundedLine()}},
    {297, 295, {G1(3), SireFoundedLine()}},
    {298, 295, {G1(3), SireFoundedLine()}},
    {299, 299, {G1(3), NotableSire()}},
    {300, 299, {G1(3), NotableSire()}},
    {301, 301, {G1(3), WeakTraits(2), WinRateAtMost(500)}},
    {302, 302, {G1(1), WeakTraits(2), WinRateAtMost(300)}},
    {303, 302, {G1(1), WeakTraits(2), WinRateAtMost(300)}},
    {304, 304, {G1(5), WinRateAtMost(500)}},
    {305, 305, {G1(5), Surface(2)}},
    {306, 306, {Off()}},
    {307, 306, {Off()}},
    {308, 308, {Off()}},
    {309, 308, {Off()}},
    {310, 310, {G1(1), AloneInLine()}},
    {311, 310, {G1(1), AloneInLine(), HasMainWin()}},
    {312, 310, {G1(1), AloneInLine(), HasMainWin()}},
    {313, 310, {G1(1), AloneInLine(), HasMainWin()}},
    {314, 310, {G1(1), AloneInLine()}},
    {315, 310, {G1(1), AloneInLine(), HasMainWin()}},
    {316, 316, {Sprint(), AloneInLine()}},
    {317, 317, {AloneInLine(), NotInbred()}},
    {318, 317, {AloneInLine(), NotInbred()}},
    {319, 319, {Speed(65), OwnShortFactor(2), SireShortFactor(2), DamShortFactor(2), Sprint()}},
    {320, 319, {Speed(65), OwnShortFactor(2), SireShortFactor(2), DamShortFactor(2), Sprint()}},
    {321, 319, {Speed(65), OwnShortFactor(2), SireShortFactor(2), DamShortFactor(2), Sprint()}},
    {322, 322, {Speed(65), OwnShortFactor(2), SireShortFactor(2), Sprint()}},
    {323, 323, {Speed(65), OwnLongFactor(2), SireLongFactor(2), DamLongFactor(2), Long()}},
    {324, 324, {Speed(65), OwnLongFactor(2), SireLongFactor(2), Long()}},
    {325, 325, {Speed(65), Sprint(), Temperament(0)}},
    {326, 326, {Speed(65), Sprint(), Surface(2)}},
    {327, 327, {Speed(65), Sprint(), Surface(1)}},
    {328, 327, {Speed(65), Sprint(), Surface(1)}},
    {329, 329, {Speed(65), Sprint(), Surface(0)}},
    {330, 330, {Off()}},
    {331, 330, {Off()}},
    {332, 332, {Speed(65), Mile(), G1(1), HasMainWin()}},
    {333, 333, {Speed(65), Middle(), G1(1), HasMainWin()}},
    {334, 334, {Speed(65), Classic()}},
    {335, 335, {Speed(65), Long(), G1(1), HasMainWin()}},
    {336, 336, {G1(8)}},
    {337, 337, {Sprint(), G1(5)}},
    {338, 337, {Sprint(), G1(5)}},
    {339, 339, {DistanceExactly(1600), G1(5)}},
    {340, 339, {DistanceExactly(1600), G1(5)}},
    {341, 341, {Surface(2), G1(5)}},
    {342, 342, {DistanceAtLeast(2400), G1(3), Guts(3), GrowthTrait(3)}},
    {343, 343, {Sprint(), G1(3), GrowthType(3), GrowthTrait(3)}},
    {344, 344, {Off()}},
    {345, 345, {Off()}},
    {346, 346, {Classic(), G1(3), GrowthType(3), GrowthTrait(3)}},
    {347, 347, {Off()}},
    {348, 348, {DistanceAtMost(1600), G1(3), GrowthType(0)}},
    {349, 348, {DistanceAtMost(1600), G1(3), GrowthType(0)}},
    {350, 350, {Off()}},
    {351, 351, {Surface(2), G1(3)}},
    {352, 351, {Surface(2), G1(3)}},
    {353, 353, {Off()}},
    {354, 354, {Speed(60), Sprint(), Temperament(0)}},
    {355, 355, {Speed(60), Sprint(), Surface(2)}},
    {356, 355, {Speed(60), Sprint(), Surface(2)}},
    {357, 355, {Speed(60), Sprint(), Surface(2)}},
    {358, 358, {Speed(60), Sprint(), Surface(1)}},
    {359, 358, {Speed(60), Sprint(), Surface(1)}},
    {360, 358, {Speed(60), Sprint(), Surface(1)}},
    {361, 361, {Speed(60), Sprint(), Surface(0)}},
    {362, 361, {Speed(60), Sprint(), Surface(0)}},
    {363, 361, {Speed(60), Sprint(), Surface(0)}},
    {364, 364, {Speed(60), Mile(), Surface(2)}},
    {365, 364, {Speed(60), Mile(), Surface(2)}},
    {366, 364, {Speed(60), Mile(), Surface(2)}},
    {367, 367, {Speed(60), Mile(), Surface(1)}},
    {368, 367, {Speed(60), Mile(), Surface(1)}},
    {369, 367, {Speed(60), Mile(), Surface(1)}},
    {370, 370, {Speed(60), Mile(), Surface(0)}},
    {371, 370, {Speed(60), Mile(), Surface(0)}},
    {372, 370, {Speed(60), Mile(), Surface(0)}},
    {373, 373, {Speed(60), Middle(), Surface(2)}},
    {374, 373, {Speed(60), Middle(), Surface(2)}},
    {375, 373, {Speed(60), Middle(), Surface(2)}},
    {376, 376, {Speed(60), Middle(), Surface(1)}},
    {377, 376, {Speed(60), Middle(), Surface(1)}},
    {378, 376, {Speed(60), Middle(), Surface(1)}},
    {379, 379, {Speed(60), Middle(), Surface(0)}},
    {380, 379, {Speed(60), Middle(), Surface(0)}},
    {381, 379, {Speed(60), Middle(), Surface(0)}},
    {382, 382, {Speed(60), Classic(), Surface(2)}},
    {383, 382, {Speed(60), Classic(), Surface(2)}},
    {384, 382, {Speed(60), Classic(), Surface(2)}},
    {385, 385, {Speed(60), Classic(), Surface(1)}},
    {386, 385, {Speed(60), Classic(), Surface(1)}},
    {387, 385, {Speed(60), Classic(), Surface(1)}},
    {388, 388, {Speed(60), Classic(), Surface(0)}},
    {389, 388, {Speed(60), Classic(), Surface(0)}},
    {390, 388, {Speed(60), Classic(), Surface(0)}},
    {391, 391, {Speed(60), OwnLongFactor(2), SireLongFactorAtLeast(1), DamLongFactorAtLeast(1), Long()}},
    {392, 392, {Speed(60), Long(), Surface(2)}},
    {393, 392, {Speed(60), Long(), Surface(2)}},
    {394, 392, {Speed(60), Long(), Surface(2)}},
    {395, 395, {Speed(60), Long(), Surface(1)}},
    {396, 395, {Speed(60), Long(), Surface(1)}},
    {397, 395, {Speed(60), Long(), Surface(1)}},
    {398, 398, {Speed(60), Long(), Surface(0)}},
    {399, 398, {Speed(60), Long(), Surface(0)}},
    {400, 398, {Speed(60), Long(), Surface(0)}},
    {401, 401, {AloneInLine()}},
    {402, 401, {AloneInLine()}},
    {403, 401, {AloneInLine()}},
    {404, 401, {AloneInLine()}},
    {405, 401, {AloneInLine()}},
    {406, 401, {AloneInLine()}},
    {407, 407, {G1(1), SireFoundedLine(), SireAge(23)}},
    {408, 407, {G1(1), SireFoundedLine(), SireAge(23)}},
    {409, 407, {G1(1), SireFoundedLine(), SireAge(23)}},
    {410, 410, {G1(1), NotableSire(), SireAge(23)}},
    {411, 410, {G1(1), NotableSire(), SireAge(23)}},
    {412, 410, {G1(1), NotableSire(), SireAge(23)}},
    {413, 410, {G1(1), NotableSire(), SireAge(23)}},
    {414, 410, {G1(1), NotableSire(), SireAge(23)}},
    {415, 415, {G1(1), SireFoundedLine(), HasMainWin()}},
    {416, 415, {G1(1), SireFoundedLine()}},
    {417, 415, {G1(1), SireFoundedLine()}},
    {418, 415, {G1(1), SireFoundedLine()}},
    {419, 419, {G1(1), NotableSire(), HasMainWin()}},
    {420, 419, {G1(1), NotableSire()}},
    {421, 419, {G1(1), NotableSire()}},
    {422, 419, {G1(1), NotableSire()}},
    {423, 423, {Off()}},
    {424, 424, {Off()}},
    {425, 424, {Off()}},
    {426, 424, {Off()}},
    {427, 427, {Off()}},
    {428, 428, {Off()}},
    {429, 428, {Off()}},
    {430, 428, {Off()}},
    {431, 431, {Off()}},
    {432, 431, {Off()}},
    {433, 433, {Off()}},
    {434, 433, {Off()}},
    {435, 435, {Off()}},
    {436, 435, {Off()}},
    {437, 437, {Off()}},
    {438, 437, {Off()}},
    {439, 439, {Off()}},
    {440, 439, {Off()}},
    {441, 441, {Off()}},
    {442, 441, {Off()}},
    {443, 441, {Off()}},
    {444, 441, {Off()}},
    {445, 441, {Off()}},
    {446, 441, {Off()}},
    {447, 447, {Off()}},
    {448, 447, {Off()}},
    {449, 447, {Off()}},
    {450, 447, {Off()}},
    {451, 451, {NotableSire(), Sprint()}},
    {452, 452, {NotableSire(), Mile(), Surface(0)}},
    {453, 453, {Off()}},
    {454, 454, {NotableSire(), Middle()}},
    {455, 455, {NoG1(), Starts(40), StartsTwiceWins()}},
    {456, 456, {NoG1(), Starts(60)}},
    {457, 457, {NoG1(), Starts(50)}},
    {458, 457, {NoG1(), Starts(50)}},
    {459, 459, {NoG1(), Starts(40)}},
    {460, 459, {NoG1(), Starts(40)}},
    {461, 461, {Off()}},
    {462, 461, {Off()}},
    {463, 463, {NoG1(), Temperament(0), Flexibility2(3), GutsAtMost(2)}},
    {464, 464, {Off()}},
    {465, 464, {Off()}},
    {466, 464, {Off()}},
    {467, 467, {Off()}},
    {468, 467, {Off()}},
    {469, 467, {Off()}},
    {470, 467, {Off()}},
    {471, 471, {SpeedAtMost(50), Health(3)}},
    {472, 471, {SpeedAtMost(50), Health(3)}},
    {473, 473, {Flexibility2(3), GutsAtMost(2), SireFlexibilityFactor(2)}},
    {474, 473, {Flexibility2(3), GutsAtMost(2), SireFlexibilityFactor(2)}},
    {475, 475, {SireShortFactor(2), DamLongFactor(2)}},
    {476, 476, {SireLongFactor(2), DamShortFactor(2)}},
    {477, 477, {Sprint(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {478, 477, {Sprint(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {479, 477, {Sprint(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {480, 477, {Sprint(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {481, 481, {Mile(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {482, 481, {Mile(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {483, 481, {Mile(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {484, 481, {Mile(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {485, 485, {Middle(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {486, 485, {Middle(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {487, 487, {Classic(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {488, 487, {Classic(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {489, 489, {Sprint(), SireLongFactor(2)}},
    {490, 490, {Long(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1), Surface(2)}},
    {491, 491, {Long(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {492, 491, {Long(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {493, 491, {Long(), GrowthType(3), GrowthTraitAtLeast(2), Temperament2AtMost(1)}},
    {494, 494, {GrowthType(0), G1(1)}},
    {495, 495, {Sprint(), GrowthType(0), Guts(3)}},
    {496, 496, {Sprint(), GrowthType(0), Health2(3)}},
    {497, 497, {Surface(2), GrowthType(3), Health2(3)}},
    {498, 498, {Mile(), GrowthType(0), Health2(3)}},
    {499, 499, {DistanceBetween(1600, 2000), Flexibility2(3), GutsAtMost(2)}},
    {500, 500, {DistanceExactly(1600), Temperament2(3), Guts(3)}},
    {501, 501, {DistanceExactly(1600), SireShortFactor(2), Health(3)}},
    {502, 502, {DistanceExactly(1600), SireShortFactor(2)}},
    {503, 503, {Middle(), GrowthType(0), Health2(3)}},
    {504, 504, {Classic(), GrowthType(0), Health2(3)}},
    {505, 505, {Long(), GrowthType(0), Health2(3)}},
    {506, 506, {Long(), Flexibility2(3), GutsAtMost(2)}},
    {507, 506, {Long(), Flexibility2(3), GutsAtMost(2)}},
    {508, 508, {Off()}},
    {509, 508, {Off()}},
    {510, 510, {Off()}},
    {511, 510, {Off()}},
    {512, 512, {Flexibility2(3), GutsAtMost(2), Health(0)}},
    {513, 512, {Flexibility2(3), GutsAtMost(2), Health(0)}},
    {514, 514, {NoG1()}},
    {515, 515, {Flexibility2(3), GutsAtMost(2)}},
    {516, 515, {Flexibility2(3), GutsAtMost(2)}},
    {517, 515, {Flexibility2(3), GutsAtMost(2), HasMainWin()}},
    {518, 515, {Flexibility2(3), GutsAtMost(2)}},
    {519, 515, {Flexibility2(3), GutsAtMost(2)}},
    {520, 515, {Flexibility2(3), GutsAtMost(2)}},
    {521, 515, {Flexibility2(3), GutsAtMost(2)}},
    {522, 515, {Flexibility2(3), GutsAtMost(2)}},
    {523, 523, {Sprint(), Surface(2), Health(3)}},
    {524, 524, {Long(), Surface(2), Health(3)}},
    {525, 525, {Surface(2), Health(3)}},
    {526, 525, {Surface(2), Health(3)}},
    {527, 525, {Surface(2), Health(3)}},
    {528, 528, {Surface(1), Health(3)}},
    {529, 528, {Surface(1), Health(3)}},
    {530, 530, {Surface(0), Health(3)}},
    {531, 530, {Surface(0), Health(3)}},
    {532, 532, {Sprint(), Surface(2)}},
    {533, 533, {Sprint()}},
    {534, 533, {Sprint()}},
    {535, 535, {DistanceAtMost(1600), Spread(2), Wins(10)}},
    {536, 536, {Mile()}},
    {537, 537, {Middle(), NoG1()}},
    {538, 538, {Middle()}},
    {539, 539, {Classic()}},
    {540, 540, {Long(), Health(3)}},
    {541, 541, {Long(), Surface(2)}},
    {542, 542, {Long()}},
    {543, 542, {Long()}},
    {544, 542, {Long()}},
    {545, 545, {Guts(3)}},
    {546, 545, {Guts(3)}},
    {547, 545, {Guts(3)}},
    {548, 545, {Guts(3)}},
    {549, 545, {Guts(3)}},
    {550, 550, {Surface(2), TraitFlag(0)}},
    {551, 551, {Surface(2)}},
    {552, 551, {Surface(2)}},
    {553, 553, {BodyVariant(2)}},
    {554, 554, {BodyVariant(0)}},
    {555, 555, {SireShortFactor(2)}},
    {556, 555, {SireShortFactor(2)}},
    {557, 557, {G1(99)}},
    {558, 557, {G1(99)}},
    {559, 557, {G1(99)}},
    {560, 557, {G1(99)}},
    {561, 557, {G1(99)}},
    {562, 562, {HasMainWin()}},
    {563, 562, {HasMainWin()}},
    {564, 562, {HasMainWin()}},
    {565, 562, {HasMainWin()}},
    {566, 562, {HasMainWin()}},
    {567, 562, {HasMainWin()}},
    {568, 562, {HasMainWin()}},
    {569, 562, {HasMainWin()}},
    {570, 570, {NoMainWin()}},
    {571, 570, {NoMainWin()}},
    {572, 570, {NoMainWin()}},
};
// clang-format on

constexpr bool RowsInOrder()
{
    // Three checks per row. The number must equal the index, which also catches a missing row,
    // since an unwritten one is filled with number 0. The group may not exceed the row, and it may
    // not be lower than the one before. Row 18 with group 17 passes after row 17 with group 17;
    // group 19 or group 16 there would fail.
    for (uint32_t i = 0; i < kCareerRemarkRules; ++i)
        if (kRules[i].number != i || kRules[i].group > i || (i > 0 && kRules[i].group < kRules[i - 1].group)) return false;
    return true;
}
// Runs in the compiler, so a row inserted, dropped or swapped without renumbering stops the build
// instead of attaching tests to the wrong remark.
static_assert(RowsInOrder(), "one row per rule in order, groups never decreasing and never past their rule");

// Reads the sire from a list that runs parallel to the stallions, at the current position. Whoever
// sets g_RemarkStallion must set g_RemarkListPos to the same stallion, or the sire facts describe
// another horse. Without a list there is no sire, and the facts that need one fail.
uint32_t Sire() { return g_RemarkSireStallions ? g_RemarkSireStallions[g_RemarkListPos] : kStallionNone; }
// Same parallel list and same position as Sire, but for broodmares, with its own end value
// kBroodmareNone. The list may be absent on its own.
uint32_t Dam() { return g_RemarkDamMares ? g_RemarkDamMares[g_RemarkListPos] : kBroodmareNone; }

// True when the rank lies in lo..hi in each year from y0 to y1, both included. The value itself is
// of no use to the caller, only whether the whole pattern fits.
bool RankPattern(uint32_t s, const Term& t)
{
    // The counter is wider than the 8-bit y1 on purpose of the inclusive end: an 8-bit counter
    // could never pass a y1 of 255. If y0 were above y1 no year would be read and the pattern
    // would count as met.
    for (uint32_t y = t.y0; y <= t.y1; ++y) {
        const uint32_t r = GetStallionRankHistory(s, y);
        // One year outside the range settles it. For Leading(0, 4), ranks 0, 0, 1 stop at year 2
        // and years 3 and 4 are not read.
        if (r < t.lo || r > t.hi) return false;
    }
    return true;
}

// Puts one stallion getter to use on the sire instead of the stallion under test. The check comes
// before the call, so the getter is not asked about the "none" index.
uint32_t SireValue(uint32_t (*get)(uint32_t))
{
    const uint32_t p = Sire();
    // Missing sire gives kNoValue, not 0; otherwise an exact or upper-bound test for 0 would
    // accept a stallion whose sire isn't at stud.
    return p < kStallionNone ? get(p) : kNoValue;
}

// Turns a test's fact into a number for the stallion in g_RemarkStallion. It takes the whole Term,
// not just the fact, because MainWin and Rank also need y0 and y1. Nothing is cached: each test
// reads the game data again, so results follow the state at the time of the call.
uint32_t FactValue(const Term& t)
{
    const uint32_t s = g_RemarkStallion;
    switch (t.fact) {
    case Fact::Never: return kNoValue;
    // The comparison converts to 1 or 0, which is what Is tests for. The other yes/no facts below
    // work the same way.
    case Fact::New: return GetStallionStudYears(s) == 0;
    case Fact::NewHere: return GetStallionLocalStudYears(s) == 0;
    case Fact::Age: return GetStallionAge(s);
    case Fact::Starts: return GetStallionStarts(s);
    case Fact::Wins: return GetStallionWins(s);
    case Fact::G1Wins: return GetStallionG1Wins(s);
    // A stallion without a start has 0 wins in 0 starts and also ends up at 0, so the lower bounds
    // of 10 and more in the table keep it out.
    case Fact::Unbeaten: return GetStallionWins(s) == GetStallionStarts(s) ? GetStallionStarts(s) : 0;
    // 40 starts with 20 wins gives 1, with 21 wins 0. No starts at all gives 1 too, since 0 >= 0;
    // rule 455 therefore also asks for 40 starts.
    case Fact::StartsOverWins: return GetStallionStarts(s) >= 2 * GetStallionWins(s);
    case Fact::WinRate: {
        const uint32_t starts = GetStallionStarts(s);
        // Multiplied before dividing, since wins / starts alone would be 0 for nearly all horses.
        // It rounds down: 7 wins in 20 starts is 350, 1 in 3 is 333. The zero check avoids the
        // division by 0 and makes the rate missing.
        return starts ? GetStallionWins(s) * 1000 / starts : kNoValue;
    }
    // The mask brings the id to the 16-bit scale of the bounds. An all-ones 32-bit result would
    // otherwise equal kNoValue and fail NoMainWin as well as HasMainWin; masked it is 0xFFFF and
    // counts as no main win.
    case Fact::MainWin: return GetStallionBigWin(s, t.y0) & 0xFFFF;
    // Masked like the main win, so an empty entry of 0xFFFF is an ordinary number here that simply
    // matches none of the race ids in the rows.
    case Fact::NotableRace0: return GetStallionNotableOffspringRace(s, 0) & 0xFFFF;
    case Fact::OffspringG1: return GetStallionProgenyG1Wins(s);
    case Fact::OffspringGraded: return GetStallionProgenyGradedWins(s);
    case Fact::Sons: return GetStallionSiresAtStud(s);
    case Fact::StudYears: return GetStallionStudYears(s);
    case Fact::LocalStudYears: return GetStallionLocalStudYears(s);
    case Fact::StoodOnlyHere: return GetStallionStudYears(s) == GetStallionLocalStudYears(s);
    // Holds compares the result with lo..hi once more, so a met pattern must yield a number inside
    // that range, and lo is one for whatever range is asked. A plain 1 would fail Leading, whose
    // range is 0..0.
    case Fact::Rank: return RankPattern(s, t) ? t.lo : kNoValue;
    case Fact::ReturnedToTop:
        // Led in year 0, did not lead in year 1, but led in at least one of years 2 to 4. Ranks 0,
        // 3, 0 give 1; ranks 0, 0, 0 give 0, because there was no break; ranks 0, 3, 2, 4, 6 give
        // 0, because there was no earlier lead.
        return GetStallionRankHistory(s, 0) == 0 && GetStallionRankHistory(s, 1) != 0 &&
               (GetStallionRankHistory(s, 2) == 0 || GetStallionRankHistory(s, 3) == 0 ||
                GetStallionRankHistory(s, 4) == 0);
    case Fact::FormerLeader:
        // Did not lead in year 0 but led in at least one of years 1 to 4. A year without an entry,
        // 255, counts as not leading. ReturnedToTop needs the opposite in year 0, so the two never
        // hold together.
        return GetStallionRankHistory(s, 0) != 0 &&
               (GetStallionRankHistory(s, 1) == 0 || GetStallionRankHistory(s, 2) == 0 ||
                GetStallionRankHistory(s, 3) == 0 || GetStallionRankHistory(s, 4) == 0);
    // Wider than Grey below. The unbeaten and G1 rows use this one, while rows such as 88 and 103
    // ask for Grey and so pass over a white horse.
    case Fact::GreyOrWhite: return IsStallionGreyCoat(s) || IsStallionWhiteCoat(s);
    case Fact::Grey: return IsStallionGreyCoat(s);
    case Fact::Dark: return IsStallionDarkCoat(s);
    case Fact::Speed: return GetStallionSpeed(s);
    case Fact::BestDistance: return GetStallionBestDistance(s);
    case Fact::Spread: return GetStallionSpreadCode(s);
    case Fact::Surface: return GetStallionSurfaceAptitude(s);
    case Fact::Temperament: return GetStallionTemperament(s);
    case Fact::GrowthType: return GetStallionGrowthType(s);
    case Fact::GrowthTrait: return GetStallionGrowthTrait(s);
    case Fact::Health: return GetStallionHealth(s);
    case Fact::Health2: return GetStallionHealth2(s);
    case Fact::Guts: return GetStallionGuts(s);
    case Fact::Flexibility2: return GetStallionFlexibility2(s);
    case Fact::Temperament2: return GetStallionTemperament2(s);
    case Fact::WeakTraits: return CountStallionWeakTraits(s);
    case Fact::TraitFlag: return GetStallionHeritableFlag(s);
    case Fact::BodyVariant: return GetStallionBodySize(s);
    case Fact::BirthCountry: return GetStallionBirthCountry(s);
    // The factor getters take a pedigree entry, not a stallion index, hence the conversion first.
    // Passing s directly would read some other horse's entry.
    case Fact::OwnShortFactor: return GetPedigreeShortDistFactor(GetStallionPedigree(s));
    case Fact::OwnLongFactor: return GetPedigreeLongDistFactor(GetStallionPedigree(s));
    // Goes through the pedigree and not through Sire(), so the factor is there even when the sire
    // isn't standing at stud and the lists are absent.
    case Fact::SireShortFactor: return GetPedigreeShortDistFactor(GetStallionSire(s));
    case Fact::SireLongFactor: return GetPedigreeLongDistFactor(GetStallionSire(s));
    case Fact::SireFlexibilityFactor: return GetPedigreeFlexibilityFactor(GetStallionSire(s));
    // The dam's pedigree entry too, not the broodmare from Dam(). Only DamPrice needs the mare to
    // be in the broodmare list.
    case Fact::DamShortFactor: return GetPedigreeShortDistFactor(GetStallionDam(s));
    case Fact::DamLongFactor: return GetPedigreeLongDistFactor(GetStallionDam(s));
    // The stallion's own place in the line is part of the count, so 1 and not 0 means that no
    // other stands beside it.
    case Fact::AloneInLine: return GetSireLineStallionCount(0, GetStallionSireLine(s)) == 1;
    // Without an inbreeding list the stallion counts as not inbred, the opposite of a missing sire
    // or dam, which fails its tests. With a list, the entry at the shared list position must be 0.
    case Fact::NotInbred: return !g_RemarkInbreeding || g_RemarkInbreeding[g_RemarkListPos] == 0;
    case Fact::SireFoundedLine: {
        const uint32_t p = Sire();
        // Compares the sire's name with the line's name as text, byte for byte, since no index
        // links the two here. The first half must come first: it keeps the "none" index out of the
        // pedigree lookup. No sire gives 0, so the test fails.
        return p < kStallionNone &&
               std::strcmp(GetPedigreeNameForm(GetStallionPedigree(p), 0), GetStallionSireLineName(s)) == 0;
    }
    case Fact::NotableSire: {
        const uint32_t p = Sire();
        // Either merit is enough: 5 G1 wins with no sons, or 6 sons with no G1 win. Without a sire
        // the result is 0, not kNoValue; Is rejects both.
        return p < kStallionNone && (GetStallionG1Wins(p) >= 5 || GetStallionSiresAtStud(p) >= 6);
    }
    case Fact::DamPrice: {
        const uint32_t m = Dam();
        // A dam that isn't among the broodmares has no price, so DamPriceAbove fails and does not
        // treat her as cheap.
        return m < kBroodmareNone ? GetBroodmarePriceValue(m) : kNoValue;
    }
    // This and the four facts below read the stallion records of the sire and fail together when
    // it isn't at stud.
    case Fact::SireSons: return SireValue(GetStallionSiresAtStud);
    case Fact::SireOffspringG1: return SireValue(GetStallionProgenyG1Wins);
    case Fact::SireStudYears: return SireValue(GetStallionStudYears);
    case Fact::SireG1Wins: return SireValue(GetStallionG1Wins);
    case Fact::SireAge: return SireValue(GetStallionAge);
    }
    // Reached only by a fact without a case. The switch has no default, so compilers that check
    // enum switches can point out the one that was forgotten.
    return kNoValue;
}

// The single place where a value meets its bounds, so all facts share the same inclusive
// comparison and the same handling of missing values.
bool Holds(const Term& t)
{
    const uint32_t v = FactValue(t);
    // kNoValue lies above any 16-bit upper bound and would fail the last comparison anyway; the
    // first one states the rule and keeps it if the bounds are ever widened.
    return v != kNoValue && v >= t.lo && v <= t.hi;
}

// The groups come from the rows themselves, so that the two can never differ.
constexpr std::array<uint16_t, kCareerRemarkRules> MakeGroups()
{
    // The braces set all entries to 0 first, which a constexpr function needs before C++20.
    std::array<uint16_t, kCareerRemarkRules> groups{};
    for (uint32_t i = 0; i < kCareerRemarkRules; ++i) groups[i] = kRules[i].group;
    return groups;
}

}  // namespace

// Built from constants, so the table is ready before any run-time initialisation and other static
// objects may read it. It is indexed by rule number, like the rows: entries 17 and 18 are both 17.
const std::array<uint16_t, kCareerRemarkRules> g_CareerRemarkGroups = MakeGroups();

// Tests one row against the stallion set in the g_Remark globals and returns 1 or 0. It does not
// look at the rows before it, so priority depends on the order in which the caller asks. For a
// best distance of 1200, rule 534 has the one test Sprint, 1200 lies in 0..1200, the result is 1
// and the group is 533.
uint32_t EvaluateRemarkRule(uint32_t rule)
{
    // The number is used as an index just below; one past the table counts as a rule that does not
    // hold.
    if (rule >= kCareerRemarkRules) return 0;
    const Rule& r = kRules[rule];
    // Must come before the loop. A disabled row has no tests, so the loop would stop at once and
    // the row would pass for each stallion.
    if (r.terms[0].fact == Fact::Never) return 0;
    // Rows with all six places filled have no end mark; there the loop ends with the array.
    for (const Term& t : r.terms) {
        if (t.fact == Fact::Never) break;  // the end of the row's tests
        if (!Holds(t)) return 0;
    }
    // Written only on success. After a 0 the variable still holds the group of an earlier rule, so
    // read it only when the result was 1.
    g_RemarkGroup = int32_t(r.group);
    return 1;
}

// Depends on the table alone and needs none of the g_Remark globals. True says that the rule can
// hold, not that it does. The range check comes first so that a number past the table is not used
// as an index.
bool IsRemarkRuleEnabled(uint32_t rule) { return rule < kCareerRemarkRules && kRules[rule].terms[0].fact != Fact::Never; }
