// Standing in, each recording its call, until the information windows exist: a plain window
// with the entity's name and caption buttons.
#include "screens/info/info_windows.h"

#include "breeding/horse_dealings.h"
#include "breeding/horse_talks.h"
#include "breeding/new_crop.h"
#include "events/event_manager.h"
#include "events/opening_events.h"
#include "ui/farm_scene.h"

#include "database/broodmares.h"
#include "database/farms.h"
#include "database/foal_slots.h"
#include "database/foals.h"
#include "database/hall_of_fame.h"
#include "database/jockeys.h"
#include "database/list_queries.h"
#include "database/managed_horses.h"
#include "database/memo_card.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/stand_ins.h"
#include "breeding/horse_commands.h"
#include "framework/application.h"
#include "framework/screen_surface.h"
#include "game/title_flow.h"
#include "ui/buttons.h"
#include "ui/message_engine.h"
#include "ui/message_window.h"
#include "ui/person_ids.h"
#include "ui/frames.h"
#include "ui/modal_loop.h"
#include "ui/panel.h"
#include "ui/panel_drawing.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t kInfoWindowId = 242;
constexpr uint16_t kButtonFill = 0x6F7B;
constexpr uint32_t kButtonText = 0x0421;
constexpr uint16_t kBackdrop = 0x0842;
constexpr int32_t kNameColour = 0x7FFF;
// The same values as kInfoPrevious and kInfoNext in the browse loop's header.
constexpr int32_t kPrevious = 0, kNext = 1;

// One fixed button: OnNotify matches a press by its id and gives its result to the modal loop. The
// ids must fit in 12 bits, since OnNotify masks off the rest.
struct BrowseButton {
    uint16_t id;
    int32_t result;
    int32_t x;
    const char* caption;
};
// Previous, next, close, and visit for the persons that can be visited.
constexpr BrowseButton kBrowseButtons[4] = {
    {0x311, kPrevious, 176, "前へ"},
    {0x312, kNext, 264, "次へ"},
    {0x313, kInfoBrowseClose, 352, "閉じる"},
    {0x314, kInfoBrowseVisit, 440, "訪問"},
};

// The commands on a horse, in a row under the caller's: the talk on every horse, the commands
// on the player's own horses and the dealings; the window's result is the command's number.
struct OwnCommand {
    // Doubles as the window's result, so it must differ from the browse results 0, 1, 5 and 7.
    int32_t command;
    const char* caption;
};
constexpr int32_t kTalkCommand = 162;
constexpr int32_t kSellFoalCommand = 273, kBuyFoalCommand = 274;
constexpr OwnCommand kTalk = {kTalkCommand, "話す"};
constexpr OwnCommand kFoalCommands[] = {{166, "メモ"}, {173, "名前"}};
// A foal with a slot fills all four places: memo, name, talk and sale. A fifth command needs a
// larger count, because Add drops what does not fit.
constexpr int32_t kOwnCommandCount = 4;
// Own commands take 0x320 to 0x323, clear of the browse buttons at 0x311 to 0x314 and the caller's
// at 0x315 and 0x316.
constexpr uint16_t kFirstOwnCommandId = 0x320;
constexpr int32_t kOwnCommandY = 416;

// A fixed-size list whose first count places are filled; the others keep a null caption, by which
// the window's constructor skips them.
struct OwnCommandRow {
    OwnCommand commands[kOwnCommandCount] = {};
    int32_t count = 0;
    void Add(const OwnCommand& c)
    {
        if (count < kOwnCommandCount) commands[count++] = c;
    }
};

// The commands of the entity's window: the talk and the dealings on every horse, the own-horse
// commands on the player's.
OwnCommandRow OwnCommandsOf(EntityKind kind, uint32_t id)
{
    OwnCommandRow row;
    // Kinds after kEntityRaceHorse and ids at or beyond the none id have no commands. An empty row
    // also makes RunOwnCommand refuse every result.
    if (kind > kEntityRaceHorse || id >= EntityNoneId(kind)) return row;
    // The own-horse commands keep the row's first places; the talk and the dealings follow.
    switch (kind) {
        case kEntityFoal:
            // Having a foal slot decides between the two rows: with one, the memo, name, talk and
            // sale; without one, the talk and purchase.
            if (FindFoalSlot(id) < kFoalSlotCount) {
                for (const OwnCommand& c : kFoalCommands) row.Add(c);
                row.Add(kTalk);
                row.Add({kSellFoalCommand, "売却"});
            } else {
                row.Add(kTalk);
                row.Add({kBuyFoalCommand, "購入"});
            }
            break;
        default: break;
    }
    return row;
}

// The caller's commands under the browse buttons.
constexpr uint16_t kFirstCommandId = 0x315;
constexpr int32_t kCommandY = 368;

// One showing of one entity, built afresh for each pass of the loops below. The unnamed namespace
// keeps it apart from the InfoWindow of the shared header.
class InfoWindow : public Window {
public:
    EntityKind kind;
    uint32_t entity;
    // Places are fixed by group: 0 to 3 browse, 4 and 5 the caller's, 6 to 9 own commands. A
    // button that is not offered leaves its place null.
    CaptionButton* buttons[4 + kInfoWindowCommands + kOwnCommandCount] = {};
    // Borrowed from the caller, and read again at each press, so the array must outlive the
    // window.
    const InfoWindowCommand* commands;
    // At most kInfoWindowCommands, and 0 when no array is given, so loops over the commands never
    // touch a null pointer.
    int32_t commandCount;
    // What is left of the entity's row once commands already given by the caller are taken out.
    // Its order decides both the button ids and their places.
    OwnCommandRow own;

    InfoWindow(EntityKind k, uint32_t id, bool paging, bool visit, const InfoWindowCommand* extra = nullptr, int32_t count = 0)
        : kind(k), entity(id), commands(extra), commandCount(extra ? std::min(count, kInfoWindowCommands) : 0)
    {
        Create(g_MainWindowHandle, kInfoWindowId, 0x2088, 0, 0, 800, 600, 0xFFFF);
        for (int i = 0; i < 4; ++i) {
            const BrowseButton& b = kBrowseButtons[i];
            // Paging governs the first two buttons and visit the last; close is made in every
            // case.
            if ((i < 2 && !paging) || (i == 3 && !visit)) continue;
            buttons[i] = new CaptionButton(b.id, Rect(b.x, 320, 80, 32), b.caption, kButtonFill, kButtonText, 0xFFFF);
            AddChild(buttons[i]);
        }
        for (int32_t i = 0; i < commandCount; ++i) {
            buttons[4 + i] = new CaptionButton(uint16_t(kFirstCommandId + i), Rect(264 + 88 * i, kCommandY, 80, 32),
                                               commands[i].caption, kButtonFill, kButtonText, 0xFFFF);
            AddChild(buttons[4 + i]);
        }
        // A command the caller gives itself is not offered twice.
        for (const OwnCommand& c : OwnCommandsOf(kind, entity).commands)
            if (c.caption && std::none_of(commands, commands + commandCount,
                                          [&](const InfoWindowCommand& w) { return w.result == c.command; }))
                own.Add(c);
        // Numbered by place in the filtered row, so no gap is left. If the caller supplies 166
        // itself, name, talk and sale stand at x 88, 176 and 264.
        for (int32_t i = 0; i < own.count; ++i) {
            CaptionButton*& b = buttons[4 + kInfoWindowCommands + i];
            b = new CaptionButton(uint16_t(kFirstOwnCommandId + i), Rect(88 + 88 * i, kOwnCommandY, 80, 32),
                                  own.commands[i].caption, kButtonFill, kButtonText, 0xFFFF);
            AddChild(b);
        }
    }
    // The window owns its buttons. They come off the child list before being freed, so the base
    // destructor finds none of them there.
    ~InfoWindow() override
    {
        Window::Close();
        for (CaptionButton*& b : buttons) {
            RemoveChild(b);
            delete b;
        }
    }
    void Draw() override
    {
        // The fill covers the whole window, so it has to come before the name.
        FillRect(0, 0, w, h, 0, 0, kBackdrop);
        SetTextColour(4, kNameColour, 0);
        PrintText(176, 264, EntityName(kind, entity), 40);
    }
    void OnTick(Event& e) override { TickChildPanels(*this, e); }
    int OnButton2(Event&) override
    {
        // The same result as the close button, so a right click ends the browse in the same way.
        g_ModalResult = kInfoBrowseClose;
        return 1;
    }
    // Turns a button press into the window's result by looking its id up in the three groups. An
    // id found in none of them leaves g_ModalResult as it was.
    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        for (const BrowseButton& b : kBrowseButtons)
            if ((e.result & 0x0FFF) == b.id) g_ModalResult = b.result;
        for (int32_t i = 0; i < commandCount; ++i)
            if ((e.result & 0x0FFF) == kFirstCommandId + i) g_ModalResult = commands[i].result;
        // The index recovered from the id must point into the same filtered row that the
        // constructor numbered, not the full row of OwnCommandsOf.
        for (int32_t i = 0; i < own.count; ++i)
            if ((e.result & 0x0FFF) == kFirstOwnCommandId + i) g_ModalResult = own.commands[i].command;
    }
};

// The player's farm manager's remark on the young horse shown (foal subject 0).
void SayFoalRemark(uint32_t foal, uint32_t remark)
{
    // The subject is set before the text is fetched and shown, so the message has its foal to
    // refer to.
    g_MessageEngine.SetFoalSubject(foal, 0);
    ShowMessage(GetPlayerFarmManagerPersonId(), GetMessageText(remark), g_MainWindowHandle);
}

// Shows the entity once and gives the result of that showing. A remark of 0 means none, and one
// for any kind but a foal is passed over.
int32_t RunInfoWindow(EntityKind kind, uint32_t id, bool paging, bool visit, const InfoWindowCommand* commands = nullptr,
                      int32_t count = 0, uint32_t remark = 0)
{
    InfoWindow window(kind, id, paging, visit, commands, count);
    OpenAnimated(window, 1);
    // Spoken once the window is open but before its modal loop starts, so the remark is over
    // before the buttons are waited on.
    if (remark && kind == kEntityFoal) SayFoalRemark(id, remark);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    window.Close();
    return result;
}

// The talk on the horse.
void TalkAbout(EntityKind kind, uint32_t id)
{
    switch (kind) {
        case kEntityFoal: TalkAboutYoungHorse(id); break;
        default: break;
    }
}

// A dealing's command: true when it is one, with `gone` set when the horse changed hands.
bool RunDealing(EntityKind kind, uint32_t id, int32_t result, bool& gone)
{
    switch (kind) {
        case kEntityFoal:
            if (result == kSellFoalCommand) gone = SellYoungHorse(id) != 0;
            else if (result == kBuyFoalCommand) gone = BuyYoungHorse(id) != 0;
            else return false;
            return true;
        default: return false;
    }
}

// The own-horse command of a window's result: true when it ran (the window shows the horse
// again), with `gone` set when the horse left the window's hands (sold or bought).
bool RunOwnCommand(EntityKind kind, uint32_t id, int32_t result, bool& gone)
{
    gone = false;
    // Built again for this entity, so a result counts only if the command applies to it now. The
    // row is the full one, without the caller's exclusions, which is why the caller's results have
    // to be tested first.
    const OwnCommandRow own = OwnCommandsOf(kind, id);
    if (std::none_of(own.commands, own.commands + own.count, [&](const OwnCommand& c) { return c.command == result; }))
        return false;
    // The command's conversation over the horse's name, as over its window.
    g_Screen.BeginEndUpdate(0);
    ShowBackdropWindow();
    g_BackdropWindow.FillRect(0, 0, 800, 600, 0, 0, kBackdrop);
    // The same place and colour as in the window's Draw, so the name stays put when the window
    // gives way to the conversation.
    DrawOutlinedShadowText(&g_BackdropWindow, 176, 264, EntityName(kind, id), kNameColour, kButtonText);
    g_BackdropWindow.AddDirty(Rect(0, 0, 800, 600));
    g_Screen.BeginEndUpdate(1);
    if (result == kTalkCommand) {
        TalkAbout(kind, id);
        return true;
    }
    if (RunDealing(kind, id, result, gone)) return true;
    // What remains here is the memo or the name, as the talk and the dealings have already
    // returned. Both leave the horse where it is, so gone stays false.
    if (result == 166) EditYoungHorseMemoCard(id);
    if (result == 173) RenameYoungHorse(id);
    return true;
}

// The entity's window until a result other than an own-horse command; kInfoBrowseClose once
// the horse has changed hands.
int32_t RunInfoWindowWithCommands(EntityKind kind, uint32_t id, bool paging, bool visit,
                                  const InfoWindowCommand* commands = nullptr, int32_t count = 0, uint32_t remark = 0)
{
    for (;;) {
        const int32_t result = RunInfoWindow(kind, id, paging, visit, commands, count, remark);
        // The range tested next is empty when commands is null, so the test then finds nothing.
        bool gone = false;
        // The caller's own commands reach the caller.
        if (std::any_of(commands, commands + (commands ? count : 0),
                        [&](const InfoWindowCommand& c) { return c.result == result; }))
            return result;
        // Whatever is not an own command, such as paging, close or visit, is for the browse to
        // handle.
        if (!RunOwnCommand(kind, id, result, gone)) return result;
        // After a deal the entity's standing has changed, so the window is not opened on it again.
        if (gone) return kInfoBrowseClose;
    }
}

// Moves through position by reference, so the caller finds the last entry shown there when the
// browse ends.
int32_t BrowseEntities(const char* name, EntityKind kind, const uint16_t* ids, int32_t count, int32_t& position,
                       bool visit, uint32_t remark = 0)
{
    // Recorded ahead of the checks, so a call with an empty list or a bad position is recorded
    // too.
    RecordStandInCall(name, position);
    if (!ids || position < 0 || position >= count) return kInfoBrowseClose;
    for (;;) {
        if (ids[position] >= EntityNoneId(kind)) return kInfoBrowseClose;
        // Paging is offered only with more than one entry, which also keeps the remainders below
        // from dividing by zero.
        const int32_t result = RunInfoWindowWithCommands(kind, ids[position], count > 1, visit, nullptr, 0, remark);
        // Both ends wrap: in a list of 3, previous from 0 gives (0 + 2) % 3 = 2, and next from 2
        // gives 0.
        if (result == kPrevious)
            position = (position + count - 1) % count;
        else if (result == kNext)
            position = (position + 1) % count;
        else if (result == kInfoBrowseClose || result == kInfoBrowseVisit)
            return result;
    }
}

}  // namespace

// The first id that is no longer a real entity of the kind. An unknown kind gives 0, so the
// callers' test of id >= none rejects every id.
uint32_t EntityNoneId(EntityKind kind)
{
    // Indexed by EntityKind, so the order must follow the enum.
    static constexpr uint32_t kNone[kEntityKinds] = {450, 2310, 2400, 10000, 400, 238, 98};
    return kind >= 0 && kind < kEntityKinds ? kNone[kind] : 0;
}

const char* EntityName(EntityKind kind, uint32_t id)
{
    switch (kind) {
        case kEntityStallion: return GetStallionName(id);
        case kEntityBroodmare: return GetBroodmareName(id);
        case kEntityFoal: return GetFoalDisplayName(id);
        case kEntityRaceHorse: return GetRaceHorseName(id, 0);
        case kEntityJockey: return GetJockeyFullName(id);
        case kEntityOwner: return GetOwnerDisplayName(id);
        case kEntityFarm: return GetFarmName(id);
        default: return "";
    }
}

int32_t BrowseFoalCards(const uint16_t* ids, int32_t count, int32_t& position, int32_t pageSet)
{
    // A remark of 0 keeps the manager silent.
    return BrowseFoalCards(ids, count, position, pageSet, 0);
}
int32_t BrowseFoalCards(const uint16_t* ids, int32_t count, int32_t& position, int32_t, uint32_t remark)
{
    // The page set has no effect on this window, and foals are browsed without the visit button.
    return BrowseEntities("BrowseFoalCards", kEntityFoal, ids, count, position, false, remark);
}

int32_t ShowFoalCard(uint32_t foal, int32_t mode, const InfoWindowCommand* commands, int32_t count)
{
    // Packs both arguments into one number, the mode in the low 8 bits: foal 5 with mode 2 is
    // recorded as 1282. The widening comes before the shift, so no bits of the foal are lost.
    RecordStandInCall("ShowFoalCard", int64_t(foal) << 8 | uint8_t(mode));
    return RunInfoWindowWithCommands(kEntityFoal, foal, false, false, commands, count);
}

// Draws straight into the caller's window and returns, with no modal loop. The scene goes first
// because the frame and names lie on top of it.
void ShowFarmPresentation(uint32_t farm, Window* window)
{
    RecordStandInCall("ShowFarmPresentation", farm);
    DrawFarmScene(window, farm);
    // The height allows 28 for each of four names, the same step and limit as the loop below.
    DrawWindowFrame(window, 24, 24, 360, 56 + 28 * 4, 4);
    DrawOutlinedShadowText(window, 48, 44, GetFarmNameWithSuffix(farm), kNameColour, kButtonText);
    // The list call is given no size, so the array itself must be large enough for the longest
    // list.
    uint16_t stallions[450 + 1];
    const uint32_t n = ListStallionsAtFarm(0, farm, stallions);
    // Stops at four names, at y 80, 108, 136 and 164; further stallions are left out.
    for (uint32_t i = 0; i < n && i < 4; ++i)
        DrawOutlinedShadowText(window, 64, 80 + 28 * int32_t(i), GetStallionName(stallions[i]), kNameColour, kButtonText);
}
