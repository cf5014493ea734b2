// The trial titles: the award's draw by level band, the award with five carried, each kind's
// effect on a runner card, and page 4's picker with its take and return.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/random.h"
#include "platform/headless/headless.h"
#include "race/race_descriptor.h"
#include "race/runner_card.h"
#include "race_hall/race_hall.h"
#include "race_hall/trial_progress.h"
#include "race_hall/trial_titles.h"
#include "support/dialogue_recorder.h"
#include "support/window_notices.h"
#include "ui/modal_loop.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/person_ids.h"
#include "ui/screen_base.h"
#include "race_hall_fixture.h"

namespace {

namespace hl = plat::headless;

// Runs during static initialisation, so the folder already exists when a test writes its first
// picture there.
const std::string kTitlesOut = [] {
    std::filesystem::create_directories(FURLONGA_TEST_OUTPUT_DIR "/race_hall/");
    return std::string(FURLONGA_TEST_OUTPUT_DIR "/race_hall/");
}();

// Draws answered from a list; the list must be used up exactly.
struct TitleDraws {
    // The list is held as a member so that the array handed to UseTestDraws lives until
    // EndTestDraws; a temporary would be gone after the constructor.
    explicit TitleDraws(std::vector<uint16_t> v) : values(std::move(v)) { UseTestDraws(values.data(), uint32_t(values.size())); }
    ~TitleDraws() { EndTestDraws(); }
    // Ends the draws and reports whether they were used up exactly. The destructor ends them once
    // more and drops the result, so a test that returns early still leaves no list installed.
    bool Done() { return EndTestDraws(); }
    std::vector<uint16_t> values;
};

TEST(TrialTitleAward, EachBandDrawsItsGroupAndBossesGiveKami)
{
    struct Case {
        const char* what;
        // Boss 25 stands for a run without a boss: those rows go by level alone, while 4 and even
        // 0 force a kami title.
        int32_t level, boss;
        bool kamiEarned;
        // The draws in the order they are asked for: percent rolls that choose the group, then the
        // index within it, then the 5 % roll if there is one. Groups start at titles 0, 6 and 10.
        // At level 12, {14, 32, 0} reads: 14 misses the 14 % for group 0, 32 hits the 33 % for
        // group 1, index 0 gives title 6. A kami title is the same number plus 14, so boss 0 with
        // {33, 50, 1} gives 10 + 1 + 14 = 25.
        std::vector<uint16_t> draws;
        int32_t title;
    } const cases[] = {
        {"L0: group 0 only", 0, 25, false, {5}, 5},
        {"L4: group 0 only", 4, 25, false, {0}, 0},
        {"L5: 25 % group 0", 5, 25, false, {24, 2}, 2},
        {"L9: else group 1", 9, 25, false, {25, 3}, 9},
        {"L10: 14 % group 0", 10, 25, false, {13, 1}, 1},
        {"L12: 33 % group 1", 12, 25, false, {14, 32, 0}, 6},
        {"L14: else group 2", 14, 25, false, {14, 33, 3}, 13},
        {"L15: 25 % group 0", 15, 25, false, {24, 4}, 4},
        {"L19: 33 % group 1", 19, 25, false, {25, 32, 1}, 7},
        {"L17: else group 2", 17, 25, false, {25, 33, 0}, 10},
        {"L20: 33 % group 0", 20, 25, false, {32, 3}, 3},
        {"L30: 50 % group 1", 30, 25, false, {33, 49, 2}, 8},
        {"L48: else group 2", 48, 25, false, {33, 50, 2}, 12},
        {"a boss ran: always kami", 3, 4, false, {1}, 15},
        {"boss 0 counts", 22, 0, false, {33, 50, 1}, 25},
        {"kami earned, 5 % hit", 2, 25, true, {3, 4}, 17},
        {"kami earned, 5 % missed", 2, 25, true, {3, 5}, 3},
        {"kami not earned: no fifth draw", 2, 25, false, {3}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrialProgress p;
        // Titles 14 to 27 are the kami grade. They are marked all or none, so a row tests the
        // extra roll without depending on which title came up.
        for (uint32_t t = 14; t < 28; ++t) p.SetTitleEarned(t, c.kamiEarned);
        TitleDraws draws(c.draws);
        EXPECT_EQ(PickAwardTitleFor(c.level, c.boss, p), c.title);
        // A right title is not enough: a roll too many or too few would shift the later results of
        // the random stream, so the number of draws is checked too.
        EXPECT_TRUE(draws.Done()) << "draws left over or missing";
    }
}

class TrialTitleEffects : public HallWorldTest {};

// Runs each of the 14 kinds in both grades, with its condition met and failed, over seven starting
// speeds. The speed change depends on grade and condition; the kind's other effects are expected
// in either case.
TEST_F(TrialTitleEffects, OneTableOfKindsConditionsAndGrades)
{
    struct Race {
        uint16_t flags;
        uint8_t going, surface, track;
    };
    // Each kind with a race where its condition holds and one where it fails (kinds 6..9 hold in
    // both), and the running style of the run.
    struct Case {
        uint32_t kind;
        Race holds, fails;
        // The style decides only kinds 12 (needs 0) and 13 (needs 3). Kinds 6 to 9 get two
        // different styles to show that it does not matter to them.
        int32_t styleHolds, styleFails;
    } const cases[] = {
        {0, {kCourseDirection, 0, 0, 0}, {0, 0, 0, 0}, 1, 1},
        {1, {0, 0, 0, 0}, {kCourseDirection, 0, 0, 0}, 1, 1},
        {2, {kCourseQuirk, 0, 0, 0}, {0, 0, 0, 0}, 1, 1},
        {3, {kCourseHealthStraight, 0, 0, 0}, {0, 0, 0, 0}, 1, 1},
        {4, {0, 0, 0, 50}, {0, 0, 0, 0}, 1, 1},
        {5, {0, 2, 0, 0}, {0, 0, 0, 0}, 1, 1},
        {6, {0, 0, 0, 0}, {0, 3, 1, 50}, 1, 2},
        {7, {0, 0, 0, 0}, {0, 3, 1, 50}, 1, 2},
        {8, {0, 0, 0, 0}, {0, 3, 1, 50}, 1, 2},
        {9, {0, 0, 0, 0}, {0, 3, 1, 50}, 1, 2},
        {10, {0, 0, 0, 0}, {0, 0, 1, 0}, 1, 1},
        {11, {0, 0, 1, 0}, {0, 0, 0, 0}, 1, 1},
        {12, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 1},
        {13, {0, 0, 0, 0}, {0, 0, 0, 0}, 3, 2},
    };
    // Writes the shared static conditions that g_CustomRaceDescriptor answers from, so each call
    // replaces the race for all that follows.
    auto setRace = [](const Race& r) {
        RaceDescriptor::conditions.CourseFlags = r.flags;
        RaceDescriptor::conditions.Going = r.going;
        RaceDescriptor::conditions.TrackSurface = r.surface;
        RaceDescriptor::conditions.Track = r.track;
    };
    // A condition that holds adds 3 for the lower grade; the kami grade adds 8 and lifts the
    // result to at least 70. A failed one takes 3 off in both grades. Results stay within 1 to
    // 100: 50 + 8 is raised to 70, 65 + 8 gives 73, 95 + 8 is cut to 100, and 1 - 3 stops at 1.
    struct SpeedCase {
        uint8_t before;
        uint8_t kami, oni, failed;
    } const speeds[] = {{50, 70, 53, 47}, {65, 73, 68, 62}, {95, 100, 98, 92}, {99, 100, 100, 96},
                        {5, 70, 8, 2},    {4, 70, 7, 1},    {1, 70, 4, 1}};
    // The first track abroad, for kind 4.
    uint8_t abroad = 0;
    // The search stops at the first hit. Zero also means "none found", which is why the next
    // assertion refuses it.
    for (uint8_t t = 0; t < 67 && !abroad; ++t) {
        RaceDescriptor::conditions.Track = t;
        if (g_CustomRaceDescriptor.IsOverseas()) abroad = t;
    }
    ASSERT_NE(abroad, 0);
    RaceDescriptor::conditions.Track = 0;
    // Kind 4's failing race uses track 0, so that track has to be a domestic one.
    ASSERT_EQ(g_CustomRaceDescriptor.IsOverseas(), 0);
    // Taken by copy because the table is const and kind 4's track, only known at run time, is
    // patched in below.
    for (Case c : cases) {
        if (c.kind == 4) c.holds.track = abroad;
        for (int grade = 0; grade < 2; ++grade) {
            // Kinds 0 to 13 are the lower grade; adding 14 gives the kami title of the same kind,
            // so kind 3 is titles 3 and 17.
            const int32_t title = int32_t(c.kind) + 14 * grade;
            for (int holds = 0; holds < 2; ++holds) {
                SCOPED_TRACE(std::string(GetTrialTitleText(title)) + (holds ? " holds" : " fails"));
                setRace(holds ? c.holds : c.fails);
                const int32_t style = holds ? c.styleHolds : c.styleFails;
                const bool expectHolds = holds || (c.kind >= 6 && c.kind <= 9);
                EXPECT_EQ(TitleConditionHolds(title, g_CustomRaceDescriptor, style), expectHolds);
                for (const SpeedCase& s : speeds) {
                    // The starting values differ from what the effects should leave, so a missing
                    // effect shows: stamina 77 is none of the four targets, the quirks are
                    // non-zero, and both direction flags are set. Flexibility 3 lies above the
                    // floor of 2 to catch a plain assignment.
                    RunnerCard card;
                    card.SetSpeed(s.before);
                    card.SetFlexibility(3);
                    card.SetFlexibility2(0);
                    card.SetStamina(77);
                    card.SetQuirk1(2);
                    card.SetCourseQuirk(1);
                    card.SetRunnerFlag(kDislikesDirectionSet, 1);
                    card.SetRunnerFlag(kDislikesDirectionClear, 1);
                    ApplyTitleEffect(card, g_CustomRaceDescriptor, style, title);
                    EXPECT_EQ(card.Speed, expectHolds ? (grade ? s.kami : s.oni) : s.failed) << int(s.before);
                    // Not split by expectHolds: a failed condition costs speed but does not
                    // withhold the kind's other effects.
                    switch (c.kind) {
                    // Both flags together read 3. Kind 0 clears the low one and leaves 2, kind 1
                    // clears the other and leaves 1.
                    case 0: EXPECT_EQ(card.RunnerFlags & 3, 2); break;
                    case 1: EXPECT_EQ(card.RunnerFlags & 3, 1); break;
                    case 2: EXPECT_EQ(card.CourseQuirk, 0); EXPECT_EQ(card.BuildType, 1); break;
                    case 3: EXPECT_EQ(card.Health, 3); EXPECT_EQ(card.Quirk1, 0); break;
                    case 4: EXPECT_EQ(card.Guts2, 3); break;
                    case 5: EXPECT_EQ(card.Health, 3); EXPECT_EQ(card.BuildType, 1); break;
                    case 10: EXPECT_EQ(card.SurfaceAptitude, 0); break;
                    case 11: EXPECT_EQ(card.SurfaceAptitude, 2); break;
                    case 12: EXPECT_EQ(card.Guts, 3); EXPECT_EQ(card.BuildType, 1); break;
                    case 13: EXPECT_EQ(card.Flexibility2, 3); EXPECT_EQ(card.BuildType, 2); break;
                    default: {
                        const uint8_t stamina[4] = {10, 30, 60, 100};
                        // Stamina is set outright, whatever it was: kind 6 brings 77 down to 10,
                        // kind 9 up to 100.
                        EXPECT_EQ(card.Stamina, stamina[c.kind - 6]);
                        EXPECT_EQ(card.Flexibility, 3);  // raised to at least 2, never lowered
                        EXPECT_EQ(card.Flexibility2, 2);
                    }
                    }
                    if (c.kind != 0 && c.kind != 1) {
                        EXPECT_EQ(card.RunnerFlags & 3, 3);
                    }
                }
            }
        }
    }
    // The conditions are static and would otherwise carry the last race into later tests.
    RaceDescriptor::conditions = RaceConditions{};
}

class TrialTitlesHall : public HallPageTest {};

TEST_F(TrialTitlesHall, AwardWithRoomOrAChoiceOrACancel)
{
    struct Case {
        const char* what;
        std::vector<int32_t> held;
        // The scripted popup answers: the slot to give up, or -1 to cancel. An empty list means
        // that no popup may appear.
        std::vector<int> popups;
        std::vector<int32_t> after;
        std::vector<uint32_t> said;
    } const cases[] = {
        {"room", {1, 2}, {}, {1, 2, 20}, {}},
        {"five, give up the third", {0, 1, 2, 3, 4}, {2}, {0, 1, 3, 4, 20}, {msg::kTrialTitleFull, msg::kTrialTitleSwapped}},
        {"five, give up the last", {0, 1, 2, 3, 4}, {4}, {0, 1, 2, 3, 20}, {msg::kTrialTitleFull, msg::kTrialTitleSwapped}},
        {"five, cancelled", {0, 1, 2, 3, 4}, {-1}, {0, 1, 2, 3, 4}, {msg::kTrialTitleFull, msg::kTrialTitleLetGo}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrialRun run;
        run.ClearHeldTitles();
        for (int32_t t : c.held) run.PushHeldTitle(t);
        TrialProgress p;
        DialogueRecorder r;
        r.popups = c.popups;
        OpenAdvisorMessage(SpecialPersonToPersonId(0));
        // Title 20 is in none of the held lists, so its place afterwards is plain to see: the
        // slots behind the one given up close up and the new title goes last.
        AwardTrialTitleTo(run, p, 20);
        CloseAdvisorMessage(0);
        // Earning is recorded even when the title is let go, so a cancelled award still counts as
        // progress.
        EXPECT_TRUE(p.IsTitleEarned(20));
        // Only the first heldCount entries are compared; what lies behind them is not part of the
        // held list.
        std::vector<int32_t> after(run.heldTitles, run.heldTitles + run.heldCount);
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(r.Messages(), c.said);
        EXPECT_EQ(r.shownPopups, c.popups.empty() ? 0 : 1);
    }
}

class TrialTitlePickerPage : public TrialTitlesHall {
protected:
    // Sends a click at screen coordinates. Rows are 24 high and start 32 below the picker's top,
    // counted from the first row scrolled into view; the 4 lands inside the row. With no
    // scrolling, row 2 is hit at y + 84. The row must not lie above FirstRow, or the click falls
    // over the list.
    void ClickPickerRow(RaceHallScreen& screen, uint32_t row)
    {
        TrialTitlePicker* picker = GetTrialTitlePicker();
        ASSERT_NE(picker, nullptr);
        const Rect r = picker->ScreenRect();
        NotifyWindow(screen, kTitlePickerEvent, r.x + 40, r.y + 32 + 24 * int32_t(row - picker->FirstRow()) + 4);
    }
    static void ClickHeldRow(RaceHallScreen& screen, uint32_t slot)
    {
        // Carried titles are clicked on the hall page itself, not in the picker: slot 0 begins at
        // y 352, so slot 1 is hit at 380.
        NotifyWindow(screen, screen.id, 560, 352 + 24 * int32_t(slot) + 4);
    }
    // The title numbers in the order the picker lists them, including rows scrolled out of view.
    // The picker must be open.
    static std::vector<int32_t> Rows()
    {
        TrialTitlePicker* p = GetTrialTitlePicker();
        return std::vector<int32_t>(p->rows, p->rows + p->rowCount);
    }
};

TEST_F(TrialTitlePickerPage, FreshStockTakeSixCarriesFiveAndReturnPutsBack)
{
    RaceHallScreen screen;
    screen.Init();
    screen.trial.ResetTitles();
    screen.trial.ClearHeldTitles();
    screen.ShowPage(4);
    // In the order of the texts' bytes.
    std::vector<int32_t> byName = Rows();
    ASSERT_EQ(byName.size(), 6u);
    // std::string compares bytes as unsigned values, so double-byte text sorts by its code. The
    // strict comparison also rules out a title listed twice.
    for (size_t i = 1; i < byName.size(); ++i)
        EXPECT_LT(std::string(GetTrialTitleText(byName[i - 1])), std::string(GetTrialTitleText(byName[i])));
    EXPECT_FALSE(screen.FindButton(kHallTakeTitlesButton)->enabled);
    for (uint32_t row = 0; row < 6; ++row) ClickPickerRow(screen, row);
    EXPECT_TRUE(GetTrialTitlePicker()->HasMarks());
    EXPECT_TRUE(screen.FindButton(kHallTakeTitlesButton)->enabled);
    EXPECT_TRUE(hl::WriteFrontBufferPng(kTitlesOut + "title_picker_marked.png"));
    DialogueRecorder r;
    NotifyWindow(screen, kHallTakeTitlesButton);
    EXPECT_EQ(r.Messages(), std::vector<uint32_t>{msg::kHallEntrantsLeftOut});
    // The number put into the message is the count left behind: six marked, five places, one left
    // out.
    EXPECT_EQ(g_MessageEngine.GetNumber(0), 1u);
    EXPECT_EQ(screen.trial.heldCount, 5);
    // The five first by name are carried in name order; the sixth stays in the stock.
    EXPECT_EQ(HeldTitles(screen.trial), std::vector<int32_t>(byName.begin(), byName.begin() + 5));
    // A title whose stock falls to 0 loses its row, so only the sixth remains.
    EXPECT_EQ(Rows(), std::vector<int32_t>{byName[5]});
    EXPECT_EQ(screen.trial.GetTitleStock(byName[5]), 1);
    EXPECT_EQ(screen.trial.GetTitleStock(byName[0]), 0);
    EXPECT_FALSE(GetTrialTitlePicker()->HasMarks());
    EXPECT_FALSE(screen.FindButton(kHallTakeTitlesButton)->enabled);
    // Five carried: marking in the picker does not enable taking.
    ClickPickerRow(screen, 0);
    EXPECT_FALSE(screen.FindButton(kHallTakeTitlesButton)->enabled);
    // A second click on the same row takes the mark off again.
    ClickPickerRow(screen, 0);
    EXPECT_TRUE(hl::WriteFrontBufferPng(kTitlesOut + "title_picker_taken.png"));
    // Return the second carried title.
    ClickHeldRow(screen, 1);
    EXPECT_TRUE(IsHeldMarked(1));
    EXPECT_TRUE(screen.FindButton(kHallReturnTitlesButton)->enabled);
    NotifyWindow(screen, kHallReturnTitlesButton);
    EXPECT_EQ(HeldTitles(screen.trial), (std::vector<int32_t>{byName[0], byName[2], byName[3], byName[4]}));
    // The titles behind the returned one move up, so slot 1 now holds byName[2]; a mark left on
    // the slot would return a title nobody chose.
    EXPECT_FALSE(IsHeldMarked(1));
    EXPECT_FALSE(screen.FindButton(kHallReturnTitlesButton)->enabled);
    EXPECT_EQ(screen.trial.GetTitleStock(byName[1]), 1);
    std::vector<int32_t> rows = Rows();
    // The rows are now the sixth title, which never left the stock, and the returned second one,
    // sorted by name again rather than appended.
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_LT(std::string(GetTrialTitleText(rows[0])), std::string(GetTrialTitleText(rows[1])));
    // Now one can be taken again, and nothing is said when all marked ones fit.
    ClickPickerRow(screen, 0);
    EXPECT_TRUE(screen.FindButton(kHallTakeTitlesButton)->enabled);
    // A fresh recorder, so the message from the first taking cannot be mistaken for a new one.
    DialogueRecorder quiet;
    NotifyWindow(screen, kHallTakeTitlesButton);
    EXPECT_TRUE(quiet.Messages().empty());
    EXPECT_EQ(screen.trial.heldCount, 5);
    EXPECT_TRUE(hl::WriteFrontBufferPng(kTitlesOut + "title_picker_returned.png"));
    screen.ClosePage();
}

TEST_F(TrialTitlePickerPage, CountSortKeepsNameOrderAmongEqualCounts)
{
    RaceHallScreen screen;
    screen.Init();
    screen.trial.ResetTitles();
    screen.trial.ClearHeldTitles();
    // Nine titles have stock and get a row. The counts tie on purpose: 5 twice, 2 three times and
    // 1 three times, so the order within a tie is put to the test; the single 50 must come first.
    const int32_t stock[kTrialTitles] = {2, 0, 5, 2, 0, 2, 1, 0, 0, 0, 1, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 50, 0, 1};
    for (int32_t t = 0; t < int32_t(kTrialTitles); ++t) screen.trial.SetTitleStock(t, stock[t]);
    screen.ShowPage(4);
    std::vector<int32_t> byName = Rows();
    ASSERT_EQ(byName.size(), 9u);
    NotifyWindow(screen, kTitlePickerCountSortButton);  // not the picker's: the hall ignores it
    GetTrialTitlePicker()->SortByCount();
    std::vector<int32_t> byCount = Rows();
    ASSERT_EQ(byCount.size(), 9u);
    EXPECT_EQ(byCount[0], 25);
    for (size_t i = 1; i < byCount.size(); ++i) {
        const int32_t a = byCount[i - 1], b = byCount[i];
        ASSERT_GE(stock[a], stock[b]);
        if (stock[a] == stock[b]) {
            EXPECT_LT(std::string(GetTrialTitleText(a)), std::string(GetTrialTitleText(b))) << a << " " << b;
        }
    }
    // The wheel stays within the rows: nine rows, eight a page.
    Event wheel;
    wheel.type = EventWheel;
    // Negative steps scroll towards the end. Five would pass it, but the first row stops at 9 - 8
    // = 1; the nine steps back stop at 0.
    wheel.wheelSteps = -5;
    GetTrialTitlePicker()->OnWheel(wheel);
    EXPECT_EQ(GetTrialTitlePicker()->FirstRow(), 1u);
    wheel.wheelSteps = 9;
    GetTrialTitlePicker()->OnWheel(wheel);
    EXPECT_EQ(GetTrialTitlePicker()->FirstRow(), 0u);
    EXPECT_TRUE(hl::WriteFrontBufferPng(kTitlesOut + "title_picker_by_count.png"));
    GetTrialTitlePicker()->SortByName();
    // Sorting by name after sorting by count must give back exactly the opening order.
    EXPECT_EQ(Rows(), byName);
    screen.ClosePage();
}

// Each limit is crossed by one step: 49 plus two additions stays at 50, and 1 less two takings
// stays at 0 instead of wrapping or going negative.
TEST(TrialTitleStock, CapsAtFiftyAndZero)
{
    TrialRun run;
    run.SetTitleStock(3, 49);
    run.AddTitleStock(3);
    run.AddTitleStock(3);
    EXPECT_EQ(run.GetTitleStock(3), 50);
    run.SetTitleStock(4, 1);
    run.TakeTitleStock(4);
    run.TakeTitleStock(4);
    EXPECT_EQ(run.GetTitleStock(4), 0);
}

}  // namespace
