// The farm scene: which picture every spot of a detailed farm shows by its kind, level, scale,
// variant, season and the player's building work; the rectangles of the spots; every picture
// that a scene can draw is in its archive at its spot's size; and the scenes of the fourteen
// places in the four seasons for a person to look at.
#include "ui/farm_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "database/calendar.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "framework/draw_trace.h"
#include "framework/picture_archive.h"
#include "framework/window.h"
#include "platform/headless/headless.h"
#include "ui/drawing_fixture.h"

namespace {

constexpr uint32_t kFarm = 3;
// Months 3, 6, 9 and 0 of the periods: spring, summer, autumn, winter.
constexpr uint32_t kPeriodOfSeason[4] = {3, 6, 9, 0};

void SetSeason(uint32_t season)
{
    SetCurrentPeriod(kPeriodOfSeason[season]);
    SetCurrentWeek(0);
}

void SetFacilityLevel(uint32_t farm, uint32_t facility, uint32_t level)
{
    using Setter = int (*)(uint32_t, uint32_t);
    static constexpr Setter kSetters[6] = {SetFarmNurseryLevel, SetFarmStallionBarnLevel, SetFarmRestBarnLevel,
                                           SetFarmTourismLevel, SetFarmVetLevel,          SetFarmSpaLevel};
    if (facility >= 6 && facility <= 11) kSetters[facility - 6](farm, level);
}

// The draw entry of the place that shows the spot.
uint32_t EntryOf(uint32_t place, uint32_t spot)
{
    uint32_t e = 0;
    while (e < kPlaceSpots && kFarmDrawOrder[place][e].spot != spot) ++e;
    return e;
}

PictureArchive* const kArchives[9] = {&g_PictureArchiveS, &g_PictureArchiveK, &g_PictureArchiveL,
                                      &g_PictureArchiveM, &g_PictureArchiveN, &g_PictureArchiveO,
                                      &g_PictureArchiveP, &g_PictureArchiveQ, &g_PictureArchiveR};
const char* const kArchiveNames[9] = {"FRLDATAS.FRL", "FRLDATAK.FRL", "FRLDATAL.FRL", "FRLDATAM.FRL", "FRLDATAN.FRL",
                                      "FRLDATAO.FRL", "FRLDATAP.FRL", "FRLDATAQ.FRL", "FRLDATAR.FRL"};

}  // namespace

class FarmSceneTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        AllocFarmTable();
        AllocFarmSubTable();
        for (int i = 0; i < 9; ++i) ASSERT_EQ(kArchives[i]->Open(kArchiveNames[i]), 1) << kArchiveNames[i];
        SetGameYearCounter(3);  // no building work of the first weeks
        SetFacilityUnderConstruction(0);
    }
    void TearDown() override
    {
        for (PictureArchive* a : kArchives) a->Close();
        FreeFarmSubTable();
        FreeFarmTable();
        DrawingTest::TearDown();
    }
};

TEST_F(FarmSceneTest, WhatEachSpotShows)
{
    struct Case {
        const char* what;
        uint32_t farm, place, spot, spotLevel, facility, facilityLevel, scale, season, variant, course;
        uint32_t construction;  // the facility under construction, 0 none
        int32_t archive, key;
    } cases[] = {
        // The office (kind 0, archive K): the size step by the spot's level, else by the scale.
        {"office scale 1", kFarm, 0, 10, 0, 1, 0, 1, 0, 2, 0, 0, kFarmArchiveK, 896 + 1 + 32 + 8},
        {"office scale 0", kFarm, 0, 10, 0, 1, 0, 0, 1, 0, 0, 0, kFarmArchiveK, 896 + 2 + 64},
        {"office scale 3", kFarm, 0, 10, 1, 1, 0, 3, 2, 7, 0, 0, kFarmArchiveK, 896 + 0 + 0 + 28},
        {"office level 2", kFarm, 0, 10, 2, 1, 0, 3, 3, 1, 0, 0, kFarmArchiveK, 896 + 3 + 96 + 4},
        {"office building", kPlayerFarm, 0, 10, 2, 1, 0, 3, 0, 1, 0, 1, kFarmArchiveS, 32 + 4 * 7 + 1},
        {"office elsewhere", kFarm, 0, 10, 0, 1, 0, 1, 0, 0, 0, 1, kFarmArchiveK, 896 + 1 + 32},
        // The stable (kind 1, archive L) takes its level from the office's spot (here level 0).
        {"stable", kFarm, 0, 6, 2, 2, 0, 2, 1, 5, 0, 0, kFarmArchiveL, 512 + 2 + 0 + 20},
        {"stable building", kPlayerFarm, 8, 9, 0, 2, 0, 1, 2, 0, 0, 2, kFarmArchiveS, 32 + 4 * 6 + 0},
        // The pasture (kind 2).
        {"pasture", kFarm, 0, 4, 0, 3, 0, 1, 2, 3, 0, 0, kFarmArchiveS, 64},
        // The slope (kind 3): the course when built, else the plain ground.
        {"slope ground", kFarm, 0, 0, 0, 4, 0, 1, 1, 0, 0, 0, kFarmArchiveS, 76 + 2},
        {"slope course", kFarm, 0, 0, 0, 4, 0, 1, 1, 0, 1, 0, kFarmArchiveS, 68 + 2},
        // The track (kind 4): place 0 has no plain picture for its ground.
        {"track ground", kFarm, 0, 1, 0, 5, 0, 1, 0, 0, 0, 0, -1, -1},
        {"track course", kFarm, 0, 1, 0, 5, 0, 1, 3, 0, 1, 0, kFarmArchiveS, 24 + 3},
        {"track ground 5", kFarm, 5, 4, 0, 5, 0, 1, 0, 0, 0, 0, -1, -1},
        // Free ground (kinds 5..12).
        {"free ground", kFarm, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, kFarmArchiveS, 80 + 1},
        {"no ground picture", kFarm, 0, 3, 0, 0, 0, 1, 0, 0, 0, 0, -1, -1},
        {"nursery level 1", kFarm, 0, 2, 1, 6, 1, 1, 0, 3, 0, 0, kFarmArchiveM, 1 + 0 + 128 * 1 + 12},
        {"vet spot level 2", kFarm, 0, 9, 2, 10, 1, 1, 2, 6, 0, 0, kFarmArchiveM + 4, 0 + 96 + 128 * 6 + 24},
        {"spa built twice", kFarm, 0, 5, 0, 11, 2, 1, 3, 0, 0, 0, kFarmArchiveM + 5, 3 + 32 + 128 * 3},
        {"spa built once", kFarm, 0, 5, 0, 11, 1, 1, 3, 0, 0, 0, kFarmArchiveM + 5, 3 + 64 + 128 * 3},
        {"barn building", kPlayerFarm, 0, 8, 0, 7, 1, 1, 1, 0, 0, 7, kFarmArchiveS, 32 + 4 * 5 + 2},
        {"office on free ground", kFarm, 0, 2, 0, 1, 0, 1, 0, 0, 0, 0, -1, -1},
        {"slope facility on free ground", kFarm, 0, 2, 0, 4, 0, 1, 0, 0, 0, 0, -1, -1},
        // A short farm has no scene.
        {"short farm", 60, 0, 10, 0, 1, 0, 1, 0, 0, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFarmScenery(c.farm, c.place);
        ClearFarmSpots(c.farm);
        SetFarmSpotFacility(c.farm, c.spot, c.facility);
        SetFarmSpotLevel(c.farm, c.spot, c.spotLevel);
        SetFarmSpotVariant(c.farm, c.spot, c.variant);
        SetFarmScale(c.farm, c.scale);
        SetFarmSlopeLevel(c.farm, c.course);
        SetFarmTrackLevel(c.farm, c.course);
        SetFacilityLevel(c.farm, c.facility, c.facilityLevel);
        SetFacilityUnderConstruction(c.construction == 2 ? 1 : c.construction);
        const FarmPicture p = GetFarmEntryPicture(c.farm, EntryOf(c.place, c.spot), c.season);
        EXPECT_EQ(p.archive, c.archive);
        EXPECT_EQ(p.key, c.key);
    }
}

TEST_F(FarmSceneTest, PicturesRectanglesAndParameters)
{
    EXPECT_EQ(GetSpotPicture(0, 0, 0), 77);
    EXPECT_EQ(GetSpotPicture(0, 0, 2), 76);
    EXPECT_EQ(GetSpotPicture(0, 1, 0), -1);
    EXPECT_EQ(GetSpotPicture(14, 0, 0), -1);
    EXPECT_EQ(GetSpotPicture(0, 11, 0), -1);
    EXPECT_EQ(GetSpotPicture(0, 0, 4), -1);
    EXPECT_EQ(GetSlopePicture(4, 3), 211);
    EXPECT_EQ(GetTrackPicture(5, 1), 30);
    EXPECT_EQ(GetFarmBasePicture(8, 0), 1);
    EXPECT_EQ(GetFarmBasePicture(13, 3), 23);
    EXPECT_EQ(GetFarmBasePicture(14, 0), -1);
    struct RectCase {
        uint32_t place, spot;
        Rect rect;
    } rects[] = {{0, 10, {265, 287, 570, 313}}, {0, 5, {-107, 136, 378, 235}}, {0, 0, {-51, 66, 331, 193}},
                 {10, 10, {278, 290, 570, 313}}, {14, 0, {}},                    {0, 11, {}}};
    for (const RectCase& c : rects) {
        const Rect r = GetFarmSpotRect(c.place, c.spot);
        EXPECT_TRUE(RectEquals(r, c.rect)) << c.place << " " << c.spot;
    }
    EXPECT_TRUE(RectEquals(GetFarmStableRect(0), Rect(469, 77, 331, 193)));    // kind 2 on spot 4
    EXPECT_TRUE(RectEquals(GetFarmStableRect(1), Rect(-41, 152, 378, 235)));   // kind 2 on spot 5
    EXPECT_TRUE(RectEquals(GetFarmStableRect(14), Rect(0, 0, 800, 600)));
    SetFarmScenery(kFarm, 0);
    EXPECT_TRUE(IsStableSpotInFirstFive(kFarm));
    SetFarmScenery(kFarm, 1);
    EXPECT_FALSE(IsStableSpotInFirstFive(kFarm));
    EXPECT_EQ(GetPlaceObjectParam(0, 1), 12);
    EXPECT_EQ(GetPlaceObjectParam(8, 2), 11);
    EXPECT_EQ(GetPlaceObjectParam(0, 3), 0);
    EXPECT_EQ(GetPlaceObjectParam(14, 1), 5);
}

// Every farm the game can have: each layout and season, every building on every free spot at
// every level and variant, the basic buildings at every scale, courses or not, work under way.
TEST_F(FarmSceneTest, EveryPictureIsInItsArchiveAtTheSizeOfItsSpot)
{
    std::map<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>> sizes;  // (archive, key) -> (w, h)
    for (int a = 0; a < 9; ++a) {
        std::map<uint32_t, std::pair<int32_t, int32_t>> byKey;
        for (const StripIndexEntry& e : kArchives[a]->Index()) {
            auto& s = byKey[e.key];
            s.first = int32_t(e.width);
            s.second += int32_t(e.height);
        }
        for (const auto& [key, s] : byKey) sizes[{a, int32_t(key)}] = s;
    }
    // The spot sizes each picture is drawn at: a ground picture that two places share on spots of
    // two sizes has the size of one of them.
    std::map<std::pair<int32_t, int32_t>, std::set<std::pair<int32_t, int32_t>>> drawnAt;
    const uint32_t farms[2] = {kFarm, kPlayerFarm};
    for (uint32_t place = 0; place < kFarmPlaces; ++place)
        for (uint32_t season = 0; season < 4; ++season)
            for (uint32_t level = 0; level < 3; ++level)
                for (uint32_t variant = 0; variant < 8; ++variant)
                    for (uint32_t facility = 5; facility <= 11; ++facility)
                        for (uint32_t built = 1; built <= 2; ++built)
                        for (uint32_t farm : farms) {
                            SetFarmScenery(farm, place);
                            SetFarmScale(farm, variant % 4);
                            SetFarmSlopeLevel(farm, level % 2);
                            SetFarmTrackLevel(farm, level % 2);
                            SetFacilityLevel(farm, facility, built);
                            SetFacilityUnderConstruction(farm == kPlayerFarm ? (facility == 5 ? 1 : facility) : 0);
                            for (uint32_t spot = 0; spot < kPlaceSpots; ++spot) {
                                SetFarmSpotFacility(farm, spot, facility == 5 && level == 0 ? 0 : facility);
                                SetFarmSpotLevel(farm, spot, level);
                                SetFarmSpotVariant(farm, spot, variant);
                            }
                            for (uint32_t entry = 0; entry < kPlaceSpots; ++entry) {
                                const FarmPicture p = GetFarmEntryPicture(farm, entry, season);
                                if (p.IsNone()) continue;
                                const Rect spot = GetFarmSpotRect(place, kFarmDrawOrder[place][entry].spot);
                                drawnAt[{p.archive, p.key}].insert({spot.w, spot.h});
                            }
                        }
    EXPECT_GT(drawnAt.size(), 6500u);
    int shared = 0;
    for (const auto& [picture, spots] : drawnAt) {
        auto it = sizes.find(picture);
        ASSERT_NE(it, sizes.end()) << "archive " << picture.first << " key " << picture.second;
        EXPECT_TRUE(spots.count(it->second)) << "archive " << picture.first << " key " << picture.second;
        shared += spots.size() > 1;
    }
    EXPECT_LE(shared, 4);  // the four seasons of one ground picture
    for (uint32_t place = 0; place < kFarmPlaces; ++place)
        for (uint32_t season = 0; season < 4; ++season)
            EXPECT_EQ((sizes[{kFarmArchiveS, GetFarmBasePicture(place, season)}]), std::make_pair(800, 600));
}

// The fourteen places in the four seasons, every spot built, one building under way.
TEST_F(FarmSceneTest, TheScenesOfThePlaces)
{
    for (uint32_t place = 0; place < kFarmPlaces; ++place) {
        const uint32_t farm = place == 2 ? kPlayerFarm : kFarm;
        SetFarmScenery(farm, place);
        ClearFarmSpots(farm);
        AssignDefaultFarmSpots(farm, -1);
        SetFarmScale(farm, place % 4);
        SetFarmSlopeLevel(farm, place % 3 != 0);
        SetFarmTrackLevel(farm, place % 2);
        uint32_t facility = 6;
        for (uint32_t spot = 0; spot < kPlaceSpots; ++spot) {
            SetFarmSpotVariant(farm, spot, (spot + place) % 8);
            SetFarmSpotLevel(farm, spot, (spot + place) % 3);
            if (GetFarmSpotFacility(farm, spot) == 0 && IsFreeFacilitySpot(place, spot, facility) && facility <= 11) {
                SetFarmSpotFacility(farm, spot, facility);
                SetFacilityLevel(farm, facility, 1 + spot % 2);
                ++facility;
            }
        }
        SetFacilityUnderConstruction(farm == kPlayerFarm ? 8 : 0);
        for (uint32_t season = 0; season < 4; ++season) {
            SetSeason(season);
            ASSERT_EQ(GetCurrentSeason(), season);
            Wipe();
            DrawFarmScene(Sheet(), farm);
            EXPECT_FALSE(Blank(0, 0, 800, 600));
            EXPECT_NE(Pixel(400, 300), kPaper);  // the background covers the screen
            SaveFrame("farm_scene_place" + std::to_string(place) + "_season" + std::to_string(season));
        }
    }
    // A short farm draws nothing.
    Wipe();
    DrawFarmScene(Sheet(), 60);
    EXPECT_TRUE(Blank(0, 0, 800, 600));
}

namespace {

// A window whose picture is the farm scene drawn whole through a keep.
class KeptSceneWindow : public Window {
public:
    KeptSceneWindow(FarmSceneKeep& keep, uint32_t farm) : keep_(keep), farm_(farm)
    {
        Create(g_MainWindowHandle, 250, 0, 0, 0, 800, 600, 0);
    }
    void Draw() override
    {
        DrawFarmSceneWhole(this, farm_, keep_, undefined);
        undefined = false;
    }
    std::vector<uint16_t> Picture() const { return std::vector<uint16_t>(dib.pixels, dib.pixels + 800 * 600); }
    void Scribble(uint16_t value) { std::fill_n(dib.pixels, 800 * 600, value); }

    bool undefined = false;

private:
    FarmSceneKeep& keep_;
    uint32_t farm_;
};

}  // namespace

// The scene kept whole gives the pixels and the trace of the scene drawn, whatever the picture
// held before, and is drawn anew when the season or a building changes; a picture left undefined
// is cleared where no scene covers it.
TEST_F(FarmSceneTest, TheSceneKeptWholeIsTheSceneDrawn)
{
    SetFarmScenery(kPlayerFarm, 2);
    ClearFarmSpots(kPlayerFarm);
    AssignDefaultFarmSpots(kPlayerFarm, -1);
    SetFarmScale(kPlayerFarm, 1);
    const auto drawn = [this](uint32_t farm) {
        Wipe();
        DrawFarmScene(Sheet(), farm);
        return Pixels(0, 0, 800, 600);
    };
    // The backdrop's rows as the window stores them (bottom-up).
    const auto stored = [](const std::vector<uint16_t>& rows) {
        std::vector<uint16_t> out(rows.size());
        for (int y = 0; y < 600; ++y) std::copy_n(rows.begin() + y * 800, 800, out.begin() + (599 - y) * 800);
        return out;
    };
    FarmSceneKeep keep;
    KeptSceneWindow window(keep, kPlayerFarm);
    struct Step {
        const char* what;
        void (*change)() = nullptr;
        uint16_t before;
    };
    const Step steps[] = {
        {"first drawing", [] {}, 0x1234},
        {"drawn again over another picture", [] {}, 0xFFFF},
        {"drawn again over black", [] {}, 0x0000},
        {"another season", [] { SetSeason(2); }, 0x4321},
        {"a bigger farm", [] { SetFarmScale(kPlayerFarm, 3); }, 0x1111},
        {"its first season again", [] { SetSeason(0); }, 0x2222},
        // Scenes kept from before, whose pictures are read again.
        {"the other season again", [] { SetSeason(2); }, 0x3333},
        {"the first season once more", [] { SetSeason(0); }, 0x4444},
        {"the smaller farm again", [] { SetFarmScale(kPlayerFarm, 1); }, 0x5555},
        {"its other season again", [] { SetSeason(2); }, 0x6666},
    };
    // Each pass starts from pictures of a season no step shows. The first empties the keep before
    // each step, so that each scene is drawn; the second keeps them. Every picture read lets the
    // program's messages through and moves the headless clock: both passes read alike.
    std::vector<uint32_t> drawingReads;
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "scenes kept" : "scenes drawn");
        SetFarmScale(kPlayerFarm, 1);
        SetSeason(1);
        Wipe();
        DrawFarmScene(Sheet(), kPlayerFarm);
        SetSeason(0);
        keep = FarmSceneKeep{};
        for (size_t k = 0; k < std::size(steps); ++k) {
            const Step& s = steps[k];
            SCOPED_TRACE(s.what);
            s.change();
            if (!kept) keep = FarmSceneKeep{};
            window.Scribble(s.before);
            const uint32_t start = plat::headless::Now();
            window.Redraw();
            const uint32_t reads = plat::headless::Now() - start;
            if (kept) EXPECT_EQ(reads, drawingReads[k]);
            else drawingReads.push_back(reads);
            EXPECT_TRUE(window.Picture() == stored(drawn(kPlayerFarm)));
            EXPECT_TRUE(keep.valid);
            EXPECT_LE(keep.scenes.size(), size_t(kSeasons));
        }
    }
    // The first drawing read its pictures, the second none.
    EXPECT_GT(drawingReads[0], 0u);
    EXPECT_EQ(drawingReads[1], 0u);
    // With the draw trace on, the scene is drawn and traced as DrawFarmScene traces it.
    SetDrawTrace(true);
    DrawTrace().clear();
    DrawFarmScene(&window, kPlayerFarm);
    const std::vector<DrawTraceEntry> traced = DrawTrace();
    DrawTrace().clear();
    window.Redraw();
    ASSERT_EQ(DrawTrace().size(), traced.size());
    for (size_t k = 0; k < traced.size(); ++k) EXPECT_EQ(DrawTrace()[k].number, traced[k].number) << k;
    SetDrawTrace(false);
    // An undefined picture under a farm without a scene is cleared; a defined one stays.
    KeptSceneWindow shortFarm(keep, 60);
    shortFarm.Scribble(0x5555);
    shortFarm.undefined = true;
    shortFarm.Redraw();
    EXPECT_TRUE(shortFarm.Picture() == std::vector<uint16_t>(800 * 600, 0));
    shortFarm.Scribble(0x5555);
    shortFarm.Redraw();
    EXPECT_TRUE(shortFarm.Picture() == std::vector<uint16_t>(800 * 600, 0x5555));
}
