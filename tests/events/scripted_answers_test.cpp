// The scripted responder on fixture events of a new game: its default answers in the opening
// weeks (a popup with a cancel row looped over in one event, and again in the next event), the
// transcript of who said which message, nothing answered once automatic advance is allowed, the
// queue that must fit the questions exactly, and a new game's registration left to its player.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "events/event_manager.h"
#include "database/farms.h"
#include "events/new_game.h"
#include "framework/application.h"
#include "management/registration.h"
#include "support/dialogue_recorder.h"
#include "support/event_fixture.h"
#include "support/registration_player.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/name_entry_dialogs.h"
#include "ui/person_ids.h"
#include "ui/popup_box.h"

namespace {

const char* const kItems[3] = {"一", "二", "三"};

int32_t Popup() { return RunListPopup(300, 200, 3, kItems, nullptr, 1, 0, g_MainWindowHandle, 0, 10, 0); }

class ScriptedAnswers : public NewGame {
protected:
    void SetUp() override
    {
        NewGame::SetUp();
        advisor = GetSelectedSpecialPersonId();
    }
    PersonId advisor = 0;
};

}  // namespace

// Event 0 asks again until its popup is cancelled, event 1 until an entry is taken: the first
// showing in an event takes the first entry, the next one the cancel row.
TEST_F(ScriptedAnswers, TheDefaultAnswersOfTheOpeningWeeks)
{
    FixtureEventGroup events(1, 2);
    std::vector<int32_t> chosen[2];
    events.onBody = [&](int32_t slot) {
        g_MessageWindow.Open(advisor, GetMessageText(msg::kHomeFacilitiesNotYet), g_MainWindowHandle);
        for (;;) {
            const int32_t choice = Popup();
            chosen[slot].push_back(choice);
            if (slot == 0 ? choice < 0 : choice >= 0) break;
            g_MessageWindow.Say(GetMessageText(msg::kHomeAutoAdvanceNotYet), 1, 1);
        }
        g_MessageWindow.Close();
    };
    DialogueRecorder responder(DialogueRecorder::Mode::Default);
    g_EventManager.RunEventsFrom(1, 0);
    EXPECT_EQ(chosen[0], (std::vector<int32_t>{0, -1}));
    EXPECT_EQ(chosen[1], (std::vector<int32_t>{0}));
    EXPECT_EQ(events.bodiesRun, (std::vector<int32_t>{0, 1}));
    const std::vector<TranscriptLine> said = {{advisor, msg::kHomeFacilitiesNotYet},
                                              {advisor, msg::kHomeAutoAdvanceNotYet},
                                              {advisor, msg::kHomeFacilitiesNotYet}};
    EXPECT_EQ(responder.transcript, said);
    EXPECT_EQ(responder.shownPopups, 3);
    EXPECT_TRUE(responder.Failures().empty());
}

// A yes/no box is answered yes; a name entry with a proposal takes it.
TEST_F(ScriptedAnswers, BoxesAndNamesAnsweredByDefault)
{
    DialogueRecorder responder(DialogueRecorder::Mode::Default);
    EXPECT_EQ(AskMessage(advisor, GetMessageText(msg::kHomeEndWeekAsk), 2, g_MainWindowHandle), 1);
    char name[19] = {};
    EXPECT_EQ(RunHorseNameDialog(4600, 2400, name, advisor, 1, sizeof name), 0);
    EXPECT_GT(std::strlen(name), 0u);
    EXPECT_EQ(responder.names, 1);
    EXPECT_TRUE(responder.Failures().empty());
}

// Once automatic advance is allowed nothing may ask: what shows is recorded with its date.
TEST_F(ScriptedAnswers, NothingIsAnsweredAfterTheOpeningWeeks)
{
    g_EventManager.SetEventDone(1, 14, 1);
    DialogueRecorder responder(DialogueRecorder::Mode::Default);
    g_MessageWindow.Open(advisor, GetMessageText(msg::kHomeFacilitiesNotYet), g_MainWindowHandle);
    g_MessageWindow.Close();
    ASSERT_EQ(responder.unexpected.size(), 1u);
    EXPECT_NE(responder.unexpected[0].find("year 0 week 0"), std::string::npos) << responder.unexpected[0];
    EXPECT_NE(responder.unexpected[0].find("dialogue window"), std::string::npos) << responder.unexpected[0];
    EXPECT_EQ(responder.prompts, 0);
}

// The queue's answers in turn; a question of another kind than the next answer, or with none
// left, is unexpected (and answered by default); an answer left over is a failure.
TEST_F(ScriptedAnswers, TheQueueFitsTheQuestionsExactly)
{
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.queue = {ScriptedAnswer::No(), ScriptedAnswer::Popup(2)};
        EXPECT_EQ(AskMessage(advisor, GetMessageText(msg::kHomeEndWeekAsk), 2, g_MainWindowHandle), 0);
        EXPECT_EQ(Popup(), 2);
        EXPECT_TRUE(responder.Failures().empty());
    }
    {
        DialogueRecorder responder(DialogueRecorder::Mode::Queue);
        responder.queue = {ScriptedAnswer::Popup(1), ScriptedAnswer::Yes()};
        EXPECT_EQ(AskMessage(advisor, GetMessageText(msg::kHomeEndWeekAsk), 2, g_MainWindowHandle), 1);
        const std::vector<std::string> failures = responder.Failures();
        ASSERT_EQ(failures.size(), 3u);
        EXPECT_NE(failures[0].find("unexpected yes/no box"), std::string::npos) << failures[0];
        EXPECT_NE(failures[1].find("list popup left unused"), std::string::npos) << failures[1];
        EXPECT_NE(failures[2].find("yes/no box left unused"), std::string::npos) << failures[2];
    }
}

// One responder answers a whole new game: the registration by its player (its own fixed player,
// or the one StartNewGameAs hands it for the call), which takes nothing of the queue, and what
// asks afterwards by its own answers.
TEST_F(ScriptedAnswers, TheRegistrationIsItsPlayersToAnswer)
{
    DialogueRecorder responder(DialogueRecorder::Mode::Queue);
    responder.queue = {ScriptedAnswer::No()};
    ASSERT_EQ(StartNewGame(), 1) << responder.All();
    EXPECT_TRUE(responder.registration->seen);
    EXPECT_GT(responder.registration->dialogs, 0);
    EXPECT_EQ(GetFarmLocation(kPlayerFarm), 0u);
    EXPECT_EQ(AskMessage(advisor, GetMessageText(msg::kHomeEndWeekAsk), 2, g_MainWindowHandle), 0);
    EXPECT_TRUE(responder.Failures().empty());

    RegistrationPlayer player;
    player.location = 3;
    ASSERT_EQ(StartNewGameAs(player), 1);
    EXPECT_TRUE(player.seen);
    EXPECT_EQ(GetFarmLocation(kPlayerFarm), 3u);
    EXPECT_EQ(responder.boxes, 1);
    responder.queue = {ScriptedAnswer::Yes()};
    EXPECT_EQ(AskMessage(advisor, GetMessageText(msg::kHomeEndWeekAsk), 2, g_MainWindowHandle), 1);
    EXPECT_EQ(responder.boxes, 2);
    EXPECT_TRUE(responder.Failures().empty());
}
