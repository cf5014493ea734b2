// Standing in, each recording its call, until the information windows exist: a plain window
// with the entity's name and caption buttons.
#include "screens/info/info_windows.h"

#include "breeding/new_crop.h"

#include "database/broodmares.h"
#include "database/farms.h"
#include "database/foals.h"
#include "database/jockeys.h"
#include "database/managed_horses.h"
#include "database/memo_card.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "database/stand_ins.h"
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
constexpr int32_t kPrevious = 0, kNext = 1;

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

// The caller's commands under the browse buttons.
constexpr uint16_t kFirstCommandId = 0x315;
constexpr int32_t kCommandY = 368;

class InfoWindow : public Window {
public:
    EntityKind kind;
    uint32_t entity;
    CaptionButton* buttons[4 + kInfoWindowCommands] = {};
    const InfoWindowCommand* commands;
    int32_t commandCount;

    InfoWindow(EntityKind k, uint32_t id, bool paging, bool visit, const InfoWindowCommand* extra = nullptr, int32_t count = 0)
        : kind(k), entity(id), commands(extra), commandCount(extra ? std::min(count, kInfoWindowCommands) : 0)
    {
        Create(g_MainWindowHandle, kInfoWindowId, 0x2088, 0, 0, 800, 600, 0xFFFF);
        for (int i = 0; i < 4; ++i) {
            const BrowseButton& b = kBrowseButtons[i];
            if ((i < 2 && !paging) || (i == 3 && !visit)) continue;
            buttons[i] = new CaptionButton(b.id, Rect(b.x, 320, 80, 32), b.caption, kButtonFill, kButtonText, 0xFFFF);
            AddChild(buttons[i]);
        }
        for (int32_t i = 0; i < commandCount; ++i) {
            buttons[4 + i] = new CaptionButton(uint16_t(kFirstCommandId + i), Rect(264 + 88 * i, kCommandY, 80, 32),
                                               commands[i].caption, kButtonFill, kButtonText, 0xFFFF);
            AddChild(buttons[4 + i]);
        }
    }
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
        FillRect(0, 0, w, h, 0, 0, kBackdrop);
        SetTextColour(4, kNameColour, 0);
        PrintText(176, 264, EntityName(kind, entity), 40);
    }
    void OnTick(Event& e) override { TickChildPanels(*this, e); }
    int OnButton2(Event&) override
    {
        g_ModalResult = kInfoBrowseClose;
        return 1;
    }
    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        for (const BrowseButton& b : kBrowseButtons)
            if ((e.result & 0x0FFF) == b.id) g_ModalResult = b.result;
        for (int32_t i = 0; i < commandCount; ++i)
            if ((e.result & 0x0FFF) == kFirstCommandId + i) g_ModalResult = commands[i].result;
    }
};

// The player's farm manager's remark on the young horse shown (foal subject 0).
void SayFoalRemark(uint32_t foal, uint32_t remark)
{
    g_MessageEngine.SetFoalSubject(foal, 0);
    ShowMessage(GetPlayerFarmManagerPersonId(), GetMessageText(remark), g_MainWindowHandle);
}

int32_t RunInfoWindow(EntityKind kind, uint32_t id, bool paging, bool visit, const InfoWindowCommand* commands = nullptr,
                      int32_t count = 0, uint32_t remark = 0)
{
    InfoWindow window(kind, id, paging, visit, commands, count);
    OpenAnimated(window, 1);
    if (remark && kind == kEntityFoal) SayFoalRemark(id, remark);
    const int32_t result = ModalLoop::Run(g_MainWindowHandle);
    window.Close();
    return result;
}

int32_t BrowseEntities(const char* name, EntityKind kind, const uint16_t* ids, int32_t count, int32_t& position,
                       bool visit, uint32_t remark = 0)
{
    RecordStandInCall(name, position);
    if (!ids || position < 0 || position >= count) return kInfoBrowseClose;
    for (;;) {
        if (ids[position] >= EntityNoneId(kind)) return kInfoBrowseClose;
        const int32_t result = RunInfoWindow(kind, ids[position], count > 1, visit, nullptr, 0, remark);
        if (result == kPrevious)
            position = (position + count - 1) % count;
        else if (result == kNext)
            position = (position + 1) % count;
        else if (result == kInfoBrowseClose || result == kInfoBrowseVisit)
            return result;
    }
}

}  // namespace

uint32_t EntityNoneId(EntityKind kind)
{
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

int32_t BrowseStallionWindows(const uint16_t* ids, int32_t count, int32_t& position, int32_t, uint16_t)
{
    return BrowseEntities("BrowseStallionWindows", kEntityStallion, ids, count, position, false);
}
int32_t BrowseMareWindows(const uint16_t* ids, int32_t count, int32_t& position, int32_t)
{
    return BrowseEntities("BrowseMareWindows", kEntityBroodmare, ids, count, position, false);
}
int32_t BrowseFoalCards(const uint16_t* ids, int32_t count, int32_t& position, int32_t pageSet)
{
    return BrowseFoalCards(ids, count, position, pageSet, 0);
}
int32_t BrowseFoalCards(const uint16_t* ids, int32_t count, int32_t& position, int32_t, uint32_t remark)
{
    return BrowseEntities("BrowseFoalCards", kEntityFoal, ids, count, position, false, remark);
}
int32_t BrowseRaceHorseWindows(const uint16_t* ids, int32_t count, int32_t& position, int32_t)
{
    return BrowseEntities("BrowseRaceHorseWindows", kEntityRaceHorse, ids, count, position, false);
}
int32_t BrowseJockeyWindows(const uint16_t* ids, int32_t count, int32_t& position, int32_t)
{
    return BrowseEntities("BrowseJockeyWindows", kEntityJockey, ids, count, position, false);
}
int32_t BrowseOwnerWindows(const uint16_t* ids, int32_t count, int32_t& position, int32_t)
{
    return BrowseEntities("BrowseOwnerWindows", kEntityOwner, ids, count, position, true);
}
int32_t BrowseFarmWindows(const uint16_t* ids, int32_t count, int32_t& position, int32_t)
{
    return BrowseEntities("BrowseFarmWindows", kEntityFarm, ids, count, position, true);
}

int32_t ShowStallionWindow(uint32_t stallion, int32_t mode, const InfoWindowCommand* commands, int32_t count)
{
    RecordStandInCall("ShowStallionWindow", int64_t(stallion) << 8 | uint8_t(mode));
    return RunInfoWindow(kEntityStallion, stallion, false, false, commands, count);
}

int32_t ShowMareWindow(uint32_t mare, int32_t mode, const InfoWindowCommand* commands, int32_t count)
{
    RecordStandInCall("ShowMareWindow", int64_t(mare) << 8 | uint8_t(mode));
    return RunInfoWindow(kEntityBroodmare, mare, false, false, commands, count);
}

int32_t ShowFoalCard(uint32_t foal, int32_t mode, const InfoWindowCommand* commands, int32_t count)
{
    RecordStandInCall("ShowFoalCard", int64_t(foal) << 8 | uint8_t(mode));
    return RunInfoWindow(kEntityFoal, foal, false, false, commands, count);
}

int32_t ShowRaceHorseWindow(uint32_t horse, int32_t flags, RaceHorseWindowCallback callback)
{
    RecordStandInCall("ShowRaceHorseWindow", int64_t(horse) << 16 | uint16_t(flags));
    RunInfoWindow(kEntityRaceHorse, horse, false, false);
    return callback ? callback(horse) : 0;
}

void EditOwnHorseMemoCard(uint32_t horse, int32_t help)
{
    RecordStandInCall("EditOwnHorseMemoCard", horse);
    (void)help;
    constexpr int32_t kX = 200, kY = 200, kW = 400, kH = 120;
    g_Screen.BeginEndUpdate(0);
    ShowBackdropWindow();
    DrawWindowFrame(&g_BackdropWindow, kX, kY, kW, kH, 4);
    DrawOutlinedShadowText(&g_BackdropWindow, kX + 24, kY + 24, GetRaceHorseName(horse, 0), kNameColour, kButtonText);
    const uint32_t slot = ManagedHorseSlot(horse);
    if (slot < kManagedHorseCount) {
        char comment[kMemoCardCommentSize + 1] = {};
        std::memcpy(comment, GetMemoCardComment(GetManagedHorseMemo(slot)), kMemoCardCommentSize);
        DrawOutlinedShadowText(&g_BackdropWindow, kX + 24, kY + 56, comment, kNameColour, kButtonText);
    }
    g_BackdropWindow.AddDirty(Rect(kX, kY, kW, kH));
    g_Screen.BeginEndUpdate(1);
    WaitClickWithPromptCursor(g_MainWindowHandle);
}
