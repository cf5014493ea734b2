// The result board on the backdrop window after races of the generated world: the margin
// captions, the number cells (race numbers 10 and 11, the unlit cell, the tens cell), the lamps,
// the rows revealed in each mode around k photo-finish runners, the finishing list with its
// payout lines for fields of 7, 8, 9 and 18, the plain board of a race abroad and of the race
// hall, the board's sounds, and no board for a field of four or a race nobody watched. The
// pictures of both boards go to test-output/race/.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/race_codes.h"
#include "framework/image_cache.h"
#include "platform/platform.h"
#include "framework/screen_surface.h"
#include "framework/software_surface.h"
#include "game/title_flow.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_odds.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "race_view/race_screen.h"
#include "race_view/race_sounds.h"
#include "race_view/result_board.h"
#include "race_week/bracket_colours.h"
#include "race_week/race_venue_picture.h"
#include "framework/picture_archive.h"
#include "race_view_fixture.h"

namespace {

// The backdrop window's pixel.
uint16_t Backdrop(int32_t x, int32_t y) { return *g_BackdropWindow.dib.At(x, y); }

// Whether the backdrop shows the image with its top-left at (x, y).
bool ShowsImage(int32_t image, int32_t x, int32_t y)
{
    int32_t w = 0, h = 0;
    if (!g_ImageCache.GetImageSize(image, &w, &h)) return false;
    std::vector<uint16_t> pixels(size_t(w) * size_t(h));
    g_ImageCache.CopyImagePixels(image, pixels.data());
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i)
            if (Backdrop(x + i, y + j) != pixels[size_t(j) * size_t(w) + size_t(i)]) return false;
    return true;
}

// Whether any pixel of the rectangle is white text.
bool HasText(int32_t x, int32_t y, int32_t w, int32_t h)
{
    for (int32_t j = y; j < y + h; ++j)
        for (int32_t i = x; i < x + w; ++i)
            if (Backdrop(i, j) == 0x7FFF) return true;
    return false;
}

void ClearBoardTestBackdrop()
{
    Surface s;
    s.InitFromWindow(g_BackdropWindow);
    s.FillRect(0, 0, 800, 600, 0);
}

}  // namespace

class Board : public RaceViewTest {
protected:
    // A race of the kind cut to n runners run in full, the backdrop shown and cleared, the board
    // made for it.
    // False when no such race could be had.
    bool RunRaceOf(uint32_t n, uint32_t kind = 0)
    {
        const uint16_t code = PickRace(kind, n);
        if (code == kRaceCodeNone || SetUpRace(code, 1, n) != n) return false;
        RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
        ShowBackdropWindow();
        ClearBoardTestBackdrop();
        g_raceProbeCalls.clear();
        return board.Init(g_GameRaceDescriptor, g_GameRunnerField);
    }
    // The last keyframe with the first k runners less than 5 dm apart.
    static void PhotoOf(uint32_t k)
    {
        RaceKeyframe& f = g_RaceEngine.Keyframes[g_RaceEngine.KeyframeCount - 1];
        for (uint32_t p = 0; p < RunnerField::data.RunnerCount; ++p) f.DistancesBehind[f.Order[p]] = p < k ? int32_t(p) : 10 + int32_t(p);
        ASSERT_EQ(g_RaceEngine.CountPhotoFinishRunners(), k);
    }
    static int32_t RowY(uint32_t place) { return 80 + 56 * int32_t(place); }
    static bool RowLit(uint32_t place)
    {
        const uint32_t r = g_RaceOutcome.OutcomeOrder[place];
        return ShowsImage(kBoardDigit + int32_t((r + 1) % 10), 119, RowY(place));
    }
    static bool RowUnlit(uint32_t place) { return ShowsImage(kBoardUnlitCell, 77, RowY(place)) && ShowsImage(kBoardUnlitCell, 119, RowY(place)); }
    static bool MarginShows(uint32_t place, uint32_t code)
    {
        const int32_t y = 118 + 56 * int32_t(place - 1);
        const bool photo = code == kMarginPhotoCode;
        return ShowsImage(MarginCaptionImage(code), 206, y) && ShowsImage(photo ? kBoardFramePhoto : kBoardFrameUpper, 174, y - 4) &&
               ShowsImage(photo ? kBoardFramePhoto : kBoardFrameLower, 174, y + 18);
    }
    // Draws in one screen update.
    template <typename F>
    static void Draw(F f)
    {
        g_Screen.BeginEndUpdate(0);
        f();
        g_Screen.BeginEndUpdate(1);
    }

    ResultBoard board;
};

TEST_F(Board, TheMarginCaptionOfEachCode)
{
    const int32_t expected[21] = {1541, 1539, 1542, 1523, 1524, 1525, 1526, 1527, 1528, 1529, 1530,
                                  1531, 1532, 1533, 1534, 1535, 1536, 1537, 1538, 1540, 1543};
    for (uint32_t code = 0; code <= 20; ++code) EXPECT_EQ(MarginCaptionImage(code), expected[code]) << code;
}

TEST_F(Board, NumberCellsLampsAndTheGoing)
{
    ASSERT_TRUE(RunRaceOf(12));
    // Race numbers: 1..9 at the cell, 10 and 11 three pixels further left, 12 and more unlit.
    for (uint32_t v : {1u, 9u, 10u, 11u, 12u, 16u}) {
        ClearBoardTestBackdrop();
        Draw([&] { board.DrawDigit(46, 24, v); });
        const int32_t image = v <= 11 ? kBoardDigit + int32_t(v) : kBoardUnlitCell;
        EXPECT_TRUE(ShowsImage(image, v == 10 || v == 11 ? 43 : 46, 24)) << v;
    }
    // Horse numbers: 10 and more light the tens cell with a 1; a single digit leaves it as it was.
    RaceOutcome& o = g_RaceOutcome;
    o.OutcomeOrder[0] = 9;   // horse 10
    o.OutcomeOrder[1] = 11;  // horse 12
    o.OutcomeOrder[2] = 3;   // horse 4
    Draw([&] {
        for (uint32_t p = 0; p < 3; ++p) board.DrawPlaceNumber(RowY(p), kUnlitPlace);
        for (uint32_t p = 0; p < 3; ++p) board.DrawPlaceNumber(RowY(p), p);
    });
    EXPECT_TRUE(ShowsImage(kBoardDigit + 1, 77, RowY(0)));
    EXPECT_TRUE(ShowsImage(kBoardDigit + 0, 119, RowY(0)));
    EXPECT_TRUE(ShowsImage(kBoardDigit + 1, 77, RowY(1)));
    EXPECT_TRUE(ShowsImage(kBoardDigit + 2, 119, RowY(1)));
    EXPECT_TRUE(ShowsImage(kBoardUnlitCell, 77, RowY(2)));
    EXPECT_TRUE(ShowsImage(kBoardDigit + 4, 119, RowY(2)));
    // The lamps and their captions.
    const struct {
        uint32_t state;
        int32_t lamps[3], caption;
    } lamps[] = {{2, {1521, 1521, 1521}, 0}, {1, {1521, 1520, 1521}, 1518}, {0, {1522, 1521, 1521}, 1515}};
    ClearBoardTestBackdrop();
    for (const auto& c : lamps) {
        Draw([&] { board.DrawLamps(c.state); });
        for (int32_t k = 0; k < 3; ++k) EXPECT_TRUE(ShowsImage(c.lamps[k], 194 + 26 * k, 20)) << c.state;
        if (c.caption) {
            EXPECT_TRUE(ShowsImage(c.caption, 214, 48)) << c.state;
        } else {  // no caption in the dark state
            EXPECT_EQ(Backdrop(214 + 20, 48 + 10), 0);
        }
    }
    // Big digits: 1:34.5 with minutes from 166, the seconds at 192 and 216, the tenths at 242.
    Draw([&] { board.DrawTime(166, 392, 945, true); });
    EXPECT_TRUE(ShowsImage(kBoardBigDigit + 1, 166, 392));
    EXPECT_TRUE(ShowsImage(kBoardBigDigit + 3, 192, 392));
    EXPECT_TRUE(ShowsImage(kBoardBigDigit + 4, 216, 392));
    EXPECT_TRUE(ShowsImage(kBoardBigDigit + 5, 242, 392));
}

TEST_F(Board, TheRowsOfEachModeAroundThePhotoRunners)
{
    ASSERT_TRUE(RunRaceOf(10));
    for (uint32_t k : {1u, 2u, 3u}) {
        SCOPED_TRACE(k);
        PhotoOf(k);
        ClearBoardTestBackdrop();
        board.RevealRows(2);  // all dark, the margins under examination
        for (uint32_t p = 0; p < 5; ++p) EXPECT_TRUE(RowUnlit(p)) << p;
        for (uint32_t p = 1; p < 5; ++p) EXPECT_TRUE(MarginShows(p, kMarginPhotoCode)) << p;
        board.RevealRows(1);  // the photo runners' rows and margins stay as they were
        for (uint32_t p = 0; p < 5; ++p) {
            EXPECT_EQ(RowLit(p), p >= k) << p;
            EXPECT_EQ(RowUnlit(p), p < k) << p;
        }
        for (uint32_t p = 1; p < 5; ++p) EXPECT_TRUE(MarginShows(p, p < k ? kMarginPhotoCode : g_RaceOutcome.OutcomeMargins[p])) << p;
        board.RevealRows(3);  // all at once
        for (uint32_t p = 0; p < 5; ++p) EXPECT_TRUE(RowLit(p)) << p;
        for (uint32_t p = 1; p < 5; ++p) EXPECT_TRUE(MarginShows(p, g_RaceOutcome.OutcomeMargins[p])) << p;
    }
    // Row by row, waiting between them.
    ClearBoardTestBackdrop();
    const uint32_t t0 = plat::GetTickCount();
    board.RevealRows(0);
    EXPECT_GE(plat::GetTickCount() - t0, 5u * 18 * 16);
    for (uint32_t p = 0; p < 5; ++p) EXPECT_TRUE(RowLit(p)) << p;
    for (uint32_t p = 1; p < 5; ++p) EXPECT_TRUE(MarginShows(p, g_RaceOutcome.OutcomeMargins[p])) << p;
}

TEST_F(Board, ThePayoutLinesOfFieldsOfSevenEightNineAndEighteen)
{
    const int32_t x0 = 312;
    for (uint32_t n : {7u, 8u, 9u, 18u}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(RunRaceOf(n));
        Draw([&] { board.DrawList(x0, 0); });
        const int32_t y = (360 - 20 * int32_t(n)) / 2 + 72, y1 = y + 20 * int32_t(n) + 16;
        // The title, the course, every finisher's row with its time or margin.
        EXPECT_TRUE(HasText(x0, y - 56, 504, 16));
        EXPECT_TRUE(HasText(x0, y - 32, 504, 16));
        for (uint32_t i = 0; i < n; ++i) {
            EXPECT_TRUE(HasText(x0, y + 20 * int32_t(i) + 2, 60, 12)) << i;
            EXPECT_TRUE(HasText(x0 + 400, y + 20 * int32_t(i) + 2, 100, 12)) << i;
        }
        auto line = [&](int32_t x, int32_t ly) { return HasText(x, ly + 2, 60, 12); };
        EXPECT_TRUE(line(x0 + 32, y1));       // win
        EXPECT_TRUE(line(x0 + 32, y1 + 24));  // place
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(line(x0 + 80, y1 + 24 + 20 * i), i < 2 || n >= 8) << i;
        EXPECT_TRUE(line(x0 + 240, y1));  // bracket quinella
        EXPECT_EQ(line(x0 + 240, y1 + 24), n >= 9);  // quinella
        EXPECT_EQ(line(x0 + 240, y1 + 48), n >= 9);  // wide
        EXPECT_EQ(line(x0 + 288, y1 + 68), n >= 9);
        EXPECT_EQ(line(x0 + 288, y1 + 88), n >= 9);
        if (n == 18) {
            EXPECT_EQ(y, 72);
            EXPECT_EQ(y1 + 88, 536);  // the last wide line, inside the box that ends at 588
            EXPECT_FALSE(HasText(x0, 536 + 18, 504, 588 - 536 - 18));
        }
    }
}

TEST_F(Board, TheBigBoardOfACentralRaceWithItsSounds)
{
    // A photo (a head) in a race below the top grade, then a clear win in a top race.
    for (bool photo : {true, false}) {
        SCOPED_TRACE(photo ? "a head" : "a neck");
        ASSERT_TRUE(RunRaceOf(16));
        g_GameRaceDescriptor.grade = photo ? 6 : 8;
        g_RaceOutcome.OutcomeMargins[1] = photo ? 1 : 2;
        if (photo) PhotoOf(2);
        bool saved = false;
        RunWithHook([&] { ShowResultBoard(g_GameRaceDescriptor, g_GameRunnerField); }, nullptr, [&] {
            if (!photo) SavePng("board_full_top");
            saved = true;
            // Waiting for the click: all rows lit, the final lamp, the list over the board.
            for (uint32_t p = 0; p < 5; ++p) EXPECT_TRUE(RowLit(p)) << p;
            EXPECT_TRUE(ShowsImage(kBoardLampFirst, 194, 20));
            EXPECT_TRUE(ShowsImage(kBoardCaptionFinal, 214, 48));
            EXPECT_TRUE(HasText(312, 72, 200, 40));
        });
        EXPECT_TRUE(saved);
        const std::vector<int64_t> once = CallsOf("PlayOnce");
        EXPECT_EQ(once, photo ? std::vector<int64_t>{SoundCallArgument(0, 134, GetCrowdBase(g_GameRaceDescriptor))} : std::vector<int64_t>{});
        std::vector<int64_t> loops = CallsOf("PlayLooping");
        if (!photo) {
            ASSERT_FALSE(loops.empty());
            EXPECT_EQ(loops.front(), SoundCallArgument(1, 130, 40));  // a top race's fanfare of cheers
            loops.erase(loops.begin());
        }
        // Channel 2's cheers for a payout of 10,000 yen or more, not in a top race.
        uint32_t largest = 0;
        for (uint32_t k = 0; k < 3; ++k) largest = std::max({largest, g_RaceOdds.GetPlacePayoutOdds(k), g_RaceOdds.GetWidePayoutOdds(k)});
        const uint32_t a = g_RaceOutcome.OutcomeOrder[0], b = g_RaceOutcome.OutcomeOrder[1];
        largest = std::max({largest, g_RaceOdds.GetWinOdds(a), g_RaceOdds.GetQuinellaOdds(a, b),
                            g_RaceOdds.GetBracketQuinellaOdds(RunnerField::data.Brackets[a], RunnerField::data.Brackets[b])});
        EXPECT_EQ(loops, largest >= 1000 && photo ? std::vector<int64_t>{SoundCallArgument(2, 130, 40)} : std::vector<int64_t>{});
        // The board stays when the list's box is taken away.
        EXPECT_TRUE(RowLit(0));
        EXPECT_EQ(CallsOf("FadeOutAllSounds").size(), 1u);
    }
}

TEST_F(Board, APayoutOfTenThousandYenCheersBelowTheTopGrade)
{
    for (bool top : {false, true}) {
        ASSERT_TRUE(RunRaceOf(9));
        g_GameRaceDescriptor.grade = top ? 8 : 6;
        // A winner nobody backed.
        g_RaceOdds.SetPaySupport(g_RaceOutcome.OutcomeOrder[0], 1);
        const uint32_t win = g_RaceOdds.GetWinOdds(g_RaceOutcome.OutcomeOrder[0]);
        ASSERT_GE(win, 1000u);
        Draw([&] { EXPECT_GE(board.DrawList(312, 0), win); });
        EXPECT_EQ(CallsOf("PlayLooping"), top ? std::vector<int64_t>{} : std::vector<int64_t>{SoundCallArgument(2, 130, 40)});
    }
}

TEST_F(Board, ThePlainBoardOfARaceAbroadAndOfTheRaceHall)
{
    // A race abroad keeps the popularity column and has no payouts; the race hall's list is
    // indented 28 pixels without it.
    for (bool hall : {false, true}) {
        SCOPED_TRACE(hall ? "the race hall" : "abroad");
        const uint16_t code = PickRace(hall ? 0 : 3);
        ASSERT_NE(code, kRaceCodeNone);
        const uint32_t n = SetUpRace(code, 1, 10);
        ASSERT_GE(n, 5u);
        RunRaceSimulation(g_GameRaceDescriptor, g_GameRunnerField);
        if (hall) RaceDescriptor::conditions.Mode = kRaceModeHall;
        const RaceDescriptor& d = hall ? static_cast<const RaceDescriptor&>(g_CustomRaceDescriptor) : g_GameRaceDescriptor;
        EXPECT_EQ(d.IsNotCentral() != 0, !hall);
        bool seen = false;
        RunWithHook([&] { ShowResultBoard(d, g_GameRunnerField); }, nullptr, [&] {
            SavePng(hall ? "board_plain_hall" : "board_plain_abroad");
            seen = true;
            const int32_t x0 = 164, y = (360 - 20 * int32_t(n)) / 2 + 144;
            for (uint32_t i = 0; i < n; ++i) {
                EXPECT_EQ(HasText(x0, y + 20 * int32_t(i) + 2, 26, 12), !hall) << i;
                EXPECT_TRUE(HasText(x0 + 28, y + 20 * int32_t(i) + 2, 60, 12)) << i;
            }
            EXPECT_FALSE(HasText(x0, y + 20 * int32_t(n) + 16, 504, 100));  // no payouts
        });
        EXPECT_TRUE(seen);
        EXPECT_TRUE(CallsOf("FadeOutAllSounds").empty());
    }
}

TEST_F(Board, NoBoardForFourRunnersOrARaceNobodyWatched)
{
    for (bool four : {true, false}) {
        ASSERT_TRUE(RunRaceOf(8));
        if (four) RunnerField::data.RunnerCount = 4;
        else g_GameRaceDescriptor.watched = 0;  // covered, but let run unseen
        HideBackdropWindow();
        bool waited = false;
        RunWithHook([] { ShowResultBoard(g_GameRaceDescriptor, g_GameRunnerField); }, nullptr, [&] { waited = true; });
        EXPECT_FALSE(waited);
        EXPECT_FALSE(g_BackdropWindow.style & kStyleShown);
        EXPECT_FALSE(board.Init(g_GameRaceDescriptor, g_GameRunnerField));
    }
}

TEST_F(Board, TheVenuePictureOfEachRaceAndTheBracketColours)
{
    // The picture by where the race is run: Japan (the alternate scenery its own), America,
    // track 50, anywhere else.
    auto picture = [] {
        std::vector<uint16_t> shown(800 * 600);
        g_Screen.BeginEndUpdate(0);
        DrawRaceVenuePicture(&g_BackdropWindow);
        g_BackdropWindow.ReadPixels(0, 0, 800, 600, shown.data());
        g_Screen.BeginEndUpdate(1);
        for (uint32_t key = 14; key <= 18; ++key) {
            std::vector<uint16_t> other(800 * 600);
            g_Screen.BeginEndUpdate(0);
            g_PictureArchive6.DrawPicture(key, 0, 0, 0, &g_BackdropWindow);
            g_BackdropWindow.ReadPixels(0, 0, 800, 600, other.data());
            g_Screen.BeginEndUpdate(1);
            if (other == shown) return key;
        }
        return 0u;
    };
    ASSERT_TRUE(RunRaceOf(8));
    EXPECT_EQ(picture(), 15u);
    RaceDescriptor::conditions.CourseFlags |= kCourseAlternateScene;
    EXPECT_EQ(picture(), 16u);
    ASSERT_TRUE(RunRaceOf(5, kRaceKindAmerican));
    EXPECT_EQ(picture(), 18u);
    ASSERT_TRUE(RunRaceOf(5, kRaceKindEuropean));
    EXPECT_EQ(picture(), RaceDescriptor::conditions.Track == 50 ? 17u : 14u);
    RaceDescriptor::conditions.Track = uint8_t(RaceDescriptor::conditions.Track == 50 ? 40 : 50);
    EXPECT_EQ(picture(), RaceDescriptor::conditions.Track == 50 ? 17u : 14u);

    const uint16_t colours[8] = {0x739B, 0x5AD5, 0x7A2E, 0x473C, 0x7BCC, 0x436E, 0x7AEC, 0x725B};
    for (uint32_t b = 0; b < 8; ++b) EXPECT_EQ(GetBracketColour(b), colours[b]) << b;
    for (uint32_t b : {8u, 18u, 0xFFFFFFFFu}) EXPECT_EQ(GetBracketColour(b), 0x739B) << b;
}

// The finishing list takes the column from x 296 over the board: the board's picture ends before
// it, and so do the margins' captions (at x 206) and their rails (from x 174).
TEST_F(Board, TheBoardEndsWhereTheListBegins)
{
    constexpr int32_t kListX = 296;
    for (int32_t image = 1523; image <= 1543; ++image) {
        int32_t w = 0, h = 0;
        ASSERT_GT(g_ImageCache.GetImageSize(image, &w, &h), 0u) << image;
        EXPECT_LE(206 + w, kListX) << image;
    }
    for (int32_t image : {1554, 1555, 1556}) {
        int32_t w = 0, h = 0;
        ASSERT_GT(g_ImageCache.GetImageSize(image, &w, &h), 0u) << image;
        EXPECT_LE(174 + w, kListX) << image;
    }
    ASSERT_TRUE(RunRaceOf(16));  // the backdrop shown
    Draw([] { g_PictureArchive6.DrawPicture(25, 0, 0, 0, &g_BackdropWindow); });
    // The board's face (beside its row labels) and its surround (below the face, beside the post).
    const uint16_t face = Backdrop(10, 300), surround = Backdrop(20, 560);
    int inList = 0;
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = kListX; x < kListX + 48; ++x) inList += Backdrop(x, y) == face || Backdrop(x, y) == surround;
    EXPECT_EQ(inList, 0);
}
