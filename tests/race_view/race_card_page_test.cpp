// The race card page's sheet: its geometry (the cells and their hit test, the popup's size and
// place, the odds texts, the style and build marks) and, on a race of the generated world with a
// past race planted for its first runner, the cell table, the popup's finishers and the sheet
// written as a PNG.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "database/organizations.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_eligibility.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "platform/png_writer.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_view_fixture.h"
#include "race_week/graded_features.h"
#include "race_week/race_abbreviations.h"
#include "race_week/race_card_page.h"
#include "race_week/race_day_state.h"
#include "race_week/sheet_scroller.h"

namespace {

const std::string kCardPageOut = FURLONGA_TEST_OUTPUT_DIR "/race_week/";

TEST(RaceCardGeometry, ColumnsCellsAndTheirHitTest)
{
    EXPECT_EQ(RaceCardColumnLeft(0, 12), 8 + 40 * 11);
    EXPECT_EQ(RaceCardColumnLeft(11, 12), 8);
    struct Hit {
        int32_t x, y;
        bool hit;
        uint32_t runner, row;
    };
    // A field of 12: x 8 and 488 are outside, column 0 (from the left) is runner 11.
    const Hit hits[] = {
        {8, 500, false, 0, 0},  {9, 500, true, 11, 0},  {47, 500, true, 11, 0}, {48, 500, true, 10, 0},
        {487, 500, true, 0, 0}, {488, 500, false, 0, 0}, {100, 487, false, 0, 0}, {100, 488, true, 9, 0},
        {100, 583, true, 9, 0}, {100, 584, true, 9, 1},  {100, 679, true, 9, 1},  {100, 680, false, 0, 0},
    };
    for (const Hit& h : hits) {
        uint32_t runner = 99, row = 99;
        EXPECT_EQ(RaceCardCellAt(Point(h.x, h.y), 12, &runner, &row), h.hit) << h.x << "," << h.y;
        if (!h.hit) continue;
        EXPECT_EQ(runner, h.runner) << h.x << "," << h.y;
        EXPECT_EQ(row, h.row) << h.x << "," << h.y;
        const Rect r = RaceCardCellRect(runner, row, 12);
        EXPECT_TRUE(PointInRect(Point(h.x, h.y), r) || h.x == r.x + 40) << h.x << "," << h.y;
    }
}

TEST(RaceCardGeometry, PopupHeightAndPlaceStayOnScreen)
{
    for (auto [k, height] : {std::pair{0u, 120}, {1u, 120}, {2u, 136}, {3u, 152}, {18u, 392}})
        EXPECT_EQ(PastRacePopupHeight(k), height) << k;
    struct Place {
        Point mouse;
        int32_t height;
        Point at;
    };
    const Place places[] = {
        {{400, 300}, 120, {204, 240}}, {{10, 10}, 136, {0, 0}}, {{790, 590}, 392, {408, 208}}, {{300, 580}, 120, {104, 480}},
    };
    for (const Place& p : places) {
        const Point at = PlacePastRacePopup(p.mouse, p.height);
        EXPECT_EQ(at.x, p.at.x) << p.mouse.x;
        EXPECT_EQ(at.y, p.at.y) << p.mouse.y;
    }
}

TEST(RaceCardGeometry, OddsTexts)
{
    for (auto [odds, text] : {std::pair{0u, "0.0"}, {99u, "9.9"}, {999u, "99.9"}, {1000u, "100"}, {9999u, "999"}}) {
        char out[16];
        FormatRaceCardOdds(out, sizeof out, odds);
        EXPECT_STREQ(out, text) << odds;
    }
}

TEST(RaceCardGraded, OddsTextsGuestsAndQuinellaWidth)
{
    char out[16];
    for (auto [odds, text] : {std::pair{10u, "   1.0"}, {9998u, " 999.8"}, {9999u, " 999.9"}, {10000u, " 999.9"}}) {
        FormatBracketBoxOdds(out, sizeof out, odds);
        EXPECT_STREQ(out, text) << odds;
    }
    for (auto [odds, text] : {std::pair{0u, ""}, {15u, "  1.5"}, {999u, " 99.9"}, {1000u, "  100"}, {12345u, " 1234"}}) {
        FormatQuinellaBoxOdds(out, sizeof out, odds);
        EXPECT_STREQ(out, text) << odds;
    }
    for (auto [n, w] : {std::pair{9u, 128}, {12u, 256}, {18u, 512}}) EXPECT_EQ(QuinellaBoxWidth(n), w) << n;
    for (uint32_t g = 0; g < kGuestTipsters; ++g) {
        EXPECT_GT(std::strlen(GetGuestTipsterName(g)), 0u);
        EXPECT_LE(std::strlen(GetGuestTipsterName(g)), 18u) << g;
        EXPECT_LE(std::strlen(GetGuestTipsterProfession(g)), 16u) << g;
    }
}

class RaceCardSheets : public RaceViewTest {
protected:
    void SetUp() override
    {
        RaceViewTest::SetUp();
        std::filesystem::create_directories(kCardPageOut);
    }
    // A covered Sunday race of this week with at least `size` eligible horses, graded or not.
    static uint16_t FindRace(uint32_t size, bool graded)
    {
        for (uint32_t kind = 0; kind < 3; ++kind)
            for (uint32_t number = 0; number < 11; ++number) {
                const uint16_t code = MakeOpenRaceCode(kind, GetCurrentPeriod(), GetCurrentWeek(), 1, number);
                if (code == kRaceCodeNone) continue;
                const uint32_t id = RaceCodeToIndex(code);
                if ((GetRaceGrade(id) > 5) != graded || GetRaceFieldSize(id) < size) continue;
                uint32_t eligible = 0;
                for (uint32_t h = 0; h < kRaceHorseNone; ++h) eligible += IsHorseEligibleForRace(code, h, 1) != 0;
                if (eligible >= size) return code;
            }
        return kRaceCodeNone;
    }
    static void PointDayAt(uint16_t code)
    {
        RaceDayState& s = g_RaceDayState;
        s.Reset(1);
        s.SetKind(GetRaceCodeKind(code));
        s.SetRaceNumber(GetRaceCodeNumber(code));
        s.SetTrack(s.GetRaceTrack());
    }
    static bool WriteCard(RaceCardData& data, const std::string& path)
    {
        const RaceCardSheetParameters p =
            GetRaceCardSheetParameters(RunnerField::data.RunnerCount, GetRaceGrade(RaceDescriptor::conditions.RaceIndex) > 5);
        Window sheet;
        sheet.Create(g_MainWindowHandle, kRaceCardSheetId, 0, 0, 0, p.sheetW, p.sheetH, 0xFFFF);
        DrawRaceCardSheet(&sheet, data);
        plat::PixelView view{sheet.dib.At(0, 0), sheet.dib.Stride(), sheet.dib.width, sheet.dib.height};
        const bool written = plat::WritePng(path, view);
        g_Screen.ReleaseWindowDib(sheet.dib);
        return written;
    }
};

// A runner ran once (second behind another of today's runners): one cell and one crossed cell; its popup lists the
// two horses of today's field; a horse without races shows none.
TEST_F(RaceCardSheets, OnePastRaceItsCellsAndItsPopup)
{
    for (bool graded : {true, false}) {
        const uint16_t race = FindRace(12, graded);
        ASSERT_NE(race, kRaceCodeNone) << graded;
        const uint32_t n = SetUpRace(race, 0, 12);
        ASSERT_EQ(n, 12u);
        PointDayAt(race);
        // The first runner of the detailed table, and another.
        uint32_t j0 = 0;
        while (j0 < n && g_GameRunnerField.GetHorseId(j0) >= 2900) ++j0;
        ASSERT_LT(j0, n);
        uint32_t j1 = j0 + 1;
        while (j1 < n && g_GameRunnerField.GetHorseId(j1) >= 2900) ++j1;
        ASSERT_LT(j1, n);
        const uint32_t h0 = g_GameRunnerField.GetHorseId(j0), h1 = g_GameRunnerField.GetHorseId(j1);
        // A race of the first week of the year, at the horse's present age (this year).
        uint16_t past = MakeOpenRaceCode(0, 0, 0, 0, 5);
        ASSERT_NE(past, kRaceCodeNone);
        ASSERT_TRUE(SetRaceCodeAge(past, GetRaceHorseAge(h0)));
        ClearResultRecord(past, 0);
        SetResultRunnerCount(past, 0, 12);
        SetResultHorse(past, 0, 0, h1);
        SetResultHorse(past, 1, 0, h0);
        SetResultPrevRace(past, 1, 0, kRaceCodeNone);
        SetResultPopularity(past, 1, 0, 3);
        SetResultBodyWeight(past, 1, 0, 480);
        ASSERT_TRUE(SetRaceHorseLastRace(h0, past));

        RaceCardData data;
        g_RaceDayState.SetRaceCardMarked(0);
        PrepareRaceCardData(data);
        EXPECT_EQ(data.Cells[j0][0].code, past);
        EXPECT_EQ(data.Cells[j0][0].yearsAgo, 0u);
        EXPECT_EQ(data.Cells[j0][1].code, 0xFFFFu);
        // Runner j is column n - 1 - j from the left: its bit of the lower row only.
        EXPECT_TRUE(data.CellMasks[1] & (1u << (n - 1 - j0)));
        EXPECT_FALSE(data.CellMasks[0] & (1u << (n - 1 - j0)));
        for (uint32_t j = 0; j < n; ++j) {
            const bool any = data.Cells[j][0].code != 0xFFFF;
            EXPECT_EQ((data.CellMasks[1] >> (n - 1 - j)) & 1u, any ? 1u : 0u) << j;
        }

        EXPECT_EQ(CountPopupFinishers(past, 0, h0), 2u);
        EXPECT_EQ(PastRacePopupHeight(CountPopupFinishers(past, 0, h0)), 136);
        // A race in which only the clicked horse of today's field ran.
        SetResultHorse(past, 0, 0, 9999);
        EXPECT_EQ(CountPopupFinishers(past, 0, h0), 1u);
        EXPECT_EQ(PastRacePopupHeight(1), 120);
        SetResultHorse(past, 0, 0, h1);

        // Style and build only from grade 2, for horses that have run (and 9350..9999).
        EXPECT_TRUE(ShowsStyleAndBuild(h0, 2));
        EXPECT_FALSE(ShowsStyleAndBuild(h0, 1));
        EXPECT_TRUE(ShowsStyleAndBuild(9400, 2));
        SetRaceHorseLastRace(h1, kRaceCodeNone);
        EXPECT_FALSE(ShowsStyleAndBuild(h1, 8));
        EXPECT_TRUE(ShowsPedigreeNote(h1));
        EXPECT_FALSE(ShowsPedigreeNote(h0));

        g_RaceDayState.SetRaceCardMarked(0);
        PrepareRaceCardData(data);
        EXPECT_EQ(data.Cells[j1][0].code, 0xFFFFu);
        EXPECT_TRUE(WriteCard(data, kCardPageOut + "race_card_12" + (graded ? "_graded" : "") + ".png"));
    }
}

// The world's race table names the races of the fixed abbreviations: each exists and is listed
// beside its long name for a reader to compare.
TEST_F(RaceCardSheets, EveryFixedAbbreviationNamesARaceOfTheWorld)
{
    std::ofstream list(kCardPageOut + "race_abbreviations.txt", std::ios::binary);
    for (uint32_t i = 0; i < kRaceAbbreviationCount; ++i) {
        const uint32_t id = GetFixedAbbreviationRace(i);
        EXPECT_TRUE(IsRaceRecordUsed(id)) << id;
        EXPECT_NE(std::string(GetRaceName(id)), "") << id;
        list << id << "\t" << FindFixedRaceAbbreviation(id) << "\t" << GetRaceName(id) << "\n";
    }
}

// The layout with the draws given: the box order and offsets, both bottom placements (a field
// below nine always the first), the tipsters, the guest and the picture with their exclusions.
TEST_F(RaceCardSheets, TheGradedLayoutFromItsDraws)
{
    struct Case {
        uint32_t runners, club, relation;
        std::vector<uint16_t> draws;
        std::array<int32_t, 10> layout;
    };
    // c = 40n + 104: 424 for 8 runners, 584 for 12.
    const Case cases[] = {
        {8, 0, 0, {0, 0, 10, 8}, {0, 176, 432, 168, -40, 0, 1, 2, 10, 8}},
        // One swap of boxes 0 and 2; no chance drawn below nine runners; tipsters 2 and 0 swapped.
        {8, 1, 1, {1, 0, 2, 1, 2, 0, 9, 7}, {512, 256, 0, 168, -40, 2, 1, 0, 9, 7}},
        {12, 0, 0, {0, 49, 0, 3, 4}, {0, 176, 432, 328, 120, 0, 1, 2, 3, 4}},
        {12, 0, 0, {0, 50, 0, 3, 4}, {0, 176, 432, 120, 376, 0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SetClubOrganization(c.club);
        SetOrganizationRelation(2, c.relation);
        int32_t layout[10] = {};
        UseTestDraws(c.draws.data(), uint32_t(c.draws.size()));
        ChooseGradedLayout(layout, c.runners);
        EXPECT_TRUE(EndTestDraws()) << c.runners << " " << c.draws.size();
        for (uint32_t k = 0; k < 10; ++k) EXPECT_EQ(layout[k], c.layout[k]) << c.runners << " value " << k;
    }
    SetClubOrganization(0);
    SetOrganizationRelation(2, 0);
}

}  // namespace
