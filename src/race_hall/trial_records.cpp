/*
 * Paints the trial progress as three tabs of text rows on a screen of its own and runs it as a
 * modal page. Open builds the windows and ranks the records, then ShowTab sets the row count, list
 * area and scroll bar range that scrolling and drawing work from. Buttons, bar and wheel all end
 * in ScrollTo, which keeps firstRow in range and redraws the list. The list window holds no rows
 * itself: its Draw calls back into the screen's DrawRows. Closing only sets g_ModalCancel;
 * ShowTrialRecords tears the windows down once the loop has returned.
 */
#include "race_hall/trial_records.h"

#include <algorithm>

#include "framework/application.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/text_renderer.h"
#include "race_hall/hall_buttons.h"
#include "race_hall/race_hall.h"
#include "race_hall/trial_titles.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"
#include "ui/modal_loop.h"
#include "ui/screen_update.h"

namespace {

constexpr int32_t kRecordsBackdrop = 110, kRecordsHeaderPicture = 86;
constexpr int32_t kRecordsRowStep = 24, kRecordsRowsBelow = 408;
constexpr uint16_t kRecordsTextColour = 0x0421, kRecordsListColour = 0x6F7B;
constexpr int32_t kRecordsWheelLines = 3;
constexpr int32_t kRecordsMargin = 16;  // the list stands this far inside its header's left end

// The area is the list window in screen coordinates, and barX the left edge of the scroll bar
// beside it. Each bar stands 16 to the right of its list, as in 208 + 328 + 16 = 552.
struct RecordsTabLayout {
    Rect area;
    int32_t barX;
};
const RecordsTabLayout kRecordsTabs[kTrialRecordsTabs] = {
    {Rect(208, 72, 328, 416), 552},
    {Rect(48, 72, 688, 416), 752},
    {Rect(136, 72, 512, 416), 664},
};

const char* NotYetText() { return GetMessageText(msg::kTrialNotYetEarned); }

}  // namespace

// Only neighbours are compared, so equal keys must stand together. Copying the previous rank
// carries it through a longer tie: 90, 70, 70, 70, 50 gives 0, 1, 1, 1, 4.
void AssignTiedRanks(const uint32_t* keys, uint32_t count, uint32_t* ranks)
{
    for (uint32_t i = 0; i < count; ++i) ranks[i] = i > 0 && keys[i] == keys[i - 1] ? ranks[i - 1] : i;
}

// The ground is filled first, so rows left from the previous scroll position are covered even
// where the new page is shorter.
void TrialRecordsList::Draw()
{
    ScreenUpdate update;
    FillRect(0, 0, w, h, 0, 0, kRecordsListColour);
    if (screen) screen->DrawRows();
}

void TrialRecordsList::OnNotify(Event& e)
{
    if (screen && e.type == EventButton2) screen->OnNotify(e);
}

TrialRecordsScreen::~TrialRecordsScreen() { Destroy(); }

// The progress is kept by pointer, not copied, so it must outlive the open screen.
void TrialRecordsScreen::Open(const TrialProgress& p)
{
    progress = &p;
    Create(g_MainWindowHandle, kTrialRecordsScreenId, 0x8000, 0, 0, 800, 600, 0xFFFF);
    // Set before the list window is created, because Draw and OnNotify reach the screen through
    // this pointer and do nothing for it while it is null.
    list.screen = this;
    const Rect a = kRecordsTabs[0].area;
    list.Create(g_MainWindowHandle, kTrialRecordsListId, 0xC080, a.x, a.y, a.w, a.h, 0xFFFF);
    AddChild(&list);
    static constexpr int32_t kTabPictures[kTrialRecordsTabs] = {1235, 1239, 1243};
    for (uint32_t t = 0; t < kTrialRecordsTabs; ++t) {
        // The tabs stand at x 400, 528 and 656 with ids 198 to 200, which OnNotify turns back into
        // tab numbers.
        tabs[t] = new HallPictureButton(HallButtonRecord{int16_t(400 + 128 * t), 560, 128, 32, 0,
                                                         uint16_t(kTrialRecordsFirstTab + t), kTabPictures[t],
                                                         kTabPictures[t] + 1, kTabPictures[t] + 2});
        // ShowTab disables the button of the open tab, so that button takes the third picture of
        // its set, 1237 for the first tab.
        tabs[t]->disabledPicture = kTabPictures[t] + 2;
        AddChild(tabs[t]);
    }
    closeButton = new HallPictureButton(HallButtonRecord{696, 504, 88, 48, 0, kTrialRecordsCloseButton, 1209, 1210});
    AddChild(closeButton);
    scrollBar = new VScrollBar;
    AddChild(scrollBar);
    scrollBar->SetKind(0);
    // Ranking comes before ShowTab, which takes the first tab's row count from filledRecords. The
    // tab field starts at kTrialNoTab, so ShowTab(0) does not return as if that tab were already
    // open.
    RankRecords();
    ShowTab(0);
}

// The scroll bar pointer tells whether the screen is built. It is null after the first call, so
// the destructor's call after an explicit Destroy does nothing.
void TrialRecordsScreen::Destroy()
{
    if (!scrollBar) return;
    // The list is a member and is only detached; the buttons and the bar were allocated in Open
    // and are deleted here as well.
    RemoveChild(&list);
    const auto drop = [this](auto*& child) {
        RemoveChild(child);
        delete child;
        child = nullptr;
    };
    for (HallPictureButton*& b : tabs) drop(b);
    drop(closeButton);
    drop(scrollBar);
    if (list.style & kStyleShown) list.Window::Close();
    if (style & kStyleShown) Window::Close();
}

// Counting stops at the first empty name, so the filled records are those from 0 up without a gap,
// and ranks[i] belongs to record i. The ranks are right only if the progress keeps its records in
// key order.
void TrialRecordsScreen::RankRecords()
{
    uint32_t keys[kTrialRecords];
    filledRecords = 0;
    for (uint32_t i = 0; i < kTrialRecords && progress->GetRecordName(i)[0] != 0; ++i)
        keys[filledRecords++] = progress->RecordKey(i);
    AssignTiedRanks(keys, filledRecords, ranks);
}

void TrialRecordsScreen::ShowTab(uint32_t t)
{
    if (t >= kTrialRecordsTabs || t == tab) return;
    tab = t;
    listArea = kRecordsTabs[t].area;
    list.SetBounds(listArea.x, listArea.y, listArea.w, listArea.h);
    rowCount = t == 0 ? filledRecords : t == 1 ? kTrialTitles : kTrialAchievements;
    // An offset from a longer tab could lie past the end of this one, so each tab opens at its
    // top.
    firstRow = 0;
    for (uint32_t k = 0; k < kTrialRecordsTabs; ++k) {
        tabs[k]->enabled = k != t;
        tabs[k]->selected = k == t;
    }
    scrollBar->Place(Rect(kRecordsTabs[t].barX, 40, 16, 448));
    scrollBar->pageSize = int32_t(kTrialRecordsPageRows);
    scrollBar->minimum = 0;
    // Never less than one page: five records still give a maximum of 17, the same as the page
    // size.
    scrollBar->maximum = int32_t(std::max(rowCount, kTrialRecordsPageRows));
    scrollBar->position = 0;
    // The whole screen is redrawn, since the header and the ground change with the tab. During
    // Open the screen is not shown yet and this is skipped.
    if (IsCreated() && (style & kStyleShown)) Redraw();
}

// With 28 titles the last page starts at row 11, with 25 achievements at row 8; a list that fits
// in 17 rows stays at 0.
uint32_t TrialRecordsScreen::LastFirstRow() const
{
    return rowCount > kTrialRecordsPageRows ? rowCount - kTrialRecordsPageRows : 0;
}

// Takes a signed row so that callers may overshoot either end: one step up from row 0 arrives as
// -1 and is held at 0.
void TrialRecordsScreen::ScrollTo(int32_t row)
{
    firstRow = uint32_t(std::clamp<int32_t>(row, 0, int32_t(LastFirstRow())));
    if (scrollBar) scrollBar->position = int32_t(firstRow);
    if (list.IsCreated()) list.Redraw();
}

void TrialRecordsScreen::ScrollUp() { ScrollTo(int32_t(firstRow) - 1); }
void TrialRecordsScreen::ScrollDown() { ScrollTo(int32_t(firstRow) + 1); }
void TrialRecordsScreen::PageUp() { ScrollTo(int32_t(firstRow) - int32_t(kTrialRecordsPageRows)); }
void TrialRecordsScreen::PageDown() { ScrollTo(int32_t(firstRow) + int32_t(kTrialRecordsPageRows)); }

void TrialRecordsScreen::DrawRows()
{
    list.SetTextColour(4, kRecordsTextColour, 0);
    if (tab == 0 && rowCount == 0) {
        DrawNoRecords();
        return;
    }
    for (uint32_t k = 0; k < kTrialRecordsPageRows; ++k) {
        // Row 16, the last of a page, starts at 24 x 16 + 4 = 388, still above the 408 limit.
        const int32_t y = kRecordsRowStep * int32_t(k) + 4;
        if (y >= kRecordsRowsBelow) break;
        const uint32_t row = firstRow + k;
        if (row >= rowCount) break;
        if (tab == 0) DrawRecordRow(row, y);
        else if (tab == 1) DrawTitleRow(row, y);
        else DrawAchievementRow(row, y);
    }
}

// An empty hall says so, and what enters it: a run that passed no level is not recorded, and the
// player who just ended one must not take the empty list for a fault.
void TrialRecordsScreen::DrawNoRecords()
{
    // The notice's lines stand a row apart, as the records would.
    const int32_t step = list.lineStep;
    list.lineStep = kRecordsRowStep;
    list.PrintText(16, kRecordsRowStep + 4, GetMessageText(msg::kTrialNoRecordsYet), 0xFFFF);
    // All three tabs print through this list window, so its own line step is put back.
    list.lineStep = step;
}

// Rank and level are stored from 0 and printed from 1, so tied ranks 1, 1 show as 2, 2.
void TrialRecordsScreen::DrawRecordRow(uint32_t i, int32_t y)
{
    PrintAt(&list, 8, y, "%y 　%-18s　 %5d　%y　%y", ranks[i] + 1, progress->GetRecordName(i),
            progress->GetRecordPrize(i), progress->GetRecordLevel(i) + 1, progress->GetRecordSubstitutes(i));
}

// The description is found by adding the title id to the first message id, so those messages must
// stay consecutive and in title order. A title not yet earned shows the same notice in both
// columns.
void TrialRecordsScreen::DrawTitleRow(uint32_t t, int32_t y)
{
    const bool earned = progress->IsTitleEarned(t) != 0;
    PrintAt(&list, 16, y, "%-18s　　%s", earned ? GetTrialTitleText(int32_t(t)) : NotYetText(),
            earned ? GetMessageText(msg::kTrialTitleLine0 + t) : NotYetText());
}

void TrialRecordsScreen::DrawAchievementRow(uint32_t k, int32_t y)
{
    PrintAt(&list, 16, y, "%s",
            progress->HasAchievement(k) ? GetMessageText(msg::kTrialAchievementLine0 + k) : NotYetText());
}

void TrialRecordsScreen::Draw()
{
    ScreenUpdate update;
    g_PictureArchive6.DrawPicture(kRecordsBackdrop, 0, 0, 0, this);
    // The list's ground under the header's whole width, up to the scroll bar: the rows keep
    // their margin inside it rather than the backdrop showing through beside them.
    if (tab < kTrialRecordsTabs) {
        const RecordsTabLayout& t = kRecordsTabs[tab];
        // For the first tab this runs from 208 - 16 = 192 to the bar at 552, a width of 360. The
        // headers below start at the same left edges: 192, 32 and 120.
        FillRect(t.area.x - kRecordsMargin, t.area.y, t.barX - (t.area.x - kRecordsMargin), t.area.h, 0, 0,
                 kRecordsListColour);
    }
    if (tab == 0) g_PictureArchive6.DrawPicture(kRecordsHeaderPicture, 192, 40, 0, this);
    else if (tab == 1) g_ImageCache.DrawImage(1832, 32, 40, 4, this, 0);
    else g_ImageCache.DrawImage(1833, 120, 40, 4, this, 0);
    for (HallPictureButton* b : tabs)
        if (b) b->DrawState(0);
    if (closeButton) closeButton->DrawState(0);
    if (scrollBar) scrollBar->Redraw();
}

void TrialRecordsScreen::OnNotify(Event& e)
{
    if (e.type == EventButton2) {
        g_ModalCancel = 1;
        return;
    }
    if (e.type != EventButton1) return;
    switch (e.result) {
    case kTrialRecordsCloseButton: g_ModalCancel = 1; return;
    case kScrollUp: ScrollUp(); return;
    case kScrollDown: ScrollDown(); return;
    case kScrollPageUp: ScrollTo(int32_t(firstRow) - int32_t(kTrialRecordsPageRows)); return;
    case kScrollPageDown: ScrollTo(int32_t(firstRow) + int32_t(kTrialRecordsPageRows)); return;
    // The row is read from the bar's own position; ScrollTo then writes the clamped value back to
    // it.
    case kScrollThumbV: ScrollTo(scrollBar->position); return;
    default: break;
    }
    if (e.result >= kTrialRecordsFirstTab && e.result < kTrialRecordsFirstTab + int32_t(kTrialRecordsTabs))
        ShowTab(uint32_t(e.result - kTrialRecordsFirstTab));
}

int TrialRecordsScreen::OnButton2(Event&)
{
    g_ModalCancel = 1;
    return 1;
}

int TrialRecordsScreen::OnWheel(Event& e)
{
    Window::OnWheel(e);
    // Positive wheel steps move towards the top, three rows each: one step from row 2 asks for -1
    // and lands on 0.
    ScrollTo(int32_t(firstRow) - e.wheelSteps * kRecordsWheelLines);
    return 1;
}

void ShowTrialRecords()
{
    RaceHallScreen* hall = GetRaceHallScreen();
    // Without a hall screen an otherwise unused progress is shown; it is static, so the pointer
    // kept by the screen stays valid.
    static TrialProgress spare;
    TrialRecordsScreen screen;
    screen.Open(hall ? hall->trialProgress : spare);
    screen.Show();
    ModalLoop::Run(g_MainWindowHandle);
    // Closed explicitly so that the hall is redrawn after these windows are gone, not before the
    // destructor runs.
    screen.Destroy();
    if (hall && hall->IsCreated()) hall->Redraw();
}
