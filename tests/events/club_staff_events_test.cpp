// Who works with the player: the club's partner reviewed along each path of answers, the farm's
// manager handing over to a stranger or to one of a list, the club's crown names, the new rivals'
// introductions and profiles, the club founded and given its partner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "database/chronology.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/horse_names.h"
#include "database/organizations.h"
#include "database/owner_prefs.h"
#include "database/owners.h"
#include "events/club_staff_events.h"
#include "events/event_manager.h"
#include "events/event_tables.h"
#include "events/event_talk.h"
#include "events/main_events_fixture.h"
#include "events/new_game.h"
#include "framework/application.h"
#include "platform/headless/headless.h"
#include "support/answering.h"
#include "ui/three_choice_window.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"

using namespace main_events;

namespace {

using ClubStaffEvents = NewGame;

using Said = std::vector<uint32_t>;

// Typed as the keyboard gives it (UTF-8); the game's texts the test compares are Shift-JIS.
std::string Typed(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The relations of the six organisations with the player.
void SetRelations(std::vector<uint32_t> relations)
{
    // Entry k is the relation of organisation k. The loop reads six entries with no size check, so
    // a caller must pass at least six.
    for (uint32_t k = 0; k < 6; ++k) SetOrganizationRelation(k, relations[k]);
}

// Each case scripts the answers in the order the review asks for them and compares the whole list
// of spoken messages, so a question added, dropped or moved shows up at once. The message lists
// also document the branches: a no to staying or to the terms leads to the change question, and
// only a yes there opens the choice of another organisation.
TEST_F(ClubStaffEvents, ThePartnerReviewAlongItsFourPaths)
{
    struct Case {
        const char* what;
        std::vector<ScriptedAnswer> answers;
        uint32_t partner;
        Said said;
    } cases[] = {
        {"yes and yes keep the partner",
         {ScriptedAnswer::Yes(), ScriptedAnswer::Yes()},
         0,
         {msg::kPartnerReviewGreeting, msg::kPartnerReviewContinueAsk, msg::kPartnerReviewTermsAsk,
          msg::kPartnerReviewThanks, msg::kPartnerReviewOnward}},
        {"yes, no, and the advisor's no keep it",
         {ScriptedAnswer::Yes(), ScriptedAnswer::No(), ScriptedAnswer::No()},
         0,
         {msg::kPartnerReviewGreeting, msg::kPartnerReviewContinueAsk, msg::kPartnerReviewTermsAsk,
          msg::kPartnerReviewChangeAsk, msg::kPartnerReviewKeep, msg::kPartnerReviewThanks, msg::kPartnerReviewOnward}},
        {"no, the advisor's no keep it",
         {ScriptedAnswer::No(), ScriptedAnswer::No()},
         0,
         {msg::kPartnerReviewGreeting, msg::kPartnerReviewContinueAsk, msg::kPartnerReviewChangeAsk,
          msg::kPartnerReviewKeep, msg::kPartnerReviewThanks, msg::kPartnerReviewOnward}},
        {"a change: the first choice refused, the second taken",
         {ScriptedAnswer::No(), ScriptedAnswer::Yes(), ScriptedAnswer::Popup(0), ScriptedAnswer::No(),
          ScriptedAnswer::Popup(1), ScriptedAnswer::Yes()},
         4,
         {msg::kPartnerReviewGreeting, msg::kPartnerReviewContinueAsk, msg::kPartnerReviewChangeAsk,
          msg::kPartnerReviewRegret, msg::kPartnerReviewChoose, msg::kPartnerReviewChoiceAsk,
          msg::kPartnerReviewChoiceAsk, msg::kPartnerReviewAgreed, msg::kPartnerReviewNewPartner,
          msg::kPartnerReviewNewStart}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The partner and relations are set anew for every case because a review changes them: a
        // kept partner's relation rises, and the last case ends with another partner altogether.
        SetClubOrganization(0);
        // Partner 0 stands at 60, and of the others only organisations 2 and 4 are well above 10.
        // That is why row 1 of the choice gives partner 4 in the last case: the organisations at
        // 10 take up no rows.
        SetRelations({60, 10, 70, 10, 55, 10});
        DialogueRecorder r(DialogueRecorder::Mode::Queue);
        r.queue.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(ClubPartnerChangeBody(), 0);
        EXPECT_EQ(SpokenMessages(r), c.said);
        EXPECT_TRUE(r.Failures().empty());
        EXPECT_EQ(GetClubOrganization(), c.partner);
        if (c.partner == 0) {
            // Keeping the partner is worth ten points: organisation 0 was set to 60 above and must
            // read 70 on all three paths that keep it.
            EXPECT_EQ(GetOrganizationRelation(0), 70u);
        } else {
            // With a new partner the player's club owner takes over that organisation's face,
            // family name and preferences. The preferences come from an owner record at 58 plus
            // the organisation's number, so for partner 4 it is owner 62. Field 20 stands here as
            // a sample of them.
            EXPECT_EQ(GetOwnerFaceId(kPlayerClubOwner), GetOrganizationFaceId(c.partner));
            EXPECT_STREQ(GetOwnerFamilyName(kPlayerClubOwner), GetOrganizationFamilyName(c.partner));
            EXPECT_EQ(GetOwnerPrefField(kPlayerClubOwner, 20), GetOwnerPrefField(58 + c.partner, 20));
        }
    }
    // Without another organisation to turn to, the partner stays and the advisor is not asked.
    SetClubOrganization(2);
    // Only the partner itself, organisation 2, has a high relation now. The no therefore goes
    // straight to the thanks, where the same answer in the cases above led to the change question.
    SetRelations({10, 10, 70, 10, 10, 10});
    DialogueRecorder r(DialogueRecorder::Mode::Queue);
    r.queue = {ScriptedAnswer::No()};
    ClubPartnerChangeBody();
    EXPECT_EQ(SpokenMessages(r), (Said{msg::kPartnerReviewGreeting, msg::kPartnerReviewContinueAsk,
                                       msg::kPartnerReviewThanks, msg::kPartnerReviewOnward}));
    EXPECT_EQ(GetClubOrganization(), 2u);
}

// The first check meets every requirement, and the later ones each disturb the setup. The event
// flag, fame, relations and date must be in place before the condition is asked, since it takes no
// arguments and reads them from the game state.
TEST_F(ClubStaffEvents, ThePartnerReviewComesInAprilOfEveryFifthYearOfAFamousClub)
{
    g_EventManager.SetEventDone(1, 51, 1);
    SetOwnerFame(kPlayerClubOwner, 500);
    SetRelations({50, 50, 0, 0, 0, 0});
    SetDate({4, 1});
    SetGameYearCounter(4);
    EXPECT_EQ(ClubPartnerChangeCondition(), 1);
    SetGameYearCounter(5);
    EXPECT_EQ(ClubPartnerChangeCondition(), 0);
    // Year 9 is five after year 4, so it fits the five-year step again. What should hold the event
    // back here is organisation 1, whose relation of 49 is one below the 50 that passed in year 4.
    SetGameYearCounter(9);
    SetOrganizationRelation(1, 49);
    EXPECT_EQ(ClubPartnerChangeCondition(), 0);
}

// Both passes share the same nine opening messages and differ only in how the successor is found.
// The test compares that opening first, then the remaining messages, so a failure tells whether
// the farewell or the handover went wrong.
TEST_F(ClubStaffEvents, TheManagerHandsOverToAStrangerOrToOneOfAList)
{
    const uint32_t m = 2;
    for (bool known : {false, true}) {
        SCOPED_TRACE(known ? "one known: a list" : "four strangers: no list");
        SetFarmManager(kPlayerFarm, m);
        // Clearing all five standings matters for the second pass: the first one leaves its
        // successor at 50, which would otherwise carry over and make the list depend on who was
        // drawn before.
        for (uint32_t j = 0; j < 5; ++j) SetFarmManagerStanding(j, 0);
        if (known) SetFarmManagerStanding(4, 60);
        DialogueRecorder r(DialogueRecorder::Mode::Queue);
        // These answer the three questions of the opening: yes to hearing the manager out, no to
        // keeping him, yes to being sure. A yes at the second question ends the event instead, as
        // the check after the loop shows.
        r.queue = {ScriptedAnswer::Yes(), ScriptedAnswer::No(), ScriptedAnswer::Yes()};
        // The list: the known manager (4) and the one proposed; the known one chosen.
        if (known) r.queue.insert(r.queue.end(), {ScriptedAnswer::Popup(1), ScriptedAnswer::Yes()});
        EXPECT_EQ(FarmManagerChangeBody(), 0);
        EXPECT_TRUE(r.Failures().empty());
        const uint32_t successor = GetFarmManager(kPlayerFarm);
        EXPECT_NE(successor, m);
        EXPECT_LT(successor, 5u);
        const Said said = SpokenMessages(r);
        const Said opening = {msg::kManagerChangeAsk, msg::kManagerChangeRetire, msg::kManagerChangeAdvisorSurprised,
                              msg::kManagerChangeReason, msg::kManagerChangeKeepAsk, msg::kManagerChangeSureAsk,
                              msg::kManagerChangeFarewell, msg::kManagerChangeThanks, msg::kManagerChangeSuccessor};
        // This must be an ASSERT: the lines below step nine messages into the list, and with fewer
        // spoken the iterators would run past its end.
        ASSERT_GE(said.size(), opening.size());
        EXPECT_EQ(Said(said.begin(), said.begin() + long(opening.size())), opening);
        const Said rest(said.begin() + long(opening.size()), said.end());
        if (known) {
            EXPECT_EQ(successor, 4u);
            EXPECT_EQ(rest, (Said{msg::kManagerChangeProposal, msg::kManagerChangeChoose, msg::kManagerChangeChoiceAsk,
                                  msg::kManagerChangeAgreed, msg::kManagerChangeOldFriend, msg::kManagerChangeEntrust}));
            // The successor's standing rises on taking over: the known manager goes from 60 to
            // 100, while a stranger in the other branch goes from 0 to 50.
            EXPECT_EQ(GetFarmManagerStanding(4), 100u);
        } else {
            EXPECT_EQ(rest, (Said{msg::kManagerChangeStrangerNamed, msg::kManagerChangeNewcomer, msg::kManagerChangeEntrust}));
            EXPECT_EQ(GetFarmManagerStanding(successor), 50u);
        }
    }
    // Asked to stay, the manager stays; without a manager nothing is said.
    SetFarmManager(kPlayerFarm, m);
    {
        DialogueRecorder r(DialogueRecorder::Mode::Queue);
        r.queue = {ScriptedAnswer::Yes(), ScriptedAnswer::Yes()};
        FarmManagerChangeBody();
        EXPECT_EQ(SpokenMessages(r).back(), msg::kManagerChangeStays);
        EXPECT_EQ(GetFarmManager(kPlayerFarm), m);
    }
    // No answers are queued for this run, because with no manager the body must return before it
    // says or asks anything, and must not appoint one either.
    SetFarmManager(kPlayerFarm, kFarmManagerNone);
    DialogueRecorder r(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(FarmManagerChangeBody(), 0);
    EXPECT_TRUE(r.transcript.empty());
    EXPECT_EQ(GetFarmManager(kPlayerFarm), kFarmManagerNone);
}

// The script follows the questions: how many names, for two names also the rule, a confirmation,
// then for each name its text, its place and a yes. A no after the place asks for that name and
// its place again, as the retry case shows. For a single name the rule is not asked and stays 0.
TEST_F(ClubStaffEvents, CrownNamesNoneOneTwoAndTheSameTwiceRefused)
{
    using A = ScriptedAnswer;
    struct Case {
        const char* what;
        std::vector<ScriptedAnswer> answers;
        uint32_t count, rule;
        uint32_t positions[2];
        bool refused;
    } cases[] = {
        {"none", {A::Popup(0), A::Yes()}, 0, 0, {0, 0}, false},
        {"one after a retry", {A::Popup(1), A::Name(Typed(u8"ダイヤ")), A::Popup(0), A::No(), A::Name(Typed(u8"ダイヤ")), A::Popup(1), A::Yes()},
         1, 0, {2, 0}, false},
        {"two by sex, the same name in two places",
         {A::Popup(2), A::Popup(1), A::Yes(), A::Name(Typed(u8"ダイヤ")), A::Popup(0), A::Yes(), A::Name(Typed(u8"ダイヤ")), A::Popup(1), A::Yes()},
         2, 1, {1, 2}, false},
        {"two, the same name in the same place refused once",
         {A::Popup(2), A::Popup(0), A::Yes(), A::Name(Typed(u8"ダイヤ")), A::Popup(0), A::Yes(), A::Name(Typed(u8"ダイヤ")), A::Popup(0),
          A::Yes(), A::Name(Typed(u8"ルビー")), A::Popup(0), A::Yes()},
         2, 0, {1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogueRecorder r(DialogueRecorder::Mode::Queue);
        r.queue.assign(c.answers.begin(), c.answers.end());
        // The questions come in the open window, as the event opens it.
        g_MessageWindow.Open(AdvisorSpeaker(), nullptr, g_MainWindowHandle);
        // The answers come back as a value and are stored by a separate call below, which is why
        // the next test can fill the same structure by hand without any dialogue.
        const ClubCrownNames names = AskClubCrownNames(AdvisorSpeaker());
        g_MessageWindow.Close();
        EXPECT_TRUE(r.Failures().empty());
        // The owner is not cleared between cases, so each store must also replace what the last
        // one left. From the third case to the fourth, for example, the rule goes back from 1 to 0
        // and the second place from 2 to 1.
        StoreClubCrownNames(names);
        EXPECT_EQ(CountOwnerCrownNames(kPlayerClubOwner), c.count);
        EXPECT_EQ(GetOwnerCrownNameRule(kPlayerClubOwner), c.rule);
        // Stored places count from 1, with 0 for a name not given: popup row 0 is stored as 1 and
        // row 1 as 2. In the retry case row 0 was refused and row 1 confirmed, hence 2.
        for (uint32_t k = 0; k < 2; ++k) EXPECT_EQ(GetOwnerCrownNamePosition(kPlayerClubOwner, k), c.positions[k]) << k;
        const Said said = SpokenMessages(r);
        // Only the same text in the same place is refused. The third case uses one text twice,
        // with places 1 and 2, and passes; the fourth repeats place 1, is refused after its yes,
        // and goes on with another text for the second name only.
        EXPECT_EQ(std::count(said.begin(), said.end(), msg::kCrownSameTwice), c.refused ? 1 : 0);
        if (c.count >= 1) {
            EXPECT_STREQ(GetOwnerCrownNameText(kPlayerClubOwner, 0), "ダイヤ");
        }
        if (c.refused) {
            EXPECT_STREQ(GetOwnerCrownNameText(kPlayerClubOwner, 1), "ルビー");
        }
    }
}

// With the name pool full the crown name keeps the none name id; its place is still stored.
TEST_F(ClubStaffEvents, ACrownNameThePoolCannotHoldGetsTheNoneId)
{
    // Every byte of every slot is filled, so the pool has no room left for the new name.
    std::vector<uint8_t> full(kUserNameSlots * kUserNameSlotSize, 0x41);
    LoadUserNamePoolImage(full.data());
    ClubCrownNames names;
    names.count = 1;
    std::snprintf(names.names[0], sizeof names.names[0], "%s", "ダイヤ");
    // The structure holds the popup's row, counted from 0, so this 1 is expected as 2 in the
    // owner's record below.
    names.positions[0] = 1;
    StoreClubCrownNames(names);
    EXPECT_EQ(GetOwnerCrownNamePosition(kPlayerClubOwner, 0), 2u);
    EXPECT_EQ(GetOwnerCrownName(kPlayerClubOwner, 0), uint32_t(kNoNameId));
    // The pool is global, so it is emptied again; left full, it would refuse the names of whatever
    // runs next in this process.
    ClearUserNamePool();
}

// A rival player met for the first time: its owner record in use (named) with friendship 0.
void MakeNewRival(uint32_t owner)
{
    // The family name only has to be non-empty to put the record in use. It need not be unique: 43
    // and 46 both leave 1 when divided by 3 and get the same one.
    static const char* const kFamilies[3] = {"青山", "赤城", "白石"};
    SetOwnerFamilyName(owner, kFamilies[owner % 3]);
    SetOwnerGivenName(owner, "一郎");
    SetOwnerFriendship(owner, 0);
}

// Friendship is what marks a rival as new: at 0 the condition holds, and the introduction raises
// it to 10, after which the condition is 0 again. Calling MakeNewRival on the same owners
// therefore makes them new once more for the next part.
TEST_F(ClubStaffEvents, NewRivalsAreIntroducedOnceAlonOrFromTheirList)
{
    for (uint32_t o = 40; o < 48; ++o) ASSERT_TRUE(IsOwnerSlotFree(o)) << o;
    EXPECT_EQ(RivalPlayersIntroductionCondition(), 0);
    const std::vector<uint32_t> used = {41, 43, 46};

    // One: no list, the profile between the advisor's two lines.
    MakeNewRival(used[0]);
    EXPECT_EQ(RivalPlayersIntroductionCondition(), 1);
    {
        DialogueRecorder r(DialogueRecorder::Mode::Queue);
        EXPECT_EQ(RivalPlayersIntroductionBody(), 0);
        const Said said = SpokenMessages(r);
        // The third message, said[2], is the rival's profile. It depends on the owner's
        // preferences and may be drawn at random, so only its place between greeting and closing
        // is fixed here.
        ASSERT_EQ(said.size(), 5u);
        EXPECT_EQ(said[0], msg::kRivalOneArrived);
        EXPECT_EQ(said[1], msg::kRivalGreeting);
        EXPECT_EQ(said[3], msg::kRivalClosing);
        EXPECT_EQ(said[4], msg::kRivalOneEnd);
        EXPECT_EQ(r.shownPopups, 0);
        EXPECT_TRUE(r.Failures().empty());
    }
    EXPECT_EQ(GetOwnerFriendship(used[0]), 10u);
    EXPECT_EQ(RivalPlayersIntroductionCondition(), 0);

    // Three: one seen, then cancel: asked whether the rest can wait (no, then yes).
    for (size_t i = 0; i < 3; ++i) MakeNewRival(used[i]);
    {
        DialogueRecorder r(DialogueRecorder::Mode::Queue);
        // Row 1 is viewed, then the list is cancelled. The no to leaving the rest brings the list
        // back, and the second cancel asks again, this time with a yes. That makes one greeting
        // and two questions.
        r.queue = {ScriptedAnswer::Popup(1), ScriptedAnswer::Popup(-1), ScriptedAnswer::No(), ScriptedAnswer::Popup(-1),
                   ScriptedAnswer::Yes()};
        RivalPlayersIntroductionBody();
        const Said said = SpokenMessages(r);
        EXPECT_EQ(said.front(), msg::kRivalsArrived);
        EXPECT_EQ(std::count(said.begin(), said.end(), msg::kRivalGreeting), 1);
        EXPECT_EQ(std::count(said.begin(), said.end(), msg::kRivalsRestLaterAsk), 2);
        EXPECT_EQ(said.back(), msg::kRivalsRestLater);
        EXPECT_TRUE(r.Failures().empty());
    }
    // All three reach 10 although only one profile was viewed: putting off the rest still counts
    // as having introduced them, so they do not bring the event back.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(GetOwnerFriendship(used[i]), 10u) << used[i];

    // None seen: asked whether to leave them all.
    for (size_t i = 0; i < 2; ++i) MakeNewRival(used[i]);
    {
        DialogueRecorder r(DialogueRecorder::Mode::Queue);
        r.queue = {ScriptedAnswer::Popup(-1), ScriptedAnswer::Yes()};
        RivalPlayersIntroductionBody();
        const Said said = SpokenMessages(r);
        // Cancelling before any profile was viewed takes a different question and a different
        // closing line from cancelling after one.
        EXPECT_EQ(std::count(said.begin(), said.end(), msg::kRivalsNoneAsk), 1);
        EXPECT_EQ(said.back(), msg::kRivalsNone);
        EXPECT_TRUE(r.Failures().empty());
    }
}

TEST_F(ClubStaffEvents, DuringAutomaticAdvanceTheNewRivalsNoticesWaitForThem)
{
    const uint32_t rival = 44;
    MakeNewRival(rival);
    const int32_t i = int32_t(rival - 40);
    // Each rival has two flags at its offset from owner 40. For owner 44 the offset is 4, so these
    // are events 57 and 66. They start as done so that the body can be seen to clear them.
    g_EventManager.SetEventDone(1, 53 + i, 1);
    g_EventManager.SetEventDone(1, 62 + i, 1);
    SetAutoAdvanceWeeks(4);
    ASSERT_TRUE(IsAutoAdvanceActive());
    DialogueRecorder r(DialogueRecorder::Mode::Queue);
    EXPECT_EQ(RivalPlayersIntroductionBody(), 0);
    EXPECT_TRUE(r.transcript.empty());
    EXPECT_EQ(g_EventManager.IsEventDone(1, 53 + i), 0);
    EXPECT_EQ(g_EventManager.IsEventDone(1, 62 + i), 0);
    // Friendship stays at 0, so the rival still counts as new and can be introduced once the
    // automatic advance is over.
    EXPECT_EQ(GetOwnerFriendship(rival), 0u);
}

TEST_F(ClubStaffEvents, TheRivalsProfileByItsLevels)
{
    const uint32_t o = 40;
    // Foal sale, training sale, nicks, rare lines, overseas, broodmare sale, two-year-olds,
    // weanlings.
    struct Case {
        uint32_t e, t, n, r, v, b, y, w;
        std::vector<uint32_t> expected;
    } cases[] = {
        {0, 0, 0, 0, 0, 0, 1, 1, {msg::kRivalBreedsAtHome}},
        {1, 1, 0, 0, 0, 0, 1, 0, {msg::kRivalBalanced}},
        {1, 1, 0, 0, 0, 0, 1, 1, {msg::kRivalBalanced}},
        {1, 1, 0, 0, 0, 1, 2, 1, {msg::kRivalBuysAtSales}},
        {1, 0, 0, 0, 0, 0, 2, 2, {msg::kRivalBuysPrivately}},
        {0, 0, 0, 0, 0, 2, 2, 2, {msg::kRivalBalanced}},
        {1, 0, 0, 0, 0, 2, 2, 2, {msg::kRivalBuysAtSales}},
        {0, 0, 2, 0, 0, 0, 0, 0, {msg::kRivalLikesNicks}},
        {2, 0, 0, 0, 2, 2, 0, 0, {msg::kRivalLikesFoalSale, msg::kRivalLikesOverseas, msg::kRivalLikesMareSale}},
    };
    // The rows sit close to the borders between the answers. Adding the foal, training and
    // broodmare sale levels gives 3 in both rows that expect buying at sales, and 2 in the three
    // that expect a balanced rival. A broodmare level of 2 does not settle it alone: the sixth row
    // is balanced, while the last accepts the mare sale.
    for (const Case& c : cases) {
        // All eight levels are written for every row, zeros included, so nothing from the row
        // before can sway the message.
        SetOwnerPrefFoalSale(o, c.e);
        SetOwnerPrefTrainingSale(o, c.t);
        SetOwnerPrefField(o, 20, c.n);
        SetOwnerPrefField(o, 22, c.r);
        SetOwnerPrefField(o, 33, c.v);
        SetOwnerPrefBroodmareSale(o, c.b);
        SetOwnerPrefField(o, 32, c.y);
        SetOwnerPrefField(o, 31, c.w);
        // Several messages can fit one rival, as in the last row with three, so the call is
        // repeated. Each draw must be among the expected ones; the test does not require that all
        // of them turn up.
        for (int draw = 0; draw < 12; ++draw) {
            const uint32_t said = RivalProfileMessage(o);
            EXPECT_NE(std::find(c.expected.begin(), c.expected.end(), said), c.expected.end())
                << c.e << c.t << c.n << c.r << c.v << c.b << c.y << c.w << " said " << said;
        }
    }
}

TEST_F(ClubStaffEvents, TheAdvisorReviewAsksInJanuaryOfYearNineAndAYesKeepsTheAdvisor)
{
    SetDate({1, 1});
    SetGameYearCounter(9);
    EXPECT_EQ(AdvisorReviewCondition(), 1);
    SetGameYearCounter(10);
    EXPECT_EQ(AdvisorReviewCondition(), 0);
    // Whoever the new game selected is noted before the review, so the last check holds for any
    // starting advisor.
    const uint32_t advisor = GetSelectedSpecialPerson();
    DialogueRecorder r(DialogueRecorder::Mode::Queue);
    r.queue = {ScriptedAnswer::Yes()};
    EXPECT_EQ(AdvisorReviewBody(), 0);
    EXPECT_EQ(SpokenMessages(r), (Said{msg::kSecretaryStayAsk, msg::kSecretaryKeptThanks}));
    EXPECT_EQ(GetSelectedSpecialPerson(), advisor);
}

// A no: the choice page, on which another person's face is clicked and the handover agreed.
TEST_F(ClubStaffEvents, TheAdvisorReviewsNoOpensTheChoiceOfAnother)
{
    // Person 0 is selected first so that the click on person 1 is a real change and the final
    // check cannot pass by chance.
    SetSelectedSpecialPerson(0);
    DialogueRecorder r(DialogueRecorder::Mode::Queue);
    r.queue = {ScriptedAnswer::No(), ScriptedAnswer::Yes()};
    bool clicked = false;
    // The hook has to be set before the body is called, since the body returns only when the whole
    // dialogue is over. It waits until the choice page is on top and earlier input has played out,
    // then clicks once; the flag keeps later pumps from clicking again.
    r.onPump = [&] {
        if (clicked || !answering::TopAs<ThreeChoiceWindow>() || !plat::headless::ScriptDone()) return;
        clicked = true;
        // Person 1's face.
        plat::headless::Play(plat::headless::Script().Wait(200).MoveTo(582, 536).Wait(60).Press(582, 536).Wait(60).Release(582, 536));
    };
    EXPECT_EQ(AdvisorReviewBody(), 0);
    // This separates a choice page that never appeared from a click that appeared to work but
    // chose nobody.
    EXPECT_TRUE(clicked);
    EXPECT_EQ(GetSelectedSpecialPerson(), 1u);
    const Said said = SpokenMessages(r);
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(Said(said.begin(), said.begin() + 2), (Said{msg::kSecretaryStayAsk, msg::kSecretaryChooseAnother}));
    EXPECT_EQ(said.back(), msg::kSecretaryGreeting);
    for (const std::string& f : r.Failures()) ADD_FAILURE() << f;
}

// The club founded from the organisation's proposal: named (a refused name asked again), paid
// for; in December its crown names, colours and partnership.
TEST_F(ClubStaffEvents, TheClubIsFoundedNamedAndGivenItsPartner)
{
    SetProposedClubOrganization(3);
    SetDate({3, 2});
    EXPECT_EQ(ClubFoundingCondition(), 0);
    // The date already fits, so this flag alone turns the condition from 0 to 1.
    g_EventManager.SetEventDone(9, 0, 1);
    EXPECT_EQ(ClubFoundingCondition(), 1);
    // These dates and the two below mark the edges of the season: the third week of January is too
    // early and the fourth fits, the first week of August fits and the second is too late.
    for (PlayerDate d : {PlayerDate{1, 3}, PlayerDate{8, 2}, PlayerDate{12, 2}}) {
        SetDate(d);
        EXPECT_EQ(ClubFoundingCondition(), 0) << int(d.month) << "/" << int(d.week);
    }
    for (PlayerDate d : {PlayerDate{1, 4}, PlayerDate{8, 1}}) {
        SetDate(d);
        EXPECT_EQ(ClubFoundingCondition(), 1) << int(d.month) << "/" << int(d.week);
    }
    SetMoney(20000);
    {
        DialogueRecorder r(DialogueRecorder::Mode::Queue);
        // The first name is refused with a no and asked for once more. The second is accepted, and
        // the third entry is the reading, which is why both the company name and the reading are
        // checked below. Founding then takes 10000 of the 20000.
        r.queue = {ScriptedAnswer::Name(Typed(u8"ハヤテ")), ScriptedAnswer::No(),
                   ScriptedAnswer::Name(Typed(u8"ハヤテクラブ")), ScriptedAnswer::Yes(), ScriptedAnswer::Name(Typed(u8"ハヤテクラブ"))};
        EXPECT_EQ(ClubFoundingBody(), 1);
        for (const std::string& f : r.Failures()) ADD_FAILURE() << f;
        const Said said = SpokenMessages(r);
        EXPECT_EQ(std::count(said.begin(), said.end(), msg::kClubNameAgain), 1);
        EXPECT_EQ(said.front(), msg::kClubFoundingVisitor);
        EXPECT_EQ(said.back(), msg::kClubFoundingPaid);
        WriteTranscript("club_founding", r.transcript);
    }
    EXPECT_STREQ(GetOwnerCompanyName(kPlayerClubOwner), "ハヤテクラブ");
    EXPECT_STREQ(GetOwnerReading(kPlayerClubOwner), "ハヤテクラブ");
    EXPECT_EQ(GetMoney(), 10000u);
    // The bodies are called directly here, not through the event manager, so the test sets this
    // flag itself before asking for the December event.
    g_EventManager.SetEventDone(1, 50, 1);

    SetDate({12, 2});
    EXPECT_EQ(ClubCrownNamesCondition(), 1);
    {
        DialogueRecorder r(DialogueRecorder::Mode::Queue);
        // One crown name before the horse's name, confirmed; the colours' design confirmed.
        r.queue = {ScriptedAnswer::Popup(1), ScriptedAnswer::Name(Typed(u8"ハヤテ")), ScriptedAnswer::Popup(0),
                   ScriptedAnswer::Yes(), ScriptedAnswer::Yes()};
        EXPECT_EQ(ClubCrownNamesBody(), 1);
        for (const std::string& f : r.Failures()) ADD_FAILURE() << f;
        const Said said = SpokenMessages(r);
        EXPECT_EQ(said.front(), msg::kClubCrownMembers);
        EXPECT_EQ(said.back(), msg::kClubCrownOnward);
        WriteTranscript("club_crown_names", r.transcript);
    }
    // From here the partnership is checked: the proposed organisation 3 is now the club's, and its
    // names, reading, face and sex have been copied to the player's club owner.
    EXPECT_EQ(GetClubOrganization(), 3u);
    EXPECT_STREQ(GetOwnerFamilyName(kPlayerClubOwner), GetOrganizationFamilyName(3));
    EXPECT_STREQ(GetOwnerGivenName(kPlayerClubOwner), GetOrganizationGivenName(3));
    EXPECT_STREQ(GetOwnerReadingField(kPlayerClubOwner), GetOrganizationReadingField(3));
    EXPECT_EQ(GetOwnerFaceId(kPlayerClubOwner), GetOrganizationFaceId(3));
    EXPECT_EQ(IsOwnerFemale(kPlayerClubOwner), IsOrganizationFemale(3));
    // Owner 61 is 58 plus organisation 3, the same rule as in the partner review. Here all 34
    // fields are compared, where the review samples just one.
    for (uint32_t n = 0; n < 34; ++n) EXPECT_EQ(GetOwnerPrefField(kPlayerClubOwner, n), GetOwnerPrefField(61, n)) << n;
    EXPECT_EQ(GetOwnerFriendship(kPlayerClubOwner), 100u);
    EXPECT_EQ(CountOwnerCrownNames(kPlayerClubOwner), 1u);
    EXPECT_STREQ(GetOwnerCrownNameText(kPlayerClubOwner, 0), "ハヤテ");
    EXPECT_EQ(IsChronologyMilestoneDone(12), 1);
    // Still the club's company name after the partnership.
    EXPECT_STREQ(GetOwnerCompanyName(kPlayerClubOwner), "ハヤテクラブ");
}

}  // namespace
