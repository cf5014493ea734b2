/*
 * Chooses a title for a horse entering the hall of fame by testing a fixed table of rules in order
 * and taking the first that holds and is not yet used. BuildHorseTitleRecord gathers the horse's
 * traits and walks its starts from the latest back to the first, filling counters and a bit for
 * each listed G1 race won. MarkUsedHorseTitles then adds the titles already given and the
 * record-holder flags, and only after both steps can the rules be asked. A few rules walk the
 * history again because they depend on the order of starts. The walk also writes into the hall of
 * fame slot (crown, career entries and place counts), so choosing a title is not a read-only act.
 */
#include "year_end/horse_titles.h"

#include <cstring>
#include <memory>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/hall_of_fame.h"
#include "database/japan_records.h"
#include "database/jockeys.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/sire_line_stats.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "framework/utility.h"

namespace {

// Bit n of each word is the race at index n; bits past the table are the pair marks.
constexpr uint16_t kCentralMarkRaces[] = {1590, 735, 643, 654, 690, 725, 742, 751, 762, 828, 1108, 975, 1009, 990,
                                          1026, 1043, 2010, 1059, 1082, 1095, 1123, 1214, 1224, 1493, 1235, 1237, 1243};
// A race's place in its table is its bit number, so inserting or reordering entries shifts the
// marks. Both tables have to stay free of each other's races, as the central one is searched
// first.
constexpr uint16_t kOverseasMarkRaces[] = {153, 93,  109, 36,   117,  74,   113,  1347, 144, 137, 253, 267, 284,
                                           395, 396, 398, 397,  2009, 399,  1304, 1303, 1379, 52, 1380};
// The central table fills bits 0 to 26 and the overseas one bits 0 to 23, so these marks start
// right behind them. A race added to a table needs them moved up.
constexpr uint32_t kCentralBit1108Pair = 27, kCentralBit690Pair = 28;
constexpr uint32_t kOverseasBit52Pair = 24, kOverseasBit93Triple = 25;
// This table and the next have six races each, and the rules pass that 6 to CountMarks by hand.
constexpr uint16_t kRegionalG1Races[] = {1214, 1224, 1493, 1235, 1237, 1243};
constexpr uint16_t kOverseasCrownRaces[] = {395, 396, 398, 397, 2009, 399};
constexpr uint32_t kG1Class = 10;
// Popularity counts from 0 for the favourite, so 11 is the twelfth choice or worse.
constexpr uint32_t kOutsiderRank = 11;
constexpr int32_t kFast751Time = 1453, kBigMarginTenths = 13;
constexpr int32_t kComebackWeeks = 40;
// Ids at or above these limits count as none, which is why the tests use >= and not equality.
constexpr uint32_t kNoSire = 450, kNoDam = 2310, kNoJockey = 400, kNoTrainer = 222;

// The index of a race in a table, or -1 when it is not there; hence the signed result.
int MarkBit(const uint16_t* races, uint32_t count, uint32_t race)
{
    for (uint32_t i = 0; i < count; ++i)
        if (races[i] == race) return int(i);
    return -1;
}

// The walk's view of the start after the one being counted (the later in time).
struct LaterStart {
    // The defaults stand for no later start: the place is not a win, so the latest start can form
    // no pair, and code is read only when g1Win is set.
    uint32_t place = kResultPlaces;
    uint32_t jockey = kNoJockey;
    uint16_t code = 0xFFFF;
    bool graded = false, older = false, g1Win = false;
};

// Runs of neighbouring wins, counted in pairs: three wins in a row give 2. Index 0 takes all wins,
// 1 graded ones and 2 those at age 5 and over. Close ends a run and keeps the longest.
struct PairCounts {
    uint32_t count[3] = {}, best[3] = {};
    void Close(uint32_t k)
    {
        if (count[k] > best[k]) best[k] = count[k];
        count[k] = 0;
    }
};

// The year test lets callers ask for k + 1 without leaving the stored years.
bool Winner(const HorseTitleRecord& r, uint16_t code, uint32_t yearsAgo)
{
    return yearsAgo < kResultYears && IsRaceWinner(r.horse, code, yearsAgo);
}

// Records a G1 win in the mark words and looks up the companion wins that some rules need. The
// mark is set before the switch, so the checks inside already see it.
void MarkWin(HorseTitleRecord& r, uint16_t code, uint32_t race, uint32_t popularity, uint32_t k)
{
    const int c = MarkBit(kCentralMarkRaces, std::size(kCentralMarkRaces), race);
    if (c >= 0) {
        r.centralMarks |= 1u << c;
        switch (race) {
        case 690:
            ++r.winsOf690;
            // Both wins have to fall in the same year k.
            if (Winner(r, 0xAE60, k)) r.centralMarks |= 1u << kCentralBit690Pair;
            // The crown needs 690 and 1009 in either order. Each case looks for the other's mark,
            // so whichever win the walk meets second sets it.
            if (HasTitleMark(r, 1009)) SetHallOfFameCrown(uint32_t(r.slot), 1);
            break;
        case 1009:
            if (HasTitleMark(r, 690)) SetHallOfFameCrown(uint32_t(r.slot), 1);
            break;
        case 751: {
            const int32_t time = GetResultTime(code, 0, k);
            // A negative time is passed over; 1453 itself still counts as fast.
            if (time >= 0 && time <= kFast751Time) r.fast751 = 1;
            break;
        }
        case 828: ++r.winsOf828; break;
        case 1108:
            // Years count backwards, so k + 1 is the year before this win.
            if (Winner(r, 0x9E60, k + 1)) r.centralMarks |= 1u << kCentralBit1108Pair;
            break;
        case 1123: ++r.winsOf1123; break;
        case 1224: ++r.winsOf1224; break;
        default: break;
        }
        return;
    }
    const int o = MarkBit(kOverseasMarkRaces, std::size(kOverseasMarkRaces), race);
    // A G1 race in neither table leaves no mark; it is still in the counters of CountStart.
    if (o < 0) return;
    r.overseasMarks |= 1u << o;
    switch (race) {
    case 153:
        ++r.winsOf153;
        if (popularity >= kOutsiderRank) r.outsider153 = 1;
        break;
    case 52:
        ++r.winsOf52;
        if (popularity >= kOutsiderRank) r.outsider52 = 1;
        // The companion win is looked for one year earlier, while race 93 below asks for both of
        // its companions in the same year.
        if (Winner(r, 0x9DB8, k + 1)) r.overseasMarks |= 1u << kOverseasBit52Pair;
        break;
    case 93:
        if (Winner(r, 0x7438, k) && Winner(r, 0x9DB8, k)) r.overseasMarks |= 1u << kOverseasBit93Triple;
        break;
    case 253:
    case 267:
    case 284: {
        const int32_t first = GetResultTime(code, 0, k), second = GetResultTime(code, 1, k);
        // Both times have to be present, or no margin is taken. Times of 1450 and 1463 differ by
        // 13 and just qualify.
        if (first >= 0 && second >= 0 && second - first >= kBigMarginTenths) r.bigMargin = 1;
        break;
    }
    default: break;
    }
}

// Adds one start to the counters in three stages: every start, then the place, then wins only.
// Conditions are added as 0 or 1.
void CountStart(HorseTitleRecord& r, uint16_t code, uint32_t place, uint32_t k, uint32_t popularity)
{
    uint16_t race;
    uint32_t month, weekOfMonth;
    GetRaceCodeIndexMonthWeek(code, &race, &month, &weekOfMonth);
    const uint32_t age = GetRaceCodeAge(code);
    const bool turf = IsRaceTurf(race), graded = IsRaceGraded(race), g1 = GetRaceClass(race) == kG1Class;
    const uint32_t distance = GetRaceDistanceIndex(race);
    // Going 0 is good; every other going counts as off.
    const bool good = GetResultGoing(code, k) == 0;
    // Months 0 and 6 belong to both halves and to neither season, so the halves overlap. Month 3
    // is first half and spring, month 6 is both halves and no season.
    const bool firstHalf = month <= 6, secondHalf = month == 0 || month >= 6;
    const bool spring = month >= 1 && month <= 5, autumn = month >= 7 && month <= 11;

    // The start.
    ++r.races;
    r.racesAt3 += age == 3, r.racesAt4 += age == 4, r.racesAt5 += age == 5;
    (turf ? r.turfRaces : r.dirtRaces) += 1;
    r.shortTurfRaces += turf && distance <= 4;
    if (distance == 7) ++r.mileRaces, r.mileGradedRaces += graded;
    (good ? r.goodRaces : r.offRaces) += 1;
    r.firstHalfRaces += firstHalf, r.secondHalfRaces += secondHalf;
    r.springRaces += spring, r.autumnRaces += autumn;
    r.gradedRaces += graded, r.g1Races += g1;
    r.startsIn153 += race == 153, r.startsIn52 += race == 52;

    // The place.
    if (graded && popularity == 0) ++r.gradedFavouriteRaces, r.gradedFavouriteWins += place == 0;
    // Places count from 0, so 1 is second and 2 is third; a win passes through the chain without
    // touching it.
    if (place == 1) ++r.seconds, r.secondsIn1059 += race == 1059;
    else if (place == 2) ++r.thirds;
    else if (place != 0) ++r.unplaced;
    // Everything below is for wins, and after the g1 test for G1 wins.
    if (place != 0) return;

    // The win.
    ++r.wins;
    r.winsAt3 += age == 3, r.winsAt4 += age == 4, r.winsAt5 += age == 5;
    (turf ? r.turfWins : r.dirtWins) += 1;
    r.overseasWins += IsRaceOverseas(race) != 0;
    r.shortTurfWins += turf && distance <= 4;
    r.mileWins += distance == 7;
    if (good) ++r.goodWins, r.goodGradedWins += graded;
    else ++r.offWins, r.offGradedWins += graded;
    r.firstHalfWins += firstHalf, r.secondHalfWins += secondHalf;
    r.springWins += spring, r.autumnWins += autumn;
    if (!g1) return;
    ++r.g1Wins;
    if (age == 3) ++r.g1WinsAt3;
    else r.g1WinsAt4 += age == 4, ++r.g1WinsFrom4;
    (turf ? r.turfG1Wins : r.dirtG1Wins) += 1;
    if (turf) {
        // Distance indexes, not metres, and the bands overlap: index 18 counts as long and as
        // classic. Indexes 8 to 12 and 16 fall into none of the four.
        r.longTurfG1Wins += distance >= 18;
        r.classicTurfG1Wins += distance >= 17 && distance <= 18;
        r.middleTurfG1Wins += distance >= 13 && distance <= 15;
        r.mileTurfG1Wins += distance >= 4 && distance <= 7;
    }
    // These two take turf and dirt alike, and every sprint win is also a short one.
    r.sprintG1Wins += distance <= 2;
    r.shortG1Wins += distance <= 13;
    const uint32_t track = GetRaceCodeTrack(code);
    if (IsRaceCentral(race)) {
        ++r.centralG1Wins;
        r.centralG1WinsTrack4 += track == 4, r.centralG1WinsTrack0 += track == 0;
    } else if (IsRaceOverseas(race)) {
        // Overseas wins are split by track number into two groups; a track outside both ranges is
        // in neither.
        if (track >= 10 && track <= 28) ++r.overseasG1WinsA;
        else if (track >= 29 && track <= 50) ++r.overseasG1WinsB;
    }
    // Reached for G1 wins only, so a listed race whose class is not kG1Class sets no mark and adds
    // to none of the per-race win counts.
    MarkWin(r, code, race, popularity, k);
    // Set when at least one G1 was won as one of the first three favourites.
    if (popularity <= 2) r.favouredG1Win = 1;
}

// Swaps the stored entries from both ends inward. For n = 5 it swaps 0 with 4 and 1 with 3 and
// leaves the middle one; for 0 or 1 it does nothing.
void ReverseCareerEntries(uint32_t slot, uint32_t n)
{
    uint8_t* base = GetHallOfFameRecord(slot) + kHallOfFameCareerOffset;
    uint8_t swap[kHallOfFameCareerEntrySize];
    for (uint32_t i = 0, j = n; i + 1 < j; ++i) {
        --j;
        std::memcpy(swap, base + i * kHallOfFameCareerEntrySize, kHallOfFameCareerEntrySize);
        std::memcpy(base + i * kHallOfFameCareerEntrySize, base + j * kHallOfFameCareerEntrySize,
                    kHallOfFameCareerEntrySize);
        std::memcpy(base + j * kHallOfFameCareerEntrySize, swap, kHallOfFameCareerEntrySize);
    }
}

// Fills the record's career part and the hall slot from one pass over the starts, the latest
// first. r.horse and r.slot have to be set already, since MarkWin uses both.
void WalkCareer(HorseTitleRecord& r)
{
    const uint32_t slot = uint32_t(r.slot);
    // MarkWin only ever sets the crown, so a value left in the slot has to be cleared first.
    SetHallOfFameCrown(slot, 0);
    LaterStart later;
    PairCounts pairs;
    bool first = true;
    uint32_t entry = 0;
    r.oneJockey = 1;
    WalkHorseHistory(r.horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
        // Ending here keeps what the later starts have already added.
        if (place >= kResultPlaces) return 1;  // a damaged chain: the result does not hold the horse
        const uint32_t jockey = GetResultJockey(code, place, k);
        const uint32_t popularity = GetResultPopularity(code, place, k);
        // The first start met is the last of the career. Its jockey is also put into later, so
        // that the comparison below does not take it for a change of jockey.
        if (first) later.jockey = r.lastJockey = jockey, first = false;
        CountStart(r, code, place, k, popularity);

        const uint16_t race = RaceCodeToIndex(code);
        const bool graded = IsRaceGraded(race), older = GetRaceCodeAge(code) >= 5;
        // Compares this start with the one after it in time. Two wins extend the plain run; the
        // graded and older runs need both starts to qualify, so an ungraded win ends the graded
        // run but not the plain one.
        if (place == 0 && later.place == 0) {
            ++pairs.count[0];
            if (graded && later.graded) ++pairs.count[1];
            else pairs.Close(1);
            if (older && later.older) ++pairs.count[2];
            else pairs.Close(2);
        } else {
            for (uint32_t s = 0; s < 3; ++s) pairs.Close(s);
        }
        if (jockey != later.jockey) r.oneJockey = 0;
        // Later is the next start in time, so this marks a G1 win at least 40 weeks after the
        // start before it.
        if (later.g1Win && RaceCodeWeekSpan(code, later.code) >= kComebackWeeks) r.comebackG1 = 1;

        // Entries are stored in walking order, latest first, and turned round after the walk.
        StoreCareerEntry(slot, entry++, place, k, code, jockey, popularity);
        later = {place, jockey, code, graded, older, place == 0 && GetRaceClass(race) == kG1Class};
        return 0;
    });
    // A run that reaches back to the first start is still open when the walk ends and would
    // otherwise be lost.
    for (uint32_t s = 0; s < 3; ++s) pairs.Close(s);
    r.winStreak = pairs.best[0], r.gradedWinStreak = pairs.best[1], r.olderWinStreak = pairs.best[2];
    if (first) r.oneJockey = 1;
    ReverseCareerEntries(slot, entry);
    // The slot's place counts are capped at 255; the record keeps the full numbers.
    const auto byte = [](uint32_t v) { return v < 255 ? v : 255; };
    SetHallOfFameField(slot, HallOfFameField::Wins, byte(r.wins));
    SetHallOfFameField(slot, HallOfFameField::Seconds, byte(r.seconds));
    SetHallOfFameField(slot, HallOfFameField::Thirds, byte(r.thirds));
    SetHallOfFameField(slot, HallOfFameField::Others, byte(r.unplaced));
}

// ---- The counted tests ----------------------------------------------------------------------------------

uint32_t CountMarks(const HorseTitleRecord& r, const uint16_t* races, uint32_t n)
{
    // Each won race adds 1. n must not exceed the length of the table passed in.
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i) count += HasTitleMark(r, races[i]);
    return count;
}

// Leaves out the horse's own slot, so that it cannot be found as its own relative.
bool OtherHallSlot(const HorseTitleRecord& r, uint32_t s)
{
    return s != uint32_t(r.slot) && IsHallOfFameSlotUsed(s);
}

// The first other slot 1..29 bearing the sire's name; 30 without.
uint32_t SireHallSlot(const HorseTitleRecord& r)
{
    // Without a usable sire or a name there is nothing to compare; the hall entries are matched by
    // name, not by id.
    if (GetRaceHorseSire(r.horse) >= kNoSire || r.sireName[0] == 0) return kHallOfFameNone;
    for (uint32_t s = 1; s < kHallOfFameCount; ++s)
        if (OtherHallSlot(r, s) && std::strcmp(GetHallOfFameHorseName(s), r.sireName) == 0) return s;
    return kHallOfFameNone;
}
bool SireInHallWithTitle(const HorseTitleRecord& r, uint32_t title)
{
    // Only the first slot with the sire's name is looked at; a second entry of that name with the
    // wanted title is not found.
    const uint32_t s = SireHallSlot(r);
    return s < kHallOfFameCount && GetHallOfFameTitleIndex(s) == title;
}
// Looks for another hall horse of the given sex with the same dam's name; rules 45 and 46 pass the
// horse's own sex.
bool SameDamInHall(const HorseTitleRecord& r, uint32_t sex)
{
    if (GetRaceHorseDam(r.horse) >= kNoDam || r.damName[0] == 0) return false;
    for (uint32_t s = 1; s < kHallOfFameCount; ++s)
        if (OtherHallSlot(r, s) && GetHallOfFameSex(s) == sex && std::strcmp(GetHallOfFameDamName(s), r.damName) == 0)
            return true;
    return false;
}
bool SireCrownInHall(const HorseTitleRecord& r)
{
    if (GetRaceHorseSire(r.horse) >= kNoSire || r.sireName[0] == 0) return false;
    // Starts at slot 0, while the two searches above start at 1.
    for (uint32_t s = 0; s < kHallOfFameCount; ++s)
        if (OtherHallSlot(r, s) && IsHallOfFameCrown(s) && std::strcmp(GetHallOfFameHorseName(s), r.sireName) == 0)
            return true;
    return false;
}

// The number of the twelve skills the jockey has; the id has to be checked by the caller.
uint32_t JockeySkills(uint32_t jockey)
{
    uint32_t n = 0;
    for (uint32_t k = 0; k < 12; ++k) n += HasJockeySkill(jockey, k);
    return n;
}
// The last start's jockey of the other sex than the horse (a gelding never).
bool JockeyOfOtherSex(const HorseTitleRecord& r)
{
    const uint32_t j = r.lastJockey;
    // This test also protects the rules that go on to ask for the jockey's age and skills, as it
    // stands before them in their conditions.
    if (j >= kNoJockey) return false;
    const bool female = IsJockeyFemale(j) != 0;
    return (r.sex == 1 && !female) || (r.sex == 0 && female);
}

// May return an id that is no stallion, so rules compare it with kNoSire before asking for
// stallion data.
uint32_t Sire(const HorseTitleRecord& r) { return GetRaceHorseSire(r.horse); }
// Does not check the sire itself; rules 42 and 84 do so earlier in their conditions, and that
// order has to stay.
bool SireLineLacksJapaneseStallion(const HorseTitleRecord& r)
{
    return GetSireLineStallionCount(0, GetStallionSireLine(Sire(r))) == 0;
}

// Goes by the marks, so it means won as a G1 at least once, in any year and any order.
bool Won(const HorseTitleRecord& r, std::initializer_list<uint32_t> races)
{
    for (uint32_t race : races)
        if (!HasTitleMark(r, race)) return false;
    return true;
}
bool WonAny(const HorseTitleRecord& r, std::initializer_list<uint32_t> races)
{
    for (uint32_t race : races)
        if (HasTitleMark(r, race)) return true;
    return false;
}
// Both ends are included.
bool In(uint32_t v, uint32_t lo, uint32_t hi) { return v >= lo && v <= hi; }
// Reads a bit by number, which is the way to the pair marks, since HasTitleMark knows only races.
bool Central(const HorseTitleRecord& r, uint32_t bit) { return (r.centralMarks >> bit) & 1; }
bool Overseas(const HorseTitleRecord& r, uint32_t bit) { return (r.overseasMarks >> bit) & 1; }
// Also true for no starts and no wins, so a rule needs a minimum number of starts beside it.
bool AllWon(uint32_t races, uint32_t wins) { return wins == races; }
bool TripleEurope(const HorseTitleRecord& r) { return Won(r, {253, 267, 284}); }
bool ClassicTriple(const HorseTitleRecord& r) { return Won(r, {654, 751, 1009}); }
// The season specialists of rules 36 to 39: ten or more starts in the season, all won, and ten or
// more in the opposite half of the year, none won. As month 6 belongs to both halves, a win in it
// rules out either form. Ten spring wins and ten second-half defeats in 20 starts give a rate of
// 500, under the limit of 700.
bool SpringAutumn(const HorseTitleRecord& r, bool male, bool spring)
{
    const uint32_t sex = male ? 0 : 1;
    if (r.sex != sex || TitleWinRate(r) > 700) return false;
    return spring ? r.springRaces >= 10 && AllWon(r.springRaces, r.springWins) && r.secondHalfRaces >= 10 &&
                        r.secondHalfWins == 0
                  : r.autumnRaces >= 10 && AllWon(r.autumnRaces, r.autumnWins) && r.firstHalfRaces >= 10 &&
                        r.firstHalfWins == 0;
}

using TitleRule = bool (*)(const HorseTitleRecord&);

// The index is the title's number and also its priority, since the first rule that holds wins.
// Strict rules therefore stand before looser ones of the same kind, as 28 before 29, and moving an
// entry changes both its title and its rank. Rules 91 to 93 are the same test: used titles are
// skipped, so up to three unbeaten horses can each get one. A rule reads only the finished record
// and the database, and must check ids before it uses them.
const TitleRule kTitleRules[kHorseTitleCount] = {
    /*0*/ [](const HorseTitleRecord& r) { return Won(r, {284, 267}) && r.coat == 2 && TitlePlacingRate(r) == 1000 && r.seconds < 2 && r.races >= 20; },
    [](const HorseTitleRecord& r) { return Overseas(r, kOverseasBit52Pair) && r.races >= 15 && TitleWinRate(r) == 1000 && r.bodyWeight <= 440; },
    [](const HorseTitleRecord& r) { return Overseas(r, kOverseasBit52Pair) && r.races >= 10 && TitlePlacingRate(r) == 1000 && r.seconds < 2 && SireInHallWithTitle(r, 1); },
    [](const HorseTitleRecord& r) { return Won(r, {284, 267}) && In(r.coat, 6, 8) && TitlePlacingRate(r) == 1000 && r.seconds < 2 && r.races >= 20; },
    [](const HorseTitleRecord& r) { return r.overseasG1WinsA >= 7 && Won(r, {153, 395}) && r.winStreak >= 14; },
    /*5*/ [](const HorseTitleRecord& r) { return Won(r, {52, 93, 109}) && TitlePlacingRate(r) == 1000 && r.seconds < 2 && In(r.races, 8, 10); },
    [](const HorseTitleRecord& r) { return r.races >= 17 && TitleWinRate(r) >= 800 && TitleTestT1(r); },
    [](const HorseTitleRecord& r) { return Won(r, {284, 395}) && r.races >= 10 && TitleWinRate(r) >= 700 && SireInHallWithTitle(r, 6); },
    [](const HorseTitleRecord& r) { return TripleEurope(r) && r.races >= 25 && TitleWinRate(r) >= 700 && r.overseasG1WinsA >= 9 && r.olderWinStreak >= 6; },
    [](const HorseTitleRecord& r) { return Won(r, {52, 117, 74, 113}) && r.races >= 10 && TitleWinRate(r) >= 800 && r.flexibility == 3 && r.guts <= 1; },
    /*10*/ [](const HorseTitleRecord& r) { return Won(r, {93, 109, 117}) && r.races <= 8 && TitleWinRate(r) >= 800 && SireInHallWithTitle(r, 9); },
    [](const HorseTitleRecord& r) { return Won(r, {1347, 396, 1059, 113, 144, 137}) && r.races >= 20 && In(r.flexibility, 2, 3); },
    [](const HorseTitleRecord& r) { return Won(r, {1304}) && r.g1WinsAt3 >= 4 && r.g1WinsFrom4 == 0; },
    [](const HorseTitleRecord& r) { return Central(r, kCentralBit1108Pair) && r.shortTurfRaces >= 6 && AllWon(r.shortTurfRaces, r.shortTurfWins) && r.sprintRecordHolder; },
    [](const HorseTitleRecord& r) { return Overseas(r, kOverseasBit93Triple) && r.races <= 6 && TitleWinRate(r) == 1000; },
    /*15*/ [](const HorseTitleRecord& r) { return ClassicTriple(r) && r.races <= 6 && TitleWinRate(r) == 1000; },
    [](const HorseTitleRecord& r) { return TripleEurope(r) && r.races >= 20 && TitlePlacingRate(r) >= 800 && r.bigMargin; },
    [](const HorseTitleRecord& r) { return Won(r, {690, 1123, 828, 1009}) && r.recordHolder && GetRaceHorseQuirk1(r.horse) == 1; },
    [](const HorseTitleRecord& r) { return Won(r, {1095}) && r.g1Wins == r.winsOf1123 + r.winsOf828 + 1 && TitleCountT5(r) >= 2; },
    [](const HorseTitleRecord& r) {
        // Either set of three races will do. The parents' ids are checked before their wins are
        // read; the sire's win may be one of three races, the dam's has to be 1308.
        if (!ClassicTriple(r) && !Won(r, {643, 742, 975})) return false;
        const uint32_t sire = Sire(r), dam = GetRaceHorseDam(r.horse);
        if (sire >= kNoSire || dam >= kNoDam) return false;
        const uint32_t win = GetStallionBigWin(sire, 0);
        return (win == 1307 || win == 1309 || win == 1310) && GetBroodmareBestWin(dam) == 1308;
    },
    /*20*/ [](const HorseTitleRecord& r) { return ClassicTriple(r) && r.sex == 1; },
    [](const HorseTitleRecord& r) {
        // A mixed set: at least one race from each of the two series and one from each of the
        // three pairs. Wins in 643, 751 and 1009 qualify; 654, 751 and 1009 alone fail the first
        // condition.
        return WonAny(r, {643, 742, 975}) && WonAny(r, {654, 751, 1009}) && WonAny(r, {643, 654}) && WonAny(r, {742, 751}) &&
               WonAny(r, {975, 1009});
    },
    [](const HorseTitleRecord& r) { return r.races >= 50 && TitlePlacingRate(r) >= 700; },
    [](const HorseTitleRecord& r) { return Won(r, {654, 751, 1059, 1123}) && r.comebackG1; },
    [](const HorseTitleRecord& r) { return TitleTestT2(r); },
    /*25*/ [](const HorseTitleRecord& r) { return Won(r, {1043}) && r.flexibility == 3 && r.recordHolder && r.coat == 3; },
    [](const HorseTitleRecord& r) { return Won(r, {1043, 762, 1108, 36}) && r.g1Wins >= 5 && r.gradedWinStreak >= 7 && r.recordHolder; },
    [](const HorseTitleRecord& r) { return r.coat == 9 && r.sex == 0 && r.g1Wins >= 7; },
    [](const HorseTitleRecord& r) { return r.coat == 9 && r.sex == 1 && r.g1Wins >= 5; },
    [](const HorseTitleRecord& r) { return r.coat == 9 && r.sex == 1; },
    /*30*/ [](const HorseTitleRecord& r) { return r.coat == 9 && r.sex == 0 && r.g1Wins >= 5; },
    [](const HorseTitleRecord& r) { return r.coat == 9 && r.sex == 0; },
    [](const HorseTitleRecord& r) {
        // The other-sex test comes before the age, G1 and skill lookups because it rejects a
        // missing jockey. Rule 33 below drops the race and G1-win conditions but asks for six
        // skills where this one asks for four.
        const uint32_t j = r.lastJockey;
        return Won(r, {1009, 990, 690}) && r.oneJockey && JockeyOfOtherSex(r) && GetJockeyAge(j) <= 25 &&
               GetJockeyG1Wins(j) <= 5 && JockeySkills(j) >= 4;
    },
    [](const HorseTitleRecord& r) {
        const uint32_t j = r.lastJockey;
        return r.oneJockey && JockeyOfOtherSex(r) && GetJockeyAge(j) <= 28 && JockeySkills(j) >= 6;
    },
    [](const HorseTitleRecord& r) { return r.sex == 0 && r.buildGrade == 0 && r.turfRaces >= 20 && r.goodRaces >= 10 && AllWon(r.goodRaces, r.goodWins) && r.offGradedWins == 0; },
    /*35*/ [](const HorseTitleRecord& r) { return r.turfRaces >= 20 && r.buildGrade == 3 && r.offRaces >= 8 && AllWon(r.offRaces, r.offWins) && r.goodGradedWins == 0; },
    [](const HorseTitleRecord& r) { return SpringAutumn(r, true, true); },
    [](const HorseTitleRecord& r) { return SpringAutumn(r, true, false); },
    [](const HorseTitleRecord& r) { return SpringAutumn(r, false, true); },
    [](const HorseTitleRecord& r) { return SpringAutumn(r, false, false); },
    /*40*/ [](const HorseTitleRecord& r) { return TitleTestT3(r); },
    [](const HorseTitleRecord& r) { return WonAny(r, {690, 990}) && Won(r, {1123}) && !r.favouredG1Win && r.gradedFavouriteRaces >= 3 && r.gradedFavouriteWins == 0; },
    [](const HorseTitleRecord& r) {
        // The id test stands before the stallion lookups in the chain, and the sire's local stud
        // years have to equal the horse's age exactly.
        const uint32_t sire = Sire(r);
        return Won(r, {654, 751}) && sire < kNoSire && GetStallionStudStatus(sire) != 0 &&
               GetStallionLocalStudYears(sire) == r.age && SireLineLacksJapaneseStallion(r);
    },
    [](const HorseTitleRecord& r) { return r.sex == 1 && r.racesAt3 >= 4 && AllWon(r.racesAt3, r.winsAt3) && r.racesAt4 >= 4 && r.winsAt4 == 0 && r.winsAt5 >= 4 && r.bodyWeight <= 440; },
    [](const HorseTitleRecord& r) { return Won(r, {1095, 654, 751, 1009, 1123}) && r.coat == 1 && GetRaceHorseGearColour3(r.horse) != 0 && r.flexibility == 3; },
    /*45*/ [](const HorseTitleRecord& r) { return r.sex == 1 && SameDamInHall(r, 1); },
    [](const HorseTitleRecord& r) { return r.sex == 0 && SameDamInHall(r, 0); },
    [](const HorseTitleRecord& r) { return TitleTestT6(r); },
    [](const HorseTitleRecord& r) { return r.birthCountry != 0 && Won(r, {1095}) && In(r.races, 8, 12) && AllWon(r.races, r.wins) && r.recordHolder && !HasTitleMark(r, 751) && r.overseasWins == 0; },
    [](const HorseTitleRecord& r) { return Won(r, {828, 1123}) && In(r.coat, 6, 8) && r.races >= 20 && r.g1Wins == r.winsOf1123 + r.winsOf828; },
    /*50*/ [](const HorseTitleRecord& r) { return Won(r, {690, 1009}) && SireCrownInHall(r); },
    [](const HorseTitleRecord& r) { return Won(r, {654, 751, 1009, 1059, 1123, 690}) && r.g1Wins >= 7 && r.sex == 0 && r.coat == 0; },
    [](const HorseTitleRecord& r) { return r.age == 4 && Won(r, {1095, 751}) && !HasTitleMark(r, 654) && r.coat == 1 && r.fast751 && r.temperament == 0 && r.guts == 3 && r.flexibility <= 1; },
    [](const HorseTitleRecord& r) { return Won(r, {762, 1043}) && AllWon(r.mileRaces, r.mileWins) && r.mileGradedRaces >= 5 && r.guts <= 1 && r.flexibility == 3 && TitleWinRate(r) <= 800 && r.growthType >= 2; },
    [](const HorseTitleRecord& r) { return Won(r, {751}) && r.health == 0 && r.guts <= 1 && r.flexibility == 3 && r.races <= 9 && TitleTestT4(r); },
    /*55*/ [](const HorseTitleRecord& r) { return Won(r, {654, 751, 1009, 1123}) && WonAny(r, {690, 990}) && r.coat == 0 && TitlePlacingRate(r) == 1000 && TitleWinRate(r) >= 800 && r.races <= 20 && r.sex == 0; },
    [](const HorseTitleRecord& r) { return Won(r, {1009, 690, 828}) && r.g1WinsAt3 + r.g1WinsAt4 == 1 && r.growthType == 3 && r.growthTrait == 3 && r.distanceCode >= 8 && TitlePlacingRate(r) >= 800 && r.sex == 0 && In(r.coat, 6, 8); },
    [](const HorseTitleRecord& r) { return r.flexibility >= 2 && r.guts >= 2 && r.temperament2 >= 2 && r.speed >= 70 && r.turfRaces >= 15 && TitlePlacingRate(r) >= 800 && r.unplaced == 0; },
    [](const HorseTitleRecord& r) { return In(r.coat, 6, 8) && r.turfG1Wins >= 3 && In(r.flexibility, 2, 3) && r.guts <= 1 && Sire(r) < kNoSire && In(GetStallionCoatColour(Sire(r)), 6, 8); },
    [](const HorseTitleRecord& r) { return r.guts == 3 && r.temperament2 >= 2 && r.bodyWeight <= 440 && r.temperament == 0; },
    /*60*/ [](const HorseTitleRecord& r) { return r.sex == 1 && Won(r, {1590}) && CountMarks(r, kRegionalG1Races, 6) >= 3 && r.startsIn153 >= 1 && !HasTitleMark(r, 153) && TitleRate(r.dirtWins, r.dirtRaces) >= TitleRate(r.turfWins, r.turfRaces); },
    [](const HorseTitleRecord& r) { return Overseas(r, kOverseasBit93Triple) && r.coat == 0 && TitlePlacingRate(r) == 1000 && r.races >= 15; },
    [](const HorseTitleRecord& r) { return Won(r, {1095, 654, 751}) && r.flexibility <= 2 && r.guts == 3 && TitlePlacingRate(r) == 1000 && r.seconds < 2 && r.races <= 10 && r.coat == 2 && r.health == 3 && GetTrainerPolicy(GetRaceHorseTrainer(r.horse)) == 6; },
    [](const HorseTitleRecord& r) { return Won(r, {762, 990}) && r.distanceCode <= 4 && Sire(r) < kNoSire && GetStallionDistanceCode(Sire(r)) <= 3; },
    [](const HorseTitleRecord& r) { return Won(r, {1059}) && r.sex == 1 && r.guts == 3 && r.flexibility <= 1 && r.temperament == 0; },
    /*65*/ [](const HorseTitleRecord& r) { return Won(r, {1123}) && WonAny(r, {690, 990}) && r.sex == 1 && r.coat == 1 && r.bodyWeight <= 430; },
    [](const HorseTitleRecord& r) { return Won(r, {654, 751, 1009, 990}) && r.flexibility == 3 && r.guts <= 1 && r.coat == 1 && r.sex == 0; },
    [](const HorseTitleRecord& r) { return Won(r, {643, 742, 975}) && r.coat == 4 && TitleWinRate(r) >= 800; },
    [](const HorseTitleRecord& r) { return In(r.coat, 6, 8) && r.winsOf1123 == 2 && Won(r, {762, 1043}) && TitlePlacingRate(r) >= 900 && r.races >= 30 && r.sex == 0; },
    [](const HorseTitleRecord& r) { return Won(r, {654, 1123, 828}) && r.coat == 0 && r.guts >= 2 && r.flexibility >= 1 && r.sex == 0; },
    /*70*/ [](const HorseTitleRecord& r) { return Won(r, {1123}) && WonAny(r, {690, 990}) && r.guts >= 1 && r.flexibility >= 2 && r.coat == 2 && r.sex == 0; },
    [](const HorseTitleRecord& r) { return r.races == 10 && r.wins == 10 && Won(r, {751}) && r.sex == 0; },
    [](const HorseTitleRecord& r) { return Won(r, {643, 742}) && !HasTitleMark(r, 975) && r.guts == 3 && r.flexibility <= 2 && r.coat == 5 && r.bodyWeight >= 490; },
    [](const HorseTitleRecord& r) { return WonAny(r, {690, 1009}) && WonAny(r, {735, 1108}) && r.health == 3 && GetRaceHorseQuirk2(r.horse) == 0 && r.sex == 0; },
    [](const HorseTitleRecord& r) {
        // Uses the horse's present jockey, not the last start's, and so needs its own test for
        // none.
        const uint32_t jockey = GetRaceHorseJockey(r.horse), trainer = GetRaceHorseTrainer(r.horse);
        if (GetOwnerFame(56) < 1000 || TitleWinRate(r) != 1000 || jockey >= kNoJockey || JockeySkills(jockey) < 6 ||
            trainer >= kNoTrainer)
            return false;
        // All five entries of the trainer's rank history have to be 0; one other value is enough
        // to fail.
        for (uint32_t k = 0; k < 5; ++k)
            if (GetTrainerRankHistory(trainer, k) != 0) return false;
        return true;
    },
    /*75*/ [](const HorseTitleRecord& r) { return (Overseas(r, kOverseasBit93Triple) || TripleEurope(r)) && r.g1Wins >= 15 && TitleWinRate(r) == 1000; },
    [](const HorseTitleRecord& r) { return ClassicTriple(r) && r.g1Wins >= 10 && TitleWinRate(r) == 1000; },
    [](const HorseTitleRecord& r) { return r.g1Wins >= 20 && TitlePlacingRate(r) >= 900; },
    [](const HorseTitleRecord& r) { return (ClassicTriple(r) || TripleEurope(r) || Overseas(r, kOverseasBit93Triple)) && CountMarks(r, kOverseasCrownRaces, 6) == 2 && TitleWinRate(r) == 1000; },
    [](const HorseTitleRecord& r) { return (TripleEurope(r) || Overseas(r, kOverseasBit93Triple)) && CountMarks(r, kOverseasCrownRaces, 6) == 2 && TitlePlacingRate(r) == 1000; },
    /*80*/ [](const HorseTitleRecord& r) { return r.winsOf52 >= 3; },
    [](const HorseTitleRecord& r) { return CountMarks(r, kOverseasCrownRaces, 6) >= 3; },
    [](const HorseTitleRecord& r) { return Won(r, {1224, 1493, 153}) && r.g1Wins <= 6 && r.sex == 0 && (r.coat == 1 || r.coat == 4 || r.coat == 5); },
    [](const HorseTitleRecord& r) {
        // Horse and sire have to share the coat range and flexibility 3, while the sire may have
        // guts 0 or 1 and the horse only 0.
        const uint32_t sire = Sire(r);
        return r.coat >= 6 && r.sex == 0 && r.flexibility == 3 && r.guts == 0 && sire < kNoSire &&
               GetStallionCoatColour(sire) >= 6 && GetStallionFlexibility2(sire) == 3 && GetStallionGuts(sire) <= 1;
    },
    [](const HorseTitleRecord& r) { return Sire(r) < kNoSire && GetStallionBirthCountry(Sire(r)) != 0 && TitlePlacingRate(r) >= 900 && SireLineLacksJapaneseStallion(r); },
    /*85*/ [](const HorseTitleRecord& r) { return TitleTestT7(r); },
    [](const HorseTitleRecord& r) { return r.overseasG1WinsA >= 2 && r.overseasG1WinsB >= 2 && r.centralG1Wins >= 1; },
    [](const HorseTitleRecord& r) { return r.flexibility == 3 && r.guts == 0 && r.speed >= 80; },
    [](const HorseTitleRecord& r) { return Won(r, {990, 742}) && r.secondsIn1059 == 2; },
    [](const HorseTitleRecord& r) { return Won(r, {643, 1108, 1082}) && r.bodyWeight <= 440; },
    /*90*/ [](const HorseTitleRecord& r) { return r.startsIn52 >= 4 && r.winsOf52 == 0; },
    [](const HorseTitleRecord& r) { return TitleWinRate(r) == 1000; },
    [](const HorseTitleRecord& r) { return TitleWinRate(r) == 1000; },
    [](const HorseTitleRecord& r) { return TitleWinRate(r) == 1000; },
    [](const HorseTitleRecord& r) { return r.overseasG1WinsA >= 1 && r.overseasG1WinsB >= 1 && r.centralG1Wins >= 1; },
    /*95*/ [](const HorseTitleRecord& r) { return r.faceMarking == 18 && r.coat < 6; },
    [](const HorseTitleRecord& r) { return r.faceMarking == 18 && r.coat < 6 && SireInHallWithTitle(r, 95) && r.sex == 0; },
    [](const HorseTitleRecord& r) { return r.faceMarking == 18 && r.coat < 6 && SireInHallWithTitle(r, 95) && r.sex == 1; },
    [](const HorseTitleRecord& r) { return r.outsider153 != 0; },
    [](const HorseTitleRecord& r) { return r.outsider52 != 0; },
    /*100*/ [](const HorseTitleRecord& r) { return Won(r, {395, 153}) && r.dirtG1Wins >= 5; },
    [](const HorseTitleRecord& r) { return r.longTurfG1Wins >= 7; },
    [](const HorseTitleRecord& r) { return r.classicTurfG1Wins >= 7; },
    [](const HorseTitleRecord& r) { return r.middleTurfG1Wins >= 7; },
    [](const HorseTitleRecord& r) { return r.mileTurfG1Wins >= 7; },
    /*105*/ [](const HorseTitleRecord& r) { return r.sprintG1Wins >= 7; },
    [](const HorseTitleRecord& r) { return r.g1Wins == r.centralG1WinsTrack4 && r.flexibility == 3 && r.guts <= 1; },
    [](const HorseTitleRecord& r) { return r.g1Wins == r.centralG1WinsTrack0 && r.flexibility <= 1 && r.guts == 3; },
    [](const HorseTitleRecord& r) { return Won(r, {1380}) && r.turfG1Wins >= 5 && r.flexibility <= 2 && r.guts <= 2; },
    [](const HorseTitleRecord& r) { return Won(r, {1379}) && r.turfG1Wins >= 5 && r.flexibility <= 1 && r.guts == 3; },
    /*110*/ [](const HorseTitleRecord& r) { return Central(r, kCentralBit690Pair); },
    [](const HorseTitleRecord& r) { return r.sex == 0 && r.dirtG1Wins >= 7 && r.dirtG1Wins == r.g1Wins; },
    [](const HorseTitleRecord& r) { return r.sex == 0 && r.dirtG1Wins >= 5 && r.dirtG1Wins == r.g1Wins; },
    [](const HorseTitleRecord& r) { return r.bodyWeight >= 520; },
    [](const HorseTitleRecord& r) { return r.races >= 15 && TitlePlacingRate(r) == 1000; },
    /*115*/ [](const HorseTitleRecord& r) { return r.races >= 20 && r.unplaced == 0; },
    [](const HorseTitleRecord& r) { return r.races >= 60; },
    [](const HorseTitleRecord& r) { return r.races >= 50 && r.sex == 0; },
    [](const HorseTitleRecord& r) { return r.races >= 50 && r.sex == 1; },
    [](const HorseTitleRecord& r) { return r.turfG1Wins >= 5 && r.flexibility == 3 && r.guts == 0; },
    /*120*/ [](const HorseTitleRecord& r) { return r.turfG1Wins >= 5 && r.flexibility == 3 && r.guts <= 1; },
    [](const HorseTitleRecord& r) { return r.shortG1Wins >= 5 && (r.coat == 8 || r.coat == 9); },
    [](const HorseTitleRecord& r) { return r.shortG1Wins >= 5 && (r.coat == 4 || r.coat == 5); },
    [](const HorseTitleRecord& r) { return r.longTurfG1Wins >= 5; },
    [](const HorseTitleRecord& r) { return r.classicTurfG1Wins >= 5; },
    /*125*/ [](const HorseTitleRecord& r) { return r.middleTurfG1Wins >= 5; },
    [](const HorseTitleRecord& r) { return r.mileTurfG1Wins >= 5 && r.sex == 0; },
    [](const HorseTitleRecord& r) { return r.mileTurfG1Wins >= 5 && r.sex == 1; },
    [](const HorseTitleRecord& r) { return r.sprintG1Wins >= 5 && r.sex == 0; },
    [](const HorseTitleRecord& r) { return r.sprintG1Wins >= 5 && r.sex == 1; },
};

}  // namespace

// A rate in thousandths, rounded down: 7 of 9 gives 777. As long as part does not exceed whole,
// 1000 comes out only when the two are equal. A zero whole gives 0 and is never divided by.
uint32_t TitleRate(uint32_t part, uint32_t whole) { return part == 0 || whole == 0 ? 0 : part * 1000 / whole; }
uint32_t TitleWinRate(const HorseTitleRecord& r) { return TitleRate(r.wins, r.races); }
// First and second places together. Rules that want 1000 here and fewer than two seconds thus
// allow a single defeat, and that only as a second place.
uint32_t TitlePlacingRate(const HorseTitleRecord& r) { return TitleRate(r.wins + r.seconds, r.races); }

// A race in neither table gives false, so a race that a new rule names has to be added to a table
// first.
bool HasTitleMark(const HorseTitleRecord& r, uint32_t race)
{
    const int c = MarkBit(kCentralMarkRaces, std::size(kCentralMarkRaces), race);
    if (c >= 0) return (r.centralMarks >> c) & 1;
    const int o = MarkBit(kOverseasMarkRaces, std::size(kOverseasMarkRaces), race);
    return o >= 0 && ((r.overseasMarks >> o) & 1);
}

// ---- The walking tests ----------------------------------------------------------------------------------

bool TitleTestT1(const HorseTitleRecord& r)
{
    // The marks are tested first, which spares most horses the second walk.
    if (!TripleEurope(r)) return false;
    bool found = false;
    uint32_t earlier = 0;
    const int failed = WalkHorseHistory(r.horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
        if (place >= kResultPlaces) return 2;
        // Once the latest win in 253 is found, every start before it in time must also be a win;
        // defeats after it do not matter. Read from the latest back, a defeat, the 253 win and two
        // wins hold.
        if (found) {
            ++earlier;
            return place == 0 ? 0 : 1;
        }
        found = place == 0 && RaceCodeToIndex(code) == 253;
        return 0;
    });
    // A stop by the callback, for an earlier defeat or a bad place, makes failed non-zero. At
    // least one start before the 253 win is required.
    return found && failed == 0 && earlier >= 1;
}

// Needs five neighbouring pairs of graded wins without a break, all within one year, which takes
// six wins in a row, and both 828 and 990 flagged on the way. The cheap trait tests run before the
// walk.
bool TitleTestT2(const HorseTitleRecord& r)
{
    if (!Won(r, {828, 990}) || r.temperament != 0 || r.distanceCode > 6 || r.guts != 3 || r.flexibility > 1 ||
        r.speed < 75 || r.gradedWinStreak < 5)
        return false;
    uint32_t count = 0;
    bool flag828 = false, flag990 = false;
    LaterStart later;
    // Matches no real year, so the latest start cannot form a pair.
    uint32_t laterYearsAgo = 0xFFFF;
    const int held = WalkHorseHistory(r.horse, int32_t(r.races), [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
        const uint16_t race = RaceCodeToIndex(code);
        const bool graded = IsRaceGraded(race);
        if (k == laterYearsAgo && place == 0 && later.place == 0 && graded && later.graded) {
            ++count;
            flag828 |= race == 828, flag990 |= race == 990;
            if (count >= 5 && flag828 && flag990) return 1;
        } else {
            // A defeat, an ungraded race or a change of year starts the count and both flags
            // afresh.
            count = 0, flag828 = flag990 = false;
        }
        later.place = place, later.graded = graded, laterYearsAgo = k;
        return place >= kResultPlaces ? 2 : 0;
    });
    // Only 1 means success; 0 is a walk that ran out and 2 a place outside the result.
    return held == 1;
}

// For a horse with a non-zero birth country whose first three starts were off the turf and all
// others on it.
bool TitleTestT3(const HorseTitleRecord& r)
{
    if (r.birthCountry == 0 || !Won(r, {725, 1059}) || r.overseasG1WinsA + r.overseasG1WinsB < 1 ||
        TitleWinRate(r) < 900)
        return false;
    // Counts starts from the latest back. With 10 races, i = 7, 8 and 9 are the first three of the
    // career.
    uint32_t i = 0;
    const int failed = WalkHorseHistory(r.horse, int32_t(r.races), [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
        if (place >= kResultPlaces) return 1;
        const bool turf = IsRaceTurf(RaceCodeToIndex(code));
        const bool early = i + 3 >= r.races;  // the career's three first starts
        ++i;
        // Stops at the first start on the wrong surface for its part of the career; a walk without
        // a stop means the pattern held.
        return (early ? turf : !turf) ? 1 : 0;
    });
    return failed == 0;
}

// True when at most two starts came before the latest win in 751, so that win was the third start
// or sooner.
bool TitleTestT4(const HorseTitleRecord& r)
{
    if (!Won(r, {751})) return false;
    bool found = false;
    uint32_t earlier = 0;
    WalkHorseHistory(r.horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
        if (place >= kResultPlaces) return 1;
        if (found) ++earlier;
        else found = place == 0 && RaceCodeToIndex(code) == 751;
        return 0;
    });
    return found && earlier <= 2;
}

namespace {
// From k on: won 0xCE60 at k, 0x6668 at k, 0xCE60 at k + 1, ... until the first miss.
uint32_t GrandPrixRun(const HorseTitleRecord& r, uint32_t k)
{
    // Going up in k goes back in time. With both codes won at k = 1, then 0xCE60 but not 0x6668 at
    // k = 2, the result is 3.
    uint32_t n = 0;
    for (; k < kResultYears; ++k) {
        if (!Winner(r, 0xCE60, k)) break;
        ++n;
        if (!Winner(r, 0x6668, k)) break;
        ++n;
    }
    return n;
}
}  // namespace

// Finds the latest win in 828 or 1123 and counts the unbroken alternating wins before it. That
// latest win is not in the count, so the 2 asked for by rule 18 means three in the chain.
uint32_t TitleCountT5(const HorseTitleRecord& r)
{
    if (!Won(r, {828, 1123})) return 0;
    uint32_t count = 0;
    WalkHorseHistory(r.horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
        if (place >= kResultPlaces) return 1;
        if (place != 0) return 0;
        const uint16_t race = RaceCodeToIndex(code);
        if (race == 828) count = GrandPrixRun(r, k + 1);
        else if (race == 1123) count = Winner(r, 0x6668, k) ? 1 + GrandPrixRun(r, k + 1) : 0;
        else return 0;
        // Ends the walk at the first of the two races met, so older wins do not start a second
        // count.
        return 1;
    });
    return count;
}

bool TitleTestT6(const HorseTitleRecord& r)
{
    if (!Won(r, {1009}) || r.winsOf690 != 2 || r.coat != 1 || r.flexibility != 3) return false;
    bool held = false;
    WalkHorseHistory(r.horse, -1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
        if (place >= kResultPlaces) return 1;
        if (place != 0 || RaceCodeToIndex(code) != 1009) return 0;
        // Compares the winners of two other results from the year of the horse's latest win in
        // 1009.
        const uint32_t a = GetResultHorse(0x3E60, 0, k), b = GetResultHorse(0x5660, 0, k);
        // Both have to be the same horse and not this one. The test against none keeps two empty
        // results from passing as equal.
        held = a < kResultHorseNone && a == b && a != r.horse;
        return 1;
    });
    return held;
}

bool TitleTestT7(const HorseTitleRecord& r)
{
    constexpr uint32_t kRootLine = 10, kShare = 10;
    if (GetSireLineRoot(GetRaceHorseSireLine(r.horse)) != kRootLine) return false;
    for (uint32_t region = 0; region < 3; ++region) {
        uint32_t sum = 0;
        for (uint32_t line = 0; line < 100; ++line)
            if (!IsSireLineUnused(line) && GetSireLineRoot(line) == kRootLine) sum += GetSireLineShare(region, line);
        if (sum < kShare) return false;
    }
    return true;
}

// ---- The choice -----------------------------------------------------------------------------------------

void BuildHorseTitleRecord(HorseTitleRecord& r, uint32_t horse, uint32_t slot)
{
    // The walk only adds to the counters, so the record has to start from its defaults, even when
    // it is reused.
    r = HorseTitleRecord{};
    r.horse = uint16_t(horse);
    r.slot = int16_t(slot);
    r.sex = GetRaceHorseSex(horse);
    r.coat = GetRaceHorseCoatColour(horse);
    r.guts = GetRaceHorseGuts(horse);
    r.flexibility = GetRaceHorseFlexibility2(horse);
    r.age = GetRaceHorseAge(horse);
    r.faceMarking = GetRaceHorseFaceMarking(horse);
    r.speed = GetRaceHorseSpeed(horse);
    r.stamina = GetRaceHorseStamina(horse);
    r.bodyWeight = GetRaceHorseWeight(horse);
    r.temperament = GetRaceHorseTemperament(horse);
    r.distanceCode = GetRaceHorseDistanceCode(horse);
    r.buildGrade = GetRaceHorseBuildGrade(horse);
    r.growthType = GetRaceHorseGrowthType(horse);
    r.growthTrait = GetRaceHorseGrowthTrait(horse);
    r.health = GetRaceHorseHealth2(horse);
    r.temperament2 = GetRaceHorseTemperament2(horse);
    r.birthCountry = GetRaceHorseBirthCountry(horse);
    // One byte less than the array is given as the limit, which leaves room for the terminator.
    // The hall and record searches compare these copies.
    StrCopyN(r.name, GetRaceHorseName(horse, 0), sizeof r.name - 1);
    StrCopyN(r.sireName, GetRaceHorseSireNameForm(horse, 0), sizeof r.sireName - 1);
    StrCopyN(r.damName, GetRaceHorseDamNameForm(horse, 0), sizeof r.damName - 1);
    // Comes last because it needs the horse and slot set above; it also writes to that hall slot.
    WalkCareer(r);
}

// Completes a built record with what lies outside the horse's own career. Without it every title
// looks free and the rules that ask for a record holder fail.
void MarkUsedHorseTitles(HorseTitleRecord& r, uint32_t excluded, uint32_t noExclusion)
{
    // Slot 0 is not looked at. The horse's own slot is not left out, so a title already standing
    // there counts as used if the slot is.
    for (uint32_t s = 1; s < kHallOfFameCount; ++s) {
        const uint32_t t = GetHallOfFameTitleIndex(s);
        if (IsHallOfFameSlotUsed(s) && t < kHorseTitleCount) r.used[t] = 1;
    }
    // The excluded title is ignored when noExclusion is set, or when it is out of range.
    if (!noExclusion && excluded < kHorseTitleCount) r.used[excluded] = 1;
    // A nameless horse is not compared with the record holders.
    if (r.name[0] == 0) return;
    for (uint32_t i = 0; i < kRecordEntries; ++i)
        if (std::strcmp(GetJapanRecordHolderName(i), r.name) == 0) {
            r.recordHolder = 1;
            // The first three slots of each group of kRecordSlots set the sprint flag. The loop
            // goes on after a match, because a later entry may be one of these.
            if (i % kRecordSlots <= 2) r.sprintRecordHolder = 1;
        }
}

// Checks the number before indexing and does not look at the used marks, so a title already given
// can still hold.
bool HorseTitleRuleHolds(const HorseTitleRecord& r, uint32_t n) { return n < kHorseTitleCount && kTitleRules[n](r); }

// Gives the lowest free title whose rule holds, or kHorseTitleNone when none does or an id is out
// of range. The ids are tested before anything is written to the hall slot; after that the slot's
// career data is rewritten whether or not a title is found.
uint32_t ChooseHorseTitle(uint32_t horse, uint32_t slot, uint32_t excluded, uint32_t noExclusion)
{
    if (horse >= kRaceHorseNone || slot >= kHallOfFameCount) return kHorseTitleNone;
    const auto r = std::make_unique<HorseTitleRecord>();
    BuildHorseTitleRecord(*r, horse, slot);
    // Has to stand between building and testing, as it fills the used marks and the record flags
    // that the loop reads.
    MarkUsedHorseTitles(*r, excluded, noExclusion);
    // An unbeaten horse that fits no earlier rule gets 91; if 91 is taken it falls through to 92,
    // then to 93.
    for (uint32_t n = 0; n < kHorseTitleCount; ++n)
        if (!r->used[n] && kTitleRules[n](*r)) return n;
    return kHorseTitleNone;
}
