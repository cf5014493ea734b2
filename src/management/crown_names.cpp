/*
 * Asks the questions about crown names through list popups, the name dialog and yes/no messages,
 * and returns the answers without storing them. Both confirmations go through AskWithPanel, which
 * needs the message window open and keeps the name panel up only while the question is asked.
 */
#include "management/crown_names.h"

#include <cstring>

#include "framework/application.h"
#include "management/registration_card.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/name_entry_dialogs.h"

namespace {

constexpr int32_t kCrownNameCapacity = 11;

int AskWithPanel(const char* name, int32_t position, int32_t index, MessageId question)
{
    CrownNameConfirmPanel panel;
    panel.Open(name, position, index);
    // The box stays off the crown name it asks about.
    const int yes = g_MessageWindow.Ask(GetMessageText(question), kYesNoStyle, 1, panel.ScreenRect());
    panel.Close();
    return yes;
}

}  // namespace

// Any result outside 0..count-1 brings the list up again, so a count of 0 would never return.
int32_t ChooseListItem(const char* const* items, int32_t count)
{
    for (;;) {
        const int32_t chosen = RunListPopup(-1, -1, count, items, nullptr, 0, 0, g_MainWindowHandle, 0, 10, 0);
        if (chosen >= 0 && chosen < count) return chosen;
    }
}

int32_t ChooseCrownNameCount()
{
    static const char* const kItems[3] = {"使用しない", "１つ使用する", "２つ使用する"};
    return ChooseListItem(kItems, 3);
}

void InputCrownName(char* buffer, PersonId speaker) { RunCrownNameDialog(buffer, kCrownNameCapacity, 0, speaker); }

int32_t ChooseCrownPosition()
{
    static const char* const kItems[3] = {"馬名の前につける", "馬名の後につける", "特に指定しない"};
    return ChooseListItem(kItems, 3);
}

int ConfirmCrownNameEntry(const char* name, int32_t position, int32_t index)
{
    return AskWithPanel(name, position, index, msg::kCrownNameEntryAsk);
}

int ConfirmSingleCrownName(const char* name, int32_t position)
{
    // Index 0 is passed to the panel, as there is no second name to tell apart.
    return AskWithPanel(name, position, 0, msg::kCrownNameSingleAsk);
}

// A null pointer counts as an empty text, so null against "" gives 0.
int IsTextDifferent(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") != 0; }
