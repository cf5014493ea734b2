// The race simulation: the race's conditions, the field with its prepared values and the race's
// seed turned into a finishing order, finish times, margins, record flags and, when the race is
// run in full, the keyframes from which the race display animates it and the commentary picks
// its phrases. The same conditions, cards, prepared values and seed always give the same race.
//
// The full run steps the field through the race in checkpoints: the start at 20 m, the early
// pace every 20 m to 400 m, the middle every 200 m (a shorter last step for the odd metres), and
// the last 580 m every 20 m. Races that are not shown and have no runner of the player's take the
// quick run, which orders the field and derives times without keyframes.
//
// Units: distances in decimetres, speeds in decimetres per second (a runner's speed is the
// leader's speed plus its offset), step times in hundredths of a second, finish times in
// milliseconds until they are published in tenths of a second. Integer arithmetic only: MulDiv
// with its 32-bit product, signed divisions truncating toward zero. Every random draw is in a
// fixed order, which is part of the behaviour. The engine allocates nothing.
//
// The good start, whose chance is our own: a runner of gate class 4, 3 or 2 starts well when
// RandomBelow (100) is below max(1, w x (x + l + 1) / 8) percent, with w = 5, 2, 1 for the gate
// classes 4, 3, 2, l = 1 for a light build (BuildType 1) and 0 otherwise, and x = Experience / 20
// + its jockey's riding ability 0 / 50: 1 to 6 percent for the horses of the world.
#pragma once

#include <cstdint>

#include "race/race_outcome.h"
#include "race/runner_field.h"

class RaceDescriptor;

inline constexpr uint32_t kMaxKeyframes = 68;
inline constexpr int32_t kAlongsideReach = 28;  // dm: two runners closer than this are alongside

// RunnerEvents bits.
enum RunnerEvent : uint16_t {
    kEventSlowStart = 1u << 0,
    kEventGoodStart = 1u << 1,
    kEventPullsHard = 1u << 2,
    kEventDropsBack = 1u << 3,
    kEventLaneMoveMask = 0x00F0u,  // the lane move of the current step (codes below)
    kEventDeadHeat = 1u << 9,      // level with the winner at the line
    kEventHeldUp = 1u << 10,       // held up behind a runner in its lane in the current step
    kEventSqueezed = 1u << 11,     // side by side under pressure in the current step
    kEventHeldUpCountMask = 0xF000u,  // final-stretch steps held up, at most 15
    kEventStepBits = kEventLaneMoveMask | kEventHeldUp | kEventSqueezed,
};

// Lane-move codes of bits 4..7.
enum LaneMove : uint8_t {
    kMoveInBlocked = 1,     // start: moved in because blocked ahead (front groups)
    kMoveOutBlocked = 2,    // start: moved out because blocked ahead (front groups)
    kMoveIn = 3,            // start and middle
    kMoveOutToPass = 4,     // middle
    kMoveInToGap = 9,       // final stretch: to the wider gap
    kMoveOutToGap = 10,
    kMoveToLeader = 11,
    kDriftOut = 12,
    kDriftWideInBend = 14,
    kMoveOutPastRestrained = 15,  // start: past a restrained runner ahead
};

// RaceEvents bits: what happened in the race at all.
enum RaceEvent : uint8_t {
    kRaceSlowStart = 1u << 0,
    kRaceGoodStart = 1u << 1,
    kRacePulledHard = 1u << 2,
    kRaceDroppedBack = 1u << 3,
};

// Running states. Start and early pace: hold, push, push hard, restrain. Middle: cruise, push,
// restrain, pulling hard, dropping back. Final stretch: spurting (1) or not (0).
enum RunnerState : uint8_t {
    kStateHold = 0,
    kStatePush = 1,
    kStatePushHard = 2,
    kStateRestrain = 3,
    kStatePullingHard = 4,
    kStateDroppingBack = 5,
};

// The pace class before the pace is judged, and after a quick run.
inline constexpr uint32_t kPaceClassUnjudged = 9;

// One checkpoint of the race.
struct RaceKeyframe {
    uint32_t FrameDistance = 0;  // of the checkpoint from the start
    int32_t LeaderSpeed = 0;     // never below 0
    uint32_t StepTime = 0;       // the leader's time from the previous checkpoint
    int32_t SpeedOffsets[kMaxRunners] = {};    // each runner's speed less the leader's
    int32_t DistancesBehind[kMaxRunners] = {};  // each runner's distance behind the leader
    int32_t Staminas[kMaxRunners] = {};        // each runner's stamina budget left
    uint8_t States[kMaxRunners] = {};
    uint8_t Lanes[kMaxRunners] = {};  // 0 the rail .. 17
    uint8_t Order[kMaxRunners] = {};  // runner at each position, the leader first
    uint8_t Places[kMaxRunners] = {};  // position of each runner
};

class RaceEngine {
public:
    RaceEngine() = default;
    RaceEngine(const RaceEngine&) = delete;
    RaceEngine& operator=(const RaceEngine&) = delete;

    const RunnerField* Field = nullptr;
    uint8_t DroppedRunner = kNoRunner;  // the runner marked as dropping back
    uint8_t WentRunner = kNoRunner;     // the runner marked as pulling hard
    const RaceDescriptor* Descriptor = nullptr;
    uint32_t PlaceTimes[kMaxRunners] = {};  // by place: milliseconds, then tenths of a second
    uint8_t PlaceRunners[kMaxRunners] = {};
    int32_t CrossingSpeeds[kMaxRunners] = {};  // each runner's speed at the line
    uint16_t RunnerEvents[kMaxRunners] = {};
    uint32_t PaceCheckpoint = 0;  // dm: where the pace is judged
    int32_t FinalPace = 0;        // the final-stretch pace level
    int32_t PaceSpread = 0;
    uint8_t RaceEvents = 0;
    uint8_t LeaderFast = 0;  // the leader is ahead of the standard time for its distance
    uint32_t CheckpointTime = 0;
    uint32_t ElapsedTime = 0;  // hundredths: the step times of the checkpoints passed
    uint8_t PositionGroups[kMaxRunners] = {};  // 0 the lead .. 6 the rear
    int32_t TopSpeeds[kMaxRunners] = {};
    int32_t StaminaBudgets[kMaxRunners] = {};  // about metres of running at normal effort
    uint32_t PaceClass = kPaceClassUnjudged;   // 0..8; 9 until judged
    RaceKeyframe* PrevFrame = nullptr;
    RaceKeyframe* CurFrame = nullptr;
    RaceKeyframe Keyframes[kMaxKeyframes];
    uint32_t KeyframeCount = 0;  // completed keyframes
    uint32_t KeyframeIndex = 0;  // of CurFrame
    int32_t StraightStart = 0;   // dm: where the final straight begins
    int32_t BendStart = 0;       // dm: where the final-bend zone begins
    int32_t RaceLength = 0;      // dm

    // Speeds below 1 that reached a division and were taken as 1 (or, choosing the leader, as
    // the overflow value). Races of real fields never do this.
    uint32_t LowSpeedDivisions = 0;

    // ---- The run ----
    void InitRace(const RaceDescriptor& descriptor, const RunnerField& field);
    void InitStaminaBudgets(bool fullRun);
    void InitPositionGroups();
    // The runners of group g in index order, exchange-sorted (builds heavy and slow-footed last);
    // returns their count. `runners` has room for the whole field.
    uint32_t ListGroupRunners(uint32_t g, uint8_t* runners) const;
    // The first of that list, found in one pass.
    uint32_t FirstGroupRunner(uint32_t g) const;
    // The start and the early pace.
    void RunStart();
    void RunEarlyPace();
    // The middle and the final stretch.
    void RunMiddle();
    void RunFinal();
    void ComputeFinishTimes();
    void RunQuickRace();
    uint32_t GetQuickBaseTime() const;  // tenths of a second
    // Publishes RaceOutcome (g_RaceOutcome) and checks the records.
    void ComputeMargins();
    void ApplyTimeLimitsAndRecords();

    // ---- Keyframe mechanics, shared by every phase ----
    void AdvanceKeyframe();
    void AdjustRunnerSpeed(uint32_t runner, bool up, int32_t amount);
    void RebaseSpeeds(uint32_t runner);
    void StepRace(int32_t len);
    // The step when the leader keeps the lead, from each runner's projected distance behind at its
    // speed (ResolveBlocking's); false, changing nothing, when it may not.
    // Given also the projections by place in the lanes' distances by rank, the furthest up to
    // each place, and the nearest projection and the slowest offset of the runners behind the
    // leader.
    bool StepFromProjections(int32_t len, const int32_t* projected, const int32_t* furthestUpTo, int32_t nearestBehind,
                             int32_t slowestOffset);
    void SortByDistanceBehind();
    // The same, the smallest distance behind given.
    void SortFromNearest(int32_t smallest);
    // The same, the relative distances gathered by place in the lanes' distances by rank, with
    // the furthest up to each place.
    void SortGathered(const int32_t* furthestUpTo);
    void ResolveBlocking(int32_t len, bool clamp, bool count);

    // ---- Start and early pace ----
    void NormalStart(uint32_t runner);
    void DrawSlowStarts();
    void SlowStart(uint32_t runner);
    void DrawGoodStarts();
    void GoodStart(uint32_t runner);
    uint32_t GoodStartChance(uint32_t runner) const;
    void SetStartingPace();
    void StartLanes();
    void UpdateDashStates();
    void ApplyDashSpeeds();
    void UseDashStamina(uint32_t d);

    // ---- Middle ----
    void MiddleStep(int32_t len);
    void UpdateMiddleStates();
    void CheckRunnerGoes();
    void CheckRunnerDropsBack();
    // The marked runner (pulling hard or dropping back) goes on in its state or stops, and is
    // unmarked; false when no runner is marked.
    bool ContinueMarkedRunner(uint8_t& marked, uint8_t going, uint8_t stopped);
    void ApplyMiddleSpeeds();
    void UseMiddleStamina(int32_t len);
    void MiddleLanes();

    // ---- Final stretch ----
    void ComputeFinalPace();
    void DecideSpurts();
    void ApplyFinalSpeeds();
    // The others' offsets taken as lowered by shift: the leader's changes not yet made on them.
    bool IsSqueezed(uint32_t runner, int32_t shift) const;
    // The same for a runner of that lane, rank, distance behind and offset, from the offsets by
    // rank in rankOffset_, without a walk.
    bool SqueezedAt(uint32_t lane, uint32_t rank, int32_t behind, int32_t offset) const;
    void UseFinalStamina();
    void FinalLanes();
    // The gap ahead of a runner in a lane, given that lane's set of ranks, the ranks of the
    // faster runners near behind and the runner's rank, distance behind and offset; reads the
    // offsets by rank in rankOffset_.
    int32_t GapIn(uint32_t set, uint32_t fasterBehind, uint32_t rank, int32_t behind, int32_t offset) const;
    void ComputeCrossingSpeeds();

    // ---- Lane operations, on the current keyframe (side 0 inside, 1 outside, 2 the same lane);
    // the phases ask them often, so they are defined inline in race/race_lanes.h ----
    static uint32_t NeighbourLane(uint32_t lane, uint32_t side);  // 18 off the track
    bool IsAlongside(uint32_t a, uint32_t b) const;
    uint32_t CountAlongsideInLane(uint32_t runner, uint32_t side, bool all) const;
    bool IsAlongsideInLane(uint32_t runner, uint32_t side) const { return CountAlongsideInLane(runner, side, false) != 0; }
    uint32_t CountAlongsideBothSides(uint32_t runner) const;
    // The same two questions for the runner of rank k at `behind`, over a set of ranks (reach
    // above 0).
    bool AlongsideIn(uint32_t set, uint32_t k, int32_t behind) const;
    bool AheadIn(uint32_t set, uint32_t k, int32_t behind, int32_t reach) const;
    // Whether a runner of the neighbouring lane is behind by at most reach dm and faster.
    bool IsBehindInLaneSide(uint32_t runner, int32_t reach, uint32_t side) const;
    bool IsFasterBehindInLane(uint32_t runner, uint32_t lane, int32_t reach) const;
    // The same over a set of ranks (runners of several lanes); with a shift, the others' offsets
    // taken as lowered by it.
    bool IsFasterBehind(uint32_t runner, uint32_t set, int32_t reach, int32_t shift = 0) const;
    // The runner in the lane with the smallest positive lead over the runner; 18 when none.
    uint32_t FindNearestAheadInLane(uint32_t runner, uint32_t lane) const;
    uint32_t FindNearestAheadInLane(uint32_t runner) const;
    // The nearest runner of a set of ranks strictly ahead (not empty); of several level there,
    // the lowest index.
    uint32_t NearestOf(uint32_t ahead) const;
    bool TryLaneChange(uint32_t runner, bool outward);
    // Moves the runner to the lane (its own lane keeps it there), its rank with it.
    void PlaceInLane(uint32_t runner, uint32_t target);
    // The runners of each lane from the current keyframe's lanes and distances.
    void IndexLanes();

    // ---- The readers' cursor ----
    // The old CurFrame becomes PrevFrame and Keyframes [KeyframeIndex] the CurFrame.
    void SelectKeyframe();
    // Hundredths: the step times of the completed keyframes beyond the last `metres` of the race
    // (the whole race's with its distance, the last 600 m's with 600). Moves the cursor.
    uint32_t SumFrameTimesAfter(uint32_t metres);
    // The leading positions of the last completed keyframe whose runners are less than 5 dm behind.
    uint32_t CountPhotoFinishRunners() const;

    // What the phases read: the runner count and the runner at place 0 of the current keyframe.
    uint32_t Runners() const { return runnerCount_; }
    uint32_t Leader() const { return CurFrame->Order[0]; }
    int32_t SpeedOf(uint32_t runner) const { return CurFrame->LeaderSpeed + CurFrame->SpeedOffsets[runner]; }

private:
    // A speed below 1 as a divisor: 1, counted.
    int32_t Divisor(int32_t speed);
    void SetLaneMove(uint32_t runner, uint32_t code)
    {
        RunnerEvents[runner] = uint16_t((RunnerEvents[runner] & ~kEventLaneMoveMask) | (code << 4));
    }
    uint32_t GroupFromPlace(uint32_t place) const;
    bool DislikesDirection(uint32_t runner) const;

    // The runner's values the phases read, taken from the field once per race.
    struct RunnerInputs {
        uint8_t flexibility2, guts, temperament2, experience, buildType, health, gateClass;
        uint8_t startQuality, style, effectiveSpeed, riding0, courseQuirk;
        uint8_t pushBonus, gutsBonus;  // Flexibility2 and Guts with the jockey's skills 8 and 10
        uint16_t ability;
        uint16_t spurtBias;  // Experience / 5 + Temperament2 x 20: the spurt chance beyond the distance's
    };
    RunnerInputs in_[kMaxRunners] = {};
    // Each runner's rise when it pushes in the early pace, unless it leads: 1 for a heavy build,
    // else 2, or 3 with Flexibility2 3; worked out at the race's start.
    uint8_t dashRise_[kMaxRunners] = {};
    // The speed above which a runner's running costs more stamina: its effective speed / 3 + 150.
    int32_t costlySpeed_[kMaxRunners] = {};
    // A runner's effective speed, Flexibility2 and heavy build (BuildType 2) packed below its
    // index (bits 24..31), for the position groups' sort; worked out once a race, in groupKeys_.
    uint32_t GroupKey(uint32_t runner) const
    {
        const RunnerInputs& r = in_[runner];
        return runner << 24 | uint32_t(r.buildType == 2) << 16 | uint32_t(r.flexibility2) << 8 | r.effectiveSpeed;
    }
    uint32_t groupKeys_[kMaxRunners] = {};
    // The group sort's exchange: the runner of key a goes after the runner of key b when it is
    // heavy, or b is the more flexible or the faster.
    static bool GroupGoesLater(uint32_t a, uint32_t b)
    {
        return ((a >> 16) & 1) | (((a >> 8) & 0xFF) < ((b >> 8) & 0xFF)) | ((a & 0xFF) < (b & 0xFF));
    }
    uint32_t runnerCount_ = 0;
    uint32_t distance_ = 0;  // metres
    uint16_t courseFlags_ = 0;
    uint32_t paceLevel_ = 0;
    // The runners of each lane as bits by rank (race/race_lanes.h), from an order of ascending
    // distances behind.
    void RankLanes(const uint8_t* order);
    // The same for the keyframe's order when the ranks are its places but for the places in
    // `changed`, the distances by place already in rankBehind_; the keyframe's places of the
    // runners in `changed` follow.
    void RankPlaces(uint32_t changed);
    // Lane l's set in slot l + 1: the slots of lane -1 (inside the rail) and 18 (off the track)
    // stay empty, so that the lanes beside any lane are read without a bounds test.
    uint32_t laneSlots_[kMaxRunners + 2] = {};
    uint32_t& LaneSet(uint32_t lane) { return laneSlots_[lane + 1]; }  // lane 0u - 1 .. 18
    uint32_t LaneSet(uint32_t lane) const { return laneSlots_[lane + 1]; }
    uint8_t rankRunner_[kMaxRunners] = {};  // the runner of each rank
    uint8_t rankOf_[kMaxRunners] = {};      // the rank of each runner
    // Bit k: the runner of rank k is level with the one of rank k - 1. The ranks before the first
    // of a runner's level are strictly ahead of it, those after the last strictly behind.
    uint32_t levelBits_ = 0;
    // The ranks are the keyframe's places (the field's last sort made them, and no reader or
    // test has ranked it by distances alone since, which may rank runners level either way).
    bool ranksArePlaces_ = false;
    uint32_t StrictlyAhead(uint32_t set, uint32_t k) const;
    uint32_t StrictlyBehind(uint32_t set, uint32_t k) const;
    uint32_t LevelEnd(uint32_t k) const;  // the first rank strictly behind rank k
    // The distance behind of each rank k at k + 1, with far-off stand-ins for "nobody" at 0
    // (ahead) and at 32 (behind), so that the nearest runner of a lane on either side is read
    // without a test (race_lanes::AheadIndex, BehindIndex).
    int32_t rankBehind_[33] = {};
    // The offsets by rank at k + 1, as a phase last took them (entry 0 stands in for nobody);
    // the entries beyond are read four at a time and masked.
    int32_t rankOffset_[33] = {};
    // Nobody ahead (or behind) in a lane: a runner this far away never counts as near.
    static constexpr int32_t kFarAway = 1 << 29;
};

// The race engine of the race scene: the one race simulated at a time.
extern RaceEngine& g_RaceEngine;

// Runs the race on g_RaceEngine and publishes g_RaceOutcome; with fewer than 5 runners it does
// nothing, leaving the previous race's keyframes and outcome.
void RunRaceSimulation(const RaceDescriptor& descriptor, const RunnerField& field);
