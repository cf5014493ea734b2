#include "game/entry_world.h"

#include <cstdlib>
#include <cstring>

#include "database/game_state.h"
#include "database/managed_horses.h"
#include "database/owners.h"
#include "database/race_calendar.h"
#include "database/race_codes.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "framework/cursor_manager.h"
#include "platform/headless/headless.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_entries.h"
#include "race/race_entry_screen.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/modal_loop.h"
#include "ui/message_window.h"
#include "ui/list_view.h"
#include "ui/popup_box.h"

namespace hl = plat::headless;

void SetWeekIndex(uint32_t w)
{
    SetCurrentPeriod(w / 4);
    SetCurrentWeek(w % 4);
    SetWeekPhase(0);
}

std::vector<uint16_t> PickHorses(uint32_t first, uint32_t last, uint32_t n, const std::function<bool(uint32_t)>& test)
{
    std::vector<uint16_t> out;
    for (uint32_t h = first; h <= last && out.size() < n; ++h) {
        if (IsRaceHorseSlotFree(h) || IsRaceHorseRetired(h) || IsRaceHorseRetiring(h)) continue;
        if (!test || test(h)) out.push_back(uint16_t(h));
    }
    return out;
}

void MakeRaceReady(uint32_t horse)
{
    ClearRaceHorseNextRace(horse);
    SetRaceHorsePlace(horse, 0);
    SetRaceHorseAilment(horse, 0);
    ClearRaceHorseRestWeeks(horse);
    SetRaceHorseTravelDirection(horse, 0);
    SetRaceHorseTravelWeeks(horse, 0);
    SetRaceHorseCondition(horse, 80);
    SetRaceHorseConditionTrend(horse, 1);
}

void PlanRace(uint32_t horse, uint16_t code) { SetRaceHorseNextRace(horse, code, 1); }

std::vector<uint16_t> WeekRaces(uint32_t period, uint32_t week, std::vector<uint32_t> kinds)
{
    std::vector<uint16_t> out;
    for (uint32_t kind : kinds) {
        const uint32_t days = kind <= kRaceKindLocal ? 2 : 1;
        const uint32_t numbers = kind <= kRaceKindLocal ? 11 : kind == kRaceKindRegional ? 1 : 15;
        for (uint32_t day = 0; day < days; ++day)
            for (uint32_t number = 0; number < numbers; ++number) {
                const uint16_t code = MakeOpenRaceCode(kind, period, week, day, number);
                if (code != kRaceCodeNone && RaceCodeToIndex(code) != kRaceIdNone) out.push_back(code);
            }
    }
    return out;
}

uint16_t FindRaceThisWeek(uint32_t kind, uint32_t field, const std::function<bool(uint16_t)>& test)
{
    for (uint16_t code : WeekRaces(GetCurrentPeriod(), GetCurrentWeek(), {kind})) {
        const uint16_t race = RaceCodeToIndex(code);
        if (GetRaceFieldSize(race) >= field && (!test || test(race))) return code;
    }
    return kRaceCodeNone;
}

std::vector<uint32_t> ReadyRunners(uint32_t n, uint32_t players, uint32_t age)
{
    std::vector<uint32_t> horses;
    for (uint16_t h : PickHorses(0, 2899, n, [&](uint32_t h) {
             return GetRaceHorseAge(h) == age && GetRaceHorseOwner(h) < kPlayerOwner && !IsForeignBredDomesticHorse(h);
         }))
        horses.push_back(h);
    for (uint32_t i = 0; i < horses.size(); ++i) {
        MakeRaceReady(horses[i]);
        if (i < players) GivePlayerHorse(horses[i]);
    }
    return horses;
}

int EnterAndSetUpRace(uint16_t code, const std::vector<uint32_t>& horses, int watched)
{
    SetCurrentPeriod(GetRaceCodePeriod(code));
    SetCurrentWeek(GetRaceCodeWeek(code));
    SetWeekPhase(IsRaceCodeCentral(code) && GetRaceCodeDay(code) ? 2 : 1);
    for (uint32_t h : horses) {
        PlanRace(h, code);
        AddRaceEntryHorse(GetRaceEntrySlot(code, 1), h, GetRaceHorseJockey(h));
    }
    CountAilingHorses();
    return SetupWeekRace(GetRaceCodeKind(code), GetRaceCodeNumber(code), watched);
}

uint16_t CodeOfRace(uint32_t race)
{
    const uint16_t code = GetRaceCode(race);
    return RaceCodeToIndex(code) == race ? code : kRaceCodeNone;
}

uint32_t GivePlayerHorse(uint32_t horse)
{
    SetRaceHorseOwner(horse, kPlayerOwner);
    return AcquireManagedHorseSlot(horse);
}

void MakeUnbeatenWinner(uint32_t horse)
{
    MakeRaceReady(horse);
    SetRaceHorseClass(horse, 6);
    SetRaceHorseClassEarnings(horse, 5000);
    uint16_t won = 0x5A60;
    SetRaceCodeAge(won, GetRaceHorseAge(horse));
    SetRaceHorseLastRace(horse, won);
    SetResultHorse(0x5A60, 0, 0, horse);
    SetResultPrevRace(0x5A60, 0, 0, kRaceCodeNone);
}

// ---- The dialogue recorder ----------------------------------------------------------------------

namespace {

// Whether a window of the id (the click marks aside) is on the screen.
bool IsWindowShown(DisplayContext* dc, uint16_t id)
{
    for (HotSpot* w = dc ? dc->top : nullptr; w; w = w->link2) {
        const Window* window = dynamic_cast<Window*>(w);
        if (window && (window->id & 0x0FFF) == id && (window->style & kStyleShown)) return true;
    }
    return false;
}

// The window (the click marks aside) on top when the innermost open modal loop began; 0 when no
// loop is open.
uint16_t InnermostLoopWindowId()
{
    const std::string loops = ModalLoop::DescribeOpenLoops();
    const size_t at = loops.rfind("0x");
    return at == std::string::npos ? 0 : uint16_t(std::strtoul(loops.c_str() + at + 2, nullptr, 16) & 0x0FFF);
}

}  // namespace

DialogueRecorder::DialogueRecorder()
{
    g_MessageEngine.SetOutputBuffer(buffer_, sizeof buffer_);
    depth_ = g_Cursor.Depth();
    hl::SetPumpHook([this] { Look(); });
}

DialogueRecorder::~DialogueRecorder()
{
    hl::SetPumpHook(nullptr);
    g_MessageEngine.SetOutputBuffer(nullptr, 0);
}

bool DialogueRecorder::Saw(const char* fragment) const
{
    for (const std::string& t : texts)
        if (t.find(fragment) != std::string::npos) return true;
    return false;
}

bool DialogueRecorder::SawInOrder(const std::vector<const char*>& fragments) const
{
    size_t at = 0;
    for (const std::string& t : texts)
        if (at < fragments.size() && t.find(fragments[at]) != std::string::npos) ++at;
    return at == fragments.size();
}

std::string DialogueRecorder::All() const
{
    std::string all;
    for (const std::string& t : texts) all += t + "\n--\n";
    return all;
}

void DialogueRecorder::SaveFrameSoon(const std::string& path, uint32_t ms)
{
    framePath_ = path;
    frameAt_ = hl::Now() + ms;
}

void DialogueRecorder::Look()
{
    if (!framePath_.empty() && hl::Now() >= frameAt_) {
        hl::WriteFrontBufferPng(framePath_);
        framePath_.clear();
    }
    const std::string now(buffer_, strnlen(buffer_, sizeof buffer_));
    if (!now.empty() && now != last_) {
        texts.push_back(now);
        last_ = now;
    }
    const bool prompt = g_Cursor.Depth() > depth_ && g_Cursor.current.count == 1 && g_Cursor.current.indexes[0] == 3;
    if (prompt && !inPrompt_) {
        ++prompts;
        if (onScreen) onScreen(last_, Shown::Prompt);
        hl::Script s;
        hl::Play(s.Wait(50).MoveTo(400, 300).Wait(20).Press(400, 300).Wait(80).Release(400, 300));
    }
    inPrompt_ = prompt;
    DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle);
    const bool box = dc && dc->top && dynamic_cast<MessageBox*>(dc->top);
    if (box && !inBox_) {
        ++boxes;
        if (onScreen) onScreen(last_, Shown::Box);
        const int yes = answered_ < answers.size() ? answers[answered_] : 1;
        ++answered_;
        hl::Script s;
        hl::Play(s.Wait(100).Key(yes ? plat::vk::Return : plat::vk::Escape));
    }
    inBox_ = box;

    // The list screens standing in (id 243) hold their list.
    constexpr uint16_t kListScreenId = 243;
    const bool list = IsWindowShown(dc, kListScreenId);
    // A list that opens again while its clicks are still being played is the same list.
    if (list && !inList_ && hl::Now() >= listBusyUntil_) {
        const size_t k = size_t(shownLists++);
        if (onScreen) onScreen(last_, Shown::List);
        // After the list has slid in: its rows, then done; or the right button to cancel.
        hl::Script s;
        uint32_t length = 1500;
        s.Wait(1500);
        if (k < lists.size() && !lists[k].empty()) {
            for (size_t i = 0; i < lists[k].size(); ++i) {
                const int row = lists[k][i];
                const int y = row == -2 ? kListShownY + 320 : kListShownY + kListHighlightTop + 12 + kListRowHeight * row;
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
    inList_ = list;

    // The entry screen, each time it is on top again (first after its introduction).
    RaceEntryPanel* entry = nullptr;
    for (HotSpot* w = dc ? dc->top : nullptr; w && !entry; w = w->link2) entry = dynamic_cast<RaceEntryPanel*>(w);
    // On top with its own modal loop running innermost (not before its introduction).
    const std::string loops = ModalLoop::DescribeOpenLoops();
    const std::string own = "RaceEntryPanel 0xFF00";
    const bool entryTop = entry && dc->top == entry && loops.size() >= own.size() &&
                          loops.compare(loops.size() - own.size(), own.size(), own) == 0;
    if (entryTop && !entryTop_) {
        if (entry != entry_) {
            entry_ = entry;
            ++entryScreens;
            if (onScreen) onScreen(last_, Shown::Entry);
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
    ListBox* popup = dc && dc->top ? dynamic_cast<ListBox*>(dc->top) : nullptr;
    if (popup && !inPopup_) {
        const size_t k = size_t(shownPopups++);
        if (onScreen) onScreen(last_, Shown::Popup);
        const int item = k < popups.size() ? popups[k] : -1;
        hl::Script s;
        s.Wait(300);
        // The item's row: below the cancel row when there is one.
        const int32_t row = item + (popup->cancelRow ? 1 : 0);
        int32_t y = -1;
        for (int32_t j = 0; j < popup->h && item >= 0; ++j)
            if (popup->RowAt(Point(popup->w / 2, j)) == row) {
                y = j + 4;
                break;
            }
        if (y >= 0) {
            const Rect r = popup->ScreenRect();
            s.MoveTo(r.x + popup->w / 2, r.y + y).Wait(100).Press(r.x + popup->w / 2, r.y + y).Wait(60).Release(r.x + popup->w / 2, r.y + y);
        } else {
            s.Key(plat::vk::Escape);
        }
        hl::Play(s);
    }
    inPopup_ = popup != nullptr;

    // The information windows standing in (id 242) close by the right button.
    constexpr uint16_t kInfoWindowId = 242;
    const bool info = IsWindowShown(dc, kInfoWindowId);
    if (info && !inInfo_) {
        hl::Script s;
        hl::Play(s.Wait(300).MoveTo(400, 500).Wait(30).Press(400, 500, 2).Wait(60).Release(400, 500, 2));
    }
    inInfo_ = info;

    // Once the window has stood alone, with no dialogue over it, for a moment, while its own
    // modal loop is the innermost (not while it slides in, before a talk comes over it).
    bool shown = false;
    const uint16_t innermost = InnermostLoopWindowId();
    for (uint16_t id : rightClickWindows) shown = shown || (IsWindowShown(dc, id) && innermost == id);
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
    }
    return Point(0, 0);
}

Point EntryOkPoint() { return Point(740, 116 + 300); }

void ClickAt(Point p, uint32_t restMs)
{
    hl::Script s;
    hl::Play(s.MoveTo(p.x, p.y).Wait(restMs).Press(p.x, p.y).Wait(60).Release(p.x, p.y));
}
