// The race display's one object: the scene of a watched race, from its preparation through the
// title card, the gate and the race to the finish. It owns the race engine, whose keyframes it
// animates; the loader thread fills its buffers and reports through its flag word.
#pragma once

#include <atomic>
#include <cstdint>

#include "framework/canvas.h"
#include "framework/geometry.h"
#include "framework/software_surface.h"
#include "race/race_engine.h"
#include "race/runner_field.h"
#include "race_view/course_data.h"
#include "race_view/race_sounds.h"
#include "race_view/race_sprites.h"

class RaceCommentary;
class RaceDescriptor;

// RaceSceneFlags bits.
enum RaceSceneFlag : uint16_t {
    kFollowChosen = 0x0004,        // the camera follows FollowedRunner rather than the leader
    kViewMoving = 0x0008,          // the layers scroll with the camera
    kPhotoFinish = 0x0010,         // the finish is replayed: the camera stays put
    kParadeSpritesReady = 0x0020,  // the parade built the walking sprites and kept the buffer
    kMirrorCourse = 0x0040,        // CourseFlags bit 1: the running direction on screen
    kHasBendView = 0x0080,         // CourseFlags bit 2: the final bend is shown
    kHasLowerBand = 0x0100,
    kLowNearBand = 0x0200,
    kSceneryLoaded = 0x0400,        // set by the loader
    kRunnerSpritesLoaded = 0x0800,  // set by the loader
    kTurnViewLoaded = 0x1000,       // set by the loader's last step: all loading has run
    kCheerPlaying = 0x2000,
};

// The scene's flag word. The loader thread sets its loaded bits while the user-interface thread
// changes other bits of the same word: every change is one atomic read-modify-write, so that no
// change is lost, with release order, and every test an acquire load, so that a buffer the
// loader filled is complete before the bit that announces it is seen.
class RaceSceneFlags {
public:
    void Set(uint16_t bits) { word_.fetch_or(bits, std::memory_order_release); }
    void Clear(uint16_t bits) { word_.fetch_and(uint16_t(~bits), std::memory_order_release); }
    void Assign(uint16_t bits, bool on) { on ? Set(bits) : Clear(bits); }
    // Whether every one of the bits is set.
    bool Has(uint16_t bits) const { return (word_.load(std::memory_order_acquire) & bits) == bits; }
    uint16_t Value() const { return word_.load(std::memory_order_acquire); }
    void Reset() { word_.store(0, std::memory_order_release); }

private:
    std::atomic<uint16_t> word_{0};
};

// Display phases.
enum RacePhase : uint8_t {
    kPhaseStart = 0,     // the gate and the start area
    kPhaseRunning = 1,   // the side view following the leader
    kPhaseBend = 2,      // the final bend from the stands
    kPhaseStraight = 3,  // the final straight
    kPhaseParade = 4,
    kPhaseWinnersLap = 7,
};

inline constexpr int32_t kOrderStripHidden = -88;
inline constexpr int32_t kGateCamera = 100;

class RaceScene : public Canvas {
public:
    RaceRunnerSprite Runners[kMaxRunners];
    ScrollBand TopBand, NearBand, LowerBand, FarBand;
    CourseStripBand CourseStrip;
    ScrollBand LeftBand;  // the 200-pixel layer at the left edge
    WeatherParticle Particles[kMaxParticles];
    RaceCommentary* Commentary = nullptr;
    Surface HoverLabel;            // 452 x 20: the name under the mouse
    Surface CommentaryBackground;  // 288 x 120: the screen under the commentary
    uint32_t FrameDeadline = 0;    // tick count at which the frame ends
    int32_t LoopCount = 0;         // passes of the loop; even passes are full frames
    uint32_t ParticleCount = 0;
    uint32_t OrderStripTick = 0;
    int32_t MarkerDistance = 0;  // the leader's display distance + 19
    int32_t OrderStripTop = kOrderStripHidden;
    uint8_t RunOrder[kMaxRunners] = {};   // runner at each place, the leader first
    uint8_t RunRank[kMaxRunners] = {};    // place of each runner
    uint8_t DrawOrder[kMaxRunners] = {};  // back to front
    RaceSceneFlags SceneFlags;
    int32_t StraightStartCopy = 0;
    int32_t Camera = kGateCamera;  // decimetres of race distance
    int32_t Clock = 0;             // the leader distance the frame shows, decimetres
    int32_t KeyframeClock = 0;
    int32_t ClockStep = 0;
    int32_t TailSpeeds[kMaxRunners] = {};  // decimetres per 200 clock units past the last keyframe
    int32_t FromDistance[kMaxRunners] = {};
    int32_t FromLane[kMaxRunners] = {};
    const MarkerPathPoint* MarkerPrevious = nullptr;
    uint32_t MarkerIndex = kNoMarkerPoint;
    uint8_t FollowedRunner = kNoRunner;
    uint8_t Phase = kPhaseStart;
    uint8_t LastPlace = 0;
    // Per runner: the parade gait first, then the gate state bits.
    uint8_t GateStates[kMaxRunners] = {};
    uint8_t AnnouncerPicture = 0;
    uint8_t CommentatorIndex = 3;  // 0..2 a guest, 3 none
    uint8_t HoverRunner = kNoRunner;
    Point MousePoint;
    uint16_t HoverLabelWidth = 0;

    // Beside the members above: the race engine the scene owns, the race being shown and the
    // display frame counter that animates the markers.
    RaceEngine Engine;
    const RaceDescriptor* Descriptor = nullptr;
    RunnerField* Field = nullptr;
    uint32_t DisplayFrame = 0;

    RaceRunnerSprite& RunnerAtPlace(uint32_t place) { return Runners[RunOrder[place]]; }
    int32_t LeaderDistance() const { return Runners[RunOrder[0]].DisplayDistance; }
    int32_t LastRunnerDistance() const { return Runners[RunOrder[LastPlace]].DisplayDistance; }
    uint32_t RunnerCount() const { return RunnerField::data.RunnerCount; }
};

extern RaceScene g_RaceScene;

// The engine's descriptor and field are the race's; all channels stopped; the flags cleared;
// the loader's record reset; the generator seeded with the race's seed in a game race (a
// race-hall race keeps its caller's state); the course's direction and bend view; the sprites
// reset, the parade gaits and the speakers drawn; the clock, camera and order strip at their
// start; the canvas attached to the main window.
void PrepareRaceScene(const RaceDescriptor& descriptor, RunnerField& field);
// The graphics released with the sprite buffer; all channels stopped.
void ReleaseRaceScene();
// The phase: for phases 0..3 every runner's sprite set, the loop count and the first deadline
// (40 ms in phase 2, 33 otherwise); then the phase's layers and sounds.
void SetRacePhase(uint32_t phase);
void SetFrameDeadline(uint32_t ms);
// Waits for the frame's deadline with lateness taken off the next one; the right button cuts
// the wait. 1 when the button was down during or right after the wait.
int WaitFrame(uint32_t ms);
// The right button of the main window, after pumping one message: the display's only skip.
int IsRightButtonDown();

// A runner's parade gait from its gate class: 2 trots, 0 and 1 walk (draws as the class asks).
uint8_t DrawParadeGait(uint32_t gateClass);
