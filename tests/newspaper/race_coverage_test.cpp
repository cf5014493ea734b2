// The race page: where each headline points for every shape of the page; the wording of the G1
// results and previews by each race's row and its conditions, the G2/G3 rules in their order; the
// owner's best horses; and the page drawn on a generated world run into its second year and, with
// the year counter put back, into the weeks of the first year: the owner interviews, two G1s, four
// G2/G3 results without a G1, the previews of the fillies' and the colts' last classic, the
// headlines opening the page at their sections. Pictures under test-output/newspaper/.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/save_slots.h"
#include "framework/draw_trace.h"
#include "game/title_flow.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/race_coverage.h"
#include "newspaper/results_abroad.h"
#include "platform/headless/headless.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/screen_balance.h"
#include "support/simulate_years.h"
#include "ui/message_engine.h"
#include "ui/modal_loop.h"

namespace hl = plat::headless;

namespace {

const std::string kCoverageOut = FURLONGA_TEST_OUTPUT_DIR "/newspaper/";
constexpr uint32_t kCoverageSlot = 2;
constexpr int32_t kCoverageTop = 4;

// ---- Shapes: the headlines point at the tops of their sections -------------------------------------

int32_t SectionTop(const CoverageSection* s, uint32_t n, CoverageSectionKind kind, uint32_t index)
{
    for (uint32_t k = 0; k < n; ++k)
        if (s[k].kind == kind && s[k].index == index) return s[k].top;
    return -1;
}

TEST(RaceCoverageShape, EveryHeadlinePointsAtItsSection)
{
    struct Week {
        uint32_t count;
        bool g1[2];
    };
    const Week weeks[] = {{0, {}}, {1, {true}}, {1, {false}}, {2, {true, false}}, {2, {false, true}}, {2, {false, false}}, {2, {true, true}}};
    uint32_t shapes = 0;
    for (uint32_t n1 = 0; n1 <= 2; ++n1)
        for (uint32_t n2 = 0; n2 <= 4; ++n2)
            for (bool box : {false, true})
                for (const Week& w : weeks) {
                    CoverageShape s;
                    s.g1Results = n1;
                    s.gradedResults = n2;
                    s.ownerBox = box && n1 > 0;
                    s.weekRaces = w.count;
                    s.weekG1[0] = w.g1[0];
                    s.weekG1[1] = w.g1[1];
                    SCOPED_TRACE("n1 " + std::to_string(n1) + " n2 " + std::to_string(n2) + " box " + std::to_string(box) +
                                 " week " + std::to_string(w.count) + std::to_string(w.g1[0]) + std::to_string(w.g1[1]));
                    CoverageSection sections[kCoverageMaxSections];
                    const uint32_t n = LayOutRaceCoverage(s, 0, sections);
                    CoverageHeadline heads[4];
                    const uint32_t h = PlanCoverageHeadlines(s, heads);
                    std::set<int32_t> slots;
                    for (uint32_t k = 0; k < h; ++k) {
                        const CoverageHeadline& e = heads[k];
                        int32_t top = -1;
                        switch (e.slot) {
                        case 0: top = SectionTop(sections, n, CoverageSectionKind::G1Result, e.index); break;
                        case 3: top = SectionTop(sections, n, CoverageSectionKind::GradedResult, e.index); break;
                        case 2: top = SectionTop(sections, n, CoverageSectionKind::G1Preview, e.index); break;
                        case 5: top = SectionTop(sections, n, CoverageSectionKind::GradedPreview, e.index); break;
                        default: ADD_FAILURE() << "slot " << e.slot;
                        }
                        ASSERT_GE(top, 0) << "slot " << e.slot;
                        // The last section's headline is lifted so that the page above it shows too.
                        const bool lifted = e.slot == 5 && e.index + 1 == w.count && top > kCoverageLastPreviewLift;
                        EXPECT_EQ(e.offset, lifted ? top - kCoverageLastPreviewLift : top) << "slot " << e.slot;
                        if (e.slot == 0 || e.slot == 3) {
                            EXPECT_TRUE(slots.insert(e.slot).second);
                        }
                    }
                    // Slot 0 only with a G1 result, slot 3 only without a second G1 and with a G2/G3.
                    EXPECT_EQ(std::count_if(heads, heads + h, [](const CoverageHeadline& e) { return e.slot == 0; }), n1 > 0 ? 1 : 0);
                    EXPECT_EQ(std::count_if(heads, heads + h, [](const CoverageHeadline& e) { return e.slot == 3; }),
                              n1 < 2 && n2 > 0 ? 1 : 0);
                    // The sections follow one another without a gap; every result is told.
                    for (uint32_t k = 1; k < n; ++k) EXPECT_EQ(sections[k].top, sections[k - 1].top + sections[k - 1].height);
                    uint32_t graded = 0;
                    for (uint32_t k = 0; k < n; ++k) {
                        const CoverageSectionKind kind = sections[k].kind;
                        graded += kind == CoverageSectionKind::GradedResult || kind == CoverageSectionKind::CompactResult ? 1
                                  : kind == CoverageSectionKind::CompactPair                                             ? 2
                                                                                                                         : 0;
                    }
                    EXPECT_EQ(graded, n1 == 2 ? std::min(n2, 2u) : n1 == 1 ? std::min(n2, 3u) : n2);
                    ++shapes;
                }
    EXPECT_EQ(shapes, 3u * 5u * 2u * std::size(weeks));
}

// The fixed offsets the page's order gives: four G2/G3 results and no G1 put the previews at 972.
TEST(RaceCoverageShape, OffsetsOfTheCommonPages)
{
    struct Case {
        uint32_t n1, n2;
        bool box;
        int32_t graded;   // slot 3's offset, -1 none
        int32_t preview;  // the first preview's offset (a G1 preview)
    };
    const Case cases[] = {
        {0, 0, false, -1, 0},     {0, 4, false, 0, 972},      {0, 3, false, 0, 1056},    {1, 0, true, -1, 872},
        {1, 0, false, -1, 520},   {1, 1, true, 872, 1224},    {1, 3, true, 872, 1492},   {2, 0, true, -1, 1392},
        {2, 2, true, -1, 1660},   {2, 1, false, -1, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n1) + "/" + std::to_string(c.n2));
        CoverageShape s;
        s.g1Results = c.n1;
        s.gradedResults = c.n2;
        s.ownerBox = c.box;
        s.weekRaces = 1;
        s.weekG1[0] = true;
        CoverageHeadline heads[4];
        const uint32_t n = PlanCoverageHeadlines(s, heads);
        int32_t graded = -1, preview = -1;
        for (uint32_t k = 0; k < n; ++k) {
            if (heads[k].slot == 3) graded = heads[k].offset;
            if (heads[k].slot == 2) preview = heads[k].offset;
        }
        EXPECT_EQ(graded, c.graded);
        EXPECT_EQ(preview, c.preview);
    }
}

// ---- The world ---------------------------------------------------------------------------------------

struct PageDraw {
    int32_t height = 0;
    std::vector<DrawTraceEntry> trace;
    std::string headlines[kHeadlineSlots];
    int32_t scrolls[kHeadlineSlots] = {};
    RaceCoverageRecord record{};
    int32_t openedAt = -1;
};
constexpr int32_t kScrollToSlot2 = -3;

class RaceCoverageWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(kCoverageOut);
        worldRan_ = SaveWeeksOfNewGame(60, kCoverageSlot);
    }
    static void TearDownTestSuite() { ResetFramework(); }
    void SetUp() override
    {
        ASSERT_TRUE(worldRan_);
        ASSERT_EQ(StartNewGameToLoadOver(), 1);
        ASSERT_EQ(LoadGame(kCoverageSlot), 1);
        SetJustLoaded(1);
        HideBackdropWindow();
        ResetGameStart();
        g_ModalResult = -1;
    }
    void TearDown() override { SetDrawTrace(false); }

    // The first year's weeks, as the results of that year are then this year's.
    static void GoToFirstYearWeek(uint32_t w)
    {
        SetGameYearCounter(0);
        SetCurrentPeriod(w / 4);
        SetCurrentWeek(w % 4);
    }
    static std::vector<uint16_t> Horses(uint32_t flags, uint32_t n)
    {
        std::vector<uint16_t> all(10001);
        all.resize(ListRaceHorses(flags, all.data()));
        std::vector<uint16_t> out;
        for (uint16_t h : all)
            if (!IsPlayerHorse(h) && out.size() < n) out.push_back(h);
        return out;
    }
    // The week's entries of the race replaced by these horses.
    static void EnterHorses(uint16_t code, const std::vector<uint16_t>& horses)
    {
        const uint32_t slot = GetRaceEntrySlot(code, 1);
        ASSERT_TRUE(IsRaceEntrySlot(slot));
        ClearRaceEntrySlot(slot);
        for (uint16_t h : horses) AddRaceEntryHorse(slot, h, 400);
    }
    // The viewer opened, its race page shown at the scroll; pictures at each given scroll.
    static PageDraw DrawRacePage(const std::string& png, const std::vector<int32_t>& pictureScrolls = {0})
    {
        PageDraw out;
        const ScreenBalance before = ScreenBalance::Take();
        {
            NewspaperViewer v;
            v.Show();
            EXPECT_TRUE(v.IsCreated());
            if (!v.IsCreated()) return out;
            out.record = v.cache->coverage;
            for (int32_t s = 0; s < kHeadlineSlots; ++s) {
                out.headlines[s] = v.cache->headlinePresent[s] ? v.cache->headlineTexts[s] : "";
                out.scrolls[s] = v.cache->headlineScrolls[s];
            }
            SetDrawTrace(true);
            DrawTrace().clear();
            v.OpenPage(PageTypeToSection(3), 3, 0, 0, 1);
            EXPECT_EQ(v.pageType, 3);
            out.trace = DrawTrace();
            out.height = v.pageHeight;
            for (size_t k = 0; k < pictureScrolls.size() && !png.empty(); ++k) {
                // A headline's scroll as the front page's click gives it.
                const int32_t scroll = pictureScrolls[k] == kScrollToSlot2 ? v.cache->headlineScrolls[2] : pictureScrolls[k];
                v.OpenPage(PageTypeToSection(0), 0, 0, 0, 1);
                v.OpenPage(PageTypeToSection(3), 3, 0, scroll, 1);
                out.openedAt = v.scrollOffset;
                EXPECT_TRUE(hl::WriteFrontBufferPng(kCoverageOut + png + (k ? "_" + std::to_string(k) : "") + ".png"));
            }
            SetDrawTrace(false);
            v.Close();
        }
        const ScreenBalance after = ScreenBalance::Take();
        EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
        return out;
    }
    static bool ImageAt(const PageDraw& d, int32_t image, int32_t x, int32_t y)
    {
        for (const DrawTraceEntry& e : d.trace)
            if (e.kind == DrawTraceKind::Image && e.windowId == kNewspaperPageId && e.number == image && e.x == x && e.y == y) return true;
        return false;
    }
    static std::string TextAt(const PageDraw& d, int32_t x, int32_t y)
    {
        for (const DrawTraceEntry& e : d.trace)
            if (e.kind == DrawTraceKind::Text && e.windowId == kNewspaperPageId && e.x == x && e.y == y) return e.text;
        return "";
    }
    static uint32_t CountImages(const PageDraw& d, int32_t image)
    {
        uint32_t n = 0;
        for (const DrawTraceEntry& e : d.trace) n += e.kind == DrawTraceKind::Image && e.windowId == kNewspaperPageId && e.number == image;
        return n;
    }
    // Last week's first domestic G1 with a result.
    static uint16_t LastWeekG1()
    {
        uint32_t n = 0;
        uint16_t codes[2] = {};
        ListLastWeekGradedRaces(&n, codes, nullptr, nullptr);
        return n ? codes[0] : 0xFFFF;
    }

    static inline bool worldRan_ = false;
};

// Each row of the G1 result table with a fixture winner, its condition met and not; a race outside
// the table keeps the record's entries.
TEST_F(RaceCoverageWorld, G1ResultWordingByRaceAndCondition)
{
    const std::vector<uint16_t> h = Horses(0xB0000000u, 3);
    const std::vector<uint16_t> foreign = Horses(0x0F000000u, 1);
    ASSERT_EQ(h.size(), 3u);
    ASSERT_EQ(foreign.size(), 1u);
    const uint16_t w = h[0], other = h[1];
    const auto code = [](uint32_t id) { return GetRaceCode(id); };
    // Sets this year's (0) or last year's (1) winner of the race.
    const auto won = [&](uint32_t id, uint32_t yearsAgo, uint32_t horse) { SetResultHorse(code(id), 0, yearsAgo, horse); };
    struct Case {
        uint32_t raceId;
        std::function<void()> setUp;
        uint32_t winner;
        int32_t headline, text1, text2;
    };
    const Case cases[] = {
        {1082, [] {}, w, 24000, 24039, 24040},
        {742, [&] { won(643, 0, w); }, w, 24003, 24053, 24054},
        {742, [&] { won(643, 0, other); }, w, 24004, 24055, 24056},
        {975, [&] { won(643, 0, w); won(742, 0, w); }, w, 24005, 24062, 24063},
        {975, [&] { won(643, 0, other); won(742, 0, w); }, w, 24006, 24064, 24065},
        {975, [&] { won(643, 0, w); won(742, 0, other); }, w, 24006, 24064, 24065},
        {975, [&] { won(643, 0, other); won(742, 0, other); }, w, 24007, 24066, 24067},
        {1009, [&] { won(654, 0, w); won(751, 0, w); }, w, 24011, 24080, 24081},
        {1009, [&] { won(654, 0, other); won(751, 0, w); }, w, 24012, 24082, 24083},
        {1009, [&] { won(654, 0, other); won(751, 0, other); }, w, 24013, 24084, 24085},
        {751, [&] { won(654, 0, w); }, w, 24009, 24074, 24075},
        {735, [&] { won(1108, 1, w); }, w, 24014, 24088, 24089},
        {735, [&] { won(1108, 1, other); won(1108, 0, w); }, w, 24015, 24090, 24091},
        {1108, [&] { won(735, 0, w); }, w, 24016, 24098, 24099},
        {762, [&] { won(1043, 1, w); }, w, 24018, 24105, 24106},
        {1043, [&] { won(762, 0, w); }, w, 24020, 24115, 24116},
        {690, [&] { won(990, 1, w); }, w, 24022, 24121, 24122},
        {990, [&] { won(690, 0, w); }, w, 24024, 24129, 24130},
        {828, [&] { won(1123, 1, w); }, w, 24026, 24137, 24138},
        {1123, [&] { won(1123, 1, w); }, w, 24028, 24145, 24146},
        {1123, [&] { won(1123, 1, other); }, w, 24029, 24147, 24148},
        {1059, [] {}, w, 24030, 24152, 24153},
        {1059, [] {}, foreign[0], 24031, 24154, 24155},
        {2010, [] {}, w, 24033, 24169, 24170},
        {1590, [] {}, foreign[0], 24034, 24171, 24172},
        {725, [] {}, w, 24038, 24185, 24186},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("race " + std::to_string(c.raceId));
        // The week after the race (a series is decided once its last leg has been run).
        const uint16_t raceCode = code(c.raceId);
        const uint32_t after = GetRaceCodePeriod(raceCode) * 4 + GetRaceCodeWeek(raceCode) + 1;
        if (after < 52) {
            SetCurrentPeriod(after / 4);
            SetCurrentWeek(after % 4);
        }
        for (uint32_t leg : {643u, 742u, 654u, 751u, 1108u, 735u, 1043u, 762u, 990u, 690u, 1123u})
            for (uint32_t ya : {0u, 1u}) SetResultHorse(code(leg), 0, ya, other == h[2] ? h[1] : h[2]);
        c.setUp();
        SetResultHorse(code(c.raceId), 0, 0, c.winner);
        RaceCoverageRecord r{};
        r.resultCount = 1;
        r.resultRaces[0] = code(c.raceId);
        r.resultHeadline[0] = r.resultText1[0] = r.resultText2[0] = kCoverageNoWording;
        SelectG1ResultWording(0, r);
        EXPECT_EQ(r.resultHeadline[0], c.headline);
        EXPECT_EQ(r.resultText1[0], c.text1);
        EXPECT_EQ(r.resultText2[0], c.text2);
        EXPECT_NE(std::string(GetMessageText(uint32_t(c.headline))), "");
    }
    // A G1 abroad has no row: the entries stay as they were.
    std::vector<uint16_t> abroad(700);
    abroad.resize(QueryPlanRaces(0x48000000u, nullptr, abroad.data()));
    ASSERT_FALSE(abroad.empty());
    RaceCoverageRecord r{};
    r.resultCount = 1;
    r.resultRaces[0] = abroad[0];
    r.resultHeadline[0] = r.resultText1[0] = r.resultText2[0] = kCoverageNoWording;
    SelectG1ResultWording(0, r);
    EXPECT_EQ(r.resultHeadline[0], kCoverageNoWording);
    EXPECT_EQ(r.resultText1[0], kCoverageNoWording);
}

// The G2/G3 rules over the world's graded races: every rule that some race reaches, first match
// winning (a fillies' trial on turf is a fillies' trial), for results and previews alike.
TEST_F(RaceCoverageWorld, GradedWordingRulesInOrder)
{
    std::vector<uint16_t> codes(700);
    codes.resize(QueryPlanRaces(0x86000000u, nullptr, codes.data()));
    std::set<int32_t> seen;
    for (uint16_t c : codes) {
        const uint32_t id = RaceCodeToIndex(c);
        const bool fillies = GetRaceSexCondition(id) == 2, trial = GetRaceTrialTarget(id) != 0;
        const uint32_t age = GetRaceAgeCondition(id);
        int32_t row = 6;
        if (fillies && trial) row = 0;
        else if (age == 1 && trial) row = 1;
        else if ((age == 2 || age == 3) && fillies) row = 2;
        else if ((age == 2 || age == 3) && IsRaceG2(id)) row = 3;
        else if (IsRaceTurf(id) && GetRaceCodeKind(c) == 0) row = 4;
        else if (IsRaceTurf(id)) row = 5;
        static const int32_t kResult[7][2] = {{42044, 42061}, {42045, 42068}, {42046, 42073}, {42047, 42077},
                                              {42048, 42085}, {42054, 42105}, {42060, 42134}};
        static const int32_t kPreview[7][2] = {{44000, 44016}, {44001, 44018}, {44002, 44021}, {44003, 44023},
                                               {44004, 44029}, {44010, 44043}, {44015, 44056}};
        int32_t h = -2, t = -2;
        SelectGradedResultWording(c, &h, &t);
        EXPECT_EQ(h, kResult[row][0]) << id;
        EXPECT_EQ(t, kResult[row][1]) << id;
        SelectGradedPreviewWording(c, &h, &t);
        EXPECT_EQ(h, kPreview[row][0]) << id;
        EXPECT_EQ(t, kPreview[row][1]) << id;
        seen.insert(row);
    }
    EXPECT_GE(seen.size(), 5u);
}

// The G2/G3 stories open with the track's name; many races carry that name already (中山金杯), so
// the opening must not read "中山の中山金杯".
TEST_F(RaceCoverageWorld, GradedStoriesDoNotRepeatTheTrackBeforeTheRace)
{
    std::vector<uint16_t> codes(700);
    codes.resize(QueryPlanRaces(0x86000000u, nullptr, codes.data()));
    uint32_t named = 0;
    for (uint16_t c : codes) {
        const std::string track = GetTrackName(GetRaceCodeTrack(c));
        ASSERT_FALSE(track.empty()) << c;
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(c), 0);
        int32_t h = -1, result = -1, preview = -1;
        SelectGradedResultWording(c, &h, &result);
        SelectGradedPreviewWording(c, &h, &preview);
        for (int32_t message : {result, preview}) {
            std::string text = GetMessageText(uint32_t(message));
            const size_t at = text.find("%s");
            ASSERT_NE(at, std::string::npos) << message;
            text.replace(at, 2, track);
            EXPECT_EQ(text.find(track + "の" + track), std::string::npos) << message << " race " << c;
            if (text.find(track, at + track.size()) != std::string::npos) ++named;
        }
    }
    EXPECT_GT(named, 0u);   // the world has races named for their track
}

// The featured horses of the classic previews: the earlier legs' winners entered or not.
TEST_F(RaceCoverageWorld, FeaturedHorsesOfTheClassicPreviews)
{
    const std::vector<uint16_t> e = Horses(0xB0000000u, 6);
    ASSERT_EQ(e.size(), 6u);
    const uint16_t out = Horses(0xB0000000u, 8)[7];
    struct Case {
        uint32_t raceId;
        uint32_t first, second;  // the legs' winners (second unused for one-winner races)
        int32_t headline;
        std::vector<uint16_t> featured;
    };
    const Case cases[] = {
        {742, e[0], 0, 43000, {e[0], e[1], e[2]}},
        {742, e[3], 0, 43001, {e[0], e[3], e[1]}},
        {742, out, 0, 43002, {e[0], e[1], e[2]}},
        {751, e[2], 0, 43008, {e[0], e[2], e[1]}},
        {975, e[4], e[4], 43003, {e[4], e[0], e[1]}},
        {975, e[3], e[4], 43004, {e[4], e[3], e[0]}},
        {975, out, e[2], 43005, {e[2], e[0], e[1]}},
        {975, e[5], out, 43005, {e[5], e[0], e[1]}},
        {975, out, out, 43006, {e[0], e[1], e[2]}},
        {1009, e[1], e[1], 43010, {e[1], e[0], e[2]}},
        {1009, out, out, 43013, {e[0], e[1], e[2]}},
        {1082, e[0], e[0], 43014, {e[0], e[1], e[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("race " + std::to_string(c.raceId) + " headline " + std::to_string(c.headline));
        const bool fillies = c.raceId == 742 || c.raceId == 975;
        const uint32_t legA = fillies ? 643 : 654, legB = fillies ? 742 : 751;
        SetResultHorse(GetRaceCode(legA), 0, 0, c.first);
        SetResultHorse(GetRaceCode(legB), 0, 0, c.raceId == 742 || c.raceId == 751 ? e[5] : c.second);
        RaceCoverageRecord r{};
        r.weekCount = 1;
        r.weekRaces[0] = GetRaceCode(c.raceId);
        r.entryCount[0] = 6;
        std::copy(e.begin(), e.end(), r.entries[0]);
        SelectG1PreviewWording(0, r);
        EXPECT_EQ(r.weekHeadline[0], c.headline);
        EXPECT_EQ(std::vector<uint16_t>(r.featured, r.featured + 3), c.featured);
    }
}

// Last week's G1 won by the player's horse, then another owner's: the result, the owner's box with
// the interview and the two best horses by (10 - age) x earnings; a short-table owner gives no box.
TEST_F(RaceCoverageWorld, OwnerInterviewsOnTheWorld)
{
    const uint16_t code = LastWeekG1();
    ASSERT_NE(code, 0xFFFF);
    const std::vector<uint16_t> h = Horses(0xB0000000u, 3);
    ASSERT_EQ(h.size(), 3u);
    struct Case {
        const char* png;
        uint32_t owner;
        int32_t headline;
    };
    const Case cases[] = {{"race_page_player_interview", 56, 42000}, {"race_page_owner_interview", 12, 42001}, {"race_page_short_owner", 150, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.png);
        for (uint16_t x : h) SetRaceHorseOwner(x, c.owner);
        SetResultHorse(code, 0, 0, h[0]);
        const PageDraw d = DrawRacePage(c.png, {0, 420});
        EXPECT_TRUE(ImageAt(d, 256, 8, kCoverageTop));
        EXPECT_EQ(d.headlines[0], TextAt(d, 16, kCoverageTop + 32));
        EXPECT_EQ(d.scrolls[0], 0);
        if (c.headline < 0) {
            EXPECT_EQ(CountImages(d, 257), 0u);
            EXPECT_EQ(d.record.ownerHorses[0], 10000);
            EXPECT_EQ(d.record.ownerHorses[1], 10000);
            continue;
        }
        const int32_t box = kCoverageTop + kCoverageG1ResultHeight;
        EXPECT_TRUE(ImageAt(d, 257, 8, box));
        EXPECT_FALSE(TextAt(d, 16, box + 32).empty());
        // The owner's horses: all of them racing, the two best by the key.
        std::vector<uint16_t> mine(3000);
        mine.resize(QueryRaceHorsesOfOwner(0xB0000000u, c.owner, nullptr, mine.data()));
        std::stable_sort(mine.begin(), mine.end(), [](uint16_t a, uint16_t b) {
            const auto key = [](uint16_t x) { return uint64_t(10 - std::min(GetRaceHorseAge(x), 10u)) * GetRaceHorseTotalEarnings(x); };
            return key(a) > key(b);
        });
        ASSERT_GE(mine.size(), 2u);
        EXPECT_EQ(d.record.ownerHorses[0], mine[0]);
        EXPECT_EQ(d.record.ownerHorses[1], mine[1]);
        // Four questions beside the card.
        for (int32_t k = 0; k < 4; ++k) EXPECT_FALSE(TextAt(d, 160, box + 56 + 68 * k).empty()) << k;
    }
}

// The breeding question follows the winner's story, first match winning: bred at the owner's farm,
// foreign-bred, bought privately, bred elsewhere.
TEST_F(RaceCoverageWorld, InterviewBreedingCasesInOrder)
{
    const uint16_t code = LastWeekG1();
    ASSERT_NE(code, 0xFFFF);
    const std::vector<uint16_t> home = Horses(0xB0000000u, 1);
    const std::vector<uint16_t> foreign = Horses(0xB0000000u, 3000);
    uint16_t foreignBred = 10000;
    for (uint16_t x : foreign)
        if (IsForeignBredDomesticHorse(x)) {
            foreignBred = x;
            break;
        }
    ASSERT_NE(foreignBred, 10000);
    uint32_t owner = 0;
    while (owner < 40 && GetOwnerFarm(owner) >= 98) ++owner;
    ASSERT_LT(owner, 40u);
    const uint32_t farm = GetOwnerFarm(owner);
    struct Case {
        uint16_t horse;
        uint32_t breeder, acquisition;
        uint32_t question;
    };
    const Case cases[] = {{home[0], farm, 2, 42027}, {foreignBred, farm == 0 ? 1u : 0u, 2, 42028}, {home[0], farm == 0 ? 1u : 0u, 2, 42029},
                          {home[0], farm == 0 ? 1u : 0u, 0, 42030}};
    static std::vector<uint32_t> asked;
    SetMessageTextHook([](MessageId id) { asked.push_back(id); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        SetRaceHorseOwner(c.horse, owner);
        if (c.horse != foreignBred) SetRaceHorseBreeder(c.horse, c.breeder);
        SetRaceHorseAcquisition(c.horse, c.acquisition);
        SetResultHorse(code, 0, 0, c.horse);
        asked.clear();
        DrawRacePage("");
        EXPECT_NE(std::find(asked.begin(), asked.end(), c.question), asked.end());
        EXPECT_NE(std::find(asked.begin(), asked.end(), c.question + 4), asked.end());
        for (uint32_t q = 42027; q <= 42030; ++q)
            if (q != c.question) {
                EXPECT_EQ(std::find(asked.begin(), asked.end(), q), asked.end()) << q;
            }
    }
    SetMessageTextHook(nullptr);
}

// A result holding fewer than five finishers prints only those; more than fifteen entries list the
// first fifteen.
TEST_F(RaceCoverageWorld, ShortResultsAndLongEntryLists)
{
    const uint16_t code = LastWeekG1();
    ASSERT_NE(code, 0xFFFF);
    for (uint32_t k = 3; k < 18; ++k) SetResultHorse(code, k, 0, 10000);
    uint16_t week[2] = {};
    const uint32_t n = ListWeekCoveredRaces(week);
    ASSERT_GE(n, 1u);
    const std::vector<uint16_t> many = Horses(0xB0000000u, 18);
    EnterHorses(week[0], many);
    const PageDraw d = DrawRacePage("race_page_short_result");
    const int32_t table = kCoverageTop + 224;
    for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(TextAt(d, 16 + 8, table + 24 + 16 * k).empty(), k >= 3) << k;
    // The list's names stand in its three columns (the cards' captions elsewhere).
    uint32_t listed = 0;
    for (const DrawTraceEntry& e : d.trace) {
        if (e.kind != DrawTraceKind::Text || (e.x != 24 && e.x != 172 && e.x != 320)) continue;
        for (uint16_t h : many) listed += e.text == GetRaceHorseName(h, 0) ? 1 : 0;
    }
    EXPECT_EQ(d.record.entryCount[0], std::min<uint32_t>(18, GetRaceEntryCapacity(GetRaceEntrySlot(week[0], 1))));
    EXPECT_EQ(listed, std::min(15u, d.record.entryCount[0]));
}

// The first year's weeks: two G1s last week; four G2/G3 results and no G1; the previews of the
// fillies' and the colts' last classic with their series wording; each headline opens the page at
// its section.
TEST_F(RaceCoverageWorld, WeeksOfTheFirstYear)
{
    // Week 48: last week's Saturday and Sunday G1s; this week's G1 preview.
    GoToFirstYearWeek(48);
    {
        const PageDraw d = DrawRacePage("race_page_two_g1", {0, 520, 1040});
        ASSERT_EQ(d.record.resultCount, 2u);
        const CoverageShape s = GetCoverageShape(d.record);
        CoverageSection sections[kCoverageMaxSections];
        const uint32_t n = LayOutRaceCoverage(s, kCoverageTop, sections);
        for (uint32_t k = 0; k < n; ++k) {
            static const int32_t kHeading[] = {256, 257, 258, 259, 259, 260, 261};
            EXPECT_TRUE(ImageAt(d, kHeading[int(sections[k].kind)], 8, sections[k].top)) << k;
        }
        EXPECT_EQ(d.height, std::max(sections[n - 1].top + sections[n - 1].height, kPageAreaH));
        EXPECT_TRUE(d.headlines[3].empty());
    }
    // A week of four or more G2/G3 results without a G1.
    uint32_t found = 0;
    for (uint32_t w = 2; w < 52 && !found; ++w) {
        GoToFirstYearWeek(w);
        uint32_t g1 = 0, graded = 0;
        ListLastWeekGradedRaces(&g1, nullptr, &graded, nullptr);
        if (g1 == 0 && graded == 4) found = w;
    }
    ASSERT_NE(found, 0u);
    GoToFirstYearWeek(found);
    {
        const PageDraw d = DrawRacePage("race_page_four_graded", {0, 352, 704});
        EXPECT_EQ(d.record.gradedResultCount, 4u);
        EXPECT_TRUE(ImageAt(d, 258, 8, kCoverageTop));
        EXPECT_TRUE(ImageAt(d, 258, 8, kCoverageTop + 352));
        EXPECT_TRUE(ImageAt(d, 259, 8, kCoverageTop + 704));
        EXPECT_EQ(d.scrolls[3], 0);
        EXPECT_TRUE(d.headlines[0].empty());
        if (d.record.weekCount > 0) {
            const bool g1 = IsRaceG1(RaceCodeToIndex(d.record.weekRaces[0])) != 0;
            const int32_t slot = g1 ? 2 : 5;
            EXPECT_EQ(d.scrolls[slot], !g1 && d.record.weekCount == 1 ? 972 - kCoverageLastPreviewLift : 972);
            EXPECT_TRUE(ImageAt(d, g1 ? 260 : 261, 8, kCoverageTop + 972));
        }
    }
    // The autumn's last classics: the fillies' (week 41) and the colts' (week 42).
    for (uint32_t raceId : {975u, 1009u}) {
        const uint16_t code = GetRaceCode(raceId);
        GoToFirstYearWeek(GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code));
        const bool fillies = raceId == 975;
        std::vector<uint16_t> field = Horses(0xB0000000u | (fillies ? 1u << 21 : 1u << 22) | 1u << 18, 12);
        ASSERT_GE(field.size(), 6u);
        // The first leg's winner runs; the second leg's does not.
        const uint16_t legA = GetRaceCode(fillies ? 643 : 654), legB = GetRaceCode(fillies ? 742 : 751);
        SetResultHorse(legA, 0, 0, field[3]);
        SetResultHorse(legB, 0, 0, Horses(0xB0000000u, 2000).back());
        EnterHorses(code, field);
        const PageDraw d = DrawRacePage(fillies ? "race_page_preview_975" : "race_page_preview_1009", {kScrollToSlot2});
        uint32_t index = 2;
        for (uint32_t i = 0; i < d.record.weekCount; ++i)
            if (d.record.weekRaces[i] == code) index = i;
        ASSERT_LT(index, 2u);
        EXPECT_EQ(d.record.weekHeadline[index], fillies ? 43005 : 43012);
        EXPECT_EQ(d.record.featured[0], field[3]);
        // Its headline opens the page at the preview.
        EXPECT_FALSE(d.headlines[2].empty());
        EXPECT_TRUE(ImageAt(d, 260, 8, kCoverageTop + d.scrolls[2]));
        EXPECT_EQ(d.openedAt, d.scrolls[2]);
    }
}

// Over the first year's weeks: each headline of the race page opens it with its section at the top
// (the last graded preview 140 higher); the results abroad as their lists give them.
TEST_F(RaceCoverageWorld, HeadlinesOpenTheirSectionsAcrossTheYear)
{
    std::set<int32_t> slotsSeen;
    for (uint32_t w = 2; w < 52; w += 3) {
        SCOPED_TRACE("week " + std::to_string(w));
        GoToFirstYearWeek(w);
        const PageDraw d = DrawRacePage("");
        struct Slot {
            int32_t slot, heading;
        };
        for (const Slot s : {Slot{0, 256}, Slot{3, 258}, Slot{2, 260}, Slot{5, 261}}) {
            if (d.headlines[s.slot].empty()) continue;
            slotsSeen.insert(s.slot);
            const int32_t top = kCoverageTop + d.scrolls[s.slot];
            EXPECT_TRUE(ImageAt(d, s.heading, 8, top) || (s.slot == 5 && ImageAt(d, s.heading, 8, top + kCoverageLastPreviewLift)))
                << "slot " << s.slot;
        }
        RaceCoverageRecord r{};
        FillResultsAbroad(r);
        EXPECT_EQ(r.regionalRace, FindLastWeekRegionalRace());
        uint16_t abroad[kCoveredRacesAbroad];
        EXPECT_EQ(r.overseasCount, ListLastWeekRacesAbroad(abroad));
        uint32_t domestic = 0;
        if (r.regionalRace != 0xFFFF)
            for (uint32_t k = 0; k < std::min(5u, GetResultRunnerCount(r.regionalRace, 0)); ++k)
                domestic += IsDomesticHorseId(GetResultHorse(r.regionalRace, k, 0)) ? 1 : 0;
        EXPECT_EQ(r.regionalDomestic, domestic);
        EXPECT_LE(r.standingsCount, 5u);
        if (r.overseasCount == 0) {
            EXPECT_EQ(r.standingsCount, 0u);
        }
        for (uint32_t k = 1; k < r.standingsCount; ++k) EXPECT_GE(r.standingsPoints[k - 1], r.standingsPoints[k]);
    }
    EXPECT_GE(slotsSeen.size(), 3u);
}

// In the first week of a year last week's results are last year's: the year's last G1 is found.
TEST_F(RaceCoverageWorld, FirstWeekFindsLastYearsResults)
{
    SetCurrentPeriod(0);
    SetCurrentWeek(0);
    ASSERT_EQ(CoverageResultYearsAgo(), 1u);
    uint32_t g1 = 0;
    uint16_t codes[2] = {};
    ListLastWeekGradedRaces(&g1, codes, nullptr, nullptr);
    ASSERT_GE(g1, 1u);
    EXPECT_EQ(RaceCodeToIndex(codes[0]), 1123u);
    uint16_t top[2] = {};
    EXPECT_GE(ListLastWeekTopRaces(top), 1u);
}

}  // namespace
