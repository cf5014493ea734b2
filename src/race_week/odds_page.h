// Page 3 of the race-week newspaper: the estimated odds of the five bet types on one tall sheet
// (win and place, bracket quinella, quinella, wide) seen through a frame and scrolled by a drag,
// the wheel or the mini-map. The cell under the mouse is framed in red with a card of the horses
// it concerns; a click on it opens the ticket purchase with that bet chosen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "race_week/race_day_page.h"
#include "race_week/sheet_scroller.h"

class RaceOdds;

inline constexpr int32_t kOddsSheetWidth = 380, kOddsFrameHeight = 440;
inline const Rect kOddsFrame(136, 80, kOddsSheetWidth, kOddsFrameHeight);
inline constexpr int32_t kOddsMapX = 536, kOddsMapY = 72;

// One selectable cell of the sheet (sheet coordinates): where the mouse finds it, and its bet.
struct OddsCell {
    Rect rect;
    uint8_t type, first, second;
};

// The places the place tickets pay on the sheet's line "複勝%y着払": 3 above seven runners.
uint32_t OddsSheetPlacesPaid(uint32_t runners);

// Where everything of the sheet of a field stands, and every cell that can be chosen (those with
// odds). Built from the field's size, brackets and odds; drawn and hit-tested from the same.
struct OddsSheetLayout {
    uint32_t runners = 0;
    int32_t bracketTop = 0, quinellaTop = 0, wideTop = 0, end = 0, height = 0;
    std::vector<OddsCell> cells;
    // Per cell kind: the points where the quinella and wide columns start (x, y of the header).
    std::vector<Point> quinellaColumns, wideColumns;

    // The first cell containing the sheet point; -1 none.
    int32_t CellAt(const Point& p) const;
};

OddsSheetLayout BuildOddsSheetLayout(uint32_t runners, const RaceOdds& odds);
// The bracket columns' layout points.
Point OddsBracketColumn(uint32_t bracket);

// The number formats of the cells (odds in tenths).
std::string FormatWinOddsCell(uint32_t odds);
std::string FormatRangeEnd(uint32_t odds);           // place and wide ends: "%d.%d" below 10.0, else "%3d"
std::string FormatPlaceRange(uint32_t low, uint32_t high, std::string* highText);  // low's text; "---.-" without odds
std::string FormatBracketOddsCell(uint32_t odds);    // empty without odds; 999.9 at most
std::string FormatQuinellaOddsCell(uint32_t odds);
uint32_t ClampWideEnd(uint32_t odds);                // 9999 at most

// The card of a bet: its size and where it stands on the page for a cell (sheet rectangle) seen
// with the sheet scrolled by `scroll`.
Rect PlaceOddsBetCard(const OddsCell& cell, int32_t scroll, int32_t width, int32_t height);
// The card's height for the bet (bracket pairs by the horses of their brackets).
int32_t OddsBetCardHeight(uint32_t type, uint32_t bracketHorsesA, uint32_t bracketHorsesB, bool sameBracket);

class OddsSheet;
class OddsBetCard;

class OddsPage : public RaceDayPage {
public:
    OddsPage() : RaceDayPage(3) {}
    ~OddsPage() override;

    void Show() override;
    void Close() override;
    void Draw() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;
    int OnWheel(Event& e) override;
    int OnButton2(Event& e) override;

    // What the tests and the hover read.
    const OddsSheetLayout& Layout() const { return layout_; }
    const SheetScroller& Scroller() const { return scroller_; }
    int32_t Scroll() const { return scroller_.Sy + kOddsFrame.y; }
    int32_t Hovered() const { return hovered_; }
    OddsBetCard* Card() const { return card_; }
    Rect CardRect() const;  // empty without a card
    // A wheel step: +1 down, -1 up; false when it would leave the range (nothing moves).
    bool WheelBy(int32_t steps);

private:
    void Present();            // the frame and the mini-map as they stand
    void DrawMiniMap();
    void Hover(const Point& page);
    void Unhover();
    OddsSheet* sheet_ = nullptr;
    OddsBetCard* card_ = nullptr;
    OddsSheetLayout layout_;
    SheetScroller scroller_;
    int32_t hovered_ = -1;
    bool showing_ = false;
};
