// The club as the player meets it: a new game of the headless years' setup played into the spring
// with the organisation's proposal accepted, saved and loaded as the title loads it. The week's
// events found the club (a name refused once, the reading, the fee); the game saved in December's
// second week and loaded again, the week's events give it its crown name and its partnership.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/game_state.h"
#include "database/organizations.h"
#include "database/owners.h"
#include "events/event_manager.h"
#include "support/dialogue_recorder.h"
#include "support/framework_fixture.h"
#include "support/simulate_years.h"
#include "ui/message_ids.h"

namespace {

constexpr int32_t kClubEventGroup = 1;  // the weekly group of the opening and the club
constexpr uint32_t kClubPartner = 3;

std::string TypedClub(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The week's events as the weekly turn runs them, answered from the queue; what was said.
std::vector<uint32_t> RunClubWeekEvents(std::deque<ScriptedAnswer> answers)
{
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = std::move(answers);
    g_EventManager.RunEventsFrom(kClubEventGroup, 0);
    for (const std::string& f : responder.Failures()) ADD_FAILURE() << f;
    return responder.Messages();
}

bool ClubHeard(const std::vector<uint32_t>& said, uint32_t id)
{
    for (uint32_t m : said)
        if (m == id) return true;
    return false;
}

}  // namespace

TEST(ClubInPlay, FoundedInSpringFromALoadedSaveAndPartneredInDecember)
{
    SimulationOptions options;
    options.weeks = 12;
    ASSERT_TRUE(Simulate(options).ran);
    // The organisation's proposal accepted (the owner visit's own event).
    SetProposedClubOrganization(kClubPartner);
    g_EventManager.SetEventDone(9, 0, 1);
    SetMoney(20000);
    ASSERT_TRUE(ReloadThroughSlot(0));
    SetAutoAdvanceWeeks(0);

    const std::vector<uint32_t> founding =
        RunClubWeekEvents({ScriptedAnswer::Name(TypedClub(u8"ハヤテ")), ScriptedAnswer::No(),
                       ScriptedAnswer::Name(TypedClub(u8"ハヤテクラブ")), ScriptedAnswer::Yes(),
                       ScriptedAnswer::Name(TypedClub(u8"ハヤテクラブ"))});
    EXPECT_TRUE(ClubHeard(founding, msg::kClubFoundingVisitor));
    EXPECT_TRUE(ClubHeard(founding, msg::kClubNameAgain));
    EXPECT_TRUE(ClubHeard(founding, msg::kClubFoundingPaid));
    EXPECT_STREQ(GetOwnerCompanyName(kPlayerClubOwner), "ハヤテクラブ");
    EXPECT_EQ(GetMoney(), 10000u);
    EXPECT_EQ(g_EventManager.IsEventDone(kClubEventGroup, 50), 1u);

    // December's second week, from a save again.
    SetCurrentPeriod(12);
    SetCurrentWeek(1);
    ASSERT_TRUE(ReloadThroughSlot(0));
    SetAutoAdvanceWeeks(0);
    const std::vector<uint32_t> crown =
        RunClubWeekEvents({ScriptedAnswer::Popup(1), ScriptedAnswer::Name(TypedClub(u8"ハヤテ")), ScriptedAnswer::Popup(0),
                       ScriptedAnswer::Yes(), ScriptedAnswer::Yes()});
    EXPECT_TRUE(ClubHeard(crown, msg::kClubCrownMembers));
    EXPECT_TRUE(ClubHeard(crown, msg::kClubCrownOnward));
    EXPECT_EQ(GetClubOrganization(), kClubPartner);
    EXPECT_EQ(GetOwnerFaceId(kPlayerClubOwner), GetOrganizationFaceId(kClubPartner));
    EXPECT_STREQ(GetOwnerCrownNameText(kPlayerClubOwner, 0), "ハヤテ");
    EXPECT_STREQ(GetOwnerCompanyName(kPlayerClubOwner), "ハヤテクラブ");
    ResetFramework();
}
