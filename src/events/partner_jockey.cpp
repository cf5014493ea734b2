// The partner jockey: in January a veteran jockey the player is friends with introduces the best
// of the year's debutants as the player's partner; the partner speaks after their first win
// together and their graded wins, and the partnership ends (to start again with a new debutant
// the next January) when the pair wins a G1 race or the partner reaches thirty wins.
#include "database/calendar.h"
#include "database/game_state.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "events/event_conditions.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "events/last_week_races.h"
#include "events/story_lines.h"
#include "ui/message_ids.h"

namespace {

constexpr uint32_t kPartnerFlag = 8;
constexpr int32_t kMainGroup = 1;
constexpr int32_t kFirstWinSlot = 45, kWordSlot = 46;
constexpr uint32_t kFriendJockeyFriendship = 50, kDebutantAbilitySum = 150, kThirtyWins = 30;
constexpr uint32_t kNoHorse = 10001;
constexpr uint16_t kNoJockey = 401;
// The detailed jockeys of Kanto and Kansai, not retired.
constexpr uint32_t kHomeJockeys = 1u << 31 | 1u << 29 | 1u << 28;

bool PartnerSet() { return !IsStoryJockeyEmpty(kPartnerJockeySlot); }
uint32_t Partner() { return GetStoryJockey(kPartnerJockeySlot); }
bool PartnerLineFree() { return PartnerSet() && !g_EventManager.IsWeekFlagSet(kPartnerFlag); }

// The player's horse that won the race last week with the partner up; 10001 when another won.
uint32_t PlayerWinnerWithPartner(uint16_t code)
{
    const uint32_t yearsBack = LastWeekYearsBack();
    const uint32_t horse = GetResultHorse(code, 0, yearsBack);
    if (horse >= kRaceHorseNone || !IsPlayerHorse(horse) || GetResultJockey(code, 0, yearsBack) != Partner()) return kNoHorse;
    return horse;
}

// The first of the races that the player won with the partner: the horse (10001 when none) and
// the race's RaceId.
uint32_t FindWinWithPartner(const uint16_t* codes, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t horse = PlayerWinnerWithPartner(codes[i]);
        if (horse != kNoHorse) {
            g_EventManager.EventRaceId = RaceCodeToIndex(codes[i]);
            return horse;
        }
    }
    return kNoHorse;
}

// Every race run last week, of all kinds.
uint32_t ListLastWeekRaces(uint16_t* out)
{
    static uint16_t races[kYearRaceSlots + 1];
    uint32_t period = 0, week = 0;
    AddWeeksToCurrentDate(-1, &period, &week);
    const uint32_t n = QueryRaces(0, nullptr, races);
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (GetRaceCodePeriod(races[i]) == period && GetRaceCodeWeek(races[i]) == week) out[count++] = races[i];
    return count;
}

PersonId PartnerSpeaker() { return JockeyToPersonId(Partner()); }

// The partner's talks: after the jingle, in the calm music.
void PartnerBegins()
{
    EventTalk::Jingle();
    EventTalk::Music(kTalkMusicCalm);
}

// The partner's subjects: the horse and its race when there is one, the partner himself.
void PartnerSubjects(bool withRace)
{
    g_MessageEngine.SetRaceHorseSubject(g_EventManager.EventHorse, 0);
    if (withRace) g_MessageEngine.SetRaceSubject(g_EventManager.EventRaceId, 0);
    g_MessageEngine.SetJockeySubject(Partner(), 0);
}

// The partner says his lines, the closing jingle, the advisor's last word.
void PartnerTalk(std::initializer_list<MessageId> lines, MessageId advisorLast)
{
    PartnerBegins();
    EventTalk talk;
    for (MessageId id : lines) talk.Say(PartnerSpeaker(), id);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), advisorLast);
    talk.Close();
}

}  // namespace

// Slot 42: a friend among the jockeys introduces the year's best debutant.
int32_t PartnerJockeyProposalCondition()
{
    if (!IsToday(PlayerDate{1, 1}) || PartnerSet()) return 0;
    uint16_t jockeys[kJockeyNone + 1];
    const uint32_t n = ListJockeys(kHomeJockeys, jockeys);
    uint32_t friendJockey = kNoJockey, friendship = 0, debutant = kNoJockey, abilities = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t j = jockeys[i];
        if (GetJockeyFriendship(j) >= kFriendJockeyFriendship && (friendJockey == kNoJockey || GetJockeyFriendship(j) > friendship))
            friendJockey = j, friendship = GetJockeyFriendship(j);
        if (IsYearRotationJockey(j) && GetJockeyAbilitySum(j) >= kDebutantAbilitySum &&
            (debutant == kNoJockey || GetJockeyAbilitySum(j) > abilities))
            debutant = j, abilities = GetJockeyAbilitySum(j);
    }
    g_EventManager.EventJockey = uint16_t(friendJockey);
    g_EventManager.EventJockey2 = uint16_t(debutant);
    return friendJockey != kNoJockey && debutant != kNoJockey;
}
int32_t PartnerJockeyProposalBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t friendJockey = g_EventManager.EventJockey, debutant = g_EventManager.EventJockey2;
    const PersonId veteran = JockeyToPersonId(friendJockey), rookie = JockeyToPersonId(debutant);
    g_MessageEngine.SetJockeySubject(friendJockey, 0);
    g_MessageEngine.SetJockeySubject(debutant, 1);
    PartnerBegins();
    EventTalk talk;
    talk.Say(veteran, msg::kPartnerFriendGreeting);
    talk.Say(rookie, msg::kPartnerRookieGreeting);
    const bool accepted = talk.Ask(veteran, msg::kPartnerFriendAsk);
    talk.Say(rookie, accepted ? msg::kPartnerRookieThanks : msg::kPartnerRookieDisappointed);
    g_MessageEngine.SetJockeySubject(debutant, 0);
    talk.Say(veteran, accepted ? msg::kPartnerFriendAccepted : msg::kPartnerFriendRefused);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), accepted ? msg::kPartnerAdvisorAccepted : msg::kPartnerAdvisorRefused);
    talk.Close();
    g_EventManager.SetWeekFlag(kPartnerFlag);
    if (!accepted) {
        SubJockeyFriendship(friendJockey, 10);
        AddJockeyFriendship(debutant, 1);
        return 0;
    }
    AddJockeyFriendship(friendJockey, 5);
    AddJockeyFriendship(debutant, 10);
    SetStoryJockey(kPartnerJockeySlot, debutant);
    return 1;
}

// Slot 43: a G1 win together ends the partnership.
int32_t PartnerJockeyG1WinCondition()
{
    if (!PartnerLineFree() || GetJockeyG1Wins(Partner()) == 0) return 0;
    uint16_t codes[kLastWeekG1Room];
    const uint32_t n = ListLastWeekG1Races(codes);
    g_EventManager.EventHorse = uint16_t(FindWinWithPartner(codes, n));
    return g_EventManager.EventHorse != kNoHorse;
}
int32_t PartnerJockeyG1WinBody()
{
    if (!IsAutoAdvanceActive()) {
        PartnerSubjects(true);
        PartnerTalk({msg::kPartnerG1Win, msg::kPartnerG1WinFarewell}, msg::kPartnerG1WinAdvisor);
        AddJockeyFriendship(Partner(), 10);
        g_EventManager.SetWeekFlag(kPartnerFlag);
    }
    EndPartnership();
    return 0;
}

// Slot 45: the first win together; the partner's word of slot 46 is not needed after it.
int32_t PartnerJockeyWinTogetherCondition()
{
    if (!PartnerLineFree() || GetJockeyCareerWins(Partner()) == 0) return 0;
    static uint16_t codes[kYearRaceSlots + 1];
    const uint32_t n = ListLastWeekRaces(codes);
    g_EventManager.EventHorse = uint16_t(FindWinWithPartner(codes, n));
    return g_EventManager.EventHorse != kNoHorse;
}
int32_t PartnerJockeyWinTogetherBody()
{
    if (!IsAutoAdvanceActive()) {
        PartnerSubjects(false);
        PartnerTalk({msg::kPartnerFirstWin}, msg::kPartnerFirstWinAdvisor);
        AddJockeyFriendship(Partner(), 5);
        g_EventManager.SetWeekFlag(kPartnerFlag);
    }
    g_EventManager.SetEventDone(kMainGroup, kWordSlot, 1);
    return 1;
}

// Slot 46: the partner's first wins came with other owners: a word from him instead.
int32_t PartnerJockeyFirstWinCondition() { return PartnerLineFree() && GetJockeyCareerWins(Partner()) > 0; }
int32_t PartnerJockeyFirstWinBody()
{
    if (!IsAutoAdvanceActive()) {
        g_MessageEngine.SetJockeySubject(Partner(), 0);
        PartnerBegins();
        EventTalk talk;
        talk.Say(PartnerSpeaker(), msg::kPartnerWord);
        talk.Close();
        EventTalk::ClosingJingle();
        g_EventManager.SetWeekFlag(kPartnerFlag);
    }
    g_EventManager.SetEventDone(kMainGroup, kFirstWinSlot, 1);
    return 1;
}

// Slot 47: thirty wins: the partner has grown up, and the partnership ends.
int32_t PartnerJockeyThirtyWinsCondition() { return PartnerLineFree() && GetJockeyCareerWins(Partner()) >= kThirtyWins; }
int32_t PartnerJockeyThirtyWinsBody()
{
    if (!IsAutoAdvanceActive()) {
        g_MessageEngine.SetJockeySubject(Partner(), 0);
        PartnerTalk({msg::kPartnerThirtyWins, msg::kPartnerThirtyWinsFarewell}, msg::kPartnerThirtyWinsAdvisor);
        AddJockeyFriendship(Partner(), 5);
        g_EventManager.SetWeekFlag(kPartnerFlag);
    }
    EndPartnership();
    return 0;
}

// Slot 48: a G2 or G3 win together, once the first win has been told.
int32_t PartnerJockeyLaterWinCondition()
{
    if (!PartnerLineFree() || !g_EventManager.IsEventDone(kMainGroup, kFirstWinSlot) || GetJockeyCareerWins(Partner()) == 0)
        return 0;
    uint16_t codes[kLastWeekG2G3Room];
    const uint32_t n = ListLastWeekG2G3Races(codes);
    g_EventManager.EventHorse = uint16_t(FindWinWithPartner(codes, n));
    return g_EventManager.EventHorse != kNoHorse;
}
int32_t PartnerJockeyLaterWinBody()
{
    if (IsAutoAdvanceActive()) return 0;
    PartnerSubjects(true);
    PartnerTalk({msg::kPartnerGradedWin, msg::kPartnerGradedWinMore}, msg::kPartnerGradedWinAdvisor);
    AddJockeyFriendship(Partner(), 5);
    g_EventManager.SetWeekFlag(kPartnerFlag);
    return 0;
}
