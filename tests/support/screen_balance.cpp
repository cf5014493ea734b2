/*
 * Takes a snapshot of the shared screen state and words the differences between two snapshots.
 * Take only reads the globals; DifferenceFrom is called on the later snapshot with the earlier one
 * as its argument, and an empty string means no difference was found.
 */
#include "support/screen_balance.h"

#include "database/world_tables.h"
#include "framework/application.h"
#include "framework/cursor_manager.h"
#include "framework/screen_surface.h"
#include "framework/window.h"

ScreenBalance ScreenBalance::Take()
{
    ScreenBalance b;
    b.work = g_WorkPool.GetUse();
    b.small = g_SmallPool.GetUse();
    b.updateNesting = g_Screen.nesting;
    b.cursorDepth = g_Cursor.Depth();
    // Without a display context for the main window the list stays empty. Windows and surfaces are
    // kept as bare addresses to compare, and are not followed later, when the objects may be gone.
    if (DisplayContext* dc = g_App.FindDisplayContext(g_MainWindowHandle))
        for (const HotSpot* w = dc->top; w; w = w->link2) b.windows.push_back(static_cast<const Window*>(w));
    for (const WindowDib* d = g_Screen.head; d; d = d->next) b.surfaces.push_back(d);
    return b;
}

std::string ScreenBalance::DifferenceFrom(const ScreenBalance& before) const
{
    std::string out;
    if (work != before.work)
        out += "work pool: " + std::to_string(before.work.chunks) + " chunks of " + std::to_string(before.work.bytes) +
               " bytes, now " + std::to_string(work.chunks) + " of " + std::to_string(work.bytes) + "; ";
    if (small != before.small)
        out += "small pool: " + std::to_string(before.small.chunks) + " chunks, now " + std::to_string(small.chunks) + "; ";
    if (updateNesting != before.updateNesting)
        out += "screen updates open: " + std::to_string(updateNesting) + " (before " + std::to_string(before.updateNesting) + "); ";
    if (cursorDepth != before.cursorDepth)
        out += "cursor depth " + std::to_string(cursorDepth) + " (before " + std::to_string(before.cursorDepth) + "); ";
    // The lists compare element by element, so a replaced or reordered window is reported even
    // when both sizes printed are equal.
    if (windows != before.windows)
        out += "window stack of " + std::to_string(windows.size()) + " (before " + std::to_string(before.windows.size()) + "); ";
    if (surfaces != before.surfaces)
        out += "surfaces " + std::to_string(surfaces.size()) + " (before " + std::to_string(before.surfaces.size()) + "); ";
    return out;
}
