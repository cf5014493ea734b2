// The race display and the result board after it.
#pragma once

#include <cstdint>

class RaceDescriptor;
class RunnerField;
class Surface;

// Runs the race's simulation, then shows the race when it is watched: the title card with the
// loader thread, the introduction pages, the gate, the race, the finish, in one sequence.
void ShowRaceScreen(const RaceDescriptor& descriptor, RunnerField& field);
// The result board of a watched race of 5 or more runners.
void ShowResultBoard(const RaceDescriptor& descriptor, RunnerField& field);

// The race loop from the start to the end of the race: a full frame (the runners moved, the view
// drawn) every second pass, the commentary and the bottom panel on every pass.
void RunRaceLoop(Surface& surface);
// On the prepared scene: the title card, the pages, the gate and the race to its end, the
// channels faded; the surface is the screen's.
void ShowRaceToTheFinish(Surface& surface);
// After a full frame: the clock's step (5 below 100, 10 below 200, 6 once the camera stands at
// the finish + 112, else 25, 12 or 15 by phase, the fast scroll entered at 200), the clock moved.
void AdvanceRaceClock();
