// Standing in for the pages and windows of the race-week newspaper that come later: the
// paddock and race card pages are plain pages on the day picture naming the race; the
// running-style window, the paddock sounds and the day's results board record their calls.
#pragma once

#include "race_week/race_day_page.h"

class PaddockPage : public RaceDayPage {
public:
    PaddockPage() : RaceDayPage(1) {}
    void Draw() override;
};

class RaceCardPage : public RaceDayPage {
public:
    RaceCardPage() : RaceDayPage(2) {}
    void Draw() override;
};

void RunRunningStyleWindow();
void StopPaddockSounds();
void ShowResultsBoard();
void RedrawResultsBoard();
void CloseResultsBoard();
