// Standing in for the pages and windows of the race-week newspaper that come later: the
// paddock page lists the runners on its day picture, and a click on one has its remark said;
// the running-style window, the paddock sounds and the day's results board record their calls.
#pragma once

#include "race_week/race_day_page.h"

class PaddockPage : public RaceDayPage {
public:
    PaddockPage() : RaceDayPage(1) {}
    void Draw() override;
    void OnNotify(Event& e) override;
};

// The paddock list's rows: runner i at (648, 98 + 16i), 50 x 16.
Rect PaddockRunnerRow(uint32_t runner);
void RunRunningStyleWindow();
void StopPaddockSounds();
void ShowResultsBoard();
void RedrawResultsBoard();
void CloseResultsBoard();
