// Before a race: the organisations on the player's chances, rival owners meeting the player for
// the first time, a friendly owner's chat on the race card; and on Saturday the advisor on the
// player's races abroad, asking whether the player goes to watch them.
#include "events/race_day_events.h"

#include <algorithm>
#include <vector>

#include "database/big_races.h"
#include "database/calendar.h"
#include "database/enum_texts.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_entries.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/trainers.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "events/race_day_talk.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/screen_base.h"

// ---- The race being run --------------------------------------------------------------------------

const uint16_t kRivalOwnersA[] = {3, 5, 12, 16, 17, 26, 33, kNoRaceOwner};
// The owner lists carry no length: InList and PickRivalOwnerBeforeRace walk on until kNoRaceOwner,
// so that value must stay the last entry. The order counts as well, because owners with equal
// scores are picked in list order.
const uint16_t kRivalOwnersB[] = {1, 9, 20, 27, 34, 29, kNoRaceOwner};
const uint16_t kRivalOwnersC[] = {6, 10, 38, 39, kNoRaceOwner};
// None of these owners stands in the three rival lists. The list only holds them back from the
// friendly chat of slot 9 while their friendship is below 20.
const uint16_t kStoryOwners[] = {13, 23, 7, 35, 11, kNoRaceOwner};

namespace {
uint32_t PlayerRunner() { return RunnerField::data.PlayerRunner; }
}  // namespace

uint32_t RaceDayKind() { return g_GameRaceDescriptor.GetKind(); }
uint32_t RaceDayGrade() { return g_GameRaceDescriptor.GetGrade(); }
uint32_t RaceDayRunnerCount() { return RunnerField::data.RunnerCount; }
// An index outside the field gives kRaceHorseNone instead of reading the array, so the result of
// FinisherAt can be passed in directly even when there is no finisher.
uint32_t RaceDayRunnerHorse(uint32_t runner) { return runner < RaceDayRunnerCount() ? g_GameRunnerField.HorseIds[runner] : kRaceHorseNone; }
uint32_t RaceDayRunnerOwner(uint32_t runner) { return runner < RaceDayRunnerCount() ? GetRaceHorseOwner(RaceDayRunnerHorse(runner)) : kNoRaceOwner; }
// Counts from 0, so the favourite is 0 and texts shown to the player need + 1. The index is
// clamped, so a missing runner gives no "none" answer here; callers must know that the player runs
// before they ask for his position.
uint32_t RaceDayPredictedPosition(uint32_t runner) { return RunnerField::data.PopularityRanks[ClampRunnerIndex(runner)]; }
int IsRaceDayPlayerRunner(uint32_t runner) { return runner < RaceDayRunnerCount() && RunnerField::Card(runner).HasFlag(kIsPlayerRunner); }

int OwnerRunsInRace(uint32_t owner)
{
    for (uint32_t i = 0; i < RaceDayRunnerCount(); ++i)
        if (RaceDayRunnerOwner(i) == owner) return 1;
    return 0;
}

// Kanto races are at home for owners of region 0, Kansai races for region 1.
int IsOwnerOfRaceRegion(uint32_t owner)
{
    return (RaceDayKind() == kRaceKindKanto && GetOwnerRegion(owner) == 0) || (RaceDayKind() == kRaceKindKansai && GetOwnerRegion(owner) == 1);
}

// Kinds up to local are compared by track with the one the race day follows. The kinds above it
// have no such track and go by the watched flag of the course instead.
int IsRaceAtFollowedVenue()
{
    if (RaceDayKind() > kRaceKindLocal) return (RaceDescriptor::conditions.CourseFlags & kCourseWatched) != 0;
    return RaceDescriptor::conditions.Track == GetRaceDayTrack();
}

// For kinds above local this is the same test as IsRaceAtFollowedVenue. For the others the mark
// belongs to a single race, found by kind and race number, and not to the whole track.
int IsRaceMarkedByPlayer()
{
    if (RaceDayKind() > kRaceKindLocal) return (RaceDescriptor::conditions.CourseFlags & kCourseWatched) != 0;
    return IsRaceDayRaceMarked(RaceDayKind(), RaceDescriptor::conditions.RaceNumber);
}

// PlayerRunner is an index into the field; a value at or past the runner count means that the
// player has no runner here. Code that uses the index relies on this test first.
int PlayerRuns() { return PlayerRunner() < RaceDayRunnerCount(); }

// A field too small to run keeps the last race's outcome: it has no finishers of its own.
uint32_t FinisherAt(uint32_t place)
{
    if (RaceDayRunnerCount() < kMinRunnersToRun || place >= RaceDayRunnerCount()) return kNoRaceRunner;
    return g_RaceOutcome.OutcomeOrder[place];
}

uint32_t RaceWinnerHorse() { return RaceDayRunnerHorse(FinisherAt(0)); }

// With no finisher, FinisherAt returns kNoRaceRunner, which the range test in
// IsRaceDayPlayerRunner turns into 0. The flag is read from the winner's own card, so a win by any
// of several player runners counts, not just the one in PlayerRunner.
int IsPlayersWin() { return PlayerRuns() && IsRaceDayPlayerRunner(FinisherAt(0)); }

// ---- Owners ----------------------------------------------------------------------------------------

namespace {

constexpr uint32_t kFriendlyStory = 20, kMaxFriendship = 100;
constexpr uint32_t kDetailedTrainers = 100;
// The weights rank the reasons for an owner to come: a runner first, then the home region, then
// low fame. Fame adds at most 50000, so it can't outweigh the home region by itself.
constexpr uint32_t kHasRunnerScore = 150000, kHomeRegionScore = 100000, kFameBase = 50000;

bool InList(const uint16_t* list, uint32_t owner)
{
    for (; *list != kNoRaceOwner; ++list)
        if (*list == owner) return true;
    return false;
}

}  // namespace

int IsStoryOwnerNotYetFriendly(uint32_t owner) { return InList(kStoryOwners, owner) && GetOwnerFriendship(owner) < kFriendlyStory; }

// The gain is capped at 100 before it is added. Of the owner's two trainers, only those with an id
// below 100 and a friendship of 0 are raised to 1, so a trainer the player already knows keeps his
// value.
void AddOwnerFriendshipWithTrainers(uint32_t owner, uint32_t n)
{
    AddOwnerFriendship(owner, std::min(n, kMaxFriendship));
    for (uint32_t k = 0; k < 2; ++k) {
        const uint32_t trainer = GetOwnerTrainer(owner, k);
        if (trainer < kDetailedTrainers && GetTrainerFriendship(trainer) == 0) SetTrainerFriendship(trainer, 1);
    }
}

// Owners with any friendship are skipped, and the best score of the rest wins. An away owner with
// a runner and fame 20000 gets 150000 + 30000 = 180000; a home owner without a runner and fame
// 5000 gets 100000 + 45000 = 145000, so the first one comes. The result is kNoRaceOwner when all
// of the list have been met.
uint32_t PickRivalOwnerBeforeRace(const uint16_t* list, int* outHasRunner)
{
    struct Scored {
        uint32_t owner, score;
    };
    std::vector<Scored> owners;
    int anyRunner = 0;
    for (; *list != kNoRaceOwner; ++list) {
        if (GetOwnerFriendship(*list) != 0) continue;
        // Fame is capped at 50000 before the subtraction, since the unsigned result would
        // otherwise wrap round to a huge score. The less famous the owner, the higher the score.
        uint32_t score = kFameBase - std::min(GetOwnerFame(*list), kFameBase);
        // The comma keeps both assignments under the one condition. The flag therefore speaks of
        // the owners not met yet, not of the whole list.
        if (OwnerRunsInRace(*list)) score += kHasRunnerScore, anyRunner = 1;
        if (IsOwnerOfRaceRegion(*list)) score += kHomeRegionScore;
        owners.push_back({*list, score});
    }
    if (outHasRunner) *outHasRunner = anyRunner;
    if (owners.empty()) return kNoRaceOwner;
    // A stable sort, so that equal scores keep the order of the list and the same race gives the
    // same owner again.
    std::stable_sort(owners.begin(), owners.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    return owners[0].owner;
}

// Sets the subjects that the chat lines refer to: the owner, the race, the player's runner as
// horse 0 and the owner's runner as horse 1. Without a runner of the owner, horse 1 is not set and
// outRunner is kNoRaceRunner, so the caller has to choose a line that doesn't speak of that horse.
PersonId PrepareOwnerChatSubjects(uint32_t owner, uint32_t* outRunner)
{
    g_MessageEngine.SetOwnerSubject(owner, 0);
    g_MessageEngine.SetRaceSubject(g_GameRaceDescriptor.conditions.RaceIndex, 0);
    g_MessageEngine.SetRaceHorseSubject(PlayerRuns() ? RaceDayRunnerHorse(PlayerRunner()) : kRaceHorseNone, 0);
    *outRunner = kNoRaceRunner;
    // The field is walked in predicted order, not by runner number, so an owner with several
    // runners talks about the one expected to finish best.
    for (uint32_t place = 0; place < RaceDayRunnerCount(); ++place) {
        const uint32_t runner = RunnerField::data.PredictedOrder[place];
        if (RaceDayRunnerOwner(runner) != owner) continue;
        g_MessageEngine.SetRaceHorseSubject(RaceDayRunnerHorse(runner), 1);
        *outRunner = runner;
        break;
    }
    return OwnerSpeaker(owner);
}

// ---- Group 3: on the race card ---------------------------------------------------------------------

namespace {

constexpr uint32_t kPrizedClub = 0, kBreedersClub = 2, kSpaClub = 4, kG1Club = 5;
constexpr uint32_t kRelation = 10;
constexpr uint32_t kGradeG1 = 8, kGradeOpen = 5;
constexpr uint32_t kBigField = 9, kFavouriteRange = 4;
constexpr uint32_t kHomeBredOwner = 31, kFarmSiredOwner = 19;
constexpr uint32_t kOrganisationTalkEvent = 75;
constexpr uint32_t kFriendlyChance = 90, kFriendlyBonus = 20;
constexpr uint32_t kRivalFriendship = 5;

// The player runs at the venue the race day follows.
bool PlayerRunsHere() { return IsRaceAtFollowedVenue() && PlayerRuns(); }

// The player's runner is predicted so far back that the field is less than twice its place.
bool PlayerIsOutsider()
{
    // The position counts from 0, so the last test means: fewer runners than twice the place. In a
    // field of 10, position 4 (fifth place) gives 10 < 10 and fails, while position 5 gives 10 <
    // 12 and holds. Fields of 9 or fewer and grades above 5 never qualify.
    return PlayerRunsHere() && RaceDayGrade() <= kGradeOpen && RaceDayRunnerCount() > kBigField &&
           RaceDayRunnerCount() < 2 * RaceDayPredictedPosition(PlayerRunner()) + 2;
}

// The rival of the list, when the player's record asks for one with a runner.
int32_t PickRival(const uint16_t* list, bool needsRunner)
{
    // Only the best-scored owner is looked at. RaceEventOwner is written on success alone and is
    // how the condition tells the body who speaks, so another condition that stores there must not
    // come between the two.
    const uint32_t o = PickRivalOwnerBeforeRace(list, nullptr);
    if (o == kNoRaceOwner || (needsRunner && !OwnerRunsInRace(o))) return 0;
    g_EventManager.RaceEventOwner = uint16_t(o);
    return 1;
}

// A runner of the player for which the test holds.
template <typename Test>
bool PlayerHasRunner(Test test)
{
    // Looks at every runner of the player, not just PlayerRunner, so a second horse in the same
    // race can also satisfy the test.
    for (uint32_t i = 0; i < RaceDayRunnerCount(); ++i)
        if (IsRaceDayPlayerRunner(i) && test(RaceDayRunnerHorse(i))) return true;
    return false;
}

// The owner, not met yet, about the player's runner: for a race of the kind or when the owner runs.
int32_t OwnerWhoNotices(uint32_t owner, uint32_t kind, bool (*test)(uint32_t))
{
    // The friendship must still be 0. The chat that follows adds 5 and so closes this way of
    // meeting the owner.
    if (!PlayerRunsHere() || GetOwnerFriendship(owner) != 0 || !PlayerHasRunner(test)) return 0;
    if (RaceDayKind() != kind && !OwnerRunsInRace(owner)) return 0;
    g_EventManager.RaceEventOwner = uint16_t(owner);
    return 1;
}

bool IsBredAtPlayersFarm(uint32_t horse) { return GetRaceHorseBreeder(horse) == kPlayerFarm; }
// Goes from the horse to its sire and from there to the farm where the sire stands; where the
// horse itself was bred plays no part.
bool IsSiredAtPlayersFarm(uint32_t horse) { return GetStallionFarm(GetRaceHorseSire(horse)) == kPlayerFarm; }

// An owner's chat before the race, the line as the owner runs or not.
void RivalChat(MessageId withRunner, MessageId without)
{
    // The owner comes from RaceEventOwner, which the slot's condition has just stored. Slots 4 to
    // 8 share this chat and differ only in the two lines passed in.
    const uint32_t owner = g_EventManager.RaceEventOwner;
    uint32_t r = kNoRaceRunner;
    const PersonId p = PrepareOwnerChatSubjects(owner, &r);
    RaceDayTalk talk(p);
    talk.Say(p, msg::kRaceChatOwnerGreeting);
    talk.Say(AdvisorSpeaker(), msg::kRaceChatAdvisorIntro);
    // kNoRaceRunner fails the range test, so an owner without a runner gets the second line, which
    // has to do without horse 1.
    talk.Say(p, r < RaceDayRunnerCount() ? withRunner : without);
    talk.Say(AdvisorSpeaker(), msg::kRaceChatAdvisorEnd);
    talk.Close(0);
    AddOwnerFriendshipWithTrainers(owner, kRivalFriendship);
}

// The subjects and music of the organisations' talks on the player's runner.
void OrganisationSubjects(bool withRace, bool withPlaces)
{
    if (withRace) g_MessageEngine.SetRaceSubject(g_GameRaceDescriptor.conditions.RaceIndex, 0);
    g_MessageEngine.SetRaceHorseSubject(PlayerRuns() ? RaceDayRunnerHorse(PlayerRunner()) : kRaceHorseNone, 0);
    if (withPlaces) {
        g_MessageEngine.SetNumber(RaceDayRunnerCount(), 0);
        // Number 0 is the size of the field and number 1 the predicted place, counted from 1 for
        // the reader: position 5 is shown as 6.
        g_MessageEngine.SetNumber(RaceDayPredictedPosition(PlayerRunner()) + 1, 1);
    }
}

int32_t Organisation4Talk(MessageId first, MessageId advisor)
{
    // Returning 0 leaves the event not done, so during auto-advance the talk is neither shown nor
    // used up and can still come at a later race.
    if (IsAutoAdvanceActive()) return 0;
    OrganisationSubjects(false, true);
    // Declared before the talk, so by C++ order of destruction it outlives the talk and ends with
    // the function. An unnamed temporary would be gone at once.
    RaceDayMusic music(kRaceDayTalkMusic);
    RaceDayTalk talk(OrganizationSpeaker(kSpaClub));
    talk.Say(OrganizationSpeaker(kSpaClub), first);
    talk.Say(AdvisorSpeaker(), advisor);
    talk.Close(0);
    AddOrganizationRelation(kSpaClub, kRelation);
    return 1;
}

}  // namespace

// Slot 0: the G1 club on the player's fancied runner in a G1.
int32_t Organization5FavouriteCondition()
{
    // Opens only after event 75 of group 1 is done. Positions count from 0, so a range of 4 lets
    // in the first five places of the prediction.
    return g_EventManager.IsEventDone(1, kOrganisationTalkEvent) && PlayerRunsHere() && RaceDayGrade() == kGradeG1 &&
           RaceDayPredictedPosition(PlayerRunner()) <= kFavouriteRange;
}
int32_t Organization5FavouriteBody()
{
    if (IsAutoAdvanceActive()) return 0;
    OrganisationSubjects(true, false);
    RaceDayMusic music(kRaceDayTalkMusic);
    RaceDayTalk talk(OrganizationSpeaker(kG1Club));
    talk.Say(OrganizationSpeaker(kG1Club), msg::kRaceOrg5FavouriteGreeting);
    talk.Say(msg::kRaceOrg5FavouriteHope);
    talk.Close(0);
    AddOrganizationRelation(kG1Club, kRelation);
    return 1;
}

// Slot 1: the G1 club, with the breeders' club, on the favourite of a G1.
int32_t Organization5And2TalkCondition()
{
    // Needs slot 0 of this group done first, which makes it the second talk of the G1 club.
    // Position 0 is the favourite alone, a narrower test than in slot 0.
    return g_EventManager.IsEventDone(3, 0) && PlayerRunsHere() && RaceDayGrade() == kGradeG1 && RaceDayPredictedPosition(PlayerRunner()) == 0;
}
int32_t Organization5And2TalkBody()
{
    if (IsAutoAdvanceActive()) return 0;
    OrganisationSubjects(true, false);
    RaceDayMusic music(kRaceDayTalkMusic);
    RaceDayTalk talk(OrganizationSpeaker(kG1Club));
    talk.Say(OrganizationSpeaker(kG1Club), msg::kRaceOrg5And2Greeting);
    talk.Say(msg::kRaceOrg5And2Hope);
    // When the breeders' club is itself the current club organisation, both its line and its gain
    // in relation are left out; the G1 club's part is the same either way.
    if (GetClubOrganization() != kBreedersClub) {
        talk.Say(OrganizationSpeaker(kBreedersClub), msg::kRaceOrg2BeforeRace);
        AddOrganizationRelation(kBreedersClub, kRelation);
    }
    talk.Close(0);
    AddOrganizationRelation(kG1Club, kRelation);
    return 1;
}

// Slots 2 and 3: the spa club on an outsider in a big field of a modest race.
int32_t Organization4OutsiderCondition() { return PlayerIsOutsider(); }
int32_t Organization4OutsiderBody() { return Organisation4Talk(msg::kRaceOrg4Outsider, msg::kRaceOrg4OutsiderAdvisor); }
// Same test as slot 2, but only once slot 2 is done, so the two lines come in order at different
// races that suit.
int32_t Organization4TalkCondition() { return g_EventManager.IsEventDone(3, 2) && PlayerIsOutsider(); }
int32_t Organization4TalkBody() { return Organisation4Talk(msg::kRaceOrg4Again, msg::kRaceOrg4AgainAdvisor); }

// Slots 4, 6 and 8: rival owners not met yet; once the player has started (run a graded race, a
// G1), only one who runs.
int32_t RivalBeforeRaceACondition() { return PlayerRunsHere() && PickRival(kRivalOwnersA, SumPlayerFinishCount() != 0); }
// Returns 0, so the slot stays open after a chat. The owner just met now has friendship and drops
// out of the pick, and the next call brings another of the list until none is left.
int32_t RivalBeforeRaceABody()
{
    RivalChat(msg::kRaceChatRivalRunner, msg::kRaceChatRivalNoRunner);
    return 0;
}
int32_t RivalBeforeRaceBCondition()
{
    return PlayerRunsHere() && g_GameRaceDescriptor.IsGraded() && PickRival(kRivalOwnersB, g_EventManager.IsEventDone(10, 0) != 0);
}
// The body of slot 4 serves here too, because the owner arrives through RaceEventOwner and the
// lines don't depend on the list he came from.
int32_t RivalBeforeRaceBBody() { return RivalBeforeRaceABody(); }
int32_t RivalBeforeRaceCCondition()
{
    return PlayerRunsHere() && RaceDayGrade() == kGradeG1 && PickRival(kRivalOwnersC, g_EventManager.IsEventDone(10, 1) != 0);
}
int32_t RivalBeforeRaceCBody() { return RivalBeforeRaceABody(); }

// Slot 5: an owner of Kansai notices a runner bred at the player's farm.
int32_t Owner31HomeBredCondition() { return OwnerWhoNotices(kHomeBredOwner, kRaceKindKansai, IsBredAtPlayersFarm); }
int32_t Owner31HomeBredBody()
{
    RivalChat(msg::kRaceChatHomeBredRunner, msg::kRaceChatHomeBredNoRunner);
    return 1;
}

// Slot 7: an owner of Kanto notices a runner by a sire standing at the player's farm.
int32_t Owner19FarmSiredCondition() { return OwnerWhoNotices(kFarmSiredOwner, kRaceKindKanto, IsSiredAtPlayersFarm); }
int32_t Owner19FarmSiredBody()
{
    RivalChat(msg::kRaceChatFarmSiredRunner, msg::kRaceChatFarmSiredNoRunner);
    return 1;
}

// Slot 9: a friendly owner of the field, drawn by friendship, comes for a chat.
int32_t FriendlyOwnerChatCondition()
{
    // The draw is made here and not in the body, so asking the condition again can give another
    // answer or another owner. The body must use the stored one.
    if (!IsRaceAtFollowedVenue() || !RandomChance(kFriendlyChance) || !PlayerRuns()) return 0;
    std::vector<uint32_t> taken;
    for (uint32_t i = 0; i < RaceDayRunnerCount(); ++i) {
        const uint32_t o = RaceDayRunnerOwner(i);
        if (o >= kNoRaceOwner || o == kPlayerOwner || o == kPlayerClubOwner) continue;
        // An owner enters once for each runner that passes, so several runners raise his chance in
        // the final draw. Friendship 30 asks for a chance of 30 + 20 = 50; friendship 0 never
        // passes, which leaves first meetings to the rival slots.
        const uint32_t f = GetOwnerFriendship(o);
        if (f == 0 || !RandomChance(f + kFriendlyBonus)) continue;
        // The region counts only for Kanto and Kansai races. IsOwnerOfRaceRegion is 0 for other
        // kinds, so without the first test nobody would ever chat there.
        if (RaceDayKind() <= kRaceKindKansai && !IsOwnerOfRaceRegion(o)) continue;
        if (IsStoryOwnerNotYetFriendly(o)) continue;
        taken.push_back(o);
    }
    if (taken.empty()) return 0;
    g_EventManager.RaceEventOwner = uint16_t(taken[RandomBelow(uint32_t(taken.size()))]);
    return 1;
}
int32_t FriendlyOwnerChatBody()
{
    const uint32_t owner = g_EventManager.RaceEventOwner;
    uint32_t r = kNoRaceRunner;
    const PersonId p = PrepareOwnerChatSubjects(owner, &r);
    // The chat speaks of the owner's horse, so it is dropped when he has none in this field.
    // Returning 0 leaves the event not done.
    if (r >= RaceDayRunnerCount()) return 0;
    RaceDayTalk talk(p);
    talk.Say(p, msg::kRaceChatFriendly);
    talk.Say(AdvisorSpeaker(), msg::kRaceChatFriendlyAdvisor);
    talk.Say(p, msg::kRaceChatFriendlyMore);
    talk.Say(AdvisorSpeaker(), msg::kRaceChatFriendlyAdvisorEnd);
    talk.Close(0);
    AddOwnerFriendshipWithTrainers(owner, 1);
    return 1;
}

// ---- Group 4: the Saturday announcement -------------------------------------------------------------

namespace {

constexpr uint32_t kOverseasRaceNumbers = 15;
constexpr uint32_t kAbroadMusic = 15;

struct AbroadEntry {
    uint16_t race, horse, owner;
};

}  // namespace

// Selectors 0 to 2 search one kind, American, European or regional; a larger one searches all
// three. The result counts races, not horses. The best two are left in the event manager, and with
// a result of 0 its fields keep their old values.
uint32_t FindPlayerEntriesAbroad(uint32_t selector)
{
    std::vector<uint32_t> kinds;
    if (selector <= 2)
        kinds.push_back(kRaceKindAmerican + selector);
    else
        kinds = {kRaceKindAmerican, kRaceKindEuropean, kRaceKindRegional};
    // Week phase 1 is race day 0 and phase 2 is day 1. Phase 0 also gives day 0, since subtracting
    // from it would wrap the unsigned value.
    const uint32_t day = GetWeekPhase() >= 1 ? GetWeekPhase() - 1 : 0;
    std::vector<AbroadEntry> entries;
    for (uint32_t kind : kinds)
        for (uint32_t number = 0; number < (kind == kRaceKindRegional ? 1 : kOverseasRaceNumbers); ++number) {
            const uint16_t code = MakeOpenRaceCode(kind, GetCurrentPeriod(), GetCurrentWeek(), day, number);
            // Not every number has a race on the day, so a gap is skipped and the search goes on
            // with the next number.
            if (code == kRaceCodeNone) continue;
            const uint32_t slot = GetRaceEntrySlot(code, 1);
            uint16_t horses[kMaxRunners];
            const uint32_t n = GetRaceEntryList(slot, horses, nullptr);
            for (uint32_t i = 0; i < n; ++i)
                if (IsPlayerHorse(horses[i])) {
                    // The race is stored as its index and not as the code used for the search,
                    // because the grade, the prize and the message subjects below are looked up by
                    // index.
                    entries.push_back({RaceCodeToIndex(code), horses[i], uint16_t(GetRaceHorseOwner(horses[i]))});
                    // One horse stands for the race, so two player horses in the same race still
                    // make one entry, and the first of them in the entry list is named.
                    break;
                }
        }
    if (entries.empty()) return 0;
    // Grade decides first and the prize of the winner only between equal grades, so a race of
    // grade 8 comes before one of grade 7 with a richer prize. Full ties keep the order of the
    // search.
    std::stable_sort(entries.begin(), entries.end(), [](const AbroadEntry& a, const AbroadEntry& b) {
        if (GetRaceGrade(a.race) != GetRaceGrade(b.race)) return GetRaceGrade(a.race) > GetRaceGrade(b.race);
        return GetRacePrize(a.race, 0) > GetRacePrize(b.race, 0);
    });
    EventManager& m = g_EventManager;
    m.EventRaceId = entries[0].race, m.EventHorse = entries[0].horse, m.RaceEventOwner = entries[0].owner;
    if (entries.size() >= 2)
        m.EventRaceId2 = entries[1].race, m.EventHorse2 = entries[1].horse, m.RaceEventOwner2 = entries[1].owner;
    else
        m.EventRaceId2 = 0xFFFF, m.EventHorse2 = kRaceHorseNone;
    return uint32_t(entries.size());
}

void AnnounceRacesAbroad(uint32_t selector)
{
    // Searches again for this selector alone, which also refills the event fields read below. With
    // no entries it returns before the music changes, so that region passes in silence.
    const uint32_t n = FindPlayerEntriesAbroad(selector);
    if (n == 0) return;
    RaceDayMusic::Switch(kAbroadMusic);
    const uint32_t race = g_EventManager.EventRaceId, horse = g_EventManager.EventHorse;
    g_MessageEngine.SetRaceSubject(race, 0);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    const uint32_t track = GetRaceTrack(race);
    const bool regional = selector == 2;
    // A regional race is named by its track, one abroad by its country. The same name is used
    // again in the question whether to go.
    const char* place = regional ? GetTrackName(track) : GetCountryName(int32_t(GetTrackCountry(track)));
    RaceDayTalk talk(kAdvisorPerson);
    const PersonId advisor = kAdvisorPerson;
    const bool unbeaten = IsRaceHorseUnbeaten(horse) != 0;
    // A triple crown at stake replaces the plain announcement, and the European one is tested
    // first. The plain lines are formatted with the place names, while the crown lines rely on the
    // subjects set above.
    if (IsEuropeanTripleCrownAtStake(horse, race))
        talk.Say(advisor, unbeaten ? msg::kAbroadEuropeanCrownUnbeaten : msg::kAbroadEuropeanCrown);
    else if (IsUsTripleCrownAtStake(horse, race))
        talk.Say(advisor, unbeaten ? msg::kAbroadUsCrownUnbeaten : msg::kAbroadUsCrown);
    else if (regional)
        talk.SayFormatted(advisor, msg::kAbroadRegionalEntry, GetTrackName(track));
    else
        talk.SayFormatted(advisor, msg::kAbroadEntry, place, GetTrackName(track));
    if (n >= 2) {
        g_MessageEngine.SetRaceSubject(g_EventManager.EventRaceId2, 1);
        g_MessageEngine.SetRaceHorseSubject(g_EventManager.EventHorse2, 1);
        // Only two races are named. With three or more, the other line tells the player that there
        // are further entries.
        talk.Say(advisor, n == 2 ? msg::kAbroadSecondEntry : msg::kAbroadMoreEntries);
    }
    // Yes goes; no is asked again, and only a second yes stays at home.
    bool watch = talk.AskFormatted(advisor, msg::kAbroadWatchAsk, place) != 0;
    if (!watch) {
        if (talk.Ask(advisor, msg::kAbroadSkipAsk))
            talk.Say(advisor, msg::kAbroadSkipConfirmed);
        else
            watch = true;
    }
    if (watch) {
        talk.Say(advisor, msg::kAbroadWatchYes);
        // The same sum as in FindPlayerEntriesAbroad turns the selector into a race kind. It holds
        // only while the American, European and regional kinds follow each other in that order.
        SetRaceDayAttendance(kRaceKindAmerican + selector);
    }
    talk.Close(0);
}

// Slot 0 of group 4: the player has horses entered abroad or at the regional track today.
int32_t SaturdayAnnouncementCondition() { return FindPlayerEntriesAbroad(3) != 0; }
int32_t SaturdayAnnouncementBody()
{
    OpenAdvisorMessage(kAdvisorPerson);
    // Each region has its own announcement and its own question, all inside the one advisor
    // message opened before the loop. The final 0 leaves the event not done, so it can return
    // whenever there are entries again.
    for (uint32_t selector = 0; selector < 3; ++selector) AnnounceRacesAbroad(selector);
    CloseAdvisorMessage(1);
    return 0;
}
