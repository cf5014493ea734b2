// The debriefs after a watched race on the generated world: when they run at all, the central
// winner's words and picture, the runner debrief's questions, list, cancel and memo cards, the
// ailing horse, a win and a loss in one race, the remark rows that matter (the jockey's first G1
// in race 751 and elsewhere, the unbeaten horse's number), the reasons' draw and fallbacks, and
// the speed ranks with their ties. Frames go to test-output/debrief/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "game/entry_world.h"
#include "platform/headless/headless.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
#include "race/race_entries.h"
#include "race/race_outcome.h"
#include "race/race_settlement.h"
#include "race_view/race_debriefs.h"
#include "ui/message_ids.h"
#include "ui/screen_base.h"

namespace hl = plat::headless;

namespace {

std::string FramePath(const std::string& name)
{
    const std::string folder = std::string(FURLONGA_TEST_OUTPUT_DIR) + "/debrief";
    std::filesystem::create_directories(folder);
    return folder + "/" + name + ".png";
}

class Debriefs : public GameWorldTest {
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        SetAutoAdvanceWeeks(0);
        ClearRaceEntries();
        SetPlayerFormOfAddress("オーナー");
    }
    void TearDown() override
    {
        CloseAdvisorMessage(1);
        context_.reset();
        GameWorldTest::TearDown();
    }

    static std::vector<uint32_t> Runners(uint32_t n, uint32_t players, uint32_t age = 4) { return ReadyRunners(n, players, age); }
    // The race set up on its day with horses[i] finishing at place i (margins of a length), its
    // results settled; the debriefs are left to the test.
    SettlementContext& RunAndSettle(uint16_t code, const std::vector<uint32_t>& horses, int watched = 1)
    {
        EXPECT_EQ(EnterAndSetUpRace(code, horses, watched), 1);
        RaceOutcome& o = g_RaceOutcome;
        o = RaceOutcome{};
        for (uint32_t place = 0; place < horses.size(); ++place) {
            const uint32_t runner = RunnerOf(horses[place]);
            o.OutcomeOrder[place] = uint8_t(runner);
            o.OutcomePlaces[runner] = uint8_t(place);
            o.OutcomeTimes[place] = 1500 + 2 * place;
            o.OutcomeMargins[place] = place ? 5 : 0;
        }
        for (uint16_t& e : g_RaceEngine.RunnerEvents) e = 0;
        for (uint8_t& g : g_RaceEngine.PositionGroups) g = 0;
        context_.emplace(g_GameRaceDescriptor, g_GameRunnerField, g_RaceOutcome);
        SettleRaceResults(*context_);
        return *context_;
    }
    static uint32_t RunnerOf(uint32_t horse)
    {
        for (uint32_t r = 0; r < RunnerField::data.RunnerCount; ++r)
            if (g_GameRunnerField.HorseIds[r] == horse) return r;
        return kNoRunner;
    }
    // A race of the week's Kanto meeting for 10 that is not a G1.
    static uint16_t OrdinaryRace(uint32_t week)
    {
        SetWeekIndex(week);
        return FindRaceThisWeek(kRaceKindKanto, 10, [](uint16_t r) { return !IsRaceG1(RaceCodeToIndex(r)); });
    }
    static std::vector<int64_t> MemoCards()
    {
        std::vector<int64_t> out;
        for (const StandInCall& c : StandInCalls())
            if (c.name == "EditOwnHorseMemoCard") out.push_back(c.argument);
        return out;
    }
    // A central G1 of the featured list with its code for horses of age 4.
    static uint16_t Classic(uint32_t race)
    {
        uint16_t code = CodeOfRace(race);
        SetRaceCodeAge(code, 4);
        return code;
    }

    std::optional<SettlementContext> context_;
};

}  // namespace

TEST_F(Debriefs, NothingRunsUnlessWatchedWithMoreThanFourRunnersAtTheFollowedTrackAndThePlayersWinner)
{
    const struct {
        const char* name;
        uint32_t runners;
        int watched;
        bool otherTrack;
        bool playerWins;
        bool talks;
    } cases[] = {
        {"talks", 8, 1, false, true, true},          {"four_runners", 4, 1, false, true, false},
        {"unwatched", 8, 0, false, true, false},     {"another_track", 8, 1, true, true, false},
        {"winner_not_the_players", 8, 1, false, false, false},
    };
    uint32_t week = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRaceEntries();
        const uint16_t code = OrdinaryRace(week++);
        ASSERT_NE(code, kRaceCodeNone);
        std::vector<uint32_t> horses = Runners(c.runners, 1);
        if (!c.playerWins) std::swap(horses[0], horses[1]);
        SettlementContext& s = RunAndSettle(code, horses, c.watched);
        if (c.otherTrack) g_GameRaceDescriptor.racecourse = uint8_t((RaceDescriptor::conditions.Track + 1) % kTrackCount);
        StandInCalls().clear();
        DialogueRecorder r;
        ShowWinnerDebrief(s);
        EXPECT_EQ(!r.texts.empty(), c.talks) << r.All();
        // The runner debrief keeps to the same entry (the player's runner was beaten or won).
        if (!c.talks && c.playerWins) {
            ShowRunnerDebrief(s);
            EXPECT_TRUE(r.texts.empty()) << r.All();
        }
        EXPECT_EQ(GetAdvisorMessageState(), 2);
    }
}

TEST_F(Debriefs, ACentralTopGradeWinGivesTheJockeyAndTheTrainerThenThePicture)
{
    // The jockey's first G1 wins come first: 18006 in race 751, 18007 elsewhere; a jockey with
    // G1 wins speaks the featured race's remark.
    const struct {
        const char* name;
        uint32_t race;
        uint32_t jockeyG1Wins;
        MessageId jockey;
    } cases[] = {
        {"derby_first_g1", 751, 0, msg::kWinJockeyFirstG1Derby},
        {"guineas_first_g1", 654, 1, msg::kWinJockeyFirstG1},
        {"guineas_featured", 654, 5, msg::kWinJockeyBigRace654},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRaceEntries();
        const uint16_t code = Classic(c.race);
        ASSERT_NE(code, kRaceCodeNone);
        const std::vector<uint32_t> horses = Runners(10, 1);
        // The winner rides with a jockey (a horse of the world may have none of its own yet).
        if (GetRaceHorseJockey(horses[0]) >= kJockeyNone) SetRaceHorseJockey(horses[0], 0);
        SettlementContext& s = RunAndSettle(code, horses);
        const uint32_t jockey = RunnerField::data.JockeyIds[RunnerOf(horses[0])];
        SetJockeyG1Wins(jockey, c.jockeyG1Wins);
        DebriefSubject subject(s);
        LoadDebriefSubject(subject, RunnerOf(horses[0]));
        DebriefRemark j, t;
        ChooseCentralWinnerRemarks(subject, j, t);
        EXPECT_EQ(j.id, c.jockey);
        EXPECT_EQ(t.id, c.race == 751 ? msg::kWinTrainerBigRace751 : msg::kWinTrainerBigRace654);

        StandInCalls().clear();
        DialogueRecorder r;
        int prompts = 0;
        r.onScreen = [&](const std::string&, Shown what) {
            if (what != Shown::Prompt) return;
            ++prompts;
            if (prompts == 1) r.SaveFrameSoon(FramePath(std::string("win_jockey_") + c.name));
        };
        ShowWinnerDebrief(s);
        // Remark, reason, trainer's remark, record remark, then the picture's click.
        EXPECT_EQ(prompts, 5) << r.All();
        EXPECT_TRUE(r.Saw(c.race == 751 ? "ダービー" : "皐月賞")) << r.All();
        EXPECT_TRUE(r.Saw("しっかり休ませます")) << r.All();  // no record fell
        hl::WriteFrontBufferPng(FramePath(std::string("win_picture_") + c.name));
        EXPECT_EQ(GetAdvisorMessageState(), 2);
    }
}

TEST_F(Debriefs, TheRunnerDebriefsQuestionsListCancelAndCards)
{
    const struct {
        const char* name;
        uint32_t players;   // the player's runners, placed 2nd, 3rd, ...
        std::vector<int> answers, popups;
        bool ailing;
        std::vector<const char*> said, notSaid;
        size_t cards;
        int shownPopups;
    } cases[] = {
        {"no_to_the_question", 1, {0}, {}, false, {"騎手から話を聞いておきますか"}, {"お疲れさまです"}, 0, 0},
        {"one_runner_no_list", 1, {1}, {}, false, {"お疲れさまです"}, {"何頭か"}, 1, 0},
        {"list_cancelled", 3, {1}, {-1}, false, {"何頭か", "また今度に"}, {"お疲れさまです"}, 0, 1},
        {"no_to_the_next", 2, {1, 0}, {1}, false, {"何頭か", "ほかの馬の話も"}, {}, 1, 1},
        {"both_runners", 2, {1, 1}, {0}, false, {"ほかの馬の話も"}, {}, 2, 1},
        {"ailing", 1, {1}, {}, true, {"具合が悪く"}, {"お疲れさまです"}, 0, 0},
    };
    uint32_t week = 8;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRaceEntries();
        const uint16_t code = OrdinaryRace(week++);
        ASSERT_NE(code, kRaceCodeNone);
        std::vector<uint32_t> horses = Runners(8, c.players);
        // Someone else wins; the player's runners follow.
        std::rotate(horses.begin(), horses.begin() + c.players, horses.begin() + c.players + 1);
        SettlementContext& s = RunAndSettle(code, horses);
        if (c.ailing) {
            SetRaceHorseAilment(horses[1], 3);
            SetRaceHorseRestWeeks(horses[1], 4);
        }
        StandInCalls().clear();
        DialogueRecorder r;
        r.answers = c.answers;
        r.popups = c.popups;
        r.onScreen = [&](const std::string&, Shown what) {
            if (what == Shown::Popup) r.SaveFrameSoon(FramePath(std::string("runner_list_") + c.name), 600);
            if (what == Shown::Prompt && r.prompts == 2) r.SaveFrameSoon(FramePath(std::string("runner_") + c.name));
        };
        ShowWinnerDebrief(s);
        EXPECT_TRUE(r.texts.empty()) << r.All();
        ShowRunnerDebrief(s);
        for (const char* f : c.said) EXPECT_TRUE(r.Saw(f)) << f << "\n" << r.All();
        for (const char* f : c.notSaid) EXPECT_FALSE(r.Saw(f)) << f << "\n" << r.All();
        EXPECT_EQ(MemoCards().size(), c.cards);
        EXPECT_EQ(r.shownPopups, c.shownPopups);
        EXPECT_EQ(GetAdvisorMessageState(), 2);
    }
}

TEST_F(Debriefs, AWinAndALossInOneRaceDebriefTheWinnerThenOnlyTheOther)
{
    const uint16_t code = OrdinaryRace(12);
    ASSERT_NE(code, kRaceCodeNone);
    std::vector<uint32_t> horses = Runners(8, 2);
    std::swap(horses[1], horses[2]);  // the player's second runner third
    SettlementContext& s = RunAndSettle(code, horses);
    StandInCalls().clear();
    DialogueRecorder r;
    ShowWinnerDebrief(s);
    EXPECT_FALSE(r.Saw("勝った馬の話は済みました")) << r.All();
    ShowRunnerDebrief(s);
    EXPECT_TRUE(r.Saw("勝った馬の話は済みました")) << r.All();
    EXPECT_FALSE(r.Saw("何頭か")) << r.All();
    EXPECT_EQ(MemoCards(), (std::vector<int64_t>{int64_t(horses[2])}));
}

TEST_F(Debriefs, TheUnbeatenHorseWinsAgainWithItsStartsAsTheNumber)
{
    SetWeekIndex(14);
    const uint16_t code = FindRaceThisWeek(kRaceKindKanto, 10, [](uint16_t r) {
        const uint32_t id = RaceCodeToIndex(r);
        return GetRaceGrade(id) <= 1 && !GetRaceTrialTarget(id);
    });
    ASSERT_NE(code, kRaceCodeNone);
    std::vector<uint32_t> horses = Runners(8, 1);
    // Three wins in three starts before this race.
    for (uint32_t k = 0; k < 4; ++k) {
        SetRaceHorseTurfFinishes(horses[0], k, k == 0 ? 3 : 0);
        SetRaceHorseDirtFinishes(horses[0], k, 0);
    }
    ASSERT_EQ(GetRaceHorseStartCount(horses[0]), 3u);
    SettlementContext& s = RunAndSettle(code, horses);
    DebriefSubject subject(s);
    LoadDebriefSubject(subject, RunnerOf(horses[0]));
    EXPECT_EQ(subject.Starts, 4u);
    DebriefRemark j, t;
    ChooseCentralWinnerRemarks(subject, j, t);
    EXPECT_EQ(j.id, msg::kWinJockeyStreak);
    EXPECT_EQ(t.id, msg::kWinTrainerStreak);
    EXPECT_EQ(j.number0, 4u);
}

TEST_F(Debriefs, NearnessPlaceLimitReasonsAndTheirFallbacks)
{
    SetWeekIndex(16);
    const uint16_t code = FindRaceThisWeek(kRaceKindKanto, 14, [](uint16_t r) { return !IsRaceG1(RaceCodeToIndex(r)); });
    ASSERT_NE(code, kRaceCodeNone);
    std::vector<uint32_t> horses = Runners(14, 0);
    SettlementContext& s = RunAndSettle(code, horses, 0);
    // Margins 0 (a nose) and 1 keep the next two close; 14 runners place three (limit 14 / 7 + 1).
    g_RaceOutcome.OutcomeMargins[1] = 0;
    g_RaceOutcome.OutcomeMargins[2] = 1;
    g_RaceOutcome.OutcomeMargins[3] = 2;
    const struct {
        uint32_t place;
        bool close;
    } rows[] = {{0, true}, {1, true}, {2, true}, {3, false}, {5, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.place);
        DebriefSubject subject(s);
        LoadDebriefSubject(subject, g_RaceOutcome.OutcomeOrder[row.place]);
        EXPECT_EQ(subject.PlaceLimit, 3u);
        EXPECT_EQ(subject.Close, row.close);
        EXPECT_EQ(subject.Good, row.place <= 3);
        // The loser's remark by nearness: close, placed, beaten.
        if (row.place > 0) {
            const MessageId id = ChooseCentralLoserRemark(subject).id;
            EXPECT_TRUE(id == (subject.Close ? msg::kLoserOther : subject.Good ? msg::kLoserOtherGood : msg::kLoserOtherBeaten) ||
                        id >= msg::kLoserFirstDefeat)
                << id;
        }
    }
    // The draw takes one of the reasons by RandomBelow; none gives the fallback.
    const MessageId none = msg::kLoserNoReason;
    EXPECT_EQ(DrawDebriefReason(nullptr, 0, none), none);
    EXPECT_EQ(DrawDebriefReason(nullptr, 0, msg::kWinReasonNone), 18064u);
    EXPECT_EQ(DrawDebriefReason(nullptr, 0, msg::kAbroadReasonNone), 19076u);
    EXPECT_EQ(DrawDebriefReason(nullptr, 0, msg::kAwayReasonNone + 1), 20049u);
    const MessageId two[2] = {1, 2};
    for (int k = 0; k < 20; ++k) EXPECT_TRUE(DrawDebriefReason(two, 2, none) <= 2);
    // A slow start held up four times: both in order, the placed forms.
    DebriefSubject subject(s);
    const uint32_t runner = g_RaceOutcome.OutcomeOrder[1];
    g_RaceEngine.RunnerEvents[runner] = kEventSlowStart | (4u << 12);
    LoadDebriefSubject(subject, runner);
    MessageId reasons[kMaxDebriefReasons];
    const uint32_t n = ListCentralLoserReasons(subject, reasons);
    ASSERT_GE(n, 2u);
    EXPECT_EQ(reasons[0], msg::kLoserHeldUp);
    EXPECT_EQ(reasons[1], msg::kLoserSlowStart);
    // Beaten far: the other forms.
    const uint32_t far = g_RaceOutcome.OutcomeOrder[6];
    g_RaceEngine.RunnerEvents[far] = kEventSlowStart;
    LoadDebriefSubject(subject, far);
    ASSERT_GE(ListCentralLoserReasons(subject, reasons), 1u);
    EXPECT_EQ(reasons[0], msg::kLoserSlowStart + 1);
}

TEST_F(Debriefs, SpeedRanksAreStableAndEighteenWhenAbsent)
{
    SetWeekIndex(18);
    const uint16_t code = FindRaceThisWeek(kRaceKindKanto, 8);
    ASSERT_NE(code, kRaceCodeNone);
    std::vector<uint32_t> horses = Runners(6, 0);
    RunAndSettle(code, horses, 0);
    // Speeds 50, 70, 70, 30, 70, 10 by runner: 1, 2, 4 tie for the lead in runner order.
    const uint32_t speeds[6] = {50, 70, 70, 30, 70, 10};
    for (uint32_t r = 0; r < 6; ++r) SetRaceHorseSpeed(g_GameRunnerField.HorseIds[r], speeds[r]);
    const uint32_t ranks[6] = {3, 0, 1, 4, 2, 5};
    for (uint32_t r = 0; r < 6; ++r) EXPECT_EQ(GetSpeedRank(g_GameRunnerField, r), ranks[r]) << r;
    uint32_t average = 0;
    EXPECT_EQ(GetSpeedRank(g_GameRunnerField, 17, &average), 18u);
    EXPECT_EQ(average, (50u + 70 + 70 + 30 + 70 + 10) / 6);
}
