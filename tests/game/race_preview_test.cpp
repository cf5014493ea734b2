// The featured-race preview on a new game of the generated world: the notability score as a
// table (id groups, class earnings, the last race's place, the distance at the best distance,
// inside, below and above its range, the surface); the overseas pick passing over a race without
// entrants; the domestic pick by class, with the newcomer races late in the year below GII, by
// strictly higher scores; every score 0; the graded list's order; the screen's timing and a
// click during its slide; the preview in the weekly turn, and none in auto-advance or with the
// option off (pictures under test-output/home/).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "database/abilities.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/application.h"
#include "game/entry_world.h"
#include "game/game_world.h"
#include "game/preview_comments.h"
#include "game/preview_world.h"
#include "game/race_preview.h"
#include "game/race_preview_screen.h"
#include "game/title_flow.h"
#include "game/weekly_turn.h"
#include "ui/modal_loop.h"
#include "support/main_window.h"

namespace hl = plat::headless;

namespace {

const std::string kPreviewOut = FURLONGA_TEST_OUTPUT_DIR "/home/";

class RacePreview : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        HideBackdropWindow();
    }
    void TearDown() override
    {
        hl::SetPumpHook(nullptr);
        GameWorldTest::TearDown();
    }
};

// A turf race of the distance (metres) of the central meetings, not the one race where foreign
// horses count.
uint16_t CentralTurfRace(uint32_t metres, uint32_t surface = 0)
{
    for (uint32_t id = 0; id < kRaceCount; ++id)
        if (IsRaceRecordUsed(id) && IsRaceCentral(id) && id != 1059 && GetRaceDistance(id) == metres &&
            GetRaceSurface(id) == surface)
            return uint16_t(id);
    return kRaceIdNone;
}

uint16_t Code(uint32_t period, uint32_t week, uint32_t day, uint32_t kind, uint32_t number)
{
    return MakeRaceCode(period, week, day, kind, number, 3);
}

}  // namespace

// A plain horse of speed 60 scores 300 before the race's fit: the distance adds 100 at its best
// (2000 m), 80 within 200 m of it, 80 less a fifth of the gap beyond (never below 0); the surface
// 30 when it suits, 18 for a horse of both, 0 otherwise.
TEST_F(RacePreview, NotabilityAsATable)
{
    const uint16_t h = PlainHorses(1, 60)[0];
    struct Case {
        uint32_t metres, surface, aptitude, score;
    };
    const Case cases[] = {
        {2000, 0, 1, 300 + 100 + 18}, {2200, 0, 1, 300 + 80 + 18}, {1800, 0, 1, 300 + 80 + 18},
        {1600, 0, 1, 300 + 40 + 18},  {2400, 0, 1, 300 + 40 + 18}, {1200, 0, 1, 300 + 0 + 18},
        {3200, 0, 1, 300 + 0 + 18},   {2000, 0, 0, 300 + 100 + 30}, {2000, 0, 2, 300 + 100 + 0},
        {1800, 1, 0, 300 + 80 + 0},   {1800, 1, 2, 300 + 80 + 30},  {1800, 1, 1, 300 + 80 + 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.metres << " m, surface " << c.surface << ", aptitude " << c.aptitude);
        const uint16_t race = CentralTurfRace(c.metres, c.surface);
        ASSERT_NE(race, kRaceIdNone);
        SetAbilitySurfaceAptitude(GetRaceHorseAbilityId(h), c.aptitude);
        EXPECT_EQ(RateNotableEntrant(h, race), c.score);
    }
    SetAbilitySurfaceAptitude(GetRaceHorseAbilityId(h), 1);
    const uint16_t race = CentralTurfRace(2000);
    // Reputation and development (above 40) count; class earnings by a hundredth up to 20000.
    SetRaceHorseReputation(h, 7);
    SetRaceHorseDevelopment(h, 52);
    EXPECT_EQ(RateNotableEntrant(h, race), 418u + 7 + 3 * 24);
    SetRaceHorseReputation(h, 0);
    SetRaceHorseDevelopment(h, 40);
    for (const auto& [earnings, added] : {std::pair<uint32_t, uint32_t>{15000, 150}, {20000, 200}, {30000, 200}}) {
        SetRaceHorseClassEarnings(h, earnings);
        EXPECT_EQ(RateNotableEntrant(h, race), 418 + added) << earnings;
    }
    SetRaceHorseClassEarnings(h, 0);
    // The last race: the winner's prize (up to 10000) x (5 - place) / 500, 250 abroad; nothing
    // from sixth place on.
    const uint16_t last = Code(1, 0, 1, 0, 9);
    const uint16_t lastRace = RaceCodeToIndex(last);
    ASSERT_NE(lastRace, kRaceIdNone);
    const uint32_t prize = std::min<uint32_t>(GetRacePrize(lastRace, 0), 10000);
    for (const auto& [place, added] : {std::pair<uint32_t, uint32_t>{0, prize * 5 / 500}, {4, prize / 500}, {5, 0}, {9, 0}}) {
        ClearResultRecord(last, 0);
        GiveHistory(h, {{last, place, 0}});
        EXPECT_EQ(RateNotableEntrant(h, race), 418 + added) << place;
    }
    const uint16_t abroad = 0x3238;  // an overseas race
    ClearResultRecord(abroad, 1);
    GiveHistory(h, {{abroad, 1, 1}});
    EXPECT_EQ(RateNotableEntrant(h, race), 418 + std::min<uint32_t>(GetRacePrize(RaceCodeToIndex(abroad), 0), 10000) * 4 / 250);

    // The id groups: domestic ids count, local-track ids never, foreign ids only in RaceId 1059.
    const uint16_t cup = 1059;
    struct Group {
        uint32_t first, last;
        bool counts, countsInCup;
    };
    const Group groups[] = {{0, 2899, true, true},        {4500, 8099, true, true},     {2900, 3699, false, true},
                            {3700, 4499, false, true},    {8100, 9399, false, true},    {9400, 9999, false, false}};
    for (const Group& g : groups) {
        const std::vector<uint16_t> one = PickHorses(g.first, g.last, 1);
        ASSERT_EQ(one.size(), 1u) << g.first;
        EXPECT_EQ(RateNotableEntrant(one[0], race) > 0, g.counts) << g.first;
        EXPECT_EQ(RateNotableEntrant(one[0], cup) > 0, g.countsInCup) << g.first;
    }
    // A foreign detailed horse's class earnings count by a fiftieth up to 10000.
    const uint16_t visitor = PickHorses(2900, 3699, 1)[0];
    SetRaceHorseAgeField(visitor, 1);
    SetRaceHorseClassEarnings(visitor, 0);
    const uint32_t plain = RateNotableEntrant(visitor, cup);
    SetRaceHorseClassEarnings(visitor, 15000);
    EXPECT_EQ(RateNotableEntrant(visitor, cup), plain + 200);
}

// The first race of the table this week with an entrant: its fastest entrant, the first by id
// among equals; a race without entrants is passed over; no entrant at all: the domestic pick.
TEST_F(RacePreview, TheOverseasPick)
{
    SetWeekIndex(44);  // both American races of the table
    ClearWeekEntrants();
    PreviewFeature f = PickWeeklyFeature();
    EXPECT_FALSE(IsRaceCodeOverseas(f.code));
    const std::vector<uint16_t> h = PlainHorses(4, 70);
    SetRaceHorseSpeed(h[1], 75);
    Enter(h[0], 0xB058);
    Enter(h[1], 0xB058);
    f = PickWeeklyFeature();
    EXPECT_EQ(f.code, 0xB058);  // 0xB018 has no entrant
    EXPECT_EQ(f.race, RaceCodeToIndex(0xB058));
    EXPECT_EQ(f.horse, h[1]);
    Enter(h[2], 0xB018);
    Enter(h[3], 0xB018);
    f = PickWeeklyFeature();
    EXPECT_EQ(f.code, 0xB018);
    EXPECT_EQ(f.horse, std::min(h[2], h[3]));
    // Its comment: the one for any other race of the table, naming the horse.
    EXPECT_EQ(ChoosePreviewComment(f.code, f.race, f.horse), 5002u);
    SetWeekIndex(39);
    ClearWeekEntrants();
    Enter(h[0], 0x9DB8);
    f = PickWeeklyFeature();
    EXPECT_EQ(ChoosePreviewComment(f.code, f.race, f.horse), 5000u);
}

// The week's main races of the highest class only: a faster horse in a lesser main race does not
// take the feature from the GI.
TEST_F(RacePreview, TheDomesticPickByClass)
{
    SetWeekIndex(15);
    ClearWeekEntrants();
    const uint16_t classic = 0x3E60;
    ASSERT_EQ(GetRaceClass(RaceCodeToIndex(classic)), 10u);
    const std::vector<uint16_t> h = PlainHorses(3, 30);
    SetRaceHorseSpeed(h[1], 95);
    Enter(h[0], classic);
    uint16_t lesser = kRaceCodeNone;
    for (uint32_t day = 0; day < 2 && lesser == kRaceCodeNone; ++day)
        for (uint32_t kind = 0; kind < 2 && lesser == kRaceCodeNone; ++kind) {
            const uint16_t c = Code(3, 3, day, kind, 9);
            if (c != classic && RaceCodeToIndex(c) != kRaceIdNone) lesser = c;
        }
    ASSERT_NE(lesser, kRaceCodeNone);
    Enter(h[1], lesser);
    PreviewFeature f = PickWeeklyFeature();
    EXPECT_EQ(f.code, classic);
    EXPECT_EQ(f.horse, h[0]);
    // Two entrants of equal score: the first by id stays; a strictly higher one takes over.
    Enter(h[2], classic);
    SetRaceHorseSpeed(h[2], 30);
    f = PickWeeklyFeature();
    EXPECT_EQ(f.horse, std::min(h[0], h[2]));
    SetRaceHorseSpeed(std::max(h[0], h[2]), 31);
    f = PickWeeklyFeature();
    EXPECT_EQ(f.horse, std::max(h[0], h[2]));
}

// After WeekIndex 22, in a week whose main races are GIII or lower, the newcomer races (numbers
// 1..5) of the meetings in their first two weekends are candidates too; never before, and never
// beside a GII.
TEST_F(RacePreview, NewcomerRacesLateInTheYearBelowGII)
{
    // The weeks, found in the calendar: the highest main race's class and a newcomer race.
    struct Week {
        uint32_t index;
        uint16_t newcomer;
        uint32_t highest;
    };
    std::vector<Week> weeks;
    for (uint32_t w = 0; w < 52; ++w) {
        SetWeekIndex(w);
        uint32_t highest = 0;
        for (uint32_t day = 0; day < 2; ++day)
            for (uint32_t kind = 0; kind < 3; ++kind) {
                const uint16_t id = GetOpenRaceId(kind, w / 4, w % 4, day, 9);
                if (id != kRaceIdNone) highest = std::max(highest, GetRaceClass(id));
            }
        uint16_t newcomer = kRaceCodeNone;
        for (uint32_t kind = 0; kind < 2 && newcomer == kRaceCodeNone; ++kind) {
            if (GetMeetingWeek(kind, w / 4, w % 4) > 1) continue;
            for (uint32_t number = 1; number <= 5 && newcomer == kRaceCodeNone; ++number) {
                const uint16_t id = GetOpenRaceId(kind, w / 4, w % 4, 0, number);
                if (id != kRaceIdNone && GetRaceClass(id) == 0) newcomer = Code(w / 4, w % 4, 0, kind, number);
            }
        }
        if (newcomer != kRaceCodeNone) weeks.push_back({w, newcomer, highest});
    }
    int late = 0, early = 0, beside = 0;
    for (const Week& w : weeks) {
        SCOPED_TRACE(w.index);
        SetWeekIndex(w.index);
        ClearWeekEntrants();
        const std::vector<uint16_t> h = PlainHorses(1, 99);
        Enter(h[0], w.newcomer);
        const PreviewFeature f = PickWeeklyFeature();
        const bool candidate = w.index > 22 && w.highest <= 8;
        EXPECT_EQ(f.code == w.newcomer, candidate);
        EXPECT_EQ(f.horse == h[0], candidate);
        (candidate ? late : w.index <= 22 ? early : beside) += 1;
    }
    EXPECT_GT(late, 0);
    EXPECT_GT(early, 0);
}

// No entrant scores (only foreign horses outside RaceId 1059): no featured horse, and the week's
// own comment.
TEST_F(RacePreview, EveryScoreZero)
{
    SetWeekIndex(15);
    ClearWeekEntrants();
    for (uint16_t visitor : PickHorses(2900, 3699, 2)) Enter(visitor, 0x3E60);
    const PreviewFeature f = PickWeeklyFeature();
    EXPECT_EQ(f.code, 0x3E60);
    EXPECT_EQ(f.horse, 10000);
    EXPECT_EQ(ChoosePreviewComment(f.code, f.race, f.horse), 5101u + 15);
    // Nothing at all: the weekly comment too, whatever the race.
    EXPECT_EQ(ChoosePreviewComment(kRaceCodeNone, kRaceIdNone, 10000), 5101u + 15);
}

// A week whose meetings hold no main race (its openings emptied here): no race and no horse, the
// week's own comment, an empty graded list; the screen shows them and closes.
TEST_F(RacePreview, AWeekWithoutACandidateRace)
{
    const uint32_t w = 15;
    SetWeekIndex(w);
    ClearWeekEntrants();
    const std::vector<uint16_t> h = PlainHorses(1, 90);
    Enter(h[0], 0x3E60);
    uint8_t* record = const_cast<uint8_t*>(GetOpenWeekRecord(w));
    const std::vector<uint8_t> saved(record, record + kOpenRecordSize);
    for (uint32_t kind = 0; kind < 3; ++kind)
        for (uint32_t day = 0; day < 2; ++day) WriteField(record, FieldAt(kOpenEntry, 2, OpenEntryIndex(kind, day, 9)), 0xFFFF);
    const PreviewFeature f = PickWeeklyFeature();
    EXPECT_EQ(f.code, kRaceCodeNone);
    EXPECT_EQ(f.race, kRaceIdNone);
    EXPECT_EQ(f.horse, 10000);
    uint16_t graded[kPreviewGradedRaces];
    EXPECT_EQ(ListWeekGradedRaces(graded), 0u);
    {
        RacePreviewScreen screen;
        screen.Open(f, graded, 0);
        EXPECT_EQ(screen.comment, 5101u + w);
        g_ModalCancel = 0;
        Event e;
        e.type = EventButton1;
        screen.Notify(e);
        EXPECT_EQ(screen.listDrawn, 1);
        EXPECT_EQ(g_ModalCancel, 1);
        g_ModalCancel = 0;
    }
    std::copy(saved.begin(), saved.end(), record);
    EXPECT_EQ(PickWeeklyFeature().code, 0x3E60);
}

// The graded main races by class, then Kanto, Kansai, the local circuit; Saturday's first among
// equals.
TEST_F(RacePreview, TheGradedListsOrder)
{
    struct Case {
        uint32_t week;
        std::vector<uint16_t> codes;
    };
    const Case cases[] = {
        {47, {Code(11, 3, 0, 0, 9), Code(11, 3, 1, 0, 9), Code(11, 3, 1, 1, 9)}},   // two GIs, then a GIII
        {43, {Code(10, 3, 1, 0, 9), Code(10, 3, 0, 1, 9), Code(10, 3, 0, 0, 9)}},   // GI, GII, GIII
        {44, {Code(11, 0, 0, 0, 9), Code(11, 0, 1, 0, 9), Code(11, 0, 1, 1, 9)}},   // three GIIs
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.week);
        SetWeekIndex(c.week);
        uint16_t list[kPreviewGradedRaces];
        const uint32_t n = ListWeekGradedRaces(list);
        std::vector<uint16_t> got(list, list + n);
        // Graded races of the local circuit may come last.
        while (got.size() > c.codes.size() && GetRaceCodeKind(got.back()) == 2) got.pop_back();
        EXPECT_EQ(got, c.codes);
    }
}

// Ten ticks of 80 pixels bring the comment in; the next draws the list; the loop ends once the
// ticks pass 4000 ms after it. A click during the slide puts the comment in place, draws the list
// and ends the loop at once.
TEST_F(RacePreview, TheScreensTiming)
{
    SetWeekIndex(15);
    uint16_t graded[kPreviewGradedRaces];
    const uint32_t n = ListWeekGradedRaces(graded);
    PreviewFeature f;
    f.code = 0x3E60;
    f.race = RaceCodeToIndex(0x3E60);
    {
        RacePreviewScreen screen;
        screen.Open(f, graded, n);
        ASSERT_NE(screen.commentWindow, nullptr);
        EXPECT_EQ(screen.commentWindow->position.x, 800);
        EXPECT_EQ(screen.commentWindow->position.y, screen.commentWindow->lineCount == 1 ? 240 : 200);
        EXPECT_EQ(screen.comment, 5101u + 15);
        g_ModalCancel = 0;
        Event tick;
        tick.type = EventTick;
        tick.time = 10000;
        for (int k = 1; k <= 10; ++k) {
            tick.time += 50;
            screen.OnTick(tick);
            EXPECT_EQ(screen.commentWindow->position.x, 800 - 80 * k);
            EXPECT_EQ(screen.listDrawn, 0);
        }
        tick.time += 50;
        screen.OnTick(tick);
        EXPECT_EQ(screen.listDrawn, 1);
        EXPECT_EQ(screen.listTime, int64_t(tick.time));
        const uint32_t drawnAt = tick.time;
        tick.time = drawnAt + 4000;
        screen.OnTick(tick);
        EXPECT_EQ(g_ModalCancel, 0);
        tick.time = drawnAt + 4001;
        screen.OnTick(tick);
        EXPECT_EQ(g_ModalCancel, 1);
        screen.Close();
        EXPECT_EQ(screen.commentWindow, nullptr);
    }
    RacePreviewScreen screen;
    screen.Open(f, graded, n);
    g_ModalCancel = 0;
    Event e;
    e.type = EventTick;
    e.time = 20000;
    for (int k = 0; k < 3; ++k) screen.OnTick(e);
    EXPECT_EQ(screen.commentWindow->position.x, 560);
    e.type = EventButton1;
    screen.Notify(e);
    EXPECT_EQ(screen.commentWindow->position.x, 0);
    EXPECT_EQ(screen.listDrawn, 1);
    EXPECT_EQ(g_ModalCancel, 1);
    g_ModalCancel = 0;
}

TEST(PreviewComment, LinesSplitAndCut)
{
    char lines[kPreviewCommentLines][kPreviewCommentLineBytes + 1];
    EXPECT_EQ(SplitPreviewComment("ab", lines), 1u);
    EXPECT_STREQ(lines[0], "ab");
    EXPECT_EQ(SplitPreviewComment("ab\ncd", lines), 2u);
    EXPECT_STREQ(lines[1], "cd");
    // A third line is left out.
    EXPECT_EQ(SplitPreviewComment("a\nb\nc", lines), 2u);
    EXPECT_STREQ(lines[1], "b");
    // A line feed after a lead byte is that character's second byte, not a break.
    EXPECT_EQ(SplitPreviewComment("\x82\nx", lines), 1u);
    // Over 99 bytes: cut where a double-byte character ends.
    std::string longLine = "a";
    for (int k = 0; k < 60; ++k) longLine += "\x82\xA0";
    EXPECT_EQ(SplitPreviewComment(longLine.c_str(), lines), 1u);
    EXPECT_EQ(std::string(lines[0]).size(), 99u);
    std::string even;
    for (int k = 0; k < 60; ++k) even += "\x82\xA0";
    SplitPreviewComment(even.c_str(), lines);
    EXPECT_EQ(std::string(lines[0]).size(), 98u);
}

// The preview in the weekly turn of a classic week: the comment slides in, the list is drawn, the
// screen closes 4000 ms after it (pictures to look at); in auto-advance or with the option off no
// screen is shown.
TEST_F(RacePreview, InTheWeeklyTurn)
{
    std::filesystem::create_directories(kPreviewOut);
    SetWeekIndex(15);
    ClearWeekEntrants();
    const std::vector<uint16_t> h = PlainHorses(3, 70);
    SetRaceHorseSpeed(h[1], 68);
    SetRaceHorseSpeed(h[2], 66);
    for (uint16_t x : h) {
        Enter(x, 0x3E60);
        SetRaceHorseTurfFinishes(x, 0, 2);  // unbeaten in two starts
    }
    uint32_t opened = 0, listed = 0, closed = 0, shown = 0;
    bool midSlide = false;
    hl::SetPumpHook([&] {
        DisplayContext* dc = Context();
        RacePreviewScreen* screen = dc ? dynamic_cast<RacePreviewScreen*>(dc->top) : nullptr;
        if (!screen) {
            if (opened && !closed) closed = hl::Now();
            return;
        }
        if (!opened) {
            opened = hl::Now();
            ++shown;
        }
        if (!midSlide && screen->commentWindow && screen->commentWindow->position.x == 400) {
            midSlide = true;
            hl::WriteFrontBufferPng(kPreviewOut + "preview_slide.png");
        }
        if (screen->listDrawn && !listed) listed = hl::Now();
        if (listed && hl::Now() == listed + 1000) hl::WriteFrontBufferPng(kPreviewOut + "preview_list.png");
    });
    RunWeeklyTurn();
    EXPECT_EQ(shown, 1u);
    EXPECT_TRUE(midSlide);
    EXPECT_GE(listed - opened, 500u);
    EXPECT_GT(closed - listed, 4000u);
    EXPECT_LT(closed - listed, 4200u);

    // Off, or in auto-advance: nothing shown.
    for (int k = 0; k < 2; ++k) {
        opened = closed = shown = 0;
        SetRacePreviewOn(k);
        SetAutoAdvanceWeeks(k ? 3 : 0);
        SetWeekIndex(15);
        RunWeeklyTurn();
        EXPECT_EQ(shown, 0u) << k;
    }
    SetRacePreviewOn(1);
    SetAutoAdvanceWeeks(0);
}
