// Who works with the player: the advisor asked every ten years whether to stay, the farm's manager
// who may hand over to a successor, the new rival players introduced with their profiles, the
// player's club founded with an organisation, given its crown names, colours and partner in its
// first December, and its partner reviewed every five years.
#include "events/club_staff_events.h"

#include <cstring>
#include <iterator>

#include "database/calendar.h"
#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "events/event_dates.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "management/crown_names.h"
#include "management/silks_editor.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/name_entry_dialogs.h"
#include "ui/person_ids.h"
#include "ui/three_choice_window.h"

namespace {

// These numbers address the event manager's done flags as a group and a slot. The club's story is
// a chain through them: the proposal (group 9, slot 0) opens the founding (slot 50), the founding
// opens the crown names (slot 51), and those open the partner review.
constexpr int32_t kOpeningGroup = 1, kOwnerVisitGroup = 9;
constexpr int32_t kClubFoundingSlot = 50, kClubCrownNamesSlot = 51, kClubProposalSlot = 0;
// Each is the base of a run of slots, one per rival player, indexed by the rival's offset from
// kFirstRivalPlayer. The bases are nine apart, so the two runs stay separate only while there are
// at most nine rivals.
constexpr int32_t kRivalRunsSlot = 53, kRivalGradedWinSlot = 62;
// A proposed organisation of this value or above means that none has proposed.
constexpr uint32_t kNoOrganization = 6;
constexpr uint32_t kPartnerFame = 500, kManagerChangeFame = 10001;
constexpr uint32_t kPartnerRelation = 50, kKeptPartnerRelation = 10;
constexpr uint32_t kManagerCandidates = 5, kWellKnownManager = 50, kNewManagerFriendship = 50;
constexpr uint32_t kRivalFriendship = 10, kClubFriendship = 100;
constexpr uint32_t kClubFoundingFee = 10000;
constexpr uint32_t kClubFoundedMilestone = 12;
constexpr uint32_t kChronologyEvent = 0;
constexpr int32_t kNoCancelRow = 0, kCancelRow = 1;
constexpr uint32_t kPrefHigh = 2;

// A popup of the texts in the middle of the screen: the index chosen, -1 for its cancel row.
int32_t Popup(const char* const* items, int32_t count, int32_t cancelRow)
{
    return RunListPopup(-1, -1, count, items, nullptr, cancelRow, 0, g_MainWindowHandle, 0, 10, 0);
}

// Names for a popup, each copied as it is asked for: the getters answer from a ring of buffers.
template <size_t N>
struct PopupNames {
    // The items point into this same object, so it must outlive the popup and must not be copied:
    // a copy's items would still point at the first object's buffers. A name longer than 39 bytes
    // is cut.
    char copies[N][40];
    const char* items[N];
    template <typename Id>
    PopupNames(const Id* ids, uint32_t count, const char* (*name)(uint32_t))
    {
        // Ids past N are ignored and items past count stay unset, so the popup must be given the
        // same count as the constructor.
        for (uint32_t i = 0; i < count && i < N; ++i) {
            std::strncpy(copies[i], name(ids[i]), sizeof copies[i] - 1);
            // strncpy writes no terminator when the name fills the room it is given.
            copies[i][sizeof copies[i] - 1] = 0;
            items[i] = copies[i];
        }
    }
};

// A popup without a cancel row, shown until something is chosen.
int32_t PopupUntilChosen(const char* const* items, int32_t count)
{
    // An index outside the list, such as -1, just opens the popup again. With a count of zero no
    // index could ever pass and the loop would not end, so callers must offer at least one item.
    for (;;) {
        const int32_t chosen = Popup(items, count, kNoCancelRow);
        if (chosen >= 0 && chosen < count) return chosen;
    }
}

// Owner 57 becomes organisation k's club: its representative's names, the club's reading, face,
// flag and buying preferences.
void TakeOrganization(uint32_t k)
{
    // Both the crown names event and the partner review end here. The company name, its reading
    // and the crown names are not set here, so what the player typed for the club is not replaced
    // by the new partner's data.
    SetClubOrganization(k);
    SetOwnerFamilyName(kPlayerClubOwner, GetOrganizationFamilyName(k));
    SetOwnerGivenName(kPlayerClubOwner, GetOrganizationGivenName(k));
    SetOwnerReadingField(kPlayerClubOwner, GetOrganizationReadingField(k));
    SetOwnerFaceId(kPlayerClubOwner, GetOrganizationFaceId(k));
    SetOwnerFemale(kPlayerClubOwner, IsOrganizationFemale(k));
    CopyOrganizationPrefToClub(k);
}

// The present partner is counted too if its relation is high enough. With relations of 60, 50 and
// 20 and a threshold of 50 the answer is 2.
uint32_t CountOrganizationsWithRelation(uint32_t relation)
{
    uint32_t n = 0;
    for (uint32_t k = 0; k < kOrganizationCount; ++k)
        if (GetOrganizationRelation(k) >= relation) ++n;
    return n;
}

// A friendship of zero in an occupied slot is the mark of a rival not yet introduced. The
// introduction raises it for everyone it lists, which is what keeps it from coming round again.
bool IsNewRival(uint32_t owner) { return !IsOwnerSlotFree(owner) && GetOwnerFriendship(owner) == 0; }

}  // namespace

// ---- The advisor's review (slot 3) ------------------------------------------------------------------------

int32_t AdvisorReviewCondition() { return IsToday(PlayerDate{1, 1}) && GetGameYearCounter() % 10 == 9; }

// The condition lets this run when the year counter ends in 9, so at 9, 19 and 29. A yes keeps the
// advisor and ends the talk; a no leads to the choice page.
int32_t AdvisorReviewBody()
{
    if (IsAutoAdvanceActive()) return 0;
    EventTalk talk(kTalkMusicBright);
    if (talk.Ask(AdvisorSpeaker(), msg::kSecretaryStayAsk)) {
        talk.Say(msg::kSecretaryKeptThanks);
        return 0;
    }
    talk.Say(msg::kSecretaryChooseAnother);
    // The talk has to give up the screen first, since the page brings its own.
    talk.Close();
    // The page talks each choice over itself and ends on a yes.
    ThreeChoiceWindow page;
    page.Show();
    // A negative result does not count as an end, so the modal loop is entered again until it
    // returns zero or more.
    while (ModalLoop::Run(g_MainWindowHandle) < 0) {
    }
    page.Close();
    return 0;
}

// ---- The partner review (slot 4) ----------------------------------------------------------------------------

int32_t ClubPartnerChangeCondition()
{
    // The crown names event must be done because it is what gives the club its first partner. The
    // counter test passes at 4, 9, 14 and so on. Two organisations at the threshold ensure at
    // least one besides the present partner, even when the partner is one of them.
    return IsToday(PlayerDate{4, 1}) && g_EventManager.IsEventDone(kOpeningGroup, kClubCrownNamesSlot) &&
           GetGameYearCounter() % 5 == 4 && GetOwnerFame(kPlayerClubOwner) >= kPartnerFame &&
           CountOrganizationsWithRelation(kPartnerRelation) >= 2;
}

// Fills out in ascending order and returns how many were written. The array needs room for
// kOrganizationCount entries.
static uint32_t ListOtherPartners(uint32_t partner, uint32_t* out)
{
    uint32_t n = 0;
    for (uint32_t k = 0; k < kOrganizationCount; ++k)
        if (k != partner && GetOrganizationRelation(k) >= kPartnerRelation) out[n++] = k;
    return n;
}

int32_t ClubPartnerChangeBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t partner = GetClubOrganization();
    uint32_t others[kOrganizationCount];
    // Taken once at the start, so the decision whether to offer a change and the later popup work
    // from the same list.
    const uint32_t otherCount = ListOtherPartners(partner, others);
    g_MessageEngine.SetOrganizationSubject(partner, 0);
    EventTalk::Jingle();
    EventTalk talk(kTalkMusicBright);
    talk.Say(OrganizationSpeaker(partner), msg::kPartnerReviewGreeting);
    // The second question is only put after a yes to the first, and a no to either one leaves keep
    // false.
    bool keep = talk.Ask(OrganizationSpeaker(partner), msg::kPartnerReviewContinueAsk) &&
                talk.Ask(OrganizationSpeaker(partner), msg::kPartnerReviewTermsAsk);
    // With no other organisation to turn to, the partner stays without the question.
    if (!keep && otherCount > 0) {
        if (!talk.Ask(AdvisorSpeaker(), msg::kPartnerReviewChangeAsk)) {
            talk.Say(msg::kPartnerReviewKeep);
            keep = true;
        }
    } else {
        // Reached both when the player agreed to go on and when there is nobody else to choose.
        keep = true;
    }
    if (keep) {
        talk.Say(OrganizationSpeaker(partner), msg::kPartnerReviewThanks);
        talk.Say(msg::kPartnerReviewOnward);
        talk.Close();
        // Only a renewed partnership earns this; a change of partner leaves the old partner's
        // relation as it was.
        AddOrganizationRelation(partner, kKeptPartnerRelation);
        EventTalk::ClosingJingle();
        return 0;
    }
    talk.Say(OrganizationSpeaker(partner), msg::kPartnerReviewRegret);
    EventTalk::ClosingJingle();
    talk.Say(AdvisorSpeaker(), msg::kPartnerReviewChoose);
    const PopupNames<kOrganizationCount> names(others, otherCount, GetOrganizationPersonName);
    uint32_t chosen;
    // A no to the confirmation brings the list back. There is no way out without a partner, as the
    // player has already agreed to the change. The subject is set before the question so that it
    // concerns the organisation just picked.
    for (;;) {
        // The popup answers with a row, which others turns back into an organisation number. The
        // list cannot be empty here, because the change is only offered when otherCount is above
        // zero.
        chosen = others[PopupUntilChosen(names.items, int32_t(otherCount))];
        g_MessageEngine.SetOrganizationSubject(chosen, 0);
        if (talk.Ask(AdvisorSpeaker(), msg::kPartnerReviewChoiceAsk)) break;
    }
    talk.Say(msg::kPartnerReviewAgreed);
    EventTalk::Fanfare();
    talk.Say(OrganizationSpeaker(chosen), msg::kPartnerReviewNewPartner);
    EventTalk::Climax();
    talk.Say(AdvisorSpeaker(), msg::kPartnerReviewNewStart);
    talk.Close();
    // The club record is rewritten only after the last line has been spoken and the talk closed.
    TakeOrganization(chosen);
    return 0;
}

// ---- The farm manager's change (slot 5) ------------------------------------------------------------------

int32_t FarmManagerChangeCondition()
{
    // The counter test passes at 5, 15, 25 and so on, half a decade away from the advisor's
    // review, which passes at 9, 19 and 29.
    return IsToday(PlayerDate{3, 1}) && GetGameYearCounter() % 10 == 5 && GetOwnerFame(kPlayerOwner) >= kManagerChangeFame;
}

// Runs in three stages: the player may refuse the talk, may persuade the manager to stay, or
// settles on a successor. The farm and the standings are only changed at the very end, so each
// earlier return leaves the game data untouched.
int32_t FarmManagerChangeBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t manager = GetFarmManager(kPlayerFarm);
    // A farm without a manager has nobody to hand over.
    if (manager >= kFarmManagerNone) return 0;
    const PersonId m = FarmManagerToPersonId(manager);
    EventTalk talk(kTalkMusicBright);
    if (!talk.Ask(m, msg::kManagerChangeAsk)) {
        talk.Say(msg::kManagerChangeNotNow);
        return 0;
    }
    talk.Say(msg::kManagerChangeRetire);
    talk.Say(AdvisorSpeaker(), msg::kManagerChangeAdvisorSurprised);
    talk.Say(m, msg::kManagerChangeReason);
    // The manager stays on a yes to the first question or a no to the second. The second is only
    // asked after a no to the first, so letting the manager go takes two deliberate answers.
    const bool keep = talk.Ask(AdvisorSpeaker(), msg::kManagerChangeKeepAsk) || !talk.Ask(AdvisorSpeaker(), msg::kManagerChangeSureAsk);
    if (keep) {
        talk.Say(AdvisorSpeaker(), msg::kManagerChangeNeeded);
        talk.Say(m, msg::kManagerChangeMoved);
        talk.Say(AdvisorSpeaker(), msg::kManagerChangePlease);
        talk.Say(m, msg::kManagerChangeStays);
        return 0;
    }
    talk.Say(m, msg::kManagerChangeFarewell);
    talk.Say(AdvisorSpeaker(), msg::kManagerChangeThanks);
    talk.Say(m, msg::kManagerChangeSuccessor);
    // Strangers are the candidates other than the present manager whose standing with the player
    // is zero.
    uint32_t strangers[kManagerCandidates], strangerCount = 0;
    for (uint32_t j = 0; j < kManagerCandidates; ++j)
        if (j != manager && GetFarmManagerStanding(j) == 0) strangers[strangerCount++] = j;
    uint32_t successor = kFarmManagerNone;
    // When the manager is one of the five candidates, four strangers means that everyone else is
    // unknown, so no list is shown and one of the four is drawn at random.
    if (strangerCount == kManagerCandidates - 1) {
        // Nobody known to the player: the manager's word decides.
        successor = strangers[RandomBelow(kManagerCandidates - 1)];
        g_MessageEngine.SetFarmManagerSubject(successor, 0);
        talk.Say(m, msg::kManagerChangeStrangerNamed);
    } else {
        // Stays at none when there are no strangers, so that the test below then adds nobody on
        // its account.
        uint32_t proposed = kFarmManagerNone;
        if (strangerCount > 0) {
            proposed = strangers[RandomBelow(strangerCount)];
            g_MessageEngine.SetFarmManagerSubject(proposed, 0);
            talk.Say(m, msg::kManagerChangeProposal);
        }
        talk.Say(AdvisorSpeaker(), msg::kManagerChangeChoose);
        // The list holds everyone known plus the one stranger proposed. With manager 2 and
        // standings of 0, 30, 0 and 0 for managers 0, 1, 3 and 4, the strangers are 0, 3 and 4; if
        // 3 is drawn, the player chooses between 1 and 3. The list is never empty: either a
        // stranger was proposed, or every other candidate is known.
        uint32_t offered[kManagerCandidates], offeredCount = 0;
        for (uint32_t k = 0; k < kManagerCandidates; ++k)
            if (k != manager && (GetFarmManagerStanding(k) != 0 || k == proposed)) offered[offeredCount++] = k;
        const PopupNames<kManagerCandidates> names(offered, offeredCount, GetFarmManagerName);
        for (;;) {
            successor = offered[PopupUntilChosen(names.items, int32_t(offeredCount))];
            g_MessageEngine.SetFarmManagerSubject(successor, 0);
            if (talk.Ask(AdvisorSpeaker(), msg::kManagerChangeChoiceAsk)) break;
        }
        talk.Say(msg::kManagerChangeAgreed);
    }
    const PersonId a = FarmManagerToPersonId(successor);
    // The standing must be read before the next step raises it by 50, since that alone would bring
    // a stranger from 0 up to the old friend's threshold.
    talk.Say(a, GetFarmManagerStanding(successor) < kWellKnownManager ? msg::kManagerChangeNewcomer : msg::kManagerChangeOldFriend);
    talk.Say(m, msg::kManagerChangeEntrust);
    AddFarmManagerStanding(successor, kNewManagerFriendship);
    // The retiring manager speaks up to this point through the person id taken at the start, so
    // the farm's record can change last.
    SetFarmManager(kPlayerFarm, successor);
    return 0;
}

// ---- The new rival players (slot 6) -----------------------------------------------------------------------

int32_t RivalPlayersIntroductionCondition()
{
    for (uint32_t i = 0; i < kRivalPlayers; ++i)
        if (IsNewRival(kFirstRivalPlayer + i)) return 1;
    return 0;
}

// An owner with at least one high preference among foal sales, training sales, nicks, rare lines
// and overseas racing names a high one at random. Otherwise the total of its buying levels picks
// the message.
MessageId RivalProfileMessage(uint32_t owner)
{
    const uint32_t e = GetOwnerPrefFoalSale(owner), t = GetOwnerPrefTrainingSale(owner), n = GetOwnerPrefNick(owner),
                   r = GetOwnerPrefRareLine(owner), v = GetOwnerPrefOverseasRacing(owner),
                   b = GetOwnerPrefBroodmareSale(owner), y = GetOwnerPrefTwoYearOldDeals(owner),
                   w = GetOwnerPrefWeanlingDeals(owner);
    if (e != kPrefHigh && t != kPrefHigh && n != kPrefHigh && r != kPrefHigh && v != kPrefHigh) {
        // Levels of 1 in all four give 4, which is balanced. With y and w at 2, t at 1 and e at 0
        // the total is 5, and then b decides: at 1 the sales sum t + b + e is 2 and the rival buys
        // at sales, at 0 it is 1 and the rival buys privately.
        const uint32_t s = y + w + t + e;
        if (s <= 2) return msg::kRivalBreedsAtHome;
        if (s <= 4) return msg::kRivalBalanced;
        return t + b + e > 1 ? msg::kRivalBuysAtSales : msg::kRivalBuysPrivately;
    }
    const struct {
        uint32_t level;
        MessageId id;
    } highs[] = {{e, msg::kRivalLikesFoalSale},  {t, msg::kRivalLikesTrainingSale}, {n, msg::kRivalLikesNicks},
                 {r, msg::kRivalLikesRareLines}, {v, msg::kRivalLikesOverseas},     {b, msg::kRivalLikesMareSale}};
    MessageId said[std::size(highs)];
    uint16_t count = 0;
    for (const auto& h : highs)
        if (h.level == kPrefHigh) said[count++] = h.id;
    // At least one of the five tested levels is high here, so count is never zero and the draw has
    // something to choose from.
    return said[RandomBelow(count)];
}

namespace {

void ShowRivalProfile(EventTalk& talk, uint32_t owner)
{
    g_MessageEngine.SetOwnerSubject(owner, 0);
    talk.Say(OwnerSpeaker(owner), msg::kRivalGreeting);
    talk.Say(RivalProfileMessage(owner));
    talk.Say(msg::kRivalClosing);
}

}  // namespace

// The list of new rivals is taken before any friendship changes, because raising friendship
// removes a rival from the IsNewRival test.
int32_t RivalPlayersIntroductionBody()
{
    uint32_t rivals[kRivalPlayers], count = 0;
    for (uint32_t i = 0; i < kRivalPlayers; ++i)
        if (IsNewRival(kFirstRivalPlayer + i)) rivals[count++] = kFirstRivalPlayer + i;
    if (IsAutoAdvanceActive()) {
        // Their notices wait for the player who has met them.
        for (uint32_t k = 0; k < count; ++k) {
            // The offset selects the rival's own slot in both runs: the third rival, offset 2,
            // clears slots 55 and 64.
            const int32_t i = int32_t(rivals[k] - kFirstRivalPlayer);
            g_EventManager.SetEventDone(kOpeningGroup, kRivalRunsSlot + i, 0);
            g_EventManager.SetEventDone(kOpeningGroup, kRivalGradedWinSlot + i, 0);
        }
        return 0;
    }
    if (count == 0) return 0;
    EventTalk talk;
    if (count == 1) {
        EventTalk::Jingle();
        EventTalk::Music(kTalkMusicCalm);
        talk.Say(AdvisorSpeaker(), msg::kRivalOneArrived);
        ShowRivalProfile(talk, rivals[0]);
        talk.Say(AdvisorSpeaker(), msg::kRivalOneEnd);
    } else {
        talk.Say(AdvisorSpeaker(), msg::kRivalsArrived);
        EventTalk::Jingle();
        EventTalk::Music(kTalkMusicCalm);
        talk.Say(msg::kRivalsWhoTheyAre);
        talk.Say(msg::kRivalsChooseAsk);
        // The rows follow the order of rivals, so a chosen row indexes both rivals and seen.
        const PopupNames<kRivalPlayers> names(rivals, count, GetOwnerFullName);
        bool seen[kRivalPlayers] = {};
        uint32_t seenCount = 0;
        // Choosing a name shows that profile and returns to the list. The cancel row leaves at
        // once when all have been seen; otherwise it asks first, and a no goes back to the list.
        for (;;) {
            const int32_t chosen = Popup(names.items, int32_t(count), kCancelRow);
            if (chosen >= 0 && chosen < int32_t(count)) {
                ShowRivalProfile(talk, rivals[chosen]);
                // A rival may be looked at again, but counts only once, so seenCount equals count
                // exactly when every profile has been shown.
                if (!seen[chosen]) seen[chosen] = true, ++seenCount;
                talk.Say(AdvisorSpeaker(), msg::kRivalsMoreAsk);
                continue;
            }
            if (seenCount == count) {
                talk.Say(AdvisorSpeaker(), msg::kRivalsAllSeen);
                break;
            }
            if (seenCount > 0) {
                if (talk.Ask(AdvisorSpeaker(), msg::kRivalsRestLaterAsk)) {
                    talk.Say(msg::kRivalsRestLater);
                    break;
                }
            } else if (talk.Ask(AdvisorSpeaker(), msg::kRivalsNoneAsk)) {
                talk.Say(msg::kRivalsNone);
                break;
            }
        }
    }
    talk.Close();
    // Everyone listed is raised, including rivals whose profile the player skipped. Otherwise the
    // skipped ones would still be new and the event would return.
    for (uint32_t k = 0; k < count; ++k) AddOwnerFriendship(rivals[k], kRivalFriendship);
    return 0;
}

// ---- The club's founding (slot 50) ---------------------------------------------------------------------------

int32_t ClubFoundingCondition()
{
    if (GetProposedClubOrganization() >= kNoOrganization) return 0;
    // Without a proposal that has been made there is nobody to found the club with, so the date is
    // not even looked at.
    if (!g_EventManager.IsEventDone(kOwnerVisitGroup, kClubProposalSlot)) return 0;
    const uint32_t month = GetCurrentMonth();
    return (month >= 1 && month <= 6) || IsToday(PlayerDate{1, 4}) || IsToday(PlayerDate{8, 1});
}

// Returns 1 only when the club has been founded and paid for, and 0 when auto advance skips it.
// The name and reading are stored along the way, the fee is taken last.
int32_t ClubFoundingBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t organization = GetProposedClubOrganization();
    // The buffers include the terminator, so a name has at most 16 bytes and a reading at most 32.
    char company[kClubNameSize] = {};
    char reading[kClubReadingSize] = {};
    g_MessageEngine.SetOrganizationSubject(organization, 0);
    EventTalk::Jingle();
    EventTalk talk(kTalkMusicBright);
    const PersonId advisor = AdvisorSpeaker(), a = OrganizationSpeaker(organization);
    talk.Say(advisor, msg::kClubFoundingVisitor);
    talk.Say(a, msg::kClubFoundingPurpose);
    talk.Say(advisor, msg::kClubFoundingHowAsk);
    talk.Say(a, msg::kClubFoundingMembers);
    talk.Say(advisor, msg::kClubFoundingFarmHorses);
    talk.Say(a, msg::kClubFoundingPlayerChooses);
    talk.Say(a, msg::kClubFoundingOrganizationRuns);
    talk.Say(advisor, msg::kClubFoundingPrizeAsk);
    talk.Say(a, msg::kClubFoundingPrize);
    talk.Say(advisor, msg::kClubFoundingCostAsk);
    talk.Say(a, msg::kClubFoundingCost);
    talk.Say(advisor, msg::kClubFoundingNameFirst);
    // The name is asked until the player confirms one; an empty one cannot be registered.
    for (;;) {
        // Cleared on every pass, so a name the player has just refused does not remain in the
        // buffer.
        std::memset(company, 0, sizeof company);
        RunFullWidthNameDialog(company, int32_t(sizeof company), advisor, 0, 1);
        // An empty name skips the confirmation and goes straight to being asked again.
        if (company[0]) {
            char question[512];
            FormatToBuffer(question, GetMessageText(msg::kClubNameConfirm), company);
            if (g_MessageWindow.Ask(question, kYesNoStyle, 1)) break;
        }
        talk.Say(advisor, msg::kClubNameAgain);
    }
    SetOwnerCompanyName(kPlayerClubOwner, company);
    talk.Say(advisor, msg::kClubReadingAsk);
    RunKatakanaNameDialog(reading, int32_t(sizeof reading), 0, advisor);
    // Unlike the name, the reading is neither confirmed nor asked again; it is stored just as the
    // dialog leaves it.
    SetOwnerReading(kPlayerClubOwner, reading);
    talk.Say(advisor, msg::kClubFoundingReady);
    talk.Say(a, msg::kClubFoundingGoodName);
    talk.Say(msg::kClubFoundingRecruiting);
    talk.Say(msg::kClubFoundingByDecember);
    talk.Say(advisor, msg::kClubFoundingStarts);
    EventTalk::ClosingJingle();
    talk.Say(advisor, msg::kClubFoundingPaid);
    talk.Close();
    SubMoney(kClubFoundingFee);
    return 1;
}

// ---- The club's crown names, colours and partner (slot 51) -----------------------------------------------

int32_t ClubCrownNamesCondition()
{
    // The proposed organisation is tested again because the body takes it as the club's partner.
    return GetProposedClubOrganization() < kNoOrganization && IsToday(PlayerDate{12, 2}) &&
           g_EventManager.IsEventDone(kOpeningGroup, kClubFoundingSlot);
}

// The outer loop returns to the choice of how many names only when the player picks none and then
// takes it back. Once one or two is chosen, the inner loops repeat until the entries are
// confirmed.
ClubCrownNames AskClubCrownNames(PersonId advisor)
{
    ClubCrownNames c;
    for (;;) {
        const int32_t count = ChooseCrownNameCount();
        if (count == 0) {
            // The count is set only just before a return, so the result handed back here still
            // says zero names.
            if (g_MessageWindow.Ask(GetMessageText(msg::kCrownNoneAsk), kYesNoStyle, 1)) return c;
            continue;
        }
        if (count == 1) {
            // The retry flag only changes the wording: the first pass asks, later passes ask
            // again.
            for (int retry = 0;; retry = 1) {
                g_MessageWindow.Say(GetMessageText(retry ? msg::kCrownOneAgain : msg::kCrownOneAsk), 1, 1);
                std::memset(c.names[0], 0, sizeof c.names[0]);
                InputCrownName(c.names[0], advisor);
                g_MessageWindow.Say(GetMessageText(msg::kCrownPositionAsk), 1, 1);
                c.positions[0] = ChooseCrownPosition();
                if (ConfirmSingleCrownName(c.names[0], c.positions[0])) break;
            }
            c.count = 1;
            return c;
        }
        // The order of the rows is the meaning of the rule: row 0 is no rule, so names fall at
        // random, and row 1 goes by the horse's sex.
        static const char* const kRules[2] = {"なし", "牡牝"};
        for (int retry = 0;; retry = 1) {
            g_MessageWindow.Say(GetMessageText(retry ? msg::kCrownRuleAgain : msg::kCrownTwoIntro), 1, 1);
            c.rule = uint32_t(ChooseListItem(kRules, 2));
            if (g_MessageWindow.Ask(GetMessageText(c.rule ? msg::kCrownRuleSexAsk : msg::kCrownRuleRandomAsk), kYesNoStyle, 1)) break;
        }
        for (uint32_t k = 0; k < 2; ++k) {
            for (;;) {
                // Number 0 tells the message which of the two names is being asked for, and number
                // 1 which rule applies.
                g_MessageEngine.SetNumber(k, 0);
                g_MessageEngine.SetNumber(c.rule, 1);
                g_MessageWindow.Say(GetMessageText(msg::kCrownTwoEntryAsk), 1, 1);
                std::memset(c.names[k], 0, sizeof c.names[k]);
                InputCrownName(c.names[k], advisor);
                g_MessageEngine.SetNumber(k, 0);
                g_MessageWindow.Say(GetMessageText(msg::kCrownTwoPositionAsk), 1, 1);
                c.positions[k] = ChooseCrownPosition();
                if (!ConfirmCrownNameEntry(c.names[k], c.positions[k], int32_t(k))) {
                    // A refused entry starts this name over from the text; the first name, if
                    // already confirmed, is kept.
                    c.positions[k] = 0;
                    continue;
                }
                // The same name in the same place could not tell the two apart.
                if (k == 1 && !IsTextDifferent(c.names[0], c.names[1]) && c.positions[0] == c.positions[1]) {
                    g_MessageWindow.Say(GetMessageText(msg::kCrownSameTwice), 1, 1);
                    // Only the second entry is asked again. Equal texts at positions 0 and 0 are
                    // turned down, while equal texts at 0 and 1 are accepted.
                    c.positions[1] = 0;
                    std::memset(c.names[1], 0, sizeof c.names[1]);
                    continue;
                }
                break;
            }
        }
        c.count = 2;
        return c;
    }
}

// Everything is cleared first, so going from two names to one or none leaves no old entry behind.
void StoreClubCrownNames(const ClubCrownNames& c)
{
    ClearClubCrownNames();
    // A rule only has meaning between two names, so any other count stores 0.
    SetOwnerCrownNameRule(kPlayerClubOwner, c.count == 2 ? c.rule : 0);
    for (uint32_t k = 0; k < 2; ++k) {
        if (k < c.count) {
            // The stored position is the menu choice plus one, which frees 0 to mean no name:
            // before becomes 1, after 2 and either 3.
            SetOwnerCrownNamePosition(kPlayerClubOwner, k, uint32_t(c.positions[k]) + 1);
            SetOwnerCrownName(kPlayerClubOwner, k, AddUserName(c.names[k]));
        } else {
            SetOwnerCrownNamePosition(kPlayerClubOwner, k, 0);
        }
    }
}

// Returns 1 once the club is complete, 0 when auto advance skips it. The crown names and colours
// are settled first, and the partner's data is written to the club at the end.
int32_t ClubCrownNamesBody()
{
    if (IsAutoAdvanceActive()) return 0;
    const uint32_t organization = GetProposedClubOrganization();
    ClearClubCrownNames();
    g_MessageEngine.SetOrganizationSubject(organization, 0);
    EventTalk::Fanfare();
    EventTalk talk(kTalkMusicBright);
    const PersonId advisor = AdvisorSpeaker(), a = OrganizationSpeaker(organization);
    talk.Say(a, msg::kClubCrownMembers);
    talk.Say(msg::kClubCrownFirstRaces);
    talk.Say(msg::kClubCrownBefore);
    // No answer is read here. The reply comes from the number of names chosen in
    // AskClubCrownNames, where zero means no.
    talk.SayText(advisor, "クラブの馬に冠名を使用しますか？");
    StoreClubCrownNames(AskClubCrownNames(advisor));
    talk.Say(advisor, msg::kClubCrownSilks);
    // The talk is closed to make way for the colours editor and speaks again afterwards, so it
    // needs a second close below.
    talk.Close();
    RunSilksEditor(kPlayerClubOwner, 0);
    talk.Say(a, msg::kClubCrownReady);
    talk.Say(msg::kClubCrownOnward);
    talk.Close();
    EventTalk::Climax();
    TakeOrganization(organization);
    AddOwnerFriendship(kPlayerClubOwner, kClubFriendship);
    char entry[512];
    // The entry uses the company name that the founding event stored on the club's owner record.
    FormatToBuffer(entry, GetMessageText(msg::kChronicleClubFounded), GetOwnerCompanyName(kPlayerClubOwner));
    AddChronologyEntry(entry, kChronologyEvent);
    SetChronologyMilestoneDone(kClubFoundedMilestone);
    return 1;
}
