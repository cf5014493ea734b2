// The registration's screens on their own: the birthday calendar's days and questions, the face
// gallery's pages and its own-picture button, the registration card's regions, its OK and its
// right button, and the location map's bands against its markers.
#include <gtest/gtest.h>

#include <string>

#include "database/game_state.h"
#include "database/owners.h"
#include "database/stand_ins.h"
#include "framework/application.h"
#include "management/birthday_calendar.h"
#include "management/face_gallery.h"
#include "management/registration_card.h"
#include "management/registration_choices.h"
#include "platform/headless/headless.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"

namespace hl = plat::headless;

namespace {

class RegistrationScreens : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartSimulationWorld()); }
    void TearDown() override
    {
        hl::SetPumpHook(nullptr);
        ResetFramework();
    }
};

template <typename T>
T* TopWindow()
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    return dc ? dynamic_cast<T*>(dc->top) : nullptr;
}

Point Centre(const Rect& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }

hl::Script ClickAt(const Point& p, int button = 1)
{
    return hl::Script().MoveTo(p.x, p.y).Wait(120).Press(p.x, p.y, button).Wait(60).Release(p.x, p.y, button);
}

// A screen run with a list of clicks, each played once the screen is on top again and nothing
// is playing; the player answers what comes over it (questions in turn, prompts).
template <typename Screen>
struct ClickRun {
    std::deque<hl::Script> clicks;
    std::function<void(Screen&)> before;  // looks at the screen before each click
    RegistrationPlayer player;
    uint32_t notBefore = 0;

    ClickRun()
    {
        player.anyTime = true;
        player.recordTexts = true;
    }
    void Install()
    {
        player.Look();  // it records from now on
        hl::SetPumpHook([this] {
            Screen* s = TopWindow<Screen>();
            if (!s) {
                player.Look();
                notBefore = hl::Now() + 300;
                return;
            }
            if (!hl::ScriptDone() || hl::Now() < notBefore || clicks.empty()) return;
            if (before) before(*s);
            hl::Play(clicks.front());
            clicks.pop_front();
            // A button's animation and sound play before its click counts.
            notBefore = hl::Now() + 1500;
        });
    }
};

}  // namespace

// February 29 can be chosen, the 30th and 31st cannot; a new month forgets the day, so that OK
// asks for one (7024); a no to the question says 7023 and starts again from January; a yes
// stores the day.
TEST_F(RegistrationScreens, BirthdayCalendar)
{
    ClickRun<BirthdayCalendar> run;
    std::vector<std::pair<uint32_t, int32_t>> seen;  // month and day (-1 none) before each click
    run.before = [&](BirthdayCalendar& c) { seen.emplace_back(c.month, c.dayChosen ? int32_t(c.day) : -1); };
    const Rect at = kBirthdayCalendarRect;
    const auto click = [&](const Rect& r) {
        const Point p = Centre(r);
        run.clicks.push_back(ClickAt(Point(at.x + p.x, at.y + p.y)));
    };
    const Rect ok(164, 218, 64, 64);
    click(BirthdayMonthRect(1));   // February
    click(BirthdayDayRect(29));    // the 30th: nothing
    click(BirthdayDayRect(30));    // the 31st: nothing
    click(BirthdayDayRect(28));    // the 29th
    click(BirthdayMonthRect(2));   // March: the day is forgotten
    click(ok);                     // 7024
    click(BirthdayDayRect(9));
    click(ok);                     // no: 7023, January without a day
    click(BirthdayMonthRect(11));
    click(BirthdayDayRect(30));
    click(ok);                     // yes
    run.player.answers = {0, 1};
    run.Install();
    uint32_t month = 99, day = 99;
    BirthdayCalendar calendar;
    calendar.Open(&month, &day, 0);
    EXPECT_EQ(calendar.cancelButton, nullptr);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    calendar.Close();
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(month, 11u);
    EXPECT_EQ(day, 30u);
    const std::vector<std::pair<uint32_t, int32_t>> expected = {{0, -1}, {1, -1}, {1, -1}, {1, -1}, {1, 28}, {2, -1},
                                                                {2, -1}, {2, 9},  {0, -1}, {11, -1}, {11, 30}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(run.player.Saw(GetMessageText(msg::kBirthdayChooseDay))) << run.player.All();
    EXPECT_TRUE(run.player.Saw(GetMessageText(msg::kBirthdayAgain))) << run.player.All();
    EXPECT_TRUE(run.player.answers.empty());
}

// From the registration card the calendar has a cancel button, and cancelling keeps the stored
// birthday; OK stores a day of the month, February 29 too.
TEST_F(RegistrationScreens, BirthdayFromTheCard)
{
    SetBirthdayMonth(6);
    SetBirthdayDay(6);
    for (bool cancel : {true, false}) {
        RegistrationPlayer player;
        player.anyTime = true;
        player.birthdays = {{1, 28, cancel}};
        hl::SetPumpHook([&] { player.Look(); });
        g_MessageWindow.Open(OrganizationToPersonId(0), nullptr, g_MainWindowHandle);
        EnterBirthday(1);
        hl::SetPumpHook(nullptr);
        EXPECT_FALSE(g_MessageWindow.IsShown());
        EXPECT_EQ(GetBirthdayMonth(), cancel ? 6u : 1u) << cancel;
        EXPECT_EQ(GetBirthdayDay(), cancel ? 6u : 28u) << cancel;
        EXPECT_EQ(player.boxes, cancel ? 0 : 1) << cancel;
    }
}
