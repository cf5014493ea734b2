// The popup list of text rows near a point: optionally a first row "ｷｬﾝｾﾙ" that cancels, and a
// scroll bar when more items than rows are shown. RunListPopup shows it and returns the
// chosen item.
#pragma once

#include <cstdint>

#include "framework/window.h"
#include "ui/scroll_bar.h"

using ListItemText = const char* (*)(int32_t index);

class ListBox : public Window {
public:
    int32_t itemCount = 0;
    int32_t hoverRow = -1;  // the marked row as RowAt gives it; -1 none
    int32_t visibleRows = 0;
    int32_t topRow = 0;
    const char** items = nullptr;  // a copy of the caller's pointers, or null
    ListItemText itemText = nullptr;
    int32_t listWidth = 0;
    int32_t cancelRow = 0;
    int32_t cancelOnOutside = 0;
    int32_t spare = 0;
    VScrollBar* scrollBar = nullptr;
    int32_t skin = 0;  // 1: the second set of row pictures

    ListBox() = default;
    ~ListBox() override;

    // Nothing when it is shown. The maximum of visible rows decides whether a scroll bar is
    // needed; the box is placed on the display near (x, y).
    void Open(int32_t px, int32_t py, int32_t count, const char* const* strings, ListItemText callback, int32_t cancelFlag,
              int32_t skinKind, plat::WindowHandle hwnd, int32_t ignored, int32_t maxRows, int32_t outsideCancels);
    void Close() override;

    // The row under a point of the box: with the cancel row it is row 0 and item i is row i + 1;
    // the top row is counted in. -1 off the rows.
    int32_t RowAt(const Point& p) const;
    const char* ItemText(int32_t index) const;
    void DrawRow(int32_t row, int32_t marked);
    void DrawRows();

    int OnButton1(Event& e) override;
    int OnButton2(Event& e) override;
    int OnKey(Event& e) override;
    int OnWheel(Event& e) override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;
};

// The list popup of the screens: the 0-based index chosen, or -1.
int32_t RunListPopup(int32_t x, int32_t y, int32_t count, const char* const* strings, ListItemText callback,
                     int32_t cancelRow, int32_t skin, plat::WindowHandle hwnd, int32_t ignored, int32_t maxRows,
                     int32_t cancelOnOutside);
