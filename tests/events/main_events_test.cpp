// The weekly scripted events: the dates and race tests
// the conditions share, the persons and scores they look for, and the catalogue's edge cases of
// milestones, rival notices and the organisations.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "events/main_events_fixture.h"
#include "events/new_game.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "ui/message_ids.h"

using namespace main_events;
namespace hl = plat::headless;

namespace {

EventManager& mainEvents = g_EventManager;

}  // namespace

// The placeholders are done after the first weekly run; nothing else of January's first week is.
TEST_F(NewGame, ThePlaceholdersAreDoneAfterOneTurn)
{
    SetDate({1, 1});
    SetAutoAdvanceWeeks(1);
    for (int32_t k : {44, 101, 104}) EXPECT_EQ(mainEvents.IsEventDone(1, k), 0) << k;
    // The opening week's neighbour is answered as the headless years answer it.
    DialogueRecorder answers(DialogueRecorder::Mode::Default);
    mainEvents.RunEventsFrom(1, 0);
    for (int32_t k : {44, 101, 104}) EXPECT_EQ(mainEvents.IsEventDone(1, k), 1) << k;
    EXPECT_EQ(mainEvents.IsEventDone(1, 52), 0);  // the rivals' lists are made every year
    SetAutoAdvanceWeeks(0);
}

// The dates as the catalogue writes them and as the calendar counts them.
TEST(EventDates, TheCatalogueDatesAndTheirWeeks)
{
    const struct {
        PlayerDate date;
        bool real;
        uint32_t weekIndex;
    } cases[] = {{{1, 1}, true, 0},   {{1, 4}, true, 3},   {{2, 1}, true, 4},    {{3, 5}, true, 12},
                 {{4, 1}, true, 13},  {{4, 5}, false, 52}, {{2, 5}, false, 52},  {{10, 5}, true, 43},
                 {{12, 4}, true, 51}, {{12, 5}, false, 52}, {{0, 1}, false, 52}, {{13, 1}, false, 52}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.date.month) << "/" << int(c.date.week));
        EXPECT_EQ(IsRealDate(c.date), c.real);
        EXPECT_EQ(WeekIndexOf(c.date), c.weekIndex);
        if (c.real) {
            EXPECT_EQ(WeekIndexOf(ToCalendarDate(c.date)), c.weekIndex);
        }
    }
    EXPECT_EQ(WeekIndexOf(CalendarDate{0, 0}), 0u);
    EXPECT_EQ(WeekIndexOf(CalendarDate{11, 3}), 51u);
}

namespace {

// A race horse of the world of at least four, active.
uint32_t OlderHorse(uint32_t skip = 0)
{
    for (uint32_t h = 0; h < 2900; ++h)
        if (!IsRaceHorseSlotFree(h) && IsRaceHorseActive(h) && GetRaceHorseAge(h) >= 4 && skip-- == 0) return h;
    return kRaceHorseNone;
}

}  // namespace

// Last week's race is read from last year's results in January's first week, from this year's
// later; a horse that runs this week is found by its next race.
TEST_F(NewGame, TheRaceTestsOfLastWeek)
{
    const uint32_t horse = OlderHorse();
    ASSERT_LT(horse, kRaceHorseNone);
    for (PlayerDate d : {PlayerDate{1, 1}, PlayerDate{6, 2}}) {
        SCOPED_TRACE(int(d.month));
        SetDate(d);
        const uint16_t code = LastWeekRace(GetRaceHorseAge(horse), [](uint16_t) { return true; });
        ASSERT_NE(code, 0xFFFF);
        const uint32_t yearsBack = d.month == 1 ? 1 : 0;
        EXPECT_EQ(LastWeekYearsBack(), yearsBack);
        PlantResult(horse, code, 0, yearsBack);
        PlantResult(horse, code, 3, 1 - yearsBack);  // the other year: fourth
        SetRaceHorseLastRace(horse, code);
        EXPECT_TRUE(RanLastWeek(horse));
        EXPECT_TRUE(WonLastWeek(horse));
        PlantResult(horse, code, 2, yearsBack);
        EXPECT_FALSE(WonLastWeek(horse));
        EXPECT_FALSE(RunsThisWeek(horse));
    }
}

// The marking score: the face marking's base and the white legs.
TEST(MainEvents, MarkingScores)
{
    const struct {
        uint32_t face, legs, score;
    } cases[] = {{0, 0, 0}, {7, 0, 0},  {8, 0, 3},  {12, 0, 3}, {13, 0, 5}, {16, 0, 5}, {17, 0, 0}, {18, 0, 5},
                 {20, 0, 5}, {0, 1, 0}, {0, 2, 3}, {7, 3, 3}, {8, 2, 6}, {13, 3, 8}, {17, 4, 5}, {13, 4, 10}};
    for (const auto& c : cases) EXPECT_EQ(MarkingScore(c.face, c.legs), c.score) << c.face << " " << c.legs;
}

TEST_F(NewGame, AFoalsMarkingScoreReadsItsFaceAndLegs)
{
    uint16_t foals[2401];
    ASSERT_GT(ListFoals(0, foals), 0u);
    const uint32_t foal = foals[0];
    SetFoalFaceMarking(foal, 13);
    for (uint32_t k = 0; k < 4; ++k) SetFoalLegMarking(foal, k, k < 3);
    EXPECT_EQ(GetFoalMarkingScore(foal), 8u);
    SetFoalLegMarking(foal, 3, 1);
    EXPECT_EQ(GetFoalMarkingScore(foal), 10u);
}

// In January's first week last week's G2 and G3 races are those of the year's last week.
TEST_F(NewGame, LastWeeksG2AndG3RacesInTheFirstWeek)
{
    uint32_t found = 0;
    for (uint32_t w = 0; w < 52; ++w) {
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
        uint16_t codes[kLastWeekG2G3Room];
        const uint32_t n = ListLastWeekG2G3Races(codes);
        found += n;
        const uint32_t last = w == 0 ? 51 : w - 1;
        for (uint32_t i = 0; i < n; ++i) {
            EXPECT_EQ(GetRaceCodePeriod(codes[i]) * 4 + GetRaceCodeWeek(codes[i]), last) << w;
            EXPECT_TRUE(IsRaceCodeG2OrG3(codes[i]));
            EXPECT_EQ(GetRaceCodeAge(codes[i]), 3u);
        }
    }
    EXPECT_GT(found, 20u);
}

// The best friend among the ordinary owners: story owners and rivals left out, 239 for none.
TEST_F(NewGame, TheBestOrdinaryFriend)
{
    for (uint32_t o = 0; o < 58; ++o) SetOwnerFriendship(o, 0);
    EXPECT_EQ(FindBestOrdinaryFriend(), kNoFriendOwner);
    SetOwnerFriendship(11, 90);
    SetOwnerFriendship(41, 90);
    EXPECT_EQ(FindBestOrdinaryFriend(), kNoFriendOwner);
    uint16_t owners[239];
    const uint32_t n = QueryOwners(1u << 31 | 1u << 29 | 1u << 28 | 1u << 18 | 1u << 17, nullptr, owners);
    std::vector<uint32_t> ordinary;
    for (uint32_t i = 0; i < n; ++i)
        if (!IsNotOrdinaryOwner(owners[i])) ordinary.push_back(owners[i]);
    ASSERT_GE(ordinary.size(), 3u);
    SetOwnerFriendship(ordinary[1], 40);
    SetOwnerFriendship(ordinary[2], 40);
    EXPECT_EQ(FindBestOrdinaryFriend(), ordinary[1]);
    for (uint32_t o : {7u, 11u, 13u, 23u, 35u, 40u, 56u, 57u}) EXPECT_TRUE(IsNotOrdinaryOwner(o)) << o;
    EXPECT_FALSE(IsNotOrdinaryOwner(0));
}

// The fanfare holds half a second on the clock and lets nothing else run meanwhile.
TEST_F(NewGame, TheFanfareTakesHalfASecondAndPumpsNothing)
{
    int pumps = 0;
    hl::SetPumpHook([&] { ++pumps; });
    const uint32_t start = plat::GetTickCount();
    EventTalk::Fanfare();
    const uint32_t took = plat::GetTickCount() - start;
    hl::SetPumpHook(nullptr);
    EXPECT_GE(took, 500u);
    EXPECT_LT(took, 520u);
    EXPECT_EQ(pumps, 0);
}

// July's ranking: the domestic yearlings that a sale consignment holds, most valuable first,
// equal values in the order they were listed; others and the unowned are left out.
TEST_F(NewGame, TheYearlingsOfTheSaleRankedByValue)
{
    uint16_t foals[2401];
    const uint32_t n = ListFoals(1u << 31, foals);
    ASSERT_GE(n, 5u);
    for (uint32_t i = 0; i < n; ++i) SetFoalOwner(foals[i], kOwnerNone);
    const struct {
        uint32_t owner, value;
    } planted[5] = {{58, 30}, {58, 90}, {12, 99}, {58, 30}, {kOwnerNone, 80}};
    for (uint32_t i = 0; i < 5; ++i) {
        SetFoalAge(foals[i], 1);
        SetFoalOwner(foals[i], planted[i].owner);
        SetFoalValueCode(foals[i], planted[i].value);
    }
    SetGameYearCounter(1);
    SetDate({7, 3});
    mainEvents.ClearWeekFlags();
    EXPECT_EQ(mainEvents.TryRunEvent(1, 70), 1);
    EXPECT_EQ(mainEvents.IsEventDone(1, 70), 0);
    ASSERT_EQ(mainEvents.RankCount, 3u);
    EXPECT_EQ((std::vector<uint16_t>(mainEvents.RankIds, mainEvents.RankIds + 3)),
              (std::vector<uint16_t>{foals[1], foals[0], foals[3]}));
    EXPECT_EQ(mainEvents.RankValues[0], 9000u);
    SetGameYearCounter(0);
    EXPECT_EQ(mainEvents.TestEvent(1, 70), 0);  // not in the first year
}
