/*
 * Moves a highlight frame over a canvas by keeping a copy of the pixels it covers. Init or Attach
 * binds the canvas and sizes the copy; after that Track follows the mouse in the order restore,
 * move, save, draw. SetRow and SetRowInArea skip the restore, because they serve a list that has
 * just painted over the old frame. Release ends the cycle.
 */
#include "ui/row_highlight.h"

#include "framework/canvas.h"
#include "framework/window.h"
#include "ui/screen_update.h"

void RowHighlight::Init(Canvas* target, const Point& largestRow, const Rect& rows, int32_t height) {
    area = rows;
    rowHeight = height ? height : kDefaultRowHeight;
    Attach(target, largestRow);
}

void RowHighlight::Attach(Canvas* target, const Point& largestRow) {
    canvas = target;
    row = -1;
    rowRect = Rect();
    active = 1;
    saved.Free();
    // A largest row of 200 x 24 needs 200 * 24 * 2 = 9600 bytes. With a zero size or a failed
    // allocation savedPixels is null: saving and restoring are then skipped, while the frame is
    // still drawn.
    const uint32_t bytes = uint32_t(largestRow.x) * uint32_t(largestRow.y) * 2;
    savedPixels = bytes && saved.bAlloc(bytes) ? reinterpret_cast<uint16_t*>(saved.Data()) : nullptr;
}

void RowHighlight::SetArea(const Rect& rows) {
    area = rows;
    row = -1;
}

void RowHighlight::SaveUnder() {
    // A rectangle larger than the block was sized for is not saved (nor restored over).
    if (!canvas || !savedPixels || uint32_t(rowRect.w) * uint32_t(rowRect.h) * 2 > saved.Size()) return;
    canvas->ReadPixels(rowRect.x, rowRect.y, rowRect.w, rowRect.h, savedPixels);
}

void RowHighlight::SetRow(int32_t newRow) {
    changed = 1;
    row = newRow;
    if (row == -1) return;
    SaveUnder();
    DrawFrame();
}

void RowHighlight::SetRowInArea(int32_t newRow) {
    if (newRow != -1) rowRect = Rect(area.x, area.y + newRow * rowHeight, area.w, rowHeight);
    SetRow(newRow);
}

int32_t RowHighlight::RowAt(const Point& p, Rect& out) {
    if (PointInRect(p, area) && rowHeight > 0) {
        // With area.y 100 and rows 24 high, a point at y 150 gives 50 / 24 = row 2, whose
        // rectangle starts at y 148.
        const int32_t r = (p.y - area.y) / rowHeight;
        out = Rect(area.x, area.y + r * rowHeight, area.w, rowHeight);
        return r;
    }
    if (row != -1) {
        out = rowRect;
        return row;
    }
    out = Rect(area.x, area.y, area.w, rowHeight);
    return 0;
}

void RowHighlight::Track(const Point& p) {
    if (!active) return;
    Rect r;
    const int32_t newRow = RowAt(p, r);
    if (newRow == row) return;
    ScreenUpdate update;
    // The old pixels go back before rowRect and the block are overwritten; otherwise the old frame
    // would stay on the canvas.
    Restore();
    changed = 1;
    row = newRow;
    rowRect = r;
    if (row == -1) return;
    SaveUnder();
    DrawFrame();
}

int32_t RowHighlight::TakeChanged() {
    if (!active) return 0;
    const int32_t was = changed;
    changed = 0;
    return was;
}

void RowHighlight::Restore() {
    if (row != -1 && canvas && savedPixels && uint32_t(rowRect.w) * uint32_t(rowRect.h) * 2 <= saved.Size())
        canvas->DrawImage16(rowRect.x, rowRect.y, rowRect.w, rowRect.h, 0, savedPixels, 0);
    row = -1;
}

void RowHighlight::Release() {
    const Window* window = canvas ? canvas->ownerWindow : nullptr;
    if (window && (window->style & kStyleNoSurface)) {
        saved.Free();
        savedPixels = nullptr;
        return;
    }
    // Has to come before the canvas is cleared and the block freed, since it uses both.
    Restore();
    row = -1;
    rowRect = Rect();
    canvas = nullptr;
    active = 0;
    changed = 0;
    saved.Free();
    savedPixels = nullptr;
}

void RowHighlight::DrawFrame() {
    if (!canvas) return;
    ScreenUpdate update;
    canvas->FillRect(rowRect.x, rowRect.y, rowRect.w, rowRect.h, 1, 0, kRowHighlightColour);
    // One pixel further in on each side: a 200 x 24 row gets its second outline at 198 x 22.
    canvas->FillRect(rowRect.x + 1, rowRect.y + 1, rowRect.w - 2, rowRect.h - 2, 1, 0, kRowHighlightColour);
}
