// Page 2 of the race-week newspaper: the race printed as a newspaper race card in vertical
// columns, one per runner with runner 1 at the right and the race's header column at the right
// edge. The sheet is larger than its frame and is dragged through it (or through the mini-map);
// a click on a past-race cell opens that race's result for the horses of today's field.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "race_week/race_day_page.h"
#include "race_week/sheet_scroller.h"
#include "race_week/tipster_picks.h"

class Canvas;

inline constexpr uint16_t kRaceCardSheetId = 242, kPastRacePopupId = 251, kPastRacePopupClose = 1042;
inline constexpr int32_t kPastRacePopupWidth = 392;
inline constexpr uint16_t kNoCardCell = 0xFFFF;

// The left edge of runner j's column in a field of n.
int32_t RaceCardColumnLeft(uint32_t j, uint32_t n);

// Builds the race card data of the race prepared now (the picks, the outlook, the past-race
// cells), once per race by the race-day state's mark.
void PrepareRaceCardData(RaceCardData& data);
// The past-race cells and their masks from the current field's horses.
void FillPastRaceCells(RaceCardData& data);

// The first start of a horse shows a pedigree note instead of past races: a detailed or
// short-table domestic horse without a race.
bool ShowsPedigreeNote(uint32_t horse);
// The running style and build marks stand for horses that have run (and any of 9350..9999), in
// races of grade 2 and above.
bool ShowsStyleAndBuild(uint32_t horse, uint32_t raceGrade);
// The odds row's text of odds in tenths: "%d.%d" below 100.0, else the whole part.
void FormatRaceCardOdds(char* out, uint32_t size, uint32_t odds);

// The cell under a sheet point of a field of n: the runner and the row (0 the older race, 1 the
// last); false off the cells.
bool RaceCardCellAt(const Point& sheet, uint32_t n, uint32_t* runner, uint32_t* row);
// The sheet rectangle of a cell (40 x 96).
Rect RaceCardCellRect(uint32_t runner, uint32_t row, uint32_t n);

// The past-race popup: how many finishers of the race it lists (the clicked horse and today's
// field), its height and where it stands for a click at the page point.
uint32_t CountPopupFinishers(uint16_t code, uint32_t yearsAgo, uint32_t clickedHorse);
int32_t PastRacePopupHeight(uint32_t finishers);
Point PlacePastRacePopup(const Point& mouse, int32_t height);

// The whole sheet of the current field: the paper, the columns and the profiles.
void DrawRaceCardSheet(Canvas* sheet, RaceCardData& data);

class RaceCardSheet;

class RaceCardPage : public RaceDayPage {
public:
    RaceCardPage() : RaceDayPage(2) {}
    ~RaceCardPage() override;
    void Show() override;
    void Close() override;
    void Draw() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;

    const RaceCardData& CardData() const { return data_; }
    const SheetScroller& Scroller() const { return scroller_; }
    // The highlighted cell (runner, row), kNoCardCell when none.
    uint16_t HoverRunner() const { return hoverRunner_; }
    uint16_t HoverRow() const { return hoverRow_; }
    // The popup's height and finishers of the last one opened (0 before any).
    int32_t LastPopupHeight() const { return lastPopupHeight_; }
    uint32_t LastPopupFinishers() const { return lastPopupFinishers_; }

private:
    void Present();
    void Hover(const Point& page);
    void Unhover();
    void OutlineCell(uint16_t runner, uint16_t row, int32_t colour);
    void OpenPopup(const Point& page);
    RaceCardData data_;
    SheetScroller scroller_;
    RaceCardSheet* sheet_ = nullptr;
    uint16_t hoverRunner_ = kNoCardCell, hoverRow_ = kNoCardCell;
    int32_t lastPopupHeight_ = 0;
    uint32_t lastPopupFinishers_ = 0;
    bool showing_ = false;
};
