/*
 * Lets one advisor text borrow the message window: opening records in g_AdvisorMessageState
 * whether the window was already up, and closing uses that to leave a running conversation open.
 */
#include "ui/screen_base.h"

#include "database/farms.h"
#include "database/game_state.h"
#include "database/list_queries.h"
#include "framework/application.h"
#include "ui/message_window.h"
#include "ui/panel.h"

int32_t g_AdvisorMessageState = 2;

void Screen::OnTick(Event& e) { TickButtons(*this, e); }

void OpenAdvisorMessage(PersonId person)
{
    person = ResolveSpeaker(person);
    if (g_MessageWindow.IsShown()) {
        g_MessageWindow.SetSpeaker(person);
        g_AdvisorMessageState = 0;
        return;
    }
    g_MessageWindow.Open(person, nullptr, g_MainWindowHandle);
    g_AdvisorMessageState = 1;
}

void CloseAdvisorMessage(int forced)
{
    // With state 0 the window belongs to an open conversation, so only the state is reset; the
    // speaker set for this text is not put back.
    if (!forced && g_AdvisorMessageState != 1) {
        g_AdvisorMessageState = 2;
        return;
    }
    if (!g_MessageWindow.IsShown()) return;
    g_MessageWindow.Close();
    g_AdvisorMessageState = 2;
}

void ShowAdvisorMessage(const char* text, PersonId person)
{
    OpenAdvisorMessage(person);
    g_MessageWindow.Say(text, 1, 1);
    CloseAdvisorMessage(0);
}

int PlayerFarmHasBroodmares() { return QueryBroodmaresWhere(0, kPlayerFarm, nullptr, nullptr) > 0 ? 1 : 0; }
