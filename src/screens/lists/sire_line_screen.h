// The sire-line screen: the male-line tree of each of the 15 founders, chosen in a 5 x 3 table
// at the bottom, shown 27 rows by 6 generations at a time and scrolled both ways.
#pragma once

#include <cstdint>
#include <vector>

class Canvas;

inline constexpr int32_t kSireLineTableFounders = 15;
inline constexpr int32_t kSireLineVisibleRows = 27;
inline constexpr int32_t kSireLineVisibleColumns = 6;
inline constexpr int32_t kSireLinePageW = 751, kSireLinePageH = 453;
inline constexpr int32_t kSireLineCellW = 136, kSireLineRowH = 16;

// The arrow buttons' commands.
inline constexpr uint16_t kSireLineLeft = 1795, kSireLineRight = 1796, kSireLineDown = 1797, kSireLineUp = 1798;

// The founder selected after an arrow, moving within the 5 x 3 table with wrap-around.
int32_t MoveSireLineFounder(int32_t founder, uint16_t command);
// The founder of the table cell under a screen point; -1 outside the table.
int32_t SireLineFounderAt(int32_t x, int32_t y);

// The rows and generations a founder's tree uses: the last non-empty row and generation + 1.
struct SireLineExtent {
    int32_t rows = 0;
    int32_t generations = 0;
};
SireLineExtent GetSireLineExtent(int32_t founder);
// Whether the view shows its scroll bars, and the horizontal one's range.
inline bool SireLineHasRowBar(const SireLineExtent& e) { return e.rows > kSireLineVisibleRows; }
inline bool SireLineHasColumnBar(const SireLineExtent& e) { return e.generations >= kSireLineVisibleColumns; }
inline int32_t SireLineColumnRange(const SireLineExtent& e) { return e.generations + 1; }
// The first row after an arrow held for `repeat` steps: (repeat / 2) + 1 rows, at most 27,
// within 0 and rows - 27.
int32_t SireLineRowAfterArrow(int32_t first, int32_t rows, uint16_t repeat, bool down);
// The first row after the wheel (negative steps go down); the row unchanged at 27 rows or fewer.
int32_t SireLineRowAfterWheel(int32_t first, int32_t rows, int32_t wheelSteps, int32_t scrollLines);

// The cell of tree row `row` and generation `generation` drawn at view column c and row r.
void DrawSireLineCell(Canvas* canvas, int32_t founder, int32_t row, int32_t generation, int32_t c, int32_t r);
// Rows and generations from the given first ones drawn cell by cell into the page area.
void DrawSireLinePage(Canvas* canvas, int32_t founder, int32_t firstRow, int32_t firstColumn);
// The name as drawn in view column c: cut to 8 bytes in the sixth column, else 18.
void SireLineCellName(const char* name, int32_t c, char* out, uint32_t size);

// A founder's first page drawn off the screen (for the target's OS window) into an image of
// 751 x 453 pixels, with the founder's extent; and that image drawn at the area's corner.
SireLineExtent MakeSireLinePageImage(Canvas* target, int32_t founder, std::vector<uint16_t>& image);
void DrawSireLinePageImage(Canvas* canvas, const std::vector<uint16_t>& image);

void RunSireLineScreen();
