// The first-visit help: each member offers its text once a game whatever the answer, the
// rotation planner's topics are read in any order until the popup is cancelled, and the flags
// travel with the saved game state and clear for a new game.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "database/game_state.h"
#include "database/save_slots.h"
#include "events/help_messages.h"
#include "events/new_game.h"
#include "support/dialogue_recorder.h"
#include "ui/message_ids.h"
#include "ui/person_ids.h"

namespace {

struct HelpMember {
    const char* name;
    void (*show)();
    uint32_t flag;
    uint32_t message;
};

const HelpMember kHelpMembers[] = {
    {"newspaper", ShowNewspaperHelp, 0, 48001},
    {"end of week", ShowEndWeekHelp, 1, 48002},
    {"race programme", ShowRaceProgrammeHelp, 2, 48003},
    {"facilities", ShowFacilitiesHelp, 3, 48004},
    {"automatic advance", ShowAutoAdvanceHelp, 4, 48005},
    {"settings", ShowSettingsFirstVisitHelp, 5, 48006},
    {"owner import", ShowOwnerImportFirstVisitHelp, 6, 48007},
    {"owner export", ShowOwnerExportFirstVisitHelp, 7, 48008},
    {"records", ShowRecordsHelp, 8, 48009},
    {"hall of fame", ShowHallOfFameHelp, 9, 48010},
    {"trophy room", ShowTrophyRoomHelp, 10, 48011},
    {"conquest rates", ShowConquestRatesHelp, 11, 48012},
    {"chronology", ShowChronologyHelp, 12, 48013},
    {"sire line", ShowSireLineHelp, 13, 48014},
    {"memo card", ShowMemoCardHelp, 14, 48015},
    {"planner race", ShowPlannerRaceHelp, 17, 48017},
    {"planner rest", ShowPlannerRestHelp, 18, 48018},
    {"pasture", ShowPastureHelp, 23, 48024},
    {"training", ShowTrainingHelp, 24, 48025},
    {"gear", ShowGearHelp, 25, 48026},
    {"jockey", ShowJockeyHelp, 26, 48027},
    {"main jockey", ShowMainJockeyHelp, 27, 48028},
    {"retirement", ShowRetirementHelp, 28, 48029},
};

class FirstVisitHelp : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        secretary = GetSelectedSpecialPersonId();
    }
    PersonId secretary = 0;

    std::vector<TranscriptLine> Said(std::vector<uint32_t> messages) const
    {
        std::vector<TranscriptLine> lines;
        for (uint32_t m : messages) lines.push_back({secretary, m});
        return lines;
    }
};

bool AnyFlagShown()
{
    for (uint32_t k = 0; k < 128; ++k)
        if (IsHelpShown(k)) return true;
    return false;
}

}  // namespace

// Yes explains, by the secretary; the flag is set and the offer never comes again.
TEST_F(FirstVisitHelp, EveryMemberOffersItsTextOnce)
{
    for (const HelpMember& m : kHelpMembers) {
        SCOPED_TRACE(m.name);
        ASSERT_FALSE(IsHelpShown(m.flag));
        DialogueRecorder responder;
        responder.answers = {1};
        m.show();
        EXPECT_EQ(responder.transcript, Said({msg::kHelpAsk, m.message}));
        EXPECT_TRUE(IsHelpShown(m.flag));
        m.show();
        EXPECT_EQ(responder.transcript.size(), 2u);
        EXPECT_EQ(responder.boxes, 1);
    }
}

// No still sets the flag: the offer never returns in this game.
TEST_F(FirstVisitHelp, NoStillSetsTheFlag)
{
    for (const HelpMember& m : kHelpMembers) {
        SCOPED_TRACE(m.name);
        DialogueRecorder responder;
        responder.answers = {0, 1};
        m.show();
        m.show();
        EXPECT_EQ(responder.transcript, Said({msg::kHelpAsk}));
        EXPECT_TRUE(IsHelpShown(m.flag));
    }
}

// The planner's four topics in any order and more than once, until the popup is cancelled;
// a no at either question ends it; the flag is set on every way out.
TEST_F(FirstVisitHelp, TheRotationPlannerTopics)
{
    struct Case {
        const char* name;
        std::vector<int> answers, popups;
        std::vector<uint32_t> said;
    };
    const std::vector<Case> cases = {
        {"topics read, then cancelled", {1, 1}, {2, 0, 2, 3, 1, -1},
         {msg::kHelpAsk, msg::kHelpPlannerAsk, msg::kHelpPlanner, 48022, 48020, 48022, 48023, 48021}},
        {"cancelled at once", {1, 1}, {-1}, {msg::kHelpAsk, msg::kHelpPlannerAsk, msg::kHelpPlanner}},
        {"no to the offer", {0}, {}, {msg::kHelpAsk}},
        {"no to the planner question", {1, 0}, {}, {msg::kHelpAsk, msg::kHelpPlannerAsk}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGameState();
        DialogueRecorder responder;
        responder.answers = c.answers;
        responder.popups = c.popups;
        ShowRotationPlannerHelp();
        EXPECT_EQ(responder.transcript, Said(c.said));
        EXPECT_EQ(responder.shownPopups, int(c.popups.size()));
        EXPECT_TRUE(IsHelpShown(15));
        ShowRotationPlannerHelp();
        EXPECT_EQ(responder.transcript.size(), c.said.size());
    }
}

// Every member answered yes leaves flags 16 and 19..22 unset; the flags travel with the saved
// game state and a new game clears them all.
TEST_F(FirstVisitHelp, FlagsAreSavedAndClearedForANewGame)
{
    {
        DialogueRecorder responder;
        responder.answers.assign(64, 1);
        for (const HelpMember& m : kHelpMembers) m.show();
        ShowRotationPlannerHelp();
    }
    for (uint32_t k : {16u, 19u, 20u, 21u, 22u}) EXPECT_FALSE(IsHelpShown(k)) << k;
    EXPECT_TRUE(IsHelpShown(15));
    std::vector<uint8_t> payload(GetSavePartPayloadSize(0));
    WriteSavePartPayload(0, payload.data());
    ResetGameState();
    EXPECT_FALSE(AnyFlagShown());
    CopySavePartPayload(0, payload.data());
    for (const HelpMember& m : kHelpMembers) EXPECT_TRUE(IsHelpShown(m.flag)) << m.name;
    EXPECT_FALSE(IsHelpShown(16));
}
