/*
 * Decides which race a horse is sent to by walking ordered lists of steps, each made of a gate, a
 * time window, a scored filter and search flags. The constant tables hold the lists for the
 * categories from kChoiceOlderGraded up, the big-race fallbacks and the overseas groups, and the
 * Get functions pick one by number or return an empty span. RunChoiceSteps works through a list
 * against the shared g_RaceChoice, which has to be filled in beforehand, and stops at the first
 * race found. Order is therefore preference: a loose filter placed too early would hide the steps
 * after it.
 */
#include "race/race_choice_strategies.h"

#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "framework/random.h"

namespace {

using Ctx = RaceChoiceContext;
using enum ChoicePlace;
using enum ChoiceSurface;
using enum ChoiceDeclared;
using enum ChoiceScore;

// ---- Windows, gates, classes ------------------------------------------------------------------------

constexpr ChoiceWindow N{ChoiceWindowKind::kOwn};
// The two numbers stay 0 because RunChoiceSteps works the tail out from the context's start and
// span.
constexpr ChoiceWindow kTailWindow{ChoiceWindowKind::kTail};
// Weeks(2, 1) searches the single week two weeks ahead; Weeks(2, 2) takes in the week after it as
// well. The horse's own start and span play no part.
constexpr ChoiceWindow Weeks(int8_t ahead, int8_t weeks) { return {ChoiceWindowKind::kFixed, ahead, weeks}; }

constexpr ChoiceGate kOpen{true, 0};
constexpr ChoiceGate kShut{false, 0};
// A percent of 0 would mean no draw and so an open gate; a step that must not be tried needs
// kShut.
constexpr ChoiceGate Chance(uint8_t percent) { return {true, percent}; }
constexpr ChoiceGate If(bool open) { return open ? kOpen : kShut; }

ChoiceGate Always(const Ctx&) { return kOpen; }

constexpr uint16_t C(std::initializer_list<uint32_t> classes) { return ChoiceClasses(classes); }
constexpr uint16_t kNotG1 = kAllChoiceClasses & ~ChoiceClasses({10});
// Leaves out class 9 as well as class 10, where kNotG1 takes out class 10 alone.
constexpr uint16_t kUpTo8 = ChoiceClasses({0, 1, 2, 3, 4, 5, 6, 7, 8});

// The class of the last race run (0 without one).
uint32_t LastClass(const Ctx& c) { return c.lastRaceId < kRaceCount ? GetRaceClass(c.lastRaceId) : 0; }

constexpr uint16_t kFirst = kChoiceFirst, kAtClass = kChoiceAtClass, kGraded = kChoiceGraded, kOpenRaces = kChoiceOpen,
                   kNewcomer = kChoiceNewcomer, kHomeCountry = kChoiceHomeCountry, kSpring = kChoiceAmericanSpring,
                   kOpenToo = kChoiceOpenAllowed;

// Steps that score by room differ only in their filter, so the tables state just that; steps with
// another score write out the pair.
constexpr ChoiceScorer Room(ChoiceFilter f) { return {f, kRoom}; }
constexpr ChoiceScorer Oroom(ChoiceFilter f) { return {f, kOverseasRoom}; }

// ---- The categories -------------------------------------------------------------------------------------

const ChoiceStep kTrialRightStep{Always, N, {}, 0, ChoiceStepKind::kTrialRight};

// Two gated steps come first, for class 10 and for class 7. The filters then loosen in turn: local
// races are kept out, then let in, then the surface is ignored. The tail step also changes its
// flags from kGraded to kOpenRaces and takes classes 7 and 8.
const ChoiceStep kOlderGraded[] = {
    {[](const Ctx& c) {
         // Fourth place last time opens the step for type 1 (4 < 5) but not for type 0 (4 < 2
         // fails), while type 2 ignores the result. A lastPlace of 0 passes both limits.
         return If(c.trainerType == 2 || (c.trainerType == 1 && c.lastPlace < 5) || (c.trainerType == 0 && c.lastPlace < 2));
     },
     N, Room({.classes = C({10}), .surface = kSuited, .dist = true}), kGraded},
    {[](const Ctx& c) { return c.trainerType == 1 ? Chance(25) : c.trainerType == 0 ? Chance(50) : kShut; },
     N, Room({.classes = C({7}), .localAbove = true, .surface = kSuited, .dist = true}), kOpenRaces},
    {Always, N, Room({.place = kNotLocal, .surface = kSuited, .dist = true}), kGraded},
    {Always, N, Room({.surface = kSuited, .dist = true}), kGraded},
    {Always, N, Room({.dist = true}), kGraded},
    {Always, kTailWindow, Room({.classes = C({7, 8}), .surface = kSuited, .dist = true}), kFirst | kOpenRaces},
};

// Only the first step looks beyond the open races. If its gate is shut or it finds nothing, the
// class 7 search comes next, then one that drops class, place and surface and keeps just the
// distance.
const ChoiceStep kOlderOpen[] = {
    {[](const Ctx& c) {
         // LastClass gives 0 without a last race, so types 0 and 1 then skip this step whatever
         // lastPlace holds.
         const bool open = LastClass(c) >= 7;
         return If(c.trainerType == 2 || (c.trainerType == 1 && open && c.lastPlace <= 4) ||
                   (c.trainerType == 0 && open && c.lastPlace <= 1));
     },
     N, Room({.classes = kNotG1, .place = kNotLocal, .surface = kSuited, .dist = true}), kGraded},
    {Always, N, Room({.classes = C({7}), .localAbove = true, .surface = kSuited, .dist = true}), kOpenRaces},
    {Always, N, Room({.dist = true}), kOpenRaces},
    {Always, kTailWindow, Room({.classes = C({7}), .localAbove = true, .surface = kSuited, .dist = true}), kFirst | kOpenRaces},
};

// After the gated first step the search stays at kAtClass and widens from home races on a suited
// surface to any place, then to any surface. The tail goes back to home races but leaves the
// surface free.
const ChoiceStep kOlderClass5[] = {
    {[](const Ctx& c) {
         // The bar is one class lower than in kOlderOpen: a type 0 win in class 6 opens the first
         // step here but not there.
         const bool high = LastClass(c) >= 6;
         return If(c.trainerType == 2 || (c.trainerType == 1 && high && c.lastPlace <= 4) ||
                   (c.trainerType == 0 && high && c.lastPlace <= 1));
     },
     N, Room({.place = kLocalOrFillies, .surface = kSuited, .dist = true}), kGraded},
    {Always, N, Room({.place = kHome, .surface = kSuited, .dist = true}), kAtClass},
    {Always, N, Room({.surface = kSuited, .dist = true}), kAtClass},
    {Always, N, Room({.dist = true}), kAtClass},
    {Always, kTailWindow, Room({.place = kHome, .dist = true}), kFirst | kAtClass},
};

// The trial right goes ahead of every search. The age4 filters are tried before the same kind of
// search without them, so a race that needs age4 is preferred when both exist.
const ChoiceStep kFourGraded[] = {
    kTrialRightStep,
    {Always, N, Room({.bigRaceTrials = true}), kGraded},
    {Always, N, Room({.surface = kSuited, .dist = true, .age4 = true}), kGraded},
    {Always, N, Room({.dist = true, .age4 = true}), kGraded},
    {Always, N, Room({.surface = kSuited, .dist = true}), kGraded},
    {Always, kTailWindow, Room({.classes = C({7, 8}), .surface = kSuited, .dist = true}), kFirst | kOpenRaces},
};

// Two steps of kFourOpen use this gate and each draws for itself. When the first yields nothing,
// type 1 has a 75% chance of trying at least one of them (1 - 0.5 * 0.5), and type 0 about 44% (1
// - 0.75 * 0.75).
ChoiceGate FourOpenAimsHigh(const Ctx& c)
{
    return c.trainerType == 2 ? kOpen : c.trainerType == 1 ? Chance(50) : c.trainerType == 0 ? Chance(25) : kShut;
}

// Class 10 and then the wider graded search depend on the draw; with both skipped the list goes on
// with class 7. The age4 condition is held through the surface being dropped and is given up only
// in the last two steps.
const ChoiceStep kFourOpen[] = {
    kTrialRightStep,
    {FourOpenAimsHigh, N, Room({.classes = C({10}), .surface = kSuited, .dist = true, .age4 = true}), kGraded},
    {FourOpenAimsHigh, N, Room({.surface = kSuited, .dist = true, .age4 = true}), kGraded},
    {Always, N, Room({.classes = C({7}), .surface = kSuited, .dist = true, .age4 = true}), kOpenRaces},
    {Always, N, Room({.dist = true, .age4 = true}), kOpenRaces},
    {Always, N, Room({.classes = C({7}), .surface = kSuited, .dist = true}), kOpenRaces},
    {Always, kTailWindow, Room({.classes = C({7}), .dist = true}), kFirst | kOpenRaces},
};

// The two gated steps pull in opposite directions: the first tries for class 7 on a draw, the
// second falls back to local or unnamed home races after a poor result. The ungated steps then
// stay at kAtClass.
const ChoiceStep kFourInWindow[] = {
    kTrialRightStep,
    {[](const Ctx& c) { return c.trainerType == 2 ? Chance(50) : c.trainerType == 1 ? Chance(25) : kShut; },
     N, Room({.classes = C({7}), .surface = kSuited, .dist = true, .age4 = true}), kOpenRaces},
    {[](const Ctx& c) {
         // The limits match those of RanPoorly, but the gate does not match StaysLocalHalfTheTime:
         // type 1 passes without a draw here, and only type 0 is left to chance.
         if (c.trainerType == 1 && c.lastPlace > 4) return kOpen;
         return c.trainerType == 0 && c.lastPlace > 1 ? Chance(50) : kShut;
     },
     N, Room({.place = kLocalOrHomeUnnamed, .surface = kSuited, .dist = true}), kAtClass},
    {Always, N, Room({.place = kHomeNamed, .surface = kSuited, .dist = true}), kAtClass},
    {Always, N, Room({.dist = true}), kAtClass},
    {Always, kTailWindow, Room({.dist = true}), kFirst | kAtClass},
};

// Aiming at the graded races after a good run: G the last race graded, O open or graded.
ChoiceGate ThreeOpenAimsHigh(const Ctx& c, uint32_t g1, uint32_t o1, uint32_t g0, uint32_t o0)
{
    const uint32_t last = LastClass(c), p = c.lastPlace;
    // A last race of class 8 or more sets both flags, so either limit can let it through. The
    // callers give the g limit the higher value, which makes it the one that decides.
    const bool g = last >= 8, o = last >= 7;
    return If(c.trainerType == 2 || (c.trainerType == 1 && ((g && p <= g1) || (o && p <= o1))) ||
              (c.trainerType == 0 && ((g && p <= g0) || (o && p <= o0))));
}
// Third place in a class 8 race opens this for type 1 (3 <= 4), but third in class 7 does not (3
// <= 2 fails). For type 0 the class 7 limit of 0 is met only by a lastPlace of 0.
ChoiceGate ThreeOpenAimsAtG1(const Ctx& c) { return ThreeOpenAimsHigh(c, 4, 2, 1, 0); }
// The limits are looser than for class 10, so a type 1 horse third in class 7 is shut out there
// and still passes here (3 <= 4).
ChoiceGate ThreeOpenAimsAtGraded(const Ctx& c) { return ThreeOpenAimsHigh(c, 7, 4, 4, 1); }

// The three gated steps share the same kind of test, so a horse that passes the strict one also
// passes the looser one after it. An empty filter still leaves the flags in force: Room({}) with
// kGraded and with kOpenRaces are different searches.
const ChoiceStep kThreeOpen[] = {
    {ThreeOpenAimsAtG1, N, Room({.classes = C({10})}), kGraded},
    {ThreeOpenAimsAtGraded, N, Room({.classes = kNotG1, .surface = kSuited, .dist = true}), kGraded},
    {ThreeOpenAimsAtGraded, N, Room({}), kGraded},
    {Always, N, Room({.classes = C({7}), .place = kHomeOrLocal, .surface = kSuited, .dist = true}), kOpenRaces},
    {Always, N, Room({}), kOpenRaces},
    {Always, kTailWindow, Room({}), kFirst | kOpenRaces},
};

// Drawn separately by the first two steps of kThreeClass3: when the first finds nothing, type 2
// has a 75% chance of trying at least one and type 1 about 44%.
ChoiceGate ThreeClass3AimsHigh(const Ctx& c)
{
    return c.trainerType == 2 ? Chance(50) : c.trainerType == 1 ? Chance(25) : kShut;
}
// After a poor run: t = 1 and p at least 5, or t = 0 and p at least 2.
bool RanPoorly(const Ctx& c)
{
    return (c.trainerType == 1 && c.lastPlace >= 5) || (c.trainerType == 0 && c.lastPlace >= 2);
}
// Trainer type 2 does not count as running poorly whatever the place, so the gate stays shut for
// it and no draw is made.
ChoiceGate StaysLocalHalfTheTime(const Ctx& c) { return RanPoorly(c) ? Chance(50) : kShut; }

// A successful draw lets the horse look above its class first, with kOpenRaces in place of
// kAtClass. From the fourth step on nothing is gated, and the last two take any race the flags
// allow.
const ChoiceStep kThreeClass3[] = {
    {ThreeClass3AimsHigh, N, Room({.place = kHomeOrLocal}), kOpenRaces},
    {ThreeClass3AimsHigh, N, Room({.dist = true}), kOpenRaces},
    {StaysLocalHalfTheTime, N, Room({.place = kLocalOrHomeUnnamed, .dist = true}), kAtClass},
    {Always, N, Room({.place = kHome, .surface = kSuited, .dist = true}), kAtClass},
    {Always, N, Room({}), kAtClass},
    {Always, kTailWindow, Room({}), kFirst | kAtClass},
};

// The three tests exclude one another, so steps gated by different weeks are alternatives and
// their relative order in a table does not matter.
ChoiceGate InMeetingWeek0(const Ctx& c) { return If(c.meetingWeek == 0); }
ChoiceGate InMeetingWeek1(const Ctx& c) { return If(c.meetingWeek == 1); }
ChoiceGate InMeetingWeek2(const Ctx& c) { return If(c.meetingWeek == 2); }

constexpr ChoiceFilter kSameKindFewerThan5{.sameKind = true, .declared = kBelowFive};

// In meeting week 0 the search looks two weeks ahead, drops surface and distance, then tries three
// weeks ahead, each time under the kBelowFive limit. Week 1 looks only two weeks ahead, without
// that limit and with another score. In later weeks the first five steps are shut, and the list
// starts at the class 1 races in the horse's own window.
const ChoiceStep kRacedNewcomer[] = {
    {InMeetingWeek0, Weeks(2, 1), {{.surface = kSuited, .dist = true, .sameKind = true, .declared = kBelowFive}, kFewest},
     kNewcomer},
    {InMeetingWeek0, Weeks(2, 1), {kSameKindFewerThan5, kFewest}, kNewcomer},
    {InMeetingWeek0, Weeks(3, 1), {kSameKindFewerThan5, kFewest}, kNewcomer},
    {InMeetingWeek1, Weeks(2, 1), {{.surface = kSuited, .dist = true, .sameKind = true}, kRoomPlusOne}, kNewcomer},
    {InMeetingWeek1, Weeks(2, 1), {{.sameKind = true}, kRoomPlusOne}, kNewcomer},
    {Always, N, Room({.classes = C({1}), .surface = kSuited, .dist = true}), kAtClass},
    {Always, N, Room({.classes = C({1})}), kAtClass},
    {Always, kTailWindow, Room({.classes = C({1})}), kFirst | kAtClass},
};

// There is no step without a filter at the end, so the list can come back empty-handed. The tail
// keeps place and distance but changes the limit on declared runners and the score.
const ChoiceStep kMaiden[] = {
    {Always, N, {{.place = kHomeOrLocal, .dist = true, .declared = kTwoThirds}, kFewestStar}, kAtClass},
    {Always, kTailWindow, {{.place = kHomeOrLocal, .dist = true, .declared = kBelowFive}, kFewest}, kFirst | kAtClass},
};

// After a poor run the first step is tried without a draw and the second half the time; any other
// horse starts at the home races. The later steps drop first the place, then the surface.
const ChoiceStep kOtherChoice[] = {
    {[](const Ctx& c) { return If(RanPoorly(c)); },
     N, Room({.place = kLocalOrHomeUnnamed, .surface = kSuited, .dist = true}), kAtClass},
    {StaysLocalHalfTheTime, N, Room({.place = kLocalOrUnnamed, .dist = true}), kAtClass},
    {Always, N, Room({.place = kHome, .surface = kSuited, .dist = true}), kAtClass},
    {Always, N, Room({.surface = kSuited, .dist = true}), kAtClass},
    {Always, N, Room({.dist = true}), kAtClass},
    {Always, kTailWindow, Room({.dist = true}), kFirst | kAtClass},
};

// Fixed windows only, so the horse's start and span are not used. In weeks 0 and 1 the second step
// adds one more week and drops the kBelowFive limit; week 2 has a single try. From meeting week 3
// on every gate is shut and no race is found.
const ChoiceStep kShortTable[] = {
    {InMeetingWeek0, Weeks(2, 1), {kSameKindFewerThan5, kFewest}, kNewcomer},
    {InMeetingWeek0, Weeks(2, 2), {{.sameKind = true}, kFewest}, kNewcomer},
    {InMeetingWeek1, Weeks(1, 1), {kSameKindFewerThan5, kFewest}, kNewcomer},
    {InMeetingWeek1, Weeks(1, 2), {{.sameKind = true}, kFewest}, kNewcomer},
    {InMeetingWeek2, Weeks(1, 1), {kSameKindFewerThan5, kFewest}, kFirst | kNewcomer},
};

// Indexed by category minus kChoiceOlderGraded, so the entries must stand in the order of the
// category numbers.
const std::span<const ChoiceStep> kCategoryStrategies[] = {
    kOlderGraded, kOlderOpen, kOlderClass5, kFourGraded,    kFourOpen, kFourInWindow,
    kThreeOpen,   kThreeClass3, kRacedNewcomer, kMaiden, kOtherChoice,     kShortTable,
};
// Catches a missing or extra entry when a category is added, but not two entries in the wrong
// order.
static_assert(std::size(kCategoryStrategies) == kChoiceCategories - kChoiceOlderGraded);

// ---- The big-race fallbacks ---------------------------------------------------------------------------------

const ChoiceStep kTurfFallback[] = {
    {Always, N, Room({.classes = C({10}), .surface = kTurf, .dist = true}), kGraded},
    {Always, N, Room({.classes = C({9}), .surface = kTurf, .dist = true}), kGraded},
    {Always, kTailWindow, Room({.classes = C({9, 10}), .surface = kTurf, .dist = true}), kFirst | kGraded},
};
// The third step leaves dirt for class 9 and 10 turf races within the horse's own window, before
// the tail looks for dirt races further off.
const ChoiceStep kDirtFallback[] = {
    {Always, N, Room({.classes = C({10}), .surface = kDirt}), kGraded},
    {Always, N, Room({.surface = kDirt, .dist = true}), kGraded},
    {Always, N, Room({.classes = C({9, 10}), .surface = kTurf, .dist = true}), kGraded},
    {Always, kTailWindow, Room({.surface = kDirt, .dist = true}), kFirst | kGraded},
};
// Moves between flags as well as filters: class 10 turf first, then turf trials under kOpenRaces,
// then graded races on any surface, then class 7. Only the tail gives up age4.
const ChoiceStep kClassicFallback[] = {
    {Always, N, Room({.classes = C({10}), .surface = kTurf, .age4 = true}), kGraded},
    {Always, N, Room({.surface = kTurf, .age4 = true, .trial = true}), kOpenRaces},
    {Always, N, Room({.dist = true, .age4 = true}), kGraded},
    {Always, N, Room({.classes = C({7}), .dist = true, .age4 = true}), kOpenRaces},
    {Always, kTailWindow, Room({.dist = true}), kFirst | kGraded},
};

// ---- The overseas groups --------------------------------------------------------------------------------------

constexpr ChoiceStepKind kAbroad = ChoiceStepKind::kOverseas;

// The first two steps differ only in kHomeCountry, which makes the home country a preference and
// not a condition.
const ChoiceStep kGroup0[] = {
    {Always, N, Oroom({.classes = C({10}), .dist = true}), kHomeCountry, kAbroad},
    {Always, N, Oroom({.classes = C({10}), .dist = true}), 0, kAbroad},
    {Always, N, Oroom({.classes = C({9}), .dist = true}), 0, kAbroad},
    {Always, kTailWindow, Oroom({.classes = C({9, 10}), .dist = true, .declared = kTwoThirds}), kFirst, kAbroad},
};
// Goes down one class at a time from 10 to 8; class 9 is tried with kHomeCountry before it is
// tried without. The tail leaves out class 10.
const ChoiceStep kGroup1[] = {
    {Always, N, Oroom({.classes = C({10}), .dist = true, .declared = kTwoThirds}), 0, kAbroad},
    {Always, N, Oroom({.classes = C({9}), .dist = true, .declared = kTarget}), kHomeCountry, kAbroad},
    {Always, N, Oroom({.classes = C({9}), .dist = true, .declared = kTarget}), 0, kAbroad},
    {Always, N, Oroom({.classes = C({8}), .dist = true, .declared = kTarget}), 0, kAbroad},
    {Always, kTailWindow, Oroom({.classes = kNotG1, .dist = true, .declared = kTwoThirds}), kFirst, kAbroad},
};
// Classes 9 and 10 are tried once, in the own window. Every later step, the tail included, stays
// at class 8 or below and needs kOpenToo.
const ChoiceStep kGroup2[] = {
    {Always, N, Oroom({.classes = C({9, 10}), .dist = true, .declared = kTwoThirds}), 0, kAbroad},
    {Always, N, Oroom({.classes = kUpTo8, .dist = true, .declared = kTarget}), kOpenToo | kHomeCountry, kAbroad},
    {Always, N, Oroom({.classes = kUpTo8, .dist = true, .declared = kTarget}), kOpenToo, kAbroad},
    {Always, kTailWindow, Oroom({.classes = kUpTo8, .dist = true, .declared = kTwoThirds}), kFirst | kOpenToo, kAbroad},
};
// Groups 3 to 5 use kSpring where groups 0 to 2 use kHomeCountry. Here the third step repeats
// classes 9 and 10 together without it.
const ChoiceStep kGroup3[] = {
    {Always, N, Oroom({.classes = C({10}), .dist = true, .declared = kTarget}), kSpring, kAbroad},
    {Always, N, Oroom({.classes = C({9}), .dist = true, .declared = kTarget}), kSpring, kAbroad},
    {Always, N, Oroom({.classes = C({9, 10}), .dist = true, .declared = kTarget}), 0, kAbroad},
    {Always, kTailWindow, Oroom({.classes = C({9, 10}), .dist = true, .declared = kTwoThirds}), kFirst, kAbroad},
};
// The fourth step drops kSpring and at the same time takes in every class but 10.
const ChoiceStep kGroup4[] = {
    {Always, N, Oroom({.classes = C({10}), .dist = true, .declared = kTwoThirds}), kSpring, kAbroad},
    {Always, N, Oroom({.classes = C({9}), .dist = true, .declared = kTarget}), kSpring, kAbroad},
    {Always, N, Oroom({.classes = C({8}), .dist = true, .declared = kTarget}), kSpring, kAbroad},
    {Always, N, Oroom({.classes = kNotG1, .dist = true, .declared = kTarget}), 0, kAbroad},
    {Always, kTailWindow, Oroom({.classes = kNotG1, .dist = true, .declared = kTwoThirds}), kFirst, kAbroad},
};
// Has the same filters as kGroup2, with kSpring in place of kHomeCountry.
const ChoiceStep kGroup5[] = {
    {Always, N, Oroom({.classes = C({9, 10}), .dist = true, .declared = kTwoThirds}), 0, kAbroad},
    {Always, N, Oroom({.classes = kUpTo8, .dist = true, .declared = kTarget}), kOpenToo | kSpring, kAbroad},
    {Always, N, Oroom({.classes = kUpTo8, .dist = true, .declared = kTarget}), kOpenToo, kAbroad},
    {Always, kTailWindow, Oroom({.classes = kUpTo8, .dist = true, .declared = kTwoThirds}), kFirst | kOpenToo, kAbroad},
};
const std::span<const ChoiceStep> kOverseasStrategies[] = {kGroup0, kGroup1, kGroup2, kGroup3, kGroup4, kGroup5};

// The race of a right: one of the entry right kind, 1 ahead for 8 weeks. On a weekday a right
// race of this very week gives none: the horse is not sent to it.
uint16_t FindRightRace(int8_t entryKind, bool weekday)
{
    const ChoiceScorer scorer{{.entryKind = entryKind}, kFound};
    // The window (0, 1) is this week alone. A hit ends the search at once, so a later race of the
    // same kind is not offered instead.
    if (weekday && FindDomesticRace(0, 1, scorer, kFirst) != kRaceCodeNone) return kRaceCodeNone;
    return FindDomesticRace(1, 8, scorer, kFirst);
}

}  // namespace

std::span<const ChoiceStep> GetCategoryStrategy(uint32_t category)
{
    // The lower bound must be tested before the subtraction below, which would wrap for a smaller
    // unsigned category. The empty span makes RunChoiceSteps return kRaceCodeNone without a
    // search.
    if (category < kChoiceOlderGraded || category >= kChoiceCategories) return {};
    return kCategoryStrategies[category - kChoiceOlderGraded];
}

std::span<const ChoiceStep> GetBigRaceFallback(uint32_t category)
{
    // Each test relies on the one before it and on the category numbers running turf, dirt,
    // classic. A category put between them falls into the group of the next higher bound.
    if (category <= kChoiceTurfStayer) return kTurfFallback;
    if (category <= kChoiceDirtRouter) return kDirtFallback;
    if (category <= kChoiceClassicFilly) return kClassicFallback;
    return {};
}

std::span<const ChoiceStep> GetOverseasStrategy(uint32_t group)
{
    return group < std::size(kOverseasStrategies) ? kOverseasStrategies[group] : std::span<const ChoiceStep>{};
}

uint16_t ChooseTrialRightRace()
{
    const uint32_t horse = g_RaceChoice.horse;
    const bool weekday = GetWeekPhase() == 0;
    uint16_t race = kRaceCodeNone;
    // A horse with several rights moves on to the next one when a right yields no race, including
    // when FindRightRace turned it down because of a race this week.
    if (HasTrialRightB(horse)) race = FindRightRace(1, weekday);
    if (race == kRaceCodeNone && HasTrialRightA(horse)) race = FindRightRace(0, weekday);
    // Right C names one fixed race, so there is no search: on a weekday the code is merely refused
    // if the race falls in the current week.
    if (race == kRaceCodeNone && HasTrialRightC(horse) && !(weekday && IsRaceCodeThisWeek(kRightCRace))) race = kRightCRace;
    return race;
}

uint16_t RunChoiceSteps(std::span<const ChoiceStep> steps)
{
    RaceChoiceContext& c = g_RaceChoice;
    for (size_t i = 0; i < steps.size(); ++i) {
        const ChoiceStep& step = steps[i];
        const ChoiceGate gate = step.when(c);
        // A shut gate or a chance of 0 uses no random number, so the count of draws depends on the
        // steps reached. A failed draw skips this step only.
        if (!gate.open || (gate.chance && !RandomChance(gate.chance))) continue;
        int32_t a = step.window.ahead, b = step.window.weeks;
        if (step.window.kind == ChoiceWindowKind::kOwn) a = c.start, b = c.span;
        // With a start of 2 and a span of 6 the own window covers weeks 2 to 7 ahead and the tail
        // begins at 8. The -1 stands for an open end.
        if (step.window.kind == ChoiceWindowKind::kTail) a = c.start + c.span, b = -1;
        uint16_t race = kRaceCodeNone;
        switch (step.kind) {
        case ChoiceStepKind::kDomestic: race = FindDomesticRace(a, b, step.scorer, step.flags); break;
        case ChoiceStepKind::kOverseas: race = FindOverseasRace(a, b, step.scorer, step.flags); break;
        case ChoiceStepKind::kTrialRight: race = ChooseTrialRightRace(); break;
        }
        if (race != kRaceCodeNone) {
            // Set only on success; when no step yields, the field keeps its earlier value, so the
            // returned code has to be checked first.
            c.yieldedStep = uint32_t(i + 1);
            return race;
        }
    }
    return kRaceCodeNone;
}
