// The trainers and the farm manager talk about a horse's form: an older horse's fourth win in a
// row, a veteran's hundredth start ahead, a calm two-year-old that needs work, and a horse of the
// player's that finished second twice behind the same rival before the autumn's big race.
#include <algorithm>

#include "database/abilities.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/trainers.h"
#include "events/event_conditions.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "screens/info/foal_card.h"
#include "screens/info/info_windows.h"
#include "screens/info/race_horse_window.h"
#include "ui/message_ids.h"

namespace {

constexpr uint32_t kFarmLifeFlag = 10;
constexpr uint32_t kNoHorse = 10001;
constexpr uint32_t kManagedRoom = 36 + 1;
constexpr int32_t kHorseWindowMode = 91, kFoalCardMode = 1031;
constexpr uint32_t kFitSpeed = 64;
constexpr uint32_t kAtStable = 0;
constexpr uint32_t kOpenClass = 6;

uint32_t Wins(uint32_t horse)
{
    uint32_t counts[4] = {};
    GetRaceHorseFinishCounts(horse, counts);
    return counts[0];
}

// The first managed horse older than four, at its trainer's stable, that passes the test.
template <typename Test>
uint32_t FirstStableVeteran(Test test)
{
    uint16_t horses[kManagedRoom];
    const uint32_t n = ListManagedHorses(0, horses);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        if (GetRaceHorseAge(h) > 4 && GetRaceHorsePlace(h) == kAtStable && test(h)) return h;
    }
    return kNoHorse;
}

// Its last race and the three before it, walked back through the results, were all wins.
bool FourWinsInARow(uint32_t horse)
{
    uint32_t wins = 0;
    WalkHorseHistory(horse, 4, [&](uint32_t, uint16_t, uint32_t place, uint32_t) {
        if (place != 0) return 1;
        ++wins;
        return 0;
    });
    return wins == 4;
}

// The trainer's talk: the jingle, his word, the horse's window, his second word, the closing
// jingle.
void TrainerTalk(uint32_t horse, int music, MessageId before, MessageId after)
{
    EventTalk::Jingle();
    EventTalk::Music(music);
    EventTalk talk;
    talk.Say(TrainerSpeakerOf(horse), before);
    talk.Close();
    ShowRaceHorseWindow(horse, kHorseWindowMode, 1, 0, nullptr);
    talk.Say(TrainerSpeakerOf(horse), after);
    talk.Close();
    EventTalk::ClosingJingle();
}

int32_t FormTalkDone()
{
    g_EventManager.SetWeekFlag(kFarmLifeFlag);
    return 0;
}

}  // namespace

// Slot 106: an older horse won last week's graded race for its fourth win in a row, all four of
// its wins.
int32_t FormTalkVeteranCondition()
{
    const uint32_t horse = FirstStableVeteran([](uint32_t h) {
        return GetRaceHorseSpeed(h) > kFitSpeed && GetRaceHorseFinishCounts(h) >= 10 && Wins(h) == 4 && WonLastWeek(h) &&
               IsRaceCodeGraded(uint16_t(GetRaceHorseLastRace(h))) && FourWinsInARow(h);
    });
    g_EventManager.EventHorse = uint16_t(horse);
    return horse != kNoHorse;
}
int32_t FormTalkVeteranBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t horse = g_EventManager.EventHorse;
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    TrainerTalk(horse, kTalkMusicCalm, msg::kFormStreak, msg::kFormStreakMore);
    if (GetRaceHorseCondition(horse) < 90) AddRaceHorseCondition(horse, 5);
    SetRaceHorseConditionTrend(horse, 3);
    AddTrainerFriendship(GetRaceHorseTrainer(horse), 5);
    AddRaceHorseDevelopment(horse, 5);
    AddRaceHorseExperience(horse, 5);
    return FormTalkDone();
}

// Slot 107: an eight-year-old of the open class without a G1 win goes to its hundredth start.
int32_t FormTalkHundredStartsCondition()
{
    const uint32_t horse = FirstStableVeteran([](uint32_t h) {
        return GetRaceHorseAge(h) == 8 && GetRaceHorseFinishCounts(h) == 99 &&
               IsRaceCodeRegular(uint16_t(GetRaceHorseNextRace(h))) && IsRaceCodeValid(uint16_t(GetRaceHorseNextRace(h))) &&
               IsRaceHorseOlderGradedWinner(h) && !IsRaceHorseG1Winner(h) && RanLastWeek(h) && GetRaceHorseClass(h) == kOpenClass;
    });
    g_EventManager.EventHorse = uint16_t(horse);
    return horse != kNoHorse;
}
int32_t FormTalkHundredStartsBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t horse = g_EventManager.EventHorse;
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    TrainerTalk(horse, kTalkMusicBright, msg::kFormHundredth, msg::kFormHundredthMore);
    AddTrainerFriendship(GetRaceHorseTrainer(horse), 5);
    AddRaceHorseReputation(horse, 20);
    SetAbilityHealth(GetRaceHorseAbilityId(horse), 3);
    SetRaceHorseHealth2(horse, 3);
    return FormTalkDone();
}

// Slot 108: a fast, calm two-year-old of the player's has done too little work.
int32_t FormTalkTwoYearOldCondition()
{
    uint16_t foals[40 + 1];
    const uint32_t n = ListPlayerFoals(1u << 25, foals);
    uint32_t foal = kFoalNone;
    for (uint32_t i = 0; i < n && foal == kFoalNone; ++i) {
        const uint32_t f = foals[i];
        if (GetFoalSpeed(f) > kFitSpeed && GetFoalTemperament(f) == 0 && GetFoalTemperament2(f) == 3 && GetFoalExperience(f) <= 9)
            foal = f;
    }
    g_EventManager.EventFoal = uint16_t(foal);
    return foal != kFoalNone;
}
int32_t FormTalkTwoYearOldBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t foal = g_EventManager.EventFoal;
    g_MessageEngine.SetFoalSubject(foal, 0);
    EventTalk::Music(kTalkMusicCalm);
    EventTalk talk;
    talk.Say(FarmManagerSpeaker(), msg::kFormCalmTwoYearOld);
    talk.Close();
    ShowFoalCard(foal, kFoalCardMode, 1, 0);
    talk.Say(FarmManagerSpeaker(), msg::kFormCalmTwoYearOldWork);
    talk.Close();
    AddFoalExperience(foal, 10);
    return FormTalkDone();
}

namespace {

// The player's horse that ran second to the same rival in both races, each horse aimed at the
// big race and a winner of its last race; the rival not the player's.
bool SecondTwiceToTheSameRival(uint16_t first, uint16_t second, uint32_t bigRace)
{
    const uint32_t rival = GetResultHorse(first, 0, 0), mine = GetResultHorse(first, 1, 0);
    if (rival >= kRaceHorseNone || mine >= kRaceHorseNone) return false;
    if (GetResultHorse(second, 0, 0) != rival || GetResultHorse(second, 1, 0) != mine) return false;
    if (IsPlayerHorse(rival) || !IsPlayerHorse(mine)) return false;
    for (uint32_t h : {rival, mine}) {
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h)), last = uint16_t(GetRaceHorseLastRace(h));
        if (!IsRaceCodeValid(next) || RaceCodeToIndex(next) != bigRace) return false;
        if (!IsRaceCodeValid(last) || FindResultPlace(last, h, 0) != 0) return false;
    }
    g_EventManager.EventHorse = uint16_t(mine);
    g_EventManager.EventHorse2 = uint16_t(rival);
    return true;
}

int32_t RivalryBeforeTheBigRace(MessageId before, MessageId after)
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t horse = g_EventManager.EventHorse;
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetRaceHorseSubject(g_EventManager.EventHorse2, 1);
    TrainerTalk(horse, kTalkMusicCalm, before, after);
    AddRaceHorseCondition(horse, 5);
    AddRaceHorseExperience(horse, 5);
    SetRaceHorseExperienceLevel(horse, GetRaceHorseExperience(horse));
    AddRaceHorseDevelopment(horse, 5);
    return FormTalkDone();
}

}  // namespace

// Slots 109 and 110: twice second to the same rival in spring, the player's horse meets it again
// in the autumn's big race.
int32_t FormTalkSpringDoubleCondition()
{
    return IsToday(PlayerDate{10, 4}) && SecondTwiceToTheSameRival(0x3E60, 0x5660, 1009);
}
int32_t FormTalkSpringDoubleBody() { return RivalryBeforeTheBigRace(msg::kFormRivalAgain, msg::kFormRivalAgainMore); }
int32_t FormTalkFilliesDoubleCondition()
{
    return IsToday(PlayerDate{10, 3}) && SecondTwiceToTheSameRival(0x3A68, 0x5260, 975);
}
int32_t FormTalkFilliesDoubleBody() { return RivalryBeforeTheBigRace(msg::kFormFillyRival, msg::kFormFillyRivalMore); }
