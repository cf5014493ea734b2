// The person windows' shared rules: the choose icon's look, the jockey header's stamps, the rank
// colours and the five-year ranking chart; the jockey window's panels by the jockey's id range
// and status, over the world's persons.
#include "screens/info/person_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "database/jockeys.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "screens/info/info_window.h"
#include "screens/info/jockey_window.h"
#include "screens/info/trainer_window.h"
#include "ui/font_table.h"
#include "ui/person_fixture.h"

namespace {

TEST(PersonWindowRules, TheChooseLookFollowsMarksAndLimit)
{
    // Limit 3, two marked: choosing an unmarked one marks it (unmark look), another unmarked one
    // then has no icon, an unmark brings the mark look back.
    struct Step {
        bool chooseMode;
        int32_t limit, count;
        bool marked;
        int32_t look;
    } steps[] = {
        {true, 3, 2, false, 1}, {true, 3, 3, true, 2}, {true, 3, 3, false, 3},
        {true, 3, 2, false, 1}, {true, 1, 0, false, 0}, {true, 0, 0, true, 0},
        {false, 3, 0, false, 3}, {false, 1, 0, true, 3},
    };
    for (const Step& s : steps)
        EXPECT_EQ(BrowseChooseButtonLook(s.chooseMode, s.limit, s.count, s.marked), s.look)
            << s.chooseMode << " " << s.limit << " " << s.count << " " << s.marked;
}

TEST(PersonWindowRules, JockeyStampsByPhaseAndMark)
{
    struct Case {
        bool yearChange;
        uint32_t change;
        bool chooseMode;
        int32_t limit;
        bool marked;
        int32_t picture;
    } cases[] = {
        {true, 0, false, 0, false, 802},  // freelance
        {true, 1, false, 0, false, 801},  // retired
        {true, 2, true, 3, true, 803},    // rookie, the mark ignored in that step
        {true, 4, false, 0, false, -1},
        {false, 1, true, 3, true, 804},
        {false, 1, true, 1, true, -1},    // a single choice shows no mark
        {false, 1, false, 3, true, -1},
        {false, 1, true, 3, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JockeyStampPicture(JockeyStampValue(c.yearChange, c.change, c.chooseMode, c.limit, c.marked)),
                  c.picture)
            << c.yearChange << " " << c.change << " " << c.chooseMode << " " << c.limit << " " << c.marked;
}

TEST(PersonWindowRules, RankColoursAndLastYearRank)
{
    EXPECT_EQ(RankColour(0), 0x6800);
    EXPECT_EQ(RankColour(9), 0x6800);
    EXPECT_EQ(RankColour(10), 0x1979);
    EXPECT_EQ(RankColour(29), 0x1979);
    EXPECT_EQ(RankColour(30), 0x0421);
    char text[8];
    FormatLastYearRank(text, sizeof text, 255);
    EXPECT_STREQ(text, "---");
    FormatLastYearRank(text, sizeof text, 0);
    EXPECT_STREQ(text, "  1");
    FormatLastYearRank(text, sizeof text, 119);
    EXPECT_STREQ(text, "120");
}

TEST(PersonWindowRules, TrainerSkillRowAndRankLine)
{
    // v = skill 3 + 2 x skill 2 - 10, nothing at 10 or less; the level class of v / 2.
    struct Case {
        uint32_t skill3, skill2, icons;
    } cases[] = {{3, 2, 0}, {4, 3, 0}, {6, 3, 0}, {8, 3, 1}, {10, 10, 5}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TrainerThirdSkillIcons(c.skill3, c.skill2), c.icons) << c.skill3 << " " << c.skill2;
    EXPECT_TRUE(TrainerShowsLastYearRank(0));
    EXPECT_TRUE(TrainerShowsLastYearRank(150));
    EXPECT_TRUE(TrainerShowsLastYearRank(199));
    EXPECT_FALSE(TrainerShowsLastYearRank(200));
    EXPECT_FALSE(TrainerShowsLastYearRank(210));
}

class PersonWindowTest : public PersonWidgetTest {
protected:
    void SetUp() override
    {
        PersonWidgetTest::SetUp();
        FontTable();
    }
};

int CountColour(const Window& w, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour)
{
    int n = 0;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x) n += *w.dib.At(x, y) == colour;
    return n;
}

TEST_F(PersonWindowTest, RankChartPlotsLabelsAndClips)
{
    Window holder;
    holder.Create(g_MainWindowHandle, 0x7E0, 0x8080, 0, 0, 308, 228, 0xFFFF);
    const uint8_t none[5] = {255, 255, 255, 255, 255};
    auto chart = std::make_unique<RankChart>(&holder, none, 120, 1);
    const uint16_t line = 0x1979;
    struct Case {
        const char* what;
        uint8_t history[5];  // 0 last year .. 4
        int32_t values[5];   // slot 0 the oldest
        bool lineDrawn;
    } cases[] = {
        {"no rank in any year", {255, 255, 255, 255, 255}, {-1, -1, -1, -1, -1}, false},
        {"one ranked year: a marker", {255, 255, 4, 255, 255}, {-1, -1, 117, -1, -1}, true},
        {"ranks for position and colour", {0, 9, 10, 29, 30}, {91, 92, 111, 112, 121}, true},
        {"below the bottom", {200, 150, 0, 0, 0}, {121, 121, 121, -29, -79}, true},
        // Two places below the bottom is no missing year.
        {"just below the bottom", {121, 122, 255, 255, 255}, {-1, -1, -1, -2, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chart->SetRanksAndRedraw(c.history);
        for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(chart->series.GetValue(i), c.values[i]) << i;
        // The line stays inside the plot; the label row below it carries only labels.
        const int inPlot = CountColour(*chart, 30, 36, 39 + 224 + 8, 43 + 120 + 2, line);
        const int outside = CountColour(*chart, 0, 165, 308, 171, line);
        EXPECT_EQ(inPlot > 0, c.lineDrawn);
        EXPECT_EQ(outside, 0);
        SaveFrame(std::string("person_rank_chart_") + std::to_string(&c - cases));
    }
    chart->SetRanksAndRedraw(cases[3].history);
    // The labels take their rank's colour: the oldest year first place in red, last year's
    // 201st in the dark colour.
    EXPECT_GT(CountColour(*chart, 25, 171, 25 + 40, 190, 0x6800), 0);
    EXPECT_GT(CountColour(*chart, 25 + 56 * 4, 171, 25 + 56 * 4 + 40, 190, 0x0421), 0);
    EXPECT_EQ(CountColour(*chart, 25 + 56 * 4, 171, 25 + 56 * 4 + 40, 190, 0x6800), 0);
    chart->SetRanksAndRedraw(none);
    EXPECT_GT(CountColour(*chart, 25, 171, 25 + 40, 190, 0x0421), 0);
    holder.RemoveChild(chart.get());
    chart->Window::Close();
    chart.reset();
    holder.Close();
}

TEST_F(PersonWindowTest, JockeyPanelsByIdRangeAndStatus)
{
    // A stable jockey and a freelance one in each range, when the world has them.
    struct Range {
        uint32_t first, last;
        bool gauge, career;
    } ranges[] = {{0, 239, true, true}, {240, 299, false, true}, {300, 399, false, false}};
    for (const Range& r : ranges) {
        for (uint32_t id : {r.first, r.last}) {
            const JockeyPanelFacts f = JockeyPanelFactsOf(id);
            EXPECT_EQ(f.gauge, r.gauge) << id;
            EXPECT_EQ(f.career, r.career) << id;
        }
        for (uint32_t id = r.first; id <= r.last; ++id) {
            const bool freelance = GetJockeyStableTrainer(id) >= kTrainerNone;
            EXPECT_EQ(JockeyPanelFactsOf(id).freelance, freelance) << id;
        }
    }
    // Retiring takes the stable line away, whatever the stable (the short table's jockeys never
    // retire).
    for (uint32_t id : {0u, 239u, 240u, 299u, 300u, 399u}) {
        const uint32_t was = IsJockeyRetired(id);
        SetJockeyRetired(id, 1);
        EXPECT_EQ(JockeyPanelFactsOf(id).stableLine, id >= 240) << id;
        SetJockeyRetired(id, 0);
        EXPECT_TRUE(JockeyPanelFactsOf(id).stableLine) << id;
        SetJockeyRetired(id, was);
    }
}

}  // namespace
