// The farm's facilities: the stage table of every kind by level, spot level and the upgrade
// flag, the preview pictures, the completion of an order by code, the weekly step's timeline
// (a new building placed and painted in its first week, a repaint, the wait for the opening's
// first departure), the report of an order, the free spots of a new building, and the screen
// played from a new game: hover, refusals, the question by the money, a vet order placed on one
// of two free spots through the spot picker, then built week by week; the spot the picker asks
// about shown solid also when clicked before a tick followed the pointer. Pictures under
// test-output/management/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "database/chronology.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "events/event_manager.h"
#include "events/new_game.h"
#include "framework/image_cache.h"
#include "framework/screen_surface.h"
#include "management/facilities.h"
#include "management/facilities_screen.h"
#include "platform/headless/headless.h"
#include "support/answering.h"
#include "support/contrast.h"
#include "support/dialogue_recorder.h"
#include "support/pump_steps.h"
#include "ui/farm_places.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"

namespace hl = plat::headless;

namespace {

const std::string kFacilitiesOut = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/management/";

class FacilitiesTest : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        std::filesystem::create_directories(kFacilitiesOut);
        StoreFacilityOrder(0, 0);
        SetFacilitySpotUpdatePending(0);
        SetNewFacilityToBePlaced(0);
        ClearFacilityReport();
        for (uint32_t k = 0; k < 3; ++k) SetGameGoalAchieved(k, 0);
    }
    // Every spot of a building kind cleared; the scenery's free spots, all of them.
    std::vector<uint32_t> ClearBuildings()
    {
        std::vector<uint32_t> free;
        const uint32_t scenery = GetFarmScenery(kPlayerFarm);
        for (uint32_t k = 0; k < kFarmSpots; ++k) {
            const uint32_t code = GetFarmSpotFacility(kPlayerFarm, k);
            if (code >= 6 && code <= 11) ClearFarmSpot(kPlayerFarm, k);
            if (IsFreeFacilitySpot(scenery, k, 10) && GetFarmSpotFacility(kPlayerFarm, k) == 0) free.push_back(k);
        }
        return free;
    }
    // All free spots but the first n taken by tourism buildings.
    std::vector<uint32_t> LeaveFreeSpots(size_t n)
    {
        std::vector<uint32_t> free = ClearBuildings();
        for (size_t i = n; i < free.size(); ++i) SetFarmSpotFacility(kPlayerFarm, free[i], 9);
        free.resize(std::min(n, free.size()));
        return free;
    }
};

// The screen on top with its own loop the innermost, nothing said over it.
bool FacilitiesIdle()
{
    return answering::TopAs<FacilitiesScreen>() && hl::ScriptDone() && g_Screen.nesting == 0 && !g_MessageWindow.IsShown() &&
           !answering::IsClickPrompt();
}

// What was said of the facilities' own texts, without the descriptions the info panel reads
// (11014..11054).
std::vector<uint32_t> Said(const DialogueRecorder& r)
{
    std::vector<uint32_t> said;
    for (uint32_t m : r.Messages())
        if (m / 1000 == 11 && (m < 11014 || m > 11054)) said.push_back(m);
    return said;
}

Point FacilityCentre(const Rect& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }

hl::Script ClickOn(const Point& p, int button = 1)
{
    return hl::Script().MoveTo(p.x, p.y).Wait(120).Press(p.x, p.y, button).Wait(60).Release(p.x, p.y, button).Wait(300);
}

// A point of the picker's candidate i that no other candidate takes (the rectangles overlap).
Point CandidatePoint(const FacilitySpotPicker& picker, uint32_t i)
{
    const Rect& r = picker.rects[i];
    for (int32_t dy = r.h / 2; dy < r.h; dy += 8)
        if (picker.CandidateAt(Point(r.x + r.w / 2, r.y + dy)) == i) return Point(r.x + r.w / 2, r.y + dy);
    for (int32_t dy = 0; dy < r.h; dy += 4)
        for (int32_t dx = 0; dx < r.w; dx += 4)
            if (picker.CandidateAt(Point(r.x + dx, r.y + dy)) == i) return Point(r.x + dx, r.y + dy);
    ADD_FAILURE() << "candidate " << i << " lies under the others";
    return FacilityCentre(r);
}

}  // namespace

// The next order of each kind by its level, its building's spot level and the upgrade flag F:
// (stage, cost, weeks, label, message, picture).
TEST(FacilityRules, TheStageTable)
{
    struct Case {
        uint32_t kind, level, spotLevel;
        bool upgrade;
        uint32_t stage, cost, weeks, label, message, picture;
    };
    const Case cases[] = {
        // The basic facilities: scale 0, 1; at 2 the upgrade with F unless done, else a repaint.
        {0, 0, 0, false, 0, 30000, 12, kLabelExpand, 11014, 146},
        {0, 1, 0, true, 1, 60000, 12, kLabelExpand, 11015, 166},
        {0, 2, 1, false, 5, 200, 1, kLabelRepaint, 11054, 156},
        {0, 2, 1, true, 3, 60000, 12, kLabelExpand, 11017, 174},
        {0, 2, 2, true, 5, 200, 1, kLabelRepaint, 11054, 156},
        // The slope and the track: two steps, then complete.
        {1, 0, 0, false, 0, 40000, 12, kLabelIntroduce, 11018, 137},
        {1, 1, 0, true, 1, 30000, 8, kLabelExpand, 11019, 147},
        {1, 2, 2, true, 4, 0, 0, kLabelRepaint, 11018, 147},
        {2, 0, 0, false, 0, 40000, 12, kLabelIntroduce, 11022, 138},
        {2, 2, 0, false, 4, 0, 0, kLabelRepaint, 11022, 148},
        // A building: two levels, then its spot level 0 -> 1, 1 -> 2 only with F.
        {3, 0, 0, false, 0, 20000, 12, kLabelIntroduce, 11042, 142},
        {3, 1, 0, false, 1, 20000, 12, kLabelExpand, 11043, 152},
        {3, 2, 0, false, 2, 20000, 12, kLabelExpand, 11044, 170},
        {3, 2, 0, true, 2, 20000, 12, kLabelExpand, 11044, 170},
        {3, 2, 1, false, 5, 200, 1, kLabelRepaint, 11054, 162},
        {3, 2, 1, true, 3, 20000, 12, kLabelExpand, 11045, 178},
        {3, 2, 2, true, 5, 200, 1, kLabelRepaint, 11054, 162},
        {4, 0, 0, false, 0, 40000, 12, kLabelIntroduce, 11046, 143},
        {5, 1, 0, false, 1, 20000, 8, kLabelExpand, 11027, 149},
        {6, 2, 0, false, 2, 30000, 8, kLabelExpand, 11032, 168},
        {7, 2, 1, true, 3, 20000, 8, kLabelExpand, 11037, 177},
        {9, 2, 2, false, 5, 200, 1, kLabelRepaint, 11054, 164},
        // The pasture: replaced, replaced again, then complete.
        {8, 0, 0, false, 0, 40000, 12, kLabelReplace, 11050, 155},
        {8, 1, 0, true, 1, 20000, 12, kLabelReplaceAgain, 11051, 173},
        {8, 2, 0, true, 4, 0, 0, kLabelReplaceAgain, 11050, 165},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level << " spot " << c.spotLevel << " F "
                                        << c.upgrade);
        const uint32_t stage = FacilityStageFor(c.kind, c.level, c.spotLevel, c.upgrade);
        EXPECT_EQ(stage, c.stage);
        const FacilityStageRow row = FacilityStageRowOf(c.kind, stage);
        EXPECT_EQ(row.cost, c.cost);
        EXPECT_EQ(row.weeks, c.weeks);
        EXPECT_EQ(row.label, c.label);
        EXPECT_EQ(row.message, c.message);
        EXPECT_EQ(row.picture, c.picture);
    }
    EXPECT_STREQ(GetFacilityLabelText(kLabelReplaceAgain), "再入れ替え");
    EXPECT_EQ(FacilityKindToCode(3), 10u);
    EXPECT_EQ(FacilityCodeToKind(12), 8u);
    EXPECT_EQ(FacilityCodeToKind(2), kNoFacilityKind);
}

// Preview bases: by level, the upgraded one at level 2 with F (for a building, only once it has
// a spot level); the courses and the pasture have one picture each. Status pictures as the
// order stands, and the fixed ones of the all-complete mode.
TEST(FacilityRules, PreviewAndStatusPictures)
{
    struct Case {
        uint32_t kind, level, spotLevel;
        bool upgrade;
        int32_t preview;
    };
    const Case previews[] = {
        {0, 0, 0, false, 1569}, {0, 1, 0, false, 1577}, {0, 2, 0, false, 1577}, {0, 2, 0, true, 1585},
        {3, 2, 0, true, 1609},  {3, 2, 1, true, 1617},  {4, 1, 0, false, 1383}, {6, 0, 0, true, 1915},
        {1, 2, 0, true, 733},   {2, 0, 0, false, 461},  {8, 1, 0, false, 734},  {9, 2, 1, false, 1423},
    };
    for (const Case& c : previews)
        EXPECT_EQ(FacilityPreviewBaseFor(c.kind, c.level, c.spotLevel, c.upgrade), c.preview) << c.kind << " " << c.level;
    EXPECT_EQ(FacilityStatusPictureFor(0, 2, 3, false), 127);
    EXPECT_EQ(FacilityStatusPictureFor(0, 2, 5, false), 109);
    EXPECT_EQ(FacilityStatusPictureFor(1, 1, 1, false), 100);
    EXPECT_EQ(FacilityStatusPictureFor(3, 2, 2, false), 123);
    EXPECT_EQ(FacilityStatusPictureFor(5, 2, 5, false), 112);
    EXPECT_EQ(FacilityStatusPictureFor(8, 2, 4, false), 118);
    EXPECT_EQ(FacilityStatusPictureFor(3, 0, 0, true), 115);
}

// What the screen shows of each kind can be told apart and read: every kind's preview is its own
// picture and each of its colours another; the information plates carry the cost, the weeks and
// the description, written in 0x0421, on a ground they read on (it was a dark navy for some).
TEST_F(FacilitiesTest, EachKindsPictureIsItsOwnAndItsPlateReads)
{
    const auto pixels = [](int32_t image) {
        int32_t w = 0, h = 0;
        std::vector<uint16_t> p;
        if (!g_ImageCache.GetImageSize(image, &w, &h)) return p;
        p.resize(size_t(w) * size_t(h));
        g_ImageCache.CopyImagePixels(image, p.data());
        return p;
    };
    std::vector<std::vector<uint16_t>> seen;
    for (uint32_t kind = 0; kind < kFacilityKinds; ++kind) {
        const int32_t base = FacilityPreviewBaseFor(kind, 1, 0, false);
        for (int32_t colour = 0; colour < (IsFacilityKindColoured(kind) ? 8 : 1); ++colour) {
            const std::vector<uint16_t> p = pixels(base + colour);
            ASSERT_FALSE(p.empty()) << base + colour;
            EXPECT_EQ(std::find(seen.begin(), seen.end(), p), seen.end()) << "kind " << kind << " colour " << colour;
            seen.push_back(p);
        }
        for (uint32_t stage : {0u, 1u, 2u, 3u, 5u}) {
            const FacilityStageRow row = FacilityStageRowOf(kind, stage);
            if (row.cost == 0) continue;
            const std::vector<uint16_t> plate = pixels(int32_t(row.picture));
            ASSERT_EQ(plate.size(), size_t(kFacilityInfoArea.w) * size_t(kFacilityInfoArea.h)) << row.picture;
            // The cost and weeks from (92, 36), the description from (4, 120).
            const Rect written[] = {Rect(92, 36, 216, 40), Rect(4, 120, 308, 70)};
            double worst = 21;
            for (const Rect& r : written)
                for (int32_t y = r.y; y < r.y + r.h; ++y)
                    for (int32_t x = r.x; x < r.x + r.w; ++x)
                        worst = std::min(worst, ContrastRatio(0x0421, plate[size_t(y) * size_t(kFacilityInfoArea.w) + size_t(x)]));
            EXPECT_GE(worst, 4.5) << "kind " << kind << " stage " << stage << " picture " << row.picture;
        }
    }
}

// The completion by code: levels up to 2; a building at level 2 raises its spot level, to 2 only
// with the goals and every building at spot level 1; the scale likewise.
TEST_F(FacilitiesTest, ApplyingAnOrderByCode)
{
    std::vector<uint32_t> free = ClearBuildings();
    ASSERT_GE(free.size(), 6u);
    SetFarmSlopeLevel(kPlayerFarm, 1);
    ApplyFacilityOrder(4);
    EXPECT_EQ(GetFarmSlopeLevel(kPlayerFarm), 2u);
    ApplyFacilityOrder(4);
    EXPECT_EQ(GetFarmSlopeLevel(kPlayerFarm), 2u);
    ApplyFacilityOrder(12);
    EXPECT_EQ(GetFarmPastureLevel(kPlayerFarm), 1u);
    SetFarmScale(kPlayerFarm, 1);
    ApplyFacilityOrder(1);
    EXPECT_EQ(GetFarmScale(kPlayerFarm), 2u);

    // The six buildings on their spots at level 2.
    for (uint32_t code = 6; code <= 11; ++code) {
        SetFarmSpotFacility(kPlayerFarm, free[code - 6], code);
        ApplyFacilityOrder(code);
        ApplyFacilityOrder(code);
        EXPECT_EQ(GetFacilityCodeLevel(code), 2u) << code;
        EXPECT_EQ(GetFacilitySpotLevel(code), 0u) << code;
    }
    ApplyFacilityOrder(10);
    EXPECT_EQ(GetFacilitySpotLevel(10), 1u);
    // Spot level 2 waits for the goals and the other buildings.
    ApplyFacilityOrder(10);
    EXPECT_EQ(GetFacilitySpotLevel(10), 1u);
    for (uint32_t code = 6; code <= 11; ++code)
        if (code != 10) ApplyFacilityOrder(code);
    for (uint32_t k = 0; k < 3; ++k) SetGameGoalAchieved(k, 1);
    EXPECT_TRUE(IsFacilityUpgradeOpen());
    // The vet's (kind 3, code 10) next order as the screen works it out.
    auto vetStage = [] {
        return FacilityStageFor(3, GetFacilityCodeLevel(10), GetFacilitySpotLevel(10), IsFacilityUpgradeOpen());
    };
    EXPECT_EQ(vetStage(), 3u);
    ApplyFacilityOrder(10);
    EXPECT_EQ(GetFacilitySpotLevel(10), 2u);
    EXPECT_EQ(vetStage(), kFacilityStageRepaint);
    // A repaint finishes without a change.
    ApplyFacilityOrder(10);
    EXPECT_EQ(GetFacilitySpotLevel(10), 2u);
    EXPECT_EQ(GetFarmVetLevel(kPlayerFarm), 2u);
}

// A 12-week order of a new vet building: placed and painted at the first step, built at the
// twelfth; a repaint changes the colour only; an order ending before the first departure waits
// at one week until that event is done.
TEST_F(FacilitiesTest, TheWeeklyStepsTimeline)
{
    const std::vector<uint32_t> free = LeaveFreeSpots(2);
    ASSERT_EQ(free.size(), 2u);
    g_EventManager.SetEventDone(1, 10, 1);
    FacilityReport report = FacilityOrderReport(10, 5, FacilitySpotChoice{free[1], kNoFacilitySpot, kNoFacilitySpot});
    StoreFacilityReport(report);
    StoreFacilityOrder(10, 12);
    SetNewFacilityToBePlaced(1);
    SetFacilitySpotUpdatePending(1);
    UpdateFacilitiesWeekly();
    EXPECT_EQ(GetFarmSpotFacility(kPlayerFarm, free[1]), 10u);
    EXPECT_EQ(GetFarmSpotVariant(kPlayerFarm, free[1]), 5u);
    EXPECT_EQ(GetFarmSpotFacility(kPlayerFarm, free[0]), 0u);
    EXPECT_FALSE(IsFacilitySpotUpdatePending());
    EXPECT_FALSE(IsNewFacilityToBePlaced());
    EXPECT_EQ(GetFacilityWeeksLeft(), 11u);
    for (int week = 2; week <= 11; ++week) UpdateFacilitiesWeekly();
    EXPECT_EQ(GetFarmVetLevel(kPlayerFarm), 0u);
    EXPECT_EQ(GetFacilityReport(kReportPending), 0u);
    UpdateFacilitiesWeekly();
    EXPECT_EQ(GetFarmVetLevel(kPlayerFarm), 1u);
    EXPECT_EQ(GetFacilityReport(kReportPending), 1u);
    EXPECT_EQ(GetFacilityUnderConstruction(), 0u);
    // Nothing more without an order.
    UpdateFacilitiesWeekly();
    EXPECT_EQ(GetFarmVetLevel(kPlayerFarm), 1u);

    // A repaint (at level 2 and spot level 2): the colour in its week, no level changes.
    SetFarmVetLevel(kPlayerFarm, 2);
    SetFarmSpotLevel(kPlayerFarm, free[1], 2);
    report = FacilityOrderReport(10, 2, FacilitySpotChoice{kNoFacilitySpot, free[1], free[1]});
    EXPECT_EQ(report.oneSpot, 1u);
    StoreFacilityReport(report);
    StoreFacilityOrder(10, 1);
    SetFacilitySpotUpdatePending(1);
    UpdateFacilitiesWeekly();
    EXPECT_EQ(GetFarmSpotVariant(kPlayerFarm, free[1]), 2u);
    EXPECT_EQ(GetFarmVetLevel(kPlayerFarm), 2u);
    EXPECT_EQ(GetFarmSpotLevel(kPlayerFarm, free[1]), 2u);
    EXPECT_EQ(GetFacilityUnderConstruction(), 0u);

    // Before the first departure of the first year the order waits at one week, paid and kept.
    g_EventManager.SetEventDone(1, 10, 0);
    SetGameYearCounter(0);
    StoreFacilityReport(FacilityOrderReport(12, 0, FacilitySpotChoice()));
    StoreFacilityOrder(12, 2);
    UpdateFacilitiesWeekly();
    UpdateFacilitiesWeekly();
    UpdateFacilitiesWeekly();
    EXPECT_EQ(GetFacilityUnderConstruction(), 12u);
    EXPECT_EQ(GetFacilityWeeksLeft(), 1u);
    EXPECT_EQ(GetFarmPastureLevel(kPlayerFarm), 0u);
    g_EventManager.SetEventDone(1, 10, 1);
    UpdateFacilitiesWeekly();
    EXPECT_EQ(GetFarmPastureLevel(kPlayerFarm), 1u);
    EXPECT_EQ(GetFacilityUnderConstruction(), 0u);
}

// The report of an order: the basic facilities paint the office and the stable (two spots), a
// building already standing one, a new building its new spot; the slope, the track and the
// pasture no spot.
TEST_F(FacilitiesTest, TheReportOfAnOrder)
{
    SetFarmScale(kPlayerFarm, 0);
    FacilitySpotChoice basic = ChooseFacilitySpot(1, 3);
    ASSERT_NE(basic.spot1, kNoFacilitySpot);
    ASSERT_NE(basic.spot2, kNoFacilitySpot);
    FacilityReport r = FacilityOrderReport(1, 3, basic);
    EXPECT_EQ(r.code, 1u);
    EXPECT_EQ(r.levelBefore, 0u);
    EXPECT_EQ(r.levelAfter, 1u);
    EXPECT_EQ(r.oneSpot, 0u);
    EXPECT_EQ(r.spot1, basic.spot1);
    EXPECT_EQ(r.spot2, basic.spot2);
    EXPECT_EQ(r.colourChosen, 3u);
    for (uint32_t code : {4u, 5u, 12u}) {
        r = FacilityOrderReport(code, 4, FacilitySpotChoice{kNoFacilitySpot, 3, 3});
        EXPECT_EQ(r.spot1, kNoFacilitySpot) << code;
        EXPECT_EQ(r.spot2, kNoFacilitySpot) << code;
        EXPECT_EQ(r.levelAfter, r.levelBefore + 1) << code;
    }
    r = FacilityOrderReport(7, 6, FacilitySpotChoice{kNoFacilitySpot, 4, 4});
    EXPECT_EQ(r.oneSpot, 1u);
    EXPECT_EQ(r.spot1, 4u);
    r = FacilityOrderReport(7, 6, FacilitySpotChoice{8, kNoFacilitySpot, kNoFacilitySpot});
    EXPECT_EQ(r.oneSpot, 1u);
    EXPECT_EQ(r.spot1, 8u);
    // Stored in the report word and read back.
    StoreFacilityReport(r);
    EXPECT_EQ(GetFacilityReport(kReportType), 7u);
    EXPECT_EQ(GetFacilityReport(kReportPictureVariant), 6u);
    EXPECT_EQ(GetFacilityReport(kReportFirstSpot), 8u);
    EXPECT_EQ(GetFacilityReport(kReportSingleSpot), 1u);
}

// A free spot for a new building: none gives -1, one is taken without a word.
TEST_F(FacilitiesTest, FreeSpotsNoneAndOne)
{
    LeaveFreeSpots(0);
    {
        DialogueRecorder responder;
        EXPECT_EQ(ChooseFreeFacilitySpot(10, 0), -1);
        EXPECT_TRUE(responder.Messages().empty());
        // A new building without a spot is not ordered: the spot choice says so.
        EXPECT_TRUE(ChooseFacilitySpot(10, 0).noFreeSpot);
    }
    const std::vector<uint32_t> one = LeaveFreeSpots(1);
    ASSERT_EQ(one.size(), 1u);
    DialogueRecorder responder;
    EXPECT_EQ(ChooseFreeFacilitySpot(10, 0), int32_t(one[0]));
    EXPECT_TRUE(responder.Messages().empty());
    // A building that stands already keeps its spot.
    SetFarmSpotFacility(kPlayerFarm, one[0], 10);
    const FacilitySpotChoice c = ChooseFacilitySpot(10, 0);
    EXPECT_EQ(c.spot1, one[0]);
    EXPECT_EQ(c.newSpot, kNoFacilitySpot);
}

// The question by the money (a stage-0 slope of 40,000: 11010 with 40,000, 11011 with 43,000),
// answered no: nothing changes.
TEST_F(FacilitiesTest, TheQuestionByTheMoneyAndCancelling)
{
    const Rect slope = FacilityKindRect(1);
    for (const auto& [money, question] : {std::pair<uint32_t, uint32_t>{40000, msg::kFacilitiesOrderTightAsk},
                                          std::pair<uint32_t, uint32_t>{43000, msg::kFacilitiesOrderAsk}}) {
        SCOPED_TRACE(money);
        SetMoney(money);
        const uint32_t cost = GetMonthlyBuildingCost();
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.queue = {ScriptedAnswer::No()};
        PumpSteps s;
        responder.onPump = [&] { s.Pump(); };
        s.Add(FacilitiesIdle, [&] { hl::Play(ClickOn(FacilityCentre(slope))); });
        s.Add([&] { return FacilitiesIdle() && answering::TopAs<FacilitiesScreen>()->panel.selectedKind == 1; },
              [&] { hl::Play(ClickOn(Point(604 + 32, 517 + 32))); });
        s.Add([&] { return FacilitiesIdle() && responder.queue.empty(); }, [&] {
            EXPECT_EQ(answering::TopAs<FacilitiesScreen>()->panel.selectedKind, 1u);
            hl::Play(ClickOn(Point(300, 300), 2));
        });
        // The right button undoes the selection first, then closes.
        s.Add([&] { return FacilitiesIdle() && answering::TopAs<FacilitiesScreen>()->panel.selectedKind == kNoFacilityKind; },
              [&] { hl::Play(ClickOn(Point(300, 300), 2)); });
        RunFacilitiesScreen(0);
        EXPECT_TRUE(s.Done());
        EXPECT_TRUE(responder.Failures().empty());
        EXPECT_EQ(Said(responder), (std::vector<uint32_t>{msg::kFacilitiesCourseNoSpot, question}));
        EXPECT_EQ(GetMoney(), money);
        EXPECT_EQ(GetMonthlyBuildingCost(), cost);
        EXPECT_EQ(GetFacilityUnderConstruction(), 0u);
        EXPECT_EQ(GetFacilityReport(kReportType), 0u);
        EXPECT_EQ(GetFarmSlopeLevel(kPlayerFarm), 0u);
    }
}

// The screen played: hover over the kinds and the colours, a complete slope (11056) and an
// unaffordable track (11055) refused, a vet building ordered on one of two free spots through
// the picker and confirmed; paid at once; placed at the next weekly step, built at the twelfth.
TEST_F(FacilitiesTest, AVetBuildingOrderedAndBuilt)
{
    const std::vector<uint32_t> free = LeaveFreeSpots(2);
    ASSERT_EQ(free.size(), 2u);
    SetFarmSlopeLevel(kPlayerFarm, 2);
    SetFarmTrackLevel(kPlayerFarm, 0);
    SetFarmVetLevel(kPlayerFarm, 0);
    SetMoney(30000);
    const uint32_t buildingCost = GetMonthlyBuildingCost();
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Yes(), ScriptedAnswer::Yes()};
    PumpSteps s;
    responder.onPump = [&] { s.Pump(); };
    const auto screen = [] { return answering::TopAs<FacilitiesScreen>(); };
    s.Add(FacilitiesIdle, [&] { hl::Play(hl::Script().MoveTo(FacilityCentre(FacilityKindRect(5)).x, FacilityCentre(FacilityKindRect(5)).y).Wait(300)); });
    s.Add([&] { return FacilitiesIdle() && screen()->panel.shownKind == 5; }, [&] {
        hl::Play(hl::Script().MoveTo(FacilityCentre(FacilityColourRect(3)).x, FacilityCentre(FacilityColourRect(3)).y).Wait(300));
    });
    // Pointing at a colour changes nothing; a click does.
    s.Add(FacilitiesIdle, [&] {
        EXPECT_EQ(screen()->panel.colour, 0u);
        EXPECT_EQ(screen()->panel.shownKind, 5u);
        hl::Play(ClickOn(FacilityCentre(FacilityColourRect(3))));
    });
    s.Add(FacilitiesIdle, [&] {
        EXPECT_EQ(screen()->panel.colour, 3u);
        hl::WriteFrontBufferPng(kFacilitiesOut + "facilities_hover_nursery.png");
        hl::Play(ClickOn(FacilityCentre(FacilityKindRect(1))));
    });
    s.Add([&] { return FacilitiesIdle() && Said(responder).size() == 1; }, [&] {
        EXPECT_EQ(screen()->panel.selectedKind, kNoFacilityKind);
        hl::Play(ClickOn(FacilityCentre(FacilityKindRect(2))));
    });
    s.Add([&] { return FacilitiesIdle() && Said(responder).size() == 2; }, [&] {
        EXPECT_EQ(screen()->panel.selectedKind, kNoFacilityKind);
        hl::Play(ClickOn(FacilityCentre(FacilityKindRect(3))));
    });
    s.Add([&] { return FacilitiesIdle() && screen()->panel.selectedKind == 3; }, [&] {
        hl::WriteFrontBufferPng(kFacilitiesOut + "facilities_vet_selected.png");
        hl::Play(ClickOn(Point(604 + 32, 517 + 32)));
    });
    // The picker over the farm: the second candidate pointed at, then clicked.
    Rect second;
    s.Add([&] { return answering::TopAs<FacilitySpotPicker>() && !g_MessageWindow.IsShown() && g_Screen.nesting == 0; }, [&] {
        FacilitySpotPicker* picker = answering::TopAs<FacilitySpotPicker>();
        ASSERT_EQ(picker->count, 2u);
        const Point p = CandidatePoint(*picker, 1);
        second = Rect(p.x, p.y, 1, 1);
        hl::Play(hl::Script().MoveTo(p.x, p.y).Wait(300));
    });
    s.Add([&] { return answering::TopAs<FacilitySpotPicker>() && answering::TopAs<FacilitySpotPicker>()->hovered == 1; }, [&] {
        hl::WriteFrontBufferPng(kFacilitiesOut + "facilities_spot_picker.png");
        hl::Play(ClickOn(Point(second.x, second.y)));
    });
    RunFacilitiesScreen(0);
    EXPECT_TRUE(s.Done());
    EXPECT_TRUE(responder.Failures().empty()) << responder.Failures().front();
    EXPECT_EQ(Said(responder),
              (std::vector<uint32_t>{msg::kFacilitiesCourseComplete, msg::kFacilitiesNoMoney, msg::kFacilitiesChooseSpot,
                                     msg::kFacilitiesSpotAsk, msg::kFacilitiesOrderAsk, msg::kFacilitiesOrderPlaced}));
    // The new building goes into the chronology.
    const std::vector<uint32_t> all = responder.Messages();
    EXPECT_NE(std::find(all.begin(), all.end(), 34044u), all.end());
    // Paid at once, and counted among the month's building costs.
    EXPECT_EQ(GetMoney(), 10000u);
    EXPECT_EQ(GetMonthlyBuildingCost(), buildingCost + 20000);
    EXPECT_EQ(GetFacilityUnderConstruction(), 10u);
    EXPECT_EQ(GetFacilityWeeksLeft(), 12u);
    EXPECT_EQ(GetFacilityReport(kReportFirstSpot), free[1]);
    EXPECT_EQ(GetFacilityReport(kReportPictureVariant), 3u);

    g_EventManager.SetEventDone(1, 10, 1);
    EXPECT_EQ(GetFarmSpotFacility(kPlayerFarm, free[1]), 0u);
    UpdateFacilitiesWeekly();
    EXPECT_EQ(GetFarmSpotFacility(kPlayerFarm, free[1]), 10u);
    EXPECT_EQ(GetFarmSpotVariant(kPlayerFarm, free[1]), 3u);
    for (int week = 2; week <= 11; ++week) UpdateFacilitiesWeekly();
    EXPECT_EQ(GetFarmVetLevel(kPlayerFarm), 0u);
    UpdateFacilitiesWeekly();
    EXPECT_EQ(GetFarmVetLevel(kPlayerFarm), 1u);
    EXPECT_EQ(GetFacilityReport(kReportPending), 1u);
}

// The pointer moved onto another spot and clicked before a tick followed it: the farm manager's
// question stands over the spot clicked, shown solid, not over the one pointed at before.
TEST_F(FacilitiesTest, TheSpotAskedAboutIsTheSpotShown)
{
    const std::vector<uint32_t> free = LeaveFreeSpots(2);
    ASSERT_EQ(free.size(), 2u);
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::Yes()};
    PumpSteps s;
    responder.onPump = [&] { s.Pump(); };
    const auto picker = [] { return answering::OnStack<FacilitySpotPicker>(true); };
    const auto idle = [&] { return answering::TopAs<FacilitySpotPicker>() && !g_MessageWindow.IsShown() && g_Screen.nesting == 0; };
    // The picker's own pixels, whatever stands over it.
    const auto read = [&](std::vector<uint16_t>& into) {
        into.assign(800 * 600, 0);
        picker()->ReadPixels(0, 0, 800, 600, into.data());
    };
    std::vector<uint16_t> shown[2], asked;
    Point at[2];
    s.Add(idle, [&] {
        for (uint32_t i = 0; i < 2; ++i) at[i] = CandidatePoint(*picker(), i);
        hl::Play(hl::Script().MoveTo(at[1].x, at[1].y).Wait(300));
    });
    s.Add([&] { return idle() && picker()->hovered == 1; }, [&] {
        read(shown[1]);
        hl::Play(hl::Script().MoveTo(at[0].x, at[0].y).Wait(300));
    });
    s.Add([&] { return idle() && picker()->hovered == 0; }, [&] {
        read(shown[0]);
        // Moved, pressed and released within one pump.
        hl::Inject(hl::Script().MoveTo(at[1].x, at[1].y).Press(at[1].x, at[1].y).Release(at[1].x, at[1].y));
    });
    responder.onScreen = [&](const std::string&, Shown what) {
        if (what == Shown::Box && picker()) read(asked);
    };
    const int32_t spot = ChooseFreeFacilitySpot(10, 0);
    EXPECT_TRUE(s.Done());
    EXPECT_TRUE(responder.Failures().empty()) << responder.Failures().front();
    EXPECT_EQ(Said(responder), (std::vector<uint32_t>{msg::kFacilitiesChooseSpot, msg::kFacilitiesSpotAsk}));
    EXPECT_EQ(spot, int32_t(free[1]));
    ASSERT_FALSE(shown[0] == shown[1]);
    EXPECT_FALSE(asked == shown[0]) << "the question stands over the spot pointed at before the click";
    EXPECT_TRUE(asked == shown[1]) << "the spot clicked is not the one shown solid under the question";
}
