// The trial races: one horse up a ladder of fifty levels against generated fields, the run kept
// between visits in the progress file. The driver of the mode, what follows each race (the result
// panel, the one-time story messages, the menu) and the prizes.
#pragma once

#include <cstdint>

#include "race_hall/hall_entrants.h"
#include "race_hall/trial_progress.h"
#include "race_hall/trial_run.h"

// The menu after a passed level: continue, suspend, end.
inline constexpr uint32_t kTrialMenuItems = 3;
extern const char* const kTrialMenuTexts[kTrialMenuItems];
inline constexpr uint32_t kTrialHelpTopics = 4;
extern const char* const kTrialHelpTopicTexts[kTrialHelpTopics];

// The visit's run set up: level 0, the first class, no titles carried, titles 0..5 in stock.
void InitTrialRun();
void ResetTrialLevel(TrialRun& run);
// The progress file into the hall's record and the run; what the file was.
TrialProgressLoad LoadTrialProgress();
// The run into the record (ended unless continuing) and the record into the file.
void SaveTrialProgress(int continuing);
// From the hall's menu: until the run ends, is suspended or the player leaves page 4. The entrant
// list is as it was on every way out.
void RunTrialRaces();

// The prize points of a place at a level: (3 - place) x (level + 1) x 10 for the first three,
// half for a substitute; 0 for the others.
int32_t TrialPrize(int32_t place, int32_t level, int32_t runnerMode);
// After a race: 1 to race the next level, 0 to end the mode.
int RunTrialAfterRace(HallEntrantRecord& entrant);

// The state the story messages read.
struct TrialStoryState {
    int32_t level, place, boss, bossPlace, substituteCount, runnerMode;
    int abroad;
};
// The one story message of a race (at most one), marking the hint flags; its message id, or 0.
// The name it is formatted with (the phoenix's or the boss's) into *name when there is one.
uint32_t PickTrialStoryHint(TrialProgress& progress, const TrialStoryState& s, const char** name);
void ShowTrialStoryHint();
void ShowKamiTitleHint(int32_t title);
void ShowTrialIntroHelp();
void ShowPreRaceHint();
