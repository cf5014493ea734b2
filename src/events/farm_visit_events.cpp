// The farm visit's events: the one that runs is the first whose condition holds, slot 7's small
// talk when nothing else applies.
#include "events/farm_visit_events.h"

#include "database/calendar.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "database/merge_sorter.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/event_conditions.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "events/last_week_races.h"
#include "events/race_day_talk.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/title_flow.h"
#include "ui/message_ids.h"

namespace {

// Decides which conversation greets the player on a farm visit and plays it. Conditions read the
// visited farm from the event manager and fail once FarmVisitEventRan is set; a body sets that
// flag after its talk, so one visit gives one conversation. Under auto advance a body returns
// before it changes ratings, relations or the flag. Bodies work out their speakers and subjects
// afresh, except that the foreign farm chosen by its condition is handed over in IntroducedFarm.
// The last-week and ranking searches supply news for the small talk, which is also what first
// gives a farm a rating.
constexpr int32_t kFarmGroup = 8;
// Horse ids read from race results count as no horse from this value up.
constexpr uint32_t kNoHorse = 10000;
constexpr uint32_t kHorseRoom = kRaceHorseNone + 1;
constexpr uint32_t kMainHorses = 1u << 31 | 1u << 29 | 1u << 28;
constexpr uint32_t kG1Winners = 1u << 16;
constexpr uint32_t kMaxCollected = 16;
constexpr uint32_t kRestAilment = 1;

// Query predicates receive only a horse id, so the farm they compare with travels in this global.
// It has to be set before a query that uses IsBredAtVisitedFarm runs.
uint32_t g_VisitedFarmMarker = 98;

uint32_t Visited() { return g_EventManager.VisitedFarm; }
// The first test in the conditions, so that their farm, foal and horse lists are not built once a
// talk has been given.
bool Free() { return g_EventManager.FarmVisitEventRan == 0; }
PersonId ManagerOf(uint32_t farm) { return FarmManagerToPersonId(GetFarmManager(farm)); }
bool IsBreedingFarm(uint32_t farm) { return GetFarmSuffixKind(farm) == 1 || GetFarmSuffixKind(farm) == 2; }

// The year of last week's results: the year before in the first week of January.
uint32_t YearsBack() { return LastWeekYearsBack(); }

// Not January, not a first week of a month: last week was of this month.
bool LastWeekThisMonth() { return GetCurrentMonth() != 0 && GetCurrentWeekOfMonth() != 0; }

}  // namespace

uint32_t IsBredAtVisitedFarm(uint32_t horse) { return GetRaceHorseBreeder(horse) == g_VisitedFarmMarker; }
uint32_t IsPlayerHorseBredAtVisitedFarm(uint32_t horse) { return IsPlayerHorse(horse) && IsBredAtVisitedFarm(horse); }

// Starts from G1 winners bred at the farm and keeps those whose latest race was a G1 won last
// week. With several, the one whose race code sorts first is returned. On 0 outHorse is left
// untouched, so callers must test the result before using it.
int FindFarmBredG1WinnerOfLastWeek(uint32_t farm, uint16_t* outHorse)
{
    // Static, so each call overwrites the previous list; nothing may hold on to it across calls.
    static uint16_t horses[kHorseRoom];
    // The marker is borrowed for this query and put back, so a caller that set it for its own
    // query still finds its farm there afterwards.
    const uint32_t marker = g_VisitedFarmMarker;
    g_VisitedFarmMarker = farm;
    const uint32_t n = QueryRaceHorses(kMainHorses | kG1Winners, IsBredAtVisitedFarm, horses);
    g_VisitedFarmMarker = marker;
    uint32_t codes[kMaxCollected];
    uint16_t kept[kMaxCollected];
    uint32_t count = 0;
    // Stops at 16 kept horses, the room in both arrays; horses later in the list are then not
    // looked at.
    for (uint32_t i = 0; i < n && count < kMaxCollected; ++i) {
        const uint32_t h = horses[i];
        const uint16_t code = uint16_t(GetRaceHorseLastRace(h));
        if (!IsRaceCodeRegular(code) || !RanLastWeek(h) || !IsRaceCodeG1(code)) continue;
        // Place 0 is the win. The year offset matters in the first week of January, when last
        // week's result belongs to the year before.
        if (FindResultPlace(code, h, YearsBack()) != 0) continue;
        // Code and horse share an index, so the sort below can move each horse along with its race
        // code.
        codes[count] = code, kept[count++] = uint16_t(h);
    }
    if (count == 0) return 0;
    MergeSortArray<uint32_t, uint16_t, uint16_t>(codes, kept, nullptr, count, 1, CompareUnsigned);
    *outHorse = kept[0];
    return 1;
}

// Ranks the farms by prize money and returns the leader, or 98 when the query finds none. The
// player's farm competes too, so a visited farm that earns less than the player's is never the
// answer.
uint32_t FindTopEarningBreedingFarm()
{
    uint16_t farms[99];
    // Ids 0..47 in Hokkaido with a breeding-farm name, the player's farm among them.
    const uint32_t n = QueryFarms(1u << 31 | 1u << 29 | 1u << 19 | 1u << 18, nullptr, farms);
    if (n == 0) return 98;
    uint32_t money[99];
    for (uint32_t i = 0; i < n; ++i) money[i] = GetFarmPrizeMoney(farms[i]);
    // Prize money is the key and the farm ids follow it, which leaves the leader's id in farms[0].
    MergeSortArray<uint32_t, uint16_t, uint16_t>(money, farms, nullptr, n, 0, CompareUnsigned);
    return farms[0];
}

// Goes from last week's G1 races to their winners, then looks for each winner's sire among the
// stallions at the farm. The first match in sorted race order wins, and outHorse is written only
// then.
int FindStationSireG1WinnerOfLastWeek(uint32_t farm, uint16_t* outHorse)
{
    uint16_t stallions[kStallionNone + 1];
    const uint32_t s = ListStallionsAtFarm(0, farm, stallions);
    uint16_t codes[kLastWeekG1Room];
    const uint32_t n = ListLastWeekG1Races(codes);
    if (n == 0) return 0;
    uint32_t keys[kLastWeekG1Room];
    // The codes serve as both key and payload: the sort takes 32-bit keys, while the 16-bit codes
    // are what the loop below reads.
    for (uint32_t i = 0; i < n; ++i) keys[i] = codes[i];
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys, codes, nullptr, n, 1, CompareUnsigned);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t winner = GetResultHorse(codes[i], 0, YearsBack());
        // A race without a usable winner is skipped before its id is used to look up a sire.
        if (winner >= kNoHorse) continue;
        for (uint32_t k = 0; k < s; ++k)
            if (GetRaceHorseSire(winner) == stallions[k]) {
                *outHorse = uint16_t(winner);
                return 1;
            }
    }
    return 0;
}

// Only the leader of the whole domestic earnings ranking counts: a farm that holds the second-best
// stallion gets 0, however close the earnings are.
int FindTopDomesticStallionAtFarm(uint32_t farm, uint16_t* outStallion)
{
    uint16_t stallions[kStallionNone + 1];
    const uint32_t n = ListStallions(1u << 31, stallions);
    if (n == 0) return 0;
    uint32_t earnings[kStallionNone + 1];
    for (uint32_t i = 0; i < n; ++i) earnings[i] = GetStallionDomesticEarnings(stallions[i]);
    MergeSortArray<uint32_t, uint16_t, uint16_t>(earnings, stallions, nullptr, n, 0, CompareUnsigned);
    if (GetStallionFarm(stallions[0]) != farm) return 0;
    *outStallion = stallions[0];
    return 1;
}

int AreAllGameGoalsAchieved() { return IsGameGoalAchieved(0) && IsGameGoalAchieved(1) && IsGameGoalAchieved(2); }

// ---- Slot 0: a farm abroad -----------------------------------------------------------------------------------

namespace {

constexpr uint32_t kForeignFarmsQuery = 1u << 31 | 1u << 28 | 1u << 27 | 1u << 26 | 1u << 25;
// The fame needed grows with each foreign farm already rated: none rated asks for 0, one for 8000,
// two for 16000.
constexpr uint32_t kFamePerRatedFarm = 8000;

uint32_t AnyStallion(uint32_t) { return 1; }

}  // namespace

// Splits the foreign farms into rated ones, which only raise the fame needed, and unrated ones
// with at least one stallion, which can be introduced. An unrated farm without stallions is
// neither, since the body needs a stallion to present.
int32_t ForeignFarmIntroductionCondition()
{
    const uint32_t v = Visited();
    if (!Free() || IsAutoAdvanceActive() || !IsRivalOwnerFarmId(v) || GetFarmScale(kPlayerFarm) < 2 || GetFarmRating(v) < 1)
        return 0;
    uint16_t farms[99], candidates[99];
    const uint32_t n = QueryFarms(kForeignFarmsQuery, nullptr, farms);
    uint32_t rated = 0, count = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (GetFarmRating(farms[i]) != 0)
            ++rated;
        else if (QueryStallionsAtFarm(farms[i], nullptr, nullptr) > 0)
            candidates[count++] = farms[i];
    }
    if (count == 0 || GetOwnerFame(kPlayerOwner) < kFamePerRatedFarm * rated) return 0;
    // The draw is made here and stored, because the body must introduce this same farm; count is
    // known to be above 0 at this point.
    g_EventManager.IntroducedFarm = candidates[RandomBelow(uint16_t(count))];
    return 1;
}
int32_t ForeignFarmIntroductionBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t v = Visited(), introduced = g_EventManager.IntroducedFarm;
    // No list is requested; the chosen stallion is read from g_QueryBest on the next line. The
    // condition admitted only farms with a stallion, so there is one to find.
    QueryStallionsWhere(kQueryPickBest, introduced, AnyStallion, nullptr);
    g_MessageEngine.SetStallionSubject(g_QueryBest[kQueryStallions], 0);
    g_MessageEngine.SetFarmManagerSubject(GetFarmManager(introduced), 0);
    g_MessageEngine.SetFarmSubject(introduced, 0);
    const PersonId manager = ManagerOf(v), other = ManagerOf(introduced);
    {
        EventTalk talk;
        talk.Say(manager, msg::kForeignFarmIntro);
        talk.Say(other, msg::kForeignFarmManager);
        talk.Say(manager, msg::kForeignFarmVisitedManager);
        // The visited farm's rating decides the outcome: 80 or more brings the introduction and
        // raises the new farm's rating, 50 to 79 and anything lower bring one line each and no
        // change. A farm not introduced stays unrated and can be drawn again.
        const uint32_t rating = GetFarmRating(v);
        if (rating >= 80) {
            talk.Say(manager, msg::kForeignFarmTrust);
            talk.Say(other, msg::kForeignFarmWelcome);
            talk.Say(AdvisorSpeaker(), msg::kForeignFarmAdvisor);
            AddFarmRating(introduced, 100);
        } else {
            talk.Say(manager, rating >= 50 ? msg::kForeignFarmMiddle : msg::kForeignFarmLow);
        }
    }
    g_EventManager.FarmVisitEventRan = 1;
    return 0;
}

// ---- Slots 1 and 2: owners who run the farm ----------------------------------------------------------------

namespace {

// The owner runs the visited farm, has not met the player, and the player keeps a young horse
// bred there that cost more than the floor (in hundreds).
int32_t FarmOwnerCondition(uint32_t owner, uint32_t floor)
{
    const uint32_t v = Visited();
    if (!Free() || GetOwnerFarm(owner) != v || GetOwnerFriendship(owner) != 0) return 0;
    uint16_t foals[kFoalNone + 1];
    const uint32_t n = ListPlayerFoals(0, foals);
    // The division drops the remainder before the strict comparison: with a floor of 100, a price
    // of 10099 gives 100 and fails, while 10100 gives 101 and passes.
    for (uint32_t i = 0; i < n; ++i)
        if (GetFoalBreederFarm(foals[i]) == v && GetFoalPurchasePrice(foals[i]) / 100 > floor) return 1;
    return 0;
}

// Speaks three messages with consecutive ids from first, so an owner's three lines must stay
// together and in order in the message ids.
int32_t FarmOwnerTalk(uint32_t owner, uint32_t first)
{
    if (IsAutoAdvanceActive()) return 0;
    RaceDayMusic music(kTalkMusicBright);
    g_MessageEngine.SetOwnerSubject(owner, 0);
    {
        EventTalk talk;
        for (uint32_t id = first; id < first + 3; ++id) talk.Say(OwnerSpeaker(owner), id);
    }
    // Friendship is raised only from 0. Once it is above 0, FarmOwnerCondition no longer holds for
    // this owner.
    if (GetOwnerFriendship(owner) == 0) AddOwnerFriendship(owner, 5);
    // Looks at both trainer slots of the owner; an empty one holds an id of kTrainerNone or more
    // and must be skipped. Trainers the player already knows gain nothing.
    for (uint32_t k = 0; k < 2; ++k) {
        const uint32_t t = GetOwnerTrainer(owner, k);
        if (t < kTrainerNone && GetTrainerFriendship(t) == 0) AddTrainerFriendship(t, 1);
    }
    g_EventManager.FarmVisitEventRan = 1;
    return 1;
}

}  // namespace

int32_t Owner36FarmTalkCondition() { return FarmOwnerCondition(36, 100); }
int32_t Owner36FarmTalkBody() { return FarmOwnerTalk(36, msg::kOwner36FarmTalk); }
// With a floor of 200 the foal must have cost at least 20100, against 10100 for owner 36.
int32_t Owner37FarmTalkCondition() { return FarmOwnerCondition(37, 200); }
int32_t Owner37FarmTalkBody() { return FarmOwnerTalk(37, msg::kOwner37FarmTalk); }

// ---- Slots 3..6: the organisations ----------------------------------------------------------------------

namespace {

// The comparison is strict, so a yearling needs a speed of 65 or more.
constexpr uint32_t kFastYearlingSpeed = 64;

// Looks at the foals kept at the farm, whoever owns them, and accepts only those aged exactly one.
bool HasFastYearling(uint32_t farm)
{
    uint16_t foals[kFoalNone + 1];
    const uint32_t n = ListFoalsAtFarm(0, farm, foals);
    for (uint32_t i = 0; i < n; ++i)
        if (GetFoalAge(foals[i]) == 1 && GetFoalSpeed(foals[i]) > kFastYearlingSpeed) return true;
    return false;
}

// Whether a race horse of the farm is hurt (an ailment other than none and rest).
bool HasHurtHorse(uint32_t farm)
{
    static uint16_t horses[kHorseRoom];
    const uint32_t n = QueryRaceHorsesWhere(kMainHorses, farm, kOwnerNone, kTrainerNone, nullptr, horses);
    for (uint32_t i = 0; i < n; ++i)
        if (GetRaceHorseAilment(horses[i]) > kRestAilment) return true;
    return false;
}

// One line each: who says it (0 the farm's manager, 1 the organisation, 2 the advisor).
struct Line {
    int who;
    uint32_t message;
};

// Shared body of the four organisation talks. The subjects are set before the first line because
// the messages take their names from them, and the relation gains 10 only when the talk was really
// shown.
int32_t OrganizationTalk(int music, uint32_t organization, std::initializer_list<Line> lines)
{
    if (IsAutoAdvanceActive()) return 0;
    RaceDayMusic playing(music);
    const uint32_t v = Visited();
    g_MessageEngine.SetFarmManagerSubject(GetFarmManager(v), 0);
    g_MessageEngine.SetFarmSubject(v, 0);
    g_MessageEngine.SetOrganizationSubject(organization, 0);
    {
        EventTalk talk;
        for (const Line& l : lines) {
            // A who other than 0 or 1 falls through to the advisor.
            const PersonId who = l.who == 0 ? ManagerOf(v) : l.who == 1 ? OrganizationSpeaker(organization) : AdvisorSpeaker();
            talk.Say(who, l.message);
        }
    }
    AddOrganizationRelation(organization, 10);
    g_EventManager.FarmVisitEventRan = 1;
    return 1;
}

}  // namespace

int32_t Organization2IntroductionCondition()
{
    const uint32_t v = Visited();
    // The foal list is built last, only when the cheaper tests have all passed.
    return Free() && g_EventManager.IsEventDone(1, 74) && GetFarmRating(v) > 0 && GetFarmScale(v) > 1 && IsBreedingFarm(v) &&
           HasFastYearling(v);
}
int32_t Organization2IntroductionBody()
{
    return OrganizationTalk(kTalkMusicCalm, 2,
                            {{0, msg::kOrg2FarmIntro}, {1, msg::kOrg2FarmGreeting}, {1, msg::kOrg2FarmYearling}, {1, msg::kOrg2FarmEnd}});
}

// Unlike the other organisation talks, this one does not ask for a breeding farm; a spa is what
// counts.
int32_t Organization4IntroductionCondition()
{
    const uint32_t v = Visited();
    return Free() && g_EventManager.IsEventDone(5, 8) && GetFarmRating(v) > 0 && GetFarmSpaLevel(v) > 0;
}
int32_t Organization4IntroductionBody()
{
    return OrganizationTalk(kTalkMusicCalm, 4,
                            {{0, msg::kOrg4FarmIntro}, {1, msg::kOrg4FarmGreeting}, {0, msg::kOrg4FarmSpa}, {1, msg::kOrg4FarmPraise},
                             {1, msg::kOrg4FarmEnd}});
}

// Needs a farm without vet facilities where no race horse is hurt. The second talk asks for the
// opposite on that last point, so the two cannot both hold for the same state of the farm.
int32_t Organization3FirstTalkCondition()
{
    const uint32_t v = Visited();
    return Free() && IsBreedingFarm(v) && GetFarmVetLevel(v) == 0 && GetFarmRating(v) > 0 && !HasHurtHorse(v);
}
int32_t Organization3FirstTalkBody()
{
    return OrganizationTalk(kTalkMusicBright, 3,
                            {{2, msg::kOrg3FarmFirstAdvisor}, {1, msg::kOrg3FarmFirstGreeting}, {0, msg::kOrg3FarmFirstManager},
                             {1, msg::kOrg3FarmFirstVet}, {2, msg::kOrg3FarmFirstAdvisorAsk}, {0, msg::kOrg3FarmFirstManagerEnd},
                             {0, msg::kOrg3FarmFirstEnd}});
}

int32_t Organization3SecondTalkCondition()
{
    const uint32_t v = Visited();
    // Slot 5 of this group is the first talk, which must be done before this follow-up can come.
    return Free() && g_EventManager.IsEventDone(kFarmGroup, 5) && IsBreedingFarm(v) && GetFarmVetLevel(v) == 0 &&
           GetFarmRating(v) > 0 && HasHurtHorse(v);
}
int32_t Organization3SecondTalkBody()
{
    return OrganizationTalk(kTalkMusicBright, 3,
                            {{2, msg::kOrg3FarmSecondAdvisor}, {1, msg::kOrg3FarmSecondGreeting}, {0, msg::kOrg3FarmSecondManager},
                             {1, msg::kOrg3FarmSecondVet}, {0, msg::kOrg3FarmSecondManagerEnd}, {0, msg::kOrg3FarmSecondEnd}});
}

// ---- Slot 7: the manager's small talk ----------------------------------------------------------------------

int32_t FarmManagerSmallTalkCondition() { return Free(); }
// Greets, then tries news in a fixed order and stops at the first that applies: breeding news for
// suffix kinds 0 to 2, stallion news for higher kinds. A general remark is tried only when no news
// was found, so a visit may end with the greeting alone.
int32_t FarmManagerSmallTalkBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t v = Visited();
    // Must be set before the query for the player's horses below, whose predicate reads it.
    g_VisitedFarmMarker = v;
    g_MessageEngine.SetFarmSubject(v, 0);
    g_MessageEngine.SetFarmManagerSubject(GetFarmManager(v), 0);
    {
        EventTalk talk;
        talk.Say(ManagerOf(v), msg::kFarmTalkGreeting);
        const uint32_t kind = GetFarmSuffixKind(v);
        bool said = false;
        uint16_t horse = 0;
        // Kind 0 is included here, although IsBreedingFarm accepts only kinds 1 and 2.
        if (kind <= 2) {
            if (LastWeekThisMonth() && FindFarmBredG1WinnerOfLastWeek(v, &horse)) {
                g_MessageEngine.SetRaceHorseSubject(horse, 0);
                g_MessageEngine.SetRaceSubject(LastRaceOf(horse), 0);
                talk.Say(msg::kFarmTalkBredG1Winner);
                said = true;
            } else if (RandomChance(30) && GetCurrentMonth() != 0 && FindTopEarningBreedingFarm() == v) {
                // The random draw comes before the ranking in the test above, so the farms are
                // sorted only when the draw succeeds. January is left out, and a failed test still
                // leads on to the player's horses.
                talk.Say(msg::kFarmTalkTopFarm);
                said = true;
            } else {
                static uint16_t horses[kHorseRoom];
                const uint32_t n = QueryRaceHorses(1u << 31 | 1u << 30, IsPlayerHorseBredAtVisitedFarm, horses);
                // The guard also keeps RandomBelow from being asked to choose among zero horses.
                if (n > 0) {
                    g_MessageEngine.SetRaceHorseSubject(horses[RandomBelow(uint16_t(n))], 0);
                    talk.Say(msg::kFarmTalkPlayerHorse);
                    said = true;
                }
            }
        } else {
            uint16_t stallion = 0;
            if (LastWeekThisMonth() && FindStationSireG1WinnerOfLastWeek(v, &horse)) {
                g_MessageEngine.SetRaceHorseSubject(horse, 0);
                g_MessageEngine.SetRaceSubject(LastRaceOf(horse), 0);
                // The search matched this winner through its sire, so the stallion named is one
                // that stands at the visited farm.
                g_MessageEngine.SetStallionSubject(GetRaceHorseSire(horse), 0);
                talk.Say(msg::kFarmTalkSireG1Winner);
                said = true;
            } else if (RandomChance(30) && GetCurrentMonth() != 0 && FindTopDomesticStallionAtFarm(v, &stallion)) {
                g_MessageEngine.SetStallionSubject(stallion, 0);
                talk.Say(msg::kFarmTalkTopStallion);
                said = true;
            }
        }
        if (!said) {
            // The second remark gets its own draw whenever the first is not said, whether its draw
            // failed or the farm's facilities do not exceed the player's.
            if (RandomChance(20) && GetFarmFacilityTotal(v) > GetFarmFacilityTotal(kPlayerFarm))
                talk.Say(msg::kFarmTalkFacilities);
            else if (RandomChance(20) && !AreAllGameGoalsAchieved())
                talk.Say(msg::kFarmTalkGoals);
        }
    }
    // A first visit lifts the rating from 0 to 1. The organisation talks and the foreign
    // introduction require a rating above 0, so this small talk is what opens them for later
    // visits; a higher rating is left alone.
    if (GetFarmRating(v) == 0) SetFarmRating(v, 1);
    g_EventManager.FarmVisitEventRan = 1;
    return 0;
}
