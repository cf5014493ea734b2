// The runners' entries: bodies in index ramps, riders in the silks source ranges, the pieces of
// markings, gear, silks and saddle cloths, the lead pony and the winner's lap rider.
#include <algorithm>
#include <cmath>
#include <string>

#include "horse_model.h"
#include "pictures.h"
#include "race_view/turn_view_model.h"
#include "silks_designs.h"

namespace race_graphics {

namespace {

uint8_t Step(uint8_t first, uint32_t steps, float shade)
{
    const int k = int(std::lround(std::clamp(shade, 0.0f, 1.0f) * float(steps - 1)));
    return uint8_t(first + std::clamp(k, 0, int(steps) - 1));
}

// A dappled grey's rings: lighter rings round darker middles over the barrel, the quarters and
// the shoulder, in the body's own coordinates so that they ride with it.
bool InDapple(float x, float y)
{
    const float cell = 6.5f;
    // floor, not a cast, since coordinates run negative on one side of the barrel's centre: x = -1
    // belongs to cell -1, while truncation would put it in cell 0 and make that cell twice as
    // wide.
    const int gx = int(std::floor(x / cell)), gy = int(std::floor(y / cell));
    float best = 1e9f, second = 1e9f;
    for (int j = gy - 1; j <= gy + 1; ++j)
        for (int i = gx - 1; i <= gx + 1; ++i) {
            // The hash depends on nothing but the cell's numbers, so a cell has the same seed
            // point in each frame and the rings do not flicker as the horse moves.
            const uint32_t h = uint32_t(i * 73856093) ^ uint32_t(j * 19349663) ^ 0x5bd1e995u;
            const uint32_t h2 = h * 2654435761u;
            const float jx = float(h2 >> 24) / 255.0f, jy = float((h2 >> 16) & 255) / 255.0f;
            // The seed lies between 0.15 and 0.85 of its cell in both directions. This keeps seeds
            // of neighbouring cells apart while the grid stays hidden.
            const float px = (float(i) + 0.15f + 0.7f * jx) * cell, py = (float(j) + 0.15f + 0.7f * jy) * cell;
            const float d = std::hypot(x - px, y - py);
            // The old nearest distance must move to `second` before `best` is overwritten; the
            // difference of the two is small where a pixel is about equally far from two seeds.
            if (d < best) second = best, best = d;
            else if (d < second) second = d;
        }
    // Near the edges between the cells: the light network of a dappled coat.
    return second - best < 1.3f;
}

// A body pixel's index.
uint8_t BodyIndex(const PaintedFrame& f, int x, int y)
{
    // Gives 0 for a material without a ramp here, which the callers store as an empty pixel. The
    // indices have meaning only with a colour table that lays out the same ramps. The groom's
    // frames pass through here as well as the horses'.
    const Pixel& p = f.At(x, y);
    switch (p.material) {
        case kMatBody: {
            // The position is taken from the barrel's centre, divided by the scale and turned back
            // in a mirrored frame, so both directions and all sizes show the same rings. Legs and
            // head are left plain.
            const bool dappled = (p.part == kPartBody || p.part == kPartNeck) &&
                                 InDapple((float(x) - f.barrel.x) / f.scale * (f.mirrored ? -1.0f : 1.0f),
                                          (float(y) - f.barrel.y) / f.scale);
            // The ring changes the ramp but not the step: both ramps are read with the same number
            // of steps, so the shading runs on across a ring's edge.
            return Step(dappled ? kDappleRamp : kBodyRamp, kBodyRampSteps, p.shade);
        }
        case kMatMane: return Step(kManeRamp, kManeRampSteps, p.shade);
        case kMatLeg: return Step(kLegRamp, kLegRampSteps, p.shade);
        case kMatHoof: return Step(kHoofRamp, 4, p.shade);
        // Three steps fill kEyeDark to kEyeDark + 2, which leaves the fourth index to the glint
        // below.
        case kMatEye: return Step(kEyeDark, 3, p.shade);
        case kMatEyeGlint: return kEyeDark + 3;
        case kMatMuzzle: return Step(kMuzzleRamp, 8, p.shade);
        case kMatSaddle: return Step(kSaddleRamp, 8, p.shade);
        case kMatTack: return Step(kTackRamp, 8, p.shade);
        case kMatMetal: return Step(kMetalRamp, 4, p.shade);
        case kMatBlanket: return Step(kBlanketRamp, 8, p.shade);
        case kMatJacket: return Step(kJacketRamp, 8, p.shade);
        case kMatWhite: return Step(kWhiteRamp, 8, p.shade);
        case kMatBlack: return Step(kBlackRamp, 8, p.shade);
        case kMatSkin: return Step(kSkinRamp, 4, p.shade);
        default: return 0;
    }
}

// A rider pixel's index: nine-step silks ranges, or six-step ones for the small riders.
uint8_t RiderIndex(const Pixel& p, bool small)
{
    // The small riders have fewer ranges: gloves share the breeches' and goggles the boots'. The
    // outrider's jacket, white, black and skin have no case here and would come out as 0, so the
    // outrider must be indexed with small false.
    if (small) {
        switch (p.material) {
            case kMatSleeves: return Step(kSmallSleeves, kSixSteps, p.shade);
            case kMatSilks: return Step(kSmallBody, kSixSteps, p.shade);
            case kMatCap: return Step(kSmallCap, kSixSteps, p.shade);
            case kMatBreeches: case kMatGloves: return Step(kSmallBreeches, 6, p.shade);
            case kMatBoots: case kMatGoggles: return Step(kSmallBoots, 4, p.shade);
            case kMatRiderSkin: return Step(kSmallSkin, 4, p.shade);
            case kMatWhip: return Step(kSmallWhip, 2, p.shade);
            default: return 0;
        }
    }
    // The choice of `small` must agree with the table written after the pixels, since the two sets
    // of ranges are separate constants.
    switch (p.material) {
        case kMatSleeves: return Step(kRiderSleeves, kNineSteps, p.shade);
        case kMatSilks: return Step(kRiderBody, kNineSteps, p.shade);
        case kMatCap: return Step(kRiderCap, kNineSteps, p.shade);
        case kMatBreeches: return Step(kRiderBreeches, 8, p.shade);
        case kMatBoots: return Step(kRiderBoots, 6, p.shade);
        case kMatRiderSkin: return Step(kRiderSkin, 6, p.shade);
        case kMatGoggles: return Step(kRiderGoggles, 4, p.shade);
        case kMatWhip: return Step(kRiderWhip, 4, p.shade);
        case kMatGloves: return Step(kRiderGloves, 4, p.shade);
        // The outrider in the pony's table.
        case kMatJacket: return Step(kJacketRamp, 8, p.shade);
        case kMatWhite: return Step(kWhiteRamp, 8, p.shade);
        case kMatBlack: return Step(kBlackRamp, 8, p.shade);
        case kMatSkin: return Step(kSkinRamp, 4, p.shade);
        default: return 0;
    }
}

// The horse frames of a gait, painted once for either direction.
std::vector<PaintedFrame> HorseFrames(uint32_t gait, bool mirror, float scale, int w, int h, bool gear)
{
    // The horse is painted facing right and then turned round, so the two directions are exact
    // mirror images. With gear true the same poses are painted with their gear on; PieceIndex
    // compares such a pair pixel by pixel.
    std::vector<PaintedFrame> frames;
    for (uint32_t k = 0; k < GaitFrames(gait); ++k) {
        PaintedFrame f = PaintHorse(gait, k, scale, w, h, gear);
        frames.push_back(mirror ? f.Mirrored() : f);
    }
    return frames;
}

// Frames follow one another without headers or padding: pixel (x, y) of frame k lies k * width *
// height + y * width + x after the start, so a change in frame size or count moves everything
// behind it.
void AppendBodies(Bytes& out, const std::vector<PaintedFrame>& frames)
{
    for (const PaintedFrame& f : frames)
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) out.push_back(BodyIndex(f, x, y));
}

// ---- Pieces ----

struct HeadPoint {
    float along;  // 0 at the poll, 1 at the muzzle
    float front;  // towards the face's front edge, in half-widths
};
// Projects the pixel's centre on the line from poll to muzzle and on its normal, which makes the
// markings follow the head as it nods. The poll and the muzzle must be apart, as their distance is
// a divisor.
HeadPoint HeadCoords(const PaintedFrame& f, int x, int y)
{
    const Vec2 axis = f.muzzle - f.poll, p = Vec2{float(x) + 0.5f, float(y) + 0.5f} - f.poll;
    const float len = Length(axis);
    const Vec2 dir = axis * (1.0f / len);
    // Mirroring reverses the side on which the normal points, so its sign changes with it;
    // otherwise the markings of a mirrored horse would slide to the throat side.
    const Vec2 front = f.mirrored ? Perp(dir) : Perp(dir) * -1.0f;
    const float t = Dot(p, dir) / len;
    // The half-width narrows from 5.6 at the poll to 3.6 at the muzzle. Halfway it is 4.6, so at
    // scale 1 a pixel 2.3 in front of the axis has front = 0.5. The clamp holds the radius steady
    // beyond both ends, while the returned `along` stays unclamped.
    const float radius = (5.6f + (3.6f - 5.6f) * std::clamp(t, 0.0f, 1.0f)) * f.scale;
    return {t, Dot(p, front) / radius};
}

// There is no upper bound on `front`, nor on `along` for the snip, so these areas run past the
// head's edge; PieceIndex first restricts them to pixels of the head.
bool InFaceMarking(uint32_t group, const HeadPoint& h)
{
    switch (group) {
        // The limit on `front` rises away from the centre at 0.21, which tapers the star to
        // points: the centre needs more than 0.3, while along = 0.26 needs more than 0.3 + 3 *
        // 0.05 = 0.45.
        case 1: return h.along > 0.1f && h.along < 0.32f && h.front > 0.3f + 3.0f * std::fabs(h.along - 0.21f);  // star
        case 2: return h.along > 0.2f && h.along < 0.86f && h.front > 0.55f;                                      // stripe
        case 3: return h.along > 0.06f && h.along < 0.98f && h.front > 0.1f;                                      // blaze
        case 4: return h.along > 0.82f && h.front > 0.05f;                                                        // snip
        default: return false;
    }
}

// The index of piece `piece` at a pixel of the (plain and geared) frame, 0 for none.
uint8_t PieceIndex(uint32_t piece, const PaintedFrame& f, const PaintedFrame& geared, int x, int y)
{
    // The tests below run in ascending order of the piece numbers: first the legs' markings, then
    // the face's, then the hood, the bandages and the noseband. A new kind of piece must fit into
    // this order, as anything not caught earlier is treated as the noseband.
    const Pixel& p = f.At(x, y);
    if (piece < kPieceFace1) {
        // The piece number is added to kPartSock, so the four-legged order of the pieces and of
        // the sock parts must agree. The offset keeps white hair bright in shadow: a shade of 0
        // still gives step 2 of 0 to 7, and a shade of 1 gives 1.1, which Step holds at 7.
        return p.part == kPartSock + piece ? Step(kMarkingWhite, 8, 0.35f + 0.75f * p.shade) : 0;
    }
    if (piece < kPieceHood) {
        // Bare coat and muzzle alone take a face marking, so the eye, its glint and other
        // materials on the head stay uncovered.
        if (p.part != kPartHead || (p.material != kMatBody && p.material != kMatMuzzle)) return 0;
        const uint32_t group = piece - kPieceFace1 + 1;
        if (!InFaceMarking(group, HeadCoords(f, x, y))) return 0;
        // The snip and the blaze's lowest end, past 0.9 of the head's length, lie on the nose and
        // are pink instead of white.
        if (group == 4 || (group == 3 && HeadCoords(f, x, y).along > 0.9f))
            return Step(kMarkingPink, 4, p.shade);
        return Step(kMarkingWhite, 8, 0.35f + 0.75f * p.shade);
    }
    if (piece == kPieceHood) {
        if (p.part != kPartHead && p.part != kPartEar && p.part != kPartMane) return 0;
        // The mane belongs to the hood just near the poll, within 6 pixels at full scale; without
        // this limit the hood would run down the whole neck.
        if (p.part == kPartMane && Length(Vec2{float(x) + 0.5f, float(y) + 0.5f} - f.poll) > 6 * f.scale) return 0;
        // The hood ends at about two thirds of the head's length and leaves the nose free.
        if (HeadCoords(f, x, y).along > 0.68f) return 0;
        const float d = Length(Vec2{float(x) + 0.5f, float(y) + 0.5f} - f.eye);
        // A disc round the eye takes the dark range in place of the gear's source range, so the
        // eye hole does not change when the gear is recoloured.
        if (d < 2.6f * f.scale) return Step(kGearDark, 4, p.shade);
        return Step(kGearSource, kGearSteps, p.shade);
    }
    if (piece == kPieceBandages) {
        // This is a range over the part numbers, so the parts from kPartCannon up to the one
        // before kPartHoof must stay together in their enumeration.
        const bool leg = (p.part >= kPartCannon && p.part < kPartHoof);
        return leg ? Step(kGearSource, kGearSteps, 0.3f + 0.7f * p.shade) : 0;
    }
    // The noseband, from the geared frame.
    const Pixel& g = geared.At(x, y);
    // Tests and shades by the geared pixel, not the plain one: this is the single piece for which
    // `geared` matters, and other callers may pass the plain frame in its place.
    return g.part == kPartNoseBand ? Step(kGearSource, kGearSteps, 0.25f + 0.75f * g.shade) : 0;
}

// The pieces of one kind over frames, cut at its rectangle; a piece pixel outside the rectangle is
// a fault of the layout.
void AppendPieces(Bytes& out, uint32_t piece, const PieceRect& rect, const std::vector<PaintedFrame>& frames,
                  const std::vector<PaintedFrame>& geared)
{
    // `geared` must hold the same poses in the same order and size as `frames`, because one index
    // k serves both.
    for (size_t k = 0; k < frames.size(); ++k) {
        const PaintedFrame& f = frames[k];
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                // The whole frame is searched before anything is cut, since the cut alone would
                // silently drop pixels outside the rectangle. The exception names piece, frame and
                // pixel, which is enough to see which side of the layout is too tight.
                const uint8_t v = PieceIndex(piece, f, geared[k], x, y);
                const bool inside = x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h;
                if (v && !inside)
                    throw PaintError("marking piece " + std::to_string(piece) + " of frame " + std::to_string(k) +
                                     " leaves its rectangle at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            }
        // The full rectangle is written, zeros included, so each frame of a piece takes rect.w *
        // rect.h bytes whatever its shape. The rectangle must lie within the frame, as its pixels
        // are read without a bounds test here.
        for (int y = rect.y; y < rect.y + rect.h; ++y)
            for (int x = rect.x; x < rect.x + rect.w; ++x) out.push_back(PieceIndex(piece, f, geared[k], x, y));
    }
}

// A walking set's variant number is itself the gait number, so the walking gaits must be numbered
// from 0 in the variants' order. The other sets ignore the variant.
uint32_t GaitOfSet(uint32_t set, uint32_t variant)
{
    switch (set) {
        case kSetWalking: return variant;
        case kSetStraight: return kGaitDrive;
        default: return kGaitGallop;
    }
}

// Writes piece by piece, within a piece variant by variant, and within a variant frame by frame. A
// reader computes its offsets from this order, so the loops cannot be exchanged freely.
void AppendMarkingPieces(Bytes& out, uint32_t set, bool mirror)
{
    const MarkingSetLayout& l = kMarkingSetLayouts[set];
    const float scale = set == kSetSmall ? float(kSmallBodyWidth) / float(kBodyWidth) : 1.0f;
    const int h = set == kSetSmall ? kSmallBodyHeight : kBodyHeight;
    std::vector<std::vector<PaintedFrame>> plain, geared;
    // The horses are painted once per variant, plain and geared, before the loop over the pieces,
    // which would otherwise repeat the painting for each piece.
    for (uint32_t v = 0; v < l.variants; ++v) {
        plain.push_back(HorseFrames(GaitOfSet(set, v), mirror, scale, l.frameWidth, h, false));
        geared.push_back(HorseFrames(GaitOfSet(set, v), mirror, scale, l.frameWidth, h, true));
    }
    for (uint32_t piece = 0; piece < kMarkingPieceKinds; ++piece) {
        // The layout gives one rectangle per set and piece, and PieceRectFor fits it to the
        // direction; all variants and frames share it, so it must hold the piece in its most
        // extreme pose.
        const PieceRect rect = PieceRectFor(MarkingPieceRect(set, piece), l.frameWidth, mirror);
        for (uint32_t v = 0; v < l.variants; ++v) AppendPieces(out, piece, rect, plain[v], geared[v]);
    }
}

// ---- Saddle cloths ----

// A bold pixel font of the digits, 5 x 8.
const char* const kDigits[10][8] = {
    {".###.", "##.##", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."},
    {"..##.", ".###.", "####.", "..##.", "..##.", "..##.", "..##.", "#####"},
    {".###.", "##.##", "...##", "..##.", ".##..", "##...", "##...", "#####"},
    {".###.", "##.##", "...##", "..##.", "...##", "...##", "##.##", ".###."},
    {"...##", "..###", ".####", "##.##", "#####", "...##", "...##", "...##"},
    {"#####", "##...", "####.", "...##", "...##", "...##", "##.##", ".###."},
    {".###.", "##...", "##...", "####.", "##.##", "##.##", "##.##", ".###."},
    {"#####", "...##", "..##.", "..##.", ".##..", ".##..", ".##..", ".##.."},
    {".###.", "##.##", "##.##", ".###.", "##.##", "##.##", "##.##", ".###."},
    {".###.", "##.##", "##.##", "##.##", ".####", "...##", "...##", ".###."},
};

// The cross product over the edge's length is the point's distance from that edge, positive
// inside. For an edge from (0, 0) to (10, 0) and a point (5, 3) it is 30 / 10 = 3. A positive
// inset thus shrinks the shape by that many pixels. Neighbouring corners must not coincide.
bool InQuad(const Vec2 (&q)[4], Vec2 p, float inset)
{
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = q[i], b = q[(i + 1) % 4];
        const Vec2 e = b - a;
        // Clockwise corners on screen: inside is to the right of each edge.
        if ((e.x * (p.y - a.y) - e.y * (p.x - a.x)) / Length(e) < inset) return false;
    }
    return true;
}

// The cloth's pieces of a gait's frames, cut at its rectangle: the cloth's pixels on the barrel,
// an edging, and the number set upright in the cloth's rear part.
void AppendClothPieces(Bytes& out, uint32_t gait, uint32_t runner, bool mirror, const PieceRect& base)
{
    // The frames are plain and full size, and `base` is fitted to the direction just as the frames
    // are turned, so both refer to the same side of the horse.
    const PieceRect rect = PieceRectFor(base, kBodyWidth, mirror);
    const std::vector<PaintedFrame> frames = HorseFrames(gait, mirror, 1.0f, kBodyWidth, kBodyHeight, false);
    const std::string number = std::to_string(runner + 1);
    // Digits are 5 wide with a gap of 1: runner 0 shows "1", 5 wide, and runner 9 shows "10", 11
    // wide.
    const int textW = int(number.size()) * 5 + int(number.size() - 1), textH = 8;
    for (uint32_t k = 0; k < frames.size(); ++k) {
        const PaintedFrame& f = frames[k];
        ClothPlace c = ClothOf(gait, k);
        if (mirror) {
            // Flipping x reverses the corners' turning direction, and InQuad would then reject the
            // inside. The two swaps restore it: top left, top right, bottom right, bottom left
            // becomes right, left, left, right after the flip, and is clockwise from the left
            // again after the swaps.
            for (Vec2& v : c.corners) v.x = float(kBodyWidth) - v.x;
            std::swap(c.corners[0], c.corners[1]);
            std::swap(c.corners[2], c.corners[3]);
            c.number.x = float(kBodyWidth) - c.number.x;
        }
        // Turns the number's centre into its top left pixel. The digits are laid out after the
        // mirroring and from left to right, so they stay readable in both directions.
        const int nx = int(std::lround(c.number.x)) - textW / 2, ny = int(std::lround(c.number.y)) - textH / 2;
        for (int y = rect.y; y < rect.y + rect.h; ++y)
            for (int x = rect.x; x < rect.x + rect.w; ++x) {
                const Pixel& p = f.At(x, y);
                const Vec2 at{float(x) + 0.5f, float(y) + 0.5f};
                uint8_t v = 0;
                // The pixel must belong to the barrel as well as to the cloth's outline, so a part
                // painted in front of the barrel hides the cloth.
                if (p.part == kPartBody && InQuad(c.corners, at, 0)) {
                    // What lies within the outline but less than 1.6 pixels from an edge becomes
                    // the trim; the rest is white, lifted by 0.45 so that the barrel's shading
                    // shows without turning the cloth dark.
                    v = InQuad(c.corners, at, 1.6f) ? Step(kClothWhite, 8, 0.45f + 0.7f * p.shade) : Step(kClothTrim, 4, p.shade);
                    const int gx = x - nx, gy = y - ny;
                    // gx / 6 picks the digit and gx % 6 its column, the sixth being the gap: gx =
                    // 7 is column 1 of the second digit. The number is tested after the cloth, so
                    // ink replaces white or trim but never leaves the outline.
                    if (gx >= 0 && gy >= 0 && gx < textW && gy < textH && gx % 6 < 5 &&
                        kDigits[number[size_t(gx / 6)] - '0'][gy][gx % 6] == '#')
                        v = Step(kClothInk, 4, p.shade * 0.6f);
                }
                out.push_back(v);
            }
        // The whole cloth lies in the rectangle.
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (f.At(x, y).part == kPartBody && InQuad(c.corners, Vec2{float(x) + 0.5f, float(y) + 0.5f}, 0) &&
                    !(x >= rect.x && x < rect.x + rect.w && y >= rect.y && y < rect.y + rect.h))
                    throw PaintError("a saddle cloth leaves its rectangle");
    }
}

ColourTable ClothTable()
{
    ColourTable t{};
    for (uint32_t k = 0; k < 8; ++k) t.c[kClothWhite + k] = Rgb555(RampRgb(kClothDark, kClothLight, k, 8));
    for (uint32_t k = 0; k < 4; ++k) {
        // 0x0421 sets the lowest bit of each 5-bit channel, so the first ink entry cannot be 0
        // even when its colour is pure black.
        t.c[kClothInk + k] = uint16_t(Rgb555(kClothInkRgb[k]) | (k == 0 ? 0x0421 : 0));
        t.c[kClothTrim + k] = Rgb555(kClothTrimRgb[k]);
    }
    return t;
}

// ---- Riders ----

// The rider frames of a kind, for either direction, rows riding then urging.
struct RiderSet {
    uint32_t gait;
    float scale;
    int w, h, x, y;  // frame and where it stands on the body frame
    // True when a second row, the urging rider, follows the first in the same gait.
    bool twoRows;
    bool small;
};
// Each set ties a rider to one gait, so his seat follows that gait's motion. The walking rider is
// painted on the calm walk alone, whatever walk the horse has. A set number without a case gets
// the small riders' layout.
RiderSet RiderSetOf(uint32_t set)
{
    switch (set) {
        case kSilksWalking: return {kGaitWalkCalm, 1.0f, kWalkRiderWidth, kWalkRiderHeight, kWalkRiderX, kWalkRiderY, false, false};
        case kSilksGallop: return {kGaitGallop, 1.0f, kRiderWidth, kRiderHeight, kRiderX, kRiderY, true, false};
        case kSilksStraight: return {kGaitDrive, 1.0f, kRiderWidth, kRiderHeight, kRiderX, kRiderY, true, false};
        default:
            return {kGaitGallop, float(kSmallBodyWidth) / float(kBodyWidth), kSmallRiderWidth, kSmallRiderHeight, kSmallRiderX,
                    kSmallRiderY, true, true};
    }
}

// The result holds GaitFrames of the set's gait, once or twice over, so frame k of the second row
// is found at GaitFrames + k.
std::vector<PaintedFrame> RiderFrames(uint32_t set, bool mirror, RiderKind riding = kRiderGalloping)
{
    const RiderSet r = RiderSetOf(set);
    std::vector<PaintedFrame> frames;
    const uint32_t rows = r.twoRows ? 2 : 1;
    for (uint32_t row = 0; row < rows; ++row)
        for (uint32_t k = 0; k < GaitFrames(r.gait); ++k) {
            // `riding` replaces just the first row of a galloping set: the walking set keeps its
            // own kind and the second row is urging in any case. PaintLapRider uses this to put
            // its pose before the usual urging frames.
            const RiderKind kind = set == kSilksWalking ? kRiderWalking : row ? kRiderUrging : riding;
            PaintedFrame f = PaintRider(r.gait, k, kind, r.scale, r.w, r.h, r.x, r.y);
            frames.push_back(mirror ? f.Mirrored() : f);
        }
    return frames;
}

// A silks piece pixel: the pattern where it covers the body or a sleeve, in the colour-a range.
uint8_t SilksPieceIndex(const Pixel& p, uint32_t part, uint32_t card, bool small)
{
    // The pattern on the sleeves also uses the body's range, not the sleeves' own, so one colour a
    // recolours both parts. Pixels that the pattern does not cover give 0 and leave the rider
    // beneath visible.
    const uint8_t first = small ? uint8_t(kSmallBody) : uint8_t(kRiderBody);
    const uint32_t steps = small ? kSixSteps : kNineSteps;
    if (part == 0) {
        // The design is read with both coordinates from 0 to 1 and its second one starting at the
        // shoulders, hence 1 - u: v = 0 and u = 0.25 are read at (0.5, 0.75).
        if (p.part != kPartRiderBody) return 0;
        // Along the torso from the hips (u 0) to the shoulders, across from the back (v -1).
        return art::BodyDesignCovers(art::CardBodyDesign(int(card)), (p.v + 1) / 2, 1 - p.u) ? Step(first, steps, p.shade) : 0;
    }
    if (p.part != kPartRiderSleeve && p.part != kPartRiderForearm) return 0;
    // Upper arm and forearm each have u from 0 to 1 and are joined into one length: u = 0.4
    // becomes 0.2 on the upper arm and 0.7 on the forearm, so bands run on past the elbow.
    const float s = p.part == kPartRiderSleeve ? p.u * 0.5f : 0.5f + p.u * 0.5f;
    return art::SleeveDesignCovers(art::CardSleeveDesign(int(card)), s, (p.v + 1) / 2) ? Step(first, steps, p.shade) : 0;
}

// Writes all body pieces before all sleeve pieces, and in each part card after card with the
// frames of all rows. Cards count from 1, so a card's pieces start at (card - 1) times the size of
// one card's frames.
void AppendSilksPieces(Bytes& out, uint32_t set, bool mirror)
{
    const SilksSetLayout& l = kSilksSetLayouts[set];
    const std::vector<PaintedFrame> frames = RiderFrames(set, mirror);
    const bool small = set == kSilksSmall;
    for (uint32_t part = 0; part < 2; ++part) {
        const PieceRect rect = PieceRectFor(part ? l.sleeves : l.body, l.frameWidth, mirror);
        for (uint32_t card = 1; card <= kSilksPatterns; ++card)
            for (const PaintedFrame& f : frames)
                for (int y = rect.y; y < rect.y + rect.h; ++y)
                    for (int x = rect.x; x < rect.x + rect.w; ++x) out.push_back(SilksPieceIndex(f.At(x, y), part, card, small));
    }
}

void AppendRiderFrames(Bytes& out, const std::vector<PaintedFrame>& frames, bool small)
{
    for (const PaintedFrame& f : frames)
        for (const Pixel& p : f.pixels) out.push_back(RiderIndex(p, small));
}


// ---- The turn view's runners ----

// Whether a frame of the turn view's model is the mirror image of the picture painted facing
// right: left-facing frames in the direction with MirrorCourse set, the others in the other.
bool TurnFlip(uint32_t left, bool mirror) { return mirror ? left != 0 : left == 0; }

// The largest size is painted at scale 1 and the others in proportion, so the model's poses need
// no separate drawing for each size.
float TurnScale(uint32_t k) { return float(k) / float(kTurnMaxSize); }

// Horse and rider of a size share frame width and height, and the rider is painted at offset 0, 0.
// Turned with the same flip, the two frames match pixel for pixel, which PaintTurnViewRunners
// needs to lay one over the other.
PaintedFrame TurnHorse(uint32_t k, uint32_t frame, bool flip, bool gear)
{
    PaintedFrame f = PaintHorse(kGaitGallop, frame, TurnScale(k), TurnFrameWidth(k), TurnFrameHeight(k), gear);
    return flip ? f.Mirrored() : f;
}
PaintedFrame TurnRider(uint32_t k, uint32_t frame, bool flip)
{
    PaintedFrame f = PaintRider(kGaitGallop, frame, kRiderGalloping, TurnScale(k), TurnFrameWidth(k), TurnFrameHeight(k), 0, 0);
    return flip ? f.Mirrored() : f;
}

// The far rider on a turn-view body: silks, sleeves and cap in the three pairs the view recolours,
// the rest in the coat table's fixed ranges.
uint8_t FarRiderIndex(const Pixel& p)
{
    // Two shades per colour are kept here: a shade above 0.5 takes the second index of the pair,
    // and 0.5 itself still the first.
    const uint8_t light = p.shade > 0.5f ? 1 : 0;
    switch (p.material) {
        case kMatSilks: return uint8_t(kTurnFarBody + light);
        case kMatSleeves: return uint8_t(kTurnFarSleeves + light);
        case kMatCap: return uint8_t(kTurnFarCap + light);
        // These ranges are the horse's own, because body and far rider share a single coat table;
        // RiderIndex's ranges would point at the wrong colours there.
        case kMatBreeches: case kMatGloves: return Step(kWhiteRamp, 8, p.shade);
        case kMatBoots: case kMatGoggles: return Step(kBlackRamp, 8, p.shade);
        case kMatRiderSkin: return Step(kSkinRamp, 4, p.shade);
        case kMatWhip: return Step(kTackRamp, 8, p.shade);
        default: return 0;
    }
}

// A block's rectangle on the picture of its direction.
PieceRect TurnBlockRect(const TurnPieceBlock& b, bool mirror)
{
    // The model's rectangles describe the mirrored direction, so they are used as they stand there
    // and turned about the frame's width for the other.
    const PieceRect r{b.x, b.y, b.w, b.h};
    return mirror ? r : r.Mirrored(TurnFrameWidth(b.size));
}

// The card pattern that shows a sprite group (1..5).
uint32_t GroupPattern(uint32_t group)
{
    // Groups and cards are numbered differently from 3 on: group 3 shows card 5 and group 5 card
    // 6. A group of 6 or more is read as 0 and does not run past the array.
    static constexpr uint32_t kPatterns[6] = {0, 1, 2, 5, 4, 6};
    return kPatterns[group < 6 ? group : 0];
}

// The turf thrown up behind the hind feet of the nearest runners, in the overlay's own colours.
uint8_t OverlayIndex(const PaintedFrame& f, int x, int y, uint32_t frame, bool facingLeft)
{
    // Clods behind the hooves that are on the ground.
    for (int dy = 0; dy <= 2; ++dy) {
        // A pixel is a candidate when a hoof lies 3 to 5 rows below it and 2, 6 or 10 columns
        // ahead in the running direction, which puts the clods above and behind the hoof.
        const int sy = y + 3 + dy;
        if (sy >= f.height) continue;
        for (int dx = 2; dx <= 10; dx += 4) {
            const int sx = facingLeft ? x - dx : x + dx;
            if (sx < 0 || sx >= f.width) continue;
            // The top four bits of the product give 0 to 15, and 0, 5, 10 and 15 pass, about one
            // pixel in four. The value depends on pixel and frame, not on the hoof found, so
            // several hooves nearby do not make clods denser. The index 1 to 4 follows the
            // diagonal.
            if (f.At(sx, sy).material == kMatHoof && ((uint32_t(x * 31 + y * 17) + frame * 7919u) * 2654435761u >> 28) % 5 == 0) return uint8_t(1 + (x + y) % 4);
        }
    }
    return 0;
}
}  // namespace

// `variant` is handed on as the gait number, as in GaitOfSet. The coat group changes the table
// alone; the pixels of two groups are identical.
Bytes PaintWalkBodies(uint32_t variant, uint32_t coatGroup, bool mirror)
{
    Bytes out;
    AppendBodies(out, HorseFrames(variant, mirror, 1.0f, kBodyWidth, kBodyHeight, false));
    AppendTable(out, MakeCoatTable(coatGroup));
    return out;
}

Bytes PaintGallopBodies(uint32_t coatGroup, bool mirror, bool straight)
{
    Bytes out;
    AppendBodies(out, HorseFrames(straight ? kGaitDrive : kGaitGallop, mirror, 1.0f, kBodyWidth, kBodyHeight, false));
    AppendTable(out, MakeCoatTable(coatGroup));
    return out;
}

// The pieces carry their own table rather than a coat's, since one sheet is laid over horses of
// different coats.
Bytes PaintMarkingSheet(uint32_t markingSet, bool mirror)
{
    Bytes out;
    AppendMarkingPieces(out, markingSet, mirror);
    AppendTable(out, MakePieceTableBase());
    return out;
}

Bytes PaintSmallSheet(bool mirror)
{
    Bytes out;
    const float scale = float(kSmallBodyWidth) / float(kBodyWidth);
    const std::vector<PaintedFrame> frames = HorseFrames(kGaitGallop, mirror, scale, kSmallBodyWidth, kSmallBodyHeight, false);
    // The indices do not depend on the coat, so the same frames, painted once, are repeated for
    // each group; the marking pieces follow after all of them.
    for (uint32_t group = 0; group < kCoatGroups; ++group) AppendBodies(out, frames);
    AppendMarkingPieces(out, kSetSmall, mirror);
    AppendTable(out, MakeCoatTable(0));
    return out;
}

// Three blocks in a fixed order: walk, gallop, straight. The walk has a rectangle of its own,
// while gallop and straight share one, so a change to it must suit both gaits.
Bytes PaintSaddleCloth(uint32_t variant, uint32_t runner, bool mirror)
{
    Bytes out;
    AppendClothPieces(out, variant, runner, mirror, kWalkClothRect);
    AppendClothPieces(out, kGaitGallop, runner, mirror, kGallopClothRect);
    // The straight's direction passes through SetMirrored, as in PaintStraightSilks and
    // PaintRiders; cloth, silks and rider must use the same rule to face the same way.
    AppendClothPieces(out, kGaitDrive, runner, SetMirrored(true, mirror), kGallopClothRect);
    AppendTable(out, ClothTable());
    return out;
}

// The walking set comes before the gallop and both use nine-step ranges, which one table for
// full-size riders serves.
Bytes PaintRiderSilks(bool mirror)
{
    Bytes out;
    AppendSilksPieces(out, kSilksWalking, mirror);
    AppendSilksPieces(out, kSilksGallop, mirror);
    AppendTable(out, MakeRiderTableBase(false));
    return out;
}

Bytes PaintStraightSilks(bool mirror)
{
    Bytes out;
    AppendSilksPieces(out, kSilksStraight, SetMirrored(true, mirror));
    AppendSilksPieces(out, kSilksSmall, mirror);
    AppendTable(out, MakeRiderTableBase(false));
    return out;
}

Bytes PaintRiders(uint32_t role, uint32_t entry, bool mirror)
{
    Bytes out;
    // The role decides first and the entry number matters just for the remaining riders: entries
    // from 190 on are the straight's, lower ones the gallop's.
    uint32_t set = kSilksGallop;
    if (role == kRoleWalkRiders) set = kSilksWalking;
    else if (role == kRoleSmallRiders) set = kSilksSmall;
    else if (entry >= 190) set = kSilksStraight;
    // The same test for the small set chooses the index ranges here and the table below, so pixels
    // and colours cannot disagree.
    AppendRiderFrames(out, RiderFrames(set, SetMirrored(set == kSilksStraight, mirror)), set == kSilksSmall);
    AppendTable(out, MakeRiderTableBase(set == kSilksSmall));
    return out;
}

Bytes PaintLeadPony(bool mirror)
{
    Bytes out;
    AppendBodies(out, HorseFrames(kGaitPony, mirror, 1.0f, kBodyWidth, kBodyHeight, false));
    // The outrider's frames follow the pony's. His clothes are indexed through RiderIndex's
    // full-size branch, where jacket, white, black and skin lead to the coat table's ramps, so
    // pony and outrider need just the one table.
    for (uint32_t k = 0; k < kWalkFrames; ++k) {
        PaintedFrame f = PaintRider(kGaitPony, k, kRiderOutrider, 1.0f, kWalkRiderWidth, kWalkRiderHeight, kWalkRiderX, kWalkRiderY);
        if (mirror) f = f.Mirrored();
        for (const Pixel& p : f.pixels) out.push_back(RiderIndex(p, false));
    }
    AppendTable(out, MakeCoatTable(0));
    return out;
}

Bytes PaintLapRider(bool mirror)
{
    Bytes out;
    // Row 0 the lap (sitting up, a fist raised), row 1 the urging rider.
    std::vector<PaintedFrame> frames = RiderFrames(kSilksGallop, mirror, kRiderLap);
    AppendRiderFrames(out, frames, false);
    // The pattern sets: one piece of each pattern for all of row 0's frames.
    const SilksSetLayout& l = kSilksSetLayouts[kSilksGallop];
    // The pieces are cut from frames[0], the first lap frame, once per card, whereas
    // AppendSilksPieces writes a piece for each frame. A reader must therefore not add a frame
    // offset here.
    for (uint32_t part = 0; part < 2; ++part) {
        const PieceRect rect = PieceRectFor(part ? l.sleeves : l.body, kRiderWidth, mirror);
        for (uint32_t card = 1; card <= kSilksPatterns; ++card)
            for (int y = rect.y; y < rect.y + rect.h; ++y)
                for (int x = rect.x; x < rect.x + rect.w; ++x) out.push_back(SilksPieceIndex(frames[0].At(x, y), part, card, false));
    }
    AppendTable(out, MakeRiderTableBase(false));
    return out;
}

// Apart from the call, a pose's number is its gait's number, the same rule as for the walking
// variants.
uint32_t PaddockGait(uint32_t pose) { return pose == kCallPose ? uint32_t(kGaitCall) : pose; }

Bytes PaintPaddockBodies(uint32_t pose)
{
    // Poses 0..2 are the parade's walking frames of the same direction, so that a horse walks
    // alike in the paddock and on its way to the start.
    Bytes out;
    // No colour table follows, unlike in PaintWalkBodies: the result is index pixels alone.
    AppendBodies(out, HorseFrames(PaddockGait(pose), kPaddockMirror, 1.0f, kBodyWidth, kBodyHeight, false));
    return out;
}

// The call's pieces are spread over several entries; each call writes, in ascending order, those
// that CallPieceEntry assigns to `entry`. An entry that is assigned none gives an empty result,
// and no table is added.
Bytes PaintCallPieces(uint32_t entry)
{
    Bytes out;
    const std::vector<PaintedFrame> plain = HorseFrames(kGaitCall, kPaddockMirror, 1.0f, kBodyWidth, kBodyHeight, false);
    const std::vector<PaintedFrame> geared = HorseFrames(kGaitCall, kPaddockMirror, 1.0f, kBodyWidth, kBodyHeight, true);
    for (uint32_t piece = 0; piece < kMarkingPieceKinds; ++piece)
        if (CallPieceEntry(piece) == entry)
            AppendPieces(out, piece, PieceRectFor(CallPieceRect(piece), kBodyWidth, kPaddockMirror), plain, geared);
    return out;
}

Bytes PaintGroomOverlay(uint32_t pose)
{
    // Painted facing right where the frame stands on the right-facing body, then turned round.
    const GroomFrameLayout& l = GroomLayoutOfPose(pose);
    Bytes out;
    for (uint32_t k = 0; k < kWalkFrames; ++k) {
        // l.x is the place on the finished, turned body, so the start is counted from the other
        // side. Were the body 100 wide, a frame 30 wide at x = 10 would be painted at 60 and land
        // at 10 after turning.
        PaintedFrame f = PaintGroom(PaddockGait(pose), k, l.w, l.h, kBodyWidth - l.x - l.w, l.y);
        if (kPaddockMirror) f = f.Mirrored();
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) out.push_back(BodyIndex(f, x, y));
    }
    return out;
}

Bytes PaintTurnViewRunners(uint32_t entry)
{
    const TurnViewModel& m = GetTurnViewModel();
    const uint32_t role = GraphicsEntryRole(entry);
    Bytes out;
    ColourTable table{};
    uint32_t room = 0;
    if (role == kRoleTurnBodies) {
        // One coat group's set: eight frames of each size and facing, the far rider on them.
        const bool mirror = entry < 175;
        // Entries 172 and 177 both give group 2, the first in the mirrored direction and the
        // second in the other.
        const uint32_t group = (entry - 170) % 5;
        for (uint32_t k = kTurnMinSize; k <= kTurnMaxSize; ++k)
            for (uint32_t left = 0; left < 2; ++left) {
                if (m.frameOffsets[k][left] == kNoTurnFrames) continue;
                // The length written so far is the running offset and must equal the model's,
                // because the view finds its frames by the model's offsets. Changing the order of
                // the loops or a frame's size stops the painting here.
                if (out.size() != m.frameOffsets[k][left]) throw PaintError("the turn view's body set is out of order");
                for (uint32_t f = 0; f < kTurnAnimationFrames; ++f) {
                    const PaintedFrame horse = TurnHorse(k, f, TurnFlip(left, mirror), false);
                    const PaintedFrame rider = TurnRider(k, f, TurnFlip(left, mirror));
                    for (int y = 0; y < horse.height; ++y)
                        for (int x = 0; x < horse.width; ++x) {
                            const uint8_t r = FarRiderIndex(rider.At(x, y));
                            // The rider lies over the horse: index 0 means no rider at this pixel,
                            // and the body shows through.
                            out.push_back(r ? r : BodyIndex(horse, x, y));
                        }
                }
            }
        table = MakeCoatTable(group);
        room = kTurnBodySetPixels;
    } else {
        // A sheet of pieces, block by block in the model's order.
        uint32_t sheet = kTurnSheetRider;
        bool mirror = true;
        switch (role) {
            // Each case sets three things together: which of the model's blocks belong to the
            // sheet, the direction from the entry number, and the fixed number of pixels the sheet
            // may take.
            case kRoleTurnRiderSheet: sheet = kTurnSheetRider, mirror = entry == 180, room = kTurnRiderSheetPixels; break;
            case kRoleTurnPieceSheet: sheet = kTurnSheetMarkings, mirror = entry == 182, room = kTurnPieceSheetPixels; break;
            case kRoleTurnSilks: sheet = kTurnSheetSilks, mirror = entry == 192, room = kTurnSilksPixels; break;
            default: sheet = kTurnSheetOverlay, mirror = entry == 194, room = kTurnSilksPiecePixels; break;
        }
        for (uint32_t i = 0; i < m.blockCount; ++i) {
            const TurnPieceBlock& b = m.blocks[i];
            if (b.sheet != sheet) continue;
            // Blocks of other sheets are passed over without advancing the offset, so the model's
            // offsets count from each sheet's own start.
            if (out.size() != b.offset) throw PaintError("a turn view's sheet is out of order");
            const PieceRect rect = TurnBlockRect(b, mirror);
            const bool flip = TurnFlip(b.left, mirror);
            for (uint32_t f = 0; f < kTurnAnimationFrames; ++f) {
                const PaintedFrame horse = TurnHorse(b.size, f, flip, false);
                // The noseband is the one layer that reads the geared frame; for the others the
                // plain horse stands in and a second painting is saved.
                const PaintedFrame geared = b.layer == kTurnLayerNoseBand ? TurnHorse(b.size, f, flip, true) : horse;
                const PaintedFrame rider = TurnRider(b.size, f, flip);
                for (int y = rect.y; y < rect.y + rect.h; ++y)
                    for (int x = rect.x; x < rect.x + rect.w; ++x) {
                        uint8_t v = 0;
                        // The near rider takes the full-size ranges, but the silks pieces below
                        // the small six-step ones; the tables chosen after the loop follow the
                        // same split.
                        if (b.layer == kTurnLayerRider) v = RiderIndex(rider.At(x, y), false);
                        else if (b.layer >= kTurnLayerSilksBody)
                            v = SilksPieceIndex(rider.At(x, y), b.layer - kTurnLayerSilksBody, GroupPattern(b.group), true);
                        else if (b.layer == kTurnLayerOverlay) v = OverlayIndex(horse, x, y, f, flip);
                        else {
                            // Translates the model's layer into PieceIndex's piece. Layers below
                            // the face are the legs in order, and the face adds its group, counted
                            // from 1; a layer that matches none of the tests stays the hood.
                            uint32_t piece = kPieceHood;
                            if (b.layer < kTurnLayerFace) piece = kPieceLeg0 + (b.layer - kTurnLayerLeg0);
                            else if (b.layer == kTurnLayerFace) piece = kPieceFace1 + b.group - 1;
                            else if (b.layer == kTurnLayerBandages) piece = kPieceBandages;
                            else if (b.layer == kTurnLayerNoseBand) piece = kPieceNoseBand;
                            v = PieceIndex(piece, horse, geared, x, y);
                        }
                        out.push_back(v);
                    }
            }
        }
        // The table must fit the ranges used for the pixels above: full-size rider, small silks or
        // marking pieces. The overlay has no ready-made table and fills entries 1 to 4, the values
        // OverlayIndex returns.
        if (sheet == kTurnSheetRider) table = MakeRiderTableBase(false);
        else if (sheet == kTurnSheetSilks) table = MakeRiderTableBase(true);
        else if (sheet == kTurnSheetMarkings) table = MakePieceTableBase();
        else {
            const uint32_t clods[4] = {0x3A2A1A, 0x5A4028, 0x6E8A44, 0x8A6A44};
            for (uint32_t k = 0; k < 4; ++k) table.c[1 + k] = Rgb555(clods[k]);
        }
    }
    // This must come before the resize, which would otherwise cut off surplus pixels without a
    // word.
    if (out.size() > room)
        throw PaintError("entry " + std::to_string(entry) + " needs " + std::to_string(out.size()) + " pixels, room for " +
                         std::to_string(room));
    // Filling up with zeros to the full room puts the colour table at the same place in each entry
    // of a role, however many pixels were painted.
    out.resize(room, 0);
    AppendTable(out, table);
    return out;
}

}  // namespace race_graphics
