// Standing in until the commentary is built: nothing is said, the window stays idle, and only
// the two done flags the race display waits for are set.
#include "database/stand_ins.h"
#include "race_view/race_commentary.h"
#include "race_view/race_scene.h"

void CommentaryWindow::TickAndBlit(Surface&, int) {}

void CommentaryWindow::DrawSpeaker(Surface&) {}

void RaceCommentary::Init(RaceScene& scene, const RaceOutcome& result, const RaceOdds& odds, uint32_t commentatorIndex)
{
    RecordStandInCall("RaceCommentary::Init", commentatorIndex);
    Scene = &scene;
    Result = &result;
    Odds = &odds;
    CommentatorIndex = commentatorIndex;
    Window = CommentaryWindow{};
    LastSubject = 18;
    for (uint32_t& w : DoneFlags) w = 0;
}

void RaceCommentary::ReleaseWindow() {}

void RaceCommentary::OnRaceEvent(uint32_t code)
{
    if (!Window.IsIdle()) return;
    if (code == kEventAllInGate) SetDone(kDoneAllInGate);
    // Flag 44: the finish calls are complete.
    if (code >= kEventPeriodic && !IsDone(kDoneFinishCalls) && Scene->LeaderDistance() >= Scene->Engine.RaceLength)
        SetDone(kDoneFinishCalls);
}
