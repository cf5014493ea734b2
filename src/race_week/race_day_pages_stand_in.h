// Standing in for the pages and windows of the race-week newspaper that come later: the
// paddock page lists the runners on its day picture, and a click on one has its remark said;
// the race card page shows a plain sheet with the tipsters' marks, the paper's box and the short
// verdicts, dragged through its frame; the running-style window, the paddock sounds and the
// day's results board record their calls.
#pragma once

#include "race_week/race_day_page.h"
#include "race_week/sheet_scroller.h"
#include "race_week/tipster_picks.h"

class PaddockPage : public RaceDayPage {
public:
    PaddockPage() : RaceDayPage(1) {}
    void Draw() override;
    void OnNotify(Event& e) override;
};

class PlainRaceCardSheet;

class RaceCardPage : public RaceDayPage {
public:
    RaceCardPage() : RaceDayPage(2) {}
    ~RaceCardPage() override;
    void Show() override;
    void Close() override;
    void Draw() override;
    void OnNotify(Event& e) override;
    void OnTick(Event& e) override;

    // The card data of the race shown; built once per race.
    const RaceCardData& CardData() const { return data_; }
    const SheetScroller& Scroller() const { return scroller_; }

private:
    void Present();
    RaceCardData data_;
    SheetScroller scroller_;
    PlainRaceCardSheet* sheet_ = nullptr;
    bool showing_ = false;
};

// The paddock list's rows: runner i at (648, 98 + 16i), 50 x 16.
Rect PaddockRunnerRow(uint32_t runner);
// Builds the race card data of the race prepared now (the picks and the outlook), once per race
// by the race-day state's mark.
void PrepareRaceCardData(RaceCardData& data);
// The plain sheet: white, the column lines of the marks and verdicts, the three drawings.
void DrawPlainRaceCardSheet(Canvas* sheet, const RaceCardData& data);

void RunRunningStyleWindow();
void StopPaddockSounds();
void ShowResultsBoard();
void RedrawResultsBoard();
void CloseResultsBoard();
