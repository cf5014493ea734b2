#include "support/dialogue_recorder.h"

#include "management/visits.h"
#include "screens/info/command_icons.h"
#include "screens/info/hall_of_fame_card.h"
#include "screens/info/info_window.h"
#include "screens/info/memo_card_editor.h"
#include "screens/lists/hall_of_fame_list.h"
#include "screens/lists/list_family.h"
#include "ui/panel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "database/calendar.h"
#include "database/game_state.h"
#include "events/event_manager.h"
#include "framework/application.h"
#include "framework/cursor_manager.h"
#include "game/home_screen.h"
#include "platform/headless/headless.h"
#include "race/race_entry_screen.h"
#include "race_week/race_day_page.h"
#include "ui/buttons.h"
#include "ui/list_box.h"
#include "ui/list_view.h"
#include "ui/message_engine.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "screens/lists/trainer_list_view.h"
#include "ui/multi_select.h"
#include "ui/name_entry_dialogs.h"
#include "ui/popup_box.h"
#include "year_end/horse_report_lists.h"

namespace hl = plat::headless;

namespace {

// The responder that hears the message engine now.
DialogueRecorder* g_Listening = nullptr;

// Whether a window of the id (the click marks aside) is on the screen.
bool IsWindowShown(DisplayContext* dc, uint16_t id)
{
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
        // The id first: it is the element's own, and the cast only for the window of that id.
        if ((w->id & 0x0FFF) != id) continue;
        const Window* window = answering::CastTo<Window>(w);
        if (window && (window->style & kStyleShown)) return true;
    }
    return false;
}

// The windows the look asks after by id, taken in one walk of the stack (a look asks after a dozen
// ids at each of some 600,000 pumps a year); an id outside the set is asked of the stack itself.
class ShownWindows {
public:
    explicit ShownWindows(DisplayContext* dc) : dc_(dc)
    {
        for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
            const int k = Index(w->id & 0x0FFF);
            if (k < 0 || (shown_ & (1u << k))) continue;
            const Window* window = answering::CastTo<Window>(w);
            if (window && (window->style & kStyleShown)) shown_ |= 1u << k;
        }
    }
    bool operator()(uint16_t id) const
    {
        const int k = Index(id);
        return k < 0 ? IsWindowShown(dc_, id) : (shown_ & (1u << k)) != 0;
    }

private:
    static int Index(uint32_t id)
    {
        switch (id) {
        case 243: return 0;
        case 194: return 1;  // the race-horse window
        case 206: return 2;
        case 218: return 3;
        case 231: return 4;
        case 225: return 5;
        case 239: return 6;
        case 245: return 7;
        case 257: return 8;
        case 250: return 9;
        case 242: return 10;
        default: return -1;
        }
    }
    DisplayContext* dc_;
    uint32_t shown_ = 0;
};

// What a look asks first of the stack's shown windows: a hall-of-fame record card (the frontmost),
// the trainers' selection screen, a family's list window and the hall-of-fame list. One walk, each window's type asked once (its kinds kept per type).
struct ListsOnStack {
    HallOfFameCard* card = nullptr;
    bool selection = false, family = false, hallOfFameList = false;

    explicit ListsOnStack(DisplayContext* dc)
    {
        for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
            const uint8_t kinds = KindsOf(w);
            const bool asked = kinds & (kCard | kSelection | kFamily | kHallOfFameList);
            // A window's base needs no check of its type once the table knows it is one.
            if (!asked || !(kinds & kWindow) || !(static_cast<const Window*>(w)->style & kStyleShown)) continue;
            if ((kinds & kCard) && !card) card = dynamic_cast<HallOfFameCard*>(w);
            selection = selection || (kinds & kSelection);
            family = family || (kinds & kFamily);
            hallOfFameList = hallOfFameList || (kinds & kHallOfFameList);
        }
    }

private:
    enum : uint8_t { kWindow = 1, kCard = 2, kSelection = 4, kFamily = 8, kHallOfFameList = 16 };
    static uint8_t KindsOf(HotSpot* w)
    {
        struct Known {
            const std::type_info* type = nullptr;
            uint8_t kinds = 0;
        };
        static Known known[answering::kTypeSlots];
        const std::type_info* type = &typeid(*w);
        Known& k = known[answering::TypeSlot(type)];
        if (k.type != type) {
            uint8_t kinds = 0;
            if (dynamic_cast<Window*>(w)) kinds |= kWindow;
            if (dynamic_cast<HallOfFameCard*>(w)) kinds |= kCard;
            if (dynamic_cast<SelectionScreen*>(w)) kinds |= kSelection;
            if (dynamic_cast<FamilyListWindow*>(w)) kinds |= kFamily;
            if (dynamic_cast<HallOfFameListWindow*>(w)) kinds |= kHallOfFameList;
            k = {type, kinds};
        }
        return k.kinds;
    }
};

// Whether a horse report list (window 240, an id other screens share) is shown.
constexpr uint16_t kReportListId = 240;
bool IsReportListShown(DisplayContext* dc)
{
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
        if ((w->id & 0x0FFF) != kReportListId) continue;
        const HorseReportList* list = answering::CastTo<HorseReportList>(w);
        if (list && (list->style & kStyleShown)) return true;
    }
    return false;
}

// Whether the shown window of the id stands above the message window (a dialogue kept open
// while the player looks at horses, as the retirement's does), or the message window is closed.
bool AboveTheMessageWindow(DisplayContext* dc, uint16_t id)
{
    if (!g_MessageWindow.IsShown()) return true;
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
        if (w == static_cast<HotSpot*>(&g_MessageWindow)) return false;
        const Window* window = answering::CastTo<Window>(w);
        if (window && (window->id & 0x0FFF) == id && (window->style & kStyleShown)) return true;
    }
    return false;
}

// The centre of the choose icon of a single choice (look 0) in the shown window of the id.
bool SingleChoiceIconPoint(DisplayContext* dc, uint16_t id, Point& out)
{
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
        const Window* window = answering::CastTo<Window>(w);
        if (!window || (window->id & 0x0FFF) != id || !(window->style & kStyleShown)) continue;
        for (HotSpot* c = window->firstChild; c; c = c->link2) {
            const BackIconButton* icon = answering::CastTo<BackIconButton>(c);
            if (!icon || icon->look != 0) continue;
            const Rect r = icon->ScreenRect();
            out = Point(r.x + r.w / 2, r.y + r.h / 2);
            return true;
        }
    }
    return false;
}

// The centre of the enabled command icon of the id in the shown window of the id (the young
// horse's card that only its registration leaves).
bool EnabledCommandIconPoint(DisplayContext* dc, uint16_t windowId, uint16_t iconId, Point& out)
{
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
        const Window* window = answering::CastTo<Window>(w);
        if (!window || (window->id & 0x0FFF) != windowId || !(window->style & kStyleShown)) continue;
        for (HotSpot* c = window->firstChild; c; c = c->link2) {
            const CommandIconButton* icon = dynamic_cast<const CommandIconButton*>(c);
            if (!icon || (c->id & 0x0FFF) != iconId || !icon->enabled) continue;
            const Rect r = icon->ScreenRect();
            out = Point(r.x + r.w / 2, r.y + r.h / 2);
            return true;
        }
    }
    return false;
}

// The centre of a back icon that chooses or marks (look 0 or 1) in any shown window.
bool MarkIconPoint(DisplayContext* dc, Point& out)
{
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
        const Window* window = answering::CastTo<Window>(w);
        if (!window || !(window->style & kStyleShown)) continue;
        for (HotSpot* c = window->firstChild; c; c = c->link2) {
            const BackIconButton* icon = answering::CastTo<BackIconButton>(c);
            if (!icon || icon->look > 1) continue;
            const Rect r = icon->ScreenRect();
            out = Point(r.x + r.w / 2, r.y + r.h / 2);
            return true;
        }
    }
    return false;
}

// Whether the close icon of the shown window of the id is disabled (neither it nor a right
// click leaves).
bool CloseIconDisabled(DisplayContext* dc, uint16_t windowId)
{
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
        const Window* window = answering::CastTo<Window>(w);
        if (!window || (window->id & 0x0FFF) != windowId || !(window->style & kStyleShown)) continue;
        for (HotSpot* c = window->firstChild; c; c = c->link2)
            if (const CommandIconButton* icon = dynamic_cast<const CommandIconButton*>(c))
                if ((c->id & 0x0FFF) == 163) return !icon->enabled;
    }
    return false;
}

// The horse a shown information window shows (its name panel's); `none` when none is shown.
uint16_t ShownInfoEntity(DisplayContext* dc, uint16_t windowId, uint16_t namePanel, uint16_t none)
{
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
        const Window* window = answering::CastTo<Window>(w);
        if (!window || (window->id & 0x0FFF) != windowId || !(window->style & kStyleShown)) continue;
        for (HotSpot* c = window->firstChild; c; c = c->link2)
            if ((c->id & 0x0FFF) == namePanel)
                if (const InfoPanel* name = dynamic_cast<const InfoPanel*>(c)) return name->entity;
    }
    return none;
}
uint16_t ShownRaceHorse(DisplayContext* dc) { return ShownInfoEntity(dc, 194, 196, 10000); }

// Whether a panel of the shown window of the id is on its way (it takes no click then).
bool InfoWindowSliding(DisplayContext* dc, uint16_t id)
{
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
        Window* window = answering::CastTo<Window>(w);
        if (window && (window->id & 0x0FFF) == id && (window->style & kStyleShown))
            return Panel::IsAnyChildSliding(*window) != 0;
    }
    return false;
}

// The broodmare window offering only to buy the mare shown (no manager's comment): the
// opening's offer of broodmares, where a player who answers takes her.
bool IsBuyOnlyMareWindow(DisplayContext* dc)
{
    constexpr uint16_t kMareWindow = 218, kMarePicture = 219, kBuyButton = 271, kTalkIcon = 162;
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
        const Window* window = answering::CastTo<Window>(w);
        if (!window || (window->id & 0x0FFF) != kMareWindow || !(window->style & kStyleShown)) continue;
        bool buy = false, talk = false;
        for (HotSpot* c = window->firstChild; c; c = c->link2) {
            if ((c->id & 0x0FFF) == kTalkIcon)
                if (const CommandIconButton* icon = dynamic_cast<const CommandIconButton*>(c)) talk = icon->enabled;
            if ((c->id & 0x0FFF) != kMarePicture) continue;
            const Window* picture = answering::CastTo<Window>(c);
            for (HotSpot* b = picture ? picture->firstChild : nullptr; b; b = b->link2)
                if ((b->id & 0x0FFF) == kBuyButton)
                    if (const Control* button = dynamic_cast<const Control*>(b)) buy = (button->flags & kControlEnabled) != 0;
        }
        return buy && !talk;
    }
    return false;
}

// The window (the click marks aside) on top when the innermost open modal loop began; 0 when no
// loop is open.
uint16_t InnermostLoopWindowId() { return ModalLoop::InnermostLoopWindowId() & 0x0FFF; }

const char* const kDayNames[3] = {"weekdays", "Saturday", "Sunday"};

std::string Date()
{
    char date[48];
    std::snprintf(date, sizeof date, "year %u week %u %s: ", GetGameYearCounter(), GetCurrentWeekIndex(),
                  kDayNames[GetWeekPhase() % 3]);
    return date;
}

const char* KindName(Shown kind)
{
    switch (kind) {
    case Shown::Prompt: return "prompt";
    case Shown::Box: return "yes/no box";
    case Shown::List: return "list";
    case Shown::Entry: return "entry screen";
    case Shown::Popup: return "list popup";
    case Shown::Name: return "name entry";
    }
    return "?";
}

// What a dialog without a proposal is given (typed as the player types it).
std::string DefaultName(NameEntryDialog& dialog)
{
    if (dynamic_cast<FullWidthNameDialog*>(&dialog)) return reinterpret_cast<const char*>(u8"山田");
    if (dynamic_cast<CrownNameDialog*>(&dialog)) return reinterpret_cast<const char*>(u8"さくら");
    if (dynamic_cast<KatakanaNameDialog*>(&dialog)) return "yamada";
    if (dynamic_cast<AddressFormDialog*>(&dialog)) return "sennsei";
    if (dynamic_cast<KatakanaDigitNameDialog*>(&dialog)) return reinterpret_cast<const char*>(u8"はやて");
    return "";
}

// A button's centre on the screen: its area lies in its dialog's.
Point CentreOf(const Window& dialog, const Rect& button)
{
    const Rect r = dialog.ScreenRect();
    return Point(r.x + button.x + button.w / 2, r.y + button.y + button.h / 2);
}

}  // namespace

DialogueRecorder::DialogueRecorder(Mode m, PumpHook hook) : mode(m), ownsPumpHook_(hook == PumpHook::Own)
{
    Listen();
    depth_ = g_Cursor.Depth();
    g_Listening = this;
    SetMessageTextHook([](MessageId id) {
        if (g_Listening) g_Listening->Heard(id);
    });
    if (ownsPumpHook_) hl::SetPumpHook([this] { Look(); });
}

DialogueRecorder::~DialogueRecorder()
{
    if (ownsPumpHook_) hl::SetPumpHook(nullptr);
    SetMessageTextHook(nullptr);
    if (g_Listening == this) g_Listening = nullptr;
}

DialogueRecorder* DialogueRecorder::Current() { return g_Listening; }

std::vector<uint32_t> DialogueRecorder::Messages() const
{
    std::vector<uint32_t> ids;
    for (const TranscriptLine& line : transcript) ids.push_back(line.message);
    return ids;
}

std::vector<std::string> DialogueRecorder::Failures() const
{
    std::vector<std::string> failures = unexpected;
    for (const ScriptedAnswer& a : queue) failures.push_back(std::string("an answer for a ") + KindName(a.kind) + " left unused");
    return failures;
}

void DialogueRecorder::SaveFrameSoon(const std::string& path, uint32_t ms)
{
    framePath_ = path;
    frameAt_ = hl::Now() + ms;
}

void DialogueRecorder::Heard(uint32_t message)
{
    transcript.push_back({-1, message});
}

// A text fetched is the line of whoever speaks in the dialogue window when the player is next
// asked to click or answer; nobody's (-1) when no dialogue window shows then.
void DialogueRecorder::AttributeSpeaker()
{
    const MessageWindow* window = answering::OnStack<MessageWindow>(true);
    for (; unattributed_ < transcript.size(); ++unattributed_) transcript[unattributed_].speaker = window ? window->speaker : -1;
}

bool DialogueRecorder::Answers() const
{
    if (mode != Mode::Default) return true;
    if (GetGameYearCounter() != 0) return false;
    return playsOpeningWeeks ? !openingOver_ : !g_EventManager.IsEventDone(1, 14);
}

void DialogueRecorder::PlayHomeTurn(DisplayContext* dc)
{
    constexpr uint16_t kAutoAdvanceScreenId = 240;
    const uint32_t now = hl::Now();
    if (!hl::ScriptDone() || now - homeActedAt_ < 1000) return;
    // A race day page of a race of his horses: he runs it unseen (the skip command; its question
    // is answered yes), as the weeks pass at once.
    RaceDayPage* page = dc && dc->top ? answering::CastTo<RaceDayPage>(dc->top) : nullptr;
    if (page) {
        if (InnermostLoopWindowId() != kRaceDayPageId || page->Busy || Panel::IsAnyChildSliding(*page) || g_MessageWindow.IsShown()) return;
        homeActedAt_ = now;
        hl::Script s;
        hl::Play(answering::ClickAt(s.Wait(300), Point{714 + 32, kCommandBarY + 36}));
        return;
    }
    // A screen that only shows (a month's balance, the conception results, a fan vote), its own
    // loop running and its words said: left by the right button.
    if (ClosableScreen* shown = dc && dc->top ? answering::CastTo<ClosableScreen>(dc->top) : nullptr) {
        if (InnermostLoopWindowId() != (shown->id & 0x0FFF) || g_MessageWindow.IsShown() || answering::IsClickPrompt()) return;
        homeActedAt_ = now;
        hl::Script s;
        hl::Play(s.Wait(300).MoveTo(400, 300).Wait(30).Press(400, 300, 2).Wait(60).Release(400, 300, 2));
        return;
    }
    // The dialog's own loop runs: its OK button (the count stays at 52).
    if (InnermostLoopWindowId() == kAutoAdvanceScreenId) {
        // Once its cards stand (a click before is lost), and again while it stays.
        if (now - homeActedAt_ < 3000) return;
        homeActedAt_ = now;
        hl::Script s;
        hl::Play(answering::ClickAt(s.Wait(500), Point{144 + 360 + 32, 104 + 350 + 32}));
        return;
    }
    const bool homeWaits = dc && dc->top == &g_HomeScreen && g_ModalDepth > 0 && !Panel::IsAnyChildSliding(g_HomeScreen) &&
                           !g_MessageWindow.IsShown() && !IsAutoAdvanceActive();
    if (!homeWaits) return;
    homeActedAt_ = now;
    hl::Script s;
    if (g_EventManager.IsEventDone(1, 14)) {
        // The system drawer's automatic advance button.
        constexpr int kTabY = 528 + 36, kSystemTabX = 524 + 38 + 32, kAutoAdvanceX = 524 + 69 + 28, kSecondRowY = 392 + 149 + 28;
        answering::ClickAt(s.Wait(100), Point{kSystemTabX, kTabY});
        hl::Play(answering::ClickAt(s.Wait(900), Point{kAutoAdvanceX, kSecondRowY}));
    } else {
        // The week's end, asked by the right button and answered yes.
        hl::Play(s.Wait(100).MoveTo(400, 300).Wait(30).Press(400, 300, 2).Wait(60).Release(400, 300, 2));
    }
}

void DialogueRecorder::NoteUnexpected(const std::string& what) { unexpected.push_back(Date() + what); }

const ScriptedAnswer* DialogueRecorder::Next(Shown kind, const std::string& what)
{
    if (mode != Mode::Queue) return nullptr;
    if (queue.empty() || queue.front().kind != kind) {
        NoteUnexpected(std::string("an unexpected ") + KindName(kind) + (what.empty() ? "" : " after \"" + what + "\""));
        return nullptr;
    }
    current_ = queue.front();
    queue.pop_front();
    return &current_;
}

// After the opening weeks: every modal loop and dialogue window that shows, once each.
void DialogueRecorder::WatchScreens()
{
    std::string seen = ModalLoop::DescribeOpenLoops();
    // The dialogue window once its speaker's face shows: it opens a moment before.
    if (seen.empty() && g_MessageWindow.IsShown() && (g_MessageWindow.faceWindow.style & kStyleShown))
        seen = "the dialogue window of person " + std::to_string(g_MessageWindow.speaker);
    if (seen.empty() || seen == lastScreen_) return;
    lastScreen_ = seen;
    NoteUnexpected(seen);
}

void DialogueRecorder::AnswerBox()
{
    int yes = 1;
    if (mode == Mode::Given) {
        if (answered_ < answers.size()) yes = answers[answered_];
        ++answered_;
    } else if (const ScriptedAnswer* a = Next(Shown::Box, LastText())) {
        yes = a->value;
    }
    hl::Script s;
    hl::Play(answering::AnswerBox(s.Wait(100), yes));
}

void DialogueRecorder::AnswerList(bool marking)
{
    const size_t k = size_t(shownLists - 1);
    std::vector<int> rows = marking ? std::vector<int>{0, -2} : std::vector<int>{0};
    if (mode == Mode::Given) {
        rows = k < lists.size() ? lists[k] : std::vector<int>{};
    } else if (const ScriptedAnswer* a = Next(Shown::List, LastText())) {
        rows = a->rows;
    } else {
        // Shown again in the same event: alternately cancelled and answered, as a popup is, so
        // that a loop over it ends either way.
        const int32_t event = g_EventManager.RunningEvent();
        listsInEvent_ = event >= 0 && event == listEvent_ ? listsInEvent_ + 1 : 0;
        listEvent_ = event;
        if (listsInEvent_ % 2) rows.clear();
        if (event < 0) {
            const uint32_t week = GetGameYearCounter() * 52 + GetCurrentWeekIndex();
            if (week != listWeek_) listsThisWeek_.clear(), listWeek_ = week;
            const std::string text = LastText();
            auto seen = std::find_if(listsThisWeek_.begin(), listsThisWeek_.end(), [&](const auto& e) { return e.first == text; });
            if (seen == listsThisWeek_.end()) seen = listsThisWeek_.insert(listsThisWeek_.end(), {text, 0});
            if (++seen->second % 3 == 0) rows.clear();
        }
    }
    // A list of the families whose row opens the horse's window: one row at a time, each marked
    // in its window; the rest of the answer when the list is back.
    if (marking && rows.size() > 1 && answering::ShownFamilyList()) {
        pendingRows_.assign(rows.begin() + 1, rows.end());
        rows.erase(rows.begin() + 1, rows.end());
    }
    ClickListRows(rows);
}

void DialogueRecorder::ClickListRows(const std::vector<int>& rows)
{
    FamilyListView* family = answering::ShownFamilyList();
    markInWindow_ = !rows.empty() && rows[0] >= 0 && family;
    // After the list has slid in: its rows, then done; or the right button to cancel.
    hl::Script s;
    uint32_t length = 1500;
    s.Wait(1500);
    // A family's rows are list positions: one outside the ten shown is scrolled to with the
    // wheel, as the player would, and the rows are clicked where they then stand.
    int32_t top = family ? family->view.topRow : 0;
    if (family && !rows.empty() && rows[0] >= 0 && g_App.scrollLines != 0) {
        const int32_t row = rows[0], count = family->view.rowCount;
        const int32_t perStep = g_App.scrollLines >= 1 && g_App.scrollLines <= 9 ? g_App.scrollLines : kListVisibleRows;
        int32_t steps = 0;
        if (row >= top + kListVisibleRows) {
            steps = -((row - top) / perStep);
            top = std::min(top + (row - top) / perStep * perStep, count - kListVisibleRows);
        } else if (row < top) {
            steps = (top - row + perStep - 1) / perStep;
            top = std::max(top - steps * perStep, 0);
        }
        if (steps != 0) {
            s.MoveTo(200, kListShownY + kListHighlightTop + 12).Wait(100).Wheel(120 * steps).Wait(300);
            length += 400;
        }
    }
    if (!rows.empty()) {
        for (size_t i = 0; i < rows.size(); ++i) {
            const int row = rows[i];
            const int y = row == -2 ? kListShownY + 320 : kListShownY + kListHighlightTop + 12 + kListRowHeight * (row - top);
            const int x = row == -2 ? 676 : 200;
            if (i > 0) s.Wait(1500), length += 1500;
            // The row highlight follows the cursor by the tick: the press waits for it.
            s.MoveTo(x, y).Wait(200).Press(x, y).Wait(60).Release(x, y);
            length += 260;
        }
    } else {
        s.MoveTo(400, 400).Wait(30).Press(400, 400, 2).Wait(60).Release(400, 400, 2);
        length += 90;
    }
    listBusyUntil_ = hl::Now() + length + 50;
    hl::Play(s);
}

void DialogueRecorder::AnswerPopup(ListBox& popup)
{
    const size_t k = size_t(shownPopups - 1);
    int item = 0;
    if (mode == Mode::Given) {
        item = k < popups.size() ? popups[k] : -1;
    } else if (const ScriptedAnswer* a = Next(Shown::Popup, LastText())) {
        item = a->value;
    } else if (popup.cancelRow) {
        // Shown again in the same event: alternately its cancel row and its first entry, so that
        // a loop that ends on either ends.
        const int32_t event = g_EventManager.RunningEvent();
        popupsInEvent_ = event >= 0 && event == popupEvent_ ? popupsInEvent_ + 1 : 0;
        popupEvent_ = event;
        item = popupsInEvent_ % 2 ? -1 : 0;
    }
    hl::Script s;
    s.Wait(300);
    // The item's row: below the cancel row when there is one; the cancel row itself for -1
    // (but the given answers cancel with Escape).
    const int32_t row = item + (popup.cancelRow ? 1 : 0);
    const bool click = item >= 0 || (popup.cancelRow && mode != Mode::Given);
    if (!click || !answering::ClickPopupRow(s, popup, row)) s.Key(plat::vk::Escape);
    hl::Play(s);
}

void DialogueRecorder::AnswerName(NameEntryDialog& dialog)
{
    std::string typed;
    bool empty = false;
    if (const ScriptedAnswer* a = Next(Shown::Name, LastText())) typed = a->name, empty = a->value == -1;
    hl::Script s;
    s.Wait(100);
    if (empty) {
        // Nothing typed: the entry left empty, as Escape on an empty field leaves it.
        hl::Play(s.Key(plat::vk::Escape));
        return;
    }
    if (typed.empty() && dialog.proposeButton) {
        const Point p = CentreOf(dialog, *dialog.proposeButton);
        s.MoveTo(p.x, p.y).Wait(60).Press(p.x, p.y).Wait(60).Release(p.x, p.y).Wait(300);
    } else {
        if (typed.empty()) typed = DefaultName(dialog);
        if (!typed.empty()) s.Type(typed).Wait(200);
    }
    hl::Play(s.Key(plat::vk::Return));
}

void DialogueRecorder::Look()
{
    if (onPump) onPump();
    if (!framePath_.empty() && hl::Now() >= frameAt_) {
        hl::WriteFrontBufferPng(framePath_);
        framePath_.clear();
    }
    Take();
    // A new game's registration is its player's to answer, and so is the club's colours editor.
    if (registration && (registration->Look() || registration->LookAtColours())) return;
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    // The opening weeks end once the automatic advance runs and the turn that set it has closed.
    if (playsOpeningWeeks && IsAutoAdvanceActive() && g_ModalDepth == 0) openingOver_ = true;
    const bool answers = Answers();
    // Once nothing is answered the questions below serve only to attribute the transcript's new
    // lines.
    // Once nothing is answered, looking again at the same windows, texts and date does nothing: a
    // pump after a caller's data work alone may pass the look by (not when a test's own hook calls
    // it, nor while something waits for its time).
    const auto watchOnly = [this] {
        WatchScreens();
        if (ownsPumpHook_ && !onPump && framePath_.empty()) hl::HookQuiet();
    };
    if (!answers && unattributed_ == transcript.size()) {
        watchOnly();
        return;
    }
    const bool prompt = g_Cursor.Depth() > depth_ && answering::IsClickPrompt();
    const bool box = dc && dc->top && answering::CastTo<MessageBox>(dc->top);
    // The list screens, and the trainers' selection screen over its list.
    const ListsOnStack lists(dc);
    HallOfFameCard* card = lists.card;
    const bool list = lists.selection || lists.family || lists.hallOfFameList;
    ListBox* popup = dc && dc->top ? answering::CastTo<ListBox>(dc->top) : nullptr;
    NameEntryDialog* name = dc && dc->top ? answering::CastTo<NameEntryDialog>(dc->top) : nullptr;
    if (prompt || box || list || popup || name) AttributeSpeaker();
    if (!answers) {
        watchOnly();
        return;
    }
    if (playsOpeningWeeks && mode == Mode::Default) PlayHomeTurn(dc);
    if (prompt && !inPrompt_) {
        ++prompts;
        if (onScreen) onScreen(LastText(), Shown::Prompt);
        hl::Script s;
        hl::Play(s.Wait(50).MoveTo(400, 300).Wait(20).Press(400, 300).Wait(80).Release(400, 300));
    }
    inPrompt_ = prompt;
    if (box && !inBox_) {
        ++boxes;
        if (onScreen) onScreen(LastText(), Shown::Box);
        AnswerBox();
    }
    inBox_ = box;

    // A list that opens again while its clicks are still being played is the same list.
    if (list && answersLists && !inList_ && hl::Now() >= listBusyUntil_ && !pendingRows_.empty()) {
        // A marking list back from the window its row opened: the answer's next row.
        const int row = pendingRows_.front();
        pendingRows_.erase(pendingRows_.begin());
        ClickListRows({row});
    } else if (list && answersLists && !inList_ && hl::Now() >= listBusyUntil_) {
        ++shownLists;
        if (onScreen) onScreen(LastText(), Shown::List);
        // A family's list is its window's child, not a window of the stack.
        const ListView* view = answering::ShownFamilyList();
        if (!view) view = answering::OnStack<ListView>(true);
        AnswerList(view && (view->view.flags & kListShowDone));
    }
    inList_ = list;

    // The entry screen, each time it is on top again (first after its introduction).
    RaceEntryPanel* entry = nullptr;
    for (HotSpot* w = dc ? dc->top : nullptr; w && !entry; w = w->link2) entry = answering::CastTo<RaceEntryPanel>(w);
    // On top with its own modal loop running innermost (not before its introduction); the loops
    // are described only when it is on top.
    bool entryTop = false;
    if (entry && dc->top == entry) {
        const std::string loops = ModalLoop::DescribeOpenLoops();
        const std::string own = "RaceEntryPanel 0xFF00";
        entryTop = loops.size() >= own.size() && loops.compare(loops.size() - own.size(), own.size(), own) == 0;
    }
    if (entryTop && !entryTop_) {
        if (entry != entry_) {
            entry_ = entry;
            ++entryScreens;
            if (onScreen) onScreen(LastText(), Shown::Entry);
            if (!onEntry) {
                hl::Script s;
                s.Wait(100);
                for (uint16_t h : withdraw)
                    for (uint32_t r = 0; r < entry->rowCount && r < kRaceEntryVisibleRows; ++r)
                        if (entry->horses[r] == h) {
                            const Point p = EntryPoint(EntryPart::Withdraw, r);
                            s.MoveTo(p.x, p.y).Wait(60).Press(p.x, p.y).Wait(60).Release(p.x, p.y).Wait(60);
                        }
                const Point ok = EntryOkPoint();
                s.MoveTo(ok.x, ok.y).Wait(60).Press(ok.x, ok.y).Wait(60).Release(ok.x, ok.y);
                hl::Play(s);
            }
        }
        if (onEntry) onEntry(*entry);
    }
    entryTop_ = entryTop;
    if (!entry) entry_ = nullptr;
    if (popup && !inPopup_) {
        ++shownPopups;
        if (onScreen) onScreen(LastText(), Shown::Popup);
        AnswerPopup(*popup);
    }
    inPopup_ = popup != nullptr;

    // A name entry, once its own modal loop runs.
    if (name && name != answeredName_ && InnermostLoopWindowId() == (name->id & 0x0FFF)) {
        answeredName_ = name;
        ++names;
        if (onScreen) onScreen(LastText(), Shown::Name);
        AnswerName(*name);
    }
    if (!name) answeredName_ = nullptr;

    if (card && card != servedCard_ && InnermostLoopWindowId() == kHallOfFameCardId) {
        servedCard_ = card;
        ++hallOfFameCards;
        hl::Script s;
        if (card->flags & kHallOfFameCardSelectIcon)
            hl::Play(answering::ClickAt(s.Wait(300), Point{638 + 32, 528 + 36}));
        else
            hl::Play(s.Wait(300).MoveTo(400, 300).Wait(30).Press(400, 300, 2).Wait(60).Release(400, 300, 2));
    }
    if (!card) servedCard_ = nullptr;

    // The race-horse window (194) closes by the right button while its own modal loop is the
    // innermost (its commands and its callers' questions run over it).
    // The stallion (206), broodmare (218) and stallion-with-mare (231) windows are served like
    // the race-horse window.
    constexpr uint16_t kRaceHorseWindowId = 194;
    constexpr uint16_t kFoalCardId = 225;
    constexpr uint16_t kServedWindows[] = {kRaceHorseWindowId, 206, 218, 231, kFoalCardId};
    // The answers above only scheduled input: the stack stands as it will for the rest of the look.
    const ShownWindows IsShown(dc);
    const bool horseWindow = IsShown(kRaceHorseWindowId);
    if (horseWindow && !horseWindowShown_) raceHorseWindows.push_back(ShownRaceHorse(dc));
    horseWindowShown_ = horseWindow;
    const bool stallionWindow = IsShown(206), mareWindow = IsShown(218);
    if (stallionWindow && !stallionWindowShown_) stallionWindows.push_back(ShownInfoEntity(dc, 206, 208, 450));
    if (mareWindow && !mareWindowShown_) mareWindows.push_back(ShownInfoEntity(dc, 218, 220, 2310));
    const bool foalCard = IsShown(225);
    if (foalCard && !foalCardShown_) foalCards.push_back(ShownInfoEntity(dc, 225, 227, 2400));
    stallionWindowShown_ = stallionWindow;
    mareWindowShown_ = mareWindow;
    foalCardShown_ = foalCard;
    // A command of the window runs inside the window's own loop: between its menu folding away
    // and its first talk the window looks idle, and a click then would go to the talk. The
    // window is served only once it has stood idle for a moment.
    // A scene may leave its dialogue window standing while it shows a stallion or a mare: those
    // windows are served under it too, but not under a talk that began over them; a window that
    // stands above the dialogue (the retirement's) is served too.
    const uint16_t innermostWindow = InnermostLoopWindowId();
    bool servedShown = false;
    for (uint16_t id : kServedWindows) servedShown = servedShown || IsShown(id);
    if (servedShown && !servedWindowShown_) dialogueBeforeWindow_ = g_MessageWindow.IsShown();
    servedWindowShown_ = servedShown;
    bool servedIdle = false;
    for (uint16_t id : kServedWindows)
        servedIdle = servedIdle || (innermostWindow == id && IsShown(id) && !InfoWindowSliding(dc, id) &&
                                    (AboveTheMessageWindow(dc, id) || (id != kRaceHorseWindowId && dialogueBeforeWindow_)));
    // The jockey, trainer, owner and farm windows a list's row opened: served while the lists are
    // answered (the row's person chosen by the window's choose icon, or the window closed).
    constexpr uint16_t kPersonWindows[] = {239, 245, 257, 250};
    bool personIdle = false;
    for (uint16_t id : kPersonWindows)
        personIdle = personIdle || (answersLists && innermostWindow == id && IsShown(id) &&
                                    !InfoWindowSliding(dc, id) && AboveTheMessageWindow(dc, id));
    // A person window still on the screen (closing), or just gone, takes the clicks meant for the
    // window below.
    bool personShown = false;
    for (uint16_t id : kPersonWindows) personShown = personShown || IsShown(id);
    if (personShown) personSeenAt_ = hl::Now();
    const bool afterPerson = personSeenAt_ != 0 && hl::Now() - personSeenAt_ < 1500;
    // A list opening over the window (its loop not yet running) takes them too.
    const bool horseIdle =
        ((servesRaceHorseWindow && servedIdle && !personShown && !afterPerson && !list) || personIdle) && !prompt && !box;
    if (!horseIdle) horseIdleSince_ = 0;
    else if (horseIdleSince_ == 0) horseIdleSince_ = hl::Now();
    const bool info = horseIdle && hl::Now() - horseIdleSince_ >= kHorseIdleMs;
    // A window shown right after another one closed is not seen to go: one that stays after its
    // click has played out is the next one. A button pressed in the window plays its frames
    // before its command talks, and the window looks idle meanwhile: two seconds keep a second
    // click off the command's first question.
    const bool infoAgain = info && inInfo_ && hl::ScriptDone() && hl::Now() - infoAnsweredAt_ >= 2000;
    if (info && (!inInfo_ || infoAgain)) {
        infoAnsweredAt_ = hl::Now();
        hl::Script s;
        Point choice;
        // A window that still stands after its horse was chosen refused the choice (its question
        // was answered no): the player leaves it.
        const bool refused = choseInWindow_;
        choseInWindow_ = false;
        if (personIdle) {
            // The person of the row the list's answer clicked: chosen in its window, or the
            // window closed when it offers no single choice. The clicks queued for the
            // information windows are not theirs.
            bool personChoice = false;
            for (uint16_t id : kPersonWindows) personChoice = personChoice || SingleChoiceIconPoint(dc, id, choice);
            if (personChoice)
                hl::Play(answering::ClickAt(s.Wait(300), choice));
            else
                hl::Play(s.Wait(300).MoveTo(400, 500).Wait(30).Press(400, 500, 2).Wait(60).Release(400, 500, 2));
        } else if (infoClicks.empty() && mode != Mode::Given && Answers() && !refused &&
                   (SingleChoiceIconPoint(dc, kRaceHorseWindowId, choice) || SingleChoiceIconPoint(dc, kFoalCardId, choice))) {
            // A window that offers one choice (the starting horses): the player takes the horse shown.
            choseInWindow_ = true;
            markInWindow_ = false;
            hl::Play(answering::ClickAt(s.Wait(300), choice));
        } else if (infoClicks.empty() && markInWindow_ && !refused && MarkIconPoint(dc, choice)) {
            // A row of a family's list opened the window: its back icon marks or chooses the horse.
            markInWindow_ = false;
            choseInWindow_ = true;
            hl::Play(answering::ClickAt(s.Wait(300), choice));
        } else if (infoClicks.empty() && CloseIconDisabled(dc, kFoalCardId) &&
                   EnabledCommandIconPoint(dc, kFoalCardId, 165, choice)) {
            // The year change's card, which only the registration leaves: the player registers.
            hl::Play(answering::ClickAt(s.Wait(300), choice));
        } else if (infoClicks.empty() && mode != Mode::Given && Answers() && IsBuyOnlyMareWindow(dc)) {
            // The opening's broodmare offer: the player buys her (the picture's buy button).
            hl::Play(answering::ClickAt(s.Wait(300), Point{360 + 276 + 32, 4 + 228 + 32}));
        } else if (infoClicks.empty()) {
            hl::Play(s.Wait(300).MoveTo(400, 500).Wait(30).Press(400, 500, 2).Wait(60).Release(400, 500, 2));
        } else {
            // A scripted click serves the window a row opened as well.
            markInWindow_ = false;
            const Point p = infoClicks.front();
            infoClicks.pop_front();
            hl::Play(answering::ClickAt(s.Wait(300), p));
        }
    }
    inInfo_ = info;
    if (!servedShown) choseInWindow_ = false;

    // Once the window has stood alone, with no dialogue over it, for a moment, while its own
    // modal loop is the innermost (not while it slides in, before a talk comes over it).
    bool shown = false;
    const uint16_t innermost = InnermostLoopWindowId();
    for (uint16_t id : rightClickWindows) shown = shown || (IsShown(id) && innermost == id);
    // The horse report lists close the same way: the player decides nothing in them.
    shown = shown || (IsReportListShown(dc) && innermost == kReportListId);
    // A visit's scene is left once its talk is over, unless the test plays it.
    shown = shown || (leavesVisits && dc && answering::CastTo<VisitScreen>(dc->top) && innermost == kVisitScreenId);
    // So do the memo card editors (the same window id as the lists): the card stays as it was.
    const MemoCardEditor* memo = dc && dc->top ? answering::CastTo<MemoCardEditor>(dc->top) : nullptr;
    if (memo && memo != memoEditor_) memoCards.push_back(memo->horse);
    memoEditor_ = memo;
    if (memo && !keepsMemoCards && innermost == kReportListId) shown = true;
    const bool alone = shown && !prompt && !g_MessageWindow.IsShown();
    if (!alone) closingSince_ = 0;
    else if (closingSince_ == 0) closingSince_ = hl::Now();
    if (!shown) inClosing_ = false;
    if (alone && !inClosing_ && hl::Now() - closingSince_ >= 300) {
        inClosing_ = true;
        ++rightClicked;
        if (!closedFrame.empty()) SaveFrameSoon(closedFrame, closedFrameAfter);
        hl::Script s;
        hl::Play(s.Wait(100 + closedFrameAfter).MoveTo(400, 300).Wait(30).Press(400, 300, 2).Wait(60).Release(400, 300, 2));
    }
}

Point EntryPoint(EntryPart part, uint32_t visibleRow)
{
    const int32_t y = 116 + 44 + 24 * int32_t(visibleRow) + 12;
    switch (part) {
    case EntryPart::Trainer: return Point(623, y);
    case EntryPart::Enter: return Point(678, y);
    case EntryPart::Withdraw: return Point(737, y);
    case EntryPart::Race: return Point(16 + 130, y);
    case EntryPart::Horse: return Point(16 + 340, y);
    case EntryPart::Jockey: return Point(16 + 500, y);
    case EntryPart::Prediction: return Point(16 + 548 + 16, y);
    }
    return Point(0, 0);
}

Point EntryOkPoint() { return Point(740, 116 + 300); }

void ClickAt(Point p, uint32_t restMs)
{
    hl::Script s;
    hl::Play(answering::ClickAt(s, p, 1, restMs));
}
