// What the loader's ThreadSanitizer program leaves out of the game: the functions of the game's
// turn, screens and events that the files it compiles name but its tests never run. Each ends the
// program at once, naming itself, so that a test that comes to need one fails plainly instead of
// going on without it. The game's screens do not exist in this program: the fixture has none to
// close.
#include <cstdio>
#include <cstdlib>

#include "database/layer_hooks.h"
#include "game/title_flow.h"
#include "race_view/race_commentary.h"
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

void CloseGameScreens() {}
