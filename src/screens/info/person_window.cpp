/*
 * Supplies the common frame of the person windows: a header panel with paging arrows, a five-year
 * ranking chart in its own panel, and the command icons. Showing an entity builds the window the
 * first time and refreshes it afterwards, while derived classes fill in the portrait, stamp, gauge
 * and rank history through virtual functions. Arrows and icons can exist without being in a child
 * list, so the teardown code checks membership before removing and deletes in either case. The
 * built flag ties it together: Opened sets it, and CloseWindow does nothing without it.
 */
#include "screens/info/person_window.h"

#include <cstdio>

#include "database/game_state.h"
#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "screens/info/command_icons.h"
#include "screens/info/info_window.h"
#include "ui/modal_loop.h"
#include "ui/multi_select.h"
#include "ui/panel.h"
#include "ui/buttons.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"

namespace {


constexpr int32_t kRankSlots = 5;
// Five slots leave four gaps, and 4 * 56 = 224 is exactly the plot's width; change the slots, the
// step and the plot together.
constexpr int32_t kRankSlotStep = 56;
const Rect kRankPlot(39, 43, 224, 120);
constexpr uint16_t kRankLineColour = 0x1979;
constexpr uint16_t kMissingRankColour = 0x0421;

}  // namespace

uint16_t RankColour(uint32_t rank)
{
    // The rank is 0-based: 9, printed as 10位, is still red, 29 is the last blue one and 30 is
    // dark.
    if (rank < 10) return 0x6800;
    if (rank < 30) return 0x1979;
    return 0x0421;
}

// The year-change step takes precedence over any mark. A limit of 1 is a single choice, where a
// mark gets no stamp.
int32_t JockeyStampValue(bool yearChangeStep, uint32_t yearChange, bool chooseMode, int32_t markLimit, bool marked)
{
    if (yearChangeStep) return int32_t(yearChange);
    return chooseMode && markLimit > 1 && marked ? 3 : 4;
}

int32_t JockeyStampPicture(int32_t stamp)
{
    static constexpr int32_t kPictures[4] = {802, 801, 803, 804};
    // Value 4, the one for no stamp, falls outside the table and gives -1, as does any other value
    // out of range.
    return stamp >= 0 && stamp < 4 ? kPictures[stamp] : -1;
}

// ---- The ranking chart ----------------------------------------------------------------------

RankChart::RankChart(Window* holder, const uint8_t* history, int32_t bottom, int32_t scale) : bottomRank(bottom)
{
    WindowWithBounds(g_MainWindowHandle, kRankChartId, 0x8080, 0, 0, 308, 228, 0xFFFF);
    // The chart enters its holder's child list here; RankPanel::DismantleChart takes it out again
    // before deleting it.
    holder->AddChild(this);
    graph.canvas.Attach(g_MainWindowHandle, this);
    graph.canvas.SetArea(Rect(0, 0, 308, 228));
    graph.plot = kRankPlot;
    graph.points = kRankSlots;
    graph.step = kRankSlotStep;
    series.Create(scale, kRankLineColour);
    series.count = kRankSlots;
    // Comes last because it writes into the series created above and needs bottomRank, which the
    // initialiser list has set.
    SetRanks(history);
}

// Reads five entries, newest first. The ranks array keeps that order for the labels, while the
// series is filled in reverse so the oldest year is on the left. With a bottom of 30, rank 0 plots
// as 31 and rank 30 as 1; rank 32 would come out as -1, the value for no point, and is moved to
// -2.
void RankChart::SetRanks(const uint8_t* history)
{
    for (int32_t i = 0; i < kRankSlots; ++i) {
        ranks[i] = history[i];
        const uint32_t h = history[kRankSlots - 1 - i];
        int32_t value = h == kNoRank ? kChartNoPoint : bottomRank - int32_t(h) + 1;
        // Two places below the bottom would read as a year without a rank; it stays below the
        // plot all the same.
        if (h != kNoRank && value == kChartNoPoint) --value;
        series.SetValue(i, value);
    }
}

void RankChart::SetRanksAndRedraw(const uint8_t* history)
{
    SetRanks(history);
    Draw();
}

void RankChart::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    // A rank below the bottom falls under the plot: the line stops at its bottom edge (a line
    // three pixels wide on the bottom rank still whole) and the labels underneath stay clean.
    const Rect whole = graph.canvas.clip;
    // The clip ends at 43 + 120 + 2 = 165, above the labels at 171.
    graph.canvas.SetClipRect(Rect(0, 0, w, kRankPlot.y + kRankPlot.h + 2));
    graph.PlotSeries(series);
    // The saved clip is put back so that the limit applies to the line alone.
    graph.canvas.SetClipRect(whole);
    char text[16];
    for (int32_t i = 0; i < kRankSlots; ++i) {
        // Counted from the back to match the series: slot 0 on the left shows ranks[4], the oldest
        // year.
        const uint32_t rank = ranks[kRankSlots - 1 - i];
        if (rank == kNoRank) {
            SetTextColour(4, kMissingRankColour, 0);
            PrintText(25 + kRankSlotStep * i, 171, "--位", 0xFFFF);
        } else {
            std::snprintf(text, sizeof text, "%2u位", rank + 1);
            SetTextColour(4, RankColour(rank), 0);
            PrintText(25 + kRankSlotStep * i, 171, text, 0xFFFF);
        }
    }
}

// ---- The header panel ------------------------------------------------------------------------

PersonHeaderPanel::PersonHeaderPanel(uint16_t panelId, int32_t newFlags) : flags(newFlags)
{
    CreateSliding(panelId, 280, 317, {468, 8}, {800, 8});
    // Both arrows are always created and belong to the panel, but they join its children only
    // through SetFlags.
    previous = NewPagingButton(kPreviousCommand, {196, 253});
    next = NewPagingButton(kNextCommand, {238, 253});
    SetFlags(newFlags);
}

PersonHeaderPanel::~PersonHeaderPanel() { DismantleArrows(); }

// Compares pointers along the sibling chain without reading the element itself; null is never
// found.
static bool PersonPanelHolds(Window& window, HotSpot* element)
{
    for (HotSpot* c = window.firstChild; c; c = c->link2)
        if (c == element) return true;
    return false;
}

void PersonHeaderPanel::SetFlags(int32_t newFlags)
{
    flags = newFlags;
    const struct {
        AnimatedButton* button;
        int32_t bit;
    } arrows[2] = {{previous, kPersonPrevious}, {next, kPersonNext}};
    for (const auto& a : arrows) {
        // The arrows are null once DismantleArrows has run.
        if (!a.button) continue;
        // Comparing with the present state makes repeated calls harmless: an arrow is never added
        // twice, nor removed when it is not there.
        const bool held = PersonPanelHolds(*this, a.button);
        if ((flags & a.bit) && !held) AddChild(a.button);
        if (!(flags & a.bit) && held) RemoveChild(a.button);
    }
}

void PersonHeaderPanel::SetIdAndStamp(uint16_t id, int32_t newStamp)
{
    entity = id;
    stamp = newStamp;
    Redraw();
}

// An arrow hidden by its flag is in no child list but still has to be deleted. Nulling the
// pointers lets CloseWindow call this and the destructor call it again.
void PersonHeaderPanel::DismantleArrows()
{
    for (AnimatedButton** b : {&previous, &next}) {
        if (!*b) continue;
        if (PersonPanelHolds(*this, *b)) RemoveChild(*b);
        delete *b;
        *b = nullptr;
    }
}

void PersonHeaderPanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(1706, 0, 0, 0, this, 1);
    // The order is the stacking: portrait over the panel picture, then image 49, the stamp and the
    // gauge, with the button backgrounds captured once all are drawn.
    DrawPortrait();
    g_ImageCache.DrawImage(49, 20, 16, 4, this, 1);
    DrawStamp();
    DrawGauge();
    CaptureButtonBackgrounds(*this);
}

// ---- The rank panel --------------------------------------------------------------------------

RankPanel::RankPanel(uint16_t panelId, int32_t backgroundPicture, int32_t bottom, int32_t scale)
    : background(backgroundPicture)
{
    CreateSliding(panelId, 308, 228, {88, 280}, {-308, 280});
    // The chart starts without ranks because ReadHistory is pure virtual here and cannot reach a
    // derived class during construction; Update brings in the real history.
    const uint8_t none[5] = {kNoRank, kNoRank, kNoRank, kNoRank, kNoRank};
    chart = new RankChart(this, none, bottom, scale);
}

RankPanel::~RankPanel() { DismantleChart(); }

void RankPanel::Update(uint16_t id)
{
    entity = id;
    uint8_t history[5];
    ReadHistory(id, history);
    // After DismantleChart the id is still stored, but there is nothing left to plot.
    if (chart) chart->SetRanksAndRedraw(history);
}

void RankPanel::DismantleChart()
{
    if (!chart) return;
    // The qualified call runs Window's own Close without virtual dispatch, before the chart is
    // unlinked and deleted.
    chart->Window::Close();
    if (PersonPanelHolds(*this, chart)) RemoveChild(chart);
    delete chart;
    chart = nullptr;
}

void RankPanel::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, 0);
    g_ImageCache.DrawImage(background, 0, 0, 0, this, 1);
}

// ---- The person window ----------------------------------------------------------------------------------

bool PersonInfoWindow::Animated() const { return !overlay && IsWindowAnimationOn(); }

bool PersonInfoWindow::Marked() const
{
    // The sign is tested before the cast, since a negative position would turn into a huge
    // unsigned one.
    return position >= 0 && uint32_t(position) < kListMarkCount && g_ListMarks[position];
}

bool PersonInfoWindow::Holds(HotSpot* element) const
{
    for (HotSpot* c = firstChild; c; c = c->link2)
        if (c == element) return true;
    return false;
}

void PersonInfoWindow::Draw()
{
    // The backdrop in both modes: panels sliding over a see-through window would leave their
    // trails on the screen below.
    FillRect(0, 0, w, h, 0, 0, backdrop_);
    g_PictureArchive6.DrawPicture(67, 118, 8, 4, this);
}

void PersonInfoWindow::ShowEntity(uint16_t id, int32_t newPosition, int32_t newMarkCount)
{
    // Stored before Build or Refresh runs, because Marked and Stamp depend on the position.
    position = newPosition;
    markCount = newMarkCount;
    if (!built)
        Build(id);
    else
        Refresh(id);
}

void PersonInfoWindow::FinishSlides() { Panel::ShowAllChildPanels(*this, 1, Animated() ? 1 : 0); }

int32_t PersonInfoWindow::RunModal() { return ModalLoop::Run(g_MainWindowHandle); }

// Needs the close and choose icons to exist, so AddCommandIcons has to come before it; the visit
// icon may be missing.
void PersonInfoWindow::SetIconStates()
{
    closeIcon->SetEnabled((flags & kPersonCloseIcon) != 0);
    if (visitIcon) visitIcon->SetEnabled(VisitEnabled());
    choose->SetLook(BrowseChooseButtonLook(ChooseMode(), markLimit, markCount, Marked()));
}

void PersonInfoWindow::CreateFrame()
{
    if (overlay) {
        keyColour = backdrop_;
        blendLevel = 0;
    }
    Create(g_MainWindowHandle, windowId_, overlay ? 0x80A8 : 0x8088, 0, 0, 800, 600, 0xFFFF);
}

void PersonInfoWindow::AddCommandIcons(bool withVisit)
{
    // Without its flag the close icon gives up its place and the next icon starts there. With
    // close and visit both shown, choose ends up two steps to the left of kCloseIconX; with
    // neither, it stands at kCloseIconX itself.
    const int32_t x0 = (flags & kPersonCloseIcon) ? kCloseIconX - kIconStep : kCloseIconX;
    closeIcon = new CommandIconButton(3, kCloseIconX, 1);
    AddChild(closeIcon);
    const bool visitSlot = withVisit && (flags & kPersonVisitSlot);
    if (withVisit) {
        visitIcon = new CommandIconButton(9, x0, 1);
        // Without its flag the visit icon takes no slot: the choose icon stands there.
        if (visitSlot) AddChild(visitIcon);
    }
    choose = new BackIconButton(0, visitSlot ? x0 - kIconStep : x0);
    AddChild(choose);
}

void PersonInfoWindow::SnapCommandIcons()
{
    closeIcon->SnapToShown();
    // The visit icon may exist without being a child, so both conditions are needed.
    if (visitIcon && Holds(visitIcon)) visitIcon->SnapToShown();
}

// To be called once the header, ranking panel and icons exist: from here on CloseWindow will
// dismantle them, and it uses header and rank without a null check.
void PersonInfoWindow::Opened()
{
    built = true;
    SetIconStates();
    OpenAnimated(*this, Animated() ? 0 : 1);
}

void PersonInfoWindow::CloseWindow()
{
    if (!built) return;
    // Cleared at once, so a further call returns at the test above.
    built = false;
    if (clearsOnClose_ && !overlay) FillRect(0, 0, w, h, 0, 0, 0);
    // The closing animation needs the panels still in place, so they are dropped only after it.
    CloseAnimated(*this, Animated() ? 0 : 1);
    header->DismantleArrows();
    rank->DismantleChart();
    DropPanels();
    Drop(header);
    Drop(rank);
    Drop(closeIcon);
    Drop(visitIcon);
    Drop(choose);
    // The frame itself closes last, when the children handled above are gone.
    Window::Close();
}
