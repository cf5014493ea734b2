// The young-horse previews, the win milestone, the records page and the home screen's ticker on
// a world run into its second year: the prospect score, each preview builder on small changes
// to the world (newcomers of both tables, the rotations, the owners' order, the player's sires),
// the headline slots 7 and 8 with their scroll values, the sections drawn at their places, the
// ticker's lines and its independence from the game's generator, the record boxes. Pictures
// under test-output/newspaper/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/save_slots.h"
#include "database/stallions.h"
#include "framework/draw_trace.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "game/title_flow.h"
#include "newspaper/news_ticker.h"
#include "newspaper/race_coverage_lists.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/records_page.h"
#include "newspaper/results_abroad_page.h"
#include "newspaper/win_milestone.h"
#include "newspaper/young_horse_previews.h"
#include "platform/headless/headless.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/screen_balance.h"
#include "support/simulate_years.h"
#include "ui/message_engine.h"
#include "ui/modal_loop.h"
#include "year_end/year_change.h"

namespace hl = plat::headless;

namespace {

const std::string kYoungNewsOut = FURLONGA_TEST_OUTPUT_DIR "/newspaper/";
constexpr uint32_t kYoungNewsSlot = 3;
constexpr uint32_t kYoungNewsPlayer = 56;
// Into the second year's week index 21: last week's G1 first among its graded results, two graded
// races this week and the first crop's preview.
constexpr uint32_t kYoungNewsWeeks = 52 + 21;

void YoungNewsSetWeek(uint32_t w)
{
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
}

std::vector<uint16_t> YoungNewsHorses(uint32_t flags)
{
    std::vector<uint16_t> ids(10001);
    ids.resize(ListRaceHorses(flags, ids.data()));
    return ids;
}

// The ids by key, largest first, ties in the order given.
std::vector<uint16_t> YoungNewsRanked(std::vector<uint16_t> ids, const std::function<uint32_t(uint32_t)>& key)
{
    std::stable_sort(ids.begin(), ids.end(), [&](uint16_t a, uint16_t b) { return key(a) > key(b); });
    return ids;
}

// A race of the track's meeting from the current week on, or 0xFFFF.
uint16_t YoungNewsMeetingRace(uint32_t track, uint32_t meeting)
{
    for (uint32_t w = GetCurrentWeekIndex(); w < 52; ++w)
        for (uint32_t kind = 0; kind < 3; ++kind)
            for (uint32_t day = 0; day < 2; ++day)
                for (uint32_t n = 0; n < 11; ++n) {
                    const uint16_t code = MakeOpenRaceCode(kind, w / 4, w % 4, day, n);
                    if (code != 0xFFFF && IsRaceInMeeting(code, track, meeting)) return code;
                }
    return 0xFFFF;
}

// The k-th owner (not the player) and jockey of the populations the milestone looks at.
uint32_t YoungNewsOwner(size_t k)
{
    std::vector<uint16_t> ids(239);
    ids.resize(ListOwners(0xB0000000, ids.data()));
    ids.erase(std::remove(ids.begin(), ids.end(), uint16_t(kYoungNewsPlayer)), ids.end());
    return k < ids.size() ? ids[k] : 238;
}
uint32_t YoungNewsJockey(size_t k)
{
    std::vector<uint16_t> ids(401);
    ids.resize(ListJockeys(0xB0000000, ids.data()));
    return k < ids.size() ? ids[k] : 400;
}

class YoungHorseNews : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(kYoungNewsOut);
        worldRan_ = SaveWeeksOfNewGame(kYoungNewsWeeks, kYoungNewsSlot);
    }
    static void TearDownTestSuite() { ResetFramework(); }
    void SetUp() override
    {
        ASSERT_TRUE(worldRan_);
        ASSERT_EQ(StartNewGameToLoadOver(), 1);
        ASSERT_EQ(LoadGame(kYoungNewsSlot), 1);
        SetJustLoaded(1);
        HideBackdropWindow();
        ResetGameStart();
        ASSERT_EQ(GetGameYearCounter(), 1u);
        g_ModalResult = -1;
        for (uint32_t o = 0; o < 238; ++o) ClearOwnerWinMilestone(o);
        for (uint32_t j = 0; j < 400; ++j) ClearJockeyWinMilestone(j);
    }
    void TearDown() override { SetDrawTrace(false); }

    // A viewer of the current week whose front page has been built.
    struct OpenPaper {
        NewspaperViewer v;
        OpenPaper()
        {
            v.Show();
            EXPECT_TRUE(v.IsCreated());
        }
        ~OpenPaper() { v.Close(); }
        const PreviewBlock& Preview() const { return v.cache->feature.preview; }
        std::vector<uint16_t> Horses() const { return {Preview().horses[0], Preview().horses[1], Preview().horses[2]}; }
    };
    static void SavePng(const std::string& name) { EXPECT_TRUE(hl::WriteFrontBufferPng(kYoungNewsOut + name + ".png")); }
    static bool ImageDrawn(int32_t image, int32_t x, int32_t y)
    {
        for (const DrawTraceEntry& e : DrawTrace())
            if (e.kind == DrawTraceKind::Image && e.windowId == kNewspaperPageId && e.number == image && e.x == x && e.y == y)
                return true;
        return false;
    }
    static std::string TextAt(int32_t x, int32_t y)
    {
        for (const DrawTraceEntry& e : DrawTrace())
            if (e.kind == DrawTraceKind::Text && e.windowId == kNewspaperPageId && e.x == x && e.y == y) return e.text;
        return "";
    }
    // The feature page of the open viewer drawn with its trace, scrolled as the preview's headline
    // (slot 7) scrolls it unless told otherwise; its height.
    static int32_t DrawFeaturePage(NewspaperViewer& v, int32_t scroll = -1)
    {
        if (scroll < 0) scroll = v.cache->headlinePresent[kHeadlineSchedule] ? v.cache->headlineScrolls[kHeadlineSchedule] : 0;
        SetDrawTrace(true);
        DrawTrace().clear();
        v.OpenPage(PageTypeToSection(2), 2, 0, scroll, 1);
        return v.pageHeight;
    }

    // The first living domestic horse of the detailed table whose name fits the records.
    static uint32_t RecordHorse()
    {
        std::vector<uint16_t> horses = YoungNewsHorses(1u << 31 | 1u << 29 | 1u << 28);
        const auto fits = [](uint16_t h) { return IsDetailedDomesticHorseId(h) && std::strlen(GetRaceHorseName(h, 0)) <= 18; };
        const auto at = std::find_if(horses.begin(), horses.end(), fits);
        return at == horses.end() ? kRaceHorseNone : *at;
    }
    // The records page of a week-1 paper drawn with its trace.
    static void DrawRecordsPage(NewspaperViewer& v)
    {
        SetDrawTrace(true);
        DrawTrace().clear();
        v.OpenPage(PageTypeToSection(16), 16, 0, 0, 1);
    }
    static std::string Figure(const char* format, uint32_t v)
    {
        char text[32];
        FormatToBuffer(text, format, v);
        return text;
    }

    static inline bool worldRan_ = false;
};

// ---- Prospect score ---------------------------------------------------------------------------------

TEST_F(YoungHorseNews, ProspectScoreOfBothTables)
{
    const std::vector<uint16_t> detailed = YoungNewsHorses(0xB0080000), shortTable = YoungNewsHorses(0x70080000);
    ASSERT_FALSE(detailed.empty());
    ASSERT_FALSE(shortTable.empty());
    const auto base = [](uint32_t h) {
        const uint32_t sum = GetRaceHorseGuts2(h) + GetRaceHorseTemperament2(h) + GetRaceHorseGuts(h) +
                             GetRaceHorseFlexibility2(h) + GetRaceHorseFlexibility(h);
        return 7 * sum + GetRaceHorseSpeed(h) + GetStallionStudFee(GetRaceHorseSire(h)) / 50;
    };
    const uint32_t d = detailed[0], s = shortTable[0];
    EXPECT_EQ(GetProspectScore(d), base(d) + GetRaceHorseReputation(d) + GetBroodmarePrice(GetRaceHorseDam(d)) / 200);
    EXPECT_EQ(GetProspectScore(s), base(s));
    // The dam's price and the reputation count for the detailed horse only.
    const uint32_t before = GetProspectScore(d);
    SetRaceHorseReputation(d, GetRaceHorseReputation(d) + 5);
    EXPECT_EQ(GetProspectScore(d), before + 5);
}

// ---- Builders -----------------------------------------------------------------------------------

// Week index 4: two detailed newcomers and five of the short table entered at the meeting give the
// two detailed ones by score, then the best of the short table; the page shows them.
TEST_F(YoungHorseNews, NewcomersOfBothTables)
{
    YoungNewsSetWeek(4);
    const uint16_t race = YoungNewsMeetingRace(4, 0);
    ASSERT_NE(race, 0xFFFF);
    // Nobody of age 4 is entered at either meeting but the horses planted here.
    std::vector<uint16_t> detailed, shortTable;
    for (uint16_t h : YoungNewsHorses(0xB0040000)) {
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        if (IsRaceInMeeting(next, 4, 0) || IsRaceInMeeting(next, 0, 1)) ClearRaceHorseNextRace(h);
        if (detailed.size() < 2 && !IsRaceHorseAtPasture(h)) {
            // Made a newcomer: no start on either surface.
            for (uint32_t k = 0; k < 4; ++k) {
                SetRaceHorseTurfFinishes(h, k, 0);
                SetRaceHorseDirtFinishes(h, k, 0);
            }
            detailed.push_back(h);
        }
    }
    for (uint16_t h : YoungNewsHorses(0x70040000)) {
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        if (IsRaceInMeeting(next, 4, 0) || IsRaceInMeeting(next, 0, 1)) ClearRaceHorseNextRace(h);
        if (shortTable.size() < 5) {
            for (uint32_t k = 0; k < 4; ++k) {
                SetRaceHorseTurfFinishes(h, k, 0);
                SetRaceHorseDirtFinishes(h, k, 0);
            }
            if (GetRaceHorseStartCount(h) == 0) shortTable.push_back(h);
        }
    }
    ASSERT_EQ(detailed.size(), 2u);
    ASSERT_EQ(shortTable.size(), 5u);
    for (uint16_t h : detailed) SetRaceHorseNextRace(h, race, 1);
    for (uint16_t h : shortTable) SetRaceHorseNextRace(h, race, 1);
    for (uint16_t h : detailed) ASSERT_TRUE(IsRaceInMeeting(uint16_t(GetRaceHorseNextRace(h)), 4, 0));
    const std::vector<uint16_t> d = YoungNewsRanked(detailed, GetProspectScore), s = YoungNewsRanked(shortTable, GetProspectScore);
    {
        OpenPaper paper;
        EXPECT_EQ(paper.Horses(), (std::vector<uint16_t>{d[0], d[1], s[0]}));
        EXPECT_EQ(paper.Preview().keys[2], int32_t(GetProspectScore(s[0])));
        EXPECT_EQ(paper.Preview().headline, 23046);
        // Slot 7 points below the weekly feature.
        EXPECT_EQ(paper.v.cache->headlinePresent[kHeadlineSchedule], 1u);
        EXPECT_EQ(paper.v.scheduleHeight, 368);
        DrawFeaturePage(paper.v);
        const int32_t top = paper.v.featureHeight + 20;
        EXPECT_TRUE(ImageDrawn(255, 8, top));
        // Three pictures in a row with their names.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(TextAt(16 + 160 * i, top + 224 + 104 + 4).empty()) << i;
        SavePng("young_preview_newcomers_week4");
    }
    // Age class 5 is none of the two.
    OpenPaper paper;
    EXPECT_EQ(BuildNewcomerPreview(paper.v, 4, 0, 0, 1, 5, 23046, 23047, 23048, 8), 0);
}

// Week index 39: one newcomer beside its text, the box of layout 9.
TEST_F(YoungHorseNews, OneNewcomerBesideItsText)
{
    YoungNewsSetWeek(39);
    const uint16_t race = YoungNewsMeetingRace(9, 1);
    ASSERT_NE(race, 0xFFFF);
    std::vector<uint16_t> planted;
    // The young horses of the detailed table are still at their farms this early in the world's
    // year: short-table newcomers fill the preview.
    for (uint16_t h : YoungNewsHorses(0x70080000))
        if (planted.size() < 3 && GetRaceHorseStartCount(h) == 0) {
            SetRaceHorseNextRace(h, race, 1);
            if (IsRaceInMeeting(uint16_t(GetRaceHorseNextRace(h)), 9, 1)) planted.push_back(h);
        }
    ASSERT_FALSE(planted.empty());
    OpenPaper paper;
    EXPECT_EQ(paper.Preview().headline, 23128);
    EXPECT_EQ(paper.v.scheduleHeight, 224);
    const int32_t h = DrawFeaturePage(paper.v);
    const int32_t top = paper.v.featureHeight + 20;
    EXPECT_TRUE(ImageDrawn(255, 8, top));
    EXPECT_FALSE(TextAt(16, top + 56 + 104 + 4).empty());  // the one picture's name line
    EXPECT_GE(h, top + 224);
    SavePng("young_preview_one_newcomer_week39");
}

// Weeks 8 to 10: the prospects at places {1, 4, 7}, {2, 5, 8}, {3, 6, 9}.
TEST_F(YoungHorseNews, ProspectRotations)
{
    const std::vector<uint16_t> order = YoungNewsRanked(YoungNewsHorses(0xB0080000), GetProspectScore);
    ASSERT_GE(order.size(), 9u);
    for (uint32_t r = 0; r < 3; ++r) {
        YoungNewsSetWeek(8 + r);
        OpenPaper paper;
        EXPECT_EQ(paper.Horses(), (std::vector<uint16_t>{order[r], order[r + 3], order[r + 6]})) << r;
        EXPECT_EQ(paper.Preview().keys[1], int32_t(GetProspectScore(order[r + 3])));
        if (r == 0) {
            DrawFeaturePage(paper.v);
            EXPECT_TRUE(ImageDrawn(255, 8, paper.v.featureHeight + 20));
            SavePng("young_preview_prospects_week8");
        }
    }
}

// Week 11 on: the owners with three or more young horses, last year's best first; an owner without
// a rank after all ranked ones; a row past the list stores nothing.
TEST_F(YoungHorseNews, OwnerRowsAndUnrankedLast)
{
    std::vector<uint16_t> owners(239);
    owners.resize(ListOwners(0xB0000000, owners.data()));
    std::vector<uint32_t> counts(239, 0);
    for (uint16_t h : YoungNewsHorses(0xB0080000)) ++counts[std::min<uint32_t>(GetRaceHorseOwner(h), 238)];
    std::vector<uint16_t> qualified;
    for (uint16_t o : owners)
        if (counts[o] >= 3) qualified.push_back(o);
    ASSERT_GE(qualified.size(), 2u);
    // The first qualified owner unranked, every other ranked by its place in the list.
    for (size_t i = 0; i < qualified.size(); ++i) SetOwnerRankHistory(qualified[i], 0, i == 0 ? 255 : uint32_t(i));
    YoungNewsSetWeek(11);
    {
        OpenPaper paper;
        EXPECT_EQ(paper.Preview().owner, qualified[1]);
        for (uint16_t h : paper.Horses())
            if (h < 10000) {
                EXPECT_EQ(GetRaceHorseOwner(h), qualified[1]);
            }
        DrawFeaturePage(paper.v);
        SavePng("young_preview_owner_week11");
        // The unranked owner at the end of the order.
        EXPECT_EQ(BuildOwnerProspectPreview(paper.v, uint32_t(qualified.size() - 1), 23060, 23061, 23062, 8), 1);
        EXPECT_EQ(paper.Preview().owner, qualified[0]);
        // Past the list: nothing, no owner taken as "any".
        paper.v.cache->feature.preview.horses[0] = 1234;
        EXPECT_EQ(BuildOwnerProspectPreview(paper.v, uint32_t(qualified.size()), 23060, 23061, 23062, 8), 0);
        EXPECT_EQ(paper.Preview().horses[0], 1234);
    }
}

// Weeks 16 to 19: the player's qualifying sires in turn by (week + 6 x period + 12 x year), the row
// not counting; without them the rank rule.
TEST_F(YoungHorseNews, SireCropPicks)
{
    std::vector<uint16_t> stallions(451);
    stallions.resize(ListStallions(0x80000000, stallions.data()));
    std::vector<uint32_t> counts(451, 0);
    for (uint16_t h : YoungNewsHorses(0xB0080000)) ++counts[std::min<uint32_t>(GetRaceHorseSire(h), 450)];
    std::vector<uint16_t> proven;
    for (uint16_t s : stallions)
        if (counts[s] > 2 && GetStallionStudYears(s) > 4 && !IsStallionAtPlayerFarm(s)) proven.push_back(s);
    ASSERT_GE(proven.size(), 2u);
    // The rank rule: the first in id order with (rank byte + 1) mod 5 = row + 1.
    for (uint16_t s : proven) SetStallionRankHistory(s, 0, 4);  // rank 5: no row
    SetStallionRankHistory(proven[1], 0, 1);                       // row 1
    YoungNewsSetWeek(17);
    {
        OpenPaper paper;
        EXPECT_EQ(paper.Preview().stallion, proven[1]);
        EXPECT_EQ(paper.Preview().offspring, int32_t(counts[proven[1]]));
        DrawFeaturePage(paper.v);
        EXPECT_TRUE(ImageDrawn(255, 8, paper.v.featureHeight + 20));
        SavePng("young_preview_sire_week17");
        EXPECT_EQ(BuildSireCropPreview(paper.v, 0, 23075, 23076, 23077, 8), 0);
        EXPECT_EQ(paper.Preview().stallion, 450);
    }
    // Two sires at the player's farm: by the date, whatever the row.
    const uint16_t a = std::min(proven[0], proven[1]), b = std::max(proven[0], proven[1]);
    SetStallionFarm(a, kPlayerFarm);
    SetStallionFarm(b, kPlayerFarm);
    ASSERT_TRUE(IsStallionAtPlayerFarm(a) && IsStallionAtPlayerFarm(b));
    for (uint32_t w : {16u, 17u, 18u, 19u}) {
        YoungNewsSetWeek(w);
        OpenPaper paper;
        const uint32_t k = (w % 4 + 6 * (w / 4) + 12 * GetGameYear()) % 2;
        EXPECT_EQ(paper.Preview().stallion, k == 0 ? a : b) << w;
    }
}

// Weeks 20 and 21: young sires by fee, the player's first.
TEST_F(YoungHorseNews, FirstCropPicks)
{
    std::vector<uint16_t> stallions(451);
    stallions.resize(ListStallions(0x80000000, stallions.data()));
    std::vector<uint32_t> counts(451, 0);
    for (uint16_t h : YoungNewsHorses(0xB0080000)) ++counts[std::min<uint32_t>(GetRaceHorseSire(h), 450)];
    std::vector<uint16_t> sires;
    for (uint16_t s : stallions)
        if (counts[s] > 2 && !IsStallionAtPlayerFarm(s)) sires.push_back(s);
    ASSERT_GE(sires.size(), 3u);
    for (uint16_t s : stallions) SetStallionStudYears(s, 10);
    // Three young sires with fees 30, 20 and 10 (levels x 50 below them).
    const uint16_t hi = sires[0], mid = sires[1], lo = sires[2];
    for (uint16_t s : {hi, mid, lo}) SetStallionStudYears(s, 3);
    SetStallionFeeLevel(hi, 30);
    SetStallionFeeLevel(mid, 20);
    SetStallionFeeLevel(lo, 10);
    struct Case {
        std::vector<uint16_t> atPlayer;
        uint16_t row0, row1;
    };
    const Case cases[] = {
        {{}, hi, mid},          // none of the player's: by fee
        {{lo}, lo, mid},        // one: row 0 it, row 1 the second by fee
        {{mid, lo}, mid, lo},   // two: the player's by fee
    };
    for (const Case& c : cases) {
        for (uint16_t s : c.atPlayer) SetStallionFarm(s, kPlayerFarm);
        for (uint32_t row = 0; row < 2; ++row) {
            YoungNewsSetWeek(20 + row);
            OpenPaper paper;
            EXPECT_EQ(paper.Preview().stallion, row == 0 ? c.row0 : c.row1) << c.atPlayer.size() << " " << row;
            if (c.atPlayer.empty() && row == 0) {
                DrawFeaturePage(paper.v);
                SavePng("young_preview_first_crop_week20");
            }
        }
    }
    // One young sire in all: row 1 finds nothing and the page shows no preview.
    SetStallionStudYears(mid, 10);
    SetStallionStudYears(lo, 10);
    for (uint16_t s : {hi, mid, lo}) SetStallionFarm(s, GetStallionFarm(sires.back()) == kPlayerFarm ? 0 : GetStallionFarm(sires.back()));
    YoungNewsSetWeek(21);
    OpenPaper paper;
    EXPECT_EQ(paper.Preview().stallion, 450);
    EXPECT_EQ(paper.v.scheduleHeight, 0);
    EXPECT_EQ(DrawPreviewSection(paper.v, 500), 0);
}

// ---- Headline slots 7 and 8 ------------------------------------------------------------------------

// The milestone's slot: max(0, preview + feature + 224 + 48 - 492), 16 less without a preview; the
// preview's slot: feature + 16, then the feature page's rule when there is no milestone. Both scroll
// the feature page to their sections.
TEST_F(YoungHorseNews, SlotsSevenAndEightScrollToTheirSections)
{
    const uint32_t owner = YoungNewsOwner(5);
    SetOwnerWins(owner, 300);
    SetOwnerWinMilestone(owner, 1);
    for (uint32_t w : {8u, 24u}) {  // a week with a preview and one without
        YoungNewsSetWeek(w);
        OpenPaper paper;
        NewspaperViewer& v = paper.v;
        ASSERT_EQ(v.milestonePresent, 1);
        const int32_t preview = v.scheduleHeight, feature = v.featureHeight;
        const int32_t expected = std::max(0, preview + feature + 224 + 48 - (preview ? 0 : 16) - 492);
        EXPECT_EQ(v.cache->headlineScrolls[kHeadlineMilestone], expected) << w;
        if (preview) EXPECT_EQ(v.cache->headlineScrolls[kHeadlineSchedule], feature + 16);
        else EXPECT_EQ(v.cache->headlinePresent[kHeadlineSchedule], 0u);
        DrawFeaturePage(v, v.cache->headlineScrolls[kHeadlineMilestone]);
        const int32_t top = preview ? feature + preview + 36 : feature + 20;
        EXPECT_TRUE(ImageDrawn(254, 8, top)) << w;
        g_MessageEngine.SetOwnerSubject(owner, 0);
        g_MessageEngine.SetNumber(300, 0);
        EXPECT_EQ(TextAt(16, top + 32), GetMessageText(30049));
        SavePng("young_milestone_week" + std::to_string(w));
        if (preview) {
            // As a click on the front page's headline opens it.
            v.OpenPage(0, 0, 0, 0, 0);
            v.OpenPage(PageTypeToSection(2), 2, 0, v.cache->headlineScrolls[kHeadlineSchedule], 1);
            EXPECT_EQ(v.scrollOffset, std::min(v.cache->headlineScrolls[kHeadlineSchedule], v.pageHeight - 492));
            SavePng("young_preview_slot7_week" + std::to_string(w));
        }
    }
    // Without a milestone: no slot 8 and no section.
    ClearOwnerWinMilestone(owner);
    YoungNewsSetWeek(24);
    OpenPaper paper;
    EXPECT_EQ(paper.v.milestonePresent, 0);
    EXPECT_EQ(paper.v.cache->headlinePresent[kHeadlineMilestone], 0u);
}

// The milestone: the player before a rival with more wins, an owner before a jockey; the page
// names the same holder as the ticker, and neither touches the game's generator.
TEST_F(YoungHorseNews, MilestoneHolders)
{
    YoungNewsSetWeek(24);
    const uint32_t rival = YoungNewsOwner(0), other = YoungNewsOwner(1), jockey = YoungNewsJockey(2);
    SetOwnerWins(rival, 400);
    SetOwnerWinMilestone(rival, 1);
    SetOwnerWins(kYoungNewsPlayer, 300);
    SetOwnerWinMilestone(kYoungNewsPlayer, 1);
    SetJockeyCareerWins(jockey, 1000);
    SetJockeyWinMilestone(jockey, 1);
    EXPECT_EQ(FindMilestoneOwner(), kYoungNewsPlayer);
    {
        OpenPaper paper;
        EXPECT_EQ(paper.v.cache->feature.milestone.owner, kYoungNewsPlayer);
        g_MessageEngine.SetNumber(300, 0);
        EXPECT_STREQ(paper.v.cache->headlineTexts[kHeadlineMilestone], std::string(GetMessageText(30048)).substr(0, 54).c_str());
    }
    ClearOwnerWinMilestone(kYoungNewsPlayer);
    EXPECT_EQ(FindMilestoneOwner(), rival);
    ClearOwnerWinMilestone(rival);
    EXPECT_EQ(FindMilestoneOwner(), 238u);
    EXPECT_EQ(FindMilestoneJockey(), jockey);
    {
        OpenPaper paper;
        EXPECT_EQ(paper.v.cache->feature.milestone.jockey, jockey);
        DrawFeaturePage(paper.v, paper.v.cache->headlineScrolls[kHeadlineMilestone]);
        SavePng("young_milestone_jockey_week24");
    }
    // Equal wins are drawn for the same way every time, the game's state as it was.
    SetOwnerWins(rival, 500);
    SetOwnerWins(other, 500);
    SetOwnerWinMilestone(rival, 1);
    SetOwnerWinMilestone(other, 1);
    RandomSeed(777);
    const uint32_t first = FindMilestoneOwner();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(FindMilestoneOwner(), first);
    EXPECT_EQ(RandomGetSeed(), 777u);
    EXPECT_TRUE(first == rival || first == other);
}

// ---- Ticker -------------------------------------------------------------------------------------

struct YoungNewsTicker {
    char lines[9][kNewsLineSize] = {};
    int32_t n = 0;
    std::vector<std::string> Lines() const { return std::vector<std::string>(lines, lines + n); }
};
YoungNewsTicker BuildYoungNewsTicker()
{
    YoungNewsTicker t;
    t.n = BuildNewsTicker(t.lines);
    return t;
}

TEST_F(YoungHorseNews, TickerLines)
{
    // The first week of the year: the three new-year lines, whatever else.
    YoungNewsSetWeek(0);
    SetOwnerWinMilestone(kYoungNewsPlayer, 1);
    YoungNewsTicker t = BuildYoungNewsTicker();
    ASSERT_EQ(t.n, 3);
    EXPECT_EQ(t.Lines(), (std::vector<std::string>{GetMessageText(32068), GetMessageText(32069), GetMessageText(32070)}));

    // A week with a preview and a milestone: the opening line first, the newspaper and the preview
    // lines, the player's milestone last; the same lines on a second build and the game's
    // generator untouched.
    YoungNewsSetWeek(8);
    const uint32_t rival = YoungNewsOwner(0), jockey = YoungNewsJockey(0);
    SetOwnerWins(kYoungNewsPlayer, 205);
    SetOwnerWins(rival, 900);
    SetOwnerWinMilestone(rival, 1);
    SetJockeyWinMilestone(jockey, 1);
    RandomSeed(4242);
    t = BuildYoungNewsTicker();
    EXPECT_EQ(RandomGetSeed(), 4242u);
    EXPECT_EQ(BuildYoungNewsTicker().Lines(), t.Lines());
    ASSERT_GE(t.n, 4);
    EXPECT_EQ(t.Lines().front(), GetMessageText(32000));
    g_MessageEngine.SetNumber(200, 0);
    EXPECT_EQ(t.Lines().back(), std::string(GetMessageText(32064)).substr(0, 54));
    g_MessageEngine.SetNumber(9, 0);
    EXPECT_EQ(t.Lines()[size_t(t.n) - 3], GetMessageText(32062));
    EXPECT_EQ(t.Lines()[size_t(t.n) - 2], GetMessageText(32063));
    for (const std::string& line : t.Lines()) EXPECT_LE(line.size(), 54u);

    // Without the player: the rival owner; without owners: the jockey.
    ClearOwnerWinMilestone(kYoungNewsPlayer);
    g_MessageEngine.SetOwnerSubject(rival, 0);
    g_MessageEngine.SetNumber(900, 0);
    EXPECT_EQ(BuildYoungNewsTicker().Lines().back(), std::string(GetMessageText(32065)).substr(0, 54));
    // A "%" in a name is text, not a conversion.
    SetOwnerCompanyName(rival, "%s%d%%");
    EXPECT_NE(BuildYoungNewsTicker().Lines().back().find("%s%d%%"), std::string::npos);
    ClearOwnerWinMilestone(rival);
    SetJockeyCareerWins(jockey, 712);
    g_MessageEngine.SetJockeySubject(jockey, 0);
    g_MessageEngine.SetNumber(700, 0);
    EXPECT_EQ(BuildYoungNewsTicker().Lines().back(), std::string(GetMessageText(32066)).substr(0, 54));
    // A week without a preview has no preview line.
    YoungNewsSetWeek(25);
    for (const std::string& line : BuildYoungNewsTicker().Lines()) EXPECT_NE(line, GetMessageText(32063));
}

// The world's own week: last week's results with the G1 winner's owner, this week's races, the
// newspaper, the preview and a milestone: every kind of line, in order, nine in all.
TEST_F(YoungHorseNews, TickerOfAFullWeek)
{
    ASSERT_EQ(GetCurrentWeekIndex(), 21u);
    EXPECT_EQ(GetCurrentWeekIndex(), kYoungNewsWeeks - 52);
    SetOwnerWins(kYoungNewsPlayer, 100);
    SetOwnerWinMilestone(kYoungNewsPlayer, 1);
    uint16_t top[kCoveredTopRaces], week[kCoveredWeekRaces];
    const uint32_t results = ListLastWeekTopRaces(top), previews = ListWeekCoveredRaces(week);
    std::vector<std::string> expected{GetMessageText(32000)};
    for (uint32_t i = 0; i < results; ++i) {
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(top[i]), 0);
        g_MessageEngine.SetRaceHorseSubject(GetResultHorse(top[i], 0, 0), 0);
        expected.push_back(GetMessageText(SelectTickerResultLine(top[i])));
    }
    const uint32_t owner = results ? GetRaceHorseOwner(GetResultHorse(top[0], 0, 0)) : 238;
    if (results && IsRaceG1(RaceCodeToIndex(top[0])) && owner < 58) {
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(top[0]), 0);
        g_MessageEngine.SetOwnerSubject(owner, 0);
        g_MessageEngine.SetNumber(GetOwnerG1Wins(owner), 0);
        expected.push_back(GetMessageText(32033));
    }
    for (uint32_t i = 0; i < previews; ++i) {
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(week[i]), 0);
        expected.push_back(GetMessageText(SelectTickerPreviewLine(week[i])));
    }
    g_MessageEngine.SetNumber(22, 0);
    expected.push_back(GetMessageText(32062));
    expected.push_back(GetMessageText(32063));
    g_MessageEngine.SetNumber(100, 0);
    expected.push_back(GetMessageText(32064));
    const YoungNewsTicker t = BuildYoungNewsTicker();
    EXPECT_EQ(t.Lines(), expected);
    EXPECT_EQ(t.n, 9);
}

// The tables: the big races by their RaceIds and the others by their conditions.
TEST_F(YoungHorseNews, TickerLineTables)
{
    const auto codeOf = [](uint32_t race) { return GetRaceCode(race); };
    EXPECT_EQ(SelectTickerPreviewLine(codeOf(1082)), 32034);
    EXPECT_EQ(SelectTickerPreviewLine(codeOf(725)), 32056);
    EXPECT_EQ(SelectTickerResultLine(codeOf(1590)), 32026);
    EXPECT_EQ(SelectTickerResultLine(codeOf(828)), 32021);
    // Every other graded race by its conditions, the five rows in order.
    std::vector<uint16_t> plan(700);
    plan.resize(QueryPlanRaces(0x8E000000, [](uint32_t) -> uint32_t { return 1; }, plan.data()));
    static const uint32_t kBig[] = {1082, 1095, 643, 742, 975, 654, 751, 1009, 735, 1108, 762,
                                    1043, 690, 990, 828, 1123, 1059, 2010, 1026, 1590, 725};
    int rows[5] = {};
    for (uint16_t code : plan) {
        const uint32_t race = RaceCodeToIndex(code);
        if (std::find(std::begin(kBig), std::end(kBig), race) != std::end(kBig)) continue;
        const bool fillies = GetRaceSexCondition(race) == 2, trial = GetRaceTrialTarget(race) != 0;
        const uint32_t age = GetRaceAgeCondition(race);
        int row = 4;
        if (fillies && trial) row = 0;
        else if (age == 1 && trial) row = 1;
        else if ((age == 2 || age == 3) && IsRaceG2(race)) row = 2;
        else if (IsRaceTurf(race)) row = 3;
        EXPECT_EQ(SelectTickerPreviewLine(code), 32057 + row) << race;
        EXPECT_EQ(SelectTickerResultLine(code), 32028 + row) << race;
        ++rows[row];
    }
    for (int r = 0; r < 5; ++r) EXPECT_GT(rows[r], 0) << r;
    for (uint32_t n = 0; n <= 53; ++n) {
        const bool expected = n == 5 || (n >= 9 && n <= 22) || n == 24 || n == 28 || n == 29 || n == 32 || n == 33 ||
                              n == 36 || n == 37 || n == 40 || n == 41 || n == 44 || n == 45 || n == 48 || n == 49;
        EXPECT_EQ(HasYoungHorsePreview(n), expected ? 1 : 0) << n;
    }
}

// ---- Records page ------------------------------------------------------------------------------

TEST_F(YoungHorseNews, RecordsPage)
{
    const char* kLong = "アイウエオカキクケコ";  // 20 bytes: fitted to 18 on the page
    SetHorseRecordValue(kLongestInterval, 57);
    SetHorseRecordHolder(kLongestInterval, kLong);
    SetOwnerAnnualRecordHolder(kAnnualWins, "ナガイナマエ");
    SetOwnerAnnualRecordValue(kAnnualWins, 61);
    SetPayoutRecordValue(kWidePayout, 12340);
    SetPayoutRecordHorse(kWidePayout, 0, "サンチャクノウマ");
    SetPayoutRecordHorse(kWidePayout, 1, "イッチャクノウマ");
    SetPayoutRecordPlace(kWidePayout, 0, 2);
    SetPayoutRecordPlace(kWidePayout, 1, 0);
    YoungNewsSetWeek(24);
    OpenPaper paper;
    SetDrawTrace(true);
    DrawTrace().clear();
    paper.v.OpenPage(PageTypeToSection(16), 16, 0, 0, 1);
    EXPECT_EQ(paper.v.pageHeight, 1192);
    for (const auto& [image, y] : std::vector<std::pair<int32_t, int32_t>>{{278, 4}, {279, 444}, {280, 664}, {281, 824}, {282, 984}})
        EXPECT_TRUE(ImageDrawn(image, 8, y)) << image;
    // The best three: three rows of the horse section's first box.
    for (uint32_t k = 0; k < 3; ++k) {
        char value[32];
        FormatToBuffer(value, "%y万", GetEarningsBestThreeValue(k));
        EXPECT_EQ(TextAt(32 + 124, 4 + 40 + 28 + 20 * int32_t(k)), value) << k;
    }
    // The longest layoff in weeks, its holder fitted to 18 bytes; record 9 is the right box of row 4.
    char weeks[32];
    FormatToBuffer(weeks, "%y週", 57u);
    EXPECT_EQ(TextAt(256 + 124, 4 + 140 + 240 + 28), weeks);
    EXPECT_EQ(TextAt(256 + 4, 4 + 140 + 240 + 28), std::string(GetHorseRecordHolder(kLongestInterval)).substr(0, 18));
    EXPECT_FALSE(TextAt(256 + 4, 4 + 140 + 240 + 28).empty());
    // The owners' names whole.
    EXPECT_EQ(TextAt(256 + 4, 664 + 40 + 28), GetOwnerAnnualRecordHolder(kAnnualWins));
    EXPECT_EQ(std::string(GetOwnerAnnualRecordHolder(kAnnualWins)), "ナガイナマエ");
    // The wide payout: the winner on the upper line with place 1, the third below.
    char first[16], third[16];
    FormatToBuffer(first, "%y着", 1u);
    FormatToBuffer(third, "%y着", 3u);
    EXPECT_EQ(TextAt(256 + 12, 984 + 116 + 44), first);
    EXPECT_EQ(TextAt(256 + 44, 984 + 116 + 44), "イッチャクノウマ");
    EXPECT_EQ(TextAt(256 + 12, 984 + 116 + 60), third);
    EXPECT_EQ(TextAt(256 + 44, 984 + 116 + 60), "サンチャクノウマ");
    SavePng("records_page_top");
    paper.v.OpenPage(0, 0, 0, 0, 0);
    paper.v.OpenPage(PageTypeToSection(16), 16, 0, 1192 - 492, 1);
    SavePng("records_page_bottom");
}

// The horse records count careers alike: a living horse's career above the board's figure is
// the record, whether or not the horse has qualified since the game began (the board knows
// nothing of the careers made before it); a departed horse's record above every living career
// stays; a horse on the board and among the living is listed once, by its larger figure.
TEST_F(YoungHorseNews, RecordsTakeTheLivingHorsesCareers)
{
    const uint32_t star = RecordHorse();
    ASSERT_LT(star, kRaceHorseNone);
    const std::string name = GetRaceHorseName(star, 0);
    SetRaceHorseG1Wins(star, 200);
    SetRaceHorseTotalEarnings(star, 999000);
    SetHorseRecordHolder(kMostG1Wins, "イッショウノウマ");
    SetHorseRecordValue(kMostG1Wins, 1);
    SetHorseRecordHolder(kMostStarts, "ムカシノウマ");
    SetHorseRecordValue(kMostStarts, 250);
    const char* board[3] = {"ムカシノウマ", name.c_str(), "チイサナウマ"};
    const uint32_t values[3] = {500000, 1000, 10};
    for (uint32_t k = 0; k < 3; ++k) {
        SetEarningsBestThreeName(k, board[k]);
        SetEarningsBestThreeValue(k, values[k]);
    }
    YoungNewsSetWeek(1);
    OpenPaper paper;
    DrawRecordsPage(paper.v);
    // Most G1 wins (the right box of row 2) and most starts (the left box of row 0).
    EXPECT_EQ(TextAt(256 + 4, 4 + 140 + 120 + 28), name);
    EXPECT_EQ(TextAt(256 + 124, 4 + 140 + 120 + 28), Figure("%y勝", 200));
    EXPECT_EQ(TextAt(32 + 4, 4 + 140 + 28), "ムカシノウマ");
    EXPECT_EQ(TextAt(32 + 124, 4 + 140 + 28), Figure("%y回", 250));
    // Total earnings: the horse once with its career, the departed record, then the best other
    // living earner, whose figure is above the board's third.
    EXPECT_EQ(TextAt(32 + 4, 4 + 40 + 28), name);
    EXPECT_EQ(TextAt(32 + 124, 4 + 40 + 28), Figure("%y万", 999000));
    EXPECT_EQ(TextAt(32 + 4, 4 + 40 + 48), "ムカシノウマ");
    const std::string third = TextAt(32 + 4, 4 + 40 + 68);
    EXPECT_NE(third, name);
    EXPECT_NE(third, "チイサナウマ");
    EXPECT_FALSE(third.empty());
}

// A horse that leaves the racing table at the year change keeps its career on the page: the
// earnings that put it on the board's best three and the wins that made it the living horses'
// most winning are counted alike after it has gone, in every row of the records.
TEST_F(YoungHorseNews, RecordsKeepTheCareersOfHorsesThatLeave)
{
    const uint32_t star = RecordHorse();
    ASSERT_LT(star, kRaceHorseNone);
    const std::string name = GetRaceHorseName(star, 0);
    uint32_t mostWins = 0;
    for (uint16_t h : YoungNewsHorses(1u << 31 | 1u << 29 | 1u << 28)) mostWins = std::max(mostWins, GetRaceHorseWinCount(h));
    ASSERT_EQ(SetRaceHorseTurfFinishes(star, 0, GetRaceHorseTurfFinishes(star, 0) + mostWins + 1), 1);
    const uint32_t wins = GetRaceHorseWinCount(star);
    SetRaceHorseTotalEarnings(star, 999000);
    // The board knows nothing of its wins: it has not won since the game began.
    SetHorseRecordHolder(kMostWins, "イッショウノウマ");
    SetHorseRecordValue(kMostWins, 1);
    const uint16_t leaving[] = {uint16_t(star), uint16_t(kRaceHorseNone)};
    ReleaseRetiredRaceHorses(leaving);
    ASSERT_TRUE(IsRaceHorseSlotFree(star));

    YoungNewsSetWeek(1);
    OpenPaper paper;
    DrawRecordsPage(paper.v);
    EXPECT_EQ(TextAt(32 + 4, 4 + 40 + 28), name);
    EXPECT_EQ(TextAt(32 + 124, 4 + 40 + 28), Figure("%y万", 999000));
    // Most wins: the right box of row 0.
    EXPECT_EQ(TextAt(256 + 4, 4 + 140 + 28), name);
    EXPECT_EQ(TextAt(256 + 124, 4 + 140 + 28), Figure("%y勝", wins));
}

// A record nobody holds yet, on the board or among the living horses, says so: no value of 0
// without a holder, no race and payout of 0 yen.
TEST_F(YoungHorseNews, RecordsNobodyHoldsYet)
{
    // Living horses without earnings or past races hold no career record.
    for (uint32_t h = 0; h < 2900; ++h) {
        if (IsRaceHorseSlotFree(h)) continue;
        SetRaceHorseTotalEarnings(h, 0);
        SetRaceHorseLastRace(h, 0xFFFF);
    }
    for (uint32_t k = 0; k < 3; ++k) {
        SetEarningsBestThreeName(k, "");
        SetEarningsBestThreeValue(k, 0);
    }
    SetHorseRecordHolder(kMostGradedWins, "");
    SetHorseRecordValue(kMostGradedWins, 0);
    SetBreederAnnualRecordHolder(kAnnualPrizeMoney, "");
    SetBreederAnnualRecordValue(kAnnualPrizeMoney, 0);
    SetPayoutRecordValue(kWinPayout, 0);
    SetPayoutRecordHorse(kWinPayout, 0, "");
    YoungNewsSetWeek(1);
    OpenPaper paper;
    SetDrawTrace(true);
    DrawTrace().clear();
    paper.v.OpenPage(PageTypeToSection(16), 16, 0, 0, 1);
    const std::string none = "記録なし";
    // The best three: the notice on the first row, nothing on the others.
    EXPECT_EQ(TextAt(32 + 4, 4 + 40 + 28), none);
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(TextAt(32 + 124, 4 + 40 + 28 + 20 * k), "") << k;
    // Record 3 (most graded wins) is the right box of row 1.
    EXPECT_EQ(TextAt(256 + 4, 4 + 140 + 60 + 28), none);
    EXPECT_EQ(TextAt(256 + 124, 4 + 140 + 60 + 28), "");
    EXPECT_EQ(TextAt(32 + 4, 824 + 40 + 28), none);
    EXPECT_EQ(TextAt(32 + 124, 824 + 40 + 28), "");
    EXPECT_EQ(TextAt(32 + 4, 984 + 40 + 28), none);
    EXPECT_EQ(TextAt(32 + 124, 984 + 40 + 28), "");
    SavePng("records_page_nobody_yet");
}

// ---- Results abroad ----------------------------------------------------------------------------

// The page's menu entry only with something to tell; four races abroad show three, then the
// standings, which wait for the fourth month and need a leader.
TEST_F(YoungHorseNews, ResultsAbroadPage)
{
    std::vector<uint16_t> abroad(700);
    abroad.resize(QueryPlanRaces(0x6E000000, [](uint32_t) -> uint32_t { return 1; }, abroad.data()));
    ASSERT_GE(abroad.size(), 4u);
    const std::vector<uint16_t> leaders = YoungNewsHorses(0xB0060000);
    ASSERT_GE(leaders.size(), 2u);
    const auto fill = [&](RaceCoverageRecord& r, uint32_t races, uint32_t standings) {
        r.regionalRace = 0xFFFF;
        r.overseasCount = races;
        for (uint32_t i = 0; i < races; ++i) r.overseasRaces[i] = abroad[i];
        r.standingsCount = standings;
        for (uint32_t k = 0; k < standings; ++k) {
            r.standingsHorses[k] = leaders[k];
            r.standingsPoints[k] = 24 - 6 * k;
        }
    };
    const auto headings = [] {
        std::vector<int32_t> out;
        for (const DrawTraceEntry& e : DrawTrace())
            if (e.kind == DrawTraceKind::Image && e.windowId == kNewspaperPageId && e.x == 8 && e.number >= 262 && e.number <= 266)
                out.push_back(e.number);
        return out;
    };
    struct Case {
        uint32_t week, races, standings;
        size_t raceSections;
        bool standingsShown;
    };
    const Case cases[] = {
        {20, 4, 2, 3, true},   // May: three races, then the standings
        {8, 4, 2, 3, false},   // March: no standings yet
        {20, 1, 0, 1, false},  // no leader: no standings
    };
    for (const Case& c : cases) {
        YoungNewsSetWeek(c.week);
        OpenPaper paper;
        fill(paper.v.cache->coverage, c.races, c.standings);
        paper.v.OpenPage(3, 3, 0, 0, 1);
        ASSERT_EQ(paper.v.menuKeys[2], 3);
        EXPECT_EQ(IsNewspaperPageAvailable(paper.v, 2), 1);
        SetDrawTrace(true);
        DrawTrace().clear();
        paper.v.OpenPage(3, 5, 2, 0, 1);
        ASSERT_EQ(paper.v.pageType, 5);
        const std::vector<int32_t> h = headings();
        EXPECT_EQ(std::count_if(h.begin(), h.end(), [](int32_t n) { return n == 262 || n == 263; }), int32_t(c.raceSections)) << c.week;
        EXPECT_EQ(std::count(h.begin(), h.end(), 266), c.standingsShown ? 1 : 0) << c.week;
        if (c.standingsShown) {
            g_MessageEngine.SetRaceHorseSubject(leaders[0], 0);
            g_MessageEngine.SetNumber(24, 0);
            bool titled = false;
            for (const DrawTraceEntry& e : DrawTrace()) titled = titled || (e.kind == DrawTraceKind::Text && e.text == GetMessageText(44068));
            EXPECT_TRUE(titled);
            SavePng("results_abroad_week20");
            const int32_t bottom = paper.v.pageHeight - 492;
            paper.v.OpenPage(0, 0, 0, 0, 0);
            paper.v.OpenPage(3, 5, 2, bottom, 1);
            SavePng("results_abroad_week20_standings");
        }
    }
    // Nothing to tell: the entry cannot be chosen; the other entries can, entries past 7 cannot.
    YoungNewsSetWeek(20);
    OpenPaper paper;
    fill(paper.v.cache->coverage, 0, 0);
    paper.v.OpenPage(3, 3, 0, 0, 1);
    EXPECT_EQ(IsNewspaperPageAvailable(paper.v, 2), 0);
    EXPECT_EQ(paper.v.slotDisabled[2], 1);
    EXPECT_EQ(IsNewspaperPageAvailable(paper.v, 0), 1);
    EXPECT_EQ(IsNewspaperPageAvailable(paper.v, 8), 0);
    paper.v.cache->coverage.regionalRace = abroad[0];
    EXPECT_EQ(IsNewspaperPageAvailable(paper.v, 2), 1);
}

}  // namespace
