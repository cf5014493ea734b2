/*
 * Answers whether a horse may enter a race, and which big race a horse is sent on to after a
 * trial. IsHorseEligibleForRace is the gate: it turns the race code into a RaceId, then applies
 * age and sex, the foreign-bred qualification, class and, for horses that are not domestic, the
 * race's openness. The class step projects the horse's class to the race date, since a code
 * earlier in the year than today means next year's running. The Choose functions work from fixed
 * tables keyed by RaceId, with a random draw for foreign horses and deterministic rules for
 * foreign-bred domestic ones. Nothing here keeps state of its own; the answers follow the current
 * date, the game year and the horse's record and history.
 */
#include "database/race_eligibility.h"

#include <initializer_list>
#include <iterator>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "framework/random.h"

namespace {

constexpr uint32_t kClassNone = 7;

bool IsOneOf(uint32_t v, std::initializer_list<uint32_t> set)
{
    for (uint32_t s : set)
        if (s == v) return true;
    return false;
}

// The trial lists, one after another in one array; each list a span of it.
constexpr uint16_t kTrialCodes[] = {
    0x2E68, 0x3260, 0x3668,  // spring trials
    0x9A60, 0xA260, 0xA268,  // autumn trials
    0x2660, 0x2E60, 0x3248,  // first colts' classic trials
    0x4640, 0x4A48,          // second colts' classic trials, wins
    0x3E60, 0x4A60,          // and places
    0x9660, 0x9A68,          // third colts' classic trials, wins
    0x3E60, 0x5660,          // and places
    0x2648, 0x2A68, 0x2E40,  // first fillies' classic trials
    0x4260, 0x4660,          // second fillies' classic trials
};
constexpr std::span<const uint16_t> kTrials(kTrialCodes);
// The offsets are counted by hand against kTrialCodes: 3+3+3+2+2+2+2+3+2 = 22 codes. Adding or
// removing a code shifts each later list, so the spans after it must move too.
const std::span<const uint16_t> kSpringTrials = kTrials.subspan(0, 3), kAutumnTrials = kTrials.subspan(3, 3),
                                kFirstColtsTrials = kTrials.subspan(6, 3), kSecondColtsWins = kTrials.subspan(9, 2),
                                kSecondColtsPlaces = kTrials.subspan(11, 2), kThirdColtsWins = kTrials.subspan(13, 2),
                                kThirdColtsPlaces = kTrials.subspan(15, 2), kFirstFilliesTrials = kTrials.subspan(17, 3),
                                kSecondFilliesTrials = kTrials.subspan(20, 2);

// The listed trials the horse won (or finished first or second in) this year, of those already
// run: a race later in the year has no result of this year yet.
bool RanInListThisYear(uint32_t horse, std::span<const uint16_t> codes, uint32_t places)
{
    // The date test comes first, so a race still to be run this year is skipped before its result
    // is looked up. IsHorseInRaceTop takes the last accepted place counted from 0, hence places -
    // 1: 1 accepts the winner, 2 the first two.
    for (uint16_t code : codes)
        if (IsRaceCodeBeforeDate(code, -1) && IsHorseInRaceTop(horse, code, places - 1, 0)) return true;
    return false;
}
bool WonListThisYear(uint32_t horse, std::span<const uint16_t> codes) { return RanInListThisYear(horse, codes, 1); }
bool TopTwoListThisYear(uint32_t horse, std::span<const uint16_t> codes) { return RanInListThisYear(horse, codes, 2); }

// A win of the race as a 3-year-old anywhere in the horse's history (age field 0).
bool WonAtThree(uint32_t horse, uint16_t canonical) { return HasWonRaceInHistory(horse, canonical, -1) != 0; }

// The race's RaceId, 0xFFFF for a code whose slot holds none.
uint16_t RaceOf(uint16_t code) { return IsRaceCodeValid(code) ? RaceCodeToIndex(code) : 0xFFFF; }

}  // namespace

int RaceAllowsAge(uint32_t race, uint32_t age)
{
    // The upper bound matters for the open-ended conditions: a 9-year-old would otherwise pass "4
    // or more" and "5 or more".
    if (age < 3 || age > 8) return 0;
    switch (GetRaceAgeCondition(race)) {
    case 0: return age == 3;
    case 1: return age == 4;
    case 2: return age >= 4;
    default: return age >= 5;
    }
}

int RaceAllowsSex(uint32_t race, uint32_t sex)
{
    switch (GetRaceSexCondition(race)) {
    case 0: return 1;
    case 1: return sex == 0;
    default: return sex == 1;
    }
}

// Starts from the stored class and applies the changes due by the race date, which depend on the
// age at that date, the week of the year and the class earnings. Nothing is written back to the
// horse.
uint32_t GetHorseClassAtRaceDate(uint32_t horse, uint32_t kind, uint32_t period, uint32_t week)
{
    // A horse aged 4 today, asked about a date already past this year, is judged as a 5-year-old.
    const bool nextYear = IsBeforeCurrentDate(period, week);
    const uint32_t age = GetRaceHorseAge(horse) + (nextYear ? 1 : 0);
    // Week of the year, 0..51: period 8 week 3 gives 35.
    const uint32_t r = period * 4 + week;
    // Equal c and d mean that the race falls in today's period or, on the local circuit, in
    // today's meeting block. That is what lets a raced newcomer keep class 1.
    uint32_t c = period, d = GetCurrentPeriod();
    if (kind == kRaceKindLocal) {
        c = GetLocalMeetingBlock(period, week);
        d = GetLocalMeetingBlock(GetCurrentPeriod(), GetCurrentWeek());
    }
    const uint32_t e = GetRaceHorseClass(horse), m = GetRaceHorseClassEarnings(horse);
    // The none code reads as kind 5 (field 3, number 15), so it never matches one of the domestic
    // kinds 0..2.
    const bool lastOfKind = GetRaceCodeKind(uint16_t(GetRaceHorseLastRace(horse))) == kind;
    switch (age) {
    case 3:
        // A raced newcomer stays one only within the current period or block and at the kind of
        // its last race; otherwise it counts as a maiden.
        if (e == 1) return c != d ? 2 : lastOfKind ? 1 : 2;
        // From week 35 an open 3-year-old with earnings of 500 or less drops to class 3.
        if (e == 6 && r >= 35 && m <= 500) return 3;
        return e;
    case 4:
        switch (e) {
        // The newcomer class ends for 4-year-olds after week 12 (period 3 week 0); from week 13
        // they are maidens.
        case 0: return r < 13 ? 0 : 2;
        // The last-race test applies to detailed domestic horses only; for the others the same
        // period or block is enough to stay in class 1.
        case 1: return c != d || (IsDetailedDomesticHorseId(horse) && !lastOfKind) ? 2 : 1;
        case 2: return r < 47 ? 2 : 3;
        case 6:
            // Open 4-year-olds are regraded in two steps. Earnings of 900 or less give class 4
            // from week 20; 901 to 1600 give class 5 from week 24. With 1200 the horse is still
            // open in week 22 and in class 5 in week 24; with 1700 it stays open.
            if (r >= 20 && m <= 900) return 4;
            return r < 24 || m > 1600 ? 6 : 5;
        default: return e;
        }
    case 5: {
        // A maiden that is 4 today and turns 5 by the race date counts as class 3, in line with
        // the step that 4-year-olds take at week 47.
        const uint32_t stored = e == 2 && nextYear ? 3 : e;
        if (r < 28) return stored;
        // From week 28 the earnings decide, whatever the stored class: an open horse with 1500 is
        // open in week 27 and in class 4 in week 28. Only above 3200 does the stored class stand.
        if (m <= 1000) return 3;
        if (m <= 1800) return 4;
        if (m <= 3200) return 5;
        return stored;
    }
    case 6: case 7: case 8: return e;
    default: return kClassNone;
    }
}

uint32_t CheckRaceClassEligibility(uint32_t horse, uint16_t code, uint32_t newcomer)
{
    const uint16_t race = RaceOf(code);
    if (race >= kRaceCount || horse >= kRaceHorseNone) return 0;
    const uint32_t f = GetRaceHorseClassLevel(race);
    // Only domestic horses have their class projected to the race date; the rest are judged by the
    // class they hold now.
    const uint32_t g = IsDomesticHorseId(horse) ? GetHorseClassAtRaceDate(horse, GetRaceCodeKind(code), GetRaceCodePeriod(code),
                                                                        GetRaceCodeWeek(code))
                                                : GetRaceHorseClass(horse);
    // These three tests repeat those of RaceClassFit, so that most clear cases are settled before
    // earnings and grade are looked up. Change both places together.
    if (g >= kClassNone) return 0;
    if (g <= 1 && (f == 0 || (newcomer && f == 2))) return 1;
    if (f < g) return 0;
    return RaceClassFit(f, g, newcomer,
                        IsDomesticHorseId(horse) && GetRaceHorseClassEarnings(horse) == 0 && IsRaceGraded(race));
}

uint32_t RaceClassFit(uint32_t f, uint32_t g, uint32_t newcomer, bool unearnedInGraded)
{
    if (g >= kClassNone) return 0;
    // Must come before the f < g test, or a raced newcomer (g 1) would be refused a newcomer race
    // (f 0). For a newcomer in a maiden race (g 0, f 2) the flag makes the answer 1; without it
    // the last line gives 2.
    if (g <= 1 && (f == 0 || (newcomer && f == 2))) return 1;
    // Level 3 for a class 4 horse gives 0, level 5 for a class 3 horse gives 2.
    if (f < g || unearnedInGraded) return 0;
    return f == g ? 1 : 2;
}

int IsForeignBredQualifiedForPairedRace(uint16_t code, uint32_t horse)
{
    if (!IsDetailedDomesticHorseId(horse)) return 0;
    const uint16_t c = ClearRaceCodeAge(code);
    if (!IsPairedOlderRace(c)) return 0;
    // Tested before the date, so an older GI winner also qualifies for next year's running, while
    // trial wins of this year do not carry over.
    if (IsRaceHorseOlderG1Winner(horse)) return 1;
    if (IsRaceCodeBeforeDate(code, -1)) return 0;
    // IsPairedOlderRace has already narrowed c to the pair, so anything but 0x4668 takes the
    // autumn list.
    return WonListThisYear(horse, c == 0x4668 ? kSpringTrials : kAutumnTrials);
}

int IsForeignBredQualifiedForClassic(uint16_t code, uint32_t horse)
{
    if (!IsDetailedDomesticHorseId(horse)) return 0;
    // Once the race's date has passed, the code means next year's running and this year's trials
    // no longer count. The WonAtThree alternatives below are not tied to this flag and hold either
    // way.
    const bool past = IsRaceCodeBeforeDate(code, -1);
    switch (ClearRaceCodeAge(code)) {
    case 0x3E60: return (!past && WonListThisYear(horse, kFirstColtsTrials)) || WonAtThree(horse, 0xC660);
    case 0x5660:
        return (!past && (WonListThisYear(horse, kSecondColtsWins) || TopTwoListThisYear(horse, kSecondColtsPlaces))) ||
               WonAtThree(horse, 0xC660);
    case 0xAA68: return !past && (WonListThisYear(horse, kThirdColtsWins) || TopTwoListThisYear(horse, kThirdColtsPlaces));
    case 0x3A68:
        if (GetGameYear() == 0) return 0;
        return (!past && WonListThisYear(horse, kFirstFilliesTrials)) || WonAtThree(horse, 0xC268);
    case 0x5260:
        // A third way in, from game year 1: first or second in 0x3A68 this year. That race must
        // itself have been run, or there is no result of this year to read.
        return (!past && WonListThisYear(horse, kSecondFilliesTrials)) || WonAtThree(horse, 0xC268) ||
               (GetGameYear() >= 1 && !past && IsRaceCodeBeforeDate(0x3A68, -1) && IsRaceTopTwo(horse, 0x3A68, 0));
    default: return 0;
    }
}

int PassesSelectedEntrantRule(uint16_t code, uint32_t horse)
{
    const uint16_t race = RaceOf(code);
    if (race >= kRaceCount || GetSpecialEntryClass(race) != 3) return 1;
    // Signed, because for a race in week 0 or 1 the window starts below zero, and an unsigned
    // subtraction would wrap.
    const int32_t raceWeek = int32_t(GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code));
    const int32_t now = int32_t(GetCurrentWeekIndex());
    // For a race in week 46 the rule binds in weeks 44, 45 and 46; in week 43 or 47 anyone passes.
    if (now < raceWeek - 2 || now > raceWeek) return 1;
    return IsSelectedEntrant(horse);
}

uint32_t IsHorseEligibleForRace(uint16_t code, uint32_t horse, uint32_t thisWeek)
{
    const uint16_t race = RaceOf(code);
    if (horse >= kRaceHorseNone || race >= kRaceCount) return 0;
    if (!thisWeek && IsRaceCodeThisWeek(code)) return 0;
    const uint32_t age = GetRaceHorseAge(horse) + (IsRaceCodeBeforeNow(code) ? 1 : 0);
    if (!RaceAllowsAge(race, age) || !RaceAllowsSex(race, GetRaceHorseSex(horse))) return 0;

    // Outside overseas and mixed races a foreign-bred domestic horse needs a designated race and a
    // qualification for it; any other race leaves qualified at 0.
    if (IsForeignBredDomesticHorse(horse) && !IsRaceCodeOverseas(code) && !IsRaceMixed(race)) {
        const uint16_t c = ClearRaceCodeAge(code);
        const int qualified = IsPairedOlderRace(c)  ? IsForeignBredQualifiedForPairedRace(code, horse)
                              : IsClassicRace(c)    ? IsForeignBredQualifiedForClassic(code, horse)
                                                    : 0;
        if (!qualified) return 0;
    }

    // Kept as the result: the tests that follow can turn it into 0 but never change 1 into 2 or
    // back.
    const uint32_t r = CheckRaceClassEligibility(horse, code, 1);
    if (r == 0) return 0;
    // Domestic horses are finished here; openness below concerns only regional and foreign ones.
    if (IsDomesticHorseId(horse)) return PassesSelectedEntrantRule(code, horse) ? r : 0;

    const bool regionalHorse = IsLocalTrackHorseId(horse);
    // Openness is not consulted for these races. A regional horse may run regional races but not
    // overseas ones, and of the remaining horses those with ids from 9350 up are refused.
    if (IsRaceCodeNonCentral(code)) {
        if (regionalHorse) return IsRaceCodeRegional(code) ? r : 0;
        return horse >= 9350 ? 0 : r;
    }
    // Central graded dirt races take regional horses whatever their openness.
    if (regionalHorse && IsRaceGraded(race) && IsRaceDirt(race)) return r;
    if (race == 907) return r;
    // Openness 1 "国際" admits foreign horses, 3 "指定" regional ones; 2 "外国・地方招待" and
    // 4 "国際・指定" both.
    const uint32_t openness = GetRaceOpenness(race);
    if (regionalHorse) return IsOneOf(openness, {2, 3, 4}) ? r : 0;
    return IsOneOf(openness, {1, 2, 4}) ? r : 0;
}

uint32_t GetSpecialEntryClass(uint32_t race)
{
    if (IsOneOf(race, {654, 751, 1009})) return 0;
    if (IsOneOf(race, {643, 742, 975})) return 1;
    if (race == 725) return 2;
    if (IsOneOf(race, {828, 1123})) return 3;
    return 5;
}

int IsRaceChartPlacedA(uint32_t race) { return race == 1379 || (race >= 1489 && race <= 1491); }
int IsRaceChartPlacedB(uint32_t race) { return race == 1380; }
int IsRaceAlternateScene(uint32_t race) { return IsOneOf(race, {153, 1224, 1228, 1229, 1231, 1233, 1281, 1493, 2203}); }

namespace {

// What a foreign-bred domestic horse needs to go on from a race: a place (0 won, 1 first or
// second), or a win of the race a year ago, or an older GI win; a game year above 0; being a colt;
// or a first or second place in a colts' classic this year.
struct ForeignBredRule {
    NextBigRace race;
    // Compared as place < places with the place counted from 0, so 1 asks for a win and 2 for
    // first or second.
    uint8_t places;
    uint16_t wonLastYear;  // 0: none
    // year1 and colt are conditions that must hold; olderG1 and colts are alternatives to the
    // place, as is wonLastYear.
    bool olderG1, year1, colt, colts;
};

// The search stops at the first row for a race, so a RaceId may appear only once.
constexpr ForeignBredRule kForeignBredRules[] = {
    {{572, 0x3A68}, 1, 0xC268, false, true, false, false},  {{596, 0x3A68}, 1, 0xC268, false, true, false, false},
    {{601, 0x3A68}, 1, 0xC268, false, true, false, false},  {{577, 0x3E60}, 1, 0xC660, false, false, false, false},
    {{608, 0x3E60}, 1, 0xC660, false, false, false, false}, {{624, 0x3E60}, 1, 0xC660, false, false, false, false},
    {{611, 0x4668}, 1, 0, true, false, false, false},       {{621, 0x4668}, 1, 0, true, false, false, false},
    {{634, 0x4668}, 1, 0, true, false, false, false},       {{643, 0x5260}, 2, 0xC268, false, true, false, false},
    {{654, 0x5660}, 2, 0xC660, false, false, true, false},  {{677, 0x5260}, 1, 0xC268, false, false, false, false},
    {{704, 0x5260}, 1, 0xC268, false, false, false, false}, {{696, 0x5660}, 1, 0xC660, false, false, true, false},
    {{960, 0x5660}, 1, 0xC660, false, false, true, false},  {{725, 0x5660}, 2, 0xC660, false, false, true, false},
    {{907, 0xAE60}, 1, 0, true, false, false, false},       {{940, 0xAE60}, 1, 0, true, false, false, false},
    {{944, 0xAE60}, 1, 0, true, false, false, false},       {{910, 0xAA68}, 1, 0, false, false, true, true},
    {{915, 0xAA68}, 1, 0, false, false, true, true},
};
constexpr NextBigRace kForeignPairs[] = {{714, 0x5A60}, {739, 0x6668}, {1108, 0xBA68}};
// The pairs and the rules' races joined into one table for GetCentralNextBigRaces. A new rule
// needs its line here too; the assert below compares only the counts, so it does not notice an
// index written twice in place of another.
constexpr NextBigRace kCentralNextBigRaces[] = {
    kForeignPairs[0], kForeignPairs[1], kForeignPairs[2],
    kForeignBredRules[0].race, kForeignBredRules[1].race, kForeignBredRules[2].race, kForeignBredRules[3].race,
    kForeignBredRules[4].race, kForeignBredRules[5].race, kForeignBredRules[6].race, kForeignBredRules[7].race,
    kForeignBredRules[8].race, kForeignBredRules[9].race, kForeignBredRules[10].race, kForeignBredRules[11].race,
    kForeignBredRules[12].race, kForeignBredRules[13].race, kForeignBredRules[14].race, kForeignBredRules[15].race,
    kForeignBredRules[16].race, kForeignBredRules[17].race, kForeignBredRules[18].race, kForeignBredRules[19].race,
    kForeignBredRules[20].race,
};
static_assert(std::size(kCentralNextBigRaces) == std::size(kForeignPairs) + std::size(kForeignBredRules));
// These codes have kind field 3 and numbers below 15, so they name overseas races: 0x4C98 is
// period 4, week 3, American, number 2.
constexpr NextBigRace kOverseasNextBigRaces[] = {{253, 0x4C98}, {267, 0x5818}, {75, 0x5838}, {74, 0x58F8},
                                                 {85, 0x6D38},  {86, 0x64B8},  {12, 0x59B8}, {11, 0x5538}};

uint16_t LookUp(std::span<const NextBigRace> table, uint32_t race)
{
    for (const NextBigRace& n : table)
        if (n.race == race) return n.next;
    return kRaceCodeNone;
}

// The chance of going on falls by 5 percent a place: 95 for the winner, 10 for the last of 18.
bool DrawsOnFromPlace(uint32_t place) { return RandomChance(place < 19 ? 100 - 5 * (place + 1) : 0) != 0; }

bool FollowsRule(const ForeignBredRule& rule, uint32_t horse, uint32_t place)
{
    // The two refusals come first, so that no good place or past win can override them. After them
    // one match is enough: in the row for 643 a second place passes, while a third needs last
    // year's win of 0xC268.
    if (rule.year1 && GetGameYear() == 0) return false;
    if (rule.colt && GetRaceHorseSex(horse) != 0) return false;
    if (place < rule.places) return true;
    if (rule.wonLastYear && IsRaceWinner(horse, rule.wonLastYear, 1)) return true;
    if (rule.olderG1 && IsRaceHorseOlderG1Winner(horse)) return true;
    return rule.colts && (IsRaceTopTwo(horse, 0x3E60, 0) || IsRaceTopTwo(horse, 0x5660, 0));
}

}  // namespace

std::span<const uint16_t> GetQualificationTrialCodes() { return kTrials; }
std::span<const NextBigRace> GetCentralNextBigRaces() { return kCentralNextBigRaces; }
std::span<const NextBigRace> GetOverseasNextBigRaces() { return kOverseasNextBigRaces; }

uint16_t ChooseForeignNextBigRace(uint32_t race, uint32_t horse, uint32_t place)
{
    // The draw is made before the table is searched, so it is used up even for a race without an
    // entry; swapping the two would change the sequence of random numbers. Other horses never
    // reach the draw.
    if (IsForeignHorseId(horse) && DrawsOnFromPlace(place)) return LookUp(kForeignPairs, race);
    if (!IsForeignBredDomesticHorse(horse)) return kRaceCodeNone;
    for (const ForeignBredRule& rule : kForeignBredRules)
        if (rule.race.race == race) return FollowsRule(rule, horse, place) ? rule.race.next : kRaceCodeNone;
    return kRaceCodeNone;
}

uint16_t ChooseOverseasNextBigRace(uint32_t race, uint32_t place)
{
    // Drawn before the lookup here as well, whether or not the race is in the table.
    if (!DrawsOnFromPlace(place)) return kRaceCodeNone;
    return LookUp(kOverseasNextBigRaces, race);
}
