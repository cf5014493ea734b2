// The auto-advance: its dialog (the count cut by the stop switches, the repeat steps, the
// slider, the switches with their sound, cancel, the cards' flips, the refusal before the
// secretary has explained it) and its progress panel (the places of the last four weeks, the
// band by the week, the date shown, the cell pictures, six horses a row, opening and closing by
// the week), with frames written as test-output/auto_advance_*.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "events/event_manager.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "game/auto_advance.h"
#include "game/entry_world.h"
#include "game/home_panels.h"
#include "game/home_screen.h"
#include "game/turn_loop.h"
#include "ui/modal_loop.h"
#include "platform/audio.h"
#include "platform/headless/headless.h"
#include "ui/buttons.h"

namespace hl = plat::headless;

namespace {

class AutoAdvance : public GameWorldTest {
protected:
    static std::string FramePath(const char* name) { return std::string(FURLONGA_TEST_OUTPUT_DIR "/auto_advance_") + name + ".png"; }
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetAutoAdvanceWeeks(0);
        for (uint32_t k = 0; k < 5; ++k) SetAutoAdvanceStopOn(k, 0);
    }
    void TearDown() override
    {
        CloseAutoAdvancePanel();
        CloseHomeScreenToBackdrop(0, 0);
        GameWorldTest::TearDown();
    }
};

// The dialog over a plain screen, its settings loaded.
struct DialogFixture {
    Window screen;
    AutoAdvanceDialog dialog;
    DialogFixture()
    {
        screen.Create(g_MainWindowHandle, 240, 0xA0A8, 0, 0, 800, 600, 0xFFFF);
        dialog.Create(screen);
        screen.Show();
        screen.Redraw();
    }
    ~DialogFixture()
    {
        dialog.Close();
        screen.Close();
    }
    void Press(uint16_t id, uint16_t repeats)
    {
        RepeatButton* b = id == 515 ? dialog.minusButton : dialog.plusButton;
        b->repeatCount = repeats;
        Event e;
        e.type = EventButton1;
        e.result = id;
        dialog.OnNotify(e);
    }
};

// How often sound effect `id` was played since `from` events.
int TimesPlayed(int id, size_t from)
{
    int n = 0;
    std::vector<std::string> fileOf;
    const auto& events = hl::SoundEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& e = events[i];
        if (e.kind == hl::SoundEvent::Kind::WaveOpen) {
            if (fileOf.size() <= e.wave) fileOf.resize(e.wave + 1);
            fileOf[e.wave] = e.file;
        } else if (e.kind == hl::SoundEvent::Kind::WavePlay && i >= from && e.wave < fileOf.size() &&
                   fileOf[e.wave] == GetWaveFileName(id)) {
            ++n;
        }
    }
    return n;
}

}  // namespace

// The count cut to the first stop week that is on, a stop in this week meaning next year's.
TEST_F(AutoAdvance, TheStopSwitchesCutTheCount)
{
    enum Row { k17And22 = 0, k30 = 1, k39 = 2, k50 = 3, k51 = 4 };
    const struct {
        uint32_t week, count;
        std::vector<Row> on;
        uint32_t weeks;
    } cases[] = {
        {29, 52, {k30}, 1},       {29, 10, {k30}, 1},       {30, 52, {k30}, 52},     {18, 52, {k17And22}, 4},
        {23, 52, {k17And22}, 46}, {16, 52, {k17And22}, 1},  {38, 52, {k39, k50}, 1}, {40, 52, {k39, k50}, 10},
        {51, 52, {k51}, 52},      {50, 52, {k51, k30}, 1},  {10, 7, {}, 7},          {0, 52, {k17And22, k30, k39, k50, k51}, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.week);
        SetWeekIndex(c.week);
        DialogFixture f;
        f.dialog.count = c.count;
        for (Row r : c.on) f.dialog.switches[r] = 1;
        f.dialog.ApplySettings();
        EXPECT_EQ(GetAutoAdvanceWeeks(), c.weeks);
        EXPECT_GE(GetAutoAdvanceWeeks(), 1u);
        // The switches are kept in the game: the rows' stop bits.
        static const uint32_t kStops[5] = {kStopBeforeWeeks17And22, kStopBeforeWeek30, kStopBeforeWeek39,
                                           kStopBeforeWeek50, kStopBeforeWeek51};
        for (uint32_t r = 0; r < 5; ++r) EXPECT_EQ(IsAutoAdvanceStopOn(kStops[r]), int(f.dialog.switches[r])) << r;
        for (uint32_t r = 0; r < 5; ++r) SetAutoAdvanceStopOn(r, 0);
        SetAutoAdvanceWeeks(0);
    }
}

// Held buttons move the count by 1, 1, 2, 2, 3, 3; minus stops at 1 and plus at 52.
TEST_F(AutoAdvance, TheRepeatButtonsStepTheCount)
{
    DialogFixture f;
    EXPECT_EQ(f.dialog.count, 52u);
    uint32_t expected = 52;
    for (uint16_t k = 0; k < 6; ++k) {
        f.Press(515, k);
        expected -= uint32_t(k / 2 + 1);
        EXPECT_EQ(f.dialog.count, expected) << k;
        EXPECT_EQ(f.dialog.drawnCount, expected);
    }
    f.dialog.count = 2;
    f.Press(515, 5);
    EXPECT_EQ(f.dialog.count, 1u);
    f.Press(515, 0);
    EXPECT_EQ(f.dialog.count, 1u);
    f.dialog.count = 50;
    f.Press(516, 7);
    EXPECT_EQ(f.dialog.count, 52u);
    f.Press(516, 0);
    EXPECT_EQ(f.dialog.count, 52u);
}

// The slider's zones and the switch rectangles in their order.
TEST_F(AutoAdvance, TheSliderAndTheSwitchesUnderThePoint)
{
    const struct {
        Point p;
        uint32_t value;
    } slider[] = {{{85, 150}, 1},  {{116, 178}, 1}, {{133, 147}, 1}, {{138, 160}, 1}, {{143, 160}, 1}, {{149, 160}, 2}, {{400, 160}, 52},
                  {{404, 150}, 52}, {{451, 150}, 52}, {{452, 150}, 0}, {{84, 150}, 0},   {{200, 146}, 0}, {{200, 180}, 0}};
    for (const auto& c : slider) EXPECT_EQ(AutoAdvanceDialog::SliderValueAt(c.p), c.value) << c.p.x << "," << c.p.y;
    for (int32_t r = 0; r < 5; ++r) {
        EXPECT_EQ(AutoAdvanceDialog::SwitchAt(Point(307, 195 + 32 * r)), 2 * r);
        EXPECT_EQ(AutoAdvanceDialog::SwitchAt(Point(380, 210 + 32 * r)), 2 * r);
        EXPECT_EQ(AutoAdvanceDialog::SwitchAt(Point(411, 195 + 32 * r)), 2 * r + 1);
        EXPECT_EQ(AutoAdvanceDialog::SwitchAt(Point(484, 210 + 32 * r)), 2 * r + 1);
        EXPECT_EQ(AutoAdvanceDialog::SwitchAt(Point(395, 200 + 32 * r)), -1);
    }
    EXPECT_EQ(AutoAdvanceDialog::SwitchAt(Point(307, 211)), -1);
}

// A switch clicked: its marker moves; sound 34 only with the sound effects on.
TEST_F(AutoAdvance, ASwitchPlaysItsSoundOnlyWithTheEffectsOn)
{
    for (int on = 1; on >= 0; --on) {
        SCOPED_TRACE(on);
        SetSoundEffectsOn(on);
        DialogFixture f;
        const size_t mark = hl::SoundEvents().size();
        f.dialog.OnClick(Point(310, 200 + 32));
        EXPECT_EQ(f.dialog.switches[1], 1u);
        f.dialog.OnClick(Point(420, 200 + 32));
        EXPECT_EQ(f.dialog.switches[1], 0u);
        EXPECT_EQ(TimesPlayed(34, mark), on ? 2 : 0);
    }
    SetSoundEffectsOn(1);
}

// The cards' pictures, step by step, both ways.
TEST_F(AutoAdvance, TheCardsFlipBothWays)
{
    const int32_t b = 3997;
    auto U = [&](int v) { return b + 5 * v; };
    auto L = [&](int v) { return b + 1 + 5 * v; };
    auto T = [&](int k, int v) { return b + 1 + k + 5 * v; };
    const int32_t forward[4][2] = {{T(1, 3), L(3)}, {U(4), T(2, 3)}, {U(4), T(3, 4)}, {U(4), L(4)}};
    const int32_t backward[4][2] = {{U(4), T(3, 4)}, {U(4), T(2, 3)}, {T(1, 3), L(3)}, {U(3), L(3)}};
    for (int32_t step = 0; step < 4; ++step) {
        int32_t upper = 0, lower = 0;
        AutoAdvanceDialog::FlipPictures(b, 3, 4, true, step, &upper, &lower);
        EXPECT_EQ(upper, forward[step][0]) << step;
        EXPECT_EQ(lower, forward[step][1]) << step;
        AutoAdvanceDialog::FlipPictures(b, 4, 3, false, step, &upper, &lower);
        EXPECT_EQ(upper, backward[step][0]) << step;
        EXPECT_EQ(lower, backward[step][1]) << step;
    }
}

// Before the secretary has explained it the dialog refuses with 2002; afterwards it opens at 52
// every time, cancel keeps the switches and the count, OK stores them.
TEST_F(AutoAdvance, TheDialogRefusesOpensAndCancels)
{
    SetWeekIndex(26);
    g_EventManager.SetEventDone(1, 14, 0);
    {
        DialogueRecorder r;
        EXPECT_EQ(RunAutoAdvanceDialog(), 0);
        EXPECT_TRUE(r.Saw("自動進行は、まだ使えません")) << r.All();
    }
    g_EventManager.SetEventDone(1, 14, 1);
    SetAutoAdvanceStopOn(kStopBeforeWeek30, 1);
    ShowHomeScreen(0, -1);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        std::vector<uint32_t> countsSeen;  // at the opening, then the latest
        bool saved = false;
        hl::SetPumpHook([&] {
            DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
            Window* top = dc ? dc->top : nullptr;
            AutoAdvanceDialog* d = nullptr;
            for (HotSpot* c = top ? top->firstChild : nullptr; c && !d; c = c->link2) d = dynamic_cast<AutoAdvanceDialog*>(c);
            if (!d) return;
            if (countsSeen.empty()) {
                countsSeen.push_back(d->count);
                countsSeen.push_back(d->count);
                // The week-30 switch off, the minus button twice, then cancel.
                hl::Script s;
                s.Wait(300).Click(144 + 420, 104 + 200 + 32).Wait(200);
                s.Click(144 + 60, 104 + 160).Wait(300).Click(144 + 60, 104 + 160).Wait(300);
                s.Click(144 + 464, 104 + 382);
                hl::Play(s);
            } else if (!saved && d->drawnCount != d->count) {
                hl::WriteFrontBufferPng(FramePath("dialog_flip"));
                saved = true;
            }
            countsSeen.back() = d->count;
        });
        EXPECT_EQ(RunAutoAdvanceDialog(), 0);
        hl::SetPumpHook(nullptr);
        ASSERT_EQ(countsSeen.size(), 2u);
        EXPECT_EQ(countsSeen.front(), 52u);
        EXPECT_EQ(countsSeen.back(), 50u);  // two steps down
        EXPECT_EQ(IsAutoAdvanceStopOn(kStopBeforeWeek30), 1);
        EXPECT_EQ(GetAutoAdvanceWeeks(), 0u);
    }

    // OK: the count and the switches stored.
    bool saved = false;
    hl::SetPumpHook([&] {
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        if (saved || !dc || !dc->top || !dc->top->firstChild) return;
        saved = true;
        hl::WriteFrontBufferPng(FramePath("dialog"));
        hl::Script s;
        hl::Play(s.Wait(300).Click(144 + 420, 104 + 200 + 32).Wait(200).Click(144 + 392, 104 + 382));
    });
    EXPECT_EQ(RunAutoAdvanceDialog(), 1);
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(IsAutoAdvanceStopOn(kStopBeforeWeek30), 0);
    EXPECT_EQ(GetAutoAdvanceWeeks(), 52u);
}

// Clicks on the slider handed over as the desktop hands a quick click to the program (press and
// release in one pump, so that the button is already up when the dialog looks at it): each sets
// the count, as a press held there does; then cancel.
TEST_F(AutoAdvance, AQuickClickOnTheSliderSetsTheCount)
{
    SetWeekIndex(26);
    g_EventManager.SetEventDone(1, 14, 1);
    ShowHomeScreen(0, -1);
    const Point points[] = {{150, 160}, {300, 170}, {90, 150}, {420, 160}};
    std::vector<uint32_t> counts;
    size_t next = 0;
    uint32_t last = 0;
    hl::SetPumpHook([&] {
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        AutoAdvanceDialog* d = nullptr;
        for (HotSpot* c = dc && dc->top ? dc->top->firstChild : nullptr; c && !d; c = c->link2) d = dynamic_cast<AutoAdvanceDialog*>(c);
        if (!d || !hl::ScriptDone() || hl::Now() - last < 400 || next > std::size(points)) return;
        last = hl::Now();
        if (next > 0) counts.push_back(d->count);
        if (next == std::size(points)) {
            hl::Play(hl::Script().Click(144 + 464, 104 + 382));
            ++next;
            return;
        }
        const Point at(144 + points[next].x, 104 + points[next].y);
        hl::Play(hl::Script().MoveTo(at.x, at.y).Wait(100).Press(at.x, at.y).Release(at.x, at.y));
        ++next;
    });
    EXPECT_EQ(RunAutoAdvanceDialog(), 0);
    hl::SetPumpHook(nullptr);
    std::vector<uint32_t> expected;
    for (const Point& p : points) expected.push_back(AutoAdvanceDialog::SliderValueAt(p));
    EXPECT_EQ(counts, expected);
}

// ---- The progress panel ----------------------------------------------------------------------------------

// The places of the four weeks: two races within them, a week without a run 18.
TEST_F(AutoAdvance, TheRecentPlaces)
{
    SetWeekIndex(33);
    const uint16_t h = PickHorses(0, 2899, 1, [](uint32_t x) { return GetRaceHorseAge(x) == 4; })[0];
    const auto now = WeekRaces(GetCurrentPeriod(), GetCurrentWeek(), {kRaceKindKanto});
    const auto before = WeekRaces((33 - 2) / 4, (33 - 2) % 4, {kRaceKindKanto});
    ASSERT_FALSE(now.empty());
    ASSERT_FALSE(before.empty());
    uint16_t latest = now[0], earlier = before[0];
    SetRaceCodeAge(latest, 4);
    SetRaceCodeAge(earlier, 4);
    SetResultHorse(latest, 2, 0, h);
    SetResultPrevRace(latest, 2, 0, earlier);
    SetResultHorse(earlier, 5, 0, h);
    SetResultPrevRace(earlier, 5, 0, kRaceCodeNone);
    SetRaceHorseLastRace(h, latest);
    uint32_t cells[4];
    CollectRecentPlaces(h, cells, 1);
    EXPECT_EQ(std::vector<uint32_t>(cells, cells + 4), (std::vector<uint32_t>{2, 18, 5, 18}));
    CollectRecentPlaces(h, cells, 0);
    EXPECT_EQ(std::vector<uint32_t>(cells, cells + 4), (std::vector<uint32_t>{18, 5, 18, 18}));
    SetRaceHorseLastRace(h, kRaceCodeNone);
    CollectRecentPlaces(h, cells, 0);
    EXPECT_EQ(std::vector<uint32_t>(cells, cells + 4), (std::vector<uint32_t>{18, 18, 18, 18}));
}

TEST_F(AutoAdvance, TheBandTheDateAndThePictures)
{
    const struct {
        uint32_t week, young, old;
        bool oldBand;
    } bands[] = {{10, 0, 0, true}, {11, 0, 0, false}, {10, 2, 3, true}, {11, 2, 3, false},
                 {10, 2, 0, false}, {11, 0, 3, true},  {11, 2, 0, false}, {10, 0, 3, true}};
    for (const auto& c : bands) EXPECT_EQ(IsOldBandShown(c.week, c.young, c.old), c.oldBand) << c.week << c.young << c.old;

    // The date shown: the week the turn comes back; across the year the year after next (1-based).
    const uint32_t year = GetGameYearMod10000() + 1;
    const struct {
        uint32_t week, count, year, month, weekOfMonth;
    } dates[] = {{0, 1, year, 0, 1}, {50, 5, year + 1, 0, 3}, {20, 52, year + 1, 4, 3}, {47, 4, year, 11, 3}};
    for (const auto& c : dates) {
        SetWeekIndex(c.week);
        SetAutoAdvanceWeeks(c.count);
        uint32_t y = 0, m = 0, w = 0;
        GetAutoAdvanceTargetDate(&y, &m, &w);
        uint32_t em = 0, ew = 0;
        WeekToMonthWeek((c.week + c.count) % 52 / 4, (c.week + c.count) % 52 % 4, &em, &ew);
        EXPECT_EQ(y, c.year) << c.week;
        EXPECT_EQ(m, em) << c.week;
        EXPECT_EQ(w, ew) << c.week;
    }
    SetAutoAdvanceWeeks(0);

    const struct {
        uint32_t value, frame;
        int32_t image;
    } cells[] = {{0, 0, 3935}, {0, 1, 3932}, {0, 2, 3933}, {0, 3, 3934}, {17, 3, 3985},
                 {18, 0, 3989}, {18, 2, 3987}, {18, 3, 3988}, {7, 1, 3932}, {40, 3, 3988}};
    for (const auto& c : cells) EXPECT_EQ(ResultCellImage(c.value, c.frame), c.image) << c.value << "/" << c.frame;
    EXPECT_EQ(StatusPictureImage(0, 0), 3994);
    EXPECT_EQ(StatusPictureImage(0, 3), 3995);
    EXPECT_EQ(StatusPictureImage(1, 0), 3991);
    EXPECT_EQ(StatusPictureImage(1, 3), 3996);
}

// Seven horses of one age: the first six in their sorted order get the row's places.
TEST_F(AutoAdvance, SixHorsesARow)
{
    SetWeekIndex(11);  // odd: the young band while there are young horses
    const auto four = PickHorses(0, 2899, 7, [](uint32_t x) { return GetRaceHorseAge(x) == 4 && !IsPlayerHorse(x); });
    const auto three = PickHorses(0, 2899, 1, [](uint32_t x) { return GetRaceHorseAge(x) == 3 && !IsPlayerHorse(x); });
    ASSERT_EQ(four.size(), 7u);
    for (uint16_t h : four) MakeRaceReady(h), GivePlayerHorse(h);
    MakeRaceReady(three[0]);
    GivePlayerHorse(three[0]);
    // The first of them ran this week (third) and two weeks ago (won): the results show it.
    const auto now = WeekRaces(GetCurrentPeriod(), GetCurrentWeek(), {kRaceKindKanto});
    const auto before = WeekRaces((11 - 2) / 4, (11 - 2) % 4, {kRaceKindKanto});
    ASSERT_FALSE(now.empty() || before.empty());
    uint16_t latest = now[0], earlier = before[0];
    SetRaceCodeAge(latest, 4);
    SetRaceCodeAge(earlier, 4);
    SetResultHorse(latest, 2, 0, four[0]);
    SetResultPrevRace(latest, 2, 0, earlier);
    SetResultHorse(earlier, 0, 0, four[0]);
    SetResultPrevRace(earlier, 0, 0, kRaceCodeNone);
    SetRaceHorseLastRace(four[0], latest);
    ShowHomeScreen(0, -1);
    SetAutoAdvanceWeeks(3);
    OpenAutoAdvancePanel();
    ASSERT_TRUE(g_AutoAdvancePanel.IsShown());
    EXPECT_EQ(g_AutoAdvancePanel.rowCounts[0], 1u);
    EXPECT_EQ(g_AutoAdvancePanel.rowCounts[1], 6u);
    EXPECT_EQ(g_AutoAdvancePanel.rowCounts[2], 0u);
    EXPECT_EQ(g_AutoAdvancePanel.slots[0][0], three[0]);
    for (uint32_t k = 0; k < 6; ++k) EXPECT_EQ(g_AutoAdvancePanel.slots[1][k], four[k]) << k;
    hl::WriteFrontBufferPng(FramePath("panel_open"));
    PlayAutoAdvanceWeekStart();
    hl::WriteFrontBufferPng(FramePath("panel_week_start"));
    PlayAutoAdvanceResults();
    hl::WriteFrontBufferPng(FramePath("panel_results"));
    CloseAutoAdvancePanel();
    EXPECT_FALSE(g_AutoAdvancePanel.IsShown());
}

// The panel opens on the first home-screen repaint with the auto-advance on and closes at the
// start of the week in which the count reaches 0; the stop closes it too.
TEST_F(AutoAdvance, ThePanelOpensAndClosesWithTheWeeks)
{
    SetWeekIndex(30);
    ShowHomeScreen(0, -1);
    CloseHomeScreenToBackdrop(1, 0);
    EXPECT_FALSE(g_AutoAdvancePanel.IsShown());
    ShowHomeScreen(0, -1);
    SetAutoAdvanceWeeks(2);
    CloseHomeScreenToBackdrop(1, 0);
    EXPECT_TRUE(g_AutoAdvancePanel.IsShown());
    hl::WriteFrontBufferPng(FramePath("opened"));
    ShowHomeScreen(0, -1);
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    EXPECT_EQ(dc->top, &g_AutoAdvancePanel);  // raised above the home screen
    CloseHomeScreenToBackdrop(1, 0);
    CancelAutoAdvance();
    EXPECT_FALSE(g_AutoAdvancePanel.IsShown());
    EXPECT_EQ(GetAutoAdvanceWeeks(), 0u);
}

// From the home screen of month 6 of the first year, the secretary's explanation done: command
// 1539 opens the dialog, two weeks are set on the slider and confirmed; the turn ends, the world
// runs under the panel (its week-start and results pictures), and the player gets the turn back
// in the week the panel showed, with the panel gone.
TEST_F(AutoAdvance, TwoWeeksFromTheHomeScreen)
{
    SetWeekIndex(26);
    g_EventManager.SetEventDone(1, 14, 1);
    // Owner 11's summer visit of the first year made before: the week the player is back (July's
    // third) holds no talk to answer.
    g_EventManager.SetEventDone(1, 33, 1);
    SetHelpShown(4);   // the dialog's first-visit help offered before
    SetJustLoaded(1);  // this week's world turn has run
    int stage = 0;
    uint32_t targetYear = 0, targetMonth = 0, targetWeek = 0, backAt = 0;
    bool panelSeen = false, weekStartSaved = false, resultsSaved = false, panelAtReturn = true;
    hl::SetPumpHook([&] {
        const std::string loops = ModalLoop::DescribeOpenLoops();
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        const bool home = loops.size() >= 10 && loops.find("HomeScreen") != std::string::npos &&
                          loops.find(',') == std::string::npos;
        if (stage == 0 && home && hl::ScriptDone()) {
            // The system drawer opened, then its auto-advance button.
            stage = 1;
            const int tabX = 524 + 38 + 32, tabY = 528 + 36, buttonX = 524 + 69 + 28, buttonY = 392 + 149 + 28;
            hl::Play(hl::Script().Wait(300).Click(tabX, tabY).Wait(900).MoveTo(buttonX, buttonY).Wait(300)
                         .Press(buttonX, buttonY).Wait(60).Release(buttonX, buttonY));
            return;
        }
        if (stage == 1 && dc && dc->top && dc->top->firstChild && dynamic_cast<AutoAdvanceDialog*>(dc->top->firstChild) &&
            hl::ScriptDone()) {
            stage = 2;
            // The slider at two weeks, then OK.
            hl::Play(hl::Script().Wait(300).MoveTo(144 + 150, 104 + 160).Wait(30).Press(144 + 150, 104 + 160).Wait(100)
                         .Release(144 + 150, 104 + 160).Wait(300).Click(144 + 392, 104 + 382));
            return;
        }
        if (stage == 2 && targetYear == 0 && GetAutoAdvanceWeeks() == 2)
            GetAutoAdvanceTargetDate(&targetYear, &targetMonth, &targetWeek);
        if (stage == 2 && targetYear != 0) {
            panelSeen = panelSeen || g_AutoAdvancePanel.IsShown();
            // The week's start played (its races not yet run): the Saturday.
            if (g_AutoAdvancePanel.IsShown() && GetWeekPhase() == 1 && !weekStartSaved && GetCurrentWeekIndex() == 27) {
                weekStartSaved = true;
                hl::WriteFrontBufferPng(FramePath("week_start"));
            }
            if (g_AutoAdvancePanel.IsShown() && GetWeekPhase() == 2 && !resultsSaved && GetCurrentWeekIndex() == 27) {
                resultsSaved = true;
                hl::WriteFrontBufferPng(FramePath("sunday"));
            }
            if (home && GetCurrentWeekIndex() != 26) {
                stage = 3;
                backAt = GetCurrentWeekIndex();
                panelAtReturn = g_AutoAdvancePanel.IsShown();
                SetQuitRequested(1);
                g_ModalResult = 0;
            }
        }
    });
    RunTurnLoop();
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(stage, 3);
    EXPECT_EQ(GetAutoAdvanceWeeks(), 0u);
    EXPECT_TRUE(panelSeen);
    EXPECT_FALSE(panelAtReturn);
    EXPECT_EQ(backAt, 28u);
    uint32_t month = 0, week = 0;
    WeekToMonthWeek(28 / 4, 28 % 4, &month, &week);
    EXPECT_EQ(targetYear, GetGameYearMod10000() + 1);
    EXPECT_EQ(targetMonth, month);
    EXPECT_EQ(targetWeek, week);
}
