// Milestones of the player's career: the first win, the first G1, graded and overseas G1 wins,
// the uncle's visits when the farm has made its first fortune and when it can pay him back, and
// the advisor's word when the player, best owner or breeder once, stands high again.
#include "database/big_races.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "events/event_conditions.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "ui/message_ids.h"

namespace {

constexpr uint32_t kMilestoneOwner = 11, kTravellerOwner = 35;
constexpr uint32_t kFirstGradedWinSlot = 20;
constexpr uint32_t kNoHorse = kNoManagedHorse;

// A G1 winner of the player that won a G1 last week (an overseas one with overseasOnly).
uint32_t FindLastWeekG1Winner(bool overseasOnly)
{
    return FirstManagedHorse([&](uint32_t horse) {
        const uint16_t code = uint16_t(GetRaceHorseLastRace(horse));
        return IsRaceHorseG1Winner(horse) && WonLastWeek(horse) && IsRaceCodeG1(code) &&
               (!overseasOnly || IsRaceCodeOverseas(code));
    });
}

// The horse's trainer, when there is a horse to name one.
void TrainerSays(EventTalk& talk, uint32_t horse, MessageId id)
{
    if (horse < kNoHorse - 1) talk.Say(TrainerSpeakerOf(horse), id);
}

// The owner the player is friendliest with, when there is one.
void BestFriendSays(EventTalk& talk, MessageId id)
{
    const uint32_t friendOwner = FindBestOrdinaryFriend();
    if (friendOwner != kNoFriendOwner) talk.Say(OwnerSpeaker(friendOwner), id);
}

// ---- The uncle -----------------------------------------------------------------------------------------

constexpr uint32_t kFirstFortune = 99999, kRepayable = 499999, kRepayment = 100000;
constexpr uint32_t kMonthlyMessageFlag = 17;
constexpr uint32_t kFirstFortuneSlot = 88;

// ---- Best owner and breeder again -----------------------------------------------------------------------

constexpr uint32_t kBestOwnerHonour = 5, kBestBreederHonour = 6;
constexpr uint32_t kHighRank = 9;

}  // namespace

// Slot 18: the player's first win.
int32_t FirstWinCondition() { return GetOwnerWins(kPlayerOwner) >= 1; }
int32_t FirstWinBody()
{
    if (IsAutoAdvanceActive()) return 1;
    g_MessageEngine.SetRaceHorseSubject(FirstManagedHorse(WonLastWeek), 0);
    g_MessageEngine.SetNumber(GetOwnerWins(kMilestoneOwner), 0);
    EventTalk talk(kTalkMusicCalm);
    talk.Say(FarmManagerSpeaker(), msg::kFirstWinManager);
    EventTalk::Jingle();
    talk.Say(OwnerSpeaker(kMilestoneOwner), msg::kFirstWinOwner11);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), msg::kFirstWinAdvisor);
    return 1;
}

// Slot 19: the player's first G1 win; the first graded win is not told after it.
int32_t FirstG1WinCondition() { return GetOwnerG1Wins(kPlayerOwner) >= 1; }
int32_t FirstG1WinBody()
{
    if (IsAutoAdvanceActive()) {
        g_EventManager.SetEventDone(1, kFirstGradedWinSlot, 1);
        return 1;
    }
    const uint32_t horse = FindLastWeekG1Winner(false);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetNumber(horse < kNoHorse - 1 && GetRaceHorseBreeder(horse) == kPlayerFarm ? 1 : 0, 0);
    EventTalk talk(kTalkMusicCalm);
    talk.Say(FarmManagerSpeaker(), msg::kFirstG1WinManager);
    EventTalk::Jingle();
    TrainerSays(talk, horse, msg::kFirstG1WinTrainer);
    BestFriendSays(talk, msg::kFirstG1WinFriend);
    talk.Say(OwnerSpeaker(kMilestoneOwner), msg::kFirstG1WinOwner11);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), msg::kFirstG1WinAdvisor);
    talk.Close();
    g_EventManager.SetEventDone(1, kFirstGradedWinSlot, 1);
    return 1;
}

// Slot 20: a horse of the player won its first graded race, a G2 or G3, last week.
int32_t FirstGradedWinCondition()
{
    const uint32_t horse = FirstManagedHorse([](uint32_t h) {
        return CountHorseGradedWins(h) == 1 && WonLastWeek(h) && IsRaceCodeG2OrG3(uint16_t(GetRaceHorseLastRace(h)));
    });
    g_EventManager.EventHorse = uint16_t(horse);
    return horse != kNoHorse;
}
int32_t FirstGradedWinBody()
{
    if (IsAutoAdvanceActive()) return 1;
    g_MessageEngine.SetRaceHorseSubject(g_EventManager.EventHorse, 0);
    EventTalk talk(kTalkMusicCalm);
    talk.Say(FarmManagerSpeaker(), msg::kFirstGradedWinManager);
    EventTalk::Jingle();
    BestFriendSays(talk, msg::kFirstGradedWinFriend);
    talk.Say(OwnerSpeaker(kMilestoneOwner), msg::kFirstGradedWinOwner11);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), msg::kFirstGradedWinAdvisor);
    return 1;
}

// Slot 21: the player's first G1 win abroad.
int32_t FirstOverseasG1WinCondition() { return GetOwnerOverseasG1Wins(kPlayerOwner) >= 1; }
int32_t FirstOverseasG1WinBody()
{
    if (IsAutoAdvanceActive()) {
        g_EventManager.SetEventDone(1, kFirstGradedWinSlot, 1);
        return 1;
    }
    const uint32_t horse = FindLastWeekG1Winner(true);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    EventTalk talk(kTalkMusicCalm);
    talk.Say(FarmManagerSpeaker(), msg::kFirstOverseasG1Manager);
    talk.Say(msg::kFirstOverseasG1ManagerMore);
    EventTalk::Jingle();
    TrainerSays(talk, horse, msg::kFirstOverseasG1Trainer);
    talk.Say(OwnerSpeaker(kTravellerOwner), msg::kFirstOverseasG1Owner35);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), msg::kFirstOverseasG1Advisor);
    return 1;
}

// Slot 88: the uncle congratulates on the farm's first fortune, once the month's end has told it.
int32_t UncleFirstFortuneCondition()
{
    return g_EventManager.IsEventDone(kFlagEventGroup, kMonthlyMessageFlag) && GetMoney() > kFirstFortune;
}
int32_t UncleFirstFortuneBody()
{
    if (IsAutoAdvanceActive()) return 0;
    EventTalk::Jingle();
    EventTalk talk(kTalkMusicCalm);
    talk.Say(kUnclePerson, msg::kUncleFortuneGreeting);
    talk.Say(AdvisorSpeaker(), msg::kUncleFortuneAdvisor);
    talk.Say(kUnclePerson, msg::kUncleFortunePraise);
    talk.Say(msg::kUncleFortuneAdvice);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), msg::kUncleFortuneAdvisorEnd);
    return 1;
}

// Slot 89: the uncle asks for the money that started the farm, once the farm can pay it.
int32_t UncleDebtCondition() { return g_EventManager.IsEventDone(1, kFirstFortuneSlot) && GetMoney() > kRepayable; }
int32_t UncleDebtBody()
{
    if (IsAutoAdvanceActive()) return 0;
    EventTalk::Jingle();
    EventTalk talk(kTalkMusicCalm);
    talk.Say(kUnclePerson, msg::kUncleDebtGreeting);
    talk.Say(AdvisorSpeaker(), msg::kUncleDebtAdvisor);
    talk.Say(kUnclePerson, msg::kUncleDebtStart);
    EventTalk::ChangeMusic(kTalkMusicSerious);
    talk.Say(kUnclePerson, msg::kUncleDebtReason);
    talk.Say(AdvisorSpeaker(), msg::kUncleDebtAdvisorMore);
    talk.Say(kUnclePerson, msg::kUncleDebtAsk);
    talk.Say(msg::kUncleDebtThanks);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), msg::kUncleDebtAdvisorEnd);
    talk.Close();
    SubMoney(kRepayment);
    return 1;
}

namespace {

// The advisor tells the player's rank of last year (EventRank) and hopes for the top again.
int32_t SayRankAgain(MessageId first)
{
    if (IsAutoAdvanceActive()) return 1;
    g_MessageEngine.SetNumber(uint32_t(g_EventManager.EventRank + 1), 0);
    EventTalk talk(kTalkMusicCalm);
    talk.Say(AdvisorSpeaker(), first);
    talk.Say(msg::kBestAgainHope);
    return 1;
}

}  // namespace

// Slot 111: best owner once, and among the first ten owners last year.
int32_t BestOwnerAgainCondition()
{
    const uint32_t rank = GetOwnerRankHistory(kPlayerOwner, 0);
    g_EventManager.EventRank = int32_t(rank);
    return IsToday(PlayerDate{1, 1}) && GetHonourCount(kBestOwnerHonour) == 1 && rank <= kHighRank;
}
int32_t BestOwnerAgainBody() { return SayRankAgain(msg::kBestOwnerAgain); }

// Slot 112: best breeder once, and the player's farm among the first ten breeders last year.
int32_t BestBreederAgainCondition()
{
    const uint32_t rank = GetFarmRankHistory(kPlayerFarm, 0);
    g_EventManager.EventRank = int32_t(rank);
    return IsToday(PlayerDate{1, 1}) && GetHonourCount(kBestBreederHonour) == 1 && rank <= kHighRank;
}
int32_t BestBreederAgainBody() { return SayRankAgain(msg::kBestBreederAgain); }

// Slots 44, 101 and 104 hold no event: they are done at the first weekly turn.
int32_t PlaceholderSlot44Condition() { return 1; }
int32_t PlaceholderSlot44Body() { return 1; }
int32_t PlaceholderSlot101Condition() { return 1; }
int32_t PlaceholderSlot101Body() { return 1; }
int32_t PlaceholderSlot104Condition() { return 1; }
int32_t PlaceholderSlot104Body() { return 1; }
