// The registration's screens on their own: the birthday calendar's days and questions, the face
// gallery's pages and its own-picture button, the registration card's regions, its OK and its
// right button, and the location map's bands against its markers and its pins against its names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "database/game_state.h"
#include "database/owners.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "management/birthday_calendar.h"
#include "management/face_gallery.h"
#include "management/registration_card.h"
#include "management/registration_choices.h"
#include "platform/headless/headless.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/simulate_years.h"
#include "ui/file_dialog.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"

namespace hl = plat::headless;

namespace {

class RegistrationScreens : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartSimulationWorld()); }
    void TearDown() override
    {
        hl::SetPumpHook(nullptr);
        ResetFramework();
    }
};

Point Centre(const Rect& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }

hl::Script RegistrationClickAt(const Point& p, int button = 1)
{
    return hl::Script().MoveTo(p.x, p.y).Wait(120).Press(p.x, p.y, button).Wait(60).Release(p.x, p.y, button);
}

// A screen run with a list of clicks, each played once the screen is on top again and nothing
// is playing; the player answers what comes over it (questions in turn, prompts).
template <typename Screen>
struct ClickRun {
    std::deque<hl::Script> clicks;
    std::function<void(Screen&)> before;  // looks at the screen before each click
    RegistrationPlayer player;
    uint32_t notBefore = 0;

    ClickRun()
    {
        player.anyTime = true;
        player.recordTexts = true;
    }
    void Install()
    {
        player.Look();  // it records from now on
        notBefore = hl::Now() + 1000;
        hl::SetPumpHook([this] {
            Screen* s = TopWindow<Screen>();
            if (!s) {
                player.Look();
                // Time for the screen to read and draw its pictures when it comes.
                notBefore = hl::Now() + 1000;
                return;
            }
            if (!hl::ScriptDone() || hl::Now() < notBefore || clicks.empty()) return;
            if (before) before(*s);
            hl::Play(clicks.front());
            clicks.pop_front();
            // A button's animation and sound play before its click counts.
            notBefore = hl::Now() + 1500;
        });
    }
};

}  // namespace

// February 29 can be chosen, the 30th and 31st cannot; a new month forgets the day, so that OK
// asks for one (7024); a no to the question says 7023 and starts again from January; a yes
// stores the day.
TEST_F(RegistrationScreens, BirthdayCalendar)
{
    ClickRun<BirthdayCalendar> run;
    std::vector<std::pair<uint32_t, int32_t>> seen;  // month and day (-1 none) before each click
    run.before = [&](BirthdayCalendar& c) { seen.emplace_back(c.month, c.dayChosen ? int32_t(c.day) : -1); };
    const Rect at = kBirthdayCalendarRect;
    const auto click = [&](const Rect& r) {
        const Point p = Centre(r);
        run.clicks.push_back(RegistrationClickAt(Point(at.x + p.x, at.y + p.y)));
    };
    const Rect ok(164, 218, 64, 64);
    click(BirthdayMonthRect(1));   // February
    click(BirthdayDayRect(29));    // the 30th: nothing
    click(BirthdayDayRect(30));    // the 31st: nothing
    click(BirthdayDayRect(28));    // the 29th
    click(BirthdayMonthRect(2));   // March: the day is forgotten
    click(ok);                     // 7024
    click(BirthdayDayRect(9));
    click(ok);                     // no: 7023, January without a day
    click(BirthdayMonthRect(11));
    click(BirthdayDayRect(30));
    click(ok);                     // yes
    run.player.answers = {0, 1};
    run.Install();
    uint32_t month = 99, day = 99;
    BirthdayCalendar calendar;
    calendar.Open(&month, &day, 0);
    EXPECT_EQ(calendar.cancelButton, nullptr);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    calendar.Close();
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(month, 11u);
    EXPECT_EQ(day, 30u);
    const std::vector<std::pair<uint32_t, int32_t>> expected = {{0, -1}, {1, -1}, {1, -1}, {1, -1}, {1, 28}, {2, -1},
                                                                {2, -1}, {2, 9},  {0, -1}, {11, -1}, {11, 30}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(run.player.Saw(GetMessageText(msg::kBirthdayChooseDay))) << run.player.All();
    EXPECT_TRUE(run.player.Saw(GetMessageText(msg::kBirthdayAgain))) << run.player.All();
    EXPECT_TRUE(run.player.answers.empty());
}

// The month pages (339 + month, drawn at (20, 88)) stand over part of the first row and column
// of day cells: every day's number lies whole inside the part of its cell that shows, and in
// its middle.
TEST_F(RegistrationScreens, MonthPagesShowEveryNumberWhole)
{
    const Point page(20, 88);
    for (uint32_t m = 0; m < 12; ++m) {
        const int32_t id = 339 + int32_t(m);
        int32_t w = 0, h = 0;
        ASSERT_TRUE(g_ImageCache.GetImageSize(id, &w, &h)) << m;
        std::vector<uint16_t> pixels(size_t(w) * size_t(h));
        g_ImageCache.CopyImagePixels(id, pixels.data());
        // The numbers' ink is dark; the page, the cell frames and the empty days are light.
        const auto ink = [&](int32_t x, int32_t y) {
            const uint16_t c = pixels[size_t(y) * size_t(w) + size_t(x)];
            return std::min({(c >> 10) & 31, (c >> 5) & 31, c & 31}) < 18;
        };
        for (uint32_t d = 0; d < BirthdayMonthDays(m); ++d) {
            SCOPED_TRACE("month " + std::to_string(m + 1) + ", day " + std::to_string(d + 1));
            const Rect cell = BirthdayDayRect(d);
            Rect shown;
            IntersectRects(shown, Rect(cell.x - page.x, cell.y - page.y, cell.w, cell.h), Rect(0, 0, w, h));
            ASSERT_FALSE(shown.IsEmpty());
            int32_t left = w, top = h, right = -1, bottom = -1;
            for (int32_t y = shown.y; y < shown.y + shown.h; ++y)
                for (int32_t x = shown.x; x < shown.x + shown.w; ++x)
                    if (ink(x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            ASSERT_GE(right, 0) << "no number";
            // Clear of the cell's frame, so not cut by the page's edge.
            EXPECT_GT(left, shown.x + 1);
            EXPECT_GT(top, shown.y + 1);
            EXPECT_LT(right, shown.x + shown.w - 2);
            EXPECT_LT(bottom, shown.y + shown.h - 2);
            EXPECT_LE(std::abs((left + right + 1) - (2 * shown.x + shown.w)), 4) << "not in the middle across";
            EXPECT_LE(std::abs((top + bottom + 1) - (2 * shown.y + shown.h)), 4) << "not in the middle down";
        }
    }
}

// The farm-name plate and the crown-name panel are frames of kind 2 only 56 high: the border
// pieces (20 rows at the top and bottom, 24 columns at the sides) cover most of the inside with
// their inner colour, and the background tile (229) shows in a strip between them. The tile is
// that colour throughout, so that the inside reads as one.
TEST_F(RegistrationScreens, ThickFrameInsideIsEven)
{
    const auto picture = [](int32_t id) {
        int32_t w = 0, h = 0;
        EXPECT_TRUE(g_ImageCache.GetImageSize(id, &w, &h)) << id;
        std::vector<uint16_t> pixels(size_t(w) * size_t(h));
        g_ImageCache.CopyImagePixels(id, pixels.data());
        return std::make_pair(w, pixels);
    };
    // The top edge's last row and the bottom edge's first row lie inside the wood.
    const auto [topW, top] = picture(227);
    const std::vector<uint16_t> bottom = picture(228).second;
    ASSERT_EQ(top.size(), 8u * 20u);
    const uint16_t inside = top[size_t(19 * topW)];
    EXPECT_EQ(bottom[0], inside);
    const std::vector<uint16_t> tile = picture(229).second;
    ASSERT_FALSE(tile.empty());
    size_t other = 0;
    for (uint16_t c : tile) other += c != inside;
    EXPECT_EQ(other, 0u) << "of " << tile.size() << " pixels of the tile differ from the border's inside";
}

// The card prints the birthday's month at (64, 130) and its day at (96, 130), each in a field two
// half-width columns wide (one full-width digit or two half-width ones): the card's 月 and 日
// follow their fields at once, so that 「１月」 and 「12月」 read as one word.
TEST_F(RegistrationScreens, TheCardsMonthAndDayWordsFollowTheirNumbers)
{
    int32_t w = 0, h = 0;
    ASSERT_TRUE(g_ImageCache.GetImageSize(1839, &w, &h));
    std::vector<uint16_t> pixels(size_t(w) * size_t(h));
    g_ImageCache.CopyImagePixels(1839, pixels.data());
    // Ink of the labels in the row the numbers are printed in.
    const auto inkColumn = [&](int32_t x) {
        for (int32_t y = 130; y < 146; ++y) {
            const uint16_t c = pixels[size_t(y) * size_t(w) + size_t(x)];
            if (std::max({(c >> 10) & 31, (c >> 5) & 31, c & 31}) < 16) return true;
        }
        return false;
    };
    for (const int32_t field : {64, 96}) {
        SCOPED_TRACE("the field at " + std::to_string(field));
        for (int32_t x = field; x < field + 16; ++x) EXPECT_FALSE(inkColumn(x)) << "the number's place is written on at " << x;
        int32_t word = field + 16;
        while (word < field + 32 && !inkColumn(word)) ++word;
        EXPECT_LE(word, field + 16 + 1) << "a gap before the word";
    }
}

// From the registration card the calendar has a cancel button, and cancelling keeps the stored
// birthday; OK stores a day of the month, February 29 too.
TEST_F(RegistrationScreens, BirthdayFromTheCard)
{
    SetBirthdayMonth(6);
    SetBirthdayDay(6);
    for (bool cancel : {true, false}) {
        RegistrationPlayer player;
        player.anyTime = true;
        player.birthdays = {{1, 28, cancel}};
        hl::SetPumpHook([&] { player.Look(); });
        g_MessageWindow.Open(OrganizationToPersonId(0), nullptr, g_MainWindowHandle);
        EnterBirthday(1);
        hl::SetPumpHook(nullptr);
        EXPECT_FALSE(g_MessageWindow.IsShown());
        EXPECT_EQ(GetBirthdayMonth(), cancel ? 6u : 1u) << cancel;
        EXPECT_EQ(GetBirthdayDay(), cancel ? 6u : 28u) << cancel;
        EXPECT_EQ(player.boxes, cancel ? 0 : 1) << cancel;
    }
}

// The gallery's pages wrap round: back from the first shows faces 574..585, on from the last
// 538..549. Its own-picture button asks for a picture (the dialog is cancelled: none is taken)
// and shows the gallery again, where a face is chosen after a no to the first question.
TEST_F(RegistrationScreens, FaceGalleryPagesAndItsOwnPicture)
{
    EXPECT_EQ(GalleryPreviousPage(0), 36u);
    EXPECT_EQ(GalleryNextPage(36), 0u);
    EXPECT_EQ(GalleryNextPage(12), 24u);
    EXPECT_EQ(GalleryPreviousPage(24), 12u);
    for (uint32_t c = 0; c < kGalleryPageFaces; ++c) EXPECT_EQ(GalleryCellAt(Centre(GalleryCellScreenRect(c))), int32_t(c));
    EXPECT_EQ(GalleryCellAt(Point(10, 10)), -1);

    ScriptedFileDialogs dialogs;
    dialogs.Cancel();
    ClickRun<FaceGallery> run;
    std::vector<uint32_t> pages;
    run.before = [&](FaceGallery& g) { pages.push_back(g.pageStart); };
    const Point previous(704 + 20, 527 + 32), next(744 + 20, 527 + 32), own(624 + 32, 527 + 32);
    run.clicks = {RegistrationClickAt(previous), RegistrationClickAt(own), RegistrationClickAt(next), RegistrationClickAt(next), RegistrationClickAt(Centre(GalleryCellScreenRect(4))),
                  RegistrationClickAt(Centre(GalleryCellScreenRect(7)))};
    run.player.answers = {0, 0, 1};  // no rules; no to the first face; yes to the second
    run.Install();
    RunFaceGallery();
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(pages, (std::vector<uint32_t>{0, 36, 0, 12, 24, 24}));
    EXPECT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(GetOwnerFaceId(kPlayerOwner), kFirstPlayerFace + 24 + 7);
    EXPECT_TRUE(run.player.Saw(GetMessageText(msg::kFaceChooseAgain))) << run.player.All();
}

// The card's regions in their hit order; its OK refused while an item is missing (7004); its
// right button asks whether to abandon (7052): no keeps it, yes abandons (-1).
TEST_F(RegistrationScreens, TheCardsRegionsOkAndRightButton)
{
    const std::pair<Point, int32_t> points[] = {
        {{384, 17}, kRegionFace},      {{503, 136}, kRegionFace},    {{383, 17}, -1},
        {{16, 69}, kRegionName},       {{371, 124}, kRegionName},    {{16, 67}, kRegionReading},    {{16, 68}, -1},
        {{16, 49}, kRegionReading},    {{16, 48}, -1},               {{138, 126}, kRegionBirthday},
        {{139, 126}, -1},              {{140, 147}, kRegionSex},     {{232, 126}, kRegionHomeBase},
        {{507, 195}, kRegionCrownNames}, {{412, 204}, kRegionOk},   {{460, 227}, -1},
        {{461, 204}, kRegionCancel},   {{508, 204}, -1},
    };
    for (const auto& [p, region] : points) EXPECT_EQ(CardRegionAt(p), region) << p.x << "," << p.y;

    ClickRun<RegistrationCard> run;
    const Rect at = kRegistrationCardRect;
    const auto on = [&](int32_t region) {
        const Point c = Centre(CardRegionRect(region));
        return Point(at.x + c.x, at.y + c.y);
    };
    run.clicks = {RegistrationClickAt(on(kRegionOk)), RegistrationClickAt(on(kRegionFace), 2), RegistrationClickAt(on(kRegionFace), 2)};
    run.player.answers = {0, 1};
    run.Install();
    RegistrationCard card;
    card.Show();
    card.SetItems(kCardRequired & ~kCardSex);
    card.editable = 1;
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    card.Close();
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(run.clicks.empty());
    EXPECT_TRUE(run.player.answers.empty());
    EXPECT_TRUE(run.player.Saw(GetMessageText(msg::kCardIncomplete))) << run.player.All();
    EXPECT_TRUE(run.player.Saw(GetMessageText(msg::kRegistrationAbandonAsk))) << run.player.All();
    EXPECT_FALSE(run.player.Saw(GetMessageText(msg::kRegistrationConfirmAsk))) << run.player.All();
}

// The location map: each place's marker lies in its own hover band and under its picture; the
// description follows the mouse over the bands, but only a click on a marker chooses, and a no
// to the question keeps the place shown and the map open.
TEST_F(RegistrationScreens, TheLocationMapsBandsAndMarkers)
{
    for (uint32_t place = 0; place < kFarmPlaces7; ++place) {
        const Point m = Centre(LocationMarkerRect(place));
        EXPECT_EQ(LocationBandAt(m), int32_t(place)) << place;
        EXPECT_EQ(LocationMarkerAt(m), int32_t(place)) << place;
        const Rect pin = LocationPictureRect(place);
        EXPECT_TRUE(PointInRect(m, pin)) << place;
    }
    EXPECT_EQ(LocationMarkerAt(Point(20, 20)), -1);

    ClickRun<FarmLocationMap> run;
    std::vector<int32_t> current;
    run.before = [&](FarmLocationMap& map) { current.push_back(map.layer.current); };
    const Rect at = kLocationMapRect;
    const auto screen = [&](const Point& p) { return Point(at.x + p.x, at.y + p.y); };
    run.clicks = {hl::Script().MoveTo(screen(Point(100, 500)).x, screen(Point(100, 500)).y),  // place 6's band
                  RegistrationClickAt(screen(Point(100, 500))),                                          // no marker there
                  RegistrationClickAt(screen(Centre(LocationMarkerRect(3)))),                            // no
                  RegistrationClickAt(screen(Centre(LocationMarkerRect(3))))};                           // yes
    run.player.answers = {0, 1};
    run.Install();
    const int32_t place = RunFarmLocationMap();
    hl::SetPumpHook(nullptr);
    EXPECT_EQ(place, 3);
    EXPECT_EQ(current, (std::vector<int32_t>{0, 6, 6, 3}));
    EXPECT_TRUE(run.player.answers.empty());
}

// The places' names are written on the map in white; the pin that stands over the place under
// the mouse hides none of them, its own least of all.
TEST_F(RegistrationScreens, NoPinHidesAPlacesName)
{
    ClickRun<FarmLocationMap> run;
    std::vector<std::pair<int32_t, std::vector<uint16_t>>> frames;  // the place shown, the screen
    run.before = [&](FarmLocationMap& map) {
        const plat::PixelView v = hl::FrontBuffer();
        std::vector<uint16_t> pixels(size_t(v.width) * size_t(v.height));
        for (int y = 0; y < v.height; ++y)
            std::copy_n(v.top + y * v.stride, v.width, pixels.begin() + ptrdiff_t(y) * v.width);
        frames.emplace_back(map.layer.current, std::move(pixels));
    };
    const Rect at = kLocationMapRect;
    for (uint32_t place = 0; place < kFarmPlaces7; ++place) {
        const Point m = Centre(LocationMarkerRect(place));
        run.clicks.push_back(hl::Script().MoveTo(at.x + m.x, at.y + m.y));
    }
    const Point last = Centre(LocationMarkerRect(kFarmPlaces7 - 1));
    run.clicks.push_back(RegistrationClickAt(Point(at.x + last.x, at.y + last.y)));
    run.player.answers = {1};
    run.Install();
    EXPECT_EQ(RunFarmLocationMap(), int32_t(kFarmPlaces7 - 1));
    hl::SetPumpHook(nullptr);
    // The frames before the clicks: place 0 at the start, then each place as it was pointed at.
    ASSERT_EQ(frames.size(), size_t(kFarmPlaces7) + 1);
    const auto shown = [&](uint32_t place) -> const std::vector<uint16_t>& { return frames[place + 1].second; };
    for (uint32_t place = 0; place < kFarmPlaces7; ++place) ASSERT_EQ(frames[place + 1].first, int32_t(place));
    for (uint32_t place = 0; place < kFarmPlaces7; ++place) {
        const Rect pin = LocationPictureRect(place);
        // The bare map under this pin: the frame of a place whose pin stands elsewhere.
        uint32_t other = 0;
        for (Rect r; other < kFarmPlaces7; ++other) {
            IntersectRects(r, LocationPictureRect(other), pin);
            if (other != place && r.IsEmpty()) break;
        }
        ASSERT_LT(other, kFarmPlaces7) << place;
        int32_t hidden = 0, white = 0;
        for (int32_t y = pin.y; y < pin.y + pin.h; ++y)
            for (int32_t x = pin.x; x < pin.x + pin.w; ++x) {
                const size_t i = size_t(at.y + y) * 800 + size_t(at.x + x);
                if ((shown(other)[i] & 0x7FFF) != 0x7FFF) continue;
                ++white;
                hidden += (shown(place)[i] & 0x7FFF) != 0x7FFF;
            }
        EXPECT_EQ(hidden, 0) << "place " << place << ": " << hidden << " of " << white << " white pixels";
    }
}
