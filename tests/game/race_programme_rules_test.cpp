// The race programme's and the race detail's rules: the meetings' numbering and the pad's moves,
// the band table of a meeting, the overseas card places, the popup's size and place, a card
// name's columns; the entries page's keys, quotas, standings and greyed rows, and the lines of
// the conditions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/enum_texts.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "game/entry_world.h"
#include "game/game_world.h"
#include "screens/lists/race_detail.h"
#include "screens/lists/race_entry_order.h"
#include "screens/lists/race_programme_layout.h"

namespace {

struct ProgrammeBandCase {
    const char* what;
    std::vector<std::pair<std::pair<uint32_t, uint32_t>, uint8_t>> counts;  // (age, class) -> rows
    int32_t height, rowExtra, openExtra, drawn;
};

RaceBandTable ProgrammeBandTableOf(const ProgrammeBandCase& c)
{
    RaceBandTable t;
    uint8_t day[kAgeBands][kClassBands] = {};
    for (const auto& [band, n] : c.counts) day[band.first][band.second] = n;
    CountRaceBandDay(t, day);
    FinishRaceBands(t);
    return t;
}

std::vector<uint32_t> ProgrammeStandingsOf(const std::vector<uint16_t>& horses, std::vector<uint32_t> keys, bool central)
{
    std::vector<uint16_t> h = horses;
    h.push_back(uint16_t(kEntryListEnd));
    std::vector<uint32_t> standings(keys.size());
    EntryOrderList list{h.data(), nullptr, keys.data(), standings.data(), uint32_t(keys.size())};
    ComputeEntryStandings(list, central);
    return standings;
}

// A regional race keeps four domestic horses; the rest sink below the others (the sorts pump,
// so this runs on the world).
void CheckProgrammeRegionalQuota()
{
    const uint16_t regional = SlotRaceCode(kRaceKindRegional, 3, 1, 0, 0);
    ASSERT_TRUE(IsRaceCodeRegional(regional));
    // Six domestic candidates in key order, a local and a foreign one below them.
    std::vector<uint16_t> horses = {1, 2, 3, 4, 5, 6, 9500, 3000, uint16_t(kEntryListEnd)};
    const uint32_t d = 3u << 29;
    std::vector<uint32_t> keys = {d | 60, d | 50, d | 40, d | 30, d | 20, d | 10, (2u << 29) | 5, (1u << 29) | 5};
    std::vector<uint32_t> standings(keys.size());
    EntryOrderList list{horses.data(), nullptr, keys.data(), standings.data(), uint32_t(keys.size())};
    ApplyEntryQuotas(regional, list);
    EXPECT_EQ(std::vector<uint16_t>(horses.begin(), horses.begin() + 8),
              (std::vector<uint16_t>{1, 2, 3, 4, 9500, 3000, 5, 6}));
    EXPECT_EQ(keys[6], 0u);
    EXPECT_EQ(keys[7], 0u);
    // A list of one horse is left as it is; an empty one too.
    std::vector<uint16_t> one = {7, uint16_t(kEntryListEnd)};
    std::vector<uint32_t> oneKey = {42};
    EntryOrderList single{one.data(), nullptr, oneKey.data(), standings.data(), 1};
    SortEntryOrder(single);
    ApplyEntryQuotas(regional, single);
    EXPECT_EQ(oneKey[0], 42u);
    EntryOrderList empty{one.data(), nullptr, oneKey.data(), standings.data(), 0};
    ComputeEntryStandings(empty, true);
}

}  // namespace

TEST(RaceProgrammeRules, MeetingIndexesAndTheirInverses)
{
    for (int32_t i = 0; i < kMeetingIndexCount; ++i) {
        uint32_t track = 99, ordinal = 99;
        MeetingIndexToTrack(i, &track, &ordinal);
        EXPECT_EQ(MeetingIndexOf(track, ordinal), i) << i;
    }
    EXPECT_EQ(MeetingIndexOf(4, 0), 0);
    EXPECT_EQ(MeetingIndexOf(0, 2), 12);
    EXPECT_EQ(MeetingIndexOf(2, 1), 35);
    EXPECT_EQ(MeetingIndexOf(12, 3), 10);  // a track above 9 counts as track 0's first
    uint32_t track = 0, ordinal = 9;
    MeetingIndexToTrack(36, &track, &ordinal);
    EXPECT_EQ(track, 5u);
    EXPECT_EQ(ordinal, 0u);
    const std::vector<std::pair<int32_t, uint32_t>> kinds = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {21, 1},
                                                             {23, 2}, {24, 1}, {25, 2}, {26, 0}, {27, 2}, {29, 2},
                                                             {30, 0}, {33, 2}, {35, 2}, {36, 0}, {-1, 0}};
    for (const auto& [index, kind] : kinds) EXPECT_EQ(GetMeetingKind(index), kind) << index;
}

TEST(RaceProgrammeRules, PadMovesAndWraps)
{
    const struct {
        int32_t from, command, to;
    } meetings[] = {
        {5, kPadUp, 9},      // kind 0's first wraps to its last
        {9, kPadDown, 5},
        {0, kPadDown, 6},
        {20, kPadUp, 25},    // kind 2 has ten
        {25, kPadDown, 20},
        {5, kPadLeft, 10},   // kind 2 is empty at position 0: on to kind 1
        {5, kPadRight, 10},
        {10, kPadRight, 5},  // kind 1 to kind 2's empty first: on to kind 0
        {11, kPadRight, 20},
        {20, kPadRight, 0},  // kind 2 at position 1 to kind 0
        {23, kPadLeft, 15},  // kind 2's first 23 at position 2
        {7, kPadCentre, 31},
        {7, 999, 7},
    };
    for (const auto& m : meetings) EXPECT_EQ(MoveMeeting(m.from, m.command, 31), m.to) << m.from << " " << m.command;
    const struct {
        int32_t from, command, to;
    } pages[] = {{0, kPadUp, 12},  {13, kPadUp, 25},   {25, kPadDown, 13}, {12, kPadDown, 0}, {5, kPadUp, 4},
                 {5, kPadDown, 6}, {3, kPadLeft, 16},  {16, kPadRight, 3}, {12, kPadRight, 25}, {8, kPadCentre, 2}};
    for (const auto& p : pages) EXPECT_EQ(MoveOverseasPage(p.from, p.command, 2), p.to) << p.from << " " << p.command;
}

TEST(RaceProgrammeRules, BandsAsOneTable)
{
    const std::vector<ProgrammeBandCase> cases = {
        {"one open row and ten others", {{{0, 5}, 1}, {{0, 1}, 4}, {{1, 2}, 6}}, 316, 14, 2, 1},
        {"no open rows", {{{0, 0}, 2}, {{2, 3}, 3}}, 180, 58, 0, 1},
        {"too many rows", {{{0, 5}, 1}, {{0, 1}, 9}, {{2, 2}, 10}}, 496, 0, 0, 0},
    };
    for (const ProgrammeBandCase& c : cases) {
        SCOPED_TRACE(c.what);
        const RaceBandTable t = ProgrammeBandTableOf(c);
        RaceBandLayout layout;
        LayOutRaceBands(t, layout);
        EXPECT_EQ(layout.height, c.height);
        EXPECT_EQ(layout.drawn, c.drawn);
        if (!c.drawn) continue;
        EXPECT_EQ(layout.rowExtra, c.rowExtra);
        EXPECT_EQ(layout.openExtra, c.openExtra);
    }
    // The tops of the first case: age 0 maiden (4 rows of 34), age 0 open (1 of 52), age 1 500万下.
    const RaceBandTable t = ProgrammeBandTableOf(cases[0]);
    RaceBandLayout layout;
    LayOutRaceBands(t, layout);
    EXPECT_EQ(RaceBandRowHeight(layout, 5), 52);
    EXPECT_EQ(RaceBandRowHeight(layout, 1), 34);
    EXPECT_EQ(layout.tops[0][1], 0);
    EXPECT_EQ(layout.tops[0][5], 136);
    EXPECT_EQ(layout.tops[1][2], 188);
    EXPECT_EQ(layout.bottom, 188 + 6 * 34);
    EXPECT_LE(layout.bottom + kBandGridTop, kBandGridLimit);
}

TEST(RaceProgrammeRules, MergeAndLateSeasonBands)
{
    // Band 2 holding only open races joins band 3.
    ProgrammeBandCase merged{"", {{{2, 5}, 2}, {{3, 5}, 1}, {{3, 2}, 1}}, 0, 0, 0, 0};
    RaceBandTable t = ProgrammeBandTableOf(merged);
    EXPECT_EQ(t.merged, 1);
    EXPECT_EQ(t.counts[2][5], 0);
    EXPECT_EQ(t.counts[3][5], 3);
    EXPECT_EQ(t.totalRows, 4);
    EXPECT_EQ(t.openRows, 3);
    EXPECT_EQ(AdjustAgeBand(t, 2, 0, 0), 3u);
    EXPECT_EQ(AdjustAgeBand(t, 1, 0, 9), 1u);  // merged: only band 2 moves
    // With another class in band 2 nothing merges.
    ProgrammeBandCase kept{"", {{{2, 5}, 2}, {{2, 0}, 1}}, 0, 0, 0, 0};
    EXPECT_EQ(ProgrammeBandTableOf(kept).merged, 0);
    // Late-season weeks: kind 0 in period 9, kind 1 in periods 9 and 10, never kind 2.
    const RaceBandTable plain;
    const struct {
        uint32_t kind, period, band;
    } late[] = {{0, 9, 2}, {0, 10, 1}, {0, 8, 1}, {1, 9, 2}, {1, 10, 2}, {1, 11, 1}, {2, 9, 1}, {2, 10, 1}};
    for (const auto& l : late) EXPECT_EQ(AdjustAgeBand(plain, 1, l.kind, l.period), l.band) << l.kind << " " << l.period;
    EXPECT_EQ(AdjustAgeBand(plain, 0, 0, 9), 0u);
    // Each day adds to the table only the rows it needs beyond the others.
    RaceBandTable days;
    uint8_t a[kAgeBands][kClassBands] = {}, b[kAgeBands][kClassBands] = {};
    a[0][1] = 3;
    b[0][1] = 2;
    b[1][4] = 1;
    CountRaceBandDay(days, a);
    CountRaceBandDay(days, b);
    EXPECT_EQ(days.counts[0][1], 3);
    EXPECT_EQ(days.counts[1][4], 1);
}

TEST(RaceProgrammeRules, OverseasCardsSitTwoARow)
{
    int32_t x = 0, y = 0, h = 0;
    const uint32_t race = 500;  // no fixed-row race
    ASSERT_FALSE(IsOverseasFixedRowRace(race));
    OverseasCardPlace(3, race, 2, 0, 0, 80, &x, &y, &h);
    EXPECT_EQ(std::vector<int32_t>({x, y, h}), std::vector<int32_t>({80, 256, 20}));
    OverseasCardPlace(3, race, 2, 0, 1, 80, &x, &y, &h);
    EXPECT_EQ(std::vector<int32_t>({x, y, h}), std::vector<int32_t>({168, 256, 20}));
    OverseasCardPlace(3, race, 2, 0, 2, 80, &x, &y, &h);  // the third below, on the left
    EXPECT_EQ(std::vector<int32_t>({x, y, h}), std::vector<int32_t>({80, 276, 20}));
    OverseasCardPlace(4, race, 0, 2, 1, 256, &x, &y, &h);
    EXPECT_EQ(std::vector<int32_t>({x, y, h}), std::vector<int32_t>({344, 104, 36}));
    OverseasCardPlace(3, 153, 0, 1, 0, 80, &x, &y, &h);
    EXPECT_EQ(y, 396);
    OverseasCardPlace(3, 1489, 2, 0, 0, 80, &x, &y, &h);
    EXPECT_EQ(y, 436);
}

TEST(RaceProgrammeRules, PopupSizeAndPlace)
{
    EXPECT_EQ(PlannedPopupHeight(0, false, false), 20);
    EXPECT_EQ(PlannedPopupHeight(0, true, false), 36);
    EXPECT_EQ(PlannedPopupHeight(2, false, true), 36);
    EXPECT_EQ(PlannedPopupHeight(3, false, false), 68);
    EXPECT_EQ(PlannedPopupHeight(30, false, false), 16 * 18 + 20);  // 18 at most
    int32_t x = 700, y = 580;
    ClampPlannedPopup(&x, &y, 36);
    EXPECT_EQ(x, 674);
    EXPECT_EQ(y, 564);
    x = 100, y = 100;
    ClampPlannedPopup(&x, &y, 36);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
}

TEST(RaceProgrammeRules, CardNameColumns)
{
    EXPECT_EQ(RaceCardNameColumns("ABC"), 3);
    EXPECT_EQ(RaceCardNameColumns("\x93\x8c\x8b\x9e\x97\x44\x8f\x9f"), 8);  // 14 bytes or fewer: the bytes
    // Beyond 14 bytes: katakana, the long vowel and full-width digits one column, other
    // double-byte characters two, a tab to the next multiple of 8.
    EXPECT_EQ(RaceCardNameColumns("\x83\x41\x83\x43\x83\x45\x83\x47\x83\x49\x81\x5b\x82\x4f\x82\x50"), 8);
    EXPECT_EQ(RaceCardNameColumns("\x93\x8c\x8b\x9e\x93\x8c\x8b\x9e\x93\x8c\x8b\x9e\x93\x8c\x8b\x9e"), 16);
    EXPECT_EQ(RaceCardNameColumns("AB\tCDEFGHIJKLMNOP"), 22);
}

TEST(RaceProgrammeRules, StandingsAndGreyedRows)
{
    // Domestic horses of a central race: three equal keys after three others share standing 4.
    const uint32_t g1 = 1u << 29;
    const std::vector<uint16_t> horses = {10, 11, 12, 13, 14, 15, 16};
    const std::vector<uint32_t> keys = {g1 | 900, g1 | 800, g1 | 700, g1 | 500, g1 | 500, g1 | 500, g1 | 100};
    std::vector<uint32_t> s = ProgrammeStandingsOf(horses, keys, true);
    for (uint32_t& v : s) ++v;
    EXPECT_EQ(s, (std::vector<uint32_t>{1, 2, 3, 4, 4, 4, 7}));
    // Priority rights and foreign horses count one each; a right's own standing is not shown.
    s = ProgrammeStandingsOf({3000, 20, 21, 9500}, {kEntryKeyPriority | 5, g1 | 40, g1 | 40, (2u << 29) | 1}, true);
    EXPECT_EQ(s, (std::vector<uint32_t>{1, 1, 1, 2}));
    // Beyond a field of 16: the seventeenth domestic detailed horse greyed, not a short-table one.
    EXPECT_FALSE(IsEntryRowBeyondField(100, 15, 16));
    EXPECT_TRUE(IsEntryRowBeyondField(100, 16, 16));
    EXPECT_FALSE(IsEntryRowBeyondField(5000, 16, 16));
    EXPECT_FALSE(IsEntryRowBeyondField(2899 + 1, 20, 16));
}

TEST(RaceProgrammeRules, ConditionLines)
{
    const std::string fillies = GetSexConditionName(2);
    const std::string open1 = GetRaceOpennessName(1);
    const struct {
        bool central;
        uint32_t openness, sex;
        bool mixed;
        std::string text;
    } cases[] = {
        {true, 0, 0, false, "内国産限定"},
        {true, 0, 0, true, "混合"},
        {true, 0, 2, true, fillies + "　混合"},
        {true, 0, 2, false, fillies + "　"},
        {true, 1, 2, true, open1 + "　" + fillies},
        {true, 1, 0, false, open1 + "　"},
        {false, 0, 0, true, ""},
        {false, 0, 0, false, ""},
        {false, 1, 2, true, fillies + "　"},
    };
    for (const auto& c : cases) {
        char out[64];
        FormatEntryConditions(c.central, c.openness, c.sex, c.mixed, out);
        EXPECT_EQ(std::string(out), c.text) << c.central << c.openness << c.sex << c.mixed;
    }
    EXPECT_EQ(TrialPriorityPlaces(8), 4u);
    EXPECT_EQ(TrialPriorityPlaces(7), 3u);
    EXPECT_EQ(TrialPriorityPlaces(6), 3u);
    EXPECT_EQ(TrialPriorityPlaces(5), 2u);
    EXPECT_EQ(TrialTargetRace(4), 643);
    EXPECT_EQ(TrialTargetRace(0), 0xFFFF);
    EXPECT_EQ(TrialTargetRace(8), 0xFFFF);
    const struct {
        uint32_t race, yearCounter, quota;
    } quotas[] = {{654, 0, 2}, {690, 3, 2}, {742, 0, 2}, {751, 0, 2}, {990, 0, 2}, {1009, 0, 3},
                  {643, 0, 0}, {643, 1, 2}, {725, 1, 0}, {1, 1, 0}};
    for (const auto& q : quotas) EXPECT_EQ(ConditionsForeignBredQuota(q.race, q.yearCounter), q.quota) << q.race;
    EXPECT_EQ(GetRaceTrialGroup(1009), 0u);
    EXPECT_EQ(GetRaceTrialGroup(975), 1u);
    EXPECT_EQ(GetRaceTrialGroup(725), 2u);
    EXPECT_EQ(GetRaceTrialGroup(1123), 3u);
    EXPECT_EQ(GetRaceTrialGroup(2), kNoTrialGroup);
}

TEST(RaceProgrammeRules, DetailFirstPage)
{
    const struct {
        int32_t mode;
        uint32_t raceWeek, now;
        bool before;
        int32_t page;
    } cases[] = {
        {kDetailFromProgramme, 10, 13, true, 1},   // three weeks ago: results
        {kDetailFromProgramme, 10, 40, true, 0},   // thirty weeks ago: entries
        {kDetailFromProgramme, 10, 34, true, 0},   // 24 weeks: entries
        {kDetailFromProgramme, 10, 33, true, 1},
        {kDetailFromProgramme, 20, 13, false, 0},  // to come: entries
        {kDetailForPlanner, 10, 13, true, 0},
        {kDetailFromEntryScreen, 10, 13, true, 0},
        {kDetailPlannedRace, 10, 13, true, 0},
        {kDetailPastRace, 10, 13, true, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstDetailPage(c.mode, c.raceWeek, c.now, c.before), c.page) << c.mode << " " << c.now;
}

// On the world: the keys by group and race, the foreign-bred quotas re-sorted, a planned race's
// candidates.
TEST_F(GameWorldTest, RaceEntryOrderOnTheWorld)
{
    CheckProgrammeRegionalQuota();
    // Groups of a central and of another race.
    EXPECT_EQ(EntryGroupBits(100, true), 1u << 29);
    EXPECT_EQ(EntryGroupBits(3000, true), 3u << 29);
    EXPECT_EQ(EntryGroupBits(9500, true), 2u << 29);
    EXPECT_EQ(EntryGroupBits(100, false), 3u << 29);
    EXPECT_EQ(EntryGroupBits(8200, false), 1u << 29);
    // A name part missing counts as part 0; lower dictionary ids sort first.
    std::vector<uint16_t> foreign;
    for (uint32_t h = 2900; h < 4500 && foreign.size() < 2; ++h)
        if (GetRaceHorseNamePart(h, 0) != 0xFFFF) foreign.push_back(uint16_t(h));
    ASSERT_EQ(foreign.size(), 2u);
    SetRaceHorseNamePart(foreign[0], 0, 5);
    SetRaceHorseNamePart(foreign[0], 1, 0xFFFF);
    SetRaceHorseNamePart(foreign[1], 0, 6);
    EXPECT_EQ(EntryNameOrder(foreign[0]), (14999u - 5) << 14 | 14999u);
    EXPECT_GT(EntryNameOrder(foreign[0]), EntryNameOrder(foreign[1]));
    const uint16_t someCentral = FindRaceThisWeek(0);
    ASSERT_NE(someCentral, kRaceCodeNone);
    EXPECT_EQ(ComputeCentralEntryKey(foreign[0], someCentral, false, 0), 3u << 29 | EntryNameOrder(foreign[0]));
    EXPECT_EQ(ComputeNonCentralEntryKey(foreign[0]) >> 29, 1u);

    // The foreign-bred quotas: two for a classic, three for 0xAA68, two for the paired races.
    std::vector<uint16_t> bred;
    for (uint32_t h = 0; h < 2900 && bred.size() < 4; ++h)
        if (IsForeignBredDomesticHorse(h)) bred.push_back(uint16_t(h));
    ASSERT_EQ(bred.size(), 4u);
    uint16_t plain = 0;
    while (IsForeignBredDomesticHorse(plain)) ++plain;
    for (const auto& [code, quota] : std::vector<std::pair<uint16_t, uint32_t>>{{0x3A68, 2}, {0xAA68, 3}, {0x4668, 2}, {0xAE60, 2}}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(EntryForeignBredQuota(code), quota);
        std::vector<uint16_t> horses = {bred[0], bred[1], bred[2], bred[3], plain, uint16_t(kEntryListEnd)};
        const uint32_t g = 1u << 29;
        std::vector<uint32_t> keys = {g | 50, g | 40, g | 30, g | 20, g | 10};
        std::vector<uint32_t> standings(keys.size());
        EntryOrderList list{horses.data(), nullptr, keys.data(), standings.data(), 5};
        ApplyEntryQuotas(code, list);
        // The kept ones first, the plain horse, then the zeroed ones in their order.
        std::vector<uint16_t> expected(bred.begin(), bred.begin() + quota);
        expected.push_back(plain);
        for (uint32_t i = quota; i < 4; ++i) expected.push_back(bred[i]);
        EXPECT_EQ(std::vector<uint16_t>(horses.begin(), horses.begin() + 5), expected);
    }

    // The browse starts at the clicked horse among the detailed-table horses listed, whatever
    // the rows before it: a short-table horse first, the list scrolled.
    {
        RaceDetailScreen screen;
        const std::vector<uint16_t> listed = {5000, 10, 20, 6000, 30, 40, 50};
        std::copy(listed.begin(), listed.end(), screen.horses);
        screen.horses[listed.size()] = uint16_t(kEntryListEnd);
        screen.rowCount = uint32_t(listed.size());
        screen.topRow = 2;
        g_RaceDetailPage = 0;
        std::vector<uint16_t> browsed(kEntryListCapacity + 1);
        int32_t count = 0;
        EXPECT_EQ(screen.BrowseStart(screen.topRow + 2, browsed.data(), &count), 2);  // horse 30
        EXPECT_EQ(count, 5);
        EXPECT_EQ(std::vector<uint16_t>(browsed.begin(), browsed.begin() + 6), (std::vector<uint16_t>{10, 20, 30, 40, 50, 10000}));
        EXPECT_EQ(screen.RowHorse(7), 10000u);  // the end mark is no row
    }

    // Every horse planned for a race of another week is listed, jockeys and all.
    const auto runners = PickHorses(0, 2899, 3, [](uint32_t h) { return GetRaceHorseAge(h) == 4 && !IsRaceHorseAtPasture(h); });
    ASSERT_EQ(runners.size(), 3u);
    const std::vector<uint16_t> later = WeekRaces(10, 1, {0});
    ASSERT_FALSE(later.empty());
    for (uint16_t h : runners) PlanRace(h, later[0]);
    std::vector<uint16_t> horses(kEntryListCapacity + 1), jockeys(kEntryListCapacity + 1);
    std::vector<uint32_t> keys(kEntryListCapacity + 1), standings(kEntryListCapacity + 1);
    EntryOrderList list{horses.data(), jockeys.data(), keys.data(), standings.data(), 0};
    const uint32_t n = BuildEntryCandidates(later[0], kDetailFromProgramme, list);
    EXPECT_GE(n, 3u);
    EXPECT_EQ(horses[n], kEntryListEnd);
    for (uint16_t h : runners) EXPECT_NE(std::find(horses.begin(), horses.begin() + n, h), horses.begin() + n) << h;
    for (uint32_t i = 1; i < n; ++i) EXPECT_GE(keys[i - 1], keys[i]) << i;
}
