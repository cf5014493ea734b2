// Page 5 of the race hall: before each trial race the player chooses who runs, the own horse or a
// substitute made from a carried title, and its running style, which some levels lock.
#pragma once

#include <cstdint>

#include "framework/geometry.h"
#include "race_hall/trial_run.h"

class RaceHallScreen;

inline constexpr uint16_t kHallConfirmRunnerButton = 194, kHallResetRunnerButton = 195;
inline constexpr uint32_t kTrialNoStyleMark = 4;

// At level index 14, and at 20..48 on a 20 % draw, the style is locked and moved to the other
// half (front runner or stalker to closer or deep closer, and back); else it can be chosen.
void DecideTrialRunningStyle(TrialRun& run);

// The runner choice set up when the page opens, and the runner put into entrant 0 when the page
// is left.
void PrepareTrialRunnerChoice(RaceHallScreen& hall);
void FinishTrialRunnerPage(RaceHallScreen& hall);

int32_t CountRunnerChoices(const TrialRun& run);
// The name of the runner chosen: the own horse's, or the substitute's title.
const char* GetChosenRunnerName(const RaceHallScreen& hall);
int32_t HitRunnerChoice(const RaceHallScreen& hall, const Point& at);
uint32_t HitRunningStyle(const RaceHallScreen& hall, const Point& at);
void ToggleRunnerSelection(RaceHallScreen& hall, uint32_t row);
// Button 194: the selected row becomes the runner (asked first when one was chosen).
void ConfirmTrialRunner(RaceHallScreen& hall);
// Button 195: no runner; a substitute's title back to the carried ones.
void ResetTrialRunner(RaceHallScreen& hall);
// Entrant 0 made from the run's horse, or the substitute with its title's strengths.
void BuildTrialRunner(RaceHallScreen& hall);

void DrawTrialRaceLine(RaceHallScreen& hall);
void DrawRunnerChoices(RaceHallScreen& hall);
void DrawChosenRunner(RaceHallScreen& hall);
void DrawRunningStyle(RaceHallScreen& hall);
// A click on page 5 (its runner rows and style marks) and its two buttons.
void HandleTrialRunnerClick(RaceHallScreen& hall, const Point& at);
void HandleTrialRunnerButton(RaceHallScreen& hall, uint16_t id);
