// After every race: the milestones of the player's stable, the organisations after notable wins,
// owners who congratulate, a proposal to work together, and the friendly owner's word after the
// race they talked about. Only the first body after a race speaks; the milestones are used up
// by their race even when nothing is said.
#include <algorithm>
#include <vector>

#include "database/big_races.h"
#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "database/race_codes.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/sire_lines.h"
#include "database/stallions.h"
#include "events/event_conditions.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "events/race_day_events.h"
#include "events/race_day_talk.h"
#include "framework/random.h"
#include "race/race_descriptor.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/screen_base.h"

namespace {

constexpr uint32_t kAfterRaceGroup = 5;
// Grades compare as numbers, the higher the better, so anything above kGradeOpen (6, 7 and 8)
// counts as graded.
constexpr uint32_t kGradeG1 = 8, kGradeG2 = 7, kGradeG3 = 6, kGradeOpen = 5;
constexpr uint32_t kFirstOwnerId = 0, kDetailedOwnerEnd = 58;
// The bonuses add to the owner's friendship. A runner with friendship 10 makes 310 and beats a
// regional owner with 90, who makes 290; an owner with both bonuses starts at 500.
constexpr uint32_t kRunnerScore = 300, kRegionScore = 200;

bool IsGraded() { return RaceDayGrade() > kGradeOpen; }
bool IsG2OrG3() { return RaceDayGrade() == kGradeG2 || RaceDayGrade() == kGradeG3; }
bool First() { return IsAfterRaceFirstEvent() != 0; }

}  // namespace

// ---- The shared functions ---------------------------------------------------------------------------

void SetAfterRaceFirstEvent(int flag) { g_EventManager.AfterRaceFirstEvent = flag ? -1 : 0; }
// True from the start of RunAfterRaceEvents until a body has run, and false for the whole pass
// during automatic advance. The talks ask it before they open a window.
int IsAfterRaceFirstEvent() { return g_EventManager.AfterRaceFirstEvent != 0; }

// The player's own two owner ids are left out, as is an owner with friendship 0, so whoever passes
// has already been met.
int IsAfterRaceOwnerCandidate(uint32_t owner)
{
    return owner != kPlayerOwner && owner != kPlayerClubOwner && GetOwnerFriendship(owner) > 0 && !IsStoryOwnerNotYetFriendly(owner);
}

// Finds the owner who talks after the race, in three steps: the one already chosen for this race,
// else for kinds above local the friendliest owner with a runner, else the best score among the
// detailed owners. The result is not stored here; a condition that wants its body to meet the same
// owner writes it to RaceEventOwner itself.
uint32_t PickAfterRaceOwner()
{
    const uint32_t chosen = g_EventManager.RaceEventOwner;
    if (chosen < kNoRaceOwner) return chosen;
    if (RaceDayKind() > kRaceKindLocal) {
        uint32_t best = kNoRaceOwner, bestFriendship = 0;
        for (uint32_t i = 0; i < RaceDayRunnerCount(); ++i) {
            const uint32_t o = RaceDayRunnerOwner(i);
            if (o >= kNoRaceOwner || o == kPlayerOwner || o == kPlayerClubOwner) continue;
            // Strictly greater from a start of 0: an owner with friendship 0 is passed over, and
            // of two equals the one with the lower runner index stays.
            if (GetOwnerFriendship(o) > bestFriendship) best = o, bestFriendship = GetOwnerFriendship(o);
        }
        return best;
    }
    struct Scored {
        uint32_t owner, score;
    };
    std::vector<Scored> owners;
    for (uint32_t o = kFirstOwnerId; o < kDetailedOwnerEnd; ++o) {
        if (!IsAfterRaceOwnerCandidate(o)) continue;
        // Owners without a runner or a tie to the region still enter with their bare friendship,
        // so a candidate is found as long as one owner is friendly.
        owners.push_back({o, (OwnerRunsInRace(o) ? kRunnerScore : 0) + (IsOwnerOfRaceRegion(o) ? kRegionScore : 0) + GetOwnerFriendship(o)});
    }
    if (owners.empty()) return kNoRaceOwner;
    // Highest score first. The sort is stable and the list was filled by rising id, so the lower
    // id wins a tie.
    std::stable_sort(owners.begin(), owners.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    return owners[0].owner;
}

// Fills the names that the message texts refer to: owner, race and winner in place 0, the owner's
// own horse in place 1. Returns who speaks, the advisor when there is no owner. outRunner tells
// the caller whether place 1 was filled, and so whether a line about that horse may be used.
PersonId PrepareAfterRaceSubjects(uint32_t owner, uint32_t* outRunner)
{
    g_MessageEngine.SetOwnerSubject(owner, 0);
    g_MessageEngine.SetRaceSubject(RaceDescriptor::conditions.RaceIndex, 0);
    g_MessageEngine.SetRaceHorseSubject(RaceWinnerHorse(), 0);
    *outRunner = kNoRaceRunner;
    if (owner >= kNoRaceOwner) return kAdvisorPerson;
    // Starts behind the winner, which already is subject 0. An owner whose only runner won
    // therefore counts as having no runner here.
    for (uint32_t place = 1; place < RaceDayRunnerCount(); ++place) {
        const uint32_t runner = FinisherAt(place);
        if (RaceDayRunnerOwner(runner) != owner) continue;
        g_MessageEngine.SetRaceHorseSubject(RaceDayRunnerHorse(runner), 1);
        *outRunner = runner;
        // Places are walked from the front, so the first match is the owner's best-placed horse.
        break;
    }
    return OwnerSpeaker(owner);
}

// Walks a list that must end with kNoRaceOwner and keeps the least famous owner of the race's
// region who has friendship 0. Race kinds above Kansai give no owner.
uint32_t PickRivalOwnerAfterWin(const uint16_t* list)
{
    if (RaceDayKind() > kRaceKindKansai) return kNoRaceOwner;
    uint32_t best = kNoRaceOwner;
    for (; *list != kNoRaceOwner; ++list) {
        const uint32_t o = *list;
        if (GetOwnerFriendship(o) != 0 || !IsOwnerOfRaceRegion(o)) continue;
        // Each later equal replaces the kept owner on a coin toss. With three owners of equal fame
        // the last is picked half of the time and the first two a quarter each.
        if (best == kNoRaceOwner || GetOwnerFame(o) < GetOwnerFame(best) || (GetOwnerFame(o) == GetOwnerFame(best) && RandomBelow(2) != 0))
            best = o;
    }
    return best;
}

// Picks one of four lines by the grade: a G1 and an ungraded win each bring the player's win count
// as number 0, while a G2 or G3 uses the line set first, which differs for the player's first
// graded race.
void SayOwnerWinGreeting(uint32_t owner)
{
    g_MessageEngine.SetOwnerSubject(owner, 0);
    MessageId line = CountAllPlanRacesWon() == 1 ? msg::kAfterRaceGreetingFirstGraded : msg::kAfterRaceGreetingGraded;
    if (RaceDayGrade() == kGradeG1) {
        g_MessageEngine.SetNumber(GetOwnerG1Wins(kPlayerOwner), 0);
        line = msg::kAfterRaceGreetingG1;
    } else if (!IsGraded()) {
        g_MessageEngine.SetNumber(GetOwnerWins(kPlayerOwner), 0);
        line = msg::kAfterRaceGreetingWin;
    }
    // Within the talk of the congratulation, whose window stays the caller's to close.
    const PersonId speaker = OwnerSpeaker(owner);
    // With a window already up only the speaker changes; opening another one would break into the
    // talk that the caller holds.
    if (g_MessageWindow.IsShown())
        g_MessageWindow.SetSpeaker(speaker);
    else
        OpenAdvisorMessage(speaker);
    g_MessageWindow.Say(GetMessageText(line), 1, 1);
}

// Either condition is enough: an owner with a runner qualifies at a race of another kind too.
int IsOwnerInRaceOrRaceDayKind(uint32_t owner, uint32_t kind) { return RaceDayKind() == kind || OwnerRunsInRace(owner); }

namespace {

constexpr uint32_t kAfterRaceHomeBred = 1;

// The code of the horse's latest graded win (0xFFFF none): the newest race of its history won.
uint16_t LatestGradedWin(uint32_t horse)
{
    uint16_t latest = 0xFFFF;
    // Places count from 0, so 0 is the win. The callback answers 0 to pass a race over and 1 once
    // it has stored the code it was looking for.
    FindInHorseHistory(
        horse,
        [&](uint32_t, uint16_t code, uint32_t place, uint32_t) {
            if (place != 0 || !IsRaceCodeGraded(code)) return 0;
            latest = code;
            return 1;
        },
        -1);
    return latest;
}

}  // namespace

// Looks for an active graded winner bred the same way as the race winner: same dam, and a sire of
// the same sire line. Gives kRaceHorseNone unless the runner won, is home-bred and comes from a
// nick of the two lines, so callers can try one runner after the other without asking who won.
uint32_t FindNickSiblingOfWinner(uint32_t runner, uint32_t otherRunner)
{
    if (runner >= RaceDayRunnerCount() || FinisherAt(0) != runner) return kRaceHorseNone;
    const uint32_t h = RaceDayRunnerHorse(runner);
    const uint32_t sire = GetRaceHorseSire(h), dam = GetRaceHorseDam(h);
    const uint32_t sireLine = GetStallionSireLine(sire);
    if (GetRaceHorseAcquisition(h) != kAfterRaceHomeBred || !IsSireLineNick(sireLine, GetBroodmareSireLine(dam))) return kRaceHorseNone;
    const uint32_t other = RaceDayRunnerHorse(otherRunner);
    struct Sibling {
        uint32_t horse;
        uint16_t code;
    };
    std::vector<Sibling> siblings;
    for (uint32_t s = 0; s < kDetailedDomesticHorseEnd; ++s) {
        // The other runner is left out along with the winner, since the talk already names both.
        if (s == h || s == other || IsRaceHorseSlotFree(s) || IsRaceHorseRetired(s) || !IsRaceHorseGradedWinner(s)) continue;
        // The sire line is compared, not the sire, so a half-sibling by another stallion of that
        // line counts.
        if (GetRaceHorseDam(s) != dam || GetStallionSireLine(GetRaceHorseSire(s)) != sireLine) continue;
        siblings.push_back({s, LatestGradedWin(s)});
    }
    if (siblings.empty()) return kRaceHorseNone;
    // The smallest race code comes first and the lower slot wins a tie. A horse whose history
    // yields no graded win carries 0xFFFF and is taken last.
    std::stable_sort(siblings.begin(), siblings.end(), [](const Sibling& a, const Sibling& b) { return a.code < b.code; });
    return siblings[0].horse;
}

// Walks the slots in order, which makes the slot number the priority: the first body to run has
// the word. Later slots are still tested, because a condition may use up its milestone or choose
// an owner even when its body can no longer speak.
void RunAfterRaceEvents()
{
    EventManager& m = g_EventManager;
    SetAfterRaceFirstEvent(!IsAutoAdvanceActive());
    // Nobody talks during automatic advance, so an owner chosen earlier must not carry over into
    // the conditions.
    if (IsAutoAdvanceActive()) m.RaceEventOwner = kNoRaceOwner;
    for (int32_t slot = 0; m.IsValidEvent(kAfterRaceGroup, slot); ++slot) {
        // The done flag is read anew for each slot, so a condition can close later slots within
        // the same pass, as slot 0 does with 1 to 4.
        if (m.IsEventDone(kAfterRaceGroup, slot) || !m.TestEvent(kAfterRaceGroup, slot)) continue;
        m.RunEventBody(kAfterRaceGroup, slot);
        // Cleared whatever the body returned, so a body that ended without a word also silences
        // the ones behind it.
        SetAfterRaceFirstEvent(0);
    }
}

// ---- The talks ----------------------------------------------------------------------------------------

namespace {

// The lines of a milestone: x away from the course, y at it, the owner's a (with a runner of
// their own behind the winner) or b, the advisor's c, the last word z. A talk without x says its
// lines wherever the race was.
struct MilestoneLines {
    MessageId x, y, a, b, c, z;
    // False where x is 0. MilestoneTalk must read this flag before it uses x.
    bool hasAway;
};

// Plays the common shape of a milestone: advisor, then owner and advisor's reply, then advisor. It
// returns 1 on each path, also when another body has already spoken, so a milestone is not put off
// to a later race.
int32_t MilestoneTalk(const MilestoneLines& l)
{
    if (!First()) return 1;
    const uint32_t o = PickAfterRaceOwner();
    uint32_t r = kNoRaceRunner;
    const PersonId p = PrepareAfterRaceSubjects(o, &r);
    RaceDayTalk talk(AdvisorSpeaker());
    // Away from the course the single line x replaces the whole talk, and the owner does not
    // appear.
    if (l.hasAway && !IsRaceAtFollowedVenue()) {
        talk.Say(AdvisorSpeaker(), l.x);
        return 1;
    }
    talk.Say(AdvisorSpeaker(), l.y);
    // The advisor's line c answers the owner, so it is left out together with the owner's line.
    if (o < kNoRaceOwner) {
        talk.Say(p, r < kNoRaceRunner ? l.a : l.b);
        talk.Say(AdvisorSpeaker(), l.c);
    }
    talk.Say(AdvisorSpeaker(), l.z);
    return 1;
}

// Only for a race the player marked; otherwise used up without a word.
int32_t MarkedMilestoneTalk(const MilestoneLines& l) { return IsRaceMarkedByPlayer() ? MilestoneTalk(l) : 1; }

// A condition that uses its milestone up at the qualifying race, then asks whether to speak.
int32_t UsedUp(int32_t slot, bool qualifies, bool speaks)
{
    // A race that does not qualify leaves the milestone open for a later one.
    if (!qualifies) return 0;
    // Closed before the answer is known. A first G1 won in an unmarked race closes slot 16 without
    // a talk, and a second one in a marked race does not bring it back.
    g_EventManager.SetEventDone(kAfterRaceGroup, slot, 1);
    return speaks;
}

bool AtVenue() { return IsRaceAtFollowedVenue() != 0; }
bool Marked() { return IsRaceMarkedByPlayer() != 0; }
bool Win() { return IsPlayersWin() != 0; }

// ---- The organisations ----

constexpr uint32_t kPrizedClub = 0, kMarkingsClub = 1, kBreedersClub = 2, kAfterRaceSpaClub = 4, kG1Club = 5;
constexpr uint32_t kRelation = 10, kWarmRelation = 15, kSmallRelation = 5;
// These limits are themselves excluded: a marking score of 8 or more passes, and so does a field
// of ten or more.
constexpr uint32_t kMarkedScore = 7, kOutsiderPosition = 3, kBigField = 9;

// The organisation's talk after the win: the winner as subject, the music, the lines, then the
// relation. Nothing during automatic advance or after another body.
template <typename Lines>
int32_t OrganisationWinTalk(uint32_t club, int music, uint32_t relation, Lines lines)
{
    // Returns 0 before anything is changed, so a silent club gains no relation either.
    if (IsAutoAdvanceActive() || !First()) return 0;
    g_MessageEngine.SetRaceHorseSubject(RaceWinnerHorse(), 0);
    {
        // Declared before the talk, so the talk ends first and the music after it; both are over
        // before the relation is raised.
        RaceDayMusic playing(music);
        RaceDayTalk talk(OrganizationSpeaker(club));
        lines(talk);
    }
    AddOrganizationRelation(club, relation);
    return 1;
}

// ---- Owners who congratulate ----

constexpr uint32_t kCheapSireOwner = 24, kForeignBredOwner = 2, kForeignBredG1Owner = 0;
constexpr uint32_t kCheapFee = 150, kCongratulationFriendship = 5;

// An owner of the list not met yet congratulates the player after a marked win at the venue.
int32_t RivalCongratulationCondition(const uint16_t* list, bool raceTest)
{
    // An owner already chosen for this race, by an earlier slot or before the race, keeps the
    // others away. Nothing is drawn or stored until the remaining tests have passed.
    if (g_EventManager.RaceEventOwner != kNoRaceOwner || !AtVenue() || !Marked() || !Win() || !raceTest) return 0;
    const uint32_t o = PickRivalOwnerAfterWin(list);
    if (o == kNoRaceOwner) return 0;
    // Hands the choice to the body, and through PickAfterRaceOwner to the milestones tested later
    // in the same pass.
    g_EventManager.RaceEventOwner = uint16_t(o);
    return 1;
}

// An owner with a taste of its own congratulates once, until met.
int32_t OwnerCongratulationCondition(int32_t slot, uint32_t owner, bool (*taste)(), uint32_t kind)
{
    if (g_EventManager.RaceEventOwner != kNoRaceOwner || !AtVenue() || !Marked() || !Win()) return 0;
    // An owner met in some other way no longer needs this introduction, so the slot is closed for
    // good. This is noticed only at a marked win at the venue, as the tests above come first.
    if (GetOwnerFriendship(owner) != 0) {
        g_EventManager.SetEventDone(kAfterRaceGroup, slot, 1);
        return 0;
    }
    if (!taste() || !IsOwnerInRaceOrRaceDayKind(owner, kind)) return 0;
    g_EventManager.RaceEventOwner = uint16_t(owner);
    return 1;
}

// The limit is included: a fee of exactly 150 still counts as cheap.
bool WonByCheapSire() { return GetStallionStudFee(GetRaceHorseSire(RaceWinnerHorse())) <= kCheapFee; }
// A foreign-bred winner racing in Japan.
bool WonByForeignBred()
{
    return (RaceDayKind() <= kRaceKindLocal || RaceDayKind() == kRaceKindRegional) && IsForeignBredDomesticHorse(RaceWinnerHorse());
}

// Shared by the congratulation slots, which differ in their two lines and in the result. The owner
// comes from RaceEventOwner, so the matching condition must have run just before.
int32_t RivalCongratulation(MessageId withRunner, MessageId without, int32_t result)
{
    if (!First()) return 0;
    const uint32_t o = g_EventManager.RaceEventOwner;
    uint32_t r = kNoRaceRunner;
    const PersonId p = PrepareAfterRaceSubjects(o, &r);
    {
        RaceDayTalk talk(p);
        // The talk above has opened the window for this owner, and the greeting speaks inside it.
        SayOwnerWinGreeting(o);
        talk.Say(AdvisorSpeaker(), msg::kRaceChatAdvisorIntro);
        talk.Say(p, r < RaceDayRunnerCount() ? withRunner : without);
        talk.Say(AdvisorSpeaker(), msg::kRaceChatAdvisorEnd);
    }
    // Lifts the owner off friendship 0, which both kinds of congratulation condition require, so
    // the same owner does not introduce himself twice.
    AddOwnerFriendshipWithTrainers(o, kCongratulationFriendship);
    return result;
}

// ---- The proposal ----

constexpr uint32_t kProposalFame = 5000, kProposalScale = 2, kProposalMoney = 200000;
constexpr uint32_t kWarmOrganisation = 50, kWarmOrganisations = 2, kOrganisations = 6;

// From January's second week to June's third.
bool IsProposalSeason()
{
    const uint32_t w = GetCurrentWeekIndex();
    // Months and weeks count from 0: {0, 1} is the second week of January and {5, 2} the third of
    // June. Both ends belong to the season.
    return w >= WeekIndexOf(CalendarDate{0, 1}) && w <= WeekIndexOf(CalendarDate{5, 2});
}

uint32_t WarmOrganisations()
{
    uint32_t n = 0;
    // The comparison adds 1 for each organisation at 50 or more; the proposal asks for two of the
    // six.
    for (uint32_t k = 0; k < kOrganisations; ++k) n += GetOrganizationRelation(k) >= kWarmOrganisation;
    return n;
}

// ---- The friendly owner's word after the race ----

constexpr uint32_t kNickLover = 2, kPedigreeLesson = 5;

}  // namespace

// Slot 0: every graded race won; the milestones it contains are not told after it.
int32_t AllGradedWonMilestoneCondition()
{
    if (!HasAllGradedRacesWon()) return 0;
    // Done in the condition and not in the body, so that RunAfterRaceEvents already finds these
    // slots closed when it goes on, even if slot 0 stays silent.
    for (int32_t slot = 1; slot <= 4; ++slot) g_EventManager.SetEventDone(kAfterRaceGroup, slot, 1);
    return 1;
}
int32_t AllGradedWonMilestoneBody()
{
    // An unmarked race ends this without a word; a marked one away from the course gets the single
    // away line.
    return MarkedMilestoneTalk({msg::kMilestoneAllGradedAway, msg::kMilestoneAllGraded, msg::kMilestoneAllGradedOwnerRunner,
                                msg::kMilestoneAllGradedOwner, msg::kMilestoneAllGradedAdvisor, msg::kMilestoneAllGradedEnd, true});
}

// Slot 1: every overseas G1 won.
int32_t SecondMilestoneCondition() { return IsChronologyMilestoneDone(1); }
int32_t SecondMilestoneBody()
{
    // The leading 0 is no message: with hasAway false it is not read, and the full talk runs
    // wherever the race took place.
    return MarkedMilestoneTalk({0, msg::kMilestoneOverseasG1, msg::kMilestoneOverseasG1OwnerRunner, msg::kMilestoneOverseasG1Owner,
                                msg::kMilestoneOverseasG1Advisor, msg::kMilestoneOverseasG1End, false});
}

// Slot 2: every graded race of the regional tracks won.
int32_t ThirdMilestoneCondition() { return IsChronologyMilestoneDone(2); }
int32_t ThirdMilestoneBody()
{
    return MarkedMilestoneTalk({0, msg::kMilestoneRegional, msg::kMilestoneRegionalOwnerRunner, msg::kMilestoneRegionalOwner,
                                msg::kMilestoneRegionalAdvisor, msg::kMilestoneRegionalEnd, false});
}

// Slot 3: every domestic G1, G2 and G3 won, told at the winning race.
int32_t DomesticGradedSweepCondition()
{
    // Rests on three done flags of group 10, which must already be set when this pass begins. The
    // win test ties the talk to a race the player has just won.
    return RaceDayKind() <= kRaceKindLocal && IsGraded() && Win() && g_EventManager.IsEventDone(10, 5) && g_EventManager.IsEventDone(10, 6) &&
           g_EventManager.IsEventDone(10, 7);
}
int32_t DomesticGradedSweepBody()
{
    return MarkedMilestoneTalk({msg::kMilestoneDomesticSweepAway, msg::kMilestoneDomesticSweep, msg::kMilestoneDomesticSweepOwnerRunner,
                                msg::kMilestoneDomesticSweepOwner, msg::kMilestoneDomesticSweepAdvisor, msg::kMilestoneDomesticSweepEnd,
                                true});
}

// Slot 4: every domestic G1 won; told only at the course of a marked race.
int32_t FirstMilestoneCondition() { return IsChronologyMilestoneDone(0); }
int32_t FirstMilestoneBody()
{
    // MilestoneTalk without an away line would speak anywhere, so the venue is asked here. The
    // result 1 is the same as after a talk.
    if (!AtVenue() || !Marked()) return 1;
    return MilestoneTalk({0, msg::kMilestoneDomesticG1, msg::kMilestoneDomesticG1OwnerRunner, msg::kMilestoneDomesticG1Owner,
                          msg::kMilestoneDomesticG1Advisor, msg::kMilestoneDomesticG1End, false});
}

// Slot 5: the G1 club, and the breeders' club, after a G1 won at the course.
int32_t Organization5And2WinCondition() { return g_EventManager.IsEventDone(3, 1) && AtVenue() && RaceDayGrade() == kGradeG1 && Win(); }
int32_t Organization5And2WinBody()
{
    // When the player's club is the breeders' club, it does not appear as a guest: its greeting
    // and praise give way to partner lines, and its extra relation of 5 is not added.
    const bool partner = GetClubOrganization() == kBreedersClub;
    return OrganisationWinTalk(kG1Club, kRaceDayTalkMusic, kWarmRelation, [&](RaceDayTalk& talk) {
        talk.Say(OrganizationSpeaker(kG1Club), msg::kAfterRaceOrg5Greeting);
        if (partner)
            talk.Say(msg::kAfterRaceOrg5Partner);
        else
            talk.Say(OrganizationSpeaker(kBreedersClub), msg::kAfterRaceOrg2Greeting);
        talk.Say(OrganizationSpeaker(kG1Club), msg::kAfterRaceOrg5Praise);
        if (partner) {
            talk.Say(AdvisorSpeaker(), msg::kAfterRaceOrg5PartnerAdvisor);
        } else {
            talk.Say(OrganizationSpeaker(kBreedersClub), msg::kAfterRaceOrg2Praise);
            talk.Say(AdvisorSpeaker(), msg::kAfterRaceOrg2Advisor);
            AddOrganizationRelation(kBreedersClub, kSmallRelation);
        }
    });
}

// Slot 6: the markings club after a graded win of a strikingly marked horse.
int32_t Organization1MarkedWinnerCondition()
{
    // G1 wins are left to slot 5, so the two never compete for one race. Slots 6 and 7 can both
    // qualify, and then the markings club speaks.
    return g_EventManager.IsEventDone(1, 78) && AtVenue() && IsG2OrG3() && Win() && GetRaceHorseMarkingScore(RaceWinnerHorse()) > kMarkedScore;
}
int32_t Organization1MarkedWinnerBody()
{
    return OrganisationWinTalk(kMarkingsClub, kRaceDayBrightMusic, kRelation, [](RaceDayTalk& talk) {
        talk.Say(OrganizationSpeaker(kMarkingsClub), msg::kAfterRaceOrg1Greeting);
        talk.Say(AdvisorSpeaker(), msg::kAfterRaceOrg1Advisor);
        talk.Say(OrganizationSpeaker(kMarkingsClub), msg::kAfterRaceOrg1Praise);
        talk.Say(msg::kAfterRaceOrg1Hope);
        talk.Say(AdvisorSpeaker(), msg::kAfterRaceOrg1AdvisorEnd);
    });
}

// Slot 7: the prized-horse club after a G2 or G3 won on a Kanto Sunday.
int32_t Organization0KantoWinCondition()
{
    // Day 1 of the race code is the Sunday. A graded win on the Saturday does not bring this club.
    return g_EventManager.IsEventDone(1, 79) && AtVenue() && RaceDayKind() == kRaceKindKanto &&
           GetRaceCodeDay(g_GameRaceDescriptor.GetRaceCode()) == 1 && IsG2OrG3() && Win();
}
int32_t Organization0KantoWinBody()
{
    return OrganisationWinTalk(kPrizedClub, kRaceDayBrightMusic, kRelation, [](RaceDayTalk& talk) {
        talk.Say(OrganizationSpeaker(kPrizedClub), msg::kAfterRaceOrg0Greeting);
        talk.Say(AdvisorSpeaker(), msg::kAfterRaceOrg0Advisor);
        talk.Say(OrganizationSpeaker(kPrizedClub), msg::kAfterRaceOrg0Praise);
        talk.Say(AdvisorSpeaker(), msg::kAfterRaceOrg0AdvisorMore);
        talk.Say(OrganizationSpeaker(kPrizedClub), msg::kAfterRaceOrg0Invite);
        talk.Say(msg::kAfterRaceOrg0End);
    });
}

// Slot 8: the spa club after an outsider won a big field of a modest race.
int32_t Organization4OutsiderWinCondition()
{
    // The runner index is clamped before it enters the rank array, so a race without a valid
    // player runner cannot read outside it.
    return g_EventManager.IsEventDone(3, 3) && AtVenue() && RaceDayGrade() <= kGradeOpen && RaceDayRunnerCount() > kBigField && Win() &&
           RunnerField::data.PopularityRanks[ClampRunnerIndex(RunnerField::data.PlayerRunner)] > kOutsiderPosition;
}
int32_t Organization4OutsiderWinBody()
{
    return OrganisationWinTalk(kAfterRaceSpaClub, kRaceDayTalkMusic, kRelation, [](RaceDayTalk& talk) {
        talk.Say(OrganizationSpeaker(kAfterRaceSpaClub), msg::kAfterRaceOrg4Greeting);
        talk.Say(AdvisorSpeaker(), msg::kAfterRaceOrg4Advisor);
        talk.Say(OrganizationSpeaker(kAfterRaceSpaClub), msg::kAfterRaceOrg4End);
    });
}

// Slot 9: an owner impressed by a graded win proposes to work together.
int32_t PartnershipProposalCondition()
{
    // Tells the body whom to bring in. The season is asked first, since picking an owner may have
    // to score the whole list.
    if (!IsProposalSeason()) return 0;
    const uint32_t o = PickAfterRaceOwner();
    if (o >= kNoRaceOwner || !HasOwnerCompanyName(o) || GetOwnerFriendship(o) == 0) return 0;
    // The player needs all four: fame 5,000, farm scale 2, a stallion barn of level 1 and 200,000
    // in money, each limit included.
    if (GetOwnerFame(kPlayerOwner) < kProposalFame || GetFarmScale(kPlayerFarm) < kProposalScale ||
        GetFarmStallionBarnLevel(kPlayerFarm) < 1 || GetMoney() < kProposalMoney)
        return 0;
    if (WarmOrganisations() < kWarmOrganisations || !AtVenue() || !IsGraded() || !Win()) return 0;
    // From here on slots 10 to 15 find an owner chosen and stand back, so a proposal is not
    // followed by a congratulation.
    g_EventManager.RaceEventOwner = uint16_t(o);
    return 1;
}
int32_t PartnershipProposalBody()
{
    if (IsAutoAdvanceActive() || !First()) return 0;
    const uint32_t o = g_EventManager.RaceEventOwner;
    g_MessageEngine.SetRaceHorseSubject(RaceWinnerHorse(), 0);
    g_MessageEngine.SetOwnerSubject(o, 0);
    // Outlives the inner block, so the music plays until the offer has been recorded.
    RaceDayMusic playing(kRaceDayBrightMusic);
    {
        RaceDayTalk talk(OwnerSpeaker(o));
        talk.Say(OwnerSpeaker(o), msg::kPartnershipOpen);
        talk.Say(AdvisorSpeaker(), msg::kPartnershipAdvisor);
        talk.Say(OwnerSpeaker(o), msg::kPartnershipOwner);
        talk.Say(msg::kPartnershipPlan);
        talk.Say(msg::kPartnershipTerms);
        talk.Say(msg::kPartnershipVisit);
        talk.Say(AdvisorSpeaker(), msg::kPartnershipAdvisorEnd);
    }
    // Recorded only after the talk was really held; the early return above leaves the last offer
    // as it was.
    SetLastOfferOwner(o);
    return 1;
}

// Slots 10, 11 and 14: rival owners of three lists congratulate (after any race, a graded race,
// a G1); they come again.
int32_t RivalCongratulationACondition() { return RivalCongratulationCondition(kRivalOwnersA, true); }
// The result 0 keeps the slot open, since the list may hold further owners to meet. The
// single-owner slots give 1 instead.
int32_t RivalCongratulationABody() { return RivalCongratulation(msg::kCongratsRivalRunner, msg::kCongratsRivalNoRunner, 0); }
int32_t RivalCongratulationBCondition() { return RivalCongratulationCondition(kRivalOwnersB, IsGraded()); }
int32_t RivalCongratulationBBody() { return RivalCongratulationABody(); }
int32_t RivalCongratulationCCondition() { return RivalCongratulationCondition(kRivalOwnersC, RaceDayGrade() == kGradeG1); }
int32_t RivalCongratulationCBody() { return RivalCongratulationABody(); }

// Slot 12: an owner who likes winners by cheap sires.
int32_t Owner24CongratulationCondition() { return OwnerCongratulationCondition(12, kCheapSireOwner, WonByCheapSire, kRaceKindKansai); }
int32_t Owner24CongratulationBody() { return RivalCongratulation(msg::kCongratsCheapSireRunner, msg::kCongratsCheapSireNoRunner, 1); }

// Slot 13: an owner who likes foreign-bred winners.
int32_t Owner2CongratulationCondition() { return OwnerCongratulationCondition(13, kForeignBredOwner, WonByForeignBred, kRaceKindKanto); }
int32_t Owner2CongratulationBody() { return RivalCongratulation(msg::kCongratsForeignBredRunner, msg::kCongratsForeignBredNoRunner, 1); }

// Slot 15: the same taste, after a G1.
int32_t Owner0CongratulationCondition()
{
    // The grade is tested first, so the shared condition, which can close the slot for an owner
    // already met, runs at a G1 and at no other race.
    return RaceDayGrade() == kGradeG1 && OwnerCongratulationCondition(15, kForeignBredG1Owner, WonByForeignBred, kRaceKindKanto);
}
int32_t Owner0CongratulationBody() { return RivalCongratulation(msg::kCongratsForeignG1Runner, msg::kCongratsForeignG1NoRunner, 1); }

// Slots 16..22: the player's firsts, used up at their race.
int32_t FirstG1WinTalkCondition()
{
    // The win counts already include this race, so the first one shows as 1. The first argument
    // decides whether the slot is used up, the second whether it is told.
    return UsedUp(16, RaceDayGrade() == kGradeG1 && Win(), Marked() && GetOwnerG1Wins(kPlayerOwner) == 1 && AtVenue());
}
int32_t FirstG1WinTalkBody()
{
    return MilestoneTalk({0, msg::kMilestoneFirstG1, msg::kMilestoneFirstG1OwnerRunner, msg::kMilestoneFirstG1Owner,
                          msg::kMilestoneFirstG1Advisor, msg::kMilestoneFirstG1End, false});
}
// The venue is not asked here because this milestone has an away line to say.
int32_t FirstGradedWinTalkCondition() { return UsedUp(17, IsGraded() && Win(), Marked() && CountAllPlanRacesWon() == 1); }
int32_t FirstGradedWinTalkBody()
{
    return MilestoneTalk({msg::kMilestoneFirstGradedAway, msg::kMilestoneFirstGraded, msg::kMilestoneFirstGradedOwnerRunner,
                          msg::kMilestoneFirstGradedOwner, msg::kMilestoneFirstGradedAdvisor, msg::kMilestoneFirstGradedEnd, true});
}
int32_t FirstOverseasG1WinTalkCondition()
{
    const bool overseas = RaceDayKind() == kRaceKindAmerican || RaceDayKind() == kRaceKindEuropean;
    // The overseas count is separate from the total, so a player with domestic G1 wins still gets
    // this talk at the first one abroad.
    return UsedUp(18, overseas && RaceDayGrade() == kGradeG1 && Win(), Marked() && AtVenue() && GetOwnerOverseasG1Wins(kPlayerOwner) == 1);
}
int32_t FirstOverseasG1WinTalkBody()
{
    return MilestoneTalk({0, msg::kMilestoneFirstOverseasG1, msg::kMilestoneFirstOverseasG1OwnerRunner,
                          msg::kMilestoneFirstOverseasG1Owner, msg::kMilestoneFirstOverseasG1Advisor, msg::kMilestoneFirstOverseasG1End,
                          false});
}
// Qualifies by a chronology flag, not by the race itself; the venue then decides whether it is
// told.
int32_t SeventhMilestoneCondition() { return UsedUp(19, IsChronologyMilestoneDone(6) != 0, AtVenue()); }
int32_t SeventhMilestoneBody()
{
    return MilestoneTalk({0, msg::kMilestoneFirstOverseasGraded, msg::kMilestoneFirstOverseasGradedOwnerRunner,
                          msg::kMilestoneFirstOverseasGradedOwner, msg::kMilestoneFirstOverseasGradedAdvisor,
                          msg::kMilestoneFirstOverseasGradedEnd, false});
}
int32_t FirstRegionalG1WinTalkCondition()
{
    return UsedUp(20, RaceDayKind() == kRaceKindRegional && RaceDayGrade() == kGradeG1 && Win(),
                  Marked() && AtVenue() && CountRegionalG1Won() == 1);
}
int32_t FirstRegionalG1WinTalkBody()
{
    return MilestoneTalk({0, msg::kMilestoneFirstRegionalG1, msg::kMilestoneFirstRegionalG1OwnerRunner,
                          msg::kMilestoneFirstRegionalG1Owner, msg::kMilestoneFirstRegionalG1Advisor, msg::kMilestoneFirstRegionalG1End,
                          false});
}
int32_t FirstRegionalGradedWinTalkCondition()
{
    // The three counts are added, so one win of any grade gives 1. If that win is a G1, slot 20
    // qualifies too and speaks first, and this slot is used up in silence.
    return UsedUp(21, RaceDayKind() == kRaceKindRegional && IsGraded() && Win(),
                  Marked() && AtVenue() && CountRegionalG1Won() + CountRegionalG2Won() + CountRegionalG3Won() == 1);
}
int32_t FirstRegionalGradedWinTalkBody()
{
    return MilestoneTalk({0, msg::kMilestoneFirstRegionalGraded, msg::kMilestoneFirstRegionalGradedOwnerRunner,
                          msg::kMilestoneFirstRegionalGradedOwner, msg::kMilestoneFirstRegionalGradedAdvisor,
                          msg::kMilestoneFirstRegionalGradedEnd, false});
}

// Slot 22: the player's first win.
int32_t FirstWinTalkCondition() { return UsedUp(22, Win(), GetOwnerWins(kPlayerOwner) < 2 && Marked()); }
// Unlike the other firsts this opens with the advisor's line and picks the owner afterwards. If
// the first win was also a first graded win, an earlier slot has spoken and this one returns at
// once.
int32_t FirstWinTalkBody()
{
    if (!First()) return 1;
    // The opening line is said before PrepareAfterRaceSubjects runs, and without an owner that
    // call is not made at all, so winner and race are set here.
    g_MessageEngine.SetRaceHorseSubject(RaceWinnerHorse(), 0);
    g_MessageEngine.SetRaceSubject(RaceDescriptor::conditions.RaceIndex, 0);
    RaceDayTalk talk(kAdvisorPerson);
    talk.Say(AdvisorSpeaker(), msg::kFirstWinAtCourse);
    const uint32_t o = PickAfterRaceOwner();
    if (o < kNoRaceOwner) {
        uint32_t r = kNoRaceRunner;
        const PersonId p = PrepareAfterRaceSubjects(o, &r);
        talk.Say(p, r < RaceDayRunnerCount() ? msg::kFirstWinOwnerRunner : msg::kFirstWinOwner);
        talk.Say(AdvisorSpeaker(), msg::kFirstWinAdvisorReply);
    }
    talk.Say(AdvisorSpeaker(), msg::kFirstWinAdvisorEnd);
    return 1;
}

// Slot 23: the friendly owner of the chat before the race has a word after it, and may chat again
// another day.
int32_t FriendlyOwnerFollowUpCondition() { return g_EventManager.IsEventDone(3, 9); }
// Speaks of how the player's and the owner's horses ran, and tells of a breeding success when
// there is one. When another body has spoken, the talk is dropped but the chat's flag is still
// cleared.
int32_t FriendlyOwnerFollowUpBody()
{
    if (First()) {
        const uint32_t o = g_EventManager.RaceEventOwner;
        uint32_t rp = kNoRaceRunner, ro = kNoRaceRunner;
        // One walk from the winner down finds the best-placed horse of each side. The player's
        // horse and place go to number 0, the owner's to number 1; places are told from 1, so the
        // winner's 0 becomes 1.
        for (uint32_t place = 0; place < RaceDayRunnerCount(); ++place) {
            const uint32_t runner = FinisherAt(place);
            if (rp == kNoRaceRunner && IsRaceDayPlayerRunner(runner)) {
                g_MessageEngine.SetRaceHorseSubject(RaceDayRunnerHorse(runner), 0);
                g_MessageEngine.SetNumber(place + 1, 0);
                rp = runner;
            }
            if (ro == kNoRaceRunner && o < kNoRaceOwner && RaceDayRunnerOwner(runner) == o) {
                g_MessageEngine.SetRaceHorseSubject(RaceDayRunnerHorse(runner), 1);
                g_MessageEngine.SetNumber(place + 1, 1);
                ro = runner;
            }
        }
        if (o >= kNoRaceOwner || rp == kNoRaceRunner || ro == kNoRaceRunner) return 0;
        RaceDayTalk talk(OwnerSpeaker(o));
        uint32_t sibling = kRaceHorseNone;
        const bool nickTalk = IsGraded() && GetOwnerPrefNick(o) == kNickLover;
        if (nickTalk) {
            // At most one of the two calls can find a sibling, as the function turns down a runner
            // that did not win. The player's horse is tried first.
            sibling = FindNickSiblingOfWinner(rp, ro);
            if (sibling == kRaceHorseNone) sibling = FindNickSiblingOfWinner(ro, rp);
        }
        if (sibling == kRaceHorseNone) {
            talk.Say(OwnerSpeaker(o), msg::kFriendlyFollowUp);
        } else {
            // A sibling was found, so the winner is one of the two runners, and its dam and sire
            // are those the sibling was matched by.
            const uint32_t w = RaceWinnerHorse(), d = GetRaceHorseDam(w), s = GetRaceHorseSire(w);
            g_MessageEngine.SetRaceHorseSubject(sibling, 2);
            g_MessageEngine.SetMareSubject(d, 0);
            g_MessageEngine.SetStallionSubject(s, 0);
            g_MessageEngine.SetPedigreeSubject(GetBroodmarePedigree(d), 0);
            g_MessageEngine.SetPedigreeSubject(GetStallionPedigree(s), 1);
            talk.Say(OwnerSpeaker(o), IsPlayerHorse(w) ? msg::kFriendlyFollowUpNickPlayer : msg::kFriendlyFollowUpNickOther);
            const uint32_t damLine = GetBroodmareSireLine(d), sireLine = GetStallionSireLine(s);
            // A nick may be held in either direction of the two lines, so both are asked before it
            // is revealed to the player.
            if (IsSireLineNick(damLine, sireLine) || IsSireLineNick(sireLine, damLine)) RevealSireLineNick(damLine, sireLine);
            AddFarmManagerPedigreeExp(GetPlayerFarmManager(), kPedigreeLesson);
        }
    }
    // Slot 23 has no other condition than this flag, so clearing it keeps the follow-up from being
    // repeated after the next race.
    g_EventManager.SetEventDone(3, 9, 0);
    // The result 0 leaves slot 23 itself open for the next chat.
    return 0;
}
