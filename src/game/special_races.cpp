/*
 * Decides who is invited or voted into the special races and writes the result into the horses'
 * next races or plans. For the invitation, one domestic horse is chosen by points, then two
 * foreign groups are drawn by chance. For a vote, pre-entered foreign horses take their places
 * first, domestic horses are ranked by votes, and entries are decided from the top until the
 * places run out. The selected-entrant marks carry the result: they must be cleared before a vote
 * and complete before the horses left out are withdrawn.
 */
#include "game/special_races.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "database/calendar.h"
#include "database/game_state.h"
#include "database/japan_records.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/merge_sorter.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horse_history.h"
#include "database/race_horses.h"
#include "database/trainers.h"
#include "framework/application.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "game/special_race_screens.h"
#include "race/next_race.h"
#include "screens/info/info_windows.h"
#include "screens/info/race_horse_window.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t Bit(uint32_t b) { return 1u << b; }
// The domestic detailed horses 0..2899, the two detailed foreign groups, the four foreign groups.
constexpr uint32_t kDomestic = kQueryDetailedHorses | Bit(29) | Bit(28);
constexpr uint32_t kForeignA = kQueryDetailedHorses | Bit(27), kForeignB = kQueryDetailedHorses | Bit(26);
constexpr uint32_t kAllForeign = Bit(27) | Bit(26) | Bit(25) | Bit(24);
constexpr uint32_t kAge4Up = Bit(18) | Bit(17), kAge5Up = Bit(17);

constexpr uint32_t kPreferenceOverseas = 33;
constexpr int32_t kAnswerYes = 3, kAnswerNo = 4;
constexpr uint32_t kSurfaceTurf = 0, kSurfaceDirt = 2;
constexpr uint32_t kPlaceStable = 0, kPlacePasture = 1, kPlaceAbroad = 2;
constexpr uint32_t kComingHome = 2;
constexpr uint32_t kOpenClass = 6;
constexpr uint32_t kNoHorse = 10000;

using Ids = std::vector<uint16_t>;

Ids Query(uint32_t flags, QueryPredicate predicate)
{
    // The buffer has kRaceHorseNone + 1 places while the query writes, then shrinks to the count
    // returned. A null predicate lists the whole group.
    Ids ids(kRaceHorseNone + 1);
    ids.resize(QueryRaceHorses(flags, predicate, ids.data()));
    return ids;
}

// The ids sorted by their keys, highest first; equal keys keep the listing order.
void SortByKeys(Ids& ids, std::vector<uint32_t>& keys)
{
    // Keys and ids are reordered together; BuildFanVoteList depends on this when it reads votes[i]
    // for ids[i] after the sort.
    MergeSortArray<uint32_t, uint16_t, uint16_t>(keys.data(), ids.data(), nullptr, uint32_t(ids.size()), 0, CompareUnsigned);
}

void SortByEarnings(Ids& ids)
{
    std::vector<uint32_t> keys(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) keys[i] = GetRaceHorseTotalEarnings(ids[i]);
    SortByKeys(ids, keys);
}

// The far end of the horse's range: a best distance of 1600 with a spread of 200 gives 1800.
uint32_t LongestDistance(uint32_t horse) { return GetRaceHorseBestDistance(horse) + GetRaceHorseDistanceSpread(horse); }

bool IsComingHomeWithin(uint32_t horse, uint32_t weeks)
{
    return GetRaceHorseTravelDirection(horse) == kComingHome && GetRaceHorseTravelWeeks(horse) <= weeks;
}

bool IsNextRaceOverseas(uint32_t horse)
{
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    return IsRaceCodeValid(next) && IsRaceCodeOverseas(next);
}

bool IsPlannedFor(uint32_t horse, uint16_t race)
{
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    // Planned races carry the horse's age in their code, so both sides are cleared of it before
    // they are compared.
    return IsRaceCodeValid(next) && ClearRaceCodeAge(next) == ClearRaceCodeAge(race);
}

void OpenSpecialPerson()
{
    if (!g_MessageWindow.IsShown()) g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, g_MainWindowHandle);
}

// ---- The race-record invitation ------------------------------------------------------------------

uint32_t g_PointsSum = 0;

// The history callback is given no place for a total, so the points go into g_PointsSum, which
// GetDirtRacePoints resets before each query.
uint32_t AddDirtRacePoints(uint32_t, uint32_t code, uint32_t place, uint32_t yearsAgo)
{
    g_PointsSum += DirtRacePoints(uint16_t(code), place, yearsAgo);
    return 0;
}

uint32_t ScorePointsCandidate(uint32_t horse)
{
    return IsRaceHorseGradedWinner2(horse) && GetRaceHorsePlace(horse) == kPlaceStable ? 1 : 0;
}

// Takes every surface aptitude except turf, so this and the turf rule below never pick the same
// horse.
uint32_t ScoreDirtForeignCandidate(uint32_t horse)
{
    return GetRaceHorseSurfaceAptitude(horse) != kSurfaceTurf && GetRaceHorsePlace(horse) == kPlaceStable &&
                   LongestDistance(horse) >= 1800
               ? 1
               : 0;
}

uint32_t ScoreTurfForeignCandidate(uint32_t horse)
{
    return GetRaceHorseSurfaceAptitude(horse) == kSurfaceTurf && GetRaceHorsePlace(horse) == kPlaceStable &&
                   LongestDistance(horse) >= 1800
               ? 1
               : 0;
}

int32_t AskInvitationDialog(uint32_t horse)
{
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(kPointsInviteRace), 0);
    OpenSpecialPerson();
    g_MessageWindow.Say(GetMessageText(msg::kPointsInviteIntro), 1, 1);
    const int yes = g_MessageWindow.Ask(GetMessageText(msg::kPointsInviteAsk), kYesNoStyle, 1);
    g_MessageWindow.Close();
    // Only an answer of 1 accepts; whatever else the dialog returns counts as a refusal.
    return yes == 1 ? kAnswerYes : kAnswerNo;
}

// Expects the list sorted by points, highest first. The first active horse that is not the
// player's is the fallback; the player is asked only when their horse leads the list, and a yes
// replaces the fallback. With the player's horses first and second, only the first is asked about.
uint32_t PickPointsInvitee(const Ids& list)
{
    uint32_t invitee = kNoHorse;
    for (uint16_t h : list)
        if (!IsRaceHorseRetired(h) && !IsPlayerHorse(h)) {
            invitee = h;
            break;
        }
    if (!list.empty() && IsPlayerHorse(list[0]) && AskPlayerInvitation(list[0])) invitee = list[0];
    // Every other active domestic horse gives up the race, also when nobody was picked, since
    // 10000 matches no horse.
    for (uint16_t h : Query(kDomestic, nullptr))
        if (h != invitee && !IsRaceHorseRetired(h)) WithdrawFromRace(h, kPointsInviteRace);
    return invitee;
}

}  // namespace

uint32_t DirtRacePoints(uint16_t code, uint32_t place, uint32_t yearsAgo)
{
    // The last 52 weeks: this year, and last year from WeekIndex 8 on.
    if (yearsAgo > 1 || place > 1) return 0;
    // Period and week give a week index at four weeks a period: period 1, week 3 is 7 and too old,
    // period 2, week 0 is 8 and counts.
    if (yearsAgo == 1 && GetRaceCodePeriod(code) * 4 + GetRaceCodeWeek(code) < 8) return 0;
    const uint32_t id = RaceCodeToIndex(code);
    struct Points {
        uint32_t id, first, second;
    };
    // Places count from 0, so `first` is for place 0. A win in 395 gives 40 + 5 = 45 with the
    // bonus below, a second place there 20, and a win in 1590 stays at 55.
    static constexpr Points kPoints[] = {{395, 40, 20}, {2010, 30, 15}, {1590, 55, 10}};
    uint32_t points = 0;
    for (const Points& p : kPoints)
        if (p.id == id) points += place == 0 ? p.first : p.second;
    // The graded dirt bonus: every graded central dirt race but 1590, and always 395 and 2010.
    const bool gradedDirt = id == 395 || id == 2010 || (GetRaceClass(id) >= 8 && IsRaceDirt(id) && GetRaceOrganiser(id) == 0);
    if (id != 1590 && place == 0 && gradedDirt) points += 5;
    return points;
}

// A player's horse loses the race from its stored plan, while another horse planned for it chooses
// a new race. A horse that was not going there is left as it is.
void WithdrawFromRace(uint32_t horse, uint16_t code)
{
    if (IsPlayerHorse(horse)) {
        const uint32_t slot = ManagedHorseSlot(horse);
        const uint32_t k = FindManagedHorsePlannedRace(slot, code);
        // No managed slot, or an index above 9, means that there is no planned race to remove.
        if (slot >= kManagedHorseSlotNone || k > 9) return;
        RemovePlannedRaceWithRest(slot, k);
        const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
        // If the removal left no race ahead, the plan moves on to its next entry; a special code
        // is kept, although it is not a valid race.
        if (!IsRaceCodeValid(next) && !IsRaceCodeSpecial(next)) AdvanceManagedHorsePlan(slot, 1);
        return;
    }
    if (IsPlannedFor(horse, code)) ChooseNextRace(horse, 1);
}

uint32_t GetDirtRacePoints(uint32_t horse)
{
    g_PointsSum = 0;
    QueryHorseRaceHistory(Bit(31) | Bit(30), horse, AddDirtRacePoints, nullptr);
    return g_PointsSum;
}

bool AskPlayerInvitation(uint32_t horse)
{
    // In auto-advance the owner's setting answers: 2 accepts, 1 looks at the horse and its
    // trainer, and the rest refuse. The preference scores below change only when the player
    // answers in person.
    if (IsAutoAdvanceActive()) {
        const uint32_t willing = GetOwnerPrefOverseasRacing(kPlayerOwner);
        if (willing == 2) return true;
        if (willing != 1) return false;
        const uint32_t trainer = GetRaceHorseTrainer(horse), skill = GetTrainerSkill1Level(trainer);
        // The skill is tested before it divides. With skill 10, speed 50 gives 50 and passes,
        // while speed 49 gives 49 and fails.
        return GetTrainerConditionType(trainer) != 0 && skill != 0 && GetRaceHorseSpeed(horse) * 10 / skill >= 50;
    }
    const bool yes = AskOverRaceHorseWindow(horse, kHorseViewFlags, AskInvitationDialog) == kAnswerYes;
    if (yes)
        AddPlayerPreferenceScore(kPreferenceOverseas, RandomBelow(2) + 1);
    else
        SubPlayerPreferenceScore(kPreferenceOverseas, 5);
    return yes;
}

void InviteDomesticByPoints()
{
    Ids list = Query(kDomestic | kAge5Up, ScorePointsCandidate);
    std::vector<uint32_t> keys(list.size());
    // Horses with no points stay in the list, so one of them can still be invited when nobody
    // scored; equal points keep the listing order.
    for (size_t i = 0; i < list.size(); ++i) keys[i] = GetDirtRacePoints(list[i]);
    SortByKeys(list, keys);
    const uint32_t invitee = PickPointsInvitee(list);
    if (invitee >= kNoHorse) return;
    if (IsPlayerHorse(invitee)) {
        // The player has already agreed in PickPointsInvitee, so the race goes straight into the
        // horse's plan and no rival's announcement follows.
        InsertManagedHorsePlannedRace(ManagedHorseSlot(invitee), kPointsInviteRace);
        return;
    }
    const uint32_t owner = GetRaceHorseOwner(invitee);
    const bool quiet = IsAutoAdvanceActive();
    if (!quiet) {
        g_MessageEngine.SetRaceHorseSubject(invitee, 0);
        g_MessageEngine.SetOwnerSubject(owner, 0);
        g_MessageEngine.SetRaceSubject(RaceCodeToIndex(kPointsInviteRace), 0);
        OpenSpecialPerson();
        g_MessageWindow.Say(GetMessageText(msg::kPointsInviteRival), 1, 1);
    }
    // A horse without an owner accepts, as does any owner whose setting is not 0.
    if (owner >= kOwnerNone || GetOwnerPrefOverseasRacing(owner) != 0) {
        SetRaceHorseNextRace(invitee, kPointsInviteRace, 1);
    } else {
        // A declined invitation leaves no place in the race: the horse gives it up like the others.
        WithdrawFromRace(invitee, kPointsInviteRace);
        if (!quiet) g_MessageWindow.Say(GetMessageText(msg::kPointsInviteDeclined), 1, 1);
    }
    if (!quiet) g_MessageWindow.Close();
}

void InviteForeignGroup(uint32_t first, uint32_t, uint32_t base)
{
    // `first` only chooses between the two query groups; the horses come from the query and not
    // from an id range built here.
    const uint32_t group = first == 2900 ? kForeignA : kForeignB;
    constexpr uint32_t kPlaces = 20;
    Ids dirt = Query(group | kAge5Up, ScoreDirtForeignCandidate);
    uint16_t places[kPlaces];
    // Places left unfilled keep 10000, which the invitation loop recognises as empty.
    std::fill(std::begin(places), std::end(places), uint16_t(kNoHorse));
    if (dirt.size() >= kPlaces) {
        SortByEarnings(dirt);
        std::copy(dirt.begin(), dirt.begin() + kPlaces, places);
    } else {
        // With fewer than 20 dirt horses all of them get a place, and turf horses fill the rest by
        // earnings: 14 dirt horses leave room for the six richest turf horses.
        std::copy(dirt.begin(), dirt.end(), places);
        Ids turf = Query(group | kAge5Up, ScoreTurfForeignCandidate);
        SortByEarnings(turf);
        for (size_t i = dirt.size(), k = 0; i < kPlaces && k < turf.size(); ++i, ++k) places[i] = turf[k];
    }
    // Adds 0 to 2 invitations to the base, so a base of 6 sends six to eight horses if that many
    // places are filled.
    const uint32_t n = RandomBelow(3);
    // Shuffled so that chance, and not earnings, decides which of the 20 are invited.
    ShuffleArray16(places, kPlaces, kPlaces);
    // Empty places are passed over, so that a group with fewer horses sends them all.
    uint32_t invited = 0;
    for (uint32_t i = 0; i < kPlaces && invited < n + base; ++i) {
        if (places[i] >= kNoHorse) continue;
        SetRaceHorseNextRace(places[i], kPointsInviteRace, 1);
        ++invited;
    }
}

void SelectPointsInvitee()
{
    // With the 6 to 8 and 5 to 7 foreign horses of the next two calls, at most 16 horses are
    // invited in all.
    InviteDomesticByPoints();
    InviteForeignGroup(3700, 4499, 6);
    InviteForeignGroup(2900, 3699, 5);
}

// ---- The fan votes ---------------------------------------------------------------------------------

namespace {

// Set just before the horse window opens, because its question callback receives only the horse.
uint16_t g_VoteRace = 0;

uint32_t IsOpenClass(uint32_t horse) { return GetRaceHorseClass(horse) == kOpenClass ? 1 : 0; }

uint16_t g_PreEnterRace = 0;
uint32_t IsPreEntered(uint32_t horse) { return IsPlannedFor(horse, g_PreEnterRace) ? 1 : 0; }

// The limit depends on the trend: a condition of 70 is poor with trend 0 but not with trend 2, and
// with other trends no condition is poor.
bool IsPoorCondition(uint32_t c, uint32_t trend) { return (trend == 0 && c < 75) || (trend == 2 && c < 60); }
bool IsPoorCondition(uint32_t horse) { return IsPoorCondition(GetRaceHorseCondition(horse), GetRaceHorseConditionTrend(horse)); }

// The player's settings decide for the player's horse during auto-advance.
bool DecideByRule(uint32_t horse, uint16_t race)
{
    const uint32_t place = GetRaceHorsePlace(horse);
    // Horses that are away, due overseas or on their way home are refused before chance is tried.
    // A horse that already has the race in its plan then enters without a draw.
    if (place == kPlacePasture || place == kPlaceAbroad || IsNextRaceOverseas(horse) || IsComingHomeWithin(horse, 2))
        return false;
    if (IsRaceInManagedHorsePlan(ManagedHorseSlot(horse), race)) return true;
    return RandomChance(FanVoteEntryChance(GetRaceHorseCondition(horse), GetRaceHorseConditionTrend(horse),
                                           GetTrainerConditionType(GetRaceHorseTrainer(horse))));
}

// The trainer's talk in the horse window: 3 yes, 4 no.
int32_t AskFanVoteEntry(uint32_t horse)
{
    const uint16_t race = g_VoteRace;
    // The vote race in the horse's own age, as its planned races are coded, so that the weeks
    // between them are counted within the season.
    uint16_t aged = race;
    SetRaceCodeAge(aged, std::clamp(GetRaceHorseAge(horse), 3u, 10u));
    const uint32_t slot = ManagedHorseSlot(horse);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(race), 0);
    // Only a window opened here is closed at the end; one that was already showing is left to
    // whoever opened it.
    const bool opened = !g_MessageWindow.IsShown();
    if (opened) g_MessageWindow.Open(TrainerToPersonId(GetRaceHorseTrainer(horse)), nullptr, g_MainWindowHandle);
    auto say = [](MessageId id) { g_MessageWindow.Say(GetMessageText(id), 1, 1); };
    auto ask = [](MessageId id) { return g_MessageWindow.Ask(GetMessageText(id), kYesNoStyle, 1) == 1; };
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    // The span means something only when `next` is a valid race, so the branches below check that
    // before they use it.
    const int32_t span = std::abs(RaceCodeWeekSpan(aged, next));
    const uint32_t place = GetRaceHorsePlace(horse);
    const bool poor = IsPoorCondition(horse);
    bool yes = false;
    // The order of the cases matters. Those that rule the race out come first and leave `yes`
    // false without a question; then come a horse already planned for the race, one whose next
    // race is more than two weeks apart from it, and last one with a near race or none.
    if (place == kPlacePasture) {
        say(msg::kFanVoteAtPasture);
    } else if (place == kPlaceAbroad) {
        say(msg::kFanVoteAbroad);
    } else if (IsNextRaceOverseas(horse) && RaceCodeWeekSpan(aged, next) <= 3) {
        say(msg::kFanVoteOverseasSoon);
    } else if (IsComingHomeWithin(horse, 2) && GetRaceHorseTravelWeeks(horse) > 0) {
        say(msg::kFanVoteComingHome);
    } else if (IsRaceInManagedHorsePlan(slot, race)) {
        yes = ask(msg::kFanVotePlannedAsk);
        say(yes ? msg::kFanVoteEnter : msg::kFanVoteDecline);
    } else if (IsRaceCodeValid(next) && span > 2) {
        if (poor) {
            say(msg::kFanVotePoorFar);
            yes = ask(msg::kFanVotePoorFarAsk);
            say(yes ? msg::kFanVoteWillDo : msg::kFanVotePoorDecline);
        } else {
            yes = ask(msg::kFanVoteGoodFarAsk);
            if (yes) say(msg::kFanVoteGoodFarYes);
            say(yes ? msg::kFanVoteWillDo : msg::kFanVoteGoodDecline);
        }
    } else {
        const bool planned = IsRaceCodeValid(next);
        if (planned && poor) {
            say(msg::kFanVotePoorNear);
            yes = ask(msg::kFanVotePoorNearAsk);
            say(yes ? msg::kFanVoteWillDo : msg::kFanVotePoorDecline);
        } else {
            yes = ask(planned ? msg::kFanVoteGoodNearAsk : msg::kFanVoteFreeAsk);
            say(yes ? msg::kFanVoteEnter : planned ? msg::kFanVoteGoodDecline : msg::kFanVoteDecline);
        }
        // Only this branch clears near races from the plan, before DecideVotedEntry inserts the
        // vote race. A horse with a distant next race keeps its plan.
        if (yes) DropPlanBeforeWeeks(slot, 5);
    }
    if (opened) g_MessageWindow.Close();
    return yes ? kAnswerYes : kAnswerNo;
}

}  // namespace

uint32_t FanVoteEntryChance(uint32_t condition, uint32_t trend, uint32_t type)
{
    // Signed, so that the subtractions below can go under zero and be clamped.
    const int32_t c = int32_t(condition);
    if (type == 3) return 0;
    int32_t chance;
    // A poor 70 with trend 0 gives 70 for type 2, 80 for type 0 and 50 for type 1. A condition of
    // 80, which is not poor, gives 60, 20 and 40.
    if (IsPoorCondition(condition, trend))
        chance = type == 2 ? c : type == 0 ? 150 - c : 120 - c;
    else
        chance = type == 2 ? 2 * c - 100 : type == 0 ? 2 * std::max(0, c - 70) : 2 * std::max(0, c - 60);
    // Low conditions can leave the range: a poor 40 with type 0 makes 150 - 40 = 110 and is held
    // to 100.
    return uint32_t(std::clamp(chance, 0, 100));
}

uint32_t GetFanVotes(uint32_t horse, uint16_t race)
{
    // Class earnings of 1000, year earnings of 500 and reputation 50 make (500 + 500) * 50 / 20 =
    // 2500. Each handicap below takes a fifth of what is left, so two of them bring this to 2000
    // and then 1600.
    uint32_t v = (GetRaceHorseClassEarnings(horse) / 2 + GetRaceHorseYearEarnings(horse)) * GetRaceHorseReputation(horse) / 20;
    if (GetRaceHorseSurfaceAptitude(horse) == kSurfaceDirt) v = v * 4 / 5;
    if (LongestDistance(horse) < 1800) v = v * 4 / 5;
    if (GetRaceHorseAge(horse) == 4 && ClearRaceCodeAge(race) == kFanVoteRaceA) v = v * 4 / 5;
    if (IsRaceHorseAiling(horse)) v = v * 4 / 5;
    return v;
}

bool IsUnavailableForVote(uint32_t horse)
{
    const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
    // A horse this rules out stays in the ranking with state 0 and uses up none of the places.
    return GetRaceHorsePlace(horse) != kPlaceStable || (IsRaceCodeValid(next) && IsRaceCodeNonCentral(next)) ||
           GetRaceHorseTravelWeeks(horse) >= 3 || LongestDistance(horse) < 1600;
}

void BuildFanVoteList(uint16_t race, uint32_t places, FanVoteList& list)
{
    Ids ids = Query(kDomestic | kAge4Up, IsOpenClass);
    // With too few open-class horses to fill the shown rows, the list is taken again from all
    // domestic horses aged 4 or more.
    if (ids.size() < kFanVoteShown) ids = Query(kDomestic | kAge4Up, nullptr);
    std::vector<uint32_t> votes(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) votes[i] = GetFanVotes(ids[i], race);
    SortByKeys(ids, votes);
    list.count = uint32_t(std::min<size_t>(ids.size(), std::size(list.ids)));
    uint32_t available = 0;
    for (uint32_t i = 0; i < list.count; ++i) {
        const uint16_t h = ids[i];
        list.ids[i] = h;
        list.votes[i] = votes[i];
        // State 2 is the default and stays for retired horses and the player's horses, which do
        // not count against the places. With two places, a ranking of free, unavailable, player's,
        // free, free gets the states 1, 0, 2, 1, 2.
        list.states[i] = 2;
        if (IsRaceHorseRetired(h) || IsPlayerHorse(h)) continue;
        if (IsUnavailableForVote(h))
            list.states[i] = 0;
        else
            list.states[i] = ++available <= places ? 1 : 2;
    }
}

uint32_t FanVotePlaces(uint16_t race, uint32_t preEntered)
{
    const uint32_t field = GetRaceFieldSize(RaceCodeToIndex(race));
    // Guards the unsigned subtraction: a field of 18 with 3 pre-entered leaves 15, and more
    // pre-entered horses than the field holds leave 0.
    return field > preEntered ? field - preEntered : 0;
}

uint32_t CountPreEnteredForeign(uint16_t race, bool addToList)
{
    g_PreEnterRace = race;
    const Ids ids = Query(kAllForeign, IsPreEntered);
    // The marks are set only for a real vote; GetFanVoteLeaders asks for the count alone and must
    // leave the existing marks as they are.
    if (addToList)
        for (uint16_t h : ids) AddSelectedEntrant(h);
    return uint32_t(ids.size());
}

bool DecideVotedEntry(uint32_t horse, uint16_t race, uint32_t state, uint32_t playerEntering)
{
    if (!IsPlayerHorse(horse)) {
        if (state == 0) return false;
        const uint16_t next = uint16_t(GetRaceHorseNextRace(horse));
        // An earlier G1 it already plans is kept.
        const bool earlierG1 = IsRaceCodeValid(next) && IsRaceG1(RaceCodeToIndex(next)) && ClearRaceCodeAge(next) < race;
        // The horse counts as entered either way: with an earlier G1 ahead only its next race is
        // left unchanged, and it still takes a place. A lower canonical code is taken as the
        // earlier race.
        if (!earlierG1) SetRaceHorseNextRace(horse, race, 1);
        return true;
    }
    // Once four of the player's horses are in, the rest are turned down without a question.
    if (playerEntering >= 4) return false;
    if (IsAutoAdvanceActive()) return DecideByRule(horse, race);
    g_VoteRace = race;
    if (AskOverRaceHorseWindow(horse, kHorseViewFlags, AskFanVoteEntry) != kAnswerYes) return false;
    InsertManagedHorsePlannedRace(ManagedHorseSlot(horse), race);
    return true;
}

void SayFanVoteComment(uint16_t race, const FanVoteList& list, uint32_t places)
{
    const uint32_t shown = std::min(list.count, kFanVoteShown);
    g_MessageEngine.SetRaceSubject(RaceCodeToIndex(race), 0);
    OpenSpecialPerson();
    g_MessageWindow.Say(GetMessageText(msg::kFanVoteIntro), 1, 1);
    // `shown` stands for not found. The search stops at the first match, so the comment is about
    // the player's best-placed horse.
    uint32_t p = shown;
    for (uint32_t i = 0; i < shown && p == shown; ++i)
        if (IsPlayerHorse(list.ids[i])) p = i;
    if (p < shown) {
        g_MessageEngine.SetRaceHorseSubject(list.ids[p], 0);
        g_MessageEngine.SetNumber(p + 1, 0);
        g_MessageWindow.Say(GetMessageText(p == 0 ? msg::kFanVoteTop : p < 10 ? msg::kFanVoteHigh : msg::kFanVoteLow), 1, 1);
    } else {
        g_MessageWindow.Say(GetMessageText(msg::kFanVoteNone), 1, 1);
    }
    // Counts the player's horses that would be inside the places if everyone accepted, passing
    // over state 0. Five or more bring the extra remark, since DecideVotedEntry lets in four at
    // most.
    uint32_t left = places, mine = 0;
    for (uint32_t i = 0; i < shown && left > 0; ++i) {
        if (list.states[i] == 0) continue;
        --left;
        if (IsPlayerHorse(list.ids[i])) ++mine;
    }
    if (mine >= 5) {
        g_MessageEngine.SetNumber(mine, 0);
        g_MessageWindow.Say(GetMessageText(msg::kFanVoteMany), 1, 1);
    }
    g_MessageWindow.Close();
}

void RunFanVote(uint16_t race, uint32_t preEntered)
{
    uint32_t places = FanVotePlaces(race, preEntered);
    auto list = std::make_unique<FanVoteList>();
    BuildFanVoteList(race, places, *list);
    if (!IsAutoAdvanceActive()) RunFanVoteScreen(race, *list, places);
    uint32_t playerEntering = 0;
    for (uint32_t i = 0; i < list->count && places > 0; ++i) {
        const uint16_t h = list->ids[i];
        // A refusal uses up no place, so it passes down the list and a horse with state 2 can
        // still get in.
        if (!DecideVotedEntry(h, race, list->states[i], playerEntering)) continue;
        AddSelectedEntrant(h);
        --places;
        if (IsPlayerHorse(h)) ++playerEntering;
    }
    // Has to follow the loop above: withdrawal goes by the marks, and a horse not yet marked would
    // lose the race.
    for (uint16_t h : Query(kDomestic, nullptr))
        if (!IsRaceHorseRetired(h) && !IsSelectedEntrant(h)) WithdrawFromRace(h, race);
}

void RunFanVoteA()
{
    // Cleared before the foreign horses are counted, because that count also marks them as
    // entrants.
    ClearSelectedEntrants();
    RunFanVote(kFanVoteRaceA, CountPreEnteredForeign(kFanVoteRaceA, true));
}

void RunFanVoteB()
{
    ClearSelectedEntrants();
    RunFanVote(kFanVoteRaceB, CountPreEnteredForeign(kFanVoteRaceB, true));
}

void GetFanVoteLeaders(uint16_t race, uint16_t topIds[3], uint32_t topVotes[3], uint32_t topPositions[3],
                       uint16_t firstIds[10], uint32_t firstVotes[10], uint8_t firstStates[10], uint16_t firstWins[10],
                       uint32_t mode)
{
    auto list = std::make_unique<FanVoteList>();
    // The ranking is built afresh from the horses as they stand now, and the pre-entered horses
    // are counted without being marked.
    BuildFanVoteList(race, FanVotePlaces(race, CountPreEnteredForeign(race, false)), *list);
    for (uint32_t k = 0; k < 3; ++k) {
        // Leaders that cannot be filled keep 10000 with zero votes and position.
        topIds[k] = kNoHorse;
        topVotes[k] = topPositions[k] = 0;
    }
    for (uint32_t k = 0; k < 10; ++k) {
        const bool listed = k < list->count;
        const uint16_t h = listed ? list->ids[k] : uint16_t(kNoHorse);
        firstIds[k] = h;
        // Mode 0 shows 60 percent of the votes, so 1500 become 900, with the states of the
        // ranking. Other modes show the full votes, and the state tells whether the horse is
        // marked as an entrant.
        firstVotes[k] = !listed ? 0 : mode == 0 ? MulDiv(list->votes[k], 60, 100) : list->votes[k];
        firstStates[k] = !listed ? 0 : mode == 0 ? list->states[k] : IsSelectedEntrant(h) ? 1 : 0;
        firstWins[k] = listed ? uint16_t(GetRaceHorseMainWin(h)) : uint16_t(0xFFFF);
    }
    const uint32_t shown = std::min(list->count, kFanVoteShown);
    for (uint32_t i = 0, k = 0; i < shown && k < 3; ++i) {
        if (mode == 0) {
            topVotes[k] = MulDiv(list->votes[i], 60, 100);
        } else {
            // Outside mode 0 only marked entrants can be leaders; skipped horses do not advance
            // `k`, so the three places fill without gaps.
            if (!IsSelectedEntrant(list->ids[i])) continue;
            topVotes[k] = list->votes[i] * 10;
        }
        topIds[k] = list->ids[i];
        // The position counts from 0 in the whole ranking. `k` moves on only here, after the other
        // two arrays have used it.
        topPositions[k++] = i;
    }
}
