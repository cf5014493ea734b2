// Standing in until the commentary is built: nothing is said, the window stays idle, and only
// the done flags the race display, the parade and the lap wait for are set.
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
    // The periodic check of every pass is not recorded, so that a race leaves few records.
    if (code != kEventPeriodic) RecordStandInCall("RaceCommentary::OnRaceEvent", code);
    if (code == kEventAllInGate) SetDone(kDoneAllInGate);
    // The parade's and the lap's events complete without text.
    if ((code >= kParadeOpening && code < kParadeRunnerEnd + 18) || code == kWinnersLap) SetDone(code);
    // Flag 44: the finish calls are complete.
    if (code >= kEventPeriodic && !IsDone(kDoneFinishCalls) && Scene->LeaderDistance() >= Scene->Engine.RaceLength)
        SetDone(kDoneFinishCalls);
}
