// The parade before a top race of the weekly game and the winner's lap after it. Before the race,
// when the player agrees, the lead ponies walk on and the runners parade one by one, each with its
// name and jockey across the screen while the commentary introduces it; after the player's win in
// a central top race the winner gallops a lap of honour alone.
#pragma once

#include <cstdint>

class PackedArchive;
class Surface;

// The question and the parade, after the scene is prepared.
void RunRaceParade();
// The graphics prepared for the parade, which keeps its walking sprites for the race.
void BeginParade();
// The sprites reset and the graphics released, the sprite buffer kept.
void EndParade();
// The bands of the parade and the lap view at the camera, moving.
void DrawParadeLayers(Surface& surface);
// The title, the lead ponies and the commentary's opening.
void ShowParadeOpening(Surface& surface, PackedArchive& archive);
// Each runner led on with its name and jockey lines until the commentary has introduced it.
void ShowParadeRunners(Surface& surface);
// The lead ponies' start places (display distance, lane).
struct ParadePlace {
    int32_t distance, lane;
};
inline constexpr ParadePlace kLeadPonyPlaces[5] = {{140, 100}, {0, 90}, {0, 110}, {-140, 90}, {-140, 110}};

// Whether the lap is due: a game race, top grade and central, won by the player's runner.
bool IsWinnersLapDue();
// After a race that ended clear of a photo: the player's winner's lap of honour.
void ShowWinnersLap();
