// The race days of the week: every race of the day in its order, the race-week newspaper for the
// covered races, the betting and the payout after each race.
#pragma once

#include <cstdint>
#include <functional>

class RaceDayPage;

// Runs the current race day (phase 1 Saturday, 2 Sunday).
void RunRaceNewspaper();
// The race set up, introduced by the advisor (its track and number, the player's runners), then
// the first talk of the race card that may come.
void ShowRaceIntroduction();
// The trainer's question on the running style before the player's horse runs in an attended
// race; 1 when asked (the race is then shown), 0 without the player's runner.
int AskRunningStyle();

// For tests: called with the page on screen before the player's input is awaited. Answering
// true with a result ends the page's loop with it (255 watch, 1 run unseen, -1 the page's
// requested page is shown next) without waiting; false waits for the player as usual.
// Kept: the race-day tests read and turn each page as it shows; clicks would depend on layout and timing.
extern std::function<bool(RaceDayPage& page, int32_t& result)> g_RaceDayPageSeam;
// For tests: called as each race of the day is finished (the race descriptor still holds it),
// before its line goes on the day's results board.
// Kept: nothing on the screen marks this moment; no responder or pump hook sees which race just ended.
extern std::function<void()> g_RaceFinishedSeam;
