#include "management/facilities_screen.h"
#include "play/home_play.h"

#include "management/visits.h"

#include "screens/info/info_window.h"
#include "screens/info/memo_card_editor.h"
#include "screens/lists/list_family.h"

#include <gtest/gtest.h>

#include "database/calendar.h"
#include "database/game_state.h"
#include "events/event_manager.h"
#include "framework/cursor_manager.h"
#include "game/title_flow.h"
#include "race/race_entry_screen.h"
#include "support/answering.h"
#include "ui/list_box.h"
#include "ui/message_window.h"
#include "ui/panel.h"
#include "ui/popup_box.h"

namespace home_play {

namespace hl = plat::headless;

bool HomePlayer::AnswerTitle(uint32_t now)
{
    if (!TopAs<TitleMenuScreen>()) return false;
    if (now - lastClick < 400 || (started_ && !quitting)) return true;
    lastClick = now;
    const int k = quitting ? 3 : 0;
    started_ = true;
    titleSeen = quitting;
    hl::Play(Click(kTitleButtonTable[k].x + 84, kTitleButtonTable[k].y + 26));
    return true;
}

bool HomePlayer::AnswerDialogs(uint32_t now)
{
    const bool horseWindow = TopId() == 194;
    if (horseWindow && !raceHorseWindowShown) {
        uint16_t horse = 10000;
        for (HotSpot* c = Top()->firstChild; c; c = c->link2)
            if ((c->id & 0x0FFF) == 196)
                if (const InfoPanel* name = dynamic_cast<const InfoPanel*>(c)) horse = name->entity;
        raceHorseWindows.push_back(horse);
    }
    raceHorseWindowShown = horseWindow;
    if (skipOpeningChoices && registration.seen && GetGameYearCounter() == 0 && GetCurrentWeekIndex() == 0)
        for (int32_t slot : {9, 10, 12}) g_EventManager.SetEventDone(1, slot, 1);
    if (registration.Look()) return true;
    if (TopAs<MessageBox>()) {
        lastClick = now;
        // Yes to every question asked in a save, a load or a quit; the week's question too. The
        // race days' question whether to watch a race is declined: the weeks pass at once.
        const bool raceDay = GetWeekPhase() != 0;
        hl::Script s;
        hl::Play(answering::AnswerBox(s.Wait(100), !raceDay));
        return true;
    }
    // A popup answered is left to close before the next one is answered.
    if (!TopAs<ListBox>()) popupAnswered_ = false;
    if (ListBox* box = TopAs<ListBox>()) {
        if (popupAnswered_) return true;
        popupAnswered_ = true;
        lastClick = now;
        popupItems = box->itemCount;
        // Without rows to take the popup is cancelled; one that cannot be cancelled (a question
        // the player must answer) takes its first entry.
        if ((escapePopups || popupRows.empty()) && box->cancelRow) {
            hl::Play(hl::Script().Wait(100).Key(plat::vk::Escape));
            return true;
        }
        int32_t row = box->cancelRow;
        if (!popupRows.empty() && !escapePopups) {
            row += popupRows.front();
            popupRows.pop_front();
        }
        hl::Script s;
        if (answering::ClickPopupRow(s.Wait(150), *box, row)) hl::Play(s);
        else ADD_FAILURE() << "no row " << row;
        return true;
    }
    // The week's race entry screen: every row stays entered.
    if (TopAs<RaceEntryPanel>()) {
        lastClick = now;
        ++entryScreens;
        hl::Play(Click(740, 116 + 300));
        return true;
    }
    // The information windows: those of id 242, the race-horse window (194), the
    // stallion (206), broodmare (218) and stallion-with-mare (231) windows, the owner (257) and
    // farm (250) windows.
    const uint16_t top = TopId();
    const bool infoOnTop = top == 242 || top == 194 || top == 206 || top == 218 || top == 231 || top == 257 || top == 250;
    // A list window takes presses once its list has slid in and its panels stand still.
    const FamilyListWindow* listWindow = TopAs<FamilyListWindow>();
    const bool listReady = listWindow && listWindow->list && listWindow->list->position.y == kListShownY &&
                           !Panel::IsAnyChildSliding(*TopAs<FamilyListWindow>()) && hl::ScriptDone();
    // A list's next script waits until something else came over the list or it closed: the window
    // a row click opens comes a moment after the click, and the list stands ready meanwhile.
    if (!listWindow) listServed_ = false;
    for (auto [id, queue] : {std::pair<uint16_t, std::deque<hl::Script>*>{243, &onList}, {242, &onInfo}})
        if ((TopId() == id || (id == 242 && infoOnTop) || (id == 243 && listReady && !listServed_)) && !queue->empty()) {
            lastClick = now;
            hl::Play(queue->front());
            queue->pop_front();
            if (id == 243 && listWindow) listServed_ = true;
            return true;
        }
    // An information window no script waits for (an event showing a horse as the world grows)
    // is closed by the right button once its words are said, as a player would.
    if (infoOnTop && !g_MessageWindow.IsShown() && now - lastClick > 700) {
        lastClick = now;
        hl::Play(Click(400, 300, 2));
        return true;
    }
    // The facilities screen is left by the right button once its words are said.
    if (TopAs<FacilitiesScreen>() && !g_MessageWindow.IsShown() && g_ModalDepth > 0 && now - lastClick > 700) {
        lastClick = now;
        hl::Play(Click(400, 300, 2));
        return true;
    }
    // A visit's scene is left by the right button once the visit's talk is over.
    if (TopAs<VisitScreen>() && !g_MessageWindow.IsShown() && g_ModalDepth > 0 && now - lastClick > 700) {
        lastClick = now;
        hl::Play(Click(400, 300, 2));
        return true;
    }
    // A memo card a debrief opens is put away unchanged by the right button, as a player would.
    if (answering::OnStack<MemoCardEditor>(true) && !g_MessageWindow.IsShown() && now - lastClick > 700) {
        lastClick = now;
        hl::Play(Click(400, 300, 2));
        return true;
    }
    // The month's report screen (0x700) waits for the right button once its comment is said.
    if (TopId() == 0x700 && !g_MessageWindow.IsShown() && now - lastClick > 700) {
        lastClick = now;
        hl::Play(Click(400, 300, 2));
        return true;
    }
    // The message window waits for a click, and so does the board of a race watched on a race
    // day (under the prompt cursor).
    if ((g_MessageWindow.IsShown() || answering::IsClickPrompt()) && now - lastClick > 700) {
        lastClick = now;
        hl::Play(Click(400, 300));
        return true;
    }
    return false;
}

bool HomePlayer::Act(uint32_t now)
{
    if (!HomeWaits() || next >= actions.size() || !actions[next].when()) return false;
    lastClick = now;
    actions[next++].then();
    return true;
}

void HomePlayer::Quit()
{
    popupRows = {4};
    hl::Play(Click(kSystemTabX, kTabY).Wait(900).MoveTo(kSystemButtonX, kSystemButtonsY).Wait(300)
                 .Press(kSystemButtonX, kSystemButtonsY).Wait(60).Release(kSystemButtonX, kSystemButtonsY));
    quitting = true;
}

}  // namespace home_play
