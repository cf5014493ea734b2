// What follows a trial race: the prize of a place, the words of the result (whether the run
// ends there and is recorded), and the one story message of a race with the hint flags it marks,
// as tables of run states.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/formatted_print.h"
#include "race_hall/trial_races.h"
#include "race_hall_fixture.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"

namespace {

TEST(TrialAfterRace, PrizesByPlaceLevelAndRunner)
{
    struct Case {
        int32_t place, level, runnerMode, prize;
    } const cases[] = {
        {0, 0, 1, 30},  {1, 0, 1, 20},  {2, 0, 1, 10},   {3, 0, 1, 0},   {17, 9, 1, 0},
        {0, 9, 1, 300}, {2, 48, 1, 490}, {0, 9, 2, 150}, {2, 4, 2, 25},  {3, 4, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrialPrize(c.place, c.level, c.runnerMode), c.prize) << c.place << " " << c.level << " " << c.runnerMode;
}

class TrialResultWords : public HallWorldTest {};

// Out of the first three the run is over, and the player is told so; a run that passed no level
// leaves nothing in the records, which is said too, so that the empty records page is expected.
TEST_F(TrialResultWords, TheEndOfARunAndWhetherItIsRecorded)
{
    struct Case {
        uint32_t place, level;  // as shown: 1.., 1..
        bool ends, unrecorded;
    } const cases[] = {
        {18, 1, true, true}, {4, 1, true, true}, {4, 2, true, false}, {11, 30, true, false},
        {3, 1, false, false}, {1, 49, false, false},
    };
    for (const Case& c : cases) {
        g_MessageEngine.SetNumber(c.place, 0);
        g_MessageEngine.SetNumber(c.level, 1);
        char text[512];
        FormatToBuffer(text, GetMessageText(msg::kTrialRaceResult), "ハヤテ");
        const std::string said = text;
        SCOPED_TRACE(said);
        EXPECT_NE(said.find("のレースで、ハヤテは"), std::string::npos);
        EXPECT_EQ(said.find("挑戦はここまでです。") != std::string::npos, c.ends);
        EXPECT_EQ(said.find("記録に残りません。") != std::string::npos, c.unrecorded);
    }
}

TEST(TrialAfterRace, StoryMessagesInOrderWithTheirFlags)
{
    struct Case {
        const char* what;
        std::set<uint32_t> before;
        TrialStoryState s;  // level, place, boss, bossPlace, substitutes, runnerMode, abroad
        uint32_t message;
        const char* name;
        std::set<uint32_t> after;
    } const cases[] = {
        {"cleared alone", {}, {49, 0, 25, 0, 0, 1, 0}, msg::kTrialClearedOwn, nullptr, {0}},
        {"cleared alone past the phoenix", {}, {49, 0, 24, 1, 0, 1, 0}, msg::kTrialClearedOwn, nullptr, {0, 1, 5}},
        {"cleared again, no phoenix met", {0}, {49, 1, 25, 0, 0, 1, 0}, msg::kTrialClearedNoPhoenix, nullptr, {0, 2}},
        {"cleared again, the phoenix waits", {0, 2}, {49, 2, 25, 0, 0, 1, 0}, msg::kTrialPhoenixWaits, "オーランフェニクス",
         {0, 2, 3}},
        {"cleared with substitutes", {1, 2, 3}, {49, 0, 25, 0, 3, 2, 0}, msg::kTrialClearedWithSubstitutes, nullptr,
         {1, 2, 3, 4}},
        {"the phoenix beaten", {0, 2, 3}, {29, 0, 24, 3, 0, 1, 0}, msg::kTrialPhoenixBeaten, "オーランフェニクス",
         {0, 1, 2, 3, 5}},
        // The phoenix ran and won: the earlier rows mark flag 5, so the sparrows' row speaks.
        {"the phoenix won", {}, {29, 5, 24, 0, 0, 1, 0}, msg::kTrialSparrowWon, "オーランフェニクス", {5, 6}},
        {"the phoenix won, the first rows spent", {0, 1, 2, 3, 4}, {44, 3, 24, 0, 0, 1, 0}, msg::kTrialPhoenixWon,
         "オーランフェニクス", {0, 1, 2, 3, 4, 5}},
        {"a sparrow won", {}, {9, 4, 3, 0, 0, 1, 0}, msg::kTrialSparrowWon, "マイラスパロー", {6}},
        {"a sparrow ran behind", {}, {9, 0, 3, 2, 0, 1, 0}, 0, nullptr, {}},
        {"a penguin after a sparrow", {6}, {14, 1, 4, 0, 0, 1, 0}, msg::kTrialPenguinMet, "マイラペンギン", {6, 7}},
        {"a penguin before any sparrow", {}, {14, 1, 4, 0, 0, 1, 0}, 0, nullptr, {}},
        {"abroad", {}, {3, 2, 25, 0, 0, 1, 1}, msg::kTrialAbroad, nullptr, {8}},
        {"abroad once", {8}, {3, 5, 25, 0, 1, 2, 1}, msg::kTrialSubstituteLost, nullptr, {8, 9}},
        {"a substitute placed", {}, {3, 2, 25, 0, 1, 2, 0}, 0, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrialProgress p;
        for (uint32_t k : c.before) p.SetHintShown(k);
        const char* name = nullptr;
        EXPECT_EQ(PickTrialStoryHint(p, c.s, &name), c.message);
        EXPECT_STREQ(name ? name : "", c.name ? c.name : "");
        std::set<uint32_t> after;
        for (uint32_t k = 0; k < kTrialHints; ++k)
            if (p.IsHintShown(k)) after.insert(k);
        EXPECT_EQ(after, c.after);
    }
}

}  // namespace
