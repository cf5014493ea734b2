// The runner sprite records and the scrolling scenery layers of the race display. Until the race
// sprites are built the records carry no frames and the standing-in views find each runner's
// frames in the graphics buffers themselves (race_views.h); the records' motion state, the frame
// draw of a new sprite set and the layers' scroll arithmetic are already the display's own.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

// One runner's sprite: its frames (none yet), where it was drawn last and its motion state.
struct RaceRunnerSprite {
    uint32_t RunnerIndex = 0;  // 0..17; 18 for the parade's lead ponies
    uint32_t CoatGroup = 0;
    const uint8_t* BodyFrames = nullptr;
    const uint8_t* JockeyFrames = nullptr;
    const uint8_t* SmallBodyFrames = nullptr;
    const uint8_t* SmallJockeyFrames = nullptr;
    const uint8_t* LastBody = nullptr;
    const uint8_t* LastSmall = nullptr;
    Rect BodyRect = Rect(0, 0, 0, 0);
    Rect SmallRect = Rect(0, 0, 0, 0);
    uint32_t Frame = 0;
    // Decimetres of race distance in the race, pixels in the gate; negative behind the line.
    int32_t DisplayDistance = 0;
    int32_t Lane = 0;  // tenths of a lane: lane n is 10 x n
    uint32_t Urging = 0;
    uint32_t Backing = 0;   // stepping back in the gate
    int32_t ParadeSpeed = 0;  // pixels per full frame in the parade
};

// Sprite sets by view: the gate, the side view, the turn view, the final straight, none, the
// parade's walk and trot, the winner's lap.
enum SpriteSetKind : uint32_t {
    kSpritesGate = 0,
    kSpritesSide = 1,
    kSpritesTurn = 2,
    kSpritesStraight = 3,
    kSpritesNone = 4,
    kSpritesParadeWalk = 5,
    kSpritesParadeTrot = 6,
    kSpritesWinnersLap = 7,
};

// Frame 0, the index, the card's coat group (0 for the ponies), distance 0, lane 10 x index,
// nothing drawn yet.
void ResetRunnerSprite(RaceRunnerSprite& sprite, uint32_t index);
// Forgets what was drawn, keeps distance and lane, and starts the set of the kind at a drawn frame
// (RandomBelow of its frame count); kind 4 selects nothing and draws no number.
void SetSpriteSet(RaceRunnerSprite& sprite, uint32_t kind);
// Frames in a set of the kind: 12 walking, 8 otherwise, 0 for kind 4.
uint32_t SpriteSetFrameCount(uint32_t kind);

// A layer of copies of one tile laid side by side across a band and shifted by the camera.
struct ScrollBand {
    Rect Band = Rect(0, 0, 0, 0);
    int32_t BandWidth = 0;
    int32_t TileCount = 0;
    int32_t ScrollSpeed = 0;  // pixels per camera unit
    int32_t LastPosition = 0;
    int32_t FastDiv = 0, FastStep = 0, FastOffset = 0;
    int32_t Reverse = 0;
    int32_t TileX = 0, TileY = 0, TileWidth = 0, TileHeight = 0;
    const uint16_t* Tile = nullptr;

    // A width or height of 0 counts as 1; TileCount = band width / tile width, plus 1 when the
    // tile is wider than a pixel; the last position and the fast scroll cleared.
    void SetupBand(int32_t x, int32_t y, int32_t tileWidth, int32_t tileHeight, int32_t bandWidth, int32_t speed,
                   int32_t reverse, const uint16_t* tile);
    // The fast scroll: the band moves a / b times as fast in steps of b.
    void EnterFastScroll(int32_t a, int32_t b);
};

// The course strip: a band of speed 1 driven by the course segments.
struct CourseStripBand : ScrollBand {
    uint32_t Segment = 255;  // none
    uint32_t StandsInView = 0;
};
