// The race commentary's choice of what is said when: the opening and the gate, the start, the
// early calls, the pace, the profile of the focus runner, the leader and the run-down of the
// field, the closing calls, the finish, the winner and the focus runner's result. Every trigger
// waits for an idle window and is marked done only once its phrase was accepted (or its outcome
// is none); a phrase naming a runner the field does not have counts as none.
#include "race_view/race_commentary.h"

#include <cstring>

#include "database/big_races.h"
#include "database/jockeys.h"
#include "database/race_calendar.h"
#include "database/race_history.h"
#include "database/race_horses.h"
#include "database/race_results.h"
#include "database/top_grey_horses.h"
#include "framework/formatted_print.h"
#include "framework/random.h"
#include "framework/utility.h"
#include "race/race_day.h"
#include "race/race_descriptor.h"
#include "race/race_odds.h"
#include "race/race_outcome.h"
#include "race/runner_field.h"
#include "race_view/race_motion.h"
#include "race_view/race_scene.h"
#include "race_week/win_streak.h"
#include "ui/message_engine.h"
#include "ui/message_ids.h"

namespace {

// The done flags beside those named in the header: one per once-only trigger or step.
enum DoneFlag : uint32_t {
    kDoneStartFirst = 0,
    kDoneStartSecond,
    kDoneEarlyLeader,
    kDoneLastRunner,
    kDonePaceTime,
    kDonePaceComment,
    kDoneProfile,
    kDoneLeaderCallFirst,
    kDoneLeaderCall,
    kDoneSkip55,
    kDonePassFinished,
    kDoneFollowedState,
    kDoneFieldSpread,
    kDoneLapCall,
    kDoneLast620,
    kDoneLast120,
    kDoneStraight,
    kDoneFocusStraight,
    kDoneFinal200Started,
    kDoneTurnCall,
    kDoneFocusTurn,
    kDoneStrongestRun,
    kDoneTurnLeader,
    kDoneFinishCall,
    kDoneMarginCall,
    kDoneWinnerCall,
    kDoneFocusResult,
    kDonePhotoFinish,
    kDoneFirstSideBySide,  // the first forms of the run-down's four kinds
    kDoneFirstClose,
    kDoneFirstFewLengths,
    kDoneFirstFar,
    kDoneLeaderChangeArmed,
    kDoneStart = 85,
};
// The flags numbered in sequence must stay below kDoneFinishCalls, or a new one would share its
// bit with a flag that FinishCalls sets. Event codes such as kWinnersLap and the parade codes are
// used as flag numbers as well.
static_assert(kDoneLeaderChangeArmed < kDoneFinishCalls);

// The first phrase of each pace class. PaceCalls adds 0 to 3 for the commentator, which is why the
// bases lie four apart: class 2 with commentator 1 gives 339 + 1 = 340.
constexpr uint32_t kPacePhrases[9] = {331, 335, 339, 343, 363, 359, 355, 351, 347};
// The gap limits further down are mostly multiples of this: 56, 84, 112 and 140 are two, three,
// four and five lengths.
constexpr int32_t kLength = 28;  // dm
constexpr uint8_t kAfterPause = 16;

// Capped because the result bounds loops that fill local arrays of kMaxRunners entries.
uint32_t Runners() { return MinUInt(RunnerField::data.RunnerCount, kMaxRunners); }
const RaceConditions& Cond() { return RaceDescriptor::conditions; }
bool IsHall() { return Cond().Mode == kRaceModeHall; }
uint32_t Horse(const RunnerField* field, uint32_t runner) { return field ? field->GetHorseId(runner) : kRunnerHorseNone; }
// Whole lengths of a distance in decimetres, rounded.
uint32_t Lengths(int32_t dm) { return uint32_t(MaxInt(dm, 0) + kLength / 2) / kLength; }

}  // namespace

// ---- Shared queries -------------------------------------------------------------------------

uint32_t CountPastWinsOfRace(uint32_t horse, uint16_t raceCode, int stopAtMiss)
{
    // Looks back up to five years, but not to years in which the horse would have been under 4: at
    // age 6 only y = 1 and y = 2 are asked. With stopAtMiss the result is the unbroken run of wins
    // ending last year, without it the number of wins in the whole span.
    uint32_t n = 0;
    const uint32_t age = GetRaceHorseAge(horse);
    for (uint32_t y = 1; y <= 5 && age >= y + 4; ++y) {
        if (IsRaceWinner(horse, raceCode, y)) ++n;
        else if (stopAtMiss) break;
    }
    return n;
}

uint32_t GetSeriesTitleRace(uint32_t horse, uint32_t raceId)
{
    // The first series that matches decides. The number returned is a race index, which
    // ProfileSequence hands to GetRaceName; 0xFFFF means that no title is at stake.
    if (IsTripleCrownAtStake(horse, raceId)) return 1307;
    if (IsFilliesTripleCrownAtStake(horse, raceId)) return 1308;
    if (IsEuropeanTripleCrownAtStake(horse, raceId)) return 1310;
    if (IsUsTripleCrownAtStake(horse, raceId)) return 1309;
    return 0xFFFF;
}

void RaceCommentary::Init(RaceScene& scene, const RaceOutcome& result, const RaceOdds& odds, uint32_t commentatorIndex)
{
    // Scene, result and odds are kept as pointers and read at later events, so they must outlive
    // their use here. Descriptor and Field are taken from the scene at this moment; a later change
    // of the scene's pointers is not noticed.
    Scene = &scene;
    Result = &result;
    Odds = &odds;
    Descriptor = scene.Descriptor;
    Field = scene.Field;
    CommentatorIndex = commentatorIndex;
    MentionedRunners = 0;
    for (uint32_t& w : DoneFlags) w = 0;
    RunnerB = RunnerC = kCommentaryNone;
    FeaturedRaceIndex = GetFeatureRaceIndex(Cond().RaceIndex);
    Window.Owner = this;
    Window.Init(Descriptor, Field, 206, 442, 288, 120, commentatorIndex);
}

void RaceCommentary::ReleaseWindow() { Window.Release(); }

uint32_t RaceCommentary::GetFocusRunner() const
{
    // The player's runner outside game mode and at meetings that are not central, otherwise the
    // runner predicted to win. The player's runner may lie outside the field, so callers compare
    // the result with the runner count before they index with it.
    if (Cond().Mode != kRaceModeGame || (Descriptor && Descriptor->IsNotCentral())) return RunnerField::data.PlayerRunner;
    return RunnerField::data.PredictedOrder[0];
}

uint32_t RaceCommentary::GetSecondFavourite() const
{
    // With kCommentaryNone the profile passes over its step about the second favourite.
    if (!Descriptor || Descriptor->IsNotCentral() || Runners() < 2) return kCommentaryNone;
    return RunnerField::data.PredictedOrder[1];
}

// Returns 1 when the caller may speak of the runner now, and 0 when the view has just been told to
// follow it; the caller then gives up this check and tries again at a later one. A view already
// following a runner further back is left alone, so it isn't pulled forward again during a
// run-down.
int RaceCommentary::EnsureRunnerShown(uint32_t runner)
{
    RaceScene& s = *Scene;
    if (runner >= Runners()) return 1;
    if (IsRunnerOnScreen(runner)) return 1;
    const uint32_t f = s.FollowedRunner;
    if (f < Runners() && s.RunRank[f] > s.RunRank[runner]) return 1;
    s.FollowedRunner = uint8_t(runner);
    return 0;
}

// Cuts short whatever is being told, to make room for a larger call. Marking both the leader call
// and the pass as done keeps LeaderCall and Rundown quiet until LeaderChange, armed again by a
// caller, reopens the pass. Running it twice does no harm, which matters because callers repeat it
// when their phrase is refused.
void RaceCommentary::EndSequences()
{
    Scene->FollowedRunner = kNoRunner;
    Scene->SceneFlags.Clear(kFollowChosen);
    for (uint32_t f : {kDoneProfile, kDoneLeaderCallFirst, kDoneLeaderCall, kDonePassFinished}) SetDone(f);
    LeaderChangeStep = 0;
    ClearDone(kDoneLeaderChangeArmed);
    LastSubject = kCommentaryNone;
}

void RaceCommentary::SnapshotOrder()
{
    for (uint32_t i = 0; i < 18; ++i) OrderSnapshot[i] = Scene->RunOrder[i];
}

// A result of 1 tells the caller to mark its trigger done, 0 to try again later. A phrase that
// names a missing runner gives 1 without text, since otherwise its trigger would be tried for
// ever. The runner and number arguments must be set before the call; LastPhrase and SaidCount
// change only when text was taken.
int RaceCommentary::Say(uint32_t phraseId, int clearFirst, uint8_t delay, uint32_t speaker)
{
    if (!Window.IsIdle()) return 0;
    if (Window.NamesMissingRunner(phraseId)) return 1;
    if (!Window.SayPhrase(speaker, phraseId, clearFirst, delay)) return 0;
    LastPhrase = phraseId;
    ++SaidCount;
    return 1;
}

void RaceCommentary::SayPause(uint8_t ticks)
{
    // A pause after the text: the control byte's own tick and its wait.
    if (ticks > 1 && Window.Length < kPhraseTextBytes) {
        // Goes on the end of the text that Say has just placed in the window. With one byte left
        // below the limit, the terminator lands at index kPhraseTextBytes.
        Window.Text[Window.Length++] = char(kCtrlPause15);
        Window.Text[Window.Length] = 0;
    }
}

// ---- Events ---------------------------------------------------------------------------------

namespace {
void (*g_eventProbe)(const char* name, int64_t argument) = nullptr;
}  // namespace

void SetCommentaryEventProbe(void (*probe)(const char* name, int64_t argument)) { g_eventProbe = probe; }

void RaceCommentary::OnRaceEvent(uint32_t code)
{
    if (g_eventProbe && code < kEventPeriodic) g_eventProbe("RaceCommentary::OnRaceEvent", code);
    // An event that arrives while the window is busy is dropped, not queued: it has to be sent
    // again to be spoken.
    if (!Window.IsIdle()) return;
    if (code >= kEventPeriodic) PeriodicCheck();
    else if (code >= kParadeOpening && code < kParadeRunnerEnd + 18) OnParadeEvent(code);
    else OnGateEvent(code);
}

void RaceCommentary::OnGateEvent(uint32_t code)
{
    RaceScene& s = *Scene;
    const RaceConditions& c = Cond();
    switch (code) {
    case kEventOpening: {
        if (IsDone(kDoneOpening)) return;
        // Phrase 0 is a real phrase here, said in the hall mode, whereas in most later calls 0
        // stands for nothing to say.
        uint32_t phrase = 25;
        if (c.Mode != kRaceModeGame) {
            RunnerA = GetFocusRunner();
            phrase = c.Mode == kRaceModeHall ? 0 : 1;
        } else if (Descriptor->IsNotCentral()) {
            RunnerA = RunnerField::data.PlayerRunner;
            phrase = Descriptor->IsOverseas() ? 23 : 24;
        }
        if (Say(phrase, 1)) SetDone(kDoneOpening);
        return;
    }
    case kEventGateIn:
        if (IsDone(kDoneGateIn)) return;
        FollowedRunner = kCommentaryNone;
        // While the last runner's distance is still negative the event does nothing lasting, and a
        // later one tests again. The all-in call depends on the flag set here.
        if (s.LastRunnerDistance() >= 0) {
            // The runner that balked last at the gate is the subject of the all-in call.
            FollowedRunner = BalkedRunner;
            SetDone(kDoneGateIn);
        }
        return;
    case kEventAllInGate:
        if (!IsDone(kDoneGateIn) || IsDone(kDoneAllInGate)) return;
        // Without a runner that balked there is nothing to say, and the call is marked done in
        // silence.
        if (FollowedRunner < Runners()) {
            RunnerA = FollowedRunner;
            if (!Say(27)) return;
        }
        SetDone(kDoneAllInGate);
        return;
    case kEventStart:
        if (IsDone(kDoneStart)) return;
        if (Say(28, 1)) SetDone(kDoneStart);
        return;
    case kEventPhotoFinish:
        if (IsDone(kDonePhotoFinish)) return;
        if (Say(330, 1)) SetDone(kDonePhotoFinish);
        return;
    case kWinnersLap:
        // The event code doubles as the number of its done flag.
        if (IsDone(kWinnersLap)) return;
        RunnerA = Result->OutcomeOrder[0];
        if (Say(367, 1)) SetDone(kWinnersLap);
        return;
    default: return;
    }
}

void RaceCommentary::PeriodicCheck()
{
    const RaceScene& s = *Scene;
    // Clock is measured against the race length in decimetres. For a length of 16000 the closing
    // calls begin at 9800, and from 15800 only the finish calls run. In between, the calls of the
    // phase follow the closing calls in the same check; each Say asks the window again, so they
    // speak only if it is still idle.
    const int32_t d = s.Clock, r = s.Engine.RaceLength;
    if (d >= r - 200) {
        FinishCalls();
        return;
    }
    if (d >= r - 6200) ClosingCalls();
    if (s.Phase == kPhaseRunning) RunningCalls();
    else if (s.Phase == kPhaseBend || s.Phase == kPhaseStraight) TurnCalls();
}

// ---- The start and the running phase ---------------------------------------------------------

void RaceCommentary::RunningCalls()
{
    const RaceScene& s = *Scene;
    const int32_t d = s.Clock;
    // The calls are asked in order of priority. True means that a call has used this check or is
    // waiting for the window, and keeps the later ones from cutting in. Start calls not made by
    // 400 and early calls not made by 4000 are dropped, because they are no longer asked for.
    if (PaceCalls() || ProfileSequence()) return;
    if (d < 100) return;
    if (d < 400) {
        if (StartCalls()) return;
    } else if (d < 4000) {
        if (EarlyCalls()) return;
    }
    if (LeaderCall() || LeaderChange() || Rundown() || FollowedState() || FieldSpread()) return;
    LapCall();
}

bool RaceCommentary::StartCalls()
{
    const RaceEngine& e = Scene->Engine;
    const uint32_t n = Runners();
    uint8_t good[kMaxRunners], bad[kMaxRunners];
    uint32_t goods = 0, bads = 0;
    for (uint32_t i = 0; i < n; ++i) {
        // A runner is listed only when the race and the runner both carry the flag.
        if ((e.RaceEvents & kRaceGoodStart) && (e.RunnerEvents[i] & kEventGoodStart)) good[goods++] = uint8_t(i);
        if ((e.RaceEvents & kRaceSlowStart) && (e.RunnerEvents[i] & kEventSlowStart)) bad[bads++] = uint8_t(i);
    }
    if (!IsDone(kDoneStartFirst)) {
        MentionedRunners = 0;
        uint32_t phrase;
        // A good starter is preferred to a slow one, and 39 to 41 name nobody. The draw is
        // repeated if the phrase is refused, so a runner is marked as mentioned only after Say has
        // accepted it.
        if (goods) {
            RunnerA = good[RandomBelow(uint16_t(goods))];
            phrase = 29 + RandomBelow(3);
        } else if (bads) {
            RunnerA = bad[RandomBelow(uint16_t(bads))];
            phrase = 34 + RandomBelow(3);
        } else {
            RunnerA = kCommentaryNone;
            phrase = 39 + RandomBelow(3);
        }
        if (!Say(phrase)) return true;
        if (RunnerA < n) MentionedRunners |= 1u << RunnerA;
        SetDone(kDoneStartFirst);
        return true;
    }
    if (IsDone(kDoneStartSecond)) return false;
    // Draws until it meets a runner not yet mentioned. It would never return if all of them had
    // been, so anyUnmentioned has to be asked first.
    auto unmentioned = [&](const uint8_t* list, uint32_t count) {
        for (;;) {
            const uint32_t r = list[RandomBelow(uint16_t(count))];
            if (!(MentionedRunners >> r & 1)) return r;
        }
    };
    auto anyUnmentioned = [&](const uint8_t* list, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            if (!(MentionedRunners >> list[i] & 1)) return true;
        return false;
    };
    // The second start call adds to the first. Of three good starters, 32 names another one; with
    // one good and one slow starter, 34 names the slow one; with a single slow starter and no good
    // one it is 38. 42 remains when nobody stood out.
    uint32_t phrase = 42;
    if (goods >= 2 && anyUnmentioned(good, goods)) {
        RunnerA = unmentioned(good, goods);
        phrase = 32;
    } else if (goods >= 1) {
        if (bads) {
            RunnerA = bad[RandomBelow(uint16_t(bads))];
            phrase = 34;
        } else {
            phrase = 33;
        }
    } else if (bads >= 2 && anyUnmentioned(bad, bads)) {
        RunnerA = unmentioned(bad, bads);
        phrase = 37;
    } else if (bads == 1) {
        phrase = 38;
    }
    if (!Say(phrase)) return true;
    SetDone(kDoneStartSecond);
    return true;
}

bool RaceCommentary::EarlyCalls()
{
    const RaceScene& s = *Scene;
    const RaceEngine& e = s.Engine;
    const RaceKeyframe* kf = e.CurFrame;
    if (!IsDone(kDoneEarlyLeader)) {
        // In a field of one the second is the leader itself, so the gap is 0 and nothing is read
        // past the order.
        const uint32_t leader = s.RunOrder[0], second = s.RunOrder[Runners() > 1 ? 1 : 0];
        RunnerB = leader;
        RunnerC = second;
        const int32_t gap = s.Runners[leader].DisplayDistance - s.Runners[second].DisplayDistance;
        const uint32_t gapPhrase = gap < kLength ? 48 : 47;
        uint32_t phrase = gapPhrase;
        // A leader that started well is described by its running style first, then by its present
        // state. Without either, the phrase stays with the gap: 47 from one length up, 48 below.
        if (e.RunnerEvents[leader] & kEventGoodStart) {
            const uint32_t state = kf ? kf->States[leader] : 0;
            if (RunnerField::data.RunningStyles[leader] == kFrontRunner) phrase = 43;
            else if (state == kStateRestrain) phrase = 44;
            else if (state == kStateHold) phrase = 45;
        } else if (e.RaceEvents & kRaceGoodStart) {
            phrase = 46;
        }
        if (Say(phrase)) SetDone(kDoneEarlyLeader);
        return true;
    }
    if (IsDone(kDoneLastRunner)) return false;
    const uint32_t last = s.RunOrder[s.LastPlace];
    RunnerA = last;
    // A last runner with neither a slow start nor a closer's style gets no phrase, but the flag is
    // still set, because LeaderCall waits for it until the clock reaches 4000.
    uint32_t phrase = 0;
    if (e.RunnerEvents[last] & kEventSlowStart) phrase = 49 + RandomBelow(2);
    else if (RunnerField::data.RunningStyles[last] == kDeepCloser) phrase = 51 + RandomBelow(2);
    if (phrase && !Say(phrase)) return true;
    SetDone(kDoneLastRunner);
    return true;
}

bool RaceCommentary::PaceCalls()
{
    const RaceScene& s = *Scene;
    const RaceConditions& c = Cond();
    // Below 1600 m there is no pace call, and so no profile either, as ProfileSequence waits for
    // kDonePaceComment.
    if (c.Distance < 1600) return false;
    if (!IsDone(kDonePaceTime)) {
        // Due from clock 6000 for 1600 m to 1999 m and from 8000 for longer races. It interrupts a
        // run-down in progress through EndSequences, again at each check until the phrase is
        // taken.
        if (s.Clock < (c.Distance < 2000 ? 6000 : 8000)) return false;
        EndSequences();
        TimeArg1 = s.Engine.CheckpointTime;
        TimeArg2 = TimeArg1 + 10;
        if (!Say(c.Distance < 2000 ? 155 : 156)) return true;
        SayPause(kAfterPause);
        SetDone(kDonePaceTime);
        return true;
    }
    if (IsDone(kDonePaceComment)) return false;
    const uint32_t pace = s.Engine.PaceClass;
    if (pace < 9) {
        const uint32_t speaker = CommentatorIndex < kNoCommentator ? 1 : 0;
        if (!Say(kPacePhrases[pace] + MinUInt(CommentatorIndex, 3), 0, 0, speaker)) return true;
        SayPause(kAfterPause);
    }
    // Set also for a pace class of 9 or more, which has no phrase. EndSequences closed the profile
    // when the time was called, so it has to be opened again here before ProfileSequence can run.
    SetDone(kDonePaceComment);
    // The profile starts afresh after the pace.
    ClearDone(kDoneProfile);
    ProfileStep = 0;
    return true;
}

bool RaceCommentary::ProfileSequence()
{
    if (!IsDone(kDonePaceComment) || IsDone(kDoneProfile)) return false;
    const RaceScene& s = *Scene;
    RunnerField* field = Field;
    const uint32_t n = Runners(), f = GetFocusRunner();
    // Moves the profile on by one step. Phrase 0 passes over a step without text; a refused phrase
    // leaves the step as it was, so its arguments are worked out afresh at the next check. The
    // last step hands over to LeaderChange, which names the leader and starts a new run-down.
    auto next = [&](uint32_t phrase, bool last = false) {
        if (phrase && !Say(phrase)) return;
        ++ProfileStep;
        if (last) {
            SetDone(kDoneProfile);
            LeaderChangeStep = 1;
            SetDone(kDoneLeaderChangeArmed);
            ClearDone(kDoneSkip55);
        }
    };
    if (IsHall()) {
        if (Cond().Distance < 2000) {
            SetDone(kDoneProfile);
            return false;
        }
        switch (ProfileStep) {
        case 0: next(369); break;
        case 1: {
            // Drawn from the first two thirds of the predicted order: with 12 runners, one of the
            // first eight. The pick is kept in RaceHallPick because the last step comes back to
            // it.
            const uint32_t x = RunnerField::data.PredictedOrder[RandomBelow(uint16_t(MaxUInt(2 * n / 3, 1)))];
            RaceHallPick = FollowedRunner = RunnerA = x;
            const uint32_t speaker = CommentatorIndex < kNoCommentator ? 1 : 0;
            // Without a guest the announcer's 373 names the pick.
            if (!Say(370 + MinUInt(CommentatorIndex, 3), 0, 0, speaker)) return true;
            ++ProfileStep;
            break;
        }
        case 2: RunnerA = FollowedRunner; next(373); break;
        default: {
            const uint32_t x = RaceHallPick;
            RunnerA = x;
            // Places count from 0, so p is also the number of runners ahead. In the rear half 377
            // counts from the back instead: with 12 runners and p = 9, PlaceArg is 2.
            const uint32_t p = x < n ? s.RunRank[x] : 0;
            uint32_t phrase = 376;
            if (p == 0) phrase = 374;
            else if (p == s.LastPlace) phrase = 375;
            else if (p < n / 2) PlaceArg = p;
            else {
                phrase = 377;
                PlaceArg = n - p - 1;
            }
            if (!Say(phrase)) return true;
            FollowedRunner = kCommentaryNone;
            next(0, true);
        }
        }
        return true;
    }
    switch (ProfileStep) {
    case 0: {
        RunnerA = f;
        // With 16 runners, p = 3 gives 119, p = 10 gives 121, and p = 12 gives 120 with PlaceArg
        // 16 - 12 - 1 = 3, the number of runners behind.
        const uint32_t p = f < n ? s.RunRank[f] : 0;
        PlaceArg = p;
        uint32_t phrase = 121;
        if (p == 0) phrase = 117;
        else if (p == s.LastPlace) phrase = 118;
        else if (p <= 4) phrase = 119;
        else if (p + 5 >= n) {
            phrase = 120;
            PlaceArg = n - p - 1;
        }
        next(phrase);
        break;
    }
    case 1: {
        const uint32_t r = field && f < n ? field->GetLastRaceIndex(f) : 0xFFFF;
        if (r == 0xFFFF) {
            next(0);
            break;
        }
        RunnerA = f;
        RaceArg = r;
        if (field->IsAfterLayoff(f)) {
            next(122);
            break;
        }
        // Finish and popularity both count from 0. From second to fifth place the phrase depends
        // on whether the runner did worse than its popularity: third (2) as favourite (0) gives
        // 125, third as fifth choice (4) gives 124.
        const uint32_t q = field->GetLastRaceFinish(f), rank = field->GetLastRacePopularity(f);
        PlaceArg = q;
        CountArg = rank + 1;
        next(q == 0 ? 123 : q > 4 ? 126 : 124 + (q > rank ? 1 : 0));
        break;
    }
    case 2: {
        const uint32_t t = f < n ? GetSeriesTitleRace(Horse(field, f), Cond().RaceIndex) : 0xFFFF;
        RunnerA = f;
        if (t != 0xFFFF && f < n) {
            // Phrase 127 is a format that takes the name of the title, so it can't go through Say.
            // The idle test and the updates of LastPhrase, SaidCount and the step are therefore
            // made here.
            if (!Window.IsIdle()) return true;
            char format[kPhraseTextBytes + 1];
            StrCopy(format, Window.ExpandPhrase(127));
            char text[kPhraseTextBytes + 1];
            FormatToBuffer(text, format, GetRaceName(t));
            if (!Window.SayText(0, text, 0, 0)) return true;
            LastPhrase = 127;
            ++SaidCount;
            ++ProfileStep;
        } else {
            next(Descriptor->IsOverseas() && Descriptor->IsTopGrade() ? 128 : 0);
        }
        break;
    }
    case 3: {
        const uint32_t sf = GetSecondFavourite();
        const uint32_t r = field && sf < n ? field->GetLastRaceIndex(sf) : 0xFFFF;
        if (r == 0xFFFF) {
            next(0);
            break;
        }
        RunnerA = sf;
        RaceArg = r;
        if (field->IsAfterLayoff(sf)) {
            next(f < n && field->IsAfterLayoff(f) ? 129 : 130);
            break;
        }
        const uint32_t q = field->GetLastRaceFinish(sf), rank = field->GetLastRacePopularity(sf);
        PlaceArg = q;
        CountArg = rank + 1;
        // If the second favourite last ran in the same race as the focus runner, the two are
        // compared: 137 when it won, 136 when it finished ahead of the focus runner, 135 when
        // behind. Otherwise its own result is told, by the same pattern as for the focus runner in
        // step 1.
        if (f < n && field->GetLastRaceIndex(f) == r) next(q == 0 ? 137 : 135 + (q < field->GetLastRaceFinish(f) ? 1 : 0));
        else next(q == 0 ? 131 : q > 4 ? 134 : 132 + (q > rank ? 1 : 0));
        break;
    }
    case 4:
        FollowedRunner = kCommentaryNone;
        if (RunnerField::data.PlayerRunner < n) RunnerA = RunnerField::data.PlayerRunner;
        next(0);
        break;
    default: {
        uint32_t phrase = 0;
        if (FollowedRunner < n) {
            RunnerA = FollowedRunner;
            const uint32_t v = field ? field->GetLastRacePopularity(FollowedRunner) : 0;
            phrase = (v == 0 || Descriptor->IsNotCentral()) ? 152 : 153 + (v > 4 ? 1 : 0);
        }
        next(phrase, true);
    }
    }
    return true;
}

bool RaceCommentary::LeaderCall()
{
    if (IsDone(kDoneLeaderCall)) return false;
    // Leaves the early calls their turn, but no longer than clock 4000.
    if (!IsDone(kDoneLastRunner) && Scene->Clock < 4000) return false;
    if (!IsDone(kDoneLeaderCallFirst)) {
        // Made in two parts: this phrase leads in, and a later check names whoever is leading by
        // then.
        if (Say(Cond().Distance < 2000 ? 53 : 54, 1, 15)) SetDone(kDoneLeaderCallFirst);
        return true;
    }
    RaceScene& s = *Scene;
    const uint32_t l = s.RunOrder[0], f = GetFocusRunner();
    RunnerB = l;
    uint32_t phrase = 59 + RandomBelow(2);
    // 4 stands for no known position and keeps the general phrase, 59 or 60.
    const uint32_t g = Field && l < Runners() ? Field->GetLastRacePosition(l) : 4;
    if (Cond().Mode == kRaceModeGame && l == f && g != 4) phrase = 57 + (g == 0 ? 1 : 0);
    if (!Say(phrase)) return true;
    // Only after the leader has been named does the run-down begin: Step goes to the front, the
    // leader is the one runner mentioned, and clearing kDonePassFinished lets Rundown start.
    SnapshotOrder();
    MentionedRunners = 0;
    Step = 0;
    EnsureRunnerShown(l);
    s.SceneFlags.Set(kFollowChosen);
    LastLeader = l;
    MentionedRunners |= 1u << l;
    LastSubject = l;
    SetDone(kDoneLeaderCall);
    ClearDone(kDonePassFinished);
    return true;
}

bool RaceCommentary::LeaderChange()
{
    if (!IsDone(kDoneLeaderChangeArmed) || LeaderChangeStep == 0) return false;
    RaceScene& s = *Scene;
    const uint32_t l = s.RunOrder[0], f = GetFocusRunner();
    const RaceKeyframe* kf = s.Engine.CurFrame;
    // Steps 1 and 2 hold the check until their phrase is taken. Steps 3 and 4 wait for a condition
    // and return false while it does not hold, so that the run-down can go on in the meantime.
    switch (LeaderChangeStep) {
    case 1:
        if (!IsDone(kDoneSkip55) && !Say(55, 1, 15)) return true;
        LeaderChangeStep = 2;
        return true;
    case 2:
        SnapshotOrder();
        RunnerA = RunnerB = l;
        // 61 and 62 are for a leader that is still the same, 63 and 64 for a new one; the lower
        // number of each pair is for the focus runner.
        if (!Say(l == LastLeader ? (l == f ? 61 : 62) : (l == f ? 63 : 64))) return true;
        MentionedRunners = 1u << l;
        Step = 0;
        EnsureRunnerShown(l);
        s.SceneFlags.Set(kFollowChosen);
        LastLeader = LastSubject = l;
        LeaderChangeStep = 3;
        ClearDone(kDonePassFinished);
        ClearDone(kDoneFollowedState);
        return true;
    case 3:
        // If the lead has changed hands since step 2 this comment no longer fits, and the step
        // just waits.
        if (l != LastLeader || !kf || kf->States[l] != kStatePullingHard) return false;
        RunnerA = l;
        if (Say(65)) LeaderChangeStep = 4;
        return true;
    default: {
        const uint32_t second = s.RunOrder[Runners() > 1 ? 1 : 0];
        const int32_t g = s.Runners[l].DisplayDistance - s.Runners[second].DisplayDistance;
        if (l != LastLeader || g < kLength) return false;
        RunnerA = l;
        // One phrase for each whole length: a lead of 100 dm gives 66 + 72 / 28 = 68, and from 140
        // dm it stays at 70.
        if (!Say(66 + MinUInt(uint32_t(g - kLength) / kLength, 4))) return true;
        // The leader change is over, and the pass is opened again from the front. MentionedRunners
        // is kept, so the runners already named are passed over.
        LeaderChangeStep = 0;
        ClearDone(kDoneLeaderChangeArmed);
        ClearDone(kDonePassFinished);
        ClearDone(kDoneFollowedState);
        Step = 0;
        return true;
    }
    }
}

// Goes down the running order one place at a time. Step is the place reached, FollowedRunner the
// runner named last, to which the next one is linked by the gap between them. The order may change
// between checks, so ranks are read anew each time and the link is dropped when it no longer fits.
// A false result without text leaves the check to the calls that follow in RunningCalls.
bool RaceCommentary::Rundown()
{
    if (!IsDone(kDoneLeaderCall) || IsDone(kDonePassFinished)) return false;
    // A leader change under way names its leader before the pass goes on.
    if (IsDone(kDoneLeaderChangeArmed) && (LeaderChangeStep == 1 || LeaderChangeStep == 2)) return false;
    RaceScene& s = *Scene;
    const uint32_t n = Runners(), f = GetFocusRunner();
    // The limit keeps kCommentaryNone and other large values out of the shift.
    auto mentioned = [&](uint32_t r) { return r < 32 && (MentionedRunners >> r & 1); };
    auto mark = [&](uint32_t r) {
        if (r < n) MentionedRunners |= 1u << r;
        FollowedRunner = LastSubject = r;
    };
    // The whole field has been passed: the view is released and a closing phrase is said. An armed
    // leader change goes back to step 1, so that the leader is named again and another pass
    // follows; the first forms of the gap phrases become usable again.
    if (Step >= n) {
        s.FollowedRunner = kNoRunner;
        s.SceneFlags.Clear(kFollowChosen);
        FollowedRunner = LastSubject = kCommentaryNone;
        const RaceConditions& c = Cond();
        const uint32_t phrase = c.Distance < 2000 ? 112 : c.Going >= 2 ? 111 : c.TrackSurface ? 113 : 110;
        if (!Say(phrase)) return true;
        SetDone(kDonePassFinished);
        ClearDone(kDoneSkip55);
        if (IsDone(kDoneLeaderChangeArmed)) LeaderChangeStep = 1;
        for (uint32_t k = kDoneFirstSideBySide; k <= kDoneFirstFar; ++k) ClearDone(k);
        return true;
    }
    const uint32_t x = s.RunOrder[Step], p = Step;
    RunnerA = x;
    if (!mentioned(x) && EnsureRunnerShown(x)) {
        uint32_t phrase = 0;
        // The focus runner and the last runner get phrases of their own instead of a gap: 74 for
        // the focus runner in last place, 76 in the front half, 75 elsewhere, and 77 or 78 for
        // another runner in last place.
        if (x == f) phrase = p == s.LastPlace ? 74 : 75 + (p < n / 2 ? 1 : 0);
        else if (p == s.LastPlace) phrase = 77 + RandomBelow(2);
        if (phrase) {
            if (Say(phrase)) mark(x);
            return true;
        }
    }
    const uint32_t y = FollowedRunner;
    if (y < n) {
        if (x == y) {
            // The runner named last is itself at this place. Runners not yet mentioned may have
            // got ahead of it since, and the pass would miss them, so they are gathered here. At
            // most two are named, but all are marked as mentioned: three of them give 105 with the
            // first two.
            uint8_t ahead[kMaxRunners];
            uint32_t count = 0;
            for (uint32_t q = 0; q < s.RunRank[y] && q < n; ++q)
                if (!mentioned(s.RunOrder[q])) ahead[count++] = s.RunOrder[q];
            if (count) {
                RunnerB = ahead[0];
                RunnerC = count > 1 ? ahead[1] : kCommentaryNone;
                if (!Say(count == 1 ? 103 : count == 2 ? 104 : 105)) return true;
                for (uint32_t i = 0; i < count; ++i) MentionedRunners |= 1u << ahead[i];
                Step = s.RunRank[y];
                SnapshotOrder();
                return true;
            }
            // If that runner has moved to another place, the link is cut and the next runner is
            // introduced without a gap.
            if (s.RunRank[y] != Step) FollowedRunner = kCommentaryNone;
            ++Step;
            SnapshotOrder();
            return false;
        }
        // A gap can be told only to a runner not yet mentioned that is still behind the one named
        // last. Otherwise the link is dropped, and the next check starts without it.
        if (mentioned(x) || s.RunRank[x] != Step || s.RunRank[y] >= s.RunRank[x]) {
            FollowedRunner = kCommentaryNone;
            return false;
        }
        if (!EnsureRunnerShown(x)) return true;
        // The gap in decimetres chooses the kind and the place p varies the wording: 40 dm at p =
        // 5 gives 92 + 5 % 3 = 94. Up to 27 dm the lanes count too, so that runners close in
        // distance but apart in width get 88 to 91.
        const int32_t h = s.Runners[y].DisplayDistance - s.Runners[x].DisplayDistance;
        const int32_t ly = s.Runners[y].Lane / 10, lx = s.Runners[x].Lane / 10;
        const int32_t l = lx > ly ? lx - ly : ly - lx;
        uint32_t phrase;
        uint32_t kind = kDoneFirstSideBySide;
        if (h <= 8 && l <= 2) phrase = IsDone(kind) ? 82 + p % 2 : 79 + p % 3;
        else if (h <= 27) {
            kind = kDoneFirstClose;
            if (l >= 2) phrase = ly < lx ? 88 + p % 2 : 90 + p % 2;
            else phrase = IsDone(kind) ? 86 + p % 2 : 84 + p % 2;
        } else if (h <= 55) {
            // Kind 0 means that there is no first form to mark. It is also the number of
            // kDoneStartFirst, hence the test before SetDone below.
            kind = 0;
            phrase = 92 + p % 3;
        } else if (h <= 111) {
            kind = kDoneFirstFewLengths;
            phrase = IsDone(kind) ? 99 + p % 2 : 97 + p % 2;
        } else {
            kind = kDoneFirstFar;
            phrase = IsDone(kind) ? 102 : 101;
        }
        if (!Say(phrase)) return true;
        if (kind) SetDone(kind);
        // The two close kinds start afresh whenever another is said.
        if (kind != kDoneFirstSideBySide && kind != kDoneFirstClose) {
            ClearDone(kDoneFirstSideBySide);
            ClearDone(kDoneFirstClose);
        }
        mark(x);
        return true;
    }
    if (mentioned(x)) {
        ++Step;
        SnapshotOrder();
        return false;
    }
    if (!EnsureRunnerShown(x)) return true;
    // Draws again until the variant differs from the last one used, so the same introduction isn't
    // heard twice running. The variant is remembered only once the phrase has been accepted.
    uint32_t g;
    do g = RandomBelow(3);
    while (g == LastRundownVariant);
    if (!Say(71 + g)) return true;
    LastRundownVariant = g;
    mark(x);
    return true;
}

bool RaceCommentary::FollowedState()
{
    // Speaks only while a pass is open and the runner named last is still in the field.
    // LeaderChange clears the flag, so the remark can come again in a later pass.
    if (IsDone(kDoneFollowedState) || IsDone(kDonePassFinished) || FollowedRunner >= Runners()) return false;
    const RaceKeyframe* kf = Scene->Engine.CurFrame;
    const uint32_t state = kf ? kf->States[FollowedRunner] : 0;
    if (state != kStatePullingHard && state != kStateDroppingBack) return false;
    RunnerA = FollowedRunner;
    if (Say(state == kStatePullingHard ? 108 : 109)) SetDone(kDoneFollowedState);
    return true;
}

bool RaceCommentary::FieldSpread()
{
    if (!IsDone(kDonePassFinished) || IsDone(kDoneFieldSpread)) return false;
    const RaceScene& s = *Scene;
    const int32_t n = int32_t(Runners());
    const int32_t l = int32_t(Lengths(s.LeaderDistance() - s.LastRunnerDistance())) + 1;
    // The spread in lengths is held against half the field, with some tolerance. For 16 runners
    // half is 9 and t is 2: a spread of 12 gives l = 13 and phrase 114, l = 9 gives 116, and l = 6
    // gives 115.
    const int32_t half = n / 2 + 1, t = n / 10 + 1;
    LengthsArg1 = uint32_t(l);
    LengthsArg2 = uint32_t(l + 1);
    if (!Say(l - half > t ? 114 : half - l > t ? 115 : 116)) return true;
    SetDone(kDoneFieldSpread);
    // Arms the leader change, which names the leader and opens a new pass.
    LeaderChangeStep = 1;
    SetDone(kDoneLeaderChangeArmed);
    return true;
}

bool RaceCommentary::LapCall()
{
    const RaceScene& s = *Scene;
    const RaceConditions& c = Cond();
    // Only on track 0 and from 3000 m up, once 12000 dm or less remain: for a length of 32000,
    // from clock 20000.
    if (IsDone(kDoneLapCall) || c.Track != 0 || c.Distance < 3000 || s.Clock < s.Engine.RaceLength - 12000) return false;
    EndSequences();
    if (!Say(157)) return true;
    SetDone(kDoneLapCall);
    LeaderChangeStep = 1;
    SetDone(kDoneLeaderChangeArmed);
    return true;
}

// ---- The closing calls ----------------------------------------------------------------------

void RaceCommentary::ClosingCalls()
{
    const RaceScene& s = *Scene;
    const int32_t d = s.Clock, r = s.Engine.RaceLength;
    // This call comes before everything else in the closing part. It also marks the profile as
    // done, so that a long one doesn't go on into the finish.
    if (!IsDone(kDoneLast620)) {
        EndSequences();
        if (!Say(159)) return;
        SetDone(kDoneLast620);
        SetDone(kDoneProfile);
        LeaderChangeStep = 1;
        SetDone(kDoneLeaderChangeArmed);
        return;
    }
    // The nearer stretch takes precedence. Final120 and Final200 return true whenever they handle
    // a step, silent or not, so StraightCalls is no longer reached in the last 2000 dm.
    if (d >= r - 1200) {
        if (!IsDone(kDoneLast120)) {
            if (Say(233)) SetDone(kDoneLast120);
            return;
        }
        if (Final120()) return;
    }
    if (d >= r - 2000 && Final200()) return;
    if (d >= r - 4000) StraightCalls();
}

bool RaceCommentary::StraightCalls()
{
    const RaceScene& s = *Scene;
    const RaceConditions& c = Cond();
    const int32_t left = s.Engine.RaceLength - s.Clock;
    if (!IsDone(kDoneStraight)) {
        // On a short straight after a final bend the call waits until the runners are nearer: with
        // 300 m it comes at 3200 dm to go as phrase 173, with 250 m at 2800 dm as phrase 172.
        int32_t threshold = 4000;
        uint32_t phrase = 171;
        if ((c.CourseFlags & kCourseFinalBend) && c.StraightLength < 400) {
            threshold = c.StraightLength < 280 ? 2800 : 3200;
            phrase = c.StraightLength < 280 ? 172 : 173;
        }
        if (left > threshold) return false;
        if (!Say(phrase)) return true;
        SetDone(kDoneStraight);
        // The calls about the turn are out of date once the straight has been called, so those
        // still open are closed.
        for (uint32_t f : {kDoneTurnCall, kDoneFocusTurn, kDoneStrongestRun, kDoneTurnLeader}) SetDone(f);
        return true;
    }
    if (!IsDone(kDoneFocusStraight)) {
        const uint32_t f = GetFocusRunner(), n = Runners();
        uint32_t phrase = 0;
        if (!IsHall() && f < n) {
            RunnerA = f;
            const uint32_t p = s.RunRank[f];
            const RaceKeyframe* kf = s.Engine.CurFrame;
            if (p == 0) phrase = 174;
            else if (p < n / 2 && kf && kf->DistancesBehind[f] < 100) phrase = 175;
        }
        if (phrase && !Say(phrase)) return true;
        SetDone(kDoneFocusStraight);
        // Final400 starts at step 8, and with LastLeader set here its first check does not take
        // the present leader for a new one.
        Step = 8;
        LastLeader = s.RunOrder[0];
        MentionedRunners = 1u << s.RunOrder[0];
        return true;
    }
    return Final400();
}

namespace {

using Closing = RaceCommentary::Closing;

Closing ClosingValues(const RaceScene& s)
{
    Closing v;
    v.l1 = s.RunOrder[0];
    v.l2 = s.RunOrder[RunnerField::data.RunnerCount > 1 ? 1 : 0];
    if (const RaceKeyframe* kf = s.Engine.CurFrame) {
        v.g = kf->DistancesBehind[v.l2];
        // Added to the number of many closing phrases: 1 picks the second of a pair, for a runner
        // in second place whose speed offset is positive.
        v.up = kf->SpeedOffsets[v.l2] > 0 ? 1 : 0;
    }
    return v;
}

}  // namespace

RaceCommentary::Closing RaceCommentary::BeginClosingStep()
{
    const Closing v = ClosingValues(*Scene);
    LengthsArg1 = Lengths(v.g);
    LengthsArg2 = LengthsArg1 + 1;
    RunnerA = v.l1;
    return v;
}

// After each step: the next step, the leader remembered (and, but in the last 120 m, mentioned);
// none moves on without a phrase.
bool RaceCommentary::EndClosingStep(const Closing& v, uint32_t phrase, uint32_t next, bool markLeader)
{
    // A refused phrase returns before Step and LastLeader change, so a change of lead is still
    // noticed at the next check. The gap and the runners are then read afresh.
    if (phrase && !Say(phrase)) return true;
    Step = next;
    LastLeader = v.l1;
    if (markLeader) MentionedRunners |= 1u << v.l1;
    return true;
}

bool RaceCommentary::Final400()
{
    // Final200 sets this flag on its first call, and from then on this stretch is closed.
    if (IsDone(kDoneFinal200Started)) return false;
    const RaceScene& s = *Scene;
    const Closing v = BeginClosingStep();
    const uint32_t f = GetFocusRunner(), n = Runners();
    const RaceKeyframe* kf = s.Engine.CurFrame;
    // The steps run 8, 2, 3, 4, 5, 6, 7 and back to 8. A change of lead breaks in with 176 and
    // goes through steps 0 and 1 before joining the round at 2.
    if (Step > 8) Step = 8;
    uint32_t phrase = 0, next = Step + 1;
    if (v.l1 != LastLeader) {
        phrase = 176;
        next = 0;
    } else {
        switch (Step) {
        // A gap of 90 dm with the second runner gaining gives 177 + 1 = 178; 50 dm gives 179 or
        // 180, and 10 dm gives 181 or 182.
        case 0: phrase = (v.g >= 84 ? 177 : v.g >= 28 ? 179 : 181) + v.up; break;
        case 1: phrase = 183; next = 2; break;
        case 8: phrase = 184; next = 2; break;
        case 2: phrase = v.g >= 140 ? 185 : (v.g >= 84 ? 186 : v.g >= 28 ? 188 : 190) + v.up; break;
        case 3: RunnerA = v.l2; phrase = 192; break;
        case 4:
            RunnerA = v.l2;
            // Within a length the phrase depends on whether the second runner has been mentioned
            // already; from three lengths up the step is silent.
            phrase = v.g < 28 ? ((MentionedRunners >> v.l2 & 1) ? 194 : 193) : v.g < 84 ? 197 : 0;
            break;
        case 5:
            if (v.g >= 84 && RandomBelow(2) == 1) {
                RunnerA = v.l2;
                phrase = 199;
            }
            break;
        case 6:
            if (IsHall() || f >= n) break;
            if (f == v.l1) {
                RunnerA = f;
                phrase = 200 + (v.g < 84 ? 1 : 0);
            } else if (s.RunRank[f] >= 2 && kf) {
                RunnerA = f;
                PlaceArg = s.RunRank[f];
                const int32_t b = kf->DistancesBehind[f];
                phrase = b < 84 ? 202 + v.up : b < 140 ? 204 + v.up : 0;
            }
            break;
        case 7:
            // Names the first runner in running order whose stamina has run out, so the one
            // furthest forward is chosen.
            for (uint32_t i = 0; i < n && kf; ++i)
                if (kf->Staminas[s.RunOrder[i]] <= 0) {
                    RunnerA = s.RunOrder[i];
                    phrase = 206;
                    break;
                }
            break;
        default: break;
        }
    }
    return EndClosingStep(v, phrase, next, true);
}

bool RaceCommentary::Final200()
{
    if (IsDone(kDoneLast120)) return false;
    // Begins at its own opening step whatever step Final400 had reached, and closes Final400 by
    // setting the flag.
    if (!IsDone(kDoneFinal200Started)) {
        SetDone(kDoneFinal200Started);
        Step = 14;
    }
    const RaceScene& s = *Scene;
    const Closing v = BeginClosingStep();
    const uint32_t f = GetFocusRunner(), n = Runners();
    const RaceKeyframe* kf = s.Engine.CurFrame;
    PlaceArg = kCommentaryNone;
    // The round here is 14, 11, 12, 13 and back to 14; a new leader gives 207 and then steps 9 and
    // 10.
    if (Step < 9 || Step > 14) Step = 14;
    uint32_t phrase = 0, next = Step + 1;
    if (v.l1 != LastLeader) {
        phrase = 207;
        next = 9;
    } else {
        switch (Step) {
        case 9: phrase = (v.g >= 84 ? 208 : v.g >= 28 ? 210 : 212) + v.up; break;
        case 10: phrase = 214; break;
        case 14: phrase = 215; next = 11; break;
        case 11: phrase = v.g >= 140 ? 216 : (v.g >= 84 ? 217 : v.g >= 28 ? 219 : 221) + v.up; break;
        case 12: RunnerA = v.l2; phrase = v.g < 28 ? 223 : v.g < 84 ? 225 : 0; break;
        default:
            if (IsHall() || f >= n) break;
            if (f == v.l1) {
                RunnerA = f;
                phrase = 227 + (v.g < 84 ? 1 : 0);
            } else if (s.RunRank[f] >= 2 && kf) {
                RunnerA = f;
                PlaceArg = s.RunRank[f];
                const int32_t b = kf->DistancesBehind[f];
                phrase = b < 56 ? 229 + v.up : b < 112 ? 231 + v.up : 0;
            }
            break;
        }
    }
    return EndClosingStep(v, phrase, next, true);
}

bool RaceCommentary::Final120()
{
    const RaceScene& s = *Scene;
    const Closing v = BeginClosingStep();
    const uint32_t f = GetFocusRunner(), n = Runners();
    const RaceKeyframe* kf = s.Engine.CurFrame;
    // On entry Step still holds a value from the stretch before, which is below 15 and so becomes
    // 20. The round is 20, 17, 18, 19; a new leader gives 234 and then steps 15 and 16.
    if (Step < 15 || Step > 20) Step = 20;
    uint32_t phrase = 0, next = Step + 1;
    if (v.l1 != LastLeader) {
        phrase = 234;
        next = 15;
    } else {
        switch (Step) {
        case 15: phrase = (v.g >= 56 ? 235 : v.g >= 28 ? 237 : 239) + v.up; break;
        case 16: phrase = 241; next = 17; break;
        case 20: phrase = 242; next = 17; break;
        // The limits are tighter than in the last 200 m: four lengths give 243, two give 244 or
        // 245, one gives 246 or 247, and less than one gives 249.
        case 17: phrase = v.g >= 112 ? 243 : v.g >= 56 ? 244 + v.up : v.g >= 28 ? 246 + v.up : 249; break;
        case 18: RunnerA = v.l2; phrase = v.g < 28 ? 250 : 252; break;
        default:
            if (IsHall() || f >= n || !kf) break;
            RunnerA = f;
            // A focus runner in the lead is spoken of only up to two lengths clear. Behind, it
            // gets 256 from three lengths back, 257 if nearer and gaining, and otherwise nothing.
            if (f == v.l1) phrase = v.g > 56 ? 0 : 254 + (kf->SpeedOffsets[f] > 0 ? 1 : 0);
            else if (kf->DistancesBehind[f] >= 84) phrase = 256;
            else if (kf->SpeedOffsets[f] > 0) phrase = 257;
            break;
        }
    }
    return EndClosingStep(v, phrase, next, false);
}

void RaceCommentary::TurnCalls()
{
    const RaceScene& s = *Scene;
    const uint32_t n = Runners(), f = GetFocusRunner();
    const RaceKeyframe* kf = s.Engine.CurFrame;
    const bool bend = (Cond().CourseFlags & kCourseFinalBend) != 0;
    // The runner with the largest gain among the places given (ties to the one further back).
    auto strongest = [&](uint32_t places) {
        // Without a key frame the leader is returned, so callers get a runner in either case.
        uint32_t best = s.RunOrder[0];
        for (uint32_t q = 0; q < places && kf; ++q) {
            const uint32_t r = s.RunOrder[q];
            if (kf->SpeedOffsets[r] >= kf->SpeedOffsets[best]) best = r;
        }
        return best;
    };
    if (!IsDone(kDoneTurnCall)) {
        EndSequences();
        if (Say(bend ? 160 : 161)) SetDone(kDoneTurnCall);
        return;
    }
    if (!IsDone(kDoneFocusTurn)) {
        uint32_t phrase = 0;
        if (!IsHall() && f < n && kf) {
            RunnerA = f;
            // The leader gets 167 and a runner more than five lengths back 168. In between, 169
            // goes to the focus runner if nobody in the whole field gains more, else 170.
            if (s.RunRank[f] == 0) phrase = 167;
            else if (kf->DistancesBehind[f] > 140) phrase = 168;
            else phrase = strongest(n) == f ? 169 : 170;
        }
        if (!phrase || Say(phrase)) SetDone(kDoneFocusTurn);
        return;
    }
    if (!IsDone(kDoneStrongestRun)) {
        // Counts the runners from the front that are within three lengths of the leader, stopping
        // at the first beyond. The strongest run is looked for among these, so a fast runner far
        // back isn't named.
        uint32_t places = 0;
        while (places < n && kf && kf->DistancesBehind[s.RunOrder[places]] <= 84) ++places;
        const uint32_t r = strongest(MaxUInt(places, 1));
        RunnerA = r;
        const uint32_t p = s.RunRank[r];
        if (Say(p == 0 ? 164 : p == 1 ? 165 : 166)) SetDone(kDoneStrongestRun);
        return;
    }
    if (!IsDone(kDoneTurnLeader)) {
        RunnerB = s.RunOrder[0];
        if (Say(bend ? 162 : 163)) SetDone(kDoneTurnLeader);
    }
}

// ---- The finish -----------------------------------------------------------------------------

void RaceCommentary::FinishCalls()
{
    const RaceScene& s = *Scene;
    const RaceEngine& e = s.Engine;
    const RaceOutcome& o = *Result;
    const uint32_t n = Runners();
    if (!IsDone(kDoneFinishCall)) {
        RunnerA = o.OutcomeOrder[0];
        RunnerB = o.OutcomeOrder[n > 1 ? 1 : 0];
        const uint32_t last = e.KeyframeCount ? e.KeyframeCount - 1 : 0;
        const RaceKeyframe& k = e.Keyframes[last];
        // Compared with the last frame to tell whether the winner was already in front or came
        // from behind. A race of fewer than four frames uses its first.
        const RaceKeyframe& early = e.Keyframes[last >= 3 ? last - 3 : 0];
        // A place that the field does not have counts as 1000 dm behind, so a field of three can't
        // give the four-runner phrase 258.
        auto behind = [&](uint32_t place) { return place < n ? k.DistancesBehind[o.OutcomeOrder[place]] : 1000; };
        uint32_t phrase;
        if (behind(3) < 5) phrase = 258;
        else if (behind(2) < 5) phrase = 259;
        else if (behind(1) < 5) {
            phrase = 260;
            if (RandomBelow(2) == 1) {
                // The two names change places half the time, so the order in which 260 names them
                // does not tell the result.
                const uint32_t t = RunnerA;
                RunnerA = RunnerB;
                RunnerB = t;
            }
        } else if (early.DistancesBehind[o.OutcomeOrder[0]] < 21) {
            // The winner was already close to the front three frames earlier, so the margin is
            // told: 57 dm gives 266 + 56 / 28 = 268, while 56 dm still gives 267. The phrases end
            // at 271.
            phrase = 266 + MinUInt(uint32_t(MaxInt(behind(1) - 1, 0)) / kLength, 5);
        } else {
            // The winner came from further back: its lane is held against that of the earlier
            // leader, both in the last frame. With the leader in lane 5, a winner in lane 12 gives
            // 262, in lane 9 263, in lane 1 264 and in lane 6 265.
            const int32_t w = k.Lanes[o.OutcomeOrder[0]], lead = k.Lanes[early.Order[0]];
            if (w == 0) phrase = 261;
            else if (w >= lead + 7) phrase = 262;
            else if (w >= lead + 4) phrase = 263;
            else if (lead >= 4 && w <= lead - 4) phrase = 264;
            else phrase = 265;
        }
        if (Say(phrase)) SetDone(kDoneFinishCall);
        return;
    }
    if (!IsDone(kDoneMarginCall)) {
        // The first margin is tested before the others, so 274 and 275 come only when m1 is 2 or
        // more. From 11 up, with m2 above 1, the call is passed over in silence.
        const uint32_t m1 = o.OutcomeMargins[1], m2 = o.OutcomeMargins[2], m3 = o.OutcomeMargins[3];
        RunnerA = o.OutcomeOrder[0];
        RunnerB = o.OutcomeOrder[n > 1 ? 1 : 0];
        uint32_t phrase = 0;
        if (m1 == 0) phrase = 272;
        else if (m1 == 1) phrase = 273;
        else if (m2 <= 1) phrase = m3 == 0 ? 275 : 274;
        else if (m1 < 11) phrase = 276 + (m2 >= 5 ? 1 : 0);
        if (!phrase || Say(phrase)) SetDone(kDoneMarginCall);
        return;
    }
    if (!IsDone(kDoneWinnerCall)) {
        WinnerCall();
        return;
    }
    if (!IsDone(kDoneFocusResult)) {
        FocusResult();
        return;
    }
    // Reached only at a check after the four calls before it have been dealt with.
    SetDone(kDoneFinishCalls);
}

bool RaceCommentary::WinnerCall()
{
    const RaceOutcome& o = *Result;
    const RaceDescriptor& d = *Descriptor;
    const uint32_t n = Runners(), w = o.OutcomeOrder[0], f = GetFocusRunner();
    const uint32_t h = Horse(Field, w), race = Cond().RaceIndex;
    const uint32_t m1 = o.OutcomeMargins[1];
    const uint32_t jockey = RunnerField::data.JockeyIds[ClampRunnerIndex(w)];
    RunnerA = RunnerB = w;
    const bool domestic = IsDomesticHorseId(h);
    const bool local = IsLocalTrackHorseId(h);
    uint32_t phrase = 0;
    // The first condition that holds decides, so the order is one of importance: a margin of 0 or
    // 1 comes before any title, and titles come before earlier wins, jockey and popularity.
    if (m1 <= 1) phrase = 278;
    else if (Cond().Mode != kRaceModeGame) phrase = 279;
    else if (IsEuropeanTripleCrownAtStake(h, race)) phrase = 280;
    else if (IsEuropeanDoubleAtStake(h, race)) phrase = 281;
    else if (IsUsTripleCrownAtStake(h, race)) phrase = 282;
    else if (IsUsDoubleAtStake(h, race)) phrase = 283;
    else if (d.IsOverseas()) phrase = w == f ? (d.IsTopGrade() ? 284 : 285) : 286;
    else if (d.IsLocalTrack()) phrase = domestic ? 287 : local ? 288 : 0;
    else if (d.IsTopGrade()) {
        const uint16_t code = d.GetRaceCode();
        if (!domestic && !local) phrase = w == f ? 289 + (m1 < 11 ? 1 : 0) : 291;
        else if (local) phrase = 292;
        else if (IsTripleCrownAtStake(h, race)) phrase = 293;
        else if (IsClassicDoubleAtStake(h, race)) phrase = 294;
        else if (IsFilliesSeriesAtStake(h, race)) phrase = 295;
        else if (IsFilliesTripleCrownAtStake(h, race)) phrase = 296;
        else if (IsFilliesDoubleAtStake(h, race)) phrase = 297;
        else if (IsPair1DoubleAtStake(h, race)) phrase = 298;
        else if (IsPair2DoubleAtStake(h, race)) phrase = 299;
        else if (IsPair3DoubleAtStake(h, race)) phrase = 300;
        else if (const uint32_t run = CountPastWinsOfRace(h, code, 1); run >= 1) phrase = run == 3 ? 301 : run == 2 ? 302 : 303;
        else if (CountPastWinsOfRace(h, code, 0) == 1) phrase = 304;
        else if (const uint32_t g = h < 4500 ? GetRaceHorseG1Wins(h) : 0; g >= 1) {
            // The stored count is raised by one for the race just won: g = 2 gives CountArg 3 with
            // phrase 305.
            CountArg = g + 1;
            phrase = g == 1 ? 306 : 305;
        } else if (w == f) phrase = m1 >= 14 ? 307 : m1 < 11 ? 309 : 308;
        else if (HasJockeySkill(jockey, 3)) phrase = 310;
        else if (RunnerField::data.PopularityRanks[ClampRunnerIndex(w)] <= 4) {
            // Here the focus runner becomes the first name, while RunnerB stays the winner.
            RunnerA = f;
            phrase = 311 + (m1 < 11 ? 1 : 0);
        } else if (HasJockeySkill(jockey, 5)) phrase = 313;
        else phrase = 314;
    } else {
        // The run of wins up to the previous race, not counting a return from a layoff.
        uint32_t run = 0;
        // A winner back from a layoff keeps run at 0 and gets one of the general phrases.
        // Otherwise an earlier run of 2 gives CountArg 3 and phrase 316.
        if (!(Field && w < n && Field->IsAfterLayoff(w))) GetWinStreak(h, &run);
        if (run >= 1) {
            CountArg = run + 1;
            phrase = run >= 3 ? 315 : run == 2 ? 316 : 317;
        } else if (w == f) phrase = d.IsSecondGrade() ? 318 : 319;
        else {
            RunnerA = f;
            phrase = 320 + (RunnerField::data.PopularityRanks[ClampRunnerIndex(w)] > 4 ? 1 : 0);
        }
    }
    if (phrase) {
        if (!Say(phrase, 1, 15)) return true;
    } else {
        // With nothing to say, the pause is set on the window directly, so that the next call
        // still keeps its distance.
        Window.DelayTicks = kAfterPause;
    }
    SetDone(kDoneWinnerCall);
    // The focus runner's result follows only the neutral calls.
    if (phrase != 0 && phrase != 320 && phrase != 321) SetDone(kDoneFocusResult);
    return true;
}

bool RaceCommentary::FocusResult()
{
    const RaceOutcome& o = *Result;
    const uint32_t f = GetFocusRunner();
    if (f >= Runners()) {
        SetDone(kDoneFocusResult);
        return true;
    }
    RunnerA = f;
    const uint32_t q = o.OutcomePlaces[f];
    uint32_t phrase;
    // A runner with the same time as the winner gets 322 to 325, others 326 to 329. Places count
    // from 0, so q = 3 and q = 4 share a phrase and q above 4 has its own.
    if (o.OutcomeTimes[q] == o.OutcomeTimes[0]) phrase = q == 1 ? 322 : q == 2 ? 323 : 324 + (q > 4 ? 1 : 0);
    else phrase = q == 1 ? 326 : q == 2 ? 327 : 328 + (q > 4 ? 1 : 0);
    // A focus runner that won is already covered by the winner's call.
    if (q == 0) {
        SetDone(kDoneFocusResult);
        return true;
    }
    if (!Say(phrase)) return true;
    SayPause(kAfterPause);
    SetDone(kDoneFocusResult);
    return true;
}

// ---- The parade -----------------------------------------------------------------------------

namespace {

// The introductions' race codes R0..R8: the fillies' series (0, 3, 5, 6), the first two legs of
// the classic series (1, 4), the first of the two-race series that ends in race 990 (2), and the
// two races whose winners of last season come back as favourites (7, 8).
constexpr uint16_t kIntroRace[9] = {0x3A68, 0x3E60, 0x4668, 0x5260, 0x5660, 0xA668, 0xB668, 0xC268, 0xC660};
constexpr uint32_t kFeatureIntro = msg::kParadeFeatureClassic1, kGreyThisRace = msg::kParadeGreyThisRace,
                   kGreyTopGrade = msg::kParadeGreyTopGrade, kGreyOther = msg::kParadeGreyOther,
                   kFieldIntro = msg::kParadeFieldClassic1, kOtherFirstLine = msg::kParadeRunnerForeign1,
                   kSecondLine = msg::kParadeSecondFavourite;
// Lines are chosen by adding to these bases, and the first lines below are written as plain
// numbers. If the ids moved, other texts would be picked, so the build stops instead.
static_assert(kFeatureIntro == 31000 && kFieldIntro == 31025 && kOtherFirstLine == 17145 && kSecondLine == 17195);

// 0 domestic, 1 foreign group A, 2 group B, 3 other; local-track horses are asked apart.
uint32_t ForeignGroup(uint32_t h)
{
    if (IsDomesticHorseId(h)) return 0;
    if ((h >= 3700 && h < 4500) || (h >= 8700 && h < 9300)) return 1;
    if ((h >= 2900 && h < 3700) || (h >= 8100 && h < 8700)) return 2;
    return 3;
}
// r is an index into kIntroRace, not a race code.
uint32_t Winner(uint32_t r, uint32_t yearsAgo) { return GetResultHorse(kIntroRace[r], 0, yearsAgo); }
// The domestic / local / group A / group B / other rows: local first, then the group.
uint32_t ByGroup(uint32_t h, uint32_t local, uint32_t domestic) { return IsLocalTrackHorseId(h) ? local : domestic + ForeignGroup(h); }

}  // namespace

uint32_t ParadeFeatureFirstLine(uint32_t k, uint32_t h, uint32_t p, uint32_t odds, uint32_t region, uint32_t favourite)
{
    const bool fast = odds < 20, unbeaten = IsRaceHorseUnbeaten(h) != 0, g1 = GetRaceHorseG1Wins(h) > 0;
    const bool fav = p == 0;
    const auto won = [h](uint32_t r) { return h == Winner(r, 0); };
    // Added to a line number to choose between two neighbours: for the second favourite in case 0,
    // region 1 gives 17006 and another region 17007.
    const uint32_t r0 = region != 0, r1 = region != 1;
    switch (k) {
    case 0:
        if (fav) return h == Winner(8, 1) ? 17001 : unbeaten ? 17002 : fast ? 17003 : 17004;
        return h == Winner(8, 1) ? 17005 : 17006 + r1;
    case 1:
        if (fav) return won(1) ? (unbeaten ? 17008 : 17009) : fast ? 17010 : 17011;
        return won(1) ? 17012 : 17013 + r1;
    case 2: {
        const uint32_t n = won(1) + won(4);
        if (fav) return n == 2 ? 17015 : n == 1 ? 17016 : g1 ? 17019 : unbeaten ? 17017 : 17018;
        if (n) return n == 2 ? 17020 : 17021;
        // The second favourite has won neither race but the favourite has won both, so the line is
        // about the favourite too: it is set as the second horse subject before the number is
        // returned.
        if (favourite == Winner(1, 0) && favourite == Winner(4, 0)) {
            g_MessageEngine.SetRaceHorseSubject(favourite, 1);
            return 17022;
        }
        return 17023;
    }
    case 3:
        if (fav) return h == Winner(7, 1) ? 17024 : unbeaten ? 17025 : fast ? 17026 : 17027;
        return h == Winner(7, 1) ? 17028 : 17029 + r0;
    case 4:
        if (fav) return won(0) ? 17031 + r0 : h == Winner(7, 1) ? 17033 : 17034;
        return won(0) ? 17035 : 17036 + r1;
    case 5: {
        // Favourite and second favourite have matching blocks for the first three outcomes, so one
        // offset serves both. The last two lines differ in number, because only the favourite has
        // a line for short odds.
        const uint32_t base = fav ? 17038 : 17044;
        if (GetRaceHorseAge(h) == 4 && h == GetFilliesTripleCrownWinner()) return base;
        if (won(5) && !won(0) && !won(3)) return base + 1;
        if (won(0) || won(3)) return base + 2;
        if (fav && fast) return 17041;
        return (fav ? 17042 : 17047) + (h != Winner(6, 1));
    }
    case 6: {
        const uint32_t base = fav ? 17049 : 17053;
        if (won(1)) return base;
        if (won(0)) return base + 1;
        if (h == Winner(8, 1) || h == Winner(7, 1)) return base + 2;
        return fav ? 17052 : 17056 + r1;
    }
    case 7: {
        const uint32_t n = won(0) + won(3);
        if (fav) return n == 2 ? 17058 : n == 1 ? 17059 : g1 ? 17062 : unbeaten ? 17060 : 17061;
        return n == 2 ? 17063 : n == 1 ? 17064 : g1 ? 17066 : 17065;
    }
    case 8:
        if (fav) return fast ? 17067 : unbeaten ? 17068 : 17069 + r0;
        return 17071 + r1;
    case 9:
        if (fav) return won(2) ? 17073 : won(1) && won(4) ? 17074 : won(1) || won(4) ? 17075 : fast ? 17076 : 17077;
        return won(2) ? 17078 : won(1) || won(4) ? 17079 : 17080;
    case 10:
        if (fav) return h == GetTripleCrownWinner() ? 17081 : h == GetFilliesTripleCrownWinner() ? 17082 : fast ? 17083 : 17084;
        return h == GetTripleCrownWinner() ? 17085 : 17086 + (h != GetFilliesTripleCrownWinner());
    case 11:
        if (fav) return fast ? 17088 : 17089;
        return 17090 + r0;
    case 12:
        if (fav) {
            if (h == GetEuropeanTripleCrownWinner()) return 17092;
            // A win counts whether it is the present result or one of the five years before.
            if (IsRaceWinner(h, 0x9DB8, 0) || CountPastWinsOfRace(h, 0x9DB8, 0)) return 17093;
            return ByGroup(h, 17098, 17094);
        }
        return ByGroup(h, 17103, 17099);
    case 13: {
        const bool foreign = !IsDomesticHorseId(h) && !IsLocalTrackHorseId(h);
        if (fav) return foreign ? 17104 : fast ? 17105 : IsRaceWinner(h, 0x5A60, 1) ? 17106 : 17107;
        return foreign ? 17108 : 17109;
    }
    case 14:
        if (fav) return IsRaceWinner(h, 0x5A60, 0) ? 17110 : fast ? 17111 : 17112;
        return 17113;
    case 15: {
        const bool foreign = !IsDomesticHorseId(h) && !IsLocalTrackHorseId(h);
        if (fav) return foreign ? 17114 : IsRaceWinner(h, 0x3270, 0) ? 17115 : fast ? 17116 : 17117;
        return foreign ? 17118 : 17119;
    }
    case 16:
        return fav ? (fast ? 17120 : 17121) : 17122;
    case 17:
        return fav ? (IsLocalTrackHorseId(h) ? 17123 : 17124) : (IsLocalTrackHorseId(h) ? 17125 : 17126);
    case 18:
        return fav ? (fast ? 17127 : 17128 + r1) : 17130;
    case 19:
        return fav ? (fast ? 17131 : 17132 + r0) : 17134;
    default:
        return fav ? ByGroup(h, 17139, 17135) : ByGroup(h, 17144, 17140);
    }
}

uint32_t RaceCommentary::ParadeFirstLine(uint32_t i) const
{
    const uint32_t h = Horse(Field, i), p = RunnerField::data.PopularityRanks[i];
    if (p <= 1) {
        // Zero tells OnParadeEvent that there is no line.
        if (FeaturedRaceIndex > 20) return 0;
        const uint32_t favourite = Horse(Field, RunnerField::data.PredictedOrder[0]);
        // Without odds the value is 0xFFFF, which keeps the lines for short odds from being
        // chosen.
        return ParadeFeatureFirstLine(FeaturedRaceIndex, h, p, Odds ? Odds->GetWinOdds(i) : 0xFFFF,
                                      GetRaceHorseRegion(h), favourite);
    }
    // Foreign and local-track runners take turns through their own lines.
    uint32_t foreign = 0, local = 0;
    // Counts the earlier runners of each group, favourites included. The third foreign runner gets
    // kOtherFirstLine + 2, and the fifth starts again at + 0.
    for (uint32_t j = 0; j < i; ++j) {
        foreign += IsForeignHorseId(Horse(Field, j));
        local += IsLocalTrackHorseId(Horse(Field, j));
    }
    if (IsForeignHorseId(h)) return kOtherFirstLine + foreign % 4;
    if (IsLocalTrackHorseId(h)) return kOtherFirstLine + 4 + local % 2;
    // By runner index: V value, J jockey, P popularity, N alone, L last race.
    static constexpr char kKinds[] = "VJPNLVJPNLVJPNLVPL";
    // Runs parallel to kKinds, one entry for each of 18 runner indexes, so i must be below 18.
    // Each entry starts a block as long as its kind needs: V and N one line, J and L three, P
    // four. The block from 17192 ends just before kSecondLine.
    static constexpr uint16_t kFirst[] = {17151, 17152, 17155, 17159, 17160, 17163, 17164, 17167, 17171,
                                          17172, 17175, 17176, 17179, 17183, 17184, 17187, 17188, 17192};
    const uint32_t m = kFirst[i];
    switch (kKinds[i]) {
    case 'V':
        g_MessageEngine.SetNumber(RunnerField::data.StartQualities[i], 0);
        return m;
    case 'J': {
        const uint32_t j = RunnerField::data.JockeyIds[i];
        // Both counts include the win that this race would bring. With 9 such wins the tenth is
        // announced by line m; failing that, 99 career wins give m + 1 for the hundredth, and
        // other numbers m + 2.
        const uint32_t g1 = j < kRunnerJockeyNone ? GetJockeyG1Wins(j) + 1 : 1;
        const uint32_t wins = j < kRunnerJockeyNone ? GetJockeyCareerWins(j) + 1 : 1;
        if (j < kRunnerJockeyNone && g1 % 10 == 0) {
            g_MessageEngine.SetNumber(g1, 0);
            return m;
        }
        g_MessageEngine.SetNumber(wins, 0);
        return j < kRunnerJockeyNone && wins % 100 == 0 ? m + 1 : m + 2;
    }
    case 'P':
        g_MessageEngine.SetNumber(p + 1, 0);
        // Popularity counts from 0, and the first two have left above: 2 and 3 take the first
        // line, 4 and 5 the second, 6 to 10 the third, the rest the fourth.
        return m + (p <= 3 ? 0 : p <= 5 ? 1 : p <= 10 ? 2 : 3);
    case 'L': {
        const uint32_t q = Field ? Field->GetLastRaceFinish(i) : 18;
        return m + (q == 0 ? 0 : q <= 2 ? 1 : 2);
    }
    default:
        return m;
    }
}

uint32_t RaceCommentary::ParadeSecondLine(uint32_t i) const
{
    const uint32_t p = RunnerField::data.PopularityRanks[i];
    if (p <= 1) return kSecondLine + p;
    if (RunnerField::data.GateClasses[i] == 4) return kSecondLine + 2;
    // The line about age comes up in about one case out of three, so a repeated event may choose
    // differently if the first text was refused.
    if (GetRaceAgeCondition(Cond().RaceIndex) == 2 && RandomBelow(3) == 1)
        return RunnerField::Card(i).Age == 4 ? kSecondLine + 3 : kSecondLine + 4;
    const uint32_t j = RunnerField::data.JockeyIds[i];
    // The two names are measured together in bytes: a total below 23 takes the last line, a longer
    // one the line before it.
    const size_t bytes = std::strlen(Field ? Field->GetRunnerName(i) : "") +
                         std::strlen(j < kRunnerJockeyNone ? GetJockeyFullName(j) : "");
    return bytes < 23 ? kSecondLine + 6 : kSecondLine + 5;
}

bool RaceCommentary::SayMessage(uint32_t id, const char* text)
{
    // The text comes complete from the caller; id serves only as the record of what was said.
    if (!Window.SayText(0, text, 1, 0)) return false;
    LastPhrase = id;
    ++SaidCount;
    return true;
}

void RaceCommentary::OnParadeEvent(uint32_t code)
{
    // The event code is its own done flag. Each branch returns before the flag is set if its text
    // is refused, so the same event can be sent again.
    if (IsDone(code) || !Window.IsIdle()) return;
    const uint32_t k = FeaturedRaceIndex, raceId = Cond().RaceIndex;
    char text[kPhraseTextBytes + 1];
    if (code == kParadeOpening) {
        // Other races complete the title card without text, else the parade would never end.
        if (k <= 20 && !SayMessage(kFeatureIntro + k, GetMessageText(kFeatureIntro + k))) return;
    } else if (code == kParadeOpeningEnd) {
        const uint32_t region = Descriptor && Descriptor->GetKind() != 0;
        // The second grey horse is taken only when its region fits the race and that of the first
        // does not; in other cases it is the first.
        const uint32_t r = GetTopGreyHorseRegion(1) == region && GetTopGreyHorseRegion(0) != region ? 1 : 0;
        uint32_t chosen = 0xFFFF;
        for (uint32_t w = 0; w < kTopGreyHorseWins; ++w) {
            const uint32_t race = GetTopGreyHorseWin(r, w);
            // Empty entries are passed over. A win in today's race ends the search; otherwise the
            // win with the lowest race code is kept.
            if (race == 0xFFFF) continue;
            if (race == raceId) {
                chosen = race;
                break;
            }
            if (chosen == 0xFFFF || GetRaceCode(race) < GetRaceCode(chosen)) chosen = race;
        }
        if (chosen != 0xFFFF) g_MessageEngine.SetRaceSubject(chosen, 0);
        // If no win was found, chosen stays 0xFFFF, the grade is not looked up and the general
        // text is used with an empty race name.
        const uint32_t id = chosen == raceId ? kGreyThisRace : chosen != 0xFFFF && GetRaceGrade(chosen) == 8 ? kGreyTopGrade : kGreyOther;
        FormatToBuffer(text, GetMessageText(id), GetTopGreyHorseName(r), chosen != 0xFFFF ? GetRaceShortName(chosen) : "");
        if (!SayMessage(id, text)) return;
    } else if (code == kParadeClose) {
        g_MessageEngine.SetNumber(Runners(), 0);
        if (k <= 20 && !SayMessage(kFieldIntro + k, GetMessageText(kFieldIntro + k))) return;
    } else {
        const bool second = code >= kParadeRunnerEnd;
        // The runner index is the distance from the base of its group of codes: kParadeRunnerEnd +
        // 3 is the second line of runner 3.
        const uint32_t i = code - (second ? kParadeRunnerEnd : kParadeRunner);
        // A page past the field has no runner to introduce: it completes without text.
        if (i < Runners()) {
            g_MessageEngine.SetRaceHorseSubject(Horse(Field, i), 0);
            g_MessageEngine.SetJockeySubject(RunnerField::data.JockeyIds[i], 0);
            g_MessageEngine.SetRaceSubject(raceId, 0);
            // Goes into number slot 1, because ParadeFirstLine puts its own number into slot 0.
            g_MessageEngine.SetNumber(RunnerField::data.PopularityRanks[i] + 1, 1);
            const uint32_t id = second ? ParadeSecondLine(i) : ParadeFirstLine(i);
            // Outside the featured list the favourites have no first line: the page moves on.
            if (id != 0 && !SayMessage(id, GetMessageText(id))) return;
        }
    }
    SetDone(code);
}
