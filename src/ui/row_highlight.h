// The two-pixel frame a list draws around the row under the cursor. The pixels it covers are
// saved first and written back when the frame moves on, so the rows under it need not be
// drawn again; the list asks whether the highlighted row changed since it last looked.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "framework/memory_block.h"

class Canvas;

inline constexpr int32_t kDefaultRowHeight = 24;
inline constexpr uint16_t kRowHighlightColour = 0x6800;

class RowHighlight {
public:
    MemoryBlock saved;       // the pixels under the frame: largest row w x h x 2 bytes
    int32_t row = -1;        // the highlighted row, -1 none
    Rect rowRect;            // the rectangle of the last highlighted row
    Canvas* canvas = nullptr;
    uint16_t* savedPixels = nullptr;
    int32_t changed = 0;
    int32_t active = 0;
    Rect area;               // the rows, in the canvas's coordinates
    int32_t rowHeight = kDefaultRowHeight;

    RowHighlight() = default;
    virtual ~RowHighlight() = default;
    RowHighlight(const RowHighlight&) = delete;
    RowHighlight& operator=(const RowHighlight&) = delete;

    virtual void DrawFrame();
    // The row under the point with its rectangle. Outside the area the highlighted row stays;
    // with none highlighted it is row 0, so a list with a highlight always shows one.
    virtual int32_t RowAt(const Point& p, Rect& out);

    // A height of 0 is 24.
    void Init(Canvas* target, const Point& largestRow, const Rect& rows, int32_t height);
    void Attach(Canvas* target, const Point& largestRow);
    void SetArea(const Rect& rows);
    // The row again at the last rectangle, after the list has redrawn its rows; -1 none.
    void SetRow(int32_t newRow);
    // The row at its own place in the area, after the list has redrawn its rows in another order;
    // -1 none.
    void SetRowInArea(int32_t newRow);
    void Track(const Point& p);
    // 1 once after each change while active.
    int32_t TakeChanged();
    void Restore();
    void Release();

private:
    void SaveUnder();
};
