// The debriefs after a watched race on the generated world: when they run at all, the central
// winner's words and picture, the runner debrief's questions, list, cancel and memo cards, the
// ailing horse, a win and a loss in one race, the remark rows that matter (the jockey's first G1
// in race 751 and elsewhere, the unbeaten horse's number), the reasons' draw and fallbacks, and
// the speed ranks with their ties. Frames go to test-output/debrief/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "framework/formatted_print.h"
#include "game/entry_world.h"
#include "game/preview_world.h"
#include "platform/headless/headless.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_engine.h"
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
        return FindRaceThisWeek(kRaceKindKanto, 10, [](uint16_t race) { return !IsRaceG1(race); });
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
        EXPECT_EQ(r.memoCards.size(), c.cards);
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
    DialogueRecorder r;
    ShowWinnerDebrief(s);
    EXPECT_FALSE(r.Saw("勝った馬の話は済みました")) << r.All();
    ShowRunnerDebrief(s);
    EXPECT_TRUE(r.Saw("勝った馬の話は済みました")) << r.All();
    EXPECT_FALSE(r.Saw("何頭か")) << r.All();
    EXPECT_EQ(r.memoCards, (std::vector<uint32_t>{horses[2]}));
}

TEST_F(Debriefs, TheUnbeatenHorseWinsAgainWithItsStartsAsTheNumber)
{
    SetWeekIndex(14);
    const uint16_t code = FindRaceThisWeek(kRaceKindKanto, 10, [](uint16_t race) {
        return GetRaceGrade(race) <= 1 && !GetRaceTrialTarget(race);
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
    const uint16_t code = FindRaceThisWeek(kRaceKindKanto, 14, [](uint16_t race) { return !IsRaceG1(race); });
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

namespace {

// The races the table's rows are run in.
enum class Kind { Ordinary, Graded, TopGrade, Regional, AbroadGraded, AbroadTop, AbroadFeatured };

// The race of the kind for 8 or more in the first week from 8 on that has one; 0xFFFF when none.
uint16_t RaceOfKind(Kind kind)
{
    if (kind == Kind::AbroadFeatured) {
        uint16_t code = CodeOfRace(153);  // the first race of the featured list abroad
        SetRaceCodeAge(code, 4);
        return code;
    }
    const uint32_t meeting = kind == Kind::Regional ? kRaceKindRegional
                             : kind >= Kind::AbroadGraded ? kRaceKindAmerican
                                                     : kRaceKindKanto;
    // The big races abroad with remarks of their own.
    static const std::set<uint16_t> kFeaturedAbroad = {153, 74,  253, 267, 284, 93,   117,  43,   52,   397, 399,
                                                       2009, 398, 396, 395, 1224, 1214, 1235, 1493, 1237, 1243};
    auto fits = [kind](uint16_t race) {
        if (GetRaceTrialTarget(race) != 0 || kFeaturedAbroad.count(race)) return false;
        switch (kind) {
        case Kind::Ordinary: return !IsRaceGraded(race) && GetRaceGrade(race) <= 1;
        case Kind::Graded:
        case Kind::Regional:  // every regional race is graded
        case Kind::AbroadGraded: return IsRaceGraded(race) && !IsRaceG1(race);
        case Kind::TopGrade:
        case Kind::AbroadTop: return IsRaceG1(race) != 0;
        default: return !IsRaceGraded(race);
        }
    };
    for (uint32_t week = 8; week < 48; ++week) {
        SetWeekIndex(week);
        const uint16_t code = FindRaceThisWeek(meeting, 8, fits);
        if (code != kRaceCodeNone) return code;
    }
    return kRaceCodeNone;
}

// A race of the horse's past: of the kind, at the place, a year ago.
struct Past {
    Kind kind;
    uint32_t place;
};

}  // namespace

// The remarks of the player's runner by the race, its record and its place: the central winner's
// jockey and trainer, the central loser's remark and next step, the winner's advisor, jockey and
// trainer abroad and at the regional tracks, the loser's remark and next step there. A row's
// starts and wins are before the race; its places of 8 runners are placed (within 2) or not, and
// close (the margins up to it a nose each) or not (a length each).
TEST_F(Debriefs, TheRemarksByRaceRecordAndPlace)
{
    const struct {
        const char* name;
        Kind kind;
        uint32_t starts, wins, bestClass;
        std::vector<Past> past;
        uint32_t place;
        bool close;
        std::vector<MessageId> ids;
    } rows[] = {
        // Central winners: jockey, trainer.
        {"debut win", Kind::Ordinary, 0, 0, 0, {}, 0, true, {18040, 18100}},
        {"a first win at the second start", Kind::Ordinary, 1, 0, 0, {}, 0, true, {18041, 18101}},
        {"a second win", Kind::Ordinary, 3, 1, 0, {}, 0, true, {18042, 18102}},
        {"a first graded start won", Kind::Graded, 4, 2, 0, {}, 0, true, {18031, 18093}},
        {"a graded win at the second graded start", Kind::Graded, 5, 2, 0, {{Kind::Graded, 4}}, 0, true, {18032, 18094}},
        {"a second graded win", Kind::Graded, 5, 3, 1, {{Kind::Graded, 0}}, 0, true, {18033, 18095}},
        // Central losers: remark (close / placed / beaten), next step (placed / not).
        {"a head second, a winner before", Kind::Ordinary, 5, 2, 0, {}, 1, true, {16030, 16125}},
        {"placed second, a winner before", Kind::Ordinary, 5, 2, 0, {}, 1, false, {16032, 16125}},
        {"beaten sixth, a winner before", Kind::Ordinary, 5, 2, 0, {}, 5, false, {16034, 16126}},
        {"the first defeat, close", Kind::Ordinary, 4, 4, 0, {}, 1, true, {16024, 16125}},
        {"the first defeat, beaten", Kind::Ordinary, 4, 4, 0, {}, 6, false, {16026, 16126}},
        {"debut, placed", Kind::Ordinary, 0, 0, 0, {}, 2, false, {16028, 16121}},
        {"debut, beaten", Kind::Ordinary, 0, 0, 0, {}, 4, false, {16029, 16122}},
        {"a maiden's third start, close", Kind::Ordinary, 2, 0, 0, {}, 1, true, {16030, 16121}},
        {"graded: the first graded start", Kind::Graded, 6, 3, 0, {}, 4, false, {16034, 16112}},
        {"graded: the second graded start", Kind::Graded, 6, 3, 0, {{Kind::Graded, 5}}, 2, false, {16032, 16113}},
        {"graded: a graded winner", Kind::Graded, 6, 3, 1, {}, 1, true, {16030, 16115}},
        {"top grade: the first G1, close", Kind::TopGrade, 6, 3, 0, {}, 1, true, {16021, 16103}},
        {"top grade: the second G1, placed", Kind::TopGrade, 6, 3, 0, {{Kind::TopGrade, 7}}, 2, false, {16022, 16105}},
        {"top grade: a G1 winner, beaten", Kind::TopGrade, 6, 3, 3, {}, 5, false, {16023, 16108}},
        // Winners abroad and at the regional tracks: advisor, jockey, trainer.
        {"a regional graded race, the first graded win", Kind::Regional, 3, 1, 0, {}, 0, true, {19026, 19056, 19103}},
        {"a regional graded race, a second graded win", Kind::Regional, 5, 2, 1, {{Kind::Graded, 0}}, 0, true, {19028, 19058, 19105}},
        {"a featured race abroad", Kind::AbroadFeatured, 6, 3, 1, {}, 0, true, {19002, 19032, 19079}},
        {"a G1 abroad, the first start abroad", Kind::AbroadTop, 6, 3, 1, {}, 0, true, {19023, 19053, 19100}},
        {"a G1 abroad after a start abroad", Kind::AbroadTop, 6, 3, 1, {{Kind::AbroadGraded, 3}}, 0, true, {19024, 19054, 19101}},
        {"a graded race abroad, the first start abroad", Kind::AbroadGraded, 6, 3, 1, {}, 0, true, {19025, 19055, 19102}},
        {"a graded race abroad, one graded win", Kind::AbroadGraded, 6, 3, 0, {{Kind::AbroadGraded, 3}}, 0, true, {19026, 19056, 19103}},
        {"a graded race abroad, graded wins at home", Kind::AbroadGraded, 6, 3, 1, {{Kind::AbroadGraded, 3}, {Kind::Graded, 0}}, 0, true,
         {19027, 19057, 19104}},
        // Losers abroad and at the regional tracks: remark (close / placed / beaten), next step.
        {"regional: beaten, not a graded winner", Kind::Regional, 5, 2, 0, {}, 5, false, {20014, 20061}},
        {"regional: the first defeat, close, a graded winner", Kind::Regional, 4, 4, 1, {}, 1, true, {20009, 20064}},
        {"regional: placed, a graded winner", Kind::Regional, 5, 2, 1, {}, 2, false, {20013, 20064}},
        {"a G1 abroad, the first start abroad, placed", Kind::AbroadTop, 6, 3, 1, {}, 2, false, {20007, 20054}},
        {"a G1 abroad after a start abroad, close", Kind::AbroadTop, 6, 3, 1, {{Kind::AbroadGraded, 3}}, 1, true, {20006, 20056}},
        {"a graded race abroad, the first start abroad, beaten", Kind::AbroadGraded, 6, 3, 1, {}, 5, false, {20014, 20059}},
        {"a graded race abroad after a start abroad, beaten", Kind::AbroadGraded, 6, 3, 1, {{Kind::AbroadGraded, 3}}, 5, false, {20014, 20063}},
    };
    std::set<uint32_t> used;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ClearRaceEntries();
        std::vector<PastRace> past;
        for (const Past& p : row.past) {
            const uint16_t code = RaceOfKind(p.kind);
            ASSERT_NE(code, kRaceCodeNone);
            past.push_back({uint16_t(code & ~kRaceCodeAgeMask), p.place, 1});
        }
        const uint16_t code = RaceOfKind(row.kind);
        ASSERT_NE(code, kRaceCodeNone);
        // Eight horses not used by an earlier row, the first the player's with the row's record.
        std::vector<uint32_t> horses;
        for (uint16_t h : PickHorses(0, 2899, 8, [&](uint32_t h) {
                 return !used.count(h) && GetRaceHorseAge(h) == 4 && GetRaceHorseOwner(h) < kPlayerOwner && !IsForeignBredDomesticHorse(h);
             }))
            horses.push_back(h);
        ASSERT_EQ(horses.size(), 8u);
        used.insert(horses.begin(), horses.end());
        for (uint32_t h : horses) MakeRaceReady(h);
        const uint32_t mine = horses[0];
        GivePlayerHorse(mine);
        // It rides with a jockey (a horse of the world may have none of its own yet).
        if (GetRaceHorseJockey(mine) >= kJockeyNone) SetRaceHorseJockey(mine, 0);
        SetRaceHorseClass(mine, 6);  // never above its class
        SetRaceHorseLastRace(mine, kRaceCodeNone);
        GiveHistory(mine, past);
        for (uint32_t k = 0; k < 4; ++k) {
            SetRaceHorseTurfFinishes(mine, k, k == 0 ? row.wins : k == 3 ? row.starts - row.wins : 0);
            SetRaceHorseDirtFinishes(mine, k, 0);
        }
        SetRaceHorseBestClass3(mine, 0);
        SetRaceHorseBestClassOlder(mine, row.bestClass);
        SetRaceHorseBestClassAbroad(mine, 0);
        std::rotate(horses.begin(), horses.begin() + 1, horses.begin() + 1 + row.place);
        SettlementContext& s = RunAndSettle(code, horses);
        for (uint32_t p = 1; p <= row.place; ++p) g_RaceOutcome.OutcomeMargins[p] = row.close ? 0 : 5;
        const uint32_t runner = RunnerOf(mine);
        ASSERT_NE(runner, kNoRunner);
        SetJockeyCareerWins(RunnerField::data.JockeyIds[runner], 50);
        SetJockeyG1Wins(RunnerField::data.JockeyIds[runner], 5);
        DebriefSubject subject(s);
        LoadDebriefSubject(subject, runner);
        ASSERT_EQ(subject.Place, row.place);
        ASSERT_EQ(subject.Starts, row.starts + 1);
        std::vector<MessageId> ids;
        const bool central = g_GameRaceDescriptor.IsCentral();
        ASSERT_EQ(central, row.kind <= Kind::TopGrade);
        if (row.place == 0 && central) {
            DebriefRemark j, t;
            ChooseCentralWinnerRemarks(subject, j, t);
            ids = {j.id, t.id};
        } else if (row.place == 0) {
            DebriefRemark a, j, t;
            ChooseOtherWinnerRemarks(subject, a, j, t);
            ids = {a.id, j.id, t.id};
        } else if (central) {
            ids = {ChooseCentralLoserRemark(subject).id, ChooseCentralNextStep(subject).id};
            // The jockey opens with the place; his remark after it does not say it again.
            DialogueRecorder r;
            ShowRunnerDebrief(s);
            char place[16];
            FormatToBuffer(place, "%y着", row.place + 1);
            const std::string all = r.All();
            size_t said = 0;
            for (size_t at = all.find(place); at != std::string::npos; at = all.find(place, at + 1)) ++said;
            EXPECT_EQ(said, 1u) << all;
        } else {
            ids = {ChooseOtherLoserRemark(subject).id, ChooseOtherNextStep(subject).id};
        }
        EXPECT_EQ(ids, row.ids);
    }
}

// The central winner's reasons: every rule that holds, in the table's order; none but the
// distance's when the horse won as it was expected to.
TEST_F(Debriefs, TheCentralWinnersReasonsByHowItRan)
{
    const uint16_t code = RaceOfKind(Kind::Ordinary);
    ASSERT_NE(code, kRaceCodeNone);
    std::vector<uint32_t> horses = Runners(8, 1);
    SettlementContext& s = RunAndSettle(code, horses);
    const uint32_t runner = RunnerOf(horses[0]);
    RaceConditions& c = RaceDescriptor::conditions;
    const uint32_t distance = c.Distance;
    // Its last race this one, or (after a layoff) the same race a year before.
    uint16_t thisRace = code, longAgo = code;
    SetRaceCodeAge(thisRace, GetRaceHorseAge(horses[0]));
    SetRaceCodeAge(longAgo, GetRaceHorseAge(horses[0]) - 1);
    struct Ran {
        uint16_t events = 0;
        uint32_t condition = 80, heavier = 0, temperament = 2, guts = 1, flexibility = 1, style = 0, speedRank = 7, gate = 2;
        uint32_t surface = 0, aptitude = 1, going = 0, build = 2, development = 100;
        int32_t fit = 0;  // 1 the race too long for the horse, -1 too short
        bool layoff = false;
    };
    auto with = [](auto change) {
        Ran r;
        change(r);
        return r;
    };
    const struct {
        const char* name;
        Ran ran;
        std::vector<MessageId> ids;
    } rows[] = {
        {"as expected", Ran{}, {18052}},
        {"held up, slow away, heavier, in top form",
         with([](Ran& r) { r.events = kEventSlowStart | (3u << 12), r.heavier = 9, r.condition = 96; }), {18043, 18044, 18045, 18046, 18052}},
        {"pulled hard, dropped back, still growing",
         with([](Ran& r) { r.events = kEventPullsHard | kEventDropsBack, r.temperament = 1, r.development = 70; }), {18047, 18048, 18049, 18052}},
        {"a race too long", with([](Ran& r) { r.fit = 1; }), {18050}},
        {"a race too short", with([](Ran& r) { r.fit = -1; }), {18051}},
        {"a dirt horse on dirt", with([](Ran& r) { r.surface = 1, r.aptitude = 2; }), {18052, 18053}},
        {"a turf horse on dirt", with([](Ran& r) { r.surface = 1, r.aptitude = 0; }), {18052, 18055}},
        {"a dirt horse on turf", with([](Ran& r) { r.aptitude = 2; }), {18052, 18054}},
        {"heavy turf, a light build", with([](Ran& r) { r.going = 2, r.build = 1; }), {18052, 18056}},
        {"heavy turf, a strong build", with([](Ran& r) { r.going = 3; }), {18052, 18057}},
        {"a supple closer", with([](Ran& r) { r.style = 2, r.flexibility = 2; }), {18052, 18058}},
        {"a gutsy front runner", with([](Ran& r) { r.style = 1, r.guts = 2; }), {18052, 18059}},
        {"the fastest, after a layoff, the best gate", with([](Ran& r) { r.speedRank = 0, r.layoff = true, r.gate = 4; }),
         {18052, 18060, 18061, 18062}},
        {"a good gate", with([](Ran& r) { r.gate = 3; }), {18052, 18063}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const Ran& r = row.ran;
        DebriefSubject subject(s);
        LoadDebriefSubject(subject, runner);
        g_RaceEngine.RunnerEvents[runner] = r.events;
        subject.Condition = r.condition;
        subject.BaseWeight = 480, subject.BodyWeight = 480 + r.heavier;
        subject.Temperament = r.temperament, subject.Guts = r.guts, subject.Flexibility2 = r.flexibility;
        subject.StyleClass = r.style, subject.SpeedRank = r.speedRank, subject.GateClass = r.gate;
        subject.SurfaceAptitude = r.aptitude, subject.BuildGrade = r.build;
        subject.LongestFit = r.fit > 0 ? distance - 100 : distance + 100;
        subject.ShortestFit = r.fit < 0 ? distance + 100 : distance - 100;
        c.TrackSurface = uint8_t(r.surface), c.Going = uint8_t(r.going);
        RunnerField::data.Cards[runner].Development = uint8_t(r.development);
        s.growthReserves[runner] = 1;
        SetRaceHorseLastRace(horses[0], r.layoff ? longAgo : thisRace);
        MessageId ids[kMaxDebriefReasons];
        const uint32_t n = ListCentralWinnerReasons(subject, ids);
        EXPECT_EQ(std::vector<MessageId>(ids, ids + n), row.ids);
    }
}
