// The newspaper's calendar, horse-list, ranking, share, records and ability pages on a world run
// into its second year, in a May week (index 18) and a December week (index 49): every page
// opened and pictured (test-output/newspaper/), the calendar's winners up to this week and its
// second drawing, the horse lists' rows, tied ranks and company names, the share tables, the
// ability table and the picture cards; the pools and windows balanced after every page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/save_slots.h"
#include "events/event_manager.h"
#include "framework/draw_trace.h"
#include "framework/formatted_print.h"
#include "framework/screen_surface.h"
#include "game/title_flow.h"
#include "newspaper/ability_ranking.h"
#include "newspaper/calendar_pages.h"
#include "newspaper/front_page.h"
#include "newspaper/newspaper_viewer.h"
#include "newspaper/picture_cards.h"
#include "platform/headless/headless.h"
#include "support/framework_fixture.h"
#include "support/registration_player.h"
#include "support/screen_balance.h"
#include "support/simulate_years.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"

namespace hl = plat::headless;

namespace {

const std::string kPagesOut = FURLONGA_TEST_OUTPUT_DIR "/newspaper/";
constexpr uint32_t kMaySlot = 1, kDecemberSlot = 2;
constexpr uint32_t kMayWeek = 18, kDecemberWeek = 49;

class NewspaperPagesWorld : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::filesystem::create_directories(kPagesOut);
        worldRan_ = SaveWeeksOfNewGame(52 + kMayWeek, kMaySlot);
        SimulationOptions december;
        december.slot = int(kMaySlot);
        december.weeks = kDecemberWeek - kMayWeek;
        worldRan_ = worldRan_ && Simulate(december).ran && SaveGame(kDecemberSlot) == 1;
    }
    static void TearDownTestSuite() { ResetFramework(); }
    void TearDown() override { SetDrawTrace(false); }

    static void LoadWorld(uint32_t slot, uint32_t week)
    {
        ASSERT_TRUE(worldRan_);
        ASSERT_EQ(StartNewGameToLoadOver(), 1);
        ASSERT_EQ(LoadGame(slot), 1);
        SetJustLoaded(1);
        HideBackdropWindow();
        ResetGameStart();
        ASSERT_EQ(GetGameYearCounter(), 1u);
        ASSERT_EQ(GetCurrentWeekIndex(), week);
        g_ModalResult = -1;
    }
    static void Open(NewspaperViewer& v, int32_t page)
    {
        DrawTrace().clear();
        v.OpenPage(PageTypeToSection(page), page, 0, 0, 1);
    }
    static void SavePng(const std::string& name) { EXPECT_TRUE(hl::WriteFrontBufferPng(kPagesOut + name + ".png")); }
    // The page's traced texts at x, in order of drawing, as "y text".
    static std::vector<std::string> TextsAt(int32_t x)
    {
        std::vector<std::string> out;
        for (const DrawTraceEntry& e : DrawTrace())
            if (e.kind == DrawTraceKind::Text && e.windowId == kNewspaperPageId && e.x == x)
                out.push_back(std::to_string(e.y) + " " + e.text);
        return out;
    }
    static std::string TextAt(int32_t x, int32_t y)
    {
        for (const DrawTraceEntry& e : DrawTrace())
            if (e.kind == DrawTraceKind::Text && e.windowId == kNewspaperPageId && e.x == x && e.y == y) return e.text;
        return "";
    }
    static bool ImageAt(int32_t x, int32_t y, int32_t image)
    {
        for (const DrawTraceEntry& e : DrawTrace())
            if (e.kind == DrawTraceKind::Image && e.windowId == kNewspaperPageId && e.x == x && e.y == y && e.number == image)
                return true;
        return false;
    }
    static std::string Rank(uint32_t k)
    {
        char text[16];
        FormatToBuffer(text, "%y位", k);
        return text;
    }
    // The domestic graded races of the plan in the calendar's order.
    static std::vector<uint16_t> CalendarRaces()
    {
        std::vector<uint16_t> codes(kGradedRaceCount + 1);
        codes.resize(QueryPlanRaces(0x8E000000, [](uint32_t) -> uint32_t { return 1; }, codes.data()));
        std::stable_sort(codes.begin(), codes.end(),
                         [](uint16_t a, uint16_t b) { return GetCalendarRaceKey(a) < GetCalendarRaceKey(b); });
        return codes;
    }

    static inline bool worldRan_ = false;
};

// Every page of sections 2 to 7 opened in turn, pictured, with its height; the pools, updates,
// cursors and windows as they were after each.
TEST_F(NewspaperPagesWorld, EveryPageOfAMayAndADecemberWeek)
{
    for (auto [slot, week, name] : {std::tuple{kMaySlot, kMayWeek, "may"}, {kDecemberSlot, kDecemberWeek, "december"}}) {
        LoadWorld(slot, week);
        g_EventManager.SetEventDone(8, 3, 1);
        SetDrawTrace(true);
        for (int32_t page : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 22, 23}) {
            const ScreenBalance before = ScreenBalance::Take();
            {
                NewspaperViewer v;
                v.Show();
                ASSERT_TRUE(v.IsCreated());
                Open(v, page);
                EXPECT_EQ(v.pageType, page);
                SavePng(std::string("page_") + name + "_" + std::to_string(page));
                const NewspaperCache& c = *v.cache;
                switch (page) {
                case 4: EXPECT_EQ(v.pageHeight, std::max(int32_t(20 * CalendarRaces().size() + 84), kPageAreaH)); break;
                case 6:
                case 7:
                case 8:
                case 9: {
                    const uint32_t n = c.rankings.classLists[page - 6].count;
                    EXPECT_EQ(v.pageHeight, std::max(int32_t(n ? 20 * n + 80 : 44), kPageAreaH)) << page;
                    EXPECT_TRUE(ImageAt(8, 4, 262 + page));
                    if (n == 0) {
                        EXPECT_TRUE(TextsAt(36).empty());
                    }
                    break;
                }
                case 13: {
                    const auto& r = c.rankings;
                    EXPECT_EQ(v.pageHeight, 52 + 3 * 56 + 20 * (r.sires.count + r.jockeys.count + r.trainers.count));
                    break;
                }
                case 16: {
                    static const int32_t kSectionTops[5] = {4, 444, 664, 824, 984};
                    for (int32_t k = 0; k < 5; ++k) EXPECT_TRUE(ImageAt(8, kSectionTops[k], 278 + k)) << k;
                    EXPECT_EQ(v.pageHeight, 1192);
                    break;
                }
                case 22:
                case 23: EXPECT_EQ(v.pageHeight, kPageAreaH); break;
                default: break;
                }
                v.Close();
            }
            const ScreenBalance after = ScreenBalance::Take();
            EXPECT_EQ(after, before) << page << ": " << after.DifferenceFrom(before);
        }
        // The age-3 list opens at week index 24: empty in May, filled in December.
        NewspaperViewer v;
        v.Show();
        Open(v, 9);
        EXPECT_EQ(v.cache->rankings.classLists[3].count == 0, week < 24) << name;
        Open(v, 13);
        // A world of a year and more fills the three tables of page 13.
        EXPECT_EQ(v.pageHeight, 820) << name;
        v.Close();
        SetDrawTrace(false);
    }
}

// The calendar in plan order by week, day and kind; winners only for the weeks before this one
// (a planted winner of a later race stays hidden); drawn afresh at every visit.
TEST_F(NewspaperPagesWorld, TheCalendarsWinnersUpToThisWeek)
{
    LoadWorld(kMaySlot, kMayWeek);
    const std::vector<uint16_t> races = CalendarRaces();
    ASSERT_GT(races.size(), 40u);
    const auto later = std::find_if(races.begin(), races.end(), [](uint16_t c) { return !IsRaceCodeBeforeWeek(c, -1); });
    ASSERT_NE(later, races.end());
    ASSERT_NE(later, races.begin());
    const int32_t laterRow = int32_t(later - races.begin());
    const std::vector<uint16_t> horses = [] {
        std::vector<uint16_t> h(10001);
        h.resize(ListRaceHorses(0xB0000000, h.data()));
        return h;
    }();
    ASSERT_GE(horses.size(), 2u);
    SetResultHorse(races[laterRow], 0, 0, horses[0]);

    SetDrawTrace(true);
    NewspaperViewer v;
    v.Show();
    Open(v, 4);
    SavePng("calendar_may");
    EXPECT_TRUE(ImageAt(8, 4, 267));
    const int32_t y = 72 + 20 * laterRow;
    EXPECT_EQ(TextAt(336, y), "－－－");
    EXPECT_NE(TextAt(336, y - 20), "－－－") << "last week's graded race has its winner";
    EXPECT_EQ(TextAt(336, 72), GetRaceHorseName(GetResultHorse(races[0], 0, 0), 0));
    // The rows in calendar order: the row's race name is the sorted race's.
    for (size_t i = 0; i < races.size(); i += 7)
        EXPECT_EQ(TextAt(112, 72 + 20 * int32_t(i)), GetRaceShortName(RaceCodeToIndex(races[i]))) << i;
    // Another winner written meanwhile shows at the next visit.
    SetResultHorse(races[0], 0, 0, horses[1]);
    Open(v, 6);
    DrawTrace().clear();
    Open(v, 4);
    EXPECT_EQ(TextAt(336, 72), GetRaceHorseName(horses[1], 0));
    v.Close();
}

// The overall list's rows: main prize money, last race with its place, next race with its date;
// a horse without either race shows the dashes.
TEST_F(NewspaperPagesWorld, TheHorseListRows)
{
    LoadWorld(kMaySlot, kMayWeek);
    SetDrawTrace(true);
    NewspaperViewer v;
    v.Show();
    v.BuildOverallClassEarningsList();
    const ClassEarningsList& list = v.cache->rankings.classLists[0];
    ASSERT_GE(list.count, 3);
    const uint32_t bare = list.horses[1];
    ClearRaceHorseLastRace(bare);
    ClearRaceHorseNextRace(bare);
    Open(v, 6);
    SavePng("horse_list_may");
    // The last race's column: where each horse finished in it, not where it is kept (stable,
    // pasture, abroad); the list's horses have not all won their last races.
    // The main prize money is the figure the records page and the horse's window show as it,
    // also for the older horses whose class counts half of it.
    std::set<std::string> places;
    uint32_t halved = 0;
    for (uint32_t i = 0; i < list.count; ++i) {
        const uint32_t h = list.horses[i];
        const int32_t r = 44 + 24 + 20 * int32_t(i);
        EXPECT_EQ(TextAt(36, r), GetRaceHorseName(h, 0));
        char prize[32];
        FormatToBuffer(prize, "%6d万", GetRaceHorseClassEarnings(h));
        EXPECT_EQ(TextAt(184, r), prize) << GetRaceHorseName(h, 0);
        halved += GetRaceHorseCurrentClassEarnings(h) < GetRaceHorseClassEarnings(h) ? 1 : 0;
        const uint16_t last = uint16_t(GetRaceHorseLastRace(h)), next = uint16_t(GetRaceHorseNextRace(h));
        if (IsRaceCodeRegular(last)) {
            const uint32_t finished = FindResultPlace(last, h, GetRaceHorseAge(h) - GetRaceCodeAge(last));
            ASSERT_LT(finished, 18u) << GetRaceHorseName(h, 0);
            char place[16];
            FormatToBuffer(place, "%y", finished + 1);
            EXPECT_EQ(TextAt(324, r), place) << GetRaceHorseName(h, 0);
            places.insert(place);
        } else {
            EXPECT_EQ(TextAt(240, r), "－－－－");
            EXPECT_EQ(TextAt(324, r), "");
        }
        if (!IsRaceCodeValid(next)) {
            EXPECT_EQ(TextAt(368, r), "－－－－");
            EXPECT_EQ(TextAt(344, r), "");
        } else {
            EXPECT_EQ(TextAt(368, r), GetRaceShortName(RaceCodeToIndex(next)));
        }
    }
    EXPECT_EQ(TextAt(240, 88), "－－－－");
    EXPECT_GE(places.size(), 3u);
    EXPECT_GT(halved, 0u);
    EXPECT_EQ(v.pageHeight, std::max(20 * int32_t(list.count) + 80, kPageAreaH));
    v.Close();
}

// Owners tied for second both rank second and the next ranks fourth; a company name stands for
// its owner.
TEST_F(NewspaperPagesWorld, TiedRanksAndCompanyNames)
{
    LoadWorld(kMaySlot, kMayWeek);
    std::vector<uint16_t> owners(239);
    owners.resize(ListOwners(0xB0000000, owners.data()));
    ASSERT_GE(owners.size(), 5u);
    for (uint32_t o = 0; o < 238; ++o) SetOwnerPrizeMoney(o, 0);
    const uint32_t prizes[4] = {500, 400, 400, 300};
    for (uint32_t i = 0; i < 4; ++i) SetOwnerPrizeMoney(owners[i], prizes[i]);
    ASSERT_EQ(SetOwnerCompanyName(owners[0], "ミナミ興産"), 1);
    SetOwnerCompanyName(owners[1], "");
    SetDrawTrace(true);
    NewspaperViewer v;
    v.Show();
    Open(v, 11);
    SavePng("owner_ranking_may");
    EXPECT_EQ(TextAt(28, 96), Rank(1));
    EXPECT_EQ(TextAt(28, 116), Rank(2));
    EXPECT_EQ(TextAt(28, 136), Rank(2));
    EXPECT_EQ(TextAt(28, 156), Rank(4));
    EXPECT_EQ(TextAt(60, 96), "ミナミ興産");
    EXPECT_EQ(TextAt(60, 116), GetOwnerFullName(owners[1]));
    // Only the four owners with prize money this year are ranked.
    EXPECT_EQ(v.cache->rankings.owners.count, 4);
    EXPECT_EQ(v.pageHeight, std::max(kPageAreaH, 52 + GetRankingTableHeight(v.cache->rankings.owners.count)));
    v.Close();
}

// The share pages: fifteen root rows, then a line table for each root with a share.
TEST_F(NewspaperPagesWorld, TheSireLineSharePages)
{
    LoadWorld(kDecemberSlot, kDecemberWeek);
    SetDrawTrace(true);
    NewspaperViewer v;
    v.Show();
    for (int32_t page : {14, 15}) {
        DrawTrace().clear();
        Open(v, page);
        const SireLineShareTable& t = v.cache->rankings.shares[page == 14 ? 0 : 3];
        uint32_t withShare = 0, total = 0;
        for (uint32_t k = 0; k < kRankedRootLines; ++k) {
            withShare += t.rootShares[k] ? 1 : 0;
            total += t.rootShares[k];
        }
        EXPECT_GT(withShare, 0u) << page;
        EXPECT_LE(total, 1000u) << page;
        // The root table and one line table per root with a share, each with its headings; a
        // share cell on every row.
        uint32_t tables = 0, rows = 0;
        for (const std::string& text : TextsAt(36)) {
            tables += text.ends_with(" 順位") ? 1 : 0;
            rows += text.ends_with("位") && !text.ends_with(" 順位") ? 1 : 0;
        }
        EXPECT_EQ(tables, 1 + withShare) << page;
        uint32_t shareCells = 0;
        for (const std::string& text : TextsAt(196)) shareCells += text.ends_with("％") ? 1 : 0;
        EXPECT_EQ(shareCells, rows) << page;
        EXPECT_EQ(TextAt(32 + (408 - 8 * 14) / 2, 48), "総合ランキング") << page;
        SavePng(std::string("sire_shares_") + std::to_string(page));
    }
    v.Close();
}

// The ability page of the week: its heading, ten sequential ranks, young horses without owner
// leaving their owner cell empty; jockeys of equal marks in ascending id.
TEST_F(NewspaperPagesWorld, TheWeeksAbilityRanking)
{
    LoadWorld(kDecemberSlot, kDecemberWeek);
    g_EventManager.SetEventDone(8, 3, 1);
    SetDrawTrace(true);
    NewspaperViewer v;
    v.Show();
    Open(v, 22);
    SavePng("ability_december");
    g_MessageEngine.SetNumber(kDecemberWeek + 1, 0);
    EXPECT_EQ(TextAt(16, 36), GetMessageText(msg::kAbilityRankingHeading));
    for (uint32_t k = 0; k < 10; ++k) EXPECT_EQ(TextAt(32, 168 + 20 * int32_t(k)), Rank(k + 1)) << k;
    std::vector<uint16_t> ids(10001);
    std::vector<uint32_t> keys(10001);
    const uint32_t n = RankAbilityPopulation(GetAbilityRankingIndex(kDecemberWeek), ids.data(), keys.data());
    ASSERT_GE(n, 10u);
    for (uint32_t k = 0; k < 10; ++k) {
        EXPECT_EQ(TextAt(64, 168 + 20 * int32_t(k)), GetFoalDisplayName(ids[k]));
        if (GetFoalOwner(ids[k]) >= 238) {
            EXPECT_EQ(TextAt(352, 168 + 20 * int32_t(k)), "") << k;
        }
    }
    for (uint32_t week : {0u, 14u, 30u, 40u}) {
        const uint32_t g = GetAbilityRankingIndex(week);
        const uint32_t count = RankAbilityPopulation(g, ids.data(), keys.data());
        for (uint32_t i = 1; i < count; ++i) {
            EXPECT_GE(keys[i - 1], keys[i]) << week;
            if (keys[i - 1] == keys[i]) {
                EXPECT_LT(ids[i - 1], ids[i]) << week;
            }
        }
    }
    EXPECT_EQ(v.pageHeight, kPageAreaH);
    v.Close();
}

// Four jockeys left of equal marks: ranks 1 to 4 in ascending id, six empty rows below.
TEST_F(NewspaperPagesWorld, APopulationOfFourWithEqualMarks)
{
    LoadWorld(kMaySlot, kMayWeek);
    SetCurrentPeriod(0);
    SetCurrentWeek(1);
    std::vector<uint16_t> jockeys(401);
    jockeys.resize(ListJockeys(0xB0000000, jockeys.data()));
    ASSERT_GE(jockeys.size(), 4u);
    for (size_t i = 4; i < jockeys.size(); ++i) SetJockeyRetired(jockeys[i], 1);
    for (size_t i = 0; i < 4; ++i) SetJockeyAbility0(jockeys[i], 40);
    SetDrawTrace(true);
    NewspaperViewer v;
    v.Show();
    Open(v, 22);
    SavePng("ability_four_jockeys");
    EXPECT_EQ(TextAt(32 + (424 - 8 * 22) / 2, 128), "騎手「逃げランキング」");
    for (uint32_t k = 0; k < 10; ++k) {
        const int32_t y = 168 + 20 * int32_t(k);
        EXPECT_EQ(TextAt(32, y), k < 4 ? Rank(k + 1) : "") << k;
        EXPECT_EQ(TextAt(64, y), k < 4 ? std::string(GetJockeyFullName(jockeys[k])) : "") << k;
    }
    v.Close();
}

// The cards: captions at their offsets, the owner line by company or person and none for owner
// 238, nothing under a card without caption; both names of a card draw the same pixels.
TEST_F(NewspaperPagesWorld, ThePictureCards)
{
    LoadWorld(kMaySlot, kMayWeek);
    std::vector<uint16_t> horses(10001);
    horses.resize(ListRaceHorses(0xB0000000, horses.data()));
    ASSERT_GE(horses.size(), 3u);
    const uint32_t company = horses[0], person = horses[1];
    SetOwnerCompanyName(GetRaceHorseOwner(company), "キタ物産");
    SetOwnerCompanyName(GetRaceHorseOwner(person), "");
    ASSERT_NE(GetRaceHorseOwner(company), GetRaceHorseOwner(person));
    NewspaperViewer v;
    v.Show();
    Open(v, 23);
    Canvas* c = v.PageCanvas();
    SetDrawTrace(true);
    DrawTrace().clear();
    DrawRaceHorseCard(c, 16, 40, 136, 104, company, 1, 1);
    DrawRaceHorseCard(c, 176, 40, 136, 104, person, 1, 1);
    DrawRaceHorseCard(c, 336, 40, 136, 104, person, 1, 0);
    EXPECT_EQ(TextAt(16, 148), GetRaceHorseName(company, 0));
    EXPECT_EQ(TextAt(16, 164), "キタ物産所有");
    EXPECT_EQ(TextAt(176, 164), std::string(GetOwnerFullName(GetRaceHorseOwner(person))) + "氏所有");
    EXPECT_EQ(TextAt(336, 164), "");
    char age[32];
    FormatToBuffer(age, "%y%s", GetRaceHorseAge(company), GetRaceHorseSexText(company));
    EXPECT_EQ(TextAt(128, 148), age);
    DrawJockeyCard(c, 16, 200, 120, 120, 3, 1);
    EXPECT_EQ(TextAt(16, 324).find("騎手") != std::string::npos, true);
    DrawFarmCard(c, 176, 200, 120, 120, 0, 1);
    EXPECT_FALSE(TextAt(176, 324).empty());
    EXPECT_FALSE(TextAt(176, 336).empty());
    DrawTrace().clear();
    DrawTrainerCard(c, 336, 200, 120, 120, 2, 0);
    DrawStallionCard(c, 16, 360, 136, 104, 0, 0);
    EXPECT_TRUE(TextsAt(336).empty());
    EXPECT_TRUE(TextsAt(16).empty());
    v.OpenPage(v.section, v.pageType, 0, 0, 0);
    SavePng("picture_cards");
    // Both names of one card give the same page.
    auto pagePixels = [&] {
        std::vector<uint16_t> px(488 * 200);
        c->ReadPixels(0, 0, 488, 200, px.data());
        return px;
    };
    c->FillRect(0, 0, 488, 200, 0, 0, 0x7FFF);
    DrawRaceHorseCard(c, 16, 40, 136, 104, company, 1, 1);
    DrawOwnerCard(c, 176, 40, 120, 120, GetRaceHorseOwner(company), 1);
    const std::vector<uint16_t> first = pagePixels();
    c->FillRect(0, 0, 488, 200, 0, 0, 0x7FFF);
    DrawFeatureHorseCard(c, Rect(16, 40, 136, 104), company, 1, 1);
    DrawOwnerCardAt(c, 176, 40, 120, 120, GetRaceHorseOwner(company), 1);
    EXPECT_EQ(pagePixels(), first);
    v.Close();
}

}  // namespace
