// The six organisations come to talk as the farm grows: the breeders' club (2) about the farm's
// own young horses, with the G1 club (5); the spa club (4) once the farm has its hot spring; the
// markings club (1) about white-marked horses, once with the prized-horse club (0), which also
// honours and visits a G1 winner resting at the farm; the health club (3) about the farm's vet.
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "events/event_conditions.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "game/title_flow.h"
#include "framework/picture_archive.h"
#include "framework/screen_surface.h"
#include "ui/message_ids.h"

namespace {

constexpr uint32_t kPrizedClub = 0, kMarkingsClub = 1, kBreedersClub = 2, kHealthClub = 3, kSpaClub = 4, kG1Club = 5;
constexpr uint32_t kFarmVisitGroup = 8, kAfterRaceGroup = 5;
constexpr uint32_t kFoalRoom = 2400 + 1;
constexpr uint32_t kManagedRoom = 36 + 1;
constexpr uint32_t kNoFoal = 2400, kNoHorse = 10001;

// ---- The farm's own yearlings ----------------------------------------------------------------------------

constexpr uint32_t kYearlings = 1u << 26;

uint32_t IsHomeBred(uint32_t foal) { return GetFoalBreederFarm(foal) == kPlayerFarm; }

// The fastest one-year-old bred at the player's farm and standing there (the first on ties);
// 2400 when none.
uint32_t FastestHomeBredYearling()
{
    uint16_t foals[kFoalRoom];
    const uint32_t n = QueryFoalsWhere(kYearlings, kPlayerFarm, kOwnerNone, IsHomeBred, foals);
    uint32_t best = kNoFoal, bestSpeed = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (best == kNoFoal || GetFoalSpeed(foals[i]) > bestSpeed) best = foals[i], bestSpeed = GetFoalSpeed(foals[i]);
    return best;
}

// ---- The player's horses --------------------------------------------------------------------------------

constexpr uint32_t kMarkedScore = 7;
constexpr uint32_t kRestAilment = 1;

// The fastest of the player's G1 winners resting at the farm with at least the rest weeks left.
uint32_t FastestRestingG1Winner(uint32_t restWeeks)
{
    uint16_t horses[kManagedRoom];
    const uint32_t n = ListManagedHorses(0, horses);
    uint32_t best = kNoHorse, bestSpeed = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        if (!IsRaceHorseG1Winner(h) || GetRaceHorseFarm(h) != kPlayerFarm || GetRaceHorseAilment(h) != kRestAilment ||
            GetRaceHorseRestWeeks(h) < restWeeks)
            continue;
        if (best == kNoHorse || GetRaceHorseSpeed(h) > bestSpeed) best = h, bestSpeed = GetRaceHorseSpeed(h);
    }
    return best;
}

// None of the player's graded winners is strikingly marked, or such a horse is not out at pasture.
bool MarkedWinnersNotAllResting()
{
    uint16_t horses[kManagedRoom];
    const uint32_t n = ListManagedHorses(0, horses);
    bool marked = false;
    for (uint32_t i = 0; i < n; ++i) {
        if (!IsRaceHorseGradedWinner(horses[i]) || GetRaceHorseMarkingScore(horses[i]) <= kMarkedScore) continue;
        if (!IsRaceHorseAtPasture(horses[i])) return true;
        marked = true;
    }
    return !marked;
}

// ---- Talks -------------------------------------------------------------------------------------------------

// The opening jingle and the talk's music.
void BeginTalk(int music)
{
    EventTalk::Jingle();
    EventTalk::Music(music);
}

// The closing jingle, the advisor's last word, then the window closes.
void EndTalk(EventTalk& talk, MessageId advisorLast)
{
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), advisorLast);
    talk.Close();
}

constexpr uint32_t kSecondRelation = 5, kRelation = 10, kWarmRelation = 20;
constexpr uint32_t kVetExpanded = 2;
constexpr uint32_t kRestingTalkWeeks = 2, kVisitWeeks = 1;
constexpr uint32_t kChampionPicture = 7;
constexpr uint32_t kFacilityTotalShown = 4;
constexpr uint32_t kRankedBelow = 30;

}  // namespace

// Slot 72: the breeders' club introduces itself (August, second week).
int32_t Organization2FirstTalkCondition() { return IsToday(PlayerDate{8, 2}); }
int32_t Organization2FirstTalkBody()
{
    if (IsAutoAdvanceActive()) return 0;
    BeginTalk(kTalkMusicCalm);
    EventTalk talk;
    talk.Say(OrganizationSpeaker(kBreedersClub), msg::kOrg2FirstGreeting);
    talk.Say(AdvisorSpeaker(), msg::kOrg2FirstAdvisor);
    talk.Say(OrganizationSpeaker(kBreedersClub), msg::kOrg2FirstPurpose);
    talk.Say(msg::kOrg2FirstHope);
    EndTalk(talk, msg::kOrg2FirstAdvisorEnd);
    AddOrganizationRelation(kBreedersClub, kRelation);
    return 1;
}

// Slot 73: it sees a yearling bred at the farm (May, fourth week).
int32_t Organization2HomeBredYearlingCondition()
{
    return IsToday(PlayerDate{5, 4}) && g_EventManager.IsEventDone(1, 72) && FastestHomeBredYearling() != kNoFoal;
}
int32_t Organization2HomeBredYearlingBody()
{
    if (IsAutoAdvanceActive()) return 0;
    BeginTalk(kTalkMusicCalm);
    EventTalk talk;
    talk.Say(OrganizationSpeaker(kBreedersClub), msg::kOrg2YearlingGreeting);
    talk.Say(msg::kOrg2YearlingPraise);
    talk.Say(msg::kOrg2YearlingHope);
    EndTalk(talk, msg::kOrg2YearlingAdvisor);
    AddOrganizationRelation(kBreedersClub, kRelation);
    return 1;
}

// Slot 74: it comes with the G1 club to see the fastest such yearling (August, second week).
int32_t Organization2FastestYearlingCondition()
{
    if (!IsToday(PlayerDate{8, 2}) || !g_EventManager.IsEventDone(1, 73)) return 0;
    g_EventManager.EventFoal = uint16_t(FastestHomeBredYearling());
    return g_EventManager.EventFoal != kNoFoal;
}
int32_t Organization2FastestYearlingBody()
{
    if (IsAutoAdvanceActive()) return 0;
    g_MessageEngine.SetFoalSubject(g_EventManager.EventFoal, 0);
    BeginTalk(kTalkMusicCalm);
    EventTalk talk;
    talk.Say(OrganizationSpeaker(kBreedersClub), msg::kOrg2FastestGreeting);
    talk.Say(msg::kOrg2FastestName);
    talk.Say(OrganizationSpeaker(kG1Club), msg::kOrg5FastestJoin);
    talk.Say(OrganizationSpeaker(kBreedersClub), msg::kOrg2FastestAgree);
    talk.Say(OrganizationSpeaker(kG1Club), msg::kOrg5FastestHope);
    talk.Say(OrganizationSpeaker(kBreedersClub), msg::kOrg2FastestEnd);
    EndTalk(talk, msg::kOrg2FastestAdvisor);
    AddOrganizationRelation(kBreedersClub, kRelation);
    AddOrganizationRelation(kG1Club, kSecondRelation);
    return 1;
}

// Slot 75: the two clubs on the farm's facilities (May, fourth week).
int32_t Organization2FarmFacilitiesCondition()
{
    return IsToday(PlayerDate{5, 4}) && g_EventManager.IsEventDone(kFarmVisitGroup, 3) &&
           GetFarmFacilityTotal(kPlayerFarm) > kFacilityTotalShown && FastestHomeBredYearling() != kNoFoal;
}
int32_t Organization2FarmFacilitiesBody()
{
    if (IsAutoAdvanceActive()) return 0;
    BeginTalk(kTalkMusicCalm);
    EventTalk talk;
    talk.Say(OrganizationSpeaker(kBreedersClub), msg::kOrg2FacilitiesGreeting);
    talk.Say(OrganizationSpeaker(kG1Club), msg::kOrg5FacilitiesPraise);
    talk.Say(msg::kOrg5FacilitiesMore);
    talk.Say(OrganizationSpeaker(kBreedersClub), msg::kOrg2FacilitiesAgree);
    talk.Say(OrganizationSpeaker(kG1Club), msg::kOrg5FacilitiesEnd);
    EndTalk(talk, msg::kOrg2FacilitiesAdvisor);
    AddOrganizationRelation(kBreedersClub, kRelation);
    AddOrganizationRelation(kG1Club, kRelation);
    return 1;
}

// Slot 76: the spa club, once the farm has its hot spring (January, fourth week).
int32_t Organization4SpaCondition()
{
    return IsToday(PlayerDate{1, 4}) && g_EventManager.IsEventDone(kFarmVisitGroup, 4) && GetFarmSpaLevel(kPlayerFarm) > 0;
}
int32_t Organization4SpaBody()
{
    if (IsAutoAdvanceActive()) return 0;
    BeginTalk(kTalkMusicCalm);
    EventTalk talk;
    talk.Say(OrganizationSpeaker(kSpaClub), msg::kOrg4SpaGreeting);
    talk.Say(AdvisorSpeaker(), msg::kOrg4SpaAdvisor);
    talk.Say(OrganizationSpeaker(kSpaClub), msg::kOrg4SpaPurpose);
    talk.Say(AdvisorSpeaker(), msg::kOrg4SpaAdvisorMore);
    talk.Say(OrganizationSpeaker(kSpaClub), msg::kOrg4SpaHope);
    EndTalk(talk, msg::kOrg4SpaAdvisorEnd);
    AddOrganizationRelation(kSpaClub, kRelation);
    return 1;
}

// Slot 77: the markings club, once the player ranks among the first thirty owners (January,
// third week).
int32_t Organization1FirstTalkCondition()
{
    return IsToday(PlayerDate{1, 3}) && GetOwnerRankHistory(kPlayerOwner, 0) < kRankedBelow;
}
int32_t Organization1FirstTalkBody()
{
    if (IsAutoAdvanceActive()) return 0;
    BeginTalk(kTalkMusicBright);
    EventTalk talk;
    talk.Say(OrganizationSpeaker(kMarkingsClub), msg::kOrg1FirstGreeting);
    talk.Say(AdvisorSpeaker(), msg::kOrg1FirstAdvisor);
    talk.Say(OrganizationSpeaker(kMarkingsClub), msg::kOrg1FirstPurpose);
    talk.Say(AdvisorSpeaker(), msg::kOrg1FirstAdvisorMore);
    talk.Say(OrganizationSpeaker(kMarkingsClub), msg::kOrg1FirstHope);
    EndTalk(talk, msg::kOrg1FirstAdvisorEnd);
    AddOrganizationRelation(kMarkingsClub, kRelation);
    return 1;
}

// Slot 78: it asks to see the player's marked graded winners at rest (August, fourth week).
int32_t Organization1MarkingsCondition()
{
    return IsToday(PlayerDate{8, 4}) && g_EventManager.IsEventDone(1, 77) && MarkedWinnersNotAllResting();
}
int32_t Organization1MarkingsBody()
{
    if (IsAutoAdvanceActive()) return 0;
    EventTalk talk(kTalkMusicBright);
    talk.Say(AdvisorSpeaker(), msg::kOrg1MarkingsAdvisor);
    talk.Say(OrganizationSpeaker(kMarkingsClub), msg::kOrg1MarkingsAsk);
    talk.Say(AdvisorSpeaker(), msg::kOrg1MarkingsAdvisorMore);
    talk.Say(OrganizationSpeaker(kMarkingsClub), msg::kOrg1MarkingsHope);
    talk.Say(msg::kOrg1MarkingsEnd);
    EndTalk(talk, msg::kOrg1MarkingsAdvisorEnd);
    AddOrganizationRelation(kMarkingsClub, kRelation);
    return 1;
}

// Slot 79: the markings club brings the prized-horse club after a marked horse's win (January,
// third week).
int32_t Organization1And0TalkCondition() { return IsToday(PlayerDate{1, 3}) && g_EventManager.IsEventDone(kAfterRaceGroup, 6); }
int32_t Organization1And0TalkBody()
{
    if (IsAutoAdvanceActive()) return 0;
    BeginTalk(kTalkMusicBright);
    EventTalk talk;
    const PersonId markings = OrganizationSpeaker(kMarkingsClub), prized = OrganizationSpeaker(kPrizedClub);
    talk.Say(markings, msg::kOrg1And0Greeting);
    talk.Say(AdvisorSpeaker(), msg::kOrg1And0Advisor);
    talk.Say(markings, msg::kOrg1And0Praise);
    talk.Say(msg::kOrg1And0More);
    talk.Say(AdvisorSpeaker(), msg::kOrg1And0AdvisorMore);
    talk.Say(prized, msg::kOrg0With1Praise);
    talk.Say(AdvisorSpeaker(), msg::kOrg0With1Advisor);
    talk.Say(markings, msg::kOrg1And0Hope);
    talk.Say(prized, msg::kOrg0With1Hope);
    talk.Say(markings, msg::kOrg1And0End);
    EndTalk(talk, msg::kOrg1And0AdvisorEnd);
    AddOrganizationRelation(kMarkingsClub, kWarmRelation);
    AddOrganizationRelation(kPrizedClub, kRelation);
    return 1;
}

// Slot 80: the prized-horse club honours a G1 winner resting at the farm (July, second week).
int32_t Organization0RestingStarCondition()
{
    if (!IsToday(PlayerDate{7, 2}) || !g_EventManager.IsEventDone(kAfterRaceGroup, 7)) return 0;
    g_EventManager.EventHorse = uint16_t(FastestRestingG1Winner(kRestingTalkWeeks));
    return g_EventManager.EventHorse != kNoHorse;
}
int32_t Organization0RestingStarBody()
{
    if (IsAutoAdvanceActive()) return 0;
    g_MessageEngine.SetRaceHorseSubject(g_EventManager.EventHorse, 0);
    EventTalk::Fanfare();
    EventTalk talk(kTalkMusicBright);
    talk.Say(AdvisorSpeaker(), msg::kOrg0RestingNews);
    talk.Say(msg::kOrg0RestingNewsMore);
    EventTalk::Climax();
    talk.Say(msg::kOrg0RestingHonour);
    talk.Say(msg::kOrg0RestingAdvisorEnd);
    talk.Close();
    AddOrganizationRelation(kPrizedClub, kRelation);
    return 1;
}

// Slot 81: its members visit the champion at the farm (July, third week).
int32_t Organization0VisitCondition()
{
    if (!IsToday(PlayerDate{7, 3}) || !g_EventManager.IsEventDone(1, 80)) return 0;
    g_EventManager.EventHorse = uint16_t(FastestRestingG1Winner(kVisitWeeks));
    return g_EventManager.EventHorse != kNoHorse;
}
int32_t Organization0VisitBody()
{
    if (IsAutoAdvanceActive()) return 0;
    g_MessageEngine.SetRaceHorseSubject(g_EventManager.EventHorse, 0);
    const PersonId prized = OrganizationSpeaker(kPrizedClub);
    BeginTalk(kTalkMusicBright);
    {
        EventTalk talk;
        talk.Say(prized, msg::kOrg0VisitGreeting);
        if (!talk.Ask(prized, msg::kOrg0VisitAsk))
            while (!talk.Ask(AdvisorSpeaker(), msg::kOrg0VisitAdvisorAsk)) {}
        talk.Say(prized, msg::kOrg0VisitThanks);
    }
    {
        g_Screen.BeginEndUpdate(0);
        ShowBackdropWindow();
        g_PictureArchive6.DrawPicture(kChampionPicture, 0, 0, 0, &g_BackdropWindow);
        g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
        g_Screen.BeginEndUpdate(1);
        EventTalk talk;
        talk.Say(prized, msg::kOrg0VisitScene);
    }
    HideBackdropWindow();
    EventTalk talk;
    talk.Say(prized, msg::kOrg0VisitEnd);
    talk.Say(msg::kOrg0VisitHope);
    EndTalk(talk, msg::kOrg0VisitAdvisorEnd);
    AddOrganizationRelation(kPrizedClub, kWarmRelation);
    return 1;
}

// Slot 82: the health club, once the farm has a vet (March, fourth week).
int32_t Organization3VetCondition()
{
    return IsToday(PlayerDate{3, 4}) && g_EventManager.IsEventDone(kFarmVisitGroup, 6) && GetFarmVetLevel(kPlayerFarm) > 0;
}
int32_t Organization3VetBody()
{
    if (IsAutoAdvanceActive()) return 0;
    BeginTalk(kTalkMusicBright);
    EventTalk talk;
    talk.Say(OrganizationSpeaker(kHealthClub), msg::kOrg3VetGreeting);
    talk.Say(AdvisorSpeaker(), msg::kOrg3VetAdvisor);
    talk.Say(OrganizationSpeaker(kHealthClub), msg::kOrg3VetPurpose);
    talk.Say(msg::kOrg3VetAdvice);
    talk.Say(msg::kOrg3VetMore);
    talk.Say(msg::kOrg3VetHope);
    EndTalk(talk, msg::kOrg3VetAdvisorEnd);
    AddOrganizationRelation(kHealthClub, kRelation);
    return 1;
}

// Slot 83: it comes again once the vet is extended (February, third week).
int32_t Organization3VetExpandedCondition()
{
    return IsToday(PlayerDate{2, 3}) && g_EventManager.IsEventDone(1, 82) && GetFarmVetLevel(kPlayerFarm) == kVetExpanded;
}
int32_t Organization3VetExpandedBody()
{
    if (IsAutoAdvanceActive()) return 0;
    BeginTalk(kTalkMusicBright);
    EventTalk talk;
    talk.Say(OrganizationSpeaker(kHealthClub), msg::kOrg3VetExpandedGreeting);
    talk.Say(AdvisorSpeaker(), msg::kOrg3VetExpandedAdvisor);
    talk.Say(OrganizationSpeaker(kHealthClub), msg::kOrg3VetExpandedPraise);
    talk.Say(msg::kOrg3VetExpandedMore);
    talk.Say(msg::kOrg3VetExpandedHope);
    EndTalk(talk, msg::kOrg3VetExpandedAdvisorEnd);
    AddOrganizationRelation(kHealthClub, kWarmRelation);
    return 1;
}
