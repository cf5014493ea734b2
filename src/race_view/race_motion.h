// The runners' motion on the race scene: the walk into the starting gate, the race interpolated
// between the engine's keyframes by the display clock and carried on past the last keyframe at
// each runner's speed at the line, the running and drawing orders, and the camera.
//
// Arithmetic a x b / c is MulDiv's (unsigned, 32-bit product, a divisor of 0 gives 0xFFFFFFFF)
// and max(x - y, 0) SubToZero's, as the keyframes' units expect.
#pragma once

#include <cstdint>

class Surface;

// GateStates bits during the gate: the pace class, restless, has balked, the balk countdown.
inline constexpr uint8_t kGatePaceClassMask = 0x03, kGateRestless = 0x04, kGateHasBalked = 0x08,
                         kGateCountdownMask = 0xF0;
// Where the camera enters the gate, from the introduction pages.
inline constexpr int32_t kIntroCamera = 122;

// Every runner at distance 0 in lane 10 x its index, the orders by index.
void ResetRunningOrder();
// The keyframe the clock has reached becomes the runners' start point and the next one current.
void AdvanceKeyframe();
// Every runner at the display clock, then the orders sorted.
void AdvanceRunners();
// The running order by distance (ties keep their order) and the drawing order of the phase: by
// lane in phases 0, 1 (outside first) and 3 (inside first), by depth in phase 2.
void SortRunners(uint32_t phase);
// The camera of phases 1 and 3 (nothing while it follows no runner).
void UpdateCamera();
// Whether the runner is in the picture: from Camera - 132 to Camera.
int IsRunnerOnScreen(uint32_t runner);

// The runners behind the gate with their pace classes and the restless ones; the orders by index.
void InitGate();
// One full frame of the walk into the gate, with the balks.
void UpdateGate();
// The runners walk in until all stand in the gate and the commentary has said so; 800 ms more;
// then the gates open.
void RunGateSequence(Surface& surface);
