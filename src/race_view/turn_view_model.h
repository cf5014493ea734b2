// The turn view's model: the final bend seen from the stands, shared by the game (which projects
// the runners with it) and the tool that paints the turn view's pictures (which paints the track,
// the runners' frames and their pieces from it). One source, compiled into both, so that every
// runner stands on the painted track and every piece lies on its frame.
//
// The ground is a plane seen by a camera in the stands: a back straight far away, a bend of the
// rail round a centre on the left, and the home straight coming back towards the viewer, lanes
// 0..17 from the rail outwards. Screen coordinates are the panorama's (1200 x 600) for the course
// direction with MirrorCourse set; the other direction is the mirror image about x 580, which is
// where the view's projection puts it. Nothing here depends on the rest of the game.
#pragma once

#include <cstdint>

inline constexpr uint32_t kTurnPoints = 66, kTurnSegments = 65, kTurnLanes = 18, kTurnSizeRows = 3;
inline constexpr int16_t kTurnNone = 0x7FFF;
// The projection's shift and the mirror's axis (x' = kTurnMirrorSum - w - x after the shift).
inline constexpr int32_t kTurnShiftX = 40, kTurnMirrorSum = 1160;
// Frames: width 8 k, height 5 k for the size k (16 is the side view's 128 x 80).
inline constexpr uint32_t kTurnMinSize = 4, kTurnMaxSize = 16;
inline constexpr int32_t TurnFrameWidth(uint32_t k) { return int32_t(8 * k); }
inline constexpr int32_t TurnFrameHeight(uint32_t k) { return int32_t(5 * k); }
inline constexpr uint32_t kTurnAnimationFrames = 8;
// The depths from which the near layers are drawn (the overlay, the near rider, the silks).
inline constexpr uint32_t kTurnOverlayDepth = 42, kTurnRiderDepth = 38, kTurnSilksDepth = 37;
// The body frames' small far rider: bracket, silks colour 2 and silks colour 3, two shades each.
inline constexpr uint8_t kTurnFarCap = 162, kTurnFarBody = 164, kTurnFarSleeves = 166;

struct TurnTrackPoint {
    int32_t distance = 0;  // decimetres from the bend start
    int16_t x[kTurnLanes] = {}, y[kTurnLanes] = {};  // the frame's top left, before the shift; kTurnNone off the picture
};

struct TurnFrameSize {
    uint16_t width = 0, height = 0;
    uint32_t offset = 0;  // bytes into the coat group's body set (8-bit frames)
    uint8_t size = 0;     // k
    uint8_t left = 0;     // the frames face left (the runners move left on screen)
};

// The layers drawn over a body, each from its sheet, by depth index and size row.
enum TurnLayer : uint32_t {
    kTurnLayerOverlay,   // the turf thrown up, nearest runners only
    kTurnLayerLeg0,      // + leg 0..3: white socks
    kTurnLayerFace = kTurnLayerLeg0 + 4,  // face markings, groups 1..4 in consecutive blocks
    kTurnLayerHood,      // gear colour 1
    kTurnLayerBandages,  // gear colour 2
    kTurnLayerNoseBand,  // gear colour 3
    kTurnLayerRider,     // the near rider
    kTurnLayerSilksBody, // pattern 0's sprite groups 1..5 in consecutive blocks
    kTurnLayerSilksSleeves,  // pattern 1's
    kTurnLayers,
};
// The sheets the layers' pieces lie in: the near riders (entries 180/181), the markings and gear
// (182/183), the silks patterns (192/193) and the overlay (194/195).
enum TurnSheet : uint32_t { kTurnSheetRider, kTurnSheetMarkings, kTurnSheetSilks, kTurnSheetOverlay, kTurnSheets };
inline constexpr uint32_t TurnLayerSheet(uint32_t layer)
{
    if (layer == kTurnLayerOverlay) return kTurnSheetOverlay;
    if (layer == kTurnLayerRider) return kTurnSheetRider;
    if (layer >= kTurnLayerSilksBody) return kTurnSheetSilks;
    return kTurnSheetMarkings;
}
inline constexpr uint32_t TurnLayerGroups(uint32_t layer)
{
    return layer == kTurnLayerFace ? 4 : layer >= kTurnLayerSilksBody ? 5 : 1;
}

// A layer's piece on a body: its place on the frame and its block of eight frames; kTurnNone
// for none.
struct TurnPiece {
    int16_t dx = kTurnNone, dy = kTurnNone;
    uint16_t block = uint16_t(kTurnNone);
    bool Present() const { return block != uint16_t(kTurnNone); }
};
// Eight pieces of one kind, group, size and facing: a rectangle of the frame (for frames painted
// facing right; a left-facing block is the mirror image) and where they lie in their sheet.
struct TurnPieceBlock {
    uint32_t layer = 0, group = 0, size = 0, left = 0;
    int16_t x = 0, y = 0, w = 0, h = 0;
    uint32_t sheet = 0, offset = 0;
    uint32_t FrameBytes() const { return uint32_t(w) * uint32_t(h); }
};
inline constexpr uint32_t kTurnMaxBlocks = 640;

struct TurnViewModel {
    TurnTrackPoint points[kTurnPoints];
    TurnFrameSize sizes[kTurnSegments][kTurnSizeRows];
    int32_t anchorX = 0, anchorWidth = 0;  // where the view starts to follow the leader
    int32_t scrollThreshold = 0;           // past it the leader comes back towards the viewer
    TurnPiece pieces[kTurnLayers][kTurnSegments][kTurnSizeRows];
    TurnPieceBlock blocks[kTurnMaxBlocks];
    uint32_t blockCount = 0;
    uint32_t bodySetBytes = 0;              // one coat group's body set
    uint32_t sheetBytes[kTurnSheets] = {};  // pixels of each sheet
    // The body set's frame sizes, right-facing then left-facing: bytes offset of (k, left), or
    // kNoTurnFrames when the model uses none.
    uint32_t frameOffsets[kTurnMaxSize + 1][2] = {};
};
inline constexpr uint32_t kNoTurnFrames = 0xFFFFFFFFu;

const TurnViewModel& GetTurnViewModel();

// The size row of a lane number: 0 for lanes 0..1, 1 for 2..7, 2 for 8 and above.
inline constexpr uint32_t TurnSizeRow(uint32_t laneNumber) { return laneNumber <= 1 ? 0 : laneNumber <= 7 ? 1 : 2; }

// ---- The ground, for the painter and the checks --------------------------------------------------

// What a point of the ground is: inside the rail, the rail, the track (lanes -1..19, a lane of
// margin either side of lanes 0..17), the outer rail, outside the track; the sky above the horizon.
enum TurnGround : uint32_t { kTurnSky, kTurnInfield, kTurnInnerRail, kTurnTrack, kTurnOuterRail, kTurnOutside };
struct TurnGroundPoint {
    TurnGround kind = kTurnSky;
    float lane = 0;      // lanes from the rail (0 the rail's edge of lane 0, 18 the outer edge of lane 17)
    float along = 0;     // metres along the rail from the view's first point
    float depth = 0;     // metres from the camera
    float worldX = 0, worldZ = 0;
};
// The point under a panorama pixel (x, y) of the direction with MirrorCourse set, on the ground or
// on the plane `height` metres above it.
TurnGroundPoint TurnGroundAt(float x, float y, float height = 0);
// The screen point (set direction) of a lane position (lanes from the rail) at metres along,
// `height` metres above the ground.
void TurnGroundToScreen(float along, float lane, float& x, float& y, float height = 0);
// Metres along the rail of a distance from the bend start, and where the runners turn back
// towards the viewer.
float TurnAlongOf(int32_t distance);
float TurnTurningAlong();
// Where the feet of a frame of height h stand below its top.
inline constexpr int32_t TurnFeetY(int32_t h) { return h - h / 20 - 1; }
inline constexpr float kTurnHorizonY = 45;
