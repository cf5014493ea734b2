// The horse schedule drawer on a new game of the generated world: where the slots lie, the hints
// as a table, the player's horses in the slots of their ages in managed-slot order with those
// the grid has no place for left out, the hint window only while a horse is shown, the icons by
// coat group, condition grade, class and sex drawn where the slot is, and the hint following
// the mouse while the drawer is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "game/game_world.h"
#include "game/home_screen.h"
#include "game/horse_schedule_panel.h"
#include "game/title_flow.h"
#include "ui/panel.h"
#include "ui/screen_update.h"

namespace hl = plat::headless;

namespace {

// Domestic detailed horses, none of them the player's, made ready to be given to the player.
std::vector<uint16_t> SomeHorses(uint32_t n)
{
    std::vector<uint16_t> all(kDetailedRaceHorseCount + 1), picked;
    all.resize(QueryRaceHorses(kQueryDetailedHorses | 1u << 29 | 1u << 28, nullptr, all.data()));
    for (uint16_t h : all) {
        if (picked.size() == n) break;
        if (ManagedHorseSlot(h) < 36) continue;
        picked.push_back(h);
    }
    return picked;
}

void ClearManagedSlots()
{
    for (uint32_t slot = 0; slot < 36; ++slot) SetManagedHorseId(slot, 10000);
}

// The horses into managed slots 0.., each at its age; a horse in its stable without plans.
void Manage(const std::vector<uint16_t>& horses, const std::vector<uint32_t>& ages)
{
    ClearManagedSlots();
    for (size_t k = 0; k < horses.size(); ++k) {
        ASSERT_EQ(SetManagedHorseId(uint32_t(k), horses[k]), 1);
        SetRaceHorseAgeField(horses[k], ages[k] - 3);
        SetRaceHorsePlace(horses[k], 0);
    }
}

std::string Hint(uint16_t horse)
{
    char text[kScheduleHintSize];
    FormatScheduleHint(horse, text);
    return text;
}

class HorseSchedule : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        HideBackdropWindow();
        SetGameYearCounter(1);
    }
    void TearDown() override
    {
        CloseHomeScreenToBackdrop(0, 0);
        GameWorldTest::TearDown();
    }
    static HorseSchedulePanel& Panel()
    {
        CloseHomeScreenToBackdrop(0, 0);
        ShowHomeScreen(0, -1);
        return *g_HomeScreen.schedule;
    }
};

}  // namespace

TEST(HorseScheduleSlots, PositionsAndAges)
{
    const struct {
        int32_t slot, x, y;
    } places[] = {{0, 40, 140}, {1, 76, 140}, {2, 40, 176}, {5, 76, 212}, {6, 140, 140}, {17, 276, 212}, {35, 576, 212}};
    for (const auto& p : places) {
        EXPECT_EQ(ScheduleSlotPosition(p.slot).x, p.x) << p.slot;
        EXPECT_EQ(ScheduleSlotPosition(p.slot).y, p.y) << p.slot;
    }
    const struct {
        uint32_t age, count;
        int32_t slot;
    } slots[] = {{3, 0, 0}, {3, 5, 5}, {4, 0, 6}, {8, 5, 35}, {3, 6, -1}, {8, 6, -1}, {9, 0, -1}, {10, 0, -1}, {2, 0, -1}, {0, 0, -1}};
    for (const auto& s : slots) EXPECT_EQ(ScheduleSlotFor(s.age, s.count), s.slot) << s.age << " " << s.count;
}

// Before the stable entry; resting: weeks below 4, months (rounded down) from 4 weeks; the next
// race by month and week of the month and its short name; nothing planned.
TEST_F(HorseSchedule, HintsAsATable)
{
    const uint16_t h = SomeHorses(1)[0];
    const std::string name = GetRaceHorseName(h, 0);
    // A race three weeks on: its month and week as the calendar gives them.
    uint32_t period = 0, week = 0;
    AddWeeksToCurrentDate(3, &period, &week);
    uint16_t race = 0xFFFF;
    for (uint32_t kind = 0; kind < 2 && race == 0xFFFF; ++kind) race = MakeOpenRaceCode(kind, period, week, 1, 9);
    ASSERT_NE(race, 0xFFFF);
    uint16_t id = 0;
    uint32_t month = 0, weekOfMonth = 0;
    GetRaceCodeIndexMonthWeek(race, &id, &month, &weekOfMonth);
    char next[kScheduleHintSize];
    FormatToBuffer(next, "%s\n%y月%y週%s", name.c_str(), month + 1, weekOfMonth + 1, GetRaceShortName(id));

    struct Case {
        const char* what;
        uint32_t entered, place, weeks;
        uint16_t nextRace;
        std::string hint;
    };
    const Case cases[] = {
        {"before the stable entry", 0, 0, 0, 0xFFFF, name + "\n入厩前"},
        {"3 weeks at pasture", 1, 1, 3, 0xFFFF, name + "\n放牧：３週間"},
        {"4 weeks at pasture", 1, 1, 4, 0xFFFF, name + "\n放牧：１カ月"},
        {"9 weeks at pasture", 1, 1, 9, 0xFFFF, name + "\n放牧：２カ月"},
        {"a next race", 1, 0, 0, race, next},
        {"nothing planned", 1, 0, 0, 0xFFFF, name + "\n未定"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRaceHorseLastRace(h, 0xFFFF);
        SetRaceHorsePlace(h, 0);
        SetRaceHorseNextRace(h, c.nextRace, 0);
        SetRaceHorseEnteredStable(h, c.entered);
        SetRaceHorsePlace(h, c.place);
        SetRaceHorseRestWeeks(h, c.weeks);
        EXPECT_EQ(GetRaceHorseNextRace(h) == 0xFFFF, c.nextRace == 0xFFFF);
        EXPECT_EQ(Hint(h), c.hint);
    }
}

// Each age fills its block in managed-slot order; a seventh horse of one age and a horse older
// than 8 have no slot and are left out; every slot's hint belongs to its horse.
TEST_F(HorseSchedule, HorsesInTheSlotsOfTheirAges)
{
    const std::vector<uint16_t> h = SomeHorses(12);
    ASSERT_EQ(h.size(), 12u);
    const std::vector<uint32_t> ages = {4, 3, 4, 8, 4, 4, 9, 4, 4, 4, 3, 5};
    Manage(h, ages);
    HorseSchedulePanel& panel = Panel();
    std::vector<uint16_t> expected(36, 10000);
    expected[0] = h[1];
    expected[1] = h[10];
    for (int k = 0; k < 6; ++k) expected[size_t(6 + k)] = h[size_t(std::vector<int>{0, 2, 4, 5, 7, 8}[size_t(k)])];
    expected[12] = h[11];
    expected[30] = h[3];
    EXPECT_EQ(std::vector<uint16_t>(panel.horseIds, panel.horseIds + 36), expected);  // h[9] (the seventh 4) and h[6] (9) left out
    int32_t items = 0;
    for (HintItem* item = panel.hint.first; item; item = item->next, ++items) {
        const int32_t slot = [&] {
            for (int32_t i = 0; i < 36; ++i)
                if (item->hover.x == ScheduleSlotPosition(i).x && item->hover.y == ScheduleSlotPosition(i).y) return i;
            return -1;
        }();
        ASSERT_GE(slot, 0);
        EXPECT_EQ(item->hover.w, 36);
        EXPECT_EQ(item->hover.h, 36);
        EXPECT_EQ(std::string(item->GetText()), Hint(panel.horseIds[slot]));
        EXPECT_EQ(item->colour, 1057);
    }
    EXPECT_EQ(items, 10);
}

TEST_F(HorseSchedule, TheHintWindowOnlyWhileAHorseIsShown)
{
    ClearManagedSlots();
    HorseSchedulePanel& panel = Panel();
    EXPECT_EQ(panel.hintAttached, 0);
    EXPECT_EQ(panel.hint.owner, nullptr);
    EXPECT_EQ(panel.hint.first, nullptr);
    Manage(SomeHorses(2), {3, 6});
    panel.Refresh();
    EXPECT_EQ(panel.hintAttached, 1);
    EXPECT_EQ(panel.hint.owner, &panel);
    ClearManagedSlots();
    panel.Refresh();
    EXPECT_EQ(panel.hintAttached, 0);
    EXPECT_EQ(panel.hint.owner, nullptr);
    for (uint16_t id : panel.horseIds) EXPECT_EQ(id, 10000);
}

// The icons by coat group, condition grade, class and sex; in the slot, stacked on the plate.
TEST_F(HorseSchedule, IconsByCoatConditionClassAndSex)
{
    const int32_t coats[5] = {1198, 1197, 1194, 1195, 1196};
    for (uint32_t g = 0; g < 5; ++g) EXPECT_EQ(ScheduleCoatIcon(g), coats[g]);
    const int32_t conditions[4] = {1193, 1192, 1191, 1190};
    for (uint32_t c = 0; c < 4; ++c) EXPECT_EQ(ScheduleConditionIcon(c), conditions[c]);
    const int32_t colts[7] = {1181, 1181, 1179, 1176, 1177, 1178, 1180};
    const int32_t fillies[7] = {1187, 1187, 1185, 1182, 1183, 1184, 1186};
    for (uint32_t c = 0; c < 7; ++c) {
        EXPECT_EQ(ScheduleClassIcon(0, c), colts[c]);
        EXPECT_EQ(ScheduleClassIcon(2, c), colts[c]);  // geldings as colts
        EXPECT_EQ(ScheduleClassIcon(1, c), fillies[c]);
    }
    // A filly at pasture in slot 7: the slot shows exactly the four pictures on the background.
    const std::vector<uint16_t> h = SomeHorses(2);
    Manage(h, {3, 4});
    SetRaceHorseSex(h[1], 1);
    SetRaceHorseClass(h[1], 4);
    SetRaceHorseEnteredStable(h[1], 1);
    SetRaceHorsePlace(h[1], 1);
    SetRaceHorseRestWeeks(h[1], 2);
    HorseSchedulePanel& panel = Panel();
    ASSERT_EQ(panel.horseIds[6], h[1]);
    Window probe;
    probe.Create(g_MainWindowHandle, 0x0E41, 0, 0, 0, 36, 36, 0);
    {
        ScreenUpdate update;
        const Point p = ScheduleSlotPosition(6);
        g_ImageCache.DrawImage(1730, -p.x, 72 - p.y, 0, &probe, 0);
        for (int32_t image : {1188, ScheduleCoatIcon(GetRaceHorseCoatGroup(h[1])), ScheduleConditionIcon(GetRaceHorseConditionGrade(h[1]))})
            g_ImageCache.DrawImage(image, 0, 0, 4, &probe, 0);
        g_ImageCache.DrawImage(1183, 0, 20, 4, &probe, 0);
    }
    const Point p = ScheduleSlotPosition(6);
    int32_t differ = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 36; ++x) differ += *panel.dib.At(p.x + x, p.y + y) != *probe.dib.At(x, y);
    EXPECT_EQ(differ, 0);
}

// The tab opens the drawer with the hint hidden; open, the hint of the slot under the mouse shows
// beside the cursor on the panel's ticks, and none elsewhere; closing brings the tab back.
TEST_F(HorseSchedule, TheHintFollowsTheMouseWhileTheDrawerIsOpen)
{
    const std::vector<uint16_t> h = SomeHorses(3);
    Manage(h, {3, 3, 5});
    HorseSchedulePanel& panel = Panel();
    Panel::ShowAllChildPanels(g_HomeScreen, 1, 0);
    Event click;
    click.type = EventButton1;
    click.result = int32_t(kHorseSchedulePanelId | kWindowIdMarker);
    panel.Notify(click);
    EXPECT_EQ(panel.openState, kDrawerOpened);
    EXPECT_EQ(panel.hint.current, -1);
    panel.SlideOutToA(0);
    Panel::RunSlides(g_HomeScreen, 0);
    ASSERT_EQ(panel.position.y, 340);
    auto hover = [&](int32_t x, int32_t y) {
        hl::Inject(hl::Script().MoveTo(panel.position.x + x, panel.position.y + y));
        plat::headless::Advance(60);
        Event tick;
        tick.type = EventTick;
        tick.time = plat::GetTickCount();
        panel.OnTick(tick);
    };
    const Point slot2 = ScheduleSlotPosition(12);  // the age 5 horse
    hover(slot2.x + 10, slot2.y + 10);
    ASSERT_NE(panel.hint.current, -1);
    const HintItem* shown = panel.hint.ItemAt(panel.hint.current);
    EXPECT_EQ(std::string(shown->GetText()), Hint(h[2]));
    EXPECT_EQ(panel.hint.window.position.x, slot2.x + 10);
    hover(300, 100);  // on the panel, over no slot
    EXPECT_EQ(panel.hint.current, -1);
    panel.SlideIn(0);
    EXPECT_EQ(panel.openState, kDrawerNormal);
}
