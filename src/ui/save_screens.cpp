/*
 * Runs the save and load dialogues as loops inside the message window: choose a slot, check it,
 * confirm, act, report. Declining the question, or picking an unusable slot to load, goes back to
 * the choice with the window still open; a cancelled choice or a finished attempt closes it and
 * returns. The result codes of the two differ: 0 means cancelled when saving but loaded when
 * loading.
 */
#include "ui/save_screens.h"

#include "database/save_slots.h"
#include "framework/application.h"
#include "framework/formatted_print.h"
#include "framework/utility.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"

namespace {

// Where the slot list opens: above the dialogue window, left of the speaker's face.
constexpr int32_t kSlotListX = 240;
constexpr int32_t kSlotListY = 120;

}  // namespace

uint32_t ChooseSaveSlot(int32_t row)
{
    const char* items[kSaveSlots];
    for (uint32_t k = 0; k < kSaveSlots; ++k) items[k] = GetSaveSlotDescription(k);
    const int32_t chosen = RunListPopup(kSlotListX, kSlotListY, int32_t(kSaveSlots), items, nullptr, 1, 0,
                                        g_MainWindowHandle, row, int32_t(kSaveSlots), 0);
    // A result outside 0..3, such as a negative one, becomes kSaveSlots, so callers need only the
    // one test slot >= kSaveSlots.
    return chosen < 0 || chosen >= int32_t(kSaveSlots) ? kSaveSlots : uint32_t(chosen);
}

int RunSaveScreen(PersonId speaker)
{
    g_MessageWindow.Open(ResolveSpeaker(speaker), nullptr, g_MainWindowHandle);
    for (;;) {
        g_MessageWindow.Say(GetMessageText(msg::kSaveChooseSlot), 1, 0);
        const uint32_t slot = ChooseSaveSlot(0);
        if (slot >= kSaveSlots) {
            g_MessageWindow.Close();
            return 0;
        }
        // A slot that holds data but is not complete gets the plain question, since the overwrite
        // question needs both tests to pass.
        const bool used = IsSaveSlotComplete(slot) && SaveSlotHasData(slot);
        if (!g_MessageWindow.Ask(GetMessageText(used ? msg::kSaveOverwriteAsk : msg::kSaveAsk), kYesNoStyle, 1)) continue;
        g_MessageWindow.Say(GetMessageText(msg::kSaveSaving), 1, 0);
        const int saved = SaveGame(slot);
        g_MessageWindow.Say(GetMessageText(saved ? msg::kSaveDone : msg::kSaveFailed), 1, 1);
        g_MessageWindow.Close();
        return saved ? 1 : kSaveScreenFailed;
    }
}

int RunLoadScreen(PersonId speaker)
{
    g_MessageWindow.Open(ResolveSpeaker(speaker), nullptr, g_MainWindowHandle);
    for (;;) {
        g_MessageWindow.Say(GetMessageText(msg::kLoadChooseSlot), 1, 0);
        const uint32_t slot = ChooseSaveSlot(0);
        if (slot >= kSaveSlots) {
            g_MessageWindow.Close();
            return 1;
        }
        // Tested before completeness, so that an empty slot is reported as having no data and not
        // as broken.
        if (!SaveSlotHasData(slot)) {
            g_MessageWindow.Say(GetMessageText(msg::kLoadNoData), 1, 1);
            continue;
        }
        if (!IsSaveSlotComplete(slot)) {
            g_MessageWindow.Say(GetMessageText(msg::kLoadBroken), 1, 1);
            continue;
        }
        char text[512];
        FormatToBuffer(text, GetMessageText(msg::kLoadAsk), GetSaveSlotDescription(slot));
        if (!g_MessageWindow.Ask(text, kYesNoStyle, 1)) continue;
        g_MessageWindow.Say(GetMessageText(msg::kLoadLoading), 1, 0);
        // A failure here shows the same text as an incomplete slot, but leaves the screen with 2
        // instead of offering the list again.
        const int loaded = LoadGame(slot);
        g_MessageWindow.Say(GetMessageText(loaded ? msg::kLoadDone : msg::kLoadBroken), 1, 1);
        g_MessageWindow.Close();
        return loaded ? 0 : 2;
    }
}
