/*
 * Offers each help text once, the first time its screen or step is met. The small Show functions
 * pass a flag number and a message to OfferFirstVisitHelp, which returns at once when the flag is
 * set; otherwise it asks, explains on a yes and sets the flag. The rotation planner follows the
 * same path but adds a second question and a list of topics. All of them share g_MessageWindow, so
 * a path that opens it must end in CloseAndMark.
 */
#include "events/help_messages.h"

#include "database/game_state.h"
#include "framework/application.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"

namespace {

// Shares one numbering with the flags passed to OfferFirstVisitHelp below; reusing 15 there would
// let one help silence the other.
constexpr uint32_t kPlannerFlag = 15;
// The planner's topics, explained by kHelpPlannerTopic0 + t.
const char* const kPlannerTopics[4] = {"導入", "保存", "入替", "名前変更"};
constexpr int32_t kTopicPopupX = 560, kTopicPopupY = 200;

const char* Text(uint32_t message) { return GetMessageText(message); }

// Asks whether to explain, on the secretary's window (opened here): 1 on yes.
int OpenAndAsk()
{
    g_MessageWindow.Open(GetSelectedSpecialPersonId(), nullptr, g_MainWindowHandle);
    // The window stays open after the answer so that the caller can go on speaking in it.
    return g_MessageWindow.Ask(Text(msg::kHelpAsk), kYesNoStyle, 1);
}

// Runs after a no as well, so a declined help is not offered again.
void CloseAndMark(uint32_t flag)
{
    g_MessageWindow.Close();
    SetHelpShown(flag);
}

}  // namespace

void OfferFirstVisitHelp(uint32_t flag, uint32_t message)
{
    if (IsHelpShown(flag)) return;
    if (OpenAndAsk()) g_MessageWindow.Say(Text(message), 1, 1);
    CloseAndMark(flag);
}

void ShowNewspaperHelp() { OfferFirstVisitHelp(0, msg::kHelpNewspaper); }
void ShowEndWeekHelp() { OfferFirstVisitHelp(1, msg::kHelpEndWeek); }
void ShowRaceProgrammeHelp() { OfferFirstVisitHelp(2, msg::kHelpRaceProgramme); }
void ShowFacilitiesHelp() { OfferFirstVisitHelp(3, msg::kHelpFacilities); }
void ShowAutoAdvanceHelp() { OfferFirstVisitHelp(4, msg::kHelpAutoAdvance); }
void ShowSettingsFirstVisitHelp() { OfferFirstVisitHelp(5, msg::kHelpSettings); }
void ShowOwnerImportFirstVisitHelp() { OfferFirstVisitHelp(6, msg::kHelpOwnerImport); }
void ShowOwnerExportFirstVisitHelp() { OfferFirstVisitHelp(7, msg::kHelpOwnerExport); }
void ShowRecordsHelp() { OfferFirstVisitHelp(8, msg::kHelpRecords); }
void ShowHallOfFameHelp() { OfferFirstVisitHelp(9, msg::kHelpHallOfFame); }
void ShowTrophyRoomHelp() { OfferFirstVisitHelp(10, msg::kHelpTrophyRoom); }
void ShowConquestRatesHelp() { OfferFirstVisitHelp(11, msg::kHelpConquestRates); }
void ShowChronologyHelp() { OfferFirstVisitHelp(12, msg::kHelpChronology); }
void ShowSireLineHelp() { OfferFirstVisitHelp(13, msg::kHelpSireLine); }
void ShowMemoCardHelp() { OfferFirstVisitHelp(14, msg::kHelpMemoCard); }
void ShowPlannerRaceHelp() { OfferFirstVisitHelp(17, msg::kHelpPlannerRace); }
void ShowPlannerRestHelp() { OfferFirstVisitHelp(18, msg::kHelpPlannerRest); }
void ShowPastureHelp() { OfferFirstVisitHelp(23, msg::kHelpPasture); }
void ShowTrainingHelp() { OfferFirstVisitHelp(24, msg::kHelpTraining); }
void ShowGearHelp() { OfferFirstVisitHelp(25, msg::kHelpGear); }
void ShowJockeyHelp() { OfferFirstVisitHelp(26, msg::kHelpJockey); }
void ShowMainJockeyHelp() { OfferFirstVisitHelp(27, msg::kHelpMainJockey); }
void ShowRetirementHelp() { OfferFirstVisitHelp(28, msg::kHelpRetirement); }

void ShowRotationPlannerHelp()
{
    if (IsHelpShown(kPlannerFlag)) return;
    // The second question is asked only after a yes to the first; a no to either skips the topics.
    if (OpenAndAsk() && g_MessageWindow.Ask(Text(msg::kHelpPlannerAsk), kYesNoStyle, 1)) {
        g_MessageWindow.Say(Text(msg::kHelpPlanner), 1, 1);
        for (;;) {
            const int32_t t = RunListPopup(kTopicPopupX, kTopicPopupY, 4, kPlannerTopics, nullptr, 1, 0,
                                           g_MainWindowHandle, 0, 4, 0);
            // The only way out of the loop: a result outside 0 to 3 picks no topic. A result of 2
            // is 入替 and says kHelpPlannerTopic0 + 2, so the messages must keep the order of
            // kPlannerTopics.
            if (t < 0 || t > 3) break;
            g_MessageWindow.Say(Text(msg::kHelpPlannerTopic0 + uint32_t(t)), 1, 1);
        }
    }
    CloseAndMark(kPlannerFlag);
}
