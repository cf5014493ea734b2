// The report of a finished construction: the pasture, an order that changed nothing, the
// neighbour just ahead who comments, one two levels ahead who does not, and the silent week of
// automatic advance.
#include <gtest/gtest.h>

#include "database/farms.h"
#include "database/game_state.h"
#include "database/owners.h"
#include "events/event_conditions.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "events/facility_report.h"
#include "events/main_events_fixture.h"
#include "events/new_game.h"
#include "ui/message_ids.h"

using namespace main_events;

namespace {

using FacilityReport = NewGame;

void SetOrder(uint32_t kind, uint32_t oldLevel, uint32_t newLevel, uint32_t oldSecond, uint32_t newSecond)
{
    ClearFacilityReport();
    SetFacilityReport(kReportType, kind);
    SetFacilityReport(kReportLevelBefore, oldLevel);
    SetFacilityReport(kReportLevelAfter, newLevel);
    SetFacilityReport(kReportSecondLevelBefore, oldSecond);
    SetFacilityReport(kReportSecondLevelAfter, newSecond);
    SetFacilityReport(kReportPending, 1);
}

std::vector<uint32_t> Report()
{
    SetAutoAdvanceWeeks(0);
    DialogueRecorder r(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(FacilityCompletionReportCondition(), 1);
    EXPECT_EQ(FacilityCompletionReportBody(), 0);
    EXPECT_EQ(GetFacilityReport(kReportPending), 0u);
    EXPECT_EQ(GetFacilityReport(kReportType), 0u);
    return SpokenMessages(r);
}

// The player's farm stripped to level 0 everywhere, and no neighbour ahead of it.
void NoNeighbourAhead()
{
    for (uint32_t f = 0; f < 48; ++f) {
        SetFarmScale(f, 0);
        SetFarmPastureLevel(f, 0);
        SetFarmSlopeLevel(f, 0);
        SetFarmTrackLevel(f, 0);
        SetFarmNurseryLevel(f, 0);
        SetFarmStallionBarnLevel(f, 0);
        SetFarmRestBarnLevel(f, 0);
        SetFarmTourismLevel(f, 0);
        SetFarmVetLevel(f, 0);
        SetFarmSpaLevel(f, 0);
    }
}

// A neighbour of the player's location named 牧場 (suffix kind 1), other than the collector's.
uint32_t Neighbour()
{
    for (uint32_t f = 0; f < 33; ++f)
        if (f != GetOwnerFarm(13) && GetFarmLocation(f) == GetFarmLocation(kPlayerFarm) && GetFarmSuffixKind(f) == 1 &&
            GetFarmManager(f) < 102)
            return f;
    return 98;
}

TEST_F(FacilityReport, ThePastureAndAnUnchangedOrder)
{
    NoNeighbourAhead();
    SetOrder(12, 0, 1, 0, 0);
    EXPECT_EQ(Report(), (std::vector<uint32_t>{msg::kPastureFinished}));
    SetOrder(5, 2, 2, 1, 1);
    EXPECT_EQ(Report(), (std::vector<uint32_t>{msg::kFacilityWorkDone}));
    SetOrder(5, 1, 2, 0, 0);
    EXPECT_EQ(Report(), (std::vector<uint32_t>{msg::kFacilityFinished, msg::kFacilityNewLevel}));
    SetOrder(1, 1, 1, 0, 1);
    EXPECT_EQ(Report(), (std::vector<uint32_t>{msg::kFacilityFinished, msg::kFacilityExtended}));
}

TEST_F(FacilityReport, TheNeighbourJustAheadComments)
{
    NoNeighbourAhead();
    const uint32_t near = Neighbour();
    ASSERT_LT(near, 98u);
    // A second neighbour moved next door.
    uint32_t far = 98;
    for (uint32_t f = 0; f < 33 && far == 98; ++f)
        if (f != near && f != GetOwnerFarm(13) && GetFarmManager(f) < 102) far = f;
    SetFarmLocation(far, GetFarmLocation(kPlayerFarm));
    SetFarmSuffixKind(far, 2);
    // The nearer one a level ahead in the slope only; the other further ahead everywhere.
    SetFarmSlopeLevel(near, 1);
    SetFarmSlopeLevel(far, 2);
    SetFarmTrackLevel(far, 2);
    EXPECT_EQ(FindComparedNeighbour(), near);
    SetOrder(12, 0, 1, 0, 0);
    EXPECT_EQ(Report(), (std::vector<uint32_t>{msg::kPastureFinished, msg::kNeighbourComments, msg::kNeighbourAhead,
                                              msg::kNeighbourAdvisor}));
    // Only two levels ahead anywhere: nothing to say.
    SetFarmSlopeLevel(near, 0);
    SetFarmTrackLevel(near, 2);
    EXPECT_EQ(FindComparedNeighbour(), near);
    SetOrder(5, 1, 2, 0, 0);
    EXPECT_EQ(Report(), (std::vector<uint32_t>{msg::kFacilityFinished, msg::kFacilityNewLevel}));
}

TEST_F(FacilityReport, AutomaticAdvanceClearsOnlyTheFlag)
{
    SetOrder(5, 1, 2, 0, 0);
    SetAutoAdvanceWeeks(4);
    ASSERT_TRUE(IsAutoAdvanceActive());
    DialogueRecorder r(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(FacilityCompletionReportBody(), 0);
    EXPECT_TRUE(r.transcript.empty());
    EXPECT_EQ(GetFacilityReport(kReportPending), 0u);
    EXPECT_EQ(GetFacilityReport(kReportType), 5u);
    EXPECT_EQ(GetFacilityReport(kReportLevelAfter), 2u);
    SetAutoAdvanceWeeks(0);
}

TEST(FacilityReportNames, KindsToNames)
{
    const uint32_t expected[14] = {9, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9};
    for (uint32_t kind = 0; kind < 14; ++kind) EXPECT_EQ(FacilityReportNameIndex(kind), expected[kind]) << kind;
}

}  // namespace
