// The story slots, and the lines of two befriended owners: owner 11 meets the player, has him
// choose a horse from a friend's stable and follows its career; owner 23 challenges the player to
// a rivalry of two unraced three-year-olds, brings a neighbour farm in as witness and, two years
// on, gives a verdict by earnings, with a young horse as the loser's gift when the player wins.
#include "events/story_lines.h"

#include <string>

#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "events/event_conditions.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "framework/application.h"
#include "framework/random.h"
#include "screens/info/foal_card.h"
#include "screens/info/info_windows.h"
#include "screens/info/race_horse_window.h"
#include "ui/list_box.h"
#include "ui/message_ids.h"

// ---- The story slots ---------------------------------------------------------------------------------

uint32_t GetStoryHorse(uint32_t k) { return GetEventSubject(kEventSubjectRaceHorse, k); }
void SetStoryHorse(uint32_t k, uint32_t horse) { SetEventSubject(kEventSubjectRaceHorse, k, horse); }
int IsStoryHorseEmpty(uint32_t k) { return IsEventSubjectEmpty(kEventSubjectRaceHorse, k); }
void ClearStoryHorse(uint32_t k) { ClearEventSubject(kEventSubjectRaceHorse, k); }
uint32_t GetStoryJockey(uint32_t k) { return GetEventSubject(kEventSubjectJockey, k); }
void SetStoryJockey(uint32_t k, uint32_t jockey) { SetEventSubject(kEventSubjectJockey, k, jockey); }
int IsStoryJockeyEmpty(uint32_t k) { return IsEventSubjectEmpty(kEventSubjectJockey, k); }
void ClearStoryJockey(uint32_t k) { ClearEventSubject(kEventSubjectJockey, k); }
uint32_t GetStoryFarm(uint32_t k) { return GetEventSubject(kEventSubjectFarm, k); }
void SetStoryFarm(uint32_t k, uint32_t farm) { SetEventSubject(kEventSubjectFarm, k, farm); }
int IsStoryFarmEmpty(uint32_t k) { return IsEventSubjectEmpty(kEventSubjectFarm, k); }
void ClearStoryFarm(uint32_t k) { ClearEventSubject(kEventSubjectFarm, k); }

namespace {

constexpr uint32_t kStoryHorseSlots = 5;
constexpr int32_t kMainGroup = 1;
// Slots of the lines.
constexpr int32_t kInjuredStarSlot = 25;
constexpr int32_t kOwner11WinSlot = 29, kOwner11WinlessSlot = 30, kOwner11GradedSlot = 31;
constexpr int32_t kOwner23MeetSlot = 36, kNeighbourFarmSlot = 38, kVerdictSlot = 39;
constexpr int32_t kPartnerProposalSlot = 42, kPartnerFirstWinSlot = 45, kPartnerWordSlot = 46;
// The rivalry's later scenes on the home screen.
constexpr int32_t kCharacterGroup = 2, kFirstRivalryScene = 9, kLastRivalryScene = 16;

}  // namespace

int IsStoryHorse(uint32_t horse)
{
    for (uint32_t k = 0; k < kStoryHorseSlots; ++k)
        if (!IsStoryHorseEmpty(k) && GetStoryHorse(k) == horse) return 1;
    return 0;
}

void EndOwner11Line()
{
    ClearStoryHorse(kOwner11StoryHorse);
    for (int32_t slot : {kOwner11WinSlot, kOwner11WinlessSlot, kOwner11GradedSlot}) g_EventManager.SetEventDone(kMainGroup, slot, 1);
}

void EndRivalry()
{
    ClearStoryHorse(kRivalryPlayerHorse);
    ClearStoryHorse(kRivalryRivalHorse);
    ClearStoryFarm(kRivalryFarm);
    for (int32_t slot : {kNeighbourFarmSlot, kVerdictSlot}) g_EventManager.SetEventDone(kMainGroup, slot, 1);
}

void EndPartnership()
{
    ClearStoryJockey(kPartnerJockeySlot);
    for (int32_t slot : {kPartnerProposalSlot, kPartnerFirstWinSlot, kPartnerWordSlot})
        g_EventManager.SetEventDone(kMainGroup, slot, 0);
}

void ReleaseStoryHorse(uint32_t horse)
{
    if (horse >= kRaceHorseNone) return;
    if (!IsStoryHorseEmpty(kOwner11StoryHorse) && GetStoryHorse(kOwner11StoryHorse) == horse) EndOwner11Line();
    for (uint32_t k : {kRivalryPlayerHorse, kRivalryRivalHorse})
        if (!IsStoryHorseEmpty(k) && GetStoryHorse(k) == horse) {
            EndRivalry();
            break;
        }
}

void ReleaseStoryJockey(uint32_t jockey)
{
    if (!IsStoryJockeyEmpty(kPartnerJockeySlot) && GetStoryJockey(kPartnerJockeySlot) == jockey) EndPartnership();
}

namespace {

constexpr uint32_t kStoryOwner11 = 11, kStoryOwner23 = 23, kFriendOwner37 = 37;
constexpr uint32_t kOwner11Flag = 0, kOwner23Flag = 2;
constexpr uint32_t kNoHorse = kNoManagedHorse;
constexpr uint32_t kManagedRoom = 36 + 1;
constexpr uint32_t kHorseRoom = kRaceHorseNone + 1;
constexpr int32_t kHorseWindowMode = 91;
constexpr uint32_t kPrivateDeal = 2;


uint32_t Wins(uint32_t horse)
{
    uint32_t counts[4] = {};
    GetRaceHorseFinishCounts(horse, counts);
    return counts[0];
}
uint32_t Starts(uint32_t horse) { return GetRaceHorseFinishCounts(horse); }

// ---- Owner 11 ----------------------------------------------------------------------------------------------

PersonId Owner11() { return OwnerSpeaker(kStoryOwner11); }

// Owner 11's talks: the jingle and his music.
void Owner11Begins()
{
    EventTalk::Jingle();
    EventTalk::Music(kTalkMusicBright);
}

bool Owner11LineFree() { return !g_EventManager.IsWeekFlagSet(kOwner11Flag); }

bool StoryHorseSet() { return !IsStoryHorseEmpty(kOwner11StoryHorse); }
uint32_t StoryHorse() { return GetStoryHorse(kOwner11StoryHorse); }

// Owner 37's three-year-olds in training: the horses owner 11 may choose from.
uint32_t ListFriendsThreeYearOlds(uint16_t* horses) { return ListRaceHorsesOfOwner(1u << 19, kFriendOwner37, horses); }

// A random one of the list's horses whose speed lies in the window, other than `other`; the
// list's size when none.
uint32_t RandomInSpeedWindow(const uint16_t* horses, uint32_t n, uint32_t low, uint32_t high, uint32_t other)
{
    uint16_t fits[kHorseRoom];
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t speed = GetRaceHorseSpeed(horses[i]);
        if (speed >= low && speed <= high && horses[i] != other) fits[count++] = horses[i];
    }
    return count ? fits[RandomBelow(uint16_t(count))] : kRaceHorseNone;
}

uint32_t CountInSpeedWindow(const uint16_t* horses, uint32_t n, uint32_t low, uint32_t high)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i) count += GetRaceHorseSpeed(horses[i]) >= low && GetRaceHorseSpeed(horses[i]) <= high;
    return count;
}

// The two horses offered: a modest one (speed 50..55) and a better one (55..60); a horse of the
// stable is made to fit when none does. False with fewer than two horses to offer.
bool ChooseOwner11Offers(uint32_t& first, uint32_t& second)
{
    static uint16_t horses[kHorseRoom];
    const uint32_t n = ListFriendsThreeYearOlds(horses);
    if (n < 2) return false;
    first = RandomInSpeedWindow(horses, n, 50, 55, kRaceHorseNone);
    if (first == kRaceHorseNone) {
        first = horses[RandomBelow(uint16_t(n))];
        SetRaceHorseSpeed(first, 50 + RandomBelow(6));
    }
    // Drawing among the others directly: a redraw while the first came up would never end with
    // one horse in the window.
    if (CountInSpeedWindow(horses, n, 55, 60) >= 2) {
        second = RandomInSpeedWindow(horses, n, 55, 60, first);
    } else {
        second = RandomInSpeedWindow(horses, n, 0, 0xFFFF, first);
        SetRaceHorseSpeed(second, 55 + RandomBelow(6));
    }
    return true;
}

}  // namespace

// Slot 27: owner 11 meets the player the first week a horse of his runs.
int32_t Owner11HorseRunningCondition()
{
    if (!Owner11LineFree()) return 0;
    g_EventManager.EventHorse = uint16_t(FirstManagedHorse(RunsThisWeek));
    return g_EventManager.EventHorse != kNoHorse;
}
int32_t Owner11HorseRunningBody()
{
    if (IsAutoAdvanceActive()) return 0;
    g_MessageEngine.SetRaceHorseSubject(g_EventManager.EventHorse, 0);
    Owner11Begins();
    EventTalk talk;
    talk.Say(Owner11(), msg::kOwner11HorseRunning);
    talk.Say(msg::kOwner11HorseRunningMore);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), msg::kOwner11HorseRunningAdvisor);
    talk.Close();
    AddOwnerFriendship(kStoryOwner11, 10);
    g_EventManager.SetWeekFlag(kOwner11Flag);
    return 1;
}

// Slot 28: in June owner 11 asks the player to choose him a horse of his friend's stable.
int32_t Owner11JuneTalkCondition()
{
    return IsToday(PlayerDate{6, 1}) && Owner11LineFree() && GetOwnerFriendship(kStoryOwner11) != 0;
}
int32_t Owner11JuneTalkBody()
{
    if (IsAutoAdvanceActive()) return 0;
    // With fewer than two horses to offer the talk waits for a later June.
    static uint16_t horses[kHorseRoom];
    if (ListFriendsThreeYearOlds(horses) < 2) return 0;
    Owner11Begins();
    EventTalk talk;
    if (!talk.Ask(Owner11(), msg::kOwner11ChoiceAsk)) {
        talk.Say(Owner11(), msg::kOwner11ChoiceDeclined);
        talk.Close();
        EventTalk::ClosingJingle();
        g_EventManager.SetEventDone(kMainGroup, kInjuredStarSlot, 1);
        g_EventManager.SetWeekFlag(kOwner11Flag);
        return 1;
    }
    talk.Say(Owner11(), msg::kOwner11ChoiceThanks);
    talk.Say(msg::kOwner11ChoiceLook);
    talk.Close();
    uint32_t first = kRaceHorseNone, second = kRaceHorseNone;
    ChooseOwner11Offers(first, second);
    ShowRaceHorseWindow(first, kHorseWindowMode, 1, 0, nullptr);
    ShowRaceHorseWindow(second, kHorseWindowMode, 1, 0, nullptr);
    talk.Say(Owner11(), msg::kOwner11ChoicePick);
    // Copies: the composed names live in a short ring that the popup's own drawing may reuse.
    const std::string firstName = GetRaceHorseName(first, 0), secondName = GetRaceHorseName(second, 0);
    const char* names[2] = {firstName.c_str(), secondName.c_str()};
    const uint32_t chosen = RunListPopup(-1, -1, 2, names, nullptr, 0, 0, g_MainWindowHandle, 0, 10, 0) == 1 ? second : first;
    g_MessageEngine.SetRaceHorseSubject(chosen, 0);
    talk.Say(Owner11(), msg::kOwner11ChoiceMade);
    talk.Close();
    EventTalk::ClosingJingle();
    SetRaceHorseOwner(chosen, kStoryOwner11);
    SetRaceHorseAcquisition(chosen, kPrivateDeal);
    SetRaceHorsePrice(chosen, 0);
    SetStoryHorse(kOwner11StoryHorse, chosen);
    AddOwnerFriendship(kStoryOwner11, 10);
    g_EventManager.SetWeekFlag(kOwner11Flag);
    return 1;
}

namespace {

// Owner 11 talks about the story horse: his lines, the closing jingle before the last.
int32_t Owner11TalksOfHisHorse(std::initializer_list<MessageId> lines, uint32_t friendship)
{
    if (IsAutoAdvanceActive()) return 1;
    g_MessageEngine.SetRaceHorseSubject(StoryHorse(), 0);
    Owner11Begins();
    EventTalk talk;
    size_t i = 0;
    for (MessageId id : lines) {
        if (++i == lines.size()) EventTalk::ClosingJingle();
        talk.Say(Owner11(), id);
    }
    talk.Close();
    AddOwnerFriendship(kStoryOwner11, friendship);
    g_EventManager.SetWeekFlag(kOwner11Flag);
    return 1;
}

}  // namespace

// Slot 29: the story horse's first win, told the week after.
int32_t Owner11StoryHorseWinCondition()
{
    return Owner11LineFree() && StoryHorseSet() && Wins(StoryHorse()) >= 1 && WonLastWeek(StoryHorse());
}
int32_t Owner11StoryHorseWinBody() { return Owner11TalksOfHisHorse({msg::kOwner11StoryWin, msg::kOwner11StoryWinMore}, 5); }

// Slot 30: five starts and no win yet.
int32_t Owner11StoryHorseWinlessCondition()
{
    return Owner11LineFree() && StoryHorseSet() && Starts(StoryHorse()) == 5 && Wins(StoryHorse()) == 0;
}
int32_t Owner11StoryHorseWinlessBody()
{
    return Owner11TalksOfHisHorse({msg::kOwner11StoryWinless, msg::kOwner11StoryWinlessMore}, 0);
}

// Slot 31: a graded win of the story horse last week.
int32_t Owner11StoryHorseGradedWinCondition()
{
    return Owner11LineFree() && StoryHorseSet() && Wins(StoryHorse()) >= 1 && WonLastWeek(StoryHorse()) &&
           IsRaceCodeGraded(uint16_t(GetRaceHorseLastRace(StoryHorse())));
}
int32_t Owner11StoryHorseGradedWinBody()
{
    return Owner11TalksOfHisHorse({msg::kOwner11StoryGraded, msg::kOwner11StoryGradedMore, msg::kOwner11StoryGradedThanks}, 10);
}

// Slot 32: the year the story horse turns four ends the line, without a word.
int32_t Owner11StoryHorseYearEndCondition()
{
    return IsToday(PlayerDate{12, 4}) && StoryHorseSet() && GetRaceHorseAge(StoryHorse()) == 4;
}
int32_t Owner11StoryHorseYearEndBody()
{
    EndOwner11Line();
    return 1;
}

namespace {

int32_t Owner11Chats(std::initializer_list<MessageId> lines)
{
    if (IsAutoAdvanceActive()) return 1;
    Owner11Begins();
    EventTalk talk;
    size_t i = 0;
    for (MessageId id : lines) {
        if (++i == lines.size()) EventTalk::ClosingJingle();
        talk.Say(Owner11(), id);
    }
    talk.Close();
    AddOwnerFriendship(kStoryOwner11, 5);
    g_EventManager.SetWeekFlag(kOwner11Flag);
    return 1;
}

}  // namespace

// Slots 33 and 34: owner 11 comes by in the first summer and the first December.
int32_t Owner11SummerTalkCondition() { return IsFirstGameYear() && IsToday(PlayerDate{7, 3}) && Owner11LineFree(); }
int32_t Owner11SummerTalkBody()
{
    return Owner11Chats({msg::kOwner11SummerGreeting, msg::kOwner11SummerTalk, msg::kOwner11SummerHope});
}
int32_t Owner11DecemberTalkCondition() { return IsFirstGameYear() && IsToday(PlayerDate{12, 1}) && Owner11LineFree(); }
int32_t Owner11DecemberTalkBody() { return Owner11Chats({msg::kOwner11DecemberGreeting, msg::kOwner11DecemberHope}); }

// ---- Owner 23 ------------------------------------------------------------------------------------------------

namespace {

PersonId Owner23() { return OwnerSpeaker(kStoryOwner23); }
bool Owner23LineFree() { return !g_EventManager.IsWeekFlagSet(kOwner23Flag); }

constexpr uint32_t kRivalRoom = 16;
constexpr uint32_t kSpeedWindow = 5;
constexpr uint32_t kNoPlace = 18;

bool InSpeedWindow(uint32_t horse, uint32_t speed)
{
    const uint32_t s = GetRaceHorseSpeed(horse);
    return s + kSpeedWindow >= speed && s <= speed + kSpeedWindow;
}

bool Unraced(uint32_t horse) { return Starts(horse) == 0; }

// A horse owner 23 may take for the rivalry from another stable: not the player's or his club's,
// not one a story follows.
bool MayBecomeRival(uint32_t horse)
{
    const uint32_t owner = GetRaceHorseOwner(horse);
    return owner != kPlayerOwner && owner != kPlayerClubOwner && !IsStoryHorse(horse);
}

uint16_t RandomOf(const uint16_t* horses, uint32_t n) { return horses[uint16_t(RandomNext()) % n]; }

}  // namespace

// Slot 36: owner 23 introduces himself after a race of the player's.
int32_t Owner23AcquaintanceCondition()
{
    if (!Owner23LineFree() || GetOwnerFriendship(kStoryOwner23) != 0) return 0;
    g_EventManager.EventHorse = uint16_t(FirstManagedHorse(RanLastWeek));
    return g_EventManager.EventHorse != kNoHorse;
}
int32_t Owner23AcquaintanceBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t horse = g_EventManager.EventHorse;
    const uint32_t place = FindResultPlace(uint16_t(GetRaceHorseLastRace(horse)), horse, LastWeekYearsBack());
    EventTalk::Jingle();
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetNumber((place < kNoPlace ? place : kNoPlace) + 1, 0);
    EventTalk talk(kTalkMusicSerious);
    talk.Say(Owner23(), msg::kOwner23MeetGreeting);
    talk.Say(msg::kOwner23MeetPlace);
    talk.Say(msg::kOwner23MeetBoast);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), msg::kOwner23MeetAdvisor);
    talk.Close();
    AddOwnerFriendship(kStoryOwner23, 10);
    g_EventManager.SetWeekFlag(kOwner23Flag);
    return 1;
}

// The rival for the player's horse of the speed: an unraced three-year-old of owner 23 within
// five of it, the one that runs soonest; else one of another stable, two to nine weeks from its
// race, taken into owner 23's stable and named with his crown name. 10000 when the world has no
// horse to take.
uint32_t FindRivalHorse(uint32_t speed)
{
    static uint16_t horses[kHorseRoom];
    uint16_t found[kRivalRoom];
    uint32_t count = 0;
    uint32_t n = ListRaceHorsesOfOwner(1u << 19, kStoryOwner23, horses);
    for (uint32_t i = 0; i < n && count < kRivalRoom; ++i)
        if (Unraced(horses[i]) && InSpeedWindow(horses[i], speed)) found[count++] = horses[i];
    if (count) {
        uint32_t best = kRaceHorseNone, soonest = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const uint16_t next = uint16_t(GetRaceHorseNextRace(found[i]));
            if (!IsRaceCodeValid(next)) continue;
            if (best == kRaceHorseNone || WeeksUntilRaceCode(next) < soonest) best = found[i], soonest = WeeksUntilRaceCode(next);
        }
        return best != kRaceHorseNone ? best : RandomOf(found, count);
    }
    // From the other stables: the domestic three-year-olds two to nine weeks from a race.
    n = ListRaceHorses(1u << 31 | 1u << 29 | 1u << 28 | 1u << 19, horses);
    uint16_t near[kHorseRoom];
    uint32_t nearCount = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint16_t next = uint16_t(GetRaceHorseNextRace(horses[i]));
        if (!IsRaceCodeValid(next) || WeeksUntilRaceCode(next) < 2 || WeeksUntilRaceCode(next) > 9) continue;
        if (!MayBecomeRival(horses[i])) continue;
        near[nearCount++] = horses[i];
        if (count < kRivalRoom && Unraced(horses[i]) && InSpeedWindow(horses[i], speed)) found[count++] = horses[i];
    }
    // Drawing among the horses that may be taken: a redraw while it is the player's would never
    // end when all are.
    if (count == 0 && nearCount == 0) return kRaceHorseNone;
    const uint32_t rival = count ? RandomOf(found, count) : RandomOf(near, nearCount);
    SetRaceHorseOwner(rival, kStoryOwner23);
    const uint32_t crown = GetOwnerCrownName(kStoryOwner23, 0);
    if (crown != 0xFFFF) SetRaceHorseNamePart(rival, 0, crown);
    // A full name pool keeps the horse's own second word.
    const uint16_t title = AddUserName(GetRaceHorseSex(rival) == 0 ? "キング" : "クイーン");
    if (title != 0xFFFF) SetRaceHorseNamePart(rival, 1, title);
    return rival;
}

// Slot 37: owner 23 challenges the player: his unraced three-year-old two weeks from its debut
// against one of owner 23's.
int32_t Owner23RivalryProposalCondition()
{
    if (!Owner23LineFree()) return 0;
    uint16_t horses[kManagedRoom];
    const uint32_t n = ListManagedHorses(1u << 19, horses);
    uint32_t best = kNoHorse, bestSpeed = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        const uint16_t next = uint16_t(GetRaceHorseNextRace(h));
        if (!Unraced(h) || !IsRaceCodeValid(next) || WeeksUntilRaceForHorse(next, h) != 2) continue;
        if (best == kNoHorse || GetRaceHorseSpeed(h) > bestSpeed) best = h, bestSpeed = GetRaceHorseSpeed(h);
    }
    g_EventManager.EventHorse = uint16_t(best);
    return best != kNoHorse;
}
int32_t Owner23RivalryProposalBody()
{
    if (IsAutoAdvanceActive()) return 1;
    const uint32_t mine = g_EventManager.EventHorse;
    const uint32_t rival = FindRivalHorse(GetRaceHorseSpeed(mine));
    // Without a horse to match the challenge waits for another debut.
    if (rival == kRaceHorseNone) return 0;
    EventTalk::Jingle();
    g_MessageEngine.SetRaceHorseSubject(mine, 0);
    g_MessageEngine.SetRaceHorseSubject(rival, 1);
    EventTalk talk(kTalkMusicSerious);
    talk.Say(Owner23(), msg::kOwner23ChallengeGreeting);
    talk.Say(msg::kOwner23ChallengeRival);
    if (talk.Ask(Owner23(), msg::kOwner23ChallengeAsk)) {
        talk.Say(Owner23(), msg::kOwner23ChallengeAccepted);
        talk.Say(msg::kOwner23ChallengeTerms);
        EventTalk::ClosingJingle();
        talk.Say(AdvisorSpeaker(), msg::kOwner23ChallengeAdvisor);
        talk.Close();
        SetStoryHorse(kRivalryPlayerHorse, mine);
        SetStoryHorse(kRivalryRivalHorse, rival);
        AddOwnerFriendship(kStoryOwner23, 10);
        g_EventManager.SetEventDone(kMainGroup, kOwner23MeetSlot, 1);
    } else {
        talk.Say(Owner23(), msg::kOwner23ChallengeRefused);
        talk.Say(msg::kOwner23ChallengeRefusedMore);
        talk.Close();
        EventTalk::ClosingJingle();
        AddOwnerFriendship(kStoryOwner23, 5);
        for (int32_t slot : {kOwner23MeetSlot, kNeighbourFarmSlot, kVerdictSlot}) g_EventManager.SetEventDone(kMainGroup, slot, 1);
        for (int32_t slot = kFirstRivalryScene; slot <= kLastRivalryScene; ++slot)
            g_EventManager.SetEventDone(kCharacterGroup, slot, 1);
    }
    g_EventManager.SetWeekFlag(kOwner23Flag);
    return 1;
}

namespace {

bool RivalryRunning() { return !IsStoryHorseEmpty(kRivalryPlayerHorse) && !IsStoryHorseEmpty(kRivalryRivalHorse); }

constexpr uint32_t kNoFarm = 99;

uint32_t RatedFarm(uint32_t farm) { return GetFarmRating(farm); }

// The neighbour farm: of the rated domestic breeding farms but the player's, the largest (the
// first on ties); 99 when none.
uint32_t FindNeighbourFarm()
{
    uint16_t farms[kFarmNone + 1];
    const uint32_t n = QueryFarms(1u << 31 | 1u << 29 | 1u << 19 | 1u << 18 | 1u << 15, RatedFarm, farms);
    uint32_t best = kNoFarm, bestScale = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (best == kNoFarm || GetFarmScale(farms[i]) > bestScale) best = farms[i], bestScale = GetFarmScale(farms[i]);
    return best;
}

PersonId FarmManagerOf(uint32_t farm) { return FarmManagerToPersonId(GetFarmManager(farm)); }

}  // namespace

// Slot 38: a neighbour farm's manager agrees to watch the rivalry.
int32_t Owner23RivalryRaceCondition() { return Owner23LineFree() && RivalryRunning(); }
int32_t Owner23RivalryRaceBody()
{
    if (IsAutoAdvanceActive()) {
        ClearStoryHorse(kRivalryPlayerHorse);
        ClearStoryHorse(kRivalryRivalHorse);
        return 1;
    }
    const uint32_t farm = FindNeighbourFarm();
    if (farm == kNoFarm) return 0;
    EventTalk::Jingle();
    g_MessageEngine.SetFarmSubject(farm, 0);
    g_MessageEngine.SetFarmManagerSubject(GetFarmManager(farm), 0);
    EventTalk talk(kTalkMusicCalm);
    talk.Say(FarmManagerOf(farm), msg::kNeighbourFarmGreeting);
    talk.Say(msg::kNeighbourFarmRole);
    talk.Say(msg::kNeighbourFarmPromise);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), msg::kNeighbourFarmAdvisor);
    talk.Close();
    AddFarmRating(farm, 5);
    SetStoryFarm(kRivalryFarm, farm);
    g_EventManager.SetWeekFlag(kOwner23Flag);
    return 1;
}

namespace {

constexpr uint32_t kYearlingRoom = 20;
constexpr uint32_t kYearlings = 1u << 26;
constexpr uint32_t kDomesticFarms = 1u << 31;
constexpr uint32_t kGiftSpeedLow = 60, kGiftSpeedHigh = 65;

bool MayBeGiven(uint32_t foal) { return GetFoalOwner(foal) != kPlayerOwner; }
bool GiftSpeed(uint32_t foal) { return GetFoalSpeed(foal) >= kGiftSpeedLow && GetFoalSpeed(foal) <= kGiftSpeedHigh; }

// A random one of the young horses that pass the test; 2400 when none does.
template <typename Test>
uint32_t RandomFoal(const uint16_t* foals, uint32_t n, Test test)
{
    static uint16_t kept[kFoalNone + 1];
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (test(foals[i])) kept[count++] = foals[i];
    return count ? kept[uint16_t(RandomNext()) % count] : kFoalNone;
}

// The loser's gift: a one-year-old of speed 60..65 of the neighbour farm, else of any domestic
// farm, else any one-year-old of a domestic farm; never the player's. 2400 when there is none.
uint32_t ChooseRivalryGift(uint32_t farm)
{
    static uint16_t foals[kFoalNone + 1];
    auto giftable = [](uint32_t f) { return MayBeGiven(f) && GiftSpeed(f); };
    if (farm < kFarmNone) {
        const uint32_t n = ListFoalsAtFarm(kYearlings, farm, foals);
        const uint32_t gift = RandomFoal(foals, n, giftable);
        if (gift != kFoalNone) return gift;
    }
    const uint32_t n = ListFoals(kDomesticFarms | kYearlings, foals);
    const uint32_t gift = RandomFoal(foals, n, giftable);
    return gift != kFoalNone ? gift : RandomFoal(foals, n, MayBeGiven);
}

constexpr int32_t kFoalCardMode = 1031;
constexpr uint32_t kNeighbourShownAs = 238;

}  // namespace

// Slot 39: the verdict, in October of the year the rival is four: by earnings, a tie the
// player's.
int32_t Owner23RivalryEndCondition()
{
    return IsToday(PlayerDate{10, 5}) && RivalryRunning() && GetRaceHorseAge(GetStoryHorse(kRivalryRivalHorse)) == 4;
}
int32_t Owner23RivalryEndBody()
{
    if (!IsAutoAdvanceActive()) {
        const uint32_t a = GetStoryHorse(kRivalryPlayerHorse), b = GetStoryHorse(kRivalryRivalHorse);
        const uint32_t farm = GetStoryFarm(kRivalryFarm);
        // Without a neighbour farm the advisor says the manager's part.
        const PersonId manager = farm < kFarmNone ? FarmManagerOf(farm) : AdvisorSpeaker();
        g_MessageEngine.SetRaceHorseSubject(a, 0);
        g_MessageEngine.SetRaceHorseSubject(b, 1);
        g_MessageEngine.SetNumber(Wins(a), 0);
        g_MessageEngine.SetNumber(Wins(b), 1);
        g_MessageEngine.SetNumber(GetRaceHorseTotalEarnings(a), 2);
        g_MessageEngine.SetNumber(GetRaceHorseTotalEarnings(b), 3);
        if (farm < kFarmNone) g_MessageEngine.SetFarmManagerSubject(GetFarmManager(farm), 0);
        EventTalk::Jingle();
        EventTalk talk(kTalkMusicSerious);
        talk.Say(Owner23(), msg::kRivalryVerdictOpen);
        talk.Say(msg::kRivalryVerdictRecord);
        if (GetRaceHorseTotalEarnings(a) < GetRaceHorseTotalEarnings(b)) {
            talk.Say(Owner23(), msg::kRivalryVerdictWon);
            talk.Say(manager, msg::kRivalryVerdictManagerConsoles);
            talk.Say(Owner23(), msg::kRivalryVerdictNextTime);
            talk.Say(AdvisorSpeaker(), msg::kRivalryVerdictLostAdvisor);
        } else {
            EventTalk::Music(kTalkMusicCalm);
            uint16_t foals[kFoalSlotCount + 1];
            const bool full = ListPlayerFoals(kYearlings, foals) >= kYearlingRoom;
            const uint32_t gift = full ? kFoalNone : ChooseRivalryGift(farm);
            talk.Say(Owner23(), msg::kRivalryVerdictConceded);
            talk.Say(manager, msg::kRivalryVerdictGiftIntro);
            if (gift == kFoalNone) {
                talk.Say(msg::kRivalryVerdictNoGift);
                talk.Say(AdvisorSpeaker(), msg::kRivalryVerdictNoGiftAdvisor);
            } else {
                talk.Close();
                SetFoalOwner(gift, kNeighbourShownAs);
                if (farm < kFarmNone) SetFoalFarm(gift, farm);
                g_MessageEngine.SetFoalSubject(gift, 0);
                ShowFoalCard(gift, kFoalCardMode, 1, 0);
                talk.Say(AdvisorSpeaker(), msg::kRivalryVerdictGiftAdvisor);
                SetFoalOwner(gift, kPlayerOwner);
                SetFoalFarm(gift, kPlayerFarm);
                SetFoalAcquisition(gift, kPrivateDeal);
                SetFoalPurchasePrice(gift, 0);
                AcquireFoalSlot(gift);
                if (farm < kFarmNone) AddFarmRating(farm, 10);
            }
        }
        AddOwnerFriendship(kStoryOwner23, 10);
        talk.Close();
        EventTalk::ClosingJingle();
        g_EventManager.SetWeekFlag(kOwner23Flag);
    }
    ClearStoryHorse(kRivalryPlayerHorse);
    ClearStoryHorse(kRivalryRivalHorse);
    ClearStoryFarm(kRivalryFarm);
    return 1;
}
