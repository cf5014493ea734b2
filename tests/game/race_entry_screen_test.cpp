// The player's race entry screen on small fixtures of the generated world: the outcome each row
// predicts and its weight, the screen's rows withdrawn and entered again, the secretary's
// introduction, the trainer's comments, the jockey change with its refusals, the scroll bar and
// the wheel (frames written as test-output/entry_screen_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <algorithm>
#include <functional>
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
#include "database/table.h"
#include "database/race_results.h"
#include "framework/application.h"
#include "game/entry_candidates.h"
#include "game/entry_world.h"
#include "game/home_screen.h"
#include "platform/headless/headless.h"
#include "screens/lists/race_detail.h"
#include "support/answering.h"
#include "race/race_entry_screen.h"
#include "race/weight_rules.h"
#include "ui/message_window.h"
#include "ui/scroll_bar.h"

namespace hl = plat::headless;

namespace {

class EntryScreen : public GameWorldTest {
protected:
    static std::string FramePath(const char* name) { return std::string(FURLONGA_TEST_OUTPUT_DIR "/entry_screen_") + name + ".png"; }
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetWeekIndex(32);
        SetAutoAdvanceWeeks(0);
        ClearRaceEntries();
    }
    void TearDown() override
    {
        CloseHomeScreenToBackdrop(0, 0);
        GameWorldTest::TearDown();
    }
};

// Horses aged 4 not the player's, not picked before in this test program.
std::vector<uint16_t> FreshHorses(uint32_t n, const std::function<bool(uint32_t)>& test = nullptr)
{
    static std::vector<uint16_t> used;
    const auto picked = PickHorses(0, 2899, n, [&](uint32_t h) {
        return GetRaceHorseAge(h) == 4 && !IsPlayerHorse(h) && std::find(used.begin(), used.end(), h) == used.end() &&
               (!test || test(h));
    });
    used.insert(used.end(), picked.begin(), picked.end());
    return picked;
}

// One week's candidates of one race (in key order) with the player's rows among them, and the
// screen's arrays built the way the weekly entries build them.
struct Rows {
    EntryCandidatesRun run;
    uint16_t code = 0;
    uint32_t slot = 0;
    uint16_t horses[kRaceEntryScreenRows] = {};
    uint32_t entered[kRaceEntryScreenRows] = {}, info[kRaceEntryScreenRows] = {}, groupStart[kRaceEntryScreenRows] = {};
    uint32_t count = 0;

    // `already` runners registered before; the candidates (horse, priority, player's).
    void Build(uint16_t raceCode, uint32_t already, const std::vector<std::pair<uint16_t, uint32_t>>& candidates,
               const std::vector<uint16_t>& players)
    {
        code = raceCode;
        slot = GetRaceEntrySlot(code, 1);
        const uint32_t start = run->count;
        const uint16_t race = RaceCodeToIndex(code);
        const auto fillers = PickHorses(4500, 8099, already);
        for (uint16_t h : fillers) AddRaceEntryHorse(slot, h, kJockeyNone);
        for (uint16_t h : players) {
            MakeRaceReady(h);
            GivePlayerHorse(h);
        }
        for (const auto& [h, priority] : candidates) {
            PlanRace(h, code);
            AddEntryCandidate(h, race, MakeEntryKey(GetRaceClass(race), slot, priority), slot);
        }
        run->ids[run->count] = uint16_t(kRaceHorseNone);
        for (uint32_t i = start; i < run->count; ++i)
            if (IsPlayerHorse(run->ids[i])) {
                horses[count] = run->ids[i];
                info[count] = slot;
                groupStart[count] = start;
                ++count;
            }
    }
    uint32_t RowOf(uint16_t h) const
    {
        for (uint32_t r = 0; r < count; ++r)
            if (horses[r] == h) return r;
        return kRaceEntryScreenRows;
    }
};

}  // namespace

// The outcome of a row: a place, the draw at the cut-off, none; over the kept candidates only.
TEST_F(EntryScreen, TheOutcomesOfTheRows)
{
    const uint16_t plain = FindRaceThisWeek(kRaceKindKanto, 16, [](uint16_t r) { return !IsRaceG1(r); });
    ASSERT_NE(plain, kRaceCodeNone);
    const uint32_t cap = GetRaceFieldSize(RaceCodeToIndex(plain));
    struct Case {
        const char* name;
        uint32_t already;
        std::vector<uint32_t> priorities;  // the player's horse first in candidate order, then the others
        uint32_t playerAt;                 // where the player's horse stands among them
        EntryOutcome outcome;
    };
    const Case cases[] = {
        {"the field has room", 0, {900, 500, 400}, 1, kEntryPlaced},
        {"a tie at the cut-off", cap - 2, {900, 500, 500}, 1, kEntryInDraw},
        {"a clear place before the cut-off", cap - 2, {900, 500, 500}, 0, kEntryPlaced},
        {"priority 0", cap - 2, {900, 0, 0}, 1, kEntryNoPlace},
        {"the field already full", cap, {900}, 0, kEntryNoPlace},
        {"past the cut-off", cap - 1, {900, 800, 500}, 2, kEntryNoPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRaceEntries();
        const auto h = FreshHorses(uint32_t(c.priorities.size()));
        std::vector<std::pair<uint16_t, uint32_t>> candidates;
        for (size_t i = 0; i < h.size(); ++i) candidates.push_back({h[i], c.priorities[i]});
        Rows rows;
        rows.Build(plain, c.already, candidates, {h[c.playerAt]});
        RaceEntryPanel panel;
        panel.Bind(rows.count, rows.horses, rows.entered, rows.info, rows.groupStart);
        EXPECT_EQ(panel.PredictEntryOutcome(0), c.outcome);
        // The prediction orders a copy: the week's candidates stay as they were.
        for (size_t i = 0; i < h.size(); ++i) EXPECT_EQ(rows.run->ids[i], h[i]);
    }
}

// A paired older race whose field has room is still ordered: a foreign-bred horse without the
// qualification gets no place.
TEST_F(EntryScreen, AFittingPairedRaceIsStillOrdered)
{
    SetWeekIndex(17);
    const uint16_t paired = 0x4668;
    const auto foreignBred = FreshHorses(1, [](uint32_t h) { return IsForeignBredDomesticHorse(h) != 0; });
    const auto native = FreshHorses(1, [](uint32_t h) { return !IsForeignBredDomesticHorse(h); });
    ASSERT_EQ(foreignBred.size() + native.size(), 2u);
    SetRaceHorseBestClassOlder(foreignBred[0], 0);
    Rows rows;
    rows.Build(paired, 0, {{native[0], 900}, {foreignBred[0], 800}}, {foreignBred[0], native[0]});
    RaceEntryPanel panel;
    panel.Bind(rows.count, rows.horses, rows.entered, rows.info, rows.groupStart);
    EXPECT_EQ(panel.PredictEntryOutcome(rows.RowOf(foreignBred[0])), kEntryNoPlace);
    EXPECT_EQ(panel.PredictEntryOutcome(rows.RowOf(native[0])), kEntryPlaced);
}

// Withdrawing one of the player's horses frees its place for the others, and in a handicap the
// weights follow the runners that stay.
TEST_F(EntryScreen, AWithdrawalChangesTheOtherRows)
{
    const uint16_t plain = FindRaceThisWeek(kRaceKindKanto, 16, [](uint16_t r) { return !IsRaceG1(r); });
    const uint32_t cap = GetRaceFieldSize(RaceCodeToIndex(plain));
    const auto h = FreshHorses(3);
    Rows rows;
    rows.Build(plain, cap - 2, {{h[0], 900}, {h[1], 500}, {h[2], 500}}, {h[0], h[1]});
    RaceEntryPanel panel;
    panel.Bind(rows.count, rows.horses, rows.entered, rows.info, rows.groupStart);
    const uint32_t a = rows.RowOf(h[0]), b = rows.RowOf(h[1]);
    EXPECT_EQ(panel.PredictEntryOutcome(b), kEntryInDraw);
    rows.entered[a] = 0;
    EXPECT_EQ(panel.PredictEntryOutcome(b), kEntryPlaced);

    // A handicap: the top-rated horse withdrawn, the weight of the other is taken against the rest.
    ClearRaceEntries();
    uint16_t handicap = kRaceCodeNone;
    for (uint32_t week = 0; week < 52 && handicap == kRaceCodeNone; ++week) {
        SetWeekIndex(week);
        handicap = FindRaceThisWeek(kRaceKindKanto, 8, [](uint16_t r) {
            return GetRaceWeightRule(r) == kWeightRuleHandicap && IsRaceOpenClass(r) && !IsRaceG1(r);
        });
    }
    ASSERT_NE(handicap, kRaceCodeNone);
    const auto hc = FreshHorses(4);
    const uint32_t earnings[4] = {20000, 600, 500, 400};
    for (int k = 0; k < 4; ++k) SetRaceHorseClassEarnings(hc[k], earnings[k]), SetRaceHorseTotalEarnings(hc[k], earnings[k]);
    Rows weights;
    weights.Build(handicap, 0, {{hc[0], 900}, {hc[1], 800}, {hc[2], 700}, {hc[3], 600}}, {hc[0], hc[1]});
    RaceEntryPanel wp;
    wp.Bind(weights.count, weights.horses, weights.entered, weights.info, weights.groupStart);
    const uint32_t top = weights.RowOf(hc[0]), other = weights.RowOf(hc[1]);
    const uint16_t all[] = {hc[0], hc[1], hc[2], hc[3]}, rest[] = {hc[1], hc[2], hc[3]};
    const uint16_t raced = uint16_t(GetRaceHorseNextRace(hc[1]));
    EXPECT_EQ(wp.ComputeEntryWeight(other), ComputeRaceWeight(weights.slot, raced, hc[1], all, 4));
    weights.entered[top] = 0;
    EXPECT_EQ(wp.ComputeEntryWeight(other), ComputeRaceWeight(weights.slot, raced, hc[1], rest, 3));
}

namespace {

// A race of kinds 0..1 of any week, the week made current: the first that passes the test.
uint16_t FindRaceOfYear(const std::function<bool(uint16_t race)>& test)
{
    for (uint32_t week = 0; week < 52; ++week) {
        SetWeekIndex(week);
        for (uint32_t kind : {kRaceKindKanto, kRaceKindKansai}) {
            const uint16_t code = FindRaceThisWeek(kind, 10, test);
            if (code != kRaceCodeNone) return code;
        }
    }
    return kRaceCodeNone;
}

int32_t RunScreen(Rows& rows) { return RaceEntryScreen(rows.count, rows.horses, rows.entered, rows.info, rows.groupStart); }

void ClickScript(hl::Script& s, Point p)
{
    s.MoveTo(p.x, p.y).Wait(150).Press(p.x, p.y).Wait(60).Release(p.x, p.y).Wait(100);
}

}  // namespace

// Confirming by OK or the right button returns the rows that stay entered; the auto-advance
// returns every row and shows nothing.
TEST_F(EntryScreen, ConfirmingTheRows)
{
    const uint16_t plain = FindRaceThisWeek(kRaceKindKanto, 16, [](uint16_t r) { return !IsRaceG1(r); });
    const struct {
        const char* name;
        std::vector<std::pair<EntryPart, uint32_t>> clicks;
        bool rightButton;
        int32_t staying;
        std::vector<uint32_t> entered;
    } cases[] = {
        {"no change", {}, false, 3, {1, 1, 1}},
        {"two withdrawn, one entered again", {{EntryPart::Withdraw, 0}, {EntryPart::Withdraw, 2}, {EntryPart::Enter, 0}}, false, 2, {1, 1, 0}},
        {"the right button confirms", {{EntryPart::Withdraw, 1}}, true, 2, {1, 0, 1}},
        {"the prediction answers no click", {{EntryPart::Prediction, 0}, {EntryPart::Prediction, 2}}, false, 3, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRaceEntries();
        const auto h = FreshHorses(3);
        Rows rows;
        rows.Build(plain, 0, {{h[0], 900}, {h[1], 800}, {h[2], 700}}, {h[0], h[1], h[2]});
        ShowHomeScreen(0, -1);
        DialogueRecorder r;
        r.onEntry = [&](RaceEntryPanel&) {
            hl::Script s;
            s.Wait(100);
            if (c.clicks.size() == 3) r.SaveFrameSoon(FramePath("rows"), 1200);
            for (const auto& [part, row] : c.clicks) ClickScript(s, EntryPoint(part, row));
            if (c.rightButton)
                s.MoveTo(400, 300).Wait(30).Press(400, 300, 2).Wait(60).Release(400, 300, 2);
            else
                ClickScript(s, EntryOkPoint());
            hl::Play(s);
        };
        EXPECT_EQ(RunScreen(rows), c.staying);
        EXPECT_EQ(std::vector<uint32_t>(rows.entered, rows.entered + 3), c.entered);
        EXPECT_EQ(r.entryScreens, 1);
        EXPECT_TRUE(r.Saw("出走を予定している馬の一覧です")) << r.All();
        CloseHomeScreenToBackdrop(0, 0);
    }

    // The auto-advance: nothing shown, nothing changed.
    const auto h = FreshHorses(2);
    Rows rows;
    rows.Build(plain, 0, {{h[0], 900}, {h[1], 800}}, {h[0], h[1]});
    rows.entered[0] = rows.entered[1] = 7;
    SetAutoAdvanceWeeks(3);
    DialogueRecorder r;
    EXPECT_EQ(RunScreen(rows), 2);
    EXPECT_EQ(rows.entered[0], 7u);
    EXPECT_EQ(r.entryScreens, 0);
    EXPECT_TRUE(r.texts.empty());
}

// What the secretary says first: the changed jockeys (and then nothing of the places or the
// weights), the places, and the race of the week by its class and plan position with its horse.
TEST_F(EntryScreen, TheSecretaryIntroducesTheWeek)
{
    const uint16_t g1 = FindRaceOfYear([](uint16_t r) { return IsRaceG1(r) != 0; });
    ASSERT_NE(g1, kRaceCodeNone);
    const uint32_t g1Week = GetCurrentWeekIndex();
    const uint16_t graded = FindRaceOfYear([](uint16_t r) { return IsRaceGraded(r) && !IsRaceG1(r); });
    ASSERT_NE(graded, kRaceCodeNone);
    const uint32_t gradedWeek = GetCurrentWeekIndex();
    const uint16_t plain = FindRaceOfYear([](uint16_t r) { return !IsRaceGraded(r); });
    const uint32_t plainWeek = GetCurrentWeekIndex();
    enum Setup { kJockeyChanged, kTie, kG1Winner, kG1, kGraded, kDebut };
    const struct {
        const char* name;
        Setup setup;
        std::vector<const char*> said, notSaid;
    } cases[] = {
        {"the jockeys changed, the places not told", kJockeyChanged, {"騎手が都合で乗れない"}, {"出走枠に入れそうにない"}},
        {"a tie at the cut-off", kTie, {"出走枠に入れそうにない"}, {"騎手が都合で乗れない"}},
        {"a G1 with a G1 winner", kG1Winner, {"ＧⅠ馬の"}, {"の挑戦、楽しみ"}},
        {"a G1", kG1, {"の挑戦、楽しみ"}, {"ＧⅠ馬の"}},
        {"a graded race", kGraded, {"重賞でどこまで"}, {}},
        {"a newcomer", kDebut, {"いよいよデビュー"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRaceEntries();
        const auto h = FreshHorses(3);
        for (uint16_t x : h) SetRaceHorseBestClassOlder(x, 0), SetRaceHorseBestClass3(x, 0);
        Rows rows;
        if (c.setup == kG1Winner || c.setup == kG1) {
            SetWeekIndex(g1Week);
            if (c.setup == kG1Winner) SetRaceHorseBestClassOlder(h[1], 3);
            rows.Build(g1, 0, {{h[0], 900}, {h[1], 800}}, {h[0], h[1]});
        } else if (c.setup == kGraded) {
            SetWeekIndex(gradedWeek);
            rows.Build(graded, 0, {{h[0], 900}}, {h[0]});
        } else {
            SetWeekIndex(plainWeek);
            const uint32_t cap = GetRaceFieldSize(RaceCodeToIndex(plain));
            rows.Build(plain, c.setup == kTie || c.setup == kJockeyChanged ? cap - 1 : 0, {{h[0], 500}, {h[2], 500}}, {h[0]});
            if (c.setup == kDebut) SetRaceHorseLastRace(h[0], kRaceCodeNone);
        }
        if (c.setup == kJockeyChanged) SetManagedHorseJockey(ManagedHorseSlot(h[0]), 5);
        ShowHomeScreen(0, -1);
        DialogueRecorder r;
        r.onEntry = [](RaceEntryPanel&) { ClickAt(EntryOkPoint()); };
        RunScreen(rows);
        for (const char* f : c.said) EXPECT_TRUE(r.Saw(f)) << f << "\n" << r.All();
        for (const char* f : c.notSaid) EXPECT_FALSE(r.Saw(f)) << f << "\n" << r.All();
        // The plans now ask for the rows' jockeys.
        EXPECT_EQ(GetManagedHorseJockey(ManagedHorseSlot(h[0])), rows.run->booked[h[0]]);
        CloseHomeScreenToBackdrop(0, 0);
    }
}

// The focus race: by class, then by its place in the plan's graded lists.
TEST_F(EntryScreen, TheFocusRace)
{
    const uint16_t plain = FindRaceThisWeek(kRaceKindKanto, 16, [](uint16_t r) { return !IsRaceGraded(r); });
    const uint16_t other = FindRaceThisWeek(kRaceKindKansai, 16, [](uint16_t r) { return !IsRaceGraded(r); });
    const auto h = FreshHorses(2);
    Rows rows;
    rows.Build(plain, 0, {{h[0], 900}}, {h[0]});
    rows.Build(other, 0, {{h[1], 900}}, {h[1]});
    RaceEntryPanel panel;
    panel.Bind(rows.count, rows.horses, rows.entered, rows.info, rows.groupStart);
    const uint32_t a = GetRaceClass(RaceCodeToIndex(plain)), b = GetRaceClass(RaceCodeToIndex(other));
    EXPECT_EQ(panel.PickEntryFocusRace(), ClearRaceCodeAge(b > a ? other : plain));
}

// Heavy from 58 kg for a female horse and from 60 kg for the others: the race's base weight set
// until the horse carries the weight of the case.
TEST_F(EntryScreen, HeavyWeights)
{
    const uint16_t code = FindRaceOfYear([](uint16_t r) { return GetRaceWeightRule(r) == kWeightRuleFixed; });
    ASSERT_NE(code, kRaceCodeNone);
    const uint16_t race = RaceCodeToIndex(code);
    uint8_t* record = const_cast<uint8_t*>(GetRaceRecord(race));
    const uint32_t base = GetRaceBaseWeight(race);
    const auto female = FreshHorses(1, [](uint32_t h) { return GetRaceHorseSex(h) == 1; });
    const auto male = FreshHorses(1, [](uint32_t h) { return GetRaceHorseSex(h) == 0; });
    const struct {
        uint16_t horse;
        uint32_t weight;
        bool heavy;
    } cases[] = {{female[0], 58, true}, {female[0], 57, false}, {male[0], 60, true}, {male[0], 59, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        ClearRaceEntries();
        Rows rows;
        rows.Build(code, 0, {{c.horse, 900}}, {c.horse});
        RaceEntryPanel panel;
        panel.Bind(rows.count, rows.horses, rows.entered, rows.info, rows.groupStart);
        bool found = false;
        for (uint32_t kg = 48; kg < 64 && !found; ++kg) {
            StoreField(record, kRaceBaseWeight, kg - 48);
            found = panel.ComputeEntryWeight(0) == c.weight;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(panel.IsEntryWeightHeavy(0), c.heavy);
    }
    StoreField(record, kRaceBaseWeight, base - 48);
}

// The jockey of a row: the trainer refuses a jockey abroad that day, at another course, riding
// another horse of the race; accepts a free one (row, candidate and plan follow); the current
// jockey or a cancelled list changes nothing; abroad no change at all.
TEST_F(EntryScreen, ChangingTheJockey)
{
    const uint16_t plain = FindRaceThisWeek(kRaceKindKanto, 16, [](uint16_t r) { return !IsRaceG1(r); });
    const uint32_t day = GetRaceCodeDayNumber(plain), location = GetRaceCodeLocation(plain);
    uint16_t listed[kJockeyNone + 1];
    const uint32_t count = ListJockeys(1u << 20, listed);
    ASSERT_GE(count, 6u);
    // The list shows them by their readings: the rows clicked are of that order.
    std::stable_sort(listed, listed + count,
                     [](uint16_t a, uint16_t b) { return std::strcmp(GetJockeyReadingKey(a), GetJockeyReadingKey(b)) < 0; });
    const uint16_t abroad = listed[0], elsewhere = listed[1], riding = listed[2], free = listed[3], current = listed[4];
    const auto h = FreshHorses(2);
    const struct {
        const char* name;
        std::vector<std::vector<int>> lists;
        uint16_t result;
        std::vector<const char*> said;
    } cases[] = {
        {"refused three times, then accepted", {{0}, {1}, {2}, {3}}, free,
         {"どの騎手に依頼", "海外で騎乗する予定", "別の競馬場で騎乗する予定", "ほかの馬に騎乗します", "に依頼しておきます"}},
        {"the current jockey", {{4}}, current, {"どの騎手に依頼"}},
        {"cancelled", {{}}, current, {"どの騎手に依頼"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRaceEntries();
        SetJockeyVenue(abroad, day, 4);
        SetJockeyVenue(elsewhere, day, location == 0 ? 1 : 0);
        SetJockeyVenue(riding, day, location);
        SetJockeyVenue(free, day, kVenueUndecided);
        SetJockeyVenue(current, day, location);
        Rows rows;
        rows.Build(plain, 0, {{h[0], 900}, {h[1], 800}}, {h[0]});
        rows.run->booked[h[1]] = riding;
        rows.run->booked[h[0]] = current;
        SetManagedHorseJockey(ManagedHorseSlot(h[0]), current);
        ShowHomeScreen(0, -1);
        DialogueRecorder r;
        r.lists = c.lists;
        r.onScreen = [&](const std::string&, Shown what) {
            if (what == Shown::List && r.shownLists == 1 && c.result == free)
                r.SaveFrameSoon(FramePath("jockey_list"), 1450);
        };
        bool clicked = false;
        r.onEntry = [&](RaceEntryPanel& p) {
            hl::Script s;
            s.Wait(100);
            if (!clicked) {
                clicked = true;
                ClickScript(s, EntryPoint(EntryPart::Jockey, 0));
            } else if (r.shownLists == int(c.lists.size()) && !g_MessageWindow.IsShown()) {
                if (c.result == free) r.SaveFrameSoon(FramePath("jockey_changed"), 400);
                s.Wait(500);
                ClickScript(s, EntryOkPoint());
            }
            (void)p;
            hl::Play(s);
        };
        EXPECT_EQ(RunScreen(rows), 1);
        for (const char* f : c.said) EXPECT_TRUE(r.Saw(f)) << f << "\n" << r.All();
        if (c.result != free) {
            EXPECT_FALSE(r.Saw("に依頼しておきます")) << r.All();
        }
        EXPECT_EQ(rows.run->booked[h[0]], c.result);
        EXPECT_EQ(GetManagedHorseJockey(ManagedHorseSlot(h[0])), c.result);
        CloseHomeScreenToBackdrop(0, 0);
    }
}

// An overseas race: the trainer says the jockey is chosen there; nothing changes.
TEST_F(EntryScreen, NoJockeyChangeAbroad)
{
    uint16_t code = kRaceCodeNone;
    for (uint32_t week = 0; week < 52 && code == kRaceCodeNone; ++week) {
        SetWeekIndex(week);
        code = FindRaceThisWeek(kRaceKindAmerican);
        if (code == kRaceCodeNone) code = FindRaceThisWeek(kRaceKindEuropean);
    }
    ASSERT_NE(code, kRaceCodeNone);
    const auto h = FreshHorses(1);
    Rows rows;
    rows.Build(code, 0, {{h[0], 900}}, {h[0]});
    const uint16_t before = rows.run->booked[h[0]];
    ShowHomeScreen(0, -1);
    DialogueRecorder r;
    bool clicked = false;
    r.onEntry = [&](RaceEntryPanel&) {
        hl::Script s;
        s.Wait(100);
        if (!clicked) {
            clicked = true;
            ClickScript(s, EntryPoint(EntryPart::Jockey, 0));
        } else {
            ClickScript(s, EntryOkPoint());
        }
        hl::Play(s);
    };
    EXPECT_EQ(RunScreen(rows), 1);
    EXPECT_TRUE(r.Saw("騎手は現地で決める")) << r.All();
    EXPECT_EQ(r.shownLists, 0);
    EXPECT_EQ(rows.run->booked[h[0]], before);
}

// More than ten rows bring the scroll bar; the wheel scrolls by the system's lines (a page for
// -1 and for ten or more, nothing for 0), within the rows.
TEST_F(EntryScreen, TheScrollBarAndTheWheel)
{
    const uint16_t plain = FindRaceThisWeek(kRaceKindKanto, 16, [](uint16_t r) { return !IsRaceG1(r); });
    const auto h = FreshHorses(15);
    std::vector<std::pair<uint16_t, uint32_t>> candidates;
    for (size_t i = 0; i < h.size(); ++i) candidates.push_back({h[i], uint32_t(900 - i)});
    Rows rows;
    rows.Build(plain, 0, candidates, h);
    ASSERT_EQ(rows.count, 15u);
    for (uint32_t n : {10u, 11u}) {
        RaceEntryPanel panel;
        panel.Bind(n, rows.horses, rows.entered, rows.info, rows.groupStart);
        panel.Show();
        EXPECT_EQ(panel.scrollBar != nullptr, n == 11) << n;
        panel.Close();
    }
    ShowHomeScreen(0, -1);
    DialogueRecorder r;
    const int32_t savedLines = g_App.scrollLines;
    std::vector<uint32_t> seen;
    r.onEntry = [&](RaceEntryPanel& p) {
        const struct {
            int32_t lines;
            int16_t steps;
        } wheel[] = {{3, -1}, {3, -1}, {3, 1}, {0, -1}, {-1, -1}, {10, 1}, {3, -2}, {10, -1}};
        for (const auto& w : wheel) {
            g_App.scrollLines = w.lines;
            Event e;
            e.type = EventWheel;
            e.x = 400, e.y = 250;
            e.wheelSteps = w.steps;
            p.OnWheel(e);
            seen.push_back(p.firstVisible);
            EXPECT_EQ(p.scrollBar->position, int32_t(p.firstVisible));
        }
        r.SaveFrameSoon(FramePath("scrolled"), 200);
        hl::Script s;
        s.Wait(400);
        // The withdraw column of the first visible row acts on that row.
        ClickScript(s, EntryPoint(EntryPart::Withdraw, 0));
        ClickScript(s, EntryOkPoint());
        hl::Play(s);
    };
    EXPECT_EQ(RunScreen(rows), 14);
    g_App.scrollLines = savedLines;
    EXPECT_EQ(seen, (std::vector<uint32_t>{3, 5, 2, 2, 5, 0, 5, 5}));
    EXPECT_EQ(rows.entered[5], 0u);
}

// A row's buttons and cells: the trainer's comment on an entered row in the draw, the race detail
// and the horse's window, and the trainer of a withdrawn row.
TEST_F(EntryScreen, TheTrainerTheRaceAndTheHorse)
{
    const uint16_t plain = FindRaceThisWeek(kRaceKindKanto, 16, [](uint16_t r) { return !IsRaceG1(r); });
    const uint32_t cap = GetRaceFieldSize(RaceCodeToIndex(plain));
    // Raced before: a debutant's trainer speaks of the debut instead.
    const auto h = FreshHorses(2, [](uint32_t x) { return IsRaceCodeValid(uint16_t(GetRaceHorseLastRace(x))) != 0; });
    Rows rows;
    rows.Build(plain, cap - 1, {{h[0], 500}, {h[1], 500}}, {h[0]});
    ShowHomeScreen(0, -1);
    DialogueRecorder r;
    int stage = 0;
    r.onEntry = [&](RaceEntryPanel&) {
        hl::Script s;
        s.Wait(200);
        switch (stage++) {
        case 0: ClickScript(s, EntryPoint(EntryPart::Trainer, 0)); break;
        case 1: ClickScript(s, EntryPoint(EntryPart::Race, 0)); break;
        case 2: ClickScript(s, EntryPoint(EntryPart::Horse, 0)); break;
        case 3:
            ClickScript(s, EntryPoint(EntryPart::Withdraw, 0));
            ClickScript(s, EntryPoint(EntryPart::Trainer, 0));
            break;
        default: ClickScript(s, EntryOkPoint()); break;
        }
        hl::Play(s);
    };
    r.onScreen = [&](const std::string& text, Shown what) {
        if (what == Shown::Prompt && text.find("抽選しだい") != std::string::npos) r.SaveFrameSoon(FramePath("trainer"));
    };
    // The race's detail opens over the screen, its entries page first; it is closed with the
    // right button.
    std::vector<std::pair<uint16_t, int32_t>> details;
    RaceDetailScreen* lastDetail = nullptr;
    r.rightClickWindows = {kRaceDetailScreenId & 0x0FFF};
    r.onPump = [&] {
        auto* d = answering::TopAs<RaceDetailScreen>();
        if (d && d != lastDetail) {
            details.push_back({d->givenCode, int32_t(d->mode)});
            EXPECT_EQ(g_RaceDetailPage, 0);
        }
        lastDetail = d;
    };
    EXPECT_EQ(RunScreen(rows), 0);
    EXPECT_TRUE(r.SawInOrder({"出走を予定している馬の一覧です", "順調に仕上がっています", "抽選しだい", "ご判断にお任せします",
                               "出走は取りやめるんですね"}))
        << r.All();
    EXPECT_EQ(details, (std::vector<std::pair<uint16_t, int32_t>>{{uint16_t(GetRaceHorseNextRace(h[0])), 2}}));
    EXPECT_EQ(r.raceHorseWindows, (std::vector<uint16_t>{uint16_t(h[0])}));
}
