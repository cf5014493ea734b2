/*
 * Runs a modal browse over a list of stallions in one of two full-screen views: the stallion
 * alone, or the stallion beside a chosen mare. BrowseStallionWindows puts both views into one
 * StallionBrowse and hands it to the shared browse loop, which works through its overrides. A view
 * creates its panels for the first id and refills them for later ones. Presses reach the view's
 * OnNotify, which acts on the spot or writes g_ModalResult; the result for the other view closes
 * the open one and flips pairView, so the next id shown builds the other from scratch.
 */
#include "screens/info/stallion_window.h"

#include <iterator>
#include <memory>

#include "breeding/horse_dealings.h"
#include "breeding/horse_talks.h"
#include "breeding/mating_screen.h"
#include "database/broodmares.h"
#include "database/farms.h"
#include "database/stallions.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "screens/info/broodmare_window.h"
#include "screens/info/command_icons.h"
#include "screens/info/panel_window.h"
#include "screens/info/pedigree_chart.h"
#include "ui/buttons.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kStallionWindowId = 206;
constexpr uint16_t kStallionMareWindowId = 231;
constexpr int32_t kStallionTalkCommand = 162;
constexpr int32_t kStallionChooseCommand = 165;
constexpr int32_t kStallionViewCommand = 266, kPairViewCommand = 267;
constexpr int32_t kStallionPedigreePageCommand = 268, kStallionRankPageCommand = 269;
// The values double as button indices: Build passes page as the lit button, so the order here must
// match kPageButtonIds2, kPageOff and kPageOn.
enum StallionPage : int32_t { kStallionPedigreePage = 0, kStallionRankPage = 1 };


// The switches' buttons, each list from the picture shown to the one it turns to: a button
// switched on shows its off picture, then its on picture; switched off the reverse.
const int32_t kStallionViewOff[] = {3819, 3820, -1}, kStallionViewOn[] = {3820, 3819, -1};
const int32_t kPairViewOff[] = {3813, 3814, -1}, kPairViewOn[] = {3814, 3813, -1};
const int32_t kRankPageOff[] = {3815, 3816, -1}, kRankPageOn[] = {3816, 3815, -1};

// A radio pair of toggle buttons at the right edge: the lit one takes no press, a press on the
// other lights it and darkens the first, and the window sees the press.
class StallionSwitchPanel : public Panel {
public:
    // Owned by the panel. The index, 0 or 1, is the same as in ids.
    ToggleButton* buttons[2] = {};
    uint16_t ids[2];

    StallionSwitchPanel(uint16_t panelId, const uint16_t (&buttonIds)[2], const int32_t* const (&off)[2],
                        const int32_t* const (&on)[2], int32_t lit)
        : ids{buttonIds[0], buttonIds[1]}
    {
        // Shown at x 696 and 104 wide, the panel ends at 800, the window's right edge, and its
        // hidden place begins there. Both switches use this position, so two of them in one window
        // would lie on each other.
        const PanelMotion motion{{696, 287}, {696, 287}, {800, 287}, 100, 26, 0};
        Create(panelId, 0x8080, 800, 287, 104, 216, motion, 0xFFFF);
        for (int32_t i = 0; i < 2; ++i) {
            // The buttons stand one under the other without a gap: tops at 86 and 86 + 56 = 142.
            buttons[i] = new ToggleButton(ids[i], Rect(23, 86 + 56 * i, 64, 56), Rect(0, 0, 64, 56), 0xFFFF, 1, off[i],
                                          on[i], -1, -1);
            // The first state is written straight into the fields instead of through SetOn, so
            // offFlag and the pressed flag have to agree here.
            buttons[i]->offFlag = i == lit ? 0 : 1;
            if (i == lit) buttons[i]->flags |= kControlPressed;
            AddChild(buttons[i]);
        }
    }
    ~StallionSwitchPanel() override
    {
        // Each button is unlinked before its delete, so the child list holds no dead pointer when
        // the base destructors run.
        for (ToggleButton*& b : buttons) {
            RemoveChild(b);
            delete b;
            b = nullptr;
        }
    }
    void Draw() override { CaptureButtonBackgrounds(*this); }
    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        // In the page switch 268 gives index 0 and 269 gives 1; another id gives -1 and leaves the
        // event as it is.
        const int32_t index = e.result == ids[0] ? 0 : e.result == ids[1] ? 1 : -1;
        if (index < 0) return;
        // The lit button takes no press: the window does not see it either.
        if (buttons[index]->IsOn()) {
            // With the result cleared, the window's handler finds no command to act on.
            e.result = 0;
            return;
        }
        // 1 - index is the other button of the two: a press on 1 lights 1 and darkens 0. The
        // result stays in the event for the window.
        buttons[index]->SetOn(1);
        buttons[1 - index]->SetOn(0);
    }
    void OnTick(Event& e) override
    {
        Panel::OnTick(e);
        for (HotSpot* c = firstChild; c;) {
            // Read before the child is ticked, so the walk goes on even if the child unlinks
            // itself during its tick.
            HotSpot* next = c->link2;
            if (Window* child = c->AsWindow())
                child->OnTick(e);
            else if (MaskButton* button = dynamic_cast<MaskButton*>(c); button && (button->flags & kControlAnimationBits))
                button->TrackHover();
            c = next;
        }
    }
};

constexpr uint16_t kViewButtonIds[2] = {kStallionViewCommand, kPairViewCommand};
constexpr uint16_t kPageButtonIds2[2] = {kStallionPedigreePageCommand, kStallionRankPageCommand};
const int32_t* const kViewOff[2] = {kStallionViewOff, kPairViewOff};
const int32_t* const kViewOn[2] = {kStallionViewOn, kPairViewOn};
// The pedigree page's button borrows the pair view button's pictures, so a change to those lists
// shows in both switches.
const int32_t* const kPageOff[2] = {kPairViewOff, kRankPageOff};
const int32_t* const kPageOn[2] = {kPairViewOn, kRankPageOn};

StallionSwitchPanel* MakeViewSwitch(int32_t lit) { return new StallionSwitchPanel(214, kViewButtonIds, kViewOff, kViewOn, lit); }
StallionSwitchPanel* MakePageSwitch(int32_t lit) { return new StallionSwitchPanel(215, kPageButtonIds2, kPageOff, kPageOn, lit); }

// ---- The stallion window ------------------------------------------------------------------------

class StallionWindow : public BrowsedPanelWindow {
public:
    uint16_t stallion = kNoStallion;
    // Build does not reset this, so a window closed for the pair view and built again comes back
    // on the page it had.
    int32_t page = kStallionPedigreePage;

    // Build creates the panels of both pages at once. Pedigree and graph take turns as children,
    // and so do remarks and legend; a detached one still belongs to this window and is freed by
    // Close.
    StallionPicturePanel* picture = nullptr;
    StallionNamePanel* name = nullptr;
    StallionBadgePanel* badge = nullptr;
    StallionRemarkPanel* remark = nullptr;
    StallionAptitudePanel* aptitude = nullptr;
    StallionRecordPanel* record = nullptr;
    StallionRemarksPanel* remarks = nullptr;
    PedigreePanel14* pedigree = nullptr;
    SireRankGraphPanel* graph = nullptr;
    FactorLegendStrip* legend = nullptr;
    CommandIconButton* closeIcon = nullptr;
    CommandIconButton* talkIcon = nullptr;
    BackIconButton* choose = nullptr;
    CommandIconButton* chooseIcon = nullptr;
    // The two switches are created only when their flag is set and are null otherwise.
    StallionSwitchPanel* viewSwitch = nullptr;
    StallionSwitchPanel* pageSwitch = nullptr;

    StallionWindow() : BrowsedPanelWindow(kStallionChooseMode) {}
    ~StallionWindow() override { Close(); }

    void Build(uint16_t id) override;
    void RefreshCommands();
    void ShowPedigreePage();
    void ShowRankPage();
    void Close() override;
    void CloseWindow() override { Close(); }
    void OnNotify(Event& e) override;
};

// Brings the four command buttons in line with the flags and the browse state. They must exist by
// then, so Build calls this on a refill or at the end of the first build.
void StallionWindow::RefreshCommands()
{
    choose->SetLook(GetChooseButtonLook());
    talkIcon->SetEnabled((flags & kStallionManagerComment) != 0);
    closeIcon->SetEnabled((flags & kStallionClose) != 0);
    chooseIcon->SetEnabled((flags & kStallionChoose) != 0);
    // Build sets built just before its first call, so that call snaps the buttons into place too.
    if (!built) return;
    for (CommandIconButton* icon : {closeIcon, talkIcon, chooseIcon, static_cast<CommandIconButton*>(choose)})
        icon->SnapToShown();
}

void StallionWindow::Build(uint16_t id)
{
    stallion = id;
    const uint16_t sire = uint16_t(GetStallionSire(id));
    const uint16_t dam = uint16_t(GetStallionDam(id));
    if (built) {
        ScreenUpdate update;
        RefreshCommands();
        // The fee flag is added on this path as in the constructor call below, so later stallions
        // are shown with the same flags as the first.
        picture->flags = flags | kStallionPanelFee;
        picture->SetHorse(id, MarkSeal());
        for (InfoPanel* p : {static_cast<InfoPanel*>(name), static_cast<InfoPanel*>(badge),
                             static_cast<InfoPanel*>(remark), static_cast<InfoPanel*>(aptitude),
                             static_cast<InfoPanel*>(record)})
            p->SetId(id);
        remarks->SetStallion(id);
        // Pedigree and graph are both refilled although one of them is detached. ShowPedigreePage
        // relies on this: it attaches the pedigree without setting the parents again.
        pedigree->SetParents(sire, dam);
        graph->SetStallion(id);
        return;
    }
    CreateFullScreen(kStallionWindowId);
    picture = new StallionPicturePanel(id, flags | kStallionPanelFee, MarkSeal());
    name = new StallionNamePanel(id);
    badge = new StallionBadgePanel(id);
    remark = new StallionRemarkPanel(id);
    aptitude = new StallionAptitudePanel(id, 124);
    record = new StallionRecordPanel(id);
    for (Panel* p : {static_cast<Panel*>(picture), static_cast<Panel*>(name), static_cast<Panel*>(badge),
                     static_cast<Panel*>(remark), static_cast<Panel*>(aptitude), static_cast<Panel*>(record)})
        AddChild(p);
    pedigree = new PedigreePanel14(sire, dam, viewOnly ? 1 : 0);
    graph = new SireRankGraphPanel(id);
    AddChild(page == kStallionPedigreePage ? static_cast<Panel*>(pedigree) : graph);
    // The record panel shares the graph's place.
    if (page == kStallionRankPage) Detach(record);
    // The command bar from the close icon leftwards.
    const bool shown[4] = {(flags & kStallionClose) != 0, (flags & kStallionManagerComment) != 0,
                           (flags & kStallionChooseMode) != 0, true};
    int32_t x[4];
    // shown and x run in parallel, in the order close, talk, choose button, choose icon, which the
    // four constructor calls must follow. All four are created whatever the flags say, so
    // RefreshCommands needs no null tests.
    PlaceIconRow(shown, 4, x);
    closeIcon = new CommandIconButton(3, x[0], 1);
    talkIcon = new CommandIconButton(2, x[1], 1);
    choose = new BackIconButton(3, x[2]);
    chooseIcon = new CommandIconButton(5, x[3], 1);
    for (Panel* p : {static_cast<Panel*>(closeIcon), static_cast<Panel*>(talkIcon), static_cast<Panel*>(choose),
                     static_cast<Panel*>(chooseIcon)})
        AddChild(p);
    remarks = new StallionRemarksPanel;
    remarks->SetStallion(id);
    legend = new FactorLegendStrip;
    if (flags & kStallionViewSwitch) {
        viewSwitch = MakeViewSwitch(0);
        AddChild(viewSwitch);
    }
    if (flags & kStallionPageSwitch) {
        // page is 0 or 1 and names the lit button directly.
        pageSwitch = MakePageSwitch(page);
        AddChild(pageSwitch);
    }
    AddChild(g_PedigreeFactorsHidden ? static_cast<Panel*>(remarks) : legend);
    built = true;
    RefreshCommands();
    OpenAnimated(*this, Animated() ? 0 : 1);
}

void StallionWindow::ShowRankPage()
{
    // Without this test a second request for the same page would attach the graph again.
    if (page == kStallionRankPage) return;
    // Held to the end of the function: without animation one update spans the whole change, with
    // animation none does.
    std::unique_ptr<ScreenUpdate> update(Animated() ? nullptr : new ScreenUpdate);
    // With the factors hidden the remarks are already on the window and stay there through the
    // page change, so neither they nor the legend are touched.
    const bool factorsShown = !g_PedigreeFactorsHidden;
    // These calls set the slides up and RunPanelSlides runs them together. Detaching comes
    // afterwards, or the panels would be gone before they had slid out.
    record->SlideOutToB(0);
    pedigree->SlideOutToB(0);
    if (factorsShown) legend->SlideOutToB(0);
    RunPanelSlides();
    Detach(record);
    Detach(pedigree);
    if (factorsShown) Detach(legend);
    graph->SetStallion(stallion);
    Attach(graph);
    graph->SlideIn(1);
    // The legend belongs to the pedigree: the ticker takes its place on this page.
    if (factorsShown) {
        remarks->SetStallion(stallion);
        Attach(remarks);
        remarks->SlideIn(1);
    }
    RunPanelSlides();
    page = kStallionRankPage;
    // Raised last, so that the panels attached above do not cover the button.
    choose->BringToFront();
}

void StallionWindow::ShowPedigreePage()
{
    if (page == kStallionPedigreePage) return;
    std::unique_ptr<ScreenUpdate> update(Animated() ? nullptr : new ScreenUpdate);
    const bool factorsShown = !g_PedigreeFactorsHidden;
    graph->SlideOutToB(0);
    if (factorsShown) remarks->SlideOutToB(0);
    RunPanelSlides();
    Detach(graph);
    if (factorsShown) Detach(remarks);
    // The record panel returns together with the pedigree, since the graph had taken its place.
    for (Panel* p : {static_cast<Panel*>(record), static_cast<Panel*>(pedigree)}) {
        Attach(p);
        // The qualified name calls Window's own Redraw, past an override in a derived class.
        p->Window::Redraw();
        p->SlideIn(1);
    }
    if (factorsShown) {
        Attach(legend);
        legend->SlideIn(1);
    }
    RunPanelSlides();
    page = kStallionPedigreePage;
    choose->BringToFront();
}

void StallionWindow::OnNotify(Event& e)
{
    const int32_t command = PressedCommand(e, kStallionWindowId);
    // The browse's commands are taken first; one that is taken does not reach the switch below.
    if (TakeBrowseCommand(command)) return;
    switch (command) {
        case kStallionTalkCommand: TalkAboutStallion(stallion); return;
        case kStallionChooseCommand:
            // The flag is tested before the question is put. Without a confirmation g_ModalResult
            // is left alone and the window stays open.
            if ((flags & kStallionChoose) && ConfirmStallionForMare(stallion)) g_ModalResult = kStallionChosen;
            return;
        case kFactorsShownCommand: SwapPanels(remarks, legend); return;
        case kFactorsHiddenCommand: SwapPanels(legend, remarks); return;
        case kSellStallionCommand:
            // The farm test comes first, so SellStallion is not called for a stallion outside the
            // player's farm.
            if (IsPlayerFarm(GetStallionFarm(stallion)) && SellStallion(stallion)) g_ModalResult = kStallionSold;
            return;
        // The single view's command needs no case: its button is the lit one here, and the switch
        // panel clears presses on it.
        case kPairViewCommand: g_ModalResult = kStallionOtherView; return;
        case kStallionPedigreePageCommand: ShowPedigreePage(); return;
        case kStallionRankPageCommand: ShowRankPage(); return;
        default: return;
    }
}

void StallionWindow::Close()
{
    // Close is also reached from the destructor of a window that was never built, whose panel
    // pointers are still null, so this test has to stand before their first use.
    if (!BeginClose()) return;
    // The remarks' windows and the picture's buttons are let go while their panels still exist.
    remarks->ReleaseWindows();
    picture->ReleaseButtons();
    DeletePanels({picture, name, badge, remark, aptitude, record, remarks, pedigree, graph, legend, closeIcon, talkIcon,
                  choose, chooseIcon, viewSwitch, pageSwitch});
    // Build assigns the other panel pointers each time it creates the window, but these two only
    // under their flags. A stale value would be deleted again by a later Close.
    viewSwitch = pageSwitch = nullptr;
    Window::Close();
}

// ---- The stallion beside the mare ------------------------------------------------------------------

class StallionMareWindow : public PanelWindow {
public:
    uint16_t stallion = kNoStallion;
    uint16_t mare = kNoMare;
    // Makes a second Build refill the panels instead of creating them twice, and a second Close
    // return at once.
    bool built = false;

    AnimatedButton* previous = nullptr;
    AnimatedButton* next = nullptr;
    StallionNamePanel* stallionName = nullptr;
    StallionBadgePanel* badge = nullptr;
    StallionFeePanel* fee = nullptr;
    StallionAptitudePanel* stallionAptitude = nullptr;
    MareNamePanel* mareName = nullptr;
    MareValuePanel* value = nullptr;
    MareAptitudePanel* mareAptitude = nullptr;
    PedigreePanel30* pedigree = nullptr;
    FactorLegendStrip* legend = nullptr;
    CommandIconButton* closeIcon = nullptr;
    CommandIconButton* talkIcon = nullptr;
    CommandIconButton* chooseIcon = nullptr;
    StallionSwitchPanel* viewSwitch = nullptr;

    ~StallionMareWindow() override { Close(); }

    void Build(uint16_t stallionId, uint16_t mareId);
    void Close() override;
    void Draw() override
    {
        FillRect(0, 0, w, h, 0, 0, 0x0842);
        g_PictureArchive6.DrawPicture(66, 8, 8, 0, this);
        g_ImageCache.DrawImage(1688, 674, 260, 0, this, 1);
        CaptureButtonBackgrounds(*this);
    }
    void OnNotify(Event& e) override;
};

void StallionMareWindow::Build(uint16_t stallionId, uint16_t mareId)
{
    stallion = stallionId;
    mare = mareId;
    // The chart gets the entries of the pair themselves, not of the stallion's parents as in
    // StallionWindow::Build.
    const uint16_t sire = uint16_t(GetStallionPedigree(stallionId));
    const uint16_t dam = uint16_t(GetBroodmarePedigree(mareId));
    if (built) {
        ScreenUpdate update;
        // These panels take the stallion's id, those of the next loop the mare's. Both ids are
        // uint16_t and SetId is the same, so the compiler does not notice a panel in the wrong
        // list.
        for (InfoPanel* p : {static_cast<InfoPanel*>(stallionName), static_cast<InfoPanel*>(badge),
                             static_cast<InfoPanel*>(fee), static_cast<InfoPanel*>(stallionAptitude)})
            p->SetId(stallionId);
        for (InfoPanel* p : {static_cast<InfoPanel*>(mareName), static_cast<InfoPanel*>(value),
                             static_cast<InfoPanel*>(mareAptitude)})
            p->SetId(mareId);
        pedigree->SetParents(sire, dam);
        return;
    }
    Create(g_MainWindowHandle, kStallionMareWindowId, 0x8088, 0, 0, 800, 600, 0xFFFF);
    previous = NewPagingButton(kPreviousCommand, {696, 255});
    next = NewPagingButton(kNextCommand, {736, 255});
    AddChild(previous);
    AddChild(next);
    stallionName = new StallionNamePanel(stallionId, 232, {64, 0}, {-528, 0});
    badge = new StallionBadgePanel(stallionId);
    fee = new StallionFeePanel(stallionId, 72, 52);
    stallionAptitude = new StallionAptitudePanel(stallionId, 236, {296, 52}, {-340, 52});
    mareName = new MareNamePanel(mareId, 232, {196, 132}, {800, 132});
    value = new MareValuePanel(mareId, 200, 184);
    mareAptitude = new MareAptitudePanel(mareId, 237, {424, 184}, {800, 184});
    pedigree = new PedigreePanel30(sire, dam, 0);
    legend = new FactorLegendStrip;
    for (Panel* p : {static_cast<Panel*>(stallionName), static_cast<Panel*>(badge), static_cast<Panel*>(fee),
                     static_cast<Panel*>(stallionAptitude), static_cast<Panel*>(mareName), static_cast<Panel*>(value),
                     static_cast<Panel*>(mareAptitude), static_cast<Panel*>(pedigree), static_cast<Panel*>(legend)})
        AddChild(p);
    // The icons do not depend on flags here and stand at fixed places 76 pixels apart: 714, 638,
    // 562.
    closeIcon = new CommandIconButton(3, 714, 1);
    talkIcon = new CommandIconButton(2, 638, 1);
    chooseIcon = new CommandIconButton(5, 562, 1);
    viewSwitch = MakeViewSwitch(1);
    for (Panel* p : {static_cast<Panel*>(closeIcon), static_cast<Panel*>(talkIcon), static_cast<Panel*>(chooseIcon),
                     static_cast<Panel*>(viewSwitch)})
        AddChild(p);
    built = true;
    OpenAnimated(*this, Animated() ? 0 : 1);
}

void StallionMareWindow::OnNotify(Event& e)
{
    if (e.type != EventButton1) return;
    // A press that comes during a slide is dropped, not kept for later.
    if (Panel::IsAnyChildSliding(*this)) return;
    // The low twelve bits are the command: 0x110A becomes 0x10A, which is 266, the single view.
    switch (e.result & 0x0FFF) {
        case kStallionTalkCommand: TalkAboutStallion(stallion); return;
        case kInfoCloseCommand: g_ModalResult = kInfoClose; return;
        case kStallionChooseCommand:
            if (ConfirmStallionForMare(stallion)) g_ModalResult = kStallionChosen;
            return;
        case kPreviousCommand: g_ModalResult = kInfoPrevious; return;
        case kNextCommand: g_ModalResult = kInfoNext; return;
        case kStallionViewCommand: g_ModalResult = kStallionOtherView; return;
        default: return;
    }
}

void StallionMareWindow::Close()
{
    if (!built) return;
    // Cleared before the closing animation, so a Close that comes in meanwhile returns at once.
    built = false;
    FillRect(0, 0, w, h, 0, 0, 0);
    CloseAnimated(*this, Animated() ? 0 : 1);
    // The paging buttons are not in the DeletePanels list and are removed and deleted by hand.
    for (AnimatedButton** b : {&previous, &next}) {
        RemoveChild(*b);
        delete *b;
        *b = nullptr;
    }
    DeletePanels({stallionName, badge, fee, stallionAptitude, mareName, value, mareAptitude, pedigree, legend,
                  closeIcon, talkIcon, chooseIcon, viewSwitch});
    Window::Close();
}

// ---- The browse over both views ----------------------------------------------------------------------

class StallionBrowse : public BrowsedWindow {
public:
    // Both windows exist for the whole browse, but at most one is built at a time, since RunModal
    // closes before it flips pairView.
    StallionWindow single;
    StallionMareWindow pair;
    uint16_t mare = kNoMare;
    bool pairView = false;

    void ShowEntity(uint16_t id, int32_t position, int32_t markCount) override
    {
        if (pairView) {
            // The order counts: the panels are filled, then the slides run, and the manager speaks
            // once they are done.
            pair.Build(id, mare);
            // Each pair shown: the farm manager's opinion, when the stallion may be booked at all.
            Panel::RunSlides(pair, pair.Animated() ? 1 : 0);
            if (CanBookStallion(id, mare)) ShowManagerMatingOpinion(mare, id, 0);
            return;
        }
        single.ShowEntity(id, position, markCount);
    }
    bool IsOpen() const override { return single.built || pair.built; }
    void FinishSlides() override
    {
        if (pairView)
            Panel::ShowAllChildPanels(pair, 1, pair.Animated() ? 1 : 0);
        else
            single.FinishSlides();
    }
    int32_t RunModal() override
    {
        const int32_t result = ModalLoop::Run(g_MainWindowHandle);
        if (result == kStallionOtherView) {
            // Closing leaves IsOpen false, so the next id is built in the other view. The result
            // is still returned; as it is not in kStallionLeaving, the browse goes on.
            CloseWindow();
            pairView = !pairView;
        }
        return result;
    }
    // Both are closed without asking which is open: the one not built returns from its Close at
    // once.
    void CloseWindow() override
    {
        single.Close();
        pair.Close();
    }
};

const int32_t kStallionLeaving[] = {kStallionSold, kStallionChosen, kInfoClose};

}  // namespace

int32_t BrowseStallionWindows(int32_t count, int32_t& position, const uint16_t* ids, int32_t flags, int32_t viewOnly,
                              int32_t overlay, uint16_t broodmare, int32_t markLimit, int32_t* markCount,
                              BrowseCanMark canMark, BrowseUnmarkNotice unmark)
{
    if (!ids) return kInfoClose;
    StallionBrowse browse;
    browse.mare = broodmare;
    browse.pairView = broodmare < kNoMare;
    // Without a mare the page switch is added whatever the caller passed. With one it is left to
    // the caller's flags, as the view switch stands at the same place on the screen.
    if (!browse.pairView) flags |= kStallionPageSwitch;
    browse.single.SetBrowse(count, kStallionPrevious | kStallionNext, flags, viewOnly, overlay, markLimit);
    const BrowseRequest request =
        MakeBrowseRequest(count, position, ids, kNoStallion, markLimit, markCount, kStallionLeaving, canMark, unmark);
    return RunBrowseLoop(request, browse);
}

int32_t ShowStallionWindow(uint32_t stallion, int32_t flags, int32_t viewOnly, int32_t overlay, uint16_t broodmare)
{
    // The comparison is made on all 32 bits, before the cast: 65537 cut to 16 bits would pass for
    // stallion 1, but here it becomes kNoStallion.
    const uint16_t ids[2] = {uint16_t(stallion < kNoStallion ? stallion : kNoStallion), kNoStallion};
    int32_t position = 0;
    return BrowseStallionWindows(1, position, ids, flags, viewOnly, overlay, broodmare);
}
