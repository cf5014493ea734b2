// What the events' conditions share: last week's G1 winner of an owner on a calendar of the
// test's own, the coat tests, the first week of the year, and the goal scenes.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "events/event_conditions.h"
#include "events/new_game.h"
#include "newspaper/newspaper.h"
#include "platform/headless/headless.h"
#include "support/race_calendar_fixture.h"
#include "ui/special_scenes.h"

namespace hl = plat::headless;

namespace {

constexpr uint32_t kOwner = 11;
constexpr uint32_t kWeek = 10;  // the week the races are run; the tests look from the next

// Seventeen G1 races in one week (the fifteen American ones and Kanto's main race of each day),
// a European G1 and a G2 beside them, and a G1 in the last week of the year.
class G1WinnerTest : public RaceCalendarTest {
protected:
    void SetUp() override
    {
        RaceCalendarTest::SetUp();
        for (uint32_t w = 0; w < 52; ++w) {
            calendar.SetVenue(kRaceKindKanto, w, 4);
            calendar.SetVenue(kRaceKindKansai, w, 0);
            calendar.SetVenue(kRaceKindLocal, w, 1);
        }
        for (uint32_t n = 0; n < 15; ++n) american.push_back(AddRace(100 + n, kRaceKindAmerican, kWeek, 0, n, 10));
        kanto[0] = AddRace(120, kRaceKindKanto, kWeek, 0, 9, 10);
        kanto[1] = AddRace(121, kRaceKindKanto, kWeek, 1, 9, 10);
        european = AddRace(122, kRaceKindEuropean, kWeek, 1, 12, 10);
        g2 = AddRace(123, kRaceKindKansai, kWeek, 0, 9, 9);
        yearEnd = AddRace(124, kRaceKindKanto, 51, 1, 9, 10);
        Load();
        SetCurrentPeriod((kWeek + 1) / 4);
        SetCurrentWeek((kWeek + 1) % 4);
    }
    // A four-year-old of the owner, a G1 winner, that ran the race (in the week before this one
    // or, with yearsAgo 1, last year) and finished in the place.
    static void Ran(uint32_t horse, uint16_t code, uint32_t place, uint32_t yearsAgo = 0)
    {
        SetRaceHorseAbilityId(horse, horse);
        SetAbilitySpeed(horse, 60);
        SetRaceHorseAgeField(horse, 1);
        SetRaceHorseOwner(horse, kOwner);
        SetRaceHorseBestClassOlder(horse, 3);
        SetRaceCodeAge(code, 4 - yearsAgo);
        if (IsResultEmpty(code, yearsAgo)) {
            ClearResultRecord(code, yearsAgo);
            SetResultRunnerCount(code, yearsAgo, 10);
        }
        SetResultHorse(code, place, yearsAgo, horse);
        SetRaceHorseLastRace(horse, code);
    }
    static int32_t Winner(int overseasOnly)
    {
        uint16_t horse = 7777;
        return FindOwnerG1WinnerOfLastWeek(kOwner, overseasOnly, &horse) ? horse : -int32_t(horse);
    }

    std::vector<uint16_t> american;
    uint16_t kanto[2] = {}, european = 0, g2 = 0, yearEnd = 0;
};

}  // namespace

TEST_F(G1WinnerTest, TheLowerCodeOfTwoWinners)
{
    EXPECT_EQ(Winner(0), -7777);  // none: 0 and the horse untouched
    Ran(20, kanto[0], 0);
    EXPECT_EQ(Winner(0), 20);
    Ran(21, american[5], 0);  // number 5 comes before Kanto's number 9
    EXPECT_EQ(Winner(0), 21);
    EXPECT_EQ(Winner(1), 21);
    // A winner of a G2, a second place, a horse that is no G1 winner or is retired: none of them.
    Ran(22, g2, 0);
    Ran(23, american[0], 1);
    Ran(24, american[1], 0);
    SetRaceHorseBestClassOlder(24, 2);
    Ran(25, american[2], 0);
    SetRaceHorseRetireState(25, 1);
    EXPECT_EQ(Winner(0), 21);
    // Overseas only: the European winner, though Kanto's race comes first.
    Ran(26, european, 0);
    Ran(21, kanto[1], 0);
    EXPECT_EQ(Winner(0), 20);
    EXPECT_EQ(Winner(1), 26);
}

TEST_F(G1WinnerTest, TheRaceMustHaveBeenLastWeek)
{
    Ran(20, kanto[0], 0);
    SetCurrentWeek(GetCurrentWeek() + 1 < 4 ? GetCurrentWeek() + 1 : 0);
    if (GetCurrentWeek() == 0) SetCurrentPeriod(GetCurrentPeriod() + 1);
    EXPECT_EQ(Winner(0), -7777);
}

// In January's first week last week's race is last year's, and so is its result.
TEST_F(G1WinnerTest, JanuaryReadsLastYear)
{
    SetCurrentPeriod(0);
    SetCurrentWeek(0);
    ASSERT_EQ(IsFirstWeekOfYear(), 1);
    Ran(30, yearEnd, 0, 1);
    EXPECT_EQ(Winner(0), 30);
    // The same place in this year's archive does not count.
    SetResultHorse(yearEnd, 0, 1, 31);
    SetResultHorse(yearEnd, 0, 0, 30);
    EXPECT_EQ(Winner(0), -7777);
}

// Sixteen pairs are kept in id order: the seventeenth winner is left out though its race has the
// lowest code of all.
TEST_F(G1WinnerTest, TheSeventeenthPairIsDropped)
{
    for (uint32_t i = 0; i < 16; ++i) Ran(40 + i, i < 14 ? american[i + 1] : kanto[i - 14], 0);
    Ran(56, american[0], 0);
    EXPECT_EQ(Winner(0), 40);  // American race 1, the lowest of the sixteen kept
    SetRaceHorseOwner(41, 12);  // one fewer before it: the seventeenth is the sixteenth now
    EXPECT_EQ(Winner(0), 56);
}

TEST(FirstWeekOfYear, OnlyJanuaryWeekOne)
{
    for (uint32_t w = 0; w < 52; ++w) {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
        EXPECT_EQ(IsFirstWeekOfYear(), w == 0 ? 1 : 0) << w;
    }
}

TEST_F(NewGame, CoatTests)
{
    uint16_t list[kRaceHorseNone + 1];
    ASSERT_GT(ListRaceHorses(0, list), 0u);
    const uint32_t horse = list[0];
    ASSERT_GT(ListStallions(0, list), 0u);
    const uint32_t stallion = list[0];
    ASSERT_GT(ListBroodmares(0, list), 0u);
    const uint32_t mare = list[0];
    ASSERT_GT(ListFoals(0, list), 0u);
    const uint32_t foal = list[0];
    for (uint32_t coat = 0; coat < 10; ++coat) {
        SCOPED_TRACE(coat);
        SetRaceHorseCoatColour(horse, coat);
        SetAbilityCoatColour(GetStallionAbilityIndex(stallion), coat);
        SetAbilityCoatColour(GetBroodmareAbilityId(mare), coat);
        SetFoalCoatColour(foal, coat);
        const int grey = coat >= 6;
        EXPECT_EQ(IsRaceHorseGreyOrWhite(horse), grey);
        EXPECT_EQ(IsStallionGreyOrWhite(stallion), grey);
        EXPECT_EQ(IsBroodmareGreyOrWhite(mare), grey);
        EXPECT_EQ(IsFoalGreyOrWhite(foal), grey);
        EXPECT_EQ(IsFoalDarkCoat(foal), coat == 1 || coat == 4 || coat == 5);
        EXPECT_EQ(IsFoalChestnut(foal), coat == 2 || coat == 3);
    }
}

// Goal k plays scene k + 1: the windows that show tell the scenes apart (the first slides its
// panels, the second and the third show their pictures in windows of the pictures' ids). The
// replay fades its last window out: nothing of the scene stays.
TEST_F(NewGame, TheGoalScenesPlay)
{
    std::set<uint16_t> seen;
    hl::SetPumpHook([&] {
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2)
            if (const Window* window = dynamic_cast<Window*>(w); window && (window->style & kStyleShown))
                seen.insert(uint16_t(window->id & 0x0FFF));
    });
    const struct {
        uint16_t first, last;
    } scenes[] = {{kScenePanelFirstId, kScenePanelFirstId + 1}, {kScene2FirstImage, kScene2FirstImage + kScene2Pictures - 1},
                  {kScene3FirstImage, kScene3FirstImage + kScene3Pictures - 1}};
    for (int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        seen.clear();
        ReplayGoalScene(k);
        for (int32_t other = 0; other < 3; ++other) {
            bool any = false;
            for (uint16_t id = scenes[other].first; id <= scenes[other].last; ++id) any = any || seen.count(id);
            EXPECT_EQ(any, other == k) << other;
        }
        DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
        for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
            const Window* window = dynamic_cast<Window*>(w);
            EXPECT_TRUE(!window || (window->id & 0x0FFF) != kSceneCoverId) << "the scene's cover stayed";
        }
    }
    hl::SetPumpHook(nullptr);
}
