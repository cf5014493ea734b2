// The newspaper's fixed rules without a world: the mapping between tabs, sections, pages and
// menu keys; the hit areas at their edges; the headline copy; the featured winner's lists; the
// jockey and trainer order; the seasonal column's titles and the feature heights.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "newspaper/front_page.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/rankings.h"
#include "newspaper/weekly_features.h"

namespace {

TEST(NewspaperMapping, EachFunctionOverItsDomainAndBeyond)
{
    // value: tab->page, page->section, key->page, page->key
    struct Row {
        int32_t value, tabPage, pageSection, keyPage, pageKey;
    };
    const Row rows[] = {
        {-1, 0, 0, 0, 21},  {0, 0, 0, 24, 21},  {1, 1, 1, 3, 21},   {2, 2, 2, 4, 21},   {3, 3, 3, 5, 1},
        {4, 6, 3, 6, 2},    {5, 10, 3, 7, 3},   {6, 16, 4, 8, 4},   {7, 22, 4, 9, 5},   {8, 0, 4, 10, 6},
        {9, 0, 4, 11, 7},   {10, 0, 5, 12, 8},  {11, 0, 5, 13, 9},  {12, 0, 5, 14, 10}, {13, 0, 5, 15, 11},
        {14, 0, 5, 18, 12}, {15, 0, 5, 19, 13}, {16, 0, 6, 20, 21}, {17, 0, 0, 21, 13}, {18, 0, 0, 17, 21},
        {19, 0, 0, 17, 15}, {20, 0, 0, 0, 16},  {21, 0, 0, 0, 17},  {22, 0, 7, 0, 21},  {23, 0, 0, 0, 21},
        {24, 0, 0, 0, 21},  {99, 0, 0, 0, 21},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(TabToPageType(r.value), r.tabPage) << r.value;
        EXPECT_EQ(PageTypeToSection(r.value), r.pageSection) << r.value;
        EXPECT_EQ(MenuKeyToPageType(r.value), r.keyPage) << r.value;
        EXPECT_EQ(PageTypeToMenuKey(r.value), r.pageKey) << r.value;
    }
    // The menu slot of a page in the section's menu: the key's slot, 0 without a match, -1
    // for a page without a key.
    int32_t rankings[kMenuSlots];
    GetSectionMenuKeys(5, rankings);
    EXPECT_EQ(std::vector<int32_t>(rankings, rankings + kMenuSlots), (std::vector<int32_t>{8, 9, 10, 11, 21, 12, 13, 21}));
    const std::map<int32_t, int32_t> slots = {{10, 0}, {13, 3}, {14, 5}, {15, 6}, {17, 6}, {3, 0}, {20, 0}, {0, -1}, {16, -1}};
    for (auto [page, slot] : slots) EXPECT_EQ(FindMenuSlot(rankings, page), slot) << page;
}

TEST(NewspaperHitAreas, TabsSlotsAndHeadlinesAtTheirEdges)
{
    // Each tab starts 4 pixels after the one before, except the 84 step after tab 7.
    const int32_t tabX[kNewspaperTabs] = {42, 118, 192, 256, 300, 346, 424, 478, 562};
    const int32_t tabW[kNewspaperTabs] = {72, 70, 60, 40, 42, 74, 50, 68, 36};
    for (int32_t t = 0; t < kNewspaperTabs; ++t) {
        const Rect r = GetTabRect(t);
        EXPECT_EQ(r.x, tabX[t]) << t;
        EXPECT_EQ(r.w, tabW[t]) << t;
        EXPECT_EQ(r.y, 80);
        EXPECT_EQ(r.h, 18);
        EXPECT_TRUE(PointInRect(Point(r.x, r.y), r));
        EXPECT_FALSE(PointInRect(Point(r.x + r.w, r.y), r));
    }
    EXPECT_FALSE(PointInRect(Point(546 + 1, 85), GetTabRect(7)));  // the gap of the long step

    // Section 5: slot 4 empty, slots 5 and 6 at their own places; right-aligned at x 104.
    int32_t keys[kMenuSlots];
    GetSectionMenuKeys(5, keys);
    const Rect s5 = GetMenuSlotRect(keys, 5);
    EXPECT_EQ(s5.y, 156 + 5 * 32);
    EXPECT_EQ(s5.x + s5.w, 104);
    // A key-0 slot has 12 pixels before it, and so have the slots after it.
    const int32_t withZero[kMenuSlots] = {1, 0, 2, 21, 21, 21, 21, 21};
    EXPECT_EQ(GetMenuSlotRect(withZero, 0).y, 156);
    EXPECT_EQ(GetMenuSlotRect(withZero, 1).y, 156 + 32 + 12);
    EXPECT_EQ(GetMenuSlotRect(withZero, 2).y, 156 + 64 + 12);
    EXPECT_EQ(GetMenuSlotRect(withZero, 1).w, 56);

    // The k-th present headline under a scroll offset: 8 pixels a byte, 17 high.
    const Rect h = GetHeadlineRect(2, 10, 40);
    EXPECT_EQ(h.x, 152);
    EXPECT_EQ(h.y, 144 + 40 - 40);
    EXPECT_EQ(h.w, 80);
    EXPECT_EQ(h.h, 17);
}

TEST(NewspaperHeadlines, TheTextIsCopiedAsItStandsAndCutOnACharacter)
{
    NewspaperViewer viewer;
    NewspaperCache cache{};
    viewer.cache = &cache;
    struct Case {
        std::string text, stored;
    };
    const std::string kana = "\x83\x41";  // one double-byte character
    const Case cases[] = {
        {"100%%%d%s", "100%%%d%s"},
        {std::string(60, 'a'), std::string(54, 'a')},
        {std::string(53, 'a') + kana, std::string(53, 'a')},
        {std::string(52, 'a') + kana + "b", std::string(52, 'a') + kana},
        {"", ""},
    };
    for (const Case& c : cases) {
        viewer.SetHeadline(3, 7, c.text.c_str(), 12);
        EXPECT_EQ(std::string(cache.headlineTexts[3]), c.stored) << c.text;
    }
    EXPECT_EQ(viewer.IsHeadlineSet(3), 1);
    EXPECT_EQ(viewer.IsHeadlineSet(4), 0);
    EXPECT_EQ(cache.headlinePages[3], 7u);
    viewer.SetHeadlineScroll(3, 99);
    EXPECT_EQ(cache.headlineScrolls[3], 99);
    viewer.cache = nullptr;
}

TEST(NewspaperFeaturedWinner, EachWinnerGoesToTheFirstListThatTakesIt)
{
    struct Case {
        const char* what;
        uint32_t streak;
        bool record;
        uint32_t popularity;
        int32_t margin;
        bool players;
        int32_t list;
        uint32_t key, value;
    };
    const Case cases[] = {
        {"four in a row beats a record", 4, true, 12, 9, false, kFeaturedStreak, 4u * 65536, 4},
        {"the player's streak ranks higher", 5, false, 0, 0, true, kFeaturedStreak, 5u * 65536 + 1, 5},
        {"three in a row is no streak", 3, true, 0, 0, false, kFeaturedRecord, 0, 0},
        {"the player's record", 0, true, 0, 0, true, kFeaturedRecord, 1, 1},
        {"a 10th favourite by half a second is an upset", 1, false, 9, 5, false, kFeaturedUpset, 9u * 65536 + 1, 10},
        {"the player's upset", 1, false, 9, 5, true, kFeaturedUpset, 9u * 65536 + 2, 10},
        {"a 9th favourite by half a second wins by a margin", 1, false, 8, 5, false, kFeaturedMargin, 5u * 65536, 5},
        {"four tenths is no margin", 1, false, 0, 4, false, -1, 0, 0},
    };
    for (const Case& c : cases) {
        const FeaturedCandidate f = ClassifyFeaturedWinner(c.streak, c.record, c.popularity, c.margin, c.players);
        EXPECT_EQ(f.list, c.list) << c.what;
        if (c.list >= 0) {
            EXPECT_EQ(f.key, c.key) << c.what;
            EXPECT_EQ(f.value, c.value) << c.what;
        }
    }
}

// Fixture persons: four counts each (wins, seconds, thirds, unplaced).
std::map<uint32_t, std::vector<uint32_t>> g_FixtureCounts;
uint32_t FixtureCount(uint32_t id, uint32_t k) { return g_FixtureCounts[id][k]; }

TEST(NewspaperPersonOrder, RunsOfEqualWinsAndSecondsByThirdsThenFewerUnplaced)
{
    g_FixtureCounts = {
        {1, {5, 2, 1, 9}}, {2, {5, 2, 3, 9}}, {3, {5, 2, 3, 4}}, {4, {5, 2, 3, 4}},
        {5, {4, 0, 0, 0}}, {6, {0, 0, 0, 0}}, {7, {0, 0, 0, 3}},
    };
    // Sorted by wins x 65536 + seconds, ties in id order, as the ranking sorts them.
    uint16_t ids[] = {1, 2, 3, 4, 5, 6, 7};
    uint32_t keys[7];
    for (uint32_t i = 0; i < 7; ++i) keys[i] = FixtureCount(ids[i], 0) * 65536 + FixtureCount(ids[i], 1);
    uint8_t positions[7];
    OrderByFinishCounts(keys, ids, positions, 7, 240, FixtureCount);
    // More thirds first, then fewer unplaced; without a finish the key is 0 and after any with one.
    EXPECT_EQ(std::vector<uint16_t>(ids, ids + 7), (std::vector<uint16_t>{3, 4, 2, 1, 5, 7, 6}));
    // A rank is shared only by four equal counts: 3 and 4 share; 6 and 7 differ in unplaced.
    EXPECT_EQ(std::vector<uint8_t>(positions, positions + 7), (std::vector<uint8_t>{0, 0, 2, 3, 4, 5, 6}));

    // One member, and none.
    uint16_t one[] = {5};
    uint32_t oneKey[] = {4u * 65536};
    uint8_t onePosition[] = {9};
    OrderByFinishCounts(oneKey, one, onePosition, 1, 240, FixtureCount);
    EXPECT_EQ(onePosition[0], 0);
    OrderByFinishCounts(nullptr, nullptr, nullptr, 0, 240, FixtureCount);

    // Runs past the limit are left as the first sort left them.
    uint16_t late[] = {1, 2};
    uint32_t lateKeys[] = {5u * 65536 + 2, 5u * 65536 + 2};
    uint8_t latePositions[2];
    OrderByFinishCounts(lateKeys, late, latePositions, 2, 0, FixtureCount);
    EXPECT_EQ(late[0], 1);
}

TEST(NewspaperWeeklyFeature, SeasonalTitlesAndLayoutHeights)
{
    struct Case {
        uint32_t week, year, message;
    };
    const Case cases[] = {{12, 0, 30000}, {12, 4, 30012}, {12, 5, 30024}, {21, 0, 30003}, {34, 3, 30006},
                          {34, 2, 30030}, {43, 1, 30021}, {11, 0, 0},     {0, 0, 0},      {51, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(GetSeasonalColumnMessage(c.week, c.year), c.message) << c.week << " " << c.year;
    // A layout code past the table counts as the text-only one.
    const int32_t heights[] = {224, 392, 224, 392, 392, 224, 448, 448, 368, 224, 224};
    for (uint32_t k = 0; k < 11; ++k) EXPECT_EQ(GetFeatureSectionHeight(k), heights[k]) << k;
    EXPECT_EQ(GetRankingLineY(10), 256);
}

}  // namespace
