// The special races' two screens with auto-advance off: the fan vote's ranking scrolled by the
// wheel and the bar, with the vote comment, a list shorter than 50; the international invitees
// with the secretary's talk (frames written as test-output/special_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "game/entry_world.h"
#include "game/special_race_screens.h"
#include "game/special_races.h"
#include "platform/headless/headless.h"
#include "support/contrast.h"
#include "ui/scroll_bar.h"

namespace hl = plat::headless;

namespace {

class SpecialRaceScreens : public GameWorldTest {
protected:
    static std::string FramePath(const char* name) { return std::string(FURLONGA_TEST_OUTPUT_DIR "/special_") + name + ".png"; }
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetAutoAdvanceWeeks(0);
    }
};

}  // namespace

// The wheel moves by the system's lines (a page for -1 and for 16 or more) within 0..34; the
// bar's notifications move the rows with it.
TEST_F(SpecialRaceScreens, FanVoteScrolledByWheelAndBar)
{
    SetWeekIndex(23);
    auto list = std::make_unique<FanVoteList>();
    BuildFanVoteList(kFanVoteRaceA, FanVotePlaces(kFanVoteRaceA, 0), *list);
    ASSERT_GE(list->count, kFanVoteShown);
    FanVoteScreen screen;
    screen.Build(kFanVoteRaceA, *list);
    ASSERT_NE(screen.bar, nullptr);
    EXPECT_TRUE(hl::WriteFrontBufferPng(FramePath("fan_vote_top")));
    const int32_t savedLines = g_App.scrollLines;
    const struct {
        int32_t lines;
        int16_t steps;
        int32_t top;
    } wheel[] = {{3, -1, 3}, {3, -2, 9}, {-1, -1, 25}, {20, -1, 34}, {3, -1, 34}, {3, 1, 31}, {16, 3, 0}};
    for (const auto& w : wheel) {
        g_App.scrollLines = w.lines;
        Event e;
        e.type = EventWheel;
        e.x = 400, e.y = 300;
        e.wheelSteps = w.steps;
        screen.OnWheel(e);
        EXPECT_EQ(screen.top, w.top) << w.lines << " " << w.steps;
        EXPECT_EQ(screen.bar->position, screen.top);
    }
    g_App.scrollLines = savedLines;
    screen.bar->position = 16;
    Event e;
    e.result = 0xE002;
    screen.OnNotify(e);
    EXPECT_EQ(screen.top, 16);
    EXPECT_TRUE(hl::WriteFrontBufferPng(FramePath("fan_vote_scrolled")));
    screen.Close();
}

// A list shorter than 50 shows its rows only: scrolled to its last rows, the rows below them are
// the bare form again, down to the last row's bottom.
TEST_F(SpecialRaceScreens, FanVoteShortList)
{
    SetWeekIndex(49);
    auto list = std::make_unique<FanVoteList>();
    BuildFanVoteList(kFanVoteRaceB, FanVotePlaces(kFanVoteRaceB, 0), *list);
    // The rows' area from the fifth row to the sixteenth's bottom, and the first four rows (left
    // of the scroll bar).
    const Rect below(72, 64 + 80 + 24 * 4, 628, 24 * 12), above(72, 64 + 80, 628, 24 * 4);
    auto read = [](FanVoteScreen& screen, const Rect& r) {
        std::vector<uint16_t> pixels(size_t(r.w * r.h));
        screen.ReadPixels(r.x, r.y, r.w, r.h, pixels.data());
        return pixels;
    };
    std::vector<uint16_t> bareBelow, bareAbove;
    {
        const uint32_t count = list->count;
        list->count = 0;
        FanVoteScreen bare;
        bare.Build(kFanVoteRaceB, *list);
        bareBelow = read(bare, below);
        bareAbove = read(bare, above);
        bare.Close();
        list->count = count;
    }
    list->count = 20;
    FanVoteScreen screen;
    screen.Build(kFanVoteRaceB, *list);
    EXPECT_NE(read(screen, below), bareBelow);
    screen.bar->position = 16;
    Event e;
    e.result = 0xE001;
    screen.OnNotify(e);
    EXPECT_EQ(screen.top, 16);
    EXPECT_TRUE(read(screen, below) == bareBelow);
    EXPECT_NE(read(screen, above), bareAbove);
    EXPECT_TRUE(hl::WriteFrontBufferPng(FramePath("fan_vote_short")));
    screen.Close();
}

// Every text of the rows (names, votes, age and sex, owners, main wins, all in dark colours) is
// written on a band light enough to read it on: a contrast of at least 4.5 to 1 with the bare
// form under each of its pixels.
TEST_F(SpecialRaceScreens, FanVoteRowsAreLegibleOnTheirBands)
{
    SetWeekIndex(23);
    auto list = std::make_unique<FanVoteList>();
    BuildFanVoteList(kFanVoteRaceA, FanVotePlaces(kFanVoteRaceA, 0), *list);
    ASSERT_GE(list->count, kFanVoteShown);
    // The text columns of the rows: from the votes to the main win, the rank and state pictures
    // left out.
    const Rect rows(68 + 60, 64 + 80, 596 - 60, 24 * 16);
    auto read = [&](FanVoteScreen& screen) {
        std::vector<uint16_t> pixels(size_t(rows.w * rows.h));
        screen.ReadPixels(rows.x, rows.y, rows.w, rows.h, pixels.data());
        return pixels;
    };
    std::vector<uint16_t> bare;
    {
        const uint32_t count = list->count;
        list->count = 0;
        FanVoteScreen form;
        form.Build(kFanVoteRaceA, *list);
        bare = read(form);
        form.Close();
        list->count = count;
    }
    FanVoteScreen screen;
    screen.Build(kFanVoteRaceA, *list);
    const std::vector<uint16_t> shown = read(screen);
    screen.Close();
    const uint16_t textColours[] = {1057, 18499, 3313, 0x1961};
    uint32_t text = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == bare[i] || std::find(std::begin(textColours), std::end(textColours), shown[i]) == std::end(textColours))
            continue;
        ++text;
        ASSERT_GE(ContrastRatio(shown[i], bare[i]), 4.5) << "at " << rows.x + int32_t(i) % rows.w << "," << rows.y + int32_t(i) / rows.w;
    }
    EXPECT_GT(text, 2000u);
}

// The invitees: list 3 on the left, list 4 on the right, each ordered by the name's word ids,
// foreign before local-track; the screen with 14008 and closed with the right button.
TEST_F(SpecialRaceScreens, InviteeList)
{
    SetWeekIndex(45);
    DialogueRecorder recorder;
    recorder.rightClickWindows = {kInviteeScreenId};
    recorder.closedFrame = FramePath("invitees");
    SelectOverseasInvitees();
    EXPECT_TRUE(recorder.Saw("国際招待競走に招待された馬")) << recorder.All();
    EXPECT_EQ(recorder.rightClicked, 1);
    for (bool saturday : {false, true}) {
        uint16_t ids[10];
        const uint32_t n = CollectInvitees(saturday, ids);
        EXPECT_GT(n, 0u);
        EXPECT_LE(n, saturday ? 8u : 10u);
        for (uint32_t i = 0; i < n; ++i) {
            EXPECT_TRUE(saturday ? IsSelectedEntrantB(ids[i]) : IsSelectedEntrant(ids[i]));
            EXPECT_GE(GetRaceHorseAge(ids[i]), 4u);
            if (i == 0) continue;
            const bool localBefore = ids[i - 1] >= 9400, local = ids[i] >= 9400;
            EXPECT_TRUE(!localBefore || local) << i;
            if (localBefore != local) continue;
            const uint32_t a0 = GetRaceHorseNamePart(ids[i - 1], 0), b0 = GetRaceHorseNamePart(ids[i], 0);
            EXPECT_TRUE(a0 < b0 || (a0 == b0 && GetRaceHorseNamePart(ids[i - 1], 1) <= GetRaceHorseNamePart(ids[i], 1)))
                << i;
        }
    }
}
