// Life on the player's farm: the manager discovers a nick in two siblings' wins, shows the summer
// visitors a resting champion and the vet an injured one, the organisations and three befriended
// owners take an interest in the farm's best two-year-old, and the advisor and the manager look
// at a promising two-year-old on the training track.
#include "database/broodmares.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "events/event_conditions.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "events/farm_life.h"
#include "framework/application.h"
#include "framework/picture_archive.h"
#include "framework/random.h"
#include "framework/screen_surface.h"
#include "game/title_flow.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"

void ShowFarmBackdrop(uint32_t picture)
{
    g_Screen.BeginEndUpdate(0);
    ShowBackdropWindow();
    g_PictureArchive6.DrawPicture(picture, 0, 0, 0, &g_BackdropWindow);
    g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
    g_Screen.BeginEndUpdate(1);
}

namespace {

constexpr int32_t kMainGroup = 1;
constexpr int32_t kManagerIntroductionSlot = 8, kInjuredStarSlot = 25, kInterestSlot = 84;
constexpr uint32_t kNoHorse = 10001;
constexpr uint32_t kManagedRoom = 36 + 1;
constexpr uint32_t kHorseRoom = kRaceHorseNone + 1;
constexpr uint32_t kFoalRoom = kFoalNone + 1;
constexpr uint32_t kTwoYearOlds = 1u << 25;

uint32_t FarmManager() { return GetFarmManager(kPlayerFarm); }

// ---- The sibling nick ------------------------------------------------------------------------------------

constexpr uint32_t kNickPedigreeLevel = 9;

// What the sibling search compares with: the horse, its dam and its sire's line.
uint32_t g_SiblingOf = kRaceHorseNone, g_SiblingDam = 2310, g_SiblingLine = 100;

uint32_t IsSibling(uint32_t horse)
{
    return horse != g_SiblingOf && IsRaceHorseGradedWinner(horse) && GetRaceHorseDam(horse) == g_SiblingDam &&
           GetStallionSireLine(GetRaceHorseSire(horse)) == g_SiblingLine;
}

// The horse's last race, won, graded and its result found in its year.
bool WonGradedLastRace(uint32_t horse)
{
    const uint16_t code = uint16_t(GetRaceHorseLastRace(horse));
    if (!IsRaceCodeRegular(code) || !IsRaceCodeValid(code) || !IsRaceCodeGraded(code)) return false;
    const uint32_t age = GetRaceHorseAge(horse), codeAge = GetRaceCodeAge(code);
    return codeAge <= age && FindResultPlace(code, horse, age - codeAge) == 0;
}

}  // namespace

// Slot 15: two graded-winning siblings show the manager a nick the player did not know.
int32_t SiblingNickCondition()
{
    if (!g_EventManager.IsEventDone(kMainGroup, kManagerIntroductionSlot) || IsAutoAdvanceActive()) return 0;
    if (GetFarmManagerPedigreeLevel(FarmManager()) < kNickPedigreeLevel) return 0;
    uint16_t horses[kManagedRoom];
    const uint32_t n = ListManagedHorses(0, horses);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        if (!IsRaceHorseGradedWinner(h) || !WonGradedLastRace(h)) continue;
        const uint32_t sire = GetRaceHorseSire(h), dam = GetRaceHorseDam(h);
        if (sire >= kStallionNone || dam >= kBroodmareNone) continue;
        g_SiblingOf = h, g_SiblingDam = dam, g_SiblingLine = GetStallionSireLine(sire);
        if (QueryRaceHorses(kQueryPickBest | 1u << 31 | 1u << 29 | 1u << 28 | 1u << 14, IsSibling, nullptr) == 0) continue;
        const uint32_t damLine = GetBroodmareSireLine(dam);
        if (!IsSireLineNick(g_SiblingLine, damLine) || IsSireLineNickKnown(g_SiblingLine, damLine)) continue;
        g_EventManager.EventHorse = uint16_t(h);
        g_EventManager.EventHorse2 = g_QueryBest[kQueryRaceHorses];
        g_EventManager.EventStallion = uint16_t(sire);
        g_EventManager.EventBroodmare = uint16_t(dam);
        g_EventManager.EventRaceId = uint16_t(LastRaceOf(h));
        return 1;
    }
    return 0;
}
int32_t SiblingNickBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const EventManager& m = g_EventManager;
    g_MessageEngine.SetRaceHorseSubject(m.EventHorse, 0);
    g_MessageEngine.SetRaceHorseSubject(m.EventHorse2, 1);
    g_MessageEngine.SetPedigreeSubject(GetBroodmarePedigree(m.EventBroodmare), 0);
    g_MessageEngine.SetPedigreeSubject(GetStallionPedigree(m.EventStallion), 1);
    g_MessageEngine.SetRaceSubject(m.EventRaceId, 0);
    ShowMessage(FarmManagerSpeaker(), GetMessageText(msg::kSiblingNick), g_MainWindowHandle);
    RevealSireLineNick(GetStallionSireLine(m.EventStallion), GetBroodmareSireLine(m.EventBroodmare));
    AddFarmManagerPedigreeExp(FarmManager(), 5);
    return 0;
}

// ---- Champions at rest -------------------------------------------------------------------------------------

namespace {

constexpr uint32_t kRestAilment = 1;
constexpr uint32_t kChampionSpeed = 64;
constexpr uint32_t kQuietSeasonPicture = 4, kVisitorsPicture = 5, kVetPicture = 6;

// The fastest G1 winner at the player's farm (the first on ties) whose ailment passes the test;
// 10001 when none.
template <typename Ailment>
uint32_t FastestChampionAtFarm(Ailment ailment)
{
    static uint16_t horses[kHorseRoom];
    const uint32_t n = QueryRaceHorsesWhere(0, kPlayerFarm, kOwnerNone, 222, nullptr, horses);
    uint32_t best = kNoHorse, bestSpeed = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t h = horses[i];
        if (!IsRaceHorseG1Winner(h) || !ailment(GetRaceHorseAilment(h)) || GetRaceHorseSpeed(h) <= kChampionSpeed ||
            GetRaceHorseGrowthReserve(h) == 0)
            continue;
        if (best == kNoHorse || GetRaceHorseSpeed(h) > bestSpeed) best = h, bestSpeed = GetRaceHorseSpeed(h);
    }
    return best;
}

bool Resting(uint32_t ailment) { return ailment == kRestAilment; }
bool Injured(uint32_t ailment) { return ailment > kRestAilment; }

int32_t RestingChampionCondition(uint32_t tourism)
{
    if (!IsToday(PlayerDate{7, 2}) || GetFarmTourismLevel(kPlayerFarm) != tourism) return 0;
    g_EventManager.EventHorse = uint16_t(FastestChampionAtFarm(Resting));
    return g_EventManager.EventHorse != kNoHorse;
}

// The manager shows the champion over the farm's picture.
int32_t ShowChampion(uint32_t picture, std::initializer_list<MessageId> lines)
{
    if (IsAutoAdvanceActive()) return 0;
    g_MessageEngine.SetRaceHorseSubject(g_EventManager.EventHorse, 0);
    ShowFarmBackdrop(picture);
    EventTalk::Music(kTalkMusicCalm);
    {
        EventTalk talk;
        for (MessageId id : lines) talk.Say(FarmManagerSpeaker(), id);
    }
    HideBackdropWindow();
    return 0;
}

}  // namespace

// Slots 22..24: July's visitors see a resting champion; what they see depends on the farm's
// tourism.
int32_t SummerVisitorsNoTourismCondition() { return RestingChampionCondition(0); }
int32_t SummerVisitorsNoTourismBody()
{
    return ShowChampion(kQuietSeasonPicture, {msg::kRestingChampion, msg::kRestingChampionQuiet});
}
int32_t SummerVisitorsSmallTourismCondition() { return RestingChampionCondition(1); }
int32_t SummerVisitorsSmallTourismBody()
{
    return ShowChampion(kQuietSeasonPicture, {msg::kRestingChampion, msg::kRestingChampionFewVisitors});
}
int32_t SummerVisitorsLargeTourismCondition() { return RestingChampionCondition(2); }
int32_t SummerVisitorsLargeTourismBody()
{
    return ShowChampion(kVisitorsPicture, {msg::kRestingChampionCrowd, msg::kRestingChampionCrowdMore});
}

// Slot 25: an injured champion at the farm, once in two years; slot 26 re-arms it.
int32_t InjuredStarAtFarmCondition()
{
    if (GetGameYearCounter() % 2 == 0) return 0;
    g_EventManager.EventHorse = uint16_t(FastestChampionAtFarm(Injured));
    return g_EventManager.EventHorse != kNoHorse;
}
int32_t InjuredStarAtFarmBody()
{
    if (!IsAutoAdvanceActive()) ShowChampion(kVetPicture, {msg::kInjuredChampion});
    return 1;
}
int32_t InjuredStarRearmCondition() { return GetGameYearCounter() % 2 == 0 && IsToday(PlayerDate{1, 1}); }
int32_t InjuredStarRearmBody()
{
    g_EventManager.SetEventDone(kMainGroup, kInjuredStarSlot, 0);
    return 0;
}

// ---- Interest in the best two-year-old ----------------------------------------------------------------------

namespace {

constexpr uint32_t kInterestSpeed = 70;
constexpr uint32_t kPartyRelation = 50, kLikingFriendship = 19;
constexpr uint32_t kOrganisationParties = 6, kInterestHandlers = 9;
// The organisation of each of the first six handlers.
constexpr uint32_t kHandlerOrganisation[kOrganisationParties] = {2, 5, 4, 1, 0, 3};
constexpr uint32_t kOwner23 = 23, kOwner13 = 13, kOwner7 = 7;
constexpr uint32_t kMileFrom = 1400, kMileTo = 1800;
constexpr uint32_t kModestValue = 2500, kHighValue = 9999, kMarkedScore = 7;
constexpr uint32_t kFirstInterestMessage = 45245, kInterestMessagesPerParty = 5;
constexpr uint32_t kYearlingPaddockPicture = 9;

// The player's fastest two-year-old of speed 70 or more (the first on ties); 2401 when none.
uint32_t BestTwoYearOld()
{
    uint16_t foals[40 + 1];
    const uint32_t n = ListPlayerFoals(kTwoYearOlds, foals);
    uint32_t best = 2401, bestSpeed = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (GetFoalSpeed(foals[i]) >= kInterestSpeed && (best == 2401 || GetFoalSpeed(foals[i]) > bestSpeed))
            best = foals[i], bestSpeed = GetFoalSpeed(foals[i]);
    return best;
}

// Whether handler k's organisation wants the young horse, by its own reason.
bool OrganisationWants(uint32_t k, uint32_t foal)
{
    switch (k) {
    case 0: return GetFoalBreederFarm(foal) == kPlayerFarm;
    case 1: return GetFoalBestDistance(foal) >= kMileFrom && GetFoalBestDistance(foal) <= kMileTo;
    case 2: return GetFoalValue(foal) <= kModestValue;
    case 3: return GetFoalMarkingScore(foal) > kMarkedScore;
    case 4: return GetFoalValue(foal) > kHighValue;
    default: return GetFoalHealth2(foal) == 0 || GetFoalQuirk2(foal) == 2;
    }
}

}  // namespace

// The interested party's handler for the young horse: -1 when nobody wants it. The organisations
// first, one drawn among those that do; then owners 23, 13 and 7 by their tastes.
int32_t ChooseFoalInterestHandler(uint32_t foal)
{
    const uint32_t club = GetClubOrganization();
    uint32_t parties[kOrganisationParties];
    uint32_t count = 0;
    for (uint32_t k = 0; k < kOrganisationParties; ++k) {
        const uint32_t org = kHandlerOrganisation[k];
        if (GetOrganizationRelation(org) >= kPartyRelation && org != club && OrganisationWants(k, foal)) parties[count++] = k;
    }
    if (count) return int32_t(parties[RandomBelow(uint16_t(count))]);
    if (GetOwnerFriendship(kOwner23) > kLikingFriendship && IsFoalDarkCoat(foal) && GetFoalSex(foal) == 0) return 6;
    if (GetOwnerFriendship(kOwner13) > kLikingFriendship && IsFoalGreyOrWhite(foal) && GetFoalSex(foal) == 1) return 7;
    if (GetOwnerFriendship(kOwner7) > kLikingFriendship && IsFoalChestnut(foal) && GetFoalTemperament2(foal) > 1) return 8;
    return -1;
}

int32_t RunFoalInterestHandler(uint32_t index, uint32_t foal)
{
    if (index >= kInterestHandlers) return 0;
    static const int kMusic[kInterestHandlers] = {kTalkMusicCalm,   kTalkMusicCalm,   kTalkMusicCalm,
                                                  kTalkMusicBright, kTalkMusicBright, kTalkMusicBright,
                                                  kTalkMusicSerious, kTalkMusicCalm,  kTalkMusicBright};
    g_MessageEngine.SetFoalSubject(foal, 0);
    ShowFarmBackdrop(kYearlingPaddockPicture);
    EventTalk::Music(kMusic[index]);
    {
        EventTalk talk;
        const PersonId advisor = AdvisorSpeaker();
        if (index <= 6) {
            const PersonId party = index < 6 ? OrganizationSpeaker(kHandlerOrganisation[index]) : OwnerSpeaker(kOwner23);
            const MessageId b = kFirstInterestMessage + kInterestMessagesPerParty * index;
            talk.Say(advisor, b);
            for (MessageId id = b + 1; id <= b + 3; ++id) talk.Say(party, id);
            talk.Say(advisor, b + 4);
        } else if (index == 7) {
            const PersonId owner13 = OwnerSpeaker(kOwner13);
            talk.Say(advisor, msg::kInterestOwner13Advisor);
            talk.Say(owner13, msg::kInterestOwner13Greeting);
            talk.Say(advisor, msg::kInterestOwner13AdvisorAsk);
            talk.Say(owner13, msg::kInterestOwner13Reason);
            talk.Say(msg::kInterestOwner13Hope);
            talk.Say(advisor, msg::kInterestOwner13AdvisorEnd);
        } else {
            const PersonId owner7 = OwnerSpeaker(kOwner7);
            talk.Say(advisor, msg::kInterestOwner7Advisor);
            talk.Say(owner7, msg::kInterestOwner7Greeting);
            talk.Say(msg::kInterestOwner7Reason);
            talk.Say(msg::kInterestOwner7Temper);
            talk.Say(msg::kInterestOwner7Hope);
            talk.Say(advisor, msg::kInterestOwner7AdvisorEnd);
        }
    }
    HideBackdropWindow();
    return 1;
}

// Slot 84: in June, August and September someone takes an interest in the player's best
// two-year-old; the faster it is, the likelier. Slot 85 re-arms it in December.
int32_t YoungHorseInterestCondition()
{
    if (!IsToday(PlayerDate{6, 3}) && !IsToday(PlayerDate{8, 3}) && !IsToday(PlayerDate{9, 3})) return 0;
    const uint32_t foal = BestTwoYearOld();
    g_EventManager.EventFoal = uint16_t(foal);
    if (foal == 2401 || !RandomChance(GetFoalSpeed(foal))) return 0;
    // The parties are tested without the organisations' draw, which the body makes.
    const uint32_t club = GetClubOrganization();
    for (uint32_t k = 0; k < kOrganisationParties; ++k)
        if (GetOrganizationRelation(kHandlerOrganisation[k]) >= kPartyRelation && kHandlerOrganisation[k] != club &&
            OrganisationWants(k, foal))
            return 1;
    return ChooseFoalInterestHandler(foal) >= 0;
}
int32_t YoungHorseInterestBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t foal = g_EventManager.EventFoal;
    const int32_t handler = ChooseFoalInterestHandler(foal);
    return handler < 0 ? 0 : RunFoalInterestHandler(uint32_t(handler), foal);
}
int32_t YoungHorseInterestRearmCondition() { return IsToday(PlayerDate{12, 4}); }
int32_t YoungHorseInterestRearmBody()
{
    g_EventManager.SetEventDone(kMainGroup, kInterestSlot, 0);
    return 0;
}

// ---- A promising two-year-old ----------------------------------------------------------------------------------

namespace {

constexpr uint32_t kFarmLifeFlag = 10;
constexpr uint32_t kPromisingSpeed = 70, kSupple = 3;
constexpr uint32_t kTrainingTrackPicture = 11;

}  // namespace

// Slot 105: in September the advisor and the manager watch the fastest supple two-year-old on
// the training track.
int32_t PromisingTwoYearOldCondition()
{
    if (!IsToday(PlayerDate{9, 1}) || g_EventManager.IsWeekFlagSet(kFarmLifeFlag)) return 0;
    static uint16_t foals[kFoalRoom];
    const uint32_t n = ListFoalsAtFarm(kTwoYearOlds, kPlayerFarm, foals);
    uint32_t best = 2401, bestSpeed = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t f = foals[i];
        if (GetFoalSpeed(f) < kPromisingSpeed || GetFoalFlexibility(f) != kSupple || GetFoalFlexibility2(f) != kSupple) continue;
        if (best == 2401 || GetFoalSpeed(f) > bestSpeed) best = f, bestSpeed = GetFoalSpeed(f);
    }
    g_EventManager.EventFoal = uint16_t(best);
    return best != 2401;
}
int32_t PromisingTwoYearOldBody()
{
    if (IsAutoAdvanceActive()) return 0;
    EventTalk::Music(kTalkMusicCalm);
    g_MessageEngine.SetFoalSubject(g_EventManager.EventFoal, 0);
    {
        EventTalk talk;
        talk.Say(AdvisorSpeaker(), msg::kPromisingAdvisor);
        talk.Say(FarmManagerSpeaker(), msg::kPromisingManager);
    }
    ShowFarmBackdrop(kTrainingTrackPicture);
    {
        EventTalk talk;
        talk.Say(AdvisorSpeaker(), msg::kPromisingTrackAdvisor);
        talk.Say(msg::kPromisingTrackAdvisorMore);
        talk.Say(FarmManagerSpeaker(), msg::kPromisingTrackManager);
        talk.Say(msg::kPromisingTrackManagerMore);
        talk.Say(AdvisorSpeaker(), msg::kPromisingTrackAdvisorEnd);
    }
    HideBackdropWindow();
    return 0;
}
