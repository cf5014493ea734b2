// The talks about horses: where each talk goes by the talk context and the horse, the remark
// ladders, the weekly topics' rotation, the indexes and the topics' subject value; and the talk
// command of the information windows played on the new game's world (frames written under
// test-output/breeding/).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "breeding/horse_talks.h"
#include "breeding/sales.h"
#include "database/abilities.h"
#include "database/broodmares.h"
#include "database/game_state.h"
#include "database/stallions.h"
#include "events/new_game.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/info_windows.h"
#include "screens/info/stallion_window.h"
#include "support/dialogue_recorder.h"
#include "ui/message_ids.h"
#include "ui/person_ids.h"

namespace {

// Gives the path for a saved frame and makes sure that its folder exists, so it can be called from
// inside a screen callback.
std::string TalkFrame(const std::string& name)
{
    const std::string dir = FURLONGA_TEST_OUTPUT_DIR "/breeding";
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

// Picks the routing function under test. A stallion abroad is a kind of its own because the
// stallion's routing takes that as a flag.
enum class Kind { Stallion, StallionAbroad, Mare, Foal, RaceHorse };

// Month, ownership and being in foal are used for mares only; the other kinds leave them at their
// defaults. The message counts only where the route is a remark, since a hand-over leaves the
// words to another talk.
struct DispatchCase {
    uint32_t context;
    Kind kind;
    uint32_t month = 0;
    bool owned = false, inFoal = false;
    TalkRoute route;
    uint32_t message = 0;
};

// Passes on just the facts that each routing function takes, so one table can cover four functions
// with different parameters.
TalkTurn Route(const DispatchCase& c)
{
    switch (c.kind) {
        case Kind::Stallion: return RouteStallionTalk(c.context, false);
        case Kind::StallionAbroad: return RouteStallionTalk(c.context, true);
        case Kind::Mare: return RouteBroodmareTalk(c.context, c.month, c.owned, c.inFoal);
        case Kind::Foal: return RouteYoungHorseTalk(c.context);
        default: return RouteRaceHorseTalk(c.context);
    }
}

}  // namespace

// Each (context, kind, situation) to its remark or its hand-over.
TEST(HorseTalkRules, Dispatch)
{
    using R = TalkRoute;
    // For a mare in an ordinary week (context 0) month, ownership and being in foal count
    // together: March (2) gives the owner's choice and July (6) the mating, but only for the
    // player's own mare in foal. If one of the three is missing, the talk falls back to the remark
    // on her value. A context can also mean different things by kind: 10 is the sale for a mare
    // but an ordinary weekly topic for a foal.
    const DispatchCase cases[] = {
        {2, Kind::Stallion, 0, false, false, R::StallionBreeding},
        {3, Kind::StallionAbroad, 0, false, false, R::Remark, msg::kTalkStallionFeeList},
        {5, Kind::Stallion, 0, false, false, R::StallionFame},
        {6, Kind::Stallion, 0, false, false, R::StallionStud},
        {0, Kind::StallionAbroad, 0, false, false, R::Remark, msg::kTalkStallionAbroad},
        {8, Kind::Stallion, 0, false, false, R::Remark, msg::kTalkStallionIndexes},
        {2, Kind::Mare, 2, true, true, R::BroodmareBreeding},
        {5, Kind::Mare, 0, false, false, R::MareCondition},
        {6, Kind::Mare, 0, false, false, R::MareCareer},
        {10, Kind::Mare, 2, true, true, R::SaleMare},
        {0, Kind::Mare, 2, true, true, R::OwnerChoice},
        {0, Kind::Mare, 6, true, true, R::OwnerMating},
        {0, Kind::Mare, 2, false, true, R::Remark, msg::kTalkMareValue},
        {0, Kind::Mare, 6, true, false, R::Remark, msg::kTalkMareValue},
        {0, Kind::Mare, 3, true, true, R::Remark, msg::kTalkMareValue},
        {8, Kind::Foal, 0, false, false, R::SaleYoungHorse},
        {9, Kind::Foal, 0, false, false, R::TrainingSaleLot},
        {4, Kind::Foal, 0, false, false, R::FoalRating},
        {0, Kind::Foal, 0, false, false, R::WeeklyFoalTopic},
        {10, Kind::Foal, 0, false, false, R::WeeklyFoalTopic},
        {1, Kind::RaceHorse, 0, false, false, R::TrainerReview},
        {2, Kind::RaceHorse, 0, false, false, R::StudRetirement},
        {7, Kind::RaceHorse, 0, false, false, R::DayTopic},
        {0, Kind::RaceHorse, 0, false, false, R::DayTopic},
    };
    for (const DispatchCase& c : cases) {
        const TalkTurn turn = Route(c);
        // The scoped enums are cast to int so that they can be written into the failure text.
        EXPECT_EQ(int(turn.route), int(c.route)) << c.context << " " << int(c.kind) << " " << c.month;
        if (c.route == R::Remark) {
            EXPECT_EQ(turn.message, c.message) << c.context << " " << int(c.kind);
        }
    }
}

// The manager's rating of the player's young horse at the year change, then the rest of its
// ladder.
TEST(HorseTalkRules, FoalRatingLadder)
{
    struct Case {
        FoalRatingFacts f;
        uint32_t remark;
    };
    // The defaults are chosen to trigger none of the rungs on reputation, health, growth or
    // weakness, so a case names only the facts it is about and otherwise falls through to where
    // the horse was bred.
    const auto facts = [](uint32_t rating, uint32_t reputation = 0, uint32_t health2 = 1, uint32_t growth = 40,
                          uint32_t w1 = 0, uint32_t w2 = 0, bool here = false) {
        FoalRatingFacts f;
        f.rating = rating, f.reputation = reputation, f.health2 = health2, f.growth = growth;
        f.weakness1 = w1, f.weakness2 = w2, f.bredHere = here;
        return f;
    };
    // The first rung that fits wins. The bands of the rating go first: 800 and 799 fall on
    // different sides, and a rating of 0 is answered before a reputation of 99 is looked at. The
    // later cases use a rating from 1 to 199, which no band takes. The second weakness is asked
    // before the first, so (2, 1) speaks of the second, and a value of 2 gives the heavy form.
    const Case cases[] = {
        {facts(800, 99), msg::kTalkFoalRating800},  {facts(799), msg::kTalkFoalRating600},
        {facts(600), msg::kTalkFoalRating600},      {facts(400), msg::kTalkFoalRating400},
        {facts(200), msg::kTalkFoalRating200},      {facts(0, 99), msg::kTalkFoalRating0},
        {facts(199, 80), msg::kTalkFoalFamous},     {facts(1, 79, 2, 50), msg::kTalkFoalSoundGrowing},
        {facts(1, 0, 2, 49), msg::kTalkFoalBredElsewhere},
        {facts(1, 0, 0, 30), msg::kTalkFoalFragileDone}, {facts(1, 0, 0, 31, 2, 1), msg::kTalkFoalWeakness2},
        {facts(1, 0, 1, 40, 1, 2), msg::kTalkFoalWeakness2Heavy}, {facts(1, 0, 1, 40, 2), msg::kTalkFoalWeakness1Heavy},
        {facts(1, 0, 1, 40, 1), msg::kTalkFoalWeakness1}, {facts(1, 0, 1, 40, 0, 0, true), msg::kTalkFoalBredHere},
    };
    for (const Case& c : cases) EXPECT_EQ(FoalRatingRemark(c.f), c.remark) << c.f.rating << " " << c.f.reputation;
}

// The young horse's weekly topic by age and month, turning with the week index.
TEST(HorseTalkRules, WeeklyFoalTopics)
{
    struct Case {
        uint32_t age, month, week;
        bool best;
        uint32_t topic;
    };
    // For a horse of 2 the topic turns with the week. From September (8) on the cases follow the
    // remainder by 7: 35 gives 0, 36 gives 1, 48 gives 6 and 42 gives 0 again. In the earlier
    // months they fit a remainder by 6: 30 gives 0, 16 gives 4 and 17 gives 5. That last topic
    // needs the best flag; without it weeks 17 and 23 fall back to the ready topic.
    const Case cases[] = {
        {1, 3, 14, true, msg::kFoalTopicNewborn},   {1, 9, 40, true, msg::kFoalTopicWeaning},
        {1, 5, 22, true, msg::kFoalTopicYearling},  {3, 0, 1, true, msg::kFoalTopicReady},
        {2, 8, 35, true, msg::kFoalTopicAutumn0},   {2, 8, 36, true, msg::kFoalTopicAutumn1},
        {2, 11, 48, true, msg::kFoalTopicAutumn6},  {2, 9, 42, true, msg::kFoalTopicAutumn0},
        {2, 7, 30, true, msg::kFoalTopicSpring0},   {2, 7, 31, true, msg::kFoalTopicSibling},
        {2, 0, 2, true, msg::kFoalTopicSpring2},    {2, 0, 3, true, msg::kFoalTopicSiblingRecord},
        {2, 4, 16, true, msg::kFoalTopicOwner},     {2, 4, 17, true, msg::kFoalTopicSiblingHope},
        {2, 4, 17, false, msg::kFoalTopicReady},    {2, 4, 23, false, msg::kFoalTopicReady},
    };
    for (const Case& c : cases) EXPECT_EQ(WeeklyFoalTopic(c.age, c.month, c.week, c.best), c.topic) << c.age << " " << c.month << " " << c.week;
}

// The day's topic: abroad first, then a started horse by its place, an unstarted one by its age,
// and resting last; the stable's and the debut's topics turn with the week index mod 8.
TEST(HorseTalkRules, DayTopicOrder)
{
    struct Case {
        const char* what;
        DayTopicFacts f;
        uint32_t topic;
    };
    // Place 0 is the stable, 1 the pasture and 2 abroad. Age 5 in July is too old for the topics
    // of a horse before its debut, so the cases about those set their own age.
    const auto facts = [](uint32_t place, bool started, uint32_t week = 0) {
        DayTopicFacts f;
        f.place = place, f.started = started, f.weekIndex = week, f.age = 5, f.month = 6;
        return f;
    };
    std::vector<Case> cases;
    DayTopicFacts f = facts(0, true);
    // Several facts are set at once on purpose: the race this week would have a topic of its own,
    // and the journey has to win over it. The cases below do the same with resting and with two
    // races. Each one starts again from facts(), so no flag carries over.
    f.travelling = true, f.overseasNext = true, f.raceThisWeek = true;
    cases.push_back({"on the way out for a race abroad", f, msg::kDayTravelAbroad});
    f = facts(2, true), f.overseasNext = true, f.resting = true;
    cases.push_back({"abroad for a race there", f, msg::kDayAbroadNextRace});
    f = facts(2, true), f.domesticNext = true;
    cases.push_back({"abroad with a race at home", f, msg::kDayComingHome});
    f = facts(0, true), f.travelling = true, f.travellingHome = true;
    cases.push_back({"on the way home", f, msg::kDayComingHome});
    f = facts(0, true), f.raceThisWeek = true, f.raceLastWeek = true;
    cases.push_back({"a race this week", f, msg::kDayRaceThisWeek});
    f = facts(0, true), f.raceLastWeek = true, f.raceInTwoWeeks = true;
    cases.push_back({"a race last week", f, msg::kDayRaceLastWeek});
    f = facts(0, true), f.raceInTwoWeeks = true;
    cases.push_back({"a race in two weeks", f, msg::kDayRaceInTwoWeeks});
    const uint32_t stable[8] = {msg::kDayStable0, msg::kDayStable1, msg::kDayStable2, msg::kDayStable3,
                                msg::kDayStable4, msg::kDayStable5, msg::kDayStable6, msg::kDayStable7};
    // The weeks wrap at 8: 8 gives topic 0 again, 13 gives 5 and 51 gives 3.
    for (uint32_t w : {0u, 1u, 7u, 8u, 13u, 51u}) cases.push_back({"the stable's week", facts(0, true, w), stable[w % 8]});
    cases.push_back({"abroad, started", facts(2, true), msg::kDayQuietWeek});
    f = facts(1, true), f.resting = true;
    cases.push_back({"resting", f, msg::kDayResting});
    cases.push_back({"at pasture", facts(1, true), msg::kDayPasture});
    // Week 9 gives remainder 1, which picks the second of the pasture topics before the debut;
    // week 10 in the next case picks the third.
    f = facts(1, false, 9), f.age = 3;
    cases.push_back({"unstarted at pasture, 3", f, msg::kDayUnracedPasture1});
    // A horse of 4 still counts as waiting for its debut in March (2). In April (3) it no longer
    // does, and the next case gets the resting topic instead.
    f = facts(1, false, 10), f.age = 4, f.month = 2;
    cases.push_back({"unstarted at pasture, 4 in March", f, msg::kDayUnracedPasture2});
    f = facts(1, false), f.age = 4, f.month = 3, f.resting = true;
    cases.push_back({"unstarted at pasture, 4 in April, resting", f, msg::kDayResting});
    // Once it has been in the stable, a horse at pasture gets the ordinary pasture topic, even
    // unstarted at 3.
    f = facts(1, false), f.age = 3, f.enteredStable = true;
    cases.push_back({"at pasture after the stable", f, msg::kDayPasture});
    f = facts(0, false, 15), f.age = 3;
    cases.push_back({"unstarted in the stable", f, msg::kDayUnracedStable7});
    f = facts(0, false, 15), f.age = 4, f.month = 5;
    cases.push_back({"unstarted in the stable, older", f, msg::kDayQuietWeek});
    cases.push_back({"unstarted abroad", facts(2, false), msg::kDayQuietWeek});
    for (const Case& c : cases) EXPECT_EQ(DayTopic(c.f), c.topic) << c.what << " " << c.f.weekIndex;
}

// The cases fit the first number plus 10 minus a tenth of the second, rounded down: for (7, 59)
// that is 7 + 10 - 5 = 12, and for (0, 99) it is 0 + 10 - 9 = 1. From 100 on nothing is added, so
// 255 leaves the 7 as it is and does not pull it down.
TEST(HorseTalkRules, DayTopicValue)
{
    EXPECT_EQ(DayTopicValue(7, 255), 7u);
    EXPECT_EQ(DayTopicValue(7, 0), 17u);
    EXPECT_EQ(DayTopicValue(7, 59), 12u);
    EXPECT_EQ(DayTopicValue(0, 99), 1u);
    EXPECT_EQ(DayTopicValue(3, 100), 3u);
}

// The trainer's review of a horse the player may retire, and the manager's word on a horse to
// the stud.
TEST(HorseTalkRules, RetirementRemarks)
{
    // Trainer level, speed and class are fixed at values that count as fast; the slow horse below
    // changes only the speed, to 74.
    const auto horse = [](uint32_t age, bool started, bool graded, bool g1, uint32_t growth, uint32_t dev) {
        RaceHorseFacts f;
        f.age = age, f.started = started, f.gradedWinner = graded, f.g1Winner = g1;
        f.growth = growth, f.development = dev, f.trainerLevel = 5, f.speed = 80, f.horseClass = 5;
        return f;
    };
    struct Case {
        RaceHorseFacts f;
        uint32_t remark;
    };
    RaceHorseFacts g1Year = horse(5, true, true, true, 40, 90);
    g1Year.g1ThisYear = true;
    RaceHorseFacts slow = horse(5, true, false, false, 40, 50);
    slow.speed = 74;
    RaceHorseFacts filly = horse(8, true, true, false, 40, 50);
    filly.filly = true;
    // Age goes first: the horses of 8 get the remarks for old horses although their growth of 0
    // would also count as done. For the horses of 5 a growth of 14 is done and 15 is not, and from
    // there a development of 80 is ripe while 79 is still growing.
    const Case reviews[] = {
        {horse(8, false, false, false, 0, 0), msg::kReviewOldUnraced}, {filly, msg::kReviewOldGradedFilly},
        {horse(8, true, true, true, 0, 0), msg::kReviewOldG1},          {horse(5, true, true, false, 14, 0), msg::kReviewDoneGraded},
        {horse(5, false, false, false, 14, 0), msg::kReviewDoneUnraced}, {horse(5, true, false, false, 14, 0), msg::kReviewDoneFast},
        {horse(5, true, false, false, 15, 80), msg::kReviewRipeFast},    {g1Year, msg::kReviewRipeG1Year},
        {horse(5, true, true, false, 40, 79), msg::kReviewGrowGraded},   {slow, msg::kReviewGrow},
    };
    for (const Case& c : reviews) EXPECT_EQ(TrainerReviewRemark(c.f), c.remark) << c.f.age << " " << c.f.growth;

    const auto stud = [](bool filly, uint32_t speed, uint32_t cls, uint32_t g1Wins, bool graded, uint32_t share) {
        RaceHorseFacts f;
        f.toStud = true, f.filly = filly, f.speed = speed, f.horseClass = cls, f.g1Wins = g1Wins;
        f.gradedWinner = graded, f.lineShare = share;
        return f;
    };
    // Two G1 wins would earn a colt the G1 remark, but the horse is not going to stud, and that is
    // asked before the wins.
    RaceHorseFacts retired = stud(false, 80, 6, 2, true, 5);
    retired.toStud = false;
    // Fillies go by speed first: 59 is slow even in class 6, 60 to 69 is the middle and 70 is
    // fast; the class then picks the variant. Colts go by their wins: five G1 wins, one, a graded
    // win, or none. In the last two groups a line share of 0 gives the variant for a rare line.
    const Case studs[] = {
        {stud(true, 59, 6, 0, false, 0), msg::kStudFillySlow},   {stud(true, 60, 2, 0, false, 0), msg::kStudFillyMidClass2},
        {stud(true, 69, 5, 0, false, 0), msg::kStudFillyMid},    {stud(true, 65, 6, 0, false, 0), msg::kStudFillyMidTop},
        {stud(true, 70, 2, 0, false, 0), msg::kStudFillyFastClass2}, {stud(true, 70, 6, 0, false, 0), msg::kStudFillyFastTop},
        {stud(false, 80, 6, 5, true, 0), msg::kStudColtGreat},   {stud(false, 80, 6, 1, true, 0), msg::kStudColtG1},
        {stud(false, 80, 5, 0, true, 0), msg::kStudColtGradedRare}, {stud(false, 80, 5, 0, true, 3), msg::kStudColtGraded},
        {stud(false, 80, 5, 0, false, 0), msg::kStudColtRare},   {stud(false, 80, 5, 0, false, 1), msg::kStudColt},
        {retired, msg::kStudRetireGraded},
    };
    for (const Case& c : studs) EXPECT_EQ(StudRetirementRemark(c.f), c.remark) << c.f.speed << " " << c.f.horseClass;
}

// Adds nothing to the new game's set-up; it gives these tests a suite name of their own.
class HorseTalks : public NewGame {};

// The vigour and the broodmare value take the speed over 40 only from 40 on.
TEST_F(HorseTalks, IndexesAroundSpeed40)
{
    // The searches for a used slot have no upper limit. They rely on the new game's world holding
    // at least one stallion and one mare.
    uint32_t s = 0;
    while (IsStallionSlotFree(s)) ++s;
    uint32_t m = 0;
    while (IsBroodmareSlotFree(m)) ++m;
    const uint32_t sa = GetStallionAbilityIndex(s), ma = GetBroodmareAbilityId(m);
    // Guts and flexibility are fixed for both horses, so in the table below only the speed
    // changes.
    SetAbilityGuts(sa, 3);
    SetAbilityFlexibility2(sa, 2);
    SetAbilityGuts(ma, 3);
    SetAbilityFlexibility2(ma, 2);
    struct Case {
        uint32_t speed, vigour, value;
    };
    // The vigour starts at 3 + 2 = 5 and gains one for every full 5 points of speed over 40: 44
    // adds nothing, 45 adds 1 and 90 adds 10. The mare's value starts at 15 and gains each point,
    // so 44 gives 19 and 90 gives 65. The 39 matters because the numbers are unsigned: 39 - 40
    // would wrap round to a huge value.
    for (const Case& c : {Case{39, 5, 15}, Case{40, 5, 15}, Case{44, 5, 19}, Case{45, 6, 20}, Case{90, 15, 65}}) {
        SetAbilitySpeed(sa, c.speed);
        SetAbilitySpeed(ma, c.speed);
        EXPECT_EQ(StallionVigour(s), c.vigour) << c.speed;
        EXPECT_EQ(BroodmareValueIndex(m), c.value) << c.speed;
    }
}

// The stallion window's talk command: the farm manager's indexes in an ordinary week, the fee
// list's remark at the year change, and the sale floor's hand-over for a mare.
TEST_F(HorseTalks, TalkCommandOfTheWindows)
{
    // The stallion has to be a domestic one, since in context 0 a stallion abroad gets a different
    // remark.
    uint32_t s = 0;
    while (IsStallionSlotFree(s) || !IsStallionDomestic(s)) ++s;
    struct Case {
        uint32_t context;
        uint32_t said;
    };
    for (const Case& c : {Case{0, msg::kTalkStallionIndexes}, Case{3, msg::kTalkStallionFeeList}}) {
        // The context is set before the window opens, because the talk command is routed by it.
        SetAnnualEventContext(c.context);
        DialogueRecorder responder;
        responder.infoClicks = {Point{714 + 32, 528 + 36}};  // the manager's comment, icon 162
        responder.onScreen = [&](const std::string&, Shown) {
            responder.SaveFrameSoon(TalkFrame("talk_stallion_" + std::to_string(c.context)));
        };
        ShowStallionWindow(s, kStallionManagerComment, 0, 0);
        // The whole list is compared, so a second message after the expected one would fail the
        // test too.
        EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{c.said}) << c.context;
    }
    uint32_t m = 0;
    while (IsBroodmareSlotFree(m)) ++m;
    SetAnnualEventContext(10);
    // The sale lasts as long as this object, so it has to be in scope while the window is open.
    const ScopedSale sale(kBroodmareSale);  // the talk of context 10 is heard on the mare sale's floor
    DialogueRecorder responder;
    responder.infoClicks = {Point{714 + 32, 528 + 36}};
    ShowMareWindow(m, kMareManagerComment, 0, 0);
    // At the sale the talk is the lot's: a mare that is not in the sale is refused by the secretary.
    EXPECT_EQ(responder.Messages(), std::vector<uint32_t>{msg::kMareLotNotConsigned});
    // The context is put back to the ordinary week after the sale's talk.
    SetAnnualEventContext(0);
}
