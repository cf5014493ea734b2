// The show around a watched race: the sounds chosen by the race's conditions and the weather's
// particles; the title card's fonts, fanfares and lines and the introduction pages on the virtual
// clock; the photo finish with its still and grid; the hover label; the parade with its question,
// ponies and runners; the winner's lap; and the channel log of a whole watched top race as a
// golden. PNG frames of each scene go to test-output/race/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "database/big_races.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "framework/audio_system.h"
#include "framework/movie_player.h"
#include "framework/packed_archive.h"
#include "framework/random.h"
#include "framework/software_surface.h"
#include "framework/utility.h"
#include "platform/platform.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "race_view/loader_thread.h"
#include "race_view/race_commentary.h"
#include "race_view/race_graphics.h"
#include "race_view/race_motion.h"
#include "race_view/race_overlays.h"
#include "race_view/race_parade.h"
#include "race_view/race_scene.h"
#include "race_view/race_screen.h"
#include "race_view/race_sounds.h"
#include "race_view/race_title_card.h"
#include "race_graphics_support.h"
#include "race_view_fixture.h"
#include "support/race_fixtures.h"

namespace hl = plat::headless;

namespace {

// ---- Rules without the world ------------------------------------------------------------------

TEST(RaceSoundRules, TheVolumeScale)
{
    EXPECT_EQ(PercentToAttenuation(100), 0);
    EXPECT_EQ(PercentToAttenuation(1), -1485);
    EXPECT_EQ(PercentToAttenuation(0), -10000);
    EXPECT_EQ(PercentToAttenuation(50), -750);
}

TEST(RaceSoundRules, TheHoovesByFieldSizeSurfaceAndGoing)
{
    struct Case {
        uint32_t kind, runners, surface, going;
        int sound;
        uint32_t percent;
    } cases[] = {
        {1, 7, 0, 0, 97, 80},   {1, 7, 0, 1, 97, 80},   {1, 7, 0, 2, 98, 80},   {1, 7, 0, 3, 98, 80},
        {1, 8, 0, 0, 102, 90},  {1, 12, 0, 3, 103, 90}, {1, 13, 0, 0, 107, 100}, {1, 18, 0, 2, 108, 100},
        {1, 7, 1, 0, 99, 80},   {1, 7, 1, 1, 100, 80},  {1, 7, 1, 2, 100, 80},  {1, 7, 1, 3, 101, 80},
        {1, 8, 1, 0, 104, 90},  {1, 13, 1, 3, 111, 100}, {2, 7, 0, 0, 112, 80},  {2, 13, 1, 3, 126, 100},
        {2, 12, 1, 1, 120, 90}, {2, 5, 0, 3, 113, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.runners << " " << c.surface << " " << c.going);
        const HoofSound h = ChooseHoofSound(c.kind, c.runners, c.surface, c.going);
        EXPECT_EQ(h.sound, c.sound);
        EXPECT_EQ(h.percent, c.percent);
    }
    // Fields of 7, 8, 12 and 13 give three sounds.
    std::vector<int> sounds;
    for (uint32_t n : {7u, 8u, 12u, 13u}) sounds.push_back(ChooseHoofSound(1, n, 0, 0).sound);
    std::sort(sounds.begin(), sounds.end());
    EXPECT_EQ(std::unique(sounds.begin(), sounds.end()) - sounds.begin(), 3);
}

TEST(RaceSoundRules, TheParticlesOfTheWeather)
{
    const uint32_t expected[5][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {150, 150, 200, 200}, {150, 200, 300, 600}, {150, 200, 300, 600}};
    for (uint32_t w = 0; w < 5; ++w)
        for (uint32_t g = 0; g < 4; ++g) EXPECT_EQ(ParticleCountFor(w, g), expected[w][g]) << w << " " << g;
}

TEST(TitleCardRules, TheFanfareOfEachTrack)
{
    struct Case {
        uint32_t track, race;
        bool t, graded, special;
        int fanfare;
    } cases[] = {
        {12, 0, false, false, false, 1}, {29, 0, true, false, false, 11}, {48, 0, false, false, false, 10},
        {49, 0, false, false, false, 0}, {50, 0, true, false, false, 4},   {53, 52, true, false, false, 17},
        {53, 0, false, false, false, 18}, {5, 52, false, false, false, 9}, {0, 0, true, false, false, 13},
        {2, 0, true, false, false, 15},  {8, 0, false, true, false, 14},  {9, 0, false, true, false, 16},
        {3, 0, false, false, true, 19},  {4, 0, false, false, false, 12}, {10, 0, true, false, false, 20},
        {28, 0, false, false, false, 21}, {43, 0, true, false, false, 7},  {47, 0, false, false, false, 8},
        {30, 0, true, false, false, 5},  {42, 0, false, false, false, 6}, {51, 0, true, false, false, 2},
        {66, 0, false, false, false, 3}, {67, 0, true, false, false, -1}, {80, 52, true, false, false, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseRaceFanfare(c.track, c.race, c.t, c.graded, c.special), c.fanfare) << c.track << " " << c.race;
}

TEST(TitleCardRules, TheFontsFitAtTheirLimitsAndFallBackToTheDefault)
{
    struct Case {
        uint32_t bytes;
        int32_t x, font, width;
        uint32_t index;
    } cases[] = {
        {1, 381, 12, 40, 0},  {19, 21, 12, 40, 0}, {20, 81, 11, 32, 0 + 1}, {24, 17, 11, 32, 1}, {25, 101, 7, 24, 2},
        {32, 17, 7, 24, 2},   {33, 104, 8, 18, 3}, {43, 14, 8, 18, 3},     {44, 137, 9, 12, 4}, {65, 11, 9, 12, 4},
        {66, 137, 18, 8, 5},  {80, 81, 18, 8, 5},
    };
    for (const Case& c : cases) {
        const std::string text(c.bytes, 'A');
        const TitleFit fit = FitTitleFont(text.c_str());
        EXPECT_EQ(fit.x, c.x) << c.bytes;
        EXPECT_EQ(fit.font, c.font) << c.bytes;
        EXPECT_EQ(fit.width, c.width) << c.bytes;
        EXPECT_EQ(fit.index, c.index) << c.bytes;
    }
}

TEST(TitleCardRules, TheRunnerListInOneOrTwoColumns)
{
    const int32_t w = 44;
    for (uint32_t n : {5u, 9u}) {
        const int32_t y0 = (180 - int32_t(n) * 20) / 2 + 193;
        for (uint32_t i = 0; i < n; ++i) {
            const RunnerListPlace p = RunnerListPosition(i, n, w);
            EXPECT_EQ(p.x, (800 - 8 * w) / 2);
            EXPECT_EQ(p.y, y0 + 20 * int32_t(i));
        }
    }
    for (uint32_t n : {10u, 18u}) {
        const int32_t x0 = (800 - 16 * w) / 3;
        for (uint32_t i = 0; i < n; ++i) {
            const RunnerListPlace p = RunnerListPosition(i, n, w);
            EXPECT_EQ(p.x, i < 9 ? x0 : 2 * x0 + 8 * w);
            EXPECT_EQ(p.y, 193 + 20 * int32_t(i % 9));
        }
    }
}

TEST(OverlayRules, TheHoverLabelStaysOnTheScreen)
{
    struct Case {
        Point mouse;
        int32_t width;
        Point place;
    } cases[] = {
        {{100, 100}, 200, {116, 84}},  // right of and above the pointer
        {{700, 300}, 200, {600, 284}}, // pushed left at the right edge
        {{10, 5}, 100, {26, 0}},       // near the top
        {{10, 597}, 100, {26, 580}},   // near the bottom
        {{10, 596}, 100, {26, 580}},
        {{10, 595}, 100, {26, 579}},
    };
    for (const Case& c : cases) {
        const Point p = PlaceHoverLabel(c.mouse, c.width);
        EXPECT_EQ(p.x, c.place.x) << c.mouse.x << "," << c.mouse.y;
        EXPECT_EQ(p.y, c.place.y) << c.mouse.x << "," << c.mouse.y;
    }
}

// A race of the conditions asked, for the crowd's rules.
class StubDescriptor : public CustomRaceDescriptor {
public:
    int top = 0, notCentral = 0, graded = 0;
    int IsTopGrade() const override { return top; }
    int IsNotCentral() const override { return notCentral; }
    int IsGraded() const override { return graded; }
};

TEST(RaceSoundRules, TheCrowdByModeCentralityRaceNumberAndGrade)
{
    RaceConditions& c = RaceDescriptor::conditions;
    const RaceConditions saved = c;
    StubDescriptor d;
    struct Case {
        uint8_t mode, number;
        int top, notCentral, graded;
        uint32_t base, sound;
    } cases[] = {
        {kRaceModeHall, 9, 1, 0, 1, 80, 128}, {kRaceModeTrial, 0, 0, 0, 0, 80, 128},
        {kRaceModeGame, 3, 1, 1, 1, 100, 127}, {kRaceModeGame, 3, 0, 1, 0, 90, 128},
        {kRaceModeGame, 0, 1, 0, 1, 50, 127},  {kRaceModeGame, 3, 1, 0, 1, 50, 127},
        {kRaceModeGame, 4, 1, 0, 1, 70, 127},  {kRaceModeGame, 6, 0, 0, 1, 63, 128},
        {kRaceModeGame, 7, 0, 0, 0, 64, 129},  {kRaceModeGame, 8, 1, 0, 1, 90, 127},
        {kRaceModeGame, 9, 1, 0, 1, 100, 127}, {kRaceModeGame, 9, 0, 0, 0, 80, 128},
        {kRaceModeGame, 10, 1, 0, 1, 80, 127}, {kRaceModeGame, 12, 0, 0, 0, 64, 129},
        {kRaceModeGame, 0, 0, 0, 0, 40, 129},
    };
    for (const Case& k : cases) {
        c.Mode = k.mode;
        c.RaceNumber = k.number;
        d.top = k.top, d.notCentral = k.notCentral, d.graded = k.graded;
        EXPECT_EQ(GetCrowdBase(d), k.base) << int(k.mode) << " " << int(k.number);
        EXPECT_EQ(CrowdSound(d), k.sound) << int(k.mode) << " " << int(k.number);
    }
    c = saved;
}

// The particles: drawn in the order speed, y, x; moved by the drift of the phase; restarted above
// the screen past row 591.
TEST(RaceWeather, TheParticlesAreDrawnMovedAndRestarted)
{
    RaceConditions& c = RaceDescriptor::conditions;
    const RaceConditions saved = c;
    RaceScene& s = g_RaceScene;
    c.Weather = kWeatherRain, c.Going = 3;
    RandomSeed(1234);
    InitParticles();
    EXPECT_EQ(s.ParticleCount, 200u);  // light rain on going 3
    RandomSeed(1234);
    for (uint32_t i = 0; i < 200; ++i) {
        const uint32_t speed = RandomBelow(5) + 1u;
        const int16_t y = int16_t(RandomBelow(600)), x = int16_t(RandomBelow(800));
        ASSERT_EQ(s.Particles[i].speed, speed);
        ASSERT_EQ(s.Particles[i].y, y);
        ASSERT_EQ(s.Particles[i].x, x);
    }
    c.Weather = kWeatherSnow, c.Going = 0;
    InitParticles();
    EXPECT_EQ(s.ParticleCount, 150u);
    for (uint32_t i = 0; i < 150; ++i) EXPECT_EQ(s.Particles[i].speed, 1u);

    // The drift by phase and moving view: (phase, moving view, mirror, argument) -> x step.
    struct Case {
        uint8_t phase;
        bool moving, mirror;
        int drift, dx;
    } cases[] = {
        {kPhaseStart, false, false, 0, -3}, {kPhaseStart, false, false, 1, -5}, {kPhaseStart, false, false, 2, 5},
        {kPhaseRunning, true, false, 0, -5}, {kPhaseRunning, true, true, 0, 5}, {kPhaseStraight, true, false, 0, 5},
        {kPhaseStraight, true, true, 0, -5}, {kPhaseBend, true, true, 0, -3},   {kPhaseParade, true, false, 2, 5},
        {kPhaseWinnersLap, true, true, 1, 5},
    };
    Surface surface;
    c.Weather = kWeatherRain;
    s.ParticleCount = 1;
    for (const Case& k : cases) {
        s.Phase = k.phase;
        s.SceneFlags.Assign(kViewMoving, k.moving);
        s.SceneFlags.Assign(kMirrorCourse, k.mirror);
        s.Particles[0] = WeatherParticle{400, 100, 3};
        RandomSeed(77);
        DrawParticles(surface, 1, k.drift);
        RandomSeed(77);
        EXPECT_EQ(s.Particles[0].x, 400 + k.dx + RandomBelow(5)) << int(k.phase) << " " << k.drift;
        EXPECT_EQ(s.Particles[0].y, 124);
        s.Particles[0] = WeatherParticle{400, 100, 3};
        DrawParticles(surface, 0, k.drift);  // not moving: drawn where they are
        EXPECT_EQ(s.Particles[0].x, 400);
    }
    // Past row 591 a particle starts again above the screen.
    s.Phase = kPhaseStart;
    s.SceneFlags.Reset();
    s.Particles[0] = WeatherParticle{400, 583, 1};
    DrawParticles(surface, 1, 0);
    EXPECT_EQ(s.Particles[0].y, 591);
    RandomSeed(5);
    DrawParticles(surface, 1, 0);
    RandomSeed(5);
    RandomBelow(5);
    const int16_t x = int16_t(int32_t(RandomBelow(1200)) - 200), y = int16_t(int32_t(RandomBelow(8)) - 8);
    EXPECT_EQ(s.Particles[0].x, x);
    EXPECT_EQ(s.Particles[0].y, y);
    EXPECT_LT(s.Particles[0].y, 0);
    s.ParticleCount = 0;
    c = saved;
}

// ---- Scenes of the world ---------------------------------------------------------------------

// Every channel action with its virtual time: the action, the channel, the sound and the volume.
std::string ChannelAction(const char* name, int64_t argument)
{
    char line[96];
    std::snprintf(line, sizeof line, "%-17s ch %lld snd %3lld v %3lld", name, (long long)(argument / 1000000),
                  (long long)(argument / 1000 % 1000), (long long)(argument % 1000));
    return line;
}
std::vector<std::string>* g_channelLog = nullptr;
void LogChannel(const char* name, int64_t argument)
{
    RecordRaceProbeCall(name, argument);
    if (g_channelLog) g_channelLog->push_back(std::to_string(hl::Now()) + " " + ChannelAction(name, argument));
}

class RaceShow : public RaceViewTest {
protected:
    // The main race of a Sunday of May: a central top race.
    static uint16_t TopRace() { return MakeOpenRaceCode(kRaceKindKanto, 5, 1, 1, 9); }

    // The show of ShowRaceScreen up to the race's end, without the lap or the photo finish.
    static void RunToTheFinish(Surface& surface)
    {
        RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
        PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
        ShowRaceToTheFinish(surface);
    }
    // Whether the window shows the bottom panel's course map: its drawn pixels (not the key
    // colours) at (514, 430), but for the few the track marker may cover.
    static bool CourseMapShown()
    {
        const uint8_t* scenery = g_RaceGraphics.Scenery;
        if (!scenery) return false;
        const auto* map = reinterpret_cast<const uint16_t*>(scenery + SceneryLayout::kCourseMap);
        const plat::PixelView front = hl::FrontBuffer();
        uint32_t drawn = 0, shown = 0;
        for (int32_t y = 0; y < kCourseMapHeight; ++y)
            for (int32_t x = 0; x < kCourseMapWidth; ++x) {
                const uint16_t v = map[y * kCourseMapWidth + x];
                if (v == 0 || v == 0x03E0 || v == 0x7C1F) continue;
                ++drawn;
                shown += front.top[(430 + y) * front.stride + 514 + x] == v;
            }
        return drawn > 1000 && shown + 64 >= drawn;
    }
};

// From the gate's walk-up through the moment the field stands still in the gate to the start,
// every frame shows the bottom panel with its course map.
TEST_F(RaceShow, TheBottomPanelStaysWhileTheFieldStandsInTheGate)
{
    ASSERT_GE(SetUpRace(PickRace(), 1, 10), 8u);
    const RaceScene& s = g_RaceScene;
    uint32_t gateFrames = 0, stillFrames = 0, gateMaps = 0, stillMaps = 0;
    RunWithHook(
        [] {
            Surface surface;
            surface.InitOnScreen(0, 0, 800, 600);
            RunToTheFinish(surface);
            ReleaseRaceScene();
        },
        [&] {
            if (s.Phase != kPhaseStart || !s.Commentary || !s.SceneFlags.Has(kRunnerSpritesLoaded) || g_LoaderThread.Handle.joinable()) return;
            if (s.Camera > kGateCamera) return;  // the introduction pages
            const bool still = s.LastRunnerDistance() >= 0 && s.Commentary->IsDone(kDoneAllInGate) && s.Commentary->Window.IsIdle();
            const bool map = CourseMapShown();
            (still ? stillFrames : gateFrames) += 1;
            (still ? stillMaps : gateMaps) += map;
            if (still && stillFrames == 4) SavePng("gate_still");
        });
    EXPECT_GT(gateFrames, 20u);
    EXPECT_EQ(gateMaps, gateFrames);
    EXPECT_GT(stillFrames, 10u);  // 800 ms of 33 ms passes
    EXPECT_EQ(stillMaps, stillFrames);
}

// Each particle is drawn as the 8 x 8 particle picture of the built sprite sheet for its drift
// (rain) or for its drift + 3 (snow), through the sheet's colour table, and nothing else.
TEST_F(RaceShow, RainAndSnowAreTheSpriteSheetsParticlePictures)
{
    GraphicsBuffers buffers;
    PackedArchive archive;
    ASSERT_TRUE(archive.bOpen("FRLDATAC.FRL"));
    uint8_t* sheet = buffers.scenery.data() + SceneryLayout::kSpriteSheet;
    ASSERT_EQ(archive.ReadEntry(568, sheet), GraphicsRoleBytes(kRoleSpriteSheet));
    archive.Close();
    const uint16_t* table = reinterpret_cast<const uint16_t*>(sheet + kSheetPixels);

    RaceConditions& c = RaceDescriptor::conditions;
    RaceScene& s = g_RaceScene;
    const RaceConditions savedConditions = c;
    s.Phase = kPhaseStart;
    s.SceneFlags.Reset();
    s.ParticleCount = 1;
    Surface surface;
    surface.CreateOwnDib(64, 64, 1);
    for (uint32_t weather : {kWeatherRain, kWeatherSnow})
        for (int drift = 0; drift < 3; ++drift) {
            SCOPED_TRACE(testing::Message() << "weather " << weather << " drift " << drift);
            c.Weather = uint8_t(weather);
            surface.ClearRect(0, 0, 64, 64);
            s.Particles[0] = WeatherParticle{20, 24, 1};
            DrawParticles(surface, 0, drift);
            const uint8_t* picture = sheet + SheetPictureOffset(kSheetParticles + uint32_t(drift) + (weather == kWeatherSnow ? 3 : 0));
            uint32_t drawn = 0;
            for (int32_t y = 0; y < 64; ++y)
                for (int32_t x = 0; x < 64; ++x) {
                    const bool inside = x >= 20 && x < 28 && y >= 24 && y < 32;
                    const uint8_t index = inside ? picture[(y - 24) * 8 + (x - 20)] : 0;
                    const uint16_t expected = index ? table[index] : 0;
                    uint16_t shown = 0;
                    std::memcpy(&shown, surface.PixelAddress(x, y), 2);
                    ASSERT_EQ(shown, expected) << x << "," << y;
                    drawn += expected != 0;
                }
            EXPECT_GE(drawn, 4u);  // a streak or a flake, not an empty picture
        }
    surface.ReleaseOwnDib();
    s.ParticleCount = 0;
    c = savedConditions;
}

TEST_F(RaceShow, TheTitleCardAndThePagesOnTheVirtualClock)
{
    ASSERT_GE(SetUpRace(PickRace(), 1, 12), 10u);
    RaceConditions& c = RaceDescriptor::conditions;
    c.Weather = 0;  // the pages are drawn once each
    // Line 1 with the race number at a central game race, without abroad.
    RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
    PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
    char line1[96], line2[96];
    TitleCardLines(line1, line2);
    EXPECT_NE(std::strstr(line1, "Ｒ"), nullptr) << line1;
    EXPECT_NE(std::strstr(line2, "ｍ"), nullptr) << line2;
    std::vector<std::pair<uint32_t, int>> presents;
    uint32_t t0 = 0;
    bool page1 = false, page2 = false;
    RunWithHook(
        [&] {
            ShowRaceTitleCard();
            SavePng("title_card");
            Surface surface;
            surface.InitOnScreen(0, 0, 800, 600);
            SetRacePhase(kPhaseStart);
            t0 = plat::GetTickCount();
            ShowRaceIntroPages(surface);
        },
        [&] {
            if (!t0) return;
            const uint32_t t = plat::GetTickCount() - t0;
            if (!page1 && t > 1000) page1 = true, SavePng("intro_page_1");
            if (!page2 && t > 4000) page2 = true, SavePng("intro_page_2");
            if (presents.empty() || presents.back().second != hl::PresentCount()) presents.push_back({t, hl::PresentCount()});
        });
    // Page 1 at once, page 2 from 3 s; the end after 6 s once the fanfare is over.
    ASSERT_GE(presents.size(), 2u);
    EXPECT_TRUE(std::any_of(presents.begin(), presents.end(), [](auto p) { return p.first >= 3000 && p.first < 3100; }));
    EXPECT_FALSE(std::any_of(presents.begin(), presents.end(), [](auto p) { return p.first > 100 && p.first < 3000; }));
    EXPECT_GE(plat::GetTickCount() - t0, 6000u);
    ReleaseRaceScene();

    // The title name: a name that fits none of the first three fonts gives the short name.
    PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
    TitleFit fit;
    const char* name = TitleCardName(fit);
    const TitleFit own = FitTitleFont(g_GameRaceDescriptor.GetName());
    EXPECT_EQ(name == c.Name, own.index > 2);
    ReleaseRaceScene();
}

// A big race's title card is its film: the graphics load while it plays, so the card ends with
// the film instead of leaving its frame black for the rest of three seconds.
TEST_F(RaceShow, ABigRacesCardEndsWithItsFilm)
{
    ASSERT_GE(SetUpRace(TopRace()), 8u);
    ASSERT_LT(GetBigRaceIndex(RaceDescriptor::conditions.RaceIndex), 43u);
    RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
    PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
    uint32_t filmStart = 0, filmEnd = 0;
    RunWithHook([] { ShowRaceTitleCard(); },
                [&] {
                    if (!g_MoviePlayer.playing) return;
                    if (!filmStart) filmStart = plat::GetTickCount();
                    filmEnd = plat::GetTickCount();
                });
    const uint32_t cardEnd = plat::GetTickCount();
    ASSERT_NE(filmStart, 0u);
    EXPECT_GE(filmEnd - filmStart, 3000u);  // the film outlasts the card's minimum
    EXPECT_LT(cardEnd - filmEnd, 200u);
    EXPECT_TRUE(g_RaceScene.SceneFlags.Has(kSceneryLoaded));
    JoinLoaderThread();
    ReleaseRaceScene();
}

TEST_F(RaceShow, ThePhotoFinishReplaysAndFreezesOnTheLine)
{
    ASSERT_GE(SetUpRace(PickRace(), 1, 10), 10u);
    hl::Play(hl::Script().MoveTo(4, 4));
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "watched");
        g_raceProbeCalls.clear();
        uint32_t winnerFrameAtStill = 99, stills = 0;
        uint16_t centre = 0, white = 0, between = 0;
        bool pressed = false;
        RunWithHook(
            [&] {
                Surface surface;
                RunToTheFinish(surface);
                ShowPhotoFinish(surface);
            },
            [&] {
                const RaceScene& s = g_RaceScene;
                if (skip && !pressed && s.SceneFlags.Has(kPhotoFinish) && s.LoopCount == 0 && s.Clock > s.Engine.RaceLength - 95) {
                    hl::Play(hl::Script().Press(4, 4, 2).Wait(100).Release(4, 4, 2));
                    pressed = true;
                }
            },
            [&] {
                if (!g_RaceScene.SceneFlags.Has(kPhotoFinish)) return;
                ++stills;
                winnerFrameAtStill = g_RaceScene.Runners[g_RaceOutcome.OutcomeOrder[0]].Frame;
                const plat::PixelView v = hl::FrontBuffer();
                centre = v.top[300 * v.stride + 400];
                white = v.top[300 * v.stride + 380];
                between = v.top[300 * v.stride + 390];
                SavePng("photo_finish_still");
            });
        const std::vector<int64_t> once = CallsOf("PlayOnce");
        const int64_t result = SoundCallArgument(3, 138, GetCrowdBase(g_GameRaceDescriptor));
        if (skip) {
            EXPECT_TRUE(pressed);
            EXPECT_EQ(stills, 0u);
            EXPECT_EQ(std::count(once.begin(), once.end(), result), 0);
        } else {
            EXPECT_EQ(stills, 1u);
            EXPECT_EQ(winnerFrameAtStill, 1u);
            EXPECT_EQ(centre, 0x6AE6);
            EXPECT_EQ(white, 0x7FFF);
            EXPECT_NE(between, 0x7FFF);
            EXPECT_EQ(std::count(once.begin(), once.end(), result), 1);
        }
        ReleaseRaceScene();
    }
}

TEST_F(RaceShow, TheHoverLabelNamesTheRunnerUnderTheMouseAndIsRedrawnOnlyForAnother)
{
    ASSERT_GE(SetUpRace(PickRace(), 1, 8), 8u);
    uint32_t labelled = 0, redrawn = 0, below = 0;
    uint8_t last = kNoRunner;
    RunWithHook(
        [&] {
            Surface surface;
            RunToTheFinish(surface);
            RaceScene& s = g_RaceScene;
            // Over each runner of the straight in turn, twice; then below the screen.
            for (uint32_t k = 0; k < s.RunnerCount(); ++k) {
                const RaceRunnerSprite& r = s.Runners[s.DrawOrder[k]];
                if (!r.LastBody) continue;
                for (int twice = 0; twice < 2; ++twice) {
                    // A pixel of the body that is drawn.
                    Point p(-1, -1);
                    for (int32_t y = 0; y < r.BodyRect.h && p.x < 0; ++y)
                        for (int32_t x = 0; x < r.BodyRect.w && p.x < 0; ++x)
                            if (HitTest(r, s.Phase, Point(r.BodyRect.x + x, r.BodyRect.y + y)) &&
                                RunnerAtPoint(Point(r.BodyRect.x + x, r.BodyRect.y + y)) == s.DrawOrder[k])
                                p = Point(r.BodyRect.x + x, r.BodyRect.y + y);
                    if (p.x < 0) continue;
                    hl::Play(hl::Script().MoveTo(p.x, p.y));
                    for (int i = 0; i < 5; ++i) plat::WakeAt(plat::GetTickCount() + 5), IsRightButtonDown();
                    const uint64_t before = s.HoverRunner;
                    UpdateHoverLabel(surface);
                    if (s.HoverRunner != kNoRunner) ++labelled;
                    if (s.HoverRunner != before) ++redrawn;
                    last = s.HoverRunner;
                }
            }
            if (last != kNoRunner) SavePng("hover_label");
            s.MousePoint = Point(0, 700);
            if (RunnerAtPoint(Point(10, 600)) == kNoRunner) ++below;
        },
        nullptr);
    EXPECT_GT(labelled, 0u);
    EXPECT_EQ(redrawn * 2, labelled);  // the second look at the same runner draws nothing new
    EXPECT_EQ(below, 1u);
    ReleaseRaceScene();
}

TEST_F(RaceShow, DecliningTheParadeLeavesTheWalkingSpritesToTheRace)
{
    ASSERT_GE(SetUpRace(TopRace()), 8u);
    ASSERT_TRUE(g_GameRaceDescriptor.IsTopGrade() && !g_GameRaceDescriptor.IsNotCentral());
    bool parade = false;
    RunWithHook([] { RunRace(g_GameRaceDescriptor, g_GameRunnerField); },
                [&] { parade = parade || g_RaceScene.Phase == kPhaseParade; });
    EXPECT_FALSE(parade);
    const std::vector<int64_t> events = CallsOf("RaceCommentary::OnRaceEvent");
    EXPECT_EQ(std::count(events.begin(), events.end(), 45), 0);
    EXPECT_EQ(CallsOf("FadeOutChannel").front(), SoundCallArgument(0, 0, 3));  // the race's own pages followed
}

TEST_F(RaceShow, TheParadeLeadsThePoniesAndEachRunnerOnWithItsNameAndJockey)
{
    const uint32_t n = SetUpRace(TopRace());
    ASSERT_GE(n, 8u);
    boxKey = plat::vk::Return;
    RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
    PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
    const RaceScene& s = g_RaceScene;
    std::vector<std::pair<int32_t, int32_t>> ponies;
    bool openingSaved = false, runnerSaved = false, openingMap = false, runnerMap = false;
    RunWithHook([] { RunRaceParade(); },
                [&] {
                    if (s.Phase != kPhaseParade || !s.Commentary) return;
                    if (ponies.empty() && s.Runners[0].RunnerIndex == 18 && s.Runners[4].RunnerIndex == 18)
                        for (uint32_t i = 0; i < 5; ++i) ponies.push_back({s.Runners[i].DisplayDistance, s.Runners[i].Lane});
                    if (!openingSaved && s.Runners[0].RunnerIndex == 18 && s.Runners[0].DisplayDistance >= 185)
                        openingSaved = true, openingMap = CourseMapShown(), SavePng("parade_opening");
                    if (!runnerSaved && s.Runners[0].RunnerIndex == 0 && s.Runners[0].ParadeSpeed && s.LoopCount >= 2)
                        runnerSaved = true, runnerMap = CourseMapShown(), SavePng("parade_runner");
                });
    // The bottom panel shows the course map all through the parade.
    EXPECT_TRUE(openingMap);
    EXPECT_TRUE(runnerMap);
    EXPECT_FALSE(s.SceneFlags.Has(kSceneryLoaded));  // the race's own scenery is the loader's
    // The ponies' places as they started (one walk step of 5 at most taken).
    ASSERT_EQ(ponies.size(), 5u);
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_LE(ponies[i].first - kLeadPonyPlaces[i].distance, 5) << i;
        EXPECT_GE(ponies[i].first - kLeadPonyPlaces[i].distance, 0) << i;
        EXPECT_EQ(ponies[i].second, kLeadPonyPlaces[i].lane) << i;
    }
    EXPECT_TRUE(openingSaved && runnerSaved);
    // The commentary's events of the parade in their order: the opening, each runner's two, the close.
    std::vector<int64_t> events = CallsOf("RaceCommentary::OnRaceEvent"), expected{45, 46};
    for (uint32_t i = 0; i < n; ++i) expected.push_back(48 + i), expected.push_back(66 + i);
    expected.push_back(47);
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(s.SceneFlags.Has(kParadeSpritesReady));
    EXPECT_NE(g_RaceGraphics.Sprites, nullptr);  // kept for the race
    EXPECT_EQ(CallsOf("FadeOutAllSounds").size(), 1u);
    ReleaseRaceScene();
}

TEST_F(RaceShow, ARightClickMovesTheParadeToTheNextRunnerAndOnTheLastEndsIt)
{
    const uint32_t n = SetUpRace(TopRace());
    ASSERT_GE(n, 8u);
    RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
    PrepareRaceScene(g_GameRaceDescriptor, g_GameRunnerField);
    // The runners' introductions never end by themselves: the commentary is kept busy.
    const RaceScene& s = g_RaceScene;
    std::vector<int32_t> firstDistance(kMaxRunners, INT32_MIN);
    uint32_t presses = 0;
    RunWithHook(
        [] {
            BeginParade();
            PackedArchive archive;
            ASSERT_TRUE(OpenRaceGraphicsArchive(archive));
            BuildRaceScenery(archive);
            BuildWalkingSprites(archive, 1);
            archive.Close();
            SetRacePhase(kPhaseParade);
            Surface surface;
            surface.InitOnScreen(0, 0, 800, 600);
            ShowParadeRunners(surface);
            EndParade();
        },
        [&] {
            if (s.Phase != kPhaseParade || !s.Commentary) return;
            s.Commentary->Window.Length = 1000;  // always talking
            for (uint32_t i = 0; i < n; ++i)
                if (s.Runners[i].ParadeSpeed && firstDistance[i] == INT32_MIN && s.Runners[i].Lane == 120) {
                    firstDistance[i] = s.Runners[i].DisplayDistance;
                    hl::Play(hl::Script().Wait(200).Press(4, 4, 2).Wait(60).Release(4, 4, 2));
                    ++presses;
                }
        });
    EXPECT_EQ(presses, n);  // every runner came on, each after a click on the one before
    const std::vector<int64_t> events = CallsOf("RaceCommentary::OnRaceEvent");
    EXPECT_EQ(std::count(events.begin(), events.end(), 47), 0);  // the last click ended it
    ReleaseRaceScene();
}

TEST_F(RaceShow, TheWinnersLapOnlyForThePlayersWinInACentralTopGameRace)
{
    ASSERT_GE(SetUpRace(TopRace()), 8u);
    bool lapSeen = false, lapSaved = false;
    uint32_t lapStart = 0, lapEnd = 0;
    RunWithHook(
        [&] {
            Surface surface;
            RunToTheFinish(surface);
            // Not the player's: no lap.
            ShowWinnersLap();
            EXPECT_NE(g_RaceScene.Phase, kPhaseWinnersLap);
            RunnerCard& card = RunnerField::data.Cards[g_RaceOutcome.OutcomeOrder[0]];
            card.RunnerFlags |= kIsPlayerRunner;
            RaceConditions& c = RaceDescriptor::conditions;
            c.Mode = kRaceModeHall;
            EXPECT_FALSE(IsWinnersLapDue());
            c.Mode = kRaceModeGame;
            EXPECT_TRUE(IsWinnersLapDue());
            lapStart = plat::GetTickCount();
            ShowWinnersLap();
            lapEnd = plat::GetTickCount();
            card.RunnerFlags &= uint8_t(~kIsPlayerRunner);
        },
        [&] {
            const RaceScene& s = g_RaceScene;
            if (s.Phase != kPhaseWinnersLap) return;
            lapSeen = true;
            if (!lapSaved && s.LoopCount == 20) lapSaved = true, SavePng("winners_lap");
        });
    EXPECT_TRUE(lapSeen && lapSaved);
    // The lap takes 1.5 s galloping and 1.5 s cantering out at least; the commentary is sent its
    // event once.
    EXPECT_GE(lapEnd - lapStart, 3000u);
    const std::vector<int64_t> events = CallsOf("RaceCommentary::OnRaceEvent");
    EXPECT_EQ(std::count(events.begin(), events.end(), 91), 1);
    ReleaseRaceScene();

    // A right click ends the lap at once; the sound still fades.
    ASSERT_GE(SetUpRace(TopRace()), 8u);
    g_raceProbeCalls.clear();
    uint32_t clickAt = 0, endAt = 0;
    RunWithHook(
        [&] {
            Surface surface;
            RunToTheFinish(surface);
            RunnerField::data.Cards[g_RaceOutcome.OutcomeOrder[0]].RunnerFlags |= kIsPlayerRunner;
            g_raceProbeCalls.clear();
            ShowWinnersLap();
            endAt = plat::GetTickCount();
            RunnerField::data.Cards[g_RaceOutcome.OutcomeOrder[0]].RunnerFlags &= uint8_t(~kIsPlayerRunner);
        },
        [&] {
            if (g_RaceScene.Phase == kPhaseWinnersLap && g_RaceScene.LoopCount == 6 && !clickAt) {
                clickAt = plat::GetTickCount();
                hl::Play(hl::Script().Press(4, 4, 2).Wait(40).Release(4, 4, 2));
            }
        });
    ASSERT_NE(clickAt, 0u);
    EXPECT_LT(endAt - clickAt, 1000u);
    EXPECT_EQ(CallsOf("FadeOutAllSounds"), std::vector<int64_t>{3});
    ReleaseRaceScene();
}

// The channel log of a whole watched top race against its golden: what each moment of the show
// plays, on which channel, at what volume.
TEST_F(RaceShow, TheChannelLogOfAWholeWatchedTopRace)
{
    ASSERT_GE(SetUpRace(TopRace()), 8u);
    RaceDescriptor::conditions.Weather = kWeatherRain;  // the rain's channel too
    RaceDescriptor::conditions.Going = 2;
    boxKey = plat::vk::Return;
    hl::Play(hl::Script().MoveTo(4, 4));
    std::vector<std::string> log;
    g_channelLog = &log;
    SetSoundCallProbe(LogChannel);
    RunWithHook([] { RunRace(g_GameRaceDescriptor, g_GameRunnerField); }, nullptr);
    g_channelLog = nullptr;
    // The times go to the test output; the golden holds the actions in their order, since the
    // question's and the loader's waits shift the clock a little from run to run.
    std::string text, timed;
    for (const std::string& line : log) {
        timed += line + "\n";
        text += line.substr(line.find(' ') + 1) + "\n";
    }
    std::ofstream(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/race/channel_log.txt", std::ios::binary) << timed;
    std::ofstream(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/race/channel_actions.txt", std::ios::binary) << text;
    std::ifstream in(std::string(FURLONGA_RACE_VIEW_GOLDENS) + "/channel_actions.txt", std::ios::binary);
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(text, golden.str()) << "the actions as played are test-output/race/channel_actions.txt";
    // The table's moments in order: the parade's music and crowd, the fanfare, the rain, the
    // crowd at the gate, the gates, the roar, the walking then galloping hooves, the end's fade.
    auto at = [&](const std::string& what) {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].find(what) != std::string::npos) return i;
        return log.size();
    };
    const size_t paradeCrowd = at(ChannelAction("PlayLooping", SoundCallArgument(3, 127, 0))),
                 rain = at(ChannelAction("PlayLooping", SoundCallArgument(4, 132, 2))),
                 gate = at(ChannelAction("PlayLooping", SoundCallArgument(3, 127, 12))),
                 gates = at(ChannelAction("PlayOnce", SoundCallArgument(5, 131, 75))),
                 roar = at(ChannelAction("PlayOnce", SoundCallArgument(6, 138, 80))), walk = at("PlayLooping       ch 1"),
                 gallop = at("PlayLooping       ch 2");
    EXPECT_LT(paradeCrowd, rain);
    EXPECT_LT(rain, gate);
    EXPECT_LT(gate, gates);
    EXPECT_LT(gates, roar);
    EXPECT_LT(roar, log.size());
    EXPECT_LT(walk, gallop);
    EXPECT_LT(gallop, log.size());
}

}  // namespace
