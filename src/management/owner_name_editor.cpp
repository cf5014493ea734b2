/*
 * Renames an owner that came from an owner file. A popup offers the names that can be changed, and
 * the function paired with the chosen row speaks through the shared message window, runs an input
 * dialog and writes the entry to the database at once. No old value is kept, so a caller that
 * wants to cancel needs its own copy. An empty entry leaves the old name, and each edit closes the
 * message window it opened.
 */
#include "management/owner_name_editor.h"

#include <cstring>

#include "database/farms.h"
#include "database/game_state.h"
#include "database/owners.h"
#include "database/person_names.h"
#include "framework/application.h"
#include "framework/utility.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/name_entry_dialogs.h"
#include "ui/person_ids.h"

namespace {

constexpr uint32_t kFarmReadingKept = 8;

PersonId EditorSpeaker() { return GetSelectedSpecialPersonId(); }

void SayEditor(MessageId id) { g_MessageWindow.Say(GetMessageText(id), 1, 1); }

// Crown name k typed until it can be told from the other one: the same text at the same
// position is refused with `again`.
void EditCrownName(uint32_t owner, uint32_t k, MessageId ask, MessageId again)
{
    // An owner without this crown name gets none by editing. The test comes before the window
    // opens, so nothing has to be closed.
    if (!IsRivalOwnerFileSlot(owner) || !GetImportedOwnerCrownName(owner, k)[0]) return;
    g_MessageWindow.Open(EditorSpeaker(), nullptr, g_MainWindowHandle);
    SayEditor(ask);
    char buffer[11];
    for (;;) {
        std::memset(buffer, 0, sizeof buffer);
        RunCrownNameDialog(buffer, sizeof buffer, 0, EditorSpeaker());
        const uint32_t other = 1 - k;
        if (std::strcmp(buffer, GetImportedOwnerCrownName(owner, other)) != 0 ||
            GetOwnerCrownNamePosition(owner, k) != GetOwnerCrownNamePosition(owner, other))
            break;
        SayEditor(again);
    }
    // An empty entry keeps the crown name: clearing it would take the item away.
    if (buffer[0]) SetImportedOwnerCrownName(owner, k, buffer);
    g_MessageWindow.Close();
}

}  // namespace

void CutSjisText(char* text, uint32_t limit)
{
    uint32_t n = 0;
    while (text[n]) {
        // A lead byte right before the terminator counts as one byte, so the walk cannot step over
        // the end. With limit 8 and seven single bytes before a two-byte character, 7 + 2 passes 8
        // and the text is cut at 7.
        const uint32_t step = IsSjisLeadByte(uint8_t(text[n])) && text[n + 1] ? 2 : 1;
        if (n + step > limit) break;
        n += step;
    }
    text[n] = 0;
}

void EditOwnerNames(uint32_t owner)
{
    g_MessageWindow.Open(EditorSpeaker(), nullptr, g_MainWindowHandle);
    char name[9];
    // An empty name is not stored: an owner without a family name would free its slot.
    SayEditor(msg::kOwnerEditFamilyName);
    std::memset(name, 0, sizeof name);
    RunFullWidthNameDialog(name, sizeof name, EditorSpeaker(), 0, 1);
    if (name[0]) SetOwnerFamilyName(owner, name);
    SayEditor(msg::kOwnerEditGivenName);
    // The buffer is shared: without clearing it, a dialog that writes nothing would leave the
    // family name to be stored as the given name.
    std::memset(name, 0, sizeof name);
    RunFullWidthNameDialog(name, sizeof name, EditorSpeaker(), 0, 1);
    if (name[0]) SetOwnerGivenName(owner, name);
    SayEditor(msg::kOwnerEditReading);
    char reading[33] = {};
    RunKatakanaNameDialog(reading, sizeof reading, 0, EditorSpeaker());
    if (reading[0]) SetOwnerReading(owner, reading);
    g_MessageWindow.Close();
}

void EditOwnerFarmNames(uint32_t owner)
{
    const uint32_t farm = GetOwnerFarm(owner);
    if (!IsOwnerFileFarmId(farm)) return;
    g_MessageWindow.Open(EditorSpeaker(), nullptr, g_MainWindowHandle);
    SayEditor(msg::kOwnerEditFarmName);
    char name[13] = {};
    RunFullWidthNameDialog(name, sizeof name, EditorSpeaker(), 0, 1);
    // Done before the empty test, so an entry of nothing but the suffix leaves the farm's name
    // alone.
    DropFarmNameSuffix(name, GetFarmSuffixKind(farm));
    if (name[0]) SetFarmName(farm, name);
    SayEditor(msg::kOwnerEditFarmReading);
    char reading[33] = {};
    RunKatakanaNameDialog(reading, sizeof reading, 0, EditorSpeaker());
    CutSjisText(reading, kFarmReadingKept);
    if (reading[0]) SetFarmPackedName(farm, reading);
    g_MessageWindow.Close();
}

void EditOwnerCrownName1(uint32_t owner) { EditCrownName(owner, 0, msg::kOwnerEditCrown1, msg::kCrownSameAsSecond); }
void EditOwnerCrownName2(uint32_t owner) { EditCrownName(owner, 1, msg::kOwnerEditCrown2, msg::kCrownSameTwice); }

void RunOwnerNameEditor(uint32_t owner)
{
    if (!IsRivalOwnerFileSlot(owner) || IsOwnerSlotFree(owner)) return;
    // Only the crown names the owner has are offered, each running its own edit.
    const char* items[4] = {"馬主名", "牧場名"};
    // Kept in step with items: with just the second crown name, row 2 is 冠名２ and edits[2] is
    // EditOwnerCrownName2.
    void (*edits[4])(uint32_t) = {EditOwnerNames, EditOwnerFarmNames};
    int32_t count = 2;
    if (GetImportedOwnerCrownName(owner, 0)[0]) {
        items[count] = "冠名１";
        edits[count++] = EditOwnerCrownName1;
    }
    if (GetImportedOwnerCrownName(owner, 1)[0]) {
        items[count] = "冠名２";
        edits[count++] = EditOwnerCrownName2;
    }
    const int32_t item = RunListPopup(-1, -1, count, items, nullptr, 1, 0, g_MainWindowHandle, 0, 10, 0);
    if (item >= 0 && item < count) edits[item](owner);
}
