/*
 * Shows a list of text rows in a box and reports the chosen row through the modal globals. Open
 * fixes the row count, texts and size, then RunListPopup runs the modal loop, closes the box and
 * returns the loop's result. Drawing and input share one row numbering: RowAt turns a point into a
 * row and DrawRow turns a row back into a height, both through topRow. Whatever moves topRow
 * therefore also has to redraw the rows and clear hoverRow.
 */
#include "ui/list_box.h"

#include <algorithm>
#include <cstring>

#include "framework/application.h"
#include "framework/audio_system.h"
#include "framework/display_context.h"
#include "framework/image_cache.h"
#include "ui/frames.h"
#include "ui/modal_loop.h"
#include "ui/popup_box.h"
#include "ui/screen_update.h"

namespace {

constexpr uint16_t kListBoxId = 0xF02;
constexpr uint16_t kListBoxStyle = 0xA088;  // composition mode 4, ticks stop below, modal, not raised
constexpr int32_t kListBoxRowHeight = 24;
constexpr int32_t kEdge = 12;  // the rows start inside the border
constexpr uint16_t kItemColour = 1057;
constexpr uint16_t kCancelColour = 0x6800;
constexpr const char* kCancelText = "ｷｬﾝｾﾙ";

// Row pictures of the two skins.
struct RowPictures {
    int32_t left, middle, right, markOff, markOn;
};
const RowPictures kSkin1Rows = {56, 57, 58, 59, 60};
const RowPictures kDefaultRows = {215, 216, 217, 218, 219};

// Eight pixels a byte, so a character of two bytes counts as 16. The text must not be null.
int32_t TextWidth(const char* text) { return int32_t(std::strlen(text)) * 8; }

}  // namespace

ListBox::~ListBox() { ListBox::Close(); }

// The copied strings win over the callback. An index out of range, a null entry or no source at
// all gives an empty text, so measuring and drawing need no null check.
const char* ListBox::ItemText(int32_t index) const {
    if (index < 0 || index >= itemCount) return "";
    const char* text = items ? items[index] : itemText ? itemText(index) : nullptr;
    return text ? text : "";
}

void ListBox::Open(int32_t px, int32_t py, int32_t count, const char* const* strings, ListItemText callback,
                   int32_t cancelFlag, int32_t skinKind, plat::WindowHandle hwnd, int32_t, int32_t maxRows,
                   int32_t outsideCancels) {
    // A second Open while shown would overwrite the owned array and scroll bar without freeing
    // them.
    if (style & kStyleShown) return;
    itemCount = std::max(0, count);
    hoverRow = -1;
    visibleRows = std::max(0, std::min(itemCount, maxRows));
    topRow = 0;
    cancelRow = cancelFlag;
    cancelOnOutside = outsideCancels;
    skin = skinKind;
    if (visibleRows < itemCount) {
        scrollBar = new VScrollBar;
        AddChild(scrollBar);
    }
    if (strings) {
        // Only the pointers are copied; the texts themselves must stay alive while the list is
        // open.
        items = new const char*[size_t(itemCount)];
        std::copy(strings, strings + itemCount, items);
    } else {
        itemText = callback;
    }
    int32_t widest = 0;
    for (int32_t i = 0; i < itemCount; ++i) widest = std::max(widest, TextWidth(ItemText(i)));
    listWidth = widest + 40;
    // The loop above measures the items alone, so a list of short or no items still needs room for
    // the cancel text.
    if (cancelRow) listWidth = std::max(listWidth, 64);
    // The border takes 12 pixels on each side and the scroll bar 16 more. A widest text of 80
    // pixels gives rows of 120 and a box of 144, or 160 with the bar.
    const int32_t bw = listWidth + (scrollBar ? 40 : 24);
    const int32_t bh = visibleRows * kListBoxRowHeight + 24 + (cancelRow ? kListBoxRowHeight : 0);
    const DisplayContext* dc = g_App.FindDisplayContext(hwnd);
    px = PlaceBox(px, bw, dc ? dc->width : 800);
    py = PlaceBox(py, bh, dc ? dc->height : 600);
    if (scrollBar) {
        scrollBar->minimum = 0;
        scrollBar->maximum = itemCount;
        scrollBar->pageSize = visibleRows;
        scrollBar->position = topRow;
        scrollBar->SetKind(0);
        // The bar starts below the cancel row, which does not scroll. With 8 visible rows and a
        // cancel row the box is 240 high, and the bar runs from 36 for 192 pixels, exactly the 8
        // rows.
        scrollBar->Place(Rect(bw - 28, cancelRow ? 36 : 12, 16, bh - (cancelRow ? 48 : 24)));
    }
    Window::Create(hwnd, kListBoxId, kListBoxStyle, px, py, bw, bh, 0xFFFF);
    Show();
}

// May be called repeatedly, as RunListPopup and then the destructor do: the shown style guards the
// window and both pointers are cleared once freed.
void ListBox::Close() {
    if (style & kStyleShown) Window::Close();
    delete[] items;
    items = nullptr;
    if (scrollBar) {
        RemoveChild(scrollBar);
        delete scrollBar;
        scrollBar = nullptr;
    }
}

int32_t ListBox::RowAt(const Point& p) const {
    if (!PointInRect(p, Rect(0, 0, w, h))) return -1;
    Point q(p.x - kEdge, p.y - kEdge);
    int32_t first = 0;
    if (cancelRow) {
        if (PointInRect(q, Rect(0, 0, listWidth, kListBoxRowHeight))) return 0;
        q.y -= kListBoxRowHeight;
        first = 1;
    }
    // The rows lose 16 pixels of hit width beside the scroll bar; the cancel row above keeps its
    // full width.
    if (!PointInRect(q, Rect(0, 0, listWidth - (scrollBar ? 16 : 0), visibleRows * kListBoxRowHeight))) return -1;
    return q.y / kListBoxRowHeight + topRow + first;
}

void ListBox::DrawRow(int32_t row, int32_t marked) {
    const RowPictures& pictures = skin == 1 ? kSkin1Rows : kDefaultRows;
    const bool isCancel = cancelRow && row == 0;
    // The cancel row is 0, so after scrolling the difference is negative and the clamp keeps it at
    // the top.
    const int32_t v = std::max(0, row - topRow);
    const int32_t top = v * kListBoxRowHeight + kEdge;
    auto draw = [this](int32_t image, int32_t px, int32_t py, int32_t mode) {
        g_ImageCache.DrawImage(image, px, py, mode, this, 0);
    };
    ScreenUpdate update;
    draw(pictures.left, kEdge, top, 0);
    const int32_t last = w - 40 - (scrollBar && !isCancel ? 8 : 0);
    for (int32_t offset = 0; offset <= last; offset += 8) draw(pictures.middle, 20 + offset, top, 0);
    if (isCancel || !scrollBar) draw(pictures.right, w - 20, top, 0);
    draw(marked ? pictures.markOn : pictures.markOff, kEdge, top, 4);
    const char* text = isCancel ? kCancelText : ItemText(row - (cancelRow ? 1 : 0));
    SetTextColour(4, isCancel ? kCancelColour : kItemColour, textBackground);
    // Centres the text in the row right of its first 24 pixels, where the mark stands. With a
    // listWidth of 120 and a text of 80 it starts at 8 + 36 = 44.
    PrintText((listWidth - TextWidth(text) - 24) / 2 + 36, v * kListBoxRowHeight + 16, text, 0xFFFF);
}

void ListBox::DrawRows() {
    ScreenUpdate update;
    const int32_t first = cancelRow ? 1 : 0;
    if (cancelRow) DrawRow(0, 0);
    for (int32_t i = 0; i < visibleRows; ++i) DrawRow(topRow + i + first, 0);
}

void ListBox::Draw() {
    DrawFrameBorder(this, 0, 0, w, h, skin == 1 ? 1 : 0);
    DrawRows();
}

void ListBox::OnTick(Event& e) {
    const int32_t row = RowAt(Point(e.x, e.y));
    if (row == hoverRow) return;
    ScreenUpdate update;
    if (hoverRow != -1) DrawRow(hoverRow, 0);
    if (row != -1) DrawRow(row, 1);
    hoverRow = row;
    // The rows run on under the scroll bar's left edge.
    if (scrollBar) scrollBar->Redraw();
}

int ListBox::OnButton1(Event& e) {
    if (Window::OnButton1(e)) {
        // The box itself, off the rows, is where it is dragged.
        if (e.result == id && RowAt(Point(e.x, e.y)) == -1) DragMove();
        return 1;
    }
    // Reached only when the window did not take the press.
    if (cancelOnOutside) {
        g_ModalDrainInput = 0;
        g_ModalCancel = 1;
    }
    return 0;
}

int ListBox::OnButton2(Event&) {
    // Without a cancel row neither the right button nor Escape closes the list.
    if (!cancelRow) return 0;
    g_ModalCancel = 1;
    return 1;
}

int ListBox::OnKey(Event& e) {
    if (!cancelRow || e.result != plat::vk::Escape) return 0;
    g_ModalCancel = 1;
    return 1;
}

int ListBox::OnWheel(Event& e) {
    const int taken = Window::OnWheel(e);
    if (!taken || !scrollBar) return taken;
    int32_t lines = g_App.scrollLines;
    if (lines == 0) return taken;
    // A setting of -1 or of more lines than are shown scrolls by one page.
    if (lines == -1 || lines >= visibleRows) lines = visibleRows;
    int32_t top = topRow;
    if (e.wheelSteps < 0)
        top = std::min(top - e.wheelSteps * lines, itemCount - visibleRows);
    else if (e.wheelSteps > 0)
        top = std::max(top - e.wheelSteps * lines, 0);
    if (top == topRow) return taken;
    topRow = top;
    scrollBar->position = top;
    // A stale hoverRow would be redrawn by the next tick in the wrong place: row 2 with topRow now
    // 5 clamps to the first line and overwrites item 5.
    hoverRow = -1;
    ScreenUpdate update;
    DrawRows();
    scrollBar->Redraw();
    return taken;
}

void ListBox::OnNotify(Event& e) {
    if (e.type != EventButton1) return;
    switch (e.result) {
        case kScrollUp:
        case kScrollDown:
        case kScrollThumbV:
        case kScrollPageUp:
        case kScrollPageDown:
            // The bar has already moved its own position; the list only follows it.
            if (scrollBar && scrollBar->position != topRow) {
                topRow = scrollBar->position;
                // The rows are drawn afresh unmarked; the next tick marks the one under the mouse.
                hoverRow = -1;
                DrawRows();
            }
            return;
        default: break;
    }
    // Only a press on the rows chooses, and only the row under that press: presses that end on
    // the scroll bar carry the bar's results.
    if (e.result != id) return;
    const int32_t row = RowAt(Point(e.x, e.y));
    if (row < 0) return;
    const int32_t v = std::max(0, row - topRow);
    if (skin == 1)
        g_ImageCache.DrawImage(452, kEdge, v * kListBoxRowHeight + kEdge, 4, this, 0);
    else
        g_ImageCache.DrawImage(741, 0, v * kListBoxRowHeight + 8, 4, this, 0);
    PlaySoundEffect(34, 0);
    g_App.WaitFrames(15);
    // The cancel row shifts the items by one. With topRow 5, a press on the third line gives row
    // 7, which is item 6.
    if (!cancelRow)
        g_ModalResult = row;
    else if (row == 0)
        g_ModalCancel = 1;
    else
        g_ModalResult = row - 1;
}

int32_t RunListPopup(int32_t x, int32_t y, int32_t count, const char* const* strings, ListItemText callback,
                     int32_t cancelRow, int32_t skin, plat::WindowHandle hwnd, int32_t ignored, int32_t maxRows,
                     int32_t cancelOnOutside) {
    ListBox box;
    box.Open(x, y, count, strings, callback, cancelRow, skin, hwnd, ignored, maxRows, cancelOnOutside);
    const int32_t result = ModalLoop::Run(hwnd);
    box.Close();
    return result;
}
