// The archives the build generates beside the game, read through the program's own caches
// and archives as start-up opens them: every image id has an image, faces come in three
// strips, and one frame drawn with an image of each archive, a picture and a face is written
// as a PNG to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "framework/canvas.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/utility.h"
#include "platform/font_rasteriser.h"
#include "platform/png_writer.h"
#include "support/framework_fixture.h"
#include "support/picture_ink.h"

namespace {

struct PictureFile {
    PictureArchive* archive;
    const char* name;
};
const PictureFile kPictureFiles[] = {
    {&g_PictureArchive6, "DAVARUV6.FRL"}, {&g_PictureArchiveK, "FRLDATAK.FRL"}, {&g_PictureArchiveL, "FRLDATAL.FRL"},
    {&g_PictureArchiveM, "FRLDATAM.FRL"}, {&g_PictureArchiveN, "FRLDATAN.FRL"}, {&g_PictureArchiveO, "FRLDATAO.FRL"},
    {&g_PictureArchiveP, "FRLDATAP.FRL"}, {&g_PictureArchiveQ, "FRLDATAQ.FRL"}, {&g_PictureArchiveR, "FRLDATAR.FRL"},
    {&g_PictureArchiveS, "FRLDATAS.FRL"}, {&g_PictureArchiveT, "FRLDATAT.FRL"}, {&g_PictureArchiveY, "FRLDATAY.FRL"},
};

class GameArchivesTest : public GameFolderTest {
protected:
    void SetUp() override
    {
        GameFolderTest::SetUp();
        // The start-up sequence's steps for the caches and archives.
        ASSERT_EQ(g_ImageCacheMem.bAlloc(MainImageCache::kBufferSize), 1);
        ASSERT_EQ(g_StripPool.bAlloc(kStripPoolSize), 1);
        ASSERT_EQ(g_ImageCache.SetBuffer(g_ImageCacheMem.Data(), g_ImageCacheMem.Size()), 1);
        g_FaceCache.Init();
        for (const PictureFile& p : kPictureFiles) ASSERT_EQ(p.archive->Open(p.name), 1) << p.name;
    }
    void TearDown() override
    {
        // The shutdown order.
        g_ImageCache.Clear();
        g_FaceCache.Release();
        for (size_t k = 1; k < std::size(kPictureFiles); ++k) kPictureFiles[k].archive->Close();
        g_PictureArchive6.Close();
        g_ImageCacheMem.Free();
        g_StripPool.Free();
        GameFolderTest::TearDown();
    }
    static uint16_t Back(int x, int y) { return g_Screen.back.At(x, y)[0]; }
    // A backdrop picture of the game's picture archive drawn whole on the screen's back buffer.
    static void DrawBackdrop(uint32_t picture) { DrawPagePicture(int32_t(picture)); }
};

TEST_F(GameArchivesTest, EveryImageIdHasAnImage)
{
    for (int32_t id = 0; id < MainImageCache::kImageCount; ++id) {
        int32_t w = 0, h = 0;
        const uint32_t size = g_ImageCache.GetImageSize(id, &w, &h);
        ASSERT_GT(size, 0u) << id;
        ASSERT_EQ(size, uint32_t(w * h * 2)) << id;
        ASSERT_LE(size, MainImageCache::kBufferSize) << id;
    }
    EXPECT_EQ(g_ImageCache.GetImageSize(MainImageCache::kImageCount, nullptr, nullptr), 0u);
}

TEST_F(GameArchivesTest, FacesAreThreeStripsOf240By80)
{
    for (int32_t key : {0, 46, 47, 538, 585, 586, 655, 974}) {
        int32_t w = 0, h = 0;
        EXPECT_EQ(g_FaceCache.GetImageSize(key, &w, &h), FaceCache::kFaceBytes) << key;
        EXPECT_EQ(w, 240);
        EXPECT_EQ(h, 240);
    }
    // The custom-face slots and the none face are no keys of the archive.
    EXPECT_EQ(g_FaceCache.IsValidId(600), 0);
    EXPECT_EQ(g_FaceCache.IsValidId(1023), 0);
    EXPECT_EQ(g_FaceCache.StripCount() % 3, 0);
    std::vector<uint16_t> a(240 * 240), b(240 * 240);
    g_FaceCache.CopyFace(538, a.data());
    g_FaceCache.CopyFace(539, b.data());
    EXPECT_NE(a, b);  // faces differ
}

// The body pictures of FRLDATAT and the marking overlays drawn over them: a body is
// 272 x 208, an overlay smaller than the body it lies on.
TEST_F(GameArchivesTest, HorseBodiesAndTheirMarkings)
{
    const std::vector<StripIndexEntry>& index = g_PictureArchiveT.Index();
    auto sizeOf = [&](uint32_t key, uint32_t& w, uint32_t& h) {
        const int32_t first = FindStrip(index, key);
        w = h = 0;
        if (first < 0) return false;
        w = index[size_t(first)].width;
        for (size_t k = size_t(first); k < index.size() && index[k].key == key; ++k) h += index[k].height;
        return true;
    };
    struct Group {
        const char* name;
        std::vector<uint32_t> keys;
        bool body;
    };
    const Group groups[] = {
        {"adult set 0 bases by coat", {45, 34, 56, 100, 1, 12, 67, 23, 89, 78}, true},
        {"adult set 1 bases by coat", {150, 140, 160, 200, 110, 120, 170, 130, 190, 180}, true},
        {"age-2 young horses by coat", {44, 33, 55, 99, 0, 11, 66, 22, 88, 77}, true},
        {"age-1 young horses by coat", {234, 228, 235, 251, 210, 211, 236, 212, 250, 249}, true},
        {"leg markings, sets 0 and 1", {240, 239, 242, 241, 246, 245, 248, 247}, false},
        {"face markings, sets 0 and 1", {237, 243, 238, 244}, false},
        {"age-1 foal leg markings", {230, 231, 213, 229}, false},
        {"age-1 foal face markings", {233, 232}, false},
    };
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        for (uint32_t key : g.keys) {
            uint32_t w, h;
            ASSERT_TRUE(sizeOf(key, w, h)) << key;
            if (g.body) {
                EXPECT_EQ(w, 272u) << key;
                EXPECT_EQ(h, 208u) << key;
            } else {
                EXPECT_LT(w, 272u) << key;
                EXPECT_LT(h, 208u) << key;
            }
        }
    }
}

// The frames the horse panels draw over a figure (image 34, at the figure's place) and over a
// head portrait (image 35): each is the size of the picture it frames, so that it lies on that
// picture's edges, see-through inside.
TEST_F(GameArchivesTest, HorseFramesFitTheirPictures)
{
    const auto pictureSize = [](const PictureArchive& archive, uint32_t key) {
        const std::vector<StripIndexEntry>& index = archive.Index();
        const int32_t first = FindStrip(index, key);
        int32_t w = 0, h = 0;
        if (first >= 0) w = index[size_t(first)].width;
        for (size_t k = size_t(std::max(first, 0)); first >= 0 && k < index.size() && index[k].key == key; ++k)
            h += index[k].height;
        return std::make_pair(w, h);
    };
    struct Case {
        const char* name;
        int32_t frame;
        std::pair<int32_t, int32_t> picture;
    };
    const Case cases[] = {
        {"figure", 34, pictureSize(g_PictureArchiveT, 45)},  // a bay's body
        {"head portrait", 35, pictureSize(g_PictureArchiveY, 7 * 4 + 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t w = 0, h = 0;
        ASSERT_GT(g_ImageCache.GetImageSize(c.frame, &w, &h), 0u);
        ASSERT_GT(c.picture.first, 0);
        EXPECT_EQ(w, c.picture.first);
        EXPECT_EQ(h, c.picture.second);
        std::vector<uint16_t> pixels(size_t(w) * size_t(h));
        g_ImageCache.CopyImagePixels(c.frame, pixels.data());
        EXPECT_NE(pixels[0], 0) << "no edge";
        EXPECT_EQ(pixels[size_t(h / 2) * size_t(w) + size_t(w / 2)], 0) << "not see-through inside";
    }
}

// The career and connections panels of the horse windows, the broodmare window's mating,
// aptitude and record panels and the plates of a stallion's fee and a horse's price print bare
// values (a class badge, sums of money, a weight, names, marks, four digits of 万) on their
// backgrounds: each background names them beside them, and leaves the values' own places plain.
TEST_F(GameArchivesTest, HorsePanelsNameTheirValues)
{
    struct Case {
        int32_t image;
        const char* what;
        Rect caption, value;  // the caption's place and the value's
    };
    const Case cases[] = {
        {1667, "class", Rect(8, 36, 66, 18), Rect(76, 36, 140, 18)},
        {1667, "total earnings", Rect(8, 60, 66, 18), Rect(76, 60, 180, 18)},
        {1667, "class earnings", Rect(8, 84, 66, 18), Rect(76, 84, 160, 18)},
        {1667, "weight", Rect(216, 36, 54, 18), Rect(272, 36, 80, 18)},
        {1667, "condition", Rect(246, 84, 40, 18), Rect(288, 84, 24, 18)},
        {1668, "trainer", Rect(8, 12, 86, 18), Rect(96, 12, 200, 18)},
        {1668, "owner", Rect(8, 36, 86, 18), Rect(96, 36, 200, 18)},
        {1668, "breeder", Rect(8, 60, 86, 18), Rect(96, 60, 200, 18)},
        {1668, "jockey", Rect(8, 84, 86, 18), Rect(96, 84, 200, 18)},
        {1679, "pregnancy", Rect(8, 16, 110, 18), Rect(124, 16, 160, 18)},
        {1679, "mate", Rect(8, 40, 110, 18), Rect(124, 40, 160, 18)},
        {1680, "distance", Rect(8, 18, 60, 20), Rect(12, 44, 70, 24)},
        {1680, "surface", Rect(92, 18, 60, 20), Rect(96, 48, 70, 20)},
        {1680, "temperament", Rect(172, 18, 60, 20), Rect(176, 48, 70, 20)},
        {1680, "growth", Rect(252, 18, 60, 20), Rect(256, 48, 70, 20)},
        {1681, "farm", Rect(16, 10, 80, 20), Rect(20, 36, 200, 18)},
        {1681, "country", Rect(16, 56, 64, 20), Rect(84, 56, 100, 18)},
        {1681, "record", Rect(16, 90, 64, 20), Rect(84, 90, 150, 18)},
        {1681, "main win", Rect(240, 10, 80, 20), Rect(244, 36, 140, 18)},
        {1682, "stud fee", Rect(8, 10, 60, 20), Rect(120, 10, 32, 18)},
        {1682, "stud fee's unit", Rect(154, 10, 40, 20), Rect(120, 10, 32, 18)},
        {1683, "price's unit", Rect(154, 10, 40, 20), Rect(120, 10, 32, 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t w = 0, h = 0;
        ASSERT_GT(g_ImageCache.GetImageSize(c.image, &w, &h), 0u);
        std::vector<uint16_t> pixels(size_t(w) * size_t(h));
        g_ImageCache.CopyImagePixels(c.image, pixels.data());
        // Captions are written in white; the panel itself has none.
        const auto white = [&](const Rect& r) {
            int n = 0;
            for (int32_t y = r.y; y < r.y + r.h; ++y)
                for (int32_t x = r.x; x < r.x + r.w; ++x) n += pixels[size_t(y) * size_t(w) + size_t(x)] == 0x7FFF;
            return n;
        };
        EXPECT_GT(white(c.caption), 20) << "no caption";
        EXPECT_EQ(white(c.value), 0) << "writing under the value";
    }
}

// Pictures that tell apart what they stand for, so no two of a set are alike: a trainer's policy
// (image 40 + policy 1..6) and a farm manager's (37 + policy 1..3), shown only as their icons; the
// chronology's kinds 1 and 0 (1066, 1067); the hall-of-fame card's sex marks (5659, 5660); the
// trainer visit's two side buttons (3798 the player's horses with him, 3799 his whole stable),
// which once both read 調教師.
TEST_F(GameArchivesTest, PicturesOfASetDiffer)
{
    struct Set {
        int32_t first, last;
    };
    for (const Set set : {Set{41, 46}, Set{38, 40}, Set{1066, 1067}, Set{5659, 5660}, Set{3798, 3799}}) {
        std::vector<std::vector<uint16_t>> pictures;
        for (int32_t id = set.first; id <= set.last; ++id) {
            int32_t w = 0, h = 0;
            ASSERT_GT(g_ImageCache.GetImageSize(id, &w, &h), 0u) << id;
            pictures.emplace_back(size_t(w) * size_t(h));
            g_ImageCache.CopyImagePixels(id, pictures.back().data());
        }
        for (size_t a = 0; a < pictures.size(); ++a)
            for (size_t b = a + 1; b < pictures.size(); ++b)
                EXPECT_NE(pictures[a], pictures[b]) << set.first + a << " and " << set.first + b;
    }
}

// A trophy's card shows the large picture of the cup whose small picture stands on the shelf
// (the small id less one): both are of one metal, the colour most of their pixels show. The
// shelf once stood a gold cup whose card showed it in bronze.
TEST_F(GameArchivesTest, ATrophyKeepsItsMetalOnItsCard)
{
    auto metal = [](int32_t id) {
        int32_t w = 0, h = 0;
        EXPECT_GT(g_ImageCache.GetImageSize(id, &w, &h), 0u) << id;
        std::vector<uint16_t> px(size_t(w) * size_t(h));
        g_ImageCache.CopyImagePixels(id, px.data());
        std::vector<uint32_t> counts(1u << 15);
        for (uint16_t v : px)
            if (v) ++counts[v & 0x7FFF];
        return uint16_t(std::max_element(counts.begin() + 1, counts.end()) - counts.begin());
    };
    struct Pairs {
        int32_t firstLarge, lastLarge;
    };
    // The honours' and the conquest awards' cups, then the big races' (464..546).
    for (const Pairs pairs : {Pairs{1988, 2006}, Pairs{464, 546}})
        for (int32_t large = pairs.firstLarge; large <= pairs.lastLarge; large += 2)
            EXPECT_EQ(metal(large), metal(large + 1)) << "card " << large << ", shelf " << large + 1;
}

// The race entry screen's predictions under its heading 予想 are marks, not buttons that would
// seem to answer a click: words on nothing, with no plate (their edges clear, most of their
// pixels letting the row show through), a place in green, the draw in amber, no place in red,
// a withdrawn row in grey (the mean colour of the word's ink).
TEST_F(GameArchivesTest, TheEntryPredictionsAreColouredMarks)
{
    struct Rgb5 {
        int r, g, b;
    };
    auto ink = [](int32_t id) {
        SCOPED_TRACE(id);
        int32_t w = 0, h = 0;
        EXPECT_GT(g_ImageCache.GetImageSize(id, &w, &h), 0u);
        std::vector<uint16_t> pixels(size_t(w) * size_t(h));
        g_ImageCache.CopyImagePixels(id, pixels.data());
        int32_t opaque = 0, edge = 0;
        Rgb5 sum{0, 0, 0};
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint16_t p = pixels[size_t(y) * size_t(w) + size_t(x)];
                if (p == 0) continue;
                ++opaque;
                edge += x == 0 || y == 0 || x == w - 1 || y == h - 1;
                sum = Rgb5{sum.r + ((p >> 10) & 31), sum.g + ((p >> 5) & 31), sum.b + (p & 31)};
            }
        EXPECT_EQ(edge, 0) << "a plate's edge";
        EXPECT_LT(opaque * 2, w * h) << "a filled plate";
        return opaque ? Rgb5{sum.r / opaque, sum.g / opaque, sum.b / opaque} : sum;
    };
    const Rgb5 place = ink(5049), draw = ink(5038), none = ink(5047), withdrawn = ink(5048);
    EXPECT_GT(place.g, place.r);
    EXPECT_GT(place.g, place.b);
    EXPECT_GT(draw.r, draw.b);
    EXPECT_GT(draw.g, draw.b);
    EXPECT_GT(none.r, none.g);
    EXPECT_GT(none.r, none.b);
    EXPECT_LE(std::abs(withdrawn.r - withdrawn.g), 2);
    EXPECT_LE(std::abs(withdrawn.g - withdrawn.b), 2);
}

// Panels that print in near-black (colour 1057) over their backgrounds: the schedule panel's
// date at (20, 4) and rows from y 60, 24 apart (image 1669), the pedigree charts' sire-line
// names at the top (1684 at (20, 4); 1670 at (24, 4) and (216, 4)). The background is light
// under that text.
TEST_F(GameArchivesTest, PanelsAreLightUnderTheirDarkText)
{
    struct Case {
        int32_t image;
        Rect place;
    };
    const Case cases[] = {
        {1669, Rect(20, 4, 96, 16)},   {1669, Rect(20, 60, 576, 24 * 7 - 8)},
        {1684, Rect(20, 4, 144, 16)},  {1670, Rect(24, 4, 144, 16)},
        {1670, Rect(216, 4, 144, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.image) + " at " + std::to_string(c.place.x) + "," + std::to_string(c.place.y));
        int32_t w = 0, h = 0;
        ASSERT_GT(g_ImageCache.GetImageSize(c.image, &w, &h), 0u);
        std::vector<uint16_t> pixels(size_t(w) * size_t(h));
        g_ImageCache.CopyImagePixels(c.image, pixels.data());
        const Rect& r = c.place;
        int light = 0;
        for (int32_t y = r.y; y < r.y + r.h; ++y)
            for (int32_t x = r.x; x < r.x + r.w; ++x) {
                const uint16_t px = pixels[size_t(y) * size_t(w) + size_t(x)];
                light += std::min({(px >> 10) & 31, (px >> 5) & 31, px & 31}) >= 20;
            }
        EXPECT_GT(light, r.w * r.h * 9 / 10);
    }
}

// Column captions on one line stand apart: the hall-of-fame card's history heads (image 1701:
// 人気 before 着 at x 380) and the new stallions' list (picture 76 of DAVARUV6: 年齢 before
// 繋養牧場 at x 212) leave the columns just before the next caption free of caption ink.
TEST_F(GameArchivesTest, NeighbouringCaptionsStandApart)
{
    int32_t w = 0, h = 0;
    ASSERT_GT(g_ImageCache.GetImageSize(1701, &w, &h), 0u);
    std::vector<uint16_t> card(size_t(w) * size_t(h));
    g_ImageCache.CopyImagePixels(1701, card.data());
    DrawBackdrop(76);
    const struct {
        const char* what;
        std::function<uint16_t(int32_t, int32_t)> pixel;
        Rect caption, gap;  // the first caption's place and the columns before the next one
    } cases[] = {
        {"popularity before place", [&](int32_t x, int32_t y) { return card[size_t(y) * size_t(w) + size_t(x)]; },
         Rect(340, 36, 32, 18), Rect(372, 36, 8, 18)},
        {"age before farm", [](int32_t x, int32_t y) { return Back(x, y); }, Rect(172, 24, 32, 18), Rect(204, 24, 8, 18)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto white = [&](const Rect& r) {
            int n = 0;
            for (int32_t y = r.y; y < r.y + r.h; ++y)
                for (int32_t x = r.x; x < r.x + r.w; ++x) n += c.pixel(x, y) == 0x7FFF;
            return n;
        };
        EXPECT_GT(white(c.caption), 20) << "no caption";
        EXPECT_EQ(white(c.gap), 0) << "captions run together";
    }
}

// The sales' backdrops under their screens' own panels. The three auctions' (DAVARUV6 105, 107,
// 108) differ above the lot only in their titles, which stand clear of the price board (240, 8,
// 312 x 100), the gauge (320, 112, 160 x 40) and the money box (616, 8, 168 x 56). The
// catalogue's page (106) holds no lots, so it says in its free middle which button opens what,
// and keeps the money bar (16, 16, 208 x 64) and the buttons (680, 304, 120 x 192) clear of ink.
TEST_F(GameArchivesTest, TheSalesBackdropsKeepTheirWordsClearOfThePanels)
{
    const auto grab = [](uint32_t picture) {
        DrawBackdrop(picture);
        std::vector<uint16_t> top(800 * 250);
        for (int32_t y = 0; y < 250; ++y)
            for (int32_t x = 0; x < 800; ++x) top[size_t(y) * 800 + size_t(x)] = Back(x, y);
        return top;
    };
    const Rect panels[] = {Rect(240, 8, 312, 100), Rect(320, 112, 160, 40), Rect(616, 8, 168, 56)};
    const std::vector<uint16_t> young = grab(108), training = grab(105), mares = grab(107);
    for (const auto* other : {&training, &mares}) {
        int differ = 0, underPanels = 0;
        for (int32_t y = 0; y < 250; ++y)
            for (int32_t x = 0; x < 800; ++x) {
                if (young[size_t(y) * 800 + size_t(x)] == (*other)[size_t(y) * 800 + size_t(x)]) continue;
                ++differ;
                for (const Rect& r : panels) underPanels += PointInRect(Point(x, y), r);
            }
        EXPECT_GT(differ, 200) << "no titles";
        EXPECT_EQ(underPanels, 0) << "a title under a panel";
    }
    DrawBackdrop(106);
    const auto ink = [](const Rect& r) {
        int n = 0;
        for (int32_t y = r.y; y < r.y + r.h; ++y)
            for (int32_t x = r.x; x < r.x + r.w; ++x) {
                const uint16_t px = Back(x, y);
                n += std::max({(px >> 10) & 31, (px >> 5) & 31, px & 31}) <= 12;
            }
        return n;
    };
    EXPECT_GT(ink(Rect(250, 90, 420, 300)), 2000) << "the page says nothing";
    EXPECT_EQ(ink(Rect(16, 16, 208, 64)), 0);
    EXPECT_EQ(ink(Rect(680, 304, 100, 192)), 0);  // left of the page's frame
    ASSERT_TRUE(plat::headless::WriteFrontBufferPng(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/sale_catalogue_page.png"));
    DrawBackdrop(107);
    ASSERT_TRUE(plat::headless::WriteFrontBufferPng(std::string(FURLONGA_TEST_OUTPUT_DIR) + "/broodmare_auction_backdrop.png"));
}

// The auto-advance dialog's five stop rows (image 1764, rows every 32 pixels from y 195, the
// switches at x 307 and 411) name the event of each stop and its date, not only a week number:
// each row's writing reaches well left of the switches, and none lies under them.
TEST_F(GameArchivesTest, TheAutoAdvanceStopsNameTheirEvents)
{
    int32_t w = 0, h = 0;
    ASSERT_GT(g_ImageCache.GetImageSize(1764, &w, &h), 0u);
    std::vector<uint16_t> pixels(size_t(w) * size_t(h));
    g_ImageCache.CopyImagePixels(1764, pixels.data());
    for (int32_t r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        int32_t left = w, right = -1;
        for (int32_t y = 195 + 32 * r; y < 195 + 32 * r + 16; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (pixels[size_t(y) * size_t(w) + size_t(x)] == 0x7FFF) left = std::min(left, x), right = std::max(right, x);
        ASSERT_GE(right, 0) << "no writing";
        EXPECT_LT(right, 307);
        EXPECT_GE(right - left, 140) << "a week number alone";
    }
}

// The race hall's candidate frames (1825 on page 1, 1828 on page 4, at (16, 40)) hold the
// candidate rows, 352 pixels from x 32, and end before the list's scroll bar at x 388.
TEST_F(GameArchivesTest, CandidateFramesHoldTheirRows)
{
    for (int32_t image : {1825, 1828}) {
        int32_t w = 0, h = 0;
        ASSERT_GT(g_ImageCache.GetImageSize(image, &w, &h), 0u) << image;
        EXPECT_GE(16 + w, 32 + 352) << image;
        EXPECT_LE(16 + w, 388) << image;
    }
}

TEST_F(GameArchivesTest, AFrameOfEveryArchive)
{
    Canvas canvas;
    canvas.Attach(g_MainWindowHandle, nullptr);
    g_Screen.BeginEndUpdate(0);
    g_PictureArchive6.DrawPicture(15, 0, 0, 0, &canvas);           // a race-course backdrop
    g_PictureArchiveT.DrawPicture(219, 24, 24, 0, &canvas);        // summer pasture behind
    g_PictureArchiveT.DrawPicture(45, 24, 24, 4, &canvas);         // a bay horse's body
    g_PictureArchiveY.DrawPicture(7 * 4 + 2, 312, 24, 0, &canvas);  // a chestnut head with a blaze
    g_FaceCache.DrawImage(540, 460, 24, 0, &canvas, 0);            // a face from its strips
    g_ImageCache.DrawImage(13, 24, 300, 0, &canvas, 0);            // FRLDATA7: title menu button
    g_ImageCache.DrawImage(1209, 216, 300, 0, &canvas, 0);         // FRLDATAW: close button
    g_ImageCache.DrawImage(2008, 320, 300, 4, &canvas, 0);         // FRLDATAF: farm horse icon
    g_ImageCache.DrawImage(3412, 400, 300, 0, &canvas, 0);         // FRLDATAI: back icon
    for (int d = 0; d < 10; ++d) g_ImageCache.DrawImage(5724 + d, 480 + 10 * d, 310, 4, &canvas, 0);  // FRLDATAJ digits
    g_ImageCache.DrawImageAt(&canvas, 4603, Point(600, 310), 0, 0);  // FRLDATAJ: week label
    g_Screen.BeginEndUpdate(1);

    // What reached the screen is what the caches hold.
    std::vector<uint16_t> face(240 * 240);
    ASSERT_EQ(g_FaceCache.CopyFace(540, face.data()), FaceCache::kFaceBytes);
    for (int y : {0, 79, 80, 160, 239})
        for (int x : {0, 120, 239}) ASSERT_EQ(Back(460 + x, 24 + y), face[size_t(y) * 240 + x]) << x << "," << y;
    int32_t w = 0, h = 0;
    ASSERT_GT(g_ImageCache.GetImageSize(3412, &w, &h), 0u);
    std::vector<uint16_t> icon(size_t(w) * h);
    g_ImageCache.CopyImagePixels(3412, icon.data());
    EXPECT_EQ(Back(400 + w / 2, 300 + h / 2), icon[size_t(h / 2) * w + w / 2]);

    const std::string png = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/game_archives_frame.png";
    ASSERT_TRUE(plat::headless::WriteFrontBufferPng(png));
}

// Ink of a picture or a rendered text: a width x height mask.
struct Ink {
    int width = 0, height = 0;
    std::vector<uint8_t> on;
    bool At(int x, int y) const { return on[size_t(y) * width + x] != 0; }
};

// The image's ink: its light pixels (the glyph pictures are white with a dark outline). Cards
// are given as their two halves, stacked.
Ink ImageInk(const std::vector<int32_t>& ids)
{
    Ink ink;
    for (int32_t id : ids) {
        int32_t w = 0, h = 0;
        EXPECT_GT(g_ImageCache.GetImageSize(id, &w, &h), 0u) << id;
        std::vector<uint16_t> px(size_t(w) * h);
        g_ImageCache.CopyImagePixels(id, px.data());
        ink.width = w;
        ink.height += h;
        for (uint16_t p : px) ink.on.push_back(((p >> 10) & 31) >= 20 && ((p >> 5) & 31) >= 20 && (p & 31) >= 20);
    }
    return ink;
}

// The text (Shift-JIS) as the game's glyph rasteriser draws it in its gothic face at that height.
Ink RenderedInk(const std::string& text, int height)
{
    plat::FontFace* face = plat::GetFreeTypeRasteriser().OpenFace("ＭＳ ゴシック", height, height / 2);
    std::vector<uint16_t> codes;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool wide = IsSjisLeadByte(uint8_t(text[i])) && i + 1 < text.size();
        codes.push_back(wide ? uint16_t(uint8_t(text[i]) << 8 | uint8_t(text[i + 1])) : uint8_t(text[i]));
        i += wide;
    }
    Ink ink;
    ink.height = height;
    for (uint16_t code : codes) ink.width += height / 2 * (code > 0xFF ? 2 : 1);
    ink.on.assign(size_t(ink.width) * height, 0);
    int pen = 0;
    for (uint16_t code : codes) {
        const int w = height / 2 * (code > 0xFF ? 2 : 1), rowBytes = (w + 7) / 8;
        std::vector<uint8_t> cell(size_t(rowBytes) * height);
        face->DrawCharacter(code, w, height, cell.data(), rowBytes);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < w; ++x)
                ink.on[size_t(y) * ink.width + pen + x] = (cell[size_t(y) * rowBytes + x / 8] >> (7 - x % 8)) & 1;
        pen += w;
    }
    return ink;
}

// The ink's bounding box cut into a grid of cells, each the share of its pixels that are ink:
// the shape, whatever its size and place.
std::vector<double> Shape(const Ink& ink)
{
    constexpr int kColumns = 6, kRows = 10;
    int left = ink.width, right = -1, top = ink.height, bottom = -1;
    for (int y = 0; y < ink.height; ++y)
        for (int x = 0; x < ink.width; ++x)
            if (ink.At(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    std::vector<double> grid(kColumns * kRows, 0.0);
    if (right < 0) return grid;
    const int w = right - left + 1, h = bottom - top + 1;
    // Supersampled, so that boxes narrower than the grid still fill it.
    for (int gy = 0; gy < kRows * 4; ++gy)
        for (int gx = 0; gx < kColumns * 4; ++gx)
            if (ink.At(left + gx * w / (kColumns * 4), top + gy * h / (kRows * 4))) grid[size_t(gy / 4) * kColumns + gx / 4] += 1.0 / 16;
    return grid;
}

// One minus the correlation of the two shapes: how the ink lies matters, not how heavy the
// strokes are.
double Distance(const std::vector<double>& a, const std::vector<double>& b)
{
    const double n = double(a.size());
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); ++i) ma += a[i] / n, mb += b[i] / n;
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? 1 - ab / std::sqrt(aa * bb) : 2;
}

}  // namespace

// Every glyph picture shows what the game draws it for: of the characters of its set, drawn by
// the game's own glyph rasteriser (large, where its shapes are clean), its own is the nearest in
// shape. A picture of several characters is looked at one 8-pixel cell at a time. The small
// pictures, the ages, the flip cards and the signs are written as one sheet to look at.
TEST_F(GameArchivesTest, GlyphPicturesShowTheirCharacters)
{
    struct Picture {
        std::vector<int32_t> ids;  // a flip card's two halves, stacked
        std::string text;
    };
    struct Set {
        const char* what;
        std::vector<Picture> pictures;
        std::vector<std::string> candidates;
    };
    const std::vector<std::string> digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::vector<std::string> small = digits;
    for (const char* sign : {"(", ")", "－", "＋", "±"}) small.push_back(sign);
    std::vector<Set> sets = {
        {"money, rank and signed glyphs",
         {{{5734}, "("}, {{5735}, ")"}, {{5742}, "－"}, {{5743}, "＋"}, {{5744}, "±"}}, small},
        {"small digit glyphs", {}, small},
        {"age glyphs", {}, small},
        {"flip cards", {}, digits},
    };
    for (int d = 0; d < 10; ++d) {
        sets[0].pictures.push_back({{5724 + d}, digits[d]});
        sets[1].pictures.push_back({{5759 + d}, digits[d]});
        sets[3].pictures.push_back({{4057 + 5 * d, 4058 + 5 * d}, digits[d]});
    }
    for (int age : {1, 2, 7, 10, 18, 49, 61, 94, 99}) sets[2].pictures.push_back({{5551 + age}, std::to_string(age)});
    for (Set& set : sets) {
        SCOPED_TRACE(set.what);
        for (const Picture& picture : set.pictures) {
            std::vector<std::string> candidates = set.candidates;
            if (std::find(candidates.begin(), candidates.end(), picture.text) == candidates.end())
                candidates.push_back(picture.text);
            const Ink ink = ImageInk(picture.ids);
            // Several single-byte characters stand in cells of 8 pixels, centred.
            const int n = picture.text.size() > 1 && !IsSjisLeadByte(uint8_t(picture.text[0])) ? int(picture.text.size()) : 1;
            for (int k = 0; k < n; ++k) {
                const std::string expected = n == 1 ? picture.text : picture.text.substr(size_t(k), 1);
                Ink cell = ink;
                if (n > 1) {
                    cell.width = 8;
                    cell.on.clear();
                    const int left = (ink.width - 8 * n) / 2 + 8 * k;
                    for (int y = 0; y < ink.height; ++y)
                        for (int x = 0; x < 8; ++x) cell.on.push_back(ink.At(left + x, y));
                }
                const std::vector<double> shape = Shape(cell);
                std::string nearest;
                double best = 1e9;
                for (const std::string& c : candidates) {
                    const double d = Distance(shape, Shape(RenderedInk(c, 64)));
                    if (d < best) best = d, nearest = c;
                }
                EXPECT_EQ(nearest, expected) << "image " << picture.ids.front() << ", character " << k;
            }
        }
    }
    // The digits of one set all differ.
    for (int32_t first : {5724, 5759})
        for (int a = 0; a < 10; ++a)
            for (int b = a + 1; b < 10; ++b) EXPECT_NE(ImageInk({first + a}).on, ImageInk({first + b}).on) << first + a;

    // The sheet: each picture four times its size on grey, a few to a row.
    const std::vector<std::vector<int32_t>> rows = {
        {5724, 5725, 5726, 5727, 5728, 5729, 5730, 5731, 5732, 5733},
        {5734, 5735, 5742, 5743, 5744, 5759, 5760, 5768},
        {5552, 5553, 5558, 5561, 5569, 5600, 5612, 5645, 5650},
        {5770, 5370, 381, 383},
        {4057, 4058, 4059, 4060, 4061, 4062, 4063},
        {4077, 4078, 4102, 4103, 4104, 4105, 4106}};
    constexpr int kScale = 4, kWidth = 720;
    std::vector<uint16_t> sheet(size_t(kWidth) * 24 * kScale * rows.size() * 2, 0x4210);
    int y = 4;
    for (const std::vector<int32_t>& row : rows) {
        int x = 4, rowHeight = 0;
        for (int32_t id : row) {
            int32_t w = 0, h = 0;
            g_ImageCache.GetImageSize(id, &w, &h);
            std::vector<uint16_t> px(size_t(w) * h);
            g_ImageCache.CopyImagePixels(id, px.data());
            for (int py = 0; py < h * kScale; ++py)
                for (int px2 = 0; px2 < w * kScale && x + px2 < kWidth; ++px2)
                    if (const uint16_t v = px[size_t(py / kScale) * w + px2 / kScale])
                        sheet[size_t(y + py) * kWidth + x + px2] = v;
            x += w * kScale + 6;
            rowHeight = std::max(rowHeight, h * kScale);
        }
        y += rowHeight + 8;
    }
    const std::string png = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/glyph_art.png";
    ASSERT_TRUE(plat::WritePng(png, plat::PixelView{sheet.data(), kWidth, kWidth, y}));
}

// The signs written among figures (the 億 of the price plates, the money, rank, count and record
// signs) stand at their cell's full height, solid white ringed in the dark outline with no
// blended greys, and read as their character: shrunk and smoothed to fit a whole outline, the
// dense ones blurred into blobs beside the crisp 万円 of the plates. The digits of the record
// (「4戦 0勝」), count and medium glyph families are lettered the same way: smoothed at the
// font's size they stood small and grey beside the solid signs.
TEST_F(GameArchivesTest, SignGlyphsAreSolidAndFullHeight)
{
    std::vector<std::pair<int32_t, std::string>> signs = {
        {22, "億"},   {5736, "万"}, {5737, "億"}, {5738, "円"}, {5739, "位"},
        {5370, "位"}, {5770, "頭"}, {5741, "勝"}, {5757, "戦"}, {5758, "勝"}};
    for (const int32_t first : {5747, 5360, 5071})
        for (int d = 0; d < 10; ++d) signs.push_back({first + d, std::to_string(d)});
    std::vector<std::string> candidates;
    for (const auto& [id, text] : signs)
        if (std::find(candidates.begin(), candidates.end(), text) == candidates.end()) candidates.push_back(text);
    for (const auto& [id, text] : signs) {
        SCOPED_TRACE(id);
        int32_t w = 0, h = 0;
        ASSERT_GT(g_ImageCache.GetImageSize(id, &w, &h), 0u);
        std::vector<uint16_t> px(size_t(w) * h);
        g_ImageCache.CopyImagePixels(id, px.data());
        int top = h, bottom = -1, greys = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint16_t v = px[size_t(y) * w + x];
                const int r = v >> 10 & 31, g = v >> 5 & 31, b = v & 31;
                const bool white = r >= 28 && g >= 28 && b >= 28, dark = r <= 4 && g <= 4 && b <= 6;
                if (white) top = std::min(top, y), bottom = std::max(bottom, y);
                if (v && !white && !dark) ++greys;
            }
        EXPECT_EQ(greys, 0);
        EXPECT_GE(bottom - top + 1, h - 3);
        std::string nearest;
        double best = 1e9;
        for (const std::string& c : candidates) {
            const double d = Distance(Shape(ImageInk({id})), Shape(RenderedInk(c, 64)));
            if (d < best) best = d, nearest = c;
        }
        EXPECT_EQ(nearest, text);
    }
}

// Every command icon the windows show carries its caption on the plate below its medallion,
// the horse command menu's head among them: white lettering in the plate's rows.
TEST_F(GameArchivesTest, CommandIconsCarryTheirCaptions)
{
    for (const int32_t first : {3380, 3392, 3396, 3400, 3408, 3412, 3416, 3420, 3424, 3428, 3432, 3436, 3440, 3444, 3894,
                                3898, 3902, 3906, 4131, 4135, 4139}) {
        for (int32_t frame = 0; frame < 4; ++frame) {
            const int32_t id = first + frame;
            int32_t w = 0, h = 0;
            ASSERT_GT(g_ImageCache.GetImageSize(id, &w, &h), 0u) << id;
            ASSERT_EQ(h, 72) << id;
            std::vector<uint16_t> px(size_t(w) * h);
            g_ImageCache.CopyImagePixels(id, px.data());
            int lettering = 0;
            for (int y = 58; y < 71; ++y)
                for (int x = 4; x < w - 4; ++x) {
                    const uint16_t v = px[size_t(y) * w + x];
                    lettering += (v >> 10 & 31) >= 26 && (v >> 5 & 31) >= 26 && (v & 31) >= 26;
                }
            EXPECT_GE(lettering, 12) << "icon picture " << id;
        }
    }
}

// The automatic advance's running screen explains its passing frames: every frame of the status
// picture carries its words (the shared middle frame as well, once a bare amber plate), and the
// result cells' flip frame is the card seen edge-on, a sliver in the middle, not a mark of its own
// (a diamond in every cell read as some news).
TEST_F(GameArchivesTest, TheAutoAdvanceFramesSayWhatTheyShow)
{
    for (int32_t id = 3990; id <= 3996; ++id) {
        int32_t w = 0, h = 0;
        ASSERT_GT(g_ImageCache.GetImageSize(id, &w, &h), 0u) << id;
        std::vector<uint16_t> px(size_t(w) * h);
        g_ImageCache.CopyImagePixels(id, px.data());
        int lettering = 0;
        for (int y = 8; y < h - 8; ++y)
            for (int x = 8; x < w - 8; ++x) {
                const uint16_t v = px[size_t(y) * w + x];
                lettering += (v >> 10 & 31) >= 26 && (v >> 5 & 31) >= 26 && (v & 31) >= 26;
            }
        EXPECT_GE(lettering, 40) << "status picture " << id;
    }
    int32_t w = 0, h = 0;
    ASSERT_GT(g_ImageCache.GetImageSize(3932, &w, &h), 0u);
    std::vector<uint16_t> px(size_t(w) * h);
    g_ImageCache.CopyImagePixels(3932, px.data());
    int inked = 0, aside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool ink = px[size_t(y) * w + x] != 0;
            inked += ink;
            aside += ink && (x < w / 3 || x >= w - w / 3);
        }
    EXPECT_GT(inked, 0);
    EXPECT_EQ(aside, 0);
}

// The year end's lists carry their title above the column headings (at y 6, the headings at y 24):
// the title stands clear of the gold frame line at y 4 and is ruled off from the headings below,
// instead of a row of large letters pressed between the two.
TEST_F(GameArchivesTest, TheYearEndListsRuleTheirTitleOffTheHeadings)
{
    for (const uint32_t picture : {71u, 73u, 74u, 75u, 76u}) {
        DrawBackdrop(picture);
        int frameRow = 0, ink = 0, rule = 0;
        for (int x = 8; x < 500; ++x) {
            const auto gold = [](uint16_t v) { return (v >> 10 & 31) >= 16 && (v >> 5 & 31) >= 10 && (v & 31) < 12; };
            frameRow += gold(Back(x, 4));
            // Just under the frame line: the title's letters keep a row off it.
            const uint16_t v = Back(x, 5);
            ink += (v >> 10 & 31) >= 20 && (v >> 5 & 31) >= 20;
            rule += gold(Back(x, 22)) || ((Back(x, 22) >> 10 & 31) >= 12 && (Back(x, 22) & 31) < 8);
        }
        EXPECT_GT(frameRow, 400) << picture;
        EXPECT_EQ(ink, 0) << picture;
        EXPECT_GT(rule, 400) << picture;
    }
}

// The unsaddling enclosure backs the debriefs after every domestic race, rain or shine: its top
// shows the roof over the ring, not a sky (a clear blue one followed a race in the rain).
TEST_F(GameArchivesTest, TheEnclosureShowsNoSky)
{
    DrawBackdrop(19);
    int blue = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 800; ++x) {
            const uint16_t v = Back(x, y);
            const int r = v >> 10 & 31, b = v & 31;
            blue += b >= 18 && b >= r + 6;
        }
    EXPECT_EQ(blue, 0);
}

// A foreign horse's reading is written at (12, 4) of the name panels, in white on a dark outline
// across the top edge of their plate (picture 1665 at (0, 8)): that edge is no lighter than the
// plate below it, so no light line runs through the reading's letters.
TEST_F(GameArchivesTest, TheNamePlatesTopEdgeIsDark)
{
    int32_t w = 0, h = 0;
    ASSERT_GT(g_ImageCache.GetImageSize(1665, &w, &h), 0u);
    std::vector<uint16_t> px(size_t(w) * h);
    g_ImageCache.CopyImagePixels(1665, px.data());
    auto light = [&](int x, int y) {
        const uint16_t v = px[size_t(y) * w + x];
        return (v >> 10 & 31) + (v >> 5 & 31) + (v & 31);
    };
    for (int x = 4; x < 4 + 18 * 8; ++x)
        for (int y = 0; y < 2; ++y) EXPECT_LE(light(x, y), light(x, 8)) << x << "," << y;
}

// A foreign horse's name panel draws the tag (picture 1687) at (4, 0) after the name, which the
// race horses' panel letters from (24, 16): the tag shows, but leaves that corner clear (a
// square tag hid the name's first letter).
TEST_F(GameArchivesTest, TheForeignTagLeavesTheNameClear)
{
    int32_t w = 0, h = 0;
    ASSERT_GT(g_ImageCache.GetImageSize(1687, &w, &h), 0u);
    std::vector<uint16_t> px(size_t(w) * h);
    g_ImageCache.CopyImagePixels(1687, px.data());
    int shown = 0, overName = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!px[size_t(y) * w + x]) continue;
            ++shown;
            overName += 4 + x >= 24 && y >= 16;
        }
    EXPECT_GT(shown, 0);
    EXPECT_EQ(overName, 0);
}

// The art tool paints a glyph row's label and nothing else: a row without one is refused, and
// nothing is written.
TEST(ArtTool, RefusesATextRowWithoutALabel)
{
    for (const char* row : {"5\t16\t16\tglyph\t-\tsome glyph", "5..9\t8\t16\tsmallglyph\t\tdigits",
                            "5..9\t32\t24\tflipcard\t-\tcard", "5\t8\t16\tsmallglyph\t%d-\tbad template"}) {
        SCOPED_TRACE(row);
        const std::string dir = FreshTestFolder("art_manifest");
        std::ofstream(dir + "/images.tsv") << "id\twidth\theight\tstyle\tlabel\trole\n" << row << "\n";
        std::ofstream(dir + "/pictures.tsv") << "archive\tkey\twidth\theight\tstyle\tlabel\n";
        std::ofstream(dir + "/faces.tsv") << "key\tstyle\trole\tsex\tage\n";
        const std::string command = std::string(FURLONGA_ART_TOOL) + " " + dir + " /nonexistent " + dir + " FRLDATA7.FRL 2>&1";
        FILE* p = popen(command.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string said;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, p)) said += buffer;
        const int status = pclose(p);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << said;
        EXPECT_NE(said.find("frlart: images.tsv: "), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(dir + "/FRLDATA7.FRL"));
    }
}

namespace {

// The rows of the image manifest, each split at its tabs (id, width, height, style, label, role).
std::vector<std::vector<std::string>> ImageManifestRows()
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(FURLONGA_IMAGE_TABLE);
    EXPECT_TRUE(in) << FURLONGA_IMAGE_TABLE;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        for (size_t start = 0;;) {
            const size_t tab = line.find('\t', start);
            cells.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (cells.size() >= 5) rows.push_back(std::move(cells));
    }
    return rows;
}

// Whether the manifest's UTF-8 text holds the word (this file's plain literals are compiled to
// the game's charset).
bool Says(const std::string& text, const char8_t* word) { return text.find(reinterpret_cast<const char*>(word)) != std::string::npos; }

}  // namespace

// A jockey's portrait background is chosen by the sum of his three growth types, which set how
// much a rookie starts with and how slowly a veteran declines; they say nothing of his age or
// his experience. So no caption of those backgrounds may name either: the lowest sum once read
// 若手 above a retiring 49-year-old, and the highest 名手 above a first-year rookie.
TEST(ImageManifest, JockeyBackgroundCaptionsNameNoAgeOrExperience)
{
    int found = 0;
    for (const std::vector<std::string>& cells : ImageManifestRows()) {
        if (cells[3].rfind("portraitbg:jockey:", 0) != 0) continue;
        ++found;
        for (const char8_t* claim : {u8"若", u8"新人", u8"ベテラン", u8"古参", u8"名手", u8"中堅",
                                     u8"熟練", u8"達人", u8"名人"})
            EXPECT_FALSE(Says(cells[4], claim)) << "picture " << cells[0] << " claims an age or experience";
    }
    EXPECT_EQ(found, 5);
}

// The stallion window's badge is chosen by where the stallion stands (its farm's region), not by
// where it was bred: an imported sire at a Japanese farm, bred in England, read 内国産 on it beside
// its birth country. Each badge names the region the horse stands in.
TEST(ImageManifest, StallionBadgesNameWhereTheHorseStandsNotWhereItWasBred)
{
    int found = 0;
    for (const std::vector<std::string>& cells : ImageManifestRows()) {
        if (cells[3] != "regionbadge") continue;
        ++found;
        EXPECT_TRUE(Says(cells[4], u8"繋養")) << "picture " << cells[0];
        for (const char8_t* claim : {u8"産", u8"輸入", u8"外国", u8"持込"})
            EXPECT_FALSE(Says(cells[4], claim)) << "picture " << cells[0] << " claims where the horse was bred";
    }
    EXPECT_EQ(found, 3);
}
