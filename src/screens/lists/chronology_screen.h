// The chronology of the records menu: the log's entries, oldest first, twenty rows at a time,
// with the year and the month at the left printed only where they change, and the picture of the
// entry's kind at the right.
#pragma once

#include <cstdint>

#include "ui/screen_base.h"

class CommandIconButton;
class VScrollBar;

inline constexpr uint16_t kChronologyScreenId = 240;
inline constexpr int32_t kChronologyVisibleRows = 20;

// Whether row r (0..19) of the rows shown from `top` prints its year and its month: the year
// where it differs from the row above, the month where the year or the month does; the first
// row always prints both.
struct ChronologyDateMarks {
    bool year = false;
    bool month = false;
};
ChronologyDateMarks ChronologyDateMarksOf(uint32_t top, int32_t row);
// The rows one press of an arrow moves for the arrow's repeat count.
int32_t ChronologyArrowStep(uint32_t repeatCount);

class ChronologyWindow : public Screen {
public:
    int32_t entryCount = 0;
    int32_t top = 0;
    uint16_t lastYear = 0xFFFF;
    uint16_t lastMonth = 0xFFFF;
    CommandIconButton* closeIcon = nullptr;
    VScrollBar* scrollBar = nullptr;

    void Open();
    void Close() override;
    void Draw() override;
    void OnNotify(Event& e) override;
    int OnButton2(Event& e) override;
    int OnWheel(Event& e) override;

    // The arrows' moves: the kept rows move as pixels and only the new ones are drawn.
    void ScrollUp(int32_t n);
    void ScrollDown(int32_t n);
    // Any other move: every row drawn again.
    void ScrollTo(int32_t entry);

private:
    void DrawRowBody(int32_t row);
    void DrawDateColumn();
    // The rows' pixels moved by `rows` (down when positive), the date column drawn again; false
    // when no buffer could be had (the caller then draws every row).
    bool MoveRows(int32_t rows);
    void FollowScrollBar();
    bool open_ = false;
};

class ChronologyBackdrop : public Window {
public:
    ChronologyWindow* window = nullptr;

    void Open();
    void Close() override;
    void Draw() override;

private:
    bool captured_ = false;
};

void RunChronologyScreen();
