// What the loader's ThreadSanitizer program leaves out of the game: the functions of the game's
// turn, screens and events, of the race's run and of its display that the files it compiles name
// but its tests never run. Each ends the
// program at once, naming itself, so that a test that comes to need one fails plainly instead of
// going on without it. The game's screens do not exist in this program: the fixture has none to
// close.
#include <cstdio>
#include <cstdlib>

#include "database/layer_hooks.h"
#include "database/race_calendar.h"
#include "database/race_eligibility.h"
#include "game/title_flow.h"
#include "race/race_engine.h"
#include "race/weight_rules.h"
#include "race_view/race_commentary.h"
#include "race_view/race_sounds.h"
#include "race_view/race_sprites.h"
#include "race_view/race_views.h"
#include "support/framework_fixture.h"

namespace {
[[noreturn]] void LeftOutOfThisProgram(const char* name)
{
    std::fprintf(stderr, "%s is not part of the loader's ThreadSanitizer program\n", name);
    std::abort();
}
}  // namespace

void RunGame() { LeftOutOfThisProgram("RunGame"); }
void ShutdownGame() { LeftOutOfThisProgram("ShutdownGame"); }
void SetUpEventManager() { LeftOutOfThisProgram("SetUpEventManager"); }
void ClearBackdrop() { LeftOutOfThisProgram("ClearBackdrop"); }
void CloseAutoAdvancePanel() { LeftOutOfThisProgram("CloseAutoAdvancePanel"); }
uint32_t GetOverseasEntryLocation() { LeftOutOfThisProgram("GetOverseasEntryLocation"); }
void ChooseNextRace(uint32_t, uint32_t) { LeftOutOfThisProgram("ChooseNextRace"); }
uint16_t GetYearChangeNameWord(uint32_t) { LeftOutOfThisProgram("GetYearChangeNameWord"); }
void RaceCommentary::Init(RaceScene&, const RaceOutcome&, const RaceOdds&, uint32_t) { LeftOutOfThisProgram("RaceCommentary::Init"); }
void RaceCommentary::ReleaseWindow() { LeftOutOfThisProgram("RaceCommentary::ReleaseWindow"); }
// The world's message scripts and the race calendar's plan.
void OpenMessageEngine(uint32_t) { LeftOutOfThisProgram("OpenMessageEngine"); }
void BuildRacePlan() { LeftOutOfThisProgram("BuildRacePlan"); }
// The race's run: the loader only decodes its graphics.
int IsRaceAlternateScene(uint32_t) { LeftOutOfThisProgram("IsRaceAlternateScene"); }
void ComputeRaceWeights(uint16_t, const uint16_t*, uint32_t, uint8_t*) { LeftOutOfThisProgram("ComputeRaceWeights"); }
void RaceEngine::SelectKeyframe() { LeftOutOfThisProgram("RaceEngine::SelectKeyframe"); }
// The race's display, which draws what the loader decoded.
void SetUpPhaseLayers(uint32_t) { LeftOutOfThisProgram("SetUpPhaseLayers"); }
void StopAllSounds() { LeftOutOfThisProgram("StopAllSounds"); }
void StartPhaseSounds(uint32_t) { LeftOutOfThisProgram("StartPhaseSounds"); }
void InitParticles() { LeftOutOfThisProgram("InitParticles"); }
void ResetRunnerSprite(RaceRunnerSprite&, uint32_t) { LeftOutOfThisProgram("ResetRunnerSprite"); }
void SetSpriteSet(RaceRunnerSprite&, uint32_t) { LeftOutOfThisProgram("SetSpriteSet"); }

void CloseGameScreens() {}
// The loader's tests open no text field and play no film: the framework's hooks stay unset.
void InstallLayerHooks() {}
// No game runs here: a close ends the program at once.
int HoldCloseForQuestion() { return 0; }
