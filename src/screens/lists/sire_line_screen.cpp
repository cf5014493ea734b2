// The sire-line screen over the database's tree of 15 founders x 64 rows x 12 generations. Each
// founder's first page is rendered once per opening into an image, so that switching founders
// is one copy; scrolling moves the pixels that stay and draws only what comes in.
#include "screens/lists/sire_line_screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "database/game_state.h"
#include "database/sire_line_tree.h"
#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/image_cache.h"
#include "framework/picture_archive.h"
#include "framework/pixel_kernels.h"
#include "framework/utility.h"
#include "screens/info/command_icons.h"
#include "screens/info/info_window.h"
#include "ui/buttons.h"
#include "ui/font_table.h"
#include "ui/modal_loop.h"
#include "ui/offscreen_window.h"
#include "ui/panel.h"
#include "ui/panel_drawing.h"
#include "ui/screen_update.h"
#include "ui/scroll_bar.h"

namespace {

// The screen's own id is also the command its clicks arrive with: OnNotify compares against it to
// tell a click on the founder table from a button.
constexpr uint16_t kSireScreenId = 240, kSireViewId = 241;
// Composition 5 (the backdrop tint blended), ticks stop below, modal.
constexpr uint16_t kSireScreenStyle = 0x20A8;
constexpr uint16_t kSireViewStyle = 0xC080;
constexpr uint16_t kSireBackdrop = 0x0842;
// The title images run in founder order, so founder 0 uses 5371 and founder 14 uses 5385.
constexpr int32_t kSireBackground = 69, kSireTitleFirst = 5371, kSireMarker = 741;
constexpr int32_t kSireLeaveIcon = 3;
constexpr int32_t kSireNameFont = 2;
constexpr int kSireClickSound = 34;
// Must hold the marker at all 15 places, whose corners run from (54, 516) to (502, 556); whatever
// the marker covers outside this patch would stay on the screen after a move.
const Rect kSireTableSave(48, 512, 528, 80);
// Under the founder's title image, kept so that a shorter name leaves nothing of a longer one.
const Rect kSireTitleSave(291, 17, 218, 24);

// Plate image and outline colour by kind.
constexpr int32_t kSirePlates[4] = {81, 82, 79, 80};
// Four entries in step with kSirePlates; DrawSireLineCell masks the cell's state with 3, which
// keeps the index inside both tables.
constexpr int32_t kSireOutlines[4] = {0x4843, 0x2052, 0x1961, 0x0CF1};
constexpr int32_t kSireBranchFirst = 83;  // marks 1..5: images 83..87

struct SireArrow {
    uint16_t id;
    int32_t x, y, normal, pressed;
};
constexpr SireArrow kSireArrows[4] = {
    {kSireLineUp, 624, 522, 71, 75},
    {kSireLineDown, 624, 550, 72, 76},
    {kSireLineLeft, 596, 536, 73, 77},
    {kSireLineRight, 652, 536, 74, 78},
};

// Row 0 starts at y 8 and row 26 at 424, so the 27 rows end at 440, inside the 453 pixels of the
// page.
int32_t SireRowTop(int32_t r) { return 8 + kSireLineRowH * r; }

// The scrolled part of the screen. founder, firstRow and firstColumn say what is shown, and the
// bars only mirror them; a change of position goes into these fields first, then the cells are
// drawn from them and SyncBars brings the bars in line.
class SireLineTreeView : public Window {
public:
    int32_t founder = 0;
    int32_t firstRow = 0;
    int32_t firstColumn = 0;
    // An entry means something only once made is true for that founder, because MakeFirstPage
    // fills the extent and the image together.
    SireLineExtent extent[kSireLineTableFounders];
    // One 16-bit image of 751 x 453 pixels per founder, about 10 MB for all 15, held only between
    // Build and CloseView.
    std::vector<uint16_t> pages[kSireLineTableFounders];
    bool made[kSireLineTableFounders] = {};

    void Build(Window& screen)
    {
        Create(g_MainWindowHandle, kSireViewId, kSireViewStyle, 16, 40, 768, 468, 0xFFFF);
        // The view is 768 wide for the 751 of the page and a 16 pixel row bar starting at x 752.
        for (auto& page : pages) page.assign(size_t(kSireLinePageW * kSireLinePageH), 0);
        screen.AddChild(this);
        ShowFounder(0);
    }

    void CloseView()
    {
        RemoveBar(rowBar_);
        RemoveBar(columnBar_);
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity.
        for (auto& page : pages) std::vector<uint16_t>().swap(page);
        // Without this reset a second Build would take the emptied images for finished pages and
        // show nothing.
        std::fill(std::begin(made), std::end(made), false);
        if (owner) owner->RemoveChild(this);
        Window::Close();
    }

    // Starts a founder at its top left corner and adds, reuses or removes the bars to suit its
    // extent. The number indexes the arrays unchecked, so callers must pass 0 to 14; Select gets
    // it from MoveSireLineFounder or from a table hit already tested for -1.
    void ShowFounder(int32_t f)
    {
        founder = f;
        firstRow = firstColumn = 0;
        // Has to come before the extent is read, since the extent is found while the page is made.
        if (!made[f]) MakeFirstPage(f);
        const SireLineExtent& e = extent[f];
        if (SireLineHasRowBar(e)) {
            if (!rowBar_) rowBar_ = NewBar<VScrollBar>(Rect(752, 0, 16, 452));
            rowBar_->maximum = e.rows;
            rowBar_->pageSize = kSireLineVisibleRows;
            rowBar_->position = 0;
        } else {
            RemoveBar(rowBar_);
        }
        if (SireLineHasColumnBar(e)) {
            if (!columnBar_) columnBar_ = NewBar<HScrollBar>(Rect(0, 452, 752, 16));
            // The range is one column more than the tree has. With 8 generations it is 9, so the
            // last first column is 3 and generation 7 stands in the fifth place, where its name is
            // not cut as in the sixth.
            columnBar_->maximum = SireLineColumnRange(e);
            columnBar_->pageSize = kSireLineVisibleColumns;
            columnBar_->position = 0;
        } else {
            RemoveBar(columnBar_);
        }
        ScreenUpdate update;
        Draw();
        AddDirty(Rect(0, 0, w, h));
    }

    void Draw() override
    {
        FillRect(0, 0, w, h, 0, 0, 0);
        // The kept image shows the top left corner only; at any other position the cells are drawn
        // one by one.
        if (firstRow == 0 && firstColumn == 0 && made[founder]) {
            DrawSireLinePageImage(this, pages[founder]);
        } else {
            DrawCells(0, kSireLineVisibleRows, 0, kSireLineVisibleColumns);
            if (firstRow == 0 && firstColumn == 0) MakeFirstPage(founder);
        }
        // The bars come last because the page is 453 pixels high and its bottom line lies under
        // the column bar, which starts at y 452.
        if (rowBar_) rowBar_->Redraw();
        if (columnBar_) columnBar_->Redraw();
    }

    int OnWheel(Event& e) override
    {
        Window::OnWheel(e);
        Wheel(e.wheelSteps);
        return 1;
    }

    // Redraws the whole page instead of moving pixels, and does nothing when the row is already at
    // its limit. The screen calls it too, for a wheel outside the view.
    void Wheel(int32_t steps)
    {
        const int32_t next = SireLineRowAfterWheel(firstRow, extent[founder].rows, steps, g_App.scrollLines);
        if (next != firstRow) RedrawAtRow(next);
    }

    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1 && e.type != 0) return;
        const SireLineExtent& ex = extent[founder];
        // With 40 rows the last first row is 13, which puts row 39 at the bottom of the 27 shown.
        const int32_t lastRow = std::max(0, ex.rows - kSireLineVisibleRows);
        // The 5 is the six visible columns less the extra one in the bar's range, so the thumb and
        // page steps stop where kScrollRight stops: at 3 for 8 generations.
        const int32_t lastColumn = std::max(0, ex.generations - 5);
        switch (e.result) {
            case kScrollUp:
            case kScrollDown:
                // The new row is worked out from firstRow and the bar's held step, not from the
                // bar's position, which SyncBars sets afterwards.
                if (rowBar_) ScrollRows(SireLineRowAfterArrow(firstRow, ex.rows, rowBar_->pendingStep, e.result == kScrollDown));
                return;
            case kScrollPageUp: RedrawAtRow(std::max(0, firstRow - kSireLineVisibleRows)); return;
            case kScrollPageDown: RedrawAtRow(std::min(lastRow, firstRow + kSireLineVisibleRows)); return;
            case kScrollThumbV:
                // The bar's maximum is the full row count, which is more than the last first row,
                // hence the clamp.
                if (rowBar_) RedrawAtRow(std::clamp(rowBar_->position, 0, lastRow));
                return;
            case kScrollLeft:
                // At the edge nothing moves, but the bar is still set back to the view's column.
                if (firstColumn >= 1) ScrollColumnLeft();
                else SyncBars();
                return;
            case kScrollRight:
                if (firstColumn + kSireLineVisibleColumns < ex.generations + 1) ScrollColumnRight();
                else SyncBars();
                return;
            case kScrollPageLeft: RedrawAtColumn(std::max(0, firstColumn - kSireLineVisibleColumns)); return;
            case kScrollPageRight: RedrawAtColumn(std::min(lastColumn, firstColumn + kSireLineVisibleColumns)); return;
            case kScrollThumbH:
                if (columnBar_) RedrawAtColumn(std::clamp(columnBar_->position, 0, lastColumn));
                return;
            default: return;
        }
    }

    // Takes the row as it is; callers must have limited it to 0 and the last first row.
    void RedrawAtRow(int32_t row)
    {
        firstRow = row;
        RedrawCells();
    }
    void RedrawAtColumn(int32_t column)
    {
        firstColumn = column;
        RedrawCells();
    }

private:
    // Null while the founder's tree fits without that bar, so uses are guarded; made by NewBar and
    // deleted by RemoveBar.
    VScrollBar* rowBar_ = nullptr;
    HScrollBar* columnBar_ = nullptr;

    template <typename Bar>
    Bar* NewBar(const Rect& r)
    {
        Bar* bar = new Bar;
        bar->minimum = 0;
        bar->SetKind(3);
        bar->Place(r);
        AddChild(bar);
        return bar;
    }
    template <typename Bar>
    void RemoveBar(Bar*& bar)
    {
        if (!bar) return;
        // Taken out of the child list before the delete, so that the window keeps no pointer to a
        // freed bar. The reference then sets the member to null, which makes a second call
        // harmless.
        RemoveChild(bar);
        delete bar;
        bar = nullptr;
    }

    // Copies the position from the view to the bars, never the other way, and marks the whole view
    // for display; the scroll and redraw paths end here.
    void SyncBars()
    {
        ScreenUpdate update;
        if (rowBar_) {
            rowBar_->position = firstRow;
            rowBar_->Redraw();
        }
        if (columnBar_) {
            columnBar_->position = firstColumn;
            columnBar_->Redraw();
        }
        AddDirty(Rect(0, 0, w, h));
    }

    // The cells of view rows [r0, r1) and view columns [c0, c1), cut to the page area.
    void DrawCells(int32_t r0, int32_t r1, int32_t c0, int32_t c1)
    {
        const Rect saved = clip;
        // Six cells of 136 pixels need 816 but the page has 751; the clip keeps the sixth column
        // from running under the row bar.
        SetClipRect(Rect(0, 0, kSireLinePageW, kSireLinePageH));
        SelectFont(kSireNameFont);
        // View places are turned into tree cells through firstRow and firstColumn, so both must
        // have their new values before this is called.
        for (int32_t r = r0; r < r1; ++r)
            for (int32_t c = c0; c < c1; ++c) DrawSireLineCell(this, founder, firstRow + r, firstColumn + c, c, r);
        RestoreDefaultFont();
        SetClipRect(saved);
    }

    void RedrawCells()
    {
        ScreenUpdate update;
        FillRect(0, 0, kSireLinePageW, kSireLinePageH, 0, 0, 0);
        DrawCells(0, kSireLineVisibleRows, 0, kSireLineVisibleColumns);
        SyncBars();
    }

    // Moves the rows that stay and draws the rest. Going down 3 rows, keep is 24: the pixels of
    // rows 3 to 26 move up to y 8 and rows 24 to 26 are drawn. Going up 3, the first 24 rows move
    // down to y 56 and rows 0 to 2 are drawn.
    void ScrollRows(int32_t row)
    {
        const int32_t step = std::abs(row - firstRow);
        if (step == 0) return SyncBars();
        ScreenUpdate update;
        const int32_t keep = kSireLineVisibleRows - step;
        const bool down = row > firstRow;
        // A step of 27 leaves no row to move; from is then 0 and the whole page is drawn.
        if (keep > 0) {
            if (down) CopyRect(0, SireRowTop(step), kSireLinePageW, keep * kSireLineRowH, 0, SireRowTop(0));
            else CopyRect(0, SireRowTop(0), kSireLinePageW, keep * kSireLineRowH, 0, SireRowTop(step));
        }
        // Set between the copy and the drawing: the copy works on the old picture, DrawCells on
        // the new position.
        firstRow = row;
        const int32_t from = down ? std::max(0, keep) : 0;
        const int32_t count = std::min(step, kSireLineVisibleRows);
        FillRect(0, SireRowTop(from), kSireLinePageW, count * kSireLineRowH, 0, 0, 0);
        DrawCells(from, from + count, 0, kSireLineVisibleColumns);
        SyncBars();
    }

    void ScrollColumnLeft()
    {
        ScreenUpdate update;
        CopyRect(0, 0, 625, kSireLinePageH, kSireLineCellW, 0);
        // Changed before DrawCells, which reads it to find the generation entering at the left.
        --firstColumn;
        FillRect(0, 0, kSireLineCellW, kSireLinePageH, 0, 0, 0);
        DrawCells(0, kSireLineVisibleRows, 0, 1);
        // The column moved into the sixth place keeps its whole name drawn: cut it again.
        FillRect(5 * kSireLineCellW, 0, kSireLinePageW - 5 * kSireLineCellW, kSireLinePageH, 0, 0, 0);
        // The fifth column is drawn again with the sixth because its branch mark starts at x 672,
        // only 8 pixels before the strip just cleared.
        DrawCells(0, kSireLineVisibleRows, 4, 6);
        SyncBars();
    }

    // Here two columns need drawing: the sixth is new, and the one moved into the fifth place was
    // cut to 8 bytes and now has room for 18.
    void ScrollColumnRight()
    {
        ScreenUpdate update;
        CopyRect(kSireLineCellW, 0, 625, kSireLinePageH, 0, 0);
        ++firstColumn;
        FillRect(4 * kSireLineCellW, 0, kSireLinePageW - 4 * kSireLineCellW, kSireLinePageH, 0, 0, 0);
        DrawCells(0, kSireLineVisibleRows, 4, 6);
        SyncBars();
    }

    // The first page drawn off the screen and kept; the founder's extent found on the way.
    void MakeFirstPage(int32_t f)
    {
        extent[f] = MakeSireLinePageImage(this, f, pages[f]);
        made[f] = true;
    }
};

// Holds the founder table, the arrows and the tree view. Arrows and table clicks both end in
// Select, which keeps this founder and the view's the same; the cancel flag ends the modal loop.
class SireLineScreen : public Window {
public:
    int32_t founder = 0;
    SireLineTreeView view;

    void Open()
    {
        Create(g_MainWindowHandle, kSireScreenId, kSireScreenStyle, 0, 0, 800, 600, 0xFFFF);
        keyColour = kSireBackdrop;
        leave_ = new CommandIconButton(kSireLeaveIcon, kCloseIconX, 0);
        AddChild(leave_);
        for (int k = 0; k < 4; ++k) {
            const SireArrow& a = kSireArrows[k];
            arrows_[k] = new PictureButton(a.id, a.x, a.y, 28, 28, a.normal, a.pressed, 0xFFFF);
            AddChild(arrows_[k]);
        }
        // The buttons are already children when the opening animation runs; the tree view is built
        // only after it.
        OpenAnimated(*this, 1);
        view.Build(*this);
        ScreenUpdate update;
        Draw();
        AddDirty(Rect(0, 0, w, h));
    }

    void CloseScreen()
    {
        // The view goes first, while this screen still exists as the owner it has to be removed
        // from.
        view.CloseView();
        CloseAnimated(*this, 0);
        if (leave_) {
            RemoveChild(leave_);
            delete leave_;
            leave_ = nullptr;
        }
        for (PictureButton*& a : arrows_) {
            RemoveChild(a);
            delete a;
            a = nullptr;
        }
        tableSaved_.clear();
        titleSaved_.clear();
    }

    void Draw() override
    {
        // The order matters: background, then the two patches read back, then the selection. Read
        // after DrawSelection, the patches would hold a marker and a title and could no longer
        // erase them.
        FillRect(0, 0, w, h, 0, 0, kSireBackdrop);
        g_PictureArchive6.DrawPicture(kSireBackground, 0, 0, 0, this);
        tableSaved_.assign(size_t(kSireTableSave.w * kSireTableSave.h), 0);
        ReadPixels(kSireTableSave.x, kSireTableSave.y, kSireTableSave.w, kSireTableSave.h, tableSaved_.data());
        titleSaved_.assign(size_t(kSireTitleSave.w * kSireTitleSave.h), 0);
        ReadPixels(kSireTitleSave.x, kSireTitleSave.y, kSireTitleSave.w, kSireTitleSave.h, titleSaved_.data());
        DrawSelection();
        for (PictureButton* a : arrows_)
            if (a) a->Redraw();
    }

    void OnTick(Event& e) override { TickButtons(*this, e); }

    int OnButton2(Event&) override
    {
        g_ModalCancel = 1;
        return 1;
    }

    // The wheel anywhere on the screen scrolls the tree.
    int OnWheel(Event& e) override
    {
        if (!Window::OnWheel(e)) return 0;
        // Over the view its own OnWheel does the scrolling; the test keeps such a turn from being
        // counted twice.
        if (!PointInRect(Point(e.x, e.y), view.ScreenRect())) view.Wheel(e.wheelSteps);
        return 1;
    }

    void OnNotify(Event& e) override
    {
        if (e.type != EventButton1) return;
        const uint16_t command = uint16_t(e.result & 0x0FFF);
        if (command == kInfoCloseCommand) {
            g_ModalCancel = 1;
            return;
        }
        // Relies on the four arrow commands being consecutive, from kSireLineLeft at 1795 to
        // kSireLineUp at 1798.
        if (command >= kSireLineLeft && command <= kSireLineUp) {
            Select(MoveSireLineFounder(founder, command));
            return;
        }
        if (command == kSireScreenId) {
            const int32_t f = SireLineFounderAt(e.x, e.y);
            if (f < 0) return;
            // The founder changes only after the mouse button is let go.
            WaitButtonsReleased(osWindow);
            if (IsSoundEffectsOn()) PlaySoundEffect(kSireClickSound, 0);
            Select(f);
        }
    }

    // The one way to change founder after opening. The view resets its scroll position, even when
    // the same founder is chosen again.
    void Select(int32_t f)
    {
        ScreenUpdate update;
        founder = f;
        view.ShowFounder(f);
        DrawSelection();
        AddDirty(Rect(0, 0, w, h));
    }

private:
    CommandIconButton* leave_ = nullptr;
    PictureButton* arrows_[4] = {};
    std::vector<uint16_t> tableSaved_, titleSaved_;

    // Puts back the clean patches, then draws the new title and marker over them. Founder 7 is
    // column 2, row 1: title 5378, marker at (278, 536). Before the first Draw the patches are
    // empty and are skipped.
    void DrawSelection()
    {
        if (!tableSaved_.empty())
            DrawImage16(kSireTableSave.x, kSireTableSave.y, kSireTableSave.w, kSireTableSave.h, DrawModeCopy, tableSaved_.data(), 1);
        if (!titleSaved_.empty())
            DrawImage16(kSireTitleSave.x, kSireTitleSave.y, kSireTitleSave.w, kSireTitleSave.h, DrawModeCopy, titleSaved_.data(), 1);
        g_ImageCache.DrawImage(kSireTitleFirst + founder, 291, 17, DrawModeTransparent, this, 1);
        g_ImageCache.DrawImage(kSireMarker, 54 + 112 * (founder % 5), 516 + 20 * (founder / 5), DrawModeTransparent, this, 1);
    }
};

}  // namespace

// Wraps within the same row or column: right from 4 gives 0, up from 2 gives 12, down from 12
// gives 2. A founder outside the table gives 0, another command leaves it unchanged.
int32_t MoveSireLineFounder(int32_t founder, uint16_t command)
{
    if (founder < 0 || founder >= kSireLineTableFounders) return 0;
    const int32_t column = founder % 5, row = founder / 5;
    switch (command) {
        case kSireLineLeft: return column == 0 ? founder + 4 : founder - 1;
        case kSireLineRight: return column == 4 ? founder - 4 : founder + 1;
        case kSireLineUp: return row == 0 ? founder + 10 : founder - 5;
        case kSireLineDown: return row == 2 ? founder - 10 : founder + 5;
        default: return founder;
    }
}

int32_t SireLineFounderAt(int32_t x, int32_t y)
{
    // Tested before dividing, because division rounds towards zero: x 10 would give (10 - 16) /
    // 112 = 0 and count as the first column.
    if (x < 16 || y < 516) return -1;
    // Cells are 112 x 20 from (16, 516). The point (250, 540) gives column 2 and row 1, founder 7.
    const int32_t column = (x - 16) / 112, row = (y - 516) / 20;
    return column < 5 && row < 3 ? row * 5 + column : -1;
}

// Looks at all 64 x 12 cells, so gaps inside the tree do not shorten it. An empty tree or a
// founder out of range gives 0 and 0, which means no bars.
SireLineExtent GetSireLineExtent(int32_t founder)
{
    SireLineExtent e;
    if (founder < 0 || founder >= kSireLineTableFounders) return e;
    for (uint32_t r = 0; r < kSireLineTreeRows; ++r)
        for (uint32_t c = 0; c < kSireLineTreeColumns; ++c)
            if (!IsSireLineTreeCellEmpty(uint32_t(founder), r, c)) {
                e.rows = std::max(e.rows, int32_t(r) + 1);
                e.generations = std::max(e.generations, int32_t(c) + 1);
            }
    return e;
}

int32_t SireLineRowAfterArrow(int32_t first, int32_t rows, uint16_t repeat, bool down)
{
    // A repeat of 0 moves 1 row, 5 moves 3, and from 52 on it stays at 27, so ScrollRows never
    // gets a step larger than the page.
    const int32_t step = std::min(int32_t(repeat) / 2 + 1, kSireLineVisibleRows);
    const int32_t last = std::max(0, rows - kSireLineVisibleRows);
    // The inner max keeps a down arrow from moving up if first is already beyond last. With 40
    // rows, from row 12 and a step of 3, the result is 13.
    return down ? std::min(first + step, std::max(first, last)) : std::max(first - step, 0);
}

int32_t SireLineRowAfterWheel(int32_t first, int32_t rows, int32_t wheelSteps, int32_t scrollLines)
{
    // Leaving here for short trees also keeps rows - 27 above zero in the limit below.
    if (rows <= kSireLineVisibleRows || scrollLines == 0 || wheelSteps == 0) return first;
    const int32_t lines = std::abs(wheelSteps) * scrollLines;
    if (wheelSteps < 0) return std::min(first + lines, rows - kSireLineVisibleRows);
    return std::max(first - lines, 0);
}

// Cuts by bytes without splitting a two-byte character: one single-byte character and three double
// ones take 7 of 8 bytes, and a fourth double one is left out. size must be at least 1, since size
// - 1 is unsigned.
void SireLineCellName(const char* name, int32_t c, char* out, uint32_t size)
{
    const uint32_t limit = std::min<uint32_t>(c == kSireLineVisibleColumns - 1 ? 8 : 18, size - 1);
    uint32_t n = 0;
    while (name[n] && n < limit) {
        const uint32_t width = IsSjisLeadByte(uint8_t(name[n])) && name[n + 1] ? 2 : 1;
        if (n + width > limit) break;
        n += width;
    }
    std::memcpy(out, name, n);
    out[n] = 0;
}

void DrawSireLineCell(Canvas* canvas, int32_t founder, int32_t row, int32_t generation, int32_t c, int32_t r)
{
    // Needed because the view runs past the tree: with 12 generations the last first column is 7,
    // and the sixth place then asks for generation 12, one too many.
    if (!IsSireLineTreeCell(uint32_t(founder), uint32_t(row), uint32_t(generation))) return;
    const uint32_t f = uint32_t(founder), tr = uint32_t(row), g = uint32_t(generation);
    const int32_t x = kSireLineCellW * c, y = SireRowTop(r);
    const char* name = GetSireLineTreeName(f, tr, g);
    if (name[0]) {
        const uint32_t kind = GetSireLineTreeState(f, tr, g) & 3;
        g_ImageCache.DrawImage(kSirePlates[kind], x + 8, y, DrawModeTransparent, canvas, 1);
        char cut[kSireLineTreeNameSize];
        SireLineCellName(name, c, cut, sizeof cut);
        DrawOutlinedShadowText(canvas, x + 14, y + 1, cut, 0x7FFF, kSireOutlines[kind]);
    }
    // Outside the name test, so a cell without a name can still carry a branch. Mark 1 is image 83
    // and mark 5 is 87; other values draw nothing.
    const uint32_t mark = GetSireLineTreeConnector(f, tr, g);
    if (mark >= 1 && mark <= 5) g_ImageCache.DrawImage(kSireBranchFirst + int32_t(mark) - 1, x + 128, y, DrawModeTransparent, canvas, 1);
}

// Does not clear the area, so the caller must have filled it; clip and font are put back for the
// canvas's next user.
void DrawSireLinePage(Canvas* canvas, int32_t founder, int32_t firstRow, int32_t firstColumn)
{
    const Rect saved = canvas->clip;
    canvas->SetClipRect(Rect(0, 0, kSireLinePageW, kSireLinePageH));
    SelectFont(kSireNameFont);
    for (int32_t r = 0; r < kSireLineVisibleRows; ++r)
        for (int32_t c = 0; c < kSireLineVisibleColumns; ++c) DrawSireLineCell(canvas, founder, firstRow + r, firstColumn + c, c, r);
    RestoreDefaultFont();
    canvas->SetClipRect(saved);
}

SireLineExtent MakeSireLinePageImage(Canvas* target, int32_t founder, std::vector<uint16_t>& image)
{
    const SireLineExtent extent = GetSireLineExtent(founder);
    OffscreenWindow work(target, 800, 600, kSireLinePageW, kSireLinePageH);
    work.FillRect(0, 0, kSireLinePageW, kSireLinePageH, 0, 0, 0);
    DrawSireLinePage(&work, founder, 0, 0);
    // Sized before ReadPixels, which writes straight into the vector's memory.
    image.assign(size_t(kSireLinePageW * kSireLinePageH), 0);
    work.ReadPixels(0, 0, kSireLinePageW, kSireLinePageH, image.data());
    return extent;
}

void DrawSireLinePageImage(Canvas* canvas, const std::vector<uint16_t>& image)
{
    // An image not made yet, or already released, has another size and is skipped instead of being
    // read past its end.
    if (image.size() == size_t(kSireLinePageW * kSireLinePageH))
        canvas->DrawImage16(0, 0, kSireLinePageW, kSireLinePageH, DrawModeCopy, image.data(), 1);
}

// Blocks until the screen is left. CloseScreen must run before the local screen goes out of scope,
// because the buttons, bars and images are released there.
void RunSireLineScreen()
{
    SireLineScreen screen;
    screen.Open();
    ModalLoop::Run(g_MainWindowHandle);
    screen.CloseScreen();
}
