// What the race page tells and in which words: the races of last week and this week, the owner's
// best horses, the wording of each story by the race and what its winner or its field has done
// this season, the headlines and where they point, and the results abroad.
#include "newspaper/race_coverage.h"

#include <algorithm>

#include "database/big_races.h"
#include "database/calendar.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "newspaper/newspaper.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/results_abroad.h"
#include "ui/message_engine.h"

namespace {

// Fills one coverage record with last week's results, this week's previews and the message numbers
// that tell each story. Wording comes from tables searched top down, where the first row that fits
// decides. The race lists must be read and the entries ranked before wording is chosen, and both
// must be done before headlines are planned, because each step reads the counts and ids left by
// the one before. For each headline the message engine's subjects are set first and the text
// fetched afterwards. Results abroad fill other fields of the same record and can be built
// independently, and each build runs once per viewer list.
constexpr uint32_t kCovDetailedOwners = 58, kCovPlayerOwner = 56;
// Slot numbers also index the given array in FillRaceCoverage, so a slot above 5 would need that
// array enlarged.
constexpr int32_t kCovSlotG1Result = 0, kCovSlotG1Preview = 2, kCovSlotGradedResult = 3, kCovSlotGradedPreview = 5;
constexpr uint32_t kCovRacePage = 3;
constexpr uint32_t kCovFilliesOnly = 2, kCovAge4Only = 1;

// The season's races the wording looks back on.
constexpr uint16_t kCovOkaSho = 0x3A68, kCovOaks = 0x5260, kCovShukaSho = 0xA668;
constexpr uint16_t kCovSatsukiSho = 0x3E60, kCovDerby = 0x5660, kCovKikukaSho = 0xAA68;
// Both series are passed on with a fixed length of 3, so a change in the number of legs must be
// made at the calls too.
constexpr uint16_t kCovSeriesA[3] = {kCovSatsukiSho, kCovDerby, kCovKikukaSho};
constexpr uint16_t kCovSeriesB[3] = {kCovOkaSho, kCovOaks, kCovShukaSho};

uint32_t CovWinnerOf(uint16_t code, uint32_t yearsAgo)
{
    // An invalid code yields the no-horse id instead of a table lookup. Callers test for ids below
    // kCoverageNoHorse before trusting a match.
    return IsRaceCodeValid(code) ? GetResultHorse(code, 0, yearsAgo) : kCoverageNoHorse;
}

// Last week can belong to the previous year, so the year is worked out rather than taken as the
// current one.
uint32_t CovLastWeekWinner(uint16_t code) { return CovWinnerOf(code, CoverageResultYearsAgo()); }

// Tenths of a second between the winner and the second.
uint32_t CovMargin(uint16_t code)
{
    const uint32_t ya = CoverageResultYearsAgo();
    // Times of 945 and 947 give a margin of 2. Equal times, or a second time below the first, give
    // 0 so that the unsigned result cannot wrap.
    const int32_t d = GetResultTime(code, 1, ya) - GetResultTime(code, 0, ya);
    return d > 0 ? uint32_t(d) : 0;
}

// WonThisYear and WonLastYear test codeA, WonEitherThisYear tests both codes, and the others leave
// the codes unused.
enum class CovCondition { None, WonThisYear, WonEitherThisYear, WonLastYear, SeriesA, SeriesB, Domestic };

// The race is matched by its index, as given by RaceCodeToIndex, while codeA and codeB are full
// race codes. The two kinds of number must not be mixed.
struct CovG1ResultRow {
    uint16_t raceId;
    CovCondition condition;
    uint16_t codeA, codeB;
    int32_t headline, text1, text2;
};

// First matching row of the race wins; an "otherwise" row has no condition.
constexpr CovG1ResultRow kCovG1Results[] = {
    {1082, CovCondition::None, 0, 0, 24000, 24039, 24040},
    {1095, CovCondition::None, 0, 0, 24001, 24045, 24046},
    {643, CovCondition::None, 0, 0, 24002, 24048, 24049},
    {742, CovCondition::WonThisYear, kCovOkaSho, 0, 24003, 24053, 24054},
    {742, CovCondition::None, 0, 0, 24004, 24055, 24056},
    {975, CovCondition::SeriesB, 0, 0, 24005, 24062, 24063},
    {975, CovCondition::WonEitherThisYear, kCovOaks, kCovOkaSho, 24006, 24064, 24065},
    {975, CovCondition::None, 0, 0, 24007, 24066, 24067},
    {654, CovCondition::None, 0, 0, 24008, 24070, 24071},
    {751, CovCondition::WonThisYear, kCovSatsukiSho, 0, 24009, 24074, 24075},
    {751, CovCondition::None, 0, 0, 24010, 24076, 24077},
    {1009, CovCondition::SeriesA, 0, 0, 24011, 24080, 24081},
    {1009, CovCondition::WonEitherThisYear, kCovSatsukiSho, kCovDerby, 24012, 24082, 24083},
    {1009, CovCondition::None, 0, 0, 24013, 24084, 24085},
    {735, CovCondition::WonLastYear, 0x9E60, 0, 24014, 24088, 24089},
    {735, CovCondition::None, 0, 0, 24015, 24090, 24091},
    {1108, CovCondition::WonThisYear, 0x3270, 0, 24016, 24098, 24099},
    {1108, CovCondition::None, 0, 0, 24017, 24100, 24101},
    {762, CovCondition::WonLastYear, 0xBA68, 0, 24018, 24105, 24106},
    {762, CovCondition::None, 0, 0, 24019, 24107, 24108},
    {1043, CovCondition::WonThisYear, 0x5A60, 0, 24020, 24115, 24116},
    {1043, CovCondition::None, 0, 0, 24021, 24117, 24118},
    {690, CovCondition::WonLastYear, 0xAE60, 0, 24022, 24121, 24122},
    {690, CovCondition::None, 0, 0, 24023, 24123, 24124},
    {990, CovCondition::WonThisYear, 0x4668, 0, 24024, 24129, 24130},
    {990, CovCondition::None, 0, 0, 24025, 24131, 24132},
    {828, CovCondition::WonLastYear, 0xCE60, 0, 24026, 24137, 24138},
    {828, CovCondition::None, 0, 0, 24027, 24139, 24140},
    {1123, CovCondition::WonLastYear, 0xCE60, 0, 24028, 24145, 24146},
    {1123, CovCondition::None, 0, 0, 24029, 24147, 24148},
    {1059, CovCondition::Domestic, 0, 0, 24030, 24152, 24153},
    {1059, CovCondition::None, 0, 0, 24031, 24154, 24155},
    {1026, CovCondition::None, 0, 0, 24032, 24161, 24162},
    {2010, CovCondition::Domestic, 0, 0, 24033, 24169, 24170},
    {2010, CovCondition::None, 0, 0, 24034, 24171, 24172},
    {1590, CovCondition::Domestic, 0, 0, 24033, 24169, 24170},
    {1590, CovCondition::None, 0, 0, 24034, 24171, 24172},
    {725, CovCondition::None, 0, 0, 24038, 24185, 24186},
};

// The first test is needed because a missing horse and a missing winner share the same id and
// would otherwise compare as equal.
bool CovWonThisYear(uint32_t horse, uint16_t code) { return horse < kCoverageNoHorse && CovWinnerOf(code, 0) == horse; }

// Decides whether a row fits the winner. A None row fits at once, so it has to stand after the
// conditional rows of the same race, or those would be unreachable.
bool CovConditionHolds(const CovG1ResultRow& row, uint32_t winner)
{
    switch (row.condition) {
    case CovCondition::None: return true;
    case CovCondition::WonThisYear: return CovWonThisYear(winner, row.codeA);
    case CovCondition::WonEitherThisYear: return CovWonThisYear(winner, row.codeA) || CovWonThisYear(winner, row.codeB);
    case CovCondition::WonLastYear: return winner < kCoverageNoHorse && CovWinnerOf(row.codeA, 1) == winner;
    // The winner must be the horse that the series lookup returns for all three legs taken
    // together, which is why this row precedes the one asking for either earlier leg.
    case CovCondition::SeriesA: return winner < kCoverageNoHorse && GetSeriesWinnerThisYear(3, kCovSeriesA) == winner;
    case CovCondition::SeriesB: return winner < kCoverageNoHorse && GetSeriesWinnerThisYear(3, kCovSeriesB) == winner;
    case CovCondition::Domestic: return IsDomesticHorseId(winner);
    }
    return false;
}

// The G1 previews: the races whose wording looks at a winner of the season's earlier legs.
enum class CovPreviewRule { Plain, OneWinner, TwoWinners };
// A second race id lets two races share one wording; rows for a single race repeat the id. Plain
// rows use column 0, OneWinner rows columns 0 to 2 and TwoWinners rows columns 0 to 3. Unfilled
// columns are zero, which counts as a message number and not as missing wording, so a rule must
// not pick beyond its columns.
struct CovG1PreviewRow {
    uint16_t raceId, raceId2;
    CovPreviewRule rule;
    uint16_t first, second;        // the legs whose winners count
    int32_t headlines[4], texts1[4], texts2[4];
};

constexpr CovG1PreviewRow kCovG1Previews[] = {
    {742, 742, CovPreviewRule::OneWinner, kCovOkaSho, 0, {43000, 43001, 43002}, {43030, 43032, 43034}, {43031, 43033, 43035}},
    {751, 751, CovPreviewRule::OneWinner, kCovSatsukiSho, 0, {43007, 43008, 43009}, {43044, 43046, 43048}, {43045, 43047, 43049}},
    {975, 975, CovPreviewRule::TwoWinners, kCovOkaSho, kCovOaks, {43003, 43004, 43005, 43006}, {43036, 43038, 43040, 43042},
     {43037, 43039, 43041, 43043}},
    {1009, 1009, CovPreviewRule::TwoWinners, kCovSatsukiSho, kCovDerby, {43010, 43011, 43012, 43013}, {43050, 43052, 43054, 43056},
     {43051, 43053, 43055, 43057}},
    {1082, 1082, CovPreviewRule::Plain, 0, 0, {43014}, {43058}, {43059}},
    {1095, 1095, CovPreviewRule::Plain, 0, 0, {43015}, {43060}, {43061}},
    {643, 643, CovPreviewRule::Plain, 0, 0, {43016}, {43062}, {43063}},
    {654, 654, CovPreviewRule::Plain, 0, 0, {43017}, {43064}, {43065}},
    {735, 735, CovPreviewRule::Plain, 0, 0, {43018}, {43066}, {43067}},
    {1108, 1108, CovPreviewRule::Plain, 0, 0, {43019}, {43069}, {43070}},
    {762, 762, CovPreviewRule::Plain, 0, 0, {43020}, {43074}, {43075}},
    {1043, 1043, CovPreviewRule::Plain, 0, 0, {43021}, {43076}, {43077}},
    {690, 690, CovPreviewRule::Plain, 0, 0, {43022}, {43078}, {43079}},
    {990, 990, CovPreviewRule::Plain, 0, 0, {43023}, {43080}, {43081}},
    {828, 828, CovPreviewRule::Plain, 0, 0, {43024}, {43082}, {43083}},
    {1123, 1123, CovPreviewRule::Plain, 0, 0, {43025}, {43084}, {43085}},
    {1059, 1059, CovPreviewRule::Plain, 0, 0, {43026}, {43088}, {43089}},
    {1026, 1026, CovPreviewRule::Plain, 0, 0, {43027}, {43091}, {43092}},
    {1590, 2010, CovPreviewRule::Plain, 0, 0, {43028}, {43093}, {43094}},
    {725, 725, CovPreviewRule::Plain, 0, 0, {43029}, {43103}, {43104}},
};

// The graded rules, first match wins: result headline and text, preview headline and text.
struct CovGradedRow {
    // One row serves both the week before and the week after a race, so result and preview are
    // classified by the same rule.
    int32_t resultHeadline, resultText, previewHeadline, previewText;
};
// CovGradedRule picks these rows by fixed position, so reordering them changes the wording without
// any compile error.
constexpr CovGradedRow kCovGradedRows[7] = {
    {42044, 42061, 44000, 44016}, {42045, 42068, 44001, 44018}, {42046, 42073, 44002, 44021}, {42047, 42077, 44003, 44023},
    {42048, 42085, 44004, 44029}, {42054, 42105, 44010, 44043}, {42060, 42134, 44015, 44056},
};

// Sorts a graded race into one of seven rows, and the order of the tests decides overlaps. An
// older fillies' race that is also a trial takes row 0, not row 2, and an older G2 on turf takes
// row 3 before the turf tests are reached. The last row catches what is left, so a row is returned
// for any race.
const CovGradedRow& CovGradedRule(uint16_t code)
{
    const uint32_t id = RaceCodeToIndex(code);
    const bool fillies = GetRaceSexCondition(id) == kCovFilliesOnly;
    const bool trial = GetRaceTrialTarget(id) != 0;
    const uint32_t age = GetRaceAgeCondition(id);
    const bool older = age == 2 || age == 3;
    if (fillies && trial) return kCovGradedRows[0];
    if (age == kCovAge4Only && trial) return kCovGradedRows[1];
    if (older && fillies) return kCovGradedRows[2];
    if (older && IsRaceG2(id)) return kCovGradedRows[3];
    // Turf races left over are split by the kind of their code, which is why this test needs the
    // code and not just the index.
    if (IsRaceTurf(id) && GetRaceCodeKind(code) == 0) return kCovGradedRows[4];
    if (IsRaceTurf(id)) return kCovGradedRows[5];
    return kCovGradedRows[6];
}

// Returns the first entry, in list order, that is neither of two horses. Passing the same id twice
// excludes a single horse, and running out of entries gives the no-horse id.
uint32_t CovFirstOther(const RaceCoverageRecord& r, uint32_t index, uint32_t notA, uint32_t notB, uint32_t from = 0)
{
    for (uint32_t k = from; k < r.entryCount[index]; ++k) {
        const uint32_t h = r.entries[index][k];
        if (h != notA && h != notB) return h;
    }
    return kCoverageNoHorse;
}

bool CovEntered(const RaceCoverageRecord& r, uint32_t index, uint32_t horse)
{
    // Without this test a leg that has no winner could match an empty entry and count as entered.
    if (horse >= kCoverageNoHorse) return false;
    for (uint32_t k = 0; k < r.entryCount[index]; ++k)
        if (r.entries[index][k] == horse) return true;
    return false;
}

// The first G1 winner's owner's two best domestic horses: (10 - age) x total earnings.
void CovFindOwnerHorses(RaceCoverageRecord& r)
{
    // Both places are cleared first because the function may return early or find fewer than two
    // horses.
    r.ownerHorses[0] = r.ownerHorses[1] = kCoverageNoHorse;
    // This also guarantees that a first G1 result with a known winner exists, which the next line
    // relies on when it reads resultRaces[0].
    if (!HasCoverageOwnerBox(r)) return;
    const uint32_t owner = GetRaceHorseOwner(CovLastWeekWinner(r.resultRaces[0]));
    // Static storage keeps these large arrays off the stack. They are shared by all calls, so the
    // function must not run twice at the same time.
    static uint16_t horses[2901];
    // The count is capped to the size of keyed, which the loop below fills.
    const uint32_t n = std::min<uint32_t>(QueryRaceHorsesOfOwner(0xB0000000u, owner, nullptr, horses), kDetailedDomesticHorseEnd);
    struct Keyed {
        uint16_t horse;
        uint64_t key;
    };
    static Keyed keyed[kDetailedDomesticHorseEnd];
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t age = GetRaceHorseAge(horses[i]);
        // A horse of 4 with earnings of 30,000 gets 6 x 30,000 = 180,000 and beats one of 7 with
        // 50,000, which gets 150,000. From age 10 the factor is 0 instead of a wrapped unsigned
        // value, and the 64-bit product leaves room for large earnings.
        keyed[i] = {horses[i], uint64_t(age < 10 ? 10 - age : 0) * GetRaceHorseTotalEarnings(horses[i])};
    }
    // Being stable, the sort leaves horses with equal keys in the order the query gave them.
    std::stable_sort(keyed, keyed + n, [](const Keyed& a, const Keyed& b) { return a.key > b.key; });
    for (uint32_t i = 0; i < std::min<uint32_t>(n, 2); ++i) r.ownerHorses[i] = keyed[i].horse;
}

// Negative numbers stand for no wording and become an empty text instead of a message lookup.
const char* CovText(int32_t message) { return message >= 0 ? GetMessageText(uint32_t(message)) : ""; }

}  // namespace

uint32_t GetCoverageTrialTarget(uint16_t code) { return GetTrialTargetRace(GetRaceTrialTarget(RaceCodeToIndex(code))); }

uint32_t CoverageResultYearsAgo()
{
    uint32_t period = 0, week = 0;
    // A negative return from stepping back one week is read as having crossed into the previous
    // year, so results are then looked up one year ago. The period and week themselves are not
    // used.
    return AddWeeksToCurrentDate(-1, &period, &week) < 0 ? 1 : 0;
}

// Just the first G1 result decides: it needs a known winner whose owner id is below 58.
// CovFindOwnerHorses and GetCoverageShape both ask here, so the box's contents and its height in
// the layout agree.
bool HasCoverageOwnerBox(const RaceCoverageRecord& r)
{
    if (r.resultCount == 0) return false;
    const uint32_t winner = CovLastWeekWinner(r.resultRaces[0]);
    return winner < kCoverageNoHorse && GetRaceHorseOwner(winner) < kCovDetailedOwners;
}

void SelectG1ResultWording(uint32_t index, RaceCoverageRecord& r)
{
    // An index outside either limit leaves the record as it was.
    if (index >= r.resultCount || index >= kCoveredG1Results) return;
    const uint16_t code = r.resultRaces[index];
    const uint32_t id = RaceCodeToIndex(code), winner = CovLastWeekWinner(code);
    // For race 742, a winner that also took kCovOkaSho this year gets headline 24003, and another
    // winner falls through to 24004. A race without a row keeps the no-wording values set by
    // FillRaceCoverage.
    for (const CovG1ResultRow& row : kCovG1Results) {
        if (row.raceId != id || !CovConditionHolds(row, winner)) continue;
        r.resultHeadline[index] = row.headline;
        r.resultText1[index] = row.text1;
        r.resultText2[index] = row.text2;
        return;
    }
}

void SelectGradedResultWording(uint16_t code, int32_t* headline, int32_t* text)
{
    const CovGradedRow& row = CovGradedRule(code);
    // Either pointer may be null when the caller wants just one of the two numbers.
    if (headline) *headline = row.resultHeadline;
    if (text) *text = row.resultText;
}

void SelectGradedPreviewWording(uint16_t code, int32_t* headline, int32_t* text)
{
    const CovGradedRow& row = CovGradedRule(code);
    if (headline) *headline = row.previewHeadline;
    if (text) *text = row.previewText;
}

void SelectG1PreviewWording(uint32_t index, RaceCoverageRecord& r)
{
    if (index >= r.weekCount || index >= kCoveredWeekRaces) return;
    // The top entries are the default, with no-horse ids filling a short field. This comes before
    // the table search, so a race without a row still has its featured horses. The record holds
    // one featured list, which each call overwrites.
    for (uint32_t k = 0; k < kCoverageFeatured; ++k)
        r.featured[k] = k < r.entryCount[index] ? r.entries[index][k] : kCoverageNoHorse;
    const uint32_t id = RaceCodeToIndex(r.weekRaces[index]);
    for (const CovG1PreviewRow& row : kCovG1Previews) {
        if (row.raceId != id && row.raceId2 != id) continue;
        uint32_t pick = 0;
        switch (row.rule) {
        case CovPreviewRule::Plain: break;
        case CovPreviewRule::OneWinner: {
            const uint32_t w = CovWinnerOf(row.first, 0);
            const uint32_t lead = r.entryCount[index] ? r.entries[index][0] : kCoverageNoHorse;
            // Column 0 is for the earlier leg's winner heading the entries, column 1 for it being
            // entered lower down, and column 2 for it being absent. The first and last cases keep
            // the default featured horses.
            if (w < kCoverageNoHorse && w == lead) {
                pick = 0;
            } else if (CovEntered(r, index, w)) {
                pick = 1;
                r.featured[0] = uint16_t(lead);
                r.featured[1] = uint16_t(w);
                // The search starts at entry 1 because the lead is entry 0. With entries 7, 9, 3
                // and an earlier winner 3, the featured horses become 7, 3, 9.
                r.featured[2] = uint16_t(CovFirstOther(r, index, lead, w, 1));
            } else {
                pick = 2;
            }
            break;
        }
        case CovPreviewRule::TwoWinners: {
            const uint32_t f = CovWinnerOf(row.first, 0), s = CovWinnerOf(row.second, 0);
            const bool fIn = CovEntered(r, index, f), sIn = CovEntered(r, index, s);
            // Requiring the horse to be entered keeps two missing winners, which also compare as
            // equal, out of the double-winner case. The later cases are two different winners
            // entered, exactly one entered, and neither.
            if (f == s && sIn) {
                pick = 0;
            } else if (fIn && sIn) {
                pick = 1;
            } else if (fIn != sIn) {
                pick = 2;
            } else {
                pick = 3;
            }
            if (pick == 0 || pick == 2) {
                // In the double-winner case both ids are the same; otherwise this takes whichever
                // winner is entered. With entries 7, 3, 9 and 3 as the one winner present, the
                // featured horses become 3, 7, 9.
                const uint32_t one = sIn ? s : f;
                r.featured[0] = uint16_t(one);
                r.featured[1] = uint16_t(CovFirstOther(r, index, one, one));
                const uint32_t second = r.featured[1];
                r.featured[2] = uint16_t(CovFirstOther(r, index, one, second));
            } else if (pick == 1) {
                // With both winners present, the winner of the second leg is named ahead of that
                // of the first.
                r.featured[0] = uint16_t(s);
                r.featured[1] = uint16_t(f);
                r.featured[2] = uint16_t(CovFirstOther(r, index, s, f));
            }
            break;
        }
        }
        // The same column is used in all three arrays, so headline and texts describe the same
        // situation.
        r.weekHeadline[index] = row.headlines[pick];
        r.weekText1[index] = row.texts1[pick];
        r.weekText2[index] = row.texts2[pick];
        return;
    }
}

void SetG1ResultSubjects(uint16_t code)
{
    // Horse 0 and number 0 are overwritten by the next story's subjects, so the text must be
    // fetched before another setter runs.
    g_MessageEngine.SetRaceHorseSubject(CovLastWeekWinner(code), 0);
    g_MessageEngine.SetNumber(CovMargin(code), 0);
}

void SetGradedResultSubjects(uint16_t code)
{
    const uint32_t winner = CovLastWeekWinner(code);
    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(code), 0);
    g_MessageEngine.SetRaceHorseSubject(winner, 0);
    g_MessageEngine.SetRaceSubject(GetCoverageTrialTarget(code), 1);
    // Here number 0 is the margin and number 1 the graded wins, whereas the graded preview puts
    // the wins in number 0. Messages of the two kinds are therefore not interchangeable.
    g_MessageEngine.SetNumber(CovMargin(code), 0);
    g_MessageEngine.SetNumber(CountHorseGradedWins(winner), 1);
}

void SetGradedPreviewSubjects(const RaceCoverageRecord& r, uint32_t index)
{
    if (index >= kCoveredWeekRaces) return;
    // A race with no entries passes the no-horse id as its subject and counts 0 wins instead of
    // looking up a missing horse.
    const uint32_t first = r.entryCount[index] ? r.entries[index][0] : kCoverageNoHorse;
    g_MessageEngine.SetRaceHorseSubject(first, 0);
    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(r.weekRaces[index]), 0);
    g_MessageEngine.SetRaceSubject(GetCoverageTrialTarget(r.weekRaces[index]), 1);
    g_MessageEngine.SetNumber(first < kCoverageNoHorse ? CountHorseGradedWins(first) : 0, 0);
}

void SetResultSectionSubjects(uint16_t code)
{
    MessageEngine& e = g_MessageEngine;
    const uint32_t ya = CoverageResultYearsAgo();
    // Subjects 0 to 2 are the first three placings, with horse, jockey, trainer, owner and sire
    // sharing the same number.
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t h = GetResultHorse(code, k, ya);
        e.SetRaceHorseSubject(h, k);
        e.SetJockeySubject(GetResultJockey(code, k, ya), k);
        // A place without a horse gets fixed ids, 222 here and 238 and 450 below, so the horse
        // tables are not read with the no-horse id.
        e.SetTrainerSubject(h < kCoverageNoHorse ? GetRaceHorseTrainer(h) : 222, k);
        e.SetOwnerSubject(h < kCoverageNoHorse ? GetRaceHorseOwner(h) : 238, k);
        e.SetStallionSubject(h < kCoverageNoHorse ? GetRaceHorseSire(h) : 450, k);
    }
    const uint32_t id = RaceCodeToIndex(code), winner = GetResultHorse(code, 0, ya);
    e.SetRaceSubject(id, 0);
    const uint16_t next = winner < kCoverageNoHorse ? uint16_t(GetRaceHorseNextRace(winner)) : kCoverageNoRaceCode;
    // Race subject 1 is the winner's next start; 0xFFFF is passed when there is none, since an
    // invalid code must not be turned into an index.
    e.SetRaceSubject(IsRaceCodeValid(next) ? RaceCodeToIndex(next) : 0xFFFF, 1);
    e.SetRaceSubject(GetCoverageTrialTarget(code), 2);
    e.SetFarmSubject(winner < kCoverageNoHorse ? GetRaceHorseBreeder(winner) : 98, 0);
    uint32_t wins = 0;
    if (winner < kCoverageNoHorse) {
        // Number 0 changes its meaning with the race: the owner's G1 wins after a G1, the winner's
        // graded dirt wins after another dirt race, and its graded wins otherwise. An owner with
        // id 58 or above counts 0.
        if (IsRaceG1(id)) {
            const uint32_t owner = GetRaceHorseOwner(winner);
            wins = owner < kCovDetailedOwners ? GetOwnerG1Wins(owner) : 0;
        } else {
            wins = IsRaceDirt(id) ? CountHorseGradedDirtWins(winner) : CountHorseGradedWins(winner);
        }
    }
    e.SetNumber(wins, 0);
    // Popularity is stored from 0, so a favourite held as 0 is told as 1.
    e.SetNumber(GetResultPopularity(code, 0, ya) + 1, 1);
    e.SetNumber(GetResultPopularity(code, 1, ya) + 1, 2);
    e.SetNumber(CovMargin(code), 3);
    e.SetNumber(GetResultPositionGroup(code, 0, ya), 4);
}

void FillRaceCoverage(RaceCoverageRecord& r, CoverageHeadlineSink headline, CoverageHeadlineQuery isSet, void* context)
{
    // Every wording starts as none: a race outside the tables prints nothing and heads nothing.
    for (uint32_t i = 0; i < kCoveredG1Results; ++i) r.resultHeadline[i] = r.resultText1[i] = r.resultText2[i] = kCoverageNoWording;
    for (uint32_t i = 0; i < kCoveredGradedResults; ++i) r.gradedHeadline[i] = r.gradedText[i] = kCoverageNoWording;
    for (uint32_t i = 0; i < kCoveredWeekRaces; ++i) r.weekHeadline[i] = r.weekText1[i] = r.weekText2[i] = kCoverageNoWording;
    // This must run first, because the wording, the owner's horses and the headline plan all read
    // these lists and counts.
    ListLastWeekGradedRaces(&r.resultCount, r.resultRaces, &r.gradedResultCount, r.gradedResultRaces);
    for (uint32_t i = 0; i < r.resultCount; ++i) SelectG1ResultWording(i, r);
    CovFindOwnerHorses(r);
    for (uint32_t i = 0; i < r.gradedResultCount; ++i)
        SelectGradedResultWording(r.gradedResultRaces[i], &r.gradedHeadline[i], &r.gradedText[i]);

    r.weekCount = ListWeekCoveredRaces(r.weekRaces);
    for (uint32_t i = 0; i < r.weekCount; ++i) {
        // Ranking has to precede the wording, since the G1 preview compares earlier winners with
        // the ranked entries.
        r.entryCount[i] = RankRaceEntries(r.weekRaces[i], r.entries[i]);
        if (IsRaceG1(RaceCodeToIndex(r.weekRaces[i]))) {
            SelectG1PreviewWording(i, r);
        } else {
            // Graded previews have a single text, so weekText2 keeps its no-wording value.
            SelectGradedPreviewWording(r.weekRaces[i], &r.weekHeadline[i], &r.weekText1[i]);
        }
    }

    // Each headline's text with its story's subjects; a story without wording heads nothing.
    CoverageHeadline plan[4];
    bool given[6] = {};
    const uint32_t n = PlanCoverageHeadlines(GetCoverageShape(r), plan);
    for (uint32_t k = 0; k < n; ++k) {
        const CoverageHeadline& h = plan[k];
        int32_t message = kCoverageNoWording;
        switch (h.slot) {
        case kCovSlotG1Result:
            // The subjects go in before CovText is called below, because the text is requested by
            // message number alone.
            SetG1ResultSubjects(r.resultRaces[h.index]);
            message = r.resultHeadline[h.index];
            break;
        case kCovSlotGradedResult:
            SetGradedResultSubjects(r.gradedResultRaces[h.index]);
            message = r.gradedHeadline[h.index];
            break;
        case kCovSlotG1Preview: {
            // The record keeps the later G1's featured horses; this headline names its own race's.
            RaceCoverageRecord own = r;
            // The selection is repeated on a copy to get this race's featured horse without
            // disturbing the list kept in the record.
            SelectG1PreviewWording(h.index, own);
            g_MessageEngine.SetRaceHorseSubject(own.featured[0], 0);
            message = r.weekHeadline[h.index];
            break;
        }
        default:
            SetGradedPreviewSubjects(r, h.index);
            message = r.weekHeadline[h.index];
            break;
        }
        // A headline is passed over if it has no wording, if there is no receiver, or if its slot
        // was filled earlier in this call or before it. This is what lets the first offer for a
        // slot win.
        if (message < 0 || !headline || given[h.slot] || (isSet && isSet(context, h.slot))) continue;
        headline(context, h.slot, CovText(message), h.offset);
        given[h.slot] = true;
    }
}

CoverageShape GetCoverageShape(const RaceCoverageRecord& r)
{
    CoverageShape s;
    // Counts are limited here to what the page covers, so the planner can index by them without
    // further checks.
    s.g1Results = std::min(r.resultCount, kCoveredG1Results);
    s.gradedResults = std::min(r.gradedResultCount, kCoveredGradedResults);
    s.ownerBox = HasCoverageOwnerBox(r);
    s.weekRaces = std::min(r.weekCount, kCoveredWeekRaces);
    for (uint32_t i = 0; i < s.weekRaces; ++i) s.weekG1[i] = IsRaceG1(RaceCodeToIndex(r.weekRaces[i])) != 0;
    return s;
}

// Walks down the page in story order, keeping a running offset of the heights so far and noting
// where each headline's story starts. At most two result headlines come before one entry per week
// race, so the output of four suffices while weekRaces is at most two.
uint32_t PlanCoverageHeadlines(const CoverageShape& s, CoverageHeadline out[4])
{
    uint32_t n = 0;
    const uint32_t n1 = s.g1Results, n2 = s.gradedResults;
    const int32_t box = s.ownerBox ? kCoverageOwnerBoxHeight : 0;
    int32_t offset = 0;
    if (n1 >= 1) {
        out[n++] = {kCovSlotG1Result, 0, 0};
        // The owner's box belongs to the first G1 result, so its height pushes down everything
        // that follows.
        offset = kCoverageG1ResultHeight + box;
    }
    // More G2/G3 results than a case has room for keep their first ones rather than vanish.
    if (n1 >= 2) {
        // With two or more G1 results the graded ones shrink to compact form and get no headline;
        // two or more take the pair height and a single one the compact height.
        offset += kCoverageG1ResultHeight + (n2 >= 2 ? kCoverageCompactPairHeight : n2 == 1 ? kCoverageCompactHeight : 0);
    } else if (n1 == 1 && n2 > 0) {
        out[n++] = {kCovSlotGradedResult, 0, offset};
        // After a single G1 the first graded result is told in full and the rest are compact: with
        // three, the offset grows by one full height plus the pair height.
        offset += kCoverageGradedResultHeight + (n2 >= 3 ? kCoverageCompactPairHeight : n2 == 2 ? kCoverageCompactHeight : 0);
    } else if (n1 == 0 && n2 > 0) {
        out[n++] = {kCovSlotGradedResult, 0, 0};
        // Without a G1, up to three graded results each take a full height, but four become two
        // full ones plus a compact pair.
        offset = n2 == 4 ? 2 * kCoverageGradedResultHeight + kCoverageCompactPairHeight : kCoverageGradedResultHeight * int32_t(n2);
    }
    // Every preview offers its headline; the slot keeps the first one given (the earlier race's).
    for (uint32_t i = 0; i < s.weekRaces; ++i) {
        if (s.weekG1[i]) {
            out[n++] = {kCovSlotG1Preview, i, offset};
            offset += kCoverageG1PreviewHeight;
        } else {
            const bool last = i + 1 == s.weekRaces;
            // The lift changes just the headline's target, not the running offset. It is skipped
            // when it would bring the target to 0 or below.
            out[n++] = {kCovSlotGradedPreview, i, last && offset > kCoverageLastPreviewLift ? offset - kCoverageLastPreviewLift : offset};
            offset += kCoverageGradedPreviewHeight;
        }
    }
    return n;
}

void BuildRaceCoverage(NewspaperViewer& viewer)
{
    // A viewer without a cache is left unmarked, so a later call can still build the list.
    if (viewer.IsListBuilt(1) || !viewer.GetCache()) return;
    FillRaceCoverage(
        viewer.GetCache()->coverage,
        [](void* v, int32_t slot, const char* text, int32_t offset) {
            // The context arrives as an untyped pointer, so this cast must name the same type as
            // the viewer address passed at the end of the call.
            static_cast<NewspaperViewer*>(v)->SetHeadline(slot, kCovRacePage, text, offset);
        },
        [](void* v, int32_t slot) { return static_cast<NewspaperViewer*>(v)->IsHeadlineSet(slot) != 0; }, &viewer);
    viewer.MarkListBuilt(1);
}

void FillResultsAbroad(RaceCoverageRecord& r)
{
    r.regionalRace = FindLastWeekRegionalRace();
    r.overseasCount = ListLastWeekRacesAbroad(r.overseasRaces);
    // The domestic count is cleared before the validity test, so a week without a regional race
    // reports 0.
    r.regionalDomestic = 0;
    if (IsRaceCodeValid(r.regionalRace)) {
        const uint32_t ya = CoverageResultYearsAgo();
        // At most the first five places are looked at, fewer if the race had fewer runners.
        const uint32_t n = std::min<uint32_t>(GetResultRunnerCount(r.regionalRace, ya), 5);
        for (uint32_t k = 0; k < n; ++k) r.regionalDomestic += IsDomesticHorseId(GetResultHorse(r.regionalRace, k, ya)) ? 1 : 0;
    }
    // The standings are emptied before the early return below, otherwise a reused record would go
    // on showing old ones.
    r.standingsCount = 0;
    for (uint32_t k = 0; k < kCoverageStandings; ++k) {
        r.standingsHorses[k] = kCoverageNoHorse;
        r.standingsPoints[k] = 0;
    }
    // Standings are built just for weeks that follow at least one race abroad.
    if (r.overseasCount == 0) return;
    uint16_t horses[kWorldSeriesMaxHorses];
    uint32_t points[kWorldSeriesMaxHorses];
    // The standings are built into arrays of the full size, and just the leading rows that fit the
    // record are copied.
    const uint32_t n = std::min(BuildWorldSeriesStandings(horses, points), kCoverageStandings);
    for (uint32_t k = 0; k < n; ++k) {
        r.standingsHorses[k] = horses[k];
        r.standingsPoints[k] = points[k];
    }
    r.standingsCount = n;
}

void BuildResultsAbroad(NewspaperViewer& viewer)
{
    // List 2 has its own built mark, so this can run before or after the race coverage although
    // both write to the same record.
    if (viewer.IsListBuilt(2) || !viewer.GetCache()) return;
    FillResultsAbroad(viewer.GetCache()->coverage);
    viewer.MarkListBuilt(2);
}
