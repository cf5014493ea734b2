// The race display and the result board after it.
#pragma once

class RaceDescriptor;
class RunnerField;

// Runs the race's simulation, then shows the race when it is watched.
void ShowRaceScreen(const RaceDescriptor& descriptor, RunnerField& field);
// The result board of a watched race of 5 or more runners.
void ShowResultBoard(const RaceDescriptor& descriptor, RunnerField& field);
