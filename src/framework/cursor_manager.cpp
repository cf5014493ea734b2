/*
 * Shows a platform cursor by looking up the pointer in a table of rectangles. The table in use is
 * current; a push moves it onto a fixed stack and puts the new one in its place, and a pop brings
 * the old one back. Tables have no destructor and are handed on by plain struct copy, so one copy
 * owns the two arrays and the other has to be emptied. Init comes before the other calls, since it
 * loads the cursor handles.
 */
#include "framework/cursor_manager.h"

#include "framework/application.h"
#include "framework/display_context.h"

CursorManager g_Cursor;

void CursorRegionTable::Set(int32_t n, const int32_t* cursorIndexes, const Rect* rectangles)
{
    // The old arrays go before the arguments are checked, so a bad call leaves an empty table, for
    // which CursorAt answers 0.
    Free();
    if (n <= 0 || !cursorIndexes || !rectangles)
        return;
    indexes = new int32_t[static_cast<size_t>(n)];
    rects = new Rect[static_cast<size_t>(n)];
    count = n;
    for (int32_t i = 0; i < n; ++i) {
        indexes[i] = cursorIndexes[i];
        rects[i] = rectangles[i];
    }
}

void CursorRegionTable::Free()
{
    delete[] indexes;
    delete[] rects;
    indexes = nullptr;
    rects = nullptr;
    count = 0;
}

int32_t CursorRegionTable::CursorAt(const Point& p) const
{
    for (int32_t i = 0; i < count; ++i)
        if (PointInRect(p, rects[i]))
            return indexes[i];
    return 0;
}

namespace {

DisplayContext* MainContext()
{
    return g_App.FindDisplayContext(g_MainWindowHandle);
}

Rect WholeClientArea()
{
    const DisplayContext* dc = MainContext();
    return Rect(0, 0, dc ? dc->width : 0, dc ? dc->height : 0);
}

}  // namespace

void CursorManager::Init()
{
    // Tables left from an earlier run of the program's start are let go first.
    current.Free();
    for (CursorRegionTable& t : stack)
        t.Free();
    depth = 0;
    ignoredPushes = 0;
    static const plat::CursorShape shapes[kCursorCount] = {
        plat::CursorShape::Arrow, plat::CursorShape::Hand, plat::CursorShape::PressedHand,
        plat::CursorShape::MousePrompt, plat::CursorShape::Wait,
    };
    for (int i = 0; i < kCursorCount; ++i)
        cursors[i] = plat::LoadCursor(shapes[i]);
    const int32_t index = 0;
    const Rect whole = WholeClientArea();
    current.Set(1, &index, &whole);
    SetCursorIndex(0);
}

void CursorManager::UpdateAt(int32_t x, int32_t y)
{
    SetCursorIndex(current.CursorAt(Point(x, y)));
}

void CursorManager::PushCursor(int32_t i)
{
    if (i < 0 || i >= kCursorCount)
        return;
    const Rect whole = WholeClientArea();
    PushRegions(1, &i, &whole);
}

void CursorManager::PushRegions(int32_t n, const int32_t* cursorIndexes, const Rect* rectangles)
{
    // A push beyond the stack is not built at all; its pop will only take it back.
    if (depth >= kStackSize) {
        ++ignoredPushes;
        return;
    }
    CursorRegionTable table;
    table.Set(n, cursorIndexes, rectangles);
    SaveTable(table);
    ShowAtMouse();
}

void CursorManager::PopCursor()
{
    RestoreTable();
    ShowAtMouse();
}

void CursorManager::Reset()
{
    depth = 0;
    ignoredPushes = 0;
    SetCursorIndex(0);
}

void CursorManager::SetCursorIndex(int32_t i)
{
    if (i < 0 || i >= kCursorCount)
        return;
    plat::SetCursor(cursors[i]);
}

void CursorManager::SaveTable(CursorRegionTable& table)
{
    if (depth >= kStackSize) {
        table.Free();
        ++ignoredPushes;
        return;
    }
    // An entry can still hold a table from before a Reset; nothing else refers to it.
    stack[depth].Free();
    // The copy hands over the arrays, not their contents; current is overwritten just below and so
    // gives up its claim.
    stack[depth] = current;
    ++depth;
    current = table;
    table = CursorRegionTable{};
}

void CursorManager::RestoreTable()
{
    // Pushes that found the stack full are the latest ones, so they are undone first: after 12
    // pushes depth is 10 and ignoredPushes 2, and the first two pops only count down.
    if (ignoredPushes > 0) {
        --ignoredPushes;
        return;
    }
    if (depth == 0)
        return;
    current.Free();
    --depth;
    current = stack[depth];
    // Emptied because current owns these arrays now; the Free in SaveTable would otherwise delete
    // them a second time.
    stack[depth] = CursorRegionTable{};
}

void CursorManager::ShowAtMouse()
{
    int32_t x = -1, y = -1;
    if (DisplayContext* dc = MainContext())
        dc->GetMousePosition(x, y);
    UpdateAt(x, y);
}

void InitCursors()
{
    g_Cursor.Init();
}

void UpdateCursorAt(int32_t x, int32_t y)
{
    g_Cursor.UpdateAt(x, y);
}
