// The paddock's sheets and view, the day's results board and the running-style window: the rules
// as tables; the sheets over a small archive whose reads are counted and over the built one (a
// gallery of every pose, coat, gear and marking under test-output/race_week/); the view's scroll,
// its calling horse's other pose and its sounds; the board's lines by the draw trace; the
// window's styles written by OK and kept by cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive_writer.h"
#include "database/game_state.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/world_tables.h"
#include "events/event_manager.h"
#include "framework/audio_system.h"
#include "framework/draw_trace.h"
#include "framework/packed_archive.h"
#include "framework/random.h"
#include "platform/headless/headless.h"
#include "platform/png_writer.h"
#include "race/race_descriptor.h"
#include "race/runner_field.h"
#include "race_graphics_support.h"
#include "race_graphics_writer.h"
#include "race_view/race_graphics_entries.h"
#include "race_view_fixture.h"
#include "database/race_entries.h"
#include "race_week/paddock_page.h"
#include "race_week/paddock_view.h"
#include "race_week/race_newspaper.h"
#include "screens/info/command_icons.h"
#include "support/race_fixtures.h"
#include "ui/panel.h"
#include "race_week/race_day_state.h"
#include "race_week/results_board.h"
#include "race_week/running_style_window.h"
#include "database/owners.h"
#include "framework/cursor_manager.h"
#include "support/answering.h"
#include "ui/popup_box.h"
#include "ui/message_window.h"
#include "ui/list_box.h"
#include "ui/modal_loop.h"

namespace hl = plat::headless;

namespace {

// Made at the start: the tests that take the front buffer's pictures write into it directly, and
// a share of the suite may run them before any test that made it.
const std::string kPaddockPngs = [] {
    const std::string folder = FURLONGA_TEST_OUTPUT_DIR "/race_week/";
    std::filesystem::create_directories(folder);
    return folder;
}();

bool WritePaddockPng(const std::string& name, const std::vector<uint16_t>& px, int w, int h)
{
    std::filesystem::create_directories(kPaddockPngs);
    plat::PixelView view;
    view.top = px.data();
    view.stride = w;
    view.width = w;
    view.height = h;
    return plat::WritePng(kPaddockPngs + name + ".png", view);
}

// ---- The rules ---------------------------------------------------------------------------------------

TEST(PaddockRules, PosesAndGroomsByPaddockState)
{
    // State 0 calls (pose 3), 1 walks calmly, 2 and 3 on their toes, 4 fractious.
    const uint32_t poses[5] = {3, 0, 1, 1, 2};
    for (uint32_t s = 0; s < 5; ++s) {
        EXPECT_EQ(PaddockPoseOfState(s), poses[s]) << s;
        EXPECT_EQ(GetPaddockGroomEntry(PaddockOverlayPoseOfState(s)), 594 + poses[s]) << s;
    }
    EXPECT_EQ(GroomLayoutOfPose(0).Bytes(), 31680u);
    EXPECT_EQ(GroomLayoutOfPose(3).Bytes(), 43776u);
    EXPECT_EQ(GetPaddockBodyEntry(3, 4), 593u);
    EXPECT_EQ(GetPaddockBodyEntry(0, 0), 574u);
}

TEST(PaddockRules, OddsBelowAHundredWithTenthsAboveAsWholeNumbers)
{
    const struct {
        uint32_t tenths;
        const char* text;
    } cases[] = {{10, " 1.0"}, {57, " 5.7"}, {999, "99.9"}, {1000, "100"}, {1234, "123"}, {99999, "9999"}};
    for (const auto& c : cases) {
        char out[16];
        FormatPaddockOdds(c.tenths, out);
        EXPECT_STREQ(out, c.text) << c.tenths;
    }
}

TEST(ResultsBoardRules, RowsAndTrackPictures)
{
    const int32_t rows[11] = {48, 80, 112, 144, 176, 208, 240, 272, 328, 388, 480};
    for (uint32_t r = 0; r < 11; ++r) EXPECT_EQ(ResultsBoardRowY(r), rows[r]) << r;
    const int32_t pictures[10] = {5681, 5683, 5685, 5684, 5679, 5680, 5687, 5686, 5682, 5688};
    for (uint32_t t = 0; t < 10; ++t) EXPECT_EQ(ResultsBoardTrackPicture(t), pictures[t]);
    EXPECT_EQ(ResultsBoardTrackPicture(10), 0);
}

TEST(RunningStyleRules, TheFitMarkAtItsBoundsPerStyle)
{
    // s = 203 is grade 0, 204 grade 1, 403 1, 404 2, 763 2, 764 3; each style weighs the
    // abilities its own way (front runner 3, 1, 0; stalker 1, 3, 0; closer 0, 3, 1; deep closer 0, 1, 3).
    const struct {
        uint32_t s, grade;
    } bounds[] = {{203, 0}, {204, 1}, {403, 1}, {404, 2}, {763, 2}, {764, 3}};
    for (const auto& b : bounds) {
        // One ability carries the sum, with the style that weighs it by one.
        EXPECT_EQ(RunningStyleFitGrade(0, 0, b.s, 0), b.grade) << b.s;
        EXPECT_EQ(RunningStyleFitGrade(1, b.s, 0, 0), b.grade) << b.s;
        EXPECT_EQ(RunningStyleFitGrade(2, 0, 0, b.s), b.grade) << b.s;
        EXPECT_EQ(RunningStyleFitGrade(3, 0, b.s, 0), b.grade) << b.s;
    }
    // The same jockey suits one style and not another.
    EXPECT_EQ(RunningStyleFitGrade(0, 200, 200, 0), 3u);
    EXPECT_EQ(RunningStyleFitGrade(3, 200, 200, 0), 0u);
}

TEST(RunningStyleRules, HitTestWindowHeightAndBar)
{
    uint32_t row = 9, style = 9;
    EXPECT_TRUE(RunningStyleHit(192, 40, 1, &row, &style));
    EXPECT_EQ(row, 0u);
    EXPECT_EQ(style, 0u);
    EXPECT_TRUE(RunningStyleHit(255, 80, 2, &row, &style));
    EXPECT_EQ(row, 1u);
    EXPECT_EQ(style, 3u);
    EXPECT_FALSE(RunningStyleHit(191, 40, 1, &row, &style));
    EXPECT_FALSE(RunningStyleHit(256, 40, 1, &row, &style));
    EXPECT_FALSE(RunningStyleHit(200, 64, 1, &row, &style));  // below the only row
    EXPECT_FALSE(RunningStyleHit(200, 39, 1, &row, &style));
    EXPECT_EQ(RunningStyleWindowHeight(1), 144);
    EXPECT_EQ(RunningStyleWindowHeight(0), 144);
    EXPECT_EQ(RunningStyleWindowHeight(3), 192);
    EXPECT_EQ(RunningStyleBarUnit(18), 16);
    EXPECT_EQ(RunningStyleBarUnit(7), 41);
}

// ---- The sheets ----------------------------------------------------------------------------------------

class PaddockSheets : public RaceViewTest {
protected:
    void SetUp() override
    {
        RaceViewTest::SetUp();
        runners = SetUpRace(PickRace(0, 12), 0, 0);
        ASSERT_GE(runners, 8u);
    }
    // Runner i in a paddock state, coat group, gear colours 1..3 and markings.
    static void Dress(uint32_t i, uint32_t state, uint32_t coat, uint32_t gear1 = 0, uint32_t gear2 = 0, uint32_t gear3 = 0,
                      uint32_t legs = 0, uint32_t face = 0)
    {
        RunnerField::data.GateClasses[i] = uint8_t(state);
        RunnerCard& card = RunnerField::data.Cards[i];
        card.SetCoatGroup(coat);
        card.GearWord = gear1 | gear2 << 4 | gear3 << 8 | legs << 13 | face << 17;
    }
    static void DressAll(uint32_t n, uint32_t state, uint32_t coat)
    {
        for (uint32_t i = 0; i < n; ++i) Dress(i, state, coat);
    }
    // The fixture archive (each entry of its size), with some entries made another size.
    static void PutFixture(const std::vector<uint32_t>& damaged = {})
    {
        if (damaged.empty()) return PutProgramFile("PADDOCKT.FRL", race_graphics::FixtureArchive());
        std::vector<race_graphics::Bytes> entries = race_graphics::FixtureEntries();
        for (uint32_t e : damaged) entries[e].resize(entries[e].size() - 2);
        PutProgramFile("PADDOCKT.FRL", race_graphics::PackFixtureEntries(entries));
    }
    std::vector<uint32_t> Build(PaddockView& view, const char* file = "PADDOCKT.FRL")
    {
        std::vector<uint32_t> reads;
        PackedArchive archive;
        EXPECT_TRUE(archive.bOpen(file));
        view.readLog = &reads;
        view.BuildSheets(archive);
        view.readLog = nullptr;
        return reads;
    }
    static uint32_t Count(const std::vector<uint32_t>& reads, uint32_t from, uint32_t to)
    {
        return uint32_t(std::count_if(reads.begin(), reads.end(), [&](uint32_t e) { return e >= from && e <= to; }));
    }
    uint32_t runners = 0;
};

TEST_F(PaddockSheets, OneBaseEntryPerPoseAndCoatTheOthersCopied)
{
    PutFixture();
    PaddockView view;
    view.Open();
    ASSERT_TRUE(view.IsOpen());
    DressAll(runners, 1, 2);
    const std::vector<uint32_t> reads = Build(view);
    EXPECT_EQ(Count(reads, 574, 593), 1u);
    EXPECT_EQ(std::count(reads.begin(), reads.end(), 576u), 1);
    EXPECT_EQ(Count(reads, 598, 600), 0u) << "no standing runner";
    EXPECT_EQ(Count(reads, 594, 597), 1u);
    EXPECT_EQ(reads.back(), 573u);
    for (uint32_t i = 0; i < runners; ++i) {
        EXPECT_TRUE(view.HasMainSheet(i)) << i;
        EXPECT_FALSE(view.HasAlternateSheet(i)) << i;
        EXPECT_EQ(std::memcmp(view.GetMainSheet(i), view.GetMainSheet(0), PaddockWorkLayout::kSheetBytes), 0) << i;
    }
    EXPECT_TRUE(view.HasBackdrop());
    // Another coat reads its own entry.
    Dress(3, 1, 4);
    EXPECT_EQ(Count(Build(view), 574, 593), 2u);
    view.Close();
}

TEST_F(PaddockSheets, TheStandingPosesPiecesOnlyWhenAStandingRunnerShowsThem)
{
    PutFixture();
    PaddockView view;
    view.Open();
    const struct {
        uint32_t gear1, gear2, legs, face;
        bool e598, e599, e600;
    } cases[] = {
        {0, 0, 0, 0, false, false, false},  // nothing to show
        {0, 0, 0, 2, false, true, false},   // a face marking
        {0, 0, 5, 0, false, false, true},   // white legs
        {3, 0, 0, 2, true, false, false},   // the hood covers the face
        {0, 4, 5, 0, true, false, false},   // bandages cover the legs
        {1, 2, 15, 4, true, false, false},
    };
    for (const auto& c : cases) {
        DressAll(runners, 1, 0);
        Dress(2, 0, 3, c.gear1, c.gear2, 0, c.legs, c.face);
        const std::vector<uint32_t> reads = Build(view);
        auto read = [&](uint32_t e) { return std::count(reads.begin(), reads.end(), e) == 1; };
        EXPECT_EQ(read(598), c.e598) << c.gear1 << c.gear2 << c.legs << c.face;
        EXPECT_EQ(read(599), c.e599) << c.gear1 << c.gear2 << c.legs << c.face;
        EXPECT_EQ(read(600), c.e600) << c.gear1 << c.gear2 << c.legs << c.face;
        // The standing runner: its base (pose 3), its walking pose beside it, both grooms.
        EXPECT_TRUE(read(574 + 15 + 3) && read(574 + 10 + 3) && read(597) && read(596));
        EXPECT_TRUE(view.HasMainSheet(2) && view.HasAlternateSheet(2));
        // Markings on a pose-1 runner never call for them.
        DressAll(runners, 2, 1);
        Dress(4, 1, 1, 0, 0, 0, 15, 3);
        EXPECT_EQ(Count(Build(view), 598, 600), 0u);
    }
    view.Close();
}

TEST_F(PaddockSheets, AnEntryOfAnotherSizeIsNotReadAndItsRunnersHaveNoSheet)
{
    // The base of pose 0 coat 2 and the standing pose's face pieces damaged; the groom of pose 1 too.
    PutFixture({576, 599, 595});
    PaddockView view;
    view.Open();
    DressAll(runners, 1, 2);  // all need 576
    Dress(1, 2, 0);           // pose 1, coat 0
    Dress(2, 0, 1, 0, 0, 0, 0, 2);  // standing, a face marking
    Dress(3, 0, 1);           // standing, nothing to draw
    const std::vector<uint32_t> reads = Build(view);
    EXPECT_EQ(std::count(reads.begin(), reads.end(), 576u), 0);
    EXPECT_EQ(std::count(reads.begin(), reads.end(), 599u), 0);
    EXPECT_FALSE(view.HasMainSheet(0));
    EXPECT_TRUE(view.HasMainSheet(1));
    EXPECT_FALSE(view.HasMainSheet(2));
    EXPECT_TRUE(view.HasMainSheet(3));
    // The view then shows the ring and the entry lines without the horse.
    view.DrawFrame(nullptr, 0, 5, 0);
    view.Close();
}

TEST_F(PaddockSheets, ABlockThePoolRefusesBuildsNothing)
{
    // Take what the pool has, so that the paddock's block cannot be had.
    std::vector<void*> held;
    for (uint32_t size = 64u << 20; size >= 4096; size /= 2)
        while (void* p = g_WorkPool.Alloc(size)) held.push_back(p);
    PaddockView view;
    view.Open();
    EXPECT_FALSE(view.HasMainSheet(0));
    EXPECT_FALSE(view.HasBackdrop());
    view.DrawFrame(nullptr, 0, 3, 0);
    view.Close();
    for (void* p : held) g_WorkPool.Free(p);
}

TEST_F(PaddockSheets, GearHidesWhatItCovers)
{
    PaddockView view;
    view.Open();
    ASSERT_TRUE(view.IsOpen());
    auto sheetOf = [&](uint32_t state, uint32_t gear1, uint32_t gear2, uint32_t legs, uint32_t face) {
        DressAll(runners, 1, 2);
        Dress(0, state, 2, gear1, gear2, 0, legs, face);
        Build(view, "FRLDATAC.FRL");
        EXPECT_TRUE(view.HasMainSheet(0));
        return std::vector<uint8_t>(view.GetMainSheet(0), view.GetMainSheet(0) + PaddockWorkLayout::kSheetBytes);
    };
    for (uint32_t state : {1u, 0u}) {
        // Bandages (gear 2) hide the legs' markings; the hood (gear 1) the face's.
        EXPECT_EQ(sheetOf(state, 0, 3, 15, 0), sheetOf(state, 0, 3, 0, 0)) << state;
        EXPECT_EQ(sheetOf(state, 5, 0, 0, 3), sheetOf(state, 5, 0, 0, 0)) << state;
        EXPECT_NE(sheetOf(state, 0, 0, 15, 0), sheetOf(state, 0, 0, 0, 0)) << state;
        EXPECT_NE(sheetOf(state, 0, 0, 0, 3), sheetOf(state, 0, 0, 0, 0)) << state;
    }
    view.Close();
}

// The built archive's sheets: every pose with its groom, the five coats, gear 1..3 and every
// marking, each frame 0 on the ring as the view shows it.
TEST_F(PaddockSheets, AGalleryOfPosesCoatsGearAndMarkings)
{
    PaddockView view;
    view.Open();
    const struct {
        const char* name;
        uint32_t state, coat, gear1, gear2, gear3, legs, face;
    } looks[] = {
        {"state1_calm_coat0", 1, 0, 0, 0, 0, 0, 0},     {"state2_toes_coat1", 2, 1, 0, 0, 0, 0, 0},
        {"state4_fractious_coat2", 4, 2, 0, 0, 0, 0, 0}, {"state0_calling_coat3", 0, 3, 0, 0, 0, 0, 0},
        {"state1_coat4", 1, 4, 0, 0, 0, 0, 0},          {"gear1_hood", 1, 2, 3, 0, 0, 0, 0},
        {"gear2_bandages", 1, 2, 0, 6, 0, 0, 0},         {"gear3_noseband", 1, 2, 0, 0, 1, 0, 0},
        {"calling_all_gear", 0, 2, 2, 5, 8, 0, 0},       {"legs_all_face_star", 1, 3, 0, 0, 0, 15, 1},
        {"face_stripe", 2, 3, 0, 0, 0, 1, 2},            {"face_blaze", 4, 3, 0, 0, 0, 6, 3},
        {"face_snip", 1, 3, 0, 0, 0, 9, 4},              {"calling_legs_blaze", 0, 1, 0, 0, 0, 15, 3},
        {"calling_star_snip", 0, 4, 0, 0, 0, 3, 1},      {"calling_stripe", 0, 0, 0, 0, 0, 12, 2},
    };
    const int cols = 4, w = 352, h = 256;
    std::vector<uint16_t> sheet(size_t(cols * w) * 4 * h, 0x1084);
    uint32_t k = 0;
    for (const auto& l : looks) {
        DressAll(runners, 1, 0);
        Dress(0, l.state, l.coat, l.gear1, l.gear2, l.gear3, l.legs, l.face);
        Build(view, "FRLDATAC.FRL");
        ASSERT_TRUE(view.HasMainSheet(0)) << l.name;
        view.DrawFrame(nullptr, 0, 40, 0);
        const int ox = int(k % cols) * w, oy = int(k / cols) * h;
        for (int y = 0; y < h; ++y)
            std::memcpy(&sheet[size_t(oy + y) * cols * w + ox], view.ViewPixels() + size_t(y) * w, size_t(w) * 2);
        ++k;
    }
    EXPECT_TRUE(WritePaddockPng("paddock_gallery", sheet, cols * w, 4 * h));
    // The twelve frames of the calling pose and its walking pose, and of a pose-1 runner.
    DressAll(runners, 1, 0);
    Dress(0, 0, 2, 0, 0, 0, 5, 3);
    Dress(1, 2, 1, 4, 0, 0, 0, 0);
    Build(view, "FRLDATAC.FRL");
    std::vector<uint16_t> frames(size_t(12 * 128) * 3 * 80, 0x294A);
    const uint8_t* sets[3] = {view.GetMainSheet(0), view.GetAlternateSheet(0), view.GetMainSheet(1)};
    for (int s = 0; s < 3; ++s)
        for (int f = 0; f < 12; ++f)
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 128; ++x) {
                    uint16_t v;
                    std::memcpy(&v, sets[s] + (size_t(f) * 80 * 128 + size_t(y) * 128 + x) * 2, 2);
                    if (v) frames[size_t(s * 80 + y) * 12 * 128 + f * 128 + x] = v;
                }
    EXPECT_TRUE(WritePaddockPng("paddock_frames", frames, 12 * 128, 3 * 80));
    view.Close();
}

// ---- The view -------------------------------------------------------------------------------------------

uint16_t PaddockStripPixel(uint32_t x, uint32_t y)
{
    PackedArchive archive;
    static std::vector<uint8_t> entry;
    if (entry.empty() && archive.bOpen("FRLDATAC.FRL")) {
        entry.resize(archive.GetEntrySize(573));
        archive.ReadEntry(573, entry.data());
    }
    uint16_t v = 0;
    std::memcpy(&v, entry.data() + 2 * (size_t(y) * kPaddockStripWidth + x % kPaddockStripWidth), 2);
    return v;
}

TEST_F(PaddockSheets, TheRingScrollsThreePixelsAFrameAndWrapsAfter336)
{
    PaddockView view;
    view.Open();
    DressAll(runners, 1, 0);
    Build(view, "FRLDATAC.FRL");
    // A row of sky above the horse, inside the view's window: view x shows strip x - c - 8.
    const int32_t row = 20;
    for (uint32_t t : {0u, 1u, 100u, 335u, 336u, 337u}) {
        view.DrawFrame(nullptr, 0, t, 0);
        const uint32_t c = 3 * t % 1008;
        for (int32_t x = 8; x < 344; x += 7)
            ASSERT_EQ(view.ViewPixels()[row * 352 + x], PaddockStripPixel(uint32_t(x - 8 - int32_t(c) + 1008 * 2), row - 8))
                << "t " << t << " x " << x;
    }
    view.DrawFrame(nullptr, 0, 0, 0);
    const std::vector<uint16_t> first(view.ViewPixels(), view.ViewPixels() + 352 * 256);
    view.DrawFrame(nullptr, 0, 336, 0);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), view.ViewPixels()));
    view.Close();
}

TEST_F(PaddockSheets, ACallingHorseTurnsToItsOtherPoseByDrawsNeverInItsFirstCycle)
{
    PaddockView view;
    view.Open();
    DressAll(runners, 1, 0);
    Dress(0, 0, 2);
    Build(view, "FRLDATAC.FRL");
    // One draw at each cycle's first frame; a non-zero draw turns it (3 in 4), never at t = 0.
    const uint16_t draws[] = {3, 0, 2, 1};
    UseTestDraws(draws, 4);
    const int expected[4] = {0, 0, 1, 1};
    for (uint32_t cycle = 0; cycle < 4; ++cycle)
        for (uint32_t k = 0; k < 12; ++k) {
            view.DrawFrame(nullptr, 0, cycle * 12 + k, 0);
            ASSERT_EQ(view.AlternateFlag(), expected[cycle]) << cycle << " " << k;
        }
    EXPECT_TRUE(EndTestDraws());
    // Another state draws nothing.
    UseTestDraws(nullptr, 0);
    for (uint32_t t = 0; t < 24; ++t) view.DrawFrame(nullptr, 1, t, 0);
    EXPECT_TRUE(EndTestDraws());
    view.Close();
}

TEST_F(PaddockSheets, TheHorsesSoundsByStateAndFrame)
{
    PaddockView view;
    view.Open();
    DressAll(runners, 1, 0);
    Dress(0, 0, 2);
    Build(view, "FRLDATAC.FRL");
    const int enabled = g_AudioSystem.soundEnabled;
    g_AudioSystem.soundEnabled = 1;
    auto heard = [&](uint32_t runner, uint32_t t, const std::vector<uint16_t>& draws) {
        g_AudioSystem.StopSound(4, 0, 1);
        UseTestDraws(draws.data(), uint32_t(draws.size()));
        view.DrawFrame(nullptr, runner, t, 1);
        EXPECT_TRUE(EndTestDraws()) << runner << " " << t;
        return g_AudioSystem.GetChannelSound(4);
    };
    // A walking runner: snorts at every 32nd frame with chance 1/2, 90 or 92 by another draw.
    EXPECT_EQ(heard(1, 32, {0, 0}), 90);
    EXPECT_EQ(heard(1, 64, {0, 1}), 92);
    EXPECT_EQ(heard(1, 96, {1}), -1);
    EXPECT_EQ(heard(1, 33, {}), -1);
    // The calling horse in its own pose: its steps at the fourth frame of a cycle.
    view.SetAlternateFlag(0);
    EXPECT_EQ(heard(0, 15, {}), 85);
    EXPECT_EQ(heard(0, 16, {}), -1);
    // Nothing without sounds allowed.
    g_AudioSystem.StopSound(4, 0, 1);
    view.DrawFrame(nullptr, 1, 32, 0);
    EXPECT_EQ(g_AudioSystem.GetChannelSound(4), -1);
    g_AudioSystem.soundEnabled = enabled;
    view.Close();
}

TEST_F(PaddockSheets, TheWeightChangeAgainstTheLastRace)
{
    char out[8];
    FormatPaddockWeightChange(9400, 480, out);
    EXPECT_STREQ(out, "");
    // A horse with a last race that holds it, and one without.
    uint32_t raced = 10000, fresh = 10000;
    for (uint32_t h = 0; h < 2900 && (raced == 10000 || fresh == 10000); ++h) {
        if (!IsRaceHorseActive(h)) continue;
        uint32_t weight = 0;
        const bool found = WalkHorseHistory(h, 1, [&](uint32_t, uint16_t code, uint32_t place, uint32_t k) {
            if (place >= kResultPlaces) return 0;
            weight = GetResultBodyWeight(code, place, k);
            return 1;
        }) == 1;
        if (found && raced == 10000) {
            raced = h;
            const struct {
                int32_t delta;
                const char* text;
            } cases[] = {{0, "±0"}, {4, "+4"}, {-6, "-6"}};
            for (const auto& c : cases) {
                FormatPaddockWeightChange(h, uint32_t(int32_t(weight) + c.delta), out);
                EXPECT_STREQ(out, c.text);
            }
        }
        if (!IsRaceCodeValidWithAge(uint16_t(GetRaceHorseLastRace(h))) && fresh == 10000) {
            fresh = h;
            FormatPaddockWeightChange(h, 480, out);
            EXPECT_STREQ(out, "");
        }
    }
    EXPECT_LT(raced, 10000u);
    EXPECT_LT(fresh, 10000u);
}

// ---- The results board -------------------------------------------------------------------------------

class ResultsBoardTest : public RaceViewTest {
protected:
    void TearDown() override
    {
        SetDrawTrace(false);
        if (g_ResultsBoard.IsCreated()) g_ResultsBoard.Close();
        SetNewspaperMode(0);
        RaceViewTest::TearDown();
    }
    // The texts the board printed.
    static std::vector<DrawTraceEntry> BoardTexts()
    {
        std::vector<DrawTraceEntry> out;
        for (const DrawTraceEntry& e : DrawTrace())
            if (e.kind == DrawTraceKind::Text && e.windowId == kResultsBoardId) out.push_back(e);
        return out;
    }
    static bool Printed(const std::vector<DrawTraceEntry>& texts, int32_t x, int32_t y)
    {
        return std::any_of(texts.begin(), texts.end(), [&](const DrawTraceEntry& e) { return e.x == x && e.y == y; });
    }
};

TEST_F(ResultsBoardTest, AFreshShowListsTheDaysRacesThenOnlyTheCurrentOne)
{
    SetNewspaperMode(0);
    SetAutoAdvanceWeeks(0);
    RaceDayState& s = g_RaceDayState;
    s.Reset(1);
    // Race 10 of meeting 0 (the main race run), with meeting 1's race 9 run before it.
    s.SetKind(1);
    s.SetRaceNumber(9);
    SetDrawTrace(true);
    DrawTrace().clear();
    ShowResultsBoard();
    RedrawResultsBoard();
    std::vector<DrawTraceEntry> texts = BoardTexts();
    // Every race of both meetings up to the main race has its line, the last race none yet.
    auto rowPrinted = [&](uint32_t m, int32_t y) {
        return std::any_of(texts.begin(), texts.end(), [&](const DrawTraceEntry& e) {
            return e.y == y && e.x >= 224 * int32_t(m) && e.x < 224 * int32_t(m + 1);
        });
    };
    for (uint32_t m = 0; m < 2; ++m) {
        for (uint32_t r = 0; r <= 9; ++r) EXPECT_TRUE(rowPrinted(m, ResultsBoardRowY(r))) << m << " " << r;
        EXPECT_FALSE(rowPrinted(m, ResultsBoardRowY(10))) << m;
    }
    EXPECT_TRUE(hl::WriteFrontBufferPng(kPaddockPngs + "results_board.png"));
    // Shown again: only the current race's line.
    DrawTrace().clear();
    ShowResultsBoard();
    RedrawResultsBoard();
    texts = BoardTexts();
    EXPECT_FALSE(texts.empty());
    for (const DrawTraceEntry& e : texts) EXPECT_TRUE(e.x >= 224 && e.x < 448 && e.y >= 388) << e.x << " " << e.y;
    g_ResultsBoard.Close();
}

TEST_F(ResultsBoardTest, TheRacesAbroadBeforeTheMeetingsListNothingAsCancelled)
{
    SetNewspaperMode(0);
    RaceDayState& s = g_RaceDayState;
    s.Reset(1);
    s.SetKind(3);
    s.SetRaceNumber(12);
    SetDrawTrace(true);
    DrawTrace().clear();
    ShowResultsBoard();
    RedrawResultsBoard();
    EXPECT_TRUE(g_ResultsBoard.IsOnScreen());
    EXPECT_TRUE(BoardTexts().empty());
    g_ResultsBoard.Close();
}

TEST_F(ResultsBoardTest, ACancelledRaceTheLaterRacesAndTheMainRace)
{
    SetNewspaperMode(0);
    RaceDayState& s = g_RaceDayState;
    s.Reset(1);
    s.SetKind(0);
    s.SetRaceNumber(0);
    ShowResultsBoard();
    SetDrawTrace(true);
    // Race 8 with a result: jockey and time; race 10: the second and third; an empty one "中止".
    const uint16_t race8 = MakeRaceCode(s.Period, s.Week, s.DayIndex, 0, 7, 3);
    const uint16_t main = MakeRaceCode(s.Period, s.Week, s.DayIndex, 0, 9, 3);
    const uint16_t empty = MakeRaceCode(s.Period, s.Week, s.DayIndex, 0, 0, 3);
    ClearResultRecord(empty, 0);
    for (uint16_t code : {race8, main}) {
        if (!IsResultEmpty(code, 0)) continue;
        SetResultRunnerCount(code, 0, 8);
        for (uint32_t i = 0; i < 8; ++i) SetResultHorse(code, i, 0, 100 + i);
    }
    DrawTrace().clear();
    g_ResultsBoard.DrawResultLine(0, 0);
    g_ResultsBoard.DrawResultLine(0, 7);
    g_ResultsBoard.DrawResultLine(0, 9);
    const std::vector<DrawTraceEntry> texts = BoardTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const DrawTraceEntry& e) { return e.text == "中止" && e.x == 144 && e.y == 48; }));
    EXPECT_FALSE(Printed(texts, 72, 48 + 24));
    EXPECT_TRUE(Printed(texts, 72, 272 + 24));  // race 8's jockey
    EXPECT_TRUE(Printed(texts, 64, 388 + 48));  // race 10's second
    EXPECT_TRUE(Printed(texts, 64, 388 + 64));  // and third
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const DrawTraceEntry& e) { return e.text.rfind("２着 ", 0) == 0; }));
    g_ResultsBoard.Close();
}

TEST_F(ResultsBoardTest, TwoOrThreeMeetingsAndNoBoardInModeOne)
{
    RaceDayState& s = g_RaceDayState;
    for (int third : {0, 1}) {
        SetNewspaperMode(0);
        s.Reset(1);
        s.SetThirdMeeting(third);
        SetDrawTrace(true);
        DrawTrace().clear();
        ShowResultsBoard();
        // The third column's header only with a third meeting (and a track of the ten to show).
        std::vector<int32_t> headers;
        for (const DrawTraceEntry& e : DrawTrace())
            if (e.kind == DrawTraceKind::Image && e.windowId == kResultsBoardId && e.y == 8) headers.push_back(e.x);
        const bool thirdTrack = GetMeetingTrack(2, s.Period, s.Week, s.DayIndex, 0) < 10;
        std::vector<int32_t> expected{139, 363};
        if (third && thirdTrack) expected.push_back(587);
        EXPECT_EQ(headers, expected);
        g_ResultsBoard.Close();
    }
    SetNewspaperMode(1);
    ShowResultsBoard();
    EXPECT_FALSE(g_ResultsBoard.IsOnScreen());
}

// Saturday: the board first shows after a race abroad, before the day's coverage marks the third
// meeting; it stays up into the meetings' races, and the third column's results get their header.
TEST_F(ResultsBoardTest, ABoardUpSinceTheRacesAbroadHeadsTheThirdMeetingWithItsFirstLine)
{
    const uint32_t period = GetCurrentPeriod(), week = GetCurrentWeek(), phase = GetWeekPhase();
    bool found = false;
    for (uint32_t p = 0; p < 13 && !found; ++p)
        for (uint32_t w = 0; w < 4 && !found; ++w)
            if (HasRacesOfKind(2, p, w) && ResultsBoardTrackPicture(GetMeetingTrack(2, p, w, 0, 0))) {
                SetCurrentPeriod(p);
                SetCurrentWeek(w);
                found = true;
            }
    ASSERT_TRUE(found);
    SetNewspaperMode(0);
    SetAutoAdvanceWeeks(0);
    SetWeekPhase(1);
    RaceDayState& s = g_RaceDayState;
    auto headers = [] {
        std::vector<int32_t> xs;
        for (const DrawTraceEntry& e : DrawTrace())
            if (e.kind == DrawTraceKind::Image && e.windowId == kResultsBoardId && e.y == 8) xs.push_back(e.x);
        return xs;
    };
    SetDrawTrace(true);
    DrawTrace().clear();
    s.Reset(1);
    s.SetKind(3);
    ShowResultsBoard();
    RedrawResultsBoard();
    EXPECT_EQ(headers(), (std::vector<int32_t>{139, 363}));
    // The meetings' first race, the third meeting now known.
    DrawTrace().clear();
    s.Reset(1);
    s.SetThirdMeeting(1);
    ShowResultsBoard();
    RedrawResultsBoard();
    EXPECT_EQ(headers(), (std::vector<int32_t>{587}));
    EXPECT_TRUE(hl::WriteFrontBufferPng(kPaddockPngs + "results_board_saturday.png"));
    // Later lines add no header again.
    DrawTrace().clear();
    s.SetKind(2);
    ShowResultsBoard();
    RedrawResultsBoard();
    EXPECT_TRUE(headers().empty());
    g_ResultsBoard.Close();
    SetCurrentPeriod(period);
    SetCurrentWeek(week);
    SetWeekPhase(phase);
}

TEST_F(ResultsBoardTest, ClosingWaitsByNewspaperMode)
{
    RaceDayState& s = g_RaceDayState;
    s.Reset(1);
    // Mode 0: at most 36 frames; mode 2: until a click under the prompt cursor.
    SetNewspaperMode(0);
    ShowResultsBoard();
    uint32_t start = hl::Now();
    CloseResultsBoard();
    EXPECT_FALSE(g_ResultsBoard.IsOnScreen());
    EXPECT_LE(hl::Now() - start, 36u * 50 / 3 + 200);
    EXPECT_GE(hl::Now() - start, 36u * 50 / 3 - 50);
    SetNewspaperMode(2);
    ShowResultsBoard();
    bool prompted = false;
    RunWithHook([] { CloseResultsBoard(); }, nullptr, [&] { prompted = true; });
    EXPECT_TRUE(prompted);
    EXPECT_FALSE(g_ResultsBoard.IsOnScreen());
}

// ---- The running-style window -----------------------------------------------------------------------

class RunningStyleTest : public RaceViewTest {
protected:
    void SetUp() override
    {
        RaceViewTest::SetUp();
        runners = SetUpRace(PickRace(0, 18), 0, 0);
        // Two of the runners the player's.
        for (uint32_t i : {2u, 5u}) SetRaceHorseOwner(g_GameRunnerField.GetHorseId(i), kPlayerOwner);
        for (uint32_t i = 0; i < runners; ++i) RunnerField::data.RunningStyles[i] = uint8_t(i % 4);
    }
    uint32_t runners = 0;
};

hl::Script PaddockClickAt(int x, int y) { return hl::Script().Wait(120).MoveTo(x, y).Wait(40).Press(x, y).Wait(40).Release(x, y); }

TEST_F(RunningStyleTest, OkWritesTheStylesCancelKeepsThemTheExplanationOnce)
{
    ASSERT_GE(runners, 8u);
    g_EventManager.SetEventDone(10, 4, 0);
    const int32_t h = RunningStyleWindowHeight(2), top = 300 - h / 2;
    // The window at (192, top): row j's style s at (192 + 192 + 16s + 8, top + 40 + 24j + 4).
    auto style = [&](uint32_t row, uint32_t s) { return PaddockClickAt(192 + 192 + 16 * int(s) + 8, top + 44 + 24 * int(row)); };
    int step = 0;
    uint32_t said = 0;
    // Yes to the explanation, then no to hearing it again.
    int boxes = 0;
    bool inBox = false;
    RunWithHook([] { RunRunningStyleWindow(); }, [&] {
        DisplayContext* dc = answering::MainContext();
        const bool box = dc && dc->top && dynamic_cast<MessageBox*>(dc->top);
        if (box && !inBox) boxKey = boxes++ == 0 ? plat::vk::Return : plat::vk::Escape;
        inBox = box;
        RunningStyleWindow* w = answering::TopAs<RunningStyleWindow>();
        if (g_MessageWindow.IsShown() && g_Cursor.Depth() > 0) return;
        if (!w || !hl::ScriptDone() || g_MessageWindow.IsShown()) return;
        if (step == 0) {
            EXPECT_EQ(w->ListedCount(), 2u);
            EXPECT_TRUE(hl::WriteFrontBufferPng(kPaddockPngs + "running_style_window.png"));
            hl::Play(style(0, 3));
            step = 1;
        } else if (step == 1) {
            hl::Play(style(1, 0));
            step = 2;
        } else if (step == 2) {
            EXPECT_EQ(w->WorkingStyle(2), 3u);
            EXPECT_EQ(w->WorkingStyle(5), 0u);
            EXPECT_TRUE(hl::WriteFrontBufferPng(kPaddockPngs + "running_style_window_chosen.png"));
            hl::Play(PaddockClickAt(192 + 264 + 32, top + (h - 144) + 100 + 16));  // OK
            step = 3;
        }
    }, [&] { ++said; });
    boxKey = 0;
    EXPECT_EQ(step, 3);
    EXPECT_GE(said, 6u) << "the explanation's texts each wait for a click";
    EXPECT_TRUE(g_EventManager.IsEventDone(10, 4));
    EXPECT_EQ(RunnerField::data.RunningStyles[2], 3);
    EXPECT_EQ(RunnerField::data.RunningStyles[5], 0);
    EXPECT_EQ(RunnerField::data.RunningStyles[1], 1) << "another runner's style is left";

    // Again: no explanation; clicks then cancel leave the styles.
    step = 0;
    said = 0;
    RunWithHook([] { RunRunningStyleWindow(); }, [&] {
        RunningStyleWindow* w = answering::TopAs<RunningStyleWindow>();
        if (!w || !hl::ScriptDone() || g_MessageWindow.IsShown()) return;
        if (step == 0) {
            hl::Play(style(0, 1));
            step = 1;
        } else if (step == 1) {
            hl::Play(style(1, 2));
            step = 2;
        } else if (step == 2) {
            EXPECT_EQ(w->WorkingStyle(2), 1u);
            hl::Play(PaddockClickAt(192 + 336 + 32, top + (h - 144) + 100 + 16));  // cancel
            step = 3;
        }
    }, [&] { ++said; });
    EXPECT_EQ(step, 3);
    EXPECT_EQ(said, 0u);
    EXPECT_EQ(RunnerField::data.RunningStyles[2], 3);
    EXPECT_EQ(RunnerField::data.RunningStyles[5], 0);
}

// ---- The paddock page on a race day ----------------------------------------------------------------

hl::Script PaddockTab(uint32_t page) { return PaddockClickAt(696 + 21 + 32, 229 + 55 + 56 * int(page) + 28); }
hl::Script PaddockIcon(uint32_t command) { return PaddockClickAt(486 + 76 * int(command - kStyleCommand) + 32, 528 + 36); }

TEST_F(RunningStyleTest, ThePaddockPageItsRemarkSoundsStylesAndTheBoardOfARaceDay)
{
    ClearRaceEntries();
    const std::vector<uint16_t> races = FillRaceDay();
    // The player's horse in the day's first race of meeting 0; only the player's races covered,
    // so that the others show the results board, which waits for a click (mode 2).
    uint16_t covered = kRaceCodeNone;
    for (uint16_t code : races) {
        uint16_t list[18];
        if (GetRaceCodeKind(code) != 0 || GetRaceEntryList(GetRaceEntrySlot(code, 1), list, nullptr) < 8) continue;
        SetRaceHorseOwner(list[0], kPlayerOwner);
        covered = code;
        break;
    }
    ASSERT_NE(covered, kRaceCodeNone);
    SetOtherRaceCoverage(3);
    SetOwnRaceCoverage(0);
    SetAutoAdvanceWeeks(0);
    SetNewspaperMode(2);
    g_EventManager.SetEventDone(10, 4, 1);
    const int enabled = g_AudioSystem.soundEnabled;
    g_AudioSystem.soundEnabled = 1;
    boxKey = plat::vk::Return;  // yes to running the race unseen
    int step = 0;
    bool remarkSaved = false, boardSaved = false, silentAfter = false;
    std::vector<int> stateSounds;
    uint32_t styleRunner = 18;
    int finishedStyle = -1;
    g_RaceFinishedSeam = [&] {
        if (g_GameRaceDescriptor.GetRaceCode() == covered && styleRunner < 18) finishedStyle = RunnerField::data.RunningStyles[styleRunner];
    };
    RunWithHook([] { RunRaceNewspaper(); }, [&] {
        // A list asked after the player's race (its plans) is left as it is.
        if (answering::TopAs<ListBox>()) {
            if (hl::ScriptDone()) hl::Play(hl::Script().Wait(100).Key(plat::vk::Escape));
            return;
        }
        if (RunningStyleWindow* w = answering::TopAs<RunningStyleWindow>()) {
            if (!hl::ScriptDone() || g_MessageWindow.IsShown()) return;
            const int32_t h = RunningStyleWindowHeight(w->ListedCount()), top = 300 - h / 2;
            if (step == 4) {
                styleRunner = w->ListedRunner(0);
                hl::Play(PaddockClickAt(192 + 192 + 16 * 3 + 8, top + 44));
                step = 5;
            } else if (step == 5) {
                EXPECT_TRUE(hl::WriteFrontBufferPng(kPaddockPngs + "paddock_day_running_style.png"));
                hl::Play(PaddockClickAt(192 + 264 + 32, top + (h - 144) + 116));
                step = 6;
            }
            return;
        }
        RaceDayPage* page = answering::TopAs<RaceDayPage>();
        if (!page || !hl::ScriptDone() || g_Cursor.Depth() > 0 || g_MessageWindow.IsShown() || g_ModalDepth == 0 || !page->TabBar ||
            page->TabBar->state != kPanelShown || Panel::IsAnyChildSliding(*page))
            return;
        if (page->PageIndex() == 1) stateSounds.push_back(g_AudioSystem.GetChannelSound(3));
        if (step == 0 && page->PageIndex() == 0) {
            EXPECT_EQ(page->CommandIcons[0]->enabled, 1);
            hl::Play(PaddockTab(1));
            step = 1;
        } else if (step == 1 && page->PageIndex() == 1) {
            EXPECT_TRUE(hl::WriteFrontBufferPng(kPaddockPngs + "paddock_page.png"));
            // The runner strip comes down beside the tab bar, not under it: every pixel of its
            // frame and buttons is on the screen as the page drew it.
            const int32_t runners = std::min<int32_t>(RunnerField::data.RunnerCount, 18);
            ASSERT_GT(98 + 16 * runners, 229) << "the strip reaches the tab bar's rows";
            const plat::PixelView shown = hl::FrontBuffer();
            int hidden = 0;
            for (int32_t y = 82; y < 98 + 16 * runners + 16; ++y)
                for (int32_t x = 641; x < 705; ++x) {
                    const uint16_t own = *page->dib.At(x, y);
                    hidden += own != 0 && shown.top[y * shown.stride + x] != own;
                }
            EXPECT_EQ(hidden, 0);
            const Rect row = PaddockPage::RunnerRow(3);
            hl::Play(PaddockClickAt(row.x + 25, row.y + 8));
            step = 2;
        } else if (step == 2 && remarkSaved) {
            PaddockPage* paddock = dynamic_cast<PaddockPage*>(page);
            ASSERT_TRUE(paddock);
            EXPECT_EQ(paddock->CurrentRunner(), 3u);
            EXPECT_TRUE(paddock->RunnerClicked());
            step = 3;
        } else if (step == 3) {
            // Let it walk a while, then the running-style window from the command bar.
            if (dynamic_cast<PaddockPage*>(page)->AnimationCounter() < 20) return;
            EXPECT_TRUE(hl::WriteFrontBufferPng(kPaddockPngs + "paddock_page_runner4.png"));
            hl::Play(PaddockIcon(kStyleCommand));
            step = 4;
        } else if (step == 6) {
            hl::Play(PaddockTab(2));
            step = 7;
        } else if (step == 7 && page->PageIndex() == 2) {
            silentAfter = g_AudioSystem.GetChannelSound(3) == -1 && g_AudioSystem.GetChannelSound(4) == -1;
            hl::Play(PaddockIcon(kSkipCommand));
            step = 8;
        } else if (step >= 8) {
            // Any later race of the player's is let run unseen as well.
            hl::Play(PaddockIcon(kSkipCommand));
            ++step;
        }
    }, [&] {
        if (step == 2 && !remarkSaved) remarkSaved = hl::WriteFrontBufferPng(kPaddockPngs + "paddock_remark.png");
        if (g_ResultsBoard.IsOnScreen() && !boardSaved) boardSaved = hl::WriteFrontBufferPng(kPaddockPngs + "results_board_day.png");
    });
    boxKey = 0;
    g_RaceFinishedSeam = nullptr;
    g_AudioSystem.soundEnabled = enabled;
    SetOtherRaceCoverage(3);
    SetNewspaperMode(0);
    EXPECT_GE(step, 8);
    EXPECT_TRUE(remarkSaved);
    EXPECT_TRUE(boardSaved);
    EXPECT_TRUE(silentAfter) << "the paddock's sounds stop when its page closes";
    // The state sound of the runner shown plays on channel 3.
    EXPECT_TRUE(std::any_of(stateSounds.begin(), stateSounds.end(), [](int id) { return id >= 94 && id <= 96; }));
    // The race ran with the style chosen.
    EXPECT_LT(styleRunner, 18u);
    EXPECT_EQ(finishedStyle, 3);
    EXPECT_FALSE(IsResultEmpty(covered, 0));
}

}  // namespace
