// The card that shows where a race's track lies before the player's horse runs abroad or at a
// regional track: a map with a blinking marker on the track and on its name.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

inline constexpr uint32_t kTrackCardMs = 4500, kTrackCardBlinkMs = 250;

struct TrackLocation {
    uint32_t map;   // the map picture of DAVARUV6 (28, 29 or 30)
    Point onMap;    // the marker's place on the map
    Point atName;   // and at the track's name
};

// The track's place; false for a track without a card.
bool FindTrackLocation(uint32_t track, TrackLocation* out);
// The marker of the n-th redraw: image 452 when n is odd, 59 when even.
int32_t TrackMarkerImage(uint32_t redraw);
// The card shown modally until 4.5 s have passed or a button is pressed; nothing for a track
// without a card.
void ShowTrackLocationCard(uint32_t track);
