// The runner sprite records and the scrolling scenery layers of the race display: each runner's
// frames by view (built by the race graphics into the two buffers), the animation steps, where each
// view places a runner and its markers, the pixel-exact hit test; the bands that repeat a tile
// across the screen as the camera moves, and the course strip that follows the course segments.
#pragma once

#include <cstdint>

#include "framework/geometry.h"

class Surface;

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
    uint32_t GateCalls = 0;   // the gate view steps the frame on every second call
    uint32_t LastBodyWidth = 0;   // the row length of LastBody's frame (the turn view's vary)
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
// Frame + 1, back to 0 at count; frame - 1 (from count when 0).
void StepFrame(RaceRunnerSprite& sprite, uint32_t count);
void StepFrameBack(RaceRunnerSprite& sprite, uint32_t count);
// Whether the point lies on a pixel of the body drawn last (in mode 2 the turn view's 8-bit frame),
// else of the small body drawn last; never before anything was drawn.
int HitTest(const RaceRunnerSprite& sprite, int mode, Point point);

// Where a view puts a runner: the body's top left and the rider's.
struct RunnerPlacement {
    int32_t x = 0, y = 0;
    int32_t riderX = 0, riderY = 0;
};
enum RunnerView : uint32_t {
    kViewGate,
    kViewSide,
    kViewSmall,  // the overview strip
    kViewStraight,
    kViewParadeWalk,
    kViewParadeTrot,
    kViewWinnersLap,
};
// The placement of a view from the camera c, distance d, lane l, the marker distance m, the
// strip's top and whether the course runs with MirrorCourse set.
RunnerPlacement PlaceRunner(uint32_t view, int32_t c, int32_t d, int32_t l, int32_t m, int32_t stripTop, bool mirror);
// The markers of a runner drawn in a view at (x, y) with a body w wide: the player's 16 x 16 (by
// the frame counter modulo 4) and the commentary subject's speech marker (modulo 5).
struct MarkerPlacement {
    bool shown = false;
    int32_t x = 0, y = 0, size = 0;
    uint32_t picture = 0;  // in the sprite sheet
};
MarkerPlacement PlacePlayerMarker(uint32_t view, int32_t x, int32_t y, int32_t w, bool mirror, uint32_t frameCounter);
MarkerPlacement PlaceSpeechMarker(uint32_t view, int32_t x, int32_t y, int32_t w, bool mirror, uint32_t frameCounter);

// Whether the runner is the commentary's current subject (a subject past the field is none).
bool IsCommentarySubject(uint32_t runner);

// Drawing a runner of the scene in a view (its frames, rider and markers): the gate (animated or
// not), the side view, the overview strip (at the strip's top), the straight (stepping or not).
void DrawGateRunner(Surface& surface, uint32_t runner, int animate);
void DrawSideRunner(Surface& surface, uint32_t runner);
void DrawSmallRunner(Surface& surface, uint32_t runner, int32_t stripTop);
void DrawStraightRunner(Surface& surface, uint32_t runner, int step);
// A sprite record of the parade (a runner or a lead pony) walking (kind 5) or trotting (kind 6),
// and the winner in the lap view: the frame stepped once per draw, no markers.
void DrawParadeRunner(Surface& surface, uint32_t record, int trot);
void DrawWinnersLapRunner(Surface& surface, uint32_t runner);
// The turn view's runner in its layers, in the pass of its half of the screen (0: frame bottom at
// y 220 or above), shifted left by the view's scroll g.
void DrawTurnRunner(Surface& surface, uint32_t runner, uint32_t pass, int32_t g);
// A picture of the sprite sheet through the sheet's table (nothing before the scenery is built).
void DrawSheetPicture(Surface& surface, uint32_t picture, int32_t x, int32_t y);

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
    const uint8_t* Tile = nullptr;        // 16-bit words, or 8-bit indexes for DrawBandIndexed
    const uint16_t* Table = nullptr;      // the band's own colour table for an 8-bit tile

    // A width or height of 0 counts as 1; TileCount = band width / tile width, plus 1 when the
    // tile is wider than a pixel; the last position and the fast scroll cleared. An 8-bit tile's
    // table follows its pixels.
    void SetupBand(int32_t x, int32_t y, int32_t tileWidth, int32_t tileHeight, int32_t bandWidth, int32_t speed,
                   int32_t reverse, const uint8_t* tile);
    // The fast scroll: the band moves a / b times as fast in steps of b.
    void EnterFastScroll(int32_t a, int32_t b);
    // The x of the first (rightmost) tile drawn for the position, advancing the fast scroll.
    int32_t FirstTileX(int32_t position);
    // The tiles across the band at the position (at LastPosition when not moving): 16-bit, or
    // 8-bit through the band's table. Nothing without a tile.
    void DrawBand(Surface& surface, int32_t position, int moving);
    void DrawBandIndexed(Surface& surface, int32_t position, int moving);
    // The band moved to another y (the overview strip slides).
    void MoveTo(int32_t y);
};

// The course strip: a band of speed 1 driven by the course segments.
struct CourseStripBand : ScrollBand {
    uint32_t Segment = 255;  // none
    uint32_t StandsInView = 0;

    // The band and the walk to the segment where the race's strip begins: from the first segment
    // (255 none) along the links while a segment lies beyond f + 799 decimetres. Every walk along
    // the links ends after as many steps as there are segments.
    void SetupCourseStrip(Rect rectangle, int32_t bandWidth, int32_t reverse, const uint8_t* tiles, uint32_t firstSegment,
                          int32_t finishDistance);
    // The strip for p, the decimetres still to run at its left edge: the pictures of the segments
    // in view (plain segments by the scenery table), with StandsInView.
    void DrawCourseStrip(Surface& surface, int32_t p);
};
// The scenery table's picture (0..2) of a position in decimetres.
uint32_t StripSceneryPicture(int32_t position);
