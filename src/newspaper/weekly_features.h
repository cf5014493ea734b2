// The weekly feature of the newspaper: which week runs which gatherer, and what the gatherers
// share. The gatherers store what they found in the feature record of the viewer's work block.
#pragma once

#include <cstdint>

#include "newspaper/feature_layout.h"
#include "newspaper/weekly_feature_groups.h"

// The seasonal column's title in the generic weeks 12, 21, 34 and 43 of the game year; 0 for any
// other week.
uint32_t GetSeasonalColumnMessage(uint32_t weekIndex, uint32_t gameYear);

// 1 when the race code's track is `track` and its week lies in the meeting's four weeks.
int IsRaceInMeeting(uint16_t code, uint32_t track, uint32_t meeting);

// This year's best new domestic stallion by stud fee (450 none) and new domestic broodmare by
// price (2310 none). Equal keys are drawn for with the generator seeded from the date, and the
// game's generator is left as it was: reading the paper changes nothing of the game.
uint32_t FindBestNewStallion();
uint32_t FindBestNewBroodmare();

// Runs f with the generator seeded from the game year and week and puts the game's state back
// afterwards: every tie the newspaper draws for is the same in every opening of the week.
void BeginNewspaperDraws(uint32_t* saved);
void EndNewspaperDraws(uint32_t saved);
template <typename F>
auto WithNewspaperDraws(F f) -> decltype(f())
{
    uint32_t saved = 0;
    BeginNewspaperDraws(&saved);
    struct Restore {
        uint32_t s;
        ~Restore() { EndNewspaperDraws(s); }
    } restore{saved};
    return f();
}
