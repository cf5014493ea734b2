// The records menu's trophy room and sire-line screen and an owner's trophy cabinet: their rules
// as tables, then the screens played headless on a new game with fixture honours, wins and a
// tall, deep tree, reached through the home screen's records menu. Frames go to
// test-output/records/.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/big_races.h"
#include "database/calendar.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/sire_line_tree.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/screen_surface.h"
#include "game/home_screen.h"
#include "management/visits.h"
#include "platform/headless/headless.h"
#include "screens/lists/conquest_rates.h"
#include "screens/lists/owner_trophy_cabinet.h"
#include "screens/lists/sire_line_screen.h"
#include "screens/lists/trophy_room.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/screen_balance.h"
#include "support/simulate_years.h"
#include "ui/modal_loop.h"
#include "ui/offscreen_window.h"
#include "ui/panel.h"
#include "ui/scroll_bar.h"

namespace hl = plat::headless;

namespace {

// The output macro must expand to a string literal, because it is joined to "/records/" at compile
// time. The trailing slash lets RecordsFrame append a bare frame name.
const std::string kRecordsOut = FURLONGA_TEST_OUTPUT_DIR "/records/";

// ---- Rules without a world ----------------------------------------------------------------------

TEST(RecordsRules, FounderArrowsWrapInTheTable)
{
    // One key press: the founder before it, the arrow command and the founder expected after it.
    struct Case {
        int32_t from;
        uint16_t command;
        int32_t to;
    };
    // Founders 0 to 14 lie in three rows of five, so the row is founder / 5 and the column founder
    // % 5. Sideways moves wrap inside the row (5 left gives 9, not 4), and vertical moves wrap
    // inside the column (2 up gives 12).
    const Case cases[] = {
        {0, kSireLineLeft, 4},   {5, kSireLineLeft, 9},    {10, kSireLineLeft, 14}, {7, kSireLineLeft, 6},
        {4, kSireLineRight, 0},  {9, kSireLineRight, 5},   {14, kSireLineRight, 10}, {7, kSireLineRight, 8},
        {2, kSireLineUp, 12},    {7, kSireLineUp, 2},      {12, kSireLineDown, 2},  {7, kSireLineDown, 12},
    };
    for (const Case& c : cases) EXPECT_EQ(MoveSireLineFounder(c.from, c.command), c.to) << c.from << " " << c.command;
    // Cells are 112 by 20 pixels with the first corner at (16, 516). The next line takes the very
    // last pixel of founder 14, at x 16 + 448 + 111 = 575 and y 516 + 40 + 19 = 575.
    EXPECT_EQ(SireLineFounderAt(16, 516), 0);
    EXPECT_EQ(SireLineFounderAt(16 + 112 * 4 + 111, 516 + 20 * 2 + 19), 14);
    // One pixel past the right edge, x 576, belongs to no founder, and neither does y 515, one
    // pixel above the table. Both must give -1 and not a neighbouring cell.
    EXPECT_EQ(SireLineFounderAt(16 + 112 * 5, 520), -1);
    EXPECT_EQ(SireLineFounderAt(20, 515), -1);
}

TEST(RecordsRules, SireLineBarsAndRowSteps)
{
    // The extent is given as rows, then generations. A page holds 27 rows and five generations, so
    // a bar is due from the 28th row and from the sixth generation.
    EXPECT_FALSE(SireLineHasRowBar({27, 3}));
    EXPECT_TRUE(SireLineHasRowBar({28, 3}));
    EXPECT_FALSE(SireLineHasColumnBar({3, 5}));
    EXPECT_TRUE(SireLineHasColumnBar({3, 6}));
    EXPECT_EQ(SireLineColumnRange({3, 6}), 7);
    // The repeat value counts how long the arrow has been held, and the step grows with it.
    struct Case {
        int32_t first, rows;
        uint16_t repeat;
        bool down;
        int32_t next;
    };
    // With 64 rows and 27 on a page, the last allowed first row is 64 - 27 = 37. A repeat of 2
    // steps two rows and a repeat of 60 a whole page of 27, so 30 goes up to 3. Steps past either
    // end stop at 0 or 37, and a tree of 20 rows does not move.
    const Case cases[] = {
        {0, 64, 0, true, 1},   {0, 64, 2, true, 2},   {0, 64, 60, true, 27}, {30, 64, 60, false, 3},
        {36, 64, 0, true, 37}, {37, 64, 9, true, 37}, {35, 64, 60, true, 37}, {1, 64, 60, false, 0},
        {0, 20, 5, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SireLineRowAfterArrow(c.first, c.rows, c.repeat, c.down), c.next) << c.first << " " << c.repeat;
    // The wheel: nothing at 27 rows; three lines a step, towards the end for steps downwards.
    EXPECT_EQ(SireLineRowAfterWheel(0, 27, -1, 3), 0);
    EXPECT_EQ(SireLineRowAfterWheel(0, 40, -1, 3), 3);
    // Nine notches of three lines would be 27 rows, but 40 rows leave only 40 - 27 = 13 as the
    // last first row.
    EXPECT_EQ(SireLineRowAfterWheel(0, 40, -9, 3), 13);
    EXPECT_EQ(SireLineRowAfterWheel(5, 40, 1, 3), 2);
    // A wheel setting of zero lines must leave the position alone even though the notch count is
    // not zero.
    EXPECT_EQ(SireLineRowAfterWheel(5, 40, -1, 0), 5);
}

TEST(RecordsRules, SixthColumnNamesAreCutOnACharacter)
{
    char out[40];
    // "アグネス" + "デジタル": 16 bytes; the sixth column keeps 8, the others 18.
    const char* name = "アグネスデジタル";
    // The column index counts from 0, so 5 is the sixth column and 4 the last one with the wider
    // limit.
    SireLineCellName(name, 5, out, sizeof out);
    EXPECT_STREQ(out, "アグネス");
    SireLineCellName(name, 4, out, sizeof out);
    EXPECT_STREQ(out, name);
    // A half-width letter first: the cut never splits a character.
    SireLineCellName("Aアグネス", 5, out, sizeof out);
    // The letter takes one byte and three characters take six, which makes 7. The fourth would
    // need bytes 8 and 9, so it is dropped whole and one of the eight bytes stays unused.
    EXPECT_STREQ(out, "Aアグネ");
}

TEST(RecordsRules, ConquestRatesAndListScrolls)
{
    struct Rate {
        uint32_t won, size, rate;
    };
    // The rate is a truncated percentage with a floor of 1 once anything is won: 1 of 522 is 0.19
    // percent and still gives 1, while 2 of 156 is 1.28 and also gives 1. Only no wins at all give
    // 0.
    const Rate rates[] = {{0, 156, 0}, {1, 156, 1}, {1, 522, 1}, {2, 156, 1}, {78, 156, 50}, {156, 156, 100}, {522, 522, 100}};
    for (const Rate& r : rates) EXPECT_EQ(ConquestRateOf(r.won, r.size), r.rate) << r.won << "/" << r.size;
    // Three digits start 8 pixels further left than two. A single digit starts where two digits
    // do, so 0 and 99 share x 270.
    EXPECT_EQ(ConquestRateTextX(100), 262);
    EXPECT_EQ(ConquestRateTextX(99), 270);
    EXPECT_EQ(ConquestRateTextX(0), 270);
    // One input to the list: an event of 0 means the wheel is tested, with its notches and the
    // lines per notch. The bar value matters for the thumb case.
    struct Scroll {
        int32_t first, count, event, repeat, bar, wheel, lines, next;
    };
    // A page is 18 rows, so 156 rows end at a first row of 138. A long-held arrow steps a page (0
    // to 18), page down from 130 stops at 138 and not 148, and page up from 20 gives 2. Two wheel
    // notches down at three lines give 6. Lists of 18 rows or fewer stay at 0.
    const Scroll scrolls[] = {
        {0, 156, kScrollDown, 0, 0, 0, 0, 1},        {0, 156, kScrollDown, 60, 0, 0, 0, 18},
        {137, 156, kScrollDown, 0, 0, 0, 0, 138},    {138, 156, kScrollDown, 0, 0, 0, 0, 138},
        {5, 156, kScrollUp, 20, 0, 0, 0, 0},         {130, 156, kScrollPageDown, 0, 0, 0, 0, 138},
        {20, 156, kScrollPageUp, 0, 0, 0, 0, 2},     {10, 156, kScrollPageUp, 0, 0, 0, 0, 0},
        {0, 156, kScrollThumbV, 0, 77, 0, 0, 77},    {0, 156, 0, 0, 0, -2, 3, 6},
        {6, 156, 0, 0, 0, 1, 3, 3},                  {0, 18, 0, 0, 0, -2, 3, 0},
        {0, 18, kScrollPageDown, 0, 0, 0, 0, 0},     {0, 17, 0, 0, 0, -2, 3, 0},
    };
    for (const Scroll& s : scrolls)
        EXPECT_EQ(ConquestListFirstAfter(s.first, s.count, s.event, s.repeat, s.bar, s.wheel, s.lines), s.next)
            << s.first << " " << s.count << " " << std::hex << s.event;
}

TEST(RecordsRules, TrophySpotsLabelsAndCards)
{
    EXPECT_EQ(TrophySpotAt(Point(40, 72)), 0);
    EXPECT_EQ(TrophySpotAt(Point(96, 72)), 1);  // the first spot in order holds a shared edge
    EXPECT_EQ(TrophySpotAt(Point(700, 450)), 51);
    EXPECT_EQ(TrophySpotAt(Point(5, 5)), kTrophyNoSpot);
    struct Picture {
        int32_t spot, small;
    };
    // The table takes both ends of five runs of spots: 0 to 9, 10 to 30, 31 to 35, 36 to 38 and 39
    // to 51. Within a run the end values differ by two pictures a spot, for example 1989 + 2 * 9 =
    // 2007, which leaves room for the large picture just before each small one.
    const Picture pictures[] = {{0, 1989}, {9, 2007}, {10, 501}, {30, 541}, {31, 491}, {35, 499}, {36, 543}, {38, 547}, {39, 465}, {51, 489}};
    for (const Picture& p : pictures) {
        EXPECT_EQ(TrophySmallPicture(p.spot), p.small) << p.spot;
        EXPECT_EQ(TrophyLargePicture(p.spot), p.small - 1) << p.spot;
    }
    // Centred by 8 pixels a byte; left of x 0 an honour moves right once by 4, a big race in steps to 0.
    EXPECT_EQ(TrophyLabelX(0, 4), 40 + 28 - 16);
    // Spot 33 has its centre at x 60. Fourteen bytes are 112 pixels wide, so the label starts at
    // 60 - 56 = 4 and needs no shift.
    EXPECT_EQ(TrophyLabelX(33, 14), 60 - 56);
    // Sixteen bytes would start at 60 - 64 = -4 and eighteen at -12. Both end at exactly 0, since
    // this spot is a big race.
    EXPECT_EQ(TrophyLabelX(33, 16), 0);
    EXPECT_EQ(TrophyLabelX(33, 18), 0);
    // For an honour, twenty bytes start at 68 - 80 = -12 and the single shift gives -8, so a long
    // honour label may still begin left of the screen.
    EXPECT_EQ(TrophyLabelX(0, 20), 68 - 80 + 4);
    // A point near the lower right is pulled back to (554, 232) so that the card stays on the
    // screen, while (10, 10) is kept as it is. The played tests meet the same limits for the award
    // card and the cabinet card.
    EXPECT_EQ(TrophyCardCorner(Point(700, 500)).x, 554);
    EXPECT_EQ(TrophyCardCorner(Point(700, 500)).y, 232);
    EXPECT_EQ(TrophyCardCorner(Point(10, 10)).x, 10);
    EXPECT_EQ(TrophyCardCorner(Point(10, 10)).y, 10);
    // The conquest awards are spots 7, 8 and 9. Testing 6 and 10 as well catches a range that is
    // one too wide at either end.
    EXPECT_TRUE(IsConquestAwardSpot(7) && IsConquestAwardSpot(9));
    EXPECT_FALSE(IsConquestAwardSpot(6) || IsConquestAwardSpot(10));
    // The film's backdrop: the special set by the big race's race id.
    for (uint32_t b = 0; b < 42; ++b)
        EXPECT_EQ(TrophyMoviePicture(b), IsRaceInSpecialSet(GetBigRaceId(b)) ? 13 : 12) << b;
    // The loop takes its expected value from the race set itself, so these two literal results pin
    // one case of each backdrop independently.
    EXPECT_EQ(TrophyMoviePicture(26), 13);  // race 153
    EXPECT_EQ(TrophyMoviePicture(0), 12);
    EXPECT_EQ(CabinetPlaceRect(0).x, 40);
    EXPECT_EQ(CabinetPlaceRect(20).x, 720);
    EXPECT_EQ(CabinetPlaceAt(Point(730, 230)), 20);
    EXPECT_EQ(CabinetPlaceAt(Point(10, 10)), kCabinetNoPlace);
}

// ---- The world's rules and the screens in play -------------------------------------------------

// A tall and deep tree for founder 3: 40 rows, 8 generations, every kind and branch piece, a long
// name in generation 5.
void PlantTallTree()
{
    const uint32_t g = 3;
    // The new game's own tree has to go first, because a leftover cell below row 39 would change
    // the extent that the tests expect.
    for (uint32_t r = 0; r < kSireLineTreeRows; ++r)
        for (uint32_t c = 0; c < kSireLineTreeColumns; ++c) ClearSireLineTreeCell(g, r, c);
    const char* names[4] = {"テイオー", "ブライアン", "ルドルフ", "シンボリクリスエス"};
    for (uint32_t r = 0; r < 40; ++r) {
        // Row 0 holds the founder's column and the later rows run through columns 1 to 7, so row 6
        // is the first to reach column 7. That makes eight generations.
        const uint32_t c = r == 0 ? 0 : 1 + r % 7;
        SetSireLineTreeName(g, r, c, names[r % 4]);
        SetSireLineTreeState(g, r, c, r % 4);
        // Names and states repeat every four rows and connectors every five, so over 40 rows each
        // state meets each connector.
        SetSireLineTreeConnector(g, r, c, 1 + r % 5);
    }
    // Row 4 already has a cell in column 5 (1 + 4 % 7), so this replaces only the name and keeps
    // its state and connector. The column is the sixth, where names are cut to 8 bytes until the
    // page is scrolled.
    SetSireLineTreeName(g, 4, 5, "アグネスデジタル");
}

// The player's honours and wins of the fixture.
void PlantHonours()
{
    // Honour 0 is counted twice and honour 5 once, so trophy spots 0 and 5 are earned and 1 and 6
    // are not.
    IncHonourCount(0);
    IncHonourCount(0);
    IncHonourCount(5);
    SetAllDomesticG1Won(1);
    // Big race b stands at trophy spot 10 + b, so these are spots 10, 13, 31 and 36. The won mark
    // and the win count are separate values and are both planted.
    for (uint32_t b : {0u, 3u, 21u, 26u}) {
        SetPlayerWonRace(GetBigRaceId(b), 1);
        IncBigRaceWinCount(b);
    }
    // A second win of big race 0 gives one race a count above 1.
    IncBigRaceWinCount(0);
    // Every central G1 (21 races) and one overseas graded race besides the big ones.
    for (uint32_t k = 0; k < 21; ++k) SetPlanRaceWon(k, 1);
    SetPlanRaceWon(300, 1);
}

// Starts a fresh world for each test, so planted honours, trees and wins do not depend on the test
// order. A failed start ends SetUp with a fatal failure, which keeps the test body from running,
// while TearDown still resets the framework.
class RecordsScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartNewGameWorld());
        std::filesystem::create_directories(kRecordsOut);
    }
    void TearDown() override { ResetFramework(); }
};

TEST_F(RecordsScreens, WorldRulesOfTheRoomTheRatesAndTheTree)
{
    // The empty state is tested before planting, so that the later values can only come from the
    // fixture.
    EXPECT_EQ(GetDomesticConquestRate(), 0u);
    EXPECT_EQ(GetOverseasConquestRate(), 0u);
    for (int32_t s = 0; s < kTrophySpots; ++s) EXPECT_FALSE(IsTrophySpotEarned(s)) << s;
    PlantHonours();
    // 21 domestic graded races of 156, and the big races' overseas positions.
    EXPECT_EQ(GetDomesticConquestRate(), 21u * 100 / 156);
    EXPECT_EQ(GetOverseasConquestRate(), 1u);
    // Maps 0 to 155 onto the four blocks of domestic races in the plan: 0 to 20, 183 to 219, 392
    // to 464 and 653 to 677. For example k 58 becomes 392. The blocks hold 21 + 37 + 73 + 25 = 156
    // races.
    for (uint32_t k = 0; k < 156; ++k) SetPlanRaceWon(k < 21 ? k : k < 58 ? 183 + k - 21 : k < 131 ? 392 + k - 58 : 653 + k - 131, 1);
    EXPECT_EQ(GetDomesticConquestRate(), 100u);
    // These three loops fill the gaps between the domestic blocks: 162 + 172 + 188 = 522 overseas
    // races. Together with the domestic ones they cover plan indices 0 to 677.
    for (uint32_t k = 21; k < 183; ++k) SetPlanRaceWon(k, 1);
    for (uint32_t k = 220; k < 392; ++k) SetPlanRaceWon(k, 1);
    for (uint32_t k = 465; k < 653; ++k) SetPlanRaceWon(k, 1);
    EXPECT_EQ(GetOverseasConquestRate(), 100u);

    // The earned test of each kind of spot.
    struct Earned {
        int32_t spot;
        bool earned;
    };
    ResetGameState();
    // The rate checks above have marked all 678 plan races as won. They must go back to 0, or the
    // earned tests would see far more than PlantHonours sets.
    for (uint32_t k = 0; k < 678; ++k) SetPlanRaceWon(k, 0);
    PlantHonours();
    // Covers honours (0 to 6), conquest awards (7 to 9) and big races (from 10). Winning every
    // domestic G1 earns 7 but not 8 or 9. Spot 51 stays unearned, and the played test relies on
    // that for its click that opens nothing.
    const Earned earned[] = {{0, true}, {1, false}, {5, true}, {6, false}, {7, true},  {8, false},
                             {9, false}, {10, true}, {11, true}, {13, true}, {31, true}, {36, true}, {51, false}};
    for (const Earned& e : earned) EXPECT_EQ(IsTrophySpotEarned(e.spot), e.earned) << e.spot;
    // Every spot has a label.
    for (int32_t s = 0; s < kTrophySpots; ++s) EXPECT_GT(std::strlen(TrophySpotLabel(s)), 0u) << s;

    // The row texts: the sex condition after the short age text, each within its column (the
    // course starts 64 pixels after it), the place by the race's region.
    uint16_t codes[kDomesticGradedRaces + kOverseasGradedRaces + 1];
    const uint32_t domestic = QueryPlanRaces(kDomesticPlanFlags, nullptr, codes);
    EXPECT_EQ(domestic, kDomesticGradedRaces);
    // Records that at least one row had sex condition 2. Without it the text check inside the
    // branch could pass by never running.
    bool fillies = false;
    for (uint32_t i = 0; i < domestic; ++i) {
        const uint32_t id = RaceCodeToIndex(codes[i]);
        char text[40];
        ConquestRowCondition(id, text, sizeof text);
        const std::string age = GetRaceAgeConditionShortText(id);
        // At 8 pixels a byte the 64 pixels of the column hold at most 8 bytes.
        EXPECT_LE(std::strlen(text) * 8, 452u - 388u) << text;
        if (GetRaceSexCondition(id) == 2) {
            EXPECT_EQ(std::string(text), age + "牝");
            fillies = true;
        }
        EXPECT_STREQ(ConquestRowPlace(id), GetTrackName(GetRaceTrack(id)));
    }
    EXPECT_TRUE(fillies);
    const uint32_t overseas = QueryPlanRaces(kOverseasPlanFlags, nullptr, codes);
    EXPECT_EQ(overseas, kOverseasGradedRaces);
    // The domestic rows above show the track's name as their place. An overseas row must show
    // something else, and its first row is enough to tell the two rules apart.
    EXPECT_STRNE(ConquestRowPlace(RaceCodeToIndex(codes[0])), GetTrackName(GetRaceTrack(RaceCodeToIndex(codes[0]))));

    // The tree's extent: the last non-empty row and generation.
    PlantTallTree();
    // The extent is a count and not an index: the last used row 39 gives 40 and the last used
    // column 7 gives 8.
    const SireLineExtent e = GetSireLineExtent(3);
    EXPECT_EQ(e.rows, 40);
    EXPECT_EQ(e.generations, 8);
    for (uint32_t c = 0; c < kSireLineTreeColumns; ++c)
        for (uint32_t r = 0; r < kSireLineTreeRows; ++r) ClearSireLineTreeCell(4, r, c);
    // A founder whose cells are all cleared must report no rows, and not one.
    EXPECT_EQ(GetSireLineExtent(4).rows, 0);
}

// ---- Playing the screens --------------------------------------------------------------------

Window* TopOfMain()
{
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    return dc ? dc->top : nullptr;
}
// The window id alone is not enough, because the trophy room, its card and the conquest list share
// id 241 and differ only in width (800, 248 and 640). It also waits for the end of the script and
// of sliding panels, and for a running modal loop, so that a step never acts on a screen still
// opening or closing.
bool RecordsTopIs(uint16_t id, int32_t width)
{
    Window* w = TopOfMain();
    return w && (w->id & 0x0FFF) == id && w->w == width && !Panel::IsAnyChildSliding(*w) && hl::ScriptDone() &&
           g_ModalDepth > 0;
}
// Accepts a null parent and then returns null, so lookups can be nested. Only the low 12 bits of a
// child's id are compared, so the id passed in must already be reduced to them.
Window* ChildWindow(Window* w, uint16_t id)
{
    for (HotSpot* c = w ? w->firstChild : nullptr; c; c = c->link2)
        if (c->IsWindow() && (c->id & 0x0FFF) == id) return c->AsWindow();
    return nullptr;
}

// Only builds the script, and nothing happens until it is passed to hl::Play. Callers can
// therefore append more waits and presses. The pauses give the screen time to notice the hover,
// the press and the release one after another.
hl::Script ClickAt(int x, int y, int button = 1)
{
    return hl::Script().MoveTo(x, y).Wait(60).Press(x, y, button).Wait(80).Release(x, y, button).Wait(200);
}

// Steps played in turn: each waits for its moment, looks and acts.
struct PlayStep {
    // The condition is polled again and again and should only look. The action runs once and
    // usually starts the script that leads to the next step's condition.
    std::function<bool()> ready;
    std::function<void()> act;
};
// Drives a screen from inside its own modal loop. The test's call to open the screen does not
// return until the screen closes, so Look has to be called from the pump and do at most one step
// at a time.
class StepPlayer {
public:
    std::vector<PlayStep> steps;
    // Also the number of steps played. Tests compare it with the size of the list afterwards, so a
    // screen that closed too early is noticed.
    size_t next = 0;
    bool waiting = false;
    uint32_t readySince = 0;

    void Look()
    {
        if (next >= steps.size() || !hl::ScriptDone()) return;
        if (!steps[next].ready()) {
            // Losing the condition restarts the wait, so the 300 milliseconds must be unbroken and
            // a window that only flashes by does not count.
            waiting = false;
            return;
        }
        // The screen stands still a moment (its hover ticks run) before it is looked at.
        if (!waiting) {
            waiting = true;
            readySince = hl::Now();
        }
        if (hl::Now() - readySince < 300) return;
        waiting = false;
        // The index moves on before the action runs. If the action itself pumps messages and Look
        // is entered again, the same step is not played twice.
        steps[next++].act();
    }
};

// Saves what is on the front buffer, so it has to run while the screen stands still, and the
// folder must already have been made by SetUp.
void RecordsFrame(const std::string& name) { hl::WriteFrontBufferPng(kRecordsOut + name + ".png"); }

TEST_F(RecordsScreens, TheTrophyRoomItsCardFilmAndTheConquestRates)
{
    PlantHonours();
    // Marks the room's help as seen so that it asks nothing. Help 11, for the rates, is left
    // unmarked because its question is part of the test.
    SetHelpShown(10);
    SetMusicOn(1);
    // The window remembers where it was dragged, so without this the check for its first place at
    // x 212 would depend on earlier runs.
    ResetConquestRateWindowPosition();
    const ScreenBalance before = ScreenBalance::Take();
    StepPlayer player;
    // Filled in by the step that first sees the card and used by the later steps up to the drag.
    // It must not be used after the card closes.
    Window* card = nullptr;
    const Rect spot36 = TrophySpotRect(36), spot0 = TrophySpotRect(0);
    auto room = [] { return RecordsTopIs(241, 800); };
    uint16_t hovered = kTrophyNoSpot;
    auto& s = player.steps;
    // The room, then a hover over an unearned spot: every spot is named.
    s.push_back({room, [&] {
                     RecordsFrame("trophy_room");
                     hl::Play(hl::Script().MoveTo(TrophySpotRect(51).x + 8, TrophySpotRect(51).y + 8).Wait(300));
                 }});
    s.push_back({room, [&] {
                     RecordsFrame("trophy_room_label_unearned");
                     hl::Play(ClickAt(TrophySpotRect(51).x + 8, TrophySpotRect(51).y + 8));
                 }});
    // An unearned spot opens nothing; the earned big race 26 (a special-course race) opens its card.
    s.push_back({room, [&] { hl::Play(ClickAt(spot36.x + 10, spot36.y + 10)); }});
    // Reaching the card here also proves that the click on unearned spot 51 opened nothing, since
    // the step before it needed the plain room on top. The card opens with its corner at the
    // pointer, hence spot36.x + 10.
    s.push_back({[] { return RecordsTopIs(241, 248); }, [&] {
                     card = TopOfMain();
                     EXPECT_EQ(card->position.x, spot36.x + 10);
                     RecordsFrame("trophy_card");
                     // Music off first: the film leaves it off.
                     SetMusicOn(0);
                     g_AudioSystem.StopBgm(0);
                     // The film button's corner is at (88, 291) in the card, and 32 more hits its
                     // middle. The second press, at (400, 300), ends the film so that the card
                     // returns to the top.
                     hl::Play(ClickAt(card->position.x + 88 + 32, card->position.y + 291 + 32).Wait(100).Press(400, 300).Wait(50).Release(400, 300));
                 }});
    s.push_back({[] { return RecordsTopIs(241, 248); }, [&] {
                     EXPECT_EQ(g_AudioSystem.GetCurrentBgm(), -1) << "music stays off";
                     // The same film is played again with music on. Afterwards the current
                     // season's tune must be playing, where the first run had to leave silence.
                     SetMusicOn(1);
                     hl::Play(ClickAt(card->position.x + 88 + 32, card->position.y + 291 + 32).Wait(100).Press(400, 300).Wait(50).Release(400, 300));
                 }});
    s.push_back({[] { return RecordsTopIs(241, 248); }, [&] {
                     EXPECT_EQ(g_AudioSystem.GetCurrentBgm(), int(GetCurrentSeason()));
                     // Dragged by a press that no button takes, then closed by a click outside.
                     const Point from(card->position.x + 120, card->position.y + 200);
                     // Moves the pointer by (-40, -30) with the button held. The next step finds
                     // the card 40 pixels further left.
                     hl::Play(hl::Script().MoveTo(from.x, from.y).Press(from.x, from.y).Wait(50).MoveTo(from.x - 40, from.y - 30).Wait(50).Release(from.x - 40, from.y - 30).Wait(200));
                 }});
    s.push_back({[] { return RecordsTopIs(241, 248); }, [&] {
                     EXPECT_EQ(card->position.x, spot36.x + 10 - 40);
                     RecordsFrame("trophy_card_dragged");
                     hl::Play(ClickAt(790, 590));
                 }});
    // A conquest award: the short card, without count or film.
    s.push_back({room, [&] { hl::Play(ClickAt(TrophySpotRect(7).x + 70, TrophySpotRect(7).y + 40)); }});
    s.push_back({[] { return RecordsTopIs(241, 248); }, [&] {
                     EXPECT_EQ(TopOfMain()->h, 344);
                     // The pointer is too far right for the card to open under it, so the corner
                     // is held at the limit of 554.
                     EXPECT_EQ(TopOfMain()->position.x, 554);
                     RecordsFrame("trophy_card_award");
                     hl::Play(ClickAt(10, 590, 2));
                 }});
    s.push_back({room, [&] {
                     hl::Play(hl::Script().MoveTo(spot0.x + 4, spot0.y + 4).Wait(300));
                 }});
    s.push_back({room, [&] {
                     RecordsFrame("trophy_room_label");
                     hl::Play(ClickAt(638 + 32, 528 + 30));
                 }});
    // The rates: the help asked first (answered no), then the window at its first place.
    s.push_back({[] { return RecordsTopIs(244, 336); }, [&] {
                     // Help 11 counts as shown even though its question was answered with no.
                     EXPECT_TRUE(IsHelpShown(11));
                     EXPECT_EQ(TopOfMain()->position.x, 212);
                     RecordsFrame("conquest_rates");
                     hl::Play(hl::Script().MoveTo(230, 190).Press(230, 190).Wait(50).MoveTo(270, 220).Wait(50).Release(270, 220).Wait(200));
                 }});
    s.push_back({[] { return RecordsTopIs(244, 336); }, [&] {
                     // The drag went from (230, 190) to (270, 220), so x 212 + 40 gives 252. The
                     // remembered position must follow the drag, since the window is expected
                     // there again after each list closes.
                     EXPECT_EQ(ConquestRateWindowPosition().x, 252);
                     EXPECT_EQ(ConquestRateWindowPosition().y, 202);
                     hl::Play(ClickAt(252 + 96 + 32, 202 + 99 + 32));
                 }});
    s.push_back({[] { return RecordsTopIs(241, 640); }, [&] {
                     RecordsFrame("conquest_domestic");
                     hl::Play(hl::Script().MoveTo(400, 300).Wheel(-240).Wait(300));
                 }});
    s.push_back({[] { return RecordsTopIs(241, 640); }, [&] {
                     RecordsFrame("conquest_domestic_wheel");
                     // Page down on the bar's track below the thumb until the end.
                     hl::Script more;
                     // From row 0 to the last first row of 138 takes eight pages of 18, so ten
                     // presses reach the end from any position, and the extra ones must change
                     // nothing.
                     for (int i = 0; i < 10; ++i) more.MoveTo(84 + 604 + 8, 24 + 40 + 440).Press(84 + 604 + 8, 24 + 40 + 440).Wait(40).Release(84 + 604 + 8, 24 + 40 + 440).Wait(100);
                     hl::Play(more);
                 }});
    s.push_back({[] { return RecordsTopIs(241, 640); }, [&] {
                     RecordsFrame("conquest_domestic_end");
                     hl::Play(ClickAt(84 + 520 + 32, 24 + 503 + 32));
                 }});
    // The domestic list has closed and the rates window is back at its dragged place, so its
    // overseas button is found from (252, 202).
    s.push_back({[] { return RecordsTopIs(244, 336); }, [&] { hl::Play(ClickAt(252 + 176 + 32, 202 + 99 + 32)); }});
    s.push_back({[] { return RecordsTopIs(241, 640); }, [&] {
                     RecordsFrame("conquest_overseas");
                     hl::Play(ClickAt(84 + 604 + 8, 24 + 40 + 16 + 4).Wait(100));
                 }});
    s.push_back({[] { return RecordsTopIs(241, 640); }, [&] {
                     RecordsFrame("conquest_overseas_scrolled");
                     hl::Play(ClickAt(400, 300, 2));
                 }});
    s.push_back({[] { return RecordsTopIs(244, 336); }, [&] { hl::Play(ClickAt(252 + 256 + 32, 202 + 99 + 32)); }});
    s.push_back({room, [&] {
                     // Set by the last step only, so the check after the menu confirms that the
                     // closing click in the room was reached.
                     hovered = 0;
                     hl::Play(ClickAt(714 + 32, 528 + 30));
                 }});

    DialogueRecorder responder;
    // The single answer goes to the help question of the rates window. The popup choices then open
    // entry 2, the trophy room, and leave the menu with -1 when it comes up again.
    responder.answers = {0};
    responder.popups = {2, -1};
    responder.onPump = [&] { player.Look(); };
    // Blocks until the menu is left, while the pump hook plays the steps. The counts and the
    // balance can only be checked after it returns.
    RunRecordsMenu();
    EXPECT_EQ(player.next, player.steps.size());
    EXPECT_EQ(hovered, 0);
    const ScreenBalance after = ScreenBalance::Take();
    EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
}

TEST_F(RecordsScreens, TheSireLineScreenOnEveryFounderScrolledBothWays)
{
    PlantTallTree();
    SetHelpShown(13);
    const ScreenBalance before = ScreenBalance::Take();
    StepPlayer player;
    auto screen = [] { return RecordsTopIs(240, 800); };
    auto view = [] { return ChildWindow(TopOfMain(), 241); };
    auto& s = player.steps;
    s.push_back({screen, [&] {
                     RecordsFrame("sire_line_founder0");
                     // The constant goes through the same 12-bit mask that ChildWindow applies, so
                     // this looks for a child with id 1 and expects none for founder 0.
                     EXPECT_EQ(ChildWindow(view(), 0xE001 & 0x0FFF), nullptr);
                     // Founders 1..14 through the table.
                     hl::Script all;
                     for (int32_t f = 1; f < kSireLineTableFounders; ++f) {
                         // Aims at the middle of each founder's cell. Founder 7 is column 2 of row
                         // 1, so x is 16 + 224 + 56 = 296 and y is 516 + 20 + 10 = 546.
                         const int x = 16 + 112 * (f % 5) + 56, y = 516 + 20 * (f / 5) + 10;
                         all.MoveTo(x, y).Press(x, y).Wait(40).Release(x, y).Wait(150);
                     }
                     // Ends on founder 3, the one with the planted tree, because the following
                     // steps scroll it.
                     all.MoveTo(16 + 112 * 3 + 56, 526).Press(16 + 112 * 3 + 56, 526).Wait(40).Release(16 + 112 * 3 + 56, 526).Wait(200);
                     hl::Play(all);
                 }});
    s.push_back({screen, [&] {
                     RecordsFrame("sire_line_founder3");
                     // The first page from its image equals the cell-by-cell drawing.
                     Window* v = view();
                     // A failed assertion here returns from the lambda only. The step already
                     // counts as played, but the failure still marks the test.
                     ASSERT_NE(v, nullptr);
                     OffscreenWindow drawn(v, 800, 600, kSireLinePageW, kSireLinePageH);
                     // A known black background is needed, since pixels that the page drawing
                     // leaves alone are compared too.
                     drawn.FillRect(0, 0, kSireLinePageW, kSireLinePageH, 0, 0, 0);
                     DrawSireLinePage(&drawn, 3, 0, 0);
                     // Counts differing pixels and checks once, so a broken page gives one number
                     // and not hundreds of thousands of failures.
                     int differ = 0;
                     for (int y = 0; y < kSireLinePageH - 1; ++y)  // the last line lies under the horizontal bar
                         for (int x = 0; x < kSireLinePageW; ++x) differ += *v->dib.At(x, y) != *drawn.dib.At(x, y);
                     EXPECT_EQ(differ, 0);
                     // The down arrow held: faster the longer, never past the last row.
                     const int ax = 16 + 752 + 8, ay = 40 + 452 - 8;
                     // Held for 1500 milliseconds so that the growing step is used. With 40 rows
                     // the last first row is 13.
                     hl::Play(hl::Script().MoveTo(ax, ay).Press(ax, ay).Wait(1500).Release(ax, ay).Wait(200));
                 }});
    s.push_back({screen, [&] {
                     RecordsFrame("sire_line_scrolled_down");
                     // One column right: the long name of generation 5 whole in the fifth column.
                     const int ax = 16 + 752 - 8, ay = 40 + 452 + 8;
                     // After one step the page starts at generation 1, so generation 5 stands in
                     // the fifth column, where the limit is 18 bytes and the 16-byte name fits.
                     hl::Play(ClickAt(ax, ay));
                 }});
    s.push_back({screen, [&] {
                     RecordsFrame("sire_line_scrolled_right");
                     hl::Play(hl::Script().MoveTo(400, 200).Wheel(360).Wait(300));
                 }});
    s.push_back({screen, [&] {
                     RecordsFrame("sire_line_wheel_up");
                     // The arrows: left from 3 to 2, up from 2 to 12, down back to 2.
                     hl::Play(ClickAt(596 + 14, 536 + 14).Wait(100));
                 }});
    s.push_back({screen, [&] {
                     hl::Play(ClickAt(624 + 14, 522 + 14).Wait(100));
                 }});
    s.push_back({screen, [&] {
                     RecordsFrame("sire_line_founder12");
                     hl::Play(ClickAt(400, 300, 2));
                 }});
    DialogueRecorder responder;
    // Entry 4 of the records menu is the sire-line screen, and -1 leaves the menu afterwards. No
    // help answer is queued, which is why help 13 was marked as shown at the start.
    responder.popups = {4, -1};
    responder.onPump = [&] { player.Look(); };
    RunRecordsMenu();
    EXPECT_EQ(player.next, player.steps.size());
    const ScreenBalance after = ScreenBalance::Take();
    EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
}

TEST_F(RecordsScreens, AnOwnersCabinetWithAndWithoutWins)
{
    uint16_t owners[kOwnerNone + 1];
    // More than two owners are needed because entries 1 and 2 are taken next. The assertion stops
    // the test before it reads entries that the query did not fill.
    ASSERT_GT(QueryOwners(0xB0000000, nullptr, owners), 2u);
    const uint32_t winner = owners[1], none = owners[2];
    for (uint32_t k = 0; k < kCabinetPlaces; ++k) {
        // Every third place is won, with a count of 1 + k, so place 3 has four wins and place 4
        // none. The steps below use these two neighbours. The second owner is cleared so that
        // nothing from the new game remains.
        SetOwnerBigRaceWins(winner, k, k % 3 == 0 ? 1 + k : 0);
        SetOwnerBigRaceWins(none, k, 0);
    }
    EXPECT_TRUE(HasOwnerWonCabinetRace(winner, 0));
    EXPECT_FALSE(HasOwnerWonCabinetRace(winner, 1));
    EXPECT_FALSE(HasOwnerWonCabinetRace(none, 0));
    const ScreenBalance before = ScreenBalance::Take();
    StepPlayer player;
    auto cabinet = [] { return RecordsTopIs(241, 800); };
    const Rect won = CabinetPlaceRect(3), unwon = CabinetPlaceRect(4);
    auto& s = player.steps;
    s.push_back({cabinet, [&] {
                     RecordsFrame("cabinet");
                     hl::Play(hl::Script().MoveTo(unwon.x + 4, unwon.y + 4).Wait(300));
                 }});
    s.push_back({cabinet, [&] {
                     RecordsFrame("cabinet_unwon_hover");
                     hl::Play(ClickAt(unwon.x + 4, unwon.y + 4));
                 }});
    // Finding the cabinet on top again shows that the click on the unwon place opened no card.
    s.push_back({cabinet, [&] {
                     hl::Play(hl::Script().MoveTo(won.x + 4, won.y + 4).Wait(300));
                 }});
    s.push_back({cabinet, [&] {
                     RecordsFrame("cabinet_won_hover");
                     // Pressed on the won place but released at (700, 500), so the card's corner
                     // comes from the later pointer position and is held at (554, 232).
                     hl::Play(hl::Script().MoveTo(won.x + 4, won.y + 4).Wait(40).Press(won.x + 4, won.y + 4).Wait(40).MoveTo(700, 500).Release(700, 500).Wait(200));
                 }});
    s.push_back({[] { return RecordsTopIs(242, 246); }, [&] {
                     EXPECT_EQ(TopOfMain()->position.x, 554);
                     EXPECT_EQ(TopOfMain()->position.y, 232);
                     RecordsFrame("cabinet_card");
                     hl::Play(ClickAt(20, 20));
                 }});
    s.push_back({cabinet, [&] { hl::Play(ClickAt(714 + 32, 528 + 30)); }});
    // The card's window id is the one the responder closes for the information windows: the
    // steps alone answer here.
    hl::SetPumpHook([&] { player.Look(); });
    RunOwnerComparisonScreen(winner);
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(player.next, player.steps.size());
    // Not const, because it is taken again after each of the three runs. All are compared with the
    // same starting balance, so whatever an earlier run leaves behind also shows later.
    ScreenBalance after = ScreenBalance::Take();
    EXPECT_TRUE(after == before) << after.DifferenceFrom(before);

    // An owner without wins: nothing named, nothing opened.
    StepPlayer empty;
    // This is the place that the other owner has won. The next step again needs the cabinet on
    // top, so a card opening here would stop the steps and fail the count.
    empty.steps.push_back({cabinet, [&] { hl::Play(ClickAt(won.x + 4, won.y + 4)); }});
    empty.steps.push_back({cabinet, [&] {
                               RecordsFrame("cabinet_empty");
                               hl::Play(ClickAt(400, 300, 2));
                           }});
    hl::SetPumpHook([&] { empty.Look(); });
    RunOwnerComparisonScreen(none);
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(empty.next, empty.steps.size());
    after = ScreenBalance::Take();
    EXPECT_TRUE(after == before) << after.DifferenceFrom(before);

    // The route of the running game: a visit to the owner, whose comparison icon (175) shows
    // the cabinet after the owner's word; the scene is left once the cabinet is, with the
    // farewell.
    StepPlayer visit;
    visit.steps.push_back({[] { return RecordsTopIs(kVisitScreenId, 800); }, [&] { hl::Play(ClickAt(638 + 32, 528 + 30)); }});
    visit.steps.push_back({cabinet, [&] {
                               RecordsFrame("visit_cabinet");
                               hl::Play(ClickAt(714 + 32, 528 + 30));
                           }});
    visit.steps.push_back({[] { return RecordsTopIs(kVisitScreenId, 800); }, [&] { hl::Play(ClickAt(400, 300, 2)); }});
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        // The responder must not end the visit by itself, since the last step leaves it with
        // button 2 once the cabinet has closed.
        responder.leavesVisits = false;
        // Here the dialogue responder and the steps work together: the responder handles the talk
        // of the visit, and the steps click the icon and close the cabinet.
        responder.onPump = [&] { visit.Look(); };
        // The enclosing block ends the responder's life before the balance is taken, so nothing it
        // holds can be counted as left over from the visit.
        RunOwnerVisit(winner);
    }
    EXPECT_EQ(visit.next, visit.steps.size());
    after = ScreenBalance::Take();
    EXPECT_TRUE(after == before) << after.DifferenceFrom(before);
}

}  // namespace
