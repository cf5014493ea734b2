// The mouse cursor's shape by region: the current region table maps rectangles of the main
// window's client area to one of five cursors (0 the arrow, 1 the hand, 2 the pressed hand,
// 3 the animated click prompt, 4 the animated wait cursor), and every mouse move shows the
// cursor of the first region that contains the pointer. Screens push a table for a while and
// pop it afterwards; up to ten pushed tables nest.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "platform/cursor.h"

struct CursorRegionTable {
    int32_t* indexes = nullptr;
    Rect* rects = nullptr;
    int32_t count = 0;

    // Allocates both arrays and copies the n regions in (none for n <= 0).
    void Set(int32_t n, const int32_t* cursorIndexes, const Rect* rectangles);
    void Free();
    // The cursor of the first region that contains the point; 0 (the arrow) for none.
    int32_t CursorAt(const Point& p) const;
};

class CursorManager {
public:
    static constexpr int kCursorCount = 5;
    static constexpr int kStackSize = 10;

    plat::CursorHandle cursors[kCursorCount] = {};
    CursorRegionTable stack[kStackSize];
    CursorRegionTable current;
    int32_t depth = 0;
    // Pushes that found the stack full: each is taken back by one pop and changes nothing.
    int32_t ignoredPushes = 0;

    void Init();
    void UpdateAt(int32_t x, int32_t y);
    // Cursor i (0..4) over the whole client area; nothing for any other i.
    void PushCursor(int32_t i);
    void PushRegions(int32_t n, const int32_t* cursorIndexes, const Rect* rectangles);
    void PopCursor();
    // Depth 0 and the arrow shown; the tables are left as they are (shutdown).
    void Reset();
    void SetCursorIndex(int32_t i);
    // The stack depth as callers count pushes: saved tables plus pushes that found it full.
    int32_t Depth() const { return depth + ignoredPushes; }

    void SaveTable(CursorRegionTable& table);
    void RestoreTable();

private:
    void ShowAtMouse();
};

extern CursorManager g_Cursor;

void InitCursors();
// The window procedure's mouse move, in client coordinates.
void UpdateCursorAt(int32_t x, int32_t y);
