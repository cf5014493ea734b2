// The race views on the scene: the side view's overview strip sliding down and hiding the top
// band, the cheer following the stands, the straight's cheer once, the leader numbers' blink, the
// commentary subject's marker only for a runner of the field; the turn view's runners standing on
// the painted track of every panorama; the darkened still; and whole watched races of the world
// (right- and left-handed, turf and dirt, a wet going) written as PNG frames and as a film of every
// 10th full frame under test-output/race/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <tuple>

#include "framework/software_surface.h"
#include "pictures.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/runner_field.h"
#include "race_view/course_data.h"
#include "race_view/race_commentary.h"
#include "race_view/race_graphics.h"
#include "race_view/race_motion.h"
#include "race_view/race_overlays.h"
#include "race_view/race_scene.h"
#include "race_view/race_sounds.h"
#include "race_view/race_views.h"
#include "race_view/turn_view_model.h"
#include "race_graphics_support.h"
#include "race_view_fixture.h"
#include "support/race_fixtures.h"

namespace {

RaceScene& Sc() { return g_RaceScene; }

// A surface of the tests' own over the whole screen.
struct OwnSurface {
    Surface surface;
    OwnSurface() { surface.CreateOwnDib(800, 600, 1); }
    ~OwnSurface() { surface.ReleaseOwnDib(); }
    uint16_t At(int32_t x, int32_t y) const { return *reinterpret_cast<const uint16_t*>(surface.PixelAddress(x, y)); }
    bool Write(const std::string& name) const
    {
        Picture p(800, 600, 0);
        for (int32_t y = 0; y < 600; ++y)
            for (int32_t x = 0; x < 800; ++x) p.px[size_t(y) * 800 + x] = At(x, y);
        return p.Write(name);
    }
};

}  // namespace

class RaceViews : public RaceViewTest {
protected:
    // A world race of n runners simulated and its scene prepared with its buffers, in the phase.
    void Prepare(uint32_t n, uint32_t phase)
    {
        ASSERT_GE(SetUpRace(PickRace(), 1, n), n);
        RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
        PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
        PrepareRaceGraphics();
        SetRacePhase(kPhaseStart);
        if (phase != kPhaseStart) SetRacePhase(phase);
        g_raceProbeCalls.clear();
    }
    void TearDown() override
    {
        ReleaseRaceScene();
        RaceViewTest::TearDown();
    }
};

TEST_F(RaceViews, TheOverviewStripSlidesDownOnceTheCameraPassesTheFirst100MetresAndHidesTheTopBand)
{
    Prepare(8, kPhaseRunning);
    OwnSurface own;
    RaceScene& s = Sc();
    s.Camera = 999;
    DrawSideView(own.surface);
    EXPECT_EQ(s.OrderStripTop, -88);
    EXPECT_EQ(s.TopBand.LastPosition, 999);  // drawn
    int32_t expected = -88;
    for (int32_t k = 0; k < 14; ++k) {
        s.Camera = 1000 + k;
        const int32_t before = s.OrderStripTop;
        DrawSideView(own.surface);
        expected = std::min(expected + 8, 0);
        EXPECT_EQ(s.OrderStripTop, expected);
        // The top band only while the strip's bottom is above 48.
        EXPECT_EQ(s.TopBand.LastPosition == s.Camera, before + 88 < 48) << before;
    }
    EXPECT_EQ(s.OrderStripTop, 0);
    // The numbers of the first three blink: 20 frames of every 33.
    s.OrderStripTick = 0;
    uint32_t shown = 0;
    for (int k = 0; k < 66; ++k) {
        shown += s.OrderStripTick < 20 ? 1 : 0;
        DrawLeaderNumbers(own.surface);
    }
    EXPECT_EQ(shown, 40u);
    EXPECT_EQ(s.OrderStripTick, 0u);
}

TEST_F(RaceViews, TheCheerFollowsTheStandsAndTheStraightCheersOnce)
{
    Prepare(8, kPhaseRunning);
    OwnSurface own;
    RaceScene& s = Sc();
    const bool top = g_GameRaceDescriptor.IsTopGrade(), graded = g_GameRaceDescriptor.IsGraded();
    const int64_t volume = top ? 60 : graded ? 48 : 30;
    s.CourseStrip.StandsInView = 1;
    DrawSideView(own.surface);
    DrawSideView(own.surface);
    EXPECT_EQ(CallsOf("PlayLooping"), std::vector<int64_t>{SoundCallArgument(7, 130, volume)});
    EXPECT_TRUE(s.SceneFlags.Has(kCheerPlaying));
    s.CourseStrip.StandsInView = 0;
    DrawSideView(own.surface);
    DrawSideView(own.surface);
    EXPECT_EQ(CallsOf("FadeOutChannel"), std::vector<int64_t>{SoundCallArgument(7, 0, 3)});
    EXPECT_FALSE(s.SceneFlags.Has(kCheerPlaying));

    // The straight: the cheer once the camera is 250 metres from the finish, never again.
    SetRacePhase(kPhaseStraight);
    g_raceProbeCalls.clear();
    const int32_t f = s.Engine.RaceLength;
    s.Camera = f - 501;
    DrawStraightView(own.surface, 0);
    EXPECT_TRUE(CallsOf("PlayOnce").empty());
    for (int k = 0; k < 3; ++k) {
        s.Camera = f - 500 + k;
        DrawStraightView(own.surface, 0);
    }
    EXPECT_EQ(CallsOf("PlayOnce"), std::vector<int64_t>{SoundCallArgument(7, 135, top ? 100 : graded ? 75 : 50)});
}

TEST_F(RaceViews, OnlyARunnerOfTheFieldIsTheCommentarySubject)
{
    Prepare(8, kPhaseRunning);
    RaceCommentary& c = *Sc().Commentary;
    for (const auto& [subject, runner, marked] :
         {std::tuple{3u, 3u, true}, {3u, 4u, false}, {18u, 18u, false}, {25u, 25u, false}, {12u, 12u, false}}) {
        c.LastSubject = uint8_t(subject);
        EXPECT_EQ(IsCommentarySubject(runner), marked) << subject << " " << runner;
    }
}

class TurnViewPictures : public RaceViewTest {
protected:
    // The turn view's panorama of the course, built into the caller's buffers.
    static const uint16_t* BuildPanorama(const GraphicsCourse& course)
    {
        SetUpGraphicsRace(course, 18);
        BuildGraphics();
        return reinterpret_cast<const uint16_t*>(g_RaceGraphics.Sprites + SpriteLayout::kPanorama);
    }
};

TEST_F(TurnViewPictures, EveryLanePointStandsOnThePaintedTrackOfItsPanorama)
{
    std::set<uint16_t> track;
    for (bool dirt : {false, true})
        for (uint32_t g = 0; g < 3; ++g)
            for (uint16_t w : race_graphics::TurnTrackWords(dirt, g)) track.insert(w);
    // Left- and right-handed, turf and dirt, each going, the alternate scenery, abroad.
    const GraphicsCourse courses[] = {{4, 0, 0, false}, {4, 1, 1, false}, {5, 0, 2, false}, {5, 1, 3, false},
                                      {0, 0, 1, false}, {3, 1, 0, false}, {53, 1, 1, true}, {10, 0, 2, false}};
    const TurnViewModel& m = GetTurnViewModel();
    for (const GraphicsCourse& course : courses) {
        SCOPED_TRACE(testing::Message() << "track " << course.track << " surface " << course.surface << " going " << course.going);
        GraphicsBuffers buffers;
        const uint16_t* panorama = BuildPanorama(course);
        uint32_t checked = 0;
        for (uint32_t s = 0; s + 1 < kTurnPoints; ++s)
            for (uint32_t lane = 0; lane < kTurnLanes; ++lane) {
                TurnProjection p;
                if (!ProjectTurnView(m.points[s].distance, int32_t(10 * lane), p)) continue;
                const int32_t x = p.x + p.width / 2, y = p.y + TurnFeetY(p.height);
                ASSERT_TRUE(x >= 0 && x < kPanoramaWidth && y >= 0 && y < kPanoramaHeight) << s << " " << lane;
                EXPECT_TRUE(track.count(panorama[size_t(y) * kPanoramaWidth + x]))
                    << "point " << s << " lane " << lane << " at (" << x << ", " << y << ")";
                ++checked;
            }
        EXPECT_GT(checked, 60u * kTurnLanes);
    }
}

// The bottom panel's stipple lets every second pixel of every second row of the view through. A
// crowd of bright, many-coloured people under it reads as a field of garbled glyphs; the crowd there
// is painted in the shade. Checked below the apron, where it fills the panel's width at every
// scroll of the view (0..400), on both directions, turf and dirt, every going and the alternate
// scenery.
TEST_F(TurnViewPictures, TheCrowdUnderTheBottomPanelIsInTheShade)
{
    const GraphicsCourse courses[] = {{4, 0, 0, false}, {5, 1, 2, false}, {5, 0, 1, false}, {53, 1, 1, true}, {50, 0, 0, true}};
    constexpr int32_t kBelowApron = 466, kScroll = 400;
    // Rec. 601 luminance of a 5-bit word, 0..31.
    auto luminance = [](uint16_t c) { return (299 * (c >> 10 & 31) + 587 * (c >> 5 & 31) + 114 * (c & 31)) / 1000; };
    for (const GraphicsCourse& course : courses) {
        SCOPED_TRACE(testing::Message() << "track " << course.track << " surface " << course.surface << " going " << course.going);
        GraphicsBuffers buffers;
        const uint16_t* panorama = BuildPanorama(course);
        int32_t brightest = 0, bx = 0, by = 0;
        for (int32_t y = kBelowApron; y < kBottomPanelY + kBottomPanelH; ++y)
            for (int32_t x = kBottomPanelX; x < kBottomPanelX + kBottomPanelW + kScroll; ++x)
                if (const int32_t l = luminance(panorama[size_t(y) * kPanoramaWidth + x]); l > brightest) brightest = l, bx = x, by = y;
        EXPECT_LE(brightest, 8) << "at (" << bx << ", " << by << ")";
    }
}

TEST_F(TurnViewPictures, TheDarkenedStillOfThePhotoFinishAndTheTurnView)
{
    GraphicsBuffers buffers;
    SetUpGraphicsRace({8, 0, 1, false}, 18);
    BuildGraphics();
    RaceScene& s = Sc();
    RaceEngine& e = s.Engine;
    e.Descriptor = &g_CustomRaceDescriptor;
    e.RaceLength = 20000;
    e.BendStart = 17000;
    s.StraightStartCopy = 17800;
    s.SceneFlags.Set(kHasBendView);
    for (uint32_t i = 0; i < kMaxRunners; ++i) ResetRunnerSprite(s.Runners[i], i);
    OwnSurface own;
    // The turn view: the field spread round the bend, drawn in depth order.
    s.Phase = kPhaseBend;
    SetUpPhaseLayers(kPhaseBend);
    for (uint32_t i = 0; i < kMaxRunners; ++i) {
        SetSpriteSet(s.Runners[i], kSpritesTurn);
        s.Runners[i].DisplayDistance = e.BendStart + 450 - int32_t(i) * 37;
        s.Runners[i].Lane = int32_t((i * 7) % 17) * 10 + int32_t(i % 3) * 3;
        s.RunOrder[i] = s.DrawOrder[i] = uint8_t(i);
    }
    SortRunners(kPhaseBend);
    DrawTurnView(own.surface);
    EXPECT_TRUE(own.Write("turn_view_field"));
    // The still: darkened scenery, the runners bright at the line.
    s.Phase = kPhaseStraight;
    SetUpPhaseLayers(kPhaseStraight);
    s.SceneFlags.Set(kPhotoFinish);
    s.Camera = e.RaceLength + 60;
    for (uint32_t i = 0; i < kMaxRunners; ++i) {
        SetSpriteSet(s.Runners[i], kSpritesStraight);
        s.Runners[i].DisplayDistance = e.RaceLength + 10 - int32_t(i) * 9;
        s.Runners[i].Lane = int32_t(i) * 10;
    }
    SortRunners(kPhaseStraight);
    OwnSurface plain;
    DrawStraightView(plain.surface, 0);
    DrawStraightView(own.surface, 2);
    EXPECT_TRUE(own.Write("photo_finish_still"));
    // The ground is darkened; the runners, drawn after, are not.
    auto brightness = [](uint16_t c) { return (c >> 10 & 31) + (c >> 5 & 31) + (c & 31); };
    uint32_t darker = 0, samples = 0;
    for (int32_t y = 120; y < 420; y += 30, ++samples) darker += brightness(own.At(790, y)) < brightness(plain.At(790, y)) ? 1 : 0;
    EXPECT_GT(darker, samples / 2);
    const RaceRunnerSprite& lead = s.Runners[0];
    ASSERT_NE(lead.LastBody, nullptr);
    bool bright = false;
    for (int32_t y = 0; y < kBodyHeight && !bright; ++y)
        for (int32_t x = 0; x < kBodyWidth && !bright; ++x) {
            const uint16_t v = reinterpret_cast<const uint16_t*>(lead.LastBody)[y * kBodyWidth + x];
            bright = v != 0 && own.At(lead.BodyRect.x + x, lead.BodyRect.y + y) == v;
        }
    EXPECT_TRUE(bright);
}

namespace {

struct Watch {
    const char* name;
    uint32_t track, surface, going, weather;
    bool right;
    bool film;
};

}  // namespace

class WatchedRaces : public RaceViewTest {};

TEST_F(WatchedRaces, RacesOfTheWorldFromTheGateToTheFinishAsFramesAndAFilm)
{
    const Watch watches[] = {
        {"left_turf", 0, 0, 0, 0, false, true},
        {"right_dirt_heavy", 5, 1, 3, 3, true, false},
        // Under floodlights at ナドアルシバ: the alternate scenery, on turf.
        {"alternate_turf", 50, 0, 0, 0, false, false},
    };
    for (const Watch& w : watches) {
        SCOPED_TRACE(w.name);
        const uint16_t code = PickRace(0, 18);
        ASSERT_GE(SetUpRace(code, 1, 18), 18u);
        RaceConditions& c = RaceDescriptor::conditions;
        if (w.track) {
            c.Track = uint8_t(w.track);
            c.TrackSurface = uint8_t(w.surface);
            c.Going = uint8_t(w.going);
            c.Weather = uint8_t(w.weather);
            c.CourseFlags = uint16_t((c.CourseFlags & ~kCourseDirection) | (w.right ? kCourseDirection : 0));
            // As the race's own setup marks that course.
            if (w.track == 50) c.CourseFlags |= kCourseAlternateScene;
        }
        c.CourseFlags |= kCourseFinalBend;
        const std::string prefix = std::string(w.name) + "_";
        std::set<std::string> saved;
        int film = 0;
        int32_t lastFilmed = -1;
        auto save = [&](const std::string& name) {
            if (saved.insert(name).second) SavePng(prefix + name);
        };
        RunWithHook([] { RunRace(g_GameRaceDescriptor, g_GameRunnerField); },
                    [&] {
                        const RaceScene& s = Sc();
                        if (!s.Commentary) return;
                        const int32_t f = s.Engine.RaceLength;
                        if (s.Phase == kPhaseStart) {
                            // One runner made restless once the gate has set them all up: it balks.
                            if (w.film && s.Runners[3].DisplayDistance < -150) g_RaceScene.GateStates[3] |= kGateRestless;
                            bool backing = false;
                            for (uint32_t i = 0; i < s.RunnerCount(); ++i) backing |= s.Runners[i].Backing != 0;
                            if (backing) save("gate_balk");
                            if (s.LoopCount == 40) save("gate_walking_in");
                        }
                        if (s.Phase == kPhaseRunning && s.LoopCount == 16) save("break");
                        if (s.Phase == kPhaseRunning && s.OrderStripTop == 0 && s.CourseStrip.StandsInView) save("side_stands");
                        if (s.Phase == kPhaseRunning && s.OrderStripTop == 0 && s.LeaderDistance() > f / 2) save("side_strip");
                        if (s.Phase == kPhaseBend && s.LeaderDistance() > s.Engine.BendStart + 200) save("turn_early");
                        if (s.Phase == kPhaseBend && s.LeaderDistance() > s.Engine.BendStart + 650) save("turn_late");
                        if (s.Phase == kPhaseStraight && s.LeaderDistance() > f - 1800) save("straight_poles");
                        if (s.Phase == kPhaseStraight && s.Camera > f + 40) save("straight_finish");
                        // The film: every 10th full frame from the gate on.
                        if (w.film && s.LoopCount % 20 == 0 && s.LoopCount != lastFilmed) {
                            lastFilmed = s.LoopCount;
                            char name[64];
                            std::snprintf(name, sizeof name, "film/%04d", film++);
                            std::filesystem::create_directories(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/race/film");
                            SavePng(name);
                        }
                        if (s.LoopCount % 20 != 0) lastFilmed = -1;
                    });
        for (const char* must : {"gate_walking_in", "break", "side_strip", "turn_early", "turn_late", "straight_poles", "straight_finish"})
            EXPECT_TRUE(saved.count(must)) << must;
        if (w.film) {
            EXPECT_GT(film, 40);
            EXPECT_TRUE(saved.count("gate_balk"));
        }
    }
}
