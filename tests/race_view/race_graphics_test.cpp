// The race graphics' rules: the silks recolouring of both ramps, the colour tables, the composing
// of pieces, the course kinds and the pole entries; and the builders over a small fixture archive
// whose pictures are plain in a colour naming their entry: one decoding for each pace variant and
// coat group, a stop at every test point, the parade's sprites kept, the alternate scenery's going
// and left panel, the lead pony; and the work pool still giving the sprite buffer after a week.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "database/world_tables.h"
#include "framework/memory_block.h"
#include "management/owner_colours.h"
#include "platform/headless/headless.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_graphics_support.h"
#include "race_graphics_writer.h"
#include "race_view/loader_thread.h"
#include "race_view/race_graphics_entries.h"
#include "race_view/race_scene.h"
#include "race_week/bracket_colours.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"

namespace hl = plat::headless;

namespace {

using S = SceneryLayout;
using P = SpriteLayout;

// ---- Recolouring and tables ----

TEST(RaceGraphicsRecolouring, TheNineStepRangesTakeTheirSlotsRamps)
{
    const struct {
        uint32_t a, b, bracket;
        uint8_t aBase, bBase, cBase;
    } cases[] = {
        {2, 12, 7, 28, 19, 73},   // red, black (slot 1), pink
        {0, 1, 0, 10, 73, 10},    // colour 1 is slot 7
        {5, 9, 3, 82, 118, 37},   // slots 9 and 13
        {13, 99, 20, 10, 10, 10}, // 13 and above, and a bracket past the slots, as slot 0
        {10, 7, 13, 64, 100, 118},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        uint8_t px[] = {0, 1, 183, 184, 188, 192, 193, 197, 201, 202, 210, 211, 255};
        RecolourNineStep(px, sizeof px, c.a, c.b, c.bracket);
        const uint8_t expect[] = {0, 1, 183, c.bBase, uint8_t(c.bBase + 4), uint8_t(c.bBase + 8), c.aBase, uint8_t(c.aBase + 4),
                                  uint8_t(c.aBase + 8), c.cBase, uint8_t(c.cBase + 8), 211, 255};
        EXPECT_TRUE(std::equal(px, px + sizeof px, expect));
    }
}

TEST(RaceGraphicsRecolouring, TheSixStepRangesTakeTheirSlotsRamps)
{
    const struct {
        uint32_t a, b, bracket;
        uint8_t aBase, bBase, cBase;
    } cases[] = {{2, 12, 7, 13, 7, 43}, {7, 0, 1, 161, 1, 7}, {14, 13, 99, 1, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a);
        uint8_t px[] = {0, 116, 117, 122, 123, 128, 129, 134, 135};
        RecolourSixStep(px, sizeof px, c.a, c.b, c.bracket);
        const uint8_t expect[] = {0, 116, c.bBase, uint8_t(c.bBase + 5), c.aBase, uint8_t(c.aBase + 5), c.cBase, uint8_t(c.cBase + 5), 135};
        EXPECT_TRUE(std::equal(px, px + sizeof px, expect));
    }
}

TEST(RaceGraphicsRecolouring, TheSlotsAreTheBracketsThenTheRestOfTheSilksPalette)
{
    for (uint32_t slot = 0; slot < 8; ++slot) EXPECT_EQ(GetColourSlotColour(slot), GetBracketColour(slot)) << slot;
    // A silks colour looks on the track as in the owner's picture where it has a slot of its own.
    for (uint32_t colour : {5u, 7u, 8u, 9u, 10u, 11u}) EXPECT_EQ(GetColourSlotColour(SilksColourSlot(colour)), GetSilksPaletteColour(colour)) << colour;
    // The tables: index 0 transparent, every ramp step drawable and the ramps brightening.
    for (const uint16_t* table : {GetRiderColourTable(), GetSmallRiderColourTable(), GetGearColourTable(), GetMarkingColourTable(),
                                  GetCoatColourTable(0), GetCoatColourTable(4)}) {
        EXPECT_EQ(table[0], 0);
        for (uint32_t i = 1; i < 256; ++i) EXPECT_TRUE(table[i] != 0x03E0 && table[i] != 0x7C1F) << i;
    }
    auto luma = [](uint16_t c) { return (c >> 10 & 31) * 3 + (c >> 5 & 31) * 6 + (c & 31); };
    for (uint32_t slot = 0; slot < 14; ++slot) {
        const uint16_t* t = GetRiderColourTable();
        EXPECT_LT(luma(t[kNineStepBase[slot]]), luma(t[kNineStepBase[slot] + 8])) << slot;
        EXPECT_NE(t[kNineStepBase[slot] + 4], 0) << slot;
        EXPECT_NE(GetSmallRiderColourTable()[kSixStepBase[slot] + 5], 0) << slot;
    }
    for (uint32_t gear = 0; gear < 8; ++gear) EXPECT_NE(GetGearColourTable()[kGearStepBase[gear] + 7], 0) << gear;
}

TEST(RaceGraphicsComposing, PiecesLandOnTheirFramesInPlaceAndCutAtTheEdges)
{
    // Two frames of 4 x 3 and two pieces of 2 x 2, at (3, 2): each piece's index 0 left, the part
    // past the frames' edges cut.
    uint8_t frames8[2 * 12] = {};
    const uint8_t pieces[2 * 4] = {5, 0, 6, 7, 0, 9, 10, 0};
    ComposeFrames(4, 3, 2, frames8, 3, 2, 2, 2, pieces, ColourRamp{}, nullptr);
    EXPECT_EQ(frames8[11], 5);
    EXPECT_EQ(frames8[12 + 11], 0);
    EXPECT_EQ(std::count(frames8, frames8 + 24, 0), 23);
    // Along a ramp and through a table onto 16-bit frames.
    uint16_t table[256] = {};
    for (uint32_t i = 0; i < 256; ++i) table[i] = uint16_t(0x4000 + i);
    uint8_t frames16[2 * 2 * 2 * 2] = {};
    const uint8_t ramped[2 * 4] = {110, 0, 3, 116, 0, 0, 0, 109};
    ComposeFrames(2, 2, 2, frames16, 0, 0, 2, 2, ramped, ColourRamp{kGearSource, kGearSteps, 200}, table);
    auto word = [&](uint32_t k) { return uint16_t(frames16[2 * k] | frames16[2 * k + 1] << 8); };
    EXPECT_EQ(word(0), 0x4000 + 201);
    EXPECT_EQ(word(1), 0);
    EXPECT_EQ(word(2), 0x4000 + 3);  // outside the ramp's range: as it is
    EXPECT_EQ(word(3), 0x4000 + 207);
    EXPECT_EQ(word(7), 0x4000 + 200);
}

// ---- Entries ----

TEST(RaceGraphicsEntries, TheCourseKindOfEachTrackAndSurface)
{
    const struct {
        uint32_t track, surface, flags, kind;
    } cases[] = {
        {4, 0, 0, 0},   {4, 1, 0, 1},   {5, 1, 0, 3},   {0, 0, 0, 4},    {8, 1, 0, 7},    {2, 0, 0, 8},   {6, 1, 0, 9},
        {7, 0, 0, 8},   {9, 1, 0, 9},   {1, 0, 0, 10},  {3, 1, 0, 13},   {29, 1, 0, 22},  {50, 0, 0, 23}, {10, 0, 0, 18},
        {28, 1, 0, 19}, {30, 0, 2, 20}, {49, 0, 0, 21}, {51, 1, 0, 14},  {66, 1, 128, 15}, {55, 1, 2, 16}, {60, 1, 130, 17},
        {67, 0, 0, 0},  {200, 1, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GetCourseKind(c.track, c.surface, c.flags), c.kind) << c.track << " " << c.surface;
}

TEST(RaceGraphicsEntries, ThePolesOfEachTrackAndSurface)
{
    const struct {
        uint32_t track, surface, finish, distance;
    } cases[] = {
        {0, 0, 438, 427}, {0, 1, 439, 430}, {1, 1, 449, 430}, {2, 1, 453, 433}, {3, 1, 443, 431}, {4, 1, 435, 433},
        {5, 1, 437, 432}, {6, 1, 445, 432}, {7, 1, 451, 430}, {8, 1, 441, 431}, {9, 1, 447, 431}, {10, 1, 482, 428},
        {28, 0, 490, 428}, {29, 0, 495, 429}, {50, 1, 474, 429}, {51, 1, 454, 427}, {66, 1, 493, 427}, {67, 1, 438, 427},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFinishPoleEntry(c.track, c.surface), c.finish) << c.track;
        EXPECT_EQ(GetDistancePoleEntry(c.track, c.surface), c.distance) << c.track;
    }
    EXPECT_EQ(GetCourseMapEntry(0), 501u);
    EXPECT_EQ(GetCourseMapEntry(66), 511u);
    EXPECT_EQ(GetCourseMapEntry(90), 501u);
}

// The alternate scenery takes going 0 and its own pictures of the ground, of the race's surface:
// its left panel and the near part of its bend on either surface, and at track 50, whose races
// run on both, the middle part too.
TEST(RaceGraphicsEntries, TheAlternateSceneryTakesGoingZeroAndItsOwnPanel)
{
    const struct {
        GraphicsConditions c;
        uint32_t panel, startTile, straightTile, stripSurface, near, middle;
    } cases[] = {
        {{53, 1, 2, 0}, 203, 216, 236, 280, 316 + 2, 356 + 2},
        {{53, 1, 3, kGraphicsSpecialFlag}, 204, 217, 237, 278, kAlternateDirtNear, 373},
        {{4, 0, 3, 0}, 200, 216, 233, 277, 319 + 2, 323 + 2},
        {{4, 0, 3, kGraphicsSpecialFlag}, kAlternateTurfPanel, 214, 231, 275, 322, 323},
        {{50, 0, 1, kGraphicsSpecialFlag | kGraphicsMirrorFlag}, kAlternateTurfPanel, 217, 237, 275, 312, 371},
        {{50, 1, 2, kGraphicsSpecialFlag | kGraphicsMirrorFlag}, 204, 217, 237, 278, kAlternateDirtNearMirrored,
         kAlternateDirtMiddle},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.c.track);
        EXPECT_EQ(ChooseSceneryEntries(c.c).leftPanel.entry, c.panel);
        EXPECT_EQ(ChooseSceneryEntries(c.c).startTile.entry, c.startTile);
        EXPECT_EQ(ChooseSceneryEntries(c.c).straightTile.entry, c.straightTile);
        EXPECT_EQ(ChooseStripEntries(c.c).surface.entry, c.stripSurface);
        EXPECT_EQ(ChooseTurnViewEntries(c.c).nearPart.entry, c.near);
        EXPECT_EQ(ChooseTurnViewEntries(c.c).middlePart.entry, c.middle);
    }
}

// ---- The builders over the fixture archive ----

std::vector<std::pair<uint32_t, uint32_t>> g_reads;
void RecordRead(uint32_t entry, uint32_t role) { g_reads.emplace_back(entry, role); }
std::vector<uint32_t> g_graphicsPoints;
uint32_t g_graphicsStopAt = 0xFFFFFFFFu;
void RecordPoint(uint32_t point)
{
    g_graphicsPoints.push_back(point);
    if (point == g_graphicsStopAt) RequestLoaderStop();
}

std::set<uint32_t> ReadLoadedEntries(uint32_t first, uint32_t last)
{
    std::set<uint32_t> out;
    for (const auto& [entry, role] : g_reads)
        if (entry >= first && entry <= last) out.insert(entry);
    return out;
}
uint32_t CountReads(uint32_t entry)
{
    return uint32_t(std::count_if(g_reads.begin(), g_reads.end(), [&](const auto& r) { return r.first == entry; }));
}

class RaceGraphicsBuilders : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = FreshTestFolder("race_graphics");
        archive::WriteWholeFile(folder_ + "/FRLDATAC.FRL", race_graphics::FixtureArchive());
        hl::Config config;
        config.programDirectory = folder_;
        StartHeadlessFramework(config);
        buffers_ = std::make_unique<GraphicsBuffers>();
        ResetLoaderThreadState();
        g_reads.clear();
        g_graphicsPoints.clear();
        g_graphicsStopAt = 0xFFFFFFFFu;
        SetGraphicsReadProbe(RecordRead);
        SetLoaderStopProbe(RecordPoint);
    }
    void TearDown() override
    {
        SetGraphicsReadProbe(nullptr);
        SetLoaderStopProbe(nullptr);
        buffers_.reset();
        ResetFramework();
    }
    // The three loading steps on this thread.
    void Load()
    {
        g_reads.clear();
        g_graphicsPoints.clear();
        ResetLoaderThreadState();
        RaceLoaderThreadMain();
    }
    static uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

    std::string folder_;
    std::unique_ptr<GraphicsBuffers> buffers_;
};

TEST_F(RaceGraphicsBuilders, RunnersOfOnePaceVariantAndCoatGroupShareOneDecoding)
{
    SetUpGraphicsRace(GraphicsCourse{4, 0, 0, false}, 18);
    for (uint32_t i = 0; i < 18; ++i) RunnerField::data.Cards[i].GearWord = 0;  // plain bodies
    Load();
    ASSERT_TRUE(g_RaceScene.SceneFlags.Has(kSceneryLoaded | kRunnerSpritesLoaded | kTurnViewLoaded));
    const bool m = g_RaceScene.SceneFlags.Has(kMirrorCourse);
    std::set<uint32_t> walking, groups;
    for (uint32_t i = 0; i < 18; ++i) {
        walking.insert(GetWalkingBodyEntry(GetPaceVariant(RunnerField::data.GateClasses[i]), RunnerField::Card(i).CoatGroup, m));
        groups.insert(RunnerField::Card(i).CoatGroup);
    }
    // Each walking set once, each coat group's galloping, straight and turn sets once.
    EXPECT_EQ(ReadLoadedEntries(0, 29), walking);
    for (uint32_t e : walking) EXPECT_EQ(CountReads(e), 1u) << e;
    EXPECT_EQ(ReadLoadedEntries(30, 49).size(), 2 * groups.size());
    for (uint32_t e : ReadLoadedEntries(30, 49)) EXPECT_EQ(CountReads(e), 1u) << e;
    EXPECT_EQ(ReadLoadedEntries(170, 179).size(), groups.size());
    // Runners that share a decoding share its frames, in their coat group's colours.
    for (uint32_t i = 0; i < 18; ++i) {
        const uint32_t group = RunnerField::Card(i).CoatGroup;
        const uint8_t* a = buffers_->sprites.data() + P::Runner(i) + P::kWalkBodies;
        EXPECT_EQ(Word(a), GetCoatColourTable(group)[1]) << i;
        for (uint32_t j = i + 1; j < 18; ++j)
            if (GetPaceVariant(RunnerField::data.GateClasses[i]) == GetPaceVariant(RunnerField::data.GateClasses[j]) &&
                group == RunnerField::Card(j).CoatGroup) {
                const uint8_t* b = buffers_->sprites.data() + P::Runner(j) + P::kWalkBodies;
                EXPECT_TRUE(std::equal(a, a + kBodyFrame16 * kWalkFrames, b)) << i << " " << j;
            }
    }
    // The scenery's 16-bit pictures in their entries' colours.
    EXPECT_EQ(Word(buffers_->scenery.data() + S::kStraightTop),
              race_graphics::FixtureColour(ChooseSceneryEntries(GraphicsConditions{4, 0, 0, m ? kGraphicsMirrorFlag : 0u}).straightTile.entry));
}

TEST_F(RaceGraphicsBuilders, AStopAtEveryTestPointReadsNothingMore)
{
    SetUpGraphicsRace(GraphicsCourse{0, 1, 2, false}, 9);
    Load();
    const std::vector<uint32_t> points = g_graphicsPoints;
    ASSERT_GT(points.size(), 25u);
    EXPECT_FALSE(g_LoaderThread.Stop.load());
    for (uint32_t p : points) {
        SCOPED_TRACE(p);
        g_graphicsStopAt = p;
        Load();
        // The stop is acknowledged; the builder and every later one read nothing after it, and
        // the later builders stop at their first test.
        EXPECT_EQ(g_LoaderThread.Done.load(), 1u);
        const size_t at = size_t(std::find(g_graphicsPoints.begin(), g_graphicsPoints.end(), p) - g_graphicsPoints.begin());
        ASSERT_LT(at, g_graphicsPoints.size());
        EXPECT_EQ(g_graphicsPoints.size(), at + 1 + (p < kStopWalkingRunner ? 3 : p < kStopGallopRunner ? 2 : p < kStopTurnViewRunner ? 1 : 0));
        std::vector<uint32_t> full(points.begin(), points.begin() + long(at) + 1);
        EXPECT_EQ(std::vector<uint32_t>(g_graphicsPoints.begin(), g_graphicsPoints.begin() + long(at) + 1), full);
        g_graphicsStopAt = 0xFFFFFFFFu;
        g_LoaderThread.Stop.store(0);
    }
}

TEST_F(RaceGraphicsBuilders, AfterTheParadeOnlyTheGallopingSetsAreBuilt)
{
    SetUpGraphicsRace(GraphicsCourse{5, 0, 1, false}, 6);
    // The parade built the walking sprites and the lead pony.
    {
        PackedArchive archive;
        ASSERT_TRUE(archive.bOpen("FRLDATAC.FRL"));
        BuildWalkingSprites(archive, 1);
    }
    const bool m = g_RaceScene.SceneFlags.Has(kMirrorCourse);
    EXPECT_EQ(CountReads(ByDirection(569, m)), 1u);
    EXPECT_EQ(Word(buffers_->sprites.data() + P::kPony), GetCoatColourTable(0)[1]);  // in the first coat table
    g_RaceScene.SceneFlags.Set(kParadeSpritesReady);
    Load();
    EXPECT_TRUE(ReadLoadedEntries(0, 29).empty());
    EXPECT_TRUE(ReadLoadedEntries(184, 187).empty());
    EXPECT_EQ(ReadLoadedEntries(50, 53).size(), 0u);
    EXPECT_FALSE(ReadLoadedEntries(30, 49).empty());
    EXPECT_FALSE(ReadLoadedEntries(188, 191).empty());
    EXPECT_TRUE(g_RaceScene.SceneFlags.Has(kRunnerSpritesLoaded | kParadeSpritesReady));
}

TEST_F(RaceGraphicsBuilders, TheAlternateSceneryUsesGoingZeroAndItsPanel)
{
    for (bool special : {false, true}) {
        SCOPED_TRACE(special);
        SetUpGraphicsRace(GraphicsCourse{53, 1, 2, special}, 5);
        Load();
        EXPECT_EQ(CountReads(204), special ? 1u : 0u);
        EXPECT_EQ(CountReads(203), special ? 0u : 1u);
        // The start tile and the straight's of going 0 on the alternate scenery's bases.
        EXPECT_EQ(CountReads(special ? 217 : 216), 1u);
        EXPECT_EQ(CountReads(special ? 237 : 236), 1u);
    }
}

TEST_F(RaceGraphicsBuilders, TheCourseMapCarriesTheTracksNameInItsBar)
{
    SetUpGraphicsRace(GraphicsCourse{4, 0, 0, false}, 5);
    Load();
    const uint8_t* map = buffers_->scenery.data() + S::kCourseMap;
    // The map's own colour (the fixture's table gives index 1 0x0101) above the bar; in the bar
    // only the name's white over cleared pixels.
    EXPECT_EQ(Word(map), 0x0101);
    uint32_t white = 0;
    for (int y = kCourseMapBarY; y < kCourseMapHeight; ++y)
        for (int x = 0; x < kCourseMapWidth; ++x) {
            const uint16_t v = Word(map + 2 * (y * kCourseMapWidth + x));
            if (v == 0x7FFF) ++white;
            else EXPECT_EQ(v, 0) << x << "," << y;
        }
    EXPECT_GT(white, 20u);
}

}  // namespace

// A played week leaves the work pool able to give the sprite buffer.
TEST(RaceGraphicsPool, TheWorkPoolStillHoldsTheSpriteBufferAfterAPlayedWeek)
{
    SimulationOptions options;
    options.weeks = 1;
    ASSERT_TRUE(Simulate(options).ran);
    void* sprites = g_WorkPool.Alloc(kSpriteBufferSize);
    EXPECT_NE(sprites, nullptr);
    g_WorkPool.Free(sprites);
    ResetFramework();
}
