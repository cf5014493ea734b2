// The machinery of the next-race choice (next_race.h): the one context a choice fills, the horse's
// category, the searches over the calendar with their filters, eligibility and scores, and the
// least-declared pick. The strategies (race_choice_strategies.h) and the big-race rotations
// (big_race_rotations.h) are made of these.
//
// A choice is not re-entrant: it fills g_RaceChoice at its start and every search and score of
// that choice reads it. Nothing here draws from the random generator except where a rule says
// so: the 50% replacement of an equal best score, and PickLeastDeclaredRace among tied counts.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "race/race_choice_index.h"

// ---- The categories ----------------------------------------------------------------------------

enum RaceChoiceCategory : uint32_t {
    kChoiceTurfMiler = 0,         // older turf champion, maximum distance up to 1600 m
    kChoiceTurfMiddle = 1,        // older turf champion, 1601..2200 m
    kChoiceTurfStayer = 2,        // older turf champion, above 2200 m
    kChoiceDirtSprinter = 3,      // older dirt champion, up to 1800 m
    kChoiceDirtRouter = 4,        // older dirt champion, above 1800 m
    kChoiceClassicColt = 5,       // classic contender, colt
    kChoiceClassicFilly = 6,      // classic contender, filly or gelding
    kChoiceOlderGraded = 7,
    kChoiceOlderOpen = 8,
    kChoiceOlderClass5 = 9,
    kChoiceFourGraded = 10,
    kChoiceFourOpen = 11,
    kChoiceFourInWindow = 12,     // age 4, a middle class in its season window
    kChoiceThreeOpen = 13,
    kChoiceThreeClass3 = 14,
    kChoiceRacedNewcomer = 15,
    kChoiceMaiden = 16,
    kChoiceOther = 17,
    kChoiceShortTable = 18,
    kChoiceCategories = 19,
    kChoiceForeign = kChoiceCategories,  // a foreign-trained horse: its overseas group instead
};

// ---- The context ---------------------------------------------------------------------------------

// The race under examination: the index's record, its code with the age at the race, that age.
struct RaceChoiceCandidate {
    const ChoiceRace* race = nullptr;
    uint16_t code = 0xFFFF;
    uint32_t ageAtRace = 0;
};

struct RaceChoiceContext {
    uint16_t horse = 10000;
    bool isPlayer = false;
    uint16_t managedSlot = 36;
    uint32_t age = 0;
    uint32_t sex = 0;
    bool isColt = false;
    bool isForeignBred = false;
    uint32_t horseClass = 0;
    uint32_t earnings = 0;
    uint16_t lastRace = 0xFFFF, lastRaceId = 0xFFFF;
    uint32_t lastPlace = 18;
    uint32_t condition = 0, trend = 0;
    uint32_t minDistance = 0, maxDistance = 0, bestDistance = 0;
    uint32_t surface = 1;  // 0 turf, 1 both, 2 dirt
    uint16_t trainer = 222;
    uint32_t trainerType = 0, trainerRegion = 0;
    uint32_t country = 0;  // foreign-trained horses only
    int32_t start = 0, span = 0;
    uint32_t category = kChoiceOther;
    bool strict = false;
    uint32_t nowWeek = 0, nowPeriod = 0, nowWeekIndex = 0;

    // Beyond the horse's fields: the soon flag of the choice; the overseas group of a
    // foreign-trained horse (0..5); the week 0..3 within its meeting of a last race of the
    // meeting running now at the horse's age (categories 15 and 18; -1 when there is none); and
    // which strategy step gave the result (1-based, 0 none), for the tests and the benchmarks.
    bool soon = false;
    uint32_t group = 0;
    int32_t meetingWeek = -1;
    uint32_t yieldedStep = 0;

    RaceChoiceCandidate candidate;
};

extern RaceChoiceContext g_RaceChoice;

// ---- Filling the context -------------------------------------------------------------------------

struct ChoiceDistanceRange {
    uint32_t low, high, best;
};
// The distance range of a best distance for a horse of the age and distance tolerance (0..7).
ChoiceDistanceRange ChoiceDistanceRangeOf(uint32_t best, uint32_t age, uint32_t tolerance);
ChoiceDistanceRange GetRaceHorseDistanceRange(uint32_t horse);

// The category of the horse in the context (its horse part filled).
uint32_t ClassifyChoiceHorse();
// The overseas group 0..5 of a foreign-trained horse of the id, age and total prize money, in
// the week of the year.
uint32_t GetForeignChoiceGroup(uint32_t horse, uint32_t age, uint32_t weekOfYear, uint32_t earnings);
// Fill the context for a choice (soon flag 0 or 1); the category.
uint32_t LoadChoiceHorse(uint32_t horse, uint32_t soon);
void LoadForeignChoiceHorse(uint32_t horse);
// Out of form: trend 0 with condition 74 or less, or trend 2 with condition below 60.
bool IsChoiceHorseOutOfForm();

// ---- Filters, eligibility, scores ----------------------------------------------------------------

enum ChoiceFlag : uint32_t {
    kChoiceFirst = 1,            // the first race scoring above 0; sets the strict flag (category 7+)
    kChoiceAtClass = 2,          // eligibility 1 only
    kChoiceGraded = 4,           // graded main races
    kChoiceOpen = 8,             // open races
    kChoiceNewcomer = 16,        // newcomer races
    kChoiceHomeCountry = 64,     // overseas: only races in the trainer's country
    kChoiceAmericanSpring = 128, // overseas: four-year-olds' races in the American spring
    kChoiceOpenAllowed = 256,    // overseas: open (class 7) races too
};

// Where the race is run, as the filters ask it (home = the trainer's home meeting, local =
// meeting kind 2, named = class 3, 5, 6 and above).
enum class ChoicePlace : uint8_t {
    kAnyPlace,
    kHome,
    kNotLocal,
    kHomeOrLocal,
    kLocalOrFillies,
    kLocalOrHomeUnnamed,
    kHomeNamed,
    kLocalOrUnnamed,
};
enum class ChoiceSurface : uint8_t { kAnySurface, kSuited, kTurf, kDirt };
// Declared-count tests: two-thirds (D < 2 x target / 3), target (D < target), fewer than 5.
enum class ChoiceDeclared : uint8_t { kAnyCount, kTwoThirds, kTarget, kBelowFive };

inline constexpr uint16_t kAllChoiceClasses = 0x7FF;
constexpr uint16_t ChoiceClasses(std::initializer_list<uint32_t> classes)
{
    uint16_t mask = 0;
    for (uint32_t c : classes) mask = uint16_t(mask | 1u << c);
    return mask;
}

// A race filter: every test given must hold.
struct ChoiceFilter {
    uint16_t classes = kAllChoiceClasses;  // bit c: race class c passes
    bool localAbove = false;               // a race above class 7 at meeting kind 2 passes too
    ChoicePlace place = ChoicePlace::kAnyPlace;
    ChoiceSurface surface = ChoiceSurface::kAnySurface;
    bool dist = false;                     // IsChoiceDistanceInRange
    bool age4 = false;                     // four-year-olds only
    bool trial = false;                    // a trial race
    bool sameKind = false;                 // the meeting kind of the last race (categories 15, 18)
    bool bigRaceTrials = false;            // RaceId 725 or 975
    int8_t entryKind = -1;                 // the race's entry right kind (GetSpecialEntryClass)
    ChoiceDeclared declared = ChoiceDeclared::kAnyCount;
};

enum class ChoiceScore : uint8_t {
    kRoom,          // ScoreChoiceRoom
    kRoomPlusOne,   // ScoreChoiceRoom + 1
    kFewest,        // 65536 - declared
    kFewestStar,    // 4294967295 - declared
    kOverseasRoom,  // ScoreOverseasRoom
    kFound,         // 1: the first race the filter passes
};

struct ChoiceScorer {
    ChoiceFilter filter;
    ChoiceScore score = ChoiceScore::kRoom;
};

// The candidate made the race of the code (its age field set to the horse's age at the race);
// false when no race is held under the code.
bool SetChoiceCandidate(uint16_t code);
int IsChoiceDistanceInRange();
int IsChoiceSurfaceSuited();
int IsChoiceHomeMeeting();
// 0 not eligible, 1 at the horse's class, 2 above it.
uint32_t IsChoiceEligible();
uint32_t GetChoiceFieldTarget();
uint32_t GetChoiceDeclaredCount();
uint32_t ScoreChoiceRoom();
uint32_t ScoreOverseasRoom();
bool PassesChoiceFilter(const ChoiceFilter& filter);
// The filter, then the score; 0 rejects the candidate.
uint32_t ScoreChoiceCandidate(const ChoiceScorer& scorer);

// ---- Searches ------------------------------------------------------------------------------------

// The weeks from `a` ahead of now for `b` (b = -1, or a window passing 52 weeks ahead: to 51
// weeks ahead); the best race code, 0xFFFF when none.
uint16_t FindDomesticRace(int32_t a, int32_t b, const ChoiceScorer& scorer, uint32_t flags);
uint16_t FindOverseasRace(int32_t a, int32_t b, const ChoiceScorer& scorer, uint32_t flags);
// Of the codes, the one with the fewest declared runners; tied ones drawn among in list order.
uint16_t PickLeastDeclaredRace(std::span<const uint16_t> codes);
