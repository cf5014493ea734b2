/*
 * Browses candidate horses in a full-screen window with two pages, record and pedigree, and asks
 * the player to confirm a choice. BrowseSelectionHorses hands a SelectionWindow to the browse
 * loop; the first Build creates the panels, later calls refresh them through ShowHorse. Presses
 * arrive in OnNotify, which either changes the window in place or reports through g_ModalResult.
 * The panels of both pages live as long as the window is open, while SetPage attaches and detaches
 * them. The header panels and the farm manager's advice can also be used without the window.
 */
#include "screens/info/selection_window.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "database/broodmares.h"
#include "database/calendar.h"
#include "database/farm_managers.h"
#include "database/farms.h"
#include "database/game_state.h"
#include "database/owners.h"
#include "database/race_horses.h"
#include "database/stallions.h"
#include "framework/application.h"
#include "framework/display_context.h"
#include "framework/formatted_print.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/text_renderer.h"
#include "screens/info/command_icons.h"
#include "screens/info/panel_window.h"
#include "screens/info/pedigree_chart.h"
#include "screens/info/race_horse_window.h"
#include "ui/multi_select.h"
#include "ui/buttons.h"
#include "ui/horse_pictures.h"
#include "ui/info_panel_controls.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/message_window.h"
#include "ui/modal_loop.h"
#include "ui/panel_drawing.h"
#include "ui/person_ids.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kSelectionWindowId = 194;
// Ids from this value up mean no horse: the panels then draw their background and skip the horse's
// data.
constexpr uint16_t kSelectionNoHorse = 10000;
constexpr int32_t kSelectionWhite = 0x7FFF;
constexpr int32_t kSelectionOutline = 0x0421;
constexpr int32_t kSelectionAdviceCommand = 162;
constexpr int32_t kSelectionPedigreeCommand = 278, kSelectionRecordCommand = 280;
constexpr int32_t kSelectionPlannerCommand = 283;
constexpr const char* kSelectionDashes = "－－－－－－－－";
constexpr const char* kSelectionBeforeEntry = "入  厩  前";
enum SelectionPage : int32_t { kSelectionPedigreePage = 0, kSelectionRecordPage = 1 };

// ---- Panels ------------------------------------------------------------------------------------------

class SelectionPicturePanel : public InfoPanel {
public:
    // Created in the constructor and deleted in the destructor by this panel, which also has them
    // as children.
    AnimatedButton* previous;
    AnimatedButton* next;
    AnimatedButton* planner;
    int32_t marked = 0;

    SelectionPicturePanel(uint16_t horse, int32_t flags, int32_t mark)
        : InfoPanel(horse, 195, 428, 292, {360, 4}, {800, 4})
    {
        previous = NewPagingButton(kPreviousCommand, kPicturePreviousAt);
        next = NewPagingButton(kNextCommand, kPictureNextAt);
        planner = NewDealButton(kSelectionPlannerCommand, kDealPlannerLook, kPictureDealAt);
        for (AnimatedButton* b : {previous, next, planner}) AddChild(b);
        SetButtons(flags);
        marked = mark;
    }
    ~SelectionPicturePanel() override { DeleteChildButtons(*this, {&previous, &next, &planner}); }
    void SetButtons(int32_t flags)
    {
        EnableButton(previous, (flags & kSelectionPrevious) != 0);
        EnableButton(next, (flags & kSelectionNext) != 0);
        // The planner button is built but stays disabled here and in SetHorse, whatever the flags
        // say.
        EnableButton(planner, false);
    }
    void SetHorse(uint16_t horse, int32_t mark)
    {
        // Stored before SetId, so that a redraw started by SetId already shows the new candidate's
        // mark.
        marked = mark;
        EnableButton(planner, false);
        SetId(horse);
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1666, 0, 0, 0, this, 1);
        // Image 34 goes over the picture and image 35 over the head, so each must follow the
        // drawing it covers.
        if (entity < kSelectionNoHorse) {
            // The candidate is drawn as at pasture, where it stands before its stable.
            const uint32_t place = GetRaceHorsePlace(entity);
            // This changes the horse's real game data for the length of the drawing. Nothing
            // between here and the restoring call may return early, or the horse would stay at
            // place 1.
            SetRaceHorsePlace(entity, 1);
            DrawRaceHorsePicture(this, 140, 20, entity, 0);
            SetRaceHorsePlace(entity, place);
            g_ImageCache.DrawImage(34, 140, 20, 4, this, 1);
            DrawRaceHorseHead(this, 28, 60, entity);
            g_ImageCache.DrawImage(35, 28, 60, 4, this, 1);
        }
        if (marked) g_ImageCache.DrawImage(804, 180, 96, 4, this, 1);
        // Comes last, when the picture, the head and the mark are already on the panel beneath the
        // buttons.
        CaptureButtonBackgrounds(*this);
    }
};

class SelectionNamePanel : public InfoPanel {
public:
    // The second point is the place off the screen: at y -52 a panel 52 high lies wholly above the
    // top edge. The other panels follow the same pattern at the right or left edge.
    explicit SelectionNamePanel(uint16_t horse) : InfoPanel(horse, 196, 528, 52, {8, 0}, {8, -52}) { shimmer = 1; }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1665, 0, 8, 0, this, 1);
        if (entity >= kSelectionNoHorse) return;
        char name[48];
        DrawGradientGlyphText(this, 24, 16, SelectionProvisionalName(entity, name, sizeof name));
        DrawHorseAgeSexMark(this, 388, 20, int32_t(GetRaceHorseAge(entity)), int32_t(GetRaceHorseSex(entity)));
        DrawCoatColourMark(this, 452, 20, int32_t(GetRaceHorseCoatColour(entity)));
    }
};

class SelectionConnectionsPanel : public InfoPanel {
public:
    explicit SelectionConnectionsPanel(uint16_t horse) : InfoPanel(horse, 201, 304, 112, {16, 176}, {-304, 176}) {}
    void Text(int32_t y, const char* text)
    {
        DrawOutlinedShadowTextFit(this, 96, y, text, 26, kSelectionWhite, kSelectionOutline);
    }
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1668, 0, 0, 0, this, 1);
        if (entity >= kSelectionNoHorse) return;
        Text(12, kSelectionDashes);
        // Only the player is named as owner; a horse of another owner shows dashes, like the first
        // and last lines.
        if (GetRaceHorseOwner(entity) == kPlayerOwner) {
            char text[64];
            FormatToBuffer(text, sizeof text, "%s氏", GetOwnerFullName(kPlayerOwner));
            Text(36, text);
        } else {
            Text(36, kSelectionDashes);
        }
        Text(60, GetFarmNameWithSuffix(GetRaceHorseBreeder(entity)));
        Text(84, kSelectionDashes);
    }
};

// The schedule of a horse before its stable: the date, and its one current row.
class SelectionSchedulePanel : public InfoPanel {
public:
    // Uses the id, size and positions of RaceSchedulePanel, but has no row window, scrolling or
    // history.
    explicit SelectionSchedulePanel(uint16_t horse) : InfoPanel(horse, 197, 632, 240, {72, 304}, {800, 304}) {}
    void Draw() override
    {
        ScreenUpdate update;
        FillRect(0, 0, w, h, 0, 0, 0);
        g_ImageCache.DrawImage(1669, 0, 0, 0, this, 1);
        uint32_t month = 0, week = 0;
        WeekToMonthWeek(GetCurrentPeriod(), GetCurrentWeek(), &month, &week);
        SetTextColour(4, kSelectionOutline, 0);
        // WeekToMonthWeek counts both from 0, so 1 is added for display.
        PrintAt(this, 20, 4, "%w月%w週", month + 1, week + 1);
        if (entity >= kSelectionNoHorse) return;
        g_ImageCache.DrawImage(30, 4, 60, 4, this, 1);
        PrintText(212, 60, kSelectionBeforeEntry, 0xFFFF);
    }
};

// ---- The window ---------------------------------------------------------------------------------------

// One candidate on the browsed window that the other horse windows share (its backdrop, place in
// the list, marks and close).
class SelectionWindow : public BrowsedPanelWindow {
public:
    uint16_t horse = kSelectionNoHorse;
    int32_t page = kSelectionRecordPage;

    SelectionPicturePanel* picture = nullptr;
    SelectionNamePanel* name = nullptr;
    InfoPanel* career = nullptr;
    SelectionConnectionsPanel* connections = nullptr;
    SelectionSchedulePanel* schedule = nullptr;
    PedigreePanel30* pedigree = nullptr;
    PageSelectPanel* pageSwitch = nullptr;
    HorseRemarksPanel* remarks = nullptr;
    FactorLegendStrip* legend = nullptr;
    CommandIconButton* closeIcon = nullptr;
    CommandIconButton* adviceIcon = nullptr;
    CommandIconButton* icon14 = nullptr;
    CommandIconButton* icon6 = nullptr;
    BackIconButton* choose = nullptr;

    SelectionWindow() : BrowsedPanelWindow(kSelectionChooseMode) {}
    ~SelectionWindow() override
    {
        // The close has to happen here, while the object is still a SelectionWindow; in the base
        // destructor the call would no longer reach this class's CloseWindow.
        if (built) CloseWindow();
    }

    void CloseWindow() override;
    // Built for the first candidate, refreshed in place for the others.
    void Build(uint16_t id) override;
    void ShowHorse(uint16_t id);
    void RefreshIcons();
    void SetPage(int32_t newPage);
    void SwapLowestPanel(bool factorsShown);
    void Choose();
    void OnNotify(Event& e) override;
};

void SelectionWindow::Build(uint16_t id)
{
    // The window is kept from one candidate to the next, so the page the player has open stays
    // open.
    if (built) {
        ShowHorse(id);
        return;
    }
    horse = id;
    page = kSelectionRecordPage;
    CreateFullScreen(kSelectionWindowId);
    picture = new SelectionPicturePanel(id, flags, MarkSeal());
    name = new SelectionNamePanel(id);
    career = CreateRaceHorseCareerPanel(id);
    connections = new SelectionConnectionsPanel(id);
    for (Panel* p : {static_cast<Panel*>(picture), static_cast<Panel*>(name), static_cast<Panel*>(career),
                     static_cast<Panel*>(connections)})
        AddChild(p);
    // The close icon stands at the right end; the row runs left from it (or from its place when
    // the close icon is not offered): advice, icon 14, the command menu's slot, icon 6 and the
    // choose icon, which shares icon 6's slot unless flag 0x400 moves it on.
    closeIcon = new CommandIconButton(3, kCloseIconX, 1);
    // With only close and advice offered, advice stands one step left of the close icon and choose
    // two steps left. Icons that are not offered are still created and share the place of the next
    // one; RefreshIcons disables them.
    int32_t x = (flags & kSelectionClose) ? kCloseIconX - kIconStep : kCloseIconX;
    adviceIcon = new CommandIconButton(2, x, 1);
    if (flags & kSelectionAdvice) x -= kIconStep;
    icon14 = new CommandIconButton(14, x, 1);
    if (flags & kSelectionIcon14) x -= kIconStep;
    if (flags & kSelectionMenuSlot) x -= kIconStep;
    icon6 = new CommandIconButton(6, x, 1);
    if (flags & kSelectionChooseShifted) x -= kIconStep;
    choose = new BackIconButton(3, x);
    for (Panel* p : {static_cast<Panel*>(closeIcon), static_cast<Panel*>(adviceIcon), static_cast<Panel*>(icon14),
                     static_cast<Panel*>(icon6), static_cast<Panel*>(choose)})
        AddChild(p);
    pageSwitch = new PageSelectPanel(id, 1, 1, 0);
    AddChild(pageSwitch);
    remarks = new HorseRemarksPanel;
    legend = new FactorLegendStrip;
    remarks->SetHorse(id);
    AddChild(remarks);
    // The pedigree and the legend are created but not added, because the window opens on the
    // record page. SetPage attaches them when they are needed. The chart is built from the
    // pedigrees of the sire and the dam, not from the horse itself.
    pedigree = new PedigreePanel30(uint16_t(GetStallionPedigree(GetRaceHorseSire(id))),
                                   uint16_t(GetBroodmarePedigree(GetRaceHorseDam(id))), viewOnly);
    schedule = new SelectionSchedulePanel(id);
    AddChild(schedule);
    // Set once all panels exist, since ShowHorse and the destructor take it to mean that they do.
    built = true;
    RefreshIcons();
    OpenAnimated(*this, Animated() ? 0 : 1);
}

void SelectionWindow::RefreshIcons()
{
    choose->SetLook(GetChooseButtonLook());
    adviceIcon->SetEnabled((flags & kSelectionAdvice) != 0);
    closeIcon->SetEnabled((flags & kSelectionClose) != 0);
    // Icon 6 is never offered here; it only holds a slot in the row.
    icon6->SetEnabled(0);
    icon14->SetEnabled((flags & kSelectionIcon14) != 0);
    picture->SetButtons(flags);
}

void SelectionWindow::ShowHorse(uint16_t id)
{
    ScreenUpdate update;
    horse = id;
    picture->SetHorse(id, MarkSeal());
    name->SetId(id);
    career->SetId(id);
    connections->SetId(id);
    // Both pages get the new horse, including the panels detached at the moment, so a later
    // SetPage brings in the right one.
    pedigree->SetParents(uint16_t(GetStallionPedigree(GetRaceHorseSire(id))),
                         uint16_t(GetBroodmarePedigree(GetRaceHorseDam(id))));
    schedule->SetId(id);
    RefreshIcons();
    for (CommandIconButton* icon : {closeIcon, adviceIcon, icon14, icon6, static_cast<CommandIconButton*>(choose)})
        if (IsAttached(icon)) icon->SnapToShown();
    remarks->SetHorse(id);
}

void SelectionWindow::SetPage(int32_t newPage)
{
    if (newPage == page) return;
    // Without animation a single ScreenUpdate spans the whole exchange; with animation none is
    // held here, so that the slides can be seen.
    std::unique_ptr<ScreenUpdate> update(Animated() ? nullptr : new ScreenUpdate);
    // The remarks and the legend share the lowest strip. The legend takes it on the pedigree page
    // unless the factors are hidden, in which case the remarks stay where they are.
    const bool legendShown = !g_PedigreeFactorsHidden;
    if (newPage == kSelectionPedigreePage) {
        schedule->SlideOutToB(0);
        connections->SlideOutToB(0);
        if (legendShown) remarks->SlideOutToB(0);
        // The outgoing slides are started together and run here; the panels may be detached only
        // after they have finished.
        RunPanelSlides();
        Detach(schedule);
        Detach(connections);
        // The pedigree and the legend come in drawn: neither was on the screen before.
        Attach(pedigree);
        pedigree->Window::Redraw();
        pedigree->SlideIn(1);
        if (legendShown) {
            Detach(remarks);
            Attach(legend);
            legend->Window::Redraw();
            legend->SlideIn(1);
        }
    } else {
        pedigree->SlideOutToB(0);
        if (IsAttached(legend)) legend->SlideOutToB(0);
        RunPanelSlides();
        Detach(pedigree);
        // Asks what is really on the screen instead of reading the factors setting, because
        // SwapLowestPanel may have exchanged the two strips since the page was opened. It must be
        // read before the legend is detached, and the remarks come back only if the legend had
        // replaced them.
        const bool hadLegend = IsAttached(legend);
        Detach(legend);
        Attach(schedule);
        Attach(connections);
        schedule->Window::Redraw();
        connections->Window::Redraw();
        schedule->SlideIn(1);
        connections->SlideIn(1);
        if (hadLegend) {
            Attach(remarks);
            remarks->SlideIn(1);
        }
    }
    page = newPage;
    // Runs the incoming slides of whichever branch was taken.
    RunPanelSlides();
}

void SelectionWindow::SwapLowestPanel(bool factorsShown)
{
    // The record page always keeps the remarks, so there is nothing to swap; SetPage looks at the
    // factors setting when the pedigree is opened next.
    if (page != kSelectionPedigreePage) return;
    std::unique_ptr<ScreenUpdate> update(Animated() ? nullptr : new ScreenUpdate);
    legend->Window::Redraw();
    if (factorsShown)
        SwapPanels(remarks, legend);
    else
        SwapPanels(legend, remarks);
}

void SelectionWindow::Choose()
{
    const PersonId person = GetSelectedSpecialPersonId();
    // The question borrows the caller's horse subject (an event's script in the middle of its run).
    const uint16_t callers = g_MessageEngine.GetRaceHorseSubject(0);
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    g_MessageWindow.Open(person, nullptr, g_MainWindowHandle);
    const int yes = g_MessageWindow.Ask(GetMessageText(msg::kSelectionHorseAsk), kYesNoStyle, 1);
    // After a no, the answer still speaks with this horse as subject, so the caller's subject is
    // put back only once the message window has closed.
    if (!yes) g_MessageWindow.Say(GetMessageText(msg::kSelectionHorseTakeTime), 1, 1);
    g_MessageWindow.Close();
    g_MessageEngine.SetRaceHorseSubject(callers, 0);
    // On a no the result is left alone and the player stays on the same candidate.
    if (yes) g_ModalResult = kInfoChoose;
}

void SelectionWindow::OnNotify(Event& e)
{
    // Close, paging and a confirmed choice only set g_ModalResult; the window does not move
    // through the list itself. Advice, the factors switch and the page commands are carried out
    // here and leave the result untouched.
    switch (PressedCommand(e, kSelectionWindowId)) {
        case kSelectionAdviceCommand: AdviseOnSelectionHorse(horse); return;
        case kInfoCloseCommand: g_ModalResult = kInfoClose; return;
        case kPreviousCommand: g_ModalResult = kInfoPrevious; return;
        case kNextCommand: g_ModalResult = kInfoNext; return;
        case kChooseCommand: Choose(); return;
        case kFactorsShownCommand: SwapLowestPanel(true); return;
        case kFactorsHiddenCommand: SwapLowestPanel(false); return;
        case kSelectionPedigreeCommand: SetPage(kSelectionPedigreePage); return;
        case kSelectionRecordCommand: SetPage(kSelectionRecordPage); return;
        default: return;
    }
}

void SelectionWindow::CloseWindow()
{
    if (!BeginClose()) return;
    // The remarks give up their own windows before the panel is deleted with the rest.
    remarks->ReleaseWindows();
    // The list names the panels one by one because some are detached at any time and would be
    // missed among the children. A panel added to Build has to be added here too.
    DeletePanels({picture, name, career, connections, schedule, pedigree, pageSwitch, remarks, legend, closeIcon,
                  adviceIcon, icon14, icon6, choose});
    Window::Close();
}

const int32_t kSelectionLeaving[] = {3, 4, 5, kInfoClose};

}  // namespace

const char* SelectionProvisionalName(uint32_t horse, char* out, uint32_t size)
{
    const uint32_t age = GetRaceHorseAge(horse);
    // From age 4 on the number is 0, never a wrapped count.
    const int32_t number = age < 4 ? int32_t(4 - age) : 0;
    FormatToBuffer(out, size, "%s%02w", GetBroodmareName(GetRaceHorseDam(horse)), number);
    return out;
}

void CreateSelectionHeaderPanels(Panel* out[3], uint16_t horse, int32_t marked)
{
    // Flags of 0 leave both paging buttons disabled. The order picture, name, career is fixed,
    // because ShowSelectionInHeaderPanels casts the panels by their index.
    out[0] = new SelectionPicturePanel(horse, 0, marked);
    out[1] = new SelectionNamePanel(horse);
    out[2] = CreateRaceHorseCareerPanel(horse);
}

void ShowSelectionInHeaderPanels(Panel* const panels[3], uint16_t horse, int32_t marked)
{
    ScreenUpdate update;
    // The cast is unchecked, so the array must be one filled by CreateSelectionHeaderPanels.
    static_cast<SelectionPicturePanel*>(panels[0])->SetHorse(horse, marked);
    static_cast<InfoPanel*>(panels[1])->SetId(horse);
    static_cast<InfoPanel*>(panels[2])->SetId(horse);
}

uint32_t SelectionAdviceFor(const SelectionAdviceFacts& f)
{
    // The first match wins, so the order ranks the remarks: growth 25 with health2 1 is called
    // fragile even at a best distance of 2400. The policy only picks between two wordings of the
    // same finding.
    if (f.growth <= 30 && f.health2 <= 1) return msg::kSelectionAdviceFragile;
    if (f.growth >= 60 && f.health2 >= 2)
        return f.policy == 1 ? msg::kSelectionAdviceGrowthSturdy : msg::kSelectionAdviceGrowthSturdyB;
    if (f.surface == 2) return msg::kSelectionAdviceDirt;
    if (f.bestDistance >= 2400) return f.policy == 3 ? msg::kSelectionAdviceStayer : msg::kSelectionAdviceStayerB;
    if (f.bestDistance <= 1600) return f.policy == 2 ? msg::kSelectionAdviceSprinter : msg::kSelectionAdviceSprinterB;
    // Reached by best distances from 1601 to 2399 that no earlier test took. At 2000, a speed of
    // 35 earns the speed remark and 34 the one that finds nothing.
    return f.speed >= 35 ? msg::kSelectionAdviceSpeed : msg::kSelectionAdviceNothing;
}

void AdviseOnSelectionHorse(uint32_t horse)
{
    SelectionAdviceFacts facts;
    facts.growth = GetRaceHorseGrowthReserve(horse);
    facts.health2 = GetRaceHorseHealth2(horse);
    facts.surface = GetRaceHorseSurfaceAptitude(horse);
    facts.bestDistance = GetRaceHorseBestDistance(horse);
    facts.speed = GetRaceHorseSpeed(horse);
    facts.policy = GetFarmManagerPolicy(GetPlayerFarmManager());
    const uint32_t message = SelectionAdviceFor(facts);
    // The subject is set before the text is fetched and shown, so that the message refers to this
    // horse.
    g_MessageEngine.SetRaceHorseSubject(horse, 0);
    ShowMessage(GetPlayerFarmManagerPersonId(), GetMessageText(message), g_MainWindowHandle);
}

int32_t BrowseSelectionHorses(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags,
                              int32_t pedigreeMode, int32_t overlay, BrowseHook preview, int32_t maximumMarks,
                              int32_t* marksSet, BrowseCanMark canMark, BrowseUnmarkNotice unmark)
{
    // Without a list no window is built, and position and marksSet are left as they were.
    if (!ids) return kInfoClose;
    // A local object: on return its destructor closes the window if it is still built.
    SelectionWindow window;
    window.SetBrowse(count, kSelectionPrevious | kSelectionNext, flags, pedigreeMode, overlay, maximumMarks);
    BrowseRequest request = MakeBrowseRequest(count, position, ids, kSelectionNoHorse, maximumMarks, marksSet,
                                              kSelectionLeaving, canMark, unmark);
    // The hook is not among the arguments of MakeBrowseRequest, so it is set before the loop
    // starts.
    request.hook = preview;
    return RunBrowseLoop(request, window);
}
