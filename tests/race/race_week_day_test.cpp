// The race day's coverage over the options, the player's runners, small fields and grades; the
// order of the day's races; the day's pictures; the track location card's groups; and the
// driver's newspaper: which races open it, on which page, and that a day's results do not
// depend on the tickets held nor on whether a race was shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_results.h"
#include "race_day_fixture.h"
#include "race_week/bet_tickets.h"
#include "race_week/race_coverage.h"
#include "race_week/race_day_state.h"
#include "race_week/track_location_card.h"
#include "support/dialogue_recorder.h"

namespace {

class RaceWeekDay : public RaceDayTest {
protected:
    // Kanto 0 (the player's, five), Kanto 2 (five others), Kansai 0 (the player's, four), Kansai
    // 2 (the player's, five) and Kanto's main race 9 (five others).
    void Fill()
    {
        Runner(1, 0, true);
        Runner(20, 1, true);
        Runner(30, 2, true);
        std::vector<uint32_t> a = Horses(2, 4, 2), b = Horses(6, 5, 6), c = Horses(21, 3, 21), d = Horses(31, 4, 31), e = Horses(40, 5, 40);
        a.push_back(1), c.push_back(20), d.push_back(30);
        Enter(Code(kRaceKindKanto, 0), a);
        Enter(Code(kRaceKindKanto, 2), b);
        Enter(Code(kRaceKindKansai, 0), c);
        Enter(Code(kRaceKindKansai, 2), d);
        Enter(Code(kRaceKindKanto, 9), e);
    }
    static uint32_t Grade(uint32_t kind, uint32_t number)
    {
        return GetRaceGrade(GetOpenRaceId(kind, GetCurrentPeriod(), GetCurrentWeek(), 0, number));
    }
    static bool Covers(uint32_t option, uint32_t grade) { return option == 0 || (option == 1 && grade == 8) || (option == 2 && grade > 5); }
};

TEST_F(RaceWeekDay, CoverageOverTheOptionsThePlayersRunnersAndTheFieldSizes)
{
    Fill();
    struct Slot {
        uint32_t kind, number;
        bool player, enough;
    };
    const Slot slots[] = {{0, 0, true, true}, {0, 2, false, true}, {1, 0, true, false}, {1, 2, true, true}, {0, 9, false, true}};
    for (uint32_t own = 0; own <= 3; ++own)
        for (uint32_t other = 0; other <= 3; ++other) {
            SetOwnRaceCoverage(own);
            SetOtherRaceCoverage(other);
            g_RaceDayState.Reset(1);
            SelectRaceCoverage();
            const RaceDayState& s = g_RaceDayState;
            bool any = false;
            for (const Slot& slot : slots) {
                const bool covered = slot.enough && Covers(slot.player ? own : other, Grade(slot.kind, slot.number));
                EXPECT_EQ(s.IsCovered(slot.kind, slot.number), covered) << own << "/" << other << " " << slot.kind << ":" << slot.number;
                any = any || covered;
            }
            EXPECT_EQ(s.IsNoCoverageDay(), !any) << own << "/" << other;
            EXPECT_FALSE(s.HasThirdMeeting());
            if (!any) {
                EXPECT_EQ(s.GetTrack(), 10u);
                EXPECT_EQ(s.GetCoveredKind(), 0u);  // the home kind of a player of the east
                continue;
            }
            // The player's earliest race with five runners (Kanto's race 1 comes before
            // Kansai's), covered or not, decides the meeting shown.
            EXPECT_EQ(s.GetCoveredKind(), 0u) << own << "/" << other;
            EXPECT_EQ(s.GetTrack(), GetMeetingTrack(0, GetCurrentPeriod(), GetCurrentWeek(), 0, 0));
        }
    // Automatic advance counts both options as 3; a player of the west is at home in Kansai.
    SetOwnRaceCoverage(0);
    SetOtherRaceCoverage(0);
    SetAutoAdvanceWeeks(2);
    SetOwnerRegion(56, 1);
    g_RaceDayState.Reset(1);
    SelectRaceCoverage();
    EXPECT_TRUE(g_RaceDayState.IsNoCoverageDay());
    EXPECT_EQ(g_RaceDayState.GetCoveredKind(), 1u);
    EXPECT_EQ(g_RaceDayState.GetTrack(), 10u);
    SetAutoAdvanceWeeks(0);
    SetOwnerRegion(56, 0);
}

TEST_F(RaceWeekDay, WithOnlyTheFirstGradeTheMeetingStillFollowsThePlayersEarliestRace)
{
    Fill();
    SetOwnRaceCoverage(1);
    SetOtherRaceCoverage(1);
    g_RaceDayState.Reset(1);
    SelectRaceCoverage();
    const RaceDayState& s = g_RaceDayState;
    EXPECT_EQ(s.IsCovered(0, 9), Grade(0, 9) == 8);
    EXPECT_FALSE(s.IsCovered(1, 2));  // the player's graded race below the first grade
    EXPECT_EQ(s.GetCoveredKind(), 0u);
}

TEST_F(RaceWeekDay, TheDayRunsRaceByRaceOverTheMeetings)
{
    RaceDayState& s = g_RaceDayState;
    s.Reset(1);
    ASSERT_EQ(s.GetLastKind(), 1u);  // no third meeting in the fixture's week
    std::vector<std::string> order = {"0:0"};
    uint32_t step = 0, answers[3] = {};
    while ((step = s.AdvanceRace()) != 2) {
        ++answers[step];
        order.push_back(std::to_string(s.GetKind()) + ":" + std::to_string(s.GetRaceNumber()));
    }
    EXPECT_EQ(order.size(), 22u);
    EXPECT_EQ(order[1], "1:0");
    EXPECT_EQ(order[2], "0:1");
    EXPECT_EQ(order.back(), "1:10");
    EXPECT_EQ(answers[0], 11u);
    EXPECT_EQ(answers[1], 10u);
    // The race after the last is covered by rule; after kind 1 the next number's kind 0.
    EXPECT_TRUE(s.IsNextRaceCovered());
    s.SetKind(1), s.SetRaceNumber(3);
    s.SetCovered(0, 4);
    EXPECT_TRUE(s.IsNextRaceCovered());
    s.SetKind(0);
    EXPECT_FALSE(s.IsNextRaceCovered());
    // A third meeting: kind 2 comes before the next number.
    s.Period = 0, s.Week = 0;
    for (uint32_t w = 0; w < 52; ++w)
        if (HasRacesOfKind(2, w / 4, w % 4)) {
            s.Period = w / 4, s.Week = w % 4;
            s.SetKind(1), s.SetRaceNumber(0);
            EXPECT_EQ(s.AdvanceRace(), 0u);
            EXPECT_EQ(s.GetKind(), 2u);
            EXPECT_EQ(s.AdvanceRace(), 1u);
            break;
        }
}

TEST_F(RaceWeekDay, TheDayPicturesByTheMainRacesGradeTheThirdMeetingAndTheWeather)
{
    RaceDayState& s = g_RaceDayState;
    s.Reset(1);
    s.SetCoveredKind(0);
    const uint32_t grade = Grade(0, 9);
    const uint32_t step = grade == 6 ? 2 : grade == 7 ? 3 : grade == 8 ? 4 : 1;
    const uint32_t rain = GetTrackWeather(s.GetHomeTrack(), s.Phase) >= 2 ? 5 : 0;
    EXPECT_EQ(GetDayPictureIndex(), step + rain);
    EXPECT_EQ(GetDayPicture(), 95 + step + rain);
    EXPECT_EQ(GetPaddockDayPicture(), 33 + step + rain);
    // Kind 2 has no main race here: the lowest step, less one.
    s.SetCoveredKind(2);
    EXPECT_EQ(GetDayPictureIndex(), 0 + rain);
}

TEST(TrackLocationCard, TheGroupsOfTheTracksAndTheBlink)
{
    const struct {
        uint32_t track;
        bool card;
        uint32_t map;
        Point onMap, atName;
    } cases[] = {
        {9, false, 0, {}, {}},        {10, true, 29, {406, 162}, {48, 428}}, {28, true, 29, {379, 192}, {552, 524}},
        {29, true, 30, {236, 364}, {154, 480}}, {30, true, 28, {87, 189}, {410, 326}}, {48, true, 28, {348, 356}, {410, 518}},
        {49, true, 30, {640, 452}, {476, 536}}, {50, true, 30, {182, 178}, {78, 264}}, {51, false, 0, {}, {}},
        {0, false, 0, {}, {}},        {67, false, 0, {}, {}},
    };
    for (const auto& c : cases) {
        TrackLocation where{77, {}, {}};
        EXPECT_EQ(FindTrackLocation(c.track, &where), c.card) << c.track;
        if (!c.card) {
            EXPECT_EQ(where.map, 77u);
            continue;
        }
        EXPECT_EQ(where.map, c.map) << c.track;
        EXPECT_EQ(where.onMap.x, c.onMap.x) << c.track;
        EXPECT_EQ(where.onMap.y, c.onMap.y) << c.track;
        EXPECT_EQ(where.atName.x, c.atName.x) << c.track;
        EXPECT_EQ(where.atName.y, c.atName.y) << c.track;
    }
    // The first redraw repeats the even marker: the marker first changes after two blinks.
    EXPECT_EQ(TrackMarkerImage(0), 59);
    EXPECT_EQ(TrackMarkerImage(1), 452);
    EXPECT_EQ(TrackMarkerImage(2), 59);
    EXPECT_EQ(kTrackCardMs, 4500u);
    EXPECT_EQ(kTrackCardBlinkMs, 250u);
}

// ---- The driver -----------------------------------------------------------------------------------

TEST_F(RaceWeekDay, TheNewspaperOpensOnlyForCoveredRacesOfFiveAndCarriesItsPage)
{
    Fill();
    SetOwnRaceCoverage(0);
    SetOtherRaceCoverage(3);
    std::vector<std::pair<uint16_t, uint32_t>> opened;
    // On the first race the player turns to the odds page, then lets the race run unseen.
    g_RaceDayPageSeam = [&](RaceDayPage& page, int32_t& result) {
        opened.emplace_back(g_GameRaceDescriptor.GetRaceCode(), page.PageIndex());
        if (opened.size() == 1) {
            page.RequestedPage = 3;
            result = -1;
        } else {
            result = kSkipResult;
        }
        return true;
    };
    DialogueRecorder responder;
    responder.answers.assign(40, 0);
    RunRaceNewspaper();
    // Kanto's race 1 (page 0, then the odds page) and Kansai's race 3 (opening on the odds
    // page); Kansai's race 1 has four runners, the other races are not the player's.
    EXPECT_EQ(opened, (std::vector<std::pair<uint16_t, uint32_t>>{
                          {Code(kRaceKindKanto, 0), 0}, {Code(kRaceKindKanto, 0), 3}, {Code(kRaceKindKansai, 2), 3}}));
}

// A covered race keeps the newspaper's course flag whether the player watches it or not, so
// that a race let run unseen finishes as the shown one would; tickets change nothing either.
TEST_F(RaceWeekDay, ACoveredRaceRunsAlikeShownOrNotAndWithOrWithoutTickets)
{
    Fill();
    std::vector<std::vector<uint8_t>> orders;
    for (const int variant : {0, 1, 2}) {
        ClearBetTickets();
        ASSERT_EQ(SetupWeekRace(kRaceKindKanto, 0, 1), 1);
        EXPECT_TRUE(RaceDescriptor::conditions.CourseFlags & kCourseWatched);
        g_GameRaceDescriptor.watched = uint8_t(variant == 1);
        if (variant == 2)
            for (uint32_t r = 0; r < 5; ++r) AddWinBet(r, 3), AddPlaceBet(r, 1);
        RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
        orders.emplace_back(g_RaceOutcome.OutcomeOrder, g_RaceOutcome.OutcomeOrder + 5);
    }
    EXPECT_EQ(orders[0], orders[1]);
    EXPECT_EQ(orders[0], orders[2]);
    ClearBetTickets();
    // In the day, the skipped covered race was set up with the flag and not shown.
    SetOwnRaceCoverage(0);
    SetOtherRaceCoverage(3);
    std::vector<int> flags;
    g_RaceDayPageSeam = [&](RaceDayPage&, int32_t& result) {
        flags.push_back((RaceDescriptor::conditions.CourseFlags & kCourseWatched) != 0);
        result = kSkipResult;
        return true;
    };
    DialogueRecorder responder;
    responder.answers.assign(40, 0);
    RunRaceNewspaper();
    EXPECT_EQ(flags, (std::vector<int>{1, 1}));
}

// Newspaper mode 1: after a race whose next race is not covered the advisor says the day runs on
// (message 15000); never during automatic advance, never in mode 0.
TEST_F(RaceWeekDay, ModeOneSaysTheDayRunsOnWhereAnUncoveredRaceFollows)
{
    Fill();
    SetOwnRaceCoverage(0);
    SetOtherRaceCoverage(3);
    const struct {
        uint32_t mode, autoWeeks;
        bool said;
    } cases[] = {{1, 0, true}, {0, 0, false}, {1, 3, false}};
    for (const auto& c : cases) {
        SetNewspaperMode(c.mode);
        SetAutoAdvanceWeeks(c.autoWeeks);
        DialogueRecorder responder;
        responder.answers.assign(40, 0);
        RunRaceNewspaper();
        const std::vector<uint32_t> m = responder.Messages();
        EXPECT_EQ(std::count(m.begin(), m.end(), 15000u) > 0, c.said) << c.mode << " " << c.autoWeeks;
    }
    SetNewspaperMode(0);
    SetAutoAdvanceWeeks(0);
}

}  // namespace
