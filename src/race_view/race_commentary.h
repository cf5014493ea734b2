// The race commentary: a typewriter window at the bottom of the race screen and the phrases the
// race's events choose. Standing in until the commentary is built: the window never types and is
// always idle, and of its 96 once-only done flags only these are set: 90 (all runners are in the
// gate) on event 90; 44 (the finish calls are complete) on the first periodic check after the
// leader's display distance has reached the finish; and the parade's and the lap's flags (45, 46,
// 47, 48 + i, 66 + i, 91) at once on their events, so that those scenes run to their end.
#pragma once

#include <cstdint>

class RaceScene;
class RaceOdds;
class Surface;
struct RaceOutcome;

inline constexpr uint32_t kCommentaryDoneFlags = 96;
// Done flags the race display waits for.
inline constexpr uint32_t kDoneFinishCalls = 44;
inline constexpr uint32_t kDoneAllInGate = 90;
// The parade's opening (45, then 46), runner i's introduction (48 + i, then 66 + i), the parade's
// close (47) and the winner's lap (91): each event marks its own flag when it is said.
inline constexpr uint32_t kParadeOpening = 45, kParadeOpeningEnd = 46, kParadeClose = 47, kParadeRunner = 48,
                          kParadeRunnerEnd = 66, kWinnersLap = 91;
// Events: 0 opening, 1 the start, 88 gate-in, 90 all in the gate, 93 the photo finish, 94 the
// periodic check of every race frame.
inline constexpr uint32_t kEventOpening = 0, kEventStart = 1, kEventGateIn = 88, kEventAllInGate = 90;
inline constexpr uint32_t kEventPhotoFinish = 93, kEventPeriodic = 94;

class CommentaryWindow {
public:
    uint32_t Length = 0;
    uint32_t Position = 0;

    bool IsIdle() const { return Position >= Length; }
    // Ends the current phrase at once.
    void Cut() { Length = Position; }
    void TickAndBlit(Surface& surface, int noDirty);
    void DrawSpeaker(Surface& surface);
};

class RaceCommentary {
public:
    RaceScene* Scene = nullptr;
    const RaceOutcome* Result = nullptr;
    const RaceOdds* Odds = nullptr;
    uint32_t CommentatorIndex = 3;
    CommentaryWindow Window;
    uint8_t LastSubject = 18;  // the runner last spoken about (18 none): the side view marks it
    uint32_t DoneFlags[(kCommentaryDoneFlags + 31) / 32] = {};

    void Init(RaceScene& scene, const RaceOutcome& result, const RaceOdds& odds, uint32_t commentatorIndex);
    void ReleaseWindow();
    void OnRaceEvent(uint32_t code);

    bool IsDone(uint32_t flag) const { return flag < kCommentaryDoneFlags && (DoneFlags[flag / 32] >> (flag % 32) & 1); }
    void SetDone(uint32_t flag)
    {
        if (flag < kCommentaryDoneFlags) DoneFlags[flag / 32] |= 1u << (flag % 32);
    }
};
