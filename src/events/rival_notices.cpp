// The rival players' horses: the lists of their horses made each January, a notice when one of
// them runs for the first time while the player watches, the first win of each rival and its
// first graded win.
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "events/event_conditions.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "framework/formatted_print.h"
#include "database/game_state.h"
#include "ui/message_ids.h"

namespace {

constexpr uint32_t kRivalNoHorse = 10001;

// The first horse of rival i's list (among its counted entries) for which the test holds, or
// 10001; nothing when the owner's slot is free.
template <typename Test>
uint32_t FirstListedHorse(uint32_t i, Test test)
{
    if (!IsOwnerSlotUsed(kFirstRivalPlayer + i)) return kRivalNoHorse;
    const uint32_t count = g_EventManager.RivalHorseCounts[i] < kRivalListLength ? g_EventManager.RivalHorseCounts[i] : kRivalListLength;
    for (uint32_t k = 0; k < count; ++k) {
        const uint16_t horse = g_EventManager.RivalHorseLists[i][k];
        if (horse < kRivalNoHorse - 1 && test(horse)) return horse;
    }
    return kRivalNoHorse;
}

// The owner speaks of the horse and its race, and the advisor answers.
void RivalTalk(uint32_t owner, uint32_t horse, uint16_t code, MessageId first, MessageId second, MessageId advisor,
               const char* track)
{
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(code), 0);
    g_MessageEngine.SetOwnerSubject(owner, 0);
    EventTalk::Jingle();
    EventTalk talk(kTalkMusicCalm);
    talk.Say(OwnerSpeaker(owner), first);
    if (track) {
        char text[512];
        FormatToBuffer(text, GetMessageText(second), track);
        talk.SayText(OwnerSpeaker(owner), text);
    } else {
        talk.Say(second);
    }
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), advisor);
}

// Slots 53..60: a horse of rival i runs this week.
int32_t RivalRunsCondition(uint32_t i)
{
    const uint32_t horse = FirstListedHorse(i, RunsThisWeek);
    g_EventManager.EventHorse = uint16_t(horse);
    return horse != kRivalNoHorse;
}
int32_t RivalRunsBody(uint32_t i)
{
    if (IsAutoAdvanceActive()) return 1;
    const uint32_t horse = g_EventManager.EventHorse;
    const uint16_t code = uint16_t(GetRaceHorseNextRace(horse));
    RivalTalk(kFirstRivalPlayer + i, horse, code, msg::kRivalRunnerNotice, msg::kRivalRunnerTrack, msg::kRivalRunnerAdvisor,
              GetTrackName(GetRaceCodeTrack(code)));
    return 1;
}

// Slots 62..69: a horse of rival i won a graded race last week; a G1 is not told (the rival's
// own G1 events tell it).
int32_t RivalGradedWinCondition(uint32_t i)
{
    const uint32_t horse =
        FirstListedHorse(i, [](uint32_t h) { return WonLastWeek(h) && IsRaceCodeGraded(uint16_t(GetRaceHorseLastRace(h))); });
    g_EventManager.EventHorse = uint16_t(horse);
    return horse != kRivalNoHorse;
}
int32_t RivalGradedWinBody(uint32_t i)
{
    const uint32_t horse = g_EventManager.EventHorse;
    const uint16_t code = uint16_t(GetRaceHorseLastRace(horse));
    if (IsAutoAdvanceActive() || IsRaceCodeG1(code)) return 1;
    RivalTalk(kFirstRivalPlayer + i, horse, code, msg::kRivalGradedWinNotice, msg::kRivalGradedWinMore,
              msg::kRivalGradedWinAdvisor, nullptr);
    return 1;
}

}  // namespace

// Slot 52: the rivals' lists of the new year (January's first week, the condition of slot 7).
int32_t RivalListsOfTheYearCondition() { return IsToday(PlayerDate{1, 1}); }
int32_t RivalListsOfTheYearBody()
{
    g_EventManager.BuildCandidateLists();
    return 0;
}

#define FURLONGA_RIVAL_SLOTS(owner, i)                                                  \
    int32_t RivalRunsOwner##owner##Condition() { return RivalRunsCondition(i); }        \
    int32_t RivalRunsOwner##owner##Body() { return RivalRunsBody(i); }                  \
    int32_t RivalGradedWinOwner##owner##Condition() { return RivalGradedWinCondition(i); } \
    int32_t RivalGradedWinOwner##owner##Body() { return RivalGradedWinBody(i); }
FURLONGA_RIVAL_SLOTS(40, 0)
FURLONGA_RIVAL_SLOTS(41, 1)
FURLONGA_RIVAL_SLOTS(42, 2)
FURLONGA_RIVAL_SLOTS(43, 3)
FURLONGA_RIVAL_SLOTS(44, 4)
FURLONGA_RIVAL_SLOTS(45, 5)
FURLONGA_RIVAL_SLOTS(46, 6)
FURLONGA_RIVAL_SLOTS(47, 7)
#undef FURLONGA_RIVAL_SLOTS

// Slot 61: a rival's first win, told the week after it while the rival has won once.
int32_t RivalFirstWinCondition()
{
    for (uint32_t i = 0; i < kRivalPlayers; ++i) {
        const uint32_t owner = kFirstRivalPlayer + i;
        if (!IsOwnerSlotUsed(owner) || GetOwnerWins(owner) != 1 || g_EventManager.RivalHorseCounts[i] == 0) continue;
        const uint32_t horse = FirstListedHorse(i, WonLastWeek);
        if (horse == kRivalNoHorse) continue;
        g_EventManager.EventHorse = uint16_t(horse);
        g_EventManager.RaceEventOwner = uint16_t(owner);
        return 1;
    }
    return 0;
}
int32_t RivalFirstWinBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t horse = g_EventManager.EventHorse;
    RivalTalk(g_EventManager.RaceEventOwner, horse, uint16_t(GetRaceHorseLastRace(horse)), msg::kRivalFirstWinNotice,
              msg::kRivalFirstWinMore, msg::kRivalFirstWinAdvisor, nullptr);
    return 0;
}
