// The home screen's dispatcher and its commands. Every command moves the panels out of the way
// first and brings them back after, so that the next screen opens over the bare farm and the
// home screen returns to its ordinary layout. The week ends by result 0 of the screen's loop;
// 1, 2 and 3 are the visits to a farm, a trainer and an owner.
#include <algorithm>
#include <cstring>

#include "breeding/mating_screen.h"
#include "database/calendar.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/hall_of_fame.h"
#include "database/list_queries.h"
#include "database/owners.h"
#include "database/world_tables.h"
#include "events/event_manager.h"
#include "events/help_messages.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "game/auto_advance.h"
#include "game/home_panels.h"
#include "game/home_screen.h"
#include "game/horse_schedule_panel.h"
#include "game/title_flow.h"
#include "management/facilities.h"
#include "management/player_menus.h"
#include "screens/info/info_windows.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/farm_window.h"
#include "screens/info/foal_card.h"
#include "screens/info/owner_window.h"
#include "screens/info/jockey_window.h"
#include "screens/info/race_horse_window.h"
#include "screens/info/stallion_window.h"
#include "screens/info/trainer_window.h"
#include "screens/lists/chronology_screen.h"
#include "screens/lists/farm_list.h"
#include "screens/lists/hall_of_fame_screen.h"
#include "screens/lists/list_screens.h"
#include "screens/lists/records_screen.h"
#include "screens/lists/sire_line_screen.h"
#include "screens/lists/trophy_room.h"
#include "ui/list_box.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/person_ids.h"
#include "ui/save_screens.h"

namespace {

// A click result with the top four bits set carries a window id in its low 12 bits: 0xF0EA is
// window 234. Command ids must therefore never have all four of these bits set.
constexpr uint32_t kWindowMarker = 0xF000;
// Ids from here on are no race horse; the schedule's empty slots are recognised by it.
constexpr uint16_t kNoHorse = 10000;
constexpr int32_t kSlotCount = kScheduleSlots;
// The facilities' agreement with the farm manager.
constexpr int32_t kFacilitiesEventGroup = 1, kFacilitiesEvent = 13;
constexpr int32_t kPastureIndex = 8;
constexpr int32_t kVisitFarm = 1, kVisitTrainer = 2, kVisitOwner = 3;
constexpr int32_t kPersonPageSet = 15, kJockeyPageSet = 7, kScheduledPageSet = 0xBFFF;
constexpr uint32_t kListKeep = 8;

// The three steps every command takes around its screen.
void ShowAllNow(Window& screen) { Panel::ShowAllChildPanels(screen, 1, 1); }
void HideAll(Window& screen) { Panel::HideAllChildPanels(screen, 1, 1); }
void ShowAllByTick(Window& screen) { Panel::ShowAllChildPanels(screen, 0, 1); }

PersonId Advisor() { return GetSelectedSpecialPersonId(); }

void SayOnce(int32_t message) { ShowMessage(Advisor(), GetMessageText(message), g_MainWindowHandle); }

// ---- The horse lists --------------------------------------------------------------------------------

enum ListLoop { kStallionLoop, kBroodmareLoop, kFoalLoop, kRaceHorseLoop };

// One row for each button of the horse list panel. The query fills the list with the given flags,
// and the page set goes to the windows opened from it. The loop chooses the list screen and its
// windows, but also the size of the work buffer, so a query must not return more ids than its
// loop's id space holds.
struct HorseListCommand {
    uint16_t id;
    uint32_t (*query)(uint32_t flags, uint16_t* list);
    uint32_t flags;
    ListLoop loop;
    int32_t pageSet;
};
// Fixes the farm, so that the query fits the two arguments of the table's function pointer.
uint32_t BroodmaresAtPlayerFarm(uint32_t flags, uint16_t* list) { return ListBroodmaresAtFarm(flags, kPlayerFarm, list); }
constexpr HorseListCommand kHorseListCommands[kHorseListButtons] = {
    {512, ListStallions, 0x80000000, kStallionLoop, 31},
    {513, ListBroodmares, 0x80000000, kBroodmareLoop, 319},
    {514, ListRaceHorses, 0x8F000000, kRaceHorseLoop, 91},
    {515, ListStallions, 0x78000000, kStallionLoop, 7},
    {516, ListBroodmares, 0x78000000, kBroodmareLoop, 263},
    {517, ListManagedHorses, 0, kRaceHorseLoop, 0xBFFF},
    {518, ListPlayerFoals, 0, kFoalLoop, 1727},
    {519, BroodmaresAtPlayerFarm, 0x80000000, kBroodmareLoop, 319},
    {520, ListRaceHorses, 0xB0000000, kRaceHorseLoop, 0xBFFF},
    {521, ListFoals, 0x80000000, kFoalLoop, 1727},
};
// The whole id space and its end mark, by loop.
constexpr uint32_t kLoopArrayBytes[4] = {902, 4622, 4802, 20002};

using RunList = int32_t (*)(uint16_t* ids, int32_t count, ListViewState& state);
using Browse = int32_t (*)(const uint16_t* ids, int32_t count, int32_t& position, int32_t pageSet);

// This and the other Browse functions below bring the arguments of the different window browsers
// into one order, so that RunListAndBrowse can call any of them through the same pointer type.
int32_t BrowseStallionsAlone(const uint16_t* ids, int32_t count, int32_t& position, int32_t flags)
{
    return BrowseStallionWindows(count, position, ids, flags, 0, 0);
}

int32_t BrowseHomeMares(const uint16_t* ids, int32_t count, int32_t& position, int32_t flags)
{
    return BrowseMareWindows(count, position, ids, flags, 0, 0);
}

// The race horses of a home list, every command of the window offered (the player's own only
// on his horses).
int32_t BrowseHomeRaceHorses(const uint16_t* ids, int32_t count, int32_t& position, int32_t flags)
{
    return BrowseRaceHorseWindows(count, position, ids, flags, 0, 0);
}

// The jockeys of the home list: paged, closed, never chosen.
int32_t BrowseHomeJockeys(const uint16_t* ids, int32_t count, int32_t& position, int32_t flags)
{
    return BrowseJockeyWindows(count, position, ids, flags, 0, nullptr, 0, nullptr);
}

// The jockey list of the home screen: looking only, with the cancel button 0xA01; a reopening
// after the window keeps the top row and the sort.
int32_t RunHomeJockeyList(uint16_t* ids, int32_t, ListViewState& state)
{
    ListSetup setup;
    // RunListAndBrowse sets the keep bit before it opens a list again. Only this bit is taken over
    // from the state; the other flags are set afresh each time.
    setup.flags = kListShowCancel2 | (uint32_t(state.flags) & kListKeep);
    setup.maximumMarks = 1;
    return RunJockeyList(ids, setup, kJockeyListGeneral, nullptr);
}

// The race-horse list of a home command: one choice with the cancel button; a reopening after
// the window keeps the page, the top row and the sort.
int32_t RunHomeRaceHorseList(uint16_t* ids, int32_t, ListViewState& state)
{
    ListSetup setup;
    setup.flags = kListShowCancel | (uint32_t(state.flags) & kListKeep);
    setup.maximumMarks = 1;
    return RunRaceHorseList(ids, setup, 0, nullptr);
}

// The breeding lists of a home command: one choice with the cancel button 0xA01, sorted by
// fee, price or value on a fresh opening; a reopening keeps the page, top row and sort.
ListSetup HomeBreedingListSetup(const ListViewState& state)
{
    ListSetup setup;
    setup.flags = kListShowCancel2 | (uint32_t(state.flags) & kListKeep);
    setup.maximumMarks = 1;
    setup.initialSortColumn = 2;
    return setup;
}

int32_t RunHomeStallionList(uint16_t* ids, int32_t, ListViewState& state)
{
    ListSetup setup = HomeBreedingListSetup(state);
    return RunStallionList(ids, setup, 0, nullptr);
}

int32_t RunHomeBroodmareList(uint16_t* ids, int32_t, ListViewState& state)
{
    ListSetup setup = HomeBreedingListSetup(state);
    return RunBroodmareList(ids, setup, 0, nullptr);
}

int32_t RunHomeFoalList(uint16_t* ids, int32_t, ListViewState& state)
{
    ListSetup setup = HomeBreedingListSetup(state);
    return RunFoalList(ids, setup, 0, nullptr);
}

int32_t BrowseHomeFoals(const uint16_t* ids, int32_t count, int32_t& position, int32_t flags)
{
    return BrowseFoalCards(count, position, ids, flags, 0, 0);
}

// A list screen and the browser for the rows chosen in it. The rows of kLoops and the sizes in
// kLoopArrayBytes are indexed by ListLoop, so all three must keep the same order.
struct LoopKind {
    RunList list;
    Browse browse;
};
constexpr LoopKind kLoops[4] = {
    {RunHomeStallionList, BrowseStallionsAlone},
    {RunHomeBroodmareList, BrowseHomeMares},
    {RunHomeFoalList, BrowseHomeFoals},
    {RunHomeRaceHorseList, BrowseHomeRaceHorses},
};

// The list, a browse from the chosen row, the list again until a browse ends with 5 (or, with
// `ignoreResult`, until the list is left).
void RunListAndBrowse(RunList list, Browse browse, uint16_t* ids, int32_t count, int32_t pageSet, bool ignoreResult)
{
    ListViewState state;
    for (;;) {
        int32_t position = list(ids, count, state);
        // A position outside the list means that it was left without a choice. An empty list ends
        // here too, since with a count of 0 no position can pass.
        if (position < 0 || position >= count) return;
        const int32_t result = browse(ids, count, position, pageSet);
        // The jockey command passes true for ignoreResult: closing a jockey's window returns to
        // the list, and only the list itself ends the command.
        if (result == kInfoBrowseClose && !ignoreResult) return;
        state.flags |= kListKeep;
    }
}

// The owners and the farms: the list of one choice, the window over the list from the row
// chosen; its visit stores the shown person, anything else gives the list back as it was left.
template <typename RunPersonList, typename BrowsePersons>
uint16_t RunVisitLoop(RunPersonList list, BrowsePersons browse, uint16_t* ids, int32_t count, uint16_t none,
                      int32_t visit)
{
    ListSetup setup;
    setup.flags = kListShowCancel2;
    setup.maximumMarks = 1;
    for (;;) {
        int32_t position = list(ids, setup, nullptr);
        // The caller gets its own "none" id back and stores it like a person.
        if (position < 0 || position >= count) return none;
        // The position goes to the browser by reference. After paging it names the person on the
        // screen, which may be another than the row chosen in the list.
        if (browse(count, position, ids) == visit) return ids[position];
        setup.flags |= kListKeepMarks;
    }
}

// The trainers through the selection screen and the trainer windows, whose result 7 is the
// visit.
uint16_t RunTrainerVisitLoop(uint16_t* ids, int32_t count)
{
    MultiSelectOptions options;
    options.flags = kSelectNoDone;
    for (;;) {
        int32_t position = RunSingleSelect(ids, options);
        if (position < 0 || position >= count) return kTrainerIdNone;
        // As in RunVisitLoop, the position may have moved while the windows were paged, so the id
        // is read from it only after the browse.
        const int32_t result = BrowseTrainerWindows(count, position, ids, kPersonPageSet, 0, 0, nullptr);
        if (result == kTrainerVisit) return ids[position];
        // A closed window gives the list back, as the jockeys' does; the list's cancel leaves.
        options.flags |= kSelectKeep;
    }
}

}  // namespace

// ---- The dispatcher ---------------------------------------------------------------------------------

void RunRaceHorseListLoop(int32_t count, uint16_t* ids, int32_t pageSet)
{
    RunListAndBrowse(RunHomeRaceHorseList, BrowseHomeRaceHorses, ids, count, pageSet, false);
}

void RunStallionListLoop(int32_t count, uint16_t* ids, int32_t pageSet)
{
    RunListAndBrowse(kLoops[kStallionLoop].list, kLoops[kStallionLoop].browse, ids, count, pageSet, false);
}

void RunBroodmareListLoop(int32_t count, uint16_t* ids, int32_t pageSet)
{
    RunListAndBrowse(kLoops[kBroodmareLoop].list, kLoops[kBroodmareLoop].browse, ids, count, pageSet, false);
}

void RunYoungHorseListLoop(int32_t count, uint16_t* ids, int32_t pageSet)
{
    RunListAndBrowse(kLoops[kFoalLoop].list, kLoops[kFoalLoop].browse, ids, count, pageSet, false);
}

// Left clicks carry the clicked button or window in the event's result; a right click means the
// same wherever it falls, so its event is not passed on.
void HomeScreen::OnNotify(Event& e)
{
    if (e.type == EventButton2)
        OnRightClick();
    else if (e.type == EventButton1)
        OnLeftClick(e);
}

void HomeScreen::OnLeftClick(Event& e)
{
    // Clicks during a slide are dropped, so no command starts while a panel is between two states.
    if (Panel::IsAnyChildSliding(*this)) return;
    const uint32_t result = uint32_t(e.result);
    if ((result & kWindowMarker) == kWindowMarker) {
        WaitButtonsReleased(osWindow);
        OnWindowClick(uint16_t(result & 0x0FFF));
        return;  // no command is a window id
    }
    OnCommand(uint16_t(result));
}

void HomeScreen::OnRightClick()
{
    commandPanel->SwitchTogglesOff();
    DisplayContext* dc = g_App.FindDisplayContext(osWindow);
    // When another window is on top of the display, the right click does no more than switch off
    // the toggles.
    if (!dc || dc->top != this) return;
    // Open panels are closed first; the question comes with the next right click.
    if (Panel::ShowAllChildPanels(*this, 1, 1)) {
        WaitButtonsReleased(osWindow);
        return;
    }
    if (AskEndWeek()) {
        HideAll(*this);
        g_ModalResult = 0;
    }
}

// Handles the clicks that named a window instead of a command. The farm itself brings back all
// panels, the command panel closes an open list drawer, and each of the other three drawers opens
// or closes in turn.
void HomeScreen::OnWindowClick(uint16_t windowId)
{
    switch (windowId) {
        case kHomeScreenId:
            commandPanel->SetToggle(kAllToggles, 0);
            ShowAllByTick(*this);
            break;
        case kCommandPanelId:
            // For a drawer this state means open: the toggles bring the lists out with
            // SlideOutToA, and SlideIn puts them back.
            for (Panel* p : {static_cast<Panel*>(horseLists), static_cast<Panel*>(personLists)})
                if (p->state == kPanelHiddenA) p->SlideIn(1);
            break;
        case kEndWeekPanelId:
        case kHorseSchedulePanelId:
        case kSystemPanelId: {
            Panel* drawer = windowId == kEndWeekPanelId           ? static_cast<Panel*>(endWeek)
                            : windowId == kHorseSchedulePanelId ? static_cast<Panel*>(schedule)
                                                                : static_cast<Panel*>(systemPanel);
            if (drawer->state == kPanelHiddenA) {
                ShowAllByTick(*this);
            } else {
                // Before the drawer opens, the toggles are switched off and all panels are put
                // back, so that a drawer left open before does not stay out beside the new one.
                commandPanel->SetToggle(kAllToggles, 0);
                ShowAllNow(*this);
                drawer->SlideOutToA(1);
            }
            break;
        }
        default:
            break;
    }
}

// SlideIn starts the movement and RunSlides carries it through, so the drawer is back before the
// command opens its own screen.
void HomeScreen::CloseAndRun(Panel* panel)
{
    panel->SlideIn(1);
    Panel::RunSlides(*this, 1);
}

// Takes the ids in ranges first, the horse lists, the person lists and the schedule's slots, and
// then one by one. Each range returns, so the switch only sees the remaining ids, and unknown ones
// do nothing.
void HomeScreen::OnCommand(uint16_t id)
{
    if (id >= kFirstHorseListButton && id < kFirstHorseListButton + kHorseListButtons) {
        // Asked before the drawer closes: after a refusal the adviser's message has been shown and
        // the list panel is still open for another choice.
        if (!CheckHorseListCommand(id)) return;
        CloseAndRun(horseLists);
        HideAll(*this);
        RunHorseListCommand(id);
        // The windows opened from the lists offer commands of their own, so the schedule and the
        // money are brought up to date on return.
        if (scheduleShown) schedule->Refresh();
        RedrawMoneyBar();
        commandPanel->SwitchTogglesOff();
        ShowAllByTick(*this);
        return;
    }
    if (id >= kFirstPersonListButton && id < kFirstPersonListButton + kPersonListButtons) {
        CloseAndRun(personLists);
        HideAll(*this);
        RunPersonListCommand(id);
        // If a visit was chosen, the modal result is already set here. The panels are still put
        // back before the screen's loop can act on it.
        commandPanel->SwitchTogglesOff();
        ShowAllByTick(*this);
        return;
    }
    if (id >= kFirstScheduleSlot && id < kFirstScheduleSlot + kSlotCount) {
        BrowseScheduledHorse(id - kFirstScheduleSlot);
        schedule->Refresh();
        return;
    }
    switch (id) {
        case kMatingScreenCommand:
            // Showing everything first puts an open drawer back; hiding then starts from the
            // ordinary layout. Other commands below use the same pair.
            ShowAllNow(*this);
            HideAll(*this);
            RunPlayerMatingScreen();
            // The stud fees may have changed the money.
            RedrawMoneyBar();
            ShowAllByTick(*this);
            break;
        case kHorseListsToggle:
        case kPersonListsToggle:
            WaitButtonsReleased(osWindow);
            ShowAllNow(*this);
            (id == kHorseListsToggle ? static_cast<Panel*>(horseLists) : static_cast<Panel*>(personLists))->SlideOutToA(1);
            Panel::RunSlides(*this, 1);
            break;
        case kRaceProgrammeToggle:
            WaitButtonsReleased(osWindow);
            ShowAllNow(*this);
            HideAll(*this);
            ShowRaceProgrammeHelp();
            // No horse is given, since the programme is opened from the screen and not for a
            // particular entry.
            RunRaceProgramme(kNoHorse, 0);
            commandPanel->SwitchTogglesOff();
            ShowAllNow(*this);
            break;
        case kEventButton:
            ShowAllNow(*this);
            commandPanel->SwitchTogglesOff();
            HideAll(*this);
            commandPanel->RunOfferedEvent();
            ShowAllNow(*this);
            break;
        case kEndWeekButton:
            // The drawer has ended the week already.
            WaitButtonsReleased(osWindow);
            CloseAndRun(endWeek);
            // The panels are not shown again, because the screen's loop is already ending.
            HideAll(*this);
            break;
        case kSystemButton:
            CloseAndRun(systemPanel);
            // The menu returns 1 after a successful load or a confirmed quit. Both leave the loop
            // with the result that also ends a week; the restart mark or the quit request has been
            // set by then.
            if (RunSystemMenu()) g_ModalResult = 0;
            break;
        case kRecordsButton:
            CloseAndRun(systemPanel);
            RunRecordsMenu();
            break;
        case kFacilitiesButton:
            CloseAndRun(systemPanel);
            ShowFacilitiesHelp();
            RunFacilitiesMenu();
            RedrawMoneyBar();
            break;
        case kAutoAdvanceButton:
            CloseAndRun(systemPanel);
            ShowAutoAdvanceHelp();
            // Accepting the dialog ends the current week as well: the panels are hidden and the
            // loop is left with result 0. When it is declined, only the system drawer has been
            // closed.
            if (RunAutoAdvanceDialog()) {
                PinMoneyPanel();
                CloseAndRun(systemPanel);
                HideAll(*this);
                g_ModalResult = 0;
            }
            break;
        default:
            break;
    }
}

// ---- Horse and person lists ---------------------------------------------------------------------------

int HomeScreen::CheckHorseListCommand(uint16_t id)
{
    // Only the three lists of the player's own horses can be refused, each with a message of its
    // own. Every other id finds no row here and is allowed by the last return.
    struct Refusal {
        uint16_t id;
        int32_t message;
    };
    static constexpr Refusal kRefusals[3] = {
        {517, msg::kHomeNoRaceHorse}, {518, msg::kHomeNoYoungHorse}, {519, msg::kHomeNoFarmMare}};
    for (const Refusal& r : kRefusals) {
        if (r.id != id) continue;
        // Room for 10001 ids of two bytes, the whole race horse space with its end mark. The foals
        // and broodmares need less, so one size serves all three queries.
        WorkPoolBuffer work(20002);
        uint16_t* list = reinterpret_cast<uint16_t*>(work.Data());
        if (!list) return 1;  // the command itself will find no room
        uint32_t n = 0;
        // For 517 and 518 these are other queries than the ones kHorseListCommands runs
        // afterwards. Whoever changes which horses a command lists must change its check here as
        // well, or the two will disagree about an empty list.
        if (id == 517)
            n = ListRaceHorsesOfOwner(0xB0000000, kPlayerOwner, list);
        else if (id == 518)
            n = ListFoalsOfOwner(0x80000000, kPlayerOwner, list);
        else
            n = ListBroodmaresAtFarm(0x80000000, kPlayerFarm, list);
        if (n > 0) return 1;
        SayOnce(r.message);
        return 0;
    }
    return 1;
}

void HomeScreen::RunHorseListCommand(uint16_t id)
{
    for (const HorseListCommand& c : kHorseListCommands) {
        if (c.id != id) continue;
        // Sized by the loop and not by the query: 902 bytes hold 450 stallion ids and the end
        // mark.
        WorkPoolBuffer work(kLoopArrayBytes[c.loop]);
        uint16_t* ids = reinterpret_cast<uint16_t*>(work.Data());
        // Without room in the pool the command ends with no list shown; OnCommand still brings the
        // panels back.
        if (!ids) return;
        const int32_t count = int32_t(c.query(c.flags, ids));
        RunListAndBrowse(kLoops[c.loop].list, kLoops[c.loop].browse, ids, count, c.pageSet, false);
        return;
    }
}

void HomeScreen::RunPersonListCommand(uint16_t id)
{
    // The bytes cover each whole id space and its end mark at two bytes an id: 478 for 238 owners,
    // 198 for 98 farms, 446 for 222 trainers and 802 for 400 jockeys.
    struct PersonList {
        uint16_t id;
        uint32_t (*query)(uint32_t flags, uint16_t* list);
        uint32_t flags;
        uint32_t bytes;
    };
    static constexpr PersonList kPersonLists[kPersonListButtons] = {
        {768, ListOwners, 0xB0000000, 478},
        {769, ListFarms, 0xA0000000, 198},
        {770, ListTrainers, 0xB0000000, 446},
        {771, ListJockeys, 0x3C100000, 802},
    };
    const int32_t k = id - kFirstPersonListButton;
    if (k < 0 || k >= kPersonListButtons) return;
    // The row is found by position while the switch below compares the ids themselves, so the rows
    // must stay in the order of the button ids.
    const PersonList& c = kPersonLists[k];
    WorkPoolBuffer work(c.bytes);
    uint16_t* ids = reinterpret_cast<uint16_t*>(work.Data());
    if (!ids) return;
    const int32_t count = int32_t(c.query(c.flags, ids));
    switch (id) {
        case 768:
            // Stored also when the list is cancelled, and then it holds the "none" id. The modal
            // result is set only for a real owner, so a cancel keeps the home screen running. The
            // farms and trainers work in the same way.
            SelectedOwner = RunVisitLoop(
                RunOwnerList,
                [](int32_t n, int32_t& at, const uint16_t* list) {
                    return BrowseOwnerWindows(n, at, list, kPersonPageSet, 0, nullptr, 0, nullptr);
                },
                ids, count, kOwnerNone, kOwnerVisit);
            if (SelectedOwner < 238) g_ModalResult = kVisitOwner;
            break;
        case 769:
            SelectedFarm = RunVisitLoop(
                RunFarmList,
                [](int32_t n, int32_t& at, const uint16_t* list) {
                    return BrowseFarmWindows(n, at, list, kPersonPageSet, 0, 0, nullptr);
                },
                ids, count, kFarmNone, kFarmVisit);
            if (SelectedFarm < 98) g_ModalResult = kVisitFarm;
            break;
        case 770:
            SelectedTrainer = RunTrainerVisitLoop(ids, count);
            if (SelectedTrainer < kTrainerIdNone) g_ModalResult = kVisitTrainer;
            break;
        default:
            // Jockeys cannot be visited, so this case leaves the modal result alone and needs no
            // selected person.
            RunListAndBrowse(RunHomeJockeyList, BrowseHomeJockeys, ids, count, kJockeyPageSet, true);
            break;
    }
}

// Opens the race horse windows on the horse of the clicked slot, with the other scheduled horses
// to page through. The caller refreshes the schedule afterwards, as the windows may have changed
// it.
void HomeScreen::BrowseScheduledHorse(int32_t slot)
{
    if (slot < 0 || slot >= kSlotCount || !schedule) return;
    // A click on an empty slot only puts the schedule drawer back.
    if (schedule->horseIds[slot] >= kNoHorse) {
        schedule->SlideIn(1);
        return;
    }
    schedule->SlideIn(1);
    HideAll(*this);
    uint16_t shown[kSlotCount];
    int32_t count = 0, position = 0;
    for (int32_t i = 0; i < kSlotCount; ++i) {
        if (schedule->horseIds[i] >= kNoHorse) continue;
        // Empty slots are left out, so the starting position is the number of horses before the
        // slot. With a horse in slots 0 and 2 and none in slot 1, slot 2 starts at position 1.
        if (i == slot) position = count;
        shown[count++] = schedule->horseIds[i];
    }
    BrowseRaceHorseWindows(count, position, shown, kScheduledPageSet, 0, 0);
    ShowAllByTick(*this);
}

// ---- Records and system menus ---------------------------------------------------------------------------

namespace {

constexpr const char* kRecordsRows[6] = {"レコード", "殿堂馬", "優勝カップ", "年表", "サイアーライン", "エンディング"};
constexpr const char* kSystemRows[5] = {"馬主データ", "環境設定", "セーブ", "ロード", "終了"};
constexpr int32_t kMenuColumnX = 552, kMenuBottom = 560, kMenuRowHeight = 32, kMenuFrame = 48;

// Centres the menu's text on an 80-pixel column that starts at 552. Both branches give the same
// centre, 592: a width of 64 starts at 560, a width of 112 at 536. The width is 8 pixels for each
// byte of the longest row, so it depends on the encoding the strings are compiled in.
int32_t MenuX(const char* const* rows, int32_t count)
{
    int32_t longest = 0;
    for (int32_t i = 0; i < count; ++i) longest = std::max(longest, int32_t(std::strlen(rows[i])));
    const int32_t w = 8 * longest;
    const int32_t x = w + 32 < 112 ? kMenuColumnX + (80 - w) / 2 : kMenuColumnX - (w - 80) / 2;
    // Very long rows would start left of the screen; they are held at its edge.
    return x < 0 ? 0 : x;
}

}  // namespace

Point RecordsMenuPosition()
{
    // Placed for six rows also when five are shown.
    return Point(MenuX(kRecordsRows, 6), kMenuBottom - (6 * kMenuRowHeight + kMenuFrame));
}

// The lower edge stays at 560 whatever the number of rows: five rows of 32 and the frame of 48 put
// the top at 352, and the six rows of the records menu at 320.
Point SystemMenuPosition() { return Point(MenuX(kSystemRows, 5), kMenuBottom - (5 * kMenuRowHeight + kMenuFrame)); }

void RunRecordsMenu()
{
    // One of the three goals is enough for the sixth row, the ending viewer. With five rows the
    // popup does not offer it, so the rows before it keep their numbers.
    const bool ending = IsGameGoalAchieved(0) || IsGameGoalAchieved(1) || IsGameGoalAchieved(2);
    const Point at = RecordsMenuPosition();
    // Each screen returns to the menu at the same place; a result that is no row, such as a
    // cancel, leaves it.
    for (;;) {
        const int32_t row = RunListPopup(at.x, at.y, ending ? 6 : 5, kRecordsRows, nullptr, 1, 0, g_MainWindowHandle, 0, 6, 1);
        switch (row) {
            case 0:
                ShowRecordsHelp();
                RunRecordsScreen();
                break;
            case 1:
                ShowHallOfFameHelp();
                if (CountHallOfFameSlots() > 0)
                    RunHallOfFameScreen();
                else
                    SayOnce(msg::kHallOfFameEmpty);
                break;
            case 2:
                ShowTrophyRoomHelp();
                RunTrophyRoom();
                break;
            case 3:
                ShowChronologyHelp();
                RunChronologyScreen();
                break;
            case 4:
                ShowSireLineHelp();
                RunSireLineScreen();
                break;
            case 5:
                RunEndingViewer();
                break;
            default:
                return;
        }
    }
}

int RunSystemMenu()
{
    // The result tells the caller whether the home screen must be left: 1 after a load or a quit,
    // 0 when the menu was merely closed.
    const Point at = SystemMenuPosition();
    for (;;) {
        const int32_t row = RunListPopup(at.x, at.y, 5, kSystemRows, nullptr, 1, 0, g_MainWindowHandle, 0, 11, 1);
        switch (row) {
            case 0:
                RunOwnerDataScreen();
                break;
            case 1:
                RunSettingsScreen();
                break;
            case 2:
                RunSaveScreen(kAdvisorPerson);
                break;
            case 3:
                // After a failed or cancelled load the menu simply opens again.
                if (LoadGameFromHome()) return 1;
                break;
            case 4:
                // The answer is not returned but read from the quit request, so a declined
                // question leads back to the menu.
                ConfirmQuit();
                if (IsQuitRequested()) return 1;
                break;
            default:
                return 0;
        }
    }
}

int LoadGameFromHome() { return ApplyHomeLoadResult(RunLoadScreen(kAdvisorPerson)); }

// Turns the load screen's result, where 0 is success, into the answer the menu needs: 1 when the
// home screen's loop must end for the loaded game. The restart mark is written in both cases, so
// an older one cannot survive a failed load.
int ApplyHomeLoadResult(int loadScreenResult)
{
    if (loadScreenResult == 0) {
        // The loaded week ran before it was saved: the turn starts again without it.
        SetHomeTurnRestart(1);
        ResetGameStart();
        SetQuitRequested(0);
        return 1;
    }
    // A failed load has copied nothing (every part is checked before any is taken): the game
    // on the screen goes on, and the load screen has said why.
    SetHomeTurnRestart(0);
    return 0;
}

// ---- Facilities -------------------------------------------------------------------------------------

namespace {
constexpr const char* kFacilityNames[10] = {"基本施設",       "坂路施設",       "トラックコース", "獣医施設", "温泉施設",
                                            "幼駒育成施設",   "種牡馬繋養施設", "休養馬繋養施設", "牧草施設", "観光施設"};
// By construction kind 0..12.
constexpr uint8_t kKindToName[13] = {0, 0, 0, 0, 1, 2, 5, 6, 7, 9, 3, 4, 8};
// The spots whose kinds are not buildings of the player's choice.
constexpr bool IsSkippedSpotKind(uint32_t kind)
{
    return kind == 0 || kind == 2 || kind == 3 || kind == 4 || kind == 5 || kind == 12;
}
}  // namespace

// An index past the table gives an empty text instead of a read beyond it.
const char* GetFacilityMenuName(uint32_t index) { return index < 10 ? kFacilityNames[index] : ""; }

// Several kinds share a name: 0 to 3 all give name 0. Kind 12 gives 8, the index RunFacilitiesMenu
// tests for the pasture. Kinds beyond the table fall back to name 0.
uint32_t ConstructionKindToNameIndex(uint32_t kind) { return kind < 13 ? kKindToName[kind] : 0; }

int AreFarmSpotsComplete()
{
    int32_t n1 = 0, n2 = 0;
    for (uint32_t k = 0; k < 11; ++k) {
        if (IsSkippedSpotKind(GetFarmSpotFacility(kPlayerFarm, k))) continue;
        const uint32_t level = GetFarmSpotLevel(kPlayerFarm, k);
        // A single empty spot among those the player can choose settles the answer, whatever
        // stands on the others.
        if (level == 0) return 0;
        if (level == 1) ++n1;
        if (level == 2) ++n2;
    }
    if (n1 <= 5) return 0;
    const bool allGoals = IsGameGoalAchieved(0) && IsGameGoalAchieved(1) && IsGameGoalAchieved(2);
    if (n1 == 6 && !allGoals) return 1;
    return n2 > 6 ? 1 : 0;
}

// Goes through its conditions in order: before the agreement with the manager, or while work is
// going on, there is only a message. Otherwise a short talk leads over to the facilities screen.
void RunFacilitiesMenu()
{
    if (!g_EventManager.IsEventDone(kFacilitiesEventGroup, kFacilitiesEvent)) {
        SayOnce(msg::kHomeFacilitiesNotYet);
        return;
    }
    const uint32_t kind = GetFacilityUnderConstruction();
    const uint32_t weeks = GetFacilityWeeksLeft();
    // Work counts as going on only when both a kind and remaining weeks are set.
    if (kind && weeks) {
        const uint32_t index = ConstructionKindToNameIndex(kind);
        // Set ahead of the branch, so that the weeks are in the message engine whichever of the
        // two messages is shown.
        g_MessageEngine.SetNumber(weeks, 0);
        if (index == kPastureIndex) {
            SayOnce(msg::kFacilitiesPastureWork);
        } else {
            char text[512];
            // The message text is itself the format and takes one argument, the facility's name.
            // The pasture has its own message and needs none.
            FormatToBuffer(text, GetMessageText(msg::kFacilitiesWork), GetFacilityMenuName(index));
            ShowMessage(Advisor(), text, g_MainWindowHandle);
        }
        return;
    }
    bool anyBuilt = false, allComplete = true;
    // One pass answers both questions over the eight facility codes: any level above 0 means
    // something is built, while completeness needs level 2 in all of them.
    for (uint32_t code = 4; code <= 11; ++code) {
        const uint32_t level = GetFarmFacilityLevel(kPlayerFarm, code);
        anyBuilt = anyBuilt || level != 0;
        allComplete = allComplete && level == 2;
    }
    const PersonId manager = GetPlayerFarmManagerPersonId();
    if (!anyBuilt) {
        // With nothing built yet the adviser opens the talk and the manager joins in; otherwise
        // the manager speaks from the start. Both ways leave the window open for the lines below.
        g_MessageWindow.Open(Advisor(), nullptr, g_MainWindowHandle);
        g_MessageWindow.Say(GetMessageText(msg::kFacilitiesNone), 1, 1);
        g_MessageWindow.SayAs(manager, GetMessageText(msg::kFacilitiesWhatToBuild), 1, 1);
    } else {
        g_MessageWindow.Open(manager, nullptr, g_MainWindowHandle);
        g_MessageWindow.Say(GetMessageText(msg::kFacilitiesWhatToBuild), 1, 1);
    }
    int complete = 0;
    // The spots are looked at only when all eight facilities are at level 2. The outcome adds a
    // line to the talk and is also handed to the facilities screen.
    if (allComplete && AreFarmSpotsComplete()) {
        g_MessageWindow.Say(GetMessageText(msg::kFacilitiesAllComplete), 1, 1);
        complete = 1;
    }
    g_MessageWindow.Say(GetMessageText(msg::kFacilitiesToScreen), 1, 1);
    g_MessageWindow.Close();
    RunFacilitiesScreen(complete);
}

// Any answer but 0 counts as yes for OnRightClick, which then ends the week.
int AskEndWeek() { return AskMessage(Advisor(), GetMessageText(msg::kHomeEndWeekAsk), kYesNoStyle, g_MainWindowHandle); }
