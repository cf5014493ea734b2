// The sortable, multi-page list of entities: a panel of 800 x 344 that slides up to y 248 with
// ten visible rows of 24 pixels, column headers that sort when clicked (a second click on the
// same column reverses), up to three page tabs of column sets, a scroll bar beyond ten rows,
// a highlight on the row under the cursor, per-row marks and up to three buttons. A click on
// an unmarked row marks it and ends the modal loop with the row's index, so a screen runs the
// list in a loop: show it, run, act on the row, run again. Families of the other subsystems
// derive from it and give the columns, texts, sorting and colours.
#pragma once

#include <cstdint>

#include "ui/panel.h"
#include "ui/row_highlight.h"

class PictureButton;
class VScrollBar;

// The caller's record: read by Open, written back by Close, so that page, top row, sort and
// marks survive to the next run.
struct ListViewState {
    int32_t pageCount = 1;
    int32_t page = 0;
    int32_t rowCount = 0;
    int32_t topRow = 0;
    int32_t maximumMarks = 1;
    int32_t markedCount = 0;
    int32_t flags = 0;
    int32_t initialSortColumn = 0;
    int32_t sortColumn = -1;  // -1 before the first sort, so that it is ascending
    int32_t descending = 0;
    uint16_t* marks = nullptr;  // one per row, usually g_ListMarks
    int32_t skin = 0;           // 1: the second background
};

enum : int32_t {
    kListShowCancel = 0x01,   // button 0xA00
    kListShowCancel2 = 0x02,  // button 0xA01
    kListShowDone = 0x04,     // button 0xA02
    kListKeepMarks = 0x08,    // keep the marks and the order of the previous run
};

inline constexpr uint16_t kListCancelId = 0xA00;
inline constexpr uint16_t kListCancel2Id = 0xA01;
inline constexpr uint16_t kListDoneId = 0xA02;
inline constexpr int32_t kListDoneResult = -2;

inline constexpr int32_t kListVisibleRows = 10;
inline constexpr int32_t kListRowHeight = 24;
inline constexpr int32_t kListShownY = 248;
// The row window's rows: the highlight from y 64, the rows cleared from y 66.
inline constexpr int32_t kListHighlightTop = 64;
inline constexpr int32_t kListRowsTop = 66;
inline constexpr uint16_t kListMarkedColour = 0x6800;
inline constexpr uint16_t kListTextColour = 1057;

class ListView : public Panel {
public:
    VScrollBar* scrollBar = nullptr;
    Window* rowWindow = nullptr;  // the rows' texts, transparent where empty
    PictureButton* buttons[3] = {};
    ListViewState view;  // the copy the list works on
    RowHighlight highlight;
    int32_t hoveredHeader = -1;
    ListViewState* callerState = nullptr;

    ListView() = default;
    ~ListView() override;

    void Open(ListViewState& state);
    // Releases the highlight, writes the state back and deletes the parts; also closes the
    // window when it is shown. A second call does nothing.
    void Close() override;
    // The same column again reverses the order; another sorts ascending.
    void SortBy(int32_t column);
    uint16_t GetMark(int32_t row) const;

    // The family operations.
    virtual int32_t ColumnCount(int32_t page) = 0;
    virtual int32_t ColumnAt(int32_t page, int32_t position) = 0;
    virtual void CellOrigin(Point& out, int32_t page, int32_t column, int32_t visibleRow) = 0;
    virtual int32_t HeaderPicture(int32_t page, int32_t column, Rect& out, int32_t hovered) = 0;
    // Fit width 0: the text whole; else fitted into that many bytes.
    virtual const char* CellText(int32_t column, int32_t row, int32_t& fitWidth) = 0;
    virtual uint32_t SortKey(int32_t column, int32_t row) = 0;
    virtual void SeparatorOrigin(Point& out, int32_t page, int32_t index) = 0;
    // Reorders the family's rows (and the marks with them) by the column, by the descending flag.
    virtual void Sort(int32_t column) = 0;
    virtual uint16_t RowColour(uint16_t mark, int32_t row);
    // What a row stands for, the same whatever the order (a family's id); kNoRowEntity when the
    // rows stand for nothing but their places.
    static constexpr uint32_t kNoRowEntity = 0xFFFFFFFFu;
    virtual uint32_t RowEntity(int32_t row);

    // Drawing of the parts.
    void DrawRow(int32_t visibleRow);
    void DrawAllRows();
    void DrawHeader(int32_t column, int32_t hovered);
    int32_t VisibleRowCount() const;

    int OnButton1(Event& e) override;
    int OnButton2(Event& e) override;
    int OnWheel(Event& e) override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    void Draw() override;

private:
    // The change inside one screen update, the highlight on the same visible row after it.
    template <typename Change>
    void KeepHighlight(Change change);
    // Moves the top row, keeping the highlight on its visible row; the scroll bar follows.
    void ScrollTo(int32_t top);
    void ScrollByOne(int32_t direction);
    // Sorts by the column; the highlight stays on what the row the player pointed at stood for,
    // the rows scrolled as little as shows it.
    void SortKeepingTheHighlight(int32_t column);
    int32_t HeaderAt(const Point& p);
    bool ClickPageTab(const Point& p);
    void ClickRow(const Point& p);
    bool opened_ = false;
    bool rowPointedAt_ = false;  // the highlight has followed the pointer over the rows
};
