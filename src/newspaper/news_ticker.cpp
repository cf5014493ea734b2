// The home screen's news ticker.
#include "newspaper/news_ticker.h"

#include <algorithm>

#include "database/big_races.h"
#include "database/calendar.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/utility.h"
#include "newspaper/race_coverage_lists.h"
#include "newspaper/win_milestone.h"
#include "ui/message_engine.h"

namespace {

constexpr uint32_t kTickerPlayer = 56, kTickerDetailedOwners = 58;
constexpr uint32_t kTickerNoHorse = 10000;
// AddTickerLine enforces this limit, so the caller's array needs room for nine lines.
constexpr uint32_t kTickerLines = 9;

// This year's winner of the race, once it has been run; 10000 before.
uint32_t TickerWinnerThisYear(uint16_t code)
{
    if (!IsRaceCodeBeforeWeek(code, -1)) return kTickerNoHorse;
    return GetResultHorse(code, 0, 0);
}

// The range test matters: a race not yet run also gives 10000, and without the test a missing
// horse would count as its winner.
bool TickerWon(uint32_t horse, uint16_t code) { return horse < kTickerNoHorse && TickerWinnerThisYear(code) == horse; }

// The conditions' line for a race no table names: the rows in order, first match.
int32_t TickerConditionLine(uint32_t race, int32_t first)
{
    // Five ids in a row from first are used: 32028 to 32032 for results and 32057 to 32061 for
    // previews. The order of the tests counts, since a trial that fits neither of the first two
    // rows can still match the G2 or turf row.
    const bool fillies = GetRaceSexCondition(race) == 2;
    const bool trial = GetRaceTrialTarget(race) != 0;
    const uint32_t age = GetRaceAgeCondition(race);
    if (fillies && trial) return first;
    if (age == 1 && !fillies && trial) return first + 1;
    if ((age == 2 || age == 3) && IsRaceG2(race)) return first + 2;
    if (IsRaceTurf(race)) return first + 3;
    return first + 4;
}

// The horse that won both races this year and is entered in the race this week; 10000 when none.
bool TickerDoubleWinnerEntered(uint16_t race, uint16_t a, uint16_t b)
{
    const uint32_t w = TickerWinnerThisYear(a);
    // Two races not yet run would both give 10000 and look like one double winner, so that value
    // is refused before the comparison.
    if (w >= kTickerNoHorse || TickerWinnerThisYear(b) != w) return false;
    uint16_t entries[kCoveredMaxEntries];
    const uint32_t n = RankRaceEntries(race, entries);
    return std::find(entries, entries + n, uint16_t(w)) != entries + n;
}

void AddTickerLine(char (*lines)[kNewsLineSize], int32_t& n, MessageId id)
{
    // Lines beyond the ninth are dropped silently, so the order of the calls in BuildNewsTicker
    // decides what is lost when the ticker is full.
    if (n >= int32_t(kTickerLines)) return;
    // The text as it stands: a "%" in a name is not a conversion.
    StrCopyN(lines[n], GetMessageText(id), kNewsLineSize - 1);
    ++n;
}

}  // namespace

// The winner is read with 0 years back, so the code must belong to a race of this year. Races with
// a number in the table get their own line, and some vary it by what the winner won earlier: race
// 742 gives 32004 if the horse also took 0x3A68, otherwise 32005.
int32_t SelectTickerResultLine(uint16_t code)
{
    const uint32_t race = RaceCodeToIndex(code);
    const uint32_t w = GetResultHorse(code, 0, 0);
    switch (race) {
    case 1082: return 32001;
    case 1095: return 32002;
    case 643: return 32003;
    case 742: return TickerWon(w, 0x3A68) ? 32004 : 32005;
    case 975:
        // The crown is tested before the earlier wins, so 32007 is left for a winner of one or
        // both of those races who does not hold it.
        if (w < kTickerNoHorse && GetFilliesTripleCrownWinner() == w) return 32006;
        return TickerWon(w, 0x3A68) || TickerWon(w, 0x5260) ? 32007 : 32008;
    case 654: return 32009;
    case 751: return TickerWon(w, 0x3E60) ? 32010 : 32011;
    case 1009:
        if (w < kTickerNoHorse && GetTripleCrownWinner() == w) return 32012;
        return TickerWon(w, 0x3E60) || TickerWon(w, 0x5660) ? 32013 : 32014;
    case 735: return 32015;
    case 1108: return 32016;
    case 762: return 32017;
    case 1043: return 32018;
    case 690: return 32019;
    case 990: return 32020;
    case 828: return 32021;
    case 1123: return 32022;
    case 1059: return 32023;
    case 2010: return 32024;
    case 1026: return 32025;
    case 1590: return 32026;
    case 725: return 32027;
    default: return TickerConditionLine(race, 32028);
    }
}

// With no winner yet, races 975 and 1009 look at the entries instead: the special line needs one
// horse that won both earlier races and is entered now.
int32_t SelectTickerPreviewLine(uint16_t code)
{
    const uint32_t race = RaceCodeToIndex(code);
    switch (race) {
    case 1082: return 32034;
    case 1095: return 32035;
    case 643: return 32036;
    case 742: return 32037;
    case 975: return TickerDoubleWinnerEntered(code, 0x3A68, 0x5260) ? 32038 : 32039;
    case 654: return 32040;
    case 751: return 32041;
    case 1009: return TickerDoubleWinnerEntered(code, 0x3E60, 0x5660) ? 32042 : 32043;
    case 735: return 32044;
    case 1108: return 32045;
    case 762: return 32046;
    case 1043: return 32047;
    case 690: return 32048;
    case 990: return 32049;
    case 828: return 32050;
    case 1123: return 32051;
    case 1059: return 32052;
    case 2010: return 32053;
    case 1026: return 32054;
    case 1590: return 32055;
    case 725: return 32056;
    default: return TickerConditionLine(race, 32057);
    }
}

int HasYoungHorsePreview(uint32_t n)
{
    // Both ends count, so 9 and 22 give 1 while 8 and 23 give 0.
    if (n >= 9 && n <= 22) return 1;
    switch (n) {
    case 5: case 24: case 28: case 29: case 32: case 33: case 36: case 37: case 40: case 41: case 44: case 45: case 48:
    case 49:
        return 1;
    default: return 0;
    }
}

// Lines are added in order of importance, because whatever comes after the ninth is lost. Each
// subject or number is set just before the line that uses it, as the message engine keeps only
// what was set last.
int32_t BuildNewsTicker(char (*lines)[kNewsLineSize])
{
    int32_t n = 0;
    // The first week gets three fixed lines and returns. That also keeps it away from the lookups
    // below, which read this year's results although last week would lie in the previous year.
    if (GetCurrentMonth() == 0 && GetCurrentWeekOfMonth() == 0) {
        for (MessageId id : {32068, 32069, 32070}) AddTickerLine(lines, n, id);
        return n;
    }
    AddTickerLine(lines, n, 32000);
    uint16_t top[kCoveredTopRaces];
    const uint32_t results = ListLastWeekTopRaces(top);
    for (uint32_t i = 0; i < results; ++i) {
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(top[i]), 0);
        g_MessageEngine.SetRaceHorseSubject(GetResultHorse(top[i], 0, 0), 0);
        AddTickerLine(lines, n, SelectTickerResultLine(top[i]));
    }
    // The count is tested first because top[0] is filled only when there are results.
    if (results > 0 && IsRaceG1(RaceCodeToIndex(top[0]))) {
        const uint32_t owner = GetRaceHorseOwner(GetResultHorse(top[0], 0, 0));
        if (owner < kTickerDetailedOwners) {
            // The race is set again, since the loop above left the engine on the last race listed.
            g_MessageEngine.SetRaceSubject(RaceCodeToIndex(top[0]), 0);
            g_MessageEngine.SetOwnerSubject(owner, 0);
            g_MessageEngine.SetNumber(GetOwnerG1Wins(owner), 0);
            AddTickerLine(lines, n, 32033);
        }
    }
    uint16_t week[kCoveredWeekRaces];
    const uint32_t previews = ListWeekCoveredRaces(week);
    for (uint32_t i = 0; i < previews; ++i) {
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(week[i]), 0);
        AddTickerLine(lines, n, SelectTickerPreviewLine(week[i]));
    }
    const uint32_t w = GetCurrentWeekIndex();
    g_MessageEngine.SetNumber(w + 1, 0);
    AddTickerLine(lines, n, 32062);
    // The week index counts from 0 and the preview table from 1, so index 8 asks for 9 and gets
    // the line.
    if (HasYoungHorsePreview(w + 1)) {
        g_MessageEngine.SetNumber(w + 1, 0);
        AddTickerLine(lines, n, 32063);
    }
    // An owner's milestone takes precedence, and a jockey is looked up only when no owner has one.
    // The player, owner 56, gets a line that needs no owner set.
    const uint32_t owner = FindMilestoneOwner();
    if (owner < kOwnerNone) {
        g_MessageEngine.SetNumber(GetMilestoneOwnerCount(owner), 0);
        if (owner == kTickerPlayer) {
            AddTickerLine(lines, n, 32064);
        } else {
            g_MessageEngine.SetOwnerSubject(owner, 0);
            AddTickerLine(lines, n, 32065);
        }
    } else if (const uint32_t jockey = FindMilestoneJockey(); jockey < kJockeyNone) {
        g_MessageEngine.SetJockeySubject(jockey, 0);
        g_MessageEngine.SetNumber(GetMilestoneJockeyCount(jockey), 0);
        AddTickerLine(lines, n, 32066);
    }
    return n;
}
