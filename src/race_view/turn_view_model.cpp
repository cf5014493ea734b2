// The turn view's model (turn_view_model.h): the camera, the rail's path, the lanes, and from them
// the track points, the frame sizes and the pieces' tables.
#include "race_view/turn_view_model.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
// The camera: focal length in pixels, height in metres, the screen's middle and the horizon.
constexpr float kFocal = 700, kCameraHeight = 40, kMiddleX = 600;
// The rail: the back straight from x 170 to the bend's centre x, the bend round (kBendX,
// kBendZ) at radius kRadius, then the home straight; lanes kLaneWidth metres wide.
constexpr float kBackStart = 170, kBendX = -15, kBendZ = 140, kRadius = 45, kHomeLength = 70;
constexpr float kLaneWidth = 1.2f;
constexpr float kBackLength = kBackStart - kBendX;
constexpr float kBendLength = kPi * kRadius;
constexpr float kPathLength = kBackLength + kBendLength + kHomeLength;
// The distances the view covers (decimetres from the bend start) and where the view follows.
constexpr int32_t kFirstDistance = -600, kEndDistance = 1000;
constexpr int32_t kAnchorX = 650;
// The lane each size row takes its size from, and the nearest lane's depth (size 16).
constexpr float kRowLane[kTurnSizeRows] = {1.0f, 5.0f, 12.5f};
constexpr float kNearestDepth = kBendZ - kRadius - kTurnLanes * kLaneWidth;


// The ground point of a lane position at metres along.
void World(float along, float lane, float& x, float& z)
{
    const float off = lane * kLaneWidth;
    if (along < kBackLength) {
        x = kBackStart - along;
        z = kBendZ + kRadius + off;
    } else if (along < kBackLength + kBendLength) {
        const float phi = (along - kBackLength) / kRadius, r = kRadius + off;
        x = kBendX - r * std::sin(phi);
        z = kBendZ + r * std::cos(phi);
    } else {
        x = kBendX + (along - kBackLength - kBendLength);
        z = kBendZ - kRadius - off;
    }
}

void TurnScreenPoint(float x, float z, float& sx, float& sy, float height = 0)
{
    sx = kMiddleX + kFocal * x / z;
    sy = kTurnHorizonY + kFocal * (kCameraHeight - height) / z;
}

// The size k of a frame at a depth.
uint32_t SizeAt(float depth)
{
    const long k = std::lround(float(kTurnMaxSize) * kNearestDepth / depth);
    return uint32_t(std::clamp<long>(k, kTurnMinSize, kTurnMaxSize));
}

// Whether the runners move left on screen at metres along (until the middle lane's leftmost point).
bool MovesLeft(float along)
{
    float x0, x1, y;
    TurnGroundToScreen(along, 9.5f, x0, y);
    TurnGroundToScreen(along + 0.5f, 9.5f, x1, y);
    return x1 < x0;
}

// The layers' rectangles on a 128 x 80 frame facing right, before scaling.
struct BaseRect {
    int32_t x, y, w, h;
};
BaseRect LayerRect(uint32_t layer)
{
    switch (layer) {
        case kTurnLayerOverlay: return {0, 46, 56, 34};
        case kTurnLayerLeg0: case kTurnLayerLeg0 + 1: return {51, 46, 69, 34};
        case kTurnLayerLeg0 + 2: case kTurnLayerLeg0 + 3: return {0, 49, 63, 31};
        case kTurnLayerBandages: return {0, 40, 120, 40};
        case kTurnLayerRider: return {50, 0, 78, 50};
        case kTurnLayerSilksBody: return {66, 2, 24, 24};
        case kTurnLayerSilksSleeves: return {74, 0, 28, 20};
        default: return {96, 4, 32, 37};  // the face, the hood, the noseband
    }
}

// Whether a layer is drawn at a depth and size (the small far frames carry no markings).
bool LayerUsed(uint32_t layer, uint32_t depth, uint32_t size)
{
    if (layer == kTurnLayerOverlay) return depth > kTurnOverlayDepth;
    if (layer == kTurnLayerRider) return depth > kTurnRiderDepth;
    if (layer >= kTurnLayerSilksBody) return depth > kTurnSilksDepth;
    return size >= 10;
}

TurnViewModel BuildTurnViewModel()
{
    TurnViewModel m;
    // The points: the frame of the point's size stands with its feet on the lane's middle.
    float along[kTurnPoints];
    for (uint32_t s = 0; s < kTurnPoints; ++s) {
        m.points[s].distance = kFirstDistance + int32_t(int64_t(s) * (kEndDistance - kFirstDistance) / kTurnSegments);
        along[s] = TurnAlongOf(m.points[s].distance);
    }
    // Sizes by segment and row, never shrinking along the way.
    for (uint32_t row = 0; row < kTurnSizeRows; ++row) {
        uint32_t biggest = kTurnMinSize;
        for (uint32_t s = 0; s < kTurnSegments; ++s) {
            float x, z;
            World(along[s], kRowLane[row], x, z);
            biggest = std::max(biggest, SizeAt(z));
            TurnFrameSize& f = m.sizes[s][row];
            f.size = uint8_t(biggest);
            f.width = uint16_t(TurnFrameWidth(biggest));
            f.height = uint16_t(TurnFrameHeight(biggest));
            f.left = MovesLeft(along[s]) ? 1 : 0;
        }
    }
    // The body set: eight frames of each size and facing used, smallest first, right then left.
    for (auto& o : m.frameOffsets) o[0] = o[1] = kNoTurnFrames;
    uint32_t bytes = 0;
    for (uint32_t k = kTurnMinSize; k <= kTurnMaxSize; ++k)
        for (uint32_t left = 0; left < 2; ++left) {
            bool used = false;
            for (uint32_t s = 0; s < kTurnSegments; ++s)
                for (uint32_t row = 0; row < kTurnSizeRows; ++row) used |= m.sizes[s][row].size == k && m.sizes[s][row].left == left;
            if (!used) continue;
            m.frameOffsets[k][left] = bytes;
            bytes += kTurnAnimationFrames * uint32_t(TurnFrameWidth(k) * TurnFrameHeight(k));
        }
    m.bodySetBytes = bytes;
    for (uint32_t s = 0; s < kTurnSegments; ++s)
        for (TurnFrameSize& f : m.sizes[s]) f.offset = m.frameOffsets[f.size][f.left];
    // The lane points; a lane whose frame would leave the picture has none.
    for (uint32_t s = 0; s < kTurnPoints; ++s) {
        const uint32_t seg = std::min(s, kTurnSegments - 1);
        for (uint32_t lane = 0; lane < kTurnLanes; ++lane) {
            const TurnFrameSize& f = m.sizes[seg][TurnSizeRow(lane)];
            float x, z, sx, sy;
            World(along[s], float(lane) + 0.5f, x, z);
            TurnScreenPoint(x, z, sx, sy);
            const long left = std::lround(sx - float(f.width) / 2), top = std::lround(sy) - TurnFeetY(f.height);
            // Feet off the picture in either direction (the other's is the mirror about 580).
            if (sx < 0 || sx >= float(kTurnMirrorSum) || top < 0 || top + f.height > 600) {
                m.points[s].x[lane] = m.points[s].y[lane] = kTurnNone;
                continue;
            }
            m.points[s].x[lane] = int16_t(left - kTurnShiftX);
            m.points[s].y[lane] = int16_t(top);
        }
    }
    // The view follows the leader from the anchor; past the bend's outermost point it turns.
    m.anchorX = kAnchorX;
    float turn = kBackLength;
    while (turn < kPathLength && MovesLeft(turn)) turn += 0.25f;
    m.scrollThreshold = kFirstDistance + int32_t(turn / kPathLength * float(kEndDistance - kFirstDistance));
    uint32_t turnSegment = 0;
    while (turnSegment + 1 < kTurnSegments && m.points[turnSegment + 1].distance <= m.scrollThreshold) ++turnSegment;
    m.anchorWidth = m.sizes[turnSegment][1].width;
    // The pieces: one block per layer, group, size and facing used, in its sheet.
    for (auto& layer : m.pieces)
        for (auto& seg : layer)
            for (TurnPiece& p : seg) p = TurnPiece{};
    for (uint32_t layer = 0; layer < kTurnLayers; ++layer) {
        const BaseRect b = LayerRect(layer);
        for (uint32_t k = kTurnMinSize; k <= kTurnMaxSize; ++k)
            for (uint32_t left = 0; left < 2; ++left) {
                bool used = false;
                for (uint32_t s = 0; s < kTurnSegments; ++s)
                    for (const TurnFrameSize& f : m.sizes[s]) used |= f.size == k && f.left == left && LayerUsed(layer, s, k);
                if (!used) continue;
                // The rectangle scaled to the size, a pixel of margin round it, inside the frame.
                const int32_t fw = TurnFrameWidth(k), fh = TurnFrameHeight(k);
                int32_t x0 = std::max(0, b.x * int32_t(k) / 16 - 1), y0 = std::max(0, b.y * int32_t(k) / 16 - 1);
                int32_t x1 = std::min(fw, ((b.x + b.w) * int32_t(k) + 15) / 16 + 1);
                int32_t y1 = std::min(fh, ((b.y + b.h) * int32_t(k) + 15) / 16 + 1);
                if (left) {
                    const int32_t mx0 = fw - x1, mx1 = fw - x0;
                    x0 = mx0;
                    x1 = mx1;
                }
                const uint32_t first = m.blockCount;
                for (uint32_t g = 0; g < TurnLayerGroups(layer) && m.blockCount < kTurnMaxBlocks; ++g) {
                    TurnPieceBlock& block = m.blocks[m.blockCount++];
                    block.layer = layer;
                    block.group = g + 1;
                    block.size = k;
                    block.left = left;
                    block.x = int16_t(x0);
                    block.y = int16_t(y0);
                    block.w = int16_t(x1 - x0);
                    block.h = int16_t(y1 - y0);
                    block.sheet = TurnLayerSheet(layer);
                    block.offset = m.sheetBytes[block.sheet];
                    m.sheetBytes[block.sheet] += kTurnAnimationFrames * block.FrameBytes();
                }
                for (uint32_t s = 0; s < kTurnSegments; ++s)
                    for (uint32_t row = 0; row < kTurnSizeRows; ++row) {
                        const TurnFrameSize& f = m.sizes[s][row];
                        if (f.size != k || f.left != left || !LayerUsed(layer, s, k)) continue;
                        m.pieces[layer][s][row] = TurnPiece{int16_t(x0), int16_t(y0), uint16_t(first)};
                    }
            }
    }
    return m;
}

}  // namespace

const TurnViewModel& GetTurnViewModel()
{
    static const TurnViewModel model = BuildTurnViewModel();
    return model;
}

float TurnAlongOf(int32_t distance)
{
    return float(distance - kFirstDistance) * kPathLength / float(kEndDistance - kFirstDistance);
}

float TurnTurningAlong() { return TurnAlongOf(GetTurnViewModel().scrollThreshold); }

void TurnGroundToScreen(float along, float lane, float& x, float& y, float height)
{
    float wx, wz;
    World(along, lane, wx, wz);
    TurnScreenPoint(wx, wz, x, y, height);
}

TurnGroundPoint TurnGroundAt(float x, float y, float height)
{
    TurnGroundPoint g;
    if (y <= kTurnHorizonY + 0.5f) return g;
    const float z = kFocal * (kCameraHeight - height) / (y - kTurnHorizonY), wx = (x - kMiddleX) * z / kFocal;
    g.depth = z;
    g.worldX = wx;
    g.worldZ = z;
    if (wx > kBendX && z >= kBendZ) {
        g.lane = (z - kBendZ - kRadius) / kLaneWidth;
        g.along = kBackStart - wx;
    } else if (wx <= kBendX) {
        const float dx = wx - kBendX, dz = z - kBendZ;
        g.lane = (std::hypot(dx, dz) - kRadius) / kLaneWidth;
        g.along = kBackLength + std::atan2(-dx, dz) * kRadius;
    } else {
        g.lane = (kBendZ - kRadius - z) / kLaneWidth;
        g.along = kBackLength + kBendLength + (wx - kBendX);
    }
    // The track is a lane wider on either side than the lanes' middles need, so that a runner's
    // feet, rounded to a pixel, stand on it however flat the far side lies.
    if (g.lane < -1.6f) g.kind = kTurnInfield;
    else if (g.lane < -1) g.kind = kTurnInnerRail;
    else if (g.lane <= float(kTurnLanes) + 1) g.kind = kTurnTrack;
    else if (g.lane <= float(kTurnLanes) + 2.2f) g.kind = kTurnOuterRail;
    else g.kind = kTurnOutside;
    return g;
}
