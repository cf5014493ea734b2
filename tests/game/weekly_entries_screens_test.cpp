// What the player sees of the week's entries, invitations, travel and next week's checks with
// the auto-advance off, over the home screen (frames written as test-output/entries_*.png), and
// that with the auto-advance on nothing is shown and the rules decide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "game/entry_banner.h"
#include "game/entry_candidates.h"
#include "game/entry_world.h"
#include "game/home_screen.h"
#include "game/invitations.h"
#include "game/jockey_booking.h"
#include "game/next_week_checks.h"
#include "game/title_flow.h"
#include "game/travel.h"
#include "game/weekly_entries.h"
#include "platform/headless/headless.h"
#include "race/race_entry_screen.h"
#include "screens/info/info_window.h"
#include "ui/message_window.h"
#include "ui/multi_select.h"

namespace hl = plat::headless;

namespace {

class EntryScreens : public GameWorldTest {
protected:
    static std::string FramePath(const char* name) { return std::string(FURLONGA_TEST_OUTPUT_DIR "/entries_") + name + ".png"; }
    void SetUp() override
    {
        GameWorldTest::SetUp();
        ClearRaceEntries();
        SetAutoAdvanceWeeks(0);
    }
    void TearDown() override
    {
        CloseHomeScreenToBackdrop(0, 0);
        GameWorldTest::TearDown();
    }
};

bool Starts(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The week's fill of one race with the player's horses: the race code, the places left.
struct EntryFixture {
    uint16_t code, other;
    uint16_t placed, refused, withdrawn;
    uint16_t afterRest;

    void Build()
    {
        SetWeekIndex(32);
        code = FindRaceThisWeek(kRaceKindKanto, 16);
        other = FindRaceThisWeek(kRaceKindKansai, 14);
        const uint32_t cap = GetRaceFieldSize(RaceCodeToIndex(code));
        const auto dummies = PickHorses(4500, 8099, cap - 1);
        for (uint16_t h : dummies) AddRaceEntryHorse(GetRaceEntrySlot(code, 1), h, kJockeyNone);
        const auto h = PickHorses(0, 2899, 3, [](uint32_t x) { return GetRaceHorseAge(x) >= 4 && !IsPlayerHorse(x); });
        placed = h[0];
        refused = h[1];
        withdrawn = h[2];
        // The refused and the withdrawn horses rest next, then race on.
        afterRest = MakeRaceCode(GetCurrentPeriod() + 3, 1, 0, kRaceKindKanto, 9, 3);
        for (uint16_t x : h) {
            MakeRaceReady(x);
            const uint32_t slot = GivePlayerHorse(x);
            ClearPlannedRaces(slot);
            if (x != placed) {
                SetManagedHorsePlannedRace(slot, 1, MakeRestRaceCode(4));
                SetManagedHorsePlannedRace(slot, 2, afterRest);
            }
        }
    }
    void Fill()
    {
        EntryCandidatesRun run;
        const uint16_t race = RaceCodeToIndex(code);
        const struct {
            uint16_t horse, code;
            uint32_t priority;
        } rows[] = {{placed, code, 900}, {refused, code, 500}, {withdrawn, other, 700}};
        for (const auto& r : rows) {
            PlanRace(r.horse, r.code);
            const uint32_t slot = GetRaceEntrySlot(r.code, 1);
            AddEntryCandidate(r.horse, RaceCodeToIndex(r.code), MakeEntryKey(GetRaceClass(race), slot, r.priority), slot);
        }
        FillWeekRaceEntries();
    }
    bool Entered(uint16_t h, uint16_t c) const { return FindRaceEntryHorse(GetRaceEntrySlot(c, 1), h) < GetRaceEntryCapacity(GetRaceEntrySlot(c, 1)); }
};

}  // namespace

// The player withdraws a horse on the entry screen (its next plan a rest: the trainer says so and
// the plan moves twice); the banner and the secretary's notice while the fields are made; a horse
// past the cut refused by its trainer, its rest skipped too.
TEST_F(EntryScreens, TheEntriesTellThePlayer)
{
    EntryFixture f;
    f.Build();
    ShowHomeScreen(0, -1);
    DialogueRecorder r;
    r.withdraw = {f.withdrawn};
    bool bannerSeen = false;
    r.onScreen = [&](const std::string& text, Shown what) {
        if (what == Shown::List) return;
        if (text.find("出走枠に入れませんでした") != std::string::npos) {
            r.SaveFrameSoon(FramePath("refused"));
            DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
            for (HotSpot* w = dc->top; w; w = w->link2) bannerSeen = bannerSeen || dynamic_cast<EntryBanner*>(w) != nullptr;
        }
        if (text.find("への出走を取りやめました") != std::string::npos) r.SaveFrameSoon(FramePath("withdrawn"));
    };
    f.Fill();
    EXPECT_TRUE(r.SawInOrder({"への出走を取りやめました", "出走登録を行っています", "出走枠に入れませんでした"})) << r.All();
    bool restSaid = false;
    for (const std::string& t : r.texts) restSaid = restSaid || Starts(t, "次の予定は休養でしたが");
    EXPECT_TRUE(restSaid) << r.All();
    EXPECT_TRUE(bannerSeen);
    EXPECT_FALSE(g_MessageWindow.IsShown());
    EXPECT_EQ(r.entryScreens, 1);
    EXPECT_TRUE(f.Entered(f.placed, f.code));
    EXPECT_FALSE(f.Entered(f.refused, f.code));
    EXPECT_FALSE(f.Entered(f.withdrawn, f.other));
    // Past the rest: the race after it.
    EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(f.refused)), f.afterRest));
    EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(f.withdrawn)), f.afterRest));
}

// With the auto-advance on nothing is shown: every row stays entered and the refusal is silent.
TEST_F(EntryScreens, TheAutoAdvanceShowsNothing)
{
    EntryFixture f;
    f.Build();
    SetAutoAdvanceWeeks(10);
    DialogueRecorder r;
    r.withdraw = {f.withdrawn};
    f.Fill();
    EXPECT_TRUE(r.texts.empty()) << r.All();
    EXPECT_EQ(r.prompts + r.boxes, 0);
    EXPECT_EQ(r.entryScreens, 0);  // every row returned at once
    EXPECT_TRUE(f.Entered(f.placed, f.code));
    EXPECT_TRUE(f.Entered(f.withdrawn, f.other));
    EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(f.refused)), f.afterRest));
}

// The player's horse invited (the unbeaten winner of 0x5A60 to 0x8198): its window, the
// trainer's question and the answer; yes plans the race, no does not. A computer horse invited
// is told by the secretary.
TEST_F(EntryScreens, AnInvitationAskedAndAnswered)
{
    const uint16_t target = 0x8198;
    const auto h = PickHorses(0, 2899, 2, [](uint32_t x) { return GetRaceHorseAge(x) == 4 && !IsPlayerHorse(x); });
    const uint16_t winner = h[0];
    MakeUnbeatenWinner(winner);
    SetResultHorse(0x6668, 0, 0, h[1]);
    SetWeekIndex(28);

    // The computer's horse first.
    {
        ShowHomeScreen(0, -1);
        DialogueRecorder r;
        r.onScreen = [&r](const std::string& text, Shown what) {
            if (what == Shown::Prompt && text.find("遠征を決めたそうですよ") != std::string::npos)
                r.SaveFrameSoon(FramePath("rival_invited"));
        };
        RunInvitations();
        EXPECT_TRUE(r.SawInOrder({"に招かれたそうです", "遠征を決めたそうですよ"})) << r.All();
        EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(winner)), target));
        CloseHomeScreenToBackdrop(0, 0);
    }
    const uint32_t slot = GivePlayerHorse(winner);
    for (int yes = 1; yes >= 0; --yes) {
        SCOPED_TRACE(yes);
        ClearPlannedRaces(slot);
        ClearRaceHorseNextRace(winner);
        SetPlayerPreferenceScore(33, 50);
        ShowHomeScreen(0, -1);
        DialogueRecorder r;
        r.answers = {yes};
        r.onScreen = [&](const std::string& text, Shown what) {
            if (what == Shown::Box && text.find("今年負け知らずの勢いを") != std::string::npos && yes)
                r.SaveFrameSoon(FramePath("invitation_question"));
        };
        RunInvitations();
        CloseHomeScreenToBackdrop(0, 0);
        EXPECT_EQ(r.raceHorseWindows.size(), 1u);
        EXPECT_EQ(r.boxes, 1);
        if (yes) {
            EXPECT_TRUE(r.SawInOrder({"から招待が来ました", "今年負け知らずの勢いを", "に向けて仕上げます"})) << r.All();
            EXPECT_TRUE(IsRaceInManagedHorsePlan(slot, target));
            EXPECT_GT(GetPlayerPreferenceScore(33), 50u);
        } else {
            EXPECT_TRUE(r.SawInOrder({"から招待が来ました", "今年負け知らずの勢いを", "今回は見送ることにしましょう"})) << r.All();
            EXPECT_FALSE(IsRaceInManagedHorsePlan(slot, target));
            EXPECT_LT(GetPlayerPreferenceScore(33), 50u);
        }
    }
}

// The travel notices over the plain backdrop: leaving for a featured race, home after winning it.
TEST_F(EntryScreens, TravelNoticesOverTheBackdrop)
{
    const uint16_t feature = 0x9DB8;  // WeekIndex 39
    const auto h = PickHorses(0, 2899, 1, [](uint32_t x) { return GetRaceHorseAge(x) >= 4 && !IsPlayerHorse(x); });
    const uint16_t horse = h[0];
    MakeRaceReady(horse);
    GivePlayerHorse(horse);
    SetWeekIndex(36);
    PlanRace(horse, feature);
    ClearMonthlyTravelCost();
    {
        ShowHomeScreen(0, -1);
        DialogueRecorder r;
        r.onScreen = [&r](const std::string&, Shown) { r.SaveFrameSoon(FramePath("travel_leaves")); };
        MoveTravellingHorses();
        EXPECT_TRUE(r.SawInOrder({"世界の大舞台での活躍を期待しましょう"})) << r.All();
        EXPECT_EQ(r.prompts, 1);
        CloseHomeScreenToBackdrop(0, 0);
    }
    // The race won last week; no overseas race planned any more.
    SetWeekIndex(40);
    uint16_t won = feature;
    SetRaceCodeAge(won, GetRaceHorseAge(horse));
    SetRaceHorseLastRace(horse, won);
    SetResultHorse(feature, 0, 0, horse);
    ClearRaceHorseNextRace(horse);
    {
        ShowHomeScreen(0, -1);
        DialogueRecorder r;
        r.onScreen = [&r](const std::string&, Shown) { r.SaveFrameSoon(FramePath("travel_returns")); };
        MoveTravellingHorses();
        EXPECT_TRUE(r.SawInOrder({"凱旋帰国しました"})) << r.All();
        CloseHomeScreenToBackdrop(0, 0);
    }
    EXPECT_EQ(GetMonthlyTravelCost(), 2000u);
    EXPECT_FALSE(g_BackdropWindow.style & kStyleShown);
}

// Five of the player's horses in one race next week: the secretary says so, the list with up to
// four marks (none marked first, asked again, then one), the others withdrawn.
TEST_F(EntryScreens, ThePlayerKeepsAtMostFourRunners)
{
    SetWeekIndex(30);
    uint32_t p = 0, w = 0;
    AddWeeksToCurrentDate(1, &p, &w);
    const uint16_t race = WeekRaces(p, w, {kRaceKindKanto})[5];
    const auto horses = PickHorses(0, 2899, 5, [](uint32_t x) { return GetRaceHorseAge(x) >= 4 && !IsPlayerHorse(x); });
    for (uint16_t h : horses) {
        MakeRaceReady(h);
        const uint32_t slot = GivePlayerHorse(h);
        ClearPlannedRaces(slot);
        PlanRace(h, race);
        for (uint32_t f = 0; f < 4; ++f) SetRaceHorseTurfFinishes(h, f, 0), SetRaceHorseDirtFinishes(h, f, 0);
    }
    ShowHomeScreen(0, -1);
    DialogueRecorder r;
    // Done with none marked; then the first row's horse marked by its window's choose icon (the
    // command bar: close, then the icon), and done.
    r.lists = {{-2}, {0}, {-2}};
    r.infoClicks = {Point{kCloseIconX - kIconStep + 32, 528 + 36}};
    r.answers = {0, 1};
    r.onScreen = [&](const std::string& text, Shown what) {
        if (what == Shown::List && r.shownLists == 1) r.SaveFrameSoon(FramePath("limit_runners_list"), 1400);
        if (what == Shown::List) return;
        if (text.find("出走を予定しています") != std::string::npos) r.SaveFrameSoon(FramePath("limit_runners"));
        if (text.find("ほかの馬は出走を取りやめます") != std::string::npos) r.SaveFrameSoon(FramePath("limit_runners_ask"));
    };
    LimitPlayerRunners(horses.data(), uint32_t(horses.size()), RaceCodeToIndex(race));
    CloseHomeScreenToBackdrop(0, 0);
    EXPECT_TRUE(r.SawInOrder({"出走を予定しています", "出走させる馬が選ばれていません", "ほかの馬は出走を取りやめます"}))
        << r.All();
    EXPECT_EQ(r.shownLists, 3);
    uint32_t staying = 0;
    for (uint16_t h : horses) staying += IsSameRace(uint16_t(GetRaceHorseNextRace(h)), race);
    EXPECT_EQ(staying, 1u);
    EXPECT_TRUE(IsSameRace(uint16_t(GetRaceHorseNextRace(horses[0])), race));  // the first row, fewest starts
}

// Next week's requested jockey will not be free: the secretary says so, the horse list, and the
// trainer's offer; each jockey chosen is told of by his venue in next week's trial booking.
TEST_F(EntryScreens, TheJockeyOfferOfNextWeek)
{
    SetWeekIndex(30);
    uint32_t p = 0, w = 0;
    AddWeeksToCurrentDate(1, &p, &w);
    const auto kanto = WeekRaces(p, w, {kRaceKindKanto}), kansai = WeekRaces(p, w, {kRaceKindKansai});
    const auto abroad = WeekRaces(p, w, {kRaceKindAmerican, kRaceKindEuropean});
    ASSERT_FALSE(abroad.empty());
    const uint16_t race = kanto[4];
    ASSERT_EQ(GetRaceCodeDayNumber(race), 1u);
    // The offer's jockeys in their order: the detailed ones (no guest holds a licence then).
    std::vector<uint16_t> offered(kJockeyNone + 1);
    offered.resize(QueryJockeys(1u << 29 | 1u << 28 | 1u << 27 | 1u << 26 | 1u << 20, nullptr, offered.data()));
    for (uint16_t j : offered) ASSERT_LT(j, kFirstShortJockey);
    // The list shows them by their readings: the rows clicked are of that order.
    std::stable_sort(offered.begin(), offered.end(),
                     [](uint16_t a, uint16_t b) { return std::strcmp(GetJockeyReadingKey(a), GetJockeyReadingKey(b)) < 0; });
    const uint16_t x = offered[0], y = offered[1], z = offered[2];

    const auto h = PickHorses(0, 2899, 4, [](uint32_t v) { return GetRaceHorseAge(v) >= 4 && !IsPlayerHorse(v); });
    const uint16_t mine = h[0];
    const struct {
        uint16_t horse, code, jockey;
    } others[] = {{h[1], kansai[3], x}, {h[2], race, y}, {h[3], abroad[0], z}};
    for (const auto& o : others) {
        MakeRaceReady(o.horse);
        SetRaceHorseJockey(o.horse, o.jockey);
        ClearRaceHorseTrainer(o.horse);
        ClearRaceHorseLastRace(o.horse);
        PlanRace(o.horse, o.code);
    }
    MakeRaceReady(mine);
    const uint32_t slot = GivePlayerHorse(mine);
    ClearPlannedRaces(slot);
    PlanRace(mine, race);
    SetManagedHorseJockey(slot, 150);  // retired: the trial cannot book him
    ASSERT_TRUE(IsJockeyRetired(150));

    ShowHomeScreen(0, -1);
    DialogueRecorder r;
    r.lists = {{0}, {0}, {0}, {1}, {0}, {2}, {0}, {3}, {}};
    r.answers = {1, 1, 1, 1};
    // What each choice is told, by the trial's venue of the jockey on the race's day.
    std::vector<const char*> told;
    r.onScreen = [&](const std::string& text, Shown what) {
        if (what == Shown::Prompt && text.find("依頼している騎手がほかの馬に乗る予定") != std::string::npos)
            r.SaveFrameSoon(FramePath("jockey_busy"));
        if (what == Shown::Box && text.find("ほかの騎手に依頼しますか") != std::string::npos && told.empty())
            r.SaveFrameSoon(FramePath("jockey_offer"));
        if (what == Shown::List && r.shownLists == 2) r.SaveFrameSoon(FramePath("jockey_choice"), 1400);
        if (what == Shown::List && r.shownLists % 2 == 0 && r.shownLists > 0 && told.size() < size_t(r.shownLists / 2) && GetEntryCandidates()) {
            const uint32_t j = offered[size_t(r.shownLists / 2 - 1)];
            const uint32_t v = GetBookingVenue(j, 1);
            const uint32_t s = GetRaceEntrySlot(race, 0);
            told.push_back(v >= 3 && v <= 6                                      ? "海外で騎乗する予定です"
                           : v == kRaceKindKanto && IsJockeyBookedInRace(j, s)    ? "別の馬に騎乗する予定"
                           : v != kVenueUndecided && v != kRaceKindKanto           ? "別の競馬場で騎乗する予定"
                                                                                  : "騎手に依頼しておきます");
        }
    };
    CheckPlayerNextWeek();
    CloseHomeScreenToBackdrop(0, 0);
    ASSERT_EQ(told.size(), 4u) << r.All();
    // The three set up: Kansai that day, a rider of this race, abroad.
    EXPECT_STREQ(told[0], "別の競馬場で騎乗する予定");
    EXPECT_STREQ(told[1], "別の馬に騎乗する予定");
    EXPECT_STREQ(told[2], "海外で騎乗する予定です");
    std::vector<const char*> expected = {"依頼している騎手がほかの馬に乗る予定"};
    for (const char* t : told) {
        expected.push_back("ほかの騎手に依頼しますか");
        expected.push_back("どの騎手に依頼しましょうか");
        expected.push_back(t);
    }
    EXPECT_TRUE(r.SawInOrder(expected)) << r.All();
    EXPECT_EQ(GetManagedHorseJockey(slot), offered[3]);
    // The offer showed the venues of next week; the records keep this week's.
    EXPECT_EQ(GetJockeyCurrentVenue(z), GetRaceCodeLocation(abroad[0]));
    EXPECT_EQ(GetJockeyVenue(z, 1), kVenueUndecided);
}
