// The rules under the stallion and broodmare windows on the new game's world: the badge's rank
// and its suppressions, the sire-rank graph's values, labels and colours, the stallion ticker's
// lines stopping at the first empty notable offspring, the mare ticker's graded-winning
// offspring in calendar order, the price's two parts, and the record panel's grade clear of the
// longest race name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "framework/formatted_print.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/stallion_panels.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"

namespace {

class StallionPanelRules : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        for (uint32_t s = 0; s < kStallionCount && stallion == kNoStallion; ++s)
            if (!IsStallionSlotFree(s) && IsStallionDomestic(s) && !IsStallionRetiredFromStud(s)) stallion = uint16_t(s);
        ASSERT_LT(stallion, kNoStallion);
    }
    void Ranks(const std::vector<uint32_t>& entries)
    {
        for (uint32_t k = 0; k < 5; ++k) SetStallionRankHistory(stallion, k, k < entries.size() ? entries[k] : 255);
    }
    uint16_t stallion = kNoStallion;
};

// A race horse given to the mare as an open-class graded winner, its archive empty.
void MakeOffspring(uint32_t horse, uint32_t mare)
{
    SetRaceHorseDam(horse, mare);
    SetRaceHorseClass(horse, 6);
    SetRaceHorseBestClass3(horse, 1);
    SetRaceHorseLastRace(horse, kRaceCodeNone);
}

// A win in the race this year, chained onto the horse's archive.
void WonThisYear(uint32_t horse, uint16_t code)
{
    SetRaceCodeAge(code, GetRaceHorseAge(horse));
    ClearResultRecord(code, 0);
    SetResultRunnerCount(code, 0, 10);
    SetResultHorse(code, 0, 0, horse);
    SetResultPrevRace(code, 0, 0, GetRaceHorseLastRace(horse));
    SetRaceHorseLastRace(horse, code);
}

}  // namespace

TEST_F(StallionPanelRules, TheBadgeShowsLastYearsRankUnlessAnyRuleHidesIt)
{
    struct Case {
        const char* what;
        uint32_t phase, period, week, studYears, entry;
        int32_t rank;
    };
    const Case cases[] = {
        {"an ordinary week", 0, 3, 1, 5, 9, 10},
        {"the top of the ranking", 0, 3, 1, 5, 0, 1},
        {"year-change phase 3", 3, 3, 1, 5, 9, 0},
        {"year-change phase 5", 5, 3, 1, 5, 9, 0},
        {"year-change phase 6", 6, 3, 1, 5, 9, 0},
        {"another phase", 4, 3, 1, 5, 9, 10},
        {"the first week of the year", 0, 0, 0, 5, 9, 0},
        {"the second week of the year", 0, 0, 1, 5, 9, 10},
        {"two years at stud", 0, 3, 1, 2, 9, 0},
        {"three years at stud", 0, 3, 1, 3, 9, 10},
        {"no rank", 0, 3, 1, 5, 255, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetCurrentPeriod(c.period);
        SetCurrentWeek(c.week);
        SetStallionStudYears(stallion, c.studYears);
        SetStallionRankHistory(stallion, 0, c.entry);
        SetAnnualEventContext(c.phase);
        EXPECT_EQ(StallionBadgeRank(stallion), c.rank);
    }
    SetAnnualEventContext(0);
}

TEST_F(StallionPanelRules, TheGraphPlotsFiveYearsOldestFirstWithColouredLabels)
{
    SetStallionStudYears(stallion, 5);
    // Entry 0 is last year: the graph reads right to left in the history.
    Ranks({255, 30, 29, 10, 0});
    int32_t values[5];
    FillSireRankValues(stallion, values);
    EXPECT_EQ(std::vector<int32_t>(values, values + 5), (std::vector<int32_t>{201, 191, 172, 171, -1}));
    struct Label {
        int32_t value;
        const char* text;
        uint16_t colour;
    };
    // Ranks 1, 10, 11, 30, 31, a rank past 200 clamped, and none.
    for (const Label& l : {Label{201, " 1位", 0x6800}, Label{192, "10位", 0x6800}, Label{191, "11位", 0x1979},
                           Label{172, "30位", 0x1979}, Label{171, "31位", 0x0421}, Label{1, "201位", 0x0421},
                           Label{-1, "--位", 0x0421}}) {
        char text[16];
        FormatSireRankLabel(l.value, text, sizeof text);
        EXPECT_STREQ(text, l.text);
        if (l.value >= 0) {
            EXPECT_EQ(RankColour(201 - l.value), l.colour) << l.text;
        }
    }
    Ranks({250});
    FillSireRankValues(stallion, values);
    EXPECT_EQ(values[4], 1) << "a rank below 200 stands at the floor";

    // Fewer than three years at stud: an empty graph; retired from stud: its past ranks again.
    Ranks({4, 5});
    SetStallionStudYears(stallion, 2);
    FillSireRankValues(stallion, values);
    EXPECT_EQ(std::vector<int32_t>(values, values + 5), (std::vector<int32_t>(5, -1)));
    SetStallionStudStatus(stallion, 1);
    ASSERT_TRUE(IsStallionRetiredFromStud(stallion));
    FillSireRankValues(stallion, values);
    EXPECT_EQ(std::vector<int32_t>(values, values + 5), (std::vector<int32_t>{-1, -1, -1, 196, 197}));
}

// Every main win of the longest short names (14 bytes) with its grade on the record panel: a
// clear column between the name's ink (with its outline and shadow) and the grade's.
// アーリントンＣ once ran into its ＧⅢ. The name's ink is where the panel differs from the bare
// one with the grade hidden; the grade's where showing it changes the panel.
TEST_F(StallionPanelRules, TheRecordPanelsGradeStandsClearOfTheLongestNames)
{
    const Rect row(244, 36 - 2, 400 - 244, 24);
    auto draw = [&](uint32_t race, uint16_t shown, bool hidden) {
        WriteField(const_cast<uint8_t*>(GetRaceRecord(race)), kRaceGradeHidden, hidden ? 1 : 0);
        StallionRecordPanel panel(shown);
        panel.Draw();
        std::vector<uint16_t> pixels(size_t(row.w * row.h));
        panel.ReadPixels(row.x, row.y, row.w, row.h, pixels.data());
        return pixels;
    };
    uint32_t checked = 0;
    for (uint32_t race = 0; race < kRaceCount; ++race) {
        if (!IsRaceRecordUsed(race) || !IsRaceGraded(race) || IsRaceGradeHidden(race) || std::strlen(GetRaceShortName(race)) != 14) continue;
        ++checked;
        SetStallionBigWin(stallion, 0, race);
        const std::vector<uint16_t> bare = draw(race, kNoStallion, true), name = draw(race, stallion, true),
                                    both = draw(race, stallion, false);
        int32_t nameRight = -1, gradeLeft = row.w;
        for (int32_t y = 0; y < row.h; ++y)
            for (int32_t x = 0; x < row.w; ++x) {
                const size_t i = size_t(y * row.w + x);
                if (name[i] != bare[i]) nameRight = std::max(nameRight, x);
                if (both[i] != name[i]) gradeLeft = std::min(gradeLeft, x);
            }
        EXPECT_GT(gradeLeft, nameRight + 1) << "race " << race << ": the name's ink ends at x " << row.x + nameRight
                                            << ", the grade's begins at x " << row.x + gradeLeft;
    }
    EXPECT_GT(checked, 10u);
}

TEST_F(StallionPanelRules, TheTickerStopsAtTheFirstEmptyNotableOffspring)
{
    SetStallionActiveRunners(stallion, 12);
    SetStallionProgenyGradedWins(stallion, 7);
    uint32_t word = 0;
    while (!IsValidNameId(word)) ++word;
    uint16_t race = 0;
    while (!IsRaceGraded(race)) ++race;
    for (uint32_t k = 0; k < 4; ++k) {
        SetStallionNotableOffspringNameWord(stallion, k, 0, word);
        SetStallionNotableOffspringNameWord(stallion, k, 1, kNoNameId);
        SetStallionNotableOffspringRace(stallion, k, race);
    }
    g_MessageEngine.SetNumber(99, 0);
    char lines[6][kTickerLineSize] = {};
    ASSERT_EQ(MakeStallionTickerLines(stallion, lines), 6);
    EXPECT_EQ(g_MessageEngine.GetNumber(0), 99u) << "the engine's number is given back";
    const auto counted = [](MessageId id, uint32_t n) {
        g_MessageEngine.SetNumber(n, 0);
        return std::string(g_MessageEngine.GetMessageText(id));
    };
    const std::string runners = counted(msg::kStallionRunnersLine, 12), wins = counted(msg::kStallionGradedWinsLine, 7);
    EXPECT_EQ(lines[0], runners);
    EXPECT_EQ(lines[1], wins);
    EXPECT_NE(runners, counted(msg::kStallionRunnersLine, 11)) << "the count is in the line";
    char expected[128];
    FormatToBuffer(expected, g_MessageEngine.GetMessageText(msg::kStallionNotableOffspringLine),
                   GetStallionNotableOffspringName(stallion, 0, 0), GetRaceShortName(race));
    for (int k = 2; k < 6; ++k) EXPECT_STREQ(lines[k], expected);
    // Slot 1 empty: slots 2 and 3 are not shown though they are used.
    SetStallionNotableOffspringNameWord(stallion, 1, 0, kNoNameId);
    EXPECT_EQ(MakeStallionTickerLines(stallion, lines), 3);
    SetStallionNotableOffspringNameWord(stallion, 0, 0, kNoNameId);
    EXPECT_EQ(MakeStallionTickerLines(stallion, lines), 2);
    EXPECT_EQ(MakeStallionTickerLines(kNoStallion, lines), 0);
}

TEST_F(StallionPanelRules, TheMareTickerListsGradedWinnersByTheirEarliestGradedWin)
{
    // A mare without offspring in the world, and eleven race horses to make hers.
    uint32_t mare = 0;
    std::vector<uint32_t> mine;
    for (uint32_t h = 0; h < kDetailedRaceHorseCount; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h)) mine.push_back(GetRaceHorseDam(h));
    while (IsBroodmareSlotFree(mare) || std::count(mine.begin(), mine.end(), mare)) ++mare;
    ASSERT_LT(mare, kBroodmareCount);
    std::vector<uint32_t> horses;
    for (uint32_t h = 0; h < kDetailedRaceHorseCount && horses.size() < 11; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseAge(h) >= 3) horses.push_back(h);
    ASSERT_EQ(horses.size(), 11u);
    char lines[kTickerLines][kTickerLineSize] = {};
    const std::string none = g_MessageEngine.GetMessageText(msg::kMareNoGradedWinnerLine);

    // No offspring: the one line that none has won yet.
    ASSERT_EQ(MakeMareTickerLines(mare, lines), 1);
    EXPECT_EQ(lines[0], none);
    // A graded winner whose archive holds no graded win is left out: a line needs a race.
    MakeOffspring(horses[10], mare);
    ASSERT_EQ(MakeMareTickerLines(mare, lines), 1);
    EXPECT_EQ(lines[0], none);

    // Ten winners of distinct graded races, each with a later graded win that is not the one
    // shown, listed in reverse calendar order: nine lines, the earliest race first.
    std::vector<uint16_t> codes;
    for (uint32_t id = 0; id < kRaceCount && codes.size() < 20; ++id) {
        const uint16_t code = GetRaceCode(id);
        if (IsRaceGraded(id) && RaceCodeToIndex(code) == id && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    }
    ASSERT_EQ(codes.size(), 20u);
    std::sort(codes.begin(), codes.end(), [](uint16_t a, uint16_t b) { return ClearRaceCodeAge(a) < ClearRaceCodeAge(b); });
    struct Shown {
        uint16_t code;
        uint32_t horse;
    };
    std::vector<Shown> expected;
    for (uint32_t i = 0; i < 10; ++i) {
        const uint32_t h = horses[i];
        MakeOffspring(h, mare);
        WonThisYear(h, codes[19 - i]);
        WonThisYear(h, codes[9 - i]);
        uint16_t shown = codes[9 - i];
        SetRaceCodeAge(shown, GetRaceHorseAge(h));
        expected.push_back({shown, h});
    }
    std::stable_sort(expected.begin(), expected.end(), [](const Shown& a, const Shown& b) { return a.code < b.code; });
    ASSERT_EQ(MakeMareTickerLines(mare, lines), 9);
    for (uint32_t i = 0; i < 9; ++i) {
        char line[128];
        FormatToBuffer(line, g_MessageEngine.GetMessageText(msg::kMareOffspringLine),
                       GetRaceHorseName(expected[i].horse, 0), GetRaceShortName(RaceCodeToIndex(expected[i].code)));
        EXPECT_STREQ(lines[i], line) << i;
        EXPECT_EQ(EarliestGradedWinCode(expected[i].horse), expected[i].code) << i;
    }
    // Out of open class the horse is not counted.
    for (uint32_t i = 0; i < 10; ++i) SetRaceHorseClass(horses[i], 5);
    ASSERT_EQ(MakeMareTickerLines(mare, lines), 1);
    EXPECT_EQ(lines[0], none);
}

TEST(MarePrice, TheOkuAndManParts)
{
    struct Case {
        uint32_t price;
        const char* oku;
        const char* man;
    };
    for (const Case& c : {Case{0, "", ""}, Case{9999, "", "9999"}, Case{10000, " 1", ""}, Case{12345, " 1", "2345"},
                          Case{20050, " 2", "  50"}}) {
        char oku[16], man[16];
        FormatPriceFields(c.price, oku, man, sizeof oku);
        EXPECT_STREQ(oku, c.oku) << c.price;
        EXPECT_STREQ(man, c.man) << c.price;
    }
}
